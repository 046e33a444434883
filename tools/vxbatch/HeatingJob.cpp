// The heating job of the runner: the host loads the heating module by its system name before
// the CAD bridge, the drawing is opened, the module started with its help word and its network
// captured through the module's C entry for batch runs, which writes the listing and the
// reports into the output folder. The runner links no part of the heating module.

#include "HeatingJob.h"

#include <HostBridge/HostBridgeInterface.h>
#include <afx/library.h>
#include <afx/ui/driver.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include <arx/arx.h>
#include <afx/textfile.h>
#include <cadcommon/Handles.h>
#include <cadcommon/VexaroVars.h>
#include <corebase/DataTree.h>
#include <corebase/vxAttribute.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "BatchLog.h"
#include "BillJob.h"
#include "DrawingSettings.h"
#include "Files.h"
#include "ModuleSession.h"
#include "PotableJob.h"
#include "ReportJob.h"
#include "RunOptions.h"
#include "SavedResults.h"
#include "SchemeJob.h"

namespace fs = std::filesystem;

namespace vxbatch {
namespace {

constexpr const wchar_t* kDoc = L"Heizung";
constexpr const wchar_t* kModule = L"Rodevuze Heizung\\heatnet_100x32.dll";
constexpr const wchar_t* kLibrary = L"heatnet_100x32.dll";
constexpr const wchar_t* kTecFile = L"Rodevuze Heating/Support/Heizung.tec";

// The module's sink of single reports (module kinds 0 error, 1 warning, 2 note; the runner's 1, 2,
// 3) with the context it was set with, and the entry that sets it.
using ReportSink = void (*)(void*, int, const wchar_t*, const wchar_t*, const double*);
using SetReportSink = void (*)(ReportSink, void*);

// Keeps the reports of the module's stages for the run's summary while it lives: the module hands
// each to the sink with the list as its context.
class ReportScope {
 public:
  ReportScope(SetReportSink set, std::vector<ReportEntry>& reports) : m_set(set) {
    if (m_set) m_set(Keep, &reports);
  }
  ~ReportScope() {
    if (m_set) m_set(nullptr, nullptr);
  }
  ReportScope(const ReportScope&) = delete;
  ReportScope& operator=(const ReportScope&) = delete;

 private:
  static void Keep(void* context, int kind, const wchar_t* text, const wchar_t* handle, const double* point) {
    if (!context) return;
    ReportEntry entry{kind + 1, text ? text : L"", handle ? handle : L"", {}, point != nullptr};
    if (point) entry.point = {point[0], point[1], point[2]};
    static_cast<std::vector<ReportEntry>*>(context)->push_back(entry);
  }

  SetReportSink m_set;
};

// The listing's pipes (DN) and radiators (mass flow in kg/h, printed to two places) against the
// attribute data of the drawing just saved, in the host's database it was written from.
int CheckSavedHeatingResults(const CString& listing, const CString& drawing) {
  return CheckSavedResults(listing, HostBridgeInterface::getDb(kDoc), drawing,
                           {{L"Rohr ", L"DN ", L"VX_HT_LEG_DN", 0.0, L"Rohre"},
                            {L"Heizkörper ", L"", L"VX_HT_MASSFLOWRATE", 0.005, L"Heizkörper"}});
}

// The report of the calculated network (the themes it offers) as PDF with its first page as PNG,
// then the bill of materials as spreadsheet and tender files.
int PrintHeatingOutputs(const ModuleSession& session, const CString& folder) {
  using Report = int (*)(const wchar_t*, const wchar_t*);
  using Bill = int (*)(const wchar_t*, int*);
  const auto report = session.entry<Report>("HzReportForBatch");
  const auto bill = session.entry<Bill>("HzBillForBatch");
  if (!report || !bill) return Fail(L"the heating module has no report or bill entry");
  // The cover's project data ("--project"), as the drinking-water report takes them.
  if (CADWrapper* cad = CadInterface::Get())
    if (CString stored = StoreProjectData(*cad, RunProjectFile()); !stored.IsEmpty()) return Fail(stored);
  const CString pdf = Join(folder, L"Bericht_Heizung.pdf");
  AfxSetBatchLogSink(StepLine);
  const int printed = report(pdf.GetString(), Join(folder, L"Bericht_Heizung.png").GetString());
  BatchLogLines::Restore();
  if (printed != 1) return Fail(L"the heating report was not written: " + pdf);
  Say(L"Bericht gedruckt: Bericht_Heizung.pdf, Seite 1 als Bericht_Heizung.png");
  int counts[4] = {};
  AfxSetBatchLogSink(StepLine);
  const int billed = bill(folder.GetString(), counts);
  BatchLogLines::Restore();
  if (billed != 1) return Fail(L"the heating bill of materials was not written into " + folder);
  CString line;
  line.Format(L"Stückliste: %d Positionen: Stueckliste_Heizung.xlsx, .asd (%d), .d81 (%d), .ugs (%d)", counts[0],
              counts[1], counts[2], counts[3]);
  Say(line);
  return 0;
}

// The heating layers looked for (flow, return and symbols) when none of them holds an object of
// model space: the drawing's layers of those sets joined by ", ", or how such layers are named when
// the drawing has none; empty when one holds an object.
CString EmptyHeatingLayers(CADWrapper& cad) {
  CStringList layers;
  for (int set : {1, 2, 0}) cad.getNetworkLayerNames(set, layers, false);
  if (layers.IsEmpty())
    return L"of the trade H for flow VL and return RL, as EG__H__ROHRE_VL, EG__H__ROHRE_RL, EG__H__SYMBOLE_VL";
  CStringArray found;
  if (cad.getModelSpaceObjectsOnLayers(layers, found) && found.GetSize() > 0) return CString();
  CString joined;
  for (POSITION p = layers.GetHeadPosition(); p;) {
    if (!joined.IsEmpty()) joined += L", ";
    joined += layers.GetNext(p);
  }
  return joined;
}

}  // namespace

// The heating job: the drawing captured by the heating module, designed and calculated as the desktop
// drives it, its listings, prints and labels written and the drawing saved.
int RunHeating(const CString& drawing, const CString& folder, bool example) {
  if (CString error = CheckInputFile(drawing); !error.IsEmpty()) return Fail(error);
  if (CString error = UseFreshInstallation(folder, kTecFile, L"heating"); !error.IsEmpty()) return Fail(error);
  Say(L"Installation für die Erfassung: Installation");

  ModuleSession session(kDoc, kLibrary);
  if (CString why = session.open(kModule, drawing, L"heating"); !why.IsEmpty()) return Fail(why);
  Say(L"Heizungsmodul geladen");

  using StartCommand = int (*)(const wchar_t*, const wchar_t*);
  using Capture = int (*)(const wchar_t*, int*);
  const auto start = session.entry<StartCommand>("startCommand");
  const auto capture = session.entry<Capture>("HzCaptureForBatch");
  const auto setSink = session.entry<SetReportSink>("HzSetBatchReportSink");
  if (!start || !capture || !setSink) return Fail(L"the heating module has no command entry");
  // The capture's and the calculation's reports, summed on standard error after the calculation.
  std::vector<ReportEntry> reports;
  ReportScope keepReports(setSink, reports);
  AfxSetBatchLogSink(StepLine);
  const int started = start(L"HEIZHILFE", L"h");
  BatchLogLines::Restore();
  if (started != 1) return Fail(L"the heating module did not start (HEIZHILFE answered 0)");
  Say(L"Heizungsmodul: HEIZHILFE ausgeführt");
  // A drawn heating scheme hands the module its catalogue, settings and design temperatures.
  if (HeatingSchemeHandOver scheme; ReadHeatingSchemeHandOver(scheme)) {
    using TakeScheme = int (*)(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, double, double);
    const auto take = session.entry<TakeScheme>("HzTakeSchemeForBatch");
    if (!take) return Fail(L"the heating module has no entry for the scheme's data");
    if (!scheme.problem.IsEmpty()) Warn(L"Strangschema: " + scheme.problem);
    const int refused =
        take(scheme.catalogueKey.GetString(), scheme.catalogueText.GetString(), scheme.settings.GetString(),
             scheme.generator.GetString(), scheme.supply, scheme.returnTemperature);
    if (refused & 1) Warn(L"Strangschema: the heating module refused the catalogue " + scheme.catalogueKey);
    if (refused & 2) Warn(L"Strangschema: the heat generator took no design temperatures");
    CString line;
    line.Format(L"Strangschema übergeben: Katalog \"%s\", Erzeuger %.1f/%.1f °C", scheme.catalogueKey.GetString(),
                scheme.supply, scheme.returnTemperature);
    Say(line);
  }

  Say(L"Heizungsnetz erfassen: " + FileName(drawing));
  int counts[4] = {};
  const int captured = RunCaptureEntry(capture, folder, counts, L"Netzliste_Heizung.txt");
  if (captured < 0) return Fail(L"the heating module could not write Netzliste_Heizung.txt or errlog.txt");
  // A drawing without a heating network is refused as the other runners refuse theirs.
  if (captured != 1) {
    if (CString layers = EmptyHeatingLayers(*CadInterface::Get()); !layers.IsEmpty())
      return Fail(FileName(drawing) + L": no heating network in the drawing (layers " + layers + L")");
  }
  // The design of flows and temperatures, before the listings that show its results.
  if (captured == 1) {
    using Design = int (*)(const wchar_t*);
    const auto design = session.entry<Design>("HzDesignForBatch");
    const int designed = design ? design(folder.GetString()) : -1;
    if (designed < 0) return Fail(L"the heating module could not write Auslegung_Heizung.txt");
    Say(designed == 1 ? L"Auslegung: Auslegung_Heizung.txt"
                      : L"Auslegung nicht ausgeführt (fehlende Auslegungstemperaturen): Auslegung_Heizung.txt");
  }
  // The plant room: generators, couplings, safety valves and expansion vessels.
  using PlantListing = int (*)(const wchar_t*);
  if (const auto plant = session.entry<PlantListing>("HzPlantListingForBatch")) {
    if (plant(folder.GetString()) < 0) return Fail(L"the heating module could not write Erzeuger_Heizung.txt");
    Say(L"Erzeuger und Anlagenteile: Erzeuger_Heizung.txt");
  }
  using Radiators = bool (*)(const wchar_t*);
  if (const auto radiators = session.entry<Radiators>("HzRadiatorsForBatch")) {
    if (!radiators(folder.GetString())) return Fail(L"the heating module could not write Heizkoerper_Heizung.txt");
    Say(L"Heizkörperliste: Heizkoerper_Heizung.txt");
  }
  if (captured == 1) {
    using PipeListing = int (*)(const wchar_t*);
    const auto pipes = session.entry<PipeListing>("HzPipeListingForBatch");
    if (!pipes || pipes(folder.GetString()) != 1) return Fail(L"the heating module could not write Rohre_Heizung.txt");
    Say(L"Rohre und Formteile: Rohre_Heizung.txt");
  }

  // The calculation as the desktop drives it: the module object's runCalculation, the results
  // written back into the drawing.
  int calculated = 0, written = 0;
  if (captured == 1) {
    using Calculation = int (*)(const wchar_t*, int*);
    const auto calculation = session.entry<Calculation>("HzCalculationForBatch");
    if (!calculation) return Fail(L"the heating module has no calculation entry");
    Say(L"Heizungsnetz berechnen (Modulobjekt KDNETHEIZUNG2_PTR)");
    AfxSetBatchLogSink(StepLine);
    calculated = calculation(folder.GetString(), &written);
    BatchLogLines::Restore();
    if (calculated < 0)
      return Fail(L"the heating module could not write Bemessung_Heizung.txt, results.txt or errlog.txt");
    Say(calculated == 1 ? L"Bemessung: Bemessung_Heizung.txt, Ergebnisse: results.txt"
                        : L"Bemessung nicht ausgeführt: Bemessung_Heizung.txt, Berichte in errlog.txt");
    // The valves with their catalogue models, kv values, settings and losses after the calculation.
    using ValveListing = int (*)(const wchar_t*);
    const auto valves = session.entry<ValveListing>("HzValveListingForBatch");
    if (!valves || valves(folder.GetString()) != 1)
      return Fail(L"the heating module could not write Armaturen_Heizung.txt");
    Say(L"Armaturen: Armaturen_Heizung.txt");
    using SubnetListing = int (*)(const wchar_t*);
    if (const auto subnets = session.entry<SubnetListing>("HzSubnetListingForBatch")) {
      if (subnets(folder.GetString()) != 1) return Fail(L"the heating module could not write Teilnetze_Heizung.txt");
      Say(L"Teilnetze: Teilnetze_Heizung.txt");
    }
    if (const auto stations = session.entry<SubnetListing>("HzStationListingForBatch")) {
      if (stations(folder.GetString()) != 1) return Fail(L"the heating module could not write Stationen_Heizung.txt");
      Say(L"Stationen: Stationen_Heizung.txt");
    }
    if (calculated == 1) {
      if (int rc = PrintHeatingOutputs(session, folder)) return rc;
      // The sections' labels into the drawing that is saved, as the label command places them.
      using Label = int (*)();
      const auto label = session.entry<Label>("HzLabelForBatch");
      AfxSetBatchLogSink(StepLine);
      const int labelled = label ? label() : -1;
      BatchLogLines::Restore();
      if (labelled != 1) return Fail(L"the heating module could not label the calculated network");
      Say(L"Beschriftung: die Teilstrecken des Vorlaufs");
    }
  }

  int errors = 0, warnings = 0;
  for (const ReportEntry& r : reports) {
    errors += r.kind == 1;
    warnings += r.kind == 2;
  }
  CString line;
  line.Format(L"Berichte von Erfassung und Berechnung: %d, davon %d Fehler, %d Warnungen",
              static_cast<int>(reports.size()), errors, warnings);
  Say(line);
  SummarizeReports(*CadInterface::Get(), reports);

  CString saved;
  if (CString why = session.save(folder, drawing, &saved); !why.IsEmpty()) return Fail(why);
  if (captured != 1) {
    Warn(FileName(drawing) + L": the heating network was not captured; its reports are in errlog.txt");
    return kNotSized;
  }
  if (calculated != 1) {
    Warn(FileName(drawing) + L": the heating network was not calculated; its reports are in errlog.txt");
    return kNotSized;
  }
  if (written != 1) {
    Warn(FileName(drawing) + L": the results could not be written into the drawing; it was saved as it was");
    return kNotSized;
  }
  if (int checked = CheckSavedHeatingResults(Join(folder, L"Bemessung_Heizung.txt"), saved)) return checked;
  // Results with errors are no success: the run's outputs are written, the status says so. The
  // main job's contract is its outputs: there the reports are its warnings.
  if (errors > 0) {
    CString text;
    text.Format(L"%s: capture and calculation reported %d %s; see errlog.txt", FileName(drawing).GetString(), errors,
                errors == 1 ? L"error" : L"errors");
    Warn(text);
    return example ? 0 : kNotSized;
  }
  return 0;
}

}  // namespace vxbatch
