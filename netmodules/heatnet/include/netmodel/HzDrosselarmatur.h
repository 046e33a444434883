// The throttle valve of a heating or cooling network (type code 216): kinds 30600 (throttle or zone
// regulating valve, catalogue code 4448), 30601 (thermostatic valve body, 4446, the form the
// balancing treats like a radiator's valve) and 30602 (return screw fitting, 4447). The circuit
// balancing marks a valve in a circuit's bypass.
#pragma once

#include "heatnet/TypeCodes.h"
#include "netmodel/HzKatalogArmatur.h"

class HzDrosselarmatur : public HzKatalogArmatur {
 public:
  enum : int32_t { kDrosselarmatur = 30600, kThermostatventil = 30601, kRuecklaufverschraubung = 30602 };

  explicit HzDrosselarmatur(const CString& id);
  static vxNetBauteil* create(const CString& id);

  bool isThermostatventil() const { return getSubType() == kThermostatventil; }
  // Set by the balancing of a circuit whose bypass holds the valve.
  bool isBypassArmatur() const { return m_bypass; }
  void setBypassArmatur(bool bypass) { m_bypass = bypass; }
  // The valve throttles a bypass section (kind 3) without being the circuit's bypass valve.
  bool isBypassThrottleCase() const;
  // round(authority × 100); negative when none was computed.
  int getAuthorityPercent() const;
  // The catalogue's valve kind of the subtype: 4446, 4447 or 4448.
  int getValveType() const;

  void setDefaults() override;
  // True when the element parameter VX_HT_ELEMENT_DN holds a text.
  bool readParameterValues() override;
  CString getLabelElementKey() const override;
  // One table per kind: zone regulating valve, thermostatic valve, return screw fitting.
  static CLabelInfoArmaturList& getLabelInfos();
  bool fillLabelAttribute(vxAttribute& attribute) override;
  bool getArmaturDescription(CString& text) const override;
  bool getResultLine(CString& text) const override;
  // dp(Soll); kv(Soll) at the own record's flow; the record's setting kv.
  void setDesignPressureDifference(double pressure) override;
  // The loss of the circuit the authority refers to (the flag is not used).
  void setPresetValue(double value, int flag) override;
  // Takes a catalogue choice whose code fits the kind.
  bool takeArmaturSelection(void* selection) override;
  // The kind from the record's "#STP": "THKV" 30601, "RLV" 30602, else 30600.
  bool setTecData(vxNetTecData* tecData) override;
  // The valve search, kv(Ist) and the authority.
  bool checkArrangement() override;
  // The reports after the calculation.
  void selectArmatur() override;
  void prepareCalculation(vxNetTeilstrecke* section) override;
  // A new calculation finds the bypass valves, the settings and the authority again.
  void resetCalculation() override;
  // The valve dialog over its catalogue model.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // The neighbours' dimension; the record's DN.
  int16_t assignDimension() override;

  double circuitPressureLoss = 0.0;  // Pa
  double authority = -1.0;           // -1: not computed

 private:
  bool m_bypass = false;
};
