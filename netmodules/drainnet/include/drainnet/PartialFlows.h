// The gathering of the partial flows over an installation's flow paths into its sections'
// containers, and the discarding of the captured network.
#pragma once

#include <cstdint>

class vxNetAnlage;

// Each flow path numbered from its outlet end (level 0); a section whose last component is a
// lifting plant, or a drain with exactly two connections, raises the level of those above it.
// The installation keeps the highest level (0 without flow paths).
void NumberSectionLevels(vxNetAnlage& installation);

// The levels numbered, every component's medium set, every section's container emptied; then,
// from the highest level down to 0, each flow path walked from its upstream end: sections of a
// higher level are passed over, those of the level take the running flows (a section whose last
// component adds flows starts afresh), the first section of a lower level ends the walk.
void GatherPartialFluxes(vxNetAnlage& installation);

// Deletes the current network container and the module's component pool and sets the network
// state of the settings to 0 (not captured).
void ResetCapturedNetwork();
