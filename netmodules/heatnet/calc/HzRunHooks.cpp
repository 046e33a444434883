// The module's own answers to a heating run's questions, and the scope that replaces them.
#include "heatnet/HzRunHooks.h"

#include <netframework/RodeVuzeSystem.h>

#include "heatnet/HzCommands.h"
#include "netmodel/HzAuslTemperaturDlg.h"

namespace {
// The hooks in place: the innermost scope's, else the module's.
HzRunHooks*& Slot() {
  static HzRunHooks own;
  static HzRunHooks* hooks = &own;
  return hooks;
}
}  // namespace

bool HzRunHooks::askDesignTemperatures(CWnd* parent) { return ShowHzAuslTemperaturDlg(parent); }

int HzRunHooks::writeLabelAttributes(vxNetBauteil& component, bool markShown, int first, int second) {
  return HzWriteLabelAttributeData(component, markShown, first, second);
}

int HzRunHooks::findCrossFitting(CRodeVuzeSystem& system, MATHANDLE& article, const MATHANDLE wanted[4],
                                 MATHANDLE found[4]) {
  return system.FindDoppelAbzweig(article, wanted, found, 0);
}

HzRunHooks& CurrentHzRunHooks() { return *Slot(); }

HzRunHooksScope::HzRunHooksScope(HzRunHooks& hooks) : vxHookScope(Slot(), hooks) {}
