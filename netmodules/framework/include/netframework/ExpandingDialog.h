// Expanding dialogs: a column of roll buttons, each folding its page open
// beneath its header; the dialog grows and shrinks with its pages, stays on
// the screen and remembers where the last one was closed.
#pragma once

#include <afxwin.h>
#include <corebase/DialogExt.h>

#include "netframework/DialogResources.h"

class CToolTipCtrlSub;
class CRollDlgButton;

// Messages between the roll buttons and their dialog.
enum : UINT {
  WM_ROLL_OPEN = 0x531,        // to a roll button: open the page when closed
  WM_ROLL_CLOSE = 0x532,       // to a roll button: close the page when open
  WM_EXDIALOG_GROW = 0x533,    // to the dialog: wParam extra width, lParam extra height
  WM_EXDIALOG_SHRINK = 0x534,  // to the dialog: wParam lost width, lParam lost height
};

// A two-state button: each click toggles it and then notifies the parent.
class COnOffButton : public CButton {
  DECLARE_DYNAMIC(COnOffButton)
 public:
  COnOffButton();
  void SetOn(int on);
  int IsOn() const { return m_on; }
  void SetBitmapResource(UINT id);
  UINT GetBitmapResource() const { return m_bitmapId; }

  int m_soundSwitch = 0;  // no dialog here switches it on
  COLORREF m_onColor = 0xFFAAAA;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void DescribeItems(std::vector<CString>& lines) const override;

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  // Fill, bitmap, 3-D frame and text in the rectangle r of the context.
  void Paint(CDC& dc, const CRect& r);

  int m_mouseDown = 0;
  int m_on = 0;
  int m_wasOnAtPress = 0;
  UINT m_itemState = 0;
  UINT m_bitmapId = 0;
};

// Base of every roll-up page: a child dialog created hidden in its button.
class CRollDlg : public CDialogExt {
  DECLARE_DYNAMIC(CRollDlg)
 public:
  CRollDlg(UINT nIDTemplate, CWnd* pParent = nullptr, HINSTANCE hResource = nullptr);

  // Creates the page from its template as a hidden child of pParent.
  virtual BOOL Create(CWnd* pParent);
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd) override;
  // Called by a page's OnInitDialog: translation, help topic, focus to IDOK.
  BOOL InitPage(UINT nHelpTopic);
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CRollDlgButton* GetRollButton() const { return m_pButton; }
  CString m_templateName;  // used instead of the id when not empty

 protected:
  void OnCancel() override;

  CWnd* m_pCreateParent = nullptr;
  HINSTANCE m_hResource = nullptr;
  CRollDlgButton* m_pButton = nullptr;
  friend class CRollDlgButton;
};

// The header button of a roll-up page; it owns its page.
class CRollDlgButton : public CButton {
  DECLARE_DYNAMIC(CRollDlgButton)
 public:
  CRollDlgButton() = default;
  ~CRollDlgButton() override;

  // Refused while open; measures the page from its template.
  BOOL AttachPage(CRollDlg* pPage);
  void Expand();
  void Collapse();
  BOOL IsOpen() const { return m_open != 0; }
  CRollDlg* GetPage() const { return m_pPage; }
  int GetPageWidth() const { return m_pageWidth; }
  int GetPageHeight() const { return m_pageHeight; }
  int GetHeaderHeight() const { return m_headerHeight; }
  // The header rectangle in client co-ordinates.
  CRect HeaderRect() const;

  int m_soundSwitch = 0;  // no dialog here switches it on

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void DescribeItems(std::vector<CString>& lines) const override;
  // A click presses the header.
  BOOL ApplyUserAction(const CUserAction& action, CString* pWhy) override;

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg LRESULT OnRollOpen(WPARAM, LPARAM);
  afx_msg LRESULT OnRollClose(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void Measure();
  void MoveFollowingSiblings(int dy);
  void PaintNow();
  // Frame, header strip, arrow box and text, the client's top left at 'at'.
  void Paint(CDC& dc, CPoint at);

  int m_needsMeasuring = 1;
  int m_pressed = 0;
  int m_pressedInArrowBox = 0;
  int m_open = 0;
  int m_headerHeight = 20;
  int m_widthWhenOpened = 0;
  int m_pageWidth = 0;
  int m_pageHeight = 0;
  int m_openedSoFar = 0;
  CRollDlg* m_pPage = nullptr;
};

// The dialog of roll buttons with its pin and centre buttons, found by the module's numbers
// (GetFrameworkDialogResources); the enum holds the framework's own, which the message map uses.
class CExpandingDialog : public CDialogExt {
  DECLARE_DYNAMIC(CExpandingDialog)
 public:
  enum { IDC_PIN = 30146, IDC_CENTER = 21382, IDB_PIN = 26136, IDB_CENTER = 26156 };

  // nPlacement: 0 at the last closing place, odd at the mouse cursor, other
  // values where the template puts it.
  CExpandingDialog(UINT nIDTemplate, CWnd* pParent, int nPlacement);
  ~CExpandingDialog() override;

  // Called from a derived dialog's OnInitDialog.
  BOOL InitDialog(UINT nHelpTopic);

  int GetPin() const { return m_pin; }
  int GetCenter() const { return m_center; }
  // The module's pin and centre buttons of the template; null when it has none.
  CWnd* pinButton();
  CWnd* centreButton();
  CToolTipCtrlSub* GetToolTips() const { return m_pToolTips; }

  // Where the last expanding dialog was closed (left and top -1: unknown).
  static CRect GetLastClosingPlace();
  static void SetLastClosingPlace(const CRect& place);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPinClicked();
  afx_msg void OnCenterClicked();
  afx_msg LRESULT OnGrow(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnShrink(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  void CloseOtherPages();

  int m_screenWidth = 0;
  int m_screenHeight = 0;
  COnOffButton m_pinButton;
  COnOffButton m_centerButton;
  int m_placement = 0;
  int m_pin = 1;
  int m_center = 0;
  CToolTipCtrlSub* m_pToolTips = nullptr;
  FrameworkDialogResources::Expanding m_ids;
};
