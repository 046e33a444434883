// The circulation pump of a heating or cooling network: a neutral pump described by its delivery
// head, a fixed pressure difference or a loss coefficient; balancing designs its head.
#pragma once

#include <cstdint>

#include "netmodel/HzBauteilFrame.h"

// Head in metres of a pressure in Pa: p / (ρ × 9.81); 0 for a density of 1e-10 kg/m³ or less.
double CalcHeadFromPressure(double pressure, double density);
// Pressure in Pa of a head in metres: ρ × 9.81 × H (the inverse of CalcHeadFromPressure).
double CalcPressureFromHead(double head, double density);

class HzPumpe : public HzBauteilFrame {
 public:
  enum { kFixedPressureDifference = 1, kHeadGiven = 2 };

  explicit HzPumpe(const CString& id) : HzBauteilFrame(id, 201) {}

  void setDefaults() override;
  bool actsAsPumpFor(const vxNetTeilstrecke* section) const override;
  vxNetTeilstrecke* getPumpTeilstrecke() const override { return getTeilstrecke(); }
  // The pressure gain in Pa: the head with the density of the pump's record.
  double getPumpHead() const override;
  // Designs the head for the required pressure (Pa); below 0 counts as 0.
  void setPumpHead(double required) override;
  void resetPumpSetting() override;
  bool hasOperatingSetting() const override { return (flags & kHeadGiven) != 0; }
  void prepareCalculation(vxNetTeilstrecke* section) override;
  void resetCalculation() override;
  // Tags "#ZTA", "#DPP" and "#FHP" (case ignored).
  bool setTecData(vxNetTecData* tecData) override;
  virtual bool hasPumpData() const { return false; }

  double head = 0.0;  // m
  double flow = 0.0;  // m³/h
  double fixedPressureDifference = 0.0;
  double zeta = 0.0;
  int32_t flags = 0;
};
