// The section report: every pipe section of an installation with its flows, size, velocity,
// resistances and losses and where it leads.
#pragma once

class CDataTree;
class vxNetAnlage;

// Adds the installation node, its heading node and one row per section under `node`; the case
// index -1 prints the sections' own losses, 1 and 2 those of the lowered-operation stages.
void BuildSectionReport(vxNetAnlage* installation, CDataTree* node, int caseIndex);
