// The water heater: its own water temperature, which falls back to the module settings' default,
// its flow limitation, its losses on the drinking-water and circulation paths (storage heater and
// fresh-water station), its built-in circulation pump, its records, labels and dialogs.
#pragma once

#include <memory>

#include <corebase/Interpolation.h>
#include <vdiparts/Pumpe.h>

#include "netmodel/PumpenEinstellung.h"
#include "netmodel/TwBauteile.h"

struct WOHNUNGSSTATION_DATEN;
class TwAbschluss;
class CLabelInfoArmaturList;

// kv (m³/h) from a flow Q (m³/h) and a pressure loss (Pa) at the density rho; 0 when the loss is not
// above 0.
double KvAusDruckverlust(double q, double dp, double rho);
// The pressure loss (Pa) of the flow Q (m³/h) through kv at the density rho; 0 when kv is not above 0.
double DruckverlustAusKv(double q, double kv, double rho);

class TwWassererwaermer : public TwBauteilFrame {
 public:
  explicit TwWassererwaermer(const CString& id, int32_t typeCode = BT_WASSERERWAERMER);
  ~TwWassererwaermer() override;
  static vxNetBauteil* create(const CString& id);
  // The kind of heater that never limits the flow: the fresh-water station.
  static constexpr int32_t kOhneBegrenzung = 50100;
  static constexpr int32_t kFrischwasserstation = kOhneBegrenzung;

  // Hot-water temperature (K): the heater's own value when set (≥ 0), else TW_TEMPERATUR_WW.
  double getWarmwassertemperatur() const;
  // Writes where the getter reads: the heater's own value when set, else the module default.
  void setWarmwassertemperatur(double kelvin);
  // The heater's own value (K, -1 not set).
  double getEigeneWarmwassertemperatur() const { return m_warmwassertemperatur; }
  void setEigeneWarmwassertemperatur(double kelvin) { m_warmwassertemperatur = kelvin; }

  // Flow limitation: on when the switch is on, the largest flow (m³/s) the heater lets through is above 0
  // and the heater is not of kind 50100.
  bool hasDurchflussBegrenzung() const {
    return getSubType() != kOhneBegrenzung && m_durchflussbegrenzung == 1 && getMaxDurchfluss() > 0.0f;
  }
  // The largest flow when not negative, else 0.
  float getMaxDurchfluss() const { return m_maxDurchfluss >= 0.0f ? m_maxDurchfluss : 0.0f; }
  void setDurchflussbegrenzung(unsigned char on, float maxFlow) {
    m_durchflussbegrenzung = on;
    m_maxDurchfluss = maxFlow;
  }
  unsigned char getDurchflussbegrenzung() const { return m_durchflussbegrenzung; }

  // Lowered operation: two stages with their hot-water temperature (°C) and spread (K).
  struct UFCStufe {
    bool on = false;
    double temperature = 0.0;
    double spread = 0.0;
  };
  struct UFCData {
    bool enabled = false;
    int32_t activeStage = -1;  // -1 none, 1 or 2
    UFCStufe stufe1;
    UFCStufe stufe2;
    int32_t printFlag = 1;
    // A temperature or spread of 0 stands for 50 °C and 5 K.
    UFCStufe getStufe1() const;
    // A temperature or spread of 0 stands for 45 °C and 3 K.
    UFCStufe getStufe2() const;
    // ":"-separated: stage 1 on, temperature, spread, stage 2 on, temperature, spread, print flag;
    // empty while not enabled.
    CString toText() const;
    // Reads the text of toText; false (values read so far kept) when it is short or damaged.
    bool fromText(const CString& text);
  };
  // Lowered operation: its data enabled with a stage on (as the drawing keeps them), or the flag set.
  bool hasAbsenkbetrieb() const { return m_absenkbetrieb || (m_ufc.enabled && (m_ufc.stufe1.on || m_ufc.stufe2.on)); }
  void setAbsenkbetrieb(bool on) { m_absenkbetrieb = on; }
  UFCData& getUFCData() { return m_ufc; }
  const UFCData& getUFCData() const { return m_ufc; }

  bool isStation() const { return getSubType() == kFrischwasserstation; }

  // Circulation side: kv (m³/h) and opening pressure loss (Pa).
  double getKvZirkulation() const;
  double getOeffnungsdruckZirkulation() const;
  // The circulation flow (m³/s) and mass flow (kg/h) of the heater's circulation results.
  double getZirkulationsVolumenstrom(bool disinfection) const;
  double getZirkulationsMassenstrom(bool disinfection) const;
  // The station's design flow (l/min) when TW_USE_WOST_DURCHFLUSS is on and the station data give
  // one above 0; else 0.
  double getStationsDurchfluss() const;
  const WOHNUNGSSTATION_DATEN* getStationsDaten() const { return m_stationsDaten.get(); }
  // Takes ownership (null deletes).
  void setStationsDaten(WOHNUNGSSTATION_DATEN* data);

  // The safety valve that protects the heater (not owned; linked by the sizing's preparation).
  TwAbschluss* getSicherheitsventil() const { return m_sicherheitsventil; }
  void setSicherheitsventil(TwAbschluss* valve) { m_sicherheitsventil = valve; }

  // Slots.
  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  CString getDisplayName() const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  int16_t assignDimension() override;
  int32_t getDimensionText(CString& text) const override;
  // A station with station data and article sets lists their articles, else the generic line.
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  INT_PTR showConnectionDialog(CWnd* parent) override;
  // A station with its record: the record's articles, and its connection articles by the medium of
  // each connected section joined to that pipe system's pipes. Another heater with a standard set
  // ("#STD") the wall-plate material of the consumer, without one the base material.
  void determineMaterial(int unused) override;
  void calculatePressureLoss() override;
  double getPumpHead(vxPumpOperatingPoint point) override;
  bool isCirculationPump() const override;
  bool hasPumpData() const override;
  bool hasOperatingSetting(bool disinfection) const override;
  bool setMaxPumpSetting(bool disinfection) override;
  void checkPumpSelection(vxNetAnlage* installation, double head, bool disinfection) override;
  vxNetFliessweg* getDesignFliessweg(bool disinfection) const override { return m_design[disinfection ? 1 : 0]; }
  void setDesignFliessweg(vxNetFliessweg* path, bool disinfection) override { m_design[disinfection ? 1 : 0] = path; }
  void setManualHead() override;
  void clearManualHead() override;

  static CLabelInfoArmaturList& getLabelElements();

  // Values (units as stored: Pa, m³/s, W, l, m³/h, l/s, m, K).
  float pwhDruckverlust = 0.0f;  // storage heater's loss, station's PWH outlet
  float leistung = 0.0f;         // heating power
  float weitererDurchfluss = 0.0f;
  float volumenwert = 0.0f;
  CString zirkAnlagenName;
  double speichervolumen = 0.0;
  int32_t pwcModus = 0;  // 0 pressure loss, 1 kv
  double pwcKv = 0.0;
  double pwcOeffnungsdruck = 0.0;
  double pwcDruckverlust = 0.0;
  int32_t pwhModus = 0;
  double pwhOeffnungsdruck = 0.0;
  double pwhKv = 0.0;
  int32_t zirkModus = 0;
  double zirkOeffnungsdruck = 0.0;
  double zirkKv = 0.0;
  double zirkDruckverlust = 0.0;
  double zirkBezugsvolumenstrom = 0.0;  // l/s
  double gesamtDruckverlust = 0.0;      // result of calculate
  int32_t pumpeEnthalten = 1;
  int32_t foerderhoeheBerechnet = 1;
  double foerderhoehe = 0.0;              // m, normal operation
  double foerderhoeheDesinfektion = 0.0;  // m
  CString bedarfsDaten;                   // the demand data text ("TWE")
  CPumpenEinstellung einstellungDesinfektion;
  CPumpenEinstellung einstellung;

  // The built-in pump's catalogue pump (read from the element's "PUMPENDATEN_WOST_Z" or chosen in
  // the station dialog); empty for a pump without catalogue data.
  vxPumpenManager& getPumpenManager() { return m_pumpenManager; }
  const vxPumpenManager& getPumpenManager() const { return m_pumpenManager; }
  CPumpenEinstellung& getEinstellung(bool disinfection) { return disinfection ? einstellungDesinfektion : einstellung; }

 private:
  // A station's flows (m³/s) and secondary loss (Pa) at its pipe connections, by connection key.
  struct StationFlows {
    double pwcTotal = 0.0, pwhTotal = 0.0, pwcPwhTotal = 0.0;
    double pwcPeak = 0.0, pwhPeak = 0.0;
    double secondary = 0.0;
  };
  StationFlows gatherStationFlows() const;
  // The station design flow as a volume flow (m³/h) for the stage the lowered-operation check
  // calculates; q unchanged when no stage applies.
  double stageFlow(double q) const;

  double m_warmwassertemperatur = -1.0;
  unsigned char m_durchflussbegrenzung = 0;
  float m_maxDurchfluss = 0.0f;
  bool m_absenkbetrieb = false;
  UFCData m_ufc;
  std::unique_ptr<WOHNUNGSSTATION_DATEN> m_stationsDaten;
  vxPumpenManager m_pumpenManager;
  CLinearInterpolation m_kennlinie[2];               // operating curves of the built-in pump: normal, disinfection
  vxNetFliessweg* m_design[2] = {nullptr, nullptr};  // not owned
  TwAbschluss* m_sicherheitsventil = nullptr;        // not owned
};

// The drinking-water cooler.
#include "netmodel/TwWasserkuehler.h"  // IWYU pragma: export
