// Symbol names of 3D network objects: fittings named by the angle between
// their connections, components by their cleaned designation.
#pragma once

#include "afx/string.h"
#include "arx/ge.h"

namespace rdv {

// The candidate nearest to the angle: candidates are tried in order and a
// later one wins only when it is strictly nearer (a tie keeps the earlier).
double SnapAngle(double degrees, const double* candidates, int count);

// Angle in degrees (0 to 180) from `from` to `to`, about their cross product.
double ConnectionAngle(const AcGeVector3d& from, const AcGeVector3d& to);

// "FIT_R%.0f": a bend with the normals of its connections 0 and 1.
CString BendSymbolName(const AcGeVector3d& normal0, const AcGeVector3d& normal1);
// "FIT_T%.0f": a tee with the normals of its connections 0 and 2 (branch).
CString TeeSymbolName(const AcGeVector3d& normal0, const AcGeVector3d& normal2);

// The designation without nominal size, pressure and size keyword with
// their numbers; the keyword when the designation is empty. Results are
// cached by designation for the life of the process.
CString NormalizeDesignation(const CString& designation, const CString& keyword);

}  // namespace rdv
