// The circulation walks of a capture: circulation sections, circulation flow
// paths and their draw-off flow paths; the entry of the ring closures.
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxZirkAnlage.h"

bool CaptureRingschluesse() { return true; }

bool CreateRingFliesswege() { return true; }

bool vxZirkAnlage::collectZirkulation(vxNetContainer*, vxNetTeilstreckeArray&, smallbuffer&) { return true; }

bool vxZirkAnlage::determineFliesswege(vxNetContainer*) { return true; }

vxNetFliessweg* vxZirkAnlage::findEntnahmeFliessweg(vxNetContainer*, vxNetFliessweg* path, bool) {
  return path ? path->getZirkPartner() : nullptr;
}
