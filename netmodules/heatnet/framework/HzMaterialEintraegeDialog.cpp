// The heating pipe-material entries dialog: a picked element's entry through its section's first
// pipe, entries assigned to a section's pipes, the use of an entry, the pipe-system choice with
// the settings' defaults.
#include "heatnet/HzMaterialEintraegeDialog.h"

#include <netframework/ChoiceMenus.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzColorDisplay.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzModelSettings.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Connects the pipe-material entries dialog to the heating network: it finds the section of a
// picked element, reads or assigns the entry id of its pipes and tells whether an entry is in use.
// Entries are assigned to whole sections, so a picked element is first resolved to its section by
// its handle. PipeOf filters the components and gives null for anything that is not a pipe with
// material access, which its callers rely on to skip fittings and other parts.
HzPipeMaterialAccess* PipeOf(vxNetBauteil* component) {
  return component && component->isRohr() ? dynamic_cast<HzPipeMaterialAccess*>(component) : nullptr;
}

}  // namespace

// Stops at the first pipe that carries the id. Without a network nothing counts as in use. Pipes
// without an assignment carry -1, so asking for -1 would find those.
bool IsHzMaterialEntryInUse(int32_t entryId) {
  CHzRodevuze* network = GetHzNetwork();
  if (!network) return false;
  vxNetTeilstreckenIterator sections(network);
  for (vxNetTeilstrecke* s = sections.first(); s; s = sections.next())
    for (vxNetBauteil* c : s->getBauteile())
      if (const HzPipeMaterialAccess* pipe = PipeOf(c); pipe && pipe->getMaterialEintragId() == entryId) return true;
  return false;
}

int HZLeitungsMaterialEinträgeDialog::isNetworkReady() { return EnsureHzNetCaptured(nullptr) ? 1 : 0; }

// The picked element need not be a pipe itself, as the section's first pipe answers for it. A
// result of -1 has two meanings: no pipe was found, which is reported to the user, or the pipe has
// no entry, which is not.
int HZLeitungsMaterialEinträgeDialog::getEntryIdOfObject(const CString& handle) {
  vxNetTeilstrecke* section = nullptr;
  CHzRodevuze* network = GetHzNetwork();
  const HzPipeMaterialAccess* pipe = nullptr;
  if (network && network->findTeilstreckeOfBauteil(handle, section) && section)
    pipe = PipeOf(section->findBauteilByType(HZ_ROHR));
  if (!pipe) {
    ShowModuleMessageBox(ModuleTranslate(L"Ungültiges Bauteil/Teilstrecke gewählt."), MB_OK | MB_ICONINFORMATION);
    return -1;
  }
  return pipe->getMaterialEintragId();
}

void HZLeitungsMaterialEinträgeDialog::showVisualisation(const CString& key) {
  if (!GetHzNetwork()) return;
  ShowHzAmbientColorDisplay(this, key, GetColorDisplayEintragManager().m_resetColors);
}

void HZLeitungsMaterialEinträgeDialog::assignEntryToSection(vxNetTeilstrecke* section, int entryId, int resetLocal) {
  if (!section) return;
  for (vxNetBauteil* component : section->getBauteile()) {
    HzPipeMaterialAccess* pipe = PipeOf(component);
    if (!pipe) continue;
    // Clears the pipe's own system choice only on request; otherwise it stays beside the new
    // entry.
    if (resetLocal) pipe->setRohrsystemIndex(-1);
    pipe->setMaterialEintragId(entryId);
    component->setTecData(nullptr);
  }
}

int HZLeitungsMaterialEinträgeDialog::isEntryInUse(LeitungsMaterialEintrag* entry) {
  return entry && IsHzMaterialEntryInUse(entry->m_id) ? 1 : 0;
}

int HZLeitungsMaterialEinträgeDialog::selectPipeSystem(LeitungsMaterialEintrag* entry,
                                                       const PipeSystemSelectOptions& options) {
  if (!entry) return 0;
  CHzKonfiguration* c = GetHzKonfiguration();
  // The options come in as const, so the configured defaults are put into a copy.
  PipeSystemSelectOptions own = options;
  if (c) {
    own.defaultRigid = c->defaultRigidPipeSystem;
    own.defaultFlexible = c->defaultFlexiblePipeSystem;
  }
  // A cancelled or failed selection returns here, before the settings are saved.
  if (!CLeitungsMaterialEinträgeDialog::selectPipeSystem(entry, own)) return 0;
  if (c) c->save();
  return 1;
}

vxNetTeilstrecke* HZLeitungsMaterialEinträgeDialog::findSection(const CString& handle, int filterId, bool pipesOnly) {
  CHzRodevuze* network = GetHzNetwork();
  vxNetTeilstrecke* section = nullptr;
  if (!network || !network->findTeilstreckeOfBauteil(handle, section) || !section) return nullptr;
  // The menu's choice: supply or return sections, branch lines or consumer connections.
  if (!section->matchesFilter(filterId)) return nullptr;
  // The section alone is not enough here: the picked component itself must be a pipe, so a fitting
  // within a matching section is refused.
  if (pipesOnly) {
    vxNetBauteil* component = nullptr;
    if (!section->findBauteil(handle, component) || !component || !component->isRohr()) return nullptr;
  }
  return section;
}

void HZLeitungsMaterialEinträgeDialog::saveComponents(bool /*withProgress*/) {
  if (vxNetBauteilPool* pool = ModuleComponentPool()) pool->saveAllBauteile();
}

// Without a configuration the list is left as it was passed in.
void HZLeitungsMaterialEinträgeDialog::getNetworkLayers(CStringList& layers) {
  if (const CHzKonfiguration* c = GetHzKonfiguration()) c->getNetLayers(layers);
}

void HZLeitungsMaterialEinträgeDialog::lowerNetworkState() { LowerHzNetworkState(1); }
