#include "CalcLine.h"

#include <afx/ui/bars.h>
#include <calcbase/ValString.h>

namespace {
constexpr int kExpression = 1255;

void RegisterDialogs(HINSTANCE h) {
  CDialogTemplate t(CCalcLine::IDD, L"", 220, 16);
  t.LText(IDC_STATIC, L"Rechner", CRect(2, 4, 34, 12)).EditText(kExpression, CRect(36, 2, 218, 14), ES_AUTOHSCROLL);
  AfxRegisterDialogTemplate(h, t);
}
AFX_UI_RESOURCES(RegisterDialogs);
}  // namespace

bool IsWritableEdit(CWnd* wnd) {
  return wnd && wnd->GetSafeHwnd() && wnd->GetClassName() == L"Edit" && !(wnd->GetStyle() & ES_READONLY);
}

CCalcLine::CCalcLine(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CCalcLine::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(L"VXHT-MiniCalc");
  return TRUE;
}

void CCalcLine::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kExpression, m_text);
  if (!m_target) return;
  if (!pDX->m_bSaveAndValidate) {
    // Over the main window's status bar: same left edge, bottom 2 pixels
    // below it, own height, 2 pixels narrower.
    CWnd* main = AfxGetMainWnd();
    CWnd* bar = main ? main->GetDlgItem(AFX_IDW_STATUS_BAR) : nullptr;
    if (bar) {
      CRect barRect, own;
      bar->GetWindowRect(&barRect);
      GetWindowRect(&own);
      MoveWindow(barRect.left, barRect.bottom + 2 - own.Height(), own.Width() - 2, own.Height());
    }
    return;
  }
  const CValString value(m_text);
  if (value.GetErrorCount() > 0) {
    ::MessageBeep(MB_ICONHAND);
    pDX->Fail();
  }
  if (::IsWindow(m_target)) {
    CString text;
    text.Format(L"%.2f", value.GetValue());
    ::SetWindowText(m_target, text);
    ::SendMessage(m_target, EM_SETMODIFY, 1, 0);
  }
}
