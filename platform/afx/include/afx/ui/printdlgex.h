#pragma once

#include "afx/ui/commdlg.h"

// The print dialog as a property sheet with one general page. A derived
// class adjusts the sheet in InitDone, once the sheet and the page have
// windows and before the user answers; the printer is still the PDF file
// the driver names.
class CPrintDialogEx : public CPrintDialog {
 public:
  // Controls of the general page.
  enum : UINT { kPrinterName = 1139, kPrinterStatus = 1140, kPrinterComment = 1153, kCopies = 1154 };

  explicit CPrintDialogEx(DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
  INT_PTR DoModal() override;

  // The sheet and its general page while the dialog runs, else null.
  CPropertySheet* GetSheet() const { return m_sheet; }
  CPropertyPage* GetGeneralPage() const { return m_page; }

 protected:
  virtual void InitDone() {}

 private:
  CPropertySheet* m_sheet = nullptr;
  CPropertyPage* m_page = nullptr;
  friend class CPrintSheet;
};
