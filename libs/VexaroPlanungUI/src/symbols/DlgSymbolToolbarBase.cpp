/*
 * Lays out symbol buttons on a grid and keeps the page combo, the arrows and the file index in
 * step. RecalcLayout measures the client area and empties the grid; after that CalcButtonRect
 * gives out one rectangle per symbol and moves a shared row and column cursor, so the order of
 * calls decides the placement. A page change runs SyncFileIndex and then RebuildButtons. The
 * combo's pages have to follow the order of files, or the index comes out wrong.
 */
#include "VexaroPlanungUI/symbols/DlgSymbolToolbarBase.h"

#include <algorithm>

#include "VexaroPlanungUI/App.h"
#include "VexaroPlanungUI/symbols/DlgSymbols.h"
#include "VexaroPlanungUI/symbols/SymbolFile.h"
#include "corebase/DataTree.h"
#include "corebase/WndUtil.h"

BEGIN_MESSAGE_MAP(CDlgSymbolToolbarBase, CModelessDialog)
ON_COMMAND_RANGE(CDlgSymbolToolbarBase::IDC_NEXT, CDlgSymbolToolbarBase::IDC_PREV, &CDlgSymbolToolbarBase::OnPageStep)
ON_CBN_SELCHANGE(CDlgSymbolToolbarBase::IDC_PAGES, &CDlgSymbolToolbarBase::OnSelChange_CmbPages)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgSymbolToolbarBase::CDlgSymbolToolbarBase(UINT nIDTemplate, CWnd* pParent) : CModelessDialog(nIDTemplate, pParent) {
  buttons.reserve(40);
}

CDlgSymbolToolbarBase::~CDlgSymbolToolbarBase() = default;

void CDlgSymbolToolbarBase::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PAGES, pageCombo);
  // The arrows are optional in the template, and DDX_Control fails on a control that is missing.
  if (GetDlgItem(IDC_PREV)) DDX_Control(pDX, IDC_PREV, prevButton);
  if (GetDlgItem(IDC_NEXT)) DDX_Control(pDX, IDC_NEXT, nextButton);
}

BOOL CDlgSymbolToolbarBase::OnInitDialog() {
  CModelessDialog::OnInitDialog();
  SetTooltip(IDC_PREV, planung::Tr("zurück"));
  SetTooltip(IDC_NEXT, planung::Tr("weiter"));
  SetTooltip(IDC_PAGES, planung::Tr("Seiten"));
  ShowWindows({IDC_PREV, IDC_NEXT, IDC_PAGES}, SW_HIDE);
  return TRUE;
}

void CDlgSymbolToolbarBase::OnDestroy() {
  // Runs before the base handler, while the window handle still exists, because ForgetDialog
  // compares it with the current button's parent.
  DlgSymbols::ForgetDialog(this);
  CModelessDialog::OnDestroy();
}

void CDlgSymbolToolbarBase::RecalcLayout(CSize cell) {
  buttonSize = cell;
  const int pages = pageCombo.GetSafeHwnd() ? pageCombo.GetCount() : 0;
  // Two pages get the combo alone; the arrows appear from three pages on.
  const bool arrows = pages > 2, combo = pages > 1;
  if (CWnd* w = GetDlgItem(IDC_PREV)) w->ShowWindow(arrows ? SW_SHOW : SW_HIDE);
  if (CWnd* w = GetDlgItem(IDC_NEXT)) w->ShowWindow(arrows ? SW_SHOW : SW_HIDE);
  if (CWnd* w = GetDlgItem(IDC_PAGES)) w->ShowWindow(combo ? SW_SHOW : SW_HIDE);

  CRect client;
  GetClientRect(&client);
  origin = client;
  origin.OffsetRect(2, 2);
  if (combo) {
    // IDC_PREV serves as anchor even while hidden, so with two pages the grid and the widened
    // combo both start at its left edge.
    CWnd* anchor = GetDlgItem(IDC_PREV) ? GetDlgItem(IDC_PREV) : GetDlgItem(IDC_PAGES);
    if (anchor) {
      CRect r;
      anchor->GetWindowRect(&r);
      ScreenToClient(&r);
      origin.left = r.left;
      origin.top = r.bottom + 5;
    }
    if (!arrows)
      if (CWnd* c = GetDlgItem(IDC_PAGES)) {
        CRect r;
        c->GetWindowRect(&r);
        ScreenToClient(&r);
        c->MoveWindow(origin.left, r.top, r.right - origin.left, r.Height());
      }
  }
  const double dpi = WndUtil::GetDPIMult();
  if (dpi != 1.0) {
    buttonSize.cx = static_cast<int>(buttonSize.cx * dpi);
    buttonSize.cy = static_cast<int>(buttonSize.cy * dpi);
  }
  // Rounds to nearest, so a row that fits at least half counts: 205 pixels at a pitch of 42 give
  // 4.88 and therefore 5 rows.
  rows = static_cast<int>(static_cast<double>(client.bottom - origin.top) / (buttonSize.cy + gap) + 0.5);
  columns = static_cast<int>(static_cast<double>(client.right - origin.left) / (buttonSize.cx + gap) + 0.5);
  std::fill(std::begin(cells), std::end(cells), 0);
  cursorRow = cursorColumn = 0;
}

bool CDlgSymbolToolbarBase::BlockFree(int r, int c, int w, int h) const {
  for (int y = r; y < r + h; ++y)
    for (int x = c; x < c + w; ++x) {
      // The grid is stored row by row. A position outside the array counts as occupied, so no
      // block is placed there.
      const long index = static_cast<long>(columns) * y + x;
      if (index < 0 || index >= kCells || cells[index]) return false;
    }
  return true;
}

// Returns the client rectangle for the next symbol, or an empty one when no place is found. A
// block larger than the grid is first cut to the grid's size.
CRect CDlgSymbolToolbarBase::CalcButtonRect(const CNode* symbol) {
  // factors below 1 count as 1
  int w = std::max(1, Symbols::GetSymbolValueInt(symbol, L"ButtonSizeWidthFactor", 1));
  int h = std::max(1, Symbols::GetSymbolValueInt(symbol, L"ButtonSizeHeightFactor", 1));
  if (symbol && symbol->FindLeaf(L"NewRow")) {
    ++cursorRow;
    cursorColumn = 0;
  }
  w = std::min(w, columns);
  h = std::min(h, rows);
  if (w < 1 || h < 1) return CRect(0, 0, 0, 0);
  // The search may go ten rows past the computed ones, as far as the cells array reaches.
  const int limit = rows + 10;
  if (cursorRow >= limit) return CRect(0, 0, 0, 0);
  int foundR = -1, foundC = -1;
  for (int r = cursorRow; r < limit && foundR < 0; ++r) {
    int c = r == cursorRow ? cursorColumn : 0;
    if (r == cursorRow && cursorColumn + w > columns) continue;
    for (; c < columns; ++c)
      if (BlockFree(r, c, w, h)) {
        foundR = r;
        foundC = c;
        break;
      }
  }
  if (foundR < 0) return CRect(0, 0, 0, 0);
  cursorRow = foundR;
  cursorColumn = foundC;
  CRect rect;
  rect.left = (buttonSize.cx + gap) * foundC + origin.left;
  rect.top = (buttonSize.cy + gap) * foundR + origin.top;
  // A block also covers the gaps inside it: two cells of 40 with a gap of 2 are 2 * 40 + 2 = 82
  // wide.
  rect.right = rect.left + buttonSize.cx * w + gap * (w - 1);
  rect.bottom = rect.top + buttonSize.cy * h + gap * (h - 1);
  for (int y = foundR; y < foundR + h; ++y)
    for (int x = foundC; x < foundC + w; ++x) {
      const long index = static_cast<long>(columns) * y + x;
      if (index >= 0 && index < kCells) cells[index] = 1;
    }
  cursorColumn += w;
  return rect;
}

// Matches a part of DisplayName regardless of case; the first hit wins, and -1 means no hit or no
// combo window.
int CDlgSymbolToolbarBase::FindPageIndex(const wchar_t* text) const {
  if (!pageCombo.GetSafeHwnd()) return -1;
  CString wanted = text ? text : L"";
  wanted.MakeUpper();
  for (int i = 0; i < pageCombo.GetCount(); ++i) {
    const CNode* page = reinterpret_cast<const CNode*>(pageCombo.GetItemData(i));
    CString name = Symbols::GetSymbolValue(page, L"DisplayName");
    name.MakeUpper();
    if (name.Find(wanted) >= 0) return i;
  }
  return -1;
}

// Finds the file of the selected page by adding up page counts. With files of 3 and 2 pages, page
// index 3 is not below 3 but is below 5, so fileIndex becomes 1. A null file counts as 0 pages,
// and without a match fileIndex keeps its value.
void CDlgSymbolToolbarBase::SyncFileIndex() {
  const int s = pageCombo.GetSafeHwnd() ? pageCombo.GetCurSel() : -1;
  if (s < 0 || files.empty()) return;
  int sum = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    sum += files[i] ? files[i]->pageCount : 0;
    if (sum > s) {
      fileIndex = static_cast<int>(i);
      return;
    }
  }
}

void CDlgSymbolToolbarBase::OnSelChange_CmbPages() {
  SyncFileIndex();
  RebuildButtons();
  if (CWnd* parent = GetParent()) parent->PostMessage(kPageMessage, static_cast<WPARAM>(pageCombo.GetCurSel()), 0);
}

void CDlgSymbolToolbarBase::SelectPage(int index) {
  const int count = pageCombo.GetCount();
  if (index == pageCombo.GetCurSel() || index < 0 || index >= count) return;
  pageCombo.SetCurSel(index);
  // SetCurSel raises no CBN_SELCHANGE, so the handler is called directly.
  OnSelChange_CmbPages();
}

void CDlgSymbolToolbarBase::OnPageStep(UINT nID) {
  const int s = pageCombo.GetCurSel();
  const int n = pageCombo.GetCount();
  if (s < 0 || n <= 0) return;
  // Wraps at both ends: with 4 pages, next from 3 gives 0 and previous from 0 gives (0 + 3) % 4 =
  // 3.
  pageCombo.SetCurSel(nID == IDC_NEXT ? (s + 1) % n : (s + n - 1) % n);
  SyncFileIndex();
  RebuildButtons();
}

void CDlgSymbolToolbarBase::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kFillTimer) {
    // A window timer repeats until it is killed; stopping it here gives one fill per start.
    KillTimer(nIDEvent);
    FillPages();
    return;
  }
  CModelessDialog::OnTimer(nIDEvent);
}
