// The grid in virtual mode: columns, cursor and selection, the requests to
// the owning dialog, the user's actions through the window model's control
// interface, the kept layout and the text dump.
#include "gridlib/VxGridCtrl.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "afx/registry.h"

namespace {

constexpr int kRowHeight = 16;     // pixels per row
constexpr int kHeaderHeight = 20;  // pixels of the header line
constexpr int kHelpMessage = 0x06BE;
const wchar_t* const kLayoutRoot = L"Software\\Vexaro GmbH\\gridlib\\Layouts";

struct Column {
  int type = VXGT_TEXT;
  CString header;
  CString format;
  int width = 10;
  DWORD flags = 0;
  int align = VXGA_LEFT;
  bool visible = true;
};

// One answer of the dialog.
struct Answer {
  bool handled = false;
  CVxGridValue value;
  DWORD flags = 0;
  int rowColor = 0;
};

BOOL Refuse(CString* pWhy, const CString& why) {
  if (pWhy) *pWhy = why;
  return FALSE;
}

CString Num(const wchar_t* fmt, int n) {
  CString s;
  s.Format(fmt, n);
  return s;
}

// "1,2,3" → numbers; parts that are no number give -1.
std::vector<int> ParseList(const CString& text) {
  std::vector<int> out;
  int start = 0;
  while (start <= text.GetLength() && !text.IsEmpty()) {
    int comma = text.Find(L',', start);
    CString part = comma < 0 ? text.Mid(start) : text.Mid(start, comma - start);
    part.Trim();
    wchar_t* end = nullptr;
    long v = wcstol(part.GetString(), &end, 10);
    out.push_back(part.IsEmpty() || (end && *end) || v < 0 || v > 100000 ? -1 : int(v));
    if (comma < 0) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace

struct CVxGridCtrl::Impl {
  CVxGridCtrl& self;
  std::vector<Column> cols;
  int columnSet = 0;
  COLORREF bk = RGB(255, 255, 255);
  std::vector<COLORREF> rowColors;
  bool emptyLastRow = false;
  int rowCount = 0;
  bool counted = false;
  std::map<std::pair<int, int>, DWORD> cellFlags;  // (column, row)
  std::set<int> selected;
  int curRow = -1;
  int curCol = 0;
  int top = 0;
  int editedRow = -1;  // the row with an edit that was not validated yet
  CString layoutName;
  CString layoutKey;
  int layoutMode = 0;
  bool inSetup = false;
  mutable long long requests = 0;

  explicit Impl(CVxGridCtrl& s) : self(s) {}

  // ---- requests
  Answer Ask(int code, int row, int col, DWORD flags = 0, const CVxGridValue* in = nullptr, UINT key = 0,
             bool preset = false) const {
    Answer a;
    ++requests;
    CWnd* parent = self.m_hWnd ? self.GetParent() : nullptr;
    if (!parent) return a;
    if (in) a.value = *in;
    VXGRIDNOTIFY nm{};
    nm.hdr.hwndFrom = self.m_hWnd;
    nm.hdr.idFrom = UINT_PTR(self.GetDlgCtrlID());
    nm.hdr.code = UINT(code);
    nm.bHandled = preset ? 1 : 0;
    nm.nCol = col;
    nm.nRow = row;
    nm.nFlags = int32_t(flags);
    nm.pValue = &a.value;
    nm.nKey = uint8_t(key);
    parent->SendMessage(WM_NOTIFY, WPARAM(nm.hdr.idFrom), LPARAM(&nm));
    a.handled = nm.bHandled != 0;
    a.flags = DWORD(nm.nFlags);
    a.rowColor = nm.nRowColor;
    return a;
  }
  bool Alive(HWND h) const { return ::IsWindow(h) && self.m_hWnd == h; }

  bool RowExists(int row) const { return Ask(VXGN_VALUE, row, 0).handled; }

  // Doubling, then halving: a few dozen requests for a large table.
  int CountRows() const {
    if (cols.empty() || !RowExists(0)) return 0;
    int lo = 0;  // exists
    int hi = 1;  // to be tried
    while (hi < INT_MAX / 2 && RowExists(hi)) {
      lo = hi;
      hi *= 2;
    }
    if (hi >= INT_MAX / 2) return lo + 1;
    while (hi - lo > 1) {
      int mid = lo + (hi - lo) / 2;
      (RowExists(mid) ? lo : hi) = mid;
    }
    return lo + 1;
  }
  void Recount() {
    rowCount = CountRows();
    counted = true;
    ClampCursor();
  }
  int Rows() {
    if (!counted) Recount();
    return rowCount;
  }
  int TotalRows() { return Rows() + (emptyLastRow ? 1 : 0); }

  void ClampCursor() {
    int total = rowCount + (emptyLastRow ? 1 : 0);
    for (auto it = selected.begin(); it != selected.end();) it = *it >= total ? selected.erase(it) : std::next(it);
    if (curRow >= total) curRow = total - 1;
    if (editedRow >= total) editedRow = -1;
    int view = RowsInView();
    if (top > std::max(0, total - view)) top = std::max(0, total - view);
  }

  int RowsInView() const {
    CRect rc;
    if (self.m_hWnd) self.GetClientRect(&rc);
    return std::max(1, (rc.Height() - kHeaderHeight) / kRowHeight);
  }

  bool ColInGrid(int col) const { return col >= 0 && col < int(cols.size()); }
  DWORD StoredFlags(int col, int row) const {
    auto it = cellFlags.find({col, row});
    return it == cellFlags.end() ? 0 : it->second;
  }

  // The cell's text as shown, and its flags.
  CString Show(const Answer& a, int col) const {
    const Column& c = cols[col];
    CString s;
    switch (a.value.GetKind()) {
      case CVxGridValue::Int:
        s.Format(c.format.IsEmpty() || c.type != VXGT_INT ? L"%d" : c.format.GetString(), a.value.GetInt());
        break;
      case CVxGridValue::Real:
        s.Format(c.format.IsEmpty() || c.type != VXGT_REAL ? L"%g" : c.format.GetString(), a.value.GetReal());
        break;
      case CVxGridValue::Text: s = a.value.GetText(); break;
      case CVxGridValue::Check: s = a.value.GetCheck() ? L"[x]" : L"[ ]"; break;
      case CVxGridValue::None: s = c.type == VXGT_CHECK ? L"[ ]" : L""; break;
    }
    return s;
  }
  DWORD FlagsOf(const Answer& a, int col, int row) const { return cols[col].flags | StoredFlags(col, row) | a.flags; }
  // Stored flags follow their rows: a row inserted at `row` moves the rows
  // from there down; a row deleted there loses its flags, the rows below move up.
  void ShiftCellFlags(int row, bool inserted) {
    std::map<std::pair<int, int>, DWORD> moved;
    for (const auto& [cell, flags] : cellFlags) {
      const auto [col, r] = cell;
      if (r < row)
        moved[cell] = flags;
      else if (inserted)
        moved[{col, r + 1}] = flags;
      else if (r > row)
        moved[{col, r - 1}] = flags;
    }
    cellFlags.swap(moved);
  }

  static CString States(DWORD f) {
    CString s;
    if (f & VXGF_READONLY) s += L"<ro>";
    if (f & VXGF_DISABLED) s += L"<off>";
    if (f & VXGF_USERVALUE) s += L"<user>";
    if (f & VXGF_CHOICE) s += L"<choice>";
    if (f & VXGF_MARK) s += L"<mark>";
    if (f & VXGF_MARK2) s += L"<mark2>";
    return s;
  }

  // ---- cursor and selection, with their notifications
  void MoveCursor(int row, int col, UINT flags, UINT key) {
    HWND h = self.m_hWnd;
    const int oldRow = curRow;
    if (oldRow != row && editedRow >= 0 && editedRow == oldRow) {
      editedRow = -1;
      Ask(VXGN_VALIDATEROW, oldRow, curCol, 0, nullptr, key);
      if (!Alive(h)) return;
    }
    const bool moved = row != curRow || col != curCol;
    curRow = row;
    curCol = col;
    std::set<int> before = selected;
    if (flags & MK_CONTROL) {
      if (!selected.erase(row)) selected.insert(row);
    } else {
      selected = {row};
    }
    ScrollTo(row);
    if (moved) {
      Ask(VXGN_CURSORMOVE, row, col, 0, nullptr, key);
      if (!Alive(h)) return;
    }
    if (before != selected) Ask(VXGN_ROWSELECTED, row, col, 0, nullptr, key);
  }
  void ScrollTo(int row) {
    int view = RowsInView();
    if (row < top) top = std::max(0, row);
    if (row >= top + view) top = row - view + 1;
  }

  // An edit of a cell: read-only and disabled cells, rows the dialog keeps
  // read-only and cells it refuses to enter are refused; a choice cell takes
  // one of its choices. The cell is drawn again whatever the dialog answers.
  BOOL Edit(int row, int col, CVxGridValue typed, UINT key, CString* pWhy) {
    const HWND h = self.m_hWnd;
    const bool newRow = row >= rowCount;
    Answer cur;
    if (!newRow) cur = Ask(VXGN_VALUE, row, col);
    if (!Alive(h)) return TRUE;
    const DWORD f = FlagsOf(cur, col, row);
    const bool isCheck = cols[col].type == VXGT_CHECK || cur.value.GetKind() == CVxGridValue::Check;
    if (f & VXGF_DISABLED) return Refuse(pWhy, Num(L"the cell in row %d is disabled", row) + Num(L" (column %d)", col));
    if (f & VXGF_READONLY)
      return Refuse(pWhy, Num(L"the cell in row %d is read-only", row) + Num(L" (column %d)", col));
    if (isCheck != (typed.GetKind() == CVxGridValue::Check))
      return Refuse(pWhy,
                    isCheck ? CString(L"the cell is a check box: tick it") : CString(L"the cell is no check box"));
    if (!Ask(VXGN_ROWEDITABLE, row, col, 0, nullptr, key, true).handled || !Alive(h))
      return Alive(h) ? Refuse(pWhy, Num(L"row %d is not editable", row)) : TRUE;
    if (!Ask(VXGN_ENTERCELL, row, col, 0, nullptr, key, true).handled || !Alive(h))
      return Alive(h) ? Refuse(pWhy, Num(L"the cell in row %d cannot be entered", row)) : TRUE;
    DWORD extra = 0;
    if ((f & VXGF_CHOICE) && !(key == VK_DELETE && typed.GetText().IsEmpty())) {
      Answer c = Ask(VXGN_CHOICES, row, col);
      if (!Alive(h)) return TRUE;
      const auto& choices = c.value.GetChoices();
      auto it = std::find_if(choices.begin(), choices.end(),
                             [&](const CString& s) { return s.CompareNoCase(typed.GetText()) == 0; });
      if (it == choices.end()) return Refuse(pWhy, L"the cell offers no choice \"" + typed.GetText() + L"\"");
      typed.SetText(*it);
      extra = DWORD(it - choices.begin());
    }
    Answer done = Ask(VXGN_EDITEND, row, col, extra, &typed, key);
    if (!Alive(h)) return TRUE;
    if (done.handled) editedRow = row;
    if (newRow && done.handled) {
      Recount();
    } else {
      Ask(VXGN_VALUE, row, col);  // drawn again: the new value, or the old one after a refusal
    }
    return TRUE;
  }

  // ---- layout
  CString LayoutPath() const {
    CString name = layoutName;
    name.Replace(L'\\', L'_');
    CString key = layoutKey.IsEmpty() ? CString(L"Default") : layoutKey;
    key.Replace(L'\\', L'_');
    return CString(kLayoutRoot) + L"\\" + key + L"\\" + name;
  }
  bool Keeps() const { return layoutMode != 0 && !layoutName.IsEmpty() && !cols.empty(); }
  void Save() const {
    if (!Keeps() || inSetup) return;
    CString widths, hidden;
    for (int i = 0; i < int(cols.size()); ++i) {
      widths += (i ? L"," : L"") + Num(L"%d", cols[i].width);
      if (!cols[i].visible && !(cols[i].flags & VXGF_HIDDEN)) hidden += (hidden.IsEmpty() ? L"" : L",") + Num(L"%d", i);
    }
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, LayoutPath()) != ERROR_SUCCESS) return;
    key.SetStringValue(Num(L"Widths%d", columnSet), widths);
    key.SetStringValue(Num(L"Hidden%d", columnSet), hidden);
  }
  // Entries naming a column outside the grid, or no number, are ignored.
  void Load() {
    if (!Keeps()) return;
    CRegKey key;
    if (key.Open(HKEY_CURRENT_USER, LayoutPath(), KEY_READ) != ERROR_SUCCESS) return;
    auto read = [&](const CString& name, CString& out) {
      wchar_t buf[1024] = {};
      ULONG chars = 1024;
      if (key.QueryStringValue(name, buf, &chars) != ERROR_SUCCESS) return false;
      buf[1023] = 0;
      out = buf;
      return true;
    };
    CString text;
    if (read(Num(L"Widths%d", columnSet), text)) {
      std::vector<int> w = ParseList(text);
      for (int i = 0; i < int(w.size()) && i < int(cols.size()); ++i)
        if (w[i] > 0) cols[i].width = w[i];
    }
    if (read(Num(L"Hidden%d", columnSet), text)) {
      for (int i : ParseList(text))
        if (ColInGrid(i) && !(cols[i].flags & VXGF_HIDDEN)) cols[i].visible = false;
    }
  }
};

// ----------------------------------------------------------------------------

const wchar_t* VxGridCodeName(int code) {
  for (const auto& c : kVxGridCodes)
    if (c.code == code) return c.name;
  return L"";
}

IMPLEMENT_DYNAMIC(CVxGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CVxGridCtrl, CWnd)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CVxGridCtrl::CVxGridCtrl() : m_p(new Impl(*this)) {}

CVxGridCtrl::~CVxGridCtrl() {
  if (m_hWnd) DestroyWindow();
  delete m_p;
}

BOOL CVxGridCtrl::CreateOnPlaceholder(CWnd* pParent, UINT nID) {
  if (!pParent || m_hWnd) return FALSE;
  CWnd* holder = pParent->GetDlgItem(int(nID));
  if (!holder) return FALSE;
  CRect rc;
  holder->GetWindowRect(&rc);
  pParent->ScreenToClient(&rc);
  DWORD style = WS_CHILD | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL |
                (holder->GetStyle() & (WS_VISIBLE | WS_DISABLED | WS_GROUP));
  holder->DestroyWindow();
  return Create(L"VxGridCtrl", L"", style, rc, pParent, nID);
}

void CVxGridCtrl::PreSubclassWindow() { CWnd::PreSubclassWindow(); }

void CVxGridCtrl::PostNcDestroy() { CWnd::PostNcDestroy(); }

void CVxGridCtrl::OnDestroy() { CWnd::OnDestroy(); }

void CVxGridCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_p->counted) m_p->ClampCursor();
}

// ---- set-up

void CVxGridCtrl::ClearColumns() {
  m_p->cols.clear();
  m_p->inSetup = true;
}

int CVxGridCtrl::AddColumn(int nType, LPCTSTR lpszHeader, LPCTSTR lpszFormat, int nWidth, DWORD dwFlags, int nAlign) {
  Column c;
  c.type = nType;
  c.header = lpszHeader ? lpszHeader : L"";
  c.format = lpszFormat ? lpszFormat : L"";
  c.width = nWidth > 0 ? nWidth : 1;
  c.flags = dwFlags;
  c.align = nAlign;
  c.visible = !(dwFlags & VXGF_HIDDEN);
  m_p->cols.push_back(c);
  return int(m_p->cols.size()) - 1;
}

void CVxGridCtrl::SetColumnSet(int nSet) { m_p->columnSet = nSet; }
int CVxGridCtrl::GetColumnSet() const { return m_p->columnSet; }

void CVxGridCtrl::EndColumnSetup() {
  m_p->inSetup = false;
  m_p->Load();
  m_p->cellFlags.clear();
  m_p->selected.clear();
  m_p->curRow = -1;
  m_p->curCol = 0;
  m_p->top = 0;
  m_p->editedRow = -1;
  m_p->counted = false;
}

void CVxGridCtrl::SetBkColor(COLORREF color) { m_p->bk = color; }
void CVxGridCtrl::SetRowColors(const std::vector<COLORREF>& colors) { m_p->rowColors = colors; }

// ---- drawing and rows

void CVxGridCtrl::Redraw(int nRow, int nCol) {
  if (nRow < 0 && nCol < 0) {
    m_p->Recount();
    Invalidate();
    return;
  }
  // A single cell or row is drawn again when it is in the grid; others are ignored.
  if (nRow >= m_p->TotalRows() || (nCol >= 0 && !m_p->ColInGrid(nCol))) return;
  Invalidate();
}

int CVxGridCtrl::GetRowCount() const { return m_p->Rows(); }
void CVxGridCtrl::SetEmptyLastRow(BOOL bOn) { m_p->emptyLastRow = bOn != FALSE; }
BOOL CVxGridCtrl::HasEmptyLastRow() const { return m_p->emptyLastRow; }

// ---- columns

int CVxGridCtrl::GetColumnCount() const { return int(m_p->cols.size()); }
int CVxGridCtrl::GetColumnType(int nCol) const { return m_p->ColInGrid(nCol) ? m_p->cols[nCol].type : -1; }
DWORD CVxGridCtrl::GetColumnFlags(int nCol) const { return m_p->ColInGrid(nCol) ? m_p->cols[nCol].flags : 0; }
CString CVxGridCtrl::GetColumnHeader(int nCol) const {
  return m_p->ColInGrid(nCol) ? m_p->cols[nCol].header : CString();
}

void CVxGridCtrl::SetColVisible(int nCol, BOOL bVisible) {
  if (!m_p->ColInGrid(nCol)) return;
  m_p->cols[nCol].visible = bVisible != FALSE;
  if (!bVisible && m_p->curCol == nCol) m_p->curCol = 0;
  m_p->Save();
}

BOOL CVxGridCtrl::IsColVisible(int nCol) const { return m_p->ColInGrid(nCol) && m_p->cols[nCol].visible; }

void CVxGridCtrl::SetColWidth(int nCol, int nWidth) {
  if (!m_p->ColInGrid(nCol) || nWidth <= 0) return;
  m_p->cols[nCol].width = nWidth;
  m_p->Save();
}

int CVxGridCtrl::GetColWidth(int nCol) const { return m_p->ColInGrid(nCol) ? m_p->cols[nCol].width : 0; }

// ---- cells, selection, cursor

void CVxGridCtrl::SetCellFlag(int nCol, int nRow, DWORD dwFlag) {
  if (!m_p->ColInGrid(nCol) || nRow < 0 || nRow >= m_p->TotalRows()) return;
  m_p->cellFlags[{nCol, nRow}] |= dwFlag;
}

void CVxGridCtrl::ClearCellFlag(int nCol, int nRow, DWORD dwFlag) {
  auto it = m_p->cellFlags.find({nCol, nRow});
  if (it == m_p->cellFlags.end()) return;
  it->second &= ~dwFlag;
  if (!it->second) m_p->cellFlags.erase(it);
}

DWORD CVxGridCtrl::GetCellFlags(int nCol, int nRow) const {
  if (!m_p->ColInGrid(nCol) || nRow < 0) return 0;
  Answer a = m_p->Ask(VXGN_VALUE, nRow, nCol);
  return m_p->FlagsOf(a, nCol, nRow);
}

void CVxGridCtrl::SelectRow(int nRow) {
  if (nRow < 0) {
    m_p->selected.clear();
    m_p->curRow = -1;
    return;
  }
  if (nRow >= m_p->TotalRows()) return;
  m_p->selected = {nRow};
  m_p->curRow = nRow;
  m_p->ScrollTo(nRow);
}

int CVxGridCtrl::GetSelectedRow() const { return m_p->selected.empty() ? -1 : *m_p->selected.begin(); }
std::vector<int> CVxGridCtrl::GetSelectedRows() const { return {m_p->selected.begin(), m_p->selected.end()}; }

void CVxGridCtrl::SelectCell(int nRow, int nCol) {
  if (nRow < 0 || nRow >= m_p->TotalRows() || !m_p->ColInGrid(nCol)) return;
  SelectRow(nRow);
  m_p->curCol = nCol;
}

int CVxGridCtrl::GetCurrentRow() const { return m_p->curRow; }
int CVxGridCtrl::GetCurrentColumn() const { return m_p->curCol; }
BOOL CVxGridCtrl::HasFocus() const {
  CWnd* focus = CWnd::GetFocus();
  return m_hWnd && focus && focus->m_hWnd == m_hWnd;
}

// ---- view

int CVxGridCtrl::GetTopRow() const { return m_p->top; }
int CVxGridCtrl::GetRowsInView() const { return m_p->RowsInView(); }
void CVxGridCtrl::EnsureVisible(int nRow) {
  if (nRow >= 0 && nRow < m_p->TotalRows()) m_p->ScrollTo(nRow);
}

// ---- layout

void CVxGridCtrl::SetLayoutName(LPCTSTR lpszName, int nMode, LPCTSTR lpszKey) {
  m_p->layoutName = lpszName ? lpszName : L"";
  m_p->layoutMode = nMode;
  m_p->layoutKey = lpszKey ? lpszKey : L"";
}

CString CVxGridCtrl::GetLayoutName() const { return m_p->layoutName; }
void CVxGridCtrl::SaveLayout() const { m_p->Save(); }

// ---- requests made by hand

BOOL CVxGridCtrl::GetCellText(int nRow, int nCol, CString& text) const {
  text.Empty();
  if (!m_p->ColInGrid(nCol) || nRow < 0) return FALSE;
  Answer a = m_p->Ask(VXGN_VALUE, nRow, nCol);
  if (!a.handled) return FALSE;
  text = m_p->Show(a, nCol);
  return TRUE;
}

CString CVxGridCtrl::GetToolTip(int nRow, int nCol) const {
  if (!m_p->ColInGrid(nCol) || nRow < 0) return CString();
  Answer a = m_p->Ask(VXGN_TOOLTIP, nRow, nCol);
  return a.handled ? a.value.GetText() : CString();
}

std::vector<CString> CVxGridCtrl::GetChoices(int nRow, int nCol) const {
  if (!m_p->ColInGrid(nCol) || nRow < 0) return {};
  Answer a = m_p->Ask(VXGN_CHOICES, nRow, nCol);
  return a.handled ? a.value.GetChoices() : std::vector<CString>();
}

CString CVxGridCtrl::DumpText(BOOL bAllRows) const {
  Impl& p = *m_p;
  CString out = L"columns: ";
  bool first = true;
  for (const Column& c : p.cols) {
    if (!c.visible) continue;
    CString h = c.header;
    h.Replace(L"\n", L" ");
    out += (first ? L"" : L" | ") + h;
    first = false;
  }
  out += L"\n";
  const int total = p.TotalRows();
  const int from = bAllRows ? 0 : p.top;
  const int to = bAllRows ? total : std::min(total, p.top + p.RowsInView());
  for (int row = from; row < to; ++row) {
    if (row >= p.rowCount) {
      out += (p.selected.count(row) ? L"* " : L"+ ") + Num(L"%d: (new row)\n", row);
      continue;
    }
    CString line = (p.selected.count(row) ? L"* " : L"- ") + Num(L"%d: ", row);
    bool firstCell = true;
    int colour = 0;
    for (int col = 0; col < int(p.cols.size()); ++col) {
      if (!p.cols[col].visible) continue;
      Answer a = p.Ask(VXGN_VALUE, row, col);
      if (!a.handled) break;  // beyond the data after all
      line += (firstCell ? L"" : L" | ") + p.Show(a, col) + Impl::States(p.FlagsOf(a, col, row) & ~VXGF_HIDDEN);
      if (firstCell) colour = a.rowColor;
      firstCell = false;
    }
    // The row's colour, when its index names an entry of the table.
    if (colour > 0 && colour < int(p.rowColors.size())) line += Num(L"  <colour %d>", colour);
    out += line + L"\n";
  }
  return out;
}

long long CVxGridCtrl::GetRequestCount() const { return m_p->requests; }
void CVxGridCtrl::ResetRequestCount() { m_p->requests = 0; }

// ---- the control interface

void CVxGridCtrl::DescribeItems(std::vector<CString>& lines) const {
  CString dump = DumpText(FALSE);
  int start = 0;
  while (start < dump.GetLength()) {
    int nl = dump.Find(L'\n', start);
    if (nl < 0) nl = dump.GetLength();
    lines.push_back(dump.Mid(start, nl - start));
    start = nl + 1;
  }
}

// Carries out a user's action on the grid (clicks on cells and headers, edit, check, keys, copy,
// paste) as the window would; FALSE with the reason in `pWhy` for a cell or action it does not take.
BOOL CVxGridCtrl::ApplyUserAction(const CUserAction& action, CString* pWhy) {
  Impl& p = *m_p;
  const HWND h = m_hWnd;
  if (!h) return Refuse(pWhy, L"the grid is gone");
  const int total = p.TotalRows();
  // The cell an action names: inside the grid, in a visible column.
  auto cellOk = [&](int row, int col) {
    if (row < 0 || row >= total) return Refuse(pWhy, Num(L"there is no row %d", row));
    if (!p.ColInGrid(col)) return Refuse(pWhy, Num(L"there is no column %d", col));
    if (!p.cols[col].visible) return Refuse(pWhy, Num(L"column %d is hidden", col));
    return TRUE;
  };
  auto focus = [&] {
    if (!HasFocus()) SetFocus();
    return p.Alive(h);
  };
  int row = action.nRow;
  int col = action.nColumn;
  switch (action.kind) {
    case CUserAction::Click: {
      if (row < 0 && !action.text.IsEmpty()) {
        // A row found by the text of its first visible column.
        int first = -1;
        for (int c = 0; c < int(p.cols.size()) && first < 0; ++c)
          if (p.cols[c].visible) first = c;
        for (int r = 0; first >= 0 && r < p.rowCount && row < 0; ++r) {
          CString text;
          if (GetCellText(r, first, text) && text.CompareNoCase(action.text) == 0) row = r;
        }
        if (row < 0) return Refuse(pWhy, L"there is no row \"" + action.text + L"\"");
        col = first;
      }
      if (!cellOk(row, col) || !focus()) return FALSE;
      p.MoveCursor(row, col, action.nFlags, 0);
      if (!p.Alive(h) || row >= p.rowCount) return TRUE;
      Answer a = p.Ask(VXGN_VALUE, row, col);
      if (p.Alive(h) && (p.FlagsOf(a, col, row) & VXGF_ACTION) && !(p.FlagsOf(a, col, row) & VXGF_DISABLED))
        p.Ask(VXGN_CELLACTION, row, col);
      return TRUE;
    }
    case CUserAction::DoubleClick:
      if (row < 0) {
        row = p.curRow;
        col = p.curCol;
      }
      if (!cellOk(row, col) || !focus()) return FALSE;
      p.MoveCursor(row, col, 0, 0);
      if (p.Alive(h)) p.Ask(VXGN_DBLCLICK, row, col);
      return TRUE;
    case CUserAction::RightClick:
      if (row < 0) return Refuse(pWhy, L"a right-click on the grid names a cell");
      if (!cellOk(row, col) || !focus()) return FALSE;
      p.MoveCursor(row, col, 0, 0);
      if (p.Alive(h)) p.Ask(VXGN_CELLMENU, row, col);
      return TRUE;
    case CUserAction::HeaderClick:
    case CUserAction::HeaderRightClick:
      if (!p.ColInGrid(col)) return Refuse(pWhy, Num(L"there is no column %d", col));
      if (!p.cols[col].visible) return Refuse(pWhy, Num(L"column %d is hidden", col));
      p.Ask(action.kind == CUserAction::HeaderClick ? VXGN_HEADERCLICK : VXGN_HEADERRCLICK, -1, col);
      return TRUE;
    case CUserAction::EditCell:
    case CUserAction::CheckItem: {
      if (row < 0) {
        row = p.curRow;
        col = p.curCol;
      }
      if (!cellOk(row, col) || !focus()) return FALSE;
      p.MoveCursor(row, col, 0, 0);
      if (!p.Alive(h)) return TRUE;
      CVxGridValue typed;
      if (action.kind == CUserAction::CheckItem)
        typed.SetCheck(action.nFlags != 0);
      else
        typed.SetText(action.text);
      return p.Edit(row, col, typed, 0, pWhy);
    }
    case CUserAction::Key:
      if (!focus()) return FALSE;
      {
        MSG m{h, WM_KEYDOWN, action.nKey, 1, 0, {0, 0}};
        if (!AfxPreTranslateMessage(&m)) ::SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
        MSG up{h, WM_KEYUP, action.nKey, 1, 0, {0, 0}};
        if (::IsWindow(h) && !AfxPreTranslateMessage(&up)) ::SendMessage(up.hwnd, up.message, up.wParam, up.lParam);
      }
      return TRUE;
    case CUserAction::Copy: {
      if (!focus()) return FALSE;
      std::vector<int> rows(p.selected.begin(), p.selected.end());
      if (rows.empty() && p.curRow >= 0) rows.push_back(p.curRow);
      CString text;
      bool any = false;
      for (int r : rows) {
        if (r >= p.rowCount) continue;
        Answer a = p.Ask(VXGN_COPYROW, r, p.curCol);
        if (!p.Alive(h)) return TRUE;
        if (!a.handled) continue;
        text += (any ? L"\r\n" : L"") + a.value.GetText();
        any = true;
      }
      if (any) AfxSetClipboardText(text);
      return TRUE;
    }
    case CUserAction::Paste: {
      if (!focus()) return FALSE;
      CString text = AfxGetClipboardText();
      text.Replace(L"\r\n", L"\n");
      int at = p.curRow >= 0 ? p.curRow : p.rowCount;
      bool taken = false;
      int start = 0;
      while (start < text.GetLength()) {
        int nl = text.Find(L'\n', start);
        if (nl < 0) nl = text.GetLength();
        CVxGridValue line;
        line.SetText(text.Mid(start, nl - start));
        start = nl + 1;
        Answer a = p.Ask(VXGN_PASTEROW, at, p.curCol, 0, &line);
        if (!p.Alive(h)) return TRUE;
        if (!a.handled) break;
        p.ShiftCellFlags(at, true);
        taken = true;
        ++at;
      }
      if (taken) Redraw();
      return TRUE;
    }
    case CUserAction::Char: return Refuse(pWhy, L"type into a cell with an edit of the cell");
    default: return Refuse(pWhy, L"the grid does not take this action");
  }
}

void CVxGridCtrl::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  Impl& p = *m_p;
  const HWND h = m_hWnd;
  const int total = p.TotalRows();
  const int row = p.curRow;
  const int col = p.curCol;
  auto moveTo = [&](int r, int c) {
    if (total == 0) return;
    r = std::clamp(r, 0, total - 1);
    p.MoveCursor(r, c, 0, nChar);
  };
  auto visibleCol = [&](int from, int step) {
    for (int c = from; c >= 0 && c < int(p.cols.size()); c += step)
      if (p.cols[c].visible) return c;
    return col;
  };
  switch (nChar) {
    case VK_F5: {
      const int at = row >= 0 ? row : p.rowCount;
      Answer a = p.Ask(VXGN_INSERTROW, at, col, 0, nullptr, nChar);
      if (p.Alive(h) && a.handled) {
        p.ShiftCellFlags(at, true);
        Redraw();
      }
      break;
    }
    case VK_F6: {
      std::vector<int> rows(p.selected.rbegin(), p.selected.rend());
      if (rows.empty() && row >= 0) rows.push_back(row);
      bool any = false;
      for (int r : rows) {
        if (r >= p.rowCount) continue;
        Answer a = p.Ask(VXGN_DELETEROWS, r, col, 0, nullptr, nChar);
        if (!p.Alive(h)) return;
        if (!a.handled) break;
        p.ShiftCellFlags(r, false);
        any = true;
      }
      if (any) {
        p.selected.clear();
        if (row >= 0) p.selected.insert(row);
        Redraw();
      }
      break;
    }
    case VK_F8:
      if (row >= 0 && row < p.rowCount) p.Ask(VXGN_CELLACTION, row, col, 0, nullptr, nChar);
      break;
    case VK_DELETE:
      if (row >= 0 && p.ColInGrid(col) && p.cols[col].type != VXGT_CHECK) {
        CVxGridValue empty;
        empty.SetText(CString());
        p.Edit(row, col, empty, nChar, nullptr);
      }
      break;
    case VK_HOME: moveTo(0, col); break;
    case VK_END: moveTo(total - 1, col); break;
    case VK_PRIOR: moveTo(row - p.RowsInView(), col); break;
    case VK_NEXT: moveTo(row + p.RowsInView(), col); break;
    case VK_UP: moveTo(row - 1, col); break;
    case VK_DOWN: moveTo(row + 1, col); break;
    case VK_LEFT: moveTo(std::max(row, 0), visibleCol(col - 1, -1)); break;
    case VK_RIGHT: moveTo(std::max(row, 0), visibleCol(col + 1, 1)); break;
    default: break;
  }
}

// ---- actions

namespace VxGridAction {
CUserAction EditCell(int nRow, int nCol, const CString& text) {
  return CUserAction::Make(CUserAction::EditCell, nRow, nCol, text);
}
CUserAction Tick(int nRow, int nCol, BOOL bCheck) {
  return CUserAction::Make(CUserAction::CheckItem, nRow, nCol, CString(), bCheck ? 1 : 0);
}
CUserAction Choose(int nRow, int nCol, const CString& text) { return EditCell(nRow, nCol, text); }
CUserAction Click(int nRow, int nCol, UINT nFlags) {
  return CUserAction::Make(CUserAction::Click, nRow, nCol, CString(), nFlags);
}
CUserAction DoubleClick(int nRow, int nCol) { return CUserAction::Make(CUserAction::DoubleClick, nRow, nCol); }
CUserAction CellMenu(int nRow, int nCol) { return CUserAction::Make(CUserAction::RightClick, nRow, nCol); }
CUserAction HeaderClick(int nCol) { return CUserAction::Make(CUserAction::HeaderClick, -1, nCol); }
CUserAction HeaderRightClick(int nCol) { return CUserAction::Make(CUserAction::HeaderRightClick, -1, nCol); }
CUserAction Key(UINT nVirtKey) {
  CUserAction a = CUserAction::Make(CUserAction::Key);
  a.nKey = nVirtKey;
  return a;
}
CUserAction Copy() { return CUserAction::Make(CUserAction::Copy); }
CUserAction Paste() { return CUserAction::Make(CUserAction::Paste); }
}  // namespace VxGridAction

BOOL VxSendUiHelp(WPARAM wParam, LPARAM lParam) {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->m_hWnd) return FALSE;
  for (CWnd* w = main->GetWindow(GW_CHILD); w; w = w->GetNextWindow(GW_HWNDNEXT)) {
    if (w->GetClassName() == L"base3dUiHelp") {
      w->SendMessage(kHelpMessage, wParam, lParam);
      return TRUE;
    }
  }
  return FALSE;
}
