// The plug-in's drawing-variable store, made on first use.
#include "RodevuzeGlobals.h"

#include "cadcommon/VexaroVars.h"

VEXAROVARS* GetRodevuzeVars() {
  static VEXAROVARS vars(nullptr, nullptr, nullptr, nullptr);
  return &vars;
}
