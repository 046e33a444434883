// The circulation pump's dialog, scripted: the neutral pump's chart against hand-worked curves, a
// head given by the user taken only on OK, a catalogue pump chosen from "PMP_HZ" with its stages
// drawn and one of them given, and a picture of the dialog (kept in the temporary folder's
// "heatnet-pictures") read back by PIL.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include <VexaroCharts/ChartCtrl.h>
#include <afx/ui/driver.h>
#include <afxwin.h>
#include <draw2d/CairoBackend.h>
#include <vdiparts/PumpenDialog.h>

#include "HeatHostFixture.h"
#include "PageReaders.h"
#include "netmodel/HZPumpeDlg.h"
#include "netmodel/HzPumpe.h"

namespace {

using D = CHZPumpeDlg;
constexpr int kInfoBackground = 24;  // COLOR_INFOBK

struct P {
  double x, y;
};

void ExpectPoint(const CDataSeries* s, int i, P p) {
  ASSERT_LT(i, s->getCount()) << s->getCaption().ToUtf8();
  EXPECT_NEAR(s->getPoint(i).getX(), p.x, 1e-6) << s->getCaption().ToUtf8() << " " << i;
  EXPECT_NEAR(s->getPoint(i).getY(), p.y, 1e-6) << s->getCaption().ToUtf8() << " " << i;
}

CString TextOf(CWnd& w, UINT id) {
  CString text;
  if (CWnd* c = w.GetDlgItem(id)) c->GetWindowText(text);
  return text;
}

bool Enabled(CWnd& w, UINT id) { return w.GetDlgItem(id) && w.GetDlgItem(id)->IsWindowEnabled(); }

// The chart of the open dialog (control 1495).
CChartCtrl& ChartOf(CWnd& w) { return static_cast<D&>(w).m_chart; }

}  // namespace

class HzPumpDialog : public HeatHostFixture {
 protected:
  void SetUp() override {
    HeatHostFixture::SetUp();
    if (HasFatalFailure()) return;
    draw2d::InstallBackend();
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
    pump.setDefaults();
    pump.head = 2.5;
    pump.flow = 1.8;
  }
  void TearDown() override {
    m_scope.reset();
    vxPumpenManager::removeInstance();
    HeatHostFixture::TearDown();
  }
  CScriptedDriver driver;
  HzPumpe pump{L"P1"};

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
};

// Head 2.5 m at 1.8 m³/h: network point Qd = 0.0005 m³/s, p = 25,000 (10,000 per metre). A neutral
// pump's highest head is max(2.5 · 10,000, p) = 25,000, so the network curve runs to
// Qmax = Qd · √(1.1 · 25,000 / 25,000) = 0.000524404 m³/s = 1.887855 m³/h, where it reaches
// 2.5 · 1.1 = 2.75 m; half-way H = 2.75 / 4 = 0.6875 m. The pump's line is flat at 2.5 m.
TEST_F(HzPumpDialog, NeutralPumpChartAndStyle) {
  const double qMax = 0.0005 * std::sqrt(1.1) * 3600.0;
  driver.ExpectDialog(D::IDD).Do([&](CWnd& w) {
    CString caption;
    w.GetWindowText(caption);
    EXPECT_EQ(caption, L"Technische Daten");
    CChartCtrl& c = ChartOf(w);
    // The heating chart look over placeholder 1495.
    EXPECT_EQ(w.GetDlgItem(D::IDC_CHART), &c);
    EXPECT_TRUE(c.IsWindowVisible());
    EXPECT_EQ(c.getChartType(), CHART_TYPE_LINE);
    EXPECT_EQ(c.getLineColor1(), RGB(0, 0, 0));
    EXPECT_EQ(c.getLineColor2(), RGB(180, 180, 180));
    EXPECT_EQ(c.getLineWeight1(), 2);
    EXPECT_EQ(c.getLineWeight2(), 1);
    EXPECT_EQ(c.m_wndChart.scale().getChartFillColor(), GetSysColor(kInfoBackground));
    EXPECT_EQ(c.getWindowColor(), GetSysColor(kInfoBackground));
    EXPECT_NE(c.getStyle() & STYLE_FRAME, 0u);
    EXPECT_NE(c.getAxisStyleX() & AXIS_STYLE_AUTOSCALE, 0u);
    EXPECT_EQ(c.getLegendPosition(), CHART_WINDOW_RIGHT);
    EXPECT_TRUE(c.isSeriesLegend());
    EXPECT_TRUE(c.isHeaderShown());
    EXPECT_FALSE(c.isFooterShown());
    EXPECT_EQ(c.getFont(CChartCtrl::FONT_FOR_HEADER).size, 11);
    EXPECT_EQ(c.getFont(CChartCtrl::FONT_FOR_Y_TITLE).style, 2);
    EXPECT_EQ(c.getFont(CChartCtrl::FONT_FOR_LABELS).face, L"Tahoma");

    EXPECT_EQ(c.getHeaderText(CHART_WINDOW_CENTER), L"Neutrale Pumpe");
    EXPECT_EQ(c.m_wndChart.getAxisText(X_AXIS), L"Q in m³/h");
    EXPECT_EQ(c.m_wndChart.getAxisText(Y_AXIS), L"H in m");
    EXPECT_EQ(c.getAxisFormatString(Y_AXIS), L"%.2f");
    ASSERT_EQ(c.getDataSeriesCount(), 3);
    const CDataSeries* line = c.getDataSeries(0);
    EXPECT_EQ(line->getCaption(), L"Kennlinie");
    EXPECT_EQ(line->getColor(), RGB(255, 128, 0));
    EXPECT_EQ(line->getLineWeight(), 2);
    ASSERT_EQ(line->getCount(), 2);
    ExpectPoint(line, 0, {0.0, 2.5});
    ExpectPoint(line, 1, {qMax, 2.5});
    const CDataSeries* net = c.getDataSeries(1);
    EXPECT_EQ(net->getCaption(), L"Netzkennlinie");
    EXPECT_EQ(net->getColor(), RGB(0, 0, 255));
    ASSERT_EQ(net->getCount(), 41);
    ExpectPoint(net, 0, {0.0, 0.0});
    ExpectPoint(net, 20, {qMax / 2, 0.6875});
    ExpectPoint(net, 40, {qMax, 2.75});
    EXPECT_EQ(net->getPoint(40).getLabel(), L"Q = 1.9 m³/h, H = 2.8 m");
    const CDataSeries* mark = c.getDataSeries(2);
    EXPECT_EQ(mark->getColor(), RGB(255, 0, 0));
    ASSERT_EQ(mark->getCount(), 2);
    ExpectPoint(mark, 0, {1.8, 0.0});
    ExpectPoint(mark, 1, {1.8, 2.5});

    EXPECT_EQ(TextOf(w, D::IDC_PUMPENTEXT), L"Neutrale Umwälzpumpe\nH = 2.50 m, Q = 1.80 m³/h");
    EXPECT_EQ(TextOf(w, D::IDC_HINWEIS), L"");
    // A neutral pump: its own controls, the catalogue's off; the computed head is read-only.
    EXPECT_TRUE(Enabled(w, D::IDC_BERECHNEN));
    EXPECT_TRUE(Enabled(w, D::IDC_KATALOG));
    EXPECT_FALSE(Enabled(w, D::IDC_ZURUECKSETZEN));
    EXPECT_FALSE(Enabled(w, D::IDC_KENNLINIEN));
    EXPECT_TRUE(w.GetDlgItem(D::IDC_FOERDERHOEHE)->GetStyle() & ES_READONLY);
    EXPECT_NE(static_cast<CDialogExt&>(w).GetTooltip(D::IDC_KATALOG).Find(L"Hersteller-Pumpe vorgeben"), -1);
  });
  driver.Press(IDCANCEL);
  EXPECT_EQ(pump.showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// A head typed with "Förderhöhe berechnen" cleared: the pump takes it and keeps it given only on
// OK; the flat line follows the typed head at once.
TEST_F(HzPumpDialog, GivenHeadTakenOnlyOnOk) {
  struct Case {
    UINT button;
    double head;
    int32_t flags;
  };
  for (const Case& c : {Case{IDCANCEL, 2.5, 0}, Case{IDOK, 3.2, HzPumpe::kHeadGiven}}) {
    pump.head = 2.5;
    pump.flags = 0;
    driver.ExpectDialog(D::IDD)
        .Uncheck(D::IDC_BERECHNEN)
        .Do([](CWnd& w) { w.GetDlgItem(D::IDC_FOERDERHOEHE)->SetFocus(); })
        .SetText(D::IDC_FOERDERHOEHE, L"3.2")
        .Do([](CWnd& w) { w.GetDlgItem(D::IDC_KATALOG)->SetFocus(); })
        .Do([](CWnd& w) {
          EXPECT_FALSE(w.GetDlgItem(D::IDC_FOERDERHOEHE)->GetStyle() & ES_READONLY);
          ExpectPoint(ChartOf(w).getDataSeries(0), 0, {0.0, 3.2});
        })
        .Press(c.button);
    EXPECT_EQ(pump.showPropertiesDialog(nullptr), static_cast<INT_PTR>(c.button));
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_DOUBLE_EQ(pump.head, c.head);
    EXPECT_EQ(pump.flags, c.flags);
  }
}

// "HZ-S 30-60" from "PMP_HZ": stages of H = H0 · (1 − (Q / Qmax)²), H0 3, 4.5 and 6 m, Qmax 1.5,
// 2.25 and 3 m³/h. Stage 1 at 0.75 m³/h (step 20 of 40): 3 · (1 − 0.25) = 2.25 m. Greens of
// stages 1..3 of 3: round((1 − u) · 255 + u · 128) with u = 1/3, 2/3, 1: 213, 170, 128. The highest
// value drawn is 6 m (stage 3 at Q = 0), so the network curve ends at
// Qd · √(1.1 · 60,000 / 25,000) = 0.0005 · 1.624808 m³/s = 2.924654 m³/h with 2.5 · 2.64 = 6.6 m.
TEST_F(HzPumpDialog, CataloguePumpChosenAndStageGiven) {
  // Kept for review in the temporary folder's "heatnet-pictures".
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "heatnet-pictures";
  std::filesystem::create_directories(folder);
  const std::string png = (folder / "pumpendialog.png").string();
  CString why;
  driver.ExpectDialog(D::IDD)
      .Press(D::IDC_KATALOG)
      .ExpectDialog(CPumpenAuswahlDlg::IDD)
      .Choose(CPumpenAuswahlDlg::IDC_PUMPEN, 0)
      .Press(IDOK)
      .In(D::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(TextOf(w, D::IDC_HINWEIS),
                  L"Hinweis: Bitte das Netz neu erfassen\num eine Einstellung der Pumpe zu ermöglichen!");
        const CString text = TextOf(w, D::IDC_PUMPENTEXT);
        EXPECT_NE(text.Find(L"Typ:\t\tHZ-S 30-60"), -1) << text.ToUtf8();
        EXPECT_NE(text.Find(L"Anschluss:\tDN 25, PN 10"), -1) << text.ToUtf8();
        EXPECT_FALSE(Enabled(w, D::IDC_BERECHNEN));
        EXPECT_TRUE(Enabled(w, D::IDC_ZURUECKSETZEN));
        EXPECT_FALSE(Enabled(w, D::IDC_REGELKENNLINIE));  // a stepped pump has no control curve
        auto* list = static_cast<CListBox*>(w.GetDlgItem(D::IDC_KENNLINIEN));
        ASSERT_EQ(list->GetCount(), 3);
        CChartCtrl& c = ChartOf(w);
        EXPECT_EQ(c.getHeaderText(CHART_WINDOW_CENTER), L"HZ-S 30-60");
        ASSERT_EQ(c.getDataSeriesCount(), 5);
        const int greens[3] = {213, 170, 128};
        for (int i = 0; i < 3; ++i) {
          EXPECT_EQ(c.getDataSeries(i)->getColor(), RGB(0, greens[i], 0)) << i;
          EXPECT_EQ(c.getDataSeries(i)->getLineWeight(), 1) << i;
          EXPECT_EQ(c.getDataSeries(i)->getCount(), 41) << i;
        }
        EXPECT_EQ(c.getDataSeries(0)->getCaption(), L"Stufe 1");
        ExpectPoint(c.getDataSeries(0), 20, {0.75, 2.25});
        ExpectPoint(c.getDataSeries(2), 0, {0.0, 6.0});
        const double qMax = 0.0005 * std::sqrt(1.1 * 60000.0 / 25000.0) * 3600.0;
        ExpectPoint(c.getDataSeries(3), 40, {qMax, 6.6});
      })
      .Check(D::IDC_KENNLINIE)
      .Do([&](CWnd& w) {
        CChartCtrl& c = ChartOf(w);
        EXPECT_EQ(c.getDataSeries(0)->getColor(), RGB(255, 128, 0));
        EXPECT_EQ(c.getDataSeries(0)->getLineWeight(), 2);
        EXPECT_TRUE(Enabled(w, D::IDC_KENNLINIEN));
        if (pagereaders::havePythonModule("PIL")) {
          EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
        }
      })
      .Choose(D::IDC_KENNLINIEN, 2)
      .Press(IDOK);
  EXPECT_EQ(pump.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  ASSERT_TRUE(pump.hasPumpData());
  EXPECT_EQ(pump.pumpManager.getPumpe()->getName(), L"HZ-S 30-60");
  EXPECT_EQ(pump.userCurve, 2);
  EXPECT_TRUE(pump.hasOperatingSetting());

  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil: the picture is not read back";
  // PIL: the picture's size, and pixels of the orange given stage and the blue network curve.
  std::string out;
  ASSERT_TRUE(
      pagereaders::run(std::string(pagereaders::kPython) +
                           " -c \"import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
                           "d = list(im.getdata())\nprint(im.size[0] > 300, d.count((255, 128, 0)) > 20, "
                           "d.count((0, 0, 255)) > 20)\" " +
                           pagereaders::quote(png),
                       out))
      << out;
  EXPECT_EQ(out, "True True True\n");
}
