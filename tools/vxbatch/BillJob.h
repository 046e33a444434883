// The steps of the main job on a captured drinking-water network: its bill of material as a
// spreadsheet, and the start of a calculation run as the calculation dialog would start it.
#pragma once

#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>

#include <vector>

class CADWrapper;

namespace vxbatch {

struct ReportEntry;

// The bill of material of the module's current network (the lines of every component and of every
// section, sorted by manufacturer) as the worksheet "Stückliste" of Stueckliste_Trinkwasser.xlsx in
// `folder`. Answers the exit status; an empty bill fails the step.
int WriteNetworkBill(const CString& folder);

// The module's own export of the bill of the whole network, as the print dialog's outputs write it:
// Stueckliste.txt, .xlsx, .asd, .d81 (GAEB) and .ugs in `folder`. Answers the exit status; an
// output that writes nothing fails the step.
int ExportNetworkBill(const CString& folder);

// Runs the calculation through the module object published under "KDNETTRINKW_PTR", as a host
// without editor does it (drawing version, capture, calculation, write-back, "errlog.txt" and
// "results.txt"), under the standard given (the drawing's own for -1); fails unless the network was
// captured and the drawing then holds "VERSION_1988" 17.0. `errors` takes the number of the
// calculation's reports that are errors. A report that repeats one of `before` (the capture's, which
// the calculation's own capture finds again) is not shown a second time.
int RunCalculation(int standard, int& errors, const std::vector<ReportEntry>* before = nullptr);

// A report of the capture or the sizing: 1 error, 2 warning, 3 hint; the drawing handle of its
// element (empty when none) and its position when the report gives one.
struct ReportEntry {
  int kind = 0;
  CString text;
  CString handle;
  vxBasePoint3d point;
  bool placed = false;
};

// The reports grouped by text with their count and the handle and position of the first few
// elements of each: errors first ("error:"), then warnings ("warning:") on standard error, hints on
// standard output; the markers are on the layer "Report" of the saved drawing.
void SummarizeReports(CADWrapper& cad, const std::vector<ReportEntry>& reports);

}  // namespace vxbatch
