// The check of the saved drawing's DNs on its text as the writer hands it out: every pipe's
// connection record must hold the DN its section was sized to, and the drawing is not read again.
#pragma once

#include <arx/db.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vxbatch {

class SavedDnScan : public AcDbDxfTextWatch {
 public:
  // The DN the pipe of that handle must hold; a handle given again takes the later DN. A handle is
  // kept as its number (hexadecimal, either case): a text that is none names a pipe never written.
  // Every pipe is given before the first piece is taken.
  void expect(std::wstring_view handle, int dn);
  // The next piece of the text, cut anywhere.
  void take(std::string_view piece) override;
  // A writer that tells the groups looked at (0, 5, 1001, 1071) as it makes them hands on no piece.
  bool takesGroups() const override { return true; }
  bool looksAt(int code) const override { return IsLookedAt(code); }
  void group(int code, std::string_view value) override;
  // A scan of a range of objects (its text begins with an object's type), which may take its text
  // on another thread while no piece is taken here; what it found counts once it is joined, in the
  // text's order.
  std::unique_ptr<AcDbDxfTextWatch> part() override;
  void join(AcDbDxfTextWatch& part) override;
  // The first fault in the order of the handles' texts (a pipe not written, or whose record holds
  // another DN or none); empty when every pipe holds its DN.
  std::wstring fault() const;
  size_t pipes() const { return m_pipes.size() + m_unnumbered.size(); }

 private:
  static constexpr std::int32_t kUnseen = -2;  // `found` of a pipe whose object was not written
  static constexpr std::int32_t kSeen = -3;    // a finding: the pipe's object is written
  // What the text said of a pipe (its index), in the text's order: kSeen or the DN of its record.
  struct Finding {
    std::uint32_t pipe;
    std::int32_t dn;
  };
  static bool IsLookedAt(int code) { return code == 0 || code == 5 || code == 1001 || code == 1071; }
  // The lines of a text as they come, or its groups looked at, its findings noted; the tables are
  // the scan's.
  class Reader {
   public:
    explicit Reader(const SavedDnScan& scan) : m_scan(scan) {}
    void take(std::string_view piece);
    void group(int code, std::string_view value);
    std::vector<Finding> findings;

   private:
    // One whole line (without its line feed).
    void line(std::string_view line);
    // The value line of a group looked at (only those are: the values of the others are passed over).
    void value(int code, std::string_view line);
    const SavedDnScan& m_scan;
    std::string m_line;  // the part of a line the piece before ended in
    bool m_codeLine = true;
    int m_code = -1;
    std::int64_t m_current = -1;  // the pipe of the object being written
    bool m_inRecord = false;      // within its connection record
    int m_longs = 0;
  };
  class Part;
  // The bit table made once, before the first piece or part.
  void start();
  void apply(std::vector<Finding>& findings);
  // The pipe of that handle's number: its index + 1, 0 for none.
  std::uint32_t pipeOf(std::uint64_t key) const;
  struct Pipe {
    std::uint64_t key = 0;  // the handle's number
    std::int32_t dn = 0;
    std::int32_t found = kUnseen;  // the DN of its record, -1 for none
  };
  std::vector<Pipe> m_pipes;
  std::vector<std::wstring> m_unnumbered;  // handles that are no number: never written
  // The handle's number to its pipe: open addressing over a power of two of slots, at most half of
  // them taken (every written object's handle is looked up).
  std::vector<std::uint32_t> m_byHandle;  // the pipe's index + 1; 0 for a free slot
  int m_shift = 60;
  size_t slotOf(std::uint64_t key) const;
  // A bit for each handle number up to the largest pipe's (when that is below 2^27): most written
  // objects are no pipe and pass without a look into the table. Made at the first piece.
  std::vector<std::uint64_t> m_mayBePipe;
  bool m_started = false;
  std::unique_ptr<Reader> m_reader;  // of the pieces taken here
};

}  // namespace vxbatch
