// The other program of the selection tests (XPeer.h).
#include "XPeer.h"

#include <poll.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace xpeer {
namespace {

// Answers a request for a selection held: the text in the form asked, when it is one of those
// given (TARGETS lists them), else a refusal.
void Answer(Display* dpy, const XSelectionRequestEvent& r, const std::string& text, const Atom* forms, int n) {
  XSelectionEvent a{};
  a.type = SelectionNotify;
  a.requestor = r.requestor;
  a.selection = r.selection;
  a.target = r.target;
  a.time = r.time;
  // A requestor may name no property; the target atom then serves as the property name, as the
  // selection convention has it for old clients.
  a.property = r.property ? r.property : r.target;
  const Atom targets = XInternAtom(dpy, "TARGETS", False);
  bool given = false;
  for (int i = 0; i < n; ++i) given = given || forms[i] == r.target;
  // The forms asked for are compared one by one, and each gets the same bytes in 8-bit units,
  // typed with the atom that was requested. No conversion between encodings takes place.
  if (given) {
    XChangeProperty(dpy, r.requestor, a.property, r.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
  } else if (r.target == targets) {
    // Format 32 means an array of long to Xlib, whatever the size of a long, and Atom is that
    // wide, so the array can be passed as it stands.
    XChangeProperty(dpy, r.requestor, a.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(forms), n);
  } else {
    // A notify without a property is the protocol's refusal; Convert turns it into "(refused)".
    a.property = 0;
  }
  // The property is written before this event goes out, because the requestor reads it as soon as
  // the notify arrives. With an empty event mask the event goes to the client that created the
  // window.
  XSendEvent(dpy, r.requestor, False, 0, reinterpret_cast<XEvent*>(&a));
  XFlush(dpy);
}

// Sends a client message of the drag protocol to a window: from (the sender) and four values.
void SendDnd(Display* dpy, ::Window to, Atom type, ::Window from, long l1, long l2, long l3, long l4) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = to;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  // The first value is the sender's own window. The receiving side compares it with the window it
  // is dealing with, so a message from another drag can be told apart.
  e.xclient.data.l[0] = long(from);
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(dpy, to, False, NoEventMask, &e);
  XFlush(dpy);
}

// Asks the selection's holder for it in a form, into a property of win, and waits (5 s) for the
// answer: the bytes, or "(refused)" / "(no answer)".
std::string Convert(Display* dpy, ::Window win, Atom selection, Atom form, Time when) {
  // One fixed property takes every answer, so conversions on the same window must run one after
  // another.
  const Atom prop = XInternAtom(dpy, "XPEER", False);
  XConvertSelection(dpy, selection, form, prop, win, when);
  XFlush(dpy);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  XEvent ev;
  // This takes just SelectionNotify events for win out of the queue. Others stay there in order,
  // which matters to DropTarget: it calls this in the middle of its event loop and handles the
  // rest afterwards.
  while (!XCheckTypedWindowEvent(dpy, win, SelectionNotify, &ev)) {
    // The marks come back in the place of the data. Read turns them into an empty string, while a
    // DropTarget stores them as the data of the drop.
    if (std::chrono::steady_clock::now() > end) return "(no answer)";
    pollfd p{ConnectionNumber(dpy), POLLIN, 0};
    ::poll(&p, 1, 20);
    XPending(dpy);
  }
  if (!ev.xselection.property) return "(refused)";
  // Stays empty when the property cannot be read or does not hold 8-bit units.
  std::string text;
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so up to 16 MiB are read. Passing True deletes the property
  // once it is read to its end, which leaves it free for the next conversion.
  if (XGetWindowProperty(dpy, win, prop, 0, 1L << 22, True, AnyPropertyType, &type, &format, &n, &after, &data) ==
          Success &&
      data && format == 8)
    text.assign(reinterpret_cast<const char*>(data), n);
  if (data) XFree(data);
  return text;
}

}  // namespace

// The change is made in the server's keyboard map, so it outlasts this connection and holds for
// other clients. False also means that the display could not be opened.
bool MapCharacters(const std::string& display, const std::string& utf8) {
  Display* dpy = XOpenDisplay(display.c_str());
  if (!dpy) return false;
  int low = 0, high = 0;
  XDisplayKeycodes(dpy, &low, &high);
  int perCode = 0;
  KeySym* map = XGetKeyboardMapping(dpy, KeyCode(low), high - low + 1, &perCode);
  // The map holds perCode entries for each key code, starting at low. With low 8 and perCode 7,
  // code 10 has entries 14 to 20; it is spare when all of them are NoSymbol.
  auto spare = [&](int code) {
    for (int i = 0; i < perCode; ++i)
      if (map[(code - low) * perCode + i] != NoSymbol) return false;
    return true;
  };
  bool all = true;
  // The search starts at the highest key code and only moves down, so no code is handed out twice
  // in one call.
  int next = high;
  for (size_t i = 0; i < utf8.size();) {
    // One code point of the UTF-8 text.
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length, and the mask keeps its payload bits. For bytes E2 82 AC the
    // length is 3, the mask 0x0F leaves 2, and the two following bytes bring the value to 0x20AC.
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    unsigned long cp = length == 1 ? c : c & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    i += length;
    // Latin-1 characters have keysyms equal to their code points; others use the Unicode range. So
    // 0xE9 stays 0xE9, and 0x20AC becomes 0x010020AC.
    const KeySym ks = cp < 0x100 ? KeySym(cp) : KeySym(0x01000000 | cp);
    if (XKeysymToKeycode(dpy, ks) != 0) continue;
    while (next >= low && !spare(next)) --next;
    // With no spare code left the rest of the text is given up, but the keys mapped so far remain.
    if (next < low) {
      all = false;
      break;
    }
    // The same keysym stands for the plain and the shifted key, so the state of Shift does not
    // change the character typed.
    KeySym pair[2] = {ks, ks};
    XChangeKeyboardMapping(dpy, next, 2, pair, 1);
    map[(next - low) * perCode] = ks;
    --next;
  }
  // Waits until the server has handled the changes, so the new keys exist when the caller starts
  // typing.
  XSync(dpy, False);
  XFree(map);
  XCloseDisplay(dpy);
  return all;
}

std::string Read(const std::string& display, const std::string& selection) {
  Display* dpy = XOpenDisplay(display.c_str());
  if (!dpy) return std::string();
  // The window is never mapped; it exists to receive the answer and its property.
  const ::Window win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
  std::string text = Convert(dpy, win, XInternAtom(dpy, selection.c_str(), False),
                             XInternAtom(dpy, "UTF8_STRING", False), CurrentTime);
  if (text == "(refused)" || text == "(no answer)") text.clear();
  XDestroyWindow(dpy, win);
  XCloseDisplay(dpy);
  return text;
}

// After the constructor starts the thread, the connection belongs to that thread until the
// destructor has joined it. Only stop is written while both sides run, hence the atomic.
struct Holder::Impl {
  Display* dpy = nullptr;
  ::Window win = 0;
  Atom sel = 0, utf8 = 0;
  std::string text;
  std::atomic<bool> stop{false};
  bool holds = false;
  std::thread thread;

  void Run() {
    const Atom forms[] = {utf8, XA_STRING};
    while (!stop) {
      // Xlib may already have read events from the socket into its own queue, where poll cannot
      // see them. The queue is therefore emptied before each sleep.
      while (XPending(dpy) > 0) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == SelectionRequest) Answer(dpy, ev.xselectionrequest, text, forms, 2);
      }
      // The sleep is limited to 20 ms so that stop is noticed soon, even when no event comes.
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
  m->text = text;
  XSetSelectionOwner(m->dpy, m->sel, m->win, CurrentTime);
  // Setting an owner reports no result, so the server is asked who holds the selection now.
  m->holds = XGetSelectionOwner(m->dpy, m->sel) == m->win;
  XFlush(m->dpy);
  // Started last: the thread reads the fields without a lock, so they must all be set by now.
  m->thread = std::thread([this] { m->Run(); });
}

Holder::~Holder() {
  // Without a display no thread was started, and joining it would throw.
  if (!m->dpy) return;
  m->stop = true;
  // The join must come before the window and connection are released, since the thread uses both.
  m->thread.join();
  XDestroyWindow(m->dpy, m->win);
  XCloseDisplay(m->dpy);
}

// Tells what was true at construction; a later loss of the selection does not change it.
bool Holder::Holds() const { return m->holds; }

}  // namespace xpeer

namespace xpeer {

DragResult DragOnto(const std::string& display, unsigned long window, int x, int y,
                    const std::vector<std::string>& forms, const std::string& data) {
  DragResult result;
  Display* dpy = XOpenDisplay(display.c_str());
  if (!dpy) return result;
  const ::Window source = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
  auto atom = [&](const char* n) { return XInternAtom(dpy, n, False); };
  const Atom enter = atom("XdndEnter"), position = atom("XdndPosition"), status = atom("XdndStatus"),
             drop = atom("XdndDrop"), finished = atom("XdndFinished"), leave = atom("XdndLeave"),
             selection = atom("XdndSelection"), copy = atom("XdndActionCopy");
  std::vector<Atom> types;
  for (const std::string& f : forms) types.push_back(atom(f.c_str()));
  // More than three forms go in the source's type list.
  if (types.size() > 3)
    XChangeProperty(dpy, source, atom("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(types.data()), int(types.size()));
  // Ownership is taken before the enter message, since the target may ask for the data at any
  // point from then on.
  XSetSelectionOwner(dpy, selection, source, CurrentTime);
  const auto send = [&](Atom type, long l1, long l2, long l3, long l4) {
    SendDnd(dpy, window, type, source, l1, l2, l3, l4);
  };
  // The messages of the target (and requests for the data) until one of this type came.
  const auto await = [&](Atom type, XClientMessageEvent& got) {
    // Each wait has its own 5 s, so a drag can take about 10 s in all. Requests are answered
    // inside the wait because the target may need the data before it sends the message awaited;
    // without that, both sides would stand still until the time runs out.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      while (XPending(dpy) > 0) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == SelectionRequest) {
          ++result.requests;
          Answer(dpy, ev.xselectionrequest, data, types.data(), int(types.size()));
        } else if (ev.type == ClientMessage && ev.xclient.message_type == type) {
          got = ev.xclient;
          return true;
        }
      }
      pollfd p{ConnectionNumber(dpy), POLLIN, 0};
      ::poll(&p, 1, 20);
    }
    return false;
  };
  // Fills a form slot of the enter message: zero when there is no such form, and zero for all
  // three slots when the type list is used.
  const auto in = [&](size_t i) { return i < types.size() && types.size() <= 3 ? long(types[i]) : 0L; };
  // The top byte carries protocol version 5 and bit 0 says that a type list exists: 0x05000000 for
  // three forms, 0x05000001 for four.
  send(enter, (5L << 24) | (types.size() > 3 ? 1 : 0), in(0), in(1), in(2));
  // The root point is packed with x in the upper 16 bits: (300, 200) becomes 0x012C00C8.
  send(position, 0, (long(x) << 16) | long(y), CurrentTime, long(copy));
  XClientMessageEvent answer{};
  // Bit 0 of the status tells whether the target would take a drop here. No answer in time counts
  // as a refusal.
  result.accepted = await(status, answer) && (answer.data.l[1] & 1);
  if (result.accepted) {
    send(drop, 0, CurrentTime, 0, 0);
    // Overwrites the earlier acceptance, so the result is true only when the target reported
    // success and named the window dropped on.
    result.accepted = await(finished, answer) && (answer.data.l[1] & 1) && ::Window(answer.data.l[0]) == window;
  } else {
    // Sent after a refusal or a missing status, so that the target can forget the drag.
    send(leave, 0, 0, 0, 0);
  }
  XDestroyWindow(dpy, source);
  XCloseDisplay(dpy);
  return result;
}

bool DropFiles(const std::string& display, unsigned long window, int x, int y, const std::string& uris) {
  return DragOnto(display, window, x, y, {"text/uri-list"}, uris).accepted;
}

}  // namespace xpeer

namespace xpeer {

// Tests read the atomics at any time and drops under the mutex. The fields of the current drag
// belong to the thread alone and need no lock.
struct DropTarget::Impl {
  Display* dpy = nullptr;
  ::Window win = 0;
  std::vector<std::string> forms;
  std::atomic<bool> stop{false}, shown{false}, entered{false};
  mutable std::mutex mutex;
  std::vector<Drop> drops;
  std::thread thread;
  // the drag over the window now
  ::Window source = 0;
  std::vector<std::string> offered;
  std::string chosen, action;

  std::string Name(Atom a) {
    char* n = a ? XGetAtomName(dpy, a) : nullptr;
    std::string s = n ? n : "";
    if (n) XFree(n);
    return s;
  }
  void Send(Atom type, long l1, long l2, long l3, long l4) { SendDnd(dpy, source, type, win, l1, l2, l3, l4); }
  // The drag's forms: the three of the enter message, or its whole list.
  void Enter(const XClientMessageEvent& c) {
    source = ::Window(c.data.l[0]);
    offered.clear();
    chosen.clear();
    if (c.data.l[1] & 1) {
      Atom type = 0;
      int format = 0;
      unsigned long n = 0, after = 0;
      unsigned char* data = nullptr;
      // The list is read without deleting it, as it belongs to the source; up to 1024 atoms are
      // taken. Xlib hands 32-bit items back as longs, hence the cast below.
      if (XGetWindowProperty(dpy, source, XInternAtom(dpy, "XdndTypeList", False), 0, 1024, False, XA_ATOM, &type,
                             &format, &n, &after, &data) == Success &&
          data) {
        for (unsigned long i = 0; i < n; ++i) offered.push_back(Name(Atom(reinterpret_cast<long*>(data)[i])));
        XFree(data);
      }
    } else {
      for (int i = 2; i < 5; ++i)
        if (c.data.l[i]) offered.push_back(Name(Atom(c.data.l[i])));
    }
    // The window's own order decides, not the drag's. With forms A, B and a drag offering B, A,
    // the choice is A. Without a match chosen stays empty, which later means refusal.
    for (const std::string& f : forms)
      for (const std::string& o : offered)
        if (chosen.empty() && f == o) chosen = f;
    entered = true;
  }
  // The data of the form taken, as the source gives it for the drop's time.
  std::string Fetch(Time when) {
    return Convert(dpy, win, XInternAtom(dpy, "XdndSelection", False), XInternAtom(dpy, chosen.c_str(), False), when);
  }
  void Run() {
    const Atom enter = XInternAtom(dpy, "XdndEnter", False), position = XInternAtom(dpy, "XdndPosition", False),
               status = XInternAtom(dpy, "XdndStatus", False), leave = XInternAtom(dpy, "XdndLeave", False),
               drop = XInternAtom(dpy, "XdndDrop", False), finished = XInternAtom(dpy, "XdndFinished", False);
    while (!stop) {
      while (XPending(dpy) > 0) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == MapNotify) shown = true;
        if (ev.type != ClientMessage) continue;
        const XClientMessageEvent& c = ev.xclient;
        if (c.message_type == enter) {
          Enter(c);
        } else if (c.message_type == position && ::Window(c.data.l[0]) == source) {
          action = Name(Atom(c.data.l[4]));
          // Echoes the proposed action on acceptance, and gives no action on refusal. The zero
          // rectangle names no area in which the source could stop sending positions.
          Send(status, chosen.empty() ? 0 : 1, 0, 0, chosen.empty() ? 0 : c.data.l[4]);
        } else if (c.message_type == leave) {
          entered = false;
          // With no source set, late position and drop messages from the drag that left no longer
          // match.
          source = 0;
        } else if (c.message_type == drop && ::Window(c.data.l[0]) == source) {
          // The data is fetched before the finished message, since the source may give up its
          // window and selection once it hears that. The request carries the drop's own timestamp,
          // and this thread can wait up to 5 s here.
          Drop d{offered, chosen, chosen.empty() ? std::string() : Fetch(Time(c.data.l[2])), action};
          // Kept before the source hears of the end, so that a test that waits for the source
          // finds it.
          {
            std::lock_guard<std::mutex> lock(mutex);
            drops.push_back(d);
          }
          entered = false;
          Send(finished, chosen.empty() ? 0 : 1, chosen.empty() ? 0 : long(XInternAtom(dpy, action.c_str(), False)), 0,
               0);
          source = 0;
        }
      }
      pollfd p{ConnectionNumber(dpy), POLLIN, 0};
      ::poll(&p, 1, 20);
    }
  }
};

DropTarget::DropTarget(const std::string& display, int x, int y, int width, int height, std::vector<std::string> forms)
    : m(std::make_unique<Impl>()) {
  m->dpy = XOpenDisplay(display.c_str());
  if (!m->dpy) return;
  m->forms = std::move(forms);
  XSetWindowAttributes a{};
  // Keeps a window manager from moving or framing the window, so it appears exactly at the point
  // given.
  a.override_redirect = True;
  a.background_pixel = 0x3060A0;
  // Needed for the MapNotify that sets shown. Client messages arrive without any mask.
  a.event_mask = StructureNotifyMask;
  m->win = XCreateWindow(m->dpy, DefaultRootWindow(m->dpy), x, y, unsigned(width), unsigned(height), 0, CopyFromParent,
                         InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &a);
  // A long, not an int, because Xlib reads format 32 data as longs.
  const long version = 5;
  XChangeProperty(m->dpy, m->win, XInternAtom(m->dpy, "XdndAware", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&version), 1);
  XMapRaised(m->dpy, m->win);
  XFlush(m->dpy);
  m->thread = std::thread([this] { m->Run(); });
}

DropTarget::~DropTarget() {
  if (!m->dpy) return;
  m->stop = true;
  m->thread.join();
  XDestroyWindow(m->dpy, m->win);
  XCloseDisplay(m->dpy);
}

bool DropTarget::Shown() const { return m->shown; }
unsigned long DropTarget::Xid() const { return m->win; }
bool DropTarget::Entered() const { return m->entered; }
std::vector<DropTarget::Drop> DropTarget::Drops() const {
  // The copy is made under the lock, as the thread may be adding a drop.
  std::lock_guard<std::mutex> lock(m->mutex);
  return m->drops;
}

}  // namespace xpeer
