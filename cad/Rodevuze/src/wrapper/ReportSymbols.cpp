// Report symbols, lines and points.
#include "RodevuzeCADWrapper.h"

void RodevuzeCADWrapper::eraseReportSymbols() {}

void RodevuzeCADWrapper::insertReportSymbol(const vxBasePoint3d& /*point*/, CString /*symbolName*/) {}

bool RodevuzeCADWrapper::drawLine(const CString& /*owner*/, const vxBasePoint3dArray& /*points*/, const CString& /*layer*/, const unsigned short& /*colorIndex*/, const double& /*widthMm*/) { return false; }

bool RodevuzeCADWrapper::drawPoint(const vxBasePoint3d& /*point*/, const CString& /*layer*/, const unsigned short& /*colorIndex*/, bool /*prepareLayer*/) { return false; }
