// The heating valve container: the project's valve preselection of the
// heating and cooling networks and the valve catalogue they choose from.
#pragma once

#include "vdiparts/ArmaturContainer.h"

class HzArmaturContainer : public RnArmaturContainer {
 public:
  // The one container of the process.
  static HzArmaturContainer& instance();
};
