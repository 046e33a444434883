// The gas job of the runner: the host loads the gas module by its system name before the CAD
// bridge, the drawing is opened, the module started with its help word and its network captured
// through the module's C entry for batch runs. The runner links no part of the gas module.
#include "GasJob.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <HostBridge/HostBridgeInterface.h>
#include <afx/ui/driver.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "BatchLog.h"
#include "DrawingSettings.h"
#include "Files.h"
#include "ModuleSession.h"
#include "RunOptions.h"
#include "SavedResults.h"

namespace vxbatch {
namespace {

constexpr const wchar_t* kDoc = L"Gas";
constexpr const wchar_t* kModule = L"Rodevuze Gas\\gaspipe_100x32.dll";
constexpr const wchar_t* kLibrary = L"gaspipe_100x32.dll";
constexpr const wchar_t* kTecFile = L"Rodevuze Gas/Support/Gas.tec";

// The gas layers of the drawing: pipes (network layer set 13) and symbols (set 12), as the module
// looks for them.
void GasLayers(CADWrapper& cad, CStringList& layers) {
  cad.getNetworkLayerNames(13, layers, false);
  cad.getNetworkLayerNames(12, layers, false);
}

CString LayerText(const CStringList& layers) {
  CString text;
  for (POSITION pos = layers.GetHeadPosition(); pos;) {
    if (!text.IsEmpty()) text += L", ";
    text += layers.GetNext(pos);
  }
  return text;
}

// The bill of material of the whole network as text, spreadsheet and tender files.
int WriteGasBill(ModuleSession& session, const CString& folder) {
  using Bill = int (*)(const wchar_t*, int*);
  const auto bill = session.entry<Bill>("GsBillForBatch");
  if (!bill) return Fail(L"the gas module has no bill entry");
  int counts[5] = {};
  AfxSetBatchLogSink(StepLine);
  const int billed = bill(folder.GetString(), counts);
  BatchLogLines::Restore();
  if (billed != 1) return Fail(L"the gas bill of material was not written into " + folder);
  CString line;
  line.Format(L"Stückliste: %d Positionen: Stueckliste_Gas.xlsx, .txt, .asd (%d), .d81 (%d), .ugs (%d)", counts[1],
              counts[2], counts[3], counts[4]);
  Say(line);
  return 0;
}

// Each report of the network on its own line with its element (handle, block, position), as
// errlog.txt has it: errors and warnings on standard error, hints on standard output, in their
// order. The lines for standard error not yet written are kept: a long list goes out in few
// writes, not one a line.
class ReportLines {
 public:
  ReportLines() = default;
  ~ReportLines() { flush(); }
  ReportLines(const ReportLines&) = delete;
  ReportLines& operator=(const ReportLines&) = delete;

  // The module's sink: the context is the run's lines.
  static void Take(void* context, int kind, const wchar_t* text) {
    if (context) static_cast<ReportLines*>(context)->take(kind, text);
  }

  void flush() {
    if (m_held.empty()) return;
    std::fputs(m_held.c_str(), stderr);
    m_held.clear();
  }

 private:
  void take(int kind, const wchar_t* text) {
    const CString line = text ? CString(text) : CString();
    if ((kind == 0 || kind == 1) && !HeldWarnings::Holding()) {
      std::fflush(stdout);
      m_held += (kind == 0 ? "vxbatch: error: " : "vxbatch: warning: ") + Shown(line) + "\n";
      if (m_held.size() >= (1u << 20)) flush();
      return;
    }
    flush();
    ShowReportLine(kind, line);
  }

  std::string m_held;
};

// A drawing that does not say how its heights run (VX3D_ZEICHNUNGSTYP) is a floor plan with its
// heights in z when an element on the gas layers leaves z = 0: it is read as 3D and the type is
// stored, as the drinking-water run does. One that lies wholly at z = 0 stays a riser scheme.
CString TakeGasDrawingType(CADWrapper& cad, const CStringArray& elements) {
  constexpr const wchar_t* kVar = L"VX3D_ZEICHNUNGSTYP";
  int type = 1;
  if (cad.getIntVariable(CADWrapper::MODULE_GAS, kVar, type, 2)) return CString();
  bool heights = false;
  for (INT_PTR i = 0; i < elements.GetSize() && !heights; ++i) {
    vxBasePoint3dArray points;
    cad.getObjectPoints(elements[i], points);
    vxBasePoint3d at;
    double rotation = 0.0;
    if (cad.getInsertionPoint(elements[i], at, rotation)) points.Add(at);
    for (INT_PTR k = 0; k < points.GetSize() && !heights; ++k) heights = std::fabs(points[k].z) > 1e-9;
  }
  if (!heights) return CString();
  if (!cad.storeIntVariable(CADWrapper::MODULE_GAS, kVar, 2, 0))
    return CString(L"cannot store the drawing variable ") + kVar;
  Say(L"Zeichnungstyp: 3D (VX3D_ZEICHNUNGSTYP 2, nicht angegeben: die Elemente haben z-Werte); Höhe = z");
  return CString();
}

void PrintGasReports(ModuleSession& session) {
  using Lines = int (*)(void (*)(void*, int, const wchar_t*), void*);
  ReportLines printed;
  if (const auto lines = session.entry<Lines>("GsReportLinesForBatch")) lines(ReportLines::Take, &printed);
  printed.flush();
}

}  // namespace

// The gas job: the drawing captured and calculated by the gas module, its reports and results written,
// the cover's project data set, the sections labelled and the drawing saved; the exit status.
int RunGas(const CString& drawing, const CString& folder) {
  if (CString error = CheckInputFile(drawing); !error.IsEmpty()) return Fail(error);
  if (CString error = UseFreshInstallation(folder, kTecFile, L"gas"); !error.IsEmpty()) return Fail(error);
  Say(L"Installation für die Erfassung: Installation");

  ModuleSession session(kDoc, kLibrary);
  if (CString why = session.open(kModule, drawing, L"gas"); !why.IsEmpty()) return Fail(why);
  Say(L"Gasmodul geladen");

  using StartCommand = int (*)(const wchar_t*, const wchar_t*);
  using Capture = int (*)(const wchar_t*, int*);
  const auto start = session.entry<StartCommand>("startCommand");
  const auto capture = session.entry<Capture>("GsCaptureForBatch");
  if (!start || !capture) return Fail(L"the gas module has no command entry");
  AfxSetBatchLogSink(StepLine);
  const int started = start(L"VADARURAZOVHILFE", L"g");
  BatchLogLines::Restore();
  if (started != 1) return Fail(L"the gas module did not start (VADARURAZOVHILFE answered 0)");
  Say(L"Gasmodul: VADARURAZOVHILFE ausgeführt");
  // The gas layers are known once the module has started.
  CADWrapper& cad = *CadInterface::Get();
  CStringList layers;
  GasLayers(cad, layers);
  CStringArray elements;
  if (layers.IsEmpty() || !cad.getModelSpaceObjectsOnLayers(layers, elements) || elements.IsEmpty())
    return Fail(FileName(drawing) + L": no gas network in the drawing (" +
                (layers.IsEmpty() ? CString(L"no gas layers: pipes go on layers like EG__G__ROHRE_GAS, components on "
                                            L"layers like EG__G__SYMBOLE_GAS")
                                  : L"nothing on the gas layers " + LayerText(layers)) +
                L")");

  if (CString why = TakeGasDrawingType(cad, elements); !why.IsEmpty()) return Fail(why);
  Say(L"Gasnetz erfassen: " + FileName(drawing));
  int counts[4] = {};
  const int captured = RunCaptureEntry(capture, folder, counts, L"Netzliste_Gas.txt");
  if (captured < 0) return Fail(L"the gas module could not write Netzliste_Gas.txt or errlog.txt");

  if (captured != 1 || counts[1] > 0) {
    PrintGasReports(session);
    if (CString why = session.save(folder, drawing); !why.IsEmpty()) return Fail(why);
    if (captured != 1) {
      Warn(FileName(drawing) + L": the gas network was not captured; its reports are in errlog.txt");
      return kNotSized;
    }
    CString line;
    line.Format(L"%s: the capture reported %d %s; see errlog.txt", FileName(drawing).GetString(), counts[1],
                counts[1] == 1 ? L"error" : L"errors");
    Warn(line);
    return kNotSized;
  }

  // The calculation of every installation, as the module's calculation command runs it.
  using Calculate = int (*)(const wchar_t*, int*);
  const auto calculate = session.entry<Calculate>("GsCalculateForBatch");
  if (!calculate) return Fail(L"the gas module has no calculation entry");
  Say(L"Gasnetz berechnen: " + FileName(drawing));
  int results[2] = {};
  const int calculated = calculate(folder, results);
  if (calculated < 0) return Fail(L"the gas module could not write Bemessung_Gas.txt or errlog.txt");
  PrintGasReports(session);
  if (calculated != 1) {
    if (CString why = session.save(folder, drawing); !why.IsEmpty()) return Fail(why);
    CString line;
    line.Format(L"%s: the gas network was not calculated (%d %s); see errlog.txt", FileName(drawing).GetString(),
                results[1], results[1] == 1 ? L"error" : L"errors");
    Warn(line);
    return kNotSized;
  }
  Say(L"Bemessung: Bemessung_Gas.txt");

  // The reports of the procedure, then the results into the drawing, as the desktop prints and
  // writes them.
  using Report = int (*)(const wchar_t*, const wchar_t*, const wchar_t*);
  using WriteResults = int (*)(wchar_t*, int);
  const auto report = session.entry<Report>("GsReportForBatch");
  const auto write = session.entry<WriteResults>("GsWriteResultsForBatch");
  if (!report || !write) return Fail(L"the gas module has no report or write-back entry");
  // The cover's project data, as the project dialog stores them.
  if (CString why = StoreRunProjectData(cad, L"gas"); !why.IsEmpty()) return Fail(why);
  const CString pdf = Join(folder, L"Bericht_Gas.pdf");
  AfxSetBatchLogSink(StepLine);
  const int printed = report(pdf.GetString(), Join(folder, L"Bericht_Gas.png").GetString(),
                             Join(folder, L"Bericht_Gas.txt").GetString());
  BatchLogLines::Restore();
  if (printed != 1) return Fail(L"the gas report was not written: " + pdf);
  Say(L"Bericht gedruckt: Bericht_Gas.pdf, Seite 1 als Bericht_Gas.png, Textexport Bericht_Gas.txt");
  if (int rc = WriteGasBill(session, folder)) return rc;
  wchar_t refused[256] = {};
  if (write(refused, 256) != 1)
    return Fail(FileName(drawing) + L": the results could not be written into the drawing (element " +
                CString(refused) + L"); the drawing was not saved");
  Say(L"Ergebnisse in die Zeichnung geschrieben");
  // The sections labelled as the label command places them, at the drawing's scale.
  using Label = int (*)(int*);
  const auto label = session.entry<Label>("GsLabelForBatch");
  if (!label) return Fail(L"the gas module has no labelling entry");
  int labelled[2] = {};
  AfxSetBatchLogSink(StepLine);
  const int placed = label(labelled);
  BatchLogLines::Restore();
  // A network without a section to label (no pipes, or the drawing's label filter) is saved
  // without labels; the run says so.
  if (placed != 1) {
    Warn(FileName(drawing) + L": the gas labelling placed no label");
  } else {
    CString line;
    line.Format(L"Beschriftung: %d Beschrifter an %d Teilstrecken", labelled[1], labelled[0]);
    Say(line);
  }
  CString saved;
  if (CString why = session.save(folder, drawing, &saved); !why.IsEmpty()) return Fail(why);
  // The listing's values against the drawing just saved, in the host's database it was written from.
  if (int checked = CheckSavedResults(Join(folder, L"Bemessung_Gas.txt"), HostBridgeInterface::getDb(kDoc), saved,
                                      {{L"Rohr ", L"DN ", L"VX_GS_LEG_DN", 0.0, L"Rohre"},
                                       {L"Verbraucher ", L"", L"VX_GS_DESIGN_LOAD", 0.005, L"Verbraucher"}}))
    return checked;
  // Results with errors are no success: every output is written, the status says so.
  if (results[1] > 0) {
    CString line;
    line.Format(L"%s: capture and calculation reported %d %s; see errlog.txt", FileName(drawing).GetString(),
                results[1], results[1] == 1 ? L"error" : L"errors");
    Warn(line);
    return kNotSized;
  }
  return 0;
}

}  // namespace vxbatch
