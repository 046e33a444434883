// The valve models and containers free the objects they own.
#include "vdiparts/ArmaturContainer.h"

namespace vxVDIArmaturen {

vxArmaturenModell::~vxArmaturenModell() {
  for (vxArmatur* a : m_armaturen) delete a;
}

}  // namespace vxVDIArmaturen

RnArmaturContainer::~RnArmaturContainer() {
  for (auto* m : m_local) delete m;
  for (auto* m : m_global) delete m;
}
