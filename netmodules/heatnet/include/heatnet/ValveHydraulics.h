// The valve hydraulics shared by the heating valves, fittings, pumps and the balancing: kv and
// pressure loss, the tolerance test, a section's volume flow, the user-defined valve type.
#pragma once

class HzFlux;
class CTecArmatur;

// V × sqrt(100000 / Δp × ρ / 1000) (m³/h) for Δp above 1e-10 Pa; else 0 (also for NaN).
double CalcKvFromPressureLoss(double volumeFlow, double pressureLoss, double density);
// (V / kv)² × ρ × 100 (Pa) for kv above 1e-10; else 0.
double CalcPressureLossFromKv(double volumeFlow, double kv, double density);
// |x| <= t; false for NaN.
bool IsWithinTolerance(double value, double tolerance);
// The simultaneous mass flow of all partial flows × 3600 / density (m³/h); 0 for a density of
// 1e-10 kg/m³ or less.
double GetSectionVolumeFlow(const HzFlux& flux, double density);
// A valve type without manufacturer data: its material file name is empty or "USER".
bool IsUserDefinedValveType(const CTecArmatur& valveType);
