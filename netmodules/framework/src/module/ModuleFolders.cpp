// The module's content folder, shared by every medium.
#include "netframework/ModuleFolders.h"

#include <corebase/DllModule.h>

#include "netframework/NetModule.h"

// Asks the module object for its content and resource folders; while there is no such object, both
// getters return an empty string.
CString GetModuleLayoutFolder() {
  CDllModule* module = GetModuleObject();
  return module ? module->Get(CDllModule::eModuleContent) : CString();
}

CString GetModuleResourceFolder() {
  CDllModule* module = GetModuleObject();
  return module ? module->Get(CDllModule::eModuleResources) : CString();
}
