// The edition profile: defaults of the bill-of-material and catalogue keys and five switches,
// filled at start-up with one of four fixed profiles.
#pragma once

#include <afx/string.h>

struct EditionProfile {
  bool languageChoice = false;     // switch 0
  bool productDataButton = false;  // switch 1
  bool ownMaterialKey = false;     // switch 2: a component may use its own material key
  bool calculationGroup = false;   // switch 3
  bool componentGroup = false;     // switch 4: control group 30400 and further calculation controls
  // The user may choose the manufacturer's bill-of-material key (the groups with switch 1).
  bool manufacturerChoice = false;
  CString bomKey;
  CString manufacturerKey;
  CString catalogueKey;

  void setNeutral();
  void setHarnek();
  // The catalogue key "KALDR_BER_RUS" for the region tokens RUS and UKR (any case).
  void setKaldr();
  void setBrendal();
};

// The module's one profile.
EditionProfile& GetEditionProfile();
