// Flow directions at the connections of tees, cross tees and manifolds, and the third section of a
// branch point, from the sections of the connected components.
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The neighbour's own section, else the section of the network that holds it.
vxNetTeilstrecke* SectionOf(const vxNetBauteil* neighbour, const vxNetContainer* net) {
  if (!neighbour) return nullptr;
  if (vxNetTeilstrecke* own = neighbour->getTeilstrecke()) return own;
  return net ? net->findTeilstreckeOf(neighbour) : nullptr;
}

}  // namespace

void vxNetBauteil::setFlowDirections(const vxNetTeilstrecke* upstream, const vxNetTeilstrecke* downstream) {
  const vxNetContainer* net = GetNetContainer();
  if (!net) return;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetAnschluss* connection = getAnschlussAt(i);
    if (!connection) continue;
    const vxNetTeilstrecke* section = SectionOf(connection->connected, net);
    if (!section) continue;
    if (section == upstream)
      connection->flowDirection = 0;
    else if (section == downstream)
      connection->flowDirection = 1;
  }
}

vxNetTeilstrecke* vxNetBauteil::getThirdTeilstrecke(const vxNetTeilstrecke* first,
                                                    const vxNetTeilstrecke* second) const {
  const vxNetContainer* net = GetNetContainer();
  for (int i = 0; i < 3 && i < getAnschlussCount(); ++i) {
    vxNetBauteil* neighbour = nullptr;
    if (!getConnectedBauteil(i, neighbour)) continue;
    vxNetTeilstrecke* section = SectionOf(neighbour, net);
    if (section && section != first && section != second) return section;
  }
  return nullptr;
}
