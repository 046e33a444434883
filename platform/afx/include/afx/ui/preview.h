// The print preview's view: it shows the pages of a print view and tells its
// frame which page is shown ("Seite %u" / "Seiten %u-%u").
#pragma once

#include "afx/ui/bars.h"
#include "afx/ui/wnd.h"

class CPreviewView : public CView {
 public:
  CPreviewView() = default;
  ~CPreviewView() override = default;

  // The frame the page text goes to, and the view whose pages are shown.
  CFrameWnd* m_pPreviewFrame = nullptr;
  CWnd* m_pPrintView = nullptr;

  // The page description of the standard resources: the first line for one
  // page, the second for two.
  static constexpr const wchar_t* kPageDescription = L"Seite %u\nSeiten %u-%u\n";

  // Sends the text of the page (or the two pages from nPage) to the frame
  // as its message text.
  virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) {
    const CString desc = kPageDescription;
    const int nl = desc.Find(L'\n');
    CString text;
    if (nPagesDisplayed <= 1)
      text.Format(desc.Left(nl).GetString(), nPage);
    else
      text.Format(desc.Mid(nl + 1, desc.GetLength() - nl - 2).GetString(), nPage, nPage + 1);
    if (m_pPreviewFrame) m_pPreviewFrame->SetMessageText(text);
  }
};
