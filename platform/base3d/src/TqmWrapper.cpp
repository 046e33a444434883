// The version text of the 3D base.
#include "base3d/TqmWrapper.h"

CString CTqmWrapper::getTqmVersion() { return CString(L"21.0.0"); }
