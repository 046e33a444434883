// The components of a house gas installation: the main shut-off device at the house entry and the
// gas consumer at the end of a flow path.
#pragma once

#include <cmath>

#include <afx/string.h>

#include "gaspipe/GasCalc.h"
#include "gaspipe/KdNetGas.h"
#include "netmodel/GasBauteilFamily.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetBauteilGasExt.h"

// The main shut-off device: the network start, bringing the supply pressure to its section.
class vxGasHAE : public vxNetEingang, public vxNetBauteilGasExt, public GasSectionRole, public GasSupplyPressureHolder {
  DECLARE_DYNCREATE(vxGasHAE)

 public:
  vxGasHAE() { setDefaults(); }

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  vxNetBauteilGasExt* getGasExt() override { return this; }
  // The component base's copy of the record, the defaults, then #PBE.
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  void setDefaults();
  vxBasePoint3d getSecondConnectionPoint() const override { return getFirstConnectionPoint(); }
  int getMissingConnections(int connected) const override { return 1 - connected; }
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool readParameterValues() override;

  // Supply pressure: 0 Pa, 1 and 3 mbar, 2 bar (another selector answers Pa).
  double getPressure(int unit) const { return ConvertPressureFromPa(unit, m_pressure); }
  // Stores the pressure given in the selector's unit; non-zero, storing nothing, for another
  // selector or a value that is not finite.
  int setPressure(double value, int unit);
  void setSupplyPressure(double pascal) override { setPressure(pascal, 0); }
  bool getStartPressure(double& pascal) const override;

  CString getSubnetName() const { return m_installationName; }
  void setInstallationName(const CString& name) { m_installationName = name; }
  int getGivenDn() const { return m_givenDn; }
  void setGivenDn(int dn) { m_givenDn = dn; }
  int getUsedDn() const { return m_usedDn; }
  int getConnectionKind() const { return m_connectionKind; }
  void setConnectionKind(int kind) { m_connectionKind = kind; }

  CString getDescription() const;
  CString getSizedName() const override;
  static CLabelInfoArmaturList& getLabelInfos();

 private:
  int m_usedDn = 0;
  double m_pressure = 0.0;  // Pa
  int m_givenDn = 0;
  int m_connectionKind = -1;
  CString m_installationName;
};

// The gas consumer: the appliance's nominal and maximum load, its zeta, an optional gas socket and
// a reserve pressure loss.
class vxGasVerbraucher : public vxNetEndbauteil, public vxNetBauteilGasExt, public GasSectionRole {
  DECLARE_DYNCREATE(vxGasVerbraucher)

 public:
  vxGasVerbraucher() { setDefaults(); }

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  vxNetBauteilGasExt* getGasExt() override { return this; }
  // The framework base's copy, the defaults, the subtype of the data set, then #QNB, #QMX, #ZTA,
  // #KBZ, #STD, #GSD and #KAP.
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  void setDefaults();
  bool getPressureLossResult(double* buffer) const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool readParameterValues() override;
  bool getConsumerLoad(double& kw, CString& kind) const override;

  // The subtype of a data set name ("UWH" 70102 … "BHKW" 70110, "frei" -1); false for another.
  static bool SubtypeOfDataSet(const CString& name, int& subtype);
  int getApplianceSubtype() const { return m_subtype; }
  // The data set's kind (#STP: "HK", "BHKW" …).
  CString dataSetKind() const { return tecData().m_texts[3]; }

  // With a gas socket 18 kW under TRF 2012 and 13 kW otherwise; else the maximum load.
  double getMaxLoad() const;
  bool isLoadWithinLimit() const;
  bool hasZeroLoad() const { return !(m_nominalLoad > 0.0); }
  // The loss of a thermal shut-off device at connection 0 (or one pipe away); else, for a gas
  // socket, the consumer's own total; else 0.
  double getValvePressureLoss() const;
  bool writeEinbauartAttribute() const;
  CString getStuecklistenText() const;
  static CLabelInfoArmaturList& getLabelInfos();

  // A gas socket lists sockets, a consumer with a cap nothing, any other hose sets; the given
  // catalogue text stands in for the consumer's for the call.
  bool listMaterialChoices(const CString& catalogue, CStringArray& keys, CStringArray& texts) override;
  // Appends the consumer set of #STD and the mounting kind ("VerbraucherSets").
  bool listVerbraucherSetArticles(CStringArray& keys, CStringArray& texts) const;
  // The consumer set, then the sockets of the TAE flag and mounting kind ("Gassteckdosen").
  bool listGassteckdosenArticles(CStringArray& keys, CStringArray& texts) const;
  // "Kein Schlauchset verwenden" (empty key), then the hoses of the connection DN ("Gasschlaeuche").
  bool listSchlauchsetArticles(CStringArray& keys, CStringArray& texts) const;
  const CString& getCatalogue() const { return m_catalogue; }
  const CString& getArticle() const { return m_article; }
  void setArticle(const CString& catalogue, const CString& article) {
    m_catalogue = catalogue;
    m_article = article;
  }

  double getNominalLoad() const { return m_nominalLoad; }
  // The refusal of a nominal load (#QNB) in the technical data that is not a number above 0 (0
  // for a capped outlet), naming file, field and value; empty when the load was taken.
  const CString& getLoadRefusal() const { return m_loadRefusal; }
  // A negative or not finite load is refused (false, the load stays).
  bool setNominalLoad(double kw);
  double getApplianceZeta() const { return m_zeta; }
  // A negative or not finite zeta is refused (false, the zeta stays).
  bool setApplianceZeta(double zeta) {
    if (!std::isfinite(zeta) || zeta < 0.0) return false;
    m_zeta = zeta;
    return true;
  }
  double getReserve() const { return m_reserve; }
  bool setReserve(double pascal);
  bool hasGasSocket() const { return m_gasSocket != 0; }
  void setGasSocket(bool socket) { m_gasSocket = socket ? 1 : 0; }
  bool withTae() const { return m_tae != 0; }
  void setWithTae(bool tae) { m_tae = tae ? 1 : 0; }
  bool isSurfaceMounted() const { return m_surfaceMounted != 0; }
  void setSurfaceMounted(bool ap) { m_surfaceMounted = ap ? 1 : 0; }
  double getHoseLength() const { return m_hoseLength; }
  void setHoseLength(double m) { m_hoseLength = m; }
  int getConnectionDn() const { return m_connectionDn; }
  int getGivenDn() const { return m_givenDn; }
  void setGivenDn(int dn) { m_givenDn = dn; }
  const CString& getShortName() const { return m_shortName; }
  void setShortName(const CString& name) { m_shortName = name; }
  const CString& getStandardArticle() const { return m_standardArticle; }
  bool hasNoSimultaneity() const { return m_simultaneityGiven != 0; }
  double getSimultaneityFactor() const { return m_simultaneity; }
  void setSimultaneity(bool given, double factor) {
    m_simultaneityGiven = given ? 1 : 0;
    m_simultaneity = factor;
  }
  int getTaeForm() const { return m_taeForm; }
  bool hasCap() const { return m_cap != 0; }
  const CString& getFurtherText() const { return m_furtherText; }
  void setFurtherText(const CString& text) { m_furtherText = text; }
  const GasPressureLossResult& lossResult() const { return m_result; }
  bool pipesOnly() const { return m_pipesOnly; }

 private:
  int m_subtype = 0;
  int m_connectionDn = 0;
  GasPressureLossResult m_result;
  double m_operatingPressure = 0.0;
  bool m_pipesOnly = true;
  int m_simultaneityGiven = 0;
  double m_simultaneity = 1.0;
  double m_nominalLoad = 0.0;  // kW
  CString m_loadRefusal;
  double m_maxLoad = 0.0;  // kW
  double m_zeta = 0.0;
  double m_reserve = 0.0;  // Pa
  double m_hoseLength = 1.0;
  CString m_shortName;
  int m_givenDn = 0;
  int m_connectionKind = -1;
  CString m_standardArticle;
  CString m_furtherText;
  int m_cap = 0;
  int m_gasSocket = 0;
  int m_tae = 1;
  int m_surfaceMounted = 1;
  int m_taeForm = -1;
  CString m_catalogue;
  CString m_article;
};

inline CLabelInfoArmaturList& GetVerbraucherLabelInfoList() { return vxGasVerbraucher::getLabelInfos(); }

// The gas meter: its size from the load sum (or fixed), its loss by the TRGI formula, the ÖVGW
// resistance of G4 and G6, or a given loss.
class vxGasZaehler : public vxNetBauteil, public vxNetBauteilGasExt {
  DECLARE_DYNCREATE(vxGasZaehler)

 public:
  static constexpr int kLastSize = 12;

  vxGasZaehler() { setDefaults(); }

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  vxNetBauteilGasExt* getGasExt() override { return this; }
  // The base's copy, the defaults, then #DPV and #STZ.
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  void setDefaults();
  bool getPressureLossResult(double* buffer) const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool readParameterValues() override;

  // Qn, Qmax (m³/h) and DN of a size index; above 12 Qn -1, Qmax 0, DN -1.
  static void getSizeData(int index, double& qn, double& qmax, int& dn);
  static CString getSizeName(int index);
  static double getNominalFlow(int index);
  // The smallest index whose Qmax is not below the flow (12 at the end; 0 for a flow of 0 or less).
  static int findSizeForFlow(double flow);
  // The smallest index whose Qn is not below the value (12 at the end; 0 for 0 or less).
  static int findSizeForNominalFlow(double qn);
  // F × (ρ / 0.784) × (V / (1.5 × Qn))² + 30 Pa; 0 for Qn of 0 or less.
  static double calcTrgiPressureLoss(double flow, double density, double qn);
  CString getStuecklistenText() const;
  CString getSizedName() const override;
  static CLabelInfoArmaturList& getLabelInfos();

  int getChosenSize() const { return m_size; }
  int getFixedSize() const { return m_fixedSize; }
  void setFixedSize(int index) { m_fixedSize = index >= 0 && index <= kLastSize ? index : 0; }
  int getConnectionDn() const { return m_dn; }
  double getDesignFlow() const { return m_designFlow; }
  bool isOneSocket() const { return m_oneSocket != 0; }
  void setOneSocket(bool one) { m_oneSocket = one ? 1 : 0; }
  bool hasGivenLoss() const { return m_givenLossFlag != 0; }
  double getGivenLoss() const { return m_givenLoss; }
  // A negative or not finite loss is refused.
  bool setGivenLoss(bool given, double pascal);
  const CString& getDesignation() const { return m_designation; }
  void setDesignation(const CString& text) { m_designation = text; }
  int getConnectionKind() const { return m_connectionKind; }
  void setConnectionKind(int kind) { m_connectionKind = kind; }
  const GasPressureLossResult& lossResult() const { return m_result; }

 private:
  void report(ReportLevel level, const wchar_t* title, const wchar_t* text);

  GasPressureLossResult m_result;
  double m_operatingPressure = 0.0;
  double m_designFlow = 0.0;
  int m_dn = 0;
  int m_size = 0;
  int m_oneSocket = 1;
  int m_givenLossFlag = 0;
  double m_givenLoss = 0.0;
  CString m_designation = L"G XX";
  int m_fixedSize = 0;
  int m_connectionKind = -1;
};

// Loss (Pa) and zeta of one connection of a tee or cross tee under ÖVGW.
struct GasBranchEntry {
  double loss = 0.0;
  double zeta = 0.0;
};

// The tee: connection 1 the branch, 0 and 2 the passage; six zetas by flow situation, handed to
// the sections around it; its own losses under ÖVGW; a place of a meter manifold in distributor
// mode.
class vxGasAbzweig : public vxNetAbzweig, public vxNetBauteilGasExt, public GasSectionRole {
  DECLARE_DYNCREATE(vxGasAbzweig)

 public:
  enum Zeta { kTDT, kTAT, kTGT, kTDV, kTAV, kTGV };
  vxGasAbzweig() { setDefaults(); }

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  vxNetBauteilGasExt* getGasExt() override { return this; }
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  void setDefaults();
  bool getPressureLossResult(double* buffer) const override;
  // 3 minus the joined count; in distributor mode two joined connections suffice.
  int getMissingConnections(int connected) const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool readParameterValues() override;
  bool getBranchLoss(const vxGasTeilstrecke& toward, double& pascal) const override;
  bool isDistributorTee() const override { return m_distributor != 0; }

  // The flow situation from the connections' directions; the zetas to the adjoining sections.
  void distributeZeta();
  void calculateBranchLosses();
  double getBranchLoss(const vxGasTeilstrecke& toward) const;
  // The neighbouring distributor tees of this one's meter kind; the meter DN and bar DN raised to
  // theirs, then to at least 25 (the bar to at least the meter DN).
  void collectManifoldChain(CArray<vxGasAbzweig*, vxGasAbzweig*>& chain, int& barDn, int& meterDn);
  static void setConnectionDimensions(vxGasAbzweig& tee, int meterDn, int barDn);
  // The manifold article of the "Gas.Verteiler" table of the material folder; false when the table
  // cannot be opened or nothing fits (count and name then stay).
  bool chooseManifoldArticle(int& count, CString& article) const;
  // The fit of one manifold article: its kind ("ER"/"ZR"), meter-side DN, bar DN and places; the
  // count of articles, 0 when it does not fit.
  int manifoldArticleCount(const CString& kind, int meterDn, int barDn, int places) const;
  CString getDescription() const;
  static CLabelInfoArmaturList& getLabelInfos();

  double getZeta(int which) const { return which >= 0 && which < 6 ? m_zeta[which] : 0.0; }
  void setZeta(int which, double zeta) {
    if (which >= 0 && which < 6 && std::isfinite(zeta) && zeta >= 0.0) m_zeta[which] = zeta;
  }
  int getSituation() const { return m_situation; }
  double getOwnZeta() const { return m_ownZeta; }
  void setDistributor(bool on) { m_distributor = on ? 1 : 0; }
  bool isOneSocketManifold() const { return m_meterKind != 0; }
  void setMeterKind(bool oneSocket) { m_meterKind = oneSocket ? 1 : 0; }
  int getMeterPlaces() const { return m_places; }
  void setMeterPlaces(int places) { m_places = places; }
  int getMeterDn() const { return m_meterDn; }
  int getManifoldMeterDn() const { return m_manifoldMeterDn; }
  void setManifoldDimensions(int meterDn, int barDn) {
    m_manifoldMeterDn = meterDn;
    m_manifoldBarDn = barDn;
  }
  int getManifoldBarDn() const { return m_manifoldBarDn; }
  bool isChainEnd() const { return m_chainEnd != 0; }
  bool chainHasShortTee() const { return m_shortTeeInChain != 0; }
  const CArray<GasBranchEntry, const GasBranchEntry&>& branchEntries() const { return m_branch; }
  const GasPressureLossResult& lossResult() const { return m_result; }

 private:
  GasPressureLossResult m_result;
  int m_situation = -1;
  double m_ownZeta = 0.0;
  double m_operatingPressure = 0.0;
  int m_dn = 0;
  CArray<GasBranchEntry, const GasBranchEntry&> m_branch;
  uint8_t m_firstFlag = 1;
  uint8_t m_shortTeeInChain = 0;
  double m_zeta[6] = {};
  int m_distributor = 0;
  int m_meterKind = 1;
  int m_chainEnd = 0;
  int m_meterDn = 0;
  int m_manifoldMeterDn = 0;
  int m_manifoldBarDn = 0;
  int m_places = 0;
};

// The cross tee: connections 0/2 and 1/3 opposite; four zetas; fixed tee zetas under ÖVGW.
class vxGasDoppelabzweig : public vxNetDoppelabzweig, public vxNetBauteilGasExt, public GasSectionRole {
  DECLARE_DYNCREATE(vxGasDoppelabzweig)

 public:
  enum Zeta { kTDT, kTAT, kTDV, kTAV };
  vxGasDoppelabzweig() { setDefaults(); }

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  vxNetBauteilGasExt* getGasExt() override { return this; }
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  void setDefaults();
  bool getPressureLossResult(double* buffer) const override;
  int getMissingConnections(int connected) const override { return 4 - connected; }
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool readParameterValues() override;
  bool getBranchLoss(const vxGasTeilstrecke& toward, double& pascal) const override;

  void distributeZeta();
  void calculateBranchLosses();
  double getBranchLoss(const vxGasTeilstrecke& toward) const;
  CString getDescription() const;
  static CLabelInfoArmaturList& getLabelInfos();

  double getZeta(int which) const { return which >= 0 && which < 4 ? m_zeta[which] : 0.0; }
  void setZeta(int which, double zeta) {
    if (which >= 0 && which < 4 && std::isfinite(zeta) && zeta >= 0.0) m_zeta[which] = zeta;
  }
  int getSituation() const { return m_situation; }
  const CArray<GasBranchEntry, const GasBranchEntry&>& branchEntries() const { return m_branch; }
  const GasPressureLossResult& lossResult() const { return m_result; }

 private:
  GasPressureLossResult m_result;
  int m_situation = -1;
  double m_ownZeta = 0.0;
  double m_operatingPressure = 0.0;
  double m_dn = 0.0;
  CArray<GasBranchEntry, const GasBranchEntry&> m_branch;
  double m_zeta[4] = {};
};

// ---- gas flow monitor: the selection rules and tables (also used by the regulator's monitor)

// Index of the nominal flow for every procedure but TRGI 2018 (flow in m³/h); -1 none.
int SelectFlowMonitorIndex(double flow, bool single);
// Under TRGI 2018 by the load sum and the largest single load (kW); -1 none. Each bound is the
// upper end of its class.
int SelectFlowMonitorIndexTrgi2018(double loadSum, double largest, bool single);
double GetFlowMonitorNominalFlow(int index);
CString GetFlowMonitorNominalFlowText(int index);
double GetFlowMonitorClosingFactor(int type, int position);
int GetFlowMonitorPressureRange(double pascal);
CString GetFlowMonitorTypeText(int type);
CString GetFlowMonitorRangeText(int range);
CString GetFlowMonitorPlaceText(int range);
// The TRGI 2018 loss of the index at the load sum (kW); below the first point the first point's
// loss scaled with the square of the load.
double GetFlowMonitorLossTrgi2018(int index, double loadSum);

class vxGasGS : public vxNetBauteil, public vxNetBauteilGasExt {
  DECLARE_DYNCREATE(vxGasGS)

 public:
  vxGasGS() { setDefaults(); }

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  vxNetBauteilGasExt* getGasExt() override { return this; }
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  void setDefaults();
  bool getPressureLossResult(double* buffer) const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool readParameterValues() override;

  // 0 rising, 1 horizontal, 2 falling (by more than 10°).
  int getInstallationPosition() const;
  double getClosingFlow() const { return getNominalFlow() * getClosingFactor(); }
  double getClosingFactor() const { return GetFlowMonitorClosingFactor(m_type, m_position); }
  double getNominalFlow() const { return GetFlowMonitorNominalFlow(m_index); }
  // The given catalogue text stands in for the manufacturer text for the call: a monitor in a
  // meter valve lists meter valves, any other flow monitors.
  bool listMaterialChoices(const CString& catalogue, CStringArray& keys, CStringArray& texts) override;
  // "GasStroemungsWaechter": angle form, #GKH, Vn, pressure range, positions and type; then the
  // articles of the monitor's DN held within the DNs of those that fit.
  bool listFlowMonitorArticles(CStringArray& keys, CStringArray& texts) const;
  // "GasZaehlerHaehne" for the meter at connection 1: its Qn and socket kind, Vn, angle form and a
  // shut-off tap within two steps behind it.
  bool listMeterValveArticles(CStringArray& keys, CStringArray& texts) const;
  CString getDescription() const;
  CString getSizedName() const override;
  static CLabelInfoArmaturList& getLabelInfos();

  int getIndex() const { return m_index; }
  int getType() const { return m_type; }
  int getUserType() const { return m_userType; }
  void setUserType(int type) { m_userType = type >= 0 && type <= 3 ? type : 0; }
  double getFactor() const { return m_factor; }
  int getPressureRange() const { return m_range; }
  int getPosition() const { return m_position; }
  int getDn() const { return m_dn; }
  bool inMeterValve() const { return m_meterValve != 0; }
  int getMeterValveTag() const { return m_meterValveTag; }
  void setMeterValveTag(int tag) { m_meterValveTag = tag; }
  bool hasAngleForm() const { return m_angleForm != 0; }
  void setAngleForm(bool angle) { m_angleForm = angle ? 1 : 0; }
  int getConnectionKind() const { return m_connectionKind; }
  void setConnectionKind(int kind) { m_connectionKind = kind; }
  const CString& getManufacturer() const { return m_manufacturer; }
  const CString& getArticle() const { return m_article; }
  void setArticle(const CString& manufacturer, const CString& article) {
    m_manufacturer = manufacturer;
    m_article = article;
  }
  const GasPressureLossResult& lossResult() const { return m_result; }

 private:
  void report(ReportLevel level, const wchar_t* title, const wchar_t* text);

  GasPressureLossResult m_result;
  double m_vn = 0.0;
  double m_factor = 0.0;
  double m_operatingPressure = 0.0;
  int m_downstream = 1;
  int m_dn = 0;
  int m_sectionDn = 0;
  int m_meterValve = 0;
  int m_range = -1;
  int m_position = 0;
  int m_further = 0;
  int m_index = -1;
  int m_type = 0;
  int m_pipesOnly = 1;
  int m_userType = 0;
  int m_meterValveTag = 0;
  int m_angleForm = 0;
  int m_spare = 0;
  int m_connectionKind = -1;
  CString m_manufacturer;
  CString m_article;
};
