// A scroll bar control of the headless model: range, page and position,
// and the user's steps and drags sent to the owner as WM_HSCROLL or
// WM_VSCROLL with the bar as the message's window.
#pragma once

#include "afx/ui/wnd.h"

#ifndef SBS_VERT
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#endif

class CScrollBarCtrl : public CScrollBar {
  DECLARE_DYNAMIC(CScrollBarCtrl)
 public:
  // A vertical bar with SBS_VERT in the style, else a horizontal one.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  bool IsVertical() const { return m_vertical; }

  // The range and the page (the part of the range shown at once, 0: none);
  // the position is held within min .. max - page + 1 (min when the page
  // covers the range).
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
  void SetPage(UINT nPage);
  UINT GetPage() const { return m_page; }
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
  int GetScrollPos() const { return m_pos; }
  // The largest position the range and page allow.
  int GetScrollLimit() const;
  // Whether the bar can move at all (the range is larger than the page).
  bool CanScroll() const { return GetScrollLimit() > m_min; }

  // What the user's hand does: a step (SB_LINEUP ... SB_BOTTOM) or a drag
  // of the thumb to a position (SB_THUMBTRACK, SB_THUMBPOSITION), sent to
  // the owner and followed by SB_ENDSCROLL. The owner moves the bar.
  void UserScroll(UINT nSBCode, int nPos = 0);
  // The driver's hand: Spin nDelta lines (negative: up or left); Key
  // VK_PRIOR/VK_NEXT a page, VK_HOME/VK_END to the ends; EditCell with a
  // number drags the thumb there.
  BOOL ApplyUserAction(const CUserAction& action, CString* pWhy) override;
  void DescribeItems(std::vector<CString>& lines) const override;
  // The thumb's rectangle in client coordinates (between the two arrow
  // squares, sized by the page; empty when the bar cannot move).
  CRect ThumbRect() const;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  bool m_vertical = false;
  int m_min = 0, m_max = 0, m_pos = 0;
  UINT m_page = 0;
};
