// Printing and previewing labels through the print view of corebase.
#include "vxLabel/LabelPrint.h"

#include <cstdlib>

// Each pointer names the object built last. A destructor clears it only if it still points at that
// object, so the end of an older one leaves a newer one registered.
CLabelView* CLabelView::s_current = nullptr;
CLabelFrame* CLabelFrame::s_current = nullptr;
COwnPreviewView* COwnPreviewView::s_current = nullptr;

CLabelDoc::CLabelDoc() { SetTitle(vxlabel::Tr(L"Etikettendruck -")); }

// Returns false if any of the three fonts was missing or unreadable; that font then holds its
// default, so the document can still be printed. A missing alignment is not reported. A null
// profile changes nothing.
bool CLabelDoc::SetStyle(const CProNodeBase* profile) {
  if (!profile) return false;
  auto read = [&](const wchar_t* name, StyleFont& font, const wchar_t* fallback) {
    const CProAttBase* a = profile->findAttr(name);
    if (a && vxlabel::ParseStyleFont(a->GetValue(), font)) return true;
    vxlabel::ParseStyleFont(fallback, font);
    return false;
  };
  bool ok = read(L"Text", m_text, vxlabel::kDefaultText);
  // The call stands left of && so that it runs even after an earlier failure; otherwise the
  // remaining fonts would not be filled.
  ok = read(L"Highlight", m_highlight, vxlabel::kDefaultHighlight) && ok;
  ok = read(L"Header", m_header, vxlabel::kDefaultHeader) && ok;
  const CProAttBase* a = profile->findAttr(L"Alignment");
  // Only the first character counts; a missing or empty value means left.
  m_alignment = a && !a->GetValue().IsEmpty() ? a->GetValue()[0] : L'l';
  return ok;
}

CLabelView::CLabelView() { s_current = this; }
CLabelView::~CLabelView() {
  if (s_current == this) s_current = nullptr;
}

// The negative sign makes GDI take the value as character height rather than cell height. Adding
// 360 rounds to the nearest pixel: 100 at 600 dpi is 60360 / 720 = 83, so -83.
int CLabelView::PrinterFontHeight(int stored, int logPixelsY) {
  // Stored in 1/720 inch: the same conversion as on the screen.
  return -static_cast<int>((static_cast<long long>(std::abs(stored)) * logPixelsY + 360) / 720);
}

BOOL CLabelView::OnPreparePrinting(CPrintInfo* pInfo) {
  // The printer chosen in the label dialog, without asking again.
  m_replaced.clear();
  // OnEndPrinting puts this dialog back into the print info.
  m_replaced.push_back(pInfo->m_pPD);
  pInfo->m_pPD = m_pPrintDialog;
  pInfo->SetMinPage(1);
  pInfo->SetMaxPage(m_nPages);
  return m_nPages > 0 && m_pDoc;
}

void CLabelView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  CPrintView::OnBeginPrinting(pDC, pInfo);
  // Fonts are built once per run, until OnEndPrinting resets the flag. Building them again would
  // delete fonts that may still be selected into a context.
  if (m_bPrepared) return;
  // This order must match the values of ContentItem's kind, because OnPrint uses the kind as index
  // into m_fonts and m_colors.
  const StyleFont* fonts[3] = {&m_pDoc->m_text, &m_pDoc->m_highlight, &m_pDoc->m_header};
  for (int i = 0; i < 3; ++i) {
    LOGFONT lf = fonts[i]->lf;
    lf.lfHeight = PrinterFontHeight(lf.lfHeight, pDC->GetDeviceCaps(LOGPIXELSY));
    m_fonts[i].DeleteObject();
    m_fonts[i].CreateFontIndirect(&lf);
    m_colors[i] = fonts[i]->color;
  }
  m_pOldFont = pDC->SelectObject(&m_fonts[0]);
  // Any letter other than a lower-case l or c aligns right.
  m_align = m_pDoc->m_alignment == L'l' ? DT_LEFT : m_pDoc->m_alignment == L'c' ? DT_CENTER : DT_RIGHT;
  m_scale = PrintScale::FromDC(pDC, m_pDoc->m_dims.unit);
  m_bPrepared = true;
}

void CLabelView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (!m_pDoc || !m_pDoc->m_pData) return;
  if (pInfo->m_bPreview && m_pPreview) m_pPreview->OnDisplayPageNumber(pInfo->m_nCurPage, 1);
  // The page's own context (a preview page is one picture each).
  const PrintScale s = PrintScale::FromDC(pDC, m_pDoc->m_dims.unit);
  if (pDC->GetCurrentFont() == nullptr || pInfo->m_bPreview) pDC->SelectObject(&m_fonts[0]);
  const LabelDimensions& d = m_pDoc->m_dims;
  const CProNodeBase* data = m_pDoc->m_pData;

  // The number of copies on earlier pages is worked out afresh from the page number, so pages can
  // be drawn in any order. With 8 per page, page 3 skips 16: of two labels with 10 copies each,
  // the first is passed over whole and the second loses 6, leaving 4. The cast comes first so that
  // the product is 64 bits wide.
  unsigned long long skip = static_cast<unsigned long long>(pInfo->m_nCurPage - 1) * m_nLabelsPerPage;
  LabelPosition pos = LabelPosition::First(d);
  for (CProNodeBase* label = data->findChild(L"Label"); label; label = data->findChild(L"Label", label)) {
    int copies = vxlabel::CopiesOf(label);
    // Negative means the count was unreadable. Such a label takes no place on the page, just like
    // one with zero copies.
    if (copies <= 0) continue;
    if (skip >= static_cast<unsigned>(copies)) {
      skip -= static_cast<unsigned>(copies);
      continue;
    }
    copies -= static_cast<int>(skip);
    skip = 0;
    const std::vector<vxlabel::ContentItem> content = vxlabel::ReadContent(label);
    for (int c = 0; c < copies; ++c) {
      const CPoint tl = s.ToDevice(pos.x, pos.y);
      const CPoint br = s.ToDevice(pos.x + d.width, pos.y + d.height);
      if (m_bPrintFrames) {
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(tl.x, tl.y, br.x, br.y);
      }
      int measured = 0;
      // First pass: DT_CALCRECT draws nothing and returns the height, which is summed over all
      // paragraphs. The font must be selected first, since it decides the height.
      for (const auto& item : content) {
        pDC->SelectObject(&m_fonts[item.kind]);
        for (const CString& p : item.paragraphs) {
          CRect r(0, 0, s.physicalWidth, 100);
          measured += pDC->DrawText(p, &r, DT_CENTER | DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
        }
      }
      // Half of the free height goes above the text: 700 pixels inside and 300 of text start it
      // 200 down.
      int offset = (static_cast<int>((d.height - d.innerTop - d.innerBottom) * s.vertical) - measured) / 2;
      // Text taller than the label starts at the inner top edge, and DrawText clips what passes
      // the bottom.
      if (offset < 0) offset = 0;
      const CPoint inTL = s.ToDevice(pos.x + d.innerLeft, pos.y + d.innerTop);
      const CPoint inBR = s.ToDevice(pos.x + d.width - d.innerRight, pos.y + d.height - d.innerBottom);
      for (const auto& item : content) {
        pDC->SelectObject(&m_fonts[item.kind]);
        pDC->SetTextColor(m_colors[item.kind]);
        for (const CString& p : item.paragraphs) {
          CRect r(inTL.x, inTL.y + offset, inBR.x, inBR.y);
          // DrawText returns the height it used, so the next paragraph starts right below, also
          // across a change of font.
          offset += pDC->DrawText(p, &r, m_align | DT_WORDBREAK | DT_NOPREFIX);
        }
      }
      // The page is full; the copies left over are reached by the skip count of the next page.
      // That works only if m_nLabelsPerPage equals the number of positions this stepping yields,
      // else copies would repeat or go missing between pages.
      if (!AdvanceLabelPosition(pos, s, d)) return;
    }
  }
}

void CLabelView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (!m_replaced.empty()) {
    pInfo->m_pPD = m_replaced.back();
    m_replaced.pop_back();
  }
  // The old font goes back before the loop deletes ours, because a GDI font must not be deleted
  // while selected.
  if (m_pOldFont) pDC->SelectObject(m_pOldFont);
  m_pOldFont = nullptr;
  for (CFont& f : m_fonts) f.DeleteObject();
  m_bPrepared = false;
  CPrintView::OnEndPrinting(pDC, pInfo);
}

void CLabelView::OnEndPrintPreview() {
  if (CLabelFrame* f = CLabelFrame::Current()) f->m_bPreviewRunning = FALSE;
}

CLabelFrame::CLabelFrame() { s_current = this; }
CLabelFrame::~CLabelFrame() {
  if (s_current == this) s_current = nullptr;
}

// While a preview runs, closing only ends the preview; the frame is marked closed by a close that
// comes after that.
void CLabelFrame::OnClose() {
  if (m_bPreviewRunning) {
    if (CLabelView* v = CLabelView::Current()) v->OnEndPrintPreview();
    return;
  }
  m_bClosed = TRUE;
}

COwnPreviewView::COwnPreviewView() { s_current = this; }
COwnPreviewView::~COwnPreviewView() {
  if (s_current == this) s_current = nullptr;
}

void COwnPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) {
  CPreviewView::OnDisplayPageNumber(nPage, nPagesDisplayed);
  // Collects one text per call, which RunPrint hands to its caller. Without a label frame nothing
  // is recorded.
  if (auto* f = dynamic_cast<CLabelFrame*>(m_pPreviewFrame)) f->m_pageTexts.push_back(f->GetMessageText());
}

namespace vxlabel {

// Runs one print or preview from start to end and returns the result of StartPrinting, or 0 if no
// document could be made.
int RunPrint(const PrintRequest& rq, std::vector<CString>* pageTexts, std::vector<CString>* previewFiles) {
  CSingleDocTemplate tmpl(1047, new CLabelDoc);
  auto* doc = static_cast<CLabelDoc*>(tmpl.OpenDocumentFile(nullptr, FALSE));
  if (!doc) return 0;
  doc->m_pData = rq.data;
  doc->m_dims = rq.dims;
  // The result can be ignored, since unreadable fonts are replaced by defaults.
  doc->SetStyle(rq.profile);

  CLabelFrame frame;
  auto* view = new CLabelView;
  frame.SetView(view);
  view->m_pDoc = doc;
  view->m_bPrintFrames = rq.printFrames;
  // With zero, the skip count in OnPrint would be 0 on every page and each would repeat the first
  // labels.
  view->m_nLabelsPerPage = rq.labelsPerPage ? rq.labelsPerPage : 1;
  view->m_nPages = rq.pages;
  view->m_pPrintDialog = rq.printDialog;
  COwnPreviewView preview;
  int done = 0;
  if (rq.preview) {
    preview.m_pPreviewFrame = &frame;
    preview.m_pPrintView = view;
    view->m_pPreview = &preview;
    // Must be set before StartPrinting, so that a close during the preview reaches the right
    // branch of OnClose.
    frame.m_bPreviewRunning = TRUE;
    frame.SetPreviewFolder(rq.previewFolder.GetString());
    done = frame.StartPrinting(TRUE);
    // Clears the running flag again, through CLabelFrame::Current(), however the preview ended.
    view->OnEndPrintPreview();
    if (previewFiles) *previewFiles = view->GetPreviewFiles();
  } else {
    done = frame.StartPrinting(FALSE);
  }
  if (pageTexts) *pageTexts = frame.m_pageTexts;
  return done;
}

}  // namespace vxlabel
