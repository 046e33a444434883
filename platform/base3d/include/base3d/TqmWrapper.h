// The edition of the installation as the 3D base reports it.
#pragma once

#include "afx/string.h"

// Answers the version text of the 3D base.
class CTqmWrapper {
 public:
  // The CAD edition kept when the host started (SetHostEdition); without
  // one, the installation's edition name as CLocalizer::GetEditionName gives
  // it ("VexaroKD" unless the installation names another).
  static CString getTqmVersion();
  // Keeps the installation's CAD edition for the host's life, so that the
  // desktop's own edition does not reach the modules; empty forgets it.
  static void SetHostEdition(const CString& edition);
};
