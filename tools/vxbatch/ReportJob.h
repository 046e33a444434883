// The report step: the project data stored in the drawing, the drinking-water report printed
// through the module into one PDF with a picture of its first page, and the module's text export.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <corebase/PrintEngine.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

class CADWrapper;

namespace vxbatch {

struct NetworkOptions;

// In the session of the sized network: stores the project data of the options' project (a data
// tree; empty: the cover says that none were given) in the drawing and prints the network listing
// and the sizing listing of the folder into Bericht_Trinkwasser.pdf with Bericht_Trinkwasser.png;
// the text export (named by the module) lands beside the drawing. The options say whether every
// flow path's section table is printed and how many pages at most (a report cut there is a
// warning; the run goes on). Answers the exit status.
// With `listingWritten` the report's listing is that a ReportListingBeside wrote before.
int PrintReport(CADWrapper& cad, const CString& folder, const NetworkOptions& options, bool listingWritten = false);
// The same after the project data were stored.
int PrintStoredReport(const CString& folder, const NetworkOptions& options, bool listingWritten);
// While one lives, the text export of a report printed in this process is joined from its parts
// on a thread of the module's own after the print has answered (the thread reads the parts and
// writes the export's file alone); AwaitTextExport waits for it, the scope's end too.
class TextJoinBesideScope {
 public:
  TextJoinBesideScope();
  ~TextJoinBesideScope();
  TextJoinBesideScope(const TextJoinBesideScope&) = delete;
  TextJoinBesideScope& operator=(const TextJoinBesideScope&) = delete;
};
// Waits for the text export joined beside; the exit status (the failed write's reason, as the
// report gives it, when its file could not be written).
int AwaitTextExport(const CString& folder);
// While one lives, the report printed in this process goes on beside the run once it is laid out:
// its pages are rendered and its PDF and picture written on a thread of their own
// (CPrintBesideScope), which reads only what the print noted of its laid-out pages, while the run
// goes on; the run's lines from then on are held. Join gives out the print's lines, then the held
// ones, so the log reads as in turn; when the print failed, the held lines and what the run noted
// since go, and the print's failure ends the run as it would have in turn. Made where no lines
// are held.
class ReportPagesBeside {
 public:
  explicit ReportPagesBeside(const CString& folder);
  // Joined when not yet: its lines are not lost.
  ~ReportPagesBeside();
  ReportPagesBeside(const ReportPagesBeside&) = delete;
  ReportPagesBeside& operator=(const ReportPagesBeside&) = delete;
  // The print's status when it failed, else `own`; at once `own` when no print is beside.
  int Join(int own);

 private:
  void handedOver();
  CString m_folder;
  // What the run had noted at the hand-over.
  INT_PTR m_failures = 0, m_warnings = 0;
  std::vector<std::wstring> m_refused;
  std::string m_failedFile;
  int m_failedError = 0;
  CPrintBesideScope m_scope;
};
class ListingHeadAhead;
// The network listing's lines the report's listing takes (its head, counts and totals), read from
// the folder's finished listing on a thread of its own while the run goes on: the thread reads that
// file alone and writes only the lines it keeps here. Taken by ReportListingBeside for the same
// folder (another folder's, or a second time, are read then); joined at the latest when destroyed.
class ListingHeadAhead {
 public:
  explicit ListingHeadAhead(const CString& folder);
  ~ListingHeadAhead();
  ListingHeadAhead(const ListingHeadAhead&) = delete;
  ListingHeadAhead& operator=(const ListingHeadAhead&) = delete;
  // The lines appended once the thread is done; false when the listing could not be read.
  bool take(const CString& folder, CStringArray& lines);

 private:
  CString m_folder;
  CStringArray m_lines;
  bool m_read = false;
  bool m_taken = false;
  std::thread m_thread;
};
// What the report prints of the listings, written into the folder before the report: the network
// listing's head and totals, then the sizing listing's lines as `sized` holds them (as the sizing
// listing's file reads back; the file is read where a line would not read back the same). The
// report removes it; so does RemoveReportListing. Written on a thread of its own, which takes the
// lines, while the run goes on: the thread reads only those lines, the listings' files and the
// network listing's head (through `ahead`, which nothing else asks meanwhile) and writes only the
// report's listing. Joined by join() before the report reads the listing, at the latest when
// destroyed.
class ReportListingBeside {
 public:
  ReportListingBeside(const CString& folder, std::unique_ptr<CStringArray> sized, ListingHeadAhead* ahead);
  ~ReportListingBeside();
  ReportListingBeside(const ReportListingBeside&) = delete;
  ReportListingBeside& operator=(const ReportListingBeside&) = delete;
  // Waits for the thread; the reason when the listing was not written.
  CString join();

 private:
  std::unique_ptr<CStringArray> m_sized;
  ListingHeadAhead* m_ahead;
  std::wstring m_folder;
  std::wstring m_error;  // the thread's reason; empty when written
  std::thread m_thread;
};
void RemoveReportListing(const CString& folder);
// Stores every value of the project-data tree `file` as the project dialog does (the report's cover
// reads them); without a file the cover's note that none was given. The reason when one fails.
CString StoreProjectData(CADWrapper& cad, const CString& file);

}  // namespace vxbatch
