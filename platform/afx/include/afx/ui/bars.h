// The control classes of frames and views: header, tool tips, status and
// tool bars, and form views (a view laid out from a dialog template).
#pragma once

#include "afx/ui/dialog.h"

class CDocument;

#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define ID_SEPARATOR 0
#define LPSTR_TEXTCALLBACK ((LPTSTR)(LONG_PTR)-1)

#define HDI_WIDTH 0x0001u
#define HDI_TEXT 0x0002u
#define HDI_FORMAT 0x0004u
#define HDI_LPARAM 0x0008u
struct HDITEM {
  UINT mask;
  int cxy;
  LPTSTR pszText;
  int cchTextMax;
  int fmt;
  LPARAM lParam;
};

// A header control: the column titles above a list; a click sends HDN_ITEMCLICK.
class CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetItemCount() const;
  int InsertItem(int nPos, HDITEM* phdi);
  BOOL DeleteItem(int nPos);
  BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
  BOOL SetItem(int nPos, HDITEM* pHeaderItem);
};

// Tool tips of the controls of a window; a tool given LPSTR_TEXTCALLBACK
// asks its parent for the text (TTN_GETDISPINFO) when shown.
class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)
 public:
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
  BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  int GetToolCount() const;
  // The text the tip of pWnd shows now.
  CString GetText(CWnd* pWnd) const;
  void Activate(BOOL bActivate) { m_bActive = bActivate; }
  void RelayEvent(LPMSG) {}
  int SetMaxTipWidth(int iWidth) { return std::exchange(m_nMaxWidth, iWidth); }
  void SetDelayTime(UINT) {}

 private:
  BOOL m_bActive = TRUE;
  int m_nMaxWidth = -1;
};

// A bar at the edge of a frame.
class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  int GetCount() const;
  // The index of the pane or button with the command id, -1 when none.
  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
};

class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_STATUS_BAR);
  // One pane per id; an id's string resource is the pane's first text.
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
  CString GetPaneText(int nIndex) const;
};

// A tool bar: a click on a button sends its command to the owner (the frame).
class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)
 public:
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_TOOLBAR);
  // ID_SEPARATOR leaves a gap.
  BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
  BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
  CString GetButtonText(int nIndex) const;
};

// A view: a child window of a frame that shows a document (see
// CDocument::AddView).
class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  // Leaves its document.
  ~CView() override;
  CDocument* GetDocument() const { return m_pDocument; }
  // The first update after the view was made: OnUpdate without a sender.
  virtual void OnInitialUpdate();
  // The document changed (CDocument::UpdateAllViews): the view repaints.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

 protected:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
};

// A view laid out from a dialog template, with data exchange as a dialog has.
class CFormView : public CView {
  DECLARE_DYNAMIC(CFormView)
 public:
  explicit CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}
  // Creates the view and its controls inside pParentWnd, then runs
  // OnInitialUpdate.
  BOOL Create(CWnd* pParentWnd, UINT nID = 0xE900, const RECT* pRect = nullptr);
  void OnInitialUpdate() override;
  UINT GetTemplateID() const { return m_nIDTemplate; }

 protected:
  UINT m_nIDTemplate;
};
