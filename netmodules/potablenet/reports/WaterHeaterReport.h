// The water-heater demand report: per water heater with DIN 4708 demand data its characteristic N,
// the time value, heat, storage volume and power that follow, its apartment types and their taps.
#pragma once

class CDataTree;
class vxNetAnlage;

// Adds the installation node and one node per water heater of the network whose demand data load
// (every installation lists them all); a heater whose data do not load is skipped.
void BuildWaterHeaterDemandReport(vxNetAnlage* installation, CDataTree* node, int caseIndex = -1);
// Not in diagram mode, a host with an editor, DIN 1988-3 or DIN 1988-300, the net-report conditions,
// and a water heater whose demand data load. Only reads: a heater's data are left as they are.
bool IsSpeicherAvailable();
