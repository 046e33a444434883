// `vxbatch wall`: an installation wall planned from a data tree into a
// fresh drawing or the drawing beside the tree.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// Reads and checks the wall tree, plans the wall and writes the drawing,
// Stueckliste_Vorwand.xlsx, Stueckliste.tree, Zuschnitt.txt and
// Meldungen.txt into the folder. Answers the exit status (0 also when the
// wall failed its checks; a warning then names Meldungen.txt).
int RunWall(const CString& tree, const CString& folder);

}  // namespace vxbatch
