// Network-wide steps after the installations are formed: calculation order and numbering of flow
// paths, sections and components, the order of installations and independent sections, and the
// flow-side marks of the connections.
#include <algorithm>
#include <vector>

#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzFormation.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetAnlage.h"

namespace {

// Longest first; the stable sort leaves paths of equal length in the order they came in.
void ByLength(std::vector<vxNetFliessweg*>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const vxNetFliessweg* a, const vxNetFliessweg* b) { return a->getLength() > b->getLength(); });
}

// Null for a path without pumps, which SortFlowPaths uses as a group key like any other, so all
// pumpless paths end up in one group.
vxNetBauteil* LastPump(const vxNetFliessweg* p) {
  const vxNetBauteilArray& pumps = p->getPumps();
  return pumps.IsEmpty() ? nullptr : pumps[pumps.GetSize() - 1];
}

}  // namespace

// Rebuilds the array in place in three blocks: consumer paths, then paths without end components,
// then the rest. The last two go by length alone; byPump affects only the consumer paths, which
// then stay together by their last pump.
void SortFlowPaths(vxNetFliesswegArray& paths, bool byPump) {
  std::vector<vxNetFliessweg*> valid, bypass, branch;
  for (vxNetFliessweg* p : paths) {
    if (p->isConsumerPath())
      valid.push_back(p);
    else if (p->getEndBauteile().IsEmpty())
      bypass.push_back(p);
    else
      branch.push_back(p);
  }
  // The three vectors hold every pointer by now, so the array can be emptied and refilled.
  paths.RemoveAll();
  if (!byPump) {
    ByLength(valid);
    for (vxNetFliessweg* p : valid) paths.Add(p);
  } else {
    struct PumpToFliessweg {
      vxNetBauteil* pump;
      std::vector<vxNetFliessweg*> paths;
    };
    std::vector<PumpToFliessweg> groups;
    // Walking backwards creates the groups in the order of each pump's last path, which settles
    // ties in the sort by group size. With the pumps A, B, A, B along the list, both groups hold
    // two paths and B's come out first.
    for (size_t i = valid.size(); i-- > 0;) {
      vxNetBauteil* pump = LastPump(valid[i]);
      auto it = std::find_if(groups.begin(), groups.end(), [&](const PumpToFliessweg& g) { return g.pump == pump; });
      if (it == groups.end()) {
        groups.push_back({pump, {}});
        // push_back may move the groups, so the iterator is taken anew.
        it = groups.end() - 1;
      }
      it->paths.push_back(valid[i]);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const PumpToFliessweg& a, const PumpToFliessweg& b) {
      return a.paths.size() > b.paths.size();
    });
    for (PumpToFliessweg& g : groups) {
      // Back in list order before the length sort, so that equal lengths keep the list's order.
      std::reverse(g.paths.begin(), g.paths.end());
      ByLength(g.paths);
      for (vxNetFliessweg* p : g.paths) paths.Add(p);
    }
  }
  ByLength(bypass);
  ByLength(branch);
  for (vxNetFliessweg* p : bypass) paths.Add(p);
  for (vxNetFliessweg* p : branch) paths.Add(p);
}

// Only the number 0 counts as unnumbered: a section shared by several paths keeps the number from
// the first path that reaches it. The counters are references, so numbering runs on from one
// installation to the next.
void NumberSectionsAndComponents(const vxNetFliesswegArray& paths, int32_t& nextSection, int32_t& nextComponent) {
  for (vxNetFliessweg* path : paths)
    for (vxNetTeilstrecke* s : path->getTeilstrecken()) {
      if (s->getNumber() == 0) s->setNumber(nextSection++);
      for (vxNetBauteil* c : s->getBauteile())
        if (c->getNumber() == 0) c->setNumber(nextComponent++);
    }
}

void CHzRodevuze::renumber() {
  m_nextBauteil = m_nextSection = m_nextPath = m_nextIndependentPath = 1;
  for (vxNetAnlage* a : m_anlagen) {
    vxNetFliesswegArray& own = a->getFliesswege();
    SortFlowPaths(own, false);
    for (vxNetFliessweg* p : own) p->setNumber(m_nextPath++);
    vxNetFliesswegArray all;
    for (vxHzIndependSection* part : a->getIndependSections()) {
      vxNetFliesswegArray& paths = part->getFliesswege();
      // Must precede the append, because the section and component numbers follow the order of the
      // paths in the combined list.
      SortFlowPaths(paths, true);
      for (vxNetFliessweg* p : paths) p->setNumber(m_nextIndependentPath++);
      all.Append(paths);
    }
    NumberSectionsAndComponents(all, m_nextSection, m_nextBauteil);
    vxNetTeilstreckeArray& sections = a->getTeilstrecken();
    // Possible only after the numbering; a section still at 0, on none of the numbered paths,
    // moves to the front.
    std::stable_sort(sections.begin(), sections.end(), [](const vxNetTeilstrecke* x, const vxNetTeilstrecke* y) {
      return x->getNumber() < y->getNumber();
    });
  }
}

// Changes the order only, not the numbers; renumber counts along m_anlagen and the independent
// sections as it finds them.
void CHzRodevuze::sortAnlagen() {
  std::stable_sort(m_anlagen.begin(), m_anlagen.end(), [](const vxNetAnlage* a, const vxNetAnlage* b) {
    return a->getConsumerPathCount() > b->getConsumerPathCount();
  });
  for (vxNetAnlage* a : m_anlagen) {
    auto& parts = a->getIndependSections();
    std::stable_sort(parts.begin(), parts.end(), [](const vxHzIndependSection* x, const vxHzIndependSection* y) {
      return x->countConsumerEndPaths() > y->countConsumerEndPaths();
    });
  }
}

// The visited flags, cleared first, let the first path that reaches a component with one or two
// connections decide its marks.
void CHzRodevuze::markFlowDirections() {
  setAllVisited(false);
  for (vxNetAnlage* a : m_anlagen)
    for (vxNetFliessweg* path : a->getFliesswege()) {
      if (path->getEndBauteile().IsEmpty()) continue;
      const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
      for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
        vxNetTeilstrecke* s = sections[i];
        vxNetTeilstrecke* nextSection = i + 1 < sections.GetSize() ? sections[i + 1] : nullptr;
        const vxNetBauteilArray& parts = s->getBauteile();
        for (INT_PTR k = 0; k < parts.GetSize(); ++k) {
          vxNetBauteil* c = parts[k];
          if (c->isVisited()) continue;
          // The following component along the path, across the section boundary if needed; null at
          // the end of the path or when the next section is empty.
          vxNetBauteil* next = k + 1 < parts.GetSize()                             ? parts[k + 1]
                               : nextSection && nextSection->getBauteilCount() > 0 ? nextSection->getBauteile()[0]
                                                                                   : nullptr;
          const int n = c->getAnschlussCount();
          if (n == 1) {
            c->getAnschlussAt(0)->flowDirection = next ? 1 : 0;
            c->setVisited(true);
          } else if (n == 2) {
            // The connection leading to the next component gets 1, the other 0. With next null, a
            // connection whose connected is null compares equal and gets 1.
            for (int j = 0; j < 2; ++j) c->getAnschlussAt(j)->flowDirection = c->getAnschlussAt(j)->connected == next;
            c->setVisited(true);
          } else if (n > 2 && nextSection) {
            // The first component of a section passes the next section first, any later one its
            // own. Components with more than two connections are not marked visited here, so a
            // later path can assign them again.
            if (k == 0)
              c->assignSupplyReturnSides(nextSection, s);
            else
              c->assignSupplyReturnSides(s, nextSection);
          }
        }
      }
    }
}
