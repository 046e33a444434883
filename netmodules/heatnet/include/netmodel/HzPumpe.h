// The circulation pump of a heating or cooling network: a neutral pump described by its delivery
// head, a fixed pressure difference or a loss coefficient, or a catalogue pump with its speed
// stages and control curves; balancing designs its head, stage or set point.
#pragma once

#include <PipeTab/DimTab.h>
#include <cstdint>
#include <functional>

#include <vdiparts/Pumpe.h>

#include "netmodel/HzBauteilFrame.h"
#include <netframework/vxReportUtil.h>

// Head in metres of a pressure in Pa: p / (ρ × 9.81); 0 for a density of 1e-10 kg/m³ or less.
double CalcHeadFromPressure(double pressure, double density);
// Pressure in Pa of a head in metres: ρ × 9.81 × H (the inverse of CalcHeadFromPressure).
double CalcPressureFromHead(double head, double density);

// The setting of a catalogue pump that the design chooses: the user's or the design's curve, the
// user's or the design's set point (Pa) and the head (m).
struct HzPumpSetting {
  int32_t userControlCurve = 0;
  int32_t controlMode = 0;
  double userSetpoint = -1.0;
  double designSetpoint = -1.0;
  int32_t userCurve = -1;
  int32_t designCurve = -1;
  double head = 0.0;
};
// A report of the design: level, title, text and whether equal reports merge.
using HzPumpReport = std::function<void(ReportLevel level, const wchar_t* title, const CString& text, bool merge)>;
// The curves in operation by the setting; false when there is none.
bool GetPumpOperatingCurves(const vxPumpe& pump, const HzPumpSetting& s, CLinearInterpolation& first,
                            CLinearInterpolation& second);
// The pressure gain (Pa) at the flow Q (m³/s): the curve's value when the setting is fixed (0
// undefined), else that value when the head's pressure is above 0 and not above it, else 0.
double PumpPressureGain(const vxPumpe& pump, const HzPumpSetting& s, bool fixed, double Q, double rho);
// Designs the pump for the required pressure (Pa) at the flow Q (m³/s): constant speed the first
// curve reaching it (else the last, reported), controlled the set point (raised to the pump's
// least; the highest, reported, when not reached); heads by the density ρ.
// A controlled pump that falls short reports the required head (kRequired) or the required and
// the highest head it can reach (kCover, the apartment station's form).
enum class HzPumpShortfall { kRequired, kCover };
void DesignCataloguePump(const vxPumpe& pump, HzPumpSetting& s, double Q, double required, double rho,
                         const HzPumpReport& report, HzPumpShortfall shortfall = HzPumpShortfall::kRequired);

class HzPumpe : public HzBauteilFrame {
 public:
  enum { kFixedPressureDifference = 1, kHeadGiven = 2 };

  explicit HzPumpe(const CString& id) : HzBauteilFrame(id, 201) {}

  void setDefaults() override;
  // "VX_HT_PUMP" in the network kind's form.
  CString getLabelElementKey() const override;
  // The label table "@Label-Element@Pumpe" (type code 201), built once per network kind.
  static CLabelInfoArmaturList& getLabelInfos();
  // Head, pressure gain, flow and the catalogue pump's texts; other keys as the base.
  bool fillLabelAttribute(vxAttribute& attribute) override;
  // The component record (kind 2) carries the pump's values behind the base values; the catalogue
  // pump goes into the element's text variable "PUMPENDATEN" between zeta and the control mode.
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readXData(vxDbXDataFiler& filer) override;
  // The old binary record "Vexaro": head, flow, fixed pressure difference, zeta (8 bytes each) and
  // flags (4 bytes), little-endian; false for more than 36 bytes or none. A shorter record counts
  // as read, the members behind it zero.
  bool readLegacyXData() override;
  // The element parameter "VX_HT_PRESSURE_HEAD" (m) becomes the head when its magnitude exceeds
  // 1e-10.
  bool readParameterValues() override;
  bool actsAsPumpFor(const vxNetTeilstrecke* section) const override;
  vxNetTeilstrecke* getPumpTeilstrecke() const override { return getTeilstrecke(); }
  // The pressure gain in Pa: the head with the density of the pump's record.
  double getPumpHead() const override;
  // Designs the head for the required pressure (Pa); below 0 counts as 0.
  void setPumpHead(double required) override;
  void resetPumpSetting() override;
  // A catalogue pump with one curve, a chosen stage or a fixed control curve; a neutral pump
  // whose head is given.
  bool hasOperatingSetting() const override;
  void prepareCalculation(vxNetTeilstrecke* section) override;
  void resetCalculation() override;
  // Tags "#ZTA", "#DPP" and "#FHP" (case ignored).
  bool setTecData(vxNetTecData* tecData) override;
  // The operating point against the curves in operation (catalogue pump only).
  void selectArmatur() override;
  // The pump's line: the catalogue pump's maker, series, type and data, or the neutral pump's head
  // and flow, then the connection-material hint; the article-set lines with factor 1.
  bool addBillOfMaterials(StListeClass& list) override;
  // The pump's dialog (CHZPumpeDlg) over the window or the CAD main window.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool hasPumpData() const { return pumpManager.hasPumpe(); }
  // Gives the pump its catalogue pump (a copy), or none with null; the settings of the design are
  // reset.
  void setPumpe(const vxPumpe* pump);
  // The curves in operation: false when there is none.
  bool getOperatingCurves(CLinearInterpolation& first, CLinearInterpolation& second) const;
  // Volume flow through the pump (m³/s) from its record.
  double getFlowRate() const;

  // The dimension record of the connection joined to the neighbour; null when none is.
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  // Each connection takes the DN and diameters of the record its component shows the pump (named
  // "DN %d"); -4 when a connection has no component or record; else the larger DN.
  int16_t assignDimension() override;
  // "DN a" when both DNs are equal, else "DN a/DN b" of those above 0; connection 0's DN.
  int32_t getDimensionText(CString& text) const override;
  SDim connectionDimensions[2];

  double head = 0.0;  // m
  double flow = 0.0;  // m³/h
  double fixedPressureDifference = 0.0;
  double zeta = 0.0;
  int32_t flags = 0;
  vxPumpenManager pumpManager;
  int32_t userControlCurve = 0;
  int32_t controlMode = 0;  // 0 constant, 1 proportional pressure
  double userSetpoint = -1.0;
  double designSetpoint = -1.0;
  int32_t userCurve = -1;
  int32_t designCurve = -1;

 private:
  void report(ReportLevel level, const wchar_t* title, const CString& text, bool merge) const;
  HzPumpSetting setting() const;
  void takeSetting(const HzPumpSetting& s);
};
