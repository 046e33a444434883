// Print engine: lays out report data trees (CDataTree) through a print layout
// into pages of text lines, renders pages to a device context and writes them
// as a text file.
//
// Print layout (".prx" in "PrintLayouts\"), a text file (UTF-16LE with BOM or
// UTF-8). Each line is either a directive or a text line:
//   ; comment                not printed
//   #LINES n                 lines per page, header and footer included
//                            (0 or absent: a page ends only at #NEWPAGE)
//   #HEADER ... #ENDHEADER   lines printed at the top of every page
//   #FOOTER ... #ENDFOOTER   lines printed at the bottom of every page
//   #NEWPAGE                 the following lines start a new page
//   #FONTSIZE n              the lines after it are printed in n points
//                            (4 to 72; 10 until set)
//   #BOLD / #REGULAR         the lines after it are printed bold / regular
//   #RULE                    a horizontal line across the page (in the
//                            text output a line of '-' as wide as the
//                            page's widest line); allowed in header and
//                            footer too
//   #EACH [NAME] ... #END    the enclosed lines once for every child node of
//                            the current node (only those named NAME), in order;
//                            inside, the child is the current node
//   #IF KEY ... #END         the enclosed lines when KEY has a non-empty value
//   #IFNOT KEY ... #END      the enclosed lines when it has none
//   #IF .KEY, #IFNOT .KEY    the same, the key looked up as in {.KEY}
//   #IFNODE NAME ... #END    the enclosed lines when the current node is named
//                            NAME (children of several kinds in one #EACH)
//   #PICTURE KEY w h         the BMP file that KEY names, drawn into a w x h
//                            mm rectangle at the line's place, kept to its
//                            proportions (a missing file leaves it empty);
//                            the text output writes "[file]"
//   any other line           printed, with its placeholders replaced:
//     {KEY}                  the value KEY of the current node, else of the
//                            nearest enclosing node that has it, else the
//                            first one below the page's data node, else empty
//     {KEY,12} {KEY,-12}     right- or left-aligned in 12 columns
//     {.KEY} {.KEY,12}       the value of the current or an enclosing node
//                            only, else empty (rows that leave a key out)
//     {@German text}         the text translated by the engine's module
//     {PAGE} {PAGES}         page number and number of pages (of the whole print
//                            job while SetDocumentPageCount gives it)
//     {|}                    on paper, where a row too wide for the page goes on
//                            in a second line (indented by six columns); the
//                            rows of a table marked alike keep their columns
//     {{  }}                 literal braces
// A filled line holding line breaks ("\n") prints as several lines. On the
// page "<sub>...</sub>" is drawn as a subscript (smaller, lowered); the text
// output keeps the marks as they are.
// Every data node handed to SetDataPtr starts on a new page and is laid out
// with the whole layout. A page gets no header when its data node, or the node
// its first line comes from or one between them, has m_bHeader cleared.
//
// A page is rendered on A4 portrait (margins 20 mm left, 15 mm elsewhere) in
// a monospaced face (DejaVu Sans Mono), each line 1.2 times its font size
// high, so that columns of {KEY,n} align; the footer stands on the bottom
// margin. A layout for paper (every one but the text variants, whose file
// names begin with "TXT_") wraps a line too wide for the margins (at its
// "{|}" marks, else between words) and moves a heading (a bold line) among
// the last five lines of a full page to the next page. A page whose lines
// are still too wide or too many is scaled down as a whole, never below 7 pt
// (subscripts included).
#pragma once

#include <afxwin.h>

#include "corebase/Localizer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDataTree;
class CTranslationModule;

// Lays out data trees through a print layout into pages, renders them to a
// device context and writes them as text.
class CPrintEngine {
 public:
  static CPrintEngine* newInstance(CTranslationModule* module);
  virtual ~CPrintEngine();

  // Reads the layout; false (no layout then) when it is missing or malformed.
  // Forgets the data nodes and pages of an earlier run.
  BOOL SetMaskFilePath(LPCTSTR path);
  const CString& GetMaskFilePath() const { return m_maskPath; }
  // The values' subscript marks ("<sub>x</sub>") laid out as "(x)", the form a text written for a
  // file gives them, for data built for paper laid out as text (until the next layout is read).
  void SetBracketedSubscripts(bool on);
  // Adds a data node to lay out (not owned; it must live until the output).
  void SetDataPtr(CDataTree* data);
  // The page (from 0) that RenderPage counts from.
  void SetCurPage(int page) { m_curPage = page; }
  int GetCurPage() const { return m_curPage; }
  void SetEngineDC(CDC* dc) { m_dc = dc; }
  // The size a page takes on the device (0 x 0: the page at the device's
  // resolution): the page is drawn scaled to that width. The scroll offset
  // moves the drawing by that many device units.
  void SetOutputSize(CSize size) { m_outputSize = size; }
  CSize GetOutputSize() const { return m_outputSize; }
  void SetScrollOffset(CPoint offset) { m_scrollOffset = offset; }
  CPoint GetScrollOffset() const { return m_scrollOffset; }

  // Lays out the data node of that index (-1: all) into pages; returns the
  // page count. The pages of a layout whose pages have a length go into a
  // temporary file as they are laid out, so that a long report takes no more
  // memory than a short one and is not laid out again when it is rendered;
  // the pages of a layout that only #NEWPAGE ends (or all of them, where the
  // file cannot be written) are laid out again from where each begins. The
  // data nodes must stay as they are until the output, unless LetGoOfData
  // said otherwise.
  int WriteTempFile(int index = -1);
  // True when the engine keeps every page laid out last: it forgets its data
  // nodes, which the caller may then free before the pages are rendered or
  // written. False (the data nodes still needed) otherwise.
  bool LetGoOfData();
  // True when OutputToTextFile needs no data node: the last layout kept every page it laid out (its
  // lines, or the pages themselves). The data nodes may then change or go before the output.
  bool WritesTextWithoutData() const;
  int GetPageCount() const { return m_pageCount; }
  // The print job's page count, page limit and cuts below are the calling thread's: layouts on
  // another thread run as a job of their own, as under a SeparatePagesScope.
  // The pages of the whole print job that {PAGES} prints (0: each engine's own count).
  static void SetDocumentPageCount(int pages);
  // The pages every engine together may still lay out (< 0: no limit); a layout that reaches
  // it keeps the pages before and stops. PagesWereCut: one did since the limit was set.
  static void LimitPages(int pages);
  static int PagesLeft();
  static bool PagesWereCut();
  // A report builder that left rows out because they could never be printed within the pages
  // left says so: PagesWereCut then answers true (the layouts after it go on).
  static void NoteCut();
  // Pages laid out apart (under a SeparatePagesScope) taken against the pages left as if laid
  // out now: true, the pages left lowered, when a layout now would have kept them all (no limit,
  // or enough pages left and none cut before); false, nothing changed, when it would have stopped.
  static bool TakePages(int pages);
  // While it lives, layouts run as in a job of their own: no page limit, no cut, each engine's
  // own page count ({PAGES}); the limit, cuts and count before it come back at its end.
  class SeparatePagesScope {
   public:
    SeparatePagesScope();
    ~SeparatePagesScope();
    SeparatePagesScope(const SeparatePagesScope&) = delete;
    SeparatePagesScope& operator=(const SeparatePagesScope&) = delete;

   private:
    int m_documentPages;
    int m_budget;
    bool m_cut;
    bool m_cutNoted;
  };
  // The system's reason (errno) why a page kept in its temporary file could not be read back after
  // LetGoOfData (the page was drawn empty), since the last call; 0 when none was lost.
  static int TakeLostPages();
  // The most lines a page of the layout can hold, header and footer included (its #LINES, on
  // paper also what fits at the smallest font size); -1 without a layout or for a text layout
  // whose pages end only at #NEWPAGE.
  int MostLinesPerPage() const;
  // The most lines a paper page holds: at the smallest font size between the margins.
  static const int kMostLinesOnPaper;

  // Renders page (current page + index) to the device context (see above);
  // printed page numbers are shifted by pageOffset. False when there is no
  // such page.
  BOOL RenderPage(int index, int pageOffset = 0);
  // The lines of a laid-out page (from 0), with page numbers filled in.
  std::vector<CString> GetPageLines(int page, int pageOffset = 0) const;

  // The pages a print renders, noted on the printing thread instead of drawn, and drawn later on
  // another one: while Begin..End on a thread, RenderPage there draws nothing and notes the page
  // with a reader of its engine's kept pages of its own (the engine and its data are not read
  // again). Refused when a page rendered is not kept (its engine lays it out again from its data).
  class PageNotes {
   public:
    PageNotes();
    ~PageNotes();
    PageNotes(const PageNotes&) = delete;
    PageNotes& operator=(const PageNotes&) = delete;
    void Begin();
    void End();
    // The notes from now on are of the next page printed (called before each page).
    void NextPage();
    bool Refused() const { return m_refused; }
    size_t Pages() const { return m_pages.size(); }
    // Draws the renders noted for the printed page (from 0) into the device context, as RenderPage
    // would have; a kept page that cannot be read back is drawn empty and counted as lost
    // (TakeLostPages of the drawing thread). On one thread at a time.
    void Render(size_t page, CDC& dc) const;

   private:
    friend class CPrintEngine;
    struct Kept;
    struct Note {
      std::shared_ptr<Kept> kept;
      int page = 0;
      int pageOffset = 0;
      int documentPages = 0;
      CSize outputSize;
      CPoint scrollOffset;
    };
    void note(const CPrintEngine& engine, int page, int pageOffset);
    std::vector<std::vector<Note>> m_pages;
    std::map<const void*, std::shared_ptr<Kept>> m_kept;  // by the kept pages noted
    bool m_refused = false;
  };

  // Writes every page to a text file, as UTF-16LE with BOM when bUnicode is
  // non-zero, else as Windows-1252; lines end in CR LF. The pages are written
  // one after another as they are laid out (those that only #NEWPAGE ends as
  // the last WriteTempFile kept their lines, the first output after it); the
  // file is replaced only when the new one is complete. False on failure and
  // without a layout.
  BOOL OutputToTextFile(LPCTSTR path, int bUnicode = 1);

  // The reason of the last failure.
  const CString& GetLastError() const { return m_error; }

 protected:
  explicit CPrintEngine(CTranslationModule* module);

 public:
  struct Layout;     // the parsed layout
  struct PageLine;   // a laid-out line
  struct PageStart;  // where a page begins in the layout
  class PageStore;   // the laid-out pages in a temporary file
  class LineStore;   // the lines of pages that only #NEWPAGE ends, in a temporary file

 private:
  // The lines of a page, laid out again from its start (the last one asked for is kept).
  const std::vector<PageLine>& LaidOutPage(int page) const;
  std::wstring FillPageNumbers(const std::wstring& line, int page, int pageOffset) const;
  static std::wstring FillNumbers(const std::wstring& line, int page, int pageOffset, int pageCount);
  // Draws a page's lines as RenderPage does; pageCount: the engine's pages.
  static void DrawPage(CDC& dc, const std::vector<PageLine>& lines, int page, int pageOffset, int pageCount,
                       CSize outputSize, CPoint scrollOffset);
  static void drawPicture(CDC& dc, const std::wstring& path, int x, int y, int width, int height);

  CTranslationModule* m_module;
  CString m_maskPath;
  std::unique_ptr<Layout> m_layout;
  std::vector<CDataTree*> m_data;
  int m_index = -1;  // the data node laid out (-1: all)
  int m_pageCount = 0;
  std::vector<PageStart> m_starts;
  std::unique_ptr<PageStore> m_store;  // the pages of the last layout, when kept
  std::unique_ptr<LineStore> m_lines;  // the same of a layout whose pages only #NEWPAGE ends
  mutable int m_laidOutPage = -1;
  mutable std::vector<PageLine> m_laidOut;
  mutable std::map<std::wstring, std::wstring> m_translations;  // the layout's texts as first laid out
  int m_curPage = 0;
  CDC* m_dc = nullptr;
  CSize m_outputSize{0, 0};
  CPoint m_scrollOffset{0, 0};
  CString m_error;
};

// What a print job tells its view: the page range and the current page.
class CPrintInfo {
 public:
  void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
  void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
  UINT GetMinPage() const { return m_nMinPage; }
  UINT GetMaxPage() const { return m_nMaxPage; }
  UINT GetFromPage() const { return m_nMinPage; }
  UINT GetToPage() const { return m_nMaxPage; }

  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;
  CRect m_rectDraw;
  LPVOID m_lpUserData = nullptr;
  // The print dialog whose printer the job uses (set in OnPreparePrinting):
  // one with a chosen PDF prints there without asking; null or without a
  // PDF, the job asks for it.
  CPrintDialog* m_pPD = nullptr;

 private:
  UINT m_nMinPage = 1;
  UINT m_nMaxPage = 0xFFFF;
};

// The view of a print job. Printing asks for the PDF file through the print
// dialog (CPrintDialog) and draws every page into it; the preview draws each
// page into a PNG picture of its own ("Vorschau_001.png" ...) in the preview
// folder. Both report the page count to the batch log; a file that cannot be
// written is reported with its path, and no half-written file is left.
// Derived views lay out their pages in OnBeginPrinting (and set the page
// range there) and draw one page in OnPrint; the base OnPrint renders the
// page of its print engine, when it has one.
class CPrintView : public CWnd {
  DECLARE_DYNCREATE(CPrintView)
 public:
  CPrintView() = default;
  ~CPrintView() override = default;

  void SetPrintEngine(CPrintEngine* engine) { m_engine = engine; }
  CPrintEngine* GetPrintEngine() const { return m_engine; }

  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

  // Run the print job as a preview or for the printer; return the pages done
  // (0 when cancelled or not written).
  virtual int OnFilePrintPreview();
  virtual int OnFilePrint();
  int GetPrintedPages() const { return m_nPrinted; }

  // The preview's folder; by default "Druckvorschau" in the temporary folder.
  // Pictures of an earlier preview there are removed first.
  void SetPreviewFolder(LPCTSTR folder) { m_previewFolder = folder ? folder : L""; }
  CString GetPreviewFolder() const;
  // The pictures of the last preview, and the PDF of the last print.
  const std::vector<CString>& GetPreviewFiles() const { return m_previewFiles; }
  const CString& GetOutputPath() const { return m_outputPath; }
  // A print that also draws its first page into this PNG picture, as the preview draws it, from
  // the same layout (empty: none). The picture is written after the PDF, only when that was;
  // FirstPagePictureWritten says whether it was (a failure is reported as the preview's).
  void SetFirstPagePicture(LPCTSTR path) { m_firstPagePicture = path ? path : L""; }
  bool FirstPagePictureWritten() const { return m_firstPagePictureWritten; }
  static constexpr double kPreviewPixelsPerInch = 100;

 protected:
  int RunPrintJob(BOOL bPreview);
  // The laid-out print's pages handed to a thread of the scope in place (see CPrintBesideScope);
  // false, nothing done, when they cannot go.
  bool PrintBeside(CPrintInfo& info, CDC& dc, const CDrawTarget& target, const CString& pdf);
  CPrintEngine* m_engine = nullptr;
  int m_nPrinted = 0;
  CString m_previewFolder;
  std::vector<CString> m_previewFiles;
  CString m_outputPath;
  CString m_firstPagePicture;
  bool m_firstPagePictureWritten = false;
};

// While one lives on a thread, a print (not a preview) of a view on that thread whose pages are
// all kept by their engines goes on beside once they are laid out: the pages are rendered, and the
// PDF and the first page's picture written, on a thread of its own, which reads nothing but what
// the print noted (PageNotes). The print answers then as if both were written, and `handedOver`
// is called on the printing thread. The lines the print gives at its end (the log lines and the
// message boxes) are given out by Await, on the scope's thread. One print at a time goes beside;
// another prints in turn meanwhile.
class CPrintBesideScope {
 public:
  explicit CPrintBesideScope(std::function<void()> handedOver = nullptr);
  // A print still beside is waited for; its lines are dropped.
  ~CPrintBesideScope();
  CPrintBesideScope(const CPrintBesideScope&) = delete;
  CPrintBesideScope& operator=(const CPrintBesideScope&) = delete;

  struct Outcome {
    int printed = 0;  // the pages written (0: no PDF)
    bool pictureWritten = false;
  };
  bool Beside() const { return m_job != nullptr; }
  // Waits for the print beside and gives out its lines here; its outcome ({} when none went).
  Outcome Await();
  // The scope of the calling thread; null when none lives.
  static CPrintBesideScope* Current();

 private:
  friend class CPrintView;
  struct Job;
  std::function<void()> m_handedOver;
  std::unique_ptr<Job> m_job;
  CPrintBesideScope* m_before = nullptr;
};

// Frame of a print job: owns its view and runs the job.
class CPrintFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CPrintFrame)
 public:
  CPrintFrame() = default;
  ~CPrintFrame() override;
  // Takes the view (deleted with the frame).
  void SetView(CPrintView* pView);
  CPrintView* GetView() const { return m_pView; }
  CWnd* m_pOwnerWnd = nullptr;
  // Runs the print job (as a preview when bPreview); returns the pages done.
  int StartPrinting(BOOL bPreview = FALSE);
  // Where the preview's pictures go (given to the view).
  void SetPreviewFolder(LPCTSTR folder) { m_previewFolder = folder ? folder : L""; }

 private:
  CPrintView* m_pView = nullptr;
  CString m_previewFolder;
};
