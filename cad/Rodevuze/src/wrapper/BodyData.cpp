// Duct and component body data.
#include "RodevuzeCADWrapper.h"

bool RodevuzeCADWrapper::getDuctBendData(const CString& /*handle*/, double& /*value1*/, double& /*value2*/, int& /*value3*/, int& /*value4*/) { return false; }

bool RodevuzeCADWrapper::getDuctTransitionData(const CString& /*handle*/, double& /*length*/, double& /*offset1*/, double& /*offset2*/, double& /*angle*/) { return false; }

bool RodevuzeCADWrapper::getDuctBranchData(const CString& /*handle*/, double& /*value1*/, double& /*value2*/, double& /*value3*/, double& /*value4*/, double& /*value5*/) { return false; }

CString RodevuzeCADWrapper::getComponentBodyData(int /*module*/, const CString& /*handle*/, const CString& /*name*/) { return CString(); }
