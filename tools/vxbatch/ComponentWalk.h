// The listings' walk over the captured network: the components of its sections, each once, in
// section order; the components' visited flags are cleared before and after the walk.
#pragma once

#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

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

  // The section's components not met before in this walk, in their order; each is marked visited
  // after it is visited. A component another has marked meanwhile is still met: the partner of a
  // double manifold, marked by the pair's search, decides itself whether it adds bill lines.
  template <class Visit>
  void components(vxNetTeilstrecke& section, Visit&& visit) {
    for (INT_PTR k = 0; k < section.getBauteilCount(); ++k) {
      vxNetBauteil* component = section.getBauteilAt(k);
      if (!component || !m_met.insert(component).second) continue;
      visit(*component);
      component->setVisited(true);
    }
  }

  // The same for the section's components of class C alone: the others are neither met nor marked
  // (a listing of a few meters does not look at every pipe).
  template <class C, class Visit>
  void componentsOf(vxNetTeilstrecke& section, Visit&& visit) {
    for (INT_PTR k = 0; k < section.getBauteilCount(); ++k) {
      vxNetBauteil* component = section.getBauteilAt(k);
      if (!component || !isOf<C>(*component)) continue;
      auto* typed = dynamic_cast<C*>(component);
      if (!typed || !m_met.insert(component).second) continue;
      visit(*typed);
      component->setVisited(true);
    }
  }

 private:
  // Whether the component is of class C, told once for each class met: the answer depends on the
  // class alone, and a network has a few classes among a hundred thousand components.
  template <class C>
  bool isOf(const vxNetBauteil& component) {
    if (m_asked != &typeid(C)) {
      m_asked = &typeid(C);
      m_classes.clear();
    }
    const std::type_info* type = &typeid(component);
    for (const auto& [known, answer] : m_classes)
      if (known == type) return answer;
    const bool answer = dynamic_cast<const C*>(&component) != nullptr;
    m_classes.emplace_back(type, answer);
    return answer;
  }

  vxNetContainer& m_net;
  std::unordered_set<const vxNetBauteil*> m_met;
  const std::type_info* m_asked = nullptr;                        // the class C of m_classes
  std::vector<std::pair<const std::type_info*, bool>> m_classes;  // each class met, whether a C
};

// Every component of class C in the network's sections, each once, in section order.
template <class C, class Visit>
void ForEachComponentOnce(vxNetContainer& net, Visit&& visit) {
  ComponentWalk walk(net);
  const vxNetTeilstreckeArray& sections = net.getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    if (!sections[i]) continue;
    walk.componentsOf<C>(*sections[i], visit);
  }
}

}  // namespace vxbatch
