// netcommon's library frame: its application object and the library-wide
// values that it sets up when the library is loaded.
#pragma once

#include <afx/module.h>
#include "afx/string.h"
#include "afx/app.h"
#include "afx/wintypes.h"
#include "netcommon/NetcommonExport.h"

class CTranslationModule;

namespace netcommon {

// The library's application object; one global instance, constructed at
// load without an application name.
class CApp : public CWinApp {
 public:
  CApp();
  BOOL InitInstance() override;
  int ExitInstance() override;

  // "Software\<company>\<application>\21.0\": the dialogs append "Dialogs".
  const CString& GetRegistryPath() const { return m_registryPath; }

 private:
  CString m_registryPath;
};

// The library's instance handle (its folder and resources), its resource
// handle, its translation module and its registry path, as set at load.
NETCOMMON_API HINSTANCE GetInstanceHandle();
NETCOMMON_API HINSTANCE GetResourceHandle();
NETCOMMON_API CTranslationModule* GetTranslationModule();
NETCOMMON_API const CString& GetRegistryPath();

// While it lives, resources are loaded from netcommon itself: it makes the
// library's resource handle current and puts the previous one back.
class NETCOMMON_API CModuleResourceScope : public CResourceHandleScope {
 public:
  CModuleResourceScope();
};

}  // namespace netcommon
