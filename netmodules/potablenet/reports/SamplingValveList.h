// The position lists of an installation: its sampling valves and its hygiene flushing devices.
#pragma once

class CDataTree;
class vxNetAnlage;

// Adds the installation node and the list node with one row per sampling valve, by component number.
void BuildSamplingValveList(vxNetAnlage* installation, CDataTree* node, int caseIndex = -1);
// The net-report conditions without the state, a host with an editor, the network captured, and a
// sampling valve in the current installation or, without one, in any installation.
bool IsProbenahmeventileAvailable();

// Adds the installation node and the list node with one row per consumer with a flushing kind, by
// component number: its name, numbers, flushing volumes by medium and position.
void BuildFlushingDeviceList(vxNetAnlage* installation, CDataTree* node, int caseIndex = -1);
// As the sampling valves: a host with an editor, the network captured, and a consumer with a
// flushing kind in the current installation or, without one, in any installation.
bool IsSpuelkastenAvailable();
