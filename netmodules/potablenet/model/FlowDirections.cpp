// Flow directions at the connections of tees, cross tees and manifolds, and the third section of a
// branch point, from the sections of the connected components.
#include "netmodel/FittingServices.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

void vxNetBauteil::setFlowDirections(const vxNetTeilstrecke* upstream, const vxNetTeilstrecke* downstream) {
  if (!GetNetContainer()) return;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetAnschluss* connection = getAnschlussAt(i);
    if (!connection) continue;
    const vxNetTeilstrecke* section = GetSectionOf(connection->connected);
    if (!section) continue;
    if (section == upstream)
      connection->flowDirection = 0;
    else if (section == downstream)
      connection->flowDirection = 1;
  }
}

vxNetTeilstrecke* vxNetBauteil::getThirdTeilstrecke(const vxNetTeilstrecke* first,
                                                    const vxNetTeilstrecke* second) const {
  for (int i = 0; i < 3 && i < getAnschlussCount(); ++i) {
    vxNetBauteil* neighbour = nullptr;
    if (!getConnectedBauteil(i, neighbour)) continue;
    vxNetTeilstrecke* section = GetSectionOf(neighbour);
    if (section && section != first && section != second) return section;
  }
  return nullptr;
}
