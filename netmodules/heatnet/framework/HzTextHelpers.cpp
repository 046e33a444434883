// Small text helpers of the heating module.
#include "heatnet/HzTextHelpers.h"

#include <cwctype>

wchar_t* TrimRightInPlace(wchar_t* text) {
  if (!text) return text;
  size_t length = std::wcslen(text);
  while (length > 0 && std::iswspace(static_cast<wint_t>(text[length - 1]))) --length;
  text[length] = L'\0';
  return text;
}
