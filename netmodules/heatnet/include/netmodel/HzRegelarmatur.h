// The control valves of a hydraulic circuit: the three-way valve (type code 212; mixing 30501,
// diverting 30502, counterpart 30500) and the two-way valve (type code 217). Both size their kvs
// and DN for a least valve authority and/or a least pressure loss, from the catalogue model, the
// series of the technical data or the standard kvs series, or take the user's kvs; their common
// part is HzRegelarmatur.
#pragma once

#include <vector>

#include <PipeTab/DimTab.h>
#include <vdiparts/ArmaturContainer.h>

#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzBauteilFrame.h"
#include <netframework/vxReportUtil.h>

class CLabelInfoArmaturList;

class HzRegelarmatur : public HzBauteilFrame {
 public:
  // kvsMode values below 0.
  enum : int32_t { kAutomatisch = -2, kBenutzer = -1 };

  HzRegelarmatur(const CString& id, int32_t typeCode);

  // The standard kvs series: 0.4 ... 4 at DN 15, then 6.3 DN 20 up to 4000 DN 500 (21 entries).
  static const std::vector<KVS_NENNWEITE>& standardSeries();

  // Component record (kind 2), the normalisation after kind 8, the catalogue valve (kind 9).
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // The old binary block: exactly 40 bytes (controlled pair, least authority, user kvs, old mode and
  // a reserved word), then normalised.
  bool readLegacyXData() override;
  void setDefaults() override;
  // The technical data: defaults, and the kvs series of its "#KVD" entries (DN:kvs), else the
  // standard series.
  bool setTecData(vxNetTecData* tecData) override;
  bool takeArmaturSelection(void* selection) override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  HzBypass* getSchaltungsKnoten() const override { return circuitNode; }
  HzBypass* getControlSchaltungsKnoten() const override { return circuitNode; }
  void setSchaltungsKnoten(HzBypass* node) override { circuitNode = node; }
  // The node is its circuit's separating point.
  bool hasSchaltung(const vxNetFliessweg* path) const override;
  // Flag 1 (downstream) the secondary loss, 0 the primary one.
  void setPresetValue(double value, int flag) override;
  int getTemperaturModus() const override { return temperatureMode; }
  bool setTemperaturModus(int mode) override;
  // The circuit's pair becomes the valve's own design pair (with a circuit node only). The node's
  // applyToControlValve calls this, so it does not call the node back.
  void setSchaltungsValues(const CHzTemperaturPaar& pair) override;
  // The design pair while the node is its circuit's separating point; false without node. The
  // node's getAuslegungstemperaturen asks this, so it does not ask the node back.
  bool getSchaltungsValues(CHzTemperaturPaar& pair) const override;
  int getNennweite(const vxNetTeilstrecke* section) const override;
  // "DN %d" of the design DN; the design DN.
  int32_t getDimensionText(CString& text) const override;
  // The valve-list line: number, DN, authority and loss with their "!" marks, kv, type,
  // characteristic, setting and catalogue model.
  bool getResultLine(CString& text) const override;
  // A shared dimension record whose DN fields carry the DN of the own loss record.
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;

  // The catalogue code of the valve's kind.
  virtual int valveType() const = 0;
  // The translated kind name of the valve list.
  virtual CString typeName() const = 0;
  // The authority of a valve loss (fraction), see the classes.
  virtual double getAuthority(double dpValve) const = 0;
  // The pair the valve is designed for (K).
  virtual bool getDesignTemperatures(CHzTemperaturPaar& pair) const = 0;

  // Copies the pair into the own design pair, unchecked.
  void setDesignTemperaturePair(const CHzTemperaturPaar& pair);
  // The loss the valve must take (Pa): with the authority check dp × a / (1 − a) of the side's loss
  // (primary or secondary), with the least-loss check as well the larger of that and the least
  // loss; the least loss alone with only that check; 0 with neither.
  double getTargetPressureLoss(bool primary) const;
  // getAuthority of the own record's loss (the seven parts summed in single precision).
  double getActualAuthority() const;
  // The valves of the catalogue model (kvs and DN) when it has valves, else the kvs series.
  std::vector<KVS_NENNWEITE> candidates() const;
  // kvs and DN by kvsMode: automatic walks the list from its last entry to its first and takes the
  // first whose loss at Q (m³/h) and ρ reaches the target of the side (any for a target of 0 or
  // less) with a DN of at most the pipe's (15 for a pipe below DN 16; any for a DN of 0 or less),
  // else the first entry; -1 the user's kvs and the given DN; an index its entry (0, 0 outside).
  KVS_NENNWEITE selectKvs(int pipeDn, double Q, double rho, bool primary) const;
  // Old modes converted, a check kept on, the least authority within 0.01 ... 0.99, a list index
  // found again by DN and kvs (else automatic).
  void normalizeSettings();
  // "manufacturer model type executions" of the catalogue model; empty without one.
  CString catalogueText() const;
  bool hasCatalogueModel() const;

  CHzTemperaturPaar designPair() const;

  double controlledSupplyTemperature = 0.0;  // K, 0 not given
  double controlledReturnTemperature = 0.0;  // K
  double minAuthority = 0.3;
  double userKvs = 0.0;        // m³/h
  int32_t legacyKvsMode = -1;  // 0 automatic, 1 user, -1 none
  int32_t reserved = 0;
  int32_t checkAuthority = 1;
  int32_t checkMinPressureLoss = 1;
  int32_t kvsMode = kAutomatisch;
  int32_t characteristic = -1;
  double minPressureLoss = 3000.0;  // Pa
  std::vector<KVS_NENNWEITE> kvsSeries;
  double designKvs = 0.0;
  int32_t designDn = 0;
  int32_t designExtra = 0;
  double primaryMassFlow = 0.0, secondaryMassFlow = 0.0;                  // kg/s
  double primaryPressureLoss = 0.0, secondaryPressureLoss = 0.0;          // Pa
  double sectionSupplyTemperature = 0.0, sectionReturnTemperature = 0.0;  // K
  int32_t temperatureMode = 0;
  HzBypass* circuitNode = nullptr;  // not owned
  ARMATUR armatur;

 protected:
  // dp / (loss + dp); 0 when that sum is below 1e-10.
  static double authorityOver(double variableLoss, double dpValve);
  // The own design pair when `own`, else the pair of the section's flow data.
  CHzTemperaturPaar ownOrSectionPair(bool own) const;
  // The design values of the chosen entry; the record's control-valve kv.
  void applySelection(const KVS_NENNWEITE& chosen, CHzDruckverlustDaten& record);
  // The catalogue valve's lines, else the own line with the description, the connection material
  // hint and the article sets (factor 1).
  bool addRegelBill(StListeClass& list, const CString& description);
  // A report for the valve in the list of the network (only while an installation is processed).
  void report(ReportKind kind, ReportLevel level, const wchar_t* title, const wchar_t* text, bool merge) const;
  // The description lines after the head: circuit, setting text, type, DN, kvs, loss, authority,
  // characteristic.
  CString describeValues() const;
};

class HzDreiwegearmatur : public HzRegelarmatur {
 public:
  enum : int32_t { kGegenbauteil = 30500, kMischer = 30501, kVerteiler = 30502 };

  explicit HzDreiwegearmatur(const CString& id);
  static vxNetBauteil* create(const CString& id);

  int valveType() const override;
  CString typeName() const override;
  // 0 without circuit node; dp / (dp + loss) with the primary loss for the node's arrangement 2
  // (admixture), the secondary one otherwise; 0 below 1e-10.
  double getAuthority(double dpValve) const override;
  // The controlled pair when valid, else the section's pair.
  bool getDesignTemperatures(CHzTemperaturPaar& pair) const override;

  void setDefaults() override;
  bool setTecData(vxNetTecData* tecData) override;
  bool readParameterValues() override;
  CString getLabelElementKey() const override;
  static CLabelInfoArmaturList& getLabelInfos();
  void assignSupplyReturnSides(vxNetTeilstrecke* first, vxNetTeilstrecke* second) override;
  bool getArmaturDescription(CString& text) const override;
  bool getSettingText(CString& text) const override;
  CHzDruckverlustDaten& getDruckverlustDaten(const vxNetTeilstrecke* section) override;
  void selectArmatur() override;
  void prepareCalculation(vxNetTeilstrecke* section) override;
  int16_t assignDimension() override;
  bool addBillOfMaterials(StListeClass& list) override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;

 private:
  CHzDruckverlustMap m_sectionRecords;
};

class HzZweiwegearmatur : public HzRegelarmatur {
 public:
  explicit HzZweiwegearmatur(const CString& id);
  static vxNetBauteil* create(const CString& id);

  int valveType() const override { return AT_ZWEIWEGEVENTIL; }
  CString typeName() const override;
  // dp / (primary loss + dp), 0 below 1e-10.
  double getAuthority(double dpValve) const override;
  // The own pair when its spread is valid, else the network pair.
  bool getDesignTemperatures(CHzTemperaturPaar& pair) const override;

  CString getLabelElementKey() const override;
  static CLabelInfoArmaturList& getLabelInfos();
  bool getArmaturDescription(CString& text) const override;
  bool getSettingText(CString& text) const override;
  void selectArmatur() override;
  void prepareCalculation(vxNetTeilstrecke* section) override;
  int16_t assignDimension() override { return static_cast<int16_t>(designDn); }
  bool addBillOfMaterials(StListeClass& list) override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
};
