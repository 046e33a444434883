// The corner-wall construction steps: floor and top profiles, side end
// profiles, vertical profiles, element profiles.
#include <cmath>
#include <numbers>

#include "construction/EwKonstruktion.h"
#include "construction/VwStepParts.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

// Builds the frame's parts from the geometry and module lists that prepare left in the
// construction. Floor and top profiles run along the sides between the corner insets, and
// verticals stand between them: at the side ends, beside the modules and at intermediate stations.
// The steps share the convention that a profile is 40 mm wide with its axis 20 from a face, which
// explains the recurring offsets of 20 and 40. Each finished profile goes into a list, a side slot
// or a module slot, and later steps look there, so their order counts.
constexpr double kHalfPi = std::numbers::pi / 2;
const AcGeVector3d Z = AcGeVector3d::kZAxis;

// d turned by -90 degrees about the vertical.
AcGeVector3d turnedRight(const AcGeVector3d& d) { return AcGeVector3d(d.y, -d.x, 0); }

// Returns a new object that the caller has to hand on; in these steps it goes straight to
// attachOrDrop.
CIwKonsConnector* connector(int line, const AcGePoint3d& p, const AcGeVector3d& dir, const AcGeVector3d& n,
                            double angle = 0, bool allow45 = false) {
  return new CIwKonsConnector(line, p, dir, n, angle, allow45);
}

}  // namespace

void CEwKonstruktion::addAngle(const AcGePoint3d& p, const AcGeVector3d& d, const AcGeVector3d& n, int line) {
  // A point with a non-finite coordinate yields no angle part, so bad geometry does not reach the
  // drawing. Parts stored here are deleted by the destructor.
  if (!vwparts::finite(p)) return;
  m_angleParts.push_back(new CIwKonsWinkel(line, p, d, n, L"Winkel", false));
}

// ---- vertical profiles ----

CIwKonsProfil* CEwKonstruktion::makeVProf(CEwProfilList& list, int k, bool towardEnd, double d, int kind) {
  if (k < 0 || k > 2 || !std::isfinite(d)) return nullptr;
  const double t = claddingThickness();
  const AcGePoint3d& O = m_floorPts[getSideStartCorner(k)];
  const AcGeVector3d D = m_sideDirs[k], N = m_sideNormals[k];
  double L = m_topPts[2].z - 40 - m_floorPts[2].z;
  if (!isRoomHigh()) L -= t;
  const double s = towardEnd ? -1 : 1;
  const AcGeVector3d m = towardEnd ? D : -D;
  const double p = d + 20 * s, u = t + 20;
  const AcGePoint3d S = O + D * p + N * u + Z * 40;
  const AcGePoint3d E = O + D * p + N * u + Z * L;
  const AcGePoint3d axis = S + m * 20;
  // Compares the axis points at the foot. End and module profiles are built from a different face,
  // so their start points would differ even at the same station, while the axes agree.
  auto standsThere = [&](const CIwKonsProfil* q) { return q && q->getAxisStartPoint().isEqualTo(axis); };
  // The places of all three sides are checked, not only those of side k, because profiles of
  // neighbouring sides can meet at a corner.
  for (int j = 0; j < 3; ++j)
    if (standsThere(m_sideStartProfiles[j]) || standsThere(m_sideEndProfiles[j])) return nullptr;
  for (const CEwProfilList& vl : m_vProfiles)
    for (const CIwKonsProfil* q : vl)
      if (standsThere(q)) return nullptr;
  CIwKonsProfil* prof = vwparts::profileAlong(2364, S, E, m, Z);
  if (!prof) return nullptr;
  prof->kind = kind;
  AddProfile(prof, list, L"CEwKonstruktion::makeVProf", 0);
  vwparts::attachOrDrop(prof, connector(2369, S + m * 40, m, Z));
  vwparts::attachOrDrop(prof, connector(2370, E + m * 40, m, -Z));
  return prof;
}

void CEwKonstruktion::distributeVProfiles(CEwProfilList& list, int k, double a, double b) {
  if (k < 0 || k > 2 || !std::isfinite(a) || !std::isfinite(b)) return;
  double pos = a, g = b - a;
  // Steps of 500 are taken while 1000 or more remain, and a rest between 500 and 1000 is halved,
  // so no field ends up wider than 500 before any shift for a module. From 0 to 1700 the stations
  // are 500, 1000 and 1350. A range of 500 or less gets no profile.
  while (g > 500) {
    if (g >= 1000) {
      pos += 500;
      g -= 500;
    } else {
      const double half = g / 2;
      pos += half;
      const CEwModuleList& mods = m_sideModules[k];
      // A station inside a module moves beside it, 20 from its edge, so that the 40 wide profile
      // just touches the module. With a module from 1200 to 1500 and b = 1700, 1350 becomes 1520.
      // The right side is tried first, and each side needs more than 60 to the range's end. As the
      // list is sorted by left edge, a station pushed right is tested against the following
      // modules too.
      for (INT_PTR i = 0; i < mods.GetSize(); ++i) {
        const CIwBlocker& m = mods[i];
        if (!isGreaterTol(pos, m.xLeft, 1e-10) || !isLessTol(pos, m.xRight, 1e-10)) continue;
        if (b - m.xRight > 60)
          pos = m.xRight + 20;
        else if (m.xLeft - a > 60)
          pos = m.xLeft - 20;
      }
      // The half is below 500 and ends the loop, whether or not the station was shifted.
      g = half;
    }
    makeVProf(list, k, false, pos, 0);
  }
}

// ---- floor ----

void CEwKonstruktion::calcFloor() {
  const double t = claddingThickness();
  // Under this rule sides 0 and 1 get a floor profile even against an existing wall. There is no
  // cladding in front of it then, so the axis lies 20 instead of t + 20 from the side line.
  const bool prefabRule = shape() == 5 && m_prefabricated && !isHarnekEdition();
  struct Side {
    int k;
    bool built;
    double u;
    int line, angle1, angle2;
    double e1, e2;
  };
  // The last two values are the distances of the angle parts from the profile's ends. They differ
  // between the sides meeting at a corner: at C, 150 on side 0 against 110 on side 1.
  const Side sides[3] = {
      {2, isSideFree(2), t + 20, 806, 815, 819, 250, 250},
      {0, isSideFree(0) || prefabRule, isSideFree(0) ? t + 20 : 20, 838, 847, 851, 150, 130},
      {1, isSideFree(1) || prefabRule, isSideFree(1) ? t + 20 : 20, 870, 879, 883, 130, 110},
  };
  // Indexed by side number, not by table row, so made[0] below is side 0 although side 2 is built
  // first.
  CIwKonsProfil* made[3] = {nullptr, nullptr, nullptr};
  for (const Side& s : sides) {
    if (!s.built) continue;
    const AcGeVector3d D = m_sideDirs[s.k], N = m_sideNormals[s.k];
    // Each end is pulled back by its corner inset, so that the profiles of neighbouring sides do
    // not run into each other.
    const AcGePoint3d S = m_floorPts[getSideStartCorner(s.k)] + D * getSideInset(s.k, 0) + N * s.u;
    const AcGePoint3d E = m_floorPts[getSideEndCorner(s.k)] - D * getSideInset(s.k, 1) + N * s.u;
    CIwKonsProfil* p = vwparts::profileAlong(s.line, S, E, Z, D);
    if (!p) continue;
    AddProfile(p, m_floorProfiles[s.k], L"CEwKonstruktion::calcFloor", 0);
    made[s.k] = p;
    if (m_prefabricated) {
      const AcGeVector3d d = p->direction, w = turnedRight(d);
      addAngle(S + d * s.e1 + Z * 20, w, Z, s.angle1);
      addAngle(E - d * s.e2 + Z * 20, w, Z, s.angle2);
    }
  }
  // Joins the floor profiles of sides 0 and 1 at corner C. It has to wait until both exist, as it
  // takes its position and directions from them.
  if (shape() == 5 && m_prefabricated && made[0] && made[1]) {
    const AcGeVector3d d0 = made[0]->direction, d1 = made[1]->direction;
    vwparts::attachOrDrop(made[0], connector(897, made[0]->getStartPoint() + d0 * 40 - d1 * 20 + Z * 20, d0, -d1));
  }
}

// ---- top ----

void CEwKonstruktion::calcRoofProfiles(const CIwKonsProfil* reference) {
  const double t = claddingThickness();
  // With a reference, the profiles are laid at its start height instead of the wall top. Side 2 is
  // then left out, and there is neither a drop for cladding nor any angle part.
  const double zTop = reference ? reference->getStartPoint().z : m_topPts[0].z;
  const bool ceilingFix = isRoomHigh() && !reference;
  // Below room height the cladding lies on top of the frame, so the profiles sit lower by its
  // thickness. A room-high wall goes right up to the ceiling.
  const double drop = ceilingFix || reference ? 0 : t;
  const bool prefabRule = shape() == 5 && m_prefabricated && !isHarnekEdition();
  const double A = m_cornerAngles[0], B = m_cornerAngles[1], C = m_cornerAngles[2];
  struct Conn {
    int line;
    bool atEnd;
    double cornerAngle;
    bool made;
  };
  struct Side {
    int k;
    bool built;
    double u;
    int line;
    Conn conns[2];
    int angle1, angle2;
    double e1, e2;
  };
  // Decides which side carries the connection at corners A and B. If side 2 is free, sides 0 and 1
  // connect to it; if not, side 2 has the connectors at both of its ends. The conditions exclude
  // each other, so a corner does not get both.
  const bool side2Link = isSideFree(2) && !reference;
  // Against the ceiling, a side at an existing wall needs no top profile unless the prefabricated
  // rule asks for it. In all other cases sides 0 and 1 get one, and side 2 does too unless there
  // is a reference.
  const Side sides[3] = {
      {2,
       !reference && (isSideFree(2) || !ceilingFix),
       isSideFree(2) ? t + 20 : 20,
       935,
       {{941, false, B, !isSideFree(2)}, {942, true, A, !isSideFree(2)}},
       950,
       954,
       250,
       250},
      {0,
       isSideFree(0) || !ceilingFix || prefabRule,
       isSideFree(0) ? t + 20 : 20,
       973,
       {{980, true, B, side2Link}, {0, false, 0, false}},
       987,
       991,
       150,
       130},
      {1,
       isSideFree(1) || !ceilingFix || prefabRule,
       isSideFree(1) ? t + 20 : 20,
       1010,
       {{1017, false, A, side2Link}, {1021, true, C, isSideFree(0) && isLessOrEqualTol(C, kHalfPi, 1e-10)}},
       1028,
       1032,
       130,
       110},
  };
  for (const Side& s : sides) {
    if (!s.built) continue;
    const AcGeVector3d D = m_sideDirs[s.k], N = m_sideNormals[s.k];
    const AcGePoint3d& o = m_topPts[getSideStartCorner(s.k)];
    const AcGePoint3d& q = m_topPts[getSideEndCorner(s.k)];
    // Only x and y come from the corners. One common height keeps the profiles level with each
    // other even if the top points differ.
    const AcGePoint3d O(o.x, o.y, zTop), Q(q.x, q.y, zTop);
    const AcGePoint3d S = O + D * getSideInset(s.k, 0) + N * s.u - Z * drop;
    const AcGePoint3d E = Q - D * getSideInset(s.k, 1) + N * s.u - Z * drop;
    CIwKonsProfil* p = vwparts::profileAlong(s.line, S, E, -Z, D);
    if (!p) continue;
    if (!isSideFree(s.k)) p->rotateAboutAxis(kHalfPi);
    for (const Conn& c : s.conns) {
      if (!c.made) continue;
      const AcGePoint3d at = (c.atEnd ? E : S) + N * 20 - Z * 20;
      // The angle is the corner's deviation from a right angle: 0 at 90 degrees, 45 degrees at a
      // corner of 45, and negative at a wider corner.
      vwparts::attachOrDrop(p, connector(c.line, at, N, c.atEnd ? -D : D, kHalfPi - c.cornerAngle, true));
    }
    AddProfile(p, m_roofProfiles[s.k], L"CEwKonstruktion::calcRoofProfiles", 0);
    // Angle parts at the top are set only where the frame reaches the ceiling.
    if (m_prefabricated && ceilingFix) {
      const AcGeVector3d d = p->direction, w = turnedRight(d);
      addAngle(S + d * s.e1 - Z * 20, w, -Z, s.angle1);
      addAngle(E - d * s.e2 - Z * 20, w, -Z, s.angle2);
    }
  }
}

// ---- side end profiles ----

void CEwKonstruktion::calcSides() {
  // The verticals start 40 above the floor, on top of the floor profile, and end below the 40 high
  // top profile. Where that one is lowered by the cladding, h grows with it: t = 20 gives 60.
  const double t = claddingThickness(), h = isRoomHigh() ? 40 : t + 40;
  auto endProfile = [&](int k, int end, const int lines[3]) -> CIwKonsProfil* {
    const AcGeVector3d D = m_sideDirs[k], N = m_sideNormals[k];
    const int corner = end == 0 ? getSideStartCorner(k) : getSideEndCorner(k);
    const double sgn = end == 0 ? 1 : -1;
    // The inset marks the outer face, so the axis is 20 further in. sgn mirrors everything for the
    // end corner, where distances count backwards along the side.
    const double d = getSideInset(k, end) + 20;
    const AcGePoint3d S = m_floorPts[corner] + D * (sgn * d) + N * t + Z * 40;
    const AcGePoint3d E = m_topPts[corner] + D * (sgn * d) + N * t - Z * h;
    CIwKonsProfil* p = vwparts::profileAlong(lines[0], S, E, N, Z);
    if (!p) return nullptr;
    tagAddedPart(p, L"CEwKonstruktion::calcSides", 0);
    vwparts::attachOrDrop(p, connector(lines[1], S + D * (sgn * 20) + N * 20, D * sgn, Z));
    vwparts::attachOrDrop(p, connector(lines[2], E + D * (sgn * 20) + N * 20, D * sgn, -Z));
    return p;
  };
  auto set = [](CIwKonsProfil*& slot, CIwKonsProfil* p) {
    // The slot owns its profile, so running the step again replaces the old one without leaking
    // it. This is also why endProfile only tags the part and does not add it to a list.
    delete slot;
    slot = p;
  };
  static const int l2s[3] = {1057, 1058, 1059}, l2e[3] = {1064, 1065, 1066};
  static const int l0s[3] = {1076, 1077, 1078}, l0e[3] = {1083, 1084, 1085};
  static const int l1s[3] = {1095, 1096, 1097}, l1e[3] = {1105, 1106, 1107};
  if (isSideFree(2)) {
    set(m_sideStartProfiles[2], endProfile(2, 0, l2s));
    set(m_sideEndProfiles[2], endProfile(2, 1, l2e));
  }
  if (isSideFree(0)) {
    set(m_sideStartProfiles[0], endProfile(0, 0, l0s));
    set(m_sideEndProfiles[0], endProfile(0, 1, l0e));
  }
  if (isSideFree(1)) {
    set(m_sideStartProfiles[1], endProfile(1, 0, l1s));
    // Side 0 must already be built, since the connectors of side 1 hang on its start profile; if
    // side 0 is not free, the slot is null and nothing is attached. In this case calcSides sets no
    // end profile for side 1, so readers of that slot have to expect null.
    if (isZeroTol(m_cornerAngles[2] - kHalfPi, 0.01)) {
      // At a right corner the end of side 1 holds on side 0's start profile.
      const AcGeVector3d D1 = m_sideDirs[1], N1 = m_sideNormals[1];
      // With side 0 free, a right corner gives t + 40 here, which is the rear face of side 0's 40
      // deep start profile.
      const double s = getSideInset(1, 1);
      const AcGePoint3d& Cf = m_floorPts[2];
      const AcGePoint3d& Ct = m_topPts[2];
      if (CIwKonsProfil* p = m_sideStartProfiles[0]) {
        vwparts::attachOrDrop(p, connector(1114, Cf - D1 * s + N1 * (t + 20) + Z * 40, -D1, Z));
        vwparts::attachOrDrop(p, connector(1115, Ct - D1 * s + N1 * (t + 20) - Z * h, -D1, -Z));
      }
    } else {
      set(m_sideEndProfiles[1], endProfile(1, 1, l1e));
    }
  }
  // Adds one vertical in corner C with connectors towards both sides, taking the place of the end
  // profiles that sides against a wall do not get. It goes into the element list and is drawn,
  // weighed and freed with it.
  if (shape() == 5 && m_prefabricated && !isHarnekEdition()) {
    const AcGeVector3d D0 = m_sideDirs[0], D1 = m_sideDirs[1];
    const AcGePoint3d S = m_floorPts[2] - D1 * 20 + Z * 40;
    const AcGePoint3d E = m_topPts[2] - D1 * 20 - Z * h;
    if (CIwKonsProfil* p = vwparts::profileAlong(1125, S, E, D0, Z)) {
      vwparts::attachOrDrop(p, connector(1126, S + D0 * 40, D0, Z));
      vwparts::attachOrDrop(p, connector(1127, S + D0 * 20 - D1 * 20, -D1, Z));
      vwparts::attachOrDrop(p, connector(1128, E + D0 * 40, D0, -Z));
      vwparts::attachOrDrop(p, connector(1129, E + D0 * 20 - D1 * 20, -D1, -Z));
      AddProfile(p, m_elementProfiles, L"CEwKonstruktion::calcSides", 0);
    }
  }
}

// ---- element profiles ----

void CEwKonstruktion::calcElementProfiles() {
  const double t = claddingThickness(), h = isRoomHigh() ? 40 : t + 40;
  if (isHarnekEdition()) {
    for (int k = 0; k < 3; ++k) {
      const AcGePoint3d& O = m_floorPts[getSideStartCorner(k)];
      const AcGeVector3d D = m_sideDirs[k], N = m_sideNormals[k];
      CEwModuleList& mods = m_sideModules[k];
      for (INT_PTR i = 0; i < mods.GetSize(); ++i) {
        CIwBlocker& m = mods[i];
        if (m.noHoldingProfiles) continue;
        for (int f = 0; f < 2; ++f) {
          const int bit = f == 0 ? CIwBlocker::HOLD_LEFT : CIwBlocker::HOLD_RIGHT;
          // A grip module gets both profiles whatever its hold flags say.
          if (!(m.holdFlags & bit) && !m.gripModule) continue;
          const double x = f == 0 ? m.xLeft - 20 : m.xRight + 20, s = f == 0 ? 1 : -1;
          const AcGePoint3d S = O + D * x + N * t + Z * 40;
          // In this edition the holding profile ends at the module's top and does not reach the
          // top profile.
          const AcGePoint3d E(S.x, S.y, m.zTop);
          CIwKonsProfil* p = vwparts::profileAlong(1322, S, E, N, Z);
          if (!p) continue;
          p->kind = f == 0 ? 1 : 2;
          // Stored in the module itself, slot 2 for left and 3 for right, and not in a profile
          // list. An earlier profile in the slot is deleted first.
          CIwKonsProfil*& slot = m.holdingProfiles[f == 0 ? 2 : 3];
          delete slot;
          slot = p;
          if (m.gripModule) {
            // The profile of a grip module is kept but switched off, and it gets no connectors.
            p->setActive(false);
            continue;
          }
          vwparts::attachOrDrop(p, connector(1334, S + D * (20 * s) + N * 20, D * s, Z));
          vwparts::attachOrDrop(p, connector(1335, E + D * (20 * s) + N * 20, D, -Z));
        }
      }
    }
    return;
  }
  struct Lines {
    int left[3], right[3], top[3], bottom[3];
  };
  static const Lines lines[3] = {
      {{1206, 1207, 1208}, {1216, 1217, 1218}, {1226, 1227, 1228}, {1236, 1237, 1238}},
      {{1254, 1255, 1256}, {1264, 1265, 1266}, {1274, 1275, 1276}, {1284, 1285, 1286}},
      {{1158, 1159, 1160}, {1168, 1169, 1170}, {1178, 1179, 1180}, {1188, 1189, 1190}},
  };
  const wchar_t* creator = L"CEwKonstruktion::calcElementProfiles";
  // The table above is indexed by side number, while the sides are built in the order 2, 0, 1.
  for (int k : {2, 0, 1}) {
    const int corner = getSideStartCorner(k);
    const AcGePoint3d& O = m_floorPts[corner];
    const AcGePoint3d& Ot = m_topPts[corner];
    const AcGeVector3d D = m_sideDirs[k], N = m_sideNormals[k];
    const Lines& L = lines[k];
    CEwModuleList& mods = m_sideModules[k];
    for (INT_PTR i = 0; i < mods.GetSize(); ++i) {
      const CIwBlocker& m = mods[i];
      // Here the grip rule that forces both verticals applies to side 2 only; on the other sides
      // the hold flags alone decide.
      const bool grip = k == 2 && m.gripModule;
      for (int f = 0; f < 2; ++f) {
        const int bit = f == 0 ? CIwBlocker::HOLD_LEFT : CIwBlocker::HOLD_RIGHT;
        if (!(m.holdFlags & bit) && !grip) continue;
        // The axis lies 20 outside the module, so the 40 wide profile touches its edge: a module
        // from 350 to 850 gets verticals at 330 and 870. Their connectors sit on the module's
        // edges and point towards it.
        const double x = f == 0 ? m.xLeft - 20 : m.xRight + 20, s = f == 0 ? 1 : -1;
        const int* ln = f == 0 ? L.left : L.right;
        const AcGePoint3d S = O + D * x + N * t + Z * 40;
        const AcGePoint3d E = Ot + D * x + N * t - Z * h;
        CIwKonsProfil* p = vwparts::profileAlong(ln[0], S, E, N, Z);
        if (!p) continue;
        vwparts::attachOrDrop(p, connector(ln[1], S + D * (20 * s) + N * 20, D * s, Z));
        vwparts::attachOrDrop(p, connector(ln[2], E + D * (20 * s) + N * 20, D * s, -Z));
        // Entering the profile in m_vProfiles lets makeVProf see it later and not set a second one
        // at the same place.
        AddProfile(p, m_vProfiles[k], creator, 0);
      }
      const double n = k == 2 ? t + 20 : t;
      for (int f = 0; f < 2; ++f) {
        const int bit = f == 0 ? CIwBlocker::HOLD_TOP : CIwBlocker::HOLD_BOTTOM;
        if (!(m.holdFlags & bit)) continue;
        const int* ln = f == 0 ? L.top : L.bottom;
        // The start line is the rail's far face and its normal points back to the module, so a top
        // at 1100 gives a rail from 1140 down to 1100. It spans exactly the module's width, which
        // is the clear space between the two verticals.
        const double z = f == 0 ? m.zTop + 40 : m.zBottom - 40;
        const AcGeVector3d pn = f == 0 ? -Z : Z;
        const AcGePoint3d S = O + D * m.xLeft + N * n + Z * z;
        const AcGePoint3d E = O + D * m.xRight + N * n + Z * z;
        CIwKonsProfil* p = vwparts::profileAlong(ln[0], S, E, pn, D);
        if (!p) continue;
        vwparts::attachOrDrop(p, connector(ln[1], S, D, -pn));
        vwparts::attachOrDrop(p, connector(ln[2], E, -D, -pn));
        AddProfile(p, m_elementProfiles, creator, 0);
      }
    }
  }
}
