// The spread dialog: one value between 0.1 and 100 K.
#include "netmodel/HzSpreizungDlg.h"

#include <afxwin.h>
#include <netframework/NetModule.h>

// Asks for one temperature spread in kelvin: the constructor builds the template in memory, and
// m_spread carries the starting value in and the accepted one out.
CSpreizungDlg::CSpreizungDlg(double spread, CWnd* parent) : CDialogExt(IDD, parent), m_spread(spread) {
  CDialogTemplate t(IDD, L"Spreizung ändern", 150, 48);
  t.LText(static_cast<UINT>(-1), L"Spreizung", CRect(7, 9, 50, 19))
      .EditText(IDC_SPREIZUNG, CRect(52, 7, 100, 19))
      .LText(static_cast<UINT>(-1), L"K", CRect(104, 9, 114, 19))
      .DefPushButton(IDOK, L"OK", CRect(93, 27, 143, 41));
  SetTemplate(t);
}

BOOL CSpreizungDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  return TRUE;
}

void CSpreizungDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SPREIZUNG, m_spread);
  // Must directly follow the DDX_Text of the same field, because a failed range check puts the
  // focus back on the control exchanged last and makes UpdateData return false.
  DDV_MinMaxDouble(pDX, m_spread, 0.1, 100.0);
}
