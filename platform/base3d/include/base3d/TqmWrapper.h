// Version of the 3D base.
#pragma once

#include "afx/string.h"

// Answers the version text of the 3D base.
class CTqmWrapper {
 public:
  static CString getTqmVersion();
};
