// The bill a network module's object hands to another module, written as the bill tree that the
// tender step reads.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// Asks the module object published under `registryName` for the bill of its whole network, as
// another module asks it (exportStueckliste), and writes it into the folder as `file`, a UTF-16
// data tree as `vxbatch tender` reads it. Empty when written, else why not.
CString WriteModuleObjectBill(const wchar_t* registryName, const CString& folder, const wchar_t* file);

}  // namespace vxbatch
