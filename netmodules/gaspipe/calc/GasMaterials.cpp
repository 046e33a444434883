// The material determination of the calculated gas network (every component of an installation
// fills its article lists once, after each section was brought onto one pipe system) and the
// pipe-data update after a pipe-system choice.
#include "gaspipe/GasMaterials.h"

#include <corebase/WaitMessage.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/model/NetLabel.h>
#include <PipeTab/DimTab.h>

#include "gaspipe/GasCalculation.h"
#include "netmodel/GasMaterial.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetBauteilGasExt.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

// Net states compared in DetermineAllGasMaterials: it runs from state 10 upwards and leaves 11
// behind, so a network that already has its materials can be determined again.
constexpr int kCalculatedState = 10;
constexpr int kMaterialState = 11;

// The visited flags are scratch state on the components themselves. They are cleared before the
// walk so that no leftover mark makes it skip a component, and again afterwards so that none is
// left behind.
void ClearMarks(vxNetAnlage& installation) {
  ResetFlowPathMarks(&installation);
  for (vxNetBauteil* c : installation.getBauteile())
    if (c) c->setVisited(false);
}

}  // namespace

// Works on the container's current installation and returns how many components were determined,
// or 0 without an installation. Components are reached through the sections of the flow paths, so
// one that lies on no path is not counted.
int DetermineGasMaterials() {
  vxGasNetContainer* container = GetGasNetContainer();
  vxNetAnlage* installation = container ? container->getCurrentAnlage() : nullptr;
  if (!installation) return 0;
  CWaitMessage* wait = GetWaitMessage();
  CString text;
  text.Format(L"%s:\n%s...", installation->getDisplayName().GetString(),
              ModuleTranslate(L"Materialermittlung").GetString());
  if (wait) wait->Show(text, 0);
  const INT_PTR total = installation->getBauteile().GetSize();
  int counter = 0;
  ClearMarks(*installation);
  for (vxNetBauteil* c : installation->getBauteile())
    if (c) ClearGasCouplingMarks(*c);
  {
    // The scope object lives until the closing brace, so the whole walk over the paths runs under
    // it.
    CPrintLanguageScope language;
    for (vxNetFliessweg* path : installation->getFliesswege()) {
      if (!path) continue;
      for (vxNetTeilstrecke* base : path->getTeilstrecken()) {
        auto* section = dynamic_cast<vxGasTeilstrecke*>(base);
        if (!section) continue;
        // Must come before determineMaterial, which fills the lists from the component as it is at
        // that moment.
        section->harmonisePipeSystem();
        for (vxNetBauteil* c : section->getBauteile()) {
          // A section can belong to several flow paths. The mark keeps its components from being
          // determined and counted twice.
          if (!c || c->isVisited()) continue;
          ++counter;
          // Share of all components of the installation: the 30th of 120 shows 25 percent.
          if (wait && total > 0) wait->SetProzent(static_cast<int>(counter * 100.0 / static_cast<double>(total)));
          c->determineMaterial();
          c->setVisited(true);
        }
      }
    }
  }
  ClearMarks(*installation);
  if (wait) wait->Hide();
  return counter;
}

// DetermineGasMaterials sees just the current installation, so each one is made current in turn
// and the previous one is put back at the end. Without a container or below state 10 nothing
// happens.
void DetermineAllGasMaterials() {
  vxGasNetContainer* container = GetGasNetContainer();
  if (!container || container->getNetState() < kCalculatedState) return;
  vxNetAnlage* previous = container->getCurrentAnlage();
  for (INT_PTR i = 0; i < container->getAnlagenArray().GetSize(); ++i) {
    container->setCurrentAnlage(container->getAnlagenArray()[i]);
    DetermineGasMaterials();
  }
  container->setCurrentAnlage(previous);
  // Set once after the last installation; DetermineGasMaterials alone leaves the net state as it
  // is.
  container->setNetState(kMaterialState);
}

// Stops at the first component whose pipe table can't be updated and returns false; the components
// before it keep their new data. An empty network returns true.
bool UpdateGasPipeData() {
  vxGasNetContainer* container = GetGasNetContainer();
  if (!container) return false;
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show(ModuleTranslate(L"Rohrleitungsdaten werden aktualisiert..."), 0);
  const vxNetBauteilArray& components = container->getBauteile();
  const INT_PTR count = components.GetSize();
  for (INT_PTR i = 0; i < count; ++i) {
    if (wait) wait->SetProzent(static_cast<int>(static_cast<double>(i) / static_cast<double>(count) * 100.0));
    vxNetBauteil* c = components[i];
    vxNetBauteilGasExt* ext = c ? c->getGasExt() : nullptr;
    if (!ext) continue;
    // The table has to be updated before the material set is taken and the table type is read
    // below.
    if (!ext->updatePipeTable()) {
      if (wait) wait->Hide();
      ShowModuleMessageBox(ModuleTranslate(L"Es wurde kein Rohrmaterial gewählt!"), MB_OK | MB_ICONINFORMATION);
      return false;
    }
    ext->takeMaterialSet();
    // One component with a table of this type is enough; later components with other tables leave
    // the flag set.
    if (const DimTabClass* table = ext->getPipeTable(); table && table->isRohrtyp(DimTabClass::RT_1))
      SetGasMultilayerInUse(true);
  }
  if (wait) {
    wait->SetProzent(100);
    wait->Hide();
  }
  return true;
}

// Hands the determination to the installation class as a callback; the lambda drops the count.
void InstallGasMaterialDetermination() {
  vxGasAnlage::setMaterialDetermination([] { DetermineGasMaterials(); });
}
