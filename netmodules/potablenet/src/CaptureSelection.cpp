// The component stage of the capture: which drawing elements take part, the
// new pool and container, virtual components and connections.
#include "potablenet/CaptureSelection.h"

bool SelectAndCaptureComponents() { return false; }
