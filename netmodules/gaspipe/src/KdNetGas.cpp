// The gas module object.
#include "gaspipe/KdNetGas.h"

#include "gaspipe/GasCalculation.h"

#include <afx/ui/controls.h>
#include <corebase/SubStr.h>
#include <corebase/VexaroVarsMgr.h>
#include <namedreg/NamedRegistry.h>
#include <netcommon/ASCIIExport.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/vxReportUtil.h>
#include <PipeTab/DimTab.h>

#include "gaspipe/GasDialogs.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/GasKonfigDialogs.h"
#include "gaspipe/GasSettings.h"
#include "gaspipe/GasStueckliste.h"
#include "gaspipe/GasTexts.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetClassRegistry.h"
#include "netmodel/vxNetRohr.h"

namespace {

// Holds the one gas module object, through which other modules reach the gas net under a
// registered name. Most calls fetch the current gas container, return a neutral answer when there
// is none, and otherwise work on its settings, pipe systems or components. Pipe systems are
// addressed by their position in the container's list of additional systems, so an index is valid
// only as long as that list is unchanged. Calculation and exports are handed to the module's
// commands, and the calculation's reports are gathered in the object for the caller.
constexpr const wchar_t* kRegistryName = L"KDNETGAS_PTR";

// The position of the name in the list, appended when missing; -1 for an empty name.
int IndexOf(CStringArray& items, const CString& name) { return name.IsEmpty() ? -1 : GetStringListIndex(items, name); }

// The same kinds are used to create a component from its drawn object and to save it, so what was
// read is also what is written back.
vxFilerTypeArray ComponentKinds() {
  vxFilerTypeArray kinds;
  for (Vexaro::FilerType k : {Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial}) kinds.Add(k);
  return kinds;
}

// The class a component of no technical data is made of.
CString DefaultClass() {
  const CString further = GetNetClassRegistry().furtherClass;
  return further.IsEmpty() ? CString(L"vxNetBauteil") : further;
}

// The flag goes to the tables as the framework's module objects hand it on (the callers of every
// module rely on that one meaning).
DimTabClass* TableAt(bool flag, int index) {
  // Null when the container, its tables or a name at this index is missing. A non-null result
  // therefore proves that container and tables exist.
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c || !c->getPipeTables()) return nullptr;
  const CString name = GetStringListItem(c->additionalPipeSystems(), index);
  return name.IsEmpty() ? nullptr : c->getPipeTables()->GetTab(flag, name);
}

}  // namespace

// Publishes the object under its name; the destructor replaces the entry with null so that a
// lookup does not return a destroyed object.
CKdNetGas::CKdNetGas() { namedreg::SetNamedPtr(kRegistryName, this); }

CKdNetGas::~CKdNetGas() { namedreg::SetNamedPtr(kRegistryName, nullptr); }

// Created on the first call. The library's start-up object makes that call in its constructor, so
// this object is finished earlier and destroyed later than the start-up object.
CKdNetGas& GetKdNetGas() {
  static CKdNetGas object;
  return object;
}

// Builds a temporary component for the drawn object, shows its dialog and writes the data back
// only after the answer 1. The component belongs to this method and is deleted on both outcomes.
bool CKdNetGas::editBauteil(const CString& id, CWnd* parent) {
  vxGasNetContainer* c = GetGasNetContainer();
  if (id.IsEmpty() || !c) return false;
  vxNetBauteil* component = c->createBauteil(id, DefaultClass(), ComponentKinds(), true);
  if (!component) return false;
  // The variable is 1 only while the dialog is open, so anything that reads it can tell this call
  // from ordinary editing; a new return between the two calls would leave it set.
  CVexaroVarsMgr::set(L"InSchemeGenerator", 1);
  const INT_PTR answer = component->showPropertiesDialog(parent);
  CVexaroVarsMgr::set(L"InSchemeGenerator", 0);
  const bool saved = answer == 1 && component->saveXData(ComponentKinds());
  delete component;
  return saved;
}

bool CKdNetGas::getRohrsystemName(bool flexible, int index, CString& name) {
  // Emptied first, so a caller that ignores the result does not go on with an old name.
  name.Empty();
  DimTabClass* table = TableAt(flexible, index);
  if (!table) return false;
  name = table->m_sName;
  // No null checks are needed here, because TableAt has already found both the container and its
  // tables.
  GetGasNetContainer()->getPipeTables()->TranslateName(name);
  return true;
}

bool CKdNetGas::getRohrDimensionen(bool flexible, int index, CSDimArray& dims) {
  dims.RemoveAll();
  DimTabClass* table = TableAt(flexible, index);
  if (!table) return false;
  // Walks the table's linked list and takes the dimensions whose flags contain 16: flags 17 pass,
  // 15 do not. If none pass, the answer is still true with an empty array.
  for (SDim* d = table->GetFirst(); d; d = d->next)
    if (d->flags & 16) dims.Add(d);
  return true;
}

bool CKdNetGas::setDefaultRohrsystem(bool rigid, int index) {
  vxGasNetContainer* c = GetGasNetContainer();
  // An unknown index and a missing container both end as an empty name, so one test covers them.
  const CString name = c ? GetStringListItem(c->additionalPipeSystems(), index) : CString();
  if (name.IsEmpty()) return false;
  if (rigid)
    c->setDefaultStarr(name);
  else
    c->setDefaultFlexibel(name);
  return true;
}

// Updates the container and the drawing together, so the next load reads the same systems. Without
// a CAD only the container changes; without a container nothing does.
void CKdNetGas::setDeaktivierteRohre(const CString& systems, const CString& deactivated) {
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c) return;
  SplitToStringList(systems, c->additionalPipeSystems());
  if (CADWrapper* cad = CadInterface::Get()) {
    cad->storeStringVariable(CADWrapper::MODULE_GAS, L"GAS_HERSTELLER_ADDITIONALROHRSYSTEME", systems, 0);
    cad->storeStringVariable(CADWrapper::MODULE_GAS, L"GAS_DEAKTIVIERTE_ROHRE", deactivated, 0);
  }
  c->setDeaktivierteRohre(deactivated);
}

void CKdNetGas::resetNetwork() {
  // State 1 makes isNetCaptured answer false. The collected reports are dropped even when there is
  // no container.
  if (GetNetApplication()->containerCount() > 0)
    if (vxGasNetContainer* c = GetGasNetContainer()) c->setNetState(1);
  m_reports.RemoveAll();
}

void CKdNetGas::fillKatalogCombo(CComboBox* combo) {
  if (!combo) return;
  combo->ResetContent();
  vxGasNetContainer* c = GetGasNetContainer();
  // The item data point at the entries' key texts, which live with the list.
  const CatalogEntryArray& entries = GetGasCatalogEntries();
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    // The row comes from AddString and not from i, since a sorted combo may insert the text
    // elsewhere.
    const int at = combo->AddString(entries[i].name);
    combo->SetItemDataPtr(at, const_cast<CString*>(&entries[i].id));
    // The first entry with the current key is selected; without a match the combo stays
    // unselected.
    if (c && entries[i].id == c->catalogueKey() && combo->GetCurSel() < 0) combo->SetCurSel(at);
  }
}

bool CKdNetGas::setKatalog(const CString& key, const CString& text) {
  vxGasNetContainer* c = GetGasNetContainer();
  // Nothing to change counts as success, and so does a missing container.
  if (key.IsEmpty() || !c || key == c->catalogueKey()) return true;
  c->catalogueKey() = key;
  c->catalogueText() = text;
  // The save has to come first: the load reads the catalogue key back from the drawing and would
  // otherwise restore the old one. The load then fetches the folder and the pipe tables of the new
  // catalogue.
  SaveGasSettings();
  return LoadGasSettings();
}

bool CKdNetGas::isBauteilKind(vxNetBauteil* component, int kind) {
  if (!component) return false;
  switch (kind) {
    case 1: return component->isNetEnd();
    case 2: return dynamic_cast<vxNetRichtungsaenderung*>(component) != nullptr;
    case 3: return dynamic_cast<vxNetAbzweig*>(component) != nullptr;
    default: return false;
  }
}

bool CKdNetGas::getLabelRef(const CString&, CString&) { return false; }
bool CKdNetGas::setLabelRef(const CString&, const CString&) { return false; }

bool CKdNetGas::initialize() {
  m_initialized = InitializeModule(false) ? 1 : 0;
  return m_initialized != 0;
}

// The drawing type becomes 1 even if the text cannot be read. An unreadable text brings the
// defaults unless silent is set, in which case no defaults are applied.
void CKdNetGas::applySettingsString(const CString& text, bool silent) {
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c) return;
  c->setDrawingType(1);
  if (!c->settings().fromSettingsString(text) && !silent) c->settings().setDefaults();
}

void CKdNetGas::setSettingsString(const CString& settings) { applySettingsString(settings, false); }

// Applies the text, runs the configuration command on the container's settings and writes them out
// as text again. True means the text has changed; an unchanged text or a missing container gives
// false and leaves the argument alone.
bool CKdNetGas::normalizeSettingsString(CString& settings) {
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c) return false;
  applySettingsString(settings, true);
  RunGasConfigurationCommand(nullptr);
  const CString rebuilt = c->settings().toSettingsString();
  if (rebuilt == settings) return false;
  settings = rebuilt;
  return true;
}

bool CKdNetGas::selectRohrsystem(CWnd* parent, bool rigid, int& index, CString& systems) {
  vxGasNetContainer* c = GetGasNetContainer();
  DimTabBufferClass* tables = c ? c->getPipeTables() : nullptr;
  if (!tables) return false;
  CStringArray& list = c->additionalPipeSystems();
  tables->SetDialogMode(rigid ? 0x801 : 0x802);
  if (rigid)
    tables->SetInitSelStarrDlg(GetStringListItem(list, index));
  else
    tables->SetInitSelFlexibelDlg(GetStringListItem(list, index));
  // Both defaults are handed over whichever kind is being chosen; only the initial selection
  // depends on rigid.
  tables->SetDefaultStarrDlg(c->getDefaultStarr());
  tables->SetDefaultFlexibelDlg(c->getDefaultFlexibel());
  // Any answer but 1 leaves index and systems as the caller passed them.
  if (tables->PipeTabDlg(parent, nullptr, nullptr, nullptr) != 1) return false;
  // A system that is not yet listed is appended here, so the list must be joined afterwards. With
  // two systems listed and a third one chosen, index becomes 2 and the text names three. An empty
  // selection gives -1.
  index = IndexOf(list, rigid ? tables->GetSelStarrDlg() : tables->GetSelFlexibelDlg());
  systems = JoinStringList(list);
  return true;
}

bool CKdNetGas::getRohrsysteme(int& rigidIndex, int& flexibleIndex, CString& systems, CString& deactivated) {
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c) return false;
  static_cast<void>(flexibleIndex);  // passed through unchanged
  // The pipe-table editing comes with its own part of the module.
  const int rigid = IndexOf(c->additionalPipeSystems(), c->getDefaultStarr());
  // Joined after the lookup above, which may have appended the default rigid system to the list.
  const CString joined = JoinStringList(c->additionalPipeSystems());
  const CString off = c->getDeaktivierteRohre();
  // Compared before the arguments are overwritten, since they carry the caller's last known state.
  const bool changed = rigid != rigidIndex || joined != systems || off != deactivated;
  rigidIndex = rigid;
  systems = joined;
  deactivated = off;
  return changed;
}

void CKdNetGas::runCalculation() {
  resetNetwork();
  RunGasCalculationCommand(nullptr);
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c) return;
  // Taken after the command, so reports already in the object keep their places and the
  // container's report i is matched with entry first + i. This relies on collectReports appending
  // in order; the loop's second bound covers the case that fewer were added.
  const INT_PTR first = m_reports.GetSize();
  const vxReportUtil* reports = c->getReports();
  collectReports(reports);
  // A report's component is named by the handle of its drawn object, so that
  // the caller finds the symbol it stands for.
  for (INT_PTR i = 0; reports && i < reports->GetSize() && first + i < m_reports.GetSize(); ++i)
    if (const vxReportUtil::report* r = reports->GetAt(i);
        r && r->component && m_reports[first + i].componentId.IsEmpty())
      m_reports[first + i].componentId = r->component->getId();
}

void CKdNetGas::exportStuecklisteAsd(const CString& path) {
  try {
    // The export wants a counter to write to; its value is not used here.
    int counter = 0;
    RunStuecklisteExport(L"ASD", path, nullptr, counter);
  } catch (...) {
    // Another module's call: nothing leaves this module.
  }
}

void CKdNetGas::exportStueckliste(CASCIIExport* tree) {
  if (!tree) return;
  try {
    // Clears what an earlier export left in the caller's tree before it is filled. If filling
    // throws, the caller keeps whatever was added until then.
    tree->reset();
    FillGasExportTree(nullptr, CString(), *tree, nullptr);
  } catch (...) {
    // Another module's call: nothing leaves this module.
  }
}

bool CKdNetGas::isNetCaptured() {
  const vxGasNetContainer* c = GetGasNetContainer();
  return GetNetApplication()->containerCount() > 0 && c && c->getNetState() >= 10;
}

bool CKdNetGas::runLabelling() { return RunGasLabellingCommand(nullptr) == 1; }

bool CKdNetGas::onDocumentActivated(const CString& document) {
  // The test for initialization comes first, so a document event before start-up does not reach
  // the application object.
  return IsGasModuleInitialized() && GetNetApplication()->activateDrawing(document, CADWrapper::MODULE_GAS);
}

bool CKdNetGas::onDocumentClosed(const CString& document) {
  return IsGasModuleInitialized() && GetNetApplication()->closeDrawing(document, CADWrapper::MODULE_GAS);
}

bool CKdNetGas::setHAEDruck(const CString& id, double pressure) {
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c || id.IsEmpty()) return false;
  vxNetBauteil* component = c->createBauteil(id, DefaultClass(), ComponentKinds(), true);
  bool set = false;
  // A null component fails the cast as well, and deleting null does nothing, so no separate check
  // is needed. A component that holds no supply pressure gives false and is not saved.
  if (auto* device = dynamic_cast<GasSupplyPressureHolder*>(component)) {
    // The value is scaled by 100 for the device: 23 becomes 2300.
    device->setSupplyPressure(pressure * 100.0);
    set = component->saveXData(ComponentKinds());
  }
  delete component;
  return set;
}

void CKdNetGas::setHoehenlage(double value) {
  if (vxGasNetContainer* c = GetGasNetContainer()) c->settings().hoehenlage = value;
}

double CKdNetGas::getHoehenlage() {
  const vxGasNetContainer* c = GetGasNetContainer();
  // Without a container the answer is 0.0, which a caller cannot tell from a height that really is
  // 0.
  return c ? c->settings().hoehenlage : 0.0;
}

bool CKdNetGas::isOevgw() {
  const vxGasNetContainer* c = GetGasNetContainer();
  return c && c->settings().verfahren == kGasOevgw;
}

int PrintEngineCallback(int deviceContext, int job, CPrintEngine* engine) {
  CKdNetGas& self = GetKdNetGas();
  PRINTINFO_DATA* theme = nullptr;
  // Engines that are not in the object's map get 0. For a known one the answer is 1 only when both
  // numbers are 0 and the net is captured.
  if (!engine || !self.m_engines.Lookup(engine, theme)) return 0;
  if (deviceContext || job) return 0;  // the gas print themes come with their own part
  return self.isNetCaptured() ? 1 : 0;
}
