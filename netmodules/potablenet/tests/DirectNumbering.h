// The numbering's flow-path order as its rules state it, written directly
// (passes until nothing changes, list searches, swaps over the whole list):
// the reference of the numbering's tests and of its benchmark.
#pragma once

#include <map>
#include <vector>

#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

// Returns a permutation of the paths. Each round flags the sections whose successors are all
// flagged, then places the largest suitable path with those sharing its end component, and walks
// it to find the branch to follow next.
inline std::vector<vxNetFliessweg*> DirectOrder(const std::vector<vxNetTeilstrecke*>& ordinary,
                                                const std::vector<vxNetFliessweg*>& paths) {
  std::map<const vxNetTeilstrecke*, bool> flag;
  std::vector<bool> placed(paths.size(), false);
  std::vector<vxNetFliessweg*> order;
  // An unflagged successor met on the last walk. While it is set, only paths that contain it may
  // be placed.
  const vxNetTeilstrecke* pending = nullptr;
  int lastPlaced = -1;
  auto components = [](const vxNetFliessweg* p) {
    INT_PTR n = 0;
    for (INT_PTR i = 0; i < p->getTeilstreckenCount(); ++i) n += p->getTeilstreckeAt(i)->getBauteilCount();
    return n;
  };
  // Goes from the path's start to its first flagged section; the last unflagged successor seen
  // wins. For S1, S2, S3 with S3 flagged and S1 leading to S2 and T, pending ends as T.
  auto walk = [&](const vxNetFliessweg* p) {
    pending = nullptr;
    for (INT_PTR i = 0; i < p->getTeilstreckenCount(); ++i) {
      const vxNetTeilstrecke* s = p->getTeilstreckeAt(i);
      if (flag[s]) break;
      for (INT_PTR j = 0; j < s->getNachfolger().GetSize(); ++j)
        if (!flag[s->getNachfolger()[j]]) pending = s->getNachfolger()[j];
    }
  };
  // The bound makes the loop end in any case: 3 paths and 5 sections allow rounds 0 to 18.
  for (size_t round = 0; round <= 2 * (paths.size() + ordinary.size()) + 2; ++round) {
    for (bool changed = true; changed;) {
      changed = false;
      for (const vxNetTeilstrecke* s : ordinary) {
        const vxNetTeilstreckeArray& next = s->getNachfolger();
        // Sections without successors are skipped, since the test below would hold for an empty
        // list and flag them at once.
        if (flag[s] || next.GetSize() == 0) continue;
        bool all = true;
        for (INT_PTR j = 0; j < next.GetSize(); ++j) all = all && flag[next[j]];
        if (all) flag[s] = changed = true;
      }
    }
    bool done = true;
    for (const vxNetTeilstrecke* s : ordinary) done = done && (s->getNachfolger().GetSize() == 0 || flag[s]);
    if (done) break;
    int best = -1;
    for (size_t p = 0; p < paths.size(); ++p) {
      if (placed[p] || (pending && !paths[p]->containsTeilstrecke(pending))) continue;
      // The strict comparison keeps the earlier of two equals: sizes 5, 7, 7 choose index 1.
      if (best < 0 || components(paths[p]) > components(paths[static_cast<size_t>(best)])) best = static_cast<int>(p);
    }
    if (best >= 0) {
      placed[static_cast<size_t>(best)] = true;
      order.push_back(paths[static_cast<size_t>(best)]);
      for (size_t q = 0; q < paths.size(); ++q)
        if (!placed[q] && paths[q]->getEndBauteil() == paths[static_cast<size_t>(best)]->getEndBauteil()) {
          placed[q] = true;
          order.push_back(paths[q]);
        }
      flag[paths[static_cast<size_t>(best)]->lastTeilstrecke()] = true;
      walk(paths[static_cast<size_t>(best)]);
      lastPlaced = best;
      continue;
    }
    if (!pending) break;
    // No unplaced path contains the pending section. It is taken as settled, and the last path is
    // walked again to find another open branch or none.
    flag[pending] = true;
    if (lastPlaced >= 0)
      walk(paths[static_cast<size_t>(lastPlaced)]);
    else
      pending = nullptr;
  }
  // Paths not reached keep their input order, so none is lost.
  for (size_t p = 0; p < paths.size(); ++p)
    if (!placed[p]) order.push_back(paths[p]);
  // Among paths with one end component, cold comes first, then warm, then the rest. Other, warm,
  // cold becomes warm, other, cold, then cold, other, warm, and at the next index cold, warm,
  // other.
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i]->getMedium() == MEDIUM_KALT) continue;
    for (size_t j = i + 1; j < order.size() && order[i]->getMedium() != MEDIUM_KALT; ++j) {
      if (order[j]->getEndBauteil() != order[i]->getEndBauteil()) continue;
      if (order[j]->getMedium() == MEDIUM_KALT ||
          (order[j]->getMedium() == MEDIUM_WARM && order[i]->getMedium() != MEDIUM_WARM))
        std::swap(order[i], order[j]);
    }
  }
  return order;
}
