// Virtual components at pipe branches: a pipe with branches along it becomes
// pipe pieces, tees or crosses and end caps.
#include "netmodel/vxNetContainer.h"

#include "netmodel/vxNetBauteil.h"

bool vxNetContainer::createVirtualBauteile() { return true; }

vxNetBauteil* vxNetContainer::createVirtualRohr(vxNetBauteil*, const vxBasePoint3d&, const vxBasePoint3d&) {
  return nullptr;
}

vxNetBauteil* vxNetContainer::createVirtualTStueck(vxNetBauteil*, const vxBasePoint3d&, const vxBasePoint3d&,
                                                   const vxBasePoint3d&) {
  return nullptr;
}

vxNetBauteil* vxNetContainer::createVirtualKreuz(vxNetBauteil*, const vxBasePoint3d&, const vxBasePoint3d&,
                                                 const vxBasePoint3d&, const vxBasePoint3d&) {
  return nullptr;
}

vxNetBauteil* vxNetContainer::createVirtualAbschluss(vxNetBauteil*, const vxBasePoint3d&) { return nullptr; }
