// The library's entry points: the label print dialog for a caller's labels.
#pragma once

#include <afx/module.h>
#include "afx/collections.h"
#include "vxLabel/LabelData.h"

namespace vxlabel {
// While it lives the library's own instance is the current resource handle.
class VXL_API CModuleResourceScope : public CResourceHandleScope {
 public:
  CModuleResourceScope();
};
HINSTANCE VXL_API Instance();
}  // namespace vxlabel

// Runs the label print dialog for the labels of `data`; folders hold the
// ".lbl" files (the current folder when null or empty).
VXL_API void vxLabel(CStringList* folders, CProNodeBase* data);
// The same for a data tree (converted first); nothing for no tree.
VXL_API void vxLabel2(CStringList* folders, CNode* data);
