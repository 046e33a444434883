// The hot-water simultaneity of apartment stations: the stations' hot-water design data, the
// simultaneity curve φ(N) with its built-in models and a user-defined one, and the buffer-storage
// settings; each kept as drawing variables ("HZ_TWW_..." keys in both network kinds).
#pragma once

#include <afx/string.h>

// The stations' hot-water design data (temperatures °C, flow l/min, heat flow W, pressures Pa).
// Either the heat flow or the flow is given; the other holds -1 and is derived.
struct CHzTwwDaten {
  double coldTemperature = 10.0;    // HZ_TWW_T_PWC
  double hotTemperature = 50.0;     // HZ_TWW_T_PWH
  double heat = -1.0;               // HZ_TWW_HEAT
  double flow = 15.0;               // HZ_TWW_FLOW
  double supplyTemperature = 60.0;  // HZ_TWW_T_VL
  double returnTemperature = 30.0;  // HZ_TWW_T_RL
  double volume = 5.0;              // HZ_TWW_VOL, l
  double dpSecondary = 10000.0;     // HZ_TWW_DPSEK
  double dp = 20000.0;              // HZ_TWW_DP
  double kv = 0.0;                  // HZ_TWW_KV, m³/h
  int kvGiven = 0;                  // HZ_TWW_BKV: 0 pressure loss given, 1 kv value given

  void setDefaults() { *this = CHzTwwDaten(); }
  // x ≥ 0 becomes the given value and the other one -1; x < 0 only clears this one.
  void setHeat(double x);
  void setFlow(double x);
  // Given or derived; 0 when neither is given or the derivation is negative or not finite.
  double getHeat() const;
  double getFlow() const;
  // A value missing, of the wrong type, not finite or out of the dialog's range keeps its present
  // value (logged).
  void read();
  void write() const;
};

class CHzTwwGleichzeitigkeit {
 public:
  enum { kUser = 0, kFull = 1, kSander = 2, kDin = 3, kDresden = 4, kMirlan = 5, kDansk = 6, kSwedish = 7, kVdi = 8 };
  static constexpr int kModelCount = 9;
  static constexpr double kDefaultCoincidence = 0.167;

  CHzTwwGleichzeitigkeit() = default;
  void setDefaults() { *this = CHzTwwGleichzeitigkeit(); }

  int model = kDresden;                                     // HZ_TWW_SIM_GLZ
  int parallel = 1;                                         // HZ_TWW_SIM_PARALLEL: 0 hot water has priority
  int roundUp = 1;                                          // HZ_TWW_SIM_ROUNDUP
  double a = 1.0;                                           // HZ_TWW_SIM_A
  double b = -0.2;                                          // HZ_TWW_SIM_B
  double c = 0.0;                                           // HZ_TWW_SIM_C
  CString name;                                             // HZ_TWW_SIM_NAME
  double coincidenceGeneratorBuffer = kDefaultCoincidence;  // HZ_TWW_SIM_COINC_GEN_BUF
  CHzTwwDaten station;

  // The record's own name for the user-defined model, the model's name otherwise.
  CString getName() const;
  // φ = a · N^b + c + d/N: the model's parameters (1, 0, 0, 0 for models 7 and 8).
  void getParameters(int n, double& pa, double& pb, double& pc, double& pd) const;
  // φ(N) within [1/N, 1]; 1 for N ≤ 1. A user curve whose value is not finite gives 1 with one
  // warning in the network's report list.
  double getFactor(int n) const;
  // "φ(N) = " with the formula and its values for N = 1.
  CString getFormelText() const;

  // Every field and the station data, in their order (values as CHzTwwDaten::read).
  void read();
  void write() const;
};

// The translated name of a model; "?" for any other value.
CString GetTwwGleichzeitigkeitName(int model);
// erf(x) from its table by straight lines between neighbouring points.
double TwwErfTable(double x);

// The buffer-storage settings.
struct CHzTwwBufferDaten {
  int pipeCapacitance = 1;   // HZ_TWW_BUFFER_PIPECAPACITANCE
  int pipeHeatLoss = 0;      // HZ_TWW_BUFFER_PIPEHEATLOSS
  int onlyDhw = 1;           // HZ_TWW_BUFFER_ONLY_DHW
  double usageTime = 600.0;  // HZ_TWW_BUFFER_USAGETIME, s
  double eta = 0.67;         // HZ_TWW_BUFFER_ETA, usable fraction

  void write() const;
};
