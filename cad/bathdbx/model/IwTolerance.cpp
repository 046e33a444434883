// Tolerant comparisons and geometry helpers.
#include "model/IwTolerance.h"

#include <cmath>

#include "afx/ui/wnd.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "shell/BathShell.h"

// Compares doubles with a caller-given tolerance, turns directions into angles, moves vectors
// between wall and drawing coordinates, and wraps a storey query and a message box. The ordering
// tests build on isEqualTol, so a difference of exactly tol still counts as equal throughout.
bool isZeroTol(double x, double tol) { return std::fabs(x) <= tol; }
bool isEqualTol(double a, double b, double tol) { return std::fabs(a - b) <= tol; }
bool isLessTol(double a, double b, double tol) { return a < b && !isEqualTol(a, b, tol); }
bool isLessOrEqualTol(double a, double b, double tol) { return a < b || isEqualTol(a, b, tol); }
bool isGreaterTol(double a, double b, double tol) { return a > b && !isEqualTol(a, b, tol); }
bool isGreaterOrEqualTol(double a, double b, double tol) { return a > b || isEqualTol(a, b, tol); }
bool isInRangeTol(double low, double high, double x, double tol) {
  // With range 0 to 10 and tol 0.5, x = 10.4 passes and 10.6 does not.
  return isGreaterOrEqualTol(x, low, tol) && isGreaterOrEqualTol(high, x, tol);
}

AcGeVector3d maxByX(const AcGeVector3d& u, const AcGeVector3d& v) { return v.x > u.x ? v : u; }

double angleBetweenPoints(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePlane& plane) {
  AcGePoint3d origin;
  AcGeVector3d a1, a2;
  plane.getCoordSystem(origin, a1, a2);
  const AcGeVector3d d = p2 - p1;
  const AcGeVector3d n = plane.normal();
  const AcGeVector3d e1 = a1;
  // The second axis comes from the normal and the first axis, not from a2, so angles grow
  // counterclockwise about the normal.
  const AcGeVector3d e2 = n.crossProduct(e1);
  double angle = std::atan2(d.dotProduct(e2), d.dotProduct(e1));
  if (angle < 0) angle += 2 * M_PI;
  return angle;
}

AcGePoint3d& rotateOffset(AcGePoint3d& out, const AcGePoint3d& base, double angle, const AcGeVector3d& v,
                          bool toDrawing) {
  double unit = bathVars()->getDouble(L"ZEICHNUNGSEINHEIT", VST_ANY, 1.0);
  // Written as !(unit > 0) so that NaN is caught too; zero would break the division below.
  if (!(unit > 0) || !std::isfinite(unit)) unit = 1.0;
  const AcGeVector3d s = toDrawing ? v * unit : v / unit;
  const double c = std::cos(angle), sn = std::sin(angle);
  // Turns first, then moves: v (100, 0), a quarter turn, base (10, 20) and unit 1 give (10, 120).
  // Each component reads only its own part of base, so out and base may be the same point.
  out.x = base.x + c * s.x - sn * s.y;
  out.y = base.y + c * s.y + sn * s.x;
  out.z = s.z;
  return out;
}

bool getStoreyLevels(const AcDbObjectId& storey, double* z1, double* z2, double* z3, double* z4) {
  return vxGeschossManager::instance()->getGeschossPunkteZ(storey, z1, z2, z3, z4);
}

int showMessage(const wchar_t* text, unsigned type, int value) {
  AfxMessageBox(text, type);
  return value;
}
