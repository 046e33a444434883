// The balancing valve of a heating or cooling network (type code 200): sized from the catalogue's
// variable resistances (4448) for the pressure difference the balancing gives it.
#pragma once

#include "netmodel/HzKatalogArmatur.h"

class HzStrangarmatur : public HzKatalogArmatur {
 public:
  explicit HzStrangarmatur(const CString& id);
  static vxNetBauteil* create(const CString& id);

  void setDefaults() override;
  // Component record (kind 2): two 32-bit zeros, four empty texts and a third zero, read back and
  // dropped; material record as the base.
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // An old "Vexaro" record of 498, 254 or 106 bytes counts as read; nothing is taken from it.
  bool readLegacyXData() override;
  CString getLabelElementKey() const override;
  static CLabelInfoArmaturList& getLabelInfos();
  bool fillLabelAttribute(vxAttribute& attribute) override;
  bool getArmaturDescription(CString& text) const override;
  bool getResultLine(CString& text) const override;
  // dp(Soll) and kv(Soll); the record's setting kv is kv(Soll), or kv(Ist) when kv(Soll) lies
  // outside the valve's range and differs from kv(Ist).
  void setDesignPressureDifference(double pressure) override;
  // Takes a catalogue choice of code 4448 only.
  bool takeArmaturSelection(void* selection) override;
  bool setTecData(vxNetTecData* tecData) override;
  // The valve search.
  bool checkArrangement() override;
  // The reports after the calculation.
  void selectArmatur() override;
  void prepareCalculation(vxNetTeilstrecke* section) override;
  void resetCalculation() override;
  // The valve dialog over its catalogue model.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  int16_t assignDimension() override;

  // Whether kv(Soll) lies outside the catalogue valve's kv range (false without a valve).
  bool kvSollOutsideRange() const;
  // The loss (Pa) at the chosen setting's kv(Ist) at the design flow, where the sections hold its
  // kv(Soll) (dp(Soll), `throttlePressure`); false without a catalogue valve set, with nothing to
  // throttle, or where kv(Soll) lies outside the range (the sections then hold kv(Ist) already).
  bool getBuiltThrottle(double& loss) const;
};
