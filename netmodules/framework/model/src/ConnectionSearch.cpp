// The connection search over the network components: the components'
// connection points go into the search grid, the links come back into the
// connection records.
#include "netframework/model/ConnectionSearch.h"

#include <netframework/NetApplication.h>
#include <netframework/SubcellGrid.h>

bool FindBauteilConnections(const vxNetBauteilArray& components, double radius, double factor, vxBaseExtents& box) {
  const int count = static_cast<int>(components.GetSize());
  CConnectionNet net;
  net.reserve(static_cast<size_t>(count), static_cast<size_t>(count) * 3);
  for (int c = 0; c < count; ++c) {
    const vxNetBauteil* component = components[c];
    net.addComponent(component && IsUnlinkedPair(component));
    if (!component) continue;
    for (int j = 0; j < component->getAnschlussCount(); ++j) {
      const vxNetAnschluss* connection = component->getAnschlussAt(j);
      // A missing record cannot be linked: it counts as taken.
      net.addConnection(connection ? connection->position : vxBasePoint3d(), !connection || connection->connected);
    }
  }
  CSubcellGrid grid;
  grid.setWaitMessage(GetWaitMessage(nullptr));
  const bool found = grid.findConnections(true, net, radius, factor);
  box = grid.getExtents();
  for (int c = 0; c < count; ++c) {
    vxNetBauteil* component = components[c];
    if (!component) continue;
    component->setVisited(net.isComplete(c));
    for (int j = 0; j < net.getConnectionCount(c); ++j) {
      const int partner = net.getPartner(c, j);
      if (partner >= 0) component->getAnschlussAt(j)->connected = components[partner];
    }
  }
  return found;
}
