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

IMPLEMENT_DYNAMIC(COrMenuBar, CMFCMenuBar)
IMPLEMENT_DYNAMIC(CvexaroSBar, CMFCStatusBar)

// ---- balloon

namespace {
// Guards the pointer and the position below, the one balloon of the process. A new Launch takes
// the place of the previous one; the info is only pointed to, never freed here.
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
  // Shown() has released the lock again before the handler runs, so the handler may itself call
  // Launch or Reset without a deadlock.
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
  // The edition's picture goes first; the version's is tried only when that file does not exist.
  if (!::PathFileExists(file)) file = htGlobalData.programFolder + localizer->GetVersionName() + L"_AboutButton.bmp";
  CPictureData picture;
  if (AfxReadPictureFile(file, picture) && AfxCreateBitmap(m_aboutBitmap, picture)) {
    m_aboutImage.Create(picture.width, picture.height, ILC_COLOR32 | ILC_MASK, 0, 1);
    // Magenta is the mask colour, drawn transparent. The image list also supplies the size for the
    // pane in SetUpPanes.
    m_aboutImage.Add(&m_aboutBitmap, RGB(255, 0, 255));
    m_about.SetBitmap(static_cast<HBITMAP>(m_aboutBitmap.GetSafeHandle()));
  }
  CString product;
  // Without a product name no update check is started and m_updateCheckStarted is left as it was.
  if (namedreg::GetNamedString(L"ProductName", product) && !product.IsEmpty()) {
    UpdateCheck::ExecAsync(product, this);
    m_updateCheckStarted = true;
  }
  return TRUE;
}

BOOL CvexaroSBar::SetUpPanes(const UINT* ids, int count) {
  if (!SetIndicators(ids, count)) return FALSE;
  // Negative when the ids given hold no placeholder pane; the button then gets no room.
  const int i = CommandToIndex(kPanePlaceHolder);
  if (HasAboutImage() && i >= 0) {
    int cx = 0, cy = 0;
    m_aboutImage.GetIconSize(cx, cy);
    SetPaneStyle(i, 0x1100);
    // Eight pixels more on either side: a picture 100 wide gives a pane of 116.
    SetPaneWidth(i, cx + 16);
  }
  return TRUE;
}

void CvexaroSBar::OnSize(UINT, int, int) {
  const int i = CommandToIndex(kPanePlaceHolder);
  // A size message can arrive while the bar is still being created, before the button has a
  // window.
  if (!m_about.m_hWnd || i < 0) return;
  CRect r;
  GetItemRect(i, &r);
  r.top -= 1;
  m_about.MoveWindow(&r);
}

void CvexaroSBar::OnAbout() {
  // The button reports to this bar, so the command is handed on to the main window.
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, kCmdAbout, 0);
}

LRESULT CvexaroSBar::OnUpdateBalloon(WPARAM, LPARAM lParam) {
  auto* info = reinterpret_cast<VXTOOLTIPINFO*>(lParam);
  if (!info) return 0;
  CRect r;
  GetWindowRect(&r);
  // Set before Launch, so that a Click finds the handler as soon as the balloon is published.
  info->pfnOnClick = &UpdateCheck::OnTooltipMouseClick;
  // Screen coordinates, 40 pixels above the bar: a bar whose top is at 1040 puts the balloon at
  // 1000.
  CVxTooltipWnd::Launch(info, CPoint(r.left, r.top - 40), nullptr);
  return 0;
}
