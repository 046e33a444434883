#include "afx/heap.h"

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define AFX_HEAP_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define AFX_HEAP_SANITIZED 1
#endif
#endif

namespace afx {

#if defined(__GLIBC__) && !defined(AFX_HEAP_SANITIZED)
namespace {

constexpr char kTunables[] = "GLIBC_TUNABLES";
constexpr char kHugeHeap[] = "glibc.malloc.hugetlb";

// Huge pages given on request only: the heap has to ask for them. Switched off, always given or
// unknown: a restart gains nothing.
bool HugePagesOnRequest() {
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  return std::getline(in, modes) && modes.find("[madvise]") != std::string::npos;
}

bool UnderValgrind() {
  const char* preload = std::getenv("LD_PRELOAD");
  return preload && (std::strstr(preload, "vgpreload") || std::strstr(preload, "valgrind"));
}

}  // namespace
#endif

void KeepFreedHeap() {
#if defined(__GLIBC__) && !defined(AFX_HEAP_SANITIZED)
  // Blocks up to the largest size the C library takes from the heap rather than from a mapping of
  // their own; the heap is never given back, and grows by 64 MB at a time.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  mallopt(M_TOP_PAD, 64 * 1024 * 1024);
#endif
}

void UseHugePageHeap(char** argv) {
  KeepFreedHeap();
#if defined(__GLIBC__) && !defined(AFX_HEAP_SANITIZED)
  if (!argv || !argv[0]) return;
  const char* off = std::getenv("VX_HUGE_PAGES");
  if (off && std::strcmp(off, "0") == 0) return;
  const char* tunables = std::getenv(kTunables);
  // Set by the first start (or by the user): never restart twice.
  if (tunables && std::strstr(tunables, kHugeHeap)) return;
  if (UnderValgrind() || !HugePagesOnRequest()) return;
  std::string value = tunables && *tunables ? std::string(tunables) + ":" : std::string();
  value += kHugeHeap;
  value += "=1";
  if (setenv(kTunables, value.c_str(), 1) != 0) return;
  execv("/proc/self/exe", argv);
  // The restart failed: run on as started, the marker keeps later calls from trying again.
#else
  (void)argv;
#endif
}

}  // namespace afx
