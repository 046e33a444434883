// Library globals of the plug-in, set once at library attach and kept for
// the life of the library.
#pragma once

#include "afx/string.h"
#include "afx/wintypes.h"

class CADWrapper;
class CTranslationModule;
class RodevuzeUiApp;
class VEXAROVARS;

// The plug-in's one drawing-variable store: no database of its own (it works
// on the working database at each call) and no callbacks. Made at the first
// call (the application object's constructor), kept for the life of the
// library.
VEXAROVARS* GetRodevuzeVars();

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
