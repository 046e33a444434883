// Helpers of the tender-file writers: translation, the save dialog, messages, the atomic file write and
// today's date.
#include "ExportSupport.h"

#include <ctime>
#include <vector>

#include "afx/textfile.h"
#include "afx/ui/commdlg.h"
#include "afxwin.h"
#include "corebase/Translation.h"
#include "netcommon/NetcommonApp.h"

namespace netcommon::exportsupport {

// Wraps the translation, dialog, file and date calls the tender-file writers share, none of which
// keeps state here. Without a translation module, Tr gives back the source text with its context
// prefix stripped.
CString Tr(const wchar_t* text) {
  if (CTranslationModule* module = GetTranslationModule()) return module->TranslateText(text);
  return CTranslationModule::StripContext(text);
}

bool AskSavePath(CWnd* parent, const wchar_t* defExt, const wchar_t* defName, DWORD flags, const CString& filter,
                 CString& path) {
  CFileDialog dlg(FALSE, defExt, defName, flags, filter, parent);
  if (dlg.DoModal() != IDOK) return false;
  // A cancelled dialog leaves `path` as it was.
  path = dlg.GetPathName();
  return true;
}

int Message(const CString& text, UINT type) { return AfxMessageBox(text, type); }

bool WriteAtomic(const CString& path, std::string_view bytes, CString& why) {
  CString error;
  if (afx::WriteFileAtomic(path, bytes, &error)) return true;
  // `why` is set only on failure, and never left empty.
  why = error.IsEmpty() ? CString(L"cannot write ") + path : error;
  return false;
}

LocalDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace netcommon::exportsupport
