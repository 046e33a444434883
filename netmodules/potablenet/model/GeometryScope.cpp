// The scope during which the model keeps what it read of the drawing's geometry.
#include "netmodel/GeometryScope.h"

namespace {

uint32_t g_serial = 0;   // the last serial handed out
uint32_t g_current = 0;  // the open scope's serial; 0 none
int g_depth = 0;

// A new serial; 0 stays "none" when the count wraps.
uint32_t NextSerial() {
  if (++g_serial == 0) ++g_serial;
  return g_serial;
}

}  // namespace

FixedGeometryScope::FixedGeometryScope() {
  if (g_depth++ == 0) g_current = NextSerial();
}

FixedGeometryScope::~FixedGeometryScope() {
  if (--g_depth == 0) g_current = 0;
}

uint32_t FixedGeometryScope::current() { return g_current; }

void FixedGeometryScope::forgetKept() {
  if (g_current != 0) g_current = NextSerial();
}
