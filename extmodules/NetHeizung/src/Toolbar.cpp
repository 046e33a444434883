// The scheme page's tool-bar images (apart: afx's tool bars and the print engine's print
// information cannot share a unit).
#include <afx/ui/framebars.h>
#include <calcbase/FrameBars.h>
#include <corebase/Edition.h>
#include <corebase/Localizer.h>

#include "NetHeizung/NetModule.h"
#include "NetHeizung/SchemeView.h"

namespace {
CMFCToolBarImages& SchemeToolbarImages() {
  static CMFCToolBarImages images;
  return images;
}
}  // namespace

int CApp::LoadToolbarImages() {
  CMFCToolBarImages& images = SchemeToolbarImages();
  images.Clear();
  images.SetImageSize(CSize(20, 20));
  const CString file = CLocalizer::instance()->GetLocalizedFileEx(GetSupportFolder() + L"SchemeToolbar.bmp", 1, 0, 1, 0,
                                                                  Edition::GetVersionName());
  // A picture that does not load leaves the commands without images.
  if (!images.Load(file, 1u << 20)) return 0;
  const UINT commands[] = {ID_SCHEME_LABELS, ID_SCHEME_CALCULATE, ID_SCHEME_EXPORT, ID_SCHEME_DELETE,
                           ID_SCHEME_MATERIAL};
  int bound = 0;
  for (int i = 0; i < 5 && i < images.GetCount(); ++i, ++bound)
    CHtMainToolBar::SetCommandImage(commands[i], &images, i, 0);
  // The sixth image: the import of the other module's scheme (drinking water and drainage).
  UINT import = 0;
  if (NetMedium().net == SG::NetSanitary) import = ID_SCHEME_IMPORT_AW;
  if (NetMedium().net == SG::NetSewerage) import = ID_SCHEME_IMPORT_TW;
  if (import && images.GetCount() > 5) {
    CHtMainToolBar::SetCommandImage(import, &images, 5, 0);
    ++bound;
  }
  return bound;
}
