// The calculation dialogs' shared frame: controls by number and the window's size handlers.
#include "netframework/CalcDialogFrame.h"

#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>

BEGIN_MESSAGE_MAP(vxCalcDialogFrame, CDialogExt)
ON_WM_SHOWWINDOW()
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

vxCalcDialogFrame::vxCalcDialogFrame(UINT idd, CWnd* parent) : CDialogExt(idd, parent) {}

vxCalcDialogFrame::~vxCalcDialogFrame() = default;

CDesktopButton* vxCalcDialogFrame::Button(UINT id) const { return dynamic_cast<CDesktopButton*>(GetDlgItem(id)); }

CRect vxCalcDialogFrame::ItemRect(UINT id) const {
  CRect r;
  if (CWnd* w = GetDlgItem(id)) {
    w->GetWindowRect(&r);
    ScreenToClient(&r);
  }
  return r;
}

void vxCalcDialogFrame::TakePendingGridEdits() {
  m_gridFw.SetFocus();
  m_gridTs.SetFocus();
  m_gridBt.SetFocus();
  SetFocus();
}

INT_PTR vxCalcDialogFrame::DoModal() {
  m_previousResources = AfxGetResourceHandle();
  INT_PTR result;
  {
    CModuleResourceScope scope;
    m_moduleResources = AfxGetResourceHandle();
    result = CDialogExt::DoModal();
  }
  AfxSetResourceHandle(m_previousResources);
  return result;
}

void vxCalcDialogFrame::RedrawLists() {
  m_gridFw.Redraw();
  m_gridTs.Redraw();
  m_gridBt.Redraw();
}

void vxCalcDialogFrame::ColourReportButton(int severity) {
  CDesktopButton* button = Button(IDC_REPORT);
  if (!button) return;
  const COLORREF color = severity == 1 ? RGB(255, 0, 0) : severity == 2 ? RGB(255, 130, 0) : RGB(0, 0, 0);
  for (int part : {CDesktopButton::kPartFace, CDesktopButton::kPartPressed, CDesktopButton::kPartHot})
    button->SetColor(part, color);
  button->Invalidate();
}

void vxCalcDialogFrame::OnShowWindow(BOOL bShow, UINT nStatus) {
  CDialogExt::OnShowWindow(bShow, nStatus);
  if (bShow) LayoutControls();
}

void vxCalcDialogFrame::OnSize(UINT nType, int cx, int cy) {
  CDialogExt::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED) {
    RestoreMinimisedDialog(this);
    OnRestoredFromMinimised();
    return;
  }
  if (IsWindowVisible()) LayoutControls();
}

void vxCalcDialogFrame::OnWindowPosChanging(WINDOWPOS* pos) {
  CDialogExt::OnWindowPosChanging(pos);
  if (!pos || (pos->flags & SWP_NOSIZE)) return;
  if (pos->cx < m_minWidth) pos->cx = m_minWidth;
  if (pos->cy < m_minHeight) pos->cy = m_minHeight;
}
