// The window model as the dialogs use it: a custom control driven through the
// control interface, snapshots, time, reflection and owner draw, the common
// controls' user actions, command routing, bars and the strictness rules.
#include <gtest/gtest.h>

#include <memory>

#include "afxwin.h"

namespace {

// These numbers also stand as plain text in the expected snapshots and messages, such as
// "VxTestGrid 6101" or "control id 6123 is used twice", so renumbering an entry means changing
// those strings too. Several ids serve more than one dialog: IDC_EDIT is a field in the parts,
// missing and form templates, and IDD_MISSING is used by both CMissingDlg and CRoutingDlg.
enum : UINT {
  IDD_GRIDDLG = 6100,
  IDC_GRID = 6101,
  IDC_SUM = 6102,
  IDD_TIMED = 6110,
  IDC_TICKS = 6111,
  IDD_PARTS = 6120,
  IDC_LIST = 6121,
  IDC_TREE = 6122,
  IDC_EDIT = 6123,
  IDC_SPIN = 6124,
  IDC_OWNERLIST = 6125,
  IDC_OWNERBTN = 6126,
  IDC_REFLECTED = 6127,
  IDD_MISSING = 6130,
  ID_CMD_ROUTED = 6140,
};

// ---- a custom control: a grid in virtual mode that asks its owner for
// every cell, as the calculation grids do.

enum : UINT {
  // CGridDlg logs codes without a case of their own in hexadecimal, so a selection appears in the
  // expected events as "FC77 row 1 column 0".
  GRQ_CELL = 0xFC7C,
  GRQ_END_EDIT = 0xFC7B,
  GRQ_SELECTED = 0xFC77,
  GRQ_DOUBLE = 0xFC76,
  GRQ_HEADER = 0xFC6D
};
// hdr has to stay the first member: the request travels as the LPARAM of WM_NOTIFY, the message
// map hands it on as an NMHDR*, and the dialog casts that pointer back to the whole struct.
struct GridRequest {
  NMHDR hdr;
  int handled;
  int column;
  int row;
  CString value;
};

// The grid stores its column titles and the selected row, but no cells and no row count. Whatever
// it shows or checks is fetched from the parent through Ask, so it needs a parent that answers
// GRQ_CELL.
class CTestGrid : public CWnd {
 public:
  std::vector<CString> m_columns;
  int m_selected = -1;

  // The owner's answer to a request; handled stays 0 beyond the data.
  bool Ask(UINT code, int row, int column, CString& value) const {
    // The request lives on the stack, which works because SendMessage returns after the parent has
    // handled it. value goes both ways: an edit carries the new text to the owner, a cell query
    // brings the text back. If the owner writes nothing, value comes back as it was sent.
    GridRequest rq{{m_hWnd, UINT_PTR(GetDlgCtrlID()), code}, 0, column, row, value};
    GetParent()->SendMessage(WM_NOTIFY, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&rq));
    value = rq.value;
    return rq.handled != 0;
  }
  // Gives the snapshot its lines below the control's own: the column titles, then one line per row
  // with its cells joined by " | ". The selected row starts with "* " instead of "- ".
  void DescribeItems(std::vector<CString>& lines) const override {
    CString head = L"columns:";
    for (auto& c : m_columns) head += L" " + c;
    lines.push_back(head);
    CString cell;
    // The row count is found by asking until a row stays unhandled: with three rows, rows 0 to 2
    // are answered and row 3 ends the loop. An owner must therefore leave handled at 0 past its
    // last row, or the loop does not end.
    for (int row = 0; Ask(GRQ_CELL, row, 0, cell); ++row) {
      CString line = row == m_selected ? L"* " : L"- ";
      for (int col = 0; col < int(m_columns.size()); ++col) {
        Ask(GRQ_CELL, row, col, cell);
        line += (col ? L" | " : L"") + cell;
      }
      lines.push_back(line);
    }
  }
  // FALSE means that the action could not be carried out, with the reason in pWhy; the driver's
  // failure text then contains it. An edit the owner rejects still returns TRUE: the comma
  // expressions drop the result of Ask, so a script goes on and sees the unchanged cell.
  BOOL ApplyUserAction(const CUserAction& a, CString* pWhy) override {
    CString value = a.text, probe;
    // The row is checked by asking for its first cell. The answer goes into probe, because reading
    // it into value would replace the text of an edit with the cell's present content. A header
    // click has no row and skips the check.
    if (a.kind != CUserAction::HeaderClick && !Ask(GRQ_CELL, a.nRow, 0, probe)) {
      if (pWhy) pWhy->Format(L"the grid has no row %d", a.nRow);
      return FALSE;
    }
    switch (a.kind) {
      case CUserAction::Click: m_selected = a.nRow; return Ask(GRQ_SELECTED, a.nRow, a.nColumn, value), TRUE;
      case CUserAction::DoubleClick: return Ask(GRQ_DOUBLE, a.nRow, a.nColumn, value), TRUE;
      case CUserAction::EditCell: return Ask(GRQ_END_EDIT, a.nRow, a.nColumn, value), TRUE;  // rejected: redrawn
      case CUserAction::HeaderClick: return Ask(GRQ_HEADER, -1, a.nColumn, value), TRUE;
      default:
        if (pWhy) *pWhy = L"the grid does not take " + a.Describe();
        return FALSE;
    }
  }
};

// Holds the rows the grid shows and answers its requests. The edits change m_rows, so a later
// snapshot reads the new values without the grid being told; selections, double clicks and header
// clicks end up in m_events.
class CGridDlg : public CDialog {
 public:
  CGridDlg() : CDialog(IDD_GRIDDLG) {
    CDialogTemplate t(IDD_GRIDDLG, L"Strecken", 200, 120);
    t.Control(L"VxTestGrid", IDC_GRID, L"", CRect(5, 5, 195, 90), WS_BORDER | WS_TABSTOP)
        .LText(IDC_SUM, L"", CRect(5, 95, 100, 105))
        .DefPushButton(IDOK, L"OK", CRect(145, 100, 195, 114));
    SetTemplate(t);
  }
  CTestGrid m_grid;
  std::vector<std::pair<CString, int>> m_rows{{L"TS 1", 12}, {L"TS 2", 15}, {L"TS 3", 20}};
  std::vector<CString> m_events;

 protected:
  // Ties m_grid to the control the template created under the class name VxTestGrid. The base
  // class's OnInitDialog runs this exchange; from then on requests for items and actions reach
  // CTestGrid, and the snapshot adds "(CTestGrid)".
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_GRID, m_grid); }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_grid.m_columns = {L"Strecke", L"DN"};
    return TRUE;
  }
  // Supplies the text of a tool that was added without one. FALSE leaves the notification to
  // others; the returned pointer stays valid after the call because it points to a string literal.
  afx_msg BOOL OnToolTipText(UINT, NMHDR* hdr, LRESULT*) {
    auto* tt = reinterpret_cast<NMTTDISPINFO*>(hdr);
    // With TTF_IDISHWND set, idFrom holds the window handle of the tool and not a control id, so
    // the id must be looked up from the handle. That is also why the message map entry spans the
    // whole id range instead of naming IDC_GRID.
    if (!(tt->uFlags & TTF_IDISHWND) || ::GetDlgCtrlID(HWND(tt->hdr.idFrom)) != int(IDC_GRID)) return FALSE;
    tt->lpszText = const_cast<LPTSTR>(L"Strecken");
    return TRUE;
  }
  // Serves all five grid codes. Returning without setting handled is the refusal, which Ask
  // reports as false: for a cell it means that there is no such row, for an edit that the text was
  // not taken.
  afx_msg void OnGridRequest(NMHDR* hdr, LRESULT*) {
    auto* rq = reinterpret_cast<GridRequest*>(hdr);
    bool inRows = rq->row >= 0 && rq->row < int(m_rows.size());
    switch (hdr->code) {
      case GRQ_CELL:
        if (!inRows) return;
        if (rq->column == 0)
          rq->value = m_rows[size_t(rq->row)].first;
        else
          rq->value.Format(L"%d", m_rows[size_t(rq->row)].second);
        rq->handled = 1;
        return;
      case GRQ_END_EDIT: {
        // wcstol yields 0 for text that does not start with a number, so "kein DN" fails the dn <=
        // 0 test and the row keeps its value, while "25" is stored as 25. The row needs no range
        // check here, since the grid has already probed it with GRQ_CELL before sending the edit.
        int dn = int(std::wcstol(rq->value.GetString(), nullptr, 10));
        if (rq->column != 1 || dn <= 0) return;  // rejected
        m_rows[size_t(rq->row)].second = dn;
        rq->handled = 1;
        return;
      }
      default: {
        CString e;
        e.Format(L"%X row %d column %d", hdr->code, rq->row, rq->column);
        m_events.push_back(e);
        rq->handled = 1;
      }
    }
  }
  DECLARE_MESSAGE_MAP()
};
// GRQ_CELL carries more than the display: without its entry the grid would list no rows and refuse
// every action except a header click, because its row check goes through the same request.
BEGIN_MESSAGE_MAP(CGridDlg, CDialog)
ON_NOTIFY(GRQ_CELL, IDC_GRID, &CGridDlg::OnGridRequest)
ON_NOTIFY(GRQ_END_EDIT, IDC_GRID, &CGridDlg::OnGridRequest)
ON_NOTIFY(GRQ_SELECTED, IDC_GRID, &CGridDlg::OnGridRequest)
ON_NOTIFY(GRQ_DOUBLE, IDC_GRID, &CGridDlg::OnGridRequest)
ON_NOTIFY(GRQ_HEADER, IDC_GRID, &CGridDlg::OnGridRequest)
ON_NOTIFY_EX_RANGE(TTN_GETDISPINFO, 0, 0xFFFFFFFFu, &CGridDlg::OnToolTipText)
END_MESSAGE_MAP()

std::string Joined(const std::vector<CString>& items) {
  CString s;
  // The separator depends on the text gathered so far, so one item stands alone and two become
  // "frame; frame routed".
  for (auto& i : items) s += (s.IsEmpty() ? L"" : L"; ") + i;
  return s.ToUtf8();
}

// The scope refers to the driver, so driver must be declared first: members are destroyed in
// reverse order, and the scope ends while its driver still exists. googletest builds a new fixture
// for each test, so no script steps carry over.
class UiWindowModel : public ::testing::Test {
 protected:
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};

}  // namespace

// The steps are queued before DoModal and played in order while it runs. The two Do steps take
// snapshots on either side of the edits, which shows that the accepted value and the selection
// changed and the rejected text left no trace.
TEST_F(UiWindowModel, CustomControlIsClickedEditedAndDumpedThroughItsInterface) {
  CGridDlg dlg;
  CString before, after;
  driver.Do([&](CWnd& w) { before = AfxSnapshot(&w, IDC_GRID); }, L"dump")
      .Click(IDC_GRID, 1)
      .EditCell(IDC_GRID, 1, 1, L"25")
      .EditCell(IDC_GRID, 2, 1, L"kein DN")  // rejected by the dialog: the cell keeps its value
      .DoubleClick(IDC_GRID, 2, 0)
      .HeaderClick(IDC_GRID, 1)
      .Do([&](CWnd& w) { after = AfxSnapshot(&w, IDC_GRID); }, L"dump")
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_EQ(before.ToUtf8(),
            "VxTestGrid 6101 \"\" focus (CTestGrid)\n"
            "  columns: Strecke DN\n"
            "  - TS 1 | 12\n"
            "  - TS 2 | 15\n"
            "  - TS 3 | 20\n");
  EXPECT_EQ(after.ToUtf8(),
            "VxTestGrid 6101 \"\" focus (CTestGrid)\n"
            "  columns: Strecke DN\n"
            "  - TS 1 | 12\n"
            "  * TS 2 | 25\n"
            "  - TS 3 | 20\n");
  // Edits and cell queries have their own cases in OnGridRequest and leave no event, so three
  // entries remain; the header click carries row -1.
  EXPECT_EQ(Joined(dlg.m_events), "FC77 row 1 column 0; FC76 row 2 column 0; FC6D row -1 column 1");
}

// Every failure must name its cause and also show the dialog as it stood, indented below the
// message. The cases share the fixture's driver, so a failed step must not stay in the queue:
// otherwise the missing row case would meet the click on control 4711 again and report the wrong
// reason.
TEST_F(UiWindowModel, AStepOnAMissingControlOrRowFailsWithTheSnapshot) {
  struct Case {
    const char* name;
    std::function<void(CScriptedDriver&)> step;
    const char* reason;
  };
  const Case cases[] = {
      {"missing control", [](CScriptedDriver& d) { d.Click(4711, 0); }, "control 4711 of dialog 6100"},
      {"missing row", [](CScriptedDriver& d) { d.EditCell(IDC_GRID, 7, 1, L"1"); }, "the grid has no row 7"},
      {"empty script", [](CScriptedDriver&) {}, "waits for input, but the script is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGridDlg dlg;
    c.step(driver);
    try {
      dlg.DoModal();
      ADD_FAILURE() << "no failure";
    } catch (const CUserInteractionError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.reason), std::string::npos) << what;
      EXPECT_NE(what.find("  VxTestGrid 6101 \"\" focus (CTestGrid)\n    columns: Strecke DN\n    - TS 1 | 12"),
                std::string::npos)
          << what;
    }
  }
}

// OK closes the dialog before the third step gets its turn, so one step remains. Its description
// is followed by the last window the script was in, with row 1 still marked by the first click.
TEST_F(UiWindowModel, StepsLeftUnusedNameTheWindowTheScriptStoppedIn) {
  CGridDlg dlg;
  driver.Click(IDC_GRID, 1).Press(IDOK).Click(IDC_GRID, 2);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(driver.Remaining(), 1u);
  EXPECT_EQ(driver.RemainingDescription().ToUtf8(),
            "click item 2 column 0 in 6101\nThe script was last in:\nDialog 6100 \"Strecken\" (CGridDlg)\n"
            "  VxTestGrid 6101 \"\" focus (CTestGrid)\n    columns: Strecke DN\n    - TS 1 | 12\n    * TS 2 | 15\n"
            "    - TS 3 | 20\n  Static 6102 \"\"\n  Button 1 \"OK\"\n");
}

// Fixes the text form of each state: "* " for selected, "(-)" for an expanded tree item, "[x]" and
// "[ ]" for check boxes, and words such as "disabled read-only" after the caption. Controls appear
// in the order in which the template adds them.
TEST_F(UiWindowModel, SnapshotShowsStateAndItemsOfTheBuiltInControls) {
  CDialogTemplate t(IDD_PARTS, L"Teile", 200, 150);
  t.ListBox(IDC_LIST, CRect(5, 5, 60, 60), LBS_NOTIFY | LBS_EXTENDEDSEL)
      .TreeView(IDC_TREE, CRect(65, 5, 130, 60), TVS_HASBUTTONS | TVS_CHECKBOXES)
      .EditText(IDC_EDIT, CRect(5, 65, 60, 77), ES_READONLY)
      .AutoCheckBox(IDC_REFLECTED, L"Aktiv", CRect(5, 80, 60, 90))
      .DefPushButton(IDOK, L"OK", CRect(145, 130, 195, 144));
  CDialog dlg;
  dlg.SetTemplate(t);
  CString shot;
  driver
      .Do([](CWnd& w) {
        auto* list = static_cast<CListBox*>(w.GetDlgItem(IDC_LIST));
        list->AddString(L"Kalt");
        list->AddString(L"Warm");
        // LBS_EXTENDEDSEL makes this a multiple selection list, where items are selected one by
        // one with SetSel; SetCurSel is for single selection lists.
        list->SetSel(1);
        auto* tree = static_cast<CTreeCtrl*>(w.GetDlgItem(IDC_TREE));
        HTREEITEM root = tree->InsertItem(L"Rohre");
        tree->InsertItem(L"Kupfer", root);
        tree->InsertItem(L"Stahl");
        tree->Expand(root, TVE_EXPAND);
        // Checking the parent leaves its child alone: the expected text has "[x] Rohre" above "[ ]
        // Kupfer".
        tree->SetCheck(root);
        w.GetDlgItem(IDC_EDIT)->SetWindowText(L"fest");
        w.GetDlgItem(IDC_EDIT)->EnableWindow(FALSE);
      })
      .Check(IDC_REFLECTED)
      .Do([&](CWnd& w) { shot = AfxSnapshot(&w); })
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(shot.ToUtf8(),
            "Dialog 6120 \"Teile\"\n"
            "  ListBox 6121 \"\"\n"
            "    - Kalt\n"
            "    * Warm\n"
            "  SysTreeView32 6122 \"\"\n"
            "    - (-) [x] Rohre\n"
            "      - [ ] Kupfer\n"
            "    - [ ] Stahl\n"
            "  Edit 6123 \"fest\" disabled read-only\n"
            "  Button 6127 \"Aktiv\" checked focus\n"
            "  Button 1 \"OK\"\n");
}

namespace {

// A dialog that counts down on its own timer and ends itself.
class CTimedDlg : public CDialog {
 public:
  CTimedDlg() : CDialog(IDD_TIMED) {
    CDialogTemplate t(IDD_TIMED, L"Warten", 120, 40);
    t.LText(IDC_TICKS, L"", CRect(5, 5, 100, 15)).PushButton(IDCANCEL, L"Abbrechen", CRect(65, 20, 115, 34));
    SetTemplate(t);
  }
  int m_ticks = 0;
  ULONGLONG m_endedAt = 0;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The first tick comes 500 ms after the dialog opens, counted in the driver's virtual time, so
    // the test does not wait in real time.
    SetTimer(1, 500, nullptr);
    return TRUE;
  }
  afx_msg void OnTimer(UINT_PTR id) {
    if (id != 1) return;
    CString s;
    s.Format(L"%d", ++m_ticks);
    SetDlgItemText(IDC_TICKS, s);
    // The fourth tick falls at 4 * 500 = 2000 ms. The time is read before EndDialog, so it records
    // the tick itself and not the moment DoModal returns.
    if (m_ticks == 4) {
      KillTimer(1);
      m_endedAt = AfxGetVirtualTime();
      EndDialog(IDOK);
    }
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTimedDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

}  // namespace

TEST_F(UiWindowModel, DialogEndedByItsTimerInBothDrivers) {
  {
    CTimedDlg dlg;
    CString ticks;
    // Virtual time is not assumed to start at zero, so the test compares a difference.
    // RunTimers(1200) covers the ticks at 500 and 1000 ms, and the two that are left run while
    // WaitFor({}) waits for the dialog to end itself.
    ULONGLONG start = AfxGetVirtualTime();
    driver
        .RunTimers(1200)  // two ticks
        .Do([&](CWnd& w) { w.GetDlgItemText(IDC_TICKS, ticks); }, L"read")
        .WaitFor({});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(ticks, CString(L"2"));
    EXPECT_EQ(dlg.m_endedAt - start, 2000u);  // four ticks of 500 ms on the driver's time
    EXPECT_EQ(driver.Remaining(), 0u);
  }
  {
    std::vector<CString> log;
    AfxSetBatchLogSink([&](const CString& l) { log.push_back(l); });
    CBatchDriver batch;
    // This scope lies inside the fixture's, so the batch driver answers until the block ends.
    CUserInteractionDriverScope batchScope(batch);
    CTimedDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);  // not cancelled: it ends on its own
    EXPECT_EQ(dlg.m_ticks, 4);
    // The sink captures the local log by reference and has to be removed before log goes out of
    // scope, or a later message would write to a destroyed vector.
    AfxSetBatchLogSink(nullptr);
    // googletest evaluates the streamed part only when the check fails, and then log has at least
    // one entry, so front() is valid.
    EXPECT_TRUE(log.empty()) << log.front().ToUtf8();
  }
}

// The bound of 1000 ms is half the 2000 ms after which the dialog would end itself, so the wait
// gives up first. The timers keep running meanwhile, and the snapshot shows "2" for the ticks at
// 500 and 1000 ms.
TEST_F(UiWindowModel, WaitForThatNeverComesTrueFailsWithTheSnapshotWithinItsBound) {
  CTimedDlg dlg;
  driver.WaitFor([](CWnd& w) { return w.GetDlgItem(4711) != nullptr; }, L"a control that never comes", 1000);
  try {
    dlg.DoModal();
    ADD_FAILURE() << "no failure";
  } catch (const CUserInteractionError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("a control that never comes did not come true within 1000 ms"), std::string::npos) << what;
    EXPECT_NE(what.find("  Static 6111 \"2\"\n"), std::string::npos) << what;  // two ticks in the second
  }
}

namespace {

// Reflection, owner draw and the notifications of the common controls.
class CReflectingList : public CListBox {
 public:
  int m_reflectedSelChanges = 0;
  std::vector<UINT> m_drawn;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    // Packs the item and its selection into one number: item 0 unselected is 0, item 1 selected is
    // 0x101.
    m_drawn.push_back(dis->itemID | (dis->itemState & ODS_SELECTED ? 0x100 : 0));
  }
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 20; }

 protected:
  afx_msg BOOL OnSelChange() {
    ++m_reflectedSelChanges;
    return FALSE;  // the parent sees it too
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectingList, CListBox)
ON_CONTROL_REFLECT_EX(LBN_SELCHANGE, &CReflectingList::OnSelChange)
END_MESSAGE_MAP()

class CEatingList : public CListCtrl {
 public:
  int m_clicks = 0;

 protected:
  afx_msg void OnClick(NMHDR*, LRESULT* result) {
    ++m_clicks;
    *result = 0;
  }
  DECLARE_MESSAGE_MAP()
};
// The plain reflect macro keeps the notification in the control, so the parent's handler for
// NM_CLICK is not called. CReflectingList uses the _EX form instead, whose FALSE return passes the
// message on.
BEGIN_MESSAGE_MAP(CEatingList, CListCtrl)
ON_NOTIFY_REFLECT(NM_CLICK, &CEatingList::OnClick)
END_MESSAGE_MAP()

class CPartsDlg : public CDialog {
 public:
  CPartsDlg() : CDialog(IDD_PARTS) {
    CDialogTemplate t(IDD_PARTS, L"Teile", 260, 160);
    // The spin control must come directly after the edit field: UDS_AUTOBUDDY takes the preceding
    // control as its buddy, and UDS_SETBUDDYINT writes the position into it as text. With another
    // control in between, the numbers would go there and the edit field would stay empty.
    t.ListView(IDC_LIST, CRect(5, 5, 120, 60), LVS_REPORT | LVS_EDITLABELS)
        .TreeView(IDC_TREE, CRect(125, 5, 250, 60), TVS_HASBUTTONS | TVS_CHECKBOXES | TVS_EDITLABELS)
        .EditText(IDC_EDIT, CRect(5, 65, 40, 77), ES_NUMBER)
        .Spin(IDC_SPIN, CRect(40, 65, 50, 77), UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ARROWKEYS)
        .ListBox(IDC_OWNERLIST, CRect(5, 80, 60, 130), LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS)
        .PushButton(IDC_OWNERBTN, L"", CRect(65, 80, 95, 95), BS_OWNERDRAW)
        .DefPushButton(IDOK, L"OK", CRect(205, 140, 255, 154));
    SetTemplate(t);
  }
  CEatingList m_list;
  CReflectingList m_owner;
  std::vector<CString> m_events;
  UINT m_measuredHeight = 0;
  bool m_lazyFilled = false;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_LIST, m_list);
    DDX_Control(pDX, IDC_OWNERLIST, m_owner);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_list.InsertColumn(0, L"Name");
    m_list.InsertColumn(1, L"DN");
    for (LPCTSTR n : {L"A", L"B", L"C"}) m_list.InsertItem(m_list.GetItemCount(), n);
    auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_TREE));
    TVINSERTSTRUCT ins{TVI_ROOT, TVI_LAST, {}};
    ins.item.mask = TVIF_TEXT | TVIF_CHILDREN;
    ins.item.pszText = const_cast<LPTSTR>(L"Katalog");
    // Announces children although none exist yet, so the item shows "(+)" and can be opened.
    // TVIF_CHILDREN in the mask is what makes the control read this field.
    ins.item.cChildren = 1;  // filled when opened
    tree->InsertItem(&ins);
    static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN))->SetRange(0, 10);
    static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN))->SetPos(5);
    m_owner.AddString(L"rot");
    m_owner.AddString(L"blau");
    return TRUE;
  }
  void Event(const CString& e) { m_events.push_back(e); }
  // Runs before an item opens and also before it closes, which is why the action is tested. The
  // check for an existing child keeps a second opening from adding the two items again. A result
  // of 0 lets the change go ahead.
  afx_msg void OnItemExpanding(NMHDR* hdr, LRESULT* result) {
    auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
    auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_TREE));
    if (nm->action == TVE_EXPAND && !tree->GetChildItem(nm->itemNew.hItem)) {
      tree->InsertItem(L"Kupfer", nm->itemNew.hItem);
      tree->InsertItem(L"Stahl", nm->itemNew.hItem);
      m_lazyFilled = true;
    }
    Event(L"expanding " + tree->GetItemText(nm->itemNew.hItem));
    *result = 0;
  }
  afx_msg void OnItemExpanded(NMHDR*, LRESULT*) { Event(L"expanded"); }
  afx_msg void OnTreeClick(NMHDR*, LRESULT*) {
    auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_TREE));
    HTREEITEM sel = tree->GetSelectedItem();
    // A click on a check box does not select its item, so CheckTreeItem logs "tree click -" while
    // nothing is selected yet, and the later selection logs "tree click Kupfer".
    Event(L"tree click " + (sel ? tree->GetItemText(sel) : CString(L"-")));
  }
  // A nonzero result refuses the step. From 5, a delta of 2 gives 7 and is accepted; from 7 it
  // would give 9, which is refused although the range goes up to 10. The event is logged in both
  // cases, before the decision.
  afx_msg void OnDeltaPos(NMHDR* hdr, LRESULT* result) {
    auto* nm = reinterpret_cast<NMUPDOWN*>(hdr);
    CString e;
    e.Format(L"delta %d at %d", nm->iDelta, nm->iPos);
    Event(e);
    *result = nm->iPos + nm->iDelta > 8;  // refuses above 8
  }
  afx_msg BOOL OnListClickEx(UINT, NMHDR*, LRESULT*) {
    Event(L"list click (parent)");
    return TRUE;
  }
  afx_msg void OnColumnClick(NMHDR* hdr, LRESULT*) {
    CString e;
    e.Format(L"column %d", reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem);
    Event(e);
  }
  // Here a nonzero result accepts the new label, the reverse of the spin notification above: "B2"
  // is taken, and the empty text leaves the item named "C".
  afx_msg void OnEndLabelEdit(NMHDR* hdr, LRESULT* result) {
    auto* nm = reinterpret_cast<NMLVDISPINFO*>(hdr);
    *result = CString(nm->item.pszText).GetLength() > 0;  // empty names are refused
  }
  afx_msg void OnTreeEndLabelEdit(NMHDR*, LRESULT* result) { *result = TRUE; }
  afx_msg void OnRightClick(NMHDR*, LRESULT*) { Event(L"right click"); }
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint) {
    Event(L"context menu " + (pWnd ? CString(pWnd->GetDlgCtrlID() == int(IDC_LIST) ? L"list" : L"other") : L"-"));
  }
  afx_msg void OnOwnerSelChange() { Event(L"owner list selchange (parent)"); }
  afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis) {
    if (id == int(IDC_OWNERLIST)) mis->itemHeight = m_measuredHeight = 18;
  }
  // The button has no class of its own to draw it, so its request ends here. For the list the base
  // class must be called, since it passes the request back to CReflectingList::DrawItem; without
  // that call m_drawn would stay empty.
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) {
    if (id == int(IDC_OWNERBTN)) {
      Event(L"draw button");
      return;
    }
    CDialog::OnDrawItem(id, dis);  // the list draws itself (reflected)
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPartsDlg, CDialog)
ON_NOTIFY(TVN_ITEMEXPANDING, IDC_TREE, &CPartsDlg::OnItemExpanding)
ON_NOTIFY(TVN_ITEMEXPANDED, IDC_TREE, &CPartsDlg::OnItemExpanded)
ON_NOTIFY(NM_CLICK, IDC_TREE, &CPartsDlg::OnTreeClick)
ON_NOTIFY(UDN_DELTAPOS, IDC_SPIN, &CPartsDlg::OnDeltaPos)
ON_NOTIFY_EX(NM_CLICK, IDC_LIST, &CPartsDlg::OnListClickEx)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_LIST, &CPartsDlg::OnColumnClick)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_LIST, &CPartsDlg::OnEndLabelEdit)
ON_NOTIFY(TVN_ENDLABELEDIT, IDC_TREE, &CPartsDlg::OnTreeEndLabelEdit)
ON_NOTIFY(NM_RCLICK, IDC_LIST, &CPartsDlg::OnRightClick)
ON_WM_CONTEXTMENU()
ON_LBN_SELCHANGE(IDC_OWNERLIST, &CPartsDlg::OnOwnerSelChange)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

}  // namespace

// Expand has to come first, because Stahl and Kupfer exist only after OnItemExpanding has added
// them, and the paths of the following steps could not be found before. The label edit gives row
// -1 and applies to the selected item, here Kupfer. Collapsing logs the expanding and expanded
// events a second time.
TEST_F(UiWindowModel, LazilyFilledTreeIsExpandedByTheScript) {
  CPartsDlg dlg;
  CString tree;
  driver.Do([&](CWnd& w) { tree = AfxSnapshot(&w, IDC_TREE); })
      .Expand(IDC_TREE, L"Katalog")
      .CheckTreeItem(IDC_TREE, L"Katalog\\Stahl")
      .SelectTreeItem(IDC_TREE, L"Katalog\\Kupfer")
      .EditCell(IDC_TREE, -1, 0, L"Kupfer (hart)")
      .Do([&](CWnd& w) { tree += AfxSnapshot(&w, IDC_TREE); })
      .Collapse(IDC_TREE, L"Katalog")
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_TRUE(dlg.m_lazyFilled);
  EXPECT_EQ(tree.ToUtf8(),
            "SysTreeView32 6122 \"\"\n"
            "  - (+) [ ] Katalog\n"
            "SysTreeView32 6122 \"\" focus\n"
            "  - (-) [ ] Katalog\n"
            "    * [ ] Kupfer (hart)\n"
            "    - [x] Stahl\n");
  EXPECT_EQ(Joined(dlg.m_events),
            "expanding Katalog; expanded; tree click -; tree click Kupfer; expanding Katalog; expanded");
}

TEST_F(UiWindowModel, ListSpinAndRightClickSendTheControlsNotifications) {
  CPartsDlg dlg;
  CString list, spin;
  driver.Click(IDC_LIST, 0)
      .Click(IDC_LIST, 2, 0, MK_CONTROL)  // added to the selection
      .HeaderClick(IDC_LIST, 1)
      .EditCell(IDC_LIST, 1, 0, L"B2")
      .EditCell(IDC_LIST, 2, 0, L"")  // refused by the parent
      .RightClick(IDC_LIST, 0)
      .Spin(IDC_SPIN, 2)
      .Spin(IDC_SPIN, 2)  // 9 is refused
      .Do([&](CWnd& w) { list = AfxSnapshot(&w, IDC_LIST), spin = AfxSnapshot(&w, IDC_EDIT); })
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_EQ(list.ToUtf8(),
            "SysListView32 6121 \"\" focus (CEatingList)\n"
            "  columns: Name | DN\n"
            "  * A\n"
            "  - B2\n"
            "  - C\n");
  EXPECT_EQ(spin.ToUtf8(), "Edit 6123 \"7\"\n");
  // NM_CLICK reaches the list itself (reflected, eaten): the parent's ON_NOTIFY_EX never sees it.
  EXPECT_EQ(dlg.m_list.m_clicks, 4);
  EXPECT_EQ(Joined(dlg.m_events), "column 1; right click; context menu list; delta 2 at 5; delta 2 at 7");
}

TEST_F(UiWindowModel, ReflectionAndOwnerDrawReachTheirHandlers) {
  CPartsDlg dlg;
  // The click comes before the repaint so that item 1 is drawn as selected. The expected list has
  // one entry per item, so an additional repaint of the list would fail the test too.
  driver.Click(IDC_OWNERLIST, 1).Do([](CWnd& w) { w.UpdateWindow(); }, L"paint").Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // Measured by the dialog at creation (the list is not subclassed yet).
  EXPECT_EQ(dlg.m_measuredHeight, 18u);
  // LBN_SELCHANGE: the list's _EX handler, then the parent's.
  EXPECT_EQ(dlg.m_owner.m_reflectedSelChanges, 1);
  EXPECT_EQ(Joined(dlg.m_events), "owner list selchange (parent); draw button");
  // WM_DRAWITEM reached the list's DrawItem through the parent, item 1 selected.
  EXPECT_EQ(dlg.m_owner.m_drawn, (std::vector<UINT>{0u, 0x101u}));
}

// ---- strictness

TEST_F(UiWindowModel, DuplicateControlIdIsRefusedWhenTheTemplateIsBuilt) {
  // The labels may share IDC_STATIC, while any other id must be unique within its template. The
  // error comes from the PushButton call itself, before a dialog is created, so the offending line
  // is where the exception starts.
  CDialogTemplate t(IDD_MISSING, L"Doppelt", 100, 50);
  t.LText(IDC_STATIC, L"a", CRect(0, 0, 10, 10)).LText(IDC_STATIC, L"b", CRect(0, 10, 10, 20));  // labels share
  t.EditText(IDC_EDIT, CRect(0, 20, 50, 30));
  try {
    t.PushButton(IDC_EDIT, L"x", CRect(0, 30, 50, 40));
    ADD_FAILURE() << "accepted";
  } catch (const CUserInteractionError& e) {
    EXPECT_NE(std::string(e.what()).find("control id 6123 is used twice"), std::string::npos) << e.what();
  }
}

namespace {
class CMissingDlg : public CDialog {
 public:
  CMissingDlg() : CDialog(IDD_MISSING) {
    CDialogTemplate t(IDD_MISSING, L"Fehlt", 100, 50);
    t.EditText(IDC_EDIT, CRect(0, 0, 50, 12)).DefPushButton(IDOK, L"OK", CRect(50, 30, 95, 44));
    SetTemplate(t);
  }
  CString m_text, m_other;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_EDIT, m_text);
    // The exchange runs for the first time while the dialog is being set up, so it fails there:
    // the expected snapshot still says "hidden", and the scripted OK is not reached.
    DDX_Text(pDX, 999, m_other);  // no such control
  }
};
}  // namespace

TEST_F(UiWindowModel, DataExchangeWithAMissingControlFailsTheScriptAndCancelsTheBatch) {
  {
    CMissingDlg dlg;
    driver.Press(IDOK);
    try {
      dlg.DoModal();
      ADD_FAILURE() << "no failure";
    } catch (const CUserInteractionError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("Data exchange: control 999 missing in dialog 6130"), std::string::npos) << what;
      EXPECT_NE(what.find("Dialog 6130 \"Fehlt\" hidden (CMissingDlg)\n  Edit 6123"), std::string::npos) << what;
    }
  }
  {
    std::vector<CString> log;
    AfxSetBatchLogSink([&](const CString& l) { log.push_back(l); });
    CBatchDriver batch;
    // The batch driver is told to accept this dialog, yet DoModal returns IDCANCEL: the failed
    // exchange overrides that setting and is logged as an error instead of being thrown.
    batch.AcceptDialog(IDD_MISSING);
    CUserInteractionDriverScope batchScope(batch);
    CMissingDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    AfxSetBatchLogSink(nullptr);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().Find(L"Error: Data exchange: control 999 missing"), -1) << log.front().ToUtf8();
  }
}

TEST_F(UiWindowModel, TemplateInTwoModulesResolvesByTheCurrentResourceHandleOnly) {
  // The handles are made-up numbers that serve as keys for the registered templates; no module is
  // loaded.
  HINSTANCE first = reinterpret_cast<HINSTANCE>(0x7001000), second = reinterpret_cast<HINSTANCE>(0x7002000);
  // The resource handle and the registered templates outlive this test, so the handle is put back
  // and both modules are unregistered at the end. Otherwise later lookups would depend on which
  // tests ran before.
  HINSTANCE current = AfxGetResourceHandle();
  AfxRegisterDialogTemplate(first, CDialogTemplate(6150, L"Erstes", 10, 10));
  AfxRegisterDialogTemplate(second, CDialogTemplate(6150, L"Zweites", 10, 10));
  AfxRegisterDialogTemplate(second, CDialogTemplate(6151, L"Nur im zweiten", 10, 10));
  std::vector<CString> log;
  AfxSetBatchLogSink([&](const CString& l) { log.push_back(l); });
  EXPECT_EQ(AfxFindDialogTemplate(6150), nullptr);  // ambiguous: never the first by sort order
  ASSERT_NE(AfxFindDialogTemplate(6151), nullptr);  // found in one module only
  AfxSetResourceHandle(second);
  ASSERT_NE(AfxFindDialogTemplate(6150), nullptr);
  EXPECT_EQ(AfxFindDialogTemplate(6150)->caption, CString(L"Zweites"));
  AfxSetResourceHandle(current);
  AfxSetBatchLogSink(nullptr);
  AfxUnregisterUiResources(first);
  AfxUnregisterUiResources(second);
  // Three kinds of lookup were made, but only the ambiguous one may log: a template found in a
  // single module or in the current one is resolved silently.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].Find(L"Dialog template 6150 is defined in 2 modules"), -1) << log[0].ToUtf8();
}

TEST(UiWindowModelScript, ScopedStepsAndStrictScriptsFailInTheWrongDialog) {
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    CTimedDlg dlg;
    // In ties the steps that follow to dialog 6100, and In(0) lifts this again. The dialog that
    // opens is 6110, so the click must fail with both numbers named instead of being tried on the
    // wrong window.
    driver.In(IDD_GRIDDLG).Click(IDC_GRID, 0).In(0);
    try {
      dlg.DoModal();
      ADD_FAILURE() << "no failure";
    } catch (const CUserInteractionError& e) {
      EXPECT_NE(std::string(e.what()).find("(in dialog 6100)\" is reached in dialog 6110"), std::string::npos)
          << e.what();
    }
  }
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  // In strict mode a dialog has to be announced with ExpectDialog before it opens. A bare
  // Press(IDOK), enough in the other tests, fails here; the last block announces the dialog, ties
  // its steps to it and passes.
  driver.SetStrict();
  {
    CGridDlg dlg;
    driver.Press(IDOK);
    try {
      dlg.DoModal();
      ADD_FAILURE() << "no failure";
    } catch (const CUserInteractionError& e) {
      EXPECT_NE(std::string(e.what()).find("strict script: dialog 6100"), std::string::npos) << e.what();
    }
  }
  {
    CScriptedDriver strict;
    CUserInteractionDriverScope strictScope(strict);
    strict.SetStrict();
    CGridDlg dlg;
    strict.ExpectDialog(IDD_GRIDDLG).In(IDD_GRIDDLG).Click(IDC_GRID, 2).Press(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Joined(dlg.m_events), "FC77 row 2 column 0");
  }
}

// ---- command routing, bars and form views

namespace {
enum : UINT { IDD_FORM = 6160, ID_VIEW_CMD = 6161, ID_FRAME_CMD = 6162, ID_PANE = 6163 };

class CTestFrame : public CFrameWnd {
 public:
  std::vector<CString> m_events;

 protected:
  afx_msg void OnFrameCmd() { m_events.push_back(L"frame"); }
  afx_msg void OnRouted() { m_events.push_back(L"frame routed"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
ON_COMMAND(ID_FRAME_CMD, &CTestFrame::OnFrameCmd)
ON_COMMAND(ID_CMD_ROUTED, &CTestFrame::OnRouted)
END_MESSAGE_MAP()

class CTestForm : public CFormView {
 public:
  // The form has only the id, not a template of its own, so IDD_FORM must be registered before
  // Create is called.
  CTestForm() : CFormView(IDD_FORM) {}
  CString m_name = L"Strang 1";
  int m_viewCmds = 0;

 protected:
  // Moves m_name into the edit field when the view is created, which is how "Strang 1" gets into
  // the frame's snapshot.
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_EDIT, m_name); }
  afx_msg void OnViewCmd() { ++m_viewCmds; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestForm, CFormView)
ON_COMMAND(ID_VIEW_CMD, &CTestForm::OnViewCmd)
END_MESSAGE_MAP()

// A dialog whose button it does not handle itself.
class CRoutingDlg : public CDialog {
 public:
  // The parent matters: it becomes the dialog's owner, and a command the dialog has no handler for
  // goes on to it.
  explicit CRoutingDlg(CWnd* parent) : CDialog(IDD_MISSING, parent) {
    CDialogTemplate t(IDD_MISSING, L"Weiter", 100, 50);
    t.PushButton(ID_CMD_ROUTED, L"Weiter", CRect(0, 0, 50, 14)).DefPushButton(IDOK, L"OK", CRect(50, 30, 95, 44));
    SetTemplate(t);
  }
};
}  // namespace

TEST_F(UiWindowModel, CommandsRouteFromControlToDialogOwnerFrameAndView) {
  AfxRegisterDialogTemplate(AfxGetResourceHandle(), CDialogTemplate(IDD_FORM, L"", 100, 40)
                                                        .EditText(IDC_EDIT, CRect(0, 0, 60, 12))
                                                        .LText(IDC_STATIC, L"Name", CRect(0, 14, 60, 24)));
  CTestFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, L"Haupt"));
  // The test keeps ownership of the view, and view is a plain pointer to the same object. At the
  // end its window is destroyed before the frame's, while the frame it belongs to still exists.
  auto owned = std::make_unique<CTestForm>();
  CTestForm* view = owned.get();
  ASSERT_TRUE(view->Create(&frame));
  EXPECT_EQ(frame.GetActiveView(), view);
  CStatusBar status;
  ASSERT_TRUE(status.Create(&frame));
  // The separator is a pane too and takes index 0, so ID_PANE has index 1 and the snapshot shows
  // an empty line above "Bereit". In the tool bar below, the separator likewise takes index 1,
  // which leaves the buttons at 0 and 2.
  const UINT panes[] = {ID_SEPARATOR, ID_PANE};
  status.SetIndicators(panes, 2);
  status.SetPaneText(status.CommandToIndex(ID_PANE), L"Bereit");
  CToolBar tools;
  ASSERT_TRUE(tools.Create(&frame));
  const UINT buttons[] = {ID_VIEW_CMD, ID_SEPARATOR, ID_FRAME_CMD};
  tools.SetButtons(buttons, 3);
  tools.SetButtonText(0, L"Ansicht");
  tools.SetButtonText(2, L"Rahmen");

  // The tool bar's buttons: to the view first, then the frame.
  CUserAction click;
  for (int button : {0, 2}) {
    click.nRow = button;
    EXPECT_TRUE(tools.ApplyUserAction(click, nullptr));
  }
  // Both buttons sent their command the same way. The view has an entry for ID_VIEW_CMD, so the
  // frame logs nothing for it; the view has none for ID_FRAME_CMD, so that one reaches the frame.
  EXPECT_EQ(view->m_viewCmds, 1);
  EXPECT_EQ(Joined(frame.m_events), "frame");
  EXPECT_EQ(AfxSnapshot(&frame).ToUtf8(),
            "AfxFrameOrView 0 \"Haupt\" hidden (CTestFrame)\n"
            "  Dialog 59648 \"\" (CTestForm)\n"
            "    Edit 6123 \"Strang 1\"\n"
            "    Static -1 \"Name\"\n"
            "  msctls_statusbar32 59393 \"\" (CStatusBar)\n"
            "    - \n"
            "    - Bereit\n"
            "  ToolbarWindow32 59392 \"\" (CToolBar)\n"
            "    - Ansicht\n"
            "    - \n"
            "    - Rahmen\n");

  // A button the dialog does not handle reaches its owner, the frame.
  CRoutingDlg dlg(&frame);
  // The routed command does not close the dialog, so a second press on OK is needed to end
  // DoModal.
  driver.Press(ID_CMD_ROUTED).Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Joined(frame.m_events), "frame; frame routed");
  owned->DestroyWindow();
  frame.DestroyWindow();
}

TEST_F(UiWindowModel, ToolTipsAskTheirParentForCallbackTexts) {
  CGridDlg dlg;
  CString tips;
  driver
      .Do([&](CWnd& w) {
        CToolTipCtrl tip;
        // ASSERT_TRUE leaves only the lambda when it fails, not the test. tips then stays empty,
        // and the comparison at the end fails as well.
        ASSERT_TRUE(tip.Create(&w));
        tip.AddTool(w.GetDlgItem(IDOK), L"Übernehmen");
        tip.AddTool(w.GetDlgItem(IDC_GRID));  // the text comes from the parent
        tips = tip.GetText(w.GetDlgItem(IDOK)) + L"|" + tip.GetText(w.GetDlgItem(IDC_GRID));
        tip.DestroyWindow();
      })
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(tips.ToUtf8(), "Übernehmen|Strecken");
}
