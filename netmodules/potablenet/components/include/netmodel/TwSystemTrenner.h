// The system separator: its loss from a catalogue valve (type 5569), from the kvs of its size
// variants, or from its nominal flow and nominal loss (entered or a flat 20 000 Pa).
#pragma once

#include "netmodel/TwKatalogArmatur.h"

class CLabelInfoArmaturList;

class TwSystemTrenner : public TwKatalogArmatur {
 public:
  static constexpr float kDefaultNominalLoss = 20000.0f;  // Pa
  static constexpr double kRedefineLoss = 30000.0;        // Pa, above it a larger separator is advised

  explicit TwSystemTrenner(const CString& id, int32_t typeCode = BT_SYSTEMTRENNER);
  static vxNetBauteil* create(const CString& id);

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  // With size variants the variant's DN without a text; else as the family.
  int32_t getDimensionText(CString& text) const override;
  void determineMaterial(int unused) override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  // The local or global separator for the design flow and the section's start pressure; a safety
  // fitting's curve gives apparatus loss 2 and ends the automatic nominal values.
  bool loadArmatur() override;
  // The valve's limits, its curve, its flow range and its least inlet pressure.
  void selectArmatur() override;
  bool findGlobalArmatur(ARMATUR& ref) const override;

  // The size variant of the DN; else the first one of at most 200 hPa at the design flow with at
  // least the larger connection DN; else the last.
  CArmatur* findTecVariant(int dn) const override;
  // The start pressure of the component's section in bar; 0 without section.
  double getInletPressure() const;

  static CLabelInfoArmaturList& getLabelElements();

  float nominalPressureLoss = kDefaultNominalLoss;  // Pa
  float nominalFlow = 0.0f;                         // m³/s
  int32_t autoNominalFlow = 1;                      // 1: nominal values determined automatically
};
