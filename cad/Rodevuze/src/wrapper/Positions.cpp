// Points, positions and orientation.
#include "RodevuzeCADWrapper.h"

bool RodevuzeCADWrapper::getObjectPosition(const CString& /*handle*/, vxBasePoint3d& /*point*/) { return false; }

bool RodevuzeCADWrapper::getInsertionPoint(const CString& /*handle*/, vxBasePoint3d& /*point*/, double& /*rotation*/) { return false; }

int RodevuzeCADWrapper::getObjectPoints(const CString& /*handle*/, vxBasePoint3dArray& /*points*/) { return 0; }

bool RodevuzeCADWrapper::getDynamicBlockValue(const CString& /*handle*/, const CString& /*name*/, double& /*value*/) { return false; }

void RodevuzeCADWrapper::getWorldAndUcsPlanes(vxBasePlane3d& /*world*/, vxBasePlane3d& /*user*/) {}

bool RodevuzeCADWrapper::getObjectOrientation(CString /*handle*/, vxBasePoint3d& /*position*/, vxBaseVector3d& /*normal*/, double& /*rotation*/) { return false; }

bool RodevuzeCADWrapper::rotatePointOnPlane(const vxBasePoint3d& /*origin*/, const vxBaseVector3d& /*normal*/, const double* /*angle*/, vxBaseVector3d& /*result*/) { return false; }
