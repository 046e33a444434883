// The generator of a heating or cooling installation: its design temperatures, fluid, installation
// name and share of the demand, its own loss (zeta or a given pressure loss), its water content and
// the flow summary of its section.
#pragma once

#include <PipeTab/DimTab.h>

#include "netmodel/HzBauteilFrame.h"
#include "netmodel/HzFlux.h"

// The values of an old binary record of 584, 72, 64, 56 or 44 bytes; false for other sizes.
struct HzErzeugerLegacyValues {
  double lveWert = 0.0, faktor = 0.0, vorlauftemperatur = 0.0, ruecklauftemperatur = 0.0;
  double druckverlust = 0.0, zeta = 0.0, wasservolumen = 0.0;
  int32_t verlustModus = 0, temperaturAenderungsModus = 0;
  CString anlagenName;
};
bool ParseHzErzeugerLegacyRecord(const unsigned char* bytes, size_t size, HzErzeugerLegacyValues& values);

class HzErzeuger : public HzBauteilFrame {
 public:
  explicit HzErzeuger(const CString& id);
  static vxNetBauteil* create(const CString& id);

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  // The label table of type 208 (heating or cooling caption by the network kind).
  static CLabelInfoArmaturList& getLabelInfos();
  void setFluidIndex(int index) override { fluidIndex = index; }
  int getFluidIndex() const override { return fluidIndex; }
  CString getAnlagenName() const override { return anlagenName; }
  void setAnlagenName(const CString& name) override { anlagenName = name; }
  double getLeistungsanteil() const override { return erzeugerAnteil * 0.01; }
  // "#LVE", "#ZTA", "#DPP", "#WAI"; of "#ZTA" and "#DPP" the last positive one chooses the mode.
  bool setTecData(vxNetTecData* tecData) override;
  int getTemperaturModus() const override { return temperaturAenderungsModus; }
  bool setTemperaturModus(int mode) override {
    temperaturAenderungsModus = mode;
    return true;
  }
  bool getTemperatures(CHzTemperaturPaar& pair) const override;
  bool setTemperatures(const CHzTemperaturPaar& pair) override;
  bool getWaterVolume(double& volume, bool otherSide) const override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  void prepareCalculation(vxNetTeilstrecke* section) override;
  void resetCalculation() override;
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  int16_t assignDimension() override;
  int32_t getDimensionText(CString& text) const override;

  double lveWert = 0.0;
  double faktor = 1.0;
  double vorlauftemperatur = 273.15;    // K
  double ruecklauftemperatur = 273.15;  // K
  double druckverlust = 0.0;            // Pa
  double zeta = 0.0;
  int32_t verlustModus = 0;    // 0 zeta, 1 the given pressure loss
  double wasservolumen = 0.0;  // l
  int32_t temperaturAenderungsModus = 0;
  CString anlagenName;
  double erzeugerAnteil = 100.0;  // %
  int32_t fluidIndex = -1;
  HzFlux durchfluss;
  SDim anschlussDimensionen[2];
};
