// The protocol tab: entries and counts, filters, scrolling, painting, the
// click that leads to the element, the context menu and the saved file.
#include "ProtocolView.h"

#include <afx/textfile.h>
#include <afx/ui/commdlg.h>
#include <afx/ui/driver.h>
#include <afx/ui/helpid.h>

#include <algorithm>
#include <cmath>

#include "DeskText.h"
#include "MainFrame.h"
#include "ResultsView.h"

bool ProtocolLog::s_soundOnErrors = false;

namespace {
// Empty text counts as one line, and "a\nb" as two. The result must match the number of lines
// ProtocolDrawnLines returns, because scrolling and hit testing rely on this count while painting
// uses the split text.
int LineCount(const CString& text) {
  int n = 1;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] == L'\n') ++n;
  return n;
}

// Maps kinds without a filter box to -1, so the result can be tested before it indexes m_shown.
int KindIndex(int kind) { return kind >= 0 && kind <= 2 ? kind : -1; }
}  // namespace

// ---- the entries

bool ProtocolLog::Listed(const CString& text) const {
  return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e->text == text; });
}

// Text that is already listed is refused whatever its kind. A full log drops its oldest entry to
// make room, and the new one starts as a hint (kind 2).
bool ProtocolLog::AddText(const CString& text) {
  if (Listed(text)) return false;
  if (m_entries.size() >= kMaxEntries) m_entries.erase(m_entries.begin());
  auto e = std::make_unique<CAusgabePageHelper>();
  e->text = text;
  e->kind = 2;
  e->lines = LineCount(text);
  m_entries.push_back(std::move(e));
  return true;
}

bool ProtocolLog::AddMessage(int kind, const CString& text) {
  const bool added = AddText(text);
  // Errors and warnings are counted even when the text is a duplicate, so the totals of a check
  // can exceed the number of listed entries.
  if (kind == 0) ++m_errors;
  if (kind == 1) ++m_warnings;
  // The last entry is the new one only when AddText added it; otherwise its kind must not be
  // touched.
  if (added && (kind == 0 || kind == 1)) m_entries.back()->kind = kind;
  return added;
}

bool ProtocolLog::AddEntry(std::unique_ptr<CAusgabePageHelper> entry) {
  if (!entry) return false;
  if (entry->kind == 0) ++m_errors;
  if (entry->kind == 1) ++m_warnings;
  for (const auto& e : m_entries)
    if (e->text == entry->text && e->object == entry->object) return false;
  entry->lines = LineCount(entry->text);
  m_entries.push_back(std::move(entry));
  return true;
}

void ProtocolLog::CheckStarted(const CString* text) {
  AddText(text ? *text : DeskText(L"Projekt wird geprüft..."));
  // The counters restart for the new check; entries from earlier checks stay in the list.
  m_errors = m_warnings = m_hints = 0;
}

CString ProtocolLog::CheckFinished(const CString* text) {
  CString line = text ? *text : DeskText(L"...Prüfung beendet");
  // Leading dots are removed from the built-in text only; a caller's text is used as given.
  if (!text) line.TrimLeft(L'.');
  if (m_errors || m_warnings) {
    CString format = DeskText(L", (%d) Fehler und (%d) Warnungen") + L".";
    // The parentheses are removed before formatting. With the German text, 2 errors and 1 warning
    // give ", 2 Fehler und 1 Warnungen.", and a check without either gets no such addition.
    format.Remove(L'(');
    format.Remove(L')');
    CString counts;
    counts.Format(format, m_errors, m_warnings);
    line += counts;
    if (s_soundOnErrors) ::MessageBeep(MB_ICONASTERISK);
  }
  // Kind -1 has no filter box, so the closing line remains visible whichever boxes are off.
  if (AddText(line)) m_entries.back()->kind = -1;
  m_errors = m_warnings = m_hints = 0;
  return line;
}

void ProtocolLog::SetShown(int kind, bool shown) {
  if (KindIndex(kind) >= 0) m_shown[kind] = shown;
}

// Kinds outside 0 to 2 count as shown, and the order of the test keeps them from indexing m_shown.
bool ProtocolLog::IsShown(int kind) const { return KindIndex(kind) < 0 || m_shown[kind]; }

bool ProtocolLog::IsVisible(const CAusgabePageHelper& entry) const { return IsShown(entry.kind); }

int ProtocolLog::VisibleLines() const {
  int n = 0;
  for (const auto& e : m_entries)
    if (IsVisible(*e)) n += e->lines;
  return n;
}

// Walks the visible entries from y0, the top of the first one, which is negative once the list is
// scrolled. With a line height of 16 and y0 = -32, an entry of three lines covers -32 to 16, so y
// = 10 hits it. The bounds are exclusive, so y = 16 hits nothing. The loop continues after a hit
// to clear the selection of the other visible entries.
CAusgabePageHelper* ProtocolLog::Select(int y, int y0, int lineHeight) {
  CAusgabePageHelper* hit = nullptr;
  int top = y0;
  for (const auto& e : m_entries) {
    if (!IsVisible(*e)) continue;
    const int bottom = top + e->lines * lineHeight;
    const bool inside = !hit && y > top && y < bottom;
    e->selected = inside;
    if (inside) hit = e.get();
    top = bottom;
  }
  return hit;
}

bool ProtocolLog::Save(const CString& path, CString& error) const {
  CStringArray lines;
  // The saved file follows the filter boxes: hidden entries are left out, and texts are written
  // without the indent used for drawing.
  for (const auto& e : m_entries)
    if (IsVisible(*e)) lines.Add(e->text);
  return afx::WriteTextLines(path, lines, afx::TextEncoding::Utf8, &error, L"\n");
}

std::vector<CString> ProtocolDrawnLines(const CString& text) {
  std::vector<CString> out;
  CString line;
  // Lines after the first are indented by four blanks to show that they belong to the same entry.
  auto flush = [&] {
    out.push_back(out.empty() ? line : L"    " + line);
    line.Empty();
  };
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\n') {
      flush();
    } else if (c == L'\t') {
      // A tab adds at least one blank and fills up to a multiple of four: "ab" grows to 4
      // characters, "abcd" to 8. The indent is added later, but being four wide it keeps the
      // columns aligned.
      do line += L' ';
      while (line.GetLength() % 4 != 0);
    } else {
      line += c;
    }
  }
  flush();
  return out;
}

// ---- reports of a network module

CString PublishedReportText(const CString& report) {
  CString t = report;
  t.Replace(L"\r\n", L"\n");
  int previous = t.Find(L'\n');
  // The first break stays, and a later one becomes a blank if it is less than 32 characters after
  // the last break kept. With breaks at 10, 30 and 50, the one at 30 is replaced (distance 20) and
  // the one at 50 is kept (distance 40), since the distance still counts from 10.
  for (int i = previous < 0 ? -1 : t.Find(L'\n', previous + 1); i >= 0; i = t.Find(L'\n', i + 1)) {
    if (i - previous < 32)
      t.SetAt(i, L' ');
    else
      previous = i;
  }
  // Runs of blanks shrink to one. Eight in a row lose seven at once, shorter runs lose one per
  // pass, and the search restarts from the beginning until no pair is left.
  for (int at = t.Find(L"  "); at >= 0; at = t.Find(L"  ")) t.Delete(at, t.Mid(at, 8) == L"        " ? 7 : 1);
  // Only the first comma that is followed by a break has that break turned into a blank.
  if (const int comma = t.Find(L",\n"); comma >= 0) t.SetAt(comma + 1, L' ');
  t.TrimRight(L" \n");
  return t;
}

void PublishReports(ProtocolLog& log, const std::vector<ProtocolReport>& reports) {
  log.CheckStarted(nullptr);
  for (const ProtocolReport& r : reports) {
    // Report kinds are numbered differently from log kinds: 1 becomes an error (0), 2 a warning
    // (1), and others are skipped.
    if (r.kind != 1 && r.kind != 2) continue;
    CString line = PublishedReportText(r.text);
    // The breaks kept by PublishedReportText become blanks too, so each report takes one line in
    // the log.
    line.Replace(L'\n', L' ');
    log.AddMessage(r.kind == 1 ? 0 : 1, line);
  }
  log.CheckFinished(nullptr);
}

// ---- the window

IMPLEMENT_DYNCREATE(CProtokollView, CWnd)
BEGIN_MESSAGE_MAP(CProtokollView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, &CProtokollView::OnMouseLeave)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEACTIVATE()
ON_WM_CONTEXTMENU()
ON_MESSAGE(kMsgProtocolText, &CProtokollView::OnProtocolText)
ON_MESSAGE(kMsgProtocolNothing, &CProtokollView::OnNothing)
ON_COMMAND(kCmdClearProtocol, &CProtokollView::OnClear)
ON_COMMAND(kCmdSaveProtocol, &CProtokollView::OnSaveAs)
ON_COMMAND_RANGE(kProtocolErrorsBox, kProtocolHintsBox, &CProtokollView::OnBox)
END_MESSAGE_MAP()

CProtokollView::CProtokollView() = default;
CProtokollView::~CProtokollView() = default;

int CProtokollView::OnCreate(LPCREATESTRUCT) {
  // The controls start with a placeholder size; Layout gives them their real places when the
  // window is sized.
  const CRect none(0, 0, 10, 10);
  m_vbar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, none, this, kProtocolVBar);
  m_hbar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, none, this, kProtocolHBar);
  const wchar_t* captions[3] = {L"@Checkbox Fehler@F", L"@Checkbox Warnungen@W", L"@Checkbox Hinweise@H"};
  const wchar_t* tips[3] = {L"Fehler anzeigen", L"Warnungen anzeigen", L"Hinweise anzeigen"};
  LOGFONT lf{};
  lf.lfHeight = -13;
  wcscpy(lf.lfFaceName, L"Segoe UI");
  m_font.CreateFontIndirect(&lf);
  m_tips.Create(this);
  for (int i = 0; i < 3; ++i) {
    // The ids are consecutive in the order of the kinds, which lets OnBox compute the index by
    // subtraction. BS_CHECKBOX does not toggle by itself, so OnBox sets the new state.
    m_boxes[i].Create(DeskText(captions[i]), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, none, this, kProtocolErrorsBox + i);
    m_boxes[i].SetCheck(BST_CHECKED);
    m_boxes[i].SetFont(&m_font);
    m_tips.AddTool(&m_boxes[i], DeskText(tips[i]));
  }
  m_tips.Activate(TRUE);
  m_vpos = m_hoffset = 0;
  m_vmax = m_hmax = 128;
  m_page = 8;
  SyncBars();
  ::SetWindowContextHelpId(m_hWnd, 0xFFFF0000);
  return 0;
}

void CProtokollView::SyncBars() {
  // Entries can be added before the window exists; the positions are then kept and the bars are
  // set later.
  if (!m_vbar.GetSafeHwnd()) return;
  // The page is the lines in view; the last position is the view's.
  m_vbar.SetScrollRange(0, m_vmax + m_page - 1);
  // A scroll bar stops one page before the end of its range, which is why the range is extended by
  // the page. With m_vmax 20 and a page of 8 it runs from 0 to 27, and the last reachable position
  // is 27 - 8 + 1 = 20.
  m_vbar.SetPage(static_cast<UINT>(m_page));
  m_vbar.SetScrollPos(m_vpos);
  m_vbar.EnableWindow(m_vmax > 0);
  m_hbar.SetScrollRange(0, std::max(0, m_hmax));
  m_hbar.SetScrollPos(m_hoffset);
  m_hbar.EnableWindow(m_hmax > 0);
}

BOOL CProtokollView::PreTranslateMessage(MSG* pMsg) {
  if (m_tips.GetSafeHwnd()) m_tips.RelayEvent(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

void CProtokollView::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (cx != cy) {
    Layout(cx, cy);
    UpdateScrollRange();
  }
}

void CProtokollView::Layout(int cx, int cy) {
  m_cx = cx, m_cy = cy;
  // Three boxes of 35 pixels take up 105, where the horizontal bar begins. Changing their width
  // means changing that start as well.
  for (int i = 0; i < 3; ++i) m_boxes[i].MoveWindow(35 * i, cy - kBar, 35, kBar);
  m_hbar.MoveWindow(105, cy - kBar, std::max(0, cx - kBar - 105), kBar);
  m_vbar.MoveWindow(cx - kBar, 0, kBar, std::max(0, cy - kBar));
}

int CProtokollView::ListHeight() const { return std::max(0, m_cy - kBar); }

void CProtokollView::UpdateScrollRange() {
  // The font is measured until a usable height is known. The minimum of 1 prevents a division by
  // zero below.
  if (m_lineHeight <= 1) {
    CClientDC dc(const_cast<CProtokollView*>(this));
    CFont* old = dc.SelectObject(&m_font);
    const CSize k = dc.GetTextExtent(CString(L"K"));
    m_lineHeight = std::max<int>(1, k.cy);
    m_charWidth = std::max<int>(1, k.cx);
    dc.SelectObject(old);
  }
  const int fit = ListHeight() / m_lineHeight;
  m_page = std::max(1, fit);
  // With 30 visible lines and room for 8, the last scroll position is 22. The view then jumps
  // there, so each call shows the newest entries.
  m_vmax = std::max(0, m_log.VisibleLines() - fit);
  m_vpos = m_vmax;
  SyncBars();
}

bool CProtokollView::AddText(const CString& text) {
  const bool added = m_log.AddText(text);
  if (added) UpdateScrollRange();
  if (GetSafeHwnd()) Invalidate();
  return added;
}

bool CProtokollView::AddMessage(int kind, const CString& text) {
  const bool added = m_log.AddMessage(kind, text);
  // A duplicate leaves the scroll position alone.
  if (added) UpdateScrollRange();
  if (GetSafeHwnd()) Invalidate();
  return added;
}

void CProtokollView::AddEntry(std::unique_ptr<CAusgabePageHelper> entry) {
  if (m_log.AddEntry(std::move(entry))) UpdateScrollRange();
  if (GetSafeHwnd()) Invalidate();
}

void CProtokollView::CheckStarted(const CString* text) {
  m_log.CheckStarted(text);
  UpdateScrollRange();
  if (GetSafeHwnd()) Invalidate();
}

void CProtokollView::CheckFinished(const CString* text) {
  const CString line = m_log.CheckFinished(text);
  UpdateScrollRange();
  // This must follow UpdateScrollRange, which moves to the end; a closing line with this beginning
  // shows the list from the top instead.
  if (line.Left(19) == L"Rodevuzeberechnung ") m_vpos = 0;
  SyncBars();
  if (GetSafeHwnd()) Invalidate();
}

void CProtokollView::DeleteAll() {
  m_log.Clear();
  UpdateScrollRange();
  if (GetSafeHwnd()) Invalidate();
}

LRESULT CProtokollView::OnProtocolText(WPARAM wParam, LPARAM lParam) {
  if (!lParam) return 0;
  // Values of wParam other than 0 and 1 are taken as hints. lParam points to the text and may be
  // null, which is ignored above.
  m_log.AddMessage(static_cast<int>(wParam) == 0 || wParam == 1 ? static_cast<int>(wParam) : 2,
                   reinterpret_cast<LPCTSTR>(lParam));
  UpdateScrollRange();
  Invalidate();
  return 0;
}

void CProtokollView::OnBox(UINT id) {
  CButton& box = m_boxes[id - kProtocolErrorsBox];
  // The box still shows its old state here, so the new one is its opposite.
  const bool on = box.GetCheck() != BST_CHECKED;
  box.SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
  m_log.SetShown(static_cast<int>(id - kProtocolErrorsBox), on);
  UpdateScrollRange();
  Invalidate();
}

void CProtokollView::Scroll(bool vertical, UINT code, UINT pos) {
  // The reference lets one switch serve both directions; the clamp afterwards catches steps past
  // either end, such as a page up from position 3.
  int& p = vertical ? m_vpos : m_hoffset;
  const int max = vertical ? m_vmax : m_hmax;
  switch (code) {
    case SB_LINEUP: --p; break;
    case SB_LINEDOWN: ++p; break;
    case SB_PAGEUP: p -= m_page; break;
    case SB_PAGEDOWN: p += m_page; break;
    case SB_TOP: p = 0; break;
    case SB_BOTTOM: p = max; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: p = static_cast<int>(pos); break;
    default: return;
  }
  p = std::clamp(p, 0, max);
  SyncBars();
  Invalidate();
}

void CProtokollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) { Scroll(false, nSBCode, nPos); }
void CProtokollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) { Scroll(true, nSBCode, nPos); }

BOOL CProtokollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint) {
  constexpr int kLinesPerNotch = 3;
  // Turning the wheel away from the user gives a positive delta and must lower the position: 120
  // gives -3 lines, 40 gives -1. With Ctrl held, the same step moves sideways by characters.
  const int step = -static_cast<int>(std::lround(zDelta * kLinesPerNotch / 120.0));
  int& p = (nFlags & MK_CONTROL) ? m_hoffset : m_vpos;
  p = std::clamp(p + step, 0, (nFlags & MK_CONTROL) ? m_hmax : m_vmax);
  SyncBars();
  Invalidate();
  return TRUE;
}

void CProtokollView::OnMouseMove(UINT nFlags, CPoint point) {
  // Repainting is needed only when the state changes, as it affects just the colour of the
  // selected entry.
  if (!m_hover) {
    m_hover = true;
    Invalidate();
  }
  CWnd::OnMouseMove(nFlags, point);
}

LRESULT CProtokollView::OnMouseLeave(WPARAM, LPARAM) {
  m_hover = false;
  Invalidate();
  return 0;
}

void CProtokollView::OnLButtonDown(UINT nFlags, CPoint point) {
  // The frame can refuse the click, in which case neither the selection nor the focus handling of
  // the base class runs.
  if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); frame && !frame->CheckViewData(true)) return;
  // The starting offset must equal the one OnPaint uses, or clicks would land on the wrong entry.
  CAusgabePageHelper* hit = m_log.Select(point.y, -m_vpos * m_lineHeight, m_lineHeight);
  // An entry without a target is still selected, but no element is looked up.
  if (hit && hit->target)
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(kMsgSelectElement, hit->target, 0);
  if (hit) {
    Invalidate();
    UpdateWindow();
  }
  CWnd::OnLButtonDown(nFlags, point);
}

void CProtokollView::OnContextMenu(CWnd*, CPoint point) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kCmdClearProtocol, DeskText(L"Löschen"));
  menu.AppendMenu(MF_STRING, kCmdSaveProtocol, DeskText(L"Protokoll speichern &unter..."));
  // TPM_RETURNCMD returns the chosen id instead of posting it, and 0 when the menu is dismissed.
  // The id is therefore sent on as a command to reach OnClear or OnSaveAs.
  const UINT id = AfxGetUserInteractionDriver()->TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, point, this);
  if (id) SendMessage(WM_COMMAND, id, 0);
}

void CProtokollView::SaveAs() {
  const CString filter = DeskText(L"Textdatei (*.txt)") + L"|*.txt|" + DeskText(L"Alle Dateien (*.*)") + L"|*.*||";
  CFileDialog dlg(FALSE, L".txt", nullptr, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, filter, this);
  if (dlg.DoModal() != IDOK) return;
  CString error;
  if (!m_log.Save(dlg.GetPathName(), error)) {
    CString text;
    text.Format(DeskText(L"Das Protokoll konnte nicht in %s gespeichert werden: %s"),
                static_cast<LPCTSTR>(dlg.GetPathName()), static_cast<LPCTSTR>(error));
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
  }
}

// Follows the same walk as OnPaint and returns the lines with their positions instead of drawing
// them, so a change to one has to be made in the other.
std::vector<CProtokollView::DrawnLine> CProtokollView::DrawnLines() const {
  std::vector<DrawnLine> out;
  int y = -m_vpos * m_lineHeight;
  for (const auto& e : m_log.Entries()) {
    if (!m_log.IsVisible(*e)) continue;
    for (const CString& line : ProtocolDrawnLines(e->text)) {
      // Lines above the view are skipped but still advance y. The horizontal offset counts
      // characters, so scrolling sideways cuts them off the front.
      if (y + m_lineHeight > 0 && y < ListHeight()) out.push_back({line.Mid(m_hoffset), 2, y});
      y += m_lineHeight;
    }
    if (y > ListHeight()) break;
  }
  return out;
}

void CProtokollView::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  dc.FillSolidRect(&client, window);
  CFont* old = dc.SelectObject(&m_font);
  dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
  dc.SetBkColor(window);
  int y = -m_vpos * m_lineHeight;
  for (const auto& e : m_log.Entries()) {
    if (!m_log.IsVisible(*e)) continue;
    // The highlight is drawn before the text and takes its height from e->lines, so it fits only
    // while that count matches the drawn lines. Without the mouse over the view it turns grey.
    if (e->selected)
      dc.FillSolidRect(0, y, client.Width() - kBar, e->lines * m_lineHeight + 2,
                       ::GetSysColor(m_hover ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    for (const CString& line : ProtocolDrawnLines(e->text)) {
      if (y + m_lineHeight > 0 && y < ListHeight()) dc.TextOut(2, y, line.Mid(m_hoffset));
      y += m_lineHeight;
    }
    if (y > ListHeight()) break;
  }
  dc.SelectObject(old);
  // The square between the two scroll bars belongs to no control, so it is filled here, after the
  // entries, which covers anything drawn into it.
  dc.FillSolidRect(client.right - kBar, client.bottom - kBar, kBar, kBar, ::GetSysColor(COLOR_BTNFACE));
}
