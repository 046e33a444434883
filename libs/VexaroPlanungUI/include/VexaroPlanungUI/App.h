// The planning library's frame: its application object, the library-wide
// values set when it is attached, the water properties and the resource scope.
#pragma once

#include <afx/module.h>
#include "VexaroPlanungUI/PlanungExport.h"
#include "afx/app.h"
#include "afx/string.h"
#include "afx/wintypes.h"
#include "corebase/DllModule.h"

class CTranslationModule;
class CWasser;

namespace planung {

// One static instance; InitInstance runs once when the library is attached.
class PLANUNG_API CApp : public CWinApp {
 public:
  CApp();
  BOOL InitInstance() override;
  int ExitInstance() override;

  CDllModule m_dllModule;
  CString m_strRegPath;   // below HKEY_CURRENT_USER, ends with "\"
  int m_bNotInRevit = 0;  // 1 after InitInstance on this platform
  int m_bInRevit = 0;     // the other CAD host: never present here
};

PLANUNG_API CApp& GetApp();
PLANUNG_API HINSTANCE GetInstanceHandle();
PLANUNG_API HINSTANCE GetResourceHandle();
PLANUNG_API CTranslationModule* GetTranslationModule();
// Text of the current language (the German text without a translation module).
PLANUNG_API CString Tr(const char* text);
// The registry base path joined with "Dialogs".
PLANUNG_API CString DialogsRegPath();
// The library's one water-properties object.
PLANUNG_API CWasser& Water();

// While it lives, resources come from this library; the previous resource
// handle is current again when it ends.
class PLANUNG_API CModuleResourceScope : public CResourceHandleScope {
 public:
  CModuleResourceScope();
};

}  // namespace planung
