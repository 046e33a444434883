// Saving the components' records section by section, their label attribute
// data, the flow directions and the start of the calculation.
#include "netmodel/vxNetContainer.h"

bool vxNetContainer::saveAllTeilstrecken() { return true; }

void vxNetContainer::writeLabelAttributes(int32_t, int32_t, bool, int, int) {}

void vxNetContainer::writeAllLabelAttributes(bool showMarked, int first, int second) {
  writeLabelAttributes(0, -1, showMarked, first, second);
}

void vxNetContainer::writeLabelAttributesOf(vxNetBauteil*, bool, int, int) {}

void vxNetContainer::prepareFlowDirections() {}

void vxNetContainer::runCalculation() {}

void vxNetContainer::setAllBauteileVisited(bool) {}

bool vxNetContainer::restoreAllColors() { return false; }
