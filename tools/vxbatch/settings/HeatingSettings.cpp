// The heating drawing settings a run may set: the module's configuration variables.
#include "../DrawingSettings.h"

namespace vxbatch {

namespace {
using K = DrawingSetting::Kind;
}  // namespace

const std::vector<DrawingSetting>& HeatingDrawingSettings() {
  static const std::vector<DrawingSetting> table = {
      {L"HZ_DEFAULTSTARR", K::Text, 0, 0, L"", L"pipe system of lines (rigid pipes), by its catalogue name", L""},
      {L"HZ_DEFAULTFLEX", K::Text, 0, 0, L"", L"pipe system of polylines (flexible pipes), by its catalogue name", L""},
      {L"HZ_RWERT", K::Real, 0, 100000, L"Pa/m", L"largest pressure gradient R of the sizing", L""},
      {L"HZ_TOLERANZ_ABGL", K::Real, 0, 100000, L"Pa", L"tolerance of the hydraulic balance", L""},
      {L"HZ_DPMAX_THKV", K::Real, 0, 100000, L"Pa", L"largest loss of a thermostatic valve", L""},
      {L"HZ_THKVDPMIN", K::Integer, 0, 100000, L"Pa", L"smallest loss of a thermostatic valve", L""},
      {L"HZ_THKVDPMAX", K::Integer, 0, 100000, L"Pa", L"largest loss of a thermostatic valve", L""},
      {L"HZ_UMGTEMPERATUR", K::Real, 173.15, 1273.15, L"K", L"ambient temperature of the pipes", L""},
  };
  return table;
}

}  // namespace vxbatch
