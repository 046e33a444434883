// Geometry of the drawing database: points, vectors, matrices, planes,
// extents and the tolerance used to compare them.
#pragma once

#include <cmath>

class AcGeVector3d;
class AcGeMatrix3d;
class AcGePlane;

// Tolerance for comparing points (distance) and vectors (direction).
class AcGeTol {
 public:
  AcGeTol() = default;
  double equalPoint() const { return m_point; }
  double equalVector() const { return m_vector; }
  void setEqualPoint(double t) { m_point = t; }
  void setEqualVector(double t) { m_vector = t; }

 private:
  double m_point = 1e-10;
  double m_vector = 1e-12;
};

// The process-wide default tolerance.
struct AcGeContext {
  static AcGeTol gTol;  // the default tolerance
};

class AcGePoint2d {
 public:
  AcGePoint2d() = default;
  AcGePoint2d(double x_, double y_) : x(x_), y(y_) {}
  bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  double distanceTo(const AcGePoint2d& p) const { return std::hypot(p.x - x, p.y - y); }
  bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
  static const AcGePoint2d kOrigin;
  double x = 0.0, y = 0.0;
};

class AcGeVector3d {
 public:
  AcGeVector3d() = default;
  AcGeVector3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

  AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-() const { return {-x, -y, -z}; }
  AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  AcGeVector3d& operator+=(const AcGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  AcGeVector3d& operator-=(const AcGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  AcGeVector3d& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }

  double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  AcGeVector3d crossProduct(const AcGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  // Squares that would overflow or underflow take the scaled way.
  double length() const {
    const double sq = x * x + y * y + z * z;
    return sq > 1e-290 && sq < 1e290 ? std::sqrt(sq) : std::hypot(x, y, z);
  }
  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const { return length() <= tol.equalVector(); }
  AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol) {
    *this = normal(tol);
    return *this;
  }
  AcGeVector3d& negate() {
    x = -x;
    y = -y;
    z = -z;
    return *this;
  }
  bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  // Angle to v in [0, pi].
  double angleTo(const AcGeVector3d& v) const;
  // Angle to v measured counter-clockwise about reference, in [0, 2 pi).
  double angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const;
  // Some unit vector perpendicular to this one.
  AcGeVector3d perpVector() const;
  // Angle of the projection onto the plane from the plane's first axis,
  // counter-clockwise about its normal, in [0, 2 pi).
  double angleOnPlane(const AcGePlane& plane) const;
  AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
  AcGeVector3d& transformBy(const AcGeMatrix3d& m);
  bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }

  static const AcGeVector3d kIdentity;
  static const AcGeVector3d kXAxis;
  static const AcGeVector3d kYAxis;
  static const AcGeVector3d kZAxis;
  double x = 0.0, y = 0.0, z = 0.0;
};

inline AcGeVector3d operator*(double s, const AcGeVector3d& v) { return v * s; }

class AcGePoint3d {
 public:
  AcGePoint3d() = default;
  AcGePoint3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  AcGePoint3d(const AcGePoint2d& p) : x(p.x), y(p.y), z(0.0) {}

  AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  AcGePoint3d& operator+=(const AcGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  AcGePoint3d& operator-=(const AcGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }

  double distanceTo(const AcGePoint3d& p) const { return (p - *this).length(); }
  bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }
  AcGeVector3d asVector() const { return {x, y, z}; }
  AcGePoint2d convert2d() const { return {x, y}; }
  AcGePoint3d& transformBy(const AcGeMatrix3d& m);
  AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& center);
  bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }

  static const AcGePoint3d kOrigin;
  double x = 0.0, y = 0.0, z = 0.0;
};

struct AcGeScale3d {
  AcGeScale3d() = default;
  AcGeScale3d(double s) : sx(s), sy(s), sz(s) {}
  AcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}
  double sx = 1.0, sy = 1.0, sz = 1.0;
};

// Affine 4x4 matrix; points are column vectors (p' = M p).
class AcGeMatrix3d {
 public:
  AcGeMatrix3d();  // identity
  static const AcGeMatrix3d kIdentity;

  AcGeMatrix3d& setToIdentity();
  AcGeMatrix3d operator*(const AcGeMatrix3d& m) const;
  AcGeMatrix3d& preMultBy(const AcGeMatrix3d& left);    // this = left * this
  AcGeMatrix3d& postMultBy(const AcGeMatrix3d& right);  // this = this * right
  AcGeMatrix3d inverse() const;
  double det() const;
  bool isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const;

  AcGeMatrix3d& setToTranslation(const AcGeVector3d& v);
  AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  AcGeMatrix3d& setToScaling(double s, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  AcGeMatrix3d& setToScaling(const AcGeScale3d& s, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  // Maps the world system onto the system (origin, x, y, z).
  AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                               const AcGeVector3d& zAxis);
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis) const;
  // Maps the system "from" onto the system "to".
  AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromX, const AcGeVector3d& fromY,
                                   const AcGeVector3d& fromZ, const AcGePoint3d& toOrigin, const AcGeVector3d& toX,
                                   const AcGeVector3d& toY, const AcGeVector3d& toZ);
  // Object coordinate system of a normal (arbitrary axis rule) to world.
  AcGeMatrix3d& setToPlaneToWorld(const AcGeVector3d& normal);
  AcGeMatrix3d& setToWorldToPlane(const AcGeVector3d& normal);

  static AcGeMatrix3d translation(const AcGeVector3d& v);
  static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                               const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d scaling(double s, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
  static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);
  static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromX, const AcGeVector3d& fromY,
                                    const AcGeVector3d& fromZ, const AcGePoint3d& toOrigin, const AcGeVector3d& toX,
                                    const AcGeVector3d& toY, const AcGeVector3d& toZ);

  AcGeVector3d translation() const { return {entry[0][3], entry[1][3], entry[2][3]}; }
  // Uniform scale factor of the linear part (cube root of the determinant's magnitude).
  double scale() const;
  // The linear part is a rotation (or reflection) times one scale factor:
  // orthogonal axes of equal length.
  bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;

  double entry[4][4];
};

// The x axis that the arbitrary axis rule gives for a normal.
AcGeVector3d acgeArbitraryXAxis(const AcGeVector3d& normal);

// Plane through an origin; keeps its two in-plane axes.
class AcGePlane {
 public:
  AcGePlane();  // world XY plane
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal);
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const;
  AcGePoint3d pointOnPlane() const { return m_origin; }
  AcGeVector3d normal() const { return m_normal; }
  double distanceTo(const AcGePoint3d& p) const;
  static const AcGePlane kXYPlane;

 private:
  AcGePoint3d m_origin;
  AcGeVector3d m_u{1, 0, 0}, m_v{0, 1, 0}, m_normal{0, 0, 1};
};

// Axis-parallel box given by its minimum and maximum point. An empty box has
// its minimum above its maximum.
class AcDbExtents {
 public:
  AcDbExtents();
  AcDbExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);
  const AcGePoint3d& minPoint() const { return m_min; }
  const AcGePoint3d& maxPoint() const { return m_max; }
  void set(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);
  void addPoint(const AcGePoint3d& p);
  void addExt(const AcDbExtents& e);
  bool isEmpty() const { return m_min.x > m_max.x; }
  bool contains(const AcGePoint3d& p, double tol = 0.0) const;
  void transformBy(const AcGeMatrix3d& m);  // box of the transformed corners

 private:
  AcGePoint3d m_min, m_max;
};
