// Pressure set-up of an installation before and during its sizing (pressure stages, inlet and
// static pressures, sub-network inlet pressures, safety valves, pipe pieces, inliners) and the
// result figures, room book and marks gathered after it.
#include "sizing/PressureSetup.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <PipeTab/DimTab.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/UnitFactors.h>

#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/UmgebungOrte.h"
#include "demand/Spuelwege.h"
#include "sizing/RingLines.h"
#include "sizing/SectionsByPosition.h"
#include "sizing/WalkAhead.h"

namespace {

constexpr int32_t kInlinerEintritt = 50403;  // subtype of the inliner entry fitting
constexpr int32_t kInlinerAustritt = 50700;  // subtype of the inliner exit fitting

vxNetBauteil* LastBauteil(const vxNetTeilstrecke* section) {
  const INT_PTR n = section ? section->getBauteilCount() : 0;
  return n > 0 ? section->getBauteilAt(n - 1) : nullptr;
}

vxNetBauteil* FirstBauteil(const vxNetTeilstrecke* section) {
  return section && section->getBauteilCount() > 0 ? section->getBauteilAt(0) : nullptr;
}

// A component that divides a flow path into pressure stages.
bool SetsOutletPressure(const vxNetBauteil* component) { return component && component->hasOutletPressure(); }

template <class F>
void ForEachSection(vxNetAnlage& installation, F f) {
  for (vxNetTeilstreckeArray* items : {&installation.getTeilstrecken(), &installation.getRingTeilstrecken()})
    for (INT_PTR i = 0; i < items->GetSize(); ++i) {
      PrefetchSectionsAhead(items->GetData(), items->GetSize(), i);
      if ((*items)[i]) f(*(*items)[i]);
    }
}

template <class F>
void ForEachFliessweg(vxNetAnlage& installation, F f) {
  vxNetFliesswegArray& paths = installation.getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    // The memory is asked ahead for the flow paths next in turn: their figures, their section lists.
    if (i + 2 < paths.GetSize() && paths[i + 2]) {
      __builtin_prefetch(paths[i + 2]);
      __builtin_prefetch(&paths[i + 2]->getBauteilListe());
    }
    if (i + 1 < paths.GetSize() && paths[i + 1]) paths[i + 1]->prefetchTeilstrecken();
    if (paths[i]) f(*paths[i]);
  }
}

// Before the section at `p` of a flow path is met: what a first meeting of the sections next in
// turn reads (the section, its components and followers, its last component), a step each.
void PrefetchStructureAhead(const vxNetFliesswegSections& sections, size_t n, size_t p) {
  if (p + kWalkAhead < n && sections[INT_PTR(p + kWalkAhead)]) {
    const vxNetTeilstrecke* ahead = sections[INT_PTR(p + kWalkAhead)];
    __builtin_prefetch(&ahead->getBauteile());
    __builtin_prefetch(&ahead->getNachfolger());
  }
  if (p + kWalkAhead / 2 < n && sections[INT_PTR(p + kWalkAhead / 2)]) {
    const vxNetTeilstrecke* ahead = sections[INT_PTR(p + kWalkAhead / 2)];
    if (ahead->getBauteilCount() > 0) __builtin_prefetch(&ahead->getBauteile()[ahead->getBauteilCount() - 1]);
    __builtin_prefetch(ahead->getNachfolger().GetData());
  }
  if (p + kWalkAhead / 4 < n)
    if (const vxNetBauteil* last = LastBauteil(sections[INT_PTR(p + kWalkAhead / 4)])) last->prefetchCalculation(false);
}

// Outlet pressure of a section from its inlet pressure, geodetic difference and losses (Pa).
// A booster in the section adds its raise (the section's pump pressure).
double OutletPressure(const vxNetTeilstrecke& section) {
  const CDruckverlust& loss = section.getDruckverlust();
  return section.getStartPressure() - section.getGeodaetischerDruck() - loss.getGesamtDruckverlust() +
         loss.pumpPressure;
}

}  // namespace

namespace {

// SetupFliesswegDruckstufen's stages of the flow paths of a tree of sections (sumTree): a
// section's stage counts the stage openers before it, the same on every flow path through it; a
// flow path's list takes the openers before its last section, found from one to the one before.
void StagesOnTree(const vxNetFliesswegStore& store, vxNetFliesswegArray& paths) {
  const std::vector<uint32_t> parents = vxNetFliessweg::treeParents(store, paths);
  const size_t n = store.size();
  std::vector<int32_t> stage(n, 0);
  std::vector<uint32_t> opener(n, vxNetFliessweg::kNoPlace);  // the last place up to each that opens a stage
  std::vector<vxNetBauteil*> opens(n, nullptr);
  for (size_t i = 0; i < n; ++i) {
    vxNetTeilstrecke* section = store.data()[i];
    const uint32_t parent = parents[i];
    if (parent != vxNetFliessweg::kNoPlace) {
      stage[i] = stage[parent] + (opens[parent] ? 1 : 0);
      opener[i] = opener[parent];
    }
    section->setDruckzone(stage[i]);
    vxNetBauteil* last = LastBauteil(section);
    if (SetsOutletPressure(last)) {
      opens[i] = last;
      opener[i] = static_cast<uint32_t>(i);
    }
  }
  std::vector<vxNetBauteil*> before;
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    vxNetFliessweg* path = paths[p];
    if (!path) continue;
    vxNetBauteilArray& list = path->getBauteilListe();
    list.RemoveAll();
    list.Add(path->getStartBauteil());
    const uint32_t last = path->lastPlace();
    before.clear();
    for (uint32_t at = parents[last] == vxNetFliessweg::kNoPlace ? vxNetFliessweg::kNoPlace : opener[parents[last]];
         at != vxNetFliessweg::kNoPlace;
         at = parents[at] == vxNetFliessweg::kNoPlace ? vxNetFliessweg::kNoPlace : opener[parents[at]])
      before.push_back(opens[at]);
    for (size_t k = before.size(); k-- > 0;) list.Add(before[k]);
    list.Add(path->getEndBauteil());
    path->setTeilbilanzCount(stage[last]);
  }
}

}  // namespace

void SetupFliesswegDruckstufen(vxNetAnlage* installation) {
  if (!installation) return;
  // Per section met lately at its position: its last component when that opens a stage.
  SectionsByPosition<vxNetBauteil*> met;
  if (const vxNetFliesswegStore* tree = vxNetFliessweg::sumTree(installation->getFliesswege()))
    StagesOnTree(*tree, installation->getFliesswege());
  else
    ForEachFliessweg(*installation, [&met](vxNetFliessweg& path) {
      vxNetBauteilArray& list = path.getBauteilListe();
      list.RemoveAll();
      list.Add(path.getStartBauteil());
      int32_t stage = 0;
      const vxNetFliesswegSections sections = path.getTeilstrecken();
      const INT_PTR n = sections.GetSize();
      for (INT_PTR i = 0; i < n; ++i) {
        vxNetTeilstrecke* section = sections[i];
        vxNetBauteil* opening = nullptr;
        if (vxNetBauteil* const* known = met.find(size_t(i), section)) {
          opening = *known;
          if (section->getDruckzone() != stage) section->setDruckzone(stage);
        } else {
          section->setDruckzone(stage);
          vxNetBauteil* last = LastBauteil(section);
          opening = met.keep(size_t(i), section, SetsOutletPressure(last) ? last : nullptr);
        }
        // The path's own end closes the last stage; it opens no new one.
        if (i + 1 < n && opening) {
          list.Add(opening);
          ++stage;
        }
      }
      list.Add(path.getEndBauteil());
      path.setTeilbilanzCount(stage);
    });
  // A ring line takes the stage of its last section: every flow path through it meets that one.
  vxNetFliesswegArray& rings = installation->getPartnerFliesswege();
  for (INT_PTR r = 0; r < rings.GetSize(); ++r) {
    vxNetFliessweg* ring = rings[r];
    const vxNetTeilstrecke* last = ring ? ring->lastTeilstrecke() : nullptr;
    if (!last) continue;
    for (INT_PTR i = 0; i < ring->getTeilstreckenCount(); ++i)
      if (vxNetTeilstrecke* s = ring->getTeilstreckeAt(i)) s->setDruckzone(last->getDruckzone());
  }
}

namespace {

// Section -> node number, open addressing in one array sized for the sections up front (a section
// beyond them, in a linked sub-network of another installation, doubles it).
class SectionIndex {
 public:
  explicit SectionIndex(size_t expected) { resize(expected); }
  // The section's number, or `next` newly given to it (`added` true).
  uint32_t findOrAdd(const vxNetTeilstrecke* section, uint32_t next, bool& added) {
    if (2 * (m_count + 1) > m_slots.size()) resize(m_slots.size());
    Slot& slot = m_slots[slotOf(section)];
    added = slot.section == nullptr;
    if (added) {
      slot = {section, next};
      ++m_count;
    }
    return slot.node;
  }

 private:
  struct Slot {
    const vxNetTeilstrecke* section = nullptr;
    uint32_t node = 0;
  };
  size_t slotOf(const vxNetTeilstrecke* section) const {
    // Fibonacci hashing of the address; the low bits of an address are alike.
    const size_t mask = m_slots.size() - 1;
    size_t i = (reinterpret_cast<uintptr_t>(section) * 0x9E3779B97F4A7C15ull) >> 20 & mask;
    while (m_slots[i].section && m_slots[i].section != section) i = (i + 1) & mask;
    return i;
  }
  void resize(size_t count) {
    size_t size = 16;
    while (size < 2 * count + 2) size *= 2;
    std::vector<Slot> old(size);
    old.swap(m_slots);
    for (const Slot& slot : old)
      if (slot.section) m_slots[slotOf(slot.section)] = slot;
  }
  std::vector<Slot> m_slots;  // null section: free; size a power of two
  size_t m_count = 0;
};

// The section's index in `index`; a section met for the first time gets a new node and link list.
template <class Nodes, class Links>
uint32_t IndexOfSection(SectionIndex& index, Nodes& nodes, Links& links, const vxNetTeilstrecke* section) {
  bool added = false;
  const uint32_t i = index.findOrAdd(section, static_cast<uint32_t>(nodes.size()), added);
  if (added) {
    nodes.emplace_back();
    links.emplace_back();
  }
  return i;
}

// The first section of a sub-network linked by a riser outlet that ends the section; null when none.
vxNetTeilstrecke* LinkedSection(const vxNetTeilstrecke& section) {
  vxNetBauteil* last = LastBauteil(&section);
  auto* outlet = last && last->getTypeCode() == BT_STRANGAUSGANG ? dynamic_cast<TwStrangausgang*>(last) : nullptr;
  vxNetBauteil* linked = outlet ? outlet->getTeilnetzstart() : nullptr;
  return linked ? linked->getTeilstrecke() : nullptr;
}

// One section's step of setupStatischeDruecke on a flow path from `start`: its own pressures, and
// those it hands on to the sections that follow it (`next`) and to a linked sub-network's first
// section. `first` and `last` are the section's first and last component.
void SetupSectionPressures(vxNetTeilstrecke* section, vxNetBauteil* start, vxNetBauteil* first, vxNetBauteil* last,
                           vxNetTeilstrecke* const* next, size_t nextCount, vxNetTeilstrecke* linkedSection) {
  section->setOutletPressureSurplus(0.0f);
  if (start && first == start) {
    section->setStartPressure(start->getOutletPressure());
    section->setStaticStartPressure(std::max(section->getStaticStartPressure(), start->getSetOutletPressure()));
  }
  const double outlet = OutletPressure(*section);
  const double staticOutlet =
      section->getStaticStartPressure() - section->getGeodaetischerDruck() + section->getDruckverlust().pumpPressure;
  if (SetsOutletPressure(last)) {
    const double set = last->getSetOutletPressure();
    double excess = outlet - set;
    // A reducer cannot add pressure, a pump cannot take it away.
    if (last->getTypeCode() == BT_DRUCKMINDERER && excess < 0.0) excess = 0.0;
    if (last->getTypeCode() == BT_PUMPE && excess > 0.0) excess = 0.0;
    section->setOutletPressureSurplus(static_cast<float>(excess));
    for (size_t k = 0; k < nextCount; ++k) {
      next[k]->setStartPressure(set);
      next[k]->setStaticStartPressure(set);
    }
  } else {
    for (size_t k = 0; k < nextCount; ++k) {
      vxNetTeilstrecke* following = next[k];
      following->setStartPressure(outlet > 0.0 ? std::max(outlet, following->getStartPressure()) : outlet);
      following->setStaticStartPressure(std::max(staticOutlet, following->getStaticStartPressure()));
    }
  }
  // A riser outlet hands its static pressure on to the sub-network it links.
  if (linkedSection && staticOutlet > linkedSection->getStaticStartPressure())
    linkedSection->setStaticStartPressure(staticOutlet);
}

// The same, reading the section's structure.
void SetupSectionPressures(vxNetTeilstrecke* section, vxNetBauteil* start) {
  const vxNetTeilstreckeArray& next = section->getNachfolger();
  SetupSectionPressures(section, start, FirstBauteil(section), LastBauteil(section), next.GetData(),
                        static_cast<size_t>(next.GetSize()), LinkedSection(*section));
}

}  // namespace

// A visit of a section reads the section's pressures and writes its own excess and the pressures
// of the sections it feeds (those that follow it, a linked sub-network's first section), and of
// itself when it begins at its flow path's start. Visited again with nothing written to these since
// its last visit, it writes what they hold: that visit is left out. The walk along all flow paths is
// played through once with the times of the writes (any write counts as a change).
StatischeDrueckeOrder::StatischeDrueckeOrder(vxNetAnlage* installation) : m_installation(installation) {
  if (!installation || orderOnTree()) return;
  struct Node {
    uint64_t visited = 0;  // time of the last visit kept, 0 before the first
    uint64_t written = 0;  // time of the last write to the section's pressures
    bool tookStart = false;
    bool fedKnown = false;
    uint32_t firstFed = 0, fedCount = 0;  // into `fed`
  };
  std::vector<Node> nodes;  // and m_links, by the same index
  std::vector<uint32_t> fed;
  const size_t sections =
      size_t(installation->getTeilstrecken().GetSize() + installation->getRingTeilstrecken().GetSize());
  SectionIndex index(sections);
  nodes.reserve(sections);
  m_links.reserve(sections);
  m_visits.reserve(sections);
  const auto indexOf = [&](const vxNetTeilstrecke* section) { return IndexOfSection(index, nodes, m_links, section); };
  std::vector<uint32_t> targets;  // of the section met first, reused
  const auto nodeOf = [&](vxNetTeilstrecke* section) {
    const uint32_t i = indexOf(section);
    if (nodes[i].fedKnown) return i;
    // Visited for the first time: the sections it feeds.
    targets.clear();
    const vxNetTeilstreckeArray& next = section->getNachfolger();
    for (INT_PTR k = 0; k < next.GetSize(); ++k) targets.push_back(indexOf(next[k]));
    vxNetTeilstrecke* linked = LinkedSection(*section);
    if (linked) targets.push_back(indexOf(linked));
    Node& node = nodes[i];
    node.fedKnown = true;
    node.firstFed = static_cast<uint32_t>(fed.size());
    node.fedCount = static_cast<uint32_t>(targets.size());
    fed.insert(fed.end(), targets.begin(), targets.end());
    Links& links = m_links[i];
    links.firstNext = static_cast<uint32_t>(m_next.size());
    links.nextCount = static_cast<uint32_t>(next.GetSize());
    m_next.insert(m_next.end(), next.GetData(), next.GetData() + next.GetSize());
    links.first = FirstBauteil(section);
    links.last = LastBauteil(section);
    links.linked = linked;
    return i;
  };
  // The sections and their nodes by position along the flow paths walked so far: one met there
  // lately is not looked up again.
  SectionsByPosition<uint32_t> walked;
  uint64_t time = 0;
  std::vector<uint32_t> along;  // the nodes of the flow path's sections, reused
  ForEachFliessweg(*installation, [&](vxNetFliessweg& path) {
    vxNetBauteil* start = path.getStartBauteil();
    const vxNetFliesswegSections sections = path.getTeilstrecken();
    const size_t n = size_t(sections.GetSize());
    along.resize(n);
    for (size_t p = 0; p < n; ++p) {
      PrefetchStructureAhead(sections, n, p);
      const uint32_t* known = walked.find(p, sections[INT_PTR(p)]);
      along[p] = known ? *known : walked.keep(p, sections[INT_PTR(p)], nodeOf(sections[INT_PTR(p)]));
    }
    for (size_t p = 0; p < n; ++p) {
      if (p + kWalkAhead < n) {
        __builtin_prefetch(&nodes[along[p + kWalkAhead]]);
        __builtin_prefetch(&m_links[along[p + kWalkAhead]]);
      }
      vxNetTeilstrecke* section = sections[INT_PTR(p)];
      const uint32_t i = along[p];
      const bool takesStart = start && m_links[i].first == start;
      ++time;
      Node& node = nodes[i];
      bool needed = node.visited == 0 || node.written > node.visited || (takesStart && !node.tookStart);
      for (uint32_t k = 0; !needed && k < node.fedCount; ++k)
        needed = nodes[fed[node.firstFed + k]].written > node.visited;
      if (!needed) continue;
      m_visits.push_back({section, start, i});
      node.visited = time;
      node.tookStart = takesStart;
      if (takesStart) node.written = time;
      for (uint32_t k = 0; k < node.fedCount; ++k) nodes[fed[node.firstFed + k]].written = time;
    }
  });
}

// On a tree of sections (flow paths of one store whose sections lie at one place each, so the
// sections before one a flow path shares with an earlier one are shared too) whose flow paths all
// begin at one start component, the first of the root section, where each section met is fed by
// the one met before it only: the root takes the start only, and a section is written only by the
// visit of the one that feeds it. A visit after a section's first writes nothing new then, so the
// visits are the sections' first meetings in the flow paths' order. The sections a flow path meets
// first are those after the last it shares with earlier ones: found from its end back, each once.
bool StatischeDrueckeOrder::orderOnTree() {
  vxNetFliesswegArray& paths = m_installation->getFliesswege();
  vxNetBauteil* start = nullptr;
  vxNetTeilstrecke* root = nullptr;
  const vxNetFliesswegStore* store = nullptr;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    if (!paths[i] || paths[i]->getTeilstreckenCount() == 0) continue;
    vxNetTeilstrecke* first = paths[i]->getTeilstreckeAt(0);
    if (!root) {
      start = paths[i]->getStartBauteil();
      root = first;
      store = paths[i]->getStore();
    }
    if (!start || !first || first != root || paths[i]->getStartBauteil() != start) return false;
    if (!store || paths[i]->getStore() != store) return false;
  }
  if (!root || FirstBauteil(root) != start || !store->order() || !store->order()->sectionsOnce) return false;
  constexpr uint32_t kNone = UINT32_MAX;
  struct Met {
    uint32_t feeder = kNone;  // the section that feeds it, kNone while none is known
    uint32_t depth = 0;       // its place along the flow paths
    bool met = false;
  };
  std::vector<Met> met;  // and m_links, by the same index
  const size_t sections =
      size_t(m_installation->getTeilstrecken().GetSize() + m_installation->getRingTeilstrecken().GetSize());
  SectionIndex index(sections);
  met.reserve(sections);
  m_links.reserve(sections);
  m_visits.reserve(sections);
  const auto indexOf = [&](const vxNetTeilstrecke* section) { return IndexOfSection(index, met, m_links, section); };
  // The first meeting of the section at `depth`, after the section `from` (kNone at the root).
  const auto meet = [&](vxNetTeilstrecke* section, uint32_t depth, uint32_t from) {
    const uint32_t i = indexOf(section);
    if (met[i].met || met[i].feeder != from) return false;
    if (section != root && FirstBauteil(section) == start) return false;
    if (LinkedSection(*section)) return false;
    met[i].met = true;
    met[i].depth = depth;
    const vxNetTeilstreckeArray& next = section->getNachfolger();
    for (INT_PTR k = 0; k < next.GetSize(); ++k) {
      if (!next[k]) return false;
      const uint32_t j = indexOf(next[k]);
      if (met[j].met || met[j].feeder != kNone) return false;
      met[j].feeder = i;
    }
    Links& links = m_links[i];
    links.firstNext = static_cast<uint32_t>(m_next.size());
    links.nextCount = static_cast<uint32_t>(next.GetSize());
    m_next.insert(m_next.end(), next.GetData(), next.GetData() + next.GetSize());
    links.first = FirstBauteil(section);
    links.last = LastBauteil(section);
    m_visits.push_back({section, start, i});
    return true;
  };
  std::vector<vxNetTeilstrecke*> fresh;  // a flow path's sections met first, from its end back
  bool tree = true;
  for (INT_PTR p = 0; tree && p < paths.GetSize(); ++p) {
    if (!paths[p] || paths[p]->getTeilstreckenCount() == 0) continue;
    const vxNetFliesswegSections along = paths[p]->getTeilstrecken();
    const size_t n = size_t(along.GetSize());
    fresh.clear();
    along.eachBackwardWhile([&](INT_PTR, vxNetTeilstrecke* const* slot) {
      if (!*slot) return tree = false;
      if (met[indexOf(*slot)].met) return false;
      fresh.push_back(*slot);
      return true;
    });
    if (!tree) break;
    const size_t shared = n - fresh.size();
    uint32_t from = kNone;
    if (shared > 0) {
      from = indexOf(along[INT_PTR(shared - 1)]);
      tree = met[from].depth == shared - 1;
    }
    for (size_t k = fresh.size(); tree && k-- > 0;) {
      const size_t at = n - 1 - k;
      tree = meet(fresh[k], static_cast<uint32_t>(at), from);
      from = indexOf(fresh[k]);
    }
  }
  if (tree) return true;
  m_visits.clear();
  m_links.clear();
  m_next.clear();
  return false;
}

namespace {

// The closure sections of each ring, walked after its other sections (closure last): each takes the
// static pressure at the end of the ring section walked before it and that section's outlet
// pressure as its inlet pressure (0 for the first).
void SetupRingClosurePressures(vxNetAnlage& installation) {
  vxNetFliesswegArray& rings = installation.getPartnerFliesswege();
  for (INT_PTR r = 0; r < rings.GetSize(); ++r) {
    vxNetTeilstreckeArray sorted;
    GetRingTeilstreckenSortiert(rings[r], sorted);
    const vxNetTeilstrecke* before = nullptr;
    for (INT_PTR i = 0; i < sorted.GetSize(); ++i) {
      vxNetTeilstrecke* s = sorted[i];
      if (s->hasMedium(MEDIUM_RING)) {
        s->setStaticStartPressure(before ? before->getStaticStartPressure() - before->getGeodaetischerDruck() : 0.0);
        s->setStartPressure(before ? OutletPressure(*before) : 0.0);
      }
      before = s;
    }
  }
}

}  // namespace

void setupStatischeDruecke(vxNetAnlage* installation, const StatischeDrueckeOrder* order) {
  if (!installation) return;
  for (vxNetTeilstreckeArray* items : {&installation->getTeilstrecken(), &installation->getRingTeilstrecken()})
    for (INT_PTR i = 0; i < items->GetSize(); ++i) {
      if (i + kWalkAhead < items->GetSize() && (*items)[i + kWalkAhead])
        PrefetchSectionPressures((*items)[i + kWalkAhead]);
      if (vxNetTeilstrecke* section = (*items)[i]) {
        section->setStartPressure(0.0);
        section->setStaticStartPressure(0.0);
      }
    }
  if (order && order->m_installation == installation) {
    const std::vector<StatischeDrueckeOrder::Visit>& visits = order->m_visits;
    for (size_t v = 0; v < visits.size(); ++v) {
      // The memory is asked ahead for the section of a visit, then for the components and sections
      // the visit reads besides.
      if (v + kWalkAhead < visits.size()) PrefetchSectionPressures(visits[v + kWalkAhead].section);
      if (v + kWalkAhead / 2 < visits.size()) {
        const StatischeDrueckeOrder::Links& ahead = order->m_links[visits[v + kWalkAhead / 2].links];
        if (ahead.last) ahead.last->prefetchCalculation(false);
        for (uint32_t k = 0; k < ahead.nextCount; ++k) PrefetchSectionPressures(order->m_next[ahead.firstNext + k]);
      }
      const StatischeDrueckeOrder::Visit& visit = visits[v];
      const StatischeDrueckeOrder::Links& links = order->m_links[visit.links];
      SetupSectionPressures(visit.section, visit.start, links.first, links.last, order->m_next.data() + links.firstNext,
                            links.nextCount, links.linked);
    }
    SetupRingClosurePressures(*installation);
    return;
  }
  ForEachFliessweg(*installation, [](vxNetFliessweg& path) {
    vxNetBauteil* start = path.getStartBauteil();
    for (INT_PTR i = 0; i < path.getTeilstreckenCount(); ++i) SetupSectionPressures(path.getTeilstreckeAt(i), start);
  });
  SetupRingClosurePressures(*installation);
}

namespace {

// Depth-first from the section through its following sections (the last first), passing only cold
// sections that carry hot-water units, to the first whose last component is a water heater.
TwWassererwaermer* FindProtectedHeater(const vxNetTeilstrecke* section, std::vector<const vxNetTeilstrecke*>& seen) {
  if (std::find(seen.begin(), seen.end(), section) != seen.end()) return nullptr;
  seen.push_back(section);
  if (auto* heater = dynamic_cast<TwWassererwaermer*>(LastBauteil(section))) return heater;
  const vxNetTeilstreckeArray& next = section->getNachfolger();
  for (INT_PTR k = next.GetSize() - 1; k >= 0; --k) {
    const vxNetTeilstrecke* following = next[k];
    if (!following || !following->isMedium(MEDIUM_KALT) || following->sumUnitCount(PF_WARM) <= 0) continue;
    if (TwWassererwaermer* heater = FindProtectedHeater(following, seen)) return heater;
  }
  return nullptr;
}

}  // namespace

void initializeSafetyValves(vxNetAnlage* installation) {
  if (!installation) return;
  ForEachFliessweg(*installation, [](vxNetFliessweg& path) {
    auto* valve = dynamic_cast<TwAbschluss*>(path.getEndBauteil());
    if (!valve || !valve->isSicherheitsventil()) return;
    valve->setWassererwaermer(nullptr);
    for (INT_PTR i = path.getTeilstreckenCount() - 1; i >= 0; --i) {
      const vxNetTeilstrecke* section = path.getTeilstreckeAt(i);
      if (section->sumUnitCount(0) < 1) continue;
      std::vector<const vxNetTeilstrecke*> seen;
      if (TwWassererwaermer* heater = FindProtectedHeater(section, seen)) valve->setWassererwaermer(heater);
      return;
    }
  });
}

void UnifyVirtualPipeDimensions(vxNetAnlage* installation) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!installation || !pool) return;
  CArray<parentAndVirtuals*, parentAndVirtuals*>& parents = pool->getParents();
  for (INT_PTR i = 0; i < parents.GetSize(); ++i) {
    if (!parents[i]) continue;
    const vxNetBauteilArray& pieces = parents[i]->getVirtuals();
    const vxNetBauteil* widest = nullptr;
    for (INT_PTR k = 0; k < pieces.GetSize(); ++k)
      if (pieces[k] && pieces[k]->isRohr() && pieces[k]->getDimension().DN > 0 &&
          (!widest || pieces[k]->getDimension().innerDiameter > widest->getDimension().innerDiameter))
        widest = pieces[k];
    if (!widest) continue;
    const CRohrDimension dimension = widest->getDimension();
    for (INT_PTR k = 0; k < pieces.GetSize(); ++k)
      if (pieces[k] && pieces[k]->isRohr() && pieces[k] != widest) {
        const bool fixed = pieces[k]->getDimension().set;
        pieces[k]->getDimension() = dimension;
        pieces[k]->getDimension().set = fixed;
      }
  }
}

void AssignInlinerDimensions(vxNetAnlage* installation) {
  const C1988Config* settings = GetModuleSettings();
  DimTabBufferClass* tables = GetPipeTableBuffer();
  if (!installation || !settings || !settings->inlinerCirculation || !tables) return;
  DimTabClass* table = tables->GetTab(true, settings->inlinerPipeSystem);
  if (!table) table = tables->GetTab(true, CString(L"PE-X Rohr"));
  if (!table) table = tables->GetDefaultStarr();
  const SDim* first = table ? table->GetFirst() : nullptr;
  if (!first) return;
  CRohrDimension inliner;
  inliner.DN = first->DN;
  inliner.innerDiameter = first->di * units::kMetresPerMillimetre;
  inliner.outerDiameter = first->da * units::kMetresPerMillimetre;

  ForEachFliessweg(*installation, [&inliner](vxNetFliessweg& path) {
    INT_PTR entry = -1;
    for (INT_PTR i = 0; i < path.getTeilstreckenCount(); ++i) {
      vxNetTeilstrecke* section = path.getTeilstreckeAt(i);
      const vxNetBauteil* first = FirstBauteil(section);
      if (entry < 0 && first && first->getSubType() == kInlinerEintritt) entry = i;
      const vxNetBauteil* last = LastBauteil(section);
      if (entry < 0 || !last || last->getSubType() != kInlinerAustritt) continue;
      for (INT_PTR k = entry; k <= i; ++k) {
        vxNetTeilstrecke* inside = path.getTeilstreckeAt(k);
        inside->getDimension().setInliner(inliner);
        for (INT_PTR c = 0; c < inside->getBauteilCount(); ++c)
          if (inside->getBauteilAt(c)->isRohr()) inside->getBauteilAt(c)->getDimension().setInliner(inliner);
      }
      entry = -1;
    }
  });
}

bool StartsAtLinkedRiserInlet(const vxNetFliessweg& path) {
  const vxNetBauteil* start = path.getStartBauteil();
  return start && start->getTypeCode() == BT_STRANGEINGANG && path.startAnswersQuery35();
}

namespace {

// HandOnSubnetPressures with the balance taken by `accumulate(path)`.
template <class Accumulate>
bool HandOn(vxNetFliessweg& path, Accumulate accumulate) {
  if (auto* outlet = dynamic_cast<TwStrangausgang*>(path.getEndBauteil())) outlet->takeOverLinkedResults();
  accumulate(path);
  if (!StartsAtLinkedRiserInlet(path)) return false;
  vxNetBauteil* inlet = path.getStartBauteil();
  const double required = path.getDruckbilanz().getErforderlicherDruck();
  const bool raised = required > inlet->getOutletPressure();
  inlet->setOutletPressure(std::max(inlet->getOutletPressure(), required));
  return raised;
}

}  // namespace

bool HandOnSubnetPressures(vxNetFliessweg& path, const vxNetFliessweg::SectionLengths* lengths) {
  return HandOn(path, [lengths](vxNetFliessweg& p) { p.accumulateSections(false, -1, lengths); });
}

bool HandOnSubnetPressures(vxNetFliessweg& path, vxNetFliessweg::BalanceWalk& walk) {
  return HandOn(path, [&walk](vxNetFliessweg& p) { walk.accumulate(p); });
}

void UpdateSubnetInletPressures(vxNetAnlage* installation) {
  vxNetContainer* net = GetNetContainer();
  if (!installation || !net) return;
  // The flow paths with an end component by the sub-network of their first section.
  std::vector<std::vector<vxNetFliessweg*>> bySubnet;
  vxNetFliesswegArray& paths = net->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    if (!path || !path->getEndBauteil() || path->getTeilstreckenCount() == 0) continue;
    const int16_t depth = path->getTeilstreckeAt(0)->getTeilnetzTiefe();
    if (depth < 0) continue;
    if (static_cast<size_t>(depth) >= bySubnet.size()) bySubnet.resize(static_cast<size_t>(depth) + 1);
    bySubnet[static_cast<size_t>(depth)].push_back(path);
  }
  // The sections' lengths measured once, not once per flow path through them; the balances
  // walked over the stores' sections laid out in their order.
  vxNetFliessweg::SectionLengths lengths;
  lengths.emplaceOwn({&net->getTeilstrecken(), &net->getRingTeilstrecken()});
  std::vector<const vxNetFliessweg*> inTurn;
  for (size_t depth = bySubnet.size(); depth-- > 0;)
    inTurn.insert(inTurn.end(), bySubnet[depth].begin(), bySubnet[depth].end());
  vxNetFliessweg::BalanceWalk walk(lengths, inTurn.data(), inTurn.size());
  for (size_t depth = bySubnet.size(); depth-- > 0;) {
    const std::vector<vxNetFliessweg*>& level = bySubnet[depth];
    for (size_t i = 0; i < level.size(); ++i) {
      // The memory is asked ahead for the flow paths next in turn and their end components.
      if (i + 2 < level.size()) {
        __builtin_prefetch(&level[i + 2]->getDruckbilanz());
        __builtin_prefetch(level[i + 2]);
      }
      if (i + 1 < level.size()) level[i + 1]->getEndBauteil()->prefetchCalculation(false);
      // The sections of the linked sub-network are sized again for a raised pressure.
      if (HandOnSubnetPressures(*level[i], walk)) installation->setCalculationPhase(2);
    }
  }
  walk.finish();
}

void setupErgebnisse(vxNetAnlage* installation) {
  if (!installation) return;
  using Design = vxNetAnlage::CalculationSummary::DesignValues;
  Design d;
  d.minDn = 32767;
  d.componentCount = static_cast<int32_t>(installation->getBauteile().GetSize());
  // The drawing unit and the length factor stay during the walk: read once.
  const vxNetTeilstrecke::LengthScale scale = vxNetTeilstrecke::getLengthScale();
  ForEachSection(*installation, [&d, &scale](vxNetTeilstrecke& section) {
    ++d.sectionCount;
    const vxNetBauteil* first = FirstBauteil(&section);
    const int multiplicity = std::max<int>(1, first ? first->getPieceCount() : 1);
    const double length = multiplicity * static_cast<double>(section.getLength(scale));
    const double volume = length * section.getDimension().getFlowArea();
    if (section.isMedium(MEDIUM_KALT) || section.isMedium(MEDIUM_KALT | MEDIUM_RING)) {
      d.coldLength += static_cast<float>(length);
      d.coldVolume += static_cast<float>(volume);
    } else {
      d.hotLength += static_cast<float>(length);
      d.hotVolume += static_cast<float>(volume);
    }
    const int32_t dn = section.getDimension().DN;
    if (dn > 0) {
      d.maxDn = static_cast<int16_t>(std::max<int32_t>(d.maxDn, dn));
      d.minDn = static_cast<int16_t>(std::min<int32_t>(d.minDn, dn));
    }
  });
  bool anyHeight = false;
  ForEachFliessweg(*installation, [&](vxNetFliessweg& path) {
    ++d.flowPathCount;
    const CDruckbilanz& balance = path.getDruckbilanz();
    d.supplyPressure = std::max(d.supplyPressure, balance.supplyPressure);
    if (path.hasEndBauteil() && (!anyHeight || path.getSummedHeight() > d.maxHeight)) {
      anyHeight = true;
      d.maxHeight = static_cast<float>(path.getSummedHeight());
      d.highest = path.getEndBauteil();
      d.highestGeodetic = balance.geodeticDifference;
    }
    // Flushing devices exchange the water of their flush route: back to the heater (kind 3) or
    // within the storey; a ring line counts once.
    const auto* consumer = dynamic_cast<const TwVerbraucher*>(path.getEndBauteil());
    if (consumer && consumer->spuelart != 0) {
      const double volume =
          consumer->spuelart == 3 ? GetSpuelvolumenBisWassererwaermer(&path) : GetSpuelvolumenStockwerk(&path);
      (path.getMedium() == MEDIUM_KALT ? d.flushedCold : d.flushedHot) += static_cast<float>(volume);
    }
  });
  vxNetAnlage::CalculationSummary& summary = installation->getCalculationSummary();
  summary.design = d;
  int stage = 0;
  double temperature = 0.0, spread = 0.0;
  if (GetCalculationCase() == 3) installation->getUfcSettings(stage, temperature, spread);
  if (stage == 1 || stage == 2) {
    summary.stageDesign[stage - 1] = d;
    summary.stageUnguenstigste[stage - 1].Copy(summary.unguenstigste);
    summary.stageText[stage - 1] = summary.text;
  }
}

namespace {

// Appends the name unless the text holds it or already two names.
void AddName(CString& text, const CString& name) {
  if (name.IsEmpty()) return;
  if (text.IsEmpty()) {
    text = name;
  } else if (text.Find(name) < 0 && text.Find(L',') < 0) {
    text += L", " + name;
  }
}

}  // namespace

void CollectRaumbuchDaten(vxNetAnlage* installation) {
  if (!installation) return;
  std::vector<vxNetAnlage::RaumEintrag>& rooms = installation->getRaumEintraege();
  rooms.clear();
  const C1988Config* settings = GetModuleSettings();
  const UmgebungOrtListe* roomList = GetUmgebungOrtListe(kOrtRaeume);
  if (!settings || !settings->collectRoomBook || !roomList || roomList->empty()) return;
  const auto roomCount = static_cast<int32_t>(roomList->size());
  ForEachFliessweg(*installation, [&](vxNetFliessweg& path) {
    vxNetBauteil* end = path.getEndBauteil();
    const INT_PTR n = path.getTeilstreckenCount();
    if (!path.hasEndBauteil() || n == 0) return;
    vxNetTeilstrecke* last = path.getTeilstreckeAt(n - 1);
    const SectionValues* location = end->getSectionValues() ? end->getSectionValues() : &last->getSectionValues();
    int32_t room = location->roomIndex;
    // A tapping point's own section without pipe lies in the room of the pipe that feeds it: the
    // first room met upstream, up to the first section that branches.
    for (INT_PTR i = n - 1; i >= 0 && room <= 0; --i) {
      const vxNetTeilstrecke* section = path.getTeilstreckeAt(i);
      if (i < n - 1 && section->getNachfolger().GetSize() > 1) break;
      room = section->getSectionValues().roomIndex;
    }
    if (room <= 0 || room > roomCount) return;
    auto found = std::find_if(rooms.begin(), rooms.end(), [room](const auto& r) { return r.raumIndex == room; });
    if (found == rooms.end()) {
      vxNetAnlage::RaumEintrag added;
      added.raumIndex = room;
      if (const UmgebungOrtEintrag* source = (*roomList)[static_cast<size_t>(room - 1)].get()) {
        added.name = source->name;
        if (source->raumTexte)
          for (int t = 0; t < RaumTexte::kCount; ++t) added.texte[t] = source->raumTexte->text[t];
      }
      rooms.push_back(std::move(added));
      found = rooms.end() - 1;
    }
    vxNetAnlage::RaumEintrag& entry = *found;
    entry.fliesswege.Add({end, &path, path.getMedium() == MEDIUM_KALT ? 1 : 2, path.getNumber()});
    bool listed = false;
    for (INT_PTR k = 0; k < entry.bauteile.GetSize(); ++k) listed = listed || entry.bauteile[k] == end;
    if (!listed) entry.bauteile.Add(end);
    entry.loeschwasser = entry.loeschwasser || end->getTypeCode() == BT_HYDRANT;
    // Upstream from the end until the first section that branches.
    for (INT_PTR i = n - 1; i >= 0; --i) {
      vxNetTeilstrecke* section = path.getTeilstreckeAt(i);
      if (i < n - 1 && section->getNachfolger().GetSize() > 1) break;
      for (INT_PTR c = 0; c < section->getBauteilCount(); ++c)
        if (const auto* pipe = dynamic_cast<const TwRohr*>(section->getBauteilAt(c))) {
          const double celsius = GetUmgebungstemperaturKelvin(*pipe) - units::kKelvinAtZeroCelsius;
          entry.maxTemperatur = std::max(entry.maxTemperatur, celsius);
          entry.minTemperatur = std::min(entry.minTemperatur, celsius);
        }
      AddName(entry.straenge, GetUmgebungName(section->getSectionValues(), 0));
      AddName(entry.geschosse, GetUmgebungName(section->getSectionValues(), 1));
    }
  });
}

void MarkUnguenstigsteFliesswege(vxNetAnlage* installation) {
  if (!installation) return;
  const auto& recorded = installation->getCalculationSummary().unguenstigste;
  for (INT_PTR i = 0; i < recorded.GetSize(); ++i) {
    vxNetFliessweg* path = recorded[i].fliessweg;
    if (!path) continue;
    for (INT_PTR k = 0; k < path->getTeilstreckenCount(); ++k) {
      vxNetTeilstrecke* section = path->getTeilstreckeAt(k);
      if (recorded[i].stufe < 0 || section->getDruckzone() == recorded[i].stufe) section->setUnguenstig(true);
    }
  }
}
