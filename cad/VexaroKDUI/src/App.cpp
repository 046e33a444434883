// The plug-in's application object and its entry points: start of the
// application and of every drawing, the design of its pages, its settings
// path and its tool settings store.
#include "VexaroKDUI/App.h"

#include "DeskUi/DesktopDesign.h"
#include "afx/module.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/FilePath.h"
#include "corebase/Localizer.h"
#include "corebase/RegUtil.h"
#include "corebase/StringFormat.h"

namespace {

CTranslationModule* g_translation = nullptr;
VEXAROVARS* g_vars = nullptr;
// The simple design this plug-in makes current where there is none (the design manager owns it).
// Known by its kind, not by a kept pointer: the manager may have deleted the plug-in's design and
// made another current at the same address.
class CPluginDesign : public CDesktopDesignSimple {};

CApp* g_app = nullptr;

// Library attach: the application object exists before the host's first
// message. It lives until the library is unloaded (the host sends nothing
// after that); the store goes with it.
struct LibraryAttach {
  LibraryAttach() { KdUiApp(); }
  ~LibraryAttach() {
    delete g_app;
    g_app = nullptr;
    delete g_vars;
    g_vars = nullptr;
  }
} g_attach;

}  // namespace

CApp* KdUiApp() {
  if (!g_app) g_app = new CApp(AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
  return g_app;
}

VEXAROVARS* KdUiVars() {
  KdUiApp();
  return g_vars;
}

CApp::CApp(HINSTANCE instance) : VxAppDbx(L"VexaroKDUI21", instance, g_translation) {
  if (!g_vars) g_vars = new VEXAROVARS(nullptr, nullptr, nullptr, nullptr);
}

CApp::~CApp() = default;

int CApp::initModule() {
  m_settingsPath.Format(L"Software\\%s\\%s\\Settings\\%s\\", CRegUtil::getRegCompany().GetString(),
                        CRegUtil::getRegApplikation().GetString(), appName().GetString());
  // The symbol files of the symbol toolbars are gathered by the symbol
  // file manager of the planning library once it exists there.
  return 0;
}

AcRx::AppRetCode CApp::registerServices() { return VxAppDbx::registerServices(); }

AcRx::AppRetCode CApp::unRegisterServices() { return VxAppDbx::unRegisterServices(); }

AcRx::AppRetCode CApp::initApp(void* packet) {
  if (VxAppDbx::initApp(packet) != AcRx::kRetOK) return AcRx::kRetError;

  // The host and the desktop share one process and one design manager here:
  // a design the desktop made current stays as it is; the plug-in's own
  // simple design serves only where there is none (or it is its own).
  CDesktopDesignManager* designs = CDesktopDesignManager::GetInstance();
  const CString pictures = Get(4) ^ L"Basis\\Support\\MFB\\Images\\" ^ CStringFormat(L"ColorScheme_%d", 1);
  CDesktopDesignBase* current = designs->GetDesign(-1);
  if (!current || dynamic_cast<CPluginDesign*>(current)) {
    if (!current) designs->SetDesign(new CPluginDesign);
    if (CDesktopDesignBase* design = designs->GetDesign(-1)) {
      design->Initialize();
      design->SetPropertyStr(Design::eImageFolder, pictures);
    }
  }
  if (g_vars) g_vars->make(L"CALCULATOR_IMAGE_FILE", (pictures ^ L"Calculator.png").GetString(), VST_LASTVALUES);

  registerServices();
  defineToolLastValues(g_vars);
  defineToolVariables(g_vars);
  return AcRx::kRetOK;
}

AcRx::AppRetCode CApp::initDwg(void*) {
  defineToolDrawingVariables(g_vars);
  if (g_vars) g_vars->make(L"VX3D_ZEICHNUNGSTYP", 1, VST_DRAWING);
  return AcRx::kRetOK;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* packet) {
  CApp* app = KdUiApp();
  return app ? app->entryPoint(msg, packet) : AcRx::kRetError;
}

extern "C" int acrxGetApiVersion() { return kAcRxApiVersion; }
