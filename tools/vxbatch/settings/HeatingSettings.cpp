// The heating drawing settings a run may set: the module's configuration variables.
#include "../DrawingSettings.h"

namespace vxbatch {

namespace {
using K = DrawingSetting::Kind;
}  // namespace

// Lists the heating variables a run may set, from the pipe catalogue through the sizing limits to
// the six preselected valve models. Each row carries what is needed to check and explain a value:
// kind, bounds, unit and help text. The list is created on the first call and stays constant
// afterwards.
const std::vector<DrawingSetting>& HeatingDrawingSettings() {
  // Units differ from what a user may expect: HZ_UMGTEMPERATUR is in kelvin, so 20 °C is written
  // 293.15, and a plain 20 falls below the lower bound 173.15. Text rows carry 0, 0 in the bound
  // columns only to fill them, as a key such as NORMROHR has no numeric range.
  static const std::vector<DrawingSetting> table = {
      {L"HERSTELLER_HEIZUNG", K::Text, 0, 0, L"", L"the pipe catalogue by its key (the neutral one: NORMROHR)", L""},
      {L"HERSTELLER_KATALOGNAME", K::Text, 0, 0, L"", L"the pipe catalogue's name as shown", L""},
      {L"HZ_DEFAULTSTARR", K::Text, 0, 0, L"", L"pipe system of lines (rigid pipes), by its catalogue name", L""},
      {L"HZ_DEFAULTFLEX", K::Text, 0, 0, L"", L"pipe system of polylines (flexible pipes), by its catalogue name", L""},
      {L"HZ_RWERT", K::Real, 0, 100000, L"Pa/m", L"largest pressure gradient R of the sizing", L""},
      {L"HZ_TOLERANZ_ABGL", K::Real, 0, 100000, L"Pa", L"tolerance of the hydraulic balance", L""},
      {L"HZ_DPMAX_THKV", K::Real, 0, 100000, L"Pa", L"largest loss of a thermostatic valve", L""},
      {L"HZ_THKVDPMIN", K::Integer, 0, 100000, L"Pa", L"smallest loss of a thermostatic valve", L""},
      {L"HZ_THKVDPMAX", K::Integer, 0, 100000, L"Pa", L"largest loss of a thermostatic valve", L""},
      {L"HZ_UMGTEMPERATUR", K::Real, 173.15, 1273.15, L"K", L"ambient temperature of the pipes", L""},
      {L"HZ_DIMFALLEND", K::Integer, 0, 1, L"",
       L"falling dimensioning: no section toward the generator smaller than those behind it (1 on, 0 off)", L""},
      // The valve preselection: a model of the valve catalogue per entry, by its catalogue key.
      {L"HZ_ARM_0", K::Text, 0, 0, L"", L"valve preselection, first model (catalogue key, e.g. THKV-N)", L""},
      {L"HZ_ARM_1", K::Text, 0, 0, L"", L"valve preselection, second model (catalogue key, e.g. RLV-N)", L""},
      {L"HZ_ARM_2", K::Text, 0, 0, L"", L"valve preselection, third model (catalogue key)", L""},
      {L"HZ_ARM_3", K::Text, 0, 0, L"", L"valve preselection, fourth model (catalogue key)", L""},
      {L"HZ_ARM_4", K::Text, 0, 0, L"", L"valve preselection, fifth model (catalogue key)", L""},
      {L"HZ_ARM_5", K::Text, 0, 0, L"", L"valve preselection, sixth model (catalogue key)", L""},
  };
  // One object serves the whole program; a caller may keep the reference.
  return table;
}

}  // namespace vxbatch
