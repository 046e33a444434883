// Profiles where other walls meet the pre-wall: studs beside attached and
// connecting walls, short rails along the top edge of a lower wall, and
// profiles across the ends at neighbour walls.
#include <algorithm>
#include <cmath>

#include "construction/VwKonstruktion.h"
#include "construction/VwStepParts.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

constexpr const wchar_t* kConnecting = L"CVwKonstruktion::calcConnectingWallProfiles";

void connectTo(CIwKonsProfil* p, int line, const AcGePoint3d& at, const AcGeVector3d& d, const AcGeVector3d& n) {
  // The new connector is handed over here; the callers keep no pointer to it.
  vwparts::attachOrDrop(p, new CIwKonsConnector(line, at, d, n, 0, false));
}

}  // namespace

// The stretch of a record on the face, shortened at an end of the wall.
void CVwKonstruktion::connWallStretch(const CIwBlocker& r, int face, int end, double& xs, double& xe) const {
  xs = r.xLeft;
  xe = r.xRight;
  // end is -1 for a wall at the left end, 1 at the right and 0 in between. Only the side at the
  // wall's end is pulled in, by the inset and 40 mm; with 0 the edges stay as they are.
  if (end == -1) xs = r.xLeft + getEndInset(face, 0, -1) + 40;
  if (end == 1) xe = r.xRight - getEndInset(face, 1, -1) - 40;
}

CIwKonsProfil* CVwKonstruktion::makeConnWallLowerProfile(const CIwBlocker& r, int face, int end) {
  const CRidarud* w = m_pRidarud;
  const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;
  // The lower rail needs an attached wall with a level top, and at an end of the pre-wall an end
  // state of 0. The upper rail has neither condition, so it can exist alone.
  if (!w || std::fabs(r.angle) > 1e-10) return nullptr;
  if ((end == -1 && w->m_endState[0] != 0) || (end == 1 && w->m_endState[1] != 0)) return nullptr;
  if (face != 0 && face != 1) return nullptr;
  const double c = w->m_claddingThickness;
  // The rail lies below the top edge by the cladding and 20 mm: a top at 1200 with 12.5 mm
  // cladding gives 1167.5. The upper rail lies at 1220.
  const double y = face == 0 ? c : w->m_depth - c, z = r.zTop - c - 20;
  double xs = 0, xe = 0;
  connWallStretch(r, face, end, xs, xe);
  const AcGeVector3d n = face == 0 ? Y : -Y;
  CIwKonsProfil* p = vwparts::profileAlong(901, AcGePoint3d(xs, y, z), AcGePoint3d(xe, y, z), n, X);
  if (!p) return nullptr;
  connectTo(p, 902, p->getStartPoint() + n * 20 - Z * 20, X, -Z);
  // A rail of 130 mm or less has no room for two connectors and is held at its start only.
  if (p->length > 130) connectTo(p, 903, p->getEndPoint() + n * 20 - Z * 20, -X, -Z);
  return p;
}

CIwKonsProfil* CVwKonstruktion::makeConnWallUpperProfile(const CIwBlocker& r, int face, int end) {
  const CRidarud* w = m_pRidarud;
  const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;
  if (!w || (face != 0 && face != 1)) return nullptr;
  const double c = w->m_claddingThickness;
  const double y = face == 0 ? c : w->m_depth - c, z = r.zTop + 20;
  double xs = 0, xe = 0;
  connWallStretch(r, face, end, xs, xe);
  // The upper rail always carries two connectors, so a stretch under 160 mm gets no rail at all.
  if (isLessTol(xe - xs, 160, 1e-10)) return nullptr;
  const AcGeVector3d n = face == 0 ? Y : -Y;
  CIwKonsProfil* p = vwparts::profileAlong(911, AcGePoint3d(xs, y, z), AcGePoint3d(xe, y, z), n, X);
  if (!p) return nullptr;
  connectTo(p, 912, p->getStartPoint() + Z * 20 + n * 20, X, Z);
  connectTo(p, 913, p->getEndPoint() + Z * 20 + n * 20, -X, Z);
  return p;
}

void CVwKonstruktion::calcConnectingWallProfiles() {
  const CRidarud* w = m_pRidarud;
  if (!w || isHarnekEdition()) return;
  const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;
  const bool freeStanding = w->m_mounting == 1;
  auto both = [&](const CIwBlocker& r, int face, int end, int line) {
    AddProfile(makeConnWallLowerProfile(r, face, end), m_addProfiles, kConnecting, line);
    AddProfile(makeConnWallUpperProfile(r, face, end), m_addProfiles, kConnecting, line + 1);
  };
  // Walls attached at the ends: 0 front left, 1 front right, 2 back left,
  // 3 back right (the back ones only on a free-standing wall).
  for (int k = 0; k < 4; ++k) {
    const CIwBlocker* A = m_pAttachedWalls[k];
    // k is also the index into m_topPts and sets the numbers 920 to 927, so its order of left,
    // right, front and back has to match both arrays.
    if (!A || (k >= 2 && !freeStanding)) continue;
    const bool left = k == 0 || k == 2;
    const int face = k < 2 ? 0 : 1;
    const double x = left ? A->xRight + 20 : A->xLeft - 20;
    const int side = left ? 1 : 0;
    makeVProf(m_vProfiles[face], face, side, x, 0);
    // A free-standing wall gets the same stud on its other face, at the same x.
    if (freeStanding) makeVProf(m_vProfiles[1 - face], 1 - face, side, x, 0);
    if (isLessTol(A->zTop - A->zBottom, m_topPts[k].z, 40)) both(*A, face, left ? -1 : 1, 920 + 2 * k);
  }
  // Walls that meet a face between the ends.
  for (int face = 0; face < 2; ++face)
    for (INT_PTR i = 0; i < m_connectingWalls[face].GetSize(); ++i) {
      const CIwBlocker C = m_connectingWalls[face][i];
      makeVProf(m_vProfiles[face], face, 0, C.xLeft - 20, 0);
      makeVProf(m_vProfiles[face], face, 1, C.xRight + 20, 0);
      if (freeStanding) {
        makeVProf(m_vProfiles[1 - face], 1 - face, 0, C.xLeft - 20, 0);
        makeVProf(m_vProfiles[1 - face], 1 - face, 1, C.xRight + 20, 0);
      }
      // Under a sloping top the two sides differ in height. The lower one decides, so the rails
      // are made only where the wall stays below the top on both sides.
      const double h = std::min(topHeightAt(C.xLeft - 20, face, nullptr), topHeightAt(C.xRight + 20, face, nullptr));
      if (std::fabs(C.angle) <= 1e-10 && isLessTol(C.zTop, h, 1e-10)) both(C, face, 0, 930 + 2 * face);
    }
  // Neighbour walls at the ends: a profile across the end when the
  // neighbour is thinner than this wall is deep, a cross profile over a
  // lower neighbour.
  for (int end = 0; end < 2; ++end) {
    const CIwBlocker* N = m_pNeighbourWalls[end];
    if (!N) continue;
    const double x = end == 0 ? getEndInset(1, 0, -1) : m_groundPts[3].x - getEndInset(1, 1, -1);
    const AcGeVector3d n = end == 0 ? X : -X;
    // The neighbour's x range is its thickness, and below its xLeft serves as a y position across
    // this wall.
    if (isLessTol(N->xRight - N->xLeft, w->m_depth, 1)) {
      const double y0 = N->xLeft - 20;
      // The profile ends at the lower of this wall's top and the neighbour's top, so it does not
      // stand above either.
      const double top = std::min(topHeightAt(x, 0, nullptr), N->zTop);
      if (CIwKonsProfil* p = vwparts::profileAlong(940 + end, AcGePoint3d(x, y0, 40), AcGePoint3d(x, y0, top), n, Z)) {
        AddProfile(p, m_addProfiles, kConnecting, 940 + end);
        connectTo(p, 942, p->getStartPoint() + n * 20 - Y * 20, -Y, Z);
        connectTo(p, 943, p->getEndPoint() + n * 20 + Y * 20, Y, -Z);
      }
    }
    // A neighbour can meet both conditions and then gets the upright and the cross profile, the
    // latter 20 mm above its top.
    if (isLessTol(N->zTop - N->zBottom, m_topPts[2 + end].z, 1e-10) && w->m_coupledAt[end])
      AddProfile(makeCrossProfile(x, N->zTop + 20, n, true, true), m_addProfiles, kConnecting, 944 + end);
  }
}
