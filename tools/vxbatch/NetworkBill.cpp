// The bill-of-material run of the runner over the captured network: the lines of each section and
// of its components.

#include "NetworkBill.h"

#include <netcommon/ASCIIExport.h>
#include <netcommon/StListe.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "ComponentWalk.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/Stueckliste.h"
#include "sizing/WalkAhead.h"

namespace vxbatch {

namespace {

// Where each component stands in the walk's order: the section (an index over both arrays) and
// place it is first met at, and its last section; in a table of its own, open addressing on the
// component's address.
class Places {
 public:
  struct Place {
    const vxNetBauteil* component = nullptr;
    uint32_t firstSection = 0, firstPlace = 0, lastSection = 0;
  };
  explicit Places(size_t components) {
    size_t size = 16;
    m_shift = 60;
    while (size < 2 * components) {
      size *= 2;
      --m_shift;
    }
    m_slots.assign(size, Place());
    m_mask = size - 1;
  }
  void meet(const vxNetBauteil* c, size_t section, size_t place) {
    Place& slot = find(c);
    if (!slot.component) slot = {c, static_cast<uint32_t>(section), static_cast<uint32_t>(place), 0};
    slot.lastSection = static_cast<uint32_t>(section);
  }
  // Of a component of no section, an empty place.
  const Place& of(const vxNetBauteil* c) const { return const_cast<Places*>(this)->find(c); }
  // The memory of the component's slot is asked ahead.
  void prefetch(const vxNetBauteil* c) const { __builtin_prefetch(&m_slots[slotOf(c)]); }

 private:
  size_t slotOf(const vxNetBauteil* c) const {
    return (reinterpret_cast<uintptr_t>(c) * 0x9e3779b97f4a7c15ull) >> m_shift;
  }
  Place& find(const vxNetBauteil* c) {
    size_t at = slotOf(c);
    while (m_slots[at].component && m_slots[at].component != c) at = (at + 1) & m_mask;
    return m_slots[at];
  }
  std::vector<Place> m_slots;
  size_t m_mask = 0;
  int m_shift = 60;
};

// How many components ahead of the one worked on the memory is asked for.
constexpr size_t kAhead = 16;

}  // namespace

void CollectNetworkBill(vxNetContainer& net, StListeClass& list) {
  // The walk's marks: clear before and after it.
  ComponentWalk marks(net);
  // The sections of the installations, then those of the circulation, whose pipes are in no other.
  const vxNetTeilstreckeArray* const lists[] = {&net.getTeilstrecken(), &net.getZirkTeilstrecken()};
  size_t entries = 0;
  for (const vxNetTeilstreckeArray* sections : lists)
    for (INT_PTR i = 0; i < sections->GetSize(); ++i)
      if (const vxNetTeilstrecke* section = (*sections)[i]) entries += static_cast<size_t>(section->getBauteilCount());
  Places places(entries);
  // The components in the walk's order, each where it stands: their slots and their memory are asked
  // ahead of both walks (far apart in memory, they are met in this order again).
  std::vector<const vxNetBauteil*> met;
  met.reserve(entries);
  for (const vxNetTeilstreckeArray* sections : lists)
    for (INT_PTR i = 0; i < sections->GetSize(); ++i)
      if (vxNetTeilstrecke* section = (*sections)[i])
        for (INT_PTR k = 0; k < section->getBauteilCount(); ++k)
          if (const vxNetBauteil* c = section->getBauteilAt(k)) met.push_back(c);
  size_t index = 0, next = 0;  // next: the place in `met` of the component the walk meets next
  for (const vxNetTeilstreckeArray* sections : lists)
    for (INT_PTR i = 0; i < sections->GetSize(); ++i, ++index)
      if (vxNetTeilstrecke* section = (*sections)[i])
        for (INT_PTR k = 0; k < section->getBauteilCount(); ++k)
          if (const vxNetBauteil* c = section->getBauteilAt(k)) {
            if (++next + kAhead < met.size()) places.prefetch(met[next + kAhead]);
            places.meet(c, index, static_cast<size_t>(k));
          }
  next = 0;
  // Each section's materials are determined afresh as the walk meets it: a component's lines stay as
  // they are made when neither it nor a neighbour its lines read lies in a later section (of a pipe
  // there, a tee and a consumer read only the size, which stays).
  index = 0;
  for (const vxNetTeilstreckeArray* sections : lists) {
    for (INT_PTR i = 0; i < sections->GetSize(); ++i, ++index) {
      PrefetchSectionsAhead(sections->GetData(), sections->GetSize(), i);
      vxNetTeilstrecke* section = (*sections)[i];
      if (!section) continue;
      section->updateBogenArtikel();
      // The section's components not met before, in their order, each marked once visited (as
      // ComponentWalk::components walks them).
      for (INT_PTR k = 0; k < section->getBauteilCount(); ++k) {
        vxNetBauteil* component = section->getBauteilAt(k);
        if (!component) continue;
        // A hint only: a list that changed on the way asks for the wrong memory, no more.
        if (++next + kAhead < met.size()) {
          places.prefetch(met[next + kAhead]);
          met[next + kAhead]->prefetchCalculation(false);
        }
        const Places::Place& place = places.of(component);
        if (place.firstSection != index || place.firstPlace != static_cast<uint32_t>(k)) continue;
        bool settled = place.lastSection == index;
        if (settled && StuecklisteLinesReadNeighbours(*component)) {
          // A pipe in a later section keeps its size: a tee's or a consumer's lines read no more of it.
          const bool pipeSizes = StuecklisteLinesReadPipeSizesOnly(*component);
          for (int n = 0; settled && n < component->getAnschlussCount(); ++n) {
            vxNetBauteil* neighbour = nullptr;
            settled = !component->getConnectedBauteil(n, neighbour) || !neighbour ||
                      places.of(neighbour).lastSection <= index || (pipeSizes && neighbour->getTypeCode() == BT_ROHR);
          }
        }
        AddStuecklisteLines(*component, list, &list, settled);
        component->setVisited(true);
      }
      section->addBillOfMaterials(0, list, 1.0);
    }
  }
}

double BillQuantity(float quantity) { return RoundedBillQuantity(quantity); }

}  // namespace vxbatch
