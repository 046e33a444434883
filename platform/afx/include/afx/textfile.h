// Whole text files in a given encoding. Unicode text is written as UTF-16LE
// with byte-order mark; reading accepts UTF-16LE with byte-order mark, UTF-8
// with or without byte-order mark and, where a file is defined that way,
// Windows-1252. Writes go to a temporary name that replaces the file only
// when everything was written; malformed input is refused with a message and
// leaves the caller's data as it was.
#pragma once

#include <string>
#include <string_view>

#include "afx/collections.h"
#include "afx/string.h"

namespace afx {

enum class TextEncoding {
  Auto,     // reading: by byte-order mark, else UTF-8 if valid, else Windows-1252
  Utf16LE,  // with byte-order mark when written; reading accepts it without
  Utf8,     // no byte-order mark when written; reading skips one
  Utf8Bom,  // UTF-8 with byte-order mark when written
  Cp1252,   // Windows-1252; a UTF-16 or UTF-8 byte-order mark still wins on reading
};

// The Windows code page number for an encoding and back (65001, 1252, 1200;
// other numbers and -1 map to Auto).
TextEncoding EncodingFromCodePage(int codePage);

bool DecodeText(std::string_view bytes, TextEncoding encoding, std::wstring& text, std::string* error = nullptr,
                TextEncoding* detected = nullptr);
std::string EncodeText(std::wstring_view text, TextEncoding encoding);

bool ReadFileBytes(LPCTSTR path, std::string& bytes, CString* error = nullptr);
// Writes the bytes under a temporary name beside the file, then renames it.
// On failure errno is the system's reason of the step that failed (ENOSPC on
// a full disk), also for callers that pass no `error`.
bool WriteFileAtomic(LPCTSTR path, std::string_view bytes, CString* error = nullptr);

bool ReadTextFile(LPCTSTR path, CString& text, TextEncoding encoding = TextEncoding::Auto, CString* error = nullptr,
                  TextEncoding* detected = nullptr);
bool WriteTextFile(LPCTSTR path, const CString& text, TextEncoding encoding = TextEncoding::Utf16LE,
                   CString* error = nullptr);
// Lines split at "\r\n", "\n" or "\r"; a line end at the very end adds no empty line.
bool ReadTextLines(LPCTSTR path, CStringArray& lines, TextEncoding encoding = TextEncoding::Auto,
                   CString* error = nullptr);
// Every line, the last one too, is followed by `lineEnd`.
bool WriteTextLines(LPCTSTR path, const CStringArray& lines, TextEncoding encoding = TextEncoding::Utf16LE,
                    CString* error = nullptr, LPCTSTR lineEnd = L"\r\n");

}  // namespace afx
