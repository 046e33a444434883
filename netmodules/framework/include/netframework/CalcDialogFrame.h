// What every medium's calculation dialog holds alike without its network model: the installation
// combo, the three result grids, the picture buttons and the least window size, with the window's
// handlers (laid out when shown or resized, restored when minimised, never smaller than at its
// opening). Where the controls stand is the dialog's own layout.
#pragma once

#include <corebase/DesktopButton.h>
#include <corebase/DialogExt.h>
#include <netframework/CalcDialogTemplate.h>
#include <gridlib/VxGridCtrl.h>

#include <memory>
#include <vector>

class vxCalcDialogFrame : public CDialogExt, public CalcDialogControls {
 public:
  vxCalcDialogFrame(UINT idd, CWnd* parent);
  ~vxCalcDialogFrame() override;

  // Places every control for the window size.
  virtual void LayoutControls() = 0;
  // Runs with the module's resources current; the caller's and the module's handles are kept for
  // the host's dialogs opened from it (m_previousResources, m_moduleResources).
  INT_PTR DoModal() override;

 protected:
  CDesktopButton* Button(UINT id) const;
  CRect ItemRect(UINT id) const;
  // The focus passes through the three grids back to the dialog, so that a pending edit is taken.
  void TakePendingGridEdits();
  // The three grids drawn anew.
  void RedrawLists();
  // The report button's colour by the reports' severity: red with errors (1), orange with other
  // reports only (2), else the button's own look.
  void ColourReportButton(int severity);
  // After the minimised window was restored (nothing here).
  virtual void OnRestoredFromMinimised() {}

  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
  DECLARE_MESSAGE_MAP()

  CComboBox m_anlagen;
  CVxGridCtrl m_gridFw;
  CVxGridCtrl m_gridTs;
  CVxGridCtrl m_gridBt;
  std::vector<std::unique_ptr<CDesktopButton>> m_buttons;
  int m_minWidth = 450;
  int m_minHeight = 360;
  // The controls are bound once, at the first data exchange.
  bool m_bound = false;
  HINSTANCE m_previousResources = nullptr;
  HINSTANCE m_moduleResources = nullptr;
};
