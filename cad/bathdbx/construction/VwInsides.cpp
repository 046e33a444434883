// The insides of the pre-wall frame: intermediate studs in the gaps between
// the studs of a face and, in the Harnek line, horizontal intermediate
// profiles between neighbouring studs.
#include <cfloat>
#include <cmath>

#include "catalogue/IwProduct.h"
#include "construction/VwKonstruktion.h"
#include "construction/VwStepParts.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

double axisX(const CIwKonsProfil* p) { return p->getAxisStartPoint().x; }

constexpr const wchar_t* kInsides = L"CVwKonstruktion::calcInsides";
constexpr const wchar_t* kZwH = L"CVwKonstruktion::makeZwHorProfile";
constexpr const wchar_t* kTooClose =
    L"Das Modul liegt %.0f mm zu nah am Rand der Installationswand. Es gibt nicht ausreichend Platz für einen "
    L"Gelenkverbinder.";
const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;

// Takes the part in the slot out and deletes it.
void dropSlot(CIwKonsProfil* p, int slot) {
  if (CIwKonsGeo* g = p ? p->attached[slot] : nullptr) {
    // Detached before it is deleted, so that the profile is not left with a pointer to a freed
    // part. A null profile or an empty slot is accepted.
    p->detachPart(g);
    delete g;
  }
}

// X turned by the angle about -Y (a positive angle rises along x).
AcGeVector3d risingX(double a) { return AcGeVector3d(std::cos(a), 0, std::sin(a)); }

}  // namespace

// Corrects one planned stud for the grip and other modules near it. x, rest, z0 and ok come in
// with the plain plan and are changed in place: z0 above -1 means the stud starts on top of a
// module, and ok false means no stud here. m is the last position and d the largest step, so x
// should not go beyond m + d.
void CVwKonstruktion::harnekCandidate(int face, double xFrom, double xTo, double d, double m, double& x, double& rest,
                                      double& z0, bool& ok) {
  const CRidarud* w = m_pRidarud;
  const double c = w->m_claddingThickness, top = m_topPts[0].z;
  const bool tall = hasHighGripModule();
  // On a free-standing wall the modules of both faces are checked, since a stud position has to
  // suit either side.
  const int faces = w->m_mounting == 1 ? 2 : 1;
  for (int ff = 0; ff < faces; ++ff) {
    auto& list = m_moduleBlockers[ff];
    // Right edge of the module before, plus 20, or the start of the field for the first one. It
    // relies on the modules being in x order.
    double prev = xFrom;
    for (INT_PTR j = 0; j < list.GetSize(); ++j) {
      CIwBlocker& W = list[j];
      const bool near = isGreaterTol(x, W.xLeft - 175, 1e-10) && isLessTol(x, W.xRight + 175, 1e-10);
      bool done = false;
      if (W.gripModule) {
        if (near) {
          const double F = tall && list.GetSize() == 1 ? 235 : 195;
          // Last resort for a grip module: the stud stands on top of it if more than 105 mm remain
          // up to the wall's top, otherwise there is none.
          auto ruleC = [&] {
            if (top > W.zTop + 40 + 65)
              z0 = W.zTop + 40;
            else
              ok = false;
          };
          // The right side comes first because it brings the walk furthest, provided enough room
          // is left up to xTo and the step d reaches there. With m at 0, xRight 600 and F 195, d
          // must exceed 795 and the stud goes to 795.
          if (xTo - W.xRight + 20 > 175 && d > F + W.xRight - m) {
            x = W.xRight + F;
          } else if (j > 0) {
            const double gap = W.xLeft - 20 - prev;
            CIwBlocker& before = list[j - 1];
            if (gap > 350) {
              x = W.xLeft - F;
            } else if (!before.gripModule && isGreaterOrEqualTol(gap, 175, 1)) {
              x = prev;
              // The stud takes the place at the right edge of the module before, so that module's
              // own right side profile is switched off to avoid two profiles in one spot.
              if (before.holdingProfiles[3]) before.holdingProfiles[3]->active = false;
            } else if (gap > 210) {
              x = W.xLeft - 20;
              z0 = W.zTop + 40;
            } else {
              ruleC();
            }
          } else if (W.xLeft - 20 - xFrom > 175) {
            x = W.xLeft - F;
          } else {
            ruleC();
          }
          if (ok) rest = xTo - x;
        }
        // A grip module up to the top rail leaves no room above it.
        if (m < W.xLeft && isZeroTol(top - c - 40 - W.zTop, 1)) {
          // No stud is made, but x still moves past the module, so the caller goes on from its
          // right edge.
          ok = false;
          x = W.xRight + 20;
          rest = xTo - x;
        }
      } else if (near) {
        const double L = W.xLeft - 20;
        // For other modules the stud stands directly beside the edge, right if the step reaches
        // that far, else left if 175 mm are free there, else not at all.
        if (xTo - W.xRight + 20 > 175 && d > W.xRight + 20 - m)
          x = W.xRight + 20;
        else if (j > 0 ? isGreaterOrEqualTol(L - prev, 175, 1) : L - xFrom > 175)
          x = L;
        else
          ok = false;
        if (ok) {
          rest = xTo - x;
          done = true;
        }
      }
      prev = W.xRight + 20;
      // A stud placed beside a module that is not a grip module ends the scan of this face; after
      // a grip module the scan goes on with the next one.
      if (done) break;
    }
  }
  // The raised start may come from a module on the other face. It is kept only if a module of the
  // stud's own face lies within 105 mm of x, otherwise the stud starts at its normal foot.
  if (z0 > -1) {
    bool over = false;
    for (INT_PTR i = 0; i < m_moduleBlockers[face].GetSize(); ++i) {
      const CIwBlocker& W = m_moduleBlockers[face][i];
      if (isInsideTol(W.xLeft - 105, W.xRight + 105, x, 1e-10)) over = true;
    }
    if (!over) z0 = -1;
  }
}

void CVwKonstruktion::makeZwVProfs(CIwProfilList& list, int face, double xFrom, double xTo, double d) {
  if (!m_pRidarud || face < 0 || face > 1 || !std::isfinite(xFrom) || !std::isfinite(xTo) || !(d > 0)) return;
  double g = xTo - xFrom;
  // A field no wider than the step needs no stud.
  if (d >= g) return;
  const bool harnek = isHarnekEdition();
  double m = xFrom;
  auto& modules = m_moduleBlockers[face];
  for (;;) {
    bool ok = true;
    double z0 = -1, x, rest;
    // A remainder under two steps is halved instead of leaving a narrow last field. With d 500 and
    // a field of 1200, the studs come at 500 and 850, leaving 350 mm on either side of the second.
    const bool last = g < 2 * d;
    if (last) {
      rest = g / 2;
      x = m + rest;
    } else {
      x = m + d;
      rest = g - d;
    }
    // Kept so that the walk can go on from the planned position when a correction leads backwards.
    const double plainX = x, plainRest = rest;
    // Outside the Harnek line only this last stud is moved out of a module, to its right edge if
    // more than 60 mm remain there, else to its left edge, else it is left out.
    if (!harnek && last) {
      for (INT_PTR i = 0; i < modules.GetSize() && ok; ++i) {
        const CIwBlocker& U = modules[i];
        if (!(isGreaterTol(x, U.xLeft, 1e-10) && isLessTol(x, U.xRight, 1e-10))) continue;
        if (xTo - U.xRight > 60)
          x = U.xRight + 20;
        else if (U.xLeft - xFrom > 60)
          x = U.xLeft - 20;
        else
          ok = false;
        if (ok) rest = xTo - x;
      }
    }
    if (harnek) harnekCandidate(face, xFrom, xTo, d, m, x, rest, z0, ok);
    // A candidate moved back to the last position or before it is skipped,
    // so the walk always advances towards xTo.
    if (!(x > m + 1e-9) || !std::isfinite(x)) {
      ok = false;
      x = plainX;
      rest = plainRest;
    }
    if (ok) {
      // DBL_MIN is passed in place of a start height when no module has raised the stud.
      if (CIwKonsProfil* V = makeVProf(list, face, 0, x, 0, z0 > -1 ? z0 : DBL_MIN)) {
        (void)V;
        for (INT_PTR i = 0; i < modules.GetSize(); ++i) {
          const CIwBlocker& U = modules[i];
          if (U.gripModule) continue;
          for (int slot : {2, 3})
            if (CIwKonsProfil* h = U.holdingProfiles[size_t(slot)])
              if (isZeroTol(axisX(h) - x, 20)) h->active = false;
        }
      }
    }
    // The remainder is taken over even when no stud was made, so a skipped position still brings
    // the walk closer to its end.
    g = rest;
    if (!(d < g)) break;
    m = x;
  }
}

void CVwKonstruktion::calcInsides() {
  const CRidarud* w = m_pRidarud;
  if (!w) return;
  const double s = isHarnekEdition() ? 2000 : 500;
  const bool both = w->m_mounting == 1;
  for (CIwProfilList& face : m_vProfiles) {
    // makeZwVProfs is called for the gap between one stud and the next, so the studs have to be in
    // x order and free of null entries first.
    for (size_t i = 0; i < face.size(); ++i)
      for (size_t j = i + 1; j < face.size(); ++j)
        if (face[i] && face[j] && axisX(face[j]) < axisX(face[i])) std::swap(face[i], face[j]);
    std::erase(face, nullptr);
  }
  auto limit = [&](int face, int end) {
    const CIwKonsProfil* p = m_cornerProfiles[face][end];
    // Without a corner profile the ground point stands in; face * 2 + end gives front left 0,
    // front right 1, back left 2 and back right 3.
    return p ? axisX(p) : m_groundPts[face * 2 + end].x;
  };
  // Both faces of a free-standing wall use the outermost limits of the two, so the walk covers the
  // same width on either side.
  const double left = both ? std::min(limit(0, 0), limit(1, 0)) : limit(0, 0);
  const double right = both ? std::max(limit(0, 1), limit(1, 1)) : limit(0, 1);
  for (int face = 0; face < (both ? 2 : 1); ++face) {
    // New and existing studs are put into a fresh list from left to right. That keeps the x order,
    // which the chain of neighbours further down needs, and avoids changing the list being walked.
    CIwProfilList fresh;
    double x = left;
    for (CIwKonsProfil* v : m_vProfiles[face]) {
      makeZwVProfs(fresh, face, x, axisX(v), s);
      AddProfile(v, fresh, L"", 0);
      x = axisX(v);
    }
    makeZwVProfs(fresh, face, x, right, s);
    m_vProfiles[face] = std::move(fresh);
  }
  if (!isHarnekEdition()) return;

  // Lower and upper limit of the horizontal rows. The floor rail replaces the ground point, and a
  // top rail with a vertical normal replaces the top points; if there are several such rails, the
  // last one counts.
  double z0 = m_groundPts[0].z;
  if (const CIwKonsProfil* r = lastOf(m_railProfiles[0][0])) z0 = r->getAxisStartPoint().z;
  double z1 = std::max(m_topPts[0].z, m_topPts[1].z);
  if (w->m_shape >= 1 && w->m_shape <= 3 && m_topPts[4].z >= z1) z1 = m_topPts[4].z;
  for (const CIwKonsProfil* r : m_railProfiles[0][1])
    if (r && r->getNormal().isParallelTo(Z)) z1 = r->getAxisStartPoint().z;
  for (int face = 0; face < (both ? 2 : 1); ++face) {
    CIwProfilList chain;
    if (m_cornerProfiles[face][0]) AddProfile(m_cornerProfiles[face][0], chain, kInsides, 0);
    for (CIwKonsProfil* v : m_vProfiles[face])
      if (v) chain.push_back(v);
    if (m_cornerProfiles[face][1]) AddProfile(m_cornerProfiles[face][1], chain, kInsides, 0);
    // Each pair of neighbours forms one field. The last pair is marked because its right end
    // follows other rules for the connector.
    for (size_t i = 0; i + 1 < chain.size(); ++i)
      makeZwHorProfile(m_zwHProfiles[face], face, chain[i], chain[i + 1], i + 2 == chain.size(), z0, z1);
  }
}

void CVwKonstruktion::zwHorModuleScan(const AcGePoint3d& pA, const AcGePoint3d& pB, double& moduleTop, double& railStep,
                                      bool& tall1300) const {
  const int faces = m_pRidarud->m_mounting == 1 ? 2 : 1;
  // The height taken is 20 mm above the module top. A low grip height shortens the step below it
  // from 650 to 435.
  auto take = [&](const CIwBlocker& W) {
    moduleTop = W.zTop + 20;
    if (W.gripHeight() <= 830) railStep = 435;
  };
  for (int f = 0; f < faces; ++f) {
    const auto& list = m_moduleBlockers[f];
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
      const CIwBlocker& W = list[i];
      const double c = (W.xLeft + W.xRight) / 2;
      // The first choice is the highest grip module centred in the field.
      if (!W.gripModule || !isInsideTol(pA.x, pB.x, c, 1e-10) || !(W.zTop > moduleTop)) continue;
      take(W);
      if (W.gripHeight() == 1300) tall1300 = true;
    }
    // With no module in the field the heights come from the next grip module on the right, and
    // failing that from the nearest on the left. The test for 0 relies on the caller passing
    // moduleTop in as 0.
    if (isZeroTol(moduleTop, 1e-10))
      for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i].gripModule && pB.x < list[i].xLeft) {
          take(list[i]);
          break;
        }
    if (isZeroTol(moduleTop, 1e-10))
      for (INT_PTR i = list.GetSize() - 1; i >= 0; --i)
        if (list[i].gripModule && pA.x > list[i].xRight) {
          take(list[i]);
          break;
        }
  }
}

void CVwKonstruktion::cutAtModules(CIwProfilList& list, int face, CIwKonsProfil* p, double z, double ax, double bx) {
  auto& modules = m_moduleBlockers[face];
  const CIwKonsProfil* leftEnd = m_cornerProfiles[face][0];
  const CIwKonsProfil* rightEnd = m_cornerProfiles[face][1];
  // The piece still to be cut. Modules are handled from left to right, and after each cut cur
  // becomes the right-hand part, so the module list has to be in x order.
  CIwKonsProfil* cur = p;
  for (INT_PTR j = 0; j < modules.GetSize(); ++j) {
    CIwBlocker& m = modules[j];
    CIwKonsProfil* L = m.holdingProfiles[2];
    CIwKonsProfil* R = m.holdingProfiles[3];
    if (!L || !R) continue;
    const double lx = L->getStartPoint().x, rx = R->getStartPoint().x;
    const bool lIn = isInsideTol(ax, bx, lx, 1e-10), rIn = isInsideTol(ax, bx, rx, 1e-10);
    if (!lIn && !rIn) continue;
    const bool gripFastener = m.product && isGripFastenerArticle(m.product->getArtNr(), -1);
    // A rail that passes below such a module stays whole, unless another module under it, a bottom
    // hold close to the rail or a grip fastener in the floor gap calls for the cut.
    if (needsFrameBelowModule(m) && z + 20 < m.zBottom && z + 20 < m.zTop) {
      const double mx = (m.xLeft + m.xRight) / 2;
      bool below = false;
      for (INT_PTR i = 0; i < modules.GetSize(); ++i) {
        const CIwBlocker& o = modules[i];
        if (i == j || o.gripModule || !isInsideTol(o.xLeft, o.xRight, mx, 1) || !(o.zTop < m.zBottom)) continue;
        if (z + 120 > (o.zBottom + o.zTop) / 2) below = true;
      }
      const bool bottom = (m.holdFlags & CIwBlocker::HOLD_BOTTOM) && z + 190 > m.zBottom;
      if (!below && !bottom && !(isInFloorGap(cur->origin.z) && gripFastener)) continue;
    }
    if (!isInsideTol(L->getStartPoint().z, L->getEndPoint().z, z, 1e-10)) continue;
    // The pair is entered before the cut and stays empty if the rail ends here. It is addressed by
    // index later, and railPieceCount has to follow the size.
    m.railPieces.emplace_back(nullptr, nullptr);
    m.railPieceCount = int32_t(m.railPieces.size());
    const size_t pair = m.railPieces.size() - 1;
    double from = lx, to = rx;
    bool go = false;
    if (m.gripModule && isInFloorGap(cur->origin.z)) {
      go = true;
      m.holdShift = {1, 1};
      // In the floor gap the cut is widened by 40 mm on both sides, except on the left when the
      // piece towards the module before would be too short. With that module ending at 1000 and
      // the cut at 1150, only 110 mm remain, so the left side is not moved.
      if (j > 0 && from - (modules[j - 1].xRight + 40) < 130) m.holdShift[0] = 0;
      if (m.holdShift[0]) from -= 40;
      if (m.holdShift[1]) to += 40;
    }
    const AcGePoint3d before = cur->origin;
    CIwKonsProfil* q = cur->cutX(from, to);
    if (q) {
      // The shortest useful piece is 130 mm, or 90 where it begins or ends less than 40 mm from
      // the end profile.
      const double minQ = rightEnd && rightEnd->getAxisStartPoint().x - q->getEndPoint().x < 40 ? 90 : 130;
      if (go && isLessTol(q->length, minQ, 1e-10)) q->active = false;
      AddProfile(q, list, kZwH, 9173);
    } else if (!cur->active) {
      continue;
    }
    CIwKonsProfil* left = cur;
    // When the cut leaves no second piece, the remaining one stands for both sides. The test
    // further down on its unchanged origin tells whether it lies left of the module.
    CIwKonsProfil* right = q ? q : cur;
    if (go) {
      const double minL = leftEnd && left->origin.x - leftEnd->getAxisStartPoint().x < 40 ? 90 : 130;
      if (isLessTol(left->length, minL, 1e-10)) {
        left->active = false;
        if (j > 0 && !modules[j - 1].railPieces.empty()) {
          // The dropped left piece is also the right-hand piece of the module before. That entry
          // is a reference, so it is cleared in the module itself and loses its connector there.
          CIwKonsProfil*& gone = modules[j - 1].railPieces.front().second;
          dropSlot(gone, 0);
          gone = nullptr;
        }
      }
    }
    if ((m.holdFlags & CIwBlocker::HOLD_LEFT) && lIn && left->active && (left != right || left->origin == before)) {
      const auto* s0 = dynamic_cast<const CIwKonsConnector*>(left->attached[0]);
      const AcGePoint3d e = left->getEndPoint();
      // If the connector at the start of a short piece is within 130 mm and its normal points up,
      // the new one goes 40 mm lower and faces down, so the two do not share one side of the rail.
      CIwKonsConnector* c = s0 && s0->origin.distanceTo(e) < 130 && s0->normal.z > 0
                                ? new CIwKonsConnector(9227, e - Z * 40, -X, -Z, 0, false)
                                : new CIwKonsConnector(9229, e, -X, Z, 0, false);
      c->setPartner(L);
      vwparts::storeInSlot(left, 1, c);
      m.railPieces[pair].first = left;
    } else {
      // Without a hold on this side the connector at the start of the remaining piece goes.
      dropSlot(right, 0);
    }
    if (right->active) {
      if ((m.holdFlags & CIwBlocker::HOLD_RIGHT) && rIn) {
        const AcGePoint3d st = right->getStartPoint();
        auto* c = new CIwKonsConnector(9255, st, X, Z, 0, false);
        c->setPartner(R);
        vwparts::storeInSlot(right, 0, c);
        m.railPieces[pair].second = right;
        // The same clash seen from the other end: an upward connector too close to the new one is
        // turned round and moved to the underside.
        if (auto* s1 = dynamic_cast<CIwKonsConnector*>(right->attached[1]);
            s1 && s1->origin.distanceTo(st) < 130 && s1->direction.z > 0)
          s1->setPlacement(s1->origin - s1->direction * 40, -s1->direction, s1->normal, s1->angle, s1->allow45);
      }
    } else {
      dropSlot(right, 1);
    }
    cur = right;
  }
}

// The horizontal profiles of one face between the vertical profiles A and B from zLow to zHigh, at the
// module heights first, then at the rail step (a partner wall's rows set the heights where it has them).
void CVwKonstruktion::makeZwHorProfile(CIwProfilList& list, int face, CIwKonsProfil* A, CIwKonsProfil* B,
                                       bool isLastPair, double zLow, double zHigh) {
  const CRidarud* w = m_pRidarud;
  if (!w || !A || !B || face < 0 || face > 1 || !std::isfinite(zLow) || !std::isfinite(zHigh)) return;
  AcGeVector3d dir = B->getAxisStartPoint() - A->getAxisStartPoint();
  dir.z = 0;
  // Two profiles at the same place give no direction, and normalising a zero vector has to be
  // avoided.
  if (!(dir.length() > 1e-10)) return;
  dir.normalize();
  // The field runs between the faces of the studs, 20 mm from each axis: studs at 1000 and 1600
  // give 1020 to 1580. An inactive stud is not in the way, so the rail runs 20 mm past its axis.
  const AcGePoint3d pA = A->getAxisStartPoint() + dir * (A->active ? 20 : -20);
  const AcGePoint3d pB = B->getAxisStartPoint() + dir * (B->active ? -20 : 20);
  if (m_tallWall) zHigh = getUpperRailHeight() - 20;
  const double zA = A->getEndPoint().z, zB = B->getEndPoint().z;
  const double lowTop = std::min(zA, zB), highTop = std::max(zA, zB);
  double moduleTop = 0, railStep = 650;
  bool tall1300 = false;
  zwHorModuleScan(pA, pB, moduleTop, railStep, tall1300);
  // True if a further row fits below the ones the module needs.
  const bool roomBelow = (tall1300 ? 200 : 0) + railStep + 650 + 20 < moduleTop;
  const CIwKonsProfil* floor = m_railProfiles[0][0].empty() ? nullptr : m_railProfiles[0][0].front();
  const bool freeStanding = w->m_mounting == 1;
  std::vector<CIwKonsProfil*> made;

  // The module heights replace the regular one for the first profiles.
  auto moduleHeight = [&](double& z, double& range) {
    const size_t count = made.size();
    bool set = true;
    auto low = [&](double v) {
      if (floor)
        z = std::max(floor->getAxisStartPoint().z + 105, v);
      else
        set = false;
    };
    if (roomBelow && tall1300 && count < 4) {
      const double hs[] = {0, moduleTop - railStep - 200, moduleTop - railStep, moduleTop};
      if (count == 0)
        low(moduleTop - railStep - 200 - 650);
      else
        z = hs[count];
    } else if (roomBelow && count < 3) {
      const double hs[] = {0, moduleTop - railStep, moduleTop};
      if (count == 0)
        low(moduleTop - railStep - 650);
      else
        z = hs[count];
    } else if (tall1300 && count < 3) {
      const double hs[] = {moduleTop - railStep - 200, moduleTop - railStep, moduleTop};
      z = hs[count];
    } else if (moduleTop > 0 && count < 2) {
      z = count == 0 ? moduleTop - railStep : moduleTop;
    } else {
      set = false;
    }
    // The remaining height is measured again from the fixed row, so the regular spacing carries on
    // from there.
    if (set) range = zHigh - z;
  };

  // One profile at z; false when the field is too narrow there.
  auto profileAt = [&](double z) {
    AcGePoint3d a(pA.x, pA.y, z + 20), b(pB.x, pB.y, z + 20);
    const size_t count = made.size();
    if (B->hasTag(L"VProfAboveElement") && ((moduleTop < 1300 && count == 1) || (moduleTop > 1300 && count == 2)))
      b += dir * 40;
    double slopeA = 0, slopeB = 0, h = 0;
    // Between the lower and the higher stud top the rail meets the sloping roof on the side of the
    // shorter stud, and only that end is moved.
    if (isInsideTol(lowTop, highTop, z, 1)) {
      if (zB > zA) getTopAt(pA.x, face, h, slopeA);
      if (zA > zB) getTopAt(pB.x, face, h, slopeB);
      if (slopeA > 0) {
        const AcGePoint3d P = A->getAxisEndPoint() + dir * 5;
        // The end follows the slope from a point 5 mm inside the stud's top: at 45 degrees a rail
        // 300 mm above it starts 300 mm further in.
        a.x = P.x + (a.z - P.z) / std::tan(slopeA);
      }
      if (slopeB < 0) {
        const AcGePoint3d P = B->getAxisEndPoint() - dir * 5;
        b.x = P.x + (b.z - P.z) / std::tan(slopeB);
      }
    }
    // A field this narrow ends the rows, since the main loop stops at the first false.
    if (!vwparts::finite(a) || !vwparts::finite(b) || isLessTol(a.distanceTo(b), 135, 1)) return false;
    CIwKonsProfil* p = new CIwKonsProfil(8885, a, b, -Z);
    AddProfile(p, list, kZwH, 0);
    made.push_back(p);
    if (const CIwBlocker* o = findOpeningAt(a + (b - a) / 2, 0)) {
      // On the front of a mounted wall the rail is moved back into the plane of the back studs, so
      // it passes behind the raised opening. On a free-standing front it is only switched off; it
      // still counts as a row.
      if (o->zBottom > 40 && o->extent > 0) {
        if (face == 0 && !freeStanding) {
          if (const CIwKonsProfil* back = m_vProfiles[1].empty() ? nullptr : m_vProfiles[1].front()) {
            const double y = back->getAxisStartPoint().y;
            p->setLine(AcGePoint3d(a.x, y, a.z), AcGePoint3d(b.x, y, b.z), -Z);
          }
        } else if (face == 0) {
          p->active = false;
        }
      } else if (isZeroTol(o->extent, 1e-10)) {
        p->active = false;
      }
      p->addTag(L"ZwHProfInOpening", kZwH, 8922);
    }
    const double s = face == 1 ? 1 : -1;
    // End A.
    CIwKonsConnector* cA = nullptr;
    // At an upright end the connector depends on what stands there: an active stud, a coupled wall
    // or a neighbour. A sloping end needs an angled connector instead.
    if (isZeroTol(slopeA, 1e-10)) {
      const CIwBlocker* nb = m_pNeighbourWalls[0];
      const CRidarud* c = w->m_coupledAt[0];
      if (A->active) {
        cA = new CIwKonsConnector(8932, a - Z * 40, -Z, X, 0, false);
      } else if (nb && w->m_couplingKind[0] == 3) {
        if (isZeroTol(w->m_depth - nb->width(), 1))
          cA = new CIwKonsConnector(8938, a, Z, X, 0, false);
        else if (m_frameDepth >= 145)
          cA = new CIwKonsConnector(8940, a + Y * 20 - Z * 20, Y, X, 0, false);
      } else if (m_pFreeEnds[0] && w->m_couplingKind[0] == 2 && w->m_roomHigh[0] == 0 && c && c->m_mounting == 1 &&
                 c->m_roomHigh[0]) {
        cA = new CIwKonsConnector(8948, AcGePoint3d(a.x, a.y + 20, z), Y, X, 0, false);
      } else if (A->attached[0] || A->attached[1]) {
        cA = new CIwKonsConnector(8952, a, Z, X, 0, false);
      }
      if (cA) cA->setPartner(A);
      // On a free-standing coupled wall the end is fixed sideways, outwards from its face, when
      // nothing above gave a connector.
      if (!cA && freeStanding && w->m_couplingKind[0] == 2)
        cA = new CIwKonsConnector(8958, a - Y * (s * 20) - Z * 20, X, -s * Y, 0, false);
    } else if (isZeroTol(slopeA - M_PI / 4, 0.01)) {
      const AcGeVector3d v = risingX(slopeA);
      cA = new CIwKonsConnector(8974, a, (-v).rotateBy(M_PI / 2, -Y), v, slopeA, true);
    } else {
      // The connector turns by what is missing to the vertical: a slope of 30 degrees gives 60.
      cA = new CIwKonsConnector(8981, a, Z, X, M_PI / 2 - slopeA, false);
    }
    if (cA) vwparts::attachOrDrop(p, cA);
    // End B.
    CIwKonsConnector* cB = nullptr;
    if (isZeroTol(slopeB, 1e-10)) {
      const CIwBlocker* nb = m_pNeighbourWalls[1];
      const CRidarud* c = w->m_coupledAt[1];
      bool partner = true;
      if (isLastPair && B->active) {
        const auto* s0 = dynamic_cast<const CIwKonsConnector*>(p->attached[0]);
        // At the last field the right connector takes the opposite side of the rail from the left
        // one: below if that one points up, else above.
        if (s0 && s0->direction.isEqualTo(Z))
          cB = new CIwKonsConnector(8993, b - Z * 40, -Z, -X, 0, false);
        else
          cB = new CIwKonsConnector(8995, b, Z, -X, 0, false);
      } else if (isLastPair && !B->active && nb && w->m_couplingKind[1] == 3) {
        if (!freeStanding && m_frameDepth >= 145)
          cB = new CIwKonsConnector(9000, b + Y * 20 - Z * 20, Y, -X, 0, false);
        else if (freeStanding)
          cB = new CIwKonsConnector(9002, b - Z * 40, -Z, -X, 0, false);
      } else if (m_pFreeEnds[1] && w->m_couplingKind[1] == 2 && w->m_roomHigh[2] == 0 && c && c->m_mounting == 1 &&
                 c->m_roomHigh[2]) {
        cB = new CIwKonsConnector(9010, AcGePoint3d(b.x, b.y + 20, z), Y, -X, 0, false);
      } else if (B->attached[0] || B->attached[1]) {
        if (p->hasTag(L"ZwHProfInOpening"))
          cB = new CIwKonsConnector(9015, b - Z * 40, -Z, -X, 0, false);
        else
          cB = new CIwKonsConnector(9017, b, Z, -X, 0, false);
        // A connector at the start of the stud itself within 130 mm leaves no room, so this one is
        // given up again.
        if (B->hasTag(L"VProfAboveElement") && B->attached[0] &&
            B->attached[0]->getStartPoint().distanceTo(cB->getStartPoint()) < 130) {
          delete cB;
          cB = nullptr;
        }
      } else {
        partner = false;
      }
      if (cB && partner) cB->setPartner(B);
      if (!cB && freeStanding && w->m_couplingKind[1] == 2)
        cB = new CIwKonsConnector(9029, b - Y * (s * 20) - Z * 20, -X, -s * Y, 0, false);
      if (cB && findModuleAt(b - X * 65, 0)) cB->active = false;
    } else if (isZeroTol(slopeB + M_PI / 4, 0.01)) {
      const AcGeVector3d v = risingX(slopeB);
      cB = new CIwKonsConnector(9049, b, (-v).rotateBy(M_PI / 2, -Y), -v, -slopeB, true);
    } else {
      cB = new CIwKonsConnector(9054, b, Z, -X, slopeB + M_PI / 2, false);
    }
    if (cB) vwparts::attachOrDrop(p, cB);
    // Connectors follow their rail: switched off with it, but still attached.
    if (!p->active)
      for (int k : {0, 1})
        if (p->attached[k]) p->attached[k]->active = false;
    // This has to come last, because the cut looks at the connectors already in slots 0 and 1 and
    // moves or removes them.
    cutAtModules(list, face, p, z, a.x, b.x);
    return true;
  };

  // A partner wall's rows set the heights, where it has them.
  const CVwKonstruktion* partner = partnerConstruction();
  int index = partner ? 0 : -1;
  double previousZ = DBL_MIN;
  double range = zHigh - zLow, z = zLow;
  for (int guard = 0; guard < 10000; ++guard) {
    // No gap above 650 mm should remain. From 40 to 2500 without modules or partner the rows lie
    // at 690 and 1340, and the last 1160 are halved to give 1920.
    if (range <= 650) break;
    if (range < 1300) {
      range /= 2;
      z += range;
    } else {
      z += 650;
      range -= 650;
    }
    if (partner) {
      bool repeat = false;
      const CIwKonsProfil* g = partner->pickPartnerProfile(index, z, previousZ, repeat);
      ++index;
      if (g) {
        z = g->getAxisStartPoint().z;
        range = zHigh - z;
      }
    }
    // Called after the partner's height has been taken over, so this wall's own module heights win
    // over the partner's.
    moduleHeight(z, range);
    if (!std::isfinite(z) || z > highTop) break;
    if (!profileAt(z)) break;
    previousZ = z;
  }
  // A tall wall gets one more row just below the upper rail when the space left over is between
  // 105 and 650 mm.
  if (m_tallWall && isGreaterOrEqualTol(range, 105, 1) && isLessOrEqualTol(range, 650, 1)) {
    z = getUpperRailHeight() - 20;
    range = 0;
    moduleHeight(z, range);
    if (z <= highTop) profileAt(z);
  }
  if (!made.empty()) fitSideProfiles(face, A, pA.x, pB.x, made);
}

// The modules' side profiles fitted to the bands between the horizontal profiles made in one field,
// with their top connectors.
void CVwKonstruktion::fitSideProfiles(int face, const CIwKonsProfil* A, double ax, double bx,
                                      const std::vector<CIwKonsProfil*>& made) {
  auto& modules = m_moduleBlockers[face];
  auto zOf = [&](size_t i) { return made[i]->getAxisStartPoint().z; };
  auto place = [](CIwKonsProfil* sp, double z0, double z1) {
    AcGePoint3d s = sp->getStartPoint(), e = s;
    s.z = z0;
    e.z = z1;
    // A side profile that would have no length, or a height that is not finite, is switched off
    // and keeps its old line.
    if (!std::isfinite(z0) || !std::isfinite(z1) || !(z1 > z0)) {
      sp->active = false;
      return;
    }
    sp->setLine(s, e, sp->normal);
  };
  const size_t n = made.size();
  // n rows divide the field into n + 1 bands, the lowest from 40 and the highest up to the top of
  // the left stud.
  for (size_t i = 0; i <= n; ++i) {
    double low = i == 0 ? 40 : zOf(i - 1) - 20;
    const double high = i == n ? A->getEndPoint().z : zOf(i) - 20;
    for (INT_PTR j = 0; j < modules.GetSize(); ++j) {
      CIwBlocker& m = modules[j];
      const bool frame = needsFrameBelowModule(m);
      const bool gripFastener = m.product && isGripFastenerArticle(m.product->getArtNr(), -1);
      for (int side : {0, 1}) {
        CIwKonsProfil* sp = m.holdingProfiles[size_t(2 + side)];
        if (!sp || !isInsideTol(ax, bx, sp->getStartPoint().x, 1e-10)) continue;
        const double sz = sp->getStartPoint().z;
        // A profile ending within a band is extended to the rail above, or shortened to the rail
        // below if it stands no more than 20 mm over it. In a band from 700 to 1300, an end at 900
        // goes to 1300 and one at 710 goes to 700.
        if (isInsideTol(low, high, sp->getEndPoint().z, 1e-10))
          place(sp, sz, sp->getEndPoint().z > low + 20 ? high : low);
        const double mx = (m.xLeft + m.xRight) / 2, mz = (m.zBottom + m.zTop) / 2;
        // Done once for the left side; the right side of the same module uses the low found here.
        // It moves the foot below the lowest rail that would cross the module underneath, looking
        // at no more than the first three rows.
        if (side == 0 && frame && isInsideTol(low, high, mz, 1e-10)) {
          for (INT_PTR o = 0; o < modules.GetSize(); ++o) {
            const CIwBlocker& u = modules[o];
            if (o == j || u.gripModule || !isInsideTol(u.xLeft, u.xRight, mx, 1) || !(u.zTop < m.zBottom)) continue;
            const double c = (u.zBottom + u.zTop) / 2;
            for (size_t r = 0; r < std::min<size_t>(3, n); ++r)
              if (zOf(r) + 120 > c) {
                low = r == 0 ? 0 : zOf(r - 1) - 20;
                break;
              }
            break;
          }
        }
        double topH = 0, slope = 0;
        getTopAt(sp->getAxisStartPoint().x, face, topH, slope);
        const bool sloped = std::fabs(slope) > 1e-10;
        const double top = low + 40 + ((m.holdFlags & CIwBlocker::HOLD_BOTTOM) ? 170 : 0);
        if (i > 0 && frame && top < m.zBottom) {
          // The profile starts on the rail below the module, except that a grip fastener over the
          // floor gap keeps its own foot.
          const double start = isInFloorGap(low + 40) && gripFastener ? sp->getStartPoint().z : low + 40;
          double end = sp->getEndPoint().z;
          if (isLessOrEqualTol(m.zTop, high, 1)) end = sloped && topH < high ? topH : high;
          const double dz = start - sp->getStartPoint().z;
          place(sp, start, end);
          // The foot connector is moved by the same amount, or it would stay behind at the old
          // height.
          if (CIwKonsGeo* c0 = sp->attached[0]) c0->origin.z += dz;
        } else if (i > 0 && !m.gripModule && sloped && sp->getEndPoint().z > topH + 1) {
          // Under a slope the profile must not stand out above the roof line.
          place(sp, sp->getStartPoint().z, topH);
        }
        // The hinged connector at the top of the side profile.
        const CIwBlocker* nb = neighbourBlocker(modules, int(j), side == 0 ? -1 : 1);
        const bool overlap = nb && nb->zBottom < m.zTop && m.zBottom < nb->zTop;
        if (!m.needsHoldingProfile(side) || (overlap && nb->gripModule && !nb->holdingProfiles[size_t(2 + (1 - side))]))
          continue;
        // Turns the connector round: grip modules have it on the outer side of the profile, other
        // modules on the inner side.
        const double g = m.gripModule ? 1 : -1;
        const AcGePoint3d e = sp->getAxisEndPoint();
        if (isZeroTol(sp->getEndPoint().z - high, 1)) {
          const AcGeVector3d d = X * ((side ? 1 : -1) * g);
          auto* c = new CIwKonsConnector(9435, e + d * 20, d, -Z, 0, false);
          // In the topmost band there is no rail above, so the connector stays without a partner.
          if (i < n) c->setPartner(made[i]);
          vwparts::attachOrDrop(sp, c);
        } else if (isInsideTol(low, high, sp->getEndPoint().z, 1e-10) && sloped) {
          const AcGeVector3d d = X * ((side ? -1 : 1) * g);
          auto* c = new CIwKonsConnector(9448, e + d * 20, d, -Z, (side ? -1 : 1) * slope, false);
          // Read before the connector is handed over, as the pointer is not used after that.
          const double cx = c->origin.x;
          vwparts::attachOrDrop(sp, c);
          if (const CIwKonsProfil* corner = m_cornerProfiles[face][side]) {
            const double gs = side ? -1 : 1;
            // The hinged connector needs 130 mm from the inner face of the corner profile. On the
            // left with the corner at 20 and the connector at 100, only 60 are there and 70 are
            // reported.
            const double shortfall = 130 - gs * (cx - (gs * 20 + corner->getAxisStartPoint().x));
            if (shortfall > 1) {
              const CString text = bathFormat(kTooClose, shortfall);
              addIwandReport(text, 2, m.number, shortfall, 0, 0);
            }
          }
        }
      }
      if (CIwKonsProfil*& above = m.holdingProfiles[1]) {
        const double az = above->getStartPoint().z;
        // The module's own upper profile is deleted where a horizontal rail runs from 65 mm above
        // it to 40 below it, since that rail does its work. The reference clears the slot as well.
        if (az > high - 65 && az < high + 40) {
          delete above;
          above = nullptr;
        }
      }
    }
  }
  // Runs after all bands, when the tops are final, and gives frames still without a top connector
  // an inward one.
  for (INT_PTR j = 0; j < modules.GetSize(); ++j) {
    CIwBlocker& m = modules[j];
    if (!needsFrameBelowModule(m)) continue;
    for (int side : {0, 1}) {
      CIwKonsProfil* sp = m.holdingProfiles[size_t(2 + side)];
      if (!sp || !sp->active || !isInsideTol(ax, bx, sp->getStartPoint().x, 1e-10)) continue;
      // If this side already has a top connector, the other side of the module is left alone too.
      if (sp->attached[1]) break;
      const AcGeVector3d d = X * (side ? -1 : 1);
      vwparts::attachOrDrop(sp, new CIwKonsConnector(9503, sp->getAxisEndPoint() + d * 20, d, -Z, 0, false));
    }
  }
}
