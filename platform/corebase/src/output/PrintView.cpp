// The print view and frame of print jobs: pages into one PDF, or the preview
// into PNG pictures.
#include "corebase/PrintEngine.h"
#include "corebase/PrintPreviewSink.h"

#include <afx/encoding.h>
#include <afx/path.h>
#include <afx/safefile.h>
#include <draw2d/CairoBackend.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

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

// A print's pages as the writer below asks for them: whether there is a page of that index (from
// 0), and the page drawn into a context, false when the print stops after it (drawn, not ended).
struct PrintedPages {
  std::function<bool(size_t)> has;
  std::function<bool(size_t, CDC&)> draw;
};

// What the writer below wrote.
struct WrittenPages {
  int printed = 0;  // 0: no PDF
  bool pdfWritten = false;
  bool pictureWritten = false;
};

// The pages into the PDF begun on `dc` and the first one also into the picture (null: none), then
// both written, as a print in turn does; `drawn` runs once the pages are drawn. The lines the print
// gives go to `say` (true: a message box) in their order.
WrittenPages WritePages(CDC& dc, const PrintedPages& pages, const CDrawTarget* picture, const std::wstring& shownPdf,
                        const std::wstring& shownPicture, const std::function<void(bool, const std::wstring&)>& say,
                        const std::function<void()>& drawn) {
  WrittenPages done;
  CDC pictureDC;
  bool pictureAttached = false;
  for (size_t page = 0; pages.has(page); ++page) {
    if (page == 0 && picture) {
      CString why;
      pictureAttached = attach(pictureDC, *picture, why);
      if (pictureAttached)
        pages.draw(0, pictureDC);
      else
        say(true, (L"Druckvorschau kann nicht geschrieben werden: " + why).GetString());
    }
    dc.StartPage();
    if (!pages.draw(page, dc)) break;
    dc.EndPage();
    ++done.printed;
  }
  if (drawn) drawn();
  CString error;
  bool failed = false;
  // A page that could not be read back was drawn empty: no file then.
  if (const int lost = CPrintEngine::TakeLostPages(); lost != 0) {
    error = CString(L"Seiten nicht lesbar (temporäre Datei): ") + CString(std::strerror(lost));
    failed = true;
  }
  if (failed || done.printed == 0) {
    dc.AbortDoc();  // nothing of the PDF is kept
  } else if (dc.EndDoc() <= 0) {
    error = dc.GetDrawBackend()->GetLastError();
    failed = true;
  } else {
    done.pdfWritten = true;
  }
  if (failed) {
    done.printed = 0;
    say(true, (L"Druckausgabe kann nicht geschrieben werden: " + error).GetString());
    return done;
  }
  if (done.printed == 0) {
    say(false, L"Drucken: keine Seiten, keine Datei geschrieben");
    return done;
  }
  say(false, L"Drucken: " + std::to_wstring(done.printed) + L" Seiten in " + shownPdf);
  if (pictureAttached) {
    if (pictureDC.EndDoc() > 0) {
      done.pictureWritten = true;
      say(false, L"Druckvorschau: Seite 1 in " + shownPicture);
    } else {
      say(true,
          (L"Druckvorschau kann nicht geschrieben werden: " + pictureDC.GetDrawBackend()->GetLastError()).GetString());
    }
  }
  return done;
}

// The context the pages of a print beside are noted on: it draws nothing and says whether it was
// drawn on; it answers for the print's device.
class NotingBackend : public CDrawBackend {
 public:
  explicit NotingBackend(CDrawBackend* device) : m_device(device) {}
  bool Drawn() const { return m_drawn; }
  int GetDeviceCaps(int nIndex) const override { return m_device->GetDeviceCaps(nIndex); }
  CSize GetTextExtent(const CDrawFont& font, const wchar_t* text, int count) override {
    return m_device->GetTextExtent(font, text, count);
  }
  CDrawTextMetrics GetTextMetrics(const CDrawFont& font) override { return m_device->GetTextMetrics(font); }
  void TextOut(const CDrawFont&, COLORREF, int, int, const wchar_t*, int) override { m_drawn = true; }
  void Polyline(const CDrawPen&, const POINT*, int) override { m_drawn = true; }
  void Polygon(const CDrawPen*, const COLORREF*, const POINT*, int) override { m_drawn = true; }
  void Rectangle(const CDrawPen*, const COLORREF*, const RECT&) override { m_drawn = true; }
  void Ellipse(const CDrawPen*, const COLORREF*, const RECT&) override { m_drawn = true; }
  void DrawPixels(const RECT&, const std::uint32_t*, int, int, const RECT&) override { m_drawn = true; }
  BOOL StartPage() override { return m_drawn = true; }
  BOOL EndPage() override { return m_drawn = true; }
  BOOL EndDoc() override { return m_drawn = true; }
  void AbortDoc() override {}
  CString GetLastError() const override { return CString(); }

 private:
  CDrawBackend* m_device;
  bool m_drawn = false;
};

thread_local CPrintBesideScope* t_besideScope = nullptr;

// A line of a print given out: a message box, or a line of the log.
void Say(bool box, const std::wstring& text) {
  if (box)
    coreui::errorBox(text);
  else
    coreui::logLine(text);
}

}  // namespace

// A print beside: what its thread reads (the notes, the targets) and what it hands back.
struct CPrintBesideScope::Job {
  CDrawTarget target;  // the PDF
  CString pdf;
  std::wstring shownPdf;
  CDrawTarget pictureTarget;  // the first page's picture, when `picture`
  bool picture = false;
  std::wstring shownPicture;
  CPrintEngine::PageNotes notes;
  bool stopped = false;  // the last page noted ended the print (drawn, not ended)
  // The outcome, once the thread has ended.
  WrittenPages written;
  std::vector<std::pair<bool, std::wstring>> lines;        // true: a message box, else a log line
  std::vector<std::pair<std::string, int>> writeFailures;  // told where the print is awaited
  std::thread thread;

  // The noted pages into the PDF and the picture, as the print in turn draws and writes them, on
  // surfaces made here (their fonts are this thread's); the failed writes kept for Await.
  void run();
};

void CPrintBesideScope::Job::run() {
  afx::WriteFailureHold held;
  const auto say = [this](bool box, const std::wstring& text) { lines.emplace_back(box, text); };
  CString error;
  CDC dc;
  if (!attach(dc, target, error)) {
    say(true, (L"Druckausgabe kann nicht geschrieben werden: " + error).GetString());
  } else {
    dc.StartDoc(pdf);
    const PrintedPages pages{[this](size_t page) { return page < notes.Pages(); },
                             [this](size_t page, CDC& into) {
                               notes.Render(page, into);
                               return !(stopped && page + 1 == notes.Pages());
                             }};
    written = WritePages(dc, pages, picture ? &pictureTarget : nullptr, shownPdf, shownPicture, say, nullptr);
  }
  writeFailures = held.Take();
}

CPrintBesideScope::CPrintBesideScope(std::function<void()> handedOver)
    : m_handedOver(std::move(handedOver)), m_before(t_besideScope) {
  t_besideScope = this;
}

CPrintBesideScope::~CPrintBesideScope() {
  if (m_job && m_job->thread.joinable()) m_job->thread.join();
  t_besideScope = m_before;
}

CPrintBesideScope* CPrintBesideScope::Current() { return t_besideScope; }

CPrintBesideScope::Outcome CPrintBesideScope::Await() {
  if (!m_job) return {};
  if (m_job->thread.joinable()) m_job->thread.join();
  const std::unique_ptr<Job> job = std::move(m_job);
  for (const auto& [target, error] : job->writeFailures) afx::ReportWriteFailure(target, error);
  for (const auto& [box, text] : job->lines) Say(box, text);
  return {job->written.printed, job->written.pictureWritten};
}

bool CPrintView::PrintBeside(CPrintInfo& info, CDC& dc, const CDrawTarget& target, const CString& pdf) {
  CPrintBesideScope* scope = CPrintBesideScope::Current();
  if (!scope || scope->m_job || !dc.GetDrawBackend()) return false;
  auto job = std::make_unique<CPrintBesideScope::Job>();
  auto noting = std::make_shared<NotingBackend>(dc.GetDrawBackend());
  CDC notingDC;
  notingDC.SetDrawBackend(noting);
  job->notes.Begin();
  for (UINT page = info.GetMinPage(); page <= info.GetMaxPage() && page != 0xFFFF; ++page) {
    info.m_nCurPage = page;
    info.m_bContinuePrinting = TRUE;
    job->notes.NextPage();
    OnPrint(&notingDC, &info);
    if (!info.m_bContinuePrinting) {
      job->stopped = true;
      break;
    }
  }
  job->notes.End();
  const int printed = static_cast<int>(job->notes.Pages()) - (job->stopped ? 1 : 0);
  // A page drawn by other means than its engine's kept pages is printed in turn.
  if (job->notes.Refused() || noting->Drawn() || printed <= 0) return false;
  OnEndPrinting(&notingDC, &info);
  dc.AbortDoc();  // the pages are written by the thread, on a surface of its own
  job->target = target;
  job->pdf = pdf;
  job->shownPdf = shownPath(pdf);
  if (!m_firstPagePicture.IsEmpty()) {
    job->picture = true;
    job->pictureTarget = pageTarget(CDrawTargetKind::Png, m_firstPagePicture);
    job->shownPicture = shownPath(m_firstPagePicture);
  }
  // As the print in turn answers when it went well.
  m_nPrinted = printed;
  m_outputPath = pdf;
  m_firstPagePictureWritten = job->picture;
  CPrintBesideScope::Job* running = job.get();
  try {
    job->thread = std::thread([running] { running->run(); });
  } catch (const std::system_error&) {
    running->run();  // no thread: done here, its lines given out by Await all the same
  }
  scope->m_job = std::move(job);
  if (scope->m_handedOver) scope->m_handedOver();
  return true;
}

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
  CDrawTarget target;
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
    target = pd->GetPrintTarget();
    if (!attach(dc, target, error)) {
      coreui::errorBox((L"Druckausgabe kann nicht geschrieben werden: " + error).GetString());
      return 0;
    }
    dc.StartDoc(pdf);
  }

  CPrintEngine::TakeLostPages();
  OnBeginPrinting(&dc, &info);
  m_nPrinted = 0;
  if (!bPreview) {
    if (PrintBeside(info, dc, target, pdf)) return m_nPrinted;
    // The page range may be set while the pages are laid out.
    const PrintedPages pages{[&info](size_t page) {
                               const UINT at = info.GetMinPage() + static_cast<UINT>(page);
                               return at <= info.GetMaxPage() && at != 0xFFFF;
                             },
                             [this, &info](size_t page, CDC& into) {
                               info.m_nCurPage = info.GetMinPage() + static_cast<UINT>(page);
                               info.m_bContinuePrinting = TRUE;
                               OnPrint(&into, &info);
                               return info.m_bContinuePrinting != FALSE;
                             }};
    // The first page's picture of a print, drawn with its page and written after the PDF.
    const CDrawTarget picture = pageTarget(CDrawTargetKind::Png, m_firstPagePicture);
    const WrittenPages done =
        WritePages(dc, pages, m_firstPagePicture.IsEmpty() ? nullptr : &picture, shownPath(pdf),
                   shownPath(m_firstPagePicture), Say, [this, &dc, &info] { OnEndPrinting(&dc, &info); });
    m_nPrinted = done.printed;
    if (done.pdfWritten) m_outputPath = pdf;
    m_firstPagePictureWritten = done.pictureWritten;
    return m_nPrinted;
  }
  bool failed = false;
  for (UINT page = info.GetMinPage(); page <= info.GetMaxPage() && page != 0xFFFF; ++page) {
    info.m_nCurPage = page;
    info.m_bContinuePrinting = TRUE;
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
    ++m_nPrinted;
  }
  OnEndPrinting(&dc, &info);
  // A page that could not be read back was drawn empty: no pictures then.
  if (const int lost = CPrintEngine::TakeLostPages(); lost != 0 && !failed) {
    error = CString(L"Seiten nicht lesbar (temporäre Datei): ") + CString(std::strerror(lost));
    failed = true;
  }
  dc.AbortDoc();  // the measuring picture is not kept
  if (failed) {
    m_nPrinted = 0;
    coreui::errorBox((L"Druckvorschau kann nicht geschrieben werden: " + error).GetString());
    return 0;
  }
  coreui::logLine(L"Druckvorschau: " + std::to_wstring(m_nPrinted) + L" Seiten in " + shownPath(folder));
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
