// Angles that fix a prefabricated pre-wall frame to the building: at the
// ends of the floor rails, opening pieces, end verticals, top rails and back
// element profiles, with fill angles in between.
#include <cmath>

#include "construction/VwKonstruktion.h"
#include "construction/VwStepParts.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

// The fill positions between P and Q: as many as whole 800 mm fit into
// `span`, spread evenly over the distance from P to Q.
std::vector<AcGePoint3d> fillPositions(const AcGePoint3d& P, const AcGePoint3d& Q, double span) {
  std::vector<AcGePoint3d> out;
  const double d = P.distanceTo(Q);
  if (!std::isfinite(d) || !std::isfinite(span) || d <= 1e-10 || span < 800) return out;
  const auto n = static_cast<long long>(std::trunc(std::trunc(span) / 800));
  const AcGeVector3d a = (Q - P).normal();
  const double step = d / double(n + 1);
  for (long long k = 1; k <= n && k <= 10000; ++k) out.push_back(P + a * (double(k) * step));
  return out;
}

}  // namespace

void CVwKonstruktion::addAngle(const AcGePoint3d& p, const AcGeVector3d& d, const AcGeVector3d& n, int line) {
  if (!vwparts::finite(p)) return;
  m_angles.push_back(new CIwKonsWinkel(line, p, d, n, L"Winkel", false));
}

bool CVwKonstruktion::isDoorAt(const AcGePoint3d& p) {
  const CIwBlocker* o = findOpeningAt(p, 105);
  return o && std::fabs(o->zBottom) <= 1e-10;
}

void CVwKonstruktion::calcFrameAngles() {
  const CRidarud* w = m_pRidarud;
  if (!w) return;
  if (isHarnekEdition()) {
    m_log.push_back(L"not built: CVwKonstruktion::placeFrameAngles");
    return;
  }
  const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;
  const bool mounted = w->m_mounting != 1;
  // Angles 200 mm in from both ends of a piece, one at its middle when it
  // is shorter than 400 mm.
  auto pieceAngles = [&](const CIwKonsProfil* p, const AcGeVector3d& d, const AcGeVector3d& n, int line) {
    if (!p) return;
    const AcGePoint3d s = p->getAxisStartPoint(), e = p->getAxisEndPoint();
    if (s.distanceTo(e) < 400) {
      addAngle(midPoint(s, e), d, n, line);
      return;
    }
    addAngle(s + X * 200, d, n, line);
    addAngle(e - X * 200, d, n, line + 2);
  };
  auto run = [&](const AcGePoint3d& P, const AcGePoint3d& Q, double span, const AcGeVector3d& d, const AcGeVector3d& n,
                 int line, bool doorTest) {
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
  for (const CIwKonsProfil* p : m_openingProfiles[1]) pieceAngles(p, -Y, -Z, 7151);

  const CIwProfilList& frontFloor = m_railProfiles[0][0];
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
    for (const CRidarud::tOpening& o : w->m_openings) span -= o.width;
    addAngle(P, Y, Z, 7271);
    addAngle(Q, Y, Z, 7273);
    for (const AcGePoint3d& W : fillPositions(P, Q, span)) {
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
  const End ends[4] = {
      {c0[0], w->m_endState[0] == 1, -Y, X, 7303},
      {c1[0], (w->m_endState[0] == 1 || mounted) && c1[0] && c1[0]->active, mounted ? -X : Y, mounted ? -Y : X, 7339},
      {c0[1], w->m_endState[1] == 1, -Y, -X, 7370},
      {c1[1], (w->m_endState[1] == 1 || mounted) && c1[1] && c1[1]->active, mounted ? X : Y, mounted ? -Y : -X, 7405},
  };
  for (const End& e : ends) {
    if (!e.p || !e.wanted) continue;
    AcGePoint3d A = e.p->getAxisStartPoint(), B = e.p->getAxisEndPoint();
    A.z = m_storeyHeight;
    B.z += 40;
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
    AcGePoint3d end = frontTop.back() ? frontTop.back()->getAxisEndPoint() : start;
    if (frontTop.size() > 1) {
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
  if (!backTop.empty() && backTop.front() && backTop.back() && !w->m_roomHigh[0] && mounted) {
    const AcGePoint3d P = backTop.front()->getAxisStartPoint() + X * 200;
    const AcGePoint3d Q = backTop.back()->getAxisEndPoint() - X * 200;
    run(P, Q, P.distanceTo(Q), Z, -Y, 7484, false);
  }
  // Back element profiles.
  const CIwProfilList& back = m_elementProfiles[1];
  if (back.empty() || !back.front() || !back.back()) return;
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
