// The in-line components of a gas line: pressure regulator, shut-off valve (and meter valve),
// thermal shut-off device, gate valve, apparatus, elbow and transition.
#pragma once

#include <cmath>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>

#include "gaspipe/GasCalc.h"
#include "netmodel/GasBauteilFamily.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetBauteilGasExt.h"
#include "netmodel/vxNetRohr.h"

class vxGasZaehler;

// ---- the pressure regulator

class vxGasDruckregler : public vxNetBauteil, public vxNetBauteilGasExt, public GasSectionRole {
  DECLARE_DYNCREATE(vxGasDruckregler)

 public:
  static constexpr int kPlain = 70100;
  static constexpr int kWithMonitor = 70101;

  vxGasDruckregler() { setDefaults(); }

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  vxNetBauteilGasExt* getGasExt() override { return this; }
  // The base's copy, the defaults, then #GSW (a monitor when above 0), #PBA and #DPM.
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  void setDefaults();
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool readParameterValues() override;
  bool getOutletPressure(double& pascal) const override;

  // The outlet pressure; when none is given the procedure's nominal supply pressure (2300 Pa,
  // 5000 Pa under TRF 1996 and 2012). Unit 0 Pa, 1 and 3 mbar, 2 bar.
  double getOutletPressure(int unit) const;
  // Stores the value given in the unit; non-zero, storing nothing, for another selector or a value
  // that is not finite.
  int setOutletPressure(double value, int unit);
  double getMinPressureDifference(int unit) const { return ConvertPressureFromPa(unit, m_minDifference); }
  // Stores the value given in the unit (0 Pa, 1 and 3 mbar, 2 bar); false, storing nothing, for a
  // value that is negative or not finite.
  bool setMinPressureDifference(double value, int unit) {
    const double pascal = value * (unit == 0 ? 1.0 : unit == 2 ? 100000.0 : 100.0);
    if (!std::isfinite(pascal) || pascal < 0.0) return false;
    m_minDifference = pascal;
    return true;
  }
  CString getDescription() const;
  static CLabelInfoArmaturList& getLabelInfos();

  int getSubtype() const { return m_subtype; }
  bool hasFlowMonitor() const { return m_subtype == kWithMonitor; }
  void setFlowMonitor(bool monitor) { m_subtype = monitor ? kWithMonitor : kPlain; }
  int getMonitorIndex() const { return m_index; }
  int getMonitorType() const { return m_type; }
  double getNominalFlow() const { return hasFlowMonitor() ? m_vn : 0.0; }
  double getClosingFactor() const { return hasFlowMonitor() ? m_factor : 0.0; }
  double getClosingFlow() const { return getNominalFlow() * getClosingFactor(); }
  int getUsedDn() const { return m_usedDn; }
  int getGivenDn() const { return m_givenDn; }
  void setGivenDn(int dn) { m_givenDn = dn; }
  int getConnectionKind() const { return m_connectionKind; }
  void setConnectionKind(int kind) { m_connectionKind = kind; }
  double getInletPressure() const { return m_inletPressure; }

 private:
  int m_subtype = kPlain;
  int m_index = -1;
  int m_type = 0;
  double m_vn = 0.0;
  double m_factor = 0.0;
  int m_usedDn = 0;
  double m_inletPressure = 0.0;  // Pa
  double m_outlet = -1.0;        // Pa; not above 0: none given
  double m_minDifference = 1000.0;
  int m_givenDn = 0;
  int m_connectionKind = -1;
};

// ---- valves with a table of reference flows by DN

// Zetas, bores and flows at or below this count as none.
constexpr double kGasValveTiny = 1e-10;

// One entry of a valve table: reference flow (m³/h), reference loss (Pa) and DN; -1, -1, -1 ends
// the table.
struct GasValveEntry {
  double vref = -1.0;
  double dpref = -1.0;
  int dn = -1;
  bool isEnd() const { return dn < 0; }
};
using GasValveTable = GasValveEntry (*)(int index, bool corner);

// (V / Vref)² × Δpref × d; 0 when Vref is not above 0.
double GetFlowCoefficientLoss(double flow, const GasValveEntry& entry, double relativeDensity);
int GetValveTableDn(GasValveTable table, int index, bool corner);
// The entry with that DN, else the last entry of the form.
int FindValveTableIndex(GasValveTable table, int dn, bool corner);
// The first entry whose DN is not below the section's DN (the last when none is); 0 becomes 3.
int ChooseValveEntry(GasValveTable table, int sectionDn, bool corner);

// What the shut-off valve, the thermal shut-off device and the gate valve share: the chosen and
// fixed entry, the loss record, the technical-data zeta, connection kind and article.
class vxGasTabellenArmatur : public vxNetBauteil, public vxNetBauteilGasExt {
  DECLARE_DYNAMIC(vxGasTabellenArmatur)

 public:
  vxGasTabellenArmatur() = default;
  vxNetBauteilGasExt* getGasExt() override { return this; }
  bool getPressureLossResult(double* buffer) const override { return CopyGasLossResult(m_result, buffer); }
  bool fillLabelAttribute(vxAttribute& attribute) override;
  // The loss to the apparatus part and the technical-data zeta from a Revit element.
  bool readParameterValues() override;

  virtual GasValveTable table() const { return nullptr; }
  bool isCorner() const { return m_corner != 0; }
  void setCorner(bool corner) { m_corner = corner ? 1 : 0; }
  int getChosenEntry() const { return m_entry; }
  int getFixedEntry() const { return m_fixedEntry; }
  // An index of the form's table; 0 (none) for anything else.
  void setFixedEntry(int index);
  int getDn() const { return m_dn; }
  double getTecZeta() const { return m_tecZeta; }
  // A negative or not finite zeta is refused.
  bool setTecZeta(double zeta);
  double getLoadFlow() const { return m_loadFlow; }
  double getOperatingPressure() const { return m_operatingPressure; }
  bool isMeterValve() const { return m_meterValve; }
  bool pipesOnly() const { return m_pipesOnly; }
  int getConnectionKind() const { return m_connectionKind; }
  void setConnectionKind(int kind) { m_connectionKind = kind; }
  const CString& getCatalogue() const { return m_catalogue; }
  const CString& getArticle() const { return m_article; }
  void setArticle(const CString& catalogue, const CString& article) {
    m_catalogue = catalogue;
    m_article = article;
  }
  const GasPressureLossResult& lossResult() const { return m_result; }

 protected:
  void resetValveValues();
  // Clears the record and takes the section's values; false without a section.
  bool beginStep(GasStepInput& input);
  // The entry by the fixed entry (or the balancing state), else by the section's DN; with
  // `lossToValve` the automatic entry's loss goes to the valve part.
  bool chooseEntry(const GasStepInput& input, bool lossToValve);
  // The DN of the chosen entry.
  void takeEntryDn(const GasValveEntry& entry, const GasStepInput& input);
  // zeta × ρ v² / 2 in the record's bore, else zeta × the section's dynamic pressure.
  double singleResistance(const GasStepInput& input, double zeta);
  // The connections get the DN, their flag byte cleared.
  void giveConnections();
  // The meter behind connection 1 and its Qn (0 when none or no size chosen).
  const vxGasZaehler* meterBehind(double& qn) const;
  // Kind 2 reading: the fixed entry by DN, then the zeta; kind 8 and 9.
  bool readValveRecord(vxDbXDataFiler& filer, int32_t& fixedDn, double& zeta);
  bool readTail(vxDbXDataFiler& filer);
  bool writeTail(vxDbXDataFiler& filer);
  // The bill text: a meter valve's head and meter line (and the extra line), else the name and
  // DN; the form with `withForm`; then the common lines.
  CString billHead(const wchar_t* extraLine, bool withForm) const;
  // The rows of "GasZaehlerHaehne" for the meter behind connection 1, with or without TAE.
  bool listMeterValveRows(bool withTae, CStringArray& keys, CStringArray& texts) const;
  // An entry of a form of the reference-flow tables of the data folder; the end when missing.
  static GasValveEntry tableRow(const wchar_t* form, int index);
  // Name, number, DN, total loss, equivalent length and zeta.
  static std::vector<GasLabelRow> valveLabelRows();

  GasPressureLossResult m_result;
  double m_operatingPressure = 0.0;
  double m_loadFlow = 0.0;
  int m_dn = 0;
  bool m_meterValve = false;
  int m_entry = 0;
  bool m_pipesOnly = true;
  int m_fixedEntry = 0;
  int m_corner = 0;
  double m_tecZeta = 0.0;
  int m_connectionKind = -1;
  CString m_catalogue;
  CString m_article;
};

// The shut-off valve; in front of a meter the meter valve.
class vxGasHahn : public vxGasTabellenArmatur {
  DECLARE_DYNCREATE(vxGasHahn)

 public:
  vxGasHahn() { setDefaults(); }

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // The base's copy, the defaults, the house entry by the data set's kind "HAE" (#STP), then #ZTA,
  // #ECK and #FED.
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  void setDefaults();
  CString getLabelElementKey() const override;
  bool listMaterialChoices(const CString& catalogue, CStringArray& keys, CStringArray& texts) override;
  GasValveTable table() const override { return &vxGasHahn::getTableEntry; }

  static GasValveEntry getTableEntry(int index, bool corner);
  static int getTableDn(int index, bool corner) { return GetValveTableDn(&getTableEntry, index, corner); }
  static int findTableIndex(int dn, bool corner) { return FindValveTableIndex(&getTableEntry, dn, corner); }
  // "Haehne": corner form, appliance-valve flag and DN.
  bool listHahnArticles(CStringArray& keys, CStringArray& texts) const;
  // "GasZaehlerHaehne" rows without thermal shut-off for the meter behind connection 1.
  bool listZaehlerHahnArticles(CStringArray& keys, CStringArray& texts) const;
  CString getStuecklistenText() const;
  static CLabelInfoArmaturList& getLabelInfos();

  bool isHouseEntry() const { return m_houseEntry; }
  bool hasSpringValve() const { return m_fed != 0; }
  void setSpringValve(bool fed) { m_fed = fed ? 1 : 0; }
  bool isApplianceValve() const { return m_applianceValve != 0; }
  void setApplianceValve(bool appliance) { m_applianceValve = appliance ? 1 : 0; }

 private:
  bool m_houseEntry = false;
  int m_fed = 0;
  int m_applianceValve = 0;
};

// The thermal shut-off device, alone or combined with a shut-off valve (#GKH).
class vxGasTAE : public vxGasTabellenArmatur {
  DECLARE_DYNCREATE(vxGasTAE)

 public:
  vxGasTAE() { setDefaults(); }

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  void setDefaults();
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool listMaterialChoices(const CString& catalogue, CStringArray& keys, CStringArray& texts) override;
  GasValveTable table() const override { return &vxGasTAE::getTableEntry; }

  static GasValveEntry getTableEntry(int index, bool corner);
  // The gas-socket entry the consumer uses: 2.2 m³/h at 100 Pa, DN 12 under TRGI 2018, else 15.
  static GasValveEntry getSocketEntry();
  static int getTableDn(int index, bool corner) { return GetValveTableDn(&getTableEntry, index, corner); }
  static int findTableIndex(int dn, bool corner) { return FindValveTableIndex(&getTableEntry, dn, corner); }
  // "ThermischeAbsperrEinrichtung": alone 0, combined meter valve 1, combined appliance valve 2.
  bool listTAEArticles(CStringArray& keys, CStringArray& texts) const;
  // "GasZaehlerHaehne" rows with thermal shut-off for the meter behind connection 1.
  bool listZaehlerHahnArticles(CStringArray& keys, CStringArray& texts) const;
  CString getStuecklistenText() const;
  static CLabelInfoArmaturList& getLabelInfos();

  bool isCombined() const { return m_combined != 0; }
  void setCombined(bool combined) { m_combined = combined ? 1 : 0; }
  int getValveChoice() const { return m_valveChoice; }
  void setValveChoice(int choice) { m_valveChoice = choice; }

 private:
  int m_combined = 0;
  int m_valveChoice = -1;
};

// The gate valve: straight table only, zeta 0.5 under ÖVGW.
class vxGasSchieber : public vxGasTabellenArmatur {
  DECLARE_DYNCREATE(vxGasSchieber)

 public:
  vxGasSchieber() { setDefaults(); }

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  void setDefaults();
  CString getLabelElementKey() const override;
  GasValveTable table() const override { return &vxGasSchieber::getTableEntry; }

  // The corner flag is ignored: the gate valve has one form.
  static GasValveEntry getTableEntry(int index, bool corner = false);
  static int getTableDn(int index) { return GetValveTableDn(&getTableEntry, index, false); }
  static int findTableIndex(int dn) { return FindValveTableIndex(&getTableEntry, dn, false); }
  CString getStuecklistenText() const;
  static CLabelInfoArmaturList& getLabelInfos();
};

// ---- the apparatus

class vxGasApparat : public vxNetBauteil, public vxNetBauteilGasExt {
  DECLARE_DYNCREATE(vxGasApparat)

 public:
  vxGasApparat() { setDefaults(); }

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  vxNetBauteilGasExt* getGasExt() override { return this; }
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  void setDefaults();
  bool getPressureLossResult(double* buffer) const override { return CopyGasLossResult(m_result, buffer); }
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool readParameterValues() override;
  CString getDescription() const;
  static CLabelInfoArmaturList& getLabelInfos();

  double getZeta() const { return m_zeta; }
  // Negative or not finite values are refused (false).
  bool setZeta(double zeta);
  bool setGasPoint(double flow, double pascal);
  bool setAirPoint(double flow, double pascal);
  double getGasFlow() const { return m_gasFlow; }
  double getGasLoss() const { return m_gasLoss; }
  double getAirFlow() const { return m_airFlow; }
  double getAirLoss() const { return m_airLoss; }
  int getGivenDn() const { return m_givenDn; }
  void setGivenDn(int dn) { m_givenDn = dn; }
  int getUsedDn() const { return m_usedDn; }
  int getConnectionKind() const { return m_connectionKind; }
  void setConnectionKind(int kind) { m_connectionKind = kind; }
  const GasPressureLossResult& lossResult() const { return m_result; }

 private:
  GasPressureLossResult m_result;
  double m_operatingPressure = 0.0;
  int m_usedDn = 0;
  double m_zeta = 0.0;
  double m_gasFlow = 0.0, m_airFlow = 0.0, m_gasLoss = 0.0, m_airLoss = 0.0;
  int m_givenDn = -1;
  int m_connectionKind = -1;
};

// ---- elbow and transition

class vxGasRichtungsaenderung : public vxNetRichtungsaenderung, public vxNetBauteilGasExt {
  DECLARE_DYNCREATE(vxGasRichtungsaenderung)

 public:
  vxGasRichtungsaenderung() { setDefaults(); }

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  vxNetBauteilGasExt* getGasExt() override { return this; }
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  void setDefaults();
  bool getPressureLossResult(double* buffer) const override { return CopyGasLossResult(m_result, buffer); }
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool readParameterValues() override;
  // A bend has no length of its own.
  double getDrawnLength() override { return 0.0; }

  // #ZTA and #WIN of a technical-data record (the data set's or a ".vol" file's).
  void takeTecTags(const vxBauteilTecData& data);
  // #ZTA and #WIN of the record named like the data set in the procedure's ".vol" file of the
  // module's data folder; false (the values kept) when the file or the record is missing.
  bool reloadVolData();
  // The ".vol" file of the procedure: "TRGI_2008", "TRF", "Verf_Frei", "ÖVGW", "TRF_2012",
  // "TRGI_2018"; empty for another code.
  static CString getVolFileName(int procedure);
  CString getStuecklistenText() const;
  static CLabelInfoArmaturList& getLabelInfos();

  // The user zeta when given (above -1), else the technical data's.
  double getZeta() const { return m_userZeta > -1.0 ? m_userZeta : m_tecZeta; }
  double getTecZeta() const { return m_tecZeta; }
  double getUserZeta() const { return m_userZeta; }
  // The dialog's entry: the technical data's zeta gives "none" (-1); a negative or not finite
  // one is refused (false).
  bool setUserZeta(double zeta);
  int getTecAngle() const { return m_angle; }
  const GasPressureLossResult& lossResult() const { return m_result; }

 private:
  GasPressureLossResult m_result;
  double m_operatingPressure = 0.0;
  bool m_pipesOnly = true;
  int m_angle = 90;
  double m_tecZeta = 0.0;
  double m_userZeta = -1.0;
};

class vxGasUebergang : public vxNetUebergang, public vxNetBauteilGasExt {
  DECLARE_DYNCREATE(vxGasUebergang)

 public:
  vxGasUebergang() { setDefaults(); }

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  vxNetBauteilGasExt* getGasExt() override { return this; }
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  void setDefaults();
  bool getPressureLossResult(double* buffer) const override { return CopyGasLossResult(m_result, buffer); }
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool readParameterValues() override;
  CString getStuecklistenText() const;
  static CLabelInfoArmaturList& getLabelInfos();

  double getTecZeta() const { return m_tecZeta; }
  bool setTecZeta(double zeta);
  double getGivenLoss() const { return m_givenLoss; }
  bool setGivenLoss(double pascal);
  int getConnectionKind() const { return m_connectionKind; }
  void setConnectionKind(int kind) { m_connectionKind = kind; }
  bool pipesOnly() const { return m_pipesOnly; }
  const GasPressureLossResult& lossResult() const { return m_result; }

 private:
  GasPressureLossResult m_result;
  double m_operatingPressure = 0.0;
  bool m_pipesOnly = true;
  double m_tecZeta = 0.0;
  double m_givenLoss = 0.0;  // Pa
  int m_connectionKind = -1;
};

// The label-element table lists of the classes.
inline CLabelInfoArmaturList& GetHahnLabelInfoList() { return vxGasHahn::getLabelInfos(); }
inline CLabelInfoArmaturList& GetTAELabelInfoList() { return vxGasTAE::getLabelInfos(); }
inline CLabelInfoArmaturList& GetSchieberLabelInfoList() { return vxGasSchieber::getLabelInfos(); }
inline CLabelInfoArmaturList& GetRichtungsaenderungLabelInfoList() { return vxGasRichtungsaenderung::getLabelInfos(); }
inline CLabelInfoArmaturList& GetUebergangLabelInfoList() { return vxGasUebergang::getLabelInfos(); }

// The section of the component at the connection: its owning gas section, or null.
vxGasTeilstrecke* GetSectionAtConnection(const vxNetBauteil& component, int index);
