// Framework layer sets: which layers of the drawing belong to a network, a
// medium, its texts, roof areas or room contours.
#include <string>
#include <vector>

#include "RodevuzeCADWrapper.h"
#include "RodevuzeGlobals.h"
#include "arx/arx.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/VexaroVars.h"
#include "netcommon/LayerPartDefines.h"
#include "netcommon/MediumGroups.h"

namespace {

// Turns a set number, module number or kind into the names of the drawing layers that belong to
// it. The queries pick trade, component and medium keys, helpers translate these through the layer
// part managers into the abbreviations used in layer names, and CollectFrameworkLayers combines
// the three ";" lists into name patterns and appends the matching layers. Switch variables decide
// how many components take part. Other functions build the name of a single layer or read the
// medium back from an object's layer. The lookups work on the current working database.
const wchar_t* const kOhne = L"$OHNE$";

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// Through the plug-in's own translation module.
CString translate(const wchar_t* text) { return RodevuzeTranslate(text); }

// The items of a ";" list up to the first empty one.
std::vector<CString> items(const CString& list) {
  std::vector<CString> out;
  const std::wstring& s = list.str();
  size_t start = 0;
  while (start < s.size()) {
    size_t end = s.find(L';', start);
    if (end == std::wstring::npos) end = s.size();
    // "A;;B" therefore yields only A. The closing ";" of "A;B;" does no harm: start then equals
    // the size and the loop ends.
    if (end == start) break;
    out.emplace_back(s.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Goes in two steps: the key finds the id of the part's record in the working drawing, and the id
// gives the abbreviation that stands in layer names.
CString layerKeyOf(vxBaseLayerPartManager* mgr, const wchar_t* key) {
  return mgr->getLayerkuerzel(mgr->getAtDictkuerzel(key, workingDb()));
}
CString tradeKey(const wchar_t* key) { return layerKeyOf(vxGewerkeManager::instance(), key); }

void appendItem(CString& list, const CString& item) {
  // An empty item would leave ";;" in the list, and items would stop there and lose whatever
  // follows.
  if (item.IsEmpty()) return;
  list += item;
  list += L';';
}

// Media of one medium-group attribute, as layer keys, appended to a list.
void AppendGroupMedia(const wchar_t* group, const wchar_t* attribute, CString& media, bool clearFirst) {
  if (clearFirst) media.Empty();
  const CStringArray* keys = nullptr;
  // Without the answer 1 and a key array, media gets nothing added. The array is only borrowed;
  // nothing here frees it.
  if (CMediumGroups::GetInstance().GetMediums(group, attribute, keys) != 1 || !keys) return;
  for (INT_PTR i = 0; i < keys->GetSize(); ++i) {
    const CString& key = keys->GetAt(i);
    // The separator goes in front of an item, so the list can end without one: "$OHNE$" plus the
    // media X and Y becomes "$OHNE$;X;Y". Code that appends afterwards has to make the same check,
    // as appendSupplyAir does.
    if (!media.IsEmpty() && media.Right(1) != L";") media += L';';
    vxMediumRecord* rec = nullptr;
    if (acdbOpenObject(rec, vxMedienManager::instance()->getAtDictkuerzel(key, workingDb()), AcDb::kForRead) ==
        Acad::eOk) {
      media += rec->getLayerkuerzel();
      rec->close();
    } else {
      // A medium whose record cannot be opened is still searched for, under its key in place of
      // the abbreviation.
      media += key;
    }
  }
}

// Every layer that matches a combination of trade, component and medium.
void CollectFrameworkLayers(const CString& trades, const CString& components, const CString& media, CStringList& list) {
  AcDbDatabase* db = workingDb();
  if (!db) return;
  // One pattern per combination: 5 trades, 2 components and 3 media give 30. If one of the lists
  // is empty, no pattern is made, so an empty part does not stand for "any".
  std::vector<CString> patterns;
  for (const CString& a : items(trades))
    for (const CString& b : items(components))
      for (const CString& c : items(media))
        patterns.push_back(vxFrameworkManager::composeLayername(L"", L"", a, L"", b, c, true, db));
  AcDbObjectIdArray ids;
  vxFrameworkManager::getAllMatchingLayers(patterns, ids, db);
  // Names are appended without a look at what the list holds already, so a layer that matches in
  // two calls is listed twice. A layer that cannot be opened is passed over.
  for (AcDbObjectId id : ids) {
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
    std::wstring name = rec->getName();
    rec->close();
    if (!name.empty()) list.AddTail(CString(name));
  }
}

// Trade L is not among the five; the KANAL branch of NetKindParts fetches it on its own. A trade
// without an abbreviation drops out of the list.
CString AllTradeAbbreviations() {
  CString out;
  for (const wchar_t* t : {L"H", L"K", L"S", L"G", L"B"}) appendItem(out, tradeKey(t));
  return out;
}

void AppendComponentAbbreviations(const wchar_t* keys, CString& text) {
  for (const CString& k : items(keys)) appendItem(text, layerKeyOf(vxKomponentenManager::instance(), k));
}

CString ComponentAbbreviations(vxBaseLayerPartManager* mgr, const wchar_t* keys) {
  CString out;
  for (const CString& k : items(keys)) appendItem(out, layerKeyOf(mgr, k));
  return out;
}

// The default depends on the caller: ComponentParts passes 1, the KANAL branch of NetKindParts
// passes 0.
int switchValue(const wchar_t* name, int def) { return GetRodevuzeVars()->getInt(name, 0, def); }

// With the switch at 1, a drawing-only call gives the abbreviations for ZEICHNEN and ROHRE, at 0
// just those for ZEICHNEN. The other form starts from SYMBOLE and adds three more components when
// the switch is on. noComponents overrides both and leaves the list empty for the caller to fill.
CString ComponentParts(const wchar_t* variable, bool noComponents, bool drawingOnly) {
  if (noComponents) return CString();
  const bool v = switchValue(variable, 1) != 0;
  CString out;
  if (drawingOnly) {
    AppendComponentAbbreviations(L"ZEICHNEN", out);
    if (v) AppendComponentAbbreviations(L"ROHRE", out);
  } else {
    AppendComponentAbbreviations(L"SYMBOLE", out);
    if (v) AppendComponentAbbreviations(L"ROHRE;GERAET;GGERAET", out);
  }
  return out;
}

enum class NetKind { AW, HZ, KA, TW, GAS, SPR, KANAL };

void NetKindParts(NetKind kind, CString& trades, CString& components, bool noComponents, bool drawingOnly) {
  struct Row {
    NetKind kind;
    const wchar_t* variable;
    const wchar_t* symbols;
  };
  static const Row rows[] = {
      {NetKind::AW, L"AW_3DKONSLAYER", L"SYHSG;SYHS;SYSG;SYHAG;SYHA;SYAG;SYA;"},
      {NetKind::HZ, L"HZ_3DKONSLAYER", L"HEIZKP;SYHSG;SYHS;SYHTG;SYHT;SYHL;SYHG;SYHK;"},
      {NetKind::KA, L"KA_3DKONSLAYER", L"HEIZKP;SYHK;"},
      {NetKind::TW, L"TW_3DKONSLAYER", L"SYHSG;SYHS;SYSG;SYHTG;SYHT;SYTG;SYT;"},
      {NetKind::GAS, L"GAS_3DKONSLAYER", L"SYHSG;SYHTG;SYHAG;SYHS;SYHL;SYHG;SYSG;SYTG;SYAG;"},
      {NetKind::SPR, L"SPR_3DKONSLAYER", nullptr},
  };
  // KANAL has no row in the table and must be handled before the loop. It takes trade L alone, and
  // noComponents has no influence on it.
  if (kind == NetKind::KANAL) {
    trades = tradeKey(L"L");
    const bool v = switchValue(L"KANAL_3DKONSLAYER", 0) != 0;
    components.Empty();
    if (drawingOnly) {
      AppendComponentAbbreviations(L"ZEICHNEN", components);
      if (v) AppendComponentAbbreviations(L"KANAL", components);
    } else {
      AppendComponentAbbreviations(L"SYMBOLE", components);
      if (v) AppendComponentAbbreviations(L"GERAET;GGERAET", components);
    }
    return;
  }
  for (const Row& r : rows) {
    if (r.kind != kind) continue;
    trades = AllTradeAbbreviations();
    components = ComponentParts(r.variable, noComponents, drawingOnly);
    // Has to follow the assignment above, which replaces the whole list. SPR has no symbols, so
    // with noComponents its list stays empty and the first search of set 17 makes no pattern.
    if (!drawingOnly && r.symbols) AppendComponentAbbreviations(r.symbols, components);
  }
}

// Components of a kind (symbols, parts or drawing parts) with one trade.
CString kindComponents(NetKind kind, bool noComponents, bool drawingOnly) {
  CString trades, components;
  // The trades are dropped here: the callers search either under all five trades or under a single
  // one of their choice.
  NetKindParts(kind, trades, components, noComponents, drawingOnly);
  return components;
}
CString symbolsOf(NetKind k) { return kindComponents(k, true, false); }
CString partsOf(NetKind k) { return kindComponents(k, false, false); }
CString drawingPartsOf(NetKind k) { return kindComponents(k, false, true); }

// The media list of a set: "$OHNE$" when asked, then attributes of a group.
CString mediaOf(bool ohne, const wchar_t* group, std::initializer_list<const wchar_t*> attributes) {
  CString media = ohne ? CString(kOhne) : CString();
  for (const wchar_t* a : attributes) AppendGroupMedia(group, a, media, false);
  return media;
}

// The supply-air media: the group's "ZUL" and the numbered supply airs.
void appendSupplyAir(CString& media) {
  AppendGroupMedia(L"MG_KN", L"ZUL", media, false);
  // The group's media may end without a separator, while the fixed names below bring their own: X
  // becomes "X;ZU1;ZU2;" and so on. These names go in as they stand, without a lookup in the
  // medium records.
  if (!media.IsEmpty() && media.Right(1) != L";") media += L';';
  for (const wchar_t* m : {L"ZU1;", L"ZU2;", L"ZU3;", L"ZU4;", L"ZU01;", L"ZU02;", L"ZU03;", L"ZU04;"}) media += m;
}

bool EnsureComponentRecord(const wchar_t* key, const wchar_t* layerKey, const wchar_t* name) {
  AcDbDatabase* db = workingDb();
  // A record that exists already is left as it is, whatever its name or abbreviation, and counts
  // as success. Repeated calls thus add nothing.
  if (!vxKomponentenManager::instance()->getAtDictkuerzel(key, db).isNull()) return true;
  auto* rec = new vxKomponenteRecord;
  rec->setBezeichnung(name);
  rec->setLayerkuerzel(layerKey);
  rec->setColorIndex(7);
  rec->setLineWeight(AcDb::kLnWtByLwDefault);
  return vxKomponentenManager::instance()->add(key, rec, db, nullptr) == Acad::eOk;
}

}  // namespace

bool RodevuzeCADWrapper::getLayerNames(CStringList& names, bool all) {
  names.RemoveAll();
  AcDbDatabase* db = workingDb();
  AcDbLayerTable* table = nullptr;
  if (!db || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
  AcDbSymbolTableIterator* it = nullptr;
  if (table->newIterator(it, true, true) == Acad::eOk) {
    for (it->start(); !it->done(); it->step()) {
      AcDbSymbolTableRecord* rec = nullptr;
      if (it->getRecord(rec, AcDb::kForRead) != Acad::eOk) continue;
      auto* layer = AcDbLayerTableRecord::cast(rec);
      if (layer && (all || !(layer->isFrozen() || layer->isHidden() || layer->isOff())))
        names.AddTail(CString(layer->getName()));
      rec->close();
    }
    // The iterator belongs to the caller of newIterator, and it is deleted before the table it
    // walks is closed.
    delete it;
  }
  table->close();
  // False can also mean that the table was read but no layer passed the filter.
  return names.GetCount() > 0;
}

bool RodevuzeCADWrapper::getNetworkLayerNames(int layerSet, CStringList& names, bool clearFirst) {
  if (clearFirst) names.RemoveAll();
  // By now the list may have been cleared, even for a number that is refused. A valid number
  // answers true although no layer may have matched.
  if (layerSet < 0 || layerSet > 23) return false;
  const CString all = AllTradeAbbreviations();
  CString media;
  // Sets 0, 3, 9, 12, 14 and 17 search twice, with "$OHNE$" among the media: symbols under all
  // five trades, then parts under the network's own trade. Their sub-sets search for drawing parts
  // and leave "$OHNE$" out.
  switch (layerSet) {
    case 0:
      media = mediaOf(true, L"MG_HE", {L"VL", L"RL"});
      CollectFrameworkLayers(all, symbolsOf(NetKind::HZ), media, names);
      CollectFrameworkLayers(tradeKey(L"H"), partsOf(NetKind::HZ), media, names);
      break;
    case 1:
    case 2:
    case 15:
    case 16: {
      const bool heating = layerSet <= 2;
      const bool supply = layerSet == 1 || layerSet == 15;
      media = heating ? mediaOf(false, L"MG_HE", {supply ? L"VL" : L"RL"})
                      : mediaOf(false, L"MG_KA", {supply ? L"VK" : L"RK"});
      // The drawing parts of the two kinds differ only in the switch variable that is read,
      // HZ_3DKONSLAYER or KA_3DKONSLAYER.
      const CString components = drawingPartsOf(heating ? NetKind::HZ : NetKind::KA);
      CollectFrameworkLayers(tradeKey(heating ? L"H" : L"K"), components, media, names);
      // The list is extended, not replaced. Set 1 searches trade H with the VL media of MG_HE,
      // then trade K with those plus the VLHK media of MG_KA; set 16 goes from K with RK to H with
      // RK and RLHK.
      AppendGroupMedia(heating ? L"MG_KA" : L"MG_HE", supply ? L"VLHK" : L"RLHK", media, false);
      CollectFrameworkLayers(tradeKey(heating ? L"K" : L"H"), components, media, names);
      break;
    }
    case 3:
      media = mediaOf(true, L"MG_TW", {L"KW", L"WW", L"RW", L"MW", L"ZK"});
      CollectFrameworkLayers(all, symbolsOf(NetKind::TW), media, names);
      CollectFrameworkLayers(tradeKey(L"S"), partsOf(NetKind::TW), media, names);
      break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: {
      // The order is tied to the set numbers: set 6 takes attrs[2], which is MW. It differs from
      // the order in set 3, where position has no meaning.
      static const wchar_t* const attrs[] = {L"KW", L"WW", L"MW", L"ZK", L"RW"};
      media = mediaOf(false, L"MG_TW", {attrs[layerSet - 4]});
      CollectFrameworkLayers(tradeKey(L"S"), drawingPartsOf(NetKind::TW), media, names);
      break;
    }
    case 9:
      media = mediaOf(true, L"MG_AW", {L"SW", L"SWL"});
      CollectFrameworkLayers(all, symbolsOf(NetKind::AW), media, names);
      CollectFrameworkLayers(tradeKey(L"S"), partsOf(NetKind::AW), media, names);
      break;
    case 10:
    case 11:
      media = mediaOf(false, L"MG_AW", {layerSet == 10 ? L"SW" : L"SWL"});
      CollectFrameworkLayers(tradeKey(L"S"), drawingPartsOf(NetKind::AW), media, names);
      break;
    case 12:
      media = mediaOf(true, L"MG_GAS", {L"G"});
      CollectFrameworkLayers(all, symbolsOf(NetKind::GAS), media, names);
      CollectFrameworkLayers(tradeKey(L"G"), partsOf(NetKind::GAS), media, names);
      break;
    case 13:
      media = mediaOf(false, L"MG_GAS", {L"G"});
      CollectFrameworkLayers(tradeKey(L"G"), drawingPartsOf(NetKind::GAS), media, names);
      break;
    case 14:
      media = mediaOf(true, L"MG_KA", {L"VK", L"RK"});
      CollectFrameworkLayers(all, symbolsOf(NetKind::KA), media, names);
      CollectFrameworkLayers(tradeKey(L"K"), partsOf(NetKind::KA), media, names);
      break;
    case 17:
      media = mediaOf(true, L"MG_SPR", {L"B"});
      CollectFrameworkLayers(all, symbolsOf(NetKind::SPR), media, names);
      CollectFrameworkLayers(tradeKey(L"B"), partsOf(NetKind::SPR), media, names);
      break;
    case 18:
      media = mediaOf(false, L"MG_SPR", {L"B"});
      CollectFrameworkLayers(tradeKey(L"B"), drawingPartsOf(NetKind::SPR), media, names);
      break;
    case 19: {
      media = mediaOf(true, L"MG_KN", {L"L", L"ABL", L"ZUL", L"AUL", L"FOL"});
      CString trades, components;
      NetKindParts(NetKind::KANAL, trades, components, false, false);
      CollectFrameworkLayers(trades, components, media, names);
      break;
    }
    default: {  // 20 to 23
      // Set 21 needs the fixed names besides a group attribute, so it has its own helper. Sets 20,
      // 22 and 23 take ABL, AUL and FOL.
      if (layerSet == 21)
        appendSupplyAir(media);
      else
        media = mediaOf(false, L"MG_KN", {layerSet == 20 ? L"ABL" : layerSet == 22 ? L"AUL" : L"FOL"});
      CString trades, components;
      NetKindParts(NetKind::KANAL, trades, components, false, true);
      CollectFrameworkLayers(trades, components, media, names);
      break;
    }
  }
  return true;
}

void RodevuzeCADWrapper::removeFrozenLayers(CStringList& names) {
  // This host has no frozen-layer filter (it answers host kind 1): the list
  // stays as it is; the layers are only looked at.
  AcDbDatabase* db = workingDb();
  AcDbLayerTable* table = nullptr;
  if (!db || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return;
  for (POSITION pos = names.GetHeadPosition(); pos;) {
    const CString& name = names.GetNext(pos);
    AcDbLayerTableRecord* rec = nullptr;
    // getAt hands the record over open, so each hit has to be closed again at once.
    if (table->getAt(name, rec, AcDb::kForRead) == Acad::eOk) rec->close();
  }
  table->close();
}

CString RodevuzeCADWrapper::getFormatLayerName() {
  return FrameworkHelpers::GetLayerNameFor(nullptr, L"@FORMAT", nullptr, true, workingDb());
}

bool RodevuzeCADWrapper::getRoofLayerNames(CStringList& names, const wchar_t* kind) {
  names.RemoveAll();
  const wchar_t* trade = nullptr;
  const wchar_t* component = nullptr;
  // No kind means DACH. An unknown kind leaves trade null; nothing is searched then, and the
  // answer is false with an empty list.
  if (!kind || std::wstring(kind) == L"DACH") {
    trade = L"S";
    component = L"DACH";
  } else if (std::wstring(kind) == L"RAUMKONT") {
    trade = L"B";
    component = L"RAUMKONT";
  }
  if (trade) {
    // Stays empty if the component record cannot be opened. CollectFrameworkLayers then makes no
    // pattern, and no layer is found by the component's plain key.
    CString componentKey;
    vxKomponenteRecord* rec = nullptr;
    if (acdbOpenObject(rec, vxKomponentenManager::instance()->getAtDictkuerzel(component, workingDb()),
                       AcDb::kForRead) == Acad::eOk) {
      componentKey = rec->getLayerkuerzel();
      rec->close();
    }
    CollectFrameworkLayers(tradeKey(trade), componentKey, kOhne, names);
  }
  return names.GetCount() > 0;
}

bool RodevuzeCADWrapper::getTextLayerNames(int module, CStringList& names, bool clearFirst) {
  if (clearFirst) names.RemoveAll();
  const wchar_t* trade = nullptr;
  const wchar_t* components = L"TEXTE";
  CString media(kOhne);
  switch (module) {
    case 1:
      trade = L"H";
      for (const wchar_t* a : {L"VL", L"RL"}) AppendGroupMedia(L"MG_HE", a, media, false);
      break;
    case 2:
      trade = L"S";
      components = L"TEXTE_TW;TEXTE";
      for (const wchar_t* a : {L"KW", L"WW", L"RW", L"MW", L"ZK"}) AppendGroupMedia(L"MG_TW", a, media, false);
      break;
    case 3:
      trade = L"S";
      components = L"TEXTE_AW;TEXTE";
      for (const wchar_t* a : {L"SW", L"SWL"}) AppendGroupMedia(L"MG_AW", a, media, false);
      break;
    case 4:
      trade = L"L";
      for (const wchar_t* a : {L"L", L"ABL"}) AppendGroupMedia(L"MG_KN", a, media, false);
      // Can stand between the two loops because both helpers check for a missing ";" before they
      // append.
      appendSupplyAir(media);
      for (const wchar_t* a : {L"AUL", L"FOL"}) AppendGroupMedia(L"MG_KN", a, media, false);
      break;
    case 5:
      trade = L"G";
      AppendGroupMedia(L"MG_GAS", L"G", media, false);
      break;
    case 7:
      trade = L"K";
      for (const wchar_t* a : {L"VK", L"RK"}) AppendGroupMedia(L"MG_KA", a, media, false);
      break;
    case 8:
      trade = L"B";
      AppendGroupMedia(L"MG_SPR", L"B", media, false);
      break;
    // Module 6 has no case and ends here like other unknown numbers, after the list was cleared if
    // that was asked for.
    default: return false;
  }
  CollectFrameworkLayers(tradeKey(trade), ComponentAbbreviations(vxKomponentenManager::instance(), components), media,
                         names);
  return true;
}

CString RodevuzeCADWrapper::getComponentTextLayerName(int index) {
  AcDbDatabase* db = workingDb();
  CString componentKey = L"TEXTE", layerKey = L"TEXTE";
  const wchar_t* display = LayerPartDefines::GetDisplayString(L"KOMPONENTE_TEXTE");
  CString name = display ? CString(display) : CString();
  const wchar_t* trade = nullptr;
  // The index is not the module number of getTextLayerNames: 5 is trade B here but G there. Cases
  // 2 and 4 replace component key, abbreviation and name together, since they describe one record;
  // the others keep the general TEXTE.
  switch (index) {
    case 0: trade = L"H"; break;
    case 1: trade = L"K"; break;
    case 2:
      trade = L"S";
      componentKey = L"TEXTE_AW";
      layerKey = translate(L"@LayerKomponentenKzl@TEXTE_AW");
      name = translate(L"@LayerKomponentenBez@Texte AW");
      break;
    case 3: trade = L"G"; break;
    case 4:
      trade = L"S";
      componentKey = L"TEXTE_TW";
      layerKey = translate(L"@LayerKomponentenKzl@TEXTE_TW");
      name = translate(L"@LayerKomponentenBez@Texte TW");
      break;
    case 5: trade = L"B"; break;
    case 6: trade = L"L"; break;
    default: break;
  }
  // Has to come before the name is built, because the component is looked up there by the same key
  // in the working drawing.
  EnsureComponentRecord(componentKey, layerKey, name);
  return vxFrameworkManager::getLayername(AcDbObjectId(), AcDbObjectId(),
                                          vxGewerkeManager::instance()->getAtDictkuerzel(trade, db), AcDbObjectId(),
                                          vxKomponentenManager::instance()->getAtDictkuerzel(componentKey, db),
                                          vxMedienManager::instance()->getAtDictkuerzel(kOhne, db), true, false, db);
}

CString RodevuzeCADWrapper::getMediumNameOfLayer(const CString& handle) {
  const CString layer = getObjectLayer(handle);
  CString parts[vxFrameworkManager::kPartCount];
  // A layer name that does not split into framework parts gives an empty medium name.
  if (!vxFrameworkManager::deComposeLayername(layer, parts, workingDb())) return CString();
  vxMedienManager* mgr = vxMedienManager::instance();
  // The part cut from the layer name is an abbreviation, not a dictionary key, hence the lookup by
  // getAtLayerkuerzel.
  return mgr->getBezeichnung(mgr->getAtLayerkuerzel(parts[vxFrameworkManager::kMedium], workingDb()));
}
