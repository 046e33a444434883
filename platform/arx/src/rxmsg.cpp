// The host's release number, and acutPrintf with the host's meaning of %s,
// printed to the text sink or to standard output.
#include "arx/rxmsg.h"

#include "afx/encoding.h"

#include <atomic>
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
    const std::string utf8 = afx::EncodeUtf8(buf.data());
    std::fputs(utf8.c_str(), stdout);
    std::fflush(stdout);
  }
  return n;
}
