// Geometric tests shared by the steps of the fitting insertion.
#pragma once

#include <algorithm>
#include <cmath>

#include "arx/ge.h"

namespace fitgeo {

inline bool Finite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The point of the segment a-b nearest to p.
inline AcGePoint3d SegmentFoot(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  const AcGeVector3d d = b - a;
  const double len2 = d.dotProduct(d);
  if (!(len2 > 0.0)) return a;
  return a + d * std::clamp((p - a).dotProduct(d) / len2, 0.0, 1.0);
}

// Distance of p to the segment a-b.
inline double SegmentDistance(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  return p.distanceTo(SegmentFoot(p, a, b));
}

// The vector of length 1 in the direction of v; zero for a zero or
// unbounded vector.
inline AcGeVector3d Unit(const AcGeVector3d& v) {
  const double len = v.length();
  return len > 0.0 && std::isfinite(len) ? v / len : AcGeVector3d();
}

// Angle between a - p and b - p in [0, pi]; false when either is too short.
inline bool AngleAt(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b, double& angle) {
  const AcGeVector3d u = a - p, v = b - p;
  if (u.length() < 1e-10 || v.length() < 1e-10) return false;
  angle = u.angleTo(v);
  return std::isfinite(angle);
}

inline AcGePoint3d OffsetPoint(const AcGePoint3d& a, const AcGePoint3d& b, double d) {
  const AcGeVector3d v = a - b;
  const double len = v.length();
  return len > 0.0 ? a + v * (d / len) : a;
}

// The farthest of the pairs, tried in a fixed order; true when a pair other
// than the first won.
inline bool FarthestPair(AcGePoint3d& p0, AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) {
  const AcGePoint3d a = p0, b = p1;
  const AcGePoint3d pairs[6][2] = {{a, b}, {a, p2}, {a, p3}, {p2, b}, {p3, b}, {p2, p3}};
  int best = 0;
  double bestLength = a.distanceTo(b);
  for (int i = 1; i < 6; ++i) {
    const double d = pairs[i][0].distanceTo(pairs[i][1]);
    if (d > bestLength) {
      bestLength = d;
      best = i;
    }
  }
  if (best == 0) return false;
  p0 = pairs[best][0];
  p1 = pairs[best][1];
  return true;
}

// The point both infinite lines pass within the tolerance; false when they
// are parallel or pass each other farther apart.
inline bool InfiniteIntersection(const AcGePoint3d& a0, const AcGePoint3d& a1, const AcGePoint3d& b0,
                                 const AcGePoint3d& b1, const AcGeTol& tol, AcGePoint3d& x) {
  const AcGeVector3d u = a1 - a0, v = b1 - b0;
  if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v)) return false;
  const AcGeVector3d w = a0 - b0;
  const double a = u.dotProduct(u), b = u.dotProduct(v), c = v.dotProduct(v), d = u.dotProduct(w), e = v.dotProduct(w);
  const double den = a * c - b * b;
  if (!(std::fabs(den) > 0.0)) return false;
  const double s = (b * e - c * d) / den, t = (a * e - b * d) / den;
  const AcGePoint3d pa = a0 + u * s, pb = b0 + v * t;
  if (!Finite(pa) || !Finite(pb) || pa.distanceTo(pb) > tol.equalPoint()) return false;
  x = pa + (pb - pa) * 0.5;
  return true;
}

}  // namespace fitgeo
