// The pressure-booster report: the pumps of an installation's pressure-boosting list.
#pragma once

class CDataTree;
class vxNetAnlage;

// Adds the installation node, the heading node with the unit labels and one row per pump.
void BuildPressureBoosterReport(vxNetAnlage* installation, CDataTree* node, int caseIndex = -1);
// Not in diagram mode, a captured network, and a pump in the current installation (not a
// circulation one) or, without one, in any installation.
bool IsPumpenAvailable();
