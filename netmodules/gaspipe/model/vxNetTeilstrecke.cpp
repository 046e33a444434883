// The gas pipe section: components or sub-sections, lengths, label point, neighbours and records.
#include "netmodel/vxNetTeilstrecke.h"

#include <cmath>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NumericHelpers.h>
#include <netframework/PfeilSettings.h>
#include <netframework/PointerLists.h>

#include "netmodel/vxNetClassRegistry.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetRohr.h"

// A stretch of the network that holds components in order, or is split into sub-sections that hold
// them instead. Searches and collections generally go through the sub-sections first and then the
// section's own components. Lengths come from the pipes alone, by way of eachPipe. Neither
// components nor sub-sections are owned here. The section also keeps its neighbours and a cached
// handle list, which flow paths use to build their reports.
IMPLEMENT_DYNCREATE(vxNetTeilstrecke, vxNetObject)

namespace {
CADWrapper* Cad() { return CadInterface::Get(); }

double Round2(double value) { return std::round(value * 100.0) / 100.0; }
}  // namespace

vxNetTeilstrecke::~vxNetTeilstrecke() {
  m_anlagen.RemoveAll();
  m_fliesswege.RemoveAll();
  m_subSections.RemoveAll();
  m_count = 0;
}

// Calls f for each pipe among the section's own components and skips null entries. The cast relies
// on isRohr being true only for vxNetRohr and classes derived from it.
template <class F>
void vxNetTeilstrecke::eachPipe(F&& f) const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i] && m_bauteile[i]->isRohr()) f(*static_cast<vxNetRohr*>(m_bauteile[i]));
}

void vxNetTeilstrecke::setVisited(bool visited) {
  m_visited = visited;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->setVisited(visited);
}

// A reset makes the results above the section out of date too, so it is passed to the owner and to
// the owner's owner. Setting true affects this section only.
void vxNetTeilstrecke::setCalculated(bool calculated) {
  m_calculated = calculated;
  if (calculated || !m_owner) return;
  m_owner->setCalculated(false);
  if (vxNetObject* above = m_owner->getOwner()) above->setCalculated(false);
}

int32_t vxNetTeilstrecke::transferConnectionData() {
  if (!m_subSections.IsEmpty()) {
    for (INT_PTR i = 0; i < m_subSections.GetSize(); ++i) m_subSections[i]->transferConnectionData();
    return -1;
  }
  int32_t answer = 0;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (!m_bauteile[i]->isRohr()) answer = m_bauteile[i]->transferConnectionData();
  return answer;
}

bool vxNetTeilstrecke::readXData(vxDbXDataFiler& filer) {
  int32_t version = 0, number = 0;
  if (!filer.readInt32(version) || version <= 0 || !filer.readInt32(number)) return false;
  // Only the version is kept. writeXData puts 0 in the number's place, so the number read here
  // carries nothing.
  m_readVersion = version;
  return true;
}

bool vxNetTeilstrecke::writeXData(vxDbXDataFiler& filer) {
  filer.writeInt32(m_recordVersion);
  return filer.writeInt32(0);
}

// A section split into sub-sections has no length of its own (0 is meant): its sub-sections
// hold the pipes and each gives its own length.
double vxNetTeilstrecke::getLength() const {
  double sum = 0.0;
  if (!m_subSections.IsEmpty()) return 0.0;
  eachPipe([&](vxNetRohr& pipe) { sum += pipe.getDrawnLength(); });
  return sum;
}

// As getLength: 0 for a section split into sub-sections.
double vxNetTeilstrecke::getCalculatedLength() const {
  double sum = 0.0;
  if (!m_subSections.IsEmpty()) return 0.0;
  eachPipe([&](vxNetRohr& pipe) { sum += pipe.getCalculatedLength(); });
  return sum;
}

// Spreads a wanted length over the pipes in proportion to their calculated lengths. With pipes of
// 4 and 6 and a wish of 12 the factor is 1.2, which fixes them at 4.8 and 7.2. Negative and
// non-finite values are ignored.
void vxNetTeilstrecke::setLength(double metres) {
  if (!m_subSections.IsEmpty()) {
    for (INT_PTR i = 0; i < m_subSections.GetSize(); ++i) m_subSections[i]->setLength(metres);
    return;
  }
  if (metres < 0.0 || !std::isfinite(metres)) return;
  const double calculated = getCalculatedLength();
  // A calculated length of 0 would make this a division by zero, so the factor is 1 then.
  const double factor = calculated > 0.0 ? metres / calculated : 1.0;
  // Both lengths are compared at two decimals, so a value that was merely displayed rounded does
  // not count as a change: 10.004 against 10 is none, 10.006 is one. The small margin absorbs
  // floating-point error between the rounded values.
  const bool changed = metres > 0.0 && std::fabs(Round2(metres) - Round2(calculated)) > 0.001;
  eachPipe([&](vxNetRohr& pipe) {
    // A pipe whose length is already fixed keeps it.
    if (pipe.hasFixedLength()) return;
    if (changed)
      pipe.setFixedLength(pipe.getCalculatedLength() * factor);
    else
      pipe.clearFixedLength();
  });
}

void vxNetTeilstrecke::clearFixedLengths() {
  for (INT_PTR i = 0; i < m_subSections.GetSize(); ++i) m_subSections[i]->clearFixedLengths();
  eachPipe([](vxNetRohr& pipe) { pipe.clearFixedLength(); });
}

bool vxNetTeilstrecke::hasFixedLength() const {
  if (!m_subSections.IsEmpty()) {
    for (INT_PTR i = 0; i < m_subSections.GetSize(); ++i) m_subSections[i]->hasFixedLength();
    return false;
  }
  bool any = false;
  eachPipe([&](vxNetRohr& pipe) { any = any || pipe.hasFixedLength(); });
  return any;
}

// Chooses the component whose midpoint carries the label, preferring a pipe near the middle. For
// bend, pipe, bend, pipe the half is 2 and the pipe in second place is taken. If the component at
// the half is no pipe, the next one is looked at as well, so bend, valve, pipe, bend gives the
// third.
bool vxNetTeilstrecke::getLabelPoint(vxBasePoint3d& point) const {
  point = vxBasePoint3d();
  const int n = static_cast<int>(m_bauteile.GetSize());
  if (n == 0) return false;
  if (n == 1) {
    point = m_bauteile[0]->getMidPoint();
    return true;
  }
  const int h = n / 2;
  vxNetBauteil* candidate = nullptr;
  for (int i = 0, k = 1; i < n; ++i, ++k) {
    if (m_bauteile[i]->isRohr()) {
      candidate = m_bauteile[i];
      if (k >= h) break;
    }
    if (k == h) {
      if (i != n - 1) {
        ++i;
        ++k;
        if (m_bauteile[i]->isRohr()) {
          candidate = m_bauteile[i];
          break;
        }
      }
      // With no pipe at the middle, the candidate found earlier wins: pipe, bend, bend, bend falls
      // back to the first component.
      if (candidate) break;
    }
    // A component that is no pipe is only a stopgap; a pipe met later replaces it.
    if (!candidate) candidate = m_bauteile[i];
  }
  point = candidate->getMidPoint();
  return true;
}

bool vxNetTeilstrecke::loadXData(const CString& text, bool withComponents) {
  if (!m_subSections.IsEmpty()) {
    for (INT_PTR i = 0; i < m_subSections.GetSize(); ++i) m_subSections[i]->loadXData(text, withComponents);
    return false;
  }
  bool answer = loadXDataKind(Vexaro::ftTeilstrecke);
  if (withComponents)
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) answer = m_bauteile[i]->loadXData(ComponentRecordKinds());
  return answer;
}

bool vxNetTeilstrecke::saveXData(const CString& text, bool withComponents) {
  if (!m_subSections.IsEmpty()) {
    for (INT_PTR i = 0; i < m_subSections.GetSize(); ++i) m_subSections[i]->saveXData(text, withComponents);
    return false;
  }
  bool answer = m_id.IsEmpty() || saveXDataKind(Vexaro::ftTeilstrecke);
  if (withComponents)
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) answer = m_bauteile[i]->saveXData(ComponentRecordKinds());
  return answer;
}

void vxNetTeilstrecke::showInDrawing() {
  CStringArray handles;
  getComponentHandles(handles);
  if (Cad()) Cad()->selectObjectsInView(GetPfeilSettings().m_showAndZoom, handles);
}

void vxNetTeilstrecke::highlightComponents() {
  for (INT_PTR i = 0; i < m_subSections.GetSize(); ++i) m_subSections[i]->highlightComponents();
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->highlight();
}

void vxNetTeilstrecke::unhighlightComponents() {
  for (INT_PTR i = 0; i < m_subSections.GetSize(); ++i) m_subSections[i]->unhighlightComponents();
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->unhighlight();
}

// An empty section gives the default point and false, so the point is defined in both cases.
bool vxNetTeilstrecke::getStartPoint(vxBasePoint3d& point) const {
  point = m_bauteile.IsEmpty() ? vxBasePoint3d() : m_bauteile[0]->getFirstConnectionPoint();
  return !m_bauteile.IsEmpty();
}

bool vxNetTeilstrecke::getEndPoint(vxBasePoint3d& point) const {
  point = m_bauteile.IsEmpty() ? vxBasePoint3d() : getLastBauteil()->getSecondConnectionPoint();
  return !m_bauteile.IsEmpty();
}

vxNetBauteil* vxNetTeilstrecke::getBauteilAt(INT_PTR index) const { return ItemAt(m_bauteile, index); }

vxNetBauteil* vxNetTeilstrecke::getLastBauteil() const {
  return m_bauteile.IsEmpty() ? nullptr : m_bauteile[m_bauteile.GetSize() - 1];
}

// section is overwritten in every case and is null for an index out of range.
bool vxNetTeilstrecke::getNeighbour(int index, vxNetTeilstrecke*& section) const {
  section = index >= 0 && index < m_neighbours.GetSize() ? m_neighbours[index] : nullptr;
  return section != nullptr;
}

vxNetTeilstrecke* vxNetTeilstrecke::getSubSection(int index) const {
  return index >= 0 && index < m_subSections.GetSize() ? m_subSections[index] : nullptr;
}

bool vxNetTeilstrecke::containsBauteil(const vxNetBauteil* component) const {
  for (INT_PTR i = 0; i < m_subSections.GetSize(); ++i)
    if (m_subSections[i]->containsBauteil(component)) return true;
  return indexOfBauteil(component) >= 0;
}

int vxNetTeilstrecke::indexOfBauteil(const vxNetBauteil* component) const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i] == component) return static_cast<int>(i);
  return -1;
}

// The component is only taken out of the list; deleting it remains the owner's task.
bool vxNetTeilstrecke::removeBauteil(const vxNetBauteil* component) {
  const int index = component ? indexOfBauteil(component) : -1;
  if (index < 0) return false;
  m_bauteile.RemoveAt(index);
  return true;
}

// Goes down into each sub-section before looking at the next one, and stops at the first match.
bool vxNetTeilstrecke::removeSubSection(const vxNetTeilstrecke* section) {
  for (INT_PTR i = 0; i < m_subSections.GetSize(); ++i) {
    if (m_subSections[i] == section) {
      m_subSections.RemoveAt(i);
      return true;
    }
    if (m_subSections[i]->removeSubSection(section)) return true;
  }
  return false;
}

vxNetBauteil* vxNetTeilstrecke::findBauteilOfClass(CRuntimeClass* cls) const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (IsObjectOfClass(m_bauteile[i], cls)) return m_bauteile[i];
  return nullptr;
}

vxNetBauteil* vxNetTeilstrecke::findNetStart() const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i]->isNetStart()) return m_bauteile[i];
  return nullptr;
}

vxNetBauteil* vxNetTeilstrecke::findNetEnd() const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i]->isNetEnd()) return m_bauteile[i];
  return nullptr;
}

// Sub-sections are searched to their full depth first. If nothing matches, component keeps the
// value it came with.
bool vxNetTeilstrecke::findBauteilByHandle(const CString& handle, vxNetBauteil*& component) const {
  for (INT_PTR i = 0; i < m_subSections.GetSize(); ++i)
    if (m_subSections[i]->findBauteilByHandle(handle, component)) return true;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i]->getId() == handle) {
      component = m_bauteile[i];
      return true;
    }
  return false;
}

bool vxNetTeilstrecke::findBauteilByNumber(int32_t number, vxNetBauteil*& component) const {
  for (INT_PTR i = 0; i < m_subSections.GetSize(); ++i)
    if (m_subSections[i]->findBauteilByNumber(number, component)) return true;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i]->getNumber() == number) {
      component = m_bauteile[i];
      return true;
    }
  return false;
}

namespace {
// A copied component goes by the id of its source, so the handle lists name the source's drawing
// object.
const CString& HandleOf(const vxNetBauteil* component) {
  return component->hasCopySource() ? component->getCopySource()->getId() : component->getId();
}
}  // namespace

// HandlesFollow walks the section in this same order; a change here has to be made there too, or
// the cached list never matches.
void vxNetTeilstrecke::getComponentHandles(CStringArray& handles) const {
  for (INT_PTR i = 0; i < m_subSections.GetSize(); ++i) m_subSections[i]->getComponentHandles(handles);
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) handles.Add(HandleOf(m_bauteile[i]));
}

void vxNetTeilstrecke::getComponentHandlesReversed(CStringArray& handles) const {
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i) handles.Add(HandleOf(m_bauteile[i]));
}

bool vxNetTeilstrecke::getExtents(vxBaseExtents& extents) const {
  for (INT_PTR i = 0; i < m_subSections.GetSize(); ++i) m_subSections[i]->getExtents(extents);
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->addToExtents(extents);
  return true;
}

// Null when the section has no owner or its owner is not a flow path.
vxNetFliessweg* vxNetTeilstrecke::getFliessweg() const {
  return IsObjectOfClass(m_owner, RUNTIME_CLASS(vxNetFliessweg)) ? static_cast<vxNetFliessweg*>(m_owner) : nullptr;
}

void vxNetTeilstrecke::addBauteil(vxNetBauteil* component, bool setOwner) {
  if (!component) return;
  m_bauteile.Add(component);
  if (setOwner) component->setOwner(this);
}

// A neighbour already listed counts as success and is not added twice; only null gives false.
bool vxNetTeilstrecke::addNeighbour(vxNetTeilstrecke* section) {
  if (!section) return false;
  for (INT_PTR i = 0; i < m_neighbours.GetSize(); ++i)
    if (m_neighbours[i] == section) return true;
  m_neighbours.Add(section);
  return true;
}

// Tests the end components of both sections against each other and returns the first answer that
// is not 0. Without components on either side there is nothing to compare.
int vxNetTeilstrecke::linkNeighbour(vxNetTeilstrecke* other) {
  if (!other || m_bauteile.IsEmpty() || other->m_bauteile.IsEmpty()) return 0;
  vxNetBauteil* f = m_bauteile[0];
  vxNetBauteil* l = getLastBauteil();
  vxNetBauteil* f2 = other->m_bauteile[0];
  vxNetBauteil* l2 = other->getLastBauteil();
  const std::pair<vxNetBauteil*, vxNetBauteil*> pairs[] = {{f, f2}, {f, l2}, {l, f2}, {l, l2}};
  for (int p = 0; p < 4; ++p) {
    const int answer = pairs[p].first->connectsTo(pairs[p].second);
    // An answer of 2 ends the search at once, and no neighbour is entered.
    if (answer == 2) return 2;
    if (answer != 1) continue;
    // The first two pairs involve this section's first component. Their match belongs in slot 0
    // and replaces what was there.
    if (p < 2) {
      if (m_neighbours.IsEmpty())
        m_neighbours.Add(other);
      else
        m_neighbours[0] = other;
      return 1;
    }
    for (INT_PTR i = 1; i < m_neighbours.GetSize(); ++i)
      if (m_neighbours[i] == other) return 1;
    m_neighbours.Add(other);
    return 1;
  }
  return 0;
}

namespace {
// Whether `ids` from `k` on start with the section's handles in getComponentHandles' order; `k`
// moves behind them.
bool HandlesFollow(const vxNetTeilstrecke& section, const CStringArray& ids, INT_PTR& k) {
  for (INT_PTR i = 0; i < section.getSubSectionCount(); ++i)
    if (!HandlesFollow(*section.getSubSection(static_cast<int>(i)), ids, k)) return false;
  // k runs on through the nested calls, so each section compares against its own stretch of the
  // list. The bound is tested before the access, because the list may be shorter than the section.
  for (const vxNetBauteil* b : section.getBauteile())
    if (k >= ids.GetSize() || ids[k++] != HandleOf(b)) return false;
  return true;
}
}  // namespace

// Returns the cached handle list while it still matches the components, and the same object each
// time, since vxNetFliessweg::collectElementIds recognises a change by the address.
const std::shared_ptr<const CStringArray>& vxNetTeilstrecke::getElementIds() const {
  INT_PTR k = 0;
  // The final size test catches removed components: with A, B, C cached and only A, B left, all
  // comparisons succeed but k is 2 and not 3.
  if (m_elementIds && HandlesFollow(*this, *m_elementIds, k) && k == m_elementIds->GetSize()) return m_elementIds;
  // A new list is made instead of altering the old one, which flow paths may still hold through
  // their shared pointers.
  auto ids = std::make_shared<CStringArray>();
  getComponentHandles(*ids);
  m_elementIds = std::move(ids);
  return m_elementIds;
}
