// The expand control of ordinary dialogs: a header button with an arrow that
// folds a region of the dialog in and out. The region holds the dialog's own
// controls inside the control's rectangle, or an embedded child dialog;
// folding moves every control below it and changes the dialog's height.
#pragma once

#include <afxwin.h>

#include "DeskUi/DeskUiExport.h"
#include "corebase/DesktopButton.h"

// wParam 0 toggles, 1 expands, any other value folds; 1 when the state changed.
#define WM_EXPANDCTRL_EXPAND (WM_USER + 167)

class DESKUI_API CExpandCtrl : public CWnd {
  DECLARE_DYNAMIC(CExpandCtrl)
 public:
  CExpandCtrl();
  ~CExpandCtrl() override;

  LRESULT Expand(int nExpand);
  // Embeds a dialog (made from the template) in the region.
  BOOL SetDialog(CDialog* pDialog, UINT nIDTemplate);
  BOOL IsOpen() const { return m_bOpen; }
  int GetExpandedHeight() const { return m_nExpandedHeight; }

  CDesktopButton m_btnHeader;
  int m_nExpandedHeight = 0;
  BOOL m_bOpen = TRUE;
  CDialog* m_pDialog = nullptr;
  CMap<HWND, HWND, CPoint, CPoint> m_mapInner;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg LRESULT OnExpandMessage(WPARAM wParam, LPARAM lParam);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  void SetArrow();
  int HeaderHeight() const;
  // Moves the parent's windows below `below` (not inner ones) by d and
  // changes the parent's height by d.
  void MoveBelow(int below, int d);
};

// Makes the control over the place holder with that id (once).
DESKUI_API void DDX_Control(CDataExchange* pDX, int nIDC, CExpandCtrl& rControl);
