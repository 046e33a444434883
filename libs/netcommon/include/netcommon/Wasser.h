// Properties of liquid water by temperature (°C): density, vapour pressure
// and specific heat capacity, interpolated in fixed tables.
#pragma once

#include <corebase/Interpolation.h>

#include "netcommon/NetcommonExport.h"

// Each property is interpolated linearly between table points; outside the table the end value holds.
class NETCOMMON_API CWasser {
 public:
  CWasser();
  ~CWasser();
  CWasser(const CWasser&) = delete;
  CWasser& operator=(const CWasser&) = delete;

  // Density in kg/m³.
  double Dichte(double t);
  // Vapour pressure in bar absolute.
  double Dampfdruck(double t);
  // Specific heat capacity in J/(kg K).
  double SpezWaermeKapazitaet(double t);

 private:
  CLinearInterpolation* m_pDichte;
  CLinearInterpolation* m_pDampfdruck;
  CLinearInterpolation* m_pWaermeKap;
};
