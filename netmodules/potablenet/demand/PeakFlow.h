// Peak flows of the pipe sections by the calculation standard of the module settings: the curves of
// DIN 1988-3 and DIN 1988-300, Vewin, SVGW W3, NF DTU 60.11 and the US codes; the building-type support,
// the flow limitation behind water heaters and the recalculation of every installation.
#pragma once

#include <cstdint>

class FluxContainer;
class TwVerbraucher;
class vxNetAnlage;
class vxNetTeilstrecke;

// Partial flows, peak flows and the ring-line step of every installation of the current network.
void RecalculateDurchfluesse();
// The peak flows of the installation's sections (m³/s, on each section and its components) by the
// standard; an unknown standard computes nothing.
void CalculatePeakFlows(vxNetAnlage* installation);
void CalculatePeakFlowsDin(vxNetAnlage* installation);
void CalculatePeakFlowsVewin(vxNetAnlage* installation);
void CalculatePeakFlowsSvgw(vxNetAnlage* installation);
void CalculatePeakFlowsNfDtu(vxNetAnlage* installation);
void CalculatePeakFlowsUs(vxNetAnlage* installation);

// The curves (flows in m³/s). Above 500 l/s DIN 1988-300 warns and goes on; an unsupported building type
// is reported and gives the sum itself.
double GetPeakFlowDin1988_300(vxNetAnlage* installation, int32_t buildType, double sumFlow);
double GetPeakFlowDin1988_3(vxNetAnlage* installation, int32_t buildType, double sumFlow, double maxSingleFlow);
// DIN 1988-300 under standard 3, else DIN 1988-3.
double GetPeakFlowForBuildType(vxNetAnlage* installation, int32_t buildType, double sumFlow, double maxSingleFlow);
// The section's percentage / 100 when above 0, else 1.
float GetSimultaneityPercentFactor(const vxNetTeilstrecke* section);
// Whether the standard of the settings supports the building type; with `report` an unsupported one is
// reported as an error of the installation.
bool IsBuildTypeSupported(vxNetAnlage* installation, int32_t buildType, bool report);
// The total fixture units when the container carries flag 128 or the consumer has cold and hot
// connections; else the hot ones for a medium with bit 2, else the cold ones.
double GetFixtureUnitsForMedium(const FluxContainer& container, uint32_t medium, const TwVerbraucher* consumer);
// Limits the hot peak flows behind water heaters whose flow limitation is on (DIN standards).
void ApplyFlowLimitation(vxNetAnlage* installation);
void LimitPeakFlowInSubtree(vxNetTeilstrecke* section, double limit);
// Sets the building type and percentage (outside 0 to 100: 100) of the section and everything it feeds,
// and stores them into the components.
void SetSectionBuildType(vxNetTeilstrecke* section, int32_t buildType, float percentage);

// The section's peak flow (m³/s), as the peak-flow steps write it.
double GetSectionPeakFlow(const vxNetTeilstrecke* section);
