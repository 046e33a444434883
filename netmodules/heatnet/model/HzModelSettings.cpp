// The configuration values the network model reads. Until the module's configuration holds the
// elbow zeta values, their defaults answer here.
#include "netmodel/HzModelSettings.h"

double GetHzElbowZeta90() { return 0.7; }
double GetHzElbowZeta45() { return 0.3; }
double GetHzAmbientTemperature() { return 293.15; }

bool ReadHzOldSectionValues(vxNetBauteil*, HzSectionValues&) { return false; }

bool GetHzChooseAllParameters() { return false; }
