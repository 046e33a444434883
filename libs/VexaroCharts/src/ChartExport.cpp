// The chart written as a BMP (or PNG, SVG) file and printed on one page:
// each window draws itself at its layout rectangle into one context.
#include <afx/path.h>
#include <afx/safefile.h>

#include <cstdio>
#include <filesystem>

#include "VexaroCharts/ChartCtrl.h"

namespace {

// A packed device-independent bitmap: header, colour table, pixels.
std::vector<BYTE> BitmapToDib(CBitmap& bitmap, DWORD compression) {
  std::vector<BYTE> block;
  // BI_BITFIELDS would need colour masks after the header, which the table size below does not
  // count. An empty block is the failure result throughout.
  if (compression == BI_BITFIELDS) return block;
  BITMAP bm{};
  if (!bitmap.GetBitmap(&bm)) return block;
  BITMAPINFOHEADER h{};
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = bm.bmWidth;
  h.biHeight = bm.bmHeight;
  h.biPlanes = 1;
  h.biBitCount = WORD(bm.bmPlanes * bm.bmBitsPixel);
  h.biCompression = compression;
  // A colour table exists only up to 8 bits per pixel: 256 entries of 4 bytes, 1024 bytes, for 8
  // bits.
  const size_t table = h.biBitCount <= 8 ? (size_t(1) << h.biBitCount) * sizeof(RGBQUAD) : 0;
  block.resize(sizeof(BITMAPINFOHEADER) + table);
  auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
  info->bmiHeader = h;
  // Without a pixel buffer this call only fills in the header, including the image size where it
  // is known.
  if (!GetDIBits(nullptr, bitmap, 0, UINT(bm.bmHeight), nullptr, info, DIB_RGB_COLORS)) return {};
  DWORD image = info->bmiHeader.biSizeImage;
  if (image == 0) {
    // Rows are padded to 4 bytes: 101 pixels of 24 bits take 303 bytes, stored as 304.
    image = DWORD(((bm.bmWidth * h.biBitCount + 31) & ~31) / 8 * bm.bmHeight);
    if (compression != BI_RGB) image = image * 3 / 2;
  }
  const BITMAPINFOHEADER filled = info->bmiHeader;
  // resize can move the block, so info has to be taken again before the second GetDIBits call.
  block.resize(sizeof(BITMAPINFOHEADER) + table + image);
  info = reinterpret_cast<BITMAPINFO*>(block.data());
  info->bmiHeader = filled;
  if (GetDIBits(nullptr, bitmap, 0, UINT(bm.bmHeight), block.data() + sizeof(BITMAPINFOHEADER) + table, info,
                DIB_RGB_COLORS) != bm.bmHeight)
    return {};
  return block;
}

// Writes the file under a temporary name in its folder and renames it into
// place; on failure no file is left under the name.
int WriteDibFile(const CString& name, const std::vector<BYTE>& block) {
  const std::string path = AfxNativePath(name);
  std::error_code ec;
  std::filesystem::remove(path, ec);  // an old chart must not pass for this one
  if (block.size() < sizeof(BITMAPINFOHEADER)) return 0;
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(block.data());
  const size_t table = h->biBitCount <= 8 ? (size_t(1) << h->biBitCount) * sizeof(RGBQUAD) : 0;
  BITMAPFILEHEADER f{};
  f.bfType = 0x4D42;
  f.bfSize = DWORD(sizeof(BITMAPFILEHEADER) + block.size());
  // The pixels start after both headers and the table: 14 + 40 + 1024 = 1078 for 8 bits, 54
  // without a table.
  f.bfOffBits = DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + table);
  std::string bytes(reinterpret_cast<const char*>(&f), sizeof f);
  bytes.append(reinterpret_cast<const char*>(block.data()), block.size());
  if (!afx::WriteFileBeside(path, bytes)) return 0;
  return 1;
}

}  // namespace

// Each window draws into a bitmap of its layout rectangle, copied into the
// bitmap of the client size at its place.
bool CChartCtrl::renderBitmap(CBitmap& bitmap, CSize& size) {
  if (!GetSafeHwnd()) return false;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return false;
  size = client.Size();
  CClientDC dc(this);
  CMemDC all(&dc, &client, &bitmap);
  if (!bitmap.GetPixels()) return false;
  // Parts of the client area that no window covers stay white.
  all.FillSolidRect(&client, RGB(255, 255, 255));
  std::pair<CChartWndBase*, const CRect*> parts[4] = {
      {&m_header, &m_headerRect}, {&m_wndChart, &m_chartRect}, {&m_legend, &m_legendRect}, {&m_footer, &m_footerRect}};
  for (auto& [window, rect] : parts) {
    if (rect->IsRectEmpty() || !window->GetSafeHwnd()) continue;
    CBitmap partBitmap;
    CMemDC part(&all, rect, &partBitmap);
    window->drawToContext(&part);
    all.BitBlt(rect->left, rect->top, rect->Width(), rect->Height(), &part, 0, 0, SRCCOPY);
  }
  return true;
}

int CChartCtrl::exportBMPToFile(const CString* fileName) {
  if (!fileName || fileName->IsEmpty()) return 0;
  CBitmap bitmap;
  CSize size;
  std::vector<BYTE> block;
  if (renderBitmap(bitmap, size)) block = BitmapToDib(bitmap, BI_RGB);
  if (block.empty()) {
    // A chart that could not be drawn also removes the old file, the same outcome as a failed
    // write.
    std::error_code ec;
    std::filesystem::remove(AfxNativePath(*fileName), ec);
    return 0;
  }
  return WriteDibFile(*fileName, block);
}

void CChartCtrl::drawWindowsInto(CMemDC& dc, const CRect&) {
  std::pair<CChartWndBase*, const CRect*> parts[4] = {
      {&m_header, &m_headerRect}, {&m_wndChart, &m_chartRect}, {&m_legend, &m_legendRect}, {&m_footer, &m_footerRect}};
  for (auto& [window, rect] : parts) {
    if (rect->IsRectEmpty() || !window->GetSafeHwnd()) continue;
    // The offset lets a window draw from its own 0, 0 and land at its layout rectangle. The
    // rectangles must already be laid out for the target; the offset is cleared at the end for the
    // next user of the context.
    dc.setOffset(rect->left, rect->top);
    window->drawToContext(&dc);
  }
  dc.setOffset(0, 0);
}

// Returns 0 when printing can go on, with the page inside its margins in area. 1 means that the
// dialog was cancelled or the printer failed, and the caller must not call printWindows then.
int CChartCtrl::beginPrint(CRect& area) {
  CPrintDialog dlg(FALSE, PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIES | PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION,
                   this);
  if (dlg.DoModal() != IDOK) return 1;
  auto printer = std::make_unique<CDC>();
  if (!printer->CreateTargetDC(dlg.GetPrintTarget())) return 1;
  // From here the member owns the printer context, and endPrint deletes it.
  m_printerDC = printer.release();
  m_printContext = new CMemDC;
  m_printContext->Attach(m_printerDC->GetSafeHdc());
  m_printFont.DeleteObject();
  // CreatePointFont counts in tenths of a point, so 10 points are passed as 100; the printer
  // context supplies the resolution.
  m_printFont.CreatePointFont(m_wndChart.getFontSize() * 10, m_wndChart.getFontFace(), m_printerDC);
  m_printContext->SelectObject(&m_printFont);  // refused: a borrowed context keeps the printer's font
  DOCINFO doc{};
  if (m_printerDC->StartDoc(&doc) <= 0) {
    endPrint();  // the printer and the print context are released
    return 1;
  }
  // Half an inch of margin: 600 pixels per inch give 300 on each side.
  const int dx = m_printerDC->GetDeviceCaps(LOGPIXELSX) / 2, dy = m_printerDC->GetDeviceCaps(LOGPIXELSY) / 2;
  area = CRect(dx, dy, m_printerDC->GetDeviceCaps(HORZRES) - dx, m_printerDC->GetDeviceCaps(VERTRES) - dy);
  return 0;
}

void CChartCtrl::printWindows(const CRect& area) {
  CChartWndBase* windows[4] = {&m_header, &m_wndChart, &m_legend, &m_footer};
  // The context is set before the layout, which then puts printer pixels into the shared
  // rectangles until endPrint lays the windows out for the screen again.
  for (CChartWndBase* w : windows) w->setPrintContext(m_printContext);
  _recalculateAllWindows(&area);
  m_printerDC->StartPage();
  drawWindowsInto(*m_printContext, area);
  m_printerDC->EndPage();
}

void CChartCtrl::endPrint() {
  if (m_printerDC) m_printerDC->EndDoc();
  // It only borrows the handle of m_printerDC, so it goes before that object is deleted.
  delete m_printContext;  // detaches the printer's context
  m_printContext = nullptr;
  delete m_printerDC;
  m_printerDC = nullptr;
  CChartWndBase* windows[4] = {&m_header, &m_wndChart, &m_legend, &m_footer};
  for (CChartWndBase* w : windows) w->setPrintContext(nullptr);
  _recalculateAllWindows();
}

void CChartCtrl::print() {
  if (!GetSafeHwnd()) return;
  CRect area;
  if (beginPrint(area) != 0) return;
  printWindows(area);
  endPrint();
}

void CChartCtrl::draw(CDC& dc, const CRect& area) {
  if (!GetSafeHwnd()) return;
  CMemDC into;
  into.Attach(dc.GetSafeHdc());
  // The layout moves the real child windows as well, so the second call afterwards puts them back
  // into the client area.
  _recalculateAllWindows(&area);
  drawWindowsInto(into, area);
  _recalculateAllWindows();
}

BOOL CChartCtrl::exportToFile(const CString& path, CString* error) {
  auto fail = [&](const CString& why) {
    if (error) *error = why;
    return FALSE;
  };
  // The last four characters, in lower case, choose the writer, so .PNG works like .png.
  CString ext = path.Right(4);
  ext.MakeLower();
  if (ext == L".bmp") return exportBMPToFile(&path) ? TRUE : fail(L"the chart could not be written: " + path);
  CDrawTarget target;
  if (ext == L".png")
    target.kind = CDrawTargetKind::Png;
  else if (ext == L".svg")
    target.kind = CDrawTargetKind::Svg;
  else
    return fail(L"a chart picture is a .png, .bmp or .svg file: " + path);
  if (!GetSafeHwnd()) return fail(L"the chart has no window");
  CRect client;
  GetClientRect(&client);
  target.path = path;
  target.width = std::max(1, client.Width());
  target.height = std::max(1, client.Height());
  CDC dc;
  CString why;
  if (!dc.CreateTargetDC(target, &why)) return fail(why);
  dc.StartDoc(L"chart");
  dc.StartPage();
  if (target.kind == CDrawTargetKind::Png) {
    // The rendered pixels, as the BMP export has them.
    CBitmap bitmap;
    CSize size;
    if (!renderBitmap(bitmap, size)) {
      // The document has already been started, so it is aborted before leaving.
      dc.AbortDoc();
      return fail(L"the chart could not be drawn: " + path);
    }
    CMemDC pixels(&dc, nullptr, nullptr);
    CBitmap* old = pixels.SelectObject(&bitmap);
    dc.BitBlt(0, 0, size.cx, size.cy, &pixels, 0, 0, SRCCOPY);
    // The previous bitmap goes back in before pixels is destroyed, so bitmap is no longer selected
    // when it is freed.
    pixels.SelectObject(old);
  } else {
    // SVG takes the drawing calls themselves instead of pixels, at the rectangles of the current
    // layout.
    CMemDC into;
    into.Attach(dc.GetSafeHdc());
    drawWindowsInto(into, client);
  }
  dc.EndPage();
  // TRUE is returned only after EndDoc has succeeded; a result of 0 or less counts as a failed
  // write.
  if (dc.EndDoc() <= 0) return fail(L"the chart could not be written: " + path);
  return TRUE;
}
