// The 3D preview view of a wall's construction.
#include "HostBridge/HostBridgeInterface.h"
#include "Ridarud/RidarudViews.h"
#include "RidarudIntern.h"
#include "calcbase/ModuleNavigation.h"
#include "vxGsManager/vxGsCtrl.h"

namespace {
// The last wall a preview showed (by id: the wall may be gone since).
unsigned g_letzteWand = 0;
}  // namespace

IMPLEMENT_DYNCREATE(CRidarudPreviewView, CVxformView)

CRidarudPreviewView::CRidarudPreviewView() : CVxformView((ridarudRegisterViewTemplates(), IDD)) {}

CRidarudPreviewView::~CRidarudPreviewView() {
  if (m_ctrl) vxGsCtrl::destroyInstance(m_ctrl);
}

CRidarudProElement* CRidarudPreviewView::wall() const {
  CProElement* e = getCurrentElement();
  return e && e->GetType() == kTypVorwand ? dynamic_cast<CRidarudProElement*>(e) : nullptr;
}

void CRidarudPreviewView::OnInitialUpdate() {
  AddResizeControl(IDC_VIEW, 14);
  CVxformView::OnInitialUpdate();
  m_ctrl = ridarudMake3D(IDC_VIEW, this);
  ExchangeData(false);
}

void CRidarudPreviewView::DoDataExchange(CDataExchange* pDX) {
  if (pDX->m_bSaveAndValidate) return;
  CRidarudProElement* w = wall();
  if (!w) return;
  CString nr;
  nr.Format(L"%i", w->GetNumber());
  SetDlgItemText(30012, nr);
  SetDlgItemText(30011, w->GetName());
  if (m_ctrl) {
    // A changed wall: the desktop calculates it after this load.
    if (w->isMarkedForRecalc()) {
      w->NeedToCalc(kRidarudModul, false);
      htPostDesktopCommand(kHtCmdCalculate);
    }
    ridarudApp().BeginWaitCursor();
    if (ridarudShow3D(m_ctrl, w)) {
      if (g_letzteWand != w->GetId())
        if (CWnd* view = GetDlgItem(IDC_VIEW)) view->Invalidate();
      g_letzteWand = w->GetId();
    }
    ridarudApp().EndWaitCursor();
  }
  zeigeWandProtokoll(w);
}

vxGsCtrl* ridarudMake3D(UINT id, CWnd* view) {
  ridarudApp().BeginWaitCursor();
  vxGsCtrl* ctrl = vxGsCtrl::createInstance(id, view);
  if (ctrl) {
    CStringList frozen;
    frozen.AddTail(L"A__VWÄNDE");
    ctrl->setFrozenLayers(-1, frozen, false);
    ctrl->setViewpoint(-1, 6, false);
  }
  ridarudApp().EndWaitCursor();
  return ctrl;
}

bool ridarudShow3D(vxGsCtrl* ctrl, const CRidarudProElement* w) {
  CString name;
  name.Format(L"Ridarud_%i", w->GetNumber());
  // A wall never constructed has no database yet: the control stays as it is.
  AcDbDatabase* db = HostBridgeInterface::getDb(name) ? HostBridgeInterface::setCurDb(name, false) : nullptr;
  if (!db) return false;
  const int shape = w->getWandTyp();
  ctrl->setViewpoint(-1, shape == 4 || shape == 5 ? 6 : 4, false);
  // No redraw before the new database is set up (see the print pictures).
  ctrl->setModelHasChanged(db, false);
  ctrl->updateViews();
  return true;
}
