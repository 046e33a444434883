// The drinking-water settings behind the framework's SNiP buildings.
#include "demand/SnipGebaeude.h"

#include <cstdint>

#include "potablenet/C1988Config.h"

// Passes the module settings to the framework's SNiP code and supplies building names and tap
// flows through a replaceable source. The text pointers lead into the settings and must not
// outlive them.
SnipModuleSettings GetSnipModuleSettings() {
  SnipModuleSettings result;
  if (C1988Config* settings = GetModuleSettings()) {
    result.operatingHours = settings->snipOperatingHours;
    result.specialValues = &settings->snipValuesText;
    result.userBuildings = &settings->snipUserBuildingsText;
  }
  return result;
}

namespace {
SnipBuildingSource*& SourceSlot() {
  static SnipBuildingSource own;
  // The default source lives in the function, so the slot is valid from its first use.
  static SnipBuildingSource* source = &own;
  return source;
}
}  // namespace

CString SnipBuildingSource::buildingName(int32_t type) {
  CString name;
  if (GetModuleSettings()) GetSnipGebaeudeName(type, name, false);
  return name;
}

bool SnipBuildingSource::tapFlow(int32_t type, double& litresPerSecond) {
  litresPerSecond = 0.0;
  if (!GetModuleSettings()) return false;
  SNiP_GebaudeDaten data;
  // The flow is handed out even when the data is incomplete; check the answer.
  const bool complete = GetSnipGebaeudeDaten(type, data);
  litresPerSecond = data.q0Single;
  return complete;
}

SnipBuildingSource& CurrentSnipBuildingSource() { return *SourceSlot(); }

SnipBuildingSourceScope::SnipBuildingSourceScope(SnipBuildingSource& source) : vxHookScope(SourceSlot(), source) {}
