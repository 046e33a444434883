// The edition of the installation as the 3D base reports it.
#pragma once

#include "afx/string.h"

// Answers the version text of the 3D base.
class CTqmWrapper {
 public:
  // The installation's edition name ("VexaroKD" unless the installation
  // names another); the same as CLocalizer::GetEditionName.
  static CString getTqmVersion();
};
