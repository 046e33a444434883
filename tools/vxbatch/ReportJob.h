// The report step: the project data stored in the drawing, the drinking-water report printed
// through the module into one PDF with a picture of its first page, and the module's text export.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

class CADWrapper;

namespace vxbatch {

struct NetworkOptions;

// In the session of the sized network: stores the project data of the options' project (a data
// tree; empty: the cover says that none were given) in the drawing and prints the network listing
// and the sizing listing of the folder into Bericht_Trinkwasser.pdf with Bericht_Trinkwasser.png;
// the text export (named by the module) lands beside the drawing. The options say whether every
// flow path's section table is printed and how many pages at most (a report cut there is a
// warning; the run goes on). Answers the exit status.
// With `listingWritten` the report's listing is that WriteReportListing wrote before.
int PrintReport(CADWrapper& cad, const CString& folder, const NetworkOptions& options, bool listingWritten = false);
// The same after the project data were stored.
int PrintStoredReport(const CString& folder, const NetworkOptions& options, bool listingWritten);
// What the report prints of the listings, written into the folder before the report: the network
// listing's head and totals, then the sizing listing's lines as `sized` holds them (as the sizing
// listing's file reads back; the file is read where a line would not read back the same). The
// report removes it; so does RemoveReportListing. The reason when it fails.
CString WriteReportListing(const CString& folder, const CStringArray& sized);
void RemoveReportListing(const CString& folder);
// Stores every value of the project-data tree `file` as the project dialog does (the report's cover
// reads them); without a file the cover's note that none was given. The reason when one fails.
CString StoreProjectData(CADWrapper& cad, const CString& file);

}  // namespace vxbatch
