// The drainage module's print themes registered while a test runs, and none after.
#pragma once

#include <utility>
#include <vector>

#include <netframework/PrintThemes.h>

#include "drainnet/DrainEntry.h"

class AwThemesScope {
 public:
  AwThemesScope() { RegisterAwPrintThemes(); }
  ~AwThemesScope() {
    CPrintThemeRegistry& registry = GetPrintThemeRegistry();
    std::vector<std::pair<CString, CString>> records;
    for (const auto& r : registry.Records()) records.emplace_back(r->mainThemeKey, r->name);
    for (const auto& [key, name] : records) registry.RemoveSubTheme(key, name);
    for (const CString& key : std::vector<CString>(registry.MainThemes())) registry.RemoveMainTheme(key);
  }
  AwThemesScope(const AwThemesScope&) = delete;
  AwThemesScope& operator=(const AwThemesScope&) = delete;
};
