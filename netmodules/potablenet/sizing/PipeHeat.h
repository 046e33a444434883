// Heat and insulation formulas of drinking-water pipes: the outlet temperature of a pipe with
// heat loss, the required insulation thickness, and the flag of the circulation sizing's
// heat-loss pass.
#pragma once

// Outlet temperature (K) of water entering at tIn (K) a pipe of length x (m) with heat
// transmission k (W/(m K)) per metre to surroundings at tAmbient (K), at mass flow m (kg/s):
// tIn when k <= 0 or x <= 0; tAmbient when m <= 0; else
// tAmbient - exp(-k x / (cp(tIn) m)) (tAmbient - tIn).
double GetAustrittstemperatur(double k, double tAmbient, double tIn, double m, double x);

// Required insulation thickness (mm) of a pipe of the diameter (m) at 50 or 100 percent
// (0 for any other percentage): up to 22 mm 20 mm, up to 35 mm 30 mm, up to 100 mm the
// diameter, above 100 mm; halved (and rounded) for 50 percent.
int GetDaemmdickeEnEV(double diameter, int percent);

// True while the circulation sizing computes the heat losses of its sections in one of its
// iterations; false at all other times.
bool CirculationSizingHeatPass();
// Sets the flag for its lifetime and puts the previous value back at its end.
class CCirculationSizingHeatPassScope {
 public:
  explicit CCirculationSizingHeatPassScope(bool on);
  ~CCirculationSizingHeatPassScope();
  CCirculationSizingHeatPassScope(const CCirculationSizingHeatPassScope&) = delete;
  CCirculationSizingHeatPassScope& operator=(const CCirculationSizingHeatPassScope&) = delete;

 private:
  bool m_previous;
};
