// The radiator's connection-set key, its label element key, label description and label values.
#include <algorithm>
#include <cwctype>

#include <corebase/RegUtil.h>
#include <corebase/vxAttribute.h>
#include <matdb/ArtikelSet.h>
#include <matdb/MatCatalogueScope.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/BomArticles.h>
#include <netframework/LabelInfo.h>
#include <netframework/MatHelpers.h>
#include <netframework/NetModule.h>
#include <netcommon/StListe.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetTecManager.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HzNetLabel.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzHeizkoerper.h"

namespace {

// Ties the first two characters of a connection code to the number that ends the connection-set
// key. The search compares them as they stand, so a lower-case code finds no row.
struct CodeColumn {
  const wchar_t* code;
  int column;
};
// The order of the two letters counts: "HA" gives 13 but "AH" gives 3, and "GB" gives 11 but "BG"
// gives 5. Some pairs, such as "EF" and "FE", share a number but still need a row for each
// spelling, because the search does not swap letters.
constexpr CodeColumn kColumns[] = {{L"AB", 12}, {L"DC", 14}, {L"HB", 10}, {L"AG", 6},  {L"EF", 16},
                                   {L"HA", 13}, {L"AH", 3},  {L"FC", 9},  {L"IL", 0},  {L"BG", 5},
                                   {L"FE", 16}, {L"IJ", 17}, {L"CF", 7},  {L"GB", 11}, {L"JI", 17},
                                   {L"CD", 14}, {L"HG", 4},  {L"KL", 19}, {L"LK", 19}, {L"LI", 2}};

// A drawing's label key is taken only as letters, digits and "_" of at most 64 characters.
bool IsPlainLabelKey(const CString& key) {
  // An empty key fails here, so a caller that gets true may rely on 1 to 64 characters.
  if (key.IsEmpty() || key.GetLength() > 64) return false;
  for (int i = 0; i < key.GetLength(); ++i) {
    const wchar_t c = key[i];
    // The test for below 128 comes first, so letters such as "ä" are refused whatever the locale
    // makes of them in iswalnum.
    if (!(c == L'_' || (c < 128 && std::iswalnum(c)))) return false;
  }
  return true;
}

}  // namespace

// Builds the key from a prefix, a fixed middle part and the column number. For a code starting
// with "AB" that is not a valve radiator code the result is "#SHK#R01#C12". An unknown code, or
// one shorter than two characters, still returns a key, but it ends at "#C" without a number.
CString HzHeizkoerper::getConnectionSetKeyForCode(const CString& code) {
  CString key = isValveRadiatorCode(code) ? L"#VHK#" : L"#SHK#";
  key += L"R01#C";
  const CString two = code.Left(2);
  for (const CodeColumn& c : kColumns)
    if (two.GetLength() == 2 && two == c.code) {
      key.AppendFormat(L"%d", c.column);
      break;
    }
  return key;
}

// Changes the name alone; the side and quantity of the connection set stay as they were. A key
// that is not empty also goes to the front of the material strings, while an empty key clears the
// name and leaves those strings untouched. setConnectionSet, in contrast, replaces the whole list.
void HzHeizkoerper::setConnectionSetKey(const CString& key) {
  if (!key.IsEmpty()) {
    CStringArray& list = getMaterialStrings();
    // Looks at the first entry alone: setting the same key twice in a row adds it once, and older
    // entries move back behind a new one.
    if (list.GetSize() == 0 || list.GetAt(0) != key) list.InsertAt(0, key);
  }
  connectionSet.name = key;
}

bool HzHeizkoerper::hasAnbindeset() const { return !connectionSet.name.IsEmpty(); }

// Takes the key last used in the drawing for net kind 0 outside Revit, provided it passes
// IsPlainLabelKey. In all other cases, also without a CAD interface or with a refused key, the
// result is the fixed radiator key for the net kind.
CString HzHeizkoerper::getLabelElementKey() const {
  if (GetHzNetKind() == 0 && !IsRevitHost()) {
    CString key;
    if (CADWrapper* cad = CadInterface::Get())
      cad->getStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), L"HK_LAST_USED_LABEL", key,
                             2);
    if (!key.IsEmpty() && IsPlainLabelKey(key)) {
      const int last = key.ReverseFind(L'_');
      // A "_" in third place from the end counts as a language suffix already present. "ABC_DE"
      // has it at index 3 of 6 characters and stays as it is; "HK_LABEL" has it at index 2 of 8
      // and gets the print language appended.
      if (last < 0 || last != key.GetLength() - 3) {
        CString language = CRegUtil::getPrintLanguage();
        language.MakeUpper();
        // Checks the lengthened key again before taking it. A key of 62 characters would reach 65
        // with a two-letter language, so it is returned without the suffix.
        if (IsPlainLabelKey(key + L"_" + language)) key += L"_" + language;
      }
      return key;
    }
  }
  return MakeNetKindKey(L"VX_HT_RADIATOR");
}

// The list and its build state are static, so all radiators share one table and callers get a
// reference to that shared object. What one radiator builds, including the heading chosen by net
// kind, is what the others see until needsBuild asks for a new build.
CLabelInfoArmaturList& HzHeizkoerper::getLabelInfos() {
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  if (tables.needsBuild()) {
    // The array behind an initializer_list lives as long as this local variable, so the rows must
    // be handed over within this block and not kept by reference beyond it.
    const std::initializer_list<HzLabelRow> rows = {
        {L"@Label@Raum-Nummer", L"VX_ROOM_NUMBER", 58, 1},
        {L"@Label@Raum-Bezeichnung", L"VX_ROOM_NAME", 0, 1},
        {L"@Label@Raum-Temperatur", L"VX_HT_ROOM_TEMPERATURE", 44, 1},
        {L"@Label@Fließweg-Nummer", L"VX_HT_FLOWPATH_NUMBER", 57, 0},
        {L"@Label@Auslegungsleistung", L"VX_HT_DESIGN_HEATRATE", 45, 1},
        {L"@Label@Massenstrom", L"VX_HT_MASSFLOWRATE", 29, 1},
        {L"@Label@Zeta-Wert", L"VX_HT_ZETA", 14, 1},
        {L"@Label@Druckverlust", L"VX_HT_PRESSURE_DIFFERENCE", 1, 1},
        {L"@Label@Volumenstrom", L"VX_HT_FLOWRATE", 26, 1},
        {L"@Label@Dichte", L"VX_HT_DENSITY", 33, 0},
        {L"@Label@Wasservolumen", L"VX_HT_FLUID_VOLUME", 37, 0},
        {L"@Label@Gliederanzahl", L"VX_HT_QUANTITY_RADIATOR_SECTIONS", 0, 0},
        {L"@Label@Bauhöhe", L"VX_PR_HEIGHT", 24, 0},
        {L"@Label@Baulänge", L"VX_PR_LENGTH", 23, 0},
        {L"@Label@Bautiefe", L"VX_PR_WIDTH", 25, 0},
        {L"@Label@HK-Abmessungen", L"VX_HT_RADIATOR_GEOMETRY_NAME", 0, 0},
        {L"@Label@HK-Hersteller", L"VX_HT_ELEMENT_MANUFACTURER_NAME", 0, 0},
        {L"@Label@HK-Modell", L"VX_HT_ELEMENT_MODEL_NAME", 0, 0},
        {L"@Label@HK-Typ", L"VX_HT_ELEMENT_TYPE_NAME", 0, 0},
        {L"@Label@THKV-Nennweite", L"VX_HT_ELEMENT_DN_THV", 60, 1},
        {L"@Label@THKV-Kv", L"VX_HT_KV_VALUE_THV", 48, 1},
        {L"@Label@THKV-Voreinstellung", L"VX_HT_SETTING_THV", 63, 1},
        {L"@Label@THKV-Hersteller", L"VX_HT_ELEMENT_MANUFACTURER_NAME_THV", 0, 0},
        {L"@Label@THKV-Ausführung", L"VX_HT_ELEMENT_MODEL_NAME_THV", 0, 0},
        {L"@Label@THKV-Typ", L"VX_HT_ELEMENT_TYPE_NAME_THV", 0, 0},
        {L"@Label@RLV-Nennweite", L"VX_HT_ELEMENT_DN_RTV", 61, 1},
        {L"@Label@RLV-Kv", L"VX_HT_KV_VALUE_RTV", 49, 1},
        {L"@Label@RLV-Voreinstellung", L"VX_HT_SETTING_RTV", 64, 1},
        {L"@Label@RLV-Hersteller", L"VX_HT_ELEMENT_MANUFACTURER_NAME_RTV", 0, 0},
        {L"@Label@RLV-Ausführung", L"VX_HT_ELEMENT_MODEL_NAME_RTV", 0, 0},
        {L"@Label@RLV-Typ", L"VX_HT_ELEMENT_TYPE_NAME_RTV", 0, 0},
        {L"@Label@Wohnungsnummer", L"VX_APARTMENT_NUMBER", 68, 1},
        {L"@Label@Wohnungsbezeichnung", L"VX_APARTMENT_NAME", 0, 1},
        {L"@Label@Geschossnummer", L"VX_FLOOR_NUMBER", 69, 1},
        // The key as stored label templates spell it.
        {L"@Label@Geschosssbezeichnung", L"VX_FLOOR_NAME", 0, 1},
    };
    AddHzLabelTable(list,
                    GetHzNetKind() == 1 ? L"@Label-Element@Verbraucher: Konvektor"
                                        : L"@Label-Element@Verbraucher: Heizkörper, Konvektor",
                    HZ_HEIZKOERPER, {}, rows);
  }
  return list;
}

// One label value of a radiator by the attribute's key.
bool HzHeizkoerper::fillLabelAttribute(vxAttribute& a) {
  PrepareHzLabelAttribute(*this, a);
  const HkDesignValues& d = design();
  const HkRadiatorData& r = radiatorData;
  HzArmaturContainer& c = HzArmaturContainer::instance();
  // A pump, when there is one, takes the place of the thermostatic valve for maker, type, model,
  // article number, nominal width and setting. The Kv value further down still comes from the
  // radiator's own field.
  const vxPumpe* pump = pumpManager.getPumpe();
  const ARMATUR& thkv = getThermostaticValve();
  const ARMATUR& rlv = getReturnValve();
  // Matches an attribute either by its long key, through IsNetKindKey, or by the exact short name.
  // A null argument switches that half off. The tests below run in sequence and the first match
  // returns, so their order decides when two rows share a name.
  auto is = [&](const wchar_t* key, const wchar_t* shortName) {
    return (key && IsNetKindKey(a.key, key)) || (shortName && a.key.Compare(shortName) == 0);
  };
  auto text = [&](const CString& t) {
    a.setText(t);
    return true;
  };
  auto number = [&](double v, int unit, int decimals) {
    a.setDouble(v, unit, decimals);
    return true;
  };
  auto whole = [&](int v) {
    a.setInt(v);
    a.unit = 1000002;
    return true;
  };
  // The maker's name is shown by default: without a CAD interface, or when the variable cannot be
  // read, the answer is true. Once the variable is read, any value other than 1 hides the name.
  auto withMaker = [] {
    int flag = 1;
    CADWrapper* cad = CadInterface::Get();
    if (!cad || cad->getIntVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()),
                                    L"HK_TEXTMITHERSTELLER", flag, 2) == 0)
      return true;
    return flag == 1;
  };
  // Leaves the text empty when the valve has no article id or no nominal width, so the label stays
  // blank and does not show "0".
  auto dnText = [](const ARMATUR& v) {
    CString t;
    if (v.nId > 0 && v.nDN >= 1) t.Format(L"%d", v.nDN);
    return t;
  };
  CString t;
  if (is(L"VX_ROOM_NUMBER", L"RNR")) return text(r.roomNumber);
  if (is(L"VX_ROOM_NAME", L"RNAME")) return text(r.roomName);
  if (is(L"VX_HT_ROOM_TEMPERATURE", L"TI")) return number(d.roomTemperature, 5002, 1);
  // "QHK" is matched with the heat rate first: the short name always shows the heat rate.
  if (is(L"VX_HT_DESIGN_HEATRATE", L"QHK")) return number(d.heatRate, 7001, 0);
  if (is(L"VX_HT_MASSFLOWRATE", L"QHK")) return number(d.massFlow, 16001, 0);
  if (is(L"VX_HT_FLOWRATE", L"QHK")) return number(getVolumeFlow(), 15001, 0);
  if (is(L"VX_HT_ZETA", L"QHK")) return number(d.zeta, 22003, 0);
  if (is(L"VX_HT_PRESSURE_DIFFERENCE", L"QHK")) return number(d.givenPressureLoss, 19001, 0);
  if (is(L"VX_HT_FLUID_VOLUME", L"WI")) return number(d.waterVolume, 3003, 1);
  if (is(L"VX_HT_ELEMENT_MANUFACTURER_NAME", L"HER")) return text(withMaker() ? m_dataSetName : CString());
  if (is(L"VX_HT_ELEMENT_TYPE_NAME", L"TYP")) return text(r.typeName);
  if (is(L"VX_HT_ELEMENT_MODEL_NAME", L"MOD")) return text(r.modelName);
  if (is(L"VX_PR_HEIGHT", L"BH")) return number(r.height, 1004, 0);
  if (is(L"VX_PR_LENGTH", L"BL")) return number(r.length, 1004, 0);
  if (is(L"VX_PR_WIDTH", L"BT")) return number(r.depth, 1004, 0);
  if (is(L"VX_HT_QUANTITY_RADIATOR_SECTIONS", L"GL")) return whole(r.sections);
  // Type comes first here and model second; "BDHTEXT" below turns them round and adds a comma.
  // With type "22" and model "X" the texts are "1!22 2!X" and "1!X, 2!22".
  if (is(nullptr, L"BDH")) return text(L"1!" + r.typeName + L" 2!" + r.modelName);
  if (is(nullptr, L"BDHTEXT")) return text(L"1!" + r.modelName + L", 2!" + r.typeName);
  if (is(L"VX_HT_RADIATOR_IDENTIFIER_NAME", L"TYPMOD")) {
    // The third number changes its meaning with the case. Ten sections, height 600 and depth 100
    // give "1!10x2!600x3!100"; without sections, type "22" and length 1000 give
    // "1!22-2!600x3!1000", so the length replaces the depth.
    if (r.sections > 0)
      t.Format(L"1!%dx2!%dx3!%d", r.sections, r.height, r.depth);
    else
      t.Format(L"1!%s-2!%dx3!%d", r.typeName.GetString(), r.height, r.length);
    return text(t);
  }
  if (is(L"VX_HT_RADIATOR_GEOMETRY_NAME", L"ABMESSUNGEN") || is(nullptr, L"HERSTELLER_3")) {
    t.Format(L"1!%d/2!%d/3!%d", r.height, r.length, r.depth);
    return text(t);
  }
  if (is(nullptr, L"HERSTELLER_1")) return text(r.roomNumber + L"/" + r.roomName);
  if (is(nullptr, L"HERSTELLER_2")) {
    if (withMaker())
      t.Format(L"1!%s 2!%s 3!%s", m_dataSetName.GetString(), r.modelName.GetString(), r.typeName.GetString());
    else
      t.Format(L"1!%s 2!%s ", r.modelName.GetString(), r.typeName.GetString());
    return text(t);
  }
  // Compares the first 12 characters, exactly the length of "HERSTELLER_4", so a key with
  // something appended matches as well. The same holds for the two keys below.
  if (a.key.Left(12) == L"HERSTELLER_4")
    return text(connectionSet.name.IsEmpty() ? CString() : TranslateModuleText(L"Anbindeset:"));
  if (a.key.Left(12) == L"HERSTELLER_5" || a.key.Left(12) == L"HERSTELLER_6") {
    CStringArray fields;
    // Splits the set name at "#". Running up to and including the length keeps a trailing empty
    // field, and an empty name yields one empty field. A name that starts with "#" has an empty
    // field 0: "#SHK#R01#C12" splits into "", "SHK", "R01" and "C12".
    for (int pos = 0; pos <= connectionSet.name.GetLength();) {
      int next = connectionSet.name.Find(L'#', pos);
      if (next < 0) next = connectionSet.name.GetLength();
      fields.Add(connectionSet.name.Mid(pos, next - pos));
      pos = next + 1;
    }
    // Needs at least five fields; the four of "#SHK#R01#C12" give an empty text.
    if (a.key.Left(12) == L"HERSTELLER_6") return text(fields.GetSize() > 4 ? fields.GetAt(4) : CString());
    const CString catalogue = fields.GetSize() > 0 ? fields.GetAt(0) : CString();
    CString part;
    // Walks to the third part between dots of field 0: "a.b.c" ends with "c". With "a.b" the
    // position has passed the end by the third round, so the part becomes empty and does not keep
    // "b".
    for (int i = 0, pos = 0; i < 3; ++i) {
      int next = catalogue.Find(L'.', pos);
      if (next < 0) next = catalogue.GetLength();
      part = pos <= catalogue.GetLength() ? catalogue.Mid(pos, next - pos) : CString();
      pos = next + 1;
    }
    return text(part);
  }
  if (is(L"VX_HT_ELEMENT_MANUFACTURER_NAME_THV", L"HKV_HER"))
    return text(pump ? pump->getHersteller() : c.getManufacturer(thkv));
  if (is(L"VX_HT_ELEMENT_TYPE_NAME_THV", L"HKV_TYP"))
    return text(pump ? pump->getSerie().getName() : c.getModelType(thkv));
  if (is(L"VX_HT_ELEMENT_MODEL_NAME_THV", L"HKV_AUSF")) return text(pump ? pump->getName() : c.getAusfuehrung(thkv));
  if (is(L"VX_HT_ELEMENT_ARTICLE_NUMBER_THV", nullptr)) return text(pump ? pump->getBestellNr() : c.getArtikelNr(thkv));
  if (is(L"VX_HT_ELEMENT_DN_THV", L"HKV_DN")) {
    if (pump) t.Format(L"%d", pump->getDN());
    return text(pump ? t : dnText(thkv));
  }
  if (is(L"VX_HT_KV_VALUE_THV", L"HKV_KV")) return number(kvThermostatic, 15001, 3);
  CString s1, s2;
  // Both settings are fetched here because the "VENTIL" text further down joins them, while the
  // supply valve's own setting uses the first one alone.
  getValveSettingText(s1, true);
  // The return fitting's setting joins the combined text when the heating is not single-pipe, the
  // design includes a return fitting and that fitting has both an article and a nominal width.
  if (!designHeating.singlePipe && (d.valveMode & HkDesignValues::kReturnFitting) && rlv.nId > 0 && rlv.nDN > 0)
    s2 = c.getEinstellung(rlv);
  if (is(L"VX_HT_SETTING_THV", L"HKV_VE")) {
    if (pump) {
      const auto& curves = pump->getKennlinien();
      // The stored curve index may lie outside the current pump's curves; it then gives an empty
      // text. The lower bound is tested first, as a negative index would turn into a huge one in
      // the cast to size_t.
      return text(pumpCurveIndex >= 0 && pumpCurveIndex < static_cast<int>(curves.size())
                      ? curves[static_cast<size_t>(pumpCurveIndex)].getName()
                      : CString());
    }
    return text(s1);
  }
  if (is(L"VX_HT_ELEMENT_MANUFACTURER_NAME_RTV", L"RLV_HER")) return text(c.getManufacturer(rlv));
  if (is(L"VX_HT_ELEMENT_TYPE_NAME_RTV", L"RLV_TYP")) return text(c.getModelType(rlv));
  if (is(L"VX_HT_ELEMENT_MODEL_NAME_RTV", L"RLV_AUSF")) return text(c.getAusfuehrung(rlv));
  // "AUSF" is the return fitting's article number, as label templates expect.
  if (is(L"VX_HT_ELEMENT_ARTICLE_NUMBER_RTV", L"AUSF")) return text(c.getArtikelNr(rlv));
  if (is(L"VX_HT_ELEMENT_DN_RTV", L"RLV_DN")) return text(dnText(rlv));
  if (is(L"VX_HT_KV_VALUE_RTV", L"RLV_KV")) return number(kvReturn, 15001, 2);
  if (is(L"VX_HT_SETTING_RTV", L"RLV_VE")) return text(c.getEinstellung(rlv));
  if (is(nullptr, L"VENTIL")) {
    // The slash appears when both settings exist: "3" and "2" become "3/2", while "3" alone stays
    // "3". The translated prefix is added afterwards and just to a text that is not empty, so a
    // radiator without settings shows nothing.
    t = s1.IsEmpty() ? s2 : s2.IsEmpty() ? s1 : s1 + L"/" + s2;
    if (!t.IsEmpty()) t = TranslateModuleText(L"@Voreinstellung@VE") + L" " + t;
    return text(t);
  }
  if (is(L"VX_APARTMENT_NUMBER", L"WNR")) return text(r.apartmentNumber);
  if (is(L"VX_APARTMENT_NAME", L"WNAME")) return text(r.apartmentName);
  if (is(L"VX_FLOOR_NUMBER", L"GNR")) return text(r.storeyNumber);
  if (is(L"VX_FLOOR_NAME", L"GNAME")) return text(r.storeyName);
  // Keys not handled above go on to the base class, whose result becomes the answer.
  return vxNetBauteil::fillLabelAttribute(a);
}

// ---------------------------------------------------------------- bill of materials

int HzHeizkoerper::addPumpBillLines(StListeClass& list) const {
  const vxPumpe* p = pumpManager.getPumpe();
  if (!p) return 0;
  const CString catalogue = p->getManufacturerID();
  // The pump's manufacturer id serves as the catalogue key. Without a type name or an available
  // catalogue nothing is written and the result is 0, as it is for a missing article below.
  if (p->getTyp().IsEmpty() || !IsCatalogAvailable(catalogue)) return 0;
  CArtikelSet set;
  {
    MatCatalogueScope keep;
    // The catalogue must be selected before the type is looked up, since matdbGetKeyHandle gets no
    // catalogue of its own. The scope object above ends with this block, before the bill lines are
    // written.
    if (matdbSelectCatalog(catalogue) != MATDB_OK) return 0;
    const MATHANDLE article = matdbGetKeyHandle(p->getTyp());
    if (!article) return 0;
    set.Add(1.0f, article, 0);
  }
  return AddArtikelSetToStueckliste(catalogue, catalogue, set, list, 1.0);
}

bool HzHeizkoerper::addBillOfMaterials(StListeClass& list) {
  // False means that the radiator has no bill of its own; every later exit returns true, even if
  // the pump or valves added no line.
  if (!hasOwnBillOfMaterials()) return false;
  // A multiplicity of 0 counts as one piece.
  const float q = static_cast<float>(std::max<uint16_t>(getMultiplicity(), 1));
  CString article = getPlaceholderArtikelNr(dimension.DN);
  const CHzKonfiguration* config = GetHzKonfiguration();
  // The decentral pump stands where the supply valve would: the valve pass writes its article
  // (once, not again with the radiator's own line).
  if (hasActivePump() && radiatorLinePass == 0) {
    addPumpBillLines(list);
    return true;
  }
  // In pass 0 a radiator with valves stops after their lines. Its own line is written in another
  // pass, or already in pass 0 when it has neither an active pump nor valves.
  if (hasValves() && radiatorLinePass == 0) {
    // The valve pass: the valves' lines only.
    addArmaturBillOfMaterials(getThermostaticValve(), list);
    if (designHeating.singlePipe)
      addArmaturBillOfMaterials(singlePipeFitting, list);
    else if (design().valveMode & HkDesignValues::kReturnFitting)
      addArmaturBillOfMaterials(getReturnValve(), list);
    return true;
  }
  // The number of lines is kept because the hint about further connection material below is
  // written just when the set gave none.
  const int setLines = addArtikelSetLines(list, config ? config->catalogueKey : CString(),
                                          config ? config->catalogueName : CString(), 1.0);
  CString name = m_dataSetName;
  // Falls back to the technical data's designation unless that is merely "heizung" in any spelling
  // of case. The fallback fills the name; the description below starts from the data set name.
  if (name.IsEmpty() && getTecData() && getTecData()->getBezeichnung().CompareNoCase(L"heizung") != 0)
    name = getTecData()->getBezeichnung();
  const HkRadiatorData& r = radiatorData;
  CString d = m_dataSetName;
  if (!r.modelName.IsEmpty()) d += L"\n" + r.modelName;
  if (!r.typeName.IsEmpty()) d += L", " + r.typeName;
  if (d.IsEmpty()) d = TranslateModuleText(L"Heizkörper");
  // One missing dimension makes the product 0 and skips the size. The cast widens the product:
  // 2000 x 2000 x 600 is 2.4 billion, too much for a 32-bit int.
  if (static_cast<long long>(r.height) * r.depth * r.length > 0) {
    CString size;
    size.Format(L"%04d%04d%04d", r.length, r.height, r.depth);
    // Replaces the last six characters of the placeholder article by the size. Length 1000, height
    // 600 and depth 100 append "100006000100". The max keeps the count from going negative when
    // the placeholder is shorter than six characters.
    article = article.Left(std::max(0, article.GetLength() - 6)) + size;
    CString line;
    line.Format(TranslateModuleText(L"BLxBHxBT = %dx%dx%d"), r.length, r.height, r.depth);
    if (!d.IsEmpty()) d += L"\n";
    d += line;
  }
  if (r.sections != 0) {
    CString line;
    line.Format(TranslateModuleText(L"%d Glieder"), r.sections);
    if (!d.IsEmpty()) d += L"\n";
    d += line;
  }
  d += L"\n";
  // Without set articles, the pipe at the supply names what else the connection needs.
  vxNetBauteil* supply = nullptr;
  CString pipeText;
  if (setLines == 0 && getConnectedBauteil(0, supply) && supply && supply->queryValue(36, &pipeText, 0) != 0)
    d += TranslateModuleText(L"Ggf. weiteres Material f\u00fcr Verbindung(en):") + L"\n" + pipeText + L"\n";
  list.AddMMDArtikel(q, TranslateModuleText(L"@Stückliste_Menge@Stck"), name, config ? config->catalogueKey : CString(),
                     CString(), d, CString(), 0, article, 0);
  return true;
}
