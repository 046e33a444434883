// Opening profiles of the pre-wall: studs beside every opening, rails above
// and below it, and in the Harnek line the cross pieces that tie the two
// faces; a prefabricated straight wall of the other line gets closed frames.
#include <cfloat>
#include <cmath>

#include "construction/VwKonstruktion.h"
#include "construction/VwStepParts.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

// Handed to AddProfile and addTag as the origin of the profiles made here, together with a line
// number.
constexpr const wchar_t* kOpenings = L"CVwKonstruktion::calcOpeningProfiles";

// A connector attached to the profile (dropped with a null profile).
void connect(CIwKonsProfil* p, int line, const AcGePoint3d& at, const AcGeVector3d& d, const AcGeVector3d& n) {
  if (!p) return;
  vwparts::attachOrDrop(p, new CIwKonsConnector(line, at, d, n, 0, false));
}

// DBL_MAX marks an opening without an upper edge. The comparison is exact, so the value must
// arrive here unchanged.
bool hasTop(const CIwBlocker& b) { return b.zTop != DBL_MAX; }
bool reachesFloor(const CIwBlocker& b) { return isZeroTol(b.zBottom, 1e-10); }

}  // namespace

// Looks for a stud within 1 of x: first the left corner profile, then the studs of the face, then
// the right corner profile. The result is the stored profile itself, not a new one, so a change to
// it changes the wall; null means none stands there.
CIwKonsProfil* CVwKonstruktion::studAt(int face, double x) const {
  if (face < 0 || face > 1 || !std::isfinite(x)) return nullptr;
  if (m_cornerProfiles[face][0] && std::fabs(m_cornerProfiles[face][0]->getAxisStartPoint().x - x) <= 1)
    return m_cornerProfiles[face][0];
  for (CIwKonsProfil* p : m_vProfiles[face])
    if (p && std::fabs(p->getAxisStartPoint().x - x) <= 1) return p;
  if (m_cornerProfiles[face][1] && std::fabs(m_cornerProfiles[face][1]->getAxisStartPoint().x - x) <= 1)
    return m_cornerProfiles[face][1];
  return nullptr;
}

void CVwKonstruktion::calcOpeningProfiles() {
  if (!m_pRidarud) return;
  for (INT_PTR i = 0; i < m_openingBlockers.GetSize(); ++i) {
    const CIwBlocker b = m_openingBlockers[i];
    // Openings of no or negative width are passed over, which also keeps the rail directions below
    // from being zero vectors.
    if (!std::isfinite(b.xLeft) || !std::isfinite(b.xRight) || !(b.xRight > b.xLeft)) continue;
    if (isHarnekEdition()) {
      harnekOpening(b);
    } else {
      frontOpening(b);
      backOpening(b);
    }
  }
}

// Works face by face, first the two verticals, then the rails between them, and afterwards adds
// the pieces that run through the depth. Those last loops read V and R of both faces, where null
// means that a part wasn't made.
void CVwKonstruktion::harnekOpening(const CIwBlocker& b) {
  const CRidarud* w = m_pRidarud;
  const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;
  const bool mounted = w->m_mounting != 1;
  const double H = w->m_height[0];
  // An opening that starts under 105 gets no lower rail and is tied near the floor instead.
  const bool low = b.zBottom < 105;
  CIwKonsProfil* V[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
  CIwKonsProfil* R[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
  // Marks the verticals made in this call; only these may be shortened later, since a stud that
  // was already there can serve other parts of the wall.
  bool own[2][2] = {{false, false}, {false, false}};
  for (int f = 0; f < 2; ++f) {
    // The axes stand 20 outside the opening: one from 1000 to 1900 gets verticals at 980 and 1920.
    const double xs[2] = {b.xLeft - 20, b.xRight + 20};
    for (int s = 0; s < 2; ++s) {
      V[f][s] = makeVProf(m_vProfiles[f], f, s, xs[s], s == 0 ? 3 : 4);
      if (V[f][s]) {
        own[f][s] = true;
        V[f][s]->addTag(L"ZwVProfAtOpening", kOpenings, 701 + s);
      } else {
        // A stud already standing there serves as the opening's vertical.
        V[f][s] = studAt(f, xs[s]);
      }
    }
    // Without both verticals there is nothing to hang rails on. The break also leaves out the back
    // face if the front one fails; the loops below test for the nulls.
    if (!V[f][0] || !V[f][1]) break;
    // The inner faces of the two verticals, towards the opening.
    const AcGePoint3d left = V[f][0]->getAxisStartPoint() + X * 20;
    const AcGePoint3d right = V[f][1]->getAxisStartPoint() - X * 20;
    for (int h = 0; h < 2; ++h) {
      if (h == 0 && low) continue;
      // No upper rail without an upper edge, nor, for shape 0, with less than 105 left under the
      // wall height: at H = 2500 an opening up to 2400 gets none.
      if (h == 1 && (!hasTop(b) || (w->m_shape == 0 && H - 105 < b.zTop))) continue;
      // Points away from the opening, down for the lower rail and up for the upper one.
      const AcGeVector3d d = h == 0 ? -Z : Z;
      const double z = h == 0 ? b.zBottom : b.zTop;
      const AcGePoint3d p(left.x, V[f][0]->origin.y, z), q(right.x, V[f][1]->origin.y, z);
      CIwKonsProfil* r = vwparts::profileAlong(710 + h, p, q, d, X);
      if (!r) continue;
      R[f][h] = r;
      AddProfile(r, f == 1 && m_prefabricated ? m_openingProfiles2[h] : m_addProfiles, kOpenings, 710 + h);
      // Front rails, and both rows with mounting 1, are connected at either end. The back rails of
      // a mounted wall leave the loop's short path and go on to shorten their verticals.
      if (!mounted || f == 0) {
        connect(r, 712, p + d * 40, X, d);
        connect(r, 713, q + d * 40, -X, d);
        continue;
      }
      if (h == 1) {
        connect(r, 714, p + Z * 40, X, Z);
        connect(r, 715, q + Z * 40, -X, Z);
      }
      // The back verticals of a mounted wall end at the opening's rails.
      for (int s = 0; s < 2; ++s) {
        CIwKonsProfil* v = V[1][s];
        if (!own[1][s]) continue;
        // The pieces in the first two slots are switched off before the line of the vertical
        // changes.
        for (int slot : {0, 1})
          if (v->attached[slot]) v->attached[slot]->active = false;
        AcGePoint3d a = v->origin, e = v->getEndPoint();
        // The lower rail moves the start, the upper rail the end: an opening from 900 to 2000
        // leaves a back vertical from 860 to 2105.
        if (h == 0)
          a.z = b.zBottom - 40;
        else
          e.z = b.zTop + 105;
        // Applied only if some length remains; otherwise the vertical keeps its old line.
        if (e.z > a.z) v->setLine(a, e, v->getNormal());
      }
    }
  }
  for (int s = 0; s < 2; ++s) {
    const AcGeVector3d side = s == 0 ? X : -X;
    if (!low) {
      // The pieces at the lower rail exist only in a mounted wall and need the back vertical and
      // both lower rails.
      if (!mounted || !V[1][s] || !R[0][0] || !R[1][0]) continue;
      // Starts 20 behind the axis of the front rail and ends 20 before that of the back vertical,
      // so it fits between the two; its height is that of the back rail.
      const AcGePoint3d A(V[1][s]->origin.x, R[0][0]->getAxisStartPoint().y + 20, R[1][0]->getAxisStartPoint().z);
      const AcGePoint3d E(A.x, V[1][s]->getAxisStartPoint().y - 20, A.z);
      CIwKonsProfil* c = vwparts::profileAlong(720 + s, A, E, V[1][s]->getNormal(), Y);
      if (!c) continue;
      AddProfile(c, m_addProfiles, kOpenings, 720 + s);
      connect(c, 722, c->getAxisStartPoint() - Z * 20, Y, -Z);
      connect(c, 723, c->getAxisEndPoint() + Z * 20, -Y, Z);
      connect(c, 724, c->getEndPoint(), -Y, side);
    } else {
      // For a low opening the verticals of both faces are tied directly, at a height of 20 and
      // whatever the mounting.
      if (!V[0][s] || !V[1][s]) continue;
      const AcGePoint3d A(V[0][s]->origin.x, V[0][s]->getAxisStartPoint().y + 20, 20);
      const AcGePoint3d E(A.x, V[1][s]->getAxisStartPoint().y - 20, 20);
      CIwKonsProfil* c = vwparts::profileAlong(725 + s, A, E, V[1][s]->getNormal(), Y);
      if (!c) continue;
      AddProfile(c, m_addProfiles, kOpenings, 725 + s);
      connect(c, 727, c->getAxisStartPoint() + Z * 20, Y, Z);
      connect(c, 728, c->getAxisEndPoint() + Z * 20, -Y, Z);
    }
  }
  for (int h = 0; h < 2; ++h) {
    // A low opening gets the middle piece only from a width of 2000 on: 1900 has none. As it has
    // no lower rails, only the upper pair can be tied.
    if (low && !(b.xRight - b.xLeft >= 2000)) continue;
    if (!R[0][h] || !R[1][h]) continue;
    const double xm = (R[0][h]->origin.x + R[0][h]->getEndPoint().x) / 2;
    AcGePoint3d A = R[0][h]->origin + Y * 20, E = R[1][h]->origin - Y * 20;
    // Both ends take the middle of the front rail, so the piece runs square to the wall even if
    // the back rail is a little offset.
    A.x = E.x = xm;
    CIwKonsProfil* m = vwparts::profileAlong(730 + h, A, E, R[0][h]->getNormal(), Y);
    if (!m) continue;
    AddProfile(m, m_addProfiles, kOpenings, 730 + h);
    connect(m, 732, m->getAxisStartPoint() - X * 20, -X, Y);
    connect(m, 733, m->getAxisEndPoint() + X * 20, X, -Y);
  }
}

// Sets studs beside the opening and a rail at its upper and lower edge. If closed holds, it also
// adds a rail at the top and at the floor with posts between, which makes a complete frame above
// and below.
void CVwKonstruktion::frontOpening(const CIwBlocker& b) {
  const CRidarud* w = m_pRidarud;
  const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;
  const double c = w->m_claddingThickness, h = w->m_height[0] - m_distMassiv;
  const bool closed = m_prefabricated && w->m_shape == 0;
  // Turns a position in the opening's x and z into a point in the front row: 20 behind the
  // cladding and moved by the shift of the left end.
  auto F = [&](double x, double z) { return m_groundPts[0] + X * (x + m_leftEndShift) + Y * (c + 20) + Z * z; };
  makeVProf(m_vProfiles[0], 0, 0, b.xLeft - 20, 3);
  makeVProf(m_vProfiles[0], 0, 1, b.xRight + 20, 4);
  // A post with its double connector at mid-height.
  auto post = [&](int line, const AcGePoint3d& a, const AcGePoint3d& e, const AcGeVector3d& n, const AcGePoint3d& at,
                  const AcGeVector3d& u, double distance) {
    CIwKonsProfil* p = vwparts::profileAlong(line, a, e, n, Z);
    if (!p) return;
    AddProfile(p, m_addProfiles, kOpenings, line);
    // The connector sits halfway up the post, at 2250 for one from 2040 to 2460. Its x and y come
    // from at, because the lower posts stand 40 inside the corner they belong to.
    const AcGePoint3d mid(at.x, at.y + 20, (a.z + e.z) / 2);
    // A connector with a coordinate that isn't finite is never created; the post itself stays.
    if (vwparts::finite(mid))
      m_doubleConnectors.push_back(new CIwKonsDoubleConnector(line + 1, mid, Y, u, 20, distance));
  };
  if (hasTop(b)) {
    const AcGePoint3d p = F(b.xLeft, b.zTop), q = F(b.xRight, b.zTop);
    const AcGeVector3d u = (q - p).normal();
    AcGeVector3d oL = Z * 40, oR = Z * 40;
    if (closed) {
      // The connectors of the rail move 40 inwards at both ends, as the posts take up the corners.
      oL = Z * 40 + X * 40;
      oR = Z * 40 - X * 40;
      const AcGePoint3d p2(p.x, p.y, h), q2(q.x, q.y, h);
      if (CIwKonsProfil* head = vwparts::profileAlong(740, p2, q2, -Z, X)) {
        AddProfile(head, m_openingProfiles[1], kOpenings, 740);
        connect(head, 741, p2 - Z * 40 + X * 40, X, -Z);
        connect(head, 742, q2 - Z * 40 - X * 40, -X, -Z);
      }
      // The post leaves 40 for the rail at each end: with an upper edge at 2000 and h = 2500 it
      // runs from 2040 to 2460.
      post(743, p + Z * 40, AcGePoint3d(p.x, p.y, h - 40), X, p, u, m_frameDepth);
      post(745, q + Z * 40, AcGePoint3d(q.x, q.y, h - 40), -X, q, u, m_frameDepth);
    }
    if (CIwKonsProfil* t = vwparts::profileAlong(747, p, q, Z, X)) {
      AddProfile(t, m_elementProfiles[0], kOpenings, 747);
      connect(t, 748, p + oL, X, Z);
      connect(t, 749, q + oR, -X, Z);
    }
  }
  if (!reachesFloor(b)) {
    const AcGePoint3d p = F(b.xLeft, b.zBottom), q = F(b.xRight, b.zBottom);
    const AcGeVector3d u = (q - p).normal();
    AcGeVector3d oL = Z * 40, oR = Z * 40;
    if (closed) {
      // These offsets are subtracted from the corners further down, so the minus in x moves the
      // left connector inwards to the right, and the plus moves the right one to the left.
      oL = Z * 40 - X * 40;
      oR = Z * 40 + X * 40;
      // Between floor rail and lower edge the posts again keep 40 free at both ends: m_distBoden =
      // 0 and an edge at 900 give 40 to 860.
      post(750, AcGePoint3d(q.x - 40, q.y, m_distBoden + 40), AcGePoint3d(q.x - 40, q.y, b.zBottom - 40), X, q, u, 133);
      post(752, AcGePoint3d(p.x + 40, p.y, m_distBoden + 40), AcGePoint3d(p.x + 40, p.y, b.zBottom - 40), -X, p, u,
           133);
      const AcGePoint3d s(p.x, p.y, m_distBoden), e(q.x, q.y, m_distBoden);
      if (CIwKonsProfil* floor = vwparts::profileAlong(754, s, e, Z, X)) {
        AddProfile(floor, m_openingProfiles[0], kOpenings, 754);
        connect(floor, 755, s + Z * 40 + X * 40, X, Z);
        connect(floor, 756, e + Z * 40 - X * 40, -X, Z);
      }
    }
    // Its normal points down, away from the opening, where that of the upper rail points up.
    if (CIwKonsProfil* r = vwparts::profileAlong(757, p, q, -Z, X)) {
      AddProfile(r, m_elementProfiles[0], kOpenings, 757);
      connect(r, 758, p - oL, X, -Z);
      connect(r, 759, q - oR, -X, -Z);
    }
  }
}

// The back profiles around an opening: of a free-standing wall on its own back row, of a mounted wall on
// the row that stands against the building wall.
void CVwKonstruktion::backOpening(const CIwBlocker& b) {
  const CRidarud* w = m_pRidarud;
  const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;
  const double c = w->m_claddingThickness, h = w->m_height[0] - m_distMassiv, D = w->m_depth;
  const bool closed = m_prefabricated && w->m_shape == 0;
  if (w->m_mounting == 1) {
    // The counterpart of F for the back row: the cladding and 20 are taken off in y, because the
    // row is measured from the back towards the front.
    auto B = [&](double x, double z) { return m_groundPts[2] + X * x - Y * (c + 20) + Z * z; };
    makeVProf(m_vProfiles[1], 1, 0, b.xLeft - 20, 0);
    makeVProf(m_vProfiles[1], 1, 1, b.xRight + 20, 0);
    auto post = [&](int line, const AcGePoint3d& a, const AcGePoint3d& e, const AcGeVector3d& n,
                    const AcGeVector3d& u) {
      CIwKonsProfil* p = vwparts::profileAlong(line, a, e, n, Z);
      if (!p) return;
      AddProfile(p, m_addProfiles, kOpenings, line);
      // Takes its place from the post itself and faces the front; 20 is taken off in y where the
      // front row adds it.
      const AcGePoint3d mid(a.x, a.y - 20, (a.z + e.z) / 2);
      m_doubleConnectors.push_back(new CIwKonsDoubleConnector(line + 1, mid, -Y, u, 20, 133));
    };
    if (hasTop(b)) {
      const AcGePoint3d p = B(b.xLeft, b.zTop), q = B(b.xRight, b.zTop);
      const AcGeVector3d u = (q - p).normal();
      AcGeVector3d oL = Z * 40, oR = Z * 40;
      if (closed) {
        oL = Z * 40 + X * 40;
        oR = Z * 40 - X * 40;
        const AcGePoint3d p2(p.x, p.y, h), q2(q.x, q.y, h);
        if (CIwKonsProfil* head = vwparts::profileAlong(760, p2, q2, -Z, X)) {
          AddProfile(head, m_railProfiles[1][1], kOpenings, 760);
          connect(head, 761, p2 - Z * 40 + X * 40, X, -Z);
          connect(head, 762, q2 - Z * 40 - X * 40, -X, -Z);
        }
        post(763, p + Z * 40, AcGePoint3d(p.x, p.y, h - 40), X, u);
        post(765, q + Z * 40, AcGePoint3d(q.x, q.y, h - 40), -X, u);
      }
      if (CIwKonsProfil* t = vwparts::profileAlong(767, p, q, Z, X)) {
        AddProfile(t, m_openingProfiles3[1], kOpenings, 767);
        connect(t, 768, p + oL, X, Z);
        connect(t, 769, q + oR, -X, Z);
      }
    }
    if (!reachesFloor(b)) {
      const AcGePoint3d p = B(b.xLeft, b.zBottom), q = B(b.xRight, b.zBottom);
      const AcGeVector3d u = (q - p).normal();
      AcGeVector3d oL = Z * 40, oR = Z * 40;
      // As in the front row, the lower offsets are subtracted when the connectors are set, so both
      // ends move inwards.
      if (closed) {
        oL = Z * 40 - X * 40;
        oR = Z * 40 + X * 40;
        const AcGePoint3d s(p.x, p.y, m_distBoden), e(q.x, q.y, m_distBoden);
        if (CIwKonsProfil* floor = vwparts::profileAlong(770, s, e, Z, X)) {
          AddProfile(floor, m_openingProfiles[2], kOpenings, 770);
          connect(floor, 771, s + Z * 40 + X * 40, X, Z);
          connect(floor, 772, e + Z * 40 - X * 40, -X, Z);
        }
        post(773, AcGePoint3d(p.x, p.y, m_distBoden + 40), AcGePoint3d(p.x, p.y, b.zBottom - 40), X, u);
        post(775, AcGePoint3d(q.x, q.y, m_distBoden + 40), AcGePoint3d(q.x, q.y, b.zBottom - 40), -X, u);
      }
      if (CIwKonsProfil* r = vwparts::profileAlong(777, p, q, -Z, X)) {
        AddProfile(r, m_openingProfiles3[0], kOpenings, 777);
        connect(r, 778, p - oL, X, -Z);
        connect(r, 779, q - oR, -X, -Z);
      }
    }
    // The free-standing wall is finished here; what follows holds for the other mountings.
    return;
  }
  // Mounted: the back row stands against the building wall.
  double t = b.zTop;
  // Without an upper edge the verticals run up to the top of the wall. The height is taken at the
  // left edge and used on both sides; a level top is assumed first, in case getTopAt sets nothing.
  if (!hasTop(b)) {
    double slope = 0;
    t = m_topPts[2].z - c - 40;
    getTopAt(b.xLeft, 1, t, slope);
  }
  // The length of the cross pieces: a frame depth of 200 gives 120.
  const double deep = m_frameDepth - 80;
  for (int s = 0; s < 2; ++s) {
    const double x = s == 0 ? b.xLeft : b.xRight;
    const double sx = s == 0 ? -1 : 1;
    // Each side uses numbers from line to line + 6, so the step of 10 keeps the two sides apart.
    const int line = 780 + 10 * s;
    if (CIwKonsProfil* v =
            vwparts::profileAlong(line, AcGePoint3d(x + 20 * sx, D, b.zBottom), AcGePoint3d(x + 20 * sx, D, t), -Y, Z))
      AddProfile(v, m_vProfiles[1], kOpenings, line);
    // A frame of 144 or less gets the verticals alone, without cross pieces.
    if (!(m_frameDepth > 144)) continue;
    const AcGeVector3d n = X * sx;
    // Both pieces end 40 before the back and start deep further forward: with D = 220 and a frame
    // depth of 200 they run from y = 60 to 180, one 20 below the opening and one 20 above it.
    const AcGePoint3d lowS(x, D - 40, b.zBottom - 20), highS(x, D - 40, t + 20);
    if (CIwKonsProfil* d = vwparts::profileAlong(line + 1, lowS - Y * deep, lowS, n, Y)) {
      AddProfile(d, m_addProfiles, kOpenings, line + 1);
      connect(d, line + 2, d->origin - Z * 20 + n * 20, Y, -Z);
      connect(d, line + 3, lowS + Z * 20 + n * 20, -Y, Z);
    }
    if (CIwKonsProfil* d = vwparts::profileAlong(line + 4, highS - Y * deep, highS, n, Y)) {
      AddProfile(d, m_addProfiles, kOpenings, line + 4);
      connect(d, line + 5, d->origin + Z * 20 + n * 20, Y, Z);
      connect(d, line + 6, highS - Z * 20 + n * 20, -Y, -Z);
    }
  }
  if (hasTop(b)) {
    // The rail reaches 105 beyond the opening on both sides: 1000 to 1900 becomes 895 to 2005. Its
    // connectors sit 65 in from the ends, at 960 and 1940, each 20 outside the axis of the
    // vertical there.
    const AcGePoint3d s(b.xLeft - 105, D, b.zTop + 20), e(b.xRight + 105, D, b.zTop + 20);
    if (CIwKonsProfil* r = vwparts::profileAlong(800, s, e, -Y, X)) {
      AddProfile(r, m_openingProfiles2[1], kOpenings, 800);
      connect(r, 801, s - Z * 20 + X * 65 - Y * 20, -X, -Z);
      connect(r, 802, e - Z * 20 - X * 65 - Y * 20, X, -Z);
    }
  }
  // The same rail below the opening, left out when the opening goes down to the floor.
  if (!reachesFloor(b)) {
    const AcGePoint3d s(b.xLeft - 105, D, b.zBottom - 20), e(b.xRight + 105, D, b.zBottom - 20);
    if (CIwKonsProfil* r = vwparts::profileAlong(803, s, e, -Y, X)) {
      AddProfile(r, m_openingProfiles2[0], kOpenings, 803);
      connect(r, 804, s + Z * 20 + X * 65 - Y * 20, -X, Z);
      connect(r, 805, e + Z * 20 - X * 65 - Y * 20, X, Z);
    }
  }
}
