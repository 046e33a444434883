// The mini calculator: a line for an expression whose value, on OK, goes
// into the edit control it was opened for.
#pragma once

#include <afx/ui/dialog.h>

class CCalcLine : public CDialog {
 public:
  enum { IDD = 4018 };
  explicit CCalcLine(CWnd* pParent = nullptr);
  // The edit control that receives the value; set before the dialog shows.
  void SetTarget(CWnd* edit) { m_target = edit ? edit->GetSafeHwnd() : nullptr; }
  CString m_text;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  HWND m_target = nullptr;
};

// Whether the window is an edit control (class "Edit", exactly) that can be
// written to.
bool IsWritableEdit(CWnd* wnd);
