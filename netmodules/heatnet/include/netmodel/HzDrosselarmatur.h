// The throttle valve of a heating or cooling network (type code 216): kinds 30600 to 30602, of
// which 30601 is the thermostatic-valve form; the circuit balancing marks a valve in a circuit's
// bypass.
#pragma once

#include "heatnet/TypeCodes.h"
#include "netmodel/HzBauteilFrame.h"

class HzDrosselarmatur : public HzBauteilFrame {
 public:
  enum : int32_t { kDrosselarmatur = 30600, kThermostatventil = 30601, kZonenventil = 30602 };

  explicit HzDrosselarmatur(const CString& id) : HzBauteilFrame(id, HZ_DROSSELARMATUR) {}

  bool isThermostatventil() const { return getSubType() == kThermostatventil; }
  // Set by the balancing of a circuit whose bypass holds the valve.
  bool isBypassArmatur() const { return m_bypass; }
  void setBypassArmatur(bool bypass) { m_bypass = bypass; }
  // A new calculation finds the bypass valves again.
  void resetCalculation() override;

 private:
  bool m_bypass = false;
};
