// The sums over a pipe section's usage-unit map.
#pragma once

#include <cstdint>

#include "netmodel/vxNetTeilstrecke.h"

// The values of the section's usage-unit map: their sum, a key's presence,
// a key's value (0 when absent).
int32_t SumMapValues(const vxNetTeilstrecke::UsageUnitData& data);
bool MapContainsKey(const vxNetTeilstrecke::UsageUnitData& data, int32_t key);
int32_t MapValueOrZero(const vxNetTeilstrecke::UsageUnitData& data, int32_t key);
// The sum over the usage units that the settings' list keeps under the key.
int32_t SumUsageUnitValues(const vxNetTeilstrecke::UsageUnitData& data, int32_t key);
// Empties the map and zeroes the eight values.
void ResetUsageUnitRecord(vxNetTeilstrecke::UsageUnitData& data);
