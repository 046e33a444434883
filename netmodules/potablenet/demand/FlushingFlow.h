// The flushing flow: the velocities or Reynolds numbers of the pipe sections while chosen consumers
// draw alone, kept in each section's hygiene value for the hygiene views and the divider checks.
#pragma once

#include <cstdint>
#include <vector>

class vxNetBauteil;
class vxNetTeilstrecke;

// The hygiene value of a section carrying `flow` (m³/s): the velocity in m/s for mode 1, else the
// Reynolds number at the cold-water temperature of the settings; 0 without flow (|Q| ≤ 1e-9 m³/s)
// or without a cross-section.
double FlushingDisplayValue(const vxNetTeilstrecke& section, double flow, int32_t mode);

// With only the consumers of the list drawing their design flows, every section of the network
// (ring closures included) gets its flushing display value; then the flows are distributed again as
// usual, the consumers' only-tap flags are cleared and a sized network counts as captured only.
// Entries that are no consumer are passed over; nothing happens without a network.
void CalculateSpuelstroemung(int32_t mode, const std::vector<vxNetBauteil*>& consumers);
