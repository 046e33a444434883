// The drainage flow path: its sections, searches, sums and siphonic balance.
#include "netmodel/vxNetFliessweg.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/PfeilSettings.h>
#include <netframework/PointerLists.h>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/SiphonicHydraulics.h"

namespace {

// Both codes must match on the same component, so a component with only one of the two does not
// count. Null entries are skipped.
bool HoldsRelief(const vxNetTeilstrecke* section) {
  for (INT_PTR i = 0; i < section->getBauteile().GetSize(); ++i) {
    const vxNetBauteil* c = section->getBauteile()[i];
    if (c && c->getTypeCode() == AW_APPARAT && c->getSubType() == AW_APP_ENTSPANNUNG) return true;
  }
  return false;
}

}  // namespace

bool vxNetFliessweg::addTeilstrecke(vxNetTeilstrecke* section) {
  // False means only that a null section was passed. A section already on the path is not added
  // twice, yet still returns true.
  if (!section) return false;
  if (!containsTeilstrecke(section)) m_sections.Add(section);
  return true;
}

bool vxNetFliessweg::removeTeilstrecke(vxNetTeilstrecke* section) {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i] == section) {
      m_sections.RemoveAt(i);
      return true;
    }
  return false;
}

// Fills an empty path only and never merges: a null or empty source, or a path that already has
// sections, returns false and changes nothing. The entries are pointers, so afterwards both paths
// refer to the same section objects.
bool vxNetFliessweg::copyTeilstreckenFrom(const vxNetFliessweg* other) {
  if (!other || other->m_sections.GetSize() == 0 || m_sections.GetSize() > 0) return false;
  m_sections.Copy(other->m_sections);
  return true;
}

void vxNetFliessweg::reverseTeilstrecken() {
  // Swaps pairs from both ends until the indexes meet. With five sections it swaps 0 with 4 and 1
  // with 3, and section 2 stays put. An empty path gives j = -1, so the loop never runs.
  for (INT_PTR i = 0, j = m_sections.GetSize() - 1; i < j; ++i, --j) {
    vxNetTeilstrecke* held = m_sections[i];
    m_sections[i] = m_sections[j];
    m_sections[j] = held;
  }
}

bool vxNetFliessweg::containsTeilstrecke(const vxNetTeilstrecke* section) const {
  return HoldsItem(m_sections, section);
}

bool vxNetFliessweg::containsBauteil(const vxNetBauteil* component) const {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i] && m_sections[i]->containsBauteil(component)) return true;
  return false;
}

vxNetTeilstrecke* vxNetFliessweg::firstTeilstrecke() {
  // Restarts the walk that nextTeilstrecke continues. The cursor belongs to the path, so two
  // nested walks over the same path would disturb each other.
  m_cursor = 0;
  return getTeilstreckeAt(0);
}

vxNetTeilstrecke* vxNetFliessweg::nextTeilstrecke() { return NextAtCursor(m_sections, m_cursor); }

vxNetTeilstrecke* vxNetFliessweg::lastTeilstrecke() const { return getTeilstreckeAt(m_sections.GetSize() - 1); }

// Returns the first match in path order. A subType of -1 accepts every subtype of the given type.
vxNetBauteil* vxNetFliessweg::findBauteilByType(int32_t type, int32_t subType) const {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
    if (!m_sections[i]) continue;
    const vxNetBauteilArray& parts = m_sections[i]->getBauteile();
    for (INT_PTR j = 0; j < parts.GetSize(); ++j)
      if (parts[j] && parts[j]->getTypeCode() == type && (subType == -1 || parts[j]->getSubType() == subType))
        return parts[j];
  }
  return nullptr;
}

// Searches from the last section backwards, so if a number occurs in several sections, the one
// nearest the end wins. The out parameter is written only on success and keeps the caller's value
// otherwise.
bool vxNetFliessweg::findBauteilByNumber(int32_t number, vxNetBauteil*& component) const {
  for (INT_PTR i = m_sections.GetSize() - 1; i >= 0; --i)
    if (m_sections[i])
      if (vxNetBauteil* c = m_sections[i]->findBauteilByNumber(number)) {
        component = c;
        return true;
      }
  return false;
}

bool vxNetFliessweg::findTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section) const {
  for (INT_PTR i = m_sections.GetSize() - 1; i >= 0; --i) {
    if (m_sections[i] && m_sections[i]->holdsBauteilId(id)) {
      section = m_sections[i];
      return true;
    }
  }
  return false;
}

// A path without a start component counts as not pressure-drained, so callers may use m_start
// without a null check once this has returned true.
bool vxNetFliessweg::isDruckentwaesserung() const { return m_start && m_start->getTypeCode() == AW_DRUCKABLAUF; }

bool vxNetFliessweg::startsAtAblauf() const {
  return m_start && (m_start->getTypeCode() == AW_ABLAUF || m_start->getTypeCode() == AW_DRUCKABLAUF);
}

vxNetBauteil* vxNetFliessweg::getZentralBauteil() const {
  // Only a path starting at an AW_DRUCKABLAUF looks for the junction first. Without one it falls
  // through to the same house connection and overflow lookup as other paths, and the result is
  // null if neither is present.
  if (isDruckentwaesserung())
    if (vxNetBauteil* junction = findBauteilByType(AW_APPARAT, AW_APP_DRUCKUEBERGANG)) return junction;
  if (vxNetBauteil* house = findBauteilByType(AW_HAUSANSCHLUSS, AW_HAUSANSCHLUSS_NORMAL)) return house;
  return findBauteilByType(AW_HAUSANSCHLUSS, AW_NOTUEBERLAUF);
}

// Rebuilds both sums from zero, so it can be repeated after any change to the sections. Each value
// is narrowed to float before it is added, and the overload with SectionSums does the same so that
// both give equal results.
void vxNetFliessweg::updateSums() {
  m_werte.length = 0.0f;
  m_werte.heightDifference = 0.0f;
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
    if (!m_sections[i]) continue;
    m_werte.length += static_cast<float>(m_sections[i]->getLength());
    m_werte.heightDifference += static_cast<float>(m_sections[i]->getHeightDifference());
  }
}

const std::pair<double, double>& vxNetFliessweg::SectionSums::of(const vxNetTeilstrecke& section) {
  // The address of the section is the key, and try_emplace reports whether the entry is new.
  // Length and height are therefore measured once per section. A section that changes later keeps
  // its old values here, so the cache should live no longer than one pass over unchanged sections.
  const auto [it, added] = m_known.try_emplace(&section);
  if (added) it->second = {section.getLength(), section.getHeightDifference()};
  return it->second;
}

// Gives the same sums as the plain overload, but paths that share sections and are passed the same
// cache do not measure those sections again.
void vxNetFliessweg::updateSums(SectionSums& sums) {
  m_werte.length = 0.0f;
  m_werte.heightDifference = 0.0f;
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
    if (!m_sections[i]) continue;
    const auto& [length, height] = sums.of(*m_sections[i]);
    m_werte.length += static_cast<float>(length);
    m_werte.heightDifference += static_cast<float>(height);
  }
}

double vxNetFliessweg::getUsablePressure() const {
  const double usable = m_werte.availablePressure - m_werte.fixedLoss;
  // Clamped at zero: 500 available and 600 fixed gives 0, not -100.
  return usable > 0.0 ? usable : 0.0;
}

double vxNetFliessweg::getLengthToTransition() const {
  double length = 0.0;
  for (INT_PTR i = m_sections.GetSize() - 1; i >= 0; --i) {
    if (!m_sections[i]) continue;
    length += m_sections[i]->getLength();
    // The test comes after the addition, so the section holding the relief is counted in full. If
    // no section holds one, the result is the length of the whole path.
    if (HoldsRelief(m_sections[i])) break;
  }
  return length;
}

double vxNetFliessweg::getAdjustableLengthToTransition() const {
  double length = 0.0;
  for (INT_PTR i = m_sections.GetSize() - 1; i >= 0; --i) {
    vxNetTeilstrecke* s = m_sections[i];
    if (!s) continue;
    // Counts only sections whose size is still open: unmarked, without a fixed size and without an
    // AW_DRUCKABLAUF. If the sections from the end are 4 long, 6 long and marked, then 5 long with
    // the relief, this gives 9 where getLengthToTransition gives 15.
    if (s->getMark() == 0 && !s->hasFixedNennweite() && !s->findBauteilByType(AW_DRUCKABLAUF)) length += s->getLength();
    if (HoldsRelief(s)) break;
  }
  return length > 0.0 ? length : 0.0;
}

double vxNetFliessweg::getSiphonicHeight() const {
  const vxNetBauteil* drain = nullptr;
  const vxNetBauteil* relief = nullptr;
  const vxNetBauteil* junction = nullptr;
  const vxNetBauteil* house = nullptr;
  const vxNetBauteil* overflow = nullptr;
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
    if (!m_sections[i]) continue;
    const vxNetBauteilArray& parts = m_sections[i]->getBauteile();
    for (INT_PTR j = 0; j < parts.GetSize(); ++j) {
      const vxNetBauteil* c = parts[j];
      if (!c) continue;
      // Each hit overwrites the one before, so the last match in path order is kept for each kind.
      if (c->getTypeCode() == AW_DRUCKABLAUF) drain = c;
      if (c->getSubType() == AW_APP_ENTSPANNUNG) relief = c;
      if (c->getSubType() == AW_APP_DRUCKUEBERGANG) junction = c;
      if (c->getSubType() == AW_HAUSANSCHLUSS_NORMAL) house = c;
      if (c->getSubType() == AW_NOTUEBERLAUF) overflow = c;
    }
  }
  // Picks the lower reference point by rank, not by position on the path: a relief beats a
  // junction, then the house connection, then the overflow. Without a drain or any reference the
  // height is 0, and so is the available pressure derived from it.
  const vxNetBauteil* reference = relief ? relief : junction ? junction : house ? house : overflow;
  if (!drain || !reference) return 0.0;
  return AwHeightInMetres(drain->getPosition(), reference->getConnectionMidPoint());
}

double AwHeightInMetres(const vxBasePoint3d& upper, const vxBasePoint3d& lower) {
  const double difference = AwHeightAlongZ() ? upper.z - lower.z : upper.y - lower.y;
  CADWrapper* cad = CadInterface::Get();
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  // The unit scales drawing units to millimetres and the 1000 turns those into metres. With no CAD
  // the unit is 1.0, so a difference of 8500 gives 8.5. The sign is kept: the result is negative
  // when the first point lies lower. A unit of zero or less gives 0 instead of a division by zero.
  return unit > 0.0 ? difference / (unit * 1000.0) : 0.0;
}

double AwSiphonicDensity() {
  const C12056Config* config = GetAwConfig();
  const C3806Config defaults;
  // A missing configuration or a density of zero or less falls back to the value of a
  // default-constructed C3806Config.
  return config && config->siphonic.density > 0.0 ? config->siphonic.density : defaults.density;
}

void vxNetFliessweg::calculateSiphonicBalance() {
  // The loop below only adds, so the sums must start from zero for a repeated calculation to give
  // the same result.
  m_werte.zetaSum = m_werte.frictionLoss = m_werte.localLoss = m_werte.totalLoss = 0.0;
  m_werte.fixedLoss = m_werte.lossPerFlowSum = 0.0;
  // Height times density times gravity: 10 m at a density of 1000 gives 98100 Pa.
  m_werte.availablePressure = getSiphonicHeight() * AwSiphonicDensity() * 9.81;
  // Updates every section first, including those beyond the relief that the summing loop does not
  // reach. The sums below read the results stored by this pass.
  for (INT_PTR i = m_sections.GetSize() - 1; i >= 0; --i)
    if (m_sections[i]) m_sections[i]->calculateSiphonic();
  for (INT_PTR i = m_sections.GetSize() - 1; i >= 0; --i) {
    const vxNetTeilstrecke* s = m_sections[i];
    if (!s) continue;
    // Stops before adding, so the relief section and everything ahead of it stay out of the
    // balance. The length functions differ here, as they include the section holding the relief.
    if (s->isEntspannungsstrecke()) break;
    m_werte.totalLoss += s->getTotalLoss();
    m_werte.lossPerFlowSum += s->getLossPerFlow();
    m_werte.frictionLoss += s->getFrictionLoss();
    m_werte.zetaSum += s->getZetaSum();
    m_werte.localLoss += s->getLocalLoss();
    // fixedLoss is a part of totalLoss, not an addition to it. It collects the losses of sections
    // that resizing cannot change, and getUsablePressure subtracts it from the available pressure.
    if (s->getMark() != 0 || s->hasFixedNennweite() || s->isSingleSiphonicDrain())
      m_werte.fixedLoss += s->getTotalLoss();
  }
  // A negative reserve means the losses exceed the available pressure.
  m_werte.reserve = m_werte.availablePressure - m_werte.totalLoss;
}

// Appends to the list without clearing it, starting with the last section.
void vxNetFliessweg::getBauteilIds(CStringArray& ids) const {
  for (INT_PTR i = m_sections.GetSize() - 1; i >= 0; --i)
    if (m_sections[i]) m_sections[i]->getBauteilIds(ids);
}

void vxNetFliessweg::selectInDrawing() const {
  CStringArray ids;
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
    if (!m_sections[i]) continue;
    const vxNetBauteilArray& parts = m_sections[i]->getBauteile();
    for (INT_PTR j = 0; j < parts.GetSize(); ++j)
      if (parts[j]) ids.Add(parts[j]->getId());
  }
  if (CADWrapper* cad = CadInterface::Get()) cad->selectObjectsInView(GetPfeilSettings().m_showAndZoom, ids);
}

void vxNetFliessweg::highlight() {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i]) m_sections[i]->highlight();
}

void vxNetFliessweg::unhighlight() {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i]) m_sections[i]->unhighlight();
}

bool vxNetFliessweg::addToExtents(vxBaseExtents& box) const {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i]) m_sections[i]->addToExtents(box);
  return true;
}

bool vxNetFliessweg::getExtents(vxBaseExtents& box) const {
  // The box is not reset here, so whatever it already holds on entry counts towards the result.
  addToExtents(box);
  return box.isValid();
}

void vxNetFliessweg::collectElementIds(ReportElementIds& ids) const {
  // Hands over the id list that each section caches and shares, rather than building a new one for
  // each path.
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i]) ids.AddRun(m_sections[i]->getElementIds());
}

void vxNetFliessweg::calculateStaticFlowPressures() {
  if (!isDruckentwaesserung()) return;
  double losses = 0.0;
  for (INT_PTR i = m_sections.GetSize() - 1; i >= 0; --i) {
    vxNetTeilstrecke* s = m_sections[i];
    if (!s) continue;
    if (s->isEntspannungsstrecke()) break;
    // The section's own loss is added before its pressure is set, so each value carries all losses
    // from the path's end up to and including that section. With losses of 100 and then 200 from
    // the end, 100 is subtracted for the last section and 300 for the one before it. The total
    // losses are read as they stand, so the siphonic calculation must have run first.
    losses += s->getTotalLoss();
    s->setStaticFlowPressure(s->getStaticPressure(m_start, true) - s->getDynamicPressure() - losses);
  }
}
