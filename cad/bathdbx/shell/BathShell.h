// The plug-in shell of bathdbx: the application object, the edition that
// selects the wall system, the drawing-variable store with the plug-in's
// variables, the extended-data application names, the model-space
// selection, the library hook and the printing of texts.
#pragma once

#include "afx/format.h"
#include "afx/string.h"
#include "afx/wintypes.h"
#include "arx/db.h"
#include "arx/resbuf.h"
#include "base3d/app/VxAppDbx.h"
#include "cadcommon/VexaroVars.h"
#include "interface/IfIwandRecords.h"

// True in the Harnek edition (registry company exactly "Harnek"): the
// Solvane wall system; else the Quillon system.
BATHDBX_API bool isHarnekEdition();
// Decides the edition from the registry company; the application start
// does so once.
BATHDBX_API void decideEdition();
// "HARNEK_SOLVANE" in the Harnek edition, else "HRNK_QUIL".
BATHDBX_API const wchar_t* getWallSystemCatalogue();

// The process-wide drawing-variable store (made with the application).
BATHDBX_API VEXAROVARS* bathVars();
// Forgets the store with the values it keeps for the process (the
// application does so when it ends).
BATHDBX_API void releaseBathVars();

// The five extended-data application names, in registration order.
extern BATHDBX_API const wchar_t* const kBathAppNames[5];

class BATHDBX_API CApp : public VxAppDbx {
 public:
  CApp(HINSTANCE instance, CTranslationModule*& translation);
  ~CApp() override;

  int initModule() override;
  int unusedHook() override;
  AcRx::AppRetCode initDwg(void* packet) override;
  AcRx::AppRetCode registerServices() override;
  AcRx::AppRetCode unRegisterServices() override;
  AcRx::AppRetCode initApp(void* packet) override;
  AcRx::AppRetCode exitApp(void* packet) override;

  // The base's slots, filled by the wall definitions below.
  void defineVariables(VEXAROVARS* store) override { defineWallConfigVariables(store); }
  void defineDrawingVariables(VEXAROVARS* store) override { defineWallDrawingVariables(store); }
  void defineLastValues(VEXAROVARS* store) override { defineWallLastValues(store); }

  void defineWallConfigVariables(VEXAROVARS* store);
  void defineWallDrawingVariables(VEXAROVARS* store);
  void defineWallLastValues(VEXAROVARS* store);

  // "Software\<company>\<application>\Ridarud\".
  const CString& registryKey() const { return m_registryKey; }

 private:
  CString m_registryKey;
};

// The application object (null outside the library's life).
BATHDBX_API CApp* bathApp();

// Model-space selection: "_X"/"X" every object passing the filter, "_C"
// with both corners only block references strictly inside the XY window.
// RTNORM (5100) when something was found, else RTERROR (-5001).
BATHDBX_API int selectModelSpace(const wchar_t* mode, const ads_point corner1, const ads_point corner2,
                                 const resbuf* filter, AcDbObjectIdArray& ids);

// The plug-in's notify hook of libraries bound on first use.
BATHDBX_API HMODULE bathDelayLoadNotifyHook(const CString& name);

// A translated text; the German original when there is no translation.
BATHDBX_API CString bathTranslate(const wchar_t* german);
// The format to use for a German format text and its translation: the
// translation when its conversions (in order, with their length and
// '*' arguments) match the original's, else the original without context.
BATHDBX_API CString pickTranslatedFormat(const wchar_t* german, const CString& translated);
// A German format text translated and filled in: the translation serves as
// the format only when its conversions match (pickTranslatedFormat).
template <class... Args>
CString bathFormat(const wchar_t* german, const Args&... args) {
  const CString format = pickTranslatedFormat(german, bathTranslate(german));
  return CString(afx::Format(format.GetString(), args...).c_str());
}
// Prints a text on the command line, as a "%s" argument.
BATHDBX_API void bathPrint(const CString& text);
