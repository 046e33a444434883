// The link to the outside KOSTRA-DWD products, found through the registry: the program that
// exports a place's rain data as an XML file, and the roof library that answers for a grid cell or
// coordinates; the position dialog of the library.
#pragma once

#include <corebase/DialogExt.h>

#include "drainnet/RainSettings.h"

class CKostraDlg : public CDialogExt {
  DECLARE_DYNAMIC(CKostraDlg)
 public:
  enum { IDD = 30064, IDC_MODE = 1346, IDC_MODE_GK = 1347, IDC_MODE_GEO = 1348, IDC_FIRST = 1511, IDC_SECOND = 1512 };
  enum { IDC_FIRST_LABEL = 1535, IDC_SECOND_LABEL = 1536, IDC_FIRST_RANGE = 1537, IDC_SECOND_RANGE = 1538 };
  enum { IDC_HINT = 1540 };
  explicit CKostraDlg(CWnd* parent = nullptr);

  int mode = 0;  // 0 grid cell, 1 Gauss-Krueger, 2 geodetic
  CString first, second;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnRefill();
  DECLARE_MESSAGE_MAP()
};

// The status text of the library's answer.
CString KostraStatusText(int status);
// The library from the registry: its path and file name; true when the file exists.
bool FindKostraDachLibrary(CString& path, CString& fileName);
// Asks for the position and calls the library; 1 when `target` holds a named site with values.
int QueryKostraDachLibrary(CWnd* parent, RainItem& target);
// The program from the registry: true after it has run.
bool FindKostraDwdProgram(CString& path);
// Starts the program and waits for it; 2 after it has run, else 0. `target` is cleared.
int RunKostraDwdProgram(CWnd* parent, RainItem& target);
