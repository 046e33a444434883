// The radiator or convector of a heating or cooling network (type code 209): its design values
// once for heating and once for cooling, room and catalogue data, its records, its body's loss
// and kv, and its valves (thermostatic valve with return screw fitting, or a single-pipe fitting)
// designed and checked after the balancing.
#pragma once

#include <cstdint>

class CLinearInterpolation;
class CLabelInfoArmaturList;
struct vxAttribute;
class StListeClass;
class vxNetFliessweg;

#include <PipeTab/DimTab.h>
#include <vdiparts/Armatur.h>
#include <vdiparts/Pumpe.h>

#include "heatnet/HzValveLimits.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzBauteilFrame.h"
#include <netframework/vxReportUtil.h>

// The design values of one network kind.
struct HkDesignValues {
  // kOwnPair: the design pair was given with the radiator (its block attributes) and sizes its flow
  // instead of the section's pair.
  enum : int32_t { kGivenLoss = 1, kMassFlowGiven = 2, kHeatRateGiven = 4, kOwnPair = 8 };
  enum : int32_t { kThermostatOnly = 0, kReturnFitting = 2, kPump = 8, kNoValves = 16 };

  double heatRate = 0;  // W
  double massFlow = 0;  // kg/h
  double reservedValue = 0;
  CHzTemperaturPaar designTemperatures;  // K
  int32_t roomTemperature = 0;           // °C
  double givenPressureLoss = 0;          // Pa
  double zeta = 2.5;
  double waterVolume = 0;  // litres
  int32_t flowFlags = kMassFlowGiven;
  int32_t valveMode = kReturnFitting;
  bool singlePipe = false;
  double singlePipeShare = 0.35;

  void reset() { *this = HkDesignValues(); }
};

// Room and catalogue data of a radiator.
struct HkRadiatorData {
  CString roomNumber, roomName;
  CString apartmentNumber, apartmentName;
  CString storeyNumber, storeyName;
  CString furtherText1, furtherText2;
  CString typeName, modelName;
  CString connectionCode;                                   // up to 4 characters kept
  int32_t height = 0, depth = 0, length = 0, sections = 0;  // mm, mm, mm, count

  void reset() { *this = HkRadiatorData(); }
  // "Raum Nr. <number>\n<name>", the name alone, "Raum Nr. <number>", or empty.
  CString getRoomText() const;
};

// The fixed record of 1106 bytes through which room, catalogue and design data cross to other
// modules: UTF-16 texts of fixed length, little-endian numbers.
struct HkRadiatorRecord {
  static constexpr size_t kSize = 1106;
  unsigned char bytes[kSize] = {};
};

class HzHeizkoerper : public HzBauteilFrame {
 public:
  explicit HzHeizkoerper(const CString& id);
  static vxNetBauteil* create(const CString& id);

  // ---- data
  HkDesignValues& design();  // the record of the current network kind
  const HkDesignValues& design() const;
  // The heating record: it alone holds the single-pipe pair.
  const HkDesignValues& heating() const { return designHeating; }
  bool hasValves() const { return design().valveMode != HkDesignValues::kNoValves; }
  static bool isValveRadiatorCode(const CString& code);
  bool isValveRadiator() const { return isValveRadiatorCode(radiatorData.connectionCode); }
  void setFromRadiatorRecord(const HkRadiatorRecord& record);
  void getRadiatorRecord(HkRadiatorRecord& record) const;
  // The radiator body's pressure loss (Pa) and kv (m³/h) at its pressure-loss record's flow.
  double getPressureLoss() const;
  double getKv() const;
  // w × A × 3600 of the pressure-loss record (m³/h), in single precision as the record keeps it.
  double getVolumeFlow() const;
  bool hasActivePump() const;
  // 323.15 K in heating, 283.15 K in cooling.
  static double GetDefaultMeanTemperature();

  // ---- operations of the base
  void setDefaults() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readLegacyXData() override;
  // The old layout of `bytes` (1106, 2114, 746, 450, 226, 663, 415 or 143 bytes); false for a
  // layout whose heating values are missing, and for other sizes (nothing taken then).
  bool readLegacyBytes(const unsigned char* bytes, size_t size);
  bool readParameterValues() override;
  bool setTecData(vxNetTecData* tecData) override;
  CString getLabelElementKey() const override;
  void setConsumerKind(int kind) override { partialFlowKind = kind; }
  bool isEinrohranschluss() const override { return designHeating.singlePipe; }
  double getEinrohrAnteil() const override { return designHeating.singlePipeShare; }
  bool getPartialFlux(HzFlux::HzPartialFlux& part) const override;
  bool applyTemperaturModus(int mode) override;
  // The design-value change of mode 0 to 3 with the given temperatures (K) and fluid.
  bool updateDesignValues(int mode, const CHzTemperaturPaar& temperatures, int fluid);
  // On a loop of radiators in series: the loop's mass flow (kg/s) passes this radiator, on a
  // single-pipe connection only its share of it. True when the design values changed.
  bool applySeriesLoopFlow(double loopMassFlow);
  bool getVerbraucherTemperaturen(CHzTemperaturPaar& pair) const override;
  void setVerbraucherTemperaturen(const CHzTemperaturPaar& pair) override;
  bool getWaterVolume(double& volume, bool otherSide) const override;
  void setPresetValue(double value, int) override { circuitPressureLoss = value; }
  double getPumpHead() const override { return requiredHead; }
  void setPumpHead(double head) override { requiredHead = head; }
  void prepareCalculation(vxNetTeilstrecke* section) override;
  void resetCalculation() override;
  SDim* getConnectionDimension(vxNetBauteil*) override { return &dimension; }
  int16_t assignDimension() override;
  int32_t getDimensionText(CString& text) const override;

  // ---- connection set and labels
  // "#VHK#" (valve radiator) or "#SHK#", "R01#C" and the column of the code's first two letters.
  static CString getConnectionSetKeyForCode(const CString& code);
  // A key not empty goes to the front of the material strings (unless first already).
  void setConnectionSetKey(const CString& key);
  bool hasAnbindeset() const;
  // A key with its side ("#AL", "#AR") at the end split into the reference's key and side.
  static void splitConnectionSetSide(const CString& keyWithSide, CHzAnbindesystem& reference);
  // The whole reference taken; its text form (key, side letter, flag word) becomes the only
  // material string.
  void setConnectionSet(const CHzAnbindesystem& reference);
  // The first flow path of the network's installations whose sections hold the radiator.
  vxNetFliessweg* findFlowPath() const;
  // With a filled connection set: the pipes, bends and the first tee within 0.6 m of the radiator on
  // the section ending at it and the one after get the covered mark of the set's fitting.
  void markConnectionParts();
  // Whether the neighbour lies left or right of the radiator's supply connection (by the drawing
  // mode); false when it cannot be decided.
  bool getSupplySide(const vxNetBauteil* neighbour, bool& left, bool& right) const;
  // Both article sets anew from the connection set: nearby parts marked as covered, reducers and
  // sleeves in the second set; "Fehlendes Rohrmaterial" without a pipe system.
  void determineMaterial() override;
  // The connection-set dialog; 1 after OK, else 2.
  INT_PTR showConnectionDialog(CWnd* parent) override;
  // The property dialog on copies of the radiator's values (valves designed first); its result.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // The property dialog's material button: the connection-set dialog on the dialog's copies (an
  // empty key replaced by the code's default); true after OK, the copies changed.
  bool editConnectionMaterial(CWnd* parent, CHzAnbindesystem& reference, CString& code) const;
  // The property dialog's pump choice from the catalogue "PMP_HZ": only decentral pumps, an
  // H-block pump on a plain radiator (and another on a valve radiator) after a question; the taken
  // pump into `chosen`. True when one was taken.
  bool choosePump(CWnd* parent, vxPumpenManager& chosen) const;
  static CLabelInfoArmaturList& getLabelInfos();
  bool fillLabelAttribute(vxAttribute& attribute) override;
  // With valves and radiatorLinePass 0 the valves' lines only (with an active decentral pump the
  // pump's article instead); otherwise the article sets' lines and the radiator's own line (size and
  // sections in its text and article number; without set lines the supply pipe's text as a hint).
  bool addBillOfMaterials(StListeClass& list) override;
  // The decentral pump's article (its type text the key) in its maker's catalogue (its ID); the
  // lines written, 0 without pump, catalogue or article.
  int addPumpBillLines(StListeClass& list) const;

  // ---- decentral pump ("PUMPENDATEN" of the element; V = massFlow × 2.7777777777e-7 m³/s)
  double getPumpVolumeFlow() const;
  void readPumpData();
  void writePumpData();
  // The pump (null: none) taken as the radiator's, then written.
  void setPump(const vxPumpe* pump);
  // A pump whose type text holds "RT" after its first character.
  bool hasRtPump() const;
  // The static curve at pumpCurveIndex into c; false without one.
  bool getPumpCurve(CLinearInterpolation& c) const;
  // Head (Pa) of the chosen curve, and of the highest one, at V; 0 without a value.
  double getPumpHeadOnCurve() const;
  double getPumpHeadMax() const;
  // Checks the pump for the radiator and chooses the first curve reaching the head H (Pa), else
  // the last; prepares the pressure-loss record again. True.
  bool designPump(double H);
  static bool isHBlockPump(const vxPumpe& pump);

  // ---- valves
  ARMATUR& getThermostaticValve() { return thermostaticValve[kindIndex()]; }
  ARMATUR& getReturnValve() { return returnValve[kindIndex()]; }
  const ARMATUR& getThermostaticValve() const { return thermostaticValve[kindIndex()]; }
  const ARMATUR& getReturnValve() const { return returnValve[kindIndex()]; }
  // The balancing's pressure to throttle: kvRequired and the record's setting kv follow.
  void setDesignPressureDifference(double value) override;
  bool checkArrangement() override { return designValves(); }
  // The valves sit in the radiator's own section, which calculates its loss again once they are set.
  vxNetTeilstrecke* getArmaturTeilstrecke() const override { return getTeilstrecke(); }
  void prepareArmaturTeilstrecken() override;
  void selectArmatur() override;
  bool takeArmaturSelection(void* selection) override;
  bool getArmaturDescription(CString& text) const override;
  bool getSettingText(CString& text) const override;
  bool getResultLine(CString& text) const override;
  bool designValves();
  bool designTwoPipeValves();
  bool designSinglePipeValves();
  double getThermostaticValveKv() const { return kvThermostatic; }
  // The loss (Pa) of the valves at their chosen settings (kvTotal) at the design flow; false
  // without valves set (no kv, a decentral pump, a single-pipe loop).
  bool getBuiltThrottle(double& loss) const;
  // authority × 100 rounded; negative without one.
  int getAuthorityPercent() const;
  // The first or second valve's description (true unless the second valve of a two-pipe radiator
  // without return fitting).
  bool getValveDescription(CString& text, bool first) const;
  bool getValveSettingText(CString& text, bool first) const;

  HkDesignValues designHeating;
  HkDesignValues designCooling;
  HkRadiatorData radiatorData;
  vxPumpenManager pumpManager;
  int32_t pumpCurveIndex = -1;
  double circuitPressureLoss = 0;
  double kvThermostatic = 0, kvReturn = 0;
  double kvThermostaticTarget = 0, kvReturnTarget = 0;
  double authority = -1.0;
  double requiredHead = 0;
  SDim dimension;
  int32_t partialFlowKind = 0;
  double throttlePressure = 0;
  double kvRequired = 0;
  double kvTotal = 0;
  ARMATUR thermostaticValve[2];
  ARMATUR returnValve[2];
  ARMATUR singlePipeFitting;
  CHzAnbindesystem connectionSet;
  int32_t radiatorLinePass = 0;
  // Results of the last valve design: how the thermostatic body was found, and which valves came
  // from the catalogue's default models because the preselection held none of their kind.
  enum : int32_t { kDefaultThermostatic = 1, kDefaultReturn = 2, kDefaultSinglePipe = 4 };
  HzBodyChoice bodyChoice = HzBodyChoice::kNone;
  int32_t defaultValves = 0;
  // One note per kind of valve that radiators of the components took from a default model.
  static void reportDefaultValves(const vxNetBauteilArray& components);

 private:
  static int kindIndex();
  void clearSelectionResults();
  void report(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text) const;
  void checkTwoPipe() const;
  void checkSinglePipe() const;
  void checkNoise() const;
  // The note or warning of a thermostatic body left open, enlarged or above the maximum at flow V.
  void reportBodyChoice(double V) const;
  CString valveText(const ARMATUR& ref, const wchar_t* none) const;
  CString authorityText(bool minimumOnly) const;
  void finishLegacy();
  // The connection-set reference from the first material string (its side split off).
  void takeConnectionSetFromList();
};
