// The drainage module's entry in the real host: the command words, the initialisation by
// edition, the re-capture request, a throwing handler, the drawing switch with its pipe tables,
// and the module object.
#include <clocale>
#include <stdexcept>
#include <vector>

#include <corebase/HelpManager.h>
#include <namedreg/NamedRegistry.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/NetModule.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/NutzEinheitDlg.h>
#include <PipeTab/DimTab.h>
#include <PipeTab/PipeTabDlg.h>

#include "ForwardingCadWrapper.h"
#include "DrainHostFixture.h"
#include "drainnet/AutoBefestigung.h"
#include "drainnet/AwLabel.h"
#include "drainnet/AwLabelDialog.h"
#include "drainnet/AwComponentCommands.h"
#include "drainnet/AutoBefestigungDlg.h"
#include "drainnet/AwHerstellerDlg.h"
#include "drainnet/AwMainDialogs.h"
#include "drainnet/DaemmungDlg.h"
#include "drainnet/RainDialogs.h"
#include "afx/ui/driver.h"
#include "drainnet/DrainCommands.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/EditionProfile.h"
#include "drainnet/KdNetAbwasser.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/AwBauteilFrame.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netframework/model/vxNetBauteilPool.h"

namespace {

constexpr CADWrapper::enModuletype kAw = CADWrapper::MODULE_ABWASSER;

// The host with the answers a test gives itself: the edition, the catalogues, the host kind, and
// the transaction steps it was asked for.
class ScriptedHost : public ForwardingCadWrapper {
 public:
  using ForwardingCadWrapper::ForwardingCadWrapper;
  CString getTqmVersion() override { return edition; }
  void getCatalogList(CatalogList& list, const wchar_t* kind, bool all, const wchar_t* key) override {
    if (catalogues) ForwardingCadWrapper::getCatalogList(list, kind, all, key);
  }
  int getHostType() override { return hostKind; }
  bool runHostTransaction(const CString& step, int flag) override {
    steps.push_back(step);
    return ForwardingCadWrapper::runHostTransaction(step, flag);
  }
  CString edition = L"VexaroKD";
  bool catalogues = true;
  int hostKind = 2;
  std::vector<CString> steps;
};

class HostScope {
 public:
  HostScope() : host(CadInterface::Get()), m_real(CadInterface::Get()) { CadInterface::Set(&host); }
  ~HostScope() { CadInterface::Set(m_real); }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;
  ScriptedHost host;

 private:
  CADWrapper* m_real;
};

class DrainEntry : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    m_driverScope = std::make_unique<CUserInteractionDriverScope>(driver);
    AfxSetBatchLogSink([this](const CString& line) { log.push_back(line); });
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    auto module = ::GetModuleHandle(L"drainnet_100x32.dll");
    ASSERT_NE(module, nullptr);
    start = reinterpret_cast<int (*)(const wchar_t*)>(::GetProcAddress(module, "startCommand"));
    setCalling = reinterpret_cast<int (*)(int)>(::GetProcAddress(module, "setCallingModule"));
    ASSERT_NE(start, nullptr);
    ASSERT_NE(setCalling, nullptr);
    EXPECT_NE(::GetProcAddress(module, "_AwKonfig"), nullptr);
    EXPECT_NE(::GetProcAddress(module, "AbwasserModul"), nullptr);
  }
  void TearDown() override {
    ShutdownModule();
    DrainHostFixture::TearDown();
    AfxSetBatchLogSink(nullptr);
    m_driverScope.reset();
  }
  void initialise() {
    ASSERT_EQ(start(L"12056HILFE"), 1) << (log.empty() ? CStringA() : CStringA(log.back())).GetString();
  }
  C12056Config& config() {
    C12056Config* c = GetAwConfig();
    if (!c) throw std::runtime_error("no settings");
    return *c;
  }
  int intVar(const wchar_t* name, int saveKind) {
    int v = -999;
    return cad->getIntVariable(kAw, name, v, saveKind) ? v : -999;
  }
  bool logHas(const wchar_t* part) const {
    for (const CString& line : log)
      if (line.Find(part) >= 0) return true;
    return false;
  }

  int (*start)(const wchar_t*) = nullptr;
  int (*setCalling)(int) = nullptr;
  CScriptedDriver driver;
  std::vector<CString> log;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_driverScope;
};

}  // namespace

TEST_F(DrainEntry, EmptyWordsDoNothingAndWordsIgnoreCase) {
  {
    HostScope scope;
    EXPECT_EQ(start(nullptr), 0);
    EXPECT_EQ(start(L""), 0);
    EXPECT_TRUE(scope.host.steps.empty());  // no transaction
  }
  EXPECT_FALSE(IsAwModuleInitialized());
  const struct {
    const wchar_t* word;
    int answer;
  } cases[] = {{L"12056HILFE", 1}, {L"12056hilfe", 1}, {L"12056Hilfe", 1}, {L" 12056HILFE", 0}, {L"HILFE", 0}};
  for (const auto& c : cases) {
    CHelpManager::instance()->ClearOpenedTopics();
    EXPECT_EQ(start(c.word), c.answer) << CStringA(c.word).GetString();
    EXPECT_EQ(CHelpManager::instance()->GetOpenedTopics(),
              c.answer ? std::vector<UINT>{0x272E0000u} : std::vector<UINT>{})
        << CStringA(c.word).GetString();
  }
  EXPECT_TRUE(IsAwModuleInitialized());
  // The calculation command in any case: here, without a drainage network, it captures nothing
  // and asks nothing.
  for (const wchar_t* word : {L"12056berechnung", L"12056Berechnung", L"12056BERECHNUNG"}) EXPECT_EQ(start(word), 1);
  // A second initialisation shows nothing and answers 1.
  EXPECT_EQ(InitializeModule(true), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(CProjectTransaction::groupDepth(), 0);
}

TEST_F(DrainEntry, EveryWordIsKnownAndTheDefinitionWordsShareAHandler) {
  initialise();
  // The automatic fixing dialog tells that a drawing is not 3D and opens; the removal of fixing
  // material lets the user pick (cancelled here).
  GetAwConfig()->drawingType = 1;
  driver.Answer(IDOK, L"nur für den 3D-Zeichnungstyp");
  driver.ExpectDialog(CAutoBefestigungDlg::IDD).Press(IDOK);
  EXPECT_EQ(start(L"12056AUTOBEFEST"), 1);
  driver.CancelPick();
  EXPECT_EQ(start(L"12056DELETEMATERIAL"), 1);
  driver.Answer(IDOK, L"Das Rodevuze muss erfasst und berechnet werden!");
  EXPECT_EQ(start(L"12056MUFFE"), 1);
  // The start dialog and the names dialog open.
  driver.ExpectDialog(CMainDialog::IDD).Press(IDOK);
  EXPECT_EQ(start(L"12056"), 1);
  driver.ExpectDialog(CStraengeDialog::IDD).Press(IDCANCEL);
  EXPECT_EQ(start(L"12056straenge"), 1);
  driver.ExpectDialog(CDaemmungDlg::IDD).Press(IDCANCEL);
  EXPECT_EQ(start(L"12056DAEMMUNG"), 1);
  // The copy words with the source's pick cancelled, the reset words over an empty drawing (the
  // window selection cancelled): nothing follows.
  for (const wchar_t* word :
       {L"12056BACOPY", L"12056BACOPYALL", L"12056BACOPYSEL", L"12056BARESET", L"12056BARESETSEL", L"12056BAEDIT"}) {
    driver.CancelPick();
    EXPECT_EQ(start(word), 1) << CStringA(word).GetString();
  }
  EXPECT_EQ(start(L"12056BARESETALL"), 1);
  driver.ExpectDialog(CBauteileDialog::IDD).Press(IDOK);
  EXPECT_EQ(start(L"12056BAUTEILE"), 1);
  driver.ExpectDialog(AwHerstellerDlg::IDD).Press(IDOK);
  EXPECT_EQ(start(L"12056PRODUKTE"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  // In this host the label command labels without a dialog (here: no network, nothing to label).
  EXPECT_EQ(start(L"12056BESCHRIFTUNG"), 1);
  // The dialog itself: before a capture its network buttons say so and do nothing.
  driver.ExpectDialog(AwLabelDialog::IDD)
      .Press(AwLabelDialog::IDC_LABEL)
      .Answer(IDOK, L"Das Netz ist noch nicht erfasst.")
      .Press(AwLabelDialog::IDC_UPDATE)
      .Answer(IDOK, L"Das Netz ist noch nicht erfasst.")
      .Press(AwLabelDialog::IDC_CONNECT)
      .Answer(IDOK, L"Das Netz ist noch nicht erfasst.")
      .Press(IDCANCEL);
  CStringList filters;
  GetAwLabelFilters(filters);
  EXPECT_EQ(RunAwLabelDialogWindow(nullptr, filters), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  // The pipe system of a selection first offers the capture; declined, nothing follows.
  for (const wchar_t* word : {L"12056BADEFINIEREN", L"12056BAMATERIAL"}) {
    driver.Answer(IDNO, L"Das Netz ist noch nicht erfasst.");
    EXPECT_EQ(start(word), 1);
  }
  // The text export captures all drawn components: the drawing holds none, so nothing is
  // exported and no network is left.
  config().takeAll = 1;
  EXPECT_EQ(start(L"_UNITTEST_TEXTOUT_WW"), 1);
  EXPECT_EQ(config().netState, 0);
  ASSERT_NE(ModuleComponentPool(), nullptr);
  EXPECT_EQ(ModuleComponentPool()->getCount(), 0);
  // Standard 0: the usage units only say that they are not needed.
  config().verfahren = 0;
  driver.Answer(IDOK, L"Die Definition einer Nutzungseinheit ist f\u00fcr");
  EXPECT_EQ(start(L"12056NUTZEINH"), 1);
  // The fixing module under a name that no library has: its message; under its own name it is
  // loaded and shows nothing here.
  const CString fixingModule = SetFixingModuleName(L"KeinBefestigungsModul.dll");
  driver.Answer(IDOK, L"Befestigungs-Modul konnte nicht geladen werden!");
  EXPECT_EQ(start(L"12056BEFEST"), 1);
  SetFixingModuleName(fixingModule);
  EXPECT_EQ(start(L"12056BEFEST"), 1);
  driver.Answer(IDOK, L"Es ist noch kein Netz erfasst!");
  EXPECT_EQ(start(L"SHOWFLOWSTATE"), 1);
  driver.Answer(IDOK, L"Es ist noch kein Netz erfasst!");
  EXPECT_EQ(start(L"showanschlusskey"), 1);
  config().netState = 3;
  EXPECT_EQ(start(L"doAppExceptionHandling"), 1);
  EXPECT_EQ(config().netState, 0);
  EXPECT_NE(GetNetContainer(), nullptr);
  EXPECT_NE(ModuleComponentPool(), nullptr);
  EXPECT_EQ(start(L"12056UNBEKANNT"), 0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

TEST_F(DrainEntry, CopyWordsReadTheStoredOptionsAndSetOnlyTheirOwnChoice) {
  initialise();
  cad->storeIntVariable(kAw, L"AW_BTPARAMETER_ALL", 0, 1);
  cad->storeIntVariable(kAw, L"AW_BTPARAMETER_COPYPAR", 0, 1);
  driver.CancelPick();  // the source
  EXPECT_EQ(start(L"12056BACOPY"), 1);
  EXPECT_EQ(config().parameterAll, 0);
  EXPECT_EQ(config().parameterCopy, 0);
  EXPECT_EQ(start(L"12056BARESETALL"), 1);  // every object of the (empty) drawing: nothing to say
  EXPECT_EQ(config().parameterAll, 1);
  EXPECT_EQ(intVar(L"AW_BTPARAMETER_ALL", 1), 0);  // in memory only
}

TEST_F(DrainEntry, RecaptureRequestIsTakenBeforeAnyWordKnownOrNot) {
  initialise();
  for (const wchar_t* word : {L"12056HILFE", L"UNBEKANNT"}) {
    config().netState = 2;
    ASSERT_NE(cad->storeIntVariable(kAw, L"AW_NEUERFASSEN", 1, 3), 0);
    start(word);
    EXPECT_EQ(config().netState, 0) << CStringA(word).GetString();
    EXPECT_EQ(intVar(L"AW_NEUERFASSEN", 3), 0);
  }
  config().netState = 2;
  EXPECT_EQ(start(L"12056HILFE"), 1);
  EXPECT_EQ(config().netState, 2);
}

TEST_F(DrainEntry, AThrowingHandlerIsRolledBackAndAnswersZero) {
  initialise();
  config().verfahren = 3;
  config().netState = 2;
  HostScope scope;
  // The usage-unit dialog fails after something was written.
  driver.ExpectDialog(CNutzEinheitDlg::IDD).Do([](CWnd&) {
    CadInterface::Get()->storeIntVariable(kAw, L"AW_HALBFERTIG", 1, 0);
    throw std::runtime_error("kaputt");
  });
  driver.Answer(IDOK, L"Unerwarteter Fehler im Befehl 12056NUTZEINH");
  EXPECT_EQ(start(L"12056NUTZEINH"), 0);
  EXPECT_EQ(scope.host.steps, (std::vector<CString>{L"startProjectTransGroup", L"rollBackProjectTransGroup"}));
  EXPECT_TRUE(logHas(L"kaputt"));
  EXPECT_EQ(config().netState, 0);
  EXPECT_EQ(CProjectTransaction::groupDepth(), 0);
  // The module stays usable; a good command commits.
  scope.host.steps.clear();
  EXPECT_EQ(start(L"12056HILFE"), 1);
  EXPECT_EQ(scope.host.steps, (std::vector<CString>{L"startProjectTransGroup", L"commitProjectTransGroup"}));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// After a change of the shared usage units the drinking-water module is asked to capture again;
// ezdxf reads both requests from the saved drawing.
TEST_F(DrainEntry, UsageUnitsChangedUnderSp30AskTheDrinkingWaterModuleToRecapture) {
  initialise();
  config().verfahren = 3;
  config().netState = 3;
  ASSERT_NE(
      cad->storeStringVariable(CADWrapper::MODULE_TRINKWASSER, L"TW_NUTZEINH",
                               L"NECON { VER = \"1\"; NE { BZ = \"Bad\"; NO = \"2\"; ID = \"1A\"; } }[ENDE_NECON]", 0),
      0);
  driver.ExpectDialog(CNutzEinheitDlg::IDD)
      .EditCell(CNutzEinheitDlg::IDC_GRID, 0, CNutzEinheitDlg::kColName, L"Küche")
      .Press(IDOK);
  ASSERT_NE(cad->storeIntVariable(kAw, L"AW_NEUERFASSEN", 1, 3), 0);
  EXPECT_EQ(start(L"12056NUTZEINH"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(config().netState, 0);  // the recapture request came first
  EXPECT_EQ(intVar(L"TW_NEUERFASSEN", 3), 1);
  CString stored;
  ASSERT_NE(cad->getStringVariable(CADWrapper::MODULE_TRINKWASSER, L"TW_NUTZEINH", stored, 0), 0);
  EXPECT_NE(stored.Find(L"BZ = \"Küche\""), -1) << stored.ToUtf8();
  ASSERT_TRUE(saveAndReopen("units.dxf"));
  if (!HaveEzdxf()) GTEST_SKIP() << "ezdxf missing";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "v = ezdxf.readfile(sys.argv[1]).rootdict['Vexaro']\n"
      "for k in ('AW_NEUERFASSEN', 'TW_NEUERFASSEN'):\n"
      "    print(k, [t.value for t in v[k].tags if t.code in (70, 90, 71, 91)][-1])\n"
      "\" " +
      tempFile("units.dxf"));
  EXPECT_EQ(facts, "AW_NEUERFASSEN 0\nTW_NEUERFASSEN 1\n");
}

TEST_F(DrainEntry, CallingModuleKeepsItsValueForZero) {
  GetNetModuleState().callingModule = 0;
  EXPECT_EQ(setCalling(77), 0);
  EXPECT_EQ(setCalling(0), 0);
  EXPECT_EQ(GetNetModuleState().callingModule, 77);
  GetNetModuleState().callingModule = 0;
}

TEST_F(DrainEntry, EditionsChooseTheirGroupsProfile) {
  const EditionProfile saved = GetEditionProfile();
  const struct {
    const wchar_t* edition;
    const wchar_t* region;
    const wchar_t* bom;
    const wchar_t* manufacturer;
    const wchar_t* catalogue;
    bool ownMaterialKey;
  } cases[] = {{L"VexaroKD", L"DEU", L"12056STL", L"VEXARO", L"RN_USER", true},
               {L"VexaroPX", L"DEU", L"12056STL", L"VEXARO", L"RN_USER", true},
               {L"RevVex", L"DEU", L"12056STL", L"VEXARO", L"RN_USER", true},
               {L"Dremlo", L"DEU", L"12056STL", L"HARNEK", L"HARNEK_BER", false},
               {L"DremloRidazo", L"DEU", L"12056STL", L"HARNEK", L"HARNEK_BER", false},
               {L"KALCAD", L"DEU", L"K12056STL", L"KALDR", L"KALDR_BER", false},
               {L"KALCADInt", L"ukr", L"K12056STL", L"KALDR", L"KALDR_BER_RUS", false},
               {L"Calvero", L"DEU", L"12056STL", L"BRENDAL", L"BRND_BER", true},
               {L"CalveroNova", L"DEU", L"12056STL", L"BRENDAL", L"BRND_BER", true}};
  for (const auto& c : cases) {
    ShutdownModule();
    GetEditionProfile() = EditionProfile();
    RegionScope region(c.region);
    HostScope scope;
    scope.host.edition = c.edition;
    EXPECT_EQ(InitializeModule(false), 1) << CStringA(c.edition).GetString();
    const EditionProfile& p = GetEditionProfile();
    EXPECT_EQ(p.bomKey, CString(c.bom)) << CStringA(c.edition).GetString();
    EXPECT_EQ(p.manufacturerKey, CString(c.manufacturer));
    EXPECT_EQ(p.catalogueKey, CString(c.catalogue)) << CStringA(c.edition).GetString();
    EXPECT_EQ(p.ownMaterialKey, c.ownMaterialKey);
  }
  GetEditionProfile() = saved;
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

TEST_F(DrainEntry, UnknownEditionsAndMissingCataloguesFailAndTheNextCommandRetries) {
  HostScope scope;
  for (const wchar_t* edition : {L"vexarokd", L""}) {
    scope.host.edition = edition;
    driver.Answer(IDOK, L"Rodevuze Abwasser: unknown version name: " + CString(edition));
    EXPECT_EQ(start(L"12056HILFE"), 0);
    EXPECT_FALSE(IsAwModuleInitialized());
  }
  // No catalogue: the MMD message; outside host kind 1 the module data are freed again, and no
  // wait message without the progress flag.
  scope.host.edition = L"VexaroKD";
  scope.host.catalogues = false;
  for (int hostKind : {2, 1}) {
    scope.host.hostKind = hostKind;
    log.clear();
    driver.Answer(IDOK, L"Es konnten keine Materialmanagement-Dateien (*.MMD) geladen werden");
    EXPECT_EQ(InitializeModule(false), 0);
    EXPECT_FALSE(logHas(L"Warten"));
    EXPECT_EQ(GetAwConfig() != nullptr, hostKind == 1);
  }
  scope.host.catalogues = true;
  EXPECT_EQ(start(L"12056HILFE"), 1);
  EXPECT_TRUE(IsAwModuleInitialized());
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The drawing switch takes the pipe tables of the settings' catalogue: without default pipe
// systems in the drawing the tables' default becomes the settings' text, and the manufacturer
// list holds it once however often the drawing is switched.
TEST_F(DrainEntry, DrawingSwitchTakesTheTablesDefaultsOnceAndKeepsTheLocale) {
  initialise();
  ASSERT_NE(cad->storeStringVariable(kAw, L"HERSTELLER_KATALOG1986", L"NORMAW", 0), 0);
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  const std::string locale = std::setlocale(LC_NUMERIC, nullptr);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(OnDrawingActivated(nullptr), 1);
    EXPECT_EQ(config().catalogueKey, CString(L"NORMAW"));
    EXPECT_EQ(SelPipeSystem(config().defaultStarr).sTabelle, CString(L"PP-Rohr EN 1451"));
    EXPECT_EQ(GetAwManufacturerSystems().GetSize(), 1);
    EXPECT_EQ(GetAwManufacturerSystems().GetAt(0), config().defaultStarr);
    EXPECT_EQ(GetNetContainer(), nullptr);  // the network of the drawing before is gone
  }
  ASSERT_NE(GetAwPipeTables(), nullptr);
  EXPECT_EQ(GetAwPipeTables()->GetDefaultStarr()->m_sName, CString(L"PP-Rohr EN 1451"));
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), locale);
  config().gefMinGrund = 0.5;
  EXPECT_NE(CKdNetAbwasser::MakeSettingsString(config()).Find(L":0.5:"), -1);
  std::setlocale(LC_NUMERIC, before.c_str());
  if (!german) GTEST_SKIP() << "no German locale on this machine: the decimal point was checked under " << locale;
}

TEST_F(DrainEntry, TheModuleObjectIsPublishedAndClearedByName) {
  EXPECT_EQ(namedreg::GetNamedPtr(L"KDNETABWASSER_PTR"), &GetKdNetAbwasser());
  {
    CKdNetAbwasser second;
    EXPECT_EQ(namedreg::GetNamedPtr(L"KDNETABWASSER_PTR"), &second);
  }
  EXPECT_EQ(namedreg::GetNamedPtr(L"KDNETABWASSER_PTR"), nullptr);
  namedreg::SetNamedPtr(L"KDNETABWASSER_PTR", &GetKdNetAbwasser());
  CKdRnModuleExports& object = GetKdNetAbwasser();
  EXPECT_FALSE(object.isNetCaptured());  // no settings yet
  EXPECT_TRUE(object.initialize());
  config().netState = 1;
  EXPECT_FALSE(object.isNetCaptured());
  config().netState = 2;
  EXPECT_TRUE(object.isNetCaptured());
  object.resetNetwork();
  EXPECT_EQ(config().netState, 0);
  EXPECT_EQ(PrintSubThemeCallback(0, 0, nullptr), 0);
  // The rain settings page alone; cancelled, it gives 0.
  driver.ExpectDialog(CRainConfigDlg::IDD).Press(IDCANCEL);
  EXPECT_EQ(GetKdNetAbwasser().editRainSettings(nullptr), 0);
}

TEST_F(DrainEntry, SettingsStringIsWrittenAndReadInItsOrder) {
  initialise();
  C12056Config& c = config();
  c.gebaeude = 3;
  c.abzweigTyp = 1;
  c.fuellPlus = 1;
  c.gefIgnor = 0;
  c.setGefMin = 0;
  c.gefMinGrund = 0.5;
  c.gefMinSammel = 1.25;
  c.fuellungsgrad = 0.7;
  c.fuellPlusSchacht = 0;
  c.gefMinSaEaRw = 2.5;
  c.gef1DnErlaubt = 0;
  c.gefMinFvRw = 17.5;
  const CString text = CKdNetAbwasser::MakeSettingsString(c);
  EXPECT_EQ(text, CString(L"3:1:1:0:0:0.5:1.25:0.7:0:2.5:0:17.5:"));
  C12056Config read;
  ASSERT_TRUE(CKdNetAbwasser::ReadSettingsString(text, read));
  EXPECT_EQ(CKdNetAbwasser::MakeSettingsString(read), text);

  // Unreadable texts reset the settings and keep both default pipe systems.
  CString huge;
  for (int i = 0; i < 1024 * 1024; ++i) huge += L'7';
  const CString bad[] = {L"3:1:1:0:0:0.5:1.25:0.7:0:2.5:0:",
                         L"3:1:1:0:0:0.5:1.25:0.7:0:2.5:0:17.5:1:",
                         L"3:1:1:0:0:nan:1.25:0.7:0:2.5:0:17.5:",
                         L"3:1:1:0:0:inf:1.25:0.7:0:2.5:0:17.5:",
                         L"drei:1:1:0:0:0.5:1.25:0.7:0:2.5:0:17.5:",
                         L"",
                         huge};
  C12056Config defaults;
  for (const CString& b : bad) {
    c.gebaeude = 7;
    c.defaultStarr = L"starr";
    c.defaultFlex = L"flexibel";
    GetKdNetAbwasser().setSettingsString(b);
    EXPECT_EQ(c.gebaeude, defaults.gebaeude) << CStringA(b.Left(60)).GetString();
    EXPECT_EQ(c.defaultStarr, CString(L"starr"));
    EXPECT_EQ(c.defaultFlex, CString(L"flexibel"));
    EXPECT_EQ(c.drawingType, 1);
  }
  // Normalising an unreadable text keeps the settings and answers the rebuilt text.
  c.gebaeude = 7;
  const CString kept = CKdNetAbwasser::MakeSettingsString(c);
  CString given = L"abc";
  driver.Press(IDCANCEL);  // the configuration sheet
  EXPECT_TRUE(GetKdNetAbwasser().normalizeSettingsString(given));
  EXPECT_EQ(c.gebaeude, 7);
  EXPECT_EQ(given, kept);
  driver.Press(IDCANCEL);
  EXPECT_FALSE(GetKdNetAbwasser().normalizeSettingsString(given));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

TEST_F(DrainEntry, LineTypeTextsDecodeToMediumTypeAndVentKind) {
  const struct {
    const wchar_t* text;
    int medium;
    int type;
  } cases[] = {{L"EA", 16, 1},   {L"SA", 16, 2},   {L"FL", 16, 3}, {L"S(a)", 16, 4}, {L"S(i)", 16, 4},
               {L"G(a)", 16, 5}, {L"G(i)", 16, 5}, {L"G", 16, 5},  {L"FV", 16, 7},   {L"L", 4, 9},
               {L"frei", 0, 0},  {L"-", 0, 0},     {L"", 0, 0},    {L"XYZ", 0, 0}};
  for (const auto& c : cases) {
    int medium = -1;
    int type = -1;
    int16_t vent = -1;
    GetKdNetAbwasser().decodeLeitungstyp(c.text, medium, type, vent);
    EXPECT_EQ(medium, c.medium) << CStringA(c.text).GetString();
    EXPECT_EQ(type, c.type) << CStringA(c.text).GetString();
    EXPECT_EQ(vent, 0);
  }
  vxNetTeilstrecke section;
  ASSERT_TRUE(section.setLeitungstyp(CString(L"G(a)")));
  EXPECT_EQ(section.getLage(), 1);
  CStringArray names;
  GetKdNetAbwasser().getLeitungstypNames(names);
  ASSERT_EQ(names.GetSize(), 10);
  EXPECT_EQ(names[0], CString(L"frei"));
  EXPECT_EQ(names[1], CString(L"G(a)"));
  EXPECT_EQ(names[9], CString(L"L"));
  // Every name but "frei" decodes to a line type.
  for (INT_PTR i = 1; i < names.GetSize(); ++i) {
    int medium = 0, type = 0;
    int16_t vent = 0;
    GetKdNetAbwasser().decodeLeitungstyp(names[i], medium, type, vent);
    EXPECT_GT(type, 0) << CStringA(names[i]).GetString();
  }
}

// The pipe tables of the drawing's catalogue: the reference-material box only under SP 30, OK
// lowers the state and stores the default rigid system, Cancel changes nothing.
TEST_F(DrainEntry, PipeTablesOfferTheReferenceMaterialsUnderSp30Only) {
  initialise();
  ASSERT_NE(cad->storeStringVariable(kAw, L"HERSTELLER_KATALOG1986", L"NORMAW", 0), 0);
  OnDrawingActivated(nullptr);
  DimTabBufferClass* tables = GetAwPipeTables();
  ASSERT_NE(tables, nullptr);
  const struct {
    int standard;
    bool shown;
    int button;
    int stateAfter;
  } cases[] = {{3, true, IDOK, 1}, {0, false, IDCANCEL, 3}, {3, true, IDCANCEL, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    config().verfahren = c.standard;
    config().netState = 3;
    bool shown = !c.shown;
    std::string box;
    driver.ExpectDialog(CPipeTabDlg::IDD)
        .Do([&](CWnd& w) {
          shown = w.GetDlgItem(CPipeTabDlg::IDC_REFTAB)->IsWindowVisible() != FALSE;
          box = AfxSnapshot(&w, CPipeTabDlg::IDC_REFTAB).ToUtf8();
        })
        .Press(c.button);
    EXPECT_EQ(start(L"12056PIPETAB"), 1);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(tables->GetDialogMode(), 1625u);  // the edition's third switch
    if (c.shown) {
      EXPECT_EQ(tables->GetRefTblNames().GetSize(), 6);
      EXPECT_NE(box.find("RefMaterial_GUSS"), std::string::npos) << box;
    }
    EXPECT_EQ(config().netState, c.stateAfter);
  }
  CString stored;
  ASSERT_TRUE(cad->getStringVariable(kAw, L"AW_DEFAULTSTARR", stored, 0));
  EXPECT_EQ(SelPipeSystem(stored).sTabelle, CString(L"PP-Rohr EN 1451"));
}

// An empty bill-of-material key shows its message and registers no empty application name.
TEST_F(DrainEntry, AnEmptyBillOfMaterialKeyRegistersNothing) {
  initialise();
  struct Recording : ScriptedHost {
    using ScriptedHost::ScriptedHost;
    bool registerAppName(const CString& name) override {
      names.push_back(name);
      return ForwardingCadWrapper::registerAppName(name);
    }
    std::vector<CString> names;
  } host(CadInterface::Get());
  CADWrapper* real = CadInterface::Get();
  CadInterface::Set(&host);
  const CString bom = GetEditionProfile().bomKey;
  GetEditionProfile().bomKey.Empty();
  config().bomProfile.Empty();
  driver.Answer(IDOK, L"Unknown regapp name");
  EXPECT_TRUE(LoadManufacturerData(L"NORMAW"));
  GetEditionProfile().bomKey = bom;
  config().bomProfile = L"12056STL";
  EXPECT_TRUE(LoadManufacturerData(L"NORMAW"));
  CadInterface::Set(real);
  EXPECT_EQ(host.names, (std::vector<CString>{L"Vexaro", L"Vexaro_12056", L"Vexaro", L"Vexaro_12056", L"12056STL"}));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The network print asks by the network state, then shows the output dialog with every
// installation offered (the current one cleared while it is open).
TEST_F(DrainEntry, NetworkPrintAsksByState) {
  initialise();
  RenewAwNetwork();
  vxNetContainer* network = GetNetContainer();
  ASSERT_NE(network, nullptr);
  vxNetAnlage* installation = network->createAnlage();
  network->setCurrentAnlage(installation);
  const struct {
    int state;
    const wchar_t* message;
    int answer;
  } cases[] = {{0, L"Netz ist noch nicht korrekt erfasst!", IDOK},
               {1, L"Das Rodevuze ist noch nicht gerechnet.", IDNO},
               {2, L"Wenn Material ausgegeben werden soll", IDNO},
               {3, nullptr, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    config().netState = c.state;
    if (c.message) driver.Answer(c.answer, c.message);
    vxNetAnlage* during = installation;
    driver.ExpectDialog(CNetPrintDialog::IDD).Do([&](CWnd&) { during = network->getCurrentAnlage(); }).Press(IDCANCEL);
    EXPECT_EQ(start(L"12056DRUCKEN"), 1);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(during, nullptr);
    EXPECT_EQ(network->getCurrentAnlage(), installation);
    EXPECT_EQ(config().netState, c.state);
  }
}

// Yes to the print command's questions: the calculation runs (materials recalculated while it runs,
// the setting put back), then the material determination; each says what it found, then the
// output dialog opens.
TEST_F(DrainEntry, NetworkPrintCalculatesAndDeterminesMaterialOnYes) {
  initialise();
  RenewAwNetwork();
  vxNetContainer* network = GetNetContainer();
  ASSERT_NE(network, nullptr);
  network->setCurrentAnlage(network->createAnlage());
  config().alwaysRecalcMat = 0;
  config().netState = 1;
  driver.Answer(IDYES, L"Das Rodevuze ist noch nicht gerechnet.");
  driver.ExpectDialog(CNetPrintDialog::IDD).Press(IDCANCEL);
  EXPECT_EQ(start(L"12056DRUCKEN"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(config().netState, 2);  // calculated, not the message that it is not available
  // The material question, answered Yes: the determination runs, then the output dialog.
  driver.Answer(IDYES, L"Wenn Material ausgegeben werden soll");
  driver.ExpectDialog(CNetPrintDialog::IDD).Press(IDCANCEL);
  EXPECT_EQ(start(L"12056DRUCKEN"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  for (const auto& m : driver.Messages()) EXPECT_EQ(m.text.Find(L"nicht verfügbar"), -1) << m.text.GetString();
  EXPECT_EQ(config().alwaysRecalcMat, 0);
}

// The drainage forms of the module object's base operations: the label blocks with the reference
// line by the exact base name, the pipe-system list without empty parts and repeats, the defaults
// by index, the sizes that carry the drainage flag, and the component kinds by type code.
TEST_F(DrainEntry, ModuleObjectDrainageForms) {
  initialise();
  ASSERT_NE(cad->storeStringVariable(kAw, L"HERSTELLER_KATALOG1986", L"NORMAW", 0), 0);
  OnDrawingActivated(nullptr);
  CKdNetAbwasser& module = GetKdNetAbwasser();
  const auto text = [this](const wchar_t* name) {
    CString v = L"<none>";
    cad->getStringVariable(kAw, name, v, 0);
    return v;
  };
  for (const auto& [base, line] : {std::pair{L"LTYP", 0}, std::pair{L"ltyp", 1}, std::pair{L"AW_TS", 1}}) {
    module.setLabelBlocks(base);
    EXPECT_EQ(text(L"AW_LABEL_BLOCKL"), CString(base) + L"_L");
    EXPECT_EQ(text(L"AW_LABEL_BLOCKR"), CString(base) + L"_R");
    EXPECT_EQ(intVar(L"AW_LABEL_BEZUGSLINIE", 0), line) << CStringA(base).GetString();
  }

  const CString system = config().defaultStarr;
  ASSERT_FALSE(system.IsEmpty());
  module.setDeaktivierteRohre(L"A|B||A", L"X");
  ASSERT_EQ(GetAwManufacturerSystems().GetSize(), 2);
  EXPECT_EQ(GetAwManufacturerSystems().GetAt(0), CString(L"A"));
  EXPECT_EQ(GetAwManufacturerSystems().GetAt(1), CString(L"B"));
  EXPECT_EQ(text(L"HERSTELLER_SYSTEME_1986"), CString(L"A|B"));
  EXPECT_EQ(text(L"DEAKTIVIERTE_ROHRE_1986"), CString(L"X"));
  EXPECT_EQ(config().deaktivierteRohre, CString(L"X"));

  const CString rigidBefore = text(L"AW_DEFAULTSTARR");
  for (const int index : {-1, 2}) EXPECT_FALSE(module.setDefaultRohrsystem(true, index)) << index;
  EXPECT_EQ(text(L"AW_DEFAULTSTARR"), rigidBefore);
  EXPECT_TRUE(module.setDefaultRohrsystem(false, 1));
  EXPECT_EQ(text(L"AW_DEFAULTFLEX"), CString(L"B"));
  EXPECT_EQ(config().defaultFlex, CString(L"B"));

  // "A" has no table: false and nothing. The catalogue's rigid system: its drainage sizes only.
  CSDimArray dims;
  dims.Add(nullptr);
  EXPECT_FALSE(module.getRohrDimensionen(false, 0, dims));
  EXPECT_EQ(dims.GetSize(), 0);
  module.setDeaktivierteRohre(system, L"");
  DimTabClass* table = GetAwPipeTables()->GetTab(true, system);
  ASSERT_NE(table, nullptr);
  std::vector<uint32_t> flags;
  for (SDim* d = table->AnfangDim(); d; d = table->NextDim()) flags.push_back(d->flags);
  ASSERT_GE(flags.size(), 2u);
  // The first size for drinking water only, the others for drainage too.
  int i = 0;
  for (SDim* d = table->AnfangDim(); d; d = table->NextDim(), ++i) d->flags = i == 0 ? 2u : 2u | 4u;
  EXPECT_TRUE(module.getRohrDimensionen(false, 0, dims));
  EXPECT_EQ(dims.GetSize(), static_cast<INT_PTR>(flags.size() - 1));
  for (SDim* d = table->AnfangDim(); d; d = table->NextDim()) d->flags = 2u;
  EXPECT_TRUE(module.getRohrDimensionen(false, 0, dims));
  EXPECT_EQ(dims.GetSize(), 0);
  i = 0;
  for (SDim* d = table->AnfangDim(); d; d = table->NextDim()) d->flags = flags[static_cast<size_t>(i++)];

  AwBauteilFrame branch(CString(), AW_ABZWEIG), elbow(CString(), AW_BOGEN), twin(CString(), AW_DOPPELABZWEIG);
  const struct {
    vxNetBauteil* component;
    int kind;
    bool is;
  } kinds[] = {{&branch, 3, true}, {&branch, 2, false}, {&elbow, 2, true},  {&twin, 4, true},
               {&twin, 3, false},  {&branch, 9, false}, {nullptr, 1, false}};
  for (const auto& k : kinds) EXPECT_EQ(module.isBauteilKind(k.component, k.kind), k.is) << k.kind;
}
