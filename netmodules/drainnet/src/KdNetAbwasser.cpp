// The drainage module object.
#include "drainnet/KdNetAbwasser.h"

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <corebase/PrintInfoData.h>
#include <corebase/SubStr.h>
#include <namedreg/NamedRegistry.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CommandGuard.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/TextNumbers.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>
#include <PipeTab/DimTab.h>

#include "drainnet/AwCapture.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainCommands.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "drainnet/RainDialogs.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Runs the module object's settings, catalogue, pipe-system, calculation and print operations,
// mostly by changing the shared C12056Config and calling the module's free functions. The settings
// travel as one colon-separated text, written and read in the same field order. Pipe systems are
// passed to callers as indexes into one shared list, together with that list joined to a text. A
// calculation first clears the reports and the net state, then collects the new reports and gives
// them the ids of their components. The print callback looks up its record in the same single
// object.
constexpr const wchar_t* kRegistryName = L"KDNETABWASSER_PTR";
// Must match the Add calls in MakeSettingsString and the fields parsed in ReadSettingsString; a
// new setting needs the same position in both, or every later value lands in the wrong member.
constexpr size_t kSettingsValues = 12;

bool ReadInt(const CString& field, int& value) { return ParseWholeInt(field, value); }
// The finite check keeps an infinity or NaN in the text from reaching the settings.
bool ReadDouble(const CString& field, double& value) { return ParseWholeDouble(field, value) && std::isfinite(value); }

CString JoinSystems() { return GetAwManufacturerSystems().Join(); }

// The position of the key in the manufacturer systems, appended when missing; -1 for none.
int SystemIndex(const CString& key) {
  // May lengthen the list, so callers join the systems only after asking for the index; joined
  // earlier, the text could lack the entry that the index points to.
  return key.IsEmpty() ? -1 : static_cast<int>(GetAwManufacturerSystems().AddUnique(key));
}

// The object lives from the library's load to its unload.
CKdNetAbwasser& g_object = GetKdNetAbwasser();

}  // namespace

CKdNetAbwasser::CKdNetAbwasser() {
  // Registers the object's address under a fixed name; the destructor sets the entry back to null
  // so that no lookup gets the address of a destroyed object.
  namedreg::SetNamedPtr(kRegistryName, this);
  SetModulePrintFunction(PrintSubThemeCallback);
}

CKdNetAbwasser::~CKdNetAbwasser() { namedreg::SetNamedPtr(kRegistryName, nullptr); }

CKdNetAbwasser& GetKdNetAbwasser() {
  static CKdNetAbwasser object;
  return object;
}

CString CKdNetAbwasser::MakeSettingsString(const C12056Config& c) {
  CVxSubStr s;
  s.AddInit(L':');
  s.Add(c.gebaeude);
  s.Add(c.abzweigTyp);
  s.Add(c.fuellPlus);
  s.Add(c.gefIgnor);
  s.Add(c.setGefMin);
  s.Add(c.gefMinGrund);
  s.Add(c.gefMinSammel);
  s.Add(c.fuellungsgrad);
  s.Add(c.fuellPlusSchacht);
  s.Add(c.gefMinSaEaRw);
  s.Add(c.gef1DnErlaubt);
  s.Add(c.gefMinFvRw);
  return s.AddEnd();
}

// All or nothing: the values are parsed into locals first, so c stays unchanged when the count is
// wrong or one field is not a number.
bool CKdNetAbwasser::ReadSettingsString(const CString& text, C12056Config& c) {
  CVxSubStr s;
  if (!s.GetInit(text, L':')) return false;
  std::vector<CString> f;
  for (CString field; s.Get(field);) {
    f.push_back(field);
    // Gives up at the thirteenth field instead of collecting an overlong text to its end.
    if (f.size() > kSettingsValues) return false;
  }
  if (f.size() != kSettingsValues) return false;
  int gebaeude = 0, abzweigTyp = 0, fuellPlus = 0, gefIgnor = 0, setGefMin = 0, fuellPlusSchacht = 0, gef1Dn = 0;
  double grund = 0, sammel = 0, fuellung = 0, saEaRw = 0, fvRw = 0;
  if (!(ReadInt(f[0], gebaeude) && ReadInt(f[1], abzweigTyp) && ReadInt(f[2], fuellPlus) && ReadInt(f[3], gefIgnor) &&
        ReadInt(f[4], setGefMin) && ReadDouble(f[5], grund) && ReadDouble(f[6], sammel) && ReadDouble(f[7], fuellung) &&
        ReadInt(f[8], fuellPlusSchacht) && ReadDouble(f[9], saEaRw) && ReadInt(f[10], gef1Dn) &&
        ReadDouble(f[11], fvRw)))
    return false;
  c.gebaeude = gebaeude;
  c.abzweigTyp = abzweigTyp;
  c.fuellPlus = fuellPlus;
  c.gefIgnor = gefIgnor;
  c.setGefMin = setGefMin;
  c.gefMinGrund = grund;
  c.gefMinSammel = sammel;
  c.fuellungsgrad = fuellung;
  c.fuellPlusSchacht = fuellPlusSchacht;
  c.gefMinSaEaRw = saEaRw;
  c.gef1DnErlaubt = gef1Dn;
  c.gefMinFvRw = fvRw;
  return true;
}

void CKdNetAbwasser::resetNetwork() {
  // State 0 makes isNetCaptured and exportNetToString answer false until a new capture raises it.
  if (C12056Config* c = GetAwConfig()) c->netState = 0;
  m_reports.RemoveAll();
}

bool CKdNetAbwasser::initialize() {
  m_initialized = InitializeModule(false);
  return m_initialized != 0;
}

bool CKdNetAbwasser::setKatalog(const CString& key, const CString& text) {
  waitForInitialization();
  C12056Config* c = GetAwConfig();
  // An empty key or missing settings counts as nothing to do, not as a failure.
  if (key.IsEmpty() || !c) return true;
  // The same key is skipped only while pipe tables exist; without them the load is tried again.
  if (key == c->catalogueKey && GetAwPipeTables()) return true;
  // The net was captured under the previous catalogue, so isNetCaptured must no longer report it
  // as ready.
  if (c->netState > 0) c->netState = 0;
  c->catalogueKey = key;
  c->catalogueText = text;
  c->saveToDrawing();
  // This load alone decides the return value; the loading and sorting of the tec data below does
  // not affect it.
  const bool loaded = LoadManufacturerData(key);
  if (vxNetTecManager* tec = GetTecManager()) {
    if (!tec->isLoaded()) tec->loadFiles();
    tec->sortFiles(key);
  }
  return loaded;
}

void CKdNetAbwasser::setSettingsString(const CString& settings) {
  C12056Config* c = GetAwConfig();
  if (!c) return;
  c->drawingType = 1;
  // An unreadable text normally resets the settings to their defaults, but during
  // normalizeSettingsString it leaves the present values alone.
  if (ReadSettingsString(settings, *c) || m_normalizing) return;
  // The two default pipe systems are not part of the settings text, so they are carried across
  // setDefaults, which would otherwise be free to replace them.
  const CString rigid = c->defaultStarr;
  const CString flexible = c->defaultFlex;
  c->setDefaults();
  c->defaultStarr = rigid;
  c->defaultFlex = flexible;
}

// Applies the text, lets RunConfiguration work on the shared settings and builds the text anew
// from them. True means that the text differs from the one passed in and has been replaced.
bool CKdNetAbwasser::normalizeSettingsString(CString& settings) {
  C12056Config* c = GetAwConfig();
  if (!c) return false;
  m_normalizing = true;
  setSettingsString(settings);
  m_normalizing = false;
  RunConfiguration(nullptr);
  const CString rebuilt = MakeSettingsString(*c);
  if (rebuilt == settings) return false;
  settings = rebuilt;
  return true;
}

bool CKdNetAbwasser::selectRohrsystem(CWnd*, bool rigid, int& index, CString& systems) {
  C12056Config* c = GetAwConfig();
  DimTabBufferClass* tables = GetAwPipeTables();
  if (!c || !tables) return false;
  CDrawingVariableList& list = GetAwManufacturerSystems();
  tables->SetDialogMode(rigid ? 2049 : 2050);
  const CString preselected = index >= 0 && index < list.GetSize() ? list.GetAt(index) : CString();
  if (rigid) {
    tables->SetInitSelStarrDlg(preselected);
    tables->SetDefaultStarrDlg(c->defaultStarr);
  } else {
    tables->SetInitSelFlexibelDlg(preselected);
    tables->SetDefaultFlexibelDlg(c->defaultFlex);
  }
  // Leaving here or at the empty choice below keeps the caller's index and systems as they were.
  if (tables->PipeTabDlg(nullptr, nullptr, nullptr, nullptr) != 1) return false;
  const CString chosen = rigid ? tables->GetSelStarrDlg() : tables->GetSelFlexibelDlg();
  if (chosen.IsEmpty()) return false;
  index = SystemIndex(chosen);
  systems = JoinSystems();
  list.Save();
  return true;
}

bool CKdNetAbwasser::getRohrsysteme(int& rigidIndex, int& flexibleIndex, CString& systems, CString& deactivated) {
  C12056Config* c = GetAwConfig();
  if (!c) return false;
  const int oldRigid = rigidIndex;
  const int oldFlexible = flexibleIndex;
  const CString oldSystems = systems;
  const CString oldDeactivated = deactivated;
  RunPipeTables(nullptr);
  // An empty default gives -1; a default missing from the list is appended, which is why the
  // systems are joined only after both indexes are known.
  rigidIndex = SystemIndex(c->defaultStarr);
  flexibleIndex = SystemIndex(c->defaultFlex);
  systems = JoinSystems();
  if (CADWrapper* cad = CadInterface::Get())
    cad->getStringVariable(CADWrapper::MODULE_ABWASSER, L"DEAKTIVIERTE_ROHRE_1986", deactivated, 2);
  // Compares with what the caller passed in, not with a stored state: a caller that comes with
  // rigid index 0 while the default sits at 2 gets true, and the list is saved.
  if (rigidIndex == oldRigid && flexibleIndex == oldFlexible && systems == oldSystems && deactivated == oldDeactivated)
    return false;
  GetAwManufacturerSystems().Save();
  return true;
}

namespace {

// The components of the section, then those of the sections upstream, nearest first, up to the
// first section that ends the network (a fixture): a section's report is placed at the first of
// them that stands for a symbol (a stack's at its nearest fixture).
void AddSectionComponentIds(vxNetTeilstrecke& section, ReportElementIds& ids) {
  // The growing queue gives the nearest-first order. If A has B and C upstream and B has D, the
  // order is A, B, C, D; a net end in C stops the walk before D adds anything.
  std::vector<vxNetTeilstrecke*> queue{&section};
  // A section reached by two ways is queued once, and a loop in the network cannot keep the walk
  // going.
  std::set<vxNetTeilstrecke*> seen{&section};
  for (size_t next = 0; next < queue.size(); ++next) {
    vxNetTeilstrecke* s = queue[next];
    bool end = false;
    for (INT_PTR k = 0; k < s->getBauteile().GetSize(); ++k)
      if (const vxNetBauteil* component = s->getBauteile()[k]) {
        ids.Add(component->getId());
        end = end || component->isNetEnd();
      }
    // Tested after the whole section, so components listed behind the net end are still added.
    if (end) return;
    for (INT_PTR k = 0; k < s->getUpstream().GetSize(); ++k)
      if (vxNetTeilstrecke* up = s->getUpstreamAt(k); up && seen.insert(up).second) queue.push_back(up);
  }
}

}  // namespace

void CKdNetAbwasser::collectComponentReports(const vxReportUtil& reports) {
  // Marks where this batch starts, as earlier reports stay in front. With three already held,
  // reports entry 0 belongs to m_reports[3]; this pairing relies on collectReports appending in
  // the same order.
  const INT_PTR first = m_reports.GetSize();
  collectReports(&reports);
  for (INT_PTR i = 0; i < reports.GetSize() && first + i < m_reports.GetSize(); ++i) {
    const vxReportUtil::report* r = reports.GetAt(i);
    KdRnModule::tReport& out = m_reports[first + i];
    // An id that collectReports has already set takes precedence over the one derived here.
    if (!r || !out.componentId.IsEmpty()) continue;
    if (r->component) {
      out.componentId = r->component->getId();
    } else if (r->section && out.flowPathIds.IsEmpty()) {
      AddSectionComponentIds(*r->section, out.flowPathIds);
    }
  }
}

void CKdNetAbwasser::runCalculation() {
  // collectComponentReports appends, so several hand-overs of one run add up; without this reset
  // the previous run's reports would stay among them.
  resetNetwork();
  CADWrapper* cad = CadInterface::Get();
  // An Editorless host gets the run wrapped in a batch step. If a step is already under way, the
  // dialog is run directly instead of nesting a second one.
  if (cad && cad->getHostKind() == HostKind::Editorless && !IsAwBatchStep()) {
    // The capture clears its list after handing it over: the reports are taken at each hand-over.
    RunAwBatchStep([] { RunCalculationDialog(nullptr); }, nullptr, nullptr,
                   [this](const vxReportUtil& reports) { collectComponentReports(reports); });
    return;
  }
  RunCalculationDialog(nullptr);
  if (vxNetContainer* network = GetNetContainer(); network && network->getReports())
    collectComponentReports(*network->getReports());
}

bool CKdNetAbwasser::isNetCaptured() {
  const C12056Config* c = GetAwConfig();
  // State 1 is not enough here, whereas exportNetToString accepts any state but 0.
  return c && c->netState > 1;
}

bool CKdNetAbwasser::runLabelling() { return RunLabelling(nullptr) == IDOK; }

bool CKdNetAbwasser::onDocumentActivated(const CString& document) {
  return OnDrawingActivated(document.GetString()) != 0;
}

bool CKdNetAbwasser::onDocumentClosed(const CString& document) { return OnDrawingClosed(document.GetString()); }

int CKdNetAbwasser::editRainSettings(CWnd* parent) {
  if (!InitializeModule(false)) return 0;
  CRainConfigDlg page(true, parent);
  return page.DoModal() == IDOK ? 1 : 0;
}

void CKdNetAbwasser::getLeitungstypNames(CStringArray& names) {
  names.RemoveAll();
  const CString list = GetLeitungstypKuerzelList();
  // Empty pieces are dropped: "A||B" adds A, skips the gap at position 2, adds B and ends with
  // start at 5, past the length of 4.
  for (int start = 0; start <= list.GetLength();) {
    int end = list.Find(L'|', start);
    if (end < 0) end = list.GetLength();
    if (end > start) names.Add(list.Mid(start, end - start));
    start = end + 1;
  }
  // Inserted last and at the front, so index 0 is the translated "frei" and the types of the list
  // begin at 1.
  names.InsertAt(0, ModuleTranslate(L"frei"));
}

void CKdNetAbwasser::decodeLeitungstyp(const CString& text, int& medium, int& type, int16_t& ventilation) {
  // A temporary section serves as the parser: it takes the text and is asked for the three values,
  // without being added to the network.
  auto section = std::make_unique<vxNetTeilstrecke>();
  section->setLeitungstyp(text);
  medium = section->getMedium();
  type = section->getLeitungstyp();
  ventilation = static_cast<int16_t>(section->getLueftungsart());
}

int PrintSubThemeCallback(int dc, int request, CPrintEngine* engine) {
  CKdNetAbwasser& object = GetKdNetAbwasser();
  PRINTINFO_DATA* record = object.findPrintRecord(engine);
  if (!record) return 0;
  // With dc and request both zero the call only asks whether there is something to print; any
  // other call starts the build and returns 0.
  if (!dc && !request) return object.isNetCaptured() && record->Applies() ? 1 : 0;
  // The build gets the module-wide item list (only handed through) and the page counter.
  static CStringArray items;
  // Static like the items, so the count carries over from one call to the next unless begin
  // changes it.
  static int pages = 0;
  if (record->begin) record->begin(nullptr, nullptr, items, pages);
  return 0;
}
