// Unbounded line in space: a point and a direction.
#pragma once

#include "arx/ge.h"

class AcGeLine3d {
 public:
  AcGeLine3d() : m_dir(1, 0, 0) {}
  AcGeLine3d(const AcGePoint3d& p, const AcGeVector3d& dir) : m_point(p), m_dir(dir) {}
  AcGeLine3d(const AcGePoint3d& p1, const AcGePoint3d& p2) : m_point(p1), m_dir(p2 - p1) {}

  AcGeLine3d& set(const AcGePoint3d& p, const AcGeVector3d& dir) {
    m_point = p;
    m_dir = dir;
    return *this;
  }
  AcGeLine3d& set(const AcGePoint3d& p1, const AcGePoint3d& p2) { return set(p1, p2 - p1); }
  AcGePoint3d pointOnLine() const { return m_point; }
  AcGeVector3d direction() const { return m_dir.normal(); }

  // The foot of the perpendicular from p; the line's point when it has no
  // direction.
  AcGePoint3d closestPointTo(const AcGePoint3d& p) const {
    const double len2 = m_dir.dotProduct(m_dir);
    if (len2 <= 0.0) return m_point;
    return m_point + m_dir * ((p - m_point).dotProduct(m_dir) / len2);
  }
  double distanceTo(const AcGePoint3d& p) const { return p.distanceTo(closestPointTo(p)); }
  bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }
  bool isParallelTo(const AcGeLine3d& l, const AcGeTol& tol = AcGeContext::gTol) const {
    return m_dir.isParallelTo(l.m_dir, tol);
  }
  // The point the two lines share; false when they are parallel or pass
  // each other farther apart than the tolerance.
  bool intersectWith(const AcGeLine3d& l, AcGePoint3d& out, const AcGeTol& tol = AcGeContext::gTol) const {
    const AcGeVector3d n = m_dir.crossProduct(l.m_dir);
    const double n2 = n.dotProduct(n);
    if (n2 <= 0.0 || isParallelTo(l, tol)) return false;
    const AcGeVector3d w = l.m_point - m_point;
    const double t = w.crossProduct(l.m_dir).dotProduct(n) / n2;
    const double s = w.crossProduct(m_dir).dotProduct(n) / n2;
    const AcGePoint3d a = m_point + m_dir * t;
    const AcGePoint3d b = l.m_point + l.m_dir * s;
    if (a.distanceTo(b) > tol.equalPoint()) return false;
    out = a;
    return true;
  }

 private:
  AcGePoint3d m_point;
  AcGeVector3d m_dir;
};
