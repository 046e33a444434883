// The members of a section over its list of components (m_bauteile) and its cursor (m_cursor):
// the walk's next step, a fixed length among them, their extents. Compiled into each module whose
// section keeps them, against its own model.
#include "netmodel/vxNetTeilstrecke.h"

#include <netframework/PointerLists.h>

#include "netmodel/vxNetBauteil.h"

vxNetBauteil* vxNetTeilstrecke::nextBauteil() { return NextAtCursor(m_bauteile, m_cursor); }

bool vxNetTeilstrecke::hasFixedLength() const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i]->hasFixedLength()) return true;
  return false;
}

bool vxNetTeilstrecke::addToExtents(vxBaseExtents& box) const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->addToExtents(box);
  return true;
}
