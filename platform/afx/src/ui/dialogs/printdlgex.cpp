#include "afx/ui/printdlgex.h"

// The sheet asks the driver from its initialisation and ends before its own
// modal loop, so a script answers one print step as for CPrintDialog.
class CPrintSheet : public CPropertySheet {
 public:
  CPrintSheet(CPrintDialogEx& dlg, CWnd* parent) : CPropertySheet(L"Drucken", parent), m_dlg(dlg) {}
  BOOL OnInitDialog() override {
    SetActivePage(0);
    if (CPropertyPage* page = GetPage(0); page && page->m_hWnd) {
      page->SetDlgItemText(CPrintDialogEx::kPrinterName, m_dlg.GetDeviceName());
      page->SetDlgItemInt(CPrintDialogEx::kCopies, m_dlg.m_pd.nCopies);
    }
    m_dlg.m_sheet = this;
    m_dlg.m_page = GetPage(0);
    m_dlg.InitDone();
    m_result = m_dlg.CPrintDialog::DoModal();
    m_dlg.m_sheet = nullptr;
    m_dlg.m_page = nullptr;
    EndDialog(int(m_result));
    return TRUE;
  }
  INT_PTR m_result = IDCANCEL;

 private:
  CPrintDialogEx& m_dlg;
};

CPrintDialogEx::CPrintDialogEx(DWORD dwFlags, CWnd* pParentWnd) : CPrintDialog(FALSE, dwFlags, pParentWnd) {}

INT_PTR CPrintDialogEx::DoModal() {
  CDialogTemplate general(0, L"Allgemein", 220, 96, WS_CHILD);
  general.GroupBox(0, L"Drucker", CRect(6, 4, 214, 60))
      .LText(0, L"Name:", CRect(12, 16, 60, 26))
      .EditText(kPrinterName, CRect(64, 14, 208, 26), ES_READONLY)
      .LText(0, L"Status:", CRect(12, 30, 60, 40))
      .LText(kPrinterStatus, L"Bereit", CRect(64, 30, 208, 40))
      .LText(0, L"Kommentar:", CRect(12, 44, 60, 54))
      .EditText(kPrinterComment, CRect(64, 42, 208, 54))
      .LText(0, L"Exemplare:", CRect(12, 68, 60, 78))
      .EditText(kCopies, CRect(64, 66, 100, 78), ES_NUMBER);
  CPropertyPage page;
  page.SetTemplate(general);
  CPrintSheet sheet(*this, m_pParentWnd);
  sheet.AddPage(&page);
  if (sheet.DoModal() < 0) return IDCANCEL;
  return sheet.m_result;
}
