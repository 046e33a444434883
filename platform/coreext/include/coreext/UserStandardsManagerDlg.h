// The user-standards manager: the files the user keeps in the installation's
// "User-Standards\" folder (labels, layouts, templates of their own), listed
// by their paths below it; the one chosen opens in the program the system
// gives it. Its position is kept in the settings.
#pragma once

#include <afx/ui/controls.h>
#include <corebase/DialogExt.h>

#include <vector>

#ifndef COREEXT_API
#define COREEXT_API __attribute__((visibility("default")))
#endif

class COREEXT_API CUserStandardsManagerDlg : public CDialogExt {
 public:
  enum { IDD = 4104 };
  static constexpr UINT kFolder = 1001, kList = 1002;
  // The program's revision file names the state the files are compared
  // with (shown when given). With `afterUpdate` (the call without a menu
  // entry) the manager shows itself only when the user has files there.
  CUserStandardsManagerDlg(const CString& revisionFile, bool afterUpdate, CWnd* parent);
  // The folder and the files below it, relative ("Labels\\Raum.DWG"), by name.
  static CString Folder();
  static std::vector<CString> Customisations(const CString& folder);
  INT_PTR DoModal() override;
  CString m_opened;  // the file opened with OK

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnDoubleClick() { OnOK(); }
  DECLARE_MESSAGE_MAP()

 private:
  CString m_revisionFile;
  bool m_afterUpdate;
  CString m_folder;
  std::vector<CString> m_files;
  CListBox m_list;
};
