// The gravity sections of the drainage network, walked from the network starts.
#include <netframework/smallbuffer.h>

#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"

namespace {

bool IsJunction(int32_t type) { return type == AW_PUMPE || type == AW_ABZWEIG || type == AW_DOPPELABZWEIG; }
bool IsBranch(int32_t type) { return type == AW_ABZWEIG || type == AW_DOPPELABZWEIG; }

// Appends every neighbour still in the set to the work list, in connection order.
void QueueNeighbours(const vxNetBauteil* c, const smallbuffer& set, smallbuffer& work) {
  for (int i = 0; i < c->getAnschlussCount(); ++i) {
    vxNetBauteil* n = nullptr;
    if (c->getConnectedBauteil(i, n) && set.contains(n)) work.insert(n);
  }
}

// The first neighbour, in connection order, still in the set; null when none is.
vxNetBauteil* NextInSet(const vxNetBauteil* c, const smallbuffer& set) {
  for (int i = 0; i < c->getAnschlussCount(); ++i) {
    vxNetBauteil* n = nullptr;
    if (c->getConnectedBauteil(i, n) && set.contains(n)) return n;
  }
  return nullptr;
}

}  // namespace

void vxNetContainer::buildDrainSections(smallbuffer& drainSet, const smallbuffer& starts) {
  smallbuffer work;
  for (vxNetBauteil* s : starts) work.insert(s);
  vxNetBauteilArray working;
  const auto close = [this, &working] {
    if (working.GetSize() > 0) createTeilstrecke(working);
    working.RemoveAll();
  };
  const auto take = [&working, &drainSet](vxNetBauteil* c) {
    working.Add(c);
    drainSet.remove(c);
  };
  const auto queueNeighbours = [&work, &drainSet](const vxNetBauteil* c) { QueueNeighbours(c, drainSet, work); };
  while (!drainSet.empty()) {
    vxNetBauteil* c = work.popFront();
    if (!c) break;
    if (!drainSet.contains(c)) continue;
    take(c);
    for (;;) {
      if (IsJunction(c->getTypeCode())) {
        queueNeighbours(c);
        close();
        break;
      }
      if (c->getTypeCode() == AW_VERBRAUCHER) {
        close();
        break;
      }
      vxNetBauteil* n = NextInSet(c, drainSet);
      if (!n) {
        close();
        break;
      }
      const int32_t type = n->getTypeCode();
      if ((type == AW_ABLAUF && n->getAnschlussCount() > 1) || IsJunction(type)) {
        take(n);
        queueNeighbours(n);
        close();
        break;
      }
      if (type == AW_DRUCKABLAUF || type == AW_SCHLAUCH) {
        close();
        take(n);
        close();
        c = n;
        continue;
      }
      if (n->getAnschlussCount() == 1 || n->getSubType() == AW_APP_DRUCKUEBERGANG) {
        take(n);
        close();
        break;
      }
      const bool flexChange = c->getTypeCode() == AW_ROHR && type == AW_ROHR && c->isPolyline() != n->isPolyline();
      if (n->hasSectionBreak() || flexChange) {
        work.insert(n);
        close();
        break;
      }
      take(n);
      c = n;
    }
  }
}

void vxNetContainer::buildVentSections(smallbuffer& ventSet, smallbuffer& ventStarts) {
  smallbuffer work;
  for (vxNetBauteil* s : ventStarts) work.insert(s);
  vxNetBauteilArray working;
  const auto close = [this, &working] {
    if (working.GetSize() > 0) createLUTeilstrecke(working);
    working.RemoveAll();
  };
  const auto take = [&working, &ventSet](vxNetBauteil* c) {
    working.Add(c);
    ventSet.remove(c);
  };
  while (!ventSet.empty()) {
    vxNetBauteil* c = work.popFront();
    if (!c) {
      // A new start beside a drain section that ends in a branch.
      vxNetBauteilArray candidates;
      for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
        const vxNetBauteilArray& members = m_sections[i]->getBauteile();
        const vxNetBauteil* last = members.GetSize() > 0 ? members[members.GetSize() - 1] : nullptr;
        if (!last || !IsBranch(last->getTypeCode())) continue;
        for (int k = 0; k < last->getAnschlussCount(); ++k) {
          vxNetBauteil* n = nullptr;
          if (last->getConnectedBauteil(k, n) && n && (n->getMedium() & AW_MED_LUEFTUNG) != 0 && ventSet.contains(n) &&
              !findTeilstreckeOf(n) && !findLUTeilstreckeOf(n))
            candidates.Add(n);
        }
      }
      vxNetBauteil* start = findHighestBauteil(candidates);
      if (!start) break;
      work.insert(start);
      ventStarts.insert(start);
      continue;
    }
    if (!ventSet.contains(c)) continue;
    take(c);
    for (;;) {
      if (IsBranch(c->getTypeCode())) {
        close();
        QueueNeighbours(c, ventSet, work);
        break;
      }
      vxNetBauteil* n = NextInSet(c, ventSet);
      if (!n) {
        close();
        break;
      }
      if (IsBranch(n->getTypeCode())) {
        take(n);
        close();
        QueueNeighbours(n, ventSet, work);
        break;
      }
      if (n->getAnschlussCount() == 1) {
        take(n);
        close();
        break;
      }
      if (n->hasSectionBreak()) {
        close();
        work.addFront(n);
        break;
      }
      take(n);
      c = n;
    }
  }
}
