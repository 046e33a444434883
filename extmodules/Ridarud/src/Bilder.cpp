// The pictures of the walls' frames for the print pages.
#include "HostBridge/HostBridgeInterface.h"
#include "RidarudIntern.h"
#include "vxGsManager/vxGsCtrl.h"

namespace ridarud {

struct WandBilder::Ctrl {
  vxGsCtrl* ctrl = nullptr;
};

WandBilder::WandBilder() : m_ctrl(new Ctrl) {
  const RECT rc{0, 0, 800, 600};
  m_ctrl->ctrl = vxGsCtrl::createInstance(L"", 0, rc, static_cast<CWnd*>(htGlobalData.mainWindow), 0xFFFF);
}

WandBilder::~WandBilder() {
  if (m_ctrl->ctrl) vxGsCtrl::destroyInstance(m_ctrl->ctrl);
  delete m_ctrl;
}

bool WandBilder::bild(int nummer, const CString& path, int viewpoint, bool create, int width, int height, int style) {
  vxGsCtrl* ctrl = m_ctrl->ctrl;
  if (!ctrl) return false;
  CString name;
  name.Format(L"Ridarud_%i", nummer);
  if (!HostBridgeInterface::getDb(name)) return false;  // never constructed
  AcDbDatabase* db = HostBridgeInterface::setCurDb(name, create);
  if (!db) return false;
  ctrl->setViewpoint(-1, viewpoint, false);
  ctrl->setViewStyle(-1, style, false);
  // No redraw here: the control's old scene may still name a database that
  // the construction run has replaced; updateViews draws the new one.
  ctrl->setModelHasChanged(db, false);
  if (!ctrl->updateViews()) return false;
  return ctrl->createBMP(-1, path, width, height, false, 96, false);
}

}  // namespace ridarud
