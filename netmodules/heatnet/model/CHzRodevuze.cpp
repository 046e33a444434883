// The captured heating network: ownership of its installations and report list, the passes over
// all sections and flow paths, the installation list box, and the module's one network.
#include "netmodel/CHzRodevuze.h"

#include <algorithm>
#include <vector>

#include <afx/ui/controls.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetLayerGruppe.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetIterator.h"

namespace {

// Holds the one network. As a static inside the function it is created at first use; the reference
// lets SetHzNetwork replace its content.
std::unique_ptr<CHzRodevuze>& Network() {
  static std::unique_ptr<CHzRodevuze> network;
  return network;
}

}  // namespace

CHzRodevuze::CHzRodevuze() { initTextLayerGruppe(); }

// Besides the content that clear removes, the network owns the virtual records and the layer
// groups. Both survive a clear and are deleted only here or, for the records, by
// deleteVirtualRecords.
CHzRodevuze::~CHzRodevuze() {
  deleteVirtualRecords();
  clear();
  for (vxNetLayerGruppe* group : m_layerGroups) delete group;
  m_layerGroups.RemoveAll();
}

// Deletes the installations and the report list. The other arrays are only emptied, as they do not
// own their entries, and the current installation is reset so that it does not point to a deleted
// one. The network can be filled again afterwards.
void CHzRodevuze::clear() {
  for (vxNetAnlage* installation : m_anlagen) delete installation;
  m_anlagen.RemoveAll();
  m_current = nullptr;
  m_consumers.RemoveAll();
  m_starts.RemoveAll();
  m_heatExchangers.RemoveAll();
  m_decouplers.RemoveAll();
  m_reports.reset();
}

// Created on first request. The pointer is valid until the next clear, so callers should fetch it
// anew rather than keep it.
vxReportUtil* CHzRodevuze::getReports() {
  if (!m_reports) m_reports = std::make_unique<vxReportUtil>();
  return m_reports.get();
}

// Takes ownership: clear deletes the installation, so it must be allocated with new and added only
// once. It must not be null.
void CHzRodevuze::addAnlage(vxNetAnlage* installation) {
  installation->setNetwork(this);
  m_anlagen.Add(installation);
}

// The group belongs to the network from here on and is deleted with it.
void CHzRodevuze::addLayerGruppe(vxNetLayerGruppe* group) { m_layerGroups.Add(group); }

vxNetLayerGruppe* CHzRodevuze::findLayerGruppe(const CString& name) const {
  for (vxNetLayerGruppe* group : m_layerGroups)
    if (group->getName() == name) return group;
  return nullptr;
}

// Sets section only when the component is found, at the first section that contains it; otherwise
// the caller's pointer keeps its value.
bool CHzRodevuze::findTeilstreckeOfBauteil(const CString& id, vxNetTeilstrecke*& section) const {
  vxNetBauteil* component = nullptr;
  vxNetTeilstreckenIterator sections(this);
  for (vxNetTeilstrecke* s = sections.first(); s; s = sections.next())
    if (s->findBauteil(id, component)) {
      section = s;
      return true;
    }
  return false;
}

// Returns a list kept in the network and refilled at each call. A reference held from an earlier
// call therefore changes with the next one, and adding or deleting installations does not update
// it until then.
const vxNetTeilstreckeArray& CHzRodevuze::getTeilstrecken() const {
  m_allSections.RemoveAll();
  vxNetTeilstreckenIterator sections(this);
  for (vxNetTeilstrecke* s = sections.first(); s; s = sections.next()) m_allSections.Add(s);
  return m_allSections;
}

// Refilled at each call like the list of sections, with the paths in the order of the
// installations.
const vxNetFliesswegArray& CHzRodevuze::getFliesswege() const {
  m_allPaths.RemoveAll();
  for (const vxNetAnlage* a : m_anlagen)
    if (a) m_allPaths.Append(a->getFliesswege());
  return m_allPaths;
}

int CHzRodevuze::getNetState() const {
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c ? c->netState : 0;
}

// Three complete passes, since each builds on the one before: the pressure loss needs the adjusted
// dimensions, and the paths sum up the losses of their sections. Merging the loops would let a
// section be calculated while others still have old dimensions.
bool CHzRodevuze::prepareAllSections() {
  vxNetTeilstreckenIterator sections(this);
  for (vxNetTeilstrecke* s = sections.first(); s; s = sections.next()) s->adjustDimensions();
  for (vxNetTeilstrecke* s = sections.first(); s; s = sections.next()) s->calculatePressureLoss();
  vxNetFliesswegIterator paths(this);
  for (vxNetFliessweg* p = paths.first(); p; p = paths.next()) p->sumSections(-1);
  return true;
}

void CHzRodevuze::showControlLevels() const {
  for (const vxNetAnlage* installation : m_anlagen)
    if (installation)
      for (const vxHzIndependSection* part : installation->getIndependSections())
        if (part) part->markControlLevels();
}

// Gives paths, sections and the components of the sections the same mark, so that a later walk
// through the network starts from a uniform state.
void CHzRodevuze::setAllVisited(bool visited) {
  vxNetFliesswegIterator paths(this);
  for (vxNetFliessweg* p = paths.first(); p; p = paths.next()) p->setMarked(visited);
  vxNetTeilstreckenIterator sections(this);
  for (vxNetTeilstrecke* s = sections.first(); s; s = sections.next()) {
    s->setMarked(visited);
    for (vxNetBauteil* c : s->getBauteile()) c->setVisited(visited);
  }
}

// True if the pool held at least one component, not whether a colour really changed.
bool CHzRodevuze::restoreColors(vxNetBauteilPool* pool) {
  if (!pool) return false;
  bool any = false;
  for (vxNetBauteil* c = pool->firstBauteil(); c; c = pool->nextBauteil()) {
    c->restoreColor();
    any = true;
  }
  return any;
}

// One transaction spans all sections. A section that fails makes the result false but does not
// stop the others.
bool CHzRodevuze::saveDataToBauteile() {
  CProjectTransaction transaction(kTransactionCommit, false);
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show(TranslateModuleText(L"Daten an Bauteile speichern..."), 0);
  vxNetTeilstreckenIterator sections(this);
  const INT_PTR count = sections.getCount();
  bool ok = true;
  for (INT_PTR i = 0; i < count; ++i) {
    if (!sections.getAt(i)->saveValuesToPipes()) ok = false;
    // Shows the share of sections before this one: with four sections 0, 25, 50 and 75. A count of
    // 0 does not reach the division, as the loop is then skipped.
    if (wait) wait->SetProzent(static_cast<int>(static_cast<double>(i) / static_cast<double>(count) * 100.0));
  }
  if (wait) wait->Hide();
  return ok;
}

// Builds the entries first and sorts them before they go into the box. Returns the index of the
// current installation, or -1 if it is not among them.
int CHzRodevuze::fillAnlagenCombo(CComboBox& box, bool sort) {
  struct Entry {
    CString text;
    CString sortKey;
    vxNetAnlage* installation;
  };
  std::vector<Entry> entries;
  int unnamed = 0;
  for (vxNetAnlage* installation : m_anlagen) {
    const CString name = installation->getDisplayName();
    Entry e{name, name, installation};
    if (name.IsEmpty()) {
      // Numbered in the order of the network, before sorting, so a number does not depend on
      // whether the list is sorted.
      e.text.Format(TranslateModuleText(L"Unbenannte Anlage %d").GetString(), ++unnamed);
      // The key leaves out the number. All unnamed installations are then equal, and the stable
      // sort keeps them in numerical order; by text, 10 would come before 2.
      e.sortKey = TranslateModuleText(L"Unbenannte Anlage");
    }
    entries.push_back(e);
  }
  if (sort)
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.sortKey.CompareNoCase(b.sortKey) < 0; });
  int selected = -1;
  for (const Entry& e : entries) {
    const int index = box.AddString(e.text);
    // The installation travels with its row, so a selection can be traced back to it without
    // comparing texts.
    box.SetItemDataPtr(index, e.installation);
    if (e.installation == m_current) selected = index;
  }
  // With -1 the box shows no selection.
  box.SetCurSel(selected);
  return selected;
}

bool CHzRodevuze::getExtents(vxBaseExtents& box) const {
  for (const vxNetAnlage* installation : m_anlagen)
    for (const vxNetFliessweg* path : installation->getFliesswege()) path->getExtents(box);
  return true;
}

// The network takes ownership of the record; a null pointer is ignored.
void CHzRodevuze::addVirtualRecord(parentAndVirtuals* record) {
  if (record) m_virtualRecords.Add(record);
}

// Appends to the given array without emptying it. The return value is the number of records, not
// the size of the array.
int CHzRodevuze::getParents(vxNetBauteilArray& parents) const {
  for (const parentAndVirtuals* record : m_virtualRecords) parents.Add(record->getParent());
  return static_cast<int>(m_virtualRecords.GetSize());
}

void CHzRodevuze::deleteVirtualRecords() {
  for (parentAndVirtuals* record : m_virtualRecords) delete record;
  m_virtualRecords.RemoveAll();
}

// The network stays owned by the module. The pointer is valid only until the next SetHzNetwork and
// is null if none is set.
CHzRodevuze* GetHzNetwork() { return Network().get(); }

// Replaces the module's network and destroys the previous one; an empty pointer just removes it.
// Reports are directed to the new network only while there is one.
void SetHzNetwork(std::unique_ptr<CHzRodevuze> network) {
  // The network's report list.
  struct NetworkReports : vxCurrentReportsSource {
    // Asks for the network at each call instead of remembering it, so the one source object serves
    // whichever network is current.
    vxReportUtil* currentReports() override { return Network() ? Network()->getReports() : nullptr; }
  };
  // Static because its address stays registered after this function returns.
  static NetworkReports source;
  // Withdrawn before the exchange, so that no report list is requested through this source while
  // the old network is being destroyed.
  SetCurrentNetReportsSource(nullptr);
  Network() = std::move(network);
  if (Network()) SetCurrentNetReportsSource(&source);
}

vxNetAnlage* GetHzCurrentAnlage() { return Network() ? Network()->getCurrentAnlage() : nullptr; }

void GetNetLayerList(CStringList& list) {
  list.RemoveAll();
  if (const CHzKonfiguration* c = GetHzKonfiguration()) c->getNetLayers(list);
}

// The search radius from the drawing variable that belongs to the kind of network, or 1.0 without
// CAD or without a stored value. The default is set again after a failed read, in case the call
// has changed it.
double GetSearchRadius() {
  double radius = 1.0;
  if (CADWrapper* cad = CadInterface::Get())
    if (!cad->getDoubleVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()),
                                GetHzNetKind() == 1 ? L"KA_SUCHRADIUS" : L"HZ_SUCHRADIUS", radius, 0))
      radius = 1.0;
  return radius;
}
