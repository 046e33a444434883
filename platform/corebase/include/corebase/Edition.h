// The edition of the installation: its name ("VexaroBU"), its version name
// ("VexaroOT") and version number (21), from the edition file of the
// installation (a data tree) or from a command-line text.
//
// Edition file ("Edition.ppx" in the installation folder):
//   Edition {
//       Name = "VexaroBU";
//       Version = "VexaroOT";
//       VersionNumber = "21";
//   }
#pragma once

#include "afx/string.h"
#include "corebase/DataTree.h"

class CB_API Edition {
 public:
  // "<name>[:<version name>[:<version number>]]"; false for an empty name or
  // a number that is not one.
  static bool ReadFromString(const wchar_t* text);
  // The edition file of an installation folder.
  static CString GetEditionFileName(const wchar_t* installFolder);
  // Loads the edition file; the workspace key names the user's last choice
  // of workspace (kept, not read here). False with the reason when the file
  // is missing or malformed.
  static bool LoadData(const wchar_t* path, const wchar_t* workspaceKey);
  // The key with the edition's suffix ("LastSpEditionSel21_VexaroBU").
  static CString AddWorkspaceSuffix(const wchar_t* key);

  static bool Is(const wchar_t* name);
  static CString GetName();
  static CString GetVersionName();
  // The version number; 0 when none was given.
  static int GetVersionNumber();
  static CString GetWorkspaceKey();
  static CString GetLastError();
  // Back to no edition (tests).
  static void Reset();
};
