// The stage or setpoint a pump runs at in one operating case; the pump and the water heater's
// built-in pump keep one per case.
#pragma once

#include <cstdint>

// Stage or setpoint of one operating case.
struct CPumpenEinstellung {
  int32_t mode = 0;                // 1: the user's setpoint applies; 0: computed
  int32_t curveSelector = 0;       // handed to vxPumpe::getRegelkennlinie
  double userSetpoint = -1.0;      // Pa
  double computedSetpoint = -1.0;  // Pa
  int32_t fixedCurve = -1;         // curve chosen by the user; -1 none
  int32_t computedStage = -1;      // stage found by the selection check; -1 none

  void assign(const CPumpenEinstellung& other) { *this = other; }
};
