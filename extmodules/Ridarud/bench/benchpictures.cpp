// The picture rendering of the print benchmark, on its own: the view
// control's header and the print engine's cannot share a source.
#include <chrono>
#include <memory>
#include <vector>

#include "HostBridge/HostBridgeInterface.h"
#include "vxGsManager/vxGsCtrl.h"

double RenderPictures(const std::vector<int>& numbers, const CString& path) {
  const RECT rc{0, 0, 800, 600};
  std::unique_ptr<vxGsCtrl, void (*)(vxGsCtrl*)> ctrl(vxGsCtrl::createInstance(L"", 0, rc, nullptr, 0xFFFF),
                                                      vxGsCtrl::destroyInstance);
  const auto t0 = std::chrono::steady_clock::now();
  for (int n : numbers) {
    CString name;
    name.Format(L"Ridarud_%i", n);
    AcDbDatabase* db = HostBridgeInterface::setCurDb(name, false);
    if (!db) continue;
    for (int vp : {4, 6}) {
      ctrl->setViewpoint(-1, vp, false);
      ctrl->setModelHasChanged(db, false);
      ctrl->updateViews();
      ctrl->createBMP(-1, path, 800, 600, false, 96, false);
    }
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
