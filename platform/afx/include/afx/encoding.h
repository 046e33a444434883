// Conversions between UTF-8, UTF-16LE, Windows-1252 and wide strings.
// Wide strings (wchar_t) hold one Unicode code point per element.
// Narrow text in this platform is UTF-8; narrow text that is not valid
// UTF-8 is taken as Windows-1252 by the lenient conversions.
#pragma once

#include <string>
#include <string_view>

#include "afx/wintypes.h"

namespace afx {

// What the UTF-8 decoder does with bytes that are not well-formed UTF-8
// (overlong forms, surrogates, code points above U+10FFFF, stray or missing
// continuation bytes, bytes that never start a sequence).
enum class Utf8Invalid {
  Fail,     // the decoding fails: false, `out` untouched, `error` says where
  Replace,  // each bad sequence becomes one U+FFFD; a sequence cut short by a
            // byte that cannot continue it ends before that byte
};
bool DecodeUtf8(std::string_view in, std::wstring& out, Utf8Invalid policy, std::string* error = nullptr);

// Strict decoders: return false on malformed input and leave `out` untouched.
bool DecodeUtf8(std::string_view in, std::wstring& out, std::string* error = nullptr);
bool DecodeUtf16LE(std::string_view bytes, std::wstring& out, std::string* error = nullptr);

std::string EncodeUtf8(std::wstring_view in);
std::string EncodeUtf16LE(std::wstring_view in);  // no byte-order mark
void AppendUtf16LE(std::string& out, std::wstring_view in);

// Windows-1252: every byte maps to a code point (bytes without a character
// map to the C1 control of the same value). Characters that have no byte
// become `replacement`.
std::wstring DecodeCp1252(std::string_view in);
std::string EncodeCp1252(std::wstring_view in, char replacement = '?', bool* lossless = nullptr);
bool IsValidUtf8(std::string_view in);

// Lenient narrow text (UTF-8, else Windows-1252) to wide and back (UTF-8).
std::wstring NarrowToWide(std::string_view in);
std::string WideToNarrow(std::wstring_view in);

}  // namespace afx

#define CP_ACP 0u
#define CP_OEMCP 1u
#define CP_THREAD_ACP 3u
#define CP_UTF8 65001u
#define CP_WINDOWS_1252 1252u

// Win32 style conversions. CP_ACP is the platform's narrow code page (UTF-8).
// A negative input length means a null-terminated input; the terminator is
// then converted and counted. With an output size of 0 the needed size is
// returned. Returns 0 on failure (output too small, unknown code page).
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst, int dstLen, LPCSTR defaultChar,
                        LPBOOL usedDefault);
