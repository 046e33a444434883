// The calculation step of the flow dividers.
#include "sizing/DividerStep.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetLookups.h"

namespace TWLoop {

void checkVenturiDuesen(vxNetAnlage* installation, int) {
  if (!installation) return;
  vxNetFliesswegIterator rings(installation, 1);
  for (vxNetFliessweg* path = rings.first(); path; path = rings.next()) {
    auto* divider = dynamic_cast<TwVenturiDuese*>(GetFliesswegVenturiDuese(path));
    if (!divider) continue;
    divider->checkPlacement();
    divider->runChecks(0);
  }
  // Every component of every flow path is asked: whether it is a divider is asked of its dynamic
  // type once (a cast across the libraries compares type names).
  std::vector<std::pair<const std::type_info*, bool>> kinds;
  const auto asDivider = [&kinds](vxNetBauteil* c) -> TwVenturiDuese* {
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    for (const auto& [known, is] : kinds)
      if (known == type) return is ? static_cast<TwVenturiDuese*>(c) : nullptr;
    auto* cast = dynamic_cast<TwVenturiDuese*>(c);
    kinds.emplace_back(type, cast != nullptr);
    return cast;
  };
  // The dividers of a flow path in its order, the same one passed in a row run once.
  const TwVenturiDuese* previous = nullptr;
  const auto runSection = [&](const vxNetTeilstrecke* section) {
    for (INT_PTR i = 0; section && i < section->getBauteilCount(); ++i) {
      auto* divider = asDivider(section->getBauteilAt(i));
      if (!divider || divider == previous) continue;
      previous = divider;
      divider->runChecks(divider->isBauart(2) ? 1 : 0);
    }
  };
  // The flow paths of a store whose sections lie at one place each: each section's components are
  // asked once, and a flow path goes from the sections with dividers nearest its end back to the
  // root, so that one without any costs nothing.
  const vxNetFliesswegArray& all = installation->getFliesswege();
  const vxNetFliesswegStore* store = all.GetSize() > 0 && all[0] ? all[0]->getStore() : nullptr;
  for (INT_PTR p = 0; store && p < all.GetSize(); ++p)
    if (!all[p] || all[p]->getStore() != store) store = nullptr;
  if (store && store->order() && store->order()->sectionsOnce) {
    const std::vector<uint32_t> parents = vxNetFliessweg::treeParents(*store, all);
    // For each place the nearest place at or before it whose section holds a divider.
    std::vector<uint32_t> nearest(store->size(), vxNetFliessweg::kNoPlace);
    for (size_t i = 0; i < store->size(); ++i) {
      const vxNetTeilstrecke* section = store->data()[i];
      bool holds = false;
      for (INT_PTR c = 0; section && !holds && c < section->getBauteilCount(); ++c)
        holds = asDivider(section->getBauteilAt(c)) != nullptr;
      nearest[i] = holds                                    ? static_cast<uint32_t>(i)
                   : parents[i] == vxNetFliessweg::kNoPlace ? vxNetFliessweg::kNoPlace
                                                            : nearest[parents[i]];
    }
    std::vector<uint32_t> way;
    for (INT_PTR p = 0; p < all.GetSize(); ++p) {
      way.clear();
      for (uint32_t at = nearest[all[p]->lastPlace()]; at != vxNetFliessweg::kNoPlace;
           at = parents[at] == vxNetFliessweg::kNoPlace ? vxNetFliessweg::kNoPlace : nearest[parents[at]])
        way.push_back(at);
      previous = nullptr;
      for (auto at = way.rbegin(); at != way.rend(); ++at) runSection(store->data()[*at]);
    }
    return;
  }
  vxNetFliesswegIterator paths(installation, 0);
  for (vxNetFliessweg* path = paths.first(); path; path = paths.next()) {
    previous = nullptr;
    for (INT_PTR s = 0; s < path->getTeilstreckenCount(); ++s) runSection(path->getTeilstreckeAt(s));
  }
}

}  // namespace TWLoop
