// Counting of heap allocations for the benchmarks: the program's operator new counts while
// g_counting is set. Include it in one source file of a benchmark program only.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_allocations{0};
inline bool g_counting = false;

// Neither is inlined: GCC would otherwise pair the free with the new-expression and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
