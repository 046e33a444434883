// Small part makers shared by the pre-wall construction steps.
#pragma once

#include <cmath>

#include "parts/IwKonsParts.h"

namespace vwparts {

inline bool finite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A profile from a to b, or null when the points are not finite or do not
// run along the wanted direction (a rail the measures leave no room for).
inline CIwKonsProfil* profileAlong(int line, const AcGePoint3d& a, const AcGePoint3d& b, const AcGeVector3d& n,
                                   const AcGeVector3d& wanted) {
  if (!finite(a) || !finite(b)) return nullptr;
  if (!((b - a).dotProduct(wanted) > 1e-10)) return nullptr;
  return new CIwKonsProfil(line, a, b, n);
}

// Attaches the part, or deletes it when the profile has no free slot.
inline void attachOrDrop(CIwKonsProfil* p, CIwKonsGeo* part) {
  if (!p || !p->attachPart(part)) delete part;
}

// Deletes the part in the slot and clears it.
inline void clearSlot(CIwKonsProfil* p, int slot) {
  CIwKonsGeo* part = p->attached[slot];
  p->attached[slot] = nullptr;
  delete part;
}

// Stores the part in the slot, keeping an earlier one elsewhere.
inline void storeInSlot(CIwKonsProfil* p, int slot, CIwKonsGeo* part) {
  if (!p) {
    delete part;
    return;
  }
  if (!p->attached[slot])
    p->attached[slot] = part;
  else
    attachOrDrop(p, part);
}

}  // namespace vwparts
