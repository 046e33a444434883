// The program's registry settings (in afx's registry store). Keys lie below
// "Software\<company>\<application>\" of the current user (settings) or
// below "Software\<company>\" of the machine (installations). The company is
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

  // User-interface and print language ("DE", "EN" ...) kept in the
  // settings ("Language", "PrintLanguage"); "DE" when none is kept and
  // bDefault, else empty.
  static CString getLanguage(bool bDefault = true);
  static CString getPrintLanguage(bool bDefault = true);
  static bool setLanguage(const wchar_t* language);
  static bool setPrintLanguage(const wchar_t* language);

  // Values below a key of the current user / the machine. The readers
  // leave the value unchanged and answer false when it is missing.
  static bool GetProfileIntCurUser(const wchar_t* key, const wchar_t* name, int& value);
  static bool GetProfileStringCurUser(const wchar_t* key, const wchar_t* name, CString& value);
  static bool WriteProfileIntCurUser(const wchar_t* key, const wchar_t* name, int value);
  static bool WriteProfileStringCurUser(const wchar_t* key, const wchar_t* name, const wchar_t* value);
  static bool GetProfileStringLMachine(const wchar_t* key, const wchar_t* name, CString& value);

  // Installed programs of the company: the value "Directory" of the
  // machine's key "Software\<company>\Installations\<name>", ending with a
  // backslash; empty when not installed.
  static CString findInstalledProgramDir(const wchar_t* name);
  // The program files of the project administration, the online update and
  // the installer ("Program" of their installation key); empty when none.
  static CString getProjektverwaltung();
  static CString getOnlineUpdate2k();
  static CString findInstallerExeFile(bool bSearch = true);
  // The registered owner of the machine, else the user name.
  static CString RegisteredOwner();
};
