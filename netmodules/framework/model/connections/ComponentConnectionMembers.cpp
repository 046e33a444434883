// The connection-record members of a component that keeps its records in one owned array
// (m_anschluesse): compiled into each such module against its own model.
#include <netframework/ConnectionRecords.h>

#include "netmodel/vxNetBauteil.h"

vxNetAnschluss* vxNetBauteil::getAnschlussAt(int index) const {
  return index >= 0 && index < getAnschlussCount() ? m_anschluesse[index] : nullptr;
}

bool vxNetBauteil::setAnschluss(int index, vxNetAnschluss* connection) {
  return PutConnectionRecord(m_anschluesse, index, connection);
}

void vxNetBauteil::addAnschluss(vxNetAnschluss* connection) {
  if (connection) m_anschluesse.Add(connection);
}

bool vxNetBauteil::setConnectedBauteil(int index, vxNetBauteil* component) {
  return JoinConnectionRecord(m_anschluesse, index, component);
}

int vxNetBauteil::findAnschlussIndex(const vxNetBauteil* component) const {
  return IndexOfJoinedRecord(m_anschluesse, component);
}

int vxNetBauteil::getConnectedCount() const { return JoinedRecordCount(m_anschluesse); }

vxBasePoint3d vxNetBauteil::getFirstConnectionPoint() const { return FirstRecordPoint(m_anschluesse); }

vxBasePoint3d vxNetBauteil::getAxisMidPoint() const { return MiddleOfFirstTwoRecords(m_anschluesse); }

bool vxNetBauteil::addToExtents(vxBaseExtents& box) const {
  AddRecordPoints(m_anschluesse, box);
  return true;
}
