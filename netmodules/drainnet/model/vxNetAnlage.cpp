// The drainage installation: membership, lookups, kinds, ownership, marks, the calculation
// preparation and the additional material; and the siphonic installation.
#include "netmodel/vxNetAnlage.h"

#include <algorithm>
#include <vector>

#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "drainnet/Apparat.h"
#include "drainnet/Hausanschluss.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"

namespace {

// Object variables kept with the element.
constexpr int kObjectSaveKind = 4;

// The output is written on both outcomes, the match or null, so a caller may ignore the return
// value, as findFliesswegOf does. Null entries are skipped before the match runs, so the match
// functions can use their argument without a test.
template <class T, class Match>
bool FindFirst(const CArray<T*, T*>& items, T*& out, Match match) {
  for (INT_PTR i = 0; i < items.GetSize(); ++i)
    if (items[i] && match(items[i])) {
      out = items[i];
      return true;
    }
  out = nullptr;
  return false;
}

// Flow paths, sections and components told their owners; pressure transitions only by a siphonic
// section when asked.
void Own(vxNetAnlage* installation, const vxNetFliesswegArray& paths, bool transitionsOnlySiphonic) {
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    if (!path) continue;
    path->setAnlage(installation);
    for (INT_PTR j = 0; j < path->getTeilstrecken().GetSize(); ++j) {
      vxNetTeilstrecke* section = path->getTeilstrecken()[j];
      if (!section) continue;
      section->setFliessweg(path);
      const bool siphonic = (section->getMedium() & AW_MED_DRUCKENTWAESSERUNG) != 0;
      for (INT_PTR k = 0; k < section->getBauteile().GetSize(); ++k) {
        vxNetBauteil* c = section->getBauteile()[k];
        // A skipped transition keeps the owner it already has. When a gravity section and a
        // siphonic section both list the same transition, the siphonic one therefore ends up as
        // its owner, whichever of the two comes first.
        if (!c || (transitionsOnlySiphonic && c->isPressureJunction() && !siphonic)) continue;
        c->setTeilstrecke(section);
      }
    }
  }
}

// The outlet's house connection or pressure transition, the two that keep a calculation mode.
Hausanschluss* ModeHouseConnection(vxNetBauteil* outlet) {
  // The type code is compared first, and the cast gives null if the object is of another class, so
  // callers have one null test to make. A missing outlet gives null as well.
  return outlet && outlet->getTypeCode() == AW_HAUSANSCHLUSS ? dynamic_cast<Hausanschluss*>(outlet) : nullptr;
}
Apparat* ModeTransition(vxNetBauteil* outlet) {
  return outlet && outlet->getTypeCode() == AW_APPARAT && outlet->getSubType() == AW_APP_DRUCKUEBERGANG
             ? dynamic_cast<Apparat*>(outlet)
             : nullptr;
}

}  // namespace

// The mode lives at the outlet component, not in the installation. Without flow paths, or with an
// outlet of another kind, the answer is 0.
int32_t vxNetAnlage::getCalculationMode() const {
  if (m_paths.GetSize() == 0) return 0;
  if (const Hausanschluss* house = ModeHouseConnection(m_outlet)) return house->getCalculationMode();
  if (const Apparat* transition = ModeTransition(m_outlet)) return transition->getCalculationMode();
  return 0;
}

// Counterpart of getCalculationMode with the same choice of holder. The final else returns early,
// so the record is written only after a holder took the mode, and m_outlet cannot be null at that
// point.
void vxNetAnlage::storeCalculationMode(int32_t mode) {
  if (m_paths.GetSize() == 0) return;
  if (Hausanschluss* house = ModeHouseConnection(m_outlet))
    house->setCalculationMode(mode);
  else if (Apparat* transition = ModeTransition(m_outlet))
    transition->setCalculationMode(mode);
  else
    return;
  m_outlet->saveXData(ComponentRecordKinds());
}

// The member takes the mode even where the outlet cannot keep it. The next isFullBalance call
// reads the outlet again and replaces the member with what it finds there.
void vxNetAnlage::setCalculationMode(int32_t mode) {
  m_calculationMode = mode;
  storeCalculationMode(mode);
}

// Although const, the call refreshes m_calculationMode from the outlet before comparing, so a mode
// changed directly at the outlet component is seen here.
bool vxNetAnlage::isFullBalance() const {
  m_calculationMode = getCalculationMode();
  return m_calculationMode == 1;
}

// Empties the summary lines and nothing else; paths, sections and components stay members.
void vxNetAnlage::reset() {
  if (m_summary) m_summary->RemoveAll();
}

// The array is made on first use. reset empties it without replacing it, so a reference obtained
// here still refers to the same array afterwards.
CStringArray& vxNetAnlage::getSummaryLines() {
  if (!m_summary) m_summary = std::make_unique<CStringArray>();
  return *m_summary;
}

// The translated placeholder stands in for an empty name at a house connection only; with an
// outlet of another type the empty name is returned as it is.
CString vxNetAnlage::getDisplayName() const {
  if (!m_outlet) return CString();
  const CString name = m_outlet->getAnlagenName();
  if (name.IsEmpty() && m_outlet->getTypeCode() == AW_HAUSANSCHLUSS) return TranslateModuleText(L"Unbenannte Anlage");
  return name;
}

// Takes in a path with its sections and their components. Sections shared between paths are
// entered once: after a path with sections s1, s2 and another with s3, s2, m_sections holds s1,
// s2, s3. The result is 1 for a path that is already held too; adding it again picks up sections
// it has gained since, without a second entry for the path.
int vxNetAnlage::addFliessweg(vxNetFliessweg* path) {
  if (!path) return 0;
  for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i) {
    vxNetTeilstrecke* section = path->getTeilstrecken()[i];
    // A section that is already held is passed over together with its components, so components it
    // gains after its first entry have to come in through addBauteil.
    if (!section || !m_held.insert(section).second) continue;
    for (INT_PTR j = 0; j < section->getBauteile().GetSize(); ++j) addBauteil(section->getBauteile()[j]);
    m_sections.Add(section);
  }
  if (m_held.insert(path).second) m_paths.Add(path);
  return 1;
}

// Vent paths stay out of m_held, so containsFliessweg does not know them and a repeated call adds
// a second entry. Their sections become visible only once collectVentTeilstrecken has run.
void vxNetAnlage::addLuFliessweg(vxNetFliessweg* path) {
  if (path) m_ventPaths.Add(path);
}

// False means null or already held, so the return value tells whether m_bauteile grew.
bool vxNetAnlage::addBauteil(vxNetBauteil* component) {
  if (!component || !m_held.insert(component).second) return false;
  m_bauteile.Add(component);
  return true;
}

// These three lookups ask m_held, which holds paths, sections and components together, and so need
// no walk over the arrays. Null is not contained.
bool vxNetAnlage::containsBauteil(const vxNetBauteil* component) const { return component && m_held.count(component); }
bool vxNetAnlage::containsFliessweg(const vxNetFliessweg* path) const { return path && m_held.count(path); }
bool vxNetAnlage::containsTeilstrecke(const vxNetTeilstrecke* section) const {
  return section && m_held.count(section);
}

// Vent sections are not in m_held, so the list is searched. The answer reflects the last run of
// collectVentTeilstrecken.
bool vxNetAnlage::containsVentTeilstrecke(const vxNetTeilstrecke* section) const {
  vxNetTeilstrecke* found = nullptr;
  return section && FindFirst(m_ventSections, found, [&](const vxNetTeilstrecke* s) { return s == section; });
}

// With duplicate numbers the component added first wins; without a match the output is null.
bool vxNetAnlage::findBauteil(int32_t number, vxNetBauteil*& component) const {
  return FindFirst(m_bauteile, component, [&](const vxNetBauteil* c) { return c->getNumber() == number; });
}

bool vxNetAnlage::findTeilstrecke(int32_t number, vxNetTeilstrecke*& section) const {
  return FindFirst(m_sections, section, [&](const vxNetTeilstrecke* s) { return s->getNumber() == number; });
}

bool vxNetAnlage::findFliessweg(int32_t number, vxNetFliessweg*& path) const {
  return FindFirst(m_paths, path, [&](const vxNetFliessweg* p) { return p->getNumber() == number; });
}

bool vxNetAnlage::findBauteilById(const CString& id, vxNetBauteil*& component) const {
  return FindFirst(m_bauteile, component, [&](const vxNetBauteil* c) { return c->getId() == id; });
}

bool vxNetAnlage::findTeilstreckeById(const CString& id, vxNetTeilstrecke*& section) const {
  return FindFirst(m_sections, section, [&](const vxNetTeilstrecke* s) { return s->holdsBauteilId(id); });
}

// The section found on the way is needed only as an output argument of the path's lookup and is
// dropped.
bool vxNetAnlage::findFliesswegById(const CString& id, vxNetFliessweg*& path) const {
  vxNetTeilstrecke* section = nullptr;
  return FindFirst(m_paths, path, [&](const vxNetFliessweg* p) { return p->findTeilstreckeByBauteilId(id, section); });
}

vxNetFliessweg* vxNetAnlage::findFliesswegOf(const vxNetBauteil* component) const {
  vxNetFliessweg* path = nullptr;
  FindFirst(m_paths, path, [&](const vxNetFliessweg* p) { return p->containsBauteil(component); });
  return path;
}

// The ids are appended to what the caller's array already holds, last component first.
void vxNetAnlage::collectBauteilIds(CStringArray& ids) const {
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i)
    if (m_bauteile[i]) ids.Add(m_bauteile[i]->getId());
}

// The box is widened, not started afresh, so several installations can be gathered into one box.
// The result is true even when there was no section to add.
bool vxNetAnlage::getExtents(vxBaseExtents& box) const {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i]) m_sections[i]->addToExtents(box);
  return true;
}

std::shared_ptr<const CStringArray> vxNetAnlage::getElementIds() const {
  auto ids = std::make_shared<CStringArray>();
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i]) ids->Append(*m_sections[i]->getElementIds());
  return ids;
}

// The first path alone decides for the whole installation. Without paths, or with a null first
// entry, this and isFreispiegelentwaesserung are both false, so neither may be used as the
// negation of the other.
bool vxNetAnlage::isDruckentwaesserung() const {
  return m_paths.GetSize() > 0 && m_paths[0] && m_paths[0]->isDruckentwaesserung();
}

bool vxNetAnlage::isFreispiegelentwaesserung() const {
  return m_paths.GetSize() > 0 && m_paths[0] && !m_paths[0]->isDruckentwaesserung();
}

bool vxNetAnlage::isNotentwaesserung() const {
  std::set<const vxNetAnlage*> asked;
  return isNotentwaesserung(asked);
}

// Follows the water back to where it starts. A path starting at a drain settles the answer by that
// drain; one starting at a pressure transition passes the question to the other installation that
// holds the transition. Example: if A starts at a transition held by B, and B's first path starts
// at an emergency drain, A is true as well.
bool vxNetAnlage::isNotentwaesserung(std::set<const vxNetAnlage*>& asked) const {
  if (!asked.insert(this).second) return false;
  const vxNetContainer* network = GetNetContainer();
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) {
    const vxNetFliessweg* path = m_paths[i];
    const vxNetBauteil* start = path ? path->getStartBauteil() : nullptr;
    if (!start) return false;
    if (path->startsAtAblauf()) return start->isNotablauf();
    if (!start->isPressureJunction()) return false;
    const vxNetAnlageArray* all = network ? &network->getAnlagenArray() : nullptr;
    for (INT_PTR j = 0; all && j < all->GetSize(); ++j) {
      const vxNetAnlage* other = (*all)[j];
      if (other && other != this && other->containsBauteil(start)) {
        // Two installations that start at each other's transitions would otherwise ask one another
        // without end. The break leaves the search for a holder, and the next path is tried.
        if (asked.count(other)) break;
        return other->isNotentwaesserung(asked);
      }
    }
  }
  return false;
}

// Rebuilds the list from nothing, in the order sections are first met, so it has to run again
// after vent paths are added. The set keeps a section shared by several vent paths from being
// listed twice.
void vxNetAnlage::collectVentTeilstrecken() {
  m_ventSections.RemoveAll();
  if (m_ventPaths.GetSize() == 0) return;
  std::set<const vxNetTeilstrecke*> taken;
  for (INT_PTR i = 0; i < m_ventPaths.GetSize(); ++i) {
    if (!m_ventPaths[i]) continue;
    const vxNetTeilstreckeArray& s = m_ventPaths[i]->getTeilstrecken();
    for (INT_PTR j = 0; j < s.GetSize(); ++j)
      if (s[j] && taken.insert(s[j]).second) m_ventSections.Add(s[j]);
  }
}

// Vent paths come second and without the transition filter, so a component listed by both a
// drainage and a vent section ends up owned by the vent section.
void vxNetAnlage::assignOwnership() {
  Own(this, m_paths, true);
  Own(this, m_ventPaths, false);
}

// Longest first, with null paths counted as 0. Lengths 3.0, 7.5, 3.0 become 7.5, 3.0, 3.0, and the
// two equal paths keep their order. The new first entry is also the one isDruckentwaesserung and
// isFreispiegelentwaesserung look at.
void vxNetAnlage::sortFliesswegeByReliefLength() {
  if (m_paths.GetSize() < 2) return;
  std::vector<std::pair<double, vxNetFliessweg*>> keyed;
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i)
    keyed.emplace_back(m_paths[i] ? m_paths[i]->getLengthToTransition() : 0.0, m_paths[i]);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) m_paths[static_cast<INT_PTR>(i)] = keyed[i].second;
}

// Ascending by number; a null path counts as number 0 and so comes before paths with positive
// numbers.
void vxNetAnlage::sortFliesswegeByNumber() {
  std::vector<vxNetFliessweg*> paths;
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) paths.push_back(m_paths[i]);
  std::stable_sort(paths.begin(), paths.end(), [](const vxNetFliessweg* a, const vxNetFliessweg* b) {
    return (a ? a->getNumber() : 0) < (b ? b->getNumber() : 0);
  });
  for (size_t i = 0; i < paths.size(); ++i) m_paths[static_cast<INT_PTR>(i)] = paths[i];
}

void vxNetAnlage::clearTeilstreckenMarks() {
  for (INT_PTR i = m_sections.GetSize() - 1; i >= 0; --i)
    if (m_sections[i]) m_sections[i]->setMark(0);
}

void vxNetAnlage::clearVentTeilstreckenMarks() {
  for (INT_PTR i = m_ventSections.GetSize() - 1; i >= 0; --i)
    if (m_ventSections[i]) m_ventSections[i]->setMark(0);
}

void vxNetAnlage::clearBauteilMarks() {
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i)
    if (m_bauteile[i]) m_bauteile[i]->setVisited(false);
}

void vxNetAnlage::clearFliesswegMarks() {
  for (INT_PTR i = m_paths.GetSize() - 1; i >= 0; --i)
    if (m_paths[i]) m_paths[i]->setMark(0);
}

void vxNetAnlage::clearSp30Values() {
  for (INT_PTR i = m_sections.GetSize() - 1; i >= 0; --i)
    if (m_sections[i]) ClearSnipDaten(m_sections[i]->getSnipDaten());
}

// The order of the steps matters: pumps are prepared first, then sections are reset, then values
// set by hand are applied so that the reset cannot wipe them, and the path sums come last because
// they build on the section values.
int vxNetAnlage::prepareCalculation() {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (vxNetBauteil* pump = m_sections[i] ? m_sections[i]->findBauteilByType(AW_PUMPE) : nullptr)
      pump->prepareCalculation();
  // The loop below resets only sections whose mark is 0, so a mark left over from an earlier pass
  // would let old results survive.
  clearTeilstreckenMarks();
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i] && m_sections[i]->getMark() == 0) m_sections[i]->resetCalculation();
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i]) m_sections[i]->applyHandSetValues();
  // One sums object goes through all drainage paths; the vent paths get their own further down,
  // which keeps the two kinds apart.
  vxNetFliessweg::SectionSums sums;
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i)
    if (m_paths[i]) m_paths[i]->updateSums(sums);
  for (INT_PTR i = 0; i < m_ventSections.GetSize(); ++i)
    if (m_ventSections[i]) m_ventSections[i]->applyHandSetValues();
  // The vent sections' values as set by hand now.
  vxNetFliessweg::SectionSums ventSums;
  for (INT_PTR i = 0; i < m_ventPaths.GetSize(); ++i)
    if (m_ventPaths[i]) m_ventPaths[i]->updateSums(ventSums);
  return 1;
}

// The old content is cleared before the read, so a failed read leaves the material empty. Without
// an outlet there is no element to read from, and the content stays untouched.
bool vxNetAnlage::loadZusatzmaterial() {
  if (!m_outlet) return false;
  m_zusatzmaterial.clear();
  CADWrapper* cad = CadInterface::Get();
  CString text;
  if (!cad || !cad->getObjectStringVariable(CADWrapper::MODULE_ABWASSER, kZusatzmaterialVariable, text, kObjectSaveKind,
                                            m_outlet->getId()))
    return false;
  return m_zusatzmaterial.fromString(text);
}

// Uses the same module, variable, kind and outlet id as loadZusatzmaterial; the two have to change
// together or stored material is no longer found.
bool vxNetAnlage::saveZusatzmaterial() const {
  if (!m_outlet) return false;
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->storeObjectStringVariable(CADWrapper::MODULE_ABWASSER, kZusatzmaterialVariable,
                                               m_zusatzmaterial.toString(), kObjectSaveKind, m_outlet->getId()) != 0;
}

bool vxNetAnlage::addZusatzmaterialLines(StListeClass& list) const {
  m_zusatzmaterial.addBillLines(list);
  return true;
}

// The base part empties the summary, then the siphonic results go back to their initial values.
// The members gathered by addFliessweg in m_paths, m_sections and m_bauteile stay.
void C3806Anlage::reset() {
  vxNetAnlage::reset();
  m_ergebnis = Ergebnis();
  m_bauteilSet.clear();
  m_anlauf.clear();
  qSoll = qIst = 0.0;
  connectedArea = effectiveArea = 0.0;
  kennwerte = Kennwerte();
  highestPressure = lowestPressure = nullptr;
}
