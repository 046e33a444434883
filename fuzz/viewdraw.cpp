// Graphics view: any drawing that reads is drawn into a 64 x 64 picture
// without a crash (hostile coordinates, sweeps, blocks, linetype patterns,
// characters without a shape).
#include <atlimage.h>

#include <string>

#include "FuzzCheck.h"
#include "arx/arx.h"
#include "vxGsManager/vxGsCtrl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AcDbDatabase db(false, true);
  AcDbDxfReadReport report;
  if (db.dxfInFromString(std::string(fuzz::Bytes(data, size)), &report) != Acad::eOk) return 0;
  const RECT rc{0, 0, 64, 64};
  vxGsCtrl* ctrl = vxGsCtrl::createInstance(L"", 0, rc, nullptr, 0xFFFF);
  ctrl->setModelHasChanged(&db, false);
  for (int style : {5, 2}) {
    ctrl->setViewStyle(-1, style, false);
    ctrl->setViewpoint(-1, style == 5 ? 0 : 6, false);
    FUZZ_CHECK(ctrl->updateViews(), "a drawing that reads is drawn");
    ATL::CImage img;
    FUZZ_CHECK(ctrl->createImage(64, 64, img) != nullptr, "a picture of 64 x 64 is made");
    img.ReleaseDC();
  }
  vxGsCtrl::destroyInstance(ctrl);
  return 0;
}
