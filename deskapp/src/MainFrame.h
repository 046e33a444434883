// The main frame: caption bar, menu bar, main tool bar, status bar and the
// workbench pane around the module tab window; the private messages through
// which calcbase and the modules drive it, the view history and the report
// of an unexpected error.
#pragma once

#include <afx/ui/dropfiles.h>
#include <afx/ui/framebars.h>
#include <afxwin.h>

#include <functional>
#include <memory>
#include <vector>

#include "FrameBars.h"
#include "ModuleTabWnd.h"
#include "OutputPane.h"
#include "WorkBench.h"

class CVexaroHTApp;

constexpr UINT kMsgRestorePoint = 0x05A6;  // 1446
// Posted by the announcement worker: the announcement dialog is shown.
constexpr UINT kMsgAnnouncements = WM_APP + 0x2C;
constexpr UINT_PTR kAutoSaveTimer = 1;
constexpr UINT kAutoSaveMilliseconds = 2000;

// The private messages of the main frame.
constexpr UINT kMsgSelectElement = 0x04D5;
constexpr UINT kMsgRefreshElement = 0x04D7;
constexpr UINT kMsgShowModulesForElement = 0x04D8;
constexpr UINT kMsgRepaintTabs = 0x04DE;
constexpr UINT kMsgAddModuleItem = 0x04E1;
constexpr UINT kMsgElementImages = 0x0592;
constexpr UINT kMsgNavigateHelp = 0x0598;
constexpr UINT kMsgExceptionReport = 0x059A;
constexpr UINT kMsgAddElementBitmap = 0x059B;
constexpr UINT kMsgAddPage = 0x059C;
constexpr UINT kMsgNothing = 0x059D;
constexpr UINT kMsgCommandButtonStyle = 0x059F;
constexpr UINT kMsgAddCommandButton = 0x05A0;
constexpr UINT kMsgShowCommandButton = 0x05A1;
constexpr UINT kMsgGoToElementControl = 0x05A2;
constexpr UINT kMsgShowInDrawing = 0x05A8;
constexpr UINT kMsgShowNoView = 0x05A9;
constexpr UINT kMsgActiveView = 0x05AA;
constexpr UINT kMsgPrinterDialog = 0x05AC;
// The status prompt of a command id.
constexpr UINT kMsgSetMessageString = 0x0362;
// Asked of a module view: exchange its data (wParam 1 save, 0 load); a view
// that refuses answers kViewRefuses.
constexpr UINT kMsgViewDataExchange = kHtMsgViewDataExchange;
constexpr LRESULT kViewRefuses = kHtViewRefuses;

// Commands of the frame.
constexpr UINT kCmdPreviousView = 12147;
constexpr UINT kCmdNextView = 12148;
constexpr UINT kCmdFullScreen = 32833;
constexpr UINT kCmdStandardSize = 12111;
constexpr UINT kFirstStyleCommand = 32820;
constexpr UINT kStyleCommands = 10;
// The code of an exception caught at command level.
constexpr UINT kCommandExceptionCode = 0xE06D7363;

// The record of 0x059B: its second word is a bitmap handle.
struct BitmapRecord {
  void* first;
  HBITMAP bitmap;
};

// The navigation record of 0x05A2.
struct NavigationRecord {
  unsigned moduleType = 0;
  int moduleSelection = 0;
  unsigned elementId = 0;
  int controlId = 0;
};

// The window the announcement worker posts to (null: none).
void SetAnnouncementWindow(HWND window);
// The worker's callback: posts kMsgAnnouncements to that window.
void PostAnnouncement();

class CMainFrame : public CFrameWndEx {
  DECLARE_DYNAMIC(CMainFrame)
 public:
  explicit CMainFrame(CVexaroHTApp& app);
  ~CMainFrame() override;

  // Creates and loads the window and starts its timer.
  bool CreateFrame();
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW, CWnd* pParentWnd = nullptr,
                 void* pContext = nullptr) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL DestroyWindow() override;
  void OnUpdateFrameTitle(BOOL bAddToTitle);
  CString GetMessageString(UINT nID) const;
  // The tool tip of a command: its text's second line (empty for none).
  CString ToolTipText(UINT nID) const;

  void BuildMainToolBar();
  BOOL OnShowCustomizePane(CMFCPopupMenu* pMenuPane, UINT uiToolbarID) override;
  void BuildStyleMenu();
  void RelabelStructureMenus();
  bool CheckViewData(bool save);
  void ShowWorkbench(bool show);
  void ShowOutputPane(bool show);

  // The workbench operations the application calls.
  void ChangeTabInfoCount(unsigned pageType, int by);
  void RecountVisiblePageButtons();
  // Activates the page of that type.
  void ActivatePage(unsigned pageType);
  void ActivateFirstPage();
  void ShowMainView();
  void ShowNoView();

  // The view history.
  void AddHistoryEntry(const HistoryEntry& entry);
  void ClearHistory();
  bool CanGoBack() const { return m_historyPos + 1 < static_cast<int>(m_history.size()); }
  bool CanGoForward() const { return m_historyPos > 0; }
  void GoBack();
  void GoForward();
  int HistoryPosition() const { return m_historyPos; }
  const std::vector<std::unique_ptr<HistoryEntry>>& History() const { return m_history; }

  void ShowModulesForElement(CProElement* element);
  // The view is sent 0x05A2 with `forView`, a HistoryEntry (0: one made from
  // the record).
  void GoToElementControl(const NavigationRecord& record, LPARAM forView = 0);
  void NavigateHelpPane(const CString& address);
  void ShowExceptionReport(UINT address, UINT code);
  // What calcbase is told by a module: the status text (shown at once, as
  // long work follows) or the completion message, which the status line
  // keeps at rest until another command's prompt replaces it.
  void ShowModuleStatus(bool completion, const CString& text);

  CHtCaptionBar& CaptionBar() { return m_captionBar; }
  COrMenuBar& MenuBar() { return m_menuBar; }
  CHtMainToolBar& ToolBar() { return m_toolBar; }
  CvexaroSBar& StatusBar() { return m_statusBar; }
  CModuleTabWnd& ModuleTabs() { return m_moduleTabs; }
  COutputPane& OutputPane() { return m_outputPane; }
  CWorkBenchBar& Workbench() { return m_workbench; }
  CImageList& ElementImages() { return m_elementImages; }
  const std::vector<int>& ControlImages() const { return m_controlImages; }

  // What the module tab window was asked, in order.
  const std::vector<CString>& Requests() const { return m_moduleTabs.Requests(); }
  // The help page's navigations and whether it exists and is visible.
  std::vector<CString> m_helpNavigations;
  bool m_helpPageVisible = true;
  // The top band's height as painted last.
  int m_topBandHeight = 0;
  // Whether the application is in front (read by the help hints).
  bool m_appActive = true;
  // Tests stand in for a failing save of the exception backup.
  std::function<bool(CString&)> m_saveExceptionBackup;
  // Tests stand in for a step of the destruction that throws.
  std::function<void()> m_beforeDestruction;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnDropFiles(HDROP hDropInfo);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnPaint();
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  afx_msg void OnSysColorChange();
  afx_msg void OnFullScreen();
  afx_msg void OnStandardSize();
  afx_msg void OnPreviousView() { GoBack(); }
  afx_msg void OnNextView() { GoForward(); }
  afx_msg void OnUpdatePreviousView(CCmdUI* pCmdUI) { pCmdUI->Enable(CanGoBack()); }
  afx_msg void OnUpdateNextView(CCmdUI* pCmdUI) { pCmdUI->Enable(CanGoForward()); }
  DECLARE_MESSAGE_MAP()

 private:
  LRESULT OnPrivateMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  void PaintTopBand(int width);
  void Navigate(const HistoryEntry& entry);
  bool SaveExceptionBackup(CString& path);

  CVexaroHTApp& m_app;
  CString m_lastHelpAddress;
  CString m_completion;  // the last completion message while the status line shows it
  CHtCaptionBar m_captionBar;
  COrMenuBar m_menuBar;
  CHtMainToolBar m_toolBar;
  CModuleTabWnd m_moduleTabs;
  COutputPane m_outputPane;
  CvexaroSBar m_statusBar;
  CImageList m_elementImages;
  std::vector<std::unique_ptr<HistoryEntry>> m_history;
  int m_historyPos = 0;
  CWorkBenchBar m_workbench;
  std::vector<int> m_controlImages;
  CPoint m_lastGoodCentre{0, 0};
  unsigned m_shownElementId = 0;
};

// The drop record of WM_DROPFILES: the dropped paths.
using DropRecord = AfxDroppedFiles;
