// The document browser: the documents of a folder in a list; the one
// chosen opens in the program the system gives it.
#pragma once

#include <afx/ui/controls.h>
#include <afx/ui/dialog.h>

#include <vector>

class vxDokumentenAnzeige : public CDialog {
 public:
  enum { IDD = 4102 };
  static constexpr UINT kList = 1061;
  vxDokumentenAnzeige(CWnd* parent, const CString& title, const CString& folder, const CString& pattern);
  // Shows the documents of the folder that match the pattern ("*.*",
  // "*.pdf"; case ignored); the one chosen with OK or a double click is
  // opened. False when nothing was opened.
  static bool showFolder(CWnd* parent, const CString& title, const CString& folder, const CString& pattern);
  // The tutorials: every file of the folder under the title "Schulungsvideos".
  static bool showTutorials(CWnd* parent, const CString& folder);
  // The files of the folder matching the pattern, by name.
  static std::vector<CString> Documents(const CString& folder, const CString& pattern);
  // Whether a folder exists.
  static bool FolderExists(const CString& folder);
  CString m_chosen;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnDoubleClick() { OnOK(); }
  DECLARE_MESSAGE_MAP()

 private:
  CString m_title, m_folder, m_pattern;
  CListBox m_list;
  std::vector<CString> m_files;
};
