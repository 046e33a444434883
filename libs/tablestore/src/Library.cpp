// The library's application object: registers tablestore with the translation
// manager when the library is loaded.
#include "afx/app.h"
#include "afx/module.h"
#include "corebase/Translation.h"

namespace {

class CTablestoreApp : public CWinApp {
 public:
  CTablestoreApp() : CWinApp(nullptr) {}
  BOOL InitInstance() override {
    m_instance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
    m_translation = CTranslationManager::GetInstance().AddModule(m_instance);
    return CWinApp::InitInstance();
  }

 private:
  HINSTANCE m_instance = nullptr;
  CTranslationModule* m_translation = nullptr;
};

CTablestoreApp theApp;

}  // namespace
