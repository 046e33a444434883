// The command words of the automatic fixing and of the removal of fixing material.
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

bool HasSiphonicInstallation(const vxNetContainer* net) {
  if (!net) return false;
  const vxNetAnlageArray& all = net->getAnlagenArray();
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i] && all[i]->isDruckentwaesserung()) return true;
  return false;
}

}  // namespace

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
