// The module's own answers to a heating run's questions, and the scope that replaces them.
#include "heatnet/HzRunHooks.h"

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

HzRunHooks& CurrentHzRunHooks() { return *Slot(); }

HzRunHooksScope::HzRunHooksScope(HzRunHooks& hooks) : vxHookScope(Slot(), hooks) {}
