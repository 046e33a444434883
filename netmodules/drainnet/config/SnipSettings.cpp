// The drainage settings behind the framework's SNiP buildings: the operating period, the own building
// 270 and the project's buildings 400 to 419; a reset record has the building number 0.
#include <netframework/model/SnipGebaeude.h>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"

SnipModuleSettings GetSnipModuleSettings() {
  SnipModuleSettings result;
  result.resetNumber = 0;
  result.periodLabel = L"Betriebsdauer";
  result.periodUnit = L"h/d";
  result.resetText = L"";
  if (C12056Config* settings = GetAwConfig()) {
    result.operatingHours = settings->snipHours;
    result.specialValues = &settings->snipValuesText;
    result.userBuildings = &settings->snipUserBuildingsText;
  }
  return result;
}
