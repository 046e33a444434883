// Extended data and extension-dictionary records.
#include "RodevuzeCADWrapper.h"

bool RodevuzeCADWrapper::getXData(const CString& /*handle*/, vxResbufList& /*data*/, const CString& /*appName*/) { return false; }

bool RodevuzeCADWrapper::setXData(const CString& /*handle*/, vxResbufList& /*data*/) { return false; }

bool RodevuzeCADWrapper::getObjectDictRecord(const CString& /*handle*/, const CString& /*recordName*/, vxResbufList& /*data*/, int& /*version*/) { return false; }

bool RodevuzeCADWrapper::askConnectedObjectFirst(const CString& /*handle*/, int /*first*/, int /*second*/) { return false; }

bool RodevuzeCADWrapper::askConnectedObjectSecond(const CString& /*handle*/, int /*first*/, int /*second*/) { return false; }
