// The heating valve container of the process.
#include "vdiparts/HzArmaturContainer.h"

HzArmaturContainer& HzArmaturContainer::instance() {
  static HzArmaturContainer container;
  return container;
}
