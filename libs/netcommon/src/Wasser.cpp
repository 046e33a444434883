// Water property tables (0..200 °C; heat capacity 0..100 °C) and their interpolation.
#include "netcommon/Wasser.h"

namespace {

struct WaterPoint {
  double t, rho, pv;
};

// Liquid water at saturation, 0..200 °C: density in kg/m³ and vapour
// pressure in bar. The 0 °C vapour pressure is deliberately 0.0001 bar (the
// callers' pressure checks were set up with it).
const WaterPoint kWater[] = {
    {0, 999.8, 0.0001},   {10, 999.7, 0.01227}, {20, 998.3, 0.02337}, {30, 995.7, 0.04242}, {40, 992.3, 0.07375},
    {50, 988.0, 0.12335}, {60, 983.2, 0.19919}, {70, 977.7, 0.31161}, {80, 971.6, 0.47359}, {90, 965.2, 0.70108},
    {100, 958.1, 1.0132}, {110, 950.7, 1.4326}, {120, 942.9, 1.9854}, {130, 934.6, 2.7012}, {140, 925.8, 3.6136},
    {150, 916.8, 4.7597}, {160, 907.3, 6.1804}, {170, 897.3, 7.9202}, {180, 886.9, 10.027}, {190, 876.0, 12.552},
    {200, 864.7, 15.551},
};

// Specific heat capacity in J/(kg K), 0..100 °C.
const double kCp[][2] = {
    {0, 4195},  {10, 4188}, {20, 4183}, {30, 4180}, {40, 4179},  {50, 4180},
    {60, 4183}, {70, 4188}, {80, 4195}, {90, 4205}, {100, 4216},
};

}  // namespace

CWasser::CWasser()
    : m_pDichte(new CLinearInterpolation),
      m_pDampfdruck(new CLinearInterpolation),
      m_pWaermeKap(new CLinearInterpolation) {
  for (const auto& p : kWater) m_pDichte->Add(p.t, p.rho);
  for (const auto& p : kWater) m_pDampfdruck->Add(p.t, p.pv);
  for (const auto& p : kCp) m_pWaermeKap->Add(p[0], p[1]);
}

CWasser::~CWasser() {
  delete m_pWaermeKap;
  delete m_pDampfdruck;
  delete m_pDichte;
}

double CWasser::Dichte(double t) { return m_pDichte->GetY(t, true); }

double CWasser::Dampfdruck(double t) { return m_pDampfdruck->GetY(t, true); }

double CWasser::SpezWaermeKapazitaet(double t) { return m_pWaermeKap->GetY(t, true); }
