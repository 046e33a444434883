// Couplings of a pre-wall with the walls that touch it in the drawing, the
// rules a coupling must meet, and the walls that continue its top.
#include <algorithm>
#include <cmath>

#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Resbuf.h"
#include "model/Eckwand.h"
#include "model/IwTolerance.h"
#include "model/Ridarud.h"
#include "shell/BathShell.h"

namespace {

// Finds the pre-walls and corner walls that touch a pre-wall and records how they join.
// findCouplings collects the candidates from the drawing and hands them one by one to coupleWith,
// which compares base edges and writes the links on both walls. checkCoupling tests each new joint
// against the depth and height rules and stores the result in m_relation; a broken rule shows a
// message and ends the search. findContinuations runs last, because it reads the links and kinds
// found before.
struct Edges {
  vxLine3d back, front, start, end;
  bool hasFaces = true;  // a corner wall offers only one edge
};

Edges edgesOf(const CInstwand* w) {
  Edges e;
  const auto& v = w->m_net.vertices;
  // With fewer than 4 vertices the default lines are returned, so callers check the vertex count
  // first.
  if (v.size() < 4) return e;
  if (w->m_shape == 5 || w->m_shape == 6) {
    // Start and end are the same edge here, so a loop over both ends tests it twice.
    e.start = e.end = vxLine3d(v[1], v[2]);
    e.hasFaces = false;
    return e;
  }
  // Vertices 0 and 1 are the back and front corners at the start, 2 and 3 those at the end.
  e.back = vxLine3d(v[0], v[2]);
  e.front = vxLine3d(v[1], v[3]);
  e.start = vxLine3d(v[0], v[1]);
  e.end = vxLine3d(v[2], v[3]);
  return e;
}

// Puts both ends on one level so that a difference in height cannot hide an overlap.
vxLine3d atZ(const vxLine3d& l, double z) {
  AcGePoint3d s = l.startPoint(), e = l.endPoint();
  s.z = e.z = z;
  return vxLine3d(s, e);
}

// -1 when the edge shares its start point with the other, 1 its end point, 0 none.
int sharedEnd(const vxLine3d& edge, const vxLine3d& other, double t) {
  // The order of the tests decides when both ends lie within t: the other edge's start point is
  // tried first, and against it this edge's start before its end.
  for (const AcGePoint3d* q : {&other.startPoint(), &other.endPoint()}) {
    if (edge.startPoint().distanceTo(*q) <= t) return -1;
    if (edge.endPoint().distanceTo(*q) <= t) return 1;
  }
  return 0;
}

// Gives only the kinds for ends in line: 3 straight, 4 and 5 slanted one way or the other. Kinds 1
// (outer corner) and 2 (inner corner) are set in coupleWith when an end meets a face.
int kindBySlant(double slant) {
  if (isZeroTol(slant, 1e-10)) return 3;
  return slant > 0 ? 4 : 5;
}

// Inserts the wall into the host's list ordered by the position of p along the host.
void insertAlong(const CRidarud* host, std::vector<CRidarud*>& list, CRidarud* wall, const AcGePoint3d& p) {
  // A neighbour's list may already hold this wall from an earlier search.
  if (std::find(list.begin(), list.end(), wall) != list.end()) return;
  auto pos = [&](const AcGePoint3d& q) { return (q - host->m_startPoint).dotProduct(host->m_lengthDir); };
  const double at = pos(p);
  auto it = list.begin();
  while (it != list.end()) {
    const Edges e = edgesOf(*it);
    // The smaller position is used because a wall may stand with either end first along the host.
    // With entries at 500 and 2000, a wall at 1200 goes between them.
    const double other = std::min(pos(e.start.startPoint()), pos(e.end.startPoint()));
    if (other > at) break;
    ++it;
  }
  list.insert(it, wall);
}

const wchar_t* kRoofSlope = L"Konstruktionsfehler:\n\nKopplungen in Verbindung mit Dachschrägen sind nicht möglich.";
const wchar_t* kAngleRange =
    L"Kopplungen in diesem Winkelbereich sind nur bei gleicher Tiefe und Höhe der Vorwände möglich!";

}  // namespace

void CRidarud::findCouplings() {
  // Once found, couplings are kept until clearCouplings resets the flag; only the combined list
  // and the continuations are derived anew.
  if (m_couplingsFound) {
    collectRelatedWalls();
    findContinuations();
    return;
  }
  if (m_shape == 4) return;
  RESBUFCLASS filter;
  filter.Add(0, L"POLYLINE");
  filter.Add(8, FrameworkHelpers::ComposeLayerMaskFor(L"A", L"VWÄNDE", nullptr));
  AcDbObjectIdArray ids;
  CollectObjectsOfClass(ids, filter.Head());
  std::vector<CInstwand*> candidates;
  for (const auto& id : ids) {
    if (id == m_entityId) continue;
    if (CInstwand* w = getWallOfEntity(id, true, true, true)) candidates.push_back(w);
  }
  clearCouplings(this);
  double z1 = 0;
  vxGeschossManager::instance()->getGeschossPunkteZ(m_storeyId, &z1);
  for (CInstwand* n : candidates) {
    if (n == this) continue;
    // A wall without a storey is compared with candidates of all storeys.
    if (!m_storeyId.isNull() && n->m_storeyId != m_storeyId) continue;
    // Stopping early skips the remaining candidates only. The links made so far stay, are sorted
    // below and count as found.
    if (!coupleWith(n, z1)) break;
  }
  auto position = [&](const CRidarud* w) {
    const Edges e = edgesOf(w);
    const double a = (e.start.startPoint() - m_startPoint).dotProduct(m_lengthDir);
    const double b = (e.end.startPoint() - m_startPoint).dotProduct(m_lengthDir);
    return std::min(a, b);
  };
  // coupleWith appends to these lists in the order of the candidates, so they are put in order
  // along the wall here.
  for (auto* list : {&m_frontWalls, &m_backWalls})
    std::stable_sort(list->begin(), list->end(),
                     [&](const CRidarud* p, const CRidarud* q) { return position(p) < position(q); });
  m_couplingsFound = 1;
  collectRelatedWalls();
  findContinuations();
}

// Couples this wall with another one that touches it: their ends in line or a wall standing against a
// face, on the storey's level; false ends the search.
bool CRidarud::coupleWith(CInstwand* other, double storeyZ) {
  const double t = 2 * m_drawingUnit;
  // Answers true, since a candidate without a usable net must not end the search for the others.
  if (m_net.vertexCount() < 8 || other->m_net.vertexCount() < 4) return true;
  CRidarud* n = other->asRidarud();
  const bool corner = other->asEckwand() != nullptr;
  const Edges theirs = edgesOf(other);
  Edges mine = edgesOf(this);
  // The edge set: the storey level, or (Solvane) the wall's own level.
  const auto& v = m_net.vertices;
  const auto& nv = other->m_net.vertices;
  bool useOwn = false;
  // In this edition two walls whose base levels agree are compared at that level; otherwise their
  // fifth vertices must agree in height. In the other editions the candidate's start edge must lie
  // on the storey level, or it is passed over.
  if (isHarnekEdition()) {
    if (std::fabs(nv[0].z - v[0].z) <= t)
      useOwn = true;
    else if (!(nv.size() > 4 && std::fabs(nv[4].z - v[4].z) <= t))
      return true;
  } else if (std::fabs(theirs.start.startPoint().z - storeyZ) > t) {
    return true;
  }
  if (!useOwn)
    for (vxLine3d* l : {&mine.back, &mine.front, &mine.start, &mine.end}) *l = atZ(*l, storeyZ);
  // Only a wall of shape 0 with a first section angle of zero may be coupled. The test is called
  // after an overlap is found, so a sloped wall that touches nothing brings up no message.
  auto roofSlopeFails = [&]() {
    if (m_shape == 0 && std::fabs(m_sectionAngle[0]) <= 1e-10) return false;
    showMessage(bathTranslate(kRoofSlope), MB_ICONERROR, 0);
    return true;
  };
  const bool free = m_mounting == 1;
  for (int end = 0; end < 2; ++end) {
    // Each end takes one partner; later candidates cannot replace it.
    if (m_coupledAt[end]) continue;
    const vxLine3d& edge = end == 0 ? mine.start : mine.end;
    const double slant = end == 0 ? m_slantStart : m_slantEnd;
    // The other wall's start or end edge in line with this end.
    for (int theirEnd = 0; theirEnd < 2 && !m_coupledAt[end]; ++theirEnd) {
      const vxLine3d& their = theirEnd == 0 ? theirs.start : theirs.end;
      if (!their.ueberlappt(edge, t)) continue;
      if (corner) {
        // A corner wall is noted in the end state alone, without a pointer. State 3 also keeps the
        // face search below from running for this end.
        m_endState[end] = 3;
        break;
      }
      if (!n) break;
      if (n->m_shape == 4) {
        m_endState[end] = 0;
        break;
      }
      if (roofSlopeFails()) return false;
      // A free-standing wall stays clad where its own end meets the same end.
      if (free && theirEnd == end) {
        m_endState[end] = 0;
        break;
      }
      m_coupledAt[end] = n;
      // State and kind must be set before checkCoupling, which picks its rules by
      // m_couplingKind[end]. The neighbour's link back is written only once the check has passed.
      m_endState[end] = 2;
      m_couplingKind[end] = kindBySlant(slant);
      if (!checkCoupling(n, -1, end)) return false;
      n->m_coupledAt[theirEnd] = this;
    }
    if (m_coupledAt[end] || m_endState[end] == 3 || !n || !theirs.hasFaces) continue;
    // The other wall's front or back face.
    for (int face = 0; face < 2; ++face) {
      const vxLine3d& their = face == 0 ? theirs.front : theirs.back;
      if (!their.ueberlappt(edge, t)) continue;
      if (face == 1 && free && n->m_mounting != 1) return false;  // ends the search quietly
      if (roofSlopeFails()) return false;
      m_coupledAt[end] = n;
      m_endState[end] = 2;
      // Meeting a front face makes an inner corner. Meeting a back face makes an outer corner,
      // unless the other wall has m_mounting 1, where it counts as an inner corner as well.
      m_couplingKind[end] = face == 0 ? 2 : (n->m_mounting == 1 ? 2 : 1);
      if (!checkCoupling(n, -1, end)) return false;
      CRidarud** at = face == 0 ? n->m_frontAt : n->m_backAt;
      auto& list = face == 0 ? n->m_frontWalls : n->m_backWalls;
      // The neighbour's face is passed first, so -1 means that this wall stands at the start of
      // that face and 1 at its end. Anywhere between, it goes into the neighbour's list, which
      // insertAlong keeps in order because findCouplings sorts only its own wall's lists.
      const int shared = sharedEnd(their, edge, t);
      if (shared == -1)
        at[0] = this;
      else if (shared == 1)
        at[1] = this;
      else
        insertAlong(n, list, this, edge.startPoint());
      break;
    }
  }
  // A wall already joined to one of the ends is not entered a second time as standing against a
  // face.
  if (!n || m_coupledAt[0] == n || m_coupledAt[1] == n) return true;
  // Walls standing against this wall's faces.
  for (int face = 0; face < 2; ++face) {
    CRidarud** at = face == 0 ? m_frontAt : m_backAt;
    auto& list = face == 0 ? m_frontWalls : m_backWalls;
    if (at[0] == n || at[1] == n || std::find(list.begin(), list.end(), n) != list.end()) continue;
    const vxLine3d& mineFace = face == 0 ? mine.front : mine.back;
    for (int theirEnd = 0; theirEnd < 2; ++theirEnd) {
      const vxLine3d& their = theirEnd == 0 ? theirs.start : theirs.end;
      if (!their.ueberlappt(mineFace, t)) continue;
      if (roofSlopeFails()) return false;
      const int shared = sharedEnd(mineFace, their, t);
      bool appended = false;
      if (shared == -1) {
        at[0] = n;
      } else if (shared == 1) {
        at[1] = n;
      } else {
        list.push_back(n);
        appended = true;
      }
      // Against the front face the height rule is checked wherever the other wall stands; against
      // the back face only when it stands between the ends.
      if ((face == 0 || appended) && !checkCoupling(n, face, -1)) return false;
      n->m_coupledAt[theirEnd] = this;
      break;
    }
  }
  return true;
}

// Works in two ways. With face 0 or 1 it only compares the height of a wall standing against that
// face; with face -1 and an end it applies the rules for that joint and fills m_relation[end] with
// depth and height relation, each -1, 0 or 1 as the neighbour is smaller, equal or larger.
bool CRidarud::checkCoupling(CRidarud* w, int face, int end) {
  auto fail = [&](const wchar_t* text) {
    showMessage(bathTranslate(text), MB_ICONWARNING, 0);
    return false;
  };
  if (face == 0 || face == 1) {
    // The tolerance is 1 mm: a wall of 1000 accepts an attached wall of 1001 but not one of
    // 1001.5.
    if (isGreaterTol(w->m_height[0], m_height[0], 1))
      return fail(face == 0 ? L"Die Wand darf nicht niedriger als die vorne anschließenden Wände sein"
                            : L"Die Wand darf nicht niedriger als die hinten anschließenden Wände sein");
    return true;
  }
  if (end != 0 && end != 1) return true;
  const int k = m_couplingKind[end];
  const double d = m_depth, dw = w->m_depth;
  int depthRelation = 0;
  // Depths are compared exactly, without a tolerance. In a straight coupling, 145 against a
  // neighbour of 198 just meets both limits (difference 53, deeper wall 198) and gives relation 1.
  if (dw > d) {
    if (k == 3) {
      if (dw - d < 53)
        return fail(end == 0 ? L"Der Tiefenunterschied der parallel gekoppelten Vorwände muss mindestens 53mm betragen!"
                             : L"Der Tiefenunterschied der gekoppelten Vorwände muss mindestens 53mm betragen!");
      if (dw < 198)
        return fail(end == 0 ? L"Die tiefere der gekoppelten Vorwände muss mindestens 198mm tief sein!"
                             : L"Die tiefere der Vorwände muss mindestens 198mm tief sein!");
    }
    // Slanted couplings allow no difference at all in depth, and the same rule returns for heights
    // below.
    if (k == 4 || k == 5) return fail(kAngleRange);
    depthRelation = 1;
  } else if (dw < d) {
    if (k == 3) {
      if (d - dw < 53)
        return fail(end == 0
                        ? L"Der Tiefenunterschied der gekoppelten Vorwände muss mindestens 53mm betragen!"
                        : L"Der Tiefenunterschied der parallel gekoppelten Vorwände muss mindestens 53mm betragen!");
      if (d < 198)
        return fail(end == 0 ? L"Die tiefere der gekoppelten Vorwände muss mindestens 198mm tief sein!"
                             : L"Die tiefere der gekoppelten Vorwände muss mindestens 198mm tief sein!");
    }
    if (k == 4 || k == 5) return fail(kAngleRange);
    depthRelation = -1;
  }
  m_relation[end][0] = depthRelation;
  // Heights at the joint; both ends compare within 1 mm.
  const double h = end == 0 ? m_height[0] : m_height[3];
  // The neighbour is read at its opposite end: this wall's start meets the height at the other's
  // end, and the reverse.
  const double hw = end == 0 ? w->m_height[3] : w->m_height[0];
  int heightRelation = 0;
  if (isGreaterTol(hw, h, 1)) {
    if (k == 3 && depthRelation == -1)
      return fail(L"Die anschließende Ridarud darf nicht gleichzeitig schmaler und höher sein!");
    if (k == 4 || k == 5) return fail(kAngleRange);
    if (k == 1) return fail(L"Bei Außeneck-Kopplungen darf die anschließende Wand maximal gleich hoch sein!");
    // For a wall of 1100, a neighbour of 1200 passes, 1150 fails and 1101 still counts as equal
    // height.
    if (hw - h < 100) return fail(L"Der Höhenunterschied der gekoppelten Vorwände muss mindestens 100mm betragen!");
    heightRelation = 1;
  } else if (isLessTol(hw, h, 1)) {
    if (k == 3 && depthRelation == 1)
      return fail(L"Die Ridarud darf nicht gleichzeitig schmaler und höher als die anschließende Wand sein!");
    if (k == 4 || k == 5) return fail(kAngleRange);
    if (k == 2) return fail(L"Bei Inneneck-Kopplungen muss die anschließende Wand gleich hoch oder höher sein!");
    if (k == 1 && h - hw < 100)
      return fail(L"Der Höhenunterschied der gekoppelten Vorwände muss mindestens 100mm betragen!");
    heightRelation = -1;
  }
  m_relation[end][1] = heightRelation;
  return true;
}

void CRidarud::findContinuations() {
  // Cleared before the early return, so that no continuation from an earlier state stays behind.
  m_continuation[0] = m_continuation[1] = nullptr;
  if ((m_mounting == 1 && m_shape != 0) || m_roomHigh[1]) return;
  for (int end = 0; end < 2; ++end) {
    CRidarud* c = m_coupledAt[end];
    // The neighbour continues the top only at an inner corner that is almost unslanted, with the
    // same shape, m_mounting 0 and its middle m_roomHigh value set, which this wall itself lacks.
    if (m_couplingKind[end] == 2 && m_slantAngle[end] < 0.1 && c && c->m_shape == m_shape && c->m_roomHigh[1] &&
        c->m_mounting == 0)
      m_continuation[end] = c;
  }
}
