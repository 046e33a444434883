// Text helpers of the drawing database (internal).
#pragma once

#include <string>

namespace arxi {

wchar_t upper(wchar_t c);
std::wstring toUpper(const std::wstring& s);
bool iequals(const std::wstring& a, const std::wstring& b);
// Case-insensitive ordering for names of tables and dictionaries.
int icompare(const std::wstring& a, const std::wstring& b);

std::string toUtf8(const std::wstring& s);
// Decodes UTF-8; invalid sequences fail (answer false).
bool fromUtf8(const std::string& s, std::wstring& out);
std::wstring fromCp1252(const std::string& s);

// Whether the caret at s[i] is written "^ ": only where a reader would take
// it with the next character for a control character ("^2" stays).
inline bool caretEscaped(const std::wstring& s, size_t i) {
  const wchar_t next = i + 1 < s.size() ? s[i + 1] : L'x';
  return next == L' ' || next < 0x20 || (next >= L'@' && next <= L'_');
}
}  // namespace arxi
