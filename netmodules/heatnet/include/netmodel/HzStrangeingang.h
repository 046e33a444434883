// The start of a heating or cooling sub-network (type 205). Unlinked it is a heat source of its
// installation with data of its own; linked with a sub-network outlet outside its own sub-network
// the outlet's network serves the consumers behind it, and it answers no data of its own.
#pragma once

#include <PipeTab/DimTab.h>

#include "netmodel/HzBauteilFrame.h"
#include "netmodel/HzFlux.h"

class CLabelInfoArmaturList;

// The values of an old binary record of 624, 112, 104, 88 or 32 bytes; false for other sizes.
// `temperatures` tells whether the record holds the two temperatures.
struct HzStrangeingangLegacyValues {
  double legacyWerte[2] = {0.0, 0.0};
  double foerderhoehe = 0.0, reserveWert = 0.0, wasservolumen = 0.0;
  double vorlauftemperatur = 0.0, ruecklauftemperatur = 0.0;
  bool temperatures = false;
  int32_t temperaturAenderungsModus = 0;
  CString anbindungsKey, anlagenName;
};
bool ParseHzStrangeingangLegacyRecord(const unsigned char* bytes, size_t size, HzStrangeingangLegacyValues& values);

class HzStrangeingang : public HzBauteilFrame {
 public:
  explicit HzStrangeingang(const CString& id);
  static vxNetBauteil* create(const CString& id);

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  CString getLabelElementKey() const override;
  // A linked inlet labels 0 for every number but its density.
  bool fillLabelAttribute(vxAttribute& attribute) override;
  // The label table of type 205.
  static CLabelInfoArmaturList& getLabelInfos();
  // The link key is the component's linked handle and the record's own key alike.
  void setLinkedHandle(const CString& handle) override;
  void setFluidIndex(int index) override { fluidIndex = index; }
  int getFluidIndex() const override { return fluidIndex; }
  CString getAnlagenName() const override { return anlagenName; }
  void setAnlagenName(const CString& name) override { anlagenName = name; }
  double getLeistungsanteil() const override { return erzeugerAnteil * 0.01; }
  // "#WAI", "#ZTA", "#DPP".
  bool setTecData(vxNetTecData* tecData) override;
  int getTemperaturModus() const override { return temperaturAenderungsModus; }
  bool setTemperaturModus(int mode) override {
    temperaturAenderungsModus = mode;
    return true;
  }
  // None while linked.
  bool getTemperatures(CHzTemperaturPaar& pair) const override;
  bool setTemperatures(const CHzTemperaturPaar& pair) override;
  bool getWaterVolume(double& volume, bool otherSide) const override;
  double getPumpHead() const override { return foerderhoehe; }
  void setPumpHead(double head) override { foerderhoehe = head; }
  void setDefaults() override;
  // The inlet's dialog (CHeizungsstrangeingangDlg) over the window or the CAD main window; after
  // "Lösen <" shown again in the unlinked form.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  void prepareCalculation(vxNetTeilstrecke* section) override;
  void resetCalculation() override;
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  int16_t assignDimension() override;
  int32_t getDimensionText(CString& text) const override;
  // Its own line only while its key names no drawing element.
  bool addBillOfMaterials(StListeClass& list) override;

  // The linked outlet's identifier; empty when unlinked.
  CString getLinkedOutletKey() const { return anbindungsKey; }
  bool isLinked() const { return !anbindungsKey.IsEmpty(); }
  // The installation name, "<Unbenannt>" when empty.
  CString getLinkageName() const;
  // Ends the link from the inlet's side. When this inlet started the unlinking
  // (`trennungAusstehend`), the linked outlet's side is ended too; then the inlet drops its key
  // and its given losses and saves its records.
  void unlink();

  double legacyWerte[2] = {0.0, 0.0};
  double foerderhoehe = 0.0;  // Pa, from the balancing; not saved
  double reserveWert = 0.0;
  double wasservolumen = 0.0;           // l
  double vorlauftemperatur = 273.15;    // K
  double ruecklauftemperatur = 273.15;  // K
  int32_t temperaturAenderungsModus = 0;
  double druckverlust = 0.0;  // Pa
  double zeta = 0.0;
  SDim anschlussDimensionen[2];
  CString anbindungsKey;
  CString anlagenName;
  double erzeugerAnteil = 100.0;  // %
  int32_t fluidIndex = -1;
  HzFlux durchfluss;
  int32_t trennungAusstehend = 0;

 private:
  void clearOldRecordValues();
};
