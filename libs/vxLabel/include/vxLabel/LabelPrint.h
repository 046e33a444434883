// The print run of the label dialog: a document with the labels and the
// style, the view that draws the pages, its frame and the preview view.
#pragma once

#include <afxwin.h>

#include "afx/document.h"
#include "afx/ui/preview.h"
#include "corebase/PrintEngine.h"
#include "vxLabel/LabelLayout.h"

// The labels to print and the chosen style (the data is not owned).
class VXL_API CLabelDoc : public CDocument {
 public:
  CLabelDoc();
  const CProNodeBase* m_pData = nullptr;
  LabelDimensions m_dims;
  StyleFont m_header, m_text, m_highlight;
  wchar_t m_alignment = L'l';
  // Reads the style's fonts and alignment; false when a font cannot be read.
  bool SetStyle(const CProNodeBase* profile);
};

// Draws the labels page by page.
class VXL_API CLabelView : public CPrintView {
 public:
  CLabelView();
  ~CLabelView() override;
  static CLabelView* Current() { return s_current; }

  CLabelDoc* m_pDoc = nullptr;
  BOOL m_bPrintFrames = FALSE;
  unsigned m_nLabelsPerPage = 1;
  unsigned m_nPages = 0;
  CPreviewView* m_pPreview = nullptr;      // shown pages go here during a preview
  CPrintDialog* m_pPrintDialog = nullptr;  // the label dialog's printer

  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  // Ends a preview: the frame it ran in is told to go.
  void OnEndPrintPreview();

  // The printer height of a stored height (1/720 inch) on a device.
  static int PrinterFontHeight(int stored, int logPixelsY);

 private:
  CFont m_fonts[3];  // Text, Highlight, Header
  COLORREF m_colors[3] = {};
  CFont* m_pOldFont = nullptr;
  UINT m_align = DT_LEFT;
  PrintScale m_scale;
  bool m_bPrepared = false;
  std::vector<CPrintDialog*> m_replaced;  // the jobs' own print dialogs
  static CLabelView* s_current;
};

// The frame of a print run; it keeps the page texts the preview sent.
class VXL_API CLabelFrame : public CPrintFrame {
 public:
  CLabelFrame();
  ~CLabelFrame() override;
  static CLabelFrame* Current() { return s_current; }
  std::vector<CString> m_pageTexts;
  BOOL m_bPreviewRunning = FALSE;
  BOOL m_bClosed = FALSE;
  // Closing while a preview runs ends the preview.
  void OnClose();

 private:
  static CLabelFrame* s_current;
};

// The preview view: the page shown is sent to the frame as its text.
class VXL_API COwnPreviewView : public CPreviewView {
 public:
  COwnPreviewView();
  ~COwnPreviewView() override;
  static COwnPreviewView* Current() { return s_current; }
  void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) override;

 private:
  static COwnPreviewView* s_current;
};

namespace vxlabel {
// Prints (or previews into `previewFolder`) the labels; returns the pages
// written, 0 when cancelled or failed.
struct PrintRequest {
  const CProNodeBase* data = nullptr;
  LabelDimensions dims;
  const CProNodeBase* profile = nullptr;
  BOOL printFrames = FALSE;
  unsigned labelsPerPage = 1;
  unsigned pages = 0;
  BOOL preview = FALSE;
  CString previewFolder;
  CPrintDialog* printDialog = nullptr;  // the printer chosen in the dialog
};
VXL_API int RunPrint(const PrintRequest& request, std::vector<CString>* pageTexts = nullptr,
                     std::vector<CString>* previewFiles = nullptr);
}  // namespace vxlabel
