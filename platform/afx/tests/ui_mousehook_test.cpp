// The mouse layer: thread mouse hooks and their chain, the window under a
// point, WM_SETCURSOR asked of the parents first, cursors of a library,
// ScrollWindow, and the mouse steps of a dialog script.
#include <gtest/gtest.h>

#include <vector>

#include "afx/ui/mouse.h"
#include "afxwin.h"

namespace {

// Every mouse message a window gets, with its point, and what it answers to
// WM_SETCURSOR.
class CMouseWnd : public CWnd {
 public:
  std::vector<CString> m_log;
  BOOL m_bClaimCursor = FALSE;
  HCURSOR m_hCursor = nullptr;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    CString e;
    const int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
    switch (message) {
      case WM_MOUSEMOVE: e.Format(L"move %d,%d", x, y); break;
      case WM_LBUTTONDOWN: e.Format(L"down %d,%d flags %u", x, y, unsigned(wParam)); break;
      case WM_LBUTTONUP: e.Format(L"up %d,%d", x, y); break;
      case WM_MOUSEWHEEL: e.Format(L"wheel %d at %d,%d", int(GET_WHEEL_DELTA_WPARAM(wParam)), x, y); break;
      case WM_MOUSELEAVE: e = L"leave"; break;
      case WM_SETCURSOR:
        if (m_bClaimCursor) {
          ::SetCursor(m_hCursor);
          m_log.push_back(L"cursor claimed");
          return TRUE;
        }
        break;
      default: break;
    }
    if (!e.IsEmpty()) m_log.push_back(e);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

CString Joined(const std::vector<CString>& events) {
  CString s;
  for (const CString& e : events) s += (s.IsEmpty() ? L"" : L"; ") + e;
  return s;
}

// A top-level window at 100, 50 (200 x 100) with a panel at 10, 10
// (100 x 60) holding a button at 5, 5 (40 x 20).
class UiMouseLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ::GetCursorPos(&m_savedPos);
    m_savedCursor = ::GetCursor();
    ASSERT_TRUE(m_top.CreateEx(0, nullptr, L"Oben", WS_POPUP | WS_VISIBLE, CRect(100, 50, 300, 150), nullptr, 0));
    ASSERT_TRUE(m_panel.Create(nullptr, L"Feld", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 70), &m_top, 11));
    ASSERT_TRUE(m_button.Create(nullptr, L"Knopf", WS_CHILD | WS_VISIBLE, CRect(5, 5, 45, 25), &m_panel, 12));
  }
  void TearDown() override {
    ::ReleaseCapture();
    m_top.DestroyWindow();
    ::SetCursorPos(m_savedPos.x, m_savedPos.y);
    ::SetCursor(m_savedCursor);
  }
  POINT m_savedPos{};
  HCURSOR m_savedCursor = nullptr;
  CMouseWnd m_top, m_panel, m_button;
};

// ---- hooks

std::vector<CString>* g_hookLog = nullptr;
HHOOK g_first = nullptr, g_second = nullptr;
bool g_secondDiscards = false, g_firstRemovesItself = false;

LRESULT CALLBACK FirstHook(int code, WPARAM wParam, LPARAM lParam) {
  auto* info = reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam);
  CString e;
  e.Format(L"first %d %s %d,%d", code, wParam == WM_MOUSEMOVE ? L"move" : L"other", info->pt.x, info->pt.y);
  g_hookLog->push_back(e);
  HHOOK self = g_first;
  if (g_firstRemovesItself) ::UnhookWindowsHookEx(g_first);
  return ::CallNextHookEx(self, code, wParam, lParam);
}
LRESULT CALLBACK SecondHook(int code, WPARAM wParam, LPARAM lParam) {
  g_hookLog->push_back(L"second");
  if (g_secondDiscards) return 1;
  return ::CallNextHookEx(g_second, code, wParam, lParam);
}

TEST_F(UiMouseLayer, HooksRunNewestFirstAndMayDiscardOrRemoveThemselves) {
  struct Case {
    bool secondDiscards;
    bool firstRemovesItself;
    const wchar_t* hooks;
    const wchar_t* window;  // what the button saw
    int hooksLeft;
  };
  const Case cases[] = {
      {false, false, L"first 0 move 120,70; second", L"move 5,5", 2},
      {true, false, L"first 0 move 120,70; second", L"", 2},
      {false, true, L"first 0 move 120,70; second", L"move 5,5", 1},
  };
  for (const Case& c : cases) {
    std::vector<CString> hookLog;
    g_hookLog = &hookLog;
    g_secondDiscards = c.secondDiscards;
    g_firstRemovesItself = c.firstRemovesItself;
    const int before = AfxGetMouseHookCount();
    g_second = ::SetWindowsHookEx(WH_MOUSE, SecondHook, nullptr, GetCurrentThreadId());
    g_first = ::SetWindowsHookEx(WH_MOUSE, FirstHook, nullptr, 0);
    ASSERT_TRUE(g_first && g_second);
    m_button.m_log.clear();
    // The button lies at 100 + 10 + 5, 50 + 10 + 5 on the screen.
    EXPECT_TRUE(AfxUser::MouseMove(CPoint(120, 70)));
    EXPECT_EQ(Joined(hookLog), c.hooks);
    EXPECT_EQ(Joined(m_button.m_log), c.window);
    EXPECT_EQ(AfxGetMouseHookCount() - before, c.hooksLeft);
    EXPECT_EQ(::UnhookWindowsHookEx(g_first), c.hooksLeft == 2);
    EXPECT_TRUE(::UnhookWindowsHookEx(g_second));
    EXPECT_FALSE(::UnhookWindowsHookEx(g_second));
    EXPECT_EQ(AfxGetMouseHookCount(), before);
  }
  g_hookLog = nullptr;
  // Only mouse hooks of this thread.
  EXPECT_EQ(::SetWindowsHookEx(2, SecondHook, nullptr, 0), nullptr);
  EXPECT_EQ(::SetWindowsHookEx(WH_MOUSE, SecondHook, nullptr, GetCurrentThreadId() + 1), nullptr);
}

// ---- delivery

TEST_F(UiMouseLayer, EventsGoToTheDeepestVisibleWindowOrTheCaptureInClientCoordinates) {
  struct Case {
    CPoint at;
    HWND expected;
  };
  const Case cases[] = {
      {CPoint(120, 70), m_button.m_hWnd},  // 5,5 in the button
      {CPoint(154, 74), m_button.m_hWnd},  // its last pixel
      {CPoint(155, 70), m_panel.m_hWnd},   // just right of it
      {CPoint(100, 50), m_top.m_hWnd},     // the top's corner
      {CPoint(300, 100), nullptr},         // right of everything
  };
  for (const Case& c : cases) EXPECT_EQ(::WindowFromPoint(c.at), c.expected) << c.at.x << "," << c.at.y;
  m_button.ShowWindow(SW_HIDE);
  EXPECT_EQ(::WindowFromPoint(CPoint(120, 70)), m_panel.m_hWnd);
  m_button.ShowWindow(SW_SHOW);

  CString why;
  EXPECT_FALSE(AfxUser::MouseMove(CPoint(5, 5), 0, &why));
  EXPECT_FALSE(why.IsEmpty());
  CPoint pos;
  ::GetCursorPos(&pos);
  EXPECT_EQ(pos, CPoint(5, 5));  // the pointer moved even so

  EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONDOWN, CPoint(120, 70)));
  m_panel.SetCapture();
  EXPECT_TRUE(AfxUser::MouseMove(CPoint(250, 140)));  // outside the panel, still to it
  EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONUP, CPoint(250, 140)));
  EXPECT_TRUE(AfxUser::MouseWheel(CPoint(120, 70), -240));  // over the button, to the capture
  EXPECT_EQ(Joined(m_button.m_log), L"down 5,5 flags 1");
  EXPECT_EQ(Joined(m_panel.m_log), L"move 140,80; up 140,80; wheel -240 at 120,70");
  ::ReleaseCapture();
  // The wheel without capture: the window under the pointer, then its
  // parents by the default handling; screen coordinates.
  m_button.m_log.clear(), m_panel.m_log.clear(), m_top.m_log.clear();
  EXPECT_TRUE(AfxUser::MouseWheel(CPoint(120, 70), 120));
  EXPECT_EQ(Joined(m_button.m_log), L"wheel 120 at 120,70");
  EXPECT_EQ(Joined(m_panel.m_log), L"wheel 120 at 120,70");
  EXPECT_EQ(Joined(m_top.m_log), L"wheel 120 at 120,70");
  EXPECT_FALSE(AfxUser::MouseButton(WM_KEYDOWN, CPoint(120, 70)));
}

TEST_F(UiMouseLayer, TheCursorIsAskedOfTheParentsFirstElseTheArrow) {
  HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  HCURSOR hand = ::LoadCursor(nullptr, IDC_HAND);
  ASSERT_TRUE(arrow && hand);
  EXPECT_NE(arrow, hand);
  EXPECT_EQ(::LoadCursor(nullptr, IDC_ARROW), arrow);
  struct Case {
    bool topClaims, panelClaims;
    HCURSOR expected;
    const wchar_t* claimedBy;
  };
  const Case cases[] = {
      {false, false, arrow, L""},
      {true, false, hand, L"top"},
      {true, true, hand, L"panel"},  // its own handler answers before its default asks the top
  };
  for (const Case& c : cases) {
    m_top.m_log.clear(), m_panel.m_log.clear();
    m_top.m_bClaimCursor = c.topClaims, m_top.m_hCursor = hand;
    m_panel.m_bClaimCursor = c.panelClaims, m_panel.m_hCursor = hand;
    ::SetCursor(nullptr);
    EXPECT_TRUE(AfxUser::MouseMove(CPoint(120, 70)));
    EXPECT_EQ(::GetCursor(), c.expected);
    const bool top = !m_top.m_log.empty() && m_top.m_log.front() == L"cursor claimed";
    const bool panel = !m_panel.m_log.empty() && m_panel.m_log.front() == L"cursor claimed";
    EXPECT_EQ(CString(panel ? L"panel" : top ? L"top" : L""), c.claimedBy);
  }
}

TEST(UiCursor, ALibrarysCursorIsFoundByNameOnlyWhileRegistered) {
  HINSTANCE lib = reinterpret_cast<HINSTANCE>(0x5150);
  EXPECT_EQ(::LoadCursor(lib, L"IDC_DESKTOP_HAND"), nullptr);
  AfxRegisterCursorResource(lib, L"IDC_DESKTOP_HAND");
  HCURSOR h = ::LoadCursor(lib, L"idc_desktop_hand");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(::LoadCursor(lib, L"IDC_DESKTOP_HAND"), h);
  EXPECT_EQ(AfxGetCursorName(h), L"IDC_DESKTOP_HAND");
  EXPECT_EQ(::LoadCursor(reinterpret_cast<HINSTANCE>(0x5151), L"IDC_DESKTOP_HAND"), nullptr);
  EXPECT_EQ(::LoadCursor(nullptr, L"IDC_DESKTOP_HAND"), nullptr);
  EXPECT_EQ(AfxGetCursorName(::LoadCursor(nullptr, IDC_HAND)), L"#32649");
  AfxUnregisterCursorResources(lib);
  EXPECT_EQ(::LoadCursor(lib, L"IDC_DESKTOP_HAND"), nullptr);
  EXPECT_EQ(AfxGetCursorName(reinterpret_cast<HCURSOR>(0x77)), L"");
}

TEST_F(UiMouseLayer, ScrollWindowMovesEveryChildWithTheContent) {
  CMouseWnd low;
  ASSERT_TRUE(low.Create(nullptr, L"Unten", WS_CHILD | WS_VISIBLE, CRect(10, 80, 110, 95), &m_top, 13));
  struct Case {
    bool withRect;
    int dy;
    CRect panel, low;
  };
  const Case cases[] = {
      {true, -7, CRect(10, 3, 110, 63), CRect(10, 73, 110, 88)},  // also the child outside 0..75
      {false, 7, CRect(10, 10, 110, 70), CRect(10, 80, 110, 95)},
  };
  for (const Case& c : cases) {
    const CRect area(0, 0, 200, 75);
    EXPECT_TRUE(::ScrollWindow(m_top.m_hWnd, 0, c.dy, c.withRect ? &area : nullptr, nullptr));
    CRect r;
    m_panel.GetWindowRect(&r);
    m_top.ScreenToClient(&r);
    EXPECT_EQ(r, c.panel);
    low.GetWindowRect(&r);
    m_top.ScreenToClient(&r);
    EXPECT_EQ(r, c.low);
  }
  EXPECT_FALSE(::ScrollWindow(nullptr, 0, 1, nullptr, nullptr));
}

TEST(UiRects, IntersectionAndUnion) {
  struct Case {
    CRect a, b, meet, both;
  };
  const Case cases[] = {
      {CRect(0, 0, 10, 10), CRect(5, 5, 20, 20), CRect(5, 5, 10, 10), CRect(0, 0, 20, 20)},
      {CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), CRect(0, 0, 0, 0), CRect(0, 0, 20, 10)},  // touching
      {CRect(0, 0, 0, 0), CRect(3, 4, 5, 6), CRect(0, 0, 0, 0), CRect(3, 4, 5, 6)},         // an empty one
  };
  for (const Case& c : cases) {
    CRect r;
    EXPECT_EQ(::IntersectRect(&r, &c.a, &c.b), !c.meet.IsRectEmpty());
    EXPECT_EQ(r, c.meet);
    EXPECT_TRUE(::UnionRect(&r, &c.a, &c.b));
    EXPECT_EQ(r, c.both);
  }
}

// ---- script steps in a dialog

enum : UINT { IDD_MOUSESTEPS = 6320, IDC_AREA = 6321 };

class CStepsDlg : public CDialog {
 public:
  CStepsDlg() : CDialog(IDD_MOUSESTEPS) {
    CDialogTemplate t(IDD_MOUSESTEPS, L"Maus", 100, 60);
    t.LText(IDC_AREA, L"Fläche", CRect(5, 5, 60, 30)).PushButton(IDOK, L"OK", CRect(5, 40, 45, 54));
    SetTemplate(t);
  }
  std::vector<CString> m_events;
  BOOL PreTranslateMessage(MSG* pMsg) override {
    CString e;
    const int x = short(LOWORD(pMsg->lParam)), y = short(HIWORD(pMsg->lParam));
    const int id = ::GetDlgCtrlID(pMsg->hwnd);
    if (pMsg->message == WM_MOUSEWHEEL) e.Format(L"wheel %d to %d", int(GET_WHEEL_DELTA_WPARAM(pMsg->wParam)), id);
    if (pMsg->message == WM_MBUTTONDOWN) e.Format(L"middle down %d,%d in %d", x, y, id);
    if (pMsg->message == WM_MOUSEMOVE) e.Format(L"move %d,%d in %d", x, y, id);
    if (pMsg->message == WM_MBUTTONUP) e.Format(L"middle up %d,%d in %d", x, y, id);
    if (!e.IsEmpty()) m_events.push_back(e);
    return pMsg->message == WM_MOUSEWHEEL;  // consumed
  }
};

TEST(UiMouseSteps, ADialogScriptMovesPressesAndTurnsTheWheel) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CStepsDlg dlg;
  AfxScript::Wheel(driver, IDC_AREA, CPoint(3, 3), -60);
  AfxScript::ButtonDown(driver, IDC_AREA, CPoint(4, 6), WM_MBUTTONDOWN);
  AfxScript::MoveMouse(driver, IDC_AREA, CPoint(4, 16));
  AfxScript::ButtonUp(driver, IDC_AREA, CPoint(4, 16), WM_MBUTTONUP);
  driver.Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Joined(dlg.m_events),
            L"wheel -60 to 6321; middle down 4,6 in 6321; move 4,16 in 6321; middle up 4,16 in 6321");
}

TEST(UiMouseSteps, AStepAtAMissingControlFails) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CStepsDlg dlg;
  AfxScript::Wheel(driver, 4711, CPoint(3, 3), 120);
  EXPECT_THROW(dlg.DoModal(), CUserInteractionError);
}

// ---- focus

// An edit that takes the focus back when it loses it.
class CStubbornWnd : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KILLFOCUS && m_bKeep) SetFocus();
    return CWnd::WindowProc(message, wParam, lParam);
  }
  BOOL m_bKeep = TRUE;
};

TEST_F(UiMouseLayer, AWindowThatKeepsTheFocusRefusesToGiveItUp) {
  CStubbornWnd stubborn;
  ASSERT_TRUE(stubborn.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 75, 50, 95), &m_top, 14));
  stubborn.SetFocus();
  m_panel.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &stubborn);
  stubborn.m_bKeep = FALSE;
  m_panel.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &m_panel);
}

// ---- leave notifications: the panel asks for one, the pointer moves on.
TEST_F(UiMouseLayer, ALeaveIsPostedOnceWhenThePointerIsOffTheTrackedWindow) {
  struct Case {
    const wchar_t* name;
    CPoint trackAt;  // where the pointer is when the request is made
    CPoint moveTo;   // then one move (screen; (0, 0): none)
    DWORD flags;     // of a second request after the first
    const wchar_t* log;
  };
  // The panel spans 110..210 x 60..120 on the screen, its button 115..155 x 65..85.
  const Case cases[] = {
      {L"within the panel", {170, 100}, {180, 110}, 0, L"move 70,50; leave"},
      {L"onto its child", {170, 100}, {120, 70}, 0, L"leave"},
      {L"off every window", {170, 100}, {500, 500}, 0, L"leave"},
      {L"onto the parent", {170, 100}, {105, 55}, 0, L"leave"},
      {L"asked while off it", {105, 55}, {0, 0}, 0, L"leave"},
      {L"cancelled", {170, 100}, {500, 500}, TME_CANCEL | TME_LEAVE, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::SetCursorPos(c.trackAt.x, c.trackAt.y);
    TRACKMOUSEEVENT e{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_panel.m_hWnd, HOVER_DEFAULT};
    ASSERT_TRUE(::TrackMouseEvent(&e));
    if (c.flags) {
      TRACKMOUSEEVENT again{sizeof(TRACKMOUSEEVENT), c.flags, m_panel.m_hWnd, 0};
      ASSERT_TRUE(::TrackMouseEvent(&again));
    }
    m_panel.m_log.clear();
    if (c.moveTo != CPoint(0, 0)) {
      CString why;
      AfxUser::MouseMove(c.moveTo, 0, &why);
    }
    AfxPumpWaitingMessages();
    // Moving back and off: a request that stands fires now; a spent one
    // posts nothing more.
    AfxUser::MouseMove(CPoint(170, 100));
    AfxUser::MouseMove(CPoint(500, 500));
    AfxPumpWaitingMessages();
    std::vector<CString> log;
    for (const CString& l : m_panel.m_log)
      if (l != L"move 60,40") log.push_back(l);
    EXPECT_EQ(Joined(log), CString(c.log));
  }
  // A query tells the request that stands; a destroyed window gets nothing.
  ::SetCursorPos(170, 100);
  TRACKMOUSEEVENT e{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_button.m_hWnd, 0};
  ::SetCursorPos(120, 70);
  ASSERT_TRUE(::TrackMouseEvent(&e));
  TRACKMOUSEEVENT q{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
  ASSERT_TRUE(::TrackMouseEvent(&q));
  EXPECT_EQ(q.hwndTrack, m_button.m_hWnd);
  EXPECT_EQ(q.dwFlags, TME_LEAVE);
  m_button.DestroyWindow();
  AfxUser::MouseMove(CPoint(500, 500));
  EXPECT_EQ(AfxPumpWaitingMessages(), 0);
  TRACKMOUSEEVENT gone{sizeof(TRACKMOUSEEVENT), TME_LEAVE, nullptr, 0};
  EXPECT_FALSE(::TrackMouseEvent(&gone));
}

}  // namespace
