// The drinking-water usage-unit command over the framework's editor.
#include "dialogs/demand/NutzEinheitDlg.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>

#include "ModuleText.h"
#include "demand/Nutzungseinheit.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"

namespace {
void Info(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }
}  // namespace

INT_PTR RunNutzungseinheitDialog(CWnd* parent) {
  C1988Config* c = GetModuleSettings();
  if (!c) return IDCANCEL;
  const int standard = c->calculationStandard;
  if (standard != kStdDin1988_300 && standard != kStdSnip) {
    Info(Translate(L"Die Definition einer Nutzungseinheit ist für\ndas eingestellte Verfahren nicht erforderlich."));
    return IDCANCEL;
  }
  CNutzungseinheitListe& units = c->getNutzungseinheiten();
  units.loadFromDrawing();
  // The editor gets the settings' own list, not a copy made here, which is why the branch for a
  // result other than IDOK reads the drawing again.
  CNutzEinheitDlg dlg(parent, units, standard == kStdSnip ? 1 : 0, c->usageUnitNameInLabels, GetNormName(standard));
  const INT_PTR result = dlg.DoModal();
  if (result != IDOK) {
    units.loadFromDrawing();
    return result;
  }
  // The label flag belongs to the settings and is stored apart from the units; changing it alone
  // does not lower the network state.
  if (dlg.labelFlag() != c->usageUnitNameInLabels) {
    c->usageUnitNameInLabels = dlg.labelFlag();
    c->saveToDrawing();
  }
  // Changed units are stored first, then the network state is lowered to 1 and the CAD variable is
  // set if a CAD interface exists.
  if (dlg.isModified()) {
    units.saveToDrawing();
    c->lowerNetworkState(1);
    if (CADWrapper* cad = CadInterface::Get())
      cad->storeIntVariable(CADWrapper::MODULE_TRINKWASSER, L"AW_NEUERFASSEN", 1, 3);
  }
  return result;
}
