// The independent section's ownership of its flow paths.
#include "netmodel/HzTopologyParts.h"

vxHzIndependSection::~vxHzIndependSection() {
  for (vxNetFliessweg* path : m_paths) delete path;
  m_paths.RemoveAll();
  m_sections.RemoveAll();
}

int32_t vxHzIndependSection::getConsumerPathCount() const {
  int32_t count = 0;
  for (const vxNetFliessweg* path : m_paths)
    if (path->isConsumerPath()) ++count;
  return count;
}
