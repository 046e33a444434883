// Capture of the network geometry, second half: flow paths and their ends,
// circulation installations, installations and the closing steps.
#include "netmodel/vxNetContainer.h"

bool vxNetContainer::addZirkAnlage(vxNetBauteil*, vxNetBauteil*) { return false; }

bool vxNetContainer::finishCapture() { return false; }
