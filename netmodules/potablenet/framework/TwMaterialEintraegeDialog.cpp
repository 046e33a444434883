// The drinking-water pipe-material dialog: the captured network answers which
// section a picked element belongs to and which entry a pipe carries; the
// pipes of a section take an entry and are written back through the pool.
#include "potablenet/TwMaterialEintraegeDialog.h"

#include <set>

#include <netcommon/UnitSettings.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/ChoiceMenus.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "MaterialSettings.h"
#include "ModuleText.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetCapture.h"
#include "potablenet/NetLookups.h"
#include "potablenet/PotableModule.h"
#include "potablenet/TwColorDataDlg.h"

namespace {

// The media of a filter entry: its id is a set of medium bits (1 cold, 2 hot,
// 8 circulation, 64 cold circulation).
std::set<uint32_t> FilterMedia(int filterId) {
  // The four tests are independent, so a combined id gives several media: 10 gives {2, 8} and 3
  // gives {1, 2}. A bit outside the list is dropped, so 4 gives an empty set. A negative id must
  // not get here, because the cast would turn -1 into a value with all four bits set.
  std::set<uint32_t> media;
  for (uint32_t bit : {1u, 2u, 8u, 64u})
    if (static_cast<uint32_t>(filterId) & bit) media.insert(bit);
  return media;
}

}  // namespace

TWLeitungsMaterialEinträgeDialog::TWLeitungsMaterialEinträgeDialog(CWnd* parent)
    : CLeitungsMaterialEinträgeDialog(parent) {
  m_resetFilterId = g_filterResetLocalId;
}

int TWLeitungsMaterialEinträgeDialog::isNetworkReady() { return EnsureNetCaptured(this, false); }

// The answer comes from a pipe of the section that holds the picked element, not from the element
// itself, so a picked element that is no pipe can still yield an entry id. Without a network, a
// section or a pipe in it, the user gets one common message and the caller gets -1.
int TWLeitungsMaterialEinträgeDialog::getEntryIdOfObject(const CString& handle) {
  const vxNetContainer* container = GetNetContainer();
  const vxNetTeilstrecke* section = container ? container->findTeilstreckeByBauteilName(handle) : nullptr;
  const auto* pipe = section ? dynamic_cast<const TwRohr*>(section->findBauteilByType(BT_ROHR)) : nullptr;
  if (!pipe) {
    ShowModuleMessageBox(Translate(L"Ungültiges Bauteil/Teilstrecke gewählt."), MB_OK | MB_ICONINFORMATION);
    return -1;
  }
  return pipe->getMaterialEintragId();
}

void TWLeitungsMaterialEinträgeDialog::showVisualisation(const CString& key) {
  ShowColorDataDialog(this, key, GetColorDisplayEintragManager().m_resetColors);
}

void TWLeitungsMaterialEinträgeDialog::assignEntryToSection(vxNetTeilstrecke* section, int entryId, int resetLocal) {
  AssignLeitungsMaterialToSection(section, entryId, resetLocal);
}

// A negative filter id means no filter and matches before FilterMedia is reached. From 0 upwards
// the section itself decides, with the set of media taken from the id.
bool SectionMatchesPipeFilter(const vxNetTeilstrecke& section, int filterId) {
  return filterId < 0 || section.matchesMediumFlags(FilterMedia(filterId));
}

// Changes the pipe objects only; nothing is saved here, that is the job of saveComponents. A null
// section is ignored.
void AssignLeitungsMaterialToSection(vxNetTeilstrecke* section, int entryId, int resetLocal) {
  if (!section) return;
  for (vxNetBauteil* component : section->getBauteile()) {
    auto* pipe = dynamic_cast<TwRohr*>(component);
    // A section also holds components that are not pipes. Both the cast and isRohr must agree
    // before a component is given the entry.
    if (!pipe || !pipe->isRohr()) continue;
    // Values set on the single pipe, its own pipe system index and its own insulation, are cleared
    // only on request. With resetLocal at 0 both stay as they are.
    if (resetLocal) {
      pipe->setRohrsystemIndex(-1);
      pipe->getDaemmungsEigene().reset();
    }
    pipe->setMaterialEintragId(entryId);
    pipe->setDaemmung(L"DEFAULTINSULATION");  // the insulation of the material entry
    // Comes last, so that the entry id and the insulation key set above are already in place when
    // the material is applied.
    pipe->applyLeitungsMaterial();
  }
}

int TWLeitungsMaterialEinträgeDialog::isEntryInUse(LeitungsMaterialEintrag* entry) {
  return entry && IsMaterialEintragUsed(entry->m_id) ? 1 : 0;
}

// Fills in what this module knows and leaves the choice itself to the base class. The caller's
// options are constant, so a copy carries the changes; fields not set here keep the caller's
// values.
int TWLeitungsMaterialEinträgeDialog::selectPipeSystem(LeitungsMaterialEintrag* entry,
                                                       const PipeSystemSelectOptions& options) {
  C1988Config* settings = GetModuleSettings();
  PipeSystemSelectOptions own = options;
  own.extraBits = settings && settings->pressureLossMethod == 1 ? 4096 : 0;  // Hazen-Williams: coefficient c
  own.catalogFlag = GetModuleProfile().allCatalogues != 0;
  own.diameter = usRohrdurchmesser_mm();
  own.roughness = usRohrrauigkeit_mm();
  own.nominal = usNormDurchmesser_DN();
  // Without settings the default pipe systems passed in by the caller remain in force, and
  // extraBits is 0.
  if (settings) {
    own.defaultRigid = settings->defaultRigidPipeSystem;
    own.defaultFlexible = settings->defaultFlexiblePipeSystem;
  }
  // The class name in front is needed: an unqualified call would enter this override again without
  // end.
  const int chosen = CLeitungsMaterialEinträgeDialog::selectPipeSystem(entry, own);
  // The settings are written to the drawing only after a nonzero result, so a result of 0 causes
  // no write.
  if (chosen && settings) settings->saveToDrawing();
  return chosen;
}

int TWLeitungsMaterialEinträgeDialog::selectInsulation(LeitungsMaterialEintrag* entry) {
  return editInsulation(entry, usRohrdurchmesser_mm(), usDaemstaerke_mm(), usLambda());
}

// Null covers several cases alike: no network, an unknown handle, a component that is no pipe
// although pipesOnly is set, a component without a section, or a section the filter rejects.
// Callers must test the result and cannot tell the cases apart.
vxNetTeilstrecke* TWLeitungsMaterialEinträgeDialog::findSection(const CString& handle, int filterId, bool pipesOnly) {
  const vxNetContainer* container = GetNetContainer();
  vxNetBauteil* component = nullptr;
  if (!container || !container->lookupBauteil(handle, component) || !component) return nullptr;
  if (pipesOnly && !component->isRohr()) return nullptr;
  vxNetTeilstrecke* section = component->getTeilstrecke();
  if (!section || !SectionMatchesPipeFilter(*section, filterId)) return nullptr;
  return section;
}

void TWLeitungsMaterialEinträgeDialog::saveComponents(bool withProgress) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return;
  if (withProgress)
    pool->saveResults();
  else
    pool->saveAllBauteile();
}

void TWLeitungsMaterialEinträgeDialog::getNetworkLayers(CStringList& layers) { GetNetLayers(layers); }

void TWLeitungsMaterialEinträgeDialog::lowerNetworkState() {
  if (C1988Config* settings = GetModuleSettings()) settings->lowerNetworkState(1);
}
