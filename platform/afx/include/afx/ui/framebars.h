// The extended frame and its bars: a frame that lays out docked panes (bars
// at the top, panes at the sides, a status bar at the foot) around its
// client window; tool bars with buttons and images, the menu bar, the status
// bar with panes, and the tab-control base of tabbed panes.
#pragma once

#include <memory>
#include <vector>

#include "afx/ui/bars.h"
#include "afx/ui/gdi.h"
#include "afx/ui/helpid.h"

class CFrameWndEx;

// Sent by a tab control to its parent when the active tab changed (wParam
// the tab index, lParam the control).
#define AFX_WM_CHANGE_ACTIVE_TAB 0xC0F1u

#define CBRS_ALIGN_LEFT 0x1000u
#define CBRS_ALIGN_TOP 0x2000u
#define CBRS_ALIGN_RIGHT 0x4000u
#define CBRS_ALIGN_BOTTOM 0x8000u
#define CBRS_ALIGN_ANY 0xF000u
#define TBBS_SEPARATOR 0x0001u
#define TBBS_CHECKBOX 0x0002u
#define TBBS_CHECKED 0x0400u
#define TBBS_DISABLED 0x4000u
// Sent to a frame's bars while the program is idle: each asks its owner
// whether its commands are enabled (wParam: disable those nobody handles).
#define WM_IDLEUPDATECMDUI 0x0363u

// The images of a tool bar: cells of one size.
class AFX_EXT_CLASS CMFCToolBarImages {
 public:
  void SetImageSize(CSize size);
  CSize GetImageSize() const { return m_size; }
  int GetCount() const { return m_list.GetSafeHandle() ? m_list.GetImageCount() : 0; }
  // Adds the cells of a picture file read with that size limit (bytes);
  // false (nothing added) when the file is missing, too large or no picture.
  bool Load(LPCTSTR lpszPath, size_t nMaxBytes, COLORREF crTransparent = 0xFFFFFFFF);
  // Adds the cells of a bitmap; the index of the first.
  int AddBitmap(CBitmap& bitmap, COLORREF crTransparent = 0xFFFFFFFF);
  // Copies cell i of another image list; the new index, -1 when it has none.
  int AddFrom(const CImageList& list, int i);
  void Clear();
  BOOL Draw(CDC* pDC, int i, CPoint at) { return m_list.GetSafeHandle() ? m_list.Draw(pDC, i, at, 0) : FALSE; }
  // Cell i greyed and faded, as a disabled button shows it.
  BOOL DrawDisabled(CDC* pDC, int i, CPoint at);
  CImageList& List() { return m_list; }

 private:
  void Make();
  CSize m_size{16, 15};
  CImageList m_list;
};

// One button of a tool bar.
class AFX_EXT_CLASS CMFCToolBarButton : public CObject {
  DECLARE_DYNCREATE(CMFCToolBarButton)
 public:
  CMFCToolBarButton() = default;
  CMFCToolBarButton(UINT uiCmdID, int iImage, LPCTSTR lpszText = nullptr);
  UINT m_nID = 0;
  UINT m_nStyle = 0;
  int m_iImage = -1;
  CString m_strText;
  BOOL m_bText = FALSE;
  BOOL m_bLocked = FALSE;
  BOOL m_bUserButton = FALSE;
  bool IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0; }
  bool IsVisible() const { return m_bVisible; }
  void SetVisible(bool visible) { m_bVisible = visible; }
  const CRect& Rect() const { return m_rect; }
  void SetRect(const CRect& rect) { m_rect = rect; }
  int GetImage() const { return m_iImage; }
  void SetImage(int iImage) { m_iImage = iImage; }
  // Draws the button (image and text) into its rectangle.
  virtual void OnDraw(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL bHorz = TRUE,
                      BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                      BOOL bGrayDisabledButtons = TRUE);
  // The button's size along a bar of buttons of sizeDefault.
  virtual CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz);

 private:
  bool m_bVisible = true;
  CRect m_rect;
};

// A button that opens a menu; its items are command ids with texts.
class AFX_EXT_CLASS CMFCToolBarMenuButton : public CMFCToolBarButton {
  DECLARE_DYNCREATE(CMFCToolBarMenuButton)
 public:
  CMFCToolBarMenuButton() = default;
  CMFCToolBarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = nullptr);
  struct Item {
    UINT nID;
    CString text;
  };
  std::vector<Item> m_items;
};

// A pane of an extended frame: a bar or a docked window.
class AFX_EXT_CLASS CPane : public CWnd {
  DECLARE_DYNAMIC(CPane)
 public:
  void EnableDocking(DWORD dwAlignment) { m_dwDockAlignment = dwAlignment; }
  DWORD GetEnabledAlignment() const { return m_dwDockAlignment; }
  DWORD GetPaneStyle() const { return m_dwPaneStyle; }
  void SetPaneStyle(DWORD dwStyle) { m_dwPaneStyle = dwStyle; }
  DWORD GetControlBarStyle() const { return m_dwControlBarStyle; }
  void SetControlBarStyle(DWORD dwStyle) { m_dwControlBarStyle = dwStyle; }
  // The thickness the pane takes at its side (height at the top and bottom,
  // width at the sides).
  virtual int GetDockedThickness() const { return m_nThickness; }
  void SetDockedThickness(int n) { m_nThickness = n; }
  UINT GetDockSide() const { return m_nDockSide; }
  virtual BOOL LoadState(LPCTSTR = nullptr, int = -1, UINT = (UINT)-1) { return TRUE; }
  virtual BOOL SaveState(LPCTSTR = nullptr, int = -1, UINT = (UINT)-1) { return TRUE; }

 protected:
  friend class CFrameWndEx;

  DWORD m_dwDockAlignment = 0;
  DWORD m_dwPaneStyle = 0;
  DWORD m_dwControlBarStyle = 0;
  int m_nThickness = 24;
  UINT m_nDockSide = 0;
};

// A tool bar: buttons laid from the left, a click sends the command to the
// owner.
class AFX_EXT_CLASS CMFCToolBar : public CPane {
  DECLARE_DYNAMIC(CMFCToolBar)
 public:
  CMFCToolBar();
  ~CMFCToolBar() override;
  virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID);
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  // Sizes of the buttons and images of every tool bar (SetSizes) or of this
  // one (SetLockedSizes).
  static void SetSizes(CSize sizeButton, CSize sizeImage);
  static void SetMenuSizes(CSize sizeButton, CSize sizeImage);
  void SetLockedSizes(CSize sizeButton, CSize sizeImage);
  CSize GetButtonSize() const;
  CSize GetImageSize() const;
  // Adds a copy of the button at the position (-1: at the end); its index.
  int InsertButton(const CMFCToolBarButton& button, int iInsertAt = -1);
  int InsertSeparator(int iInsertAt = -1);
  void RemoveAllButtons();
  // Replaces every button of that command by a copy of the new one; the
  // number replaced.
  int ReplaceButton(UINT uiCmd, const CMFCToolBarButton& button);
  int GetCount() const { return static_cast<int>(m_buttons.size()); }
  CMFCToolBarButton* GetButton(int i) const;
  int CommandToIndex(UINT nID) const;
  UINT GetItemID(int i) const;
  CMFCToolBarImages& GetImages() { return m_images; }
  // Places the buttons and repaints.
  virtual void AdjustLayout();
  virtual void DoPaint(CDC* pDC);
  // A click on button i: its command to the owner (or parent); none on a
  // disabled button.
  virtual BOOL OnClickButton(int i);
  // Asks the target (the owner, else the parent) whether each button's
  // command is enabled and checked; with bDisableIfNoHndler a command
  // nobody handles is disabled. Repaints when a button changed.
  virtual void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
  int GetDockedThickness() const override;
  void DescribeItems(std::vector<CString>& lines) const override;
  BOOL ApplyUserAction(const CUserAction& action, CString* pWhy) override;
  // The button whose rectangle holds the client point; -1 when none
  // (separators and hidden buttons are never hit).
  int HitTest(CPoint point) const;

  // ---- the defaults of every tool bar (the frame sets them at its creation)
  static void SetFlatComboBoxes(BOOL bFlat);
  static BOOL IsFlatComboBoxes();
  // With the alternative customisation a button is dragged with Alt held
  // also outside customize mode.
  static void EnableAltCustomization(BOOL bEnable = TRUE);
  static BOOL IsAltCustomization();
  static void SetWrapText(BOOL bWrap);
  static BOOL IsWrapText();
  static void SetCenterComboBoxes(BOOL bCenter);
  static BOOL IsCenterComboBoxes();
  static CSize GetMenuButtonSize();
  static CSize GetMenuImageSize();
  // Back to the defaults of a new process (the sizes included).
  static void ResetDefaults();

  // ---- customize mode: every tool bar is told when it starts and ends. In
  // it (or with Alt, see above) a press on a button drags it (dragdrop.h):
  // dropped on a tool bar, a copy goes in before the button under the
  // point (at the end elsewhere on the bar); with the move effect (no Ctrl)
  // the button leaves the bar it came from.
  static void SetCustomizeMode(BOOL bSet);
  static BOOL IsCustomizeMode();
  virtual void OnCustomizeMode(BOOL bSet);
  // The buttons the bar was built with (the customize pane offers them).
  void SaveDefaultButtons();
  const std::vector<std::unique_ptr<CMFCToolBarButton>>& GetDefaultButtons() const { return m_defaultButtons; }
  // The registered format of a dragged button.
  static UINT GetButtonFormat();
  // The button a dragged text names (null when it names none that lives).
  static CMFCToolBarButton* ButtonFromDragText(const CString& text, CMFCToolBar** ppBar = nullptr);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
  std::vector<std::unique_ptr<CMFCToolBarButton>> m_buttons;
  std::vector<std::unique_ptr<CMFCToolBarButton>> m_defaultButtons;
  CMFCToolBarImages m_images;
  CSize m_sizeButton{0, 0};
  CSize m_sizeImage{0, 0};
  std::unique_ptr<class CToolBarDropTarget> m_dropTarget;
};

// The customize pane of a tool bar: the buttons it offers, as menu items.
class AFX_EXT_CLASS CMFCPopupMenu : public CObject {
  DECLARE_DYNAMIC(CMFCPopupMenu)
 public:
  int InsertItem(const CMFCToolBarMenuButton& button, int iInsertAt = -1);
  int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
  const CMFCToolBarMenuButton* GetMenuItem(int i) const;

 private:
  std::vector<CMFCToolBarMenuButton> m_items;
};

// The menu bar: one button per top-level popup of the frame's menu.
class AFX_EXT_CLASS CMFCMenuBar : public CMFCToolBar {
  DECLARE_DYNAMIC(CMFCMenuBar)
 public:
  // Makes the buttons from the popups of the menu (kept by the bar).
  void CreateFromMenu(HMENU hMenu);
  HMENU GetHMenu() const { return m_menu.GetSafeHmenu(); }
  CMenu& Menu() { return m_menu; }
  void SetMenuShadows(BOOL on) { m_bShadows = on; }
  BOOL OnClickButton(int i) override;

 private:
  CMenu m_menu;
  BOOL m_bShadows = FALSE;
};

// The status bar: panes laid from the right (the first pane stretches).
class AFX_EXT_CLASS CMFCStatusBar : public CPane {
  DECLARE_DYNAMIC(CMFCStatusBar)
 public:
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_STATUS_BAR);
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  int GetCount() const { return static_cast<int>(m_panes.size()); }
  int CommandToIndex(UINT nID) const;
  void SetPaneStyle(int nIndex, UINT nStyle);
  UINT GetPaneStyle(int nIndex) const;
  void SetPaneWidth(int nIndex, int cx);
  int GetPaneWidth(int nIndex) const;
  BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
  CString GetPaneText(int nIndex) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  void DescribeItems(std::vector<CString>& lines) const override;

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
  struct Pane {
    UINT nID;
    UINT nStyle;
    int cx;
    CString text;
  };
  std::vector<Pane> m_panes;
};

// A pane docked at a side of the frame, with a caption.
class AFX_EXT_CLASS CDockablePane : public CPane {
  DECLARE_DYNAMIC(CDockablePane)
 public:
  virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
                      DWORD dwStyle, DWORD dwTabbedStyle = 0, DWORD dwControlBarStyle = 0);
  BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper, UINT nID, DWORD dwStyle,
              DWORD dwTabbedStyle = 0, DWORD dwControlBarStyle = 0);
  virtual BOOL CanFloat() const { return FALSE; }
  DWORD GetTabbedStyle() const { return m_dwTabbedStyle; }

 protected:
  DWORD m_dwTabbedStyle = 0;
};

// A docked pane whose contents are the pages of a tab control.
class AFX_EXT_CLASS CBaseTabbedPane : public CDockablePane {
  DECLARE_DYNAMIC(CBaseTabbedPane)
};

// The tab-control base: tabs with label, image, window and visible flag,
// and the active tab.
class AFX_EXT_CLASS CMFCBaseTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CMFCBaseTabCtrl)
 public:
  struct Tab {
    CString label;
    int image = -1;
    CWnd* wnd = nullptr;
    bool visible = true;
    bool detachable = true;
    CRect rect;
  };
  void AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId = (UINT)-1, BOOL bDetachable = TRUE);
  // Inserts at nInsertAt (the end when beyond); throws an invalid-argument
  // exception for a negative position.
  void InsertTab(CWnd* pNewWnd, LPCTSTR lpszTabLabel, int nInsertAt, UINT uiImageId = (UINT)-1,
                 BOOL bDetachable = TRUE);
  int GetTabsNum() const { return static_cast<int>(m_tabs.size()); }
  int GetVisibleTabsNum() const;
  virtual BOOL ShowTab(int iTab, BOOL bShow = TRUE, BOOL bRecalcLayout = TRUE, BOOL bActivate = FALSE);
  BOOL IsTabVisible(int iTab) const;
  int GetActiveTab() const { return m_iActiveTab; }
  virtual BOOL SetActiveTab(int iTab);
  CWnd* GetTabWnd(int iTab) const;
  CString GetTabLabel(int iTab) const;
  int GetTabIcon(int iTab) const;
  void SetImageList(CImageList* pImages) { m_pImages = pImages; }
  CImageList* GetImageList() const { return m_pImages; }
  void SetTabsHeight(int h) { m_nTabsHeight = h; }
  int GetTabsHeight() const { return m_nTabsHeight; }
  virtual void RecalcLayout() {}
  // Sends AFX_WM_CHANGE_ACTIVE_TAB to the parent.
  void FireChangeActiveTab(int nNewTab);

 protected:
  std::vector<Tab> m_tabs;
  int m_iActiveTab = -1;
  CImageList* m_pImages = nullptr;
  int m_nTabsHeight = 24;
};

// The framework's shared GUI fonts, made on first need.
struct AFX_EXT_CLASS AFX_GLOBAL_DATA {
  LOGFONT lfRegular{};
  bool fontsMade = false;
  // Makes the fonts when they are missing.
  void UpdateFonts();
};
AFX_EXT_CLASS AFX_GLOBAL_DATA* GetGlobalData();

// A frame with docking: panes added to it are laid out around the client
// window (m_pClient, or the child with id 0xE900) on every size change.
class AFX_EXT_CLASS CFrameWndEx : public CFrameWnd {
  DECLARE_DYNAMIC(CFrameWndEx)
 public:
  BOOL EnableDocking(DWORD dwDockStyle);
  BOOL EnableAutoHidePanes(DWORD dwDockStyle);
  // Adds a pane laid out first (at the top: above the ones docked later).
  BOOL AddPane(CPane* pPane, BOOL bTail = TRUE);
  // Docks the pane at the side of its alignment (CBRS_ALIGN_*; 0 takes the
  // first side it allows).
  void DockPane(CPane* pPane, UINT nDockBarID = 0);
  void RecalcLayout(BOOL bNotify = TRUE) override;
  // The customize pane of the tool bar with that id: the frame's hook fills
  // it; false when the hook refuses (the pane is then not shown). The base
  // hook refuses.
  BOOL ShowCustomizePane(CMFCPopupMenu& pane, UINT uiToolbarID);
  virtual BOOL OnShowCustomizePane(CMFCPopupMenu* pMenuPane, UINT uiToolbarID);
  // The full-screen mode: the client and the menu bar alone.
  void ShowFullScreen();
  BOOL IsFullScreen() const { return m_bFullScreen; }
  const std::vector<CPane*>& Panes() const { return m_panes; }
  // The window region: the frame owns the region set (null: none).
  int SetWindowRgn(HRGN hRgn, BOOL bRedraw);
  HRGN GetWindowRgnHandle() const { return static_cast<HRGN>(m_windowRgn.GetSafeHandle()); }
  CWnd* m_pClient = nullptr;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  // Follows the visual manager's colours and redraws.
  afx_msg void OnSysColorChange();
  CRgn m_windowRgn;
  DECLARE_MESSAGE_MAP()
  std::vector<CPane*> m_panes;
  DWORD m_dwDockStyle = 0;
  BOOL m_bFullScreen = FALSE;
};
