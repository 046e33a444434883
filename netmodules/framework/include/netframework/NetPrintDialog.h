// The output dialog of a network module ("Ausgabe": print themes, format,
// installation, language, first page) and its options dialog
// ("Druckoptionen": text editor, first page number).
#pragma once

#include <corebase/DialogExt.h>
#include <corebase/PrintInfoData.h>

class CNetPrintDialog : public CDialogExt {
  DECLARE_DYNAMIC(CNetPrintDialog)
 public:
  enum { IDD = 33002, IDC_TREE = 1137, IDC_INSTALLATION = 1184, IDC_LANGUAGE = 1139, IDC_FORMAT = 1138 };
  enum { IDC_OPEN_EXPORT = 1142, IDC_FIRST_PAGE = 1092, IDC_SELECT_ELEMENTS = 1143, IDC_SORT = 30401 };
  enum { IDC_PREVIEW = 1140, IDC_PRINT = 1412, IDC_OPTIONS = 21142, IDC_PROJECT = 1113 };
  // Images of the theme tree.
  enum { kUnticked = 0, kTicked = 1, kPartly = 2, kUnavailable = 3 };

  explicit CNetPrintDialog(CWnd* parent = nullptr);

  CString m_outputValue;
  int m_openExportFile = 1;
  bool m_installationChoice = true;
  bool m_projectEntry = false;
  bool m_sortingAllowed = false;

  // Module-wide values shared with the options dialog.
  static int s_firstPage;
  static int s_selectElements;
  static int s_sortInstallations;
  static bool s_realInstallation;
  static bool s_printLanguages;  // the module's print-language switch
  // The help context of the dialog in this module (the drinking-water one unless the module sets it).
  static unsigned s_helpContext;

  void FillAnlagenCombo();
  void FillThemeTree();
  void UpdateThemeAvailability();
  void UpdateTreeCheckStates(HTREEITEM item);
  void UpdatePrintButtons();
  void FillPrintLanguages();
  void FillOutputFormats();
  void PrintOrPreview(bool preview);

  afx_msg void OnPrint();
  afx_msg void OnPreview();
  afx_msg void OnOptions();
  afx_msg void OnProjectData();
  afx_msg void OnSortAlphabetically();
  afx_msg void OnTreeClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnInstallationChosen();
  afx_msg void OnPrintLanguageChosen();
  afx_msg void OnOutputFormatChosen();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

 private:
  CTreeCtrl* tree() const;
  int imageOf(HTREEITEM item) const;
  void setImage(HTREEITEM item, int image);
  void storeTick(const PRINTINFO_DATA& record) const;
  void rebuildThemeTree();
};

class CNetPrintOptionsDialog : public CDialogExt {
  DECLARE_DYNAMIC(CNetPrintOptionsDialog)
 public:
  enum { IDD = 20147, IDC_EDITOR = 21093, IDC_BROWSE = 21135, IDC_FIRST_PAGE = 21138, IDC_HELP_BUTTON = 9 };

  explicit CNetPrintOptionsDialog(CWnd* parent = nullptr);

  CString m_editor;  // empty: the desktop's default handler
  UINT m_firstPage = 1;
  // The help context of the dialog and its Help button's topic in this module.
  static unsigned s_helpContext;

  afx_msg void OnBrowseEditor();
  afx_msg void OnEditorChanged();
  afx_msg void OnHelp();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
