// The gas pipe section: loads and peak load, dimension, heights and its calculation; the gas pipe.
#include "netmodel/vxGasTeilstrecke.h"

#include <atomic>

#include <cmath>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/FrictionReport.h>
#include <netframework/NumericHelpers.h>
#include <netframework/vxReportUtil.h>
#include <PipeTab/DimTab.h>

#include "netmodel/GasBauteilFamily.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxNetAnlage.h"

// Adds up the consumer loads of a pipe section, turns them into a peak load, picks a nominal size
// from the pipe table and calculates flow, gradient and pressure losses. Loads come first: sums
// are cleared, consumers added, then the peak is worked out. The size search repeats the whole
// calculation for each size it tries. That calculation settles diameter, flow and gradient before
// it calls the components, because a pipe multiplies its own length by the section's gradient. It
// ends by writing start pressure, tee loss and dynamic change into the following sections, so
// sections are calculated in flow direction.
IMPLEMENT_DYNCREATE(vxGasTeilstrecke, vxNetTeilstrecke)
IMPLEMENT_DYNCREATE(vxGasRohr, vxNetRohr)

namespace {

// Lengths and height sums at or below this size count as zero, so rounding noise from coordinates
// does not pass for a value.
constexpr double kTiny = 1e-10;
// Bit in the flags of a table row; the size searches below skip rows that do not have it set.
constexpr uint32_t kAvailable = 0x10;

// The atomic counter is raised before it is returned, so the first serial is 1 and two
// calculations never share one, even across threads.
uint64_t NextResultSerial() {
  static std::atomic<uint64_t> serial{0};
  return ++serial;
}

const GasEinstellungen* Settings() { return GetGasSettings(); }

int Procedure() { return GetGasProcedure(); }

double Round2(double kw) { return RoundToDecimals(kw, 2); }

bool Finite(double x) { return std::isfinite(x); }

// The value (kW) in the load unit: 0 W, 1 kW, 2 kg/h, 3 m³/h; other selectors kW.
double LoadInUnit(double kw, int unit) {
  switch (unit) {
    case 0: return kw * 1000.0;
    case 2:
    case 3: return ConvertLoadFromKW(unit, kw);
    default: return kw;
  }
}

const GasSectionRole* Role(const vxNetBauteil* component) { return dynamic_cast<const GasSectionRole*>(component); }

}  // namespace

// ---- identity and records

vxBauteilTypeKey vxGasTeilstrecke::getTypeKey() const { return {0, -1, 0}; }

// Clears just what gatherSectionValues collects; loads, current DN and results stay as they are.
void vxGasTeilstrecke::resetSettings() {
  m_fixedDn = 0;
  m_bends90 = 0;
  m_bends45 = 0;
}

bool vxGasTeilstrecke::readXData(vxDbXDataFiler&) {
  // The section keeps no record of its own: it gathers what its components' gas data hold.
  gatherSectionValues();
  return true;
}

// Takes the largest value found, so one component holding a setting is enough: fixed DNs of 0, 25
// and 0 give 25 for the section. Starting from zero drops settings that no component holds any
// more.
void vxGasTeilstrecke::gatherSectionValues() {
  m_fixedDn = m_bends90 = m_bends45 = 0;
  for (INT_PTR i = 0; i < getBauteilCount(); ++i) {
    vxNetBauteilGasExt* ext = getBauteilAt(i) ? getBauteilAt(i)->getGasExt() : nullptr;
    if (!ext) continue;
    m_fixedDn = std::max(m_fixedDn, ext->getFixedDn());
    m_bends90 = std::max(m_bends90, ext->getBends90());
    m_bends45 = std::max(m_bends45, ext->getBends45());
  }
}

// Counterpart of gatherSectionValues: all components with gas data get the same values, so a later
// gathering finds them whichever component it meets.
bool vxGasTeilstrecke::writeSectionValues() {
  for (INT_PTR i = 0; i < getBauteilCount(); ++i) {
    vxNetBauteilGasExt* ext = getBauteilAt(i) ? getBauteilAt(i)->getGasExt() : nullptr;
    if (!ext) continue;
    ext->setFixedDn(m_fixedDn);
    ext->setBends(m_bends90, m_bends45);
  }
  return true;
}

bool vxGasTeilstrecke::readLengthParameter() {
  double metres = 0.0;
  if (getId().IsEmpty() || !ReadElementAttributeDouble(getId(), L"VX_GS_LEG_LENGTH", 1001, metres)) return false;
  // A zero or non-finite attribute leaves the present length untouched and answers false.
  if (!Finite(metres) || !(std::fabs(metres) > kTiny)) return false;
  setLength(metres);
  return true;
}

// ---- pipe kind

CString vxGasTeilstrecke::getLeitungsartText() const {
  static const wchar_t* const kTexts[] = {L"Einzelzuleitung", L"Abzweigleitung", L"Verbrauchsleitung",
                                          L"Verteilungsleitung"};
  // Kinds run from 1 to 4 and the table from 0, hence the shift by one; any other kind reads as
  // undefined.
  return ModuleTranslate(m_pipeKind >= 1 && m_pipeKind <= 4 ? kTexts[m_pipeKind - 1] : L"undefiniert");
}

CString vxGasTeilstrecke::getLeitungsartShortText() const {
  static const wchar_t* const kTexts[] = {L"@Einzelzuleitung@EZL", L"@Abzweigleitung@AZL", L"@Verbrauchsleitung@VBL",
                                          L"@Verteilungsleitung@VTL"};
  if (m_pipeKind < 1 || m_pipeKind > 4) return L"-";
  return ModuleTranslate(kTexts[m_pipeKind - 1]);
}

// ---- loads

void vxGasTeilstrecke::clearLoads() {
  m_consumerCount = 0;
  m_loadUpTo40 = m_loadAbove40 = m_unsimultaneousLoad = m_peakLoad = 0.0;
  m_trgiLargest = m_trgiLargestNotChp = m_trgiLargestNotBoiler = m_trgiBoiler = m_trgiChp = m_trgiSum = 0.0;
}

// Sorts a load into the sum that its later peak formula needs. Exactly 40 kW still counts as
// small, 40.5 kW goes to the large ones. Under TRGI 2018 there is one rounded sum and
// noSimultaneity has no effect.
void vxGasTeilstrecke::addConsumerLoad(double kw, bool noSimultaneity) {
  // A changed sum makes the old peak worthless, so the peak has to be worked out again after the
  // last consumer was added.
  m_peakLoad = 0.0;
  if (!Finite(kw) || kw < 0.0) return;  // not counted
  ++m_consumerCount;
  if (Procedure() == kGasTrgi2018) {
    m_trgiSum += Round2(kw);
  } else if (noSimultaneity) {
    m_unsimultaneousLoad += kw;
  } else if (kw > 40.0) {
    m_loadAbove40 += kw;
  } else {
    m_loadUpTo40 += kw;
  }
}

void vxGasTeilstrecke::addConsumerLoadTrgi2018(const vxNetBauteil* consumer) {
  double kw = 0.0;
  CString kind;
  const GasSectionRole* role = Role(consumer);
  if (!role || !role->getConsumerLoad(kw, kind)) return;
  addConsumerLoadTrgi2018(kw, kind);
}

// Notes the largest loads and the sums per kind, but neither the total nor the consumer count.
// addConsumerLoad must run for the same consumer too, since computePeakLoadTrgi2018 caps its
// result at that total and would otherwise answer 0.
void vxGasTeilstrecke::addConsumerLoadTrgi2018(double nominalKw, const CString& kind) {
  if (Procedure() != kGasTrgi2018 || !Finite(nominalKw) || nominalKw < 0.0) return;
  const double kw = Round2(nominalKw);
  const bool chp = kind == L"BHKW";
  const bool boiler = kind == L"HK";
  if (nominalKw > m_trgiLargest) m_trgiLargest = kw;
  // Each consumer counts once: beside the CHP (boiler) sum the largest load of the others.
  if (!chp && kw > m_trgiLargestNotChp) m_trgiLargestNotChp = kw;
  if (!boiler && kw > m_trgiLargestNotBoiler) m_trgiLargestNotBoiler = kw;
  if (chp) m_trgiChp += kw;
  if (boiler) m_trgiBoiler += kw;
}

// Loads added with noSimultaneity are not included here; addUnsimultaneousLoad puts them on top
// afterwards, as this method overwrites the peak.
void vxGasTeilstrecke::computePeakLoad() {
  // One load above 40 kW is enough for this rule, whatever the pipe kind: 50 kW large and 30 kW
  // small give 50 + 0.4 * 30 = 62 kW.
  if (m_loadAbove40 > 0.0) {
    m_peakLoad = m_loadAbove40 + 0.4 * m_loadUpTo40;
    return;
  }
  const double s = m_loadUpTo40;
  // The two lines cross at 48 kW, and the smaller one counts: a sum of 30 kW gives min(27, 36) =
  // 27, a sum of 100 kW gives min(90, 64) = 64. Kinds 1 and 2 take the sum undiminished.
  if (m_pipeKind == 3 || m_pipeKind == 4)
    m_peakLoad = std::min(0.9 * s, 0.4 * (s - 40.0) + 40.0);
  else
    m_peakLoad = s;
}

// The leading loads count in full and the rest by half. CHP goes before boiler, and each of those
// branches needs other loads beside its own kind.
void vxGasTeilstrecke::computePeakLoadTrgi2018() {
  const double t = m_trgiSum;
  const double b = m_trgiChp;
  const double k = m_trgiBoiler;
  double peak = 0.0;
  // With a total of 60 kW, 20 kW of it CHP and 24 kW as the largest other load, the rest is 16 kW
  // and the peak 8 + 44 = 52 kW.
  if (b > 0.0 && b < t) {
    const double g = m_trgiLargestNotChp;
    peak = (t - g - b) * 0.5 + (b + g);
  } else if (k > 0.0 && t > k) {
    const double g = m_trgiLargestNotBoiler;
    peak = (t - g - k) * 0.5 + (k + g);
  } else {
    // Neither kind stands beside others: loads of 24, 11 and 5 kW give 24 + 16 * 0.5 = 32 kW.
    const double g = m_trgiLargest;
    peak = g + (t - g) * 0.5;
  }
  // The peak can never exceed the sum of the connected loads.
  m_peakLoad = Round2(std::min(peak, t));
}

void vxGasTeilstrecke::setPeakLoadToSum() {
  m_peakLoad = Procedure() == kGasTrgi2018 ? m_trgiSum : m_loadUpTo40 + m_loadAbove40;
}

// Call it after the peak was set, because it adds to m_peakLoad and both the peak formulas and
// addConsumerLoad overwrite that. For kinds 1 and 2 the factor is ignored; otherwise 10 kW with
// factor 0.8 adds 8 kW.
void vxGasTeilstrecke::addUnsimultaneousLoad(double kw, double factor) {
  if (!Finite(kw) || !Finite(factor)) return;
  m_peakLoad += (m_pipeKind == 1 || m_pipeKind == 2) ? kw : kw * factor;
}

// A TRGI sum above zero replaces the other three sums; they are never added together.
double vxGasTeilstrecke::getLoadSum(int unit) const {
  double kw = Procedure() == kGasTrgi2018 ? 0.0 : m_loadUpTo40 + m_loadAbove40 + m_unsimultaneousLoad;
  if (m_trgiSum > 0.0) kw = m_trgiSum;
  return LoadInUnit(kw, unit);
}

double vxGasTeilstrecke::getPeakLoad(int unit) const { return LoadInUnit(m_peakLoad, unit); }

// Both values are in kW: a peak of 62 over a sum of 80 gives 0.775. A section without load answers
// 0 instead of dividing by zero.
double vxGasTeilstrecke::getSimultaneityFactor() const {
  const double sum = getLoadSum(1);
  return sum > 0.0 ? m_peakLoad / sum : 0.0;
}

// The calorific value depends on the operating pressure, so the same peak load gives another flow
// when setOperatingPressure changed it.
double vxGasTeilstrecke::getFlowRatePerSecond() const {
  return GetVolumeFlow(m_peakLoad, GetOperatingCalorificValue(m_operatingPressure));
}

double vxGasTeilstrecke::getFlowRate() const { return getFlowRatePerSecond() * 3600.0; }

// ---- dimension

vxNetBauteilGasExt* vxGasTeilstrecke::firstGasExt() const {
  // The first component speaks for the whole section in catalogue questions, diameters and
  // roughness. That holds as long as the components share one pipe system, which
  // harmonisePipeSystem brings about.
  vxNetBauteil* first = getBauteilAt(0);
  return first ? first->getGasExt() : nullptr;
}

bool vxGasTeilstrecke::isDnAvailable(int dn) const {
  const vxNetBauteilGasExt* ext = firstGasExt();
  return ext && ext->isDnAvailable(dn);
}

CString vxGasTeilstrecke::getAvailableDnList() const {
  const vxNetBauteilGasExt* ext = firstGasExt();
  return ext ? ext->getAvailableDnList() : CString();
}

CString vxGasTeilstrecke::getPipeSystemName() const {
  const vxNetBauteilGasExt* ext = firstGasExt();
  return ext ? ext->getPipeSystemName() : CString();
}

CString vxGasTeilstrecke::getPipeTableName() const {
  const vxNetBauteilGasExt* ext = firstGasExt();
  return ext && ext->getPipeTable() ? ext->getPipeTable()->m_sName : CString();
}

CString vxGasTeilstrecke::getPipeDescription() const {
  const vxNetBauteilGasExt* ext = firstGasExt();
  if (!ext || !ext->getPipeTable()) return CString();
  CString text =
      ext->getPipeTable()->m_sKurzbez.IsEmpty() ? ext->getPipeTable()->m_sName : ext->getPipeTable()->m_sKurzbez;
  if (ext->getDimension()) text += L" " + ext->getDimension()->name;
  return text;
}

// Returns the first available row, so it relies on the table running from small to large sizes; 0
// means no table or no usable row.
int vxGasTeilstrecke::getSmallestAvailableDn() const {
  const vxNetBauteilGasExt* ext = firstGasExt();
  if (!ext || !ext->getPipeTable()) return 0;
  for (SDim* d = ext->getPipeTable()->GetFirst(); d; d = d->next)
    if (d->flags & kAvailable) return d->DN;
  return 0;
}

// The given DN need not be in the table itself; the first available row above it is taken. `next`
// stays untouched when there is none.
bool vxGasTeilstrecke::getNextLargerDn(int dn, int& next) const {
  const vxNetBauteilGasExt* ext = firstGasExt();
  if (!ext || !ext->getPipeTable()) return false;
  for (SDim* d = ext->getPipeTable()->GetFirst(); d; d = d->next)
    if ((d->flags & kAvailable) && d->DN > dn) {
      next = d->DN;
      return true;
    }
  return false;
}

// The fixed size is remembered only after all components with gas data accepted it.
bool vxGasTeilstrecke::setFixedDn(int dn) {
  if (!setDnOnComponents(dn)) return false;
  m_fixedDn = dn;
  return true;
}

// Starts the section at the first available size of the table. A fixed DN wins and leaves all
// values alone; the roughness stays 0 until applyDimension reads it from the component.
bool vxGasTeilstrecke::initDimension() {
  if (m_fixedDn > 0) return true;
  m_dn = 0;
  m_innerDiameter = m_outerDiameter = m_roughness = 0.0;
  vxNetBauteilGasExt* ext = firstGasExt();
  DimTabClass* table = ext ? ext->getPipeTable() : nullptr;
  if (!table) return false;
  for (SDim* d = table->GetFirst(); d; d = d->next) {
    if (!(d->flags & kAvailable)) continue;
    m_dn = d->DN;
    // Table diameters are in millimetres, the section's in metres: 22 becomes 0.022.
    m_innerDiameter = d->di * 0.001;
    m_outerDiameter = d->da * 0.001;
    m_pipeSystemName = table->m_sName;
    return setDnOnComponents(m_dn);
  }
  return false;
}

// A refusal ends the loop, and m_dn keeps its former value. Components without gas data are passed
// over.
bool vxGasTeilstrecke::setDnOnComponents(int dn) {
  for (INT_PTR i = 0; i < getBauteilCount(); ++i) {
    vxNetBauteilGasExt* ext = getBauteilAt(i) ? getBauteilAt(i)->getGasExt() : nullptr;
    if (ext && !ext->setDn(dn)) return false;
  }
  m_dn = dn;
  return true;
}

// Diameters and roughness are read back from the component after setDn, so they belong to the size
// it really holds. Without gas data all are zero.
void vxGasTeilstrecke::applyDimension() {
  vxNetBauteilGasExt* ext = firstGasExt();
  if (!ext) {
    m_dn = 0;
    m_roughness = m_outerDiameter = m_innerDiameter = 0.0;
    return;
  }
  ext->setDn(getEffectiveDn());
  m_dn = ext->getDn();
  m_roughness = ext->getRoughness();
  m_outerDiameter = ext->getOuterDiameter();
  m_innerDiameter = ext->getInnerDiameter();
}

int vxGasTeilstrecke::getMaxPipeSystemIndex() const {
  int index = -1;
  for (INT_PTR i = 0; i < getBauteilCount(); ++i)
    if (vxNetBauteilGasExt* ext = getBauteilAt(i) ? getBauteilAt(i)->getGasExt() : nullptr)
      index = std::max(index, ext->getPipeSystemIndex());
  return index;
}

void vxGasTeilstrecke::setPipeSystemIndexAll(int index) {
  for (INT_PTR i = 0; i < getBauteilCount(); ++i)
    if (vxNetBauteilGasExt* ext = getBauteilAt(i) ? getBauteilAt(i)->getGasExt() : nullptr) {
      ext->setPipeSystemIndex(index);
      ext->resolvePipeTable();
      ext->takeMaterialSet();
    }
}

// All components move to the highest index in use: indexes -1, 2 and 0 all become 2.
void vxGasTeilstrecke::harmonisePipeSystem() { setPipeSystemIndexAll(getMaxPipeSystemIndex()); }

// Releases a fixed DN that the pipe table does not offer, and answers true only in that case. The
// release happens even without a container; just the warning needs one.
bool vxGasTeilstrecke::checkFixedDn() {
  if (m_fixedDn <= 0 || isDnAvailable(m_fixedDn)) return false;
  // Kept for the message, since the member is cleared before the text is built.
  const int dn = m_fixedDn;
  m_fixedDn = 0;
  if (vxGasNetContainer* c = GetGasNetContainer()) {
    CString text;
    text.Format(ModuleTranslate(L"Die festgesetze Dimension DN %d in dieser Teilstrecke ist nicht vorhanden.\n "
                                L"Dimension wurde freigegeben."),
                dn);
    ReportTo(kReportWarning, kLevelFourth, ModuleTranslate(L"Ungeeignete Dimensionseinstellung"), text,
             {.installation = c->getCurrentAnlage(), .section = this});
  }
  return true;
}

// Tries sizes from small to large, first against the gradient limit, then against the velocity
// limit. A negative maxGradient skips the first search. A fixed DN is calculated once and answers
// 0.
int vxGasTeilstrecke::dimension(int startDn, double maxGradient, double maxVelocity, bool nearest) {
  if (m_fixedDn > 0) {
    calculate();
    return 0;
  }
  int dn = std::max(startDn, getSmallestAvailableDn());
  // calculate() runs in full for each size, so after the search the section and the start
  // pressures behind it match the last size tried.
  const auto trial = [this](int size) {
    setDnOnComponents(size);
    calculate();
  };
  if (maxGradient >= 0.0) {
    int previous = 0;
    for (;;) {
      trial(dn);
      if (m_gradient <= maxGradient) {
        // With `nearest` false the previous, smaller size is calculated again and stays if its
        // gradient lies closer to the limit, even above it. Limit 1.0, DN 20 giving 1.1 and DN 25
        // giving 0.4: distances 0.1 and 0.6, so DN 20 stays. With `nearest` true DN 25 stays.
        if (!nearest && previous > 0) {
          const double here = std::fabs(m_gradient - maxGradient);
          trial(previous);
          if (std::fabs(m_gradient - maxGradient) >= here) trial(dn);
        }
        break;
      }
      previous = dn;
      int next = 0;
      if (!getNextLargerDn(dn, next)) break;
      dn = next;
    }
    if (maxVelocity <= 0.0 || std::fabs(m_velocity) <= maxVelocity) return 1;
    // The comparison above may have gone back to the smaller size, so the velocity search goes on
    // from the size now set and not from the loop variable.
    dn = m_dn;
  }
  // Stops at the first size strictly below the velocity limit; when the table ends first, the
  // largest size stays set and the answer is 0.
  for (;;) {
    trial(dn);
    if (std::fabs(m_velocity) < maxVelocity) return 1;
    int next = 0;
    if (!getNextLargerDn(dn, next)) return 0;
    dn = next;
  }
}

// For ÖVGW the reference diameter of the zeta tables takes the place of the catalogue diameter,
// and through flowState it also shapes velocity, Reynolds number and friction.
double vxGasTeilstrecke::getInnerDiameter() const {
  if (Procedure() == kGasOevgw) return GetZetaReferenceDiameter(getMaterialCode(), getEffectiveDn(), m_innerDiameter);
  return m_innerDiameter;
}

int vxGasTeilstrecke::getMaterialCode() const {
  const vxNetBauteilGasExt* ext = firstGasExt();
  return ext && ext->getPipeTable() ? GetZetaTableIndex(ext->getPipeTable()->m_sRefTab1) : 0;
}

// With several protected pipes the last one met decides; 0 means none is protected.
int vxGasTeilstrecke::getPassiveProtectionKind() const {
  int kind = 0;
  for (INT_PTR i = 0; i < getBauteilCount(); ++i) {
    vxNetBauteil* b = getBauteilAt(i);
    vxNetBauteilGasExt* ext = b && b->isRohr() ? b->getGasExt() : nullptr;
    if (ext && ext->getPassivschutz() != 0) kind = ext->getPassivschutz();
  }
  return kind;
}

// ---- heights

double vxGasTeilstrecke::getHeightDifference() {
  // DBL_MAX marks a height not yet gathered. The cache holds the bare sum in drawing units; height
  // factor, linked height and extra height are applied on each call, so changing them needs no new
  // gathering.
  if (m_heightCache == DBL_MAX) {
    const vxGasNetContainer* c = GetGasNetContainer();
    const int kind = c ? c->getDrawingType() : 0;
    // Drawing types 0 and 2 take the height from z, all others from y.
    const bool useZ = kind == 0 || kind == 2;
    const auto coordinate = [useZ](const vxNetAnschluss* a) { return useZ ? a->position.z : a->position.y; };
    double sum = 0.0;
    for (INT_PTR i = 0; i < getBauteilCount(); ++i) {
      vxNetBauteil* b = getBauteilAt(i);
      // Components with more than two connections have no single rise from inlet to outlet; the
      // one at the section's inlet is handled below.
      if (!b || b->getAnschlussCount() != 2) continue;
      const vxNetAnschluss* a0 = b->getAnschluss(0);
      const vxNetAnschluss* a1 = b->getAnschluss(1);
      if (a0 && a1) sum += coordinate(a1) - coordinate(a0);
    }
    if (vxNetBauteil* first = getBauteilAt(0)) {
      const vxNetAnschluss* in = first->getAnschluss(0);
      vxNetBauteil* neighbour = in ? in->connected : nullptr;
      // The step inside a branching neighbour, from its inflow to the outlet toward this section,
      // belongs to this section. Without it the height between main and branch would be lost.
      if (neighbour && neighbour->getAnschlussCount() > 2) {
        const vxNetAnschluss* toward = nullptr;
        const vxNetAnschluss* inflow = nullptr;
        for (int i = 0; i < neighbour->getAnschlussCount(); ++i) {
          const vxNetAnschluss* a = neighbour->getAnschluss(i);
          if (!a) continue;
          if (a->connected == first) toward = a;
          if (a->flowDirection == 0) inflow = a;
        }
        if (toward && inflow) sum += coordinate(toward) - coordinate(inflow);
      }
    }
    m_heightCache = std::fabs(sum) < kTiny || !Finite(sum) ? 0.0 : sum;
  }
  const vxGasNetContainer* c = GetGasNetContainer();
  const double factor = c && c->usesHeightFactor() ? c->getHeightFactor() : 1.0;
  const double unit = GasDrawingUnitFactor();
  // With factor 1 and unit 1, a drawn rise of 2500 becomes 2.5; a unit factor of 0 gives no drawn
  // height.
  double h = unit != 0.0 ? factor * m_heightCache * 0.001 / unit : 0.0;
  double linked = 0.0;
  if (const GasSectionRole* role = Role(getLastBauteil()); role && role->getLinkedInletHeight(linked) && Finite(linked))
    h += linked;
  h += m_extraHeight;
  if (!Finite(h)) h = 0.0;
  // This procedure works with whole heights, so 2.7 becomes 3; rounding comes last, after linked
  // and extra height were added.
  if (Procedure() == kGasTrgi2018) h = RoundToDecimals(h, 0);
  return h;
}

// ---- results

double vxGasTeilstrecke::getSingleResistanceLoss(int unit, const vxGasTeilstrecke* next) const {
  // Slot 3 of m_losses holds the single resistances. The loss of the tee between two sections is
  // stored at the following one, so it has to be handed in.
  return ConvertPressureFromPa(unit, m_losses[3] + (next ? next->m_teeLoss : 0.0));
}

// Lays out own DN, fixed flag, then the DN of each following section: DN 25, not fixed, before DN
// 20 and DN 15 gives {25, 0, 20, 15}. isCalculatedAsIs depends on this order.
void vxGasTeilstrecke::takeCalculatedSizes(std::vector<int>& sizes) const {
  sizes.clear();
  sizes.push_back(getEffectiveDn());
  sizes.push_back(hasFixedDn() ? 1 : 0);
  for (INT_PTR i = 0; i < m_following.GetSize(); ++i)
    sizes.push_back(m_following[i] ? m_following[i]->getEffectiveDn() : 0);
}

// Tells whether sizes, fixed flag and number of following sections still match the last
// calculation. Changed loads or pressures do not show here.
bool vxGasTeilstrecke::isCalculatedAsIs() const {
  // As takeCalculatedSizes lays them out, compared in place.
  const size_t following = static_cast<size_t>(m_following.GetSize());
  if (m_calculatedAt.size() != following + 2 || m_calculatedAt[0] != getEffectiveDn() ||
      m_calculatedAt[1] != (hasFixedDn() ? 1 : 0))
    return false;
  for (size_t i = 0; i < following; ++i) {
    const vxGasTeilstrecke* next = m_following[static_cast<INT_PTR>(i)];
    if (m_calculatedAt[i + 2] != (next ? next->getEffectiveDn() : 0)) return false;
  }
  return true;
}

// Components up to and including the split index are on the inlet side of the regulator: with a
// split at 2, components 0 to 2 get the upstream pressure and those from 3 on the operating
// pressure.
double vxGasTeilstrecke::getOperatingPressureOf(const vxNetBauteil& component) const {
  if (m_stageSplitAt < 0) return m_operatingPressure;
  for (INT_PTR i = 0; i < getBauteilCount() && i <= m_stageSplitAt; ++i)
    if (getBauteilAt(i) == &component) return m_upstreamPressure;
  return m_operatingPressure;
}

// Answers 0 on success and 1 for an unknown unit or a non-finite value, which leave the pressure
// unchanged. Stored in Pa: 23 in unit 1 becomes 2300.
int vxGasTeilstrecke::setOperatingPressure(double value, int unit) {
  if (!Finite(value)) return 1;
  switch (unit) {
    case 0: m_operatingPressure = value; return 0;
    case 1:
    case 3: m_operatingPressure = value * 100.0; return 0;
    case 2: m_operatingPressure = value * 100000.0; return 0;
    default: return 1;
  }
}

double vxGasTeilstrecke::getDynamicPressureChange(const vxGasTeilstrecke* section, int unit) const {
  return section ? ConvertPressureFromPa(unit, section->m_dynamicChange) : 0.0;
}

// calculate() must have run: the pressure comes from the start value it wrote into the next
// section, or at the end of a path from this section's own start less losses and height pressure.
double vxGasTeilstrecke::getResidualPressure(const vxGasTeilstrecke* next, int unit) const {
  if (next) return ConvertPressureFromPa(unit, next->m_startPressure);
  return ConvertPressureFromPa(unit, m_startPressure - getLossSum() - m_staticDifference);
}

// Expresses all single losses as one coefficient: 6 Pa at a dynamic pressure of 4 Pa give 1.5.
double vxGasTeilstrecke::getZetaSum() const { return m_dynamicPressure > 0.0 ? m_losses[3] / m_dynamicPressure : 0.0; }

// Length of straight pipe with the same loss: 6 Pa at a gradient of 0.5 Pa/m give 12 m.
double vxGasTeilstrecke::getEquivalentLength() const {
  return std::fabs(m_gradient) > 0.0 ? m_losses[3] / m_gradient : 0.0;
}

double vxGasTeilstrecke::getTotalLossWithStatic(const vxGasTeilstrecke* next, int unit) const {
  double loss = getLossSum();
  // Gradient times total length stands in for friction and single resistances; apparatus and valve
  // losses are added before rounding. 0.6 * 12 + 10 + 5 = 22.2 becomes 22, and tee loss, dynamic
  // change and height pressure follow unrounded.
  if (Procedure() == kGasTrgi2018) loss = RoundToDecimals(m_gradient * m_totalLength + m_losses[1] + m_losses[2], 0);
  if (next) loss += next->m_dynamicChange + next->m_teeLoss;
  return ConvertPressureFromPa(unit, loss + m_staticDifference);
}

double vxGasTeilstrecke::getLossWithTee(const vxGasTeilstrecke* next, int unit) const {
  double loss = getLossSum();
  if (Procedure() == kGasTrgi2018) loss = RoundToDecimals(m_gradient * m_totalLength + m_losses[1] + m_losses[2], 0);
  if (next) loss += next->m_teeLoss;
  return ConvertPressureFromPa(unit, loss);
}

// ---- calculation

vxGasTeilstrecke::FlowState vxGasTeilstrecke::flowState() const {
  // Writes no member, so calculate() can ask a following section for its dynamic pressure before
  // that section has been calculated itself.
  FlowState s;
  s.calorific = GetOperatingCalorificValue(m_operatingPressure);
  s.flow = GetVolumeFlow(m_peakLoad, s.calorific);
  s.rho = GetOperatingDensity(m_operatingPressure);
  s.d = getInnerDiameter();
  s.velocity = GetVelocity(s.flow, s.d);
  // Multiplying by the absolute value instead of squaring keeps the sign of the flow direction.
  s.dynamicPressure = std::fabs(s.velocity) * s.velocity * s.rho / 2.0;
  return s;
}

void vxGasTeilstrecke::reportFrictionFailure(const GasIteration& iteration, double relativeRoughness) {
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c) return;
  ReportTo(kReportError, kLevelFourth, FrictionFailureTitle(),
           FrictionFailureText(iteration.end, iteration.steps, m_reynolds, relativeRoughness, m_lambda),
           {.installation = c->getCurrentAnlage(), .section = this}, true);
}

// The order counts: the fixed DN is checked before the dimension is applied, the dimension before
// the flow state, and the gradient before the component loop.
int32_t vxGasTeilstrecke::calculate() {
  const GasEinstellungen* settings = Settings();
  const bool staticCounts = settings && settings->schwereDruck != 0;
  const bool dynamicCounts = settings && settings->kinDruck != 0;

  checkFixedDn();
  applyDimension();
  const double height = getHeightDifference();
  // The component loop adds to these slots, so a second run would double them without the reset.
  for (double& loss : m_losses) loss = 0.0;
  m_staticDifference = 0.0;

  const FlowState state = flowState();
  m_velocity = state.velocity;
  m_dynamicPressure = state.dynamicPressure;
  const double nu = GetKinematicViscosity(state.rho);
  m_reynolds = GetReynoldsNumber(state.velocity, state.d, nu);
  GasIteration iteration;
  m_lambda = GetFrictionFactor(state.velocity, state.d, m_roughness, nu, &iteration);
  m_frictionCapped = iteration.capped;
  // The message quotes m_reynolds and m_lambda, which are therefore set before this point.
  if (iteration.end != pipeflow::FrictionEnd::Converged)
    reportFrictionFailure(iteration, state.d > 0.0 ? m_roughness / state.d : 0.0);
  m_frictionTerm = GetZetaFromLength(getLength(), state.d, m_lambda);
  m_gradient = GetPressureGradient(m_dynamicPressure, state.d, m_lambda, state.rho, state.flow);

  if (staticCounts) m_staticDifference = GetHeightPressure(height, state.rho, GetAirDensity(288.15));

  // Behind a regulator inside the section the stage starts at its outlet pressure.
  double stageStart = 0.0;
  bool stageSplit = false;
  for (INT_PTR i = 0; i < getBauteilCount(); ++i) {
    vxNetBauteil* b = getBauteilAt(i);
    if (!b) continue;
    if (i > 0 && i == m_stageSplitAt) {
      double outlet = 0.0;
      if (const GasSectionRole* role = Role(b); role && role->getOutletPressure(outlet) && Finite(outlet)) {
        stageStart = outlet;
        stageSplit = true;
      }
    }
    // A first component that knows a start pressure sets it; otherwise the value stays that the
    // preceding section wrote when it was calculated.
    if (i == 0) {
      double start = 0.0;
      if (const GasSectionRole* role = getFirstRole(); role && role->getStartPressure(start) && Finite(start))
        m_startPressure = start;
    }
    // The component reads gradient and dynamic pressure back from this section while it
    // calculates; a pipe turns the gradient into its friction loss.
    b->calculate();
    b->setCalculated(true);
    double buffer[GasPressureLossResult::kBufferSize] = {};
    if (b->getPressureLossResult(buffer)) {
      const GasPressureLossResult result = GasPressureLossResult::FromBuffer(buffer);
      // This order fixes the meaning of m_losses everywhere: 0 friction, 1 apparatus, 2 valve, 3
      // single resistance.
      const double losses[4] = {result.friction, result.apparatus, result.valve, result.singleResistance};
      for (int p = 0; p < 4; ++p)
        if (Finite(losses[p])) m_losses[p] += losses[p];
    }
  }

  double bendZeta = 0.0;
  if (Procedure() == kGasOevgw) {
    if (m_bends90 > 0) bendZeta = GetBendZeta(state.d, getEffectiveDn(), getMaterialCode(), m_lambda, 90.0) * m_bends90;
  } else {
    // Three bends without an extra zeta give 1.8, which is then multiplied by the dynamic
    // pressure.
    bendZeta = 0.6 * m_bends90 + m_extraZeta;
  }
  m_losses[3] += bendZeta * m_dynamicPressure;
  m_totalLength = GetSectionTotalLength(*this);

  vxNetBauteil* last = getLastBauteil();
  double outlet = 0.0;
  const GasSectionRole* lastRole = getLastRole();
  const bool regulator = last && lastRole && lastRole->getOutletPressure(outlet) && Finite(outlet);
  for (INT_PTR i = 0; i < m_following.GetSize(); ++i) {
    vxGasTeilstrecke* next = m_following[i];
    if (!next) continue;
    // Without dynamic pressure changes a value left by an earlier calculation does not count.
    next->m_dynamicChange = 0.0;
    // Own 4 Pa and 6 Pa in the next section give +2 Pa, which lowers the next start pressure.
    // Behind a regulator the change stays 0, since the outlet pressure starts afresh.
    if (dynamicCounts && !regulator) next->m_dynamicChange = next->flowState().dynamicPressure - m_dynamicPressure;
    next->m_teeLoss = GetTeeLossTowardSection(*this, *next);
    // A regulator at the end sets the pressure outright. Otherwise everything lost is taken off:
    // 2300 - 2 - 0 - 40 - 8 = 2250 Pa for dynamic change, height, section losses and tee. The tee
    // loss is therefore fetched first.
    if (regulator)
      next->m_startPressure = outlet;
    else
      next->m_startPressure = (stageSplit ? stageStart : m_startPressure) - next->m_dynamicChange - m_staticDifference -
                              getLossSum() - next->m_teeLoss;
  }
  m_resultSerial = NextResultSerial();
  // The following sections got new start pressures, so their results count as changed too.
  for (INT_PTR i = 0; i < m_following.GetSize(); ++i)
    if (vxGasTeilstrecke* next = m_following[i]) next->m_resultSerial = NextResultSerial();
  setCalculated(true);
  // Taken last, so that isCalculatedAsIs compares with the sizes this result was made for.
  takeCalculatedSizes(m_calculatedAt);
  return 99;
}

// ---- the gas pipe

void vxGasRohr::setDefaults() {
  m_result.clear();
  m_operatingPressure = 0.0;
}

bool vxGasRohr::getPressureLossResult(double* buffer) const { return CopyGasLossResult(m_result, buffer); }

bool vxGasRohr::readXData(vxDbXDataFiler& filer) { return vxNetRohr::readXData(filer) && readGasXData(filer); }

bool vxGasRohr::writeBauteilXData(vxDbXDataFiler& filer) {
  // The gas data follow the base record and are written only if that succeeded; readXData keeps
  // the same order.
  return vxNetRohr::writeBauteilXData(filer) && writeGasXData(filer);
}

bool vxGasRohr::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetRohr::setBauteilTecData(data);
  // Results of the former data would no longer fit the pipe, so they are dropped.
  setDefaults();
  return true;
}

// Runs inside the section's calculate(). Without step input it answers -1 and leaves an empty
// result, not the previous one.
int32_t vxGasRohr::calculate() {
  m_result.clear();
  GasStepInput input;
  if (!TakeGasStepInput(*this, 0, input)) return -1;
  const double length = getDrawnLength();
  m_operatingPressure = input.operatingPressure;
  // A drawn length of 5 m at a gradient of 0.6 Pa/m gives 3 Pa.
  m_result.friction = Finite(length) ? length * input.section->getPressureGradient() : 0.0;
  if (Procedure() == kGasOevgw) {
    const int index = getPipeTable() ? GetZetaTableIndex(getPipeTable()->m_sRefTab1) : 0;
    const double zeta = GetWeldSeamZeta(index, length);
    m_result.zeta = zeta;
    m_result.singleResistance = zeta * input.dynamicPressure;
  }
  // The DN goes first, because article key, nominal size and both diameters below are read for the
  // size now set.
  setDn(input.dn);
  const CString article = getDimensionArticleKey();
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetAnschluss* a = getAnschluss(i);
    if (!a) continue;
    // Neighbouring fittings pick this text up through getArticleNumbers.
    a->text = article;
    a->generated = false;
    a->nominalSize = getDn();
    a->size1 = getOuterDiameter();
    a->size2 = getInnerDiameter();
  }
  return 99;
}
