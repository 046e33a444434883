// The gas flow path: accumulation of its sections' results, lengths and heights, flow monitors and
// the consumer at its end.
#include "netmodel/vxGasFliessweg.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <netframework/NumericHelpers.h>
#include <netframework/vxDbXDataFiler.h>

#include "gaspipe/GasCalc.h"
#include "gaspipe/GasNetUtils.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetRohr.h"

// Adds up the results of a flow path's sections into pressure losses, height share and resistance
// sums, and answers questions about its lengths, flow monitors and consumer. calculate and
// calculateChanged first put the sections' extra heights in order and then end in accumulate,
// which fills the members in pascal; the loss getters only convert these, so they show the state
// of the last accumulation. Lengths and heights are instead taken afresh from the sections on each
// call. During a sizing run the running sums are kept on the sections themselves, so that paths
// with a common beginning can share them.
IMPLEMENT_DYNCREATE(vxGasFliessweg, vxNetFliessweg)

namespace {

// By the run-time class name along the component's class chain.
bool OfClass(const vxNetBauteil* component, const char* name) {
  // Climbs from the object's own class to its bases, so derived classes match too. For a null
  // component the loop does not run and the answer is false.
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
// The regulator test comes first and also turns away null, so getTypeCode is only called on an
// existing component.
bool IsGasRegulatorWithMonitor(const vxNetBauteil* component) {
  return IsGasRegulator(component) && component->getTypeCode() == 70101;
}
// By the run-time class chain, which follows the classes' bases: a failed dynamic_cast compares
// type names, and these two are asked for every component of every path.
bool IsGasFlowMonitor(const vxNetBauteil* component) {
  return component && component->IsKindOf(RUNTIME_CLASS(vxGasGS));
}
bool IsGasMeter(const vxNetBauteil* component) { return component && component->IsKindOf(RUNTIME_CLASS(vxGasZaehler)); }

// `pascal` is written only when true is returned; callers keep their own starting value otherwise.
bool GetGasLossSum(const vxNetBauteil* component, double& pascal) {
  double buffer[GasPressureLossResult::kBufferSize] = {};
  if (!component || !component->getPressureLossResult(buffer)) return false;
  pascal = GasPressureLossResult::FromBuffer(buffer).getTotal(0);
  return true;
}

// Null for a section that is not a gas section, which the loops here skip. The index must lie
// within the path.
vxGasTeilstrecke* vxGasFliessweg::section(INT_PTR index) const {
  return dynamic_cast<vxGasTeilstrecke*>(getTeilstrecken()[index]);
}

// Clears all extra heights before measuring, since one left from an earlier run would distort the
// sum. With a given height of 5 m and drawn differences of 1.5 m and 2 m behind the regulator, the
// last section gets the missing 1.5 m.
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
    // The section keeps its height difference once computed, so it has to be forgotten after each
    // change of the extra height, or the old value would be used.
    last->setExtraHeight(m_givenHeight - behind);
    last->forgetHeightDifference();
  }
  return accumulate(true);
}

// Spares sections whose results still hold. Only those with a leftover extra height are reset and
// made to forget their calculation, so that accumulate calculates them again. A given height
// affects the last section anew, so that case takes the full way.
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

namespace {

// The running sums of the accumulation, in the order of the members they become.
enum PathSum {
  kTotal,
  kHeight,
  kDynamic,
  kApparatus,
  kValve,
  kFriction,
  kSingle,
  kMonitor,
  kMeter,
  kEquivalent,
  kFixed,
  kVisited,
  kZeta
};
static_assert(kZeta + 1 == GasPathPrefix::kSums, "one running sum per member");

// Single bits, so that the settings and the section's own state fit into one number, which
// accumulate can compare as a whole to see whether kept sums still apply.
enum SumMark { kMarkVisited = 1, kMarkFixed = 2, kMarkStatic = 4, kMarkDynamic = 8, kMarkTrgi2018 = 16 };

// The section's part added to the running sums.
void AddSection(double* sums, const vxGasTeilstrecke* s, int marks) {
  sums[kEquivalent] += s->getEquivalentLength();
  sums[kZeta] += s->getZetaSum();
  sums[kTotal] += ((marks & kMarkTrgi2018) ? s->getLossWithTee(nullptr, 0) : s->getLossSum()) + s->getTeeLoss();
  sums[kApparatus] += s->getApparatusLoss(0);
  sums[kValve] += s->getValveLoss(0);
  sums[kFriction] += s->getPipeFrictionLoss(0);
  // The tee loss is part of the total and is shown among the single resistances as well.
  sums[kSingle] += s->getSingleResistanceLoss(0) + s->getTeeLoss();
  if (marks & kMarkStatic) sums[kHeight] += s->getStaticPressureDifference(0);
  if (marks & kMarkDynamic) sums[kDynamic] += s->getDynamicPressureChange(s, 0);
  const double parts = s->getPipeFrictionLoss(0) + s->getSingleResistanceLoss(0) + s->getValveLoss(0);
  // A section with a fixed dimension counts there even if it is visited too, so its losses never
  // enter both sums.
  if (marks & kMarkFixed)
    sums[kFixed] += parts;
  else if (marks & kMarkVisited)
    sums[kVisited] += parts;
  // These losses are listed separately and do not change the total. A component without a result
  // adds nothing.
  for (vxNetBauteil* b : s->getBauteile()) {
    double loss = 0.0;
    if (IsGasFlowMonitor(b) && GetGasLossSum(b, loss))
      sums[kMonitor] += loss;
    else if (IsGasMeter(b) && GetGasLossSum(b, loss))
      sums[kMeter] += loss;
  }
}

// While the sizing runs (SizingSums), the sums after each section are kept on it and taken again
// where the section, its marks and everything before it are unchanged: the additions are the same,
// in the same order, so the sums are too.
thread_local uint64_t t_sizingEpoch = 0;
// Both counters are raised before use, so the first value handed out is 1 and 0 stays free for "no
// sizing" and "no section before". They are atomic because the threads share them, while the epoch
// itself belongs to one thread.
std::atomic<uint64_t> g_sizingEpochs{0};
std::atomic<uint64_t> g_prefixSerials{0};

}  // namespace

// Opens a new epoch for its lifetime, which makes all sums kept under earlier ones stale without
// touching the sections. The outer epoch is put back at the end, so these objects can be nested,
// but each must end on the thread that made it.
vxGasFliessweg::SizingSums::SizingSums() : m_outer(t_sizingEpoch) { t_sizingEpoch = ++g_sizingEpochs; }
vxGasFliessweg::SizingSums::~SizingSums() { t_sizingEpoch = m_outer; }

// Calculates the sections first, including those before the regulator, and only then adds them up
// in path order. With `behindRegulatorOnly` the sums take in just the sections with regulator mark
// 1.
int32_t vxGasFliessweg::accumulate(bool behindRegulatorOnly, bool changedOnly) {
  const INT_PTR n = getTeilstrecken().GetSize();
  for (INT_PTR i = 0; i < n; ++i)
    if (vxGasTeilstrecke* s = section(i); s && !(changedOnly && s->isCalculatedAsIs())) s->calculate();
  const GasEinstellungen* settings = GetGasSettings();
  const int settingMarks = (settings && settings->schwereDruck != 0 ? kMarkStatic : 0) |
                           (settings && settings->kinDruck != 0 ? kMarkDynamic : 0) | (Trgi2018() ? kMarkTrgi2018 : 0);
  // Kept sums are used only for changed-only runs inside a sizing; otherwise everything is added
  // into the local array.
  const uint64_t epoch = changedOnly ? t_sizingEpoch : 0;
  double sums[GasPathPrefix::kSums] = {};
  const GasPathPrefix* before = nullptr;
  const vxGasTeilstrecke* beforeSection = nullptr;
  for (INT_PTR i = 0; i < n; ++i) {
    vxGasTeilstrecke* s = section(i);
    if (!s || (behindRegulatorOnly && s->getRegulatorMark() != 1)) continue;
    const int marks = settingMarks | (s->isVisited() ? kMarkVisited : 0) | (s->hasFixedDn() ? kMarkFixed : 0);
    if (epoch == 0) {
      AddSection(sums, s, marks);
      continue;
    }
    GasPathPrefix& kept = s->pathPrefix();
    const uint64_t beforeSerial = before ? before->serial : 0;
    // Kept sums hold only if epoch, results, marks, the section before and that one's serial all
    // agree. If B changes in the path A, B, C, A is taken over, B is added anew with a fresh
    // serial, and C notices that serial and is added anew too. Another path beginning with A, B
    // can then take both over.
    if (kept.epoch != epoch || kept.results != s->getResultSerial() || kept.marks != marks ||
        kept.before != beforeSection || kept.beforeSerial != beforeSerial) {
      // Starts from the sums up to the section before, or from zero for the first one counted, so
      // that AddSection has only this section to add.
      if (before)
        std::copy(before->sums, before->sums + GasPathPrefix::kSums, kept.sums);
      else
        std::fill(kept.sums, kept.sums + GasPathPrefix::kSums, 0.0);
      AddSection(kept.sums, s, marks);
      kept.epoch = epoch;
      kept.serial = ++g_prefixSerials;
      kept.results = s->getResultSerial();
      kept.marks = marks;
      kept.before = beforeSection;
      kept.beforeSerial = beforeSerial;
    }
    before = &kept;
    beforeSection = s;
  }
  // `before` stays null when no sizing runs or no section counted; the local sums then apply, all
  // zero in the latter case.
  const double* result = before ? before->sums : sums;
  m_totalLoss = result[kTotal];
  m_heightLoss = result[kHeight];
  m_dynamicChanges = result[kDynamic];
  m_apparatusLoss = result[kApparatus];
  m_valveLoss = result[kValve];
  m_frictionLoss = result[kFriction];
  m_singleLoss = result[kSingle];
  m_monitorLoss = result[kMonitor];
  m_meterLoss = result[kMeter];
  m_equivalentLength = result[kEquivalent];
  m_fixedDnLoss = result[kFixed];
  m_visitedLoss = result[kVisited];
  m_zetaSum = result[kZeta];
  // The height and dynamic parts are zero when their settings are off, so the balance then equals
  // the plain loss.
  m_staticBalance = m_totalLoss + m_heightLoss + m_dynamicChanges;
  setCalculated(true);
  return 99;
}

bool vxGasFliessweg::readXData(vxDbXDataFiler& filer) {
  // Only the ftFliessweg record carries the given height. It is read after the base data as
  // writeXData wrote it; a missing or non-finite value leaves the present height and is no error.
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

// Infinity and NaN become 0, which hasGivenHeight takes as "not given". A path without an id keeps
// the value in memory but is not saved.
void vxGasFliessweg::setGivenHeight(double metres) {
  m_givenHeight = std::isfinite(metres) ? metres : 0.0;
  if (!getId().IsEmpty()) saveXDataKind(Vexaro::ftFliessweg);
}

bool vxGasFliessweg::hasGivenHeight() const { return std::fabs(m_givenHeight) > 1e-10; }

double vxGasFliessweg::getTotalLoss(int unit) const { return ConvertPressureFromPa(unit, m_totalLoss); }
double vxGasFliessweg::getStaticBalance(int unit) const { return ConvertPressureFromPa(unit, m_staticBalance); }
// Rounds only the value handed out; m_heightLoss and the static balance keep their decimals.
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

// Goes from the consumer back and stops at the first regulator. With the sections [pipe 4 m,
// regulator, pipe 2 m] and [pipe 3 m] the result is 5 m; without a regulator it is the whole path.
// With `freeOnly`, fixed and visited sections add no length but are still searched for the
// regulator.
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

// A given height is returned as entered; only the sum from the sections is rounded to whole metres
// under the 2018 procedure.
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

// Begins at the last section but one, so a monitor in the end section itself is not found. Going
// upstream from there, the nearest section with a monitor wins. Paths with fewer than two sections
// give null.
vxNetBauteil* vxGasFliessweg::getProtectingFlowMonitor() const {
  for (INT_PTR i = getTeilstrecken().GetSize() - 2; i >= 0; --i) {
    const vxNetTeilstrecke* s = getTeilstrecken()[i];
    if (!HasFlowMonitor(s)) continue;
    for (vxNetBauteil* b : s->getBauteile())
      if (IsGasFlowMonitor(b) || IsGasRegulatorWithMonitor(b)) return b;
  }
  return nullptr;
}

// Counts each kind at most once per section, so one section adds two at the most.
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
  // Looks at the last component of the end section first, then at that of the first section. The
  // test for an empty path above is needed because both are fetched by index.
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

// The static cast relies on the search going by run-time class; a null result passes through, and
// the callers test for it.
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
  // Converted first, so that the rounding applies to kilowatts whatever the unit: under the 2018
  // procedure 18.6 kW is stored as 19. A load the consumer refuses is not saved.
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
