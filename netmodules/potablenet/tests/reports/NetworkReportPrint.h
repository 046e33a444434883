// The module's network report printed to a PDF as the main job prints it (the listing a line of
// its own), with the print themes the print registers taken off the process's registry again.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "afx/ui/driver.h"
#include "corebase/SubStr.h"
#include "netframework/PrintThemes.h"

// 1 when the report, its picture and its text export were written; -1 without the module's entry.
inline int PrintNetworkReportRestoringThemes(const CString& pdf, const CString& png, const CString& listing) {
  CStringArray lines;
  lines.Add(L"Netzliste");
  if (!vxStrUtil::writeStringlistToFile(lines, listing)) return 0;
  using Print = int (*)(const wchar_t*, const wchar_t*, const wchar_t*);
  auto print =
      reinterpret_cast<Print>(::GetProcAddress(::GetModuleHandle(L"potablenet_100x32.dll"), "printNetworkReport"));
  if (!print) return -1;
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  std::set<std::pair<std::wstring, std::wstring>> before;
  for (const auto& r : registry.Records()) before.insert({r->mainThemeKey.GetString(), r->name.GetString()});
  const std::vector<CString> mainBefore = registry.MainThemes();
  int printed = 0;
  {
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    printed = print(pdf, png, listing);
  }
  std::vector<std::pair<CString, CString>> added;
  for (const auto& r : registry.Records())
    if (!before.count({r->mainThemeKey.GetString(), r->name.GetString()})) added.push_back({r->mainThemeKey, r->name});
  for (const auto& [key, name] : added) registry.RemoveSubTheme(key, name);
  for (const CString& key : std::vector<CString>(registry.MainThemes()))
    if (std::find(mainBefore.begin(), mainBefore.end(), key) == mainBefore.end()) registry.RemoveMainTheme(key);
  return printed;
}
