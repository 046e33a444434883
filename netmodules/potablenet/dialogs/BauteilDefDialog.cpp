// The drinking-water form of the component definition dialog.
#include "dialogs/BauteilDefDialog.h"

#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>

#include "netmodel/TwBauteilFrame.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetBauteil.h"

// Adapts the shared component definition dialog to drinking water by handing its templates, module
// id and help topics to the base class, and opens it for a component.
BauteilDefOptions CTWBauteilDefDialog::Options() {
  BauteilDefOptions o;
  o.templateId = IDD;
  o.infoTemplateId = IDD_INFO;
  o.module = CADWrapper::MODULE_TRINKWASSER;
  o.help = 0x1F570000;
  o.helpButton = 0x1F560000;
  o.infoHelp = 0x1F580000;
  return o;
}

CTWBauteilDefDialog::CTWBauteilDefDialog(CWnd* parent) : CBauteilDefDialog(Options(), parent) {}

void CTWBauteilDefDialog::afterDefined(vxNetBauteil& component) {
  // The cast also skips a component that reports itself as a pipe but is no TwRohr.
  if (component.isRohr())
    if (auto* pipe = dynamic_cast<TwRohr*>(&component)) pipe->applyLeitungsMaterial();
}

INT_PTR TwBauteilFrame::showPropertiesDialog(CWnd* parent) {
  CADWrapper* cad = CadInterface::Get();
  // A given parent wins over the CAD main window; without either the parent is null.
  CTWBauteilDefDialog dialog(parent ? parent : (cad ? cad->getMainWindow() : nullptr));
  dialog.setBauteil(this);
  CModuleResourceScope scope;
  return dialog.DoModal();
}
