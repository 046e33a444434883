// Message-map routing and the list-like controls.
#include <gtest/gtest.h>

#include "afxwin.h"

namespace {

enum : UINT {
  IDD_ROUTING = 5100,
  IDC_LIST = 5101,
  IDC_TREE = 5102,
  IDC_TOOL_FIRST = 5110,
  IDC_TOOL_LAST = 5113,
  ID_CMD_FIRST = 32800,
  ID_CMD_LAST = 32809,
  WM_PROGRESS = WM_APP + 9,
};

const UINT WM_VX_REFRESH = ::RegisterWindowMessage(L"VxRefresh");

CDialogTemplate RoutingTemplate() {
  CDialogTemplate t(IDD_ROUTING, L"Routing", 200, 150);
  t.ListView(IDC_LIST, CRect(5, 5, 195, 60), LVS_REPORT | LVS_SHOWSELALWAYS).TreeView(IDC_TREE, CRect(5, 65, 195, 120));
  for (UINT id = IDC_TOOL_FIRST; id <= IDC_TOOL_LAST; ++id)
    t.PushButton(id, L"W", CRect(5 + 20 * int(id - IDC_TOOL_FIRST), 125, 20 + 20 * int(id - IDC_TOOL_FIRST), 140));
  return t;
}

class CBaseDlg : public CDialog {
 public:
  std::vector<CString> calls;

 protected:
  afx_msg LRESULT OnProgress(WPARAM w, LPARAM l) {
    calls.push_back(L"base progress");
    return LRESULT(w + l);
  }
  afx_msg void OnCommandRange(UINT id) {
    CString s;
    s.Format(L"base command %u", id);
    calls.push_back(s);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBaseDlg, CDialog)
ON_MESSAGE(WM_PROGRESS, &CBaseDlg::OnProgress)
ON_COMMAND_RANGE(ID_CMD_FIRST, ID_CMD_LAST, &CBaseDlg::OnCommandRange)
END_MESSAGE_MAP()

class CRoutingDlg : public CBaseDlg {
 public:
  int lastChangedItem = -1;
  UINT lastNewState = 0;
  HTREEITEM lastTreeSel = nullptr;
  int dblClicks = 0;
  BOOL vetoTree = FALSE;

 protected:
  afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    lastChangedItem = nm->iItem;
    lastNewState = nm->uNewState;
    *pResult = 0;
  }
  afx_msg void OnListDblClk(NMHDR*, LRESULT*) { ++dblClicks; }
  afx_msg void OnTreeSelChanging(NMHDR*, LRESULT* pResult) { *pResult = vetoTree; }
  afx_msg void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT*) {
    lastTreeSel = reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemNew.hItem;
  }
  afx_msg void OnTool(UINT id) {
    CString s;
    s.Format(L"tool %u", id);
    calls.push_back(s);
  }
  afx_msg void OnCmd32801() { calls.push_back(L"derived 32801"); }
  afx_msg LRESULT OnRefresh(WPARAM, LPARAM) {
    calls.push_back(L"refresh");
    return 7;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRoutingDlg, CBaseDlg)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, &CRoutingDlg::OnItemChanged)
ON_NOTIFY(NM_DBLCLK, IDC_LIST, &CRoutingDlg::OnListDblClk)
ON_NOTIFY(TVN_SELCHANGING, IDC_TREE, &CRoutingDlg::OnTreeSelChanging)
ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, &CRoutingDlg::OnTreeSelChanged)
ON_CONTROL_RANGE(BN_CLICKED, IDC_TOOL_FIRST, IDC_TOOL_LAST, &CRoutingDlg::OnTool)
ON_COMMAND(ID_CMD_FIRST + 1, &CRoutingDlg::OnCmd32801)
ON_REGISTERED_MESSAGE(WM_VX_REFRESH, &CRoutingDlg::OnRefresh)
END_MESSAGE_MAP()

class UiRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dlg.CreateIndirect(RoutingTemplate()));
    dlg.ShowWindow(SW_SHOW);  // a hidden window takes no clicks
  }
  void TearDown() override { dlg.DestroyWindow(); }
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
  CRoutingDlg dlg;
  CListCtrl& List() { return *static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_LIST)); }
  CTreeCtrl& Tree() { return *static_cast<CTreeCtrl*>(dlg.GetDlgItem(IDC_TREE)); }
};

TEST_F(UiRouting, MessagesCommandsAndRangesReachTheRightHandler) {
  EXPECT_EQ(dlg.SendMessage(WM_PROGRESS, 5, 7), 12);  // inherited from the base map
  EXPECT_EQ(dlg.SendMessage(WM_VX_REFRESH), 7);
  dlg.SendMessage(WM_COMMAND, ID_CMD_FIRST + 1);  // the derived entry wins
  dlg.SendMessage(WM_COMMAND, ID_CMD_FIRST + 4);  // the base range
  dlg.SendMessage(WM_COMMAND, ID_CMD_LAST + 1);   // nobody
  ASSERT_TRUE(AfxUser::Press(&dlg, IDC_TOOL_FIRST + 2));
  std::vector<CString> expected = {L"base progress", L"refresh", L"derived 32801", L"base command 32804", L"tool 5112"};
  EXPECT_EQ(dlg.calls, expected);

  // Posted messages wait for the message pump.
  dlg.calls.clear();
  dlg.PostMessage(WM_PROGRESS, 1, 1);
  EXPECT_TRUE(dlg.calls.empty());
  EXPECT_EQ(AfxPumpWaitingMessages(), 1);
  EXPECT_EQ(dlg.calls, std::vector<CString>{L"base progress"});
}

TEST_F(UiRouting, HandlerLookupReportsWithoutCalling) {
  AFX_CMDHANDLERINFO info{nullptr, nullptr};
  EXPECT_TRUE(dlg.OnCmdMsg(ID_CMD_FIRST + 3, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &dlg);
  EXPECT_FALSE(dlg.OnCmdMsg(ID_CMD_LAST + 1, CN_COMMAND, nullptr, &info));
  EXPECT_TRUE(dlg.calls.empty());
}

TEST_F(UiRouting, ListControlNotifiesSelectionAndKeepsRowsAndData) {
  CListCtrl& list = List();
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  EXPECT_EQ(list.InsertColumn(0, L"Bauteil", LVCFMT_LEFT, 120), 0);
  EXPECT_EQ(list.InsertColumn(1, L"Anzahl", LVCFMT_RIGHT, 50), 1);
  const wchar_t* names[] = {L"Ventil", L"Pumpe", L"Rohr"};
  for (int i = 0; i < 3; ++i) {
    int at = list.InsertItem(i, names[i]);
    CString n;
    n.Format(L"%d", 10 * (i + 1));
    list.SetItemText(at, 1, n);
    list.SetItemData(at, DWORD_PTR(30 - i));
  }
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(1, 1), CString(L"20"));
  EXPECT_EQ(list.GetItemText(1, 5), CString());

  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(dlg.lastChangedItem, 1);
  EXPECT_EQ(dlg.lastNewState & LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  std::vector<int> selected;
  for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;) selected.push_back(list.GetNextSelectedItem(pos));
  EXPECT_EQ(selected, (std::vector<int>{1, 2}));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), 2);
  EXPECT_EQ(list.GetNextItem(2, LVNI_SELECTED), -1);

  // The user clicks a row: only that row stays selected; a double click
  // reaches the dialog.
  ASSERT_TRUE(AfxUser::ChooseIndex(&dlg, IDC_LIST, 0));
  EXPECT_EQ(list.GetSelectedCount(), 1u);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED | LVNI_FOCUSED), 0);
  ASSERT_TRUE(AfxUser::DoubleClick(&dlg, IDC_LIST));
  EXPECT_EQ(dlg.dblClicks, 1);

  // Check boxes are state images 1 (off) and 2 (on).
  EXPECT_FALSE(list.GetCheck(2));
  ASSERT_TRUE(AfxUser::CheckRow(&dlg, IDC_LIST, 2, TRUE));
  EXPECT_TRUE(list.GetCheck(2));
  EXPECT_EQ(dlg.lastChangedItem, 2);

  // Sorting by item data (30, 29, 28 -> ascending) moves texts and states.
  list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return int(a) - int(b); }, 0);
  EXPECT_EQ(list.GetItemText(0, 0), CString(L"Rohr"));
  EXPECT_EQ(list.GetItemText(2, 0), CString(L"Ventil"));
  EXPECT_TRUE(list.GetCheck(0));
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(UiRouting, TreeControlWalksSelectsAndDeletes) {
  CTreeCtrl& tree = Tree();
  HTREEITEM anlage = tree.InsertItem(L"Anlage 1");
  HTREEITEM s2 = tree.InsertItem(L"Strang B", anlage);
  HTREEITEM s1 = tree.InsertItem(L"Strang A", anlage, TVI_SORT);
  HTREEITEM ts = tree.InsertItem(L"TS 1", s1);
  tree.SetItemData(ts, 42);
  EXPECT_EQ(tree.GetCount(), 4u);
  EXPECT_EQ(tree.GetRootItem(), anlage);
  EXPECT_EQ(tree.GetChildItem(anlage), s1);  // sorted before "Strang B"
  EXPECT_EQ(tree.GetNextSiblingItem(s1), s2);
  EXPECT_EQ(tree.GetNextSiblingItem(s2), nullptr);
  EXPECT_EQ(tree.GetParentItem(ts), s1);
  EXPECT_EQ(tree.GetParentItem(anlage), nullptr);
  EXPECT_EQ(tree.GetItemData(ts), DWORD_PTR(42));
  EXPECT_TRUE(tree.ItemHasChildren(s1));

  EXPECT_TRUE(tree.SelectItem(ts));
  EXPECT_EQ(dlg.lastTreeSel, ts);
  EXPECT_EQ(tree.GetSelectedItem(), ts);
  EXPECT_TRUE(tree.GetItemState(s1, TVIS_EXPANDED));  // selecting shows the item

  dlg.vetoTree = TRUE;  // TVN_SELCHANGING may refuse
  EXPECT_FALSE(tree.SelectItem(s2));
  EXPECT_EQ(tree.GetSelectedItem(), ts);
  dlg.vetoTree = FALSE;

  ASSERT_TRUE(AfxUser::SelectTreeItem(&dlg, IDC_TREE, L"Anlage 1\\Strang B"));
  EXPECT_EQ(dlg.lastTreeSel, s2);

  EXPECT_TRUE(tree.DeleteItem(anlage));
  EXPECT_EQ(tree.GetCount(), 0u);
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);
  EXPECT_EQ(tree.GetItemText(ts), CString());  // a deleted item is no longer found
}

TEST(UiControls, ComboAndListBoxesKeepTheirItemsAsTheSystemDoes) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CDialogTemplate t(0, L"Listen", 100, 100);
  t.ComboBox(1, CRect(0, 0, 50, 60), CBS_DROPDOWNLIST | CBS_SORT)
      .ComboBox(2, CRect(0, 0, 50, 60), CBS_DROPDOWN)
      .ListBox(3, CRect(0, 0, 50, 60), LBS_NOTIFY | LBS_EXTENDEDSEL);
  t.style |= WS_VISIBLE;
  CDialog dlg;
  ASSERT_TRUE(dlg.CreateIndirect(t));
  auto& sorted = *static_cast<CComboBox*>(dlg.GetDlgItem(1));
  for (LPCTSTR s : {L"pumpe", L"Armatur", L"Rohr", L"Bogen"}) sorted.AddString(s);
  CString text;
  std::vector<CString> order;
  for (int i = 0; i < sorted.GetCount(); ++i) {
    sorted.GetLBText(i, text);
    order.push_back(text);
  }
  EXPECT_EQ(order, (std::vector<CString>{L"Armatur", L"Bogen", L"pumpe", L"Rohr"}));
  EXPECT_EQ(sorted.FindString(-1, L"PU"), 2);  // prefix, case ignored
  EXPECT_EQ(sorted.FindStringExact(-1, L"pu"), CB_ERR);
  EXPECT_EQ(sorted.FindString(2, L"Bo"), 1);  // wraps around
  EXPECT_EQ(sorted.SelectString(-1, L"ro"), 3);
  dlg.GetDlgItemText(1, text);
  EXPECT_EQ(text, CString(L"Rohr"));  // a drop-down list shows its selection
  EXPECT_EQ(sorted.DeleteString(0), 3);
  EXPECT_EQ(sorted.GetCurSel(), 2);  // the selection moves with its item
  EXPECT_EQ(sorted.DeleteString(2), 2);
  EXPECT_EQ(sorted.GetCurSel(), CB_ERR);
  EXPECT_EQ(sorted.SetCurSel(9), CB_ERR);
  EXPECT_EQ(sorted.SetItemData(0, 77), 0);
  EXPECT_EQ(sorted.GetItemData(0), DWORD_PTR(77));
  EXPECT_EQ(sorted.GetItemData(5), DWORD_PTR(CB_ERR));

  auto& edit = *static_cast<CComboBox*>(dlg.GetDlgItem(2));
  edit.InsertString(-1, L"DN 20");
  edit.InsertString(0, L"DN 15");
  ASSERT_TRUE(AfxUser::SetText(&dlg, 2, L"DN 25"));
  dlg.GetDlgItemText(2, text);
  EXPECT_EQ(text, CString(L"DN 25"));
  EXPECT_EQ(edit.GetCurSel(), CB_ERR);
  EXPECT_FALSE(AfxUser::SetText(&dlg, 1, L"frei"));  // a drop-down list takes no typing

  auto& multi = *static_cast<CListBox*>(dlg.GetDlgItem(3));
  for (LPCTSTR s : {L"EG", L"OG 1", L"OG 2"}) multi.AddString(s);
  multi.SetSel(0);
  multi.SetSel(2);
  EXPECT_EQ(multi.GetSelCount(), 2);
  int items[3] = {};
  EXPECT_EQ(multi.GetSelItems(3, items), 2);
  EXPECT_EQ(items[1], 2);
  EXPECT_EQ(multi.SetCurSel(1), LB_ERR);  // not for multiple selection
  multi.SetSel(-1, FALSE);
  EXPECT_EQ(multi.GetSelCount(), 0);
  dlg.DestroyWindow();
}

}  // namespace

namespace {

// A window that maps the standard messages; each handler notes what it got.
class CCrackWnd : public CWnd {
 public:
  std::vector<CString> seen;
  void Note(LPCTSTR fmt, int a = 0, int b = 0, int c = 0) {
    CString s;
    s.Format(fmt, a, b, c);
    seen.push_back(s);
  }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    Note(L"create %d", cs->cx);
    return 0;
  }
  afx_msg void OnSize(UINT type, int cx, int cy) { Note(L"size %d %d %d", int(type), cx, cy); }
  afx_msg void OnMove(int x, int y) { Note(L"move %d %d", x, y); }
  afx_msg void OnTimer(UINT_PTR id) { Note(L"timer %d", int(id)); }
  afx_msg void OnPaint() { Note(L"paint"); }
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnLButtonDown(UINT flags, CPoint pt) { Note(L"ldown %d %d %d", int(flags), pt.x, pt.y); }
  afx_msg void OnLButtonUp(UINT, CPoint) {}
  afx_msg void OnLButtonDblClk(UINT, CPoint) {}
  afx_msg void OnRButtonDown(UINT, CPoint) {}
  afx_msg void OnRButtonUp(UINT, CPoint) {}
  afx_msg void OnMouseMove(UINT, CPoint pt) { Note(L"mouse %d %d", pt.x, pt.y); }
  afx_msg BOOL OnMouseWheel(UINT, short delta, CPoint) {
    Note(L"wheel %d", delta);
    return TRUE;
  }
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT) { Note(L"key %d %d", int(ch), int(rep)); }
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    Note(L"hscroll %d %d %d", int(code), int(pos), bar ? bar->GetDlgCtrlID() : -1);
  }
  afx_msg void OnVScroll(UINT, UINT, CScrollBar*) {}
  afx_msg BOOL OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }
  afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor) {
    Note(L"ctlcolor %d", int(nCtlColor));
    return nullptr;
  }
  afx_msg void OnShowWindow(BOOL show, UINT) { Note(L"show %d", show); }
  afx_msg void OnSetFocus(CWnd*) {}
  afx_msg void OnKillFocus(CWnd*) {}
  afx_msg void OnClose() {
    Note(L"close");
    CWnd::OnClose();
  }
  afx_msg void OnDestroy() { Note(L"destroy"); }
  afx_msg void OnGetMinMaxInfo(MINMAXINFO*) {}
  afx_msg void OnWindowPosChanging(WINDOWPOS*) {}
  afx_msg void OnSysCommand(UINT, LPARAM) {}
  afx_msg BOOL OnHelpInfo(HELPINFO*) { return TRUE; }
  afx_msg void OnActivateApp(BOOL, DWORD) {}
  afx_msg void OnSettingChange(UINT, LPCTSTR) {}
  afx_msg void OnDropFiles(HDROP) {}
  afx_msg void OnInitMenuPopup(CMenu* menu, UINT, BOOL) { Note(L"initmenu %d", menu ? menu->GetMenuItemCount() : -1); }
  afx_msg LRESULT OnNcHitTest(CPoint) { return 1; }
  afx_msg int OnMouseActivate(CWnd*, UINT, UINT) { return 1; }
  afx_msg void OnSizing(UINT, LPRECT) {}
  afx_msg void OnNcPaint() {}
  afx_msg void OnEnable(BOOL) {}
  afx_msg void OnSysColorChange() {}
  afx_msg UINT OnGetDlgCode() { return 0; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCrackWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_MOVE()
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_SETCURSOR()
ON_WM_CTLCOLOR()
ON_WM_SHOWWINDOW()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_GETMINMAXINFO()
ON_WM_WINDOWPOSCHANGING()
ON_WM_SYSCOMMAND()
ON_WM_HELPINFO()
ON_WM_ACTIVATEAPP()
ON_WM_SETTINGCHANGE()
ON_WM_DROPFILES()
ON_WM_INITMENUPOPUP()
ON_WM_NCHITTEST()
ON_WM_MOUSEACTIVATE()
ON_WM_SIZING()
ON_WM_NCPAINT()
ON_WM_ENABLE()
ON_WM_SYSCOLORCHANGE()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

TEST(UiMessages, StandardMessagesAreCrackedIntoTheirArguments) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CCrackWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Ansicht", WS_POPUP | WS_VISIBLE, CRect(10, 20, 410, 320), nullptr, 0));
  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &wnd, 77));
  slider.SetRange(0, 50);
  wnd.SetTimer(3, 100);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 1, L"Eins");
  wnd.seen.clear();

  wnd.SendMessage(WM_LBUTTONDOWN, 1, MAKELPARAM(15, 25));
  wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-3, 4));  // negative coordinates keep their sign
  wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
  wnd.SendMessage(WM_KEYDOWN, VK_DELETE, 1);
  wnd.SendMessage(WM_PAINT);
  wnd.SendMessage(WM_CTLCOLORSTATIC, 0, 0);
  ASSERT_TRUE(AfxUser::ChooseIndex(&wnd, 77, 30));  // the user drags the slider
  ASSERT_TRUE(AfxUser::FireTimer(&wnd, 3));
  EXPECT_FALSE(AfxUser::FireTimer(&wnd, 4));
  wnd.KillTimer(3);
  EXPECT_FALSE(AfxUser::FireTimer(&wnd, 3));
  wnd.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.m_hMenu), 0);
  wnd.MoveWindow(30, 40, 200, 100);
  AfxUser::Close(&wnd);  // the default of WM_CLOSE destroys the window

  std::vector<CString> expected = {L"ldown 1 15 25", L"mouse -3 4",      L"wheel -120",     L"key 46 1", L"paint",
                                   L"ctlcolor 6",    L"hscroll 4 30 77", L"hscroll 8 0 77", L"timer 3",  L"initmenu 1",
                                   L"move 30 40",    L"size 0 200 100",  L"close",          L"destroy"};
  EXPECT_EQ(wnd.seen, expected);
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(slider.m_hWnd, nullptr);  // children go with their parent
  EXPECT_EQ(slider.GetSafeHwnd(), nullptr);
}

}  // namespace

namespace {

// The application object filters the keys of every window and knows the
// main window.
class CFilterApp : public CWinApp {
 public:
  CFilterApp() : CWinApp(L"Filter") {}
  int swallowed = 0;
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) {
      ++swallowed;
      return TRUE;
    }
    return CWinApp::PreTranslateMessage(pMsg);
  }
};

class CKeyDlg : public CDialog {
 public:
  std::vector<UINT> keys;

 protected:
  afx_msg void OnKeyDown(UINT ch, UINT, UINT) { keys.push_back(ch); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CKeyDlg, CDialog)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST(UiApplication, KeysPassTheApplicationFilterAndTheMainWindowIsKnown) {
  CFilterApp app;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  auto* frame = new CFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, L"Hauptfenster"));
  app.m_pMainWnd = frame;
  EXPECT_EQ(AfxGetMainWnd(), frame);

  CKeyDlg dlg;
  dlg.SetTemplate(CDialogTemplate(0, L"Tasten", 80, 40));
  driver.Key(VK_F1).Key(VK_DOWN).Key(VK_ESCAPE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(app.swallowed, 1);
  EXPECT_EQ(dlg.keys, std::vector<UINT>{VK_DOWN});  // the rest reaches the focused window
  EXPECT_TRUE(frame->IsWindowEnabled());            // the owner is enabled again

  frame->DestroyWindow();
  EXPECT_EQ(app.m_pMainWnd, nullptr);  // a destroyed main window is forgotten
  delete frame;
}

}  // namespace
