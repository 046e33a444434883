// The steps of the heat-output calculation and the pipe friction loss, used
// by the exported interface. Mode 0 is heating, 1 cooling.
#pragma once

#include "vxTemperCalc/FhkSchichten.h"
#include "vxTemperCalc/vxTemperCalcExport.h"

namespace vxtc {

// Logarithmic mean excess temperature raised to n; 0 when not finite.
VXTC_API double ExcessTerm(double thetaV, double thetaR, double thetaI, double n, int mode);
// The exponent of the nearest spacing entry (a stored 0 counts as 1).
VXTC_API double Exponent(const CFhkSchichtenAufbau& a, double tMm, int mode);
// K_H (W/(m²K)) for a spacing in mm and a covering resistance, upward or to
// the back side. A pipe without spacing entries raises std::invalid_argument.
VXTC_API double KH(const CFhkSchichtenAufbau& a, double tMm, double r, int mode, bool upward);
// K of a type A or C system and of a type B system (spacing in m), before
// the spacing-independent shares.
VXTC_API double KTypeAC(const CFhkSchichtenAufbau& a, double tM, double r);
VXTC_API double KTypeB(const CFhkSchichtenAufbau& a, double tM, double r);
// The three resistances of the resistance method (m²K/W), spacing in m.
struct Resistances {
  double rw = 0.0, rr = 0.0, rx = 0.0;
};
VXTC_API Resistances ResistanceMethod(const CFhkSchichtenAufbau& a, double tM);
// Surface temperature of a heat flux and the heat flux a surface limit allows.
VXTC_API double SurfaceTemperature(double q, double thetaI, int bauteilTyp, int mode);
VXTC_API double MaxHeatFlux(double thetaLim, double thetaI, int bauteilTyp, int mode);
// Heat flux to the back side of the build-up for an upward flux q.
VXTC_API double BackSideFlux(const CFhkSchichtenAufbau& a, double q, double r, double thetaI, double thetaU, int mode);
// Resistance of an air layer of thickness d (m) for heat flowing up (+1),
// sideways (0) or down (−1), m²K/W.
VXTC_API double AirLayerResistance(double d, int direction);
// kg/h for a heat output in W and a spread in K.
VXTC_API double MassFlow(double q, double sigma);
// Water density (kg/m³) at a temperature (°C).
VXTC_API double WaterDensity(double theta);

// Pipe friction loss after Darcy-Weisbach; the friction factor of turbulent
// flow by Colebrook, iterated to a 5 % change and at most kMaxRounds rounds.
struct PipeFriction {
  static constexpr int kMaxRounds = 50;
  double dp = 0.0;        // mbar
  double v = 0.0;         // m/s
  double gradient = 0.0;  // Pa/m
  double re = 0.0;
  double lambda = 0.0;
  int rounds = 0;           // Colebrook rounds (0: laminar or no flow)
  bool capped = false;      // stopped at kMaxRounds without meeting the 5 %
  double lastChange = 0.0;  // |λ' − λ| / |λ'| of the last round
};
// Length in m, mass flow in kg/h, mean temperature in °C, inner diameter and
// roughness in mm. A mean temperature below 1 °C is taken as 1 °C.
VXTC_API PipeFriction PipeFrictionLoss(double length, double massFlow, double theta, double d, double k);

}  // namespace vxtc
