// Body nets: the vertex and face lists of a polyface body, planar nets of
// points that know their neighbours, and segments between them.
#pragma once

#include <array>
#include <vector>

#include "arx/db.h"
#include "arx/ge.h"

// Vertex and face lists of a polyface body. Vertex numbers count from 1; a
// face holds four numbers (0 for none); a negative number hides the edge
// that starts at that vertex.
struct tNetGeometry {
  std::vector<AcGePoint3d> vertices;
  std::vector<std::array<int, 4>> faces;

  int vertexCount() const { return static_cast<int>(vertices.size()); }
  int faceCount() const { return static_cast<int>(faces.size()); }
  void setVertexCount(int n) { vertices.resize(n > 0 ? static_cast<size_t>(n) : 0); }
  void setFaceCount(int n) { faces.resize(n > 0 ? static_cast<size_t>(n) : 0); }
  // Vertex number n (from 1); throws std::invalid_argument outside.
  AcGePoint3d& vertex(int n);
  const AcGePoint3d& vertex(int n) const;
  void clear() {
    vertices.clear();
    faces.clear();
  }
  // True when every face names only existing vertices (at least three).
  bool facesValid() const;
};

// Reads a polyface body into the net; false when the id is no polyface
// mesh, or a face names a vertex the body lacks.
bool getPNet(const AcDbObjectId& body, tNetGeometry& net);
// Draws the net as a new polyface body in model space of the working
// database, on the layer (made when missing) with the colour index; the
// null id, and nothing added, when the net is empty or invalid.
AcDbObjectId makePNet(const tNetGeometry& net, const wchar_t* layer, int colour);

// Segment between two points.
class vxLine3d {
 public:
  vxLine3d() = default;
  vxLine3d(const AcGePoint3d& s, const AcGePoint3d& e) : m_start(s), m_end(e) {}
  const AcGePoint3d& startPoint() const { return m_start; }
  const AcGePoint3d& endPoint() const { return m_end; }
  void setStartPoint(const AcGePoint3d& p) { m_start = p; }
  void setEndPoint(const AcGePoint3d& p) { m_end = p; }
  AcGeVector3d direction() const { return m_end - m_start; }
  double length() const { return m_start.distanceTo(m_end); }
  // Angle of the segment on the XY plane, in [0, 2 pi).
  double angle() const;
  // The point both segments share, within tolPoint of each (the lines'
  // crossing, within tolLine of both lines); false for parallel segments.
  bool intersectWith(const vxLine3d& other, AcGePoint3d& out, double tolPoint, double tolLine) const;
  // The signed angle, in the plane, by which the path turns at the end
  // point towards p (positive counter-clockwise about the plane's normal),
  // in (-pi, pi].
  double getAnschlussWinkel(const AcGePoint3d& p, const AcGePlane& plane) const;
  // Collinear (within tol) and sharing more than one point.
  bool ueberlappt(const vxLine3d& other, double tol) const;
  // An end point both segments have (within tol).
  bool gemeinsamerPunkt(const vxLine3d& other, AcGePoint3d& out, double tol) const;

 private:
  AcGePoint3d m_start, m_end;
};

class CNetPoint;
using tNetFace = std::vector<CNetPoint*>;

// A point of a net with its vertex number (-1 while it has none), its
// neighbours and the faces it belongs to.
class CNetPoint {
 public:
  explicit CNetPoint(const AcGePoint3d& p, int number = -1) : m_point(p), m_number(number) {}
  AcGePoint3d m_point;
  int m_number;
  std::vector<CNetPoint*> m_neighbours;
  std::vector<tNetFace> m_faces;

  bool isNeighbour(const CNetPoint* p) const;
  // Links both ways (once).
  void link(CNetPoint* p);
  // Unlinks both ways.
  void unlink(CNetPoint* p);
  // True when the point already holds a face with the same points.
  bool hasArea(const tNetFace& face) const;
};

// A segment between two net points.
class CNetLine : public vxLine3d {
 public:
  CNetLine() = default;
  CNetLine(CNetPoint* s, CNetPoint* e) : vxLine3d(s->m_point, e->m_point), m_pStart(s), m_pEnd(e) {}
  CNetPoint* m_pStart = nullptr;
  CNetPoint* m_pEnd = nullptr;
  // Splits the line at p: this line ends at p, newLine runs from p to the
  // old end; where the two ends were neighbours, both now are p's instead.
  void divide(CNetPoint* p, CNetLine& newLine);
};

// A planar net that owns its points.
class CNet {
 public:
  CNet() = default;
  ~CNet() { deletePoints(); }
  CNet(const CNet&) = delete;
  CNet& operator=(const CNet&) = delete;
  // Takes over a point and answers it.
  CNetPoint* add(CNetPoint* p);
  int count() const { return static_cast<int>(m_points.size()); }
  // Point i; throws std::invalid_argument outside.
  CNetPoint* at(int i) const;
  int indexOf(const CNetPoint* p) const;
  void deletePoints();
  // Makes gone one point with keep: keep gets gone's neighbours, gone is
  // removed from the net and deleted. Lines naming gone must be changed by
  // the caller (replacePoint). Answers keep.
  CNetPoint* melt(CNetPoint* keep, CNetPoint* gone);
  static void replacePoint(std::vector<CNetLine>& lines, const CNetPoint* gone, CNetPoint* keep);

 private:
  std::vector<CNetPoint*> m_points;
};

// The transform from one plane's coordinate system onto another's.
AcGeMatrix3d& setFromPlaneToPlane(AcGeMatrix3d& m, const AcGePlane& from, const AcGePlane& to);
