// Application base of the CAD plug-ins: turns the host's application
// messages into virtual operations and knows the plug-in's folders.
#pragma once

#include <memory>
#include <mutex>

#include "afx/string.h"
#include "afx/wintypes.h"
#include "arx/rxmsg.h"

class CTranslationModule;
class VEXAROVARS;

class CDllModule;

class VxAppDbx : public AcRxService {
 public:
  ARX_DECLARE_CLASS(VxAppDbx)

  // Keeps the application name and the module instance and fills in the
  // plug-in's translation module (the one of that instance).
  VxAppDbx(const wchar_t* appName, HINSTANCE instance, CTranslationModule*& translation);
  ~VxAppDbx() override;
  VxAppDbx(const VxAppDbx&) = delete;
  VxAppDbx& operator=(const VxAppDbx&) = delete;

  // Hands one host message to its operation and answers its result;
  // messages without an operation answer kRetOK.
  AcRx::AppRetCode entryPoint(AcRx::AppMsgCode msg, void* packet);

  // Module start hook, called during the base's application start; a
  // non-zero answer makes the start fail.
  virtual int initModule();
  virtual int unusedHook();

  virtual AcRx::AppRetCode initDwg(void* packet);
  virtual AcRx::AppRetCode saveDwg(void* packet);
  virtual AcRx::AppRetCode exitDwg(void* packet);
  virtual AcRx::AppRetCode initDialog(void* packet);
  virtual AcRx::AppRetCode endDialog(void* packet);
  virtual AcRx::AppRetCode invokeSubr(void* packet);
  virtual AcRx::AppRetCode dependencyMsg(void* packet);
  virtual AcRx::AppRetCode noDependencyMsg(void* packet);
  virtual AcRx::AppRetCode oleUnloadAppMsg(void* packet);
  virtual AcRx::AppRetCode preQuitMsg(void* packet);
  virtual AcRx::AppRetCode registerViews();
  virtual AcRx::AppRetCode unRegisterViews();
  virtual AcRx::AppRetCode registerClasses();
  virtual AcRx::AppRetCode unRegisterClasses();
  virtual AcRx::AppRetCode registerServices();
  virtual AcRx::AppRetCode unRegisterServices();
  // Application start: refused while the application is started already;
  // runs initModule, then registers classes and views.
  virtual AcRx::AppRetCode initApp(void* packet);
  // Application end: unregisters views, classes and services. Nothing
  // happens when the application was not started.
  virtual AcRx::AppRetCode exitApp(void* packet);

  // Hooks in which an application defines its settings variables, its
  // per-drawing variables and its last-used values.
  virtual void defineVariables(VEXAROVARS* store);
  virtual void defineDrawingVariables(VEXAROVARS* store);
  virtual void defineLastValues(VEXAROVARS* store);

  // A folder of the plug-in by kind, ending with a backslash (corebase's
  // numbering of module folders: 4 the trade base, 6 the support folder of
  // the plug-in with its blocks and pictures, 7 its data folder, 8 its
  // resources, 9 its content folder ...); empty for an unknown kind.
  CString Get(int kind) const;

  const CString& appName() const { return m_appName; }
  HINSTANCE instance() const { return m_instance; }
  CTranslationModule* translationModule() const { return m_translation; }
  // Between a successful initApp and exitApp.
  bool isAppStarted() const { return m_started; }

 private:
  CString m_appName;
  HINSTANCE m_instance;
  CTranslationModule* m_translation;
  bool m_started = false;
  // The library's name and folder, looked up once on first use.
  mutable std::once_flag m_moduleOnce;
  mutable std::unique_ptr<CDllModule> m_module;
};
