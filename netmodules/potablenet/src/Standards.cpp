// Calculation standards: numbering, keys, names, velocity limits, the
// ejection-time check and the restrictions applied before a calculation.
#include "potablenet/Standards.h"

#include <corebase/BetaCode.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>

#include "ModuleText.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"

namespace {

struct StandardRow {
  const wchar_t* key;
  const wchar_t* name;
  double limits[5];  // m/s
};

// Velocity limits: the US codes give 8, 16, 8, 8 and 10 ft/s (1 ft = 0.3048 m).
const StandardRow kStandards[] = {
    {L"DIN_1988_3", L"DIN 1988-3", {2.0, 5.0, 2.5, 2.0, 5.0}},
    {L"Vewin_Werkblad_NL", L"Vewin Werkbladen 2.1", {2.0, 2.0, 2.0, 2.0, 2.0}},
    {L"SNiP_2_04_01-85", L"SP 30.13330.2016", {1.5, 1.5, 1.5, 1.5, 1.5}},
    {L"DIN_1988_300", L"DIN 1988-300/ EN 806", {2.0, 5.0, 2.5, 2.0, 5.0}},
    {L"SVGW_W3", L"SVGW W3", {2.0, 3.0, 2.0, 3.0, 4.0}},
    {L"NF_DTU_60_11", L"NF DTU 60.11", {2.0, 5.0, 2.5, 2.0, 4.0}},
    {L"UPC_2015", L"@US-TW-Norm Uniform Plumbing Code@UPC 2015 (IAPMO)", {2.4384, 4.8768, 2.4384, 2.4384, 3.048}},
    {L"IPC_2015", L"@US-TW-Norm International Plumbing Code@IPC 2015 (ICC)", {2.4384, 4.8768, 2.4384, 2.4384, 3.048}},
    {L"UPC_2018", L"@US-TW-Norm Uniform Plumbing Code@UPC 2018 (IAPMO)", {2.4384, 4.8768, 2.4384, 2.4384, 3.048}},
    {L"IPC_2018", L"@US-TW-Norm International Plumbing Code@IPC 2018 (ICC)", {2.4384, 4.8768, 2.4384, 2.4384, 3.048}},
};
constexpr int kStandardCount = static_cast<int>(sizeof(kStandards) / sizeof(kStandards[0]));

int CurrentStandard() {
  const C1988Config* config = GetModuleSettings();
  return config ? config->calculationStandard : kStdDin1988_300;
}

CString TestTimeText(double seconds, bool withUnit) {
  const vxUnitSetting* unit = usAusstosszeit_s();
  if (!unit) {
    CString s;
    s.Format(withUnit ? L"%g s" : L"%g", seconds);
    return s;
  }
  return withUnit ? vxUnits::base2TargetStringLabeled(seconds, unit) : vxUnits::base2TargetString(seconds, unit);
}

}  // namespace

bool IsKnownNorm(int standard) { return standard >= 0 && standard < kStandardCount; }

CString GetNormKey(int standard) { return IsKnownNorm(standard) ? CString(kStandards[standard].key) : CString(); }

CString GetNormName(int standard) { return IsKnownNorm(standard) ? Translate(kStandards[standard].name) : CString(); }

bool IsUsNorm(int standard) { return standard >= kStdUpc2015 && standard <= kStdIpc2018; }

bool GetVelocityLimits(int standard, double limits[5]) {
  if (!IsKnownNorm(standard)) return false;
  for (int i = 0; i < 5; ++i) limits[i] = kStandards[standard].limits[i];
  return true;
}

double CAusstosszeitEinstellung::getPruefTemperatur() const {
  return CurrentStandard() == kStdSvgwW3 ? 40.0 : testTemperature;
}

double CAusstosszeitEinstellung::getPruefzeit(bool lowerBound) const {
  if (CurrentStandard() == kStdSvgwW3) return lowerBound ? 10.0 : 15.0;
  return testTime;
}

CString CAusstosszeitEinstellung::getMethodText() const {
  if (CurrentStandard() == kStdSvgwW3) return Translate(L"@Schweizer Normen@SIA 385/1");
  if (method == 3) {
    const C1988Config* config = GetModuleSettings();
    return name + L" " + GetKomfortstufeText(config ? config->comfortLevel : 1);
  }
  return name;
}

void CAusstosszeitEinstellung::getPruefzeitText(CString& text, bool withUnit) const {
  if (CurrentStandard() == kStdSvgwW3) {
    text.Format(L"%s...%s", TestTimeText(getPruefzeit(true), false).GetString(),
                TestTimeText(getPruefzeit(false), false).GetString());
    if (withUnit && usAusstosszeit_s()) text += L" " + vxUnits::getUnitLabel(usAusstosszeit_s());
    return;
  }
  text = TestTimeText(testTime, withUnit);
}

bool IsAusstosszeitAktiv(int standard) {
  if (standard == kStdSnip) return false;
  const C1988Config* config = GetModuleSettings();
  return config && config->ejection.active != 0;
}

CString GetDauerdurchflussKuerzel() {
  if (CurrentStandard() == kStdSvgwW3) return L"S";
  return Translate(L"@Buchstabenkürzel Dauerdurchfluss@D");
}

void ApplyStandardRestrictions() {
  C1988Config* config = GetModuleSettings();
  if (!config) return;
  const ModuleProfile& profile = GetModuleProfile();
  int& standard = config->calculationStandard;
  if (standard == kStdVewin && !profile.dutchStandard) standard = kStdDin1988_300;
  if (standard == kStdNfDtu && !profile.frenchStandard) standard = kStdDin1988_300;
  if (IsUsNorm(standard) && !BetaCode::Check(kUsVariantSwitch)) standard = kStdDin1988_300;
  if (!IsUsNorm(standard)) config->pressureLossMethod = 0;
}

CString GetScopeText(int occupancy) {
  if (occupancy == 0) return Translate(L"@public@öffentlich");
  if (occupancy == 1) return Translate(L"@private@privat");
  return CString();
}

CString GetKomfortstufeText(int comfortLevel) {
  if (comfortLevel == 2) return Translate(L"Komfortstufe 2");
  if (comfortLevel == 3) return Translate(L"Komfortstufe 3");
  return Translate(L"Komfortstufe 1");
}
