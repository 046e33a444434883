// The view window: pan, zoom, orbit and rubber-band zoom by mouse, wheel
// and keys, the context menu of views, projections and styles, and the
// cursors of each mode.
#include <atlimage.h>

#include <cmath>
#include <cstdlib>

#include "GsView.h"
#include "afx/module.h"
#include "afx/ui/mouse.h"
#include "corebase/Translation.h"

namespace {
// Menu texts pass through here before they are appended; without a registered translation module
// the German text is used as it stands.
CString tr(const wchar_t* text) {
  CTranslationModule* m = vxGsTranslations();
  return m ? m->TranslateText(text) : CString(text);
}

// The casts to short keep the sign. While the mouse is captured, a point left of or above the
// window is negative: a low word of 0xFFFB means x = -5, not 65531.
CPoint clientPoint(LPARAM lParam) {
  return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

// The rectangle with left <= right and top <= bottom.
vxBaseRect2i ordered(const vxBaseRect2i& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// Indexed by viewpoint: entry i is 101 + i. contextMenu turns a chosen command back into the
// viewpoint by subtracting 101, so the ids must stay consecutive and in this order.
const int kViewpointCommands[10] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
}  // namespace

vxGrSysViewWnd::~vxGrSysViewWnd() { delete m_image; }

HCURSOR vxGrSysViewWnd::cursor(int id) { return ::LoadCursor(vxGsInstance(), MAKEINTRESOURCE(id)); }

// The light-background cursor needs all three channels above one half; a background of (0.9, 0.9,
// 0.4) still gets the dark one.
HCURSOR vxGrSysViewWnd::normalCursor() const {
  const vxBaseColorF bg = m_view->glView()->getBackgroundColor();
  return cursor(bg.r > 0.5f && bg.g > 0.5f && bg.b > 0.5f ? kCurLight : kCurDark);
}

HCURSOR vxGrSysViewWnd::orbitCursor() const {
  switch (m_orbitMode) {
    case 1: return cursor(kCurFree);
    case 2: return cursor(kCurHoriz);
    case 3: return cursor(kCurVert);
    case 4: return cursor(kCurRoll);
    default: return normalCursor();
  }
}

CPoint vxGrSysViewWnd::screenCursor() const {
  CPoint p;
  ::GetCursorPos(&p);
  return p;
}

void vxGrSysViewWnd::capture() {
  ++m_captures;
  SetCapture();
}

// Counterpart of capture(): the mouse is let go when the count falls to zero. Calls may outnumber
// captures, since resetInteraction releases too and the button-up that follows releases again;
// resetting the count to 0 stops it from going negative and spoiling the next capture.
void vxGrSysViewWnd::releaseCapture() {
  --m_captures;
  if (m_captures <= 0) {
    m_captures = 0;
    ::ReleaseCapture();
  }
}

// Drops whatever orbit, pan or band is under way and gives back one capture. It leaves option 128
// alone, so callers that end the exclusive orbit mode clear that bit themselves, and it does not
// redraw.
void vxGrSysViewWnd::resetInteraction() {
  m_orbitMode = 0;
  m_orbiting = m_panning = m_bandActive = false;
  m_bandState = 0;
  m_band = vxBaseRect2i();
  m_view->setRubberBand(vxBaseRect2i(), {1, 0, 0, 0.5f});
  releaseCapture();
}

// Expects m_band to be ordered and not empty, because its width and height are divisors below; the
// button-up handler ensures both by ordering it and requiring 15 pixels a side.
void vxGrSysViewWnd::zoomToBand() {
  const int w = m_band.width(), h = m_band.height();
  const int W = m_view->width(), H = m_view->height();
  gldraw::viewInterface* gv = m_view->glView();
  // gldraw's pan moves the camera: the band's centre is brought to the
  // view's centre and the zoom keeps it there.
  const vxBasePoint3d c = gv->getRealPixelToWorld(m_band.left + std::ceil(w / 2.0), m_band.top + std::ceil(h / 2.0));
  const vxBasePoint3d mid = gv->getRealPixelToWorld(W / 2.0, H / 2.0);
  gv->pan({c.x - mid.x, c.y - mid.y, c.z - mid.z});
  // The smaller of the two ratios is taken so that the whole band stays visible. A band of 200 x
  // 100 in a view of 800 x 600 gives 100/600 < 200/800, hence 800/200 = 4 and not 6.
  const double f =
      static_cast<double>(h) / H < static_cast<double>(w) / W ? static_cast<double>(W) / w : static_cast<double>(H) / h;
  gv->zoom(f, gv->getRealPixelToWorld(W / 2.0, H / 2.0));
  m_view->redraw();
}

// Escape undoes one thing at a time: first an active band, and on a further press the exclusive
// orbit mode. Returning TRUE consumes the key, so WindowProc does not see it; with neither active
// it goes on as usual.
BOOL vxGrSysViewWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && pMsg->hwnd == GetSafeHwnd()) {
    if (m_bandActive) {
      resetInteraction();
      m_view->redraw();
      return TRUE;
    }
    if (m_view->settings().options & 128) {
      m_view->settings().options &= ~128;
      resetInteraction();
      m_view->redraw();
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void vxGrSysViewWnd::onMouseMove(CPoint pt) {
  if (CWnd::GetFocus() != this) {
    SetFocus();
    m_view->applySettings();
  }
  // An orbit takes precedence over a band that the same button press may have begun. From here pt
  // is in screen coordinates, like the m_last stored when the orbit started; mixing it with client
  // coordinates would make the view jump.
  if (m_orbiting) {
    m_bandActive = false;
    m_bandState = 0;
    pt = screenCursor();
  }
  // This does not ask whether the button is still down. A click without movement leaves the band
  // active in state 1, so it then follows the mouse until a second click; dragging works through
  // the same path.
  if (m_bandActive && m_bandState >= 1 && !m_orbiting && !m_panning) {
    ::SetCursor(normalCursor());
    m_band.right = pt.x;
    m_band.bottom = pt.y;
    m_bandState = 2;
    // The view gets an ordered copy, while m_band keeps its first corner in left/top even when the
    // mouse moves up or left of it. Ordering m_band here would lose that anchor.
    m_view->setRubberBand(ordered(m_band), {1, 1, 0, 0.25f});
    m_view->redraw();
  }
  if (m_panning) {
    ::SetCursor(cursor(kCurPan));
    // The band's first corner moves along with the drawing, so it stays on the same spot of it,
    // and the opposite corner stays under the mouse.
    if (m_bandActive) {
      m_band.left += pt.x - m_last.x;
      m_band.top += pt.y - m_last.y;
      m_band.right = pt.x;
      m_band.bottom = pt.y;
    }
    // The camera moves against the hand, so the drawing follows it.
    const vxBasePoint3d a = gldraw::graphicsInterface::getPixelToWorld(m_last.x, m_last.y);
    const vxBasePoint3d b = gldraw::graphicsInterface::getPixelToWorld(pt.x, pt.y);
    m_view->glView()->pan({a.x - b.x, a.y - b.y, 0});
    m_view->redraw();
    m_last = pt;
  }
  const int options = m_view->settings().options;
  // Below this point there is orbiting alone: it needs option 1 and must not compete with a pan or
  // a band.
  if (!(options & 1) || m_panning || m_bandActive || m_bandState != 0) return;
  if (m_orbiting) {
    const int dx = pt.x - m_last.x, dy = pt.y - m_last.y;
    switch (m_orbitMode) {
      case 1: m_view->orbit(dx, dy, !(options & 128)); break;
      case 2: m_view->orbit(dx, 0, false); break;
      case 3: m_view->orbit(0, dy, true); break;
      // Rolling has a single amount, so the larger movement wins with its sign: dx = -7, dy = 4
      // rolls by -7.
      case 4: m_view->orbitRoll(std::abs(dx) > std::abs(dy) ? dx : dy); break;
      default: break;
    }
    m_view->redraw();
    m_last = pt;
    return;
  }
  // No button is down for an orbit yet: the position picks the mode that the next press will use.
  // For a view of 400 x 300 the circle has centre (200, 150) and radius 112.5, with grips of 15
  // pixels at its four outermost points. The grips are tested before the inside of the circle
  // because they overlap it.
  if (options & 128) {
    const vxBasePoint3d c = m_view->orbitCentre();
    const double r = m_view->orbitRadius(), grip = 15;
    auto near = [&](double x, double y, double d) { return std::hypot(pt.x - x, pt.y - y) <= d; };
    if (near(c.x - r, c.y, grip) || near(c.x + r, c.y, grip))
      m_orbitMode = 2;
    else if (near(c.x, c.y - r, grip) || near(c.x, c.y + r, grip))
      m_orbitMode = 3;
    else if (near(c.x, c.y, r))
      m_orbitMode = 1;
    else
      m_orbitMode = 4;
    ::SetCursor(orbitCursor());
  }
}

// Builds the menu from the current settings, waits for a choice and carries it out here, so no
// command message has to be handled elsewhere. The options decide which groups appear: 1 the views
// and orbit mode, 2 the visual styles.
void vxGrSysViewWnd::contextMenu(CPoint pt) {
  const vxGrSysViewConfig& s = m_view->settings();
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 50, tr(L"Ansicht zentrieren"));
  CMenu views, styles;
  if (s.options & 1) {
    static const wchar_t* const names[10] = {L"Oben",           L"Unten",         L"Links",          L"Rechts",
                                             L"Vorne",          L"Hinten",        L"ISO-Ansicht SW", L"ISO-Ansicht SO",
                                             L"ISO-Ansicht NO", L"ISO-Ansicht NW"};
    views.CreatePopupMenu();
    for (int i = 0; i < 10; ++i) {
      // Separates the six straight views from the four isometric ones.
      if (i == 6) views.AppendMenu(MF_SEPARATOR);
      views.AppendMenu(MF_STRING | (s.viewpoint == i ? MF_CHECKED : 0), kViewpointCommands[i], tr(names[i]));
    }
    menu.AppendMenu(MF_SEPARATOR);
    // Detach hands the submenu over to the menu, which destroys it with itself; otherwise the
    // CMenu object would destroy the same handle as well.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(views.Detach()), tr(L"3D-Ansichten"));
    menu.AppendMenu(MF_SEPARATOR);
    if (s.options & 128)
      menu.AppendMenu(MF_STRING, 151, tr(L"Beende exklusiven Orbit-Modus"));
    else
      menu.AppendMenu(MF_STRING, 150, tr(L"Starte exklusiven Orbit-Modus"));
  }
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 200, tr(L"Parallel"));
  menu.AppendMenu(MF_STRING, 201, tr(L"Perspektive"));
  if (s.options & 2) {
    styles.CreatePopupMenu();
    styles.AppendMenu(MF_STRING | (s.visualStyle == 5 ? MF_CHECKED : 0), 401, tr(L"Drahtkörper"));
    styles.AppendMenu(MF_STRING | (s.visualStyle == 6 ? MF_CHECKED : 0), 402, tr(L"Verdeckt"));
    styles.AppendMenu(MF_STRING | (s.visualStyle == 2 ? MF_CHECKED : 0), 403, tr(L"Schattiert"));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(styles.Detach()), tr(L"Darstellung"));
  }
  CPoint at = pt;
  ClientToScreen(&at);
  CWnd* owner = GetParent() ? GetParent() : this;
  const UINT cmd = static_cast<UINT>(
      menu.TrackPopupMenuEx(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, owner, nullptr));
  switch (cmd) {
    // The menu was dismissed without a choice, so nothing changed and no redraw is needed.
    case 0: return;
    case 50: m_view->zoomToExtents(); break;
    case 150:
      // The reset comes first because it sets the orbit mode to 0, which would undo the assignment
      // that follows.
      resetInteraction();
      m_orbitMode = 1;
      m_view->settings().options |= 128;
      break;
    case 151:
      resetInteraction();
      m_view->settings().options &= ~128;
      break;
    case 200:
    case 201:
      m_view->glView()->setProjection(cmd == 200 ? 0 : 1);
      m_view->zoomToExtents();
      break;
    case 401: m_view->setVisualStyle(5); break;
    case 402: m_view->setVisualStyle(6); break;
    case 403: m_view->setVisualStyle(2); break;
    default:
      if (cmd >= 101 && cmd <= 110) m_view->setViewpoint(static_cast<int>(cmd) - 101);
      break;
  }
  m_view->redraw();
}

BEGIN_MESSAGE_MAP(vxGrSysViewWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

bool vxGrSysViewWnd::readPixels(int& w, int& h, std::vector<std::uint8_t>& bits) {
  RECT rc{};
  GetClientRect(&rc);
  w = rc.right - rc.left, h = rc.bottom - rc.top;
  if (w < 1 || h < 1) return false;
  // Rows of a 24-bit DIB are padded to a multiple of four bytes: a width of 5 needs 15 bytes and
  // takes 16.
  const int stride = (w * 3 + 3) & ~3;
  bits.assign(static_cast<size_t>(stride) * h, 0);
  return m_view->applySettings() && m_view->glView()->getPixels(0, 0, w, h, bits.data());
}

void vxGrSysViewWnd::OnPaint() {
  // Constructed before anything can return early, since it is what validates the window; without
  // it Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  m_view->redraw();
  int w = 0, h = 0;
  std::vector<std::uint8_t> bits;
  if (!readPixels(w, h, bits)) return;
  BITMAPINFO bmi{};
  // A positive height marks the rows as bottom-up, the order in which readPixels delivers them.
  bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  ::StretchDIBits(dc.GetSafeHdc(), 0, 0, w, h, 0, 0, w, h, bits.data(), &bmi, DIB_RGB_COLORS, SRCCOPY);
}

// The window owns the image: it is deleted by the next call, even one that then fails and returns
// null, or with the window. Callers must neither delete it nor keep the pointer. It reads the
// pixels without redrawing first.
ATL::CImage* vxGrSysViewWnd::getImageBuffer() {
  delete m_image;
  m_image = nullptr;
  int w = 0, h = 0;
  std::vector<std::uint8_t> bits;
  if (!readPixels(w, h, bits)) return nullptr;
  auto* img = new ATL::CImage;
  if (!img->Create(w, h, 24)) {
    delete img;
    return nullptr;
  }
  BITMAPINFO bmi{};
  bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  HDC dc = img->GetDC();
  ::StretchDIBits(dc, 0, 0, w, h, 0, 0, w, h, bits.data(), &bmi, DIB_RGB_COLORS, SRCCOPY);
  img->ReleaseDC();
  m_image = img;
  return m_image;
}

// The graphics view's mouse and keys: the zoom band, orbit and pan with the buttons, the wheel, the
// cursor and the focus.
LRESULT vxGrSysViewWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      const CPoint pt = clientPoint(lParam);
      // Keeps moves and the button-up coming when the drag leaves the window.
      capture();
      if (m_view->settings().options & 128) m_orbiting = true;
      // Band states: 0 none, 1 first corner set, 2 stretched. A second press while a band is open
      // moves its far corner instead of starting a new one.
      if (m_bandState == 0) {
        m_band = vxBaseRect2i(pt.x, pt.y, pt.x, pt.y);
        m_bandActive = true;
        m_bandState = 1;
      } else if (m_bandState == 1 || m_bandState == 2) {
        m_band.right = pt.x;
        m_band.bottom = pt.y;
        m_bandState = 2;
      } else {
        m_bandState = 0;
      }
      m_last = m_orbiting ? screenCursor() : pt;
      return 0;
    }
    case WM_MOUSEMOVE: onMouseMove(clientPoint(lParam)); return 0;
    case WM_LBUTTONUP: {
      m_orbiting = false;
      // In state 1 the mouse has not moved yet, so the band stays open for a second click.
      if (m_bandActive && m_bandState == 2) {
        const CPoint pt = clientPoint(lParam);
        m_band.right = pt.x;
        m_band.bottom = pt.y;
        m_bandState = 0;
        m_bandActive = false;
        m_view->setRubberBand(vxBaseRect2i(), {1, 0, 0, 0.5f});
        m_band = ordered(m_band);
        // Both sides must reach 15 pixels: a band of 14 x 200 is dropped without zooming.
        if (m_band.width() >= 15 && m_band.height() >= 15) zoomToBand();
      }
      m_view->redraw();
      releaseCapture();
      return 0;
    }
    case WM_MBUTTONDOWN: {
      const CPoint pt = clientPoint(lParam);
      // The emulated shift lets a caller choose orbiting without the key being held.
      const bool shift = ::GetKeyState(VK_SHIFT) < 0 || m_emulatedShift;
      if (!shift) {
        m_panning = true;
        ::SetCursor(cursor(kCurPan));
        m_last = pt;
      } else if (m_view->settings().options & 1) {
        m_orbiting = true;
        m_orbitMode = 1;
        ::SetCursor(cursor(kCurFree));
        m_last = screenCursor();
      } else {
        m_last = pt;
      }
      m_view->redraw();
      return 0;
    }
    case WM_MBUTTONUP: m_panning = m_orbiting = false; return 0;
    case WM_MBUTTONDBLCLK:
      resetInteraction();
      m_view->zoomToExtents();
      m_view->redraw();
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: resetInteraction(); return 0;
    case WM_RBUTTONDOWN: capture(); return 0;
    case WM_RBUTTONUP:
      contextMenu(clientPoint(lParam));
      releaseCapture();
      return 0;
    case WM_MOUSEWHEEL: {
      CPoint pt = clientPoint(lParam);  // screen coordinates
      // The zoom is centred on the point under the mouse, which the wheel message gives in screen
      // coordinates, unlike the other mouse messages here.
      ScreenToClient(&pt);
      gldraw::viewInterface* gv = m_view->glView();
      const bool band = m_bandActive && m_bandState >= 1;
      // The first corner of an open band is remembered as a point of the drawing before the zoom
      // and turned back into pixels afterwards, so it stays where it was set.
      const vxBasePoint3d corner = band ? gv->getRealPixelToWorld(m_band.left, m_band.top) : vxBasePoint3d{};
      // Just the direction of the wheel counts, not the size of its delta. The factors are
      // reciprocal, 1.25 * 0.8 = 1, so a step in and a step out restore the scale.
      gv->zoom(GET_WHEEL_DELTA_WPARAM(wParam) >= 0 ? 1.25 : 0.8, gv->getRealPixelToWorld(pt.x, pt.y));
      if (band) {
        const vxBasePoint3d p = gv->getRealWorldToPixel(corner);
        m_band.left = static_cast<int>(std::lround(p.x));
        m_band.top = static_cast<int>(std::lround(p.y));
      }
      m_view->redraw();
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_F3)
        m_view->toggleFloor();
      else if (wParam == VK_F9)
        m_view->settings().options ^= 64;
      else if (wParam != VK_ESCAPE)
        return 0;
      m_view->redraw();
      return 0;
    case WM_SETCURSOR:
      if (m_panning)
        ::SetCursor(cursor(kCurPan));
      else if ((m_view->settings().options & 128) || m_orbiting)
        ::SetCursor(orbitCursor());
      else
        ::SetCursor(normalCursor());
      // TRUE tells Windows that the cursor is set; the default handling would replace it with that
      // of the window class.
      return TRUE;
    case WM_SETFOCUS: m_view->applySettings(); return CWnd::WindowProc(message, wParam, lParam);
    case WM_NCHITTEST: return HTCLIENT;
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}
