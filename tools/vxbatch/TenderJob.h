// The tender step: a bill of materials (a data tree) as a spreadsheet and
// as tender files.
#pragma once

#include <afx/string.h>

class CASCIIExport;
class CNode;

namespace vxbatch {

// Reads the bill of materials; null with a message (naming the file and
// the reason) on failure.
CNode* ReadBill(const CString& path, CString& error);

// The bill of materials of a tender tree as a module object's exportStueckliste fills it, in the
// form ReadBill reads: "Projekt" named after the package and its trade, one "Position" per
// position of every title (Nr, Titel, Menge, Einheit, Kurztext, Langtext, Artikel; "Katalog" when
// it names one, "Alternativ" 1 for an alternative article). Null with the reason for a tree of more
// than one package or trade (the bill names one of each) or without positions.
CNode* BillOfTenderTree(CASCIIExport& tree, CString& error);

// Writes the positions of the bill as the spreadsheet Positionen.xlsx and
// the bill as tender files in the five formats (output.asd, output.d81,
// output.gost, output.ugs, output.xlsx) into the folder. Answers the exit
// status (0 when done).
int RunTender(const CNode& bill, const CString& folder);

}  // namespace vxbatch
