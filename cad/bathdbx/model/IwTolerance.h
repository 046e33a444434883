// Tolerant comparisons of lengths and angles and small geometry helpers
// shared by the wall model and the construction.
#pragma once

#include "arx/db.h"
#include "arx/ge.h"
#include "interface/IfIwandRecords.h"

BATHDBX_API bool isZeroTol(double x, double tol);
BATHDBX_API bool isEqualTol(double a, double b, double tol);
// a < b and not equal within tol.
BATHDBX_API bool isLessTol(double a, double b, double tol);
// a < b (exactly) or equal within tol.
BATHDBX_API bool isLessOrEqualTol(double a, double b, double tol);
BATHDBX_API bool isGreaterTol(double a, double b, double tol);
BATHDBX_API bool isGreaterOrEqualTol(double a, double b, double tol);
// low <= x <= high, each within tol.
BATHDBX_API bool isInRangeTol(double low, double high, double x, double tol);

// v when its x component is greater than u's, else u.
BATHDBX_API AcGeVector3d maxByX(const AcGeVector3d& u, const AcGeVector3d& v);
// Angle of p2 - p1 in the plane, from the plane's first axis about its
// normal, in [0, 2 pi).
BATHDBX_API double angleBetweenPoints(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePlane& plane);
// v scaled by "ZEICHNUNGSEINHEIT" (toDrawing) or divided by it, turned by
// angle about z and moved by base in x and y; z is the scaled v.z alone.
BATHDBX_API AcGePoint3d& rotateOffset(AcGePoint3d& out, const AcGePoint3d& base, double angle, const AcGeVector3d& v,
                                      bool toDrawing);
// The four levels of a storey of the working drawing; any out may be null.
BATHDBX_API bool getStoreyLevels(const AcDbObjectId& storey, double* z1, double* z2, double* z3, double* z4);
// Shows the text in a message box of the given type; answers value.
BATHDBX_API int showMessage(const wchar_t* text, unsigned type, int value);
