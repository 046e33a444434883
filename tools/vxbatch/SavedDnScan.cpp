#include "SavedDnScan.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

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

// The first line end in [at, end), or end: short lines (most of a drawing's are) without a call.
const char* LineEnd(const char* at, const char* const end) {
#if defined(__SSE2__)
  const __m128i newline = _mm_set1_epi8('\n');
  while (end - at >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    if (const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline))) return at + __builtin_ctz(found);
    at += 16;
  }
#endif
  while (at != end && *at != '\n') ++at;
  return at;
}

}  // namespace

SavedDnScan::SavedDnScan(const std::map<std::wstring, int>& expected) {
  m_pipes.reserve(expected.size());
  size_t slots = 16;
  m_shift = 60;
  while (slots < 2 * expected.size()) {
    slots *= 2;
    --m_shift;
  }
  m_byHandle.assign(slots, Slot());
  for (const auto& [handle, dn] : expected) {
    // A handle that is no number is never written: its pipe stays unseen; of two texts of one
    // number the first is the pipe written.
    std::uint64_t key = 0;
    if (HandleNumber(std::wstring_view(handle), key)) {
      Slot& slot = m_byHandle[slotOf(key)];
      if (slot.pipe == 0) slot = {key, static_cast<std::uint32_t>(m_pipes.size() + 1)};
    }
    m_pipes.push_back({handle, dn});
  }
  std::uint64_t largest = 0;
  for (const Slot& slot : m_byHandle)
    if (slot.pipe != 0) largest = std::max(largest, slot.key);
  if (largest < (std::uint64_t(1) << 27)) {
    m_mayBePipe.assign(static_cast<size_t>(largest / 64 + 1), 0);
    for (const Slot& slot : m_byHandle)
      if (slot.pipe != 0) m_mayBePipe[static_cast<size_t>(slot.key / 64)] |= std::uint64_t(1) << (slot.key % 64);
  }
}

size_t SavedDnScan::slotOf(std::uint64_t key) const {
  const size_t mask = m_byHandle.size() - 1;
  size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> m_shift);
  while (m_byHandle[i].pipe != 0 && m_byHandle[i].key != key) i = (i + 1) & mask;
  return i;
}

void SavedDnScan::take(std::string_view piece) {
  const char* at = piece.data();
  const char* const end = at + piece.size();
  if (!m_line.empty()) {
    // The line the piece before ended in.
    const char* const found = LineEnd(at, end);
    m_line.append(at, static_cast<size_t>(found - at));
    if (found == end) return;
    at = found + 1;
    line(m_line);
    m_line.clear();
  }
  // Whole lines: the line ends of 64 bytes at a time found as the bits of one word.
  const char* lineStart = at;
  const char* p = at;
#if defined(__SSE2__)
  const __m128i newline = _mm_set1_epi8('\n');
  while (end - p >= 64) {
    std::uint64_t ends = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      ends |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline))))
              << (16 * k);
    }
    while (ends != 0) {
      const char* const found = p + __builtin_ctzll(ends);
      ends &= ends - 1;
      line(std::string_view(lineStart, static_cast<size_t>(found - lineStart)));
      lineStart = found + 1;
    }
    p += 64;
  }
#endif
  for (; p != end; ++p) {
    if (*p != '\n') continue;
    line(std::string_view(lineStart, static_cast<size_t>(p - lineStart)));
    lineStart = p + 1;
  }
  if (lineStart != end) m_line.assign(lineStart, static_cast<size_t>(end - lineStart));
}

void SavedDnScan::line(std::string_view line) {
  if (m_codeLine) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    m_code = -1;
    // A code of up to four digits (every code a drawing writes) is read here, others by the library.
    if (line.size() >= 1 && line.size() <= 4 &&
        std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      m_code = 0;
      for (char c : line) m_code = m_code * 10 + (c - '0');
    } else {
      std::from_chars(line.data(), line.data() + line.size(), m_code);
    }
    m_codeLine = false;
    return;
  }
  // Only these groups are looked at: the values of the others are passed over.
  if (m_code == 0 || m_code == 5 || m_code == 1001 || m_code == 1071) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    group(m_code, line);
  }
  m_codeLine = true;
}

void SavedDnScan::group(int code, std::string_view value) {
  if (code == 0) {
    m_current = nullptr;
    m_inRecord = false;
  } else if (code == 5) {
    std::uint64_t key = 0;
    std::uint32_t pipe = 0;
    if (HandleNumber(value, key)) {
      const bool unmarked = !m_mayBePipe.empty() && (key / 64 >= m_mayBePipe.size() ||
                                                     !(m_mayBePipe[static_cast<size_t>(key / 64)] >> (key % 64) & 1));
      if (!unmarked) pipe = m_byHandle[slotOf(key)].pipe;
    }
    m_current = pipe == 0 ? nullptr : &m_pipes[pipe - 1];
    if (m_current) m_current->seen = true;
  } else if (code == 1001) {
    m_inRecord = m_current && value == kConnectionRecord;
    m_longs = 0;
  } else if (code == 1071 && m_inRecord && ++m_longs == 2) {
    int dn = -1;
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (std::from_chars(value.data(), value.data() + value.size(), dn).ec != std::errc()) dn = -1;
    m_current->found = dn;
  }
}

std::wstring SavedDnScan::fault() const {
  if (m_pipes.empty()) return L"the calculated network has no pipe whose DN could be checked";
  for (const Pipe& p : m_pipes) {
    if (!p.seen) return L"the saved drawing lacks the pipe " + p.handle;
    if (p.found != p.dn)
      return L"pipe " + p.handle + L": DN " + std::to_wstring(p.found) + L" in the saved drawing, " +
             std::to_wstring(p.dn) + L" calculated";
  }
  return std::wstring();
}

}  // namespace vxbatch
