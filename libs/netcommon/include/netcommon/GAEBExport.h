// Writes the tender-export tree as a GAEB 90 bill of quantities, exchange
// phase 81 (".D81"): fixed records of 80 columns, after a header dialog.
#pragma once

#include "corebase/DialogExt.h"
#include "netcommon/ASCIIExport.h"

class NETCOMMON_API CGAEBExport : public CASCIIExport {
 public:
  explicit CGAEBExport(CWnd* parent) : formatVersion(L"90"), parentWnd(parent) {}

  // Returns the number of positions written (also the count of record 99),
  // or -1 when cancelled or when the file could not be written.
  int doExport(CString fileName) override;

  CString formatVersion;
  ProjektClass* projekt = nullptr;
  CWnd* parentWnd = nullptr;
};

// The header dialog of the GAEB export.
class NETCOMMON_API CGaebhDlg : public CDialogExt {
  DECLARE_DYNAMIC(CGaebhDlg)
 public:
  enum {
    IDD = 3045,
    IDC_DOS = 1110,
    IDC_PROJEKT = 1331,
    IDC_WKURZ = 1455,
    IDC_WNAME = 1454,
    IDC_LV = 1275,
    IDC_BAUHERR = 1045,
    IDC_H_LOS = 1266,
    IDC_H_GEWERK = 1201,
    IDC_H_TITEL = 1429,
  };
  explicit CGaebhDlg(CWnd* parent = nullptr);

  int m_dos = 0;
  CString m_projekt;
  CString m_waehrungKurz;
  CString m_waehrungName;
  CString m_lvBezeichnung;
  CString m_bauherr;
  int m_hierarchie = 2;

  // The last confirmed hierarchy (initially 2) and character-set flag
  // (initially set), for the whole process.
  static int s_hierarchie;
  static int s_dos;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};
