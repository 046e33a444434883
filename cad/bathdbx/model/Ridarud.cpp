// The pre-wall: members, slots, links to other pre-walls and the shared
// wall and net helpers.
#include "model/Ridarud.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "model/IwTolerance.h"
#include "shell/BathShell.h"

// Holds the state of a pre-wall and answers questions about its edges, heights and neighbours. The
// constructor and reset bring the members to the same defaults; buildGeometry, check and draw then
// work on them, and the height and edge queries rely on the planes and the net being current.
// Links to other walls are plain pointers kept on both sides, so forgetWall must drop them before
// a wall goes away. The free functions at the end serve the coupling, drawing and net code.
CRidarud::CRidarud() { reset(); }

CRidarud::~CRidarud() = default;  // the nets delete their points

void CRidarud::reset() {
  for (int& f : m_roomHigh) f = 1;
  m_endValue[0] = m_endValue[1] = 0;
  m_onLowerWallAtStart = m_onLowerWallAtEnd = 0;
  m_slimFrame = m_slimPreassembly = 0;
  m_roomHeight = 0;
  m_endState[0] = m_endState[1] = 0;
  m_depthDir = AcGeVector3d::kXAxis;
  m_lengthDir = AcGeVector3d::kYAxis;
  m_upDir = AcGeVector3d::kZAxis;
  m_toWorld.setToIdentity();
  m_toWall.setToIdentity();
  for (auto& c : m_corners) c = AcGePoint3d::kOrigin;
  m_startPoint = m_endPoint = AcGePoint3d(DBL_MAX, DBL_MAX, DBL_MAX);
  m_length = m_depth = 0;
  m_slantStart = m_slantEnd = 0;
  m_slantAngle[0] = m_slantAngle[1] = 0;
  for (double& h : m_height) h = 0;
  m_posStart = m_posEnd = m_posRidge1 = m_posRidge2 = 0;
  m_slopeRise = m_flatTopDepth = m_directionAngle = m_inclination = 0;
  for (double& a : m_sectionAngle) a = 0;
  // -2 lies outside the -1, 0 and 1 that checkCoupling stores, so it marks a relation not yet
  // determined.
  for (auto& r : m_relation) r[0] = r[1] = -2;
  m_couplingKind[0] = m_couplingKind[1] = 0;
  m_relatedWalls.clear();
  m_partner = nullptr;
  for (auto& l : m_lines) l.clear();
  m_openings.clear();
  m_readOpeningVertices.clear();
  m_frontNet.deletePoints();
  m_backNet.deletePoints();
  m_revealNet.deletePoints();
  m_firstOpeningPoint = 0;
  m_revealOf.clear();
  m_shaft.Empty();
  m_entityId.setNull();
  m_storeyId.setNull();
  m_installationId.setNull();
  m_planTypeId.setNull();
  m_xdata.Empty();
  m_shape = 0;
  m_mounting = -1;
  m_dataFlags = 0;
  // Drops the links on this wall's side only; neighbours keep their pointers to it.
  clearCouplings(this);
}

double CRidarud::getAngleAt(const AcGePoint3d& p) const {
  // The x axis is the starting value because getEdgeAt leaves its outputs untouched on a net with
  // fewer than 8 vertices; the angle is then 0.
  AcGeVector3d edge(1, 0, 0), cross, side;
  getEdgeAt(p, edge, cross, side);
  double a = std::atan2(edge.y, edge.x);
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

void CRidarud::getEdgeAt(const AcGePoint3d& p, AcGeVector3d& edgeDir, AcGeVector3d& crossDir,
                         AcGeVector3d& sideDir) const {
  if (m_net.vertexCount() < 8) return;
  auto v = [&](int n) { return m_net.vertex(n); };
  // Measures to the endless line through a and b, since the foot point is not limited to the
  // stretch between them. An edge of zero length falls back to the distance to its point, which
  // avoids a division by zero.
  auto lineDist = [&](int a, int b) {
    const AcGeVector3d d = v(b) - v(a);
    const double len2 = d.dotProduct(d);
    if (len2 <= 0) return p.distanceTo(v(a));
    const AcGePoint3d foot = v(a) + d * ((p - v(a)).dotProduct(d) / len2);
    return p.distanceTo(foot);
  };
  const double d[4] = {lineDist(2, 4), lineDist(1, 3), lineDist(1, 2), lineDist(3, 4)};
  const double smallest = *std::min_element(d, d + 4);
  auto frame = [&](int a, int b, int s) {
    edgeDir = (v(b) - v(a)).normal();
    sideDir = (v(s) - v(a)).normal();
    crossDir = sideDir.crossProduct(edgeDir);
  };
  if (isEqualTol(d[0], smallest, 1e-10) || (isEqualTol(d[1], smallest, 1e-10) && m_mounting != 1))
    frame(2, 4, 6);
  else if (isEqualTol(d[1], smallest, 1e-10))
    frame(3, 1, 7);
  else if (isEqualTol(d[2], smallest, 1e-10))
    frame(1, 2, 5);
  else if (isEqualTol(d[3], smallest, 1e-10))
    frame(4, 3, 8);
}

// z of a top plane above (x, y) in wall coordinates; the largest double for
// a vertical plane.
static double planeZ(const AcGePlane& plane, double x, double y) {
  const AcGeVector3d n = plane.normal();
  if (std::fabs(n.z) <= 1e-12) return DBL_MAX;
  const AcGePoint3d o = plane.pointOnPlane();
  // Solves the plane equation for z. A normal of (0.6, 0, 0.8) through (0, 0, 1000) gives 1000 -
  // 0.6 * 400 / 0.8 = 700 at x = 400.
  return o.z - (n.x * (x - o.x) + n.y * (y - o.y)) / n.z;
}

double CRidarud::topZAt(double x, double y) const {
  const double z0 = planeZ(m_topPlane[0], x, y);
  // Where several planes form the top, the lowest one above the point bounds the wall. A vertical
  // plane answers DBL_MAX and so drops out of the minimum.
  switch (m_shape) {
    case 1:
    case 3: return std::min(z0, planeZ(m_topPlane[1], x, y));
    case 2: return std::min({z0, planeZ(m_topPlane[1], x, y), planeZ(m_topPlane[2], x, y)});
    default: return z0;
  }
}

double CRidarud::getHeightAt(const AcGePoint3d& p, double width) const {
  AcGePoint3d w = p;
  w.transformBy(m_toWall);
  const double h = width / 2;
  double z = DBL_MAX;
  // Takes the lowest top over the four corners of a square of the given width around p, so that a
  // part this wide fits under a slope. If the top falls by 0.75 per mm along x and is 700 at the
  // centre, a width of 80 gives 670.
  for (double dx : {-h, h})
    for (double dy : {-h, h}) z = std::min(z, topZAt(w.x + dx, w.y + dy));
  return m_bottomPlane.distanceTo(AcGePoint3d(w.x, w.y, z));
}

bool CRidarud::isRectangular() const {
  // This bit rules the wall out before its shape is looked at; shape 4 then passes without any
  // comparison of heights.
  if (m_dataFlags & 1) return false;
  if (m_shape == 4) return true;
  return m_shape == 0 && isEqualTol(m_height[0], m_height[1], 1e-10) && std::fabs(m_inclination) <= 1e-10;
}

bool CRidarud::setHeight(double height) {
  if (!isRectangular()) return false;
  const double old = m_height[0];
  for (double& h : m_height) h = height;
  if (buildGeometry(true) && check()) return draw();
  for (double& h : m_height) h = old;
  // The first call has already derived geometry from the rejected height, so it must be built
  // again from the restored values.
  buildGeometry(true);
  return false;
}

bool CRidarud::hasFrameRoom(int face, int flag) const {
  // With a cladding of 25, a depth of 105 still has room and 104 does not. Walls with another
  // m_mounting pass both tests.
  if (m_mounting == 0 && isLessTol(m_depth, m_claddingThickness + 80, 1e-10)) return false;
  if (m_mounting == 0 && face == 1 && flag != 0) return false;
  return true;
}

int CRidarud::collectRelatedWalls() {
  // Rebuilt from the link fields on each call. Nothing removes duplicates: a wall held in two of
  // the fields is listed twice.
  m_relatedWalls.clear();
  auto add = [&](CRidarud* w) {
    if (w) m_relatedWalls.push_back(w);
  };
  add(m_coupledAt[0]);
  add(m_coupledAt[1]);
  add(m_frontAt[0]);
  add(m_frontAt[1]);
  for (CRidarud* w : m_frontWalls) add(w);
  add(m_backAt[0]);
  add(m_backAt[1]);
  for (CRidarud* w : m_backWalls) add(w);
  add(m_wallOnTop);
  return static_cast<int>(m_relatedWalls.size());
}

int CRidarud::compareBuildOrder(const CRidarud* a, const CRidarud* b) {
  // Answers 0, no order, when just one of the two stands on a lower wall.
  if (isOnLowerWall(a) != isOnLowerWall(b)) return 0;
  auto listed = [](const std::vector<CRidarud*>& list, const CRidarud* w) {
    return std::find(list.begin(), list.end(), w) != list.end();
  };
  const bool aMods = a->m_modules.GetSize() > 0, bMods = b->m_modules.GetSize() > 0;
  for (int face = 0; face < 2; ++face) {
    const auto& aList = face == 0 ? a->m_frontWalls : a->m_backWalls;
    const auto& bList = face == 0 ? b->m_frontWalls : b->m_backWalls;
    // Attachment is tested before height: if b stands against a face of a and has modules the
    // answer is 1, and in the reverse case -1, whatever their heights.
    if (listed(aList, b) && bMods) return 1;
    if (listed(bList, a) && aMods) return -1;
  }
  if (aMods != bMods && a->m_height[1] == b->m_height[1]) return aMods ? -1 : 1;
  if (std::fabs(a->m_height[1] - b->m_height[1]) > 1) return a->m_height[1] > b->m_height[1] ? 1 : -1;
  return 1;
}

bool CRidarud::checkModuleHeights(const CRidarud* a, const CRidarud* b, CString& message) {
  // Only the first module of each wall is compared. Walls without modules, or whose first module
  // is no grip module, pass, and message is written only on failure.
  if (a->m_modules.GetSize() == 0 || b->m_modules.GetSize() == 0) return true;
  const CIwBlocker& ma = a->m_modules[0];
  const CIwBlocker& mb = b->m_modules[0];
  if (!ma.gripModule || !mb.gripModule) return true;
  if (ma.gripHeight() == mb.gripHeight()) return true;
  message = bathTranslate(
      L"Eine Wandverbindung kann nicht korrekt gezeichnet werden. Wände enthalten Rahmenmodule mit unterschiedlichen "
      L"Höhen.");
  return false;
}

void CRidarud::forgetWall(const CInstwand* wall) {
  // Compares addresses without reading through wall. m_couplingsFound stays as it is, so
  // forgetting a neighbour does not start a new search.
  auto clear = [&](CRidarud*& p) {
    if (p == wall) p = nullptr;
  };
  for (int i = 0; i < 2; ++i) {
    clear(m_coupledAt[i]);
    clear(m_frontAt[i]);
    clear(m_backAt[i]);
    clear(m_continuation[i]);
  }
  clear(m_wallOnTop);
  clear(m_partner);
  std::erase(m_frontWalls, wall);
  std::erase(m_backWalls, wall);
  std::erase(m_relatedWalls, wall);
}

void CRidarud::reportError(const CString& text) const { addIwandReport(text, 2, getDescriptionNumber(), 0, 0, 0); }

// ---- wall helpers ----

bool isOnLowerWall(const CRidarud* w) { return w->m_onLowerWallAtStart || w->m_onLowerWallAtEnd; }

int getRoomHighAtEnd(const CRidarud* w, int end) {
  if (end == 0) return w->m_roomHigh[0];
  if (end == 1) return w->m_roomHigh[2];
  return 0;
}

bool isFreeInnerCornerAtEnd(const CRidarud* w, int end) {
  if (end < 0 || end > 1) return false;
  return w->m_mounting == 1 && w->m_endState[end] == 2 && w->m_couplingKind[end] == 2;
}

AcGeVector3d transferToWall(const CRidarud* self, const AcGeVector3d& v, const CRidarud* other) {
  AcGePoint3d inDrawing, inOther;
  rotateOffset(inDrawing, self->m_endPoint, self->m_directionAngle - std::numbers::pi / 2, v, true);
  rotateOffset(inOther, other->m_endPoint, -(other->m_directionAngle - std::numbers::pi / 2),
               inDrawing - AcGePoint3d::kOrigin, false);
  return inOther - AcGePoint3d::kOrigin;
}

void clearCouplings(CRidarud* w) {
  // m_endState and m_couplingKind are not touched here; reset clears those itself. Setting
  // m_couplingsFound to 0 at the end makes the next findCouplings search the drawing again.
  for (int i = 0; i < 2; ++i) w->m_coupledAt[i] = w->m_frontAt[i] = w->m_backAt[i] = w->m_continuation[i] = nullptr;
  w->m_wallOnTop = nullptr;
  w->m_frontWalls.clear();
  w->m_backWalls.clear();
  w->m_couplingsFound = 0;
}

void setPrewallNetFaces(tNetGeometry& net) {
  // The count must match the number of rows below.
  net.setFaceCount(7);
  net.faces = {{2, 6, 8, 4},    {1, -5, 6, 2}, {9, -5, 6, 9}, {4, -8, 7, 3},
               {10, -8, 7, 10}, {5, 7, 10, 9}, {9, 10, 8, 6}};
}

// Answers 0 both for a null point and for one with a negative number.
int vertexNumberOf(const CNetPoint* p) { return p && p->m_number >= 0 ? p->m_number : 0; }

void setLineEnd(CNetLine& line, const AcGePoint3d& p) {
  line.setEndPoint(p);
  // The line keeps its own end besides the net point it refers to. Both must move together, or the
  // line and the net would disagree about the corner.
  if (line.m_pEnd) line.m_pEnd->m_point = p;
}
