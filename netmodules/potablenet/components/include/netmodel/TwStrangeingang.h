// The sub-network inlet: the start of a riser or part network, with a calculated or given supply
// pressure and the design flows it collects. Flows in m³/s, pressures in Pa.
#pragma once

#include "netmodel/TwBauteile.h"

class CLabelInfoArmaturList;

class TwStrangeingang : public TwAnlagenStart {
 public:
  explicit TwStrangeingang(const CString& id, int32_t typeCode = BT_STRANGEINGANG);
  static vxNetBauteil* create(const CString& id);

  int32_t calculate() override;
  void prepareCalculation() override;
  int queryValue(int key, void* value, int extra) override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  int16_t assignDimension() override;
  int32_t getDimensionText(CString& text) const override;
  double getOutletPressure() const override { return versorgungsdruck; }
  double getSetOutletPressure() const override { return versorgungsdruck; }
  double getFlowPressure() const override { return versorgungsdruck; }
  void setOutletPressure(double pressure) override { versorgungsdruck = static_cast<float>(pressure); }

  // The system name, else the surroundings text of the inlet's section.
  CString getAnlagenName() const override;
  // With circulation results and a circulation medium.
  bool isZirkulationseingang() const;
  bool isDruckBerechnet() const { return druckmodus != 0; }

  // The label-element table as built under the standard in force at the first call.
  static CLabelInfoArmaturList& getLabelElements();

  float spitzendurchfluss = 0.0f;  // m³/s
  float versorgungsdruck = 0.0f;   // Pa
  float durchflussKalt = 0.0f;     // design flows, m³/s
  float durchflussWarm = 0.0f;
  float dauerdurchflussKalt = 0.0f;
  float dauerdurchflussWarm = 0.0f;
  unsigned char druckmodus = 1;  // 1 calculated ("Berechnen"), 0 given ("Druckvorgabe")
  CString alterName;             // from the 76-byte old block only
  float hoehe = 0.0f;            // m
  SDim dim;
  CString zweiterText;
  CFUData fu;              // kind = occupancy (4 global)
  int32_t fuAuswahl = -1;  // fixture-unit series chosen in the US dialog
};
