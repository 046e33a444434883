// An edit control with a text colour of its own (status lines: red for an
// error). The colour is applied when the parent asks for the control's
// colours (WM_CTLCOLOREDIT / WM_CTLCOLORSTATIC, reflected to the control).
#pragma once

#include <afxwin.h>

#include "corebase/DataTree.h"

class CB_API CClrEdit : public CEdit {
  DECLARE_DYNAMIC(CClrEdit)
 public:
  CClrEdit() = default;
  ~CClrEdit() override = default;

  // CLR_INVALID: the system's text colour.
  void SetTextColor(COLORREF color, BOOL bRedraw = TRUE);
  COLORREF GetTextColor() const;

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  COLORREF m_text = CLR_INVALID;
};

namespace WndUtil {
// Shows or hides (nCmdShow) every control of the dialog that lies inside
// the group box, the box itself not included; answers how many.
CB_API int ShowGroupBoxContents(CWnd* pDlg, UINT nGroupId, int nCmdShow);
}  // namespace WndUtil
