// The maker's libraries as a network-module library binds them: corebase's one
// loader (LibraryLoader.h), for this module's own instance.
#pragma once

#include <corebase/LibraryLoader.h>

// DelayLoadNotifyHook and DelayLoadFailureHook for the instance of the module
// this framework is linked into.
HMODULE DelayLoadNotifyHook(const CString& name);
[[noreturn]] void DelayLoadFailureHook(const CString& library, int ordinal, const CString& entry);
