// The heating module's answers to the valve-selection dialog: the picked general valve, the
// fixed-resistance entry's line, and the chosen valve given to a selection of components.
#include "heatnet/HzValveDialog.h"

#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <vdiparts/Armatur.h>

#include <memory>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"

namespace {

constexpr int32_t kHzFixedResistance = 4445;  // the dialog's category of general valves

// Takes the untranslated German text and translates it itself, so a caller must not pass text that
// is already translated or formatted.
void HzVdInfo(const wchar_t* text) { ShowModuleMessageBox(TranslateModuleText(text), MB_OK | MB_ICONINFORMATION); }

}  // namespace

// Returns the picked valve's identifier, or an empty string when there is no CAD interface, the
// pick fails or the element is not a general valve. Only the missing interface is silent; the
// other two cases show a message first.
CString PickHzGeneralValve(CWnd* window) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return CString();
  CDrawingInteractionGuard guard(window);
  CString handle;
  if (!cad->pickObject(TranslateModuleText(L"Bitte Armatur zeigen:"), handle) || handle.IsEmpty()) {
    HzVdInfo(L"Bitte eine Armatur auswählen!");
    return CString();
  }
  const CString id =
      CBlockNameMapper::getInsertNameOrTecId(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), handle);
  vxNetTecManager* tec = GetTecManager();
  // A missing manager and an unknown identifier both leave the record null, so they end in the
  // same message as a record of another type.
  const vxNetTecData* record = tec ? tec->findTecData(id) : nullptr;
  if (!record || record->getType() != HZ_ABSPERRARMATUR) {
    HzVdInfo(L"Das gewählte Element ist keine allgemeine Armatur!");
    return CString();
  }
  return id;
}

// With description "Ventil" and identifier "A1" the note is a line break and "Ventil, A1"; without
// a record or description it is a line break and "A1". Entries of another category, or without an
// identifier, give an empty string.
CString GetHzValveEntryNote(const ArmaturSelection& entry) {
  if (entry.nTyp != kHzFixedResistance || entry.sId.IsEmpty()) return CString();
  vxNetTecManager* tec = GetTecManager();
  const vxNetTecData* record = tec ? tec->findTecData(entry.sId) : nullptr;
  const CString description = record ? record->getBezeichnung() : CString();
  return description.IsEmpty() ? L"\r\n" + entry.sId : L"\r\n" + description + L", " + entry.sId;
}

void AssignHzSelectedValve(CWnd* window, void* valve) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CStringList types, layers;
  types.AddTail(L"INSERT");
  if (const CHzKonfiguration* c = GetHzKonfiguration()) c->getNetLayers(layers);
  CDrawingInteractionGuard guard(window);
  const CString prompt = TranslateModuleText(L"Bauteile mit Fenster wählen:");
  cad->printMessage(prompt);
  CStringArray handles;
  if (!cad->selectObjects(CString(), handles, layers, types, prompt) || handles.GetSize() == 0) return;
  // Opened only after a non-empty selection, and in roll-back mode: the saved records are kept
  // only through the explicit commit after the loop.
  CProjectTransaction transaction(kTransactionRollBack, false);
  vxNetBauteilPool* pool = ModuleComponentPool();
  int count = 0;
  for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i) {
    vxNetBauteil* component = pool ? pool->findBauteil(handles[i]) : nullptr;
    // Declared inside the loop so that a component made for this handle lives until its records
    // are saved and is then deleted. A pooled component is not owned here.
    std::unique_ptr<vxNetBauteil> temporary;
    if (!component) {
      // One made for the element reads its records first, so that saving keeps them.
      temporary.reset(CreateBauteilFromElement(GetBauteilFactoryMap(), handles[i], true));
      component = temporary.get();
      if (component) component->loadXData(ComponentRecordKinds());
    }
    // A component that refuses the valve is neither saved nor counted: with five elements chosen
    // and three accepting, the message reports 3 of 5.
    if (!component || !component->takeArmaturSelection(valve)) continue;
    component->saveXData(ComponentRecordKinds());
    ++count;
  }
  if (count > 0) transaction.end(kTransactionCommit, 1);
  CString text;
  text.Format(TranslateModuleText(L"Die selektierte Armatur wurde %d von %d gewählten Bauteilen zugewiesen."), count,
              static_cast<int>(handles.GetSize()));
  // Shown directly because the text is already translated and filled in.
  ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
