// Full-bore pipe hydraulics of the siphonic roof drainage.
#pragma once

#include <netcommon/vxBaseGeometry.h>
#include <pipeflow/Friction.h>

class CRodeVuzeSystem;

// The siphonic density of the module settings (kg/m³), the default one without settings.
double AwSiphonicDensity();
// How far the upper point lies above the lower one, in m: along z for the capture types 0 and 2,
// else along y, over the drawing unit × 1000.
double AwHeightInMetres(const vxBasePoint3d& upper, const vxBasePoint3d& lower);

// The Darcy friction factor: 64/Re below Re 2320, else Colebrook-White iterated at most 200
// times; 0 when it does not converge or when the combined flow over the density is not above
// 1e-10. Velocity m/s, diameter m, viscosity m²/s, roughness mm. `friction` (when given) takes
// the iteration's end, steps, Re and k/d; an end other than Converged is the caller's to report.
struct AwFriction {
  pipeflow::FrictionEnd end = pipeflow::FrictionEnd::Converged;
  int steps = 0;
  double re = 0.0;
  double relativeRoughness = 0.0;
};
double AwFrictionFactor(double velocity, double diameter, double viscosity, double roughnessMm, double combinedFlow,
                        double density, AwFriction* friction = nullptr);

// The pipe system last handed on by the siphonic calculation (module state, emptied with the
// network).
CRodeVuzeSystem* GetLastRohrsystem();
void ResetLastRohrsystem();
