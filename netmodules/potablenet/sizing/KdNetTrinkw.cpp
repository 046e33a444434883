// The drinking-water module object and the texts it exchanges with the other
// libraries: valve sections and the settings string. Every operation catches
// what its work throws: nothing reaches the caller.
#include "netframework/GuardedCall.h"
#include "sizing/KdNetTrinkw.h"

#include <cmath>
#include <cwchar>
#include <exception>
#include <memory>

#include <afx/exception.h>
#include <afx/ui/driver.h>
#include <corebase/DataTree.h>
#include <corebase/RefusedValues.h>
#include <corebase/PrintEngine.h>
#include <corebase/PrintInfoData.h>
#include <corebase/SubStr.h>
#include <namedreg/NamedRegistry.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/PrintThemes.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include "demand/Nutzungseinheit.h"
#include "netmodel/TwDruckminderer.h"
#include "netmodel/TwHausanschluss.h"
#include "netmodel/TwPumpe.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/InstallationSummary.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PipeSystems.h"
#include "potablenet/PotableModule.h"
#include "potablenet/ProjectData.h"
#include "potablenet/Standards.h"
#include "potablenet/TypeCodes.h"
#include "sizing/ModuleDialogs.h"
#include "sizing/ResultWriteBack.h"
#include "sizing/Rounding.h"
#include <corebase/CheckedNumber.h>

namespace {

// The constructor registers the module object under this name and the destructor clears the entry
// again.
constexpr const wchar_t* kRegistryName = L"KDNETTRINKW_PTR";
// Used for writing and for reading valve models alike. Both sides must use the same key, or texts
// from WriteArmaturSections could not be matched by setArmaturStrings.
constexpr const wchar_t* kValveKey = L"TwArm";
constexpr const wchar_t* kSectionName = L"Armature";
constexpr CADWrapper::enModuletype kTW = CADWrapper::MODULE_TRINKWASSER;
// Ties three places together: the fields BuildSettingsString writes, the names in
// ReadSettingsString and the chain of reads there. A new setting has to be added to all of them in
// the same position.
constexpr int kSettingsFields = 16;

// Can be null when there is no CAD connection, so the operations test it before use.
CADWrapper* Cad() { return CadInterface::Get(); }
CWnd* MainWindow() { return Cad() ? Cad()->getMainWindow() : nullptr; }

// Anything an operation throws becomes a log line and the fallback answer.
constexpr vxGuardLog kGuard{L"CKdNetTrinkw", &ModuleLog, &Translate};

// A temporary component of the element; null when the element is none.
std::unique_ptr<vxNetBauteil> TemporaryBauteil(const CString& id) {
  // The caller owns the component, which is destroyed when the operation ends. Changes made to it
  // last only if they are written with SaveComponentRecords before that.
  if (id.IsEmpty()) return nullptr;
  return std::unique_ptr<vxNetBauteil>(CreateBauteilFromElement(GetBauteilFactoryMap(), id, true));
}

// The batch run is recognised by the class of the installed interaction driver, not by a setting.
bool IsBatchRun() { return dynamic_cast<CBatchDriver*>(AfxGetUserInteractionDriver()) != nullptr; }

bool SaveComponentRecords(vxNetBauteil& component) { return component.saveXData(ComponentRecordKinds()); }

}  // namespace

// ---- texts

CString FormatArmaturSection(const CString& name, const CString& body) {
  // The body follows the colon directly. Name Armature and body x give "[Armature]", a line break,
  // "Header:x", a line break and "[ENDE_Armature]".
  CString header, end, section;
  header.Format(L"[%s]\r\nHeader:", name.GetString());
  end.Format(L"\r\n[ENDE_%s]", name.GetString());
  section.Format(L"%s%s%s", header.GetString(), body.GetString(), end.GetString());
  return section;
}

// The counterpart of FormatArmaturSection for the name in kSectionName. Text without the opening
// or closing mark comes back unchanged, so a bare body can be passed in as well.
CString ExtractArmaturSection(const CString& text) {
  CString open, header, end;
  open.Format(L"[%s]", kSectionName);
  header.Format(L"[%s]\r\nHeader:", kSectionName);
  end.Format(L"\r\n[ENDE_%s]", kSectionName);
  if (text.Left(open.GetLength()) != open) return text;
  // The first closing mark counts, and whatever follows it is dropped. The line break before the
  // mark is part of the search text, so it does not stay at the end of the body.
  const int at = text.Find(end);
  if (at <= 0) return text;
  CString body = text.Left(at);
  // The header is cut only when "Header:" stands directly below the opening mark; otherwise the
  // body keeps its opening line.
  if (body.Left(header.GetLength()) == header) body = body.Mid(header.GetLength());
  return body;
}

// The text holds values without names, so a field is known only by its position. This order must
// match the reads in ReadSettingsString, where for example calculationStandard is field 14.
CString BuildSettingsString(const C1988Config& c) {
  CVxSubStr s;
  s.AddInit(L':');
  s.Add(c.buildingType);
  s.Add(c.coldWaterTemperature);
  s.Add(c.minFlowPressureTolerance);
  s.Add(c.maxStaticPressure);
  s.Add(c.vmaxHouseConnection);
  s.Add(c.vmaxConsumerLowZeta);
  s.Add(c.vmaxConsumerHighZeta);
  s.Add(c.vmaxContinuousFlow);
  s.Add(c.vmaxFlexible);
  s.Add(c.alwaysDetermineMaterial);
  s.Add(c.alwaysSizeFalling);
  s.Add(c.pipeBillPerPipeType);
  s.Add(c.manufacturerZeta);
  s.Add(c.calculationStandard);
  s.Add(c.maxHotVolumeWithoutCirculation);
  s.Add(c.maxColdVolume);
  return s.AddEnd();
}

// Runs over the text twice: the first pass only checks, the second assigns. When the result is
// false, the settings have not been touched. Numbers outside their range do not make the result
// false; they are logged and their fields keep their values.
bool ReadSettingsString(const CString& text, C1988Config& c) {
  // Only used to name a field in the log. The index is the field number less one, so kNames[13]
  // belongs to field 14.
  static const wchar_t* const kNames[kSettingsFields] = {
      L"GEBAEUDE",          L"TW_TEMPERATUR_K",  L"TW_PMINTOL",    L"MAXRUHEDRUCK",
      L"TW_VMAX1",          L"TW_VMAX2",         L"TW_VMAX3",      L"TW_VMAXD",
      L"TW_VMAXFLEX",       L"ALWAYS_RECALCMAT", L"TW_DIMFALLEND", L"ROHRSTUECKLISTE_EINZELN",
      L"TW_HERSTELLERZETA", L"TW_VERFAHREN",     L"MAXOHNEZIRK",   L"TW_MAXVOLKALT"};
  const vxNumber::RefusalLog log = [](const wchar_t* line) { ModuleLog(line); };
  CVxSubStr check;
  if (!check.GetInit(text, L':')) return false;
  // A field that is no number makes the whole text unreadable.
  CString fields[kSettingsFields];
  // Ends as the number of fields present, at most 16. The lines at the end need it to tell an
  // empty field from a missing one.
  int count = 0;
  for (double v = 0.0; count < kSettingsFields && check.Get(fields[count]); ++count)
    if (!fields[count].IsEmpty() && !vxNumber::ReadOrRefuse(fields[count].GetString(), v, vxNumber::Rule::Any(),
                                                            L"Einstellungen", kNames[count], log))
      return false;

  // A text that ends early keeps the current values of the missing fields; an empty field keeps its
  // value too, except fields 14 to 16, which then read 0. A number out of its field's range is named
  // and keeps the value.
  CVxSubStr s;
  // A fresh reader is needed because the first one has already moved past the fields it checked.
  s.GetInit(text, L':');
  const vxNumber::Rule positive = vxNumber::Rule::Positive(), nonNegative = vxNumber::Rule::NonNegative();
  // The && chain stops at the first read that returns false, which is how a short text leaves the
  // later settings alone. The order of the operands is the order of the fields.
  s.GetChecked(c.buildingType, true) && s.GetChecked(c.coldWaterTemperature, true, positive) &&
      s.GetChecked(c.minFlowPressureTolerance, true) && s.GetChecked(c.maxStaticPressure, true, positive) &&
      s.GetChecked(c.vmaxHouseConnection, true, positive) && s.GetChecked(c.vmaxConsumerLowZeta, true, positive) &&
      s.GetChecked(c.vmaxConsumerHighZeta, true, positive) && s.GetChecked(c.vmaxContinuousFlow, true, positive) &&
      s.GetChecked(c.vmaxFlexible, true, positive) && s.GetChecked(c.alwaysDetermineMaterial, true) &&
      s.GetChecked(c.alwaysSizeFalling, true) && s.GetChecked(c.pipeBillPerPipeType, true) &&
      s.GetChecked(c.manufacturerZeta, true) && s.GetChecked(c.calculationStandard, true) &&
      s.GetChecked(c.maxHotVolumeWithoutCirculation, true, nonNegative) &&
      s.GetChecked(c.maxColdVolume, true, nonNegative);
  // Refused fields are numbered from 1, hence the shift by one for the name. The test of the range
  // guards the access to kNames.
  for (const CVxSubStr::Refused& r : s.Refusals())
    if (r.field >= 1 && r.field <= kSettingsFields)
      vxNumber::Refuse(L"Einstellungen", kNames[r.field - 1], r.text.GetString(), r.why, log);
  // With 14 fields and the last one empty, count is 14 and the standard becomes 0; with 13 fields
  // count is 13 and the standard stays. This must follow the chain, which leaves an empty field's
  // value as it was.
  if (count >= 14 && fields[13].IsEmpty()) c.calculationStandard = 0;
  if (count >= 15 && fields[14].IsEmpty()) c.maxHotVolumeWithoutCirculation = 0.0;
  if (count >= 16 && fields[15].IsEmpty()) c.maxColdVolume = 0.0;
  return true;
}

// Brings the caller's array in line with the valve container and reports whether anything
// differed, so that the caller can tell whether its copy was out of date.
bool WriteArmaturSections(CStringArray& sections) {
  TwArmaturContainer& valves = TwArmaturContainer::instance();
  const int count = valves.getCountGlobal();
  // Compared before SetSize, which would hide the difference: three old sections of which the
  // first two still match two valves count as changed through the number alone.
  bool changed = sections.GetSize() != count;
  sections.SetSize(count);
  for (int i = 0; i < count; ++i) {
    const vxVDIArmaturen::vxArmaturenModell* model = valves.getAtGlobal(i);
    // A missing model gives a section with an empty body, so section i still belongs to valve i.
    const CString section = FormatArmaturSection(kSectionName, model ? model->writeToString(kValveKey) : CString());
    if (sections[i] != section) changed = true;
    sections[i] = section;
  }
  return changed;
}

// ---- the module object

CKdNetTrinkw::CKdNetTrinkw() {
  // Makes the object available by name and installs the print callback. The callback itself
  // fetches the object through GetKdNetTrinkw.
  namedreg::SetNamedPtr(kRegistryName, this);
  SetModulePrintFunction(ReportPrintCallback);
}

// Clears the entry so that a later lookup by name does not return a pointer to the destroyed
// object.
CKdNetTrinkw::~CKdNetTrinkw() { namedreg::SetNamedPtr(kRegistryName, nullptr); }

CKdNetTrinkw& GetKdNetTrinkw() {
  // Created at the first call, which is also when the name and the print callback are registered,
  // and destroyed at the end of the program.
  static CKdNetTrinkw object;
  return object;
}

// The result is also kept in m_initialized. If the work throws, the answer is false and the member
// keeps its former value.
bool CKdNetTrinkw::initialize() {
  return Guarded(kGuard, L"initialize", false, [this] {
    const bool ok = InitializeModule(0);
    m_initialized = ok ? 1 : 0;
    return ok;
  });
}

// Readable text is applied. For unreadable text resetOnFailure decides: false leaves the settings
// as they are, true returns them to their defaults apart from the values saved below.
void CKdNetTrinkw::applySettingsString(const CString& text, bool resetOnFailure) {
  C1988Config* c = GetModuleSettings();
  if (!c || ReadSettingsString(text, *c) || !resetOnFailure) return;
  // What the reset must not lose: the pipe systems, the insulation, the zeta tables.
  const CString rigid = c->defaultRigidPipeSystem, flexible = c->defaultFlexiblePipeSystem;
  // Taken as copies before reset(), since the members themselves are overwritten by it.
  const CString deactivated = c->deactivatedPipeSystems, iso = c->getDefaultIsoText(), zeta = c->zetaTablesText;
  c->reset();
  c->defaultRigidPipeSystem = rigid;
  c->defaultFlexiblePipeSystem = flexible;
  c->deactivatedPipeSystems = deactivated;
  c->setDefaultIsoText(iso);
  c->zetaTablesText = zeta;
}

void CKdNetTrinkw::setSettingsString(const CString& settings) {
  GuardedVoid(kGuard, L"setSettingsString", [&] { applySettingsString(settings, true); });
}

// Shows the settings dialog on top of the given text and returns the result as text. Unreadable
// input does not reset anything here; the dialog then starts from the current settings.
bool CKdNetTrinkw::normalizeSettingsString(CString& settings) {
  return Guarded(kGuard, L"normalizeSettingsString", false, [&] {
    C1988Config* c = GetModuleSettings();
    if (!c) return false;
    applySettingsString(settings, false);
    RunConfigDialog(MainWindow());
    const CString rebuilt = BuildSettingsString(*c);
    // The comparison is between texts, so another spelling of the same values also counts as a
    // change. The caller's text is replaced only when the answer is true.
    if (rebuilt == settings) return false;
    settings = rebuilt;
    return true;
  });
}

// The one index stands for the rigid or the flexible system, depending on the flag. The systems
// text is filled only after a successful selection.
bool CKdNetTrinkw::selectRohrsystem(CWnd* parent, bool rigid, int& index, CString& systems) {
  return Guarded(kGuard, L"selectRohrsystem", false, [&] {
    if (!GetModuleSettings() || !GetPipeTableBuffer()) return false;
    // The kind not asked for is passed as -1, and afterwards only the index of the requested kind
    // is handed back.
    int32_t rigidIndex = rigid ? index : -1;
    int32_t flexibleIndex = rigid ? -1 : index;
    if (!SelectPipeSystems(rigidIndex, flexibleIndex, parent, true, rigid, !rigid, index)) return false;
    // Loaded after the selection, so that the joined text shows the list as it stands then.
    CDrawingVariableList list(L"HERSTELLER_SYSTEME_1988");
    list.Load();
    index = rigid ? rigidIndex : flexibleIndex;
    systems = list.Join();
    return true;
  });
}

// The arguments work in both directions: they bring the caller's last known values and leave with
// the present ones. The answer tells whether at least one of the four differed.
bool CKdNetTrinkw::getRohrsysteme(int& rigidIndex, int& flexibleIndex, CString& systems, CString& deactivated) {
  return Guarded(kGuard, L"getRohrsysteme", false, [&] {
    const C1988Config* c = GetModuleSettings();
    if (!c || !Cad()) return false;
    RunPipeTableDialog(MainWindow());
    CDrawingVariableList list(L"HERSTELLER_SYSTEME_1988");
    list.Load();
    // AddUnique gives the position of the system in the list and may extend the list. Both calls
    // must therefore come before Join, so that the indices fit the text returned.
    const int rigid = static_cast<int>(list.AddUnique(c->defaultRigidPipeSystem));
    const int flexible = static_cast<int>(list.AddUnique(c->defaultFlexiblePipeSystem));
    const CString joined = list.Join();
    CString off;
    Cad()->getStringVariable(kTW, L"DEAKTIVIERTE_ROHRE_1988", off, 0);
    // Has to be worked out before the assignments below, which overwrite the values it compares
    // with.
    const bool changed = rigid != rigidIndex || flexible != flexibleIndex || joined != systems || off != deactivated;
    rigidIndex = rigid;
    flexibleIndex = flexible;
    systems = joined;
    deactivated = off;
    // The drawing variable is written only if something differed, so a mere query leaves it alone.
    if (changed) list.Save();
    return changed;
  });
}

void CKdNetTrinkw::resetNetwork() {
  GuardedVoid(kGuard, L"resetNetwork", [this] {
    // Waits first, so that the state is not set back while the initialization is still running.
    waitForInitialization();
    // With state 0 the next PrepareCalculationRun captures the network instead of asking whether
    // the old one may be kept.
    if (C1988Config* c = GetModuleSettings()) c->networkState = 0;
    m_reports.RemoveAll();
  });
}

void CKdNetTrinkw::calculateWithoutDialog() {
  // The start captures the network afresh and runs the dialog's "Rechnen".
  // The reports go to the drawing once, after the write-back (which may add one).
  if (!PrepareCalculationRun(false)) return;
  // PrepareCalculationRun can succeed without a container, and there would then be no results to
  // write back.
  if (!GetNetContainer()) return;
  WriteBackResults();
  PublishReports(kCalculationReports);
  WriteCalculationFiles(IsBatchRun());
}

void CKdNetTrinkw::runCalculation() {
  GuardedVoid(kGuard, L"runCalculation", [this] {
    if (!GetModuleSettings()) return;
    // Every run starts from a reset network and an empty list of reports, whichever of the two
    // ways below it takes.
    resetNetwork();
    // A host without an editor has nobody to operate the dialog, so the calculation runs straight
    // through there.
    if (Cad() && Cad()->getHostKind() == HostKind::Editorless)
      calculateWithoutDialog();
    else
      RunCalculationDialog(MainWindow());
    // Done after both ways, because the list of reports was emptied at the start and the print
    // callback looks up its records in the module.
    if (vxNetContainer* net = GetNetContainer()) collectReports(&net->getReports());
  });
}

// State 1 does not count yet; the state must have reached 2. ReportPrintCallback relies on this
// before it prints.
bool CKdNetTrinkw::isNetCaptured() {
  const C1988Config* c = GetModuleSettings();
  return c && c->networkState >= 2;
}

bool CKdNetTrinkw::runLabelling() {
  return Guarded(kGuard, L"runLabelling", false, [] { return RunLabelling(L"TW"); });
}

bool CKdNetTrinkw::onDocumentActivated(const CString&) {
  return Guarded(kGuard, L"onDocumentActivated", false, [] { return ReloadProjectData(nullptr); });
}

bool CKdNetTrinkw::onDocumentClosed(const CString&) {
  return Guarded(kGuard, L"onDocumentClosed", false, [] { return DiscardNetwork(nullptr); });
}

bool CKdNetTrinkw::reservedOperation1(int, int) { return false; }

int CKdNetTrinkw::reservedOperation2() { return 0; }

// False has two meanings for the caller: the catalogue was left without OK, or the valves match
// the sections already held. In both cases the array needs no further handling.
bool CKdNetTrinkw::getArmaturStrings(CStringArray& sections) {
  return Guarded(kGuard, L"getArmaturStrings", false, [&] {
    if (RunValveCatalogue(MainWindow()) != IDOK) return false;
    return WriteArmaturSections(sections);
  });
}

namespace {

// The preselection stored in the settings, then the project data read again.
void StoreValvePreselection() {
  // Without settings the preselection is not saved, but the project data is read again all the
  // same.
  if (C1988Config* c = GetModuleSettings()) c->saveValves();
  ReloadProjectData(nullptr);
}

}  // namespace

void CKdNetTrinkw::readArmaturNode(CNode* node) {
  GuardedVoid(kGuard, L"readArmaturNode", [&] {
    TwArmaturContainer::instance().readArmaturesFromNode(node, kValveKey);
    StoreValvePreselection();
  });
}

void CKdNetTrinkw::setArmaturStrings(const CStringArray& sections) {
  GuardedVoid(kGuard, L"setArmaturStrings", [&] {
    TwArmaturContainer& valves = TwArmaturContainer::instance();
    // The sections replace the present valves and are not merged with them; an empty array
    // therefore leaves no valves.
    valves.removeAll();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      auto model = std::make_unique<vxVDIArmaturen::vxArmaturenModell>();
      // On success release() hands the model over to the container. A section that cannot be read
      // is left out, and its model is freed by the unique_ptr.
      if (model->readFromString(ExtractArmaturSection(sections[i]), kValveKey)) valves.addLocal(model.release());
    }
    StoreValvePreselection();
  });
}

void CKdNetTrinkw::setStrangventilAuswahl(const CString& balancingValves, const CString& thermostaticValves) {
  GuardedVoid(kGuard, L"setStrangventilAuswahl", [&] {
    if (!Cad()) return;
    // Both variables are stored before the project data is read, so one reload covers the two
    // selections.
    Cad()->storeStringVariable(kTW, L"TW_STRV", balancingValves, 0);
    Cad()->storeStringVariable(kTW, L"TW_TSTRV", thermostaticValves, 0);
    ReloadProjectData(nullptr);
  });
}

// Writes to the element in the drawing through a temporary component. An empty id or an element of
// another class gives false and changes nothing.
bool CKdNetTrinkw::setHausanschlussDaten(const CString& id, int mode, double supplyPressure, double firstLoss,
                                         double secondLoss) {
  return Guarded(kGuard, L"setHausanschlussDaten", false, [&] {
    std::unique_ptr<vxNetBauteil> component = TemporaryBauteil(id);
    auto* connection = dynamic_cast<TwHausanschluss*>(component.get());
    if (!connection) return false;
    connection->druckbezug = mode;
    connection->versorgungsdruck = static_cast<float>(supplyPressure);
    connection->leitungsverlust = static_cast<float>(firstLoss);
    connection->zaehlerverlust = static_cast<float>(secondLoss);
    return SaveComponentRecords(*connection);
  });
}

namespace {

// The outlet pressure of a temporary component of the class, saved to its element.
template <class Component>
bool SetOutletPressureOf(const CString& id, double pressure) {
  // The typed pointer only looks into this object, which must stay alive until the records are
  // saved.
  std::unique_ptr<vxNetBauteil> component = TemporaryBauteil(id);
  auto* typed = dynamic_cast<Component*>(component.get());
  if (!typed) return false;
  typed->setOutletPressure(pressure);
  return SaveComponentRecords(*typed);
}

}  // namespace

bool CKdNetTrinkw::setDruckminderDruck(const CString& id, double pressure) {
  return Guarded(kGuard, L"setDruckminderDruck", false,
                 [&] { return SetOutletPressureOf<TwDruckminderer>(id, pressure); });
}

bool CKdNetTrinkw::setPumpenDruck(const CString& id, double pressure) {
  return Guarded(kGuard, L"setPumpenDruck", false, [&] { return SetOutletPressureOf<TwPumpe>(id, pressure); });
}

void CKdNetTrinkw::addNutzungseinheit(const CString& name, const CStringArray& ids, bool clear) {
  GuardedVoid(kGuard, L"addNutzungseinheit", [&] {
    C1988Config* c = GetModuleSettings();
    if (!c) return;
    CNutzungseinheitListe& units = c->getNutzungseinheiten();
    // Clearing comes before the test for ids, so a call with clear and no ids empties the list,
    // while without clear it has no effect.
    if (clear) units.clear();
    if (ids.GetSize() == 0) return;
    // The unit is added to the list in the settings only; saveNutzungseinheiten writes that list
    // to the drawing.
    vxNetNutzungseinheit* unit = units.addUnit(name, 2);
    if (unit) unit->ids.Copy(ids);
  });
}

bool CKdNetTrinkw::saveNutzungseinheiten() {
  return Guarded(kGuard, L"saveNutzungseinheiten", false, [] {
    C1988Config* c = GetModuleSettings();
    return c && c->getNutzungseinheiten().saveToDrawing();
  });
}

bool CKdNetTrinkw::isNormAbove2() {
  const C1988Config* c = GetModuleSettings();
  // Without settings the answer is true, whereas isSvgwNorm answers false in that case.
  return !c || c->calculationStandard > 2;
}

bool CKdNetTrinkw::isSvgwNorm() {
  const C1988Config* c = GetModuleSettings();
  return c && c->calculationStandard == kStdSvgwW3;
}

bool CKdNetTrinkw::getVerbraucherName(const CString& id, CString& name) {
  return Guarded(kGuard, L"getVerbraucherName", false, [&] {
    std::unique_ptr<vxNetBauteil> component = TemporaryBauteil(id);
    // On failure the caller's name stays as it was; this also covers an id for which no component
    // could be made.
    if (!component || component->getTypeCode() != BT_VERBRAUCHER) return false;
    name = component->getDisplayName();
    return true;
  });
}

bool CKdNetTrinkw::getVerbraucherDurchfluss(const CString& id, double& cold, double& warm) {
  return Guarded(kGuard, L"getVerbraucherDurchfluss", false, [&] {
    std::unique_ptr<vxNetBauteil> component = TemporaryBauteil(id);
    auto* consumer = dynamic_cast<TwVerbraucher*>(component.get());
    // Class and type code are both tested, and the two flows are written only when both fit.
    if (!consumer || consumer->getTypeCode() != BT_VERBRAUCHER) return false;
    cold = consumer->getDurchflussKalt();
    warm = consumer->getDurchflussWarm();
    return true;
  });
}

bool CKdNetTrinkw::calculateBedarfsVolumenstrom(CWnd* owner, double& value) {
  return Guarded(kGuard, L"calculateBedarfsVolumenstrom", false, [&] {
    double result = 0.0;
    if (!ShowDemandDialog(owner, result)) return false;
    // Rounded to a whole number: 12.6 becomes 13. When the dialog is cancelled, value is not
    // written.
    value = RoundToDecimals(result, 0);
    return true;
  });
}

// ---- print callback and the unit-test text output

namespace {

// The current installation is cleared while a report is built, then put back.
class CurrentInstallationCleared {
 public:
  // Remembers the current installation before clearing it. The destructor puts it back on every
  // way out, including an exception that Guarded catches further up. Copying is ruled out because
  // a second object would restore the pointer a second time.
  explicit CurrentInstallationCleared(vxNetContainer& net) : m_net(net), m_saved(net.getCurrentAnlage()) {
    net.setCurrentAnlage(nullptr);
  }
  ~CurrentInstallationCleared() { m_net.setCurrentAnlage(m_saved); }
  CurrentInstallationCleared(const CurrentInstallationCleared&) = delete;
  CurrentInstallationCleared& operator=(const CurrentInstallationCleared&) = delete;

 private:
  vxNetContainer& m_net;
  vxNetAnlage* m_saved;
};

// The module-wide string array the generator answers queries with.
CStringArray& PrintHandles() {
  // One array for the whole module: a query empties and refills it, and the print call that
  // follows is handed the same array.
  static CStringArray handles;
  return handles;
}

}  // namespace

// Serves queries and printing through the same begin function of the record. It answers with the
// number of pages, or 0 when the record, its function or the network is missing or something
// throws.
int ReportPrintCallback(int firstQuery, int secondQuery, CPrintEngine* engine) {
  return Guarded(kGuard, L"ReportPrintCallback", 0, [&] {
    CKdNetTrinkw& module = GetKdNetTrinkw();
    PRINTINFO_DATA* record = module.findPrintRecord(engine);
    vxNetContainer* net = GetNetContainer();
    if (!record || !record->begin || !net) return 0;
    CurrentInstallationCleared cleared(*net);
    int pages = 0;
    // A query other than 0, 0 is answered even if the network is not captured; printing below
    // requires a captured one.
    if (firstQuery != 0 || secondQuery != 0) {
      PrintHandles().RemoveAll();
      record->begin(nullptr, nullptr, PrintHandles(), pages);
      return pages;
    }
    if (!module.isNetCaptured()) return 0;
    record->begin(nullptr, nullptr, PrintHandles(), pages);
    return pages;
  });
}

bool RunUnitTestTextOutput() {
  return Guarded(kGuard, L"RunUnitTestTextOutput", false, [] {
    C1988Config* c = GetModuleSettings();
    CADWrapper* cad = Cad();
    if (!c || !cad) return false;
    // The test output starts from a new network and also leaves one behind when the capture fails
    // or the export is done, so runs do not share results.
    RenewModuleNetwork();
    cad->eraseReportSymbols();
    cad->updateDisplay();
    c->networkState = 0;
    if (!CaptureNetwork()) {
      RenewModuleNetwork();
      return false;
    }
    if (c->networkState >= 1) {
      // DetermineMaterials returns at once when this setting is 0. It is switched on for the one
      // call and then put back, so the user's choice does not alter the test output.
      const int always = c->alwaysDetermineMaterial;
      c->alwaysDetermineMaterial = 1;
      if (vxNetContainer* net = GetNetContainer()) net->runCalculation();
      DetermineMaterials();
      c->alwaysDetermineMaterial = always;
    }
    if (c->networkState < 2) return false;
    const CString file = ExportAsTextFile(L"TW");
    // An empty file name means that nothing was exported. This is only logged; the function still
    // returns true.
    ModuleLog(file.IsEmpty() ? Translate(L"Textdatei-Export: keine Ausgabe") : L"Textdatei-Export: " + file);
    RenewModuleNetwork();
    c->networkState = 0;
    return true;
  });
}
