// The flow-path charts dialog on a small path worked by hand: both charts' series and points, and
// both rendered to PNG and read back by PIL.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <VexaroCharts/ChartCtrl.h>
#include <afx/ui/driver.h>
#include <afxwin.h>
#include <draw2d/CairoBackend.h>

#include "HeatHostFixture.h"
#include "PageReaders.h"
#include "netmodel/HzChartsDlg.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace chartsdialog_test {

class HzChartsDialog : public HeatHostFixture {
 protected:
  void SetUp() override {
    HeatHostFixture::SetUp();
    if (HasFatalFailure()) return;
    draw2d::InstallBackend();
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
  }
  void TearDown() override {
    m_scope.reset();
    HeatHostFixture::TearDown();
  }
  CScriptedDriver driver;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
};

void ExpectPoint(const CDataSeries* series, int i, double x, double y) {
  ASSERT_GT(series->getCount(), i);
  EXPECT_NEAR(series->getPoint(i).getX(), x, 1e-6) << i;
  EXPECT_NEAR(series->getPoint(i).getY(), y, 1e-3) << i;
}

// The supply section (2 m) loses 300 Pa pipe friction, 50 Pa fittings and 100 Pa kv, the return
// section (3 m) 200 Pa pipe friction, 150 Pa component zeta and 200 Pa setting: 1000 Pa in all.
// Shares: pipes 50 % (x 0), fittings 5 % (x 1), valves 100 + 150 = 25 % (x 2), settings 20 % (x 3);
// no control valve nor fixed loss. Course: supply (0, 1000) to (2, 550), return (2, 550) to (5, 0).
TEST_F(HzChartsDialog, PressureCourseAndSharesOfAFlowPath) {
  HzHeizkoerper radiator(L"R");
  vxNetTeilstrecke supply, ret;
  supply.addBauteil(&radiator);
  CHzDruckverlustDaten& s = supply.getDruckverlustDaten();
  s.length = 2.0f;
  s.pipeFrictionLoss = 300.0f;
  s.fittingZetaLoss = 50.0f;
  s.kvLoss = 100.0f;
  CHzDruckverlustDaten& r = ret.getDruckverlustDaten();
  r.length = 3.0f;
  r.pipeFrictionLoss = 200.0f;
  r.componentZetaLoss = 150.0f;
  r.settingLoss = 200.0f;
  vxNetFliessweg path;
  path.setNumber(7);
  path.addTeilstrecke(&supply);
  path.addTeilstrecke(&ret);
  path.getEndBauteile().Add(&radiator);
  ASSERT_TRUE(path.sumSections(-1));

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "heatnet-pictures";
  std::filesystem::create_directories(folder);
  const std::string course = (folder / "fliessweg-verlauf.png").string(),
                    shares = (folder / "fliessweg-anteile.png").string();
  const bool pil = pagereaders::havePythonModule("PIL");
  CString why;
  driver.ExpectDialog(CHzChartsDlg::IDD)
      .Do([&](CWnd& w) {
        CString title;
        w.GetWindowText(title);
        EXPECT_EQ(title, L"Fließweg 7");
        CChartCtrl& c = static_cast<CHzChartsDlg&>(w).m_course;
        EXPECT_EQ(c.getHeaderText(CHART_WINDOW_CENTER), L"Verlauf der Druckverluste im Fließweg Nr. 7");
        ASSERT_EQ(c.getDataSeriesCount(), 2);
        EXPECT_EQ(c.getDataSeries(0)->getColor(), RGB(255, 0, 0));
        ExpectPoint(c.getDataSeries(0), 0, 0.0, 1000.0);
        ExpectPoint(c.getDataSeries(0), 1, 2.0, 550.0);
        ExpectPoint(c.getDataSeries(1), 0, 2.0, 550.0);
        ExpectPoint(c.getDataSeries(1), 1, 5.0, 0.0);
        if (pil) {
          EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(course.c_str()), &why)) << why.ToUtf8();
        }
      })
      .Check(CHzChartsDlg::IDC_ANTEILE)
      .Do([&](CWnd& w) {
        CChartCtrl& c = static_cast<CHzChartsDlg&>(w).m_shares;
        EXPECT_FALSE(static_cast<CHzChartsDlg&>(w).m_course.IsWindowVisible());
        EXPECT_EQ(c.getHeaderText(CHART_WINDOW_CENTER), L"Druckverlust-Anteile im Fließweg Nr. 7");
        ASSERT_EQ(c.getDataSeriesCount(), 1);
        const CDataSeries* series = c.getDataSeries(0);
        ASSERT_EQ(series->getCount(), 4);
        ExpectPoint(series, 0, 0, 50.0);
        ExpectPoint(series, 1, 1, 5.0);
        ExpectPoint(series, 2, 2, 25.0);
        ExpectPoint(series, 3, 3, 20.0);
        EXPECT_EQ(series->getPoint(2).getColor(), RGB(0, 0, 255));
        if (pil) {
          EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(shares.c_str()), &why)) << why.ToUtf8();
        }
      })
      .Press(IDOK);
  CHzChartsDlg dlg;
  dlg.m_flowPath = &path;
  dlg.m_title = L"Fließweg 7";
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  if (!pil) GTEST_SKIP() << "python3-pil: the pictures are not read back";
  // PIL: the course's supply line red and its return line blue; the shares' valves slice blue and
  // pipes slice red.
  for (const std::string& png : {course, shares}) {
    std::string out;
    ASSERT_TRUE(
        pagereaders::run(std::string(pagereaders::kPython) +
                             " -c \"import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
                             "d = list(im.getdata())\nprint(im.size[0] > 300, d.count((255, 0, 0)) > 20, "
                             "d.count((0, 0, 255)) > 20)\" " +
                             pagereaders::quote(png),
                         out))
        << out;
    EXPECT_EQ(out, "True True True\n") << png;
  }
}

}  // namespace chartsdialog_test
