// Drawing variables.
#include "RodevuzeCADWrapper.h"

int RodevuzeCADWrapper::getObjectStringVariable(enModuletype /*module*/, CString /*name*/, CString& /*value*/, int /*saveKind*/, const CString& /*owner*/) { return 0; }

int RodevuzeCADWrapper::getStringVariable(enModuletype /*module*/, CString /*name*/, CString& /*value*/, int /*saveKind*/) { return 0; }

int RodevuzeCADWrapper::getIntVariable(enModuletype /*module*/, CString /*name*/, int& /*value*/, int /*saveKind*/) { return 0; }

int RodevuzeCADWrapper::getDoubleVariable(enModuletype /*module*/, CString /*name*/, double& /*value*/, int /*saveKind*/) { return 0; }

int RodevuzeCADWrapper::setObjectStringVariable(enModuletype /*module*/, CString /*name*/, CString /*value*/, int /*saveKind*/, const CString& /*owner*/) { return 0; }

int RodevuzeCADWrapper::setStringVariable(enModuletype /*module*/, CString /*name*/, CString /*value*/, int /*saveKind*/) { return 0; }

int RodevuzeCADWrapper::setIntVariable(enModuletype /*module*/, CString /*name*/, int /*value*/, int /*saveKind*/) { return 0; }

int RodevuzeCADWrapper::setDoubleVariable(enModuletype /*module*/, CString /*name*/, double /*value*/, int /*saveKind*/) { return 0; }

int RodevuzeCADWrapper::defineObjectStringVariable(enModuletype /*module*/, CString /*name*/, CString /*defaultValue*/, int /*saveKind*/, const CString& /*owner*/) { return 0; }

int RodevuzeCADWrapper::defineStringVariable(enModuletype /*module*/, CString /*name*/, CString /*defaultValue*/, int /*saveKind*/) { return 0; }

int RodevuzeCADWrapper::defineIntVariable(enModuletype /*module*/, CString /*name*/, int /*defaultValue*/, int /*saveKind*/) { return 0; }

int RodevuzeCADWrapper::defineDoubleVariable(enModuletype /*module*/, CString /*name*/, double /*defaultValue*/, int /*saveKind*/) { return 0; }

int RodevuzeCADWrapper::storeObjectStringVariable(enModuletype /*module*/, CString /*name*/, CString /*value*/, int /*saveKind*/, const CString& /*owner*/) { return 0; }

int RodevuzeCADWrapper::storeStringVariable(enModuletype /*module*/, CString /*name*/, CString /*value*/, int /*saveKind*/) { return 0; }

int RodevuzeCADWrapper::storeIntVariable(enModuletype /*module*/, CString /*name*/, int /*value*/, int /*saveKind*/) { return 0; }

int RodevuzeCADWrapper::storeDoubleVariable(enModuletype /*module*/, CString /*name*/, double /*value*/, int /*saveKind*/) { return 0; }

int RodevuzeCADWrapper::findVariableNames(CString /*pattern*/, CStringList& /*names*/) { return 0; }
