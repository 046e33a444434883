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

namespace vxbatch {

namespace {

// The last section (an index in the walk's order) of each component, in a table of its own: open
// addressing on the component's address.
class LastSections {
 public:
  explicit LastSections(size_t components) {
    size_t size = 16;
    while (size < 2 * components) size *= 2;
    m_slots.assign(size, {nullptr, 0});
    m_mask = size - 1;
  }
  void set(const vxNetBauteil* c, size_t index) {
    Slot& slot = find(c);
    slot = {c, index};
  }
  // 0 for a component of no section.
  size_t of(const vxNetBauteil* c) const {
    const Slot& slot = const_cast<LastSections*>(this)->find(c);
    return slot.component ? slot.index : 0;
  }

 private:
  struct Slot {
    const vxNetBauteil* component;
    size_t index;
  };
  Slot& find(const vxNetBauteil* c) {
    size_t at = (reinterpret_cast<uintptr_t>(c) >> 4) * 0x9e3779b97f4a7c15ull >> 20 & m_mask;
    while (m_slots[at].component && m_slots[at].component != c) at = (at + 1) & m_mask;
    return m_slots[at];
  }
  std::vector<Slot> m_slots;
  size_t m_mask = 0;
};

}  // namespace

void CollectNetworkBill(vxNetContainer& net, StListeClass& list) {
  ComponentWalk walk(net);
  // The sections of the installations, then those of the circulation, whose pipes are in no other.
  const vxNetTeilstreckeArray* const lists[] = {&net.getTeilstrecken(), &net.getZirkTeilstrecken()};
  // Each section's materials are determined afresh as the walk meets it: a component's lines stay as
  // they are made when neither it nor a neighbour its lines read lies in a later section.
  size_t entries = 0;
  for (const vxNetTeilstreckeArray* sections : lists)
    for (INT_PTR i = 0; i < sections->GetSize(); ++i)
      if (const vxNetTeilstrecke* section = (*sections)[i]) entries += static_cast<size_t>(section->getBauteilCount());
  LastSections last(entries);
  size_t index = 0;
  for (const vxNetTeilstreckeArray* sections : lists)
    for (INT_PTR i = 0; i < sections->GetSize(); ++i, ++index)
      if (vxNetTeilstrecke* section = (*sections)[i])
        for (INT_PTR k = 0; k < section->getBauteilCount(); ++k)
          if (const vxNetBauteil* c = section->getBauteilAt(k)) last.set(c, index);
  index = 0;
  for (const vxNetTeilstreckeArray* sections : lists) {
    for (INT_PTR i = 0; i < sections->GetSize(); ++i, ++index) {
      vxNetTeilstrecke* section = (*sections)[i];
      if (!section) continue;
      section->updateBogenArtikel();
      walk.components(*section, [&](vxNetBauteil& component) {
        bool settled = last.of(&component) == index;
        if (settled && StuecklisteLinesReadNeighbours(component))
          for (int k = 0; settled && k < component.getAnschlussCount(); ++k) {
            vxNetBauteil* neighbour = nullptr;
            settled = !component.getConnectedBauteil(k, neighbour) || !neighbour || last.of(neighbour) <= index;
          }
        AddStuecklisteLines(component, list, &list, settled);
      });
      section->addBillOfMaterials(0, list, 1.0);
    }
  }
}

double BillQuantity(float quantity) { return RoundedBillQuantity(quantity); }

}  // namespace vxbatch
