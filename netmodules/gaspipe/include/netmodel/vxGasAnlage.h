// The gas installation: the flow paths sharing one network start, its calculation step, its
// statistics and their text lines with the flow-monitor balancing proof, and the extra articles
// attached to it.
#pragma once

#include <cfloat>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include <afx/collections.h>
#include <netframework/AnlagenZubehoer.h>

#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxNetAnlage.h"

class StListeClass;
class vxGasFliessweg;

// One flow monitor examined by the flow-monitor balancing on one flow path.
struct GasBalancingRecord {
  double regulatorPressure = 0.0;  // Pa
  double deductionPressure = 0.0;  // Pa
  double pressureLoss = 0.0;       // Pa
  int pathNumber = 0;
  int subIndex = -1;                  // -1 none
  vxNetBauteil* monitor = nullptr;    // the gas flow monitor, not owned
  vxNetBauteil* regulator = nullptr;  // a regulator with flow monitor, not owned
  double nominalFlow = 0.0;           // m³/h, as the component gives it
  double closingFactor = 0.0;
  double residual() const { return regulatorPressure - deductionPressure - pressureLoss; }
  double closingFlow() const { return nominalFlow * closingFactor; }
};

struct GasAnlageStatistics {
  int consumers = 0, flowPaths = 0, sections = 0, components = 0, meters = 0, flowMonitors = 0, regulators = 0;
  double totalLength = 0.0, lengthBehindRegulator = 0.0;
  double shortestPath = DBL_MAX, longestPath = -DBL_MAX;
  double shortestToRegulator = DBL_MAX, longestToRegulator = -DBL_MAX;
  double lowestHeight = DBL_MAX, highestHeight = -DBL_MAX;
  int smallestDn = INT_MAX, largestDn = INT_MIN;
  double lowestPressure = DBL_MAX, highestPressure = -DBL_MAX;  // mbar
  double pipeVolume = 0.0;                                      // m³
  vxGasFliessweg* worstPath = nullptr;
};

class vxGasAnlage : public vxNetAnlage {
  DECLARE_DYNCREATE(vxGasAnlage)

 public:
  // The calculation of the current installation (the gas calculation driver); true on success.
  using CalculationDriver = std::function<bool()>;
  // Set by the calculation; without one the calculation step answers 6.
  static void setCalculationDriver(CalculationDriver driver);
  // The material determination after a calculation when the settings ask for it.
  static void setMaterialDetermination(std::function<void()> determination);

  // The first component of the first section of the first flow path when it is a network start.
  vxNetBauteil* getStartComponent() const;
  // The start's sub-network name, else the stored name.
  CString getDisplayName() const override;
  virtual void setDisplayName(const CString& name) { setName(name); }
  INT_PTR showSettingsDialog(CWnd* parent) override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeXData(vxDbXDataFiler& filer) override;
  // 99 calculated with material, 10 calculated, 6 failed, 1 not captured.
  int32_t calculate() override;
  bool isFullyCalculated() const;

  void computeStatistics();
  void writeStatistics();
  void writeBalancing();
  const GasAnlageStatistics& statistics() const { return m_statistics; }
  void setWorstPath(vxGasFliessweg* path) { m_statistics.worstPath = path; }
  const CStringArray& getTextLines() const { return m_lines; }
  std::vector<GasBalancingRecord>& balancingRecords() { return m_balancing; }
  // The stretches from the supply point to each pressure regulator (owned).
  const std::vector<std::unique_ptr<vxGasFliessweg>>& supplyStretches() const { return m_supplyStretches; }
  void addSupplyStretch(std::unique_ptr<vxGasFliessweg> stretch) { m_supplyStretches.push_back(std::move(stretch)); }
  void clearSupplyStretches() { m_supplyStretches.clear(); }
  std::vector<std::unique_ptr<vxGasFliessweg>>& supplyStretchList() { return m_supplyStretches; }
  void setBalancingText(bool on) { m_balancingText = on; }

  AnlagenZubehoerListe& extraArticles() { return m_extraArticles; }
  // The extra articles as bill-of-material lines; true.
  bool addExtraArticles(StListeClass& list);

 private:
  GasAnlageStatistics m_statistics;
  std::vector<GasBalancingRecord> m_balancing;
  std::vector<std::unique_ptr<vxGasFliessweg>> m_supplyStretches;
  bool m_balancingText = false;
  AnlagenZubehoerListe m_extraArticles;
  CStringArray m_lines;
};
