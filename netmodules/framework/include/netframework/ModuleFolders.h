// Folders of the network module's installation data.
#pragma once

#include <afx/string.h>

// The module's content folder (its library's folder of kind 9), ending with a backslash: print
// layouts lie below it in "PrintLayouts\", calculation files such as fluid tables in
// "Calculation\". Empty before the module's library is attached.
CString GetModuleLayoutFolder();
// The module's resource folder (its library's folder of kind 8, "Resources\\" below the content
// folder), ending with a backslash; empty before the module's library is attached.
CString GetModuleResourceFolder();
