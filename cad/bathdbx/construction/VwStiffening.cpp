// Stiffening of the pre-wall frame: cross profiles across the depth at the
// studs and the ends, the stiffening rows and the parallel connectors that
// tie front and back together, in both wall systems.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "catalogue/IwProduct.h"
#include "construction/VwKonstruktion.h"
#include "construction/VwStepParts.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

using vwparts::attachOrDrop;
using vwparts::clearSlot;

namespace {

// Builds parts that run through the depth (Y) of the frame, working from the studs, corner
// profiles, rails and module blockers already stored in the construction. calcZwAussteifung drives
// the work: stud, roof-side and floor-side stages come first, then one of two edition-specific
// branches, then the parallel connectors. The stages share a Stiffening record with spacing, stud
// limits and frame room, and the side stages leave in it what the end stiffening reads later. The
// helpers return null when a position gives no usable part. Listed parts are often moved or
// switched off afterwards, so the order of steps matters throughout.
const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;
constexpr const wchar_t* kStiffening = L"CVwKonstruktion::calcZwAussteifung";
constexpr const wchar_t* kOnVProfs = L"CVwKonstruktion::makeZwasOnVProfs";
constexpr const wchar_t* kRoofSide = L"CVwKonstruktion::makeZwaRoofSideProf";

CIwKonsConnector* connector(int line, const AcGePoint3d& p, const AcGeVector3d& d, const AcGeVector3d& n) {
  return new CIwKonsConnector(line, p, d, n, 0, false);
}

// A profile from a to b, or null when a point is not finite or the two
// points coincide.
CIwKonsProfil* profile(int line, const AcGePoint3d& a, const AcGeVector3d& n, const AcGePoint3d& b) {
  // The length test is a negated greater-than, so a NaN length is refused as well. Callers that
  // attach connectors must test for null first; others hand the result straight to AddProfile.
  if (!vwparts::finite(a) || !vwparts::finite(b) || !((b - a).length() > 1e-10)) return nullptr;
  return new CIwKonsProfil(line, a, b, n);
}

// The number of evenly spaced inner positions over a range, 0 for a range
// or spacing that gives none (or is not finite).
int innerCount(double range, double spacing) {
  // The spacing is an upper limit for the fields that result. A range of 2500 at 1200 gives
  // ceil(2.08) - 1 = 2 positions and fields of 833, while exactly 2400 gives 1 position and fields
  // of 1200. Callers divide by the result plus one, so a count of 0 does no harm.
  const double n = std::ceil(range / spacing) - 1;
  // The cap keeps the conversion to int within range when the spacing is tiny compared with the
  // range. A zero spacing gives infinity or NaN and ends up as 0 here.
  return std::isfinite(n) && n > 0 ? int(std::min(n, 100000.0)) : 0;
}

}  // namespace

// An angle made as a plain "Winkel" and then given the block "Winkel2".
CIwKonsWinkel* CVwKonstruktion::addWinkel2(int line, const AcGePoint3d& p, const AcGeVector3d& d,
                                           const AcGeVector3d& n) {
  // The angle is already in m_angles when the caller gets the pointer. Later changes, such as the
  // new placement in makeZwasOnVProfs, therefore act on the listed part, and the caller must not
  // list it again.
  auto* a = new CIwKonsWinkel(line, p, d, n, L"Winkel", false);
  a->blockName = L"Winkel2";
  m_angles.push_back(a);
  return a;
}

void CVwKonstruktion::addParallelConnector(int line, const AcGePoint3d& p, const AcGeVector3d& d,
                                           const AcGeVector3d& n) {
  // Heights reach this method from calculations that can yield NaN, so a point that is not finite
  // adds nothing and the caller gets no signal of it.
  if (!vwparts::finite(p)) return;
  m_doubleConnectors.push_back(new CIwKonsDoubleConnector(line, p, d, n, m_midProfileOffset, m_frameDepth));
}

// Adds up to two cross profiles for one stud, 40 above its upper end and 40 below its lower end,
// both running in Y from behind the front cladding to yEnd. The flags are settled first, and the
// connectors are chosen by the kind of the stud.
void CVwKonstruktion::makeZwasOnVProfs(CIwProfilList& list, CIwKonsProfil* V) {
  const CRidarud* w = m_pRidarud;
  if (!w || !V) return;
  const double c = w->m_claddingThickness, D = w->m_depth;
  const AcGePoint3d A = V->getAxisStartPoint(), E = V->getAxisEndPoint();
  bool inOpening = false;
  // Both comparisons are strict, so a stud standing exactly on the edge of an opening does not
  // count as inside it.
  for (const CRidarud::tOpening& o : w->m_openings)
    if (o.x < A.x && A.x < o.x + o.width) inOpening = true;
  const bool roomHigh = isRoomHighAt(A.x);
  bool makeTop = true, makeBottom = true;
  // On a room-high part the top profile needs space above the stud. It is left out when the
  // front's top height lies within 2 of the stud's end.
  if (roomHigh) {
    double h = NAN, slope = 0;
    getTopAt(E.x, 0, h, slope);
    if (isZeroTol(h - E.z, 2)) makeTop = false;
  }
  const bool room = w->hasFrameRoom(1, roomHigh);
  // The bottom profile sits 40 below the stud, so the stud must start higher than that. With A.z =
  // 100 the profile lies at 60, but a prefabricated frame with m_distBoden = 70 leaves 30 and gets
  // none.
  const double g = A.z - (m_prefabricated ? m_distBoden : 0);
  if (isLessOrEqualTol(g, 40, 1e-10) || V->hasTag(L"VProfAboveElement")) makeBottom = false;
  // The free-standing case is tested first because it has cladding at the back too. With D = 200
  // and c = 12 the profile ends at 148 there, at 160 where frame room or an opening calls for the
  // 40 reduction, and at 200 otherwise.
  const double yEnd = w->m_mounting == 1 ? D - c - 40 : (room || inOpening) ? D - 40 : D;
  // The negated comparison also stops on a NaN depth. Frames shallower than 145 get no cross
  // profile on their studs.
  if (!(m_frameDepth >= 145)) return;

  if (makeTop) {
    const double z = E.z + 40;
    const AcGePoint3d S(A.x, c + 40, z), T(A.x, yEnd, z);
    if (CIwKonsProfil* P = profile(1301, S, -Z, T)) {
      // For kinds 3 and 4 a depth of 210 or less moves the front connector from the side of the
      // profile to its underside. The back connector stays at the side in both cases.
      const bool deep = m_frameDepth > 210;
      switch (V->kind) {
        case 3:
          attachOrDrop(P, deep ? connector(1302, S - X * 20 - Z * 20, -X, Y) : connector(1302, S - Z * 40, -Z, Y));
          attachOrDrop(P, connector(1303, T - X * 20 - Z * 20, -X, -Y));
          break;
        case 4:
          attachOrDrop(P, deep ? connector(1304, S + X * 20 - Z * 20, X, Y) : connector(1304, S - Z * 40, -Z, Y));
          attachOrDrop(P, connector(1305, T + X * 20 - Z * 20, X, -Y));
          break;
        case 2:
          attachOrDrop(P, connector(1306, S + X * 20 - Z * 20, X, Y));
          attachOrDrop(P, connector(1307, T - X * 20 - Z * 20, -X, -Y));
          break;
        default:
          attachOrDrop(P, connector(1308, S - X * 20 - Z * 20, -X, Y));
          attachOrDrop(P, connector(1309, T + X * 20 - Z * 20, X, -Y));
          break;
      }
      // With neither frame room nor an opening at the back, a prefabricated frame holds the far
      // end with an angle. clearSlot acts on slot 1 and so has to come after the connectors have
      // been attached.
      if (!room && !inOpening && m_prefabricated) {
        CIwKonsWinkel* a = addWinkel2(1310, T - Z * 40, Y, Z);
        if (isHarnekEdition()) {
          a->setPlacement(P->getAxisEndPoint() - Y * 40, Z, -X);
          a->blockName = L"Winkel4";
        }
        clearSlot(P, 1);
      }
      AddProfile(P, list, kOnVProfs, 1301);
    }
  }
  if (makeBottom) {
    // Mirrors the top case: the normal is Z and the connectors sit 20 above the line instead of
    // below it. The kind of the stud plays no part here.
    const double z = A.z - 40;
    const AcGePoint3d S(A.x, c + 40, z), T(A.x, yEnd, z);
    if (CIwKonsProfil* P = profile(1320, S, Z, T)) {
      attachOrDrop(P, connector(1321, S - X * 20 + Z * 20, -X, Y));
      attachOrDrop(P, connector(1322, T + X * 20 + Z * 20, X, -Y));
      AddProfile(P, list, kOnVProfs, 1320);
    }
  }
}

// The cross profile under the top rails at an end (0 left, 1 right) with its connectors, or null
// (some frames get a group of them, made here directly).
CIwKonsProfil* CVwKonstruktion::makeZwaRoofSideProf(int end) {
  const CRidarud* w = m_pRidarud;
  // The end is used as an index into two-entry arrays further down, so other values are turned
  // away before the first access.
  if (!w || end < 0 || end > 1) return nullptr;
  const double c = w->m_claddingThickness, D = w->m_depth;
  // Room-high flags and section angles are indexed 0 for the left and 2 for the right, whereas the
  // other end arrays use 0 and 1. Mixing up k and end would read the wrong section.
  const int k = end == 0 ? 0 : 2;
  // dir points from the end into the wall, and s is its sign for plain x offsets. Together they
  // let one set of formulas serve both ends.
  const AcGeVector3d dir = end == 0 ? X : -X;
  const double s = end == 0 ? 1 : -1;
  // The right shift is negated so that a sign means the same at both ends. An m_rightEndShift of
  // -70 becomes 70, just as an m_leftEndShift of 70 does, and both are cases where
  // calcZwAussteifung limits the studs by the back face.
  const double shift = end == 0 ? m_leftEndShift : -m_rightEndShift;
  const bool hasCorner = m_cornerProfiles[1][end] != nullptr;
  const bool roomHighEnd = w->m_roomHigh[k] != 0;
  const bool room = w->hasFrameRoom(1, w->m_roomHigh[k]);
  const bool againstWall = w->m_endState[end] == 1;
  const bool freeStanding = w->m_mounting == 1;
  const bool harnek = isHarnekEdition();

  // The depth is measured along the slanted end. A frame 200 deep with a square end stays below
  // 240 and gets nothing, while at a slant of 45 degrees it measures about 283 and goes on.
  if ((roomHighEnd || againstWall) && m_frameDepth / std::cos(w->m_slantAngle[end]) < 240 && !m_prefabricated)
    return nullptr;
  // A free end without shift gets an inactive profile that still carries its two connectors. It is
  // returned like a normal one, so the caller lists it.
  if (freeStanding && m_pFreeEnds[end] && std::fabs(shift) <= 1e-10) {
    const double z0 = m_topPts[0].z - c - 20;
    const double x0 = end == 0 ? getEndInset(0, 0, -1) : m_groundPts[1].x - getEndInset(0, 1, -1);
    const AcGePoint3d a(x0, c + 40, z0), b(x0, D - c - 40, z0);
    CIwKonsProfil* P = profile(1401, a, -Z, b);
    if (!P) return nullptr;
    P->active = false;
    attachOrDrop(P, connector(1402, a, dir, Y));
    attachOrDrop(P, connector(1403, b, dir, -Y));
    return P;
  }

  // The profile crosses the full depth, so it has to clear the ends of both faces. With a front
  // end at 40 and a back end at 100 the left profile lies at 120; the right end takes the smaller
  // value and subtracts 20.
  const double x =
      end == 0 ? std::max(m_groundPts[0].x + getEndInset(0, 0, -1), m_groundPts[2].x + getEndInset(1, 0, -1)) + 20
               : std::min(m_groundPts[1].x - getEndInset(0, 1, -1), m_groundPts[3].x - getEndInset(1, 1, -1)) - 20;
  const double yEnd = freeStanding ? D - c - 40 : (hasCorner || room) ? D - 40 : D;
  double z = NAN, slope = 0;
  // Without a top height at x there is nothing to hang the profile from, and z would stay NaN.
  if (!getTopAt(x, 0, z, slope)) return nullptr;
  if (std::fabs(w->m_sectionAngle[k]) <= 1e-10) z += 40;
  const AcGePoint3d start(x, c + 40, z), endP(x, yEnd, z);
  // Unlike yEnd this ignores a back corner profile, because it serves the profiles set further
  // into the wall, away from the corner.
  const double yPre = freeStanding ? D - c - 40 : room ? D - 40 : D;

  // Frames in this depth band add their profiles to m_roofSideProfiles themselves and return null,
  // otherwise the caller would list a profile twice. An end that is not room-high gets one profile
  // 65 further in, and an end state of 0 gets one 105 lower.
  if (m_prefabricated && isGreaterOrEqualTol(m_frameDepth, 145, 1e-10) && isLessTol(m_frameDepth, 210, 1e-10)) {
    if (againstWall) return nullptr;
    if (!roomHighEnd) {
      const AcGePoint3d a = start + X * (65 * s), b(x + 65 * s, yPre, z);
      if (CIwKonsProfil* P = profile(1410, a, -Z, b)) {
        attachOrDrop(P, connector(1411, a + dir * 20 - Z * 20, dir, Y));
        attachOrDrop(P, connector(1412, b - dir * 20 - Z * 20, -dir, -Y));
        AddProfile(P, m_roofSideProfiles, kRoofSide, 1410);
        // Without frame room at the back the far end is held by an angle. Slot 1 is cleared after
        // connector 1412 has been attached to the profile.
        if (!w->hasFrameRoom(1, 0)) {
          addWinkel2(1413, b - Z * 40, Y, Z);
          clearSlot(P, 1);
        }
      }
    }
    if (w->m_endState[end] == 0) {
      if (CIwKonsProfil* P = profile(1415, start - Z * 105, -Z, endP - Z * 105)) {
        attachOrDrop(P, connector(1416, P->getStartPoint(), Y, Z));
        attachOrDrop(P, connector(1417, P->getEndPoint() - Z * 40, -Y, -Z));
        AddProfile(P, m_roofSideProfiles, kRoofSide, 1415);
        // The lower profile is reported through this member because the return value is null.
        // roofSideStage copies it, and quillonEndStiffening may use its height as the upper limit
        // of the end's cross profiles.
        m_pLastSideProfile = P;
      }
    }
    return nullptr;
  }
  // This band overlaps the one above between 145 and 146, but the earlier block returns first, so
  // depths from 145 up do not get here. Like that block it lists its own profiles and returns
  // null.
  if (m_prefabricated && isGreaterOrEqualTol(m_frameDepth, 115, 1e-10) && isLessTol(m_frameDepth, 146, 1e-10)) {
    if (!againstWall) {
      if (!roomHighEnd) {
        const AcGePoint3d a = start + X * (180 * s), b(x + 180 * s, yPre, z);
        if (CIwKonsProfil* P = profile(1420, a, -Z, b)) {
          attachOrDrop(P, connector(1421, a + dir * 20 - Z * 20, dir, Y));
          AddProfile(P, m_roofSideProfiles, kRoofSide, 1420);
          if (!harnek) addWinkel2(1422, b - Z * 40, Y, Z);
        }
      }
      if (CIwKonsProfil* P = profile(1423, start, -Z, endP)) {
        attachOrDrop(P, connector(1424, start - Z * 40, Y, -Z));
        AddProfile(P, m_roofSideProfiles, kRoofSide, 1423);
      }
      // The second profile lies 180 below the first and is the one remembered for the end
      // stiffening. With the first at 2400 the end's cross profiles are spread below 2220.
      if (CIwKonsProfil* P = profile(1425, start - Z * 180, -Z, endP - Z * 180)) {
        attachOrDrop(P, connector(1426, P->getStartPoint() - Z * 40, Y, -Z));
        AddProfile(P, m_roofSideProfiles, kRoofSide, 1425);
        m_pLastSideProfile = P;
        if (!harnek) addWinkel2(1427, P->getEndPoint() + dir * 20 - Z * 20, Y, -dir);
      }
      return nullptr;
    }
    // Against a wall the inner profile is made without asking whether the end is room-high. The
    // profile at the end itself, not a lower one, is then the one remembered.
    if (CIwKonsProfil* P = profile(1430, start + X * (180 * s), -Z, endP + X * (180 * s))) {
      attachOrDrop(P, connector(1431, P->getStartPoint() + dir * 20 - Z * 20, dir, Y));
      AddProfile(P, m_roofSideProfiles, kRoofSide, 1430);
      if (!harnek) addWinkel2(1432, P->getEndPoint() - Z * 40, Y, Z);
    }
    if (CIwKonsProfil* P = profile(1433, start, -Z, endP)) {
      attachOrDrop(P, connector(1434, start - Z * 40, Y, -Z));
      AddProfile(P, m_roofSideProfiles, kRoofSide, 1433);
      m_pLastSideProfile = P;
    }
    return nullptr;
  }

  CIwKonsProfil* P = profile(1440, start, -Z, endP);
  if (!P) return nullptr;
  // The quarter turn has opposite signs at the two ends, so the results mirror each other. The
  // connector points below are computed from start and endP and do not depend on the turn.
  if (againstWall && !roomHighEnd) P->rotateAboutAxis(end == 0 ? -std::numbers::pi / 2 : std::numbers::pi / 2);
  if (freeStanding || m_prefabricated) {
    if ((againstWall || roomHighEnd) && !m_prefabricated) return P;
    attachOrDrop(P, connector(1441, start + dir * 20 - Z * 20, dir, Y));
    if (!roomHighEnd && w->hasFrameRoom(1, 0)) attachOrDrop(P, connector(1442, endP + dir * 20 - Z * 20, dir, -Y));
    // A shift of 0 or less puts the connector under the front end, and one above 65 puts it on the
    // outer side. Between these, at 40 for example, the front gets no second connector.
    if (isLessOrEqualTol(shift, 0, 1e-10))
      attachOrDrop(P, connector(1443, start - Z * 40, Y, -Z));
    else if (isGreaterTol(shift, 65, 1e-10))
      attachOrDrop(P, connector(1444, start - dir * 20 - Z * 20, -dir, Y));
    // The back end follows the same scheme with the sign reversed: a shift of 0 or more connects
    // behind the end, one below -65 on the outer side, and values between get none.
    if (hasCorner) {
      if (isGreaterOrEqualTol(shift, 0, 1e-10))
        attachOrDrop(P, connector(1445, endP - Z * 40, -Y, -Z));
      else if (isLessTol(shift, -65, 1e-10))
        attachOrDrop(P, connector(1446, endP - dir * 20 - Z * 20, -dir, -Y));
    }
    if (m_prefabricated && !hasCorner)
      m_angles.push_back(new CIwKonsWinkel(1447, P->getAxisEndPoint() - Y * 40, Z, dir, L"Winkel4", dir.x > 0));
    return P;
  }
  // Against a wall or on a level top, the two connectors are made only on a lower wall with a
  // frame deeper than 240. Otherwise the profile is returned bare. A sloped top away from a wall
  // gets them without that test.
  if ((againstWall && std::fabs(shift) <= 1e-10) || getRoomHighAtEnd(w, end)) {
    const bool both =
        (againstWall || std::fabs(slope) <= 1e-10) ? (isOnLowerWall(w) && w->getFrameDepth() > 240) : true;
    if (both) {
      attachOrDrop(P, connector(1450, start - Z * 40, Y, -Z));
      attachOrDrop(P, connector(1451, endP - Z * 40, -Y, -Z));
    }
  } else if (m_frameDepth <= 210) {
    // With the back end shifted by more than 65 the back connector turns outward and the front one
    // inward. In the other cases the back one points inward and the front depends on the shift,
    // with nothing extra at the front between 0 and 65.
    if (isLessTol(shift, -65, 1e-10)) {
      attachOrDrop(P, connector(1455, endP - dir * 20 - Z * 20, -dir, -Y));
      attachOrDrop(P, connector(1456, start + dir * 20 - Z * 20, dir, Y));
    } else {
      attachOrDrop(P, connector(1452, endP + dir * 20 - Z * 20, dir, -Y));
      if (std::fabs(shift) <= 1e-10)
        attachOrDrop(P, connector(1453, start - Z * 40, Y, -Z));
      else if (isGreaterTol(shift, 65, 1e-10))
        attachOrDrop(P, connector(1454, start - dir * 20 - Z * 20, -dir, Y));
    }
  } else {
    attachOrDrop(P, connector(1457, endP + dir * 20 - Z * 20, dir, -Y));
    attachOrDrop(P, connector(1458, start + dir * 20 - Z * 20, dir, Y));
  }
  return P;
}

// Finds the index-th distinct height among the front's horizontal profiles. Pieces of one row
// count once: starts at 400, 400 and 900 give 400 for index 0 and 900 for index 1. A profile lower
// than the last one picked is passed over, so the list is expected to rise.
CIwKonsProfil* CVwKonstruktion::pickPartnerProfile(int index, double z, double previousZ, bool& repeat) const {
  repeat = false;
  // An index of -1 is what solvaneEndStiffening passes when there is no partner. The upper limit
  // also ends its repeat loop, since repeat is already false here.
  if (index < 0 || index > 10) return nullptr;
  std::vector<CIwKonsProfil*> picked;
  for (CIwKonsProfil* h : m_zwHProfiles[0]) {
    if (!h) continue;
    if (picked.empty() || isLessTol(picked.back()->getStartPoint().z, h->getStartPoint().z, 1)) picked.push_back(h);
    if (int(picked.size()) == index + 1) return picked.back();
  }
  CIwKonsProfil* t = firstOf(m_railProfiles[0][1]);
  if (!t) return nullptr;
  const double tz = t->getStartPoint().z;
  // Past the last row the top rail can stand in once. With the rail at 1200, z = 1500 and
  // previousZ = 800 the rail is returned and repeat is set, as 1500 > 1400. The caller then asks
  // again with previousZ at rail height, the second condition fails, and 1500 is kept as a further
  // height.
  if (z < tz + 650 && previousZ + 100 < tz) {
    repeat = z > tz + 200;
    return t;
  }
  return nullptr;
}

const CVwKonstruktion* CVwKonstruktion::partnerConstruction() const {
  const CRidarud* w = m_pRidarud;
  if (!w || !w->m_partner || !w->m_partner->m_pKonstruktion) return nullptr;
  const CVwKonstruktion* k = w->m_partner->m_pKonstruktion->asVwKonstruktion();
  // A partner that leads back to this same construction counts as none, so that the rows are not
  // matched against themselves.
  return k == this ? nullptr : k;
}

// Measured on the front face alone, whereas makeZwaRoofSideProf takes the tighter of the two
// faces.
double CVwKonstruktion::endStiffeningX(int end) const {
  return end == 0 ? getEndInset(0, 0, -1) : m_groundPts[1].x - getEndInset(0, 1, -1);
}

// Runs the stages in a fixed order. The roof and floor side stages must precede the end
// stiffening, which reads their requests and last profiles from st. The stud profiles must come
// before besideModules, which looks for them so as not to place a second one at the same spot.
void CVwKonstruktion::calcZwAussteifung() {
  CRidarud* w = m_pRidarud;
  if (!w) return;
  Stiffening st;
  st.frameRoom0 = w->hasFrameRoom(0, 1) && !(m_prefabricated && w->m_mounting == 0);
  st.frameRoom1 = w->hasFrameRoom(1, w->m_roomHigh[0]);
  st.spacing = 1200;
  if (w->m_mounting == 1 && !w->m_roomHigh[0] && w->m_shape == 0) st.spacing = w->m_slimPreassembly ? 370 : 500;
  // The row spacing is stored separately because quillonEndStiffening may later lower st.spacing
  // to 800. The rows above the first one keep the original value.
  st.rowSpacing = st.spacing;
  // The extreme defaults let every stud through. When the back face ends further in, studs in
  // front of that gap are left out: a back inset of 60 gives a lower limit of 145.
  st.lowX = -DBL_MAX;
  if (m_leftEndShift > 0) st.lowX = getEndInset(1, 0, -1) + 85;
  st.highX = DBL_MAX;
  if (m_rightEndShift < 0) st.highX = m_groundPts[3].x - getEndInset(1, 1, -1) - 85;

  // Stage 0: cross profiles on the front studs.
  {
    // The loop runs over a copy, so a change to the stud list during the calls cannot disturb the
    // iteration.
    const CIwProfilList studs = m_vProfiles[0];
    for (CIwKonsProfil* v : studs) {
      if (!v) continue;
      const double x = v->getAxisStartPoint().x;
      if (isGreaterOrEqualTol(x, st.lowX, 1e-10) && isGreaterOrEqualTol(st.highX, x, 1e-10))
        makeZwasOnVProfs(m_zwaOnVProfiles, v);
    }
  }
  roofSideStage(st);
  // Stage 2: floor side profiles at exposed ends.
  const bool harnek = isHarnekEdition();
  for (int end = 0; end < 2; ++end) {
    if (!isEndExposed(end)) continue;
    const CRidarud* cw = w->m_coupledAt[end];
    const bool make = m_frameDepth > 240 || w->m_mounting == 1 || m_prefabricated ||
                      (harnek && cw && isLessTol(cw->getDepth(), w->getDepth(), 1));
    // m_pLastSideProfile is a side result of the profile methods. It is cleared before the call
    // and again after it is read, so that one end does not inherit the other's profile.
    m_pLastSideProfile = nullptr;
    // A floor side profile that already exists for this end is kept and not built again; st then
    // records no last profile for it.
    if (make && !w->m_slimPreassembly && !m_floorSideProfiles[end])
      m_floorSideProfiles[end] = makeZwaFloorSideProf(end);
    st.floorSideLast[end] = m_pLastSideProfile;
    m_pLastSideProfile = nullptr;
  }

  if (harnek) {
    solvaneEndStiffening(st);
    solvaneStudStiffening(st);
    besideModules(st);
  } else {
    for (int end = 0; end < 2; ++end) quillonEndStiffening(st, end);
    // A false result also skips the parallel connectors below.
    if (!quillonRows(st)) return;
  }
  slimParallelConnectors();
}

void CVwKonstruktion::roofSideStage(Stiffening& st) {
  CRidarud* w = m_pRidarud;
  m_pLastSideProfile = nullptr;
  for (int end = 0; end < 2; ++end) {
    const int k = end == 0 ? 0 : 2;
    st.roofSideRequested[end] = false;
    // An end qualifies when it is exposed or when its section is not room-high, and slim
    // preassembly rules out both.
    if (!((isEndExposed(end) || !w->m_roomHigh[k]) && !w->m_slimPreassembly)) continue;
    bool requested = true;
    if (isHarnekEdition() && !m_prefabricated) {
      const CRidarud* cw = w->m_coupledAt[end];
      const int kind = w->m_couplingKind[end];
      if (cw) {
        // For coupling kind 3 the profile is dropped when this wall is the shallower one, or when
        // it is not room-high but the neighbour is. The neighbour's index is mirrored because this
        // wall's left end meets the other's right end, so end 0 reads entry 2.
        if ((kind == 3 && isLessTol(w->getDepth(), cw->getDepth(), 1)) ||
            (kind == 3 && !w->m_roomHigh[k] && cw->m_roomHigh[end == 0 ? 2 : 0]) || kind == 1 || kind == 2)
          requested = false;
      } else if ((w->m_frontAt[end] || w->m_backAt[end]) && kind == 0 && w->m_mounting == 0) {
        requested = false;
      } else if (!w->m_frontAt[end] && !w->m_backAt[end] && w->m_wallOnTop && w->m_endValue[end] != 0) {
        requested = false;
      }
    }
    // The request is recorded even if no profile results, since solvaneEndStiffening asks whether
    // one was wanted, not whether one was made.
    st.roofSideRequested[end] = requested;
    if (!requested) continue;
    if (CIwKonsProfil* p = makeZwaRoofSideProf(end))
      AddProfile(p, m_roofSideProfiles, kStiffening, end == 0 ? 5510 : 5549);
    // Read outside the condition above, because a null result can mean that the method listed a
    // group itself and left its last profile in the member.
    st.roofSideLast[end] = m_pLastSideProfile;
    m_pLastSideProfile = nullptr;
  }
}

void CVwKonstruktion::solvaneEndStiffening(Stiffening& st) {
  CRidarud* w = m_pRidarud;
  const CVwKonstruktion* partner = partnerConstruction();
  for (int end = 0; end < 2; ++end) {
    bool backFlag = false;
    // Exposed ends need an active back corner profile and an earlier roof-side request. Ends that
    // are not exposed take part only in a prefabricated frame with coupling kind 3, and then
    // backFlag stays false.
    if (isEndExposed(end)) {
      const CIwKonsProfil* back = m_cornerProfiles[1][end];
      if (!back || !back->active || !st.roofSideRequested[end]) continue;
      backFlag = true;
    } else if (!(m_prefabricated && w->m_coupledAt[end] && w->m_couplingKind[end] == 3)) {
      continue;
    }
    const double x = endStiffeningX(end);
    const AcGeVector3d dir = end == 0 ? X : -X;
    std::vector<double> heights;
    int index = partner ? 0 : -1;
    double previousZ = DBL_MIN;
    const CIwProfilList& hList = m_zwHProfiles[0];
    for (size_t i = 0; i < hList.size(); ++i) {
      const CIwKonsProfil* hp = hList[i];
      double z = hp->getAxisStartPoint().z;
      bool repeat = false;
      const auto* con = dynamic_cast<const CIwKonsConnector*>(hp->attached[end]);
      // Only horizontal profiles connected to this end's front corner profile give a height. Their
      // other pieces still update previousZ.
      if (con && con->isPartner(m_cornerProfiles[0][end])) {
        if (partner) {
          if (const CIwKonsProfil* g = partner->pickPartnerProfile(index, z, previousZ, repeat))
            z = g->getAxisStartPoint().z;
          ++index;
        }
        heights.push_back(z);
      }
      previousZ = z;
      // The same profile once more, with the next partner height.
      if (repeat) --i;
    }
    // Here the heights become field borders, with 20 at the bottom and the corner profile's end
    // less 20 at the top. Borders of 20, 600 and 1180 give connectors at 310 and 890. Without a
    // corner profile the upper border is missing and the last field is not served.
    if (w->m_mounting == 1 && w->m_slimPreassembly) {
      heights.insert(heights.begin(), 20);
      if (const CIwKonsProfil* f = m_cornerProfiles[0][end]) heights.push_back(f->getEndPoint().z - 20);
      for (size_t i = 0; i + 1 < heights.size(); ++i)
        addParallelConnector(
            5655,
            AcGePoint3d(x + 40 * dir.x, m_frameDepth / 2 + w->m_claddingThickness, (heights[i] + heights[i + 1]) / 2),
            dir, dir.crossProduct(Z));
      continue;
    }
    if (w->m_slimPreassembly) continue;
    for (double z : heights)
      AddProfile(makeCrossProfile(x, z, dir, true, backFlag), m_zwEndProfiles[end], kStiffening, 5670);
  }
}

void CVwKonstruktion::quillonEndStiffening(Stiffening& st, int end) {
  CRidarud* w = m_pRidarud;
  if (!isEndExposed(end)) return;
  const double x = endStiffeningX(end);
  const AcGeVector3d dir = end == 0 ? X : -X;
  CIwProfilList& list = m_zwEndProfiles[end];
  // A free-standing end that is not room-high gets a single cross profile 370 above the storey
  // height, with no spacing calculation.
  if (w->m_mounting == 1 && !w->m_roomHigh[end == 0 ? 0 : 2] && !w->m_slimPreassembly) {
    AddProfile(makeCrossProfile(x, m_storeyHeight + 370, dir, true, true), list, kStiffening, end == 0 ? 5687 : 5753);
    return;
  }
  double low = m_storeyHeight, high = m_topPts[end].z;
  if (!w->hasFrameRoom(0, 1)) {
    // This change stays in st: it also applies to the end handled afterwards and to the first row
    // height in quillonRowHeights.
    st.spacing = 800;
    if (st.floorSideLast[end]) low = st.floorSideLast[end]->getAxisStartPoint().z;
    if (st.roofSideLast[end]) high = st.roofSideLast[end]->getAxisStartPoint().z;
  }
  // Spreads the positions evenly between the limits and uses neither limit itself. From 0 to 2400
  // at a spacing of 800 there are 2, at 800 and 1600. In slim preassembly only a free-standing
  // wall gets parts here, and they are connectors instead of profiles.
  const int n = innerCount(high - low, st.spacing);
  const double step = (high - low) / (n + 1);
  for (int k = 1; k <= n; ++k) {
    const double z = low + k * step;
    if (w->m_slimPreassembly) {
      if (w->m_mounting == 1)
        addParallelConnector(end == 0 ? 5722 : 5789,
                             AcGePoint3d(x + 40 * dir.x, w->m_claddingThickness + 20 + m_midProfileOffset, z), dir,
                             dir.crossProduct(Z));
      continue;
    }
    AddProfile(makeCrossProfile(x, z, dir, true, true), list, kStiffening, end == 0 ? 5728 : 5795);
  }
}

std::vector<double> CVwKonstruktion::quillonRowHeights(const Stiffening& st) const {
  const CRidarud* w = m_pRidarud;
  std::vector<double> rows;
  // A height within 85 mm of a row already listed adds nothing.
  auto add = [&rows](double z) {
    if (!std::isfinite(z)) return;
    for (double r : rows)
      if (std::fabs(r - z) < 85) return;
    rows.push_back(z);
  };
  const double range = m_topPts[1].z - m_storeyHeight;
  const int n = innerCount(range, st.spacing);
  // The lowest row comes first because quillonRows treats index 0 specially. A range of 2600 at
  // 1200 has 2 inner positions, so this row lies 867 above the storey height.
  add(m_storeyHeight + range / (n + 1));
  const double top =
      std::max(std::max(m_topPts[0].z, m_topPts[1].z), std::max(m_topPts[4].z, m_topPts[5].z)) - m_storeyHeight;
  if (w->m_mounting == 1) {
    if (!w->m_roomHigh[0] && !w->m_roomHigh[1] && !w->m_roomHigh[2] && !isEndExposed(2)) return rows;
    const int m = innerCount(top, st.rowSpacing);
    const double rstep = top / (m + 1);
    for (int k = 1; k <= m; ++k) {
      // With an exposed end 2 the lowest position is left out on a wall that is not room-high at
      // the start; the rows above it stay.
      if (k == 1 && isEndExposed(2) && !w->m_roomHigh[0]) continue;
      add(m_storeyHeight + k * rstep);
    }
  } else if (st.rowSpacing < top) {
    add(m_storeyHeight + st.rowSpacing);
    const double rest = top - st.rowSpacing;
    const int m = innerCount(rest, 2000);
    const double rstep = rest / (m + 1);
    for (int k = 1; k <= m; ++k) add(m_storeyHeight + st.rowSpacing + k * rstep);
  }
  return rows;
}

// The Quillon line's stiffening rows: at each row height the front's vertical profiles (and the
// corner profiles at coupled ends) get their connectors; false where the rows end the stiffening early.
bool CVwKonstruktion::quillonRows(const Stiffening& st) {
  CRidarud* w = m_pRidarud;
  const bool mounted = w->m_mounting == 0, slim = w->m_slimPreassembly != 0;
  const bool endFlag = !mounted;
  const std::vector<double> rows = quillonRowHeights(st);
  for (size_t i = 0; i < rows.size(); ++i) {
    const double z = rows[i];
    CIwProfilList row;
    // The corner profiles go in before and after the studs, so that the first and last places in
    // the row decide the inward direction below.
    CIwKonsProfil* left = m_cornerProfiles[0][0];
    if ((mounted || isLessOrEqualTol(m_leftEndShift, 0, 1e-10)) && !isEndExposed(0) && left &&
        (m_pNeighbourWalls[0] || m_pFreeEnds[0]) && w->m_coupledAt[0] &&
        w->m_coupledAt[0]->m_roomHigh[2] != w->m_roomHigh[0])
      AddProfile(left, row, kStiffening, 0);
    for (CIwKonsProfil* v : m_vProfiles[0])
      if (v) row.push_back(v);
    CIwKonsProfil* right = m_cornerProfiles[0][1];
    if ((mounted || isGreaterOrEqualTol(m_rightEndShift, 0, 1e-10)) && !isEndExposed(1) && right &&
        (m_pNeighbourWalls[1] || m_pFreeEnds[1]))
      AddProfile(right, row, kStiffening, 0);

    double rowMinX = DBL_MAX, rowMaxX = -DBL_MAX;
    for (size_t j = 0; j < row.size(); ++j) {
      CIwKonsProfil* v = row[j];
      const AcGePoint3d s = v->getAxisStartPoint(), e = v->getAxisEndPoint();
      const bool besideModule = v->kind == 1 || v->kind == 2;
      // The first row serves only some profiles: on a free-standing wall those below a part that
      // is not room-high or those of kind 1 or 2, and in a barrier-free layout those of kind 1 or
      // 2. Later rows take all of them.
      if (i == 0 && !((!mounted && (!isRoomHighAt(s.x) || besideModule)) || (m_barrierFree && besideModule))) continue;
      AcGeVector3d dir = v->kind == 3 ? -X : v->kind == 4 ? X : j == 0 ? X : j + 1 == row.size() ? -X : v->getNormal();
      // A row must pass at least 85 inside both ends of the profile. A stud from 0 to 1200 takes
      // rows between 85 and 1115, limits excluded.
      if (!(z > s.z + 85 && z < e.z - 85)) continue;
      if (!mounted && slim) {
        // The connector starts 20 off the axis, against the normal. If that point falls in an
        // opening, moving it by 40 puts it 20 off on the other side, facing the other way.
        AcGePoint3d p = AcGePoint3d(s.x, s.y, z) - v->getNormal() * 20;
        AcGeVector3d d = -v->getNormal();
        for (INT_PTR b = 0; b < m_openingBlockers.GetSize(); ++b) {
          const CIwBlocker& o = m_openingBlockers[b];
          if (o.xLeft <= p.x && p.x <= o.xRight && o.zBottom <= z && z <= o.zTop) {
            d = v->getNormal();
            p += d * 40;
            break;
          }
        }
        p.y += m_midProfileOffset;
        addParallelConnector(6702, p, d, Y);
        continue;
      }
      if (!slim) {
        if (!m_prefabricated || (v->kind != 3 && v->kind != 4)) {
          AddProfile(makeCrossProfile(s.x - 20 * dir.x, z, dir, endFlag, st.frameRoom0), m_zwProfiles, kStiffening,
                     6722);
        } else {
          const AcGePoint3d a(s.x, s.y + 20, z), b(s.x, s.y + 20 + m_frameDepth - 80, z);
          if (CIwKonsProfil* c = profile(6714, a, -Z, b)) {
            attachOrDrop(c, connector(6715, a - Z * 40, Y, -Z));
            attachOrDrop(c, connector(6716, b, -Y, Z));
            AddProfile(c, m_zwProfiles, kStiffening, 6714);
          }
        }
      }
      if (!mounted) continue;
      if (s.x < rowMinX) rowMinX = s.x - (dir.isEqualTo(-X) ? 65 : 0);
      if (s.x > rowMaxX) rowMaxX = s.x + (dir.isEqualTo(X) ? 65 : 0);
    }
    // No profile took part in this row, or the wall is free-standing, so there is no extent for a
    // profile along the back.
    if (!mounted || rowMinX == DBL_MAX || rowMaxX == -DBL_MAX) continue;
    // Without frame room there is no place for the row along the back. The cross profiles made so
    // far for this row stay, but higher rows and the caller's last step are given up.
    if (!st.frameRoom0) return false;
    double ext = 20;
    // A prefabricated frame takes the back's own end insets plus 40 as the extent instead of the
    // outermost profiles of the row.
    if (m_prefabricated) {
      ext = 0;
      rowMinX = getEndInset(1, 0, -1) + 40;
      rowMaxX = m_groundPts[3].x - getEndInset(1, 1, -1) - 40;
    }
    const double D = w->m_depth;
    const AcGePoint3d a(rowMinX - ext, D, z), b(rowMaxX + ext, D, z);
    // Tall slim frames get no profile along X. Each full-height stud gets a short upright piece
    // from 1100 to 1250 and a double connector at 1200. With a height of 2500 and 12 of cladding,
    // full height starts at 2408.
    if (slim && w->m_height[0] > 1300) {
      for (CIwKonsProfil* v : m_vProfiles[0]) {
        if (!v || v->kind == 3 || v->kind == 4) continue;
        if (!(v->length >= w->m_height[0] - 80 - w->m_claddingThickness)) continue;
        const AcGePoint3d m = midPoint(v->getAxisStartPoint(), v->getAxisEndPoint());
        bool atLeft = false;
        // A module that begins 20 to the right of the stud's axis occupies that side, so the
        // connector goes to the left.
        for (INT_PTR k = 0; k < m_moduleBlockers[0].GetSize(); ++k)
          if (isEqualTol(m_moduleBlockers[0][k].xLeft, v->getAxisStartPoint().x + 20, 1e-10)) atLeft = true;
        const double y = m_frameDepth + m.y - 20;
        AddProfile(profile(6822, AcGePoint3d(m.x, y, 1100), -Y, AcGePoint3d(m.x, y, 1250)), m_elementProfiles[1],
                   kStiffening, 6822);
        m_doubleConnectors.push_back(
            new CIwKonsDoubleConnector(6825, AcGePoint3d(atLeft ? m.x - 20 : m.x + 20, m.y + m_midProfileOffset, 1200),
                                       atLeft ? -X : X, Y, m_midProfileOffset, 133));
      }
      continue;
    }
    CIwKonsProfil* L = vwparts::profileAlong(6831, a, b, -Y, X);
    if (!L) continue;
    AddProfile(L, m_elementProfiles[1], kStiffening, 6831);
    if (m_prefabricated) {
      attachOrDrop(L, connector(6838, a - Z * 20 - Y * 20, X, -Z));
      attachOrDrop(L, connector(6839, b - Z * 20 - Y * 20, -X, -Z));
    }
    CIwKonsProfil* current = L;
    for (INT_PTR k = 0; k < m_openingBlockers.GetSize(); ++k) {
      const CIwBlocker& o = m_openingBlockers[k];
      if (!(isGreaterTol(o.zTop, z - 20, 1e-10) && isLessTol(o.zBottom, z + 20, 1e-10))) continue;
      // The row is interrupted at openings that touch its band of 20 above and below z, with 40 to
      // spare on both sides. The next cut acts on the piece returned last, not on L, so the order
      // of m_openingBlockers matters.
      if (CIwKonsProfil* piece = current->cutX(o.xLeft - 40, o.xRight + 40)) {
        AddProfile(piece, m_elementProfiles[1], kStiffening, 6859);
        current = piece;
      }
    }
  }
  return true;
}

void CVwKonstruktion::slimParallelConnectors() {
  CRidarud* w = m_pRidarud;
  const bool harnek = isHarnekEdition(), freeStanding = w->m_mounting == 1;
  const double yMid = m_frameDepth / 2 + w->m_claddingThickness;
  // Evenly spaced connectors under a run from..to at the height of p, each
  // candidate fitted clear of studs and modules first.
  auto run = [&](const AcGePoint3d& p, double from, double len, bool atLeastOne, int line) {
    int n = innerCount(len, 1000);
    // A run that must not stay empty gets one position in the middle: a length of 800 has no inner
    // position at 1000, so n becomes 1 and the step 400. The finite test keeps a NaN length at
    // zero.
    if (atLeastOne && n < 1 && std::isfinite(len)) n = 1;
    const double step = len / (n + 1);
    double x = from + step;
    for (int i = 1; i <= n; ++i) {
      if (!fitParallelConnector(p, x, step)) continue;
      addParallelConnector(line, AcGePoint3d(x, yMid, p.z - 40), -Z, Y);
      // The step is added to x as the fit left it, so a connector that was moved also moves those
      // after it.
      x += step;
    }
  };
  if (w->m_slimPreassembly && !w->m_roomHigh[0]) {
    CIwKonsProfil* fl = m_cornerProfiles[0][0];
    CIwKonsProfil* fr = m_cornerProfiles[0][1];
    if (harnek) {
      if (const CIwKonsProfil* t = firstOf(m_railProfiles[0][1])) {
        const double from = t->getStartPoint().x;
        run(t->getStartPoint(), from, t->getEndPoint().x - from, !freeStanding, freeStanding ? 6892 : 6969);
      }
    } else if (fl && fr && freeStanding) {
      const double L = w->m_length;
      const int n = innerCount(L / 2, 200);
      const AcGeVector3d v = fr->getNormal().crossProduct(Z);
      // Works inward from both ends at 200. For a length of 2000 that is 200 to 800 from the left
      // and 1800 to 1200 from the right, so the middle is not filled twice.
      for (int side = 0; side < 2; ++side) {
        double x = side == 0 ? 200 : L - 200;
        for (int i = 1; i <= n; ++i) {
          AcGePoint3d p = fl->getAxisEndPoint();
          if (fitFloorConnector(p, x, side == 0, 0, 0)) {
            p.x = x;
            p += v * m_midProfileOffset;
            addParallelConnector(side == 0 ? 6919 : 6938, p, -Z, v);
          }
          x += side == 0 ? 200 : -200;
        }
      }
    } else if (fl && fr) {
      const double len = w->m_length;
      const int n = innerCount(len, 500);
      const double step = len / (n + 1);
      const AcGeVector3d v = fr->getNormal().crossProduct(Z);
      std::vector<double> middles;
      for (INT_PTR k = 0; k < m_moduleBlockers[0].GetSize(); ++k)
        middles.push_back((m_moduleBlockers[0][k].xLeft + m_moduleBlockers[0][k].xRight) / 2);
      // The row starts at the middle of the first module, or at half the length without modules,
      // and spreads from there to the right and then to the left.
      const double first = middles.empty() ? len / 2 : middles.front();
      double x = first;
      for (int i = 1; i <= n; ++i) {
        AcGePoint3d p = fl->getEndPoint();
        // The first position that cannot be fitted ends this direction, unlike the free-standing
        // case above, which goes on with the next one.
        if (!fitFloorConnector(p, x, true, 0, 0)) break;
        p.x = x;
        p += v * m_midProfileOffset;
        addParallelConnector(7009, p, -Z, v);
        x += 500;
        // The next position snaps to the middle of a later module when it is closer than one step.
        // Entry 0 is skipped because the row began there.
        for (size_t m = 1; m < middles.size(); ++m)
          if (std::fabs(x - middles[m]) < step) x = middles[m];
      }
      // The left half begins one spacing away from the start, which the right half has already
      // tried.
      x = first - 500;
      for (int i = 1; i <= n; ++i) {
        AcGePoint3d p = fl->getEndPoint();
        if (!fitFloorConnector(p, x, false, 0, 0)) break;
        p.x = x;
        p += v * m_midProfileOffset;
        addParallelConnector(7041, p, -Z, v);
        x -= 500;
      }
    }
  }
  if (!(harnek && freeStanding && w->m_slimPreassembly)) return;
  std::vector<double> done;
  const CIwProfilList& h = m_zwHProfiles[0];
  for (size_t i = 0; i < h.size(); ++i) {
    const double z = h[i]->getStartPoint().z;
    if (std::find(done.begin(), done.end(), z) != done.end()) continue;
    done.push_back(z);
    const double from = h[i]->getStartPoint().x - 40;
    double to = h[i]->getEndPoint().x + 40;
    // Pieces of a row at the same height within 1 are treated as one run, reaching 40 past the end
    // of the last such piece in the list.
    for (size_t j = i + 1; j < h.size(); ++j)
      if (isEqualTol(h[j]->getStartPoint().z, z, 1)) to = h[j]->getEndPoint().x + 40;
    run(h[i]->getStartPoint(), from, to - from, false, 7091);
  }
}

// The Solvane line's stiffening: profiles where the horizontal profiles meet the front studs, in the
// middle of long horizontal profiles of a free-standing wall and under the top rail of wide fields.
void CVwKonstruktion::solvaneStudStiffening(const Stiffening& st) {
  CRidarud* w = m_pRidarud;
  const bool mounted = w->m_mounting == 0, slimPre = w->m_slimPreassembly != 0, slimFrame = w->m_slimFrame != 0;
  const double D = w->m_depth;

  // Where the horizontal profiles meet the front studs.
  for (CIwKonsProfil* v : m_vProfiles[0]) {
    if (!v) continue;
    std::vector<double> heights;
    std::vector<CIwKonsProfil*> profs;
    const bool atOpening = v->hasTag(L"ZwVProfAtOpening");
    for (CIwKonsProfil* h : m_zwHProfiles[0]) {
      // Slot 1 is the far end of the horizontal profile, so a stud collects the profiles that end
      // at it and not those that begin there.
      const auto* con = dynamic_cast<const CIwKonsConnector*>(h->attached[1]);
      if (!con || !con->isPartner(v)) continue;
      const double z = h->getAxisStartPoint().z;
      if (mounted && atOpening && !findOpeningAt(AcGePoint3d(v->getStartPoint().x, v->getStartPoint().y, z), 0))
        continue;
      // heights and profs are read with the same index later. The two border heights added for
      // slim preassembly therefore bring null entries along, which the loop at the end tests for.
      heights.push_back(z);
      profs.push_back(h);
    }
    if (heights.empty()) continue;
    const AcGePoint3d vs = v->getStartPoint(), va = v->getAxisStartPoint();
    // An upright piece at the back spans the rows with 100 to spare: rows at 600 and 1200 give 500
    // to 1300. It takes the first and last heights, so the horizontal profiles must be listed from
    // bottom to top.
    if (mounted && !atOpening && !m_prefabricated)
      AddProfile(
          profile(5855, AcGePoint3d(va.x, D, heights.front() - 100), -Y, AcGePoint3d(va.x, D, heights.back() + 100)),
          m_addProfiles, kStiffening, 5855);
    if (!mounted && slimPre) {
      heights.insert(heights.begin(), 20);
      profs.insert(profs.begin(), nullptr);
      heights.push_back(v->getEndPoint().z - 20);
      profs.push_back(nullptr);
    }
    const CIwKonsProfil* backStud = findProfileAtX(m_vProfiles[1], vs.x);
    const bool aboveElement = v->hasTag(L"VProfAboveElement") || (backStud && backStud->hasTag(L"VProfAboveElement"));
    for (size_t i = 0; i < heights.size(); ++i) {
      const double z = heights[i];
      if (!mounted && slimFrame) {
        // The heights are field borders here and a connector goes to the middle of a field. The
        // last height has no upper neighbour, so it ends the loop.
        if (i + 1 == heights.size()) break;
        addParallelConnector(5903, AcGePoint3d(vs.x, vs.y + m_midProfileOffset, (z + heights[i + 1]) / 2), X, Y);
        continue;
      }
      if (mounted && slimFrame) {
        addParallelConnector(5889, AcGePoint3d(vs.x, vs.y + m_midProfileOffset, z + 50), X, Y);
        continue;
      }
      const AcGePoint3d a(vs.x, va.y + 20, z);
      // The profile is shorter than the frame depth by 80, or by 40 in a prefabricated frame. A
      // depth of 200 gives 120 or 160.
      const AcGePoint3d b = a + Y * (m_frameDepth - 40 - (m_prefabricated ? 0 : 40));
      if (isInFloorGap(z)) continue;
      if (aboveElement) {
        const CIwBlocker* m = findModuleAt(a, 40);
        // Above an element, a height less than 40 over the top of the module at that spot gets no
        // profile.
        if (m && isLessTol(z, m->zTop + 40, 1e-10)) continue;
      }
      CIwKonsProfil* P = profile(5929, a, v->getNormal(), b);
      if (!P) continue;
      auto* c1 = connector(5930, P->getAxisStartPoint() - X * 20, -X, Y);
      auto* c2 = connector(5931, P->getAxisEndPoint() + Z * 20, -Y, Z);
      attachOrDrop(P, c1);
      attachOrDrop(P, c2);
      AddProfile(P, m_zwProfiles, kStiffening, 5929);
      if (m_prefabricated && mounted) {
        // A mounted prefabricated frame moves the front connector to the other side and replaces
        // the back one by an angle. The replaced connector stays attached but inactive.
        c1->setPlacement(P->getAxisStartPoint() + X * 20, X, Y, 0, false);
        c2->active = false;
        m_angles.push_back(new CIwKonsWinkel(5941, P->getAxisEndPoint() - Y * 40, Z, -X, L"Winkel4", false));
      }
      if (const CIwKonsProfil* h = profs[i])
        if (h->hasTag(L"ZwHProfInOpening") || findModuleAt(c1->origin - X * 65, 0))
          c1->setPlacement(P->getAxisStartPoint() - Z * 20, Y, -Z, 0, false);
    }
  }

  // The middle of long horizontal profiles of a free-standing wall.
  if (!mounted && !slimPre) {
    for (CIwKonsProfil* h : m_zwHProfiles[0]) {
      if (!(h->length > 1000)) continue;
      const AcGePoint3d m = midPoint(h->getStartPoint(), h->getEndPoint());
      const AcGePoint3d a(m.x, m.y + 20, m.z), b(m.x, m.y + 20 + m_frameDepth - 80, m.z);
      // The profile is left out if a module lies within 190 of its front end or an opening covers
      // its middle.
      if (findModuleAt(a, 190) || findOpeningAt(midPoint(a, b), 0)) continue;
      if (CIwKonsProfil* P = profile(5976, a, -Z, b)) {
        attachOrDrop(P, connector(5977, P->getAxisStartPoint() - X * 20, -X, Y));
        attachOrDrop(P, connector(5978, P->getAxisEndPoint() + X * 20, X, -Y));
        AddProfile(P, m_zwProfiles, kStiffening, 5976);
      }
    }
  }

  // Under the top rail in the middle of wide fields.
  const CIwKonsProfil* t = firstOf(m_railProfiles[0][1]);
  if (w->m_roomHigh[0] || w->m_shape != 0 || slimPre || !t) return;
  // Collects the left corner, the studs and the right corner. Fields are taken between neighbours,
  // so the studs have to be listed from left to right.
  std::vector<double> xs;
  if (m_cornerProfiles[0][0]) xs.push_back(m_cornerProfiles[0][0]->getAxisStartPoint().x);
  for (const CIwKonsProfil* v : m_vProfiles[0])
    if (v) xs.push_back(v->getAxisStartPoint().x);
  if (m_cornerProfiles[0][1]) xs.push_back(m_cornerProfiles[0][1]->getAxisStartPoint().x);
  for (size_t k = 1; k < xs.size(); ++k) {
    if (isLessTol(xs[k] - xs[k - 1], 1000, 1)) continue;
    double mid = (xs[k - 1] + xs[k]) / 2;
    const double z = t->getStartPoint().z, y0 = t->getStartPoint().y + 20;
    const double y1 = y0 + m_frameDepth - 40 - (st.frameRoom1 ? 40 : 0);
    if (findModuleAt(AcGePoint3d(mid, y0, z), 190)) continue;
    bool nearModule = false;
    for (const auto& face : m_moduleBlockers)
      for (INT_PTR i = 0; i < face.GetSize(); ++i)
        if (!face[i].gripModule && isInsideTol(face[i].xLeft - 190, face[i].xRight + 190, mid, 1)) nearModule = true;
    if (nearModule) continue;
    if (const CRidarud* top = w->m_wallOnTop) {
      // Under a wall set on top, the profile moves to where that wall ends. With an upper length
      // of 2000, cladding of 12 and the field's middle at 1500, it goes to 1968. Without such a
      // wall it just gives way by 40 to a vertical connector nearby.
      if (top->m_onLowerWallAtStart && top->m_length > mid) mid = top->m_length - (top->m_claddingThickness + 20);
      if (top->m_onLowerWallAtEnd && w->m_length - top->m_length < mid)
        mid = w->m_length - top->m_length + top->m_claddingThickness + 20;
    } else if (nearVerticalConnector(AcGePoint3d(mid, y0, z), 40)) {
      mid -= 40;
    }
    CIwKonsProfil* P = profile(6043, AcGePoint3d(mid, y0, z), -Z, AcGePoint3d(mid, y1, z));
    if (!P) continue;
    auto* c2 = connector(6045, P->getAxisEndPoint() + X * 20, X, -Y);
    attachOrDrop(P, connector(6044, P->getAxisStartPoint() - X * 20, -X, Y));
    attachOrDrop(P, c2);
    AddProfile(P, m_zwProfiles, kStiffening, 6043);
    // Without frame room behind, a prefabricated frame holds the far end with an angle, and the
    // back connector remains as an inactive part.
    if (m_prefabricated && !st.frameRoom1) {
      c2->active = false;
      m_angles.push_back(new CIwKonsWinkel(6054, P->getAxisEndPoint() - Y * 40, Z, X, L"Winkel4", true));
    }
  }
}

namespace {

// Places a connector anew 40 mm higher with its direction reversed.
void raiseAndTurn(CIwKonsGeo* part) {
  // Accepts null so that callers can pass an empty slot. The angle and the 45-degree permission of
  // a connector are passed on, so they survive the new placement.
  if (!part) return;
  const AcGeVector3d n = part->normal;
  if (auto* c = dynamic_cast<CIwKonsConnector*>(part))
    c->setPlacement(c->origin + Z * 40, -c->direction, n, c->angle, c->allow45);
  else
    part->setPlacement(part->origin + Z * 40, -part->direction, n);
}

bool runsAlongX(const CIwKonsProfil* p) { return p && p->direction.isParallelTo(X); }

// isParallelTo also accepts opposite vectors; the positive dot product rules those out.
bool codirectional(const AcGeVector3d& a, const AcGeVector3d& b) { return a.isParallelTo(b) && a.dotProduct(b) > 0; }

}  // namespace

// The profiles beside the modules: rail pieces not ending at a module's side profile taken off it,
// vertical profiles where the hold moved, parallel connectors of slim frames above grip modules.
void CVwKonstruktion::besideModules(const Stiffening& st) {
  CRidarud* w = m_pRidarud;
  const bool mounted = w->m_mounting == 0, slim = w->m_slimPreassembly != 0;
  const double c = w->m_claddingThickness;
  const CIwKonsProfil* frontTop = firstOf(m_railProfiles[0][1]);
  const CIwKonsProfil* backTop = firstOf(m_railProfiles[1][1]);
  // Returns a reference to the stored pointer, so that assigning to the result changes the
  // blocker's own entry. s is 0 for the left side and 1 for the right.
  auto entry = [](CIwBlocker& a, size_t k, int s) -> CIwKonsProfil*& {
    return s == 0 ? a.railPieces[k].first : a.railPieces[k].second;
  };
  for (int m = 0; m < 2; ++m) {
    auto& modules = m_moduleBlockers[m];
    // The front builds toward positive Y and the back toward negative Y, so these signs let both
    // faces share the formulas below.
    const double eE = m == 0 ? 1 : -1, eV = -eE;
    // Rail pieces that do not end at the module's side profile are no
    // pieces of it.
    for (INT_PTR i = 0; i < modules.GetSize(); ++i) {
      CIwBlocker& a = modules[i];
      for (int s = 0; s < 2; ++s) {
        const CIwKonsProfil* side = a.holdingProfiles[size_t(2 + s)];
        if (!side) continue;
        for (size_t k = 0; k < a.railPieces.size(); ++k) {
          CIwKonsProfil*& piece = entry(a, k, s);
          if (!piece) continue;
          const AcGePoint3d p = s == 0 ? piece->getEndPoint() : piece->getStartPoint();
          // A piece ends at the side profile if the distance in x is at most 20, or 60 in the
          // floor gap. A piece ending 45 away thus counts in the gap and is dropped elsewhere.
          const double limit = isInFloorGap(p.z) ? 60 : 20;
          if (isGreaterTol(std::fabs(p.x - side->getAxisStartPoint().x), limit, 1)) piece = nullptr;
        }
      }
    }
    for (INT_PTR i = 0; i < modules.GetSize(); ++i) {
      CIwBlocker& a = modules[i];
      CIwBlocker* previous = neighbourBlocker(modules, int(i), -1);
      bool reduce = st.frameRoom1;
      if (a.gripModule && mounted)
        reduce = !m_prefabricated || (backTop && w->m_shape == 0 &&
                                      isEqualTol(backTop->getAxisStartPoint().z, a.zTop, 40) && runsAlongX(backTop));
      // Length of the cross profiles beside this module: for a frame depth of 200 it is 160, or
      // 120 where the back has to be kept free by another 40.
      const double f = m_frameDepth - 40 - (reduce ? 40 : 0);
      bool opposite = false;
      for (const auto& [one, other] : m_oppositeModules)
        if (one == a.objectId || other == a.objectId) opposite = true;
      for (int s = 0; s < 2; ++s) {
        CIwKonsProfil* LF = a.holdingProfiles[size_t(2 + s)];
        if (!LF) continue;
        const double sOut = s == 0 ? -1 : 1, sIn = -sOut;
        const size_t count = a.railPieces.size();
        const size_t k = count ? count - 1 : 0;
        CIwKonsProfil* d = count ? entry(a, k, s) : nullptr;
        // A side without a piece borrows the level neighbour of the other side's piece and stores
        // it in the blocker, so later steps find it like a piece of its own.
        if (!d && count && a.needsHoldingProfile(s) && entry(a, k, 1 - s)) {
          d = findLevelNeighbour(entry(a, k, 1 - s), m_zwHProfiles[m], int(sOut));
          if (d) entry(a, k, s) = d;
        }
        const AcGePoint3d le = LF->getAxisEndPoint();

        // A vertical profile between the pieces where the hold moved.
        if (a.holdShift[size_t(s)] && count >= 2 && entry(a, 0, s) && entry(a, 1, s)) {
          // The upright piece stands 20 outside the side profile and ends 20 below the second rail
          // piece, closing the distance left by the moved hold.
          const AcGePoint3d v0 = LF->getAxisStartPoint() + X * (20 * sOut);
          const AcGePoint3d v1(v0.x, v0.y, entry(a, 1, s)->getAxisStartPoint().z - 20);
          if (CIwKonsProfil* v = profile(6155, v0, X * sOut, v1)) {
            auto* lower = connector(6156, v->getAxisStartPoint() + X * (20 * sOut), X * sOut, Z);
            auto* upper = connector(6157, v->getAxisEndPoint() + X * (20 * sOut), X * sOut, -Z);
            attachOrDrop(v, lower);
            attachOrDrop(v, upper);
            AddProfile(v, m_addProfiles, kStiffening, 6155);
            CIwKonsGeo* q = entry(a, 1, s)->attached[s];
            // Two connectors within 130 of each other would share the same place. The rail piece's
            // own one is moved above and turned if it points down.
            if (q && q->origin.distanceTo(upper->origin) < 130 && q->direction.z < 0) raiseAndTurn(q);
            if (CIwKonsProfil* corner = m_cornerProfiles[m][s]) {
              if (CIwKonsGeo* K = corner->attached[0]) {
                // Near the new lower connector the corner profile's own is switched off. The check
                // of the rail piece's connector that follows needs it active, so the two measures
                // exclude each other.
                if (K->origin.distanceTo(lower->origin) < 130) K->active = false;
                CIwKonsGeo* r = entry(a, 0, s)->attached[s];
                if (r && r->origin.distanceTo(K->origin) < 130 && K->active &&
                    !codirectional(K->direction.crossProduct(K->normal), -r->direction.crossProduct(r->normal)))
                  raiseAndTurn(r);
              }
            }
            if (!mounted) {
              const AcGePoint3d t0(v->getAxisStartPoint().x, v->getAxisEndPoint().y + 20 * eE,
                                   entry(a, 0, s)->getAxisEndPoint().z + 20);
              if (CIwKonsProfil* t = profile(6201, t0, -Z, t0 + Y * (eE * f))) {
                attachOrDrop(t, connector(6203, t->getAxisStartPoint() + X * (20 * sOut), X * sOut, Y * eE));
                attachOrDrop(t, connector(6204, t->getAxisEndPoint() + X * (20 * sIn), X * sIn, Y * eV));
                a.topCrossProfiles[size_t(s)] = t;
                AddProfile(t, m_zwProfiles, kStiffening, 6201);
              }
            }
          }
        }

        // Parallel connectors of slim frames above grip modules.
        if (slim) {
          const AcGePoint3d p(le.x + 105 * sOut, m_frameDepth / 2 + c, LF->getEndPoint().z);
          if (mounted && a.gripModule) {
            double h = NAN, slope = 0;
            getTopAt(LF->getStartPoint().x, m, h, slope);
            // A grip module that reaches the top of a mounted wall is served by this connector
            // alone, and the rest of the work for this side is skipped.
            if (isEqualTol(a.zTop, h, 1)) {
              addParallelConnector(6225, p, -Z, Y);
              continue;
            }
          } else if (!mounted && a.gripModule) {
            addParallelConnector(6240, p, -Z, Y);
            if (!m_doubleConnectors.empty())
              m_doubleConnectors.back()->addTag(L"DoubleConnAboveFrameModule", kStiffening, 6242);
          }
        }

        if (mounted && a.product) {
          // Articles of this group get their cross profile at half the module height instead of
          // above the side profile, and the general case below is skipped for them.
          if (isGripFastenerArticle(a.product->getArtNr(), 1)) {
            const AcGePoint3d c0(le.x + 20 * sOut, le.y + 20 * eE, (a.zBottom + a.zTop) / 2);
            CIwKonsProfil* cp = profile(6261, c0, X * sIn, c0 + Y * (eE * f));
            if (!cp) continue;
            auto* back = connector(6263, cp->getAxisEndPoint() + X * (20 * sIn), -Y, X * sIn);
            attachOrDrop(cp, connector(6262, cp->getAxisStartPoint() - Z * 20, Y, -Z));
            attachOrDrop(cp, back);
            AddProfile(cp, m_zwProfiles, kStiffening, 6261);
            if (slim) cp->setActive(false);
            if (m_prefabricated) {
              back->active = false;
              m_angles.push_back(
                  new CIwKonsWinkel(6282, cp->getAxisEndPoint() - Y * 40, Z, X * sIn, L"Winkel4", s == 0));
            } else if (s == 0 && a.holdingProfiles[3]) {
              const AcGePoint3d l0 = cp->getEndPoint() + Y * 40;
              AddProfile(profile(6292, l0, -Y, AcGePoint3d(a.holdingProfiles[3]->getAxisEndPoint().x + 20, l0.y, l0.z)),
                         m_addProfiles, kStiffening, 6292);
            }
            continue;
          }
          AcGePoint3d ap(le.x + 20 * sOut, le.y + 20 * eE, LF->getEndPoint().z + 20);
          AcGePoint3d aj = ap + Y * (eE * f);
          // A front rail running along X within 40 of this height does the job of the cross
          // profile on a room-high wall of shape 0, so nothing more is made.
          const bool topFree = !frontTop || w->m_shape != 0 || !w->m_roomHigh[1] ||
                               std::fabs(frontTop->getAxisStartPoint().z - ap.z) > 40 || !runsAlongX(frontTop);
          if (!(topFree && (LF->active || a.gripModule))) continue;
          bool shifted = false;
          if (auto* c0 = dynamic_cast<CIwKonsConnector*>(LF->attached[0]); c0 && c0->partner) {
            const double g = c0->partner->getPoint(s).x;
            // If the partner profile ends closer than 80 to the side profile, the cross profile
            // moves to that end and the connector is switched off. On the left with le.x = 500 and
            // an end at 450, 420 < 450 holds and the profile goes to 450.
            if ((s == 0 && le.x - 80 < g) || (s == 1 && le.x + 80 > g)) {
              shifted = true;
              c0->active = false;
              ap.x = aj.x = g;
            }
          }
          bool taken = false;
          // The stud stage may already have put a cross profile here; one within 40 is enough.
          for (const CIwKonsProfil* z : m_zwaOnVProfiles)
            if (z && isLessTol(z->getAxisStartPoint().distanceTo(ap), 40, 1e-10)) taken = true;
          if (taken) continue;
          CIwKonsProfil* cp = profile(6351, ap, X * sIn, aj);
          if (!cp) continue;
          auto* c1 = connector(6353, cp->getAxisStartPoint() + X * (20 * sOut), X * sOut, Y * eE);
          auto* c2 = connector(6354, cp->getAxisEndPoint() + X * (20 * sIn), X * sIn, Y * eV);
          attachOrDrop(cp, c1);
          attachOrDrop(cp, c2);
          a.crossProfiles[size_t(s)] = cp;
          AddProfile(cp, m_zwProfiles, kStiffening, 6351);
          // A moved profile gets its connectors with the front and back positions exchanged, so
          // their outward and inward directions are reversed at each end.
          if (shifted) {
            c1->setPlacement(cp->getAxisEndPoint() + X * (20 * sOut), X * sOut, Y * eV, 0, false);
            c2->setPlacement(cp->getAxisStartPoint() + X * (20 * sIn), X * sIn, Y * eE, 0, false);
          }
          // The profile is still listed and stored in the blocker when it is not needed, but
          // inactive. A stud at the same x makes it unnecessary too.
          if (!a.needsHoldingProfile(s) || slim || findProfileAtX(m_vProfiles[m], ap.x)) cp->setActive(false);
          if (slim) {
            const double y = m_frameDepth / 2 + c;
            if (a.gripModule)
              addParallelConnector(6394, AcGePoint3d(le.x, y, LF->getEndPoint().z + 40), Z, Y);
            else
              addParallelConnector(6394, AcGePoint3d(le.x + 105 * sIn, y, LF->getEndPoint().z), -Z, Y);
          }
          if (m_prefabricated) {
            const bool railHolds = backTop && w->m_shape == 0 &&
                                   isEqualTol(backTop->getAxisStartPoint().z, cp->getAxisStartPoint().z, 40) &&
                                   runsAlongX(backTop);
            if (!railHolds) {
              c2->active = false;
              m_angles.push_back(
                  new CIwKonsWinkel(6410, cp->getAxisEndPoint() - Y * 40, Z, X * sIn, L"Winkel4", s == 0));
            }
          } else if (s == 0 && a.holdingProfiles[3] && topFree) {
            AcGePoint3d from = cp->getAxisEndPoint() + Y * 40;
            // The piece along the back starts 20 beside a stud if there is one at this x.
            // Otherwise it reaches 100 past the cross profile, or 80 if that was moved.
            from.x = findProfileAtX(m_vProfiles[m], from.x) ? from.x + 20 : from.x - (shifted ? 60 : 80) - 20;
            AcGePoint3d to(a.holdingProfiles[3]->getAxisEndPoint().x, from.y, from.z);
            to.x = findProfileAtX(m_vProfiles[m], to.x) ? to.x - 20 : to.x + 100;
            CIwKonsProfil* last = m_addProfiles.empty() ? nullptr : m_addProfiles.back();
            // If the last additional profile lies at the same height and no stud stands between
            // the two modules, it is lengthened to serve both instead of adding a second piece.
            // This relies on the last list entry coming from the neighbouring module.
            if (previous && last && isZeroTol(last->getStartPoint().z - from.z, 1) &&
                indexOfProfileBetween(m_vProfiles[m], (previous->xLeft + previous->xRight) / 2,
                                      (a.xLeft + a.xRight) / 2) < 0) {
              // A join that would run backwards or off the finite range
              // leaves the profile out instead.
              if (vwparts::finite(to) && to.x > last->getStartPoint().x)
                last->setLine(last->getStartPoint(), to, last->getNormal());
              else
                last->setActive(false);
            } else
              AddProfile(vwparts::profileAlong(6454, from, to, -Y, X), m_addProfiles, kStiffening, 6454);
          }
          continue;
        }

        if (!mounted && a.needsHoldingProfile(s)) {
          const AcGePoint3d aj(le.x, le.y + 20 * eE, LF->getEndPoint().z + 40);
          CIwKonsProfil* cp = profile(6476, aj, -Z, aj + Y * (eE * f));
          if (!cp) continue;
          a.crossProfiles[size_t(s)] = cp;
          AcGePoint3d startPt = cp->getAxisStartPoint() + X * (20 * sOut),
                      endPt = cp->getAxisEndPoint() + X * (20 * sIn);
          bool flip = false;
          // Where the left neighbour's right cross profile has its connector within 130, both
          // connectors of this one change sides. Modules must therefore be handled so that the
          // neighbour's profiles already exist.
          if (s == 0 && previous && previous->crossProfiles[1]) {
            const CIwKonsGeo* q = previous->crossProfiles[1]->attached[0];
            if (q && q->origin.distanceTo(startPt) < 130) {
              flip = true;
              startPt = cp->getAxisStartPoint() + X * (20 * sIn);
              endPt = cp->getAxisEndPoint() + X * (20 * sOut);
            }
          }
          const double turn = flip ? -1 : 1;
          attachOrDrop(cp, connector(6499, startPt, X * (sOut * turn), Y * eE));
          // With modules opposite each other on both faces the far connector is omitted, and the
          // back face's profile is made but set inactive, so one active profile remains for the
          // pair.
          if (!opposite) attachOrDrop(cp, connector(6502, endPt, X * (sIn * turn), Y * eV));
          AddProfile(cp, m_zwProfiles, kStiffening, 6476);
          if (opposite && m == 1) cp->setActive(false);
          if (d) {
            const AcGePoint3d c0(d->getPoint(1 - s).x + 20 * sIn, d->getAxisEndPoint().y + 20 * eE,
                                 d->getAxisEndPoint().z + 20);
            CIwKonsProfil* c2 = profile(6518, c0, -Z, c0 + Y * (eE * f));
            if (!c2) continue;
            a.crossProfiles2[size_t(s)] = c2;
            auto* first = connector(6520, c2->getAxisStartPoint() + X * (20 * sOut), X * sOut, Y * eE);
            // The second cross profile is checked against the neighbour in the same way, but here
            // the connector moves under the profile instead of to the other side.
            if (s == 0 && previous && previous->crossProfiles2[1]) {
              const CIwKonsGeo* q = previous->crossProfiles2[1]->attached[0];
              if (q && q->origin.distanceTo(first->origin) < 130)
                first->setPlacement(c2->getAxisStartPoint() - Z * 20, -Z, Y * eE, 0, false);
            }
            attachOrDrop(c2, first);
            if (!opposite) attachOrDrop(c2, connector(6532, c2->getAxisEndPoint() + X * (20 * sIn), X * sIn, Y * eV));
            AddProfile(c2, m_zwProfiles, kStiffening, 6518);
            if (opposite && m == 1) c2->active = false;
          }
        }
      }
    }
  }
}
