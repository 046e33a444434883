// The caption bar, the main tool bar, the menu bar, the status bar with the
// about button and the update balloon.
#include "FrameBars.h"

#include <UpdateCheck/UpdateCheck.h>
#include <afx/path.h>
#include <afx/ui/pictures.h>
#include <calcbase/calcbase.h>
#include <corebase/Localizer.h>
#include <namedreg/NamedRegistry.h>

#include <mutex>

IMPLEMENT_DYNAMIC(CHtCaptionBar, CPane)
IMPLEMENT_DYNAMIC(CHtMainToolBar, CMFCToolBar)
IMPLEMENT_DYNAMIC(COrMenuBar, CMFCMenuBar)
IMPLEMENT_DYNAMIC(CvexaroSBar, CMFCStatusBar)

// ---- caption bar

BEGIN_MESSAGE_MAP(CHtCaptionBar, CPane)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CHtCaptionBar::Create(CWnd* pParent, UINT nID) {
  m_nThickness = 30;
  m_nDockSide = CBRS_ALIGN_TOP;
  return CWnd::Create(L"AfxCaptionBar", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, nID);
}

void CHtCaptionBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_active ? RGB(0, 84, 153) : RGB(110, 130, 150));
  CRect text = client;
  text.DeflateRect(10, 0);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 255));
  dc.DrawText(m_title, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// ---- main tool bar

namespace {
std::map<UINT, int>& CommandImages() {
  static std::map<UINT, int> images;
  return images;
}
}  // namespace

CMFCToolBarImages& CHtMainToolBar::SharedImages() {
  static CMFCToolBarImages images;
  return images;
}

void CHtMainToolBar::AddButton(CMFCToolBarImages* images, int index, UINT command, int flag) {
  if (!images && command == 0) {
    const int at = InsertSeparator();
    GetButton(at)->m_bLocked = flag != 0;
    return;
  }
  int image = -1;
  if (images && index >= 0 && index < images->GetCount()) image = m_images.AddFrom(images->List(), index);
  CMFCToolBarButton button(command, image);
  button.m_bLocked = flag != 0;
  InsertButton(button);
  m_flags[command] = flag;
}

void CHtMainToolBar::SetCommandImage(UINT command, CMFCToolBarImages* images, int index, int) {
  if (!images || index < 0 || index >= images->GetCount()) return;
  SharedImages().SetImageSize(images->GetImageSize());
  CommandImages()[command] = SharedImages().AddFrom(images->List(), index);
}

int CHtMainToolBar::GetCommandImage(UINT command) {
  auto it = CommandImages().find(command);
  return it == CommandImages().end() ? -1 : it->second;
}

void CHtMainToolBar::ResetCommandImages() {
  CommandImages().clear();
  SharedImages().Clear();
}

// ---- balloon

namespace {
std::mutex g_balloonLock;
VXTOOLTIPINFO* g_balloon = nullptr;
CPoint g_balloonAt;
}  // namespace

void CVxTooltipWnd::Launch(VXTOOLTIPINFO* info, CPoint at, CWnd*) {
  std::lock_guard<std::mutex> lock(g_balloonLock);
  g_balloon = info;
  g_balloonAt = at;
}

CPoint CVxTooltipWnd::ShownAt() {
  std::lock_guard<std::mutex> lock(g_balloonLock);
  return g_balloonAt;
}

VXTOOLTIPINFO* CVxTooltipWnd::Shown() {
  std::lock_guard<std::mutex> lock(g_balloonLock);
  return g_balloon;
}

void CVxTooltipWnd::Click() {
  VXTOOLTIPINFO* info = Shown();
  if (info && info->pfnOnClick) info->pfnOnClick();
}

void CVxTooltipWnd::Reset() {
  std::lock_guard<std::mutex> lock(g_balloonLock);
  g_balloon = nullptr;
}

// ---- status bar

BEGIN_MESSAGE_MAP(CvexaroSBar, CMFCStatusBar)
ON_WM_SIZE()
ON_COMMAND(kAboutButtonId, &CvexaroSBar::OnAbout)
ON_MESSAGE(kMsgUpdateBalloon, &CvexaroSBar::OnUpdateBalloon)
END_MESSAGE_MAP()

BOOL CvexaroSBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!CMFCStatusBar::Create(pParentWnd, dwStyle, nID)) return FALSE;
  m_about.Create(L"", 0x5000010D, CRect(0, 0, 0, 0), this, kAboutButtonId);
  CLocalizer* localizer = CLocalizer::instance();
  CString file = htGlobalData.programFolder + localizer->GetEditionName() + L"_AboutButton.bmp";
  if (!::PathFileExists(file)) file = htGlobalData.programFolder + localizer->GetVersionName() + L"_AboutButton.bmp";
  CPictureData picture;
  if (AfxReadPictureFile(file, picture) && AfxCreateBitmap(m_aboutBitmap, picture)) {
    m_aboutImage.Create(picture.width, picture.height, ILC_COLOR32 | ILC_MASK, 0, 1);
    m_aboutImage.Add(&m_aboutBitmap, RGB(255, 0, 255));
    m_about.SetBitmap(static_cast<HBITMAP>(m_aboutBitmap.GetSafeHandle()));
  }
  CString product;
  if (namedreg::GetNamedString(L"ProductName", product) && !product.IsEmpty()) {
    UpdateCheck::ExecAsync(product, this);
    m_updateCheckStarted = true;
  }
  return TRUE;
}

BOOL CvexaroSBar::SetUpPanes(const UINT* ids, int count) {
  if (!SetIndicators(ids, count)) return FALSE;
  const int i = CommandToIndex(kPanePlaceHolder);
  if (HasAboutImage() && i >= 0) {
    int cx = 0, cy = 0;
    m_aboutImage.GetIconSize(cx, cy);
    SetPaneStyle(i, 0x1100);
    SetPaneWidth(i, cx + 16);
  }
  return TRUE;
}

void CvexaroSBar::OnSize(UINT, int, int) {
  const int i = CommandToIndex(kPanePlaceHolder);
  if (!m_about.m_hWnd || i < 0) return;
  CRect r;
  GetItemRect(i, &r);
  r.top -= 1;
  m_about.MoveWindow(&r);
}

void CvexaroSBar::OnAbout() {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, kCmdAbout, 0);
}

LRESULT CvexaroSBar::OnUpdateBalloon(WPARAM, LPARAM lParam) {
  auto* info = reinterpret_cast<VXTOOLTIPINFO*>(lParam);
  if (!info) return 0;
  CRect r;
  GetWindowRect(&r);
  info->pfnOnClick = &UpdateCheck::OnTooltipMouseClick;
  CVxTooltipWnd::Launch(info, CPoint(r.left, r.top - 40), nullptr);
  return 0;
}
