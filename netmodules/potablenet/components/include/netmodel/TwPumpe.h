// The pump: a circulation pump in a circulation line, or a booster station everywhere else; a
// neutral pump whose head the calculation or the user gives, or a catalogue pump with its curves,
// its stage or setpoint for normal operation and thermal disinfection, and its selection checks.
#pragma once

#include <memory>

#include <corebase/Interpolation.h>
#include <vdiparts/Pumpe.h>

#include "netmodel/PumpenEinstellung.h"
#include "netmodel/TwBauteile.h"
#include <netframework/vxReportUtil.h>

class CLabelInfoArmaturList;

// The values of the two lowered-operation stages (stage 1, stage 2).
struct CPumpenStufenwerte {
  double head1 = 0.0, head2 = 0.0;                              // m
  double pressureDifference1 = 0.0, pressureDifference2 = 0.0;  // Pa
  double flow1 = 0.0, flow2 = 0.0;                              // m³/s
};

class TwPumpe : public TwBauteilFrame {
 public:
  enum : int32_t {
    kFlagHandHead = 2,            // head given by hand
    kSubtypeZirkulation = 50500,  // label subtype of a circulation pump
  };
  static constexpr double kPaProMeter = 10000.0;               // Pa per metre of head, as this class counts
  static constexpr double kMinFlowPressureDefault = 100000.0;  // Pa
  // A booster's design values by block attribute, or for the whole drawing by drawing variable.
  static constexpr const wchar_t* kAttrHead = L"FOERDERHOEHE";     // m
  static constexpr const wchar_t* kAttrOutlet = L"AUSGANGSDRUCK";  // bar
  static constexpr const wchar_t* kAttrMode = L"BETRIEBSART";      // "Ungeregelt", "Druckvorgabe"
  static constexpr const wchar_t* kVarHead = L"TW_DEA_FOERDERHOEHE";
  static constexpr const wchar_t* kVarOutlet = L"TW_DEA_AUSGANGSDRUCK";
  static constexpr const wchar_t* kVarMode = L"TW_DEA_BETRIEBSART";
  static constexpr double kMinHead = 0.1, kMaxHead = 200.0;           // m
  static constexpr double kMinOutletBar = 0.5, kMaxOutletBar = 25.0;  // bar

  explicit TwPumpe(const CString& id, int32_t typeCode = BT_PUMPE);
  ~TwPumpe() override;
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
  void prepareCalculation() override;
  int32_t getDimensionText(CString& text) const override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  double getPumpHead(vxPumpOperatingPoint point) override;
  bool isCirculationPump() const override;
  bool hasPumpData() const override { return m_manager.hasPumpe(); }
  bool hasOperatingSetting(bool disinfection) const override;
  bool setMaxPumpSetting(bool disinfection) override;
  void checkPumpSelection(vxNetAnlage* installation, double head, bool disinfection) override;
  vxNetFliessweg* getDesignFliessweg(bool disinfection) const override { return m_design[disinfection ? 1 : 0]; }
  void setDesignFliessweg(vxNetFliessweg* path, bool disinfection) override { m_design[disinfection ? 1 : 0] = path; }
  void setManualHead() override;
  void clearManualHead() override;
  double getHeightDifference() const override;
  bool hasOutletPressure() const override { return outletPressureMode == 1; }
  double getOutletPressure() const override { return static_cast<float>(outletPressure); }
  double getSetOutletPressure() const override { return static_cast<float>(outletPressure); }
  double getFlowPressure() const override { return static_cast<float>(minFlowPressure); }
  void setOutletPressure(double pressure) override { outletPressure = static_cast<float>(pressure); }
  // The preset outlet pressure when above 0, else the outlet pressure (Pa).
  virtual float getTargetOutletPressure() const;

  // The pressure before the booster station that calculate leaves (Pa).
  virtual double getInletPressure() const { return inletPressure; }
  // A catalogue pump, no fixed curve for normal operation and the user's setpoint in force: the
  // sizing leaves such a booster station alone.
  virtual bool hasUserSetpoint() const;
  // The booster station's selection against the pressure increase R (Pa) the network needs; a
  // message for the user collects in `message`. True when it handled a catalogue pump.
  virtual bool checkBoosterSelection(vxNetAnlage* installation, double R, CString& message);
  // The pump pressure y (Pa; DBL_MAX counts as 0) and the outlet pressure that follows from it.
  void setBoosterOutletPressure(double y, CString& message);
  // Manufacturer, series and name of the catalogue pump; empty without one.
  void getPumpenBezeichnung(CString& manufacturer, CString& series, CString& name) const;

  vxPumpenManager& getPumpenManager() { return m_manager; }
  const vxPumpenManager& getPumpenManager() const { return m_manager; }
  CPumpenEinstellung& getEinstellung(bool disinfection) {
    return disinfection ? m_disinfectionSetting : m_normalSetting;
  }
  // The lowered-operation stage values, created on demand.
  CPumpenStufenwerte* getStufenwerte(bool create);
  static CLabelInfoArmaturList& getLabelElements();

  double head = 0.0;                // m
  double flow = 0.0;                // m³/s
  double pressureDifference = 0.0;  // Pa, #DPP
  double zeta = 0.0;
  int32_t flags = 0;  // kFlagHandHead: head given by hand
  double disinfectionFlow = 0.0;
  double disinfectionHead = 0.0;                     // m
  double outletPressure = 0.0;                       // Pa
  double inletPressure = 0.0;                        // Pa, computed by calculate
  double minFlowPressure = kMinFlowPressureDefault;  // Pa
  int32_t outletPressureMode = 0;                    // 0 unregulated, 1 preset outlet pressure
  double npsh = 0.0;                                 // m, computed by calculate
  double presetOutletPressure = 0.0;                 // Pa
  double recordHead = 0.0;                           // m, #FHO of the technical data; 0 none

  // A neutral booster station whose head is given (by hand or by its technical data): it raises
  // that head and is not designed by the sizing.
  bool hasGivenHead() const;
  // The head a neutral booster station is given (m): the hand head, else the record's; 0 none.
  double givenHead() const;

 private:
  bool writeValues(vxDbXDataFiler& filer);
  // Takes the booster's head, mode and outlet pressure from its attributes or the drawing.
  void readBoosterDesign();
  // The circulation pump's dialog, filled from and written back to the case of the view switch.
  INT_PTR showCirculationDialog(CWnd* parent);
  // The circulation flow of the case (m³/s).
  double circulationFlow(bool disinfection) const;
  void addReport(ReportKind kind, ReportLevel level, const CString& title, const CString& text,
                 vxNetAnlage* installation);

  vxPumpenManager m_manager;
  CLinearInterpolation m_normalCurve;
  CLinearInterpolation m_disinfectionCurve;
  vxNetFliessweg* m_design[2] = {nullptr, nullptr};  // not owned
  CPumpenEinstellung m_disinfectionSetting;
  CPumpenEinstellung m_normalSetting;
  std::unique_ptr<CPumpenStufenwerte> m_stufenwerte;
};
