// The small records every module's components share: label references and the type key.
#pragma once

#include <cstdint>

#include <afx/collections.h>
#include <afx/string.h>

// A label placed for a component: the label element's handle and the label kind.
struct labelID {
  CString handle;
  CString kind;
};
typedef CArray<labelID, const labelID&> labelIDArray;

// {type code, subtype, 0}: what label and data tables key a component by.
struct vxBauteilTypeKey {
  int32_t type = 0;
  int32_t subType = -1;
  int32_t reserved = 0;
};
