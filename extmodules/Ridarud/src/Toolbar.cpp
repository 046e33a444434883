// The module's tool-bar picture (apart: afx's tool bars and the print
// engine's print information cannot share a unit).
#include "Ridarud/Ridarud.h"
#include "afx/ui/framebars.h"
#include "calcbase/FrameBars.h"
#include "corebase/Edition.h"
#include "corebase/Localizer.h"

namespace {
CMFCToolBarImages& toolbarImages() {
  static CMFCToolBarImages images;
  return images;
}
}  // namespace

void CRidarudApp::loadToolbarImage() {
  CMFCToolBarImages& images = toolbarImages();
  images.Clear();
  images.SetImageSize(CSize(20, 20));
  const CString file = CLocalizer::instance()->GetLocalizedFileEx(
      htGlobalData.getDataRoot() + L"Ridarud\\Support\\RidarudToolbar.bmp", 1, 0, 1, 0, Edition::GetVersionName());
  // A missing picture leaves the command without image.
  if (images.Load(file, 1u << 20) && images.GetCount() > 0)
    CHtMainToolBar::SetCommandImage(kCmdNeueWand, &images, 0, 0);
}
