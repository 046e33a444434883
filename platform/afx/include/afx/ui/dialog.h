// Dialogs. A dialog's layout is declared in code (CDialogTemplate) and
// registered under its template id with the library's resources; a real
// windowing backend can draw it from the same declaration. Modal dialogs
// run through the user-interaction driver.
#pragma once

#include <vector>

#include "afx/ui/controls.h"

// One control of a dialog template. Coordinates are dialog units, as a
// resource script gives them.
struct CDlgItemTemplate {
  CString className;  // WC_BUTTON, WC_EDIT, WC_LISTVIEW, ...
  UINT nID = 0;
  CString caption;
  CRect rect;
  DWORD style = 0;
  DWORD exStyle = 0;
};

// The layout of a dialog declared in code, with the statements of a resource
// script; registered under its id with the library's resources.
class CDialogTemplate {
 public:
  UINT nID = 0;
  CString caption;
  CRect rect;  // dialog units
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DWORD exStyle = 0;
  CString fontName = L"MS Shell Dlg";
  int fontSize = 8;
  std::vector<CDlgItemTemplate> items;

  CDialogTemplate() = default;
  CDialogTemplate(UINT id, LPCTSTR lpszCaption, int cx, int cy, DWORD dwStyle = 0);

  // Resource-script style declarations; each adds WS_CHILD | WS_VISIBLE and
  // the defaults of its statement.
  CDialogTemplate& Control(LPCTSTR lpszClass, UINT id, LPCTSTR lpszCaption, CRect r, DWORD dwStyle,
                           DWORD dwExStyle = 0);
  CDialogTemplate& PushButton(UINT id, LPCTSTR lpszCaption, CRect r, DWORD dwStyle = 0);
  CDialogTemplate& DefPushButton(UINT id, LPCTSTR lpszCaption, CRect r, DWORD dwStyle = 0);
  CDialogTemplate& CheckBox(UINT id, LPCTSTR lpszCaption, CRect r, DWORD dwStyle = 0);
  CDialogTemplate& AutoCheckBox(UINT id, LPCTSTR lpszCaption, CRect r, DWORD dwStyle = 0);
  CDialogTemplate& Auto3State(UINT id, LPCTSTR lpszCaption, CRect r, DWORD dwStyle = 0);
  // The first button of a group carries WS_GROUP.
  CDialogTemplate& RadioButton(UINT id, LPCTSTR lpszCaption, CRect r, DWORD dwStyle = 0);
  CDialogTemplate& AutoRadioButton(UINT id, LPCTSTR lpszCaption, CRect r, DWORD dwStyle = 0);
  CDialogTemplate& GroupBox(UINT id, LPCTSTR lpszCaption, CRect r, DWORD dwStyle = 0);
  CDialogTemplate& LText(UINT id, LPCTSTR lpszCaption, CRect r, DWORD dwStyle = 0);
  CDialogTemplate& RText(UINT id, LPCTSTR lpszCaption, CRect r, DWORD dwStyle = 0);
  CDialogTemplate& CText(UINT id, LPCTSTR lpszCaption, CRect r, DWORD dwStyle = 0);
  CDialogTemplate& EditText(UINT id, CRect r, DWORD dwStyle = 0);
  CDialogTemplate& ComboBox(UINT id, CRect r, DWORD dwStyle = CBS_DROPDOWNLIST);
  CDialogTemplate& ListBox(UINT id, CRect r, DWORD dwStyle = LBS_NOTIFY);
  CDialogTemplate& ListView(UINT id, CRect r, DWORD dwStyle = LVS_REPORT);
  CDialogTemplate& TreeView(UINT id, CRect r, DWORD dwStyle = TVS_HASBUTTONS | TVS_HASLINES);
  CDialogTemplate& Spin(UINT id, CRect r, DWORD dwStyle = UDS_ARROWKEYS | UDS_SETBUDDYINT);
  CDialogTemplate& Progress(UINT id, CRect r, DWORD dwStyle = 0);
  CDialogTemplate& Slider(UINT id, CRect r, DWORD dwStyle = 0);
  CDialogTemplate& Tab(UINT id, CRect r, DWORD dwStyle = 0);
  const CDlgItemTemplate* Find(UINT id) const;
};

// The dialog resources of a module. Lookup follows the current resource
// handle first, then every other registered module.
void AfxRegisterDialogTemplate(HINSTANCE hInst, const CDialogTemplate& tmpl);
const CDialogTemplate* AfxFindDialogTemplate(UINT nID);
// Copies of the registered templates (of one module; null: of all).
std::vector<CDialogTemplate> AfxRegisteredDialogTemplates(HINSTANCE hInst = nullptr);
// Removes the dialog and menu templates of a module.
void AfxUnregisterUiResources(HINSTANCE hInst);

// Registers the dialog and menu templates of the library this is written
// in for as long as the library is loaded: fn registers them under the
// handle it is given.
//   static void RegisterDialogs(HINSTANCE h) { AfxRegisterDialogTemplate(h, ...); }
//   AFX_UI_RESOURCES(RegisterDialogs);
class AFX_UI_RESOURCES_INIT {
 public:
  AFX_UI_RESOURCES_INIT(AFX_MODULE_STATE* state, void (*fn)(HINSTANCE));
  ~AFX_UI_RESOURCES_INIT();
  AFX_UI_RESOURCES_INIT(const AFX_UI_RESOURCES_INIT&) = delete;
  AFX_UI_RESOURCES_INIT& operator=(const AFX_UI_RESOURCES_INIT&) = delete;

 private:
  HINSTANCE m_instance;
};
#define AFX_UI_RESOURCES(fn) static AFX_UI_RESOURCES_INIT vxUiResourcesInit_##fn(AfxGetStaticModuleState(), fn)

// A failed data exchange throws a CUserException (afx/exception.h);
// UpdateData catches it.
class CDataExchange {
 public:
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;
  UINT m_idLastControl = 0;

  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
  // The control's handle; a missing control is a programming fault and
  // fails the exchange.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Focuses the last prepared control and fails the exchange.
  [[noreturn]] void Fail();
};

// Data exchange between controls and member variables.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
// (DWORD is UINT here: DDX_Text(UINT&) serves both.)
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);

// Validation, run when saving.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);
void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars);

// The texts a failed exchange shows (German, as the rest of the system).
#define AFX_IDP_PARSE_INT_TEXT L"Bitte geben Sie eine ganze Zahl ein."
#define AFX_IDP_PARSE_UINT_TEXT L"Bitte geben Sie eine positive ganze Zahl ein."
#define AFX_IDP_PARSE_REAL_TEXT L"Bitte geben Sie eine Zahl ein."
#define AFX_IDP_PARSE_INT_RANGE_TEXT L"Bitte geben Sie eine ganze Zahl zwischen %s und %s ein."
#define AFX_IDP_PARSE_REAL_RANGE_TEXT L"Bitte geben Sie eine Zahl zwischen %s und %s ein."
#define AFX_IDP_PARSE_STRING_SIZE_TEXT L"Bitte geben Sie nicht mehr als %d Zeichen ein."
#define AFX_IDP_PARSE_RADIO_BUTTON_TEXT L"Bitte wählen Sie eine Option."

// A dialog made from its template; modal runs go through the interaction
// driver.
class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // A template given directly (no resource id needed).
  void SetTemplate(const CDialogTemplate& tmpl);
  const CDialogTemplate* GetTemplate() const;
  UINT GetTemplateID() const { return m_nIDTemplate; }

  // Modal: creates the window, runs OnInitDialog, hands the dialog to the
  // interaction driver until EndDialog and returns its result (-1 when the
  // template is missing).
  virtual INT_PTR DoModal();
  // Modeless.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL CreateIndirect(const CDialogTemplate& tmpl, CWnd* pParentWnd = nullptr);
  void EndDialog(int nResult);
  BOOL IsModal() const { return m_bModal; }

  virtual BOOL OnInitDialog();
  virtual void OnSetFont(CFont*) {}
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  BOOL MapDialogRect(LPRECT lpRect) const;
  void SetHelpID(UINT) {}
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Commands the dialog does not handle go on to its parent window and then
  // to the application.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // Default key handling of a dialog (Return, Escape, Tab).
  BOOL IsDialogMessage(LPMSG lpMsg);

  CWnd* m_pParentWnd = nullptr;
  UINT m_nIDHelp = 0;

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
  void PostNcDestroy() override;
  BOOL CreateFromTemplate(const CDialogTemplate& tmpl, CWnd* pParentWnd);

  UINT m_nIDTemplate = 0;
  CDialogTemplate m_template;
  bool m_bOwnTemplate = false;
  BOOL m_bModal = FALSE;

  DECLARE_MESSAGE_MAP()
  friend class CPropertySheet;
};

// Property pages are child dialogs shown in a sheet; only the active page
// and pages that were active once have windows.
class CPropertySheet;
class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  CPropertyPage() = default;
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  ~CPropertyPage() override = default;
  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  virtual BOOL OnApply();
  virtual void OnReset();
  void OnOK() override;
  void OnCancel() override;
  void SetModified(BOOL bChanged = TRUE);
  BOOL IsModified() const { return m_bModified; }
  CString GetPageCaption() const;
  CPropertySheet* GetSheet() const { return m_pSheet; }

 protected:
  UINT m_nIDCaption = 0;
  BOOL m_bModified = FALSE;
  CPropertySheet* m_pSheet = nullptr;
  friend class CPropertySheet;
};

#define ID_APPLY_NOW 0x3021
#define AFX_IDC_TAB_CONTROL 0x3020
#define PSM_SETCURSEL (WM_USER + 101)

// Property pages in a tab control with OK, Cancel and Apply.
class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  CPropertySheet() = default;
  explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override = default;
  void AddPage(CPropertyPage* pPage);
  void RemovePage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(CPropertyPage* pPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return m_nActive; }
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);
  void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
  CTabCtrl* GetTabControl() const;
  // Runs like a modal dialog; OK lets every page that had a window check
  // its data (OnKillActive) and apply it (OnOK).
  virtual INT_PTR DoModal();
  void EndDialog(int nEndID);
  void PressButton(int nButton);
  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg void OnOKButton();
  afx_msg void OnCancelButton();
  afx_msg void OnApplyButton();
  afx_msg void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTabSelChanging(NMHDR* pNMHDR, LRESULT* pResult);
  BOOL ActivatePage(int nPage);
  CString m_strCaption;
  CWnd* m_pParentWnd = nullptr;
  std::vector<CPropertyPage*> m_pages;
  int m_nActive = 0;
  DECLARE_MESSAGE_MAP()
};

#define PSBTN_OK 1
#define PSBTN_CANCEL 2
#define PSBTN_APPLYNOW 3
