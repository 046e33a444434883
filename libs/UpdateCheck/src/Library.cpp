// The library's application object: translation module, folder module and
// the resource scope over the library's own instance handle.
#include "Library.h"

#include <afxsock.h>

#include "UpdateCheck/UpdateCheck.h"
#include "afx/app.h"
#include "afx/module.h"
#include "corebase/DllModule.h"
#include "corebase/Translation.h"

namespace {

HINSTANCE g_instance = nullptr;
CTranslationModule* g_translation = nullptr;
CDllModule g_module;

class CApp : public CWinApp {
 public:
  CApp() : CWinApp(nullptr) {}
  BOOL InitInstance() override {
    g_instance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
    g_translation = CTranslationManager::GetInstance().AddModule(g_instance);
    g_module.Init(g_instance);
    if (!AfxSocketInit()) return FALSE;
    return CWinApp::InitInstance();
  }
};

CApp theApp;

}  // namespace

namespace uc {

HINSTANCE Instance() { return g_instance; }

CString Tr(const wchar_t* text) {
  return g_translation ? g_translation->TranslateText(text) : CTranslationModule::StripContext(text);
}

CString Language() {
  CString lang = CTranslationManager::GetInstance().GetActualLanguage();
  return lang.IsEmpty() ? CString(L"DE") : lang;
}

CString PictureFolder() { return g_module.Get(CDllModule::eModuleSupport); }

}  // namespace uc

namespace UpdateCheck {

CModuleResourceScope::CModuleResourceScope() : CResourceHandleScope(g_instance) {}

}  // namespace UpdateCheck
