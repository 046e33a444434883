// The plug-in's application object: the host's application messages, the
// tool settings it defines as drawing variables, and its folders.
#pragma once

#include "VexaroKDUI/KdUiExport.h"
#include "afx/string.h"
#include "base3d/app/VxAppDbx.h"

class VEXAROVARS;

class KDUI_API CApp : public VxAppDbx {
 public:
  explicit CApp(HINSTANCE instance);
  ~CApp() override;

  int initModule() override;
  int unusedHook() override { return 0; }
  AcRx::AppRetCode initDwg(void* packet) override;
  AcRx::AppRetCode registerServices() override;
  AcRx::AppRetCode unRegisterServices() override;
  AcRx::AppRetCode initApp(void* packet) override;

  // The tool settings: last dialog values and the user's configuration at
  // application start, the drawing's own settings and the extended-data
  // application names at every drawing start.
  virtual void defineToolVariables(VEXAROVARS* store);
  virtual void defineToolDrawingVariables(VEXAROVARS* store);
  virtual void defineToolLastValues(VEXAROVARS* store);

  // The picture folder (kind 6) and the symbol folder (kind 8).
  CString GetImageFolder() const { return Get(6); }
  CString GetSymbolFolder() const { return Get(8); }
  // "Software\<company>\<application>\Settings\<name>\", set by initModule.
  const CString& settingsPath() const { return m_settingsPath; }

 private:
  CString m_settingsPath;
};

// The one application object of the library (made when the library loads).
KDUI_API CApp* KdUiApp();
// The tool settings store of the plug-in (null only when it could not be made).
KDUI_API VEXAROVARS* KdUiVars();

// Readers of the tool settings: the value under the name, or the default the
// plug-in defines for it when the drawing holds none (or a value that does
// not convert).
KDUI_API int ToolInt(const wchar_t* name);
KDUI_API double ToolDouble(const wchar_t* name);
KDUI_API CString ToolString(const wchar_t* name);

// The application names registered in every drawing, in order (the radiator
// catalogue's own name is added by the radiator tools).
KDUI_API const wchar_t* const* ToolApplicationNames(int& count);

extern "C" KDUI_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* packet);
extern "C" KDUI_API int acrxGetApiVersion();
