// The print preview window: the page pictures of the preview drawn scaled
// into the window.
#include "PreviewWnd.h"

#include <afx/ui/pictures.h>

#include <algorithm>
#include <cstring>

#include "App.h"
#include "DeskText.h"

namespace {
constexpr int kBarHeight = 30;
constexpr double kZoomStep = 1.25, kMinZoom = 0.25, kMaxZoom = 8.0;
}  // namespace

BEGIN_MESSAGE_MAP(CPreviewWnd, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

void CPreviewWnd::Run(const std::vector<CString>& pages, std::function<int()> print, CWnd* owner) {
  if (pages.empty() || m_hWnd) return;
  m_pages = pages;
  m_print = std::move(print);
  CRect over(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  const int w = std::min(900, int(over.Width()) - 40), h = std::min(1000, int(over.Height()) - 40);
  const CPoint c = over.CenterPoint();
  if (!CreateEx(0, nullptr, DeskText(L"Druckvorschau"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                CRect(c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2), owner, 0))
    return;
  const wchar_t* captions[] = {L"< Seite",     L"Seite >",          L"Vergrößern",
                               L"Verkleinern", L"Drucken (PDF)...", L"Schließen"};
  for (UINT i = 0; i < 6; ++i)
    m_buttons[i].Create(DeskText(captions[i]), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 10, 10), this,
                        kBack + i);
  m_pageText.Create(L"", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 10, 10), this, kPageText);
  Go(0, 1.0);
  Layout();
  CDeskLog::Line(L"Druckvorschau im Fenster: " + PageText());
  m_bContinueModal = TRUE;
  RunModalLoop();
  if (m_hWnd) DestroyWindow();
}

CString CPreviewWnd::PageText() const {
  CString text;
  text.Format(DeskText(L"Seite %d von %d").GetString(), int(m_page + 1), int(m_pages.size()));
  return text;
}

void CPreviewWnd::Go(size_t page, double zoom) {
  m_page = std::min(page, m_pages.empty() ? 0 : m_pages.size() - 1);
  m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  m_picture.Destroy();
  CPictureData data;
  if (!m_pages.empty() && AfxReadPictureFile(m_pages[m_page], data) && m_picture.Create(data.width, data.height, 24))
    std::memcpy(m_picture.GetPixelRows(), data.pixels.data(), data.pixels.size() * sizeof(std::uint32_t));
  if (m_pageText.GetSafeHwnd()) m_pageText.SetWindowText(PageText());
  if (m_hWnd) {
    m_buttons[0].EnableWindow(m_page > 0);
    m_buttons[1].EnableWindow(m_page + 1 < m_pages.size());
    Invalidate();
  }
}

CRect CPreviewWnd::PageArea() const {
  CRect client;
  GetClientRect(&client);
  client.top += kBarHeight;
  return client;
}

void CPreviewWnd::Layout() {
  CClientDC dc(this);
  int left = 4;
  for (CButton& b : m_buttons) {
    CString text;
    b.GetWindowText(text);
    const int width = int(dc.GetTextExtent(text).cx) + 20;
    b.MoveWindow(left, 3, width, kBarHeight - 6);
    left += width + 4;
  }
  m_pageText.MoveWindow(left + 8, 8, 160, kBarHeight - 10);
}

void CPreviewWnd::OnSize(UINT, int, int) {
  if (m_pageText.GetSafeHwnd()) Layout();
  Invalidate();
}

void CPreviewWnd::OnPaint() {
  CPaintDC dc(this);
  const CRect area = PageArea();
  dc.FillSolidRect(area, RGB(128, 128, 128));
  if (m_picture.IsNull() || area.Height() < 10) return;
  // Zoom 1: the whole page fits the area; the page is centred, its top left kept in view.
  const double fit =
      std::min(double(area.Width() - 20) / m_picture.GetWidth(), double(area.Height() - 20) / m_picture.GetHeight());
  const double scale = std::max(0.01, fit * m_zoom);
  const int w = int(m_picture.GetWidth() * scale), h = int(m_picture.GetHeight() * scale);
  const int x = std::max(int(area.left) + 10, int(area.CenterPoint().x) - w / 2);
  const int y = std::max(int(area.top) + 10, int(area.CenterPoint().y) - h / 2);
  CDC* source = CDC::FromHandle(m_picture.GetDC());
  dc.StretchBlt(x, y, w, h, source, 0, 0, m_picture.GetWidth(), m_picture.GetHeight(), SRCCOPY);
  m_picture.ReleaseDC();
}

BOOL CPreviewWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kBack:
      if (m_page > 0) Go(m_page - 1, m_zoom);
      return TRUE;
    case kForward: Go(m_page + 1, m_zoom); return TRUE;
    case kZoomIn: Go(m_page, m_zoom * kZoomStep); return TRUE;
    case kZoomOut: Go(m_page, m_zoom / kZoomStep); return TRUE;
    case kPrint:
      if (m_print) {
        const int printed = m_print();
        CString line;
        line.Format(L"Druckvorschau gedruckt: %d Seiten", printed);
        CDeskLog::Line(line);
      }
      return TRUE;
    case kClose: EndModalLoop(IDOK); return TRUE;
    default: break;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CPreviewWnd::PreTranslateMessage(MSG* pMsg) {
  // The page keys and Escape, as a viewer takes them.
  if (pMsg->message == WM_KEYDOWN) {
    switch (pMsg->wParam) {
      case VK_NEXT: Go(m_page + 1, m_zoom); return TRUE;
      case VK_PRIOR:
        if (m_page > 0) Go(m_page - 1, m_zoom);
        return TRUE;
      case VK_ESCAPE: EndModalLoop(IDCANCEL); return TRUE;
      default: break;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CPreviewWnd::OnClose() { EndModalLoop(IDCANCEL); }
