// Version of the 3D base.
#pragma once

#include "afx/string.h"

class CTqmWrapper {
 public:
  static CString getTqmVersion();
};
