// The run of a settings dialog of the heating procedures: inside the drawing interaction of the
// given window, with the module's resources, over that window or the CAD main window; on OK the
// configuration saved when asked.
#pragma once

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/NetModule.h>

#include "heatnet/HzKonfiguration.h"

template <class Dialog>
INT_PTR RunHzSettingsDialog(CWnd* parent, bool saveOnOk) {
  CDrawingInteractionGuard guard(parent);
  CADWrapper* cad = CadInterface::Get();
  CModuleResourceScope scope;
  Dialog dialog(parent ? parent : cad ? cad->getMainWindow() : nullptr);
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK && saveOnOk)
    if (CHzKonfiguration* c = GetHzKonfiguration()) c->save();
  return result;
}
