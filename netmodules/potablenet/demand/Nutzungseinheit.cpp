// The drinking-water settings behind the framework's usage units, and the visited marks of a unit's
// flow paths.
#include "demand/Nutzungseinheit.h"

#include <cstdint>

#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"

namespace {
constexpr int32_t kColdUnits = 26;  // unit-count masks of the partial flows
constexpr int32_t kWarmUnits = 25;

void OutletCounts(const vxNetTeilstrecke& section, int& cold, int& warm) {
  cold = section.sumUnitCount(kColdUnits);
  warm = section.sumUnitCount(kWarmUnits);
}
}  // namespace

UsageUnitModuleSettings GetUsageUnitModuleSettings() {
  UsageUnitModuleSettings result;
  result.outletCounts = OutletCounts;
  if (C1988Config* settings = GetModuleSettings()) {
    result.units = &settings->getNutzungseinheiten();
    result.networkState = settings->networkState;
  }
  return result;
}

void vxNetNutzungseinheit::markColdFlowPathsVisited() {
  for (INT_PTR i = 0; i < kaltFliesswege.GetSize(); ++i) kaltFliesswege[i]->setVisited(true);
}

void vxNetNutzungseinheit::markWarmFlowPathsVisited() {
  for (INT_PTR i = 0; i < warmFliesswege.GetSize(); ++i) warmFliesswege[i]->setVisited(true);
}
