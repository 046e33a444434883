// The module dialogs of the module object: the calculation dialog (after the
// capture), the labelling and the demand-flow dialog.
#include "sizing/ModuleDialogs.h"

#include <afx/ui/driver.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/model/NetLabel.h>

#include "ModuleText.h"
#include "dialogs/demand/BedarfsVolstromDlg.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/InstallationSummary.h"
#include "dialogs/sizing/CalculationDlg.h"
#include "sizing/ResultWriteBack.h"
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

// Runs the module's dialogs and reports how the user left them. The calculation dialog opens only
// after a successful preparation and not on an editorless host; it comes back after each labelling
// pass until another result ends the loop, and results are written back only on OK with a network
// container present.
int RunCalculationDialog(CWnd* parent) {
  if (!PrepareCalculationRun()) return IDCANCEL;
  CADWrapper* cad = CadInterface::Get();
  if (cad && cad->getHostKind() == HostKind::Editorless) return IDCANCEL;
  INT_PTR result;
  for (;;) {
    vxTWZCalculationDlg dialog(parent ? parent : (cad ? cad->getMainWindow() : nullptr));
    result = dialog.DoModal();
    if (result != vxTWZCalculationDlg::IDC_BESCHRIFTEN) break;
    RunLabelling(L"TW");
  }
  if (result == IDOK && GetNetContainer()) WriteBackResults();
  return static_cast<int>(result);
}
bool RunLabelling(const CString& moduleKey) {
  vxNetLabel& label = GetNetLabel();
  label.loadOptions(moduleKey);
  const int result = label.runLabelDialog(vxNetTeilstreckeArray(), vxNetBauteilArray());
  // Only a result of 1 counts as confirmed; after any other the stored options stay as they were.
  if (result == 1) label.saveOptions(moduleKey);
  return result == 1;
}
bool ShowDemandDialog(CWnd* owner, double& value) {
  CTWEDaten data;
  return data.showDemandDialog(owner, true, kHelpBedarfsvolumenstrom, value) == IDOK;
}
