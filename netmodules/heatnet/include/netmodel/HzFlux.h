// The flow summary of a heating or cooling pipe section: the partial flows
// that pass it, kept apart by kind of consumer, with the section's heat loss
// and temperatures of the design case.
#pragma once

#include <cstdint>

#include <afx/collections.h>

class HzFlux {
 public:
  // One consumer's (or several merged consumers') demand.
  struct HzPartialFlux {
    // -1 none (ignored when merged); 0 heating or cooling consumer; 1 apartment-station hot
    // water; 2 apartment-station heating; 3 a part whose larger value wins; others never merge.
    int32_t kind = -1;
    int32_t consumerCount = 0;
    double maxHeatFlow = 0.0;  // W
    double maxMassFlow = 0.0;  // kg/s
    double heatFlowGlz = 0.0;  // W, with simultaneity
    double massFlowGlz = 0.0;  // kg/s, with simultaneity
    double heatFlow100 = 0.0;  // W, without simultaneity
    double massFlow100 = 0.0;  // kg/s, without simultaneity
  };
  typedef CArray<HzPartialFlux*, HzPartialFlux*> PartialFluxArray;
  // -1 when a has the greater maximum mass flow, +1 when b has, 0 when equal; a value that is not
  // a number sorts after every number.
  static int ComparePartialFluxMaxMassFlow(const HzPartialFlux* a, const HzPartialFlux* b);

  HzFlux() = default;
  HzFlux(const HzFlux& other);
  ~HzFlux();
  // Copies the parts and the five totals, not the buffer mark.
  HzFlux& operator=(const HzFlux& other);

  // Deletes every part, zeroes the totals and the buffer mark.
  void clear();
  // Appends a copy.
  void addPartialFlux(const HzPartialFlux& part);
  // Merges into a part of the same kind (searched from the last) or appends a copy.
  void mergePartialFlux(const HzPartialFlux& part);
  // Merges each part of the other, from its last to its first.
  void add(const HzFlux& other);
  // Multiplies the simultaneous and 100% heat and mass flows of every part.
  void scale(double factor);

  // Sums over the parts of a kind, or of all parts for -1.
  int32_t getConsumerCount(int32_t kind = -1) const;
  double getMaxMassFlowSum(int32_t kind = -1) const;
  // For -1 the parts are walked from the last: summed until a kind-3 part is met, the larger
  // value from it on.
  double getHeatFlow100(int32_t kind = -1) const;
  double getMassFlow100(int32_t kind = -1) const;
  double getMassFlowGlz(int32_t kind = -1) const;
  // For -1 the heat flow follows the side that carries the larger mass flow.
  double getHeatFlowGlz(int32_t kind = -1) const;
  // Over the heating parts (kinds 0, 2 and 3) only.
  double getMassFlowGlzOhneTW() const;
  double getMassFlow100OhneTW() const;
  double getHeatFlowGlzOhneTW() const;
  double getHeatFlow100OhneTW() const;
  // The kind-2 parts into `heating`, the kind-1 parts into `hotWater`, each by maximum mass
  // flow, largest first. The pointers are the summary's own, valid while it is unchanged.
  void splitStationParts(PartialFluxArray& heating, PartialFluxArray& hotWater) const;

  const PartialFluxArray& getParts() const { return m_parts; }

  double heatLoss = 0.0;                 // W, given off by the section's pipes
  double supplyOutletTemperature = 0.0;  // K, 0 while not computed
  double waterTemperature = 0.0;         // K
  double designSupplyTemperature = 0.0;  // K
  double designReturnTemperature = 0.0;  // K
  uint8_t bufferMark = 0;

 private:
  PartialFluxArray m_parts;  // owned
};
