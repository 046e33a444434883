// The apartment station of a heating network (type 218): a unit that takes heat from the primary
// network for one flat's heating circuit (optionally with a floor-heating manifold and a mixing
// circuit with its own pump) and its hot water. Its product data come from the station data set
// on the drawing element, its own values from technical data, element parameters and its record.
// The station sorts its sections into the primary and the secondary side, answers its circuit
// node, pump and circuit temperatures, and reports its hot-water demand. Its losses, balancing,
// pump design, checks, labels, material and dialog are its own.
#pragma once

#include <memory>

#include <PipeTab/DimTab.h>
#include <netframework/Wohnungsstation.h>
#include <vdiparts/Kurve.h>
#include <vdiparts/Pumpe.h>

#include "netmodel/CHzAuslegungswerte.h"
#include "netmodel/CHzDruckverlustDaten.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/vxNetTeilstrecke.h"

// Subtypes of the station.
enum : int32_t {
  HZ_WOST_FBH_ZWEI_KREISE = 30800,       // manifold and a second secondary circuit
  HZ_WOST_BEIMISCH_ZWEI_KREISE = 30801,  // mixing pump, no manifold, a second secondary circuit
  HZ_WOST_FBH = 30802,                   // manifold, one secondary circuit
  HZ_WOST_BEIMISCH = 30803,              // mixing pump, no manifold, one secondary circuit
  HZ_WOST_EINFACH = 30804,
};

class HzFlatstation : public HzBauteilFrame {
 public:
  explicit HzFlatstation(const CString& id);
  static vxNetBauteil* create(const CString& id);

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  CString getLabelElementKey() const override;
  // The property dialog (HzFlatstationDlg); its result.
  INT_PTR showPropertiesDialog(CWnd* parent) override;

  HzBypass* getControlSchaltungsKnoten() const override { return schaltungsKnoten; }
  HzBypass* getSchaltungsKnoten() const override { return schaltungsKnoten; }
  void setSchaltungsKnoten(HzBypass* node) override { schaltungsKnoten = node; }
  // The path lies in the station's circuit and the node separates it.
  bool hasSchaltung(const vxNetFliessweg* path) const override;
  // The design pair of the circuit the station controls: its own pair when valid, else the
  // primary one; false without node or when the node separates nothing.
  bool getSchaltungsValues(CHzTemperaturPaar& pair) const override;
  // The pair becomes the station's own (secondary) pair when its node accepts it.
  void setSchaltungsValues(const CHzTemperaturPaar& pair) override;
  int getTemperaturModus() const override { return temperaturAenderungsModus; }
  bool setTemperaturModus(int mode) override {
    temperaturAenderungsModus = mode;
    return true;
  }
  void assignSupplyReturnSides(vxNetTeilstrecke* first, vxNetTeilstrecke* second) override;
  // The station's pump serves the section (a secondary supply section of its mixing circuit).
  bool actsAsPumpFor(const vxNetTeilstrecke* section) const override;
  // The mixing pump: its section, whether its setting is fixed (one curve, a chosen curve or a
  // given control curve), the reset of the design, the design for a required pressure (Pa) and the
  // pressure gain (Pa) at the pump section's flow; heads by the pump section's density.
  vxNetTeilstrecke* getPumpTeilstrecke() const override { return getPumpSection(); }
  bool hasOperatingSetting() const override;
  void resetPumpSetting() override;
  void setPumpHead(double required) override;
  double getPumpHead() const override;
  // The curves of the catalogue pump in operation; false without.
  bool getPumpCurves(CLinearInterpolation& first, CLinearInterpolation& second) const;
  CHzDruckverlustDaten& getDruckverlustDaten(const vxNetTeilstrecke* section) override;
  // The hot-water demand (kind 1, one consumer); false in a cooling network.
  bool getPartialFlux(HzFlux::HzPartialFlux& part) const override;
  // m³: the water content, or the configuration's when not given.
  bool getWaterVolume(double& volume, bool otherSide) const override;
  // The section's record: the primary pair and the primary loss (from the kv value, the given
  // loss or the configuration's, at the hot-water flow), the setting kv on the primary return, the
  // secondary kv loss, the mixing pump's gain and the manifold's mass flow.
  void prepareCalculation(vxNetTeilstrecke* section) override;
  void resetCalculation() override;
  SDim* getConnectionDimension(vxNetBauteil*) override { return &dimension; }
  int16_t assignDimension() override;
  int32_t getDimensionText(CString& text) const override;

  // The built-in differential-pressure controller or balancing valve of the secondary circuit:
  // controller range, controller curves, balancing valve; the required pressure the balancing
  // hands it (the first, then the further one) and the two answers: the required pressure (the
  // first only with the flag, else the larger) and the set value within the controller range.
  bool hasDiffPressureControl() const override { return hasControllerRange(); }
  bool isDiffPressureControlActive() const override { return hasControllerCurves(); }
  bool hasDiffPressureInfo() const override { return hasBalancingValve(); }
  void setDiffPressureValue(double value) override;
  double getDiffPressureSetpoint(bool firstOnly) const override;
  double getDiffPressureLoss() const override;
  // As a valve of its circuit: the primary return section; the pressure to throttle there and
  // the kv that throttles it at the section's flow; the setting chosen for it (the balancing
  // valve's table entry, or the controller's kv while the balancing hands out pressures); the
  // sections recomputed.
  vxNetTeilstrecke* getArmaturTeilstrecke() const override { return findSection(true, 0); }
  void setDesignPressureDifference(double pressure) override;
  bool checkArrangement() override;
  void prepareArmaturTeilstrecken() override;
  // The DN of the section's record.
  int getNennweite(const vxNetTeilstrecke* section) const override;
  // The station's checks after a calculation: its use in cooling, its connection, supply
  // temperatures, hot-water data and flows, low-temperature circuit, missing pump data, operating
  // mode, controller set value and the mixing pump's operating point.
  void selectArmatur() override;
  // The valve list's texts: the controller or balancing valve the station contains, its setting
  // and its result line; false for a station with neither.
  bool getArmaturDescription(CString& text) const override;
  bool getSettingText(CString& text) const override;
  bool getResultLine(CString& text) const override;
  // The label table "@Label-Element@Wohnungsstation" (type code 218), built once per network kind;
  // empty in a cooling network. Label values by key; other keys as the base.
  static CLabelInfoArmaturList& getLabelInfos();
  bool fillLabelAttribute(vxAttribute& attribute) override;
  // The article-set lines with the station data's catalogue (the configuration's without); the
  // own line only when the first set is empty.
  bool addBillOfMaterials(StListeClass& list) override;
  // The station data's additional articles into the first set; per joined pipe the transition
  // fittings from the pipe's article to the station's connection of its side into the second.
  void determineMaterial() override;
  // "Überschreitung Druckverlust" when the given loss is below the loss from the kv value.
  void reportPressureLossTooHigh(double fromKv, double given);

  // Predicates of the station data set (false without one).
  bool hasControllerRange() const;
  bool hasAdjustableControllerRange() const;
  bool hasControllerCurves() const;
  // Whether a kv (m³/h) lies within the controller's kv curve (3 decimals); true for a curve whose
  // end nodes are 0, false for a kv of 0.
  bool IsInKvCurveRange(double kv) const;
  bool hasMixingCircuit() const;
  bool hasManifold() const;
  bool hasBalancingValve() const;
  // A mixing circuit with a pump assigned, or the mixing mark of the technical data.
  bool hasMixingPump() const;
  // Pump data holding a catalogue pump, or the mixing mark (the station's own pump).
  bool hasPump() const;
  bool hasKvMode() const;
  // The operating mode of the station data ("SCHALTUNG": 0 priority, 1 parallel, 2 either); -1
  // without station data.
  int32_t getOperatingMode() const;
  // The subtype from a station data set of version 3 or later.
  void classifyStation();
  // Hands the station a data set (owned; null removes it): its name and the subtype as reading one
  // from the drawing does.
  void setStationsDaten(std::unique_ptr<WOHNUNGSSTATION_DATEN> data);
  const WOHNUNGSSTATION_DATEN* getStationsDaten() const { return stationsDaten.get(); }

  // Splits the sections at the station into the primary and the secondary side and finds the
  // low-temperature circuit; true when they hold more than one section.
  bool assignSections() const;
  // The last section of the side (primary or secondary) with the line kind (1 supply, 0 return).
  vxNetTeilstrecke* findSection(bool primary, int32_t lineKind) const;
  // The section whose flow the mixing pump carries.
  vxNetTeilstrecke* getPumpSection() const;
  // The primary mass flow of the hot-water heating, kg/h.
  double getDhwPrimaryMassFlow() const;
  // The configuration's hot-water heat rate of a station (W).
  static double DefaultDhwHeat();

  // The values of the floor-heating manifold an outlet takes over at the capture: the station's
  // own when positive, else the station data's.
  int32_t getManifoldCircuitCount() const;
  double getManifoldHeatRate() const;      // W
  double getManifoldMassFlow() const;      // kg/h
  double getManifoldPressureLoss() const;  // Pa
  double getManifoldWaterContent() const;  // m³

  CHzTemperaturPaar eigeneTemperaturen;
  CHzTemperaturPaar primaerTemperaturen;
  double twwVorlauftemperatur = -1.0;    // °C
  double twwRuecklauftemperatur = -1.0;  // °C
  int32_t temperaturAenderungsModus = 0;
  double wasserinhalt = -1.0;  // l
  double kvStation = -1.0;     // m³/h
  double kvSekundaer = -1.0;   // m³/h
  int32_t verlustModus = -1;   // 0 pressure loss, 1 kv, -1 the configuration's
  int32_t kvSekundaerModus = -1;
  double druckverlustStation = -1.0;  // Pa
  double sollDifferenzdruck = -1.0;   // Pa
  double twwLeistung = -1.0;          // W
  double primaerDifferenzdruck = 0.0;
  double kvEinstellung = 0.0;                        // m³/h, of the controller's or valve's setting
  double benoetigterDifferenzdruck[2] = {0.0, 0.0};  // Pa
  double zusatzDruckverlust = 0.0;                   // Pa, to throttle
  double kvZusatz = 0.0;                             // m³/h, that throttles it
  int32_t einstellungIndex = -1;                     // the balancing valve's setting
  // The controller's setting curve and kv curve of the station data (empty without curves).
  vxVDIArmaturen::CKurve einstellKurven[2];
  int32_t beimischMarke = 0;
  CHzAuslegungswerte auslegungswerte;
  double fbhMassenstrom = 0.0;  // kg/h, the manifold's mass flow of the station data
  vxPumpenManager pumpe;
  // The mixing pump's setting: the user's control curve flag, the control kind, the user's and the
  // design's set point (Pa), the user's and the design's curve, and the head (m).
  int32_t pumpeKennlinieVorgegeben = 0;
  int32_t pumpeRegelArt = 0;
  double pumpeVorgabeSollwert = -1.0;
  double pumpeSollwert = -1.0;
  int32_t pumpeKennlinieVorgabe = -1;
  int32_t pumpeKennlinie = -1;
  mutable double pumpeFoerderhoehe = 0.0;
  SDim dimension;

 private:
  std::unique_ptr<WOHNUNGSSTATION_DATEN> stationsDaten;
  HzBypass* schaltungsKnoten = nullptr;  // not owned
  mutable vxNetTeilstreckeArray primaerAbschnitte, sekundaerAbschnitte;
  mutable vxNetTeilstrecke* niedertemperaturVorlauf = nullptr;
  mutable vxNetTeilstrecke* niedertemperaturRuecklauf = nullptr;
  CHzDruckverlustMap m_records;
};
