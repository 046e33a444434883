// What a print job tells the code that prints one page: the page range of
// the print dialog and the page being printed (from 1).
#pragma once

#include "afx/wintypes.h"

class CPrintInfo {
 public:
  void SetMinPage(UINT n) { m_minPage = n; }
  void SetMaxPage(UINT n) { m_maxPage = n; }
  UINT GetMinPage() const { return m_minPage; }
  UINT GetMaxPage() const { return m_maxPage; }
  UINT GetFromPage() const { return m_minPage; }
  UINT GetToPage() const { return m_maxPage; }
  UINT m_nCurPage = 1;
  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;

 private:
  UINT m_minPage = 1, m_maxPage = 1;
};
