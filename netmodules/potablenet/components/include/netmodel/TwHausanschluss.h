// The house connection: the start of a drinking-water network with the utility's minimum supply
// pressure, the losses of the connection line and the water meter, and its own resistance.
#pragma once

#include "netmodel/TwBauteile.h"

class CLabelInfoArmaturList;

class TwHausanschluss : public TwAnlagenStart {
 public:
  enum : int32_t { kOhneZaehler = 50600, kMitZaehler = 50601, kMitDruckminderer = 50602 };
  static constexpr float kLeitungsverlustDefault = 20000.0f;  // Pa, 200 mbar
  static constexpr float kZaehlerverlustDefault = 65000.0f;   // Pa, 650 mbar

  explicit TwHausanschluss(const CString& id, int32_t typeCode = BT_HAUSANSCHLUSS);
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
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  int16_t assignDimension() override;
  int32_t getDimensionText(CString& text) const override;
  // The supply pressure where it applies, else less the line and meter losses (Pa).
  double getOutletPressure() const override;
  double getSetOutletPressure() const override { return versorgungsdruck; }
  double getFlowPressure() const override { return getOutletPressure(); }
  void setOutletPressure(double pressure) override { versorgungsdruck = static_cast<float>(pressure); }

  static CLabelInfoArmaturList& getLabelElements();

  float versorgungsdruck = 0.0f;  // Pa, minimum supply pressure of the utility
  float zeta = 0.0f;
  float druckverlust = 0.0f;  // Pa
  int32_t modus = 0;          // 0 zeta, 1 pressure loss
  float hoehe = 0.0f;         // m above floor
  SDim dim;
  float leitungsverlust = kLeitungsverlustDefault;  // Pa, connection line
  float zaehlerverlust = kZaehlerverlustDefault;    // Pa, water meter
  int32_t druckbezug = 0;  // 0 at the tapping sleeve, 1 behind the meter (or the reducer's outlet)
  CString zweiterText;
};
