// The small dialog that edits a temperature spread (K) of a consumer.
#pragma once

#include <corebase/DialogExt.h>

class CSpreizungDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 261, IDC_SPREIZUNG = 30420 };

  explicit CSpreizungDlg(double spread, CWnd* parent = nullptr);
  // The spread shown at the start and, after OK, the one given (0.1 to 100 K).
  double m_spread = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
