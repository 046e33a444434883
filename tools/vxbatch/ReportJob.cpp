// The report step: in the capture's session, after the sizing, the project
// data are stored in the drawing and the drinking-water module prints its
// report and its text export of the sized network.

#include "ReportJob.h"

#include <HostBridge/HostBridgeInterface.h>
#include <afx/library.h>
#include <afx/path.h>
#include <corebase/DataTree.h>
#include <corebase/TextLines.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/TecUtils.h>

#include <memory>

#include "BatchLog.h"
#include "Files.h"
#include "PotableJob.h"
#include "RunOptions.h"

namespace vxbatch {
namespace {

constexpr const wchar_t* kListing = L"Netzliste_Trinkwasser.txt";
constexpr const wchar_t* kSizingListing = L"Bemessung_Trinkwasser.txt";
// What the report prints: the network listing, then the sizing listing; removed after the print.
constexpr const wchar_t* kReportListing = L".Bericht_Listen.txt";
constexpr const wchar_t* kPdf = L"Bericht_Trinkwasser.pdf";
constexpr const wchar_t* kPicture = L"Bericht_Trinkwasser.png";
// The flushing stations' settings as the XML export writes them.
constexpr const wchar_t* kFlushStations = L"Spuelstationen.xml";
// The project name on the cover of a report without project data.
constexpr const wchar_t* kProjectName = L"PR_1";
constexpr const wchar_t* kNoProject = L"Keine Projektdaten angegeben (vxbatch network --project <Datei.tree>)";
// Project data are settings of the drawing (save kind 0) of no module.
constexpr CADWrapper::enModuletype kNoModule = static_cast<CADWrapper::enModuletype>(0);

}  // namespace

// Every value of the project-data tree as the project dialog stores it.
CString StoreProjectData(CADWrapper& cad, const CString& file) {
  if (file.IsEmpty()) {
    if (!cad.storeStringVariable(kNoModule, kProjectName, kNoProject, 0))
      return CString(L"cannot store the project value ") + kProjectName;
    Say(L"Keine Projektdaten angegeben");
    return CString();
  }
  if (CString error = CheckInputFile(file); !error.IsEmpty()) return error;
  std::unique_ptr<CNode> tree(TreeItems::ReadFromFile(file, 1));
  if (!tree) return L"cannot read the project data " + file + L": " + TreeItems::GetLastError();
  POSITION pos = tree->GetFirstLeafPos();
  int stored = 0;
  while (pos) {
    CLeaf* leaf = tree->GetNextLeaf(pos);
    if (!cad.storeStringVariable(kNoModule, leaf->GetName(), leaf->GetOnlyValue(), 0))
      return L"cannot store the project value " + leaf->GetName();
    ++stored;
  }
  if (stored == 0) return L"cannot read the project data " + file + L": it holds no values";
  CString line;
  line.Format(L"Projektdaten gespeichert: %d Werte", stored);
  Say(line);
  return CString();
}

namespace {

// The report's listing in one file: of the network listing its head and its totals (the element
// lines stay in their file: thousands of pages on a large drawing), then the sizing listing. The
// network listing is read line by line, up to its totals: only what the report takes is held, and
// the connection lines after the totals are not read. Empty message when written.
// Whether every line reads back from the written listing as it stands: no line break or NUL in
// it, nor a character its UTF-16 file does not give back alone.
bool ReadsBackAlike(const CStringArray& lines) {
  for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    for (const wchar_t c : lines[i].str())
      if (c == L'\r' || c == L'\n' || c == L'\0' || c == 0xFEFF || (c >= 0xD800 && c < 0xE000) || c > 0xFFFF)
        return false;
  return true;
}

// The network listing's head, its counts and its totals with the blank lines between them, as the
// report prints them; false when the file cannot be read.
bool ReadListingHead(const CString& path, CStringArray& lines) {
  // Where the listing's lines stand: its head, the element lines, the totals, what follows them.
  enum { kHead, kElements, kTotals, kRest } part = kHead;
  const bool read = vxStrUtil::forEachLineOfFileUntil(path, [&](const CString& line) {
    switch (part) {
      case kHead:
        if (!line.IsEmpty()) {
          lines.Add(line);
          return true;
        }
        lines.Add(L"");
        part = kElements;
        [[fallthrough]];
      case kElements:
        // The counts that head the element lines.
        if (line != L"Summen") {
          if (line.Find(L"Rohrleitungen: ") == 0 || line.Find(L"Bauteile: ") == 0) lines.Add(line);
          return true;
        }
        lines.Add(L"");
        part = kTotals;
        [[fallthrough]];
      case kTotals:
        if (!line.IsEmpty()) {
          lines.Add(line);
          return true;
        }
        part = kRest;
        return false;
      case kRest: return false;
    }
    return false;
  });
  if (!read) return false;
  if (part == kHead) lines.Add(L"");
  if (part <= kElements) lines.Add(L"");
  lines.Add(L"");
  return true;
}

// The network listing's head, then the sizing listing's lines: `given` (the caller's to reorder: the
// head goes before its lines, which move along) where they read back alike, else read from its file.
CString JoinListings(const CString& folder, const CString& file, CStringArray* given = nullptr,
                     ListingHeadAhead* ahead = nullptr) {
  CStringArray lines;
  if (!(ahead ? ahead->take(folder, lines) : ReadListingHead(Join(folder, kListing), lines)))
    return L"cannot read " + Join(folder, kListing);
  const CStringArray* joined = &lines;
  if (given && ReadsBackAlike(*given)) {
    given->InsertAt(0, &lines);
    joined = given;
  } else if (!vxStrUtil::forEachLineOfFile(Join(folder, kSizingListing),
                                           [&lines](const CString& line) { lines.Add(line); })) {
    return L"cannot read " + Join(folder, kSizingListing);
  }
  errno = 0;
  if (!vxStrUtil::writeStringlistToFile(*joined, file)) return L"cannot write " + file + L": " + Reason(errno);
  return CString();
}

// The flushing stations' XML export beside the report when the network holds flushing stations.
int ExportFlushStations(HMODULE module, const CString& folder) {
  using Export = int (*)(const wchar_t*);
  auto exportFn = reinterpret_cast<Export>(::GetProcAddress(module, "exportFlushStations"));
  if (!exportFn) return Fail(L"the drinking-water module has no flushing-station export");
  const CString file = Join(folder, kFlushStations);
  AfxSetBatchLogSink(StepLine);
  const int written = exportFn(file);
  BatchLogLines::Restore();
  if (written < 0) return Fail(L"the flushing stations' XML export was not written: " + file);
  if (written > 0) Say(CString(L"XML-Export der Spülstationen: ") + kFlushStations);
  return 0;
}

}  // namespace

ListingHeadAhead::ListingHeadAhead(const CString& folder) : m_folder(folder) {
  // The path is made here: the thread touches no text of this one.
  const std::wstring path = Join(folder, kListing).str();
  try {
    m_thread = std::thread([this, path] { m_read = ReadListingHead(CString(path.c_str()), m_lines); });
  } catch (const std::system_error&) {
    m_read = ReadListingHead(CString(path.c_str()), m_lines);
  }
}

ListingHeadAhead::~ListingHeadAhead() {
  if (m_thread.joinable()) m_thread.join();
}

bool ListingHeadAhead::take(const CString& folder, CStringArray& lines) {
  if (m_thread.joinable()) m_thread.join();
  if (m_taken || folder != m_folder) return ReadListingHead(Join(folder, kListing), lines);
  m_taken = true;
  if (!m_read) return false;
  lines.Append(m_lines);
  m_lines.RemoveAll();
  return true;
}

ReportListingBeside::ReportListingBeside(const CString& folder, std::unique_ptr<CStringArray> sized,
                                         ListingHeadAhead* ahead)
    : m_sized(std::move(sized)), m_ahead(ahead), m_folder(folder.str()) {
  // The thread makes its texts from its own copies: it touches no text of this one.
  auto write = [this] {
    const CString folder(m_folder.c_str());
    m_error = JoinListings(folder, Join(folder, kReportListing), m_sized.get(), m_ahead).str();
    m_sized.reset();
  };
  try {
    m_thread = std::thread(write);
  } catch (const std::system_error&) {
    write();
  }
}

ReportListingBeside::~ReportListingBeside() {
  if (m_thread.joinable()) m_thread.join();
}

CString ReportListingBeside::join() {
  if (m_thread.joinable()) m_thread.join();
  return CString(m_error.c_str());
}

void RemoveReportListing(const CString& folder) { ::DeleteFile(Join(folder, kReportListing)); }

int PrintReport(CADWrapper& cad, const CString& folder, const NetworkOptions& options, bool listingWritten) {
  if (CString stored = StoreProjectData(cad, options.project); !stored.IsEmpty()) return Fail(stored);
  return PrintStoredReport(folder, options, listingWritten);
}

namespace {

HMODULE PotableModule() { return ::GetModuleHandle(L"potablenet_100x32.dll"); }

// The module's text export joined beside the print (1) or in turn (0).
void JoinTextBeside(int beside) {
  using Join = void (*)(int);
  if (HMODULE module = PotableModule())
    if (auto join = reinterpret_cast<Join>(::GetProcAddress(module, "joinNetworkReportTextBeside"))) join(beside);
}

}  // namespace

TextJoinBesideScope::TextJoinBesideScope() { JoinTextBeside(1); }

TextJoinBesideScope::~TextJoinBesideScope() { JoinTextBeside(0); }

int AwaitTextExport(const CString& folder) {
  using Await = int (*)();
  HMODULE module = PotableModule();
  auto await = module ? reinterpret_cast<Await>(::GetProcAddress(module, "awaitNetworkReportText")) : nullptr;
  if (!await) return 0;
  AfxSetBatchLogSink(StepLine);
  const bool joined = await() != 0;
  BatchLogLines::Restore();
  if (joined) return 0;
  const CString failed = FailedWrite();
  return Fail(failed.IsEmpty() ? L"the report was not written: " + Join(folder, kPdf) : failed);
}

ReportPagesBeside::ReportPagesBeside(const CString& folder) : m_folder(folder), m_scope([this] { handedOver(); }) {}

ReportPagesBeside::~ReportPagesBeside() { Join(0); }

void ReportPagesBeside::handedOver() {
  // The print's lines come first: a wait still open is shown before them, as their first would.
  WaitLines::EndWait();
  m_failures = g_failures.GetSize();
  m_warnings = ModuleWarningsShown().GetSize();
  m_refused = vxNumber::TakeRefused();
  const FailedWriteRecord failed = KeptFailedWrite();
  m_failedFile = failed.file;
  m_failedError = failed.error;
  HeldOutput::Begin();
}

int ReportPagesBeside::Join(int own) {
  if (!m_scope.Beside()) return own;
  const std::vector<std::pair<FILE*, std::string>> held = HeldOutput::Take();
  // The print's lines are folded and its failed writes taken as at the hand-over.
  WaitLines ownWaits = WaitLines::Exchange(WaitLines());
  const FailedWriteRecord ownFailed = KeptFailedWrite();
  SetFailedWrite({m_failedFile, m_failedError});
  using Await = int (*)(const wchar_t*);
  HMODULE module = PotableModule();
  auto await = module ? reinterpret_cast<Await>(::GetProcAddress(module, "awaitNetworkReportPrint")) : nullptr;
  AfxSetBatchLogSink(StepLine);
  const bool written = !await || await(vxbatch::Join(m_folder, kPicture)) != 0;
  BatchLogLines::Restore();
  WaitLines::Exchange(std::move(ownWaits));
  if (!written) {
    // As in turn: the run ended with the print, and the work since did not take place.
    g_failures.SetSize(m_failures);
    ModuleWarningsShown().SetSize(m_warnings);
    vxNumber::TakeRefused();
    for (const std::wstring& text : m_refused) vxNumber::NoteRefused(text);
    const CString failed = FailedWrite();
    return Fail(failed.IsEmpty() ? L"the report was not written: " + vxbatch::Join(m_folder, kPdf) : failed);
  }
  if (KeptFailedWrite().file.empty()) SetFailedWrite(ownFailed);
  const std::vector<std::wstring> ownRefused = vxNumber::TakeRefused();
  for (const std::wstring& text : m_refused) vxNumber::NoteRefused(text);
  for (const std::wstring& text : ownRefused) vxNumber::NoteRefused(text);
  for (const auto& [stream, text] : held) Emit(stream, text);
  return own;
}

int PrintStoredReport(const CString& folder, const NetworkOptions& options, bool listingWritten) {
  using Print = int (*)(const wchar_t*, const wchar_t*, const wchar_t*, int, int);
  HMODULE module = PotableModule();
  auto print = module ? reinterpret_cast<Print>(::GetProcAddress(module, "printNetworkReportWith")) : nullptr;
  if (!print) return Fail(L"the drinking-water module has no report entry");
  const CString listing = Join(folder, kReportListing);
  if (!listingWritten)
    if (CString joined = JoinListings(folder, listing); !joined.IsEmpty()) return Fail(joined);
  const CString pdf = Join(folder, kPdf);
  const CString picture = Join(folder, kPicture);
  AfxSetBatchLogSink(StepLine);
  const int printed = print(pdf, picture, listing, options.fullReport ? 1 : 0, options.reportPages);
  BatchLogLines::Restore();
  ::DeleteFile(listing);
  if (!printed) {
    const CString failed = FailedWrite();
    return Fail(failed.IsEmpty() ? L"the report was not written: " + pdf : failed);
  }
  Say(CString(L"Bericht gedruckt: ") + kPdf + L", Seite 1 als " + kPicture);
  if (printed == 2) {
    CString cut;
    cut.Format(L"the report was cut at %d pages (--report-pages): the cover says so; every other output is written",
               options.reportPages);
    Warn(cut);
  }
  return ExportFlushStations(module, folder);
}

}  // namespace vxbatch
