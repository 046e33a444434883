// Straight segments and curves of the drawing: reading them from lines and
// polylines, their edges, writing them back and drawing new lines.
#pragma once

#include <vector>

#include "arx/arx.h"

namespace LineUtils {
enum ELineEdge { eNoEdge = -1, eStart = 0, eEnd = 1 };
// The other edge of a segment; no edge stays no edge.
ELineEdge GetOppLineEdge(ELineEdge edge);
}  // namespace LineUtils

// A straight segment, and the line it was read from or drawn as.
struct tLineSeg {
  AcGePoint3d start, end;
  AcDbObjectId id;

  tLineSeg() = default;
  tLineSeg(const AcGePoint3d& s, const AcGePoint3d& e, const AcDbObjectId& line = AcDbObjectId())
      : start(s), end(e), id(line) {}

  // Start and end differ.
  bool IsValid() const;
  double Length() const { return start.distanceTo(end); }
  // Reads a line, or a polyline of exactly two vertices without bulge;
  // false (nothing changed) for anything else.
  bool Read(const AcDbObjectId& entity);
  // Writes start and end into the line read or drawn; false when it does not
  // open as a line.
  bool Write() const;
  // Adds a new line from start to end to the block record (model space of
  // the working database when null) on the layer (the current layer when
  // null) and keeps its id. False when nothing was drawn.
  bool Draw(const AcDbObjectId& layer = AcDbObjectId(), const AcDbObjectId& space = AcDbObjectId());
  void Reverse();
  AcGePoint3d GetEdgePoint(LineUtils::ELineEdge edge) const { return edge == LineUtils::eEnd ? end : start; }
  // The edge whose point lies within the tolerance of p (the start first).
  LineUtils::ELineEdge GetEdgeAtPoint(const AcGePoint3d& p, double tol = AcGeContext::gTol.equalPoint()) const;
  // The edge nearer to p (the start when both are as near).
  LineUtils::ELineEdge GetNearestEdge(const AcGePoint3d& p) const;
};

// A polyline read as its vertex points in world coordinates.
struct tCurve {
  std::vector<AcGePoint3d> points;
  std::vector<double> bulges;  // per vertex (0 for 3D polylines)
  bool closed = false;
  AcDbObjectId id;

  // Reads a lightweight, 2D or 3D polyline or a line (two points); false for
  // anything else or a curve of fewer than two points.
  bool Read(const AcDbObjectId& entity);
  // Writes the points back into the same curve (same number of vertices);
  // false when that does not fit.
  bool Write() const;
  bool IsValid() const { return points.size() >= 2; }
  // The length along the curve: bulged segments as arcs, and the closing
  // segment (with the last vertex's bulge) of a closed curve.
  double Length() const;
  AcGePoint3d GetEdgePoint(LineUtils::ELineEdge edge) const;
  LineUtils::ELineEdge GetEdgeAtPoint(const AcGePoint3d& p, double tol = AcGeContext::gTol.equalPoint()) const;
};

// The length of a polyline segment from a to b whose start vertex has the
// bulge (the tangent of a quarter of the arc's included angle; 0 is a
// straight segment): the arc's length, or the chord's.
double VxSegmentLength(const AcGePoint3d& a, const AcGePoint3d& b, double bulge);

// The point rotated by the angle (radians, counter-clockwise) about the axis
// through the centre parallel to z.
AcGePoint3d VxRot1Point(const AcGePoint3d& point, const AcGePoint3d& center, double angle);
