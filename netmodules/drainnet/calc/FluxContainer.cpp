/*
 * Keeps a tally of partial flows in which an entry stands for one building type and one
 * combination of kind flags. New flows are added to the matching entry or open a new one, and
 * whole containers can be merged, for example down a flow path. The queries then go over the
 * entries and select by flags. The entries are heap objects owned by their container, so merging
 * copies them and clear deletes them.
 */
#include "drainnet/FluxContainer.h"

#include <algorithm>

#include "drainnet/AwVocabulary.h"

// Supplies the MFC runtime class information that appendCopy relies on for its type test.
IMPLEMENT_DYNCREATE(PartialFlux, CObject)

void PartialFlux::reset() {
  flags = 0;
  count = 0;
  flow = 0.0;
  maxFlow = 0.0;
}

void PartialFlux::copyFrom(const PartialFlux& other) {
  buildType = other.buildType;
  flags = other.flags;
  flow = other.flow;
  maxFlow = other.maxFlow;
  count = other.count;
}

// Adds up maxFlow as well, whereas mergeFrom keeps the larger value. The building type of this
// entry stays as it is.
void PartialFlux::add(const PartialFlux& other) {
  flags |= other.flags;
  flow += other.flow;
  maxFlow += other.maxFlow;
  count += other.count;
}

namespace {

// All requested bits must be present: kind 6 holds 2 and 4 but not 3. With no bits requested every
// kind matches.
bool Holds(uint32_t kind, uint32_t bits) { return (kind & bits) == bits; }

}  // namespace

// The flags must be equal here, not merely contained, so kinds 2 and 6 are separate entries.
PartialFlux* FluxContainer::find(int32_t buildType, uint32_t kind) const {
  for (INT_PTR i = 0; i < m_entries.GetSize(); ++i)
    if (m_entries[i]->buildType == buildType && m_entries[i]->flags == kind) return m_entries[i];
  return nullptr;
}

// Flows of 0.8 and then 2.0 for the same key give a sum of 2.8 and a peak of 2.0. Kind 0 is
// refused with null. The returned entry still belongs to the container.
PartialFlux* FluxContainer::addFlux(int32_t buildType, uint32_t kind, double value, double maximum) {
  if (kind == 0) return nullptr;
  if (PartialFlux* entry = find(buildType, kind)) {
    entry->flow += value;
    if (value > entry->maxFlow) entry->maxFlow = value;
    ++entry->count;
    return entry;
  }
  PartialFlux* entry = appendNew();
  entry->buildType = buildType;
  entry->flags = kind;
  entry->flow = value;
  entry->maxFlow = maximum;
  return entry;
}

void FluxContainer::mergeFrom(const FluxContainer& other) {
  // Merging a container with itself would double its flows and counts.
  if (&other == this) return;
  for (INT_PTR i = 0; i < other.m_entries.GetSize(); ++i) {
    const PartialFlux* in = other.m_entries[i];
    bool matched = false;
    for (INT_PTR j = 0; j < m_entries.GetSize(); ++j) {
      PartialFlux* mine = m_entries[j];
      if (mine->buildType != in->buildType || mine->flags != in->flags) continue;
      mine->flow += in->flow;
      mine->maxFlow = std::max(mine->maxFlow, in->maxFlow);
      mine->count += in->count;
      matched = true;
    }
    if (!matched) appendCopy(in);
  }
}

// Adds a copy, so that no entry has two owners. Null or an object of another class is ignored.
void FluxContainer::appendCopy(const CObject* object) {
  const PartialFlux* entry =
      object && object->IsKindOf(RUNTIME_CLASS(PartialFlux)) ? static_cast<const PartialFlux*>(object) : nullptr;
  if (entry) m_entries.Add(new PartialFlux(*entry));
}

PartialFlux* FluxContainer::appendNew() {
  PartialFlux* entry = new PartialFlux;
  m_entries.Add(entry);
  return entry;
}

// An entry needs all include bits and none of the exclude bits; zero switches the respective test
// off. With include 2 and exclude 4, kind 3 counts and kind 6 does not.
int32_t FluxContainer::sumPartialFlux(uint32_t include, uint32_t exclude) const {
  int32_t sum = 0;
  for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) {
    const uint32_t kind = m_entries[i]->flags;
    if (include != 0 && !Holds(kind, include)) continue;
    if (exclude != 0 && (kind & exclude) != 0) continue;
    sum += m_entries[i]->count;
  }
  return sum;
}

// Building type 0 stands for all types.
int32_t FluxContainer::sumCounts(int32_t buildType, uint32_t kind) const {
  int32_t sum = 0;
  for (INT_PTR i = 0; i < m_entries.GetSize(); ++i)
    if ((buildType == 0 || m_entries[i]->buildType == buildType) && Holds(m_entries[i]->flags, kind))
      sum += m_entries[i]->count;
  return sum;
}

double FluxContainer::sumFlow(uint32_t kind) const {
  double sum = 0.0;
  for (INT_PTR i = 0; i < m_entries.GetSize(); ++i)
    if (Holds(m_entries[i]->flags, kind)) sum += m_entries[i]->flow;
  return sum;
}

double FluxContainer::maxFlow(uint32_t kind) const {
  double largest = 0.0;
  for (INT_PTR i = 0; i < m_entries.GetSize(); ++i)
    if (Holds(m_entries[i]->flags, kind)) largest = std::max(largest, m_entries[i]->maxFlow);
  return largest;
}

// Delivers each type once in ascending order: entries of types 3, 1, 3 give 1, 3.
void FluxContainer::getBuildTypes(CArray<int32_t, int32_t>& types, uint32_t kind) const {
  types.RemoveAll();
  for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) {
    if (!Holds(m_entries[i]->flags, kind)) continue;
    const int32_t type = m_entries[i]->buildType;
    INT_PTR at = 0;
    while (at < types.GetSize() && types[at] < type) ++at;
    if (at == types.GetSize() || types[at] != type) types.InsertAt(at, type);
  }
}

// Type 0 is left out only when several types are listed.
CString FluxContainer::getBuildTypeText() const {
  if (m_entries.GetSize() == 0) return CString();
  if (m_entries.GetSize() == 1) return GetGebaeudetypName(m_entries[0]->buildType, false);
  CArray<int32_t, int32_t> types;
  getBuildTypes(types, 0);
  if (types.GetSize() == 1) return GetGebaeudetypName(types[0], false);
  CString text;
  for (INT_PTR i = 0; i < types.GetSize(); ++i) {
    if (types[i] == 0) continue;
    if (!text.IsEmpty()) text += L"/ ";
    text += GetGebaeudetypName(types[i], false);
  }
  return text;
}

// Pointers obtained earlier from find or addFlux are invalid afterwards.
void FluxContainer::clear() {
  for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) delete m_entries[i];
  m_entries.RemoveAll();
}

// One entry must hold all the flags; bits spread over two entries do not count.
bool FluxContainer::hasFlags(uint32_t flags) const {
  for (INT_PTR i = 0; i < m_entries.GetSize(); ++i)
    if (Holds(m_entries[i]->flags, flags)) return true;
  return false;
}
