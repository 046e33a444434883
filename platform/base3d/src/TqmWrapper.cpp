// The installation's edition name, as the 3D base reports it to the CAD
// bridge; the localizer holds the same name.
#include "base3d/TqmWrapper.h"

#include "corebase/Localizer.h"

CString CTqmWrapper::getTqmVersion() { return CLocalizer::instance()->GetEditionName(); }
