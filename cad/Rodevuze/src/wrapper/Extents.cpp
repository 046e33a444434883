// Extents and block contours.
#include "RodevuzeCADWrapper.h"

bool RodevuzeCADWrapper::getObjectExtents(const CString& /*handle*/, vxBaseExtents& /*total*/, vxBaseExtentsArray& /*boxes*/, bool /*plainExtentsFirst*/) { return false; }

bool RodevuzeCADWrapper::getBlockContours(const CString& /*handle*/, vxBasePoint3dArray& /*points*/, bool /*offsetMode*/, double /*depth*/, double /*length*/) { return false; }
