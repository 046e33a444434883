// Object types and block names.
#include "RodevuzeCADWrapper.h"

CString RodevuzeCADWrapper::getObjectType(const CString& /*handle*/) { return CString(); }

CString RodevuzeCADWrapper::getBlockName(const CString& /*handle*/) { return CString(); }

CString RodevuzeCADWrapper::getInsertBlockName(const CString& /*handle*/) { return CString(); }
