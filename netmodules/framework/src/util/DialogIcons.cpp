// The module's dialog icons from its resource folder.
#include "netframework/DialogIcons.h"

#include <afxwin.h>
#include <corebase/Icons.h>

#include "netframework/FrameworkUtils.h"
#include "netframework/ModuleFolders.h"

bool LoadModuleDialogIcons(CWnd* window) {
  if (!window || !window->GetSafeHwnd()) return false;
  const CString folder = GetModuleResourceFolder();
  const CString file = folder.IsEmpty() ? CString() : FindFirstFileWithExtension(folder, L"ico");
  return !file.IsEmpty() && LoadIcons(window, file);
}
