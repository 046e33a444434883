// Report list and 3D modules.
#include "RodevuzeCADWrapper.h"

bool RodevuzeCADWrapper::updatePipes3d(CStringArray& /*items*/, vxIntArray& /*sizes*/, CStringArray& /*third*/, CStringArray& /*fourth*/) { return false; }

bool RodevuzeCADWrapper::updateDucts3d(CStringArray& /*items*/, vxIntArray& /*sizes*/, CStringArray& /*third*/, CStringArray& /*fourth*/) { return false; }

void RodevuzeCADWrapper::updateReportList(int /*module*/, int /*group*/, vxReportUtil* /*reports*/) {}
