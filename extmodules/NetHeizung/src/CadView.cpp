// The drawing preview of the scheme page: the module's scheme drawing in a view control, the
// full-paper switches of the page and the saving of the drawing.
#include <afx/ui/dialog.h>
#include <afx/ui/commdlg.h>

#include "HostBridge/HostBridgeInterface.h"
#include "NetHeizung/CadView.h"
#include "NetHeizung/NetModule.h"
#include "vxGsManager/vxGsCtrl.h"

BEGIN_MESSAGE_MAP(CDlgCadView, CModelessDialog)
ON_BN_CLICKED(IDC_CADVIEW_SAVE, &CDlgCadView::OnSaveDrawing)
ON_BN_CLICKED(IDC_CADVIEW_FULLX, &CDlgCadView::OnPaperCheck)
ON_BN_CLICKED(IDC_CADVIEW_FULLY, &CDlgCadView::OnPaperCheck)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogTemplate CDlgCadView::Template() {
  CDialogTemplate t(IDD_CADVIEW, L"Schema", 400, 260, WS_THICKFRAME);
  t.LText(IDC_CADVIEW_VIEW, L"", CRect(5, 5, 395, 220));
  t.LText(IDC_CADVIEW_PAPER, L"Static", CRect(5, 224, 250, 234));
  t.AutoCheckBox(IDC_CADVIEW_FULLX, L"ganze Breite des Papiers nutzen", CRect(5, 238, 150, 248));
  t.AutoCheckBox(IDC_CADVIEW_FULLY, L"ganze Höhe des Papiers nutzen", CRect(155, 238, 300, 248));
  t.PushButton(IDC_CADVIEW_SAVE, L"Speichern...", CRect(320, 236, 395, 250));
  return t;
}

CDlgCadView::CDlgCadView(CWnd* parent) : CModelessDialog(IDD_CADVIEW, parent) {
  SetTemplate(Template());
  EnableResizing();
}

CDlgCadView::~CDlgCadView() { vxGsCtrl::destroyInstance(m_ctrl); }

BOOL CDlgCadView::OnInitDialog() {
  m_fullX = NetApp().GetFullPaper(false) != 0;
  m_fullY = NetApp().GetFullPaper(true) != 0;
  CModelessDialog::OnInitDialog();
  AdjustControlWidths({IDC_CADVIEW_FULLX, IDC_CADVIEW_FULLY});
  m_ctrl = vxGsCtrl::createInstance(IDC_CADVIEW_VIEW, this);
  SetRegistryPath(L"WindowPlacement", L"DlgCadView_WndPos");
  RestorePosition();
  if (m_ctrl) {
    m_ctrl->disableViewOptions(-1, 3, false);
    m_ctrl->setViewpoint(-1, vxGsCtrl::kTop, false);
    m_ctrl->setViewStyle(-1, vxGsCtrl::kWireframe, false);
  }
  RefreshView();
  return TRUE;
}

void CDlgCadView::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_CADVIEW_PAPER, m_paper);
  int x = m_fullX ? 1 : 0, y = m_fullY ? 1 : 0;
  DDX_Check(pDX, IDC_CADVIEW_FULLX, x);
  DDX_Check(pDX, IDC_CADVIEW_FULLY, y);
  if (pDX->m_bSaveAndValidate) {
    m_fullX = x != 0;
    m_fullY = y != 0;
  }
}

bool CDlgCadView::RefreshView() {
  if (!m_ctrl) return false;
  // The module's scheme drawing; none drawn yet: nothing to show.
  AcDbDatabase* db = HostBridgeInterface::getDb(NetMedium().moduleName);
  if (!db) return false;
  m_ctrl->setModelHasChanged(db, false);
  const bool shown = m_ctrl->updateViews();
  if (CWnd* view = m_ctrl->getInputWnd()) view->Invalidate(TRUE);
  UpdateData(FALSE);
  return shown;
}

bool CDlgCadView::SavePicture(const CString& path, int width, int height) {
  return RefreshView() && m_ctrl->createBMP(-1, path, width, height, true, 96, false);
}

void CDlgCadView::OnPaperCheck() {
  if (!UpdateData(TRUE)) return;
  NetApp().SetFullPaper(m_fullX ? 1 : 0, m_fullY ? 1 : 0);
}

bool CDlgCadView::SaveDrawing(const CString& path, CString& why) {
  if (!HostBridgeInterface::getDb(NetMedium().moduleName)) {
    why = L"no scheme drawing";
    return false;
  }
  if (!HostBridgeInterface::saveDbToDwg(NetMedium().moduleName, path)) {
    why = HostBridgeInterface::lastError();
    return false;
  }
  return true;
}

void CDlgCadView::OnSaveDrawing() {
  CFileDialog dlg(FALSE, L"dwg", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  L"Zeichnungen (*.dwg;*.dwt)|*.dwg;*.dwt||", this);
  if (dlg.DoModal() != IDOK) return;
  CString why;
  if (!SaveDrawing(dlg.GetPathName(), why)) MessageBox(why, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void CDlgCadView::OnDestroy() {
  UpdateData(TRUE);
  CModelessDialog::OnDestroy();
}
