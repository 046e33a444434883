// Dialog base of the system's dialogs: translation of the dialog's texts,
// window position kept in the registry, resizing with control anchors,
// showing and enabling lists of controls.
#pragma once

#include <afxwin.h>

#include <initializer_list>
#include <map>
#include <vector>

class CTranslationModule;

// Control anchors for resizable windows. The alignment code says how a
// control follows the window's lower right corner when the window grows:
//   0  stays where it is              5  moves right
//   1  grows in width                 7  moves down
//   2  grows in height               10  moves right and down
//  11  grows in width, moves down    13  grows in height (left column)
//  14  grows in height, moves right  16  grows in width and height
// Other codes leave the control where it is.
class CWindowResizing {
 public:
  virtual ~CWindowResizing() = default;
  void SetAligning(UINT nID, int nAlign);
  int GetAligning(UINT nID) const;
  // Smallest window size (0: the size at initialisation).
  void SetMinSize(int cx, int cy) { m_minSize = CSize(cx, cy); }

 protected:
  // Remembers the window's client size and the controls' rectangles.
  void InitResizing(CWnd* pWnd);
  // Moves and sizes the anchored controls for the new client size.
  void ApplyResizing(CWnd* pWnd, int cx, int cy);

  std::map<UINT, int> m_align;
  std::map<UINT, CRect> m_initialRects;
  CSize m_initialClient;
  CSize m_minSize;
  bool m_resizeReady = false;
};

// Base of the system's dialogs: texts translated at opening, the position
// kept in the registry, anchored controls when resizable.
class CDialogExt : public CDialog, public CWindowResizing {
  DECLARE_DYNAMIC(CDialogExt)
 public:
  explicit CDialogExt(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialogExt() override;

  void EnableResizing(BOOL bEnable = TRUE) { m_bResizing = bEnable; }
  BOOL IsResizingEnabled() const { return m_bResizing; }

  // Where the window position is kept: a registry key below the current user
  // ("Software\Vexaro GmbH\...\Dialogs") and a value name; a name without the
  // suffix "_WndPos" gets it.
  void SetRegistryPath(LPCTSTR lpszKey, LPCTSTR lpszValueName);
  const CString& GetRegistryKey() const { return m_regKey; }
  const CString& GetRegistryValueName() const { return m_regValue; }
  // Moves the window to the stored position. With bSize the stored size is
  // taken too (for resizable dialogs); cx, cy (when not -1) give the size to
  // use when nothing is stored. False when nothing is stored.
  BOOL RestorePosition(int bSize = 1, int cx = -1, int cy = -1);
  // Stores the current position; done by the dialog itself when it closes.
  BOOL SavePosition();

  // Shows (SW_SHOW, SW_HIDE ...) or enables the listed controls.
  void ShowWindows(std::initializer_list<UINT> ids, int nCmdShow = SW_SHOW);
  void ShowWindows(const std::vector<UINT>& ids, int nCmdShow = SW_SHOW);
  void EnableWindows(std::initializer_list<UINT> ids, BOOL bEnable = TRUE);
  void EnableWindows(const std::vector<UINT>& ids, BOOL bEnable = TRUE);

  // Fits the listed controls' widths to their texts (about 6 pixels per
  // character plus a margin; a control never shrinks).
  void AdjustControlWidths(std::initializer_list<UINT> ids);

  // Tool tips of controls, kept for a windowing backend to show. AddTooltip
  // with no window and no text only switches the support on.
  void AddTooltip(CWnd* pWnd, LPCTSTR lpszText);
  void SetTooltip(UINT nID, LPCTSTR lpszText);
  CString GetTooltip(UINT nID) const;

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  UINT GetLastCommandId() const { return m_nLastCommandId; }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

  BOOL m_bResizing = FALSE;
  std::map<UINT, CString> m_tooltips;
  CString m_regKey;
  CString m_regValue;
  UINT m_nLastCommandId = 0;

  DECLARE_MESSAGE_MAP()
};

// A dialog that lives beside its parent (not modal): OK takes the data and
// closes the window, Cancel closes it; the position is stored as for modal
// dialogs. The host window and the colour callback are kept for the caller.
class CModelessDialog : public CDialogExt {
  DECLARE_DYNAMIC(CModelessDialog)
 public:
  using CtlColorFn = HBRUSH (*)(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

  explicit CModelessDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  // Creates the window from the dialog's own template.
  BOOL Create(CWnd* pParentWnd = nullptr);
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;

  CWnd* m_pHostWnd = nullptr;
  CtlColorFn m_pfnCtlColor = nullptr;

 protected:
  void OnOK() override;
  void OnCancel() override;
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  // The dialog's own background (WM_CTLCOLORDLG) from the colour callback.
  afx_msg LRESULT OnCtlColorDlg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

namespace DialogEx {
// The common initialisation of a dialog: the help context (the dialog or help
// number in the high 16 bits of nFlags; the whole value becomes m_nIDHelp),
// and the caption and control texts translated through the module (static
// texts, buttons and group boxes; edits and lists keep their contents).
BOOL OnInitDialog(CWnd* pDlg, UINT nFlags, CTranslationModule* pModule);
// Translates the caption and control texts of a window.
void TranslateWindow(CWnd* pWnd, CTranslationModule* pModule);
BOOL IsModalDialog(CWnd* pWnd);
// The help context given at initialisation (0 when none).
UINT GetHelpID(CWnd* pWnd);
}  // namespace DialogEx

inline BOOL DialogEx_OnInitDialog(CWnd* pDlg, UINT nFlags, CTranslationModule* pModule) {
  return DialogEx::OnInitDialog(pDlg, nFlags, pModule);
}
