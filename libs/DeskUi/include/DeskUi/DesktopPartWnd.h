// The part window, a vertical stack of a part's controls that scrolls by
// wheel, drag and the subpage's scroll bar; the row window, buttons side by
// side by their width shares; and the coloured static of separators and
// labels.
#pragma once

#include <afxwin.h>

#include <functional>

#include "DeskUi/DesktopWnd.h"

class DESKUI_API CDesktopPartWnd : public CWndEx<CDesktopPart> {
  DECLARE_DYNAMIC(CDesktopPartWnd)
 public:
  explicit CDesktopPartWnd(CDesktopPart* pPart);
  ~CDesktopPartWnd() override;

  int CreateChildWindows() override;
  void LayoutChildWindows() override;
  void ShowChildWindows(BOOL bShow) override;
  // UpdateData of the visible static windows and the clients of the
  // visible expanded windows. Returns 1.
  BOOL UpdateControlData(BOOL bSave);
  // Expands a collapsed expandable window and scrolls the control into
  // view; 0 when it is missing, has no window or refuses to expand.
  BOOL EnsureControlVisible(const CString& name);
  // The content's height (WM_DESKTOP_GETEXTENT).
  int GetContentHeight();

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  CMap<int, int, std::function<void(const CString&)>, const std::function<void(const CString&)>&> m_mapCallbacks;
  CMap<int, int, CString, const CString&> m_mapNames;
  BOOL m_bScrollable = FALSE;
  int m_nScrollPos = 0;
  HCURSOR m_hHandCursor = nullptr;
  BOOL m_bButtonDown = FALSE;
  CWnd* m_pPrevCapture = nullptr;
  CPoint m_ptPress{0, 0};
  int m_nLastScroll = 0;
  int m_nSpacing = 0;
  CToolTipCtrl* m_pToolTip = nullptr;

  // The part font's line height (0 before the first part window made it).
  static int GetLineHeight();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnPaint();
  afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetExtent(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // Clamps d to the content and scrolls by it; the clamped distance.
  int Clamp(int d, int contentHeight) const;
  void ScrollBy(int d, bool report = true);
  void ReportPosition();
  void TakeCapture();
  int DefaultHeight(const CDesktopControl* c) const;
};

class DESKUI_API CDesktopRowWnd : public CWndEx<CDesktopRow> {
  DECLARE_DYNAMIC(CDesktopRowWnd)
 public:
  explicit CDesktopRowWnd(CDesktopRow* pRow);
  ~CDesktopRowWnd() override;

  int CreateChildWindows() override;
  void LayoutChildWindows() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  CMap<int, int, std::function<void(const CString&)>, const std::function<void(const CString&)>&> m_mapCallbacks;
  CMap<int, int, CString, const CString&> m_mapNames;
  CToolTipCtrl* m_pToolTip = nullptr;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

// A static control with its own text and background colours.
class DESKUI_API CClrWnd : public CStatic {
  DECLARE_DYNAMIC(CClrWnd)
 public:
  CClrWnd();
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  COLORREF m_clrBack;
  COLORREF m_clrText = 0;
  CBrush m_brBack;
};
