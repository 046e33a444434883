// The flushing volumes of pipe sections against hand-worked volumes (π/4 · d² · l · 1000): totals, the
// tab per medium, a mixed-water section counted as hot but listed in no tab, a section without pipe, a
// section without flow making the tapping time incomplete, and an empty list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <afx/ui/controls.h>
#include <afx/ui/driver.h>

#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "dialogs/sizing/HygieneSpuelmengenDlg.h"

namespace {

using Dlg = HygieneSpuelmengenDlg;

CString Text(CWnd& dlg, int id) {
  CString text;
  dlg.GetDlgItem(id)->GetWindowText(text);
  return text;
}
CString Grid(CWnd& dlg) { return dynamic_cast<CVxGridCtrl*>(dlg.GetDlgItem(Dlg::IDC_GRID))->DumpText(TRUE); }
CTabCtrl& Tabs(CWnd& dlg) { return *static_cast<CTabCtrl*>(dlg.GetDlgItem(Dlg::IDC_TAB)); }

class FlushVolumeDialogTest : public ::testing::Test {
 protected:
  // A section of one component of the given length (m) and inner diameter (m).
  vxNetTeilstrecke* section(int number, uint32_t medium, bool pipe, double length, double diameter, float velocity) {
    auto s = std::make_unique<vxNetTeilstrecke>();
    auto b = std::unique_ptr<vxNetBauteil>(pipe ? TwRohr::create(CString()) : TwFormstueck::create(CString()));
    b->setFixedLength(length);
    s->addBauteil(b.get());
    s->setNumber(number);
    s->setMedium(medium);
    s->getDimension().DN = pipe ? 20 : 15;
    s->getDimension().innerDiameter = diameter;
    s->getDruckverlust().velocity = velocity;
    m_components.push_back(std::move(b));
    m_sections.push_back(std::move(s));
    return m_sections.back().get();
  }

  std::vector<std::unique_ptr<vxNetBauteil>> m_components;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> m_sections;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};

// Cold: 10 m of d 20 mm = 3.14159 l at 2 m/s (5 s); hot: 5 m of d 16 mm = 1.00531 l, no flow; mixed: 1 m
// of d 20 mm = 0.314159 l at 1 m/s (1 s). PWC 3.14159 l, PWH 1.31947 l; tapping time 6 s,
// incomplete.
TEST_F(FlushVolumeDialogTest, TotalsTabsAndIncompleteTime) {
  std::vector<vxNetTeilstrecke*> list{section(1, 1, true, 10.0, 0.020, 2.0f), section(2, 2, true, 5.0, 0.016, 0.0f),
                                      section(3, 3, true, 1.0, 0.020, 1.0f)};
  const SpuelmengenSumme sum = SumSpuelmengen(list);
  EXPECT_NEAR(sum.kalt, 3.14159, 1e-4);
  EXPECT_NEAR(sum.warm, 1.31947, 1e-4);
  EXPECT_EQ(sum.anzahlKalt, 1);
  EXPECT_EQ(sum.anzahlWarm, 2);
  EXPECT_NEAR(sum.zapfzeit, 6.0, 1e-9);
  EXPECT_TRUE(sum.zapfzeitUnvollstaendig);

  Dlg dlg(nullptr);
  dlg.sections = list;
  dlg.flowPathMode = true;
  driver.ExpectDialog(Dlg::IDD)
      .Do([](CWnd& w) {
        const CString summary = Text(w, Dlg::IDC_SUMMARY);
        EXPECT_EQ(summary.Find(L"Anzahl Teilstrecken gesamt: 3 (1 PWC, 2 PWH)"), 0) << summary.GetString();
        EXPECT_NE(summary.Find(L"Zapfzeit: 6 s"), -1) << summary.GetString();
        EXPECT_NE(summary.Find(L"unvollständig"), -1) << summary.GetString();
        ASSERT_EQ(Tabs(w).GetItemCount(), 2);
        const CString cold = Grid(w);
        EXPECT_NE(cold.Find(L"0: 1<ro> | PWC<ro> | 20<ro> | 10.00<ro><user> | 3.1<ro>"), -1) << cold.GetString();
        EXPECT_EQ(cold.Find(L": 3<ro>"), -1) << cold.GetString();  // mixed water: in no tab
      })
      .Choose(Dlg::IDC_TAB, 1)
      .Do([](CWnd& w) {
        const CString hot = Grid(w);
        EXPECT_NE(hot.Find(L"0: 2<ro> | PWH<ro>"), -1) << hot.GetString();
        EXPECT_EQ(hot.Find(L"1: "), -1) << hot.GetString();
      })
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_NEAR(dlg.coldTotal, 3.14159, 1e-4);
  EXPECT_NEAR(dlg.hotTotal, 1.31947, 1e-4);
}

// Only fittings: DN and length stay empty and the volume is 0 (fittings have no length); an empty list
// gives no result and both tabs.
TEST_F(FlushVolumeDialogTest, SectionWithoutPipeAndEmptyList) {
  Dlg dlg(nullptr);
  dlg.sections = {section(4, 1, false, 2.0, 0.020, 1.0f)};
  driver.ExpectDialog(Dlg::IDD)
      .Do([](CWnd& w) {
        const CString rows = Grid(w);
        EXPECT_NE(rows.Find(L"0: 4<ro> | PWC<ro> | <ro> | <ro> | 0.0<ro>"), -1) << rows.GetString();
      })
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.coldTotal, 0.0);

  Dlg empty(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(Text(w, Dlg::IDC_SUMMARY), L"Es konnte kein Ergebnis ermittelt werden");
        EXPECT_EQ(Tabs(w).GetItemCount(), 2);
      })
      .Press(IDOK);
  EXPECT_EQ(empty.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

}  // namespace
