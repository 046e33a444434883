// The peak-flow report: how the peak flow of an installation comes about, one row per partial flow
// of its first section and the summary by standard.
#pragma once

class CDataTree;
class vxNetAnlage;

// Adds the installation node, its heading node and the rows under `node`; the case index is not
// used (the report has no stages of lowered operation).
void BuildPeakFlowReport(vxNetAnlage* installation, CDataTree* node, int caseIndex = -1);
// The net-report conditions and a network calculated at least to state 2.
bool IsSpitzendurchflussAvailable();
