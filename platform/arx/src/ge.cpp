// Geometry: points and vectors, matrices (products, inverse, rotations,
// coordinate systems), planes and extents.
#include "arx/ge.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

// Double-precision 3D geometry on 4x4 matrices that act on column vectors, with the translation in
// the fourth column. The static setters and factories overwrite a matrix, while products and
// inverses are built in a fresh one. Turning a bare normal into a full frame goes through the
// arbitrary axis routine, which plane matrices and planes share, so both get the same x axis for a
// given normal. Exact z-axis normals and exact identity matrices take shortcuts that must give the
// same bits as the general sums. The global tolerance held here is the one mutable state shared by
// these routines.
AcGeTol AcGeContext::gTol;

const AcGePoint2d AcGePoint2d::kOrigin{0, 0};
const AcGePoint3d AcGePoint3d::kOrigin{0, 0, 0};
// The identity of vector addition, so this is the zero vector and not a unit axis.
const AcGeVector3d AcGeVector3d::kIdentity{0, 0, 0};
const AcGeVector3d AcGeVector3d::kXAxis{1, 0, 0};
const AcGeVector3d AcGeVector3d::kYAxis{0, 1, 0};
const AcGeVector3d AcGeVector3d::kZAxis{0, 0, 1};
const AcGeMatrix3d AcGeMatrix3d::kIdentity;
const AcGePlane AcGePlane::kXYPlane;

bool AcGePoint2d::isEqualTo(const AcGePoint2d& p, const AcGeTol& tol) const {
  return distanceTo(p) <= tol.equalPoint();
}

// A vector no longer than the tolerance comes back as zero instead of being divided by a tiny
// length. Callers rely on this: they normalise first and then test for zero length to catch
// degenerate input.
AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
  double len = length();
  if (len <= tol.equalVector()) return {0, 0, 0};
  return {x / len, y / len, z / len};
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}

// For unit vectors the cross product's length is the sine of the angle, so opposite directions
// count as parallel too. A zero vector is parallel to nothing.
bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  AcGeVector3d a = normal(tol), b = v.normal(tol);
  if (a.isZeroLength(tol) || b.isZeroLength(tol)) return false;
  // The floor of 1e-12 leaves room for rounding when the tolerance is set to zero or very small.
  return a.crossProduct(b).length() <= std::max(tol.equalVector(), 1e-12);
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  AcGeVector3d a = normal(tol), b = v.normal(tol);
  if (a.isZeroLength(tol) || b.isZeroLength(tol)) return false;
  return std::fabs(a.dotProduct(b)) <= std::max(tol.equalVector(), 1e-12);
}

// Both atan2 arguments carry the same factor, the product of the two lengths, so neither vector
// needs normalising. The result lies in 0..pi and stays accurate near both ends, where an
// arccosine loses digits.
double AcGeVector3d::angleTo(const AcGeVector3d& v) const {
  double c = crossProduct(v).length();
  double d = dotProduct(v);
  return std::atan2(c, d);
}

// Measures counterclockwise as seen from the tip of the reference. From x to -y about z, the plain
// angle is pi/2, the cross product (0,0,-1) points against the reference, and the result is 3pi/2.
double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const {
  double a = angleTo(v);
  AcGeVector3d c = crossProduct(v);
  if (c.dotProduct(reference) < 0.0) a = 2.0 * M_PI - a;
  // For a tiny angle the subtraction above can round to exactly 2pi; this folds it back to 0 so
  // the range stays half open.
  if (a >= 2.0 * M_PI) a -= 2.0 * M_PI;
  return a;
}

AcGeVector3d AcGeVector3d::perpVector() const { return acgeArbitraryXAxis(*this); }

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis) {
  return transformBy(AcGeMatrix3d::rotation(angle, axis));
}

// The fourth column is left out because a direction has no position: translations do not change
// vectors.
AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) {
  double nx = m.entry[0][0] * x + m.entry[0][1] * y + m.entry[0][2] * z;
  double ny = m.entry[1][0] * x + m.entry[1][1] * y + m.entry[1][2] * z;
  double nz = m.entry[2][0] * x + m.entry[2][1] * y + m.entry[2][2] * z;
  // Stored only after all three sums are done, since each sum needs the old x, y and z.
  x = nx;
  y = ny;
  z = nz;
  return *this;
}

// Unlike the vector version this adds the translation column. The bottom row is not read, so there
// is no perspective divide.
AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) {
  double nx = m.entry[0][0] * x + m.entry[0][1] * y + m.entry[0][2] * z + m.entry[0][3];
  double ny = m.entry[1][0] * x + m.entry[1][1] * y + m.entry[1][2] * z + m.entry[1][3];
  double nz = m.entry[2][0] * x + m.entry[2][1] * y + m.entry[2][2] * z + m.entry[2][3];
  x = nx;
  y = ny;
  z = nz;
  return *this;
}

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  return transformBy(AcGeMatrix3d::rotation(angle, axis, center));
}

namespace {

// Whether the vector is the z axis to the bit (no negative zeros): the normal of nearly every
// entity, whose arbitrary axis, rotations and plane matrix are worked out once, by the same sums
// (which take a unit vector as one while the vector tolerance stays below 1).
bool IsZAxis(const AcGeVector3d& v) {
  // Comparing bits rather than values sends -0.0 down the general path, where its sign could show
  // up in the result.
  return std::bit_cast<uint64_t>(v.x) == 0 && std::bit_cast<uint64_t>(v.y) == 0 &&
         std::bit_cast<uint64_t>(v.z) == std::bit_cast<uint64_t>(1.0) && AcGeContext::gTol.equalVector() < 1.0;
}

bool IsOrigin(const AcGePoint3d& p) {
  return std::bit_cast<uint64_t>(p.x) == 0 && std::bit_cast<uint64_t>(p.y) == 0 && std::bit_cast<uint64_t>(p.z) == 0;
}

// The uncached workers behind the public functions of similar purpose, which call them both to
// fill their cached value and for all other input.
AcGeVector3d ArbitraryXAxisOf(const AcGeVector3d& normal);
AcGeMatrix3d& RotationOf(AcGeMatrix3d& m, double angle, const AcGeVector3d& axis, const AcGePoint3d& center);
AcGeMatrix3d& PlaneToWorldOf(AcGeMatrix3d& m, const AcGeVector3d& normal);

}  // namespace

AcGeVector3d acgeArbitraryXAxis(const AcGeVector3d& normal) {
  if (IsZAxis(normal)) {
    // The static must be filled through the worker: calling acgeArbitraryXAxis here would re-enter
    // its own initialisation, which is undefined behaviour.
    static const AcGeVector3d z = ArbitraryXAxisOf(AcGeVector3d(0.0, 0.0, 1.0));
    return z;
  }
  return ArbitraryXAxisOf(normal);
}

namespace {

// The DXF arbitrary axis rule: cross world Y with the normal when it is close to the z axis,
// otherwise world Z. Normal (1,0,0) gives Z x X = (0,1,0); normal (0,0,1) gives Y x Z = (1,0,0). A
// zero normal yields the x axis.
AcGeVector3d ArbitraryXAxisOf(const AcGeVector3d& normal) {
  AcGeVector3d n = normal.normal();
  if (n.isZeroLength()) return AcGeVector3d::kXAxis;
  const double limit = 1.0 / 64.0;
  AcGeVector3d ax;
  // Near the z axis the product with world Z would almost vanish and its direction would be mostly
  // rounding. The limit is part of the convention: changing it turns the frames of normals near
  // it.
  if (std::fabs(n.x) < limit && std::fabs(n.y) < limit)
    ax = AcGeVector3d::kYAxis.crossProduct(n);
  else
    ax = AcGeVector3d::kZAxis.crossProduct(n);
  return ax.normal();
}

}  // namespace

// ---- matrix ----

AcGeMatrix3d::AcGeMatrix3d() { setToIdentity(); }

namespace {

// Being constexpr, this table is ready before any dynamic initialisation, so static matrices
// defined further up can already be built from it.
constexpr double kUnitEntries[4][4] = {
    {1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}};

// Whether the matrix is the identity to the bit (no negative zeros).
bool IsIdentity(const AcGeMatrix3d& m) { return std::memcmp(m.entry, kUnitEntries, sizeof kUnitEntries) == 0; }

}  // namespace

AcGeMatrix3d& AcGeMatrix3d::setToIdentity() {
  std::memcpy(entry, kUnitEntries, sizeof kUnitEntries);
  return *this;
}

namespace {

// Guards the identity shortcut in the product: the full sums multiply infinities by zero and
// spread NaN, which a plain copy would not reproduce.
bool AllFinite(const AcGeMatrix3d& m) {
  return std::all_of(&m.entry[0][0], &m.entry[0][0] + 16, [](double v) { return std::isfinite(v); });
}

}  // namespace

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const {
  AcGeMatrix3d r;
  // By the identity: the other's entries, as the sums give them (a zero without its sign).
  const AcGeMatrix3d* other = IsIdentity(*this) ? &m : IsIdentity(m) ? this : nullptr;
  if (other && AllFinite(*other)) {
    // Adding 0.0 turns -0.0 into +0.0, just as the full sum does by starting from 0.0, and changes
    // no other finite value.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) r.entry[i][j] = other->entry[i][j] + 0.0;
    return r;
  }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += entry[i][k] * m.entry[k][j];
      r.entry[i][j] = s;
    }
  return r;
}

// The left matrix takes effect after the current one on a transformed point; postMultBy makes its
// argument act first. The product is complete before the assignment, so passing the matrix itself
// works.
AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& left) { return *this = left * *this; }
AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& right) { return *this = *this * right; }

// Covers only the upper left 3x3 part, so translation has no influence. A negative value means the
// matrix mirrors.
double AcGeMatrix3d::det() const {
  const double(*a)[4] = entry;
  return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

// The factor by which volume grows, as a length: uniform scaling by 2 has determinant 8 and gives
// 2. Unequal factors give their geometric mean, and mirroring does not change the sign.
double AcGeMatrix3d::scale() const { return std::cbrt(std::fabs(det())); }

AcGeMatrix3d AcGeMatrix3d::inverse() const {
  // General 4x4 inverse by Gauss-Jordan elimination.
  double a[4][8];
  // The left half holds the matrix and the right half the identity. Row operations that reduce the
  // left to the identity turn the right into the inverse.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = entry[r][c];
      a[r][c + 4] = (r == c) ? 1.0 : 0.0;
    }
  for (int c = 0; c < 4; ++c) {
    // Takes the largest remaining entry of the column as pivot, which avoids dividing by a zero on
    // the diagonal and limits rounding growth.
    int piv = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
    if (std::fabs(a[piv][c]) < 1e-300) return AcGeMatrix3d();  // singular: identity
    if (piv != c)
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[piv][k]);
    // Copied first because the loop overwrites a[c][c] with 1 partway through the row; f below is
    // saved for the same reason.
    double d = a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] /= d;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      double f = a[r][c];
      if (f == 0.0) continue;
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  AcGeMatrix3d inv;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) inv.entry[r][c] = a[r][c + 4];
  return inv;
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(entry[r][c] - m.entry[r][c]) > tol.equalPoint()) return false;
  return true;
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& v) {
  setToIdentity();
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  // No turn about the z axis through the origin: the matrix those sums give, made once.
  if (std::bit_cast<uint64_t>(angle) == 0 && IsZAxis(axis) && IsOrigin(center)) {
    static const AcGeMatrix3d none = [] {
      AcGeMatrix3d m;
      RotationOf(m, 0.0, AcGeVector3d(0.0, 0.0, 1.0), AcGePoint3d(0.0, 0.0, 0.0));
      return m;
    }();
    return *this = none;
  }
  return RotationOf(*this, angle, axis, center);
}

namespace {

// Rodrigues' formula for a right-handed turn about the normalised axis, angle in radians. An axis
// of zero length gives the identity whatever the angle.
AcGeMatrix3d& RotationOf(AcGeMatrix3d& m, double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  AcGeVector3d u = axis.normal();
  if (u.isZeroLength()) return m.setToIdentity();
  double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  m.setToIdentity();
  m.entry[0][0] = t * u.x * u.x + c;
  m.entry[0][1] = t * u.x * u.y - s * u.z;
  m.entry[0][2] = t * u.x * u.z + s * u.y;
  m.entry[1][0] = t * u.x * u.y + s * u.z;
  m.entry[1][1] = t * u.y * u.y + c;
  m.entry[1][2] = t * u.y * u.z - s * u.x;
  m.entry[2][0] = t * u.x * u.z - s * u.y;
  m.entry[2][1] = t * u.y * u.z + s * u.x;
  m.entry[2][2] = t * u.z * u.z + c;
  // Keep the center fixed: p' = R (p - c) + c.
  AcGeVector3d cv = center.asVector();
  AcGeVector3d rc = cv;
  rc.transformBy(m);
  // The translation is c - R c. A quarter turn about z around (1,0,0) sends the center to (0,1,0),
  // so the translation is (1,-1,0) and the center lands on itself again.
  m.entry[0][3] = cv.x - rc.x;
  m.entry[1][3] = cv.y - rc.y;
  m.entry[2][3] = cv.z - rc.z;
  return m;
}

}  // namespace

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double s, const AcGePoint3d& center) {
  return setToScaling(AcGeScale3d(s), center);
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(const AcGeScale3d& s, const AcGePoint3d& center) {
  setToIdentity();
  entry[0][0] = s.sx;
  entry[1][1] = s.sy;
  entry[2][2] = s.sz;
  // Keeps the center in place: with factor 3 and center x = 2 the offset is 2 * (1 - 3) = -4, and
  // 3 * 2 - 4 = 2.
  entry[0][3] = center.x * (1.0 - s.sx);
  entry[1][3] = center.y * (1.0 - s.sy);
  entry[2][3] = center.z * (1.0 - s.sz);
  return *this;
}

// The axes become the columns, so the matrix takes local coordinates to world: (1,0,0) goes to o +
// x. They are stored as given, neither normalised nor made perpendicular.
AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& o, const AcGeVector3d& x, const AcGeVector3d& y,
                                           const AcGeVector3d& z) {
  setToIdentity();
  entry[0][0] = x.x;
  entry[1][0] = x.y;
  entry[2][0] = x.z;
  entry[0][1] = y.x;
  entry[1][1] = y.y;
  entry[2][1] = y.z;
  entry[0][2] = z.x;
  entry[1][2] = z.y;
  entry[2][2] = z.z;
  entry[0][3] = o.x;
  entry[1][3] = o.y;
  entry[2][3] = o.z;
  return *this;
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& o, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const {
  x = {entry[0][0], entry[1][0], entry[2][0]};
  y = {entry[0][1], entry[1][1], entry[2][1]};
  z = {entry[0][2], entry[1][2], entry[2][2]};
  o = {entry[0][3], entry[1][3], entry[2][3]};
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fo, const AcGeVector3d& fx, const AcGeVector3d& fy,
                                               const AcGeVector3d& fz, const AcGePoint3d& to, const AcGeVector3d& tx,
                                               const AcGeVector3d& ty, const AcGeVector3d& tz) {
  AcGeMatrix3d from, dest;
  from.setCoordSystem(fo, fx, fy, fz);
  dest.setCoordSystem(to, tx, ty, tz);
  // Read right to left: the inverse takes a world point to coordinates in the source frame, and
  // dest places those same coordinates in the target frame.
  return *this = dest * from.inverse();
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal) {
  if (IsZAxis(normal)) {
    static const AcGeMatrix3d z = [] {
      AcGeMatrix3d m;
      PlaneToWorldOf(m, AcGeVector3d(0.0, 0.0, 1.0));
      return m;
    }();
    return *this = z;
  }
  return PlaneToWorldOf(*this, normal);
}

namespace {

// Normal (1,0,0) gets the x axis (0,1,0) and the y axis (0,0,1), so the plane's own x direction
// runs along world Y. A zero normal gives the identity.
AcGeMatrix3d& PlaneToWorldOf(AcGeMatrix3d& m, const AcGeVector3d& normal) {
  AcGeVector3d n = normal.normal();
  if (n.isZeroLength()) return m.setToIdentity();
  AcGeVector3d ax = acgeArbitraryXAxis(n);
  // Normal cross x, in this order, keeps the frame right-handed.
  AcGeVector3d ay = n.crossProduct(ax).normal();
  return m.setCoordSystem(AcGePoint3d::kOrigin, ax, ay, n);
}

}  // namespace

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal) {
  setToPlaneToWorld(normal);
  return *this = inverse();
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) {
  AcGeMatrix3d m;
  return m.setToTranslation(v);
}
AcGeMatrix3d AcGeMatrix3d::rotation(double a, const AcGeVector3d& axis, const AcGePoint3d& c) {
  AcGeMatrix3d m;
  return m.setToRotation(a, axis, c);
}
AcGeMatrix3d AcGeMatrix3d::scaling(double s, const AcGePoint3d& c) {
  AcGeMatrix3d m;
  return m.setToScaling(s, c);
}
AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& n) {
  AcGeMatrix3d m;
  return m.setToPlaneToWorld(n);
}
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& n) {
  AcGeMatrix3d m;
  return m.setToWorldToPlane(n);
}
AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fo, const AcGeVector3d& fx, const AcGeVector3d& fy,
                                         const AcGeVector3d& fz, const AcGePoint3d& to, const AcGeVector3d& tx,
                                         const AcGeVector3d& ty, const AcGeVector3d& tz) {
  AcGeMatrix3d m;
  return m.setToAlignCoordSys(fo, fx, fy, fz, to, tx, ty, tz);
}

// ---- plane ----

AcGePlane::AcGePlane() = default;

// A zero normal falls back to the z axis, so the plane built here has a usable frame in any case.
AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal) : m_origin(origin) {
  m_normal = normal.normal();
  if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
  m_u = acgeArbitraryXAxis(m_normal);
  m_v = m_normal.crossProduct(m_u).normal();
}

// Keeps u and v exactly as passed, whatever their length or angle; only the normal is made unit
// length. Parallel u and v leave a zero normal.
AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& u, const AcGeVector3d& v)
    : m_origin(origin), m_u(u), m_v(v) {
  m_normal = u.crossProduct(v).normal();
}

void AcGePlane::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const {
  origin = m_origin;
  axis1 = m_u;
  axis2 = m_v;
}

// Unsigned, so the side of the plane is lost. The dot product is a true distance because the
// normal has unit length.
double AcGePlane::distanceTo(const AcGePoint3d& p) const { return std::fabs((p - m_origin).dotProduct(m_normal)); }

// ---- extents ----

AcDbExtents::AcDbExtents()
    : m_min(std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), std::numeric_limits<double>::max()),
      m_max(-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
            -std::numeric_limits<double>::max()) {}

// Starting from the empty box lets the corners come in any order: (5,0,0) and (1,2,0) give minimum
// (1,0,0) and maximum (5,2,0).
AcDbExtents::AcDbExtents(const AcGePoint3d& a, const AcGePoint3d& b) : AcDbExtents() {
  addPoint(a);
  addPoint(b);
}

void AcDbExtents::set(const AcGePoint3d& a, const AcGePoint3d& b) { *this = AcDbExtents(a, b); }

void AcDbExtents::addPoint(const AcGePoint3d& p) {
  // The argument order matters: with the stored bound first, std::min and std::max keep it when
  // the new coordinate is NaN.
  m_min.x = std::min(m_min.x, p.x);
  m_min.y = std::min(m_min.y, p.y);
  m_min.z = std::min(m_min.z, p.z);
  m_max.x = std::max(m_max.x, p.x);
  m_max.y = std::max(m_max.y, p.y);
  m_max.z = std::max(m_max.z, p.z);
}

void AcDbExtents::addExt(const AcDbExtents& e) {
  // An empty box holds inverted corners at the limits of double; adding them as points would
  // stretch this box over the whole range.
  if (e.isEmpty()) return;
  addPoint(e.m_min);
  addPoint(e.m_max);
}

// The faces count as inside, and a positive tol widens the box by that much on each side.
bool AcDbExtents::contains(const AcGePoint3d& p, double tol) const {
  return p.x >= m_min.x - tol && p.x <= m_max.x + tol && p.y >= m_min.y - tol && p.y <= m_max.y + tol &&
         p.z >= m_min.z - tol && p.z <= m_max.z + tol;
}

void AcDbExtents::transformBy(const AcGeMatrix3d& m) {
  if (isEmpty()) return;
  const double bounds[6] = {m_min.x, m_min.y, m_min.z, m_max.x, m_max.y, m_max.z};
  if (IsIdentity(m) && std::all_of(std::begin(bounds), std::end(bounds), [](double v) { return std::isfinite(v); })) {
    // The identity moves no finite corner: each coordinate comes out as the sums give it (a zero
    // without its sign), the box ordered as the corners order it.
    double lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
      const double a = bounds[k] + 0.0, b = bounds[k + 3] + 0.0;
      lo[k] = std::min(a, b);
      hi[k] = std::max(a, b);
    }
    m_min = AcGePoint3d(lo[0], lo[1], lo[2]);
    m_max = AcGePoint3d(hi[0], hi[1], hi[2]);
    return;
  }
  // A rotation can make any of the eight corners extreme, so all are transformed and boxed anew,
  // in a separate box because the old bounds are still being read. The result encloses the turned
  // box and may grow: a unit square turned by 45 degrees becomes about 1.414 wide, and turning
  // that box back makes it 2 wide.
  AcDbExtents r;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the maximum for x, y and z: i = 5 takes maximum x, minimum y and
    // maximum z.
    AcGePoint3d c((i & 1) ? m_max.x : m_min.x, (i & 2) ? m_max.y : m_min.y, (i & 4) ? m_max.z : m_min.z);
    r.addPoint(c.transformBy(m));
  }
  *this = r;
}

// The angle of the vector's projection, counted from the plane's first axis towards its second. A
// vector along the negative second axis gives -pi/2 from atan2 and is returned as 3pi/2.
double AcGeVector3d::angleOnPlane(const AcGePlane& plane) const {
  AcGePoint3d origin;
  AcGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  // The axes are normalised here because a plane built from two vectors keeps them at their given
  // lengths, which would skew the angle.
  const double x = dotProduct(u.normal()), y = dotProduct(v.normal());
  // Written as a negated comparison so that NaN, like a vector perpendicular to the plane, returns
  // 0.
  if (!(std::fabs(x) + std::fabs(y) > 0.0)) return 0.0;
  double a = std::atan2(y, x);
  if (a < 0) a += 2 * 3.14159265358979323846;
  return a;
}

// True when the three axis columns have equal length and are perpendicular in pairs; mirrored
// matrices pass too. Translation and the bottom row are not looked at.
bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const {
  const AcGeVector3d c[3] = {{entry[0][0], entry[1][0], entry[2][0]},
                             {entry[0][1], entry[1][1], entry[2][1]},
                             {entry[0][2], entry[1][2], entry[2][2]}};
  const double l0 = c[0].length();
  // Rejects a first axis collapsed to nothing, and NaN as well, since the comparison is negated.
  if (!(l0 > tol.equalPoint())) return false;
  for (int i = 0; i < 3; ++i) {
    // The allowance has a part that grows with the scale and a fixed part. Lengths scale with l0
    // and the dot products below with its square, hence the different factors.
    if (std::fabs(c[i].length() - l0) > tol.equalVector() * l0 + tol.equalPoint()) return false;
    for (int j = i + 1; j < 3; ++j)
      if (std::fabs(c[i].dotProduct(c[j])) > tol.equalVector() * l0 * l0 + tol.equalPoint()) return false;
  }
  return true;
}
