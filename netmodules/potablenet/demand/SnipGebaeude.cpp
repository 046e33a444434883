// The drinking-water settings behind the framework's SNiP buildings.
#include "demand/SnipGebaeude.h"

#include <cstdint>

#include "netmodel/TwStrangausgang.h"
#include "potablenet/C1988Config.h"
#include "sizing/PartialFlux.h"

SnipModuleSettings GetSnipModuleSettings() {
  SnipModuleSettings result;
  if (C1988Config* settings = GetModuleSettings()) {
    result.operatingHours = settings->snipOperatingHours;
    result.specialValues = &settings->snipValuesText;
    result.userBuildings = &settings->snipUserBuildingsText;
  }
  return result;
}

void RegisterSnipBuildingSources() {
  SetSnipBuildingNameSource([](int32_t type) {
    CString name;
    GetSnipGebaeudeName(type, name, false);
    return name;
  });
  SetSnipZapfstellenSource([](int32_t type, double& litresPerSecond) {
    SNiP_GebaudeDaten data;
    const bool complete = GetSnipGebaeudeDaten(type, data);
    litresPerSecond = data.q0Single;
    return complete;
  });
}
