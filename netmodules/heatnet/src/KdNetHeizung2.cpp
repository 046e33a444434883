// The heating module object: module start, settings string, pipe systems, valve preselections
// and valve choices. Every operation catches what its work throws: nothing reaches the caller.
#include "netframework/GuardedCall.h"
#include "heatnet/KdNetHeizung2.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

#include <afx/exception.h>
#include <afx/ui/driver.h>
#include <corebase/DataTree.h>
#include <corebase/RefusedValues.h>
#include <corebase/PrintInfoData.h>
#include <corebase/SubStr.h>
#include <corebase/VexaroVarsMgr.h>
#include <namedreg/NamedRegistry.h>
#include <netcommon/CADWrapper.h>
#include <netframework/ReportElementIds.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/UnitFactors.h>
#include <netframework/vxReportUtil.h>
#include <netframework/NetModule.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/vxNetObject.h>
#include <PipeTab/DimTab.h>
#include <vdiparts/HzArmaturContainer.h>

#include <netcommon/ASCIIExport.h>
#include <netframework/FormattedText.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzBillOfMaterials.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzOldVentilDlg.h"
#include "heatnet/HzModule.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/CHzAuslegungswerte.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The constructor registers the object under this name and the destructor sets the same entry to
// null, so both must use this constant; otherwise a pointer to a destroyed object would stay in
// the registry.
constexpr const wchar_t* kRegistryName = L"KDNETHEIZUNG2_PTR";
// Root name under which valve models are read and written here. A model written with one key is
// read back with the same key, and ReadSchemeValveModel renames a foreign root to it.
constexpr const wchar_t* kValveKey = L"HzArm";
// The two kinds that selectArmatur accepts. They also pick the section name of the answer: 4446
// gives HzTHKV and 4447 gives HzRLV.
constexpr int kThermostaticValveKind = 4446;
constexpr int kReturnValveKind = 4447;

// Fetched anew at each use and possibly null: the operations below test the pointer before they
// call through it.
CADWrapper* Cad() { return CadInterface::Get(); }
CADWrapper::enModuletype Module() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

void Log(const CString& line) { LogModuleLine(L"Rodevuze Heizung: ", line); }

// Anything an operation throws becomes a log line and the fallback answer.
constexpr vxGuardLog kGuard{L"CKdNetHeizung2", &Log, &ModuleTranslate};

bool ReadSettingsString(const CString& text, CHzKonfiguration& c) {
  // Names for the log only, in the order of the fields in the text. A refused field is looked up
  // here by its position, so a field added to the reading chain needs its name at the same place,
  // or the log blames the wrong setting.
  static const wchar_t* const kNames[] = {L"balanceAfterCalculation",
                                          L"sizeDescending",
                                          L"wMaxConnection",
                                          L"calcMode",
                                          L"rMax",
                                          L"rlvOpen",
                                          L"searchCombination",
                                          L"wMax",
                                          L"alwaysRecalcMaterial",
                                          L"maxThermostaticValveLoss",
                                          L"fittingLossShare",
                                          L"labelXpValue",
                                          L"simultaneity.name",
                                          L"simultaneity.a",
                                          L"simultaneity.b",
                                          L"simultaneity.c",
                                          L"simultaneity.parallel",
                                          L"simultaneity.model",
                                          L"simultaneity.roundUp",
                                          L"simultaneity.coincidenceGeneratorBuffer",
                                          L"buffer.pipeCapacitance",
                                          L"buffer.pipeHeatLoss",
                                          L"buffer.onlyDhw",
                                          L"buffer.usageTime",
                                          L"buffer.eta"};
  CVxSubStr s;
  // The only failure of this function: a text that cannot be opened with the separator. Single
  // refused values further down do not make it return false.
  if (!s.GetInit(text, L':')) return false;
  HzDhwSimultaneity& sim = c.dhwSimultaneity;
  HzDhwBuffer& buf = c.dhwBuffer;
  // Shared by wMaxConnection, rMax and wMax. The limit maxThermostaticValveLoss uses the
  // non-negative rule instead, so 0 is accepted there.
  const vxNumber::Rule positive = vxNumber::Rule::Positive();
  // A text that ends early keeps the values it does not carry; a field that is no number (or out of
  // its range) keeps its value and is named in the log.
  s.GetChecked(c.balanceAfterCalculation) && s.GetChecked(c.sizeDescending) &&
      s.GetChecked(c.wMaxConnection, false, positive) && s.GetChecked(c.calcMode) &&
      s.GetChecked(c.rMax, false, positive) && s.GetChecked(c.rlvOpen) && s.GetChecked(c.searchCombination) &&
      s.GetChecked(c.wMax, false, positive) && s.GetChecked(c.alwaysRecalcMaterial) &&
      s.GetChecked(c.maxThermostaticValveLoss, false, vxNumber::Rule::NonNegative()) &&
      s.GetChecked(c.fittingLossShare) && s.GetChecked(c.labelXpValue) && s.Get(sim.name) && s.GetChecked(sim.a) &&
      s.GetChecked(sim.b) && s.GetChecked(sim.c) && s.GetChecked(sim.parallel) && s.GetChecked(sim.model) &&
      s.GetChecked(sim.roundUp) && s.GetChecked(sim.coincidenceGeneratorBuffer) && s.GetChecked(buf.pipeCapacitance) &&
      s.GetChecked(buf.pipeHeatLoss) && s.GetChecked(buf.onlyDhw) && s.GetChecked(buf.usageTime) &&
      s.GetChecked(buf.eta);
  // Counts the names above, so the bounds check in the loop follows the list when it grows.
  constexpr int kNamed = static_cast<int>(sizeof kNames / sizeof kNames[0]);
  // Field numbers start at 1 while the array starts at 0: a refusal of field 3 is logged as
  // kNames[2], wMaxConnection. A number outside the list is skipped rather than used as an index.
  for (const CVxSubStr::Refused& r : s.Refusals())
    if (r.field >= 1 && r.field <= kNamed)
      vxNumber::Refuse(L"Einstellungen", kNames[r.field - 1], r.text.GetString(), r.why,
                       [](const wchar_t* line) { Log(line); });
  return true;
}

}  // namespace

// Fills a fixed 8-bit field and guarantees a closing zero. The length is counted after the
// conversion to 8 bits, and one byte is kept for the zero: with size 5, "Heizung" has 7 bytes, n
// becomes 4, and the field holds "Heiz" and a zero. A null field or size 0 does nothing.
void CopyToField(const CString& text, char* field, size_t size) {
  if (!field || size == 0) return;
  const CStringA narrow(text);
  const size_t n = std::min(static_cast<size_t>(narrow.GetLength()), size - 1);
  std::memcpy(field, narrow.GetString(), n);
  // Clears the whole rest, not just one byte, so no earlier content stays behind the text when the
  // record is passed on.
  std::memset(field + n, 0, size - n);
}

// Counterpart of ExtractHzValveSection, which searches for exactly these marks and line breaks.
// With name HzRLV and body X the result is the line [HzRLV], the line Header:X and the line
// [ENDE_HzRLV]. A change of the layout has to be made in both functions.
CString FormatHzValveSection(const CString& name, const CString& body) {
  CString section;
  section.Format(L"[%s]\r\nHeader:%s\r\n[ENDE_%s]", name.GetString(), body.GetString(), name.GetString());
  return section;
}

// Unwraps a valve section to its bare model text. The open mark must stand at the very start of
// the text; a text that starts with none of the three marks is taken as already bare and comes
// back unchanged.
CString ExtractHzValveSection(const CString& text) {
  for (const wchar_t* name : {L"Armature", L"HzTHKV", L"HzRLV"}) {
    const CString open = CString(L"[") + name + L"]";
    if (text.Left(open.GetLength()) != open) continue;
    CString body = text;
    // The search includes the line break before the end mark, so the body ends without one. If the
    // end mark is missing, the body runs to the end of the text.
    const int at = text.Find(CString(L"\r\n[ENDE_") + name + L"]");
    if (at >= 0) body = text.Left(at);
    const CString header = open + L"\r\nHeader:";
    // The open mark is removed together with the Header label. A section without that label keeps
    // its open mark in the result.
    if (body.Left(header.GetLength()) == header) body = body.Mid(header.GetLength());
    return body;
  }
  return text;
}

bool isInSchemeGenerator() {
  // Starting at 0 makes the answer false if the lookup leaves the value alone.
  int value = 0;
  CVexaroVarsMgr::get(L"InSchemeGenerator", value);
  return value != 0;
}

// Writes the fields in the order in which ReadSettingsString reads them; the text carries no
// names, so position is all that links a value to its setting. A new field belongs at the end of
// both: a text that lacks it then keeps the current value, whereas a field inserted in the middle
// would shift all later ones. Without a configuration the result is an empty string.
CString CKdNetHeizung2::buildSettingsString() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  if (!c) return CString();
  const HzDhwSimultaneity& sim = c->dhwSimultaneity;
  const HzDhwBuffer& buf = c->dhwBuffer;
  CVxSubStr s;
  s.AddInit(L':');
  s.Add(c->balanceAfterCalculation);
  s.Add(c->sizeDescending);
  s.Add(c->wMaxConnection);
  s.Add(c->calcMode);
  s.Add(c->rMax);
  s.Add(c->rlvOpen);
  s.Add(c->searchCombination);
  s.Add(c->wMax);
  s.Add(c->alwaysRecalcMaterial);
  s.Add(c->maxThermostaticValveLoss);
  s.Add(c->fittingLossShare);
  s.Add(c->labelXpValue);
  s.Add(sim.name);
  s.Add(sim.a);
  s.Add(sim.b);
  s.Add(sim.c);
  s.Add(sim.parallel);
  s.Add(sim.model);
  s.Add(sim.roundUp);
  s.Add(sim.coincidenceGeneratorBuffer);
  s.Add(buf.pipeCapacitance);
  s.Add(buf.pipeHeatLoss);
  s.Add(buf.onlyDhw);
  s.Add(buf.usageTime);
  s.Add(buf.eta);
  return s.AddEnd();
}

// Publishes the object by name and makes HzPrintEntry the module's print function. HzPrintEntry
// does not use the registered pointer but gets the object through GetKdNetHeizung2.
CKdNetHeizung2::CKdNetHeizung2() {
  namedreg::SetNamedPtr(kRegistryName, this);
  SetModulePrintFunction(HzPrintEntry);
}

// Serves two kinds of call. With device context and job both 0 it only answers whether the record
// can be printed now; any other combination runs the record's build function and returns 0. An
// engine without a record, or a throw, gives 0 too.
int HzPrintEntry(int deviceContext, int job, CPrintEngine* engine) {
  return Guarded(kGuard, L"HzPrintEntry", 0, [&] {
    CKdNetHeizung2& module = GetKdNetHeizung2();
    PRINTINFO_DATA* record = module.findPrintRecord(engine);
    if (!record) return 0;
    // Printable means both that the network is captured and that the record applies. The network
    // is tested first, so Applies is not asked for a network that is not captured.
    if (deviceContext == 0 && job == 0) return module.isNetCaptured() && record->Applies() ? 1 : 0;
    // The build function gets an empty item list and the page counter of the module.
    static CStringArray items;
    // Keeps its value from one call to the next and is not reset here, while the item list is
    // emptied before each build.
    static int pages = 0;
    items.RemoveAll();
    if (record->begin) record->begin(nullptr, nullptr, items, pages);
    return 0;
  });
}

CKdNetHeizung2::~CKdNetHeizung2() { namedreg::SetNamedPtr(kRegistryName, nullptr); }

CKdNetHeizung2& GetKdNetHeizung2() {
  // Created at the first call and destroyed at program end. The language makes this first creation
  // happen once even with several threads, and the registry entry exists from that moment on.
  static CKdNetHeizung2 object;
  return object;
}

// ---- heating forms of the base

bool CKdNetHeizung2::getRohrDimensionen(bool flexible, int index, CSDimArray& dims) {
  // Collects the dimensions of one pipe system. The index counts in the module's list of
  // manufacturer systems, whose entry is the key of the pipe table. Dims is emptied before
  // anything can fail, so a false answer does not leave the dimensions of an earlier call in it.
  return Guarded(kGuard, L"getRohrDimensionen", false, [&] {
    dims.RemoveAll();
    waitForInitialization();
    DimTabBufferClass* tables = GetHzPipeTables();
    if (!tables || index < 0) return false;
    // Loaded before the lookup because the index only has meaning against the list as it is
    // stored.
    GetHzManufacturerSystems().Load();
    const CString entry = GetHzManufacturerSystems().GetAt(index);
    DimTabClass* table = entry.IsEmpty() ? nullptr : tables->GetTab(flexible, entry);
    if (!table) return false;
    // Walks the table with its own cursor, from AnfangDim to NextDim until null. Entries whose
    // lowest flag bit is clear are left out, so a true answer can come with an empty array.
    for (SDim* d = table->AnfangDim(); d; d = table->NextDim())
      if (d->flags & 1u) dims.Add(d);
    return true;
  });
}

// Turns the list index into the system's name and keeps that name, so the default stays right even
// if the list is ordered differently later. A negative index or an empty entry changes nothing.
// The name goes to the configuration object and to the drawing variable, each only if it is there.
bool CKdNetHeizung2::setDefaultRohrsystem(bool rigid, int index) {
  return Guarded(kGuard, L"setDefaultRohrsystem", false, [&] {
    waitForInitialization();
    if (index < 0) return false;
    GetHzManufacturerSystems().Load();
    const CString name = GetHzManufacturerSystems().GetAt(index);
    if (name.IsEmpty()) return false;
    if (CHzKonfiguration* c = GetHzKonfiguration())
      (rigid ? c->defaultRigidPipeSystem : c->defaultFlexiblePipeSystem) = name;
    // The keys keep their heating names in cooling too.
    if (CADWrapper* cad = Cad())
      cad->storeStringVariable(Module(), rigid ? L"HZ_DEFAULTSTARR" : L"HZ_DEFAULTFLEX", name, 0);
    return true;
  });
}

void CKdNetHeizung2::setDeaktivierteRohre(const CString& systems, const CString& deactivated) {
  GuardedVoid(kGuard, L"setDeaktivierteRohre", [&] {
    waitForInitialization();
    // The material list ("|"-separated manufacturer-system keys) replaces the module's list of
    // manufacturer systems; the pipes' system indices and the default systems refer to it.
    CStringArray parts;
    // The order of the parts becomes the order of the list and with it the indices that other
    // operations take. The old list is dropped completely, so a system missing from the text is no
    // longer in it.
    SplitText(systems, L"|", parts);
    CDrawingVariableList& list = GetHzManufacturerSystems();
    list.RemoveAll();
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) list.AddUnique(parts[i]);
    list.Save();
    if (CADWrapper* cad = Cad()) cad->storeStringVariable(Module(), L"DEAKTIVIERTE_ROHRE_HEIZUNG", deactivated, 0);
    if (CHzKonfiguration* c = GetHzKonfiguration()) c->deactivatedPipes = deactivated;
  });
}

// Sets the state to 0, below the limit that isNetCaptured tests, so the network counts as not
// captured until the state rises again. The reports go with it because they belong to the network
// that is given up.
void CKdNetHeizung2::resetNetwork() {
  GuardedVoid(kGuard, L"resetNetwork", [this] {
    waitForInitialization();
    if (CHzKonfiguration* c = GetHzKonfiguration()) c->netState = 0;
    m_reports.RemoveAll();
  });
}

void CKdNetHeizung2::exportStuecklisteAsd(const CString& path) {
  GuardedVoid(kGuard, L"exportStuecklisteAsd", [&] {
    waitForInitialization();
    // The whole network, whatever the print dialog chose last.
    int counter = 0;
    ExportBillOfMaterials(L"ASD", path, nullptr, counter);
  });
}

void CKdNetHeizung2::exportStueckliste(CASCIIExport* tree) {
  if (!tree) return;
  GuardedVoid(kGuard, L"exportStueckliste", [&] {
    waitForInitialization();
    // Emptied first, so the tree holds this export alone and not the rows of an earlier one.
    tree->reset();
    FillExportTree(nullptr, CString(), *tree, nullptr);
  });
}

// Copies the reports into the module's own records, with ids in place of the pointers to
// components and sections, so the copies do not depend on those objects. It appends and does not
// clear: runCalculation empties the list through resetNetwork beforehand, and a caller that skips
// this gets the old reports as well.
void CKdNetHeizung2::collectReports(const vxReportUtil* reports) {
  if (!reports) return;
  auto addSection = [](const vxNetTeilstrecke* section, ReportElementIds& ids) {
    if (section) ids.AddRun(section->getElementIds());
  };
  for (INT_PTR i = 0; i < reports->GetSize(); ++i) {
    const vxReportUtil::report* r = reports->GetAt(i);
    if (!r) continue;
    KdRnModule::tReport out;
    // The two sides number the kinds differently: 1 becomes 2, and every other value becomes 1.
    out.kind = r->kind == 1 ? 2 : 1;
    out.text = r->text;
    if (r->component) out.componentId = r->component->getId();
    // The single section comes first, then the sections of the flow path, all in the same id list.
    // Null sections are skipped by the helper.
    addSection(r->section, out.flowPathIds);
    if (r->flowPath) {
      const vxNetTeilstreckeArray& sections = r->flowPath->getTeilstrecken();
      for (INT_PTR n = 0; n < sections.GetSize(); ++n) addSection(sections[n], out.flowPathIds);
    }
    m_reports.Add(out);
  }
}

// ---- the module object's own operations

bool CKdNetHeizung2::initialize() {
  // The flag is set from the result after the start has returned. If the start throws, false is
  // returned and the flag keeps its former value.
  return Guarded(kGuard, L"initialize", false, [this] {
    const bool ok = InitializeModule(false);
    m_initialized = ok ? 1 : 0;
    return ok;
  });
}

// Common path of setSettingsString and normalizeSettingsString, which differ only in what an
// unreadable text does. With resetOnFailure the configuration goes back to its defaults and is
// saved; without it the function leaves before saving. The drawing type is set to 1 in both cases.
void CKdNetHeizung2::applySettingsString(const CString& text, bool resetOnFailure) {
  CHzKonfiguration* c = GetHzKonfiguration();
  if (!c) return;
  c->drawingType = 1;
  if (!ReadSettingsString(text, *c)) {
    if (!resetOnFailure) return;
    // The settings text does not carry the default pipe systems, so they are kept across
    // setDefaults; otherwise an unreadable text would also lose the user's choice of pipes.
    const CString rigid = c->defaultRigidPipeSystem, flexible = c->defaultFlexiblePipeSystem;
    c->setDefaults();
    c->defaultRigidPipeSystem = rigid;
    c->defaultFlexiblePipeSystem = flexible;
  }
  c->save();
}

void CKdNetHeizung2::setSettingsString(const CString& settings) {
  GuardedVoid(kGuard, L"setSettingsString", [&] { applySettingsString(settings, true); });
}

// Applies the text and writes it anew from the configuration. True means that the caller's text
// was replaced, not merely that it was readable. A text with only the first three fields comes
// back with all of them, the rest taken from the current configuration; one that is already
// complete and in the written form gives false.
bool CKdNetHeizung2::normalizeSettingsString(CString& settings) {
  return Guarded(kGuard, L"normalizeSettingsString", false, [&] {
    if (!GetHzKonfiguration()) return false;
    applySettingsString(settings, false);
    // The configuration dialog comes with its own part of the module.
    const CString rebuilt = buildSettingsString();
    if (rebuilt == settings) return false;
    settings = rebuilt;
    return true;
  });
}

// The index is both input and output: it names the system selected when the dialog opens and
// receives the position of the chosen one. Index and systems are written only after the dialog was
// confirmed and the choice has a place in the list, so a cancel leaves the caller's values alone.
bool CKdNetHeizung2::selectRohrsystem(CWnd* parent, bool rigid, int& index, CString& systems) {
  return Guarded(kGuard, L"selectRohrsystem", false, [&] {
    const CHzKonfiguration* c = GetHzKonfiguration();
    DimTabBufferClass* tables = GetHzPipeTables();
    if (!c || !tables) return false;
    CDrawingVariableList& list = GetHzManufacturerSystems();
    list.Load();
    tables->SetDialogMode(rigid ? 2049 : 2050);
    if (rigid) {
      tables->SetInitSelStarrDlg(list.GetAt(index));
      tables->SetDefaultStarrDlg(c->defaultRigidPipeSystem);
    } else {
      tables->SetInitSelFlexibelDlg(list.GetAt(index));
      tables->SetDefaultFlexibelDlg(c->defaultFlexiblePipeSystem);
    }
    tables->setRefTblCallback(DimTabBufferClass::RefTblNameCallback());
    if (tables->PipeTabDlg(parent, nullptr, nullptr, nullptr) != 1) return false;
    const CString chosen = rigid ? tables->GetSelStarrDlg() : tables->GetSelFlexibelDlg();
    // Gives the position in the list, whether the system was there or has just been added. Adding
    // can lengthen the list, which is why the joined text is returned too and the list is saved.
    const INT_PTR at = list.AddUnique(chosen);
    if (at < 0) return false;
    index = static_cast<int>(at);
    systems = list.Join();
    list.Save();
    return true;
  });
}

// The four arguments come in with what the caller holds and go out with the current state; true
// means that at least one differed. A caller can therefore store its copy only when needed.
bool CKdNetHeizung2::getRohrsysteme(int& rigidIndex, int& flexibleIndex, CString& systems, CString& deactivated) {
  return Guarded(kGuard, L"getRohrsysteme", false, [&] {
    const CHzKonfiguration* c = GetHzKonfiguration();
    if (!c || !Cad()) return false;
    CDrawingVariableList& list = GetHzManufacturerSystems();
    list.Load();
    // Both defaults are put into the list before it is joined, so the returned indices refer to
    // entries of the returned text.
    const int rigid = static_cast<int>(list.AddUnique(c->defaultRigidPipeSystem));
    const int flexible = static_cast<int>(list.AddUnique(c->defaultFlexiblePipeSystem));
    const CString joined = list.Join();
    CString off;
    Cad()->getStringVariable(Module(), L"DEAKTIVIERTE_ROHRE_HEIZUNG", off, 2);
    const bool changed = rigid != rigidIndex || flexible != flexibleIndex || joined != systems || off != deactivated;
    rigidIndex = rigid;
    flexibleIndex = flexible;
    systems = joined;
    deactivated = off;
    // Saved only on a difference, so a mere query with matching values does not write to the
    // drawing.
    if (changed) list.Save();
    return changed;
  });
}

void CKdNetHeizung2::runCalculation() {
  GuardedVoid(kGuard, L"runCalculation", [this] {
    // Has to come before the calculation: it clears the reports that collectReports appends to,
    // and done afterwards it would throw away the new results.
    resetNetwork();
    RunHzCalculation(nullptr);
    if (CHzRodevuze* net = GetHzNetwork()) collectReports(net->getReports());
  });
}

// Without a configuration the answer is false. The states 0 and 1 are below the limit;
// HzPrintEntry relies on this to refuse printing.
bool CKdNetHeizung2::isNetCaptured() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c && c->netState >= 2;
}

bool CKdNetHeizung2::runLabelling() {
  // The label options of the network kind, the label blocks and text height set before.
  return Guarded(kGuard, L"runLabelling", false, [] { return RunHzLabelling(nullptr) == 1; });
}

bool CKdNetHeizung2::onDocumentActivated(const CString& document) {
  return Guarded(kGuard, L"onDocumentActivated", false, [&] { return ReloadHzProjectData(document); });
}

bool CKdNetHeizung2::onDocumentClosed(const CString&) {
  // The fallback is true here, unlike in most operations: closing is answered with true even if
  // discarding the network throws.
  return Guarded(kGuard, L"onDocumentClosed", true, [] {
    DiscardHzNetwork(nullptr);
    return true;
  });
}

int CKdNetHeizung2::reservedOperation1(int, int) { return 0; }

int CKdNetHeizung2::chooseOldValveEntry() {
  return Guarded(kGuard, L"chooseOldValveEntry", 0, [] { return RunOldValveNotice(); });
}

bool CKdNetHeizung2::getArmaturStrings(CStringArray&) {
  // The valve command comes with its own part of the module: it never ends with OK yet.
  return false;
}

namespace {

// Last step of the operations that replace the valve preselection. It saves before it reloads, so
// a reload that reads the stored preselection finds the new one. The answer is that of the reload;
// a missing configuration only skips the saving.
bool StoreValvePreselection() {
  if (CHzKonfiguration* c = GetHzKonfiguration()) c->saveValvePreselection();
  return ReloadHzProjectData(nullptr);
}

}  // namespace

bool CKdNetHeizung2::readArmaturNode(CNode* node) {
  return Guarded(kGuard, L"readArmaturNode", false, [&] {
    HzArmaturContainer::instance().readArmaturesFromNode(node, kValveKey);
    return StoreValvePreselection();
  });
}

namespace {

// A valve model of a text: the module's own ("HzArm") or as a riser scheme keeps it, the same tree
// under the root "Armature".
bool ReadSchemeValveModel(const CString& text, vxVDIArmaturen::vxArmaturenModell& model) {
  if (model.readFromString(text, kValveKey)) return true;
  std::unique_ptr<CNode> tree(TreeItems::ReadFromString(text, 1));
  if (!tree || tree->GetName() != L"Armature") return false;
  tree->SetName(kValveKey);
  CString renamed;
  tree->WriteToString(renamed, false, false, false);
  return model.readFromString(renamed, kValveKey);
}

}  // namespace

// Replaces the preselection by the valves of the given sections. Sections that cannot be read as a
// valve model are skipped without making the call fail, and an empty array stores an empty
// preselection.
bool CKdNetHeizung2::setArmaturStrings(const CStringArray& sections) {
  return Guarded(kGuard, L"setArmaturStrings", false, [&] {
    HzArmaturContainer& valves = HzArmaturContainer::instance();
    valves.removeAll();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      auto model = std::make_unique<vxVDIArmaturen::vxArmaturenModell>();
      // The model is released to the container only after it was read successfully; until then the
      // unique_ptr owns it and frees a refused one.
      if (ReadSchemeValveModel(ExtractHzValveSection(sections[i]), *model)) valves.addLocal(model.release());
    }
    return StoreValvePreselection();
  });
}

// Lets the user choose a valve and returns it as a wrapped section. The text comes in with the
// present choice and is overwritten only at the very end, so a cancel, a wrong kind or an unknown
// model leaves it as it was.
bool CKdNetHeizung2::selectArmatur(CString& text, int kind) {
  return Guarded(kGuard, L"selectArmatur", false, [&] {
    if (kind != kThermostaticValveKind && kind != kReturnValveKind) return false;
    const CHzKonfiguration* c = GetHzKonfiguration();
    CADWrapper* cad = Cad();
    if (!c || !cad) return false;
    const wchar_t* section = kind == kThermostaticValveKind ? L"HzTHKV" : L"HzRLV";
    HzArmaturContainer& valves = HzArmaturContainer::instance();
    auto given = std::make_unique<vxVDIArmaturen::vxArmaturenModell>();
    // The given valve is added to the container only if there is none of its type yet, so that the
    // dialog has something to offer. The type is asked after the reading succeeded, since an
    // unread model has none to give.
    if (given->readFromString(ExtractHzValveSection(text), kValveKey) &&
        valves.getCountOf(given->getArmaturenTyp(), false) == 0)
      valves.addGlobal(given.release());
    ARMATUR ref;
    if (!valves.selectLocalArmatur(cad->getMainWindow(), kind, ref, c->useAllValves != 0, [] {
          if (CHzKonfiguration* k = GetHzKonfiguration()) k->saveValvePreselection();
        }))
      return false;
    const vxVDIArmaturen::vxArmaturenModell* chosen = valves.getArmaturenModell(ref);
    if (!chosen) return false;
    CString body = chosen->writeToString(kValveKey);
    if (body.IsEmpty()) return false;
    // Adds a readable description of maker, model type and version to the model node. If the body
    // cannot be read as a tree or has no such node, the body goes out without the description.
    if (std::unique_ptr<CNode> tree(TreeItems::ReadFromString(body, 1)); tree) {
      if (CNode* model = tree->FindChild(L"Modell")) {
        CString description;
        description.Format(L"%s, %s, %s", chosen->getHersteller().GetString(), chosen->getModellTyp().GetString(),
                           chosen->getAusfuehrung(L", ").GetString());
        model->AddLeaf(L"Descr", description);
        tree->WriteToString(body, false, false, false, 0, L':');
      }
    }
    const CString result = FormatHzValveSection(section, body);
    // The same valve chosen again yields the same text and counts as no change.
    if (result == text) return false;
    text = result;
    return true;
  });
}

bool CKdNetHeizung2::setStrangventilAuswahl(const CString& text) {
  return Guarded(kGuard, L"setStrangventilAuswahl", false, [&] {
    if (!Cad()) return false;
    // Stored before the reload, so the project data read afterwards can already see the new
    // choice. The text itself is not examined here.
    Cad()->storeStringVariable(Module(), L"HZ_GLOBAL_STRV", text, 0);
    return ReloadHzProjectData(nullptr);
  });
}

// Takes over the two lists of triples in the configuration object only; this function neither
// saves nor reloads.
void CKdNetHeizung2::setThermostatventilAuswahl(const CString& thermostaticValves, const CString& returnValves) {
  GuardedVoid(kGuard, L"setThermostatventilAuswahl", [&] {
    CHzKonfiguration* c = GetHzKonfiguration();
    if (!c) return;
    CString thermostatic = thermostaticValves, returns = returnValves;
    // Both separators are accepted by turning one into the other before parsing: "1:2:3" reaches
    // the parser as "1;2;3". The work is done on copies because the arguments are constant.
    thermostatic.Replace(L":", L";");
    returns.Replace(L":", L";");
    ParseTripleList(thermostatic, c->globalThermostaticValves);
    ParseTripleList(returns, c->globalReturnValves);
  });
}

bool CKdNetHeizung2::setKatalog(const CString& key, const CString& text) {
  return Guarded(kGuard, L"setKatalog", false, [&] {
    CHzKonfiguration* c = GetHzKonfiguration();
    // Nothing to do counts as success: an empty key, a missing configuration or the key already
    // set returns true without the costly reload. The text is not looked at in these cases.
    if (key.IsEmpty() || !c || key == c->catalogueKey) return true;
    c->catalogueKey = key;
    // The key stands in as the display name when no text is given, so the name is not left empty.
    c->catalogueName = text.IsEmpty() ? key : text;
    if (!c->save()) return false;
    return ReloadHzProjectData(nullptr);
  });
}

bool CKdNetHeizung2::setErzeugerTemperaturen(const CString& id, double supply, double returnTemperature) {
  return Guarded(kGuard, L"setErzeugerTemperaturen", false, [&] {
    if (id.IsEmpty()) return false;
    std::unique_ptr<vxNetBauteil> source(CreateBauteilFromElement(GetBauteilFactoryMap(), id, false));
    if (!source) return false;
    CHzTemperaturPaar pair;
    // From °C to K, so 70 becomes 343.15. Here 0 is an ordinary temperature and becomes 273.15,
    // unlike the radiator values, where 0 means that nothing is set.
    pair.supply = supply + 273.15;
    pair.ret = returnTemperature + 273.15;
    // Only the heat sources take design temperatures; the others refuse them.
    if (!source->setTemperatures(pair)) return false;
    return source->saveXData(ComponentRecordKinds());
  });
}

int CKdNetHeizung2::reservedOperation2() { return 0; }

namespace {

// A radiator temperature in °C as kept in K and back; 0 is "not set" on both sides (the radiator
// then takes its installation's pair).
double RadiatorKelvin(double celsius) { return celsius == 0 ? 0.0 : celsius + units::kKelvinAtZeroCelsius; }
double RadiatorCelsius(double kelvin) { return kelvin == 0 ? 0.0 : kelvin - units::kKelvinAtZeroCelsius; }

// The component of the element when it is of the type; null otherwise.
template <class Component>
std::unique_ptr<Component> CreateOfType(const CString& id, int32_t type) {
  // Creates the component from the drawing element and passes it to the caller as its concrete
  // type. Both the type code and the C++ type must fit; in every other case the created object is
  // freed here and null is returned, which the callers treat as failure.
  if (id.IsEmpty()) return nullptr;
  std::unique_ptr<vxNetBauteil> created(CreateBauteilFromElement(GetBauteilFactoryMap(), id, false));
  if (!created || created->getTypeCode() != type) return nullptr;
  Component* typed = dynamic_cast<Component*>(created.get());
  if (!typed) return nullptr;
  // Ownership moves only after the cast succeeded. Without this release two pointers would own the
  // same object and free it twice.
  created.release();
  return std::unique_ptr<Component>(typed);
}

// The radiator's values as the exchange records lay them out (little-endian, fixed offsets).
// Record A: the heating values (the int at 32 says whether mass flow or heat rate is given);
// record B: the cooling values.
template <class T>
T ReadAt(const void* record, size_t offset) {
  // Copied byte by byte because the record is raw memory: a cast pointer would need the right
  // alignment and type. The size is that of T and the offset is not checked, so the caller's
  // buffer must reach past the last field.
  T value;
  std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
  return value;
}

// T is deduced from the value unless it is given, so the type of the member decides how many bytes
// are written. Changing the type of a member in the design values would change the record layout.
template <class T>
void WriteAt(void* record, size_t offset, T value) {
  std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

// The flag at 36 is a single byte and the next value starts at 40; the three bytes between are not
// written and keep what the caller had there. The last value is a double at 40, so the buffer
// needs 48 bytes.
void WriteHeatingRecord(const HkDesignValues& v, void* a) {
  WriteAt(a, 0, RadiatorCelsius(v.designTemperatures.supply));
  WriteAt(a, 8, RadiatorCelsius(v.designTemperatures.ret));
  WriteAt(a, 16, v.givenPressureLoss);
  WriteAt(a, 24, v.zeta);
  WriteAt(a, 32, v.flowFlags);
  WriteAt<unsigned char>(a, 36, v.singlePipe ? 1 : 0);
  WriteAt(a, 40, v.singlePipeShare);
}

void ReadHeatingRecord(const void* a, HkDesignValues& v) {
  v.designTemperatures.supply = RadiatorKelvin(ReadAt<double>(a, 0));
  v.designTemperatures.ret = RadiatorKelvin(ReadAt<double>(a, 8));
  v.givenPressureLoss = ReadAt<double>(a, 16);
  v.zeta = ReadAt<double>(a, 24);
  v.flowFlags = ReadAt<int32_t>(a, 32);
  v.singlePipe = ReadAt<unsigned char>(a, 36) != 0;
  // The share is taken only for a single-pipe radiator; otherwise the radiator keeps the share it
  // had.
  if (v.singlePipe) v.singlePipeShare = ReadAt<double>(a, 40);
}

// What is given follows the values: a mass flow said to be given but missing, with a heat rate,
// makes the heat rate the given value (the riser scheme marks mass flow by default).
void CompleteFlowFlags(HkDesignValues& v) {
  const bool massFlowMissing = (v.flowFlags & HkDesignValues::kMassFlowGiven) && v.massFlow == 0;
  const bool noneGiven = !(v.flowFlags & (HkDesignValues::kMassFlowGiven | HkDesignValues::kHeatRateGiven));
  if ((massFlowMissing || noneGiven) && v.heatRate > 0)
    v.flowFlags = (v.flowFlags & ~HkDesignValues::kMassFlowGiven) | HkDesignValues::kHeatRateGiven;
  else if (noneGiven)
    v.flowFlags |= HkDesignValues::kMassFlowGiven;
}

// The order differs from the heating record: here the flags stand at 24 and zeta at 32, there it
// is the other way round. The integers at 24 and 40 are followed by unwritten gaps up to the next
// multiple of 8, and the last double at 64 makes the buffer 72 bytes long.
void WriteCoolingRecord(const HkDesignValues& v, void* b) {
  WriteAt(b, 0, v.heatRate);
  WriteAt(b, 8, v.massFlow);
  WriteAt(b, 16, v.givenPressureLoss);
  WriteAt(b, 24, v.flowFlags);
  WriteAt(b, 32, v.zeta);
  WriteAt(b, 40, v.valveMode);
  WriteAt(b, 48, RadiatorCelsius(v.designTemperatures.supply));
  WriteAt(b, 56, RadiatorCelsius(v.designTemperatures.ret));
  WriteAt(b, 64, v.waterVolume);
}

// Must mirror WriteCoolingRecord offset by offset. Heat rate and mass flow travel only in this
// record; the heating record has no place for them.
void ReadCoolingRecord(const void* b, HkDesignValues& v) {
  v.heatRate = ReadAt<double>(b, 0);
  v.massFlow = ReadAt<double>(b, 8);
  v.givenPressureLoss = ReadAt<double>(b, 16);
  v.flowFlags = ReadAt<int32_t>(b, 24);
  v.zeta = ReadAt<double>(b, 32);
  v.valveMode = ReadAt<int32_t>(b, 40);
  v.designTemperatures.supply = RadiatorKelvin(ReadAt<double>(b, 48));
  v.designTemperatures.ret = RadiatorKelvin(ReadAt<double>(b, 56));
  v.waterVolume = ReadAt<double>(b, 64);
}

// The catalogue reference (the first valve of its catalogue model) of the valve model in the
// wrapped text, marked as chosen; false when the text is no valve model or the catalogue does not
// know the model.
bool ReadValveReference(const CString& text, ARMATUR& ref) {
  vxVDIArmaturen::vxArmaturenModell model;
  if (!model.readFromString(ExtractHzValveSection(text), kValveKey)) return false;
  const vxVDIArmaturen::vxArmaturenModell* known =
      HzArmaturContainer::instance().findKatalogModell(model.getKatalogId());
  const vxVDIArmaturen::vxArmatur* first = known ? known->getArmaturAt(0) : nullptr;
  // Up to here ref is untouched, so after a false answer it still holds the caller's earlier
  // valve.
  if (!first) return false;
  ref.clear();
  ref.nId = first->getId();
  ref.nTyp = model.getArmaturenTyp();
  ref.nLokal = 1;
  return true;
}

}  // namespace

bool CKdNetHeizung2::setHeizkoerperArmaturen(const CString& id, const CString& thermostaticValve,
                                             const CString& returnValve) {
  return Guarded(kGuard, L"setHeizkoerperArmaturen", false, [&] {
    std::unique_ptr<HzHeizkoerper> radiator = CreateOfType<HzHeizkoerper>(id, HZ_HEIZKOERPER);
    if (!radiator) return false;
    // Copies, not references: both texts are examined before the radiator is changed, so an
    // unreadable return valve does not leave a new thermostatic valve behind. An empty text keeps
    // the present valve.
    ARMATUR thermostatic = radiator->getThermostaticValve(), ret = radiator->getReturnValve();
    // A given text that is no valve model changes nothing.
    if (!thermostaticValve.IsEmpty() && !ReadValveReference(thermostaticValve, thermostatic)) return false;
    if (!returnValve.IsEmpty() && !ReadValveReference(returnValve, ret)) return false;
    thermostatic.nLokal = ret.nLokal = 1;
    radiator->getThermostaticValve() = thermostatic;
    radiator->getReturnValve() = ret;
    // Only the material record is written, since the valves are all that changed.
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftMaterial);
    return radiator->saveXData(kinds);
  });
}

// Each of the three buffers may be null and is then skipped, while the text is written in any
// case. A given product buffer must hold HkRadiatorRecord::kSize bytes, the record buffers the
// sizes of their layouts.
bool CKdNetHeizung2::getHeizkoerperDaten(const CString& id, void* product, void* recordA, void* recordB,
                                         CString& text) {
  return Guarded(kGuard, L"getHeizkoerperDaten", false, [&] {
    std::unique_ptr<HzHeizkoerper> radiator = CreateOfType<HzHeizkoerper>(id, HZ_HEIZKOERPER);
    if (!radiator) return false;
    if (product) {
      HkRadiatorRecord record;
      radiator->getRadiatorRecord(record);
      std::memcpy(product, record.bytes, HkRadiatorRecord::kSize);
    }
    const CStringArray& material = radiator->getMaterialStrings();
    // The first material string has precedence; the name of the connection set is used only when
    // there is none.
    text = material.GetSize() > 0 ? material.GetAt(0) : radiator->connectionSet.name;
    if (recordA) WriteHeatingRecord(radiator->designHeating, recordA);
    if (recordB) WriteCoolingRecord(radiator->designCooling, recordB);
    return true;
  });
}

// Counterpart of getHeizkoerperDaten. A null buffer leaves its part of the radiator unchanged, but
// the text is applied every time, even when it is empty. Everything is kept in memory until the
// final save.
bool CKdNetHeizung2::setHeizkoerperDaten(const CString& id, const void* product, const void* recordA,
                                         const void* recordB, const CString& text) {
  return Guarded(kGuard, L"setHeizkoerperDaten", false, [&] {
    std::unique_ptr<HzHeizkoerper> radiator = CreateOfType<HzHeizkoerper>(id, HZ_HEIZKOERPER);
    if (!radiator) return false;
    if (product) {
      HkRadiatorRecord record;
      std::memcpy(record.bytes, product, HkRadiatorRecord::kSize);
      radiator->setFromRadiatorRecord(record);
    }
    radiator->setConnectionSetKey(text);
    if (recordA) ReadHeatingRecord(recordA, radiator->designHeating);
    if (recordB) ReadCoolingRecord(recordB, radiator->designCooling);
    // Has to follow the reading of record A, which brings the flags that are checked here; done
    // earlier, its correction would be overwritten. It is applied to the heating values only.
    CompleteFlowFlags(radiator->designHeating);
    return radiator->saveXData(ComponentRecordKinds());
  });
}

// The per-kind values of the outlet, its link, its manifold number (the short text), its name and
// its connection data (water content in litres, circuits, reserve, connections).
bool CKdNetHeizung2::getStrangausgangDaten(const CString& id, HzStrangausgangRecord& record) {
  return Guarded(kGuard, L"getStrangausgangDaten", false, [&] {
    std::unique_ptr<HzStrangausgang> outlet = CreateOfType<HzStrangausgang>(id, HZ_STRANGAUSGANG);
    if (!outlet) return false;
    const CHzAuslegungswerte& v = outlet->current();
    // Filled as a local record and assigned at the end, so the caller's record stays unchanged
    // when something on the way fails or throws.
    HzStrangausgangRecord r;
    r.designHeatRate = v.auslegungsleistung;
    r.massFlow = v.massenstrom;
    // The record's field names do not match the outlet's: waterVolume carries reserve here, and
    // connectionNumber below carries wasservolumen. setStrangausgangDaten uses the same pairs in
    // reverse, so a change must be made in both.
    r.waterVolume = v.reserve;
    r.designPressureLoss = v.druckverlust;
    r.zeta = v.zeta;
    r.flags = v.wertModus;
    // The key "0" stands for no link and is passed on as an empty field.
    CopyToField(outlet->anbindungsKey == L"0" ? CString() : outlet->anbindungsKey, r.linkedInletKey,
                sizeof r.linkedInletKey);
    CopyToField(outlet->verteilerNummer, r.connectionText, sizeof r.connectionText);
    CopyToField(outlet->getName(), r.name, sizeof r.name);
    r.connectionNumber = outlet->wasservolumen;
    r.connectionValue1 = outlet->anzahlHeizkreise;
    r.connectionValue2 = outlet->reserveZahl;
    r.connectionValue3 = outlet->anzahlAnschluesse;
    record = r;
    return true;
  });
}

namespace {

// An 8-bit field read up to its zero or its end.
CString FieldText(const char* field, size_t size) {
  // The length is bounded by the field size, so a field filled to its last byte without a zero is
  // read whole and not beyond its end.
  return CString(CStringA(field, static_cast<int>(strnlen(field, size))));
}

}  // namespace

// Overwrites all values of the outlet with those of the record; nothing is optional here. A caller
// that wants to change one value first fetches the record with getStrangausgangDaten and changes
// it there.
bool CKdNetHeizung2::setStrangausgangDaten(const CString& id, const HzStrangausgangRecord& record) {
  return Guarded(kGuard, L"setStrangausgangDaten", false, [&] {
    std::unique_ptr<HzStrangausgang> outlet = CreateOfType<HzStrangausgang>(id, HZ_STRANGAUSGANG);
    if (!outlet) return false;
    CHzAuslegungswerte& v = outlet->current();
    v.auslegungsleistung = record.designHeatRate;
    v.massenstrom = record.massFlow;
    v.reserve = record.waterVolume;
    v.druckverlust = record.designPressureLoss;
    v.zeta = record.zeta;
    v.wertModus = record.flags;
    outlet->setLinkedHandle(FieldText(record.linkedInletKey, sizeof record.linkedInletKey));  // "0": none
    outlet->verteilerNummer = FieldText(record.connectionText, sizeof record.connectionText);
    outlet->setName(FieldText(record.name, sizeof record.name));
    outlet->wasservolumen = record.connectionNumber;
    outlet->anzahlHeizkreise = record.connectionValue1;
    outlet->reserveZahl = record.connectionValue2;
    outlet->anzahlAnschluesse = record.connectionValue3;
    return outlet->saveXData(ComponentRecordKinds());
  });
}

// The old pair (first, second) and the new pair (third, fourth) in whole °C; 1 when the change
// is confirmed, else 0.
int CKdNetHeizung2::confirmDesignTemperatures(int first, int second, int third, int fourth) {
  return Guarded(kGuard, L"confirmDesignTemperatures", 0, [&] {
    CHzTemperaturPaar oldPair, newPair;
    // The arguments are plain °C without a mark for "not set": 70 becomes 343.15 K, and 0 becomes
    // 273.15 K.
    oldPair.supply = first + units::kKelvinAtZeroCelsius;
    oldPair.ret = second + units::kKelvinAtZeroCelsius;
    newPair.supply = third + units::kKelvinAtZeroCelsius;
    newPair.ret = fourth + units::kKelvinAtZeroCelsius;
    int mode = 0;
    // Without a CAD the question is asked with no parent window instead of being skipped.
    CWnd* parent = Cad() ? Cad()->getMainWindow() : nullptr;
    // The mode is filled in for the called function's sake and is not passed on; the caller learns
    // only whether the change was confirmed.
    return ConfirmDesignTemperatureChange(parent, oldPair, newPair, mode) ? 1 : 0;
  });
}
