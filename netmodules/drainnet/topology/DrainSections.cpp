// The gravity sections of the drainage network, walked from the network starts.
#include <functional>
#include <utility>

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

// One walk of a builder: its set, the work list of the components to start from, the working
// list of the current section; `close` makes the section of the working list.
struct Walk {
  Walk(smallbuffer& components, const smallbuffer& starts, std::function<void(vxNetBauteilArray&)> make)
      : set(components), makeSection(std::move(make)) {
    for (vxNetBauteil* s : starts) work.insert(s);
  }
  void take(vxNetBauteil* c) {
    working.Add(c);
    set.remove(c);
  }
  void close() {
    if (working.GetSize() > 0) makeSection(working);
    working.RemoveAll();
  }
  smallbuffer& set;
  smallbuffer work;
  vxNetBauteilArray working;
  std::function<void(vxNetBauteilArray&)> makeSection;
};

}  // namespace

void vxNetContainer::buildDrainSections(smallbuffer& drainSet, const smallbuffer& starts) {
  Walk walk(drainSet, starts, [this](vxNetBauteilArray& list) { createTeilstrecke(list); });
  smallbuffer& work = walk.work;
  const auto close = [&walk] { walk.close(); };
  const auto take = [&walk](vxNetBauteil* c) { walk.take(c); };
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
  Walk walk(ventSet, ventStarts, [this](vxNetBauteilArray& list) { createLUTeilstrecke(list); });
  smallbuffer& work = walk.work;
  const auto close = [&walk] { walk.close(); };
  const auto take = [&walk](vxNetBauteil* c) { walk.take(c); };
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
