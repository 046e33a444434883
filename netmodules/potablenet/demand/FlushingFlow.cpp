// The flushing flow of chosen consumers: a flow distribution in which only they draw, the sections'
// velocities or Reynolds numbers, and the normal distribution afterwards.
#include "demand/FlushingFlow.h"

#include <cmath>

#include "demand/PeakFlow.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationState.h"

namespace {

// Clears the only-tap flags it set, also when the distribution throws.
class OnlyTapFlags {
 public:
  // Null entries and components that are not consumers fail the cast and are skipped.
  explicit OnlyTapFlags(const std::vector<vxNetBauteil*>& consumers) {
    for (vxNetBauteil* c : consumers)
      if (auto* consumer = dynamic_cast<TwVerbraucher*>(c)) {
        consumer->einzelauswertung = true;
        m_set.push_back(consumer);
      }
  }
  ~OnlyTapFlags() { clear(); }
  // Not copyable: a copy's destructor would clear the flags while the original still needs them.
  OnlyTapFlags(const OnlyTapFlags&) = delete;
  OnlyTapFlags& operator=(const OnlyTapFlags&) = delete;
  // Emptying the list makes the destructor's later call do nothing after an explicit clear().
  void clear() {
    for (TwVerbraucher* consumer : m_set) consumer->einzelauswertung = false;
    m_set.clear();
  }

 private:
  std::vector<TwVerbraucher*> m_set;
};

void StoreDisplayValues(vxNetTeilstreckeArray& sections, int32_t mode) {
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (vxNetTeilstrecke* s = sections[i])
      s->setHygieneValue(FlushingDisplayValue(*s, s->getDruckverlust().flow, mode));
}

}  // namespace

// Mode 1 gives the velocity, any other mode the Reynolds number v · d / ν. With 0.0002 m³/s
// through 0.0002 m² the velocity is 1 m/s; at d = 0.016 m and ν = 1.3e-6 m²/s that is about 12300.
double FlushingDisplayValue(const vxNetTeilstrecke& section, double flow, int32_t mode) {
  const double area = section.getDimension().getFlowArea();
  // The negated comparisons also catch NaN; flows up to 1e-6 l/s count as standstill.
  if (!(std::fabs(flow * 1000.0) > 1e-6) || !(area > 0.0)) return 0.0;
  const double v = std::fabs(flow) / area;
  if (mode == 1) return v;
  const C1988Config* settings = GetModuleSettings();
  // Without settings the viscosity is taken at 283.15 K, which is 10 °C.
  const double nu = GetWasserViskositaet(settings ? settings->coldWaterTemperature : 283.15);
  const double d = section.getDimension().getHydraulicDiameter();
  return v > 0.0 && d > 0.0 && nu > 0.0 ? v * d / nu : 0.0;
}

void CalculateSpuelstroemung(int32_t mode, const std::vector<vxNetBauteil*>& consumers) {
  vxNetContainer* net = GetNetContainer();
  if (!net) return;
  {
    OnlyTapFlags flags(consumers);
    {
      CFlowDistributionModeScope flushing(kFlowFlushing);
      RecalculateDurchfluesse();
      // The values must be stored before the second distribution below overwrites the flushing
      // flows.
      StoreDisplayValues(net->getTeilstrecken(), mode);
      StoreDisplayValues(net->getRingTeilstrecken(), mode);
    }
    // Both the mode scope and the flags have to be gone before this recalculation, otherwise it
    // would not give the normal distribution.
    flags.clear();
    RecalculateDurchfluesse();
  }
  if (C1988Config* settings = GetModuleSettings()) settings->lowerNetworkState(1);
}
