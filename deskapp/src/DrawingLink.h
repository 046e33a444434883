// Project elements in the CAD drawing: showing and zooming an element's
// drawing object through the host's commands.
#pragma once

#include <afx/string.h>

class CProElement;
class CMainFrame;
class CProjekt;
struct NavigationRecord;

namespace deskdraw {

// The input node of the show and zoom commands for a handle (text form).
CString HandleNode(const CString& handle);
// Shows (or, with zoom, zooms to) the element's drawing object; false and,
// unless silent, the message "Kein zugeordnetes Element gefunden !" when no
// command gave a result.
bool ShowElementInDrawing(CProElement* element, bool zoom, bool silent);
// The same for the element the current view names (message 1444), else
// calcbase's current element; the tree's focus takes calcbase's.
bool ShowCurrentElementInDrawing(CMainFrame& frame, bool zoom, bool silent);
// Whether the zoom command (30211) has an element with a drawing object:
// from the element the active view names first (0x05A4) up its parents to
// the current element, then the current element itself.
bool ZoomTargetExists(CMainFrame& frame);

// Finds the project element of an object chosen in the drawing (command
// 30200) and navigates to it (the record sent, when asked); false when none
// was chosen or found.
bool FindCadElement(CMainFrame& frame, NavigationRecord* navigated = nullptr);

// The storey table of the building's first section handed to the host
// (command 32803); true when the host answered "eOk".
bool DefineStoreyTable(CProjekt& project);
bool CanDefineStoreyTable(CProjekt& project);
// The drawing assignments restored from the host's pins and handles, then
// from its map of the building's old handles (command 32848); the elements
// assigned.
int ReconstructAssignment(CProjekt& project);
bool CanReconstructAssignment();

}  // namespace deskdraw
