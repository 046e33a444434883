// The drainage start dialog driven by a script: "Produktdaten" by edition, the buttons opening
// their dialogs (left with Cancel), the picture; pictures of the start and names dialogs for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <afx/ui/driver.h>
#include <PipeTab/PipeTabDlg.h>
#include <netframework/ModuleImages.h>
#include <netframework/NetPrintDialog.h>

#include "DrainHostFixture.h"
#include "drainnet/AwComponentCommands.h"
#include "drainnet/AwMainDialogs.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/EditionProfile.h"

namespace {

std::string MdPicture(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }
// Uses EXPECT rather than ASSERT, so a picture that can't be written is reported but the dialog
// script still runs to its end. A text snapshot of the same window goes beside the picture, under
// the picture's path plus ".txt".
void MdSavePicture(CWnd& w, const std::string& png) {
  CString why;
  EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
  std::ofstream(png + ".txt") << AfxSnapshot(&w).ToUtf8();
}

// Copies the whole profile on entry and writes it back through the returned reference on exit, so
// a test may change any field and later tests still see the old values, even after an early
// return.
class ProfileScope {
 public:
  ProfileScope() : m_saved(GetEditionProfile()) {}
  ~ProfileScope() { GetEditionProfile() = m_saved; }
  ProfileScope(const ProfileScope&) = delete;
  ProfileScope& operator=(const ProfileScope&) = delete;

 private:
  EditionProfile m_saved;
};

class AwMainDialogTest : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
    // here before the module is started.
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitializeModule(false), 1);
    // The catalogue must be stored before OnDrawingActivated, which takes it over at the drawing
    // switch.
    ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"HERSTELLER_KATALOG1986", L"NORMAW", 0), 0);
    ASSERT_EQ(OnDrawingActivated(nullptr), 1);
    scope.emplace(driver);
    driver.SetStrict();
  }
  void TearDown() override {
    // Ends the driver's hold on user interaction before the module shuts down; does nothing if
    // SetUp returned before the scope was made.
    scope.reset();
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
  // Declared before the scope that refers to it: members are destroyed in reverse order, so the
  // driver outlives the scope.
  CScriptedDriver driver;
  std::optional<CUserInteractionDriverScope> scope;
};

}  // namespace

TEST_F(AwMainDialogTest, ProductDataButtonFollowsTheEdition) {
  ProfileScope profile;
  for (bool allowed : {false, true}) {
    GetEditionProfile().productDataButton = allowed;
    // Each flag starts at the value that fails its check, so a script step that never ran can't
    // pass unnoticed.
    bool shown = !allowed, others = false, picture = false;
    driver.ExpectDialog(CMainDialog::IDD)
        .Do([&](CWnd& w) {
          shown = w.GetDlgItem(CMainDialog::IDC_PRODUCT_DATA)->IsWindowVisible() != FALSE;
          others = w.GetDlgItem(CMainDialog::IDC_NAMES)->IsWindowVisible() != FALSE &&
                   w.GetDlgItem(CMainDialog::IDC_CALCULATION)->IsWindowVisible() != FALSE;
          const auto& main = static_cast<CMainDialog&>(w);
          // "AbwasserDialog.bmp" has 18 characters; only the end of the path is compared, as the
          // folder depends on the installation.
          picture = main.picture().HasImage() && main.picture().GetImagePath().Right(18) == L"AbwasserDialog.bmp";
          if (!picture)
            ADD_FAILURE() << GetModuleImageFolder().ToUtf8() << " / " << main.picture().GetImagePath().ToUtf8();
        })
        .Press(IDOK);
    EXPECT_EQ(RunAwMainDialog(), IDOK);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(shown, allowed);
    EXPECT_TRUE(others);
    EXPECT_TRUE(picture);
  }
}

TEST_F(AwMainDialogTest, ButtonsOpenTheirDialogsOverTheStartDialog) {
  const std::string mainPng = MdPicture("drainnet-cmaindialog.png");
  const std::string namesPng = MdPicture("drainnet-cstraengedialog.png");
  AddBenennungName(GetAwConfig()->namingLists, 0, L"S1");
  AddBenennungName(GetAwConfig()->namingLists, 0, L"S2 Küche");
  using M = CMainDialog;
  // The script is queued in full before the dialog runs. Each later round addresses the start
  // dialog with In(M::IDD), presses a button and returns to In(0) before the next dialog is
  // expected. Printing first brings a message that the network is not yet captured, which must be
  // answered before the print dialog comes.
  driver.ExpectDialog(M::IDD)
      .Do([&](CWnd& w) { MdSavePicture(w, mainPng); })
      .Press(M::IDC_NAMES)
      .ExpectDialog(CStraengeDialog::IDD)
      .Choose(CStraengeDialog::IDC_NAMES, 1)
      .Do([&](CWnd& w) {
        EXPECT_NE(w.GetDlgItem(CStraengeDialog::IDC_REMOVE)->IsWindowEnabled(), FALSE);
        MdSavePicture(w, namesPng);
      })
      .Press(IDCANCEL)
      .In(M::IDD)
      .Press(M::IDC_COMPONENTS)
      .In(0)
      .ExpectDialog(CBauteileDialog::IDD)
      .Press(IDOK)
      .In(M::IDD)
      .Press(M::IDC_PIPE_TABLES)
      .In(0)
      .ExpectDialog(CPipeTabDlg::IDD)
      .Press(IDCANCEL)
      .In(M::IDD)
      .Press(M::IDC_PRINT)
      .In(0)
      .Answer(IDOK, L"Netz ist noch nicht korrekt erfasst!")
      .ExpectDialog(CNetPrintDialog::IDD)
      .Press(IDCANCEL)
      .In(M::IDD)
      .Press(IDOK);
  EXPECT_EQ(RunAwMainDialog(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  // Decodes the files with a separate image library, so an empty or damaged file fails, as does a
  // picture 300 pixels wide or less.
  for (const std::string& png : {mainPng, namesPng})
    EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys; from PIL import Image; i=Image.open(sys.argv[1]); "
                     "print(i.format, i.size[0] > 300)\" '" +
                     png + "'"),
              "PNG True\n")
        << png;
}

// The insulation list: one "ungedämmt" entry however often it is prepared, then the stored entries
// of the rule set "EN12056".
TEST_F(AwMainDialogTest, InsulationListHoldsOneUninsulatedEntryAndTheStoredOnes) {
  const CString savedKey = DaemmungRuleSetKey();
  DaemmungTabelle stored;
  auto* entry = new DaemmungTabellenEintrag;
  entry->m_text1 = L"7";
  entry->m_text2 = L"Mineralwolle 20 mm";
  stored.AddTail(entry);
  // The key selects the rule set under which the next line stores the entry.
  DaemmungRuleSetKey() = L"EN12056";
  StoreDaemmungTabelle(stored);
  FreeDaemmungTabelle(stored);
  DaemmungRuleSetKey() = L"DIN1988";  // another module's key: the preparation sets its own
  DaemmungTabelle table;
  PrepareDaemmungListe(table);
  // The second call must replace the first result: two entries remain, one uninsulated and one
  // stored, where appending would give four.
  PrepareDaemmungListe(table);
  EXPECT_EQ(DaemmungRuleSetKey(), CString(L"EN12056"));
  ASSERT_EQ(table.GetCount(), 2);
  int uninsulated = 0;
  for (POSITION p = table.GetHeadPosition(); p;) {
    const DaemmungTabellenEintrag* e = table.GetNext(p);
    if (e->key() == L"*") {
      ++uninsulated;
      EXPECT_EQ(e->application(), CString(L"ungedämmt"));
    }
  }
  EXPECT_EQ(uninsulated, 1);
  EXPECT_EQ(table.GetTail()->key(), CString(L"7"));
  FreeDaemmungTabelle(table);
  DaemmungRuleSetKey() = savedKey;
}
