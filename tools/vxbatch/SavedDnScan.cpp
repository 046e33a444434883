/*
 * Checks DXF text while it is being written, comparing the DN in each expected pipe's record with
 * the calculated one. The expected pipes are entered first; the first piece, group or part then
 * fixes the lookup tables, which are only read from there on. Text arrives as raw pieces, as ready
 * groups or through parts scanned separately, and in each case a Reader follows the current object
 * and notes findings. The findings are applied to the pipes in the text's order, where a later DN
 * replaces an earlier one. At the end fault() compares found and expected values and words the
 * first difference.
 */
#include "SavedDnScan.h"

#include <arx/db.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vxbatch {
namespace {

// The drinking-water module's connection record: version, then the DN, both 32-bit.
constexpr std::string_view kConnectionRecord = "VX_TW_ANS";

// A handle's number (hexadecimal digits, either case); false for text that is none.
template <class Char>
bool HandleNumber(std::basic_string_view<Char> text, std::uint64_t& number) {
  // Sixteen hexadecimal digits fill the 64 bits exactly, so a longer text is refused before the
  // shift below could lose digits. "2F" gives 2 * 16 + 15 = 47, and so does "002f".
  if (text.empty() || text.size() > 16) return false;
  number = 0;
  for (Char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0) return false;
    number = number << 4 | static_cast<std::uint64_t>(digit);
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The code of a code line of another writer's form (CR LF, blanks before the code, leading zeros)
// when it is one of those the scan looks at, else -1.
[[gnu::noinline]] int OtherWritersCode(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  // from_chars skips no blanks, hence the trimming above, and leaves `code` at -1 when the line
  // holds no number.
  int code = -1;
  std::from_chars(line.data(), line.data() + line.size(), code);
  return code == 0 || code == 5 || code == 1001 || code == 1071 ? code : -1;
}

// The code of a code line when it is one of those the scan looks at (0, 5, 1001, 1071), else -1.
inline int LookedAtCode(std::string_view line) {
  // The writer's own lines at once: a code below 1000 right-aligned in three places, or four digits.
  if (line.size() == 3 && IsDigit(line[2])) {
    // "  5" gives 5 at once and "  7" gives -1; neither needs the general parser.
    if (line[0] == ' ' && line[1] == ' ') return line[2] == '0' ? 0 : line[2] == '5' ? 5 : -1;
    if (line[0] == ' ' && line[1] >= '1' && line[1] <= '9') return -1;    // 10 to 99
    if (line[0] >= '1' && line[0] <= '9' && IsDigit(line[1])) return -1;  // 100 to 999
  } else if (line.size() == 4 && line[0] == '1' && IsDigit(line[1]) && IsDigit(line[2]) && IsDigit(line[3])) {
    return line == "1001" ? 1001 : line == "1071" ? 1071 : -1;
  }
  // Reached by forms such as "005", a lone "0" or "  0" followed by a carriage return.
  return OtherWritersCode(line);
}

}  // namespace

void SavedDnScan::expect(std::wstring_view handle, int dn) {
  std::uint64_t key = 0;
  if (!HandleNumber(handle, key)) {
    m_unnumbered.emplace_back(handle);
    return;
  }
  // The first pipe makes 16 slots and the ninth, as 2 * 9 > 16, makes 32. The free slots this
  // leaves are what ends the probing in slotOf.
  if (2 * (m_pipes.size() + 1) > m_byHandle.size()) {
    // Twice the slots, the pipes put in afresh.
    m_byHandle.assign(std::max<size_t>(16, 2 * m_byHandle.size()), 0);
    // The shift keeps as many top bits of the 64-bit product as the table needs: 16 slots give 60,
    // which leaves four bits, an index from 0 to 15.
    m_shift = 64 - std::countr_zero(m_byHandle.size());
    for (size_t i = 0; i < m_pipes.size(); ++i) m_byHandle[slotOf(m_pipes[i].key)] = static_cast<std::uint32_t>(i + 1);
  }
  // Taken only after the table may have grown, since assign would leave an earlier reference
  // dangling.
  std::uint32_t& slot = m_byHandle[slotOf(key)];
  if (slot != 0) {
    m_pipes[slot - 1].dn = dn;
    return;
  }
  m_pipes.push_back({key, dn});
  slot = static_cast<std::uint32_t>(m_pipes.size());
}

// Answers the key's slot or, when the key is absent, the free slot where it would go, so expect
// and pipeOf share it. The table must not be empty, as the mask is its size less one.
size_t SavedDnScan::slotOf(std::uint64_t key) const {
  const size_t mask = m_byHandle.size() - 1;
  size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> m_shift);
  while (m_byHandle[i] != 0 && m_pipes[m_byHandle[i] - 1].key != key) i = (i + 1) & mask;
  return i;
}

void SavedDnScan::start() {
  if (m_started) return;
  m_started = true;
  std::uint64_t largest = 0;
  for (const Pipe& p : m_pipes) largest = std::max(largest, p.key);
  // Below this bound the bit table takes at most 16 MiB. With a larger handle it stays empty and
  // pipeOf asks the hash table for every handle.
  if (!m_pipes.empty() && largest < (std::uint64_t(1) << 27)) {
    m_mayBePipe.assign(static_cast<size_t>(largest / 64 + 1), 0);
    // Handle number 200 sets bit 8 of word 3, as 200 = 3 * 64 + 8.
    for (const Pipe& p : m_pipes) m_mayBePipe[static_cast<size_t>(p.key / 64)] |= std::uint64_t(1) << (p.key % 64);
  }
  m_reader = std::make_unique<Reader>(*this);
}

// A range's reader, its findings kept until it is joined.
class SavedDnScan::Part : public AcDbDxfTextWatch {
 public:
  // The reader sees the scan as const and collects findings of its own, so parts on several
  // threads share the tables without a lock.
  explicit Part(const SavedDnScan& scan) : reader(scan) {}
  void take(std::string_view piece) override { reader.take(piece); }
  bool takesGroups() const override { return true; }
  bool looksAt(int code) const override { return IsLookedAt(code); }
  void group(int code, std::string_view value) override { reader.group(code, value); }
  Reader reader;
};

std::unique_ptr<AcDbDxfTextWatch> SavedDnScan::part() {
  // Builds the tables before the part is handed out, so that no part's thread has to change them.
  start();
  return std::make_unique<Part>(*this);
}

// The cast requires a part made by part() of this class. Parts must be joined in the text's order,
// because a later DN finding wins.
void SavedDnScan::join(AcDbDxfTextWatch& part) { apply(static_cast<Part&>(part).reader.findings); }

void SavedDnScan::take(std::string_view piece) {
  start();
  m_reader->take(piece);
  apply(m_reader->findings);
}

void SavedDnScan::group(int code, std::string_view value) {
  start();
  m_reader->group(code, value);
  if (!m_reader->findings.empty()) apply(m_reader->findings);
}

// A pipe goes from kUnseen to -1 when its object appears and on to the DN when its record is read,
// for example -2, -1, 50. A repeated kSeen does not wipe out a DN already found.
void SavedDnScan::apply(std::vector<Finding>& findings) {
  for (const Finding& f : findings) {
    std::int32_t& found = m_pipes[f.pipe].found;
    if (f.dn != kSeen)
      found = f.dn;
    else if (found == kUnseen)
      found = -1;
  }
  findings.clear();
}

std::uint32_t SavedDnScan::pipeOf(std::uint64_t key) const {
  // A clear bit, or a number beyond the table, proves that the handle is no pipe. A set bit, or no
  // bit table, leads to the hash table, which is empty when no numbered pipe was expected.
  const bool unmarked = !m_mayBePipe.empty() && (key / 64 >= m_mayBePipe.size() ||
                                                 !(m_mayBePipe[static_cast<size_t>(key / 64)] >> (key % 64) & 1));
  return unmarked || m_byHandle.empty() ? 0 : m_byHandle[slotOf(key)];
}

void SavedDnScan::Reader::take(std::string_view piece) {
  const char* const end = piece.data() + piece.size();
  const char* p = piece.data();
  if (!m_line.empty()) {
    // The line the piece before ended in.
    const char* const found = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!found) {
      m_line.append(p, static_cast<size_t>(end - p));
      return;
    }
    m_line.append(p, static_cast<size_t>(found - p));
    line(m_line);
    m_line.clear();
    p = found + 1;
  }
  // The whole lines, with the state in locals.
  const char* lineStart = p;
  // Copied only after the carried-over line is done, because line() changes both members; they are
  // written back at the end for the next piece.
  bool codeLine = m_codeLine;
  int code = m_code;
  const auto lineEnd = [&](const char* found) {
    const std::string_view text(lineStart, static_cast<size_t>(found - lineStart));
    if (codeLine)
      code = LookedAtCode(text);
    else if (code >= 0)
      value(code, text);
    codeLine = !codeLine;
    lineStart = found + 1;
  };
  // The line ends of 64 bytes at a time found as the bits of one word.
#if defined(__SSE2__)
  const __m128i newline = _mm_set1_epi8('\n');
  // Bit n of `ends` stands for byte n of the block: a line feed at byte 37 is found in the third
  // load, as bit 32 + 5.
  while (end - p >= 64) {
    std::uint64_t ends = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      ends |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline))))
              << (16 * k);
    }
    // Taking the lowest bit first keeps the lines in the text's order, on which the alternation of
    // code and value lines depends.
    while (ends != 0) {
      lineEnd(p + std::countr_zero(ends));
      ends &= ends - 1;
    }
    p += 64;
  }
#endif
  // Handles the last bytes, fewer than 64, or the whole piece where SSE2 is not available.
  for (; p != end; ++p)
    if (*p == '\n') lineEnd(p);
  m_codeLine = codeLine;
  m_code = code;
  m_line.assign(lineStart, static_cast<size_t>(end - lineStart));
}

void SavedDnScan::Reader::line(std::string_view line) {
  if (m_codeLine) {
    m_code = LookedAtCode(line);
    m_codeLine = false;
    return;
  }
  m_codeLine = true;
  if (m_code >= 0) value(m_code, line);
}

void SavedDnScan::Reader::value(int code, std::string_view line) {
  // The record's name and the handle are matched exactly, so a carriage return left at the end
  // would make both miss.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  group(code, line);
}

// A pipe's groups run 0, 5 "2F", 1001 "VX_TW_ANS", 1071 "1", 1071 "50": the handle yields kSeen,
// and the second 1071 yields DN 50. Further 1071 values in that record are ignored.
void SavedDnScan::Reader::group(int code, std::string_view value) {
  if (code == 0) {
    m_current = -1;
    m_inRecord = false;
  } else if (code == 5) {
    std::uint64_t key = 0;
    const std::uint32_t pipe = HandleNumber(value, key) ? m_scan.pipeOf(key) : 0;
    // Index + 1 becomes the index, and 0 becomes -1 for no pipe; the signed 64-bit type holds
    // both.
    m_current = static_cast<std::int64_t>(pipe) - 1;
    if (m_current >= 0) findings.push_back({static_cast<std::uint32_t>(m_current), kSeen});
  } else if (code == 1001) {
    // Another application's name ends the record, so its 1071 values are not taken for a DN.
    m_inRecord = m_current >= 0 && value == kConnectionRecord;
    m_longs = 0;
  } else if (code == 1071 && m_inRecord && ++m_longs == 2) {
    int dn = -1;
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (std::from_chars(value.data(), value.data() + value.size(), dn).ec != std::errc()) dn = -1;
    findings.push_back({static_cast<std::uint32_t>(m_current), dn});
  }
}

std::wstring SavedDnScan::fault() const {
  // A scan with nothing to check counts as a fault, not as success.
  if (pipes() == 0) return L"the calculated network has no pipe whose DN could be checked";
  // The failing pipe whose handle's text comes first; a handle that is no number always fails.
  const Pipe* first = nullptr;
  std::wstring firstText;
  bool any = false;
  for (const std::wstring& handle : m_unnumbered)
    if (!any || handle < firstText) {
      firstText = handle;
      any = true;
    }
  for (const Pipe& p : m_pipes) {
    // A pipe without a readable record has -1 here and so differs from any real DN.
    if (p.found == p.dn) continue;
    std::wstring text = AcDbHandle(p.key).ascii();
    if (!any || text < firstText) {
      first = &p;
      firstText = std::move(text);
      any = true;
    }
  }
  if (!any) return std::wstring();
  // `first` is null when the leading text belongs to a handle that is no number; such a pipe is
  // reported as lacking, like one whose object never appeared.
  if (!first || first->found == kUnseen) return L"the saved drawing lacks the pipe " + firstText;
  return L"pipe " + firstText + L": DN " + std::to_wstring(first->found) + L" in the saved drawing, " +
         std::to_wstring(first->dn) + L" calculated";
}

}  // namespace vxbatch
