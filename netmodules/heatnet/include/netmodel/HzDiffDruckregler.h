// The differential-pressure controller of a heating or cooling network (type code 213): a
// controller (subtype 30400, catalogue code 4450), a controller with flow limiter (30401, 4454) or
// a differential-pressure sensor, a measuring fitting that only causes a loss (30402, 4451). It keeps
// the circuit behind it at its set point: the balancing hands it the circuit's loss and the
// pressure it takes up, from which it gets kv(Soll).
#pragma once

#include "netmodel/HzKatalogArmatur.h"

namespace vxVDIArmaturen {
class vxArmaturDDR;
}

class HzDiffDruckregler : public HzKatalogArmatur {
 public:
  enum : int32_t { kRegler = 30400, kReglerDFR = 30401, kGeber = 30402 };

  explicit HzDiffDruckregler(const CString& id);
  static vxNetBauteil* create(const CString& id);

  bool isController() const { return getSubType() != kGeber; }
  // The catalogue code of the kind: 4454 with flow limiter, 4451 the sensor, else 4450.
  int getValveType() const;

  void setDefaults() override;
  // Component record (kind 2): set point, P deviation, kv(max) as floats, four empty texts and an
  // integer that are not kept; material as the base.
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // The element parameter VX_HT_PRESSURE_DIFFERENCE_SETTING (Pa) as the user's set point.
  bool readParameterValues() override;
  CString getLabelElementKey() const override;
  static CLabelInfoArmaturList& getLabelInfos();
  bool fillLabelAttribute(vxAttribute& attribute) override;
  // False for a sensor.
  bool getArmaturDescription(CString& text) const override;
  bool getSettingText(CString& text) const override;
  bool getResultLine(CString& text) const override;
  // A controller's dp(Soll), kv(Soll) and kv(Ist); false for a sensor. (The reference slot keeps
  // answering the catalogue reference: three doubles do not fit into it.)
  bool getKvValues(double& dpSoll, double& kvTarget, double& kvActual) const;
  void setDesignPressureDifference(double pressure) override;
  bool takeArmaturSelection(void* selection) override;
  bool setTecData(vxNetTecData* tecData) override;
  // The catalogue search; always true.
  bool checkArrangement() override;
  void selectArmatur() override;
  bool hasDiffPressureControl() const override;
  void setDiffPressureValue(double value) override;
  double getDiffPressureSetpoint(bool first) const override;
  double getDiffPressureLoss() const override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // Old binary records of 504, 260, up to 12 and up to 16 bytes.
  bool readLegacyXData() override;
  void prepareCalculation(vxNetTeilstrecke* section) override;
  void resetCalculation() override;
  int16_t assignDimension() override;
  bool addBillOfMaterials(StListeClass& list) override;

  // A chosen catalogue valve, or a global model of its code in the preselection.
  bool canUseCatalogue() const;
  // 0 for a sensor; without catalogue valve pDeviation, else the catalogue's at kv(Soll).
  double getPDeviation() const;
  // The set point less the P deviation for a controller with a set point above 0, else 0.
  double getIdealSetting() const;
  // The set point a catalogue controller can be set to for a required one (Pa): the smallest of its
  // table that reaches it, the largest when none does; 0 for a valve that is no controller.
  static double getSettableSetpoint(const vxVDIArmaturen::vxArmatur* valve, double required);
  // kv limit of the valve choice at the flow and density.
  double getKvLimit(double V, double rho) const;
  // The catalogue valve when it is a controller (with or without limiter), else null.
  const vxVDIArmaturen::vxArmaturDDR* getKatalogRegler() const;

  float setPointUser = -1.0f;     // Pa, -1 automatic
  float pDeviation = 0.0f;        // Pa
  float kvMaxNeutral = 0.0f;      // m³/h
  double circuitLossFirst = 0.0;  // Pa
  double circuitLossLater = 0.0;  // Pa
  // designPressureDifference, kvTarget and kvActual are the base's throttlePressure, kvSoll and
  // kvIst; connectionDimension its dimension.
};
