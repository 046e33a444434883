// The driver of the network capture: component stage, section stage, the
// report step after each, and what survives a failure; the gate of the
// commands that need a captured network and the layer check of picked elements.
#include "potablenet/NetCapture.h"

#include <afx/path.h>
#include <afx/safefile.h>
#include <afx/textfile.h>
#include <afx/ui/driver.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/ResultFiles.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/DisplayColor.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/CaptureSelection.h"
#include <netframework/NetApplication.h>
#include "potablenet/PotableModule.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

constexpr int kDialogHandedOver = 5000;  // the report dialog's own end code

// The observer in place: the innermost scope's, none outside scopes.
CaptureReportObserver*& ObserverSlot() {
  static CaptureReportObserver* observer = nullptr;
  return observer;
}

CADWrapper* Cad() { return CadInterface::Get(); }

bool EditorlessHost() { return Cad() && Cad()->getHostKind() == HostKind::Editorless; }

// A batch run: no user reads the report dialog, the batch driver answers.
bool IsBatchRun() { return dynamic_cast<CBatchDriver*>(AfxGetUserInteractionDriver()) != nullptr; }

void SetNetworkState(int state) {
  if (C1988Config* c = GetModuleSettings()) c->networkState = state;
}

// The stage's sorted reports into "errlog.txt" of the module's data folder:
// the component stage writes the file anew, the section stage appends.
void WriteStageErrorLog(vxReportUtil& reports, int kind) {
  const CString path = GetModuleDataFolder(GetModuleObject()) + L"errlog.txt";
  CString before;
  if (kind != kComponentReports) afx::ReadTextFile(path, before);
  reports.sortReports();
  if (reports.writeErrorLogTo(path, nullptr, before) < 0)
    ShowModuleMessageBox(TranslateModuleText(L"Fehler beim Zugriff auf errlog.txt!"), MB_OK | MB_ICONWARNING);
}

// A failed stage says why: when none of its reports is an error, one names the stage.
void EnsureFailureReported(vxReportUtil& reports, int kind) {
  if (reports.countReports(0, nullptr) > 0) return;
  ReportTo(&reports, kReportError, kLevelFirst, TranslateModuleText(L"Netz nicht erfasst"),
           kind == kComponentReports
               ? TranslateModuleText(L"Die Bauteile der Zeichnung konnten nicht erfasst oder verbunden werden.")
               : TranslateModuleText(L"Die Geometrie des Netzes konnte nicht analysiert werden."),
           {});
}

// Publishes the stage's reports and lets the user see them; then the list is
// emptied. False when the user handed over to the host from the dialog.
bool ReportStep(int kind, CWaitMessage* wait, bool failed) {
  vxNetContainer* container = GetNetContainer();
  if (container && failed) EnsureFailureReported(container->getReports(), kind);
  PublishReports(kind);
  if (!container) return true;
  vxReportUtil& reports = container->getReports();
  if (CaptureReportObserver* observer = ObserverSlot()) observer->stageReports(kind, reports);
  const bool batch = EditorlessHost() && IsBatchRun();
  if (batch) WriteStageErrorLog(reports, kind);
  if (reports.getSeverity() == 0) return true;
  wait->Hide();
  const int answer = reports.editReports(0, nullptr, CString(), nullptr, nullptr);
  reports.removeReports(nullptr);
  wait->Show();
  return answer != kDialogHandedOver;
}

// The batch runner's capture kept for the calculation start (KeepCaptureForCalculation).
struct KeptCapture {
  std::function<bool()> drawingUnchanged;
  unsigned long long generation = 0;
  vxNetContainer* container = nullptr;
  int networkState = 0;
  CString settings;
  std::string errorLog;  // the bytes of errlog.txt as the capture left it
};
std::optional<KeptCapture> g_kept;

std::string ErrorLogPath() { return AfxNativePath(GetModuleDataFolder(GetModuleObject()) + L"errlog.txt"); }

bool ReadBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

CaptureReportObserverScope::CaptureReportObserverScope(CaptureReportObserver& observer)
    : vxHookScope(ObserverSlot(), observer) {}

bool KeepCaptureForCalculation(std::function<bool()> drawingUnchanged) {
  g_kept.reset();
  C1988Config* settings = GetModuleSettings();
  vxNetContainer* container = GetNetContainer();
  if (!drawingUnchanged || !settings || !container || settings->networkState < 1 || !EditorlessHost() || !IsBatchRun())
    return false;
  KeptCapture kept{std::move(drawingUnchanged), GetNetworkGeneration(), container,
                   settings->networkState,      settings->stateText(),  {}};
  if (!ReadBytes(ErrorLogPath(), kept.errorLog)) return false;
  g_kept = std::move(kept);
  return true;
}

bool TakeKeptCapture() {
  std::optional<KeptCapture> kept = std::move(g_kept);
  g_kept.reset();
  C1988Config* settings = GetModuleSettings();
  // A caller that watches the capture's reports gets them from a capture.
  if (!kept || !settings || !EditorlessHost() || !IsBatchRun() || ObserverSlot()) return false;
  if (GetNetContainer() != kept->container || GetNetworkGeneration() != kept->generation) return false;
  if (!kept->drawingUnchanged() || settings->stateText() != kept->settings) return false;
  // What a capture would have written: the calculation appends to it.
  afx::FileBeside log(ErrorLogPath());
  if (!log.Write(kept->errorLog) || !log.Commit()) return false;
  settings->networkState = kept->networkState;
  return true;
}

void PublishReports(int kind) {
  vxNetContainer* container = GetNetContainer();
  vxReportUtil* reports = container ? &container->getReports() : nullptr;
  if (reports) reports->sortReports();
  if (CADWrapper* cad = Cad()) cad->updateReportList(CADWrapper::MODULE_TRINKWASSER, kind, reports);
}

bool CaptureNetwork() {
  g_kept.reset();
  SetNetworkState(0);
  if (CADWrapper* cad = Cad()) {
    cad->eraseReportSymbols();
    cad->updateDisplay();
  }
  if (vxNetContainer* container = GetNetContainer()) container->getReports().removeReports(nullptr);

  CWaitMessage* wait = GetWaitMessage(GetNetApplication());
  wait->Show();
  wait->SetText(Translate(L"Bauteile erfassen..."));
  wait->SetProzent(0);

  bool captured = SelectAndCaptureComponents();
  if (!ReportStep(kComponentReports, wait, !captured)) captured = false;
  if (!captured) {
    DeleteNetContainer();
    wait->Hide();
    return false;
  }

  wait->SetProzent(20);
  wait->SetText(Translate(L"Geometrie des Netzes wird analysiert.\nBitte warten..."));
  vxNetContainer* container = RenewNetContainer();
  GetDisplayColor().clearObjectData();
  GetDisplayColor().clearColorData();
  captured = container->captureNetwork();
  if (!ReportStep(kSectionReports, wait, !captured)) captured = false;
  if (!captured) {
    SetNetworkState(0);
    // The editor-less host keeps the network with its reports for the caller.
    if (!EditorlessHost()) {
      DeleteNetContainer();
      RenewModuleComponentPool();
    }
  }
  wait->Hide();
  return captured;
}

int EnsureNetCaptured(CWnd* window, bool quiet) {
  const C1988Config* settings = GetModuleSettings();
  if (settings && settings->networkState >= 1) return 1;
  if (!quiet &&
      ShowModuleMessageBox(Translate(L"Für diesen Vorgang muss das Netz zunächst erfasst werden.\nSoll die Erfassung "
                                     L"jetzt gestartet werden?"),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 0;
  CDrawingInteractionGuard guard(window);
  return CaptureNetwork() ? 1 : 0;
}

bool CheckLayersAllowed(const CString& text, const CStringList& allowed) {
  if (IsAnyItemInList(text, allowed)) return true;
  const CString message = IsRevitHost() ? Translate(L"Bauteil gehört zu keinem passenden System!")
                                        : Translate(L"Element liegt auf keinem zulässigen Layer!");
  ShowModuleMessageBox(message + L"\n" + text, MB_OK | MB_ICONINFORMATION);
  return false;
}
