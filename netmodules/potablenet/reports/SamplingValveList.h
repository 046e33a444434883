// The position list of the sampling valves of an installation.
#pragma once

class CDataTree;
class vxNetAnlage;

// Adds the installation node and the list node with one row per sampling valve, by component number.
void BuildSamplingValveList(vxNetAnlage* installation, CDataTree* node, int caseIndex = -1);
// The net-report conditions without the state, a host with an editor, the network captured, and a
// sampling valve in the current installation or, without one, in any installation.
bool IsProbenahmeventileAvailable();
