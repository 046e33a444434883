// What the valve-selection dialog of the valve catalogue asks of the heating module while the user
// chooses a valve: a general valve picked in the drawing, the extra line of a fixed-resistance
// entry, and the chosen valve handed to components selected in the drawing.
#pragma once

#include <afx/string.h>

class CWnd;
struct ArmaturSelection;

// The technical-data id of a shut-off valve (type 210) the user points at; empty (after a message)
// when nothing or another element was picked.
CString PickHzGeneralValve(CWnd* window);
// For a fixed-resistance entry (category 4445) with a name: "\r\n" + its record's description +
// ", " + name, or "\r\n" + name without description; empty for every other entry.
CString GetHzValveEntryNote(const ArmaturSelection& entry);
// The valve for the components the user selects by window on the network layers: each that takes
// it saves its records, in one transaction kept only when one took it; a message counts them.
void AssignHzSelectedValve(CWnd* window, void* valve);
