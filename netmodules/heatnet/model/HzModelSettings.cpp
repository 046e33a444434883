// The configuration values the network model reads: the module's configuration
// where there is one, else its defaults.
#include "netmodel/HzModelSettings.h"

#include "heatnet/HzKonfiguration.h"
#include "netmodel/HzRohr.h"

namespace {
// Asks for the configuration at each call, so one that appears later takes effect at once.
const CHzKonfiguration& Settings() {
  static const CHzKonfiguration defaults;
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c ? *c : defaults;
}
}  // namespace

double GetHzElbowZeta90() { return Settings().zeta90Elbow; }
double GetHzElbowZeta45() { return Settings().zeta45Elbow; }
double GetHzAmbientTemperature() { return Settings().ambientTemperature; }

// A null pointer or a component of another class fails the cast and gives false.
bool ReadHzOldSectionValues(vxNetBauteil* pipe, HzSectionValues& values) {
  const HzRohr* rohr = dynamic_cast<const HzRohr*>(pipe);
  return rohr && rohr->readLegacyResults(values);
}

bool GetHzChooseAllParameters() { return Settings().captureAllComponents != 0; }

int GetHzViewZoomFlag() { return Settings().viewZoomFlag; }

// Lowers, never raises: state 3 becomes 1 for an argument of 1 and stays 3 for 5. The defaults are
// not touched.
void LowerHzNetworkState(int state) {
  CHzKonfiguration* c = GetHzKonfiguration();
  if (c && c->netState > state) c->netState = state;
}
