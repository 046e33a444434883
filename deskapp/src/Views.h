// The general views of the main window: the overview with the start page,
// the start page itself, the empty view and the view of a switched-off
// module.
#pragma once

#include <afx/ui/htmlview.h>
#include <afxwin.h>
#include <calcbase/ModuleViews.h>

#include <memory>
#include <vector>

#ifndef MA_NOACTIVATEANDEAT
#define MA_ACTIVATE 1
#define MA_NOACTIVATEANDEAT 4
#endif

constexpr UINT kEmptyFormTemplate = 4037;
constexpr UINT kStartPageId = 59650;
constexpr UINT kCmdFromDrawing = 32791;

// The view answers the messages common to the desktop's form views.
#define VX_COMMON_VIEW_MESSAGES()                                   \
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }                  \
  afx_msg LRESULT OnHelp(WPARAM, LPARAM) { return TRUE; }           \
  afx_msg LRESULT OnMouseActivate(WPARAM, LPARAM lParam) {          \
    return HIWORD(lParam) == 0 ? MA_NOACTIVATEANDEAT : MA_ACTIVATE; \
  }

// The start page.
class CStartView : public CHtmlView {
  DECLARE_DYNCREATE(CStartView)
 public:
  struct CHistoryObj {
    CString title;
    CString address;
    int id;
  };
  ~CStartView() override;
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, void* pContext = nullptr) override;
  // The page file: "Willkommen.htm" of the program folder, localised.
  static CString StartPageFile();
  void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName, const void* postedData,
                         LPCTSTR lpszHeaders, BOOL* pbCancel) override;
  void OnDocumentComplete(LPCTSTR lpszURL) override;
  const std::vector<std::unique_ptr<CHistoryObj>>& History() const { return m_history; }
  int HistoryPosition() const { return m_historyPos; }
  // The anchor within the page that a link asked for last.
  const CString& Anchor() const { return m_anchor; }

 protected:
  afx_msg void OnBack();
  afx_msg void OnForward();
  afx_msg void OnStop() { Stop(); }
  afx_msg void OnReload() { Refresh(); }
  afx_msg void OnHome();
  afx_msg void OnClose();
  afx_msg void OnUpdateBack(CCmdUI* pCmdUI);
  afx_msg void OnUpdateForward(CCmdUI* pCmdUI);
  afx_msg void OnUpdateAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
  DECLARE_MESSAGE_MAP()

 private:
  void GoTo(int position);
  std::vector<std::unique_ptr<CHistoryObj>> m_history;
  int m_historyPos = 0;
  bool m_fromHistory = false;
  CString m_anchor;
};

class CMainView : public CVxformView {
  DECLARE_DYNCREATE(CMainView)
 public:
  CMainView() : CVxformView(kEmptyFormTemplate) {}
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, void* pContext) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  CStartView* StartView() { return m_start.GetSafeHwnd() ? &m_start : nullptr; }

 protected:
  VX_COMMON_VIEW_MESSAGES()
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CStartView m_start;
  CFont m_normal, m_bold, m_underlined;
};

class CNoView : public CVxformView {
  DECLARE_DYNCREATE(CNoView)
 public:
  CNoView() : CVxformView(kEmptyFormTemplate) {}

 protected:
  VX_COMMON_VIEW_MESSAGES()
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};

class CDisabledView : public CView {
  DECLARE_DYNCREATE(CDisabledView)
 public:
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, void* pContext = nullptr) override;
  // The rectangle of "hier einschalten", as painted last.
  const CRect& LinkRect() const { return m_link; }
  bool IsHovering() const { return m_hover; }

 protected:
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void Draw(CDC& dc);
  CFont m_normal, m_bold, m_underlined;
  CRect m_link{0, 0, 0, 0};
  bool m_hover = false;
};
