// Outlet temperature of a pipe with heat loss, the required insulation thickness and the
// heat-loss pass flag of the circulation sizing.
#include "sizing/PipeHeat.h"

#include <cmath>

#include "potablenet/WaterProperties.h"

namespace {

bool g_heatPass = false;

}  // namespace

double GetAustrittstemperatur(double k, double tAmbient, double tIn, double m, double x) {
  if (!(k > 0.0) || !(x > 0.0)) return tIn;
  if (!(m > 0.0)) return tAmbient;
  const double cp = GetWasserWaermekapazitaet(tIn);
  if (!(cp > 0.0)) return tAmbient;
  return tAmbient - std::exp(-(k * x) / (cp * m)) * (tAmbient - tIn);
}

int GetDaemmdickeEnEV(double diameter, int percent) {
  if (percent != 50 && percent != 100) return 0;
  const double d = diameter * 1000.0;  // mm
  double s;
  if (d <= 22.0)
    s = 20.0;
  else if (d <= 35.0)
    s = 30.0;
  else if (d <= 100.0)
    s = std::round(d);
  else
    s = 100.0;
  if (percent == 50) s = std::round(s / 2.0);
  return static_cast<int>(s);
}

bool CirculationSizingHeatPass() { return g_heatPass; }

CCirculationSizingHeatPassScope::CCirculationSizingHeatPassScope(bool on) : m_previous(g_heatPass) { g_heatPass = on; }

CCirculationSizingHeatPassScope::~CCirculationSizingHeatPassScope() { g_heatPass = m_previous; }
