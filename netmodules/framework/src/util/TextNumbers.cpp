// Numbers read from whole text fields.
#include "netframework/TextNumbers.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <corebase/CheckedNumber.h>

bool ParseWholeInt(const CString& text, int& value) {
  if (text.IsEmpty()) return false;
  wchar_t* end = nullptr;
  errno = 0;
  const long v = std::wcstol(text.GetString(), &end, 10);
  if (*end != 0 || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

bool ParseWholeDouble(const CString& text, double& value) { return vxNumber::Parse(text.GetString(), value); }
