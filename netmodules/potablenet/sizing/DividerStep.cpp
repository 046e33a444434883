// The calculation step of the flow dividers.
#include "sizing/DividerStep.h"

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
  vxNetFliesswegIterator paths(installation, 0);
  for (vxNetFliessweg* path = paths.first(); path; path = paths.next()) {
    const TwVenturiDuese* previous = nullptr;
    for (INT_PTR s = 0; s < path->getTeilstreckenCount(); ++s) {
      const vxNetTeilstrecke* section = path->getTeilstreckeAt(s);
      for (INT_PTR i = 0; section && i < section->getBauteilCount(); ++i) {
        auto* divider = dynamic_cast<TwVenturiDuese*>(section->getBauteilAt(i));
        if (!divider || divider == previous) continue;
        previous = divider;
        divider->runChecks(divider->isBauart(2) ? 1 : 0);
      }
    }
  }
}

}  // namespace TWLoop
