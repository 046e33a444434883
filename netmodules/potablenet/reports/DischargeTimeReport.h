// The ejection-time report of an installation: every tapping point whose flow path has an
// ejection-time result, with its pipe run, water volume, flow, test temperature and the times.
#pragma once

class CDataTree;
class vxNetAnlage;

// Adds the installation node with the method texts, the heading node and one row per flow path with
// a result, in the order of the installation's flow paths.
void BuildDischargeTimeReport(vxNetAnlage* installation, CDataTree* node, int caseIndex = -1);
// The net-report conditions and an ejection-time result in the current installation (or, without
// one, in any installation).
bool IsAusstosszeitAvailable();
