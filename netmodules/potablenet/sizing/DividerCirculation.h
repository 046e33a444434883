// The hot-water circulation through the ring of a flow divider: the divider's circulation loss,
// the flows around its ring (a divider with valve data balances them against its characteristic)
// and the temperatures along the ring, mixed at the divider.
#pragma once

#include <afx/collections.h>

class TwVenturiDuese;
class vxNetAnlage;
class vxNetTeilstrecke;

typedef CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> vxNetTeilstreckeArray;

// Every section from the last to the first gets the volume flows (l/s) as mass flows at its mean
// temperature in the sets of the current calculation case (0, 1 and 3 normal; 0 and 2
// disinfection), so do its components; then its circulation loss and temperatures.
void SetRingZirkulationsstroeme(const vxNetTeilstreckeArray& sections, double normal, double disinfection);
// Σ |Δp · 0.01| / (1000 q)² over the sections whose circulation volume flow q (m³/s) is not 0, Δp
// the section's circulation loss (Pa) of normal operation and of disinfection: hPa per (l/s)².
void SumRingZirkulationswiderstand(const vxNetTeilstreckeArray& sections, double& normal, double& disinfection);

namespace TWLoop {
constexpr int kMaxCirculationPasses = 100;

// The divider's circulation loss for the current case: from its through curve with valve data,
// else the sum of its ring's sections (the closure last, summed from the last to the first).
void calcDuesenRingDruckverlust(vxNetAnlage* installation, TwVenturiDuese* divider);
// The circulation flows and temperatures around the divider's ring; false without ring or when a
// ring section has no circulation results.
bool calcDuesenZirkulation(vxNetAnlage* installation, TwVenturiDuese* divider);
// How the circulation flow through a divider's ring ended.
enum class DividerFlowEnd : int {
  kDone = 0,
  kNoFlow = 1,  // no data row, or too little circulation flow: the ring carries nothing
  kNoRing = 2,  // no divider or no sections
};
// The circulation flow through the ring of a divider with valve data, by Newton's method on
// (a + C) Q|Q| + b Q + c = P for normal operation and disinfection.
DividerFlowEnd solveDuesenZirkulation(TwVenturiDuese* divider, const vxNetTeilstreckeArray& sections);
}  // namespace TWLoop
