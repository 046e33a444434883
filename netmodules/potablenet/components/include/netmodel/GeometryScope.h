// The drawing stays as it is while a calculation runs: what the model reads of its geometry (a
// pipe's distance between its connections, a section's length) is kept for one scope.
#pragma once

#include <cstdint>

class FixedGeometryScope {
 public:
  FixedGeometryScope();
  ~FixedGeometryScope();
  FixedGeometryScope(const FixedGeometryScope&) = delete;
  FixedGeometryScope& operator=(const FixedGeometryScope&) = delete;

  // The serial of the open scope (a nested scope shares the outermost one's); 0 when none is
  // open, and then nothing is kept. One thread: the calculation's.
  static uint32_t current();
  // A length changed inside the scope: what was kept is read again.
  static void forgetKept();
};
