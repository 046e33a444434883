// The commands on single components: define, edit and connections of a
// picked component, a valve assigned to the components of a window
// selection, and the copy and the reset of component records.
#pragma once

#include <afx/collections.h>

#include "potablenet/C1988Config.h"

class CWnd;

// Block references of a selection offered to the block-name mapping; a
// confirmed mapping drops the captured network.
void ClassifyBlocks(CWnd* owner);
// Picked pipes get a pipe system for their section; other components name
// the definition dialog, which is not part of this build.
void DefineBauteilData(CWnd* owner);
// The properties dialog of picked components; on OK labels and records.
void EditBauteilData(CWnd* owner);
// The connection dialog of picked components (only once material was
// determined, not with the user catalogue).
void EditBauteilConnections(CWnd* owner);
// The valve of the selection to every selected block reference that takes it.
void AssignArmaturToSelection(CWnd* parent, void* selection);
// The records of an origin component onto the components of its kind.
void CopyBauteilDataFromOrigin(const BtParameterCopy& flags);
// Removes the records of the chosen components and gives them their defaults.
void ResetBauteilData(const BtParameterCopy& flags);
