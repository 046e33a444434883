// The module's own answers to a heating run's questions, and the scope that replaces them.
#include "heatnet/HzRunHooks.h"

#include "heatnet/HzCommands.h"
#include "netmodel/HzAuslTemperaturDlg.h"

namespace {
HzRunHooks g_moduleHooks;
HzRunHooks* g_hooks = &g_moduleHooks;
}  // namespace

bool HzRunHooks::askDesignTemperatures(CWnd* parent) { return ShowHzAuslTemperaturDlg(parent); }

int HzRunHooks::writeLabelAttributes(vxNetBauteil& component, bool markShown, int first, int second) {
  return HzWriteLabelAttributeData(component, markShown, first, second);
}

HzRunHooks& CurrentHzRunHooks() { return *g_hooks; }

HzRunHooksScope::HzRunHooksScope(HzRunHooks& hooks) : vxHookScope(g_hooks, hooks) {}
