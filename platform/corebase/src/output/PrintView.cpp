// The print view and frame of print jobs: pages into one PDF, or the preview
// into PNG pictures.
#include "corebase/PrintEngine.h"
#include "corebase/PrintPreviewSink.h"

#include <afx/encoding.h>
#include <afx/path.h>
#include <draw2d/CairoBackend.h>

#include <cstring>
#include <filesystem>

#include "CoreUiSupport.h"

IMPLEMENT_DYNCREATE(CPrintView, CWnd)
IMPLEMENT_DYNCREATE(CPrintFrame, CFrameWnd)

namespace {

// A page of the print dialog's size, drawn into a file of the kind.
CDrawTarget pageTarget(CDrawTargetKind kind, const CString& path) {
  const CSize a4 = CPrintDialog::GetA4Size();
  CDrawTarget t;
  t.kind = kind;
  t.path = path;
  t.width = a4.cx;
  t.height = a4.cy;
  t.unitsPerInch = CPrintDialog::kUnitsPerInch;
  t.pixelsPerInch = CPrintView::kPreviewPixelsPerInch;
  return t;
}

bool attach(CDC& dc, const CDrawTarget& target, CString& error) {
  auto backend = draw2d::CreateBackend(target, error);
  if (!backend) return false;
  dc.SetDrawBackend(std::move(backend));
  return true;
}

// A path as the user's system writes it, for messages.
std::wstring shownPath(const CString& path) { return afx::NarrowToWide(AfxNativePath(path)); }

CString withSlash(CString folder) {
  if (!folder.IsEmpty() && folder.Right(1) != L"\\" && folder.Right(1) != L"/") folder += L"\\";
  return folder;
}

// Removes the pictures of an earlier preview.
void removeOldPreview(const CString& folder) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(AfxNativePath(folder), ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("Vorschau_", 0) == 0 && e.path().extension() == ".png") std::filesystem::remove(e.path(), ec);
  }
}

}  // namespace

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
  m_engine->SetEngineDC(nullptr);
}

void CPrintView::OnEndPrinting(CDC*, CPrintInfo*) {}

int CPrintView::OnFilePrintPreview() { return RunPrintJob(TRUE); }

int CPrintView::OnFilePrint() { return RunPrintJob(FALSE); }

CString CPrintView::GetPreviewFolder() const {
  if (!m_previewFolder.IsEmpty()) return withSlash(m_previewFolder);
  TCHAR temp[1024] = {};
  ::GetTempPath(1024, temp);
  return withSlash(temp) + L"Druckvorschau\\";
}

// Prints the view's pages into a PDF (or measures them for the preview), writing the first page's
// picture after it; the pages printed, 0 when the job could not start or failed.
int CPrintView::RunPrintJob(BOOL bPreview) {
  m_previewFiles.clear();
  m_outputPath.Empty();
  m_nPrinted = 0;
  m_firstPagePictureWritten = false;
  CPrintInfo info;
  info.m_bPreview = bPreview;
  if (!OnPreparePrinting(&info)) return 0;

  CString pdf, folder, error;
  CDC dc;  // the PDF, or for the preview a picture that is only measured on
  if (bPreview) {
    folder = GetPreviewFolder();
    if (!AfxCreateDirectories(folder)) {
      coreui::errorBox((L"Ordner kann nicht angelegt werden: " + folder).GetString());
      return 0;
    }
    removeOldPreview(folder);
    if (!attach(dc, pageTarget(CDrawTargetKind::Png, folder + L"Vorschau.png"), error)) {
      coreui::errorBox((L"Druckvorschau kann nicht geschrieben werden: " + error).GetString());
      return 0;
    }
  } else {
    CPrintDialog own(FALSE);
    CPrintDialog* pd = info.m_pPD;
    if (!pd || pd->GetPathName().IsEmpty()) {
      pd = &own;
      if (own.DoModal() != IDOK) {
        coreui::logLine(L"Drucken abgebrochen");
        return 0;
      }
    }
    pdf = pd->GetPathName();
    if (!attach(dc, pd->GetPrintTarget(), error)) {
      coreui::errorBox((L"Druckausgabe kann nicht geschrieben werden: " + error).GetString());
      return 0;
    }
    dc.StartDoc(pdf);
  }

  CPrintEngine::TakeLostPages();
  OnBeginPrinting(&dc, &info);
  m_nPrinted = 0;
  bool failed = false;
  // The first page's picture of a print, drawn with its page and written after the PDF.
  CDC pictureDC;
  bool picture = false;
  // The page range may be set while the pages are laid out.
  for (UINT page = info.GetMinPage(); page <= info.GetMaxPage() && page != 0xFFFF; ++page) {
    info.m_nCurPage = page;
    info.m_bContinuePrinting = TRUE;
    if (bPreview) {
      CString file;
      file.Format(L"%sVorschau_%03u.png", folder.GetString(), page);
      CDC pageDC;
      if (!attach(pageDC, pageTarget(CDrawTargetKind::Png, file), error)) {
        failed = true;
        break;
      }
      OnPrint(&pageDC, &info);
      if (!info.m_bContinuePrinting) {
        pageDC.AbortDoc();
        break;
      }
      if (pageDC.EndDoc() <= 0) {
        error = pageDC.GetDrawBackend()->GetLastError();
        failed = true;
        break;
      }
      m_previewFiles.push_back(file);
    } else {
      if (page == info.GetMinPage() && !m_firstPagePicture.IsEmpty()) {
        CString why;
        picture = attach(pictureDC, pageTarget(CDrawTargetKind::Png, m_firstPagePicture), why);
        if (picture) {
          OnPrint(&pictureDC, &info);
          info.m_bContinuePrinting = TRUE;
        } else {
          coreui::errorBox((L"Druckvorschau kann nicht geschrieben werden: " + why).GetString());
        }
      }
      dc.StartPage();
      OnPrint(&dc, &info);
      if (!info.m_bContinuePrinting) break;
      dc.EndPage();
    }
    ++m_nPrinted;
  }
  OnEndPrinting(&dc, &info);
  // A page that could not be read back was drawn empty: no file then.
  if (const int lost = CPrintEngine::TakeLostPages(); lost != 0 && !failed) {
    error = CString(L"Seiten nicht lesbar (temporäre Datei): ") + CString(std::strerror(lost));
    failed = true;
  }

  if (bPreview || failed || m_nPrinted == 0) {
    dc.AbortDoc();  // nothing of the PDF is kept
  } else if (dc.EndDoc() <= 0) {
    error = dc.GetDrawBackend()->GetLastError();
    failed = true;
  } else {
    m_outputPath = pdf;
  }
  if (failed) {
    m_nPrinted = 0;
    coreui::errorBox(((bPreview ? L"Druckvorschau kann nicht geschrieben werden: "
                                : L"Druckausgabe kann nicht geschrieben werden: ") +
                      error)
                         .GetString());
    return 0;
  }
  if (bPreview)
    coreui::logLine(L"Druckvorschau: " + std::to_wstring(m_nPrinted) + L" Seiten in " + shownPath(folder));
  else if (m_nPrinted == 0)
    coreui::logLine(L"Drucken: keine Seiten, keine Datei geschrieben");
  else
    coreui::logLine(L"Drucken: " + std::to_wstring(m_nPrinted) + L" Seiten in " + shownPath(pdf));
  if (picture && m_nPrinted > 0) {
    if (pictureDC.EndDoc() > 0) {
      m_firstPagePictureWritten = true;
      coreui::logLine(L"Druckvorschau: Seite 1 in " + shownPath(m_firstPagePicture));
    } else {
      coreui::errorBox(
          (L"Druckvorschau kann nicht geschrieben werden: " + pictureDC.GetDrawBackend()->GetLastError()).GetString());
    }
  }
  return m_nPrinted;
}

CPrintFrame::~CPrintFrame() { delete m_pView; }

void CPrintFrame::SetView(CPrintView* pView) {
  if (pView == m_pView) return;
  delete m_pView;
  m_pView = pView;
}

namespace {

PrintPreviewSink& PreviewSink() {
  static PrintPreviewSink sink;
  return sink;
}

}  // namespace

PrintPreviewSink SetPrintPreviewSink(PrintPreviewSink sink) {
  std::swap(PreviewSink(), sink);
  return sink;
}

int CPrintFrame::StartPrinting(BOOL bPreview) {
  if (!m_pView) return 0;
  if (!m_previewFolder.IsEmpty()) m_pView->SetPreviewFolder(m_previewFolder);
  if (!bPreview) return m_pView->OnFilePrint();
  const int pages = m_pView->OnFilePrintPreview();
  // A copy: the sink may be replaced while it runs.
  const PrintPreviewSink sink = PreviewSink();
  if (pages > 0 && sink) sink(m_pView->GetPreviewFiles(), [this] { return m_pView->OnFilePrint(); });
  return pages;
}
