// The listings' walk over the captured network: the components of its sections, each once, in
// section order, by the components' visited flags (cleared before and after the walk).
#pragma once

#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace vxbatch {

class ComponentWalk {
 public:
  explicit ComponentWalk(vxNetContainer& net) : m_net(net) { m_net.setAllBauteileVisited(false); }
  ~ComponentWalk() { m_net.setAllBauteileVisited(false); }
  ComponentWalk(const ComponentWalk&) = delete;
  ComponentWalk& operator=(const ComponentWalk&) = delete;

  // The section's components not met before in this walk, in their order; each is marked met
  // after it is visited, so that a component still sees its own mark clear (a manifold adds no
  // bill lines once marked).
  template <class Visit>
  void components(vxNetTeilstrecke& section, Visit&& visit) {
    for (INT_PTR k = 0; k < section.getBauteilCount(); ++k) {
      vxNetBauteil* component = section.getBauteilAt(k);
      if (!component || component->isVisited()) continue;
      visit(*component);
      component->setVisited(true);
    }
  }

 private:
  vxNetContainer& m_net;
};

// Every component of class C in the network's sections, each once, in section order.
template <class C, class Visit>
void ForEachComponentOnce(vxNetContainer& net, Visit&& visit) {
  ComponentWalk walk(net);
  const vxNetTeilstreckeArray& sections = net.getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    if (!sections[i]) continue;
    walk.components(*sections[i], [&visit](vxNetBauteil& component) {
      if (auto* typed = dynamic_cast<C*>(&component)) visit(*typed);
    });
  }
}

}  // namespace vxbatch
