// The tab control (tabs, painting in both designs, page selection) and the
// top container (layout with the root part, keys to the active frame, the
// sound request and the focus hand-back mouse hook).
#include "DeskUi/DesktopTopWnd.h"

#include "DeskUi/DesktopPageWnd.h"
#include "DeskUi/DesktopPartWnd.h"
#include "afx/module.h"
#include "afx/ui/frames.h"
#include "afx/ui/mouse.h"
#include "afx/ui/pictures.h"
#include "afx/ui/sound.h"

using DeskUi::DesignInt;

namespace {

// A bitmap resource with light grey (0xC0C0C0) turned into the button face.
CBitmap* MappedBitmap(UINT nId) {
  auto* bitmap = new CBitmap;
  CPictureData picture;
  if (nId && AfxFindBitmapResource(nullptr, MAKEINTRESOURCE(nId), &picture)) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const std::uint32_t grey = 0xFFC0C0C0u;
    const std::uint32_t to =
        0xFF000000u | std::uint32_t(GetRValue(face)) << 16 | std::uint32_t(GetGValue(face)) << 8 | GetBValue(face);
    for (auto& px : picture.pixels)
      if ((px | 0xFF000000u) == grey) px = to;
    AfxCreateBitmap(*bitmap, picture);
  }
  return bitmap;
}

// ---- the focus hand-back hook
HHOOK g_hook = nullptr;
CRect g_hookRect;

LRESULT CALLBACK FocusBackHook(int nCode, WPARAM wParam, LPARAM lParam) {
  const HHOOK self = g_hook;
  if (nCode >= 0 && lParam) {
    const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    const CPoint pt(info->pt);
    HWND focus = ::GetFocus();
    const bool selecting = focus && (::SendMessage(focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL);
    if (!g_hookRect.PtInRect(pt) && !::GetCapture() && !selecting) {
      CWnd* main = AfxGetMainWnd();
      CWnd* foreground = CWnd::GetForegroundWindow();
      const bool front = main && (foreground == main || dynamic_cast<CMiniDockFrameWnd*>(foreground));
      if (front)
        if (CFrameWnd* active = AfxGetActiveFrame(dynamic_cast<CFrameWnd*>(main)); active && active->GetSafeHwnd()) {
          CRect r;
          active->GetWindowRect(&r);
          if (r.PtInRect(pt)) {
            ::UnhookWindowsHookEx(g_hook);
            g_hook = nullptr;
            active->SetFocus();
          }
        }
    }
  }
  return ::CallNextHookEx(self, nCode, wParam, lParam);
}

void RemoveFocusBackHook() {
  if (!g_hook) return;
  ::UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
}

}  // namespace

BOOL SendMessageToActiveFrame(const MSG* pMsg) {
  if (!pMsg) return FALSE;
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  if (!frame || !frame->GetSafeHwnd()) return FALSE;
  CFrameWnd* active = AfxGetActiveFrame(frame);
  CWnd* first = active ? active->GetWindow(GW_CHILD) : nullptr;
  CWnd* next = first ? first->GetWindow(GW_HWNDNEXT) : nullptr;
  if (!next) return FALSE;
  return BOOL(next->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam));
}

// ---------------------------------------------------------------- CDesktopTabCtrl

IMPLEMENT_DYNAMIC(CDesktopTabCtrl, CWnd)

BEGIN_MESSAGE_MAP(CDesktopTabCtrl, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_SHOWWINDOW()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_THEMECHANGED, &CDesktopTabCtrl::OnThemeChanged)
ON_MESSAGE(WM_DESKTOP_SELECT, &CDesktopTabCtrl::OnSelect)
ON_MESSAGE(WM_DESKTOP_REFRESH, &CDesktopTabCtrl::OnRefresh)
END_MESSAGE_MAP()

CDesktopTabCtrl::~CDesktopTabCtrl() {
  ClearTabs();
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
  delete m_pToolTip;
}

void CDesktopTabCtrl::ClearTabs() {
  for (CBitmap* b : m_arrTabBitmaps) delete b;
  m_arrTabBitmaps.RemoveAll();
  m_arrTabRects.RemoveAll();
}

int CDesktopTabCtrl::VisiblePages() const {
  int n = 0;
  for (CDesktopPage* p : m_pObject->m_arrItems) n += p->m_bVisible ? 1 : 0;
  return n;
}

int CDesktopTabCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (DeskUi::IsComplexDesign()) m_nTabHeight = 32;
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  return CreateChildWindows() ? 0 : -1;
}

int CDesktopTabCtrl::CreateChildWindows() {
  ClearTabs();
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
  delete m_pToolTip;
  m_pToolTip = new CToolTipCtrl;
  if (m_pToolTip->Create(this, 0)) {
    m_pToolTip->Activate(TRUE);
    m_pToolTip->SetMaxTipWidth(250);
  }
  const HINSTANCE saved = AfxGetResourceHandle();
  int x = 2 * m_nBorder;
  for (int i = 0; i < m_pObject->GetCount(); ++i) {
    CDesktopPage* page = m_pObject->GetAt(i);
    if (page->m_hModule) AfxSetResourceHandle(page->m_hModule);
    const CRect hit(x, m_nBorder, x + m_nTabHitWidth, m_nTabHeight + 2 + m_nBorder);
    m_arrTabRects.Add(hit);
    x += m_nTabWidth + 1;
    m_arrTabBitmaps.Add(MappedBitmap(page->m_image.nBitmapId));
    if (m_pToolTip->GetSafeHwnd()) m_pToolTip->AddTool(this, DeskUi::ToolTipText(page->m_strToolTip), &hit, i + 1);
  }
  AfxSetResourceHandle(saved);
  m_pObject->m_bModified = FALSE;
  return 1;
}

void CDesktopTabCtrl::LayoutChildWindows() {
  if (m_pObject->m_bModified || m_pObject->GetCount() == 0) return;
  for (CDesktopPage* p : m_pObject->m_arrItems)
    if (p->m_pWnd && p->m_pWnd->GetSafeHwnd()) p->m_pWnd->MoveWindow(&m_rcPages);
}

void CDesktopTabCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  GetClientRect(&m_rcPages);
  m_rcPages.top = VisiblePages() < 2 ? 0 : m_nTabHeight;
  if (DeskUi::IsComplexDesign())
    m_rcPages.top += m_nBorder + 2;
  else
    m_rcPages.DeflateRect(2 + m_nBorder, 2 + m_nBorder);
  PlaceSlots();
  LayoutChildWindows();
}

void CDesktopTabCtrl::PlaceSlots() {
  if (!DeskUi::IsComplexDesign()) return;
  const int visible = VisiblePages();
  if (visible < 2) return;
  CRect rc;
  GetClientRect(&rc);
  const int left = rc.left + m_nBorder + 2, right = rc.right - m_nBorder;
  const int w = (right - left) / visible;
  for (int i = 0; i < m_pObject->GetCount() && i < m_arrTabRects.GetSize(); ++i) {
    const CRect slot(left + i * w, rc.top, left + (i + 1) * w, rc.top + m_nTabHeight);
    m_arrTabRects[i] = slot;
    if (m_pToolTip && m_pToolTip->GetSafeHwnd())
      m_pToolTip->AddTool(this, DeskUi::ToolTipText(m_pObject->GetAt(i)->m_strToolTip), &slot, i + 1);
  }
}

void CDesktopTabCtrl::OnPaint() {
  CPaintDC dc(this);
  if (DeskUi::IsComplexDesign())
    PaintComplex(dc);
  else if (!m_arrTabBitmaps.IsEmpty())
    PaintSimple(dc);
}

void CDesktopTabCtrl::PaintSimple(CDC& dc) {
  const COLORREF hi = ::GetSysColor(COLOR_BTNHIGHLIGHT), sh = ::GetSysColor(COLOR_BTNSHADOW),
                 dk = ::GetSysColor(COLOR_3DDKSHADOW), face = ::GetSysColor(COLOR_BTNFACE);
  const COLORREF fill = COLORREF(DesignInt(Design::eColorTopBack));
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(CRect(rc.left + m_nBorder, rc.top, rc.right - m_nBorder, rc.top + m_nBorder), fill);
  CRect r = rc;
  r.DeflateRect(m_nBorder, m_nBorder);
  auto frame3d = [&](CRect f) {
    dc.Draw3dRect(&f, hi, dk);
    f.DeflateRect(1, 1);
    dc.Draw3dRect(&f, face, sh);
  };
  const bool tabs = VisiblePages() >= 2;
  if (tabs) {
    const int oldTop = r.top;
    r.top += m_nTabHeight;
    dc.FillSolidRect(CRect(r.left, oldTop, r.right, r.top + 2), fill);
    int x = r.left + m_nBorder;
    for (int i = 0; i < m_pObject->GetCount(); ++i) {
      CRect tab(x, oldTop, x + m_nTabWidth, r.top + 2);
      if (i == m_nSelIndex) tab.top -= 1;
      if (fill != face) dc.FillSolidRect(&tab, face);
      if (i < m_arrTabBitmaps.GetSize() && m_arrTabBitmaps[i]->GetSafeHandle()) {
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap* old = mem.SelectObject(m_arrTabBitmaps[i]);
        dc.BitBlt(tab.left + 1, tab.top + 1, m_nTabWidth - 4, m_nTabHeight - 4, &mem, 0, 0, SRCCOPY);
        mem.SelectObject(old);
      }
      frame3d(tab);
      x += m_nTabWidth + 1;
    }
  }
  frame3d(r);
  if (tabs && m_nSelIndex >= 0) {
    const int x = (m_nTabWidth + 1) * m_nSelIndex + r.left + m_nBorder;
    dc.FillSolidRect(CRect(x, r.top - 1, x + m_nTabWidth - 2, r.top + 1), face);
  }
}

void CDesktopTabCtrl::PaintComplex(CDC& dc) {
  CRect rc;
  GetClientRect(&rc);
  const COLORREF back = COLORREF(DesignInt(Design::eColorWindow));
  dc.FillSolidRect(&rc, back);
  if (VisiblePages() < 2) return;
  const CRect strip(rc.left, rc.top, rc.right, rc.top + m_nTabHeight);
  dc.FillSolidRect(&strip, COLORREF(DesignInt(Design::eColorButtonFace)));
  PlaceSlots();
  COLORREF a = 0, b = 0, c = 0;
  switch (DeskUi::ColorScheme()) {
    case 0: a = 0x000000, b = 0x919191, c = 0x5F5F5F; break;
    case 1: a = 0xA0A0A0, b = back, c = 0xFFFFFF; break;
    default: break;
  }
  CPen penA(PS_SOLID, 1, a), penB(PS_SOLID, 1, b), penC(PS_SOLID, 1, c);
  auto line = [&](CPen& pen, int x1, int y1, int x2, int y2) {
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectObject(old);
  };
  for (int i = 0; i < m_pObject->GetCount() && i < m_arrTabRects.GetSize(); ++i) {
    const CRect slot = m_arrTabRects[i];
    if (i != m_nSelIndex) {
      const int x = i < m_nSelIndex ? slot.left : slot.right;
      line(penA, x, strip.top + 5, x, strip.bottom - 4);
      line(penC, x - 1, strip.top + 5, x - 1, strip.bottom - 4);
    } else {
      dc.FillSolidRect(&slot, back);
      line(penA, slot.left, strip.top, slot.left, strip.bottom);
      line(penA, slot.right, strip.top, slot.right, strip.bottom);
      line(penA, strip.left, strip.top, strip.right + 1, strip.top);
      line(penA, strip.left, strip.bottom - 1, slot.left, strip.bottom - 1);
      line(penA, slot.right, strip.bottom - 1, strip.right + 1, strip.bottom - 1);
      line(penB, slot.left + 1, strip.top + 1, slot.right, strip.top + 1);
      line(penC, strip.left, strip.top + 1, slot.left, strip.top + 1);
      line(penC, slot.right + 1, strip.top + 1, strip.right + 1, strip.top + 1);
    }
    const DeskUi::tImage& image = m_pObject->GetAt(i)->m_image;
    if (image.pImageList && image.pImageList->GetSafeHandle())
      image.pImageList->Draw(&dc, image.nImageIndex, CPoint(slot.left + IconOffset(slot.Width()), strip.top + 2),
                             ILD_TRANSPARENT);
  }
}

void CDesktopTabCtrl::OnShowWindow(BOOL bShow, UINT nStatus) {
  CWnd::OnShowWindow(bShow, nStatus);
  if (bShow) SendMessage(WM_DESKTOP_SELECT, WPARAM(m_nSelIndex < 0 ? 0 : m_nSelIndex));
}

void CDesktopTabCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  if (m_pObject->m_bModified || m_arrTabRects.IsEmpty()) return;
  for (int i = 0; i < m_arrTabRects.GetSize(); ++i) {
    if (!m_arrTabRects[i].PtInRect(point)) continue;
    if (i == m_nSelIndex || i >= m_pObject->GetCount() || !m_pObject->GetAt(i)->m_bVisible) return;
    DeskUi::PlayClickSoundIfOn();
    SendMessage(WM_DESKTOP_SELECT, WPARAM(i));
    return;
  }
}

LRESULT CDesktopTabCtrl::OnSelect(WPARAM wParam, LPARAM) {
  const int index = int(wParam);
  if (m_pObject->m_bModified || index < 0 || index >= m_pObject->GetCount()) return 0;
  CDesktopPage* page = m_pObject->GetAt(index);
  if (m_nSelIndex >= 0 && m_nSelIndex < m_pObject->GetCount()) {
    CDesktopPage* old = m_pObject->GetAt(m_nSelIndex);
    if (m_nSelIndex == index && old->m_nId == m_nSelId) return 1;
    CWnd* main = AfxGetMainWnd();
    if (main && main->GetSafeHwnd() && main->IsWindowEnabled()) {
      SetFocus();
      if (GetFocus() != this) return 0;  // the window with the focus kept it
    }
    if (old->m_pWnd && old->m_pWnd->GetSafeHwnd()) old->m_pWnd->ShowWindow(SW_HIDE);
    if (old->m_pfnSelected) old->m_pfnSelected(old->m_strName, 0);
    const int sub = old->m_subPages.m_nSelected;
    if (sub >= 0 && sub < old->m_subPages.GetCount())
      if (CDesktopSubPage* s = old->m_subPages.GetAt(sub); s->m_pfnSelected)
        s->m_pfnSelected(old->m_strName, s->m_strName, 0);
  }
  m_nSelIndex = index;
  m_nSelId = page->m_nId;
  if (!page->m_pWnd) {
    auto* w = new CDesktopPageWnd(page);
    if (!w->Create(nullptr, L"DesktopPageWnd", WS_CHILD, CRect(0, 0, 100, 10), this, DeskUi::NextControlId())) {
      delete w;
      return 0;
    }
    page->AttachWnd(w, TRUE);
    LayoutChildWindows();
  }
  page->m_pWnd->ShowWindow(SW_SHOW);
  page->m_pWnd->SetFocus();
  if (!m_arrTabRects.IsEmpty()) {
    CRect rc;
    GetClientRect(&rc);
    rc.bottom = m_arrTabRects[m_arrTabRects.GetSize() - 1].bottom;
    InvalidateRect(&rc);
  }
  if (page->m_pfnSelected) page->m_pfnSelected(page->m_strName, 1);
  const int sub = page->m_subPages.m_nSelected;
  if (sub >= 0 && sub < page->m_subPages.GetCount()) {
    CDesktopSubPage* s = page->m_subPages.GetAt(sub);
    if (s->m_pfnSelected) {
      s->m_pfnSelected(page->m_strName, s->m_strName, 1);
      CDesktopPart* middle = s->m_arrParts[DeskUi::ePartMiddle];
      middle->m_controls.m_bModified = TRUE;
      middle->Refresh();
    }
    s->PushData();
  }
  page->m_pPart->Refresh();
  page->m_pPart->PushData();
  return 1;
}

LRESULT CDesktopTabCtrl::OnRefresh(WPARAM, LPARAM) {
  if (m_pObject->m_bModified) ClearTabs();
  if (m_nSelIndex < 0 || m_nSelIndex >= m_pObject->GetCount() || m_pObject->GetAt(m_nSelIndex)->m_nId != m_nSelId) {
    m_nSelIndex = -1;
    m_nSelId = 0;
  }
  if (m_arrTabBitmaps.IsEmpty()) CreateChildWindows();
  m_pObject->m_bModified = FALSE;
  if (m_nSelIndex < 0 && m_pObject->GetCount() > 0) SendMessage(WM_DESKTOP_SELECT, 0);
  CRect rc;
  GetClientRect(&rc);
  OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
  Invalidate();
  LayoutChildWindows();
  return 0;
}

LRESULT CDesktopTabCtrl::OnThemeChanged(WPARAM, LPARAM) {
  m_pObject->m_bModified = TRUE;
  SendMessage(WM_DESKTOP_REFRESH, reinterpret_cast<WPARAM>(this));
  return 0;
}

BOOL CDesktopTabCtrl::PreTranslateMessage(MSG* pMsg) {
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->RelayEvent(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- CDesktopTopContainer

IMPLEMENT_DYNAMIC(CDesktopTopContainer, CWnd)

BEGIN_MESSAGE_MAP(CDesktopTopContainer, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_SHOWWINDOW()
ON_WM_SETCURSOR()
ON_WM_TIMER()
ON_MESSAGE(WM_THEMECHANGED, &CDesktopTopContainer::OnThemeChanged)
ON_MESSAGE(WM_DESKTOP_REFRESH, &CDesktopTopContainer::OnRefresh)
END_MESSAGE_MAP()

CDesktopTopContainer::CDesktopTopContainer(CDesktopPages* pPages)
    : CWndEx<CDesktopPages>(pPages), m_pContainerPart(new CDesktopPart(DeskUi::ePartBottom)) {}

CDesktopTopContainer::~CDesktopTopContainer() {
  RemoveFocusBackHook();
  if (GetSafeHwnd()) DestroyWindow();
  if (m_pObject && m_pObject->m_pWnd == m_pTabCtrl) m_pObject->ForgetWnd();
  if (m_pTabCtrl && m_pTabCtrl->GetSafeHwnd()) m_pTabCtrl->DestroyWindow();
  delete m_pTabCtrl;
  delete m_pContainerPart;
}

BOOL CDesktopTopContainer::IsHookInstalled() { return g_hook != nullptr; }

int CDesktopTopContainer::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (DesignInt(Design::eClickSound)) SetTimer(1025, 500);
  return CreateChildWindows() ? 0 : -1;
}

void CDesktopTopContainer::OnDestroy() {
  // No hook may outlive the container: it would call into freed state.
  RemoveFocusBackHook();
  CWnd::OnDestroy();
}

int CDesktopTopContainer::CreateChildWindows() {
  if (!m_pTabCtrl) {
    auto* tab = new CDesktopTabCtrl(m_pObject);
    if (!tab->Create(nullptr, L"DesktopTabCtrl", WS_CHILD, CRect(0, 0, 100, 10), this, DeskUi::NextControlId())) {
      delete tab;
      return 0;
    }
    m_pTabCtrl = tab;
    m_pObject->AttachWnd(tab, FALSE);
  }
  if (!m_pContainerPart->m_pWnd) {
    auto* part = new CDesktopPartWnd(m_pContainerPart);
    if (!part->Create(nullptr, L"DesktopPartWnd", WS_CHILD, CRect(0, 0, 100, 10), this, DeskUi::NextControlId())) {
      delete part;
      return 0;
    }
    m_pContainerPart->AttachWnd(part, TRUE);
  }
  return 1;
}

void CDesktopTopContainer::LayoutChildWindows() {
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty() || rc == CRect(0, 0, 100, 10) || !m_pTabCtrl) return;
  int tabBottom = rc.bottom;
  if (auto* part = dynamic_cast<CDesktopPartWnd*>(m_pContainerPart->m_pWnd); part && part->GetSafeHwnd()) {
    const int h = part->GetContentHeight();
    if (h > 0) {
      CRect r = rc;
      r.DeflateRect(3, 3);
      r.top = std::max(0, int(r.bottom - h));
      part->MoveWindow(&r);
      part->ShowWindow(SW_SHOW);
      tabBottom = r.top - 3;
    } else {
      part->ShowWindow(SW_HIDE);
    }
  }
  m_pTabCtrl->MoveWindow(rc.left, rc.top, rc.Width(), tabBottom - rc.top);
}

void CDesktopTopContainer::ShowChildWindows(BOOL bShow) {
  if (m_pTabCtrl) m_pTabCtrl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  if (m_pContainerPart->m_pWnd) m_pContainerPart->m_pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CDesktopTopContainer::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  LayoutChildWindows();
}

void CDesktopTopContainer::OnShowWindow(BOOL bShow, UINT nStatus) {
  CWnd::OnShowWindow(bShow, nStatus);
  if (!bShow) return;
  LayoutChildWindows();
  ShowChildWindows(TRUE);
}

void CDesktopTopContainer::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const COLORREF fill = COLORREF(DesignInt(Design::eColorTopBack));
  dc.FillSolidRect(CRect(rc.left, rc.top, rc.right, 40), fill);
  if (m_pTabCtrl && m_pTabCtrl->GetSafeHwnd()) {
    CRect t;
    m_pTabCtrl->GetWindowRect(&t);
    ScreenToClient(&t);
    dc.FillSolidRect(CRect(rc.left, t.bottom - 3, rc.right, rc.bottom), fill);
  }
}

LRESULT CDesktopTopContainer::OnRefresh(WPARAM wParam, LPARAM) {
  if (m_pTabCtrl && reinterpret_cast<CObject*>(wParam) != m_pTabCtrl)
    m_pTabCtrl->SendMessage(WM_DESKTOP_REFRESH, reinterpret_cast<WPARAM>(this));
  Invalidate();
  LayoutChildWindows();
  return 0;
}

LRESULT CDesktopTopContainer::OnThemeChanged(WPARAM, LPARAM) {
  if (CDesktopDesignBase* d = DeskUi::CurrentDesign()) d->SetPropertyInt(Design::eOption16, 1);
  return 0;
}

void CDesktopTopContainer::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == 1025) {
    KillTimer(1025);
    ::PlaySound(L"", nullptr, SND_ASYNC | SND_FILENAME);
  }
  CWnd::OnTimer(nIDEvent);
}

BOOL CDesktopTopContainer::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message >= WM_KEYDOWN && pMsg->message <= 0x109 && pMsg->wParam != VK_F1) SendMessageToActiveFrame(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

BOOL CDesktopTopContainer::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CWnd* main = AfxGetMainWnd();
  if (!g_hook && main && CWnd::GetForegroundWindow() == main) {
    GetWindowRect(&g_hookRect);
    g_hook = ::SetWindowsHookEx(WH_MOUSE, FocusBackHook, nullptr, GetCurrentThreadId());
    SetFocus();
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
