// The check of the saved drawing's DNs on its text as the writer hands it out: every pipe's
// connection record must hold the DN its section was sized to, and the drawing is not read again.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vxbatch {

class SavedDnScan {
 public:
  // `expected`: the DN of each pipe by handle.
  explicit SavedDnScan(const std::map<std::wstring, int>& expected);
  // The next piece of the text, cut anywhere.
  void take(std::string_view piece);
  // The first fault in the order of `expected` (a pipe not written, or whose record holds another
  // DN or none); empty when every pipe holds its DN.
  std::wstring fault() const;
  size_t pipes() const { return m_pipes.size(); }

 private:
  // One whole line (without its line feed).
  void line(std::string_view line);
  void group(int code, std::string_view value);
  struct Pipe {
    std::wstring handle;
    int dn = 0;
    bool seen = false;  // the object was written
    int found = -1;     // the DN of its record, -1 for none
  };
  std::vector<Pipe> m_pipes;
  // The handle's number to its pipe: open addressing over a power of two of slots, at most half of
  // them taken (every written object's handle is looked up).
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t pipe = 0;  // its index + 1; 0 for a free slot
  };
  std::vector<Slot> m_byHandle;
  // A bit for each handle number up to the largest pipe's (when that is below 2^27): most written
  // objects are no pipe and pass without a look into the table.
  std::vector<std::uint64_t> m_mayBePipe;
  int m_shift = 64;
  size_t slotOf(std::uint64_t key) const;
  std::string m_line;  // the part of a line the piece before ended in
  bool m_codeLine = true;
  int m_code = -1;
  Pipe* m_current = nullptr;  // the pipe of the object being written
  bool m_inRecord = false;    // within its connection record
  int m_longs = 0;
};

}  // namespace vxbatch
