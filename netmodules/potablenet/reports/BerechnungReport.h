// The calculation report ("Allgemein") of an installation: header, legend
// and the installation's totals.
#pragma once

class CDataTree;
class vxNetAnlage;

// Adds the report's nodes for the installation under `node` ("KOPF",
// "LEGENDE" with its list "LISTE" of "ZEILE" rows, "SUMMEN"); the case index
// is -1 or a stage of lowered operation.
void BuildBerechnungReport(vxNetAnlage* installation, CDataTree* node, int caseIndex);
