// The program's registry names. Settings lie below
// "Software\<company>\<application>\" of the current user. The company is
// "Vexaro GmbH" and the application name "VexaroSP" unless configured: by
// setRegistryKey (the program does so at start with its edition), or for
// batch runs by the environment variables VX_REG_COMPANY and
// VX_REG_APPLICATION.
#pragma once

#include "afx/string.h"
#include "corebase/DataTree.h"

class CB_API CRegUtil {
 public:
  static CString getRegCompany();
  static CString getRegApplikation();
  static void setRegistryKey(const wchar_t* company, const wchar_t* application);
  // "Software\<company>\<application>\Settings\"
  static CString getSettingsKey();

  // The folder for temporary files, ending with a backslash.
  static CString getWindowsTempPath();
};
