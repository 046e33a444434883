// The gas flow path: accumulation of its sections' results, lengths and heights, flow monitors and
// the consumer at its end.
#include "netmodel/vxGasFliessweg.h"

#include <cmath>
#include <cstring>

#include <netframework/NumericHelpers.h>
#include <netframework/vxDbXDataFiler.h>

#include "gaspipe/GasCalc.h"
#include "gaspipe/GasNetUtils.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetRohr.h"

IMPLEMENT_DYNCREATE(vxGasFliessweg, vxNetFliessweg)

namespace {

// By the run-time class name along the component's class chain.
bool OfClass(const vxNetBauteil* component, const char* name) {
  for (const CRuntimeClass* cls = component ? component->GetRuntimeClass() : nullptr; cls; cls = cls->m_pBaseClass)
    if (std::strcmp(cls->m_lpszClassName, name) == 0) return true;
  return false;
}

bool Trgi2018() { return GetGasProcedure() == kGasTrgi2018; }

// The first regulator-like component of the section (regulator, else flow monitor) as the Part's
// walk meets them.
bool HasFlowMonitor(const vxNetTeilstrecke* s) {
  for (vxNetBauteil* b : s->getBauteile())
    if (IsGasFlowMonitor(b) || IsGasRegulatorWithMonitor(b)) return true;
  return false;
}

}  // namespace

bool IsGasRegulator(const vxNetBauteil* component) { return OfClass(component, "vxGasDruckregler"); }
bool IsGasRegulatorWithMonitor(const vxNetBauteil* component) {
  return IsGasRegulator(component) && component->getTypeCode() == 70101;
}
bool IsGasFlowMonitor(const vxNetBauteil* component) { return dynamic_cast<const vxGasGS*>(component) != nullptr; }
bool IsGasMeter(const vxNetBauteil* component) { return dynamic_cast<const vxGasZaehler*>(component) != nullptr; }

bool GetGasLossSum(const vxNetBauteil* component, double& pascal) {
  double buffer[GasPressureLossResult::kBufferSize] = {};
  if (!component || !component->getPressureLossResult(buffer)) return false;
  pascal = GasPressureLossResult::FromBuffer(buffer).getTotal(0);
  return true;
}

vxGasTeilstrecke* vxGasFliessweg::section(INT_PTR index) const {
  return dynamic_cast<vxGasTeilstrecke*>(getTeilstrecken()[index]);
}

int32_t vxGasFliessweg::calculate() {
  double behind = 0.0;
  vxGasTeilstrecke* last = nullptr;
  for (INT_PTR i = 0; i < getTeilstrecken().GetSize(); ++i) {
    vxGasTeilstrecke* s = section(i);
    if (!s) continue;
    s->setExtraHeight(0.0);
    s->forgetHeightDifference();
    if (s->getRegulatorMark() == 1) behind += s->getHeightDifference();
    last = s;
  }
  if (hasGivenHeight() && last) {
    last->setExtraHeight(m_givenHeight - behind);
    last->forgetHeightDifference();
  }
  return accumulate(true);
}

int32_t vxGasFliessweg::calculateChanged() {
  if (hasGivenHeight()) return calculate();
  for (INT_PTR i = 0; i < getTeilstrecken().GetSize(); ++i) {
    vxGasTeilstrecke* s = section(i);
    if (!s || s->getExtraHeight() == 0.0) continue;
    s->setExtraHeight(0.0);
    s->forgetHeightDifference();
    s->forgetCalculation();
  }
  return accumulate(true, true);
}

int32_t vxGasFliessweg::accumulate(bool behindRegulatorOnly, bool changedOnly) {
  const INT_PTR n = getTeilstrecken().GetSize();
  for (INT_PTR i = 0; i < n; ++i)
    if (vxGasTeilstrecke* s = section(i); s && !(changedOnly && s->isCalculatedAsIs())) s->calculate();
  m_totalLoss = m_staticBalance = m_heightLoss = m_dynamicChanges = m_apparatusLoss = m_valveLoss = 0.0;
  m_frictionLoss = m_singleLoss = m_monitorLoss = m_meterLoss = m_equivalentLength = 0.0;
  m_fixedDnLoss = m_visitedLoss = m_zetaSum = 0.0;
  const GasEinstellungen* settings = GetGasSettings();
  const bool staticCounts = settings && settings->schwereDruck != 0;
  const bool dynamicCounts = settings && settings->kinDruck != 0;
  for (INT_PTR i = 0; i < n; ++i) {
    vxGasTeilstrecke* s = section(i);
    if (!s || (behindRegulatorOnly && s->getRegulatorMark() != 1)) continue;
    m_equivalentLength += s->getEquivalentLength();
    m_zetaSum += s->getZetaSum();
    m_totalLoss += (Trgi2018() ? s->getLossWithTee(nullptr, 0) : s->getLossSum()) + s->getTeeLoss();
    m_apparatusLoss += s->getApparatusLoss(0);
    m_valveLoss += s->getValveLoss(0);
    m_frictionLoss += s->getPipeFrictionLoss(0);
    m_singleLoss += s->getSingleResistanceLoss(0) + s->getTeeLoss();
    if (staticCounts) m_heightLoss += s->getStaticPressureDifference(0);
    if (dynamicCounts) m_dynamicChanges += s->getDynamicPressureChange(s, 0);
    const double parts = s->getPipeFrictionLoss(0) + s->getSingleResistanceLoss(0) + s->getValveLoss(0);
    if (s->hasFixedDn())
      m_fixedDnLoss += parts;
    else if (s->isVisited())
      m_visitedLoss += parts;
    for (vxNetBauteil* b : s->getBauteile()) {
      double loss = 0.0;
      if (IsGasFlowMonitor(b) && GetGasLossSum(b, loss))
        m_monitorLoss += loss;
      else if (IsGasMeter(b) && GetGasLossSum(b, loss))
        m_meterLoss += loss;
    }
  }
  m_staticBalance = m_totalLoss + m_heightLoss + m_dynamicChanges;
  setCalculated(true);
  return 99;
}

bool vxGasFliessweg::readXData(vxDbXDataFiler& filer) {
  if (filer.filerType() != Vexaro::ftFliessweg) return vxNetFliessweg::readXData(filer);
  if (!vxNetFliessweg::readXData(filer)) return false;
  double height = 0.0;
  if (filer.readDouble(height) && std::isfinite(height)) m_givenHeight = height;
  return true;
}

bool vxGasFliessweg::writeXData(vxDbXDataFiler& filer) {
  if (!vxNetFliessweg::writeXData(filer)) return false;
  return filer.filerType() != Vexaro::ftFliessweg || filer.writeDouble(m_givenHeight);
}

void vxGasFliessweg::setGivenHeight(double metres) {
  m_givenHeight = std::isfinite(metres) ? metres : 0.0;
  if (!getId().IsEmpty()) saveXDataKind(Vexaro::ftFliessweg);
}

bool vxGasFliessweg::hasGivenHeight() const { return std::fabs(m_givenHeight) > 1e-10; }

double vxGasFliessweg::getTotalLoss(int unit) const { return ConvertPressureFromPa(unit, m_totalLoss); }
double vxGasFliessweg::getStaticBalance(int unit) const { return ConvertPressureFromPa(unit, m_staticBalance); }
double vxGasFliessweg::getHeightLoss(int unit) const {
  const double value = ConvertPressureFromPa(unit, m_heightLoss);
  return Trgi2018() ? RoundToDecimals(value, 0) : value;
}
double vxGasFliessweg::getDynamicChanges(int unit) const { return ConvertPressureFromPa(unit, m_dynamicChanges); }
double vxGasFliessweg::getApparatusLoss(int unit) const { return ConvertPressureFromPa(unit, m_apparatusLoss); }
double vxGasFliessweg::getValveLoss(int unit) const { return ConvertPressureFromPa(unit, m_valveLoss); }
double vxGasFliessweg::getPipeFrictionLoss(int unit) const { return ConvertPressureFromPa(unit, m_frictionLoss); }
double vxGasFliessweg::getSingleResistanceLoss(int unit) const { return ConvertPressureFromPa(unit, m_singleLoss); }
double vxGasFliessweg::getFlowMonitorLoss(int unit) const { return ConvertPressureFromPa(unit, m_monitorLoss); }
double vxGasFliessweg::getMeterLoss(int unit) const { return ConvertPressureFromPa(unit, m_meterLoss); }
double vxGasFliessweg::getFixedDnLoss(int unit) const { return ConvertPressureFromPa(unit, m_fixedDnLoss); }
double vxGasFliessweg::getVisitedLoss(int unit) const { return ConvertPressureFromPa(unit, m_visitedLoss); }

double vxGasFliessweg::lengthToRegulator(bool freeOnly) const {
  double sum = 0.0;
  for (INT_PTR i = getTeilstrecken().GetSize() - 1; i >= 0; --i) {
    vxGasTeilstrecke* s = section(i);
    if (!s) continue;
    const bool counts = !freeOnly || (!s->hasFixedDn() && !s->isVisited());
    for (INT_PTR c = s->getBauteilCount() - 1; c >= 0; --c) {
      vxNetBauteil* b = s->getBauteilAt(c);
      if (IsGasRegulator(b)) return sum;
      if (auto* pipe = dynamic_cast<vxNetRohr*>(b); pipe && counts) sum += pipe->getDrawnLength();
    }
  }
  return sum;
}

double vxGasFliessweg::getLengthToRegulator() const { return lengthToRegulator(false); }
double vxGasFliessweg::getFreeLengthToRegulator() const { return lengthToRegulator(true); }

double vxGasFliessweg::getPipeLength() const {
  double sum = 0.0;
  for (vxNetTeilstrecke* s : getTeilstrecken())
    for (vxNetBauteil* b : s->getBauteile())
      if (auto* pipe = dynamic_cast<vxNetRohr*>(b)) sum += pipe->getDrawnLength();
  return sum;
}

double vxGasFliessweg::getHeight() const {
  if (hasGivenHeight()) return m_givenHeight;
  double sum = 0.0;
  for (INT_PTR i = 0; i < getTeilstrecken().GetSize(); ++i)
    if (vxGasTeilstrecke* s = section(i)) sum += s->getHeightDifference();
  return sum;
}

double vxGasFliessweg::getHeightBehindRegulator() const {
  if (hasGivenHeight()) return m_givenHeight;
  double sum = 0.0;
  for (INT_PTR i = 0; i < getTeilstrecken().GetSize(); ++i)
    if (vxGasTeilstrecke* s = section(i); s && s->getRegulatorMark() == 1) sum += s->getHeightDifference();
  return Trgi2018() ? RoundToDecimals(sum, 0) : sum;
}

bool vxGasFliessweg::hasFixedLength() const {
  for (vxNetTeilstrecke* s : getTeilstrecken())
    if (s->hasFixedLength()) return true;
  return false;
}

vxNetBauteil* vxGasFliessweg::getProtectingFlowMonitor() const {
  for (INT_PTR i = getTeilstrecken().GetSize() - 2; i >= 0; --i) {
    const vxNetTeilstrecke* s = getTeilstrecken()[i];
    if (!HasFlowMonitor(s)) continue;
    for (vxNetBauteil* b : s->getBauteile())
      if (IsGasFlowMonitor(b) || IsGasRegulatorWithMonitor(b)) return b;
  }
  return nullptr;
}

int vxGasFliessweg::countFlowMonitors() const {
  int count = 0;
  for (vxNetTeilstrecke* s : getTeilstrecken()) {
    bool monitor = false, regulator = false;
    for (vxNetBauteil* b : s->getBauteile()) {
      monitor = monitor || IsGasFlowMonitor(b);
      regulator = regulator || IsGasRegulatorWithMonitor(b);
    }
    count += (monitor ? 1 : 0) + (regulator ? 1 : 0);
  }
  return count;
}

double vxGasFliessweg::getEndFlowMonitorLoss(int unit) const {
  const vxNetTeilstreckeArray& sections = getTeilstrecken();
  if (sections.IsEmpty()) return 0.0;
  for (const vxNetTeilstrecke* s : {sections[sections.GetSize() - 1], sections[0]}) {
    vxNetBauteil* last = s->getLastBauteil();
    double loss = 0.0;
    if (IsGasFlowMonitor(last) && GetGasLossSum(last, loss)) return ConvertPressureFromPa(unit, loss);
  }
  return 0.0;
}

double vxGasFliessweg::getEndPressure(int unit) const {
  const INT_PTR n = getTeilstrecken().GetSize();
  const vxGasTeilstrecke* last = n > 0 ? section(n - 1) : nullptr;
  return last ? last->getOperatingPressure(unit) : 0.0;
}

vxGasVerbraucher* vxGasFliessweg::getConsumer() const {
  return static_cast<vxGasVerbraucher*>(findBauteilOfClass(RUNTIME_CLASS(vxGasVerbraucher), true));
}

double vxGasFliessweg::getConsumerLoad(int unit) const {
  const vxGasVerbraucher* consumer = getConsumer();
  return consumer ? ConvertLoadFromKW(unit, consumer->getNominalLoad()) : 0.0;
}

bool vxGasFliessweg::setConsumerLoad(int unit, double value) {
  vxGasVerbraucher* consumer = getConsumer();
  if (!consumer) return false;
  double kw = ConvertLoadToKW(unit, value);
  if (Trgi2018()) kw = RoundToDecimals(kw, 0);
  if (!consumer->setNominalLoad(kw)) return false;
  consumer->saveXData(ComponentRecordKinds());
  return true;
}

CString vxGasFliessweg::getConsumerName() const {
  const vxGasVerbraucher* consumer = getConsumer();
  return consumer ? consumer->getDisplayName() : CString();
}

bool vxGasFliessweg::setConsumerName(const CString& name) {
  vxGasVerbraucher* consumer = getConsumer();
  if (!consumer) return false;
  consumer->setName(name);
  consumer->saveXData(ComponentRecordKinds());
  return true;
}
