// The workbench pane: pages and their show counts, module buttons, element
// trees, the selection of elements and modules, copy and paste of elements.
#include "WorkBench.h"

#include <afx/ui/monitor.h>
#include <afx/ui/mouse.h>
#include <afx/ui/pictures.h>
#include <calcbase/VisualManager.h>
#include <corebase/BetaCode.h>
#include <corebase/DataTree.h>
#include <corebase/Localizer.h>

#include <algorithm>

#include "DeskText.h"

namespace {
CWorkBenchBar* g_bar = nullptr;
constexpr UINT kMsgShowModules = 1240;
constexpr int kTabHeight = 24;
// The tool-tip text requests, wide and narrow.
constexpr UINT kTipNeedTextWide = TTN_NEEDTEXT;
constexpr UINT kTipNeedTextNarrow = TTN_FIRST;

// The image of a page without its own bitmap.
int PageImage(unsigned type) {
  switch (type) {
    case kPageBuilding: return 1;
    case kPageRiser: return 2;
    case kPageMasterTables: return 3;
    case kPageRestore: return 4;
    case kPageProjectData: return 5;
    default: return 0;
  }
}

COLOR16 C16(int c) { return static_cast<COLOR16>(c << 8); }
constexpr int kTreeImages = 0;  // kTreeImages
constexpr DWORD kNoParentNotify = 0x4;

CProElement* Topmost(CProElement* e) {
  while (e && e->GetParent()) e = e->GetParent();
  return e;
}
}  // namespace

int GetModuleTypeOrder(unsigned type) {
  struct Rank {
    unsigned type;
    int plain, glimpax;
  };
  static const Rank ranks[] = {{16, 0, 0},       {32, 10, 20},     {48, 20, 130},    {64, 30, 140},    {80, 40, 210},
                               {96, 50, 150},    {97, 60, 230},    {128, 70, 160},   {129, 80, 240},   {160, 90, 330},
                               {176, 100, 340},  {192, 110, 350},  {208, 120, 360},  {224, 130, 370},  {240, 14, 110},
                               {256, 150, 610},  {512, 160, 310},  {592, 170, 320},  {768, 45, 220},   {800, 190, 410},
                               {816, 200, 420},  {832, 210, 430},  {848, 220, 440},  {864, 230, 510},  {880, 24, 520},
                               {1024, 250, 530}, {1280, 260, 620}, {1536, 270, 620}, {65696, 280, 700}};
  const bool glimpax = BetaCode::Check(L"GLIMPAX") != 0;
  for (const Rank& r : ranks)
    if (r.type == type) return glimpax ? r.glimpax : r.plain;
  return 9990;
}

UINT PronodeFormat(const CString& classKey) { return RegisterClipboardFormat(L"PRONODE_" + classKey); }

// ---- module buttons

IMPLEMENT_DYNCREATE(CWbModuleAktivButton, CMFCToolBarButton)

void CWbModuleAktivButton::OnDraw(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL, BOOL, BOOL bHighlight,
                                  BOOL, BOOL) {
  if (!pDC) return;
  if (bHighlight || (m_dwState & 0x20000)) {
    pDC->FillSolidRect(&rect, (m_dwState & 0x20000) ? RGB(180, 210, 240) : RGB(220, 235, 250));
    pDC->Draw3dRect(&rect, RGB(120, 160, 200), RGB(120, 160, 200));
  }
  if (pImages && GetImage() >= 0) pImages->Draw(pDC, GetImage(), rect.TopLeft());
}

CSize CWbModuleAktivButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
  if (!IsVisible()) return CSize(0, 0);
  if (IsSeparator()) return sizeDefault;
  CSize size = sizeDefault;
  if (GetImage() < 0) size.cx = m_bLocked ? 6 : 0;
  if (!m_strText.IsEmpty() && pDC) {
    CRect r(0, 0, sizeDefault.cx * 3, sizeDefault.cy);
    pDC->DrawText(m_strText, &r, DT_CALCRECT | DT_CENTER | DT_NOPREFIX);
    const int textWidth = r.Width() + 4;
    size.cx = std::max(textWidth, static_cast<int>(size.cx)) + 12;
    size.cy = r.Height() + 11;
  }
  (void)bHorz;
  return size;
}

// ---- the icon bar of the page-button control

IMPLEMENT_DYNAMIC(CWorkBenchBarToolBar, CMFCToolBar)

BEGIN_MESSAGE_MAP(CWorkBenchBarToolBar, CMFCToolBar)
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BOOL CWorkBenchBarToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint p;
  ::GetCursorPos(&p);
  ScreenToClient(&p);
  for (int i = 0; i < GetCount(); ++i)
    if (CMFCToolBarButton* b = GetButton(i); b && b->IsVisible() && b->Rect().PtInRect(p)) {
      ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
      return TRUE;
    }
  return CMFCToolBar::OnSetCursor(pWnd, nHitTest, message);
}

void CWorkBenchBarToolBar::OnCustomizeMode(BOOL bSet) {
  if (m_hWnd) EnableWindow(!bSet);
}

BOOL CWorkBenchBarToolBar::OnClickButton(int i) {
  auto it = m_buttonToTab.find(i);
  auto* tabs = dynamic_cast<CWorkBenchBarTabCtrl*>(GetParent());
  if (it == m_buttonToTab.end() || !tabs) return FALSE;
  // Activating rebuilds this bar's buttons and map.
  const int tab = it->second;
  tabs->SetActiveTab(tab);
  if (tabs->GetParentFrame()) tabs->FireChangeActiveTab(tab);
  return TRUE;
}

void CWorkBenchBarToolBar::UpdateChecks(int activeTab) {
  for (auto [button, tab] : m_buttonToTab) {
    CMFCToolBarButton* b = GetButton(button);
    if (!b) continue;
    b->m_nStyle |= TBBS_CHECKBOX;
    b->SetVisible(true);
    b->m_nStyle = tab == activeTab ? (b->m_nStyle | TBBS_CHECKED) : (b->m_nStyle & ~TBBS_CHECKED);
  }
}

void CWorkBenchBarToolBar::PlaceButtons(CSize image) {
  const int w = image.cx ? image.cx : 16, h = image.cy ? image.cy : 16;
  const int bw = w + 10, bh = h + 14;
  CRect client;
  GetClientRect(&client);
  const int hidden = GetCount() - (client.Width() + 2) / (bw - 2);
  int x = client.right + 2;
  for (int i = 0; i < GetCount(); ++i) {
    if (i < hidden) {
      GetButton(i)->SetRect(CRect());
      continue;
    }
    x = x + 2 - bw;
    GetButton(i)->SetRect(CRect(x, -1, x + bw, bh));
  }
  Invalidate();
}

// ---- the page-button control

IMPLEMENT_DYNAMIC(CWorkBenchBarTabCtrl, CMFCBaseTabCtrl)
BEGIN_MESSAGE_MAP(CWorkBenchBarTabCtrl, CMFCBaseTabCtrl)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_MESSAGE(0x001F /* WM_CANCELMODE */, &CWorkBenchBarTabCtrl::OnCancelModeMessage)
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BOOL CWorkBenchBarTabCtrl::Create(CWnd* pParent, const CRect& rect, UINT nID) {
  if (!CWnd::Create(L"AfxTabCtrl", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParent,
                    nID))
    return FALSE;
  SetTabsHeight(kTabHeight);
  m_dropTarget.Register(this);
  if (!m_toolBar.Create(this, WS_CHILD | WS_VISIBLE, 0xE800)) return FALSE;
  RecalcLayout();
  return TRUE;
}

CSize CWorkBenchBarTabCtrl::ToolImageSize() const {
  if (m_sizeToolImage.cx > 0 && m_sizeToolImage.cy > 0) return m_sizeToolImage;
  int cx = 0, cy = 0;
  if (m_pImages && m_pImages->GetSafeHandle()) m_pImages->GetIconSize(cx, cy);
  if (cx == 0 && cy == 0) return CSize(16, 16);
  return CSize(cx, cy);
}

void CWorkBenchBarTabCtrl::RecalcLayout() {
  if (!m_hWnd || GetTabsHeight() == 0) return;
  const int tabH = GetTabsHeight();
  const int T = ToolImageSize().cy + 12;
  CRect R;
  GetClientRect(&R);
  R.DeflateRect(m_nBorder + 1, m_nBorder + 1);
  m_rcWindow = R;
  const int V = GetVisibleTabsNum();
  if (m_nStacked == -1) m_nStacked = V;
  m_nStacked = std::min(m_nStacked, V);
  m_nMaxStacked = std::min(V, std::max(0, (R.Height() - tabH - T) / (2 * tabH)));
  const int y0 = R.bottom - tabH * std::min(m_nMaxStacked, m_nStacked) - T;
  m_rcSplitter = CRect(R.left, y0 - 8, R.right, y0);
  m_rcWindow.bottom = m_rcSplitter.top;
  int y = y0;
  for (Tab& tab : m_tabs) {
    if (!tab.visible || y >= R.bottom - T) {
      tab.rect = CRect();
      continue;
    }
    tab.rect = CRect(R.left, y, R.right + 1, y + tabH);
    y += tabH;
  }
  for (int i = 0; i < GetTabsNum(); ++i) {
    CWnd* w = m_tabs[size_t(i)].wnd;
    if (!w || !w->m_hWnd) continue;
    if (i == m_iActiveTab) {
      CRect now;
      w->GetWindowRect(&now);
      ScreenToClient(&now);
      if (now != m_rcWindow) w->MoveWindow(&m_rcWindow);
      w->ShowWindow(SW_SHOW);
    } else {
      w->ShowWindow(SW_HIDE);
    }
  }
  if (m_toolBar.m_hWnd) {
    m_toolBar.MoveWindow(R.left, R.bottom - T, R.Width(), T);
    m_toolBar.ShowWindow(SW_SHOWNOACTIVATE);
    RebuildToolBar();
  }
  Invalidate();
}

void CWorkBenchBarTabCtrl::RebuildToolBar() {
  m_toolBar.RemoveAllButtons();
  m_toolBar.m_buttonToTab.clear();
  const CSize s = ToolImageSize();
  m_toolBar.SetLockedSizes(CSize(s.cx + 6, s.cy + 14), s);
  m_toolBar.GetImages().Clear();
  int added = 0;
  for (int t = 0; t < GetTabsNum(); ++t) {
    const Tab& tab = m_tabs[size_t(t)];
    if (!tab.visible || !tab.rect.IsRectEmpty()) continue;
    CMFCToolBarButton button(kFirstPageToolButton + added, added, tab.label);
    m_toolBar.InsertButton(button);
    m_toolBar.m_buttonToTab[added] = t;
    if (m_pImages) m_toolBar.GetImages().AddFrom(*m_pImages, tab.image);
    ++added;
  }
  m_toolBar.UpdateChecks(m_iActiveTab);
  m_toolBar.PlaceButtons(s);
}

BOOL CWorkBenchBarTabCtrl::SetActiveTab(int iTab) {
  if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
  if (iTab == m_iActiveTab) return TRUE;
  if (CWnd* old = GetTabWnd(m_iActiveTab); old && old->m_hWnd) old->ShowWindow(SW_HIDE);
  m_iActiveTab = iTab;
  RecalcLayout();
  if (CWnd* w = GetTabWnd(iTab); w && w->m_hWnd) {
    w->ShowWindow(SW_SHOW);
    w->BringWindowToTop();
    w->MoveWindow(m_rcWindow.left, m_rcWindow.top, m_rcWindow.Width() + 1, m_rcWindow.Height());
    w->MoveWindow(&m_rcWindow);
  }
  if (CWnd* bar = GetParent()) {
    bar->SetWindowText(GetTabLabel(iTab));
    bar->Invalidate();
  }
  Invalidate();
  return TRUE;
}

void CWorkBenchBarTabCtrl::OnSize(UINT, int, int) { RecalcLayout(); }

void CWorkBenchBarTabCtrl::OnLButtonDown(UINT, CPoint point) {
  if (m_checkView && !m_checkView()) return;
  if (m_rcSplitter.PtInRect(point)) {
    m_bTracking = true;
    SetCapture();
    return;
  }
  for (int i = 0; i < GetTabsNum(); ++i) {
    if (!m_tabs[size_t(i)].rect.PtInRect(point)) continue;
    SetActiveTab(i);
    FireChangeActiveTab(i);
    return;
  }
}

void CWorkBenchBarTabCtrl::OnMouseMove(UINT, CPoint point) {
  if (!m_bTracking || GetTabsHeight() == 0 || m_nStacked == -1) return;
  const int step = (m_rcSplitter.top - point.y) / GetTabsHeight();
  if (step == 0) return;
  const int n = std::clamp(m_nStacked + step, 0, GetVisibleTabsNum());
  if (n == m_nStacked) return;
  m_nStacked = n;
  m_bGuard = true;
  RecalcLayout();
  m_bGuard = false;
  // The cursor follows to the middle of the new splitter band.
  CPoint middle(point.x, m_rcSplitter.top + m_rcSplitter.Height() / 2);
  ClientToScreen(&middle);
  ::SetCursorPos(middle.x, middle.y);
}

BOOL CWorkBenchBarTabCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint p;
  ::GetCursorPos(&p);
  ScreenToClient(&p);
  if (m_rcSplitter.PtInRect(p)) {
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
    return TRUE;
  }
  for (const Tab& t : m_tabs)
    if (t.rect.PtInRect(p)) {
      ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
      return TRUE;
    }
  return CMFCBaseTabCtrl::OnSetCursor(pWnd, nHitTest, message);
}

DROPEFFECT CWorkBenchBarTabCtrl::CPageDropTarget::OnDragOver(CWnd*, COleDataObject* pData, DWORD dwKeyState,
                                                             CPoint point) {
  if (!pData || !pData->IsDataAvailable(CMFCToolBar::GetButtonFormat())) return DROPEFFECT_NONE;
  return m_tabs.OnDragOver(point, dwKeyState);
}

DWORD CWorkBenchBarTabCtrl::OnDragOver(CPoint point, DWORD keyState) {
  for (int i = 0; i < GetTabsNum(); ++i) {
    if (m_tabs[size_t(i)].rect.IsRectEmpty() || !m_tabs[size_t(i)].rect.PtInRect(point)) continue;
    if (GetActiveTab() != i) {
      SetActiveTab(i);
      FireChangeActiveTab(i);
    }
    return (keyState & MK_CONTROL) ? kDropCopy : kDropMove;
  }
  return kDropNone;
}

void CWorkBenchBarTabCtrl::OnLButtonUp(UINT, CPoint) {
  if (!m_bTracking) return;
  m_bTracking = false;
  ::ReleaseCapture();
}

void CWorkBenchBarTabCtrl::OnCancelMode() {
  if (m_bTracking) ::ReleaseCapture();
  m_bTracking = false;
}

void CWorkBenchBarTabCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const COLORREF shadow = RGB(160, 160, 160);
  dc.FillSolidRect(&client, shadow);
  CRect inner = client;
  inner.DeflateRect(1, 1);
  dc.FillSolidRect(&inner, RGB(250, 250, 250));
  dc.FillSolidRect(m_rcWindow.left - 1, m_rcWindow.bottom, m_rcWindow.Width() + 2, 1, shadow);
  const bool many = GetVisibleTabsNum() > 1;
  // The style's look when the desktop's visual manager is in use.
  CHtVisualManager* look = CHtVisualManager::Get();
  CPoint mouse;
  ::GetCursorPos(&mouse);
  ScreenToClient(&mouse);
  for (int i = 0; i < GetTabsNum() && many; ++i) {
    const Tab& tab = m_tabs[size_t(i)];
    if (tab.rect.IsRectEmpty()) continue;
    const bool pressed = i == m_iActiveTab, hot = tab.rect.PtInRect(mouse) != FALSE;
    if (look) {
      look->OnFillPageButton(&dc, tab.rect, hot, pressed);
    } else {
      dc.FillSolidRect(&tab.rect, pressed ? RGB(204, 228, 247) : RGB(236, 236, 236));
      dc.Draw3dRect(&tab.rect, shadow, shadow);
    }
    int cx = 0, cy = 0;
    if (m_pImages && m_pImages->GetSafeHandle()) m_pImages->GetIconSize(cx, cy);
    if (cx && tab.rect.Width() >= cx + 4 && tab.image >= 0)
      m_pImages->Draw(&dc, tab.image, CPoint(tab.rect.left + 4, tab.rect.top + (tab.rect.Height() - cy) / 2), 0);
    CRect text(tab.rect.left + cx + 8, tab.rect.top, tab.rect.right, tab.rect.bottom);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(look ? look->GetPageButtonTextColor(hot, pressed) : RGB(0, 0, 0));
    dc.DrawText(tab.label, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  if (look)
    look->OnDrawPageSplitter(&dc, m_rcSplitter);
  else if (!m_rcSplitter.IsRectEmpty())
    dc.FillSolidRect(&m_rcSplitter, RGB(214, 219, 233));
}

// ---- the slim scroll bar

void CSlimScrollBar::SetUp(const CRect& client, int contentHeight, int visibleHeight, int stepSize) {
  content = contentHeight;
  visible = visibleHeight;
  step = stepSize == 0 ? 1 : stepSize;
  if (content < visible + pos) pos = std::max(0, content - visible);
  strip = CRect(client.right - 10, client.top, client.right, client.bottom);
  track = CRect(strip.left + 1, strip.top + 10, strip.right - 1, strip.bottom - 10);
  scale = content > 0 ? double(client.Height() - 20) / content : 1;
  thumb = CRect(track.left, track.top + int(pos * scale), track.right, track.top + int(pos * scale) + ThumbHeight());
  shown = content > visible;
}

bool CSlimScrollBar::Step(int direction) {
  const int old = pos;
  int p = pos + direction * step;
  if (p < 0) {
    p = 0;
  } else {
    p = p / step * step;
    p = std::min(p, std::max(0, content - visible));
  }
  pos = p;
  return pos != old;
}

// ---- the overview page

IMPLEMENT_DYNCREATE(CWorkBenchPaneMU, CView)
BEGIN_MESSAGE_MAP(CWorkBenchPaneMU, CView)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CWorkBenchBar* CWorkBenchPaneMU::Bar() const { return CWorkBenchBar::Get(); }

void CWorkBenchPaneMU::RecalcRows() {
  CWorkBenchBar* bar = Bar();
  if (!bar || !m_hWnd) return;
  if (m_images.GetCount() == 0) {
    // The module on and off icons, and the third one.
    m_images.SetImageSize(CSize(24, 24));
    for (int id : {4086, 4087}) {
      CBitmap bitmap;
      if (AfxLoadBitmapResource(bitmap, nullptr, MAKEINTRESOURCE(id))) m_images.AddBitmap(bitmap, RGB(255, 0, 255));
    }
  }
  if (m_textHeight == 0) {
    CClientDC dc(const_cast<CWorkBenchPaneMU*>(this));
    m_textHeight = std::max(1, static_cast<int>(dc.GetTextExtent(CString(L"S")).cy));
  }
  CRect area;
  GetClientRect(&area);
  std::vector<CWbModuleAktivButton*> shown;
  for (const auto& b : bar->Modules())
    if (b->m_pModuleItem && (b->m_pModuleItem->key & 0xFF0000) == 0) shown.push_back(b.get());
  if (int(shown.size()) * (2 * m_textHeight + 8) > area.Height()) area.right -= 10;
  const bool glimpax = BetaCode::Check(L"GLIMPAX") != 0;
  int y = 0, previousRank = -1;
  for (const auto& b : bar->Modules()) {
    if (std::find(shown.begin(), shown.end(), b.get()) == shown.end()) {
      b->SetRow(CRect());
      b->m_rcText = CRect();
      continue;
    }
    const int rank = GetModuleTypeOrder(b->m_pModuleItem->key);
    if (glimpax && previousRank >= 0 && rank / 100 > previousRank / 100) y += 20;
    previousRank = rank;
    const CRect row(area.left, y, area.right, y + 2 * m_textHeight + 4);
    b->SetRow(row);
    b->m_rcText = CRect(row.left + 24, row.top, row.right, row.bottom);
    y = row.bottom;
  }
  CRect client;
  GetClientRect(&client);
  m_scroll.SetUp(client, y, client.Height(), 2 * m_textHeight + 8);
  m_rowsOutOfDate = false;
}

void CWorkBenchPaneMU::OnSize(UINT, int, int) {
  m_rowsOutOfDate = true;
  RecalcRows();
}

void CWorkBenchPaneMU::OnPaint() {
  CPaintDC dc(this);
  if (m_rowsOutOfDate) RecalcRows();
  CRect client;
  GetClientRect(&client);
  // A horizontal gradient, its first tenth flat.
  const COLORREF from = RGB(232, 240, 250), to = RGB(190, 210, 235);
  const int flat = client.Width() / 10;
  dc.FillSolidRect(client.left, client.top, flat, client.Height(), from);
  TRIVERTEX v[2] = {
      {client.left + flat, client.top, C16(GetRValue(from)), C16(GetGValue(from)), C16(GetBValue(from)), 0},
      {client.right, client.bottom, C16(GetRValue(to)), C16(GetGValue(to)), C16(GetBValue(to)), 0}};
  GRADIENT_RECT gr{0, 1};
  dc.GradientFill(v, 2, &gr, 1, GRADIENT_FILL_RECT_H);
  CWorkBenchBar* bar = Bar();
  if (!bar) return;
  const int dy = m_scroll.shown ? -m_scroll.pos : 0;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  for (const auto& b : bar->Modules()) {
    if (b->Row().IsRectEmpty() || !b->m_pModuleItem) continue;
    b->SetImage(b->m_pModuleItem->getIsAktiv() ? 0 : 1);
    CRect row = b->Row();
    row.OffsetRect(0, dy);
    if (b->IsVisible()) b->OnDraw(&dc, row, &m_images, TRUE, FALSE, b.get() == m_pHovered);
    const CString& text = b->m_pModuleItem->caption;
    const int nl = text.Find(L'\n');
    const CString name = nl >= 0 ? text.Left(nl) : text, description = nl >= 0 ? text.Mid(nl + 1) : CString();
    CRect tr = b->m_rcText;
    tr.OffsetRect(0, dy);
    CRect line(tr.left, tr.top, tr.right - 2, tr.top + m_textHeight);
    dc.DrawText(name, &line, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    line.OffsetRect(0, m_textHeight - 2);
    dc.DrawText(description, &line, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  if (m_scroll.shown) {
    dc.FillSolidRect(&m_scroll.strip, RGB(214, 219, 233));
    dc.FillSolidRect(&m_scroll.track, RGB(255, 255, 255));
    CRect t = m_scroll.thumb;
    t.DeflateRect(0, 2);
    dc.FillSolidRect(&t, RGB(120, 140, 170));
  }
}

void CWorkBenchPaneMU::OnMouseMove(UINT, CPoint point) {
  CWorkBenchBar* bar = Bar();
  if (!bar) return;
  if (m_scroll.dragging) {
    const int p = m_scroll.dragStartPos + int((point.y - m_scroll.dragStartY) / m_scroll.scale);
    if (p >= 0 && m_scroll.content >= p + int(m_scroll.ThumbHeight() / m_scroll.scale)) m_scroll.pos = p;
    RecalcRows();
    Invalidate();
    return;
  }
  const int dy = m_scroll.shown ? -m_scroll.pos : 0;
  CWbModuleAktivButton* hovered = nullptr;
  CWbModuleAktivButton* textHovered = nullptr;
  bool repaint = false;
  for (const auto& b : bar->Modules()) {
    CRect text = b->m_rcText, row = b->Row();
    text.OffsetRect(0, dy);
    row.OffsetRect(0, dy);
    const bool overText = text.PtInRect(point) != FALSE;
    if (overText != b->m_bTextHovered) repaint = true;
    b->m_bTextHovered = overText;
    if (overText) textHovered = b.get();
    if (b->IsVisible() && row.PtInRect(point)) hovered = b.get();
  }
  m_pTextHovered = textHovered;
  if (hovered != m_pHovered) repaint = true;
  m_pHovered = hovered;
  if (repaint) Invalidate();
}

void CWorkBenchPaneMU::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  SetCapture();
  if (m_pHovered) m_pHovered->m_bPressed = true;
  if (!m_scroll.shown) return;
  const CRect up(m_scroll.track.left, m_scroll.track.top - 10, m_scroll.track.right, m_scroll.track.top);
  const CRect down(m_scroll.track.left, m_scroll.track.bottom, m_scroll.track.right, m_scroll.track.bottom + 10);
  if (up.PtInRect(point)) {
    m_scroll.upPressed = true;
    if (m_scroll.pos > 0) m_scroll.Step(-1);
    SetTimer(kArrowTimer, 600);
  } else if (down.PtInRect(point)) {
    m_scroll.downPressed = true;
    if (m_scroll.pos < m_scroll.content - int(m_scroll.ThumbHeight() / m_scroll.scale)) m_scroll.Step(+1);
    SetTimer(kArrowTimer, 600);
  } else if (m_scroll.thumb.PtInRect(point)) {
    m_scroll.dragging = true;
    m_scroll.dragStartY = point.y;
    m_scroll.dragStartPos = m_scroll.pos;
  }
  RecalcRows();
  Invalidate();
}

void CWorkBenchPaneMU::ArrowStep() {
  if (m_scroll.upPressed && m_scroll.pos > 0) m_scroll.Step(-1);
  if (m_scroll.downPressed) m_scroll.Step(+1);
  RecalcRows();
  Invalidate();
}

void CWorkBenchPaneMU::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kArrowTimer) return;
  if (!m_scroll.upPressed && !m_scroll.downPressed) {
    KillTimer(kArrowTimer);
    return;
  }
  SetTimer(kArrowTimer, 120);
  ArrowStep();
}

void CWorkBenchPaneMU::OnLButtonUp(UINT, CPoint) {
  ::ReleaseCapture();
  KillTimer(kArrowTimer);
  m_scroll.upPressed = m_scroll.downPressed = false;
  m_scroll.dragging = false;
  CWorkBenchBar* bar = Bar();
  if (!bar) return;
  for (const auto& b : bar->Modules()) b->m_bPressed = false;
  if (!m_pHovered) return;
  for (const auto& b : bar->Modules()) {
    if (b->m_bTextHovered && b.get() != m_pHovered) continue;
    if (b.get() != m_pHovered) continue;
    CHtModuleItem* item = b->m_pModuleItem;
    if (!item) break;
    if (b->m_bTextHovered) {
      // A click on the text opens the module.
      bar->SetModuleActive(item->key, true);
      bar->ActivateModuleItem(b.get());
    } else {
      bar->SetModuleActive(item->key, !item->getIsAktiv());
      if (item->getIsAktiv()) m_pHovered = nullptr;
    }
    break;
  }
  Invalidate();
}

void CWorkBenchPaneMU::OnShowWindow(BOOL bShow, UINT) {
  if (bShow)
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(kMsgShowMainView, 0, 0);
}

// ---- the tree pages

IMPLEMENT_DYNCREATE(CWorkBenchTreeView, CView)
BEGIN_MESSAGE_MAP(CWorkBenchTreeView, CView)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_NOTIFY(TVN_SELCHANGED, 113, &CWorkBenchTreeView::OnTreeSelChanged)
ON_NOTIFY(NM_DBLCLK, 113, &CWorkBenchTreeView::OnTreeDoubleClick)
ON_NOTIFY(TVN_KEYDOWN, 113, &CWorkBenchTreeView::OnTreeKeyDown)
END_MESSAGE_MAP()

void CWorkBenchTreeView::OnTreeSelChanged(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  auto* tree = dynamic_cast<CHtElementTree*>(GetDlgItem(113));
  CProElement* e = tree ? tree->GetSelectedElement() : nullptr;
  if (CWnd* main = AfxGetMainWnd(); e && main) main->SendMessage(kMsgShowModules, 0, reinterpret_cast<LPARAM>(e));
}

void CWorkBenchTreeView::OnTreeDoubleClick(NMHDR*, LRESULT* pResult) {
  *pResult = 1;
  CWorkBenchBar* bar = CWorkBenchBar::Get();
  CHtElementTree* tree = bar ? bar->GetActiveTree() : nullptr;
  if (CProElement* e = tree ? tree->GetSelectedElement() : nullptr) e->Notify(-3);
}

void CWorkBenchTreeView::OnTreeKeyDown(NMHDR*, LRESULT* pResult) { *pResult = 1; }

void CWorkBenchTreeView::OnSize(UINT, int cx, int cy) {
  if (CWnd* tree = GetDlgItem(113)) {
    CRect r;
    tree->GetWindowRect(&r);
    ScreenToClient(&r);
    tree->MoveWindow(r.left, r.top, cx, cy);
  }
}

void CWorkBenchTreeView::OnPaint() { CPaintDC dc(this); }

// ---- the bar

IMPLEMENT_DYNAMIC(CWorkBenchBar, CBaseTabbedPane)
BEGIN_MESSAGE_MAP(CWorkBenchBar, CBaseTabbedPane)
ON_WM_PAINT()
ON_WM_SIZE()
ON_MESSAGE(AFX_WM_CHANGE_ACTIVE_TAB, &CWorkBenchBar::OnChangeActiveTab)
ON_COMMAND(kCmdCopyElement, &CWorkBenchBar::OnCopyElement)
ON_COMMAND(kCmdPasteElement, &CWorkBenchBar::OnPasteElement)
ON_UPDATE_COMMAND_UI(kCmdPasteElement, &CWorkBenchBar::OnUpdatePasteElement)
ON_UPDATE_COMMAND_UI(1500, &CWorkBenchBar::OnUpdateAlwaysOn)
ON_WM_INITMENUPOPUP()
ON_NOTIFY_EX_RANGE(kTipNeedTextWide, 0, 0xFFFF, &CWorkBenchBar::OnToolTipText)
ON_NOTIFY_EX_RANGE(kTipNeedTextNarrow, 0, 0xFFFF, &CWorkBenchBar::OnToolTipText)
END_MESSAGE_MAP()

void UpdateMenuCommands(CMenu* popup, CCmdTarget* target) {
  if (!popup || !target) return;
  CCmdUI state;
  state.m_pMenu = popup;
  state.m_nIndexMax = static_cast<UINT>(popup->GetMenuItemCount());
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    const int index = static_cast<int>(state.m_nIndex);
    state.m_pSubMenu = nullptr;
    state.m_nID = popup->GetMenuItemID(index);
    if (state.m_nID == 0) continue;  // a separator
    if (state.m_nID == static_cast<UINT>(-1)) {
      CMenu* sub = popup->GetSubMenu(index);
      if (!sub || sub->GetMenuItemCount() == 0) continue;
      state.m_nID = sub->GetMenuItemID(0);
      if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) continue;
      state.m_pSubMenu = sub;
      state.DoUpdate(target, FALSE);
    } else {
      state.DoUpdate(target, state.m_nID < 0xF000);
    }
    // A handler may have removed items.
    state.m_nIndexMax = static_cast<UINT>(popup->GetMenuItemCount());
  }
}

void CWorkBenchBar::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  if (!bSysMenu) UpdateMenuCommands(pPopupMenu, this);
}

// Every tip of the bar is empty; its window comes to the top of the z-order.
BOOL CWorkBenchBar::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR) return FALSE;
  auto* info = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
  info->szText[0] = 0;  // also the first character of a narrow text
  info->lpszText = info->szText;
  if (pNMHDR->hwndFrom)
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (pResult) *pResult = 0;
  return TRUE;
}

CWorkBenchBar::CWorkBenchBar() { g_bar = this; }

CWorkBenchBar::~CWorkBenchBar() {
  if (g_bar == this) g_bar = nullptr;
  for (auto& [root, tree] : m_trees)
    if (tree->m_hWnd) tree->DestroyWindow();
  for (auto& page : m_pages) {
    if (page->view && page->view->m_hWnd) page->view->DestroyWindow();
    delete page->view;
  }
  if (m_hWnd) DestroyWindow();
}

CWorkBenchBar* CWorkBenchBar::Get() { return g_bar; }

CProjekt* CWorkBenchBar::Project() const { return htGlobalData.project; }

BOOL CWorkBenchBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault, UINT nID, DWORD dwStyle) {
  if (!CDockablePane::Create(lpszCaption, pParentWnd, sizeDefault, TRUE, nID, dwStyle, 0x20, 0x0F)) return FALSE;
  CRect client;
  GetClientRect(&client);
  if (!m_tabs.Create(this, client, 111)) return FALSE;
  // The page icons: 24 x 24 cells of "BaseWorkBenchBtns.png".
  m_pageImages.Create(24, 24, ILC_COLOR32, 0, 4);
  const CString file =
      CLocalizer::instance()->GetLocalizedFileEx(htGlobalData.programFolder + L"BaseWorkBenchBtns.png");
  CBitmap bitmap;
  if (AfxLoadBitmapFile(bitmap, file)) m_pageImages.Add(&bitmap, static_cast<CBitmap*>(nullptr));
  m_tabs.SetImageList(&m_pageImages);
  m_tabs.m_checkView = [] {
    CWnd* main = AfxGetMainWnd();
    return !main || main->SendMessage(kMsgCheckViewData, 1, 0) != 0;
  };
  return TRUE;
}

void CWorkBenchBar::OnSize(UINT, int cx, int cy) {
  if (m_tabs.m_hWnd) m_tabs.MoveWindow(0, 0, cx, cy);
  if (CWorkBenchPaneMU* overview = Overview()) overview->m_rowsOutOfDate = true;
}

void CWorkBenchBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(0, 0, 255));
}

CWorkBenchPaneMU* CWorkBenchBar::Overview() const {
  for (const auto& page : m_pages)
    if (auto* pane = dynamic_cast<CWorkBenchPaneMU*>(page->view)) return pane;
  return nullptr;
}

void CWorkBenchBar::AddTabInfo(const CWorkBenchTabInfo& info) {
  auto page = std::make_unique<CWorkBenchTabInfo>(info);
  if (page->image) {
    page->imageIndex = m_pageImages.Add(page->image, RGB(255, 0, 255));
    m_tabs.SetImageList(&m_pageImages);
  } else {
    page->imageIndex = PageImage(page->pageType);
  }
  if (!page->viewClass) page->viewClass = RUNTIME_CLASS(CWorkBenchTreeView);
  CObject* made = page->viewClass->CreateObject();
  auto* view = dynamic_cast<CWnd*>(made);
  if (!view) {
    delete made;
    return;
  }
  const UINT id = 0xE900 + static_cast<UINT>(m_pages.size());
  view->Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 30, 30), &m_tabs, id);
  page->view = view;
  if (page->root) {
    auto tree = std::make_unique<CHtElementTree>();
    if (dynamic_cast<CWorkBenchTreeView*>(view)) {
      tree->Create(WS_CHILD | WS_VISIBLE | 0x27, CRect(0, 0, 30, 30), view, 113);
      tree->ModifyStyleEx(kNoParentNotify, 0);
    }
    tree->SetRoot(page->root);
    tree->m_fill = [this](CHtElementTree& t) { FillElementTree(&t, t.GetRoot(), nullptr, t.SkipFlag()); };
    if (m_pElementImages) tree->SetImageList(m_pElementImages, kTreeImages);
    m_trees[page->root] = std::move(tree);
  }
  size_t at = 0;
  while (at < m_pages.size() && m_pages[at]->pageType <= page->pageType) ++at;
  const unsigned type = page->pageType;
  const CString label = page->label;
  const int image = page->imageIndex;
  m_pages.insert(m_pages.begin() + static_cast<std::ptrdiff_t>(at), std::move(page));
  m_tabs.InsertTab(view, label, static_cast<int>(at), static_cast<UINT>(image), FALSE);
  ChangeTabInfoCount(type, false);
  if (auto* overview = dynamic_cast<CWorkBenchPaneMU*>(view)) overview->RecalcRows();
}

int CWorkBenchBar::FindTabInfoIndex(unsigned pageType) const {
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i]->pageType == pageType) return static_cast<int>(i);
  return -1;
}

int CWorkBenchBar::ChangeTabInfoCount(unsigned pageType, bool increase) {
  const int i = FindTabInfoIndex(pageType);
  if (i < 0) return increase ? 1 : 0;
  CWorkBenchTabInfo& page = *m_pages[size_t(i)];
  const int before = page.showCount;
  if (page.showCount != -1) {
    if (increase)
      ++page.showCount;
    else if (page.showCount > 0)
      --page.showCount;
  }
  const int stacked = m_tabs.GetStackedButtons();
  if (page.showCount != 0) {
    if (before == 0) {
      if (stacked != -1) m_tabs.SetStackedButtons(stacked + 1);
      m_tabs.ShowTab(i, TRUE, TRUE, FALSE);
    }
  } else {
    // Only a page that was shown gives its stacked button back.
    const bool wasShown = m_tabs.IsTabVisible(i) != FALSE;
    if (wasShown && stacked > 0) m_tabs.SetStackedButtons(stacked - 1);
    m_tabs.ShowTab(i, FALSE, TRUE, FALSE);
  }
  return page.showCount;
}

void CWorkBenchBar::ChangeTabInfoCounts(unsigned mask, bool increase) {
  for (unsigned bit = 1; bit <= 0x10000000u && bit != 0; bit <<= 1)
    if (mask & bit) ChangeTabInfoCount(bit, increase);
  m_tabs.RecalcLayout();
}

void CWorkBenchBar::SetTabInfoAlwaysShown(unsigned pageType) {
  const int i = FindTabInfoIndex(pageType);
  if (i >= 0) m_pages[size_t(i)]->showCount = -1;
}

bool CWorkBenchBar::IsTabInfoShown(unsigned pageType) const {
  const int i = FindTabInfoIndex(pageType);
  return i >= 0 && m_tabs.IsTabVisible(i);
}

void CWorkBenchBar::RecountVisiblePageButtons() {
  int n = 0;
  for (const auto& page : m_pages)
    if (page->showCount != 0) ++n;
  m_tabs.SetStackedButtons(n);
  m_tabs.RecalcLayout();
}

void CWorkBenchBar::ActivateFirstPage() {
  m_tabs.SetActiveTab(0);
  OnChangeActivePage();
}

LRESULT CWorkBenchBar::OnChangeActiveTab(WPARAM, LPARAM) {
  OnChangeActivePage();
  return 0;
}

void CWorkBenchBar::OnChangeActivePage() {
  const int active = m_tabs.GetActiveTab();
  if (active < 0 || active >= int(m_pages.size())) return;
  CProElement* root = m_pages[size_t(active)]->root;
  CHtElementTree* tree = GetActiveTree();
  if (!tree) {
    if (root)
      if (CWnd* main = AfxGetMainWnd()) main->SendMessage(kMsgShowModules, 0, reinterpret_cast<LPARAM>(root));
    return;
  }
  if (root && root->GetType() == 4509) tree->RebuildFromRoot();
  if (tree->GetSelectedId() != 0) return;
  if (!root) return;
  const bool first = !m_firstChangeSeen;
  m_firstChangeSeen = true;
  if (first && root->GetType() == 9500) return;
  unsigned id = root->GetId();
  if (root->GetName().IsEmpty() && root->GetChildCount() == 1) id = root->GetChild(0)->GetId();
  if (id == 0) return;
  tree->SelectById(0);
  tree->SelectById(id);
}

CHtElementTree* CWorkBenchBar::GetActiveTree() const {
  const int active = m_tabs.GetActiveTab();
  if (active < 0 || active >= int(m_pages.size()) || !m_pages[size_t(active)]->root) return nullptr;
  auto it = m_trees.find(m_pages[size_t(active)]->root);
  return it == m_trees.end() ? nullptr : it->second.get();
}

// The tree of the nearest ancestor that roots a page; an element below a
// building (type 2) that roots none belongs to the building tree.
CHtElementTree* CWorkBenchBar::GetTreeOfElement(CProElement* element) const {
  for (CProElement* e = element; e; e = e->GetParent()) {
    auto it = m_trees.find(e);
    if (it != m_trees.end()) return it->second.get();
  }
  CProElement* top = Topmost(element);
  if (top && top->GetType() == 2 && Project()) {
    auto it = m_trees.find(&Project()->GetBuildingRoot());
    if (it != m_trees.end()) return it->second.get();
  }
  return nullptr;
}

CHtElementTree* CWorkBenchBar::GetTreeOfElementOrActive(CProElement* element) const {
  return element ? GetTreeOfElement(element) : GetActiveTree();
}

void CWorkBenchBar::RefreshActiveTree() {
  CHtElementTree* tree = GetActiveTree();
  if (!tree || !tree->GetRoot()) return;
  tree->GetRoot()->Notify(-17);
  tree->RebuildFromRoot();
}

void CWorkBenchBar::FillElementTree(CHtElementTree* tree, CProElement* element, HTREEITEM parent, bool skip) {
  if (!tree) tree = GetActiveTree();
  if (!tree || !element) return;
  if (!tree->GetRoot()) {
    tree->SetRoot(element);
    tree->SetSkipFlag(skip);
  }
  if (skip && element->GetType() == 5513) return;
  if (!parent) {
    tree->SetImageList(nullptr, kTreeImages);
    if (m_pElementImages) tree->SetImageList(m_pElementImages, kTreeImages);
  }
  const CString shortText = element->GetShortText();
  const CString text = shortText.IsEmpty() ? element->GetLongText() : shortText + L" - " + element->GetLongText();
  const int image = element->GetImageIndex();
  HTREEITEM item =
      tree->InsertItem(text, image + (element->m_marked ? 1 : 0), image, parent ? parent : TVI_ROOT, TVI_SORT);
  tree->SetItemData(item, element->GetId());
  tree->Remember(element->GetId(), item);
  for (int i = 0; i < element->GetChildCount(); ++i) FillElementTree(tree, element->GetChild(i), item, skip);
  if (element->m_displayFlags & 4) tree->Expand(item, TVE_EXPAND);
  if (!parent) ++tree->m_fillsCompleted;
}

void CWorkBenchBar::ActivatePageOfTree(CHtElementTree* tree) {
  if (!tree) return;
  for (size_t i = 0; i < m_pages.size(); ++i) {
    if (m_pages[i]->root != tree->GetRoot()) continue;
    m_tabs.SetActiveTab(static_cast<int>(i));
    OnChangeActivePage();
    return;
  }
}

void CWorkBenchBar::SelectElement(CProElement* element, unsigned moduleKey) {
  if (!element) return;
  CProjekt* project = Project();
  m_activeItem = project ? project->GetModuleItem(moduleKey) : nullptr;
  CHtElementTree* tree = GetTreeOfElement(element);
  if (!tree) return;
  if (tree != GetActiveTree()) ActivatePageOfTree(tree);
  tree->SetModuleKey(moduleKey);
  CProElement* found = nullptr;
  for (CProElement* e = element; e && project && !found; e = e->GetParent())
    if (project->getFirstproEleViewParam(e->GetType(), moduleKey)) found = e;
  tree->SelectById(0);
  tree->SelectById((found ? found : element)->GetId());
}

void CWorkBenchBar::SwitchButton(CWbModuleAktivButton& button, bool on) {
  CHtModuleItem* item = button.m_pModuleItem;
  if (!item) return;
  item->setIsAktiv(on);
  button.SetImage(on ? 1 : 0);
  if (item->module) item->module->OnModuleSwitch(item->key, on);
}

CWbModuleAktivButton* CWorkBenchBar::FindButton(unsigned key) const {
  for (const auto& b : m_modules)
    if (b->m_pModuleItem && b->m_pModuleItem->key == key) return b.get();
  return nullptr;
}

void CWorkBenchBar::AddModuleItem(CHtModuleItem* item) {
  if (!item) return;
  // The button refers to the project's own item of the key.
  if (CProjekt* project = Project()) {
    CHtModuleItem* own = project->GetModuleItem(item->key);
    if (!own) own = &project->AddModuleItem(*item);
    item = own;
  }
  auto button = std::make_unique<CWbModuleAktivButton>();
  button->m_pModuleItem = item;
  button->SetImage(0);
  for (const auto& b : m_modules) {
    CHtModuleItem* known = b->m_pModuleItem;
    if (known && known->caption == item->caption && (known->key & ~0xFu) == (item->key & ~0xFu)) {
      if (item->key > 0xFFFF) item->setIsAktiv(true);
      return;
    }
  }
  if (item->key > 0xFFFF) {
    item->setIsAktiv(true);
    button->SetVisible(false);
  } else {
    UINT next = kFirstModuleCommand;
    for (const auto& b : m_modules)
      if (b->m_nID >= next) next = b->m_nID + 1;
    if (next <= kLastModuleCommand) button->m_nID = next;
  }
  const int rank = GetModuleTypeOrder(item->key);
  auto at = std::find_if(m_modules.begin(), m_modules.end(), [rank](const auto& b) {
    return b->m_pModuleItem && GetModuleTypeOrder(b->m_pModuleItem->key) > rank;
  });
  m_modules.insert(at, std::move(button));
  if (CWorkBenchPaneMU* overview = Overview()) overview->RecalcRows();
}

CWbModuleAktivButton* CWorkBenchBar::FindButtonByCommand(UINT id) const {
  if (id < kFirstModuleCommand || id > kLastModuleCommand) return nullptr;
  for (const auto& b : m_modules)
    if (b->m_nID == id) return b.get();
  return nullptr;
}

void CWorkBenchBar::ActivateModuleItem(CWbModuleAktivButton* button) {
  if (!button || !button->m_pModuleItem || button->m_pModuleItem == m_activeItem) return;
  for (const auto& b : m_modules) b->m_bSelected = b.get() == button;
  CHtModuleItem* item = button->m_pModuleItem;
  SwitchButton(*button, true);
  m_activeItem = item;
  SetActiveModuleKey(item->key);
  CHtElementTree* tree = item->root ? GetTreeOfElement(item->root) : nullptr;
  if (!tree) return;
  ActivatePageOfTree(tree);
  tree->SetModuleKey(item->key);
  CProElement* chosen = tree->GetSelectedElement();
  if (!chosen) chosen = item->root;
  CProjekt* project = Project();
  if (!chosen || !project || !project->getFirstproEleViewParam(chosen->GetType(), item->key)) chosen = item->root;
  tree->SelectById(0);
  tree->SelectById(chosen->GetId());
}

bool CWorkBenchBar::SetModuleActive(unsigned key, bool on) {
  CWbModuleAktivButton* button = FindButton(key);
  if (!button) return false;
  CHtModuleItem* item = button->m_pModuleItem;
  if (item->getIsAktiv() == on) return false;
  SwitchButton(*button, on);
  ChangeTabInfoCounts(item->module ? item->module->GetPageMask() : 0, on);
  Invalidate();
  if (CWorkBenchPaneMU* overview = Overview()) overview->Invalidate();
  return true;
}

bool CWorkBenchBar::ApplyModuleStates() {
  for (size_t i = 0; i < m_pages.size(); ++i) {
    if (m_pages[i]->pageType == kPageOverview || m_pages[i]->pageType == kPageProjectData) continue;
    m_pages[i]->showCount = 0;
    m_tabs.ShowTab(static_cast<int>(i), FALSE, FALSE);
  }
  m_tabs.SetStackedButtons(static_cast<int>(m_pages.size()));
  for (const auto& b : m_modules) {
    CHtModuleItem* item = b->m_pModuleItem;
    if (!item) continue;
    if (item->getIsAktiv()) {
      SwitchButton(*b, true);
      ChangeTabInfoCounts(item->module ? item->module->GetPageMask() : 0, true);
    } else {
      SwitchButton(*b, false);
    }
  }
  m_tabs.RecalcLayout();
  Invalidate();
  return true;
}

void CWorkBenchBar::ResetModules() {
  for (auto& [root, tree] : m_trees) {
    tree->SelectItem(nullptr);
    tree->SetModuleKey(0);
  }
  if (CProjekt* project = Project())
    for (CProEleViewParam& v : project->ViewParams()) v.subPage = 0;
  for (const auto& b : m_modules)
    if (b->m_pModuleItem && b->m_pModuleItem->key < 0x10000 && b->m_pModuleItem->getIsAktiv()) SwitchButton(*b, false);
  m_activeItem = nullptr;
  if (CWnd* w = m_tabs.GetTabWnd(m_tabs.GetActiveTab())) w->Invalidate();
}

void CWorkBenchBar::SetProjectTitles() {
  CProjekt* project = Project();
  if (!project) return;
  const CString title =
      DeskText(L"Projekt") + L" (" + project->Root().Data().GetStrLeafValue(nullptr, L"Bezeichnung") + L")";
  for (auto& [root, tree] : m_trees) {
    const int t = root->GetType();
    if (t == 0 || t == 4500 || t == 4509 || t == 4516 || t == 6000 || t == 10000) root->SetName(title);
  }
}

void CWorkBenchBar::RebuildTrees() {
  SetProjectTitles();
  for (auto& [root, tree] : m_trees) tree->RebuildFromRoot();
}

unsigned CWorkBenchBar::GetActiveModuleKey() const {
  CHtElementTree* tree = GetActiveTree();
  return tree ? tree->GetModuleKey() : 0;
}

void CWorkBenchBar::SetActiveModuleKey(unsigned key) {
  if (CHtElementTree* tree = GetActiveTree()) tree->SetModuleKey(key);
}

CProElement* CWorkBenchBar::SelectedOrProject() const {
  CHtElementTree* tree = GetActiveTree();
  CProElement* e = tree ? tree->GetSelectedElement() : nullptr;
  if (!e && Project()) e = &Project()->Root();
  return e;
}

void CWorkBenchBar::CopyElement() {
  CProElement* element = SelectedOrProject();
  if (!element) return;
  CProElement* owner = element->GetParent() ? element->GetParent() : element;
  CNode node(owner->GetClassKey());
  element->WriteTo(*node.AddChild(L"Element"));
  CString text;
  node.WriteToString(text, true);
  AfxSetClipboardData(PronodeFormat(owner->GetClassKey()), text);
}

bool CWorkBenchBar::CanPaste() const {
  CProElement* target = SelectedOrProject();
  return target && IsClipboardFormatAvailable(PronodeFormat(target->GetClassKey()));
}

bool CWorkBenchBar::PasteElement() {
  CProElement* target = SelectedOrProject();
  if (!target) return false;
  const CString key = target->GetClassKey();
  const UINT format = PronodeFormat(key);
  if (!IsClipboardFormatAvailable(format)) return false;
  CString text;
  if (!AfxGetClipboardData(format, text, kMaxPasteChars)) {
    AfxMessageBox(DeskText(L"Der Inhalt der Zwischenablage ist zu groß."), MB_ICONEXCLAMATION);
    return false;
  }
  if (text.IsEmpty()) return false;
  std::unique_ptr<CNode> node(TreeItems::ReadFromString(text, 1));
  const CNode* element = node && node->GetName() == key ? node->FindChild(L"Element") : nullptr;
  if (!element || node->NrOfChildren() != 1 || element->FindChild(L"Daten") == nullptr) {
    AfxMessageBox(DeskText(L"Die Zwischenablage enthält keine Elemente, die hier eingefügt werden können."),
                  MB_ICONEXCLAMATION);
    return false;
  }
  target->AdoptChild(CProElement::ReadFrom(*element));
  CProElement* root = m_activeItem ? m_activeItem->root : nullptr;
  CHtElementTree* tree = root ? GetTreeOfElement(root) : GetTreeOfElement(target);
  if (tree) tree->RebuildFromRoot();
  return true;
}
