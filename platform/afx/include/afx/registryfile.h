// Where the registry store lives on disk.
#pragma once

#include <string>

#include "afx/wintypes.h"

// The operating-system path of the store file, as the environment names it now.
AFX_EXT_CLASS std::string AfxRegistryFilePath();
