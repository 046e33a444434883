// The flow summary: merging, sums with the kind-3 rule, scaling and the station parts.
#include "netmodel/HzFlux.h"

#include <algorithm>
#include <cmath>

namespace {

using Part = HzFlux::HzPartialFlux;
using Parts = HzFlux::PartialFluxArray;

// An absolute, inclusive tolerance, applied alike to the heat and the mass flow maximum when kind
// 1 parts are compared in mergePartialFlux.
constexpr double kSameMaximum = 0.0001;

// Walks the parts from the last: each adds its value until the first part that switches to the
// maximum phase is met; from it on every part takes the larger of the result and its value.
// `take` answers whether a part counts and gives its value; `maxFrom` whether it starts the phase.
template <class Take, class MaxFrom>
double Walk(const Parts& parts, Take take, MaxFrom maxFrom) {
  // The order of the parts decides the result. With the values 4, 5 (kind 3), 3 from front to back
  // the walk goes 3, max(3, 5) = 5, max(5, 4) = 5. With the 5 moved to the front it goes 3, 3 + 4
  // = 7, max(7, 5) = 7.
  double result = 0.0;
  bool maximum = false;
  for (INT_PTR i = parts.GetSize() - 1; i >= 0; --i) {
    const Part& p = *parts[i];
    double v = 0.0;
    // A part that does not count is skipped before maxFrom is asked, so it can't start the maximum
    // phase either.
    if (!take(p, v)) continue;
    if (maxFrom(p)) maximum = true;
    result = maximum ? std::max(result, v) : result + v;
  }
  return result;
}

bool IsKind3(const Part& p) { return p.kind == 3; }

// A single kind is summed plainly, even kind 3; the maximum rule applies just to -1, which stands
// for all kinds. The sums of the single kinds can therefore exceed the total.
template <class Value>
double KindSum(const Parts& parts, int32_t kind, Value value) {
  if (kind != -1) {
    double sum = 0.0;
    for (INT_PTR i = 0; i < parts.GetSize(); ++i)
      if (parts[i]->kind == kind) sum += value(*parts[i]);
    return sum;
  }
  return Walk(
      parts,
      [&value](const Part& p, double& v) {
        v = value(p);
        return true;
      },
      IsKind3);
}

// The heating parts: kinds 0 and 2 with `plain`, kind 3 with `kind3`.
template <class Plain, class Kind3>
double HeatingWalk(const Parts& parts, Plain plain, Kind3 kind3) {
  // Kind 1 and other kinds are left out through `take`. Kind 3 counts and starts the maximum
  // phase, so the result is the larger of the two demands rather than their sum.
  return Walk(
      parts,
      [&](const Part& p, double& v) {
        if (p.kind == 0 || p.kind == 2) {
          v = plain(p);
          return true;
        }
        if (p.kind == 3) {
          v = kind3(p);
          return true;
        }
        return false;
      },
      IsKind3);
}

}  // namespace

HzFlux::HzFlux(const HzFlux& other) { *this = other; }

HzFlux::~HzFlux() { clear(); }

// Copies the parts one by one in their order, without merging, so both objects own separate parts.
// The self check is needed because clear() would delete the parts about to be copied.
HzFlux& HzFlux::operator=(const HzFlux& other) {
  if (this == &other) return *this;
  // clear() sets the mark to 0, so the target's own mark is put aside and restored; the source's
  // mark is not taken over.
  const uint8_t mark = bufferMark;
  clear();
  bufferMark = mark;
  for (INT_PTR i = 0; i < other.m_parts.GetSize(); ++i) addPartialFlux(*other.m_parts[i]);
  heatLoss = other.heatLoss;
  supplyOutletTemperature = other.supplyOutletTemperature;
  waterTemperature = other.waterTemperature;
  designSupplyTemperature = other.designSupplyTemperature;
  designReturnTemperature = other.designReturnTemperature;
  return *this;
}

// The array holds owning raw pointers, so the parts are deleted before the array is emptied.
// Pointers handed out by splitStationParts dangle afterwards.
void HzFlux::clear() {
  for (INT_PTR i = 0; i < m_parts.GetSize(); ++i) delete m_parts[i];
  m_parts.RemoveAll();
  heatLoss = supplyOutletTemperature = waterTemperature = designSupplyTemperature = designReturnTemperature = 0.0;
  bufferMark = 0;
}

// Appends an owned copy at the end, even if a part of the same kind exists; merging is left to
// mergePartialFlux.
void HzFlux::addPartialFlux(const HzPartialFlux& part) { m_parts.Add(new HzPartialFlux(part)); }

// Adds the part to a matching held one, or appends a copy if there is none. Flows at 100 and
// consumer counts add up, while the held part's Glz values stay unchanged. Kind -1 is dropped, as
// the queries use it for all kinds.
void HzFlux::mergePartialFlux(const HzPartialFlux& part) {
  if (part.kind == -1) return;
  for (INT_PTR i = m_parts.GetSize() - 1; i >= 0; --i) {
    HzPartialFlux& p = *m_parts[i];
    if (p.kind != part.kind) continue;
    // These kinds merge whatever their maxima are, and the larger maximum stays: flows of 1000 and
    // 500 with maxima of 600 and 400 give a flow of 1500 and a maximum of 600.
    if (p.kind == 0 || p.kind == 2 || p.kind == 3) {
      p.heatFlow100 += part.heatFlow100;
      p.massFlow100 += part.massFlow100;
      p.consumerCount += part.consumerCount;
      p.maxHeatFlow = std::max(p.maxHeatFlow, part.maxHeatFlow);
      p.maxMassFlow = std::max(p.maxMassFlow, part.maxMassFlow);
      return;
    }
    // Kind 1 parts merge just when both maxima agree, so different peak demands remain separate
    // parts: mass flow maxima of 0.20 and 0.25 stay apart.
    if (p.kind == 1 && std::fabs(p.maxHeatFlow - part.maxHeatFlow) <= kSameMaximum &&
        std::fabs(p.maxMassFlow - part.maxMassFlow) <= kSameMaximum) {
      p.heatFlow100 += part.heatFlow100;
      p.massFlow100 += part.massFlow100;
      p.consumerCount += part.consumerCount;
      return;
    }
  }
  addPartialFlux(part);
}

// Merges from the last part to the first, so parts without a match are appended in reverse order:
// kinds 0, 3 added to an empty flux become 3, 0. Adding a flux to itself goes through a copy, so
// the parts read don't change during the merge.
void HzFlux::add(const HzFlux& other) {
  if (this == &other) {
    const HzFlux copy(other);
    add(copy);
    return;
  }
  for (INT_PTR i = other.m_parts.GetSize() - 1; i >= 0; --i) mergePartialFlux(*other.m_parts[i]);
}

// The maxima, the consumer counts and the temperatures are not scaled.
void HzFlux::scale(double factor) {
  for (INT_PTR i = 0; i < m_parts.GetSize(); ++i) {
    HzPartialFlux& p = *m_parts[i];
    p.heatFlowGlz *= factor;
    p.massFlowGlz *= factor;
    p.heatFlow100 *= factor;
    p.massFlow100 *= factor;
  }
}

int32_t HzFlux::getConsumerCount(int32_t kind) const {
  int32_t count = 0;
  for (INT_PTR i = 0; i < m_parts.GetSize(); ++i)
    if (kind == -1 || m_parts[i]->kind == kind) count += m_parts[i]->consumerCount;
  return count;
}

// A plain sum even for -1; the kind 3 maximum rule is not applied here.
double HzFlux::getMaxMassFlowSum(int32_t kind) const {
  double sum = 0.0;
  for (INT_PTR i = 0; i < m_parts.GetSize(); ++i)
    if (kind == -1 || m_parts[i]->kind == kind) sum += m_parts[i]->maxMassFlow;
  return sum;
}

double HzFlux::getHeatFlow100(int32_t kind) const {
  return KindSum(m_parts, kind, [](const Part& p) { return p.heatFlow100; });
}

double HzFlux::getMassFlow100(int32_t kind) const {
  return KindSum(m_parts, kind, [](const Part& p) { return p.massFlow100; });
}

double HzFlux::getMassFlowGlz(int32_t kind) const {
  return KindSum(m_parts, kind, [](const Part& p) { return p.massFlowGlz; });
}

// For all kinds the heat follows the part that sets the mass flow. With kind 3 at mass 5, heat 100
// in front of kind 0 at mass 8, heat 160, the total mass is 8, not 5, so the heat of the others,
// 160, is returned.
double HzFlux::getHeatFlowGlz(int32_t kind) const {
  const auto heat = [](const Part& p) { return p.heatFlowGlz; };
  const double h = KindSum(m_parts, kind, heat);
  if (kind != -1) return h;
  const Part* front = nullptr;  // the kind-3 part nearest to the front
  for (INT_PTR i = 0; i < m_parts.GetSize() && !front; ++i)
    if (m_parts[i]->kind == 3) front = m_parts[i];
  if (!front) return h;
  // The exact comparison works because std::max passes on the winning value unchanged; equality
  // means that the front kind 3 part covers the total mass flow.
  if (front->massFlowGlz == getMassFlowGlz(-1)) return h;
  double others = 0.0;
  for (INT_PTR i = 0; i < m_parts.GetSize(); ++i)
    if (m_parts[i] != front) others += m_parts[i]->heatFlowGlz;
  return others;
}

double HzFlux::getMassFlowGlzOhneTW() const {
  const auto v = [](const Part& p) { return p.massFlowGlz; };
  return HeatingWalk(m_parts, v, v);
}

// The kinds 0 and 2 enter with their value at 100, but kind 3 enters with its Glz value;
// getHeatFlow100OhneTW does the same for heat.
double HzFlux::getMassFlow100OhneTW() const {
  return HeatingWalk(
      m_parts, [](const Part& p) { return p.massFlow100; }, [](const Part& p) { return p.massFlowGlz; });
}

double HzFlux::getHeatFlowGlzOhneTW() const {
  const auto v = [](const Part& p) { return p.heatFlowGlz; };
  return HeatingWalk(m_parts, v, v);
}

double HzFlux::getHeatFlow100OhneTW() const {
  return HeatingWalk(
      m_parts, [](const Part& p) { return p.heatFlow100; }, [](const Part& p) { return p.heatFlowGlz; });
}

// Orders by falling maximum mass flow. NaN goes behind every number and equals another NaN;
// without that rule the comparison would not be a valid ordering for the sort.
int HzFlux::ComparePartialFluxMaxMassFlow(const HzPartialFlux* a, const HzPartialFlux* b) {
  const double x = a->maxMassFlow, y = b->maxMassFlow;
  if (std::isnan(x) || std::isnan(y)) return std::isnan(x) == std::isnan(y) ? 0 : std::isnan(x) ? 1 : -1;
  return x > y ? -1 : y > x ? 1 : 0;
}

// The lists receive pointers to this flux's own parts, kind 2 as heating and kind 1 as hot water.
// The caller must not delete them, nor use them after this flux is cleared, assigned or destroyed.
void HzFlux::splitStationParts(PartialFluxArray& heating, PartialFluxArray& hotWater) const {
  heating.RemoveAll();
  hotWater.RemoveAll();
  for (INT_PTR i = m_parts.GetSize() - 1; i >= 0; --i) {
    if (m_parts[i]->kind == 2) heating.Add(m_parts[i]);
    if (m_parts[i]->kind == 1) hotWater.Add(m_parts[i]);
  }
  const auto byMassFlow = [](PartialFluxArray& list) {
    if (list.GetSize() < 2) return;
    // The sort is stable, so parts with equal maxima keep the back-to-front order in which the
    // loop above collected them.
    std::stable_sort(list.GetData(), list.GetData() + list.GetSize(),
                     [](const Part* a, const Part* b) { return ComparePartialFluxMaxMassFlow(a, b) < 0; });
  };
  byMassFlow(heating);
  byMassFlow(hotWater);
}
