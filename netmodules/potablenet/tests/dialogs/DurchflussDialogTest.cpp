// The peak-flow dialog on the sized house, scripted in the real host: the flow rows and grid columns
// by standard, the building type set for a section and everything it feeds (peak flows worked by
// hand from the DIN 1988-300 curves), the special-building simultaneity and its bounds, the section
// searches, and the opening from the calculation dialog.
#include <gtest/gtest.h>

#include <cmath>

#include "../sizing/SizedDrawingFixture.h"
#include "demand/PeakFlow.h"
#include "dialogs/DurchflussDialog.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/Standards.h"
#include "dialogs/sizing/CalculationDlg.h"
#include "sizing/PartialFlux.h"

namespace {

using Df = CDurchflussDialog;

class DurchflussDialogTest : public SizedDrawingFixture {
 protected:
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    m_standard = settings().calculationStandard;
    m_buildingType = settings().buildingType;
    m_mode = settings().peakFlowLargestBuildingType;
    installation = net->getAnlagen()[0];
    first = installation->getStartBauteil();
    ASSERT_NE(first, nullptr);
    section1 = first->getTeilstrecke();
    ASSERT_NE(section1, nullptr);
    ASSERT_EQ(section1->getNumber(), 1);
  }
  void TearDown() override {
    settings().calculationStandard = m_standard;
    settings().buildingType = m_buildingType;
    settings().peakFlowLargestBuildingType = m_mode;
    SizedDrawingFixture::TearDown();
  }
  static CString Text(CWnd& w, UINT id) {
    CString text;
    w.GetDlgItemText(id, text);
    return text;
  }
  static Df& Dialog(CWnd& w) { return static_cast<Df&>(w); }
  // A section the house connection feeds, with a pipe.
  vxNetTeilstrecke* follower() const {
    const vxNetTeilstreckeArray& next = section1->getNachfolger();
    return next.GetSize() > 0 ? next[0] : nullptr;
  }
  vxNetBauteil* pipeOf(vxNetTeilstrecke* s) const { return s ? s->findBauteilByType(BT_ROHR) : nullptr; }

  vxNetAnlage* installation = nullptr;
  vxNetBauteil* first = nullptr;
  vxNetTeilstrecke* section1 = nullptr;

 private:
  int m_standard = 0, m_buildingType = 1, m_mode = 1;
};

// Section 1 carries every tap of the house: 0.84 l/s summed, its peak flow under DIN 1988-300 for
// a residential building 1.48 · 0.84^0.19 − 0.94 = 0.49 l/s. The title names the medium, the combo
// the project preset; the grid shows the flow column and the r,max column, not the Dutch ones; one
// grid row per partial flow of the section with its medium.
TEST_F(DurchflussDialogTest, ShowsTheSectionsFlowsByStandard) {
  EXPECT_NEAR(1.48 * std::pow(0.84, 0.19) - 0.94, 0.4918, 1e-4);
  driver.ExpectDialog(Df::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, Df::IDC_SECTION_TEXT).Find(L"Teilstrecke Nr. 1, Kaltwasser"), 0)
            << Text(w, Df::IDC_SECTION_TEXT).ToUtf8();
        const CString labels = Text(w, Df::IDC_FLOW_LABELS);
        const CString values = Text(w, Df::IDC_FLOW_VALUES);
        EXPECT_EQ(labels, L"Summendurchfluss :\nDauerdurchfluss :\nLöschwasserdurchfluss :\nSpitzendurchfluss :")
            << labels.ToUtf8();
        EXPECT_EQ(values, L"0.84 l/s\n0.00 l/s\n0.00 l/s\n0.49 l/s") << values.ToUtf8();
        EXPECT_EQ(Text(w, Df::IDC_BUILD_TYPE).Find(L"Gebäudevoreinstellung <Wohngebäude>"), 0)
            << Text(w, Df::IDC_BUILD_TYPE).ToUtf8();
        CVxGridCtrl& grid = Dialog(w).grid();
        EXPECT_TRUE(grid.IsColVisible(2));
        EXPECT_TRUE(grid.IsColVisible(7));
        for (int c = 3; c <= 6; ++c) EXPECT_FALSE(grid.IsColVisible(c)) << c;
        EXPECT_EQ(grid.GetColumnHeader(7), L"Q(r,max)\nl/s") << grid.GetColumnHeader(7).ToUtf8();
        // The cold and the hot partial flow: 0.55 + 0.29 = 0.84 l/s, each row showing its medium's sum.
        const CString dump = grid.DumpText(TRUE);
        EXPECT_NE(dump.Find(L"Wohngebäude<ro> | PWC<ro> | 0.55<ro> |"), -1) << dump.ToUtf8();
        EXPECT_NE(dump.Find(L"Wohngebäude<ro> | PWH<ro> | 0.29<ro> |"), -1) << dump.ToUtf8();
        const FluxContainer& flows = section1->getPartialFlows();
        ASSERT_GT(flows.getCount(), 0);
        EXPECT_EQ(grid.GetRowCount(), flows.getCount());
        for (int r = 0; r < flows.getCount(); ++r) {
          CString medium, considered;
          grid.GetCellText(r, 1, medium);
          EXPECT_EQ(medium, (flows.getAt(r)->flags & PF_WARM) ? L"PWH" : L"PWC");
          CString name;
          grid.GetCellText(r, 0, name);
          EXPECT_EQ(name, L"Wohngebäude");
        }
        // The special-building buttons under DIN 1988-300; "Anzahl Personen" only under SNiP.
        EXPECT_TRUE(w.GetDlgItem(Df::IDC_ASSIGN_SPECIAL)->IsWindowVisible());
        EXPECT_FALSE(w.GetDlgItem(Df::IDC_SHOW_PERSONS)->IsWindowVisible());
      })
      .Press(IDOK);
  RunDurchflussDialog(nullptr, section1, first);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();

  // Vewin: the four Dutch rows, columns 4 to 7 instead of 3 and 8. Under a US code no rows.
  struct Case {
    int standard;
    const wchar_t* firstLabel;
    bool dutchColumns;
  };
  for (const Case& c : {Case{kStdVewin, L"Zapfeinheit TE (Spüleinheit SE) :", true}, Case{kStdUpc2015, L"", false}}) {
    settings().calculationStandard = c.standard;
    driver.ExpectDialog(Df::IDD)
        .Do([&](CWnd& w) {
          const CString labels = Text(w, Df::IDC_FLOW_LABELS);
          EXPECT_EQ(labels.Left(static_cast<int>(wcslen(c.firstLabel))), c.firstLabel) << labels.ToUtf8();
          if (!*c.firstLabel) {
            EXPECT_TRUE(labels.IsEmpty());
          }
          CVxGridCtrl& grid = Dialog(w).grid();
          EXPECT_EQ(grid.IsColVisible(3) != FALSE, c.dutchColumns);
          EXPECT_EQ(grid.IsColVisible(2) != FALSE, !c.dutchColumns);
          EXPECT_FALSE(w.GetDlgItem(Df::IDC_ASSIGN_SPECIAL)->IsWindowVisible());
        })
        .Press(IDOK);
    RunDurchflussDialog(nullptr, section1, first);
    EXPECT_EQ(driver.Remaining(), 0u) << c.standard << driver.RemainingDescription().GetString();
  }
}

// The building type chosen for section 1 goes to every section it feeds: an office gives
// 0.91 · 0.84^0.31 − 0.38 = 0.48 l/s; a special building at 50 % gives 0.5 · 0.84 = 0.42 l/s and asks
// for the simultaneity; the preset while the project's type is a special building asks too. A
// cancelled change keeps the type.
TEST_F(DurchflussDialogTest, BuildingTypeForTheSectionAndFollowers) {
  EXPECT_NEAR(0.91 * std::pow(0.84, 0.31) - 0.38, 0.4821, 1e-4);
  vxNetTeilstrecke* next = follower();
  ASSERT_NE(next, nullptr);
  driver.ExpectDialog(Df::IDD)
      .Choose(Df::IDC_BUILD_TYPE, L"Büro- und Verwaltungsgebäude")
      .ExpectDialog(CGebaeudeChangeDialog::IDD)
      .In(CGebaeudeChangeDialog::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, CGebaeudeChangeDialog::IDC_FROM), L"Gebäudevoreinstellung <Wohngebäude>");
        EXPECT_EQ(Text(w, CGebaeudeChangeDialog::IDC_TO), L"Büro- und Verwaltungsgebäude");
        EXPECT_FALSE(w.GetDlgItem(CGebaeudeChangeDialog::IDC_SIMULTANEITY)->IsWindowVisible());
      })
      .Press(IDOK)
      .In(Df::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(section1->getSectionValues().buildingType, TWPartialFluxFilter::Buero);
        EXPECT_EQ(next->getSectionValues().buildingType, TWPartialFluxFilter::Buero);
        EXPECT_NE(Text(w, Df::IDC_FLOW_VALUES).Find(L"\n0.48 l/s"), -1) << Text(w, Df::IDC_FLOW_VALUES).ToUtf8();
      })
      .Choose(Df::IDC_BUILD_TYPE, L"Sondergebäude")
      .ExpectDialog(CGebaeudeChangeDialog::IDD)
      .In(CGebaeudeChangeDialog::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, CGebaeudeChangeDialog::IDC_FROM), L"Büro- und Verwaltungsgebäude");
        EXPECT_TRUE(w.GetDlgItem(CGebaeudeChangeDialog::IDC_SIMULTANEITY)->IsWindowVisible());
      })
      .SetText(CGebaeudeChangeDialog::IDC_SIMULTANEITY, L"150")
      .Press(IDOK)
      .Answer(IDOK)  // above 100 %
      .In(CGebaeudeChangeDialog::IDD)
      .SetText(CGebaeudeChangeDialog::IDC_SIMULTANEITY, L"50")
      .Press(IDOK)
      .In(Df::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(next->getSectionValues().buildingType, TWPartialFluxFilter::Sondergebaeude);
        EXPECT_FLOAT_EQ(next->getSectionValues().simultaneity, 50.0f);
        EXPECT_NE(Text(w, Df::IDC_FLOW_VALUES).Find(L"\n0.42 l/s"), -1) << Text(w, Df::IDC_FLOW_VALUES).ToUtf8();
        EXPECT_DOUBLE_EQ(Dialog(w).currentSimultaneity(), 50.0);
      })
      .Choose(Df::IDC_BUILD_TYPE, L"Wohngebäude")
      .ExpectDialog(CGebaeudeChangeDialog::IDD)
      .In(CGebaeudeChangeDialog::IDD)
      .Press(IDCANCEL)
      .In(Df::IDD)
      .Press(IDOK);
  RunDurchflussDialog(nullptr, section1, first);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(section1->getSectionValues().buildingType, TWPartialFluxFilter::Sondergebaeude);

  // The project preset while the project is a special building asks for the simultaneity; a stored
  // negative simultaneity is shown as 100 %.
  settings().buildingType = TWPartialFluxFilter::Sondergebaeude;
  section1->getSectionValues().simultaneity = -1.0f;
  driver.ExpectDialog(Df::IDD)
      .Do([&](CWnd& w) { EXPECT_DOUBLE_EQ(Dialog(w).currentSimultaneity(), 100.0); })
      .Choose(Df::IDC_BUILD_TYPE, 0)
      .ExpectDialog(CGebaeudeChangeDialog::IDD)
      .In(CGebaeudeChangeDialog::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, CGebaeudeChangeDialog::IDC_TO), L"Gebäudevoreinstellung <Sondergebäude>");
        EXPECT_TRUE(w.GetDlgItem(CGebaeudeChangeDialog::IDC_SIMULTANEITY)->IsWindowVisible());
        EXPECT_EQ(Text(w, CGebaeudeChangeDialog::IDC_SIMULTANEITY).Find(L"100"), 0);
      })
      .Press(IDOK)
      .In(Df::IDD)
      .Press(IDOK);
  RunDurchflussDialog(nullptr, section1, first);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(section1->getSectionValues().buildingType, 0);
  EXPECT_EQ(next->getSectionValues().buildingType, 0);
}

// Special buildings: the colour display without any says so; the assignment refuses 0.05 % (the
// least is 0.1 %), sets 25 % on the picked sections that carry a special building and lowers the
// state; a selection without one is reported.
TEST_F(DurchflussDialogTest, SpecialBuildingSimultaneity) {
  vxNetTeilstrecke* next = follower();
  ASSERT_NE(pipeOf(next), nullptr);
  ASSERT_EQ(settings().networkState, 4);
  driver.ExpectDialog(Df::IDD)
      .Press(Df::IDC_SHOW_SPECIAL)
      .Answer(IDOK, L"Es wurde noch kein Sondergebäude zugewiesen!")
      .In(Df::IDD)
      .Press(Df::IDC_ASSIGN_SPECIAL)
      .PickObjects({pipeOf(next)->getId()})
      .ExpectDialog(CSondergebaeudeCoincidenceDlg::IDD)
      .In(CSondergebaeudeCoincidenceDlg::IDD)
      .SetText(CSondergebaeudeCoincidenceDlg::IDC_SIMULTANEITY, L"30")
      .Press(IDOK)
      .Answer(IDOK, L"Die gewählten Teilstrecken gehörten nicht zum Sondergebäude!")
      .PickObjects({})
      .In(Df::IDD)
      .Press(IDOK);
  RunDurchflussDialog(nullptr, section1, first);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(settings().networkState, 4);

  SetSectionBuildType(section1, TWPartialFluxFilter::Sondergebaeude, 50.0f);
  RecalculateDurchfluesse();
  ASSERT_TRUE(next->getPartialFlows().hasBuildType(TWPartialFluxFilter::Sondergebaeude));
  driver.ExpectDialog(Df::IDD)
      .Press(Df::IDC_ASSIGN_SPECIAL)
      .PickObjects({pipeOf(next)->getId()})
      .ExpectDialog(CSondergebaeudeCoincidenceDlg::IDD)
      .In(CSondergebaeudeCoincidenceDlg::IDD)
      .SetText(CSondergebaeudeCoincidenceDlg::IDC_SIMULTANEITY, L"0.05")
      .Press(IDOK)
      .Answer(IDOK)  // below 0.1 %
      .In(CSondergebaeudeCoincidenceDlg::IDD)
      .SetText(CSondergebaeudeCoincidenceDlg::IDC_SIMULTANEITY, L"25")
      .Press(IDOK)
      .CancelPick()
      .In(Df::IDD)
      .Press(IDOK);
  RunDurchflussDialog(nullptr, section1, first);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FLOAT_EQ(next->getSectionValues().simultaneity, 25.0f);
  EXPECT_FLOAT_EQ(section1->getSectionValues().simultaneity, 50.0f);
  EXPECT_EQ(settings().networkState, 1);
}

// "Netzanfang" goes to the first section, or says there is none; "Teilstrecke suchen" takes the
// picked pipe's section; a cancelled pick keeps the section. Without a section the dialog opens on
// the first one.
TEST_F(DurchflussDialogTest, SectionSearches) {
  vxNetTeilstrecke* next = follower();
  ASSERT_NE(pipeOf(next), nullptr);
  CString expected;
  expected.Format(L"Teilstrecke Nr. %d,", next->getNumber());
  driver.ExpectDialog(Df::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(Text(w, Df::IDC_SECTION_TEXT).Find(L"Teilstrecke Nr. 1,"), 0); })
      .Press(Df::IDC_FIND_SECTION)
      .PickObject(pipeOf(next)->getId())
      .In(Df::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(Text(w, Df::IDC_SECTION_TEXT).Find(expected), 0); })
      .Press(Df::IDC_FIND_SECTION)
      .CancelPick()
      .In(Df::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(Text(w, Df::IDC_SECTION_TEXT).Find(expected), 0); })
      .Press(Df::IDC_NET_START)
      .Do([&](CWnd& w) { EXPECT_EQ(Text(w, Df::IDC_SECTION_TEXT).Find(L"Teilstrecke Nr. 1,"), 0); })
      .Press(IDOK);
  RunDurchflussDialog(nullptr, nullptr, first);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();

  driver.Answer(IDOK, L"Keine erste Teilstrecke gefunden.")
      .ExpectDialog(Df::IDD)
      .Do([&](CWnd& w) { EXPECT_TRUE(Text(w, Df::IDC_SECTION_TEXT).IsEmpty()); })
      .Press(IDOK);
  RunDurchflussDialog(nullptr, nullptr, nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The calculation dialog's "Gleichzeitigkeit" button opens the dialog on its current section.
TEST_F(DurchflussDialogTest, OpenedFromTheCalculationDialog) {
  using Dlg = vxTWZCalculationDlg;
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_SPITZE)
      .ExpectDialog(Df::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(Text(w, Df::IDC_SECTION_TEXT).Find(L"Teilstrecke Nr. 1,"), 0); })
      .Press(IDOK)
      .In(Dlg::IDD)
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

}  // namespace
