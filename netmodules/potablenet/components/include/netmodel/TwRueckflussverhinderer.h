// The backflow preventer: its loss from a catalogue valve (type 5559), from the size variants of
// its technical data, or from its own kv value or zeta, each with an opening pressure loss.
#pragma once

#include "netmodel/TwKatalogArmatur.h"

class CLabelInfoArmaturList;

class TwRueckflussverhinderer : public TwKatalogArmatur {
 public:
  // Loss modes: own kv value, zeta of the size variants, own zeta.
  enum : int32_t { kModeKv = 0, kModeZetaAuto = 1, kModeZetaManuell = 2 };
  static constexpr float kDefaultOpeningLoss = 6000.0f;  // Pa
  static constexpr double kRedefineLoss = 20000.0;       // Pa, above it a larger valve is advised

  explicit TwRueckflussverhinderer(const CString& id, int32_t typeCode = BT_RUECKFLUSSVERHINDERER);
  static vxNetBauteil* create(const CString& id);

  int32_t calculate() override;
  void calculatePressureLoss() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  void determineMaterial(int unused) override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  // The local or global backflow preventer for the design flow; a safety fitting's curve gives
  // apparatus loss 2 and the opening loss.
  bool loadArmatur() override;
  // The valve's limits, its curve and its flow range.
  void selectArmatur() override;
  bool findGlobalArmatur(ARMATUR& ref) const override;

  // The size variant of the DN; else the first one of at most 200 hPa at the variant flow with at
  // least the component's DN; else the last. Null without variants or without a component DN.
  CArmatur* findTecVariant(int dn) const override;

  static CLabelInfoArmaturList& getLabelElements();

  float openingPressureLoss = kDefaultOpeningLoss;  // Pa
  float kvValue = 0.0f;                             // m³/h
  float zetaValue = 0.0f;
  int32_t lossMode = kModeZetaAuto;

 private:
  void reportRedefinition(double loss, bool circulation);
  void reportMissingValues(bool circulation);
};
