// Exports of the plug-in and its library globals.
#include <memory>

#include "NetModules.h"
#include "RodevuzeCADWrapper.h"
#include "RodevuzeGlobals.h"
#include "RodevuzeUiApp.h"
#include "afx/module.h"
#if __has_include("cadcommon/VexaroVars.h")
#include "cadcommon/VexaroVars.h"
#define RODEVUZE_HAS_VARS 1
#endif
#include "corebase/Translation.h"

#define RODEVUZE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

HINSTANCE g_instance = nullptr;
CTranslationModule* g_translation = nullptr;
VEXAROVARS* g_vars = nullptr;
RodevuzeUiApp* g_app = nullptr;

// Library attach and detach.
struct Library {
  Library() {
    g_instance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
#ifdef RODEVUZE_HAS_VARS
    g_vars = new VEXAROVARS(nullptr, nullptr, nullptr, nullptr);
#endif
    g_app = new RodevuzeUiApp(g_instance, g_translation);
  }
  ~Library() {
    ClearNetModuleEntries();
    delete g_app;
    g_app = nullptr;
#ifdef RODEVUZE_HAS_VARS
    delete g_vars;
#endif
    g_vars = nullptr;
  }
};
Library g_library;

}  // namespace

HINSTANCE RodevuzeInstance() { return g_instance; }
RodevuzeUiApp* RodevuzeApp() { return g_app; }
CTranslationModule* RodevuzeTranslation() { return g_translation; }
VEXAROVARS* RodevuzeVars() { return g_vars; }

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
