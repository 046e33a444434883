// The property dialogs of the discharge point, the WC, the stack inlet and the house connection,
// played as a user would; pictures of the discharge point's and the house connection's for review.
#include <gtest/gtest.h>

#include <afx/ui/driver.h>

#include <cwchar>
#include <filesystem>
#include <string>

#include "DrainHostFixture.h"
#include "drainnet/AwStrangeingang.h"
#include "drainnet/Hausanschluss.h"
#include "drainnet/LoadDialogs.h"
#include "drainnet/TypeCodes.h"
#include "drainnet/Verbraucher.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// A control that is missing or has no font counts as not bold.
bool Bold(CWnd& dlg, int id) {
  LOGFONT lf{};
  CFont* font = dlg.GetDlgItem(id) ? dlg.GetDlgItem(id)->GetFont() : nullptr;
  return font && font->GetLogFont(&lf) && lf.lfWeight == FW_BOLD;
}
// Also used for combo boxes, where the text is that of the current selection.
CString Text(CWnd& dlg, int id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return s;
}
// An empty text gives 0.0, so a comparison with 0 does not tell an empty edit from a typed zero.
double Number(CWnd& dlg, int id) { return std::wcstod(Text(dlg, id).GetString(), nullptr); }
// This helper and the next two dereference the control directly, so the id must exist in the
// dialog; Bold accepts a missing one.
bool ReadOnly(CWnd& dlg, int id) { return (dlg.GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }
// A window counts as visible only if its parents are visible too, so this is meaningful only while
// the dialog is on screen.
bool Shown(CWnd& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowVisible() != FALSE; }
bool Enabled(CWnd& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
// Moves the focus to the name edit, so that the edit that had it is left.
void Leave(CWnd& w) { w.GetDlgItem(CAwLoadDialog::IDC_NAME)->SetFocus(); }
std::string Picture(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }
// A failed save is recorded with its reason but does not stop the script, so the dialog is still
// played to its end.
void SavePicture(CWnd& w, const std::string& png) {
  CString why;
  EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
}

}  // namespace

// A basin with two presets (DU 0.5 at DN 40, 0.8 at DN 50): typing the default DU (within 0.001)
// enters nothing, another value is entered and bold; choosing DN 50 takes its preset; switching to
// Qc discards the entered values; OK takes them back.
TEST(DrainLoadDialogs, DischargePointByDuOrQc) {
  // The calculation method in settings.config is changed further down, between two openings of the
  // dialog, to see the captions follow it.
  AwConfigScope settings;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  Verbraucher basin(L"");
  basin.getPresets().Add({0.0, 0.5, 0.0, 40});
  basin.getPresets().Add({0.0, 0.8, 0.0, 50});
  // The first preset is made current; having a DU and no Qc, it opens the dialog with the DU
  // choice active.
  basin.setDefaultValues(basin.getPresets()[0]);
  const std::string png = Picture("drainnet-cverbraucherdlg.png");
  // The steps are queued here and played while showPropertiesDialog runs below. The lambdas
  // capture by reference, so what they use must live until that call returns.
  driver.ExpectDialog(CVerbraucherDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, CVerbraucherDlg::IDC_DU), CString(L"0.5"));
        EXPECT_FALSE(Bold(w, CVerbraucherDlg::IDC_DU));
        // The edit of the choice that is not active is empty as well as read-only.
        EXPECT_EQ(Text(w, CVerbraucherDlg::IDC_QC), CString());
        EXPECT_TRUE(ReadOnly(w, CVerbraucherDlg::IDC_QC));
        EXPECT_FALSE(ReadOnly(w, CVerbraucherDlg::IDC_DU));
        EXPECT_EQ(Text(w, CVerbraucherDlg::IDC_DU_CHOICE), CString(L"Anschlusswert DU"));
        EXPECT_TRUE(Enabled(w, CVerbraucherDlg::IDC_DN));
        // The size is padded with a second blank here, and the comparison is exact.
        EXPECT_EQ(Text(w, CVerbraucherDlg::IDC_DN), CString(L"DN  40"));
      })
      .SetText(CVerbraucherDlg::IDC_DU, L"0.5004")
      .Do(Leave, L"the DU edit is left")
      .Do([&](CWnd& w) { EXPECT_FALSE(Bold(w, CVerbraucherDlg::IDC_DU)); })
      .SetText(CVerbraucherDlg::IDC_DU, L"0,7")
      .Do(Leave, L"the DU edit is left")
      .Do([&](CWnd& w) {
        // A decimal comma is accepted and shown as a point once the edit is left. 0.7 is 0.2 away
        // from the preset's 0.5, far beyond the 0.001 that would make it count as the default;
        // 0.5004 above was only 0.0004 away.
        EXPECT_EQ(Text(w, CVerbraucherDlg::IDC_DU), CString(L"0.7"));
        EXPECT_TRUE(Bold(w, CVerbraucherDlg::IDC_DU));
        SavePicture(w, png);
      })
      .Choose(CVerbraucherDlg::IDC_DN, 1)
      .Press(IDOK);
  EXPECT_EQ(basin.showPropertiesDialog(nullptr), IDOK);
  // The entered 0.7 survives the change to the DN 50 preset: only the default behind it moves from
  // 0.5 to 0.8.
  EXPECT_FLOAT_EQ(basin.getEnteredDU(), 0.7f);
  EXPECT_DOUBLE_EQ(basin.getDefaults().du, 0.8);
  EXPECT_EQ(basin.getDefaults().dn, 50);
  // The size came with the preset and is no entry of its own, so the entered DN stays 0; the
  // negative Qc and flush volume likewise mean nothing entered.
  EXPECT_EQ(basin.getEnteredDN(), 0);
  EXPECT_LT(basin.getEnteredQc(), 0.0f);
  EXPECT_LT(basin.getEnteredSpuelmenge(), 0.0f);
  EXPECT_TRUE(std::filesystem::exists(png));

  // Qc chosen: both entered values are dropped, DU is read-only, the typed Qc is entered.
  driver.ExpectDialog(CVerbraucherDlg::IDD)
      .Press(CVerbraucherDlg::IDC_QC_CHOICE)
      .Do([&](CWnd& w) {
        // The 0.7 entered in the first round is gone from the edit, and Qc starts with the
        // preset's 0.
        EXPECT_EQ(Text(w, CVerbraucherDlg::IDC_DU), CString());
        EXPECT_TRUE(ReadOnly(w, CVerbraucherDlg::IDC_DU));
        EXPECT_EQ(Text(w, CVerbraucherDlg::IDC_QC), CString(L"0"));
      })
      .SetText(CVerbraucherDlg::IDC_QC, L"0.1")
      .Do(Leave, L"the Qc edit is left")
      .Do([&](CWnd& w) { EXPECT_TRUE(Bold(w, CVerbraucherDlg::IDC_QC)); })
      .Press(IDOK);
  EXPECT_EQ(basin.showPropertiesDialog(nullptr), IDOK);
  // Compared with 0.1f because the entry is held as a float: widened to double it is about
  // 0.1000000015, which EXPECT_DOUBLE_EQ would not accept as 0.1.
  EXPECT_DOUBLE_EQ(basin.getContinuousFlow(), 0.1f);
  // With Qc chosen the DU is 0, not the 0.8 of the current preset.
  EXPECT_DOUBLE_EQ(basin.getDischargeUnit(), 0.0);
  EXPECT_TRUE(basin.hasContinuousFlow());

  // SP 30.13330 names the DU choice Q0; "Reset" returns to the first preset by DU; Abbrechen
  // keeps the appliance.
  settings.config.verfahren = 3;
  driver.ExpectDialog(CVerbraucherDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, CVerbraucherDlg::IDC_DU_CHOICE), TranslateModuleText(L"Anschlusswert Q0"));
        // The dialog reopens with the choice that was taken over by the last OK.
        EXPECT_EQ(w.IsDlgButtonChecked(CVerbraucherDlg::IDC_QC_CHOICE), BST_CHECKED);
      })
      .Press(CVerbraucherDlg::IDC_RESET)
      .Do([&](CWnd& w) {
        EXPECT_EQ(w.IsDlgButtonChecked(CVerbraucherDlg::IDC_DU_CHOICE), BST_CHECKED);
        EXPECT_EQ(Text(w, CVerbraucherDlg::IDC_DU), CString(L"0.5"));
        EXPECT_EQ(Text(w, CVerbraucherDlg::IDC_DN), CString(L"DN  40"));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(basin.showPropertiesDialog(nullptr), IDCANCEL);
  // The reset was visible in the dialog, but Cancel must not carry it to the appliance, which
  // still has its entered Qc.
  EXPECT_DOUBLE_EQ(basin.getContinuousFlow(), 0.1f);
}

// A WC with the presets 6 l / DU 2.0 and 9 l / DU 2.5: the current preset is selected; 10001 and
// -3 clear the entered flush volume; a DU 0.5 off the preset is entered; another preset clears the
// entries; OK takes the preset and entered Qc 0.
TEST(DrainLoadDialogs, WcPresetsAndEnteredValues) {
  AwConfigScope settings;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  Verbraucher wc(L"");
  // Same class and same showPropertiesDialog as the basin, but with a WC count the WC dialog is
  // the one expected.
  wc.setWcCount(1);
  wc.getPresets().Add({6.0, 2.0, 0.0, 100});
  wc.getPresets().Add({9.0, 2.5, 0.0, 100});
  // The second preset is current, so the selected index 1 below cannot come from simply
  // preselecting the first row.
  wc.setDefaultValues(wc.getPresets()[1]);
  driver.ExpectDialog(CWCDlg::IDD)
      .Do([&](CWnd& w) {
        CComboBox* presets = static_cast<CComboBox*>(w.GetDlgItem(CWCDlg::IDC_PRESET));
        // ASSERT leaves just this lambda; the remaining steps of the script are still played.
        ASSERT_EQ(presets->GetCount(), 2);
        EXPECT_EQ(presets->GetCurSel(), 1);
        EXPECT_EQ(Text(w, CWCDlg::IDC_PRESET), CString(L"DN 100, Spülmenge 9.0 l, DU 2.5 l/s"));
        EXPECT_EQ(Text(w, CWCDlg::IDC_FLUSH), CString(L"9.0"));
        EXPECT_EQ(Text(w, CWCDlg::IDC_DU), CString(L"2.5"));
        EXPECT_FALSE(Shown(w, CWCDlg::IDC_ADAPT));
        EXPECT_EQ(Text(w, CWCDlg::IDC_DU_LABEL), CString(L"Anschlusswert DU (l/s)"));
      })
      .SetText(CWCDlg::IDC_FLUSH, L"7.5")
      .Do(Leave, L"the flush edit is left")
      .Do([&](CWnd& w) { EXPECT_TRUE(Bold(w, CWCDlg::IDC_FLUSH)); })
      .SetText(CWCDlg::IDC_FLUSH, L"10001")
      .Do(Leave, L"the flush edit is left")
      .Do([&](CWnd& w) {
        // The refused 10001 also drops the 7.5 entered before it: the edit returns to the preset's
        // 9.0 in normal weight.
        EXPECT_EQ(Text(w, CWCDlg::IDC_FLUSH), CString(L"9.0"));
        EXPECT_FALSE(Bold(w, CWCDlg::IDC_FLUSH));
      })
      .SetText(CWCDlg::IDC_DU, L"2.55")  // within 0.1 of the preset: not entered
      .Do(Leave, L"the DU edit is left")
      .Do([&](CWnd& w) { EXPECT_FALSE(Bold(w, CWCDlg::IDC_DU)); })
      .Choose(CWCDlg::IDC_PRESET, 0)
      .Do([&](CWnd& w) {
        // Both edits follow the new preset. In this dialog a preset change clears the entries,
        // whereas the basin keeps its entered DU.
        EXPECT_EQ(Text(w, CWCDlg::IDC_FLUSH), CString(L"6.0"));
        EXPECT_EQ(Text(w, CWCDlg::IDC_DU), CString(L"2.0"));
      })
      .SetText(CWCDlg::IDC_FLUSH, L"-3")
      .Do(Leave, L"the flush edit is left")
      .Do([&](CWnd& w) { EXPECT_EQ(Text(w, CWCDlg::IDC_FLUSH), CString(L"6.0")); })
      .SetText(CWCDlg::IDC_DU, L"1,5")
      .Do(Leave, L"the DU edit is left")
      .Do([&](CWnd& w) { EXPECT_TRUE(Bold(w, CWCDlg::IDC_DU)); })
      .Press(IDOK);
  EXPECT_EQ(wc.showPropertiesDialog(nullptr), IDOK);
  EXPECT_DOUBLE_EQ(wc.getDefaults().spuelmenge, 6.0);
  EXPECT_DOUBLE_EQ(wc.getDefaults().du, 2.0);
  // The last flush input, -3, left nothing entered, so getFlushVolume below falls back to the
  // preset's 6.0.
  EXPECT_LT(wc.getEnteredSpuelmenge(), 0.0f);
  // 1.5 is 0.5 off the preset's 2.0, beyond the 0.1 tolerance, and is therefore kept as an entry.
  EXPECT_FLOAT_EQ(wc.getEnteredDU(), 1.5f);
  // Zero is a real entry here, not the negative mark for a missing one.
  EXPECT_FLOAT_EQ(wc.getEnteredQc(), 0.0f);
  EXPECT_DOUBLE_EQ(wc.getFlushVolume(), 6.0);

  settings.config.verfahren = 3;
  driver.ExpectDialog(CWCDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, CWCDlg::IDC_DU_LABEL),
                  TranslateModuleText(L"Anschlusswert Q0") + L" (" + TranslateModuleText(L"l/s") + L")");
        EXPECT_EQ(Text(w, CWCDlg::IDC_DU), CString(L"1.5"));
        // An entry taken over by an earlier OK is bold as soon as the dialog opens.
        EXPECT_TRUE(Bold(w, CWCDlg::IDC_DU));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(wc.showPropertiesDialog(nullptr), IDCANCEL);
}

// The stack inlet: "(optional)" captions without a design rain; ticking the single-fixture box
// keeps the first flow and clears DUmax; a rain kind computes Qr from area and C (300 × 1.0 ×
// 100 / 10,000 = 3.0 l/s); a C above 1 is refused.
TEST(DrainLoadDialogs, StackInletSingleFixtureAndRain) {
  AwConfigScope settings;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  AwStrangeingang inlet(L"");
  // DU and Qc are both set so that ticking the single-fixture box has to choose between them.
  inlet.du = 4.0;
  inlet.duMax = 2.0;
  inlet.qc = 0.5;
  driver.ExpectDialog(CAwStrangeingangDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, CAwStrangeingangDlg::IDC_AREA_LABEL), TranslateModuleText(L"Fläche (optional)"));
        EXPECT_EQ(Text(w, CAwStrangeingangDlg::IDC_C_LABEL), TranslateModuleText(L"Abflussbeiwert C (optional)"));
        EXPECT_EQ(Text(w, CAwStrangeingangDlg::IDC_RAIN), TranslateModuleText(L"keine Regenspende"));
        EXPECT_EQ(static_cast<CComboBox*>(w.GetDlgItem(CAwStrangeingangDlg::IDC_RAIN))->GetCount(), 4);
        // Without a rain kind Qr is typed by hand; once a kind is chosen it is computed and the
        // edit becomes read-only.
        EXPECT_FALSE(ReadOnly(w, CAwStrangeingangDlg::IDC_QR));
        EXPECT_FALSE(Shown(w, CAwStrangeingangDlg::IDC_QP));
        EXPECT_FALSE(Shown(w, CAwStrangeingangDlg::IDC_STEEP));
        // The dash stands for a minimum DN of 0.
        EXPECT_EQ(Text(w, CAwStrangeingangDlg::IDC_MIN_DN), CString(L"-"));
      })
      .Check(CAwStrangeingangDlg::IDC_SINGLE)
      .Do([&](CWnd& w) {
        // DU comes first and keeps its 4.0, while Qc loses its 0.5. DUmax is cleared and disabled.
        EXPECT_DOUBLE_EQ(Number(w, CAwStrangeingangDlg::IDC_DU), 4.0);
        EXPECT_DOUBLE_EQ(Number(w, CAwStrangeingangDlg::IDC_QC), 0.0);
        EXPECT_DOUBLE_EQ(Number(w, CAwStrangeingangDlg::IDC_DUMAX), 0.0);
        EXPECT_FALSE(Enabled(w, CAwStrangeingangDlg::IDC_DUMAX));
      })
      .SetText(CAwStrangeingangDlg::IDC_QC, L"0.2")
      .Do(Leave, L"the Qc edit is left")
      .Do([&](CWnd& w) {
        // A single fixture has one flow: entering Qc 0.2 sets the DU of 4.0 to 0.
        EXPECT_DOUBLE_EQ(Number(w, CAwStrangeingangDlg::IDC_DU), 0.0);
        EXPECT_DOUBLE_EQ(Number(w, CAwStrangeingangDlg::IDC_QC), 0.2);
      })
      .Choose(CAwStrangeingangDlg::IDC_RAIN, TranslateModuleText(L"Bemessungsregenspende"))
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, CAwStrangeingangDlg::IDC_AREA_LABEL), TranslateModuleText(L"Fläche"));
        EXPECT_TRUE(ReadOnly(w, CAwStrangeingangDlg::IDC_QR));
      })
      .SetText(CAwStrangeingangDlg::IDC_AREA, L"100")
      .Do(Leave, L"the area edit is left")
      .Do([&](CWnd& w) { EXPECT_NEAR(Number(w, CAwStrangeingangDlg::IDC_QR), 3.0, 1e-9); })
      .Choose(CAwStrangeingangDlg::IDC_MIN_DN, L"DN 70")
      .SetText(CAwStrangeingangDlg::IDC_C, L"1.5")
      .Press(IDOK)
      .Answer(IDOK)
      .SetText(CAwStrangeingangDlg::IDC_C, L"1")
      .Press(IDOK);
  EXPECT_EQ(inlet.showPropertiesDialog(nullptr), IDOK);
  // The one message is the refusal of C 1.5. Answer closes it, the dialog stays open, and the
  // second OK succeeds with C 1.
  ASSERT_EQ(driver.Messages().size(), 1u);
  EXPECT_TRUE(inlet.single);
  EXPECT_DOUBLE_EQ(inlet.du, 0.0);
  EXPECT_DOUBLE_EQ(inlet.duMax, 0.0);
  EXPECT_DOUBLE_EQ(inlet.qc, 0.2);
  // Kind 0 is the design rain chosen in the list; -1 would mean that Qr is taken as stored.
  EXPECT_EQ(inlet.rainKind, 0);
  EXPECT_DOUBLE_EQ(inlet.area, 100.0);
  // Computed in floating point, hence the tolerance instead of an exact comparison.
  EXPECT_NEAR(inlet.qr, 3.0, 1e-9);
  EXPECT_EQ(inlet.minDn, 70);

  // SP 30.13330: Q0 captions, no century rain, the slope box shown.
  settings.config.verfahren = 3;
  driver.ExpectDialog(CAwStrangeingangDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, CAwStrangeingangDlg::IDC_DU_LABEL), TranslateModuleText(L"Anschlusswert Q0"));
        EXPECT_EQ(Text(w, CAwStrangeingangDlg::IDC_DUMAX_LABEL), TranslateModuleText(L"Anschlusswert Q0max"));
        // One entry fewer than the four listed before the method was changed.
        EXPECT_EQ(static_cast<CComboBox*>(w.GetDlgItem(CAwStrangeingangDlg::IDC_RAIN))->GetCount(), 3);
        EXPECT_TRUE(Shown(w, CAwStrangeingangDlg::IDC_STEEP));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(inlet.showPropertiesDialog(nullptr), IDCANCEL);
}

// The house connection: the summary of its section, the zeta hidden in a gravity section; the
// installation name taken. Without a section the zeta shows and a zeta above 100 is refused.
TEST(DrainLoadDialogs, HouseConnectionSummaryAndZeta) {
  AwConfigScope settings;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  vxNetTeilstrecke section;
  // This medium makes the section a gravity one, which is what hides the zeta.
  section.setMedium(AW_MED_SCHMUTZ);
  CTsDaten& d = section.getTsDaten();
  d.du = 3.1f;
  d.qww = 0.88f;
  d.qtot = 0.88f;
  d.wcs = 1;
  d.dn = 100;
  Hausanschluss ha(L"");
  ha.setTeilstrecke(&section);
  // Built by the same function as the expected dialog text, so equality alone would also hold for
  // an empty summary; the search for 0.88 below checks that the section's flow is in it.
  const CString summary = BuildHausanschlussSummary(&section);
  const std::string png = Picture("drainnet-chausanschlussdlg.png");
  driver.ExpectDialog(CHausanschlussDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, CHausanschlussDlg::IDC_SUMMARY), summary);
        EXPECT_NE(summary.Find(L"0.88"), -1);
        EXPECT_FALSE(Shown(w, CHausanschlussDlg::IDC_ZETA));
        // The edit shows the stored name, which is still empty, and not the placeholder that the
        // name label gives.
        EXPECT_EQ(Text(w, CHausanschlussDlg::IDC_SYSTEM), CString());
        SavePicture(w, png);
      })
      .SetText(CHausanschlussDlg::IDC_SYSTEM, L"Anlage Süd")
      .Press(IDOK);
  EXPECT_EQ(ha.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(ha.getStoredAnlagenName(), CString(L"Anlage Süd"));
  // OK in a dialog with the zeta hidden must leave the default untouched.
  EXPECT_FLOAT_EQ(ha.getZeta(), Hausanschluss::kDefaultZeta);
  EXPECT_TRUE(std::filesystem::exists(png));

  // The same house connection is reused, so the second round starts with the name from the first.
  ha.setTeilstrecke(nullptr);
  driver.ExpectDialog(CHausanschlussDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(Shown(w, CHausanschlussDlg::IDC_ZETA));
        EXPECT_EQ(Text(w, CHausanschlussDlg::IDC_SUMMARY), TranslateModuleText(L"Netz ist noch nicht erfasst!"));
      })
      .SetText(CHausanschlussDlg::IDC_ZETA, L"150")
      .Press(IDOK)
      .Answer(IDOK)
      .SetText(CHausanschlussDlg::IDC_ZETA, L"2.5")
      .Press(IDOK);
  EXPECT_EQ(ha.showPropertiesDialog(nullptr), IDOK);
  // One message, for the refused 150; the dialog stays open and takes 2.5 with the second OK.
  ASSERT_EQ(driver.Messages().size(), 1u);
  EXPECT_FLOAT_EQ(ha.getZeta(), 2.5f);
  // The name was not touched in this round and must pass through OK unchanged.
  EXPECT_EQ(ha.getStoredAnlagenName(), CString(L"Anlage Süd"));
}
