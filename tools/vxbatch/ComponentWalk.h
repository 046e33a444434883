// The listings' walk over the captured network: the components of its sections, each once, in
// section order; the components' visited flags are cleared before and after the walk.
#pragma once

#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "sizing/WalkAhead.h"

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
      if (!component || !IsA<C>(*component)) continue;
      auto* typed = dynamic_cast<C*>(component);
      if (!typed || !m_met.insert(component).second) continue;
      visit(*typed);
      component->setVisited(true);
    }
  }

 private:
  // Whether the component is of class C, answered once per dynamic type met (a network holds a
  // few dozen types; the test of the class is the same for every object of one).
  template <class C>
  bool IsA(vxNetBauteil& component) {
    const std::type_info& type = typeid(component);
    const std::type_info& asked = typeid(C);
    for (const Kind& k : m_kinds)
      if (k.type == &type && k.asked == &asked) return k.is;
    // A type met through another copy of its type information is not asked again.
    bool is = false, known = false;
    for (const Kind& k : m_kinds)
      if (k.asked == &asked && *k.type == type) {
        is = k.is;
        known = true;
        break;
      }
    if (!known) is = dynamic_cast<C*>(&component) != nullptr;
    m_kinds.push_back({&asked, &type, is});
    return is;
  }
  struct Kind {
    const std::type_info* asked;  // the class asked for
    const std::type_info* type;   // the component's own
    bool is;
  };
  vxNetContainer& m_net;
  std::vector<Kind> m_kinds;
  std::unordered_set<const vxNetBauteil*> m_met;
};

// Every component of class C in the network's sections, each once, in section order.
template <class C, class Visit>
void ForEachComponentOnce(vxNetContainer& net, Visit&& visit) {
  ComponentWalk walk(net);
  const vxNetTeilstreckeArray& sections = net.getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    // The sections next in turn and their components are asked ahead: they lie far apart.
    PrefetchSectionsAhead(sections.GetData(), sections.GetSize(), i);
    if (!sections[i]) continue;
    walk.componentsOf<C>(*sections[i], visit);
  }
}

}  // namespace vxbatch
