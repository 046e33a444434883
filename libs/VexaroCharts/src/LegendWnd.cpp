// The legend window, its items (symbol and text) and the symbols.
#include "VexaroCharts/LegendWnd.h"

#include <algorithm>

#include "VexaroCharts/DataSeries.h"

// ---- symbol

BEGIN_MESSAGE_MAP(CShape, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CShape::drawToContext(CMemDC* dc, const CRect& client) {
  // The symbol is as large as the shorter side allows, and an empty area draws nothing.
  const int side = std::min(client.Width(), client.Height());
  if (side <= 0) return;
  dc->FillSolidRect(&client, m_bkColor);
  if (m_lineStyle != LINE_NONE) {
    static const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    const int style =
        m_lineStyle >= LINE_SOLID && m_lineStyle <= LINE_DASHDOTDOT ? styles[m_lineStyle - LINE_SOLID] : PS_SOLID;
    CPen pen(style, 1, m_outlineColor);
    CPen* old = dc->SelectObject(&pen);
    // The line runs across the full width and is drawn first, so the filled shape covers its
    // middle.
    const int y = client.top + client.Height() / 2;
    dc->MoveTo(client.left, y);
    dc->LineTo(client.right, y);
    dc->SelectObject(old);
  }
  // Centres the square. In an area of 20 by 10, side is 10, so l = 5, t = 0, r = 14, b = 9, the
  // centre is (10, 5) and the cross arm is 3 wide.
  const int l = client.left + (client.Width() - side) / 2, t = client.top + (client.Height() - side) / 2;
  const int r = l + side - 1, b = t + side - 1, cx = l + side / 2, cy = t + side / 2, a = side / 3;
  CBrush brush(m_fillColor);
  CPen pen(PS_SOLID, 1, m_outlineColor);
  CBrush* oldBrush = dc->SelectObject(&brush);
  CPen* oldPen = dc->SelectObject(&pen);
  switch (m_kind) {
    case SQUARE: {
      const POINT p[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
      dc->Polygon(p, 4);
      break;
    }
    // Ellipse leaves out its right and bottom edge, so it gets l + side where the polygons use r,
    // the last pixel inside.
    case CIRCLE: dc->Ellipse(l, t, l + side, t + side); break;
    case TRIANGLE: {
      const POINT p[3] = {{cx, t}, {r, b}, {l, b}};
      dc->Polygon(p, 3);
      break;
    }
    case DIAMOND: {
      const POINT p[4] = {{cx, t}, {r, cy}, {cx, b}, {l, cy}};
      dc->Polygon(p, 4);
      break;
    }
    case CROSS: {
      // With cx = 10 and a = 3 the upright arm runs from x0 = 9 to x1 = 12. The twelve corners
      // then go clockwise from the top left of that arm.
      const int x0 = cx - a / 2, x1 = x0 + a, y0 = cy - a / 2, y1 = y0 + a;
      const POINT p[12] = {{x0, t}, {x1, t}, {x1, y0}, {r, y0}, {r, y1}, {x1, y1},
                           {x1, b}, {x0, b}, {x0, y1}, {l, y1}, {l, y0}, {x0, y0}};
      dc->Polygon(p, 12);
      break;
    }
    default: break;
  }
  // The old objects go back before the local pen and brush are destroyed, since GDI objects must
  // not be deleted while selected.
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

void CShape::OnPaint() {
  CPaintDC paint(this);
  if (m_printContext) return;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CBitmap bitmap;
  CMemDC mem(&paint, &client, &bitmap);
  drawToContext(&mem, client);
  paint.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
}

// ---- item

BEGIN_MESSAGE_MAP(CLegendText, CChartWndBase)
ON_WM_PAINT()
END_MESSAGE_MAP()

CLegendText::CLegendText() : m_itemBkColor(::GetSysColor(COLOR_BTNFACE)) {}

CLegendText::~CLegendText() = default;

// The general Create is refused for items. createItem names CWnd::Create explicitly to get past
// this override.
BOOL CLegendText::Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT, void*) { return FALSE; }

// Without a parent window the result is FALSE, but the text is still kept and measured, so the
// item can be drawn into a context.
BOOL CLegendText::createItem(const CString& text, DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  m_created = TRUE;
  m_text = text;
  const BOOL ok = parent && parent->GetSafeHwnd() && CWnd::Create(L"STATIC", L"", style, rect, parent, id);
  if (ok) m_symbol.CWnd::Create(nullptr, nullptr, 0x50000000, CRect(0, 0, 0, 0), this, 1010);
  measure();
  return ok;
}

CMemDC* CLegendText::setPrintContext(CMemDC* pDC) {
  // The symbol has a window and paint handler of its own, so it has to learn about printing
  // separately.
  m_symbol.m_printContext = pDC;
  return CChartWndBase::setPrintContext(pDC);
}

// Repeats the base version because items use the other underline rule, and measures again because
// the text rectangle depends on the font.
BOOL CLegendText::setFont(BYTE size, const wchar_t* face, BYTE style) {
  if (!makeFont(m_font, size, face, style, false, true)) return FALSE;
  m_fontSize = size;
  m_fontFace = CString(face ? face : L"").Left(LF_FACESIZE - 1);
  m_fontStyle = style;
  measure();
  return TRUE;
}

// Also recolours the symbol's outline, so an outline colour that should differ must be set after
// the text colour.
COLORREF CLegendText::setTextColor(COLORREF c) {
  m_itemTextColor = c;
  m_symbol.m_outlineColor = c;
  return CChartWndBase::setTextColor(c);
}

void CLegendText::setItemColor(COLORREF c) {
  m_itemColor = c;
  m_symbol.m_fillColor = c;
}

void CLegendText::setOutlineColor(COLORREF c) {
  m_outlineColor = c;
  m_symbol.m_outlineColor = c;
}

void CLegendText::setItemBkColor(COLORREF c) {
  m_itemBkColor = c;
  m_bkColor = c;
  m_symbol.m_bkColor = c;
}

// Works out the item's size without drawing: the text width plus a gap plus a symbol half as wide
// as the text is high. A text of 40 by 16 gives 40 + gap(16) + 8. While printing, the font already
// selected in the context counts instead of the item's own.
void CLegendText::measure(CMemDC* pDC) {
  CMeasureDC own;
  CMemDC* dc = pDC ? pDC : &own;
  CFont* old = (!m_printContext && m_font) ? dc->SelectObject(m_font) : nullptr;
  CRect r(0, 0, 0, 0);
  dc->DrawText(m_text, &r, DT_CALCRECT);
  if (old) dc->SelectObject(old);
  r.right += gap(r.Height()) + r.Height() / 2;
  m_textRect = r;
}

void CLegendText::drawToContext(CMemDC* pDC) {
  if (!pDC) return;
  pDC->SetTextColor(m_itemTextColor);
  pDC->SetBkColor(m_itemBkColor);
  CFont* old = (!m_printContext && m_font) ? pDC->SelectObject(m_font) : nullptr;
  CRect r(0, 0, 0, 0);
  pDC->DrawText(m_text, &r, DT_CALCRECT);
  // For a text height of 16 the symbol is 8 square and starts 4 down, and the text begins at g +
  // 8. The extra width must match measure, as the legend lays out its cells by that rectangle.
  const int h = r.Height(), s = h / 2, g = gap(h);
  const int tw = r.Width();
  r.right += g + s;
  m_textRect = r;
  pDC->FillSolidRect(&r, m_itemBkColor);
  if (GetSafeHwnd()) {
    // Drawing also fits the item's real window and its symbol window to the measured size.
    SetWindowPos(nullptr, 0, 0, tw + g + s, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_symbol.GetSafeHwnd()) m_symbol.SetWindowPos(nullptr, 0, (h - s) / 2, s, s, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The symbol at its place in the item, then the text right of it.
  const int ox = pDC->getXOffset(), oy = pDC->getYOffset();
  // The symbol draws from (0, 0), so the context's offset is moved to its place and put back
  // before the text is drawn.
  pDC->setOffset(ox, oy + (h - s) / 2);
  m_symbol.drawToContext(pDC, CRect(0, 0, s, s));
  pDC->setOffset(ox, oy);
  CRect t(g + s, 0, g + s + tw, h);
  pDC->DrawText(m_text, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (old) pDC->SelectObject(old);
}

void CLegendText::OnPaint() { paintBuffered(); }

// ---- legend

BEGIN_MESSAGE_MAP(CLegendWnd, CChartWndBase)
ON_WM_PAINT()
END_MESSAGE_MAP()

CLegendWnd::~CLegendWnd() { purge(); }

// Builds an item with the legend's current font and colours. The font is set before the print
// context because measuring leaves out the item's own font once a context is present.
CLegendText* CLegendWnd::createItem(const CString& text, COLORREF colour) {
  auto* item = new CLegendText;
  item->createItem(text, 0x50000001, CRect(0, 0, 0, 0), this, 65535);
  item->setFont(m_legendFontSize ? m_legendFontSize : 10,
                m_legendFontFace.IsEmpty() ? L"Arial" : m_legendFontFace.GetString(), 0);
  item->setItemBkColor(m_bkColor);
  item->setOutlineColor(m_textColor);
  // Comes after the outline colour and sets the outline too; both use m_textColor here, so the
  // result is the same.
  item->setTextColor(m_textColor);
  item->setItemColor(colour);
  item->symbol().m_kind = CShape::SQUARE;
  item->setPrintContext(m_printContext);
  return item;
}

void CLegendWnd::addSeriesItem(const CString& text, COLORREF colour) {
  m_seriesItems.push_back(createItem(text, colour));
}

void CLegendWnd::removeSeriesItem(int index) {
  if (index < 0 || index >= getSeriesItemCount()) AfxThrowInvalidArgException();
  CLegendText* item = m_seriesItems[size_t(index)];
  // The item leaves the list before its window is destroyed, so nothing that runs meanwhile can
  // find it there. The window goes before the object, while its handlers still exist.
  m_seriesItems.erase(m_seriesItems.begin() + index);
  if (item->GetSafeHwnd()) item->DestroyWindow();
  delete item;
}

void CLegendWnd::AddPointItem(const CString& text, COLORREF colour) {
  // Does nothing until showPointLegend has switched the point legend on.
  if (m_pointLegend) m_pointItems.push_back(createItem(text, colour));
}

void CLegendWnd::removePointItem(int index) {
  if (!m_pointLegend) return;
  if (index < 0 || index >= getPointItemCount()) AfxThrowInvalidArgException();
  CLegendText* item = m_pointItems[size_t(index)];
  m_pointItems.erase(m_pointItems.begin() + index);
  if (item->GetSafeHwnd()) item->DestroyWindow();
  delete item;
}

void CLegendWnd::purgePointArray() {
  for (CLegendText* item : m_pointItems) {
    if (item->GetSafeHwnd()) item->DestroyWindow();
    delete item;
  }
  m_pointItems.clear();
}

void CLegendWnd::purge() {
  purgePointArray();
  for (CLegendText* item : m_seriesItems) {
    if (item->GetSafeHwnd()) item->DestroyWindow();
    delete item;
  }
  m_seriesItems.clear();
}

// The flag is set first because AddPointItem depends on it; a null series does no more than that.
// Items are rebuilt only when their number differs from the number of points; labels and colours
// are not compared.
void CLegendWnd::showPointLegend(const CDataSeries* series) {
  m_pointLegend = 1;
  if (!series || series->getCount() == getPointItemCount()) return;
  purgePointArray();
  for (int k = 0; k < series->getCount(); ++k)
    AddPointItem(series->getPoint(k).getLabel(), series->getPoint(k).getColor());
}

// Percentages above 100 are cut to 100, so 255 means the full width or height.
void CLegendWnd::setAutoHide(BYTE widthPercent, BYTE heightPercent) {
  m_autoHideWidth = std::min<UINT>(widthPercent, 100);
  m_autoHideHeight = std::min<UINT>(heightPercent, 100);
}

void CLegendWnd::getAutoHide(BYTE& widthPercent, BYTE& heightPercent) const {
  widthPercent = BYTE(m_autoHideWidth);
  heightPercent = BYTE(m_autoHideHeight);
}

// Items with an empty text take up no place. The width, the height and the drawing loop skip the
// same items; if one of them differed, the grid would no longer fit its contents.
int CLegendWnd::shownCount() const {
  int n = 0;
  for (const CLegendText* item : shown())
    if (!item->getText().IsEmpty()) ++n;
  return n;
}

int CLegendWnd::getWindowMaxWidth() const {
  int w = 0;
  for (const CLegendText* item : shown())
    if (!item->getText().IsEmpty()) w = std::max(w, item->getTextRect().Width());
  return w;
}

// The first item with a text stands for all, as setFont gives the items one common font.
int CLegendWnd::getWindowMaxHeight() const {
  for (const CLegendText* item : shown())
    if (!item->getText().IsEmpty()) return item->getTextRect().Height();
  return 0;
}

CLegendText* CLegendWnd::getItem(bool point, int index) const {
  const auto& list = point ? m_pointItems : m_seriesItems;
  if (index < 0 || index >= int(list.size())) AfxThrowInvalidArgException();
  return list[size_t(index)];
}

// Finds the grid for n items of W by H, with gaps of half an item. It tries k lines, each needing
// room for m items, until a line is shorter than the space. For 7 items of 40 by 16 in 200: k = 1
// needs 400, k = 2 needs 220, k = 3 needs 160 and fits, giving 3 columns, 3 rows and a size of 160
// by 64.
CSize CLegendWnd::blockSize(int n, int W, int H, int available, bool columns, int* rows, int* cols) {
  const int gx = W / 2, gy = H / 2;
  int r = 1, c = 1;
  bool fits = false;
  for (int k = 1; k <= n && !fits; ++k) {
    // The remainder is added to the line length, so m can exceed the even share: 7 items in 2
    // lines give 3 + 1 = 4.
    const int m = n / k + n % k;
    const int extent = columns ? (m - 1) * gy + m * H : (m - 1) * gx + m * W;
    if (extent < available) {
      fits = true;
      (columns ? r : c) = m;
    }
  }
  if (!fits) (columns ? r : c) = 1;  // k = n
  if (columns)
    c = n / r + (n % r ? 1 : 0);
  else
    r = n / c + (n % c ? 1 : 0);
  if (rows) *rows = r;
  if (cols) *cols = c;
  CSize size((c - 1) * gx + c * W, (r - 1) * gy + r * H);
  // When not even a single item fits, the size along the line is 0, which callers see as an empty
  // block, while rows and cols still describe a single line.
  if (!fits) (columns ? size.cy : size.cx) = 0;
  return size;
}

// Leaves the rectangle untouched when there is nothing to show or no area is known. An empty
// result means hide: in an area 300 high with a limit of 20 percent, a block of 64 exceeds 60 and
// is dropped.
void CLegendWnd::getMinimumWindowRect(CRect* pRect) {
  const int n = shownCount();
  if (!pRect || n == 0 || m_rect.IsRectEmpty()) return;
  // Positions 2 and 4 fill downwards, so the height limits the block and the width share decides
  // on hiding. For the others it is the reverse.
  const bool columns = m_position == 2 || m_position == 4;
  const CSize block =
      blockSize(n, getWindowMaxWidth(), getWindowMaxHeight(), columns ? m_rect.Height() : m_rect.Width(), columns);
  const bool fits = columns ? block.cx <= int(m_rect.Width() * m_autoHideWidth / 100)
                            : block.cy <= int(m_rect.Height() * m_autoHideHeight / 100);
  *pRect = fits ? CRect(0, 0, block.cx, block.cy) : CRect(0, 0, 0, 0);
}

CMemDC* CLegendWnd::setPrintContext(CMemDC* pDC) {
  // Both lists are told, not just the one shown, so switching between them keeps the items
  // consistent.
  for (CLegendText* item : m_pointItems) item->setPrintContext(pDC);
  for (CLegendText* item : m_seriesItems) item->setPrintContext(pDC);
  return CChartWndBase::setPrintContext(pDC);
}

BOOL CLegendWnd::setFont(BYTE size, const wchar_t* face, BYTE style) {
  // Remembered for items created later; a size of 0 or an empty face makes createItem fall back to
  // 10 and Arial.
  m_legendFontSize = size;
  m_legendFontFace = face ? face : L"";
  for (CLegendText* item : m_pointItems) item->setFont(size, face, style);
  for (CLegendText* item : m_seriesItems) item->setFont(size, face, style);
  return CChartWndBase::setFont(size, face, style);
}

COLORREF CLegendWnd::setBkColor(COLORREF c) {
  for (CLegendText* item : m_pointItems) item->setItemBkColor(c);
  for (CLegendText* item : m_seriesItems) item->setItemBkColor(c);
  return CChartWndBase::setBkColor(c);
}

void CLegendWnd::setItemTextColor(COLORREF c) {
  // The legend's own colour is set too, since new items take theirs from it.
  setTextColor(c);
  for (CLegendText* item : m_pointItems) item->setTextColor(c);
  for (CLegendText* item : m_seriesItems) item->setTextColor(c);
}

// A negative index throws, but one past the end is ignored. getItem is stricter and throws for
// both.
void CLegendWnd::setSeriesItemColor(COLORREF c, int index) {
  if (index < 0) AfxThrowInvalidArgException();
  if (index < getSeriesItemCount()) m_seriesItems[size_t(index)]->setItemColor(c);
}

COLORREF CLegendWnd::getSeriesItemColor(int index) const {
  if (index < 0) AfxThrowInvalidArgException();
  return index < getSeriesItemCount() ? m_seriesItems[size_t(index)]->getItemColor() : 0;
}

void CLegendWnd::setPointItemColor(COLORREF c, int index) {
  if (index < 0) AfxThrowInvalidArgException();
  if (index < getPointItemCount()) m_pointItems[size_t(index)]->setItemColor(c);
}

COLORREF CLegendWnd::getPointItemColor(int index) const {
  if (index < 0) AfxThrowInvalidArgException();
  return index < getPointItemCount() ? m_pointItems[size_t(index)]->getItemColor() : 0;
}

void CLegendWnd::drawToContext(CMemDC* pDC) {
  if (!pDC) return;
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  // Without a window, or with an empty one, the rectangle set beforehand gives the area, so the
  // legend can be drawn straight to a page.
  const CRect area = client.IsRectEmpty() ? m_rect : client;
  pDC->FillSolidRect(&area, m_bkColor);
  const int n = shownCount();
  if (n == 0 || area.IsRectEmpty()) return;
  const int W = getWindowMaxWidth(), H = getWindowMaxHeight(), gx = W / 2, gy = H / 2;
  const bool columns = m_position == 2 || m_position == 4;
  int rows = 1, cols = 1;
  blockSize(n, W, H, columns ? area.Height() : area.Width(), columns, &rows, &cols);
  // Worked out again from rows and cols instead of using blockSize's result, which has a 0 in one
  // direction when nothing fits and would spoil the centring.
  const int bw = (cols - 1) * gx + cols * W, bh = (rows - 1) * gy + rows * H;
  const int x0 = area.left + (area.Width() - bw) / 2, y0 = area.top + (area.Height() - bh) / 2;
  const int ox = pDC->getXOffset(), oy = pDC->getYOffset();
  int i = 0;
  for (CLegendText* item : shown()) {
    if (item->getText().IsEmpty()) continue;
    // i counts only the items with a text. With 3 rows, item 5 goes to row 2, column 1 when
    // filling downwards; with 3 columns it goes to row 1, column 2 when filling across.
    const int row = columns ? i % rows : i / cols, col = columns ? i / rows : i % cols;
    const int x = x0 + col * (W + gx), y = y0 + row * (H + gy);
    if (item->GetSafeHwnd())
      item->SetWindowPos(nullptr, x, y, item->getTextRect().Width(), item->getTextRect().Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
    // Each item draws from its own (0, 0), so the offset carries it to its cell. Adding to the
    // offset found on entry keeps the legend in place on a page.
    pDC->setOffset(ox + x, oy + y);
    item->drawToContext(pDC);
    ++i;
  }
  pDC->setOffset(ox, oy);
}

void CLegendWnd::OnPaint() {
  CRect client;
  GetClientRect(&client);
  // m_rect follows the window only outside printing, so a rectangle set for the page is not
  // overwritten by a screen paint.
  if (!m_printContext && !client.IsRectEmpty()) m_rect = client;
  paintBuffered();
}
