// The module's entry and its application object: start and end, the module's
// registrations with the desktop, the scheme's settings handed to the network
// module, the bill-of-quantities transfer, and the batch driver's interface.
#include <afx/module.h>
#include <afx/registry.h>
#include <calcbase/ModuleTree.h>
#include <corebase/RegUtil.h>
#include <corebase/Translation.h>
#include <corebase/InstallRoot.h>

#include <functional>

#include <memory>

#include "NetHeizung/NetModule.h"
#include "NetHeizung/SchemeView.h"
#include "heatnet/KdNetHeizung2.h"
#include "KdNetTrinkw.h"
#include "gaspipe/KdNetGas.h"
#include "netcommon/ASCIIExport.h"
#include "afx/path.h"
#include "netframework/KdRnModuleExports.h"

// Ties one medium's scheme to the desktop, the project tree and the network module. One static
// application object owns the scheme; the module entry hands it out, and the calculation and
// drawing calls go on to the scheme controller. Loading a project pushes the scheme's settings
// into the network module, and PutScheme repeats that step after copying an outside scheme into
// the project's risers and storeys. The calculation command and the bill-of-quantities transfer
// first ask the controller what is out of date, and draw before they calculate. The macro lifts
// the vptr check from functions that call through the network module's object.
#define NETMOD_FOREIGN __attribute__((no_sanitize("vptr")))

namespace {
// Constructed with the library's static objects, before netModuleEntry sets the instance and the
// translation. Its constructor may still call NetMedium(), because that table is a function-local
// static made on first use.
CApp g_app;
HINSTANCE g_instance = nullptr;
}  // namespace

CApp& NetApp() { return g_app; }

// While no translation module is set, the German text itself is returned with its context part
// stripped, so texts can be asked for at any time.
CString ModuleText(const wchar_t* text) {
  CTranslationModule* t = g_app.m_translation;
  return t ? t->TranslateText(text) : CTranslationModule::StripContext(text);
}

// The instance handle has to be read first, since the translation is registered under it. The
// returned object is static and must not be deleted by whoever receives it.
CHtExtensionModule* netModuleEntry() {
  g_instance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
  g_app.m_translation = CTranslationManager::GetInstance().AddModule(g_instance);
  return &g_app;
}

CNetSchemeModule* NetSchemeModule() { return &g_app; }

CApp::CApp() : CHtExtensionModule(NetMedium().moduleName, 0) {
  m_moduleNumber = m_moduleNumber2 = NetMedium().moduleNumber;
}

// FreeCommandTree leaves an empty child list, so running it again here after ExitInstance does
// nothing.
CApp::~CApp() { FreeCommandTree(); }

// The interface module may be absent; the scheme is set up either way.
BOOL CApp::InitInstance() {
  if (CKdUiModule* ui = CKdUiModule::GetImplPtr()) {
    ui->SetHostModule(&HostModule(), NetMedium().net);
    ui->SetHostValues(0, 0, 0);
  }
  // The bridge is attached before New, so the new scheme already has the project behind it while
  // it is being set up.
  m_scheme.SetOrImplPtr(&SchemeBridge());
  m_scheme.New(NetMedium().net);
  return TRUE;
}

int CApp::ExitInstance() {
  // Withdraws the pointer given in InitInstance: the host module is a static object of this
  // library and would dangle once the library is unloaded.
  if (CKdUiModule* ui = CKdUiModule::GetImplPtr()) ui->SetHostModule(nullptr, NetMedium().net);
  m_scheme.SetOrImplPtr(nullptr);
  FreeCommandTree();
  return CWinApp::ExitInstance();
}

void CApp::NewScheme() { m_scheme.New(NetMedium().net); }

const wchar_t* CApp::ModuleName() const { return NetMedium().moduleName; }
unsigned CApp::ModuleNumber() const { return NetMedium().moduleNumber; }
int CApp::NetType() const { return NetMedium().net; }
CKdRnModuleExports* CApp::NetModule() { return ::NetModule(); }
CString CApp::GetTradeName() const { return ModuleText(NetMedium().tradeName); }

CString CApp::GetSupportFolder() const {
  CString root = vxInstall::GetInstallRoot();
  // An empty root gets no separator, so the result is then the relative "NetComm/Support/"; a root
  // "/opt/x" gives "/opt/x/NetComm/Support/".
  if (!root.IsEmpty() && root.Right(1) != L"/" && root.Right(1) != L"\\") root += L"/";
  return root + L"NetComm/Support/";
}

void CApp::FreeCommandTree() {
  // Held in a std::function because the lambda calls itself by name. Children are freed before
  // their parent, and the root stays because it is a member, not a heap object.
  std::function<void(CNetCommandNode&)> free = [&](CNetCommandNode& node) {
    for (CNetCommandNode* child : node.children) {
      free(*child);
      delete child;
    }
    node.children.clear();
  };
  free(m_commandTree);
}

NETMOD_FOREIGN CString CApp::BuildCommandTree() {
  // Every build starts from an empty tree; without this a second call would append the same nodes
  // again.
  FreeCommandTree();
  m_commandTree.name = ModuleText(NetMedium().treeTitle);
  m_commandTree.module = m_moduleNumber;
  m_commandTree.flag = 1;
  m_commandTree.type = 13;
  auto* calc = new CNetCommandNode;
  calc->name = L"Calc";
  calc->module = m_moduleNumber;
  // The callback reaches the scheme through g_app, not through an object passed to it.
  calc->callback = &CApp::CalcCommand;
  m_commandTree.children.push_back(calc);
  // Without a network module the tree keeps the "Calc" node alone. Otherwise each print theme
  // becomes a node beside it, with its sub-themes as children.
  if (CKdRnModuleExports* module = ::NetModule()) {
    CMainThemeArray themes;
    module->getPrintThemes(themes);
    for (INT_PTR i = 0; i < themes.GetSize(); ++i) {
      auto* main = new CNetCommandNode;
      main->name = themes[i].name;
      main->module = m_moduleNumber;
      for (INT_PTR j = 0; j < themes[i].subThemes.GetSize(); ++j) {
        auto* sub = new CNetCommandNode;
        sub->name = themes[i].subThemes[j].name;
        sub->module = m_moduleNumber;
        main->children.push_back(sub);
      }
      m_commandTree.children.push_back(main);
    }
  }
  m_moduleTitle = m_commandTree.name;
  return m_moduleTitle;
}

NETMOD_FOREIGN void CApp::InitModule() {
  // Both full-paper methods open this key under the current user, so it has to be formatted before
  // they are called.
  m_registryPath.Format(L"Software\\%s\\%s\\Settings\\%s\\", CRegUtil::getRegCompany().GetString(),
                        CRegUtil::getRegApplikation().GetString(), NetMedium().moduleName);
  m_flagsWord = 8196;
  m_title.Format(L"%s\n%s", GetTradeName().GetString(), ModuleText(L"Rodevuzeberechnung").GetString());
  m_tradeName = GetTradeName();
  m_moduleNumber2 = m_moduleNumber;
  m_self = this;
  // The title handed to calcbase: the module's item, its button in the workbench and its tabs.
  m_item.caption = m_title;
  m_item.shortName = m_tradeName;
  m_item.key = m_moduleNumber;
  m_item.module = this;
  // The registry gets the address of a member, so caption, names and key are filled in before it
  // is added.
  CHtModuleRegistry::instance().add(&m_item);
  // PutScheme depends on the storey and riser factories: it stops with a reason when an element
  // has no extension to carry the scheme's data.
  htRegisterElexClass(kKindBuilding, &CElexGebaeude::make);
  htRegisterElexClass(kKindStorey, &CElexGeschoss::make);
  htRegisterElexClass(GetRiserKind(), &CElexStrang::make);
  // The pages are registered only if the desktop already has a project at this moment.
  if (htGlobalData.project) RegisterSchemePages(*htGlobalData.project);
  LoadToolbarImages();
  // The module's scheme drawing is made (and prepared for schemes) when it is first made current:
  // a drawing made here would be announced to the network modules before the desktop's own.
  // The network module is not initialised here: its initialisation keeps its result, and made
  // before the desktop has opened a drawing it would keep that of no drawing. It initialises when
  // it is first asked to calculate.
}

void CApp::AfterProjectLoaded() {
  if (NetMedium().heating) {
    CSymbolPtrArray symbols;
    CKdUiModule::GetImplPtr()->CollectRadiatorSymbols(&m_scheme, symbols, -1);
    for (INT_PTR i = 0; i < symbols.GetSize(); ++i) {
      // Pin serves as an element id; zero or less means the symbol has no project element, and the
      // sign is tested before the cast to unsigned.
      CProElement* e = symbols[i]->Pin > 0 ? htFindElement(static_cast<unsigned>(symbols[i]->Pin)) : nullptr;
      // A missing attribute reads as 0, so elements without the mark are set to 1 while any other
      // value is kept.
      if (e && GetIntAttr(e, kAttrBuilt, 0) == 0) SetIntAttr(e, kAttrBuilt, 1);
    }
  }
  ApplySchemeSettingsToModule();
  // Compared after the settings have reached the network module; a scheme read in an older format
  // is then brought up to the current one.
  if (m_scheme.VersionRead < m_scheme.FormatVersion) m_scheme.UpdateScheme();
}

NETMOD_FOREIGN void CApp::ApplySchemeSettingsToModule() {
  // The drawing is made current before it is erased, and both happen even when there is no network
  // module to configure.
  SchemeController().activateDrawing();
  SchemeController().eraseAndReset();
  CKdRnModuleExports* module = ::NetModule();
  if (!module) return;
  const SG::tSchemeSettings& s = m_scheme.Settings;
  module->setSettingsString(s.ModuleConfig);
  // Both must be empty for the medium's own materials and the "USER" catalogue to apply. A scheme
  // with just one of them filled keeps its own values, the empty one included.
  if (s.MaterialList.IsEmpty() && s.CatId.IsEmpty()) {
    module->setDeaktivierteRohre(NetMedium().userMaterials, CString());
    // The flag tells the two default pipe systems apart: true is the one stored as MatIndStarr,
    // false the one stored as MatIndFlex.
    module->setDefaultRohrsystem(true, 0);
    module->setDefaultRohrsystem(false, 1);
    module->setKatalog(L"USER", L"Benutzerdefiniert");
  } else {
    module->setDeaktivierteRohre(s.MaterialList, s.DeactivatedList);
    module->setDefaultRohrsystem(true, s.MatIndStarr);
    module->setDefaultRohrsystem(false, s.MatIndFlex);
    module->setKatalog(s.CatId, s.CatManufacturer);
  }
  // Each accessor checks the medium, so at most one of these two calls takes place; the gas and
  // sewerage builds pass no such strings.
  if (CKdNetHeizung2* heating = HeatingModule()) heating->setArmaturStrings(s.GlobalArmatures);
  if (CKdNetTrinkw* potable = PotableModule()) potable->setArmaturStrings(s.GlobalArmatures);
}

bool CApp::GetModuleData(int identifier, CString& text) const {
  // 2365 is kModuleDataScheme. For another identifier, or an empty scheme, the caller's text stays
  // untouched.
  if (identifier != 2365 || m_scheme.IsEmpty()) return false;
  return m_scheme.WriteToString(text, false);
}

NETMOD_FOREIGN void CApp::OnProjectNotify(int identifier, int, int) {
  // Only the gas build reacts, and only to notification 333.
  if (identifier != 333 || NetMedium().net != SG::NetGas) return;
  CProElement* project = ProjectElement();
  CKdNetGas* module = GasModule();
  if (!module || !HasGeneralProjectData(project)) return;
  // Read before the new value is set, so that the scheme is marked modified only on a real change:
  // 250 replaced by 250 leaves it unmodified.
  const double before = module->getHoehenlage();
  const double value = static_cast<double>(GeneralProjectValue(project));
  module->setHoehenlage(value);
  if (before != value) SchemeController().setModified(1);
}

// Returns false on every path, so the result says nothing about whether a calculation ran.
// Arguments other than 0, 0, an up-to-date result or an empty scheme end it at once.
bool CApp::CalcCommand(int a, int b) {
  CSchemeController& c = SchemeController();
  if (a != 0 || b != 0 || !c.needsCalculation() || g_app.m_scheme.IsEmpty()) return false;
  CHtBusyBracket busy;
  if (c.needsRedraw()) {
    // A calculation follows only a successful drawing; when the drawing is still current it is
    // skipped.
    if (c.drawScheme(SG::tSchemeDrawParams(0))) c.calculate();
  } else {
    c.calculate();
  }
  return false;
}

NETMOD_FOREIGN bool CApp::TransferBillOfQuantities(bool queryOnly, int) {
  if (m_scheme.IsEmpty()) return false;
  // The query is answered from the scheme alone, before any drawing or calculation is started.
  if (queryOnly) return true;
  CSchemeController& c = SchemeController();
  // Out-of-date results are renewed first, and a failed drawing or calculation ends the transfer
  // before anything is handed over.
  if (c.needsCalculation()) {
    if (c.needsRedraw() && !c.drawScheme(SG::tSchemeDrawParams(1))) return false;
    if (!c.calculate()) return false;
  }
  CKdRnModuleExports* module = ::NetModule();
  if (!module) return false;
  CASCIIExport tree;
  module->exportStueckliste(&tree);
  for (exportLos* los = tree.start(); los; los = tree.step())
    for (exportGewerk* trade = los->start(); trade; trade = los->step())
      for (exportTitel* title = trade->start(); title; title = trade->step()) {
        // Opens the group that the positions added below belong to, so it has to come before them.
        // A title without positions still opens its group.
        CStListeManager::BeginLosGewTitel(los->name, trade->name, title->name, 0, false);
        // The position's four texts: unit, catalogue, article number, text.
        for (exportPosition* p = title->start(); p; p = title->step())
          CStListeManager::AddByStr(p->menge, p->einheit, p->katalog, p->artikelNr, p->artikelNr, p->text, 0, nullptr);
      }
  return true;
}

// ---- the registry values of the scheme page

int CApp::GetFullPaper(bool y, int def) {
  CRegKey key;
  // A missing key and a missing value both give the caller's default.
  if (key.Open(HKEY_CURRENT_USER, m_registryPath, KEY_READ) != ERROR_SUCCESS) return def;
  DWORD value = 0;
  return key.QueryDWORDValue(y ? L"FullPaperY" : L"FullPaperX", value) == ERROR_SUCCESS ? static_cast<int>(value) : def;
}

void CApp::SetFullPaper(int x, int y) {
  CRegKey key;
  if (key.Create(HKEY_CURRENT_USER, m_registryPath) != ERROR_SUCCESS) return;
  key.SetDWORDValue(L"FullPaperX", static_cast<DWORD>(x));
  key.SetDWORDValue(L"FullPaperY", static_cast<DWORD>(y));
}

// ---- the batch driver's interface

bool CApp::PrepareDrawing() { return SchemeController().prepareDrawing(); }
int CApp::DrawScheme(int parameter) { return SchemeController().drawScheme(SG::tSchemeDrawParams(parameter)); }
bool CApp::CheckBeforeCalculation() { return SchemeController().checkBeforeCalculation(); }
bool CApp::Calculate() { return SchemeController().calculate(); }
bool CApp::RunNetworkLabelling() { return SchemeController().runNetworkLabelling(); }
void CApp::PublishReports() { SchemeController().publishReports(); }
const std::vector<CNetSchemeModule::Published>& CApp::PublishedReports() const {
  return SchemeController().published();
}

bool CApp::PutScheme(const CSgFiler& from, CString& why) {
  const int buildings = CountBuildings();
  // Checked before anything is written, so a refusal here or at the net type leaves project and
  // scheme as they were. Storeys are looked up below the building, which FindBuilding returns only
  // when there is exactly one.
  if (buildings != 1) {
    why = buildings == 0 ? L"the project has no building" : L"the project has more than one building";
    return false;
  }
  if (from.GetNetType() != NetMedium().net) {
    why = L"the scheme is of another net type";
    return false;
  }
  CSgFilerGtImpl& bridge = SchemeBridge();
  m_scheme.Settings = from.Settings;
  m_scheme.UsageUnits.Copy(from.UsageUnits);
  m_scheme.EditionName = from.EditionName;
  m_scheme.Counter = from.Counter;
  // Risers: those of the project in their order, missing ones made.
  for (int r = 0; r < from.GetStrangCount(); ++r) {
    // Decided before the insertion, because afterwards the riser would count as existing. With two
    // risers in the project and three in the scheme, indices 0 and 1 are reused and 2 is made.
    const bool made = r >= bridge.GetStrangCount();
    if (made) bridge.InsertStrang(r);
    CProElement* riser = FindRiserByIndex(r);
    CElexStrang* x = RiserExtension(riser);
    if (!x) {
      why = L"the project's riser cannot take the scheme";
      return false;
    }
    const SG::tStrangData& data = from.GetStrangData(r);
    // A name given in the project wins; the scheme's name goes only to new, unnamed or empty
    // risers.
    if (made || IsUnnamedText(riser->GetName()) || riser->GetName().IsEmpty()) riser->SetName(data.Name);
    if (NetMedium().heating) {
      // A stored 0 counts as not set, so temperatures already entered in the project are kept.
      if (made || GetNamedDouble(riser, kSupplyValue) == 0.0) SetNamedDouble(riser, kSupplyValue, data.VLTemp);
      if (made || GetNamedDouble(riser, kReturnValue) == 0.0) SetNamedDouble(riser, kReturnValue, data.RLTemp);
    }
    x->data = data;
  }
  // Storeys: likewise; a storey made here stands on the one below it.
  double level = 0.0;
  for (int s = 0; s < from.GetStoreyCount(); ++s) {
    const bool made = s >= bridge.GetStoreyCount();
    if (made) bridge.InsertStorey(s);
    CProElement* storey = FindStoreyByIndex(s);
    CElexGeschoss* x = StoreyExtension(storey);
    if (!x) {
      why = L"the project's storey cannot take the scheme";
      return false;
    }
    const SG::tStorey& data = from.GetStorey(s);
    if (made) {
      storey->SetName(data.Name);
      // Scheme heights are divided by 1000 for the project's levels: a height of 2750 on level 0
      // gives 0 to 2.75, and the next new storey starts at 2.75.
      htSetStoreyLevels(storey, level, level + data.Height / 1000.0);
      SetNamedDouble(storey, kSlabValue, data.Deckendicke / 1000.0);
    }
    double lower = 0, upper = 0;
    // A storey with levels of its own sets the base for the next one: if it ends at 3.0, a storey
    // made above it starts at 3.0 whatever height the scheme gives. Without levels, the scheme's
    // height is added.
    level = StoreyLevels(storey, lower, upper) ? upper : level + data.Height / 1000.0;
    x->storey = data;
  }
  // Runs once all risers and storeys are in place, so each extension refreshes against the
  // complete project.
  RefreshAllSchemeElements(0);
  // The scheme's materials, catalogue and settings reach the network module, as on loading.
  ApplySchemeSettingsToModule();
  // Set after the settings step, which erases and resets the controller's drawing.
  SchemeController().setModified(1);
  return true;
}
