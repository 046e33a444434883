// The planning library's application object: instance and resource handles,
// translation module, folder module, registry base path and host flags.
#include "VexaroPlanungUI/App.h"

#include "afx/module.h"
#include "corebase/FilePath.h"
#include "corebase/Translation.h"
#include "namedreg/NamedRegistry.h"
#include "netcommon/Wasser.h"

namespace planung {

namespace {

HINSTANCE g_hInstance = nullptr;
HINSTANCE g_hResourceInstance = nullptr;
CTranslationModule* g_pTranslationModule = nullptr;

CApp theApp;

}  // namespace

CApp::CApp() : CWinApp(nullptr) {}

BOOL CApp::InitInstance() {
  g_hInstance = AfxGetModuleState()->m_hCurrentInstanceHandle;
  g_hResourceInstance = g_hInstance;
  g_pTranslationModule = CTranslationManager::GetInstance().AddModule(g_hInstance);
  m_dllModule.Init(g_hInstance);
  const CString base = namedreg::GetNamedString(L"tqmRegPath", L"");
  m_strRegPath = (base ^ L"VexaroPlanungUI21") ^ L"\\";
  // No module of the other CAD host can be loaded into a process here.
  m_bInRevit = 0;
  m_bNotInRevit = 1;
  return CWinApp::InitInstance();
}

int CApp::ExitInstance() { return CWinApp::ExitInstance(); }

CApp& GetApp() { return theApp; }
HINSTANCE GetInstanceHandle() { return g_hInstance; }
HINSTANCE GetResourceHandle() { return g_hResourceInstance; }
CTranslationModule* GetTranslationModule() { return g_pTranslationModule; }

CString Tr(const char* text) {
  if (g_pTranslationModule) return g_pTranslationModule->TranslateText(text);
  return CTranslationModule::StripContext(CString(text).GetString());
}

CString DialogsRegPath() { return theApp.m_strRegPath ^ L"Dialogs"; }

CWasser& Water() {
  static CWasser water;
  return water;
}

CModuleResourceScope::CModuleResourceScope() : CResourceHandleScope(g_hResourceInstance) {}

}  // namespace planung
