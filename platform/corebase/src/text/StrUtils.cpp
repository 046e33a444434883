/*
 * Turns each line break of a text into one space; CR LF counts as a single break, so "a\r\nb"
 * becomes "a b".
 */
#include "corebase/StrUtils.h"

#include <string>

namespace strUtils {

CString RemoveUnnecessaryLineBreak(const CString& text) {
  const std::wstring in(text.GetString());
  std::wstring out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == L'\r') {
      if (i + 1 < in.size() && in[i + 1] == L'\n') ++i;
      out += L' ';
    } else if (in[i] == L'\n') {
      out += L' ';
    } else {
      out += in[i];
    }
  }
  return CString(out.c_str());
}

}  // namespace strUtils
