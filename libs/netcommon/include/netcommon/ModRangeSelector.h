// Asks for the scope of a change of a component classification: only the
// chosen objects (0), every object of the name in the current project (1)
// or in every project (2). The confirmed choice is kept for the process.
#pragma once

#include "afx/string.h"
#include "corebase/DialogExt.h"
#include "netcommon/NetcommonExport.h"

class NETCOMMON_API CModRangeSelector : public CDialogExt {
  DECLARE_DYNAMIC(CModRangeSelector)
 public:
  enum {
    IDD = 1003,
    IDC_QUESTION = 1325,
    IDC_SCOPE_OBJECTS = 1322,
    IDC_SCOPE_PROJECT = 1323,
    IDC_SCOPE_GLOBAL = 1324,
  };

  CModRangeSelector(const CString& objectName, int objectCount, CWnd* parent = nullptr);

  // The last confirmed choice (0 at load).
  static int GetScopeChoice();
  static void SetScopeChoice(int scope);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

  CString m_objectName;
  int m_objectCount;
};
