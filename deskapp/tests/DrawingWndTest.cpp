// The drawing window on a virtual display, as a person uses it: the example
// drawing shows, a wheel step zooms about the pointer, a click on a pipe is
// the pick a command asked for (and the pipe is highlighted), a click on
// nothing picks nothing, Escape cancels a pick.
#include <cadlink/CadCommand.h>
#include <draw2d/CairoBackend.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "DrawingWnd.h"
#include "ScreenHands.h"
#include "arx/db.h"
#include "vxGsManager/vxGsCtrl.h"

namespace {

xtest::VirtualDisplay& Display() {
  static xtest::VirtualDisplay display(1280, 1024);
  return display;
}

// A pipe of the example (warm water, ground floor): handle and ends.
const wchar_t* const kPipe = L"A7";
const vxBasePoint3d kPipeStart{2850, 1600, 300}, kPipeEnd{4150, 1600, 300};

class DrawingOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Display().Ok()) GTEST_SKIP() << Display().why;
    if (!xtest::HasProgram("xdotool") || !xtest::HasProgram("xwd"))
      GTEST_SKIP() << "xdotool and xwd are not installed (scripts/setup.sh installs them)";
    const std::string dxf = std::string(DESKAPP_EXAMPLES) + "/Haus_Trinkwasser.dxf";
    ASSERT_EQ(Acad::eOk, m_db.dxfIn(CString(dxf.c_str()).GetString()));
    draw2d::InstallBackend();
    CString why;
    m_driver = CScreenDriver::Open(CString(Display().name.c_str()), &why);
    ASSERT_TRUE(m_driver) << why.ToUtf8();
    m_scope.emplace(*m_driver);
    m_drawing.emplace(*m_driver, nullptr);
    ASSERT_TRUE(m_drawing->Show(&m_db, L"Haus_Trinkwasser.dxf"));
  }
  void TearDown() override {
    m_drawing.reset();
    m_scope.reset();
    m_driver.reset();
  }
  CDrawingWnd& Wnd() { return m_drawing->Window(); }
  // A world point's place on the screen (asked on the UI thread).
  CPoint OnScreen(xtest::Hands& h, const vxBasePoint3d& p) {
    CPoint at(-1, -1);
    h.OnUi([&] {
      const vxBasePoint3d q = Wnd().Control()->worldToPixel(p);
      at = CPoint(int(std::lround(q.x)), int(std::lround(q.y)));
      Wnd().ViewWnd()->ClientToScreen(&at);
    });
    return at;
  }
  // Whether the screen shows a pixel of this colour within 2 pixels of p.
  static bool ShowsNear(const std::vector<std::uint32_t>& shot, int w, int h, CPoint p, std::uint32_t rgb) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int x = p.x + dx, y = p.y + dy;
        if (x >= 0 && y >= 0 && x < w && y < h && shot[size_t(y) * size_t(w) + size_t(x)] == rgb) return true;
      }
    return false;
  }
  // The colour the screen shows at the middle of a pipe, 0xFFFFFF (the
  // background) when none of its pixels is there.
  static std::uint32_t ColourNear(const std::vector<std::uint32_t>& shot, int w, int h, CPoint p) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int x = p.x + dx, y = p.y + dy;
        if (x >= 0 && y >= 0 && x < w && y < h && shot[size_t(y) * size_t(w) + size_t(x)] != 0xFFFFFFu)
          return shot[size_t(y) * size_t(w) + size_t(x)];
      }
    return 0xFFFFFFu;
  }
  AcDbDatabase m_db{false, true};
  std::unique_ptr<CScreenDriver> m_driver;
  std::optional<CUserInteractionDriverScope> m_scope;
  std::optional<CScreenDrawing> m_drawing;
};

// The pipe is on the screen where the view projects it; a wheel step up
// with the pointer beside it zooms by 1.25 about the pointer: the world
// point under the pointer stays, and the pipe is seen where that zoom puts it.
TEST_F(DrawingOnScreen, WheelZoomsAboutThePointer) {
  xtest::Hands hands(*m_driver, Display());
  std::uint32_t before = 0, after = 0;
  CPoint middle, pointer, expected;
  vxBasePoint3d under{}, underAfter{};
  double zoom = 0, zoomAfter = 0;
  hands.Start([&](xtest::Hands& h) {
    if (!h.WaitForWindow(L"Zeichnung - Haus_Trinkwasser.dxf")) return;
    const vxBasePoint3d mid{(kPipeStart.x + kPipeEnd.x) / 2, kPipeStart.y, kPipeStart.z};
    middle = OnScreen(h, mid);
    std::vector<std::uint32_t> shot;
    int w = 0, ht = 0;
    if (!Display().Screenshot(0, shot, w, ht)) return;
    before = ColourNear(shot, w, ht, middle);
    pointer = middle + CPoint(-60, 40);
    h.OnUi([&] {
      CPoint c = pointer;
      Wnd().ViewWnd()->ScreenToClient(&c);
      under = Wnd().Control()->pixelToWorld(c.x, c.y);
      zoom = Wnd().Control()->getZoomFactor();
    });
    h.Do({"mousemove", std::to_string(pointer.x), std::to_string(pointer.y), "click", "4"});
    h.Settle();
    h.OnUi([&] {
      zoomAfter = Wnd().Control()->getZoomFactor();
      underAfter = Wnd().Control()->worldToPixel(under);
      CPoint c = pointer;
      Wnd().ViewWnd()->ScreenToClient(&c);
      underAfter.x -= c.x, underAfter.y -= c.y;
    });
    // Where the pipe's middle goes: 1.25 times as far from the pointer.
    expected = CPoint(int(std::lround(pointer.x + 1.25 * (middle.x - pointer.x))),
                      int(std::lround(pointer.y + 1.25 * (middle.y - pointer.y))));
    if (!Display().Screenshot(0, shot, w, ht)) return;
    after = ColourNear(shot, w, ht, expected);
  });
  hands.Finish();
  EXPECT_NE(0xFFFFFFu, before) << "the pipe is drawn at " << middle.x << "," << middle.y;
  EXPECT_EQ(before, after) << "the zoomed pipe at " << expected.x << "," << expected.y;
  EXPECT_NEAR(1.25, zoom / zoomAfter > 1 ? zoom / zoomAfter : zoomAfter / zoom, 1e-9);
  EXPECT_NEAR(0, underAfter.x, 0.5) << "the point under the pointer stays";
  EXPECT_NEAR(0, underAfter.y, 0.5);
}

// A middle-button drag moves the drawing with the hand (the display shows the
// view's panning cursor meanwhile, its normal one before); a rubber band of
// 80 x 40 pixels drawn with the left button around the pipe's middle brings
// the band's middle to the view's middle and zooms by the view's width over
// the band's (the band is flatter than the view), so the pipe is seen there.
TEST_F(DrawingOnScreen, MiddleDragPansAndRubberBandZooms) {
  xtest::Hands hands(*m_driver, Display());
  const vxBasePoint3d mid{(kPipeStart.x + kPipeEnd.x) / 2, kPipeStart.y, kPipeStart.z};
  CPoint before, afterPan, centre, bandMiddle, afterBand;
  std::uint32_t colour = 0, seenAfterBand = 0;
  double zoomBefore = 0, zoomAfter = 0, factor = 0;
  CScreenDriver::PointerShape hover{}, panning{};
  hands.Start([&](xtest::Hands& h) {
    if (!h.WaitForWindow(L"Zeichnung - Haus_Trinkwasser.dxf")) return;
    before = OnScreen(h, mid);
    std::vector<std::uint32_t> shot;
    int w = 0, ht = 0;
    if (!Display().Screenshot(0, shot, w, ht)) return;
    colour = ColourNear(shot, w, ht, before);
    const CPoint from = before + CPoint(40, -50), to = from + CPoint(70, 30);
    h.Do({"mousemove", std::to_string(from.x), std::to_string(from.y)});
    h.OnUi([&] { hover = m_driver->ShownCursor(Wnd().m_hWnd); });
    h.Do({"mousedown", "2", "mousemove", std::to_string(from.x + 35), std::to_string(from.y + 15), "mousemove",
          std::to_string(to.x), std::to_string(to.y)});
    h.OnUi([&] { panning = m_driver->ShownCursor(Wnd().m_hWnd); });
    h.Do({"mouseup", "2"});
    afterPan = OnScreen(h, mid);
    const CPoint a = afterPan + CPoint(-40, -20), b = afterPan + CPoint(40, 20);
    vxBasePoint3d under{};
    h.OnUi([&] {
      zoomBefore = Wnd().Control()->getZoomFactor();
      CRect client;
      Wnd().ViewWnd()->GetClientRect(&client);
      factor = 40.0 / client.Height() < 80.0 / client.Width() ? client.Width() / 80.0 : client.Height() / 40.0;
      centre = client.CenterPoint();
      Wnd().ViewWnd()->ClientToScreen(&centre);
      CPoint c = afterPan;
      Wnd().ViewWnd()->ScreenToClient(&c);
      under = Wnd().Control()->pixelToWorld(c.x, c.y);
    });
    h.Do({"mousemove", std::to_string(a.x), std::to_string(a.y), "mousedown", "1", "mousemove",
          std::to_string(a.x + 20), std::to_string(a.y + 10), "mousemove", std::to_string(b.x), std::to_string(b.y),
          "mouseup", "1"});
    h.OnUi([&] { zoomAfter = Wnd().Control()->getZoomFactor(); });
    bandMiddle = OnScreen(h, under);
    afterBand = OnScreen(h, mid);
    // The zoomed picture reaches the screen with the next paint: look until it is there.
    for (int tries = 0; tries < 50 && seenAfterBand != colour; ++tries) {
      if (Display().Screenshot(0, shot, w, ht)) seenAfterBand = ColourNear(shot, w, ht, afterBand);
      if (seenAfterBand != colour) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  hands.Finish();
  ASSERT_NE(0xFFFFFFu, colour);
  // The view's cursors: the normal one over the drawing, the panning one while panning.
  EXPECT_EQ(CScreenDriver::PointerShape::Cross, hover);
  EXPECT_EQ(CScreenDriver::PointerShape::Move, panning);
  EXPECT_NEAR(before.x + 70, afterPan.x, 1) << "the drawing follows the hand";
  EXPECT_NEAR(before.y + 30, afterPan.y, 1);
  EXPECT_NEAR(factor, zoomBefore / zoomAfter > 1 ? zoomBefore / zoomAfter : zoomAfter / zoomBefore, 1e-6);
  EXPECT_NEAR(centre.x, bandMiddle.x, 1) << "the band's middle is the view's middle";
  EXPECT_NEAR(centre.y, bandMiddle.y, 1);
  EXPECT_NEAR(centre.y, afterBand.y, factor) << "the pipe is near the middle";
  EXPECT_EQ(colour, seenAfterBand) << "and seen there";
}

// A command's pick in the drawing (cadlink's, as the desktop's "find the
// element" and the modules' commands ask): a click on nothing picks
// nothing, a click on the pipe picks it and the pipe is highlighted; the
// next pick is cancelled with Escape.
TEST_F(DrawingOnScreen, ClickOnAPipeAnswersThePick) {
  xtest::Hands hands(*m_driver, Display());
  bool stillPicking = false, marked = false;
  hands.Start([&](xtest::Hands& h) {
    if (!h.WaitForWindow(L"Zeichnung - Haus_Trinkwasser.dxf")) return;
    auto picking = [&] {
      for (int i = 0; i < 200; ++i) {
        bool on = false;
        h.OnUi([&] { on = Wnd().Picking(); });
        if (on) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
      }
      return false;
    };
    if (!picking()) return;
    // Empty paper below the pipe.
    const CPoint empty = OnScreen(h, {3500, 1300, 300});
    h.ClickAt(empty);
    h.OnUi([&] { stillPicking = Wnd().Picking(); });
    const CPoint pipe = OnScreen(h, {3300, 1600, 300});
    h.ClickAt(pipe);
    h.Settle();
    std::vector<std::uint32_t> shot;
    int w = 0, ht = 0;
    if (Display().Screenshot(0, shot, w, ht)) marked = ShowsNear(shot, w, ht, OnScreen(h, {3700, 1600, 300}), 0xFF00FF);
    if (!picking()) return;
    h.Key("Escape");
  });
  CString handle;
  const int first = cadlink::PickEntity(L"\nObjekt wählen:", handle);
  CString second;
  const int cancelled = cadlink::PickEntity(L"\nObjekt wählen:", second);
  hands.Finish();
  EXPECT_TRUE(stillPicking) << "a click on nothing picks nothing";
  EXPECT_EQ(cadlink::kPickDone, first);
  EXPECT_EQ(CString(kPipe), handle);
  EXPECT_TRUE(marked) << "the picked pipe is drawn highlighted";
  EXPECT_EQ(cadlink::kPickCancelled, cancelled);
  EXPECT_TRUE(second.IsEmpty());
}

}  // namespace
