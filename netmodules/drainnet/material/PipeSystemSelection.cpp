// The pipe system of selected drainage pipes and fittings through the pipe-table dialog.
#include "drainnet/AwPipeSystemSelection.h"

#include <set>

#include <PipeTab/DimTab.h>
#include <afx/collections.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "drainnet/AWFormteil.h"
#include "drainnet/AwCapture.h"
#include "drainnet/AwRohr.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "drainnet/EditionProfile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Lets the user pick drainage components and gives the whole sections they belong to a new pipe
// system. Each round turns the selected handles into distinct sections, derives the dialog's mode
// and initial values from them, and writes the chosen systems back to the parts as indices into
// the manufacturer system list. Rigid and flexible systems are carried separately throughout, and
// a negative index means that none is set. The rounds repeat until a selection is abandoned, and
// one transaction spans them all.
typedef CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> Sections;

// The section's last pipe, else its last fitting.
vxNetBauteil* Representative(const vxNetTeilstrecke& section) {
  // Two passes are needed because any pipe outranks every fitting: in the order pipe, fitting, the
  // pipe is returned although the fitting comes last.
  const vxNetBauteilArray& parts = section.getBauteile();
  for (INT_PTR i = parts.GetSize() - 1; i >= 0; --i)
    if (parts[i] && dynamic_cast<AwRohr*>(parts[i])) return parts[i];
  for (INT_PTR i = parts.GetSize() - 1; i >= 0; --i)
    if (parts[i] && dynamic_cast<AWFormteil*>(parts[i])) return parts[i];
  return nullptr;
}

bool HoldsPipeOrFitting(const vxNetTeilstrecke& section) { return Representative(section) != nullptr; }

void StoreRecords(vxNetBauteil& c) {
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftAnschluss);
  kinds.Add(Vexaro::ftMaterial);
  c.saveXData(kinds);
  c.updateLabels(CString());
}

}  // namespace

// Reports the first system index met for each kind and builds the mode bits from the kinds met:
// bit 1 for rigid, bit 2 for flexible. Only one representative part per section is looked at. One
// rigid and one flexible section give 0x803.
uint32_t AwPipeSystemDialogMode(const Sections& sections, int32_t& rigid, int32_t& flexible) {
  rigid = flexible = -1;
  bool rigidMet = false, flexibleMet = false;
  for (INT_PTR i = 0; i < sections.GetSize() && !(rigidMet && flexibleMet); ++i) {
    vxNetBauteil* c = sections[i] ? Representative(*sections[i]) : nullptr;
    if (!c) continue;
    const auto* pipe = dynamic_cast<const AwRohr*>(c);
    const bool flexiblePipe = pipe && !pipe->isRigid();
    // The static_cast holds because Representative returns nothing but pipes and fittings.
    const int32_t index = pipe ? pipe->getRohrsystemIndex() : static_cast<const AWFormteil*>(c)->getRohrsystemIndex();
    if (flexiblePipe && !flexibleMet) {
      flexibleMet = true;
      // The flag is kept apart from the index, since a part of this kind may be met whose index is
      // itself negative.
      flexible = index;
    } else if (!flexiblePipe && !rigidMet) {
      rigidMet = true;
      rigid = index;
    }
  }
  return 0x800u | (rigidMet ? 1u : 0u) | (flexibleMet ? 2u : 0u);
}

// Works on all parts of each section, not just the ones selected. The result counts the parts
// written, including those that already had the index.
int AssignAwPipeSystem(const Sections& sections, int32_t rigid, int32_t flexible) {
  int changed = 0;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    if (!sections[i]) continue;
    const vxNetBauteilArray& parts = sections[i]->getBauteile();
    for (INT_PTR k = 0; k < parts.GetSize(); ++k) {
      if (auto* fitting = dynamic_cast<AWFormteil*>(parts[k])) {
        // Fittings follow the rigid system, even in a section with flexible pipes. A negative
        // index leaves the part and its stored record untouched.
        if (rigid < 0) continue;
        fitting->setRohrsystemIndex(rigid);
      } else if (auto* pipe = dynamic_cast<AwRohr*>(parts[k])) {
        const int32_t index = pipe->isRigid() ? rigid : flexible;
        if (index < 0) continue;
        pipe->setRohrsystemIndex(index);
      } else {
        continue;
      }
      StoreRecords(*parts[k]);
      ++changed;
    }
  }
  return changed;
}

void SetPipeSystemOfSelection(CWnd* window) {
  OfferNetworkCapture(window, false);
  C12056Config* config = GetAwConfig();
  vxNetBauteilPool* pool = ModuleComponentPool();
  CADWrapper* cad = CadInterface::Get();
  DimTabBufferClass* tables = GetAwPipeTables();
  const vxNetContainer* net = GetNetContainer();
  // Everything the loop relies on is tested here, before the transaction is opened.
  if (!config || config->netState < 1 || !pool || !cad || !tables) return;
  // Closed without a host call when nothing changed.
  constexpr int kNoCommit = 2;
  CProjectTransaction transaction(kNoCommit, false);
  CStringList layers;
  config->getNetLayers(layers);
  CDrawingVariableList& systems = GetAwManufacturerSystems();
  bool changedAny = false;
  // The step clears first on every continue as well, so objects selected beforehand are used in
  // the first round only and cannot come back endlessly.
  for (bool first = true;; first = false) {
    CStringArray handles;
    if (first) {
      cad->getPreselectedObjects(handles, CStringList());
      if (handles.IsEmpty() && !SelectComponentsOnLayers(handles, layers, false)) break;
    } else if (!SelectComponentsOnLayers(handles, layers, false)) {
      break;
    }
    Sections sections;
    std::set<const vxNetTeilstrecke*> seen;
    for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
      const vxNetBauteil* c = pool->findBauteil(handles[i]);
      vxNetTeilstrecke* s = c && net ? net->getTeilstreckeOf(c) : nullptr;
      // Several picked parts of one section add it once; otherwise its parts would be written and
      // counted repeatedly.
      if (s && HoldsPipeOrFitting(*s) && seen.insert(s).second) sections.Add(s);
    }
    if (sections.IsEmpty()) {
      ShowModuleMessageBox(TranslateModuleText(L"Kein gültiges Rohrbauteil gewählt."), MB_OK | MB_ICONINFORMATION);
      continue;
    }
    int32_t rigid = -1, flexible = -1;
    uint32_t mode = AwPipeSystemDialogMode(sections, rigid, flexible);
    if (GetEditionProfile().ownMaterialKey) {
      tables->SetCallbackFunc(nullptr);
      mode |= 0x400u;
    }
    tables->SetDialogMode(mode);
    // A negative index is no position in the list, so the dialog then gets no initial system for
    // this kind.
    if (rigid >= 0) tables->SetInitSelStarrDlg(systems.GetAt(rigid));
    if (flexible >= 0) tables->SetInitSelFlexibelDlg(systems.GetAt(flexible));
    if (!config->defaultStarr.IsEmpty()) tables->SetDefaultStarrDlg(config->defaultStarr);
    if (!config->defaultFlex.IsEmpty()) tables->SetDefaultFlexibelDlg(config->defaultFlex);
    // The value 2 is IDCANCEL: cancelling the dialog leads back to the selection and does not end
    // the command.
    if (tables->PipeTabDlg(window ? window : cad->getMainWindow(), nullptr, nullptr, nullptr) == 2) continue;
    const INT_PTR before = systems.GetSize();
    const int32_t newRigid = static_cast<int32_t>(systems.AddUnique(tables->GetSelStarrDlg()));
    const int32_t newFlexible = static_cast<int32_t>(systems.AddUnique(tables->GetSelFlexibelDlg()));
    // AddUnique lengthens the list only for a system not yet in it, so the comparison avoids
    // saving an unchanged list.
    if (systems.GetSize() > before) systems.Save();
    // Skipped when neither kind has a system, that is, when both indices are -1. A flexible system
    // alone, such as -1 and 3, still passes.
    if (newRigid >= 0 || newRigid != newFlexible) {
      // The assignment stands on the left so that it runs in every round, even after changedAny
      // has become true.
      changedAny = AssignAwPipeSystem(sections, newRigid, newFlexible) > 0 || changedAny;
      // Lowers the state but never raises it. At 1, PruefeBefestigungen no longer compares sizes
      // until the state is above 2 again.
      if (config->netState > 1) config->netState = 1;
    }
  }
  transaction.end(changedAny ? kTransactionCommit : kNoCommit, 0);
}
