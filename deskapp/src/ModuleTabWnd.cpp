// The module tab window: its layout, painting and mouse handling, and the
// switching of the views it shows.
#include "ModuleTabWnd.h"

#include <afx/ui/keyboard.h>
#include <afx/ui/mouse.h>
#include <corebase/AdvMessageBox.h>
#include <corebase/Translation.h>
#include <corebase/WndUtil.h>
#include <gridlib/VxGridCtrl.h>

#include <algorithm>

#include "App.h"
#include "DeskImages.h"
#include "Doc.h"
#include "DeskText.h"
#include "MainFrame.h"
#include "Views.h"

namespace {
// Unscaled pixels, unlike the row height and column width. GetViewRect adds it to the column,
// DrawDragLine uses it as the band width and OnSplitter as the hit zone, so all three move
// together.
constexpr int kSplitter = 5;
constexpr UINT kIdlePrompt = 0xE001;
constexpr UINT kIdleUpdateCmdUI = 0x0363;
// CommitViewData answers a repeated save of the same view within this time without asking the view
// again.
constexpr auto kSaveDebounce = std::chrono::milliseconds(100);
const wchar_t* const kColumnEntry = L"cxModuleTabToolBarCur";

// Adds a half before the cast truncates, so positive sizes round to the nearest pixel: 24 at a
// factor of 1.1 is 26.4, plus 0.5 is 26.9, which gives 26.
int Scaled(int v) { return static_cast<int>(v * WndUtil::GetDPIMult() + 0.5); }

// Windows hands out the same number to every caller registering this string. It needs to be a
// variable, because ON_REGISTERED_MESSAGE stores its address in the message map.
const UINT g_helpIdMessage = ::RegisterWindowMessage(L"GetWindowContextHelpId");

// Null when the parent is some other kind of window. Callers test for that and go on without a
// workbench.
CMainFrame* Frame(const CWnd* strip) { return dynamic_cast<CMainFrame*>(strip->GetParent()); }

// The labels of an entry's sub-tabs: its variants, else its sub-pages.
struct Page {
  CString label;
  bool hidden;
};
// Hidden pages stay in the list, so an index into the result is also an index into variants or
// subPages. UpdateSubTabs and ClickSubTab depend on that match.
std::vector<Page> PagesOf(const CProEleViewParam& p) {
  std::vector<Page> pages;
  for (const CProEleViewVariant& v : p.variants) pages.push_back({v.label, v.hidden});
  if (p.variants.empty())
    for (const CProEleSubPage& s : p.subPages) pages.push_back({s.label, s.hidden});
  return pages;
}

// An element of type 0 without data of its own for the module is judged by the project element. If
// there is no data there either, or no element at all, the module counts as not switched off.
bool SwitchedOff(const CProElement* e, unsigned key) {
  const CHtElementModuleData* d = htGetModuleData(e, key);
  if (!d && e && e->GetType() == 0) d = htGetModuleData(htProjectElement(), key);
  return d && d->IsSwitchedOff();
}
}  // namespace

// ---- command update of a button

void CModuleTabCmdUI::Enable(BOOL bOn) {
  // Set even when the index has no button. CCmdUI::DoUpdate reads this flag to see whether a
  // handler has decided the state, and otherwise may disable the command itself.
  m_bEnableChanged = TRUE;
  CMFCToolBarButton* b = m_strip.Button(m_index);
  if (!b) return;
  const UINT before = b->m_nStyle;
  if (bOn) {
    b->m_nStyle &= ~kButtonDisabled;
  } else {
    // Going from enabled to disabled also releases the button, so it does not come back pressed
    // when it is enabled again.
    if (!(before & kButtonDisabled)) b->m_nStyle &= ~kButtonPressed;
    b->m_nStyle |= kButtonDisabled;
  }
  // A button that was pressed and still is needs no repaint. In the other cases just its own
  // rectangle is invalidated, provided the strip has a window.
  const bool stayedPressed = (before & kButtonPressed) && (b->m_nStyle & kButtonPressed);
  if (!stayedPressed && m_strip.GetSafeHwnd()) m_strip.InvalidateRect(&b->Rect(), FALSE);
}

// Any non-zero value counts as checked, so the indeterminate value 2 looks the same as 1.
void CModuleTabCmdUI::SetCheck(int nCheck) {
  if (CMFCToolBarButton* b = m_strip.Button(m_index))
    b->m_nStyle = nCheck ? (b->m_nStyle | kButtonChecked) : (b->m_nStyle & ~kButtonChecked);
}

// ---- the strip

IMPLEMENT_DYNAMIC(CModuleTabWnd, CWnd)
BEGIN_MESSAGE_MAP(CModuleTabWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_MOUSELEAVE, &CModuleTabWnd::OnMouseLeave)
ON_MESSAGE(kMsgActivationToolTip, &CModuleTabWnd::OnActivationToolTip)
ON_MESSAGE(kIdleUpdateCmdUI, &CModuleTabWnd::OnIdleUpdate)
ON_REGISTERED_MESSAGE(g_helpIdMessage, &CModuleTabWnd::OnHelpId)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, &CModuleTabWnd::OnToolTipText)
ON_COMMAND(kCmdExclude, &CModuleTabWnd::OnExclude)
ON_COMMAND_RANGE(kCmdNextVariant, kCmdDefaultVariants, &CModuleTabWnd::OnVariant)
END_MESSAGE_MAP()

CModuleTabWnd::CModuleTabWnd() {
  // The stored width is taken over unchecked, as ColumnWidth clamps it at each use. The maximum
  // starts at the minimum, so the column is at its narrowest until Layout has measured the button
  // texts.
  const int fallback = MinColumnWidth();
  m_columnWidth =
      AfxGetApp() ? static_cast<int>(AfxGetApp()->GetProfileInt(L"Settings", kColumnEntry, fallback)) : fallback;
  m_maxColumnWidth = MinColumnWidth();
}

// Saves the clamped width rather than the raw member. RemoveCachedViews finds an empty cache if
// OnDestroy has already run, and otherwise clears up the views of a strip whose window was never
// destroyed in the normal way.
CModuleTabWnd::~CModuleTabWnd() {
  if (AfxGetApp()) AfxGetApp()->WriteProfileInt(L"Settings", kColumnEntry, ColumnWidth());
  RemoveCachedViews(true);
}

int CModuleTabWnd::TabRowHeight() const { return Scaled(24); }
int CModuleTabWnd::MinColumnWidth() const { return Scaled(24); }

// The three slots follow the order of the states in SetActivationState: 0 include, 1 exclude, 2
// either. Before OnCreate has made the buttons the images are just stored. Afterwards the
// activation button changes at once, its present command telling which slot applies.
void CModuleTabWnd::SetActivationImages(int include, int exclude, int either) {
  m_activationImages[0] = include;
  m_activationImages[1] = exclude;
  m_activationImages[2] = either;
  if (m_fixedButtons.empty()) return;
  CMFCToolBarButton& b = *m_fixedButtons[0];
  b.SetImage(m_activationImages[b.m_nID == kCmdInclude ? 0 : b.m_nID == kCmdToggle ? 2 : 1]);
}

// The order in which the fixed buttons are added is part of the design: Layout, OnPaint and the
// view switching address them by position. Index 0 is the activation button, the browser buttons
// start at 1, and Layout takes index 6 as the close button.
int CModuleTabWnd::OnCreate(LPCREATESTRUCT) {
  RegisterDeskBitmaps();
  CVxformView::RegisterEmptyTemplate(kEmptyFormTemplate, 41, 14);
  m_images.SetImageSize(CSize(20, 20));
  CBitmap strip;
  if (strip.LoadBitmap(4088)) m_images.AddBitmap(strip, RGB(255, 0, 255));
  const int h = TabRowHeight();
  // An empty text passes a null pointer and turns m_bText off, which makes a button with an image
  // alone.
  auto add = [this](UINT id, int image, const CString& text, const CRect& r) {
    auto b = std::make_unique<CMFCToolBarButton>(id, image, text.IsEmpty() ? nullptr : text.GetString());
    b->m_bText = !text.IsEmpty();
    b->SetRect(r);
    m_fixedButtons.push_back(std::move(b));
  };
  add(kCmdExclude, m_activationImages[1], CString(), CRect(2, h + 2, 22, 2 * h - 2));
  // Hidden and disabled until ShowElementView meets a parameter with allowSwitch set.
  m_fixedButtons[0]->m_nStyle |= kButtonDisabled;
  m_fixedButtons[0]->SetVisible(false);
  add(kCmdBrowserBack, 0, DeskText(L"Zurück"), CRect(2, 2, 50, h + 2));
  // The image number is the distance from kCmdBrowserBack, so these command ids must stay
  // consecutive and in the order of the images in the strip.
  for (UINT id = kCmdBrowserForward; id <= kCmdBrowserHome; ++id)
    add(id, static_cast<int>(id - kCmdBrowserBack), CString(), CRect());
  add(kCmdBrowserClose, 9, DeskText(L"Browser schliessen"), CRect());
  // The whole strip is a single tool with callback text. OnToolTipText works out which button is
  // meant from the cursor position.
  if (m_tip.Create(this)) m_tip.AddTool(this, LPSTR_TEXTCALLBACK);
  Layout();
  return 0;
}

// The views are child windows, so they are destroyed while their parent still exists and before
// the base class finishes the strip.
void CModuleTabWnd::OnDestroy() {
  if (m_tip.GetSafeHwnd()) m_tip.DestroyWindow();
  RemoveCachedViews(true);
  CWnd::OnDestroy();
}

// Minimized and empty sizes are ignored, so a view keeps its last useful size. Layout goes before
// GetViewRect, because it measures the widest button text and that limits the column width from
// which the view's left edge follows.
void CModuleTabWnd::OnSize(UINT nType, int cx, int cy) {
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout();
  if (m_pActiveView && m_pActiveView->GetSafeHwnd()) m_pActiveView->MoveWindow(GetViewRect());
  Invalidate();
}

// Example at a DPI factor of 1 with two module tabs, a labelled sub-tab and a column of 24: the
// top is 24 + 24 = 48 and the left is 24 + 5 = 29. A lone module tab takes no row, and the main
// view takes the full width without column or splitter.
CRect CModuleTabWnd::GetViewRect() const {
  CRect r(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&r);
  if (m_tabs.size() >= 2) r.top += TabRowHeight();
  // Disabled sub-tabs count too. UpdateSubTabs keeps old ones in the list, so the row stays
  // reserved until ShowView clears the list for the main or the empty view.
  if (std::any_of(m_subTabs.begin(), m_subTabs.end(), [](const auto& t) { return !t->Label().IsEmpty(); }))
    r.top += TabRowHeight();
  const bool mainView = m_pActiveView && m_pActiveView->IsKindOf(RUNTIME_CLASS(CMainView));
  if (!m_hideColumn && !mainView) r.left += ColumnWidth() + kSplitter;
  // In a strip narrower than column and splitter the view shrinks to width 0 instead of getting a
  // negative width.
  if (r.left > r.right) r.left = r.right;
  return r;
}

// Reads just the top and right edges of the view rectangle. Neither depends on the column width,
// so it does not matter that the maximum width is measured afterwards.
void CModuleTabWnd::Layout() {
  if (!GetSafeHwnd()) return;
  const CRect view = GetViewRect();
  // Sits in the row directly above the view. With the view starting at 48 it spans 28 to 44, and
  // UpdateSubTabs places the first sub-tab to the right of it.
  if (!m_fixedButtons.empty()) m_fixedButtons[0]->SetRect(CRect(0, view.top - 20, 20, view.top - 4));
  CClientDC dc(this);
  int widest = MinColumnWidth();
  int y = view.top;
  // Visible buttons stack in steps of 24 pixels: with the view at 48 the first spans 52 to 72, the
  // second 76 to 96. Hidden ones get an empty rectangle and leave no gap.
  for (const auto& b : m_moduleButtons) {
    if (!b->IsVisible()) {
      b->SetRect(CRect());
      continue;
    }
    b->SetRect(CRect(2, y + 4, 22, y + 24));
    const CSize text = b->m_strText.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(b->m_strText);
    // The image ends at 22, and the text has 2 pixels on either side, so a text of 60 pixels asks
    // for a column of 86. The widest result becomes the limit for dragging the splitter.
    widest = std::max(widest, 22 + 2 + static_cast<int>(text.cx) + 2);
    y += 24;
  }
  m_maxColumnWidth = widest;
  // The browser row needs indexes 1 to 6. Until the set is complete, the column alone is laid out.
  if (m_fixedButtons.size() < 7) return;
  int x = 4;
  // From left to right with 2 pixels between the buttons. The first gets 6 pixels more than its
  // calculated width.
  for (size_t i = 1; i <= 5; ++i) {
    CMFCToolBarButton& b = *m_fixedButtons[i];
    const int w = b.OnCalculateSize(&dc, CSize(20, 20), TRUE).cx + (i == 1 ? 6 : 0);
    b.SetRect(CRect(x, 4, x + w, 24));
    x += w + 2;
  }
  CMFCToolBarButton& close = *m_fixedButtons[6];
  const int w = close.OnCalculateSize(&dc, CSize(20, 20), TRUE).cx;
  close.SetRect(CRect(view.right - w, 4, view.right, 24));
}

// std::clamp requires that the lower bound is not above the upper one. The constructor and Layout
// both start the maximum from MinColumnWidth, which keeps it so.
int CModuleTabWnd::ColumnWidth() const { return std::clamp(m_columnWidth, MinColumnWidth(), m_maxColumnWidth); }

// One index covers both lists, module buttons first. With three module buttons, index 3 is the
// activation button and 4 the first browser button. Index m_moduleButtons.size() therefore stands
// for the activation button throughout, and each AddModuleButton moves the fixed ones up by one.
// Out of range gives null, which OnLButtonUp uses for its -1.
CMFCToolBarButton* CModuleTabWnd::Button(int index) const {
  if (index < 0) return nullptr;
  const size_t i = static_cast<size_t>(index);
  if (i < m_moduleButtons.size()) return m_moduleButtons[i].get();
  if (i - m_moduleButtons.size() < m_fixedButtons.size()) return m_fixedButtons[i - m_moduleButtons.size()].get();
  return nullptr;
}

CMFCToolBarButton* CModuleTabWnd::FindButton(UINT id) const {
  for (int i = 0; i < ButtonCount(); ++i)
    if (Button(i)->m_nID == id) return Button(i);
  return nullptr;
}

// String table entries hold the status prompt, a line feed and then the short text: "Open a
// file\nOpen" gives "Open". Without a line feed the result is empty.
CString CModuleTabWnd::ButtonText(UINT id) const {
  const CString entry = CTranslationManager::GetInstance()->GetStringTableText(id);
  const int lf = entry.Find(L'\n');
  return lf >= 0 ? entry.Mid(lf + 1) : CString();
}

// A command already present is dropped before its image is copied, so repeated registration does
// not let the image list grow. A record without images or with command 0 is ignored.
void CModuleTabWnd::AddModuleButton(const CommandButtonRecord& r) {
  if (!r.images || r.command == 0) return;
  for (const auto& b : m_moduleButtons)
    if (b->m_nID == r.command) return;
  const int image = m_images.AddFrom(r.images->List(), r.image);
  auto b = std::make_unique<CMFCToolBarButton>(r.command, image);
  b->m_strText = ButtonText(r.command);
  b->SetVisible(r.flag != 0);
  m_moduleButtons.push_back(std::move(b));
  Layout();
}

// Note the sense of the second parameter: true hides. A hidden button is disabled as well, and a
// shown one is enabled first and then put to the active view, which may disable it again.
void CModuleTabWnd::ShowModuleButton(UINT id, bool hide) {
  int index = -1;
  for (int i = 0; i < ButtonCount(); ++i)
    if (Button(i)->m_nID == id) index = i;
  if (index < 0) return;
  CMFCToolBarButton* b = Button(index);
  b->SetVisible(!hide);
  b->m_nStyle = hide ? (b->m_nStyle | kButtonDisabled) : (b->m_nStyle & ~kButtonDisabled);
  if (!hide && m_pActiveView) {
    CModuleTabCmdUI ui(*this, index);
    ui.m_nID = id;
    // FALSE leaves the button enabled when the view has no handler for the command.
    // UpdateModuleButtons passes TRUE and disables it in that case.
    ui.DoUpdate(m_pActiveView, FALSE);
  }
  Layout();
  if (GetSafeHwnd()) Invalidate();
}

void CModuleTabWnd::SetModuleButtonChecked(UINT id, bool checked) {
  for (const auto& b : m_moduleButtons)
    if (b->m_nID == id) b->m_nStyle = checked ? (b->m_nStyle | kButtonChecked) : (b->m_nStyle & ~kButtonChecked);
}

// Hidden buttons are skipped and keep the disabled bit that ShowModuleButton gave them.
void CModuleTabWnd::UpdateModuleButtons(CCmdTarget* target) {
  for (size_t i = 0; i < m_moduleButtons.size(); ++i) {
    if (!m_moduleButtons[i]->IsVisible()) continue;
    CModuleTabCmdUI ui(*this, static_cast<int>(i));
    ui.m_nID = m_moduleButtons[i]->m_nID;
    ui.DoUpdate(target, TRUE);
  }
}

LRESULT CModuleTabWnd::OnIdleUpdate(WPARAM, LPARAM) {
  UpdateModuleButtons(AfxGetMainWnd());
  return 0;
}

// Sorted by display rank, each key once.
void CModuleTabWnd::RebuildModuleTabs(const std::vector<CHtModuleItem*>& given) {
  // Null items are dropped, and of several items with the same key the first one given wins.
  std::vector<CHtModuleItem*> items;
  for (CHtModuleItem* item : given)
    if (item && std::none_of(items.begin(), items.end(), [&](CHtModuleItem* i) { return i->key == item->key; }))
      items.push_back(item);
  // Stable, so modules of equal rank keep the order in which they were given.
  std::stable_sort(items.begin(), items.end(), [](CHtModuleItem* a, CHtModuleItem* b) {
    return GetModuleTypeOrder(a->key) < GetModuleTypeOrder(b->key);
  });
  // Tabs whose key is still wanted are moved over from the old list rather than made anew. That
  // keeps their style bits and keeps m_currentTab pointing at a living object. A moved entry
  // becomes null, hence the test in the search loop.
  std::vector<std::unique_ptr<CModuleTabButton>> old = std::move(m_tabs);
  m_tabs.clear();
  std::unique_ptr<CClientDC> dc;
  if (GetSafeHwnd()) dc = std::make_unique<CClientDC>(this);
  int x = 0;
  for (CHtModuleItem* item : items) {
    std::unique_ptr<CModuleTabButton> tab;
    for (auto& o : old)
      if (o && o->ModuleKey() == item->key) tab = std::move(o);
    if (!tab) {
      CString label = item->shortName.IsEmpty() ? item->caption : item->shortName;
      // Captions may have several lines; the tab shows the first one.
      const int lf = label.Find(L'\n');
      if (lf >= 0) label = label.Left(lf);
      tab = std::make_unique<CModuleTabButton>(label, item->key);
    }
    const CSize size = tab->CalcSize(dc.get(), CSize(100, 100));
    tab->rect = CRect(x, 0, x + size.cx, size.cy);
    x += size.cx;
    m_tabs.push_back(std::move(tab));
  }
  // Tabs left in the old list are deleted on return, so a current tab among them must be forgotten
  // here. The hot tab is simply dropped, and the next mouse move finds it again.
  if (m_currentTab &&
      std::none_of(m_tabs.begin(), m_tabs.end(), [&](const auto& t) { return t.get() == m_currentTab; }))
    m_currentTab = nullptr;
  m_hotTab = nullptr;
}

// Does not return null: a missing sub-tab is made on the spot. It starts disabled with no place in
// the row, and UpdateSubTabs enables it when placing it. Label and variant must both match, so
// equal labels on different pages stay separate.
CModuleSubTabButton* CModuleTabWnd::FindSubTab(const CString& label, int variant) {
  for (const auto& t : m_subTabs)
    if (t->Label() == label && t->Variant() == variant) return t.get();
  m_subTabs.push_back(std::make_unique<CModuleSubTabButton>(label, variant));
  m_subTabs.back()->style = kHtTabDisabled;
  return m_subTabs.back().get();
}

// Works from m_param, so that must be set first. All sub-tabs are switched off and lose their
// rectangle, then those of the current parameter are placed again. Painting and hit testing ignore
// the ones left over.
void CModuleTabWnd::UpdateSubTabs(unsigned moduleKey, CProElement* element) {
  for (const auto& t : m_tabs) {
    if (t->ModuleKey() == moduleKey) {
      t->style |= kHtTabChecked | kHtTabPressed;
      m_currentTab = t.get();
    } else {
      t->style &= ~(kHtTabChecked | kHtTabPressed);
    }
  }
  for (const auto& t : m_subTabs) {
    t->style = (t->style & ~kHtTabChecked) | kHtTabDisabled;
    t->rect = CRect();
  }
  m_hotSubTab = nullptr;
  if (!m_param) return;
  std::unique_ptr<CClientDC> dc;
  if (GetSafeHwnd()) dc = std::make_unique<CClientDC>(this);
  const int top = m_tabs.size() < 2 ? 0 : TabRowHeight();
  // Starts 2 pixels right of the activation button, whose place is kept free even while it is
  // hidden. With the button at 0 to 20 the first sub-tab starts at 22.
  int x = (m_fixedButtons.empty() ? 20 : m_fixedButtons[0]->Rect().right) + 2;
  auto place = [&](CModuleSubTabButton* t) {
    const CSize s = t->CalcSize(dc.get());
    t->rect = CRect(x, top, x + s.cx, top + std::min<int>(s.cy, TabRowHeight()));
    t->style &= ~kHtTabDisabled;
    // The gap of 10 pixels holds the separator that OnPaint draws 5 pixels left of a tab.
    x += s.cx + 10;
  };
  const std::vector<Page> pages = PagesOf(*m_param);
  // A parameter with neither variants nor sub-pages gets a single checked tab with its own label.
  // Variant -1 keeps it apart from tabs for real page indexes.
  if (pages.empty()) {
    CModuleSubTabButton* t = FindSubTab(m_param->label, -1);
    place(t);
    t->style |= kHtTabChecked;
    return;
  }
  const int current = m_param->variants.empty() ? m_param->currentSubPage : htGetCurrentVariant(*m_param, element);
  bool checked = false;
  for (size_t i = 0; i < pages.size(); ++i) {
    CModuleSubTabButton* t = FindSubTab(pages[i].label, static_cast<int>(i));
    // A hidden page has its tab object but is not placed, so it stays disabled. The loop index
    // still counts it and remains the true page index.
    if (pages[i].hidden) continue;
    place(t);
    if (static_cast<int>(i) == current) {
      t->style |= kHtTabChecked;
      checked = true;
    }
  }
  if (!checked && !m_subTabs.empty()) m_subTabs.front()->style |= kHtTabChecked;
}

// The state picks command and image together: 0 include, 1 exclude, 2 toggle. Other values are
// ignored.
void CModuleTabWnd::SetActivationState(int state) {
  static const UINT commands[] = {kCmdInclude, kCmdExclude, kCmdToggle};
  if (state < 0 || state > 2 || m_fixedButtons.empty()) return;
  CMFCToolBarButton& b = *m_fixedButtons[0];
  b.m_nID = commands[state];
  b.SetImage(m_activationImages[state]);
  if (GetSafeHwnd()) InvalidateRect(&b.Rect(), FALSE);
}

void CModuleTabWnd::RepaintTabs() {
  Asked(L"RepaintTabs");
  if (!GetSafeHwnd()) return;
  const int h = TabRowHeight();
  const int top = m_tabs.size() >= 2 ? h : 0;
  CRect row;
  GetClientRect(&row);
  row.top = top;
  row.bottom = top + h;
  InvalidateRect(&row, FALSE);
}

// ---- painting

namespace {
// Moves each channel the given percentage of the way to 255: a value of 200 at 40 percent becomes
// 200 + 55 * 40 / 100 = 222.
COLORREF Lighten(COLORREF c, int percent) {
  auto part = [&](int v) { return v + (255 - v) * percent / 100; };
  return RGB(part(GetRValue(c)), part(GetGValue(c)), part(GetBValue(c)));
}
}  // namespace

void CModuleTabWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  // Each paint covers the full client area first, then draws the rows and the column over it.
  dc.FillSolidRect(&client, face);
  const int h = TabRowHeight();
  if (m_tabs.size() >= 2) {
    dc.FillSolidRect(0, 3, client.Width(), 1, Lighten(face, 15));
    dc.FillSolidRect(0, 4, client.Width(), 1, Lighten(face, 40));
    dc.FillSolidRect(0, 5, client.Width(), h + 1 - 5, Lighten(face, 30));
    dc.FillSolidRect(0, h + 1, client.Width(), 1, Lighten(face, 10));
    for (const auto& t : m_tabs) t->Draw(&dc, t.get() == m_hotTab);
  }
  const int rowTop = m_tabs.size() >= 2 ? h : 0;
  // Filled after the module tabs, so it covers whatever they drew below the height of their own
  // row.
  dc.FillSolidRect(0, rowTop, client.Width(), h, RGB(236, 240, 246));
  bool first = true;
  for (const auto& t : m_subTabs) {
    if (!t->IsEnabled() || t->rect.IsRectEmpty()) continue;
    t->Draw(&dc, t.get() == m_hotSubTab);
    if (!first) dc.FillSolidRect(t->rect.left - 5, t->rect.top + 4, 1, t->rect.Height() - 8, RGB(160, 170, 190));
    first = false;
  }
  // OnCreate has filled the list before the window can be painted. This button belongs to the
  // sub-tab row and is drawn here, so the button loop further down passes over it.
  CMFCToolBarButton& activation = *m_fixedButtons[0];
  if (!(activation.m_nStyle & kButtonDisabled) && activation.IsVisible())
    activation.OnDraw(&dc, activation.Rect(), &m_images, TRUE, FALSE,
                      m_hotButton == static_cast<int>(m_moduleButtons.size()));
  const bool mainView = m_pActiveView && m_pActiveView->IsKindOf(RUNTIME_CLASS(CMainView));
  const CRect view = GetViewRect();
  if (!m_hideColumn && !mainView) {
    const int w = ColumnWidth();
    // Draws the gradient one pixel row at a time, with t running from 0 at the top towards 100 at
    // the bottom. Halfway, t is 50 and the colour is 236, 240, 247.
    for (int y = view.top; y < client.bottom; ++y) {
      const int t = client.bottom > view.top ? (y - view.top) * 100 / std::max<int>(1, client.bottom - view.top) : 0;
      dc.FillSolidRect(0, y, w, 1, RGB(246 - t * 20 / 100, 248 - t * 16 / 100, 252 - t * 10 / 100));
    }
    CRect band(w, view.top, w + kSplitter, client.bottom);
    dc.FillSolidRect(&band, face);
    dc.Draw3dRect(&band, RGB(255, 255, 255), RGB(160, 160, 160));
  }
  for (int i = 0; i < ButtonCount(); ++i) {
    CMFCToolBarButton* b = Button(i);
    // Disabled buttons are left out altogether instead of being drawn grey.
    if (!b->IsVisible() || (b->m_nStyle & kButtonDisabled) || b->Rect().IsRectEmpty() || b == &activation) continue;
    b->OnDraw(&dc, b->Rect(), &m_images, TRUE, FALSE, i == m_hotButton || (b->m_nStyle & kButtonPressed));
    if (static_cast<size_t>(i) < m_moduleButtons.size() && !b->m_strText.IsEmpty()) {
      // The text gets what the column leaves beside the image. The image ends at 22, so in a
      // column of 24 the width is 0 and the icon stands alone.
      CRect text(b->Rect().right + 2, b->Rect().top, ColumnWidth(), b->Rect().bottom);
      if (text.Width() <= 0) continue;
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextColor((b->m_nStyle & kButtonDisabled) ? RGB(128, 128, 128) : RGB(0, 0, 0));
      dc.DrawText(b->m_strText, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  }
}

// ---- the mouse

int CModuleTabWnd::ButtonAt(CPoint p) const {
  // Finds just what can be clicked, so disabled and hidden buttons give -1 here. ToolTipText does
  // its own search, which accepts disabled ones.
  for (int i = 0; i < ButtonCount(); ++i) {
    CMFCToolBarButton* b = Button(i);
    if (b->IsVisible() && !b->IsSeparator() && !(b->m_nStyle & kButtonDisabled) && b->Rect().PtInRect(p)) return i;
  }
  return -1;
}

CModuleTabButton* CModuleTabWnd::TabAt(CPoint p) const {
  // A lone tab has a rectangle too, but its row is neither drawn nor reserved, so it must not
  // react to the mouse.
  if (m_tabs.size() < 2) return nullptr;
  for (const auto& t : m_tabs)
    if (!(t->style & kHtTabDisabled) && t->rect.PtInRect(p)) return t.get();
  return nullptr;
}

CModuleSubTabButton* CModuleTabWnd::SubTabAt(CPoint p) const {
  for (const auto& t : m_subTabs)
    if (t->IsEnabled() && t->rect.PtInRect(p)) return t.get();
  return nullptr;
}

// The zone is the band directly left of the view: with the view starting at 29 it covers x from 24
// to 28. It goes no higher than the view, and the main view has none.
bool CModuleTabWnd::OnSplitter(CPoint p) const {
  if (m_hideColumn || (m_pActiveView && m_pActiveView->IsKindOf(RUNTIME_CLASS(CMainView)))) return false;
  const CRect view = GetViewRect();
  return p.y >= view.top && p.x >= view.left - kSplitter && p.x < view.left;
}

// Id 0, -1 and -20 have no prompt of their own and fall back to the idle prompt.
void CModuleTabWnd::SetPrompt(UINT id) {
  if (id == static_cast<UINT>(-1) || id == static_cast<UINT>(-20) || id == 0) id = kIdlePrompt;
  if (CWnd* frame = GetParent()) frame->SendMessage(kMsgSetMessageString, id, 0);
}

void CModuleTabWnd::OnMouseMove(UINT, CPoint point) {
  // Windows also sends move messages when the cursor has not moved. Ignoring them avoids needless
  // hit tests and prompts.
  if (point == m_lastMouse) return;
  m_lastMouse = point;
  // While dragging, just the line follows the mouse. Column and view keep their size until the
  // button is released.
  if (m_tracking) {
    m_dragX = std::clamp(static_cast<int>(point.x), MinColumnWidth(), m_maxColumnWidth);
    DrawDragLine(m_dragX);
    return;
  }
  if (OnSplitter(point)) {
    ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(30980)));
    return;
  }
  CModuleTabButton* tab = TabAt(point);
  CModuleSubTabButton* sub = SubTabAt(point);
  if (tab != m_hotTab || sub != m_hotSubTab) {
    m_hotTab = tab;
    m_hotSubTab = sub;
    RepaintTabs();
  }
  const int hot = ButtonAt(point);
  if (hot != m_hotButton) {
    m_hotButton = hot;
    SetPrompt(hot >= 0 ? Button(hot)->m_nID : kIdlePrompt);
    Invalidate(FALSE);
  }
  RequestLeave();
  // While the mouse button is held, the pressed look follows the cursor: it goes when the cursor
  // leaves the button and returns with it.
  if (m_pressedButton >= 0) {
    CMFCToolBarButton* b = Button(m_pressedButton);
    b->m_nStyle = hot == m_pressedButton ? (b->m_nStyle | kButtonPressed) : (b->m_nStyle & ~kButtonPressed);
  }
}

// The drag line of the splitter: a halftone band, splitter wide, inverted on
// the strip and on the part of the view it covers. Drawing it again erases
// it, so the old band goes first; x -1 only erases.
void CModuleTabWnd::DrawDragLine(int x) {
  auto draw = [](CWnd* wnd, const CRect& r) {
    CClientDC dc(wnd);
    CBrush* old = dc.SelectObject(CDC::GetHalftoneBrush());
    dc.PatBlt(r.left, r.top, r.Width(), r.Height(), PATINVERT);
    dc.SelectObject(old);
  };
  // The band is in strip coordinates, while the view needs its own device context and origin. With
  // the view at x 29, a band at 60 is drawn at 31 inside it.
  auto invert = [this, &draw](const CRect& band) {
    if (band.IsRectEmpty()) return;
    draw(this, band);
    if (m_pActiveView && m_pActiveView->GetSafeHwnd()) {
      CRect view, part;
      m_pActiveView->GetWindowRect(&view);
      ScreenToClient(&view);
      if (::IntersectRect(&part, &band, &view)) {
        part.OffsetRect(-view.left, -view.top);
        draw(m_pActiveView, part);
      }
    }
  };
  // Inverting restores the pixels only if the very same rectangle is hit again, which is why the
  // last band is kept in m_dragLine.
  invert(m_dragLine);
  m_dragLine.SetRectEmpty();
  if (x < 0) return;
  CRect client;
  GetClientRect(&client);
  m_dragLine = CRect(x, GetViewRect().top, x + kSplitter, client.bottom);
  invert(m_dragLine);
}

// One leave notification at a time.
void CModuleTabWnd::RequestLeave() {
  // TrackMouseEvent is good for one leave message, so OnMouseLeave clears the flag and the next
  // move asks again. If the call fails, the flag stays false and the next move retries.
  if (m_leaveRequested) return;
  TRACKMOUSEEVENT e{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
  m_leaveRequested = ::TrackMouseEvent(&e) != FALSE;
}

LRESULT CModuleTabWnd::OnMouseLeave(WPARAM, LPARAM) {
  m_leaveRequested = false;
  // Must be worked out before m_hotButton is reset below. The prompt of a button being held down
  // stays in the status line.
  const bool keepPrompt = m_pressedButton >= 0 && m_pressedButton == m_hotButton;
  m_hotTab = nullptr;
  m_hotSubTab = nullptr;
  m_hotButton = -1;
  // An impossible position, so that coming back at the very same point still counts as a move.
  m_lastMouse = CPoint(-1, -1);
  if (!keepPrompt) SetPrompt(kIdlePrompt);
  Invalidate(FALSE);
  return 0;
}

void CModuleTabWnd::OnLButtonDown(UINT, CPoint point) {
  if (OnSplitter(point)) {
    SetCapture();
    SetFocus();
    m_tracking = true;
    m_dragX = ColumnWidth();
    // Carries out pending paints before the line is drawn. A paint in between would wipe the band,
    // and the next inversion would then leave a stray one instead of erasing it.
    UpdateWindow();
    DrawDragLine(m_dragX);
    ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(30980)));
    RequestLeave();
    return;
  }
  const int index = ButtonAt(point);
  if (index < 0) return;
  CMFCToolBarButton* b = Button(index);
  CModuleTabCmdUI ui(*this, index);
  ui.m_nID = b->m_nID;
  // Brings the button's state up to date before it is pressed, as it may have changed since the
  // last idle update. The test for the disabled bit has to follow this call.
  ui.DoUpdate(m_pActiveView ? static_cast<CCmdTarget*>(m_pActiveView) : AfxGetMainWnd(), FALSE);
  if (b->m_nStyle & kButtonDisabled) return;
  m_pressedButton = index;
  b->m_nStyle |= kButtonPressed;
  SetPrompt(b->m_nID);
  SetCapture();
  Invalidate(FALSE);
}

void CModuleTabWnd::OnLButtonUp(UINT, CPoint point) {
  if (m_tracking) {
    m_tracking = false;
    DrawDragLine(-1);
    ReleaseCapture();
    // Layout and GetViewRect must run after this, since both edges of the splitter follow from the
    // new width.
    m_columnWidth = m_dragX;
    Layout();
    if (m_pActiveView && m_pActiveView->GetSafeHwnd()) m_pActiveView->MoveWindow(GetViewRect());
    Invalidate();
    return;
  }
  CModuleTabButton* tab = TabAt(point);
  CModuleSubTabButton* sub = SubTabAt(point);
  const bool activation = ButtonAt(point) == static_cast<int>(m_moduleButtons.size());
  // A click on the current module tab does nothing, while a sub-tab click always goes through. The
  // view must hand over its data first; if it refuses, the switch does not take place.
  if ((tab && tab != m_currentTab) || sub || activation) {
    if (CommitViewData(true)) {
      if (tab && tab != m_currentTab)
        ClickTab(tab);
      else if (sub)
        ClickSubTab(sub);
      else
        SwitchActivation();
    }
  }
  if (GetCapture() == this) ReleaseCapture();
  const int pressed = m_pressedButton;
  m_pressedButton = -1;
  CMFCToolBarButton* b = Button(pressed);
  if (!b) return;
  b->m_nStyle &= ~kButtonPressed;
  // A command is sent if the mouse is released over the button on which it was pressed. The
  // activation button has been dealt with above through SwitchActivation, so its command is not
  // sent as well. Posting lets this handler finish before the command runs.
  if (ButtonAt(point) == pressed && !activation) {
    SetPrompt(kIdlePrompt);
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, b->m_nID, 0);
  }
  Invalidate(FALSE);
}

// ---- tool tips and help

CString CModuleTabWnd::ToolTipText(CPoint point, UINT* id) const {
  int index = -1;
  for (int i = 0; i < ButtonCount(); ++i) {
    CMFCToolBarButton* b = Button(i);
    if (b->IsVisible() && !b->IsSeparator() && b->Rect().PtInRect(point)) index = i;
  }
  if (index < 0) return CString();
  CMFCToolBarButton* b = Button(index);
  const UINT cmd = b->m_nID;
  CString text;
  // Buttons without a real command, and user buttons, show their own text with the mnemonic marks
  // removed. The others take the short text from the string table.
  if (cmd == 0 || cmd == static_cast<UINT>(-1) || b->m_bUserButton) {
    text = b->m_strText;
    text.Remove(L'&');
  } else {
    text = ButtonText(cmd);
  }
  if (id) *id = cmd == static_cast<UINT>(-1) ? 0 : cmd;
  if (text.IsEmpty()) return text;
  if (cmd != 0 && cmd != static_cast<UINT>(-1)) {
    CString accel;
    auto* frame = dynamic_cast<CFrameWnd*>(GetParent());
    // The shortcut follows without a space, as in "Open(Ctrl+O)".
    if (CKeyboardManager::FindDefaultAccelerator(cmd, accel, frame, TRUE)) text += L"(" + accel + L")";
  }
  return text;
}

// Outside the column, the id is built on that of the active view: 1 for a module tab, 2 for a
// sub-tab, 3 for the activation button, or the command id for another button. Without a view the
// base is 0. Inside the column the base is kContextHelpColumn.
DWORD CModuleTabWnd::ContextHelpId(CPoint p) const {
  const int column = m_hideColumn ? 0 : ColumnWidth();
  const CRect view = GetViewRect();
  if (p.x >= column || p.y < view.top) {
    const DWORD base =
        m_pActiveView && m_pActiveView->GetSafeHwnd() ? ::GetWindowContextHelpId(m_pActiveView->m_hWnd) : 0;
    const int b = ButtonAt(p);
    // Tested before the general case, which would otherwise add this button's command id.
    if (b == static_cast<int>(m_moduleButtons.size())) return base + 3;
    if (b >= 0) return base + Button(b)->m_nID;
    if (TabAt(p)) return base + 1;
    if (SubTabAt(p)) return base + 2;
    return base;
  }
  // Compares the height alone, so the text beside an image counts as part of its button.
  for (const auto& b : m_moduleButtons)
    if (b->IsVisible() && p.y >= b->Rect().top && p.y < b->Rect().bottom) return kContextHelpColumn + b->m_nID;
  return kContextHelpColumn;
}

// A tip's text: the tool-hit test at the cursor.
BOOL CModuleTabWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR) return FALSE;
  CPoint p;
  ::GetCursorPos(&p);
  ScreenToClient(&p);
  // Kept in a member because the tool tip control reads the text through the pointer after this
  // function has returned.
  m_tipText = ToolTipText(p);
  auto* info = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
  info->lpszText = const_cast<LPTSTR>(m_tipText.GetString());
  if (pResult) *pResult = 0;
  return TRUE;
}

BOOL CModuleTabWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->code == TTN_NEEDTEXT && m_tip.GetSafeHwnd() && hdr->hwndFrom == m_tip.m_hWnd)
    return OnToolTipText(0, hdr, pResult);
  return CWnd::OnNotify(wParam, lParam, pResult);
}

LRESULT CModuleTabWnd::OnHelpId(WPARAM, LPARAM lParam) {
  CPoint p;
  ::GetCursorPos(&p);
  // The caller may pass a point in screen coordinates; otherwise the cursor position is used.
  if (lParam) p = *reinterpret_cast<const POINT*>(lParam);
  ScreenToClient(&p);
  return static_cast<LRESULT>(ContextHelpId(p));
}

// Returns 1 only when the text has been filled in. That takes a current module tab, the
// kCmdExclude command and a string to write to. If the current element cannot be found, its name
// is left empty in the text.
LRESULT CModuleTabWnd::OnActivationToolTip(WPARAM wParam, LPARAM lParam) {
  auto* record = reinterpret_cast<ToolTipTextRecord*>(lParam);
  if (!record || !m_currentTab) return 0;
  record->resources = AfxGetResourceHandle();
  if (wParam != kCmdExclude || !record->text) return 0;
  CProElement* e = htFindElement(htGlobalData.currentElementId);
  CString name;
  if (e) name.Format(L"%s %s", e->GetShortText().GetString(), e->GetName().GetString());
  record->text->Format(
      DeskText(L"Aktiviert/Deaktiviert <%s> für <%s>\r\nDeaktivierte Elemente werden nicht gerechnet und haben keine "
               L"Ergebnisse.")
          .GetString(),
      m_currentTab->Label().GetString(), name.GetString());
  return 1;
}

// ---- the views

CWnd* CModuleTabWnd::CachedView(CRuntimeClass* viewClass) const {
  auto it = m_cache.find(viewClass);
  return it == m_cache.end() ? nullptr : it->second.get();
}

// With save true the view is asked to hand over its data, with false the exchange runs the other
// way. A missing view counts as success. A false result means the view refused or failed, and
// callers then drop the switch they were about to make.
bool CModuleTabWnd::CommitViewData(bool save) {
  CWnd* view = m_pActiveView;
  if (!view || !view->GetSafeHwnd()) return true;
  const auto now = std::chrono::steady_clock::now();
  if (save) {
    // OnLButtonUp and ShowElementView each ask for a save, and two requests close together should
    // reach the view once. A second one after 60 ms is answered with true; after 150 ms the view
    // is asked again.
    auto it = m_lastSave.find(view);
    if (it != m_lastSave.end() && now - it->second <= kSaveDebounce) return true;
  } else {
    // The view is about to get new contents, so its next save must go through however soon it
    // comes.
    m_lastSave.erase(view);
  }
  // A failure shows in one of two ways: the view answers kHtViewFaulted, or htGuard sets the flag
  // itself. Both lead to the same message, whereas a plain refusal stays silent here.
  bool faulted = false;
  bool ok = htGuard(
      [&] {
        ++m_exchanges;
        const LRESULT answer = view->SendMessage(kMsgViewDataExchange, save ? 1 : 0, 0);
        if (answer == kHtViewFaulted) faulted = true;
        return answer != kViewRefuses && answer != kHtViewFaulted;
      },
      L"Datenübernahme", &faulted);
  if (faulted) {
    ok = false;
    const CString what = htLastGuardMessage();
    CDeskLog::Line(L"Die Daten der Ansicht wurden nicht übernommen: " + what);
    AfxMessageBox(DeskText(L"Die Daten der Ansicht konnten nicht übernommen werden.") + L"\n" + what,
                  MB_ICONEXCLAMATION | MB_OK);
  }
  // Stamped on success alone, so a view that refused is asked again at once. The time is that from
  // before the exchange.
  if (ok && save) m_lastSave[view] = now;
  return ok;
}

// A view without a document joins the project's.
void CModuleTabWnd::JoinDocument(CWnd* view) {
  if (auto* v = dynamic_cast<CView*>(view); v && !v->GetDocument())
    if (auto* doc = static_cast<CVexaroHTDoc*>(htGlobalData.currentDocument)) doc->AddView(v);
}

// Makes the view on first use and takes it from the cache afterwards, one per class. On failure
// the previous view remains m_pActiveView.
bool CModuleTabWnd::ActivateView(CRuntimeClass* viewClass) {
  if (m_failActivation || !viewClass) return false;
  CWnd* view = CachedView(viewClass);
  if (!view) {
    CObject* object = viewClass->CreateObject();
    auto* made = dynamic_cast<CWnd*>(object);
    if (!made) {
      delete object;
      return false;
    }
    // Holds the object until it reaches the cache, so a failed Create does not leak it.
    std::unique_ptr<CWnd> owned(made);
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (IsWindowVisible() ? WS_VISIBLE : 0);
    auto* form = dynamic_cast<CFormView*>(made);
    const UINT id = dynamic_cast<CVxformView*>(made) ? form->GetTemplateID() : 0;
    if (!made->Create(nullptr, nullptr, style, GetViewRect(), this, id, nullptr)) return false;
    // Outside a frame's own start-up nobody sends a view its initial update, so views that are not
    // forms get the call directly.
    if (auto* v = dynamic_cast<CView*>(made); v && !form) v->OnInitialUpdate();
    view = made;
    m_cache[viewClass] = std::move(owned);
  }
  // The old view leaves the project's document, the new one joins it.
  if (auto* old = dynamic_cast<CView*>(m_pActiveView); old && old != view && old->GetDocument())
    old->GetDocument()->RemoveView(old);
  JoinDocument(view);
  // Has to come before GetViewRect, which gives the full width when the active view is the main
  // view and leaves room for the column otherwise.
  m_pActiveView = view;
  view->MoveWindow(GetViewRect());
  view->ShowWindow(SW_SHOW);
  Layout();
  CommitViewData(false);
  if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent())) frame->SetActiveView(view);
  Invalidate(FALSE);
  return true;
}

CWnd* CModuleTabWnd::ShowView(CRuntimeClass* viewClass, CProElement* element) {
  if (!GetSafeHwnd()) return nullptr;
  CMainFrame* frame = Frame(this);
  const unsigned key = frame ? frame->Workbench().GetActiveModuleKey() : 0;
  if (!viewClass) viewClass = RUNTIME_CLASS(CMainView);
  const bool same = m_pActiveView && m_pActiveView->GetRuntimeClass() == viewClass;
  // A non-zero navigation counter forces a full switch even to the same class. Otherwise a view of
  // the same class stays in place and is just loaded again further down.
  const bool fresh = htGlobalData.navigationCounter != 0 || !same;
  Asked(L"ShowView " + CString(viewClass->m_lpszClassName));
  if (frame) {
    CHtElementTree* tree = frame->Workbench().GetActiveTree();
    CWnd* focus = CWnd::GetFocus();
    // Takes the focus away while the old element is still current, so that an edit field handles
    // losing it before currentElementId changes. The active tree may keep the focus.
    if (focus && (!tree || focus->m_hWnd != tree->m_hWnd)) ::SetFocus(nullptr);
  }
  htGlobalData.currentElementId = element ? element->GetId() : 0;
  if (element && !htGetViewRef(element)) htPrepareElementView(element);
  if (fresh) {
    m_switching = true;
    if (m_pActiveView && m_pActiveView->GetSafeHwnd()) m_pActiveView->ShowWindow(SW_HIDE);
    // ActivateView detaches the old view only when a different one follows. Doing it here also
    // covers a forced switch to the same view, which ActivateView then joins to the document
    // again.
    if (auto* old = dynamic_cast<CView*>(m_pActiveView); old && old->GetDocument()) old->GetDocument()->RemoveView(old);
    // These two views have no module tabs. The raw pointers into the lists must be cleared
    // together with the lists.
    if (viewClass == RUNTIME_CLASS(CMainView) || viewClass == RUNTIME_CLASS(CNoView)) {
      m_tabs.clear();
      m_subTabs.clear();
      m_currentTab = m_hotTab = nullptr;
      m_hotSubTab = nullptr;
      m_param = nullptr;
      m_fixedButtons[0]->SetVisible(false);
      m_fixedButtons[0]->m_nStyle |= kButtonDisabled;
      m_subPageOffset = 0;
    }
    const bool made = ActivateView(viewClass);
    m_switching = false;
    if (!made) return nullptr;
    // The browser buttons serve the start page of the overview.
    const bool overview = m_pActiveView->IsKindOf(RUNTIME_CLASS(CMainView));
    for (size_t i = 1; i < m_fixedButtons.size(); ++i) m_fixedButtons[i]->SetVisible(overview);
  }
  if (element) {
    if (CHtElementModuleData* d = htGetModuleData(element, key))
      SetActivationState(d->includeState == 0 ? 0 : d->includeState == 1 ? 1 : 2);
  } else if (frame) {
    if (CHtElementTree* tree = frame->Workbench().GetActiveTree()) tree->SelectById(0);
  }
  // ActivateView has already joined and loaded a fresh view, so this is left for the one that
  // stayed.
  if (!fresh) {
    JoinDocument(m_pActiveView);
    CommitViewData(false);
  }
  if (frame) frame->OutputPane().BindRemarks(element, key);
  CRect rows;
  GetClientRect(&rows);
  rows.bottom = rows.top + 52;
  InvalidateRect(&rows, FALSE);
  return m_pActiveView;
}

// Returns the view that was active before, not the new one. Null means there was nothing to show,
// the old view kept its data back, or the new view could not be made.
CWnd* CModuleTabWnd::ShowElementView(const std::vector<CProEleViewParam*>&, CProEleViewParam* chosen,
                                     CProElement* element) {
  if (!chosen || !m_pActiveView || !CommitViewData(true)) return nullptr;
  CMainFrame* frame = Frame(this);
  unsigned key = frame ? frame->Workbench().GetActiveModuleKey() : 0;
  if (key == 0) key = chosen->moduleKey;
  const unsigned ref = htGetViewRef(element);
  // A non-zero navigation counter leaves the history alone. Otherwise the entry notes module,
  // element and focused control.
  if (htGlobalData.navigationCounter == 0) {
    HistoryEntry h;
    h.moduleType = key;
    h.moduleSelection = std::max(m_moduleSelection, 0);
    h.elementId = ref ? ref : (element ? element->GetId() : 0);
    if (CWnd* focus = CWnd::GetFocus()) {
      // A cell editor is identified by the grid that owns it, so the grid's control id is stored
      // along with the current row and column.
      if (CString(AfxObjectClassName(focus)) == L"CZellEdit") {
        CWnd* owner = focus->GetOwner() ? focus->GetOwner() : focus->GetParent();
        if (owner) {
          h.controlId = owner->GetDlgCtrlID();
          if (auto* grid = dynamic_cast<CVxGridCtrl*>(owner)) {
            h.gridRow = grid->GetCurrentRow();
            h.gridColumn = grid->GetCurrentColumn();
          }
        }
      } else {
        h.controlId = focus->GetDlgCtrlID();
      }
    }
    if (m_addHistory) m_addHistory(h);
    htTellShownView({h.elementId, key, h.moduleSelection});
  }
  m_param = chosen;
  CMFCToolBarButton& activation = *m_fixedButtons[0];
  activation.SetVisible(chosen->allowSwitch);
  activation.m_nStyle =
      chosen->allowSwitch ? (activation.m_nStyle & ~kButtonDisabled) : (activation.m_nStyle | kButtonDisabled);
  // m_moduleSelection is a wish for the next display, set for example by ClickSubTab. It is used
  // once and then reset to -1, so it does not affect a later element.
  if (!chosen->variants.empty() && m_moduleSelection >= 0 &&
      m_moduleSelection < static_cast<int>(chosen->variants.size())) {
    htSetCurrentVariant(*chosen, element, m_moduleSelection);
    m_moduleSelection = -1;
  }
  // The variant has to be set by now, since the check mark is read from it. Sub-pages settle their
  // current page later and call this a second time.
  UpdateSubTabs(chosen->moduleKey, element);
  RepaintTabs();
  m_subPageOffset = 0;
  CRuntimeClass* viewClass = nullptr;
  if (!chosen->variants.empty()) {
    const CProEleViewVariant& v = chosen->variants[static_cast<size_t>(htGetCurrentVariant(*chosen, element))];
    chosen->label = v.label;
    viewClass = SwitchedOff(element, v.moduleKey) ? RUNTIME_CLASS(CDisabledView) : v.viewClass;
  } else if (!chosen->subPages.empty()) {
    auto& pages = chosen->subPages;
    const int n = static_cast<int>(pages.size());
    auto visible = [&](int i) { return i >= 0 && i < n && !pages[static_cast<size_t>(i)].hidden; };
    // A current page outside the range is replaced by the default page if visible, else by the
    // first visible one, else by 0. With three pages and a hidden default of 0, page 1 is taken if
    // it is visible.
    if (chosen->currentSubPage < 0 || chosen->currentSubPage >= n) {
      chosen->currentSubPage = visible(chosen->defaultSubPage) ? chosen->defaultSubPage : -1;
      for (int i = 0; i < n && chosen->currentSubPage < 0; ++i)
        if (visible(i)) chosen->currentSubPage = i;
      if (chosen->currentSubPage < 0) chosen->currentSubPage = 0;
    }
    m_subPageOffset = 22;
    // A requested page counts only if it exists and is not hidden.
    if (visible(m_moduleSelection)) chosen->currentSubPage = m_moduleSelection;
    m_moduleSelection = -1;
    UpdateSubTabs(chosen->moduleKey, element);
    viewClass = pages[static_cast<size_t>(chosen->currentSubPage)].viewClass;
  } else {
    m_moduleSelection = -1;
    viewClass = SwitchedOff(element, chosen->moduleKey) ? RUNTIME_CLASS(CDisabledView) : chosen->viewClass;
  }
  CString what;
  what.Format(L"ShowElementView %u %d", chosen->moduleKey, element ? element->GetType() : -1);
  Asked(what);
  CWnd* before = m_pActiveView;
  if (!ShowView(viewClass ? viewClass : RUNTIME_CLASS(CNoView), element)) return nullptr;
  return before;
}

// With all false the main view and the empty view survive. For the others the pointer and the save
// time go first, then the window, then the object, so nothing still refers to a deleted view.
void CModuleTabWnd::RemoveCachedViews(bool all) {
  for (auto it = m_cache.begin(); it != m_cache.end();) {
    CRuntimeClass* c = it->first;
    if (!all && (c == RUNTIME_CLASS(CNoView) || c == RUNTIME_CLASS(CMainView))) {
      ++it;
      continue;
    }
    CWnd* view = it->second.get();
    if (view == m_pActiveView) m_pActiveView = nullptr;
    m_lastSave.erase(view);
    if (view->GetSafeHwnd()) view->DestroyWindow();
    it = m_cache.erase(it);
  }
}

void CModuleTabWnd::ForgetCachedView(CWnd* view) {
  for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
    if (it->second.get() == view) {
      // Gives up ownership before erasing, as the map would otherwise delete the view. The caller
      // is responsible for it from here on.
      it->second.release();
      m_cache.erase(it);
      return;
    }
}

// Sends the current element through the workbench once more, with the module of the current
// parameter. Does nothing if one of the three is missing.
void CModuleTabWnd::Reselect() {
  CMainFrame* frame = Frame(this);
  CProElement* e = htFindElement(htGlobalData.currentElementId);
  if (frame && e && m_param) frame->Workbench().SelectElement(e, m_param->moduleKey);
}

void CModuleTabWnd::ClickTab(CModuleTabButton* tab) {
  for (const auto& t : m_tabs) t->style &= ~kHtTabChecked;
  tab->style |= kHtTabChecked;
  m_currentTab = tab;
  CProElement* e = htFindElement(htGlobalData.currentElementId);
  // Prefers the element's view reference, then its own id, and passes 0 when there is no current
  // element.
  htRequestModuleView(tab->ModuleKey(), e ? (htGetViewRef(e) ? htGetViewRef(e) : e->GetId()) : 0);
}

void CModuleTabWnd::ClickSubTab(CModuleSubTabButton* tab) {
  if (!m_param) return;
  int n = 0;
  for (const auto& t : m_subTabs) {
    if (t.get() == tab) break;
    if (t->IsEnabled() && !t->rect.IsRectEmpty()) ++n;
  }
  const std::vector<Page> pages = PagesOf(*m_param);
  // Turns a count of visible pages into a page index: with the second of three pages hidden, n = 1
  // gives index 2.
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].hidden) continue;
    if (n-- == 0) {
      m_moduleSelection = static_cast<int>(i);
      break;
    }
  }
  Reselect();
}

void CModuleTabWnd::SwitchActivation() {
  CProElement* e = htFindElement(htGlobalData.currentElementId);
  // Elements of type 0 are switched through the project element.
  if (e && e->GetType() == 0) e = htProjectElement();
  if (!e || !m_param) return;
  CHtElementModuleData* d = htGetModuleData(e, m_param->moduleKey);
  if (!d) return;
  int state;
  if (d->includeState == 0) {
    state = 1;
  } else if (d->includeState == 1) {
    state = 0;
  } else {
    // Any other state is mixed, so the user decides. Button 0 activates and gives state 1, button
    // 1 deactivates and gives state 0, and any other answer leaves everything unchanged.
    const int button = advMessageBox(GetSafeHwnd(), d->question, DeskText(L"Aktivieren;Deaktivieren;Abbrechen"),
                                     MB_ICONQUESTION, DeskText(L"Frage"));
    if (button != 0 && button != 1) return;
    state = button == 0 ? 1 : 0;
  }
  d->SetIncludeState(state);
  htUpdateModuleState();
  d->Refresh();
  htRefreshProjectModules();
  // The button offers the opposite of the new state: after activation it carries kCmdExclude,
  // after deactivation kCmdInclude.
  SetActivationState(state == 1 ? 1 : 0);
  if (CWnd* main = AfxGetMainWnd())
    main->PostMessage(kMsgShowModulesForElement, 0,
                      reinterpret_cast<LPARAM>(htFindElement(htGlobalData.currentElementId)));
  Invalidate(FALSE);
}

// The view carries out the command itself. CommitViewData looks up the active view anew at the
// end, so it loads whichever view is shown after Reselect.
void CModuleTabWnd::OnExclude() {
  if (!CommitViewData(true)) return;
  if (m_pActiveView) m_pActiveView->OnCmdMsg(kCmdExclude, CN_COMMAND, nullptr, nullptr);
  htRefreshProjectModules();
  Reselect();
  CommitViewData(false);
}

// The message map lets in the range from kCmdNextVariant to kCmdDefaultVariants. Next and previous
// apply to the current element, while the remaining case resets the parameter without naming one.
void CModuleTabWnd::OnVariant(UINT id) {
  if (!m_param || !CommitViewData(true)) return;
  CProElement* e = htFindElement(htGlobalData.currentElementId);
  if (id == kCmdNextVariant)
    htNextVariant(*m_param, e);
  else if (id == kCmdPreviousVariant)
    htPreviousVariant(*m_param, e);
  else
    htDefaultVariants(*m_param);
}
