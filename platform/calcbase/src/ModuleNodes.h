// The modules' data of an element in the desktop's project file: the nodes
// of its extensions (and those kept for a module not started) beside its
// values, read back into the extension of their name or kept for it.
#pragma once

#include "calcbase/calcbase.h"

void htWriteModuleNodes(const CProElement& e, CNode& node);
void htReadModuleNode(CProElement& e, const CNode& node);
// The extensions of a module state an element took over from another.
void htOwnModuleState(CProElement& e);
