// Helpers shared by the tender-file writers.
#pragma once

#include <string>
#include <string_view>

#include "afx.h"
#include "afx/string.h"

class CWnd;
class ProjektClass;

namespace netcommon::exportsupport {

// The text in the current language, through netcommon's translation module.
CString Tr(const wchar_t* text);

// Asks for a file to save: returns false when the user cancelled.
bool AskSavePath(CWnd* parent, const wchar_t* defExt, const wchar_t* defName, DWORD flags, const CString& filter,
                 CString& path);

// A message box of the writers, owned by their parent window.
int Message(const CString& text, UINT type);

// Writes the bytes under a temporary name beside the file and renames it
// over the file; on failure the old file stays and `why` says what failed.
bool WriteAtomic(const CString& path, std::string_view bytes, CString& why);

// Today's local date and time.
struct LocalDate {
  int year, month, day;
};
LocalDate Today();

// The date of a tender: the project's date (GEZ_DAT, "d.m.yyyy" or
// "d.m.yy") when there is a project with a valid one, else today.
LocalDate TenderDate(const ProjektClass* project);

}  // namespace netcommon::exportsupport
