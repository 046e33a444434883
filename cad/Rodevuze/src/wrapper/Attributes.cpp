// Block attributes and object-bound attribute data.
#include "RodevuzeCADWrapper.h"

bool RodevuzeCADWrapper::setAttributeText(const CString& /*handle*/, const wchar_t* /*tag*/, const wchar_t* /*text*/) { return false; }

bool RodevuzeCADWrapper::getAttributeText(const CString& /*handle*/, const wchar_t* /*tag*/, CString& /*text*/) { return false; }

bool RodevuzeCADWrapper::getAttributes(const CString& /*handle*/, vxAttributeArray& /*attributes*/) { return false; }

bool RodevuzeCADWrapper::setAttributeData(int /*module*/, const CString& /*handle*/, vxAttributeArray& /*attributes*/, int /*first*/, int /*second*/) { return false; }

bool RodevuzeCADWrapper::getAttributeDouble(const CString& /*handle*/, const CString& /*key*/, int /*typeCode*/, double& /*value*/) { return false; }

bool RodevuzeCADWrapper::getAttributeInt(const CString& /*handle*/, const CString& /*key*/, int& /*value*/) { return false; }

bool RodevuzeCADWrapper::getAttributeString(const CString& /*handle*/, const CString& /*key*/, CString& /*value*/) { return false; }

bool RodevuzeCADWrapper::getAttributeBool(const CString& /*handle*/, const CString& /*key*/, bool& /*value*/) { return false; }

bool RodevuzeCADWrapper::setAttributes(int /*module*/, const CString& /*handle*/, vxAttributeArray& /*attributes*/, bool /*toBlockAttributes*/) { return false; }
