// "HEIZUNG": the main dialog in both network kinds, as a user works it: picture and title of the
// kind, the station button only in heating, the marking box mirroring "MARKIERUNG", buttons
// running their procedures with the dialog still open after them; a picture of it for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <afx/ui/driver.h>
#include <draw2d/CairoBackend.h>

#include "HzEntryFixture.h"
#include "PageReaders.h"
#include "heatnet/HzMainDialog.h"

namespace {

class HzMainDialogTest : public HzEntryFixture {
 protected:
  void SetUp() override {
    HzEntryFixture::SetUp();
    if (HasFatalFailure()) return;
    draw2d::InstallBackend();
    initialise();
  }
};

// Heating: the heating picture and title, the station button shown, the box unchecked in a drawing
// without "MARKIERUNG" and the variable 1 after the first click; "Beschriftung" in the plug-in host
// labels at once in the plug-in host (nothing captured: nothing labelled), "Dämmung" does nothing, "Berechnung" runs the calculation; then "Beenden".
TEST_F(HzMainDialogTest, HeatingDialogRunsItsWorkAreas) {
  ASSERT_EQ(intVar(L"MARKIERUNG", 1), kMissing);
  configuration().netState = 4;  // as after a calculation: the calculation asks before capturing again
  const std::filesystem::path png = ownTempFolder("hzmain") / "heizung-hauptdialog.png";
  CString why;
  driver.ExpectDialog(CMainDialog::IDD)
      .Do([&](CWnd& w) {
        auto& main = static_cast<CMainDialog&>(w);
        CString title;
        w.GetWindowText(title);
        EXPECT_EQ(title, GetModuleTitle());
        EXPECT_FALSE(title.IsEmpty());
        EXPECT_TRUE(main.picture().HasImage());
        EXPECT_EQ(main.picture().GetImagePath().Right(17), CString(L"HeizungDialog.bmp"));
        EXPECT_TRUE(w.GetDlgItem(CMainDialog::IDC_STATION)->IsWindowVisible());
        EXPECT_TRUE(w.GetDlgItem(CMainDialog::IDC_PUMPS)->IsWindowVisible());
        EXPECT_EQ(w.IsDlgButtonChecked(CMainDialog::IDC_SHOW_CONNECTIONS), BST_UNCHECKED);
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.string().c_str()), &why)) << why.ToUtf8();
      })
      .Check(CMainDialog::IDC_SHOW_CONNECTIONS)
      .Do([&](CWnd&) { EXPECT_EQ(intVar(L"MARKIERUNG", 1), 1); })
      .Press(CMainDialog::IDC_LABELLING)
      .Press(CMainDialog::IDC_INSULATION)
      .Press(CMainDialog::IDC_CALCULATION)
      .Answer(IDYES, L"Wurden Bauteile im Rodevuze hinzugefügt oder entfernt?")
      .In(CMainDialog::IDD)
      .Do([](CWnd& w) { EXPECT_TRUE(w.IsWindowVisible()); })
      .Press(IDOK);
  EXPECT_EQ(start(L"HEIZUNG", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  driver.In(0);
  EXPECT_EQ(intVar(L"MARKIERUNG", 1), 1);
  std::string out;
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil: the picture is not read back";
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) +
                                   " -c \"import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                                   "print(im.size[0] > 400, im.size[1] > 300)\" " +
                                   pagereaders::quote(png.string()),
                               out))
      << out;
  EXPECT_EQ(out, "True True\n");
  std::filesystem::remove_all(png.parent_path());
}

// Cooling: the cooling picture and title, the station button hidden; a stored mark shows checked.
TEST_F(HzMainDialogTest, CoolingDialogHidesTheStation) {
  driver.ExpectDialog(CMainDialog::IDD)
      .Do([&](CWnd& w) {
        auto& main = static_cast<CMainDialog&>(w);
        CString title;
        w.GetWindowText(title);
        EXPECT_EQ(title, GetModuleTitle());
        EXPECT_EQ(main.picture().GetImagePath().Right(16), CString(L"KaelteDialog.bmp"));
        EXPECT_FALSE(w.GetDlgItem(CMainDialog::IDC_STATION)->IsWindowVisible());
        EXPECT_TRUE(w.GetDlgItem(CMainDialog::IDC_PUMPS)->IsWindowVisible());
        EXPECT_EQ(w.IsDlgButtonChecked(CMainDialog::IDC_SHOW_CONNECTIONS), BST_CHECKED);
      })
      .Press(IDOK);
  ASSERT_NE(cad->storeIntVariable(CADWrapper::MODULE_KUEHLUNG, L"MARKIERUNG", 1, 1), 0);
  EXPECT_EQ(start(L"HEIZUNG", L"c"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

}  // namespace
