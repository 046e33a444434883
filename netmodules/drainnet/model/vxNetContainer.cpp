// The drainage network container: ownership, lookups, installations, summaries, checks, layer
// groups, the capture helpers and the save of the section data.
#include "netmodel/vxNetContainer.h"

#include <algorithm>
#include <cfloat>
#include <unordered_set>
#include <vector>

#include <afx/ui/controls.h>
#include <afxwin.h>
#include <corebase/WaitMessage.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/AnlagenHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetLayerGruppe.h>
#include <netframework/vxReportUtil.h>

#include "drainnet/AwPipeSystem.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/SiphonicHydraulics.h"

namespace {

// Used both to create the group and to find it again, so both places must keep the same text.
constexpr const wchar_t* kTextGroup = L"Texte";

// The container made last, without ownership; the constructor sets it and the destructor clears
// it.
vxNetContainer* g_current = nullptr;

// The list is emptied after the deletes so that it holds no pointers to freed objects. Null
// entries do no harm.
template <class T>
void DeleteAll(CArray<T*, T*>& items) {
  for (INT_PTR i = 0; i < items.GetSize(); ++i) delete items[i];
  items.RemoveAll();
}

template <class T>
T* At(const CArray<T*, T*>& items, INT_PTR index) {
  return index >= 0 && index < items.GetSize() ? items[index] : nullptr;
}

// The new object belongs to the list it was added to and is freed by DeleteAll; the caller gets a
// pointer to use, not to delete.
template <class T>
T* Create(CArray<T*, T*>& items) {
  T* made = new T;
  items.Add(made);
  return made;
}

// The entry the cursor moves to; null (cursor kept at the end) past the last one.
template <class T>
T* Step(const CArray<T*, T*>& items, int& cursor, bool first) {
  // With two entries, first gives entry 0, the next step entry 1, and further steps give null with
  // the cursor resting at 2, so stepping on past the end stays harmless.
  if (first)
    cursor = 0;
  else if (cursor < items.GetSize())
    ++cursor;
  return At(items, cursor);
}

// The result is the length of the list, null entries included, not the number of marks cleared.
template <class T>
INT_PTR ClearMarks(const CArray<T*, T*>& items) {
  for (INT_PTR i = 0; i < items.GetSize(); ++i)
    if (items[i]) items[i]->setMark(0);
  return items.GetSize();
}

template <class Match>
vxNetTeilstrecke* FirstSection(const vxNetTeilstreckeArray& sections, Match match) {
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i] && match(sections[i])) return sections[i];
  return nullptr;
}

// Without a host the caller's list stays as it was.
void HostTextLayers(CStringList& layers) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  cad->getComponentTextLayerName(2);
  cad->getTextLayerNames(GetNetModuleNumber(), layers, true);
}

double Height(const vxBasePoint3d& p, bool alongZ) { return alongZ ? p.z : p.y; }

}  // namespace

vxNetContainer* GetNetContainer() { return g_current; }

// The source object is static because the report system keeps using it after this call. It looks
// up the current container at each request, so it follows a change of container and gives null
// while there is none.
void UseNetContainerReports() {
  // The current container's report list.
  struct ContainerReports : vxCurrentReportsSource {
    vxReportUtil* currentReports() override { return g_current ? g_current->getReports() : nullptr; }
  };
  static ContainerReports source;
  SetCurrentNetReportsSource(&source);
}

// A new container becomes the current one at once, taking the place of one that still exists.
vxNetContainer::vxNetContainer() {
  g_current = this;
  createTextLayerGruppe();
}

// Layer groups outlive reset and are therefore deleted here. The current pointer is cleared only
// if it still names this container, since one made later may have taken over.
vxNetContainer::~vxNetContainer() {
  reset();
  DeleteAll(m_layerGroups);
  if (g_current == this) g_current = nullptr;
}

// The selected installation is dropped first because it points into the list being deleted.
// Deletion then runs from the referring side down: installations, then paths, then sections. Layer
// groups stay, so a container can be filled again without setting them up anew.
void vxNetContainer::reset() {
  m_current = nullptr;
  DeleteAll(m_roofs);
  DeleteAll(m_installations);
  DeleteAll(m_paths);
  DeleteAll(m_ventPaths);
  DeleteAll(m_sections);
  DeleteAll(m_ventSections);
  m_reports.reset();
  m_gravityCount = m_siphonicCount = 0;
  m_netzDaten.reset();
  m_luNetzDaten.reset();
  ResetLastRohrsystem();
}

// Made on demand and thrown away by reset, so the pointer must not be kept across a reset.
vxReportUtil* vxNetContainer::getReports() {
  if (!m_reports) m_reports = std::make_unique<vxReportUtil>();
  return m_reports.get();
}

vxNetTeilstrecke* vxNetContainer::createTeilstrecke() { return Create(m_sections); }
vxNetTeilstrecke* vxNetContainer::createLUTeilstrecke() { return Create(m_ventSections); }
vxNetFliessweg* vxNetContainer::createFliessweg() { return Create(m_paths); }
vxNetFliessweg* vxNetContainer::createLuFliessweg() { return Create(m_ventPaths); }
vxNetAnlage* vxNetContainer::createAnlage() { return Create(m_installations); }

namespace {

// Builds a section from an ordered run of components, or gives null if the run is empty, starts
// with null or contains a component the section refuses. Until release the section belongs to the
// local pointer, so a refusal frees the partly built one.
vxNetTeilstrecke* SectionOf(const vxNetBauteilArray& components) {
  if (components.GetSize() == 0 || !components[0]) return nullptr;
  auto section = std::make_unique<vxNetTeilstrecke>();
  for (INT_PTR i = 0; i < components.GetSize(); ++i)
    if (!section->addBauteil(components[i])) return nullptr;
  // The pipe system is brought up to date once the components are all in, because it works on the
  // complete section.
  AktualisiereRohrsystem(*section);
  return section.release();
}

}  // namespace

// On success the section belongs to the container and the caller's array is emptied, ready for the
// next run. On failure the array keeps its components.
bool vxNetContainer::createTeilstrecke(vxNetBauteilArray& components) {
  vxNetTeilstrecke* section = SectionOf(components);
  if (!section) return false;
  m_sections.Add(section);
  components.RemoveAll();
  return true;
}

// Unlike createTeilstrecke, the caller's array keeps its components on success, so a caller that
// collects the next run in it has to empty it first.
bool vxNetContainer::createLUTeilstrecke(vxNetBauteilArray& components) {
  vxNetTeilstrecke* section = SectionOf(components);
  if (!section) return false;
  m_ventSections.Add(section);
  return true;
}

// The container takes the section over and deletes it in reset. Repeats are not looked for, so a
// section may be handed in once only.
bool vxNetContainer::addTeilstrecke(vxNetTeilstrecke* section) {
  if (!section) return false;
  m_sections.Add(section);
  return true;
}

vxNetTeilstrecke* vxNetContainer::getTeilstreckeAt(INT_PTR index) const { return At(m_sections, index); }
vxNetFliessweg* vxNetContainer::getFliesswegAt(INT_PTR index) const { return At(m_paths, index); }
vxNetAnlage* vxNetContainer::getAnlageAt(INT_PTR index) const { return At(m_installations, index); }

// There is one cursor per list, held in the container. Two nested loops over the same list would
// disturb each other, while loops over different lists can be nested.
vxNetTeilstrecke* vxNetContainer::firstTeilstrecke() { return Step(m_sections, m_sectionCursor, true); }
vxNetTeilstrecke* vxNetContainer::nextTeilstrecke() { return Step(m_sections, m_sectionCursor, false); }
vxNetTeilstrecke* vxNetContainer::firstLUTeilstrecke() { return Step(m_ventSections, m_ventSectionCursor, true); }
vxNetTeilstrecke* vxNetContainer::nextLUTeilstrecke() { return Step(m_ventSections, m_ventSectionCursor, false); }
vxNetFliessweg* vxNetContainer::firstFliessweg() { return Step(m_paths, m_pathCursor, true); }
vxNetFliessweg* vxNetContainer::nextFliessweg() { return Step(m_paths, m_pathCursor, false); }
vxNetFliessweg* vxNetContainer::firstLUFliessweg() { return Step(m_ventPaths, m_ventPathCursor, true); }
vxNetFliessweg* vxNetContainer::nextLUFliessweg() { return Step(m_ventPaths, m_ventPathCursor, false); }

vxNetTeilstrecke* vxNetContainer::findTeilstreckeByBauteilId(const CString& id) const {
  return FirstSection(m_sections, [&](const vxNetTeilstrecke* s) { return s->holdsBauteilId(id); });
}

vxNetTeilstrecke* vxNetContainer::findLUTeilstreckeByBauteilId(const CString& id) const {
  return FirstSection(m_ventSections, [&](const vxNetTeilstrecke* s) { return s->holdsBauteilId(id); });
}

// Searches by membership, not by the component's owner pointer, so it also works before
// assignOwnership has set the owners.
vxNetTeilstrecke* vxNetContainer::findTeilstreckeOf(const vxNetBauteil* component) const {
  return FirstSection(m_sections, [&](const vxNetTeilstrecke* s) { return s->containsBauteil(component); });
}

vxNetTeilstrecke* vxNetContainer::findLUTeilstreckeOf(const vxNetBauteil* component) const {
  return FirstSection(m_ventSections, [&](const vxNetTeilstrecke* s) { return s->containsBauteil(component); });
}

vxNetTeilstrecke* vxNetContainer::findLUTeilstreckeByNummer(int32_t number) const {
  return FirstSection(m_ventSections, [&](const vxNetTeilstrecke* s) { return s->getNumber() == number; });
}

// The owner noted at the component is the quick way. The fallback searches the drainage sections
// alone, so a vent component without an owner gives null.
vxNetTeilstrecke* vxNetContainer::getTeilstreckeOf(const vxNetBauteil* component) const {
  if (!component) return nullptr;
  if (vxNetTeilstrecke* own = component->getTeilstrecke()) return own;
  return findTeilstreckeOf(component);
}

INT_PTR vxNetContainer::resetTeilstreckenMarks() { return ClearMarks(m_sections); }
INT_PTR vxNetContainer::resetLUTeilstreckenMarks() { return ClearMarks(m_ventSections); }
INT_PTR vxNetContainer::resetFliesswegMarks() { return ClearMarks(m_paths); }
INT_PTR vxNetContainer::resetLUFliesswegMarks() { return ClearMarks(m_ventPaths); }

// Adding a known installation again counts as success without a second entry, which matters
// because reset deletes each entry of the list.
bool vxNetContainer::addAnlage(vxNetAnlage* installation) {
  if (!installation) return false;
  for (INT_PTR i = 0; i < m_installations.GetSize(); ++i)
    if (m_installations[i] == installation) return true;
  m_installations.Add(installation);
  return true;
}

// Appends to the caller's array; sorting then covers what was in it before as well, and the result
// is false only if the array is still empty.
bool vxNetContainer::getAnlagen(vxNetAnlageArray& out, bool sorted) const {
  out.Append(m_installations);
  if (sorted) SortAnlagenByName(out);
  return out.GetSize() > 0;
}

int vxNetContainer::fillAnlagenCombo(CComboBox* combo, bool sorted) const {
  if (!combo) return -1;
  vxNetAnlageArray installations;
  getAnlagen(installations, sorted);
  const int selected = AddAnlagenToCombo(*combo, installations, m_current);
  combo->SetCurSel(selected);
  return selected;
}

// Finds the installation for a path by its central component, or makes one. Paths with the same
// central component thus gather in one installation. A path without a central component is
// reported and gets none.
vxNetAnlage* vxNetContainer::getAnlageForFliessweg(vxNetFliessweg* path) {
  if (!path) return nullptr;
  vxNetBauteil* central = path->getZentralBauteil();
  if (!central) {
    const CString text = TranslateModuleText(L"Fließweg ohne gültiges Zentralbauteil gefunden!");
    ReportTo(getReports(), kReportError, kLevelFirst, text, text,
             {.installation = path->getAnlage(), .flowPath = path});
    return nullptr;
  }
  for (INT_PTR i = 0; i < m_installations.GetSize(); ++i)
    if (m_installations[i] && m_installations[i]->getZentralBauteil() == central) {
      // Asking again for the same path is harmless, since addFliessweg enters a path it already
      // holds no second time.
      m_installations[i]->addFliessweg(path);
      return m_installations[i];
    }
  // The path that causes the creation fixes the class. Later paths with the same central component
  // join it whatever their own kind, so a siphonic installation comes about only if its first path
  // is siphonic.
  vxNetAnlage* made = path->isDruckentwaesserung() ? new C3806Anlage : new vxNetAnlage;
  made->setZentralBauteil(central);
  // Fixing elements and sleeves refer to their installation by its central component's handle.
  made->setId(central->getId());
  addAnlage(made);
  made->addFliessweg(path);
  // The first installation made becomes the selected one; an existing selection is kept.
  if (!m_current) m_current = made;
  return made;
}

// Searched from the end, so the installation added last wins if several hold the section. A null
// section is held by none and gives null.
vxNetAnlage* vxNetContainer::findAnlageOfTeilstrecke(const vxNetTeilstrecke* section) const {
  for (INT_PTR i = m_installations.GetSize() - 1; i >= 0; --i)
    if (m_installations[i] && m_installations[i]->containsTeilstrecke(section)) return m_installations[i];
  return nullptr;
}

vxNetAnlage* vxNetContainer::findAnlageOfFliessweg(const vxNetFliessweg* path) const {
  for (INT_PTR i = m_installations.GetSize() - 1; i >= 0; --i)
    if (m_installations[i] && m_installations[i]->containsFliessweg(path)) return m_installations[i];
  return nullptr;
}

// Searched from the front, unlike the section and path lookups: a component held by two
// installations, such as a pressure transition between them, gives the one added first.
vxNetAnlage* vxNetContainer::findAnlageOfBauteil(const vxNetBauteil* component) const {
  for (INT_PTR i = 0; i < m_installations.GetSize(); ++i)
    if (m_installations[i] && m_installations[i]->containsBauteil(component)) return m_installations[i];
  return nullptr;
}

bool vxNetContainer::getExtents(vxBaseExtents& box) const {
  for (INT_PTR i = 0; i < m_installations.GetSize(); ++i)
    if (m_installations[i]) m_installations[i]->getExtents(box);
  return true;
}

bool vxNetContainer::prepareAnlagen() {
  for (INT_PTR i = 0; i < m_installations.GetSize(); ++i)
    if (m_installations[i]) m_installations[i]->prepareCalculation();
  return true;
}

void vxNetContainer::countFliesswege() {
  m_gravityCount = m_siphonicCount = 0;
  // The conditional picks the counter itself, so one increment serves both kinds. Null paths are
  // not counted.
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i)
    if (m_paths[i]) ++(m_paths[i]->isDruckentwaesserung() ? m_siphonicCount : m_gravityCount);
}

// Names are not checked for repeats, and findLayerGruppe returns the first group of a name, so a
// second group with the same name would not be found.
bool vxNetContainer::addLayerGruppe(const CString& name, const CString& key, const CStringList& defaults) {
  auto* group = new vxNetLayerGruppe;
  group->init(name, key, defaults);
  m_layerGroups.Add(group);
  return true;
}

vxNetLayerGruppe* vxNetContainer::findLayerGruppe(const CString& name) const {
  for (INT_PTR i = 0; i < m_layerGroups.GetSize(); ++i)
    if (m_layerGroups[i]->getName() == name) return m_layerGroups[i];
  return nullptr;
}

void vxNetContainer::createTextLayerGruppe() {
  CStringList layers;
  HostTextLayers(layers);
  addLayerGruppe(kTextGroup, L"LAYER_AW_TEXT", layers);
}

// Changes the defaults of the existing group in place, so pointers to the group stay valid.
// Without a group nothing happens.
void vxNetContainer::updateTextLayers() {
  CStringList layers;
  HostTextLayers(layers);
  if (vxNetLayerGruppe* group = findLayerGruppe(kTextGroup)) group->setDefaultLayers(layers);
}

// Gathers the figures of the whole network in three passes: paths by kind of water, drainage
// sections by medium, then the vent sections. Both records are reset first, so repeated calls do
// not add up.
void vxNetContainer::calculateNetzDaten() {
  CNetzDaten& n = m_netzDaten;
  n.reset();
  m_luNetzDaten.reset();
  // Replaces the record only for a strictly longer path, so the earlier of two equally long ones
  // stays, and length and height belong to the same path.
  const auto record = [](vxNetFliessweg* path, vxNetFliessweg*& longest, float& length, float& height) {
    if (path->getLength() <= length) return;
    longest = path;
    length = path->getLength();
    height = path->getHeightDifference();
  };
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) {
    vxNetFliessweg* path = m_paths[i];
    // The medium of the section the path starts in (its water: foul, rain), else its start's.
    const vxNetTeilstrecke* first = path ? path->lastTeilstrecke() : nullptr;
    // A null path gives 0 and is skipped by the next line, which is why the code after it can use
    // the path without another test.
    const int m = first && (first->getMedium() & AW_MED_MISCH) ? first->getMedium() : path ? path->getStartMedium() : 0;
    if (m == 0 || (m & (AW_MED_LUEFTUNG | AW_MED_DRUCKENTWAESSERUNG))) continue;
    // A path carrying both waters counts twice, once as rain and once as foul, and can be the
    // longest of both. A pure rain path leaves at the continue; what has no rain part counts as
    // foul.
    if (m & AW_MED_REGEN) {
      ++n.rainPaths;
      record(path, n.longestRain, n.longestRainLength, n.longestRainHeight);
      if ((m & AW_MED_SCHMUTZ) == 0) continue;
    }
    ++n.foulPaths;
    record(path, n.longestFoul, n.longestFoulLength, n.longestFoulHeight);
  }
  // A high starting value lets the first real width take its place in the minimum; it remains if
  // no section has a width above 0.
  n.smallestDn = 10000;
  n.smallestSlope = static_cast<float>(DBL_MAX);  // infinity until a slope above 0 is met
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
    const vxNetTeilstrecke* s = m_sections[i];
    if (!s || (s->getMedium() & (AW_MED_LUEFTUNG | AW_MED_DRUCKENTWAESSERUNG))) continue;
    const int32_t parts = static_cast<int32_t>(s->getBauteile().GetSize());
    // Mixed needs the full set of bits and is asked first. A section with only part of them falls
    // through to rain or foul, so unlike a path it is counted in one group alone.
    if ((s->getMedium() & AW_MED_MISCH) == AW_MED_MISCH) {
      ++n.mixedSections;
      n.mixedComponents += parts;
    } else if (s->getMedium() & AW_MED_REGEN) {
      ++n.rainSections;
      n.rainComponents += parts;
    } else {
      ++n.foulSections;
      n.foulComponents += parts;
    }
    const int dn = s->getNennweite();
    n.largestDn = static_cast<int16_t>(std::max<int>(n.largestDn, dn));
    // Sections without a width are left out of the minimum: widths 0, 100 and 70 give 70, not 0.
    if (dn > 0) n.smallestDn = static_cast<int16_t>(std::min<int>(n.smallestDn, dn));
    const float slope = static_cast<float>(s->getGefaelle());
    // Slopes of 0.5 and more, such as steep or vertical pieces, stay out of this maximum. Slopes
    // 0.01, 0.02 and 1.0 give a largest small slope of 0.02 and a smallest slope of 0.01.
    if (slope < 0.5f) n.largestSmallSlope = std::max(n.largestSmallSlope, slope);
    if (slope > 0.0f) n.smallestSlope = std::min(n.smallestSlope, slope);
    n.totalLength += static_cast<float>(s->getLength());
    n.totalHeight += static_cast<float>(s->getHeightDifference());
  }
  CLuNetzDaten& v = m_luNetzDaten;
  v.paths = static_cast<int32_t>(m_ventPaths.GetSize());
  v.sections = static_cast<int32_t>(m_ventSections.GetSize());
  v.smallestDn = 10000;
  for (INT_PTR i = 0; i < m_ventSections.GetSize(); ++i) {
    const vxNetTeilstrecke* s = m_ventSections[i];
    if (!s) continue;
    v.components += static_cast<int32_t>(s->getBauteile().GetSize());
    // These are flags, not counts: several sections of one kind still give 1. Kinds 1 and 2 share
    // the main vent flag, and unknown kinds set none.
    switch (s->getLueftungsart()) {
      case 1:
      case 2: v.mainVent = 1; break;
      case 3: v.directSecondary = 1; break;
      case 4: v.indirectSecondary = 1; break;
      case 5: v.reliefVent = 1; break;
      case 6: v.secondary = 1; break;
      case 7: v.valveMain = 1; break;
      case 8: v.valveDirect = 1; break;
      case 9: v.valveIndirect = 1; break;
      case 10: v.valveRelief = 1; break;
      default: break;
    }
    const int dn = s->getNennweite();
    v.largestDn = static_cast<int16_t>(std::max<int>(v.largestDn, dn));
    v.smallestDn = static_cast<int16_t>(std::min<int>(v.smallestDn, dn));
    v.totalLength += static_cast<float>(s->getLength());
    v.totalHeight += static_cast<float>(s->getHeightDifference());
  }
}

// Looks at the paths outlet by outlet. Where siphonic and gravity paths end at the same component,
// each siphonic one needs a pressure transition. Two siphonic paths with one transition between
// them plus a gravity path fail, because 1 is less than 2.
bool vxNetContainer::checkDruckuebergaenge() const {
  std::vector<const vxNetBauteil*> outlets;
  std::unordered_set<const vxNetBauteil*> seen;
  int siphonic = 0;
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) {
    if (!m_paths[i]) continue;
    if (m_paths[i]->isDruckentwaesserung()) ++siphonic;
    const vxNetBauteil* outlet = m_paths[i]->getEndBauteil();
    // The set filters repeats while the vector keeps the order in which outlets are first met.
    if (outlet && seen.insert(outlet).second) outlets.push_back(outlet);
  }
  // A network without siphonic paths needs no transition, so the comparison per outlet is skipped.
  if (siphonic == 0) return true;
  for (const vxNetBauteil* outlet : outlets) {
    int pressure = 0, withTransition = 0, gravity = 0;
    for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) {
      const vxNetFliessweg* path = m_paths[i];
      if (!path || path->getEndBauteil() != outlet) continue;
      if (!path->isDruckentwaesserung()) {
        ++gravity;
        continue;
      }
      ++pressure;
      if (path->findBauteilByType(AW_APPARAT, AW_APP_DRUCKUEBERGANG)) ++withTransition;
    }
    // An outlet reached by siphonic paths alone passes even without a transition, since no two
    // kinds meet there.
    if (pressure > 0 && gravity > 0 && withTransition < pressure) return false;
  }
  return true;
}

// Turns the failed check into a report for the user and sets the network state in the
// configuration to 0, so a failure changes more than the return value.
bool vxNetContainer::checkMixedNetworks() {
  if (checkDruckuebergaenge()) return true;
  ReportTo(
      getReports(), kReportError, kLevelFirst, TranslateModuleText(L"Kein Druckübergangsbauteil gefunden"),
      TranslateModuleText(L"Das gemischte Netz (Druckentwässerung/ Schmutzwasser) enthält kein Druckübergangsbauteil!"),
      {});
  if (C12056Config* config = GetAwConfig()) config->netState = 0;
  return false;
}

// Goes over drainage and vent sections alike and sets back the components' medium, group share and
// visited flag along with the level, so values from an earlier run do not carry over.
void vxNetContainer::resetTeilstreckenLevels() {
  for (const vxNetTeilstreckeArray* sections : {&m_sections, &m_ventSections})
    for (INT_PTR i = 0; i < sections->GetSize(); ++i) {
      vxNetTeilstrecke* s = (*sections)[i];
      if (!s) continue;
      s->setLevel(0);
      for (INT_PTR j = 0; j < s->getBauteile().GetSize(); ++j) {
        vxNetBauteil* c = s->getBauteile()[j];
        if (!c) continue;
        c->initMedium();
        c->setGroupShare(0);
        c->setVisited(false);
      }
    }
}

// The result tells whether there was a component at all, not whether a colour changed. A component
// listed in two sections is visited twice, which does no harm: once restored it has no remembered
// colour left.
bool vxNetContainer::restoreColors() {
  bool met = false;
  for (INT_PTR i = 0; i < m_installations.GetSize(); ++i) {
    const vxNetAnlage* installation = m_installations[i];
    if (!installation) continue;
    for (const vxNetTeilstreckeArray* sections : {&installation->getTeilstrecken(), &installation->getLuTeilstrecken()})
      for (INT_PTR j = 0; j < sections->GetSize(); ++j)
        for (INT_PTR k = 0; (*sections)[j] && k < (*sections)[j]->getBauteile().GetSize(); ++k)
          if (vxNetBauteil* c = (*sections)[j]->getBauteile()[k]) {
            met = true;
            c->restoreColor();
          }
  }
  return met;
}

// True means go on, false means stop. With nothing to report it is true; without asking, a
// reported start is enough to stop.
bool vxNetContainer::reportMehrdeutigeAnfaenge(const vxNetBauteilArray& starts, bool ask) {
  if (starts.GetSize() == 0 || !starts[0]) return true;
  CADWrapper* cad = CadInterface::Get();
  const CString title = TranslateModuleText(L"Ein Abwassernetz enthält keinen eindeutigen Anfang.");
  const CString text = TranslateModuleText(L"Anfangsbauteil ist kein eindeutiger Anfang in diesem Netz.");
  for (INT_PTR i = 0; i < starts.GetSize(); ++i) {
    vxNetBauteil* start = starts[i];
    if (!start) continue;
    if (cad) cad->insertReportSymbol(start->getPosition(), L"error");
    // The level follows the position in the array, beginning at 1 for the first entry; null
    // entries use up a number too.
    ReportTo(getReports(), kReportError, static_cast<ReportLevel>(i + 1), title, text, {.component = start});
  }
  if (cad) cad->updateDisplay();
  if (!ask) return false;
  CWaitMessage* wait = GetWaitMessage();
  // The wait window is taken away while the question is open and brought back afterwards, whatever
  // the answer.
  if (wait) wait->Hide();
  const int answer = ShowModuleMessageBox(
      text + L"\n\n" + TranslateModuleText(L"Soll die Erfassung abgebrochen werden?"), MB_YESNO | MB_ICONQUESTION);
  if (wait) wait->Show();
  // The question is whether to abort, so No is the answer that lets the capture continue.
  return answer == IDNO;
}

vxNetBauteil* vxNetContainer::findHighestBauteil(const vxNetBauteilArray& components) const {
  const bool alongZ = AwHeightAlongZ();
  vxNetBauteil* highest = nullptr;
  double top = 0.0;
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* c = components[i];
    for (int k = 0; c && k < c->getAnschlussCount(); ++k) {
      const vxNetAnschluss* connection = c->getAnschlussAt(k);
      if (!connection) continue;
      const double h = Height(connection->position, alongZ);
      // The first connection is taken whatever its height, so negative heights work: -3.2 and -1.0
      // give the component at -1.0. On a tie the earlier component stays, and one without
      // connections cannot be chosen.
      if (!highest || h > top) {
        highest = c;
        top = h;
      }
    }
  }
  return highest;
}

// A ventilation valve goes to the vent side by its type, even if its medium says otherwise. The
// result speaks of the other components only: a network of vents alone gives false when that array
// was empty before.
bool SplitLueftungsBauteile(vxNetBauteilArray& others, vxNetBauteilArray& vent) {
  if (const vxNetBauteilPool* pool = ModuleComponentPool())
    for (INT_PTR i = 0; i < pool->getBauteile().GetSize(); ++i) {
      vxNetBauteil* c = pool->getBauteile()[i];
      if (!c) continue;
      const bool isVent = (c->getMedium() & AW_MED_LUEFTUNG) || c->getTypeCode() == AW_BELUEFTUNGSVENTIL;
      (isVent ? vent : others).Add(c);
    }
  return others.GetSize() > 0;
}

// A sub-type of -1 accepts every sub-type. Matches are appended, so the result is also true if the
// output held components before the call.
bool CollectBauteileOfType(const vxNetBauteilArray& in, vxNetBauteilArray& out, int32_t type, int32_t subType) {
  for (INT_PTR i = 0; i < in.GetSize(); ++i) {
    vxNetBauteil* c = in[i];
    if (c && c->getTypeCode() == type && (subType == -1 || c->getSubType() == subType)) out.Add(c);
  }
  return out.GetSize() > 0;
}

// Moves starts that share a network from the input to the output. With A and B connected and C
// apart, the output gets A and B and the input keeps C.
void FindConnectedStartBauteile(vxNetBauteilArray& starts, vxNetBauteilArray& out) {
  std::unordered_set<vxNetBauteil*> work;
  for (INT_PTR i = 0; i < starts.GetSize(); ++i)
    if (starts[i]) {
      work.insert(starts[i]);
      starts[i]->setVisited(false);
    }
  std::unordered_set<vxNetBauteil*> taken;
  for (INT_PTR i = 0; i < starts.GetSize(); ++i) {
    vxNetBauteil* start = starts[i];
    // A start reached from an earlier one is marked visited and skipped, so a connected group is
    // walked once, however many starts it has.
    if (!start || start->isVisited()) continue;
    start->setVisited(true);
    std::set<vxNetBauteil*> reached;
    start->collectConnected(reached);
    for (INT_PTR j = 0; j < starts.GetSize(); ++j) {
      vxNetBauteil* other = starts[j];
      // With three connected starts, the first finds the second and then the third in the same
      // inner loop; the others remain in the work set until their own turn, so none is missed.
      if (!other || other == start || !reached.count(other) || !work.count(other)) continue;
      other->setVisited(true);
      work.erase(other);
      work.erase(start);
      if (taken.insert(start).second) out.Add(start);
      if (taken.insert(other).second) out.Add(other);
    }
  }
  // Runs from the back because RemoveAt moves up the entries behind the removed one.
  for (INT_PTR i = starts.GetSize() - 1; i >= 0; --i)
    if (taken.count(starts[i])) starts.RemoveAt(i);
}

// The output is set in both cases, to null without a pool or a match, so no old pointer is left in
// it.
bool LookupBauteil(const CString& id, vxNetBauteil*& component) {
  const vxNetBauteilPool* pool = ModuleComponentPool();
  component = pool ? pool->findBauteil(id) : nullptr;
  return component != nullptr;
}

// False covers two cases: no component with this id, and a component that has no section assigned
// yet.
bool LookupTeilstreckeOfBauteil(const CString& id, vxNetTeilstrecke*& section) {
  vxNetBauteil* component = nullptr;
  section = LookupBauteil(id, component) ? component->getTeilstrecke() : nullptr;
  return section != nullptr;
}

int GetNetLayers(CStringList& layers) {
  const C12056Config* config = GetAwConfig();
  return config ? config->getNetLayers(layers) : 0;
}

namespace {

void ReportUnsavedSection(vxNetTeilstrecke* section) {
  CStringArray ids;
  section->getBauteilIds(ids);
  CString text;
  for (INT_PTR j = 0; j < ids.GetSize(); ++j) text += (j ? L", " : L"") + ids[j];
  ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Daten an Bauteile speichern"), text, {.section = section});
}

// Every component that stores records has its element in the drawing.
bool ElementsPresent(const vxNetTeilstrecke* section, CADWrapper* cad) {
  for (INT_PTR i = 0; i < section->getBauteile().GetSize(); ++i) {
    const vxNetBauteil* c = section->getBauteile()[i];
    // Only pipes and components with technical data are tested; another component whose element is
    // missing does not stop the save.
    if (c && (c->isRohr() || c->getTecData()) && !cad->isValidObject(c->getId())) return false;
  }
  return true;
}

}  // namespace

// Writes the drainage sections' data to their components inside one transaction and stops at the
// first failure. Vent sections are not part of this save.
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
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show(TranslateModuleText(L"Daten an Bauteile speichern..."), 0);
  const INT_PTR count = m_sections.GetSize();
  for (INT_PTR i = 0; i < count; ++i) {
    // The count cannot be 0 inside the loop, so the division holds; with four sections the display
    // shows 0, 25, 50 and 75.
    if (wait) wait->SetProzent(static_cast<int>(i * 100 / count));
    vxNetTeilstrecke* section = m_sections[i];
    if (!section || section->saveToBauteile()) continue;
    // The transaction is ended and the wait window hidden before the report is made, and the
    // sections after the failing one are not tried.
    transaction.end(1, 1);
    if (wait) wait->Hide();
    ReportUnsavedSection(section);
    return false;
  }
  if (wait) wait->Hide();
  transaction.end(0, 1);
  return true;
}

// Maps a section to the positions of the paths that contain it. If path 0 has s1, s2 and path 2
// has s2, then s2 gives 0, 2. The positions refer to the array passed in, so sorting or changing
// it makes the index stale.
vxNetContainer::SectionPathIndex vxNetContainer::indexPathsBySection(const vxNetFliesswegArray& paths) {
  SectionPathIndex index;
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (!paths[p]) continue;
    const vxNetTeilstreckeArray& sections = paths[p]->getTeilstrecken();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      // Paths are taken in rising order, so a repeat within one path can only be the last entry;
      // comparing with it is enough to keep the positions unique and sorted.
      std::vector<INT_PTR>& holders = index[sections[i]];
      if (holders.empty() || holders.back() != p) holders.push_back(p);
    }
  }
  return index;
}
