// The capture of the drainage network: the components collected and connected, the network
// analysed, the reports shown and handed to the host; and the module's entry for batch runs.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/PrintThemes.h>
#include <netframework/NetApplication.h>
#include <netframework/ResultFiles.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>
#include <netframework/FormattedText.h>

#include "drainnet/AwBatchRun.h"
#include "drainnet/AwCapture.h"
#include "drainnet/AwPrintouts.h"
#include "drainnet/AwUtilities.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "drainnet/DrainageDriver.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

constexpr int kHandedToHost = 5000;

// The step that runs now (owned by its caller), null outside batch steps.
AwBatchStep* CurrentStep() {
  const AwBatchRun* run = GetAwBatchRun();
  return run ? run->step() : nullptr;
}

// The report on one line as the run's summary shows it, with its element line (the element's
// handle and position, or the report's own point) as errlog.txt has it.
CString SummaryLine(const vxReportUtil::report& r) {
  CString line = r.getFullText();
  line.Replace(L"\r\n", L" ");
  line.Replace(L'\n', L' ');
  line.Trim();
  return r.elementLine.IsEmpty() ? line : line + L" – " + r.elementLine;
}

CString T(const wchar_t* text) { return ModuleTranslate(text); }

// The report dialog when the list holds reports; false when it handed over to the host.
bool ShowReports(vxReportUtil& reports) {
  if (CurrentStep() || reports.getSeverity() == 0) return true;
  return reports.editReports(0, nullptr, CString(), nullptr, nullptr) != kHandedToHost;
}

void HandToHost(vxReportUtil& reports, ReportStage stage) {
  if (AwBatchStep* step = CurrentStep()) {
    AwBatchRun& run = *GetAwBatchRun();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i)
      if (const vxReportUtil::report* r = reports.GetAt(i)) run.keep(*r);
    if (step->sink) step->sink(reports);
  }
  UpdateDrawingReports(stage);
}

}  // namespace

void AwBatchRun::keep(const vxReportUtil::report& r) {
  std::wstring key(r.getFullText().GetString());
  key += L'\x1f';
  if (r.component) key += r.component->getId().GetString();
  if (!r.IsPointUnset())
    for (double v : r.point) key += L'\x1f' + std::to_wstring(v);
  if (!m_seen.insert(std::move(key)).second) return;
  m_step->log += r.getLogText() + L"\r\n\r\n";
  ++m_step->reports;
  if (r.kind == kReportError) ++m_step->errors;
  m_lines.emplace_back(r.kind, SummaryLine(r));
}

bool CaptureNetwork() {
  CADWrapper* cad = CadInterface::Get();
  C12056Config* config = GetAwConfig();
  if (!cad || !config) return false;
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show(T(L"Bauteile erfassen..."), 10);
  RenewAwNetwork();
  vxNetContainer* net = GetNetContainer();
  bool ok = CollectNetworkComponents();
  if (wait) wait->Hide();
  ok = ShowReports(*net->getReports()) && ok;
  if (wait) wait->Show();
  HandToHost(*net->getReports(), kComponentReports);
  net->getReports()->removeReports(nullptr);
  if (!ok) {
    DeleteAwNetwork();
    if (wait) wait->Hide();
    cad->updateDisplay();
    return false;
  }
  if (wait) wait->Show(T(L"Geometrie des Netzes wird analysiert.\nBitte warten..."), 15);
  ok = net->analyzeNetwork();
  if (wait) wait->Hide();
  ok = ShowReports(*net->getReports()) && ok;
  HandToHost(*net->getReports(), kSectionReports);
  if (ok) return true;
  if (cad->getHostKind() != HostKind::Editorless) DeleteAwNetwork();
  cad->updateDisplay();
  return false;
}

namespace {

// The calculation step in place: the innermost scope's, else the module's.
AwCalculationStep*& CalculationSlot() {
  static AwCalculationStep own;
  static AwCalculationStep* step = &own;
  return step;
}

}  // namespace

AwCalculationStepScope::AwCalculationStepScope(AwCalculationStep& step) : vxHookScope(CalculationSlot(), step) {}

bool CalculateAwSectionLoads() {
  vxNetContainer* net = GetNetContainer();
  C12056Config* config = GetAwConfig();
  if (!net || !config || config->netState < 1) return false;
  // The loads are gathered from the upstream sections of each flow path's first section.
  net->resetTeilstreckenMarks();
  for (INT_PTR p = 0; p < net->getFliesswege().GetSize(); ++p) {
    vxNetTeilstrecke* first = net->getFliesswege()[p]->getTeilstreckeAt(0);
    if (first && first->getMark() == 0) {
      first->accumulateLoads();
      first->setMark(1);
    }
  }
  net->resetTeilstreckenMarks();
  for (const vxNetTeilstreckeArray* sections : {&net->getTeilstrecken(), &net->getLuTeilstrecken()})
    for (INT_PTR i = 0; i < sections->GetSize(); ++i) (*sections)[i]->calculateDesignFlow();
  config->netState = 2;
  return true;
}

bool RunAwNetworkCalculation() { return CalculationSlot()->calculate(); }

bool PrepareNetworkForCalculation() {
  CADWrapper* cad = CadInterface::Get();
  C12056Config* config = GetAwConfig();
  if (!cad || !config) return false;
  cad->eraseReportSymbols();
  cad->updateDisplay();
  if (!ConfirmDrawingVersionUpgrade(L"VERSION_12056", GetNetModuleState().identity.title, 17.0,
                                    CArray<DrawingVersionNote>()))
    return false;
  config->syncDrawingType();
  // A batch run calculates the network it has just captured: nobody is asked.
  if (config->netState >= 1 && ModuleComponentPool()) {
    if (!CurrentStep() && ShowModuleMessageBox(T(L"Wurden Bauteile im Rodevuze hinzugefügt oder entfernt?"),
                                               MB_YESNO | MB_ICONQUESTION) == IDYES)
      config->netState = 0;
  } else {
    config->netState = 0;
  }
  if (config->netState <= 0 && !CaptureNetwork()) return false;
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show();
  if (config->netState == 1) {
    if (wait) wait->SetText(T(L"Das Rodevuze wird berechnet.\nBitte warten..."));
    RunAwNetworkCalculation();
    HandToHost(*GetNetContainer()->getReports(), kCalculationReports);
  }
  if (wait) wait->Hide();
  cad->updateDisplay();
  return true;
}

void OfferNetworkCapture(CWnd* window, bool calculate) {
  const C12056Config* config = GetAwConfig();
  CADWrapper* cad = CadInterface::Get();
  if (!config || !cad || config->netState > 0) return;
  if (ShowModuleMessageBox(T(L"Das Netz ist noch nicht erfasst.\nSoll es jetzt erfasst werden?"),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CDrawingInteractionGuard guard(window);
  cad->eraseReportSymbols();
  cad->updateDisplay();
  if (calculate)
    PrepareNetworkForCalculation();
  else
    CaptureNetwork();
  cad->updateDisplay();
}

bool RunTextOutputTest() {
  CADWrapper* cad = CadInterface::Get();
  C12056Config* config = GetAwConfig();
  if (!cad || !config) return false;
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show();
  // Whatever the outcome, no network is left behind (the module keeps an empty pool and
  // container, as after its load).
  const auto dropNetwork = [] {
    RenewModuleComponentPool();
    RenewAwNetwork();
  };
  dropNetwork();
  cad->eraseReportSymbols();
  cad->updateDisplay();
  config->netState = 0;
  if (!CollectNetworkComponents() || !GetNetContainer()->analyzeNetwork()) {
    dropNetwork();
    config->netState = 0;
    if (wait) wait->Hide();
    return false;
  }
  if (config->netState >= 1) {
    const int always = config->alwaysRecalcMat;
    config->alwaysRecalcMat = 1;
    RunAwNetworkCalculation();
    config->alwaysRecalcMat = always;
  }
  const bool calculated = config->netState >= 2;
  if (calculated) {
    const CString file = ExportAllReportsToText(kAwXDataCode);
    cad->printMessage(file.IsEmpty() ? T(L"Textdatei-Export: keine Ausgabe") : T(L"Textdatei-Export: ") + file);
  }
  dropNetwork();
  config->netState = 0;
  if (wait) wait->Hide();
  return calculated;
}

namespace {

CString Point(const vxBasePoint3d& p) {
  return FormattedNumber(L"(%.3f", p.x) + FormattedNumber(L", %.3f", p.y) + FormattedNumber(L", %.3f)", p.z);
}

CString NumberOf(const vxNetBauteil* c) {
  return c ? FormattedNumber(L"%.0f", c->getNumber()) + L" [" + c->getId() + L"]" : L"-";
}

CString SectionLine(vxNetTeilstrecke& s) {
  const CTsDaten& d = s.getTsDaten();
  CString line =
      L"  Teilstrecke " + FormattedNumber(L"%.0f", s.getNumber()) + FormattedNumber(L": Medium %.0f", s.getMedium()) +
      FormattedNumber(L", Leitungstyp %.0f", s.getLeitungstyp()) +
      FormattedNumber(L", Lüftungsart %.0f", s.getLueftungsart()) + FormattedNumber(L", Länge %.2f m", s.getLength()) +
      FormattedNumber(L", Höhe %+.2f m", s.getHeightDifference()) + FormattedNumber(L", DN %.0f", s.getNennweite()) +
      FormattedNumber(L", DU %.2f", d.du) + FormattedNumber(L", DUmax %.2f", d.duMax) +
      FormattedNumber(L", Qww %.3f", d.qww) + FormattedNumber(L", Qtot %.3f", d.qtot) +
      FormattedNumber(L", Qr %.3f", d.qr) + FormattedNumber(L", Qp %.3f l/s\r\n", d.qp);
  for (INT_PTR i = 0; i < s.getBauteile().GetSize(); ++i) {
    const vxNetBauteil* c = s.getBauteile()[i];
    if (!c) continue;
    const bool pipe = c->getTypeCode() == AW_ROHR;
    line += L"    " + NumberOf(c) + L" " + (pipe ? CString(L"Rohr") : c->getDisplayName()) + L" " +
            Point(pipe ? c->getMidPoint() : c->getPosition()) + L":";
    for (int k = 0; k < c->getAnschlussCount(); ++k) {
      vxNetBauteil* n = nullptr;
      line += L" " + (c->getConnectedBauteil(k, n) && n ? FormattedNumber(L"%.0f", n->getNumber()) : CString(L"-"));
    }
    line += L"\r\n";
  }
  return line;
}

}  // namespace

CString AwNetListingText() {
  vxNetContainer* net = GetNetContainer();
  CString text = L"Abwassernetz\r\n";
  if (!net || net->getAnlagenArray().GetSize() == 0) return text + L"Kein Netz erfasst.\r\n";
  for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize(); ++a) {
    vxNetAnlage* installation = net->getAnlagenArray()[a];
    text += FormattedNumber(L"\r\nAnlage %.0f: ", double(a + 1)) +
            (installation->isDruckentwaesserung() ? L"Druckentwässerung" : L"Freispiegel") + L", Auslauf " +
            NumberOf(installation->getZentralBauteil()) + L"\r\n";
    for (const vxNetFliesswegArray* paths : {&installation->getFliesswege(), &installation->getLuFliesswege()})
      for (INT_PTR p = 0; p < paths->GetSize(); ++p) {
        const vxNetFliessweg* path = (*paths)[p];
        CString sections;
        for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i)
          sections += (i ? L", " : L"") + FormattedNumber(L"%.0f", path->getTeilstrecken()[i]->getNumber());
        text += (paths == &installation->getFliesswege() ? L"  Fließweg " : L"  Lüftungsfließweg ") +
                FormattedNumber(L"%.0f", path->getNumber()) + L": Anfang " + NumberOf(path->getStartBauteil()) +
                L", Ende " + NumberOf(path->getEndBauteil()) + L", Teilstrecken " + sections + L"\r\n";
      }
    for (const vxNetTeilstreckeArray* sections : {&installation->getTeilstrecken(), &installation->getLuTeilstrecken()})
      for (INT_PTR i = 0; i < sections->GetSize(); ++i) text += SectionLine(*(*sections)[i]);
  }
  return text;
}

// Captures the drainage network of the open drawing (every element on the network layers, no
// report dialog), works out the section loads, then writes "Netzliste_Abwasser.txt" and
// "errlog.txt" (UTF-16) into the folder. `counts` (four values, when given) takes the number of
// reports, of errors among them, of installations and of sections. 1 captured, 0 not, -1 when a
// file could not be written.
extern "C" __attribute__((visibility("default"))) int AwCaptureForBatch(const wchar_t* folder, int* counts) {
  if (!folder) return -1;
  C12056Config* config = GetAwConfig();
  if (config) config->takeAll = 1;
  AwBatchRun& batch = HeldAwBatchRun();
  batch.restart();
  AwBatchStep run;
  bool captured = false;
  try {
    const AwBatchRun::StepScope current(batch, run);
    captured = CaptureNetwork();
  } catch (...) {
    captured = false;
    run.log += L"Unerwarteter Fehler bei der Erfassung\r\n\r\n";
  }
  // Technical-data files that could not be read: errors, since the network's data depend on them.
  std::vector<std::pair<int, CString>> ahead;  // the errors put before the capture's reports
  const CStringArray tecFaults = vxNetTecManager::TakeLoadFaults();
  for (INT_PTR i = 0; i < tecFaults.GetSize(); ++i, ++run.reports, ++run.errors) {
    run.log = L"Technische Daten: " + tecFaults[i] + L"\r\n\r\n" + run.log;
    ahead.insert(ahead.begin(), {kReportError, L"Technische Daten: " + tecFaults[i]});
  }
  // The drawing's catalogue, when it could not be opened: the pipe systems come from it.
  if (!AwUnknownCatalogue().IsEmpty()) {
    run.log = L"Hersteller: " + AwUnknownCatalogue() + L"\r\n\r\n" + run.log;
    ahead.insert(ahead.begin(), {kReportError, L"Hersteller: " + AwUnknownCatalogue()});
    ++run.reports;
    ++run.errors;
  }
  // Rain values of the drawing that were refused: the roofs' flows depend on them.
  if (config)
    for (auto it = config->rain.refused.rbegin(); it != config->rain.refused.rend();
         ++it, ++run.reports, ++run.errors) {
      run.log = L"Regenspende: Zeichnungsvariable " + CString(it->c_str()) + L"\r\n\r\n" + run.log;
      ahead.insert(ahead.begin(), {kReportError, L"Regenspende: Zeichnungsvariable " + CString(it->c_str())});
    }
  for (auto& line : ahead) line.second.Replace(L"\r\n", L" "), line.second.Replace(L'\n', L' ');
  batch.putAhead(ahead);
  vxNetContainer* net = GetNetContainer();
  int installations = 0, sections = 0;
  if (captured && net) {
    // The listing shows the captured network with its loads; the sizing has its own entry, so
    // the network stays captured and not calculated. Its numbers are those the sizing gives, so
    // that both listings and the reports name every section and flow path alike.
    NumberAsCalculated();
    CalculateAwSectionLoads();
    if (config) config->netState = 1;
    installations = static_cast<int>(net->getAnlagenArray().GetSize());
    sections = static_cast<int>(net->getTeilstrecken().GetSize());
  }
  if (counts) {
    counts[0] = run.reports;
    counts[1] = run.errors;
    counts[2] = installations;
    counts[3] = sections;
  }
  const CString listing = captured ? AwNetListingText() : CString(L"Abwassernetz\r\nKein Netz erfasst.\r\n");
  if (!WriteModuleTextFile(FileInFolder(folder, L"Netzliste_Abwasser.txt"), listing)) return -1;
  if (!WriteModuleTextFile(FileInFolder(folder, L"errlog.txt"), run.log)) return -1;
  return captured ? 1 : 0;
}

// Each report of the batch run (capture, sizing and labels, each once) on one line with its
// element to `sink` (kind: 0 error, 1 warning, 2 note); the number handed.
extern "C" __attribute__((visibility("default"))) int AwReportLinesForBatch(void (*sink)(int, const wchar_t*)) {
  if (!sink) return 0;
  const AwBatchRun* run = GetAwBatchRun();
  if (!run) return 0;
  for (const auto& [kind, line] : run->lines()) sink(kind, line.GetString());
  return static_cast<int>(run->lines().size());
}

bool IsAwBatchStep() { return CurrentStep() != nullptr; }

CString RunAwBatchStep(const std::function<void()>& step, int* reports, int* errors,
                       std::function<void(const vxReportUtil&)> sink) {
  AwBatchStep run;
  run.sink = std::move(sink);
  try {
    const AwBatchRun::StepScope current(HeldAwBatchRun(), run);
    step();
  } catch (...) {
    run.log += L"Unerwarteter Fehler bei der Berechnung\r\n\r\n";
  }
  if (reports) *reports = run.reports;
  if (errors) *errors = run.errors;
  return run.log;
}
