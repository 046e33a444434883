// The siphonic drainage settings record: method, water data, velocity limits, flags, and its
// "DRUCKROHR_" drawing variables.
#pragma once

#include <cstdint>

struct C3806Config {
  int32_t method = 0;                // 0 "DIN 1986-100/ EN 12056", 1 "Allgemeines Verfahren", 2 "BS 8490/ EN 12056"
  double density = 1000.0;           // kg/m³
  double viscosity = 1.31e-6;        // m²/s
  double roughness = 0.1;            // mm
  double maxReliefVelocity = 2.5;    // m/s
  double minDownpipeVelocity = 0.5;  // m/s
  double minVelocity = 0.5;          // m/s
  double negativePressureLimit = -90000.0;  // Pa, not stored
  double airPressure = 101325.0;            // Pa, not stored
  int32_t centuryRainComplete = 0;
  int32_t surcharge = 0;  // per cent
  int32_t positivePressureBalance = 0;
  double downpipeLength = 2.0;  // m; the priming condition is tested from this length
  int32_t alternativeCurve = 0;
  int32_t onlyQrSoll = 0;

  // The defaults of a method (for an unknown number only the values common to all).
  void setDefaults(int32_t method);
  // The 13 variables in their order (save kind 0); the method first on loading, whose defaults
  // the other keys then override when present and valid.
  void saveToDrawing() const;
  void loadFromDrawing();
};
