// The bars of the main frame: the menu bar, the status bar with its about
// button and the update balloon.
#pragma once

#include <afx/ui/framebars.h>
#include <calcbase/FrameBars.h>
#include <afxwin.h>
#include <corebase/ToolTipInfo.h>

#include <map>

constexpr UINT kMsgUpdateBalloon = 0x08FF;
constexpr UINT kAboutButtonId = 132;
constexpr UINT kCmdAbout = 57664;
constexpr UINT kPanePlaceHolder = 4100;

// The menu bar; its state is never restored or stored.
class COrMenuBar : public CMFCMenuBar {
  DECLARE_DYNAMIC(COrMenuBar)
 public:
  BOOL LoadState(LPCTSTR = nullptr, int = -1, UINT = (UINT)-1) override { return TRUE; }
  BOOL SaveState(LPCTSTR = nullptr, int = -1, UINT = (UINT)-1) override { return TRUE; }
  void DoPaint(CDC* pDC) override { CMFCToolBar::DoPaint(pDC); }
};

// A balloon window shown at a screen position; a click runs its action.
class CVxTooltipWnd {
 public:
  static void Launch(VXTOOLTIPINFO* info, CPoint at, CWnd* parent);
  // The balloon shown last (null: none), where, and a click on it.
  static VXTOOLTIPINFO* Shown();
  static CPoint ShownAt();
  static void Click();
  static void Reset();
};

// The status bar: the message pane, the place holder 4100 that the about
// button covers; the update check starts with it.
class CvexaroSBar : public CMFCStatusBar {
  DECLARE_DYNAMIC(CvexaroSBar)
 public:
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;
  BOOL SetUpPanes(const UINT* ids, int count);
  CStatic& AboutButton() { return m_about; }
  bool HasAboutImage() const { return m_aboutImage.GetSafeHandle() != nullptr; }
  // Whether Create started the update check.
  bool m_updateCheckStarted = false;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnAbout();
  afx_msg LRESULT OnUpdateBalloon(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CStatic m_about;
  CImageList m_aboutImage;
  CBitmap m_aboutBitmap;
};
