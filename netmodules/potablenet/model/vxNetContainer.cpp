// The network container: its lookups, layer groups, installation lists and
// the module's current container.
#include "netmodel/vxNetContainer.h"

#include <afx/ui/controls.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/AnlagenHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetLayerGruppe.h>
#include <netframework/vxReportUtil.h>

#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"

namespace {

// Keeps one potable water network in memory: supply, circulation and ring lists of flow paths and
// sections, plus installations, controllers and text layer groups. Lookups by id go through the
// flow paths first, then the ring sections, then the controllers, while lookups by component
// pointer scan the section lists directly. Most lists hold owned raw pointers, which the
// destructor and clearZirkulation delete. The free functions at the end reach the current
// container and the module settings and do nothing when these are absent.
constexpr const wchar_t* kTextGroup = L"Texte";

template <class T>
void DeleteAll(CArray<T*, T*>& items) {
  // Null entries are harmless here, but a pointer held twice would be deleted twice, so each
  // object may stand in an owned list once.
  for (INT_PTR i = items.GetSize() - 1; i >= 0; --i) delete items[i];
  items.RemoveAll();
}

void HostTextLayers(CStringList& layers) {
  // Without a CAD host the list stays as the caller passed it.
  if (CADWrapper* cad = CadInterface::Get()) cad->getTextLayerNames(GetNetModuleNumber(), layers, true);
}

vxNetTeilstrecke* FirstHolding(const vxNetTeilstreckeArray& sections, const vxNetBauteil* component) {
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i] && sections[i]->containsBauteil(component)) return sections[i];
  return nullptr;
}

vxNetTeilstrecke* FirstHoldingId(const vxNetTeilstreckeArray& sections, const CString& id) {
  // Needed only as the output argument of the search; callers get the section, not the component.
  vxNetBauteil* found = nullptr;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i] && sections[i]->findBauteilById(id, found)) return sections[i];
  return nullptr;
}

bool FindPathHolding(const vxNetFliesswegArray& paths, const CString& id, vxNetFliessweg*& path) {
  vxNetTeilstrecke* section = nullptr;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    if (!paths[i] || !paths[i]->findTeilstreckeByBauteilId(id, section)) continue;
    // The output is written on a hit alone, so a caller can chain searches over several lists and
    // keep its old value if all of them fail.
    path = paths[i];
    return true;
  }
  return false;
}

}  // namespace

vxNetContainer::vxNetContainer() { createDefaultLayerGruppen(); }

vxNetContainer::~vxNetContainer() {
  // These four lists are emptied without deleting what they point to.
  m_netStarts.RemoveAll();
  m_netEnds.RemoveAll();
  m_teilnetzEnden.RemoveAll();
  m_teilnetzStarts.RemoveAll();
  // Deleting a flow path leaves its sections alive, because its destructor just empties its own
  // lists. The sections are therefore deleted from their own list, once each, however many paths
  // share them.
  DeleteAll(m_fliesswege);
  DeleteAll(m_teilstrecken);
  DeleteAll(m_ringFliesswege);
  DeleteAll(m_ringTeilstrecken);
  DeleteAll(m_anlagen);
  DeleteAll(m_layerGruppen);
  delete m_reports;
  m_reports = nullptr;
  clearZirkulation();
}

vxReportUtil& vxNetContainer::getReports() {
  // Created on first request and kept until the destructor, so the returned reference must not
  // outlive the container.
  if (!m_reports) m_reports = new vxReportUtil;
  return *m_reports;
}

int vxNetContainer::addFliessweg(vxNetFliessweg* path) {
  if (!path) return 0;
  // The container takes ownership from here on. There is no check for duplicates, so a path must
  // be added once.
  m_fliesswege.Add(path);
  return 1;
}

int vxNetContainer::addZirkFliessweg(vxNetFliessweg* path) {
  if (!path) return 0;
  // Paths in this list are deleted by clearZirkulation, which can be well before the container
  // itself goes.
  m_zirkFliesswege.Add(path);
  return 1;
}

int vxNetContainer::addRingFliessweg(vxNetFliessweg* path) {
  if (!path) return 0;
  m_ringFliesswege.Add(path);
  return 1;
}

bool vxNetContainer::findFliesswegByBauteilId(const CString& id, vxNetFliessweg*& path) const {
  // Circulation paths win: an id found on both a circulation and a supply path yields the
  // circulation path. Ring paths are not searched.
  return FindPathHolding(m_zirkFliesswege, id, path) || FindPathHolding(m_fliesswege, id, path);
}

bool vxNetContainer::findTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section) const {
  vxNetFliessweg* path = nullptr;
  if (findFliesswegByBauteilId(id, path) && path->findTeilstreckeByBauteilId(id, section)) return true;
  // Reached when no supply or circulation path holds the id; ring sections are searched through
  // their own list, not through ring paths.
  vxNetTeilstrecke* ring = FirstHoldingId(m_ringTeilstrecken, id);
  if (!ring) return false;
  section = ring;
  return true;
}

vxNetBauteil* vxNetContainer::findControllerById(const CString& id) const {
  for (INT_PTR i = 0; i < m_regler.GetSize(); ++i)
    if (m_regler[i] && m_regler[i]->getId() == id) return m_regler[i];
  return nullptr;
}

bool vxNetContainer::lookupBauteil(const CString& id, vxNetBauteil*& component) const {
  vxNetTeilstrecke* section = nullptr;
  if (findTeilstreckeByBauteilId(id, section) && section->findBauteilById(id, component)) return true;
  // Controllers are kept in a list of their own, so they are tried after the sections.
  vxNetBauteil* controller = findControllerById(id);
  if (!controller) return false;
  component = controller;
  return true;
}

vxNetTeilstrecke* vxNetContainer::findTeilstreckeOf(const vxNetBauteil* component) const {
  if (!component) return nullptr;
  // The order is supply, circulation, ring, unlike the id lookup, which tries circulation before
  // supply. It also finds sections that are on no flow path.
  for (const vxNetTeilstreckeArray* sections : {&m_teilstrecken, &m_zirkTeilstrecken, &m_ringTeilstrecken})
    if (vxNetTeilstrecke* section = FirstHolding(*sections, component)) return section;
  return nullptr;
}

vxNetTeilstrecke* vxNetContainer::findTeilstreckeByBauteilName(const CString& id) const {
  for (const vxNetTeilstreckeArray* sections : {&m_teilstrecken, &m_zirkTeilstrecken, &m_ringTeilstrecken}) {
    for (INT_PTR i = 0; i < sections->GetSize(); ++i) {
      vxNetTeilstrecke* section = (*sections)[i];
      if (!section) continue;
      for (INT_PTR j = 0; j < section->getBauteilCount(); ++j) {
        const vxNetBauteil* component = section->getBauteilAt(j);
        // Compares the component's id, despite the method's name, and looks at each section's
        // direct components.
        if (component && component->getId() == id) return section;
      }
    }
  }
  return nullptr;
}

vxNetLayerGruppe* vxNetContainer::findLayerGruppe(const CString& name) const {
  for (INT_PTR i = 0; i < m_layerGruppen.GetSize(); ++i)
    if (m_layerGruppen[i]->getName() == name) return m_layerGruppen[i];
  return nullptr;
}

bool vxNetContainer::addLayerGruppe(const CString& name, const CString& key, const CStringList& defaults) {
  auto* group = new vxNetLayerGruppe;
  group->init(name, key, defaults);
  m_layerGruppen.Add(group);
  return m_layerGruppen.GetSize() > 0;
}

void vxNetContainer::createDefaultLayerGruppen() {
  CStringList layers;
  HostTextLayers(layers);
  // The group is created even when no host supplied layers; RefreshTextLayerGruppe finds it by the
  // same name and sets the layers again.
  addLayerGruppe(kTextGroup, L"LAYER_TW_TEXT", layers);
}

bool vxNetContainer::getExtents(vxBaseExtents& box) const {
  // Circulation installations are not asked. With no installations the box stays unchanged and the
  // result is still true.
  for (INT_PTR i = m_anlagen.GetSize() - 1; i >= 0; --i)
    if (m_anlagen[i]) m_anlagen[i]->getExtents(box);
  return true;
}

bool vxNetContainer::collectAnlagen(vxNetAnlageArray& installations, bool sorted) const {
  for (INT_PTR i = 0; i < m_anlagen.GetSize(); ++i) installations.Add(m_anlagen[i]);
  for (INT_PTR i = 0; i < m_zirkAnlagen.GetSize(); ++i) installations.Add(m_zirkAnlagen[i]);
  // Sorts the whole array, including entries the caller had put in before.
  if (sorted) SortAnlagenByName(installations);
  // Tells whether the container has installations, not whether the array has entries: two passed
  // in and none held here gives false.
  return m_anlagen.GetSize() + m_zirkAnlagen.GetSize() > 0;
}

int vxNetContainer::fillAnlagenCombo(CComboBox* combo, bool sorted) const {
  if (!combo) return -1;
  vxNetAnlageArray installations;
  collectAnlagen(installations, sorted);
  const int selected = AddAnlagenToCombo(*combo, installations, m_currentAnlage);
  combo->SetCurSel(selected);
  return selected;
}

INT_PTR vxNetContainer::getVirtualsOfParent(const CString& pipeId, vxNetBauteilArray& virtuals) const {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return 0;
  CArray<parentAndVirtuals*, parentAndVirtuals*>& parents = pool->getParents();
  for (INT_PTR i = 0; i < parents.GetSize(); ++i) {
    const parentAndVirtuals* entry = parents[i];
    if (!entry || !entry->getParent() || entry->getParent()->getId() != pipeId) continue;
    // Copy replaces the caller's array, whereas a search without a match returns 0 and leaves its
    // old contents in place.
    virtuals.Copy(entry->getVirtuals());
    return virtuals.GetSize();
  }
  return 0;
}

INT_PTR vxNetContainer::collectParentPipes(vxNetBauteilArray& pipes) const {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return 0;
  CArray<parentAndVirtuals*, parentAndVirtuals*>& parents = pool->getParents();
  INT_PTR count = 0;
  for (INT_PTR i = 0; i < parents.GetSize(); ++i) {
    if (!parents[i] || !parents[i]->getParent()) continue;
    pipes.Add(parents[i]->getParent());
    // Counts what this call appended: with two pipes already in the array and three entries, one
    // lacking a parent, it returns 2 and the array holds 4.
    ++count;
  }
  return count;
}

void vxNetContainer::clearZirkulation() {
  DeleteAll(m_zirkFliesswege);
  DeleteAll(m_zirkTeilstrecken);
  DeleteAll(m_zirkAnlagen);
  // The current circulation installation may be one of those just deleted, so the pointer must not
  // survive them.
  m_currentZirkAnlage = nullptr;
}

void RefreshTextLayerGruppe() {
  vxNetContainer* container = GetNetContainer();
  vxNetLayerGruppe* group = container ? container->findLayerGruppe(kTextGroup) : nullptr;
  if (!group) return;
  CStringList layers;
  HostTextLayers(layers);
  group->setDefaultLayers(layers);
}

int GetNetLayers(CStringList& layers) {
  C1988Config* settings = GetModuleSettings();
  return settings ? settings->getNetLayers(layers) : 0;
}
