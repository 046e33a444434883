// The scheme page's tool-bar images (apart: afx's tool bars and the print engine's print
// information cannot share a unit).
#include <afx/ui/framebars.h>
#include <calcbase/FrameBars.h>
#include <calcbase/ModuleViews.h>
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
  // A picture that does not load leaves the commands without images. Its magenta ground is
  // transparent.
  if (!images.Load(file, 1u << 20, RGB(255, 0, 255))) return 0;
  const UINT commands[] = {ID_SCHEME_LABELS, ID_SCHEME_CALCULATE, ID_SCHEME_EXPORT, ID_SCHEME_DELETE,
                           ID_SCHEME_MATERIAL};
  int bound = 0;
  // Bound through calcbase: the image, and the command's button in the desktop, shown while the
  // scheme page is (CSchemeView::OnShowWindow).
  const auto bind = [&](UINT command, int image) {
    CHtMainToolBar::SetCommandImage(command, &images, image, 0);
    htAddCommandButton({&images, image, command, 0});
  };
  for (int i = 0; i < 5 && i < images.GetCount(); ++i, ++bound) bind(commands[i], i);
  // The sixth image: the import of the other module's scheme (drinking water and drainage).
  UINT import = 0;
  if (NetMedium().net == SG::NetSanitary) import = ID_SCHEME_IMPORT_AW;
  if (NetMedium().net == SG::NetSewerage) import = ID_SCHEME_IMPORT_TW;
  if (import && images.GetCount() > 5) {
    bind(import, 5);
    ++bound;
  }
  return bound;
}
