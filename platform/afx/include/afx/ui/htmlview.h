// The HTML view, least form: it loads local pages ("file:///" address or a
// path), reads their title, keeps the browser's own back and forward list,
// and lets a caller follow a link as a user's click would. Every navigation
// asks OnBeforeNavigate2 first (which may cancel it) and reports
// OnDocumentComplete once the page is loaded; a page that cannot be read
// gives the view's own error page. Included on its own (not by afxwin.h).
#pragma once

#include <vector>

#include "afxwin.h"

class CHtmlView : public CView {
  DECLARE_DYNAMIC(CHtmlView)
 public:
  CHtmlView() = default;
  // Navigates to the address (a link's target may carry "#anchor").
  void Navigate2(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr);
  void GoBack();
  void GoForward();
  void Stop() { ++m_stops; }
  void Refresh();
  // The page's title (its <title>, else the address) and its address.
  CString GetLocationName() const { return m_title; }
  CString GetLocationURL() const { return m_url; }
  const CString& GetPageText() const { return m_page; }
  // Whether the page shown is the view's error page.
  bool IsErrorPage() const { return m_error; }
  int StopCount() const { return m_stops; }
  // The link targets of the page (href of <a>), in order.
  std::vector<CString> GetLinks() const;
  // A click on a link: its target relative to the page's folder.
  void FollowLink(const CString& href);

  virtual void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName, const void* postedData,
                                 LPCTSTR lpszHeaders, BOOL* pbCancel);
  virtual void OnDocumentComplete(LPCTSTR lpszURL);

 private:
  bool Load(const CString& url);
  void Go(const CString& url, bool record);
  CString m_url, m_title, m_page;
  bool m_error = false;
  int m_stops = 0;
  std::vector<CString> m_back, m_forward;
};
