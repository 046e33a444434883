// The gas flow path: sections, the flat list, length, ends, lookups and its record.
#include "netmodel/vxNetFliessweg.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/PfeilSettings.h>
#include <netframework/PointerLists.h>

#include "ModelLookups.h"
#include "netmodel/vxNetClassRegistry.h"

// Keeps an ordered list of sections and answers most questions about the path by passing them on
// to those sections. The path does not own its sections, and a section may be split into nested
// sub-sections. Two caches hang on the list: m_flat, the nested sections laid out in one row,
// which is built on request, and m_elementIds, the handle runs for reports, which is checked
// against the sections at each use.
IMPLEMENT_DYNCREATE(vxNetFliessweg, vxNetObject)

vxNetFliessweg::~vxNetFliessweg() {
  m_sections.RemoveAll();
  m_flat.RemoveAll();
}

void vxNetFliessweg::setVisited(bool visited) {
  m_visited = visited;
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) m_sections[i]->setVisited(visited);
}

// Only a reset travels upwards: if one path is no longer calculated, its owner is not either. A
// true value says nothing about the other paths and stays here.
void vxNetFliessweg::setCalculated(bool calculated) {
  m_calculated = calculated;
  if (!calculated && m_owner) m_owner->setCalculated(false);
}

int32_t vxNetFliessweg::transferConnectionData() {
  int32_t answer = 0;
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i]->getSubSectionCount() == 0) answer = m_sections[i]->transferConnectionData();
  return answer;
}

bool vxNetFliessweg::readXData(vxDbXDataFiler& filer) {
  int32_t version = 0, number = 0;
  // Members are set only after both values have been read, so a short record or a version of 0 or
  // less leaves the path as it was.
  if (!filer.readInt32(version) || version <= 0 || !filer.readInt32(number)) return false;
  m_storedVersion = version;
  m_number = number;
  return true;
}

bool vxNetFliessweg::writeXData(vxDbXDataFiler& filer) {
  filer.writeInt32(m_recordVersion);
  return filer.writeInt32(0);
}

double vxNetFliessweg::getLength() {
  double sum = 0.0;
  for (INT_PTR i = m_sections.GetSize() - 1; i >= 0; --i) sum += m_sections[i]->getLength();
  return sum;
}

bool vxNetFliessweg::loadFliesswegXData(const CString& text, bool withSections) {
  // A path without an id has no drawing object to read from, and that counts as success.
  bool answer = m_id.IsEmpty() || loadXDataKind(Vexaro::ftFliessweg);
  if (withSections)
    for (INT_PTR i = m_sections.GetSize() - 1; i >= 0; --i) answer = m_sections[i]->loadXData(text, true);
  return answer;
}

bool vxNetFliessweg::saveFliesswegXData(const CString& text, bool withSections) {
  bool answer = m_id.IsEmpty() || saveXDataKind(Vexaro::ftFliessweg);
  if (withSections)
    for (INT_PTR i = m_sections.GetSize() - 1; i >= 0; --i) answer = m_sections[i]->saveXData(text, true);
  return answer;
}

void vxNetFliessweg::showInDrawing() {
  CStringArray handles;
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) m_sections[i]->getComponentHandles(handles);
  if (CADWrapper* cad = CadInterface::Get()) cad->selectObjectsInView(GetPfeilSettings().m_showAndZoom, handles);
}

void vxNetFliessweg::highlight() {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) m_sections[i]->highlightComponents();
}

void vxNetFliessweg::unhighlight() {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) m_sections[i]->unhighlightComponents();
}

// The point is set to its default first, so the caller gets a defined value even when the path is
// empty. The first section must have components of its own to give a point.
bool vxNetFliessweg::getStartPoint(vxBasePoint3d& point) const {
  point = vxBasePoint3d();
  return !m_sections.IsEmpty() && m_sections[0]->getStartPoint(point);
}

bool vxNetFliessweg::getEndPoint(vxBasePoint3d& point) const {
  point = vxBasePoint3d();
  return !m_sections.IsEmpty() && m_sections[m_sections.GetSize() - 1]->getEndPoint(point);
}

vxNetTeilstrecke* vxNetFliessweg::getTeilstrecke(int index) const {
  return index >= 0 && index < m_sections.GetSize() ? m_sections[index] : nullptr;
}

bool vxNetFliessweg::containsTeilstrecke(const vxNetTeilstrecke* section) const {
  return HoldsItem(m_sections, section);
}

// With setOwner false the section is listed here but keeps its present owner, which lets several
// paths share it. Duplicates are not checked.
void vxNetFliessweg::addTeilstrecke(vxNetTeilstrecke* section, bool setOwner) {
  if (!section) return;
  m_sections.Add(section);
  if (setOwner) section->setOwner(this);
}

// All top-level sections are compared before any sub-sections are searched. The section is only
// taken out of the list, not deleted.
bool vxNetFliessweg::removeTeilstrecke(vxNetTeilstrecke* section) {
  if (!section) return false;
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i] == section) {
      m_sections.RemoveAt(i);
      return true;
    }
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i]->removeSubSection(section)) return true;
  return false;
}

// Swaps from both ends inwards, so A B C D becomes D C B A, and with an odd count the middle one
// stays. The component order inside each section does not change.
void vxNetFliessweg::reverseTeilstrecken() {
  for (INT_PTR i = 0, j = m_sections.GetSize() - 1; i < j; ++i, --j) {
    vxNetTeilstrecke* t = m_sections[i];
    m_sections[i] = m_sections[j];
    m_sections[j] = t;
  }
}

bool vxNetFliessweg::containsBauteil(const vxNetBauteil* component) const {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i]->containsBauteil(component)) return true;
  return false;
}

// The sections add to the box passed in; it is not emptied here, so the caller decides what it
// starts from.
bool vxNetFliessweg::getExtents(vxBaseExtents& extents) const {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) m_sections[i]->getExtents(extents);
  return true;
}

bool vxNetFliessweg::findBauteilByHandle(const CString& handle, vxNetBauteil*& component) const {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i]->findBauteilByHandle(handle, component)) return true;
  return false;
}

bool vxNetFliessweg::findTeilstreckeByHandle(const CString& handle, vxNetTeilstrecke*& section) const {
  return FindHolderOfHandle(m_sections, handle, section);
}

bool vxNetFliessweg::findBauteilByNumber(int32_t number, vxNetBauteil*& component) const {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i]->findBauteilByNumber(number, component)) return true;
  return false;
}

// The direction applies to the sections only: with three sections and forwards false they are
// asked in the order 2, 1, 0. Inside a section the search begins at its first component either
// way.
vxNetBauteil* vxNetFliessweg::findBauteilOfClass(CRuntimeClass* cls, bool forwards) const {
  const INT_PTR n = m_sections.GetSize();
  for (INT_PTR k = 0; k < n; ++k)
    if (vxNetBauteil* found = m_sections[forwards ? k : n - 1 - k]->findBauteilOfClass(cls)) return found;
  return nullptr;
}

namespace {
// Counts the section itself and everything below it: one with two sub-sections gives 3.
int CountNested(const vxNetTeilstrecke* section) {
  int count = 1;
  for (int i = 0; i < section->getSubSectionCount(); ++i) count += CountNested(section->getSubSection(i));
  return count;
}

// A parent comes directly before its sub-sections. For A with A1 and A2, followed by B, the list
// is A, A1, A2, B, or A1, A2, B with leavesOnly.
void Flatten(vxNetTeilstrecke* section, bool leavesOnly, vxNetTeilstreckeArray& flat) {
  const bool leaf = section->getSubSectionCount() == 0;
  if (!leavesOnly || leaf) flat.Add(section);
  for (int i = 0; i < section->getSubSectionCount(); ++i) Flatten(section->getSubSection(i), leavesOnly, flat);
}
}  // namespace

int vxNetFliessweg::countTeilstrecken() const {
  int count = 0;
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) count += CountNested(m_sections[i]);
  return count;
}

// The list is a snapshot. Adding, removing or reversing sections does not update it; this call
// does.
bool vxNetFliessweg::buildFlatList(bool leavesOnly) {
  m_flat.RemoveAll();
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) Flatten(m_sections[i], leavesOnly, m_flat);
  return true;
}

// leavesOnly matters only while the list is empty; a list already built is used as it stands. A
// negative index gives the last entry, one past the end gives null.
vxNetTeilstrecke* vxNetFliessweg::getFlatTeilstrecke(int index, bool leavesOnly) {
  if (m_flat.IsEmpty()) buildFlatList(leavesOnly);
  if (m_flat.IsEmpty()) return nullptr;
  if (index < 0) return m_flat[m_flat.GetSize() - 1];
  return index < m_flat.GetSize() ? m_flat[index] : nullptr;
}

int vxNetFliessweg::indexOfFlatTeilstrecke(const vxNetTeilstrecke* section) const {
  // Bounded by the list itself: it may be shorter than the nested count, or not built.
  for (INT_PTR i = 0; i < m_flat.GetSize(); ++i)
    if (m_flat[i] == section) return static_cast<int>(i);
  return -1;
}

// Both the sections and the components within them are taken from the end, so the handles run from
// the end of the path to its start.
void vxNetFliessweg::getComponentHandlesReversed(CStringArray& handles) const {
  for (INT_PTR i = m_sections.GetSize() - 1; i >= 0; --i) m_sections[i]->getComponentHandlesReversed(handles);
}

void vxNetFliessweg::collectElementIds(ReportElementIds& ids) const {
  // A section whose handles changed hands a new run (the kept one lives on in the list, so its
  // address is not taken again).
  const INT_PTR n = m_sections.GetSize();
  bool holds = m_elementIds.GetPieceCount() == size_t(n);
  // Comparing addresses is enough, because getElementIds returns the same list object as long as
  // the section's handles are unchanged.
  for (INT_PTR i = 0; holds && i < n; ++i)
    holds = m_elementIds.GetRunAt(size_t(i)) == m_sections[i]->getElementIds().get();
  if (!holds) {
    m_elementIds.RemoveAll();
    if (n > 0) m_elementIds.Reserve(size_t(n));
    for (INT_PTR i = 0; i < n; ++i) m_elementIds.AddRun(m_sections[i]->getElementIds());
  }
  ids.Append(m_elementIds);
}
