// The bars of the main frame: the caption bar, the main tool bar, the menu
// bar, the status bar with its about button and the update balloon.
#pragma once

#include <afx/ui/framebars.h>
#include <afxwin.h>
#include <corebase/ToolTipInfo.h>

#include <map>

constexpr UINT kMsgUpdateBalloon = 0x08FF;
constexpr UINT kAboutButtonId = 132;
constexpr UINT kCmdAbout = 57664;
constexpr UINT kPanePlaceHolder = 4100;

// The caption bar: draws the frame's title in place of a system caption.
class CHtCaptionBar : public CPane {
  DECLARE_DYNAMIC(CHtCaptionBar)
 public:
  BOOL Create(CWnd* pParent, UINT nID);
  void SetActive(bool active) { m_active = active; }
  bool IsActive() const { return m_active; }
  void SetMaximized(bool maximized) { m_maximized = maximized; }
  bool IsMaximized() const { return m_maximized; }
  void SetCaptionHeight(int h) { m_nThickness = h; }
  void SetCaptionFont(int height, int weight) { m_fontHeight = height, m_fontWeight = weight; }
  int FontHeight() const { return m_fontHeight; }
  void SetTitle(const CString& title) { m_title = title; }
  const CString& GetTitle() const { return m_title; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  bool m_active = true, m_maximized = false;
  int m_fontHeight = -16, m_fontWeight = 700;
  CString m_title;
};

// The main tool bar: buttons added with an image of an image strip, and
// images of commands that have no button.
class CHtMainToolBar : public CMFCToolBar {
  DECLARE_DYNAMIC(CHtMainToolBar)
 public:
  // A null strip with command 0 adds a separator; flag 1 marks a button the
  // user may not remove. A missing cell leaves the button without image.
  void AddButton(CMFCToolBarImages* images, int index, UINT command, int flag);
  // The image of a command (from the strip's cell), kept process-wide.
  static void SetCommandImage(UINT command, CMFCToolBarImages* images, int index, int flag);
  // The cell index of a command's image in the shared collection, -1 when none.
  static int GetCommandImage(UINT command);
  static void ResetCommandImages();
  static CMFCToolBarImages& SharedImages();
  std::map<UINT, int> m_flags;
};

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
