// The corner-wall intermediate profiles and the stiffening of the corner.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "construction/EwKonstruktion.h"
#include "construction/VwStepParts.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

// Adds the intermediate profiles and the stiffening to a corner wall whose plan is the triangle A,
// B, C in m_floorPts: side 0 runs from C to B, side 2 from B to A and side 1 from A to C.
// calcIntermediateProfiles fills the profile lists of the free sides, and the two calcAussteifung
// methods read those lists, so it has to run first. Type 1 sends cross pieces from side 2 to the
// legs and ties them with diagonals; type 2 sends them from the legs to side 2 and lays a rail
// there. Tags set in makeZwHProfile tell both which rails are special.
const AcGeVector3d Z = AcGeVector3d::kZAxis;

// Where the line p + s dp meets the line q + t dq in plan; false when they
// are parallel. The answer takes p's height.
bool meetInPlan(const AcGePoint3d& p, const AcGeVector3d& dp, const AcGePoint3d& q, const AcGeVector3d& dq,
                AcGePoint3d& out) {
  const double det = dp.x * dq.y - dp.y * dq.x;
  // The negated comparison also turns away a NaN determinant, which a plain test for a small value
  // would let through.
  if (!(std::fabs(det) > 1e-12)) return false;
  // s counts in lengths of dp, so dp need not be a unit vector. With p = (0,0), dp = (1,0), q =
  // (5,-3) and dq = (0,1), det is 1, s is 5 and the lines meet at (5,0).
  const double s = ((q.x - p.x) * dq.y - (q.y - p.y) * dq.x) / det;
  out = AcGePoint3d(p.x + s * dp.x, p.y + s * dp.y, p.z);
  return vwparts::finite(out);
}

// Drops p onto the line through a. unitDir must have length 1, since the dot product is used
// directly as the distance; with a horizontal direction the foot takes a's height, not p's.
AcGePoint3d footOn(const AcGePoint3d& p, const AcGePoint3d& a, const AcGeVector3d& unitDir) {
  return a + unitDir * (p - a).dotProduct(unitDir);
}

AcGePoint3d atHeight(const AcGePoint3d& p, double z) { return AcGePoint3d(p.x, p.y, z); }

CIwKonsConnector* connector(int line, const AcGePoint3d& p, const AcGeVector3d& dir, const AcGeVector3d& n,
                            double angle = 0, bool allow45 = false) {
  return new CIwKonsConnector(line, p, dir, n, angle, allow45);
}

const wchar_t kCreator1[] = L"CEwKonstruktion::calcAussteifungTyp1";
const wchar_t kCreator2[] = L"CEwKonstruktion::calcAussteifungTyp2";
const wchar_t kCreatorZw[] = L"CEwKonstruktion::makeZwHProfile";

const wchar_t kNotCalculated[] =
    L"Aus statischen Gründen benötigt die Eckkonstruktion eine Aussteifung.\nDiese wird vom Programm jedoch nicht "
    L"berechnet und auch\nin der Materialermittlung nicht berücksichtigt.\n\nBitte setzen Sie sich mit Harnek in "
    L"Verbindung um eine statisch\nkorrekte Aussteifung für diese Situation zu erarbeiten.";
const wchar_t kNotExact[] =
    L"Aus statischen Gründen benötigt die Eckkonstruktion eine zusätzliche Aussteifung.\nDiese wird vom Programm "
    L"jedoch nicht ausreichend genau berechnet und auch\nin der Materialermittlung nicht vollständig "
    L"berücksichtigt.\n\nBitte setzen Sie sich mit Harnek in Verbindung um eine statisch\nkorrekte Aussteifung "
    L"für diese Situation zu erarbeiten.";

}  // namespace

// Answers the heights of the stiffening rows, lowest first. The list stays empty when the top H is
// not more than 1200 above the storey level L or when a height is not finite. The first row sits
// at L + 1200, or at L + 800 when H is no more than 1400 above L, which keeps it away from the
// top.
std::vector<double> CEwKonstruktion::stiffeningHeights() const {
  std::vector<double> heights;
  const double H = m_topPts[2].z, L = m_storeyLevel;
  if (!std::isfinite(H) || !std::isfinite(L) || !isGreaterTol(H, L + 1200, 1)) return heights;
  heights.push_back(isInRangeTol(L + 1200, L + 1400, H, 1e-10) ? L + 800 : L + 1200);
  // r is the gap left between the last row and the top; 2000 or less needs no further row. With L
  // = 0 and H = 3300, r is 2100, so the step shrinks to 1600 and the second row lands at 2800, 500
  // below the top instead of 100. With H = 3500 the full step gives 3200.
  for (double r = H - heights.front(); r > 2000; r -= 2000)
    heights.push_back(heights.back() + (r - 2000 < 200 ? 1600 : 2000));
  return heights;
}

// ---- intermediate profiles ----

void CEwKonstruktion::calcIntermediateProfiles() {
  if (isHarnekEdition()) {
    const double zLow = m_floorPts[0].z, zHigh = std::max(m_topPts[0].z, m_topPts[1].z);
    for (int d = 0; d < 3; ++d) {
      if (!isSideFree(d)) continue;
      // A side without its own start or end profile borrows the one its neighbour has at the
      // shared corner: side 0 starts at C, where side 1 ends. If both are missing at a corner, the
      // side gets no rails.
      CIwKonsProfil* S = m_sideStartProfiles[d] ? m_sideStartProfiles[d] : m_sideEndProfiles[(d + 1) % 3];
      CIwKonsProfil* E = m_sideEndProfiles[d] ? m_sideEndProfiles[d] : m_sideStartProfiles[(d + 2) % 3];
      if (!S || !E) continue;
      const double lower = m_floorProfiles[d].empty() ? zLow : m_floorProfiles[d].front()->getAxisStartPoint().z;
      // The upper bound comes from the roof profile of side 2 whichever side is being filled,
      // while the lower bound comes from the side's own floor profile.
      const double upper = m_roofProfiles[2].empty() ? zHigh : m_roofProfiles[2].front()->getAxisStartPoint().z;
      makeZwHProfile(m_sideStiffeningProfiles[d], d, S, E, lower, upper, 650);
    }
    return;
  }
  for (int side : {2, 0, 1}) {
    if (!isSideFree(side)) continue;
    const AcGePoint3d& O = m_floorPts[getSideStartCorner(side)];
    const AcGeVector3d D = m_sideDirs[side];
    const double from = getSideInset(side, 0) + 20, to = sideLength(side) - (getSideInset(side, 1) + 20);
    CEwProfilList rows;
    double x = from;
    // The existing profiles cut the side into gaps, and each gap is handed to distributeVProfiles
    // before the profile that closes it is appended. The old list must be ordered along D, or a
    // gap would run backwards. The new list replaces it only after the loop, because the loop
    // walks the old one.
    for (CIwKonsProfil* v : m_vProfiles[side]) {
      const double p = (v->getAxisStartPoint() - O).dotProduct(D);
      distributeVProfiles(rows, side, x, p);
      rows.push_back(v);
      x = p;
    }
    distributeVProfiles(rows, side, x, to);
    m_vProfiles[side] = std::move(rows);
  }
}

// Lays horizontal rails between two upright profiles from zl to zu, at most s apart unless a grip
// rail dictates the height. It then cuts the rails out where modules stand and fits the modules'
// holding profiles to the rails. Order matters: the fitting at the end reads the heights of the
// finished rails.
void CEwKonstruktion::makeZwHProfile(CEwProfilList& list, int w, CIwKonsProfil* start, CIwKonsProfil* end, double zl,
                                     double zu, double s) {
  if (!start || !end || w < 0 || w > 2 || !(s > 0) || !std::isfinite(zl) || !std::isfinite(zu)) return;
  AcGePoint3d P = start->getAxisStartPoint(), Q = end->getAxisStartPoint();
  if (!(P.distanceTo(Q) > 40)) return;
  const AcGeVector3d u = (Q - P).normal();
  // Both ends move 20 inwards from the axes of the uprights; the distance test above guarantees
  // that they do not pass each other.
  P += u * 20;
  Q -= u * 20;
  double g = 0, o = s;
  // On shape 6 a leg without a grip rail of its own takes the height from the other leg, so that
  // the rails of both legs line up. If neither has one, g stays 0 and the plain spacing holds.
  if (!getTopGripRail(w, g, &o) && shape() == 6 && (w == 0 || w == 1)) getTopGripRail(1 - w, g, &o);
  const AcGeVector3d D = m_sideDirs[w];
  CEwModuleList& mods = m_sideModules[w];
  std::vector<CIwKonsProfil*> rails;
  double R = zu - zl, z = zl;
  int n = 0;
  while (s < R) {
    // When the rest is shorter than two spacings it is halved rather than leaving a narrow strip
    // at the top. With zl = 0, zu = 2000 and s = 650 the rails come at 650 and 1300; the remaining
    // 700 is halved, the third comes at 1650 and the loop ends with R = 350.
    if (2 * s > R) {
      R /= 2;
      z += R;
    } else {
      z += s;
      R -= s;
    }
    // A grip rail overrides the first two heights: the first rail goes o below it and the second
    // exactly to g. R is counted again from there, so later rails follow the normal spacing above
    // the grip rail.
    if (g > 0 && n < 2) {
      z = n == 0 ? g - o : g;
      R = zu - z;
    }
    auto* rail = new CIwKonsProfil(2426, atHeight(P, z + 20), atHeight(Q, z + 20), -Z);
    AddProfile(rail, list, kCreatorZw, 0);
    // Compares z and not the line of the rail, which lies 20 higher. The stiffening methods look
    // for this tag to treat the rail at the grip height differently.
    if (isZeroTol(z - g, 1e-10)) rail->addTag(L"upperModuleProfile", kCreatorZw, 2430);
    rails.push_back(rail);
    ++n;
    vwparts::attachOrDrop(rail, connector(2435, rail->getStartPoint() - Z * 40, -Z, u));
    vwparts::attachOrDrop(rail, connector(2436, rail->getEndPoint() - Z * 40, -Z, -u));
    for (INT_PTR i = 0; i < mods.GetSize(); ++i) {
      const CIwKonsProfil* left = mods[i].holdingProfiles[2];
      const CIwKonsProfil* right = mods[i].holdingProfiles[3];
      if (!left || !right || !(rail->length > 0)) continue;
      const AcGeVector3d rd = rail->direction;
      auto param = [&](const AcGePoint3d& p) { return (p - rail->getStartPoint()).dotProduct(rd) / rail->length; };
      // Positions along the rail as fractions, 0 at its start and 1 at its end, widened by 20
      // beyond both holding profile axes so that the opening clears the full profiles.
      const double t1 = param(left->getAxisStartPoint() - rd * 20), t2 = param(right->getAxisStartPoint() + rd * 20);
      const bool in1 = isInsideTol(0, 1, t1, 1e-10), in2 = isInsideTol(0, 1, t2, 1e-10);
      // A module touching the rail with one edge still cuts it; only the ends that lie on the rail
      // get a connector below. A bound that merely meets the rail's end does not count as inside.
      if (!in1 && !in2) continue;
      if (!isInsideTol(left->getStartPoint().z, left->getEndPoint().z, z, 1e-10)) continue;
      CIwKonsProfil* piece = rail->cut(t1 * rail->length, t2 * rail->length);
      if (!piece) continue;
      // Both parts are tagged, because calcAussteifungTyp1 passes over interrupted rails when it
      // places cross pieces and diagonals.
      piece->addTag(L"cutOut", kCreatorZw, 2461);
      rail->addTag(L"cutOut", kCreatorZw, 2462);
      AddProfile(piece, list, kCreatorZw, 0);
      if (in1) {
        auto* c = connector(2469, rail->getEndPoint(), -D, Z);
        c->setPartner(const_cast<CIwKonsProfil*>(left));
        vwparts::attachOrDrop(rail, c);
      }
      if (in2) {
        auto* c = connector(2477, piece->getStartPoint(), D, Z);
        c->setPartner(const_cast<CIwKonsProfil*>(right));
        vwparts::attachOrDrop(piece, c);
      }
    }
  }
  // The holding profiles end at the band between two rails.
  if (rails.empty()) return;
  const double along = P.distanceTo(Q);
  for (size_t i = 0; i <= rails.size(); ++i) {
    // Band i reaches from b0 to b1, the undersides of two neighbouring rails; the last band ends
    // at the top of the start profile and has no rail above, so its connector gets a null partner.
    const double b0 = i == 0 ? 40 : rails[i - 1]->getAxisStartPoint().z - 20;
    const double b1 = i < rails.size() ? rails[i]->getAxisStartPoint().z - 20 : start->getEndPoint().z;
    CIwKonsProfil* next = i < rails.size() ? rails[i] : nullptr;
    for (INT_PTR m = 0; m < mods.GetSize(); ++m) {
      CIwBlocker& b = mods[m];
      for (int slot : {2, 3}) {
        CIwKonsProfil* v = b.holdingProfiles[size_t(slot)];
        if (!v) continue;
        const double x = (v->getAxisStartPoint() - P).dotProduct(u);
        if (!isInsideTol(0, along, x, 1e-10)) continue;
        const double zEnd = v->getEndPoint().z;
        // A holding profile that ends inside the band is lengthened to its upper edge. With rail
        // axes at 650 and 1300 the second band is 630 to 1280, so an end at 900 moves to 1280. The
        // strict comparisons keep the next band, which begins at 1280, from stretching it again.
        if (b0 < zEnd && zEnd < b1) v->length = b1 - v->getStartPoint().z;
        if (isZeroTol(v->getEndPoint().z - b1, 1)) {
          const AcGeVector3d dir = slot == 2 ? -D : D;
          auto* c = connector(2539, v->getAxisEndPoint() + dir * 20, dir, -Z);
          c->setPartner(next);
          vwparts::attachOrDrop(v, c);
        }
      }
      CIwKonsProfil*& above = b.holdingProfiles[1];
      // The profile in slot 1 goes when it would start too close to the band edge: for b1 = 1280
      // that is a start between 1215 and 1320. The slot is set to null along with the delete,
      // since the next band tests it again.
      if (above && above->getStartPoint().z < b1 + 40 && above->getStartPoint().z + 65 > b1) {
        delete above;
        above = nullptr;
      }
    }
  }
}

// ---- shape 5 ----

CIwKonsProfil* CEwKonstruktion::crossPiece1(const AcGePoint3d& W, double z, int line, int lineA, int lineB,
                                            bool plainStart, CEwProfilList& list, bool* onBOut) {
  // Runs a piece from side 2 square towards the leg it meets. F is the foot of C on side 2: a
  // station W between B and F meets side 0, one beyond F meets side 1. That choice decides the
  // angle, the free-side test and the side on which the end connector sits.
  const double t = claddingThickness();
  const AcGePoint3d &B = m_floorPts[1], &C = m_floorPts[2];
  const AcGeVector3d D2 = m_sideDirs[2], N2 = m_sideNormals[2];
  const AcGePoint3d F = footOn(C, B, D2);
  const double dF = B.distanceTo(F);
  const bool onB = isGreaterOrEqualTol(dF, B.distanceTo(atHeight(W, B.z)), 1e-10);
  if (onBOut) *onBOut = onB;
  const AcGePoint3d Wf = atHeight(W, B.z);
  // Measures at the edge of the piece that lies farther from F, because the sloping leg is lowest
  // there and that edge touches first.
  const AcGePoint3d W0 = onB ? Wf - D2 * 20 : Wf + D2 * 20;
  const double a = onB ? m_cornerAngles[1] : m_cornerAngles[0];
  const int k = onB ? 1 : 0;
  const double s = std::tan(a) * F.distanceTo(W0);
  const double c = (isSideFree(k) ? t + 40 : 40) / std::cos(a);
  // The height of C over side 2, less the fall of the leg s and its build-up c measured along the
  // piece. For a 45 degree angle, a height of 1000, 300 from F to W0 and a leg that is not free, s
  // is 300, c is 40 / cos 45 = 56.6 and L is 643.4.
  const double L = C.distanceTo(F) - (c + s);
  const AcGePoint3d S = atHeight(Wf + N2 * (t + 40), z), E = atHeight(Wf + N2 * L, z);
  // The distance alone would also accept a piece that points backwards when L is smaller than the
  // start offset, hence the extra test of the direction.
  if (!vwparts::finite(S) || !vwparts::finite(E) || !(S.distanceTo(E) > 65) || !((E - S).dotProduct(N2) > 0))
    return nullptr;
  auto* p = new CIwKonsProfil(line, S, E, -Z);
  const double angle = onB ? m_cornerAngles[1] : m_cornerAngles[0];
  if (plainStart) {
    if (onB)
      vwparts::attachOrDrop(p, connector(lineA, S + D2 * 20 - Z * 20, D2, N2));
    else
      vwparts::attachOrDrop(p, connector(lineA, S - D2 * 20 - Z * 20, -D2, N2));
  } else {
    vwparts::attachOrDrop(p, connector(lineA, S - Z * 40, N2, -Z));
  }
  if (onB)
    vwparts::attachOrDrop(p, connector(lineB, E - D2 * 20 - Z * 20, -D2, -N2, angle, true));
  else
    vwparts::attachOrDrop(p, connector(lineB, E + D2 * 20 - Z * 20, D2, -N2, angle, true));
  AddProfile(p, list, shape() == 6 ? kCreator2 : kCreator1, 0);
  return p;
}

// Lays one profile along side 0 or side 1 at height z. d1 and d2 are distances from B along side
// 2, projected square to it onto the leg; d1 has to be the one nearer C, because the profile runs
// from there towards side 2.
CIwKonsProfil* CEwKonstruktion::diagonal(int towards, double d1, double d2, double z, int line) {
  const AcGePoint3d &A = m_floorPts[0], &B = m_floorPts[1];
  const AcGeVector3d D2 = m_sideDirs[2], N2 = m_sideNormals[2];
  const int side = towards == 0 ? 0 : 1;
  const AcGeVector3d Ds = m_sideDirs[side];
  const AcGePoint3d& Os = m_floorPts[getSideStartCorner(side)];
  AcGePoint3d S, E;
  if (!meetInPlan(B + D2 * d1, N2, Os, Ds, S)) return nullptr;
  // Only at 45 degrees does d2 matter: the profile then ends 100 beyond that projection. At other
  // angles it runs on to the inset at the leg's corner with side 2.
  if (isEqualTol(m_cornerAngles[1], std::numbers::pi / 4, 1e-10)) {
    if (!meetInPlan(B + D2 * d2, N2, Os, Ds, E)) return nullptr;
    E += (side == 0 ? Ds : -Ds) * 100;
  } else {
    E = side == 0 ? B - Ds * getSideInset(0, 1) : A + Ds * getSideInset(1, 0);
  }
  if (m_prefabricated && m_floorProfiles[side].size() == 1) {
    const CIwKonsProfil* f = m_floorProfiles[side].front();
    const AcGeVector3d ld = E - S;
    if (ld.length() > 0) {
      const AcGeVector3d u = ld.normal();
      const AcGePoint3d a = f->getStartPoint() + f->direction * 40, b = f->getEndPoint();
      // S is overwritten before E is computed, so both projections need the old start as their
      // common base.
      const AcGePoint3d S0 = S;
      S = S0 + u * (a - S0).dotProduct(u);
      E = S0 + u * (b - S0).dotProduct(u);
    }
  }
  S = atHeight(S, z);
  E = atHeight(E, z);
  if (!vwparts::finite(S) || !vwparts::finite(E) || !(S.distanceTo(E) > 0)) return nullptr;
  auto* p = new CIwKonsProfil(line, S, E, m_sideNormals[side]);
  AddProfile(p, m_elementProfiles, shape() == 6 ? kCreator2 : kCreator1, 0);
  return p;
}

void CEwKonstruktion::calcAussteifungTyp1() {
  const double t = claddingThickness(), H = m_topPts[2].z, SL = m_storeyLevel;
  if (!needsIntermediateProfile(2) && isLessTol(H - SL, 1500, 1e-10)) return;
  const AcGePoint3d &A = m_floorPts[0], &B = m_floorPts[1], &C = m_floorPts[2];
  const AcGeVector3d D0 = m_sideDirs[0], D1 = m_sideDirs[1], D2 = m_sideDirs[2];
  const AcGePoint3d M = midPoint(A, B);
  const double dF = B.distanceTo(footOn(C, B, D2));
  auto along = [](const CIwKonsProfil* p, double d, bool fromEnd) {
    return fromEnd ? p->getEndPoint() - p->direction * d : p->getStartPoint() + p->direction * d;
  };
  if (isHarnekEdition()) {
    const bool mOnB = isGreaterOrEqualTol(dF, B.distanceTo(M), 1e-10);
    if (!isRoomHigh() && !m_roofProfiles[2].empty())
      crossPiece1(M, H - t, 1769, mOnB ? 1774 : 1779, mOnB ? 1775 : 1780, true, m_stiffeningProfiles1, nullptr);
    // Walks a copy, so that calls inside the loop which change the member list cannot disturb the
    // iteration.
    const CEwProfilList rows = m_sideStiffeningProfiles[2];
    for (const CIwKonsProfil* P : rows) {
      if (P->hasTag(L"cutOut")) continue;
      const double z = P->getAxisStartPoint().z;
      const bool upper = P->hasTag(L"upperModuleProfile");
      if (upper) calcRoofProfiles(P);
      crossPiece1(M, z + 20, 1858, mOnB ? 1862 : 1864, mOnB ? 1867 : 1869, true, m_stiffeningProfiles2, nullptr);
      // The rail at the grip height gets roof profiles and a cross piece but no diagonal.
      if (upper) continue;
      const double d = B.distanceTo(M);
      if (mOnB) {
        if (CIwKonsProfil* g = diagonal(0, d - 20, d - 20, z, 1913)) {
          if (m_prefabricated && isEqualTol(m_cornerAngles[1], std::numbers::pi / 4, 1e-10))
            g->setLine(g->getStartPoint(), g->getEndPoint() + D0 * 100, g->normal);
          if (m_prefabricated) addAngle(along(g, 160, false) - D1 * 20, Z, -D1, 1920);
        }
      }
      // Uses the same tolerance as mOnB. When the middle falls exactly on the foot of C, as with
      // equal legs, the diagonal goes to side 0.
      if (isLessTol(dF, d, 1e-10)) {
        if (CIwKonsProfil* g = diagonal(1, d + 20, d + 20, z, 1971); g && m_prefabricated) {
          vwparts::attachOrDrop(g, connector(1977, g->getEndPoint() + D0 * 20 - Z * 20, -Z, -D1));
          addAngle(along(g, 130, false) + D0 * 20, Z, D0, 1981);
          addAngle(along(g, 110, true) + D0 * 20, Z, D0, 1985);
        }
      }
    }
    return;
  }
  auto station = [&](const CIwKonsProfil* v) { return footOn(v->getAxisStartPoint(), B, D2); };
  if (!isRoomHigh()) {
    for (const CIwKonsProfil* v : m_vProfiles[2]) {
      const AcGePoint3d W = station(v);
      const bool onB = isGreaterOrEqualTol(dF, B.distanceTo(atHeight(W, B.z)), 1e-10);
      crossPiece1(W, H - t, 1513, onB ? 1518 : 1523, onB ? 1519 : 1524, true, m_stiffeningProfiles1, nullptr);
    }
  }
  if (!isGreaterTol(H, SL + 1200, 1)) return;
  for (double h : stiffeningHeights()) {
    // The limits start crossed, so a leg on which no cross piece was made fails the bMax >= bMin
    // or aMax >= aMin test and gets no diagonal.
    double bMin = DBL_MAX, bMax = -DBL_MAX, aMin = DBL_MAX, aMax = -DBL_MAX;
    for (const CIwKonsProfil* v : m_vProfiles[2]) {
      const AcGePoint3d W = station(v);
      const bool onB = isGreaterOrEqualTol(dF, B.distanceTo(atHeight(W, B.z)), 1e-10);
      if (!crossPiece1(W, h + 20, 1613, 1616, onB ? 1619 : 1621, false, m_stiffeningProfiles2, nullptr)) continue;
      const double d = B.distanceTo(atHeight(W, B.z));
      if (onB) {
        bMin = std::min(bMin, d - 20);
        bMax = std::max(bMax, d - 20);
      } else {
        aMin = std::min(aMin, d + 20);
        aMax = std::max(aMax, d + 20);
      }
    }
    if (bMax >= bMin) {
      // One diagonal spans the stations of the leg. Pieces at 300 and 700 from B give bMin = 280
      // and bMax = 680; bMax goes first because it is nearer C. On the other leg aMin is nearer C,
      // so the order turns round.
      CIwKonsProfil* g = diagonal(0, bMax, bMin, h, 1658);
      if (g && m_prefabricated) {
        vwparts::attachOrDrop(g, connector(1664, g->getStartPoint() - D1 * 20 - Z * 20, -Z, D0));
        addAngle(along(g, 110, false) - D1 * 20, Z, -D1, 1668);
        addAngle(along(g, 130, true) - D1 * 20, Z, -D1, 1672);
      }
    }
    if (aMax >= aMin) {
      CIwKonsProfil* g = diagonal(1, aMin, aMax, h, 1706);
      if (g && m_prefabricated) {
        vwparts::attachOrDrop(g, connector(1712, g->getEndPoint() + D0 * 20 - Z * 20, -Z, -D1));
        addAngle(along(g, 130, false) + D0 * 20, Z, D0, 1716);
        addAngle(along(g, 110, true) + D0 * 20, Z, D0, 1720);
      }
    }
  }
}

// ---- shape 6 ----

CIwKonsProfil* CEwKonstruktion::crossPiece2(int side, const AcGePoint3d& S, int line, int startLine, int endLine,
                                            CEwProfilList& list) {
  // Runs a piece from side 0 or side 1 square to that side until it reaches the plane 40 in front
  // of side 2. e picks the edge facing side 2's corner, which arrives first; the meeting point is
  // found on that edge and shifted back to the middle.
  const AcGeVector3d N2 = m_sideNormals[2], Ds = m_sideDirs[side], Ns = m_sideNormals[side];
  const double e = side == 0 ? 1 : -1;
  const AcGePoint3d P0 = S + Ds * (20 * e);
  const AcGePoint3d plane = m_floorPts[1] + N2 * 40;
  const double den = Ns.dotProduct(N2);
  if (!(std::fabs(den) > 1e-12)) return nullptr;
  // Divides by the cosine between the two normals: an edge 300 in front of the plane, with den =
  // -0.707, travels 424. A den near zero means that the piece runs parallel to side 2 and never
  // meets it.
  const AcGePoint3d X = P0 + Ns * ((plane - P0).dotProduct(N2) / den);
  const AcGePoint3d E = atHeight(X - Ds * (20 * e), S.z);
  if (!vwparts::finite(S) || !vwparts::finite(E) || !(S.distanceTo(E) > 65)) return nullptr;
  auto* p = new CIwKonsProfil(line, S, E, -Z);
  // startLine is more than a label: the value 2185 also selects a connector at the side of the
  // piece instead of one below it.
  if (startLine == 2185)
    vwparts::attachOrDrop(p, connector(startLine, S - Ds * (20 * e) - Z * 20, -Ds * e, Ns));
  else
    vwparts::attachOrDrop(p, connector(startLine, S - Z * 40, -Z, Ns));
  const double angle = side == 0 ? m_cornerAngles[1] : m_cornerAngles[0];
  vwparts::attachOrDrop(p, connector(endLine, E + Ds * (20 * e) - Z * 20, Ds * e, -Ns, angle, true));
  AddProfile(p, list, kCreator2, 0);
  return p;
}

void CEwKonstruktion::calcAussteifungTyp2() {
  CEckwand* w = m_pEckwand;
  const int number = w ? w->getDescriptionNumber() : 0;
  const bool standard = isStandardFrame();
  // A free side 2 in a non-standard frame ends the calculation with a report; other non-standard
  // frames are reported too but still get the stiffening below.
  if (isSideFree(2) && !standard) {
    addIwandReport(bathTranslate(kNotCalculated), 1, number, 0, 0, 0);
    return;
  }
  if (!standard) addIwandReport(bathTranslate(kNotExact), 0, number, 0, 0, 0);
  const double t = claddingThickness(), H = m_topPts[2].z;
  std::vector<double> heights = stiffeningHeights();
  if (!isRoomHigh()) heights.push_back(H - t);
  const AcGePoint3d &A = m_floorPts[0], &B = m_floorPts[1], &C = m_floorPts[2];
  const AcGeVector3d D2 = m_sideDirs[2], N2 = m_sideNormals[2];
  const AcGePoint3d side2Start = B + D2 * getSideInset(2, 0), side2End = A - D2 * getSideInset(2, 1);
  if (isHarnekEdition()) {
    const bool modules0 = m_sideModules[0].GetSize() > 0;
    // The rails come from side 1 when side 0 carries modules, otherwise from side 0, while the
    // grip height g is asked of the opposite leg.
    const CEwProfilList rows = m_sideStiffeningProfiles[modules0 ? 1 : 0];
    double g = 0;
    getTopGripRail(modules0 ? 0 : 1, g);
    for (const CIwKonsProfil* P : rows) {
      const double z = P->getAxisStartPoint().z;
      CIwKonsProfil* piece[2] = {nullptr, nullptr};
      for (int s = 0; s < 2; ++s) {
        if (!(needsIntermediateProfile(s) || (g > 0 && g <= z)) || m_roofProfiles[s].empty()) continue;
        const CIwKonsProfil* top = m_roofProfiles[s].front();
        const AcGePoint3d S =
            atHeight(midPoint(top->getStartPoint(), top->getEndPoint()) + m_sideNormals[s] * 20, z + 20);
        piece[s] = crossPiece2(s, S, 2184, 2185, 2186, m_elementProfiles);
      }
      if (!piece[0] && !piece[1]) continue;
      AcGePoint3d from, to;
      auto onLine = [&](const AcGePoint3d& p) { return atHeight(footOn(p, B, D2), z); };
      const bool upper = P->hasTag(L"upperModuleProfile");
      if (upper) {
        from = atHeight(side2Start, z);
        to = atHeight(side2End, z);
      } else {
        const AcGePoint3d c0 = piece[0] && piece[0]->attached[1] ? piece[0]->attached[1]->origin : AcGePoint3d();
        const AcGePoint3d c1 = piece[1] && piece[1]->attached[1] ? piece[1]->attached[1]->origin : AcGePoint3d();
        // D2 points from B to A, so piece 0 lies at the lower end. With connectors at 500 and 900
        // from B the rail runs from 400 to 1000; with only the first it runs from 400 to 700, with
        // only the second from 700 to 1000.
        if (piece[0] && piece[1]) {
          from = onLine(c0 - D2 * 100);
          to = onLine(c1 + D2 * 100);
        } else if (piece[0]) {
          from = onLine(c0 - D2 * 100);
          to = from + D2 * 300;
        } else {
          to = onLine(c1 + D2 * 100);
          from = to - D2 * 300;
        }
      }
      CIwKonsProfil* p = vwparts::profileAlong(2234, from, to, N2, D2);
      if (!p) continue;
      if (upper) {
        vwparts::attachOrDrop(p, connector(2239, from + D2 * 65 + N2 * 40, -D2, N2));
        vwparts::attachOrDrop(p, connector(2240, to - D2 * 65 + N2 * 40, D2, N2));
      }
      AddProfile(p, m_stiffeningProfiles2, kCreator2, 0);
    }
    return;
  }
  // Feet of the opposite corners on the legs. A piece square to side 0 reaches side 2 only if it
  // starts at least reach0 from C, and one square to side 1 only if it starts within reach1 of A;
  // nearer to C it would hit the other leg. With a right angle at C, reach0 is 0 and nothing on
  // side 0 is skipped.
  const AcGePoint3d FA = footOn(A, C, m_sideDirs[0]), FB = footOn(B, A, m_sideDirs[1]);
  const double reach0 = C.distanceTo(FA), reach1 = A.distanceTo(FB);
  for (size_t i = 0; i < heights.size(); ++i) {
    const double h = heights[i];
    bool made = false;
    if (needsIntermediateProfile(0))
      for (const CIwKonsProfil* v : m_vProfiles[0]) {
        const AcGePoint3d a = v->getAxisStartPoint();
        if (!isGreaterOrEqualTol(atHeight(a, C.z).distanceTo(C), reach0, 1e-10)) continue;
        // The |= evaluates its right side even when made is already true. A short-circuiting ||
        // would stop creating pieces after the first.
        made |=
            crossPiece2(0, atHeight(a + m_sideNormals[0] * 20, h), 2096, 2097, 2098, m_stiffeningProfiles1) != nullptr;
      }
    if (needsIntermediateProfile(1))
      for (const CIwKonsProfil* v : m_vProfiles[1]) {
        const AcGePoint3d a = v->getAxisStartPoint();
        if (!isLessOrEqualTol(atHeight(a, A.z).distanceTo(A), reach1, 1e-10)) continue;
        made |=
            crossPiece2(1, atHeight(a + m_sideNormals[1] * 20, h), 2126, 2127, 2128, m_stiffeningProfiles1) != nullptr;
      }
    // In a wall that is not room high the last entry is the top row at H - t; it gets cross pieces
    // but no rail on side 2.
    if (made && (isRoomHigh() || i + 1 < heights.size())) {
      CIwKonsProfil* p = vwparts::profileAlong(2145, atHeight(side2Start, h - 20), atHeight(side2End, h - 20), N2, D2);
      AddProfile(p, m_stiffeningProfiles2, kCreator2, 0);
    }
  }
}
