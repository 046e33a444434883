// Whole text files in the encodings of the system, over afx's encodings.
#pragma once

#include <string>

namespace cbfile {

enum Encoding {
  kUtf16,    // UTF-16LE with byte-order mark
  kUtf8Bom,  // UTF-8 with byte-order mark
  kUtf8,     // UTF-8 without mark
  kCp1252,   // Windows-1252
};

// How a file without byte-order mark is read.
enum ReadMode {
  kAutoUtf,       // UTF-8, else Windows-1252
  kAssumeCp1252,  // Windows-1252
  kAssumeUtf8,    // UTF-8 only; invalid bytes fail
};

// A byte-order mark (UTF-16LE, UTF-8) always decides. False with a reason
// when the file cannot be read or its bytes do not decode.
bool ReadText(const std::wstring& path, ReadMode mode, std::wstring& text, std::wstring& error);

// Writes to a temporary name beside the target and renames it over the
// target, so that a failed write leaves the old file as it was.
bool WriteText(const std::wstring& path, const std::wstring& text, Encoding enc, std::wstring& error,
               bool append = false);

}  // namespace cbfile
