// The drainage module's print themes alone in the registry while a test runs; the registry as it
// was after.
#pragma once

#include <utility>
#include <vector>

#include <netframework/PrintThemes.h>

#include "drainnet/DrainEntry.h"

// Takes a snapshot of the global print theme registry, empties it and registers the drainage
// themes. The destructor empties it again and puts the snapshot back, main themes before sub
// themes. Copying is deleted, since a second destructor would repeat the restore.
class AwThemesScope {
 public:
  AwThemesScope() {
    const CPrintThemeRegistry& registry = GetPrintThemeRegistry();
    m_mainThemes = registry.MainThemes();
    // Copies the record itself, not the pointer, because Clear() removes the registry's entry.
    for (const auto& r : registry.Records()) m_records.push_back(*r);
    Clear();
    RegisterAwPrintThemes();
  }
  ~AwThemesScope() {
    Clear();
    CPrintThemeRegistry& registry = GetPrintThemeRegistry();
    for (const CString& key : m_mainThemes) registry.AddMainTheme(key);
    for (const PRINTINFO_DATA& r : m_records) registry.AddSubTheme(r);
  }
  AwThemesScope(const AwThemesScope&) = delete;
  AwThemesScope& operator=(const AwThemesScope&) = delete;

 private:
  static void Clear() {
    CPrintThemeRegistry& registry = GetPrintThemeRegistry();
    std::vector<std::pair<CString, CString>> records;
    // Keys and names are collected first so that no removal runs over the list it shortens.
    for (const auto& r : registry.Records()) records.emplace_back(r->mainThemeKey, r->name);
    for (const auto& [key, name] : records) registry.RemoveSubTheme(key, name);
    for (const CString& key : std::vector<CString>(registry.MainThemes())) registry.RemoveMainTheme(key);
  }
  std::vector<CString> m_mainThemes;
  std::vector<PRINTINFO_DATA> m_records;
};
