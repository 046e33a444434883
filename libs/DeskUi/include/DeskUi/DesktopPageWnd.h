// The page window (the page's own part, a row of subpage buttons and the
// selected subpage's window) and the subpage window (top, scrolling middle
// with its bitmap scroll bar, and bottom part).
#pragma once

#include <afxwin.h>

#include "DeskUi/DesktopWnd.h"
#include "DeskUi/XScrollBar.h"
#include "corebase/DesktopButton.h"

// Declares two windows over model records: one switches between the subpages of a page, the other
// scrolls the middle of a subpage. Both reach their record through m_pObject of CWndEx and make,
// lay out and show their children through the same three overrides. The page holds its selection
// as an index and an id side by side, so a change of selection has to keep the two in step.
class DESKUI_API CDesktopSubPageWnd : public CWndEx<CDesktopSubPage> {
  DECLARE_DYNAMIC(CDesktopSubPageWnd)
 public:
  explicit CDesktopSubPageWnd(CDesktopSubPage* pSubPage) : CWndEx<CDesktopSubPage>(pSubPage) {}

  int CreateChildWindows() override;
  void LayoutChildWindows() override;
  void ShowChildWindows(BOOL bShow) override;

  CXScrollBar m_scrollBar;
  int m_nScrollBarWidth = 9;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class DESKUI_API CDesktopPageWnd : public CWndEx<CDesktopPage> {
  DECLARE_DYNAMIC(CDesktopPageWnd)
 public:
  explicit CDesktopPageWnd(CDesktopPage* pPage) : CWndEx<CDesktopPage>(pPage) {}
  ~CDesktopPageWnd() override;

  int CreateChildWindows() override;
  void LayoutChildWindows() override;
  void ShowChildWindows(BOOL bShow) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // -1 means that nothing is selected, because 0 is already the first subpage.
  int m_nSelIndex = -1;
  UINT m_nSelId = 0;
  // The array holds bare pointers, so emptying it frees no button; each object has to be deleted
  // separately.
  CArray<CDesktopButton*, CDesktopButton*> m_arrButtons;
  CImageList* m_pImageList = nullptr;
  // Look commands up with Lookup: operator[] of a CMap inserts an unknown key, and its value could
  // pass for a subpage index.
  CMap<int, int, int, int> m_mapCommandToIndex;
  CToolTipCtrl* m_pToolTip = nullptr;
  int m_nMargin = 1;
  int m_nButtonWidth = 25;
  int m_nButtonHeight = 25;
  int m_nButtonSpacing = 2;
  int m_nInset = 3;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg LRESULT OnSelect(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL MakeButtons();
  void DestroyButtons();
};
