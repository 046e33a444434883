// The temperature charts: standing water in one or two pipes over time, scripted through its
// dialog; the inliner's profiles against the bare-annulus solution worked by hand; the chart
// picture read back by PIL. Reference water properties (IAPWS-95, 0.1 MPa): 40 °C ρ = 992.22
// kg/m³, cp = 4.1786 kJ/(kg·K).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../CaptureParts.h"
#include "PageReaders.h"
#include "afx/ui/driver.h"
#include "demand/InlinerModell.h"
#include "demand/TemperaturCharts.h"
#include "draw2d/CairoBackend.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TStueckDlg.h"
#include "netmodel/TwTStueck.h"
#include "netmodel/ZirkErgebnis.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PrintDiagramBtn.h"

namespace {

// Bare copper pipes (k = π·da·10 W/(m²·K)) in 20 °C with hot water at 60 °C, in a fresh module.
class TemperaturZeitTest : public CaptureFixture {
 public:
  void SetUp() override {
    CaptureFixture::SetUp();
    C1988Config& c = *GetModuleSettings();
    saved = {c.hotWaterTemperature, c.coldWaterTemperature, c.circulationDeltaMode};
    c.hotWaterTemperature = 333.15;
    c.coldWaterTemperature = 293.15;
    c.circulationDeltaMode = 0;
  }
  void TearDown() override {
    if (C1988Config* c = GetModuleSettings()) {
      c->hotWaterTemperature = saved.hot;
      c->coldWaterTemperature = saved.cold;
      c->circulationDeltaMode = saved.delta;
    }
    CaptureFixture::TearDown();
  }
  TwRohr* pipe(int number, uint16_t medium, double di, double da, float ambient = 20.0f) {
    auto* p = add(new TwRohr(CString()));
    p->setNumber(number);
    p->setMedium(medium);
    p->setUmgebungstemperatur(ambient);
    p->getDimension().innerDiameter = di;
    p->getDimension().outerDiameter = da;
    p->getDimension().DN = static_cast<int32_t>(std::lround(di * 1000.0));
    return p;
  }
  struct {
    double hot, cold;
    int delta;
  } saved{};
};

// 18 × 1: k = 0.56549 W/(m·K), one metre holds c = ρ·cp·π/4·di² = 833.62 J/K (40 °C); 99.5 % of the
// way to ambient takes ln(200)·c/k = 7810.6 s. 100 points of t_end/100 from 0; halfway in time the
// water is at 20 + 40/√200 = 22.828 °C; the ambient line spans t_end. 22 × 1 holds 1302.53 J/K at
// k = 0.69115: 9985.1 s, the longer span both curves take. Equal ambients give one "Tamb" line,
// different ones one per pipe (the second's first); a cold pipe at ambient spans 10 h.
TEST_F(TemperaturZeitTest, CurvesSpansAndAmbientLines) {
  TwRohr* small = pipe(1, MEDIUM_WARM, 0.016, 0.018);
  TwRohr* large = pipe(2, MEDIUM_WARM, 0.020, 0.022);
  TwRohr* cold = pipe(3, MEDIUM_KALT, 0.016, 0.018);
  TwRohr* warmer = pipe(4, MEDIUM_WARM, 0.016, 0.018, 25.0f);
  EXPECT_NEAR(GetTemperaturZeitSpanne(*small), 7810.6, 0.005 * 7810.6);
  EXPECT_NEAR(GetTemperaturZeitSpanne(*large), 9985.1, 0.005 * 9985.1);
  EXPECT_DOUBLE_EQ(GetTemperaturZeitSpanne(*cold), 36000.0);

  CScriptedDriver script;
  CString caption, header;
  script.ExpectDialog(CTemperaturZeit::IDD)
      .Do([&](CWnd& w) {
        w.GetWindowText(caption);
        CChartCtrl& chart = static_cast<CTemperaturZeit&>(w).chart();
        header = chart.getHeaderText(CHART_WINDOW_CENTER);
        ASSERT_EQ(chart.getDataSeriesCount(), 2);
        CDataSeries* curve = chart.getDataSeries(0);
        EXPECT_EQ(curve->getCaption(), L"T(t) Nr. 1");
        ASSERT_EQ(curve->getCount(), 100);
        EXPECT_DOUBLE_EQ(curve->getPoint(0).getY(), 60.0);
        EXPECT_NEAR(curve->getPoint(50).getX(), 7810.6 / 2.0 / 3600.0, 0.005 * 1.085);
        EXPECT_NEAR(curve->getPoint(50).getY(), 20.0 + 40.0 / std::sqrt(200.0), 1e-6);
        CDataSeries* ambient = chart.getDataSeries(1);
        EXPECT_EQ(ambient->getCaption(), L"Tamb Nr. 1");
        ASSERT_EQ(ambient->getCount(), 2);
        EXPECT_EQ(ambient->getPoint(0).getColor(), COLORREF(0xFF0000));
        EXPECT_NEAR(ambient->getPoint(1).getX(), 7810.6 / 3600.0, 0.005 * 2.17);
        EXPECT_NEAR(ambient->getPoint(1).getY(), 20.0, 1e-4);
        EXPECT_EQ(chart.getAxisFormatString(X_AXIS), L"%.1f");
        EXPECT_EQ(GetDiagramPositionText(), L"Position des Bauteils: Nicht benannt");
      })
      .Press(IDOK);
  {
    CUserInteractionDriverScope scope(script);
    CTemperaturZeit(nullptr, small, nullptr).DoModal();
  }
  EXPECT_EQ(script.Remaining(), 0u) << script.RemainingDescription().GetString();
  EXPECT_EQ(caption, L"Temperatur-Zeitverlauf des Fluids");
  EXPECT_EQ(header.Find(L"Temperatur-Zeitverlauf für Rohr Nr. 1 ("), 0) << header.ToUtf8();

  // Two pipes: a chart without dialog (the fill alone needs no window).
  CChartCtrl chart;
  FillTemperaturZeit(chart, *small, large);
  EXPECT_NE(chart.getHeaderText(CHART_WINDOW_CENTER).Find(L") / Nr. 2 ("), -1);
  ASSERT_EQ(chart.getDataSeriesCount(), 3);
  EXPECT_EQ(chart.getDataSeries(1)->getCaption(), L"T(t) Nr. 2");
  EXPECT_EQ(chart.getDataSeries(2)->getCaption(), L"Tamb");
  for (int s : {0, 1})
    EXPECT_NEAR(chart.getDataSeries(s)->getPoint(99).getX(), 0.99 * 9985.1 / 3600.0, 0.005 * 2.75) << s;

  FillTemperaturZeit(chart, *small, warmer);
  ASSERT_EQ(chart.getDataSeriesCount(), 4);
  EXPECT_EQ(chart.getDataSeries(2)->getCaption(), L"Tamb Nr. 4");
  EXPECT_EQ(chart.getDataSeries(2)->getPoint(0).getColor(), COLORREF(0xFFFF00));
  EXPECT_NEAR(chart.getDataSeries(2)->getPoint(0).getY(), 25.0, 1e-4);
  EXPECT_EQ(chart.getDataSeries(3)->getCaption(), L"Tamb Nr. 1");

  FillTemperaturZeit(chart, *cold, nullptr);
  ASSERT_EQ(chart.getDataSeriesCount(), 2);
  EXPECT_NEAR(chart.getDataSeries(1)->getPoint(1).getX(), 10.0, 1e-9);
  for (int i = 0; i < chart.getDataSeries(0)->getCount(); ++i)
    EXPECT_NEAR(chart.getDataSeries(0)->getPoint(i).getY(), 20.0, 1e-4) << i;
}

// Inliner without wall transfer (10 m, k 0.2 W/(m·K), ṁ 0.01 kg/s, cp 4185 J/(kg·K), 60 °C into
// 10 °C): the annulus follows 10 + 50·exp(−0.2·h/41.85) node by node; the inliner keeps the top
// temperature. Colours, the limit line over the model's length, the legend; the tee's temperature
// button shows the dialog; the picture of the chart is read back by PIL.
TEST_F(TemperaturZeitTest, InlinerProfilesAndTheTeeButton) {
  CInlinerModell model;
  model.discretize(10.0, 10.0);
  ASSERT_TRUE(model.solve(false, 60.0, 0.01, 4185.0, 0.2, 0.0, 10.0));
  vxNetFliessweg path;
  path.setNumber(7);
  model.path = &path;
  vxZirkAnlage installation;
  CChartCtrl chart;
  FillInlinerTemperatur(chart, model, installation);
  EXPECT_EQ(chart.getHeaderText(CHART_WINDOW_CENTER), L"Temperaturverlauf Inliner Fließweg Nr. 7");
  ASSERT_EQ(chart.getDataSeriesCount(), 3);
  CDataSeries* inliner = chart.getDataSeries(0);
  CDataSeries* main = chart.getDataSeries(1);
  EXPECT_EQ(inliner->getCaption(), L"T(inl)");
  EXPECT_EQ(main->getCaption(), L"T(hüll)");
  EXPECT_EQ(inliner->getPoint(0).getColor(), COLORREF(33535));
  EXPECT_EQ(main->getPoint(0).getColor(), COLORREF(255));
  ASSERT_GT(main->getCount(), 2);
  for (int i = 0; i < main->getCount(); ++i) {
    const double h = main->getPoint(i).getX();
    EXPECT_NEAR(main->getPoint(i).getY(), 10.0 + 50.0 * std::exp(-0.2 * h / 41.85), 0.005 * 50.0) << h;
  }
  const double top = 10.0 + 50.0 * std::exp(-2.0 / 41.85);
  for (int i = 0; i < inliner->getCount(); ++i) EXPECT_NEAR(inliner->getPoint(i).getY(), top, 0.005 * 50.0) << i;
  CDataSeries* limit = chart.getDataSeries(2);
  EXPECT_EQ(limit->getPoint(0).getColor(), COLORREF(65280));
  EXPECT_DOUBLE_EQ(limit->getPoint(1).getX(), 10.0);
  EXPECT_TRUE(chart.isLegendShown());

  // The tee's button: no installation holds the path in this fresh module, so nothing is shown.
  TwTStueck tee{CString()};
  EXPECT_FALSE(ShowInlinerTemperatur(&tee));
  tee.inlinerRun = &model;
  EXPECT_FALSE(ShowInlinerTemperatur(&tee));
  vxZirkAnlage* held = new vxZirkAnlage;
  held->getZirkFliesswege().Add(&path);
  GetNetContainer()->getZirkAnlagen().Add(held);
  draw2d::InstallBackend();
  const std::filesystem::path png = std::filesystem::path(::testing::TempDir()) / "inliner-chart.png";
  CScriptedDriver script;
  script.ExpectDialog(CInlinerTemperatur::IDD)
      .Do([&](CWnd& w) {
        CString caption;
        w.GetWindowText(caption);
        EXPECT_EQ(caption, L"Temperaturverlauf Inliner");
        CChartCtrl& shown = static_cast<CInlinerTemperatur&>(w).chart();
        EXPECT_EQ(shown.getDataSeriesCount(), 3);
        CString why;
        EXPECT_TRUE(shown.exportToFile(CString(png.string().c_str()), &why)) << why.ToUtf8();
      })
      .Press(IDOK);
  {
    CUserInteractionDriverScope scope(script);
    EXPECT_TRUE(ShowInlinerTemperatur(&tee));
  }
  EXPECT_EQ(script.Remaining(), 0u) << script.RemainingDescription().GetString();
  // The tee dialog's "Temperaturverlauf Inliner" opens it while inliner pipes are allowed.
  C1988Config& settings = *GetModuleSettings();
  const int savedInliner = settings.inlinerCirculation;
  settings.inlinerCirculation = 1;
  CScriptedDriver teeScript;
  teeScript.ExpectDialog(CTStueckDlg::IDD)
      .Press(CTStueckDlg::IDC_TEMPERATURES)
      .ExpectDialog(CInlinerTemperatur::IDD)
      .Press(IDOK)
      .Press(IDCANCEL);
  {
    CUserInteractionDriverScope scope(teeScript);
    CTStueckDlg dialog(&tee);
    dialog.m_inlinerRun = &model;
    dialog.DoModal();
  }
  settings.inlinerCirculation = savedInliner;
  EXPECT_EQ(teeScript.Remaining(), 0u) << teeScript.RemainingDescription().GetString();
  held->getZirkFliesswege().RemoveAll();
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil: the picture is not read back";
  std::string out;
  ASSERT_TRUE(
      pagereaders::run(std::string(pagereaders::kPython) +
                           " -c \"import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
                           "print(im.size[0] > 300, len(set(im.getdata())) > 3)\" " +
                           pagereaders::quote(png.string()),
                       out))
      << out;
  EXPECT_EQ(out, "True True\n");
}

}  // namespace
