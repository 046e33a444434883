// The partial flows of an installation: every flow path's end component fills a container that is
// merged into each section of the path; the usage-unit rules of the peak flow (which tapping points
// count, the bounds inside a unit), the split of mixed water and the hot-water demand at the heater.
#pragma once

#include <cstdint>

#include <afx/collections.h>

class FluxContainer;
class TwVerbraucher;
class vxNetAnlage;
class vxNetFliessweg;
class vxNetFliesswegSections;
class vxNetNutzungseinheit;
class vxNetTeilstrecke;

typedef CArray<vxNetFliessweg*, vxNetFliessweg*> vxNetFliesswegArray;
typedef CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> vxNetTeilstreckeArray;

// Fills the partial flows of every section of the installation.
void AccumulatePartialFlows(vxNetAnlage* installation);
// Decides which automatic tapping points count for the peak flow.
void SetTappingPointActivation(vxNetAnlage* installation);
// Appends the unit's found tapping points of the fixture type not yet visited, marks them visited and
// sorts the list by the length of their flow paths, shortest first.
void CollectUnitConsumersOfType(vxNetNutzungseinheit& unit, int32_t fixtureType,
                                CArray<TwVerbraucher*, TwVerbraucher*>& out);
// Scales the container to the cold or hot share of a mixed-water flow path at its mixing valve; true when
// the share is the hot one. Without a mixing valve nothing is scaled (warning) and the answer is false.
bool SplitMixedWaterFlows(vxNetAnlage* installation, const vxNetFliesswegSections& sections, FluxContainer& container);
// The usage-unit bounds of DIN 1988-300 on the sections.
void ApplyUsageUnitPeakFlowBounds(vxNetAnlage* installation, const vxNetFliesswegArray& paths);
// Marks visited the flow paths that end at a consumer below the feeding section and run through it.
void MarkFlowPathsBelowFeedingSection(vxNetTeilstrecke* feeding, const vxNetFliesswegArray& paths);
bool FlowPathContainsSection(const vxNetFliessweg* path, const vxNetTeilstrecke* section);
// The hot-water flow (m³/s) the installation's water heater must deliver, from the consumers' fitting
// flows at the settings' comfort level and their tapping temperatures.
double GetInstallationHotWaterDemand(vxNetAnlage* installation);
// The highest sub-network level of the installation's sections (0 without sub-networks).
int GetHighestSectionLevel(vxNetAnlage* installation);
