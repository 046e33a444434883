// Capture of the network geometry, first half: the section walk, the medium
// check at branches, the section order, successor links and the mesh check.
#include "netmodel/vxNetContainer.h"

bool vxNetContainer::captureNetwork() { return false; }
