// The other program of the selection tests (XPeer.h).
#include "XPeer.h"

#include <poll.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace xpeer {

std::string Read(const std::string& display, const std::string& selection) {
  Display* dpy = XOpenDisplay(display.c_str());
  if (!dpy) return std::string();
  const ::Window win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
  const Atom sel = XInternAtom(dpy, selection.c_str(), False), utf8 = XInternAtom(dpy, "UTF8_STRING", False),
             prop = XInternAtom(dpy, "XPEER", False);
  XConvertSelection(dpy, sel, utf8, prop, win, CurrentTime);
  XFlush(dpy);
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  XEvent ev;
  bool answered = false;
  while (!answered && std::chrono::steady_clock::now() < end) {
    if (XCheckTypedWindowEvent(dpy, win, SelectionNotify, &ev)) {
      answered = true;
      break;
    }
    pollfd p{ConnectionNumber(dpy), POLLIN, 0};
    ::poll(&p, 1, 50);
    XPending(dpy);
  }
  if (answered && ev.xselection.property) {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, win, prop, 0, 1L << 22, True, AnyPropertyType, &type, &format, &n, &after, &data) ==
            Success &&
        data && format == 8)
      text.assign(reinterpret_cast<const char*>(data), n);
    if (data) XFree(data);
  }
  XDestroyWindow(dpy, win);
  XCloseDisplay(dpy);
  return text;
}

struct Holder::Impl {
  Display* dpy = nullptr;
  ::Window win = 0;
  Atom sel = 0, utf8 = 0, targets = 0;
  std::string text;
  std::atomic<bool> stop{false};
  bool holds = false;
  std::thread thread;

  void Answer(const XSelectionRequestEvent& r) {
    XSelectionEvent a{};
    a.type = SelectionNotify;
    a.requestor = r.requestor;
    a.selection = r.selection;
    a.target = r.target;
    a.time = r.time;
    a.property = r.property ? r.property : r.target;
    if (r.target == utf8 || r.target == XA_STRING) {
      XChangeProperty(dpy, r.requestor, a.property, r.target, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    } else if (r.target == targets) {
      const Atom offered[] = {targets, utf8};
      XChangeProperty(dpy, r.requestor, a.property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 2);
    } else {
      a.property = 0;
    }
    XSendEvent(dpy, r.requestor, False, 0, reinterpret_cast<XEvent*>(&a));
    XFlush(dpy);
  }
  void Run() {
    while (!stop) {
      while (XPending(dpy) > 0) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == SelectionRequest) Answer(ev.xselectionrequest);
      }
      pollfd p{ConnectionNumber(dpy), POLLIN, 0};
      ::poll(&p, 1, 20);
    }
  }
};

Holder::Holder(const std::string& display, const std::string& selection, const std::string& text)
    : m(std::make_unique<Impl>()) {
  m->dpy = XOpenDisplay(display.c_str());
  if (!m->dpy) return;
  m->win = XCreateSimpleWindow(m->dpy, DefaultRootWindow(m->dpy), 0, 0, 1, 1, 0, 0, 0);
  m->sel = XInternAtom(m->dpy, selection.c_str(), False);
  m->utf8 = XInternAtom(m->dpy, "UTF8_STRING", False);
  m->targets = XInternAtom(m->dpy, "TARGETS", False);
  m->text = text;
  XSetSelectionOwner(m->dpy, m->sel, m->win, CurrentTime);
  m->holds = XGetSelectionOwner(m->dpy, m->sel) == m->win;
  XFlush(m->dpy);
  m->thread = std::thread([this] { m->Run(); });
}

Holder::~Holder() {
  if (!m->dpy) return;
  m->stop = true;
  m->thread.join();
  XDestroyWindow(m->dpy, m->win);
  XCloseDisplay(m->dpy);
}

bool Holder::Holds() const { return m->holds; }

}  // namespace xpeer
