// The design limits of thermostatic valves shared by the radiator and the throttle valve: the
// largest kv a valve may have, its authority, and the check of a valve against its catalogue
// limits.
#pragma once

class vxNetBauteil;
struct ARMATUR;
namespace vxVDIArmaturen {
class vxArmatur;
}

// The largest kv (m³/h) a thermostatic valve may have for the volume flow V (m³/h), density ρ,
// the loss q of the rest of its circuit and the pressure difference r it was given (Pa), after the
// configuration's mode, least pressure loss and least authority; 1e10 for no limit.
double CalcHzThermostaticValveKv(double V, double rho, double q, double r);
// The preselection's thermostatic body (4446 without flow limiter) for the target kv within the
// limit (the largest kv allowed, 1e10 for none): left open (`open`) at its most open setting when
// that keeps within the limit, else preset within the limit; a body that reaches the target by no
// setting as the plain kv search finds it. The reference's DN is the one asked for each step.
// False when no body was found.
bool FindHzThermostaticBody(double target, double limit, bool open, ARMATUR& ref);
// a / b when b > 1e-10, else -1.
double CalcHzValveAuthority(double a, double b);
// Reports a fluid temperature (K; 0 or less: unknown) above the valve's largest temperature
// (warning 16, "Überschreitung Temperatur") and a pressure difference (Pa) above its largest
// differential pressure (hPa; error 17, "Überschreitung Differenzdruck"), both compared in whole
// units. Limits of 0 are not set.
void CheckVdi3805Limits(vxNetBauteil* component, double fluidTemperature, double pressureDifference,
                        const vxVDIArmaturen::vxArmatur* valve);
