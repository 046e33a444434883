// Library globals of the plug-in, set once at library attach and kept for
// the life of the library.
#pragma once

#include "afx/string.h"
#include "afx/wintypes.h"

class CADWrapper;
class CTranslationModule;
class RodevuzeUiApp;
class VEXAROVARS;
class AcDbDatabase;

// The plug-in's drawing-variable store of the working drawing (of no
// drawing when there is none): one store per drawing, made at its first use
// and dropped when the host deletes the drawing, so that values kept beside
// a drawing (save kinds 1 and 3) stay with it.
VEXAROVARS* GetRodevuzeVars();
void ForgetRodevuzeVars(AcDbDatabase* db);
// Every store (the plug-in is unloaded).
void ForgetAllRodevuzeVars();

// The library's own instance handle.
HINSTANCE RodevuzeInstance();
// The application object.
RodevuzeUiApp* RodevuzeApp();
// The plug-in's translation module (filled in by the application base).
CTranslationModule* RodevuzeTranslation();
// A text shown to the user, in the current language.
CString RodevuzeTranslate(const wchar_t* text);

// The one wrapper object (exported).
extern "C" CADWrapper* getCADInstance();
