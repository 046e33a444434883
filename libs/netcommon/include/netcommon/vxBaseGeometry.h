// Plain 3D values that cross the CAD wrapper: points, vectors, planes and
// axis-parallel boxes, all in world coordinates of the drawing.
#pragma once

#include <cfloat>

struct vxBasePoint3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  constexpr vxBasePoint3d() = default;
  constexpr vxBasePoint3d(double x0, double y0, double z0) : x(x0), y(y0), z(z0) {}
  friend constexpr bool operator==(const vxBasePoint3d&, const vxBasePoint3d&) = default;
};

struct vxBaseVector3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  constexpr vxBaseVector3d() = default;
  constexpr vxBaseVector3d(double x0, double y0, double z0) : x(x0), y(y0), z(z0) {}
  friend constexpr bool operator==(const vxBaseVector3d&, const vxBaseVector3d&) = default;
};

// A plane by its coordinate system: origin, first and second axis.
struct vxBasePlane3d {
  vxBasePoint3d origin;
  vxBaseVector3d xAxis{1.0, 0.0, 0.0};
  vxBaseVector3d yAxis{0.0, 1.0, 0.0};

  constexpr vxBasePlane3d() = default;
  constexpr vxBasePlane3d(const vxBasePoint3d& o, const vxBaseVector3d& x, const vxBaseVector3d& y)
      : origin(o), xAxis(x), yAxis(y) {}
  friend constexpr bool operator==(const vxBasePlane3d&, const vxBasePlane3d&) = default;
};

// Axis-parallel box from a minimum to a maximum point. A new box is empty
// (minimum above maximum) until a point or another box is added.
struct vxBaseExtents {
  vxBasePoint3d minPoint{DBL_MAX, DBL_MAX, DBL_MAX};
  vxBasePoint3d maxPoint{-DBL_MAX, -DBL_MAX, -DBL_MAX};

  constexpr vxBaseExtents() = default;
  constexpr vxBaseExtents(const vxBasePoint3d& lo, const vxBasePoint3d& hi) : minPoint(lo), maxPoint(hi) {}

  constexpr bool isValid() const {
    return minPoint.x <= maxPoint.x && minPoint.y <= maxPoint.y && minPoint.z <= maxPoint.z;
  }
  constexpr void addPoint(const vxBasePoint3d& p) {
    if (p.x < minPoint.x) minPoint.x = p.x;
    if (p.y < minPoint.y) minPoint.y = p.y;
    if (p.z < minPoint.z) minPoint.z = p.z;
    if (p.x > maxPoint.x) maxPoint.x = p.x;
    if (p.y > maxPoint.y) maxPoint.y = p.y;
    if (p.z > maxPoint.z) maxPoint.z = p.z;
  }
  // Grows this box so that it also holds the other one; an empty box adds nothing.
  constexpr void addExt(const vxBaseExtents& other) {
    if (!other.isValid()) return;
    addPoint(other.minPoint);
    addPoint(other.maxPoint);
  }
  friend constexpr bool operator==(const vxBaseExtents&, const vxBaseExtents&) = default;
};
