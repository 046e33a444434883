// The installation's edition name, as the 3D base reports it to the CAD
// bridge.
#include "base3d/TqmWrapper.h"

#include <mutex>

#include "corebase/Localizer.h"

namespace {
std::mutex g_mutex;
CString g_hostEdition;
}  // namespace

CString CTqmWrapper::getTqmVersion() {
  {
    std::lock_guard lock(g_mutex);
    if (!g_hostEdition.IsEmpty()) return g_hostEdition;
  }
  return CLocalizer::instance()->GetEditionName();
}

void CTqmWrapper::SetHostEdition(const CString& edition) {
  std::lock_guard lock(g_mutex);
  g_hostEdition = edition;
}
