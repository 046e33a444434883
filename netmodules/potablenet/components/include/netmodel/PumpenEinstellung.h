// The setting of a pump for one case: the stage or setpoint it runs at.
#pragma once

#include <cstdint>

// Stage or setpoint of a pump for one case (normal operation or thermal disinfection).
struct CPumpenEinstellung {
  int32_t kurvenwahl = 0;  // curve selector
  double sollwert = -1.0;  // user setpoint, -1 none
  double sollwertBerechnet = -1.0;
  int32_t modus = 0;
  int32_t kurvenIndex = -1;  // fixed curve index
  int32_t stufe = -1;        // computed stage
};
