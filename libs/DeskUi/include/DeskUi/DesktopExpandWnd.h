// The expandable window of a desktop part: a title button and an arrow
// button over a client window that the calling module makes; its open state
// is kept in the registry per page, subpage and part.
#pragma once

#include <afxwin.h>

#include "DeskUi/DesktopWnd.h"
#include "corebase/DesktopButton.h"

class DESKUI_API CDesktopExpandWnd : public CWndEx<CDesktopControl> {
  DECLARE_DYNAMIC(CDesktopExpandWnd)
 public:
  explicit CDesktopExpandWnd(CDesktopControl* pControl);
  ~CDesktopExpandWnd() override;

  int CreateChildWindows() override;
  void LayoutChildWindows() override;
  void ShowChildWindows(BOOL bShow) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  CWnd* GetClientWnd() const { return m_pClient; }
  BOOL IsExpanded() const { return m_nExpanded != 0; }
  // The registry key of the state ("" when the design names none).
  CString GetRegistryKey() const;
  // The saved state; FALSE when none is read (a missing key or value, a
  // value that is not a DWORD).
  BOOL ReadSavedState(int& state) const;

  CDesktopButton m_btnTitle;
  CDesktopButton m_btnArrow;
  CWnd* m_pClient = nullptr;
  CToolTipCtrl* m_pToolTip;
  int m_nExpanded = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnCreateClient(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnExpand(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void ApplyState(int nExpanded);
  void SetArrowImage();
  int HeaderHeight() const;
};
