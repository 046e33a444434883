// The tapping fittings of an installation grouped by kind, with their flows and the total.
#pragma once

class CDataTree;
class vxNetAnlage;

// Adds the installation node, the heading node ("UNIT_LS", the rows, "QGES") under `node`; the
// case index (-1, 1 or 2) changes the installation line only.
void BuildTappingFittingSummary(vxNetAnlage* installation, CDataTree* node, int caseIndex);
