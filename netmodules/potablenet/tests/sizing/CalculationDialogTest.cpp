// The calculation dialog on the sized house of the fixtures, scripted: the grids after opening (the
// geodetic loss of the upper floor against ρ·g·h), "Rechnen" by mode and network state, the report
// button's colour, DN, height and length edits with their refusals, fixing and releasing all
// sections, Cancel dropping typed heights, a connection change ending the dialog, the search and the
// F6 walk, view states and the layout, the columns by standard and mode, the later dialogs' message,
// the 3D transfer through a host of kind 0 and 2, and a picture of the dialog read back by PIL.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include <afx/ui/controls.h>
#include <afx/ui/driver.h>
#include <corebase/BetaCode.h>
#include <corebase/DataTree.h>
#include <draw2d/CairoBackend.h>

#include "CalcResultButtons.h"
#include "PageReaders.h"
#include "ForwardingCadWrapper.h"
#include "SizedDrawingFixture.h"
#include "commands/ModuleCommands.h"
#include "netframework/ChoiceDialogs.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/HausanschlussDlg.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwWasserbereiter.h"
#include "potablenet/PipeTypeTexts.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/PotableModule.h"
#include "demand/SnipPeakFlow.h"
#include "demand/TemperaturCharts.h"
#include "dialogs/demand/ZirkWaitMessageBoxDlg.h"
#include "demand/ZirkAbgleich.h"
#include "netmodel/ZirkErgebnis.h"
#include "sizing/AbgesenkterBetrieb.h"
#include "dialogs/sizing/CalculationDlg.h"
#include "sizing/CalculationDriver.h"
#include "sizing/ModuleDialogs.h"
#include "sizing/ResultWriteBack.h"
#include "dialogs/sizing/ZirkParameterDlg.h"

namespace {

using Dlg = vxTWZCalculationDlg;
using CalculationDialogTest = SizedDrawingFixture;

CVxGridCtrl& CalcGridOf(CWnd& w, int id) { return *dynamic_cast<CVxGridCtrl*>(w.GetDlgItem(id)); }
CString CalcDump(CWnd& w, int id) { return CalcGridOf(w, id).DumpText(TRUE); }
bool CalcVisible(CWnd& w, int id) { return w.GetDlgItem(id) && w.GetDlgItem(id)->IsWindowVisible(); }
CRect CalcRectOf(CWnd& w, int id) {
  CRect r;
  w.GetDlgItem(id)->GetWindowRect(&r);
  w.ScreenToClient(&r);
  return r;
}
// The visible headers of a grid, one line each joined by blanks.
std::vector<CString> CalcHeaders(CWnd& w, int id) {
  std::vector<CString> headers;
  CVxGridCtrl& grid = CalcGridOf(w, id);
  for (int c = 0; c < grid.GetColumnCount(); ++c) {
    if (!grid.IsColVisible(c)) continue;
    CString h = grid.GetColumnHeader(c);
    h.Replace(L"\n", L" ");
    headers.push_back(h);
  }
  return headers;
}
bool CalcHasHeader(CWnd& w, int id, const CString& header) {
  for (const CString& h : CalcHeaders(w, id))
    if (h == header) return true;
  return false;
}

// Counts the sizing passes of the drinking-water installations (the ejection-time step runs once per
// installation in each sizing).
int g_calcSizingPasses = 0;
void CalcCountPass(vxNetAnlage*, int) { ++g_calcSizingPasses; }
struct CalcPassCounter {
  CalcPassCounter() : previous(SetCalculationHook(CalculationHook::kAusstosszeiten, &CalcCountPass)) {
    g_calcSizingPasses = 0;
  }
  ~CalcPassCounter() { SetCalculationHook(CalculationHook::kAusstosszeiten, previous); }
  CalculationHookFn previous;
};

// The real host with a host kind of the test's and the lists handed to the 3D pipes kept.
class CalcRecordingHost : public ForwardingCadWrapper {
 public:
  CalcRecordingHost(CADWrapper* inner, int kind) : ForwardingCadWrapper(inner), kind(kind) {}
  int getHostType() override { return kind; }
  bool updatePipes3d(CStringArray& a, vxIntArray& b, CStringArray& c, CStringArray& d) override {
    ++calls;
    first.Copy(a);
    sizes.Copy(b);
    second.Copy(c);
    third.Copy(d);
    return true;
  }
  // The user's selection in the drawing: empty (chosen nothing) but not cancelled.
  bool selectObjectsOnLayers(const CString&, CStringArray& handles, const CStringList&, const CString&) override {
    handles.RemoveAll();
    ++selections;
    return true;
  }
  int kind;
  int calls = 0;
  int selections = 0;
  CStringArray first, second, third;
  vxIntArray sizes;
};
struct CalcHostSwap {
  explicit CalcHostSwap(CADWrapper* cad) : old(CadInterface::Get()) { CadInterface::Set(cad); }
  ~CalcHostSwap() { CadInterface::Set(old); }
  CADWrapper* old;
};

vxNetAnlage* CalcDrinkingWater(vxNetContainer* net) { return net->getAnlagen()[0]; }

// ---- opening and "Rechnen"

// The upper floor lies 3.00 m above the riser start: Δp(Geo) = ρ·g·h = 1000.649 · 9.81 · 3.0 = 29449 Pa
// = 294.5 hPa for water at 10 °C. The most unfavourable paths (cold 1, hot 2) carry the colours 1 and
// 2; the grids list the first flow path, its sections and the first section's components.
TEST_F(CalculationDialogTest, OpeningFillsTheGridsFromTheSizedHouse) {
  ASSERT_EQ(settings().networkState, 4);
  EXPECT_NEAR(1000.649 * 9.81 * 3.0 / 100.0, 294.5, 0.05);
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        CString title;
        w.GetWindowText(title);
        EXPECT_NE(title.Find(L" - DIN 1988-300"), -1) << title.GetString();
        const CString paths = CalcDump(w, Dlg::IDC_FW_GRID);
        EXPECT_NE(paths.Find(L"* 0: 1<ro> | PWC<ro> | Dusche, Mischarmatur<ro> | 0.00 | [x]<ro>"), -1)
            << paths.GetString();
        EXPECT_NE(paths.Find(L"| 294.5<ro> |"), -1) << paths.GetString();
        EXPECT_NE(paths.Find(L"<colour 1>"), -1);
        EXPECT_NE(paths.Find(L"<colour 2>"), -1);
        EXPECT_EQ(dlg.currentFliessweg(), CalcDrinkingWater(net)->getFliesswege()[0]);
        ASSERT_EQ(dlg.lists().sections.size(), size_t(dlg.currentFliessweg()->getTeilstreckenCount()));
        EXPECT_EQ(dlg.currentTeilstrecke(), dlg.currentFliessweg()->getTeilstreckeAt(0));
        EXPECT_EQ(dlg.lists().components.size(), size_t(dlg.currentTeilstrecke()->getBauteilCount()));
        EXPECT_FALSE(dlg.isCirculationMode());
        EXPECT_FALSE(CalcVisible(w, Dlg::IDC_MASSENSTROM));
        EXPECT_TRUE(CalcVisible(w, Dlg::IDC_AUSSTOSS));
      })
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// Without a captured network the grids stay empty and "Rechnen" only refreshes; in sizing mode it
// lowers the state to 1 and sizes again; in circulation mode with state 2 or 3 only the circulation
// runs, below 2 the whole calculation.
TEST_F(CalculationDialogTest, RechnenByModeAndNetworkState) {
  CalcPassCounter passes;
  settings().networkState = 0;
  Dlg empty(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(CalcGridOf(w, Dlg::IDC_FW_GRID).GetRowCount(), 0);
        EXPECT_EQ(CalcGridOf(w, Dlg::IDC_TS_GRID).GetRowCount(), 0);
        EXPECT_EQ(static_cast<CComboBox*>(w.GetDlgItem(Dlg::IDC_ANLAGE))->GetCount(), 0);
      })
      .Press(Dlg::IDC_RECHNEN)
      .Do([&](CWnd&) {
        EXPECT_EQ(g_calcSizingPasses, 0);
        EXPECT_EQ(settings().networkState, 0);
      })
      .Press(IDCANCEL);
  EXPECT_EQ(empty.DoModal(), IDCANCEL);

  settings().networkState = 4;
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_RECHNEN)
      .Do([&](CWnd&) {
        EXPECT_EQ(g_calcSizingPasses, 1);
        EXPECT_GE(settings().networkState, 2);
        g_calcSizingPasses = 0;
      })
      .Choose(Dlg::IDC_ANLAGE, 1)
      .Do([&](CWnd& w) {
        ASSERT_TRUE(dlg.isCirculationMode());
        EXPECT_TRUE(CalcVisible(w, Dlg::IDC_MASSENSTROM));
        EXPECT_FALSE(CalcVisible(w, Dlg::IDC_HYGIENE_GROUP));
        CString title;
        w.GetWindowText(title);
        EXPECT_NE(title.Find(L"Zirkulation <Dimensionierungsmodus>"), -1) << title.GetString();
        settings().networkState = 3;
      })
      .Press(Dlg::IDC_RECHNEN)
      .Do([&](CWnd&) {
        EXPECT_EQ(g_calcSizingPasses, 0);
        settings().networkState = 1;
      })
      .Press(Dlg::IDC_RECHNEN)
      .Do([&](CWnd&) { EXPECT_EQ(g_calcSizingPasses, 1); })
      .Press(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The report button: black without reports, orange with warnings only, red with an error.
TEST_F(CalculationDialogTest, ReportButtonColourBySeverity) {
  struct Case {
    std::vector<int> kinds;  // 0 error, 1 warning
    COLORREF colour;
  } cases[] = {{{}, 0}, {{1}, 0x0082FF}, {{1, 0}, 0x0000FF}};
  for (const Case& c : cases) {
    for (vxReportUtil::report* r : net->getReports()) delete r;  // the list does not delete what it drops
    net->getReports().RemoveAll();
    int n = 0;
    for (int kind : c.kinds)
      net->getReports().addReport(kind, 1, L"Test", CString(L"Meldung ") + CString(std::to_wstring(++n).c_str()),
                                  nullptr, nullptr, nullptr, nullptr, kUnsetReportPoint, false);
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD).Do([&](CWnd&) { EXPECT_EQ(dlg.reportButtonColor(), c.colour); }).Press(IDCANCEL);
    dlg.DoModal();
  }
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// ---- edits

// DN cells of a section: a new DN fixes it; the same DN changes nothing; "abc" is no DN (it used to
// release the fixed DN, its digits being nothing); a DN the copper system lacks is refused; "-"
// releases. Heights 0 (clears the given height), 10000 and 10000.1 m (refused); a negative length.
TEST_F(CalculationDialogTest, SectionAndHeightEdits) {
  CalcPassCounter passes;
  vxNetTeilstrecke* section = CalcDrinkingWater(net)->getFliesswege()[0]->getTeilstreckeAt(1);
  ASSERT_FALSE(section->getDimension().set);
  ASSERT_EQ(section->getDimension().DN, 12);
  ASSERT_TRUE(section->isDimensionAvailable(15));
  ASSERT_FALSE(section->isDimensionAvailable(13));
  const float length = section->getLength();
  struct Step {
    const wchar_t* text;
    const wchar_t* refusal;  // part of the message, or null
    bool fixedAfter;
    int dnAfter;
    int stateAfter;
  } steps[] = {
      {L"15", nullptr, true, 15, 1},
      {L"15", nullptr, true, 15, 4},  // the state was put back to 4: nothing changes
      {L"abc", L"nicht verfügbar", true, 15, 4},
      {L"13", L"nicht verfügbar", true, 15, 4},
      {L"-", nullptr, false, 15, 1},
  };
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD);
  for (const Step& s : steps) {
    driver.Do([&](CWnd&) { settings().networkState = 4; });
    driver.EditCell(Dlg::IDC_TS_GRID, 1, 2, s.text);
    if (s.refusal) driver.Answer(IDOK, s.refusal);
    driver.Do([&, s](CWnd&) {
      EXPECT_EQ(section->getDimension().set, s.fixedAfter) << s.text;
      EXPECT_EQ(section->getDimension().DN, s.dnAfter) << s.text;
      EXPECT_EQ(settings().networkState, s.stateAfter) << s.text;
    });
  }
  driver.EditCell(Dlg::IDC_TS_GRID, 1, 3, L"-1")
      .Answer(IDOK, L"Längen kleiner Null sind nicht zulässig!")
      .Do([&](CWnd&) { EXPECT_EQ(section->getLength(), length); });
  // Heights: inside ±10000 m the installation is prepared again; outside the range message and no
  // recalculation.
  struct Height {
    const wchar_t* text;
    bool refused;
  } heights[] = {{L"10000", false}, {L"10000.1", true}, {L"-10000.1", true}, {L"0", false}};
  for (const Height& h : heights) {
    driver.Do([](CWnd&) { g_calcSizingPasses = 0; });
    driver.EditCell(Dlg::IDC_FW_GRID, 0, 3, h.text);
    if (h.refused) driver.Answer(IDOK, L"Höhenangaben sind zwischen -10000.00 ... 10000.00 m zulässig.");
    driver.Do([h](CWnd&) { EXPECT_EQ(g_calcSizingPasses, h.refused ? 0 : 1) << h.text; });
  }
  driver.Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// A height typed for a flow path stays on its end consumer: after the recalculation the path's
// geodetic loss is that of the given 5 m (ρ·g·h = 1000.649 · 9.81 · 5 / 100 = 490.8 hPa, against
// 294.5 for the drawn 3 m), the cell is marked as entered, and the value is still there when the
// dialog opens again after OK; typing 0 gives the drawn height back.
TEST_F(CalculationDialogTest, TypedHeightStaysOnTheConsumer) {
  vxNetFliessweg* path = CalcDrinkingWater(net)->getFliesswege()[0];
  vxNetBauteil* shower = path->getEndBauteil();
  ASSERT_NE(shower, nullptr);
  ASSERT_EQ(shower->getTypeCode(), BT_VERBRAUCHER);
  ASSERT_FALSE(shower->isHeightDifferenceGiven());
  EXPECT_NEAR(1000.649 * 9.81 * 5.0 / 100.0, 490.8, 0.05);
  {
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .EditCell(Dlg::IDC_FW_GRID, 0, 3, L"5")
        .Do([&](CWnd& w) {
          EXPECT_TRUE(shower->isHeightDifferenceGiven());
          EXPECT_DOUBLE_EQ(shower->getHeightDifference(), 5.0);
          const CString paths = CalcDump(w, Dlg::IDC_FW_GRID);
          EXPECT_NE(paths.Find(L"| 490.8<ro> |"), -1) << paths.GetString();
          EXPECT_NE(paths.Find(L"5.00<user>"), -1) << paths.GetString();
        })
        .Press(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  {
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) {
          EXPECT_TRUE(shower->isHeightDifferenceGiven());
          EXPECT_NE(CalcDump(w, Dlg::IDC_FW_GRID).Find(L"5.00<user>"), -1);
        })
        .EditCell(Dlg::IDC_FW_GRID, 0, 3, L"0")
        .Do([&](CWnd& w) {
          EXPECT_FALSE(shower->isHeightDifferenceGiven());
          const CString paths = CalcDump(w, Dlg::IDC_FW_GRID);
          EXPECT_NE(paths.Find(L"| 294.5<ro> |"), -1) << paths.GetString();
        })
        .Press(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// Fixing and releasing all sections of the installation: none fixed fixes all, all fixed releases
// all, mixed asks (fix all, or cancel keeping the mix).
TEST_F(CalculationDialogTest, FixOrReleaseAllSections) {
  vxNetAnlage* installation = CalcDrinkingWater(net);
  const auto all = [&] {
    std::vector<vxNetTeilstrecke*> sections;
    for (vxNetTeilstreckeArray* list : {&installation->getTeilstrecken(), &installation->getRingTeilstrecken()})
      for (INT_PTR i = 0; i < list->GetSize(); ++i) sections.push_back((*list)[i]);
    return sections;
  };
  const auto setFixed = [&](int pattern) {  // 0 none, 1 all, 2 the first only
    for (vxNetTeilstrecke* s : all()) s->getDimension().set = pattern == 1;
    if (pattern == 2) all()[0]->getDimension().set = true;
  };
  const auto fixedCount = [&] {
    size_t n = 0;
    for (vxNetTeilstrecke* s : all()) n += s->getDimension().set ? 1 : 0;
    return n;
  };
  ASSERT_GT(all().size(), 2u);
  struct Case {
    int pattern;
    UINT dimButton;  // 0: no question
    size_t fixedAfter;
  } cases[] = {
      {0, 0, all().size()}, {1, 0, 0}, {2, CDimDlg::IDC_FIX_ALL, all().size()}, {2, CDimDlg::IDC_CANCEL_DIM, 1}};
  for (const Case& c : cases) {
    setFixed(c.pattern);
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD).Press(Dlg::IDC_TS_FIX);
    if (c.dimButton) driver.ExpectDialog(CDimDlg::IDD).Press(c.dimButton);
    driver.Do([&](CWnd&) { EXPECT_EQ(fixedCount(), c.fixedAfter) << c.pattern; }).Press(IDCANCEL);
    dlg.DoModal();
  }
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// Cancel reloads the sections' values from the drawing, dropping what was changed and not saved
// (here a section's own maximum velocity); OK keeps it.
TEST_F(CalculationDialogTest, CancelReloadsSectionValues) {
  vxNetTeilstrecke* first = CalcDrinkingWater(net)->getFliesswege()[0]->getTeilstreckeAt(1);
  ASSERT_EQ(first->getSectionValues().maxVelocity, 0.0f);
  for (int button : {IDCANCEL, IDOK}) {
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) {
          first->getSectionValues().maxVelocity = 3.0f;
          CalcGridOf(w, Dlg::IDC_TS_GRID).Redraw();
          EXPECT_NE(CalcDump(w, Dlg::IDC_TS_GRID).Find(L"<ro><user>"), -1);
        })
        .Press(button);
    EXPECT_EQ(dlg.DoModal(), button);
    EXPECT_EQ(first->getSectionValues().maxVelocity, button == IDOK ? 3.0f : 0.0f);
  }
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// A pipe length typed into the component grid fixes the pipe's length; a negative one is refused.
TEST_F(CalculationDialogTest, ComponentLengthEdits) {
  vxNetBauteil* pipe = CalcDrinkingWater(net)->getFliesswege()[0]->getTeilstreckeAt(0)->getBauteilAt(1);
  ASSERT_TRUE(pipe->isRohr());
  ASSERT_FALSE(pipe->hasFixedLength());
  const double drawn = pipe->getLength();
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .EditCell(Dlg::IDC_BT_GRID, 1, 3, L"-2")
      .Answer(IDOK, L"Längen kleiner Null sind nicht zulässig!")
      .Do([&](CWnd&) {
        EXPECT_FALSE(pipe->hasFixedLength());
        EXPECT_DOUBLE_EQ(pipe->getLength(), drawn);
      })
      .EditCell(Dlg::IDC_BT_GRID, 1, 3, L"2.5")
      .Do([&](CWnd&) {
        EXPECT_TRUE(pipe->hasFixedLength());
        EXPECT_DOUBLE_EQ(pipe->getLength(), 2.5);
      })
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// A component dialog that changes the connections (the network state drops to 0) ends the dialog
// with the recapture message.
TEST_F(CalculationDialogTest, ConnectionChangeEndsWithRecapture) {
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd&) { ASSERT_EQ(dlg.currentBauteil()->getTypeCode(), BT_HAUSANSCHLUSS); })
      .Press(Dlg::IDC_BT_EDIT)
      .ExpectDialog(CHausanschlussDlg::IDD)
      .Do([&](CWnd&) { settings().networkState = 0; })
      .Press(IDOK)
      .Answer(IDOK, L"neu erfasst werden");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The stage combo of a circulation whose water heater runs lowered: the design case and stage 1, stage 2
// when the heater has it; hidden in simulation mode. The four values of the circulation are shown with
// their units, the temperature difference as a magnitude.
TEST_F(CalculationDialogTest, CirculationStagesAndValues) {
  vxZirkAnlage* zirk = net->getZirkAnlagen()[0];
  auto* heater = dynamic_cast<TwWassererwaermer*>(zirk->getGenerator());
  ASSERT_NE(heater, nullptr);
  heater->setAbsenkbetrieb(true);
  heater->getUFCData().enabled = true;
  heater->getUFCData().stufe1.on = true;
  struct Case {
    bool second;
    int simulation;
    int entries;  // -1: hidden
  } cases[] = {{false, 0, 2}, {true, 0, 3}, {true, 1, -1}};
  for (const Case& c : cases) {
    heater->getUFCData().stufe2.on = c.second;
    settings().circulationSimulation = c.simulation;
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD).Choose(Dlg::IDC_ANLAGE, 1).Do([&](CWnd& w) {
      auto* combo = static_cast<CComboBox*>(w.GetDlgItem(Dlg::IDC_STUFE));
      EXPECT_EQ(CalcVisible(w, Dlg::IDC_STUFE), c.entries > 0) << c.second << c.simulation;
      EXPECT_EQ(CalcVisible(w, Dlg::IDC_STUFE_TEXT), c.entries > 0);
      if (c.entries > 0) {
        EXPECT_EQ(combo->GetCount(), c.entries);
      }
      CString text;
      w.GetDlgItemText(Dlg::IDC_TEMPDIFF, text);
      EXPECT_FALSE(text.IsEmpty());
      EXPECT_EQ(text.Find(L"-"), -1) << text.ToUtf8();
      w.GetDlgItemText(Dlg::IDC_MASSE_LABEL, text);
      EXPECT_FALSE(text.IsEmpty());
      w.GetDlgItemText(Dlg::IDC_TEMP_TEXT, text);
      EXPECT_EQ(text, GetLeitungstypText(2) + L"-Temperatur:");
    });
    if (c.entries > 0) driver.Choose(Dlg::IDC_STUFE, 1).Do([&](CWnd&) { EXPECT_EQ(dlg.stage(), 1); });
    driver.Press(IDCANCEL);
    dlg.DoModal();
  }
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// After the re-check at lowered temperatures, stage 1 of the circulation shows the stage's section
// and component results (52 °C + 4 K: cooler than the design's 60 °C), the design case its own.
TEST_F(CalculationDialogTest, CirculationStageShowsTheStageRecords) {
  vxZirkAnlage* zirk = net->getZirkAnlagen()[0];
  auto* heater = dynamic_cast<TwWassererwaermer*>(zirk->getGenerator());
  ASSERT_NE(heater, nullptr);
  heater->setAbsenkbetrieb(true);
  heater->getUFCData().enabled = true;
  heater->getUFCData().stufe1 = {true, 52.0, 4.0};
  const bool beta = BetaCode::Check(L"QOXHUNDRY") != 0;
  BetaCode::Add(L"QOXHUNDRY");
  {
    CScriptedDriver script;
    script.Answer(IDYES, L"abgesenkten Temperaturen");
    CUserInteractionDriverScope scope(script);
    CalculateAbgesenkterBetrieb(CalcDrinkingWater(net));
  }
  if (!beta) BetaCode::Remove(L"QOXHUNDRY");
  CString design, stage, components;
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Choose(Dlg::IDC_ANLAGE, 1)
      .Do([&](CWnd& w) { design = CalcDump(w, Dlg::IDC_TS_GRID); })
      .Choose(Dlg::IDC_STUFE, 1)
      .Do([&](CWnd& w) {
        stage = CalcDump(w, Dlg::IDC_TS_GRID);
        components = CalcDump(w, Dlg::IDC_BT_GRID);
      })
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  // The first circulation section and its first component, as "T(1) | T(2)" in °C.
  vxNetTeilstrecke* section = zirk->getZirkTeilstrecken()[0];
  const auto temperatures = [](const CZirkErgebnis& r) {
    CString text;
    text.Format(L"%.1f<ro> | %.1f<ro>", r.normal.inletTemperature - 273.15, r.normal.outletTemperature - 273.15);
    return text;
  };
  const CZirkErgebnis* own = section->getZirkErgebnis();
  const CZirkErgebnis* kept = section->getUFCData(false) ? section->getUFCData(false)->zirk.get(1) : nullptr;
  ASSERT_NE(own, nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_LT(kept->normal.inletTemperature, own->normal.inletTemperature - 1.0);
  EXPECT_GE(design.Find(temperatures(*own)), 0) << design.ToUtf8();
  EXPECT_GE(stage.Find(temperatures(*kept)), 0) << stage.ToUtf8();
  vxNetBauteil* part = section->getBauteilAt(0);
  const CZirkErgebnis* partKept = part->getUFCData(false) ? part->getUFCData(false)->zirk.get(1) : nullptr;
  ASSERT_NE(partKept, nullptr);
  EXPECT_GE(components.Find(temperatures(*partKept)), 0) << components.ToUtf8();
}

// ---- selection

// A flow-path number that only the drinking-water installation has, searched in the circulation
// installation: the message, the switch, and the path with its first section and component.
// F6 walks the most unfavourable paths (1, 2) and wraps; with an empty list nothing changes.
TEST_F(CalculationDialogTest, SearchInAnotherInstallationAndF6Walk) {
  vxNetAnlage* installation = CalcDrinkingWater(net);
  vxNetFliessweg* five = nullptr;
  for (INT_PTR i = 0; i < installation->getFliesswege().GetSize(); ++i)
    if (installation->getFliesswege()[i]->getNumber() == 5) five = installation->getFliesswege()[i];
  ASSERT_NE(five, nullptr);
  const auto list = installation->getCalculationSummary().unguenstigste;
  ASSERT_EQ(list.GetSize(), 2);
  const vxNetAnlage::ungFliesswegDaten worst[2] = {list[0], list[1]};
  vxNetFliessweg* const walkedTo = worst[1].fliessweg;
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Choose(Dlg::IDC_ANLAGE, 1)
      .Do([&](CWnd&) { ASSERT_TRUE(dlg.isCirculationMode()); })
      .SetText(Dlg::IDC_FW_FIELD, L"5")
      .Press(Dlg::IDC_FW_SEARCH)
      .Answer(IDOK, L"Gewählter Fließweg befindet sich in einer anderen Anlage")
      .Do([&](CWnd& w) {
        EXPECT_EQ(dlg.currentAnlage(), installation);
        EXPECT_FALSE(dlg.isCirculationMode());
        EXPECT_EQ(dlg.currentFliessweg(), five);
        EXPECT_EQ(dlg.currentTeilstrecke(), five->getTeilstreckeAt(0));
        EXPECT_EQ(dlg.currentBauteil(), five->getTeilstreckeAt(0)->getBauteilAt(0));
        EXPECT_EQ(CalcGridOf(w, Dlg::IDC_FW_GRID).GetSelectedRow(), 4);
        CString field;
        w.GetDlgItemText(Dlg::IDC_FW_FIELD, field);
        EXPECT_TRUE(field.IsEmpty());
      })
      .SetText(Dlg::IDC_FW_FIELD, L"99")
      .Press(Dlg::IDC_FW_SEARCH)
      .Answer(IDOK, L"Das Netz enthält keinen Fließweg mit dieser Nummer!")
      .Do([&](CWnd&) { EXPECT_EQ(dlg.currentFliessweg(), five); })
      // Not in the list: the list's last entry; then the walk wraps around.
      .KeyTo(Dlg::IDC_FW_GRID, VK_F6)
      .Do([&](CWnd&) { EXPECT_EQ(dlg.currentFliessweg(), worst[1].fliessweg); })
      .KeyTo(Dlg::IDC_FW_GRID, VK_F6)
      .Do([&](CWnd&) { EXPECT_EQ(dlg.currentFliessweg(), worst[0].fliessweg); })
      .KeyTo(Dlg::IDC_FW_GRID, 'U')
      .Do([&](CWnd&) {
        EXPECT_EQ(dlg.currentFliessweg(), worst[1].fliessweg);
        installation->getCalculationSummary().unguenstigste.RemoveAll();
      })
      .KeyTo(Dlg::IDC_FW_GRID, VK_F6)
      .Do([&](CWnd&) { EXPECT_EQ(dlg.currentFliessweg(), walkedTo); })
      .Press(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// A row clicked in the component grid becomes current; in view state 4 (all components) its
// section follows.
TEST_F(CalculationDialogTest, RowSelectionFollows) {
  vxNetFliessweg* second = CalcDrinkingWater(net)->getFliesswege()[1];
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Click(Dlg::IDC_FW_GRID, 1)
      .Do([&](CWnd&) {
        EXPECT_EQ(dlg.currentFliessweg(), second);
        EXPECT_EQ(dlg.currentTeilstrecke(), second->getTeilstreckeAt(0));
      })
      .Press(Dlg::IDC_BT_MAX)
      .Do([&](CWnd& w) {
        EXPECT_EQ(dlg.viewState(), 4);
        EXPECT_FALSE(CalcVisible(w, Dlg::IDC_FW_GRID));
        EXPECT_EQ(dlg.lists().components.size(), size_t(CalcDrinkingWater(net)->getBauteile().GetSize()));
      })
      .Click(Dlg::IDC_BT_GRID, 5)
      .Do([&](CWnd&) {
        ASSERT_NE(dlg.currentBauteil(), nullptr);
        EXPECT_EQ(dlg.currentBauteil(), dlg.lists().components[5]);
        EXPECT_TRUE(dlg.currentTeilstrecke()->containsBauteil(dlg.currentBauteil()));
      })
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// ---- layout

// The six result buttons carry their pictures and tips on the drinking-water dialog's own controls.
TEST_F(CalculationDialogTest, ResultButtonsPicturesAndTips) {
  const UINT ids[6] = {Dlg::IDC_RECHNEN,     Dlg::IDC_ERGEBNIS,      Dlg::IDC_REPORT,
                       Dlg::IDC_BESCHRIFTEN, Dlg::IDC_AKTUALISIEREN, Dlg::IDC_VISUALISIERUNG};
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD).Do([&](CWnd& w) { ExpectCalcResultButtons(dlg, w, ids); }).Press(IDCANCEL);
  dlg.DoModal();
}

// View state 2 stored in the drawing opens with the flow paths only and the maximise image 26158;
// OK stores the state again. The window never gets smaller than at opening; enlarged in view state 0
// the two upper lists grow in proportion and the component list takes the rest. A minimised dialog
// restores itself. Under SVGW W3 the ejection button is missing.
TEST_F(CalculationDialogTest, ViewStatesAndLayout) {
  const auto module = static_cast<CADWrapper::enModuletype>(2);
  ASSERT_NE(cad->storeIntVariable(module, L"TW_CALCULATION_VIEWSTATE", 2, 1), 0);
  Dlg first(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(first.viewState(), 2);
        EXPECT_TRUE(CalcVisible(w, Dlg::IDC_FW_GRID));
        EXPECT_FALSE(CalcVisible(w, Dlg::IDC_TS_GRID));
        EXPECT_FALSE(CalcVisible(w, Dlg::IDC_BT_GROUP));
        EXPECT_EQ(dynamic_cast<CDesktopButton*>(w.GetDlgItem(Dlg::IDC_FW_MAX))->GetBitmapId(), 26158u);
        EXPECT_EQ(dynamic_cast<CDesktopButton*>(w.GetDlgItem(Dlg::IDC_RECHNEN))->GetBitmapId(), 26164u);
        EXPECT_EQ(dynamic_cast<CDesktopButton*>(w.GetDlgItem(Dlg::IDC_TS_FIX))->GetBitmapFlags(), 0x0F00u);
      })
      .Press(Dlg::IDC_FW_MAX)
      .Press(Dlg::IDC_TS_MAX)
      .Do([&](CWnd& w) {
        EXPECT_EQ(first.viewState(), 3);
        EXPECT_TRUE(CalcVisible(w, Dlg::IDC_TS_GRID));
        EXPECT_EQ(dynamic_cast<CDesktopButton*>(w.GetDlgItem(Dlg::IDC_FW_MAX))->GetBitmapId(), 26159u);
      })
      .Press(IDOK);
  EXPECT_EQ(first.DoModal(), IDOK);
  int stored = -1;
  ASSERT_NE(cad->getIntVariable(module, L"TW_CALCULATION_VIEWSTATE", stored, 1), 0);
  EXPECT_EQ(stored, 3);

  ASSERT_NE(cad->storeIntVariable(module, L"TW_CALCULATION_VIEWSTATE", 0, 1), 0);
  Dlg dlg(nullptr);
  CRect fw0, ts0, bt0, client0;
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        fw0 = CalcRectOf(w, Dlg::IDC_FW_GROUP);
        ts0 = CalcRectOf(w, Dlg::IDC_TS_GROUP);
        bt0 = CalcRectOf(w, Dlg::IDC_BT_GROUP);
        w.GetClientRect(&client0);
      })
      .Resize(100, 100)
      .Do([&](CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        EXPECT_EQ(r.Size(), dlg.minimumSize());
      })
      .Do([&](CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        w.MoveWindow(r.left, r.top, r.Width() + 200, r.Height() + client0.Height());
      })
      .Do([&](CWnd& w) {
        const CRect fw = CalcRectOf(w, Dlg::IDC_FW_GROUP), ts = CalcRectOf(w, Dlg::IDC_TS_GROUP),
                    bt = CalcRectOf(w, Dlg::IDC_BT_GROUP);
        CRect client;
        w.GetClientRect(&client);
        ASSERT_EQ(client.Height(), 2 * client0.Height());
        // Twice the height: each upper list's share (its pitch to the next) doubles.
        EXPECT_NEAR(ts.top - fw.top, 2 * (ts0.top - fw0.top), 1);
        EXPECT_NEAR(bt.top - ts.top, 2 * (bt0.top - ts0.top), 1);
        EXPECT_EQ(client.bottom - bt.bottom, client0.bottom - bt0.bottom);
        EXPECT_EQ(fw.Width(), fw0.Width() + 200);
        // The search button has 70 % of its template width, the field starts one pixel after it.
        const CRect search = CalcRectOf(w, Dlg::IDC_TS_SEARCH), field = CalcRectOf(w, Dlg::IDC_TS_FIELD);
        EXPECT_EQ(field.left, search.right + 1);
        w.SetFocus();
        w.ShowWindow(SW_MINIMIZE);
        w.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
        EXPECT_FALSE(w.IsIconic());
        // Restored, the installation choice has the focus.
        EXPECT_EQ(CWnd::GetFocus(), w.GetDlgItem(Dlg::IDC_ANLAGE));
      })
      .Press(IDCANCEL);
  dlg.DoModal();

  settings().calculationStandard = kStdSvgwW3;
  Dlg svgw(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(CalcVisible(w, Dlg::IDC_AUSSTOSS));
        EXPECT_TRUE(CalcVisible(w, Dlg::IDC_ZAPFVORGANG));
      })
      .Press(IDCANCEL);
  svgw.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// Stored values the dialog cannot use: a view state outside 0 to 4 opens all lists; a malformed or
// far-off window rectangle leaves the window on the screen and not below its minimum size.
TEST_F(CalculationDialogTest, StoredStateAndRectangleOutOfRange) {
  const auto module = static_cast<CADWrapper::enModuletype>(2);
  struct Case {
    int state;
    const wchar_t* rect;
  } cases[] = {{7, L"abc"}, {-1, L"-50000;-50000;10;10"}, {1, L"1;2"}};
  for (const Case& c : cases) {
    ASSERT_NE(cad->storeIntVariable(module, L"TW_CALCULATION_VIEWSTATE", c.state, 1), 0);
    ASSERT_NE(cad->storeStringVariable(module, L"TW_CALCULATION_KOORD", c.rect, 1), 0);
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) {
          EXPECT_EQ(dlg.viewState(), c.state == 1 ? 1 : 0) << c.state;
          EXPECT_EQ(CalcVisible(w, Dlg::IDC_FW_GRID), c.state != 1) << c.state;
          CRect r;
          w.GetWindowRect(&r);
          EXPECT_GE(r.Width(), dlg.minimumSize().cx) << c.rect;
          EXPECT_GE(r.Height(), dlg.minimumSize().cy) << c.rect;
          EXPECT_GE(r.right, 0) << c.rect;
          EXPECT_GE(r.bottom, 0) << c.rect;
        })
        .Press(IDCANCEL);
    dlg.DoModal();
  }
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// A stored state without lists: the three maximise buttons stay, and the flow-path one brings its
// list back (alone, as from all lists); before, no button was left to show a list again.
TEST_F(CalculationDialogTest, NoListStateKeepsTheMaximiseButtons) {
  const auto module = static_cast<CADWrapper::enModuletype>(2);
  ASSERT_NE(cad->storeIntVariable(module, L"TW_CALCULATION_VIEWSTATE", 1, 1), 0);
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(dlg.viewState(), 1);
        for (int id : {Dlg::IDC_FW_GRID, Dlg::IDC_TS_GRID, Dlg::IDC_BT_GRID, Dlg::IDC_FW_SEARCH})
          EXPECT_FALSE(CalcVisible(w, id)) << id;
        for (int id : {Dlg::IDC_FW_MAX, Dlg::IDC_TS_MAX, Dlg::IDC_BT_MAX}) EXPECT_TRUE(CalcVisible(w, id)) << id;
      })
      .Press(Dlg::IDC_FW_MAX)
      .Do([&](CWnd& w) {
        EXPECT_EQ(dlg.viewState(), 2);
        EXPECT_TRUE(CalcVisible(w, Dlg::IDC_FW_GRID));
        EXPECT_FALSE(CalcVisible(w, Dlg::IDC_TS_GRID));
        EXPECT_FALSE(CalcVisible(w, Dlg::IDC_TS_MAX));
      })
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  ASSERT_NE(cad->storeIntVariable(module, L"TW_CALCULATION_VIEWSTATE", 0, 1), 0);
}

// ---- columns

// The visible columns by standard and mode, against the column lists of the dialog's description.
TEST_F(CalculationDialogTest, ColumnsByStandardAndMode) {
  struct Case {
    int standard;
    int installation;  // combo entry: 0 drinking water, 1 circulation
    int grid;
    std::vector<const wchar_t*> shown;
    std::vector<const wchar_t*> hidden;
  } cases[] = {
      {kStdDin1988_300,
       0,
       Dlg::IDC_TS_GRID,
       {L"ΣQ(r) l/s", L"Q(s) l/s", L"Σζ", L"R hPa/m"},
       {L"ΣFU", L"ΣL (= L + L(äquiv.)) m"}},
      {kStdUpc2015,
       0,
       Dlg::IDC_TS_GRID,
       {L"ΣFU", L"ΣL (= L + L(äquiv.)) m", L"Q(s) l/s"},
       {L"ΣQ(r) l/s", L"Σζ", L"R hPa/m"}},
      {kStdSvgwW3, 0, Dlg::IDC_TS_GRID, {L"ΣQ(A) l/s", L"Q(D) l/s"}, {L"ΣQ(r) l/s"}},
      {kStdDin1988_300,
       0,
       Dlg::IDC_FW_GRID,
       {L"Spitzendurchfluss berücksichtigen", L"Q(r) l/s", L"Überschuss hPa"},
       {}},
      {kStdUpc2015, 0, Dlg::IDC_FW_GRID, {L"Q(s) l/s"}, {L"Spitzendurchfluss berücksichtigen"}},
      {kStdUpc2015, 0, Dlg::IDC_BT_GRID, {L"L(äquiv.) m"}, {L"ζ"}},
      {kStdDin1988_300,
       1,
       Dlg::IDC_FW_GRID,
       {L"m\u0307 kg/h", L"Δp(Strv) hPa", L"Δp(Pmp) hPa"},
       {L"Verbraucher", L"ΣL (= L + L(äquiv.)) m"}},
      {kStdDin1988_300, 1, Dlg::IDC_TS_GRID, {L"T(1) °C", L"T(2) °C", L"q\u0307 W/m"}, {L"H m"}},
      {kStdDin1988_300, 1, Dlg::IDC_BT_GRID, {L"T(amb) °C", L"kv m³/h"}, {L"L(äquiv.) m"}},
  };
  for (const Case& c : cases) {
    settings().calculationStandard = c.standard;
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD);
    if (c.installation) driver.Choose(Dlg::IDC_ANLAGE, c.installation);
    driver
        .Do([&](CWnd& w) {
          for (const wchar_t* h : c.shown)
            EXPECT_TRUE(CalcHasHeader(w, c.grid, h)) << c.standard << " " << c.grid << " " << CString(h).ToUtf8();
          for (const wchar_t* h : c.hidden)
            EXPECT_FALSE(CalcHasHeader(w, c.grid, h)) << c.standard << " " << c.grid << " " << CString(h).ToUtf8();
        })
        .Press(IDCANCEL);
    dlg.DoModal();
  }
  // SNiP: the display flag 0x4000 on the section columns, read-only ones with 0x8004000.
  settings().calculationStandard = kStdSnip;
  Dlg snip(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        CVxGridCtrl& grid = CalcGridOf(w, Dlg::IDC_TS_GRID);
        ASSERT_EQ(grid.GetColumnCount(), 19);
        EXPECT_EQ(grid.GetColumnFlags(0), 0x8004000u);
        EXPECT_EQ(grid.GetColumnFlags(2), 0x4000u);
        EXPECT_EQ(grid.GetColumnFlags(3), 0x4000u);
        EXPECT_FALSE(grid.IsColVisible(11));
        // U, the persons of the section's usage units (12 + 30), and P and α of the SNiP demand as
        // the section keeps them, NP = N · P.
        vxNetTeilstrecke* first = snip.lists().sections[0];
        first->getUsageUnitData().counts = {{0, 12}, {3, 30}};
        first->getUsageUnitData().values[kSnipPTotal] = 0.015;
        first->getUsageUnitData().values[kSnipAlphaTotal] = 0.224;
        grid.Redraw();
        const int n = std::max(first->sumUnitCount(25), first->sumUnitCount(26));
        CString row;
        row.Format(L"| 42<ro> | %d<ro> | 0.0150<ro> | %.4f<ro> | 0.2240<ro> |", n, n * 0.015);
        EXPECT_NE(CalcDump(w, Dlg::IDC_TS_GRID).Find(row), -1)
            << row.ToUtf8() << CalcDump(w, Dlg::IDC_TS_GRID).ToUtf8();
      })
      .Press(IDCANCEL);
  snip.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// Section 1 carries every tap of the house: 0.84 l/s of design flow, all taken into account; its peak
// flow under DIN 1988-300 is 1.48 · 0.84^0.19 − 0.94 = 0.49 l/s. The tool tips of the section grid
// name the section and split the summed flow; under a US code the fixture-unit column explains "T".
TEST_F(CalculationDialogTest, SectionFlowsAndToolTips) {
  EXPECT_NEAR(1.48 * std::pow(0.84, 0.19) - 0.94, 0.4918, 1e-4);
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        const CString sections = CalcDump(w, Dlg::IDC_TS_GRID);
        EXPECT_NE(sections.Find(L"* 0: 1<ro> | PWC<ro> | 20 | 0.65 | 0.00<ro> | 0.84<ro> | 0.49<ro> |"), -1)
            << sections.ToUtf8();
        CVxGridCtrl& grid = CalcGridOf(w, Dlg::IDC_TS_GRID);
        EXPECT_EQ(grid.GetToolTip(0, 0).Find(L"Teilstrecke 1"), 0) << grid.GetToolTip(0, 0).ToUtf8();
        EXPECT_EQ(grid.GetToolTip(0, 5), L"Q(r) = 0.84 l/s (berücksichtigt)") << grid.GetToolTip(0, 5).ToUtf8();
        EXPECT_TRUE(grid.GetToolTip(0, 12).IsEmpty());
        // The house has no usage units: the peak flow comes from the building curve.
        EXPECT_EQ(grid.GetToolTip(0, 7), L"Ermittlung Spitzendurchfluss:\nNach Gebäudekurve");
        CVxGridCtrl& paths = CalcGridOf(w, Dlg::IDC_FW_GRID);
        EXPECT_EQ(paths.GetToolTip(0, 0).Find(L"Fließweg 1"), 0);
        EXPECT_EQ(paths.GetToolTip(0, 4), L"Für Spitzendurchfluss berücksichtigt");
        EXPECT_EQ(CalcGridOf(w, Dlg::IDC_BT_GRID).GetToolTip(0, 1).Find(L"Bauteil 1"), 0);
      })
      // A unit column's header opens the unit menu; the number column's nothing.
      .HeaderRightClick(Dlg::IDC_FW_GRID, 3)
      .DismissMenu()
      .HeaderRightClick(Dlg::IDC_FW_GRID, 0)
      .Press(IDCANCEL);
  dlg.DoModal();
  // Under Vewin the four unit and flow lines; the house's flows hold no Dutch units, no constant flow
  // and no fire water.
  settings().calculationStandard = kStdVewin;
  Dlg vewin(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(CalcGridOf(w, Dlg::IDC_TS_GRID).GetToolTip(0, 5),
                  L"TE = 0.00\nSE = 0.00\nCV = 0.00 l/s\nBSH = 0.00 l/s")
            << CalcGridOf(w, Dlg::IDC_TS_GRID).GetToolTip(0, 5).ToUtf8();
      })
      .Press(IDCANCEL);
  vewin.DoModal();
  settings().calculationStandard = kStdUpc2015;
  Dlg us(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(CalcGridOf(w, Dlg::IDC_TS_GRID).GetToolTip(0, 6), L"T: Total"); })
      .Press(IDCANCEL);
  us.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The buttons of dialogs still to come show one message naming them and change nothing.
TEST_F(CalculationDialogTest, LaterDialogsNameThemselves) {
  Dlg dlg(nullptr);
  // The simultaneity, ambient and hygiene buttons open their dialogs (their own tests).
  driver.ExpectDialog(Dlg::IDD);
  driver.Do([&](CWnd&) { EXPECT_EQ(settings().networkState, 4); })
      .Choose(Dlg::IDC_ANLAGE, 1)
      // The circulation settings open their own dialog; cancelled, nothing changes.
      .Press(Dlg::IDC_ZIRK_SETTINGS)
      .ExpectDialog(vxZirkParameter::IDD)
      .Press(IDCANCEL)
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(settings().networkState, 4);
}

// ---- 3D transfer

// A host of kind 2 adjusts the DNs: the menu's "part" with an empty selection answered No transfers
// every pipe of the pool whose section has a DN, each with its section's DN and an "INS" tree; the
// second list stays empty. The state is 0 afterwards. A menu closed without a choice keeps the
// dialog open with the state already 0.
TEST_F(CalculationDialogTest, DnTransferOfKind2) {
  CalcRecordingHost host(cad, 2);
  CalcHostSwap swap(&host);
  std::map<CString, int> expected;
  for (INT_PTR i = 0; i < ModuleComponentPool()->getBauteile().GetSize(); ++i) {
    vxNetBauteil* c = ModuleComponentPool()->getBauteile()[i];
    if (c->isRohr() && c->getTeilstrecke() && c->getTeilstrecke()->getDimension().DN > 0)
      expected[c->getId()] = c->getTeilstrecke()->getDimension().DN;
  }
  ASSERT_GT(expected.size(), 5u);
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(CalcVisible(w, Dlg::IDC_3D));
        CString caption;
        w.GetDlgItemText(Dlg::IDC_3D, caption);
        EXPECT_EQ(caption, L"Nennweiten anpassen");
      })
      .Press(Dlg::IDC_3D)
      .ChooseMenuItem(L"... für ein Teilnetz")
      .Answer(IDYES, L"Hinweis: \"Nennweiten anpassen\"")
      .Answer(IDNO, L"Es wurden keine Bauteile ausgewählt.");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(settings().networkState, 0);
  EXPECT_EQ(host.selections, 1);
  ASSERT_EQ(host.calls, 1);
  ASSERT_EQ(host.first.GetSize(), static_cast<INT_PTR>(expected.size()));
  ASSERT_EQ(host.sizes.GetSize(), host.first.GetSize());
  ASSERT_EQ(host.third.GetSize(), host.first.GetSize());
  EXPECT_EQ(host.second.GetSize(), 0);
  for (INT_PTR i = 0; i < host.first.GetSize(); ++i) {
    EXPECT_EQ(host.sizes[i], expected[host.first[i]]);
    std::unique_ptr<CNode> tree(TreeItems::ReadFromString(host.third[i]));
    ASSERT_NE(tree, nullptr) << host.third[i].ToUtf8();
    EXPECT_EQ(tree->GetName(), L"INS");
    EXPECT_EQ(tree->GetStrLeafValue(L"BT", L"ID").ToUtf8(), host.first[i].ToUtf8()) << host.third[i].ToUtf8();
    vxNetBauteil* component = nullptr;
    ASSERT_TRUE(net->lookupBauteil(host.first[i], component));
    auto* pipe = dynamic_cast<TwRohr*>(component);
    ASSERT_NE(pipe, nullptr);
    CString name;
    pipe->getDaemmungText(name, false, false);
    EXPECT_NEAR(tree->GetDblLeafValue(L"BT", L"ISO_THICKNESS_M"), pipe->getDaemmdicke(true), 1e-6);
    EXPECT_NEAR(tree->GetDblLeafValue(L"BT", L"ISO_LAMBDA_W/MK"), pipe->getWaermeleitfaehigkeit(true), 1e-6);
    EXPECT_EQ(tree->GetStrLeafValue(L"BT", L"ISO_NAME"), name.IsEmpty() ? CString(L"-") : name);
  }

  settings().networkState = 4;
  Dlg stays(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_3D)
      .DismissMenu()
      .Do([&](CWnd& w) {
        EXPECT_TRUE(w.IsWindowVisible());
        EXPECT_EQ(settings().networkState, 0);
      })
      .Press(IDCANCEL);
  EXPECT_EQ(stays.DoModal(), IDCANCEL);
  EXPECT_EQ(host.calls, 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// A host of kind 0 generates the 3D pipes from one "NET" text; answering No transfers nothing, the
// state is 0 all the same; below state 3 the message and nothing else.
TEST_F(CalculationDialogTest, NetTreeOfKind0) {
  CalcRecordingHost host(cad, 0);
  CalcHostSwap swap(&host);
  Dlg no(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_3D)
      .Answer(IDNO, L"3D-Leitungen generieren")
      .Do([&](CWnd&) { EXPECT_EQ(settings().networkState, 0); })
      .Press(IDCANCEL);
  EXPECT_EQ(no.DoModal(), IDCANCEL);
  EXPECT_EQ(host.calls, 0);

  settings().networkState = 4;
  Dlg yes(nullptr);
  driver.ExpectDialog(Dlg::IDD).Press(Dlg::IDC_3D).Answer(IDYES, L"3D-Leitungen generieren");
  EXPECT_EQ(yes.DoModal(), IDOK);
  ASSERT_EQ(host.calls, 1);
  ASSERT_EQ(host.first.GetSize(), 1);
  EXPECT_EQ(host.sizes.GetSize(), 0);
  EXPECT_EQ(host.third.GetSize(), 0);
  std::unique_ptr<CNode> tree(TreeItems::ReadFromString(host.first[0]));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetName(), L"NET");
  EXPECT_EQ(tree->NrOfChildren(), static_cast<int>(ModuleComponentPool()->getCount()));
  EXPECT_EQ(settings().networkState, 0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// ---- the command and the picture

// In this bridge (host kind 1) the calculation command captures and opens no dialog.
TEST_F(CalculationDialogTest, CommandCapturesWithoutDialogInThisBridge) {
  ASSERT_EQ(cad->getHostType(), 1);
  settings().networkState = 0;
  driver.SetStrict();
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  EXPECT_EQ(RunCalculationDialog(nullptr), IDCANCEL);
  EXPECT_GE(settings().networkState, 1);
  driver.SetStrict(FALSE);
}

// A host of kind 0 that counts the capture starts (each clears the report symbols) and the records written.
class CalcCountingHost : public ForwardingCadWrapper {
 public:
  explicit CalcCountingHost(CADWrapper* inner) : ForwardingCadWrapper(inner) {}
  int getHostType() override { return 0; }
  void eraseReportSymbols() override {
    ++erased;
    ForwardingCadWrapper::eraseReportSymbols();
  }
  bool setXData(const CString& handle, vxResbufList& data) override {
    ++written;
    return ForwardingCadWrapper::setXData(handle, data);
  }
  int erased = 0;
  int written = 0;
};

// The calculation word runs the dialog's own capture and write-back once: from state 0 no question
// "Wurden Bauteile ... entfernt?" (the capture of the word before the dialog's asked it), from state 3
// the question once; on OK the records are written as often as by one write-back.
TEST_F(CalculationDialogTest, CommandWordCapturesAndWritesBackOnce) {
  CalcCountingHost host(cad);
  CalcHostSwap swap(&host);
  recalculate();
  ASSERT_TRUE(WriteBackResults());
  const int oneWriteBack = host.written;
  ASSERT_GT(oneWriteBack, 0);

  struct Case {
    int state;
    bool question;
    int erased;  // capture starts: the dialog's preparation, and the capture from state 0
  };
  for (const Case& c : {Case{0, false, 2}, Case{3, true, 1}}) {
    SCOPED_TRACE(c.state);
    settings().networkState = c.state;
    host.erased = 0;
    driver.SetStrict();
    if (c.question) driver.Answer(IDNO, L"Wurden Bauteile im Rodevuze hinzugefügt oder entfernt?");
    driver.ExpectDialog(Dlg::IDD).Do([&](CWnd&) { host.written = 0; }).Press(IDOK);
    RunCalculationCommand(nullptr);
    driver.SetStrict(FALSE);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(host.erased, c.erased);
    EXPECT_EQ(host.written, oneWriteBack);
    EXPECT_GE(settings().networkState, 3);
  }
}

// A picture of the dialog on the sized house, for review, read back by PIL.
TEST_F(CalculationDialogTest, PictureOfTheDialog) {
  draw2d::InstallBackend();
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "potablenet-pictures";
  std::filesystem::create_directories(folder);
  const std::string png = (folder / "calculation-dialog.png").string();
  Dlg dlg(nullptr);
  CString why;
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) { EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8(); })
      .Press(IDCANCEL);
  dlg.DoModal();
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil: the picture is not read back";
  std::string out;
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) +
                                   " -c \"import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                                   "print(im.size[0] > 600, im.size[1] > 400)\" " +
                                   pagereaders::quote(png),
                               out))
      << out;
  EXPECT_EQ(out, "True True\n");
}

}  // namespace

namespace {

// "Temperaturen..." on the circulation installation's first flow path: the chart of its loop. Every
// component with results adds its outlet temperature at its running length; each step obeys the
// energy balance Q = ṁ·cp·(T_in − T_out) with cp = 4.184 kJ/(kg·K) (IAPWS-95 at 57 °C); the limit
// line is the heater's hot water less the setting's drop, with the view switch the disinfection
// setting's; the path's row is selected again afterwards.
TEST_F(CalculationDialogTest, FlowPathTemperatureChart) {
  vxZirkAnlage* zirk = net->getZirkAnlagen()[0];
  auto* heater = dynamic_cast<TwWassererwaermer*>(zirk->getGenerator());
  ASSERT_NE(heater, nullptr);
  const double limit = heater->getWarmwassertemperatur() - settings().circulationDropThermal - 273.15;
  const double limitThermal = settings().hotWaterTemperatureThermal - settings().circulationDropThermal - 273.15;
  const bool savedView = IsZirkDesinfektionView();
  for (bool thermal : {false, true}) {
    Dlg dlg(nullptr);
    vxNetFliessweg* path = nullptr;
    driver.ExpectDialog(Dlg::IDD)
        .Choose(Dlg::IDC_ANLAGE, 1)
        .Click(Dlg::IDC_FW_GRID, 0)
        .Do([&](CWnd&) {
          path = dlg.currentFliessweg();
          SetZirkDesinfektionView(thermal);
        })
        .Press(Dlg::IDC_TEMPERATUREN)
        .ExpectDialog(CFliesswegTemperatur::IDD)
        .Do([&](CWnd& w) {
          ASSERT_NE(path, nullptr);
          CString caption;
          w.GetWindowText(caption);
          EXPECT_EQ(caption, L"Temperaturen");
          CChartCtrl& chart = static_cast<CFliesswegTemperatur&>(w).chart();
          CString header;
          header.Format(L"Temperaturverlauf Fließweg Nr. %d", static_cast<int>(path->getNumber()));
          EXPECT_EQ(chart.getHeaderText(CHART_WINDOW_CENTER), header);
          ASSERT_EQ(chart.getDataSeriesCount(), 2);
          CDataSeries* course = chart.getDataSeries(0);
          EXPECT_EQ(course->getCaption(), L"T(Länge)");
          std::vector<const vxNetBauteil*> components;
          // Along the flow: a return's components from its far end to the heater's side.
          for (vxNetTeilstrecke* s : ZirkLoopInFlowOrder(*path))
            for (INT_PTR k = 0, n = s->getBauteilCount(); s->getZirkErgebnis() && k < n; ++k) {
              vxNetBauteil* c = s->getBauteilAt(s->isCirculation() ? n - 1 - k : k);
              if (c->getZirkErgebnis()) components.push_back(c);
            }
          ASSERT_GT(components.size(), 3u);
          ASSERT_EQ(course->getCount(), static_cast<int>(components.size()) + 1);
          double length = 0.0;
          int checked = 0;
          for (size_t i = 0; i < components.size(); ++i) {
            const CZirkErgebnis::Set& set =
                thermal ? components[i]->getZirkErgebnis()->disinfection : components[i]->getZirkErgebnis()->normal;
            length += components[i]->getLength();
            EXPECT_NEAR(course->getPoint(int(i) + 1).getX(), length, 1e-9);
            const double drop = course->getPoint(int(i)).getY() - course->getPoint(int(i) + 1).getY();
            if (!thermal && components[i]->isRohr() && set.heatLoss > 0.05) {
              EXPECT_NEAR(set.massFlow * 4184.0 * drop, set.heatLoss, 0.005 * set.heatLoss) << i;
              ++checked;
            }
          }
          if (!thermal) {
            EXPECT_GT(checked, 2);
          }
          EXPECT_NE(course->getPoint(1).getLabel().Find(L"L = "), -1);
          CDataSeries* line = chart.getDataSeries(1);
          EXPECT_EQ(line->getCaption(), L"T(min)");
          EXPECT_NEAR(line->getPoint(0).getY(), thermal ? limitThermal : limit, 1e-6);
          EXPECT_NEAR(line->getPoint(1).getX(), length, 1e-9);
        })
        .Press(IDOK)
        .Do([&](CWnd&) { EXPECT_EQ(dlg.currentFliessweg(), path); })
        .Press(IDCANCEL);
    dlg.DoModal();
    SetZirkDesinfektionView(savedView);
  }
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// "Fließwegdaten" of the circulation installation: the chart of its calculated flow paths' mass
// flows with the view switch's set; the kind chosen comes back when the dialog is opened again.
TEST_F(CalculationDialogTest, FlowPathDataChart) {
  vxZirkAnlage* zirk = net->getZirkAnlagen()[0];
  // The paths with results count as calculated.
  int calculated = 0;
  for (INT_PTR i = 0; i < zirk->getZirkFliesswege().GetSize(); ++i) {
    vxNetFliessweg* p = zirk->getZirkFliesswege()[i];
    p->setCalculated(p->getZirkErgebnis() != nullptr);
    if (p->isCalculated()) ++calculated;
  }
  ASSERT_GT(calculated, 0);
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Choose(Dlg::IDC_ANLAGE, 1)
      .Press(Dlg::IDC_FW_DATEN)
      .ExpectDialog(CZirkdatenDlg::IDD)
      .Do([&](CWnd& w) {
        CString caption;
        w.GetWindowText(caption);
        EXPECT_EQ(caption, L"Fließwegdaten");
        auto& data = static_cast<CZirkdatenDlg&>(w);
        EXPECT_EQ(data.installation, zirk);
        ASSERT_EQ(data.chart().getDataSeriesCount(), 1);
        EXPECT_EQ(data.chart().getDataSeries(0)->getCount(), calculated);
      })
      .Check(CZirkdatenDlg::IDC_GESAMT)
      .Press(IDOK)
      .Press(Dlg::IDC_FW_DATEN)
      .ExpectDialog(CZirkdatenDlg::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(w.IsDlgButtonChecked(CZirkdatenDlg::IDC_GESAMT), BST_CHECKED); })
      .Press(IDOK)
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  ResetZirkDiagrammZaehler();
}

}  // namespace
