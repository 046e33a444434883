// Circulation results of a component: one set for normal operation and one
// for thermal disinfection.
#pragma once

#include <cstdint>

class CZirkErgebnis {
 public:
  // One result set; temperatures in K, heat loss in W, flow in m³/s.
  struct Set {
    double inletTemperature = 0.0;
    double outletTemperature = 0.0;
    double heatLoss = 0.0;
    double flow = 0.0;
    double pressureLoss = 0.0;
  };

  // Clears the set that the calculation case computes (0 both, 1 and 3 normal, 2 disinfection).
  void resetForCalculationCase(int32_t calculationCase);

  Set normal;
  Set disinfection;
};
