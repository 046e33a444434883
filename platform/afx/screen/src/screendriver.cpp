// The screen driver on Xlib: a native window per shown top-level window of
// the model, its pixels from the model's window picture, and the display's
// events turned into the model's messages and user actions.
#include "afx/ui/screen.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "afx/encoding.h"
#include "afx/ui/clipboard.h"
#include "afx/ui/dragdrop.h"
#include "afx/ui/dropfiles.h"
#include "afx/ui/framebars.h"
#include "afx/ui/mouse.h"
#include "native.h"
#include "screen_internal.h"

// Xlib last: its macros (None, Bool, Status, ...) stay out of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

using afxscreen::CPopupListWnd;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDoubleClickMs = 400;
constexpr int kDoubleClickSlop = 4;

// One shown top-level window.
struct Shown {
  ::Window xid = 0;
  XIC ic = nullptr;
  CRect rect;  // the model's rectangle as last given to the display
  std::vector<std::uint32_t> pixels;
  CSize size;
  bool mapped = false;
  bool exposed = false;     // the display asked for a repaint
  bool popup = false;       // a popup list or tool tip: no frame, no focus of its own
  HWND owner = nullptr;     // the top-level window of its owner
  bool list = false;        // a popup list: it holds the pointer while it is open
  bool reparented = false;  // in a window manager's frame
  CString caption;
  CScreenDriver::PointerShape cursor = CScreenDriver::PointerShape::Arrow;
  bool cursorSet = false;
};

CString Utf8ToCString(const char* s, int n) {
  return CString(afx::NarrowToWide(std::string(s, size_t(std::max(0, n)))).c_str());
}

// Windows and their parents up to the top: all enabled and visible.
bool Reachable(HWND h) {
  for (afxui::Window* w = afxui::Find(h); w; w = w->parent)
    if ((w->style & WS_DISABLED) || !(w->style & WS_VISIBLE)) return false;
  return afxui::Find(h) != nullptr;
}

UINT VirtualKey(KeySym ks) {
  if (ks >= XK_a && ks <= XK_z) return UINT('A' + (ks - XK_a));
  if (ks >= XK_A && ks <= XK_Z) return UINT('A' + (ks - XK_A));
  if (ks >= XK_0 && ks <= XK_9) return UINT('0' + (ks - XK_0));
  if (ks >= XK_F1 && ks <= XK_F12) return UINT(VK_F1 + (ks - XK_F1));
  switch (ks) {
    case XK_Tab:
    case XK_ISO_Left_Tab: return VK_TAB;
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Escape: return VK_ESCAPE;
    case XK_BackSpace: return VK_BACK;
    case XK_Delete:
    case XK_KP_Delete: return VK_DELETE;
    case XK_Insert: return VK_INSERT;
    case XK_Left:
    case XK_KP_Left: return VK_LEFT;
    case XK_Right:
    case XK_KP_Right: return VK_RIGHT;
    case XK_Up:
    case XK_KP_Up: return VK_UP;
    case XK_Down:
    case XK_KP_Down: return VK_DOWN;
    case XK_Home: return VK_HOME;
    case XK_End: return VK_END;
    case XK_Prior: return VK_PRIOR;
    case XK_Next: return VK_NEXT;
    case XK_space: return VK_SPACE;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L: return VK_MENU;
    default: return 0;
  }
}

// A keysym's character where the input method gave no text: Latin-1 as it
// is, others by their Unicode keysyms.
wchar_t KeysymChar(KeySym ks) {
  if ((ks >= 0x20 && ks <= 0x7E) || (ks >= 0xA0 && ks <= 0xFF)) return wchar_t(ks);
  if ((ks & 0xFF000000u) == 0x01000000u && (ks & 0xFFFFFFu) < 0x10000u) return wchar_t(ks & 0xFFFF);
  return 0;
}

CString g_displayName;

// The display's resolution as its resource database gives it (Xft.dpi, as
// the desktop's settings put it there); 0 when it names none.
int XftDpi(Display* dpy) {
  const char* resources = XResourceManagerString(dpy);
  if (!resources) return 0;
  XrmInitialize();
  XrmDatabase db = XrmGetStringDatabase(resources);
  if (!db) return 0;
  char* type = nullptr;
  XrmValue value{};
  int dpi = 0;
  if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
    const double d = std::atof(value.addr);
    if (d >= 48 && d <= 480) dpi = int(d + 0.5);
  }
  XrmDestroyDatabase(db);
  return dpi;
}

int OnIoError(Display*) {
  // The connection is gone: nothing more can be shown. Saves stay staged as
  // they are (a file is written beside and renamed), so ending here leaves
  // no file half written.
  const CString line = L"Die Verbindung zum Bildschirm " + g_displayName + L" ist abgebrochen; das Programm endet.";
  AfxBatchLog(line);
  std::fprintf(stderr, "%s\n", line.ToUtf8().c_str());
  std::fflush(stderr);
  std::_Exit(3);
}

int OnXError(Display* dpy, XErrorEvent* e) {
  char text[256] = {};
  XGetErrorText(dpy, e->error_code, text, sizeof text - 1);
  AfxBatchLog(L"X: " + Utf8ToCString(text, int(std::strlen(text))));
  return 0;
}

}  // namespace

bool AfxScreenWanted() {
  const char* display = std::getenv("DISPLAY");
  const char* off = std::getenv("VX_NO_WINDOWS");
  if (off && *off && std::strcmp(off, "0") != 0) return false;
  return display && *display;
}

namespace {

// The progress window of long work: its text, a bar and the percentage,
// centred over the program's main window.
class CProgressWnd : public CWnd {
 public:
  BOOL Open() {
    const int w = afxui::Scaled(380), h = afxui::Scaled(110);
    CRect over(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd() && main->IsWindowVisible())
      main->GetWindowRect(&over);
    const CPoint c = over.CenterPoint();
    if (!CreateEx(WS_EX_TOPMOST, nullptr, L"Bitte warten", WS_POPUP | WS_CAPTION | WS_BORDER,
                  CRect(c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2), nullptr, 0))
      return FALSE;
    CRect client;
    GetClientRect(&client);
    const int pad = afxui::Scaled(10), line = afxui::Scaled(18);
    m_text.Create(L"", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(pad, pad, client.Width() - pad, pad + 2 * line), this, 1);
    m_bar.Create(WS_CHILD | WS_VISIBLE | WS_BORDER,
                 CRect(pad, pad + 2 * line + 4, client.Width() - pad - afxui::Scaled(50), pad + 3 * line + 4), this, 2);
    m_bar.SetRange32(0, 100);
    m_percent.Create(
        L"", WS_CHILD | WS_VISIBLE | SS_RIGHT,
        CRect(client.Width() - pad - afxui::Scaled(46), pad + 2 * line + 4, client.Width() - pad, pad + 3 * line + 4),
        this, 3);
    return TRUE;
  }
  void Set(const CString& text, int percent) {
    m_text.SetWindowText(text);
    m_bar.SetPos(percent);
    CString p;
    p.Format(L"%d %%", percent);
    m_percent.SetWindowText(p);
  }

 protected:
  void PostNcDestroy() override {}

 private:
  CStatic m_text, m_percent;
  CProgressCtrl m_bar;
};

}  // namespace

struct CScreenDriver::Impl : afxui::ClipboardPeer {
  Display* dpy = nullptr;
  int screen = 0;
  ::Window root = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  XIM im = nullptr;
  Atom wmProtocols = 0, wmDelete = 0, netWmName = 0, utf8 = 0, motifHints = 0, netWmType = 0, typeDialog = 0,
       typeMenu = 0, typeNormal = 0, netWmPid = 0;
  std::map<HWND, Shown> shown;
  Clock::time_point last = Clock::now();
  long repaints = 0;
  CString lastError;
  // the pointer
  CPoint pointer{0, 0};
  CPoint menuAnchor{-1, -1};  // where a menu opened by a tool bar button drops
  HWND pressed = nullptr;     // the control a left press went to
  Time lastClick = 0;
  CPoint lastClickAt{-100, -100};
  HWND lastClickWnd = nullptr;
  HWND moving = nullptr;  // a window dragged by its caption
  CPoint moveFrom;
  CRect moveRect;
  // an open popup list
  CPopupListWnd* popup = nullptr;
  std::map<unsigned long, Cursor> cursors;
  std::map<CString, CScreenDriver::PointerShape> namedCursors;
  ::Window focused = 0;
  CScreenDriver::DrawingPicker picker;
  // the progress window of long work and what it showed
  std::unique_ptr<CProgressWnd> progress;
  std::vector<CScreenDriver::ProgressStep> progressSteps;
  // the selections shared with other programs: the clipboard (the model's text) and the
  // primary selection (the text selected in a field), held by a window of their own
  ::Window selectionWindow = 0;
  Atom clipboard = 0, targets = 0, textAtom = 0, incr = 0, transfer = 0;
  // files dropped from other programs (the XDND protocol): its messages, and the drag now over
  // one of the program's windows
  Atom xdndAware = 0, xdndEnter = 0, xdndPosition = 0, xdndStatus = 0, xdndLeave = 0, xdndDrop = 0, xdndFinished = 0,
       xdndSelection = 0, xdndCopy = 0, uriList = 0;
  ::Window dragSource = 0;
  HWND dropTarget = nullptr;
  // a drag of the program's own (DoDragDrop with the mouse): its data in the forms offered to
  // other programs, and the window whose event started it
  Atom xdndTypeList = 0, xdndMove = 0, xdndLink = 0, textPlain = 0, textPlainUtf8 = 0;
  struct Offer {
    Atom type = 0;
    std::string bytes;
  };
  std::vector<Offer> offers;
  bool dragging = false;
  ::Window eventWindow = 0;
  // another program's drag over a drop target of the program: the forms it offers, the data
  // the targets read, where it was last and what the target answered
  std::vector<Atom> inTypes;
  std::unique_ptr<CDragTracker> inTracker;
  std::unique_ptr<COleDataObject> inData;
  CPoint inPoint;
  DROPEFFECT inEffect = DROPEFFECT_NONE;
  AfxDragRunner previousRunner;
  CString primary;
  // the letters typed into a list in a row (type-ahead), and when the last came
  HWND typedInto = nullptr;
  CString typed;
  std::chrono::steady_clock::time_point typedAt;

  // The keyboard goes to this window (as a window manager gives it to the
  // window clicked or newly shown).
  void Focus(::Window xid) {
    if (!xid || xid == focused) return;
    XSetInputFocus(dpy, xid, RevertToParent, CurrentTime);
    focused = xid;
  }

  // ---- windows

  Shown* ShownOf(::Window xid, HWND* pHwnd) {
    for (auto& [h, s] : shown)
      if (s.xid == xid) {
        if (pHwnd) *pHwnd = h;
        return &s;
      }
    return nullptr;
  }

  void SetProperty(::Window xid, Atom name, Atom type, int format, const void* data, int n) {
    XChangeProperty(dpy, xid, name, type, format, PropModeReplace, static_cast<const unsigned char*>(data), n);
  }

  void SetCaption(Shown& s, const CString& caption) {
    s.caption = caption;
    std::string text = caption.ToUtf8();
    SetProperty(s.xid, netWmName, utf8, 8, text.data(), int(text.size()));
    XTextProperty prop;
    char* list[] = {text.data()};
    if (Xutf8TextListToTextProperty(dpy, list, 1, XUTF8StringStyle, &prop) == Success) {
      XSetWMName(dpy, s.xid, &prop);
      XFree(prop.value);
    }
  }

  // A rectangle fitted onto the screen: no larger, and not outside it.
  CRect FitToScreen(CRect r) const {
    const int sx = DisplayWidth(dpy, screen), sy = DisplayHeight(dpy, screen);
    int cx = std::clamp(int(r.Width()), 1, sx), cy = std::clamp(int(r.Height()), 1, sy);
    int x = std::clamp(int(r.left), 0, sx - cx), y = std::clamp(int(r.top), 0, sy - cy);
    return CRect(x, y, x + cx, y + cy);
  }

  void Create(HWND h, afxui::Window* w) {
    CRect fitted = FitToScreen(w->rect);
    if (fitted != w->rect) {
      ::SetWindowPos(h, nullptr, fitted.left, fitted.top, fitted.Width(), fitted.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
      if (!(w = afxui::Find(h))) return;
    }
    const bool popupList = dynamic_cast<CPopupListWnd*>(w->perm) != nullptr;
    const bool tip = w->kind == afxui::Kind::ToolTip;
    XSetWindowAttributes a{};
    a.background_pixel = 0xF0F0F0;
    a.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                   KeyPressMask | KeyReleaseMask | FocusChangeMask | LeaveWindowMask;
    a.override_redirect = popupList || tip ? True : False;
    a.bit_gravity = NorthWestGravity;
    Shown s;
    s.rect = w->rect;
    s.popup = popupList || tip;
    s.list = popupList;
    if (w->owner)
      if (afxui::Window* o = afxui::TopLevel(afxui::Find(w->owner))) s.owner = o->hwnd;
    s.xid = XCreateWindow(dpy, root, w->rect.left, w->rect.top, unsigned(std::max(1, w->rect.Width())),
                          unsigned(std::max(1, w->rect.Height())), 0, depth, InputOutput, visual,
                          CWBackPixel | CWEventMask | CWOverrideRedirect | CWBitGravity, &a);
    XSetWMProtocols(dpy, s.xid, &wmDelete, 1);
    // The model draws the frame and caption itself.
    long hints[5] = {2, 0, 0, 0, 0};  // MWM_HINTS_DECORATIONS, none
    SetProperty(s.xid, motifHints, motifHints, 32, hints, 5);
    Atom type = popupList || tip ? typeMenu : (w->kind == afxui::Kind::Dialog || w->owner) ? typeDialog : typeNormal;
    SetProperty(s.xid, netWmType, XA_ATOM, 32, &type, 1);
    long pid = long(getpid());
    SetProperty(s.xid, netWmPid, XA_CARDINAL, 32, &pid, 1);
    XClassHint cls{const_cast<char*>("vexaro"), const_cast<char*>("Vexaro")};
    XSetClassHint(dpy, s.xid, &cls);
    XSizeHints size{};
    size.flags = USPosition | USSize | PPosition | PSize;
    size.x = w->rect.left, size.y = w->rect.top, size.width = w->rect.Width(), size.height = w->rect.Height();
    if (!(w->style & WS_THICKFRAME)) {
      size.flags |= PMinSize | PMaxSize;
      size.min_width = size.max_width = w->rect.Width();
      size.min_height = size.max_height = w->rect.Height();
    }
    XSetWMNormalHints(dpy, s.xid, &size);
    if (w->owner)
      for (auto& [oh, os] : shown)
        if (afxui::Find(oh) == afxui::TopLevel(afxui::Find(w->owner))) XSetTransientForHint(dpy, s.xid, os.xid);
    if (im)
      s.ic = XCreateIC(im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, s.xid, XNFocusWindow,
                       s.xid, nullptr);
    // Files may be dropped on it from other programs (version 5 of the protocol).
    long dndVersion = 5;
    SetProperty(s.xid, xdndAware, XA_ATOM, 32, &dndVersion, 1);
    SetCaption(s, w->text);
    XMapRaised(dpy, s.xid);
    s.mapped = true;
    shown[h] = std::move(s);
  }

  void Forget(HWND h) {
    auto it = shown.find(h);
    if (it == shown.end()) return;
    const ::Window xid = it->second.xid;
    const HWND next = it->second.owner;
    if (it->second.list) XUngrabPointer(dpy, CurrentTime);
    if (it->second.ic) XDestroyIC(it->second.ic);
    XDestroyWindow(dpy, xid);
    shown.erase(it);
    if (focused != xid) return;
    // The keyboard goes back to the owner, else to the newest window left.
    focused = 0;
    if (auto o = shown.find(next); o != shown.end() && !o->second.popup) {
      Focus(o->second.xid);
      return;
    }
    for (auto r = shown.rbegin(); r != shown.rend(); ++r)
      if (!r->second.popup) {
        Focus(r->second.xid);
        return;
      }
  }

  // The display follows the model: windows shown, moved, hidden, gone.
  void Sync() {
    std::map<HWND, afxui::Window*> tops;
    for (afxui::Window* w : afxui::TopLevelWindows())
      if ((w->style & WS_VISIBLE) && !(w->style & WS_CHILD) && w->rect.Width() > 0 && w->rect.Height() > 0)
        tops[w->hwnd] = w;
    std::vector<HWND> gone;
    for (auto& [h, s] : shown)
      if (!tops.count(h)) gone.push_back(h);
    for (HWND h : gone) Forget(h);
    for (auto& [h, w] : tops) {
      auto it = shown.find(h);
      if (it == shown.end()) {
        Create(h, w);
        continue;
      }
      Shown& s = it->second;
      if (s.rect != w->rect) {
        XMoveResizeWindow(dpy, s.xid, w->rect.left, w->rect.top, unsigned(std::max(1, w->rect.Width())),
                          unsigned(std::max(1, w->rect.Height())));
        s.rect = w->rect;
      }
      if (s.caption != w->text) SetCaption(s, w->text);
    }
  }

  // Draws the window's picture and puts the rows that changed on the display.
  void Paint(HWND h, Shown& s, bool all) {
    std::vector<std::uint32_t> pixels;
    CSize size;
    CString why;
    if (!AfxDrawWindowPixels(CWnd::FromHandle(h), pixels, size, &why)) {
      if (why != lastError) AfxBatchLog(L"Kein Bild des Fensters: " + why);
      lastError = why;
      return;
    }
    int first = 0, last = int(size.cy) - 1;
    if (!all && size == s.size && s.pixels.size() == pixels.size()) {
      const size_t row = size_t(size.cx);
      while (first <= last &&
             std::equal(pixels.begin() + long(row * size_t(first)), pixels.begin() + long(row * size_t(first + 1)),
                        s.pixels.begin() + long(row * size_t(first))))
        ++first;
      while (last >= first &&
             std::equal(pixels.begin() + long(row * size_t(last)), pixels.begin() + long(row * size_t(last + 1)),
                        s.pixels.begin() + long(row * size_t(last))))
        --last;
    }
    s.pixels = std::move(pixels);
    s.size = size;
    if (first > last) return;
    XImage* image = XCreateImage(dpy, visual, unsigned(depth), ZPixmap, 0, reinterpret_cast<char*>(s.pixels.data()),
                                 unsigned(size.cx), unsigned(size.cy), 32, int(size.cx) * 4);
    if (!image) return;
    XPutImage(dpy, s.xid, gc, image, 0, first, 0, first, unsigned(size.cx), unsigned(last - first + 1));
    image->data = nullptr;  // the pixels stay ours
    XDestroyImage(image);
    ++repaints;
  }

  void PaintAll(bool all) {
    for (auto& [h, s] : shown) {
      if (!afxui::Find(h)) continue;
      Paint(h, s, all || s.exposed);
      s.exposed = false;
    }
    XFlush(dpy);
  }

  // ---- the pointer

  // The top-level window that takes input now: a window is refused while it
  // is disabled (a modal dialog over it).
  bool Accepts(HWND top) {
    afxui::Window* w = afxui::Find(top);
    return w && !(w->style & WS_DISABLED);
  }

  // The control under a screen point of a top-level window, as a hand
  // finds it: group boxes and plain static texts let the click through.
  HWND Target(HWND top, CPoint pt) {
    HWND found = top;
    for (;;) {
      afxui::Window* w = afxui::Find(found);
      if (!w) return nullptr;
      HWND next = nullptr;
      for (afxui::Window* c : w->children) {
        if (!(c->style & WS_VISIBLE)) continue;
        CRect r;
        ::GetWindowRect(c->hwnd, &r);
        // A closed combo box is its field (the rectangle holds its list).
        if (c->kind == afxui::Kind::ComboBox) r.bottom = std::min(r.bottom, r.top + afxui::Scaled(21));
        if (!r.PtInRect(pt)) continue;
        if (c->kind == afxui::Kind::Button && (c->style & BS_TYPEMASK) == BS_GROUPBOX) continue;
        if (c->kind == afxui::Kind::Static && !(c->style & SS_NOTIFY) && !afxui::IsOwnerDrawn(c) && c->children.empty())
          continue;
        // A tab control lies under the page it shows (a property sheet's
        // page is its sibling): the page takes the click.
        if (c->kind == afxui::Kind::Tab && !next) {
          next = c->hwnd;
          continue;
        }
        next = c->hwnd;
        break;
      }
      if (!next) return found;
      found = next;
    }
  }

  static CPoint Client(HWND h, CPoint screen) {
    ::ScreenToClient(h, &screen);
    return screen;
  }

  BOOL Act(HWND h, const CUserAction& a) {
    CString why;
    CWnd* wnd = CWnd::FromHandle(h);
    if (!wnd || wnd->ApplyUserAction(a, &why)) return TRUE;
    AfxBatchLog(L"Nicht ausgeführt: " + a.Describe() + L": " + why);
    return FALSE;
  }

  UINT Modifiers(unsigned state) const {
    UINT flags = 0;
    if (state & ShiftMask) flags |= MK_SHIFT;
    if (state & ControlMask) flags |= MK_CONTROL;
    if (state & Button1Mask) flags |= MK_LBUTTON;
    if (state & Button3Mask) flags |= MK_RBUTTON;
    if (state & Button2Mask) flags |= MK_MBUTTON;
    return flags;
  }

  void Press(HWND top, const XButtonEvent& e) {
    const CPoint pt(int(top ? afxui::Find(top)->rect.left : 0) + e.x, int(top ? afxui::Find(top)->rect.top : 0) + e.y);
    pointer = pt;
    ::SetCursorPos(pt.x, pt.y);
    if (popup && !popup->Done() && top != popup->m_hWnd) {
      popup->End(-1);  // a click elsewhere closes the list
      return;
    }
    if (popup && top == popup->m_hWnd) {
      // Chosen on release; a press outside it (reported to it while it
      // holds the pointer) closes it.
      CRect r;
      ::GetWindowRect(top, &r);
      if (!r.PtInRect(pt)) popup->End(-1);
      return;
    }
    if (!Accepts(top)) {
      XBell(dpy, 0);
      return;
    }
    if (auto it = shown.find(top); it != shown.end() && !it->second.popup) Focus(it->second.xid);
    afxui::Window* tw = afxui::Find(top);
    const CRect in = afxui::FrameInsets(tw);
    const bool caption = (tw->style & WS_CAPTION) == WS_CAPTION && e.y < in.top && e.y >= in.left;
    if (e.button == Button1 && caption) {
      moving = top;
      moveFrom = CPoint(e.x_root, e.y_root);
      moveRect = tw->rect;
      return;
    }
    HWND capture = ::GetCapture();
    HWND h = capture ? capture : Target(top, pt);
    if (!h) return;
    afxui::Window* w = afxui::Find(h);
    const bool twice = e.button == Button1 && h == lastClickWnd && e.time - lastClick < Time(kDoubleClickMs) &&
                       std::abs(pt.x - lastClickAt.x) <= kDoubleClickSlop &&
                       std::abs(pt.y - lastClickAt.y) <= kDoubleClickSlop;
    if (e.button == Button1) {
      lastClick = twice ? 0 : e.time;
      lastClickAt = pt;
      lastClickWnd = h;
    }
    const UINT flags = Modifiers(e.state);
    if (e.button == Button4 || e.button == Button5 || e.button == 6 || e.button == 7) {
      if (e.button <= Button5) AfxUser::MouseWheel(pt, short(e.button == Button4 ? WHEEL_DELTA : -WHEEL_DELTA), flags);
      return;
    }
    if (!capture && !Reachable(h)) return;
    const CPoint client = Client(h, pt);
    switch (capture ? afxui::Kind::Generic : w->kind) {
      case afxui::Kind::Button:
        if (e.button == Button1) pressed = h;
        if (e.button == Button3) Act(h, CUserAction::Make(CUserAction::RightClick));
        return;
      case afxui::Kind::Edit:
        if (e.button == Button1) {
          ::SetFocus(h);
          if (afxui::Find(h)) ::SendMessage(h, EM_SETSEL, WPARAM(twice ? 0 : -1), twice ? -1 : 0);
        } else if (e.button == Button2) {
          PastePrimary(h);
        } else if (e.button == Button3) {
          ::SendMessage(h, WM_CONTEXTMENU, WPARAM(h), MAKELPARAM(pt.x, pt.y));
        }
        return;
      case afxui::Kind::ComboBox:
        if (e.button == Button1) OpenComboList(h);
        return;
      case afxui::Kind::ListBox:
      case afxui::Kind::ListView:
      case afxui::Kind::TreeView: {
        const int row = afxscreen::ListRowAt(h, client);
        if (e.button == Button3) {
          Act(h, CUserAction::Make(CUserAction::RightClick, row));
          return;
        }
        if (e.button != Button1) return;
        if (row < 0) {
          ::SetFocus(h);
          return;
        }
        if (w->kind == afxui::Kind::TreeView) {
          const CString path = afxscreen::TreePathOfRow(h, row);
          // The row's button opens or closes the item.
          if (const int button = twice ? 0 : afxscreen::TreeButtonAt(h, row, client.x)) {
            Act(h, CUserAction::Make(CUserAction::Expand, -1, 0, path, button > 0 ? TVE_EXPAND : TVE_COLLAPSE));
            return;
          }
          if (twice)
            Act(h, CUserAction::Make(CUserAction::DoubleClick, -1, 0, path));
          else
            Act(h, CUserAction::Make(CUserAction::Select, -1, 0, path));
        } else {
          Act(h, CUserAction::Make(twice ? CUserAction::DoubleClick : CUserAction::Click, row, 0, CString(),
                                   flags & (MK_CONTROL | MK_SHIFT)));
        }
        return;
      }
      case afxui::Kind::Tab: {
        const int tab = afxscreen::TabAt(h, client);
        if (e.button == Button1 && tab >= 0) Act(h, CUserAction::Make(CUserAction::Click, tab));
        return;
      }
      case afxui::Kind::UpDown:
        if (e.button == Button1)
          Act(h, [&] {
            CUserAction a = CUserAction::Make(CUserAction::Spin);
            CRect r;
            ::GetClientRect(h, &r);
            a.nDelta = client.y < r.Height() / 2 ? 1 : -1;
            return a;
          }());
        return;
      default: break;
    }
    // A bar being customised (or Alt held where the program lets Alt customise) drags the
    // button pressed: the bar takes the press itself.
    const bool customizing =
        CMFCToolBar::IsCustomizeMode() || (CMFCToolBar::IsAltCustomization() && (e.state & Mod1Mask));
    if (customizing) AfxSetKeyState(VK_MENU, (e.state & Mod1Mask) != 0);
    if (auto* bar = dynamic_cast<CMFCToolBar*>(CWnd::FromHandlePermanent(h));
        bar && e.button == Button1 && !capture && !customizing) {
      for (int i = 0; i < bar->GetCount(); ++i) {
        CMFCToolBarButton* b = bar->GetButton(i);
        if (b && b->IsVisible() && !b->IsSeparator() && b->Rect().PtInRect(client)) {
          // A menu the button opens drops from its lower left corner.
          CPoint corner(b->Rect().left, b->Rect().bottom);
          ::ClientToScreen(h, &corner);
          menuAnchor = corner;
          Act(h, CUserAction::Make(CUserAction::Click, i));
          menuAnchor = CPoint(-1, -1);
          return;
        }
      }
    }
    // Custom windows: the mouse messages themselves.
    const UINT down = e.button == Button1   ? (twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN)
                      : e.button == Button3 ? WM_RBUTTONDOWN
                                            : WM_MBUTTONDOWN;
    if (e.button == Button1 && !twice) ::SetFocus(h);
    AfxUser::MouseButton(down, pt, flags);
    ShowCursor(top);
  }

  void Release(HWND top, const XButtonEvent& e) {
    afxui::Window* tw = afxui::Find(top);
    const CPoint pt(int(tw ? tw->rect.left : 0) + e.x, int(tw ? tw->rect.top : 0) + e.y);
    pointer = pt;
    if (moving) {
      moving = nullptr;
      return;
    }
    if (popup && !popup->Done()) {
      if (top == popup->m_hWnd && e.button == Button1) {
        const int line = popup->LineAt(Client(top, pt));
        if (line >= 0 && popup->Lines()[size_t(line)].Choosable()) popup->End(line);
      }
      return;
    }
    if (e.button == Button1 && pressed) {
      HWND h = pressed;
      pressed = nullptr;
      if (top && Target(top, pt) == h && Reachable(h)) Act(h, CUserAction{});
      return;
    }
    if (!tw || !Accepts(top) || e.button > Button3) return;
    HWND capture = ::GetCapture();
    HWND h = capture ? capture : Target(top, pt);
    afxui::Window* w = afxui::Find(h);
    if (!w || (!capture &&
               (w->kind != afxui::Kind::Generic && w->kind != afxui::Kind::Dialog && w->kind != afxui::Kind::Static &&
                w->kind != afxui::Kind::StatusBar && w->kind != afxui::Kind::ToolBar)))
      return;
    if (dynamic_cast<CMFCToolBar*>(CWnd::FromHandlePermanent(h)) && !capture) return;
    const UINT up = e.button == Button1 ? WM_LBUTTONUP : e.button == Button3 ? WM_RBUTTONUP : WM_MBUTTONUP;
    AfxUser::MouseButton(up, pt, Modifiers(e.state) & ~UINT(MK_LBUTTON | MK_RBUTTON | MK_MBUTTON));
    ShowCursor(top);
    if (e.button == Button3 && !capture && (h = Target(top, pt))) {
      ::SendMessage(h, WM_CONTEXTMENU, WPARAM(h), MAKELPARAM(pt.x, pt.y));
    }
  }

  void Motion(HWND top, const XMotionEvent& e) {
    afxui::Window* tw = afxui::Find(top);
    if (!tw) return;
    if (moving) {
      CRect r = moveRect;
      r.OffsetRect(e.x_root - moveFrom.x, e.y_root - moveFrom.y);
      ::SetWindowPos(moving, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return;
    }
    const CPoint pt(tw->rect.left + e.x, tw->rect.top + e.y);
    pointer = pt;
    if (popup && !popup->Done()) {
      if (top == popup->m_hWnd) {
        const int line = popup->LineAt(Client(top, pt));
        popup->SetHot(line >= 0 && popup->Lines()[size_t(line)].Choosable() ? line : -1);
      }
      return;
    }
    if (!Accepts(top) && !::GetCapture()) return;
    AfxUser::MouseMove(pt, Modifiers(e.state));
    ShowCursor(top);
  }

  void ShowCursor(HWND top) {
    using Shape = CScreenDriver::PointerShape;
    auto it = shown.find(top);
    if (it == shown.end()) return;
    const CString name = AfxGetCursorName(::GetCursor());
    static const std::map<CString, Shape> system = {
        {L"#32513", Shape::IBeam},  {L"#32514", Shape::Wait}, {L"#32515", Shape::Cross}, {L"#32644", Shape::SizeWE},
        {L"#32645", Shape::SizeNS}, {L"#32646", Shape::Move}, {L"#32648", Shape::No},    {L"#32649", Shape::Hand}};
    Shape shape = Shape::Arrow;
    if (auto s = system.find(name); s != system.end()) shape = s->second;
    if (auto n = namedCursors.find(name); n != namedCursors.end()) shape = n->second;
    Shown& w = it->second;
    if (w.cursorSet && w.cursor == shape) return;
    static const std::map<Shape, unsigned> font = {{Shape::Arrow, XC_left_ptr},
                                                   {Shape::IBeam, XC_xterm},
                                                   {Shape::Wait, XC_watch},
                                                   {Shape::Cross, XC_crosshair},
                                                   {Shape::SizeWE, XC_sb_h_double_arrow},
                                                   {Shape::SizeNS, XC_sb_v_double_arrow},
                                                   {Shape::Move, XC_fleur},
                                                   {Shape::No, XC_X_cursor},
                                                   {Shape::Hand, XC_hand2},
                                                   {Shape::Rotate, XC_exchange}};
    Cursor& c = cursors[font.at(shape)];
    if (!c) c = XCreateFontCursor(dpy, font.at(shape));
    XDefineCursor(dpy, w.xid, c);
    w.cursor = shape;
    w.cursorSet = true;
  }

  // ---- the keyboard

  HWND KeyTarget(HWND top) {
    HWND focus = ::GetFocus();
    if (focus && (focus == top || ::IsChild(top, focus))) return focus;
    return top;
  }

  void SetModifiers(unsigned state) {
    AfxSetKeyState(VK_SHIFT, (state & ShiftMask) != 0);
    AfxSetKeyState(VK_CONTROL, (state & ControlMask) != 0);
    AfxSetKeyState(VK_MENU, (state & Mod1Mask) != 0);
  }

  void Key(HWND top, Shown& s, XKeyEvent& e) {
    char buffer[64] = {};
    KeySym ks = NoSymbol;
    int n = 0;
    if (s.ic) {
      Status status = 0;
      n = Xutf8LookupString(s.ic, &e, buffer, int(sizeof buffer) - 1, &ks, &status);
      if (status == XBufferOverflow || status == XLookupNone) n = 0;
      if (status == XLookupChars) ks = NoSymbol;
    } else {
      n = XLookupString(&e, buffer, int(sizeof buffer) - 1, &ks, nullptr);
      // XLookupString gives Latin-1: the keysym's character instead.
      if (n > 0 && static_cast<unsigned char>(buffer[0]) >= 0x80) n = 0;
    }
    CString text = n > 0 ? Utf8ToCString(buffer, n) : CString();
    if (text.IsEmpty() && ks != NoSymbol)
      if (wchar_t c = KeysymChar(ks)) text = CString(c, 1);
    const unsigned state = e.state;
    const bool alt = (state & Mod1Mask) != 0, ctrl = (state & ControlMask) != 0;
    UINT vk = VirtualKey(ks);
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
      AfxSetKeyState(int(vk), true);
      return;
    }
    if (popup && !popup->Done()) {
      if (vk == VK_DOWN || vk == VK_UP) popup->Step(vk == VK_DOWN ? 1 : -1);
      if (vk == VK_RETURN && popup->Hot() >= 0) popup->End(popup->Hot());
      if (vk == VK_ESCAPE) popup->End(-1);
      return;
    }
    if (!Accepts(top)) {
      XBell(dpy, 0);
      return;
    }
    if (alt && vk == VK_F4) {
      ::SendMessage(top, WM_CLOSE, 0, 0);
      return;
    }
    HWND h = KeyTarget(top);
    afxui::Window* w = afxui::Find(h);
    if (!w) return;
    if (alt && !ctrl && !text.IsEmpty()) {
      // A mnemonic: the window's dialog answers it.
      MSG m{h, WM_SYSCHAR, WPARAM(text[0]), 1, 0, {0, 0}};
      if (!AfxPreTranslateMessage(&m)) ::SendMessage(h, WM_SYSCHAR, m.wParam, m.lParam);
      return;
    }
    // Arrows, Home, End and the page keys in lists and combo boxes move the selection; letters
    // typed in a row choose the next entry starting with them.
    const bool list =
        w->kind == afxui::Kind::ListBox || w->kind == afxui::Kind::ComboBox || w->kind == afxui::Kind::ListView;
    const bool editable = w->kind == afxui::Kind::ComboBox && (w->style & 3) != CBS_DROPDOWNLIST;
    const bool move = vk == VK_UP || vk == VK_DOWN || (!editable && (vk == VK_HOME || vk == VK_END)) ||
                      (w->kind != afxui::Kind::ComboBox && (vk == VK_PRIOR || vk == VK_NEXT));
    if (list && !alt && !ctrl && move) {
      typed.Empty();  // a moved selection starts a new type-ahead
      const int count = ListCount(w), cur = ListCurrent(w);
      int next = cur;
      switch (vk) {
        case VK_UP: next = cur - 1; break;
        case VK_DOWN: next = cur + 1; break;
        case VK_HOME: next = 0; break;
        case VK_END: next = count - 1; break;
        default: {
          // A page: the rows the list shows, less one.
          int top = 0, height = 1;
          afxui::ListRows(w, top, height);
          CRect client;
          ::GetClientRect(h, &client);
          const int page = std::max(1, (int(client.Height()) - top) / std::max(1, height) - 1);
          next = std::max(cur, 0) + (vk == VK_NEXT ? page : -page);
        }
      }
      next = std::clamp(next, 0, count - 1);
      if (count > 0 && next != cur) Act(h, CUserAction::Make(CUserAction::Click, next));
      return;
    }
    // The key as the window (or its dialog) takes it; false when the window went.
    const auto keyDown = [&] {
      if (!vk) return true;
      MSG m{h, WM_KEYDOWN, vk, 1, 0, {0, 0}};
      if (AfxPreTranslateMessage(&m)) return false;
      ::SendMessage(h, WM_KEYDOWN, vk, 1);
      return afxui::Find(h) != nullptr;
    };
    if (list && !editable && !alt && !ctrl && !text.IsEmpty() && text[0] >= L' ' && text[0] != 0x7F) {
      if (keyDown()) TypeAhead(h, text);
      return;
    }
    if (vk == VK_SPACE && !ctrl && w->kind == afxui::Kind::Button && (w->style & BS_TYPEMASK) != BS_GROUPBOX) {
      Act(h, CUserAction{});
      return;
    }
    if (ctrl && !alt && w->kind == afxui::Kind::Edit && (vk == 'V' || vk == 'C' || vk == 'X' || vk == 'A')) {
      EditClipboard(h, vk);
      return;
    }
    if (!keyDown()) return;
    if (ctrl || text.IsEmpty()) return;
    for (int i = 0; i < text.GetLength() && afxui::Find(h); ++i) {
      const wchar_t c = text[i];
      if (c == 0x7F) continue;
      MSG m{h, WM_CHAR, WPARAM(c), 1, 0, {0, 0}};
      if (!AfxPreTranslateMessage(&m)) ::SendMessage(h, WM_CHAR, m.wParam, m.lParam);
    }
  }

  // The entries of a list box, combo box or list view, and the current one (-1: none).
  static int ListCount(const afxui::Window* w) {
    return w->kind == afxui::Kind::ListView ? int(w->rows.size()) : int(w->items.size());
  }
  static CString ListText(const afxui::Window* w, int i) {
    if (w->kind != afxui::Kind::ListView) return w->items[size_t(i)].text;
    const auto& texts = w->rows[size_t(i)].texts;
    return texts.empty() ? CString() : texts[0];
  }
  static int ListCurrent(const afxui::Window* w) {
    if (w->kind != afxui::Kind::ListView) return w->curSel;
    const int count = ListCount(w);
    for (int i = 0; i < count; ++i)
      if (w->rows[size_t(i)].state & LVIS_FOCUSED) return i;
    for (int i = 0; i < count; ++i)
      if (w->rows[size_t(i)].state & LVIS_SELECTED) return i;
    return -1;
  }

  // Type-ahead: the letters typed into the list within two seconds of each other make a
  // prefix; the first entry after the current one (the current one itself for a longer
  // prefix) that starts with it is chosen. One letter typed again steps through the entries
  // starting with it.
  void TypeAhead(HWND h, const CString& text) {
    const auto now = std::chrono::steady_clock::now();
    if (h != typedInto || now - typedAt > std::chrono::seconds(2)) typed.Empty();
    typedInto = h;
    typedAt = now;
    typed += text;
    CString prefix = typed;
    bool again = prefix.GetLength() > 1;
    for (int i = 1; i < prefix.GetLength() && again; ++i) again = prefix[i] == prefix[0];
    if (again) prefix = prefix.Left(1);
    afxui::Window* w = afxui::Find(h);
    const int count = ListCount(w), cur = ListCurrent(w);
    const int from = prefix.GetLength() == 1 ? cur + 1 : std::max(cur, 0);
    for (int k = 0; k < count; ++k) {
      const int i = (from + k) % count;
      if (afxui::PrefixMatch(ListText(w, i), prefix)) {
        if (i != cur) Act(h, CUserAction::Make(CUserAction::Click, i));
        return;
      }
    }
    XBell(dpy, 0);
  }

  // ---- the selections

  void Claim() override {
    XSetSelectionOwner(dpy, clipboard, selectionWindow, CurrentTime);
    XFlush(dpy);
  }
  bool Fetch(CString& text) override { return FetchSelection(clipboard, text); }

  // The text another program holds in the selection (as UTF-8, or another form given); false
  // when none does (or it gave none within two seconds, sent it by increments or over 16 MiB).
  bool FetchSelection(Atom selection, CString& text, Atom form = 0, Time when = CurrentTime, bool asUtf8 = false) {
    const ::Window holder = XGetSelectionOwner(dpy, selection);
    if (holder == 0 || holder == selectionWindow) return false;
    XDeleteProperty(dpy, selectionWindow, transfer);
    XConvertSelection(dpy, selection, form ? form : utf8, transfer, selectionWindow, when);
    XFlush(dpy);
    const auto end = Clock::now() + std::chrono::seconds(2);
    XEvent ev;
    while (!XCheckTypedWindowEvent(dpy, selectionWindow, SelectionNotify, &ev)) {
      const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
      if (left <= 0) return false;
      pollfd p{ConnectionNumber(dpy), POLLIN, 0};
      ::poll(&p, 1, std::min(left, 50));
      XPending(dpy);
    }
    if (ev.xselection.property == 0) return false;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, selectionWindow, transfer, 0, 1L << 22, True, AnyPropertyType, &type, &format, &n,
                           &after, &data) != Success)
      return false;
    const bool ok = data && format == 8 && type != incr && after == 0;  // whole, not by increments
    if (ok) {
      if (asUtf8 || type == utf8 || type == uriList || type == textPlainUtf8) {
        text = Utf8ToCString(reinterpret_cast<const char*>(data), int(n));
      } else {
        text.Empty();
        for (unsigned long i = 0; i < n; ++i) text += wchar_t(data[i]);  // Latin-1
      }
    }
    if (data) XFree(data);
    return ok;
  }

  // A text as Latin-1 (STRING), '?' for a character outside it.
  static std::string Latin1(const CString& text) {
    std::string latin;
    for (int i = 0; i < text.GetLength(); ++i) latin += text[i] < 256 ? char(text[i]) : '?';
    return latin;
  }

  // Another program asks for a selection the program holds.
  void Serve(const XSelectionRequestEvent& r) {
    XSelectionEvent answer{};
    answer.type = SelectionNotify;
    answer.display = r.display;
    answer.requestor = r.requestor;
    answer.selection = r.selection;
    answer.target = r.target;
    answer.time = r.time;
    answer.property = r.property ? r.property : r.target;
    if (r.selection == xdndSelection) {
      ServeDrag(r, answer);
      return;
    }
    const CString text = r.selection == clipboard ? AfxGetClipboardText() : primary;
    if (r.target == targets) {
      const Atom offered[] = {targets, utf8, textAtom, XA_STRING};
      XChangeProperty(dpy, r.requestor, answer.property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 4);
    } else if (r.target == utf8 || r.target == textAtom) {
      const std::string bytes = text.ToUtf8();
      XChangeProperty(dpy, r.requestor, answer.property, utf8, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    } else if (r.target == XA_STRING) {
      const std::string latin = Latin1(text);
      XChangeProperty(dpy, r.requestor, answer.property, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(latin.data()), int(latin.size()));
    } else {
      answer.property = 0;  // a form the program does not give
    }
    XSendEvent(dpy, r.requestor, False, 0, reinterpret_cast<XEvent*>(&answer));
    XFlush(dpy);
  }

  // The data of the program's drag in a form it offers (TARGETS: the forms).
  void ServeDrag(const XSelectionRequestEvent& r, XSelectionEvent& answer) {
    const Offer* offer = nullptr;
    for (const Offer& o : offers)
      if (o.type == r.target) offer = &o;
    if (!dragging) {
      answer.property = 0;
    } else if (r.target == targets) {
      std::vector<Atom> forms{targets};
      for (const Offer& o : offers) forms.push_back(o.type);
      XChangeProperty(dpy, r.requestor, answer.property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(forms.data()), int(forms.size()));
    } else if (offer) {
      XChangeProperty(dpy, r.requestor, answer.property, offer->type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offer->bytes.data()), int(offer->bytes.size()));
    } else {
      answer.property = 0;
    }
    XSendEvent(dpy, r.requestor, False, 0, reinterpret_cast<XEvent*>(&answer));
    XFlush(dpy);
  }

  // The text selected in the focused field becomes the primary selection.
  void OfferPrimary() {
    afxui::Window* w = afxui::Find(::GetFocus());
    if (!w || w->kind != afxui::Kind::Edit || (w->style & ES_PASSWORD) || w->selEnd <= w->selStart) return;
    const CString text = w->text.Mid(w->selStart, w->selEnd - w->selStart);
    if (text == primary && XGetSelectionOwner(dpy, XA_PRIMARY) == selectionWindow) return;
    primary = text;
    XSetSelectionOwner(dpy, XA_PRIMARY, selectionWindow, CurrentTime);
  }

  // ---- the program's own drags

  // A path as a "file://" line of a "text/uri-list": bytes outside the unreserved ones and '/'
  // escaped.
  static std::string FileUri(const CString& path) {
    std::string uri = "file://";
    for (unsigned char c : path.ToUtf8()) {
      if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
        uri += char(c);
      } else {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        uri += hex;
      }
    }
    return uri + "\r\n";
  }

  // The forms a drag's data goes to other programs in: text as UTF-8 (and Latin-1 as STRING),
  // files as a "text/uri-list", a registered format under its name.
  std::vector<Offer> Offers(const COleDataObject& data) {
    std::vector<Offer> out;
    const bool wide = data.IsDataAvailable(CF_UNICODETEXT);
    if (wide || data.IsDataAvailable(CF_TEXT)) {
      const CString text = data.GetText(wide ? CF_UNICODETEXT : CF_TEXT);
      const std::string bytes = text.ToUtf8();
      out.push_back({utf8, bytes});
      out.push_back({textPlainUtf8, bytes});
      out.push_back({textPlain, bytes});
      out.push_back({XA_STRING, Latin1(text)});
    }
    if (const std::vector<CString> files = data.GetFiles(); !files.empty()) {
      std::string list;
      for (const CString& f : files) list += FileUri(f);
      out.insert(out.begin(), Offer{uriList, list});
    }
    for (const auto& [format, text] : data.m_data) {
      const CString name = AfxClipboardFormatName(format);
      if (!name.IsEmpty()) out.push_back({XInternAtom(dpy, name.ToUtf8().c_str(), False), text.ToUtf8()});
    }
    return out;
  }

  // The window under a point of the root that takes drops: one of the program's own (ours set),
  // or another program's that speaks the protocol (version 3 on; its version); 0 when none.
  ::Window DropWindowAt(CPoint pt, HWND& ours, int& version) {
    ours = nullptr;
    version = 0;
    ::Window w = root;
    for (int depth = 0; depth < 32; ++depth) {
      int x = 0, y = 0;
      ::Window child = 0;
      if (!XTranslateCoordinates(dpy, root, w, pt.x, pt.y, &x, &y, &child) || !child) return 0;
      w = child;
      if (ShownOf(w, &ours)) return w;
      Atom type = 0;
      int format = 0;
      unsigned long n = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(dpy, w, xdndAware, 0, 1, False, XA_ATOM, &type, &format, &n, &after, &data) == Success &&
          data) {
        if (type == XA_ATOM && format == 32 && n == 1) version = int(*reinterpret_cast<long*>(data));
        XFree(data);
        if (version >= 3) return w;
        version = 0;
      }
    }
    return 0;
  }

  Atom ActionOf(DROPEFFECT effect) const {
    return effect == DROPEFFECT_MOVE ? xdndMove : effect == DROPEFFECT_LINK ? xdndLink : xdndCopy;
  }
  DROPEFFECT EffectOf(Atom action) const {
    return action == xdndMove ? DROPEFFECT_MOVE : action == xdndLink ? DROPEFFECT_LINK : DROPEFFECT_COPY;
  }
  // The effect the keys ask for among those allowed: a move, a copy with Ctrl (as the drop
  // targets of the program answer).
  static DROPEFFECT Wanted(DROPEFFECT allowed, DWORD keys) {
    if ((allowed & DROPEFFECT_MOVE) && !(keys & MK_CONTROL)) return DROPEFFECT_MOVE;
    if (allowed & DROPEFFECT_COPY) return DROPEFFECT_COPY;
    if (allowed & DROPEFFECT_MOVE) return DROPEFFECT_MOVE;
    return allowed & DROPEFFECT_LINK;
  }

  Cursor FontCursor(unsigned shape) {
    Cursor& c = cursors[shape];
    if (!c) c = XCreateFontCursor(dpy, shape);
    return c;
  }

  // Another program's window the drag is over: what it said to the last position.
  struct Foreign {
    ::Window w = 0;
    int version = 0;
    bool waiting = false;  // a position sent, its status not yet come
    bool pending = false;  // a position to send when it comes
    bool accepted = false;
    Atom action = 0;
    CPoint pt;
    Time time = CurrentTime;
    DROPEFFECT wanted = DROPEFFECT_NONE;
  };

  void SendPosition(Foreign& f) {
    SendDnd(f.w, xdndPosition, 0, (long(f.pt.x) << 16) | long(f.pt.y & 0xFFFF), long(f.time), long(ActionOf(f.wanted)),
            selectionWindow);
    f.waiting = true;
    f.pending = false;
  }

  // Handles what comes while a drag runs: the targets' answers, requests for the data, the
  // program's windows shown and painted; the input is the drag's (handled by the caller).
  void DragEvent(XEvent& ev, Foreign& f, XClientMessageEvent* finished) {
    if (ev.type == ClientMessage && ev.xany.window == selectionWindow) {
      const XClientMessageEvent& c = ev.xclient;
      if (::Window(c.data.l[0]) != f.w || !f.w) return;
      if (c.message_type == xdndStatus) {
        f.waiting = false;
        f.accepted = (c.data.l[1] & 1) != 0;
        f.action = f.accepted ? Atom(c.data.l[4]) : 0;
        if (f.pending) SendPosition(f);
      } else if (c.message_type == xdndFinished && finished) {
        *finished = c;
      }
      return;
    }
    switch (ev.type) {
      case Expose:
      case ConfigureNotify:
      case MapNotify:
      case ReparentNotify:
      case FocusIn:
      case FocusOut:
      case MappingNotify:
      case SelectionRequest:
      case SelectionNotify: Handle(ev); break;
      default: break;
    }
  }

  // Waits (at most ms) for the target's status or end of the drop, handling the rest.
  bool AwaitTarget(Foreign& f, XClientMessageEvent* finished, int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      bool handled = false;
      while (XPending(dpy) > 0) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        handled = true;
        DragEvent(ev, f, finished);
        if (finished ? finished->message_type == xdndFinished : !f.waiting) return true;
      }
      if (finished ? finished->message_type == xdndFinished : !f.waiting) return true;
      const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
      if (left <= 0) return false;
      if (AfxPumpWaitingMessages() > 0 || handled) {
        Sync();
        PaintAll(false);
      }
      pollfd p{ConnectionNumber(dpy), POLLIN, 0};
      if (!afxui::HasPosted()) ::poll(&p, 1, std::min(left, 20));
    }
  }

  // A drag with the mouse held: over the program's windows their drop targets answer, over
  // another program's window the XDND protocol carries the data there; the button released
  // drops, Escape cancels. The effect dropped.
  DROPEFFECT Drag(COleDataObject& data, DROPEFFECT allowed) {
    if (dragging || !allowed) return DROPEFFECT_NONE;
    ::Window grab = eventWindow;
    if (!ShownOf(grab, nullptr)) grab = focused;
    if (!grab) return DROPEFFECT_NONE;
    const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    if (XGrabPointer(dpy, grab, False, mask, GrabModeAsync, GrabModeAsync, 0, FontCursor(XC_X_cursor), CurrentTime) !=
        GrabSuccess)
      return DROPEFFECT_NONE;
    XGrabKeyboard(dpy, grab, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    dragging = true;
    offers = Offers(data);
    std::vector<Atom> types;
    for (const Offer& o : offers) types.push_back(o.type);
    XChangeProperty(dpy, selectionWindow, xdndTypeList, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(types.data()), int(types.size()));
    XSetSelectionOwner(dpy, xdndSelection, selectionWindow, CurrentTime);
    CDragTracker own(data, allowed);
    Foreign f;
    DROPEFFECT effect = DROPEFFECT_NONE;
    unsigned lastShape = 0;
    const auto leaveForeign = [&] {
      if (f.w) SendDnd(f.w, xdndLeave, 0, 0, 0, 0, selectionWindow);
      f = Foreign{};
    };
    const auto over = [&](CPoint pt, unsigned state, Time time) {
      pointer = pt;
      ::SetCursorPos(pt.x, pt.y);
      SetModifiers(state);
      const DWORD keys = Modifiers(state) | MK_LBUTTON;
      HWND ours = nullptr;
      int version = 0;
      const ::Window w = DropWindowAt(pt, ours, version);
      if (ours) {
        leaveForeign();
        if (afxui::Window* top = afxui::TopLevel(afxui::Find(ours)); top && Accepts(top->hwnd)) {
          effect = own.Move(pt, keys);
        } else {
          own.Leave();
          effect = DROPEFFECT_NONE;
        }
      } else {
        own.Leave();
        if (w != f.w) {
          leaveForeign();
          if (w) {
            f.w = w;
            f.version = std::min(version, 5);
            long enter[3] = {0, 0, 0};
            for (size_t i = 0; i < 3 && i < types.size(); ++i) enter[i] = long(types[i]);
            SendDnd(w, xdndEnter, (long(f.version) << 24) | (types.size() > 3 ? 1 : 0), enter[0], enter[1], enter[2],
                    selectionWindow);
          }
        }
        if (f.w) {
          f.pt = pt;
          f.time = time;
          f.wanted = Wanted(allowed, keys);
          if (f.waiting)
            f.pending = true;
          else
            SendPosition(f);
        }
        effect = f.accepted ? EffectOf(f.action) & allowed : DROPEFFECT_NONE;
      }
      const unsigned shape = effect == DROPEFFECT_NONE ? XC_X_cursor : effect == DROPEFFECT_COPY ? XC_plus : XC_fleur;
      if (shape != lastShape) XChangeActivePointerGrab(dpy, mask, FontCursor(shape), CurrentTime);
      lastShape = shape;
    };
    const auto query = [&](Time time) {
      ::Window r = 0, c = 0;
      int x = 0, y = 0, wx = 0, wy = 0;
      unsigned state = 0;
      if (XQueryPointer(dpy, root, &r, &c, &x, &y, &wx, &wy, &state)) over(CPoint(x, y), state, time);
    };
    // Whether the button is up and no event is queued (a release comes before the answer to the
    // query); where the pointer is then.
    const auto releasedUnseen = [&](CPoint& pt, unsigned& state) {
      ::Window r = 0, c = 0;
      int x = 0, y = 0, wx = 0, wy = 0;
      unsigned s = 0;
      if (!XQueryPointer(dpy, root, &r, &c, &x, &y, &wx, &wy, &s) || (s & Button1Mask)) return false;
      if (XEventsQueued(dpy, QueuedAlready) > 0) return false;
      pt = CPoint(x, y);
      state = s;
      return true;
    };
    query(CurrentTime);
    bool done = false, cancelled = false, changed = true;
    CPoint at = pointer;
    unsigned atState = 0;
    Time atTime = CurrentTime;
    while (!done) {
      // Messages posted and sent from other threads are handled while the mouse is held; the
      // windows are drawn again when something happened (as the loop's rounds do).
      if (AfxPumpWaitingMessages() > 0 || changed) {
        Sync();
        PaintAll(false);
        changed = false;
      }
      if (XPending(dpy) == 0) {
        pollfd p{ConnectionNumber(dpy), POLLIN, 0};
        if (!afxui::HasPosted()) ::poll(&p, 1, 20);
        // The button up with no release to come (released before the drag began, or the grab
        // ended with its window): the drag ends there, as a release would.
        if (XPending(dpy) == 0 && releasedUnseen(at, atState)) {
          over(at, atState | Button1Mask, CurrentTime);
          done = true;
        }
        continue;
      }
      changed = true;
      XEvent ev;
      XNextEvent(dpy, &ev);
      switch (ev.type) {
        case MotionNotify: {
          XEvent next;
          while (XPending(dpy) > 0 && XPeekEvent(dpy, &next) == 1 && next.type == MotionNotify) XNextEvent(dpy, &ev);
          over(CPoint(ev.xmotion.x_root, ev.xmotion.y_root), ev.xmotion.state, ev.xmotion.time);
          break;
        }
        case ButtonRelease:
          if (ev.xbutton.button != Button1) break;
          at = CPoint(ev.xbutton.x_root, ev.xbutton.y_root);
          atState = ev.xbutton.state & ~unsigned(Button1Mask);
          atTime = ev.xbutton.time;
          over(at, atState | Button1Mask, atTime);
          done = true;
          break;
        case KeyPress:
          if (XLookupKeysym(&ev.xkey, 0) == XK_Escape) {
            done = cancelled = true;
            break;
          }
          query(ev.xkey.time);
          break;
        case KeyRelease: query(ev.xkey.time); break;
        case ButtonPress: break;
        default: DragEvent(ev, f, nullptr);
      }
    }
    XUngrabPointer(dpy, CurrentTime);
    XUngrabKeyboard(dpy, CurrentTime);
    XFlush(dpy);
    DROPEFFECT dropped = DROPEFFECT_NONE;
    if (cancelled) {
      own.Leave();
      leaveForeign();
    } else if (own.Over()) {
      dropped = own.Drop(at, Modifiers(atState));
    } else if (f.w) {
      // The drop waits for the answer to the last position (a program that does not answer
      // within seconds takes nothing).
      // (a position held back is sent when the status before it comes).
      if (f.waiting) AwaitTarget(f, nullptr, 3000);
      if (f.accepted && !f.waiting) {
        SendDnd(f.w, xdndDrop, 0, long(atTime), 0, 0, selectionWindow);
        XClientMessageEvent end{};
        if (AwaitTarget(f, &end, 10000))
          dropped = f.version < 5 ? EffectOf(f.action) : (end.data.l[1] & 1) ? EffectOf(Atom(end.data.l[2])) : 0;
        dropped &= allowed;
        f = Foreign{};
      } else {
        leaveForeign();
      }
    }
    dragging = false;
    offers.clear();
    if (XGetSelectionOwner(dpy, xdndSelection) == selectionWindow)
      XSetSelectionOwner(dpy, xdndSelection, 0, CurrentTime);
    XDeleteProperty(dpy, selectionWindow, xdndTypeList);
    XFlush(dpy);
    ShowCursorAgain();
    return dropped;
  }

  // The pointer's shape over every window shown again after the drag's own.
  void ShowCursorAgain() {
    for (auto& [h, s] : shown) s.cursorSet = false;
  }

  // ---- files dropped from other programs

  // The window under the drag's point that takes dropped files (it or a parent accepts them).
  HWND DropTargetAt(HWND top, CPoint pt) {
    if (!Accepts(top)) return nullptr;
    for (afxui::Window* w = afxui::Find(Target(top, pt)); w; w = w->parent)
      if (w->exStyle & WS_EX_ACCEPTFILES) return w->hwnd;
    return nullptr;
  }

  void SendDnd(::Window to, Atom type, long l1, long l2, long l3, long l4, ::Window from) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = to;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(from);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(dpy, to, False, NoEventMask, &e);
    XFlush(dpy);
  }

  // The paths of a "text/uri-list": its file:// lines, %-escapes decoded (UTF-8).
  static std::vector<CString> FilePaths(const CString& list) {
    std::vector<CString> paths;
    int start = 0;
    const std::string all = list.ToUtf8();
    while (start < int(all.size())) {
      size_t end = all.find('\n', size_t(start));
      if (end == std::string::npos) end = all.size();
      std::string line = all.substr(size_t(start), end - size_t(start));
      start = int(end) + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("file://", 0) != 0) continue;  // comments, other schemes
      line = line.substr(7);
      const size_t slash = line.find('/');  // a host name before the path
      if (slash == std::string::npos) continue;
      line = line.substr(slash);
      std::string path;
      for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '%' && i + 2 < line.size() && std::isxdigit(static_cast<unsigned char>(line[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(line[i + 2]))) {
          path += char(std::stoi(line.substr(i + 1, 2), nullptr, 16));
          i += 2;
        } else {
          path += line[i];
        }
      }
      // A NUL or a line break is no part of a path: such a line is passed over.
      if (path.find_first_of(std::string("\0\r\n", 3)) != std::string::npos) continue;
      paths.push_back(Utf8ToCString(path.data(), int(path.size())));
    }
    return paths;
  }

  // The forms another program's drag offers, each once: the three of its enter message, or its
  // list (its first 1024).
  std::vector<Atom> OfferedTypes(const XClientMessageEvent& c) {
    std::vector<Atom> types;
    const auto add = [&types](Atom a) {
      if (a && std::find(types.begin(), types.end(), a) == types.end()) types.push_back(a);
    };
    if (c.data.l[1] & 1) {
      Atom type = 0;
      int format = 0;
      unsigned long n = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(dpy, ::Window(c.data.l[0]), xdndTypeList, 0, 1024, False, XA_ATOM, &type, &format, &n,
                             &after, &data) == Success &&
          data) {
        if (type == XA_ATOM && format == 32)
          for (unsigned long i = 0; i < n; ++i) add(Atom(reinterpret_cast<long*>(data)[i]));
        XFree(data);
      }
    } else {
      for (int i = 2; i < 5; ++i) add(Atom(c.data.l[i]));
    }
    return types;
  }

  // The data of another program's drag in the program's formats: files of a "text/uri-list",
  // text as UTF-8 (else Latin-1), a form named as a format the program registered. A source slow
  // to answer gets two seconds for all its forms (and one wait begun in them).
  void FetchDragData(COleDataObject& data, Time when) {
    const auto end = Clock::now() + std::chrono::seconds(2);
    for (Atom type : inTypes) {
      if (Clock::now() >= end) break;
      CString text;
      if (type == uriList) {
        if (!FetchSelection(xdndSelection, text, uriList, when)) continue;
        CString all;
        for (const CString& path : FilePaths(text)) all += path + L"\n";
        if (!all.IsEmpty()) data.m_data[CF_HDROP] = all;
      } else if (type == utf8 || type == textPlainUtf8 || type == XA_STRING) {
        if (!data.IsDataAvailable(CF_UNICODETEXT) && FetchSelection(xdndSelection, text, type, when))
          data.m_data[CF_UNICODETEXT] = text;
      } else {
        char* name = XGetAtomName(dpy, type);
        const UINT format = name ? AfxFindClipboardFormat(Utf8ToCString(name, int(std::strlen(name)))) : 0;
        if (name) XFree(name);
        if (format && FetchSelection(xdndSelection, text, type, when, true)) data.m_data[format] = text;
      }
    }
  }

  void ForgetIncomingDrag() {
    inTracker.reset();
    inData.reset();
    inTypes.clear();
    inEffect = DROPEFFECT_NONE;
  }

  // A drop target of the program under another program's drag: it reads the drag's data and
  // answers with its effect (the keys held on the display count); true when one is there.
  bool DragOverTarget(HWND top, ::Window self, const XClientMessageEvent& c, CPoint pt) {
    if (!Accepts(top) || !AfxDropTargetAt(pt)) {
      if (inTracker) inTracker->Leave();
      inEffect = DROPEFFECT_NONE;
      return false;
    }
    if (!inData) {
      inData = std::make_unique<COleDataObject>();
      FetchDragData(*inData, Time(c.data.l[3]));
      inTracker = std::make_unique<CDragTracker>(*inData, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    }
    ::Window r = 0, child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned state = 0;
    XQueryPointer(dpy, root, &r, &child, &x, &y, &wx, &wy, &state);
    const ::Window source = dragSource;
    inEffect = inTracker->Move(pt, Modifiers(state) | MK_LBUTTON);
    inPoint = pt;
    SendDnd(source, xdndStatus, inEffect ? 3 : 2, 0, 0, inEffect ? long(ActionOf(inEffect)) : 0, self);
    return true;
  }

  // A message of another program's drag to the window self (of the top-level window top). The
  // targets' handlers may close windows: self is kept by value.
  void Dnd(HWND top, ::Window self, const XClientMessageEvent& c) {
    const ::Window from = ::Window(c.data.l[0]);
    if (c.message_type == xdndEnter) {
      ForgetIncomingDrag();
      dragSource = from;
      dropTarget = nullptr;
      inTypes = OfferedTypes(c);
    } else if (c.message_type == xdndPosition && from == dragSource) {
      const CPoint pt(int(c.data.l[2] >> 16) & 0xFFFF, int(c.data.l[2]) & 0xFFFF);  // on the root
      dropTarget = nullptr;
      if (DragOverTarget(top, self, c, pt)) return;
      dropTarget = DropTargetAt(top, pt);
      SendDnd(from, xdndStatus, dropTarget ? 3 : 2, 0, 0, dropTarget ? long(xdndCopy) : 0, self);
    } else if (c.message_type == xdndLeave && from == dragSource) {
      dragSource = 0;
      dropTarget = nullptr;
      if (inTracker) inTracker->Leave();
      ForgetIncomingDrag();
    } else if (c.message_type == xdndDrop && from == dragSource) {
      if (inTracker && inTracker->Over() && inEffect) {
        // Ours for the drop: the handler may open windows of its own.
        std::unique_ptr<CDragTracker> tracker = std::move(inTracker);
        std::unique_ptr<COleDataObject> data = std::move(inData);
        const CPoint at = inPoint;
        ForgetIncomingDrag();
        dragSource = 0;
        const DROPEFFECT effect = tracker->Drop(at, 0);
        SendDnd(from, xdndFinished, effect ? 1 : 0, effect ? long(ActionOf(effect)) : 0, 0, 0, self);
        return;
      }
      if (inTracker) inTracker->Leave();
      ForgetIncomingDrag();
      const HWND target = dropTarget;
      dragSource = 0;
      dropTarget = nullptr;
      CString list;
      AfxDroppedFiles drop;
      if (target && FetchSelection(xdndSelection, list, uriList, Time(c.data.l[2]))) drop.paths = FilePaths(list);
      SendDnd(from, xdndFinished, drop.paths.empty() ? 0 : 1, drop.paths.empty() ? 0 : long(xdndCopy), 0, 0, self);
      if (!drop.paths.empty() && afxui::Find(target))
        ::SendMessage(target, WM_DROPFILES, reinterpret_cast<WPARAM>(&drop), 0);
    }
  }

  // A middle click into a field pastes the primary selection at its caret.
  void PastePrimary(HWND h) {
    ::SetFocus(h);
    CString text;
    if (!FetchSelection(XA_PRIMARY, text)) {
      if (XGetSelectionOwner(dpy, XA_PRIMARY) != selectionWindow) return;
      text = primary;
    }
    if (afxui::Window* w = afxui::Find(h)) {
      // At the caret, not over the selection.
      const int caret = w->caretAtStart ? w->selStart : w->selEnd;
      ::SendMessage(h, EM_SETSEL, WPARAM(caret), caret);
      PasteInto(h, text);
    }
  }

  void KeyUp(HWND top, XKeyEvent& e) {
    const KeySym ks = XLookupKeysym(&e, 0);
    const UINT vk = VirtualKey(ks);
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
      AfxSetKeyState(int(vk), false);
      return;
    }
    if (!vk || !Accepts(top) || (popup && !popup->Done())) return;
    HWND h = KeyTarget(top);
    MSG m{h, WM_KEYUP, vk, 1, 0, {0, 0}};
    if (!AfxPreTranslateMessage(&m) && afxui::Find(h)) ::SendMessage(h, WM_KEYUP, vk, 1);
  }

  // Cut, copy, paste and select-all of an edit, through the program's
  // clipboard; a paste is cut to the edit's limit.
  void EditClipboard(HWND h, UINT vk) {
    afxui::Window* w = afxui::Find(h);
    const int s = std::min(w->selStart, w->selEnd), e = std::max(w->selStart, w->selEnd);
    if (vk == 'A') {
      ::SendMessage(h, EM_SETSEL, 0, -1);
      return;
    }
    if (vk == 'C' || vk == 'X') {
      if (e > s && !(w->style & ES_PASSWORD)) AfxSetClipboardText(w->text.Mid(s, e - s));
      if (vk == 'X' && e > s && !(w->style & ES_READONLY))
        ::SendMessage(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
      return;
    }
    PasteInto(h, AfxGetClipboardText());
  }

  // Text pasted into an edit at its selection: one line in a single-line field, cut to its limit.
  void PasteInto(HWND h, CString text) {
    afxui::Window* w = afxui::Find(h);
    if (!w || (w->style & ES_READONLY)) return;
    const int s = std::min(w->selStart, w->selEnd), e = std::max(w->selStart, w->selEnd);
    if (!(w->style & ES_MULTILINE)) {
      const int cut = text.FindOneOf(L"\r\n");
      if (cut >= 0) text = text.Left(cut);
    }
    const UINT limit = UINT(::SendMessage(h, EM_GETLIMITTEXT, 0, 0));
    const int room = int(limit) - (w->text.GetLength() - (e - s));
    if (room <= 0) return;
    if (text.GetLength() > room) text = text.Left(room);
    ::SendMessage(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.GetString()));
    if ((w = afxui::Find(h))) w->modified = true;
  }

  // ---- popup lists

  void OpenComboList(HWND h) {
    afxui::Window* w = afxui::Find(h);
    if (!w || popup) return;
    ::SetFocus(h);
    std::vector<afxscreen::MenuLine> lines;
    for (const auto& item : w->items) {
      afxscreen::MenuLine l;
      l.nID = 1;
      l.text = item.text;
      l.text.Replace(L"&", L"&&");
      lines.push_back(l);
    }
    if (lines.empty()) return;
    CRect r;
    ::GetWindowRect(h, &r);
    CPopupListWnd list(lines);
    const int width = std::max(int(r.Width()), w->droppedWidth);
    if (!list.Show(CPoint(r.left, r.top + std::min(int(r.Height()), afxui::Scaled(21))), width,
                   afxui::TopLevel(w)->hwnd))
      return;
    list.SetHot(w->curSel);
    w->dropped = true;
    NotifyDrop(h, CBN_DROPDOWN);
    const int line = RunPopup(list);
    if ((w = afxui::Find(h))) {
      w->dropped = false;
      NotifyDrop(h, CBN_CLOSEUP);
    }
    if (line >= 0 && afxui::Find(h)) Act(h, CUserAction::Make(CUserAction::Click, line));
  }

  void NotifyDrop(HWND h, int code) {
    if (afxui::Window* w = afxui::Find(h)) afxui::NotifyCommand(w, code);
  }

  int RunPopup(CPopupListWnd& list);  // below: needs the loop
  CScreenDriver* owner = nullptr;

  // ---- events

  void Handle(XEvent& ev) {
    if (XFilterEvent(&ev, 0)) return;
    if (ev.type == MappingNotify) {
      XRefreshKeyboardMapping(&ev.xmapping);
      return;
    }
    if (ev.xany.window == selectionWindow) {
      if (ev.type == SelectionRequest) Serve(ev.xselectionrequest);
      return;
    }
    HWND h = nullptr;
    Shown* s = ShownOf(ev.xany.window, &h);
    if (!s || !afxui::Find(h)) return;
    eventWindow = ev.xany.window;
    switch (ev.type) {
      case Expose:
        if (ev.xexpose.count == 0) s->exposed = true;
        break;
      case ReparentNotify: s->reparented = ev.xreparent.parent != root; break;
      case MapNotify:
        if (!s->popup || !focused) Focus(s->xid);
        // A click anywhere else closes the list: the pointer is held.
        if (s->list)
          XGrabPointer(dpy, s->xid, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                       GrabModeAsync, 0, 0, CurrentTime);
        break;
      case ConfigureNotify: {
        afxui::Window* w = afxui::Find(h);
        // The place on the root window: as given, unless a window manager's
        // frame holds the window (then only its own notices tell it).
        const int x = ev.xconfigure.x, y = ev.xconfigure.y;
        const bool placed = ev.xconfigure.send_event || !s->reparented;
        const int cx = ev.xconfigure.width, cy = ev.xconfigure.height;
        if (cx != w->rect.Width() || cy != w->rect.Height()) {
          if (w->style & WS_THICKFRAME) {
            AfxUser::Resize(CWnd::FromHandle(h), cx, cy);
          }
          s->rect = CRect();  // the next round puts the model's size back on the display
        } else if (placed && (x != w->rect.left || y != w->rect.top)) {
          ::SetWindowPos(h, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
          if (afxui::Find(h)) s->rect = afxui::Find(h)->rect;
        }
        break;
      }
      case ClientMessage:
        if (ev.xclient.message_type != wmProtocols) {
          Dnd(h, s->xid, ev.xclient);
        } else if (Atom(ev.xclient.data.l[0]) == wmDelete) {
          if (Accepts(h))
            ::SendMessage(h, WM_CLOSE, 0, 0);
          else
            XBell(dpy, 0);
        }
        break;
      case ButtonPress:
        Press(h, ev.xbutton);
        OfferPrimary();
        break;
      case ButtonRelease: Release(h, ev.xbutton); break;
      case MotionNotify: {
        // Only the last of a run of moves counts; a move after a press or
        // a release stays after it.
        XEvent next;
        while (XPending(dpy) > 0 && XPeekEvent(dpy, &next) == 1 && next.type == MotionNotify &&
               next.xany.window == ev.xany.window)
          XNextEvent(dpy, &ev);
        Motion(h, ev.xmotion);
        break;
      }
      case KeyPress:
        SetModifiers(ev.xkey.state);
        Key(h, *s, ev.xkey);
        OfferPrimary();
        break;
      case KeyRelease: KeyUp(h, ev.xkey); break;
      case FocusIn:
        if (s->ic) XSetICFocus(s->ic);
        if (Accepts(h)) {
          HWND focus = ::GetFocus();
          if (!focus || !(focus == h || ::IsChild(h, focus))) {
            if (CWnd* first = CWnd::FromHandle(h)->GetNextDlgTabItem(nullptr)) ::SetFocus(first->m_hWnd);
          }
        }
        break;
      case FocusOut:
        if (s->ic) XUnsetICFocus(s->ic);
        break;
      default: break;
    }
  }

  // One round; `always` draws the windows even when nothing happened (a
  // round the program asked for after changing them itself).
  void Round(int waitMs, bool always) {
    Sync();
    // Events first, then what they caused.
    if (XPending(dpy) == 0 && waitMs > 0 && !afxui::HasPosted()) {
      ULONGLONG next = afxui::NextDue();
      int wait = waitMs;
      if (next) wait = int(std::clamp<long long>((long long)next - (long long)afxui::Now(), 0, waitMs));
      pollfd p{ConnectionNumber(dpy), POLLIN, 0};
      if (wait > 0) ::poll(&p, 1, wait);
    }
    int work = 0;
    while (XPending(dpy) > 0) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      Handle(ev);
      Sync();
      ++work;
    }
    work += AfxPumpWaitingMessages();
    // The driver's time follows the clock.
    const auto now = Clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count();
    if (ms > 0) {
      last = now;
      work += afxui::RunTimersUntil(afxui::Now() + ULONGLONG(std::min<long long>(ms, 60000)));
    }
    work += AfxPumpWaitingMessages();
    Sync();
    // The windows are drawn again when something happened (an event, a
    // message, a timer), and twice a second besides (what changed between
    // rounds outside them); an idle round of the loops draws nothing.
    if (always || work > 0 || ++idleRounds >= kIdleRepaintRounds) {
      idleRounds = 0;
      UpdateCommandStates();
      PaintAll(false);
    }
  }
  // As the program's idle time does: the bars of every shown window ask
  // whether their commands are enabled (one nobody handles is not).
  void UpdateCommandStates() {
    std::vector<HWND> tops;
    for (afxui::Window* w : afxui::TopLevelWindows())
      if (w->style & WS_VISIBLE) tops.push_back(w->hwnd);
    for (HWND h : tops)
      if (CWnd* w = afxui::Find(h) ? CWnd::FromHandlePermanent(h) : nullptr)
        w->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  }
  static constexpr int kIdleRepaintRounds = 25;
  int idleRounds = 0;
};

int CScreenDriver::Impl::RunPopup(CPopupListWnd& list) {
  CPopupListWnd* outer = popup;
  popup = &list;
  while (!list.Done()) Round(20, false);
  popup = outer;
  const int result = list.m_hWnd ? list.Result() : -1;
  if (list.m_hWnd) list.DestroyWindow();
  Sync();
  return result;
}

CScreenDriver::CScreenDriver() : m(std::make_unique<Impl>()) { m->owner = this; }

CScreenDriver::~CScreenDriver() {
  if (!m->dpy) return;
  std::vector<HWND> all;
  for (auto& [h, s] : m->shown) all.push_back(h);
  for (HWND h : all) m->Forget(h);
  for (auto& [shape, c] : m->cursors) XFreeCursor(m->dpy, c);
  afxui::SetClipboardPeer(nullptr);
  AfxSetDragRunner(std::move(m->previousRunner));
  if (m->selectionWindow) XDestroyWindow(m->dpy, m->selectionWindow);
  if (m->im) XCloseIM(m->im);
  XFreeGC(m->dpy, m->gc);
  XCloseDisplay(m->dpy);
  AfxSetScreenSize(0, 0);
  AfxSetScreenDpi(0);
  AfxSetDialogBaseUnits(0, 0);
}

std::unique_ptr<CScreenDriver> CScreenDriver::Open(const CString& display, CString* pWhy) {
  std::string name = display.IsEmpty() ? std::string() : display.ToUtf8();
  if (!XSupportsLocale()) std::setlocale(LC_CTYPE, "C.UTF-8");
  XSetLocaleModifiers("");
  Display* dpy = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  if (!dpy) {
    if (pWhy) *pWhy = L"cannot open the display " + CString(XDisplayName(name.empty() ? nullptr : name.c_str()));
    return nullptr;
  }
  std::unique_ptr<CScreenDriver> d(new CScreenDriver());
  Impl& m = *d->m;
  m.dpy = dpy;
  m.screen = DefaultScreen(dpy);
  m.root = RootWindow(dpy, m.screen);
  XVisualInfo found{};
  if (!XMatchVisualInfo(dpy, m.screen, 24, TrueColor, &found) || found.red_mask != 0xFF0000 ||
      found.green_mask != 0xFF00 || found.blue_mask != 0xFF) {
    if (pWhy) *pWhy = L"the display has no 24-bit true-colour visual";
    XCloseDisplay(dpy);
    m.dpy = nullptr;
    return nullptr;
  }
  m.visual = found.visual;
  m.depth = 24;
  m.gc = XCreateGC(dpy, m.root, 0, nullptr);
  auto atom = [&](const char* n) { return XInternAtom(dpy, n, False); };
  m.wmProtocols = atom("WM_PROTOCOLS");
  m.wmDelete = atom("WM_DELETE_WINDOW");
  m.netWmName = atom("_NET_WM_NAME");
  m.utf8 = atom("UTF8_STRING");
  m.motifHints = atom("_MOTIF_WM_HINTS");
  m.netWmType = atom("_NET_WM_WINDOW_TYPE");
  m.typeDialog = atom("_NET_WM_WINDOW_TYPE_DIALOG");
  m.typeMenu = atom("_NET_WM_WINDOW_TYPE_POPUP_MENU");
  m.typeNormal = atom("_NET_WM_WINDOW_TYPE_NORMAL");
  m.netWmPid = atom("_NET_WM_PID");
  m.clipboard = atom("CLIPBOARD");
  m.targets = atom("TARGETS");
  m.textAtom = atom("TEXT");
  m.incr = atom("INCR");
  m.transfer = atom("VX_SELECTION");
  m.selectionWindow = XCreateSimpleWindow(dpy, m.root, 0, 0, 1, 1, 0, 0, 0);
  m.xdndAware = atom("XdndAware");
  m.xdndEnter = atom("XdndEnter");
  m.xdndPosition = atom("XdndPosition");
  m.xdndStatus = atom("XdndStatus");
  m.xdndLeave = atom("XdndLeave");
  m.xdndDrop = atom("XdndDrop");
  m.xdndFinished = atom("XdndFinished");
  m.xdndSelection = atom("XdndSelection");
  m.xdndCopy = atom("XdndActionCopy");
  m.uriList = atom("text/uri-list");
  m.xdndTypeList = atom("XdndTypeList");
  m.xdndMove = atom("XdndActionMove");
  m.xdndLink = atom("XdndActionLink");
  m.textPlain = atom("text/plain");
  m.textPlainUtf8 = atom("text/plain;charset=utf-8");
  m.im = XOpenIM(dpy, nullptr, nullptr, nullptr);
  g_displayName = CString(DisplayString(dpy));
  XSetIOErrorHandler(OnIoError);
  XSetErrorHandler(OnXError);
  AfxSetScreenSize(DisplayWidth(dpy, m.screen), DisplayHeight(dpy, m.screen));
  // Fonts, captions and rows at the display's resolution; dialogs in the
  // units of the face they are drawn with there.
  AfxSetScreenDpi(XftDpi(dpy));
  const CSize base = AfxMeasureDialogBaseUnits();
  if (base.cx > 0 && base.cy > 0) AfxSetDialogBaseUnits(int(base.cx), int(base.cy));
  AfxSetUiThread();
  afxui::SetClipboardPeer(&m);
  m.previousRunner = AfxSetDragRunner([impl = &m](COleDataObject& data, DROPEFFECT effects) {
    return afxui::OnUiThread() ? impl->Drag(data, effects) : DROPEFFECT_NONE;
  });
  return d;
}

void CScreenDriver::Pump(int nWaitMs) { m->Round(nWaitMs, true); }

void CScreenDriver::Wait(int nWaitMs) { m->Round(nWaitMs, false); }

void CScreenDriver::RunMessageLoop(CWnd* pWnd) {
  // By its handle: a frame's object goes with its window.
  const HWND h = pWnd ? pWnd->m_hWnd : nullptr;
  while (h && afxui::Find(h)) m->Round(20, false);
  m->Sync();
}

unsigned long CScreenDriver::NativeWindow(HWND hWnd) const {
  m->Sync();
  auto it = m->shown.find(hWnd);
  return it == m->shown.end() ? 0 : it->second.xid;
}

long CScreenDriver::Repaints() const { return m->repaints; }

void CScreenDriver::RepaintAll() {
  m->Sync();
  m->PaintAll(true);
  XSync(m->dpy, False);
}

bool CScreenDriver::ShowNow(HWND hWnd) {
  if (!afxui::OnUiThread()) return false;
  afxui::Window* w = afxui::Find(hWnd);
  if (!w) return false;
  const HWND top = afxui::TopLevel(w)->hwnd;
  m->Sync();
  auto it = m->shown.find(top);
  if (it == m->shown.end()) return false;
  m->Paint(top, it->second, false);
  XSync(m->dpy, False);
  return true;
}

const std::vector<CScreenDriver::ProgressStep>& CScreenDriver::ProgressSteps() const { return m->progressSteps; }

HWND CScreenDriver::ProgressWindow() const { return m->progress ? m->progress->GetSafeHwnd() : nullptr; }

bool CScreenDriver::ShowProgress(const CString& text, int percent, bool shown) {
  if (!afxui::OnUiThread()) return false;
  if (!shown) {
    if (m->progress) {
      m->progress->DestroyWindow();
      m->progress.reset();
      m->progressSteps.push_back({CString(), -1, false});
      m->Sync();
      XFlush(m->dpy);
    }
    return true;
  }
  CString line = text;
  line.Trim();
  const bool same = !m->progressSteps.empty() && m->progressSteps.back().percent == percent &&
                    m->progressSteps.back().text == line && m->progress;
  if (same) return true;
  if (!m->progress) {
    m->progress = std::make_unique<CProgressWnd>();
    if (!m->progress->Open()) {
      m->progress.reset();
      return false;
    }
  }
  m->progress->Set(line, percent);
  m->progress->ShowWindow(SW_SHOWNOACTIVATE);
  // The work holds the loop: the window is put on the display now, when
  // the text changed or the bar moved by five points (or reached the end).
  const ProgressStep* painted = nullptr;
  for (auto it = m->progressSteps.rbegin(); it != m->progressSteps.rend() && it->percent >= 0; ++it)
    if (it->onDisplay) {
      painted = &*it;
      break;
    }
  const bool paint = !painted || painted->text != line || std::abs(painted->percent - percent) >= 5 ||
                     (percent == 100 && painted->percent != 100);
  bool onDisplay = false;
  if (paint) {
    m->Sync();
    const HWND h = m->progress->GetSafeHwnd();
    auto it = m->shown.find(h);
    onDisplay = it != m->shown.end();
    if (onDisplay) m->Paint(h, it->second, true);
    XSync(m->dpy, False);
  }
  m->progressSteps.push_back({line, percent, onDisplay});
  return true;
}

void CScreenDriver::RunModalLoop(CWnd* pWnd) {
  // While it runs no other top-level window of the program takes input,
  // not only its owner; those it disabled are enabled again after it.
  std::vector<HWND> disabled;
  afxui::Window* self = pWnd->m_hWnd ? afxui::Find(pWnd->m_hWnd) : nullptr;
  if (self) self = afxui::TopLevel(self);
  for (afxui::Window* w : afxui::TopLevelWindows())
    if (w != self && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && w->cls != L"VxPopupList") {
      ::EnableWindow(w->hwnd, FALSE);
      disabled.push_back(w->hwnd);
    }
  struct Restore {
    std::vector<HWND>& windows;
    ~Restore() {
      for (HWND h : windows)
        if (::IsWindow(h)) ::EnableWindow(h, TRUE);
    }
  } restore{disabled};
  while (pWnd->m_hWnd && pWnd->ContinueModal()) m->Round(20, false);
  m->Sync();
}

int CScreenDriver::MessageBox(HWND hOwner, const CString& text, const CString& caption, UINT nType) {
  return afxscreen::RunMessageBox(hOwner, text, caption, nType);
}

BOOL CScreenDriver::ChooseFile(CFileDialog& dlg, std::vector<CString>& paths) {
  return afxscreen::RunFileDialog(dlg, paths);
}

BOOL CScreenDriver::ChooseFolder(CFolderPickerDialog& dlg, CString& path) {
  return afxscreen::RunFolderDialog(dlg, path);
}

UINT CScreenDriver::TrackPopupMenu(CMenu& menu, UINT, CPoint pt, CWnd* pWnd) {
  std::vector<afxscreen::MenuLine> lines = afxscreen::MenuLines(menu);
  if (lines.empty()) return 0;
  // A menu opened by a click without a place of its own opens at the pointer.
  if (pt == CPoint(0, 0)) pt = m->menuAnchor.x >= 0 ? m->menuAnchor : m->pointer;
  CPopupListWnd list(lines);
  HWND owner = pWnd && pWnd->m_hWnd ? afxui::TopLevel(afxui::Find(pWnd->m_hWnd))->hwnd : nullptr;
  if (!list.Show(pt, 120, owner)) return 0;
  const int line = m->RunPopup(list);
  return line >= 0 ? lines[size_t(line)].nID : 0;
}

void CScreenDriver::Beep(UINT) {
  if (m->dpy) XBell(m->dpy, 0);
}

void CScreenDriver::SetCursorShape(const CString& name, PointerShape shape) { m->namedCursors[name] = shape; }

CScreenDriver::PointerShape CScreenDriver::ShownCursor(HWND hWnd) const {
  auto it = m->shown.find(hWnd);
  return it == m->shown.end() ? PointerShape::Arrow : it->second.cursor;
}

CScreenDriver::DrawingPicker CScreenDriver::SetDrawingPicker(DrawingPicker picker) {
  std::swap(m->picker, picker);
  return picker;
}

BOOL CScreenDriver::PickInDrawing(const CString& prompt, BOOL bMultiple, std::vector<CString>& handles) {
  handles.clear();
  if (!m->picker) {
    AfxBatchLog(L"Auswahl in der Zeichnung nicht möglich: " + prompt);
    return FALSE;
  }
  // The picker may be replaced while it runs.
  DrawingPicker picker = m->picker;
  return picker(prompt, bMultiple, handles);
}
