// The chart window's mouse handling: the value pop-up asks the dialog for its
// text once per point, double clicks on points, and the Ctrl rotation drag.
#include <gtest/gtest.h>

#include "ChartFixture.h"

namespace {

// The parent of the control: answers the pop-up text and counts the messages.
class CChartParent : public CWnd {
 public:
  int asked = 0, pointClicks = 0, plainClicks = 0, updates = 0;
  CString answer;

 protected:
  afx_msg LRESULT OnPopupText(WPARAM, LPARAM lParam) {
    ++asked;
    if (!answer.IsEmpty()) *reinterpret_cast<CString*>(lParam) = answer;
    return 0;
  }
  afx_msg LRESULT OnPointDblClk(WPARAM, LPARAM) {
    ++pointClicks;
    return 0;
  }
  afx_msg void OnLButtonDblClk(UINT, CPoint) { ++plainClicks; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CChartParent, CWnd)
ON_MESSAGE(CHART_MSG_POPUP_TEXT, &CChartParent::OnPopupText)
ON_MESSAGE(CHART_MSG_POINT_DBLCLK, &CChartParent::OnPointDblClk)
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

class Interaction : public ChartTest {
 protected:
  CChartCtrl& make(int type) {
    if (!owner.GetSafeHwnd())
      owner.CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 480, 380), nullptr, 0);
    control = std::make_unique<CChartCtrl>();
    control->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1015);
    CChartCtrl& c = *control;
    c.setChartType(type);
    c.setStyle(0x140);
    c.showLegend(0);
    c.setAxisScale(X_AXIS, 0, 10);
    c.setAxisScale(Y_AXIS, 0, 10);
    const int s = c.addDataSeries(L"a", RGB(255, 0, 0), 1, 0);
    for (const auto& [x, y] : {std::pair{2.0, 2.0}, {8.0, 8.0}}) {
      CDataPoint p(x, y, RGB(255, 0, 0));
      c.addDataPoint(&p, s);
    }
    c.refresh(TRUE);
    c.m_wndChart.SendMessage(WM_PAINT);  // lays the plot out
    return c;
  }
  // The pixel of a value point in the chart window.
  CPoint at(CChartCtrl& c, double x, double y) {
    const C2DScale& s = c.m_wndChart.scale();
    return CPoint(s.valueToX(x), s.valueToY(y));
  }
  void TearDown() override {
    control.reset();
    if (owner.GetSafeHwnd()) owner.DestroyWindow();
    ChartTest::TearDown();
  }
  CChartParent owner;
  std::unique_ptr<CChartCtrl> control;
};

LPARAM Point(CPoint p) { return MAKELPARAM(p.x, p.y); }

}  // namespace

TEST_F(Interaction, PopupTextOncePerPointAndDoubleClicks) {
  CChartCtrl& c = make(CHART_TYPE_LINE);
  CWnd& w = c.m_wndChart;
  const CPoint p = at(c, 8, 8), q = at(c, 2, 2);
  w.SendMessage(WM_MOUSEMOVE, 0, Point(p));
  EXPECT_EQ(owner.asked, 1);
  EXPECT_TRUE(c.m_wndChart.popup().IsWindowVisible());
  CString text;
  c.m_wndChart.popup().GetWindowText(text);
  EXPECT_EQ(text, L"Message Text Here");  // the parent left it
  ASSERT_NE(c.m_wndChart.getCurrentPoint(), nullptr);
  EXPECT_EQ(c.m_wndChart.getCurrentPoint()->getX(), 8);
  // The same point again asks nothing; another point asks again.
  w.SendMessage(WM_MOUSEMOVE, 0, Point(p + CSize(1, 1)));
  EXPECT_EQ(owner.asked, 1);
  owner.answer = L"Q = 2";
  w.SendMessage(WM_MOUSEMOVE, 0, Point(q));
  EXPECT_EQ(owner.asked, 2);
  c.m_wndChart.popup().GetWindowText(text);
  EXPECT_EQ(text, L"Q = 2");
  // The pop-up's bottom-right corner at the point's hit rectangle's (style 0x140).
  CRect pop, hit = c.m_wndChart.getCurrentPoint()->getHitRect();
  c.m_wndChart.popup().GetWindowRect(&pop);
  w.ScreenToClient(&pop);
  EXPECT_EQ(pop.right, hit.right);
  EXPECT_EQ(pop.bottom, hit.bottom);
  // Off the points: hidden.
  w.SendMessage(WM_MOUSEMOVE, 0, Point(at(c, 5, 1)));
  EXPECT_FALSE(c.m_wndChart.popup().IsWindowVisible());
  // A double click on a point reaches the dialog as the point message, elsewhere as a double click.
  w.SendMessage(WM_LBUTTONDBLCLK, 0, Point(q));
  w.SendMessage(WM_LBUTTONDBLCLK, 0, Point(at(c, 5, 1)));
  EXPECT_EQ(owner.pointClicks, 1);
  EXPECT_EQ(owner.plainClicks, 1);
  // Strip charts: no pop-up and no hit test.
  c.setChartType(CHART_TYPE_STRIP);
  w.SendMessage(WM_MOUSEMOVE, 0, Point(q));
  EXPECT_EQ(owner.asked, 2);
  w.SendMessage(WM_LBUTTONDBLCLK, 0, Point(q));
  EXPECT_EQ(owner.plainClicks, 2);
}

TEST_F(Interaction, CtrlDragTurnsThreeDimensionalCharts) {
  CChartCtrl& bars = make(CHART_TYPE_BAR_3D);
  CWnd& w = bars.m_wndChart;
  CRect client;
  w.GetClientRect(&client);
  const double before = bars.m_wndChart.scale().getHorzRotation();
  w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(0, 10));
  w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(client.Width(), 10));
  EXPECT_DOUBLE_EQ(bars.m_wndChart.scale().getHorzRotation(), before + 90);
  w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.Width(), 10));
  // A line chart turns nothing.
  CChartCtrl& line = make(CHART_TYPE_LINE);
  CWnd& l = line.m_wndChart;
  const double r = line.m_wndChart.scale().getHorzRotation();
  l.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(0, 10));
  l.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(200, 10));
  EXPECT_EQ(line.m_wndChart.scale().getHorzRotation(), r);
}
