// How a 3D object draws itself when its kind has no drawing of its own: the
// axes of its coordinate system.
#include "base3d/objects/vxDbBaseObject.h"

bool vxDbBaseObject::worldDraw(AcGiWorldDraw* wd) {
  if (!wd) return true;
  AcGePoint3d origin;
  AcGeVector3d axes[3];
  m_ecs.getCoordSystem(origin, axes[0], axes[1], axes[2]);
  const double length = 100.0 * (m_zeinh > 0 ? m_zeinh : 1.0);
  for (const AcGeVector3d& a : axes) {
    const AcGeVector3d unit = a.normal();
    const AcGePoint3d line[2] = {origin, origin + unit * length};
    wd->geometry().polyline(2, line);
  }
  return true;
}
