// The workbench's page records and the entries of the main window's view
// history.
#pragma once

#include <afxwin.h>

#include "calcbase/calcbase.h"

// Page types of the workbench.
constexpr unsigned kPageOverview = 0;
constexpr unsigned kPageBuilding = 4;
constexpr unsigned kPageRiser = 8;
constexpr unsigned kPageMasterTables = 0x2000;
constexpr unsigned kPageProjectData = 0x4000;
constexpr unsigned kPageRestore = 0x8000;

// A page of the workbench: label, view class, root element, own image, page
// type and show count (-1: always shown).
struct CWorkBenchTabInfo {
  CString label;
  CRuntimeClass* viewClass = nullptr;
  CProElement* root = nullptr;
  CBitmap* image = nullptr;
  unsigned pageType = 0;
  int showCount = 0;
  int imageIndex = 0;  // set by the bar
  CWnd* view = nullptr;
};

// One entry of the view history.
struct HistoryEntry {
  unsigned moduleType = 0;
  int moduleSelection = 0;
  int pageIndex = -1;  // negative: the entry names an element
  unsigned elementId = 0;
  int controlId = 0;
  int gridRow = -1;
  int gridColumn = -1;
};
