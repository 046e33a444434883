// The first connection of kind 0 of a component, label references in a list, the connected group
// and a component's entry of the network snapshot.
#include "netframework/model/ComponentHelpers.h"

#include <vector>

#include "netframework/vxNetAnschluss.h"

// The result is an index, and 0 also stands for a null component and for no match. A caller that
// needs to tell these from a hit at index 0 has to check the connection itself.
int FindFirstConnectionOfKindZero(const vxNetBauteil* component) {
  if (!component) return 0;
  for (int i = 0; i < component->getAnschlussCount(); ++i) {
    const vxNetAnschluss* connection = component->getAnschlussAt(i);
    if (connection && connection->kindNumber == 0) return i;
  }
  return 0;
}

// Two label references are equal only if both handle and kind agree.
bool ContainsLabelId(const labelIDArray& ids, const labelID& id) {
  for (INT_PTR i = ids.GetSize() - 1; i >= 0; --i)
    if (ids[i].handle == id.handle && ids[i].kind == id.kind) return true;
  return false;
}

// Walks the links breadth first from start. The group doubles as the visited set, so rings end,
// and a component already in it on entry is not walked through. The result is true if no member
// has an open connection; a null start gives true and adds nothing.
bool CollectConnectedGroup(vxNetBauteil* start, smallbuffer& group) {
  if (!start) return true;
  std::vector<vxNetBauteil*> order{start};
  group.insert(start);
  bool closed = true;
  // An index is used because push_back may move the vector's storage during the walk.
  for (size_t next = 0; next < order.size(); ++next) {
    vxNetBauteil* component = order[next];
    // An open end does not stop the walk: collectClosedGroups needs all members of open groups
    // too.
    if (component->getOpenConnectionCount() != 0) closed = false;
    for (int i = 0; i < component->getAnschlussCount(); ++i) {
      const vxNetAnschluss* connection = component->getAnschlussAt(i);
      vxNetBauteil* neighbour = connection ? connection->connected : nullptr;
      if (neighbour && group.insert(neighbour)) order.push_back(neighbour);
    }
  }
  return closed;
}

NetSnapshot::Component SnapshotOfComponent(const vxNetBauteil& component) {
  NetSnapshot::Component entry;
  entry.object = &component;
  entry.id = component.getId();
  for (int i = 0; i < component.getAnschlussCount(); ++i) {
    const vxNetAnschluss* a = component.getAnschlussAt(i);
    // Missing connections are left out, so a position in the snapshot list can be lower than the
    // connection index.
    if (!a) continue;
    NetSnapshot::Connection connection;
    connection.object = a;
    connection.x = a->position.x;
    connection.y = a->position.y;
    connection.z = a->position.z;
    connection.leadsToComponent = a->connected != nullptr;
    if (a->connected) connection.connectedId = a->connected->getId();
    entry.connections.push_back(connection);
  }
  return entry;
}
