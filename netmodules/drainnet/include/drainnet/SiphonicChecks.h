// The construction checks of a siphonic installation, the helpers over its flow paths, the
// sizing of its relief sections, the bisection sizing, the start-up condition, the checks before
// sizing and the static pressures after it.
#pragma once

#include <vector>

class CDachflaeche;
class vxNetAnlage;
class vxNetFliessweg;
class vxNetTeilstrecke;

// A siphonic flow path at height 0 or below, one error each; true when any was found.
bool CheckNegativeHeights(vxNetAnlage* installation);
// Some but not all siphonic flow paths hold a relief transition: one hint, false.
bool CheckReliefSections(vxNetAnlage* installation);
// A section narrower than the one above it that is neither a downpipe nor vertical; false then.
bool CheckReductions(vxNetAnlage* installation);
// A downpipe section wider than the downpipe section above it; false then.
bool CheckStackWidening(vxNetAnlage* installation);
// A downpipe with one section above it that is no downpipe and narrower; false then.
bool CheckStackInletWidening(vxNetAnlage* installation);
// The pipe below a drain shorter than twice its nominal size (mm); false then.
bool CheckDrainConnectionLength(vxNetAnlage* installation);
// A drain more than 1 m above or below the first; the first such flow path reported; true then.
bool CheckDrainHeightDifferences(vxNetAnlage* installation);
// A component that does not belong in a siphonic system, or a branch outside 40° … 60°; true
// when any was found.
bool CheckSiphonicComponents(vxNetAnlage* installation);

// Every siphonic flow path sums its sections again.
void UpdateSiphonicFliesswege(vxNetAnlage* installation);
// Every siphonic section takes its sizes back to the fixed or drawn ones.
void ResetSiphonicDimensions(vxNetAnlage* installation);
int CountSiphonicFliesswege(const vxNetAnlage* installation);
// False when a siphonic section that is not the drain's own has a fixed size.
bool HasNoFixedSizes(const vxNetAnlage* installation);
// round(a / b · 100), 0 for b ≤ 1e-10.
double PercentOf(double a, double b);
// The sections below a relief transition carry the relief mark; the others not.
void MarkReliefSections(vxNetAnlage* installation);

// Every siphonic section of the installation (of the network without one) that holds no siphonic
// roof drain takes the eccentric-reducer flag (value not 0) and writes its records to its
// components; the number of sections whose records were all taken.
int SetSiphonicSectionFlag(int value, vxNetAnlage* installation);
// The relief sections' greatest velocity (m/s): the siphonic settings', 10 for the one
// manufacturer text that names its own relief rule.
double ReliefVelocity();

// The sections below each flow path's relief transition, sized for the greatest relief velocity
// and at least one size above the section holding the transition; a fixed size that does not
// fit is reported.
void DimensionReliefSections(vxNetAnlage* installation);
// Sizes the flow path's free sections for gradients between `low` and `high` (Pa/m) until the
// residual pressure is nearly 0, and keeps the sizes of a positive residual.
void BisectResidualPressure(vxNetFliessweg* path, double low, double high);
// The flow paths one after the other, the least available gradient first, each sized by the
// bisection; false when a residual-pressure check failed.
bool DimensioniereBisektion(vxNetAnlage* installation);

// Methods 0 and 1: every downpipe run's inner diameter against the start-up diameter at its top,
// with a start-up record per flow path's first downpipe.
void PruefeAnlaufbedingung(vxNetAnlage* installation);

// Before sizing: the roof elements, negative heights, components, reverse slopes, transitions,
// cleaning openings and relief sections. True when the sizing must not run.
bool PruefeDruckKonstruktion(vxNetAnlage* installation);
// Reverse slope of more than 10 drawing units along a siphonic section: a warning each.
void PruefeGegengefaelle(vxNetAnlage* installation);
// Before sizing: the drains' height differences.
void PruefeDachflaechen(vxNetAnlage* installation);
// The design rain (and the century rain of an emergency system) of a siphonic installation; false
// when one is missing or the century rain is below the design rain.
bool PruefeRegenspenden(vxNetAnlage* installation);

// After sizing: the static flow pressure of each pressure section against the method's least
// pressure and its pipe system's limits; false when below the method's least pressure.
bool PruefeDruecke(vxNetAnlage* installation);
// The roof elements the drains of the installation's flow paths (the network's with null) are
// assigned to, each once, in the order first met.
std::vector<CDachflaeche*> RoofElementsOf(const vxNetAnlage* installation);
// A gutter and a roof area on one siphonic installation (an error); the installation's connected
// and effective areas are kept. True when the sizing must not run.
bool PruefeRinnenUndDachflaechen(vxNetAnlage* installation);
// A siphonic drain outside every roof element of a network that has some; true when found.
bool PruefeDruckablaufZuordnung(vxNetAnlage* installation);
// Emergency drains on emergency systems ending at an emergency overflow, normal drains on the
// others; false when a drain is on the wrong kind of system.
bool PruefeNotentwaesserung(vxNetAnlage* installation);
// Drains of one roof area (normal and emergency apart) more than 20 m (rounded) from the nearest
// other; false then.
bool PruefeAblaufabstaende(vxNetAnlage* installation);
// Every roof element whose drains' areas do not add up to its area; false then.
bool PruefeAblaufflaechen();
// Each drain's flow against its capacity at its water level, and siphonic drains run too lightly;
// false when a drain with its own product record is overloaded.
bool PruefeAblaufleistung(vxNetAnlage* installation);
bool PruefeAblaufleistungen();
// A roof element above 5000 m² served by the installation, runoff coefficients apart by more than
// 0.05.
void PruefeDachflaechenDerAnlage(vxNetAnlage* installation);
// Drain placement, emergency drainage and rain values (false when one fails), then the spacing.
bool PruefeDachentwaesserungAnlage(vxNetAnlage* installation);
// Every installation's checks, then the drain areas; false when one fails.
bool PruefeDachentwaesserungVorab();
