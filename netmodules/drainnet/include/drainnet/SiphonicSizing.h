// Sizing and balancing of the siphonic (full-bore) roof drainage of one installation: the flow
// distribution from the drains, the available gradient of a flow path, the R-value sizing of the
// most critical flow path first, the residual-pressure check and the hydraulic balance of the
// drain flows.
#pragma once

#include <vector>

#include <afx/string.h>

class vxNetAnlage;
class vxNetFliessweg;
class vxNetTeilstrecke;

// The residual pressure (Pa) a flow path may keep: 10000 for methods 0 and 1; for method 2 the
// smaller of one metre of water (density × 9.81) and 10 % of its available pressure; else 0.
double GetAllowedResidualPressure(const vxNetFliessweg* path);
// sqrt(Σ (A − P)²) over the siphonic flow paths of the installation (Pa).
double GetBalanceDeviation(const vxNetAnlage* installation);
// Clears the flows of every siphonic section, then adds each siphonic flow path's drain flow to
// its sections. With `resetToDesign` the drains' balanced flows are set to their design flows
// first; otherwise the balanced flows are kept and used.
void AccumulateSiphonicFlows(vxNetAnlage* installation, bool resetToDesign);
// The flows kept, then every siphonic flow path recomputes its losses and its balance.
void RecalculateSiphonicFlows(vxNetAnlage* installation);
// The siphonic flow path of the least available pressure per length (0 for no length); null
// without one.
vxNetFliessweg* FindCriticalFliessweg(vxNetAnlage* installation);
// (A − losses of the settled sections, not below 0) / (1.2 × the free length up to the relief
// section), Pa/m; 0 without free length. The flow path is recomputed first.
double GetAvailableGradient(vxNetFliessweg* path);
// Every unmarked section of the flow path from the drain down to the relief section is sized for
// the gradient, the least size 40 and the least velocity of the settings; the path recomputed.
void SizeSectionsFor(vxNetFliessweg* path, double gradient);
// Reports a residual pressure above the method's limit (warning, level 2) and answers false; the
// text depends on `variationsTried` and on whether another flow path is named. An installation
// calculated with full balance always passes.
bool CheckResidualPressure(vxNetAnlage* installation, vxNetFliessweg* path, const vxNetFliessweg* other,
                           bool variationsTried);
// R-value sizing: the flow paths one after the other, the least available gradient first; the
// sections of an earlier flow path keep their size. False when a residual-pressure check failed.
bool DimensioniereNachRWert(vxNetAnlage* installation);

// How the hydraulic balance ended.
enum class AbgleichEnde {
  Converged,  // norm at most 1 Pa
  Accepted,   // norm below 10 Pa when the steps stopped
  Capped,     // the step limit was reached above 10 Pa
  Stalled,    // the relaxation fell below 0.001 above 10 Pa
};
struct AbgleichErgebnis {
  bool success = false;
  AbgleichEnde end = AbgleichEnde::Stalled;
  int steps = 0;
  double norm = 0.0;  // Pa, the last one
  double relaxation = 1.0;
};
// The most steps of one balance.
constexpr int kAbgleichMaxSteps = 1000;

// One Newton step over the drains: Q ← Q − (P − A)·(r/2)/|D| for each siphonic flow path whose
// loss-per-flow sum D is not 0, the flows redistributed after each; answers the norm after it.
double AbgleichSchritt(vxNetAnlage* installation, double relaxation);
// Balances the drain flows until every siphonic flow path loses its available pressure; the
// relaxation is halved on every step without progress. Fails (and reports once) when it stalls
// or is capped above 10 Pa. The relaxation is kept on a siphonic installation's result record.
AbgleichErgebnis HydraulischerAbgleich(vxNetAnlage* installation);

// Pipe types of the siphonic flow paths from the drains: 1 up to the first branch (a single flow
// path: its house connection, or after its relief transition or transition to partial filling),
// downpipes (3) where a section falls at least max(DRUCKROHR_FALLLEITUNGSHOEHE, 0.5 m) at 60° or
// steeper (a single flow path from its third section on), collectors (4) after the first downpipe.
void SetzeDruckLeitungstypen(vxNetAnlage* installation);
// A section falls at least `least` metres at an angle of at least 60°.
bool IsSiphonicDownpipe(const vxNetTeilstrecke* s, double least);

// The fill time of a siphonic installation: volume (l) of its sections that are neither relief
// sections nor connection pipes, the sum of the drains' start-up flows (l/s), 1.2 · V / Qa
// rounded (0 without start-up flow).
struct AnlaufzeitErgebnis {
  double volume = 0.0;
  double flowSum = 0.0;
  double factor = 1.2;
  double seconds = 0.0;
};
AnlaufzeitErgebnis BerechneAnlaufzeit(vxNetAnlage* installation);
// The fill time, and a warning on the outlet above 60 s; false then.
bool PruefeAnlaufzeit(vxNetAnlage* installation, const AnlaufzeitErgebnis& values);

// Velocities and sizes after sizing: least velocity in the pressure part (downpipes the larger of
// both minima), greatest velocity and one size more in the relief part, DN 40 / di 32 mm at least.
// False when a relief section is not larger than the pressure pipe entering it.
bool PruefeGeschwindigkeiten(vxNetAnlage* installation);

// Required and delivered flow of the drains (l/s).
struct Volumenstrombilanz {
  double soll = 0.0;
  double ist = 0.0;
};
Volumenstrombilanz BerechneVolumenstrombilanz(const vxNetAnlage* installation);
// The share delivered, round(a / b · 100), 0 for b ≤ 1e-10.
int Leistungsanteil(double delivered, double required);
// Below 95 % an error (false), 95 … 99 % a note.
bool PruefeLeistungsbilanz(vxNetAnlage* installation);

// One siphonic installation: pipe types, flows from the design flows, sizing, fill time
// (method 2), the full balance when its outlet keeps that calculation mode, the checks after
// sizing.
bool DruckentwaesserungDimensionieren(vxNetAnlage* installation);
// The key figures of a siphonic installation: flow-path lengths and heights, sizes and the pipe
// length of its sections, each counted once.
void BerechneAnlagenkennwerte(vxNetAnlage* installation);
// The eccentric-reducer flags of the current network's siphonic sections that hold no siphonic
// roof drain: 0 none set, 1 all set, 2 both kinds.
int GetDruckstreckenMix();
// Every siphonic installation of the current network, then their flow balances when all were
// sized; the current installation kept. The eccentric-reducer setting, unless mixed (2), is given
// to the network's siphonic sections first.
bool DruckentwaesserungBerechnen();

// The listing of the current network's siphonic installations: per flow path A, its losses and
// residual pressure, its drain's flows, per section DN, di, v, λ, R, Σζ and the losses.
CString AwSiphonicListingText();

// The connection pipes (type 1) of the flow path below its drain, not fixed, and their candidate
// sizes: the size of the first section after them (the largest offered without one), then each
// next smaller offered size down to DN 40.
void SammleAnschlussleitungen(vxNetFliessweg* path, std::vector<vxNetTeilstrecke*>& sections, std::vector<int>& sizes);
// Tries the connection pipes at each candidate size, and the first ones one and two sizes smaller,
// and keeps the variation of the smallest residual (with DRUCKROHR_POSITIVDRUCKBILANZ the smallest
// within 0 … the allowed residual first); false without connection pipes.
bool VariiereAnschlussleitungen(vxNetFliessweg* path);

// The greatest inner diameter (mm) of each downpipe run at which it still starts: methods 1 and 2
// the diameter at which the run's flow reaches max(DRUCKROHR_WMIN, DRUCKROHR_WMIN_FALL), methods 0
// and 1 the start-up diameter of the roof hydraulics (the smaller of both for method 1); every
// other section -1. Stored as the sections' greatest diameter before sizing.
void BerechneAnlaufdurchmesser(vxNetAnlage* installation);
