// Pipe sizing of an installation: first by maximum velocity, then by the pressure gradient of the
// most unfavourable flow path, sizing along falling pressure, resizing for a negative remaining
// pressure, flushing devices and the minimum flow pressure check.
#pragma once

#include <cstdint>

#include "netmodel/vxNetAnlage.h"
#include "sizing/SizingRun.h"

class vxNetBauteil;
class vxNetFliessweg;

// The steps work on the run's installation.
// Every section by its velocity limit and minimum size, sub-network by sub-network.
void rodevuzeDimensionierungWmax(SizingRun& run);
// The flow paths by the target gradient of the most unfavourable one, stage by stage.
void rodevuzeDimensionierungRwert(SizingRun& run);
// Sizing along falling pressure (TW_DIMFALLEND).
void rodevuzeDimensioniereFallend(SizingRun& run);
// True when any flow path had a negative remaining pressure. `balancesHeld`: every flow path's
// balance is the one of all its sections as they are (a full calculation was the last change), so
// it is taken again only for the flow paths whose sections are enlarged here.
bool ResizeForNegativeRestPressure(SizingRun& run, bool balancesHeld = false);
// True when a flushing flow was set.
bool dimensioniereSpuelEinrichtungen(vxNetAnlage* installation);
// Reports flow paths whose end lacks its minimum flow pressure; true.
bool CheckMindestfliessdruck(SizingRun& run);

// The candidate with the smallest available gradient (Pa/m) below `gradient` among those not
// visited that have an end component and at least `stage` stages, picked as the R-value sizing picks
// its next flow path (the first of equal ones); its gradient goes to `gradient`.
// In the first pass also the cold and hot ones of sub-network 0 (not starting at a linked riser
// inlet) with the smallest gradient. Each candidate's balance of the stage is recalculated. False
// when none is left.
bool FindUnguenstigsterFliessweg(SizingRun& run, const vxNetFliesswegArray& candidates, vxNetFliessweg*& path,
                                 vxNetAnlage::ungFliesswegDaten& cold, vxNetAnlage::ungFliesswegDaten& hot,
                                 double& gradient, bool firstPass, int stage);
// Sizes the flow path's sections of the stage that are not visited for the target gradient (Pa/m).
void DimensioniereFliesswegFuerR(SizingRun& run, vxNetFliessweg* path, double targetR, int stage);
// The pressure surplus (Pa) of the stage after sizing for the target gradient.
double RestdruckFuerR(SizingRun& run, vxNetFliessweg* path, double targetR, int stage);
// Halves [lower, upper] (surplus at the lower end >= 0, negative at the upper) down to the
// tolerance and leaves the flow path sized at the end that keeps the pressure.
void BisektionRwert(SizingRun& run, vxNetFliessweg* path, double lower, double upper, double surplusLower, int stage);
// (b - a) / 20 when b > a and that is below 0.01, else 0.01.
double GetBisektionToleranz(double a, double b);
// Sizes the flow path for the most unfavourable gradient M (Pa/m) by the support points M/2, M,
// 2M and 20M and halving between them.
void DimensioniereFliesswegBisektion(SizingRun& run, vxNetFliessweg* path, double m, int stage);
// The same by a root search between 0 and 20M (the "KAPLUX" variant).
void DimensioniereFliesswegNullstelle(SizingRun& run, vxNetFliessweg* path, double m, int stage);
// Upper DN of the section at `index`: the DN of the first visited section (DN above 0) from it
// upstream, or with TW_DIMFALLEND a fixed one met before; -1 when none.
int32_t GetObergrenzeNennweite(const vxNetFliesswegSections& sections, INT_PTR index);
// Gives the first section from the end (of the stage, -1 all) that is smaller than its upstream
// neighbour the next released DN; true when a section was enlarged.
bool dimensioniereBearbFliessweg(vxNetFliessweg* path, int stage);
// Raises sections to the largest DN downstream of them; warns where it cannot. True when a section
// was changed. Within a pass of the run (beginWalks), walks known to be quiet are left out.
bool CheckFallendeDimensionierung(SizingRun& run, vxNetFliessweg* path);
// The installation's flow paths with an end component that pass the component; true when any.
bool CollectFliesswegeAbBauteil(vxNetAnlage* installation, const vxNetBauteil* component, vxNetFliesswegArray& paths);
// The component that starts the flow path's pressure stage; null when the stage does not exist.
vxNetBauteil* GetDruckstufenBauteil(const vxNetFliessweg* path, int stage);
