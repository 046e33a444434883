// The maker's libraries bound on first use by this network module.
#include "netframework/ModuleLibraries.h"

#include "netframework/NetModule.h"

HMODULE DelayLoadNotifyHook(const CString& name) { return DelayLoadNotifyHook(name, GetNetModuleState().instance); }

void DelayLoadFailureHook(const CString& library, int ordinal, const CString& entry) {
  DelayLoadFailureHook(library, ordinal, entry, GetNetModuleState().instance);
}
