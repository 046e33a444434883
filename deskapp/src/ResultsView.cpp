// The results tab: text list, table with draggable separators, or report.
#include "ResultsView.h"

#include <afx/ui/helpid.h>
#include <afx/ui/mouse.h>
#include <corebase/Localizer.h>
#include <corebase/PrintEngine.h>

#include <algorithm>
#include <cmath>

#include "DeskText.h"

namespace {
// The limit that ProtocolEntries::Add keeps to.
constexpr size_t kMaxEntries = 512;
// The bounds of the four column fractions. Neighbouring bounds differ by 0.01, the same gap the
// separators keep, so clamping fractions that are in order does not push two of them together.
const double kLow[4] = {0.02, 0.03, 0.04, 0.05};
const double kHigh[4] = {0.95, 0.96, 0.97, 0.98};

int Px(int w, double f) { return static_cast<int>(std::lround(w * f)); }

// A tab gives at least one blank and fills up to the next multiple of four: "ab\tc" becomes "ab",
// two blanks and "c", while a tab at column 4 gives four blanks.
CString ExpandTabs(const CString& line) {
  CString out;
  for (int i = 0; i < line.GetLength(); ++i) {
    if (line[i] != L'\t') {
      out += line[i];
      continue;
    }
    do out += L' ';
    while (out.GetLength() % 4 != 0);
  }
  return out;
}

// An index outside the list gives an empty text. The table needs this, since its left and right
// lists may differ in length.
CString Item(const CStringList* list, int index) {
  if (!list || index < 0 || index >= list->GetCount()) return CString();
  return list->GetAt(list->FindIndex(index));
}
}  // namespace

IMPLEMENT_DYNCREATE(CErgebnissView, CWnd)
BEGIN_MESSAGE_MAP(CErgebnissView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(kMsgProtocolText, &CErgebnissView::OnProtocolText)
ON_MESSAGE(kMsgProtocolEntry, &CErgebnissView::OnProtocolEntry)
ON_MESSAGE(kMsgProtocolNothing, &CErgebnissView::OnNothing)
ON_COMMAND(kCmdClearProtocol, &CErgebnissView::OnClearProtocol)
END_MESSAGE_MAP()

CErgebnissView::CErgebnissView() = default;
CErgebnissView::~CErgebnissView() = default;

// The order counts: the font is needed to measure the line, and the line height and both bars are
// needed by UpdateScrollBars.
int CErgebnissView::OnCreate(LPCREATESTRUCT) {
  LOGFONT lf{};
  lf.lfHeight = -13;
  wcscpy(lf.lfFaceName, L"Segoe UI");
  m_font.CreateFontIndirect(&lf);
  ::SetWindowContextHelpId(m_hWnd, 0xFFFF0000);
  CClientDC dc(this);
  MeasureLine(dc);
  const CRect none(0, 0, 0, 0);
  // The bars start with empty rectangles; UpdateScrollBars below places them through
  // PlaceScrollBars.
  m_vbar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, none, this, kVBar);
  m_hbar.Create(WS_CHILD | SBS_HORZ, none, this, kHBar);
  UpdateScrollBars();
  return 0;
}

void CErgebnissView::PlaceScrollBars() {
  if (!m_vbar.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const bool text = GetMode() == Mode::Text;
  // In text mode the vertical bar ends kBar above the bottom, leaving the corner free beside the
  // horizontal bar. The other modes hide the horizontal bar, and the vertical one takes the full
  // height.
  m_vbar.MoveWindow(client.right - kBar, 0, kBar, std::max(0, client.bottom - (text ? kBar : 0)));
  m_hbar.MoveWindow(0, client.bottom - kBar, std::max(0, client.right - kBar), kBar);
  m_hbar.ShowWindow(text ? SW_SHOW : SW_HIDE);
}

void CErgebnissView::MeasureLine(CDC& dc) {
  CFont* old = dc.SelectObject(&m_font);
  // At least 1, because the height is used as a divisor. Draw measures again while it is still 1.
  m_lineHeight = std::max<int>(1, dc.GetTextExtent(CString(L"K")).cy);
  dc.SelectObject(old);
}

// The order of the tests decides: a report engine outranks the lists, which ShowReport leaves set.
// ShowTextList and ShowTable therefore reset the engine, or their content would stay hidden.
CErgebnissView::Mode CErgebnissView::GetMode() const {
  if (m_engine) return Mode::Report;
  if (m_text) return Mode::Text;
  if (m_left || m_right) return Mode::Table;
  return Mode::Empty;
}

// The list is read through this pointer at every paint, so it must outlive its display. The scroll
// range is worked out here and on resizing; after adding lines to the list, call this again.
void CErgebnissView::ShowTextList(const CStringList* list) {
  m_text = list;
  m_left = m_right = nullptr;
  m_engine.reset();
  UpdateScrollBars();
  if (GetSafeHwnd()) Invalidate();
}

void CErgebnissView::ShowTable(const ResultTableRecord& table) {
  m_text = nullptr;
  m_left = table.left;
  m_right = table.right;
  m_engine.reset();
  UpdateScrollBars();
  if (GetSafeHwnd()) Invalidate();
}

// The record's fractions are held within the bounds and in order.
void CErgebnissView::SetColumnRecord(ResultColumnRecord* record) {
  // The record is kept for writing as well: OnLButtonUp stores the dragged fractions in it and
  // OnSize the height. Null ends that and leaves the current fractions in use.
  m_record = record;
  if (record) {
    for (int i = 0; i < 4; ++i) {
      const double f = record->fractions[i];
      // A fraction that is not a finite number falls back to 0.35, 0.60, 0.85 or 0.98, depending
      // on its column.
      m_f[i] = std::isfinite(f) ? std::clamp(f, kLow[i], kHigh[i]) : (i == 3 ? kHigh[3] : 0.35 + 0.25 * i);
      // Out of order fractions are pushed right: 0.50 followed by 0.30 becomes 0.50 and 0.51.
      if (i > 0 && m_f[i] < m_f[i - 1] + 0.01) m_f[i] = std::min(kHigh[i], m_f[i - 1] + 0.01);
    }
  }
  if (GetSafeHwnd()) Invalidate();
}

void CErgebnissView::ShowReport(const ResultReportRecord& report) {
  // The engine is kept from one report to the next. Creating it switches GetMode to Report, so the
  // scroll range has to be worked out again in pixels.
  if (!m_engine) {
    m_engine.reset(CPrintEngine::newInstance(nullptr));
    UpdateScrollBars();
  }
  const CString path = CLocalizer::instance()->GetLocalizedFileEx(report.layout);
  if (m_engine->SetMaskFilePath(path)) {
    if (report.data) m_engine->SetDataPtr(report.data);
    m_engine->WriteTempFile(-1);
    UpdateScrollBars();
    if (GetSafeHwnd()) Invalidate();
    return;
  }
  CString text;
  text.Format(DeskText(L"Datei: %s kann nicht geöffnet werden").GetString(), path.GetString());
  AfxMessageBox(text, MB_ICONEXCLAMATION | MB_OK);
}

CRect CErgebnissView::ReportRect() const {
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  const int w = std::min<int>(client.Width(), 900);
  // Multiplying before dividing keeps the A4 ratio in whole numbers: a width of 900 gives 1272,
  // whereas 297 / 210 alone would give 1.
  return CRect(0, 0, w, w * 297 / 210);
}

int CErgebnissView::RowCount() const {
  if (m_text) return static_cast<int>(m_text->GetCount());
  // The longer side sets the number of rows; Item fills the missing cells of the shorter one with
  // empty texts.
  return static_cast<int>(std::max(m_left ? m_left->GetCount() : 0, m_right ? m_right->GetCount() : 0));
}

int CErgebnissView::BottomEdge() const {
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  return client.Height() - (GetMode() == Mode::Text ? kBar : 0);
}

// Brings ranges, positions and bars into line after a change of content or size. Vertical
// positions are pixels for a report and rows otherwise; horizontal ones are characters.
void CErgebnissView::UpdateScrollBars() {
  if (GetMode() == Mode::Report) {
    m_vmax = std::max(0, static_cast<int>(ReportRect().Height()));
    m_hmax = 0;
  } else if (m_lineHeight > 0) {
    const int fit = BottomEdge() / m_lineHeight;
    // 100 rows with 20 in view give a last position of 80.
    m_vmax = std::max(0, RowCount() - fit);
    int widest = 0;
    if (m_text)
      for (POSITION p = m_text->GetHeadPosition(); p;)
        widest = std::max(widest, ExpandTabs(m_text->GetNext(p)).GetLength());
    m_hmax = m_text ? widest : 0;
  }
  m_vpos = std::clamp(m_vpos, 0, m_vmax);
  // Without a text list m_hmax is 0, so an offset left over from a scrolled text falls back to 0
  // here.
  m_hoffset = std::clamp(m_hoffset, 0, std::max(0, m_hmax));
  // The bars show the same range and position.
  if (m_vbar.GetSafeHwnd()) {
    // The page is the lines in view; the range ends so that the last
    // position is the view's.
    // (a report scrolls by pixels).
    const int lines = GetMode() == Mode::Report ? std::max(0, BottomEdge())
                      : m_lineHeight > 0        ? std::max(1, BottomEdge() / m_lineHeight)
                                                : 0;
    // Windows lets the thumb go no further than the range's end less page plus 1. With m_vmax 80
    // and 20 lines the range ends at 99, and 99 - 20 + 1 is 80 again.
    m_vbar.SetScrollRange(0, m_vmax + std::max(0, lines - 1));
    m_vbar.SetPage(static_cast<UINT>(lines));
    m_vbar.SetScrollPos(m_vpos);
    m_vbar.EnableWindow(m_vmax > 0);
    m_hbar.SetScrollRange(0, std::max(0, m_hmax));
    m_hbar.SetScrollPos(m_hoffset);
    m_hbar.EnableWindow(m_hmax > 0);
    PlaceScrollBars();
  }
}

void CErgebnissView::SetVerticalPosition(int pos) {
  // The clamp lets OnVScroll pass positions beyond either end, such as -1 after a line up at the
  // top.
  m_vpos = std::clamp(pos, 0, m_vmax);
  if (m_vbar.GetSafeHwnd()) m_vbar.SetScrollPos(m_vpos);
  if (GetSafeHwnd()) Invalidate();
}

void CErgebnissView::OnSize(UINT, int cx, int cy) {
  PlaceScrollBars();
  if (cx == cy) return;
  UpdateScrollBars();
  if (m_record) m_record->height = cy + 7;
}

void CErgebnissView::OnVScroll(UINT code, UINT pos, CScrollBar*) {
  const int page = std::max(1, BottomEdge() / std::max(1, m_lineHeight));
  int v = m_vpos;
  switch (code) {
    case SB_LINEUP: --v; break;
    case SB_LINEDOWN: ++v; break;
    case SB_PAGEUP: v -= page; break;
    case SB_PAGEDOWN: v += page; break;
    case SB_TOP: v = 0; break;
    case SB_BOTTOM: v = m_vmax; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: v = static_cast<int>(pos); break;
    // Other codes, such as the one that ends a scroll, change nothing and cause no repaint.
    default: return;
  }
  SetVerticalPosition(v);
}

void CErgebnissView::OnHScroll(UINT code, UINT pos, CScrollBar*) {
  int h = m_hoffset;
  switch (code) {
    // The SB_LINE and SB_PAGE codes have the same values as their left and right counterparts, so
    // they serve the horizontal bar too.
    case SB_LINEUP: --h; break;
    case SB_LINEDOWN: ++h; break;
    case SB_PAGEUP: h -= 8; break;
    case SB_PAGEDOWN: h += 8; break;
    case SB_TOP: h = 0; break;
    case SB_BOTTOM: h = m_hmax; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: h = static_cast<int>(pos); break;
    default: return;
  }
  m_hoffset = std::clamp(h, 0, std::max(0, m_hmax));
  if (m_hbar.GetSafeHwnd()) m_hbar.SetScrollPos(m_hoffset);
  Invalidate();
}

// ---- layout

std::vector<CErgebnissView::Row> CErgebnissView::VisibleRows() const {
  std::vector<Row> rows;
  const int b = BottomEdge(), lh = std::max(1, m_lineHeight), n = RowCount();
  int y = 0;
  // When the rows fill the view they are aligned to its bottom edge, and a scrolled list starts
  // one row higher. With b 205, lh 20 and 100 rows, position 0 starts at y 5; position 5 starts at
  // -15 with row 4 cut off, so that row 5 stands at 5 and row 14 ends at 205.
  if (n >= b / lh) y = b - (b / lh + (m_vpos != 0 ? 1 : 0)) * lh;
  int index = m_vpos >= 2 ? m_vpos - 1 : 0;
  for (; index < n && y < b; ++index, y += lh) rows.push_back({index, y});
  return rows;
}

CString CErgebnissView::Shorten(CDC& dc, const CString& text, int width) {
  if (text.IsEmpty() || dc.GetTextExtent(text).cx <= width) return text;
  // The longest start that fits with "..." (widths grow with the length).
  int lo = 0, hi = text.GetLength() - 1;
  while (lo < hi) {
    // Rounding up matters: with lo 3 and hi 4, rounding down would give 3 again and the loop would
    // never end. If no character fits, lo stays 0 and just "..." is left.
    const int mid = (lo + hi + 1) / 2;
    if (dc.GetTextExtent(text.Left(mid) + L"...").cx <= width)
      lo = mid;
    else
      hi = mid - 1;
  }
  return text.Left(lo) + L"...";
}

std::vector<int> CErgebnissView::SeparatorLines() const {
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  const int w = client.Width(), h = m_hoffset;
  // The second separator is a double line, one pixel to either side of its fraction. Width 1000
  // with 0.35, 0.60 and 0.85 gives 350, 599, 601 and 850.
  return {Px(w, m_f[0]) - h, Px(w, m_f[1]) - h - 1, Px(w, m_f[1]) - h + 1, Px(w, m_f[2]) - h};
}

std::vector<CErgebnissView::Piece> CErgebnissView::TableRow(CDC& dc, const CString& left, const CString& right,
                                                            int y) const {
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  const int w = client.Width(), h = m_hoffset, lh = std::max(1, m_lineHeight);
  // Texts start 4 pixels right of their separator so that they don't touch the line.
  const int x1 = Px(w, m_f[0]) - h + 4, x2 = Px(w, m_f[1]) - h + 4, x3 = Px(w, m_f[2]) - h + 4, r = client.right;
  std::vector<Piece> pieces;
  const UINT single = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;
  auto side = [&](const CString& text, int labelLeft, int labelRight, int labelWidth, int valueLeft, int valueRight) {
    CString label = text, value;
    // The search starts at the second character, so a leading tab stays part of the label. A text
    // without a later tab becomes a single label piece.
    const int tab = text.Find(L'\t', 1);
    if (tab > 0) {
      label = text.Left(tab);
      value = text.Mid(tab + 1);
    }
    pieces.push_back({Shorten(dc, label, labelWidth), CRect(labelLeft, y, labelRight, y + lh), single | DT_LEFT});
    if (tab <= 0) return;
    // " $ " parts number and unit: "12 $ mm" puts "12" right-aligned against the middle of the
    // value column and "mm" left-aligned after it. The marker is three characters long, hence unit
    // + 3 below.
    const int unit = value.Find(L" $ ");
    if (unit <= 0) {
      pieces.push_back({value, CRect(valueLeft, y, valueRight, y + lh), single | DT_LEFT});
      return;
    }
    const int m = valueLeft + (valueRight - valueLeft) / 2;
    pieces.push_back({value.Left(unit), CRect(valueLeft, y, m, y + lh), single | DT_RIGHT});
    pieces.push_back({value.Mid(unit + 3), CRect(m, y, valueRight, y + lh), single | DT_LEFT});
  };
  // Shorten measures with the font selected in dc, so it has to be the one Draw uses for the
  // texts.
  CFont* old = dc.SelectObject(const_cast<CFont*>(&m_font));
  side(left, 4 - h, x1, Px(w, m_f[0]), x1, x2);
  if (!right.IsEmpty()) side(right, x2, x3, x3 - x2, x3, r);
  dc.SelectObject(old);
  return pieces;
}

// ---- painting

void CErgebnissView::OnPaint() {
  CPaintDC dc(this);
  Draw(dc);
}

void CErgebnissView::Draw(CDC& dc) {
  CRect client;
  GetClientRect(&client);
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  dc.FillSolidRect(&client, window);
  if (m_engine) {
    // Page 0 at most 900 wide in A4 proportion, scrolled by the position.
    m_engine->SetCurPage(0);
    m_engine->SetEngineDC(&dc);
    m_engine->SetOutputSize(ReportRect().Size());
    // The negative offset moves the page up; for a report m_vpos counts pixels.
    m_engine->SetScrollOffset(CPoint(0, -m_vpos));
    m_engine->RenderPage(0);
    // The DC belongs to the current paint call, so the engine must not keep it afterwards.
    m_engine->SetEngineDC(nullptr);
    return;
  }
  if (m_lineHeight <= 1) MeasureLine(dc);
  CFont* old = dc.SelectObject(&m_font);
  dc.SetBkColor(window);
  dc.SetTextColor(RGB(0, 0, 0));
  for (const Row& row : VisibleRows()) {
    if (m_text) {
      CString line = ExpandTabs(Item(m_text, row.index));
      // The offset is limited to the line's length: scrolled by 8, a line of 5 characters is drawn
      // empty.
      line = line.Mid(std::min(m_hoffset, line.GetLength()));
      CRect r(0, row.y, client.right - kBar, row.y + m_lineHeight);
      dc.DrawText(line, &r, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
    } else {
      for (Piece& p : TableRow(dc, Item(m_left, row.index), Item(m_right, row.index), row.y))
        dc.DrawText(p.text, &p.rect, p.format);
    }
  }
  dc.SelectObject(old);
  // Drawn after the texts, so the separators lie on top of them.
  if (GetMode() == Mode::Table) {
    CPen pen(PS_SOLID, 2, RGB(160, 170, 190));
    CPen* oldPen = dc.SelectObject(&pen);
    for (int x : SeparatorLines()) {
      dc.MoveTo(x, 0);
      dc.LineTo(x, client.bottom);
    }
    // The old pen goes back before pen is destroyed, since GDI does not delete a pen that is still
    // selected.
    dc.SelectObject(oldPen);
  }
}

// ---- separators

int CErgebnissView::HitSeparator(int x) const {
  CRect client(0, 0, 0, 0);
  GetClientRect(&client);
  const int w = client.Width();
  for (int i = 0; i < 4; ++i) {
    if (i == 3 && GetMode() == Mode::Table) break;
    if (std::abs(x - (Px(w, m_f[i]) - m_hoffset)) < 6) return i + 1;
  }
  return 0;
}

// The tracker: a band 4 pixels wide around x over the view's height,
// inverted with the halftone brush; drawing it again erases it, so the old
// band goes first. x below 0 only erases.
void CErgebnissView::DrawTracker(int x) {
  auto invert = [this](const CRect& band) {
    if (band.IsRectEmpty() || !GetSafeHwnd()) return;
    CClientDC dc(this);
    CBrush* old = dc.SelectObject(CDC::GetHalftoneBrush());
    dc.PatBlt(band.left, band.top, band.Width(), band.Height(), PATINVERT);
    dc.SelectObject(old);
  };
  invert(m_tracker);
  // Emptied before the test for x, so that the next call does not invert a band that has already
  // been erased.
  m_tracker.SetRectEmpty();
  if (x < 0) return;
  CRect client;
  GetClientRect(&client);
  m_tracker = CRect(x - 2, 0, x + 2, client.bottom);
  invert(m_tracker);
}

void CErgebnissView::OnMouseMove(UINT, CPoint point) {
  // During a drag just the band moves; the fractions stay as they are until the button is
  // released.
  if (m_dragging) {
    m_dragX = point.x;
    DrawTracker(m_dragX);
    return;
  }
  if (HitSeparator(point.x)) ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(134)));
}

void CErgebnissView::OnLButtonDown(UINT, CPoint point) {
  const int hit = HitSeparator(point.x);
  if (hit < 1 || hit > 3) return;
  m_dragging = hit;
  m_dragX = point.x;
  // With the mouse captured, moves and the release still arrive when the pointer leaves the view.
  SetCapture();
  SetFocus();
  // Pending painting is done before the band appears. Painting later would wipe the band, and the
  // next inversion would then draw it instead of erasing it.
  UpdateWindow();
  DrawTracker(m_dragX);
}

// The fraction is taken against the width the separators are drawn on, so
// that a separator stays where it was dropped.
void CErgebnissView::OnLButtonUp(UINT, CPoint) {
  if (!m_dragging) return;
  const int which = m_dragging;
  m_dragging = 0;
  DrawTracker(-1);
  if (GetCapture() == this) ReleaseCapture();
  CRect client;
  GetClientRect(&client);
  // Uses the x of the last mouse move, or of the press if there was none. At width 1000, x 420
  // without an offset gives 0.42; a view without width keeps the old fraction.
  const double r = client.Width() > 0 ? static_cast<double>(m_dragX + m_hoffset) / client.Width() : m_f[which - 1];
  double* f = m_f;
  // A separator stops 0.01 short of its neighbours: with the second at 0.60, dragging the first to
  // 0.70 leaves it at 0.59.
  if (which == 1) f[0] = std::min(r, f[1] - 0.01);
  if (which == 2) f[1] = std::min(std::max(r, f[0] + 0.01), f[2] - 0.01);
  if (which == 3) f[2] = std::min(std::max(r, f[1] + 0.01), f[3] - 0.01);
  for (int i = 0; i < 4; ++i) f[i] = std::clamp(f[i], kLow[i], kHigh[i]);
  // Written back so that the caller's record holds the dropped positions, including fractions
  // changed by the clamp.
  if (m_record)
    for (int i = 0; i < 4; ++i) m_record->fractions[i] = f[i];
  Invalidate();
}

// ---- protocol entries, kept and counted

bool ProtocolEntries::Add(std::unique_ptr<CAusgabePageHelper> entry) {
  // A repeated text is neither kept nor counted, whatever its kind; the entry passed in is freed
  // on return.
  for (const auto& e : entries)
    if (e->text == entry->text) return false;
  // Dropping the oldest entry leaves the counts alone, so they can exceed the errors and warnings
  // still listed.
  if (entries.size() >= kMaxEntries) entries.erase(entries.begin());
  // Counted before the move, after which entry is null.
  if (entry->kind == 0) ++errors;
  if (entry->kind == 1) ++warnings;
  entries.push_back(std::move(entry));
  return true;
}

LRESULT CErgebnissView::OnProtocolText(WPARAM wParam, LPARAM lParam) {
  if (!lParam) return 0;
  auto e = std::make_unique<CAusgabePageHelper>();
  e->text = reinterpret_cast<LPCTSTR>(lParam);
  e->kind = static_cast<int>(wParam);
  m_protocol.Add(std::move(e));
  return 0;
}

// The entry is taken over (freed when its text is already kept).
LRESULT CErgebnissView::OnProtocolEntry(WPARAM, LPARAM lParam) {
  // The sender must have created the entry with new and must not use it after sending, as it may
  // already be freed.
  if (lParam) m_protocol.Add(std::unique_ptr<CAusgabePageHelper>(reinterpret_cast<CAusgabePageHelper*>(lParam)));
  return 0;
}

void CErgebnissView::OnClearProtocol() {
  m_protocol.entries.clear();
  // Add just raises the counts, so they have to be reset together with the entries.
  m_protocol.errors = m_protocol.warnings = 0;
  Invalidate();
}
