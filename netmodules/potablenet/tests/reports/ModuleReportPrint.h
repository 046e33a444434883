// The module's batch report printed from a test: the entry the batch runner calls, with a
// one-line listing, and the print themes it adds to the process's registry removed again.
#pragma once

#include <afxwin.h>
#include <netframework/PrintThemes.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

// The print-theme registry's sub-themes and main themes as they were when it was made: what was
// added after goes again when it goes.
class PrintThemeRegistryRestore {
 public:
  PrintThemeRegistryRestore();
  ~PrintThemeRegistryRestore();
  PrintThemeRegistryRestore(const PrintThemeRegistryRestore&) = delete;
  PrintThemeRegistryRestore& operator=(const PrintThemeRegistryRestore&) = delete;

 private:
  std::set<std::pair<std::wstring, std::wstring>> m_themes;
  std::vector<CString> m_mainThemes;
};

// Writes the report of the network in the host to pdf and its first page to png; the entry's
// result (1 when all was written). A one-line network listing is written to listing first.
int PrintModuleReportForTest(const CString& pdf, const CString& png, const CString& listing);
