// The gravity sections of the drainage network, walked from the network starts.
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <netframework/smallbuffer.h>

#include "drainnet/AwSectionRules.h"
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

// The course of the last pipe of the list that has one.
AwPipeCourse CourseOf(const vxNetBauteilArray& list) {
  for (INT_PTR i = list.GetSize() - 1; i >= 0; --i) {
    const AwPipeCourse course = PipeCourse(list[i]);
    if (course != AwPipeCourse::none) return course;
  }
  return AwPipeCourse::none;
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
      // Where the pipe turns from steep to sloped (a stack's foot or top) a new section begins, so
      // that a stack is sized as a stack and a sloped pipe by partial filling; the bend between
      // stays with the section walked first.
      const AwPipeCourse course = PipeCourse(n);
      if (course != AwPipeCourse::none && CourseOf(walk.working) != AwPipeCourse::none &&
          course != CourseOf(walk.working))
        close();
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

namespace {

bool IsPressureTransition(const vxNetBauteil* c) {
  return c->getTypeCode() == AW_APPARAT && c->getSubType() == AW_APP_DRUCKUEBERGANG;
}

// Depth-first in connection order from the component: every unvisited neighbour in the set is
// marked and added, and explored unless it is a siphonic roof drain, a pressure transition, a
// house connection or has at most one connection.
void CollectPressureComponents(const vxNetBauteil* c, const smallbuffer& set, std::vector<vxNetBauteil*>& out) {
  for (int i = 0; i < c->getAnschlussCount(); ++i) {
    vxNetBauteil* n = nullptr;
    if (!c->getConnectedBauteil(i, n) || !n || n->isVisited() || !set.contains(n)) continue;
    n->setVisited(true);
    out.push_back(n);
    const int32_t type = n->getTypeCode();
    if (type == AW_DRUCKABLAUF || type == AW_HAUSANSCHLUSS || IsPressureTransition(n) || n->getAnschlussCount() <= 1)
      continue;
    CollectPressureComponents(n, set, out);
  }
}

// Appends the component to the current chain and goes on depth-first into the pressure set; a
// siphonic roof drain ends the chain.
void CollectPressureChain(vxNetBauteil* c, const std::set<const vxNetBauteil*>& pressure,
                          std::vector<vxNetBauteilArray>& chains, bool& open) {
  if (!open) chains.emplace_back();
  open = true;
  chains.back().Add(c);
  c->setVisited(true);
  if (c->getTypeCode() == AW_DRUCKABLAUF) {
    open = false;
    return;
  }
  for (int i = 0; i < c->getAnschlussCount(); ++i) {
    vxNetBauteil* n = nullptr;
    if (c->getConnectedBauteil(i, n) && n && !n->isVisited() && pressure.count(n))
      CollectPressureChain(n, pressure, chains, open);
  }
}

}  // namespace

void vxNetContainer::buildPressureSections(smallbuffer& drainSet) {
  for (vxNetBauteil* c : drainSet) c->setVisited(false);
  std::vector<vxNetBauteil*> pressure;
  for (vxNetBauteil* c : drainSet) {
    if (c->getTypeCode() != AW_DRUCKABLAUF || c->isVisited()) continue;
    c->setVisited(true);
    pressure.push_back(c);
    CollectPressureComponents(c, drainSet, pressure);
  }
  if (pressure.empty()) return;
  for (vxNetBauteil* c : pressure) c->setVisited(false);
  const std::set<const vxNetBauteil*> members(pressure.begin(), pressure.end());
  std::vector<vxNetBauteilArray> chains;
  bool open = false;
  for (vxNetBauteil* c : pressure) {
    if (c->isVisited()) continue;
    const bool end = c->getTypeCode() != AW_DRUCKABLAUF && c->getAnschlussCount() == 1;
    if (end || IsPressureTransition(c) || c->getTypeCode() == AW_HAUSANSCHLUSS)
      CollectPressureChain(c, members, chains, open);
  }
  std::vector<vxNetBauteil*> visited;
  for (vxNetBauteil* c : drainSet)
    if (c->isVisited()) visited.push_back(c);
  for (vxNetBauteil* c : visited) {
    c->setVisited(false);
    if (!IsPressureTransition(c)) drainSet.remove(c);
  }

  AwSectionCut cut;
  cut.close = [this](vxNetBauteilArray& list) { createTeilstrecke(list); };
  for (const vxNetBauteilArray& chain : chains) {
    // What a chain leaves open is closed with the next one, so that no component is lost.
    cut.closeSection();
    for (INT_PTR i = 0; i < chain.GetSize();) {
      vxNetBauteil* c = chain[i];
      const int32_t type = c->getTypeCode();
      if (c->isVisited()) {
        ++i;
      } else if (type == AW_HAUSANSCHLUSS || IsPressureTransition(c)) {
        cut.take(c);
        ++i;
      } else if (type == AW_APPARAT && c->getSubType() == AW_APP_ENTSPANNUNG) {
        cut.closeSection();
        cut.take(c);
        ++i;
      } else if (type == AW_VERBRAUCHER || type == AW_DRUCKABLAUF || type == AW_SCHLAUCH) {
        cut.closeSection();
        cut.take(c);
        cut.closeSection();
        ++i;
      } else if (type == AW_BOGEN) {
        if (SplitAtStackBase(chain, i, cut))
          ++i;
        else
          i = SplitAtBend(chain, i, cut);
      } else if (c->getAnschlussCount() > 2 || c->hasSectionBreak() || IsBranch(type)) {
        cut.take(c);
        cut.closeSection();
        ++i;
      } else if (c->getAnschlussCount() == 2) {
        cut.take(c);
        ++i;
      } else {
        ++i;
      }
    }
  }
  cut.closeSection();
}
