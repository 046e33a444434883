// The balancing valve of a hot-water circulation line: set by kv value (a presetting of a
// catalogue balancing valve) or thermostatic (a catalogue valve whose kv follows the water
// temperature); its kv limits for the circulation balancing, its catalogue valve and setting, and
// its pressure loss in normal operation and thermal disinfection.
#pragma once

#include <memory>
#include <vector>

#include <vdiparts/Armatur.h>

#include "netmodel/BauteilRecords.h"
#include "netmodel/TwBauteile.h"

class CLabelInfoArmaturList;

// Required and found kv values and temperatures of a balancing valve. Temperatures in °C, kv in
// m³/h; a value at or below 0 of the fixed kv or the second set temperature is "not given".
struct CStrangventilEinstellung {
  double wert1 = 0.0;              // kept and copied
  double kvSoll = 0.0;             // the kv the balancing needs ("kv(Soll)")
  double kvEinstellung = 0.0;      // kv of the presetting found on the setting curve
  double kvFest = 0.0;             // kv fixed by the user
  double sollTemperatur = -1.0;    // thermostatic: first result of the search
  double sollTemperatur2 = -1.0;   // thermostatic: second result, or the fixed set temperature
  double mittelTemperatur = -1.0;  // mean of inlet and outlet temperature, normal operation
  bool flag = false;               // kept and copied
  void reset() { *this = CStrangventilEinstellung(); }
  // The set temperature in effect: the second when given, else the first.
  double getSollTemperatur() const { return sollTemperatur2 > 0.0 ? sollTemperatur2 : sollTemperatur; }
};

// Copies of the setting for the lowered-operation stages 1 and 2.
struct CStrangventilStufenEinstellungen {
  CStrangventilEinstellung stufe1;
  CStrangventilEinstellung stufe2;
};

class TwStrangventil : public TwBauteilFrame {
 public:
  static constexpr int32_t kModusKv = AT_STRANGVENTIL;                    // 5557
  static constexpr int32_t kModusThermostatisch = AT_THERMOSTRANGVENTIL;  // 5558
  // The valve's kind ("Strangregulierventil", "Thermostatventil") and a thermostatic valve's set
  // temperature (°C) by block attribute, or for the whole drawing by drawing variable.
  static constexpr const wchar_t* kAttrKind = L"VENTILART";
  static constexpr const wchar_t* kAttrSetTemperature = L"SOLLTEMPERATUR";
  static constexpr const wchar_t* kVarKind = L"TW_ZV_VENTILART";
  static constexpr const wchar_t* kVarSetTemperature = L"TW_ZV_SOLLTEMPERATUR";
  static constexpr double kMinSetTemperature = 20.0, kMaxSetTemperature = 95.0;  // °C

  explicit TwStrangventil(const CString& id, int32_t typeCode = BT_STRANGVENTIL);
  static vxNetBauteil* create(const CString& id);

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // The valve takes no dimension from its neighbours' connections.
  SDim* getConnectionDimension(vxNetBauteil*) override { return nullptr; }
  // The fixed DN.
  int16_t assignDimension() override;
  // "DN %d" of the catalogue valve; without one the fixed DN ("*DN %d" while fixed); else empty.
  int32_t getDimensionText(CString& text) const override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  void determineMaterial(int unused) override;
  void calculatePressureLoss() override;
  // Fixes the current DN and setting (kv, or the set temperature).
  void setManualHead() override;
  // Releases them.
  void clearManualHead() override;
  // Takes a chosen valve (an ARMATUR) of type 5557 or 5558 as local valve; false for others.
  bool takeArmaturSelection(void* selection) override;
  bool loadArmatur() override;
  void prepareCalculation() override;
  // Reports a missing valve or setting, a kv outside the valve's range and a thermostatic valve in
  // a cold-water circulation.
  void selectArmatur() override;

  bool isThermostatisch() const { return modus == kModusThermostatisch; }
  // kv range of the referenced valve when it is of the mode's kind, else 0; getKvMax first keeps
  // the mean normal temperature.
  double getKvMin() const;
  double getKvMax();
  // The kv the balancing may ask: 90 % into the kv range, or the thermostatic valve's largest kv
  // at the mean temperature when that is smaller.
  double getKvGrenze();
  // The required kv; fixed kv and fixed set temperature are released.
  void setKvSoll(double kv);
  // The required kv of the setting (stage -1) or of a stage copy (1, 2); 0 otherwise.
  double getKvSoll(int stage) const;
  // Thermostatic valves: kv at the temperature (°C) on the curve of the set temperature in effect;
  // 0 without valve, curve or value.
  double getThermoKv(double temperature, int stage) const;
  // Valves set by kv: the fixed kv, else the setting's kv found on the valve (searched again with
  // the flag), else the required kv; 0 for thermostatic valves.
  double getKvEinstellung(bool search);
  // The chosen catalogue setting's position on the valve's setting curve (a step, turns), 0
  // without a catalogue setting.
  double getEinstellungPosition() const;
  // The kv of every setting of the catalogue valve set by kv, most closed first; empty without one.
  std::vector<double> getEinstellungKvs() const;
  // Loads the valve in calculation cases 0 and 3 (a stage copy of the setting in case 3).
  bool updateArmatur();
  bool hasDesinfektion() const;
  bool hasArmatur() const { return armatur.nId > 0 && armatur.nDN >= 1; }
  bool isLocalArmatur() const { return armatur.nId > 0 && armatur.nLokal != 0; }
  bool hasPassendeArmatur() const;
  void getArmaturTexte(CString& manufacturer, CString& modelType, CString& version) const;
  CString getArtikelNr() const;
  // Created on demand.
  CStrangventilStufenEinstellungen* getStufenEinstellungen();
  const CStrangventilStufenEinstellungen* findStufenEinstellungen() const { return stufen.get(); }

  static CLabelInfoArmaturList& getLabelElements();

  CRohrDimension festeDimension;  // set: the DN is fixed; DN: the fixed DN
  ARMATUR armatur;                // the catalogue valve
  CStrangventilEinstellung einstellung;
  int32_t modus = kModusKv;
  std::unique_ptr<CStrangventilStufenEinstellungen> stufen;
  bool kindGiven = false;              // the kind came from an attribute or the drawing
  double designSetTemperature = -1.0;  // °C, a thermostatic valve's set temperature given; -1 none

 private:
  const CStrangventilEinstellung* settingOf(int stage) const;
  void takeValveArticle(MATHANDLE article);
  // The DN asked of the catalogue: the fixed one, else the section's.
  int32_t referenceDn() const;
  double meanNormalTemperature() const;  // °C, 0 without circulation results
};
