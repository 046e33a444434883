/*
 * Calls the report entry exported by the already loaded module DLL and undoes the print themes
 * registered meanwhile. The constructor snapshots the registry, the destructor removes the
 * difference, and a failed listing or lookup returns 0 before any snapshot.
 */
#include "ModuleReportPrint.h"

#include <afx/ui/driver.h>
#include <corebase/SubStr.h>

#include <algorithm>

PrintThemeRegistryRestore::PrintThemeRegistryRestore() {
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  for (const auto& r : registry.Records()) m_themes.insert({r->mainThemeKey.GetString(), r->name.GetString()});
  m_mainThemes = registry.MainThemes();
}

PrintThemeRegistryRestore::~PrintThemeRegistryRestore() {
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  // Gathered as copies first, because removing inside the loop could change the records being
  // iterated.
  std::vector<std::pair<CString, CString>> added;
  for (const auto& r : registry.Records())
    if (!m_themes.count({r->mainThemeKey.GetString(), r->name.GetString()}))
      added.push_back({r->mainThemeKey, r->name});
  for (const auto& [key, name] : added) registry.RemoveSubTheme(key, name);
  // Iterates a copy for the same reason; with A before and A, B now, only B goes.
  for (const CString& key : std::vector<CString>(registry.MainThemes()))
    if (std::find(m_mainThemes.begin(), m_mainThemes.end(), key) == m_mainThemes.end()) registry.RemoveMainTheme(key);
}

int PrintModuleReportForTest(const CString& pdf, const CString& png, const CString& listing) {
  CStringArray lines;
  lines.Add(L"Netzliste");
  if (!vxStrUtil::writeStringlistToFile(lines, listing)) return 0;
  using Print = int (*)(const wchar_t*, const wchar_t*, const wchar_t*);
  auto print =
      reinterpret_cast<Print>(::GetProcAddress(::GetModuleHandle(L"potablenet_100x32.dll"), "printNetworkReport"));
  if (!print) return 0;
  // Declared before the driver and scope, so it is destroyed after both.
  PrintThemeRegistryRestore restore;
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  return print(pdf, png, listing);
}
