// The record of one print sub-theme: its main theme, name, tick, output
// formats and the functions that lay out, print, export and test it.
#pragma once

#include <afxwin.h>

#include "afx/collections.h"
#include "afx/string.h"

class CPrintEngine;
class CPrintInfo;

// Lays out the theme and adds its pages to pageCount.
typedef void (*PrintBeginFunc)(CDC* pDC, CPrintInfo* pInfo, const CStringArray& handles, int& pageCount);
// Prints one page: the page within the theme (from 1) and the absolute page number.
typedef void (*PrintPageFunc)(CDC* pDC, CPrintInfo* pInfo, int pageInTheme, int absolutePage);
typedef void (*PrintEndFunc)(CDC* pDC, CPrintInfo* pInfo);
// Writes the theme in the output format (its value, such as "TXT") to the
// path; page counts on from the page counter.
typedef void (*PrintExportFunc)(const CString& outputValue, const CString& path, const CStringArray& handles,
                                int& pageCounter);
// False when the theme does not apply now (neither shown nor printed).
typedef bool (*PrintTestFunc)();
typedef CPrintEngine* (*PrintEngineFactory)();

// One sub-theme; copied field by field.
struct PRINTINFO_DATA {
  CString mainThemeKey;    // "Base" for the framework's themes, else the module's ("Trinkwasser")
  CString mainThemeTitle;  // translated title of the main theme ("Allgemeines")
  CString name;            // translated sub-theme name
  int ticked = 0;
  int worksOnElements = 0;
  int contentsTheme = 0;  // prints the table of contents
  int pageCount = 0;      // set when a print begins
  // Pairs of output value and name: "TXT|Textdatei-Export;" ...
  CString outputFormats;
  PrintBeginFunc begin = nullptr;
  PrintPageFunc page = nullptr;
  PrintEndFunc end = nullptr;
  PrintExportFunc exportFn = nullptr;
  PrintTestFunc test = nullptr;
  PrintEngineFactory engineFactory = nullptr;

  // The theme applies unless its test function answers false.
  bool Applies() const { return !test || test(); }
};
