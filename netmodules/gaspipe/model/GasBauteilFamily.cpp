// The conventions every gas component class follows.
#include "netmodel/GasBauteilFamily.h"

#include <corebase/vxAttribute.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxReportUtil.h>

#include <cmath>

#include "gaspipe/GasTexts.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"

// Helpers shared by the gas components: they read numbers and stored texts, fill labels and label
// tables, build descriptions and gather the section values for a pressure loss step. Most report
// success as a bool; the label fillers return false for a key they do not know, which leaves the
// attribute to the caller. The current gas procedure steers captions, element keys, the cached
// label tables and the nominal supply pressure, so these results can change when the procedure
// does.
void ForEachTecExtension(const vxBauteilTecData& data,
                         const std::function<void(const CString&, const CString&)>& take) {
  for (const vxTecDataEx& pair : data.m_extensions) take(pair.first, pair.second);
}

bool TakeTecNumber(const CString& text, double& value) {
  double read = 0.0;
  if (!ParseGasNumber(text, read)) return false;
  value = read;
  return true;
}

bool TakeTecInteger(const CString& text, int& value) {
  double read = 0.0;
  // Only whole numbers pass: "25.0" gives 25, "2.5" is refused. The range is checked before the
  // cast, because converting a double that does not fit an int is undefined.
  if (!ParseGasNumber(text, read) || read != std::floor(read) || std::fabs(read) > 2147483647.0) return false;
  value = int(read);
  return true;
}

bool FillGasCommonLabel(vxNetBauteil& component, const GasPressureLossResult& result, int dn, vxAttribute& attribute) {
  const CString& key = attribute.key;
  const auto is = [&key](const wchar_t* full, const wchar_t* code) { return key == full || key == code; };
  if (is(L"VX_GS_ELEMENT_NUMBER", L"NUM")) {
    attribute.setInt(component.getNumber());
  } else if (is(L"VX_GS_ELEMENT_NAME", L"KBZ")) {
    attribute.setText(component.getDisplayName());
  } else if (is(L"VX_GS_ELEMENT_DN", L"DN")) {
    attribute.setInt(dn);
  } else if (is(L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", L"DPG")) {
    attribute.setDouble(result.getTotal(0), 19001, 0);
  } else if (is(L"VX_GS_LENGTH_EQUIVALENT_PIPE", L"L_Z")) {
    const auto* section = dynamic_cast<const vxGasTeilstrecke*>(component.getOwnerTeilstrecke());
    const double r = section ? section->getPressureGradient() : 0.0;
    // The equivalent length is the single resistance loss divided by the section's pressure
    // gradient: 12 at a gradient of 0.8 gives 15. Without a gas section as owner, or with a
    // gradient of zero, the label gets 0 instead of a division by zero.
    attribute.setDouble(std::fabs(r) > 0.0 ? result.singleResistance / r : 0.0, 1001, 1);
  } else if (is(L"VX_GS_ZETA", L"ZTA")) {
    attribute.setDouble(result.zeta, 22003, 1);
  } else {
    return false;
  }
  return true;
}

bool FillGasPressureDeviceLabel(vxNetBauteil& component, int dn, const wchar_t* pressureKey, double pascal,
                                vxAttribute& attribute) {
  const CString& key = attribute.key;
  if (key == L"VX_GS_ELEMENT_NUMBER" || key == L"NUM") {
    attribute.setInt(component.getNumber());
  } else if (key == L"VX_GS_ELEMENT_NAME" || key == L"KBZ") {
    attribute.setText(component.getDisplayName());
  } else if (key == L"VX_GS_ELEMENT_DN") {
    attribute.setInt(dn);
  } else if (key == pressureKey) {
    attribute.setDouble(pascal, 19001, 0);
    if (GetGasProcedure() == kGasTrgi2018) attribute.caption.Empty();
  } else {
    return false;
  }
  return true;
}

CString GetGasLabelElementKey(const wchar_t* plainKey) {
  CString key = plainKey;
  if (!key.IsEmpty() && GetGasProcedure() == kGasTrgi2018) key += L"_TRGI2018";
  return key;
}

CLabelInfoArmaturList& GasLabelTables::get() {
  const int procedure = GetGasProcedure();
  // The list is built at the first request and, if it follows the procedure, again once the
  // procedure differs from the one it was built for. A rebuild destroys the old list, so a
  // reference from an earlier call must not be kept across a change of procedure.
  if (!m_list || (m_follows && procedure != m_builtFor)) {
    m_list = std::make_unique<CLabelInfoArmaturList>();
    if (m_build) m_build(*m_list);
    m_builtFor = procedure;
  }
  return *m_list;
}

// Exchanges the size in the last word of a name and returns the name unchanged when the pattern
// does not fit. With marker "DN " and size "32", "Rohr DN 25" becomes "Rohr DN 32"; with marker
// "G" and size "6", "G4" becomes "G6".
CString ReplaceGasSizeWord(const CString& name, const wchar_t* marker, const CString& size) {
  if (size.IsEmpty()) return name;
  const CString head = marker;
  int end = name.GetLength();
  while (end > 0 && name[end - 1] == L' ') --end;
  int start = end;
  while (start > 0 && name[start - 1] != L' ') --start;
  CString word = name.Mid(start, end - start);
  // "GS 2,5" and "DN 25" are two words, "G4" one.
  int at = start;
  // A marker ending in a space stands before the last word, so the text in front of that word must
  // end with it, and the replacement starts at the marker rather than at the number.
  if (head.Right(1) == L" ") {
    const CString before = name.Left(start);
    if (before.Right(head.GetLength()) != head) return name;
    at = start - head.GetLength();
  } else if (word.Left(head.GetLength()) != head) {
    return name;
  } else {
    word = word.Mid(head.GetLength());
  }
  // The empty test is needed for a bare marker such as "G": an empty word would pass the digit
  // comparison.
  if (word.IsEmpty() || word.SpanIncluding(L"0123456789,.") != word) return name;
  // The marker must start a word of its own, so "XDN 25" is left alone for marker "DN ".
  if (at > 0 && name[at - 1] != L' ') return name;
  return name.Left(at) + head + size + name.Mid(end);
}

CString BuildGasDescription(const CString& designation, const CStringArray& ownLines, int passiveKind,
                            double operatingPressurePa, const CString& connections) {
  CString text = designation;
  const auto line = [&text](const CString& more) { text += L"\n" + more; };
  for (INT_PTR i = 0; i < ownLines.GetSize(); ++i) line(ownLines[i]);
  if (passiveKind == 1) line(ModuleTranslate(L"mit Passivschutz"));
  CString pressure;
  // The factor 0.01 turns pascal into mbar: 2300 Pa is written as 23.00. A value that is not
  // finite is written as 0.00.
  pressure.Format(L"%s %.2f %s", ModuleTranslate(L"Betriebsdruck").GetString(),
                  std::isfinite(operatingPressurePa) ? operatingPressurePa * 0.01 : 0.0,
                  ModuleTranslate(L"mbar").GetString());
  line(pressure);
  if (!connections.IsEmpty()) line(connections);
  return text;
}

bool ReadGasParameter(const vxNetBauteil& component, const wchar_t* key, int unit, double& value) {
  if (!IsRevitHost()) return false;
  double read = 0.0;
  if (!ReadElementAttributeDouble(component.getId(), key, unit, read)) return false;
  // A value within 1e-10 of zero counts as not set. On every failure the caller's value stays as
  // it was, so it can hold a default beforehand.
  if (!std::isfinite(read) || !(std::fabs(read) > 1e-10)) return false;
  value = read;
  return true;
}

bool TakeGasStepInput(const vxNetBauteil& component, int ownDn, GasStepInput& input) {
  // The reset comes first, so that a component without a gas section leaves default values and
  // nothing from an earlier step.
  input = GasStepInput();
  auto* section = dynamic_cast<vxGasTeilstrecke*>(component.getOwnerTeilstrecke());
  if (!section) return false;
  input.section = section;
  // A component without a nominal size of its own (below 1) takes the section's effective one.
  input.dn = ownDn >= 1 ? ownDn : section->getEffectiveDn();
  input.operatingPressure = section->getOperatingPressureOf(component);
  input.flow = section->getFlowRate();
  input.dynamicPressure = section->getDynamicPressure();
  return true;
}

void GiveConnectionsDimension(vxNetBauteil& component, int dn, int connectionKind) {
  for (int i = 0; i < component.getAnschlussCount(); ++i) {
    vxNetAnschluss* a = component.getAnschluss(i);
    if (!a) continue;
    a->text = FormatAnschlussText(dn, connectionKind);
    a->nominalSize = dn;
    // The nominal size counts as millimetres and the sizes are in metres: 25 gives 0.025.
    a->size1 = dn * 0.001;
    a->size2 = dn * 0.001;
  }
}

void AddGasLabelTable(CLabelInfoArmaturList& list, const wchar_t* caption, CRuntimeClass* cls,
                      std::initializer_list<GasLabelRow> rows) {
  // The explicit vector selects the other overload; passing the rows on unchanged would call this
  // function again without end.
  AddGasLabelTable(list, caption, cls, std::vector<GasLabelRow>(rows));
}

void SetLabelValueSuffix(vxAttribute& attribute, const CString& suffix) { attribute.postfix = suffix; }

void AddGasLabelTable(CLabelInfoArmaturList& list, const wchar_t* caption, CRuntimeClass* cls,
                      const std::vector<GasLabelRow>& rows) {
  LabelInfoArmatur* table = list.addNew();
  table->caption = ModuleTranslate(caption);
  table->runtimeClass = cls;
  for (const GasLabelRow& r : rows)
    table->addItem(LabelInfoItem(r.shown ? 1 : 0, GetGasLabelUnit(r.unit), r.key, ModuleTranslate(r.caption)));
}

bool CopyGasLossResult(const GasPressureLossResult& result, double* buffer) {
  if (!buffer) return false;
  result.toBuffer(buffer);
  return true;
}

int ReadGasConnectionKind(vxDbXDataFiler& filer) {
  int32_t kind = -1;
  // -1 stands for a kind that could not be read.
  return filer.readInt32(kind) ? kind : -1;
}

bool ReadGasArticleTexts(vxDbXDataFiler& filer, CString& catalogue, CString& article) {
  // A record that ends here is accepted, and both texts keep their content. If values remain,
  // catalogue and article must both be readable, in this order; they are assigned together, so a
  // failure changes neither.
  if (filer.remainingValues() == 0) return true;
  CString c, a;
  if (!filer.readString(c) || !filer.readString(a)) return false;
  catalogue = c;
  article = a;
  return true;
}

void ReportGasWarning(vxNetBauteil& component, ReportLevel level, const wchar_t* title, const wchar_t* text) {
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c) return;
  // The installation named in the report is the container's current one; it is not derived from
  // the component. Without a container nothing is reported.
  ReportTo(kReportWarning, level, ModuleTranslate(title), ModuleTranslate(text),
           {.installation = c->getCurrentAnlage(), .component = &component});
}

namespace {
// One value for the whole module, not one per component or installation.
int g_balancingState = 0;
}  // namespace

int GetGasBalancingState() { return g_balancingState; }
void SetGasBalancingState(int state) { g_balancingState = state; }

double GetNominalSupplyPressure() {
  switch (GetGasProcedure()) {
    case kGasTrgi2008:
    case kGasFrei:
    case kGasOevgw:
    case kGasTrgi2018: return 2300.0;
    case kGasTrf1996:
    case kGasTrf2012: return 5000.0;
    // A procedure without a case of its own gives 0.0, so a new rule set has to be entered here.
    default: return 0.0;
  }
}
