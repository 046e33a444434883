// The extended frame's layout of panes, tool bars, the status bar's panes,
// the tab-control base, monitors and registered clipboard formats; views
// that join a document.
#include <unistd.h>
#include <gtest/gtest.h>

#include "afx/document.h"
#include "afx/ui/dragdrop.h"
#include "afx/ui/framebars.h"
#include "afx/ui/mouse.h"
#include "afx/ui/monitor.h"
#include "afxwin.h"
#include "atlimage.h"

#include <filesystem>
#include <memory>

void PrintTo(const CRect& r, std::ostream* os) { *os << r.left << "," << r.top << "-" << r.right << "," << r.bottom; }

namespace {

struct Frame : CFrameWndEx {
  BOOL Make() { return Create(nullptr, L"Rahmen", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)); }
};

struct Pane : CPane {
  BOOL Make(CWnd* parent, UINT id, int thickness) {
    m_nThickness = thickness;
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id);
  }
};

bool Shown(const CWnd& w) { return (w.GetStyle() & WS_VISIBLE) != 0; }

CRect RectIn(CWnd& w, CWnd& parent) {
  CRect r;
  w.GetWindowRect(&r);
  parent.ScreenToClient(&r);
  return r;
}

// Top bars stack in the order added (the first added on top), bottom bars
// from the foot up, side panes take the rest of the height, the client the rest.
TEST(FrameLayout, BarsAroundTheClient) {
  Frame frame;
  ASSERT_TRUE(frame.Make());
  Pane caption, menu, tools, left, status;
  CWnd client;
  ASSERT_TRUE(caption.Make(&frame, 1, 30));
  ASSERT_TRUE(menu.Make(&frame, 2, 20));
  ASSERT_TRUE(tools.Make(&frame, 3, 26));
  ASSERT_TRUE(left.Make(&frame, 4, 200));
  ASSERT_TRUE(status.Make(&frame, 5, 22));
  ASSERT_TRUE(client.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &frame, 0xE900));
  frame.AddPane(&caption, FALSE);
  frame.DockPane(&menu, CBRS_ALIGN_TOP);
  frame.DockPane(&tools, CBRS_ALIGN_TOP);
  frame.DockPane(&left, CBRS_ALIGN_LEFT);
  frame.DockPane(&status, CBRS_ALIGN_BOTTOM);
  CRect c;
  frame.GetClientRect(&c);
  EXPECT_EQ(CRect(0, 0, c.right, 30), RectIn(caption, frame));
  EXPECT_EQ(CRect(0, 30, c.right, 50), RectIn(menu, frame));
  EXPECT_EQ(CRect(0, 50, c.right, 76), RectIn(tools, frame));
  EXPECT_EQ(CRect(0, c.bottom - 22, c.right, c.bottom), RectIn(status, frame));
  EXPECT_EQ(CRect(0, 76, 200, c.bottom - 22), RectIn(left, frame));
  EXPECT_EQ(CRect(200, 76, c.right, c.bottom - 22), RectIn(client, frame));
  // Full screen keeps the client alone; leaving it brings the panes back.
  frame.ShowFullScreen();
  EXPECT_TRUE(frame.IsFullScreen());
  EXPECT_FALSE(Shown(tools));
  EXPECT_EQ(CRect(0, 0, c.right, c.bottom), RectIn(client, frame));
  frame.ShowFullScreen();
  EXPECT_TRUE(Shown(tools));
  frame.DestroyWindow();
}

TEST(ToolBar, ButtonsSeparatorsReplaceAndClick) {
  struct Owner : CFrameWnd {
    UINT last = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
      last = LOWORD(wParam);
      return TRUE;
    }
  } owner;
  ASSERT_TRUE(owner.Create(nullptr, L"Besitzer"));
  CMFCToolBar bar;
  ASSERT_TRUE(bar.Create(&owner, WS_CHILD | WS_VISIBLE, 0xE800));
  bar.SetLockedSizes(CSize(26, 26), CSize(20, 20));
  bar.InsertButton(CMFCToolBarButton(100, 0));
  bar.InsertSeparator();
  bar.InsertButton(CMFCToolBarButton(101, 1));
  bar.InsertButton(CMFCToolBarButton(102, 2), 0);
  ASSERT_EQ(4, bar.GetCount());
  EXPECT_EQ(102u, bar.GetItemID(0));
  EXPECT_EQ(2, bar.CommandToIndex(101) - 1);
  EXPECT_EQ(-1, bar.CommandToIndex(0));  // a separator is no command
  CMFCToolBarMenuButton menu(100, nullptr, 7);
  EXPECT_EQ(1, bar.ReplaceButton(100, menu));
  EXPECT_NE(nullptr, dynamic_cast<CMFCToolBarMenuButton*>(bar.GetButton(1)));
  EXPECT_EQ(7, bar.GetButton(1)->GetImage());
  bar.AdjustLayout();
  EXPECT_EQ(CRect(2, 2, 28, 28), bar.GetButton(0)->Rect());
  EXPECT_EQ(CRect(54, 2, 62, 28), bar.GetButton(2)->Rect());  // a separator is 8 wide
  EXPECT_TRUE(bar.OnClickButton(3));
  EXPECT_EQ(101u, owner.last);
  bar.GetButton(3)->SetVisible(false);
  EXPECT_FALSE(bar.OnClickButton(3));
  EXPECT_FALSE(bar.OnClickButton(2));
  owner.DestroyWindow();
}

// Customize mode: every bar is told; a pressed button is dragged along the
// path, a drop on a bar puts a copy before the button under the point, and
// a move takes it off the bar it came from. Outside customize mode only
// Alt with the alternative customisation drags.
TEST(ToolBar, CustomizeModeDragsButtonsBetweenBars) {
  struct LogBar : CMFCToolBar {
    CString told;
    void OnCustomizeMode(BOOL bSet) override {
      told += bSet ? L"on " : L"off ";
      CMFCToolBar::OnCustomizeMode(bSet);
    }
    CString Ids() const {
      CString ids;
      for (int i = 0; i < GetCount(); ++i) ids.AppendFormat(L"%u ", GetItemID(i));
      return ids;
    }
    CPoint Screen(int i) { return AfxUser::ScreenPoint(this, GetButton(i)->Rect().CenterPoint()); }
    void Press(int i) {
      const CPoint at = GetButton(i)->Rect().CenterPoint();
      SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }
  };
  CFrameWnd owner;
  ASSERT_TRUE(owner.Create(nullptr, L"Leisten", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 410, 210)));
  LogBar a, b;
  ASSERT_TRUE(a.Create(&owner, WS_CHILD | WS_VISIBLE, 0xE800));
  ASSERT_TRUE(b.Create(&owner, WS_CHILD | WS_VISIBLE, 0xE801));
  a.MoveWindow(CRect(0, 0, 300, 30));
  b.MoveWindow(CRect(0, 40, 300, 70));
  for (UINT id : {100u, 101u, 102u}) a.InsertButton(CMFCToolBarButton(id, 0));
  b.InsertButton(CMFCToolBarButton(200, 0));
  a.AdjustLayout();
  b.AdjustLayout();
  const CPoint bEmpty = AfxUser::ScreenPoint(&b, CPoint(250, 10));

  a.Press(1);  // not customizing: a plain press
  EXPECT_EQ(a.Ids(), L"100 101 102 ");
  CMFCToolBar::SetCustomizeMode(TRUE);
  CMFCToolBar::SetCustomizeMode(TRUE);
  EXPECT_EQ(a.told, L"on ");
  EXPECT_EQ(b.told, L"on ");
  struct Case {
    const wchar_t* name;
    int press;
    std::vector<AfxDragStep> path;
    const wchar_t *a, *b;
  };
  const Case cases[] = {
      {L"moved before 200", 1, {{a.Screen(1)}, {b.Screen(0)}}, L"100 102 ", L"101 200 "},
      {L"copied to the end with Ctrl", 0, {{a.Screen(0)}, {bEmpty, MK_CONTROL}}, L"100 102 ", L"101 200 100 "},
      {L"dropped off every bar", 1, {{a.Screen(1)}, {CPoint(2000, 2000)}}, L"100 102 ", L"101 200 100 "},
      {L"no path", 1, {}, L"100 102 ", L"101 200 100 "},
      {L"moved within its bar", 1, {{a.Screen(0)}}, L"102 100 ", L"101 200 100 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AfxSetDragPath(c.path);
    a.Press(c.press);
    EXPECT_EQ(a.Ids(), c.a);
    EXPECT_EQ(b.Ids(), c.b);
  }
  CMFCToolBar::SetCustomizeMode(FALSE);
  EXPECT_EQ(a.told, L"on off ");
  // Alt drags only with the alternative customisation.
  AfxSetKeyState(VK_MENU, true);
  AfxSetDragPath({{a.Screen(0)}, {bEmpty}});
  a.Press(0);
  EXPECT_EQ(a.Ids(), L"102 100 ");
  CMFCToolBar::EnableAltCustomization(TRUE);
  a.Press(0);
  EXPECT_EQ(a.Ids(), L"100 ");
  EXPECT_EQ(b.Ids(), L"101 200 100 102 ");
  AfxSetKeyState(VK_MENU, false);
  CMFCToolBar::ResetDefaults();
  AfxSetDragPath({});
  owner.DestroyWindow();
}

// A drop target hears the drag enter, move over it and leave; the drop
// happens only where the target accepts, with the effect it gave.
TEST(DragDrop, TheTargetUnderThePathHearsTheDragAndTheDrop) {
  struct LogTarget : COleDropTarget {
    CString log;
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* d, DWORD keys, CPoint p) override {
      log.AppendFormat(L"enter %d,%d; ", p.x, p.y);
      return Effect(d, keys, p);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* d, DWORD keys, CPoint p) override {
      log.AppendFormat(L"over %d,%d; ", p.x, p.y);
      return Effect(d, keys, p);
    }
    void OnDragLeave(CWnd*) override { log += L"leave; "; }
    BOOL OnDrop(CWnd*, COleDataObject* d, DROPEFFECT e, CPoint p) override {
      log.AppendFormat(L"drop %s %u at %d,%d; ", d->GetText(7).GetString(), unsigned(e), p.x, p.y);
      return TRUE;
    }
    // Copy with Ctrl, and only left of x = 50.
    static DROPEFFECT Effect(COleDataObject* d, DWORD keys, CPoint p) {
      if (!d->IsDataAvailable(7) || p.x >= 50) return DROPEFFECT_NONE;
      return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
  };
  CWnd top, child;
  ASSERT_TRUE(top.CreateEx(0, nullptr, L"Ziel", WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 200), nullptr, 0));
  ASSERT_TRUE(child.Create(nullptr, L"Kind", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 60), &top, 5));
  LogTarget target, second;
  ASSERT_TRUE(target.Register(&top));
  EXPECT_FALSE(second.Register(&top));  // one target per window
  struct Case {
    const wchar_t* name;
    std::vector<AfxDragStep> path;
    DWORD allowed;
    DROPEFFECT result;
    const wchar_t* log;
  };
  const Case cases[] = {
      // Over the child the parent's target answers, in its own coordinates.
      {L"moved in over the child",
       {{{500, 500}}, {{120, 120}}, {{130, 125}}},
       3,
       DROPEFFECT_MOVE,
       L"enter 20,20; over 30,25; drop text 2 at 30,25; "},
      {L"copy with Ctrl", {{{120, 120}, MK_CONTROL}}, 3, DROPEFFECT_COPY, L"enter 20,20; drop text 1 at 20,20; "},
      {L"out again", {{{120, 120}}, {{500, 500}}}, 3, DROPEFFECT_NONE, L"enter 20,20; leave; "},
      {L"refused where it ends", {{{120, 120}}, {{180, 120}}}, 3, DROPEFFECT_NONE, L"enter 20,20; over 80,20; leave; "},
      {L"copy not allowed", {{{120, 120}, MK_CONTROL}}, DROPEFFECT_MOVE, DROPEFFECT_NONE, L"enter 20,20; leave; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target.log.Empty();
    COleDataSource source;
    source.CacheText(7, L"text");
    AfxSetDragPath(c.path);
    EXPECT_EQ(source.DoDragDrop(c.allowed), c.result);
    EXPECT_EQ(target.log, c.log);
  }
  // Data the target does not know is refused; a revoked target hears nothing.
  target.log.Empty();
  COleDataSource other;
  other.CacheText(8, L"x");
  AfxSetDragPath({{{120, 120}}});
  EXPECT_EQ(other.DoDragDrop(), DROPEFFECT_NONE);
  target.Revoke();
  EXPECT_TRUE(second.Register(&top));
  second.Revoke();
  COleDataSource again;
  again.CacheText(7, L"text");
  AfxSetDragPath({{{120, 120}}});
  EXPECT_EQ(again.DoDragDrop(), DROPEFFECT_NONE);
  EXPECT_EQ(target.log, L"enter 20,20; leave; ");
  top.DestroyWindow();
}

// A missing or too large image file adds nothing; a strip is cut into cells.
TEST(ToolBarImages, StripsAndLimits) {
  const std::string dir = ::testing::TempDir() + "afx_framebars_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  CImage strip;
  ASSERT_TRUE(strip.Create(60, 20, 24));
  const CString file = CString((dir + "/strip.bmp").c_str());
  ASSERT_GE(strip.Save(file), 0);
  CMFCToolBarImages images;
  images.SetImageSize(CSize(20, 20));
  EXPECT_FALSE(images.Load(CString((dir + "/none.bmp").c_str()), 819200));
  EXPECT_EQ(0, images.GetCount());
  EXPECT_FALSE(images.Load(file, 100));
  EXPECT_EQ(0, images.GetCount());
  EXPECT_TRUE(images.Load(file, 819200));
  EXPECT_EQ(3, images.GetCount());
  std::filesystem::remove_all(dir);
}

TEST(StatusBar, PanesFromTheRight) {
  CFrameWnd frame;
  ASSERT_TRUE(frame.Create(nullptr, L"Rahmen", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
  CMFCStatusBar bar;
  ASSERT_TRUE(bar.Create(&frame));
  const UINT ids[] = {ID_SEPARATOR, 4100, 4101};
  ASSERT_TRUE(bar.SetIndicators(ids, 3));
  bar.SetPaneWidth(1, 40);
  bar.SetPaneWidth(2, 60);
  bar.MoveWindow(0, 0, 400, 22);
  CRect r0, r1, r2;
  bar.GetItemRect(0, &r0);
  bar.GetItemRect(1, &r1);
  bar.GetItemRect(2, &r2);
  EXPECT_EQ(CRect(340, 2, 400, 22), r2);
  EXPECT_EQ(CRect(300, 2, 340, 22), r1);
  EXPECT_EQ(CRect(0, 2, 300, 22), r0);
  EXPECT_EQ(1, bar.CommandToIndex(4100));
  EXPECT_EQ(-1, bar.CommandToIndex(9));
  frame.DestroyWindow();
}

TEST(TabCtrlBase, InsertShowActivateAndNotify) {
  struct Parent : CFrameWnd {
    std::vector<int> changes;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == AFX_WM_CHANGE_ACTIVE_TAB) changes.push_back(static_cast<int>(wParam));
      return CFrameWnd::WindowProc(message, wParam, lParam);
    }
  } parent;
  ASSERT_TRUE(parent.Create(nullptr, L"Eltern"));
  CMFCBaseTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &parent, 7));
  tabs.AddTab(nullptr, L"A");
  tabs.AddTab(nullptr, L"C");
  tabs.InsertTab(nullptr, L"B", 1);
  tabs.InsertTab(nullptr, L"D", 99);  // beyond the end: appended
  bool thrown = false;
  try {
    tabs.InsertTab(nullptr, L"X", -1);
  } catch (CInvalidArgException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  ASSERT_EQ(4, tabs.GetTabsNum());
  EXPECT_EQ(CString(L"B"), tabs.GetTabLabel(1));
  EXPECT_EQ(CString(L"D"), tabs.GetTabLabel(3));
  tabs.ShowTab(2, FALSE);
  EXPECT_EQ(3, tabs.GetVisibleTabsNum());
  EXPECT_FALSE(tabs.SetActiveTab(4));
  EXPECT_TRUE(tabs.SetActiveTab(3));
  tabs.FireChangeActiveTab(3);
  EXPECT_EQ(std::vector<int>{3}, parent.changes);
  parent.DestroyWindow();
}

TEST(Monitors, NearestMonitorAndItsWorkArea) {
  AfxResetMonitors();
  const CRect second(1920, 0, 3840, 1200), secondWork(1920, 0, 3840, 1160);
  HMONITOR m2 = AfxAddMonitor(second, secondWork);
  struct Case {
    POINT pt;
    bool second;
  };
  const Case cases[] = {
      {{100, 100}, false}, {{2000, 100}, true}, {{5000, 600}, true}, {{-50, -50}, false}, {{1919, 1079}, false}};
  for (const Case& c : cases) {
    HMONITOR m = MonitorFromPoint(c.pt, MONITOR_DEFAULTTONEAREST);
    EXPECT_EQ(c.second, m == m2) << c.pt.x << "," << c.pt.y;
  }
  EXPECT_EQ(nullptr, MonitorFromPoint(CPoint(5000, 600), MONITOR_DEFAULTTONULL));
  MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
  ASSERT_TRUE(GetMonitorInfo(m2, &info));
  EXPECT_EQ(secondWork, CRect(info.rcWork));
  EXPECT_EQ(0u, info.dwFlags);
  AfxSetMonitorsFailing(true);
  EXPECT_EQ(nullptr, MonitorFromPoint(CPoint(0, 0), MONITOR_DEFAULTTONEAREST));
  AfxResetMonitors();
  CRect work;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(CRect(0, 0, 1920, 1040), work);
}

TEST(Monitors, VirtualScreenIsTheBoxAroundAllMonitors) {
  AfxResetMonitors();
  EXPECT_EQ(0, ::GetSystemMetrics(SM_XVIRTUALSCREEN));
  EXPECT_EQ(1920, ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_EQ(1080, ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
  AfxAddMonitor(CRect(-1280, -200, 0, 824), CRect(-1280, -200, 0, 784));
  EXPECT_EQ(-1280, ::GetSystemMetrics(SM_XVIRTUALSCREEN));
  EXPECT_EQ(-200, ::GetSystemMetrics(SM_YVIRTUALSCREEN));
  EXPECT_EQ(3200, ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_EQ(1280, ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
  AfxResetMonitors();
}

TEST(ClipboardFormats, RegisteredByNameAndBounded) {
  AfxEmptyClipboard();
  const UINT a = RegisterClipboardFormat(L"PRONODE_ELEM3");
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(a, RegisterClipboardFormat(L"pronode_elem3"));
  const UINT b = RegisterClipboardFormat(L"PRONODE_ELEM4");
  EXPECT_NE(a, b);
  EXPECT_EQ(0u, RegisterClipboardFormat(L""));
  ASSERT_TRUE(AfxSetClipboardData(a, L"0123456789"));
  EXPECT_TRUE(IsClipboardFormatAvailable(a));
  EXPECT_FALSE(IsClipboardFormatAvailable(b));
  CString text;
  EXPECT_TRUE(AfxGetClipboardData(a, text, 10));
  EXPECT_EQ(CString(L"0123456789"), text);
  EXPECT_FALSE(AfxGetClipboardData(a, text, 9));  // more than asked: nothing
  EXPECT_TRUE(text.IsEmpty());
  // Text put on the clipboard replaces everything on it.
  AfxSetClipboardText(L"Text");
  EXPECT_FALSE(IsClipboardFormatAvailable(a));
  AfxEmptyClipboard();
}

TEST(ContextHelpIds, KeptPerWindow) {
  CFrameWnd frame;
  ASSERT_TRUE(frame.Create(nullptr, L"Rahmen"));
  EXPECT_EQ(0u, GetWindowContextHelpId(frame.m_hWnd));
  EXPECT_TRUE(SetWindowContextHelpId(frame.m_hWnd, 0xE9000000));
  EXPECT_EQ(0xE9000000u, GetWindowContextHelpId(frame.m_hWnd));
  HWND gone = frame.m_hWnd;
  frame.DestroyWindow();
  EXPECT_EQ(0u, GetWindowContextHelpId(gone));
  EXPECT_FALSE(SetWindowContextHelpId(gone, 1));
}

// ---- views that join a document
class CDocLogView : public CView {
 public:
  explicit CDocLogView(const wchar_t* name, CString& log) : m_name(name), m_log(log) {}
  void OnUpdate(CView* pSender, LPARAM lHint, CObject*) override {
    CString e;
    e.Format(L"%s<-%s:%d ", m_name, pSender ? static_cast<CDocLogView*>(pSender)->m_name : L"-", int(lHint));
    m_log += e;
    // With hint 9 the view leaves its document while it is updated.
    if (lHint == 9 && m_pDocument) m_pDocument->RemoveView(this);
  }
  const wchar_t* m_name;
  CString& m_log;
};

CString DocViewNames(const CDocument& doc) {
  CString names;
  for (POSITION pos = doc.GetFirstViewPosition(); pos;)
    names += static_cast<CDocLogView*>(doc.GetNextView(pos))->m_name;
  return names;
}

TEST(UiDocViews, ViewsJoinOneDocumentAndAreUpdatedButTheSender) {
  CString log;
  CDocument doc, other;
  CDocLogView a(L"a", log), b(L"b", log), c(L"c", log);
  doc.AddView(&a);
  doc.AddView(&b);
  doc.AddView(&b);  // once only
  doc.AddView(&c);
  EXPECT_EQ(DocViewNames(doc), L"abc");
  EXPECT_EQ(b.GetDocument(), &doc);

  doc.UpdateAllViews(&b, 4);
  EXPECT_EQ(log, L"a<-b:4 c<-b:4 ");
  log.Empty();
  // Joining another document leaves the first.
  other.AddView(&c);
  EXPECT_EQ(DocViewNames(doc), L"ab");
  EXPECT_EQ(DocViewNames(other), L"c");
  EXPECT_EQ(c.GetDocument(), &other);
  // A view that leaves during the update does not stop the others.
  doc.AddView(&c);
  doc.UpdateAllViews(nullptr, 9);
  EXPECT_EQ(log, L"a<--:9 b<--:9 c<--:9 ");
  EXPECT_EQ(DocViewNames(doc), L"");
  EXPECT_EQ(a.GetDocument(), nullptr);
  doc.RemoveView(&a);  // not joined: nothing happens
  CDocument empty;
  POSITION none = empty.GetFirstViewPosition();
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(empty.GetNextView(none), nullptr);
}

TEST(UiDocViews, AViewOrTheDocumentGoingFirstCutsTheLink) {
  CString log;
  auto doc = std::make_unique<CDocument>();
  auto first = std::make_unique<CDocLogView>(L"a", log);
  CDocLogView second(L"b", log);
  doc->AddView(first.get());
  doc->AddView(&second);
  first.reset();
  EXPECT_EQ(DocViewNames(*doc), L"b");
  doc->UpdateAllViews(nullptr, 1);
  EXPECT_EQ(log, L"b<--:1 ");
  doc.reset();
  EXPECT_EQ(second.GetDocument(), nullptr);
}

// The initial update is an update without a sender; a view with a window
// repaints on it.
TEST(UiDocViews, TheInitialUpdateIsAnUpdateWithoutSender) {
  CString log;
  CDocLogView v(L"v", log);
  v.OnInitialUpdate();
  EXPECT_EQ(log, L"v<--:0 ");
}

}  // namespace
