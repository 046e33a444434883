// The hydraulic circuits of an installation: bypasses, three-way and two-way valves and apartment
// stations found on its flow paths, with their nested pairs, throttle valves and checks.
#pragma once

#include <afx/string.h>

#include "netmodel/HzTopologyParts.h"

class vxNetAnlage;

// The whole determination for one installation (its old circuits are deleted first); false after
// an error in the valve pairs, the flow paths' circuit lists or the bypass checks.
bool DetermineHydraulicCircuits(vxNetAnlage* installation);
CString GetSchaltungsartName(int kind);
bool CollectConnectedTeilstrecken(const vxNetBauteil* component, vxNetTeilstreckeArray& sections);
bool CollectBranchLevelSections(vxNetAnlage* installation, vxNetTeilstrecke* section, vxNetTeilstreckeArray& sections,
                                bool includeLower);

// The steps of the determination.
bool CheckPairedValve(const vxNetBauteilArray& splitValves, vxNetBauteil* valve, vxNetBauteil*& counterpart);
void LinkNestedCircuits(vxNetAnlage* installation);
bool AreNodesChained(vxNetFliessweg* path, const HzBypass* p, const HzBypass* q);
bool AssignThrottleValves(vxNetAnlage* installation, const vxNetBauteilArray& twoWayValves);
int WarnSingleBypasses(vxNetAnlage* installation);
// Circuit levels of the consumer paths' sections, counted up at each decoupling point.
void NumberCircuitLevels(vxNetAnlage* installation);
bool IsBranchTeeOnSide(const vxNetBauteil* component, int side);

// A flow path's supply part (from the source up to and including the section that holds its
// consumer) and its return part (the rest).
void SplitFlowPath(const vxNetFliessweg* path, vxNetTeilstreckeArray& supply, vxNetTeilstreckeArray& ret);
