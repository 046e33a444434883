// The sums over a pipe section's usage-unit map.
#include "potablenet/UsageUnitSums.h"

#include "demand/Nutzungseinheit.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"

// Adds up and looks up the counts a pipe section keeps per integer key; an absent key reads as 0,
// and an empty map sums to 0.
int32_t SumMapValues(const vxNetTeilstrecke::UsageUnitData& data) {
  int32_t sum = 0;
  for (const auto& [key, value] : data.counts) sum += value;
  return sum;
}

bool MapContainsKey(const vxNetTeilstrecke::UsageUnitData& data, int32_t key) { return data.counts.count(key) > 0; }

int32_t MapValueOrZero(const vxNetTeilstrecke::UsageUnitData& data, int32_t key) {
  const auto it = data.counts.find(key);
  return it == data.counts.end() ? 0 : it->second;
}

// Here `key` is looked up in the settings' build type map, not in the counts. If it leads to 3 and
// 7 and the counts are {3: 2, 9: 5}, the sum is 2: 7 is absent and 9 is not asked for.
int32_t SumUsageUnitValues(const vxNetTeilstrecke::UsageUnitData& data, int32_t key) {
  C1988Config* c = GetModuleSettings();
  if (!c) return 0;
  int32_t sum = 0;
  const auto range = c->getNutzungseinheiten().getBuildTypeMap().equal_range(key);
  for (auto it = range.first; it != range.second; ++it) sum += MapValueOrZero(data, it->second);
  return sum;
}

void ResetUsageUnitRecord(vxNetTeilstrecke::UsageUnitData& data) {
  data.counts.clear();
  for (double& v : data.values) v = 0.0;
}
