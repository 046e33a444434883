// Special measures of the pre-wall frame (back rails behind modules, the
// reinforcement level of tall walls) and the cuts where other pre-walls
// adjoin it.
#include <cfloat>
#include <cmath>

#include "construction/VwKonstruktion.h"
#include "construction/VwStepParts.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

using vwparts::clearSlot;

constexpr const wchar_t* kSpecial = L"CVwKonstruktion::calcSondermassnahmen";

constexpr const wchar_t* kAdjoining = L"CVwKonstruktion::cutAtAdjoiningWalls";

}  // namespace

void CVwKonstruktion::calcSondermassnahmen() {
  CRidarud* w = m_pRidarud;
  if (!w) return;
  const double D = w->m_depth;
  if (w->m_mounting == 0) {
    const CArrayEx<CIwBlocker, const CIwBlocker&>& front = m_moduleBlockers[0];
    for (INT_PTR i = 0; i < front.GetSize(); ++i) {
      const CIwBlocker& b = front[i];
      if (!b.noHoldingProfiles) continue;
      for (double z : {b.zBottom + 20, b.zTop - 20}) {
        if (!std::isfinite(z) || !(b.xRight > b.xLeft)) continue;
        AddProfile(
            new CIwKonsProfil(7101, AcGePoint3d(b.xLeft, D, z), AcGePoint3d(b.xRight, D, z), -AcGeVector3d::kYAxis),
            m_elementProfiles[1], kSpecial, 7101);
      }
    }
  }
  if (!isHarnekEdition() || !m_tallWall) return;

  const double hR = getUpperRailHeight();
  auto interrupt = [&](CIwKonsProfil* p) {
    if (!p) return;
    if (CIwKonsProfil* upper = p->cutZ(hR - 40, hR)) AddProfile(upper, m_addProfiles, kSpecial, 7120);
  };
  for (int face = 0; face < 2; ++face)
    for (int end = 0; end < 2; ++end) interrupt(m_cornerProfiles[face][end]);
  for (int face = 0; face < 2; ++face) {
    // The cut pieces go to another list, so this one does not grow.
    const CIwProfilList studs = m_vProfiles[face];
    for (CIwKonsProfil* p : studs) interrupt(p);
  }

  const double eL = w->m_endState[0] == 2 ? 0 : -40, eR = w->m_endState[1] == 2 ? 0 : 40;
  const AcGeVector3d X = AcGeVector3d::kXAxis;
  for (int face = 0; face < 2; ++face) {
    CIwProfilList& list = m_zwHProfiles[face];
    for (size_t i = 0; i < list.size(); ++i) {
      CIwKonsProfil* P = list[i];
      if (!isZeroTol(P->getAxisStartPoint().z - (hR - 20), 1)) continue;
      const AcGeVector3d n = P->getNormal();
      P->setLine(P->getStartPoint() + X * eL, P->getEndPoint() + X * eR, n);
      for (size_t j = i + 1; j < list.size(); ++j) {
        CIwKonsProfil* Q = list[j];
        if (!isZeroTol(Q->getStartPoint().z - P->getStartPoint().z, 1)) continue;
        P->setLine(P->getStartPoint(), Q->getEndPoint() + X * eR, n);
        Q->active = false;
      }
    }
  }
}

void CVwKonstruktion::cutAtAdjoiningWalls() {
  CRidarud* w = m_pRidarud;
  if (!w || m_prefabricated || isHarnekEdition()) return;
  const double t = w->m_claddingThickness, D = w->m_depth;
  // A cut inside a profile leaves two pieces: the far one is kept with the
  // additional profiles, so nothing is lost.
  auto keep = [this](CIwKonsProfil* piece) { AddProfile(piece, m_addProfiles, kAdjoining, 7201); };

  // The end profile cut to the adjoining wall's height; its lower connector
  // goes, and the upper one too when nothing of the profile is left.
  auto cutEndProfile = [&keep](CIwKonsProfil* p, double height, bool dropConnectors) {
    if (!p) return;
    keep(p->cutZ(0, height));
    if (!dropConnectors) return;
    clearSlot(p, 0);
    if (!p->active) clearSlot(p, 1);
  };
  // The rail's piece at that end of the wall.
  auto railAt = [](int end, const CIwProfilList& rails) { return end == 0 ? firstOf(rails) : lastOf(rails); };
  for (int end = 0; end < 2; ++end) {
    const CIwBlocker* A = m_pAttachedWalls[end];
    if (!A || w->m_endState[end] != 1) continue;
    cutEndProfile(m_cornerProfiles[0][end], A->height(), true);
    // The cut runs on through the cladding along the adjoining wall's angle.
    const double slant = t * std::tan(A->angle), across = t / std::cos(A->angle);
    const double from = end == 0 ? A->xLeft : A->xLeft + slant + across;
    const double to = end == 0 ? A->xRight + slant - across : A->xRight;
    if (CIwKonsProfil* p = railAt(end, m_railProfiles[0][0])) keep(p->cutX(from, to));
    if (w->m_roomHigh[2 * end] && isGreaterOrEqualTol(A->height(), m_topPts[end].z, 1))
      if (CIwKonsProfil* p = railAt(end, m_railProfiles[0][1])) keep(p->cutX(from, to));
  }
  for (int end = 0; end < 2; ++end) {
    const CIwBlocker* C = m_pAttachedWalls[2 + end];
    if (!C || w->m_endState[end] != 1) continue;
    cutEndProfile(m_cornerProfiles[1][end], C->height(), false);
    if (CIwKonsProfil* floor = railAt(end, m_railProfiles[1][0])) keep(floor->cutX(C->xLeft, C->xRight));
    if (w->m_roomHigh[2 * end] && isGreaterOrEqualTol(C->height(), m_topPts[2 + end].z, 1))
      if (CIwKonsProfil* top = railAt(end, m_railProfiles[1][1])) keep(top->cutX(C->xLeft, C->xRight));
  }
  if (w->m_mounting != 0) return;
  for (int end = 0; end < 2; ++end) {
    const CIwBlocker* N = m_pNeighbourWalls[end];
    if (!N) continue;
    if (isLessTol(N->height(), m_topPts[2 + end].z, 1e-10) && m_cornerProfiles[1][end])
      keep(m_cornerProfiles[1][end]->cutZ(0, N->zTop));
    if (!isLessOrEqualTol(N->width(), D, 1)) continue;
    if (m_floorSideProfiles[end]) keep(m_floorSideProfiles[end]->cutY(N->xLeft, DBL_MAX));
    for (CIwKonsProfil* p : m_zwEndProfiles[end]) {
      if (isGreaterOrEqualTol(p->getStartPoint().z, N->zTop, 1e-10)) break;
      const AcGePoint3d before = p->getEndPoint();
      keep(p->cutY(N->xLeft - 40, DBL_MAX));
      if (CIwKonsGeo* part = p->attached[1]) part->origin += p->getEndPoint() - before;
    }
  }
}
