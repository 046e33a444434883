// The command words of the automatic fixing and of the removal of fixing material.
#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>

#include "drainnet/AutoBefestigung.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"

namespace {

void Message(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

}  // namespace

bool HasSiphonicInstallation(const vxNetContainer* net) {
  if (!net) return false;
  const vxNetAnlageArray& all = net->getAnlagenArray();
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i] && all[i]->isDruckentwaesserung()) return true;
  return false;
}

int RunAutoFixing() {
  const C12056Config* c = GetAwConfig();
  if (!c) return 0;
  if (c->drawingType != 2) {
    Message(ModuleTranslate(L"Die automatische Befestigung wird nur für den 3D-Zeichnungstyp unterstützt!"));
    return 0;
  }
  if (c->netState < 2 || !HasSiphonicInstallation(GetNetContainer())) {
    Message(ModuleTranslate(L"Das Rodevuze muss erfasst und berechnet werden!"));
    return 0;
  }
  if (!LoadAutoBefestigungsKonfig() && GetAutoBefestigungsKonfig().systeme.empty()) {
    CString text;
    text.Format(ModuleTranslate(L"Bei dem gewählten Hersteller (%s) ist noch keine automatische Befestigung definiert!")
                    .GetString(),
                c->catalogueText.GetString());
    Message(text);
    return 0;
  }
  CADWrapper* cad = CadInterface::Get();
  if (cad) cad->updateDisplay();
  const int fixed = RunAutoBefestigung(nullptr);
  if (cad) cad->updateDisplay();
  return fixed;
}

int DeleteFixingMaterial() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return 0;
  const CString prompt = ModuleTranslate(L"Bauteile mit Fenster wählen:");
  cad->printMessage(prompt);
  CStringList layers;
  layers.AddTail(GetFixingLayerName());
  CStringArray handles;
  if (!cad->selectObjectsOnLayers(CString(), handles, layers, prompt)) return 0;
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) cad->deleteObject(handles[i]);
  if (handles.GetSize() > 0) cad->updateDisplay();
  return 0;
}

// The automatic fixing for batch runs, without a window (the runner reaches it by its C name):
// every siphonic installation of the captured, calculated network is fixed with the active rules
// of the settings' manufacturer. `counts` (when given, two values) takes the runs fixed and the
// fixing elements then on the fixing layer. The number of runs fixed; 0 with the reason in the
// batch log (the messages of "12056AUTOBEFEST"); -1 without a drawing.
extern "C" __attribute__((visibility("default"))) int AwFixingForBatch(int* counts) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return -1;
  const int fixed = RunAutoFixing();
  if (counts) {
    CStringList layers, types;
    layers.AddTail(GetFixingLayerName());
    types.AddTail(L"INSERT");
    CStringArray elements;
    cad->selectObjects(L"X", elements, layers, types, CString());
    counts[0] = fixed;
    counts[1] = static_cast<int>(elements.GetSize());
  }
  return fixed;
}
