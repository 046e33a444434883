// The gas calculation dialog on the calculated house of the fixtures, scripted as a user works it:
// the three lists in the display units, edits with their refusals and recalculation, fixing and
// releasing all dimensions, Cancel, the list modes, the report messages and colour, and the
// colour, label and strand dialogs with their runners; pictures of the dialogs read back by PIL.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <afx/ui/driver.h>
#include <draw2d/CairoBackend.h>
#include <netcommon/CADWrapper.h>
#include <corebase/DesktopButton.h>
#include <gridlib/VxGridCtrl.h>
#include <netframework/ChoiceDialogs.h>
#include <netframework/ResultFiles.h>
#include <netframework/model/DisplayColor.h>
#include <netframework/vxReportUtil.h>

#include "GasHostFixture.h"
#include "GasPartsFixture.h"
#include "ForwardingCadWrapper.h"
#include "HostKindCaches.h"
#include "gaspipe/GasBauteilDialogs.h"
#include "gaspipe/GasCalc.h"
#include "gaspipe/GasCalculation.h"
#include "gaspipe/GasCalculationDlg.h"
#include "gaspipe/GasCapture.h"
#include "gaspipe/GasDialogs.h"
#include "gaspipe/GasEntry.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {

using Dlg = vxGasCalculationDlg;

CVxGridCtrl& GridOf(CWnd& w, int id) { return *dynamic_cast<CVxGridCtrl*>(w.GetDlgItem(id)); }
CString Dump(CWnd& w, int id) { return GridOf(w, id).DumpText(TRUE); }
CString Cell(CWnd& w, int id, int row, int col) {
  CString text;
  GridOf(w, id).GetCellText(row, col, text);
  return text;
}
std::string S(const CString& text) { return std::string(CStringA(text).GetString()); }
double Number(const CString& text) { return _wtof(text); }
bool Visible(CWnd& w, int id) { return w.GetDlgItem(id) && w.GetDlgItem(id)->IsWindowVisible(); }
bool HasHeader(CWnd& w, int id, const CString& header) {
  CVxGridCtrl& grid = GridOf(w, id);
  for (int c = 0; c < grid.GetColumnCount(); ++c) {
    CString h = grid.GetColumnHeader(c);
    h.Replace(L"\n", L" ");
    if (grid.IsColVisible(c) && h == header) return true;
  }
  return false;
}
int VisibleColumns(CWnd& w, int id) {
  CVxGridCtrl& grid = GridOf(w, id);
  int n = 0;
  for (int c = 0; c < grid.GetColumnCount(); ++c) n += grid.IsColVisible(c) ? 1 : 0;
  return n;
}
COLORREF ReportColor(CWnd& w) {
  auto* button = dynamic_cast<CDesktopButton*>(w.GetDlgItem(vxGasCalculationDlg::IDC_REPORT));
  return button ? button->GetColor(CDesktopButton::kPartFace) : CLR_INVALID;
}

// The real host answering the host kind of the test (0: the interactive CAD host).
class KindHost : public ForwardingCadWrapper {
 public:
  using ForwardingCadWrapper::ForwardingCadWrapper;
  int getHostType() override { return kind; }
  // The user's window selection: the objects the test names.
  bool selectObjectsOnLayers(const CString&, CStringArray& handles, const CStringList&, const CString&) override {
    handles.RemoveAll();
    for (const CString& h : selection) handles.Add(h);
    return !selection.empty();
  }
  int kind = 0;
  std::vector<CString> selection;
};

}  // namespace

class GasCalculationDialog : public GasHostFixture {
 protected:
  void SetUp() override {
    ReleaseModule();
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
    GasHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(openDrawing(std::string(VX_FIXTURES_DIR) + "/gas_house.dxf"));
    ASSERT_TRUE(InitializeModule(false));
    vxNetContainer::setMappingDialogAllowed(false);
    ASSERT_TRUE(CaptureGasNetwork());
    vxNetContainer::setMappingDialogAllowed(true);
    gas().calculate();
    ASSERT_GE(gas().getNetState(), 10);
    m_host = std::make_unique<KindHost>(cad);
    CadInterface::Set(m_host.get());
    // The host kinds are asked of each test's own host (a test hands over to a BIM host).
    m_hostCaches.emplace();
  }
  vxGasNetContainer& gas() { return *GetGasNetContainer(); }
  GasEinstellungen& settings() { return gas().settings(); }
  vxGasAnlage* installation() { return dynamic_cast<vxGasAnlage*>(gas().getAnlagen()[0]); }
  vxGasFliessweg* path(int i) { return dynamic_cast<vxGasFliessweg*>(installation()->getFliesswege()[i]); }

  void TearDown() override {
    m_hostCaches.reset();
    if (m_host) CadInterface::Set(cad);
    ReleaseModule();
    GetNetApplication()->deleteContainers();
    GasHostFixture::TearDown();
    m_scope.reset();
  }

  CScriptedDriver driver;
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
  std::unique_ptr<KindHost> m_host;
  std::optional<HostKindCachesScope> m_hostCaches;
};

// ---- the lists of the calculated house

// The house under TRGI 2018 (Hi 8.819 kWh/m³): section 1 carries 24 + (35 − 24) × 0.5 = 29.5 kW =
// 3.345 m³/h, in DN 20 (d 21.7 mm) w = 3.345 / 3600 / (π/4 · 0.0217²) = 2.512 m/s; section 2 the
// heater's 24 kW = 2.7214 m³/h in DN 15 (d 16.1 mm): 3.713 m/s. The meter costs 61.08 Pa and the flow
// monitor 21.25 Pa, together 82.3 Pa of fittings in section 1; the riser of 6 m gives
// −(1.2 − 0.784) · 9.81 · 6 = −24 Pa; the supply is 2300 Pa. Path 1: R·L 5 · 8 + 82 (the section's
// loss in whole Pa) + R·L 14 · 4 = 178 Pa.
TEST_F(GasCalculationDialog, HouseListsShowTheCalculatedValues) {
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        CString title;
        w.GetWindowText(title);
        EXPECT_EQ(title, CString(L"Vexaro Vadarurazov - Bemessung nach TRGI 2018 (Technische Regeln Gasinstallation)"));
        EXPECT_NEAR(-(1.2 - 0.784) * 9.81 * 6.0, -24.0, 0.5);
        const CString paths = Dump(w, Dlg::IDC_FW_GRID);
        EXPECT_NE(
            paths.Find(L"* 0: 1<ro> | Gas-Kombiwasserheizer 24 kW | 24.0 | 11.50<ro> | 6.00 | 61.1<ro> | 178.0<ro>"),
            -1)
            << S(paths);
        EXPECT_EQ(Cell(w, Dlg::IDC_FW_GRID, 1, 6), CString(L"155.0"));
        // Section 1 and the two branches: DN, pressures, velocities.
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 0, 3).Left(3), CString(L"20|"));
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 0, 2), CString(L"2300.0"));
        EXPECT_NEAR(Number(Cell(w, Dlg::IDC_TS_GRID, 0, 8)), 3.345 / 3600 / (3.14159265 / 4 * 0.0217 * 0.0217), 0.002);
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 0, 12), CString(L"82.3"));
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 0, 14), CString(L"-24.0"));
        EXPECT_NEAR(Number(Cell(w, Dlg::IDC_TS_GRID, 1, 8)), 24.0 / 8.819 / 3600 / (3.14159265 / 4 * 0.0161 * 0.0161),
                    0.002);
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 1, 3).Left(3), CString(L"15|"));
        // The components of section 1: the monitor and the meter with their losses, the tee's sizes.
        EXPECT_EQ(Cell(w, Dlg::IDC_BT_GRID, 2, 1), CString(L"Gasströmungswächter GS 2,5"));
        EXPECT_EQ(Cell(w, Dlg::IDC_BT_GRID, 2, 11), CString(L"21.2"));
        EXPECT_EQ(Cell(w, Dlg::IDC_BT_GRID, 4, 1), CString(L"Gaszähler G4"));
        EXPECT_EQ(Cell(w, Dlg::IDC_BT_GRID, 4, 11), CString(L"61.1"));
        EXPECT_EQ(Cell(w, Dlg::IDC_BT_GRID, 6, 2), CString(L"20/15/15"));
        // A request past the end of a list answers nothing.
        CString past;
        EXPECT_FALSE(GridOf(w, Dlg::IDC_BT_GRID).GetCellText(7, 0, past));
        EXPECT_FALSE(GridOf(w, Dlg::IDC_FW_GRID).GetCellText(2, 0, past));
        // Choosing path 2 shows its sections: the trunk, then the cooker's branch ending at its consumer.
      })
      .Click(Dlg::IDC_FW_GRID, 1, 0)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 1, 0), CString(L"3"));
        EXPECT_NEAR(Number(Cell(w, Dlg::IDC_TS_GRID, 1, 7)), 11.0, 1e-9);
      })
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

// Worked values of the display units: a case per setting.
TEST_F(GasCalculationDialog, DisplayUnitsByTheSettings) {
  struct Case {
    int procedure, pressureUnit, loadUnit;
    double consumerKw, density;
    int grid, row, col;
    const wchar_t* expected;
    const char* why;
  } cases[] = {
      {kGasTrgi2018, 1, 0, 24.0, 0.0, Dlg::IDC_BT_GRID, 4, 11, L"0.61", "the meter's 61.08 Pa under mbar"},
      {kGasTrgi2018, 2, 0, 24.0, 0.0, Dlg::IDC_FW_GRID, 0, 6, L"1.78", "path 1's 178 Pa under hPa"},
      {kGasOevgw, 0, 1, 22.4, 0.0, Dlg::IDC_FW_GRID, 0, 2, L"2.00", "22.4 kW / 11.2 kWh/m³ = 2.00 m³/h"},
      {kGasTrf2012, 0, 2, 50.0, 1.973, Dlg::IDC_FW_GRID, 0, 2, L"3.88", "50 kW × 1.973 / 25.3988 = 3.884 kg/h"},
  };
  for (const Case& c : cases) {
    settings().verfahren = c.procedure;
    settings().druckverlustAnzeige = c.pressureUnit;
    settings().leistungAnzeige = c.loadUnit;
    if (c.density > 0) settings().normDichte = c.density;
    path(0)->getConsumer()->setNominalLoad(c.consumerKw);
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) { EXPECT_EQ(Cell(w, c.grid, c.row, c.col), CString(c.expected)) << c.why; })
        .Press(IDCANCEL);
    dlg.DoModal();
  }
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

// The columns by the rule set and the pressure switches.
TEST_F(GasCalculationDialog, ColumnsByRuleSetAndPressureSwitches) {
  struct Case {
    int procedure, kinetic, gravity;
    int pathColumns, sectionColumns;
    bool velocity, innerDiameter;
  } cases[] = {
      {kGasTrgi2018, 0, 0, 7, 14, true, false},
      {kGasTrgi2018, 1, 1, 10, 18, true, false},
      {kGasOevgw, 0, 1, 9, 12, false, true},
  };
  for (const Case& c : cases) {
    settings().verfahren = c.procedure;
    settings().kinDruck = c.kinetic;
    settings().schwereDruck = c.gravity;
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) {
          EXPECT_EQ(VisibleColumns(w, Dlg::IDC_FW_GRID), c.pathColumns) << c.procedure;
          EXPECT_EQ(VisibleColumns(w, Dlg::IDC_TS_GRID), c.sectionColumns) << c.procedure;
          EXPECT_EQ(HasHeader(w, Dlg::IDC_TS_GRID, L"w m/s"), c.velocity);
          EXPECT_EQ(HasHeader(w, Dlg::IDC_BT_GRID, L"di1/di2 mm"), c.innerDiameter);
          EXPECT_EQ(HasHeader(w, Dlg::IDC_BT_GRID, L"DN"), !c.innerDiameter);
          // The last section of the path has no next one: its ΔpKin is 0.
          if (c.kinetic) {
            EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 1, 15), CString(L"0.0"));
          }
        })
        .Press(IDCANCEL);
    dlg.DoModal();
  }
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

// ---- edits

// Heights with "GAS_RECALCEDIT" off: 100000 m is taken (marked, nothing calculated), 100000.5 m and
// letters are refused with the message and the value kept; Cancel sets the typed height back to 0.
TEST_F(GasCalculationDialog, HeightEditsWithoutRecalculationAndCancel) {
  settings().recalcEdit = 0;
  const int state = gas().getNetState();
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .EditCell(Dlg::IDC_FW_GRID, 0, 4, L"100000")
      .Do([&](CWnd& w) {
        EXPECT_EQ(Cell(w, Dlg::IDC_FW_GRID, 0, 4), CString(L"100000.00"));
        EXPECT_NE(GridOf(w, Dlg::IDC_FW_GRID).GetCellFlags(4, 0) & VXGF_MARK, 0u);
        EXPECT_FALSE(installation()->isCalculated());
        EXPECT_EQ(gas().getNetState(), state);
      })
      .EditCell(Dlg::IDC_FW_GRID, 0, 4, L"100000.5")
      .Answer(IDOK, L"Höhenangaben sind zwischen -100000 ... 100000 m zulässig!")
      .EditCell(Dlg::IDC_FW_GRID, 0, 4, L"zwei")
      .Answer(IDOK, L"Höhenangaben sind zwischen")
      .EditCell(Dlg::IDC_FW_GRID, 0, 2, L"-1")
      .Answer(IDOK, L"Belastungen kleiner Null sind nicht zulässig!")
      .Do([&](CWnd& w) {
        EXPECT_EQ(Cell(w, Dlg::IDC_FW_GRID, 0, 4), CString(L"100000.00"));
        EXPECT_EQ(Cell(w, Dlg::IDC_FW_GRID, 0, 2), CString(L"24.0"));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  EXPECT_EQ(path(0)->getGivenHeight(), 0.0);
}

// A DN edited to 25 in section 1 with recalculation: w = 3.345 / 3600 / (π/4 · 0.0273²) = 1.587 m/s
// (DN 25, EN 10255 M 33.7 × 3.2: d 27.3 mm), the DN fixed and marked, the path's loss by hand below; a
// DN the pipe system lacks and a negative length are refused; "-" releases the DN.
TEST_F(GasCalculationDialog, SectionDnAndLengthEdits) {
  Dlg dlg(nullptr);
  double before = 0.0;
  auto* trunk = dynamic_cast<vxGasTeilstrecke*>(path(0)->getTeilstrecke(0));
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) { before = Number(Cell(w, Dlg::IDC_FW_GRID, 0, 6)); })
      .EditCell(Dlg::IDC_TS_GRID, 0, 3, L"25")
      .Do([&](CWnd& w) {
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 0, 3).Left(3), CString(L"25|"));
        EXPECT_TRUE(trunk->hasFixedDn());
        EXPECT_NEAR(Number(Cell(w, Dlg::IDC_TS_GRID, 0, 8)), 3.345 / 3600 / (3.14159265 / 4 * 0.0273 * 0.0273), 0.002);
        // Zanke with k 0.045 mm: Re = 1.587 · 0.0273 / 1.49e-5 = 2908, λ = 0.04582,
        // R = λ/d · ρw²/2 = 0.04582 / 0.0273 · 0.784 · 1.587² / 2 = 1.658 Pa/m, on the 0.2 grid 1.6;
        // section 1 then costs 1.6 · 8 + 82.33 = 95 Pa and path 1 95 + 56 = 151 Pa (before: 178).
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 0, 9), CString(L"1.6"));
        EXPECT_EQ(Cell(w, Dlg::IDC_FW_GRID, 0, 6), CString(L"151.0"));
        EXPECT_EQ(before, 178.0);
        EXPECT_GE(gas().getNetState(), 6);
        EXPECT_TRUE(installation()->isCalculated());
      })
      .EditCell(Dlg::IDC_TS_GRID, 0, 3, L"26")
      .Answer(IDOK, L"Diese Dimension ist im Rohrsystem nicht verfügbar!")
      .EditCell(Dlg::IDC_TS_GRID, 0, 4, L"-2")
      .Answer(IDOK, L"Längen kleiner Null sind nicht zulässig!")
      .Do([&](CWnd& w) {
        EXPECT_EQ(trunk->getFixedDn(), 25);
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 0, 4), CString(L"7.5"));
      })
      .EditCell(Dlg::IDC_TS_GRID, 0, 3, L"-")
      .Do([&](CWnd& w) {
        EXPECT_FALSE(trunk->hasFixedDn());
        EXPECT_EQ(GridOf(w, Dlg::IDC_TS_GRID).GetCellFlags(3, 0) & VXGF_MARK, 0u);
      })
      // A load of 0 is a load the list takes (TRGI 2018: whole kW); the calculation reports on it.
      .EditCell(Dlg::IDC_FW_GRID, 1, 2, L"0")
      .Do([&](CWnd& w) { EXPECT_EQ(Cell(w, Dlg::IDC_FW_GRID, 1, 2), CString(L"0.0")); })
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

// A network at state 5: the next edit closes the dialog with the recapture message.
TEST_F(GasCalculationDialog, EditOnANetworkToCaptureAgainClosesTheDialog) {
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd&) { gas().setNetState(5); })
      .EditCell(Dlg::IDC_FW_GRID, 0, 4, L"3")
      .Answer(IDOK, L"Netz muss neu erfasst werden!");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

// Fix all, release all, and the question when some are fixed: fixing keeps the fixed section's DN
// and fixes the others at their calculated DN.
TEST_F(GasCalculationDialog, FixAndReleaseAllDimensions) {
  settings().recalcEdit = 0;
  auto sections = [&] {
    std::vector<vxGasTeilstrecke*> all;
    for (INT_PTR i = 0; i < installation()->getTeilstrecken().GetSize(); ++i)
      all.push_back(dynamic_cast<vxGasTeilstrecke*>(installation()->getTeilstrecken()[i]));
    return all;
  };
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_TS_FIX)
      .Do([&](CWnd&) {
        for (vxGasTeilstrecke* s : sections()) EXPECT_EQ(s->getFixedDn(), s->getDn()) << s->getNumber();
      })
      .Press(Dlg::IDC_TS_FIX)
      .Do([&](CWnd&) {
        for (vxGasTeilstrecke* s : sections()) EXPECT_FALSE(s->hasFixedDn()) << s->getNumber();
        ASSERT_TRUE(sections()[1]->setFixedDn(25));
      })
      .Press(Dlg::IDC_TS_FIX)
      .ExpectDialog(CDimDlg::IDD)
      .Press(CDimDlg::IDC_FIX_ALL)
      .In(Dlg::IDD)
      .Do([&](CWnd&) {
        EXPECT_EQ(sections()[0]->getFixedDn(), 20);
        EXPECT_EQ(sections()[1]->getFixedDn(), 25);
        EXPECT_EQ(sections()[2]->getFixedDn(), 15);
      })
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  // Cancel dropped the fixed sizes.
  for (vxGasTeilstrecke* s : sections()) EXPECT_FALSE(s->hasFixedDn()) << s->getNumber();
}

// ---- reports, list modes, results

// One error: the singular message and a red button; two: the plural one; warnings only: no message
// and an orange button.
TEST_F(GasCalculationDialog, ReportMessagesAndButtonColour) {
  struct Case {
    int errors, warnings;
    const wchar_t* message;
    COLORREF color;
  } cases[] = {
      {1, 0, L"Es ist ein Fehler-Report aufgetreten, der das\nErgebnis beeinflussen könnte.", RGB(255, 0, 0)},
      {2, 1, L"Es sind Fehler-Reports aufgetreten, die das\nErgebnis beeinflussen könnten.", RGB(255, 0, 0)},
      {0, 2, nullptr, RGB(255, 130, 0)},
  };
  for (const Case& c : cases) {
    gas().clearReports();
    for (int i = 0; i < c.errors; ++i)
      gas().getReports()->addReport(0, 1, L"Fehler " + CString(wchar_t(L'A' + i)), L"Text", installation(), nullptr,
                                    nullptr, nullptr, kUnsetReportPoint, false);
    for (int i = 0; i < c.warnings; ++i)
      gas().getReports()->addReport(1, 1, L"Warnung " + CString(wchar_t(L'A' + i)), L"Text", installation(), nullptr,
                                    nullptr, nullptr, kUnsetReportPoint, false);
    Dlg dlg(nullptr);
    if (c.message) driver.Answer(IDOK, c.message);
    driver.ExpectDialog(Dlg::IDD).Do([&](CWnd& w) { EXPECT_EQ(ReportColor(w), c.color) << c.errors; }).Press(IDCANCEL);
    dlg.DoModal();
    EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  }
}

// Maximising the flow-path list shows it alone; the section list's button (1026) brings back all
// three lists, not the section list alone. OK keeps the list mode in the drawing.
TEST_F(GasCalculationDialog, ListModesAndTheStoredMode) {
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_FW_MAX)
      .Do([&](CWnd& w) {
        EXPECT_EQ(dlg.getListMode(), Dlg::kPathsOnly);
        EXPECT_TRUE(Visible(w, Dlg::IDC_FW_GRID));
        EXPECT_FALSE(Visible(w, Dlg::IDC_TS_GRID));
        EXPECT_FALSE(Visible(w, Dlg::IDC_BT_GRID));
        w.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::IDC_TS_MAX, BN_CLICKED), 0);
        EXPECT_EQ(dlg.getListMode(), Dlg::kAllLists);
        EXPECT_TRUE(Visible(w, Dlg::IDC_TS_GRID) && Visible(w, Dlg::IDC_BT_GRID));
      })
      .Press(Dlg::IDC_BT_MAX)
      .Do([&](CWnd& w) {
        // All components of the installation, the selected one its row in the installation.
        EXPECT_EQ(GridOf(w, Dlg::IDC_BT_GRID).GetRowCount(), installation()->getBauteile().GetSize());
      })
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  int mode = -1;
  ASSERT_TRUE(cad->getIntVariable(CADWrapper::MODULE_GAS, L"GAS_CALCULATION_VIEWSTATE", mode, 1));
  EXPECT_EQ(mode, Dlg::kComponentsOnly);
  // The next dialog opens in that mode.
  Dlg again(nullptr);
  driver.ExpectDialog(Dlg::IDD).Do([&](CWnd& w) { EXPECT_FALSE(Visible(w, Dlg::IDC_FW_GRID)); }).Press(IDCANCEL);
  again.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

// "Rechnen" on a network at state 12 starts again at 6 and ends at the installation's result; the
// search by number selects the section's row and its flow path; reports without any say so.
TEST_F(GasCalculationDialog, CalculateSearchAndReports) {
  const CString line = addLine(AcGePoint3d(50000, 0, 0), AcGePoint3d(50001, 0, 0), L"0");
  gas().setNetState(12);
  gas().clearReports();
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_RECHNEN)
      .Do([&](CWnd&) {
        EXPECT_GE(gas().getNetState(), 10);
        EXPECT_NE(gas().getNetState(), 12);
        gas().clearReports();
      })
      .SetText(Dlg::IDC_TS_FIELD, L"3")
      .Press(Dlg::IDC_TS_SEARCH)
      .Do([&](CWnd& w) {
        ASSERT_NE(dlg.getCurrentTeilstrecke(), nullptr);
        EXPECT_EQ(dlg.getCurrentTeilstrecke()->getNumber(), 3);
        EXPECT_EQ(dlg.getCurrentFliessweg()->getNumber(), 2);
        EXPECT_EQ(GridOf(w, Dlg::IDC_TS_GRID).GetSelectedRow(), 1);
      })
      // A flow-path number no installation holds: no message, the selection stays.
      .SetText(Dlg::IDC_FW_FIELD, L"9")
      .Press(Dlg::IDC_FW_SEARCH)
      .Do([&](CWnd&) { EXPECT_EQ(dlg.getCurrentTeilstrecke()->getNumber(), 3); })
      // A cancelled pick changes nothing either.
      .Press(Dlg::IDC_BT_SEARCH)
      .CancelPick()
      // A pick of an object that is no network object.
      .Press(Dlg::IDC_BT_SEARCH)
      .PickObject(line)
      .Answer(IDOK, L"Das gewählte Bauteil ist nicht in dieser Anlage!")
      .Do([&](CWnd&) { EXPECT_EQ(dlg.getCurrentTeilstrecke()->getNumber(), 3); })
      .Press(Dlg::IDC_REPORT)
      .Answer(IDOK, L"Keine Reports vorhanden!")
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

// "Editieren <" of the sections: a picked pipe opens its section's data dialog (length and bends
// pages), whose OK takes two 90° bends into the section; a picked line of no section says so.
TEST_F(GasCalculationDialog, SectionEditInTheDrawingOpensTheSectionDialog) {
  auto* trunk = dynamic_cast<vxGasTeilstrecke*>(path(0)->getTeilstrecke(0));
  ASSERT_NE(trunk, nullptr);
  const CString pipe = trunk->getBauteilAt(1)->getId();
  const CString line = addLine(AcGePoint3d(50000, 0, 0), AcGePoint3d(50001, 0, 0), L"0");
  const auto find = [](CWnd& w, UINT id) {
    std::function<CWnd*(CWnd&)> below = [&](CWnd& parent) -> CWnd* {
      if (CWnd* c = parent.GetDlgItem(id)) return c;
      for (CWnd* child = parent.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        if (CWnd* c = below(*child)) return c;
      return nullptr;
    };
    return below(w);
  };
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_TS_EDIT_DRAWING)
      .PickObject(line)
      .Answer(IDOK, L"Kein Teilstreckenbauteil gewählt!")
      .PickObject(pipe)
      .ExpectDialog(vxBauteilExDialog::IDD)
      .Do([&](CWnd& w) {
        EXPECT_NE(find(w, GasTeilstreckeBerechnungDlg::IDC_LENGTH), nullptr);
        EXPECT_NE(find(w, GasTeilstreckeMaterialDlg::IDC_BENDS90), nullptr);
      })
      .SetText(GasTeilstreckeMaterialDlg::IDC_BENDS90, L"2")
      .Press(IDOK)
      .CancelPick()
      .In(Dlg::IDD)
      .Do([&](CWnd&) { EXPECT_EQ(trunk->getBends90(), 2); })
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

// ---- colours, labels, strands

// Colouring by velocity gives values to the house's pipes only (fittings and valves stay without);
// the additional bends of a pipe's section read "2 Stck. 45°, 1 Stck. 90°".
TEST_F(GasCalculationDialog, ColourDataOfTheGasEntries) {
  vxDisplayColor& display = GetDisplayColor();
  const int32_t keptCurrent = display.currentInstallationOnly;
  display.initColorData();
  EXPECT_EQ(display.getColorDataCount(), 20);
  EXPECT_TRUE(display.hasUniqueDataKeys());
  display.currentInstallationOnly = 0;
  vxGasColorDataDlg collector;
  ASSERT_TRUE(collector.collectColorData(L"CLR_GESCHW"));
  int pipes = 0;
  for (INT_PTR i = 0; i < gas().getBauteile().GetSize(); ++i) pipes += gas().getBauteile()[i]->isRohr() ? 1 : 0;
  EXPECT_EQ(display.getDoubleDataCount(), pipes);
  EXPECT_GT(pipes, 0);
  auto* trunk = dynamic_cast<vxGasTeilstrecke*>(path(0)->getTeilstrecke(0));
  trunk->setBends(1, 2);
  display.currentInstallationOnly = 1;
  ASSERT_TRUE(collector.collectColorData(L"CLR_ZUSATZBOGEN"));
  CArray<CDiskreteData*, CDiskreteData*> classes;
  display.getDistinctDiskreteData(classes);
  bool found = false;
  for (INT_PTR i = 0; i < classes.GetSize(); ++i) found = found || classes[i]->text == L"2 Stck. 45°, 1 Stck. 90°";
  EXPECT_TRUE(found);
  driver.Answer(IDOK, L"Keine Daten gefunden!");
  EXPECT_FALSE(collector.collectColorData(L"CLR_GIBTESNICHT"));
  display.clearObjectData();
  display.currentInstallationOnly = keptCurrent;
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

// The legend keys by rule set and load unit.
TEST_F(GasCalculationDialog, DefaultLegendKeys) {
  struct Case {
    int procedure, loadUnit;
    const wchar_t *left, *right;
  } cases[] = {
      {kGasTrgi2018, 0, L"VX_GS_LEG_DEFAULT_TRGI2018_L", L"VX_GS_LEG_DEFAULT_TRGI2018_R"},
      {kGasTrgi2018, 1, L"VX_GS_LEG_DEFAULT2_TRGI2018_L", L"VX_GS_LEG_DEFAULT2_TRGI2018_R"},
      {kGasTrgi2008, 0, L"VX_GS_LEG_DEFAULT_L", L"VX_GS_LEG_DEFAULT_R"},
      {kGasOevgw, 1, L"VX_GS_LEG_DEFAULT2_L", L"VX_GS_LEG_DEFAULT2_R"},
  };
  for (const Case& c : cases) {
    settings().verfahren = c.procedure;
    settings().leistungAnzeige = c.loadUnit;
    EXPECT_EQ(GetNetLabel().getDefaultLegendKeyLeft(), CString(c.left));
    EXPECT_EQ(GetNetLabel().getDefaultLegendKeyRight(), CString(c.right));
  }
}

// At state 8 "Beschriften" only says the network is not fully calculated; "Beschrifter aktualisieren"
// says so and updates all the same; Cancel after a change of the label scale gives "MASSSTAB" back.
TEST_F(GasCalculationDialog, LabelDialogAtState8AndTheScaleOnCancel) {
  gas().setNetState(8);
  ASSERT_TRUE(cad->setDoubleVariable(static_cast<CADWrapper::enModuletype>(0), L"MASSSTAB", 50.0, 2));
  driver.ExpectDialog(GasLabelDialog::IDD)
      .Press(GasLabelDialog::IDC_LABEL)
      .Answer(IDOK, L"Hinweis:\nDas Netz ist nicht vollständig berechnet.\nHinweise in den Anlagenreports beachten.")
      .Press(GasLabelDialog::IDC_UPDATE)
      .Answer(IDOK, L"Hinweis:\nDas Netz ist nicht vollständig berechnet.\nHinweise im Report beachten.")
      .Answer(IDNO, L"Es wurden nicht zu diesem Rodevuze gehörende Beschrifter")
      .Do([&](CWnd&) { cad->setDoubleVariable(static_cast<CADWrapper::enModuletype>(0), L"MASSSTAB", 100.0, 2); })
      .Press(IDCANCEL);
  EXPECT_NE(RunGasLabellingCommand(nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  double scale = 0.0;
  ASSERT_TRUE(cad->getDoubleVariable(static_cast<CADWrapper::enModuletype>(0), L"MASSSTAB", scale, 2));
  EXPECT_EQ(scale, 50.0);
  // Not captured: the label button stops with the capture message.
  gas().setNetState(5);
  driver.ExpectDialog(GasLabelDialog::IDD)
      .Press(GasLabelDialog::IDC_DELETE)
      .Answer(IDOK, L"Das Netz ist noch nicht erfasst.")
      .Press(IDCANCEL);
  RunGasLabellingCommand(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

// Both values assigned to one picked pipe count two assignments and say nothing; a pick of objects
// that are no captured components says "Zuweisung wurde nicht durchgeführt!"; the edit takes no
// more than 100 characters of a designation typed with 101.
TEST_F(GasCalculationDialog, StrandSettingsAssignToPickedComponents) {
  vxNetBauteil* pipe = path(0)->getTeilstrecke(0)->getBauteilAt(1);
  ASSERT_TRUE(pipe->isRohr());
  const CString line = addLine(AcGePoint3d(50000, 0, 0), AcGePoint3d(50001, 0, 0), L"0");
  driver.ExpectDialog(GasStrangDatenDlg::IDD)
      .Check(GasStrangDatenDlg::IDC_ASSIGN_PASSIVE)
      .Check(GasStrangDatenDlg::IDC_ASSIGN_DESIGNATION)
      .SetText(GasStrangDatenDlg::IDC_DESIGNATION, L"Strang A")
      .Choose(GasStrangDatenDlg::IDC_PASSIVE, 2)
      .Do([&](CWnd&) { m_host->selection = {pipe->getId()}; })
      .Press(GasStrangDatenDlg::IDC_ASSIGN)
      .Do([&](CWnd&) {
        EXPECT_EQ(pipe->getGasExt()->gasText(), CString(L"Strang A"));
        EXPECT_EQ(pipe->getGasExt()->getPassivschutz(), 2);
      })
      .Do([&](CWnd&) { m_host->selection = {line}; })
      .Press(GasStrangDatenDlg::IDC_ASSIGN)
      .Answer(IDOK, L"Zuweisung wurde nicht durchgeführt!")
      .Type(GasStrangDatenDlg::IDC_DESIGNATION, CString(L'x', 101))
      .Do([&](CWnd& w) {
        CString text;
        w.GetDlgItemText(GasStrangDatenDlg::IDC_DESIGNATION, text);
        EXPECT_EQ(text.GetLength(), 100);
        m_host->selection = {pipe->getId()};
      })
      .Press(GasStrangDatenDlg::IDC_ASSIGN)
      .Do([&](CWnd&) { EXPECT_EQ(pipe->getGasExt()->gasText().GetLength(), 100); })
      .Press(IDOK);
  RunGasStrandDataCommand(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  // Not captured: the runner says so and opens nothing.
  gas().setNetState(4);
  driver.Answer(IDOK, L"Das Netz muss vorher erfasst werden!").Answer(IDOK, L"Das Netz muss vorher erfasst werden!");
  RunGasStrandDataCommand(nullptr);
  RunGasColorCommand(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

// ---- the calculation command and the saved drawing

// The command calculates and opens the dialog; OK after a DN edit saves the container: the trunk's
// pipes carry the fixed DN 25 in their section records (VX_GAS_TS: version, fixed DN, bends 90° and
// 45°, pipe-system index), read back by ezdxf. Cancel leaves the records as they were.
TEST_F(GasCalculationDialog, OkAfterADnEditSavesTheDrawing) {
  const CString pipe = path(0)->getTeilstrecke(0)->getBauteilAt(1)->getId();
  const auto records = [&](const std::string& name) {
    const std::string file = tempFile(name);
    if (!HostBridgeInterface::saveDbToDwg(L"fixture", AfxWindowsPath(file))) return std::string("not saved");
    return Output(
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "e = d.entitydb[sys.argv[2]]\n"
        "print(' '.join(str(t.value) for t in e.get_xdata('VX_GAS_TS')) if e.has_xdata('VX_GAS_TS') else 'none')\n"
        "\" " +
        file + " " + S(pipe) + " 2>&1");
  };
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string before = records("before.dxf");
  EXPECT_EQ(before.find(" 25 "), std::string::npos) << before;
  // The captured house is not captured again (the capture of all components is on: asked, No).
  driver.Answer(IDNO, L"Soll das Netz neu erfasst werden ?");
  driver.ExpectDialog(Dlg::IDD).EditCell(Dlg::IDC_TS_GRID, 0, 3, L"25").Press(IDCANCEL);
  RunGasCalculationCommand(nullptr);
  EXPECT_EQ(records("cancelled.dxf"), before);
  driver.Answer(IDNO, L"Soll das Netz neu erfasst werden ?");
  driver.ExpectDialog(Dlg::IDD).EditCell(Dlg::IDC_TS_GRID, 0, 3, L"25").Press(IDOK);
  RunGasCalculationCommand(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  const std::string after = records("saved.dxf");
  EXPECT_EQ(after.substr(0, 5), "7 25 ") << after;
}

// Pictures of the four dialogs for review (in VX_PICTURE_DIR when it is set), read back by PIL.
TEST_F(GasCalculationDialog, PicturesOfTheDialogs) {
  draw2d::InstallBackend();
  std::vector<std::string> files;
  const char* folder = std::getenv("VX_PICTURE_DIR");
  const auto take = [&](const char* name) {
    return [&, name](CWnd& w) {
      files.push_back(folder ? std::string(folder) + "/" + name : tempFile(name));
      CString why;
      EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(files.back().c_str()), &why)) << S(why);
    };
  };
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD).Do(take("gas_calculation.png")).Press(IDCANCEL);
  dlg.DoModal();
  GetDisplayColor().initColorData();
  vxGasColorDataDlg colours(nullptr);
  driver.ExpectDialog(vxGasColorDataDlg::IDD).Do(take("gas_colours.png")).Press(IDCANCEL);
  colours.DoModal();
  driver.ExpectDialog(GasLabelDialog::IDD).Do(take("gas_label.png")).Press(IDCANCEL);
  RunGasLabellingCommand(nullptr);
  driver.ExpectDialog(GasStrangDatenDlg::IDD).Do(take("gas_strands.png")).Press(IDCANCEL);
  RunGasStrandDataCommand(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  ASSERT_EQ(files.size(), 4u);
  for (const std::string& file : files) {
    const std::string size = Output(
        "/usr/bin/python3 -c \"import sys; from PIL import Image\n"
        "w, h = Image.open(sys.argv[1]).size\n"
        "print('ok' if w > 200 and h > 100 else 'small %d x %d' % (w, h))\n\" " +
        file + " 2>&1");
    EXPECT_EQ(size, "ok\n") << file;
  }
}

// ---- the host function button

// Hidden in the drawing-database host (kind 1), disabled while the network is not fully calculated,
// captioned by the host.
TEST_F(GasCalculationDialog, HostFunctionButtonByHostKindAndState) {
  struct Case {
    int kind, state;
    bool visible, enabled;
    const wchar_t* caption;
  } cases[] = {
      {1, 10, false, true, nullptr},
      {0, 9, true, false, L"3D-Leitungen generieren"},
      {2, 10, true, true, L"Nennweiten anpassen"},
  };
  for (const Case& c : cases) {
    m_host->kind = c.kind;
    gas().setNetState(c.state);
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) {
          CWnd* button = w.GetDlgItem(Dlg::IDC_HOST_FUNCTION);
          EXPECT_EQ(Visible(w, Dlg::IDC_HOST_FUNCTION), c.visible) << c.kind;
          EXPECT_EQ(button->IsWindowEnabled() != FALSE, c.enabled) << c.kind;
          if (c.caption) {
            CString caption;
            button->GetWindowText(caption);
            EXPECT_EQ(caption, CString(c.caption));
          }
        })
        .Press(IDCANCEL);
    dlg.DoModal();
  }
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

// "Nennweiten anpassen" in the BIM host: leaving the scope menu or saying No keeps the network
// calculated (no new capture forced); the hand-over of the whole network gives every pipe its
// section's DN and then asks for a new capture.
TEST_F(GasCalculationDialog, NominalSizesHandedToTheBimHost) {
  struct Pipes : KindHost {
    using KindHost::KindHost;
    bool updatePipes3d(CStringArray& a, vxIntArray& b, CStringArray&, CStringArray&) override {
      ids.Copy(a);
      sizes.Copy(b);
      return true;
    }
    CStringArray ids;
    vxIntArray sizes;
  } host(cad);
  host.kind = 2;
  CadInterface::Set(&host);
  const int state = gas().getNetState();
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_HOST_FUNCTION)
      .DismissMenu()
      .Do([&](CWnd&) { EXPECT_EQ(gas().getNetState(), state); })
      .Press(Dlg::IDC_HOST_FUNCTION)
      .ChooseMenuItem(L"... für das gesamte Netz")
      .Answer(IDNO, L"Fortfahren?")
      .Do([&](CWnd&) { EXPECT_EQ(gas().getNetState(), state); })
      .Press(Dlg::IDC_HOST_FUNCTION)
      .ChooseMenuItem(L"... für das gesamte Netz")
      .Answer(IDYES, L"Fortfahren?");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  CadInterface::Set(m_host.get());
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  EXPECT_EQ(gas().getNetState(), 1);
  int pipes = 0;
  for (INT_PTR i = 0; i < gas().getBauteile().GetSize(); ++i) pipes += gas().getBauteile()[i]->isRohr() ? 1 : 0;
  ASSERT_EQ(host.ids.GetSize(), pipes);
  for (INT_PTR i = 0; i < host.ids.GetSize(); ++i) {
    vxNetBauteil* pipe = nullptr;
    ASSERT_TRUE(gas().findBauteil(host.ids[i], pipe));
    EXPECT_EQ(host.sizes[i], dynamic_cast<vxGasTeilstrecke*>(pipe->getOwnerTeilstrecke())->getEffectiveDn());
  }
}

// The colour runner: the dialog again after each OK (the chosen entry coloured), the colours given
// back when it ends; the drawing-database host labels without a label dialog.
TEST_F(GasCalculationDialog, ColourRunnerAndLabellingWithoutDialog) {
  vxDisplayColor& display = GetDisplayColor();
  driver.ExpectDialog(vxColorDataDlg::IDD)
      .Click(vxColorDataDlg::IDC_GRID, 0, 0)
      .Press(IDOK)
      .ExpectDialog(vxColorDataDlg::IDD)
      .Do([&](CWnd&) { EXPECT_EQ(display.current.dataKey, CString(L"CLR_GESCHW")); })
      .Press(IDCANCEL);
  RunGasColorCommand(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  for (INT_PTR i = 0; i < gas().getBauteile().GetSize(); ++i)
    EXPECT_EQ(gas().getBauteile()[i]->getSavedColor(), -1) << i;

  m_host->kind = 1;
  driver.SetStrict();
  // The shipped label blocks: the labelling runs without a dialog and without a message.
  EXPECT_EQ(RunGasLabellingCommand(nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  EXPECT_EQ(GetNetLabel().options.labelLayer, CString(L"TEXTE_GAS"));
}

// "Ergebnis..." shows the installation's result lines; after an edit (results no longer current)
// it shows the reports, and without reports "Kein Ergebnis verfügbar!". "Aktualisieren <" at state 8
// first says that the network is not fully calculated.
TEST_F(GasCalculationDialog, ResultsAndLabelUpdateByState) {
  settings().recalcEdit = 0;
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_ERGEBNIS)
      .ExpectDialog(CResultDlg::IDD)
      .Do([&](CWnd& w) {
        CString caption, text;
        w.GetWindowText(caption);
        EXPECT_EQ(caption.Left(10), CString(L"Ergebnisse"));
        w.GetDlgItemText(CResultDlg::IDC_TEXT, text);
        EXPECT_FALSE(text.IsEmpty());
      })
      .Press(IDOK)
      .In(Dlg::IDD)
      .EditCell(Dlg::IDC_FW_GRID, 0, 4, L"2")
      .Do([&](CWnd&) { gas().clearReports(); })
      .Press(Dlg::IDC_ERGEBNIS)
      .Answer(IDOK, L"Kein Ergebnis verfügbar!")
      .Do([&](CWnd&) { gas().setNetState(8); })
      .Press(Dlg::IDC_AKTUALISIEREN)
      .Answer(IDOK, L"Hinweis:\nDas Netz ist nicht vollständig berechnet.\nHinweise im Report beachten.")
      .Do([&](CWnd&) { gas().setNetState(5); })
      .Press(Dlg::IDC_BESCHRIFTEN)
      .Answer(IDOK, L"Abbruch:\nDas Netz ist nicht vollständig erfasst.")
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}
