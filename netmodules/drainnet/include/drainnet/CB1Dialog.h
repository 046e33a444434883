// The pipe's property dialog: its name (read-only), its length and height difference, each with
// a button that returns to the drawn value, and the current height axis. It works on the live
// pipe; Abbrechen gives back the fixed values it had.
#pragma once

#include <afxwin.h>
#include <corebase/DialogExt.h>
#include <netframework/DialogFonts.h>

#include <memory>

class AwRohr;

// Shows or hides a control of the dialog.
void AwShowControl(CWnd& dlg, UINT id, bool shown);
// The given parent, else the main window.
void AwTakeDialogParent(CWnd*& parent);

class CB1Dialog : public CDialogExt {
 public:
  enum {
    IDD = 3016,
    IDC_NAME = 1057,
    IDC_RENAME = 30423,
    IDC_LENGTH = 1244,
    IDC_LENGTH_RESET = 1533,
    IDC_HEIGHT = 1222,
    IDC_HEIGHT_RESET = 1534,
    IDC_AXIS = 1210,
    IDC_NAME_LABEL = 30413,
  };

  CB1Dialog(AwRohr* pipe, CWnd* parent);
  ~CB1Dialog() override;

  CString m_name;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void onLengthChanged();
  afx_msg void onHeightChanged();
  afx_msg void onResetLength();
  afx_msg void onResetHeight();
  DECLARE_MESSAGE_MAP()

 private:
  // The edits' values and fonts from the pipe.
  void refresh();
  double editValue(UINT id) const;

  AwRohr* m_pipe;
  std::unique_ptr<CFont> m_normal;
  std::unique_ptr<CFont> m_bold;
};
