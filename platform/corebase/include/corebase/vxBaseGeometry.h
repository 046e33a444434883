// Plain 3D values shared by the CAD wrapper, the view control and the OpenGL
// drawing layer: points, vectors, planes, matrices, boxes, pixel rectangles
// and colours, all passed by value.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>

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

// Distances and vectors between points.
constexpr vxBaseVector3d operator-(const vxBasePoint3d& a, const vxBasePoint3d& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr vxBasePoint3d operator+(const vxBasePoint3d& p, const vxBaseVector3d& v) {
  return {p.x + v.x, p.y + v.y, p.z + v.z};
}
constexpr vxBasePoint3d operator-(const vxBasePoint3d& p, const vxBaseVector3d& v) {
  return {p.x - v.x, p.y - v.y, p.z - v.z};
}
constexpr vxBaseVector3d operator+(const vxBaseVector3d& a, const vxBaseVector3d& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr vxBaseVector3d operator-(const vxBaseVector3d& a, const vxBaseVector3d& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr vxBaseVector3d operator-(const vxBaseVector3d& a) { return {-a.x, -a.y, -a.z}; }
constexpr vxBaseVector3d operator*(const vxBaseVector3d& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr vxBaseVector3d operator*(double s, const vxBaseVector3d& a) { return a * s; }
constexpr double dot(const vxBaseVector3d& a, const vxBaseVector3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr vxBaseVector3d cross(const vxBaseVector3d& a, const vxBaseVector3d& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const vxBaseVector3d& v) { return std::sqrt(dot(v, v)); }
inline double distance(const vxBasePoint3d& a, const vxBasePoint3d& b) { return length(a - b); }
// The unit vector of v; a zero vector stays zero.
inline vxBaseVector3d normalized(const vxBaseVector3d& v) {
  const double l = length(v);
  return l > 0.0 ? v * (1.0 / l) : v;
}
inline vxBasePoint3d center(const vxBaseExtents& e) {
  return {(e.minPoint.x + e.maxPoint.x) / 2, (e.minPoint.y + e.maxPoint.y) / 2, (e.minPoint.z + e.maxPoint.z) / 2};
}

// 3x3 matrix (linear part), rows of columns.
struct vxBaseMatrix3d {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  constexpr vxBaseVector3d operator*(const vxBaseVector3d& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  friend constexpr bool operator==(const vxBaseMatrix3d&, const vxBaseMatrix3d&) = default;
};

// 4x4 affine or projective matrix; points are column vectors (p' = M p),
// m[row][column], the translation in the last column.
struct vxBaseMatrix4d {
  double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static constexpr vxBaseMatrix4d identity() { return {}; }
  static constexpr vxBaseMatrix4d translation(const vxBaseVector3d& v) {
    vxBaseMatrix4d r;
    r.m[0][3] = v.x;
    r.m[1][3] = v.y;
    r.m[2][3] = v.z;
    return r;
  }
  static constexpr vxBaseMatrix4d scaling(double sx, double sy, double sz) {
    vxBaseMatrix4d r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
  }
  // Rotation by angle (radians, right hand) about an axis through the origin.
  static vxBaseMatrix4d rotation(double angle, const vxBaseVector3d& axis) {
    const vxBaseVector3d a = normalized(axis);
    const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    vxBaseMatrix4d r;
    r.m[0][0] = t * a.x * a.x + c;
    r.m[0][1] = t * a.x * a.y - s * a.z;
    r.m[0][2] = t * a.x * a.z + s * a.y;
    r.m[1][0] = t * a.x * a.y + s * a.z;
    r.m[1][1] = t * a.y * a.y + c;
    r.m[1][2] = t * a.y * a.z - s * a.x;
    r.m[2][0] = t * a.x * a.z - s * a.y;
    r.m[2][1] = t * a.y * a.z + s * a.x;
    r.m[2][2] = t * a.z * a.z + c;
    return r;
  }
  constexpr vxBaseMatrix4d operator*(const vxBaseMatrix4d& o) const {
    vxBaseMatrix4d r;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        double s = 0;
        for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
        r.m[i][j] = s;
      }
    return r;
  }
  // The point through the full matrix (with the projective divide).
  constexpr vxBasePoint3d operator*(const vxBasePoint3d& p) const {
    const double x = m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3];
    const double y = m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3];
    const double z = m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3];
    const double w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    return w != 0.0 && w != 1.0 ? vxBasePoint3d{x / w, y / w, z / w} : vxBasePoint3d{x, y, z};
  }
  // The vector through the linear part.
  constexpr vxBaseVector3d operator*(const vxBaseVector3d& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  void setTranslation(const vxBasePoint3d& p) {
    m[0][3] = p.x;
    m[1][3] = p.y;
    m[2][3] = p.z;
  }
  // The inverse; a singular matrix gives the identity and false in ok.
  vxBaseMatrix4d inverse(bool* ok = nullptr) const;
  friend constexpr bool operator==(const vxBaseMatrix4d&, const vxBaseMatrix4d&) = default;
};

inline vxBaseMatrix4d vxBaseMatrix4d::inverse(bool* ok) const {
  double a[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 8; ++j) a[i][j] = j < 4 ? m[i][j] : (j - 4 == i ? 1.0 : 0.0);
  for (int c = 0; c < 4; ++c) {
    int p = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    if (!(std::fabs(a[p][c]) > 1e-300)) {
      if (ok) *ok = false;
      return {};
    }
    if (p != c)
      for (int j = 0; j < 8; ++j) std::swap(a[p][j], a[c][j]);
    const double d = a[c][c];
    for (int j = 0; j < 8; ++j) a[c][j] /= d;
    for (int r = 0; r < 4; ++r)
      if (r != c) {
        const double f = a[r][c];
        for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
      }
  }
  vxBaseMatrix4d r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = a[i][j + 4];
  if (ok) *ok = true;
  return r;
}

// Pixel rectangle, y downwards; right and bottom are exclusive.
struct vxBaseRect2i {
  int left = 0, top = 0, right = 0, bottom = 0;
  constexpr vxBaseRect2i() = default;
  constexpr vxBaseRect2i(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
  constexpr int width() const { return right - left; }
  constexpr int height() const { return bottom - top; }
  constexpr bool isEmpty() const { return width() <= 0 || height() <= 0; }
  // The common part (empty when they do not meet).
  constexpr vxBaseRect2i intersect(const vxBaseRect2i& o) const {
    vxBaseRect2i r{left > o.left ? left : o.left, top > o.top ? top : o.top, right < o.right ? right : o.right,
                   bottom < o.bottom ? bottom : o.bottom};
    return r.isEmpty() ? vxBaseRect2i{} : r;
  }
  friend constexpr bool operator==(const vxBaseRect2i&, const vxBaseRect2i&) = default;
};

// Colour of four floats 0..1 (red, green, blue, alpha).
struct vxBaseColorF {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr vxBaseColorF() = default;
  constexpr vxBaseColorF(float r0, float g0, float b0, float a0 = 1.0f) : r(r0), g(g0), b(b0), a(a0) {}
  friend constexpr bool operator==(const vxBaseColorF&, const vxBaseColorF&) = default;
};

// Colour of four bytes (red, green, blue, alpha).
struct vxBaseColorB {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr vxBaseColorB() = default;
  constexpr vxBaseColorB(std::uint8_t r0, std::uint8_t g0, std::uint8_t b0, std::uint8_t a0 = 255)
      : r(r0), g(g0), b(b0), a(a0) {}
  friend constexpr bool operator==(const vxBaseColorB&, const vxBaseColorB&) = default;
};
