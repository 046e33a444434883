// The print preview on the screen: the pages of a preview one at a time,
// with page back and forward, zoom, and printing the job to a PDF. It is
// modal: the program's other windows wait while it is open.
#pragma once

#include <afx/ui/atlimage.h>
#include <afx/ui/controls.h>
#include <afxwin.h>

#include <functional>
#include <vector>

class CPreviewWnd : public CWnd {
 public:
  enum : UINT { kBack = 1, kForward, kZoomIn, kZoomOut, kPrint, kClose, kPageText, kPage };
  // Shows the pages until the window is closed; print runs the job for
  // the printer (its pages printed).
  void Run(const std::vector<CString>& pages, std::function<int()> print, CWnd* owner);
  // The page shown (from 0), the zoom (1 fits the page into the window).
  size_t Page() const { return m_page; }
  double Zoom() const { return m_zoom; }
  CString PageText() const;
  // Goes to a page and zoom (clamped); the picture is read afresh.
  void Go(size_t page, double zoom);
  const CImage& Picture() const { return m_picture; }

 protected:
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnClose();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()

 private:
  void Layout();
  CRect PageArea() const;
  std::vector<CString> m_pages;
  std::function<int()> m_print;
  size_t m_page = 0;
  double m_zoom = 1.0;
  CImage m_picture;
  CButton m_buttons[6];
  CStatic m_pageText;
};
