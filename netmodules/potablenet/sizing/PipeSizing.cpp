#include "sizing/PipeSizing.h"

// Sizing steps not yet in place: the driver runs them as no-ops.
void rodevuzeDimensionierungWmax(vxNetAnlage*) {}
void rodevuzeDimensionierungRwert(vxNetAnlage*) {}
void rodevuzeDimensioniereFallend(vxNetAnlage*) {}
bool ResizeForNegativeRestPressure(vxNetAnlage*) { return false; }
bool dimensioniereSpuelEinrichtungen(vxNetAnlage*) { return false; }
bool CheckMindestfliessdruck(vxNetAnlage*) { return true; }
