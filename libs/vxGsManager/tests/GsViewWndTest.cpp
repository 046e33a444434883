// The view window played by the user's hand: wheel, rubber band, keys,
// middle-button drags, orbiting, the context menu and the cursors; the
// control on a dialog item, its window image and rendering into a context.
#include <gtest/gtest.h>

#include <atlimage.h>

#include <algorithm>
#include <cmath>

#include "GsView.h"
#include "afx/ui/driver.h"
#include "afx/ui/mouse.h"
#include "gldraw/gldraw.h"
#include "vxGsManager/vxGsCtrl.h"

namespace {
// Each byte of the path is widened to one wchar_t without any code page conversion, which gives
// the right name for ASCII paths.
std::wstring sceneFile() {
  const std::string p = std::string(VX_FIXTURES_DIR) + "/view_scene.dxf";
  return std::wstring(p.begin(), p.end());
}

// A line counts if it starts with the prefix. A trailing space or ", (" in the prefix therefore
// closes a name or number, while an open prefix such as "viewInterface::drawInit" also counts
// drawInitAccum.
int logLines(const std::string& prefix) {
  return static_cast<int>(std::count_if(gldraw::callLog().begin(), gldraw::callLog().end(),
                                        [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// A host window with a control of one 400 x 300 view on the fixture.
class ViewWndTest : public ::testing::Test {
 protected:
  AcDbDatabase db{false, true};
  CWnd host;
  vxGsCtrl* ctrl = nullptr;
  // Tests move the real mouse pointer, so its place is kept here and put back in TearDown.
  CPoint savedPos;

  void SetUp() override {
    ::GetCursorPos(&savedPos);
    // The drawing must be loaded before make() hands the database to the control, which is asked
    // to build its views from it.
    ASSERT_EQ(db.dxfIn(sceneFile().c_str()), Acad::eOk);
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    make(3);
  }
  // Replaces the control, so a test can start again with a fresh view and other options; on the
  // first call ctrl is still null. In the options, 1 stands for 3D navigation and 2 for the style
  // menu: 3 has both, 2 lacks the navigation, 0 lacks both. A failed ASSERT here leaves make() but
  // not the test that called it.
  void make(int options) {
    vxGsCtrl::destroyInstance(ctrl);
    ctrl = vxGsCtrl::createInstance(L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &host, 100);
    ctrl->setModelHasChanged(&db, false);
    ctrl->setViewOptions(-1, options, false);
    // The view window is looked up after updateViews(), once model and options are set.
    ASSERT_TRUE(ctrl->updateViews());
    ASSERT_NE(view(), nullptr);
  }
  void TearDown() override {
    // The call log and the Shift state outlive a test. Both are reset here because a failed ASSERT
    // can end a test while logging is on or Shift is down.
    gldraw::setCallLogging(false);
    gldraw::clearCallLog();
    AfxSetKeyState(VK_SHIFT, false);
    // The control goes before the host: its window is a child, and destroying the host first would
    // take that window away underneath it.
    vxGsCtrl::destroyInstance(ctrl);
    if (host.GetSafeHwnd()) host.DestroyWindow();
    ::SetCursorPos(savedPos.x, savedPos.y);
  }
  // The window is fetched anew on each call because make() replaces the control; a pointer kept
  // across make() would dangle. The result is null when there is no input window or it has another
  // type.
  vxGrSysViewWnd* view() const { return dynamic_cast<vxGrSysViewWnd*>(ctrl->getInputWnd()); }
  // Tests give pixels of the view window, while the simulated mouse takes screen points, so each
  // position passes through here.
  CPoint at(int x, int y) const { return AfxUser::ScreenPoint(view(), CPoint(x, y)); }
  // Emptying the log as well means that later counts cover just the steps after this call.
  static void logOn() {
    gldraw::clearCallLog();
    gldraw::setCallLogging(true);
  }
  CString cursorName() const { return AfxGetCursorName(::GetCursor()); }
};

TEST_F(ViewWndTest, WheelZoomsInAndOutAboutThePointer) {
  struct Case {
    // A delta of 0 counts as zooming in, so it shares the factor 1.25 with 120. The two factors
    // undo each other: 1.25 * 0.8 = 1.
    short delta;
    double factor;
  } cases[] = {{120, 1.25}, {0, 1.25}, {-120, 0.8}};
  for (const Case& c : cases) {
    logOn();
    EXPECT_TRUE(AfxUser::MouseWheel(at(100, 50), c.delta));
    // The first count rules out a second zoom of any factor, the next one checks the factor
    // itself. The factor is that of a single step, so the cases can follow each other without
    // resetting the view.
    EXPECT_EQ(logLines("viewInterface::zoom "), 1) << c.delta;
    EXPECT_EQ(logLines("viewInterface::zoom " + std::string(c.factor > 1 ? "1.25" : "0.8") + ", ("), 1) << c.delta;
    EXPECT_EQ(logLines("viewInterface::drawInit"), 1) << "one redraw";
  }
}

TEST_F(ViewWndTest, RubberBandZoomsOnlyFromFifteenPixels) {
  // 100 x 10 zooms nothing; 100 x 100 in 400 x 300: h/H = 1/3 is not below
  // w/W = 1/4, so the factor is H/h = 3; 200 x 30: h/H = 0.1 < 0.5, W/w = 2.
  struct Case {
    // The last band is dragged from lower right to upper left, so the corners have to be put in
    // order before they are compared.
    CPoint a, b;
    double factor;
  } cases[] = {{{100, 100}, {200, 110}, 1}, {{100, 100}, {200, 200}, 3}, {{250, 150}, {50, 120}, 2}};
  for (const Case& c : cases) {
    EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONDOWN, at(c.a.x, c.a.y)));
    logOn();
    EXPECT_TRUE(AfxUser::MouseMove(at(c.b.x, c.b.y), MK_LBUTTON));
    // The world point under the band's centre is taken before the button is released, because the
    // release changes the mapping. For the last case the pixel is (50 + 100, 120 + 15) = (150,
    // 135).
    const vxBasePoint3d centre = ctrl->pixelToWorld(std::min(c.a.x, c.b.x) + std::ceil(std::abs(c.b.x - c.a.x) / 2.0),
                                                    std::min(c.a.y, c.b.y) + std::ceil(std::abs(c.b.y - c.a.y) / 2.0));
    const int l = std::min(c.a.x, c.b.x), r = std::max(c.a.x, c.b.x);
    const int t = std::min(c.a.y, c.b.y), btm = std::max(c.a.y, c.b.y);
    // The logged order is left, right, bottom, top; the last case gives "50, 250, 150, 120".
    EXPECT_EQ(logLines("viewInterface::drawRectangle " + std::to_string(l) + ", " + std::to_string(r) + ", " +
                       std::to_string(btm) + ", " + std::to_string(t)),
              1)
        << "the band is drawn while dragging";
    // The log starts afresh so that the band drawn during the drag is not counted against the
    // release.
    logOn();
    EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONUP, at(c.b.x, c.b.y)));
    EXPECT_EQ(logLines("viewInterface::drawRectangle"), 0) << "cleared on release";
    EXPECT_EQ(logLines("viewInterface::zoom "), c.factor == 1 ? 0 : 1);
    if (c.factor != 1) {
      // The cast to int makes the text "3"; std::to_string of the double would give "3.000000" and
      // match nothing.
      EXPECT_EQ(logLines("viewInterface::zoom " + std::to_string(int(c.factor)) + ", ("), 1);
      // The band's centre pixel (left + ceil(w/2), top + ceil(h/2)) lands
      // in the view's centre (200, 150).
      const vxBasePoint3d p = ctrl->worldToPixel(centre);
      EXPECT_NEAR(p.x, 200, 1e-6);
      EXPECT_NEAR(p.y, 150, 1e-6);
    }
    EXPECT_EQ(logLines("viewInterface::pan "), c.factor == 1 ? 0 : 1);
    EXPECT_EQ(::GetCapture(), nullptr) << "the capture is released";
  }
}

TEST_F(ViewWndTest, WheelDuringARubberBandKeepsItsFirstCornerOnTheDrawing) {
  // The corner is remembered as a world point, since its pixel changes with the zoom.
  const vxBasePoint3d corner = ctrl->pixelToWorld(100, 100);
  EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONDOWN, at(100, 100)));
  EXPECT_TRUE(AfxUser::MouseMove(at(300, 200), MK_LBUTTON));
  EXPECT_TRUE(AfxUser::MouseWheel(at(300, 200), 120));
  // This is where the corner lies after the wheel. Zooming by 1.25 about (300, 200) takes (100,
  // 100) to (300 - 250, 200 - 125) = (50, 75).
  const vxBasePoint3d p = ctrl->worldToPixel(corner);
  logOn();
  EXPECT_TRUE(AfxUser::MouseMove(at(310, 210), MK_LBUTTON));
  // The band now reaches from where that point lies to the pointer.
  EXPECT_EQ(logLines("viewInterface::drawRectangle " + std::to_string(std::lround(p.x)) + ", 310, 210, " +
                     std::to_string(std::lround(p.y))),
            1);
  EXPECT_NE(std::lround(p.x), 100) << "the zoom moved the point";
  EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONUP, at(310, 210)));
}

TEST_F(ViewWndTest, DoubleClicksResetAndTheMiddleOneZoomsToTheExtents) {
  const double extents = ctrl->getZoomFactor();
  EXPECT_TRUE(AfxUser::MouseWheel(at(100, 50), 120));
  EXPECT_TRUE(AfxUser::MouseWheel(at(100, 50), 120));
  // Without a changed zoom factor the check after the double click would pass even if the click
  // did nothing.
  ASSERT_NE(ctrl->getZoomFactor(), extents);
  EXPECT_TRUE(AfxUser::MouseButton(WM_MBUTTONDBLCLK, at(100, 50)));
  EXPECT_DOUBLE_EQ(ctrl->getZoomFactor(), extents);
  // A band in progress is dropped by a left double click: the release
  // afterwards zooms nothing and draws no band.
  EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONDOWN, at(100, 100)));
  // This band is 200 x 150, large enough to zoom by 2 if it were still alive at the release.
  EXPECT_TRUE(AfxUser::MouseMove(at(300, 250), MK_LBUTTON));
  EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONDBLCLK, at(300, 250)));
  logOn();
  EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONUP, at(300, 250)));
  EXPECT_EQ(logLines("viewInterface::zoom "), 0);
  EXPECT_EQ(logLines("viewInterface::drawRectangle"), 0);
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ViewWndTest, F9TogglesAntiAliasingAndF3TheFloor) {
  view()->SetFocus();
  logOn();
  ASSERT_TRUE(AfxUser::Key(&host, VK_F9));
  // In the applied options 64 is anti-aliasing, 4 the floor and 128 the exclusive orbit mode.
  EXPECT_TRUE(ctrl->appliedOptions(0) & 64);
  // Four sub-pixel offsets, one for each pass. They are compared as prefixes, so further logged
  // digits do no harm.
  const char* jitter[4] = {"-0.208147, 0.35373", "0.203849, -0.35378", "-0.292626, -0.149945", "0.296924, 0.149994"};
  for (const char* j : jitter) EXPECT_EQ(logLines(std::string("viewInterface::setJitter ") + j), 1) << j;
  EXPECT_EQ(logLines("viewInterface::drawInit"), 4 + 1) << "four passes after drawInitAccum";
  logOn();
  ASSERT_TRUE(AfxUser::Key(&host, VK_F9));
  EXPECT_FALSE(ctrl->appliedOptions(0) & 64);
  // Switching off must also return the offset to zero, or the single pass would stay shifted.
  EXPECT_EQ(logLines("viewInterface::setJitter 0, 0"), 1);
  EXPECT_EQ(logLines("viewInterface::drawInit"), 1);
  // F3: the floor bit follows the transients; other keys draw nothing.
  ASSERT_TRUE(AfxUser::Key(&host, VK_F3));
  EXPECT_TRUE(ctrl->appliedOptions(0) & 4);
  ASSERT_TRUE(AfxUser::Key(&host, VK_F3));
  EXPECT_FALSE(ctrl->appliedOptions(0) & 4);
  logOn();
  ASSERT_TRUE(AfxUser::Key(&host, 'A'));
  EXPECT_EQ(logLines("viewInterface::drawInit"), 0);
}

TEST_F(ViewWndTest, MiddleDragPansOrOrbitsWithShift) {
  struct Case {
    int options;
    bool shift;
    int pans, orbits;
    const wchar_t* cursor;
  } cases[] = {
      {3, false, 1, 0, L"#310"},  // panning
      {3, true, 0, 1, L"#312"},   // free orbit
      {2, true, 0, 0, L"#105"},   // no 3D navigation: nothing
  };
  for (const Case& c : cases) {
    // Each case needs its own control: the options differ, and an orbit would leave the viewpoint
    // at -1 for the next case.
    make(c.options);
    AfxSetKeyState(VK_SHIFT, c.shift);
    EXPECT_TRUE(AfxUser::MouseButton(WM_MBUTTONDOWN, at(100, 100)));
    // The log covers both the move and the release, so a second pan on release would be noticed.
    logOn();
    EXPECT_TRUE(AfxUser::MouseMove(at(130, 90), MK_MBUTTON));
    // The cursor is read while the button is still down, as it shows the drag in progress.
    EXPECT_EQ(cursorName(), CString(c.cursor)) << c.options << c.shift;
    EXPECT_TRUE(AfxUser::MouseButton(WM_MBUTTONUP, at(130, 90)));
    EXPECT_EQ(logLines("viewInterface::pan "), c.pans) << c.options << c.shift;
    // The orbit receives the pointer's movement in pixels: 130 - 100 = 30 and 90 - 100 = -10, with
    // y growing downwards.
    EXPECT_EQ(logLines("viewInterface::orbit 30, -10, true"), c.orbits) << c.options << c.shift;
    EXPECT_EQ(ctrl->appliedViewpoint(0), c.orbits ? -1 : 0) << "orbiting leaves the viewpoint table";
    AfxSetKeyState(VK_SHIFT, false);
  }
  // Panning holds the drawing under the pointer: the world point that was
  // at (100, 100) is at (130, 90) after the drag.
  make(3);
  const vxBasePoint3d grabbed = ctrl->pixelToWorld(100, 100);
  EXPECT_TRUE(AfxUser::MouseButton(WM_MBUTTONDOWN, at(100, 100)));
  EXPECT_TRUE(AfxUser::MouseMove(at(130, 90), MK_MBUTTON));
  EXPECT_TRUE(AfxUser::MouseButton(WM_MBUTTONUP, at(130, 90)));
  const vxBasePoint3d now = ctrl->pixelToWorld(130, 90);
  // The tolerance grows with the coordinate, so drawings far from the origin are not failed by
  // rounding.
  EXPECT_NEAR(now.x, grabbed.x, 1e-6 * (1 + std::fabs(grabbed.x)));
  EXPECT_NEAR(now.y, grabbed.y, 1e-6 * (1 + std::fabs(grabbed.y)));
  // The emulated Shift orbits as the key does.
  make(3);
  // The real Shift key is up here, so the orbit below can come from the emulated one alone.
  ctrl->setEmulatedShift(1);
  EXPECT_TRUE(AfxUser::MouseButton(WM_MBUTTONDOWN, at(100, 100)));
  logOn();
  EXPECT_TRUE(AfxUser::MouseMove(at(100, 120), MK_MBUTTON));
  EXPECT_EQ(logLines("viewInterface::orbit 0, 20, true"), 1);
}

TEST_F(ViewWndTest, ContextMenuViewpointsStylesAndExclusiveOrbit) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  // The choices are queued and each opened menu uses up one, hence three right clicks below and
  // none remaining afterwards.
  driver.ChooseMenuItem(L"ISO-Ansicht SW").ChooseMenuItem(L"Drahtkörper").ChooseMenuItem(L"Perspektive");
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(AfxUser::MouseButton(WM_RBUTTONDOWN, at(50, 50)));
    EXPECT_TRUE(AfxUser::MouseButton(WM_RBUTTONUP, at(50, 50)));
  }
  // The viewpoint chosen first survives the later changes of style and projection.
  EXPECT_EQ(ctrl->appliedViewpoint(0), 6);
  EXPECT_EQ(view()->captures(), 0);
  EXPECT_EQ(driver.Remaining(), 0u);

  // Exclusive orbit: the mode follows the pointer over the circle (centre
  // 200, 150, radius 300 / 2 * 0.75 = 112.5, grips of 15).
  driver.ChooseMenuItem(L"Starte exklusiven Orbit-Modus");
  EXPECT_TRUE(AfxUser::MouseButton(WM_RBUTTONDOWN, at(50, 50)));
  EXPECT_TRUE(AfxUser::MouseButton(WM_RBUTTONUP, at(50, 50)));
  ASSERT_TRUE(ctrl->appliedOptions(0) & 128);
  // The distances decide the mode: (88, 150) is 112 left of the centre and (320, 155) is 120
  // right, both on a side grip. (200, 250) is 12.5 inside the circle's lowest point and still on
  // its grip. (390, 290) is about 236 away, outside the circle, and rolls.
  struct Hover {
    CPoint pt;
    int mode;
    const wchar_t* cursor;
  } hovers[] = {{{200, 150}, 1, L"#312"}, {{88, 150}, 2, L"#108"},  {{320, 155}, 2, L"#108"},
                {{200, 40}, 3, L"#106"},  {{200, 250}, 3, L"#106"}, {{390, 290}, 4, L"#107"}};
  for (const Hover& h : hovers) {
    EXPECT_TRUE(AfxUser::MouseMove(at(h.pt.x, h.pt.y)));
    EXPECT_EQ(view()->orbitMode(), h.mode) << h.pt.x << "," << h.pt.y;
    EXPECT_EQ(cursorName(), CString(h.cursor)) << h.pt.x << "," << h.pt.y;
  }
  // A roll by the larger of the two movements.
  ::SetCursorPos(at(390, 290).x, at(390, 290).y);
  EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONDOWN, at(390, 290)));
  logOn();
  EXPECT_TRUE(AfxUser::MouseMove(at(385, 270), MK_LBUTTON));
  // The pointer moved by (-5, -20); the larger amount wins and keeps its sign.
  EXPECT_EQ(logLines("viewInterface::orbitRoll -20"), 1);
  EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONUP, at(385, 270)));
  EXPECT_EQ(ctrl->appliedViewpoint(0), -1);
  // Escape ends the exclusive mode.
  view()->SetFocus();
  ASSERT_TRUE(AfxUser::Key(&host, VK_ESCAPE));
  EXPECT_FALSE(ctrl->appliedOptions(0) & 128);
  EXPECT_EQ(::GetCapture(), nullptr);
}

// A user who reads the menu before choosing: its entries in order (a
// separator as "-") and the checked command ids of its submenus.
struct MenuReader : CScriptedDriver {
  std::vector<CString> entries;
  std::vector<UINT> checked;
  // Reads the menu while it is open, then passes it to the scripted driver, so queued answers
  // still work. Both lists are cleared first and describe the last menu opened.
  UINT TrackPopupMenu(CMenu& menu, UINT nFlags, CPoint pt, CWnd* pWnd) override {
    entries.clear();
    checked.clear();
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
      CString s;
      // Entries are addressed by position because separators and submenus have no command id of
      // their own to ask by.
      menu.GetMenuString(UINT(i), s, MF_BYPOSITION);
      entries.push_back(s.IsEmpty() ? CString(L"-") : s);
      if (CMenu* sub = menu.GetSubMenu(i))
        for (int k = 0; k < sub->GetMenuItemCount(); ++k) {
          const UINT id = sub->GetMenuItemID(k);
          // Checks are collected from submenus alone; one on a top-level entry such as Parallel
          // would not appear in the list.
          if (sub->GetMenuState(UINT(k), MF_BYPOSITION) & MF_CHECKED) checked.push_back(id);
        }
    }
    return CScriptedDriver::TrackPopupMenu(menu, nFlags, pt, pWnd);
  }
};

TEST_F(ViewWndTest, ContextMenuEntriesAndChecksFollowTheView) {
  MenuReader driver;
  CUserInteractionDriverScope scope(driver);
  auto open = [&] {
    // Each opening needs an answer in the script, and dismissing the menu leaves the view as it
    // was.
    driver.DismissMenu();
    EXPECT_TRUE(AfxUser::MouseButton(WM_RBUTTONDOWN, at(50, 50)));
    EXPECT_TRUE(AfxUser::MouseButton(WM_RBUTTONUP, at(50, 50)));
  };
  open();
  const std::vector<CString> full = {
      L"Ansicht zentrieren", L"-", L"3D-Ansichten", L"-", L"Starte exklusiven Orbit-Modus", L"-", L"Parallel",
      L"Perspektive",        L"-", L"Darstellung"};
  EXPECT_EQ(driver.entries, full);
  EXPECT_EQ(driver.checked, (std::vector<UINT>{101, 403})) << "top view, shaded";
  // After orbiting no viewpoint is checked.
  AfxSetKeyState(VK_SHIFT, true);
  EXPECT_TRUE(AfxUser::MouseButton(WM_MBUTTONDOWN, at(100, 100)));
  EXPECT_TRUE(AfxUser::MouseMove(at(120, 100), MK_MBUTTON));
  EXPECT_TRUE(AfxUser::MouseButton(WM_MBUTTONUP, at(120, 100)));
  AfxSetKeyState(VK_SHIFT, false);
  open();
  EXPECT_EQ(driver.checked, (std::vector<UINT>{403}));
  // Without 3D navigation and the style menu.
  make(0);
  open();
  EXPECT_EQ(driver.entries, (std::vector<CString>{L"Ansicht zentrieren", L"-", L"Parallel", L"Perspektive"}));
  EXPECT_EQ(driver.Remaining(), 0u);
}

TEST_F(ViewWndTest, ImageBufferAndRenderingIntoAContext) {
  ATL::CImage* img = ctrl->getImageBuffer();
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->GetWidth(), 400);
  EXPECT_EQ(img->GetHeight(), 300);
  EXPECT_EQ(img->GetBPP(), 24);
  int ink = 0;
  // Every third pixel in both directions is sampled, 134 x 100 in all, and any that is not white
  // counts as drawing.
  for (int y = 0; y < 300; y += 3)
    for (int x = 0; x < 400; x += 3) ink += img->GetPixel(x, y) != RGB(255, 255, 255);
  EXPECT_GT(ink, 0) << "the drawing is in the image";

  // Into a context at the rectangle: the output device stays as it was.
  ATL::CImage target;
  ASSERT_TRUE(target.Create(300, 200, 24));
  CDC* dc = CDC::FromHandle(target.GetDC());
  // Black differs from the view's white background, so the pixels below show which area was
  // painted.
  dc->FillSolidRect(0, 0, 300, 200, RGB(0, 0, 0));
  logOn();
  // The rectangle is 200 x 150, half the view's size each way. (60, 50) lies 10 pixels inside its
  // corner and (10, 10) outside.
  EXPECT_TRUE(ctrl->directRender2dc(dc, CRect(50, 40, 250, 190)));
  target.ReleaseDC();
  EXPECT_EQ(logLines("viewInterface::setOutputDevice 2"), 0);
  EXPECT_EQ(target.GetPixel(10, 10), RGB(0, 0, 0)) << "outside the rectangle untouched";
  EXPECT_EQ(target.GetPixel(60, 50), RGB(255, 255, 255)) << "the view's background";

  // A width of 0 or of 16385 is refused.
  EXPECT_FALSE(ctrl->enableOfflineDrawing(0, 10));
  EXPECT_FALSE(ctrl->enableOfflineDrawing(16385, 10));
  EXPECT_TRUE(ctrl->enableOfflineDrawing(64, 48));
  EXPECT_EQ(logLines("viewInterface::setViewport 0, 0, 64, 48"), 1);
  // The picture is left in the off-screen bitmap, upright: the red
  // reference's bottom line at its pixel (or a neighbour), the background
  // in a corner.
  ctrl->redrawGl();
  CDC* offline = view()->view()->offlineDC();
  ASSERT_NE(offline, nullptr);
  // The mapping is asked for after the switch to 64 x 48, so the pixel belongs to the off-screen
  // picture. Looking at the 3 x 3 pixels around it allows for rounding when the line is drawn.
  const vxBasePoint3d red = ctrl->worldToPixel({50, 0, 0});
  bool redFound = false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      redFound |= offline->GetPixel(static_cast<int>(red.x) + dx, static_cast<int>(red.y) + dy) == RGB(255, 0, 0);
  EXPECT_TRUE(redFound) << red.x << "," << red.y;
  EXPECT_EQ(offline->GetPixel(63, 0), RGB(255, 255, 255));
}

TEST_F(ViewWndTest, ControlOnADialogItemAndTwelveLeavesNoWindows) {
  // The item is a bare window, as a dialog's template makes it.
  CWnd maker;
  ASSERT_TRUE(maker.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 110), &host, 1001));
  // Detaching leaves a plain window handle without an MFC object, and keeps maker's destructor
  // from destroying the window.
  const HWND item = maker.Detach();
  // No child of the host has the id 1002, so no control is made.
  EXPECT_EQ(vxGsCtrl::createInstance(1002, &host), nullptr);
  vxGsCtrl* c = vxGsCtrl::createInstance(1001, &host);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->getWnd()->GetSafeHwnd(), item);
  c->setModelHasChanged(&db, false);
  ASSERT_TRUE(c->updateViews());
  ASSERT_NE(c->getInputWnd(), nullptr);
  RECT rc{};
  c->getInputWnd()->GetClientRect(&rc);
  // The view fills the item, which was created from (10, 10) to (210, 110).
  EXPECT_EQ(rc.right - rc.left, 200);
  EXPECT_EQ(rc.bottom - rc.top, 100);
  c->setViewConfig(12, false);
  ASSERT_TRUE(c->updateViews());
  EXPECT_EQ(c->getInputWnd(), nullptr);
  EXPECT_EQ(::GetWindow(item, GW_CHILD), nullptr) << "no view windows remain";
  EXPECT_EQ(c->getImageBuffer(), nullptr);
  // The size 10 x 10 is refused here because there is no view to draw.
  EXPECT_FALSE(c->enableOfflineDrawing(10, 10));
  // TearDown destroys the fixture's own control, so this second one has to be destroyed here.
  vxGsCtrl::destroyInstance(c);
  // The control took over an existing window and must not destroy it; the test does that itself.
  EXPECT_TRUE(::IsWindow(item)) << "the dialog item stays";
  ::DestroyWindow(item);
}
}  // namespace
