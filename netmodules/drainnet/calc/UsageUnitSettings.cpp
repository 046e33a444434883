// The drainage module's side of the framework's usage units: the module's list (the drawing's shared
// "TW_NUTZEINH", read again by each command that uses it) and the network state of the settings.
// Every entry of a drainage unit counts as one consumer.
#include <netframework/model/Nutzungseinheit.h>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"

UsageUnitModuleSettings GetUsageUnitModuleSettings() {
  static CNutzungseinheitListe units;
  UsageUnitModuleSettings result;
  if (const C12056Config* settings = GetAwConfig()) {
    result.units = &units;
    result.networkState = settings->netState;
  }
  return result;
}
