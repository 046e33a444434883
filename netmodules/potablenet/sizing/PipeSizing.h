// Pipe sizing of an installation: first by maximum velocity, then by the pressure gradient of the
// most unfavourable flow path, sizing along falling pressure, resizing for a negative remaining
// pressure, flushing devices and the minimum flow pressure check.
#pragma once

class vxNetAnlage;

// Every section by its velocity limit and minimum size, sub-network by sub-network.
void rodevuzeDimensionierungWmax(vxNetAnlage* installation);
// The flow paths by the target gradient of the most unfavourable one, stage by stage.
void rodevuzeDimensionierungRwert(vxNetAnlage* installation);
// Sizing along falling pressure (TW_DIMFALLEND).
void rodevuzeDimensioniereFallend(vxNetAnlage* installation);
// True when any flow path had a negative remaining pressure.
bool ResizeForNegativeRestPressure(vxNetAnlage* installation);
// True when a flushing flow was set.
bool dimensioniereSpuelEinrichtungen(vxNetAnlage* installation);
// Reports flow paths whose end lacks its minimum flow pressure; true.
bool CheckMindestfliessdruck(vxNetAnlage* installation);
