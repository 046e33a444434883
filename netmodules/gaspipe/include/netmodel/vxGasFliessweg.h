// The gas flow path: the sections from a network start to one consumer or sub-network outlet, the
// sums of its sections' results, its lengths and heights, the flow monitor protecting its consumer
// and the consumer's load and name.
#pragma once

#include <cstdint>

#include "netmodel/vxNetFliessweg.h"

class vxGasTeilstrecke;
class vxGasVerbraucher;

class vxGasFliessweg : public vxNetFliessweg {
  DECLARE_DYNCREATE(vxGasFliessweg)

 public:
  // The extra heights cleared, the given height put on the last section, then the sections behind
  // the regulator accumulated; 99.
  int32_t calculate() override;
  // The accumulation over all sections; 99.
  int32_t accumulateAll() { return accumulate(false); }
  // As calculate, but a section calculated at its present sizes (vxGasTeilstrecke::isCalculatedAsIs)
  // is not calculated again: the sizing's search, where nothing else changes, gives the same sums.
  int32_t calculateChanged();
  // While one lives, calculateChanged keeps the running sums after each section on the section and
  // takes them again where neither the section, its marks nor anything before it changed: the
  // sizing passes over one flow path many times while only its far end changes.
  class SizingSums {
   public:
    SizingSums();
    ~SizingSums();
    SizingSums(const SizingSums&) = delete;
    SizingSums& operator=(const SizingSums&) = delete;

   private:
    uint64_t m_outer;
  };
  // A record of kind 4 after the base's: the given height.
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeXData(vxDbXDataFiler& filer) override;

  void setGivenHeight(double metres);
  double getGivenHeight() const { return m_givenHeight; }
  bool hasGivenHeight() const;

  // Pressures by the selector: 0 Pa, 1 and 3 mbar, 2 bar.
  double getTotalLoss(int unit) const;
  double getStaticBalance(int unit) const;
  // Rounded to 0 decimals under TRGI 2018.
  double getHeightLoss(int unit) const;
  double getDynamicChanges(int unit) const;
  double getApparatusLoss(int unit) const;
  double getValveLoss(int unit) const;
  double getPipeFrictionLoss(int unit) const;
  double getSingleResistanceLoss(int unit) const;
  double getFlowMonitorLoss(int unit) const;
  double getMeterLoss(int unit) const;
  double getFixedDnLoss(int unit) const;
  double getVisitedLoss(int unit) const;
  double getEquivalentLength() const { return m_equivalentLength; }
  double getZetaSum() const { return m_zetaSum; }

  // Lengths (m): of the pipes from the end back to the first regulator passed (all when none),
  // the same over free sections only (no fixed DN, not visited), of all pipes.
  double getLengthToRegulator() const;
  double getFreeLengthToRegulator() const;
  double getPipeLength() const;
  // Heights (m): the given height, else the sum of the sections' height differences (behind the
  // regulator: those with regulator mark 1, rounded under TRGI 2018).
  double getHeight() const;
  double getHeightBehindRegulator() const;
  bool hasFixedLength() const;

  // The flow monitor (or regulator with flow monitor) nearest to the end, the last section left
  // out; null when none.
  vxNetBauteil* getProtectingFlowMonitor() const;
  int countFlowMonitors() const;
  double getEndFlowMonitorLoss(int unit) const;
  // The operating pressure of the last section; 0 without sections.
  double getEndPressure(int unit) const;

  // The first consumer along the flow path.
  vxGasVerbraucher* getConsumer() const;
  double getConsumerLoad(int unit) const;
  // The value in the load unit stored as kW (whole kW under TRGI 2018), the consumer's records
  // written; false without a consumer or for a load the consumer refuses.
  bool setConsumerLoad(int unit, double value);
  CString getConsumerName() const;
  bool setConsumerName(const CString& name);

 private:
  int32_t accumulate(bool behindRegulatorOnly, bool changedOnly = false);
  vxGasTeilstrecke* section(INT_PTR index) const;
  double lengthToRegulator(bool freeOnly) const;

  double m_totalLoss = 0.0;
  double m_staticBalance = 0.0;
  double m_heightLoss = 0.0;
  double m_dynamicChanges = 0.0;
  double m_apparatusLoss = 0.0;
  double m_valveLoss = 0.0;
  double m_frictionLoss = 0.0;
  double m_singleLoss = 0.0;
  double m_monitorLoss = 0.0;
  double m_meterLoss = 0.0;
  double m_equivalentLength = 0.0;
  double m_fixedDnLoss = 0.0;
  double m_visitedLoss = 0.0;
  double m_zetaSum = 0.0;
  double m_givenHeight = 0.0;  // m; 0 = none
};

// The classes the flow path, the installation and the checks look for. The pressure regulator is
// known by its class name, so that these work whether or not that class is built into the module.
bool IsGasRegulator(const vxNetBauteil* component);
// A regulator of type code 70101 (with flow monitor).
bool IsGasRegulatorWithMonitor(const vxNetBauteil* component);
bool IsGasFlowMonitor(const vxNetBauteil* component);
bool IsGasMeter(const vxNetBauteil* component);
// The sum of the four loss parts of the component's pressure-loss record; false without one.
bool GetGasLossSum(const vxNetBauteil* component, double& pascal);
