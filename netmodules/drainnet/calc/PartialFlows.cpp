/*
 * Gathers the partial flows of an installation into its sections. The sections are first numbered
 * by level, which rises along a flow path after a section ending in a pump or a drain with two
 * connections; then media and flow containers are reset. The paths are walked from the highest
 * level down, each from its last section back, while one running container carries the flows from
 * section to section. The last function discards the current network, with a different route for
 * the module's own one.
 */
#include "drainnet/PartialFlows.h"

#include <algorithm>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"

namespace {

// A component at which the sections above it belong to a higher level.
bool RaisesLevel(vxNetBauteil* component) {
  if (!component) return false;
  if (component->getTypeCode() == AW_PUMPE) return true;
  return component->getTypeCode() == AW_ABLAUF && component->getAnschlussCount() == 2;
}

}  // namespace

void NumberSectionLevels(vxNetAnlage& installation) {
  int32_t highest = 0;
  const vxNetFliesswegArray& paths = installation.getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (!paths[p]) continue;
    int32_t level = 0;
    const vxNetTeilstreckeArray& sections = paths[p]->getTeilstrecken();
    for (INT_PTR s = 0; s < sections.GetSize(); ++s) {
      vxNetTeilstrecke* section = sections[s];
      if (!section) continue;
      section->setLevel(level);
      // Raised after the section has got its own level: a first section ending in a pump keeps 0
      // and the next one gets 1.
      if (RaisesLevel(section->lastBauteil())) ++level;
    }
    highest = std::max(highest, level);
  }
  installation.setMaxLevel(highest);
}

void GatherPartialFluxes(vxNetAnlage& installation) {
  NumberSectionLevels(installation);
  const vxNetTeilstreckeArray& all = installation.getTeilstrecken();
  for (INT_PTR s = 0; s < all.GetSize(); ++s) {
    vxNetTeilstrecke* section = all[s];
    if (!section) continue;
    const vxNetBauteilArray& components = section->getBauteile();
    for (INT_PTR c = 0; c < components.GetSize(); ++c)
      if (components[c]) components[c]->initMedium();
    section->getFluxContainer().clear();
  }

  FluxContainer running;
  const vxNetFliesswegArray& paths = installation.getFliesswege();
  // Higher levels come first, so the flows above a pump are gathered before the sections below it
  // are walked.
  for (int32_t level = installation.getMaxLevel(); level >= 0; --level) {
    for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
      if (!paths[p]) continue;
      running.clear();
      const vxNetTeilstreckeArray& sections = paths[p]->getTeilstrecken();
      for (INT_PTR s = sections.GetSize() - 1; s >= 0; --s) {
        vxNetTeilstrecke* section = sections[s];
        if (!section || section->getLevel() > level) continue;
        // Levels do not fall along a path, so on the way back the first lower one means this level
        // is done.
        if (section->getLevel() < level) break;
        vxNetBauteil* last = section->lastBauteil();
        // A positive result makes the running flows replace what the section held; otherwise they
        // are merged into it.
        if (last && last->addPartialFlux(running, section->getGebaeudetyp()) > 0) section->getFluxContainer().clear();
        section->getFluxContainer().mergeFrom(running);
      }
    }
  }
}

void ResetCapturedNetwork() {
  // The module's own network is freed by the module (its holder would free it again), another
  // current one here.
  if (IsAwModuleNetwork(GetNetContainer())) {
    DeleteAwNetwork();
  } else {
    delete GetNetContainer();
    DeleteModuleComponentPool();
  }
  if (C12056Config* config = GetAwConfig()) config->netState = 0;
}
