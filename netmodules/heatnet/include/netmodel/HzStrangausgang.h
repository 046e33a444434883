// The consumer at the end of a heating or cooling sub-network (type 206): its kind (subtype), its
// design values once for heating and once for cooling, its manifold and link data and its record.
// Calculation, labels, material and dialogs keep the frame's defaults.
#pragma once

#include "netmodel/CHzAuslegungswerte.h"
#include "netmodel/HzBauteilFrame.h"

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

class HzStrangausgang : public HzBauteilFrame {
 public:
  explicit HzStrangausgang(const CString& id);
  static vxNetBauteil* create(const CString& id);

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // Subtype from the type key or the description, then the design values of the tags.
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  void setConsumerKind(int kind) override { teilstromArt = kind; }

  // False only for a sub-network end whose link with an inlet is established.
  bool hasOwnDemand() const;
  // Own demand and a subtype of 30303 to 30308.
  bool isConsumerKind() const;

  // The design values of the current network kind.
  CHzAuslegungswerte& current();
  const CHzAuslegungswerte& current() const;
  double getDesignHeatRate() const { return current().auslegungsleistung; }
  double getMassFlow() const { return current().massenstrom; }
  double getDesignPressureLoss() const { return current().druckverlust; }
  void setDesignHeatRate(double w) { current().auslegungsleistung = w; }
  void setMassFlow(double kgh) { current().massenstrom = kgh; }
  void setDesignPressureLoss(double pa) { current().druckverlust = pa; }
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
  CString anbindungsKey;
  CString verteilerNummer;
  double fwsVorlauftemperatur = -1.0, fwsRuecklauftemperatur = -1.0;  // °C
  double fwsKvWert = -1.0, fwsSollDifferenzdruck = -1.0;
  int32_t fwsVerlustModus = -1;
  uint8_t istAngebunden = 0;
  int32_t teilstromArt = 0;
};
