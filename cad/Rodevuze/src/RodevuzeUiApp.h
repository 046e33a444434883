// The application object of the plug-in.
#pragma once

#include "base3d/app/VxAppDbx.h"

class RodevuzeUiApp : public VxAppDbx {
 public:
  // Application name "Rodevuze21"; the base fills in the translation module.
  RodevuzeUiApp(HINSTANCE instance, CTranslationModule*& translation);
  ~RodevuzeUiApp() override;

  static AcRxClass* desc();
  // The class registered as "RodevuzeUiApp" in the class dictionary.
  AcRxClass* isA() const override;

  int initModule() override;
  int unusedHook() override;
  AcRx::AppRetCode unRegisterServices() override;
  // Base start; then the wrapper is handed to the modules, the network
  // modules are bound with their medium groups, services registered.
  AcRx::AppRetCode initApp(void* packet) override;
  // Takes the wrapper away from the modules, then the base end.
  AcRx::AppRetCode exitApp(void* packet) override;
  // A drawing deleted: its drawing-variable store goes with it.
  AcRx::AppRetCode exitDwg(void* packet) override;
  void defineVariables(VEXAROVARS* store) override;
  void defineDrawingVariables(VEXAROVARS* store) override;
  void defineLastValues(VEXAROVARS* store) override;
};
