// netcommon's application object: instance, resource handle, translation module and registry path,
// set at load, and the resource scope.
#include "netcommon/NetcommonApp.h"

#include "afx/module.h"
#include "corebase/RegUtil.h"
#include "corebase/Translation.h"

namespace netcommon {

namespace {

// Holds the library's module-wide values behind plain accessor functions. InitInstance fills them;
// before that the handles and the translation module are null and the registry path is empty, so
// callers must allow for a null module.
HINSTANCE g_instance = nullptr;
HINSTANCE g_resources = nullptr;
CTranslationModule* g_translation = nullptr;

CApp theApp;

}  // namespace

CApp::CApp() : CWinApp(nullptr) {}

BOOL CApp::InitInstance() {
  g_instance = AfxGetModuleState()->m_hCurrentInstanceHandle;
  g_resources = g_instance;
  g_translation = CTranslationManager::GetInstance().AddModule(g_instance);
  // Gives "Software\<company>\<application>\21.0\". The closing backslash lets callers append a
  // subkey such as "Dialogs" directly.
  m_registryPath.Format(L"Software\\%s\\%s\\%s.0\\", CRegUtil::getRegCompany().GetString(),
                        CRegUtil::getRegApplikation().GetString(), L"21");
  return CWinApp::InitInstance();
}

// Only the path is cleared; the handles and the module pointer keep their values.
int CApp::ExitInstance() {
  m_registryPath.Empty();
  return CWinApp::ExitInstance();
}

HINSTANCE GetInstanceHandle() { return g_instance; }

HINSTANCE GetResourceHandle() { return g_resources; }

CTranslationModule* GetTranslationModule() { return g_translation; }

const CString& GetRegistryPath() { return theApp.GetRegistryPath(); }

CModuleResourceScope::CModuleResourceScope() : CResourceHandleScope(g_resources) {}

}  // namespace netcommon
