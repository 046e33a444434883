// The closing checks of a capture (components without flow path, schematic
// symbols in a plan view) and the derivations the calculation reads.
#include "netmodel/vxNetContainer.h"

int vxNetContainer::checkBauteileOhneFliessweg() { return 1; }

int vxNetContainer::checkSchemaSymbols() { return 1; }

void vxNetContainer::accumulateResults() {}

void vxNetContainer::markAfterVerteiler() {}

void vxNetContainer::assignVenturiVerbraucher() {}
