// Angles that fix a prefabricated pre-wall frame to the building: at the
// ends of the floor rails, opening pieces, end verticals, top rails and back
// element profiles, with fill angles in between.
#include <algorithm>
#include <cmath>

#include "construction/VwKonstruktion.h"
#include "construction/VwStepParts.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

// The fill positions between P and Q: as many as whole 800 mm fit into
// `span`, spread evenly over the distance from P to Q.
std::vector<AcGePoint3d> fillPositions(const AcGePoint3d& P, const AcGePoint3d& Q, double span) {
  // Nothing is returned for coincident or non-finite points, or for a span below 800, so callers
  // can loop over the result without a test of their own.
  std::vector<AcGePoint3d> out;
  const double d = P.distanceTo(Q);
  if (!std::isfinite(d) || !std::isfinite(span) || d <= 1e-10 || span < 800) return out;
  // The count comes from the span and the spacing from the real distance, so a caller can thin the
  // angles out by passing a shorter span. With both at 2000, n is 2 and the step 666.7, which
  // gives positions at 666.7 and 1333.3 from P.
  const auto n = static_cast<long long>(std::trunc(std::trunc(span) / 800));
  const AcGeVector3d a = (Q - P).normal();
  // n positions make n + 1 gaps, so neither P nor Q is among the results; the callers place the
  // end angles themselves.
  const double step = d / double(n + 1);
  for (long long k = 1; k <= n && k <= 10000; ++k) out.push_back(P + a * (double(k) * step));
  return out;
}

}  // namespace

void CVwKonstruktion::addAngle(const AcGePoint3d& p, const AcGeVector3d& d, const AcGeVector3d& n, int line) {
  // A non-finite point adds nothing and reports nothing. Code that goes on to use the last entry
  // of m_angles has to check that the list really grew.
  if (!vwparts::finite(p)) return;
  m_angles.push_back(new CIwKonsWinkel(line, p, d, n, L"Winkel", false));
}

bool CVwKonstruktion::isDoorAt(const AcGePoint3d& p) {
  const CIwBlocker* o = findOpeningAt(p, 105);
  // Only an opening that starts at height 0 counts as a door. One with a raised bottom returns
  // false, so the rail below it keeps its fill angles.
  return o && std::fabs(o->zBottom) <= 1e-10;
}

// The angles that fix a prefabricated frame: on the floor and top rails, the end verticals and the
// element profiles, kept clear of the openings (the Harnek line takes placeFrameAngles).
void CVwKonstruktion::calcFrameAngles() {
  const CRidarud* w = m_pRidarud;
  if (!w) return;
  // The two layouts exclude each other: after placeFrameAngles nothing below may run, or the rails
  // would get two sets of angles.
  if (isHarnekEdition()) {
    placeFrameAngles();
    return;
  }
  const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;
  const bool mounted = w->m_mounting != 1;
  // Angles 200 mm in from both ends of a piece, one at its middle when it
  // is shorter than 400 mm.
  auto pieceAngles = [&](const CIwKonsProfil* p, const AcGeVector3d& d, const AcGeVector3d& n, int line) {
    if (!p) return;
    const AcGePoint3d s = p->getAxisStartPoint(), e = p->getAxisEndPoint();
    // Below 400 mm the two 200 mm insets would cross: on a 300 mm piece they would lie at 200 and
    // 100. One angle in the middle replaces them.
    if (s.distanceTo(e) < 400) {
      addAngle(midPoint(s, e), d, n, line);
      return;
    }
    addAngle(s + X * 200, d, n, line);
    // The number passed on tells the place of an angle: the base marks the start, base + 2 the far
    // end and, in run, base + 15 a fill angle. The written-out back floor rail numbers 7271, 7273
    // and 7286 follow the same scheme.
    addAngle(e - X * 200, d, n, line + 2);
  };
  auto run = [&](const AcGePoint3d& P, const AcGePoint3d& Q, double span, const AcGeVector3d& d, const AcGeVector3d& n,
                 int line, bool doorTest) {
    // Both end angles are set without a door test; doorTest only drops fill angles.
    addAngle(P, d, n, line);
    addAngle(Q, d, n, line + 2);
    for (const AcGePoint3d& W : fillPositions(P, Q, span))
      if (!doorTest || !isDoorAt(W)) addAngle(W, d, n, line + 15);
  };

  // Back rails at openings and the opening pieces, whatever the front floor
  // rails hold.
  for (int level : {0, 1})
    for (const CIwKonsProfil* p : m_openingProfiles2[level]) {
      if (!p) continue;
      addAngle(p->getAxisStartPoint() + X * 200, Z, -Y, 7132);
      addAngle(p->getAxisEndPoint() - X * 200, Z, -Y, 7134);
    }
  for (const CIwKonsProfil* p : m_openingProfiles[0]) pieceAngles(p, -Y, Z, 7151);
  for (const CIwKonsProfil* p : m_openingProfiles[2]) pieceAngles(p, Y, Z, 7169);
  // These pieces take their angles from below, hence the normal -Z where the other two groups have
  // Z.
  for (const CIwKonsProfil* p : m_openingProfiles[1]) pieceAngles(p, -Y, -Z, 7151);

  const CIwProfilList& frontFloor = m_railProfiles[0][0];
  // Only the first and last rail of the list are read. The fill angles run across whatever lies
  // between them, gaps at doors included, which is why this run asks for the door test.
  if (!frontFloor.empty() && frontFloor.front() && frontFloor.back()) {
    const AcGePoint3d P = frontFloor.front()->getAxisStartPoint() + X * 200;
    const AcGePoint3d Q = frontFloor.back()->getAxisEndPoint() - X * 200;
    run(P, Q, P.distanceTo(Q), -Y, Z, 7204, true);
  }
  // Back floor rails: the count leaves the openings' widths out; the fill
  // angles spread over the whole rail, none inside an opening.
  const CIwProfilList& backFloor = m_railProfiles[1][0];
  if (!backFloor.empty() && backFloor.front() && backFloor.back()) {
    const AcGePoint3d P = backFloor.front()->getAxisStartPoint() + X * 200;
    const AcGePoint3d Q = backFloor.back()->getAxisEndPoint() - X * 200;
    double span = P.distanceTo(Q);
    // For a 4000 mm rail with one 900 mm opening the span becomes 3100, so three angles are spread
    // at 1000, 2000 and 3000 from P. Openings wider than the rail make the span negative, and
    // fillPositions then returns nothing.
    for (const CRidarud::tOpening& o : w->m_openings) span -= o.width;
    addAngle(P, Y, Z, 7271);
    addAngle(Q, Y, Z, 7273);
    for (const AcGePoint3d& W : fillPositions(P, Q, span)) {
      // The door test and the blocker ranges both apply. The range comparison is strict, so an
      // angle exactly on the edge of an opening stays.
      bool inside = isDoorAt(W);
      for (INT_PTR i = 0; i < m_openingBlockers.GetSize() && !inside; ++i)
        inside = m_openingBlockers[i].xLeft < W.x && W.x < m_openingBlockers[i].xRight;
      if (!inside) addAngle(W, Y, Z, 7286);
    }
  }
  // End verticals: front-left, back-left, front-right, back-right.
  struct End {
    const CIwKonsProfil* p;
    bool wanted;
    AcGeVector3d d, n;
    int line;
  };
  const CIwKonsProfil* const* c0 = m_cornerProfiles[0];
  const CIwKonsProfil* const* c1 = m_cornerProfiles[1];
  // A front vertical needs end state 1. A back one must also exist and be active, but on a mounted
  // wall it is wanted whatever the end state is, and its angle then points out along x instead of
  // along Y. The null test has to stand before the read of active.
  const End ends[4] = {
      {c0[0], w->m_endState[0] == 1, -Y, X, 7303},
      {c1[0], (w->m_endState[0] == 1 || mounted) && c1[0] && c1[0]->active, mounted ? -X : Y, mounted ? -Y : X, 7339},
      {c0[1], w->m_endState[1] == 1, -Y, -X, 7370},
      {c1[1], (w->m_endState[1] == 1 || mounted) && c1[1] && c1[1]->active, mounted ? X : Y, mounted ? -Y : -X, 7405},
  };
  for (const End& e : ends) {
    if (!e.p || !e.wanted) continue;
    AcGePoint3d A = e.p->getAxisStartPoint(), B = e.p->getAxisEndPoint();
    // The start is set to m_storeyHeight and the end raised by 40 before the length is measured,
    // so the 400 mm limit and the insets refer to this stretch and not to the profile's own axis.
    A.z = m_storeyHeight;
    B.z += 40;
    // The negated comparison also rejects a NaN length. At exactly 400 both insets would meet in
    // one point, so such a vertical gets no angle. A 2500 mm stretch gets its ends at 200 and 2300
    // and two fill angles at 900 and 1600.
    if (!(A.distanceTo(B) > 400)) continue;
    const AcGePoint3d P = A + Z * 200, Q = B - Z * 200;
    addAngle(P, e.d, e.n, e.line);
    addAngle(Q, e.d, e.n, e.line + 2);
    for (const AcGePoint3d& W : fillPositions(P, Q, P.distanceTo(Q))) addAngle(W, e.d, e.n, e.line + 15);
  }
  // Front top rails of a room-high first section.
  const CIwProfilList& frontTop = m_railProfiles[0][1];
  if (!frontTop.empty() && frontTop.front() && w->m_roomHigh[0]) {
    const AcGePoint3d start = frontTop.front()->getAxisStartPoint();
    // If the last entry is null the end falls back to the start, and the search below then
    // supplies the real end.
    AcGePoint3d end = frontTop.back() ? frontTop.back()->getAxisEndPoint() : start;
    if (frontTop.size() > 1) {
      // The end is the largest x among the later rails, so the result does not depend on their
      // order in the list. If none reaches past the start, the end chosen above stays.
      double far = start.x;
      for (size_t i = 1; i < frontTop.size(); ++i) {
        if (!frontTop[i]) continue;
        const AcGePoint3d q = frontTop[i]->getAxisEndPoint();
        if (q.x > far) {
          far = q.x;
          end = q;
        }
      }
    }
    const AcGePoint3d P = start + X * 200, Q = end - X * 200;
    run(P, Q, P.distanceTo(Q), -Y, -Z, 7448, true);
  }
  // Back top rails of a mounted wall that is not room-high.
  const CIwProfilList& backTop = m_railProfiles[1][1];
  // These rails are fixed towards the building behind, with direction Z and normal -Y as for the
  // back rails at openings. No door test is made here.
  if (!backTop.empty() && backTop.front() && backTop.back() && !w->m_roomHigh[0] && mounted) {
    const AcGePoint3d P = backTop.front()->getAxisStartPoint() + X * 200;
    const AcGePoint3d Q = backTop.back()->getAxisEndPoint() - X * 200;
    run(P, Q, P.distanceTo(Q), Z, -Y, 7484, false);
  }
  // Back element profiles.
  const CIwProfilList& back = m_elementProfiles[1];
  // This return leaves the method, so a step added further down would be skipped for walls without
  // back element profiles.
  if (back.empty() || !back.front() || !back.back()) return;
  // Here all back profiles count as one line from the first start to the last end. In the other
  // case each profile gets its own two end angles and its own fill.
  if (w->m_shape != 0 || !mounted) {
    const AcGePoint3d P = back.front()->getAxisStartPoint() + X * 200;
    const AcGePoint3d Q = back.back()->getAxisEndPoint() - X * 200;
    run(P, Q, P.distanceTo(Q), -Z, -Y, 7541, false);
  } else {
    for (const CIwKonsProfil* p : back) {
      if (!p) continue;
      const AcGePoint3d P = p->getAxisStartPoint() + X * 200, Q = p->getAxisEndPoint() - X * 200;
      run(P, Q, P.distanceTo(Q), -Z, -Y, 7518, false);
    }
  }
}

// The Harnek line's frame angles: floor rails (clear of grip modules), top rails, end verticals and the
// back rails beside the openings.
void CVwKonstruktion::placeFrameAngles() {
  const CRidarud* w = m_pRidarud;
  if (!w) return;
  const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;
  const bool freeStanding = w->m_mounting == 1;
  const bool roomHigh = w->m_roomHigh[0] != 0;
  // On a shallow free-standing frame c moves the angles of the two faces in opposite directions,
  // so that front and back ones do not sit at the same place. In all other cases it is 0 and every
  // shift below vanishes.
  const double c = freeStanding && w->getFrameDepth() < 230 ? 52 : 0;
  // Same count as in fillPositions: 799 gives 0, 800 gives 1 and 2000 gives 2. A non-finite length
  // gives 0.
  auto fillCount = [](double d) {
    return std::isfinite(d) && d >= 800 ? static_cast<long long>(std::floor(std::trunc(d) / 800)) : 0LL;
  };
  for (int f = 0; f < 2; ++f) {
    const AcGeVector3d df = f == 0 ? -Y : Y;
    // Floor rails, kept clear of grip modules.
    const CIwProfilList& floor = m_railProfiles[f][0];
    if (!floor.empty() && floor.front() && floor.back()) {
      const AcGePoint3d start = floor.front()->getAxisStartPoint() + X * 200;
      const AcGePoint3d end = floor.back()->getAxisEndPoint() - X * 200;
      // Index of this face's start angle. It is used to move that angle later and to limit the
      // fill pass to the angles of this floor rail.
      const size_t first = m_angles.size();
      addAngle(start - X * (f == 0 ? c : 0), df, Z, 8010);
      // addAngle skips a non-finite point, and m_angles[first] would then not exist. The continue
      // leaves the whole face, its top rails and verticals included.
      if (m_angles.size() == first) continue;
      const auto& modules = m_moduleBlockers[f];
      for (INT_PTR i = 0; i < modules.GetSize(); ++i) {
        const CIwBlocker& U = modules[i];
        if (!U.gripModule) continue;
        for (int edge = 0; edge < 2; ++edge) {
          const double x = edge == 0 ? U.leftEdge() - 35 : U.rightEdge() + 35;
          const AcGePoint3d P(x, start.y, start.z);
          if (edge == 0 && i > 0) {
            // Two angles closer than 100 mm become one at their middle. With the last angle at
            // 1035 and this edge position at 1115, the distance is 80 and the angle moves to 1075.
            CIwKonsWinkel* last = m_angles.back();
            if (last->origin.distanceTo(P) < 100)
              last->setPlacement(midPoint(last->origin, P), df, Z);
            else
              addAngle(P, df, Z, 8011);
          } else if (edge == 0) {
            // The difference is signed, so a module edge left of the start also lands here. The
            // start angle moves to the smaller x and no second angle is made.
            if (x - start.x < 100)
              m_angles[first]->setPlacement(AcGePoint3d(std::min(start.x, x), start.y, start.z), df, Z);
            else
              addAngle(P, df, Z, 8012);
          } else {
            addAngle(P, df, Z, 8013);
          }
          // Added between the left and the right edge angle so that the list stays in x order; the
          // fill pass below measures from each entry to the next.
          if (edge == 0 && U.holdValue6) addAngle(AcGePoint3d(U.centre(0).x, start.y, start.z), df, Z, 8014);
        }
      }
      const AcGePoint3d e = end + X * (f == 1 ? c : 0);
      // An angle already within 100 mm of the rail end is moved out to the larger x instead of
      // getting a close neighbour.
      CIwKonsWinkel* last = m_angles.back();
      if (last->origin.distanceTo(e) < 100)
        last->setPlacement(AcGePoint3d(std::max(last->origin.x, e.x), e.y, e.z), df, Z);
      else
        addAngle(e, df, Z, 8015);
      // The positions are copied first because addAngle appends to m_angles; a loop over the live
      // list would also fill between its own new angles.
      std::vector<AcGePoint3d> made;
      for (size_t i = first; i < m_angles.size(); ++i) made.push_back(m_angles[i]->origin);
      for (size_t i = 0; i + 1 < made.size(); ++i) {
        const double d = made[i].distanceTo(made[i + 1]);
        const long long n = fillCount(d);
        for (long long k = 1; k <= n && k <= 10000; ++k) {
          AcGePoint3d P = made[i] + (made[i + 1] - made[i]).normal() * (double(k) * d / double(n + 1));
          if (isDoorAt(P)) continue;
          // A fill angle closer than c to the centre of such a module goes to c left of it: with
          // the centre at 1000, an angle at 1020 moves to 948.
          if (c > 0)
            if (const CIwBlocker* m = findModuleAt(P, 0); m && m->holdValue6 && std::fabs(P.x - m->centre(0).x) < c)
              P.x = m->centre(0).x - c;
          addAngle(P, df, Z, 8016);
        }
      }
    }
    // Top rails.
    const CIwProfilList& top = m_railProfiles[f][1];
    // The front and both free-standing faces need a room-high wall. The back of a mounted wall is
    // the opposite case and is fixed here only when it is not room-high.
    const bool topWanted = f == 0 ? roomHigh : (freeStanding ? roomHigh : !roomHigh);
    if (!top.empty() && top.front() && top.back() && topWanted) {
      const AcGeVector3d d = f == 0 ? -Y : (freeStanding ? Y : Z);
      const AcGeVector3d n = f == 1 && !freeStanding ? -Y : -Z;
      AcGePoint3d start = top.front()->getAxisStartPoint() + X * 200;
      AcGePoint3d end = top.back()->getAxisEndPoint() - X * 200;
      // The ends are moved clear of a stiffener before the span is measured, so the fill angles
      // spread over the corrected stretch.
      if (const CIwKonsProfil* s = findStiffenerAt(start, 52.5)) start.x = s->getAxisEndPoint().x - 52.5;
      if (const CIwKonsProfil* s = findStiffenerAt(end, 52.5)) end.x = s->getAxisEndPoint().x + 52.5;
      addAngle(start - X * (f == 0 ? c : 0), d, n, 8020);
      addAngle(end + X * (f == 1 ? c : 0), d, n, 8021);
      const double span = start.distanceTo(end);
      const long long count = fillCount(span);
      const double step = span / double(count + 1);
      double x = start.x + step;
      for (long long k = 0; k < count && k < 10000; ++k) {
        const AcGePoint3d P(x, start.y, start.z);
        double cand = x;
        // The fitting calls can move cand, and the next try starts one step after the position
        // found, not after the planned one. A failed try still uses up one of the count tries.
        const bool ok = f == 0 && roomHigh ? fitParallelConnector(P, cand, step) : clampToStiffener(P, cand);
        if (ok) {
          const AcGePoint3d at(cand + (f == 1 ? c / 2 : -c / 2), start.y, start.z);
          if (!(f == 0 && isDoorAt(at))) addAngle(at, d, n, 8022);
          x = cand + step;
        } else {
          x = std::isfinite(cand) ? cand : x + step;
        }
      }
    }
    // End verticals.
    for (int e = 0; e < 2; ++e) {
      const double se = e == 0 ? -1 : 1;
      // The normal points into the wall, X at the left end and -X at the right. The back of a
      // mounted wall replaces it below and does not look at the end state.
      AcGeVector3d d = -Y, n = X * -se;
      if (f == 0 || freeStanding) {
        if (w->m_endState[e] != 1) continue;
        if (f == 1) d = Y;
      } else {
        d = X * se;
        n = -Y;
      }
      const CIwKonsProfil* V = m_cornerProfiles[f][e];
      if (!V || !V->active) continue;
      AcGePoint3d A = V->getAxisStartPoint(), B = V->getAxisEndPoint();
      // A vertical standing on a 40 mm rail is measured from the underside of that rail. Its upper
      // end is raised in the same way when the front top rail lies 40 above it.
      if (std::fabs(A.z - m_distBoden - 40) <= 1) A.z -= 40;
      const CIwProfilList& frontTop = m_railProfiles[0][1];
      if (!frontTop.empty() && frontTop.front() && std::fabs(frontTop.front()->origin.z - B.z - 40) <= 1) B.z += 40;
      if (isLessOrEqualTol(A.distanceTo(B), 400, 1e-10)) continue;
      const AcGePoint3d P = A + Z * 200, Q = B - Z * 200;
      addAngle(P - Z * (f == 0 ? c : 0), d, n, 8030);
      addAngle(Q + Z * (f == 1 ? c : 0), d, n, 8031);
      const double span = P.distanceTo(Q);
      const long long count = fillCount(span);
      // The fill angles are shifted by half of c, down on the front and up on the back, which
      // leaves the two faces c apart. A span of 2100 gives heights 700 and 1400 above P before
      // that shift.
      for (long long k = 1; k <= count && k <= 10000; ++k)
        addAngle(P + Z * (double(k) * span / double(count + 1) + (f == 0 ? -c / 2 : c / 2)), d, n, 8032);
    }
  }
  // Back rails beside the openings.
  for (int level : {0, 1})
    for (const CIwKonsProfil* p : m_openingProfiles2[level]) {
      if (!p) continue;
      // calcFrameAngles sets angles at these same points for the other editions, but it returns
      // before that when it hands over to this method.
      addAngle(p->getAxisStartPoint() + X * 200, Z, -Y, 8040);
      addAngle(p->getAxisEndPoint() - X * 200, Z, -Y, 8041);
    }
}
