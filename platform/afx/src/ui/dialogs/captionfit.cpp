// The caption check of dialog templates.
#include "afx/ui/captionfit.h"

#include <algorithm>
#include <mutex>

#include "afx/ui/driver.h"
#include "ui/native.h"

std::vector<CString> AfxCutCaptions(const CDialogTemplate& tmpl) {
  std::vector<CString> cut;
  CDC dc;
  const CSize base = AfxMeasureDialogBaseUnits();
  if (base.cx <= 0 || !dc.CreateTargetDC(afxui::ScreenMeasureTarget(), nullptr)) {
    cut.push_back(L"the captions cannot be measured: no drawing backend");
    return cut;
  }
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  const int lineHeight = std::max<int>(1, int(tm.tmHeight));
  // The height DrawText gives a line, which may differ from the font's.
  CRect one(0, 0, 100, 0);
  dc.DrawText(CString(L"X"), &one, DT_CALCRECT | DT_SINGLELINE);
  const int drawnLine = std::max<int>(1, int(one.Height()));
  for (const CDlgItemTemplate& item : tmpl.items) {
    CString text = item.caption;
    text.Remove(L'&');
    if (text.IsEmpty() || text.Find(L'\t') >= 0) continue;
    // The control's size in pixels, as MapDialogRect gives it with these units.
    const int width = int(item.rect.right) * base.cx / 4 - int(item.rect.left) * base.cx / 4;
    const int height = int(item.rect.bottom) * base.cy / 8 - int(item.rect.top) * base.cy / 8;
    if (item.rect.Width() <= 1 || item.rect.Height() <= 1) continue;  // a placeholder nobody sees
    int room = width;
    UINT format = DT_CALCRECT | DT_NOPREFIX;
    int lines = 1;
    if (item.className.CompareNoCase(WC_BUTTON) == 0) {
      const UINT type = item.style & BS_TYPEMASK;
      if (item.style & (BS_BITMAP | BS_ICON)) continue;  // a picture; the caption is its tip
      if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
        room -= 4;  // the frame
      else if (type == BS_GROUPBOX)
        room -= 12;  // the line before the caption
      else
        room -= afxui::Scaled(12) + 4;  // the box and its gap
      if (type != BS_GROUPBOX && ((item.style & BS_MULTILINE) || text.Find(L'\n') >= 0)) {
        lines = std::max(1, height / lineHeight);
        format |= DT_WORDBREAK;
      } else {
        format |= DT_SINGLELINE;
      }
    } else if (item.className.CompareNoCase(WC_STATIC) == 0) {
      const UINT type = item.style & 0x1F;
      if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT) continue;  // pictures, frames
      // As the label is drawn: lines at '\n', and between words where it has room for several.
      lines = std::max(1, height / lineHeight);
      if (lines > 1) format |= DT_WORDBREAK;
    } else {
      continue;
    }
    CRect need(0, 0, std::max(1, room), 0);
    dc.DrawText(text, &need, format);
    if (need.Width() > room || int(need.Height()) / drawnLine > lines) {
      CString line;
      line.Format(L"%u %d: \"%s\" (%d px x %d lines of text, %d px x %d lines of room)", tmpl.nID, int(item.nID),
                  item.caption.GetString(), int(need.Width()), int(need.Height()) / drawnLine, room, lines);
      cut.push_back(line);
    }
  }
  return cut;
}

namespace {
std::mutex g_givenLock;
std::vector<std::vector<CDialogTemplate>*> g_given;  // of the collectors alive
}  // namespace

CDialogTemplatesGiven::CDialogTemplatesGiven() {
  std::lock_guard<std::mutex> hold(g_givenLock);
  g_given.push_back(&m_templates);
}

CDialogTemplatesGiven::~CDialogTemplatesGiven() {
  std::lock_guard<std::mutex> hold(g_givenLock);
  g_given.erase(std::find(g_given.begin(), g_given.end(), &m_templates));
}

std::vector<CDialogTemplate> CDialogTemplatesGiven::Templates() const {
  std::lock_guard<std::mutex> hold(g_givenLock);
  return m_templates;
}

void CDialogTemplatesGiven::Note(const CDialogTemplate& tmpl) {
  std::lock_guard<std::mutex> hold(g_givenLock);
  for (std::vector<CDialogTemplate>* list : g_given) {
    const bool known = std::any_of(list->begin(), list->end(), [&](const CDialogTemplate& t) {
      return t.nID == tmpl.nID && t.caption == tmpl.caption && t.items.size() == tmpl.items.size();
    });
    if (!known) list->push_back(tmpl);
  }
}
