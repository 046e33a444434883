// The design limits of thermostatic valves shared by the radiator and the throttle valve: the
// largest kv a valve may have, its authority, and the check of a valve against its catalogue
// limits.
#pragma once

class vxNetBauteil;
namespace vxVDIArmaturen {
class vxArmatur;
}

// The largest kv (m³/h) a thermostatic valve may have for the volume flow V (m³/h), density ρ,
// the loss q of the rest of its circuit and the pressure difference r it was given (Pa), after the
// configuration's mode, least pressure loss and least authority; 1e10 for no limit.
double CalcHzThermostaticValveKv(double V, double rho, double q, double r);
// a / b when b > 1e-10, else -1.
double CalcHzValveAuthority(double a, double b);
// Reports a fluid temperature (K; 0 or less: unknown) above the valve's largest temperature
// (warning 16, "Überschreitung Temperatur") and a pressure difference (Pa) above its largest
// differential pressure (hPa; error 17, "Überschreitung Differenzdruck"), both compared in whole
// units. Limits of 0 are not set.
void CheckVdi3805Limits(vxNetBauteil* component, double fluidTemperature, double pressureDifference,
                        const vxVDIArmaturen::vxArmatur* valve);
