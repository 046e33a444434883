// The plug-in's application object: at start it sets the CAD wrapper and binds the network modules;
// at exit it clears the wrapper and removes the medium groups.
#include "RodevuzeUiApp.h"

#include "NetModules.h"
#include "RodevuzeGlobals.h"
#include "netcommon/CadInterface.h"

RodevuzeUiApp::RodevuzeUiApp(HINSTANCE instance, CTranslationModule*& translation)
    : VxAppDbx(L"Rodevuze21", instance, translation) {
  GetRodevuzeVars();  // the drawing-variable store comes with the application
}

RodevuzeUiApp::~RodevuzeUiApp() = default;

AcRxClass* RodevuzeUiApp::desc() {
  static AcRxClass* cls = [] {
    auto* c = new AcRxClass(L"RodevuzeUiApp", VxAppDbx::desc(), nullptr, L"");
    acrxRegisterClass(c);
    return c;
  }();
  return cls;
}

AcRxClass* RodevuzeUiApp::isA() const {
  static AcRxClass* cls = (desc(), acrxFindClass(L"RodevuzeUiApp"));
  return cls;
}

int RodevuzeUiApp::initModule() { return 0; }
int RodevuzeUiApp::unusedHook() { return 0; }

AcRx::AppRetCode RodevuzeUiApp::unRegisterServices() {
  RemoveMediumGroups();
  return VxAppDbx::unRegisterServices();
}

AcRx::AppRetCode RodevuzeUiApp::initApp(void* packet) {
  if (VxAppDbx::initApp(packet) != AcRx::kRetOK) return AcRx::kRetError;
  CadInterface::Set(getCADInstance());
  RegisterNetModules();
  registerServices();
  defineLastValues(GetRodevuzeVars());
  defineVariables(GetRodevuzeVars());
  return AcRx::kRetOK;
}

AcRx::AppRetCode RodevuzeUiApp::exitApp(void* packet) {
  CadInterface::Set(nullptr);
  ForgetAllRodevuzeVars();
  return VxAppDbx::exitApp(packet);
}

AcRx::AppRetCode RodevuzeUiApp::exitDwg(void* packet) {
  ForgetRodevuzeVars(static_cast<AcDbDatabase*>(packet));
  return VxAppDbx::exitDwg(packet);
}

// This plug-in defines no drawing variables at start.
void RodevuzeUiApp::defineVariables(VEXAROVARS*) {}
void RodevuzeUiApp::defineDrawingVariables(VEXAROVARS*) {}
void RodevuzeUiApp::defineLastValues(VEXAROVARS*) {}
