// Names and numbers of the languages the system knows: abbreviation ("DE",
// "EN" ...), the language's name in German and in its own language, its
// Windows locale id (LCID) and its ANSI code page.
#pragma once

#include <vector>

#include "afx/string.h"
#include "afx/wintypes.h"
#include "corebase/DataTree.h"

class CB_API LocalizedNames {
 public:
  // Every known abbreviation, in the order of the table.
  static std::vector<CString> GetKnownAbbreviations();
  static bool IsKnown(LPCTSTR abbr);
  // The name of the language: in its own language when bNative is non-zero
  // ("Français"), else in German ("Französisch"). An unknown abbreviation
  // gives itself.
  static CString GetLanguageName(LPCTSTR abbr, int bNative = 1);
  // The abbreviation of a name given as GetLanguageName gives it (case
  // ignored); empty when no language has that name.
  static CString GetLanguageAbbr(LPCTSTR name, int bNative = 1);
  // The Windows locale id (0x0407 for "DE"); 0 when unknown.
  static LCID GetLCID(LPCTSTR abbr);
  // The abbreviation of a locale id; empty when unknown.
  static CString GetAbbrFromLCID(LCID lcid);
  // The ANSI code page of the language (1252 for "DE", 1251 for "RU");
  // 1252 when unknown.
  static UINT GetLanguageCodepage(LPCTSTR abbr);
};
