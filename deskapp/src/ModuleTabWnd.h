// The module tab window: the module tabs, sub-tabs, the include/exclude
// switch, the browser buttons and the modules' button column around the view
// of the selected element, and the switching of those views.
#pragma once

#include <afx/ui/framebars.h>
#include <afxwin.h>
#include <calcbase/ModuleViews.h>
#include <calcbase/WorkBenchInfo.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// The record of 0x05A0: a module command button (calcbase sends it).
using CommandButtonRecord = CHtCommandButton;

// The record of message 1433: the text to fill, and the resource handle.
struct ToolTipTextRecord {
  CString* text;
  void* reserved;
  HINSTANCE resources;
};

constexpr UINT kMsgActivationToolTip = 0x0599;  // 1433
constexpr UINT kCmdExclude = 30003, kCmdInclude = 30004, kCmdToggle = 30005;
constexpr UINT kCmdNextVariant = 53000, kCmdPreviousVariant = 53001, kCmdDefaultVariants = 53002;
constexpr UINT kCmdBrowserBack = 412, kCmdBrowserForward = 413, kCmdBrowserStop = 414, kCmdBrowserReload = 415,
               kCmdBrowserHome = 416, kCmdBrowserClose = 417;
// Button styles.
constexpr UINT kButtonChecked = 0x10000, kButtonPressed = 0x20000, kButtonDisabled = 0x40000;
constexpr UINT kContextHelpColumn = 0xE8010000;

class CModuleTabWnd;

// The command update of one button of the strip.
class CModuleTabCmdUI : public CCmdUI {
 public:
  CModuleTabCmdUI(CModuleTabWnd& strip, int index) : m_strip(strip), m_index(index) {}
  void Enable(BOOL bOn = TRUE) override;
  void SetCheck(int nCheck = 1) override;

 private:
  CModuleTabWnd& m_strip;
  int m_index;
};

class CModuleTabWnd : public CWnd {
  DECLARE_DYNAMIC(CModuleTabWnd)
 public:
  CModuleTabWnd();
  ~CModuleTabWnd() override;

  // ---- the strip
  int TabRowHeight() const;
  int MinColumnWidth() const;
  int ColumnWidth() const;
  int MaxColumnWidth() const { return m_maxColumnWidth; }
  CRect GetViewRect() const;
  void Layout();
  void AddModuleButton(const CommandButtonRecord& record);
  void ShowModuleButton(UINT id, bool hide);
  // Sets or clears the checked state (message 1439).
  void SetModuleButtonChecked(UINT id, bool checked);
  void RebuildModuleTabs(const std::vector<CHtModuleItem*>& items);
  void UpdateSubTabs(unsigned moduleKey, CProElement* element);
  // 0 include, 1 exclude, 2 either.
  void SetActivationState(int state);
  void RepaintTabs();
  // The command update of every visible module button.
  void UpdateModuleButtons(CCmdTarget* target);
  // The tool tip under the point (client coordinates); empty: none.
  CString ToolTipText(CPoint point, UINT* id = nullptr) const;
  DWORD ContextHelpId(CPoint point) const;

  // Buttons: module buttons first, then the fixed ones (activation, 412 ... 417).
  int ButtonCount() const { return static_cast<int>(m_moduleButtons.size() + m_fixedButtons.size()); }
  CMFCToolBarButton* Button(int index) const;
  CMFCToolBarButton* FindButton(UINT id) const;
  CMFCToolBarButton& ActivationButton() { return *m_fixedButtons[0]; }
  const std::vector<std::unique_ptr<CModuleTabButton>>& Tabs() const { return m_tabs; }
  const std::vector<std::unique_ptr<CModuleSubTabButton>>& SubTabs() const { return m_subTabs; }
  CModuleTabButton* CurrentTab() const { return m_currentTab; }
  int HotButton() const { return m_hotButton; }
  int PressedButton() const { return m_pressedButton; }
  bool IsSplitterTracking() const { return m_tracking; }
  int DragX() const { return m_dragX; }
  // The splitter's drag line shown now (empty: none).
  const CRect& DragLine() const { return m_dragLine; }
  CMFCToolBarImages& Images() { return m_images; }
  CToolTipCtrl& ToolTip() { return m_tip; }

  // ---- the views
  bool CommitViewData(bool save);
  CWnd* ShowView(CRuntimeClass* viewClass, CProElement* element);
  CWnd* ShowElementView(const std::vector<CProEleViewParam*>& params, CProEleViewParam* chosen, CProElement* element);
  void RemoveCachedViews(bool all);
  void ForgetCachedView(CWnd* view);
  // The include/exclude switch of the current element.
  void SwitchActivation();
  CWnd* CurrentView() const { return m_pActiveView; }
  CProEleViewParam* CurrentViewParam() const { return m_param; }
  int SubPageOffset() const { return m_subPageOffset; }
  CWnd* CachedView(CRuntimeClass* viewClass) const;

  // The view shown now (also set by tests).
  CWnd* m_pActiveView = nullptr;
  // The pending sub-page index (-1: none).
  int m_moduleSelection = -1;
  // Whether module buttons go here (else into the main tool bar) and whether
  // the button column is hidden.
  bool m_commandsHere = true;
  bool m_hideColumn = false;
  // Stands in for a view that cannot be made.
  bool m_failActivation = false;
  // Adds an entry to the frame's history.
  std::function<void(const HistoryEntry&)> m_addHistory;
  // What the strip was asked, for the record.
  const std::vector<CString>& Requests() const { return m_requests; }
  void Asked(const CString& what) { m_requests.push_back(what); }
  // How often a view's data were exchanged (saves and loads).
  int m_exchanges = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
  void RequestLeave();
  void JoinDocument(CWnd* view);
  void DrawDragLine(int x);
  afx_msg LRESULT OnActivationToolTip(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM);
  afx_msg LRESULT OnHelpId(WPARAM, LPARAM lParam);
  afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
  // The strip's own tip (its window as the tool) asks through here too.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnExclude();
  afx_msg void OnVariant(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  friend class CModuleTabCmdUI;
  bool ActivateView(CRuntimeClass* viewClass);
  int ButtonAt(CPoint point) const;
  CModuleTabButton* TabAt(CPoint point) const;
  CModuleSubTabButton* SubTabAt(CPoint point) const;
  bool OnSplitter(CPoint point) const;
  void SetPrompt(UINT id);
  void ClickTab(CModuleTabButton* tab);
  void ClickSubTab(CModuleSubTabButton* tab);
  CModuleSubTabButton* FindSubTab(const CString& label, int variant);
  CString ButtonText(UINT id) const;
  void Reselect();

  CMFCToolBarImages m_images;
  CToolTipCtrl m_tip;
  CString m_tipText;
  std::vector<std::unique_ptr<CMFCToolBarButton>> m_fixedButtons;
  std::vector<std::unique_ptr<CMFCToolBarButton>> m_moduleButtons;
  std::vector<std::unique_ptr<CModuleTabButton>> m_tabs;
  std::vector<std::unique_ptr<CModuleSubTabButton>> m_subTabs;
  CModuleTabButton* m_currentTab = nullptr;
  CModuleTabButton* m_hotTab = nullptr;
  CModuleSubTabButton* m_hotSubTab = nullptr;
  int m_hotButton = -1, m_pressedButton = -1;
  int m_columnWidth = 24, m_maxColumnWidth = 24;
  bool m_tracking = false;
  int m_dragX = 0;
  CRect m_dragLine;
  bool m_leaveRequested = false;
  CPoint m_lastMouse{-1, -1};
  int m_images412 = 0;
  int m_activationImages[3] = {-1, -1, -1};

  std::map<CRuntimeClass*, std::unique_ptr<CWnd>> m_cache;
  CProEleViewParam* m_param = nullptr;
  int m_subPageOffset = 0;
  bool m_switching = false;
  // The last successful save of each view.
  std::map<CWnd*, std::chrono::steady_clock::time_point> m_lastSave;
  std::vector<CString> m_requests;

 public:
  // The images of the activation button (include, exclude, either), set by
  // the frame.
  void SetActivationImages(int include, int exclude, int either);
};
