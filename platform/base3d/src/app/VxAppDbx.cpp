// The plug-ins' application base: messages dispatched to the virtual
// operations, the translation module and the plug-in's folders.
#include "base3d/app/VxAppDbx.h"

#include "corebase/DllModule.h"
#include "corebase/Translation.h"

ARX_DEFINE_ABSTRACT_CLASS(VxAppDbx, AcRxService)

VxAppDbx::VxAppDbx(const wchar_t* appName, HINSTANCE instance, CTranslationModule*& translation)
    : m_appName(appName ? appName : L""), m_instance(instance) {
  translation = CTranslationManager::GetInstance().AddModule(instance);
  m_translation = translation;
}

VxAppDbx::~VxAppDbx() = default;

AcRx::AppRetCode VxAppDbx::entryPoint(AcRx::AppMsgCode msg, void* packet) {
  switch (msg) {
    case AcRx::kInitAppMsg: return initApp(packet);
    case AcRx::kUnloadAppMsg: return exitApp(packet);
    case AcRx::kLoadDwgMsg: return initDwg(packet);
    case AcRx::kUnloadDwgMsg: return exitDwg(packet);
    case AcRx::kSaveMsg: return saveDwg(packet);
    case AcRx::kInvkSubrMsg: return invokeSubr(packet);
    case AcRx::kInitDialogMsg: return initDialog(packet);
    case AcRx::kEndDialogMsg: return endDialog(packet);
    case AcRx::kDependencyMsg: return dependencyMsg(packet);
    case AcRx::kNoDependencyMsg: return noDependencyMsg(packet);
    case AcRx::kOleUnloadAppMsg: return oleUnloadAppMsg(packet);
    case AcRx::kPreQuitMsg: return preQuitMsg(packet);
    default: return AcRx::kRetOK;
  }
}

int VxAppDbx::initModule() { return 0; }
int VxAppDbx::unusedHook() { return 0; }

AcRx::AppRetCode VxAppDbx::initDwg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode VxAppDbx::saveDwg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode VxAppDbx::exitDwg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode VxAppDbx::initDialog(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode VxAppDbx::endDialog(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode VxAppDbx::invokeSubr(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode VxAppDbx::dependencyMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode VxAppDbx::noDependencyMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode VxAppDbx::oleUnloadAppMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode VxAppDbx::preQuitMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode VxAppDbx::registerViews() { return AcRx::kRetOK; }
AcRx::AppRetCode VxAppDbx::unRegisterViews() { return AcRx::kRetOK; }
AcRx::AppRetCode VxAppDbx::registerClasses() { return AcRx::kRetOK; }
AcRx::AppRetCode VxAppDbx::unRegisterClasses() { return AcRx::kRetOK; }
AcRx::AppRetCode VxAppDbx::registerServices() { return AcRx::kRetOK; }
AcRx::AppRetCode VxAppDbx::unRegisterServices() { return AcRx::kRetOK; }

AcRx::AppRetCode VxAppDbx::initApp(void*) {
  if (m_started) return AcRx::kRetError;
  if (initModule() != 0) return AcRx::kRetError;
  if (registerClasses() != AcRx::kRetOK) return AcRx::kRetError;
  if (registerViews() != AcRx::kRetOK) {
    unRegisterClasses();
    return AcRx::kRetError;
  }
  m_started = true;
  return AcRx::kRetOK;
}

AcRx::AppRetCode VxAppDbx::exitApp(void*) {
  if (!m_started) return AcRx::kRetOK;
  m_started = false;
  unRegisterViews();
  unRegisterClasses();
  unRegisterServices();
  return AcRx::kRetOK;
}

void VxAppDbx::defineVariables(VEXAROVARS*) {}
void VxAppDbx::defineDrawingVariables(VEXAROVARS*) {}
void VxAppDbx::defineLastValues(VEXAROVARS*) {}

CString VxAppDbx::Get(int kind) const {
  std::call_once(m_moduleOnce, [this] { m_module = std::make_unique<CDllModule>(m_instance); });
  return m_module->Get(kind);
}
