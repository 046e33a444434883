// The heating pipe-section dialogs on the captured two-circuit drawing, as the calculation dialog's
// buttons open them: a length equal to the calculated one stays "not edited", another one is the
// section's own; a bypass keeps its simultaneity with a message while its other values are taken;
// the settings dialog assigns only the ticked values to the sections of a window selection and
// resets them; a picture of each for review.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <afx/ui/driver.h>
#include <draw2d/CairoBackend.h>

#include "HzEntryFixture.h"
#include "heatnet/HzTsDialogs.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

class HzSectionDialogs : public HzCapturingFixture {
 protected:
  void SetUp() override {
    HzCapturingFixture::SetUp();
    if (HasFatalFailure()) return;
    draw2d::InstallBackend();
    folder = ownTempFolder("hzsections");
    openCaptured();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(GetHzNetwork()->findTeilstreckeOfBauteil(L"65", section) && section);
    configuration().netState = 2;
  }
  void TearDown() override {
    CTsEditDialog::lastRect() = CRect(-1, -1, -1, -1);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    HzCapturingFixture::TearDown();
  }
  CString text(CWnd& w, UINT id) {
    CString t;
    w.GetDlgItemText(id, t);
    return t;
  }
  void picture(CWnd& w, const char* name) {
    CString why;
    // Kept for review in the temporary folder's "heatnet-pictures".
    const std::filesystem::path review = std::filesystem::temp_directory_path() / "heatnet-pictures";
    std::filesystem::create_directories(review);
    EXPECT_TRUE(AfxSaveWindowPicture(&w, CString((review / name).string().c_str()), &why)) << why.ToUtf8();
  }
  std::filesystem::path folder;
  vxNetTeilstrecke* section = nullptr;
};

CString Number(double value) {
  CString t;
  t.Format(L"%g", value);
  return t;
}

}  // namespace

// OK with the calculated length keeps the section without a length of its own; a length 1 m
// longer is kept as the section's (the network to be calculated again), and the dialog opens
// again where it was closed.
TEST_F(HzSectionDialogs, EditLengthEqualToTheCalculatedOneIsNotEdited) {
  ASSERT_FALSE(section->hasFixedLength());
  const double calculated = std::floor(section->getDrawnLength() * 100.0 + 0.5) / 100.0;
  using D = CTsEditDialog;
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(text(w, D::IDC_LENGTH), Number(calculated));
        EXPECT_EQ(text(w, D::IDC_SIMULTANEITY), CString(L"100"));
        picture(w, "teilstrecke-editieren.png");
      })
      .Press(IDOK);
  CTsEditDialog first(nullptr);
  first.section = section;
  EXPECT_EQ(first.DoModal(), IDOK);
  EXPECT_FALSE(section->hasFixedLength());
  const CRect closed = CTsEditDialog::lastRect();
  EXPECT_GE(closed.left, 0);

  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        EXPECT_EQ(r.TopLeft(), closed.TopLeft());
      })
      .SetText(D::IDC_LENGTH, Number(calculated + 1.0))
      .Press(IDOK);
  CTsEditDialog second(nullptr);
  second.section = section;
  EXPECT_EQ(second.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_TRUE(section->hasFixedLength());
  EXPECT_NEAR(section->getLength(), calculated + 1.0, 1e-4);
  EXPECT_EQ(configuration().netState, 1);
}

// The length, height difference and ambient temperature that differ from the calculated values
// and the configured ambient temperature are shown bold; "Zurücksetzen" shows the calculated ones
// in the normal weight again.
TEST_F(HzSectionDialogs, EditedValuesAreShownBold) {
  const double calculated = std::floor(section->getDrawnLength() * 100.0 + 0.5) / 100.0;
  const double ambient = configuration().ambientTemperature - 273.15;
  struct Case {
    const char* what;
    bool ownLength, ownAmbient;
  };
  const Case cases[] = {{"nothing of its own", false, false},
                        {"a length of its own", true, false},
                        {"an ambient temperature of its own", false, true},
                        {"both", true, true}};
  using D = CTsEditDialog;
  const auto bold = [](CWnd& w, UINT id) {
    LOGFONT lf{};
    CFont* font = w.GetDlgItem(id) ? w.GetDlgItem(id)->GetFont() : nullptr;
    return font && font->GetLogFont(&lf) && lf.lfWeight == FW_BOLD;
  };
  for (const Case& c : cases) {
    section->setGivenLength(c.ownLength ? calculated + 2.5 : 0.0);
    section->getStoredValues().values[7] = c.ownAmbient ? static_cast<float>(ambient + 5.0 + 273.15) : 0.0f;
    driver.ExpectDialog(D::IDD)
        .Do([&](CWnd& w) {
          EXPECT_EQ(bold(w, D::IDC_LENGTH), c.ownLength) << c.what;
          EXPECT_FALSE(bold(w, D::IDC_HEIGHT)) << c.what;
          EXPECT_EQ(bold(w, D::IDC_AMBIENT), c.ownAmbient) << c.what;
          if (c.ownLength && c.ownAmbient) picture(w, "teilstrecke-editiert.png");
        })
        .Press(D::IDC_RESET)
        .Do([&](CWnd& w) {
          for (UINT id : {D::IDC_LENGTH, D::IDC_HEIGHT, D::IDC_AMBIENT}) EXPECT_FALSE(bold(w, id)) << c.what << id;
        })
        .Press(IDCANCEL);
    CTsEditDialog dialog(nullptr);
    dialog.section = section;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  }
}

// A bypass section: a changed simultaneity is refused with the message, the constant loss is taken.
TEST_F(HzSectionDialogs, BypassKeepsItsSimultaneity) {
  section->setKind(kHzLineBypass);
  using D = CTsEditDialog;
  driver.ExpectDialog(D::IDD)
      .SetText(D::IDC_SIMULTANEITY, L"60")
      .SetText(D::IDC_LOSS, L"1500")
      .Press(IDOK)
      .Answer(IDOK, L"Die Gleichzeitigkeit dieser Teilstrecke kann nicht verändert werden!");
  CTsEditDialog dialog(nullptr);
  dialog.section = section;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(section->getStoredValues().shorts[0], 100);
  EXPECT_FLOAT_EQ(section->getStoredValues().values[3], 1500.0f);
}

// Only "Länge" ticked: "Zuweisen <" gives the picked section that length and leaves its limits;
// "Zurücksetzen <" with the simultaneity and R value ticked sets 100 % and clears the local R value
// only; nothing ticked says so.
TEST_F(HzSectionDialogs, SettingsAssignOnlyTheTickedValues) {
  section->getStoredValues().values[4] = 0.6f;  // a local velocity limit of its own
  section->getStoredValues().values[5] = 150.0f;
  section->getStoredValues().shorts[0] = 70;
  using D = CTsEinstDialog;
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(w.IsDlgButtonChecked(D::IDC_USE_RVALUE), BST_CHECKED);
        EXPECT_EQ(text(w, D::IDC_DN), CString(L"-"));
        picture(w, "teilstrecken-einstellen.png");
      })
      .Uncheck(D::IDC_USE_RVALUE)
      .Uncheck(D::IDC_USE_VELOCITY)
      .Press(D::IDC_ASSIGN)
      .Answer(IDOK, L"Es wurden keine Daten ausgewählt.")
      .In(D::IDD)
      .Check(D::IDC_USE_LENGTH)
      .SetText(D::IDC_LENGTH, L"7.5")
      .Press(D::IDC_ASSIGN)
      .PickObjects({L"65", L"FFFFF"})  // an element of no section is passed over
      .In(D::IDD)
      .Uncheck(D::IDC_USE_LENGTH)
      .Check(D::IDC_USE_SIMULTANEITY)
      .Check(D::IDC_USE_RVALUE)
      .Press(D::IDC_RESET)
      .PickObjects({L"65"})
      .In(D::IDD)
      .Press(IDCANCEL);  // the choices are remembered only after "Beenden"
  CTsEinstDialog dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_NEAR(section->getLength(), 7.5, 1e-4);
  EXPECT_FLOAT_EQ(section->getStoredValues().values[4], 0.6f);
  EXPECT_FLOAT_EQ(section->getStoredValues().values[5], 0.0f);
  EXPECT_EQ(section->getStoredValues().shorts[0], 100);
  EXPECT_EQ(configuration().netState, 1);
}
