// The command entry in the real host: words, the re-capture request, the
// copy flags, editions, the failure without catalogues, and a handler that
// fails.
#include <corebase/HelpManager.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>

#include "PotableHostFixture.h"

namespace {

class EntryTest : public PotableHostFixture {};

TEST_F(EntryTest, WordsCompareWithoutCaseButNotWithALeadingBlank) {
  struct Case {
    const wchar_t* word;
    int answer;
    bool helpOpened;
  };
  const Case cases[] = {
      {L"1988HILFE", 1, true},   {L"1988hilfe", 1, true},   {L"1988Hilfe", 1, true},
      {L" 1988HILFE", 0, false}, {L"1988HILFE ", 0, false}, {L"HILFE", 0, false},
  };
  for (const Case& c : cases) {
    CHelpManager::instance()->ClearOpenedTopics();
    EXPECT_EQ(start(c.word), c.answer) << CString(c.word).GetString();
    EXPECT_EQ(CHelpManager::instance()->GetOpenedTopics(),
              c.helpOpened ? std::vector<UINT>{0x1F6F0000u} : std::vector<UINT>{})
        << CString(c.word).GetString();
  }
  EXPECT_EQ(CProjectTransaction::groupDepth(), 0);
}

// Every word of the table is known; a word whose work comes later shows one
// message naming it, in lower case too; the component commands end at their
// first pick when it is cancelled. "_UNITTEST_TEXTOUT_PW" captures and
// calculates: the module object's test runs it.
TEST_F(EntryTest, EveryWordOfTheTableIsKnown) {
  initialise();
  ASSERT_NE(cad->storeIntVariable(kTW, L"TW_BTPARAMETER_ALL", 0, 1), 0);  // the copy and reset select
  const wchar_t* words[] = {L"1988",
                            L"1988KONFIG",
                            L"1988UMGEBUNG",
                            L"1988PIPETAB",
                            L"1988VENTILE",
                            L"1988BERECHNUNG",
                            L"1988BESCHRIFTUNG",
                            L"1988DRUCKEN",
                            L"1988ZPUMPEN",
                            L"1988BAUTEILE",
                            L"1988NUTZEINH",
                            L"1988PRODUKTE",
                            L"1988EINBAUART",
                            L"1988ISOTAB",
                            L"1988MATEINTRAEGE",
                            L"1988HILFE",
                            L"1988BAKLASSIFIZIEREN",
                            L"1988BADEFINIEREN",
                            L"1988BAMATERIAL",
                            L"1988BAEDIT",
                            L"1988BAANSCHLUESSE",
                            L"1988BACOPY",
                            L"1988BARESET",
                            L"1988BACOPYALL",
                            L"1988BACOPYSEL",
                            L"1988BARESETALL",
                            L"1988BARESETSEL",
                            L"doAppExceptionHandling",
                            L"SHOWFLOWSTATE",
                            L"SHOWANSCHLUSSKEY"};
  for (const wchar_t* word : words) {
    CString w(word);
    // The labels of this host need no dialog: without a network there is nothing to label.
    const bool silent = w == L"1988HILFE" || w == L"doAppExceptionHandling" || w == L"1988BESCHRIFTUNG";
    const bool shows = w == L"SHOWFLOWSTATE" || w == L"SHOWANSCHLUSSKEY";
    // The pick commands end at their first prompt; the reset of every
    // component answers with its count.
    const bool picks = w.Left(6) == L"1988BA" && w != L"1988BAUTEILE" && w != L"1988BARESETALL";
    if (shows)
      driver.Answer(IDOK, L"Es ist noch kein Netz erfasst!");
    else if (w == L"1988BARESETALL")
      driver.Answer(IDOK, L"gewählten Bauteilen wurden zurückgesetzt.");
    else if (picks)
      driver.CancelPick();
    else if (w == L"1988EINBAUART")
      driver.ExpectDialog(26109).Press(IDOK);  // the installation-type dialog
    else if (!silent)
      driver.Answer(IDOK, L"Der Befehl " + w + L" ist");
    settings().networkState = 4;
    CString lower = w;
    lower.MakeLower();
    EXPECT_EQ(start(lower), 1) << w.GetString();
    EXPECT_EQ(settings().networkState, w == L"doAppExceptionHandling" ? 0 : 4) << w.GetString();
  }
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

TEST_F(EntryTest, NullAndEmptyWordsDoNothing) {
  EXPECT_EQ(start(nullptr), 0);
  EXPECT_EQ(start(L""), 0);
  EXPECT_FALSE(IsModuleInitialized());
  EXPECT_EQ(GetModuleSettings(), nullptr);
  EXPECT_TRUE(driver.Messages().empty());
}

TEST_F(EntryTest, BridgeBindsTheModuleWithItsCallingValue) { EXPECT_NE(GetNetModuleState().callingModule, 0); }

TEST_F(EntryTest, RecaptureRequestIsTakenOverForAnyWord) {
  initialise();
  for (const wchar_t* word : {L"1988HILFE", L"UNBEKANNT", L"1988BACOPY"}) {
    settings().networkState = 3;
    ASSERT_NE(cad->storeIntVariable(kTW, L"TW_NEUERFASSEN", 1, 3), 0);
    if (CString(word) == L"1988BACOPY") driver.CancelPick();  // the origin
    start(word);
    EXPECT_EQ(settings().networkState, 0) << CString(word).GetString();
    EXPECT_EQ(intVar(L"TW_NEUERFASSEN"), 0) << CString(word).GetString();
  }
  // Without a request the state stays.
  settings().networkState = 3;
  start(L"1988HILFE");
  EXPECT_EQ(settings().networkState, 3);
}

TEST_F(EntryTest, CopyWordsForceTheAllComponentsFlagInMemoryOnly) {
  initialise();
  struct Case {
    const wchar_t* word;
    int stored;
    int inMemory;
  };
  const Case cases[] = {
      {L"1988BACOPYSEL", 1, 0},  {L"1988BARESETSEL", 1, 0}, {L"1988BACOPYALL", 0, 1},
      {L"1988BARESETALL", 0, 1}, {L"1988BACOPY", 0, 0},     {L"1988BARESET", 1, 1},
  };
  for (const Case& c : cases) {
    ASSERT_NE(cad->storeIntVariable(kTW, L"TW_BTPARAMETER_ALL", c.stored, 1), 0);
    ASSERT_NE(cad->storeIntVariable(kTW, L"TW_BTPARAMETER_COPYPAR2", 0, 1), 0);
    // A copy asks for its origin first; a reset of every component runs at
    // once and counts them, the others ask for a selection.
    const bool copy = CString(c.word).Find(L"COPY") >= 0;
    if (!copy && c.inMemory)
      driver.Answer(IDOK, L"gewählten Bauteilen wurden zurückgesetzt.");
    else
      driver.CancelPick();
    EXPECT_EQ(start(c.word), 1);
    EXPECT_EQ(settings().parameterCopy.allComponents, c.inMemory) << CString(c.word).GetString();
    EXPECT_EQ(settings().parameterCopy.copyPar2, 0);
    EXPECT_EQ(intVar(L"TW_BTPARAMETER_ALL"), c.stored) << CString(c.word).GetString();
  }
  EXPECT_EQ(driver.Remaining(), 0u);
}

TEST_F(EntryTest, EditionsAreComparedExactly) {
  struct Case {
    const wchar_t* edition;
    bool known;
    const wchar_t* firm;
  };
  const Case cases[] = {
      {L"VexaroKD", true, L"VEXARO"}, {L"VexaroRS", true, L"VEXARO"},       {L"DremloRidazo", true, L"HARNEK"},
      {L"KALCADInt", true, L"KALDR"}, {L"CalveroMorvic", true, L"BRENDAL"}, {L"vexarokd", false, nullptr},
      {L"KALCAD ", false, nullptr},   {L"21.0.0", false, nullptr},
  };
  for (const Case& c : cases) {
    ResetModuleForTest();
    CLocalizer::instance()->SetEditionData(c.edition, L"21.0.0");
    if (!c.known) driver.Answer(IDOK, CString(L"unknown version name: ") + c.edition);
    EXPECT_EQ(start(L"1988HILFE"), c.known ? 1 : 0) << CString(c.edition).GetString();
    EXPECT_EQ(IsModuleInitialized(), c.known);
    if (c.known) {
      EXPECT_EQ(GetModuleProfile().firmKey, CString(c.firm));
    }
  }
  EXPECT_EQ(driver.Remaining(), 0u);
  // The next command after a failure tries again.
  CLocalizer::instance()->SetEditionData(L"VexaroKD", L"21.0.0");
  ResetModuleForTest();
  driver.Answer(IDOK, L"unknown version name");
  CLocalizer::instance()->SetEditionData(L"Unbekannt", L"21.0.0");
  EXPECT_EQ(start(L"1988HILFE"), 0);
  CLocalizer::instance()->SetEditionData(L"VexaroKD", L"21.0.0");
  EXPECT_EQ(start(L"1988HILFE"), 1);
  EXPECT_TRUE(IsModuleInitialized());
}

TEST_F(EntryTest, WithoutCataloguesTheStartFailsAndTheNextCommandRetries) {
  const CString root = vxInstall::GetInstallRoot();
  std::filesystem::create_directories(tempDir() / "leer");
  vxInstall::SetInstallRoot(AfxWindowsPath((tempDir() / "leer").string() + "/"));
  vxCatalogManager::release();
  driver.Answer(IDOK, L"Es konnten keine Materialmanagement-Dateien (*.MMD) geladen werden");
  EXPECT_EQ(start(L"1988HILFE"), 0);
  EXPECT_FALSE(IsModuleInitialized());
  // The bridge's host keeps what was made (host type 1).
  EXPECT_NE(GetModuleSettings(), nullptr);

  vxInstall::SetInstallRoot(root);
  vxCatalogManager::release();
  EXPECT_EQ(start(L"1988HILFE"), 1);
  EXPECT_TRUE(IsModuleInitialized());
  EXPECT_EQ(driver.Remaining(), 0u);
}

TEST_F(EntryTest, AFailingHandlerIsRolledBackAndAnswersZero) {
  initialise();
  // The scripted driver fails on a message nobody expected: the handler of
  // a word whose work comes later raises inside the module.
  EXPECT_EQ(start(L"1988KONFIG"), 0);
  EXPECT_TRUE(logHas(L"Unerwarteter Fehler im Befehl 1988KONFIG"));
  EXPECT_EQ(CProjectTransaction::groupDepth(), 0);
  // The module stays usable.
  EXPECT_EQ(start(L"1988HILFE"), 1);
}

// Two drawings of one run: the re-capture request of the first never
// reaches the second.
TEST_F(EntryTest, RecaptureRequestStaysWithItsDrawing) {
  initialise();
  ASSERT_NE(cad->storeIntVariable(kTW, L"TW_NEUERFASSEN", 1, 3), 0);
  openFixture(L"zweite", "");
  EXPECT_EQ(intVar(L"TW_NEUERFASSEN"), -999);
  settings().networkState = 3;
  EXPECT_EQ(start(L"1988HILFE"), 1);
  EXPECT_EQ(settings().networkState, 3);

  ASSERT_NE(HostBridgeInterface::setCurDb(L"fixture", false), nullptr);
  EXPECT_EQ(intVar(L"TW_NEUERFASSEN"), 1);
  EXPECT_EQ(start(L"1988HILFE"), 1);
  EXPECT_EQ(settings().networkState, 0);
  EXPECT_EQ(intVar(L"TW_NEUERFASSEN"), 0);
}

}  // namespace
