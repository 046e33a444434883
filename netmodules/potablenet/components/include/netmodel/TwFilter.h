// The filter: its loss from the kvs values of its technical data's size variants, or as a
// neutral filter from a nominal flow and a nominal pressure loss; under SP 30.13330.2016 its loss
// is checked against a nominal maximum by the pipe section.
#pragma once

#include "netmodel/TwKatalogArmatur.h"

class CLabelInfoArmaturList;

class TwFilter : public TwKatalogArmatur {
 public:
  explicit TwFilter(const CString& id, int32_t typeCode = BT_FILTER);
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
  // With size variants the DN of the variant for the entered DN and an empty text.
  int32_t getDimensionText(CString& text) const override;
  void determineMaterial(int unused) override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;

  // As the shut-off valve's, at the design flow, within the nominal maximum (hPa) under
  // SP 30.13330.2016, else 200 hPa.
  CArmatur* findTecVariant(int dn) const override;
  // Nominal maximum loss (Pa) under SP 30.13330.2016: by the section's fire-fighting flow and DN.
  double getNormMaxPressureLoss() const;
  // 12500 Pa under SP 30.13330.2016, else 20000 Pa.
  static double getDefaultNominalPressureLoss();
  static CLabelInfoArmaturList& getLabelElements();

  float nominalPressureLoss = 20000.0f;  // Pa
  float nominalFlow = 0.0f;              // m³/s
  int32_t autoNominalFlow = 1;
  int32_t kvEntry = 0;
};
