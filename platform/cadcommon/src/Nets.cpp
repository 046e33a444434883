// Body nets, net points and segments.
#include "cadcommon/Nets.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "arx/dbents.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Layers.h"

// Reads polyface meshes into vertex and face lists, writes such lists as new meshes, and supplies
// the geometry and topology for working on nets. getPNet and makePNet both check the faces with
// facesValid before passing them on. CNetPoint objects keep symmetric neighbour links, CNetLine
// joins two points, and CNet holds the point pointers and deletes them. melt does not touch lines,
// so replacePoint has to redirect those that used the removed point.
AcGePoint3d& tNetGeometry::vertex(int n) {
  if (n < 1 || n > vertexCount()) throw std::invalid_argument("net vertex number out of range");
  return vertices[static_cast<size_t>(n - 1)];
}

const AcGePoint3d& tNetGeometry::vertex(int n) const {
  if (n < 1 || n > vertexCount()) throw std::invalid_argument("net vertex number out of range");
  return vertices[static_cast<size_t>(n - 1)];
}

// Vertex numbers count from 1 and may be negative, the polyface mark for an invisible edge. Zero
// may stand in the fourth place alone, for a triangle: with 4 vertices {1, -2, 3, 0} passes and
// {1, 2, 0, 4} fails.
bool tNetGeometry::facesValid() const {
  const int n = vertexCount();
  for (const auto& f : faces) {
    for (int k : f)
      if (k < -n || k > n) return false;
    if (f[0] == 0 || f[1] == 0 || f[2] == 0) return false;
  }
  return true;
}

bool getPNet(const AcDbObjectId& body, tNetGeometry& net) {
  AcDbPolyFaceMesh* mesh = nullptr;
  if (acdbOpenObject(mesh, body, AcDb::kForRead) != Acad::eOk) return false;
  // Read into a local net, so the caller's net stays unchanged when a check fails.
  tNetGeometry read;
  mesh->getVertices(read.vertices);
  mesh->getFaceRecords(read.faces);
  mesh->close();
  if (!read.facesValid()) return false;
  for (const auto& p : read.vertices)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  net = std::move(read);
  return true;
}

AcDbObjectId makePNet(const tNetGeometry& net, const wchar_t* layer, int colour) {
  AcDbObjectId id;
  // Face records store vertex numbers as signed 16-bit values, hence the limit of 32767.
  if (net.vertices.empty() || net.vertexCount() > 32767 || net.faceCount() > 32767 || !net.facesValid()) return id;
  for (const auto& p : net.vertices)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return id;
  auto* mesh = new AcDbPolyFaceMesh;
  if (layer && *layer) {
    AcDbObjectId layerId = vxLayerUtil::getLayerId(layer, 7);
    if (layerId.isNull() || mesh->setLayer(layerId) != Acad::eOk) {
      delete mesh;
      return id;
    }
  }
  if (colour >= 0 && colour <= 256) mesh->setColorIndex(static_cast<std::uint16_t>(colour));
  id = ObjektEinfuegen(mesh);
  if (id.isNull()) return id;
  // The mesh is already in the drawing and is reopened to be filled, vertices first because faces
  // refer to them by number. The first failed append stops the rest, and the half-built mesh is
  // erased.
  if (acdbOpenObject(mesh, id, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
  bool ok = true;
  for (const auto& p : net.vertices) ok = ok && mesh->appendPolyFaceVertex(p) == Acad::eOk;
  for (const auto& f : net.faces) ok = ok && mesh->appendFaceRecord(f[0], f[1], f[2], f[3]) == Acad::eOk;
  if (!ok) mesh->erase();
  mesh->close();
  return ok ? id : AcDbObjectId();
}

// ---- segments ----

double vxLine3d::angle() const {
  // Measured in the xy plane, z ignored. atan2 gives negative angles below the x axis, so
  // direction (0, -1) turns from -π/2 into 3π/2.
  double a = std::atan2(m_end.y - m_start.y, m_end.x - m_start.x);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}

bool vxLine3d::intersectWith(const vxLine3d& other, AcGePoint3d& out, double tolPoint, double tolLine) const {
  const AcGeVector3d d1 = direction(), d2 = other.direction();
  const AcGeVector3d n = d1.crossProduct(d2);
  const double n2 = n.dotProduct(n);
  if (d1.length() <= 0 || d2.length() <= 0) return false;
  // n2 equals both squared lengths times the squared sine of the angle between them, so a sine up
  // to 1e-12 counts as parallel whatever the lengths.
  if (n2 <= 1e-24 * d1.dotProduct(d1) * d2.dotProduct(d2)) return false;  // parallel
  const AcGeVector3d w = other.m_start - m_start;
  // t and s are the fractions along each segment where the two lines come closest. For
  // (0,0,0)-(2,0,0) and (1,-1,0)-(1,1,0), n is (0,0,4), n2 is 16 and both are 8 / 16 = 0.5, which
  // meets at (1,0,0).
  const double t = w.crossProduct(d2).dotProduct(n) / n2;
  const double s = w.crossProduct(d1).dotProduct(n) / n2;
  const AcGePoint3d a = m_start + d1 * t;
  const AcGePoint3d b = other.m_start + d2 * s;
  if (a.distanceTo(b) > tolLine) return false;
  const double l1 = d1.length(), l2 = d2.length();
  // The overshoot is scaled to a length, so tolPoint is a distance and not a fraction of the
  // segment.
  if (t * l1 < -tolPoint || (t - 1) * l1 > tolPoint) return false;
  if (s * l2 < -tolPoint || (s - 1) * l2 > tolPoint) return false;
  out = a;
  return true;
}

// Signed turn from this segment's direction to the way from its end to p, counted around the plane
// normal. A segment along +x ending at the origin, with p = (0,1,0) and normal +z, gives π/2;
// going straight on gives 0.
double vxLine3d::getAnschlussWinkel(const AcGePoint3d& p, const AcGePlane& plane) const {
  const AcGeVector3d n = plane.normal();
  const AcGeVector3d a = direction();
  const AcGeVector3d b = p - m_end;
  const double sinPart = a.crossProduct(b).dotProduct(n);
  const double cosPart = a.dotProduct(b);
  return std::atan2(sinPart, cosPart);
}

// Both ends of the other segment must lie within tol of this line, and the common stretch must be
// longer than tol, so touching ends do not count. With length 10 and the other from 8 to 15, the
// stretch is 10 - 8 = 2.
bool vxLine3d::ueberlappt(const vxLine3d& other, double tol) const {
  const AcGeVector3d d = direction();
  const double len = d.length();
  if (len <= tol) return false;
  const AcGeVector3d u = d * (1.0 / len);
  auto offLine = [&](const AcGePoint3d& p) {
    const AcGeVector3d w = p - m_start;
    return (w - u * w.dotProduct(u)).length();
  };
  if (offLine(other.m_start) > tol || offLine(other.m_end) > tol) return false;
  double s0 = (other.m_start - m_start).dotProduct(u), s1 = (other.m_end - m_start).dotProduct(u);
  if (s0 > s1) std::swap(s0, s1);
  return std::min(s1, len) - std::max(s0, 0.0) > tol;
}

bool vxLine3d::gemeinsamerPunkt(const vxLine3d& other, AcGePoint3d& out, double tol) const {
  for (const AcGePoint3d* p : {&m_start, &m_end})
    for (const AcGePoint3d* q : {&other.m_start, &other.m_end})
      if (p->distanceTo(*q) <= tol) {
        out = *p;
        return true;
      }
  return false;
}

// ---- net points and lines ----

bool CNetPoint::isNeighbour(const CNetPoint* p) const {
  return std::find(m_neighbours.begin(), m_neighbours.end(), p) != m_neighbours.end();
}

void CNetPoint::link(CNetPoint* p) {
  if (!p || p == this) return;
  if (!isNeighbour(p)) m_neighbours.push_back(p);
  if (!p->isNeighbour(this)) p->m_neighbours.push_back(this);
}

void CNetPoint::unlink(CNetPoint* p) {
  if (!p) return;
  std::erase(m_neighbours, p);
  std::erase(p->m_neighbours, this);
}

// Sorted copies are compared, so start corner and winding do not matter, but signs do: {1, 2, 3,
// 0} matches {3, 1, 2, 0} and not {-1, 2, 3, 0}.
bool CNetPoint::hasArea(const tNetFace& face) const {
  tNetFace a = face;
  std::sort(a.begin(), a.end());
  for (const auto& f : m_faces) {
    if (f.size() != a.size()) continue;
    tNetFace b = f;
    std::sort(b.begin(), b.end());
    if (a == b) return true;
  }
  return false;
}

void CNetLine::divide(CNetPoint* p, CNetLine& newLine) {
  // Takes the old end point, so it has to come before m_pEnd is moved to p. p must not be null.
  newLine = CNetLine(p, m_pEnd);
  if (m_pStart && m_pEnd && m_pStart->isNeighbour(m_pEnd)) {
    m_pStart->unlink(m_pEnd);
    m_pStart->link(p);
    p->link(m_pEnd);
  }
  m_pEnd = p;
  setEndPoint(p->m_point);
}

// The net later deletes the point, so it must come from new and be added once.
CNetPoint* CNet::add(CNetPoint* p) {
  m_points.push_back(p);
  return p;
}

CNetPoint* CNet::at(int i) const {
  if (i < 0 || i >= count()) throw std::invalid_argument("net point index out of range");
  return m_points[static_cast<size_t>(i)];
}

int CNet::indexOf(const CNetPoint* p) const {
  auto it = std::find(m_points.begin(), m_points.end(), p);
  return it == m_points.end() ? -1 : static_cast<int>(it - m_points.begin());
}

void CNet::deletePoints() {
  for (CNetPoint* p : m_points) delete p;
  m_points.clear();
}

CNetPoint* CNet::melt(CNetPoint* keep, CNetPoint* gone) {
  if (!keep || !gone || keep == gone) return keep;
  // A copy, because unlink changes the list being walked. If keep is itself a neighbour, link
  // ignores joining it to itself.
  const auto neighbours = gone->m_neighbours;
  for (CNetPoint* n : neighbours) {
    gone->unlink(n);
    keep->link(n);
  }
  if (keep->m_number < 0) keep->m_number = gone->m_number;
  auto it = std::find(m_points.begin(), m_points.end(), gone);
  if (it != m_points.end()) {
    m_points.erase(it);
    delete gone;
  }
  return keep;
}

void CNet::replacePoint(std::vector<CNetLine>& lines, const CNetPoint* gone, CNetPoint* keep) {
  for (auto& l : lines) {
    if (l.m_pStart == gone) l.m_pStart = keep;
    if (l.m_pEnd == gone) l.m_pEnd = keep;
  }
}

// Each second axis is rebuilt as normal x first axis, so the result does not depend on the length
// or angle of the planes' own second axes.
AcGeMatrix3d& setFromPlaneToPlane(AcGeMatrix3d& m, const AcGePlane& from, const AcGePlane& to) {
  AcGePoint3d o1, o2;
  AcGeVector3d u1, v1, u2, v2;
  from.getCoordSystem(o1, u1, v1);
  to.getCoordSystem(o2, u2, v2);
  // Orthonormal systems of both planes: first axis, normal x first axis, normal.
  const AcGeVector3d x1 = u1.normal(), x2 = u2.normal();
  m.setToAlignCoordSys(o1, x1, from.normal().crossProduct(x1), from.normal(), o2, x2, to.normal().crossProduct(x2),
                       to.normal());
  return m;
}
