// Number exchange that also reads a decimal comma.
#include "corebase/DdxEx.h"

void DDX_TextEx(CDataExchange* pDX, int nIDC, double& value) {
  if (pDX->m_bSaveAndValidate) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (CWnd* w = CWnd::FromHandle(h)) {
      CString text;
      w->GetWindowText(text);
      if (text.Replace(L',', L'.') > 0) w->SetWindowText(text);
    }
  }
  DDX_Text(pDX, nIDC, value);
}
