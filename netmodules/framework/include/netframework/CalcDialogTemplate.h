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
