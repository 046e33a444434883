// The picture of a window: its frame and controls drawn as plain boxes and
// texts from their rectangles and states into a PNG or SVG file, through the
// device contexts' drawing backend. For people reviewing a dialog.
#include "ui/native.h"

using afxui::Find;
using afxui::Kind;
using afxui::Window;

namespace {

const COLORREF kFace = RGB(240, 240, 240);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kLine = RGB(122, 122, 122);
const COLORREF kText = RGB(0, 0, 0);
const COLORREF kGray = RGB(160, 160, 160);
const COLORREF kSelected = RGB(204, 232, 255);
const COLORREF kCaption = RGB(0, 84, 153);

void Box(CDC& dc, const CRect& r, COLORREF fill) {
  dc.FillSolidRect(&r, fill);
  CPen pen(PS_SOLID, 1, kLine);
  CPen* old = dc.SelectObject(&pen);
  dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(&r);
  dc.SelectObject(old);
}

void Label(CDC& dc, const CString& text, CRect r, UINT format, COLORREF color) {
  dc.SetTextColor(color);
  dc.SetBkMode(TRANSPARENT);
  CString t = text;
  t.Remove(L'&');
  dc.DrawText(t, &r, format | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// A button's caption: one line in the middle, or, for a button of several
// lines, broken between words, the block in the middle.
void ButtonLabel(CDC& dc, const afxui::Window* w, CRect r, UINT align, COLORREF color) {
  if (!(w->style & BS_MULTILINE) && w->text.Find(L'\n') < 0) {
    Label(dc, w->text, r, align | DT_SINGLELINE | DT_VCENTER, color);
    return;
  }
  CString t = w->text;
  t.Remove(L'&');
  CRect need = r;
  dc.DrawText(t, &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  r.top += std::max(0, int(r.Height() - need.Height()) / 2);
  Label(dc, w->text, r, align | DT_WORDBREAK, color);
}

// The lines of a list-like control, drawn from the top of r.
void Lines(CDC& dc, const std::vector<CString>& lines, const CRect& r, int lineHeight) {
  int y = r.top + 2;
  for (const CString& line : lines) {
    if (y + lineHeight > r.bottom) break;
    CRect lr(r.left + 2, y, r.right - 2, y + lineHeight);
    bool selected = line.Left(2) == L"* ";
    if (selected) dc.FillSolidRect(&lr, kSelected);
    Label(dc, line.Left(2) == L"* " || line.Left(2) == L"- " ? line.Mid(2) : line, lr, DT_LEFT | DT_SINGLELINE, kText);
    y += lineHeight;
  }
}

// A window that paints itself (a WM_PAINT handler) paints into the picture
// at its client area; true when it made a paint or client context for it.
bool PaintItself(CDC& dc, HWND h, const CPoint& origin) {
  CWnd* wnd = CWnd::FromHandlePermanent(h);
  if (!wnd || !dc.GetDrawBackend() || !wnd->FindMessageEntry(WM_PAINT, 0, 0)) return false;
  CPoint at(0, 0);
  ::ClientToScreen(h, &at);
  afxui::PicturePaint paint;
  paint.hwnd = h;
  paint.target = dc.GetDrawBackend();
  paint.at = CPoint(at.x - origin.x, at.y - origin.y);
  afxui::PicturePaint* outer = afxui::CurrentPicturePaint();
  afxui::CurrentPicturePaint() = &paint;
  ::SendMessage(h, WM_PAINT, 0, 0);
  afxui::CurrentPicturePaint() = outer;
  return paint.painted;
}

// The colours the parent's handler gives a control (WM_CTLCOLOR...): the text
// colour it leaves on the context and the colour of the brush it answers
// (none: the control's own background).
struct ControlColours {
  COLORREF text;
  COLORREF back;
  bool brush = false;
};
ControlColours AskColours(CDC& dc, HWND h, UINT message, COLORREF text, COLORREF back) {
  ControlColours c{text, back};
  const HWND parent = ::GetParent(h);
  if (!parent) return c;
  const COLORREF oldText = dc.SetTextColor(text), oldBack = dc.SetBkColor(back);
  const auto brush = reinterpret_cast<HBRUSH>(
      ::SendMessage(parent, message, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(h)));
  if (brush)
    if (CBrush* b = CBrush::FromHandle(brush)) {
      c.back = b->GetColor();
      c.brush = true;
    }
  c.text = dc.GetTextColor();
  dc.SetTextColor(oldText);
  dc.SetBkColor(oldBack);
  return c;
}

// The plain look of one window, into r.
void BuiltinLook(CDC& dc, HWND h, CRect r) {
  Window* w = Find(h);
  if (!w) return;
  const bool disabled = (w->style & WS_DISABLED) != 0;
  COLORREF text = disabled ? kGray : kText;
  // Labels, check boxes and edit fields take the colours their parent gives them; a disabled
  // control keeps its gray text.
  auto ask = [&](UINT message, COLORREF back) {
    const ControlColours c = AskColours(dc, h, message, text, back);
    if (!disabled) text = c.text;
    return c;
  };
  const UINT one = DT_SINGLELINE | DT_VCENTER;
  std::vector<CString> items;
  switch (w->kind) {
    case Kind::Button: {
      UINT type = w->style & BS_TYPEMASK;
      if (afxui::IsOwnerDrawn(w)) break;
      if (type == BS_GROUPBOX) {
        const ControlColours c = ask(WM_CTLCOLORSTATIC, kFace);
        CPen pen(PS_SOLID, 1, kLine);
        CPen* old = dc.SelectObject(&pen);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(r.left, r.top + 7, r.right, r.bottom);
        dc.SelectObject(old);
        CSize ext = dc.GetTextExtent(w->text);
        CRect tr(r.left + 8, r.top, r.left + 12 + ext.cx, r.top + 14);
        dc.FillSolidRect(&tr, c.back);
        Label(dc, w->text, tr, DT_LEFT | one, text);
      } else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
        Box(dc, r, RGB(225, 225, 225));
        if (type == BS_DEFPUSHBUTTON)
          dc.Draw3dRect(CRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1), kCaption, kCaption);
        ButtonLabel(dc, w, CRect(r.left + 2, r.top, r.right - 2, r.bottom), DT_CENTER, text);
      } else {
        const ControlColours c = ask(WM_CTLCOLORSTATIC, kFace);
        if (c.brush) dc.FillSolidRect(&r, c.back);
        bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
        int s = afxui::Scaled(12), y = r.top + (r.Height() - s) / 2;
        CRect box(r.left, y, r.left + s, y + s);
        if (radio) {
          dc.Ellipse(&box);
        } else {
          Box(dc, box, kWhite);
        }
        if (w->check == BST_CHECKED) Label(dc, radio ? L"\x2022" : L"x", box, DT_CENTER | one, text);
        if (w->check == BST_INDETERMINATE) dc.FillSolidRect(box.left + 3, box.top + 3, s - 6, s - 6, kGray);
        ButtonLabel(dc, w, CRect(box.right + 4, r.top, r.right, r.bottom), DT_LEFT, text);
      }
      break;
    }
    case Kind::Static:
      if (!afxui::IsOwnerDrawn(w)) {
        const ControlColours c = ask(WM_CTLCOLORSTATIC, kFace);
        if (c.brush) dc.FillSolidRect(&r, c.back);
        UINT format = (w->style & SS_CENTER) ? DT_CENTER : (w->style & SS_RIGHT) ? DT_RIGHT : DT_LEFT;
        // A label with room for several lines breaks between words.
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        if (tm.tmHeight > 0 && r.Height() >= 2 * tm.tmHeight) format |= DT_WORDBREAK;
        Label(dc, w->text, r, format, text);
      }
      break;
    case Kind::Edit: {
      // A read-only or disabled field asks as a label does.
      const bool still = (w->style & (ES_READONLY | WS_DISABLED)) != 0;
      const ControlColours c = ask(still ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, still ? kFace : kWhite);
      Box(dc, r, c.back);
      const CString shown = (w->style & ES_PASSWORD) ? CString(L'*', w->text.GetLength()) : w->text;
      const CRect inner(r.left + 3, r.top + 1, r.right - 3, r.bottom - 1);
      // The focused field: its selection behind the text, or the caret after it.
      const bool caret = !(w->style & (ES_MULTILINE | WS_DISABLED)) && ::GetFocus() == w->hwnd;
      const auto at = [&](int index) {
        CString left = shown.Left(std::clamp(index, 0, shown.GetLength()));
        left.Remove(L'&');  // as the label draws it
        return std::min(int(inner.right) - 1, int(inner.left + dc.GetTextExtent(left).cx));
      };
      if (caret && w->selEnd > w->selStart)
        dc.FillSolidRect(CRect(at(w->selStart), inner.top + 1, at(w->selEnd), inner.bottom - 1), kSelected);
      Label(dc, shown, inner, (w->style & ES_MULTILINE) ? DT_LEFT : DT_LEFT | one, text);
      if (caret && w->selEnd == w->selStart)
        dc.FillSolidRect(at(w->selEnd), inner.top + 2, 1, std::max(1, int(inner.Height()) - 4), text);
      break;
    }
    case Kind::ComboBox: {
      CRect field(r.left, r.top, r.right, r.top + std::min(int(r.Height()), afxui::Scaled(21)));
      Box(dc, field, kWhite);
      Label(dc, w->text, CRect(field.left + 3, field.top, field.right - 18, field.bottom), DT_LEFT | one, text);
      Label(dc, L"\x25BE", CRect(field.right - 16, field.top, field.right, field.bottom), DT_CENTER | one, text);
      break;
    }
    case Kind::Progress: {
      Box(dc, r, kWhite);
      int span = std::max(1, w->upper - w->lower);
      int fill = int(double(r.Width() - 2) * (w->pos - w->lower) / span);
      if (fill > 0) dc.FillSolidRect(r.left + 1, r.top + 1, fill, r.Height() - 2, RGB(6, 176, 37));
      break;
    }
    case Kind::Tab: {
      Box(dc, CRect(r.left, r.top + afxui::Scaled(20), r.right, r.bottom), kWhite);
      int x = r.left + 2;
      for (int i = 0; i < int(w->tabs.size()); ++i) {
        int cx = dc.GetTextExtent(w->tabs[i].text).cx + 12;
        CRect tr(x, r.top + (i == w->curSel ? 0 : 2), x + cx, r.top + afxui::Scaled(21));
        Box(dc, tr, i == w->curSel ? kWhite : kFace);
        Label(dc, w->tabs[i].text, tr, DT_CENTER | one, text);
        x += cx;
      }
      break;
    }
    case Kind::UpDown:
      Box(dc, r, kFace);
      Label(dc, L"\x25B4", CRect(r.left, r.top, r.right, r.CenterPoint().y), DT_CENTER | one, text);
      Label(dc, L"\x25BE", CRect(r.left, r.CenterPoint().y, r.right, r.bottom), DT_CENTER | one, text);
      break;
    case Kind::Dialog:
    case Kind::ToolTip: break;
    default:
      if (afxui::IsOwnerDrawn(w)) break;
      // Lists, trees, bars and custom controls: their items as they describe them.
      Box(dc, r, w->kind == Kind::StatusBar || w->kind == Kind::ToolBar ? kFace : kWhite);
      CWnd::FromHandle(h)->DescribeItems(items);
      if (!(w = Find(h))) return;
      if (w->kind == Kind::ListView && !w->columns.empty() && !items.empty()) {
        // The column line as a header.
        CRect hr(r.left + 1, r.top + 1, r.right - 1, r.top + 1 + afxui::ListHeaderHeight());
        dc.FillSolidRect(&hr, kFace);
        int x = hr.left + 3;
        for (auto& c : w->columns) {
          int cx = c.width > 0 ? c.width : 80;
          Label(dc, c.text, CRect(x, hr.top, x + cx - 4, hr.bottom), DT_LEFT | one, text);
          x += cx;
        }
        items.erase(items.begin());
      }
      int top = 0, height = 0;
      afxui::ListRows(w, top, height);
      Lines(dc, items, CRect(r.left, r.top + top - 2, r.right, r.bottom), height);
      break;
  }
}

// A subclassed window: WM_PAINT and WM_NCPAINT through its procedure. It
// paints on whole pixels, as on a screen (its own bitmap, no smoothing of
// lines), and what it painted goes into the picture at its place.
void PaintSubclassed(CDC& dc, HWND h, const CPoint& origin) {
  CRect wr;
  ::GetWindowRect(h, &wr);
  if (wr.Width() <= 0 || wr.Height() <= 0 || !dc.GetDrawBackend()) return;
  CDrawTarget target;
  target.kind = CDrawTargetKind::Pixels;
  target.width = wr.Width();
  target.height = wr.Height();
  target.pixels = std::make_shared<std::vector<std::uint32_t>>(size_t(wr.Width()) * size_t(wr.Height()), 0u);
  std::shared_ptr<CDrawBackend> own = AfxCreateDrawBackend(target);
  if (!own) return;
  CPoint at(0, 0);
  ::ClientToScreen(h, &at);
  afxui::PicturePaint paint;
  paint.hwnd = h;
  paint.target = own.get();
  paint.at = CPoint(at.x - wr.left, at.y - wr.top);
  paint.pixels = target.pixels;
  paint.width = target.width;
  paint.height = target.height;
  afxui::PicturePaint* outer = afxui::CurrentPicturePaint();
  afxui::CurrentPicturePaint() = &paint;
  // The client first: here a control's frame lies inside its client area.
  ::SendMessage(h, WM_PAINT, 0, 0);
  if (afxui::Find(h)) ::SendMessage(h, WM_NCPAINT, 1, 0);
  afxui::CurrentPicturePaint() = outer;
  // The painted pixels (at least half opaque), row by row.
  const std::vector<std::uint32_t>& px = *target.pixels;
  const int w = wr.Width();
  for (int row = 0; row < wr.Height(); ++row) {
    int col = 0;
    while (col < w) {
      if ((px[size_t(row) * size_t(w) + size_t(col)] >> 24) < 128) {
        ++col;
        continue;
      }
      int end = col;
      while (end < w && (px[size_t(row) * size_t(w) + size_t(end)] >> 24) >= 128) ++end;
      const int x = wr.left - origin.x, y = wr.top - origin.y;
      dc.GetDrawBackend()->DrawPixels(CRect(x + col, y + row, x + end, y + row + 1), px.data(), w, wr.Height(),
                                      CRect(col, row, end, row + 1));
      col = end;
    }
  }
}

void DrawWindow(CDC& dc, HWND h, const CPoint& origin) {
  Window* w = Find(h);
  if (!w || !(w->style & WS_VISIBLE)) return;
  CRect r;
  ::GetWindowRect(h, &r);
  r.OffsetRect(-origin.x, -origin.y);
  if (w->wndProc || PaintItself(dc, h, origin)) {
    // A subclassed control paints through its procedures (which call its
    // own painting first, afxui::DrawBuiltinLook).
    if (w->wndProc) PaintSubclassed(dc, h, origin);
    std::vector<HWND> children;
    if ((w = Find(h)))
      for (Window* c : w->children) children.push_back(c->hwnd);
    for (HWND c : children) DrawWindow(dc, c, origin);
    return;
  }
  BuiltinLook(dc, h, r);
  if ((w = Find(h)) && afxui::IsOwnerDrawn(w)) {
    CPoint at = r.TopLeft();
    CRect client;
    ::GetClientRect(h, &client);
    if (w->kind != Kind::Button && w->kind != Kind::Static) Box(dc, r, kWhite);
    afxui::DrawOwnerDrawn(w, &dc, at);
  }
  std::vector<HWND> children;
  if ((w = Find(h)))
    for (Window* c : w->children) children.push_back(c->hwnd);
  for (HWND c : children) DrawWindow(dc, c, origin);
}

}  // namespace

void afxui::DrawBuiltinLook(CDC& dc, HWND h, const CRect& r) { BuiltinLook(dc, h, r); }

namespace {

// Draws the window with its frame and controls into the target (its size
// is the window's).
BOOL DrawPicture(CWnd* pWnd, CDrawTarget target, CString* pError) {
  auto fail = [&](const CString& why) {
    if (pError) *pError = why;
    return FALSE;
  };
  Window* w = pWnd ? Find(pWnd->m_hWnd) : nullptr;
  if (!w) return fail(L"no window to draw");
  CRect r;
  ::GetWindowRect(pWnd->m_hWnd, &r);
  CDC dc;
  CString why;
  if (!dc.CreateTargetDC(target, &why)) return fail(why);
  dc.StartDoc(L"window");
  dc.StartPage();
  CRect all(0, 0, r.Width(), r.Height());
  // The background the window's colour handler gives (WM_CTLCOLORDLG), else the face colour.
  COLORREF face = kFace;
  if (auto brush = reinterpret_cast<HBRUSH>(::SendMessage(pWnd->m_hWnd, WM_CTLCOLORDLG,
                                                          reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                          reinterpret_cast<LPARAM>(pWnd->m_hWnd))))
    if (CBrush* b = CBrush::FromHandle(brush)) face = b->GetColor();
  if (!(w = Find(pWnd->m_hWnd))) return fail(L"the window went away while it was drawn");
  Box(dc, all, face);
  CRect in = afxui::FrameInsets(w);
  if ((w->style & WS_CAPTION) == WS_CAPTION && !(w->style & WS_CHILD)) {
    CRect cap(in.left, in.left, r.Width() - in.right, in.top);
    dc.FillSolidRect(&cap, kCaption);
    // The small icon at the caption's left, the title after it.
    int textLeft = cap.left + 6;
    if (HICON icon = pWnd->GetIcon(FALSE)) {
      const int size = afxui::Scaled(16);
      if (dc.DrawIcon(cap.left + 4, cap.top + std::max(0, int(cap.Height()) - size) / 2, icon))
        textLeft = cap.left + 8 + size;
    }
    Label(dc, w->text, CRect(textLeft, cap.top, cap.right, cap.bottom), DT_LEFT | DT_SINGLELINE | DT_VCENTER, kWhite);
  }
  // The window's own painting (a WM_PAINT handler) fills its client area beneath its controls.
  PaintItself(dc, pWnd->m_hWnd, r.TopLeft());
  if (!(w = Find(pWnd->m_hWnd))) return fail(L"the window went away while it was drawn");
  std::vector<HWND> children;
  for (Window* c : w->children) children.push_back(c->hwnd);
  for (HWND c : children) DrawWindow(dc, c, r.TopLeft());
  dc.EndPage();
  if (dc.EndDoc() <= 0) return fail(L"the picture could not be written: " + target.path);
  return TRUE;
}

}  // namespace

BOOL AfxSaveWindowPicture(CWnd* pWnd, LPCTSTR lpszPath, CString* pError) {
  if (!pWnd || !Find(pWnd->m_hWnd)) {
    if (pError) *pError = L"no window to draw";
    return FALSE;
  }
  CString path(lpszPath ? lpszPath : L"");
  CString ext = path.Right(4);
  ext.MakeLower();
  CDrawTarget target;
  if (ext == L".png") {
    target.kind = CDrawTargetKind::Png;
  } else if (ext == L".svg") {
    target.kind = CDrawTargetKind::Svg;
  } else {
    if (pError) *pError = L"a picture is a .png or .svg file: " + path;
    return FALSE;
  }
  CRect r;
  ::GetWindowRect(pWnd->m_hWnd, &r);
  target.path = path;
  target.width = std::max(1, r.Width());
  target.height = std::max(1, r.Height());
  // At the screen's resolution: the picture shows what the screen shows.
  target.unitsPerInch = AfxGetScreenDpi();
  target.pixelsPerInch = AfxGetScreenDpi();
  return DrawPicture(pWnd, target, pError);
}

BOOL AfxDrawWindowPixels(CWnd* pWnd, std::vector<std::uint32_t>& pixels, CSize& size, CString* pError) {
  if (!pWnd || !Find(pWnd->m_hWnd)) {
    if (pError) *pError = L"no window to draw";
    return FALSE;
  }
  CRect r;
  ::GetWindowRect(pWnd->m_hWnd, &r);
  CDrawTarget target;
  target.kind = CDrawTargetKind::Pixels;
  target.width = std::max(1, r.Width());
  target.height = std::max(1, r.Height());
  target.pixels = std::make_shared<std::vector<std::uint32_t>>(size_t(target.width) * size_t(target.height), 0u);
  target.unitsPerInch = AfxGetScreenDpi();
  target.pixelsPerInch = AfxGetScreenDpi();
  if (!DrawPicture(pWnd, target, pError)) return FALSE;
  pixels = std::move(*target.pixels);
  size = CSize(target.width, target.height);
  return TRUE;
}
