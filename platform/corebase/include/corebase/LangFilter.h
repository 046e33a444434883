// The languages an edition offers for its user interface and its printouts.
//
// The filter file (the installation's "filter.ppx") is a data tree with one
// node per edition and two leaves of ':'-separated abbreviations:
//
//   LangFilter {
//       Standard {
//           UI = "DE:EN";
//           PRINT = "DE:EN:FR:IT";
//       }
//   }
//
// Without a filter (no Init, a file that cannot be read, an edition it does
// not name), every kind offers "DE" and the languages that have a folder in
// the installation's "Translation\".
#pragma once

#include <vector>

#include "afx/string.h"
#include "afx/wintypes.h"
#include "corebase/DataTree.h"

class CB_API CLangFilter {
 public:
  enum { kUserInterface = 0, kPrint = 1 };
  // Reads the filter of the edition; false (and no filter) when the file
  // cannot be read or does not name the edition.
  static BOOL Init(LPCTSTR lpszFilterFile, LPCTSTR lpszEdition);
  // Forgets the filter.
  static void Reset();
  // The abbreviations on offer for the user interface (0) or printouts (1),
  // each once, unknown ones left out, in the filter's order.
  static std::vector<CString> GetLangAbbrList(int nKind);
};
