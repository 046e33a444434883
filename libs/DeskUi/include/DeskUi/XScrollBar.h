// A vertical scroll bar drawn entirely from bitmaps, made in place of a
// static place holder: two arrows, a channel stretched from a one-pixel row
// and a thumb sized by the visible share of the content. It keeps its own
// position and range and reports every change to its parent with WM_VSCROLL;
// held arrows repeat on timers 2 (150 ms) and 1 (100 ms).
#pragma once

#include <afxwin.h>

#include "DeskUi/DeskUiExport.h"

class DESKUI_API CXScrollBar : public CStatic {
  DECLARE_DYNAMIC(CXScrollBar)
 public:
  CXScrollBar();
  ~CXScrollBar() override;

  BOOL CreateFromPlaceholder(DWORD dwStyle, CWnd* pParent, UINT nPlaceholderId, UINT nId);
  void SetRange(int nMin, int nMax, BOOL bRedraw = TRUE);
  int SetPosition(int nPos, BOOL bRedraw = TRUE);
  int GetPosition() const { return m_nPos; }
  void SetTotal(unsigned int nTotal) { m_nTotal = nTotal; }
  const CRect& GetThumbRect() const { return m_rcThumb; }

  CWnd* m_pNotifyWnd = nullptr;
  int m_nArrowHeight = 18;
  int m_nArrowWidth = 9;
  int m_nPos = 0;
  int m_nMinPos = 0;
  int m_nMaxPos = 0;
  int m_nRange = 0;
  unsigned int m_nTotal = 0;
  CRect m_rcThumb{-1, -1, -1, -1};
  CRect m_rcClient{-1, -1, -1, -1};
  BOOL m_bGreyCode = TRUE;
  BOOL m_bUpDown = FALSE;
  BOOL m_bDownDown = FALSE;
  BOOL m_bThumbDown = FALSE;
  BOOL m_bDragging = FALSE;
  int m_nDragStartPos = 0;
  CPoint m_ptDragStart{0, 0};
  // Loaded by the owner.
  CBitmap m_bmpUpArrow;
  CBitmap m_bmpDownArrow;
  CBitmap m_bmpChannel;
  CBitmap m_bmpThumb;
  CBitmap m_bmpThumbTemplate;
  COLORREF m_clrFrame = 0x76554C;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  void Draw(CDC* pDC);
  void DrawNow();
  void UpdateThumb();
  void Notify(int nCode, int nPos = 0);
  void StepUp();
  void StepDown();
  void ReplaceTemplateCodes(CDC& dc, int channelTop, int channelBottom);
};
