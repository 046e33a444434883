// The coupling of two parts of a heating or cooling network: a heat exchanger (a consumer of the
// primary network and a heat source of the secondary one), a hydraulic separator, a buffer storage
// sized for the demand behind it, a zero-pressure manifold or the manifold of the heating centre.
#pragma once

#include <PipeTab/DimTab.h>

#include "netmodel/CHzDruckverlustDaten.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/vxNetTeilstrecke.h"
#include <netframework/vxReportUtil.h>

class vxNetTeilstrecke;

// Subtypes of the coupling.
enum : int32_t {
  HZ_KOPPLUNG_UEBERTRAGER = 30100,
  HZ_KOPPLUNG_WEICHE = 30101,
  HZ_KOPPLUNG_PUFFERSPEICHER = 30102,
  HZ_KOPPLUNG_DIFFNULL = 30103,
  HZ_KOPPLUNG_VERTEILER = 30104,
};

class HzEnthalpieuebertrager : public HzBauteilFrame {
 public:
  explicit HzEnthalpieuebertrager(const CString& id);
  static vxNetBauteil* create(const CString& id);

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // The user's heat rate becomes the given one and a water content the given volume.
  bool readParameterValues() override;
  CString getDisplayName() const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  // The four tables (heat exchanger, separator, buffer, manifold of the heating centre).
  static CLabelInfoArmaturList& getLabelInfos();
  bool isHeatExchanger() const override { return getSubType() == HZ_KOPPLUNG_UEBERTRAGER; }
  bool isHydraulicDecoupler() const override;
  void setFluidIndex(int index) override { fluidIndex = index; }
  int getFluidIndex() const override { return fluidIndex; }
  bool hasSchaltung(const vxNetFliessweg* path) const override;
  bool getMassenstromVerhaeltnis(double& ratio) const override;
  CString getAnlagenName() const override { return anlagenName; }
  void setAnlagenName(const CString& name) override { anlagenName = name; }
  void assignSupplyReturnSides(vxNetTeilstrecke* first, vxNetTeilstrecke* second) override;
  double getLeistungsanteil() const override { return erzeugerAnteil / 100.0; }
  void setConsumerKind(int kind) override { teilstromArt = kind; }
  int getNennweite(const vxNetTeilstrecke* section) const override;
  bool setTecData(vxNetTecData* tecData) override;
  CHzDruckverlustDaten& getDruckverlustDaten(const vxNetTeilstrecke* section) override;
  bool getPartialFlux(HzFlux::HzPartialFlux& part) const override;
  // The heat exchanger's design heat rate and primary mass flow, and its checks; always false.
  bool applyTemperaturModus(int mode) override;
  int getTemperaturModus() const override { return isHeatExchanger() ? temperaturAenderungsModus : 0; }
  bool setTemperaturModus(int mode) override {
    temperaturAenderungsModus = mode;
    return true;
  }
  bool getTemperatures(CHzTemperaturPaar& pair) const override;
  bool setTemperatures(const CHzTemperaturPaar& pair) override;
  // m³; the heat exchanger's secondary side without the flag, its primary side with it.
  bool getWaterVolume(double& volume, bool otherSide) const override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  void prepareCalculation(vxNetTeilstrecke* section) override;
  void resetCalculation() override;
  SDim* getConnectionDimension(vxNetBauteil*) override { return &dimension; }
  int16_t assignDimension() override;
  bool addBillOfMaterials(StListeClass& list) override;
  int32_t getDimensionText(CString& text) const override;
  void determineMaterial() override;

  // Splits the sections at the coupling into the two sides; true when they hold more than one.
  bool assignSections();
  // The separator's design volume flow (m³/s): the larger of the first primary and the first
  // secondary section's.
  double getDesignVolumeFlow() const;
  // The buffer volume (m³) for the demand behind it over the configured usage time.
  double calculateBufferVolume() const;

  double volumenPrimaer = 0.0;    // l
  double volumenSekundaer = 0.0;  // l
  double kvPrimaer = 0.0, kvSekundaer = 0.0;
  double zetaEin = 1.0, zetaAus = 0.5;
  double druckverlustPrimaer = 0.0, druckverlustSekundaer = 0.0;  // Pa
  int32_t verlustModus = 1;                                       // 0 zeta, 1 given losses, 2 kv
  CHzTemperaturPaar sekundaerTemperaturen;
  CHzTemperaturPaar primaerTemperaturen;
  int32_t temperaturAenderungsModus = 0;
  double erzeugerAnteil = 100.0;
  double vorgabeLeistung = -1.0;  // W; negative: from the consumers
  double maxGeschwindigkeit = 0.2;
  int32_t massenstromZuschlag = 0;  // %
  int32_t fluidIndex = -1;
  CString anlagenName;
  double auslegungsLeistung = 0.0;  // W
  double primaerMassenstrom = 0.0;  // kg/s
  SDim dimension;
  vxNetTeilstreckeArray primaerTeilstrecken, sekundaerTeilstrecken;
  double rohrinhalt = 0.0;                      // m³
  double rohrwaermeverlust = 0.0;               // W
  mutable double pufferVolumenBerechnet = 0.0;  // l
  int32_t teilstromArt = 0;

 private:
  void report(ReportKind kind, const wchar_t* title, const wchar_t* text) const;
  CHzDruckverlustMap m_records;
};
