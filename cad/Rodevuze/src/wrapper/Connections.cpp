// Connection records.
#include "RodevuzeCADWrapper.h"

bool RodevuzeCADWrapper::getConnectionRecords(const CString& /*handle*/, const wchar_t* /*pattern*/, int /*mode*/, vxNetAnschlussPtrArray& /*records*/) { return false; }

bool RodevuzeCADWrapper::getConnectionPositions(const CString& /*handle*/, const wchar_t* /*pattern*/, int /*mode*/, vxBasePoint3dArray& /*points*/) { return false; }
