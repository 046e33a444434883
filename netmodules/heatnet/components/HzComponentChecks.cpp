// The element-layer check of the component commands and the radiators' connection-set check of
// the calculation.
#include "heatnet/HzComponentChecks.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzModule.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzHeizkoerper.h"

// Checks a component's layer against a permitted list and checks the net's radiators for
// connection sets. The layer check tells the user of a miss in a message box worded by host kind.
// The radiator check walks the module's component pool, marks each radiator without a set in the
// drawing, reports it if a net exists, and returns true while few are missing.
bool CheckHzElementLayer(const CString& layer, const CStringList& layers) {
  if (IsAnyItemInList(layer, layers)) return true;
  CADWrapper* cad = CadInterface::Get();
  const CString why = cad && cad->getHostKind() == HostKind::Families
                          ? TranslateModuleText(L"Bauteil gehört zu keinem passenden System!")
                          : TranslateModuleText(L"Element liegt auf keinem zulässigen Layer!");
  ShowModuleMessageBox(why + L"\n" + layer, MB_OK | MB_ICONINFORMATION);
  return false;
}

bool CheckHzRadiatorConnectionSets() {
  if (!GetHzEditionProfile().checkConnectionSystems) return true;
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return true;
  CHzRodevuze* net = GetHzNetwork();
  CADWrapper* cad = CadInterface::Get();
  int radiators = 0, missing = 0;
  // The position of this walk is not held here, so the loop body must not start another walk over
  // the pool.
  for (vxNetBauteil* c = pool->firstBauteil(); c; c = pool->nextBauteil()) {
    const auto* radiator = c->getTypeCode() == HZ_HEIZKOERPER ? dynamic_cast<const HzHeizkoerper*>(c) : nullptr;
    if (!radiator) continue;
    ++radiators;
    if (radiator->hasAnbindeset()) continue;
    ++missing;
    if (cad) cad->insertReportSymbol(c->getFirstConnectionPoint(), L"error");
    if (net)
      ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Kein Anbindeset gefunden"), CString(),
               {.installation = GetHzCurrentAnlage(), .component = c}, true);
  }
  // Integer division: 9 radiators tolerate 0 + 1 = 1 without a set, 25 tolerate 2 + 1 = 3. Without
  // radiators 0 <= 1 passes.
  return missing <= radiators / 10 + 1;
}
