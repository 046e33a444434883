// Text files line by line.
#include "corebase/TextLines.h"

#include <afx/encoding.h>
#include <afx/path.h>

#include <fstream>
#include <string>
#include <vector>

#include "corebase/SubStr.h"

namespace vxStrUtil {

bool forEachLineOfFile(const wchar_t* path, const std::function<void(const CString& line)>& take) {
  return forEachLineOfFileUntil(path, [&](const CString& line) {
    take(line);
    return true;
  });
}

bool forEachLineOfFileUntil(const wchar_t* path, const std::function<bool(const CString& line)>& take) {
  if (!path || !*path) return false;
  std::ifstream in(AfxNativePath(path), std::ios::binary);
  if (!in) return false;
  char mark[2] = {};
  in.read(mark, 2);
  if (in.gcount() < 2 || static_cast<unsigned char>(mark[0]) != 0xFF || static_cast<unsigned char>(mark[1]) != 0xFE) {
    CStringArray lines;
    if (!readStringlistFromFile(path, lines)) return false;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
      if (!take(lines[i])) break;
    return true;
  }
  // UTF-16LE: a line ends at CR, LF or CR LF; a surrogate pair never holds either.
  std::string bytes;     // of the line being read
  bool afterCr = false;  // the unit before was a CR: an LF now ends no line
  std::vector<char> block(1 << 20);
  std::wstring line;
  bool stopped = false;  // `take` wanted no more lines
  auto hand = [&]() {
    line.clear();
    if (!afx::DecodeUtf16LE(bytes, line)) return false;
    stopped = !take(CString(line));
    bytes.clear();
    return !stopped;
  };
  char odd = 0;
  bool hasOdd = false;  // a byte of a unit the block before cut
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    const size_t n = static_cast<size_t>(in.gcount());
    size_t at = 0;
    auto unitAt = [&](char lo, char hi) {
      const unsigned u = static_cast<unsigned char>(lo) | static_cast<unsigned>(static_cast<unsigned char>(hi)) << 8;
      if (u == L'\n' && afterCr) {
        afterCr = false;
        return true;
      }
      afterCr = u == L'\r';
      if (u == L'\r' || u == L'\n') return hand();
      bytes += lo;
      bytes += hi;
      return true;
    };
    if (hasOdd) {
      hasOdd = false;
      if (!unitAt(odd, block[0])) return stopped;
      at = 1;
    }
    while (at + 1 < n) {
      // The units up to the next CR or LF go on the line at once.
      size_t end = at;
      while (end + 1 < n && !(block[end + 1] == 0 && (block[end] == '\r' || block[end] == '\n'))) end += 2;
      if (end > at) {
        bytes.append(block.data() + at, end - at);
        afterCr = false;
        at = end;
      }
      if (at + 1 >= n) break;
      if (!unitAt(block[at], block[at + 1])) return stopped;
      at += 2;
    }
    if (at < n) {
      odd = block[at];
      hasOdd = true;
    }
  }
  if (in.bad() || hasOdd) return false;
  return bytes.empty() || hand() || stopped;
}

}  // namespace vxStrUtil
