// Each flow path of an installation with the pipe sections it runs through.
#pragma once

class CDataTree;
class vxNetAnlage;

// Adds the installation node, one node per flow path of its first array and one row per section
// of that path; the case index as for the section report.
void BuildFlowPathSectionReport(vxNetAnlage* installation, CDataTree* node, int caseIndex);
