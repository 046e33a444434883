// The command entry in the real host: words, the network kind and its reload, the re-capture
// request, the copy choices, a failing handler, editions, the module title and the start without
// catalogues.
#include <clocale>
#include <string>

#include <corebase/HelpManager.h>
#include <coreext/CatalogManager.h>
#include <netframework/ChoiceMenus.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>

#include "HzEntryFixture.h"
#include "heatnet/HzCommands.h"

namespace {

class HzEntryTest : public HzEntryFixture {};

TEST_F(HzEntryTest, NullAndEmptyWordsDoNothing) {
  EXPECT_EQ(start(nullptr, nullptr), 0);
  EXPECT_EQ(start(L"", L"c"), 0);
  EXPECT_FALSE(IsModuleInitialized());
  EXPECT_EQ(GetHzKonfiguration(), nullptr);
  EXPECT_EQ(GetHzNetKind(), 0);
  EXPECT_EQ(CProjectTransaction::groupDepth(), 0);
  EXPECT_TRUE(driver.Messages().empty());
}

TEST_F(HzEntryTest, BridgeBindsTheModuleWithItsCallingValue) { EXPECT_NE(GetNetModuleState().callingModule, 0); }

TEST_F(HzEntryTest, WordsCompareWithoutCase) {
  const struct {
    const wchar_t* word;
    int answer;
  } cases[] = {{L"HEIZHILFE", 1}, {L"heizhilfe", 1}, {L"HeizHilfe", 1}, {L" HEIZHILFE", 0}, {L"HILFE", 0}};
  for (const auto& c : cases) {
    CHelpManager::instance()->ClearOpenedTopics();
    EXPECT_EQ(start(c.word, nullptr), c.answer) << CString(c.word).GetString();
    EXPECT_EQ(CHelpManager::instance()->GetOpenedTopics(),
              c.answer ? std::vector<UINT>{0x1B780000u} : std::vector<UINT>{})
        << CString(c.word).GetString();
  }
  // An unknown word still leaves the module initialised.
  EXPECT_TRUE(IsModuleInitialized());
  EXPECT_EQ(CProjectTransaction::groupDepth(), 0);
}

// Every word of the table is known; a word whose work comes later shows one message naming it; the
// copy and reset words run (on the empty drawing: nothing picked or nothing to reset); the
// table words open their dialogs (cancelled: the state stays); the calculation asks whether
// components changed (state 4) and, told yes, captures the empty drawing anew: nothing is captured.
TEST_F(HzEntryTest, EveryWordOfTheTableIsKnown) {
  initialise();
  for (const wchar_t* word : HzCommandWords()) {
    const CString w(word);
    if (w == L"SHOWFLOWSTATE" || w == L"SHOWANSCHLUSSKEY")
      driver.Answer(IDOK, L"Es ist noch kein Netz erfasst!");
    else if (w == L"HEIZEINBAUART")
      driver.ExpectDialog(226).Press(IDOK);
    else if (w == L"HEIZDRUCKEN")
      driver.Answer(IDOK, L"Netz ist noch nicht korrekt erfasst!").ExpectDialog(33002).Press(IDCANCEL);
    else if (w == L"HEIZMATEINTRAEGE")
      driver.ExpectDialog(27135).Press(IDCANCEL);
    else if (w == L"HEIZPIPETAB")
      driver.Answer(IDOK, L"Es wurden keine Daten geladen.");
    else if (w == L"HEIZUNG")
      driver.ExpectDialog(27130).Press(IDOK);
    else if (w == L"HEIZMEDIUM")
      driver.ExpectDialog(27131).Press(IDCANCEL);
    else if (w == L"HEIZBERECHNUNG")
      driver.Answer(IDYES, L"Wurden Bauteile im Rodevuze hinzugefügt oder entfernt?");
    else if (w == L"HEIZKONFIG")
      driver.ExpectDialog(30080).Press(IDCANCEL);  // the short layout of the plug-in host
    else if (w == L"HEIZVENTILE")
      driver.ExpectDialog(30500).Press(IDCANCEL);
    else if (w == L"HEIZPUMPEN")
      driver.ExpectDialog(30510).Press(IDCANCEL);
    else if (w == L"HEIZBAUTEILE")
      driver.ExpectDialog(27138).Press(IDCANCEL);
    else if (w == L"HEIZSTRAENGE")
      driver.ExpectDialog(20216).Press(IDCANCEL);
    else if (w == L"HEIZPRODUKTE")
      driver.ExpectDialog(20189).Press(IDOK);
    else if (w.Left(10) == L"HEIZBACOPY" || w == L"HEIZBARESETSEL" || w == L"HEIZBAZUWEISEN" ||
             w == L"HEIZBADEFINIEREN" || w == L"HEIZBAMATERIAL" || w == L"HEIZBAEDIT" || w == L"HEIZBAANSCHLUESSE")
      driver.CancelPick();  // no source picked, no window chosen: nothing done, nothing said
    else if (w == L"HEIZBAKLASSIFIZIEREN")
      driver.Answer(IDOK, L"Keine Layer festgelegt.");  // the empty drawing has no network layers
    // The reset of every component finds none on the empty drawing: nothing said.
    // The plug-in host labels without a dialog (nothing captured: nothing labelled).
    else if (w == L"HEIZSTATION")
      driver.ExpectDialog(30089).Press(IDCANCEL);  // the simultaneity of apartment stations
    else if (w != L"HEIZHILFE" && w.Left(11) != L"HEIZBARESET" && w != L"doAppExceptionHandling" &&
             w != L"HEIZBESCHRIFTUNG")
      ADD_FAILURE() << "no script for " << w.GetString();
    configuration().netState = 4;
    CString lower = w;
    lower.MakeLower();
    EXPECT_EQ(start(lower, nullptr), 1) << w.GetString();
    // The calculation captures the empty drawing anew: nothing is captured.
    // The partner command asks for a new capture whatever it linked.
    EXPECT_EQ(configuration().netState,
              w == L"doAppExceptionHandling" || w == L"HEIZBERECHNUNG" || w == L"HEIZBAZUWEISEN" ? 0 : 4)
        << w.GetString();
  }
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// "C" and "c" choose cooling, anything else heating; the configuration of the new kind is read
// once per change and not on calls that keep the kind.
TEST_F(HzEntryTest, KindChoosesCoolingAndReloadsOncePerChange) {
  initialise();
  ASSERT_NE(cad->storeDoubleVariable(CADWrapper::MODULE_KUEHLUNG, L"KA_RWERT", 80.0, 0), 0);
  ASSERT_NE(cad->storeDoubleVariable(CADWrapper::MODULE_HEIZUNG, L"HZ_RWERT", 90.0, 0), 0);
  const struct {
    const wchar_t* kind;
    int netKind;
    double rMax;  // after the call; 1.0 when the call kept the kind (no reload)
  } cases[] = {{L"C", 1, 80.0}, {L"c", 1, 1.0},  {nullptr, 0, 90.0}, {L"x", 0, 1.0},
               {L"", 0, 1.0},   {L"c", 1, 80.0}, {L"cc", 0, 90.0}};
  for (const auto& k : cases) {
    configuration().rMax = 1.0;
    EXPECT_EQ(start(L"HEIZHILFE", k.kind), 1);
    EXPECT_EQ(GetHzNetKind(), k.netKind) << (k.kind ? CString(k.kind).GetString() : L"null");
    EXPECT_EQ(GetNetModuleNumber(), k.netKind ? 7 : 1);
    EXPECT_EQ(configuration().rMax, k.rMax) << (k.kind ? CString(k.kind).GetString() : L"null");
  }
}

// The re-capture flag of the kind resets the network state and itself before the handler; without
// the flag nothing changes.
TEST_F(HzEntryTest, RecaptureRequestResetsTheNetworkState) {
  initialise();
  const struct {
    const wchar_t* kind;
    const wchar_t* flag;
    CADWrapper::enModuletype module;
  } cases[] = {{nullptr, L"HZ_NEUERFASSEN", CADWrapper::MODULE_HEIZUNG},
               {L"c", L"KA_NEUERFASSEN", CADWrapper::MODULE_KUEHLUNG}};
  for (const auto& k : cases) {
    start(L"HEIZHILFE", k.kind);
    configuration().netState = 2;
    ASSERT_NE(cad->storeIntVariable(k.module, k.flag, 5, 3), 0);
    EXPECT_EQ(start(L"UNBEKANNT", k.kind), 0);
    EXPECT_EQ(configuration().netState, 0) << CString(k.flag).GetString();
    EXPECT_EQ(intVar(k.flag, 3), 0);
    configuration().netState = 2;
    EXPECT_EQ(start(L"HEIZHILFE", k.kind), 1);
    EXPECT_EQ(configuration().netState, 2);
  }
}

// The copy words read the stored choice of the kind; ALL and SEL force the all-components field
// in memory only.
TEST_F(HzEntryTest, CopyWordsReadTheStoredChoiceAndForceAllInMemory) {
  initialise();
  const struct {
    const wchar_t* word;
    int stored;
    int inMemory;
  } cases[] = {{L"HEIZBACOPYSEL", 1, 0},  {L"HEIZBARESETSEL", 1, 0}, {L"HEIZBACOPYALL", 0, 1},
               {L"HEIZBARESETALL", 0, 1}, {L"HEIZBACOPY", 0, 0},     {L"HEIZBARESET", 1, 1}};
  for (const auto& k : cases) {
    ASSERT_NE(cad->storeIntVariable(CADWrapper::MODULE_HEIZUNG, L"HZ_BTPARAMETER_ALL", k.stored, 1), 0);
    ASSERT_NE(cad->storeIntVariable(CADWrapper::MODULE_HEIZUNG, L"HZ_BTPARAMETER_COPYPAR2", 0, 1), 0);
    if (CString(k.word).Left(10) == L"HEIZBACOPY" || k.inMemory == 0) driver.CancelPick();
    EXPECT_EQ(start(k.word, nullptr), 1);
    EXPECT_EQ(configuration().parameterCopy.all, k.inMemory) << CString(k.word).GetString();
    EXPECT_EQ(configuration().parameterCopy.copyLengths, 0);
    EXPECT_EQ(intVar(L"HZ_BTPARAMETER_ALL", 1), k.stored);
  }
  EXPECT_EQ(driver.Remaining(), 0u);
}

// A handler that throws is caught at the entry: the group is rolled back, the failure logged and
// shown, the answer 0; the module stays usable.
TEST_F(HzEntryTest, AThrowingHandlerIsRolledBackAndAnswersZero) {
  initialise();
  // The scripted driver raises on a window nobody expected.
  EXPECT_EQ(start(L"HEIZSTATION", nullptr), 0);
  EXPECT_TRUE(logHas(L"Unerwarteter Fehler im Befehl HEIZSTATION"));
  EXPECT_EQ(CProjectTransaction::groupDepth(), 0);
  EXPECT_EQ(start(L"HEIZHILFE", nullptr), 1);
}

TEST_F(HzEntryTest, EditionsAreComparedExactly) {
  const struct {
    const wchar_t* edition;
    bool known;
    const wchar_t* bomKey;
    const wchar_t* catalogueKey;
    bool articleData;
    bool connectionCheck;  // under the test host's kind 1
    bool layers3d;
  } cases[] = {
      {L"VexaroKD", true, L"VXHEIZSTL", L"RN_USER", true, false, true},
      {L"VexaroMX", true, L"VXHEIZSTL", L"RN_USER", true, false, true},
      {L"VexaroTQ", true, L"VXHEIZSTL", L"RN_USER", true, false, true},
      {L"Dremlo", true, L"HHEIZSTL", L"HARNEK_BER", false, false, true},
      {L"DremloRidazo", true, L"HHEIZSTL", L"HARNEK_BER", false, false, true},
      {L"KALCAD", true, L"KHEIZSTL", L"KALDR_BER", false, true, false},
      {L"KALCADInt", true, L"KHEIZSTL", L"KALDR_BER", false, true, false},
      {L"Calvero", true, L"BDHEIZSTL", L"BRND_BER", true, false, true},
      {L"CalveroNova", true, L"BDHEIZSTL", L"BRND_BER", true, false, true},
      {L"vexarokd", false, nullptr, nullptr, false, false, false},
      {L"KALCAD ", false, nullptr, nullptr, false, false, false},
      {L"", false, nullptr, nullptr, false, false, false},
  };
  ASSERT_EQ(cad->getHostType(), 1);
  for (const auto& k : cases) {
    ResetHeatModuleForTest();
    CLocalizer::instance()->SetEditionData(k.edition, L"21.0.0");
    if (!k.known) driver.Answer(IDOK, CString(L"Rodevuze Heizung: unknown version name: ") + k.edition);
    EXPECT_EQ(start(L"HEIZHILFE", nullptr), k.known ? 1 : 0) << CString(k.edition).GetString();
    EXPECT_EQ(IsModuleInitialized(), k.known);
    if (!k.known) continue;
    const HzEditionProfile& p = GetHzEditionProfile();
    EXPECT_EQ(p.bomKey, CString(k.bomKey));
    EXPECT_EQ(p.catalogueKey, CString(k.catalogueKey));
    EXPECT_EQ(p.useArticleData, k.articleData);
    EXPECT_EQ(p.checkConnectionSystems, k.connectionCheck);
    EXPECT_EQ(p.offer3dLayerCapture, k.layers3d);
    EXPECT_TRUE(p.offerFittingSurcharge);
    EXPECT_EQ(configuration().bomKey, CString(k.bomKey)) << CString(k.edition).GetString();
  }
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  // The message names the empty edition with nothing after it.
  EXPECT_EQ(driver.Messages().back().text, CString(L"Rodevuze Heizung: unknown version name: "));

  // Outside the drawing-database host the connection check of Dremlo is on; KALCAD in Ukraine
  // (region token in small letters) takes the Russian catalogue.
  ASSERT_TRUE(SelectHzEditionProfile(L"Dremlo", 2));
  EXPECT_TRUE(GetHzEditionProfile().checkConnectionSystems);
  CLocalizer::instance()->changeRegionTo(L"ukr");
  ASSERT_TRUE(SelectHzEditionProfile(L"KALCAD", 1));
  EXPECT_EQ(GetHzEditionProfile().catalogueKey, CString(L"KALDR_BER_RUS"));
  CLocalizer::instance()->changeRegionTo(L"DEU");
  CLocalizer::instance()->SetEditionData(L"VexaroKD", L"21.0.0");

  // After a failure the next command tries again.
  ResetHeatModuleForTest();
  CLocalizer::instance()->SetEditionData(L"Unbekannt", L"21.0.0");
  driver.Answer(IDOK, L"unknown version name: Unbekannt");
  EXPECT_EQ(start(L"HEIZHILFE", nullptr), 0);
  CLocalizer::instance()->SetEditionData(L"VexaroKD", L"21.0.0");
  EXPECT_EQ(start(L"HEIZHILFE", nullptr), 1);
  // A second start returns at once and leaves the profile.
  GetHzEditionProfile().bomKey = L"X";
  EXPECT_TRUE(InitializeModule(true));
  EXPECT_EQ(GetHzEditionProfile().bomKey, CString(L"X"));
}

TEST_F(HzEntryTest, ModuleTitle) {
  const struct {
    const wchar_t* format;
    const wchar_t* title;
  } cases[] = {
      {L"Vexaro %s", L"Vexaro Heizungsrodevuze"},
      {L"%s", L"Heizungsrodevuze"},
      {L"100%% %s", L"100%% Heizungsrodevuze"},
      {L"%d %s", L"%d Heizungsrodevuze"},
      {L"%s und %s", L"Heizungsrodevuze"},
      {L"Ohne Platzhalter", L"Heizungsrodevuze"},
      {L"%S", L"Heizungsrodevuze"},
  };
  for (const auto& k : cases) {
    namedreg::SetNamedString(L"FTR_MODULENAME_FORMATSTR", k.format);
    EXPECT_EQ(GetModuleTitle(), CString(k.title)) << CString(k.format).GetString();
  }
  namedreg::SetNamedString(L"FTR_MODULENAME_FORMATSTR", nullptr);
  EXPECT_EQ(GetModuleTitle(), CString(L"Vexaro Heizungsrodevuze"));
  SetHzNetKind(1);
  EXPECT_EQ(GetModuleTitle(), CString(L"Vexaro Kälterodevuze"));
  namedreg::SetNamedString(L"FTR_PRODUKTNAME_KAELTE", L"Kühlplan");
  EXPECT_EQ(GetModuleTitle(), CString(L"Kühlplan"));
  SetHzNetKind(0);
  EXPECT_EQ(GetModuleTitle(), CString(L"Vexaro Heizungsrodevuze"));
}

TEST_F(HzEntryTest, WithoutCataloguesTheStartFailsAndTheNextCommandRetries) {
  const CString root = vxInstall::GetInstallRoot();
  const std::filesystem::path empty = std::filesystem::path(tempFile("leer"));
  std::filesystem::create_directories(empty);
  vxInstall::SetInstallRoot(AfxWindowsPath(empty.string() + "/"));
  vxCatalogManager::release();
  driver.Answer(IDOK, L"Es konnten keine Materialmanagement-Dateien (*.MMD) geladen werden");
  EXPECT_EQ(start(L"HEIZHILFE", nullptr), 0);
  EXPECT_FALSE(IsModuleInitialized());
  // The drawing-database host keeps what was made (host kind 1).
  EXPECT_NE(GetHzKonfiguration(), nullptr);

  vxInstall::SetInstallRoot(root);
  vxCatalogManager::release();
  EXPECT_EQ(start(L"HEIZHILFE", nullptr), 1);
  EXPECT_TRUE(IsModuleInitialized());
  EXPECT_EQ(driver.Remaining(), 0u);
}

// Reloading the project data leaves the process's numeric locale alone.
TEST_F(HzEntryTest, ReloadKeepsTheNumericLocale) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  initialise();
  EXPECT_TRUE(ReloadHzProjectData(nullptr));
  EXPECT_EQ(start(L"HEIZHILFE", L"c"), 1);
  EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), before);
}

// The start-up lists: the filter list and the colour-display list, both emptied first.
TEST_F(HzEntryTest, StartUpListsAreFilledOnce) {
  GetFilterEintragsManager().addEintrag(L"alt", 99, 0, 0, 0, 0);
  initialise();
  SetupHzModuleLists();
  FilterEintragsManager& filters = GetFilterEintragsManager();
  ASSERT_EQ(filters.GetSize(), 6);
  const int ids[] = {0, 1, 2, 3, 4, 10000};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(filters.GetAt(i).m_id, ids[i]);
  EXPECT_EQ(filters.GetAt(3).m_caption, CString(L"Stichleitung"));
  EXPECT_EQ(filters.GetAt(5).m_separatorBefore, 1);
  EXPECT_EQ(filters.GetAt(5).m_ticked, 1);
  colorDisplayEintragManager& colours = GetColorDisplayEintragManager();
  ASSERT_EQ(colours.GetSize(), 5);
  EXPECT_EQ(colours.getTitle(), CString(L"Anzeige der Umgebungsdaten"));
  EXPECT_EQ(colours.GetAt(0).m_key, CString(L"CLR_MATEINSTELLUNG"));
  EXPECT_EQ(colours.GetAt(4).m_key, CString(L"CLR_UMGTEMP"));
  EXPECT_EQ(colours.GetAt(2).m_separatorAfter, 0);
  EXPECT_EQ(colours.GetAt(3).m_separatorAfter, 1);
}

}  // namespace
