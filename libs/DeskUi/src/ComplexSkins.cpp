// What the complex design does to a window: "<" and ">" push buttons become
// arrow buttons; in the dark scheme the standard controls are skinned (each
// lets the control paint first and paints over it) and a dialog gets its
// colour handler.
#include <cmath>
#include <unordered_map>

#include "DeskUi/DesktopDesign.h"
#include "Skins.h"
#include "afx/module.h"
#include "afx/ui/pictures.h"
#include "afx/ui/subclass.h"
#include "corebase/ColorUtils.h"
#include "corebase/DesktopButton.h"
#include "corebase/DialogExt.h"
#include "corebase/FilePath.h"

#ifndef BS_PUSHLIKE
// Used only where the window headers leave the style out; the value is the Win32 one, so the style
// test in SkinChildren works the same either way.
#define BS_PUSHLIKE 0x00001000u
#endif
#ifndef HTCLIENT
#define HTCLIENT 1
#endif

namespace {

// Callers pass enum names and bare numbers alike, so renumbering EPropertyInt would change the
// colours of every skin here. Without a skin design the result is 0, which is black.
int Color(int n) {
  CDesktopDesignComplex* d = CDesktopDesignComplex::GetSkinDesign();
  return d ? d->GetPropertyInt(Design::EPropertyInt(n)) : 0;
}
// The handle stays the property of the design's CBrush, so a receiver must not delete it. Null
// without a design or without that brush.
HBRUSH Brush(int n) {
  CDesktopDesignComplex* d = CDesktopDesignComplex::GetSkinDesign();
  CBrush* b = d ? d->GetBrush(n) : nullptr;
  return b ? static_cast<HBRUSH>(b->GetSafeHandle()) : nullptr;
}

// The state of an edit field (0 disabled or read-only, 1 normal, 2 focused,
// 3 under the mouse) and its text colour.
int DeskUiEditState(HWND h, COLORREF& text) {
  const LONG_PTR style = ::GetWindowLongPtr(h, GWL_STYLE);
  // Tested before the focus, so a read-only field that has the focus still counts as state 0.
  if ((style & WS_DISABLED) || (style & ES_READONLY)) {
    text = COLORREF(Color(Design::eColorTextStatic));
    return 0;
  }
  // The focus wins over the mouse: a focused field under the cursor stays in state 2.
  if (::GetFocus() == h) {
    text = COLORREF(Color(Design::eColorTextFocus));
    return 2;
  }
  text = COLORREF(Color(Design::eColorText));
  CPoint cursor;
  CRect r;
  // Lying inside the window rectangle is not enough: the field itself is asked by hit test, so the
  // cursor over its border or scroll bar gives 1 and not 3.
  if (::GetCursorPos(&cursor) && ::GetWindowRect(h, &r) && r.PtInRect(cursor) &&
      ::SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(cursor.x, cursor.y)) == HTCLIENT)
    return 3;
  return 1;
}

// The colour handler of a skinned dialog (codes as CWnd::OnCtlColor gets them).
HBRUSH DeskUiCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // A null context only skips the colours; the caller still gets its brush.
  auto paint = [pDC](int back, COLORREF text) {
    if (!pDC) return;
    pDC->SetBkColor(COLORREF(Color(back)));
    pDC->SetTextColor(text);
  };
  switch (nCtlColor) {
    case CTLCOLOR_MSGBOX:
    // The present text colour is handed back in, so only the background changes for a dialog or
    // message box.
    case CTLCOLOR_DLG: paint(Design::eColorWindow, pDC ? pDC->GetTextColor() : 0); return Brush(0);
    case CTLCOLOR_STATIC: {
      int text = Design::eColorTextStatic;
      if (pWnd && pWnd->GetSafeHwnd() && pWnd->GetClassName().CompareNoCase(L"Button") == 0 &&
          pWnd->IsWindowEnabled()) {
        const UINT type = UINT(pWnd->GetStyle()) & BS_TYPEMASK;
        // Check boxes (2, 3) and radio buttons (4, 9) also ask with the static code. Enabled ones
        // get the normal text colour; disabled ones and real statics keep the static one.
        if (type == 2 || type == 3 || type == 4 || type == 9) text = Design::eColorText;
      }
      paint(Design::eColorWindow, COLORREF(Color(text)));
      return Brush(0);
    }
    case CTLCOLOR_EDIT: {
      COLORREF text = 0;
      const int s = pWnd && pWnd->GetSafeHwnd() ? DeskUiEditState(pWnd->m_hWnd, text) : 1;
      // Indexed by the edit state. Each entry serves as colour property and as brush number, so
      // the design's brushes must be numbered like these properties. State 2, for example, takes
      // eColorEditBackFocus for both the text background and the brush.
      const int back[] = {Design::eColorWindow, Design::eColorEditBack, Design::eColorEditBackFocus,
                          Design::eColorEditBackHot};
      paint(back[s], text);
      return Brush(back[s]);
    }
    case CTLCOLOR_LISTBOX: {
      // Owner-drawn lists colour their own items, so the context is left untouched and no brush is
      // given.
      if (pWnd && pWnd->GetSafeHwnd() && (pWnd->GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)))
        return nullptr;
      paint(Design::eColorEditBack, COLORREF(Color(Design::eColorText)));
      return Brush(1);
    }
    default: return nullptr;
  }
}

// ---------------------------------------------------------------- skins

WNDPROC g_editProc = nullptr;
// Both class procedures are null until PrepareSkins has run, and the edit and button skins pass
// their messages to them. PrepareSkins therefore has to come before SkinChildren.
WNDPROC g_buttonProc = nullptr;
// The procedure each combo box, combo list and list box had before.
std::unordered_map<HWND, WNDPROC>& Previous() {
  // Allocated once and never freed, so no destructor at process exit can take the map away while
  // windows still send messages.
  static auto* m = new std::unordered_map<HWND, WNDPROC>;
  return *m;
}

// A factor for pixel sizes, not a dots-per-inch number: at 1.5 a 16-pixel strip becomes 24. It is
// 1.0 without a design.
double Dpi() {
  CDesktopDesignComplex* d = CDesktopDesignComplex::GetSkinDesign();
  return d ? d->GetDpi() : 1.0;
}
// The design keeps ownership of the pen. The skins select the old pen back before their context
// goes away.
CPen* Pen(int n) {
  CDesktopDesignComplex* d = CDesktopDesignComplex::GetSkinDesign();
  return d ? d->GetPen(n) : nullptr;
}
CBrush* BrushObj(int n) {
  CDesktopDesignComplex* d = CDesktopDesignComplex::GetSkinDesign();
  return d ? d->GetBrush(n) : nullptr;
}
// Scheme 0 is the dark one. Without a design the answer is false, so the skins then leave out
// their dark-only steps.
bool DarkScheme() {
  CDesktopDesignComplex* d = CDesktopDesignComplex::GetSkinDesign();
  return d && d->GetPropertyInt(Design::eColorScheme) == 0;
}
using ColorUtils::CalcGradientColor;

// The window's rectangle in its own client coordinates.
CRect OwnRect(HWND h) {
  // The client origin is the zero point, so the frame has negative coordinates: a window 100 wide
  // with a 2-pixel edge gives left -2 and right 98. Skins that draw in window coordinates have to
  // reset left and top to 0.
  CRect r;
  ::GetWindowRect(h, &r);
  ::ScreenToClient(h, &r.TopLeft());
  ::ScreenToClient(h, &r.BottomRight());
  return r;
}

LRESULT CallPrevious(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = Previous().find(h);
  // The procedure is copied out before the entry is erased, because WM_NCDESTROY itself must still
  // reach it. A window without an entry goes to AfxOwnWindowProc.
  WNDPROC prev = it == Previous().end() ? AfxOwnWindowProc : it->second;
  if (msg == WM_NCDESTROY && it != Previous().end()) Previous().erase(it);  // a reused handle starts afresh
  return ::CallWindowProc(prev, h, msg, wParam, lParam);
}

// LineTo leaves out the end pixel: a line from x 3 to x 10 paints 3 to 9. The coordinates in the
// skins count on this.
void Line(CDC& dc, int x0, int y0, int x1, int y1) {
  dc.MoveTo(x0, y0);
  dc.LineTo(x1, y1);
}

// Takes the place of the non-client painting instead of following it: for a field with a client
// edge the old procedure never sees WM_NCPAINT. All other messages pass through unchanged.
LRESULT CALLBACK EditSkin(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_NCPAINT || !(::GetWindowLongPtr(h, GWL_EXSTYLE) & WS_EX_CLIENTEDGE))
    return ::CallWindowProc(g_editProc, h, msg, wParam, lParam);
  CWindowDC dc(CWnd::FromHandle(h));
  CRect r = OwnRect(h);
  r.left = r.top = 0;
  r.bottom += 1;
  COLORREF ignored = 0;
  const int s = DeskUiEditState(h, ignored);
  // The edit state doubles as the colour number of the frame, so states 0 to 3 take colours 0 to
  // 3.
  const COLORREF c1 = COLORREF(Color(s)), W = COLORREF(Color(0));
  COLORREF c0 = c1;
  // A disabled field would have a frame in the window colour, so its outer line gets a colour
  // derived from colour 7. The value returned in hot is not used.
  if (s == 0) {
    COLORREF hot = 0;
    DesktopButton::CalcStateColors(COLORREF(Color(7)), hot, c0);
  }
  const COLORREF g1 = CalcGradientColor(c0, W, 0.4), g2 = CalcGradientColor(c0, W, 0.2);
  COLORREF g3 = CalcGradientColor(c1, g1, 0.25), k = W;
  if (s == 0) {
    k = CalcGradientColor(c0, W, 0.8);
    g3 = CalcGradientColor(c1, g1, 0.5);
  }
  // The inner frame (v = 1, colour c1) comes first, then the outer one in c0. The lines stop short
  // of the corners, which the pixel matrix below fills.
  for (int v : {1, 0}) {
    CPen pen(PS_SOLID, 1, v ? c1 : c0);
    CPen* old = dc.SelectObject(&pen);
    Line(dc, r.left + 3, r.top + v, r.right - 2, r.top + v);
    Line(dc, r.right, r.top + 3, r.right, r.bottom - 2);
    Line(dc, r.right - 3, r.bottom - v, r.left + 2, r.bottom - v);
    Line(dc, r.left + v, r.bottom - 3, r.left + v, r.top + 2);
    // The pen is destroyed at the end of this pass and must not be selected then.
    dc.SelectObject(old);
  }
  // One 3 by 3 corner serves all four: each row of corners gives a start point and the directions
  // in which i and j run. At the top right with right = 98, i = 1 and j = 0 sets x 97 to g1. The
  // matrix is symmetric, so mirroring it keeps both arms alike.
  const COLORREF M[3][3] = {{k, g1, g2}, {g1, g3, c1}, {g2, c1, c1}};
  const int corners[4][4] = {
      {r.left, r.top, 1, 1}, {r.right, r.top, -1, 1}, {r.left, r.bottom, 1, -1}, {r.right, r.bottom, -1, -1}};
  for (const auto& c : corners)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) dc.SetPixel(c[0] + i * c[2], c[1] + j * c[3], M[i][j]);
  return 0;
}

// State, fill and check colours of a check box or radio button; a disabled
// one gets its text again in colour 6 over colour 0.
struct CheckLook {
  int state;
  CBrush* fill;
  COLORREF fillColor;
  COLORREF check;
};

// Shared first step of the check box and radio skins: wipes the strip that holds the system's own
// mark, chooses the colours by state and, for a disabled control in the dark scheme, writes the
// text again. The caller draws its 15-pixel mark into the cleared strip afterwards.
CheckLook PaintCheckCommon(HWND h, CDC& dc, const CRect& r) {
  const int x16 = int(16 * Dpi());
  CPen* oldPen = dc.SelectObject(Pen(0));
  CBrush* oldBrush = dc.SelectObject(BrushObj(0));
  dc.Rectangle(0, r.top, x16, r.bottom);
  CheckLook look{int(::SendMessage(h, BM_GETCHECK, 0, 0)), BrushObj(7), COLORREF(Color(7)), 0xABA53C};
  // A held button gets another check colour; the disabled case below comes later and so overrides
  // it.
  if (::SendMessage(h, BM_GETSTATE, 0, 0) & BST_PUSHED) look.check = 0x7C792C;
  if (::GetWindowLongPtr(h, GWL_STYLE) & WS_DISABLED) {
    look.fill = BrushObj(0);
    look.fillColor = COLORREF(Color(0));
    look.check = 0x696969;
    if (DarkScheme()) {
      // The control has already painted its disabled text here, so the area is filled before the
      // text is drawn transparently over it. It begins 2 pixels after the strip, at x 18 for a
      // factor of 1.0.
      dc.FillSolidRect(CRect(x16 + 2, r.top + 1, r.right, r.bottom), COLORREF(Color(0)));
      CWnd* wnd = CWnd::FromHandle(h);
      CString text;
      wnd->GetWindowText(text);
      CFont* font = wnd->GetFont();
      // A window without a font of its own is drawn in the context's font, and then there is
      // nothing to select back.
      CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
      dc.SetTextColor(COLORREF(Color(6)));
      dc.SetBkMode(TRANSPARENT);
      CRect tr(x16 + 2, r.top + 1, r.right, r.bottom);
      dc.DrawText(text, &tr, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
      if (font) dc.SelectObject(oldFont);
    }
  }
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
  return look;
}

LRESULT CALLBACK CheckBoxSkin(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The message ends here in the dark scheme, so the button procedure cannot react to it with its
  // own drawing; the invalidated window is redrawn through WM_PAINT.
  if (msg == WM_ENABLE && DarkScheme()) {
    CRect r = OwnRect(h);
    ::InvalidateRect(h, &r, FALSE);
    return 0;
  }
  // The control has to paint first, since the skin draws over the result. The window context
  // opened below is not limited to the update region, so the whole mark is redrawn even after a
  // partial paint.
  const LRESULT result = ::CallWindowProc(g_buttonProc, h, msg, wParam, lParam);
  if (msg != WM_PAINT) return result;
  CRect wr;
  ::GetWindowRect(h, &wr);
  // The 15-pixel box needs room: a control 13 high is made 16 high and this paint is left as it
  // is. A later WM_PAINT finds the new height and draws the box.
  if (wr.Height() < 16) {
    ::SetWindowPos(h, nullptr, 0, 0, wr.Width(), 16, SWP_NOMOVE | SWP_NOZORDER);
    return result;
  }
  CWindowDC dc(CWnd::FromHandle(h));
  const CRect r(0, 0, wr.Width(), wr.Height());
  const CheckLook look = PaintCheckCommon(h, dc, r);
  // Centres the box but keeps it off the top edge: height 16 gives 0 and becomes 1, height 19
  // gives 2, height 24 gives 4.
  int y0 = (r.Height() - 15) / 2;
  if (y0 < 2) y0 = 1;
  CPen* oldPen = dc.SelectObject(Pen(7));
  CBrush* oldBrush = dc.SelectObject(look.fill);
  dc.Rectangle(0, y0, 15, y0 + 15);
  // Dark lines along the left and top inside the box, then pen 0 along the right and bottom, make
  // it look sunken.
  CPen shadow(PS_SOLID, 1, 0x737373);
  dc.SelectObject(&shadow);
  dc.MoveTo(1, y0 + 13);
  dc.LineTo(1, y0 + 1);
  dc.LineTo(14, y0 + 1);
  dc.SelectObject(Pen(0));
  dc.MoveTo(13, y0 + 2);
  dc.LineTo(13, y0 + 13);
  dc.LineTo(1, y0 + 13);
  if (look.state & BST_CHECKED) {
    CPen mark(PS_SOLID, 1, look.check);
    dc.SelectObject(&mark);
    // Each row is a start and an end point, with y counted from the top of the box. With y0 = 1
    // the first stroke runs from (3, 8) towards (7, 12).
    const int strokes[5][4] = {{3, 7, 7, 11}, {6, 10, 12, 4}, {11, 5, 9, 5}, {10, 5, 5, 10}, {6, 9, 3, 6}};
    for (const auto& k : strokes) Line(dc, k[0], y0 + k[1], k[2], y0 + k[3]);
    // Lines in a blended colour beside the strokes soften their stair steps.
    CPen soft(PS_SOLID, 1, CalcGradientColor(look.check, look.fillColor, 0.9));
    dc.SelectObject(&soft);
    const int softs[4][4] = {{11, 6, 5, 12}, {6, 11, 2, 7}, {9, 5, 5, 9}, {6, 8, 4, 6}};
    for (const auto& k : softs) Line(dc, k[0], y0 + k[1], k[2], y0 + k[3]);
    // Releases the local pens, which are destroyed at the end of this block.
    dc.SelectObject(Pen(0));
  }
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
  return result;
}

// The colour at a point, or the background where the context cannot read it.
COLORREF ColorAt(CDC& dc, int x, int y) {
  const COLORREF c = dc.GetPixel(x, y);
  return c == CLR_INVALID ? COLORREF(Color(0)) : c;
}

LRESULT CALLBACK RadioSkin(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Unlike the check box skin, this one goes on and also passes WM_ENABLE to the button procedure.
  if (msg == WM_ENABLE && DarkScheme()) {
    CRect r = OwnRect(h);
    ::InvalidateRect(h, &r, FALSE);
  }
  const LRESULT result = ::CallWindowProc(g_buttonProc, h, msg, wParam, lParam);
  if (msg != WM_PAINT) return result;
  CRect wr;
  ::GetWindowRect(h, &wr);
  CWindowDC dc(CWnd::FromHandle(h));
  const CRect r(0, 0, wr.Width(), wr.Height());
  const CheckLook look = PaintCheckCommon(h, dc, r);
  const int y0 = (r.Height() - 15) / 2;
  CRect c(0, y0, 15, y0 + 15);
  CPen outer(PS_SOLID, 1, 0x393939);
  CPen* oldPen = dc.SelectObject(&outer);
  CBrush* oldBrush = dc.SelectObject(BrushObj(0));
  dc.Ellipse(&c);
  // The circles nest by shrinking one rectangle: the outer is 15 wide, this one 13, and the dot
  // after the next deflation 7. The pixel offsets below are counted from the corner of the current
  // rectangle.
  c.DeflateRect(1, 1);
  if (!(::GetWindowLongPtr(h, GWL_STYLE) & WS_DISABLED)) {
    CPen inner(PS_SOLID, 1, 0x737373);
    dc.SelectObject(&inner);
    dc.Ellipse(&c);
    // The inner pen ends with this block, so the outer one, which lives as long as the function,
    // is selected again.
    dc.SelectObject(&outer);
    // One pixel is read and its blend is used for all four places, which lie symmetrically on the
    // ring.
    const COLORREF soft = CalcGradientColor(0x737373, ColorAt(dc, c.left + 4, c.top + 1), 0.7);
    for (auto [dx, dy] : {std::pair{4, 1}, {8, 1}, {4, 11}, {8, 11}}) dc.SetPixel(c.left + dx, c.top + dy, soft);
  }
  c.DeflateRect(3, 3);
  if (look.state & BST_CHECKED) {
    CPen pen(PS_SOLID, 1, look.check);
    CBrush brush(look.check);
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.Ellipse(&c);
    const COLORREF soft = CalcGradientColor(look.check, ColorAt(dc, c.left, c.top), 0.7);
    for (auto [dx, dy] : {std::pair{0, 1}, {1, 0}, {0, 5}, {1, 6}, {5, 0}, {6, 1}, {5, 6}, {6, 5}})
      dc.SetPixel(c.left + dx, c.top + dy, soft);
    // Both the pen and the brush of the dot are local to this block and have to be out of the
    // context before it ends.
    dc.SelectObject(&outer);
    dc.SelectObject(BrushObj(0));
  }
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
  return result;
}

LRESULT CALLBACK GroupBoxSkin(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ::CallWindowProc(g_buttonProc, h, msg, wParam, lParam);
  if (msg != WM_PAINT) return result;
  CRect wr;
  ::GetWindowRect(h, &wr);
  CWindowDC dc(CWnd::FromHandle(h));
  const CRect r(0, 0, wr.Width(), wr.Height());
  const COLORREF back = COLORREF(Color(0));
  // Three strips wipe the sides and the bottom of the frame that the control has just drawn; the
  // header band covers the old caption.
  dc.FillSolidRect(r.left, r.top, 3, r.Height(), back);
  dc.FillSolidRect(r.right - 3, r.top, 3, r.Height(), back);
  dc.FillSolidRect(r.left, r.bottom - 3, r.Width(), 3, back);
  const int band = int(15 * Dpi());
  CDesktopDesignComplex* d = CDesktopDesignComplex::GetSkinDesign();
  // Without a design the grey is 75. COLOR16 wants an 8-bit level in its high byte, so 75 becomes
  // 19200.
  const int g = d && d->GetPropertyInt(Design::eStyleVersion) >= 231 ? 45 : 75;
  // Grey g along the band's first row inside the frame, g + 15 along its
  // last row above the header line.
  const COLOR16 top = COLOR16(g << 8), bottom = COLOR16((g + 15) << 8);
  TRIVERTEX v[4] = {{r.left, r.top + 1, top, top, top, 0},
                    {r.right - 1, r.top + 1, top, top, top, 0},
                    {r.right - 1, r.top + band - 1, bottom, bottom, bottom, 0},
                    {r.left, r.top + band - 1, bottom, bottom, bottom, 0}};
  // Two triangles sharing the diagonal from corner 0 to corner 2 make up the band. Both corners of
  // a row have the same grey, so the shade changes only downwards.
  GRADIENT_TRIANGLE tri[2] = {{0, 1, 2}, {0, 2, 3}};
  dc.GradientFill(v, 4, tri, 2, GRADIENT_FILL_TRIANGLE);
  CPen* oldPen = dc.SelectObject(Pen(7));
  dc.MoveTo(r.left, r.top);
  dc.LineTo(r.right - 1, r.top);
  dc.LineTo(r.right - 1, r.bottom - 1);
  dc.LineTo(r.left, r.bottom - 1);
  dc.LineTo(r.left, r.top);
  Line(dc, r.left, r.top + band, r.right - 1, r.top + band);
  dc.SelectObject(oldPen);
  CWnd* wnd = CWnd::FromHandle(h);
  CString text;
  wnd->GetWindowText(text);
  CFont* font = wnd->GetFont();
  CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
  // Starts with no height; DT_CALCRECT below stretches it to the size of the text, 8 pixels in
  // from the left.
  CRect tr(r.left + 8, r.top + 1, r.right, r.top + 1);
  dc.DrawText(text, &tr, DT_CALCRECT | DT_NOPREFIX);
  // A long caption is cut at the frame instead of running past the right edge.
  tr.right = std::min(tr.right, r.right);
  dc.SetTextColor(COLORREF(Color(6)));
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(text, &tr, DT_NOPREFIX);
  if (font) dc.SelectObject(oldFont);
  return result;
}

// Each line leaves its last pixel to the next one, so a corner takes the pen of the line that
// starts there: top right goes to rightBottom, bottom left to left.
void Ring(CDC& dc, const CRect& r, CPen* top, CPen* rightBottom, CPen* left) {
  CPen* old = dc.SelectObject(top);
  Line(dc, r.left, r.top, r.right - 1, r.top);
  dc.SelectObject(rightBottom);
  Line(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1);
  Line(dc, r.right - 1, r.bottom - 1, r.left, r.bottom - 1);
  dc.SelectObject(left);
  Line(dc, r.left, r.bottom - 1, r.left, r.top);
  dc.SelectObject(old);
}

LRESULT CALLBACK ListBoxSkin(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallPrevious(h, msg, wParam, lParam);
  if (msg != WM_PAINT) return result;
  CWindowDC dc(CWnd::FromHandle(h));
  CRect r = OwnRect(h);
  // Turns the client-based rectangle into window coordinates. With a 1-pixel border a list 100
  // wide has right = 99, and the added 1 gives the full width.
  r = CRect(0, 0, r.right + 1, r.bottom + 1);
  Ring(dc, r, Pen(7), Pen(0), Pen(7));
  r.DeflateRect(1, 1);
  Ring(dc, r, Pen(1), Pen(7), Pen(1));
  return result;
}

LRESULT CALLBACK ComboListSkin(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  // As in the edit skin, the frame is drawn here instead of by the old procedure; equal colours on
  // both sides make it flat.
  if (msg != WM_NCPAINT) return CallPrevious(h, msg, wParam, lParam);
  CWindowDC dc(CWnd::FromHandle(h));
  CRect r = OwnRect(h);
  dc.Draw3dRect(CRect(0, 0, r.right, r.bottom), 0x646464, 0x646464);
  return 0;
}

// The combo arrow, loaded once from the image folder.
struct ComboArrow {
  // Set before the load, so a missing image costs one attempt and not one per paint. The first
  // outcome, good or bad, holds until the process ends.
  bool tried = false;
  CBitmap bitmap;
  CPictureData info;
};
ComboArrow& Arrow() {
  static auto* a = new ComboArrow;
  return *a;
}

LRESULT CALLBACK ComboSkin(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallPrevious(h, msg, wParam, lParam);
  if (msg != WM_PAINT) return result;
  CWindowDC dc(CWnd::FromHandle(h));
  CRect r;
  ::GetClientRect(h, &r);
  const LONG_PTR style = ::GetWindowLongPtr(h, GWL_STYLE);
  const bool disabled = style & WS_DISABLED;
  const bool ownerDraw = style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
  CBrush* none = nullptr;
  // With no fill, Rectangle draws only outlines and keeps the content the combo box has painted.
  CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
  (void)none;
  // Pens for three nested frames from the outside in; a disabled combo box keeps only the
  // outermost in pen 1.
  CPen* pens[3] = {Pen(1), disabled ? Pen(0) : Pen(1), disabled ? Pen(0) : Pen(1)};
  int rings = 3;
  bool focusFrame = false;
  // An open list changes the innermost pen. Focus alone drops the third ring and puts a frame of
  // its own in that place, so the border is 3 pixels deep either way and the arrow stays where it
  // is.
  if (!ownerDraw && !disabled) {
    if (::SendMessage(h, CB_GETDROPPEDSTATE, 0, 0))
      pens[2] = Pen(2);
    else if (::GetFocus() == h)
      rings = 2, focusFrame = true;
  }
  CPen* oldPen = dc.SelectObject(pens[0]);
  for (int i = 0; i < rings; ++i) {
    dc.SelectObject(pens[i]);
    dc.Rectangle(&r);
    r.DeflateRect(1, 1);
  }
  if (focusFrame) {
    dc.Draw3dRect(&r, 0xFF9933, 0xFF9933);
    r.DeflateRect(1, 1);
  }
  dc.SelectObject(oldPen);
  if (oldBrush) dc.SelectObject(oldBrush);
  ComboArrow& arrow = Arrow();
  if (!arrow.tried) {
    arrow.tried = true;
    CDesktopDesignComplex* d = CDesktopDesignComplex::GetSkinDesign();
    const CString folder = d ? d->GetPropertyStr(Design::eImageFolder, L"") : L"";
    const CString name = d ? d->GetPropertyStr(Design::eComboArrowImage, L"") : L"";
    if (!folder.IsEmpty() && !name.IsEmpty()) AfxLoadBitmapFile(arrow.bitmap, folder ^ name, &arrow.info);
  }
  if (!arrow.bitmap.GetSafeHandle()) return result;
  // The arrow field is 20 pixels wide times the factor, 30 at 1.5, measured from inside the
  // frames.
  CRect button(int(r.right - 20 * Dpi()), r.top, r.right, r.bottom);
  dc.FillSolidRect(&button, COLORREF(Color(1)));
  const int x = button.left + (button.Width() - arrow.info.width) / 2;
  const int y = button.top + (button.Height() - arrow.info.height) / 2;
  CDC mem;
  mem.CreateCompatibleDC(&dc);
  CBitmap* old = mem.SelectObject(&arrow.bitmap);
  // A 32-bit image is blended, by its own alpha if it has one, else as a plain opaque copy. Other
  // depths treat RGB(255, 0, 255) as transparent.
  if (arrow.info.bitsPerPixel == 32) {
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, BYTE(arrow.info.hasAlpha ? AC_SRC_ALPHA : 0)};
    dc.AlphaBlend(x, y, arrow.info.width, arrow.info.height, &mem, 0, 0, arrow.info.width, arrow.info.height, blend);
  } else {
    dc.TransparentBlt(x, y, arrow.info.width, arrow.info.height, &mem, 0, 0, arrow.info.width, arrow.info.height,
                      RGB(255, 0, 255));
  }
  // The bitmap is kept for later paints and can be selected into only one context at a time, so it
  // has to be released here.
  mem.SelectObject(old);
  return result;
}

void Replace(HWND h, WNDPROC skin, bool recordPrevious) {
  WNDPROC prev = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(h, GWLP_WNDPROC));
  // Lets SkinChildren run again over the same window. Without this test the skin would be recorded
  // as its own predecessor and CallPrevious would call itself endlessly.
  if (prev == skin) return;  // skinned already
  // Recorded before the switch, so the first message to reach the skin already finds its
  // predecessor.
  if (recordPrevious) Previous()[h] = prev;
  ::SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(skin));
}

}  // namespace

namespace DeskUi {

// Fetches the procedures that the edit and button skins build on. If a class is not found, its
// pointer keeps its former value.
void PrepareSkins() {
  HINSTANCE lib = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
  WNDCLASS wc{};
  if (::GetClassInfo(lib, L"Edit", &wc)) g_editProc = wc.lpfnWndProc;
  if (::GetClassInfo(lib, L"Button", &wc)) g_buttonProc = wc.lpfnWndProc;
  // Only room set aside to avoid rehashing, not a limit on the number of windows.
  Previous().reserve(311);
}

// Counts combo boxes, their lists and list boxes; edit fields and buttons are never entered in the
// map.
size_t SkinnedProcedureCount() { return Previous().size(); }

// Goes through the direct children only and picks the skin by class name and style. Calling it
// again, for instance after controls were added, leaves those already skinned alone.
void SkinChildren(CWnd* pWnd) {
  for (CWnd* child = pWnd->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    const HWND h = child->m_hWnd;
    const CString cls = child->GetClassName();
    const DWORD style = child->GetStyle();
    if (cls.CompareNoCase(L"Edit") == 0) {
      Replace(h, EditSkin, false);
    } else if (cls.CompareNoCase(L"Button") == 0) {
      // Check and radio buttons that look like push buttons have no mark to paint.
      if (style & BS_PUSHLIKE) continue;
      const UINT type = style & BS_TYPEMASK;
      // Leaves out push buttons (0, 1) and the types above 9. Types 5, 6 and 8 pass but match none
      // of the skins below.
      if (type < 2 || type > 9) continue;
      ::SetWindowTheme(h, L"", L"");
      if (type == 2 || type == 3) Replace(h, CheckBoxSkin, false);
      if (type == 4 || type == 9) Replace(h, RadioSkin, false);
      if (type == 7) Replace(h, GroupBoxSkin, false);
    } else if (cls.CompareNoCase(L"ComboBox") == 0) {
      ::SetWindowTheme(h, L"", L"");
      Replace(h, ComboSkin, true);
      COMBOBOXINFO info{};
      info.cbSize = sizeof(info);
      // The drop-down list is not a child of the dialog, so this loop would never meet it; its
      // handle comes from the combo box.
      if (::GetComboBoxInfo(h, &info) && info.hwndList) Replace(info.hwndList, ComboListSkin, true);
    } else if (cls.CompareNoCase(L"ListBox") == 0 && !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) {
      ::SetWindowTheme(h, L"", L"");
      Replace(h, ListBoxSkin, true);
    }
  }
}

}  // namespace DeskUi

// Works in two steps: arrow buttons are set in every colour scheme, while the skins and the colour
// handler follow only in scheme 0.
void CDesktopDesignComplex::ApplyToWindow(CWnd* pWnd) {
  if (!pWnd || !pWnd->GetSafeHwnd()) return;
  const CString folder = GetPropertyStr(Design::eImageFolder, L"");
  for (CWnd* child = pWnd->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    if (child->GetClassName().CompareNoCase(L"Button") != 0) continue;
    const UINT type = UINT(child->GetStyle()) & BS_TYPEMASK;
    if (type > 1) continue;
    CString text;
    child->GetWindowText(text);
    text = text.Left(7);
    // Finds only buttons that already have a CDesktopButton object; a plain button gives null and
    // keeps its text.
    auto* button = dynamic_cast<CDesktopButton*>(CWnd::FromHandlePermanent(child->m_hWnd));
    if (!button || folder.IsEmpty() || (text != L"<" && text != L">")) continue;
    button->SetBitmapFile(folder ^ (text == L"<" ? L"ArrowLeft.bmp" : L"ArrowRight.bmp"), 0xF00);
    // The image replaces the text. A second call then finds neither "<" nor ">" and skips the
    // button.
    button->SetWindowText(L"");
  }
  if (GetPropertyInt(Design::eColorScheme) != 0) return;
  DeskUi::SkinChildren(pWnd);
  // Only a CModelessDialog has a place for the handler; in other windows the children are skinned
  // without it.
  if (auto* dlg = dynamic_cast<CModelessDialog*>(pWnd)) dlg->m_pfnCtlColor = DeskUiCtlColor;
}
