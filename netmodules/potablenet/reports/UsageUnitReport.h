// The usage-unit report: the usage units of an installation with their users and tapping points.
#pragma once

class CDataTree;
class vxNetAnlage;

// Adds the installation node and one node per usage unit of the module's list that belongs to the
// installation, numbered by its place in the list, with one child per tapping point.
void BuildUsageUnitReport(vxNetAnlage* installation, CDataTree* node, int caseIndex = -1);
// The net-report conditions, the network calculated to state 2, DIN 1988-300 with usage units
// considered, and a unit of the current installation (any unit without one).
bool IsNutzungseinheitAvailable();
