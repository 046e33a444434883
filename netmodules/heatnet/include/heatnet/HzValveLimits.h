// The design limits of thermostatic valves shared by the radiator and the throttle valve: the
// largest kv a valve may have, its authority, and the check of a valve against its catalogue
// limits.
#pragma once

#include <vector>

class vxNetBauteil;
struct ARMATUR;
namespace vxVDIArmaturen {
class vxArmatur;
class vxArmaturenModell;
}  // namespace vxVDIArmaturen

// The largest kv (m³/h) a thermostatic valve may have for the volume flow V (m³/h), density ρ,
// the loss q of the rest of its circuit and the pressure difference r it was given (Pa), after the
// configuration's mode, least pressure loss and least authority; 1e10 for no limit.
double CalcHzThermostaticValveKv(double V, double rho, double q, double r);
// How a thermostatic body was found.
enum class HzBodyChoice {
  kNone,          // no body
  kFound,         // a setting reaches the target within the limit
  kOpen,          // no setting reaches the target: the body stays fully open and its loss counts
  kLarger,        // fully open the smaller sizes lose more than the maximum: a larger size taken
  kAboveMaximum,  // even the largest size loses more than the maximum fully open
};

// Whether the preselection holds no model the catalogue knows: nothing is chosen, and the radiators
// take the catalogue's default models. A preselection of any valves is the user's choice.
bool HzNothingPreselected();
// The catalogue models a search of the type looks at: those of the preselection; when nothing is
// preselected, the catalogue's default model of the type (`byDefault` set): its first model of the
// type, for thermostatic valves its first plain body (without flow limiter).
std::vector<const vxVDIArmaturen::vxArmaturenModell*> HzValveModels(int typ, bool* byDefault = nullptr);
// The catalogue's default model of the type (as above), null when it holds none.
const vxVDIArmaturen::vxArmaturenModell* HzDefaultValveModel(int typ);

// The thermostatic body (4446 without flow limiter) of the preselection, else of the catalogue's
// default model, for the target kv within the limit (the largest kv allowed, 1e10 for none): left
// open (`open`) at its most open setting when that keeps within the limit, else preset within the
// limit; a body that reaches the target by no setting as the plain kv search finds it. With a flow
// V (m³/h) given these keep to the smallest size; when no setting of it reaches the target, the
// smallest size whose fully open loss at V (density ρ) keeps within the configuration's maximum
// (and the valve's own differential pressure) is taken fully open, the largest size when none does. The reference's
// DN is the one asked for each step. False when no body was found.
bool FindHzThermostaticBody(double target, double limit, bool open, ARMATUR& ref, double V = 0.0, double rho = 0.0,
                            HzBodyChoice* how = nullptr, bool* byDefault = nullptr);
// The largest loss (Pa) a thermostatic body may have fully open: the configuration's maximum
// design pressure loss, 0 for none.
double HzThermostaticLossMaximum();
// a / b when b > 1e-10, else -1.
double CalcHzValveAuthority(double a, double b);
// Reports a fluid temperature (K; 0 or less: unknown) above the valve's largest temperature
// (warning 16, "Überschreitung Temperatur") and a pressure difference (Pa) above its largest
// differential pressure (hPa; error 17, "Überschreitung Differenzdruck"), both compared in whole
// units. Limits of 0 are not set.
void CheckVdi3805Limits(vxNetBauteil* component, double fluidTemperature, double pressureDifference,
                        const vxVDIArmaturen::vxArmatur* valve);
