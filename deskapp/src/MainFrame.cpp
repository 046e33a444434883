// The first main frame.
#include "MainFrame.h"

#include <UpdateCheck/UpdateCheck.h>

#include <atomic>

#include "App.h"

namespace {
std::atomic<HWND> g_announcementWindow{nullptr};
}  // namespace

void SetAnnouncementWindow(HWND window) { g_announcementWindow = window; }

void PostAnnouncement() {
  if (HWND window = g_announcementWindow.load()) ::PostMessage(window, kMsgAnnouncements, 0, 0);
}

CMainFrame::CMainFrame(CVexaroHTApp& app) : m_app(app) {}

CMainFrame::~CMainFrame() {
  if (AfxGetMainWnd() == this) AfxSetMainWnd(nullptr);
  if (GetSafeHwnd()) DestroyWindow();
}

bool CMainFrame::CreateFrame() {
  if (!Create(nullptr, L"Vexaro")) return false;
  SetTimer(kAutoSaveTimer, kAutoSaveMilliseconds);
  return true;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kAutoSaveTimer) {
    m_app.AutoSaveTick(2);
    return 0;
  }
  if (message == kMsgAnnouncements) {
    LiveAnnouncement::ShowDialog(this, true);
    return 0;
  }
  if (message == kMsgRestorePoint) {
    if (CVexaroHTDoc* doc = m_app.Document()) doc->CreateRestorePoint();
    return 0;
  }
  return CFrameWnd::WindowProc(message, wParam, lParam);
}

void CMainFrame::ChangeTabInfoCount(unsigned pageType, int by) {
  CString text;
  text.Format(L"ChangeTabInfoCount 0x%X %d", pageType, by);
  Asked(text);
}

void CMainFrame::ActivatePage(int page) {
  CString text;
  text.Format(L"ActivatePage %d", page);
  Asked(text);
}
