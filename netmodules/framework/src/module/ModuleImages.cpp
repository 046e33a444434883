// The loading of a module dialog's picture from the module's picture folder.
#include "netframework/ModuleImages.h"

#include <corebase/ImageWnd.h>
#include <corebase/Localizer.h>

#include "netframework/ModuleFunctions.h"

// Builds three candidate paths for a picture, the localised file first, then the edition's and the
// version's subfolder, and shows the first one that loads. The stretch mode is set only after a
// successful load. If none loads, the result is false, with a message box unless quiet is set.
bool LoadLogoImage(CvxImageWnd& image, const CString& fileName, bool quiet) {
  const CString folder = GetModuleImageFolder();
  const CLocalizer* localizer = CLocalizer::instance();
  const CString version = localizer->GetVersionName();
  const CString localised = localizer->GetLocalizedFileEx(folder + fileName, 1, 0, 1, 0, version);
  const CString byEdition = folder + localizer->GetEditionName() + L"\\" + fileName;
  const CString byVersion = folder + version + L"\\" + fileName;
  for (const CString& candidate : {localised, byEdition, byVersion}) {
    if (!folder.IsEmpty() && image.LoadImage(candidate)) {
      image.SetStretchMode(0);
      return true;
    }
  }
  if (!quiet)
    ShowModuleMessageBox(L"logo-file(s) could not be loaded:\n1. " + byEdition + L"\n2. " + byVersion,
                         MB_OK | MB_ICONINFORMATION);
  return false;
}
