// The first main frame: the 2000 ms timer of the automatic backup, the
// restore point on message 1446, and the operations the start-up steps call
// on the parts of the frame that come later (workbench, output pane, menus),
// which record what they were asked.
#pragma once

#include <afxwin.h>

#include <vector>

class CVexaroHTApp;

constexpr UINT kMsgRestorePoint = 1446;
// Posted by the announcement worker: the announcement dialog is shown.
constexpr UINT kMsgAnnouncements = WM_APP + 0x2C;
constexpr UINT_PTR kAutoSaveTimer = 1;
constexpr UINT kAutoSaveMilliseconds = 2000;

// The window the announcement worker posts to (null: none).
void SetAnnouncementWindow(HWND window);
// The worker's callback: posts kMsgAnnouncements to that window.
void PostAnnouncement();

class CMainFrame : public CFrameWnd {
 public:
  explicit CMainFrame(CVexaroHTApp& app);
  ~CMainFrame() override;

  // Creates the window and starts its timer.
  bool CreateFrame();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void BuildMainToolBar() { Asked(L"BuildMainToolBar"); }
  void ShowWorkbench(bool show) { Asked(show ? L"ShowWorkbench 1" : L"ShowWorkbench 0"); }
  void ShowOutputPane(bool show) { Asked(show ? L"ShowOutputPane 1" : L"ShowOutputPane 0"); }
  void BuildStyleMenu() { Asked(L"BuildStyleMenu"); }
  void RelabelStructureMenus() { Asked(L"RelabelStructureMenus"); }
  bool CheckViewData(bool save) {
    Asked(save ? L"CheckViewData save" : L"CheckViewData load");
    return true;
  }
  void ChangeTabInfoCount(unsigned pageType, int by);
  void RecountVisiblePageButtons() { Asked(L"RecountVisiblePageButtons"); }
  void ActivatePage(int page);
  void ActivateFirstPage() { Asked(L"ActivateFirstPage"); }
  void ShowMainView() { Asked(L"ShowView CMainView"); }
  void ShowNoView() { Asked(L"ShowView CNoView"); }

  // What the later parts were asked, in order.
  const std::vector<CString>& Requests() const { return m_requests; }

 private:
  void Asked(const CString& what) { m_requests.push_back(what); }
  CVexaroHTApp& m_app;
  std::vector<CString> m_requests;
};
