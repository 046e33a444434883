// The host's release number, and acutPrintf with the host's meaning of %s,
// printed to the text sink or to standard output.
#include "arx/rxmsg.h"

#include <atomic>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

ARX_DEFINE_ABSTRACT_CLASS(AcRxService, AcRxObject)

namespace {
std::atomic<int> g_release{19};
std::atomic<AcutTextSink> g_sink{nullptr};

// The host's format turned into the C library's wide format: "%s" becomes
// "%ls" (a wide text), "%S" becomes "%s" (a narrow one).
std::wstring toLibraryFormat(const wchar_t* format) {
  std::wstring out;
  for (const wchar_t* p = format; *p; ++p) {
    out += *p;
    if (*p != L'%') continue;
    ++p;
    if (*p == L'%') {
      out += *p;
      continue;
    }
    bool longFlag = false;
    while (*p && !std::wcschr(L"diouxXeEfFgGaAcCsSpn", *p)) {
      if (*p == L'l') longFlag = true;
      out += *p++;
    }
    if (!*p) break;
    if (*p == L's' && !longFlag)
      out += L"ls";
    else if (*p == L'S')
      out += L's';
    else if (*p == L'C')
      out += L'c';
    else if (*p == L'c' && !longFlag)
      out += L"lc";
    else
      out += *p;
  }
  return out;
}
}  // namespace

int acrxHostReleaseMajor() { return g_release.load(); }
void acrxSetHostReleaseMajor(int release) { g_release.store(release); }

void acutSetTextSink(AcutTextSink sink) { g_sink.store(sink); }

int acutPrintf(const wchar_t* format, ...) {
  if (!format) return 0;
  std::wstring fmt = toLibraryFormat(format);
  std::vector<wchar_t> buf(256);
  int n = -1;
  for (;;) {
    va_list args;
    va_start(args, format);
    n = std::vswprintf(buf.data(), buf.size(), fmt.c_str(), args);
    va_end(args);
    if (n >= 0 || buf.size() > (1u << 22)) break;
    buf.resize(buf.size() * 4);
  }
  if (n < 0) return 0;
  if (AcutTextSink sink = g_sink.load()) {
    sink(buf.data());
  } else {
    std::string utf8;
    for (const wchar_t* c = buf.data(); *c; ++c) {
      auto u = static_cast<std::uint32_t>(*c);
      if (u < 0x80) {
        utf8 += static_cast<char>(u);
      } else if (u < 0x800) {
        utf8 += static_cast<char>(0xC0 | (u >> 6));
        utf8 += static_cast<char>(0x80 | (u & 0x3F));
      } else if (u < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (u >> 12));
        utf8 += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (u & 0x3F));
      } else {
        utf8 += static_cast<char>(0xF0 | (u >> 18));
        utf8 += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (u & 0x3F));
      }
    }
    std::fputs(utf8.c_str(), stdout);
    std::fflush(stdout);
  }
  return n;
}
