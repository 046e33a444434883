// The grid on a small dialog: what the user does, the requests the dialog
// gets and what it answers, and what the grid shows afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "afxwin.h"
#include "gridlib/VxGridCtrl.h"

namespace {

enum : UINT { IDD_GRIDTEST = 7100, IDC_GRID = 7101 };

// Rows are built as aggregates, for example Row{L"neu", 0, 0, true, L"Schlauch", L""}, so the
// order of these fields is part of every such expression. Count and price sit side by side and
// both accept 0, so swapping them would still compile.
struct Row {
  CString name;
  int count;
  double price;
  bool active;
  CString kind;
  CString intern;
};

// The std::string copies the bytes while the temporary CW2A still exists; returning the
// converter's pointer instead would dangle. Texts with an umlaut, such as zwölf in the cases,
// compare equal only if this conversion yields the encoding of the literals in this source.
std::string Narrow(const CString& s) { return std::string(CW2A(s.GetString())); }

// The static text with IDC_GRID is only a placeholder: OnInitDialog hands its ID to
// CreateOnPlaceholder, and the tests then address the grid by that same ID.
CDialogTemplate Template() {
  CDialogTemplate t(IDD_GRIDTEST, L"Rohre", 300, 170, WS_POPUP | WS_CAPTION | WS_SYSMENU);
  t.LText(IDC_GRID, L"", CRect(5, 5, 295, 140))
      .DefPushButton(IDOK, L"OK", CRect(190, 150, 240, 164))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(245, 150, 295, 164));
  return t;
}

// A dialog that keeps the pipes and answers the grid; every request and its
// answer is logged.
class CPipeGridDlg : public CDialog {
 public:
  CPipeGridDlg() : CDialog(IDD_GRIDTEST) {}

  // Each row stands for a different situation in Answer: Kupfer is active and editable, Stahl is
  // inactive and so gets colour 1 and a disabled price, PE-X sits at the locked index 2. kStart
  // spells out these values, so the two must change together.
  std::vector<Row> rows = {{L"Kupfer", 3, 12.5, true, L"Platte", L"k1"},
                           {L"Stahl", 1, 7.25, false, L"Schlauch", L"s1"},
                           {L"PE-X", 10, 2.0, true, L"Schlauch", L"p1"}};
  std::vector<CString> log;
  bool logValues = true;
  CString layoutName;
  bool actionColumn = false;  // a selection column (read-only, its click runs the action)
  UINT ownKey = 0;            // a key the dialog takes before the grid
  CVxGridCtrl grid;

  // The order of the AddColumn calls fixes the column numbers that Answer and Take switch on. The
  // hidden Intern column still counts as 5, which makes the optional action column 6. The line
  // break in the price header appears as a blank in the dumps. The options layoutName and
  // actionColumn are read here, so a test has to set them before it creates the dialog.
  void SetUpColumns() {
    grid.ClearColumns();
    grid.AddColumn(VXGT_TEXT, L"Name", nullptr, 12, VXGF_EDITABLE);
    grid.AddColumn(VXGT_INT, L"Anzahl", L"%d", 5, VXGF_READONLY, VXGA_RIGHT);
    grid.AddColumn(VXGT_REAL, L"Preis\nEUR", L"%.2f", 8, VXGF_EDITABLE, VXGA_RIGHT);
    grid.AddColumn(VXGT_CHECK, L"Aktiv", nullptr, 4, VXGF_EDITABLE);
    grid.AddColumn(VXGT_TEXT, L"Art", nullptr, 10, VXGF_CHOICE);
    grid.AddColumn(VXGT_TEXT, L"Intern", nullptr, 6, VXGF_HIDDEN);
    if (actionColumn) grid.AddColumn(VXGT_TEXT, L"Auswahl", nullptr, 8, VXGF_READONLY | VXGF_ACTION);
    grid.SetColumnSet(1);
    if (!layoutName.IsEmpty()) grid.SetLayoutName(layoutName, 1, L"TEST");
    grid.EndColumnSetup();
    grid.SetEmptyLastRow(TRUE);
    // The table has two entries, so 0 and 1 are the valid colour numbers. Answer returns 7 for
    // PE-X on purpose, and the dumps expect that row to show no colour mark.
    grid.SetRowColors({RGB(255, 255, 255), RGB(200, 200, 200)});
    grid.Redraw(-1, -1);
  }

 protected:
  // The base class runs first, then the grid replaces the placeholder, and only then are columns
  // added to it.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    grid.CreateOnPlaceholder(this, IDC_GRID);
    SetUpColumns();
    return TRUE;
  }

  // A key equal to ownKey is consumed here, so the base class and the grid do not get to act on
  // it. With ownKey at 0 the test is skipped and all keys go on as usual.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN && ownKey && pMsg->wParam == ownKey) {
      log.push_back(L"dialog key");
      return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
  }

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    // The cast comes before the sender is known, so only the header may be read until idFrom has
    // matched the grid. Notifications of other controls go on to the base class.
    auto* nm = reinterpret_cast<VXGRIDNOTIFY*>(lParam);
    if (nm->hdr.idFrom != IDC_GRID) return CDialog::OnNotify(wParam, lParam, pResult);
    *pResult = 0;
    // The answer is worked out before the line is written, because the line ends with the
    // resulting flag: an accepted price logs as: edit end 0,2 "13.75" -> 1. Only edit end and
    // paste row also carry a value, with a check shown as [x] or [ ].
    Answer(*nm);
    const int code = VxGridCodeOf(&nm->hdr);
    if (code != VXGN_VALUE || logValues) {
      CString line;
      line.Format(L"%s %d,%d", VxGridCodeName(code), nm->nRow, nm->nCol);
      if (code == VXGN_EDITEND || code == VXGN_PASTEROW) {
        const CVxGridValue& v = *nm->pValue;
        line += v.GetKind() == CVxGridValue::Check ? (v.GetCheck() ? L" [x]" : L" [ ]") : L" \"" + v.GetText() + L"\"";
      }
      line += nm->bHandled ? L" -> 1" : L" -> 0";
      log.push_back(line);
    }
    // TRUE is returned even for requests the dialog did not answer; whether it did is told by
    // bHandled alone.
    return TRUE;
  }

 private:
  bool InRows(int row) const { return row >= 0 && row < int(rows.size()); }

  // Every path that returns without setting bHandled leaves the request unanswered, which the log
  // shows as 0. This covers the codes without a case, such as cursor moves and header clicks.
  void Answer(VXGRIDNOTIFY& nm) {
    const int row = nm.nRow;
    const int col = nm.nCol;
    CVxGridValue& v = *nm.pValue;
    switch (VxGridCodeOf(&nm.hdr)) {
      case VXGN_VALUE: {
        // This refusal is how the grid learns the number of rows: it gets no count, but probes
        // rows until one has no value. Answering for a row past the end would make the grid show
        // too many rows.
        if (!InRows(row)) return;  // flag stays 0 beyond the data
        const Row& r = rows[row];
        // Active rows get 0, inactive ones 1. Ticking Stahl therefore removes its colour mark and,
        // through the flag set below for column 2, enables its price with the same value request.
        nm.nRowColor = r.active ? (r.name == L"PE-X" ? 7 : 0) : 1;  // 7: no entry of the table
        switch (col) {
          case 0: v.SetText(r.name); break;
          case 1: v.SetInt(r.count); break;
          case 2:
            v.SetReal(r.price);
            if (!r.active) nm.nFlags |= VXGF_DISABLED;
            break;
          case 3: v.SetCheck(r.active); break;
          case 4: v.SetText(r.kind); break;
          case 5: v.SetText(r.intern); break;
          case 6: v.SetText(L"..."); break;
        }
        nm.bHandled = 1;
        return;
      }
      // The lock goes by position, not by name: after an insert above it, PE-X moves to index 3
      // and becomes editable, while whatever is then at index 2 is locked. Index 3 at the start is
      // the empty last row, which has to stay editable for new entries.
      case VXGN_ROWEDITABLE: nm.bHandled = row != 2; return;  // PE-X is locked
      case VXGN_EDITEND: nm.bHandled = Take(row, col, v); return;
      case VXGN_CHOICES:
        v.AddChoice(L"Schlauch");
        v.AddChoice(L"Platte");
        nm.bHandled = 1;
        return;
      case VXGN_TOOLTIP:
        v.SetText(L"Tipp");
        nm.bHandled = 1;
        return;
      case VXGN_INSERTROW:
        // Unlike deleting and copying, inserting allows row == rows.size(), which appends. The
        // same limit holds for pasted rows.
        if (row < 0 || row > int(rows.size())) return;
        rows.insert(rows.begin() + row, Row{L"neu", 0, 0, true, L"Schlauch", L""});
        nm.bHandled = 1;
        return;
      case VXGN_DELETEROWS:
        if (!InRows(row)) return;
        rows.erase(rows.begin() + row);
        nm.bHandled = 1;
        return;
      case VXGN_COPYROW:
        if (!InRows(row)) return;
        v.SetText(rows[row].name + L";" + rows[row].kind);
        nm.bHandled = 1;
        return;
      case VXGN_PASTEROW: {
        // The text has the form that copy row produces, name;kind. A missing semicolon gives -1
        // and an empty name gives 0, and both are refused. Count and price are not in the text, so
        // a pasted Kupfer starts with 0 and 0.00 rather than 3 and 12.50.
        const int semi = v.GetText().Find(L';');
        if (semi <= 0 || row < 0 || row > int(rows.size())) return;
        rows.insert(rows.begin() + row, Row{v.GetText().Left(semi), 0, 0, true, v.GetText().Mid(semi + 1), L""});
        nm.bHandled = 1;
        return;
      }
      default: return;
    }
  }

  // Returns whether the dialog keeps the value; on false the rows are unchanged and the grid asks
  // for the old value again. A choice is stored without comparing it to the offered texts, so an
  // empty one is accepted too, which the Delete key test relies on.
  bool Take(int row, int col, const CVxGridValue& v) {
    // Only a name creates a row: with three rows, an entry at 3,0 appends, while one at 3,2 falls
    // through to the InRows check and is refused.
    if (row == int(rows.size()) && col == 0 && !v.GetText().IsEmpty()) {  // the empty last row
      rows.push_back(Row{v.GetText(), 0, 0, true, L"Schlauch", L""});
      return true;
    }
    if (!InRows(row)) return false;
    Row& r = rows[row];
    switch (col) {
      case 0:
        if (v.GetText().IsEmpty()) return false;
        r.name = v.GetText();
        return true;
      case 2: {
        wchar_t* end = nullptr;
        // The whole text must be a number. For 13.75 the end pointer stops at the terminator; for
        // zwölf it stays at the z, and for "4 EUR" it stops at the blank, so both are refused.
        // Empty text needs its own check because there the end pointer also rests on a terminator.
        // The decimal sign follows the C locale.
        double d = wcstod(v.GetText().GetString(), &end);
        if (v.GetText().IsEmpty() || (end && *end)) return false;
        r.price = d;
        return true;
      }
      case 3: r.active = v.GetCheck(); return true;
      case 4: r.kind = v.GetText(); return true;
      default: return false;
    }
  }
};

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID keeps test processes that run side by side out of each other's registry file.
    // Tests within one process use the same path in turn, which works because TearDown removes the
    // directory.
    dir_ = std::filesystem::temp_directory_path() / ("gridtest-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    ::setenv("VX_REGISTRY_FILE", (dir_ / "reg.vxreg").c_str(), 1);
    // The reset follows the setting of the variable here, and its removal in TearDown, so that
    // each reset happens with the environment that is to apply afterwards.
    AfxRegistryReset();
    AfxEmptyClipboard();
    // The dialogs are constructed with a template ID, so DoModal needs the template registered
    // under it. Tests that call CreateIndirect pass the template themselves.
    AfxRegisterDialogTemplate(AfxGetResourceHandle(), Template());
  }
  void TearDown() override {
    ::unsetenv("VX_REGISTRY_FILE");
    AfxRegistryReset();
    std::filesystem::remove_all(dir_);
  }
  static std::vector<std::string> Lines(const std::vector<CString>& log) {
    std::vector<std::string> out;
    for (const CString& l : log) out.push_back(Narrow(l));
    return out;
  }
  std::filesystem::path dir_;
};

// In the dumps - marks a row, * the selected one and + the empty last row. The suffix <ro> stands
// on cells of the read-only column, <off> on a cell the dialog disabled and <choice> on a choice
// cell. Hidden columns are left out, but the others keep their numbers.
const char* const kStart =
    "columns: Name | Anzahl | Preis EUR | Aktiv | Art\n"
    "- 0: Kupfer | 3<ro> | 12.50 | [x] | Platte<choice>\n"
    "- 1: Stahl | 1<ro> | 7.25<off> | [ ] | Schlauch<choice>  <colour 1>\n"
    "- 2: PE-X | 10<ro> | 2.00 | [x] | Schlauch<choice>\n"
    "+ 3: (new row)\n";

// Each case: what the user does on a fresh dialog, whether the grid takes
// the last action, every request it makes (with the dialog's answer) and the
// grid afterwards (nullptr: the rows as at the start, `selected` marked).
struct Case {
  // Shown by SCOPED_TRACE when a check of this case fails.
  const char* what;
  std::vector<CUserAction> actions;
  // Concerns the last action only; the ones before it must succeed or the test stops. It tells
  // whether the grid carried out the action, not whether the dialog liked the value: the refused
  // price zwölf still counts as taken, with a 0 at its edit end.
  bool taken;
  std::vector<std::string> requests;
  // Used only when shown is nullptr, and -1 means that no row is selected.
  int selected;
  const char* shown;
};

std::vector<Case> Cases() {
  using namespace VxGridAction;
  // The request lists show how far an edit gets. A read-only or disabled cell stops after the
  // value request, a locked row after row editable, a wrong choice after choices, and an accepted
  // edit goes on to edit end and a fresh value. Adding or removing rows makes the grid count
  // again: with five rows after the paste, 0, 1, 2 and 4 exist, 8 does not, then 6 and 5 are
  // missing too, so the count is 5.
  return {
      {"edit taken",
       {EditCell(0, 2, L"13.75")},
       true,
       {"cursor move 0,2 -> 0", "row selected 0,2 -> 0", "value 0,2 -> 1", "row editable 0,2 -> 1",
        "enter cell 0,2 -> 1", "edit end 0,2 \"13.75\" -> 1", "value 0,2 -> 1"},
       0,
       "columns: Name | Anzahl | Preis EUR | Aktiv | Art\n"
       "* 0: Kupfer | 3<ro> | 13.75 | [x] | Platte<choice>\n"
       "- 1: Stahl | 1<ro> | 7.25<off> | [ ] | Schlauch<choice>  <colour 1>\n"
       "- 2: PE-X | 10<ro> | 2.00 | [x] | Schlauch<choice>\n"
       "+ 3: (new row)\n"},
      {"refused edit: the cell is drawn again with the old value",
       {EditCell(0, 2, L"zwölf")},
       true,
       {"cursor move 0,2 -> 0", "row selected 0,2 -> 0", "value 0,2 -> 1", "row editable 0,2 -> 1",
        "enter cell 0,2 -> 1", "edit end 0,2 \"zwölf\" -> 0", "value 0,2 -> 1"},
       0,
       nullptr},
      {"read-only column",
       {EditCell(0, 1, L"4")},
       false,
       {"cursor move 0,1 -> 0", "row selected 0,1 -> 0", "value 0,1 -> 1"},
       0,
       nullptr},
      {"cell the dialog disables",
       {EditCell(1, 2, L"4")},
       false,
       {"cursor move 1,2 -> 0", "row selected 1,2 -> 0", "value 1,2 -> 1"},
       1,
       nullptr},
      {"row the dialog keeps read-only",
       {EditCell(2, 0, L"PE-RT")},
       false,
       {"cursor move 2,0 -> 0", "row selected 2,0 -> 0", "value 2,0 -> 1", "row editable 2,0 -> 0"},
       2,
       nullptr},
      {"hidden column", {EditCell(0, 5, L"x")}, false, {}, -1, nullptr},
      {"row outside the grid", {Click(7, 0)}, false, {}, -1, nullptr},
      {"column outside the grid", {HeaderClick(9)}, false, {}, -1, nullptr},
      {"a new entry in the empty last row; the rows are counted again",
       {EditCell(3, 0, L"Messing")},
       true,
       {"cursor move 3,0 -> 0", "row selected 3,0 -> 0", "row editable 3,0 -> 1", "enter cell 3,0 -> 1",
        "edit end 3,0 \"Messing\" -> 1", "value 0,0 -> 1", "value 1,0 -> 1", "value 2,0 -> 1", "value 4,0 -> 0",
        "value 3,0 -> 1"},
       3,
       "columns: Name | Anzahl | Preis EUR | Aktiv | Art\n"
       "- 0: Kupfer | 3<ro> | 12.50 | [x] | Platte<choice>\n"
       "- 1: Stahl | 1<ro> | 7.25<off> | [ ] | Schlauch<choice>  <colour 1>\n"
       "- 2: PE-X | 10<ro> | 2.00 | [x] | Schlauch<choice>\n"
       "* 3: Messing | 0<ro> | 0.00 | [x] | Schlauch<choice>\n"
       "+ 4: (new row)\n"},
      {"tick a check cell (the price cell is enabled with it)",
       {Tick(1, 3, TRUE)},
       true,
       {"cursor move 1,3 -> 0", "row selected 1,3 -> 0", "value 1,3 -> 1", "row editable 1,3 -> 1",
        "enter cell 1,3 -> 1", "edit end 1,3 [x] -> 1", "value 1,3 -> 1"},
       1,
       "columns: Name | Anzahl | Preis EUR | Aktiv | Art\n"
       "- 0: Kupfer | 3<ro> | 12.50 | [x] | Platte<choice>\n"
       "* 1: Stahl | 1<ro> | 7.25 | [x] | Schlauch<choice>\n"
       "- 2: PE-X | 10<ro> | 2.00 | [x] | Schlauch<choice>\n"
       "+ 3: (new row)\n"},
      {"text into a check cell",
       {EditCell(1, 3, L"ja")},
       false,
       {"cursor move 1,3 -> 0", "row selected 1,3 -> 0", "value 1,3 -> 1"},
       1,
       nullptr},
      {"choice cell takes one of its choices (case ignored)",
       {Choose(0, 4, L"schlauch")},
       true,
       {"cursor move 0,4 -> 0", "row selected 0,4 -> 0", "value 0,4 -> 1", "row editable 0,4 -> 1",
        "enter cell 0,4 -> 1", "choices 0,4 -> 1", "edit end 0,4 \"Schlauch\" -> 1", "value 0,4 -> 1"},
       0,
       "columns: Name | Anzahl | Preis EUR | Aktiv | Art\n"
       "* 0: Kupfer | 3<ro> | 12.50 | [x] | Schlauch<choice>\n"
       "- 1: Stahl | 1<ro> | 7.25<off> | [ ] | Schlauch<choice>  <colour 1>\n"
       "- 2: PE-X | 10<ro> | 2.00 | [x] | Schlauch<choice>\n"
       "+ 3: (new row)\n"},
      {"choice cell refuses another text",
       {Choose(0, 4, L"Rolle")},
       false,
       {"cursor move 0,4 -> 0", "row selected 0,4 -> 0", "value 0,4 -> 1", "row editable 0,4 -> 1",
        "enter cell 0,4 -> 1", "choices 0,4 -> 1"},
       0,
       nullptr},
      {"copy two rows and paste them before the first",
       {Click(0, 0), Click(2, 0, MK_CONTROL), Copy(), Click(0, 0), Paste()},
       true,
       {"cursor move 0,0 -> 0",
        "row selected 0,0 -> 0",
        "value 0,0 -> 1",
        "cursor move 2,0 -> 0",
        "row selected 2,0 -> 0",
        "value 2,0 -> 1",
        "copy row 0,0 -> 1",
        "copy row 2,0 -> 1",
        "cursor move 0,0 -> 0",
        "row selected 0,0 -> 0",
        "value 0,0 -> 1",
        "paste row 0,0 \"Kupfer;Platte\" -> 1",
        "paste row 1,0 \"PE-X;Schlauch\" -> 1",
        "value 0,0 -> 1",
        "value 1,0 -> 1",
        "value 2,0 -> 1",
        "value 4,0 -> 1",
        "value 8,0 -> 0",
        "value 6,0 -> 0",
        "value 5,0 -> 0"},
       0,
       "columns: Name | Anzahl | Preis EUR | Aktiv | Art\n"
       "* 0: Kupfer | 0<ro> | 0.00 | [x] | Platte<choice>\n"
       "- 1: PE-X | 0<ro> | 0.00 | [x] | Schlauch<choice>\n"
       "- 2: Kupfer | 3<ro> | 12.50 | [x] | Platte<choice>\n"
       "- 3: Stahl | 1<ro> | 7.25<off> | [ ] | Schlauch<choice>  <colour 1>\n"
       "- 4: PE-X | 10<ro> | 2.00 | [x] | Schlauch<choice>\n"
       "+ 5: (new row)\n"},
      {"header clicks and the cell's menu",
       {HeaderClick(2), HeaderRightClick(4), CellMenu(1, 0)},
       true,
       {"header click -1,2 -> 0", "header right-click -1,4 -> 0", "cursor move 1,0 -> 0", "row selected 1,0 -> 0",
        "cell menu 1,0 -> 0"},
       1,
       nullptr},
      {"F6 deletes the selected row, F5 inserts one",
       {Click(1, 0), Key(VK_F6), Key(VK_F5)},
       true,
       {"cursor move 1,0 -> 0", "row selected 1,0 -> 0", "value 1,0 -> 1", "delete rows 1,0 -> 1", "value 0,0 -> 1",
        "value 1,0 -> 1", "value 2,0 -> 0", "insert row 1,0 -> 1", "value 0,0 -> 1", "value 1,0 -> 1", "value 2,0 -> 1",
        "value 4,0 -> 0", "value 3,0 -> 0"},
       1,
       "columns: Name | Anzahl | Preis EUR | Aktiv | Art\n"
       "- 0: Kupfer | 3<ro> | 12.50 | [x] | Platte<choice>\n"
       "* 1: neu | 0<ro> | 0.00 | [x] | Schlauch<choice>\n"
       "- 2: PE-X | 10<ro> | 2.00 | [x] | Schlauch<choice>\n"
       "+ 3: (new row)\n"},
  };
}

// The start rows with one row marked selected.
std::string StartWith(int selected) {
  std::string s = kStart;
  if (selected >= 0) {
    // The leading line break ties the match to the start of a line, and the heading line provides
    // one even for row 0. Only 0 to 2 are possible: for a row that kStart does not list, find
    // returns npos and replace throws.
    const std::string from = "\n- " + std::to_string(selected) + ":";
    s.replace(s.find(from), from.size(), "\n* " + std::to_string(selected) + ":");
  }
  return s;
}

TEST_F(GridTest, RequestsAndAnswers) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    CPipeGridDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(Template()));
    dlg.ShowWindow(SW_SHOW);
    ASSERT_EQ(Narrow(dlg.grid.DumpText()), kStart);
    // Drops the requests made while the dialog was created, shown and dumped, so that the expected
    // list begins with the first action.
    dlg.log.clear();
    bool taken = true;
    CString why;
    for (size_t i = 0; i < c.actions.size(); ++i) {
      taken = AfxUser::Act(&dlg, IDC_GRID, c.actions[i], &why) != FALSE;
      if (i + 1 < c.actions.size()) {
        ASSERT_TRUE(taken) << Narrow(why);
      }
    }
    EXPECT_EQ(taken, c.taken) << Narrow(why);
    if (!c.taken) {
      EXPECT_FALSE(why.IsEmpty());
    }
    // The log is compared before DumpText is called, so requests the dump might make cannot enter
    // the list.
    EXPECT_EQ(Lines(dlg.log), c.requests);
    EXPECT_EQ(Narrow(dlg.grid.DumpText()), c.shown ? std::string(c.shown) : StartWith(c.selected));
    dlg.DestroyWindow();
  }
}

// The help window of the desktop, as the help system would place it below
// the main window.
class CHelpWnd : public CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> got;

 protected:
  // The handler returns 0, yet the test expects TRUE from VxSendUiHelp, so the sender's result
  // must not be taken from this value.
  afx_msg LRESULT OnHelp(WPARAM wParam, LPARAM lParam) {
    got.emplace_back(wParam, lParam);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHelpWnd, CWnd)
ON_MESSAGE(0x06BE, &CHelpWnd::OnHelp)
END_MESSAGE_MAP()

TEST_F(GridTest, ActionCellsKeysAndTips) {
  CPipeGridDlg dlg;
  // Both options are set before CreateIndirect, because OnInitDialog builds the columns during
  // that call.
  dlg.actionColumn = true;
  dlg.ownKey = VK_F6;
  ASSERT_TRUE(dlg.CreateIndirect(Template()));
  dlg.ShowWindow(SW_SHOW);
  dlg.logValues = false;
  dlg.log.clear();
  CString why;
  using namespace VxGridAction;
  // A click on the action cell moves the cursor, selects the row and then runs the action; F8 runs
  // it again without moving. The refused edit that follows leaves no line in the log.
  EXPECT_TRUE(AfxUser::Act(&dlg, IDC_GRID, Click(1, 6), &why));
  EXPECT_TRUE(AfxUser::Act(&dlg, IDC_GRID, Key(VK_F8), &why));
  EXPECT_FALSE(AfxUser::Act(&dlg, IDC_GRID, EditCell(1, 6, L"x"), &why));
  EXPECT_NE(why.Find(L"read-only"), -1) << Narrow(why);
  EXPECT_TRUE(AfxUser::Act(&dlg, IDC_GRID, Key(VK_F6), &why));  // the dialog's own key: no delete
  // Home goes to the first row and stays in column 6.
  EXPECT_TRUE(AfxUser::Act(&dlg, IDC_GRID, Key(VK_HOME), &why));
  EXPECT_TRUE(AfxUser::Act(&dlg, IDC_GRID, Key(VK_LEFT), &why));    // over the hidden column
  EXPECT_TRUE(AfxUser::Act(&dlg, IDC_GRID, Key(VK_DELETE), &why));  // clears the choice
  // Leaving row 0 brings a validate row request ahead of the cursor move, since a cell of that row
  // was just edited. Leaving row 1 earlier, without an edit, brought none.
  EXPECT_TRUE(AfxUser::Act(&dlg, IDC_GRID, DoubleClick(2, 0), &why));
  EXPECT_EQ(Lines(dlg.log),
            (std::vector<std::string>{"cursor move 1,6 -> 0", "row selected 1,6 -> 0", "cell action 1,6 -> 0",
                                      "cell action 1,6 -> 0", "dialog key", "cursor move 0,6 -> 0",
                                      "row selected 0,6 -> 0", "cursor move 0,4 -> 0", "row editable 0,4 -> 1",
                                      "enter cell 0,4 -> 1", "edit end 0,4 \"\" -> 1", "validate row 0,4 -> 0",
                                      "cursor move 2,0 -> 0", "row selected 2,0 -> 0", "double-click 2,0 -> 0"}));
  EXPECT_TRUE(dlg.grid.HasFocus());
  // These two calls make requests of their own, so they come after the log has been compared.
  EXPECT_EQ(Narrow(dlg.grid.GetToolTip(0, 0)), "Tipp");
  EXPECT_EQ(dlg.grid.GetChoices(0, 4).size(), 2u);
  dlg.DestroyWindow();
}

TEST_F(GridTest, CallsNamingCellsOutsideTheGridAreIgnored) {
  CPipeGridDlg dlg;
  ASSERT_TRUE(dlg.CreateIndirect(Template()));
  dlg.ShowWindow(SW_SHOW);
  // A valid selection is made first, so that the checks below can tell an ignored call from one
  // that cleared or moved it.
  dlg.grid.SelectRow(1);
  dlg.grid.Redraw(99, 0);
  dlg.grid.Redraw(0, 42);
  // The cell flag calls take the column first and the row second, the reverse of the user actions.
  // Here column 9 is outside the grid, then rows 99 and -3.
  dlg.grid.SetCellFlag(9, 0, VXGF_READONLY);
  dlg.grid.SetCellFlag(0, 99, VXGF_READONLY);
  dlg.grid.SetCellFlag(0, -3, VXGF_READONLY);
  dlg.grid.SelectRow(99);
  dlg.grid.SelectCell(0, 42);
  dlg.grid.SetColVisible(42, FALSE);
  dlg.grid.SetColVisible(-1, FALSE);
  dlg.grid.SetColWidth(0, -4);
  dlg.grid.EnsureVisible(1000);
  EXPECT_EQ(dlg.grid.GetSelectedRow(), 1);
  EXPECT_EQ(dlg.grid.GetColWidth(0), 12);
  EXPECT_EQ(Narrow(dlg.grid.DumpText()), StartWith(1));
  // A flag set on a cell inside the grid shows.
  dlg.grid.SetCellFlag(0, 0, VXGF_USERVALUE);
  // Setting a second flag and clearing it again must leave the first one, so the dump shows <user>
  // without <ro>.
  dlg.grid.SetCellFlag(0, 0, VXGF_READONLY);
  dlg.grid.ClearCellFlag(0, 0, VXGF_READONLY);
  EXPECT_NE(Narrow(dlg.grid.DumpText()).find("- 0: Kupfer<user> |"), std::string::npos);
  dlg.DestroyWindow();
}

// Stored cell flags stay with their rows when rows are inserted (F5, paste)
// or deleted (F6) through the grid; a deleted row takes its flags along.
TEST_F(GridTest, CellFlagsMoveWithTheirRows) {
  CPipeGridDlg dlg;
  ASSERT_TRUE(dlg.CreateIndirect(Template()));
  dlg.ShowWindow(SW_SHOW);
  dlg.grid.SetCellFlag(0, 0, VXGF_MARK);       // Kupfer
  dlg.grid.SetCellFlag(0, 1, VXGF_USERVALUE);  // Stahl
  dlg.grid.SetCellFlag(2, 2, VXGF_MARK2);      // PE-X
  using namespace VxGridAction;
  struct Step {
    std::vector<CUserAction> actions;
    std::vector<std::string> names;  // the rows in order after the step
  };
  // Has the name;kind form that the dialog's paste row answer splits.
  AfxSetClipboardText(L"Messing;Platte");
  const Step steps[] = {
      {{Click(1, 0), Key(VK_F5)}, {"Kupfer", "neu", "Stahl", "PE-X"}},
      {{Click(0, 0), Key(VK_F6)}, {"neu", "Stahl", "PE-X"}},
      {{Click(0, 0), Paste()}, {"Messing", "neu", "Stahl", "PE-X"}},
      {{Click(2, 0), Key(VK_F6)}, {"Messing", "neu", "PE-X"}},
  };
  CString why;
  for (const Step& step : steps) {
    for (const CUserAction& a : step.actions) ASSERT_TRUE(AfxUser::Act(&dlg, IDC_GRID, a, &why)) << Narrow(why);
    // Stops the test on a wrong row count, because the loop below indexes step.names with the same
    // row number.
    ASSERT_EQ(dlg.rows.size(), step.names.size());
    for (size_t row = 0; row < dlg.rows.size(); ++row) {
      SCOPED_TRACE(Narrow(dlg.rows[row].name));
      const CString& name = dlg.rows[row].name;
      EXPECT_EQ(Narrow(name), step.names[row]);
      const DWORD expected0 = name == L"Kupfer" ? DWORD(VXGF_MARK) : name == L"Stahl" ? DWORD(VXGF_USERVALUE) : 0;
      const DWORD expected2 = name == L"PE-X" ? DWORD(VXGF_MARK2) : 0;
      // The mask limits the comparison to the three flags this test sets, so other bits in the
      // result do not matter.
      EXPECT_EQ(dlg.grid.GetCellFlags(0, int(row)) & (VXGF_MARK | VXGF_USERVALUE | VXGF_MARK2), expected0);
      EXPECT_EQ(dlg.grid.GetCellFlags(2, int(row)) & (VXGF_MARK | VXGF_USERVALUE | VXGF_MARK2), expected2);
    }
  }
  dlg.DestroyWindow();
}

// A dialog of n rows that answers only cell values, through its message map.
class CCountDlg : public CDialog {
 public:
  int n = 0;
  CVxGridCtrl grid;
  CCountDlg() : CDialog(IDD_GRIDTEST) {}

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    grid.CreateOnPlaceholder(this, IDC_GRID);
    grid.ClearColumns();
    grid.AddColumn(VXGT_INT, L"Nr", nullptr, 6, VXGF_READONLY);
    grid.EndColumnSetup();
    return TRUE;
  }
  afx_msg void OnValue(NMHDR* pHdr, LRESULT* pResult) {
    auto* nm = reinterpret_cast<VXGRIDNOTIFY*>(pHdr);
    *pResult = 0;
    // Rows from n on are left unanswered, which is what ends the grid's search for the last row.
    if (nm->nRow >= 0 && nm->nRow < n) {
      nm->pValue->SetInt(nm->nRow);
      nm->bHandled = 1;
    }
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCountDlg, CDialog)
ON_NOTIFY(VXGN_VALUE, IDC_GRID, &CCountDlg::OnValue)
END_MESSAGE_MAP()

TEST_F(GridTest, RowCountByDoublingThenHalving) {
  // rows, requests at most: row 0, doubling up to the first missing power
  // of two, then halving between the last two
  const std::vector<std::pair<int, int>> cases = {{0, 1}, {1, 2},   {2, 3},     {3, 5},     {4, 5},
                                                  {5, 7}, {17, 11}, {1024, 21}, {1025, 23}, {100000, 35}};
  // For 17 rows the grid asks for 0, 1, 2, 4, 8, 16 and the missing 32, which is 7 requests, then
  // halves the 16 rows between with 4 more: 11. 1024 rows need 21, since row 1024 is itself the
  // first missing one; a single row more forces a probe of 2048 and one more halving, so 23.
  for (auto [rows, most] : cases) {
    SCOPED_TRACE(rows);
    CCountDlg dlg;
    dlg.n = rows;
    ASSERT_TRUE(dlg.CreateIndirect(Template()));
    // Creating the dialog makes requests too; the reset leaves those of the one Redraw below.
    dlg.grid.ResetRequestCount();
    dlg.grid.Redraw();
    EXPECT_EQ(dlg.grid.GetRowCount(), rows);
    EXPECT_LE(dlg.grid.GetRequestCount(), most);
    dlg.DestroyWindow();
  }
}

TEST_F(GridTest, LayoutKeptUnderItsName) {
  // Widths and a hidden column changed in one run are there in the next;
  // the column that the dialog hides by its flag stays hidden.
  {
    CPipeGridDlg dlg;
    dlg.layoutName = L"Rohrliste";
    CScriptedDriver drv;
    CUserInteractionDriverScope scope(drv);
    // The steps are queued here and run once DoModal has opened the dialog, which is when the grid
    // exists and its columns can be changed.
    drv.Do([&](CWnd&) {
         dlg.grid.SetColWidth(0, 20);
         dlg.grid.SetColVisible(2, FALSE);
       })
        .Press(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  {
    CPipeGridDlg dlg;
    dlg.layoutName = L"Rohrliste";
    CScriptedDriver drv;
    CUserInteractionDriverScope scope(drv);
    drv.Do([&](CWnd& w) {
         EXPECT_EQ(dlg.grid.GetColWidth(0), 20);
         EXPECT_EQ(dlg.grid.GetColWidth(1), 5);
         EXPECT_FALSE(dlg.grid.IsColVisible(2));
         EXPECT_FALSE(dlg.grid.IsColVisible(5));
         EXPECT_EQ(Narrow(AfxSnapshot(&w, IDC_GRID)),
                   "VxGridCtrl 7101 \"\" (CVxGridCtrl)\n"
                   "  columns: Name | Anzahl | Aktiv | Art\n"
                   "  - 0: Kupfer | 3<ro> | [x] | Platte<choice>\n"
                   "  - 1: Stahl | 1<ro> | [ ] | Schlauch<choice>  <colour 1>\n"
                   "  - 2: PE-X | 10<ro> | [x] | Schlauch<choice>\n"
                   "  + 3: (new row)\n");
         // Whether this change outlives Cancel is not tested: the stored list of hidden columns is
         // overwritten below before the name is used again.
         dlg.grid.SetColVisible(2, TRUE);
       })
        .Press(IDCANCEL);
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  }
  // Another name starts from the columns as added.
  CPipeGridDlg other;
  other.layoutName = L"Andere";
  ASSERT_TRUE(other.CreateIndirect(Template()));
  EXPECT_EQ(other.grid.GetColWidth(0), 12);
  other.DestroyWindow();
  // Kept values naming columns outside the grid, or no numbers, are ignored.
  {
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, L"Software\\Vexaro GmbH\\gridlib\\Layouts\\TEST\\Rohrliste"),
              ERROR_SUCCESS);
    // The key path and the digit 1 in the value names match the group, name and column set given
    // in SetUpColumns. Entries go by column: x, -5, 99999999 and the empty one are ignored, so
    // columns 0, 1, 2 and 4 keep 12, 5, 8 and 10, while columns 3 and 5 take 7 and 3. The entries
    // after the sixth have no column.
    key.SetStringValue(L"Widths1", L"x,-5,99999999,7,,3,4,5,6,7,8");
    // Of these only 1 and 5 name columns. Column 2 is no longer listed, so it is visible again.
    key.SetStringValue(L"Hidden1", L"1,42,-2,abc,5");
  }
  CPipeGridDlg dlg;
  dlg.layoutName = L"Rohrliste";
  ASSERT_TRUE(dlg.CreateIndirect(Template()));
  const std::vector<int> widths = {12, 5, 8, 7, 10, 3};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(dlg.grid.GetColWidth(c), widths[c]) << c;
  EXPECT_FALSE(dlg.grid.IsColVisible(1));
  EXPECT_TRUE(dlg.grid.IsColVisible(2));
  EXPECT_EQ(dlg.grid.GetColumnCount(), 6);
  dlg.DestroyWindow();
}

TEST_F(GridTest, ScriptStepOnAHiddenColumnFailsWithTheSnapshot) {
  CPipeGridDlg dlg;
  CScriptedDriver drv;
  CUserInteractionDriverScope scope(drv);
  // The first two steps succeed and leave their mark in the snapshot that the error text carries:
  // the new name Rotguss, and Stahl ticked, with its price enabled and its colour gone. The third
  // step names the hidden column and ends DoModal with an exception, so a normal return counts as
  // a failure.
  drv.EditCell(IDC_GRID, 0, 0, L"Rotguss").CheckCell(IDC_GRID, 1, 3).EditCell(IDC_GRID, 0, 5, L"x");
  try {
    dlg.DoModal();
    FAIL() << "the script should fail";
  } catch (const CUserInteractionError& e) {
    const std::string what = Narrow(e.m_strWhat);
    EXPECT_NE(what.find("column 5 is hidden"), std::string::npos) << what;
    EXPECT_NE(what.find("- 0: Rotguss | 3<ro> | 12.50 | [x] | Platte<choice>"), std::string::npos) << what;
    EXPECT_NE(what.find("* 1: Stahl | 1<ro> | 7.25 | [x] | Schlauch<choice>"), std::string::npos) << what;
  }
}

TEST_F(GridTest, HelpGoesToTheHelpWindowWhenThereIsOne) {
  // The three calls go through the states in order: no main window, a main window without a help
  // window, and both. Only the last may report success.
  EXPECT_FALSE(VxSendUiHelp(0, 112));  // no main window
  CFrameWnd main;
  ASSERT_TRUE(main.Create(nullptr, L"Desktop"));
  AfxSetMainWnd(&main);
  EXPECT_FALSE(VxSendUiHelp(0, 112));  // no help window
  CHelpWnd help;
  ASSERT_TRUE(help.Create(L"base3dUiHelp", L"", WS_CHILD, CRect(0, 0, 10, 10), &main, 1));
  EXPECT_TRUE(VxSendUiHelp(0, 112));
  // No message loop runs in between, so this also requires that the message is delivered before
  // VxSendUiHelp returns.
  ASSERT_EQ(help.got.size(), 1u);
  EXPECT_EQ(help.got[0], (std::pair<WPARAM, LPARAM>(0, 112)));
  help.DestroyWindow();
  // The main window is a local object, so the global pointer to it is cleared before it is
  // destroyed and goes out of scope.
  AfxSetMainWnd(nullptr);
  main.DestroyWindow();
}

}  // namespace
