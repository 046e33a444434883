// The complex design's control skins (internal).
#pragma once

#include <afxwin.h>

namespace DeskUi {

// Records the "Edit" and "Button" procedures and prepares the table of
// replaced procedures (311 buckets).
void PrepareSkins();
// Skins the children of a window in the dark scheme (edit, check box,
// radio button, group box, combo box, list box).
void SkinChildren(CWnd* pWnd);
// Entries of the replaced-procedure table (windows still skinned).
size_t SkinnedProcedureCount();

}  // namespace DeskUi
