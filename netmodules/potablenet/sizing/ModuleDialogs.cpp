// The module dialogs of the module object; each one that is not built yet
// tells the user and answers as cancelled.
#include "sizing/ModuleDialogs.h"

#include <afx/ui/driver.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/model/NetLabel.h>

#include "ModuleText.h"
#include "demand/BedarfsVolstromDlg.h"

namespace {

// One message naming the missing dialog.
int Missing(const wchar_t* dialog) {
  CString text;
  text.Format(Translate(L"Der Dialog \"%s\" ist in dieser Version noch nicht verfügbar; es wurde nichts geändert."),
              Translate(dialog).GetString());
  ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
  return IDCANCEL;
}

}  // namespace

int RunCalculationDialog(CWnd*) { return Missing(L"Berechnung"); }
bool RunLabelling(const CString& moduleKey) {
  vxNetLabel& label = GetNetLabel();
  label.loadOptions(moduleKey);
  const int result = label.runLabelDialog(vxNetTeilstreckeArray(), vxNetBauteilArray());
  if (result == 1) label.saveOptions(moduleKey);
  return result == 1;
}
bool ShowDemandDialog(CWnd* owner, double& value) {
  CTWEDaten data;
  return data.showDemandDialog(owner, true, kHelpBedarfsvolumenstrom, value) == IDOK;
}
