// The generic-text routines (_tcs*, _t*) for TCHAR = wchar_t, and the
// printf-style helpers with the MFC meaning of %s (see afx/format.h).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

#include "afx/format.h"
#include "afx/string.h"
#include "afx/wintypes.h"

#define _tcslen wcslen
#define _tcscpy wcscpy
#define _tcsncpy wcsncpy
#define _tcscat wcscat
#define _tcsncat wcsncat
#define _tcscmp wcscmp
#define _tcsncmp wcsncmp
#define _tcschr wcschr
#define _tcsrchr wcsrchr
#define _tcsstr wcsstr
#define _tcsspn wcsspn
#define _tcscspn wcscspn
#define _tcspbrk wcspbrk
#define _tcstol wcstol
#define _tcstoul wcstoul
#define _istdigit iswdigit
#define _istalpha iswalpha
#define _istalnum iswalnum
#define _istspace(c) (afx::IsSpace(c))
#define _totupper(c) (afx::ToUpper(c))
#define _totlower(c) (afx::ToLower(c))
#define _tcsicmp afx::StrCmpNoCase
#define _wcsicmp afx::StrCmpNoCase
#define _tcsnicmp afx::StrCmpNoCaseN
#define _wcsnicmp afx::StrCmpNoCaseN
#define _tcsdup afx::StrDup
#define _tcsupr afx::StrUpr
#define _tcslwr afx::StrLwr
#define _ttoi afx::ToInt
#define _wtoi afx::ToInt
#define _ttol afx::ToInt
#define _wtol afx::ToInt
#define _ttoi64 afx::ToInt64
#define _wtoi64 afx::ToInt64
#define _tstof afx::ToDouble
#define _wtof afx::ToDouble
#define _ttof afx::ToDouble
#define _tcstod afx::StrToDouble
#define wcstod_C afx::StrToDouble

namespace afx {

int StrCmpNoCase(const wchar_t* a, const wchar_t* b);
int StrCmpNoCaseN(const wchar_t* a, const wchar_t* b, size_t n);
wchar_t* StrDup(const wchar_t* s);  // release with free()
wchar_t* StrUpr(wchar_t* s);
wchar_t* StrLwr(wchar_t* s);
// Numbers are read with a decimal point whatever the locale; leading
// blanks are skipped, reading stops at the first character that does not fit.
int ToInt(const wchar_t* s);
long long ToInt64(const wchar_t* s);
double ToDouble(const wchar_t* s);
double StrToDouble(const wchar_t* s, wchar_t** end);
// Formats into a buffer of `count` characters (truncating); returns the
// length written, or -1 when the text did not fit.
int FormatToBuffer(wchar_t* buffer, size_t count, const std::wstring& text);

}  // namespace afx

typedef int errno_t;
#ifndef _TRUNCATE
#define _TRUNCATE ((size_t)-1)
#endif
#ifndef STRUNCATE
#define STRUNCATE 80
#endif

namespace afx {
// Bounded copies as the Windows *_s functions: on a too small buffer the
// destination becomes empty and ERANGE is returned (STRUNCATE with _TRUNCATE).
errno_t StrCopyS(wchar_t* dest, size_t size, const wchar_t* src);
errno_t StrCopyNS(wchar_t* dest, size_t size, const wchar_t* src, size_t count);
errno_t StrCatS(wchar_t* dest, size_t size, const wchar_t* src);
wchar_t* IntToText(long long value, wchar_t* buffer, int radix);
wchar_t* UIntToText(unsigned long long value, wchar_t* buffer, int radix);
}  // namespace afx

inline errno_t _tcscpy_s(wchar_t* dest, size_t size, const wchar_t* src) { return afx::StrCopyS(dest, size, src); }
template <size_t N>
errno_t _tcscpy_s(wchar_t (&dest)[N], const wchar_t* src) {
  return afx::StrCopyS(dest, N, src);
}
inline errno_t _tcsncpy_s(wchar_t* dest, size_t size, const wchar_t* src, size_t count) {
  return afx::StrCopyNS(dest, size, src, count);
}
template <size_t N>
errno_t _tcsncpy_s(wchar_t (&dest)[N], const wchar_t* src, size_t count) {
  return afx::StrCopyNS(dest, N, src, count);
}
inline errno_t _tcscat_s(wchar_t* dest, size_t size, const wchar_t* src) { return afx::StrCatS(dest, size, src); }
template <size_t N>
errno_t _tcscat_s(wchar_t (&dest)[N], const wchar_t* src) {
  return afx::StrCatS(dest, N, src);
}
#define wcscpy_s _tcscpy_s
#define wcsncpy_s _tcsncpy_s
#define wcscat_s _tcscat_s
inline wchar_t* _itot(int value, wchar_t* buffer, int radix) { return afx::IntToText(value, buffer, radix); }
inline wchar_t* _ltot(long value, wchar_t* buffer, int radix) { return afx::IntToText(value, buffer, radix); }
inline wchar_t* _ultot(unsigned long value, wchar_t* buffer, int radix) {
  return afx::UIntToText(value, buffer, radix);
}
inline wchar_t* _i64tot(long long value, wchar_t* buffer, int radix) { return afx::IntToText(value, buffer, radix); }
#define _itow _itot
#define _ltow _ltot
#define _ultow _ultot
#define _i64tow _i64tot

// C stdio on a path written the Windows way. Text modes with an encoding
// (", ccs=...") are refused (errno EINVAL): write such files with
// afx::WriteTextFile or CStdioFile with CFile::typeUnicode.
FILE* _tfopen(const wchar_t* path, const wchar_t* mode);
#define _wfopen _tfopen
int _tremove(const wchar_t* path);
int _trename(const wchar_t* from, const wchar_t* to);
int _taccess(const wchar_t* path, int mode);  // 0 exists, 2 write, 4 read, 6 both
#define _wremove _tremove
#define _wrename _trename
#define _waccess _taccess

// sscanf on wide text with the MFC meaning of %s, %c and %[ (wide) and %S (narrow).
int _stscanf(const wchar_t* text, const wchar_t* format, ...);
#define _stscanf_s _stscanf

// Buffer formatting with the MFC meaning of %s.
template <size_t N, class... Args>
int _stprintf_s(wchar_t (&buffer)[N], const wchar_t* format, const Args&... args) {
  return afx::FormatToBuffer(buffer, N, afx::Format(format, args...));
}
template <class... Args>
int _stprintf_s(wchar_t* buffer, size_t count, const wchar_t* format, const Args&... args) {
  return afx::FormatToBuffer(buffer, count, afx::Format(format, args...));
}
template <class... Args>
int _sntprintf(wchar_t* buffer, size_t count, const wchar_t* format, const Args&... args) {
  return afx::FormatToBuffer(buffer, count, afx::Format(format, args...));
}
template <class... Args>
int _sntprintf_s(wchar_t* buffer, size_t count, size_t, const wchar_t* format, const Args&... args) {
  return afx::FormatToBuffer(buffer, count, afx::Format(format, args...));
}
#define swprintf_s _stprintf_s
#define _snwprintf _sntprintf
#define _snwprintf_s _sntprintf_s

// Debug output, written to stderr when VX_TRACE is set in the environment.
void AfxTraceText(const std::wstring& text);
template <class... Args>
void AfxTrace(const wchar_t* format, const Args&... args) {
  AfxTraceText(afx::Format(format, args...));
}
#define TRACE AfxTrace
#define TRACE0(f) AfxTrace(f)
#define TRACE1(f, a) AfxTrace(f, a)
#define TRACE2(f, a, b) AfxTrace(f, a, b)
#define TRACE3(f, a, b, c) AfxTrace(f, a, b, c)
