// Opening a written file through the driver, with the user's editor setting.
#include "netframework/OpenWrittenFile.h"

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/RegUtil.h>
#include <unistd.h>

#include <sys/stat.h>

namespace {

// Keeps the user's text editor in the per-user settings and hands a written file to the user
// interaction driver, naming that editor on request; a stored path counts only while it is an
// executable regular file.
CString EditorKey() { return CRegUtil::getSettingsKey() + L"Druckoptionen"; }
const wchar_t kEditorValue[] = L"TextEditor";

bool IsRegularFile(const CString& path, bool executable) {
  const std::string native = AfxNativePath(path);
  struct stat st = {};
  // The type test matters for directories, whose execute bit would satisfy access() below.
  if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return !executable || ::access(native.c_str(), X_OK) == 0;
}

}  // namespace

bool IsExecutableFile(const CString& path) { return !path.IsEmpty() && IsRegularFile(path, true); }

CString GetTextEditorSetting() {
  CString editor;
  CRegUtil::GetProfileStringCurUser(EditorKey(), kEditorValue, editor);
  // A setting that no longer names a program falls back to the default.
  if (!editor.IsEmpty() && !IsExecutableFile(editor)) editor.Empty();
  return editor;
}

bool SetTextEditorSetting(const CString& path) {
  // An empty path is stored and clears the choice; a refused one leaves the earlier setting.
  if (!path.IsEmpty() && !IsExecutableFile(path)) return false;
  return CRegUtil::WriteProfileStringCurUser(EditorKey(), kEditorValue, path);
}

bool OpenWrittenFile(const CString& path, bool withTextEditor, bool written) {
  // With `written` false the file may not exist yet: RunExport asks while its thread still joins
  // the parts.
  if (path.IsEmpty() || (written && !IsRegularFile(path, false))) return false;
  const CString program = withTextEditor ? GetTextEditorSetting() : CString();
  return AfxGetUserInteractionDriver()->OpenWrittenFile(path, program) != FALSE;
}
