// The pressures a drainage section's pipe system allows, for the siphonic calculation.
#include <limits>

#include "drainnet/AwRohr.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

const AwRohr* LastPipe(const vxNetBauteilArray& components) {
  for (INT_PTR i = components.GetSize() - 1; i >= 0; --i)
    if (components[i] && components[i]->getTypeCode() == AW_ROHR)
      if (const auto* pipe = dynamic_cast<const AwRohr*>(components[i])) return pipe;
  return nullptr;
}

// The table value in hPa as the pressure above the atmosphere in Pa.
double AllowedPressure(const AwRohr& pipe, int column) {
  const double value = pipe.getMaterialTableValue(column);
  if (!(value > 0.000001)) return std::numeric_limits<double>::max();
  return (value - 1000.0) * 100.0;
}

}  // namespace

double vxNetTeilstrecke::getPmax() const {
  const AwRohr* pipe = LastPipe(m_bauteile);
  return pipe ? AllowedPressure(*pipe, 11) : 100000.0;
}

double vxNetTeilstrecke::getPmin() const {
  const AwRohr* pipe = LastPipe(m_bauteile);
  if (pipe) return AllowedPressure(*pipe, 10);
  const C12056Config* config = GetAwConfig();
  return config ? config->siphonic.negativePressureLimit : C3806Config().negativePressureLimit;
}
