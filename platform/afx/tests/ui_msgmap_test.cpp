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
  t.ListView(IDC_LIST, CRect(5, 5, 195, 60), LVS_REPORT | LVS_SHOWSELALWAYS)
      .TreeView(IDC_TREE, CRect(5, 65, 195, 120));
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
  std::vector<CString> expected = {L"base progress", L"refresh", L"derived 32801", L"base command 32804",
                                   L"tool 5112"};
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
  EXPECT_EQ(sorted.FindString(-1, L"PU"), 2);         // prefix, case ignored
  EXPECT_EQ(sorted.FindStringExact(-1, L"pu"), CB_ERR);
  EXPECT_EQ(sorted.FindString(2, L"Bo"), 1);          // wraps around
  EXPECT_EQ(sorted.SelectString(-1, L"ro"), 3);
  dlg.GetDlgItemText(1, text);
  EXPECT_EQ(text, CString(L"Rohr"));                   // a drop-down list shows its selection
  EXPECT_EQ(sorted.DeleteString(0), 3);
  EXPECT_EQ(sorted.GetCurSel(), 2);                    // the selection moves with its item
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
