// Exports of the plug-in and its library globals.
#include <memory>

#include "NetModules.h"
#include "RodevuzeCADWrapper.h"
#include "RodevuzeGlobals.h"
#include "RodevuzeUiApp.h"
#include "afx/module.h"
#include "corebase/Translation.h"

#define RODEVUZE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

HINSTANCE g_instance = nullptr;
CTranslationModule* g_translation = nullptr;
RodevuzeUiApp* g_app = nullptr;

// Library attach and detach.
struct Library {
  Library() {
    g_instance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
    g_app = new RodevuzeUiApp(g_instance, g_translation);
  }
  ~Library() {
    ClearNetModuleEntries();
    delete g_app;
    g_app = nullptr;
  }
};
Library g_library;

}  // namespace

HINSTANCE RodevuzeInstance() { return g_instance; }
RodevuzeUiApp* RodevuzeApp() { return g_app; }
CTranslationModule* RodevuzeTranslation() { return g_translation; }

CString RodevuzeTranslate(const wchar_t* text) {
  return g_translation ? g_translation->TranslateText(text) : CTranslationModule::StripContext(text);
}

RODEVUZE_EXPORT CADWrapper* getCADInstance() {
  static RodevuzeCADWrapper wrapper;
  return &wrapper;
}

RODEVUZE_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* packet) {
  return g_app ? g_app->entryPoint(msg, packet) : AcRx::kRetError;
}

RODEVUZE_EXPORT int acrxGetApiVersion() { return kAcRxApiVersion; }
