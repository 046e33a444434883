// The tender step: a bill of materials (a data tree) as a spreadsheet and
// as tender files.
#pragma once

#include <afx/string.h>

class CNode;

namespace vxbatch {

// Reads the bill of materials; null with a message (naming the file and
// the reason) on failure.
CNode* ReadBill(const CString& path, CString& error);

// Writes the positions of the bill as the spreadsheet Positionen.xlsx and
// the bill as tender files in the five formats (output.asd, output.d81,
// output.gost, output.ugs, output.xlsx) into the folder. Answers the exit
// status (0 when done).
int RunTender(const CNode& bill, const CString& folder);

}  // namespace vxbatch
