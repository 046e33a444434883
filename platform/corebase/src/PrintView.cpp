// The print view and frame of print jobs.
#include "corebase/PrintEngine.h"

#include "CoreUiSupport.h"

IMPLEMENT_DYNCREATE(CPrintView, CWnd)
IMPLEMENT_DYNCREATE(CPrintFrame, CFrameWnd)

BOOL CPrintView::OnPreparePrinting(CPrintInfo* pInfo) {
  if (m_engine) pInfo->SetMaxPage(static_cast<UINT>(m_engine->GetPageCount()));
  return TRUE;
}

void CPrintView::OnBeginPrinting(CDC*, CPrintInfo*) { m_nPrinted = 0; }

void CPrintView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (!m_engine) return;
  m_engine->SetEngineDC(pDC);
  m_engine->SetCurPage(0);
  m_engine->RenderPage(static_cast<int>(pInfo->m_nCurPage) - 1);
}

void CPrintView::OnEndPrinting(CDC*, CPrintInfo*) {}

int CPrintView::OnFilePrintPreview() { return RunPrintJob(TRUE); }

int CPrintView::OnFilePrint() { return RunPrintJob(FALSE); }

int CPrintView::RunPrintJob(BOOL bPreview) {
  CPrintInfo info;
  info.m_bPreview = bPreview;
  if (!OnPreparePrinting(&info)) return 0;
  CDC dc;
  OnBeginPrinting(&dc, &info);
  m_nPrinted = 0;
  // The page range may be set while the pages are laid out.
  for (UINT page = info.GetMinPage(); page <= info.GetMaxPage() && page != 0xFFFF; ++page) {
    info.m_nCurPage = page;
    info.m_bContinuePrinting = TRUE;
    OnPrint(&dc, &info);
    if (!info.m_bContinuePrinting) break;
    ++m_nPrinted;
  }
  OnEndPrinting(&dc, &info);
  coreui::logLine((bPreview ? L"Druckvorschau: " : L"Drucken: ") + std::to_wstring(m_nPrinted) + L" Seiten");
  return m_nPrinted;
}

CPrintFrame::~CPrintFrame() { delete m_pView; }

void CPrintFrame::SetView(CPrintView* pView) {
  if (pView == m_pView) return;
  delete m_pView;
  m_pView = pView;
}

int CPrintFrame::StartPrinting(BOOL bPreview) {
  if (!m_pView) return 0;
  return bPreview ? m_pView->OnFilePrintPreview() : m_pView->OnFilePrint();
}
