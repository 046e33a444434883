// Page and subpage windows: the subpage buttons and the selection, the
// stacked three parts with the middle part's scroll bar, and the model side
// of pages and subpages (refresh, data).
#include "DeskUi/DesktopPageWnd.h"

#include "DeskUi/DesktopPartWnd.h"
#include "DeskUi/ImageButtons.h"
#include "DeskUiApp.h"
#include "corebase/FilePath.h"

using DeskUi::DesignInt;

namespace {

constexpr UINT kImageFlags = 0xF00;

CDesktopPartWnd* PartWnd(CDesktopPart* part) { return part ? dynamic_cast<CDesktopPartWnd*>(part->m_pWnd) : nullptr; }

int ContentHeight(CDesktopPart* part) {
  CDesktopPartWnd* w = PartWnd(part);
  return w && w->GetSafeHwnd() ? w->GetContentHeight() : 0;
}

CDesktopPartWnd* MakePartWnd(CDesktopPart* part, CWnd* parent, const CRect& first) {
  auto* w = new CDesktopPartWnd(part);
  if (!w->Create(nullptr, L"DesktopPartWnd", WS_CHILD | WS_VISIBLE, first, parent, DeskUi::NextControlId())) {
    delete w;
    return nullptr;
  }
  part->AttachWnd(w, TRUE);
  return w;
}

bool Shown(CWnd* w) { return w && w->GetSafeHwnd() && (w->GetStyle() & WS_VISIBLE); }

}  // namespace

// ---------------------------------------------------------------- model side

void CDesktopSubPage::Refresh() {
  if (!m_pWnd || !m_pWnd->GetSafeHwnd()) return;
  m_pWnd->SendMessage(WM_DESKTOP_REFRESH, reinterpret_cast<WPARAM>(this));
  for (CDesktopPart* p : m_arrParts) p->Refresh();
}

void CDesktopSubPage::PushData() {
  for (CDesktopPart* p : m_arrParts) p->PushData();
}

void CDesktopPage::Refresh() {
  if (!m_pWnd || !m_pWnd->GetSafeHwnd()) return;
  m_pWnd->SendMessage(WM_DESKTOP_REFRESH, reinterpret_cast<WPARAM>(this));
  for (CDesktopSubPage* s : m_subPages.m_arrItems) s->Refresh();
  m_pPart->Refresh();
}

// ---------------------------------------------------------------- CDesktopSubPageWnd

IMPLEMENT_DYNAMIC(CDesktopSubPageWnd, CWnd)

BEGIN_MESSAGE_MAP(CDesktopSubPageWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_SHOWWINDOW()
ON_MESSAGE(WM_VSCROLL, &CDesktopSubPageWnd::OnVScrollMessage)
ON_MESSAGE(WM_DESKTOP_REFRESH, &CDesktopSubPageWnd::OnRefresh)
END_MESSAGE_MAP()

int CDesktopSubPageWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CStatic holder;
  const UINT holderId = DeskUi::NextControlId();
  if (holder.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, holderId)) {
    const bool complex0 = DeskUi::IsComplexDesign() && DeskUi::ColorScheme() == 0;
    const bool look2020 = complex0 && DesignInt(Design::eStyleVersion) >= 231;
    struct Slot {
      CBitmap* bitmap;
      const wchar_t* base;
      bool has2020;
    };
    const Slot slots[] = {
        {&m_scrollBar.m_bmpUpArrow, L"IDB_VERTICAL_SCROLLBAR_UPARROW", true},
        {&m_scrollBar.m_bmpDownArrow, L"IDB_VERTICAL_SCROLLBAR_DOWNARROW", true},
        {&m_scrollBar.m_bmpChannel, L"IDB_VERTICAL_SCROLLBAR_CHANNEL", true},
        {&m_scrollBar.m_bmpThumb, L"IDB_VERTICAL_SCROLLBAR_THUMB", false},
        {&m_scrollBar.m_bmpThumbTemplate, L"IDB_VERTICAL_SCROLLBAR_THUMB_NO_COLOR", true},
    };
    for (const Slot& s : slots) {
      CString name = DeskUi::AddColorSchemeSuffix(s.base);
      if (look2020 && s.has2020) name += L"_2020";
      if (!s.bitmap->GetSafeHandle()) DeskUi::LoadLibraryBitmap(*s.bitmap, name);
    }
    if (complex0) m_scrollBar.m_clrFrame = 0x232323;
    if (m_scrollBar.CreateFromPlaceholder(0x50000101, this, holderId, DeskUi::NextControlId())) {
      m_scrollBar.m_bGreyCode = FALSE;
      m_nScrollBarWidth = 9;
    }
    holder.DestroyWindow();
  }
  return CreateChildWindows() ? 0 : -1;
}

int CDesktopSubPageWnd::CreateChildWindows() {
  for (CDesktopPart* p : m_pObject->m_arrParts)
    if (!p->m_pWnd) MakePartWnd(p, this, CRect(0, 0, 10, 10));
  return 1;
}

void CDesktopSubPageWnd::LayoutChildWindows() {
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty() || rc == CRect(0, 0, 10, 10)) return;
  CDesktopPart* top = m_pObject->m_arrParts[DeskUi::ePartTop];
  CDesktopPart* middle = m_pObject->m_arrParts[DeskUi::ePartMiddle];
  CDesktopPart* bottom = m_pObject->m_arrParts[DeskUi::ePartBottom];
  int topBottom = 0;
  if (CDesktopPartWnd* w = PartWnd(top)) {
    const int h = ContentHeight(top);
    w->MoveWindow(rc.left + 3, rc.top, rc.Width() - 6, h);
    topBottom = rc.top + h;
  }
  int bottomTop = rc.bottom;
  if (CDesktopPartWnd* w = PartWnd(bottom)) {
    const int h = ContentHeight(bottom);
    bottomTop = rc.bottom - h;
    if (bottomTop < topBottom) bottomTop = topBottom + 3;
    w->MoveWindow(rc.left + 3, bottomTop, rc.Width() - 6, rc.bottom - bottomTop);
  }
  CDesktopPartWnd* mid = PartWnd(middle);
  if (!mid) return;
  const int mTop = topBottom + (top->m_controls.GetCount() > 0 ? 6 : 3);
  int mBottom = bottom->m_controls.GetCount() > 0 ? bottomTop - 6 : rc.bottom - 3;
  if (mBottom < mTop) mBottom = mTop;
  const int right = rc.right - 3 - m_nScrollBarWidth;
  mid->MoveWindow(rc.left + 3, mTop, right - rc.left - 3, mBottom - mTop);
  if (DesignInt(Design::ePostSizeToChildren)) mid->PostMessage(WM_SIZE, 0, 0);
  const bool shown = (GetStyle() & WS_VISIBLE) != 0;
  if (Shown(mid) != shown) ShowChildWindows(shown);
  if (right > rc.left + 3 && m_scrollBar.GetSafeHwnd()) {
    m_scrollBar.MoveWindow(right + 1, mTop, m_nScrollBarWidth, mBottom - mTop);
    CRect mc;
    mid->GetClientRect(&mc);
    const int content = mid->GetContentHeight();
    m_scrollBar.SetRange(0, std::max(0, content - mc.Height()), TRUE);
    m_scrollBar.SetTotal(unsigned(std::max(0, content)));
  }
}

void CDesktopSubPageWnd::ShowChildWindows(BOOL bShow) {
  for (CDesktopPart* p : m_pObject->m_arrParts)
    if (CDesktopPartWnd* w = PartWnd(p)) w->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CDesktopSubPageWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  LayoutChildWindows();
}

void CDesktopSubPageWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  CWnd::OnShowWindow(bShow, nStatus);
  if (!bShow) return;
  LayoutChildWindows();
  ShowChildWindows(TRUE);
}

LRESULT CDesktopSubPageWnd::OnRefresh(WPARAM wParam, LPARAM lParam) {
  auto* sender = dynamic_cast<CDesktopPartWnd*>(reinterpret_cast<CObject*>(wParam));
  CDesktopPartWnd* mid = PartWnd(m_pObject->m_arrParts[DeskUi::ePartMiddle]);
  if (sender && lParam == DeskUi::ePartMiddle && mid) {
    CRect r;
    mid->GetWindowRect(&r);
    ScreenToClient(&r);
    InvalidateRect(&r);
  } else {
    Invalidate();
  }
  LayoutChildWindows();
  return 0;
}

LRESULT CDesktopSubPageWnd::OnVScrollMessage(WPARAM wParam, LPARAM lParam) {
  CDesktopPartWnd* mid = PartWnd(m_pObject->m_arrParts[DeskUi::ePartMiddle]);
  const HWND from = reinterpret_cast<HWND>(lParam);
  if (from && from == m_scrollBar.GetSafeHwnd()) {
    if (mid) mid->SendMessage(WM_VSCROLL, wParam, lParam);
  } else if (m_scrollBar.GetSafeHwnd()) {
    m_scrollBar.SetPosition(HIWORD(wParam), TRUE);
  }
  return 0;
}

void CDesktopSubPageWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const bool complex = DeskUi::IsComplexDesign();
  dc.FillSolidRect(&rc, complex && DeskUi::ColorScheme() == 0 ? COLORREF(DesignInt(Design::eColorWindow))
                                                              : ::GetSysColor(COLOR_BTNFACE));
  if (complex) return;
  if (CDesktopPartWnd* mid = PartWnd(m_pObject->m_arrParts[DeskUi::ePartMiddle])) {
    CRect r;
    mid->GetWindowRect(&r);
    ScreenToClient(&r);
    r.InflateRect(3, 3);
    r.right += m_nScrollBarWidth;
    dc.Draw3dRect(&r, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  }
}

// ---------------------------------------------------------------- CDesktopPageWnd

IMPLEMENT_DYNAMIC(CDesktopPageWnd, CWnd)

BEGIN_MESSAGE_MAP(CDesktopPageWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_SHOWWINDOW()
ON_MESSAGE(WM_DESKTOP_SELECT, &CDesktopPageWnd::OnSelect)
ON_MESSAGE(WM_DESKTOP_REFRESH, &CDesktopPageWnd::OnRefresh)
END_MESSAGE_MAP()

CDesktopPageWnd::~CDesktopPageWnd() {
  DestroyButtons();
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
  delete m_pToolTip;
}

int CDesktopPageWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (DeskUi::IsComplexDesign()) {
    m_nButtonWidth = m_nButtonHeight = DesignInt(Design::eRowHeight);
    m_nButtonSpacing = 4;
  }
  m_pToolTip = new CToolTipCtrl;
  if (m_pToolTip->Create(this, 0)) {
    m_pToolTip->Activate(TRUE);
    m_pToolTip->SetMaxTipWidth(250);
  }
  if (!CreateChildWindows()) return -1;
  return CWnd::OnCreate(lpCreateStruct);
}

int CDesktopPageWnd::CreateChildWindows() {
  if (!m_pObject->m_pPart->m_pWnd && !MakePartWnd(m_pObject->m_pPart, this, CRect(0, 0, 100, 10))) return -1;
  if (m_pObject->m_subPages.GetCount() > 1 && !MakeButtons()) return 0;
  m_pObject->m_subPages.m_bModified = FALSE;
  return 1;
}

void CDesktopPageWnd::DestroyButtons() {
  for (CDesktopButton* b : m_arrButtons) {
    if (b->GetSafeHwnd()) b->DestroyWindow();
    delete b;
  }
  m_arrButtons.RemoveAll();
  m_mapCommandToIndex.RemoveAll();
}

BOOL CDesktopPageWnd::MakeButtons() {
  DestroyButtons();
  const int count = m_pObject->m_subPages.GetCount();
  if (!m_pImageList && count > 0)
    m_pImageList = DeskUi::LoadImageList(CFilePath(m_pObject->m_subPages.GetAt(0)->m_image.strFile), 16, 16);
  for (int i = 0; i < count; ++i) {
    CDesktopSubPage* sub = m_pObject->m_subPages.GetAt(i);
    auto* b = new CDesktopButton;
    const UINT id = DeskUi::NextControlId();
    if (!b->Create(L"", WS_CHILD, CRect(0, 0, 0, 0), this, id)) {
      delete b;
      return FALSE;
    }
    m_arrButtons.Add(b);
    m_mapCommandToIndex[int(id)] = i;
    b->SetBitmapImageList(m_pImageList, kImageFlags);
    b->SetBitmapImageIndex(i);
    b->SetActAsSwitch(TRUE);
    if (m_pToolTip && m_pToolTip->GetSafeHwnd() && !sub->m_strToolTip.IsEmpty())
      m_pToolTip->AddTool(b, DeskUi::ToolTipText(sub->m_strToolTip));
  }
  return TRUE;
}

void CDesktopPageWnd::LayoutChildWindows() {
  if (m_pObject->m_subPages.m_bModified) return;
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(m_nMargin, m_nMargin);
  CRect part(0, 0, 0, 0);
  if (CDesktopPartWnd* w = PartWnd(m_pObject->m_pPart)) {
    const int h = w->GetContentHeight();
    if (h > 0) {
      part = rc;
      part.left += m_nInset;
      part.right -= m_nInset;
      part.bottom = part.top + h;
      w->MoveWindow(&part);
      w->ShowWindow(SW_SHOW);
    } else {
      w->ShowWindow(SW_HIDE);
    }
  }
  int areaTop = part.bottom + m_nInset;
  if (!m_arrButtons.IsEmpty()) {
    int x = part.left + 3;
    const int y = part.bottom + m_nButtonSpacing;
    for (CDesktopButton* b : m_arrButtons) {
      b->MoveWindow(x, y, m_nButtonWidth, m_nButtonHeight);
      x += m_nButtonWidth + m_nButtonSpacing;
    }
    areaTop = y + m_nButtonHeight + m_nButtonSpacing;
  }
  const bool post = DesignInt(Design::ePostSizeToChildren) != 0;
  for (CDesktopSubPage* s : m_pObject->m_subPages.m_arrItems) {
    if (!s->m_pWnd || !s->m_pWnd->GetSafeHwnd()) continue;
    s->m_pWnd->MoveWindow(rc.left, areaTop, rc.Width(), rc.bottom - areaTop);
    if (post) s->m_pWnd->PostMessage(WM_SIZE, 0, 0);
  }
}

void CDesktopPageWnd::ShowChildWindows(BOOL bShow) {
  for (CDesktopButton* b : m_arrButtons) b->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CDesktopPageWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  LayoutChildWindows();
}

void CDesktopPageWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  CWnd::OnShowWindow(bShow, nStatus);
  if (!bShow) return;
  SendMessage(WM_DESKTOP_SELECT, WPARAM(m_nSelIndex < 0 ? 0 : m_nSelIndex));
  ShowChildWindows(TRUE);
}

LRESULT CDesktopPageWnd::OnSelect(WPARAM wParam, LPARAM) {
  CDesktopSubPages& subs = m_pObject->m_subPages;
  const int index = int(wParam);
  if (subs.m_bModified || index < 0 || index >= subs.GetCount()) return 0;
  const CString page = m_pObject->m_strName;
  if (m_nSelIndex >= 0 && m_nSelIndex < subs.GetCount()) {
    CDesktopSubPage* old = subs.GetAt(m_nSelIndex);
    if (m_nSelIndex == index && old->m_nId == m_nSelId) return 1;
    if (old->m_pWnd && old->m_pWnd->GetSafeHwnd()) old->m_pWnd->ShowWindow(SW_HIDE);
    if (m_nSelIndex < m_arrButtons.GetSize()) m_arrButtons[m_nSelIndex]->SetSwitchStatus(FALSE);
    if (old->m_pfnSelected) old->m_pfnSelected(page, old->m_strName, 0);
  }
  CDesktopSubPage* sub = subs.GetAt(index);
  m_nSelIndex = index;
  m_nSelId = sub->m_nId;
  subs.m_nSelected = index;
  if (sub->m_pWnd) {
    if (sub->m_pfnSelected) {
      sub->m_pfnSelected(page, sub->m_strName, 1);
      CDesktopPart* middle = sub->m_arrParts[DeskUi::ePartMiddle];
      middle->m_controls.m_bModified = TRUE;
      middle->Refresh();
    }
  } else {
    auto* w = new CDesktopSubPageWnd(sub);
    if (!w->Create(nullptr, L"DesktopSubPageWnd", WS_CHILD, CRect(0, 0, 100, 10), this, DeskUi::NextControlId())) {
      delete w;
      return 0;
    }
    sub->AttachWnd(w, TRUE);
    LayoutChildWindows();
    if (index != 0 && sub->m_pfnSelected) sub->m_pfnSelected(page, sub->m_strName, 1);
  }
  if (sub->m_pWnd && sub->m_pWnd->GetSafeHwnd()) sub->m_pWnd->ShowWindow(SW_SHOW);
  if (index < m_arrButtons.GetSize()) m_arrButtons[index]->SetSwitchStatus(TRUE);
  sub->PushData();
  return 1;
}

LRESULT CDesktopPageWnd::OnRefresh(WPARAM, LPARAM) {
  CDesktopSubPages& subs = m_pObject->m_subPages;
  if (subs.m_bModified) DestroyButtons();
  if (m_nSelIndex < 0 || m_nSelIndex >= subs.GetCount() || subs.GetAt(m_nSelIndex)->m_nId != m_nSelId) {
    m_nSelIndex = -1;
    m_nSelId = 0;
    subs.m_nSelected = -1;
  }
  if (m_arrButtons.IsEmpty() && subs.GetCount() >= 2) {
    MakeButtons();
    ShowChildWindows((GetStyle() & WS_VISIBLE) != 0);
    if (m_nSelIndex >= 0 && m_nSelIndex < m_arrButtons.GetSize()) m_arrButtons[m_nSelIndex]->SetSwitchStatus(TRUE);
  }
  subs.m_bModified = FALSE;
  if (m_nSelIndex < 0 && subs.GetCount() > 0) SendMessage(WM_DESKTOP_SELECT, 0);
  Invalidate();
  LayoutChildWindows();
  return 0;
}

BOOL CDesktopPageWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (m_pObject->m_subPages.m_bModified) return FALSE;
  if (nCode == CN_COMMAND && !pHandlerInfo) {
    DeskUi::PlayClickSoundIfOn();
    int index = -1;
    if (m_mapCommandToIndex.Lookup(int(nID), index)) SendMessage(WM_DESKTOP_SELECT, WPARAM(index));
  }
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CDesktopPageWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->RelayEvent(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

void CDesktopPageWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, COLORREF(DesignInt(Design::eColorWindow)));
}
