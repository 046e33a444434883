// The simultaneity dialog of apartment stations, scripted as a person uses it: the model list of
// both layouts, the user-defined curve with its ranges, the chart of every model's curve, the two
// "Globale Vorgaben" buttons, OK into the settings and the drawing, Cancel; the module command.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <afx/ui/driver.h>
#include <afxwin.h>
#include <draw2d/CairoBackend.h>

#include "HeatHostFixture.h"
#include "PageReaders.h"
#include "TopologyNet.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzFlatstationDDRInfoDlg.h"
#include "netmodel/HzGleichzeitigkeitDlg.h"
#include "netmodel/HzWostSettingsDlg.h"

namespace {

using S = HzGleichzeitigkeitDlg;

CString TextOf(CWnd& w, UINT id) {
  CString text;
  w.GetDlgItemText(id, text);
  return text;
}

CListBox& ListOf(CWnd& w) { return *static_cast<CListBox*>(w.GetDlgItem(S::IDC_MODELS)); }
CChartCtrl& ChartOf(CWnd& w) { return static_cast<S&>(w).m_chart; }
S& Dlg(CWnd& w) { return static_cast<S&>(w); }

std::vector<int> ListedModels(CWnd& w) {
  std::vector<int> out;
  for (int i = 0; i < ListOf(w).GetCount(); ++i) out.push_back(static_cast<int>(ListOf(w).GetItemData(i)));
  return out;
}

// How many pixels of the picture are near the colour (r, g, b).
int PixelsNear(const std::string& png, int r, int g, int b) {
  std::string out;
  const std::string script =
      "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
      "r, g, b = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])\n"
      "print(sum(1 for p in im.getdata() if abs(p[0]-r) < 40 and abs(p[1]-g) < 40 and "
      "abs(p[2]-b) < 40))";
  if (!pagereaders::run(std::string(pagereaders::kPython) + " -c " + pagereaders::quote(script) + " " +
                            pagereaders::quote(png) + " " + std::to_string(r) + " " + std::to_string(g) + " " +
                            std::to_string(b),
                        out))
    return -1;
  return std::stoi(out);
}

}  // namespace

class HzSimultaneityDialog : public HeatHostFixture {
 protected:
  void SetUp() override {
    HeatHostFixture::SetUp();
    if (HasFatalFailure()) return;
    draw2d::InstallBackend();
    m_limitBefore = HzSimultaneityChartLimit();
    HzSimultaneityChartLimit() = 50;
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
  }
  void TearDown() override {
    m_scope.reset();
    HzSimultaneityChartLimit() = m_limitBefore;
    HeatHostFixture::TearDown();
  }
  CScriptedDriver driver;
  topotest::ConfigScope config;

 private:
  int m_limitBefore = 50;
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
};

// The list's order in both layouts; a stored model the compact layout lacks shows no selection.
TEST_F(HzSimultaneityDialog, ModelListOfBothLayouts) {
  struct Case {
    int compact;
    int stored;
    std::vector<int> listed;
    int selected;
  };
  const std::vector<Case> cases = {
      {0, 4, {1, 8, 2, 3, 4, 5, 6, 7, 0}, 4}, {0, 0, {1, 8, 2, 3, 4, 5, 6, 7, 0}, 8}, {1, 8, {1, 8, 3, 4, 5, 6, 7}, 1},
      {1, 0, {1, 8, 3, 4, 5, 6, 7}, -1},      {1, 2, {1, 8, 3, 4, 5, 6, 7}, -1},
  };
  for (const Case& c : cases) {
    config.config.dhwSimultaneity.model = c.stored;
    S dialog(nullptr, c.compact);
    driver.SetStrict()
        .ExpectDialog(c.compact ? S::IDD_COMPACT : S::IDD)
        .Do([&](CWnd& w) {
          EXPECT_EQ(ListedModels(w), c.listed);
          EXPECT_EQ(ListOf(w).GetCurSel(), c.selected);
          CString first;
          ListOf(w).GetText(0, first);
          EXPECT_EQ(first, CString(L"Gleichzeitigkeit 100%"));
          EXPECT_EQ(TextOf(w, S::IDC_PRIORITY), CString(c.compact ? L"Vorrangschaltung" : L"Vorrangbetrieb"));
          EXPECT_EQ(w.GetDlgItem(S::IDC_A) != nullptr, c.compact == 0);
          EXPECT_EQ(ChartOf(w).GetSafeHwnd() != nullptr, c.compact == 0);
        })
        .Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.compact << " " << c.stored;
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  }
}

// The chart of the defaults: eight green curves and the chosen one (TU Dresden) last in its own
// colour, 50 points each, X 0 to 50 in steps of 10 and 5; the user curve a = 1, b = -0.2, c = 0
// gives 32^-0.2 = 0.5, so 50 % at N = 32; a = 2.5 and N = 5 are refused and keep the former values;
// N = 100 then draws 100 points with steps 10 and 10. The picture shows the chosen curve's colour.
TEST_F(HzSimultaneityDialog, ChartUserCurveAndRefusals) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "heatnet-pictures";
  std::filesystem::create_directories(folder);
  const std::string png = (folder / "gleichzeitigkeit.png").string();
  S dialog(nullptr, 0);
  driver.SetStrict()
      .ExpectDialog(S::IDD)
      .Do([&](CWnd& w) {
        CChartCtrl& chart = ChartOf(w);
        ASSERT_EQ(chart.getDataSeriesCount(), 9);
        for (int i = 0; i < 9; ++i) {
          EXPECT_EQ(chart.getDataSeries(i)->getCount(), 50) << i;
          EXPECT_EQ(chart.getDataSeries(i)->getColor(), COLORREF(i == 8 ? 0x0050FF : 0x008000)) << i;
        }
        EXPECT_EQ(chart.getDataSeries(8)->getCaption(), CString(L"nach Messungen der TU Dresden"));
        // Models 0 to 8 in order without the chosen one: the 100 % model is the second series.
        EXPECT_EQ(chart.getDataSeries(1)->getCaption(), CString(L"Gleichzeitigkeit 100%"));
        EXPECT_DOUBLE_EQ(chart.getDataSeries(1)->getPoint(49).getY(), 100.0);
        double lo = 0, hi = 0, minor = 0, major = 0;
        chart.getAxisScale(X_AXIS, lo, hi);
        chart.getScaleStep(X_AXIS, minor, major);
        EXPECT_EQ(lo, 0.0);
        EXPECT_EQ(hi, 50.0);
        EXPECT_EQ(minor, 10.0);
        EXPECT_EQ(major, 5.0);
        EXPECT_FALSE(w.GetDlgItem(S::IDC_A)->IsWindowEnabled());
        EXPECT_FALSE(w.GetDlgItem(S::IDC_NAME)->IsWindowEnabled());
        EXPECT_EQ(TextOf(w, S::IDC_CHART_N), CString(L"50"));
        // 41,868 W of the default 15 l/min between 10 and 50 °C.
        EXPECT_EQ(TextOf(w, S::IDC_STATION_SUMMARY), CString(L"Warmwasserleistung:\n15.0 l/min, 50 \u00b0C, 41868 W"));
        EXPECT_EQ(TextOf(w, S::IDC_BUFFER_SUMMARY), CString(L"Spitzenentnahmezeit: 10 min\nNutzbares Volumen: 67 %"));
        EXPECT_EQ(TextOf(w, S::IDC_COINCIDENCE), CString(L"16.7"));
      })
      .Choose(S::IDC_MODELS, 8)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Dlg(w).m_data.model, 0);
        EXPECT_TRUE(w.GetDlgItem(S::IDC_A)->IsWindowEnabled());
        EXPECT_TRUE(w.GetDlgItem(S::IDC_NAME)->IsWindowEnabled());
        EXPECT_NE(TextOf(w, S::IDC_FORMULA).Find(L"\u03c6(N) = "), -1) << TextOf(w, S::IDC_FORMULA).ToUtf8();
      })
      .SetText(S::IDC_A, L"2.5")
      .Press(IDOK)
      .Answer(IDOK, L"zwischen")
      .Answer(IDOK, L"zwischen")
      .Do([&](CWnd& w) { EXPECT_EQ(Dlg(w).m_data.a, 1.0); })
      .SetText(S::IDC_A, L"1")
      .SetText(S::IDC_B, L"-0.2")
      .SetText(S::IDC_C, L"0")
      .SetText(S::IDC_NAME, L"Eigene Kurve")
      .SetText(S::IDC_CHART_N, L"5")
      .Press(S::IDC_PRIORITY)
      // Leaving the field and the click each refuse it.
      .Answer(IDOK, L"zwischen 10 und 500")
      .Answer(IDOK, L"zwischen 10 und 500")
      .Do([&](CWnd& w) {
        EXPECT_EQ(HzSimultaneityChartLimit(), 50);
        EXPECT_EQ(Dlg(w).m_data.parallel, 1);
      })
      .SetText(S::IDC_CHART_N, L"100")
      .Press(S::IDC_PRIORITY)
      .Do([&](CWnd& w) {
        CChartCtrl& chart = ChartOf(w);
        EXPECT_EQ(HzSimultaneityChartLimit(), 100);
        EXPECT_EQ(Dlg(w).m_data.parallel, 0);
        ASSERT_EQ(chart.getDataSeriesCount(), 9);
        const CDataSeries* mine = chart.getDataSeries(8);
        EXPECT_EQ(mine->getCaption(), CString(L"Eigene Kurve"));
        ASSERT_EQ(mine->getCount(), 100);
        EXPECT_NEAR(mine->getPoint(31).getY(), 50.0, 1e-9);
        EXPECT_DOUBLE_EQ(mine->getPoint(0).getY(), 100.0);
        double minor = 0, major = 0;
        chart.getScaleStep(X_AXIS, minor, major);
        EXPECT_EQ(major, 10.0);
        if (pagereaders::havePythonModule("PIL")) {
          CString why;
          EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
        }
      })
      .SetText(S::IDC_COINCIDENCE, L"25")
      .Press(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  const CHzTwwGleichzeitigkeit& stored = config.config.dhwSimultaneity;
  EXPECT_EQ(stored.model, 0);
  EXPECT_EQ(stored.b, -0.2);
  EXPECT_EQ(stored.parallel, 0);
  EXPECT_DOUBLE_EQ(stored.coincidenceGeneratorBuffer, 0.25);
  EXPECT_EQ(stored.name, CString(L"Eigene Kurve"));
  const auto module = static_cast<CADWrapper::enModuletype>(1);
  int model = -1;
  double coincidence = 0.0;
  EXPECT_TRUE(cad->getIntVariable(module, L"HZ_TWW_SIM_GLZ", model, 0));
  EXPECT_EQ(model, 0);
  EXPECT_TRUE(cad->getDoubleVariable(module, L"HZ_TWW_SIM_COINC_GEN_BUF", coincidence, 0));
  EXPECT_DOUBLE_EQ(coincidence, 0.25);
  if (pagereaders::havePythonModule("PIL")) {
    // 0x0050FF is red 255, green 80, blue 0.
    EXPECT_GT(PixelsNear(png, 255, 80, 0), 50);
  }
}

// Both "Globale Vorgaben": the station data edited on a copy (shown at once, dropped by Cancel),
// the buffer settings stored by their own dialog (kept after Cancel).
TEST_F(HzSimultaneityDialog, GlobalSettingsAndCancel) {
  S dialog(nullptr, 1);
  driver.SetStrict()
      .ExpectDialog(S::IDD_COMPACT)
      .Choose(S::IDC_MODELS, 0)
      .Press(S::IDC_STATION_DATA)
      .ExpectDialog(HzWostGlobalSettingsDlg::IDD)
      .SetText(HzWostGlobalSettingsDlg::IDC_HEAT, L"30000")
      .Press(IDOK)
      .Do([&](CWnd& w) {
        // 30,000 W over 40 K: 30,000 / (40 · 1.163 · 60) = 10.75 l/min, shown to one decimal.
        EXPECT_EQ(TextOf(w, S::IDC_STATION_SUMMARY), CString(L"Warmwasserleistung:\n10.7 l/min, 50 \u00b0C, 30000 W"));
        EXPECT_EQ(Dlg(w).m_data.model, 1);
      })
      .Press(S::IDC_BUFFER)
      .ExpectDialog(HzWostBufferStorageSettingsDlg::IDD)
      .SetText(HzWostBufferStorageSettingsDlg::IDC_MINUTES, L"15")
      .Press(IDOK)
      .Do([&](CWnd& w) {
        EXPECT_EQ(TextOf(w, S::IDC_BUFFER_SUMMARY), CString(L"Spitzenentnahmezeit: 15 min\nNutzbares Volumen: 67 %"));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(config.config.dhwSimultaneity.model, CHzTwwGleichzeitigkeit::kDresden);
  EXPECT_EQ(config.config.dhwSimultaneity.station.heat, -1.0);
  EXPECT_EQ(config.config.dhwBuffer.usageTime, 900.0);
  double stored = 0.0;
  EXPECT_TRUE(cad->getDoubleVariable(static_cast<CADWrapper::enModuletype>(1), L"HZ_TWW_BUFFER_USAGETIME", stored, 0));
  EXPECT_EQ(stored, 900.0);
}

// The module command opens the full layout in heating and nothing in cooling.
TEST_F(HzSimultaneityDialog, ApartmentStationCommand) {
  driver.SetStrict().ExpectDialog(S::IDD).Press(IDCANCEL);
  RunHzApartmentStation(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  const int kind = GetHzNetKind();
  SetHzNetKind(1);
  RunHzApartmentStation(nullptr);  // the strict driver fails on any window
  SetHzNetKind(kind);
}

// Resizing: never below the opening size; larger, the chart spans the width 10 px from the edges
// and the buttons stay 10 px from the bottom right, "OK" 10 px left of "Abbrechen".
TEST_F(HzSimultaneityDialog, LayoutFollowsTheSize) {
  S dialog(nullptr, 0);
  CRect opened;
  const auto inClient = [](CWnd& w, UINT id) {
    CRect r;
    w.GetDlgItem(id)->GetWindowRect(&r);
    w.ScreenToClient(&r);
    return r;
  };
  driver.SetStrict()
      .ExpectDialog(S::IDD)
      .Do([&](CWnd& w) { w.GetWindowRect(&opened); })
      .Resize(100, 100)
      .Do([&](CWnd& w) {
        CRect now;
        w.GetWindowRect(&now);
        EXPECT_EQ(now.Size(), opened.Size());
      })
      .Do([&](CWnd& w) {
        CString why;
        EXPECT_TRUE(AfxUser::Resize(&w, opened.Width() + 200, opened.Height() + 100, &why)) << why.ToUtf8();
        CRect client, chart;
        w.GetClientRect(&client);
        ChartOf(w).GetWindowRect(&chart);
        w.ScreenToClient(&chart);
        const CRect ok = inClient(w, IDOK), cancel = inClient(w, IDCANCEL);
        EXPECT_EQ(cancel.right, client.right - 10);
        EXPECT_EQ(cancel.bottom, client.bottom - 10);
        EXPECT_EQ(ok.right, cancel.left - 10);
        EXPECT_EQ(ok.top, cancel.top);
        EXPECT_EQ(chart.left, client.left + 10);
        EXPECT_EQ(chart.right, client.right - 10);
        EXPECT_EQ(chart.bottom, cancel.top - 10);
        EXPECT_EQ(chart.top, inClient(w, S::IDC_FORMULA).bottom + 20);
      })
      .Press(IDCANCEL);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

namespace {

// A station whose controller has the settings (pressure mbar, label) and the kv lines.
std::unique_ptr<HzFlatstation> ControllerStation(const std::vector<std::pair<int, CString>>& settings,
                                                 const std::vector<const wchar_t*>& kv) {
  auto d = std::make_unique<WOHNUNGSSTATION_DATEN>();
  d->version = 3;
  d->hzDpSekMin = d->hzDpSekMax = 10000.0;
  for (const auto& [mbar, label] : settings) {
    CString line;
    line.Format(L"DPSET:%d:%s::0", mbar, label.GetString());
    d->dpSettings.AddTail(line);
  }
  for (const wchar_t* line : kv) d->kvSettings.AddTail(line);
  auto s = std::make_unique<HzFlatstation>(L"S");
  s->setStationsDaten(std::move(d));
  return s;
}

}  // namespace

// 20 settings draw 9 curves, settings 0, 2, 4, 7, 9, 11, 14, 16, 19 (steps of 19 × 0.125 =
// 2.375), red turning to blue (the second: 255 · 2.375 / 20 = 30 of blue); the list holds every
// setting. Curves from 150 to 250 mbar scale X from 0 to 350; choosing a row adds its curve in the
// highlight colour and the marker at its pressure from kv 1.0 (zero deviation) to 0.2 (the end).
TEST_F(HzSimultaneityDialog, ControllerInformationCurves) {
  std::vector<std::pair<int, CString>> twenty;
  for (int i = 0; i < 20; ++i) {
    CString label;
    label.Format(L"E%d", i);
    twenty.emplace_back(100 + 5 * i, label);
  }
  const auto many = ControllerStation(twenty, {L"KVSET:1.0:0:0", L"KVSET:0.2:0:20"});
  ASSERT_EQ(many->einstellKurven[0].getSize(), 20);
  HzFlatstationDDRInfoDlg dialog(nullptr, many.get());
  driver.SetStrict()
      .ExpectDialog(HzFlatstationDDRInfoDlg::IDD)
      .Do([&](CWnd& w) {
        auto& d = static_cast<HzFlatstationDDRInfoDlg&>(w);
        EXPECT_EQ(d.m_list.GetItemCount(), 20);
        ASSERT_EQ(d.m_chart.getDataSeriesCount(), 9);
        const int expected[] = {0, 2, 4, 7, 9, 11, 14, 16, 19};
        const vxVDIArmaturen::CKurve& s = many->einstellKurven[0];
        for (int c = 0; c < 9; ++c) {
          const CDataSeries* series = d.m_chart.getDataSeries(c);
          ASSERT_EQ(series->getCount(), 2);
          EXPECT_DOUBLE_EQ(series->getPoint(0).getX(), s.getAt(expected[c]).y) << c;
        }
        EXPECT_EQ(d.m_chart.getDataSeries(0)->getColor(), RGB(255, 0, 0));
        EXPECT_EQ(d.m_chart.getDataSeries(1)->getColor(), RGB(225, 0, 30));
      })
      .Press(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();

  // Curves reaching 250 mbar, the lowest point at 150 and at 230 mbar.
  struct Scale {
    int first, second;
    const wchar_t* end;
    double lower, upper;
  } scales[] = {{150, 230, L"KVSET:0.2:0:20", 0.0, 350.0}, {230, 240, L"KVSET:0.2:0:10", 100.0, 350.0}};
  for (const Scale& c : scales) {
    const auto two = ControllerStation({{c.first, L"1"}, {c.second, L"2"}}, {L"KVSET:1.0:0:0", c.end});
    HzFlatstationDDRInfoDlg info(nullptr, two.get());
    driver.SetStrict()
        .ExpectDialog(HzFlatstationDDRInfoDlg::IDD)
        .Click(HzFlatstationDDRInfoDlg::IDC_LIST, 1)
        .Do([&](CWnd& w) {
          auto& d = static_cast<HzFlatstationDDRInfoDlg&>(w);
          double lo = 0, hi = 0;
          d.m_chart.getAxisScale(X_AXIS, lo, hi);
          EXPECT_EQ(lo, c.lower);
          EXPECT_EQ(hi, c.upper);
          ASSERT_EQ(d.m_selected, 1);
          ASSERT_EQ(d.m_chart.getDataSeriesCount(), 4);
          EXPECT_EQ(d.m_chart.getDataSeries(2)->getColor(), HzFlatstationDDRInfoDlg::kHighlight);
          const CDataSeries* marker = d.m_chart.getDataSeries(3);
          ASSERT_EQ(marker->getCount(), 2);
          const double pressure = two->einstellKurven[0].getAt(1).y;
          EXPECT_DOUBLE_EQ(marker->getPoint(0).getX(), pressure);
          EXPECT_NEAR(marker->getPoint(0).getY(), 1.0, 1e-6);
          EXPECT_NEAR(marker->getPoint(1).getY(), 0.2, 1e-6);
          if (pagereaders::havePythonModule("PIL")) {
            const std::filesystem::path folder = std::filesystem::temp_directory_path() / "heatnet-pictures";
            std::filesystem::create_directories(folder);
            const std::string png = (folder / "regler-info.png").string();
            CString why;
            ASSERT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
            EXPECT_GT(PixelsNear(png, 255, 160, 64), 10);
          }
        })
        .Press(IDOK);
    EXPECT_EQ(info.DoModal(), IDOK);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  }
}
