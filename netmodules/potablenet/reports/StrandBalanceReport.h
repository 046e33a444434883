// The pressure balance of the least favourable cold- and hot-water flow path of every named
// strand of the room book.
#pragma once

class CDataTree;
class vxNetAnlage;

// Adds the installation node and one node per strand under `node`; the case index is not used.
void BuildStrandBalanceReport(vxNetAnlage* installation, CDataTree* node, int caseIndex = -1);
// The base conditions of the net reports, a network calculated at least to state 2 and a strand
// in the room book.
bool IsFliesswegNameAvailable();
