// The installation-type dialog: assigns the chosen installation type to the wall plates of a
// window selection (block attribute "TYP"), or clears it.
#pragma once

#include <corebase/DialogExt.h>

class CEinbauartDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 26109, IDC_LIST = 25220, IDC_ASSIGN = 21156, IDC_CLEAR = 21157 };

  explicit CEinbauartDlg(CWnd* parent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnAssign();
  afx_msg void OnClear();
  DECLARE_MESSAGE_MAP()

 private:
  // Selects elements and writes the key (empty: clears); tells how many were changed.
  void assign(bool clear);
};

// The command "1988EINBAUART": loads the installation types when needed and runs the dialog over
// the parent (null: the CAD main window) with the module's resources.
void RunEinbauartDialog(CWnd* parent);
