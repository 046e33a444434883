// Fixture units of the US codes: Hunter's curves, the scope's fixture records, the US unit presets.
#include "demand/FixtureUnits.h"

#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"

bool IsUsNorm() {
  const C1988Config* settings = GetModuleSettings();
  return settings && IsUsNorm(settings->calculationStandard);
}

CString GetDemandCurveName(int32_t) { return CString(); }
double GetDemandCurveFlow(double, int32_t) { return 0.0; }
CString GetFixtureScopeText(int32_t) { return CString(); }
int32_t GetProjectFixtureKind() { return 2; }
bool UpdateFixtureDataFromTable(CFUData&, const std::vector<CFUData>&) { return false; }
void ApplyUsUnitPreset(int32_t, const std::vector<vxUnitSetting*>&) {}
double GetFixtureStepValueAtTee(const vxNetFliessweg*, const vxNetBauteil*) { return -1.0; }
