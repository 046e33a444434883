// Helpers of the tender-file writers: translation, the save dialog, messages, the atomic file write and
// today's date.
#include "ExportSupport.h"

#include <ctime>
#include <cwchar>
#include <vector>

#include "afx/textfile.h"
#include "afx/ui/commdlg.h"
#include "afxwin.h"
#include "corebase/Translation.h"
#include "netcommon/NetcommonApp.h"
#include "netcommon/Projekt.h"

namespace netcommon::exportsupport {

CString Tr(const wchar_t* text) {
  if (CTranslationModule* module = GetTranslationModule()) return module->TranslateText(text);
  return CTranslationModule::StripContext(text);
}

bool AskSavePath(CWnd* parent, const wchar_t* defExt, const wchar_t* defName, DWORD flags, const CString& filter,
                 CString& path) {
  CFileDialog dlg(FALSE, defExt, defName, flags, filter, parent);
  if (dlg.DoModal() != IDOK) return false;
  path = dlg.GetPathName();
  return true;
}

int Message(const CString& text, UINT type) { return AfxMessageBox(text, type); }

bool WriteAtomic(const CString& path, std::string_view bytes, CString& why) {
  CString error;
  if (afx::WriteFileAtomic(path, bytes, &error)) return true;
  why = error.IsEmpty() ? CString(L"cannot write ") + path : error;
  return false;
}

LocalDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

LocalDate TenderDate(const ProjektClass* project) {
  if (project) {
    int day = 0, month = 0, year = 0;
    wchar_t rest = 0;
    const int n = std::swscanf(project->GEZ_DAT, L" %d.%d.%d %lc", &day, &month, &year, &rest);
    if (n == 3 && year >= 0 && year < 100) year += 2000;
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (n == 3 && year >= 1900 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= kDays[month - 1])
      return {year, month, day};
  }
  return Today();
}

}  // namespace netcommon::exportsupport
