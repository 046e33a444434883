// The tapping points at the ends of an installation's flow paths with their flows, size and
// minimum flow pressure, and the pressure balance of every flow path.
#pragma once

class CDataTree;
class vxNetAnlage;

// Adds the tapping-point table and the pressure-balance table under `node`; the case index -1
// prints the own values, 1 and 2 those of the lowered-operation stages.
void BuildTappingPointReport(vxNetAnlage* installation, CDataTree* node, int caseIndex);
