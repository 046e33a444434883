// The pre-wall construction: its lists, the preparation from the wall, the
// driver, drawing and weighing.
#include "construction/VwKonstruktion.h"

#include <cmath>

#include "cadcommon/VexaroVars.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

using BlockerList = CArrayEx<CIwBlocker, const CIwBlocker&>;

// Exchange sort in place: after pass i, entry i holds the smallest left edge of the rest. Left
// edges 900, 100, 500 become 100, 900, 500, then 100, 500, 900. Records with equal edges may
// change places among themselves.
void sortByLeft(BlockerList& list) {
  const INT_PTR n = list.GetSize();
  for (INT_PTR i = 0; i < n; ++i)
    for (INT_PTR j = i + 1; j < n; ++j)
      if (list[j].xLeft < list[i].xLeft) std::swap(list[i], list[j]);
}

// Outline point i (from 1) of a wall, in drawing coordinates; false when
// the wall's list is shorter.
bool outlinePoint(const CInstwand* w, int i, AcGePoint3d& p) {
  // The check comes first, so p keeps its old value when the answer is false.
  if (i < 1 || i > w->m_net.vertexCount()) return false;
  p = w->m_net.vertex(i);
  return true;
}

}  // namespace

// A null wall, or one that is no pre-wall, leaves m_pRidarud null; prepare then stops after the
// base class's part and calcConstruction runs no step.
CVwKonstruktion::CVwKonstruktion(CInstwand* wall) {
  m_pRidarud = wall ? wall->asRidarud() : nullptr;
  if (m_pRidarud) {
    // The wall owns one construction: an earlier one goes.
    delete m_pRidarud->m_pKonstruktion;
    // Set only after the delete: the old construction's destructor clears this pointer while it
    // still names the old one.
    m_pRidarud->m_pKonstruktion = this;
  }
  // The destructor, getWeight and drawParts all walk this table, so a profile list left out of it
  // must be handled by each of them separately. The order here is also the drawing order. The
  // entries point into this object, so a memberwise copy would refer to the source's lists.
  m_profileLists = {&m_railProfiles[0][0],  &m_railProfiles[1][0],  &m_railProfiles[0][1], &m_railProfiles[1][1],
                    &m_vProfiles[0],        &m_vProfiles[1],        &m_zwHProfiles[0],     &m_zwHProfiles[1],
                    &m_elementProfiles[0],  &m_elementProfiles[1],  &m_zwaOnVProfiles,     &m_roofSideProfiles,
                    &m_zwEndProfiles[0],    &m_zwEndProfiles[1],    &m_zwProfiles,         &m_addProfiles,
                    &m_openingProfiles[1],  &m_openingProfiles[0],  &m_openingProfiles[2], &m_openingProfiles2[0],
                    &m_openingProfiles2[1], &m_openingProfiles3[0], &m_openingProfiles3[1]};
}

CVwKonstruktion::~CVwKonstruktion() {
  for (CIwProfilList* list : m_profileLists) deleteAllParts(*list);
  // This list is not in m_profileLists and has to be emptied on its own.
  deleteAllParts(m_openingProfiles[3]);
  deleteAllParts(m_doubleConnectors);
  deleteAllParts(m_angles);
  // Clears the wall's pointer only if it still names this object, so that another construction
  // registered there stays.
  if (m_pRidarud && m_pRidarud->m_pKonstruktion == this) m_pRidarud->m_pKonstruktion = nullptr;
  for (auto& face : m_cornerProfiles)
    for (CIwKonsProfil*& p : face) {
      delete p;
      p = nullptr;
    }
  for (CIwKonsProfil*& p : m_floorSideProfiles) {
    delete p;
    p = nullptr;
  }
  clearBlockers();
}

// Frees the records held by pointer. Resetting each slot to null lets prepare call this again and
// fill only the slots that have a wall.
void CVwKonstruktion::clearBlockers() {
  for (CIwBlocker*& b : m_pAttachedWalls) {
    delete b;
    b = nullptr;
  }
  for (CIwBlocker*& b : m_pNeighbourWalls) {
    delete b;
    b = nullptr;
  }
  for (CIwBlocker*& b : m_pFreeEnds) {
    delete b;
    b = nullptr;
  }
}

double CVwKonstruktion::getWeight() const {
  double w = 0;
  for (const CIwProfilList* list : m_profileLists)
    for (const CIwKonsProfil* p : *list)
      if (p) w += p->getWeight();
  for (const auto& face : m_cornerProfiles)
    for (const CIwKonsProfil* p : face)
      if (p) w += p->getWeight();
  for (const CIwKonsProfil* p : m_floorSideProfiles)
    if (p) w += p->getWeight();
  for (const BlockerList& face : m_moduleBlockers)
    for (INT_PTR i = 0; i < face.GetSize(); ++i) {
      const CIwBlocker& b = face[i];
      // A module record counts with its own weight, and the profiles it holds are added on top.
      w += b.getWeight();
      for (const CIwKonsProfil* p : b.holdingProfiles)
        if (p) w += p->getWeight();
    }
  for (const CIwKonsDoubleConnector* d : m_doubleConnectors)
    if (d) w += d->getWeight();
  for (const CIwKonsWinkel* a : m_angles)
    if (a) w += a->getWeight();
  return w;
}

void CVwKonstruktion::drawParts() {
  initPartLayers();
  beginDrawing();
  for (CIwProfilList* list : m_profileLists)
    for (CIwKonsProfil* p : *list) drawPart(p);
  for (int face = 0; face < 2; ++face)
    for (int end = 0; end < 2; ++end) drawPart(m_cornerProfiles[face][end]);
  for (CIwKonsProfil* p : m_floorSideProfiles) drawPart(p);
  for (BlockerList& face : m_moduleBlockers)
    for (INT_PTR i = 0; i < face.GetSize(); ++i)
      for (int slot : {0, 2, 1, 3}) drawPart(face[i].holdingProfiles[size_t(slot)]);
  for (CIwKonsDoubleConnector* d : m_doubleConnectors) drawPart(d);
  for (CIwKonsWinkel* a : m_angles) drawPart(a);
  endDrawing();
}

// Built once and shared by all constructions. The order is the running order: cutAtAdjoiningWalls
// comes last because it shortens rails and end profiles that earlier steps must have made.
const std::vector<CVwKonstruktion::Step>& CVwKonstruktion::steps() {
  static const std::vector<Step> table = {
      {"CVwKonstruktion::calcFrontFloor", &CVwKonstruktion::calcFrontFloor, false},
      {"CVwKonstruktion::calcBackFloor", &CVwKonstruktion::calcBackFloor, false},
      {"CVwKonstruktion::calcRoofs", &CVwKonstruktion::calcRoofs, false},
      {"CVwKonstruktion::calcEndProfiles", &CVwKonstruktion::calcEndProfiles, false},
      {"CVwKonstruktion::calcOpeningProfiles", &CVwKonstruktion::calcOpeningProfiles, false},
      {"CVwKonstruktion::calcElementProfiles", &CVwKonstruktion::calcElementProfiles, false},
      {"CVwKonstruktion::calcConnectingWallProfiles", &CVwKonstruktion::calcConnectingWallProfiles, false},
      {"CVwKonstruktion::calcInsides", &CVwKonstruktion::calcInsides, false},
      {"CVwKonstruktion::calcZwAussteifung", &CVwKonstruktion::calcZwAussteifung, false},
      {"CVwKonstruktion::calcFrameAngles", &CVwKonstruktion::calcFrameAngles, true},
      {"CVwKonstruktion::calcSondermassnahmen", &CVwKonstruktion::calcSondermassnahmen, false},
      {"CVwKonstruktion::cutAtAdjoiningWalls", &CVwKonstruktion::cutAtAdjoiningWalls, false},
  };
  return table;
}

// Does not call prepare itself. The result is true on both ways out, so a step without a function
// shows only in the log.
bool CVwKonstruktion::calcConstruction() {
  m_log.clear();
  if (!m_pRidarud) return true;
  for (const Step& s : steps()) {
    // Tested before the null check, so a prefabrication step is not logged as missing for a frame
    // that would not need it.
    if (s.prefabricationOnly && !m_prefabricated) continue;
    if (!s.run) {
      m_log.push_back(CString(L"not built: ") + CString(s.name));
      continue;
    }
    (this->*s.run)();
  }
  return true;
}

// Outline, storey level and the modules sorted onto their sides: the floor and top points in wall
// coordinates, the planes of the ends and the coupled walls' records.
void CVwKonstruktion::prepare(bool eraseOldInserts) {
  CIwKonstruktion::prepare(eraseOldInserts);
  CRidarud* w = m_pRidarud;
  if (!w) return;
  const double D = w->m_depth, t = w->m_claddingThickness;
  const AcGePoint3d* c = w->m_corners;  // wall coordinates: x across, y along
  // Outline: floor 2, 4, 1, 3; top 6, 8, 5, 7, then the ridges front, back.
  const int ground[4] = {2, 4, 1, 3};
  // The wall's y becomes the construction's x, and the depth is set by face: entries 0 and 1 lie
  // in front, 2 and 3 at the back. Corner numbers count from 1, hence the -1. A corner 2 with y =
  // 1200 gives (1200, 0, 0).
  for (int i = 0; i < 4; ++i) m_groundPts[i] = AcGePoint3d(c[ground[i] - 1].y, i < 2 ? 0 : D, 0);
  const int top[8] = {6, 8, 5, 7, 10, 12, 9, 11};
  const bool frontTop[8] = {true, true, false, false, true, true, false, false};
  for (int i = 0; i < 8; ++i) {
    const AcGePoint3d& p = c[top[i] - 1];
    m_topPts[i] = AcGePoint3d(p.y, frontTop[i] ? 0 : D, p.z);
  }
  // How far the back corner of an end lies to the right of the front one: 0 for a square end, 150
  // for front 0 and back 150.
  m_leftEndShift = m_groundPts[2].x - m_groundPts[0].x;
  m_rightEndShift = m_groundPts[3].x - m_groundPts[1].x;
  // Mounting 0 takes the cladding off once, mounting 1 twice. With D = 200 and t = 25 that is 175
  // or 150, and the middle offset below becomes 67.5 or 55.
  m_frameDepth = w->m_mounting == 0 ? D - t : w->m_mounting == 1 ? D - 2 * t : 0;
  m_midProfileOffset = m_frameDepth / 2 - 20;

  VEXAROVARS* vars = bathVars();
  m_distMassiv = vars->getDouble(L"IW_DIST_MASSIV", 0, 0);
  m_distBoden = vars->getDouble(L"IW_DIST_BODEN", 0, 0);
  m_halfDistInstwand = vars->getDouble(L"IW_DIST_INSTWAND", 0, 0) / 2;
  // A NaN or infinite setting would spread into every position computed from it, so it counts as
  // 0.
  for (double* d : {&m_distMassiv, &m_distBoden, &m_halfDistInstwand})
    if (!std::isfinite(*d)) *d = 0;

  // Plane C through the back-left floor point onto the wall's start plane.
  const AcGeVector3d up = w->m_upDir.isZeroLength() ? AcGeVector3d::kZAxis : w->m_upDir.normal();
  // Needs m_groundPts filled. The construction's y runs from front to back, against the wall's
  // depth direction, hence the minus sign.
  m_toWorld.setToAlignCoordSys(m_groundPts[2], AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                               w->m_startPoint, w->m_lengthDir.normal(), -w->m_depthDir.normal(), up);
  // The records of other walls below are brought into construction coordinates with this inverse,
  // so it must be ready before them.
  m_toLocal = m_toWorld.inverse();

  // The height must exceed the limit: with t = 25, a wall of 1525 does not count as tall.
  if (w->m_shape == 0 && w->m_mounting == 1 && !w->m_roomHigh[0] && t + 1500 < w->m_height[0]) m_tallWall = 1;

  m_openingBlockers.RemoveAll();
  for (const CRidarud::tOpening& o : w->m_openings) {
    CIwBlocker b;
    // The range is widened by the cladding thickness on both sides: x = 1000, width 900 and t = 25
    // give 975 to 1925.
    b.xLeft = o.x - t;
    b.xRight = o.x + o.width + t;
    // Flag 4 sets only the top and flag 8 only the bottom; the other bound keeps the record's
    // initial value. Flag 4 wins if both are set.
    if (o.flags & 4) {
      b.zTop = o.bottom + o.height + t;
    } else if (o.flags & 8) {
      b.zBottom = o.bottom - t;
    } else {
      b.zTop = o.bottom + o.height + t;
      b.zBottom = o.bottom - t;
    }
    if (o.niche > 0) {
      b.extent = o.niche;
      b.type = o.nicheFromFront;
    }
    m_openingBlockers.Add(std::move(b));
  }
  sortByLeft(m_openingBlockers);
  collectModules();

  // The slots are refilled with new records below, so the earlier ones must be freed first.
  clearBlockers();
  // Compares entity ids rather than pointers, so two objects for the same drawing entity count as
  // the same wall.
  auto holdsMe = [&](const CRidarud* W, int slot) {
    return W->m_coupledAt[slot] && W->m_coupledAt[slot]->m_entityId == w->m_entityId;
  };
  // Three outline point numbers, counted from 1, and the sign for the slant angle. The first two
  // give the edges, the third only the top height.
  struct Pick {
    int p1, p2, p3, sign;
  };
  // The record of wall W by the picks for W's slot 0 and slot 1; false
  // when W holds this wall in neither.
  auto record = [&](const CRidarud* W, const Pick& s0, const Pick& s1, CIwBlocker& b, AcGePoint3d pts[3]) {
    // Slot 0 is preferred when the other wall holds this one in both.
    const Pick* pick = holdsMe(W, 0) ? &s0 : holdsMe(W, 1) ? &s1 : nullptr;
    if (!pick) return false;
    const int slot = pick == &s0 ? 0 : 1;
    const int idx[3] = {pick->p1, pick->p2, pick->p3};
    for (int i = 0; i < 3; ++i) {
      if (!outlinePoint(W, idx[i], pts[i])) return false;
      pts[i].transformBy(m_toLocal);
    }
    b.angle = pick->sign * W->m_slantAngle[slot];
    return true;
  };
  const Pick attached[4][2] = {{{2, 1, 6, -1}, {3, 4, 7, 1}},
                               {{2, 1, 5, -1}, {3, 4, 8, 1}},
                               {{1, 2, 5, 1}, {4, 3, 8, -1}},
                               {{1, 2, 6, 1}, {4, 3, 7, -1}}};
  // The order must match the rows of the table above: front at start and end, then back at start
  // and end. A wall that does not hold this one leaves its slot null.
  const CRidarud* attachedWalls[4] = {w->m_frontAt[0], w->m_frontAt[1], w->m_backAt[0], w->m_backAt[1]};
  for (int k = 0; k < 4; ++k) {
    if (!attachedWalls[k]) continue;
    CIwBlocker b;
    AcGePoint3d p[3];
    if (!record(attachedWalls[k], attached[k][0], attached[k][1], b, p)) continue;
    b.xLeft = p[0].x;
    b.xRight = p[1].x;
    b.zTop = p[2].z;
    b.zBottom = 0;
    m_pAttachedWalls[k] = new CIwBlocker(std::move(b));
  }
  const Pick neighbour[2][2] = {{{1, 2, 5, -1}, {4, 3, 8, 1}}, {{2, 1, 6, -1}, {3, 4, 7, 1}}};
  for (int e = 0; e < 2; ++e) {
    const CRidarud* W = w->m_coupledAt[e];
    if (!W) continue;
    CIwBlocker b;
    AcGePoint3d p[3];
    if (record(W, neighbour[e][0], neighbour[e][1], b, p)) {
      // A wall coupled at an end is measured across the depth, so the edges come from y here, not
      // from x as for walls against the faces.
      b.xLeft = p[0].y;
      b.xRight = p[1].y;
      b.zTop = p[2].z;
      b.zBottom = 0;
      m_pNeighbourWalls[e] = new CIwBlocker(std::move(b));
    } else {
      // A coupled wall without a usable record gets an unbounded one instead. An end thus has a
      // neighbour record or a free-end record, never both, and neither if nothing is coupled
      // there.
      auto* free = new CIwBlocker;
      free->xLeft = 0;
      free->xRight = DBL_MAX;
      free->zTop = DBL_MAX;
      free->zBottom = 0;
      m_pFreeEnds[e] = free;
    }
  }
  const Pick connecting[2][2] = {{{2, 1, 5, -1}, {3, 4, 8, 1}}, {{1, 2, 5, 1}, {4, 3, 8, -1}}};
  const std::vector<CRidarud*>* faces[2] = {&w->m_frontWalls, &w->m_backWalls};
  for (int f = 0; f < 2; ++f) {
    m_connectingWalls[f].RemoveAll();
    for (const CRidarud* W : *faces[f]) {
      if (!W) continue;
      CIwBlocker b;
      AcGePoint3d p[3];
      if (!record(W, connecting[f][0], connecting[f][1], b, p)) continue;
      // Both edges move by the same amount, so the width stays: with a tangent of 0.5 and t = 25
      // the stretch shifts by 12.5. A wall that is not slanted does not shift.
      const double shift = std::tan(b.angle) * t;
      b.xLeft = shift + p[0].x;
      b.xRight = shift + p[1].x;
      b.zBottom = 0;
      b.zTop = p[2].z;
      // The records keep the order of the wall's own list; they are not sorted by left edge as the
      // openings are.
      m_connectingWalls[f].Add(std::move(b));
    }
  }
}
