// The extended frame's layout of panes, tool bars with their buttons and
// images, the menu bar, the status bar and the tab-control base.
#include "afx/ui/framebars.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>

#include "afx/path.h"
#include "afx/ui/dragdrop.h"
#include "afx/ui/monitor.h"
#include "afx/ui/mouse.h"
#include "afx/ui/pictures.h"
#include "afx/ui/visualmanager.h"
#include "afxwin.h"

// Lays out a frame's panes and runs the bars docked in it. A tool bar owns clones of the buttons
// given to it; AdjustLayout gives each a rectangle that painting and hit testing share, so it must
// run after the buttons change. Clicks go to the owner or parent as WM_COMMAND, and idle updates
// come back through CToolBarCmdUI into the button styles. LiveBars is how customize mode reaches
// the bars and how a dragged button is found again. The frame cuts strips off its client area for
// visible panes and gives the client window the rest.
IMPLEMENT_DYNCREATE(CMFCToolBarButton, CObject)
IMPLEMENT_DYNCREATE(CMFCToolBarMenuButton, CMFCToolBarButton)
IMPLEMENT_DYNAMIC(CPane, CWnd)
IMPLEMENT_DYNAMIC(CMFCToolBar, CPane)
IMPLEMENT_DYNAMIC(CMFCPopupMenu, CObject)
IMPLEMENT_DYNAMIC(CMFCMenuBar, CMFCToolBar)
IMPLEMENT_DYNAMIC(CMFCStatusBar, CPane)
IMPLEMENT_DYNAMIC(CDockablePane, CPane)
IMPLEMENT_DYNAMIC(CBaseTabbedPane, CDockablePane)
IMPLEMENT_DYNAMIC(CMFCBaseTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CFrameWndEx, CFrameWnd)

namespace {
// Process-wide sizes, used by a bar whose own m_sizeButton or m_sizeImage has no positive width.
CSize g_buttonSize(23, 22), g_imageSize(16, 15);
// The defaults of every tool bar.
struct ToolBarDefaults {
  BOOL flatCombos = FALSE, altCustomization = FALSE, wrapText = TRUE, centerCombos = FALSE, customizing = FALSE;
  CSize menuButton{23, 22}, menuImage{16, 15};
};
ToolBarDefaults g_defaults;
// Declared early because SaveDefaultButtons uses it above its definition.
std::unique_ptr<CMFCToolBarButton> CloneButton(const CMFCToolBarButton& button);
// The tool bars that have a window, in the order they were made.
std::vector<CMFCToolBar*>& LiveBars() {
  // The vector is allocated once and not freed, so the destructor of a bar with static lifetime
  // can still reach it during program exit.
  static auto* bars = new std::vector<CMFCToolBar*>;
  return *bars;
}
const COLORREF kBarFace = RGB(240, 240, 240);
const COLORREF kBarText = RGB(0, 0, 0);
const COLORREF kBarGreyText = RGB(160, 160, 160);
const COLORREF kBarLine = RGB(160, 160, 160);
}  // namespace

// ---- images

void CMFCToolBarImages::SetImageSize(CSize size) {
  // The same size returns early and keeps the loaded pictures. A new size drops them, since an
  // image list has one cell size fixed at creation; set the size before loading.
  if (size == m_size) return;
  m_size = size;
  Clear();
}

void CMFCToolBarImages::Make() {
  // The list is made on first use, so it takes the m_size in force when the first picture is
  // added.
  if (!m_list.GetSafeHandle()) m_list.Create(m_size.cx, m_size.cy, ILC_COLOR32 | ILC_MASK, 0, 8);
}

void CMFCToolBarImages::Clear() { m_list.DeleteImageList(); }

bool CMFCToolBarImages::Load(LPCTSTR lpszPath, size_t nMaxBytes, COLORREF crTransparent) {
  std::ifstream in(AfxNativePath(lpszPath), std::ios::binary);
  if (!in) return false;
  std::vector<std::uint8_t> bytes;
  // One byte more than the limit is requested so that an oversized file shows itself: with a limit
  // of 1000, reading 1001 bytes means the file is too big, and it is refused without reading the
  // rest.
  bytes.resize(nMaxBytes + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const size_t n = static_cast<size_t>(in.gcount());
  if (n == 0 || n > nMaxBytes) return false;
  CPictureData picture;
  if (!AfxReadPicture(bytes.data(), n, picture)) return false;
  CBitmap bitmap;
  if (!AfxCreateBitmap(bitmap, picture)) return false;
  return AddBitmap(bitmap, crTransparent) >= 0;
}

int CMFCToolBarImages::AddBitmap(CBitmap& bitmap, COLORREF crTransparent) {
  Make();
  // The value 0xFFFFFFFF means no transparent colour, and the bitmap is added without a mask. Any
  // other value is the colour that the list masks out. The result is the first new index, or -1 on
  // failure.
  return crTransparent == 0xFFFFFFFF ? m_list.Add(&bitmap, static_cast<CBitmap*>(nullptr))
                                     : m_list.Add(&bitmap, crTransparent);
}

BOOL CMFCToolBarImages::DrawDisabled(CDC* pDC, int i, CPoint at) {
  if (!pDC || !m_list.GetSafeHandle() || i < 0 || i >= m_list.GetImageCount()) return FALSE;
  int cx = 0, cy = 0;
  m_list.GetIconSize(cx, cy);
  std::vector<std::uint32_t> pixels = m_list.GetCellPixels(i);
  // The loop and the drawing call below take the buffer as exactly cx by cy pixels, so any other
  // size is refused.
  if (cx <= 0 || cy <= 0 || pixels.size() != static_cast<size_t>(cx) * static_cast<size_t>(cy)) return FALSE;
  // Grey of the pixel's brightness, lightened half way to white, at three
  // fifths of its opacity.
  for (std::uint32_t& p : pixels) {
    // Pixels are 0xAARRGGBB. Opaque red 0xFFFF0000 gives grey 255 * 30 / 100 = 76, light (76 +
    // 255) / 2 = 165 and alpha 255 * 3 / 5 = 153, so it is stored as 0x99A5A5A5.
    const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF, a = p >> 24;
    const std::uint32_t grey = (r * 30 + g * 59 + b * 11) / 100;
    const std::uint32_t light = (grey + 255) / 2;
    p = ((a * 3 / 5) << 24) | (light << 16) | (light << 8) | light;
  }
  pDC->DrawPixelBlock(at.x, at.y, cx, cy, pixels.data());
  return TRUE;
}

// Copies one cell by wrapping its pixels in a 32-bit picture with alpha and adding that as a
// bitmap. Returns the new index in this list, which need not equal i, or -1 when the source has no
// such cell or the bitmap cannot be made.
int CMFCToolBarImages::AddFrom(const CImageList& list, int i) {
  if (!list.GetSafeHandle() || i < 0 || i >= list.GetImageCount()) return -1;
  int cx = 0, cy = 0;
  list.GetIconSize(cx, cy);
  CPictureData cell;
  cell.width = cx;
  cell.height = cy;
  cell.bitsPerPixel = 32;
  cell.hasAlpha = true;
  cell.pixels = list.GetCellPixels(i);
  if (cell.pixels.size() != static_cast<size_t>(cx) * static_cast<size_t>(cy)) return -1;
  CBitmap bitmap;
  if (!AfxCreateBitmap(bitmap, cell)) return -1;
  return AddBitmap(bitmap);
}

// ---- buttons

CMFCToolBarButton::CMFCToolBarButton(UINT uiCmdID, int iImage, LPCTSTR lpszText)
    : m_nID(uiCmdID), m_iImage(iImage), m_strText(lpszText ? lpszText : L"") {}

void CMFCToolBarButton::OnDraw(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL, BOOL, BOOL bHighlight,
                               BOOL, BOOL bGrayDisabledButtons) {
  if (!pDC || !m_bVisible || rect.IsRectEmpty()) return;
  // A separator is a one-pixel line in the middle of its rectangle, 3 pixels short at top and
  // bottom; it has no image, text or highlight.
  if (IsSeparator()) {
    pDC->FillSolidRect(rect.left + rect.Width() / 2, rect.top + 3, 1, rect.Height() - 6, kBarLine);
    return;
  }
  // A disabled button is greyed only when the caller asks for it, and a greyed one loses its
  // highlight and checked background too.
  const bool grey = bGrayDisabledButtons && (m_nStyle & TBBS_DISABLED);
  if (!grey && (bHighlight || (m_nStyle & TBBS_CHECKED))) pDC->FillSolidRect(&rect, RGB(204, 228, 247));
  int x = rect.left + 3;
  if (pImages && m_iImage >= 0 && m_iImage < pImages->GetCount()) {
    const CSize s = pImages->GetImageSize();
    // With text the image sits 3 pixels from the left edge; without, it is centred. A 16x15 image
    // in a 23x22 button lands at offset (7 / 2, 7 / 2) = (3, 3).
    const CPoint at(rect.left + (m_bText ? 3 : (rect.Width() - s.cx) / 2), rect.top + (rect.Height() - s.cy) / 2);
    if (grey)
      pImages->DrawDisabled(pDC, m_iImage, at);
    else
      pImages->Draw(pDC, m_iImage, at);
    x += s.cx + 3;
  }
  if (m_bText && !m_strText.IsEmpty()) {
    CRect tr(x, rect.top, rect.right - 2, rect.bottom);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(grey ? kBarGreyText : kBarText);
    CString t = m_strText;
    // The ampersand marks a mnemonic and is not shown. OnCalculateSize strips it as well, so the
    // measured and the drawn text agree.
    t.Remove(L'&');
    pDC->DrawText(t, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

CSize CMFCToolBarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL) {
  // An invisible button has zero width, which AdjustLayout turns into an empty rectangle, so it is
  // neither drawn nor hit.
  if (!m_bVisible) return CSize(0, 0);
  if (IsSeparator()) return CSize(8, sizeDefault.cy);
  CSize s = sizeDefault;
  if (m_bText && !m_strText.IsEmpty() && pDC) {
    CString t = m_strText;
    t.Remove(L'&');
    const CSize text = pDC->GetTextExtent(t);
    // The caption widens the button: with a default width of 23 and text 40 pixels wide, the
    // result is 23 + 40 + 12 = 75 with an image and 52 without. The height stays the default.
    s.cx = (m_iImage >= 0 ? sizeDefault.cx : 0) + text.cx + 12;
  }
  return s;
}

CMFCToolBarMenuButton::CMFCToolBarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText)
    : CMFCToolBarButton(uiID, iImage, lpszText) {
  CMenu* menu = CMenu::FromHandle(hMenu);
  // A null or unknown menu handle leaves m_items empty. Only the id and text of the direct items
  // are copied, so the button does not depend on the menu afterwards.
  for (int i = 0; menu && i < menu->GetMenuItemCount(); ++i) {
    CString text;
    menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    m_items.push_back(Item{menu->GetMenuItemID(i), text});
  }
}

// ---- tool bars

// A tool bar takes dragged buttons: a copy before the button under the
// point; copy with Ctrl, else move.
class CToolBarDropTarget : public COleDropTarget {
 public:
  explicit CToolBarDropTarget(CMFCToolBar& bar) : m_bar(bar) {}
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint) override {
    // The text is resolved to a live button on every move, so foreign data, or a button that has
    // since gone, shows as no drop.
    if (!pData || !CMFCToolBar::ButtonFromDragText(pData->GetText(CMFCToolBar::GetButtonFormat()))) return 0;
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
  }
  BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT, CPoint point) override {
    CMFCToolBarButton* b = CMFCToolBar::ButtonFromDragText(pData->GetText(CMFCToolBar::GetButtonFormat()));
    if (!b) return FALSE;
    // A point on no button gives -1 from HitTest, which InsertButton takes as the end. The bar
    // receives a clone; on a move the source bar erases the original once DoDragDrop returns.
    m_bar.InsertButton(*b, m_bar.HitTest(point));
    // InsertButton does not lay out, so the new button has no rectangle until this call.
    m_bar.AdjustLayout();
    return TRUE;
  }

 private:
  CMFCToolBar& m_bar;
};

BEGIN_MESSAGE_MAP(CMFCToolBar, CPane)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMFCToolBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// The update of one tool-bar button: enabled and checked go to its style.
class CToolBarCmdUI : public CCmdUI {
 public:
  explicit CToolBarCmdUI(CMFCToolBarButton& button) : m_button(button) {}
  void Enable(BOOL bOn) override {
    // Records that a handler has decided the state, so that DoUpdate does not go on to disable the
    // button for want of a handler.
    m_bEnableChanged = TRUE;
    m_button.m_nStyle = bOn ? (m_button.m_nStyle & ~TBBS_DISABLED) : (m_button.m_nStyle | TBBS_DISABLED);
  }
  void SetCheck(int nCheck) override {
    m_button.m_nStyle = nCheck ? (m_button.m_nStyle | TBBS_CHECKED) : (m_button.m_nStyle & ~TBBS_CHECKED);
  }
  // Update handlers cannot change a button's caption; text sent to them is dropped.
  void SetText(LPCTSTR) override {}

 private:
  CMFCToolBarButton& m_button;
};

}  // namespace

// Runs the command updates for the visible buttons that have an id. CToolBarCmdUI writes straight
// into m_nStyle without painting, so the style is compared before and after and the bar is
// repainted at most once, and not at all when nothing changed.
void CMFCToolBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (!pTarget) return;
  bool changed = false;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    CMFCToolBarButton& b = *m_buttons[i];
    if (b.IsSeparator() || !b.IsVisible() || b.m_nID == 0) continue;
    const UINT before = b.m_nStyle;
    CToolBarCmdUI ui(b);
    ui.m_nID = b.m_nID;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_nIndexMax = static_cast<UINT>(m_buttons.size());
    // Ids from 0xF000 up are not disabled for lack of a handler, whatever the caller passed.
    ui.DoUpdate(pTarget, bDisableIfNoHndler && b.m_nID < 0xF000);
    changed = changed || b.m_nStyle != before;
  }
  if (changed && GetSafeHwnd()) Invalidate();
}

LRESULT CMFCToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  // Hidden bars skip the update; their button styles stay as they were until the bar is visible at
  // a later idle pass.
  if (!IsWindowVisible()) return 0;
  CWnd* target = GetOwner() ? GetOwner() : GetParent();
  OnUpdateCmdUI(target, BOOL(wParam));
  return 0;
}

// The shared image size is read once here. A later SetSizes does not resize m_images;
// SetLockedSizes does.
CMFCToolBar::CMFCToolBar() { m_images.SetImageSize(g_imageSize); }
CMFCToolBar::~CMFCToolBar() {
  auto& bars = LiveBars();
  // OnDestroy normally has removed the bar already. Erasing it again finds nothing, and this
  // covers a bar that goes without that message.
  bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
}

int CMFCToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPane::OnCreate(lpCreateStruct) == -1) return -1;
  // Registered only after the base class has succeeded, so that LiveBars holds bars with a window.
  LiveBars().push_back(this);
  m_dropTarget = std::make_unique<CToolBarDropTarget>(*this);
  m_dropTarget->Register(this);
  return 0;
}

void CMFCToolBar::OnDestroy() {
  // The drop target refers to this bar and its window, so it goes while the window still exists.
  m_dropTarget.reset();
  auto& bars = LiveBars();
  bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
  CPane::OnDestroy();
}

void CMFCToolBar::SetFlatComboBoxes(BOOL bFlat) { g_defaults.flatCombos = bFlat; }
BOOL CMFCToolBar::IsFlatComboBoxes() { return g_defaults.flatCombos; }
void CMFCToolBar::EnableAltCustomization(BOOL bEnable) { g_defaults.altCustomization = bEnable; }
BOOL CMFCToolBar::IsAltCustomization() { return g_defaults.altCustomization; }
void CMFCToolBar::SetWrapText(BOOL bWrap) { g_defaults.wrapText = bWrap; }
BOOL CMFCToolBar::IsWrapText() { return g_defaults.wrapText; }
void CMFCToolBar::SetCenterComboBoxes(BOOL bCenter) { g_defaults.centerCombos = bCenter; }
BOOL CMFCToolBar::IsCenterComboBoxes() { return g_defaults.centerCombos; }
CSize CMFCToolBar::GetMenuButtonSize() { return g_defaults.menuButton; }
CSize CMFCToolBar::GetMenuImageSize() { return g_defaults.menuImage; }
void CMFCToolBar::ResetDefaults() {
  // The whole struct is replaced by its initialisers, so a new member there is reset without a
  // change here. The two sizes live outside it and need their own lines, with the same numbers as
  // their definitions.
  g_defaults = ToolBarDefaults();
  g_buttonSize = CSize(23, 22);
  g_imageSize = CSize(16, 15);
}

void CMFCToolBar::SetCustomizeMode(BOOL bSet) {
  // Any nonzero value becomes TRUE, so that 2 and TRUE do not count as a change in the comparison
  // below.
  bSet = bSet ? TRUE : FALSE;
  if (g_defaults.customizing == bSet) return;
  g_defaults.customizing = bSet;
  // Works on a copy of the list because OnCustomizeMode may create or destroy bars. Each bar is
  // looked up again just before its call, so one destroyed by an earlier call is not touched.
  for (CMFCToolBar* bar : std::vector<CMFCToolBar*>(LiveBars()))
    if (std::find(LiveBars().begin(), LiveBars().end(), bar) != LiveBars().end()) bar->OnCustomizeMode(bSet);
}
BOOL CMFCToolBar::IsCustomizeMode() { return g_defaults.customizing; }
void CMFCToolBar::OnCustomizeMode(BOOL) {
  if (m_hWnd) Invalidate();
}

// Replaces the saved set with clones, independent of later changes to m_buttons. A button whose
// class cannot be cloned is left out, so saved positions may then differ from those on the bar.
void CMFCToolBar::SaveDefaultButtons() {
  m_defaultButtons.clear();
  for (const auto& b : m_buttons)
    if (auto copy = CloneButton(*b)) m_defaultButtons.push_back(std::move(copy));
}

UINT CMFCToolBar::GetButtonFormat() {
  // Registered once on first use; the same name gives the same format id throughout the session.
  static const UINT format = ::RegisterClipboardFormat(L"AfxToolBarButton");
  return format;
}

// The text names the bar's window and the button's address.
CMFCToolBarButton* CMFCToolBar::ButtonFromDragText(const CString& text, CMFCToolBar** ppBar) {
  // The two numbers are only compared with the windows and buttons that exist now and are not
  // turned back into pointers. Stale text, or text from another source, therefore ends in null
  // instead of a bad access. The returned button still belongs to its bar.
  unsigned long long bar = 0, button = 0;
  if (swscanf(text.GetString(), L"%llx:%llx", &bar, &button) != 2) return nullptr;
  for (CMFCToolBar* b : LiveBars()) {
    if (reinterpret_cast<uintptr_t>(b->m_hWnd) != bar) continue;
    for (const auto& own : b->m_buttons)
      if (reinterpret_cast<uintptr_t>(own.get()) == button) {
        if (ppBar) *ppBar = b;
        return own.get();
      }
  }
  return nullptr;
}

int CMFCToolBar::HitTest(CPoint point) const {
  // Returns the index of the visible button under the point, or -1. Separators are passed over, so
  // a drop on one goes to the end of the bar. Rectangles come from the last AdjustLayout.
  for (int i = 0; i < GetCount(); ++i) {
    const CMFCToolBarButton* b = m_buttons[static_cast<size_t>(i)].get();
    if (!b->IsSeparator() && b->IsVisible() && b->Rect().PtInRect(point)) return i;
  }
  return -1;
}

// In customize mode (or with Alt and the alternative customisation) the
// button pressed is dragged; a move takes it off this bar.
void CMFCToolBar::OnLButtonDown(UINT, CPoint point) {
  // GetKeyState is negative while the key is down, so Alt counts only during the press itself.
  const bool customizing = g_defaults.customizing || (g_defaults.altCustomization && ::GetKeyState(VK_MENU) < 0);
  const int i = customizing ? HitTest(point) : -1;
  // Outside customizing, or with no button under the point, the press is left to the default
  // handling.
  if (i < 0) {
    Default();
    return;
  }
  CMFCToolBarButton* button = m_buttons[static_cast<size_t>(i)].get();
  CString text;
  // Window and button address in hexadecimal, in the form that ButtonFromDragText reads back; the
  // two formats must change together.
  text.Format(L"%llx:%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(m_hWnd)),
              static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(button)));
  COleDataSource source;
  source.CacheText(GetButtonFormat(), text);
  // The drag runs to its end inside this call. By then a drop on this same bar has already
  // inserted its clone.
  if (source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE) != DROPEFFECT_MOVE) return;
  // Searches by address, not by the index i, because that insertion may have shifted positions:
  // dragging button 3 before button 1 puts the original at 4. The buttons are held through
  // pointers, so their addresses survive the vector's growth.
  for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it)
    if (it->get() == button) {
      m_buttons.erase(it);
      break;
    }
  AdjustLayout();
}

int CMFCPopupMenu::InsertItem(const CMFCToolBarMenuButton& button, int iInsertAt) {
  // A negative position or one past the end appends; the index actually used is returned.
  const int at = iInsertAt < 0 || iInsertAt > GetMenuItemCount() ? GetMenuItemCount() : iInsertAt;
  m_items.insert(m_items.begin() + at, button);
  return at;
}
const CMFCToolBarMenuButton* CMFCPopupMenu::GetMenuItem(int i) const {
  return i >= 0 && i < GetMenuItemCount() ? &m_items[static_cast<size_t>(i)] : nullptr;
}

BOOL CMFCToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID) {
  return Create(pParentWnd, dwStyle, nID);
}

BOOL CMFCToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // Always a child window: WS_CHILD is added and WS_POPUP removed, as the two exclude each other.
  // It starts empty and gets its size from the frame's RecalcLayout.
  if (!CWnd::Create(L"AfxToolBar", nullptr, (dwStyle | WS_CHILD) & ~WS_POPUP, CRect(0, 0, 0, 0), pParentWnd, nID))
    return FALSE;
  // Kept for DockPane, which falls back on it when the call names no side.
  m_dwDockAlignment = dwStyle & CBRS_ALIGN_ANY;
  return TRUE;
}

void CMFCToolBar::SetSizes(CSize sizeButton, CSize sizeImage) {
  g_buttonSize = sizeButton;
  g_imageSize = sizeImage;
}
void CMFCToolBar::SetMenuSizes(CSize sizeButton, CSize sizeImage) {
  g_defaults.menuButton = sizeButton;
  g_defaults.menuImage = sizeImage;
}

void CMFCToolBar::SetLockedSizes(CSize sizeButton, CSize sizeImage) {
  m_sizeButton = sizeButton;
  m_sizeImage = sizeImage;
  // A changed image size clears the pictures already loaded, so lock the sizes before filling
  // m_images.
  m_images.SetImageSize(sizeImage);
}

CSize CMFCToolBar::GetButtonSize() const { return m_sizeButton.cx > 0 ? m_sizeButton : g_buttonSize; }
CSize CMFCToolBar::GetImageSize() const { return m_sizeImage.cx > 0 ? m_sizeImage : g_imageSize; }

namespace {
// A copy of the button of its own class; null when the class cannot be made.
std::unique_ptr<CMFCToolBarButton> CloneButton(const CMFCToolBarButton& button) {
  // The runtime class makes an object of the button's real type, so a menu button stays a menu
  // button. This needs a class declared for dynamic creation.
  CObject* made = button.GetRuntimeClass()->CreateObject();
  auto* copy = dynamic_cast<CMFCToolBarButton*>(made);
  if (!copy) {
    delete made;
    return nullptr;
  }
  // Fields are copied one by one. A field added to the button, or to a class derived from it, is
  // lost on insertion, drag and saving of defaults unless it is copied here too.
  copy->m_nID = button.m_nID;
  copy->m_nStyle = button.m_nStyle;
  copy->m_iImage = button.m_iImage;
  copy->m_strText = button.m_strText;
  copy->m_bText = button.m_bText;
  copy->m_bLocked = button.m_bLocked;
  copy->m_bUserButton = button.m_bUserButton;
  copy->SetVisible(button.IsVisible());
  if (auto* from = dynamic_cast<const CMFCToolBarMenuButton*>(&button))
    if (auto* to = dynamic_cast<CMFCToolBarMenuButton*>(copy)) to->m_items = from->m_items;
  return std::unique_ptr<CMFCToolBarButton>(copy);
}
}  // namespace

// Stores a clone, so the caller keeps its own button and may pass a local one. Returns the index
// used, with negative or too large positions meaning the end, or -1 when the class cannot be
// cloned. The caller runs AdjustLayout afterwards.
int CMFCToolBar::InsertButton(const CMFCToolBarButton& button, int iInsertAt) {
  auto copy = CloneButton(button);
  if (!copy) return -1;
  const int at = iInsertAt < 0 || iInsertAt > GetCount() ? GetCount() : iInsertAt;
  m_buttons.insert(m_buttons.begin() + at, std::move(copy));
  return at;
}

int CMFCToolBar::InsertSeparator(int iInsertAt) {
  CMFCToolBarButton separator;
  separator.m_nStyle = TBBS_SEPARATOR;
  return InsertButton(separator, iInsertAt);
}

void CMFCToolBar::RemoveAllButtons() { m_buttons.clear(); }

int CMFCToolBar::ReplaceButton(UINT uiCmd, const CMFCToolBarButton& button) {
  int replaced = 0;
  // Each match is erased and the clone put at the same index, so the others keep their places. The
  // loop then moves on, so a replacement with the same id is not replaced again.
  for (int i = 0; i < GetCount(); ++i) {
    if (m_buttons[static_cast<size_t>(i)]->m_nID != uiCmd || m_buttons[static_cast<size_t>(i)]->IsSeparator()) continue;
    m_buttons.erase(m_buttons.begin() + i);
    InsertButton(button, i);
    ++replaced;
  }
  return replaced;
}

CMFCToolBarButton* CMFCToolBar::GetButton(int i) const {
  return i >= 0 && i < GetCount() ? m_buttons[static_cast<size_t>(i)].get() : nullptr;
}

int CMFCToolBar::CommandToIndex(UINT nID) const {
  for (int i = 0; i < GetCount(); ++i)
    if (!m_buttons[static_cast<size_t>(i)]->IsSeparator() && m_buttons[static_cast<size_t>(i)]->m_nID == nID) return i;
  return -1;
}

UINT CMFCToolBar::GetItemID(int i) const {
  const CMFCToolBarButton* b = GetButton(i);
  return b ? b->m_nID : 0;
}

// Two pixels above and two below the buttons, matching the top of 2 in AdjustLayout: height 22
// gives 26.
int CMFCToolBar::GetDockedThickness() const { return GetButtonSize().cy + 4; }

void CMFCToolBar::AdjustLayout() {
  // Text is measured with this device context, so the bar needs its window before the layout runs.
  CClientDC dc(this);
  int x = 2;
  for (auto& b : m_buttons) {
    const CSize s = b->OnCalculateSize(&dc, GetButtonSize(), TRUE);
    // Buttons follow each other without gaps from x = 2. Widths 23, 8 and 23 start at 2, 25 and
    // 33. Buttons past the right edge are not wrapped.
    b->SetRect(s.cx > 0 ? CRect(x, 2, x + s.cx, 2 + s.cy) : CRect());
    x += s.cx;
  }
  Invalidate();
}

void CMFCToolBar::DoPaint(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, kBarFace);
  for (auto& b : m_buttons) b->OnDraw(pDC, b->Rect(), &m_images);
}

void CMFCToolBar::OnPaint() {
  CPaintDC dc(this);
  DoPaint(&dc);
}

void CMFCToolBar::OnSize(UINT, int, int) { AdjustLayout(); }

BOOL CMFCToolBar::OnClickButton(int i) {
  const CMFCToolBarButton* b = GetButton(i);
  // Reports FALSE for anything that a click cannot reach, which ApplyUserAction turns into its
  // message.
  if (!b || b->IsSeparator() || !b->IsVisible() || (b->m_nStyle & TBBS_DISABLED)) return FALSE;
  CWnd* target = GetOwner() ? GetOwner() : GetParent();
  if (!target) return FALSE;
  // Sent, not posted, so the command has run when this returns. The handler may rebuild the bar,
  // so the button is not used after this line.
  target->SendMessage(WM_COMMAND, b->m_nID, reinterpret_cast<LPARAM>(m_hWnd));
  return TRUE;
}

// Adds one line for each button. A checked and disabled button with id 101, image 2 and text Save
// reads "* 101 image 2 disabled Save"; a separator is "-".
void CMFCToolBar::DescribeItems(std::vector<CString>& lines) const {
  for (const auto& b : m_buttons) {
    CString line;
    if (b->IsSeparator())
      line = L"-";
    else
      line.Format(L"%u image %d%s%s%s", b->m_nID, b->m_iImage, b->IsVisible() ? L"" : L" hidden",
                  (b->m_nStyle & TBBS_DISABLED) ? L" disabled" : L"",
                  b->m_strText.IsEmpty() ? L"" : (L" " + b->m_strText).GetString());
    lines.push_back(((b->m_nStyle & TBBS_CHECKED) ? L"* " : L"") + line);
  }
}

BOOL CMFCToolBar::ApplyUserAction(const CUserAction& action, CString* pWhy) {
  // Only clicks are handled here; the other actions go to the base class.
  if (action.kind != CUserAction::Click) return CPane::ApplyUserAction(action, pWhy);
  if (OnClickButton(action.nRow)) return TRUE;
  if (pWhy) pWhy->Format(L"no button %d to click", action.nRow);
  return FALSE;
}

// ---- menu bar

void CMFCMenuBar::CreateFromMenu(HMENU hMenu) {
  RemoveAllButtons();
  // The copy is made before the old menu goes (it may be the one given).
  CMenu* from = CMenu::FromHandle(hMenu);
  CMenu built;
  built.CreateMenu();
  // Each top-level entry becomes a popup in the new menu and a button at the same position.
  // OnClickButton uses one index for both, so the two must stay in step. An entry without a
  // submenu gets an empty popup.
  for (int i = 0; from && i < from->GetMenuItemCount(); ++i) {
    CString text;
    from->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    CMenu* sub = from->GetSubMenu(i);
    CMenu copy;
    copy.CreatePopupMenu();
    for (int k = 0; sub && k < sub->GetMenuItemCount(); ++k) {
      CString itemText;
      sub->GetMenuString(static_cast<UINT>(k), itemText, MF_BYPOSITION);
      if (CMenu* inner = sub->GetSubMenu(k)) {
        CMenu innerCopy;
        innerCopy.CreatePopupMenu();
        for (int j = 0; j < inner->GetMenuItemCount(); ++j) {
          CString t;
          inner->GetMenuString(static_cast<UINT>(j), t, MF_BYPOSITION);
          // An item with id 0 is copied as a separator. The same test is used one level up.
          innerCopy.AppendMenu(inner->GetMenuItemID(j) ? MF_STRING : MF_SEPARATOR, inner->GetMenuItemID(j), t);
        }
        // Detach hands the popup to the menu it was appended to; otherwise the local CMenu would
        // destroy it at the end of its scope.
        copy.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(innerCopy.Detach()), itemText);
      } else {
        copy.AppendMenu(sub->GetMenuItemID(k) ? MF_STRING : MF_SEPARATOR, sub->GetMenuItemID(k), itemText);
      }
    }
    HMENU popup = copy.Detach();
    built.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup), text);
    // The popup now belongs to the new menu but is still valid here, and the button copies its
    // items at once.
    CMFCToolBarMenuButton button(0, popup, -1, text);
    button.m_bText = TRUE;
    InsertButton(button);
  }
  // The old menu is destroyed only now that everything has been read from it, and before m_menu
  // takes over the new handle.
  m_menu.DestroyMenu();
  m_menu.Attach(built.Detach());
  AdjustLayout();
}

// Opens the submenu instead of sending a command, as the buttons of this bar carry id 0.
BOOL CMFCMenuBar::OnClickButton(int i) {
  CMenu* sub = m_menu.GetSubMenu(i);
  if (!sub || !GetButton(i) || !GetButton(i)->IsVisible()) return FALSE;
  CWnd* target = GetOwner() ? GetOwner() : GetParent();
  sub->TrackPopupMenu(0, 0, 0, target);
  return TRUE;
}

// ---- status bar

BEGIN_MESSAGE_MAP(CMFCStatusBar, CPane)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CMFCStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!CWnd::Create(L"AfxStatusBar", nullptr, (dwStyle | WS_CHILD) & ~WS_POPUP, CRect(0, 0, 0, 0), pParentWnd, nID))
    return FALSE;
  m_nThickness = 22;
  m_dwDockAlignment = CBRS_ALIGN_BOTTOM;
  return TRUE;
}

BOOL CMFCStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  // The old panes go first, so a null array or a count of zero leaves the bar without panes.
  m_panes.clear();
  for (int i = 0; lpIDArray && i < nIDCount; ++i) {
    CString text;
    if (lpIDArray[i] != ID_SEPARATOR) text.LoadString(lpIDArray[i]);
    CClientDC dc(this);
    // The first pane gets width 0 because GetItemRect gives it the space left over. The others get
    // their text width plus 8, which matches the 4 pixels that OnPaint takes off at each side.
    m_panes.push_back(Pane{lpIDArray[i], 0, i == 0 ? 0 : dc.GetTextExtent(text).cx + 8, text});
  }
  return TRUE;
}

int CMFCStatusBar::CommandToIndex(UINT nID) const {
  for (size_t i = 0; i < m_panes.size(); ++i)
    if (m_panes[i].nID == nID) return static_cast<int>(i);
  return -1;
}

void CMFCStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  if (nIndex >= 0 && nIndex < GetCount()) m_panes[static_cast<size_t>(nIndex)].nStyle = nStyle;
}
UINT CMFCStatusBar::GetPaneStyle(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].nStyle : 0;
}
void CMFCStatusBar::SetPaneWidth(int nIndex, int cx) {
  if (nIndex >= 0 && nIndex < GetCount()) m_panes[static_cast<size_t>(nIndex)].cx = cx;
}
int CMFCStatusBar::GetPaneWidth(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].cx : 0;
}
BOOL CMFCStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL) {
  // An index out of range changes nothing and returns FALSE. A null text empties the pane.
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  m_panes[static_cast<size_t>(nIndex)].text = lpszNewText ? lpszNewText : L"";
  Invalidate();
  return TRUE;
}
CString CMFCStatusBar::GetPaneText(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].text : CString();
}

// Panes after the first take their widths from the right edge; the first
// takes what is left.
void CMFCStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  if (!lpRect) return;
  *lpRect = CRect();
  if (nIndex < 0 || nIndex >= GetCount()) return;
  CRect client;
  GetClientRect(&client);
  int right = client.right;
  // Walks from the last pane to the left until it reaches the one asked for. In a client 800 wide
  // with panes of 0, 60 and 40, pane 2 spans 760 to 800, pane 1 spans 700 to 760 and pane 0 spans
  // 0 to 700.
  for (int i = GetCount() - 1; i >= 0; --i) {
    const int left = i == 0 ? client.left : right - m_panes[static_cast<size_t>(i)].cx;
    if (i == nIndex) {
      *lpRect = CRect(left, client.top + 2, right, client.bottom);
      return;
    }
    right = left;
  }
}

void CMFCStatusBar::DescribeItems(std::vector<CString>& lines) const {
  for (const Pane& p : m_panes) {
    CString line;
    line.Format(L"%u width %d: %s", p.nID, p.cx, p.text.GetString());
    lines.push_back(line);
  }
}

void CMFCStatusBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(0, 122, 204));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 255));
  for (int i = 0; i < GetCount(); ++i) {
    CRect r;
    GetItemRect(i, &r);
    // Leaves 4 pixels free on either side of the text.
    r.DeflateRect(4, 0);
    dc.DrawText(m_panes[static_cast<size_t>(i)].text, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// ---- docked panes

BOOL CDockablePane::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL, UINT nID, DWORD dwStyle,
                           DWORD dwTabbedStyle, DWORD dwControlBarStyle) {
  m_dwTabbedStyle = dwTabbedStyle;
  m_dwControlBarStyle = dwControlBarStyle;
  // The thickness is the width of the rectangle given. The overload with a size builds its
  // rectangle from the origin, so there it equals sizeDefault.cx.
  m_nThickness = rect.right - rect.left;
  return CWnd::Create(L"AfxDockablePane", lpszCaption, (dwStyle | WS_CHILD) & ~WS_POPUP, rect, pParentWnd, nID);
}

BOOL CDockablePane::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper, UINT nID,
                           DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle) {
  return Create(lpszCaption, pParentWnd, CRect(0, 0, sizeDefault.cx, sizeDefault.cy), bHasGripper, nID, dwStyle,
                dwTabbedStyle, dwControlBarStyle);
}

// ---- tab-control base

void CMFCBaseTabCtrl::AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId, BOOL bDetachable) {
  InsertTab(pTabWnd, lpszTabLabel, GetTabsNum(), uiImageId, bDetachable);
}

void CMFCBaseTabCtrl::InsertTab(CWnd* pNewWnd, LPCTSTR lpszTabLabel, int nInsertAt, UINT uiImageId, BOOL bDetachable) {
  // A negative position throws, while one past the end is clamped to it below.
  if (nInsertAt < 0) AfxThrowInvalidArgException();
  Tab tab;
  tab.label = lpszTabLabel ? lpszTabLabel : L"";
  tab.image = static_cast<int>(uiImageId);
  tab.wnd = pNewWnd;
  tab.detachable = bDetachable != FALSE;
  const size_t at = std::min(static_cast<size_t>(nInsertAt), m_tabs.size());
  m_tabs.insert(m_tabs.begin() + static_cast<std::ptrdiff_t>(at), tab);
  // Keeps the same tab active when one is inserted at or before it: with tab 2 active, an
  // insertion at 1 moves the active index to 3.
  if (m_iActiveTab >= static_cast<int>(at)) ++m_iActiveTab;
  // With no active tab before, the first one becomes active.
  if (m_iActiveTab < 0) m_iActiveTab = 0;
  RecalcLayout();
}

int CMFCBaseTabCtrl::GetVisibleTabsNum() const {
  return static_cast<int>(std::count_if(m_tabs.begin(), m_tabs.end(), [](const Tab& t) { return t.visible; }));
}

BOOL CMFCBaseTabCtrl::ShowTab(int iTab, BOOL bShow, BOOL bRecalcLayout, BOOL bActivate) {
  if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
  m_tabs[static_cast<size_t>(iTab)].visible = bShow != FALSE;
  if (bRecalcLayout) RecalcLayout();
  // SetActiveTab lays out again on its own, so an activating call recalculates even when
  // bRecalcLayout is FALSE. Hiding a tab leaves the active index alone.
  if (bShow && bActivate) SetActiveTab(iTab);
  return TRUE;
}

BOOL CMFCBaseTabCtrl::IsTabVisible(int iTab) const {
  return iTab >= 0 && iTab < GetTabsNum() && m_tabs[static_cast<size_t>(iTab)].visible;
}

BOOL CMFCBaseTabCtrl::SetActiveTab(int iTab) {
  if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
  // No notification goes out from here; a caller that wants the parent told uses
  // FireChangeActiveTab.
  m_iActiveTab = iTab;
  RecalcLayout();
  return TRUE;
}

CWnd* CMFCBaseTabCtrl::GetTabWnd(int iTab) const {
  return iTab >= 0 && iTab < GetTabsNum() ? m_tabs[static_cast<size_t>(iTab)].wnd : nullptr;
}
CString CMFCBaseTabCtrl::GetTabLabel(int iTab) const {
  return iTab >= 0 && iTab < GetTabsNum() ? m_tabs[static_cast<size_t>(iTab)].label : CString();
}
int CMFCBaseTabCtrl::GetTabIcon(int iTab) const {
  return iTab >= 0 && iTab < GetTabsNum() ? m_tabs[static_cast<size_t>(iTab)].image : -1;
}

void CMFCBaseTabCtrl::FireChangeActiveTab(int nNewTab) {
  // The parent gets the new index in wParam and this control's pointer in lParam. The call returns
  // after the parent has handled it.
  if (CWnd* parent = GetParent())
    parent->SendMessage(AFX_WM_CHANGE_ACTIVE_TAB, static_cast<WPARAM>(nNewTab), reinterpret_cast<LPARAM>(this));
}

// ---- the frame's layout

BEGIN_MESSAGE_MAP(CFrameWndEx, CFrameWnd)
ON_WM_SIZE()
ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

void AFX_GLOBAL_DATA::UpdateFonts() {
  // Fills the font description once; later calls return here until fontsMade is cleared.
  if (fontsMade) return;
  lfRegular = LOGFONT{};
  // A negative height asks for a character height of 12, not a cell height.
  lfRegular.lfHeight = -12;
  lfRegular.lfWeight = FW_NORMAL;
  lfRegular.lfCharSet = DEFAULT_CHARSET;
  const wchar_t face[] = L"Segoe UI";
  // The array's size counts its terminator, so the closing zero is copied with the name, and
  // LF_FACESIZE bounds the copy.
  for (size_t i = 0; i < sizeof face / sizeof face[0] && i < LF_FACESIZE; ++i) lfRegular.lfFaceName[i] = face[i];
  fontsMade = true;
}

AFX_GLOBAL_DATA* GetGlobalData() {
  static AFX_GLOBAL_DATA data;
  return &data;
}

int CFrameWndEx::SetWindowRgn(HRGN hRgn, BOOL bRedraw) {
  if (!m_hWnd) return 0;
  // Passing the current region again must not delete it. For a different one the old region is
  // deleted and the frame takes ownership of hRgn; null just removes the region. Without a window
  // nothing is taken over and 0 is returned.
  if (hRgn != GetWindowRgnHandle()) {
    m_windowRgn.DeleteObject();
    if (hRgn) m_windowRgn.Attach(hRgn);
  }
  if (bRedraw) Invalidate();
  return 1;
}

BOOL CFrameWndEx::ShowCustomizePane(CMFCPopupMenu& pane, UINT uiToolbarID) {
  return OnShowCustomizePane(&pane, uiToolbarID);
}

// Without a hook of the frame there is no pane.
BOOL CFrameWndEx::OnShowCustomizePane(CMFCPopupMenu*, UINT) { return FALSE; }

void CFrameWndEx::OnSysColorChange() {
  // The visual manager refreshes its colours before the repaint, so that the frame is drawn with
  // the new ones.
  if (CMFCVisualManager* look = CMFCVisualManager::GetInstance()) look->OnUpdateSystemColors();
  if (m_hWnd) Invalidate();
}

BOOL CFrameWndEx::EnableDocking(DWORD dwDockStyle) {
  // Sides add up over several calls; an earlier one is not withdrawn.
  m_dwDockStyle |= dwDockStyle;
  return TRUE;
}
BOOL CFrameWndEx::EnableAutoHidePanes(DWORD) { return TRUE; }

BOOL CFrameWndEx::AddPane(CPane* pPane, BOOL bTail) {
  // A null pane or one already listed is refused, since a second entry would take its strip twice
  // in RecalcLayout.
  if (!pPane || std::find(m_panes.begin(), m_panes.end(), pPane) != m_panes.end()) return FALSE;
  if (bTail)
    m_panes.push_back(pPane);
  else
    m_panes.insert(m_panes.begin(), pPane);
  // A side chosen earlier is kept; a pane without one goes to the top. This only registers the
  // pane, and DockPane also lays out.
  if (!pPane->m_nDockSide) pPane->m_nDockSide = CBRS_ALIGN_TOP;
  return TRUE;
}

void CFrameWndEx::DockPane(CPane* pPane, UINT nDockBarID) {
  if (!pPane) return;
  UINT side = nDockBarID & CBRS_ALIGN_ANY;
  // When the call names no side, the first one found in the pane's own alignment is used, tried in
  // the order top, left, right, bottom. If that has none either, the pane goes to the top.
  if (!side) {
    for (UINT s : {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM})
      if (pPane->m_dwDockAlignment & s) {
        side = s;
        break;
      }
  }
  if (!side) side = CBRS_ALIGN_TOP;
  pPane->m_nDockSide = side;
  // A pane already listed keeps its place in the order and only changes side.
  if (std::find(m_panes.begin(), m_panes.end(), pPane) == m_panes.end()) m_panes.push_back(pPane);
  RecalcLayout();
}

void CFrameWndEx::RecalcLayout(BOOL) {
  if (!m_hWnd) return;
  CRect r;
  GetClientRect(&r);
  // Top and bottom bars first (in pane order), then the sides.
  for (UINT side : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
    std::vector<CPane*> panes;
    // Panes that are hidden or have no window take no space.
    for (CPane* p : m_panes)
      if (p->m_nDockSide == side && p->m_hWnd && (p->GetStyle() & WS_VISIBLE)) panes.push_back(p);
    // Strips at the bottom are cut from the edge upwards, so the order is reversed to make the
    // panes read from top to bottom as listed.
    if (side == CBRS_ALIGN_BOTTOM) std::reverse(panes.begin(), panes.end());
    for (CPane* p : panes) {
      const int t = p->GetDockedThickness();
      CRect at;
      // The rectangle is built from r before the comma and r shrinks after it; the other way round
      // the pane would land one strip too far in.
      if (side == CBRS_ALIGN_TOP) at = CRect(r.left, r.top, r.right, r.top + t), r.top += t;
      if (side == CBRS_ALIGN_BOTTOM) at = CRect(r.left, r.bottom - t, r.right, r.bottom), r.bottom -= t;
      if (side == CBRS_ALIGN_LEFT) at = CRect(r.left, r.top, r.left + t, r.bottom), r.left += t;
      if (side == CBRS_ALIGN_RIGHT) at = CRect(r.right - t, r.top, r.right, r.bottom), r.right -= t;
      p->MoveWindow(&at);
    }
  }
  // The client window comes last because it fills what the panes have left. Without m_pClient, the
  // child with id 0xE900 is used.
  CWnd* client = m_pClient ? m_pClient : GetDlgItem(0xE900);
  if (client && client->m_hWnd) client->MoveWindow(&r);
}

void CFrameWndEx::ShowFullScreen() {
  m_bFullScreen = !m_bFullScreen;
  // The menu bar stays as it is in both modes, while the other panes are hidden or shown.
  for (CPane* p : m_panes)
    if (!p->IsKindOf(RUNTIME_CLASS(CMFCMenuBar)) && p->m_hWnd) p->ShowWindow(m_bFullScreen ? SW_HIDE : SW_SHOW);
  // Must follow the ShowWindow calls, as the layout counts only visible panes; this is what gives
  // their space to the client window.
  RecalcLayout();
}

void CFrameWndEx::OnSize(UINT, int, int) { RecalcLayout(); }
