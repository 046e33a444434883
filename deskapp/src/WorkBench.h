// The workbench pane at the side of the main window: its pages (the module
// overview and the element trees) in a page-button control, the module
// buttons in display order, the element-tree windows, copy and paste of
// elements.
#pragma once

#include <afx/ui/dragdrop.h>
#include <afx/ui/framebars.h>
#include <afxwin.h>
#include <calcbase/ElementTree.h>
#include <calcbase/WorkBenchInfo.h>
#include <calcbase/calcbase.h>

#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <vector>

class CWorkBenchBar;

// Commands of the pane.
constexpr UINT kCmdCopyElement = 32775;
constexpr UINT kCmdPasteElement = 32776;
constexpr UINT kFirstPageToolButton = 61955;
// Asked of the main window: whether the active view accepts its data
// (wParam 1 save, 0 load; result 1 yes), and to show the main view.
constexpr UINT kMsgCheckViewData = WM_APP + 0x2D;
constexpr UINT kMsgShowMainView = WM_APP + 0x2E;
// The largest clipboard text a paste reads (characters).
constexpr size_t kMaxPasteChars = 4u << 20;

// The display rank of a module key (types not in the table rank 9990);
// the second table while the switch "GLIMPAX" is set.
int GetModuleTypeOrder(unsigned moduleType);

// The command range of the module buttons: each shown button gets the next
// free command in the order the buttons are made; later ones get none.
constexpr UINT kFirstModuleCommand = 901;
constexpr UINT kLastModuleCommand = 930;

// A module button of the workbench: one module item, its row on the
// overview page and its on/off image.
class CWbModuleAktivButton : public CMFCToolBarButton {
  DECLARE_DYNCREATE(CWbModuleAktivButton)
 public:
  CHtModuleItem* m_pModuleItem = nullptr;
  int m_rect[4] = {0, 0, 0, 0};  // the row (left, top, right, bottom)
  DWORD m_dwState = 0x10000;
  int m_nFlag = 0;
  // Kept by the overview page.
  CRect m_rcText;
  bool m_bPressed = false;
  bool m_bTextHovered = false;
  bool m_bSelected = false;
  CRect Row() const { return CRect(m_rect[0], m_rect[1], m_rect[2], m_rect[3]); }
  void SetRow(const CRect& r) { m_rect[0] = r.left, m_rect[1] = r.top, m_rect[2] = r.right, m_rect[3] = r.bottom; }
  void OnDraw(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
};

// The icon bar at the foot of the page-button control: one button per shown
// page whose button does not fit into the stack.
class CWorkBenchBarToolBar : public CMFCToolBar {
  DECLARE_DYNAMIC(CWorkBenchBarToolBar)
 public:
  std::map<int, int> m_buttonToTab;
  BOOL OnClickButton(int i) override;
  // Checks the button of the active tab.
  void UpdateChecks(int activeTab);
  // Places the buttons from the right edge (neighbours overlap by 2).
  void PlaceButtons(CSize image);
  void AdjustLayout() override {}
  int GetDockedThickness() const override { return 0; }
  // Disabled while the tool bars are customized.
  void OnCustomizeMode(BOOL bSet) override;

 protected:
  // Over a button: the hand cursor.
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()
};

// Drop effects of a dragged tool bar button.
constexpr DWORD kDropNone = 0, kDropCopy = 1, kDropMove = 2;

// The page-button control: the active page's window above a splitter, a
// stack of page buttons, and the icon bar.
class CWorkBenchBarTabCtrl : public CMFCBaseTabCtrl {
  DECLARE_DYNAMIC(CWorkBenchBarTabCtrl)
 public:
  BOOL Create(CWnd* pParent, const CRect& rect, UINT nID);
  BOOL SetActiveTab(int iTab) override;
  void RecalcLayout() override;
  BOOL IsTabDetachable(int) const { return FALSE; }
  int GetStackedButtons() const { return m_nStacked; }
  void SetStackedButtons(int n) { m_nStacked = n; }
  int GetMaxStackedButtons() const { return m_nMaxStacked; }
  const CRect& WindowArea() const { return m_rcWindow; }
  const CRect& Splitter() const { return m_rcSplitter; }
  // A tool bar button dragged over the point (client coordinates): over a
  // page button that page becomes active and the effect is copy with Ctrl
  // (MK_CONTROL in keyState), else move; elsewhere none.
  DWORD OnDragOver(CPoint point, DWORD keyState);
  CRect GetTabRect(int iTab) const { return iTab >= 0 && iTab < GetTabsNum() ? m_tabs[size_t(iTab)].rect : CRect(); }
  CWorkBenchBarToolBar& ToolBar() { return m_toolBar; }
  // Own image size of the icon bar (0 x 0: the image list's).
  CSize m_sizeToolImage{0, 0};
  int m_nBorder = 0;
  // The main frame's check before a splitter drag or a page click.
  std::function<bool()> m_checkView;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnCancelMode();
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnCancelModeMessage(WPARAM, LPARAM) {
    OnCancelMode();
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  void RebuildToolBar();
  CSize ToolImageSize() const;
  // Tool bar buttons dragged over the page buttons (OnDragOver).
  class CPageDropTarget : public COleDropTarget {
   public:
    explicit CPageDropTarget(CWorkBenchBarTabCtrl& tabs) : m_tabs(tabs) {}
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint point) override;

   private:
    CWorkBenchBarTabCtrl& m_tabs;
  };
  CPageDropTarget m_dropTarget{*this};
  int m_nStacked = -1;
  int m_nMaxStacked = 0;
  bool m_bGuard = false;
  bool m_bTracking = false;
  CRect m_rcWindow, m_rcSplitter;
  CWorkBenchBarToolBar m_toolBar;
};

// The slim scroll bar of the overview page.
struct CSlimScrollBar {
  bool shown = false;
  int content = 0, visible = 0, step = 1, pos = 0;
  double scale = 1;
  bool dragging = false;
  int dragStartY = 0, dragStartPos = 0;
  CRect thumb, track, strip;
  bool upPressed = false, downPressed = false;
  void SetUp(const CRect& client, int contentHeight, int visibleHeight, int stepSize);
  // One step up (-1) or down (+1); true when the position changed.
  bool Step(int direction);
  int ThumbHeight() const { return int(visible * scale); }
};

// The module overview page: one row per module button.
class CWorkBenchPaneMU : public CView {
  DECLARE_DYNCREATE(CWorkBenchPaneMU)
 public:
  void RecalcRows();
  CSlimScrollBar& ScrollBar() { return m_scroll; }
  int TextHeight() const { return m_textHeight; }
  bool m_rowsOutOfDate = true;
  CWbModuleAktivButton* m_pHovered = nullptr;
  CWbModuleAktivButton* m_pTextHovered = nullptr;
  static constexpr UINT_PTR kArrowTimer = 1;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  DECLARE_MESSAGE_MAP()

 private:
  CWorkBenchBar* Bar() const;
  void ArrowStep();
  int m_textHeight = 0;
  CSlimScrollBar m_scroll;
  CMFCToolBarImages m_images;
};

// A tree page: a view whose one control (113) is the element-tree window.
class CWorkBenchTreeView : public CView {
  DECLARE_DYNCREATE(CWorkBenchTreeView)
 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  // The tree's notifications: a new selection shows the element's module
  // views, a double click tells the element, key presses are swallowed.
  afx_msg void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTreeDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTreeKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

class CWorkBenchBar : public CBaseTabbedPane {
  DECLARE_DYNAMIC(CWorkBenchBar)
 public:
  CWorkBenchBar();
  ~CWorkBenchBar() override;
  // The one bar of the main window (null when none exists).
  static CWorkBenchBar* Get();

  BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault, UINT nID, DWORD dwStyle);
  CWorkBenchBarTabCtrl& Tabs() { return m_tabs; }
  const std::vector<std::unique_ptr<CWorkBenchTabInfo>>& Pages() const { return m_pages; }
  const std::vector<std::unique_ptr<CWbModuleAktivButton>>& Modules() const { return m_modules; }
  CHtModuleItem* GetActiveModuleItem() const { return m_activeItem; }
  CWorkBenchPaneMU* Overview() const;

  void AddTabInfo(const CWorkBenchTabInfo& page);
  void AddModuleItem(CHtModuleItem* item);
  int ChangeTabInfoCount(unsigned pageType, bool increase);
  void ChangeTabInfoCounts(unsigned mask, bool increase);
  void SetTabInfoAlwaysShown(unsigned pageType);
  bool IsTabInfoShown(unsigned pageType) const;
  int FindTabInfoIndex(unsigned pageType) const;
  void RecountVisiblePageButtons();
  void ActivateFirstPage();
  void ResetModules();
  CHtElementTree* GetActiveTree() const;
  CHtElementTree* GetTreeOfElement(CProElement* element) const;
  CHtElementTree* GetTreeOfElementOrActive(CProElement* element) const;
  void RefreshActiveTree();
  void FillElementTree(CHtElementTree* tree, CProElement* element, HTREEITEM parent, bool skip);
  void SelectElement(CProElement* element, unsigned moduleKey);
  void ActivatePageOfTree(CHtElementTree* tree);
  void ActivateModuleItem(CWbModuleAktivButton* button);
  // The module button of a command of the module range; null when none.
  CWbModuleAktivButton* FindButtonByCommand(UINT id) const;
  bool SetModuleActive(unsigned key, bool on);
  bool ApplyModuleStates();
  void SetProjectTitles();
  // The titles, then every tree filled again from its root.
  void RebuildTrees();
  unsigned GetActiveModuleKey() const;
  void SetActiveModuleKey(unsigned key);
  void CopyElement();
  // False (and a message) when the clipboard held no node tree for the target.
  bool PasteElement();
  bool CanPaste() const;
  // The element image list the trees show (the frame's).
  CImageList* m_pElementImages = nullptr;
  // The first page change with nothing selected has been seen.
  bool m_firstChangeSeen = false;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
  afx_msg void OnCopyElement() { CopyElement(); }
  afx_msg void OnPasteElement() { PasteElement(); }
  afx_msg void OnUpdatePasteElement(CCmdUI* pCmdUI) { pCmdUI->Enable(CanPaste()); }
  afx_msg void OnUpdateAlwaysOn(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void OnChangeActivePage();
  void SwitchButton(CWbModuleAktivButton& button, bool on);
  CWbModuleAktivButton* FindButton(unsigned key) const;
  CProjekt* Project() const;
  CProElement* SelectedOrProject() const;

  CWorkBenchBarTabCtrl m_tabs;
  std::vector<std::unique_ptr<CWorkBenchTabInfo>> m_pages;
  std::vector<std::unique_ptr<CWbModuleAktivButton>> m_modules;
  std::map<CProElement*, std::unique_ptr<CHtElementTree>> m_trees;
  CHtModuleItem* m_activeItem = nullptr;
  CImageList m_pageImages;
};

// Updates every item of a pop-up menu through the target's command-update
// handlers, as a frame does; a sub-menu stands for its first item.
void UpdateMenuCommands(CMenu* popup, CCmdTarget* target);

// The clipboard format of a class key: "PRONODE_" and the key.
UINT PronodeFormat(const CString& classKey);
