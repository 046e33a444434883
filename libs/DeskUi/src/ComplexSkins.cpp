// What the complex design does to a window: "<" and ">" push buttons become
// arrow buttons, and a dialog of the dark scheme gets its colour handler.
#include "DeskUi/DesktopDesign.h"
#include "corebase/DesktopButton.h"
#include "corebase/DialogExt.h"
#include "corebase/FilePath.h"

#ifndef HTCLIENT
#define HTCLIENT 1
#endif

namespace {

int Color(int n) {
  CDesktopDesignComplex* d = CDesktopDesignComplex::GetSkinDesign();
  return d ? d->GetPropertyInt(Design::EPropertyInt(n)) : 0;
}
HBRUSH Brush(int n) {
  CDesktopDesignComplex* d = CDesktopDesignComplex::GetSkinDesign();
  CBrush* b = d ? d->GetBrush(n) : nullptr;
  return b ? static_cast<HBRUSH>(b->GetSafeHandle()) : nullptr;
}

// The state of an edit field (0 disabled or read-only, 1 normal, 2 focused,
// 3 under the mouse) and its text colour.
int DeskUiEditState(HWND h, COLORREF& text) {
  const LONG_PTR style = ::GetWindowLongPtr(h, GWL_STYLE);
  if ((style & WS_DISABLED) || (style & ES_READONLY)) {
    text = COLORREF(Color(Design::eColorTextStatic));
    return 0;
  }
  if (::GetFocus() == h) {
    text = COLORREF(Color(Design::eColorTextFocus));
    return 2;
  }
  text = COLORREF(Color(Design::eColorText));
  CPoint cursor;
  CRect r;
  if (::GetCursorPos(&cursor) && ::GetWindowRect(h, &r) && r.PtInRect(cursor) &&
      ::SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(cursor.x, cursor.y)) == HTCLIENT)
    return 3;
  return 1;
}

// The colour handler of a skinned dialog (codes as CWnd::OnCtlColor gets them).
HBRUSH DeskUiCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  auto paint = [pDC](int back, COLORREF text) {
    if (!pDC) return;
    pDC->SetBkColor(COLORREF(Color(back)));
    pDC->SetTextColor(text);
  };
  switch (nCtlColor) {
    case CTLCOLOR_MSGBOX:
    case CTLCOLOR_DLG: paint(Design::eColorWindow, pDC ? pDC->GetTextColor() : 0); return Brush(0);
    case CTLCOLOR_STATIC: {
      int text = Design::eColorTextStatic;
      if (pWnd && pWnd->GetSafeHwnd() && pWnd->GetClassName().CompareNoCase(L"Button") == 0 &&
          pWnd->IsWindowEnabled()) {
        const UINT type = UINT(pWnd->GetStyle()) & BS_TYPEMASK;
        if (type == 2 || type == 3 || type == 4 || type == 9) text = Design::eColorText;
      }
      paint(Design::eColorWindow, COLORREF(Color(text)));
      return Brush(0);
    }
    case CTLCOLOR_EDIT: {
      COLORREF text = 0;
      const int s = pWnd && pWnd->GetSafeHwnd() ? DeskUiEditState(pWnd->m_hWnd, text) : 1;
      const int back[] = {Design::eColorWindow, Design::eColorEditBack, Design::eColorEditBackFocus,
                          Design::eColorEditBackHot};
      paint(back[s], text);
      return Brush(back[s]);
    }
    case CTLCOLOR_LISTBOX: {
      if (pWnd && pWnd->GetSafeHwnd() && (pWnd->GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)))
        return nullptr;
      paint(Design::eColorEditBack, COLORREF(Color(Design::eColorText)));
      return Brush(1);
    }
    default: return nullptr;
  }
}

}  // namespace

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
    auto* button = dynamic_cast<CDesktopButton*>(CWnd::FromHandlePermanent(child->m_hWnd));
    if (!button || folder.IsEmpty() || (text != L"<" && text != L">")) continue;
    button->SetBitmapFile(folder ^ (text == L"<" ? L"ArrowLeft.bmp" : L"ArrowRight.bmp"), 0xF00);
    button->SetWindowText(L"");
  }
  if (GetPropertyInt(Design::eColorScheme) != 0) return;
  if (auto* dlg = dynamic_cast<CModelessDialog*>(pWnd)) dlg->m_pfnCtlColor = DeskUiCtlColor;
}
