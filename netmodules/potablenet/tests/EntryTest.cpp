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

// Every word of the table is known and runs its handler, in lower case too:
// the dialog words open their dialog (cancelled here), the component commands end at their first pick
// when it is cancelled. "_UNITTEST_TEXTOUT_PW" captures and calculates: the
// module object's test runs it.
TEST_F(EntryTest, EveryWordOfTheTableIsKnown) {
  initialise();
  ASSERT_NE(cad->storeIntVariable(kTW, L"TW_BTPARAMETER_ALL", 0, 1), 0);  // the copy and reset select
  struct Case {
    const wchar_t* word;
    UINT dialog;            // the dialog it opens (cancelled), 0 for none
    const wchar_t* answer;  // a message it shows first, or null
    bool picks;             // ends at its first pick
    int stateAfter;         // the network state from 4, -1 for any
  };
  const UINT config = cad->getHostKind() == HostKind::Editorless ? 30077u : 26127u;
  const Case cases[] = {
      {L"1988", 20130, nullptr, false, 4},
      {L"1988KONFIG", config, nullptr, false, 4},
      {L"1988UMGEBUNG", 30068, nullptr, false, 4},
      {L"1988PIPETAB", 220, nullptr, false, 4},
      {L"1988VENTILE", 30500, nullptr, false, 4},
      // From a captured state the calculation asks whether components changed; this host (kind 1)
      // opens no dialog.
      {L"1988BERECHNUNG", 0, L"Wurden Bauteile im Rodevuze hinzugefügt oder entfernt?", false, -1},
      {L"1988BESCHRIFTUNG", 0, nullptr, false, 4},
      {L"1988DRUCKEN", 33002, nullptr, false, 4},  // state 4: no question
      {L"1988ZPUMPEN", 30510, nullptr, false, 4},
      {L"1988BAUTEILE", 20138, nullptr, false, 4},
      {L"1988NUTZEINH", 30080, nullptr, false, 4},
      {L"1988PRODUKTE", 20189, nullptr, false, 4},
      {L"1988EINBAUART", 26109, nullptr, false, 4},
      {L"1988ISOTAB", 27133, nullptr, false, 4},
      {L"1988MATEINTRAEGE", 27135, nullptr, false, 4},
      {L"1988HILFE", 0, nullptr, false, 4},
      {L"1988BAKLASSIFIZIEREN", 0, nullptr, true, 4},
      {L"1988BADEFINIEREN", 0, nullptr, true, 4},
      {L"1988BAMATERIAL", 0, nullptr, true, 4},
      {L"1988BAEDIT", 0, nullptr, true, 4},
      {L"1988BAANSCHLUESSE", 0, nullptr, true, 4},
      {L"1988BACOPY", 0, nullptr, true, 4},
      {L"1988BARESET", 0, nullptr, true, 4},
      {L"1988BACOPYALL", 0, nullptr, true, 4},
      {L"1988BACOPYSEL", 0, nullptr, true, 4},
      {L"1988BARESETALL", 0, L"gewählten Bauteilen wurden zurückgesetzt.", false, 4},
      {L"1988BARESETSEL", 0, nullptr, true, 4},
      {L"doAppExceptionHandling", 0, nullptr, false, 0},
      {L"SHOWFLOWSTATE", 0, L"Es ist noch kein Netz erfasst!", false, 4},
      {L"SHOWANSCHLUSSKEY", 0, L"Es ist noch kein Netz erfasst!", false, 4},
  };
  for (const Case& c : cases) {
    const CString w(c.word);
    // A question is answered "No"; a message with OK.
    if (c.answer) driver.Answer(CString(c.word) == L"1988BERECHNUNG" ? IDNO : IDOK, c.answer);
    if (c.picks) driver.CancelPick();
    if (c.dialog) driver.ExpectDialog(c.dialog).Press(IDCANCEL);
    // The insulation tables count the opened catalogue as a change: the cancel asks.
    if (c.dialog == 27133) driver.Answer(IDYES, L"Änderungen verwerfen");
    settings().networkState = 4;
    CString lower = w;
    lower.MakeLower();
    EXPECT_EQ(start(lower), 1) << w.GetString() << (log.empty() ? CString() : log.back()).GetString();
    if (c.stateAfter >= 0) {
      EXPECT_EQ(settings().networkState, c.stateAfter) << w.GetString();
    }
    EXPECT_EQ(driver.Remaining(), 0u) << w.GetString() << L": " << driver.RemainingDescription().GetString();
  }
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
