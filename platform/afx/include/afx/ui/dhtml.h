// The HTML dialog, least form: it loads a local page ("file://" address or a
// path), keeps the page's text, and lets a script click an element by its id;
// the click runs the handler the dialog registered for that id.
#pragma once

#include <functional>
#include <map>

#include "afx/ui/dialog.h"

typedef long HRESULT;
#ifndef S_OK
#define S_OK ((HRESULT)0L)
#define S_FALSE ((HRESULT)1L)
#endif

class CDHtmlDialog : public CDialog {
  DECLARE_DYNAMIC(CDHtmlDialog)
 public:
  CDHtmlDialog() = default;
  explicit CDHtmlDialog(UINT nIDTemplate, UINT nHtmlResID = 0, CWnd* pParentWnd = nullptr);
  ~CDHtmlDialog() override;

  // Loads the page; only local pages ("file://" or a path) are loaded.
  // False when it cannot be read (the page is then empty).
  BOOL Navigate(LPCTSTR lpszURL);
  const CString& GetCurrentUrl() const { return m_url; }
  const CString& GetPageText() const { return m_page; }
  // Whether the page has an element with this id (id="..." or id='...').
  BOOL HasElement(LPCTSTR lpszId) const;
  // A click on the element: false when the page has no such element;
  // otherwise the registered onclick handler runs (none: nothing happens).
  BOOL ClickElement(LPCTSTR lpszId);

  // The address and the element ids with a click handler.
  void DescribeItems(std::vector<CString>& lines) const override;

 protected:
  // Registers the onclick handler of an element id.
  void SetClickHandler(LPCTSTR lpszId, std::function<HRESULT()> handler);

 private:
  CString m_url;
  CString m_page;
  std::map<CString, std::function<HRESULT()>> m_click;
};
