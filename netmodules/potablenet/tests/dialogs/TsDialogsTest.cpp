// The pipe-section settings dialogs on the sized house, scripted in the real host: the edit
// dialog's length spread over the pipes by their drawn lengths, kept and reset; the settings
// dialog's tick boxes, assignment to picked sections (a section picked twice counts twice), a DN
// that one pipe system lacks reported once, "-" releasing the DN, copy from a section, reset, and
// the pressure loss stored in pascals as entered; both opened from the calculation dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../reports/CStringPrint.h"
#include "../sizing/SizedDrawingFixture.h"
#include "corebase/Units.h"
#include "dialogs/TsDialogs.h"
#include "netcommon/UnitSettings.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "dialogs/sizing/CalculationDlg.h"

namespace {

using TsEdit = CTsEditDialog;
using TsSet = CTsEinstDialog;

class TsDialogsTest : public SizedDrawingFixture {
 protected:
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    m_current = net->getCurrentAnlage();
    net->setCurrentAnlage(net->getAnlagen()[0]);
    for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize(); ++i) {
      vxNetTeilstrecke* s = net->getTeilstrecken()[i];
      if (pipes(s).size() == 2 && !twoPipes) twoPipes = s;
    }
    ASSERT_NE(twoPipes, nullptr);
  }
  void TearDown() override {
    if (GetNetContainer()) net->setCurrentAnlage(m_current);
    CTsEditDialog::lastRect() = CRect(-1, -1, -1, -1);
    SizedDrawingFixture::TearDown();
  }
  static std::vector<vxNetBauteil*> pipes(vxNetTeilstrecke* s) {
    std::vector<vxNetBauteil*> out;
    for (INT_PTR k = 0; k < s->getBauteilCount(); ++k)
      if (s->getBauteilAt(k)->getTypeCode() == BT_ROHR) out.push_back(s->getBauteilAt(k));
    return out;
  }
  static CString Text(CWnd& w, UINT id) {
    CString text;
    w.GetDlgItemText(id, text);
    return text;
  }
  static CString Dn(int dn) {
    return vxUnits::base2TargetStringLabeled(static_cast<double>(dn), usNormDurchmesser_DN());
  }

  vxNetTeilstrecke* twoPipes = nullptr;  // pipes drawn 0.90 m and 3.00 m

 private:
  vxNetAnlage* m_current = nullptr;
};

// 7.80 m over pipes drawn 0.90 m and 3.00 m (3.90 m): 0.90 · 7.8 / 3.9 = 1.80 m and 3.00 · 7.8 /
// 3.9 = 6.00 m. Bends, the extra loss (5 hPa = 500 Pa, stored as entered) and the R-value flag go into
// the section values. Reopened, the dialog shows 7.80 m; confirming it keeps the fixed lengths.
// "Zurücksetzen" brings back the drawn 3.90 m and clears bends and loss but not the velocity; OK
// then clears the fixed lengths. More than 10 hPa is refused.
TEST_F(TsDialogsTest, EditDialogSpreadsKeepsAndResetsTheLength) {
  const std::vector<vxNetBauteil*> p = pipes(twoPipes);
  ASSERT_NEAR(p[0]->calculateDrawnLength() + p[1]->calculateDrawnLength(), 3.90, 1e-6);
  driver.ExpectDialog(TsEdit::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, TsEdit::IDC_LENGTH), L"3.90");
        EXPECT_EQ(Text(w, TsEdit::IDC_ADD90), L"0");
        EXPECT_EQ(w.IsDlgButtonChecked(TsEdit::IDC_RVALUE), BST_CHECKED);
      })
      .SetText(TsEdit::IDC_LENGTH, L"7.8")
      .SetText(TsEdit::IDC_ADD90, L"2")
      .SetText(TsEdit::IDC_ADD45, L"1")
      .SetText(TsEdit::IDC_LOSS, L"11")
      .Press(IDOK)
      .Answer(IDOK)  // above the edit's 10 hPa
      .In(TsEdit::IDD)
      .SetText(TsEdit::IDC_LOSS, L"5")
      .SetText(TsEdit::IDC_VELOCITY, L"1.5")
      .Uncheck(TsEdit::IDC_RVALUE)
      .Press(IDOK);
  EXPECT_EQ(RunTsEditDialog(nullptr, twoPipes), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  const double shorter = p[0]->calculateDrawnLength() < p[1]->calculateDrawnLength() ? 1.80 : 6.00;
  EXPECT_NEAR(p[0]->getLength(), shorter, 1e-4);
  EXPECT_NEAR(p[1]->getLength(), 7.80 - shorter, 1e-4);
  EXPECT_NEAR(twoPipes->getLength(), 7.80, 1e-4);
  const SectionValues& v = twoPipes->getSectionValues();
  EXPECT_EQ(v.bends90, 2);
  EXPECT_EQ(v.bends45, 1);
  EXPECT_FLOAT_EQ(v.apparatusLoss, 500.0f);
  EXPECT_FLOAT_EQ(v.maxVelocity, 1.5f);
  EXPECT_TRUE(v.noRValueSizing);

  driver.ExpectDialog(TsEdit::IDD).Do([&](CWnd& w) { EXPECT_EQ(Text(w, TsEdit::IDC_LENGTH), L"7.80"); }).Press(IDOK);
  EXPECT_EQ(RunTsEditDialog(nullptr, twoPipes), IDOK);
  EXPECT_NEAR(p[0]->getLength(), shorter, 1e-4);
  EXPECT_TRUE(twoPipes->hasFixedLength());

  driver.ExpectDialog(TsEdit::IDD)
      .Press(TsEdit::IDC_RESET)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, TsEdit::IDC_LENGTH), L"3.90");
        EXPECT_EQ(Text(w, TsEdit::IDC_ADD90), L"0");
        EXPECT_EQ(w.IsDlgButtonChecked(TsEdit::IDC_RVALUE), BST_UNCHECKED);  // stays
      })
      .Press(IDOK);
  EXPECT_EQ(RunTsEditDialog(nullptr, twoPipes), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FALSE(twoPipes->hasFixedLength());
  EXPECT_NEAR(twoPipes->getLength(), 3.90, 1e-4);
  EXPECT_EQ(twoPipes->getSectionValues().bends90, 0);
  EXPECT_FLOAT_EQ(twoPipes->getSectionValues().apparatusLoss, 0.0f);
  EXPECT_FLOAT_EQ(twoPipes->getSectionValues().maxVelocity, 1.5f);
  // The rectangle of the last OK is kept for the next opening.
  EXPECT_GE(CTsEditDialog::lastRect().left, 0);
  // Without a section nothing opens.
  EXPECT_EQ(RunTsEditDialog(nullptr, nullptr), IDCANCEL);
  CTsEditDialog none(nullptr);
  EXPECT_EQ(none.DoModal(), IDCANCEL);
}

// The settings dialog: values writable only while ticked; length 0 and "-" assigned to a section
// picked through both its pipes clear its fixed lengths and its fixed DN, counted twice; then a DN
// that the multilayer system lacks, assigned to a copper and a multilayer section, fixes the copper
// one and is reported once; 5 hPa of extra loss is stored as 500 Pa; the state drops to 1.
TEST_F(TsDialogsTest, SettingsDialogAssignsToPickedSections) {
  twoPipes->setLength(7.8);
  ASSERT_TRUE(twoPipes->setDimension(twoPipes->getDimension().DN, false));
  ASSERT_TRUE(twoPipes->getDimension().set);
  // A multilayer section and a DN its table lacks but the copper one has.
  vxNetTeilstrecke* other = nullptr;
  int lacking = 0;
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize() && !lacking; ++i) {
    vxNetTeilstrecke* s = net->getTeilstrecken()[i];
    if (pipes(s).empty() || s->getPipeTable() == twoPipes->getPipeTable()) continue;
    for (int dn : {6, 8, 10, 12, 15, 20, 25, 32, 40, 50})
      if (twoPipes->isDimensionAvailable(dn) && !s->isDimensionAvailable(dn) && !lacking) {
        lacking = dn;
        other = s;
      }
  }
  ASSERT_NE(other, nullptr);
  const int otherDn = other->getDimension().DN;
  const std::vector<vxNetBauteil*> p = pipes(twoPipes);
  ASSERT_EQ(settings().networkState, 4);
  driver.ExpectDialog(TsSet::IDD)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(w.GetDlgItem(TsSet::IDC_DN)->IsWindowEnabled());
        EXPECT_TRUE(static_cast<CEdit*>(w.GetDlgItem(TsSet::IDC_LENGTH))->GetStyle() & ES_READONLY);
        EXPECT_EQ(w.IsDlgButtonChecked(TsSet::IDC_RVALUE), BST_CHECKED);
      })
      .Check(TsSet::IDC_USE_LENGTH)
      .Check(TsSet::IDC_USE_DN)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(w.GetDlgItem(TsSet::IDC_DN)->IsWindowEnabled());
        EXPECT_FALSE(static_cast<CEdit*>(w.GetDlgItem(TsSet::IDC_LENGTH))->GetStyle() & ES_READONLY);
      })
      .SetText(TsSet::IDC_LENGTH, L"0")
      .Choose(TsSet::IDC_DN, L"-")
      .Press(TsSet::IDC_ASSIGN)
      .PickObjects({p[0]->getId(), p[1]->getId()})
      .In(TsSet::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(static_cast<CTsEinstDialog&>(w).assignedCount(), 2);
        EXPECT_FALSE(twoPipes->hasFixedLength());
        EXPECT_FALSE(twoPipes->getDimension().set);
        EXPECT_EQ(settings().networkState, 1);
      })
      .Uncheck(TsSet::IDC_USE_LENGTH)
      .Check(TsSet::IDC_USE_LOSS)
      .SetText(TsSet::IDC_LOSS, L"5")
      .Choose(TsSet::IDC_DN, Dn(lacking))
      .Press(TsSet::IDC_ASSIGN)
      .PickObjects({pipes(other)[0]->getId(), p[0]->getId()})
      .Answer(IDOK, L"konnte nicht in allen Teilstrecken zugewiesen werden")
      .In(TsSet::IDD)
      .Press(IDOK);
  EXPECT_EQ(RunTsEinstDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(twoPipes->getDimension().DN, lacking);
  EXPECT_TRUE(twoPipes->getDimension().set);
  EXPECT_EQ(other->getDimension().DN, otherDn);
  EXPECT_FLOAT_EQ(twoPipes->getSectionValues().apparatusLoss, 500.0f);
  EXPECT_FLOAT_EQ(other->getSectionValues().apparatusLoss, 500.0f);
  const int refusals =
      static_cast<int>(std::count_if(driver.Messages().begin(), driver.Messages().end(),
                                     [](const auto& m) { return m.text.Find(L"konnte nicht in allen") >= 0; }));
  EXPECT_EQ(refusals, 1);
}

// "abfragen" copies a picked section's values (length to 3 decimals, bends, loss, velocity, R-value,
// its DN in the list); a cancelled pick says so; "Zurücksetzen" sets 0, "Ja/ Nein" and "-".
TEST_F(TsDialogsTest, SettingsDialogCopiesAndResets) {
  twoPipes->setLength(7.8125);
  SectionValues& v = twoPipes->getSectionValues();
  v.bends90 = 3;
  v.bends45 = 1;
  v.apparatusLoss = 700.0f;
  v.maxVelocity = 1.25f;
  v.noRValueSizing = true;
  const int dn = twoPipes->getDimension().DN;
  ASSERT_GT(dn, 0);
  driver.ExpectDialog(TsSet::IDD)
      .Press(TsSet::IDC_COPY)
      .PickObject(pipes(twoPipes)[0]->getId())
      .In(TsSet::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, TsSet::IDC_LENGTH), vxUnits::base2TargetString(7.813, usLeitungslaenge_m()));
        EXPECT_EQ(Text(w, TsSet::IDC_BENDS90), L"3");
        EXPECT_EQ(Text(w, TsSet::IDC_BENDS45), L"1");
        EXPECT_EQ(Text(w, TsSet::IDC_LOSS), vxUnits::base2TargetString(700.0, usDruckVerlust_Pa()));
        EXPECT_EQ(Text(w, TsSet::IDC_VELOCITY), vxUnits::base2TargetString(1.25, usGeschwindigkeit_ms()));
        EXPECT_EQ(w.IsDlgButtonChecked(TsSet::IDC_RVALUE), BST_UNCHECKED);
        EXPECT_EQ(Text(w, TsSet::IDC_DN), Dn(dn));
      })
      .Press(TsSet::IDC_COPY)
      .CancelPick()
      .Answer(IDOK, L"Kein Teilstreckenbauteil gewählt!")
      .In(TsSet::IDD)
      .Press(TsSet::IDC_RESET)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, TsSet::IDC_BENDS90), L"0");
        EXPECT_EQ(Text(w, TsSet::IDC_LOSS), vxUnits::base2TargetString(0.0, usDruckVerlust_Pa()));
        EXPECT_EQ(w.IsDlgButtonChecked(TsSet::IDC_RVALUE), BST_CHECKED);
        EXPECT_EQ(Text(w, TsSet::IDC_DN), L"-");
      })
      .Press(IDOK);
  EXPECT_EQ(RunTsEinstDialog(nullptr), IDCANCEL);  // nothing assigned
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  // Without a current installation the dialog does not open.
  net->setCurrentAnlage(nullptr);
  EXPECT_EQ(RunTsEinstDialog(nullptr), IDCANCEL);
}

// The calculation dialog's buttons open them: "Teilstreckendaten global einstellen" the settings
// dialog; "in Zeichnung editieren" after a pick the edit dialog of the picked section, whose OK
// recalculates (the state back at 4); a pick of nothing is reported.
TEST_F(TsDialogsTest, OpenedFromTheCalculationDialog) {
  using Dlg = vxTWZCalculationDlg;
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_TS_SETTINGS)
      .ExpectDialog(TsSet::IDD)
      .Press(IDOK)
      .In(Dlg::IDD)
      .Press(Dlg::IDC_TS_EDIT_DRAWING)
      .PickObject(pipes(twoPipes)[1]->getId())
      .ExpectDialog(TsEdit::IDD)
      .In(TsEdit::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(Text(w, TsEdit::IDC_LENGTH), L"3.90"); })
      .SetText(TsEdit::IDC_ADD90, L"4")
      .Press(IDOK)
      .In(Dlg::IDD)
      .Do([&](CWnd&) { EXPECT_EQ(settings().networkState, 4); })
      .Press(Dlg::IDC_TS_EDIT_DRAWING)
      .CancelPick()
      .In(Dlg::IDD)
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(twoPipes->getSectionValues().bends90, 4);
}

}  // namespace
