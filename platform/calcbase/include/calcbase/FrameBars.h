// The caption bar that stands in for a system caption, and the main tool
// bar with its command images.
#pragma once

#include <afx/ui/framebars.h>
#include <afxwin.h>

#include <map>

#include "calcbase/calcbase.h"

// The caption bar: draws the frame's title in place of a system caption.
class HT_API CHtCaptionBar : public CPane {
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
class HT_API CHtMainToolBar : public CMFCToolBar {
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
