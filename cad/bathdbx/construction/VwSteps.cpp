// The first steps of the pre-wall construction: floor rails and end insets,
// top rails, end profiles, studs and floor side profiles.
#include <cmath>
#include <numbers>

#include "construction/VwKonstruktion.h"
#include "construction/VwStepParts.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

using vwparts::attachOrDrop;
using vwparts::finite;
using vwparts::profileAlong;
using vwparts::storeInSlot;

namespace {

// Builds the frame from the outline points of the wall: floor rails, top rails, end profiles,
// studs, floor side profiles and the profiles that hold the modules. getEndInset tells the rail
// and end profile steps how far to stay inside each end, and profileAlong drops a profile the
// measures leave no room for. Order matters, because studs stand on the floor rails and avoid the
// end profiles, and connectors refer to rails made before. The results collect in shared lists
// indexed by face, in m_angles and m_doubleConnectors, or in the modules themselves.
constexpr double kPi = std::numbers::pi;
constexpr double kTenDegrees = 0.17453292519943295;
// X runs along the wall, Y from the front into the depth and Z upwards. Normals and connector
// directions below are built from these three.
const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;

constexpr const wchar_t* kFrontFloor = L"CVwKonstruktion::calcFrontFloor";
constexpr const wchar_t* kBackFloor = L"CVwKonstruktion::calcBackFloor";
constexpr const wchar_t* kRoofs = L"CVwKonstruktion::calcRoofs";
constexpr const wchar_t* kVProf = L"CVwKonstruktion::makeVProf";
constexpr const wchar_t* kFloorSide = L"CVwKonstruktion::makeZwaFloorSideProf";

// Turns a horizontal end inset e into a distance along a slope a for a rail lying h below the
// outline. Moving square to the slope also shifts the rail sideways, by tan(a) * h. Where the top
// falls to the right, the lower edge of the 40 mm rail sticks out farthest, hence h + 40. For a =
// -45 degrees and e = h = 25 this gives 35.4 + 65 = 100.4; for a level top just e.
double leftRailInset(double e, double a, double h) {
  return isLessTol(a, 0, 1e-10) ? e / std::cos(a) - std::tan(a) * (h + 40) : e / std::cos(a) - std::tan(a) * h;
}
// The mirror image of leftRailInset: here a rising top brings the lower edge outwards, so +45
// degrees gives the 100.4.
double rightRailInset(double e, double a, double h) {
  return isLessTol(a, 0, 1e-10) ? e / std::cos(a) + std::tan(a) * h : e / std::cos(a) + std::tan(a) * (h + 40);
}
// Half a mitre at the ridge: both neighbouring rails are shortened so that their 40 mm sections
// meet on the bisector. From 10 to -10 degrees this is tan(10 degrees) * 40, about 7.
double ridgeInset(double a1, double a2) { return std::fabs(std::tan((a2 - a1) / 2) * 40); }

// The rail of a top section from P to Q (see the rail geometry of the roofs).
CIwKonsProfil* topRail(int line, const AcGePoint3d& P, const AcGePoint3d& Q, double h, double f, double sP, double sQ) {
  const AcGeVector3d d = Q - P;
  // The length is checked before the direction is normalised, since coinciding points have none.
  if (!finite(P) || !finite(Q) || d.length() <= 1e-10) return nullptr;
  const AcGeVector3d u = d.normal();
  // For a rail running along X this normal points down, so a positive h lowers the rail below the
  // outline. Insets that use up the whole length turn start and end round, and profileAlong then
  // returns null.
  const AcGeVector3d n = Y.crossProduct(u);
  const AcGePoint3d start = P + u * sP + AcGeVector3d(0, f, 0) + n * h;
  const AcGePoint3d end = Q - u * sQ + AcGeVector3d(0, f, 0) + n * h;
  return profileAlong(line, start, end, n, u);
}

}  // namespace

// ---- end insets ----

bool CVwKonstruktion::isEndExposed(int end) const {
  // An end of 2 asks for both ends at once.
  if (end == 2) return isEndExposed(0) && isEndExposed(1);
  if (end < 0 || end > 1 || !m_pRidarud) return false;
  const CRidarud* w = m_pRidarud;
  const int k = w->m_endState[end];
  // The order of the tests matters: state 0 wins over whatever adjoins, while state 1 or a free
  // end rules exposure out before a neighbour is considered.
  if (k == 0) return true;
  if (k == 1 || m_pFreeEnds[end]) return false;
  if (const CIwBlocker* nb = m_pNeighbourWalls[end]) {
    // A neighbour less deep than this wall leaves part of the end open. One that is lower than the
    // back's top does so only if a wall is coupled there as well.
    if (isLessTol(nb->width(), w->m_depth, 1)) return true;
    const double backTop = m_topPts[end == 0 ? 2 : 3].z;
    return isLessTol(nb->height(), backTop, 1e-10) && w->m_coupledAt[end];
  }
  return !(k == 2 || k == 3);
}

// The inset is positive towards the middle of the wall; a negative one lets the profile run past
// the outline point. mode matters only for the adjoining front wall further down, where 1 is what
// the front top rail asks for.
double CVwKonstruktion::getEndInset(int face, int end, int mode) const {
  const CRidarud* w = m_pRidarud;
  if (!w || face < 0 || face > 1 || end < 0 || end > 1) return 0;
  const double D = w->m_depth;
  // The end shifts are scaled by the depth below, so a depth of zero has to leave before the
  // divisions.
  if (!(D > 0)) return 0;
  const double t = w->m_claddingThickness, sL = m_leftEndShift, sR = m_rightEndShift;
  const bool exposed = isEndExposed(end);
  double v = 0;
  // A slanted end is offset in proportion to the depth. The front profile lies between t and t +
  // 40, and the side that needs the larger inset counts. With D = 200, t = 25 and a left shift of
  // 100 this is 32.5, with -100 it is -12.5.
  if (face == 0) {
    if (end == 0)
      v = exposed ? t : sL < 0 ? sL * t / D : sL * (t + 40) / D;
    else
      v = exposed ? t : sR < 0 ? -(sR * (t + 40) / D) : -(sR * t / D);
  } else if (end == 1) {
    if (exposed)
      v = t;
    else if (w->m_mounting == 1)
      v = sR > 0 ? sR * (t + 40) / D : -(sR * t / D);
    else
      v = sR > 0 ? sR * 40 / D : 0;
  } else {
    // The back of a mounted wall has no cladding, so only its last 40 mm of depth count: a left
    // shift of -100 at D = 200 gives an inset of 20.
    if (exposed)
      v = t;
    else if (w->m_mounting == 1)
      v = sL > 0 ? -(sL * t / D) : -(sL * (t + 40) / D);
    else
      v = sL > 0 ? 0 : sL * (-40) / D;
  }
  const double shift = end == 0 ? sL : sR;
  if (m_pFreeEnds[end] && w->m_couplingKind[end] != 1) {
    // The frame runs on by the cladding thickness, measured along the slant: an angle of 0 and a
    // cladding of 25 add 25 to the length.
    v -= t / std::cos(w->m_slantAngle[end]);
  } else if (const CIwBlocker* nb = m_pNeighbourWalls[end]) {
    const double backTop = m_topPts[end == 0 ? 2 : 3].z;
    if (isZeroTol(shift, 1e-10) && (isGreaterTol(nb->height(), backTop, 1e-10) || isGreaterTol(nb->width(), D, 1)))
      v -= t;
  }
  if (face == 0 && isHarnekEdition() && !m_prefabricated && m_pAttachedWalls[end] && w->m_frontAt[end]) {
    const CRidarud* A = w->m_frontAt[end];
    const int r1 = w->m_roomHigh[0], r3 = w->m_roomHigh[2];
    bool holds = false;
    if (end == 0)
      holds = mode == 1 ? (r1 && A->m_roomHigh[2]) : (r1 == A->m_roomHigh[2]);
    else
      holds = mode == 1 ? ((r3 || A->m_roomHigh[0]) && r1 && A->m_roomHigh[2]) : (r3 == A->m_roomHigh[0]);
    // Replaces what was worked out so far instead of adding to it. An attached wall 200 wide with
    // a cladding of 25 gives 135.
    if (holds) v = m_pAttachedWalls[end]->width() - t - 40;
  }
  // A pre-assembled frame keeps a gap to what stands beside it: m_distMassiv at state 1,
  // m_halfDistInstwand at other states except 0.
  if (m_prefabricated) {
    if (w->m_endState[end] == 1)
      v += m_distMassiv;
    else if (w->m_endState[end] != 0)
      v += m_halfDistInstwand;
  }
  return v;
}

// ---- floor rails ----

void CVwKonstruktion::cutFloorAtOpenings(CIwProfilList& list, CIwKonsProfil* rail, const wchar_t* creator) {
  // Openings normally cut the floor rail only if they start at the floor; in a pre-assembled wall
  // of shape 0 each one does.
  const bool every = m_prefabricated && m_pRidarud->m_shape == 0;
  CIwKonsProfil* piece = rail;
  for (INT_PTR i = 0; i < m_openingBlockers.GetSize() && piece; ++i) {
    const CIwBlocker& o = m_openingBlockers[i];
    if (!every && !(std::fabs(o.zBottom) <= 1e-10)) continue;
    // Distances count from the current piece's own origin, which changes with each cut. A rail
    // from 25 with an opening from 1000 to 1800 is cut at 975 and 1775. Since the work goes on
    // with the right-hand piece, the openings have to come in ascending x; the first one that
    // yields no further piece ends the loop.
    CIwKonsProfil* next = piece->cut(o.xLeft - piece->origin.x, o.xRight - piece->origin.x);
    if (!next) break;
    AddProfile(next, list, creator, 210);
    piece = next;
  }
}

void CVwKonstruktion::calcFrontFloor() {
  const CRidarud* w = m_pRidarud;
  const double t = w->m_claddingThickness;
  const double z0 = m_prefabricated ? m_distBoden : 0, y0 = t + 20;
  // On a lower wall there is no front floor rail. The list stays empty, which makeVProf and
  // makeZwaFloorSideProf check before they take a start height or point from it.
  if (w->m_onLowerWallAtStart || w->m_onLowerWallAtEnd) return;
  double dL = getEndInset(0, 0, 0), dR = getEndInset(0, 1, 0);
  if (isHarnekEdition() && !m_prefabricated) {
    // The rail is lengthened into the coupled wall: a frame depth of 175 there adds 135.
    if (w->m_couplingKind[0] == 1 && w->m_coupledAt[0]) dL -= w->m_coupledAt[0]->getFrameDepth() - 40;
    if (w->m_couplingKind[1] == 1 && w->m_coupledAt[1]) dR -= w->m_coupledAt[1]->getFrameDepth() - 40;
  }
  CIwKonsProfil* rail =
      profileAlong(201, AcGePoint3d(m_groundPts[0].x + dL, y0, z0), AcGePoint3d(m_groundPts[1].x - dR, y0, z0), Z, X);
  if (!rail) return;
  // The rail is listed before it is cut, so the pieces follow it from left to right and front()
  // and back() are the wall's left and right ends.
  AddProfile(rail, m_railProfiles[0][0], kFrontFloor, 202);
  cutFloorAtOpenings(m_railProfiles[0][0], rail, kFrontFloor);
}

void CVwKonstruktion::calcBackFloor() {
  const CRidarud* w = m_pRidarud;
  // Only a free-standing wall has a back floor rail; a mounted one leaves the list empty.
  if (w->m_mounting != 1) return;
  const double t = w->m_claddingThickness, D = w->m_depth;
  const double z0 = m_prefabricated ? m_distBoden : 0, y0 = D - t - 20;
  const double dL = getEndInset(1, 0, -1), dR = getEndInset(1, 1, -1);
  CIwKonsProfil* rail =
      profileAlong(221, AcGePoint3d(m_groundPts[2].x + dL, y0, z0), AcGePoint3d(m_groundPts[3].x - dR, y0, z0), Z, X);
  if (!rail) return;
  AddProfile(rail, m_railProfiles[1][0], kBackFloor, 222);
  cutFloorAtOpenings(m_railProfiles[1][0], rail, kBackFloor);
}

// ---- top rails ----

void CVwKonstruktion::cutTopAtOpenings(CIwProfilList& list, CIwKonsProfil* rail, bool front) {
  const bool prefabFirstShape = m_prefabricated && m_pRidarud->m_shape == 0;
  // The height is read once at the start of the rail and the cuts use plain x distances, which is
  // why calcRoofs calls this for level rails only.
  const double zr = rail->getStartPoint().z;
  CIwKonsProfil* piece = rail;
  for (INT_PTR i = 0; i < m_openingBlockers.GetSize(); ++i) {
    const CIwBlocker& o = m_openingBlockers[i];
    // An opening counts when its top comes within 40 mm below the rail's line or higher. With the
    // rail at 2400, a door up to 2360 cuts it and one up to 2300 does not.
    const bool reaches = o.zTop >= zr - 40;
    bool counts = reaches;
    if (prefabFirstShape) counts = front ? (reaches || !isHarnekEdition()) : true;
    if (!counts) continue;
    // Unlike at the floor, an opening that yields no second piece does not end the loop; the same
    // piece is tried with the next one.
    if (CIwKonsProfil* next = piece->cut(o.xLeft - piece->origin.x, o.xRight - piece->origin.x)) {
      AddProfile(next, list, kRoofs, 310);
      piece = next;
    }
  }
}

// The top rails of the front and back: sections between the outline's and the ridges' points for the
// sloped shapes, straight rails for the others, with their connectors.
void CVwKonstruktion::calcRoofs() {
  CRidarud* w = m_pRidarud;
  const double t = w->m_claddingThickness, D = w->m_depth, L = w->m_length;
  const bool free = w->m_mounting == 1, harnek = isHarnekEdition();
  const double fFront = t + 20, fBack = free ? -(t + 20) : -20;
  // How far the rail lies below the outline: the cladding thickness where the section is not
  // room-high, otherwise the fitting gap of a pre-assembled wall or nothing.
  auto topInset = [&](int section) { return w->m_roomHigh[section] == 0 ? t : m_prefabricated ? m_distMassiv : 0; };
  CIwProfilList& frontList = m_railProfiles[0][1];
  CIwProfilList& backList = m_railProfiles[1][1];

  if (w->m_shape == 0 || w->m_shape == 3) {
    const double a = w->m_sectionAngle[0];
    double h = 0;
    if (w->m_roomHigh[0] == 0)
      h = w->m_shape == 0 ? t : (std::fabs(w->m_flatTopDepth) > 1e-10 ? t : 0);
    else
      h = m_prefabricated ? m_distMassiv : 0;
    double sP = leftRailInset(getEndInset(0, 0, 1), a, h), sQ = rightRailInset(getEndInset(0, 1, 1), a, h);
    if (harnek && !m_prefabricated) {
      // The right end takes its flag from index 2, even for a single section.
      const int sectionHigh[2] = {w->m_roomHigh[0], w->m_roomHigh[2]};
      double* inset[2] = {&sP, &sQ};
      for (int e = 0; e < 2; ++e) {
        if (w->m_couplingKind[e] == 1) {
          if (w->m_coupledAt[e]) *inset[e] -= w->m_coupledAt[e]->getFrameDepth() - 40;
        } else if (w->m_couplingKind[e] != 3 && w->m_frontAt[e] && !sectionHigh[e]) {
          *inset[e] += 40;
        }
      }
    }
    const bool level = std::fabs(a) <= 1e-10;
    CIwKonsProfil* front = topRail(301, m_topPts[0], m_topPts[1], h, fFront, sP, sQ);
    CIwKonsProfil* frontLast = front;
    if (front) {
      AddProfile(front, frontList, kRoofs, 302);
      if (level) cutTopAtOpenings(frontList, front, true);
      // Cutting may have added pieces, so the right-hand fittings need the last one in the list
      // and not the rail first made.
      frontLast = frontList.back();
    }
    if (!w->hasFrameRoom(1, w->m_roomHigh[0])) return;
    double eL = getEndInset(1, 0, -1), eR = getEndInset(1, 1, -1);
    if (const CRidarud* upper = w->m_wallOnTop) {
      const double zc = m_topPts[2].z - t;
      if (upper->m_endValue[0]) {
        // The search runs from the inner end of the upper wall towards its outer end, so it meets
        // the innermost module first. The back rail then starts 140 mm left of that module.
        const CIwBlocker* m = findModuleAlong(AcGePoint3d(upper->m_length, 0, zc), AcGePoint3d(0, 0, zc));
        // Without a module the rail begins under the end of the upper wall: a length of 900, a
        // cladding of 25 and an inset of 25 give 860.
        eL = m ? m->xLeft - 140 : upper->m_length - (t + 40) + eL;
      }
      if (upper->m_endValue[1]) {
        const CIwBlocker* m = findModuleAlong(AcGePoint3d(L - upper->m_length, 0, zc), AcGePoint3d(L, 0, zc));
        eR = m ? L - m->xRight - 140 : upper->m_length - (t + 40) + eR;
      }
    }
    double bP = leftRailInset(eL, a, h), bQ = rightRailInset(eR, a, h);
    // These remember how far the coupling or back wall moved each rail end. The connectors below
    // use them to get back to the place before the move: a dL of -135 lengthens the rail to the
    // left, and subtracting u * dL brings the connector 135 in again.
    double dL = 0, dR = 0;
    if (harnek && !m_prefabricated && w->m_mounting == 0) {
      const int sectionHigh[2] = {w->m_roomHigh[0], w->m_roomHigh[2]};
      double* inset[2] = {&bP, &bQ};
      double* shift[2] = {&dL, &dR};
      for (int e = 0; e < 2; ++e) {
        if (w->m_continuation[e]) continue;
        const CRidarud* c = w->m_coupledAt[e];
        if (c && !sectionHigh[e] && w->m_couplingKind[e] == 2 && w->m_slantAngle[e] < 0.1 && c->m_mounting == 0) {
          *shift[e] = -(c->getFrameDepth() - 40);
          *inset[e] += *shift[e];
        }
        if (w->m_backAt[e] && !sectionHigh[e]) {
          *shift[e] = w->m_backAt[e]->getFrameDepth() - 40;
          *inset[e] += *shift[e];
        }
      }
    }
    CIwKonsProfil* back = topRail(321, m_topPts[2], m_topPts[3], h, fBack, bP, bQ);
    if (!back) return;
    AddProfile(back, backList, kRoofs, 322);
    if (w->m_roomHigh[0] == 0) back->rotateAboutAxis(-kPi / 2);
    // The rotation is about the rail's own axis, so the direction still runs from left to right
    // and can serve the fittings at both ends.
    const AcGeVector3d u = back->direction;
    if (harnek && w->m_coupledAt[0] && w->m_roomHigh[0] == 0) {
      if (w->m_couplingKind[0] == 2 && w->m_slantAngle[0] < 0.1) {
        attachOrDrop(back, new CIwKonsConnector(331, back->getAxisStartPoint() - u * dL - Y * 20, u, -Y, 0, false));
        if (isFreeInnerCornerAtEnd(w, 0) && frontLast)
          storeInSlot(frontLast, 0,
                      new CIwKonsConnector(333, frontLast->getAxisStartPoint() + u * dL + Y * 20, u, Y, 0, false));
      } else if (w->m_couplingKind[0] == 3) {
        if (w->m_coupledAt[0]->getDepth() > D && m_frameDepth >= 145)
          attachOrDrop(
              back, new CIwKonsConnector(336, back->getStartPoint() - Y * (w->getFrameDepth() - 40), u, Y, 0, false));
      }
    }
    if (harnek && !m_prefabricated && w->m_coupledAt[1] && w->m_roomHigh[2] == 0 && w->m_couplingKind[1] == 2 &&
        w->m_slantAngle[1] < 0.1) {
      attachOrDrop(back, new CIwKonsConnector(341, back->getAxisEndPoint() + u * dR - Y * 20, -u, -Y, 0, false));
      if (isFreeInnerCornerAtEnd(w, 1) && frontLast)
        storeInSlot(frontLast, 1,
                    new CIwKonsConnector(343, frontLast->getAxisEndPoint() + u * dR + Y * 20, -u, Y, 0, false));
    }
    if (level) cutTopAtOpenings(backList, back, false);
    return;
  }

  if (w->m_shape != 1 && w->m_shape != 2) return;
  // Sections of shapes 1 and 2 between the outline and ridge points.
  const int sections = w->m_shape == 1 ? 2 : 3;
  // Each section k runs from entry k to entry k + 1, except that the last one ends at entry 3.
  // With two sections entry 2 only fills the table.
  const AcGePoint3d frontPts[4] = {m_topPts[0], m_topPts[4], sections == 3 ? m_topPts[5] : m_topPts[1], m_topPts[1]};
  const AcGePoint3d backPts[4] = {m_topPts[2], m_topPts[6], sections == 3 ? m_topPts[7] : m_topPts[3], m_topPts[3]};
  for (int k = 0; k < sections; ++k) {
    const double a = w->m_sectionAngle[k];
    const double h = topInset(k);
    const bool first = k == 0, last = k == sections - 1;
    const int endIdx = last ? 3 : k + 1;
    for (int face = 0; face < 2; ++face) {
      // A section of the back gets a rail if it is not room-high or if the wall is free-standing.
      if (face == 1 && !(w->m_roomHigh[k] == 0 || free)) continue;
      // The end inset applies only at the outer ends of the wall; inner joints take the mitre. The
      // tests for first and last also keep k - 1 and k + 1 within the angle array.
      const double sP = first ? leftRailInset(getEndInset(face, 0, -1), a, h) : ridgeInset(w->m_sectionAngle[k - 1], a);
      const double sQ = last ? rightRailInset(getEndInset(face, 1, -1), a, h) : ridgeInset(a, w->m_sectionAngle[k + 1]);
      const AcGePoint3d* pts = face == 0 ? frontPts : backPts;
      CIwKonsProfil* rail = topRail(351 + 10 * k + face, pts[k], pts[endIdx], h, face == 0 ? fFront : fBack, sP, sQ);
      if (!rail) continue;
      AddProfile(rail, face == 0 ? frontList : backList, kRoofs, 352 + 10 * k + face);
      if (face == 1 && w->m_roomHigh[k] == 0) rail->rotateAboutAxis(-kPi / 2);
    }
  }
}

// ---- end profiles ----

bool CVwKonstruktion::useWallAngle(int end, int level) const {
  if (!m_prefabricated || !isHarnekEdition()) return false;
  const CRidarud* w = m_pRidarud;
  // level is 0 for the bottom and 1 for the top. With modules, or when the wall is no taller than
  // it is long, both ends get an angle at the top only. A tall wall without modules gets them at
  // the left end, top and bottom.
  if (w->m_modules.GetSize() > 0 || !(w->m_height[1] > w->m_length)) return level == 1;
  return end == 0;
}

// The end profiles of the front and back with their connectors or angles, double connectors to a
// pre-wall coupled at the right end and between the end profiles of a slim pre-assembled wall.
void CVwKonstruktion::calcEndProfiles() {
  CRidarud* w = m_pRidarud;
  const double t = w->m_claddingThickness, D = w->m_depth;
  const bool free = w->m_mounting == 1, harnek = isHarnekEdition();
  const double z0 = m_prefabricated ? m_distBoden : 0;
  // The profile stands on the 40 mm floor rail; on a lower wall there is no such rail and it
  // starts at the base.
  const double lb = (w->m_onLowerWallAtStart || w->m_onLowerWallAtEnd) ? 0 : 40;
  // Angles go to the common list, while connectors hang on the profile and are deleted if it has
  // no free slot.
  auto fitting = [&](CIwKonsProfil* p, bool angle, const AcGePoint3d& at, const AcGeVector3d& d, const AcGeVector3d& n,
                     double a, int line) {
    if (angle)
      m_angles.push_back(new CIwKonsWinkel(line, at, d, n, L"Winkel3", false));
    else
      attachOrDrop(p, new CIwKonsConnector(line, at, d, n, a, false));
  };
  const double shift[2] = {m_leftEndShift, m_rightEndShift};

  // Front end profiles.
  for (int e = 0; e < 2; ++e) {
    const double sign = e == 0 ? 1 : -1;  // inwards along x
    const double inset = getEndInset(0, e, -1);
    const double x = e == 0 ? m_groundPts[0].x + inset : m_groundPts[1].x - inset;
    // A fallback for the case that getTopAt has no answer for this wall.
    double hTop = m_topPts[e].z - t - 40, slope = 0;
    // The profile's line is its outer face, so 40 mm inwards is the inner face, and the height is
    // taken there.
    getTopAt(x + sign * 40, 0, hTop, slope);
    CIwKonsProfil* p =
        profileAlong(401 + e, AcGePoint3d(x, t + 20, z0 + lb), AcGePoint3d(x, t + 20, hTop), X * sign, Z);
    if (!p) continue;
    // A repeated run replaces the earlier profile. It is deleted only once the new one exists, so
    // a failed attempt keeps the old one.
    delete m_cornerProfiles[0][e];
    m_cornerProfiles[0][e] = p;
    // Fittings sit on the inner face, 40 mm from the profile's line. For an inactive profile this
    // drops to 0, because no body takes up that width.
    double d = 40;
    bool fittings = true;
    // Where another wall supplies the post, the profile is switched off or shifted but not
    // removed, since later steps read its position. fittings tells separately whether connectors
    // are still wanted.
    if (harnek && !m_prefabricated) {
      const CRidarud* c = w->m_coupledAt[e];
      if (m_pFreeEnds[e]) {
        if (w->m_couplingKind[e] == 1 && c) {
          p->transformBy(AcGeMatrix3d::translation(X * (-sign * (c->getFrameDepth() - 40))));
          p->setActive(false);
        } else if (w->m_couplingKind[e] == 2 && getRoomHighAtEnd(w, e) == 0 && c && c->m_mounting == 1 &&
                   getRoomHighAtEnd(c, e)) {
          p->setActive(false);
          fittings = false;
        } else if (w->m_continuation[e]) {
          p->transformBy(AcGeMatrix3d::translation(X * (-sign * 40)));
        } else if (w->m_slantAngle[e] < 0.1) {
          p->setActive(false);
        }
      } else if (const CIwBlocker* nb = m_pNeighbourWalls[e]; nb && w->m_couplingKind[e] == 3) {
        const bool deepMounted = w->m_mounting == 0 && m_frameDepth >= 145;
        if (isLessTol(D, nb->width(), 1) && deepMounted) {
          p->setActive(false);
          fittings = false;
        }
        if (isLessTol(hTop + 40 + t, nb->height(), 1) && deepMounted) p->setActive(false);
      }
      if (isFreeInnerCornerAtEnd(w, e)) p->setActive(false);
      if (!p->active) d = 0;
      if (free && w->m_couplingKind[e] == 2) fittings = false;
    }
    if (!fittings) continue;
    const AcGePoint3d bottom = p->getStartPoint() + X * (sign * d), top = p->getEndPoint() + X * (sign * d);
    const bool square = std::fabs(shift[e]) <= 1e-10;
    if (e == 0) {
      const CRidarud* c = w->m_coupledAt[0];
      if (w->m_endState[0] == 1 && square && !m_prefabricated) {
        // against a building wall: no bottom fitting
      } else if (w->m_endState[0] != 1 && w->m_couplingKind[0] == 3) {
        if (useWallAngle(0, 0))
          fitting(p, true, bottom, X, Z, 0, 411);
        else if (m_prefabricated || (c && !isZeroTol(c->getFrameDepth() - m_frameDepth, 1)))
          fitting(p, false, bottom, X, Z, 0, 412);
      } else {
        fitting(p, useWallAngle(0, 0), bottom, X, Z, 0, 413);
      }
      // A room-high, square end needs no top fitting at a building wall. At another end it gets
      // one unless the top rises by ten degrees or more.
      if (w->m_roomHigh[0] == 0 || !square || m_prefabricated ||
          (w->m_endState[0] != 1 && w->m_sectionAngle[0] < kTenDegrees))
        fitting(p, useWallAngle(0, 1), top, X, -Z, -w->m_sectionAngle[0], 414);
    } else {
      if (w->m_endState[1] != 1 || !square || m_prefabricated) fitting(p, false, bottom, -X, Z, 0, 421);
      if (w->m_roomHigh[2] == 0 || !square || m_prefabricated ||
          (w->m_endState[1] != 1 && w->m_sectionAngle[2] > -kTenDegrees))
        fitting(p, useWallAngle(1, 1), top, -X, -Z, w->m_sectionAngle[2], 422);
    }
  }

  // Double connectors to a pre-wall coupled in line at the right end.
  CIwKonsProfil* fr = m_cornerProfiles[0][1];
  // Both front rails give the heights of the connectors, so they have to be made before this step
  // and must not be empty.
  if (m_prefabricated && w->m_endState[1] == 2 && w->m_couplingKind[1] == 3 && fr && !m_railProfiles[0][0].empty() &&
      !m_railProfiles[0][1].empty() && m_railProfiles[0][0].front() && m_railProfiles[0][1].back()) {
    const AcGeVector3d off(m_halfDistInstwand, 20, 0);
    AcGePoint3d Pb = fr->getStartPoint() + off, Pt = fr->getEndPoint() + off;
    Pb.z = m_railProfiles[0][0].front()->getAxisStartPoint().z + 180;
    Pt.z = m_railProfiles[0][1].back()->getAxisStartPoint().z - 180;
    // If the coupled wall is lower, the upper connector has to stay below that wall's top: a
    // height of 1200 with a cladding of 25 gives 955.
    if (const CRidarud* c = w->m_coupledAt[1]; c && isLessTol(c->m_height[0], Pt.z, 1e-10))
      Pt.z = c->m_height[0] - (t + 20 + 200);
    const double len = Pb.distanceTo(Pt);
    if (std::isfinite(len) && len < 1e6) {
      // One connector at each end and n between them keep the spacing at no more than about 800. A
      // length of 2000 gives n = 2 and steps of 666.7.
      const int n = static_cast<int>(std::trunc(std::trunc(len) / 800));
      const double step = len / (n + 1);
      auto place = [&](const AcGePoint3d& at, int line) {
        m_doubleConnectors.push_back(new CIwKonsDoubleConnector(line, at, Y, X, m_halfDistInstwand + 20, 133));
      };
      place(Pb, 431);
      place(Pt, 432);
      for (int k = 1; k <= n; ++k) place(Pb + Z * (k * step), 433);
    }
  }

  // Back end profiles.
  if (!w->hasFrameRoom(0, 1)) return;
  for (int e = 0; e < 2; ++e) {
    const CRidarud* c = w->m_coupledAt[e];
    const CIwBlocker* nb = m_pNeighbourWalls[e];
    // A mounted wall gets a back end profile only where the end stays open: at state 0, beside a
    // coupled neighbour whose top is lower, or, in the Harnek edition, beside a less deep coupled
    // wall.
    const bool made = w->m_endState[e] == 0 || free || (nb && isLessTol(nb->zTop, m_topPts[2 + e].z, 1e-10) && c) ||
                      (harnek && c && isLessTol(c->getDepth(), D, 1));
    if (!made) continue;
    const double sign = e == 0 ? 1 : -1;
    // This profile faces the front, so its line runs through the middle of its width. Hence 20
    // more than the inset, and a height sample only 20 further in.
    const double inset = getEndInset(1, e, -1) + 20;
    const double x = e == 0 ? m_groundPts[2].x + inset : m_groundPts[3].x - inset;
    double hTop = m_topPts[2 + e].z - t - 40, slope = 0;
    getTopAt(x + sign * 20, 1, hTop, slope);
    const double y = free ? D - t : D;
    double zStart = free ? z0 + 40 : z0;
    if (!free && w->m_slimPreassembly) zStart += 300;
    CIwKonsProfil* p = profileAlong(441 + e, AcGePoint3d(x, y, zStart), AcGePoint3d(x, y, hTop), -Y, Z);
    if (!p) continue;
    delete m_cornerProfiles[1][e];
    m_cornerProfiles[1][e] = p;
    // At a building wall the profile is turned a quarter round its axis, in opposite senses at the
    // two ends.
    if (w->m_endState[e] == 1) p->rotateAboutAxis(sign * kPi / 2);
    if ((free && w->m_couplingKind[e] == 2) || (w->m_backAt[e] && !free && !m_prefabricated) ||
        (w->m_couplingKind[e] == 3 && nb && isLessTol(hTop + 40 + t, nb->height(), 1)) || isFreeInnerCornerAtEnd(w, e))
      p->setActive(false);
    // Fittings are for free-standing or pre-assembled walls. An inactive profile gets them only
    // for coupling kind 3.
    if (!(free || m_prefabricated) || !(p->active || w->m_couplingKind[e] == 3)) continue;
    // For an inactive profile the fittings change from its inner to its outer side.
    const double d = p->active ? 20 : -20;
    const AcGeVector3d in = X * (sign * d);
    if (free && (w->m_endState[e] != 1 || m_prefabricated)) {
      if (e == 0)
        fitting(p, useWallAngle(0, 0), p->getStartPoint() + in - Y * 20, X, Z, 0, 451);
      else
        fitting(p, false, p->getStartPoint() + in - Y * 20, -X, Z, 0, 452);
    }
    const int high = w->m_roomHigh[e == 0 ? 0 : 2];
    const double a = w->m_sectionAngle[e == 0 ? 0 : 2];
    const bool slopeOk = e == 0 ? a < kTenDegrees : a > -kTenDegrees;
    if (w->hasFrameRoom(1, high) && (high == 0 || w->m_endState[e] != 1) && slopeOk)
      fitting(p, useWallAngle(e, 1), p->getEndPoint() + in - Y * 20, X * sign, -Z, e == 0 ? -a : a, 453 + e);
  }

  // Slim pre-assembled mounted wall: double connectors between the end profiles.
  if (w->m_mounting == 0 && w->m_slimPreassembly && (w->m_endState[0] == 0 || w->m_endState[1] == 0)) {
    double s = w->m_roomHigh[0] ? 1200 : 500;
    if (harnek) s = 650;
    for (int e = 0; e < 2; ++e) {
      CIwKonsProfil* back = m_cornerProfiles[1][e];
      CIwKonsProfil* front = m_cornerProfiles[0][e];
      if (w->m_endState[e] != 0 || !back || !std::isfinite(back->length) || back->length > 1e6) continue;
      // Rounding up makes s the largest spacing allowed: 2400 at 500 gives five fields, so four
      // connectors 480 apart. A length of exactly 2000 gives three, 500 apart.
      const int n = static_cast<int>(std::ceil(back->length / s)) - 1;
      const double step = back->length / (n + 1);
      for (int k = 1; k <= n && front; ++k) {
        // Counted down from the top end, so a raised foot of the profile does not shift the count.
        const double z = back->getEndPoint().z - k * step;
        const AcGeVector3d fn = front->getNormal();
        const AcGePoint3d at(front->getStartPoint().x + 40 * fn.x, front->getStartPoint().y + m_midProfileOffset, z);
        m_doubleConnectors.push_back(
            new CIwKonsDoubleConnector(461, at, fn, fn.crossProduct(Z), m_midProfileOffset, m_frameDepth));
      }
    }
  }
}

// ---- studs ----

CIwKonsConnector* CVwKonstruktion::topConnector(const CIwKonsProfil* stud, double s, int line) const {
  // The connector returned belongs to the caller, and makeVProf passes it on to attachOrDrop or
  // storeInSlot. Null is a normal answer for a slope that has no matching part.
  const AcGeVector3d n = stud->getNormal();
  const AcGePoint3d end = stud->getEndPoint();
  if (std::fabs(s) <= 1e-10) return new CIwKonsConnector(line, end + n * 40, n, -Z, 0, false);
  if (!isHarnekEdition()) {
    const AcGeVector3d d = s < 0 ? X : -X;
    // The connector points downhill. If that is the side the stud faces, it moves 40 mm to the
    // stud's other face; otherwise it stays on the stud's line.
    const AcGePoint3d at = d.isEqualTo(n) ? end + n * 40 : end;
    return new CIwKonsConnector(line, at, d, -Z, std::fabs(s), false);
  }
  // Here there is a slanted connector for 45 degrees only, with a tolerance of 0.01 radians.
  if (!isZeroTol(std::fabs(s) - 0.7853981633974483, 0.01)) return nullptr;
  const AcGeVector3d p(std::cos(s), 0, std::sin(s));
  // Square to the slope direction p: the products cos * sin and -sin * cos cancel out.
  const AcGeVector3d d(std::sin(s), 0, -std::cos(s));
  return new CIwKonsConnector(line, s > 0 ? end - X * 40 : end, d, s > 0 ? -p : p, std::fabs(s), true);
}

CIwKonsProfil* CVwKonstruktion::makeVProf(CIwProfilList& list, int face, int side, double x, int kind, double zAbove) {
  const CRidarud* w = m_pRidarud;
  if (!w || face < 0 || face > 1 || !std::isfinite(x)) return nullptr;
  const double t = w->m_claddingThickness, D = w->m_depth;
  // The stud is checked against both end profiles and the studs of its face, whichever list it
  // will go to.
  std::vector<const CIwKonsProfil*> existing;
  if (m_cornerProfiles[face][0]) existing.push_back(m_cornerProfiles[face][0]);
  for (const CIwKonsProfil* p : m_vProfiles[face])
    if (p) existing.push_back(p);
  if (m_cornerProfiles[face][1]) existing.push_back(m_cornerProfiles[face][1]);
  for (const CIwKonsProfil* p : existing) {
    const double a = std::fabs(p->getAxisStartPoint().x - x);
    if (!isLessTol(a, 40, 1e-10)) continue;
    // A stud within 1 mm counts as the same one and is not made again, so modules side by side can
    // ask for the same place. Between 1 and 40 mm the clash is only reported and the stud is still
    // made.
    if (a <= 1) return nullptr;
    bathPrint(bathTranslate(L"\nKollision zweier Vertikalstäbe.") + L"\n");
  }
  const double zb = m_prefabricated ? m_distBoden : 0;
  const double y = face == 0 ? t + 20 : (w->m_mounting == 1 ? D - t - 20 : D - 20);
  // x is the axis of the 40 mm stud while its line lies on one face, so the line is 20 to the side
  // opposite the normal. x = 1000 with side 1 gives 980.
  const double xr = side == 1 ? x - 20 : x + 20;
  const AcGeVector3d n = side == 1 ? X : -X;
  double h = m_topPts[face == 0 ? 0 : 2].z - t - 40, s = 0;
  getTopAt(x, face, h, s);
  if (x > 500) {
    // Near a change of slope the connector takes the slope found 65 mm further left; the stud's
    // height remains the one at x.
    double h2 = h, s2 = s;
    getTopAt(x - 65, face, h2, s2);
    if (s2 != s) s = s2;
  }
  // The stud starts on top of the floor rail if there is one, so the floor rails have to be made
  // first. A positive zAbove replaces this start; zero or less means it is not given.
  double bottom = zb + (m_railProfiles[face][0].empty() ? 0 : 40);
  const bool above = zAbove > DBL_MIN;
  if (above) bottom = zAbove;
  CIwKonsProfil* stud = profileAlong(501, AcGePoint3d(xr, y, bottom), AcGePoint3d(xr, y, h), n, Z);
  if (!stud) return nullptr;
  stud->kind = kind;
  AddProfile(stud, list, kVProf, 502);
  if (above) stud->addTag(L"VProfAboveElement", kVProf, 503);
  // The bottom connector is attached before the top one, which is what lets the code below treat
  // slot 1 as the top.
  attachOrDrop(stud, new CIwKonsConnector(504, stud->getStartPoint() + n * 40, n, Z, 0, false));
  if (CIwKonsConnector* top = topConnector(stud, s, 505)) attachOrDrop(stud, top);
  if (isHarnekEdition()) return stud;

  // Holds the stud and the parts cut from it, because a later opening may cut any of them.
  std::vector<CIwKonsProfil*> pieces = {stud};
  for (INT_PTR i = 0; i < m_openingBlockers.GetSize(); ++i) {
    const CIwBlocker& o = m_openingBlockers[i];
    if (isGreaterOrEqualTol(o.xLeft, xr, 1e-10) || isLessOrEqualTol(o.xRight, xr, 1e-10)) continue;
    // The count is fixed before the loop, so a part created by this opening is not cut by it
    // again.
    for (size_t k = 0, count = pieces.size(); k < count; ++k) {
      CIwKonsProfil* piece = pieces[k];
      const double zs = piece->getStartPoint().z;
      // The cut leaves 40 mm free below and above the opening. For a piece starting at 40 and an
      // opening from 900 to 1500, the lower part ends at 860 and the upper one starts at 1540.
      CIwKonsProfil* upper = piece->cut(o.zBottom - zs - 40, o.zTop - zs + 40);
      if (!upper) continue;
      AddProfile(upper, list, kVProf, 511);
      // The upper connector goes to the lower part, and the slot it came from is cleared so that
      // one profile holds it. The upper part then gets new connectors at both ends.
      piece->attached[1] = upper->attached[1];
      upper->attached[1] = nullptr;
      attachOrDrop(upper, new CIwKonsConnector(512, upper->getStartPoint() + n * 40, n, Z, 0, false));
      if (CIwKonsConnector* top = topConnector(upper, s, 513)) storeInSlot(upper, 1, top);
      pieces.push_back(upper);
    }
    if (o.extent > 0) {
      const double xn = stud->getAxisStartPoint().x - 20;
      const double yn = o.type != 0 ? t + 20 : m_frameDepth;
      // A niche open to the top ends under the top rail.
      const AcGePoint3d a(xn, yn, o.zBottom), b(xn, yn, std::min(o.zTop, h));
      // An equal niche profile may already be listed; comparing both end points avoids a second
      // one in the same place.
      bool known = false;
      for (const CIwKonsProfil* q : m_addProfiles)
        if (q && q->getStartPoint().isEqualTo(a) && q->getEndPoint().isEqualTo(b)) known = true;
      if (!known) {
        if (CIwKonsProfil* niche = profileAlong(521, a, b, X, Z)) {
          attachOrDrop(niche, new CIwKonsConnector(522, niche->getStartPoint() + n, n, Z, 0, false));
          AddProfile(niche, m_addProfiles, kVProf, 523);
        }
      }
    }
  }
  // The original stud is returned, which after cuts is its lowest part; the others are reachable
  // through the list only.
  return stud;
}

CIwKonsProfil* CVwKonstruktion::makeZwaFloorSideProf(int end) {
  const CRidarud* w = m_pRidarud;
  if (!w || end < 0 || end > 1) return nullptr;
  const double t = w->m_claddingThickness, D = w->m_depth;
  const CIwProfilList& floor = m_railProfiles[0][0];
  AcGePoint3d P;
  if (!floor.empty() && floor.front() && floor.back()) {
    // The side profile starts at the back edge of the front floor rail, 20 mm in from the rail's
    // end. Without a rail the end profile gives the place, and without either there is nothing to
    // start from.
    P = end == 0 ? floor.front()->getStartPoint() + X * 20 + Y * 20 : floor.back()->getEndPoint() - X * 20 + Y * 20;
  } else if (const CIwKonsProfil* c = m_cornerProfiles[0][end]) {
    const AcGePoint3d a = c->getAxisStartPoint();
    P = AcGePoint3d(a.x, a.y + 20, 0);
  } else {
    return nullptr;
  }
  AcGePoint3d Q = P;
  const CIwBlocker* nb = m_pNeighbourWalls[end];
  if (w->m_mounting == 1)
    Q.y = D - t - 40;
  else if (nb && isLessTol(nb->width(), D, 1) && !isHarnekEdition())
    Q.y = nb->xLeft;
  else
    Q.y = w->hasFrameRoom(0, 1) ? D - 40 : D;
  CIwKonsProfil* R = profileAlong(601, P, Q, Z, Y);
  if (!R) return nullptr;
  // In this range of frame depths the profile is raised by 65 and returned at once, so the extra
  // profile and the connectors below do not apply.
  if (m_prefabricated && isGreaterOrEqualTol(m_frameDepth, 145, 1e-10) && isLessTol(m_frameDepth, 210, 1e-10)) {
    R->transformBy(AcGeMatrix3d::translation(Z * 65));
    attachOrDrop(R, new CIwKonsConnector(603, R->getStartPoint() + Z * 40, Y, Z, 0, false));
    if (w->hasFrameRoom(0, 1)) attachOrDrop(R, new CIwKonsConnector(604, R->getEndPoint(), -Y, -Z, 0, false));
    return R;
  }
  if (m_prefabricated && m_frameDepth >= 115 && m_frameDepth < 146) {
    // A second profile 180 mm higher goes to m_addProfiles and is noted in m_pLastSideProfile. The
    // caller receives only the lower one, which is not yet in any list.
    if (CIwKonsProfil* R2 = profileAlong(611, P + Z * 180, Q + Z * 180, Z, Y)) {
      attachOrDrop(R2, new CIwKonsConnector(612, R2->getStartPoint() + Z * 40, Y, Z, 0, false));
      AddProfile(R2, m_addProfiles, kFloorSide, 613);
      m_pLastSideProfile = R2;
      if (!isHarnekEdition()) {
        const double k = end == 0 ? 1 : -1;
        auto* a = new CIwKonsWinkel(614, R2->getEndPoint() + X * (20 * k) + Z * 20, Y, X * (-k), L"Winkel2", false);
        a->setDescription(L"Winkel", 614);
        m_angles.push_back(a);
      }
    }
  }
  const bool both = w->m_mounting == 1 || m_prefabricated ||
                    ((w->m_onLowerWallAtStart || w->m_onLowerWallAtEnd) && isGreaterTol(m_frameDepth, 240, 1e-10));
  if (both) {
    attachOrDrop(R, new CIwKonsConnector(621, R->getStartPoint() + Z * 40, Y, Z, 0, false));
    // For free-standing and pre-assembled walls the rear connector needs a frame depth of 210 or
    // more. A pre-assembled frame of 120 keeps the front one only.
    if (isGreaterOrEqualTol(m_frameDepth, 210, 1e-10) || !(w->m_mounting == 1 || m_prefabricated))
      attachOrDrop(R, new CIwKonsConnector(622, Q + Z * 40, -Y, Z, 0, false));
  }
  return R;
}

// ---- element profiles ----

void CVwKonstruktion::calcElementProfiles() {
  CRidarud* w = m_pRidarud;
  if (!w) return;
  if (isHarnekEdition()) {
    harnekHoldingProfiles();
    return;
  }
  const double c = w->m_claddingThickness;
  const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;
  const bool freeStanding = w->m_mounting == 1;
  // The front is measured from the first ground point plus the left end shift, the back from its
  // own ground point and 20 mm in front of the back cladding.
  auto F = [&](double x, double y, double z) { return m_groundPts[0] + X * (x + m_leftEndShift) + Y * y + Z * z; };
  auto B = [&](double x, double z) { return m_groundPts[2] + X * x - Y * (c + 20) + Z * z; };
  auto rail = [&](int list, const AcGePoint3d& a, const AcGePoint3d& b, const AcGeVector3d& n, int line) {
    CIwKonsProfil* r = profileAlong(line, a, b, n, X);
    // A module without width yields no rail, and then no connectors either.
    if (!r) return;
    AddProfile(r, m_elementProfiles[list], L"CVwKonstruktion::calcElementProfiles", line);
    attachOrDrop(r, new CIwKonsConnector(line + 1, r->getStartPoint(), X, -n, 0, false));
    attachOrDrop(r, new CIwKonsConnector(line + 2, r->getEndPoint(), -X, -n, 0, false));
  };
  auto verticals = [&](const CIwBlocker& u, int face) {
    // The studs stand with their axis 20 mm outside the module, so their faces touch its edges: a
    // module from 1000 to 1600 gets axes at 980 and 1620.
    if (u.holdFlags & CIwBlocker::HOLD_LEFT) makeVProf(m_vProfiles[face], face, 1, u.xLeft - 20, 1);
    if (u.holdFlags & CIwBlocker::HOLD_RIGHT) makeVProf(m_vProfiles[face], face, 0, u.xRight + 20, 2);
  };
  for (int face = 0; face < 2; ++face) {
    const int n = static_cast<int>(m_moduleBlockers[face].GetSize());
    for (int i = 0; i < n; ++i) {
      const CIwBlocker u = m_moduleBlockers[face][i];
      if (u.noHoldingProfiles) continue;
      verticals(u, face);
      // A free-standing wall holds the module from both faces, so the same studs are made on the
      // opposite side too.
      if (freeStanding) verticals(u, 1 - face);
      if (face == 0) {
        if (u.holdFlags & CIwBlocker::HOLD_TOP)
          rail(0, F(u.xLeft, c + 20, u.zTop + 40), F(u.xRight, c + 20, u.zTop + 40), -Z, 640);
        if (u.holdFlags & CIwBlocker::HOLD_BOTTOM)
          rail(0, F(u.xLeft, c + 20, u.zBottom - 40), F(u.xRight, c + 20, u.zBottom - 40), Z, 650);
      } else {
        if (u.holdFlags & CIwBlocker::HOLD_TOP) rail(1, B(u.xLeft, u.zTop + 40), B(u.xRight, u.zTop + 40), -Z, 660);
        if (u.holdFlags & CIwBlocker::HOLD_BOTTOM)
          rail(1, B(u.xLeft, u.zBottom - 40), B(u.xRight, u.zBottom - 40), Z, 670);
      }
    }
  }
}

void CVwKonstruktion::harnekHoldingProfiles() {
  const CRidarud* w = m_pRidarud;
  const double c = w->m_claddingThickness;
  double z0 = m_prefabricated ? m_distBoden : 0;
  if (!isOnLowerWall(w)) z0 += 40;  // above the floor rail
  auto F = [&](double x, double y, double z) { return m_groundPts[0] + X * (x + m_leftEndShift) + Y * y + Z * z; };
  for (int s = 0; s < 2; ++s) {
    const double y = s == 0 ? c + 20 : w->m_depth - c - 20;
    for (INT_PTR i = 0; i < m_moduleBlockers[s].GetSize(); ++i) {
      // Taken by reference, because the new profiles are stored in the module itself.
      CIwBlocker& U = m_moduleBlockers[s][i];
      if (U.noHoldingProfiles) continue;
      // A module under another one on the same stretch is held by that one.
      const CIwBlocker* W = findModuleInList(s, (U.xLeft + U.xRight) / 2, 0, &U);
      // Both conditions have to hold: the other module lies wholly above, and this one is of a
      // kind that needs a frame below it.
      if (W && W->zBottom > U.zTop && needsFrameBelowModule(U)) continue;
      for (int e = 0; e < 2; ++e) {
        // Slots 0 to 3 hold the bottom, top, left and right profile. A filled slot is left alone,
        // so a second run adds nothing there.
        if (!(U.needsHoldingProfile(e) || U.gripModule) || U.holdingProfiles[size_t(2 + e)]) continue;
        const double x = e == 0 ? U.leftEdge() : U.rightEdge();
        const AcGeVector3d n = e == 0 ? X : -X;
        CIwKonsProfil* V = profileAlong(680 + e, AcGePoint3d(x, y, z0), AcGePoint3d(x, y, U.zTop), n, Z);
        if (!V) continue;
        V->kind = e + 1;
        const CIwKonsProfil* end = m_cornerProfiles[s][e];
        // A grip module, or an end profile already standing within 20 mm, makes this profile
        // superfluous as a part. It is still stored, since the horizontal rails link to it as
        // their partner.
        if (U.gripModule || (end && isZeroTol(x - end->origin.x, 20))) V->active = false;
        if (!U.gripModule) attachOrDrop(V, new CIwKonsConnector(682, V->getAxisStartPoint() + n * 20, n, Z, 0, false));
        U.holdingProfiles[size_t(2 + e)] = V;
      }
      const int flags[2] = {CIwBlocker::HOLD_BOTTOM, CIwBlocker::HOLD_TOP};
      // The horizontal rails come after the uprights because their connectors need those as
      // partners. A side without an upright gets no connector.
      for (int j = 0; j < 2; ++j) {
        if (!(U.holdFlags & flags[j]) || U.holdingProfiles[size_t(j)]) continue;
        const double z = j == 0 ? U.zBottom - 40 : U.zTop + 40;
        const AcGeVector3d n = j == 0 ? Z : -Z;
        CIwKonsProfil* R = profileAlong(684 + j, F(U.xLeft, y, z), F(U.xRight, y, z), n, X);
        if (!R) continue;
        U.holdingProfiles[size_t(j)] = R;
        for (int e = 0; e < 2; ++e) {
          CIwKonsProfil* partner = U.holdingProfiles[size_t(2 + e)];
          if (!partner) continue;
          auto* k = new CIwKonsConnector(686 + e, e == 0 ? R->getStartPoint() : R->getEndPoint(), e == 0 ? X : -X, -n,
                                         0, false);
          k->setPartner(partner);
          attachOrDrop(R, k);
        }
      }
    }
  }
}
