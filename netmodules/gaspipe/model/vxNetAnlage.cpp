// The gas installation: flow paths, sections and components, lookups, sorts and its record.
#include "netmodel/vxNetAnlage.h"

#include <algorithm>
#include <unordered_set>

#include "ModelLookups.h"

// Holds the flow paths of one gas installation together with flat, duplicate-free lists of their
// sections and components. Paths are added first; collectTeilstrecken then fills the section list
// from them, and collectBauteile the component list from the sections, so the two must run in that
// order. Lookups, extents and handle lists work on these flat lists and see nothing that was not
// collected. Loading, saving and highlighting go through the paths instead.
IMPLEMENT_DYNCREATE(vxNetAnlage, vxNetObject)

namespace {

template <class T>
int IndexIn(const CArray<T*, T*>& items, const T* item) {
  for (INT_PTR i = 0; i < items.GetSize(); ++i)
    if (items[i] == item) return static_cast<int>(i);
  return -1;
}

// By number, equal numbers keeping their order.
template <class T>
void SortByNumber(CArray<T*, T*>& items) {
  if (items.GetSize() < 2) return;
  // GetData gives plain pointers, which the standard algorithm takes as iterators; arrays of fewer
  // than two items have returned already.
  std::stable_sort(items.GetData(), items.GetData() + items.GetSize(),
                   [](const T* a, const T* b) { return a->getNumber() < b->getNumber(); });
}

// Adds each item not yet in `items` (or added before) at the end, in the order met.
template <class T>
class Collector {
 public:
  // Items already in the array are noted first, so collecting a second time adds nothing twice.
  explicit Collector(CArray<T*, T*>& items) : m_items(items) {
    for (INT_PTR i = 0; i < items.GetSize(); ++i) m_held.insert(items[i]);
  }
  void add(T* item) {
    // insert() tells through `second` whether the pointer was new, so one lookup both tests and
    // records it.
    if (m_held.insert(item).second) m_items.Add(item);
  }

 private:
  CArray<T*, T*>& m_items;
  std::unordered_set<const T*> m_held;
};

}  // namespace

void vxNetAnlage::setVisited(bool visited) {
  m_visited = visited;
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) m_paths[i]->setVisited(visited);
}

int32_t vxNetAnlage::transferConnectionData() {
  int32_t answer = 0;
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) answer = m_paths[i]->transferConnectionData();
  return answer;
}

// All values are read into locals first; a short record or a version of 0 or less leaves the
// installation unchanged.
bool vxNetAnlage::readXData(vxDbXDataFiler& filer) {
  int32_t version = 0, number = 0;
  CString name;
  if (!filer.readInt32(version) || version <= 0 || !filer.readInt32(number) || !filer.readString(name)) return false;
  m_storedVersion = version;
  m_number = number;
  m_name = name;
  return true;
}

// The order version, number, name has to match readXData. The number slot is filled with 0, so a
// read record brings number 0.
bool vxNetAnlage::writeXData(vxDbXDataFiler& filer) {
  filer.writeInt32(m_recordVersion);
  filer.writeInt32(0);
  return filer.writeString(m_name);
}

// Shows nothing and answers 2, the value of IDCANCEL.
INT_PTR vxNetAnlage::showSettingsDialog(CWnd*) { return 2; }

bool vxNetAnlage::loadAnlageXData(const vxFilerTypeArray&, bool withPaths) {
  bool answer = m_id.IsEmpty() || loadXDataKind(Vexaro::ftAnlage);
  if (withPaths)
    for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) answer = m_paths[i]->loadFliesswegXData(CString(), true);
  return answer;
}

bool vxNetAnlage::saveAnlageXData(const vxFilerTypeArray&, bool withPaths) {
  bool answer = m_id.IsEmpty() || saveXDataKind(Vexaro::ftAnlage);
  if (withPaths)
    for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) answer = m_paths[i]->saveFliesswegXData(CString(), true);
  return answer;
}

void vxNetAnlage::highlight() {
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) m_paths[i]->highlight();
}

void vxNetAnlage::unhighlight() {
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) m_paths[i]->unhighlight();
}

// Sets the path's owner as well, because resetting a component's calculated state climbs the
// owners up to the installation. The path's sections join m_sections with the next collecting.
void vxNetAnlage::addFliessweg(vxNetFliessweg* path) {
  if (!path) return;
  m_paths.Add(path);
  path->setOwner(this);
}

vxNetFliessweg* vxNetAnlage::getFliessweg(int index) const {
  return index >= 0 && index < m_paths.GetSize() ? m_paths[index] : nullptr;
}

vxNetTeilstrecke* vxNetAnlage::getTeilstrecke(int index) const {
  return index >= 0 && index < m_sections.GetSize() ? m_sections[index] : nullptr;
}

int vxNetAnlage::indexOfFliessweg(const vxNetFliessweg* path) const { return IndexIn(m_paths, path); }
int vxNetAnlage::indexOfTeilstrecke(const vxNetTeilstrecke* section) const { return IndexIn(m_sections, section); }
int vxNetAnlage::indexOfBauteil(const vxNetBauteil* component) const { return IndexIn(m_components, component); }

bool vxNetAnlage::findFliesswegByHandle(const CString& handle, vxNetFliessweg*& path) const {
  return FindHolderOfHandle(m_paths, handle, path);
}

bool vxNetAnlage::findTeilstreckeByHandle(const CString& handle, vxNetTeilstrecke*& section) const {
  return FindHolderOfHandle(m_sections, handle, section);
}

bool vxNetAnlage::findFliesswegByNumber(int32_t number, vxNetFliessweg*& path) const {
  return FindByNumber(m_paths, number, path);
}

bool vxNetAnlage::findTeilstreckeByNumber(int32_t number, vxNetTeilstrecke*& section) const {
  return FindByNumber(m_sections, number, section);
}

// `component` is written only on a hit; the first match in list order wins.
bool vxNetAnlage::findBauteilByHandle(const CString& handle, vxNetBauteil*& component) const {
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i)
    if (m_components[i]->getId() == handle) {
      component = m_components[i];
      return true;
    }
  return false;
}

bool vxNetAnlage::findBauteilByNumber(int32_t number, vxNetBauteil*& component) const {
  return FindByNumber(m_components, number, component);
}

// A section shared by several paths enters once, at its first place: paths A-B and A-C give A, B,
// C. Sections already listed are kept.
void vxNetAnlage::collectTeilstrecken() {
  Collector<vxNetTeilstrecke> sections(m_sections);
  for (INT_PTR p = 0; p < m_paths.GetSize(); ++p)
    for (INT_PTR s = 0; s < m_paths[p]->getTeilstrecken().GetSize(); ++s)
      sections.add(m_paths[p]->getTeilstrecken()[s]);
  // Clears the mark on the installation and all its paths.
  setVisited(false);
}

void vxNetAnlage::collectBauteile() {
  Collector<vxNetBauteil> components(m_components);
  for (INT_PTR s = 0; s < m_sections.GetSize(); ++s)
    for (INT_PTR c = 0; c < m_sections[s]->getBauteilCount(); ++c) components.add(m_sections[s]->getBauteilAt(c));
}

// Widens the caller's box, so a box that was valid before stays valid even without sections.
bool vxNetAnlage::getExtents(vxBaseExtents& extents) const {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) m_sections[i]->getExtents(extents);
  return extents.isValid();
}

void vxNetAnlage::getComponentHandlesReversed(CStringArray& handles) const {
  for (INT_PTR i = m_components.GetSize() - 1; i >= 0; --i) handles.Add(m_components[i]->getId());
}

// Sorting moves items, so indexes taken from the indexOf methods before are out of date
// afterwards.
void vxNetAnlage::sortFliesswege() { SortByNumber(m_paths); }
void vxNetAnlage::sortTeilstrecken() { SortByNumber(m_sections); }
void vxNetAnlage::sortBauteile() { SortByNumber(m_components); }

// A snapshot: later collecting or sorting does not reach a list already handed out.
std::shared_ptr<const CStringArray> vxNetAnlage::getElementIds() const {
  auto ids = std::make_shared<CStringArray>();
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) ids->Add(m_components[i]->getId());
  return ids;
}
