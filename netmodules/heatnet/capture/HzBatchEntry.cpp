// The module's entry for a batch run: the capture of the drawing's network with its listing and
// the reports of every stage written into a folder. The runner reaches it by its C name.
#include <optional>

#include <netframework/FormattedText.h>
#include <netframework/ResultFiles.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HzRunHooks.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/KdNetHeizung2.h"
#include "netmodel/CHzAuslegung.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/vxNetAnlage.h"

namespace {

struct StageReports {
  CString text;
  int reports = 0;
  int errors = 0;
};

// The runner's sink of single reports: the runner's context as it was set, kind (0 error,
// 1 warning, 2 note), full text, the handle of the first element named (empty when none) and the
// drawing position (null when unset).
using HzBatchReportSink = void (*)(void*, int, const wchar_t*, const wchar_t*, const double*);

// Every stage's reports to the runner's sink, and kept for the capture's errlog.txt.
class KeepStages : public HzReportObserver {
 public:
  void seeReports(int, const vxReportUtil& reports) override {
    HzForwardBatchReports(reports, 0);
    int count = 0;
    stages.text += reports.errorLogText(nullptr, &count);
    stages.reports += count;
    stages.errors += reports.countReports(0, nullptr);
  }
  StageReports stages;
};

// Every stage's reports to the runner's sink alone.
class ForwardStages : public HzReportObserver {
 public:
  void seeReports(int, const vxReportUtil& reports) override { HzForwardBatchReports(reports, 0); }
};

ForwardStages& StageForwarder() {
  static ForwardStages forward;
  return forward;
}

// What the runner's calls of the batch entries set for the calls after them: the sink of
// HzSetBatchReportSink with its context, and the forwarder's scope while HzObserveBatchStages has
// it on.
struct BatchEntries {
  HzBatchReportSink sink = nullptr;
  void* context = nullptr;
  std::optional<HzReportObserverScope> observed;
};
BatchEntries& Entries() {
  static BatchEntries entries;
  return entries;
}

}  // namespace

void HzForwardBatchReports(const vxReportUtil& reports, INT_PTR from) {
  const HzBatchReportSink sink = Entries().sink;
  void* const context = Entries().context;
  if (!sink) return;
  for (INT_PTR i = from; i < reports.GetSize(); ++i) {
    const vxReportUtil::report* r = reports.GetAt(i);
    if (!r || r->kind > 2) continue;
    const CString handle = r->elementIds.IsEmpty() ? CString() : r->elementIds.GetAt(0);
    sink(context, r->kind, r->getFullText().GetString(), handle.GetString(), r->IsPointUnset() ? nullptr : r->point);
  }
}

// Sets the sink that takes every report of the batch entries' stages as it is made, with the
// context handed back to it on each call (null sink: none).
extern "C" __attribute__((visibility("default"))) void HzSetBatchReportSink(HzBatchReportSink sink, void* context) {
  Entries().sink = sink;
  Entries().context = sink ? context : nullptr;
}

// The reports of every stage (capture, design, calculation) to the sink set by
// HzSetBatchReportSink while on, as the host's report list gets them: a run that calculates
// through the module object (not HzCaptureForBatch) sees why a network was not captured.
extern "C" __attribute__((visibility("default"))) void HzObserveBatchStages(int on) {
  if (on)
    Entries().observed.emplace(StageForwarder());
  else
    Entries().observed.reset();
}

CString HzBatchFilePath(const wchar_t* folder, const wchar_t* name) { return FileInFolder(folder, name); }

// Captures the network of the open drawing, then writes "Netzliste_Heizung.txt" (with the
// pipe-material entries after the network) and "errlog.txt" (UTF-16) into the folder. `counts` (when given, four values) takes the number of reports, of
// errors among them, of installations and of sections. 1 captured, 0 not captured, -1 when a
// file could not be written.
extern "C" __attribute__((visibility("default"))) int HzCaptureForBatch(const wchar_t* folder, int* counts) {
  if (!folder) return -1;
  KeepStages keep;
  StageReports& stages = keep.stages;
  bool captured = false;
  try {
    const HzReportObserverScope observed(keep);
    captured = CaptureHzNetwork();
  } catch (...) {
    captured = false;
    stages.text += L"Unerwarteter Fehler bei der Erfassung\r\n\r\n";
    ++stages.reports;
    ++stages.errors;
  }
  // Technical-data files that could not be read: errors, since the network's data depend on them.
  const CStringArray tecFaults = vxNetTecManager::TakeLoadFaults();
  for (INT_PTR i = 0; i < tecFaults.GetSize(); ++i, ++stages.reports, ++stages.errors)
    stages.text = L"Technische Daten: " + tecFaults[i] + L"\r\n\r\n" + stages.text;
  int installations = 0, sections = 0;
  if (const CHzRodevuze* net = GetHzNetwork())
    for (vxNetAnlage* a : net->getAnlagen()) {
      ++installations;
      sections += static_cast<int>(a->getTeilstrecken().GetSize());
    }
  if (counts) {
    counts[0] = stages.reports;
    counts[1] = stages.errors;
    counts[2] = installations;
    counts[3] = sections;
  }
  if (!WriteModuleTextFile(HzBatchFilePath(folder, L"Netzliste_Heizung.txt"),
                           HzNetListingText() + L"\r\n" + HzMaterialEntryListingText()))
    return -1;
  if (!WriteModuleTextFile(HzBatchFilePath(folder, L"errlog.txt"), stages.text)) return -1;
  return captured ? 1 : 0;
}

// Writes "Rohre_Heizung.txt" (UTF-16) into the folder: the pipes and junctions of the captured
// network. 1 written, -1 when the file could not be written.
extern "C" __attribute__((visibility("default"))) int HzPipeListingForBatch(const wchar_t* folder) {
  if (!folder) return -1;
  return WriteModuleTextFile(HzBatchFilePath(folder, L"Rohre_Heizung.txt"), HzPipeListingText()) ? 1 : -1;
}

namespace {
// A batch run asks nobody for missing design temperatures: the design stops instead.
struct NobodyAsked : HzRunHooks {
  bool askDesignTemperatures(CWnd*) override { return false; }
};
}  // namespace

// Runs the design of flows and temperatures on the captured network and writes
// "Auslegung_Heizung.txt" (UTF-16) into the folder: the design or why it did not run, and the
// design's reports. 1 designed, 0 not designed, -1 when the file could not be written.
extern "C" __attribute__((visibility("default"))) int HzDesignForBatch(const wchar_t* folder) {
  if (!folder) return -1;
  CString head;
  bool designed = false;
  CHzRodevuze* net = GetHzNetwork();
  if (!net) {
    head = L"Kein Netz erfasst.\r\n";
  } else {
    vxReportUtil* reports = net->getReports();
    const INT_PTR before = reports->GetSize();
    NobodyAsked nobody;
    HzRunHooksScope scope(nobody);
    bool failed = false;
    try {
      CHzAuslegung design;
      designed = design.run();
    } catch (...) {
      failed = true;
    }
    head = designed ? L"Auslegung ausgeführt.\r\n"
           : failed ? L"Auslegung abgebrochen: unerwarteter Fehler.\r\n"
                    : L"Auslegung nicht ausgeführt: nicht jede Anlage hat gültige Auslegungstemperaturen.\r\n";
    for (INT_PTR i = before; i < reports->GetSize(); ++i) head += L"Bericht: " + reports->GetAt(i)->title + L"\r\n";
  }
  const CString text = head + L"\r\n" + (designed ? HzDesignListingText() : CString());
  if (!WriteModuleTextFile(HzBatchFilePath(folder, L"Auslegung_Heizung.txt"), text)) return -1;
  return designed ? 1 : 0;
}

// Hands a drawn scheme's data to the module before the capture, as the scheme generator does when
// the user picks the scheme's catalogue and calculates: the catalogue (key and text, none when
// the key is empty), the module settings (none when empty) and the generator's design
// temperatures in °C (none without a generator handle). Bits of what was refused: 1 the
// catalogue, 2 the generator's temperatures; 0 when all was taken.
extern "C" __attribute__((visibility("default"))) int HzTakeSchemeForBatch(const wchar_t* catalogueKey,
                                                                           const wchar_t* catalogueText,
                                                                           const wchar_t* settings,
                                                                           const wchar_t* generator, double supply,
                                                                           double returnTemperature) {
  CKdNetHeizung2& module = GetKdNetHeizung2();
  int refused = 0;
  if (catalogueKey && *catalogueKey && !module.setKatalog(catalogueKey, catalogueText ? catalogueText : L""))
    refused |= 1;
  if (settings && *settings) module.setSettingsString(settings);
  if (generator && *generator && !module.setErzeugerTemperaturen(generator, supply, returnTemperature)) refused |= 2;
  return refused;
}
