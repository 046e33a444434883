// The gas pipe section with its gas data: pipe kind, connected loads and peak load, dimension,
// bends and fixed DN, operating pressure and the results of its pressure-loss calculation.
#pragma once

#include <netframework/HookScope.h>
#include <cstdint>
#include <vector>

#include <cfloat>
#include <cmath>

#include "gaspipe/GasCalc.h"
#include "netmodel/vxNetBauteilGasExt.h"
#include "netmodel/vxNetRohr.h"
#include "netmodel/vxNetTeilstrecke.h"

class vxGasTeilstrecke;
class vxNetBauteilGasExt;

// A flow path's running sums after a section (vxGasFliessweg's accumulation), kept while the sizing
// runs: they hold while the section's results and marks and the sums before it are those they
// were taken at.
struct GasPathPrefix {
  static constexpr int kSums = 13;
  uint64_t epoch = 0;         // the sizing they were taken in (0: none)
  uint64_t serial = 0;        // these sums' number, unique
  uint64_t results = 0;       // the section's result serial they were taken at
  uint64_t beforeSerial = 0;  // the serial of the sums before (0: the path's start)
  const vxGasTeilstrecke* before = nullptr;
  int marks = 0;  // visited, fixed DN and the settings they were taken with
  double sums[kSums] = {};
};

// What the section's calculation asks of the components that play a part in it (main shut-off
// device, sub-network inlet, pressure regulator, tee and cross tee, consumer); every answer is
// "not this role" unless the class says otherwise.
class GasSectionRole {
 public:
  virtual ~GasSectionRole() = default;
  // The pressure (Pa) the section starts with when the component is its first one.
  virtual bool getStartPressure(double& pascal) const {
    (void)pascal;
    return false;
  }
  // A pressure regulator's outlet pressure (Pa).
  virtual bool getOutletPressure(double& pascal) const {
    (void)pascal;
    return false;
  }
  // A tee's or cross tee's loss (Pa) toward the following section.
  virtual bool getBranchLoss(const vxGasTeilstrecke& toward, double& pascal) const {
    (void)toward;
    (void)pascal;
    return false;
  }
  // A sub-network outlet linked to an inlet: the height (m) from the outlet up to that inlet.
  virtual bool getLinkedInletHeight(double& metres) const {
    (void)metres;
    return false;
  }
  // A tee in distributor mode.
  virtual bool isDistributorTee() const { return false; }
  // A consumer's nominal load (kW) and kind ("HK" boiler, "BHKW" CHP unit).
  virtual bool getConsumerLoad(double& kw, CString& kind) const {
    (void)kw;
    (void)kind;
    return false;
  }
};

class vxGasTeilstrecke : public vxNetTeilstrecke {
  DECLARE_DYNCREATE(vxGasTeilstrecke)

 public:
  vxGasTeilstrecke() = default;
  explicit vxGasTeilstrecke(vxNetObject* owner) : vxNetTeilstrecke(owner) {}

  vxBauteilTypeKey getTypeKey() const override;
  virtual void resetSettings();
  virtual void markVisited(bool visited) { setVisited(visited); }
  bool readXData(vxDbXDataFiler& filer) override;
  // The largest fixed DN and bend counts among the components' gas data.
  void gatherSectionValues();
  virtual bool writeSectionValues();
  virtual bool readLengthParameter();
  int32_t calculate() override;
  // The label value of a key or its short code; false for another key.
  bool fillLabelAttribute(vxAttribute& attribute) override;

  // ---- pipe kind
  int getPipeKind() const { return m_pipeKind; }
  void setPipeKind(int kind) { m_pipeKind = kind; }
  CString getLeitungsartText() const;
  CString getLeitungsartShortText() const;
  int getRegulatorMark() const { return m_regulatorMark; }
  void setRegulatorMark(int mark) { m_regulatorMark = mark; }
  // A flow monitor with a nominal flow stands upstream on the flow path walked last.
  bool isMonitorProtected() const { return m_monitorProtected; }
  void setMonitorProtected(bool on) { m_monitorProtected = on; }

  // ---- loads (kW)
  void clearLoads();
  void addConsumerLoad(double kw, bool noSimultaneity);
  void addConsumerLoadTrgi2018(const vxNetBauteil* consumer);
  // The TRGI 2018 values of one consumer (what addConsumerLoadTrgi2018 takes from it).
  void addConsumerLoadTrgi2018(double nominalKw, const CString& kind);
  void computePeakLoad();
  void computePeakLoadTrgi2018();
  void setPeakLoadToSum();
  void addUnsimultaneousLoad(double kw, double factor);
  // A load that is negative or not finite counts as 0.
  void setPeakLoad(double kw) { m_peakLoad = std::isfinite(kw) && kw > 0.0 ? kw : 0.0; }
  int getConsumerCount() const { return m_consumerCount; }
  // The largest single nominal load (kW) of the TRGI 2018 sums.
  double getLargestLoad() const { return m_trgiLargest; }
  double getLoadSum(int unit) const;
  double getPeakLoad(int unit) const;
  double getSimultaneityFactor() const;
  double getFlowRate() const;
  double getFlowRatePerSecond() const;

  // ---- dimension
  int getDn() const { return m_dn; }
  // The DN the last sizing left (0 before one).
  void recordSizedDn() { m_sizedDn = getEffectiveDn(); }
  int getSizedDn() const { return m_sizedDn; }
  int getEffectiveDn() const { return m_fixedDn > 0 ? m_fixedDn : m_dn; }
  bool hasFixedDn() const { return m_fixedDn > 0; }
  void clearFixedDn() { m_fixedDn = 0; }
  int getFixedDn() const { return m_fixedDn; }
  bool setFixedDn(int dn);
  bool isDnAvailable(int dn) const;
  CString getAvailableDnList() const;
  CString getPipeSystemName() const;
  CString getPipeTableName() const;
  CString getPipeDescription() const;
  int getSmallestAvailableDn() const;
  bool getNextLargerDn(int dn, int& next) const;
  bool initDimension();
  bool setDnOnComponents(int dn);
  void applyDimension();
  int getMaxPipeSystemIndex() const;
  void setPipeSystemIndexAll(int index);
  void harmonisePipeSystem();
  // Releases a fixed DN the pipe table lacks, with its warning; true when it was released.
  bool checkFixedDn();
  // 1 when the DN left set meets the velocity limit, else 0.
  int dimension(int startDn, double maxGradient, double maxVelocity, bool nearest);
  double getInnerDiameter() const;
  double getStoredInnerDiameter() const { return m_innerDiameter; }
  double getOuterDiameter() const { return m_outerDiameter; }
  double getRoughness() const { return m_roughness; }
  int getMaterialCode() const;
  int getPassiveProtectionKind() const;
  int getBends90() const { return m_bends90; }
  int getBends45() const { return m_bends45; }
  void setBends(int bends90, int bends45) {
    m_bends90 = bends90;
    m_bends45 = bends45;
  }

  // ---- heights (m)
  double getHeightDifference();
  void setExtraHeight(double metres) { m_extraHeight = metres; }
  double getExtraHeight() const { return m_extraHeight; }
  void forgetHeightDifference() { m_heightCache = DBL_MAX; }

  // ---- results; pressures by the unit selector (0 Pa, 1 and 3 mbar, 2 bar)
  double getReynolds() const { return m_reynolds; }
  double getVelocity() const { return m_velocity; }
  double getLambda() const { return m_lambda; }
  double getPressureGradient() const { return m_gradient; }
  double getDynamicPressure() const { return m_dynamicPressure; }
  double getFrictionTerm() const { return m_frictionTerm; }
  double getPipeFrictionLoss(int unit) const { return ConvertPressureFromPa(unit, m_losses[0]); }
  double getApparatusLoss(int unit) const { return ConvertPressureFromPa(unit, m_losses[1]); }
  double getValveLoss(int unit) const { return ConvertPressureFromPa(unit, m_losses[2]); }
  double getSingleResistanceLoss(int unit, const vxGasTeilstrecke* next = nullptr) const;
  double getStaticPressureDifference(int unit) const { return ConvertPressureFromPa(unit, m_staticDifference); }
  double getOperatingPressure(int unit) const { return ConvertPressureFromPa(unit, m_operatingPressure); }
  // Non-zero for a selector other than 0 to 3.
  int setOperatingPressure(double value, int unit);
  double getDynamicPressureChange(const vxGasTeilstrecke* section, int unit) const;
  double getResidualPressure(const vxGasTeilstrecke* next, int unit) const;
  double getStartPressure() const { return m_startPressure; }
  void setStartPressure(double pascal) { m_startPressure = pascal; }
  // A pressure regulator inside the section splits its pressure stages: the components in front of
  // the one at `regulatorAt` and it work at `upstream` (Pa), the rest at the section's operating pressure,
  // the regulator's outlet stage. -1 when no regulator splits the section.
  void setPressureStageSplit(int regulatorAt, double upstream) {
    m_stageSplitAt = regulatorAt;
    m_upstreamPressure = upstream;
  }
  int getPressureStageSplit() const { return m_stageSplitAt; }
  // The operating pressure (Pa) the component of this section works at.
  double getOperatingPressureOf(const vxNetBauteil& component) const;
  // The section role of its first and of its last component (null when it has none), resolved
  // once per component: the calculation asks for them at every step.
  const GasSectionRole* getFirstRole() const { return m_firstRole.of(getBauteilCount() ? getBauteilAt(0) : nullptr); }
  const GasSectionRole* getLastRole() const { return m_lastRole.of(getLastBauteil()); }
  // Whether its last calculation was at its present DN, fixed mark and following sections' DNs
  // (and since the last forgetCalculation): the sizing's search then need not calculate it again.
  bool isCalculatedAsIs() const;
  void forgetCalculation() { m_calculatedAt.clear(); }
  // Changes at every calculation of this section and of the one before it (which sets this one's
  // tee loss, dynamic pressure change and start pressure).
  uint64_t getResultSerial() const { return m_resultSerial; }
  GasPathPrefix& pathPrefix() const { return m_pathPrefix; }
  double getTeeLoss() const { return m_teeLoss; }
  double getTotalLength() const { return m_totalLength; }
  double getZetaSum() const;
  double getEquivalentLength() const;
  double getLossSum() const { return m_losses[0] + m_losses[1] + m_losses[2] + m_losses[3]; }
  double getTotalLossWithStatic(const vxGasTeilstrecke* next, int unit) const;
  double getLossWithTee(const vxGasTeilstrecke* next, int unit) const;
  void addExtraZeta(double zeta) { m_extraZeta += zeta; }
  // The tees add their zetas to a sum cleared before each distribution.
  void clearExtraZeta() { m_extraZeta = 0.0; }
  double getExtraZeta() const { return m_extraZeta; }
  // Whether the last friction-factor iteration reached its step limit.
  bool frictionIterationCapped() const { return m_frictionCapped; }

  // The sections that follow at this section's end (not owned), each once, in the order first added
  // (every flow path through the section adds its next one).
  void addFollowingSection(vxGasTeilstrecke* section) {
    for (INT_PTR i = 0; i < m_following.GetSize(); ++i)
      if (m_following[i] == section) return;
    m_following.Add(section);
  }
  INT_PTR getFollowingCount() const { return m_following.GetSize(); }
  vxGasTeilstrecke* getFollowing(INT_PTR index) const { return m_following[index]; }

 private:
  vxNetBauteilGasExt* firstGasExt() const;
  // Heating value, flow, density, velocity and dynamic pressure at the section's own state.
  struct FlowState {
    double calorific = 0, flow = 0, rho = 0, d = 0, velocity = 0, dynamicPressure = 0;
  };
  FlowState flowState() const;
  // The error of a friction factor its law did not determine, with Re, k/d and the λ used.
  void reportFrictionFailure(const GasIteration& iteration, double relativeRoughness);

  int m_pipeKind = -1;
  int m_regulatorMark = 1;
  bool m_monitorProtected = false;
  int m_consumerCount = 0;
  double m_loadUpTo40 = 0.0;
  double m_loadAbove40 = 0.0;
  double m_unsimultaneousLoad = 0.0;
  double m_peakLoad = 0.0;
  double m_trgiLargest = 0.0;
  double m_trgiLargestNotChp = 0.0;     // largest nominal load of a consumer that is no CHP unit
  double m_trgiLargestNotBoiler = 0.0;  // largest nominal load of a consumer that is no boiler
  double m_trgiBoiler = 0.0;
  double m_trgiChp = 0.0;
  double m_trgiSum = 0.0;
  int m_dn = 0;
  int m_sizedDn = 0;
  double m_innerDiameter = 0.0;
  double m_outerDiameter = 0.0;
  double m_roughness = 0.0;
  CString m_pipeSystemName;
  double m_reynolds = 0.0;
  double m_velocity = 0.0;
  double m_lambda = 0.0;
  double m_gradient = 0.0;
  double m_losses[4] = {};
  double m_operatingPressure = 0.0;
  double m_extraZeta = 0.0;
  double m_dynamicPressure = 0.0;
  double m_frictionTerm = 0.0;
  double m_staticDifference = 0.0;
  double m_startPressure = 0.0;
  // By the component and its class (a component made at a freed one's address asks again).
  struct RoleOf {
    mutable const vxNetBauteil* component = nullptr;
    mutable const CRuntimeClass* cls = nullptr;
    mutable const GasSectionRole* role = nullptr;
    const GasSectionRole* of(const vxNetBauteil* c) const {
      const CRuntimeClass* k = c ? c->GetRuntimeClass() : nullptr;
      if (c != component || k != cls) {
        component = c;
        cls = k;
        role = dynamic_cast<const GasSectionRole*>(c);
      }
      return role;
    }
  };
  RoleOf m_firstRole, m_lastRole;
  std::vector<int> m_calculatedAt;  // DN, fixed mark, following DNs of the last calculation
  void takeCalculatedSizes(std::vector<int>& sizes) const;
  uint64_t m_resultSerial = 0;
  mutable GasPathPrefix m_pathPrefix;
  double m_upstreamPressure = 0.0;
  int m_stageSplitAt = -1;
  double m_totalLength = 0.0;
  double m_dynamicChange = 0.0;
  double m_teeLoss = 0.0;
  int m_fixedDn = 0;
  int m_bends90 = 0;
  int m_bends45 = 0;
  double m_heightCache = DBL_MAX;
  double m_extraHeight = 0.0;
  bool m_frictionCapped = false;
  CArray<vxGasTeilstrecke*, vxGasTeilstrecke*> m_following;  // not owned
};

// The gas pipe: friction from its section's gradient, welds of welded steel under ÖVGW.
class vxGasRohr : public vxNetRohr, public vxNetBauteilGasExt {
  DECLARE_DYNCREATE(vxGasRohr)

 public:
  vxGasRohr() = default;
  int32_t calculate() override;
  // The base's copy of the record, then the defaults.
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  vxNetBauteilGasExt* getGasExt() override { return this; }
  bool getPressureLossResult(double* buffer) const override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  void setDefaults();
  // The values of its section.
  bool fillLabelAttribute(vxAttribute& attribute) override;
  const GasPressureLossResult& lossResult() const { return m_result; }
  double getOperatingPressure() const { return m_operatingPressure; }

 private:
  GasPressureLossResult m_result;
  double m_operatingPressure = 0.0;
};

class CLabelInfoArmaturList;
// The section's label-element table (one table, built again when the rule set changed).
CLabelInfoArmaturList& GetSectionLabelInfoList();
// Every class's tables joined: the section's first, the others by caption; the framework's
// label definitions reach it as the module's list. It owns none of them.
CLabelInfoArmaturList& GetGasModuleLabelInfoList();
// The component's label values (its class's table; a pipe those of its section) written into its
// attribute data. The number written, 0 without table or values, -1 when the element refused them.
int WriteGasLabelAttributeData(vxNetBauteil& component, bool markShown, int first, int second);
// The writer the container's write-back calls: WriteGasLabelAttributeData, unless a scope puts
// another in place (a test). A writer's -1 is noted as the refusing element.
class GasLabelWriter {
 public:
  virtual ~GasLabelWriter() = default;
  virtual int write(vxNetBauteil& component, bool markShown, int first, int second);
};
class GasLabelWriterScope : public vxHookScope<GasLabelWriter> {
 public:
  explicit GasLabelWriterScope(GasLabelWriter& writer);
};
int WriteGasLabelAttributes(vxNetBauteil& component, bool markShown, int first, int second);
