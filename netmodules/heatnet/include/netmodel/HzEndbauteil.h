// The end part of a heating network (vent, fill, drain, gauge, limiter, safety valve or expansion
// vessel) and the sub-object that says what it is: a plain closure, a safety valve sized by its
// response pressure and DN, or an expansion vessel sized by its nominal volume and pressures.
#pragma once

#include <memory>

#include <afx/object.h>
#include <afx/string.h>

#include "netmodel/HzComponentHelpers.h"

#include "netmodel/HzBauteilFrame.h"
#include <netframework/vxReportUtil.h>

class CNode;
class HzEndbauteil;
class vxNetAnlage;

// Subtypes of the end part.
enum : int32_t {
  HZ_END_SICHERHEITSVENTIL = 30200,
  HZ_END_SICHERHEITSVENTIL_ENTSPANNUNG = 30201,
  HZ_END_AUSDEHNUNGSGEFAESS = 30202,
  HZ_END_MANOMETER = 30203,
  HZ_END_THERMOMETER = 30204,
  HZ_END_MAXDRUCKBEGRENZER = 30205,
  HZ_END_MINDRUCKBEGRENZER = 30206,
  HZ_END_WASSERMANGELSICHERUNG = 30207,
};

// The subtype of a technical-data subtype text (compared without regard to case); -1 for others.
int32_t HzEndbauteilSubtypeOf(const CString& text);

// Static plus vapour pressure in bar: max(pv(vapour T) − 1, 0) + ρ(density T) · H · 9.81e-5, the
// density of the installation's fluid (the configuration's without installation).
double CalcStaticAndVapourPressure(const vxNetAnlage* installation, double height, double densityTemperature,
                                   double vapourTemperature);
// The smallest response pressure of a safety valve in bar: the next 0.5-bar step above e + 0.5
// (above e / 0.9 once that exceeds 3 bar), at least 2.5 bar up to 900 kW and 1.0 bar above.
double CalcMinSafetyValvePressure(const vxNetAnlage* installation, double height, double densityTemperature,
                                  double vapourTemperature, double heatOutputKW);
// The same from the static and vapour pressure e (bar) already worked out.
double MinSafetyValvePressureFor(double e, double heatOutputKW);
// The DN of a safety valve for the heat output (kW) at the response pressure (bar); 0 above the
// largest bound of the pressure's row.
int SafetyValveDN(double heatOutputKW, double responsePressure);
// The DN of an expansion line for the heat output (kW).
int ExpansionLineDN(double heatOutputKW);

// A plain closure: DN and what the network hands it.
class CSubAbschluss : public CObject {
  DECLARE_DYNCREATE(CSubAbschluss)

 public:
  CSubAbschluss() { CSubAbschluss::setDefaults(); }
  explicit CSubAbschluss(HzEndbauteil* owner) : CSubAbschluss() { this->owner = owner; }
  CSubAbschluss(const CSubAbschluss&) = default;
  CSubAbschluss& operator=(const CSubAbschluss&) = default;

  virtual CString getDescription() const;
  virtual void setDefaults();
  // toReports: messages to the network's report list; otherwise to message boxes.
  virtual void calculate(bool toReports);
  // False without "VER" or "END"; the defaults are applied first.
  virtual bool readNode(const CNode& node);
  virtual void writeNode(CNode& node) const;
  // A copy of the same class (the dialogs edit one).
  virtual std::unique_ptr<CSubAbschluss> clone() const { return std::make_unique<CSubAbschluss>(*this); }

  HzEndbauteil* owner = nullptr;  // not owned
  int32_t version = 1;
  CString leafKey;
  int32_t dn = 12;
  double heatOutput = 0.0;   // kW
  double temperature = 0.0;  // °C

 protected:
  // A warning of the installation being calculated; skipped without a network.
  void report(ReportLevel level, const wchar_t* title, const CString& text) const;
};

class CSubSicherheitsventil : public CSubAbschluss {
  DECLARE_DYNCREATE(CSubSicherheitsventil)

 public:
  CSubSicherheitsventil() { CSubSicherheitsventil::setDefaults(); }
  explicit CSubSicherheitsventil(HzEndbauteil* owner) : CSubSicherheitsventil() { this->owner = owner; }
  CSubSicherheitsventil(const CSubSicherheitsventil&) = default;
  CSubSicherheitsventil& operator=(const CSubSicherheitsventil&) = default;

  CString getDescription() const override;
  void setDefaults() override;
  void calculate(bool toReports) override;
  bool readNode(const CNode& node) override;
  void writeNode(CNode& node) const override;
  std::unique_ptr<CSubAbschluss> clone() const override { return std::make_unique<CSubSicherheitsventil>(*this); }

  int32_t blowOffGiven = 0;
  int32_t dnGiven = 0;
  double blowOffPressure = 0.0;  // bar
  double staticHeight = 10.0;    // m
};

class CSubAusdehnungsgefaess : public CSubAbschluss {
  DECLARE_DYNCREATE(CSubAusdehnungsgefaess)

 public:
  CSubAusdehnungsgefaess() { CSubAusdehnungsgefaess::setDefaults(); }
  explicit CSubAusdehnungsgefaess(HzEndbauteil* owner) : CSubAusdehnungsgefaess() { this->owner = owner; }
  CSubAusdehnungsgefaess(const CSubAusdehnungsgefaess&) = default;
  CSubAusdehnungsgefaess& operator=(const CSubAusdehnungsgefaess&) = default;

  CString getDescription() const override;
  void setDefaults() override;
  void calculate(bool toReports) override;
  bool readNode(const CNode& node) override;
  void writeNode(CNode& node) const override;
  std::unique_ptr<CSubAbschluss> clone() const override { return std::make_unique<CSubAusdehnungsgefaess>(*this); }

  // The smallest nominal volume and its initial pressures.
  void calculateMinimumSize(bool toReports);
  // The initial pressures of the chosen nominal volume.
  void checkNominalVolume(bool toReports);

  // Effective values: the given one when its flag is set.
  double getWaterVolume() const { return waterVolumeGiven ? givenWaterVolume : waterVolume; }
  double getStaticHeight() const { return staticHeightGiven ? givenStaticHeight : staticHeight; }
  double getMaxTemperature() const { return maxTemperatureGiven ? givenMaxTemperature : temperature; }
  double getPrePressure() const { return prePressureGiven ? givenPrePressure : calculatedPrePressure; }
  double getNominalVolume() const { return nominalVolume; }
  double getSafetyValvePressure() const { return safetyValvePressure; }

  int32_t waterVolumeGiven = 0;
  double waterVolume = 100.0;  // l, from the network
  double givenWaterVolume = 100.0;
  int32_t staticHeightGiven = 0;
  double staticHeight = 10.0;  // m, from the network
  double givenStaticHeight = 10.0;
  int32_t maxTemperatureGiven = 0;
  double givenMaxTemperature = 80.0;
  int32_t prePressureGiven = 0;
  double givenPrePressure = 0.0;
  double calculatedPrePressure = 0.0;
  int32_t nominalVolumeChosen = 0;
  double nominalVolume = 0.0;  // l
  double fillTemperature = 12.0;
  double limiterTemperature = 105.0;
  double safetyValvePressure = 2.5;  // psv, bar
  // Results.
  double waterReserve = 0.0;     // Vwr, l
  double expansionVolume = 0.0;  // Ve, l
  double staticPressure = 0.0;   // pst, bar
  double initialPressureMin = 0.0;
  double initialPressureMax = 0.0;
  double finalPressure = 0.0;  // pe, bar
  double closingPressureDifference = 0.0;
  CString hint;

 private:
  // Steps shared by both sizings; false when the calculation stops (the given pre-pressure reset).
  bool prepare(bool toReports, const wchar_t* resetText);
};

class HzEndbauteil : public HzBauteilFrame {
 public:
  explicit HzEndbauteil(const CString& id);
  ~HzEndbauteil() override;
  static vxNetBauteil* create(const CString& id);

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  CString getDisplayName() const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  // The dialog of the sub-object's class; 2 without a sub-object.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  bool addBillOfMaterials(StListeClass& list) override;
  int16_t assignDimension() override { return 0; }

  // The three label tables (type code 214).
  static CLabelInfoArmaturList& getLabelInfos();

  // What the calculation driver hands the sub-object.
  int getMinimumDN() const;
  void setStaticHeight(double metres);
  void setTemperature(double kelvin);
  void setHeatOutput(double watts);
  void setWaterVolume(double cubicMetres);
  void calculateSubObject();

  // The calculation driver's calls, for components of any class (other classes are left alone):
  // - an end part at the end of a flow path gets the static height (m), the maximum temperature
  //   (K) and the heat flow (W) in that order, is sized, and answers the minimum DN of the sections
  //   at it; 0 for a component that is no end part;
  // - an expansion vessel gets its share of the installation volume (m³), is sized and saves its
  //   component records; false for anything but an end part holding a vessel.
  static int sizeAtFlowPathEnd(vxNetBauteil* component, double staticHeight, double maxKelvin, double heatFlowWatts);
  static bool shareExpansionVolume(vxNetBauteil* component, double cubicMetres);

  CSubAbschluss* getSubObject() const { return m_sub.get(); }
  // Takes the sub-object (its owner becomes this end part).
  void setSubObject(std::unique_ptr<CSubAbschluss> sub);
  // The sub-object's data tree as text ("X" node); empty without sub-object.
  CString writeTreeText() const;
  // Reads a tree text into the sub-object; false without one or when it does not read.
  bool readTreeText(const CString& text);

 private:
  std::unique_ptr<CSubAbschluss> m_sub;
};
