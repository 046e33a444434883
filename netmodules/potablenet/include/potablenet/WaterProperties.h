// Properties of water by temperature and the hydraulic formulas of the
// drinking-water calculation: friction gradient, single and valve losses,
// hydrostatic pressure, heat flow, simultaneity, steps, medium temperature.
#pragma once

#include <cstdint>
#include <memory>

#include <pipeflow/Friction.h>

#include "netmodel/BauteilRecords.h"

class C1988Config;

// Water properties; the temperature in kelvin is limited to 10 to 100 °C
// (viscosity: 10 to 200 °C) before the formulas are evaluated.
double GetWasserDichte(double temperatureK);                // kg/m³
double GetWasserWaermekapazitaet(double temperatureK);      // J/(kg·K)
double GetWasserWaermeleitfaehigkeit(double temperatureK);  // W/(m·K)
double GetWasserViskositaet(double temperatureK);           // kinematic, m²/s

// Heat flow (W) of a volume flow (m³/s) cooled from T1 to T2 (K).
double GetWaermestrom(double volumeFlow, double t1, double t2);

// Friction methods of the pressure gradient (settings TW_VERFAHRENRWERT).
enum FrictionMethod {
  kFrictionDarcyWeisbach = 0,  // implicit friction-factor equation, iterated
  kFrictionHazenWilliams = 1,
  kFrictionExplicit = 2,  // explicit approximation of the friction factor
};

// What the gradient needs of a pipe's dimension: inner diameter (m), flow
// cross-section (m²) and wall roughness (m).
struct PipeFlowSection {
  double innerDiameter = 0.0;
  double flowArea = 0.0;
  double roughness = 0.0;
};

// Pipe-friction pressure gradient R (Pa/m) for velocity v (m/s), kinematic
// viscosity nu (m²/s), density rho (kg/m³) and Hazen-Williams coefficient C.
// Every intermediate value is local: callers on several threads do not race.
double CalculatePressureGradient(int method, double v, double nu, double rho, const PipeFlowSection& pipe, double c);
// The same with the friction method of the module settings (Darcy-Weisbach
// while there are none).
double CalculatePressureGradient(double v, double nu, double rho, const PipeFlowSection& pipe, double c);
// The same for a pipe's dimension: its inner diameter, flow area and roughness.
double CalculatePressureGradient(double v, double nu, double rho, const CRohrDimension& dimension, double c);
// The friction method of the module settings (Darcy-Weisbach while there are none).
int GetFrictionMethod();

// How the friction factor of the gradient above ends for v, nu and the pipe: `determined` unless
// its law stopped at its cap or gave no finite λ where the gradient needs one (a diameter, a
// roughness or a velocity not finite too); lambda is the λ the gradient goes on with. Hazen-
// Williams, still water and no pipe are determined (no λ is needed).
struct FrictionCheck {
  bool determined = true;
  pipeflow::FrictionEnd end = pipeflow::FrictionEnd::Converged;
  int steps = 0;
  double re = 0.0;
  double relativeRoughness = 0.0;
  double lambda = 0.0;
};
FrictionCheck CheckFriction(int method, double v, double nu, const PipeFlowSection& pipe);

// The gradients worked out in this thread, by all their inputs compared bit for bit: the sizing
// calculates a pipe at the same few dimensions again and again, and the pipes of one size and flow
// share them. Every memo of a thread answers from the same gradients.
class PressureGradientMemo {
 public:
  PressureGradientMemo() = default;
  PressureGradientMemo(const PressureGradientMemo&) = delete;
  PressureGradientMemo& operator=(const PressureGradientMemo&) = delete;

  // CalculatePressureGradient(method, v, nu, rho, pipe, c) with the viscosity and density of water
  // at the temperature (K).
  double get(int method, double v, double temperatureK, const PipeFlowSection& pipe, double c);
};

// Pressure loss (Pa) of a single resistance zeta at velocity v (m/s), with
// the density of water at the temperature (K).
float GetZetaVerlust(float zeta, float temperatureK, float velocity);
// The same at the velocity of a section's pressure-loss data.
float GetZetaVerlust(float zeta, float temperatureK, const CDruckverlust& data);
// Pressure loss (Pa) of a valve with flow coefficient Kv (m³/h) at mass flow
// (kg/s) and density (kg/m³); 0 unless all three are positive.
double GetKvVerlust(double kv, double density, double massFlow);
// Pressure (Pa) of a water column of the height (m).
double GetHydrostatischerDruck(double height, double density);
// Simultaneity factor 0.8·k/√(n−1); its callers use it for n > 5.
double GetGleichzeitigkeitsfaktor(int n, double k);
// Step 1 to 5 of a count.
int GetMengenstufe(int n);

// Medium codes.
inline constexpr int kMediumCold = 1;
inline constexpr int kMediumHot = 2;
inline constexpr int kMediumCirculation = 8;
// True for the media that carry heated water: circulation and every code
// with the hot bit (hot, mixed and their ring-line closures).
bool IsHotMedium(int medium);
// Water temperature (K) of a medium: hot media take the outlet temperature
// of the heater found on the flow path (heaterOutletK, when hasPath and one
// was found: pass a value above 0), else the hot-water temperature of the
// settings, circulation on a path half the circulation drop less; other
// media the cold-water temperature.
double MediumTemperature(const C1988Config& settings, int medium, bool hasPath, double heaterOutletK);

// a·c/b when all three are above 0, else 0.
double ScaleByRatio(double a, double b, double c);
// value·(t1 − 273.15)/(t2 − 273.15) for temperatures in K, when all three are
// above 0, else 0.
double ScaleByCelsiusRatio(double value, double t1, double t2);
