// The tab control over the pages (simple 3D tabs with mapped bitmaps, or
// flat equal slots with icons) and the top container that holds it with the
// root part, forwards keys to the active frame and takes the focus while the
// mouse is over it.
#pragma once

#include <afxwin.h>

#include "DeskUi/DesktopWnd.h"

class DESKUI_API CDesktopTabCtrl : public CWndEx<CDesktopPages> {
  DECLARE_DYNAMIC(CDesktopTabCtrl)
 public:
  explicit CDesktopTabCtrl(CDesktopPages* pPages) : CWndEx<CDesktopPages>(pPages) {}
  ~CDesktopTabCtrl() override;

  // Builds the tabs: hit rectangles, bitmaps, tools.
  int CreateChildWindows() override;
  void LayoutChildWindows() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  int m_nSelIndex = -1;
  UINT m_nSelId = 0;
  CArray<CRect, const CRect&> m_arrTabRects;
  CArray<CBitmap*, CBitmap*> m_arrTabBitmaps;
  CRect m_rcPages;
  CToolTipCtrl* m_pToolTip = nullptr;
  int m_nBorder = 2;
  int m_nTabHitWidth = 25;
  int m_nTabHeight = 25;
  int m_nTabWidth = 26;

  // The slot of page i in a complex design's strip of that client width
  // (left, right); the icon's x is left + IconOffset(width of the slot).
  static int IconOffset(int slotWidth) { return slotWidth > 28 ? (slotWidth - 28 + 1) / 2 : 0; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSelect(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void ClearTabs();
  int VisiblePages() const;
  // The complex design's equal slots become the hit rectangles and tools.
  void PlaceSlots();
  void PaintSimple(CDC& dc);
  void PaintComplex(CDC& dc);
};

class DESKUI_API CDesktopTopContainer : public CWndEx<CDesktopPages> {
  DECLARE_DYNAMIC(CDesktopTopContainer)
 public:
  explicit CDesktopTopContainer(CDesktopPages* pPages);
  ~CDesktopTopContainer() override;

  int CreateChildWindows() override;
  void LayoutChildWindows() override;
  void ShowChildWindows(BOOL bShow) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CDesktopPart* m_pContainerPart;
  CDesktopTabCtrl* m_pTabCtrl = nullptr;

  // The focus hand-back hook is installed (at most one in the process).
  static BOOL IsHookInstalled();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

// Sends the message to the window below the first child of the main
// window's active frame; 0 when there is none. The main window is looked up
// at every call.
DESKUI_API BOOL SendMessageToActiveFrame(const MSG* pMsg);
