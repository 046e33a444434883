// Every caption of the registered dialogs of the desktop and of the
// drinking-water module fits its control when dialog units are those of the face the windows are
// drawn with, as on the screen (the platform sizes dialogs by their font).
#include <afx/library.h>
#include <afx/ui/driver.h>
#include <draw2d/CairoBackend.h>

#include "DeskFixture.h"

namespace desktest {
namespace {

// The template's controls whose text is cut, as "template id: caption".
std::vector<CString> CutCaptions(const CDialogTemplate& t, CDC& dc) {
  std::vector<CString> cut;
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  for (const CDlgItemTemplate& item : t.items) {
    CString text = item.caption;
    text.Remove(L'&');
    if (text.IsEmpty() || text.Find(L'\t') >= 0) continue;
    CRect r = item.rect;
    ::MapDialogRect(nullptr, &r);
    int room = r.Width();
    const bool button = item.className.CompareNoCase(WC_BUTTON) == 0;
    const bool label = item.className.CompareNoCase(WC_STATIC) == 0;
    if (button) {
      const UINT type = item.style & BS_TYPEMASK;
      if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
        room -= 4;  // the frame
      else if (type == BS_GROUPBOX)
        room -= 12;  // the line before the caption
      else
        room -= 16;  // the box and its gap
    } else if (label) {
      const UINT type = item.style & 0x1F;
      if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT) continue;  // pictures, frames
    } else {
      continue;
    }
    // A label of several lines' height breaks between words.
    const int lines = label ? std::max(1, int(r.Height() / std::max<LONG>(1, tm.tmHeight))) : 1;
    int used = 1, width = 0;
    bool fits = true;
    int start = 0;
    while (start < text.GetLength()) {
      int end = text.Find(L' ', start);
      if (end < 0) end = text.GetLength();
      const int word = int(dc.GetTextExtent(text.Mid(start, end - start)).cx);
      const int space = width ? int(dc.GetTextExtent(CString(L" ")).cx) : 0;
      if (width + space + word <= room) {
        width += space + word;
      } else if (lines > 1 && word <= room && used < lines) {
        ++used;
        width = word;
      } else {
        fits = false;
        break;
      }
      start = end + 1;
    }
    if (!fits) {
      CString line;
      line.Format(L"%u: \"%s\" (%d px of text, %d px of room)", t.nID, item.caption.GetString(),
                  int(dc.GetTextExtent(text).cx), room);
      cut.push_back(line);
    }
  }
  return cut;
}

TEST(DialogCaptions, FitTheirControls) {
  draw2d::InstallBackend();
  const CSize base = AfxMeasureDialogBaseUnits();
  ASSERT_GT(base.cx, 0);
  AfxSetDialogBaseUnits(base.cx, base.cy);
  struct Restore {
    ~Restore() { AfxSetDialogBaseUnits(0, 0); }
  } restore;
  // The drinking-water module's dialogs register as it loads.
  HINSTANCE potable = AfxLoadLibrary(L"potablenet_100x32.dll");
  ASSERT_TRUE(potable) << CStringA(AfxLastLoadError()).GetString();
  CDrawTarget target;
  target.kind = CDrawTargetKind::Pixels;
  target.width = target.height = 1;
  target.pixels = std::make_shared<std::vector<std::uint32_t>>(1, 0u);
  CDC dc;
  ASSERT_TRUE(dc.CreateTargetDC(target, nullptr));
  std::vector<CString> cut;
  size_t templates = 0;
  for (const CDialogTemplate& t : AfxRegisteredDialogTemplates()) {
    ++templates;
    for (const CString& c : CutCaptions(t, dc)) cut.push_back(c);
  }
  AfxFreeLibrary(potable);
  EXPECT_GE(templates, 5u);
  CString all;
  for (const CString& c : cut) all += c + L"\n";
  EXPECT_TRUE(cut.empty()) << cut.size() << " captions are cut:\n" << CStringA(all).GetString();
}

}  // namespace
}  // namespace desktest
