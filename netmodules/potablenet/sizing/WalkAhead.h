// Walks over all the sections or components of an installation ask the memory ahead for what the
// ones next in turn read, as the section calculation does: their figures are far apart in memory.
#pragma once

#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

// How many items ahead of the one worked on the memory is asked for.
inline constexpr INT_PTR kWalkAhead = 16;

// Before the section at `i` of the list is worked on: the sections next in turn, a step each (their
// own figures, their component list, their components); `flows` also their partial flows.
inline void PrefetchSectionsAhead(vxNetTeilstrecke* const* sections, INT_PTR count, INT_PTR i, bool flows = false) {
  for (int step = 0; step < 3; ++step) {
    const INT_PTR ahead = i + kWalkAhead - step * (kWalkAhead / 4);
    if (ahead >= count || !sections[ahead]) continue;
    sections[ahead]->prefetchCalculation(step);
    if (flows) sections[ahead]->getPartialFlows().prefetch(step);
  }
}

// Before the component at `i` of the list is worked on: the components next in turn (their own
// figures, then their connection list).
inline void PrefetchComponentsAhead(vxNetBauteil* const* components, INT_PTR count, INT_PTR i) {
  if (i + kWalkAhead < count && components[i + kWalkAhead]) components[i + kWalkAhead]->prefetchCalculation(false);
  if (i + kWalkAhead / 2 < count && components[i + kWalkAhead / 2])
    components[i + kWalkAhead / 2]->prefetchCalculation(true);
}

// A section's pressures, which follow its losses.
inline void PrefetchSectionPressures(const vxNetTeilstrecke* section) {
  const CDruckverlust* losses = &section->getDruckverlust();
  __builtin_prefetch(losses);
  __builtin_prefetch(losses + 1);
}
