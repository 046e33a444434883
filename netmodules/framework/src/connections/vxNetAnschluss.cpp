// Size setters of a connection record, which respect its shape, fixed flags and limits; the
// record's storage.
#include "netframework/vxNetAnschluss.h"

#include <netcommon/BlockStorage.h>

void* vxNetAnschluss::operator new(std::size_t size) { return ConnectionRecordBlocks().allocate(size); }
void* vxNetAnschluss::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return ConnectionRecordBlocks().allocateOrNull(size);
}
void vxNetAnschluss::operator delete(void* block, std::size_t size) noexcept {
  ConnectionRecordBlocks().release(block, size);
}

void vxNetAnschluss::setDiameter(double d) {
  if (size1Fixed || shape != 0) return;
  if (size1Limit > 0.0 && size1Limit < d) return;
  size1 = d;
}

void vxNetAnschluss::setWidth(double w) {
  if (shape != 1 && shape != 2) return;
  size1 = w;
  size1Fixed = true;
  size1Limit = 0.0;
}

void vxNetAnschluss::setHeight(double h) {
  if (shape != 1 && shape != 2) return;
  size2 = h;
  size2Fixed = true;
  size2Limit = 0.0;
}
