// Two small modal dialogs: the choice of one number with its text from a
// list, and the question whether all pipe dimensions are fixed or released.
#pragma once

#include <afx/collections.h>
#include <corebase/DialogExt.h>

#include "netframework/DialogResources.h"

// Both dialogs are built with the module's numbers (GetFrameworkDialogResources); the enums hold the
// framework's own, which their message maps use.
class CAuswahlDlg : public CDialogExt {
  DECLARE_DYNAMIC(CAuswahlDlg)
 public:
  enum { IDD = 6040, IDC_VALUES = 6119, IDC_TEXTS = 6118 };

  explicit CAuswahlDlg(CWnd* parent = nullptr);

  // The number of the chosen entry, -1 without a valid choice.
  double GetSelectedValue() const;
  // The text of the chosen entry, empty without a valid choice.
  CString GetSelectedText() const;

  CArray<double, double> m_values;
  CStringArray m_texts;
  CString m_caption;
  int m_selection = -1;  // preselection in, choice out
  int m_decimals = 2;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnValueChanged();
  afx_msg void OnTextChanged();
  DECLARE_MESSAGE_MAP()

 private:
  void select(int index);
  FrameworkDialogResources::Choice m_ids;
};

class CDimDlg : public CDialogExt {
  DECLARE_DYNAMIC(CDimDlg)
 public:
  enum { IDD = 30038, IDC_FIX_ALL = 1188, IDC_RELEASE_ALL = 1189, IDC_CANCEL_DIM = 1190 };

  explicit CDimDlg(CWnd* parent = nullptr);
  int m_result = 2;  // 0 fix all, 1 release all, 2 neither

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnFixAll();
  afx_msg void OnReleaseAll();
  afx_msg void OnCancelDim();
  DECLARE_MESSAGE_MAP()

 private:
  void finish(int result);
  FrameworkDialogResources::Dimensions m_ids;
};

// 0 after "alle Dimensionen festsetzen", 1 after "alle Dimensionen lösen",
// 2 after "Abbrechen" or when the dialog is closed otherwise.
int RunDimDlg(CWnd* parent);
