// The consumer at the end of a heating or cooling sub-network (type 206): its kind (subtype), its
// design values once for heating and once for cooling, its manifold and link data and its record;
// its demand, losses, the fresh-water station's controller, setting and pump, its checks, valve
// texts, labels and bill of materials.
//
// The balancing's differential-pressure queries answer in these slots: hasDiffPressureControl
// (a controller), isDiffPressureControlActive (controller setting tables), hasDiffPressureInfo
// (a balancing-valve table), setDiffPressureValue (records a required pressure),
// getDiffPressureSetpoint (the recorded required pressure), getDiffPressureLoss (the set value).
#pragma once

#include <memory>

#include <PipeTab/DimTab.h>
#include <netframework/Wohnungsstation.h>
#include <vdiparts/Kurve.h>
#include <vdiparts/Pumpe.h>

#include "netmodel/CHzAuslegungswerte.h"
#include "netmodel/HzBauteilFrame.h"
#include <netframework/vxReportUtil.h>

class CLabelInfoArmaturList;

// Subtypes of the outlet.
enum : int32_t {
  HZ_AUSGANG_TEILNETZENDE = 30300,
  HZ_AUSGANG_WASSERERWAERMER = 30301,
  HZ_AUSGANG_FRISCHWASSERSTATION = 30302,
  HZ_AUSGANG_UEBERTRAGER = 30303,
  HZ_AUSGANG_FBH_VERTEILER = 30304,
  HZ_AUSGANG_BK_MODUL = 30305,
  HZ_AUSGANG_FBH_MODUL = 30306,
  HZ_AUSGANG_FBH_KREIS = 30307,
  HZ_AUSGANG_WOHNUNGSSTATION = 30308,
};

// The pipe data of a concrete-core module.
struct CHzBkModulDaten {
  double rohrlaenge = 0.0;        // m
  double rauheit = 0.0;           // mm
  double innendurchmesser = 0.0;  // mm
  double flaeche = 0.0;           // m²
  double breite = 0.0;            // m
  double laenge = 0.0;            // m
  void reset() { *this = CHzBkModulDaten(); }
};

// The pressure loss (Pa) of a concrete-core module's pipe at the mass flow (kg/h) and the mean of
// the supply and return temperature (K), with the fluid's density and viscosity there; 0 without
// a pipe.
double CalcBkModulPressureLoss(int fluid, double massFlowKgh, double supply, double ret, const CHzBkModulDaten& m);
// A concrete-core block's name: false without "BKT_"; else the model (the up to 8 characters after
// "BKT_", "EM17_15" when none follow) and the first dimension in mm (the number of the 3 characters
// after "VARx" times 10; 2100 without "VARx" or without digits there).
bool ParseBktBlockName(const CString& name, CString& model, double& firstMm);
// The water content (l) of the module's pipe.
double BkModulWaterVolume(const CHzBkModulDaten& m);

// The values of an old binary record of 224, 80 or 44 bytes (the heating values); false for other
// sizes. The key "0" reads as empty, a water volume below 0 or not a number as 0, and a mode
// without mass-flow and heat-rate bit gets one of them.
struct HzStrangausgangLegacyValues {
  CHzAuslegungswerte werte;
  CString anbindungsKey, verteilerNummer, name;
  double wasservolumen = 0.0;
  int32_t anzahlHeizkreise = 0, reserveZahl = 0, anzahlAnschluesse = 0;
};
bool ParseHzStrangausgangLegacyRecord(const unsigned char* bytes, size_t size, HzStrangausgangLegacyValues& values);

class HzStrangausgang : public HzBauteilFrame {
 public:
  explicit HzStrangausgang(const CString& id);
  static vxNetBauteil* create(const CString& id);

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readLegacyXData() override;
  // Subtype from the type key or the description, then the design values of the tags.
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  void setConsumerKind(int kind) override { teilstromArt = kind; }
  // Mass flow (bit 2), heat rate (bit 4), pressure loss (bit 1) or zeta (without bit 1) as the
  // value mode gives them; the water volume always.
  bool readParameterValues() override;
  // The link key is the component's linked handle and the record's own key alike.
  void setLinkedHandle(const CString& handle) override;
  // Clears the calculation values and links the inlet of the key again, unless it lies in the
  // outlet's own sub-network.
  void resetCalculation() override;

  // The demand: a fresh-water station's primary flow in heating (none in cooling), else the
  // design heat rate and mass flow of the kind `teilstromArt`; false without own demand.
  bool getPartialFlux(HzFlux::HzPartialFlux& part) const override;
  // Completes heat rate, mass flow and specific output for the holding section's temperatures
  // (modes 0 to 3); true when they changed and were saved.
  bool applyTemperaturModus(int mode) override;
  bool getWaterVolume(double& volume, bool otherSide) const override;
  // The loss record by subtype (empty while linked), the setting kv and the pump's gain.
  void prepareCalculation(vxNetTeilstrecke* section) override;

  // The controller and balancing-valve answers (see the slots above).
  bool hasDiffPressureControl() const override;
  bool isDiffPressureControlActive() const override;
  bool hasDiffPressureInfo() const override;
  void setDiffPressureValue(double value) override;
  double getDiffPressureSetpoint(bool firstOnly) const override;
  double getDiffPressureLoss() const override;
  // Takes the pressure to throttle and the kv that throttles it at the record's flow.
  void setDesignPressureDifference(double pressure) override;
  // The setting: the balancing-valve table's entry, the controller setting's kv or the kv of the
  // controller's throttling.
  bool checkArrangement() override;
  // Recomputes the holding section.
  void prepareArmaturTeilstrecken() override;
  vxNetTeilstrecke* getArmaturTeilstrecke() const override { return getTeilstrecke(); }
  // zusatzDruckverlust, kvZusatz, kvEinstellung; false without controller or valve table.
  bool getKvValues(double values[3]) const;

  // The fresh-water station's pump.
  bool hasPump() const;
  bool actsAsPumpFor(const vxNetTeilstrecke*) const override { return hasPump(); }
  vxNetTeilstrecke* getPumpTeilstrecke() const override { return getTeilstrecke(); }
  bool hasOperatingSetting() const override;
  void resetPumpSetting() override;
  void setPumpHead(double required) override;
  double getPumpHead() const override;

  // The checks: a fresh-water station's use and supply temperature, the controller's set value.
  void selectArmatur() override;
  bool getArmaturDescription(CString& text) const override;
  bool getSettingText(CString& text) const override;
  bool getResultLine(CString& text) const override;

  // Loads a fresh-water station's data set ("WOST_DATEN"), its curves and its pump
  // ("PUMPENDATEN_WOST_HZ") from the element.
  void loadStationData();
  // Hands the station a data set (owned; null removes it): its name and its two curves.
  void setStationsDaten(std::unique_ptr<WOHNUNGSSTATION_DATEN> data);
  const WOHNUNGSSTATION_DATEN* getStationsDaten() const { return stationsDaten.get(); }

  // Dimensions: each connection's entry from the neighbour facing it.
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  int16_t assignDimension() override;
  int32_t getDimensionText(CString& text) const override;

  // Labels: "VX_HT_LINKAGE" for a linked end, "VX_HT_MANIFOLD_FLOOR_HEATING" for 30304 and 30305,
  // else "VX_HT_OUTLET"; the four tables; the values (a linked end labels 0).
  CString getLabelElementKey() const override;
  static CLabelInfoArmaturList& getLabelInfos();
  bool fillLabelAttribute(vxAttribute& attribute) override;
  // Its own line (or its first article set's lines), not while it has a link key.
  bool addBillOfMaterials(StListeClass& list) override;
  // A fresh-water station's articles of its data set.
  void determineMaterial() override;
  // The outlet's dialog (CHeizungsstrangausgangDlg) for a sub-network end, a hot-water heater, a
  // heat exchanger, a floor-heating manifold and an apartment station's outlet; after linking or
  // unlinking shown again in the other template.
  INT_PTR showPropertiesDialog(CWnd* parent) override;

  // A floor-heating manifold's circuits; 0 for other outlets.
  int32_t getManifoldCircuitCount() const;
  // A fresh-water station's loss comes from its kv value (own mode, else the configured one).
  bool usesKvValue() const;
  // A fresh-water station's primary mass flow (kg/h), from the heating values and the configured
  // defaults.
  double getStationMassFlow() const;

  // The linked inlet's linkage name; empty without one.
  CString getLinkageName() const;
  // Ends the link from the outlet's side (the inlet's side too when this outlet started it), resets
  // the design values and saves the records.
  void unlinkInlet();

  // False only for a sub-network end whose link with an inlet is established.
  bool hasOwnDemand() const;
  // Own demand and a subtype of 30303 to 30308.
  bool isConsumerKind() const;

  // The design values of the current network kind.
  CHzAuslegungswerte& current();
  const CHzAuslegungswerte& current() const;
  double getDesignHeatRate() const { return current().auslegungsleistung; }
  double getMassFlow() const { return current().massenstrom; }
  double getSpecificHeatOutput() const { return current().spezifischeLeistung; }
  double getDesignPressureLoss() const { return current().druckverlust; }
  double getZeta() const { return current().zeta; }
  int32_t getValueMode() const { return current().wertModus; }
  void setDesignHeatRate(double w) { current().auslegungsleistung = w; }
  void setMassFlow(double kgh) { current().massenstrom = kgh; }
  void setSpecificHeatOutput(double w) { current().spezifischeLeistung = w; }
  void setDesignPressureLoss(double pa) { current().druckverlust = pa; }
  void setZeta(double z) { current().zeta = z; }
  int32_t setValueMode(int32_t mode) { return current().wertModus = mode; }
  void setHeatingCircuitCount(int32_t n) { anzahlHeizkreise = n; }
  int32_t getHeatingCircuitCount() const { return anzahlHeizkreise; }
  // Water content in m³ (kept in litres).
  void setWaterContent(double m3) { wasservolumen = m3 * 1000.0; }
  double getWaterContent() const { return wasservolumen * 0.001; }

  CHzAuslegungswerte heizwerte, kuehlwerte;
  int32_t dynamischesRegulierventil = 0;
  int32_t anzahlHeizkreise = 0;
  int32_t reserveZahl = 0;
  int32_t anzahlAnschluesse = 0;
  double wasservolumen = 0.0;  // l
  CHzBkModulDaten bkModul;
  CString anbindungsKey;
  CString verteilerNummer;
  double fwsVorlauftemperatur = -1.0, fwsRuecklauftemperatur = -1.0;  // °C
  double fwsKvWert = -1.0, fwsSollDifferenzdruck = -1.0;
  int32_t fwsVerlustModus = -1;
  uint8_t istAngebunden = 0;
  int32_t trennungAusstehend = 0;
  vxNetBauteil* angebundenerEingang = nullptr;  // in the captured pool, not owned
  double zusatzDruckverlust = 0.0, kvZusatz = 0.0, kvEinstellung = 0.0;
  double benoetigterDifferenzdruck[2] = {0.0, 0.0};
  int32_t teilstromArt = 0;
  int32_t einstellungIndex = -1;
  // The fresh-water station's pump and the setting its design chose.
  vxPumpenManager pumpe;
  int32_t pumpeKennlinieVorgegeben = 0;
  int32_t pumpeRegelArt = 0;
  double pumpeVorgabeSollwert = -1.0, pumpeSollwert = -1.0;  // Pa
  int32_t pumpeKennlinieVorgabe = -1, pumpeKennlinie = -1;
  mutable double pumpeFoerderhoehe = 0.0;  // m
  // The controller's setting curve and kv curve.
  vxVDIArmaturen::CKurve einstellKurven[2];
  SDim anschlussDimensionen[2];

 private:
  std::unique_ptr<WOHNUNGSSTATION_DATEN> stationsDaten;
  // The station's own record (fresh-water station only).
  bool hasStation() const;
  // The holding section's volume flow (m³/h) and density.
  double sectionVolumeFlow() const;
  double sectionDensity() const;
  void report(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text, bool merge) const;

  // A key naming no drawing element is dropped; a captured inlet of the key is taken as linked.
  void checkLink();
  // A "BKT_" block: its model and size, and with a catalogue entry the module's pipe data.
  void takeConcreteCoreBlock();
};
