// The capture step of the runner. The runner plays the host: it opens the
// drawing, loads the drinking-water module before the CAD bridge, starts
// the module as the bridge does and then, as the module object of the
// desktop would, calls the module's capture through its public header. The
// module writes its result and report files into its data folder, which
// lies in a fresh installation root in the output folder, so that nothing
// the module writes lands in the tree the runner was started from.

#include "CaptureJob.h"

#include <HostBridge/HostBridgeInterface.h>
#include <arx/arx.h>
#include <corebase/InstallRoot.h>
#include <netcommon/CADWrapper.h>

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <filesystem>
#include <memory>
#include <optional>

#include <vector>

#include "BatchLog.h"
#include "BillJob.h"
#include "DrawingJob.h"
#include "Files.h"
#include "HeaterListing.h"
#include "ColorJob.h"
#include "LabelJob.h"
#include "MeterListing.h"
#include "PeakFlowListing.h"
#include "PotableJob.h"
#include "ReportJob.h"
#include "RunOptions.h"
#include "SavedDnScan.h"
#include "SideProcess.h"
#include "SimulationJob.h"
#include "SizingJob.h"
#include "ValveListing.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/GeometryScope.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "potablenet/Stueckliste.h"

namespace fs = std::filesystem;

namespace vxbatch {
namespace {

constexpr const wchar_t* kDoc = L"Erfassung";
constexpr const wchar_t* kRootFolder = L"Installation";
// The module's data folder below the root: the module's library name.
constexpr const wchar_t* kModuleFolder = L"potablenet";
constexpr const wchar_t* kResults = L"results.txt";
constexpr const wchar_t* kErrors = L"errlog.txt";
// The module's network state after a calculation.
constexpr int kSizedState = 3;

// The heap's free pages go back to the system: what the sizing gave back lies in holes that the
// report's blocks do not all fill, and those pages would stay counted through the report's peak.
void GiveBackFreePages() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

// The installation root of the step; the runner's own comes back at the end.
class InstallRootScope {
 public:
  explicit InstallRootScope(const CString& root) { vxInstall::SetInstallRoot(root); }
  ~InstallRootScope() { vxInstall::SetInstallRoot(L""); }
  InstallRootScope(const InstallRootScope&) = delete;
  InstallRootScope& operator=(const InstallRootScope&) = delete;
};

// The root's copy in the folder.
CString CopiedRoot(const CString& folder) { return Join(folder, kRootFolder) + L"/"; }

// A copy of the installation root `from` in the folder; empty message when done.
CString CopyInstallationFrom(CString from, const CString& folder) {
  from.Replace(L'\\', L'/');
  const fs::path target = fs::path(Native(folder)) / Native(kRootFolder);
  std::error_code ec;
  fs::remove_all(target, ec);
  std::string source = Native(from);
  while (source.size() > 1 && source.back() == '/') source.pop_back();
  if (CString failed = CopyFolderChecked(source, target.string()); !failed.IsEmpty())
    return L"cannot copy the installation root " + from + L": " + failed;
  return CString();
}

// A file of the module's data folder copied into the output folder.
CString CopyModuleFile(const CString& root, const wchar_t* name, const CString& folder) {
  // A write of the module's that failed is the reason, not the file it left missing.
  if (CString failed = FailedWrite(); !failed.IsEmpty()) return failed;
  const fs::path from = fs::path(Native(root)) / Native(kModuleFolder) / Native(name);
  const fs::path to = fs::path(Native(folder)) / Native(name);
  if (::access(from.c_str(), F_OK) != 0) return L"the module did not write " + CString(name) + L": " + Reason(errno);
  ::unlink(to.c_str());
  return CopyFileChecked(from.string(), to.string());
}

// Keeps the reports of the module's capture, stage by stage before the module empties its list,
// while it lives.
class CaptureReportScope : CaptureReportObserver {
 public:
  explicit CaptureReportScope(std::vector<ReportEntry>& reports) : m_reports(reports), m_scope(*this) {}

 private:
  void stageReports(int /*kind*/, const vxReportUtil& reports) override {
    for (const vxReportUtil::report* r : reports) {
      if (!r) continue;
      // The title says what was found, the text's first line what follows of it.
      const bool titled = !r->title.IsEmpty() && r->text.Left(r->title.GetLength()) != r->title;
      ReportEntry entry{r->kind == 0   ? 1
                        : r->kind == 1 ? 2
                                       : 3,
                        titled ? r->title + L": " + r->text : r->text.str(),
                        {},
                        r->getPoint(),
                        !r->IsPointUnset()};
      for (INT_PTR i = 0; i < r->elementIds.GetSize() && entry.handle.IsEmpty(); ++i) entry.handle = r->elementIds[i];
      m_reports.push_back(entry);
    }
  }

  std::vector<ReportEntry>& m_reports;
  CaptureReportObserverScope m_scope;
};

// Removes the report's listing at its end (the report removes it once printed).
class ReportListingGuard {
 public:
  explicit ReportListingGuard(const CString& folder) : m_folder(folder) {}
  ~ReportListingGuard() { RemoveReportListing(m_folder); }
  ReportListingGuard(const ReportListingGuard&) = delete;
  ReportListingGuard& operator=(const ReportListingGuard&) = delete;

 private:
  CString m_folder;
};

// Whether the run writes the coloured copy; said when it does not.
bool ColorCopyWanted(const NetworkOptions& options, const ListedNetwork* listed) {
  if (options.colorCopy == 0) {
    Say(L"Farbkopie nicht geschrieben (--no-color-copy)");
    return false;
  }
  if (options.colorCopy > 0 || !listed || listed->components <= NetworkOptions::kColorCopyComponents) return true;
  CString line;
  line.Format(L"Farbkopie nicht geschrieben: %d Bauteile, mehr als %d (--color-copy schreibt sie)", listed->components,
              NetworkOptions::kColorCopyComponents);
  Say(line);
  return false;
}

}  // namespace

namespace {

// The session of the capture and sizing, then the check of the saved DNs.
int CaptureAndSize(const CString& drawing, const CString& folder, const NetworkOptions& options,
                   ListedNetwork* listed) {
  // The copy the listing began, else one made now.
  CString error = listed && listed->installation.valid() ? listed->installation.get()
                                                         : CopyInstallationFrom(vxInstall::GetInstallRoot(), folder);
  if (!error.IsEmpty()) return Fail(error);
  const CString root = CopiedRoot(folder);
  InstallRootScope scope(root);
  Say(L"Installation für die Erfassung: " + CString(kRootFolder));

  HostSession session;
  if (options.lastStep) session.leaveToExit();
  CADWrapper* cad = nullptr;
  std::unique_ptr<AcDbDatabase> read = listed ? std::move(listed->drawing) : nullptr;
  if (error = OpenWithPotableModule(kDoc, drawing, cad, std::move(read)); !error.IsEmpty()) return Fail(error);
  if (listed)
    if (error = CheckListedNetwork(*cad, *listed); !error.IsEmpty()) return Fail(error);

  Say(L"Netz erfassen: " + FileName(drawing));
  std::optional<ListingHeadAhead> listingHead;
  // What the batch answered while the module captured is progress: the
  // capture's findings are its reports.
  AfxSetBatchLogSink(StepLine);
  std::vector<ReportEntry> captureReports;
  bool captured = false;
  {
    CaptureReportScope keep(captureReports);
    captured = CaptureNetwork();
  }
  BatchLogLines::Restore();
  // The listing's file, written beside the capture; once it is whole, it is read for the report's
  // listing on the second processor while the network is sized on this one.
  if (listed) {
    if (error = FinishListing(*listed); !error.IsEmpty()) return Fail(error);
    listingHead.emplace(folder);
  }
  if (captured) {
    // The sizing's start takes this network instead of a second capture while the drawing's
    // database stays as it is now.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const std::uint64_t stamp = db ? db->changeStamp() : 0;
    KeepCaptureForCalculation([db, stamp] {
      return db && acdbHostApplicationServices()->workingDatabase() == db && db->changeStamp() == stamp;
    });
  }
  int captureErrors = 0;
  for (const ReportEntry& r : captureReports) captureErrors += r.kind == 1;
  const C1988Config* settings = GetModuleSettings();
  const int state = settings ? settings->networkState : 0;
  if (captured) {
    vxNetContainer* net = GetNetContainer();
    CString line;
    line.Format(L"Netz erfasst: %d Anlagen, %d Teilstrecken, %d Fließwege, %d Zirkulationsanlagen (Zustand %d)",
                static_cast<int>(net->getAnlagen().GetSize()), static_cast<int>(net->getTeilstrecken().GetSize()),
                static_cast<int>(net->getFliesswege().GetSize()), static_cast<int>(net->getZirkAnlagen().GetSize()),
                state);
    Say(line);
  } else {
    Say(L"Netz nicht erfasst, die Berichte stehen in " + CString(kErrors));
  }

  CString counted;
  counted.Format(L"Erfassung: %d %s, davon %d Fehler", static_cast<int>(captureReports.size()),
                 captureReports.size() == 1 ? L"Bericht" : L"Berichte", captureErrors);
  Say(counted);
  SummarizeReports(*cad, captureReports);

  if (WriteCaptureListing(FileName(drawing), captured))
    Say(CString(L"Fließwege in ") + kResults +
        L" und in den Berichten in Kurzform: der Fließweg, von dem jeder abzweigt, und seine eigenen Teilstrecken");
  if (options.example && !captured) return Fail(FileName(drawing) + L": the network was not captured");
  int sizingErrors = 0;
  // The report's pages rendered beside the labels and the saved drawing: every way out from its
  // print on goes through its join, after the drawing is saved.
  std::optional<ReportPagesBeside> pagesBeside;
  const auto joined = [&pagesBeside](int rc) { return pagesBeside ? pagesBeside->Join(rc) : rc; };
  if (captured) {
    // The captured network's peak flows and heaters, before the sizing sets its own flows.
    if (int rc = ListPeakFlows(folder)) return rc;
    if (int rc = ListWassererwaermer(folder)) return rc;
    // The drawing is sized through the module object, which takes the capture above while the
    // drawing is unchanged (else captures it afresh) and appends its reports and results to the
    // capture's files; what follows is of the sized network.
    if (int rc = RunCalculation(options.example ? kStdDin1988_300 : -1, sizingErrors, &captureReports)) return rc;
    // What the report prints of the sizing listing is written beside it as it is made, not read
    // back from its file; the report removes it, and so does the guard where no report follows.
    const ReportListingGuard reportListing(folder);
    // The drawing's geometry stays up to the labels: the listings, bills, report and labels read each
    // length once.
    std::optional<FixedGeometryScope> geometry(std::in_place);
    // The report's listing is joined from the sizing listing's lines on the second processor while
    // the bills are made here; it is awaited before the report reads it (and before its guard ends).
    std::optional<ReportListingBeside> listingBeside;
    {
      auto sized = std::make_unique<CStringArray>();
      if (int rc = ListSizedSections(folder, sized.get())) return rc;
      listingBeside.emplace(folder, std::move(sized), listingHead ? &*listingHead : nullptr);
    }
    if (int rc = SaveRoomBook(folder)) return rc;
    // The report (its PDF, picture and text export) reads the sized network and writes its own
    // files: its pages are rendered beside the labels (or a child process prints it).
    // Printed here, the report's text export is joined from its parts on the second processor
    // while the labels go into the drawing; its file is awaited after them.
    std::optional<TextJoinBesideScope> joinBeside;
    SideProcess report;
    {
      // The sized network stays as it is up to the labels: its bill is collected once for the
      // exports and the report's pages.
      std::optional<StuecklisteReuseScope> bill;
      if (const C1988Config* sized = GetModuleSettings(); sized && sized->networkState >= kSizedState) bill.emplace();
      if (int rc = WriteNetworkBill(folder)) return rc;
      if (int rc = ExportNetworkBill(folder)) return rc;
      // The valves and meters with their design flow, from one walk: a meter is a catalogue valve.
      const std::vector<TwKatalogArmatur*> valves = SizedValves();
      if (int rc = ListValves(folder, &valves)) return rc;
      if (int rc = ListZaehler(folder, &valves)) return rc;
      GiveBackFreePages();
      if (CString stored = StoreProjectData(*cad, options.project); !stored.IsEmpty()) return Fail(stored);
      // Printed here, the report's pages are rendered on a thread of their own once laid out; else
      // the report may go to a child.
      const bool pages = RenderBeside() && !HeldWarnings::Holding() && !HeldOutput::Holding();
      const bool beside = !pages && WorkBeside(listed ? listed->components : 0);
      if (!beside) joinBeside.emplace();
      if (pages) pagesBeside.emplace(folder);
      if (error = listingBeside->join(); !error.IsEmpty()) return joined(Fail(error));
      if (int rc = report.Start(beside, [&] { return PrintStoredReport(folder, options, true); })) return joined(rc);
    }
    // What the report held lies freed between the network's blocks: kept for the labels and the
    // saved drawing, which fill it again (given back here, its pages were all taken afresh).
    // The labels of the sized sections go into the saved drawing; the report has ended after them.
    if (int rc = report.Join(LabelNetwork(folder))) return joined(rc);
    geometry.reset();
    if (int rc = AwaitTextExport(folder)) return joined(rc);
    // A copy coloured by nominal size, with its legend.
    CString base = FileName(drawing);
    if (base.Right(4).CompareNoCase(L".dxf") == 0) base = base.Left(base.GetLength() - 4);
    if (ColorCopyWanted(options, listed)) {
      if (int rc = ColorNetwork(kDoc, base, folder)) return joined(rc);
    }
    // The circulation as simulated, last: what the steps above wrote is of the design.
    if (int rc = ListCirculationSimulation(folder, options.example)) return joined(rc);
  }
  if (error = CopyModuleFile(root, kResults, folder); !error.IsEmpty()) return joined(Fail(error));
  if (error = CopyModuleFile(root, kErrors, folder); !error.IsEmpty()) return joined(Fail(error));
  Say(CString(L"Ergebnisse und Berichte: ") + kResults + L", " + kErrors);

  CString saved = Join(folder, FileName(drawing));
  if (saved.Right(4).CompareNoCase(L".dxf") != 0) saved += L".dxf";
  GiveBackFreePages();
  // The DNs are checked on the text as it is written: the drawing is not read again.
  SavedDnScan scan;
  if (captured) ExpectSizedDns(scan);
  if (!(captured ? HostBridgeInterface::saveDbToDwg(kDoc, saved, scan) : HostBridgeInterface::saveDbToDwg(kDoc, saved)))
    return joined(Fail(L"cannot save the drawing: " + HostBridgeInterface::lastError()));
  Say(L"Zeichnung mit Markierungen, Berichten und Ergebnissen gespeichert: " + FileName(saved));
  if (int rc = joined(0)) return rc;
  if (!captured) {
    Warn(FileName(drawing) + L": the network was not captured; its reports are in " + kErrors);
    return kNotSized;
  }
  if (const std::wstring fault = scan.fault(); !fault.empty()) return Fail(CString(fault.c_str()));
  CString checked;
  checked.Format(L"DN der gespeicherten Zeichnung geprüft: %d Rohre", static_cast<int>(scan.pipes()));
  Say(checked);
  if (captureErrors > 0) {
    CString text;
    text.Format(L"%s: the capture reported %d %s; see %s", FileName(drawing).GetString(), captureErrors,
                captureErrors == 1 ? L"error" : L"errors", kErrors);
    Warn(text);
  }
  if (sizingErrors > 0) {
    CString text;
    text.Format(L"%s: the sizing reported %d %s; see %s", FileName(drawing).GetString(), sizingErrors,
                sizingErrors == 1 ? L"error" : L"errors", kErrors);
    Warn(text);
  }
  // The main job's contract is its outputs: the reports are its warnings.
  if (captureErrors > 0 || sizingErrors > 0) return options.example ? 0 : kNotSized;
  return 0;
}

}  // namespace

std::future<CString> StartInstallationCopy(const CString& folder) {
  return std::async(std::launch::async, CopyInstallationFrom, vxInstall::GetInstallRoot(), folder);
}

int RunCapture(const CString& drawing, const CString& folder, const NetworkOptions& options, ListedNetwork* listed) {
  if (!listed || !listed->drawing)
    if (CString error = CheckInputFile(drawing); !error.IsEmpty()) return Fail(error);
  return CaptureAndSize(drawing, folder, options, listed);
}

}  // namespace vxbatch
