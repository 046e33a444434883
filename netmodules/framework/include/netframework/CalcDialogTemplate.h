// The rows that every medium's calculation dialog lays out alike in its template (dialog units):
// the installation choice with its settings button, the six calculation buttons beside it, and a
// list group (box, grid, search button with its number field, show, edit and maximise buttons).
// Each dialog passes its own control numbers; what stands where and with which caption is here.
#pragma once

#include <afx/ui/dialog.h>

struct CalcInstallationChoice {
  UINT text, combo, settings;
};
struct CalcButtons {
  UINT calculate, result, label, visualise, report, updateLabels;
};
struct CalcListGroup {
  UINT box, grid, search, field, show, edit, max;
};

// "Anlagen", the installation combo and the "..." settings button, at the top left.
void AddCalcInstallationChoice(CDialogTemplate& t, const CalcInstallationChoice& ids);
// "Rechnen", "Ergebnis...", "Beschriften..." in the first row, "Visualisierung...", "Report...",
// "Aktualisieren <" in the second, right of the installation choice.
void AddCalcButtons(CDialogTemplate& t, const CalcButtons& ids);
// A list group from top to bottom across the dialog, its buttons right of the grid and its
// maximise button on the box's upper edge.
void AddCalcListGroup(CDialogTemplate& t, const CalcListGroup& ids, const wchar_t* caption, int top, int bottom);

// The control numbers every medium's calculation dialog gives alike: help, the installation
// choice, the result buttons, the three list groups and their tools. A dialog class takes them
// by deriving from this and adds its own.
struct CalcDialogControls {
  enum : UINT {
    IDC_HELP_BTN = 9,
    IDC_ANLAGE = 1002,
    IDC_REPORT = 1004,
    IDC_ERGEBNIS = 1005,
    IDC_AKTUALISIEREN = 1006,
    IDC_VISUALISIERUNG = 1008,
    IDC_FW_GROUP = 1010,
    IDC_FW_GRID = 1011,
    IDC_FW_SEARCH = 1012,
    IDC_FW_SHOW = 1013,
    IDC_FW_EDIT = 1014,
    IDC_FW_MAX = 1015,
    IDC_TS_GROUP = 1020,
    IDC_TS_GRID = 1021,
    IDC_TS_FIX = 1022,
    IDC_TS_SEARCH = 1023,
    IDC_TS_SHOW = 1024,
    IDC_TS_EDIT = 1025,
    IDC_TS_MAX = 1026,
    IDC_BT_EDIT_DRAWING = 1027,
    IDC_TS_EDIT_DRAWING = 1028,
    IDC_BT_GROUP = 1030,
    IDC_BT_GRID = 1031,
    IDC_BT_SEARCH = 1032,
    IDC_BT_SHOW = 1033,
    IDC_BT_EDIT = 1034,
    IDC_BT_MAX = 1035,
    IDC_MARK_TOP = 1050,  // its bottom is the top of the lists
    IDC_MARK_FW = 1051,   // between the flow-path and the section list
    IDC_MARK_TS = 1052,   // between the section and the component list
    IDC_FW_FIELD = 1532,
    IDC_TS_FIELD = 1533,
    IDC_BT_FIELD = 1534,
    IDC_BESCHRIFTEN = 21151,
    IDC_ANLAGEN_TEXT = 30083,
  };
};

// The three list groups (flow paths, sections, components) with the shared control numbers, each
// from its top to its bottom under its caption, and the marks the layout measures: above the
// first group from `markTop`, and between the groups.
struct CalcListRow {
  int top, bottom;
  const wchar_t* caption;
};
void AddCalcListGroups(CDialogTemplate& t, int markTop, const CalcListRow (&rows)[3]);
