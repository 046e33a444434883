// The drainage network container and the installations' kinds, vent sections and order.
#include "netmodel/vxNetContainer.h"

#include <algorithm>
#include <vector>

#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/AnlagenHelpers.h>
#include <netframework/vxReportUtil.h>

#include "drainnet/TypeCodes.h"
#include "netmodel/SiphonicHydraulics.h"

namespace {

vxNetContainer* g_current = nullptr;

template <class T>
void DeleteAll(CArray<T*, T*>& items) {
  for (INT_PTR i = 0; i < items.GetSize(); ++i) delete items[i];
  items.RemoveAll();
}

template <class T>
T* At(const CArray<T*, T*>& items, INT_PTR index) {
  return index >= 0 && index < items.GetSize() ? items[index] : nullptr;
}

template <class T>
T* Create(CArray<T*, T*>& items) {
  T* made = new T;
  items.Add(made);
  return made;
}

}  // namespace

vxNetContainer* GetNetContainer() { return g_current; }

vxNetContainer::vxNetContainer() { g_current = this; }

vxNetContainer::~vxNetContainer() {
  reset();
  if (g_current == this) g_current = nullptr;
}

void vxNetContainer::reset() {
  m_current = nullptr;
  DeleteAll(m_installations);
  DeleteAll(m_paths);
  DeleteAll(m_ventPaths);
  DeleteAll(m_sections);
  DeleteAll(m_ventSections);
  ResetLastRohrsystem();
}

vxNetTeilstrecke* vxNetContainer::createTeilstrecke() { return Create(m_sections); }
vxNetTeilstrecke* vxNetContainer::createLUTeilstrecke() { return Create(m_ventSections); }
vxNetFliessweg* vxNetContainer::createFliessweg() { return Create(m_paths); }
vxNetFliessweg* vxNetContainer::createLuFliessweg() { return Create(m_ventPaths); }
vxNetAnlage* vxNetContainer::createAnlage() { return Create(m_installations); }

vxNetTeilstrecke* vxNetContainer::getTeilstreckeAt(INT_PTR index) const { return At(m_sections, index); }
vxNetFliessweg* vxNetContainer::getFliesswegAt(INT_PTR index) const { return At(m_paths, index); }
vxNetAnlage* vxNetContainer::getAnlageAt(INT_PTR index) const { return At(m_installations, index); }

void vxNetContainer::getAnlagen(vxNetAnlageArray& sorted) const {
  sorted.Copy(m_installations);
  SortAnlagenByName(sorted);
}

vxNetAnlage* vxNetContainer::findAnlageOfBauteil(const vxNetBauteil* component) const {
  for (INT_PTR i = 0; i < m_installations.GetSize(); ++i)
    if (m_installations[i] && m_installations[i]->containsBauteil(component)) return m_installations[i];
  return nullptr;
}

namespace {

void ReportUnsavedSection(vxNetTeilstrecke* section) {
  CStringArray ids;
  section->getBauteilIds(ids);
  CString text;
  for (INT_PTR j = 0; j < ids.GetSize(); ++j) text += (j ? L", " : L"") + ids[j];
  if (vxReportUtil* reports = GetCurrentNetReports())
    reports->addReport(0, 1, TranslateModuleText(L"Daten an Bauteile speichern"), text, nullptr, nullptr, section,
                       nullptr, kUnsetReportPoint, false);
}

// Every component that stores records has its element in the drawing.
bool ElementsPresent(const vxNetTeilstrecke* section, CADWrapper* cad) {
  for (INT_PTR i = 0; i < section->getBauteile().GetSize(); ++i) {
    const vxNetBauteil* c = section->getBauteile()[i];
    if (c && (c->isRohr() || c->getTecData()) && !cad->isValidObject(c->getId())) return false;
  }
  return true;
}

}  // namespace

bool vxNetContainer::saveTeilstreckenDaten() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return false;
  // The host's transaction does not undo records in every host: a section whose elements are
  // gone stops the save before anything is written.
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i] && !ElementsPresent(m_sections[i], cad)) {
      ReportUnsavedSection(m_sections[i]);
      return false;
    }
  CProjectTransaction transaction(0, false);
  if (transaction.failed()) return false;
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
    vxNetTeilstrecke* section = m_sections[i];
    if (!section || section->saveToBauteile()) continue;
    transaction.end(1, 1);
    ReportUnsavedSection(section);
    return false;
  }
  transaction.end(0, 1);
  return true;
}

bool vxNetAnlage::addBauteil(vxNetBauteil* component) {
  if (!component || containsBauteil(component)) return false;
  m_bauteile.Add(component);
  return true;
}

bool vxNetAnlage::containsBauteil(const vxNetBauteil* component) const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i] == component) return true;
  return false;
}

void vxNetAnlage::addLuFliessweg(vxNetFliessweg* path) {
  if (path) m_ventPaths.Add(path);
}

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

bool vxNetAnlage::isNotentwaesserung(std::set<const vxNetAnlage*>& asked) const {
  if (!asked.insert(this).second) return false;
  const vxNetContainer* network = GetNetContainer();
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) {
    const vxNetFliessweg* path = m_paths[i];
    const vxNetBauteil* start = path ? path->getStartBauteil() : nullptr;
    if (!start) return false;
    if (path->startsAtAblauf()) return start->isNotablauf();
    if (start->getTypeCode() != AW_APPARAT || start->getSubType() != AW_APP_DRUCKUEBERGANG) return false;
    const vxNetAnlageArray* all = network ? &network->getAnlagenArray() : nullptr;
    for (INT_PTR j = 0; all && j < all->GetSize(); ++j) {
      const vxNetAnlage* other = (*all)[j];
      if (other && other != this && other->containsBauteil(start)) {
        if (asked.count(other)) break;
        return other->isNotentwaesserung(asked);
      }
    }
  }
  return false;
}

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

void vxNetAnlage::sortFliesswegeByReliefLength() {
  if (m_paths.GetSize() < 2) return;
  std::vector<std::pair<double, vxNetFliessweg*>> keyed;
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i)
    keyed.emplace_back(m_paths[i] ? m_paths[i]->getLengthToTransition() : 0.0, m_paths[i]);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) m_paths[static_cast<INT_PTR>(i)] = keyed[i].second;
}
