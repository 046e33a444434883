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
  vxNetFliesswegIterator paths(installation, 0);
  for (vxNetFliessweg* path = paths.first(); path; path = paths.next()) {
    const TwVenturiDuese* previous = nullptr;
    for (INT_PTR s = 0; s < path->getTeilstreckenCount(); ++s) {
      const vxNetTeilstrecke* section = path->getTeilstreckeAt(s);
      for (INT_PTR i = 0; section && i < section->getBauteilCount(); ++i) {
        auto* divider = asDivider(section->getBauteilAt(i));
        if (!divider || divider == previous) continue;
        previous = divider;
        divider->runChecks(divider->isBauart(2) ? 1 : 0);
      }
    }
  }
}

}  // namespace TWLoop
