// Full-bore pipe hydraulics of the siphonic roof drainage.
#pragma once

class CRodeVuzeSystem;

// The Darcy friction factor: 64/Re below Re 2320, else Colebrook-White iterated at most 200
// times; 0 when it does not converge or when the combined flow over the density is not above
// 1e-10. Velocity m/s, diameter m, viscosity m²/s, roughness mm.
double AwFrictionFactor(double velocity, double diameter, double viscosity, double roughnessMm, double combinedFlow,
                        double density);

// The pipe system last handed on by the siphonic calculation (module state, emptied with the
// network).
CRodeVuzeSystem* GetLastRohrsystem();
void ResetLastRohrsystem();
