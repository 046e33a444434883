// The pressure reducer: its own loss (zeta or a fixed pressure loss), the outlet pressure it keeps
// for the sizing, and the catalogue pressure reducer (valve type 5570) with the setting found for the
// preset pressure.
#pragma once

#include <vdiparts/Armatur.h>

#include "netmodel/TwBauteile.h"

class CLabelInfoArmaturList;

class TwDruckminderer : public TwBauteilFrame {
 public:
  static constexpr float kZetaDefault = 30.0f;

  explicit TwDruckminderer(const CString& id, int32_t typeCode = BT_DRUCKMINDERER);
  static vxNetBauteil* create(const CString& id);

  // The outlet pressure by block attribute, or for the whole drawing by drawing variable (bar).
  static constexpr const wchar_t* kAttrOutlet = L"AUSGANGSDRUCK";
  static constexpr const wchar_t* kVarOutlet = L"TW_DM_AUSGANGSDRUCK";
  static constexpr double kMinOutletBar = 0.5, kMaxOutletBar = 16.0;

  int32_t calculate() override;
  void prepareCalculation() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  int32_t getDimensionText(CString& text) const override;
  bool hasOutletPressure() const override { return outletMode == 1; }
  double getOutletPressure() const override { return static_cast<float>(outletPressure); }
  double getSetOutletPressure() const override { return static_cast<float>(outletPressure); }
  double getFlowPressure() const override { return static_cast<float>(outletPressure); }
  void setOutletPressure(double pressure) override;
  bool takeArmaturSelection(void* selection) override;
  bool loadArmatur() override;
  void selectArmatur() override;
  // The preset pressure when above 0, else the outlet pressure (Pa).
  virtual float getPresetOrOutletPressure() const;

  // The design flow (m³/s): the flow of the component's loss record.
  double getDesignFlow() const { return m_druckverlust.flow; }
  static CLabelInfoArmaturList& getLabelElements();

  float zetaValue = kZetaDefault;
  float pressureLoss = 0.0f;    // Pa
  int32_t lossMode = 0;         // 0 zeta, 1 pressure loss
  int32_t nominalDn = 0;        // fixed by the user; 0 chosen automatically
  int32_t outletMode = 0;       // 0 unregulated, 1 preset outlet pressure, 2 hidden option
  double outletPressure = 0.0;  // Pa, in force
  double presetPressure = 0.0;  // Pa, asked for by the user
  ARMATUR armatur;
};
