// Another program on the display, for the selection tests: it reads a selection (CLIPBOARD,
// PRIMARY) as text, or holds one with its text until it ends. Plain Xlib, in its own source.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace xpeer {

// Gives the characters of the UTF-8 text that the display's keyboard map lacks keys of their own
// (spare key codes), so that xdotool types them without mapping a key for each and putting the
// map back, which a loaded machine can do before the typed key is read; true when all have keys.
bool MapCharacters(const std::string& display, const std::string& utf8);

// The selection's text (UTF-8) as its holder gives it; empty when none gives it within 5 s.
std::string Read(const std::string& display, const std::string& selection);

// Holds the selection with this text (UTF-8) and answers for it until destroyed.
class Holder {
 public:
  Holder(const std::string& display, const std::string& selection, const std::string& text);
  ~Holder();
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  bool Holds() const;  // it became the selection's holder

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

}  // namespace xpeer

namespace xpeer {

// Drags data from another program onto the window at the root point (the XDND protocol),
// offering these forms in their order (in its type list when more than three) and answering each
// request for one of them with the data; drops it when the window accepts. Whether the window
// accepted and finished the drop (its answer naming it), and how many requests for the data came.
struct DragResult {
  bool accepted = false;
  int requests = 0;
};
DragResult DragOnto(const std::string& display, unsigned long window, int x, int y,
                    const std::vector<std::string>& forms, const std::string& data);

// Drags files (a "text/uri-list") from another program onto the window at the root point and
// drops them there; true when the window accepted and finished the drop.
bool DropFiles(const std::string& display, unsigned long window, int x, int y, const std::string& uris);

}  // namespace xpeer

#include <mutex>
#include <vector>

namespace xpeer {

// A window of another program that takes drops (the XDND protocol): it accepts a drag that
// offers one of its forms (the first of them offered), with the action the drag proposes, and
// keeps what was dropped. Plain Xlib on a thread of its own, until destroyed.
class DropTarget {
 public:
  struct Drop {
    std::vector<std::string> offered;  // the forms the drag offered, in its order
    std::string form;                  // the form taken
    std::string data;                  // its bytes
    std::string action;                // the action done ("XdndActionCopy", ...)
  };
  DropTarget(const std::string& display, int x, int y, int width, int height, std::vector<std::string> forms);
  ~DropTarget();
  DropTarget(const DropTarget&) = delete;
  DropTarget& operator=(const DropTarget&) = delete;
  // Its window is on the display (mapped), and its id.
  bool Shown() const;
  unsigned long Xid() const;
  // The drops finished so far, and whether a drag is over the window now.
  std::vector<Drop> Drops() const;
  bool Entered() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

}  // namespace xpeer
