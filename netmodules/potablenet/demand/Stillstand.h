// Standing water in a pipe: its temperature after a time and the time until it reaches a
// temperature, as it approaches the ambient temperature; the insulation against its required
// thickness.
#pragma once

class TwRohr;
class vxNetBauteil;

// Temperature (K) after t seconds of water that stood at t0 (K) in a pipe of inner diameter di (m)
// with heat transfer k (W/(m·K)) per metre to surroundings at ambient (K), water properties at the
// mean of t0 and ambient: ambient − exp(−4·k·t / (cp·ρ·di²·π))·(ambient − t0). The ambient
// temperature for a pipe without diameter or without water properties; t0 for k ≤ 0.
double GetStillstandTemperatur(double t, double ambient, double t0, double di, double k);
// Seconds until that water reaches the target (K): 0 when it stands at ambient already and the
// target is ambient; −1 when the target cannot be reached (ambient is approached, never reached;
// a target beyond the start or on the other side of ambient; no heat transfer or no diameter).
double GetStillstandZeit(double target, double ambient, double t0, double di, double k);
// The pipe's insulation in percent of the required thickness at the reference conductivity
// 0.035 W/(m·K); 0 for other components.
int GetDaemmungProzentEnEV(vxNetBauteil* component);

// Heat transfer per metre (W/(m·K)) of the standing water to the surroundings: the insulation over
// the pipe's outer diameter and an outer surface coefficient of 10 W/(m²·K); the wall does not count.
double GetStillstandWaermedurchgang(TwRohr& pipe);
// Every pipe of the current network: its water temperature after the time (s), from its water
// temperature towards its ambient temperature.
void CalculateStillstandTemperaturen(double seconds);
// Every pipe of the current network: the time (s) until its water reaches the temperature (°C).
void CalculateStillstandZeiten(double targetCelsius);
