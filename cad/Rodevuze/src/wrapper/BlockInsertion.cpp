// Block insertion and label blocks.
#include "RodevuzeCADWrapper.h"

CString RodevuzeCADWrapper::insertBlock(int /*module*/, const CString& /*owner*/, const CString& /*block*/, const CString& /*layer*/, const vxBasePlane3d& /*plane*/, int /*first*/, double /*scale*/, int /*second*/) { return CString(); }

CString RodevuzeCADWrapper::insertAlignedBlock(const CString& /*layer*/, const int& /*firstDn*/, const int& /*secondDn*/, const vxBasePlane3d& /*plane*/, const unsigned short& /*colorIndex*/, const double& /*scale*/) { return CString(); }

CString RodevuzeCADWrapper::insertBlockAtPlane(const CString& /*block*/, const CString& /*layer*/, const vxBasePlane3d& /*plane*/, const double& /*scale*/) { return CString(); }

int RodevuzeCADWrapper::moveBlockReference(const CString& /*handle*/, const vxBaseVector3d& /*displacement*/) { return 0; }

CString RodevuzeCADWrapper::createLabelBlock(bool /*right*/, const LabelElementArray& /*elements*/, bool /*toFile*/, const wchar_t* /*defaultFile*/) { return CString(); }

bool RodevuzeCADWrapper::hasBlockDefinition(const CString& /*name*/) { return false; }
