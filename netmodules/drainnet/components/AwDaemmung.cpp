// The insulation of a drainage pipe: its assignment by key, the catalogue path and the dimension
// for the pipe's insulation diameter, thickness, conductivity, texts and bill-of-material lines.
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/StListe.h>
#include <netframework/BomArticles.h>
#include <netframework/IsoCatalog.h>
#include <netframework/TextHelpers.h>

#include <cmath>

#include "drainnet/AwRohr.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"

// Resolves a pipe's insulation from m_daemmungKey. The key is matched against the list kept here,
// which is created on first use and shared by the whole program. A hit is either neutral, with its
// own thickness and lambda, or leads into the insulation catalogue tree, where a child is chosen
// by the rounded m_dim.da. The value getters, the text builder and the bill-of-material writer
// repeat this lookup on their own, so they follow the list as it stands at the call. A pipe for
// which hasEntryDaemmung() holds gets its values from m_dim and neither text nor bill lines from
// here.
IsoSelectionList& GetAwDaemmungen() {
  static IsoSelectionList list;
  return list;
}

namespace {

// A neutral entry carries its own thickness and lambda, so it is kept out of the catalogue search.
bool IsNeutral(const IsoSelection& entry) { return entry.m_ignoreSeries != 0; }

// Rounds half up before the search: 48.3 is looked up as 48, 63.5 as 64. Null covers a missing
// series, no match and a child that is no IsoDim, so callers need a single check.
const IsoDim* ChildFor(const IsoBaseObject* series, double diameter) {
  return series ? dynamic_cast<const IsoDim*>(series->findChildForValue(std::floor(diameter + 0.5))) : nullptr;
}

CString ModuleKatalog() {
  const C12056Config* config = GetAwConfig();
  return config ? config->catalogueKey : CString();
}

// "D(innen) bis %.f mm, " the diameter line of the long texts.
CString DiameterLine(double diameter) {
  CString line;
  line.Format(TranslateModuleText(L"@IsoText@D(innen) bis %.f mm"), diameter);
  return line;
}

CString LambdaLine(double lambda) {
  CString line;
  line.Format(L"%c=%.3f %s", static_cast<wchar_t>(955), lambda, TranslateModuleText(L"W/(mK)").GetString());
  return line;
}

}  // namespace

// The first entry wins if a key occurs twice, and empty slots are skipped. The pointer belongs to
// the list and must not outlive a change to it.
const IsoSelection* AwRohr::findDaemmungEntry() const {
  for (const auto& entry : GetAwDaemmungen())
    if (entry && entry->m_text1 == m_daemmungKey) return entry.get();
  return nullptr;
}

// An empty key is not searched, as it would match an entry whose text is empty. Null also stands
// for an unknown key, a neutral entry or a missing manager.
IsoBaseObject* AwRohr::findIsoNode() const {
  const IsoSelection* entry = m_daemmungKey.IsEmpty() ? nullptr : findDaemmungEntry();
  const IsoManager2K* root = GetIsoManager();
  return entry && root && !IsNeutral(*entry) ? root->findBySelection(entry) : nullptr;
}

// Filled from the leaf upwards: path[3] is the found node, path[0] its third ancestor. A node with
// just two ancestors leaves path[0] null and gives false, so use the pointers only after true.
bool AwRohr::findIsoPath(IsoBaseObject* path[4]) const {
  for (int i = 0; i < 4; ++i) path[i] = nullptr;
  IsoBaseObject* node = findIsoNode();
  for (int i = 3; i >= 0 && node; --i, node = node->m_parent) path[i] = node;
  return path[0] != nullptr;
}

double AwRohr::getWaermeleitfaehigkeit() const {
  if (hasEntryDaemmung()) return m_dim.fFurther2;
  const IsoSelection* entry = m_daemmungKey.IsEmpty() ? nullptr : findDaemmungEntry();
  if (!entry) return 0.0;
  if (IsNeutral(*entry)) return entry->m_lambda;
  const IsoDim* child = ChildFor(findIsoNode(), m_dim.da);
  return child ? child->m_lambda : 0.0;
}

// The result is in metres while the entries hold millimetres: 30 gives 0.03. The pipe's own
// thickness is rounded to whole millimetres, so 19.6 gives 0.02.
double AwRohr::getDaemmdicke() const {
  if (hasEntryDaemmung()) return std::floor(m_dim.fFurther1 * 0.001 * 1000.0 + 0.5) / 1000.0;
  const IsoSelection* entry = m_daemmungKey.IsEmpty() ? nullptr : findDaemmungEntry();
  if (!entry) return 0.0;
  if (IsNeutral(*entry)) return entry->m_thickness * 0.001;
  const IsoDim* child = ChildFor(findIsoNode(), m_dim.da);
  return child ? child->m_thickness * 0.001 : 0.0;
}

CString AwRohr::getDaemmdickeText() const {
  const double thickness = getDaemmdicke();
  CString text;
  // Up to a thousandth of a millimetre counts as no insulation and leaves the text empty.
  if (thickness > 1e-6) text.Format(L"%g %s", thickness * 1000.0, TranslateModuleText(L"mm").GetString());
  return text;
}

// True means that a text is due, even for a key that can't be resolved, which is then called
// unknown. False is kept for pipes with their own insulation or without a key.
bool AwRohr::getDaemmungText(CString& text, bool shortForm) const {
  text.Empty();
  if (hasEntryDaemmung() || m_daemmungKey.IsEmpty()) return false;
  const IsoSelection* entry = findDaemmungEntry();
  if (!entry) {
    text = TranslateModuleText(L"@IsoText@Unbekannte Dämmungszuweisung");
    return true;
  }
  if (IsNeutral(*entry)) {
    text = TranslateModuleText(L"@IsoText@Neutrale Dämmungszuweisung");
    if (!shortForm) {
      CString thickness;
      thickness.Format(TranslateModuleText(L"@IsoText@Dicke %d mm"), entry->m_thickness);
      text += L"\n" + DiameterLine(m_dim.da) + L", " + thickness + L", " + LambdaLine(entry->m_lambda);
    }
    return true;
  }
  IsoBaseObject* path[4];
  if (findIsoPath(path)) {
    text = path[0]->getDataText() + L" (" + path[1]->getDataText() + L")\n" + path[2]->getDataText() + L" (" +
           path[3]->getDataText() + L")";
    if (const IsoDim* child = ChildFor(path[3], m_dim.da); child && !shortForm) {
      CString thickness;
      thickness.Format(TranslateModuleText(L"@IsoText@Dicke %g mm"), child->m_thickness);
      text += L"\n" + DiameterLine(m_dim.da) + L", " + thickness + L", " + LambdaLine(child->m_lambda);
    }
  }
  if (text.IsEmpty()) text = TranslateModuleText(L"@IsoText@Unbekannte Dämmungszuweisung");
  return true;
}

void AwRohr::addDaemmungToStueckliste(StListeClass* list, double length) const {
  if (!list || hasEntryDaemmung() || m_daemmungKey.IsEmpty()) return;
  if (CADWrapper* cad = CadInterface::Get(); cad && cad->getHostKind() == HostKind::Editorless) return;
  const IsoSelection* entry = findDaemmungEntry();
  if (!entry) return;
  const CString catalogue = entry->m_hersteller.IsEmpty() ? ModuleKatalog() : entry->m_hersteller;
  IsoBaseObject* path[4];
  const IsoDim* child = nullptr;
  // path is filled only if this condition gets as far as findIsoPath. A non-null child proves that
  // it did, so the block below may use path[0] and path[3].
  if (entry->m_hersteller != L"USER" && entry->m_hersteller != L"NESY" && !IsNeutral(*entry) && findIsoPath(path))
    child = ChildFor(path[3], m_dim.da);
  if (child) {
    const CString preText = path[3]->getVortext();
    if (!preText.IsEmpty())
      list->AddMMDArtikel(1.0f, L"_VT", CString(), catalogue, CString(), preText, CString(), 0, L"ISO#000001", 0);
    const double quantity = child->quantityForLength(length, m_dim.da * 0.001);
    const CString maker = path[0]->m_key;
    if (matdbSelectCatalog(maker) == MATDB_OK) {
      CArtikelSet set;
      if (const MATHANDLE article = matdbGetKeyHandle(maker + L"\\" + child->m_articleNumber))
        set.Add(1.0f, article, 0);
      StListeClass lines;
      AddArtikelSetToStueckliste(maker, path[0]->m_name, set, lines, quantity);
      for (StLEntry* e = lines.Start(); e; e = lines.Step())
        list->AddMMDArtikel(e->quantity, child->unitText(), e->manufacturer, e->catalog, e->articleNumber, e->shortText,
                            e->dimensionText, e->dimensionValue, e->articleKey, e->alternative);
    }
    // The maker's catalogue was selected above, so the module's own is selected again before
    // returning.
    if (const CString module = ModuleKatalog(); !module.IsEmpty()) matdbSelectCatalog(module);
    return;
  }
  // Reached without a catalogue dimension, for example for neutral entries: one line with the pipe
  // length in metres as its quantity.
  CString dnText, shortText;
  dnText.Format(TranslateModuleText(L"DN %d"), m_dim.DN);
  if (!getDaemmungText(shortText, true) || shortText.IsEmpty()) return;
  CString key;
  key.Format(L"ZZ%s", shortText.GetString());
  list->AddMMDArtikel(static_cast<float>(length), TranslateModuleText(L"m"), CString(), catalogue, CString(),
                      shortText + TranslateModuleText(L"@IsoText@\nfür Rohr ") + dnText, dnText, m_dim.DN, key, 0);
}
