// The folder of a network module's pictures, and the loading of a dialog picture from it.
#pragma once

#include <afx/string.h>

// The module's picture folder (its module object's folder of kind 6, ending with a backslash);
// empty without a module object.
CString GetModuleImageFolder();

class CvxImageWnd;
// Loads the picture `fileName` of the module's picture folder into the window: localised with the
// version name, then under the edition's folder, then under the version's folder. Unless quiet, a
// miss names the two folder candidates. True when a picture loaded (its stretch mode then is 0).
bool LoadLogoImage(CvxImageWnd& image, const CString& fileName, bool quiet);
