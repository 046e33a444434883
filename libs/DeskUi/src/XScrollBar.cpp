// The bitmap scroll bar: thumb geometry, painting from the bitmaps, channel
// clicks, thumb drags and held arrows.
#include "DeskUi/XScrollBar.h"

#include <algorithm>

#include "MemDC.h"

namespace {

// Runs a vertical scroll bar painted from bitmaps. Position, range and total determine the thumb's
// rectangle in UpdateThumb, which painting and hit tests share, so each change of position is
// followed by UpdateThumb and DrawNow. Mouse input changes the position and tells the notify
// window through WM_VSCROLL; a held arrow repeats with two timers, first the delay and then the
// steps. Draw builds the picture in a memory context, which copies it to the window when it goes
// out of scope.
constexpr UINT_PTR kRepeatTimer = 1;  // 100 ms steps while an arrow is held
constexpr UINT_PTR kDelayTimer = 2;   // 150 ms after an arrow went down

void Frame(CDC& dc, const CRect& r, COLORREF clr) { dc.Draw3dRect(&r, clr, clr); }

// Stretches the top-left area of a bitmap into a rectangle.
void Stretch(CDC& dc, CBitmap& bmp, const CRect& to, int srcWidth, int srcHeight) {
  if (!bmp.GetSafeHandle() || to.Width() <= 0 || to.Height() <= 0) return;
  CDC mem;
  mem.CreateCompatibleDC(&dc);
  CBitmap* old = mem.SelectObject(&bmp);
  dc.StretchBlt(to.left, to.top, to.Width(), to.Height(), &mem, 0, 0, srcWidth, srcHeight, SRCCOPY);
  mem.SelectObject(old);
}

// COLORREF holds red in its low byte, while the pixels hold blue there: RGB(0, 0, 3) is 0x030000
// and becomes 0xFF000003.
std::uint32_t Argb(COLORREF c) {
  return 0xFF000000u | std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}
COLORREF Rgb(std::uint32_t v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

}  // namespace

IMPLEMENT_DYNAMIC(CXScrollBar, CStatic)

BEGIN_MESSAGE_MAP(CXScrollBar, CStatic)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CXScrollBar::CXScrollBar() = default;
CXScrollBar::~CXScrollBar() = default;

BOOL CXScrollBar::CreateFromPlaceholder(DWORD dwStyle, CWnd* pParent, UINT nPlaceholderId, UINT nId) {
  if (!pParent) return FALSE;
  CWnd* holder = pParent->GetDlgItem(int(nPlaceholderId));
  if (!holder) return FALSE;
  CRect rect;
  holder->GetWindowRect(&rect);
  pParent->ScreenToClient(&rect);
  holder->ShowWindow(SW_HIDE);
  m_pNotifyWnd = pParent;
  return Create(L"", dwStyle, rect, pParent, nId);
}

void CXScrollBar::SetRange(int nMin, int nMax, BOOL bRedraw) {
  m_nMinPos = nMin;
  m_nMaxPos = nMax;
  // Positions are counted from 0 to this span, not from nMin: a range of 5 to 25 gives 0 to 20.
  m_nRange = std::abs(nMax - nMin);
  if (bRedraw && GetSafeHwnd()) Invalidate();
}

// Sends no notification, so the owner can call it while handling WM_VSCROLL. The position is
// stored as given, without clamping.
int CXScrollBar::SetPosition(int nPos, BOOL bRedraw) {
  const int old = m_nPos;
  m_nPos = nPos;
  UpdateThumb();
  DrawNow();
  if (bRedraw && GetSafeHwnd()) Invalidate();
  return old;
}

void CXScrollBar::UpdateThumb() {
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  const int A = m_nArrowHeight;
  if (m_nRange == 0) {
    // With nothing to scroll the thumb is an empty rectangle outside the client area, which no
    // click can hit.
    m_rcThumb.SetRect(-1, -1, -1, -1);
    return;
  }
  CRect track(client.left, client.top + A, client.right, client.bottom - A);
  const int T = track.Height();
  if (m_nTotal > 0 && m_nRange > 0 && T > 0) {
    // The thumb takes the share of the total that lies beyond the range. With a total of 100, a
    // range of 80 and a track of 200, share is 0.2 and t is 40; at position 40 and A = 18, top is
    // 18 + 160 * 40 / 80 = 98. The minimum keeps the unsigned difference from wrapping when the
    // range exceeds the total.
    const double share = double(m_nTotal - unsigned(std::min<long long>(m_nRange, m_nTotal))) / m_nTotal;
    const int t = int(T * share);
    const int top = A + int((long long)(T - t) * m_nPos / m_nRange);
    m_rcThumb.SetRect(client.left, top, client.right, top + t);
  } else {
    m_rcThumb = track;
    if (T <= 0) m_rcThumb.SetRect(track.left, A, track.right, A);
  }
}

void CXScrollBar::Notify(int nCode, int nPos) {
  if (m_pNotifyWnd && m_pNotifyWnd->GetSafeHwnd())
    m_pNotifyWnd->SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, nPos), reinterpret_cast<LPARAM>(m_hWnd));
}

// The notification comes before UpdateThumb, since its handler runs at once and may set another
// position or range. It goes out at position 0 too, where nothing moves.
void CXScrollBar::StepUp() {
  if (m_nPos > 0) --m_nPos;
  Notify(SB_LINEUP);
  UpdateThumb();
  DrawNow();
}

void CXScrollBar::StepDown() {
  if (m_nPos < m_nRange) ++m_nPos;
  Notify(SB_LINEDOWN);
  UpdateThumb();
  DrawNow();
}

void CXScrollBar::DrawNow() {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  Draw(&dc);
}

void CXScrollBar::OnPaint() {
  CPaintDC dc(this);
  Draw(&dc);
}

void CXScrollBar::ReplaceTemplateCodes(CDC& dc, int channelTop, int channelBottom) {
  auto pixels = m_bmpThumbTemplate.GetPixels();
  if (!pixels) return;
  const CSize size = m_bmpThumbTemplate.GetBitmapDimension();
  std::uint32_t before = 0xFF000000u;  // the pixel scanned before, as it was
  // Going down each column makes before the pixel above, or the bottom pixel of the previous
  // column when y is 0.
  for (int x = 0; x < std::min(m_nArrowWidth, int(size.cx)); ++x)
    for (int y = 0; y < std::min(m_nArrowHeight, int(size.cy)); ++y) {
      std::uint32_t& p = (*pixels)[size_t(y) * size_t(size.cx) + size_t(x)];
      const std::uint32_t original = p;
      switch (Rgb(p)) {
        case RGB(0, 0, 2): p = m_bGreyCode ? Argb(0x5B5B5B) : before; break;
        case RGB(0, 0, 3): p = Argb(dc.GetPixel(x, channelTop)); break;
        case RGB(0, 0, 4): p = Argb(dc.GetPixel(x, channelBottom - 1)); break;
        default: break;
      }
      before = original;
    }
}

void CXScrollBar::Draw(CDC* pDC) {
  GetClientRect(&m_rcClient);
  const CRect client = m_rcClient;
  if (client.IsRectEmpty()) return;
  DeskUi::CMemDC dc(pDC, client);
  const int A = m_nArrowHeight;
  const int channelTop = client.top + A;
  const int channelBottom = client.bottom - A;
  dc.FillSolidRect(&client, m_clrFrame);

  CRect up(client.left, client.top, client.right, client.top + A);
  Stretch(dc, m_bmpUpArrow, up, m_nArrowWidth, m_nArrowHeight);
  Frame(dc, up, m_clrFrame);

  UpdateThumb();
  if (m_bmpChannel.GetSafeHandle()) {
    // The channel is painted in two parts that meet half an arrow height under the thumb's top:
    // top 98 with A = 18 gives 107. The clamps keep both inside the channel.
    const int split = (m_nRange ? m_rcThumb.top : A) + A / 2;
    Stretch(dc, m_bmpChannel, CRect(client.left + 1, std::max(split, channelTop), client.right, channelBottom),
            m_nArrowWidth, 1);
    Stretch(dc, m_bmpChannel, CRect(client.left, channelTop, client.right, std::min(split, channelBottom)),
            m_nArrowWidth, 1);
  }

  CRect down(client.left, client.bottom - A, client.right, client.bottom);
  Stretch(dc, m_bmpDownArrow, down, m_nArrowWidth, m_nArrowHeight);
  Frame(dc, down, m_clrFrame);

  if (m_nRange != 0 && m_rcThumb.Height() > 0) {
    // Must follow the channel, because codes are replaced with pixels read from this context.
    ReplaceTemplateCodes(dc, channelTop, channelBottom);
    Stretch(dc, m_bmpThumbTemplate, m_rcThumb, m_nArrowWidth, m_nArrowHeight);
  }
  Frame(dc, client, m_clrFrame);
}

void CXScrollBar::OnLButtonDown(UINT, CPoint point) {
  SetCapture();
  CRect client;
  GetClientRect(&client);
  const int A = m_nArrowHeight;
  if (m_nRange != 0 && m_rcThumb.PtInRect(point)) {
    m_bThumbDown = TRUE;
    m_nDragStartPos = m_nPos;
    m_ptDragStart = point;
  } else if (point.y >= client.bottom - A && point.y < client.bottom) {
    m_bDownDown = TRUE;
    SetTimer(kDelayTimer, 150);
  } else if (point.y >= client.top && point.y < client.top + A) {
    m_bUpDown = TRUE;
    SetTimer(kDelayTimer, 150);
  } else {
    if (m_nTotal > 0 && m_nRange > 0) {
      const double share = double(m_nTotal - unsigned(std::min<long long>(m_nRange, m_nTotal))) / m_nTotal;
      // share is 0 when the range reaches the total; the position then stays, and the division is
      // skipped.
      if (share > 0) {
        const int step = int(m_rcThumb.Height() / share);
        m_nPos = std::clamp(m_nPos + (point.y > m_rcThumb.top ? step : -step), 0, m_nRange);
      }
    }
    UpdateThumb();
    DrawNow();
    Notify(SB_THUMBTRACK, m_nPos);
  }
}

void CXScrollBar::OnMouseMove(UINT, CPoint point) {
  if (m_bThumbDown) m_bDragging = TRUE;
  if (!m_bDragging || m_nTotal == 0 || m_nRange < 1) return;
  CRect client;
  GetClientRect(&client);
  const int track = client.Height() - 2 * m_nArrowHeight;
  const int room = track - m_rcThumb.Height();
  if (room <= 0) return;  // no track to drag along
  // Measured from where the drag began, so rounding does not add up: 10 pixels with a room of 160
  // and a range of 80 are 5 positions.
  const long long moved = (long long)(point.y - m_ptDragStart.y) * m_nRange / room;
  m_nPos = int(std::clamp<long long>(m_nDragStartPos + moved, 0, m_nRange));
  Notify(SB_THUMBTRACK, m_nPos);
  UpdateThumb();
  DrawNow();
}

void CXScrollBar::OnLButtonUp(UINT, CPoint point) {
  UpdateThumb();
  KillTimer(kRepeatTimer);
  ::ReleaseCapture();
  CRect client;
  GetClientRect(&client);
  const int A = m_nArrowHeight;
  // A quick click leaves the delay timer running; with these flags cleared, OnTimer ends it and
  // starts no repeat.
  m_bUpDown = m_bDownDown = m_bThumbDown = m_bDragging = FALSE;
  if (client.PtInRect(point) || (point.x >= client.left && point.x < client.right)) {
    // The release itself makes a step. Held for 400 ms, an arrow steps at about 250 and 350 ms and
    // once more here.
    if (point.y >= client.top && point.y < client.top + A)
      StepUp();
    else if (point.y >= client.bottom - A && point.y < client.bottom)
      StepDown();
  }
}

void CXScrollBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kDelayTimer) {
    KillTimer(kDelayTimer);
    if (m_bUpDown || m_bDownDown) SetTimer(kRepeatTimer, 100);
  } else if (nIDEvent == kRepeatTimer) {
    if (m_bUpDown) StepUp();
    if (m_bDownDown) StepDown();
  }
}

BOOL CXScrollBar::OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }  // the arrow cursor
