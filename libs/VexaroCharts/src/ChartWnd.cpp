// The chart window base (rectangle, colours, font, printing context, mouse
// messages sent on to the parent) and the plot window: its layers drawn off
// screen, the kept images, the value pop-up and the rotation drag.
#include "VexaroCharts/ChartWnd.h"

#include <algorithm>

// ---- base

BEGIN_MESSAGE_MAP(CChartWndBase, CWnd)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CChartWndBase::CChartWndBase() = default;

CChartWndBase::~CChartWndBase() { delete m_font; }

// While a context is set, paintBuffered skips the drawing unless its caller says otherwise. The
// pointer is kept but not owned: nothing here deletes it, so it has to be set back to null before
// the context goes away.
CMemDC* CChartWndBase::setPrintContext(CMemDC* pDC) {
  m_printContext = pDC;
  return pDC;
}

void CChartWndBase::setWindowRect(const CRect* pRect) {
  if (pRect) m_rect = *pRect;
}

// Reuses an existing CFont object and replaces only its GDI handle, so pointers handed out
// earlier, such as those given to m_scale.setFonts, stay valid after a font change. If creation
// fails, the object stays but has no handle.
BOOL CChartWndBase::makeFont(CFont*& font, BYTE size, const wchar_t* face, BYTE style, bool turned,
                             bool underlineFromItalic) {
  if (font)
    font->DeleteObject();
  else
    font = new CFont;
  LOGFONT lf{};
  // Tenths of a point for now; the last step turns them into pixels. Size 10 gives 100, then -(100
  // * 96 / 720) = -13 in whole numbers. The minus sign asks for a character height rather than a
  // cell height.
  lf.lfHeight = size * 10;
  lf.lfWeight = (style & 0x1) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (style & 0x2) ? 1 : 0;
  // With underlineFromItalic set, bit 0x4 is not read: the underline follows bits 0x1 and 0x2
  // instead. The legend items ask for this form.
  lf.lfUnderline = underlineFromItalic ? ((style & 0x3) ? 1 : 0) : ((style & 0x4) ? 1 : 0);
  // Tenths of a degree: 900 turns the text by 90 degrees so that it reads upwards, as the Y title
  // needs.
  if (turned) lf.lfEscapement = lf.lfOrientation = 900;
  // The face field holds 31 characters and the terminator: a longer name is cut.
  for (int i = 0; face && i < LF_FACESIZE - 1 && face[i]; ++i) lf.lfFaceName[i] = face[i];
  // A point font for a context of the window: tenths of a point at 96 to the inch.
  lf.lfHeight = -(lf.lfHeight * 96 / 720);
  return font->CreateFontIndirect(&lf);
}

// The three fields change only after the font has been made, so after a failure they still
// describe the last font that worked. The face is cut to 31 characters to match what makeFont
// used.
BOOL CChartWndBase::setFont(BYTE size, const wchar_t* face, BYTE style) {
  if (!makeFont(m_font, size, face, style, false)) return FALSE;
  m_fontSize = size;
  m_fontFace = CString(face ? face : L"").Left(LF_FACESIZE - 1);
  m_fontStyle = style;
  return TRUE;
}

COLORREF CChartWndBase::setTextColor(COLORREF c) {
  const COLORREF old = m_textColor;
  m_textColor = c;
  return old;
}

COLORREF CChartWndBase::setBkColor(COLORREF c) {
  const COLORREF old = m_bkColor;
  m_bkColor = c;
  return old;
}

int CChartWndBase::getTextHeight() {
  if (!m_font) return 0;
  CMeasureDC dc;
  return dc.GetTextExtent(CString(L"X")).cy;
}

// Goes through screen coordinates because this window and its parent have different client
// origins. The point is passed by value, so the caller's copy stays in this window's coordinates.
void CChartWndBase::sendToParent(UINT message, UINT nFlags, CPoint point) {
  CWnd* parent = GetParent();
  if (!parent) return;
  ClientToScreen(&point);
  parent->ScreenToClient(&point);
  parent->SendMessage(message, nFlags, MAKELPARAM(point.x, point.y));
}

void CChartWndBase::paintBuffered(bool evenWhilePrinting) {
  // Must be built before the tests that return early: it validates the update region, and without
  // it Windows would send WM_PAINT again and again.
  CPaintDC paint(this);
  if (m_printContext && !evenWhilePrinting) return;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CBitmap bitmap;
  CMemDC mem(&paint, &client, &bitmap);
  drawToContext(&mem);
  paint.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
}

// Reports the background as erased without touching it. The drawing fills the whole client area
// itself, so a separate erase would only flicker.
BOOL CChartWndBase::OnEraseBkgnd(CDC*) { return TRUE; }

void CChartWndBase::OnLButtonDown(UINT nFlags, CPoint point) {
  // The window's own default handling comes first, then the parent sees the same message in its
  // own coordinates. The three handlers below work alike.
  Default();
  sendToParent(WM_LBUTTONDOWN, nFlags, point);
}

void CChartWndBase::OnLButtonDblClk(UINT nFlags, CPoint point) {
  Default();
  sendToParent(WM_LBUTTONDBLCLK, nFlags, point);
}

void CChartWndBase::OnRButtonDown(UINT nFlags, CPoint point) {
  Default();
  sendToParent(WM_RBUTTONDOWN, nFlags, point);
}

void CChartWndBase::OnMouseMove(UINT nFlags, CPoint point) {
  Default();
  sendToParent(WM_MOUSEMOVE, nFlags, point);
}

// ---- the plot window

BEGIN_MESSAGE_MAP(CChartWnd, CChartWndBase)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CChartWnd::CChartWnd() { m_scale.setFonts(nullptr, nullptr, nullptr); }

// Deletes only the two fonts this class adds. m_font belongs to the base, whose destructor runs
// later.
CChartWnd::~CChartWnd() {
  delete m_yTitleFont;
  delete m_labelFont;
}

// Data and scale receive the same pointers, so both work with one setting per axis. A null
// argument leaves the earlier setting of that axis in place in both. The data keeps the pointer
// itself, so the setting has to outlive this window.
void CChartWnd::setUnitSetting(vxUnitSetting* x, vxUnitSetting* y) {
  m_data.setUnitSetting(x, y);
  if (x) m_scale.setUnitSetting(X_AXIS, x);
  if (y) m_scale.setUnitSetting(Y_AXIS, y);
}

// Sets all three fonts from the same arguments, then hands them to the scale together. The result
// tells only about the window's own font.
BOOL CChartWnd::setFont(BYTE size, const wchar_t* face, BYTE style) {
  const BOOL ok = CChartWndBase::setFont(size, face, style);
  setYTitleFont(size, face, style);
  setLabelFont(size, face, style);
  m_scale.setFonts(m_labelFont, m_yTitleFont, m_font);
  return ok;
}

BOOL CChartWnd::setYTitleFont(BYTE size, const wchar_t* face, BYTE style) {
  const BOOL ok = makeFont(m_yTitleFont, size, face, style, true);
  m_scale.setFonts(m_labelFont, m_yTitleFont, m_font);
  return ok;
}

BOOL CChartWnd::setLabelFont(BYTE size, const wchar_t* face, BYTE style) {
  const BOOL ok = makeFont(m_labelFont, size, face, style, false);
  m_scale.setFonts(m_labelFont, m_yTitleFont, m_font);
  return ok;
}

COLORREF CChartWnd::setBkColor(COLORREF c) {
  const COLORREF old = CChartWndBase::setBkColor(c);
  m_popup.setBkColor(c);
  m_scale.setLabelBkColor(c);
  return old;
}

// The offset is read back after the new range is in the scale and passed to the data, which adds
// it to each value before asking for a pixel. An axis other than X_AXIS is stored as the Y offset.
void CChartWnd::setAxisRange(DWORD axis, double& min, double& max) {
  m_scale.setAxisScale(AXIS(axis), min, max);
  m_data.setAxisOffset(axis == X_AXIS ? X_AXIS : Y_AXIS, m_scale.getAxisOffset(AXIS(axis)));
}

// The array reduces the strip types to two: 32, for example, becomes CHART_TYPE_STRIP_SCROLL with
// a strip length of 31. For scrolling it also receives pointers to this window's position, step
// and plot image, so those members are shared state between the two objects.
void CChartWnd::setChartType(int type) {
  m_chartType = m_data.setChartType(type);
  if (m_chartType == CHART_TYPE_STRIP_SCROLL)
    m_data.prepareStripChartForScrolling(&m_stripPosition, &m_stripStep, &m_plotImage);
}

int CChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_popup.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 111);
  m_popup.ShowWindow(SW_HIDE);
  // A COLORREF holds blue, green, red from the high byte down, so this is red 255, green 255, blue
  // 198: a pale yellow.
  m_popup.setBkColor(0xC6FFFF);
  m_popup.setFont(10, L"Arial", 0);
  return 0;
}

void CChartWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The kept plot image has the old size, so the next paint has to draw the strip in full.
  m_stripPosition = 0;
}

// The order of the calls is the stacking order. On screen the axes come last, except for bars,
// where they lie under the data; for a page or file, grid and axes both go under the data.
void CChartWnd::drawLayers(CMemDC* dc, CRect& rect, bool screen) {
  const int type = m_data.getChartType();
  const bool bars = type == CHART_TYPE_BAR || type == CHART_TYPE_BAR_3D;
  // Bars get their own X axis at each drawing, replacing a range set earlier: if the longest
  // series has 5 points, it runs from 0 to 6 in steps of 1.
  if (bars) {
    double min = 0, max = m_data.getMaxInAllSeries() + 1;
    m_scale.setAxisScale(X_AXIS, min, max);
    m_scale.setScaleStep(X_AXIS, 1, 1);
  }
  m_scale.drawBackground(dc, &rect);
  if (screen) {
    if (bars) m_scale.drawAxis(dc);
    if (!m_gridOnTop) m_scale.drawGrid(dc);
  } else {
    m_scale.drawGrid(dc);  // under the data whatever the grid-on-top flag
    m_scale.drawAxis(dc);
  }
  // After a change of the vertical scale the kept plot image no longer matches the new values, so
  // scrolling starts over with a full drawing.
  if (screen && m_scale.hasVerticalScalingChanged()) {
    m_stripPosition = 0;
    m_stripStep = 1;
  }
  if (!screen) m_stripStep = 1;
  m_data.drawData(dc, &m_scale);
  m_data.drawIcons(dc, &m_scale);
  if (screen && m_gridOnTop) m_scale.drawGrid(dc);
  if (screen && !bars) m_scale.drawAxis(dc);
  if (const CRect* plot = m_scale.getRect()) m_plotRect = *plot;
}

// Draws the chart into a context supplied by the caller. Unlike OnPaint it leaves the kept images
// alone, but it still takes its size from the window's client area.
void CChartWnd::drawToContext(CMemDC* pDC) {
  if (!pDC) return;
  CRect client;
  GetClientRect(&client);
  m_rect = client;
  pDC->FillSolidRect(&m_rect, m_bkColor);
  pDC->SetTextColor(m_textColor);
  CFont* old = m_font ? pDC->SelectObject(m_font) : nullptr;
  CRect rect = m_rect;
  // A margin of 5 pixels on each side. A client 10 pixels wide leaves 0 and gets only the
  // background; 11 leaves 1 and is drawn.
  rect.DeflateRect(5, 5);
  // In full: the kept image of the screen is not for a page or a file.
  const int position = m_stripPosition;
  m_stripPosition = 0;
  if (rect.Width() >= 1 && rect.Height() >= 1) drawLayers(pDC, rect, false);
  m_stripPosition = position;
  m_scale.endDrawing();
  if (old) pDC->SelectObject(old);
}

// Refreshes two copies of the finished drawing: the plot area, which a scrolling strip chart
// shares with the data, and the whole window, which the next OnPaint shows first. Each old bitmap
// is deleted before its CBitmap is used again.
void CChartWnd::keepImages(CMemDC& mem, const CRect& client) {
  if (const CRect* plot = m_scale.getRect()) m_plotRect = *plot;
  m_plotImage.DeleteObject();
  if (m_plotRect.Width() > 0 && m_plotRect.Height() > 0) {
    CMemDC plot(&mem, &m_plotRect, &m_plotImage);
    plot.BitBlt(0, 0, m_plotRect.Width(), m_plotRect.Height(), &mem, m_plotRect.left, m_plotRect.top, SRCCOPY);
  }
  m_windowImage.DeleteObject();
  CMemDC window(&mem, &client, &m_windowImage);
  window.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
}

// Paints in two steps: the kept image goes up at once, then the chart is drawn anew off screen and
// copied over it. The second step uses a CClientDC because the paint context is closed by then,
// and so it is not clipped to the update region.
void CChartWnd::OnPaint() {
  if (m_printContext) return;
  CRect client;
  GetClientRect(&client);
  {
    CPaintDC paint(this);
    if (m_windowImage.GetSafeHandle()) {
      CMemDC kept(&paint, nullptr, nullptr);
      CBitmap* old = kept.SelectObject(&m_windowImage);
      paint.BitBlt(0, 0, client.Width(), client.Height(), &kept, 0, 0, SRCCOPY);
      // A bitmap can't be deleted while selected into a context, and keepImages deletes this one
      // later in the same paint.
      kept.SelectObject(old);
    }
  }
  if (client.IsRectEmpty()) return;
  CClientDC dc(this);
  CBitmap bitmap;
  CMemDC mem(&dc, &client, &bitmap);
  CFont* old = m_font ? mem.SelectObject(m_font) : nullptr;
  m_rect = client;
  mem.FillSolidRect(&m_rect, m_bkColor);
  mem.SetTextColor(m_textColor);
  CRect rect = m_rect;
  rect.DeflateRect(5, 5);
  if (rect.Width() >= 1 && rect.Height() >= 1) {
    drawLayers(&mem, rect, true);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    // Set after the layers are drawn, so it acts on the next paint and not on this one. A resize
    // or a new vertical scale puts it back to 0.
    if (m_data.dataRemoved() && m_data.getChartType() == CHART_TYPE_STRIP_SCROLL) m_stripPosition = 1;
    keepImages(mem, client);
  } else {
    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
  }
  m_scale.endDrawing();
  if (old) mem.SelectObject(old);
}

// Searches from the last series to the first, so where hits overlap the highest index wins. Pies
// test only series 0, and strip charts have no hits at all.
CDataPoint* CChartWnd::hitTest(CPoint point) const {
  const int type = m_data.getChartType();
  if (type == CHART_TYPE_STRIP || type == CHART_TYPE_STRIP_SCROLL) return nullptr;
  const int n =
      (type == CHART_TYPE_PIE || type == CHART_TYPE_PIE_3D) ? std::min(1, m_data.getCount()) : m_data.getCount();
  for (int i = n - 1; i >= 0; --i)
    if (CDataPoint* p = m_data.hitTest(m_data.getDataSeries(i), point, type, &m_scale, m_data.getXOffset(),
                                       m_data.getYOffset(), n, m_data.getMaxInAllSeries(), i, nullptr, nullptr))
      return p;
  return nullptr;
}

// Turns the place bits of the style into the pop-up's top left corner. With a hit rectangle of
// 100, 50, 120, 70 and a pop-up of 60 by 20, 0x150 puts it above at (100, 30), while the default
// centres it at (80, 50).
CPoint CChartWnd::popupPlace(DWORD style, int chartType, const CRect& hit, CSize popup, CSize client) {
  const int L = hit.left, T = hit.top, R = hit.right, B = hit.bottom, W = popup.cx, H = popup.cy;
  int x, y;
  if (chartType == CHART_TYPE_PIE || chartType == CHART_TYPE_PIE_3D) {
    // For pies only the left and top of the hit rectangle count, and the sign picks the side. With
    // W = 60, left = 200 gives 140, and left = -200 gives 200.
    x = L < 1 ? -L : L - W;
    y = T < 1 ? -T : T - H;
  } else {
    switch (style & 0x1F0) {
      case 0x110: x = L, y = T; break;
      case 0x120: x = L, y = B - H; break;
      case 0x130: x = R - W, y = T; break;
      case 0x140: x = R - W, y = B - H; break;
      case 0x150: x = L, y = T - H; break;
      case 0x160: x = L, y = B; break;
      case 0x170: x = R - W, y = T - H; break;
      case 0x180: x = R - W, y = B; break;
      default: x = (L + R) / 2 - W / 2, y = (T + B) / 2 - H / 2; break;
    }
  }
  if (x < 0) x = 10;
  if (y < 0) y = 10;
  // The far edges are tested last and so have the final word. In a client 300 wide, a pop-up of 60
  // at x = 250 would end at 310 and is moved to 230.
  if (x + W > client.cx) x = client.cx - W - 10;
  if (y + H > client.cy) y = client.cy - H - 10;
  return CPoint(x, y);
}

void CChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CChartWndBase::OnLButtonDown(nFlags, point);
  const int type = m_data.getChartType();
  if (type == CHART_TYPE_LINE || type == CHART_TYPE_PIE) return;
  // A drag needs the Ctrl key, found either in the message flags or in the key state, where a
  // negative value means pressed.
  if (!(nFlags & MK_CONTROL) && GetKeyState(VK_CONTROL) >= 0) return;
  m_dragging = 1;
  m_dragX = point.x;
  m_dragY = point.y;
  // The two start values mean height and elevation for a 3-D pie, and the horizontal and vertical
  // rotation for other types. OnMouseMove must read them by the same rule.
  if (type == CHART_TYPE_PIE_3D) {
    m_dragStart[0] = m_data.getHeight();
    m_dragStart[1] = m_data.getElevation();
  } else {
    m_dragStart[0] = m_scale.getHorzRotation();
    m_dragStart[1] = m_scale.getVertRotation();
  }
}

void CChartWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  // Calls CWnd directly: the button release is not passed on to the parent, unlike the press.
  CWnd::OnLButtonUp(nFlags, point);
  m_dragging = 0;
}

void CChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CChartWndBase::OnMouseMove(nFlags, point);
  const int type = m_data.getChartType();
  if (type == CHART_TYPE_STRIP || type == CHART_TYPE_STRIP_SCROLL) return;
  if (m_dragging) {
    // Also ends a drag whose button release went to another window. The code then carries on with
    // the pop-up as for a plain move.
    if (!(nFlags & MK_CONTROL) || !(nFlags & MK_LBUTTON)) {
      m_dragging = 0;
    } else {
      CRect client;
      GetClientRect(&client);
      const double cw = std::max(1, client.Width()), ch = std::max(1, client.Height());
      // A drag across the full client width adds 90 to the start value: 100 pixels in a client 400
      // wide add 22.5. Working from the start values, not the last position, keeps rounding from
      // building up.
      const double a = 90.0 / cw * (point.x - m_dragX) + m_dragStart[0];
      const double b = 90.0 / ch * (point.y - m_dragY) + m_dragStart[1];
      if (type == CHART_TYPE_PIE_3D) {
        m_data.setHeight(a);
        m_data.setElevation(b);
      } else {
        m_scale.setHorzRotation(a);
        m_scale.setVertRotation(b);
      }
      Invalidate(FALSE);
      if (CWnd* parent = GetParent()) parent->SendMessage(CHART_MSG_UPDATE, 0, 0);
    }
  }
  if (!(m_style & 0x100) || m_dragging) {
    if (m_popup.GetSafeHwnd()) m_popup.ShowWindow(SW_HIDE);
    return;
  }
  CDataPoint* q = hitTest(point);
  if (!q) {
    if (m_popup.GetSafeHwnd()) m_popup.ShowWindow(SW_HIDE);
    m_currentPoint = nullptr;
    return;
  }
  if (!m_popup.IsWindowVisible()) m_popup.ShowWindow(SW_SHOW);
  // The parent is asked for a text only when the pointer reaches a different point, not on each
  // move within the same one.
  if (q == m_currentPoint) return;
  CString text = L"Message Text Here";
  // The parent may replace the text through the pointer. SendMessage returns only after it has
  // been handled, so the address of a local is enough; without an answer the default text stays.
  if (CWnd* parent = GetParent())
    parent->SendMessage(CHART_MSG_POPUP_TEXT, reinterpret_cast<WPARAM>(q), reinterpret_cast<LPARAM>(&text));
  m_popup.setText(text);
  CRect pr;
  m_popup.GetWindowRect(&pr);
  CRect client;
  GetClientRect(&client);
  const CPoint at = popupPlace(m_style, type, q->getHitRect(), pr.Size(), client.Size());
  m_popup.SetWindowPos(nullptr, at.x, at.y, pr.Width(), pr.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  m_popup.Invalidate(TRUE);
  m_currentPoint = q;
}

// The parent gets either the message about the hit point or the plain double-click, not both.
void CChartWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (CDataPoint* q = hitTest(point)) {
    if (CWnd* parent = GetParent()) parent->SendMessage(CHART_MSG_POINT_DBLCLK, reinterpret_cast<WPARAM>(q), 0);
    return;
  }
  sendToParent(WM_LBUTTONDBLCLK, nFlags, point);
}
