// The library's application object: registers the translation module and
// sets up the folder module for the library's instance.
#include "Library.h"

#include "afx/app.h"
#include "afx/module.h"
#include "corebase/DllModule.h"
#include "corebase/Translation.h"

namespace {

CTranslationModule* g_translation = nullptr;
CDllModule g_module;

class CApp : public CWinApp {
 public:
  CApp() : CWinApp(nullptr) {}
  BOOL InitInstance() override {
    const HINSTANCE instance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
    g_translation = CTranslationManager::GetInstance().AddModule(instance);
    g_module.Init(instance);
    return CWinApp::InitInstance();
  }
};

CApp theApp;

}  // namespace

namespace vxtc {

CTranslationModule* TranslationModule() {
  if (!g_translation)
    g_translation = CTranslationManager::GetInstance().AddModule(AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
  return g_translation;
}

CString Tr(const wchar_t* text) {
  CTranslationModule* module = TranslationModule();
  return module ? module->TranslateText(text) : CTranslationModule::StripContext(text);
}

}  // namespace vxtc
