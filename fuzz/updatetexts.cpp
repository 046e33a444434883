// The update server's texts: each line as a version, an update file name, a
// size, a date and a server path; the whole input as a package's check file.
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "UpdateCheck/InstGlobalData.h"
#include "UpdateCheck/Records.h"
#include "afx/encoding.h"
#include "afx/path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  std::wstring all;
  // Malformed UTF-8 is replaced, not refused, so the line parsers below run on such input too.
  afx::DecodeUtf8(bytes, all, afx::Utf8Invalid::Replace);
  size_t start = 0;
  // The bound includes the end of the text, so empty input still gives one empty line, and "a\n"
  // gives "a" and then, with start = 2 = size, an empty line. Only '\n' splits; a '\r' before it
  // stays in the line.
  while (start <= all.size()) {
    size_t end = all.find(L'\n', start);
    CString line(all.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    tVersion v;
    if (v.SetFromString(line)) {
      tVersion again;
      FUZZ_CHECK(again.SetFromString(v.FormatVersion(false)) && again.Compare(v) == 0,
                 "a version read, written short and read again is the same");
    }
    tProductUpdate u;
    CString name;
    u.ParseFileName(line, name);
    FUZZ_CHECK(ParseSizeText(line) >= 0, "a size is never negative");
    ParseDateText(line);
    // Checked one way only: a path with folders may pass with false and fail with true.
    if (IsSafeServerPath(line, true)) FUZZ_CHECK(IsSafeServerPath(line, false), "a safe name is a safe path");
    if (end == std::wstring::npos) break;
    start = end + 1;
  }

  static const std::string dir = fuzz::ScratchFolder("updatetexts");
  const std::string file = dir + "/check.crc";
  // The raw bytes are written, not the decoded text. The temporary stream closes at the end of
  // this statement, so the file is complete before ReadCheckFile opens it.
  std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  tCheckFile c;
  if (ReadCheckFile(AfxWindowsPath(file), c)) {
    FUZZ_CHECK(IsSafeServerPath(c.fileName, true), "the installer's name has no folder");
    FUZZ_CHECK(c.size >= 0, "the size is a byte count");
  }
  return 0;
}
