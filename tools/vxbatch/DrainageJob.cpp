// The drainage job of the runner: the host loads the drainage module by its system name before
// the CAD bridge, the drawing is opened, the module started with its help word and its network
// captured through the module's C entry for batch runs. The runner links no part of the module.
#include "DrainageJob.h"

#include <HostBridge/HostBridgeInterface.h>
#include <afx/ui/driver.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "BatchLog.h"
#include "DrainageFixing.h"
#include "DrainageMaterial.h"
#include "DrainageReport.h"
#include "Files.h"
#include "ModuleObjectBill.h"
#include "ModuleSession.h"
#include "RunOptions.h"
#include "SavedResults.h"

namespace vxbatch {
namespace {

constexpr const wchar_t* kDoc = L"Abwasser";
constexpr const wchar_t* kModule = L"Rodevuze Abwasser\\drainnet_100x32.dll";
constexpr const wchar_t* kLibrary = L"drainnet_100x32.dll";
constexpr const wchar_t* kTecFile = L"Rodevuze Abwasser/Support/12056.tec";

// The drainage layers of the drawing: symbols (network layer set 9), waste-water pipes (10) and
// vent pipes (11), as the module looks for them.
void DrainageLayers(CADWrapper& cad, CStringList& layers) {
  for (int set : {9, 10, 11}) cad.getNetworkLayerNames(set, layers, false);
}

CString LayerText(const CStringList& layers) {
  CString text;
  for (POSITION pos = layers.GetHeadPosition(); pos;) {
    if (!text.IsEmpty()) text += L", ";
    text += layers.GetNext(pos);
  }
  return text;
}

// After the save: the write-back's outcome, the sizing's, then every pipe's DN of the listing in
// the host's database the drawing was just written from.
int CheckDrainageResults(const CString& drawing, const CString& folder, const CString& saved, int sized,
                         const int* sizing, const wchar_t* refused) {
  if (sizing[3] != 1) {
    Warn(FileName(drawing) + L": the results could not be written into the drawing (element " + CString(refused) +
         L"); it was saved as it was");
    return kNotSized;
  }
  if (int checked = CheckSavedResults(Join(folder, L"Bemessung_Abwasser.txt"), HostBridgeInterface::getDb(kDoc), saved,
                                      {{L"Rohr ", L"DN ", L"VX_WW_LEG_DN", 0.0, L"Rohre"}}))
    return checked;
  if (sized != 1) {
    CString line;
    line.Format(L"%s: %d drainage %s not sized; see Bemessung_Abwasser.txt", FileName(drawing).GetString(), sizing[0],
                sizing[0] == 1 ? L"installation was" : L"installations were");
    Warn(line);
    return kNotSized;
  }
  return 0;
}

// The sized network labelled by the module's label command (no dialog in this host), its roof-
// balance blocks updated and Beschriftung_Abwasser.txt written; 0 when done.
int LabelDrainage(ModuleSession& session, const CString& folder) {
  using LabelEntry = int (*)(const wchar_t*, int*);
  const auto label = session.entry<LabelEntry>("AwLabelForBatch");
  if (!label) return Fail(L"the drainage module has no labelling entry");
  int counts[3] = {};
  AfxSetBatchLogSink(StepLine);
  const int labelled = label(folder.GetString(), counts);
  BatchLogLines::Restore();
  if (labelled < 0) return Fail(L"the drainage module could not write Beschriftung_Abwasser.txt or errlog.txt");
  if (labelled == 0) return Fail(L"the drainage labelling placed no label; see errlog.txt");
  CString line;
  line.Format(L"Beschriftung: %d Beschrifter an %d Teilstrecken, Beschriftung_Abwasser.txt; %d Dachbilanz-Blöcke",
              counts[1], counts[0], counts[2]);
  Say(line);
  return 0;
}

// After the save: a copy of the drawing coloured by nominal size (<drawing>_Farben.dxf) with
// Farben_Abwasser.txt and Farblegende.png; the former colours come back afterwards.
int ColourDrainage(ModuleSession& session, const CString& drawing, const CString& folder) {
  using ColorEntry = int (*)(const wchar_t*, const wchar_t*);
  using ResetEntry = int (*)();
  const auto colour = session.entry<ColorEntry>("AwColorForBatch");
  const auto reset = session.entry<ResetEntry>("AwColorResetForBatch");
  if (!colour || !reset) return Fail(L"the drainage module has no colour entry");
  const int coloured = colour(folder.GetString(), L"CLR_DN");
  if (coloured < 0) return Fail(L"the drainage module could not write Farben_Abwasser.txt or Farblegende.png");
  if (coloured == 0) return Fail(L"no drainage pipe with a nominal size to colour");
  CString base = FileName(drawing);
  if (base.Right(4).CompareNoCase(L".dxf") == 0) base = base.Left(base.GetLength() - 4);
  const CString saved = Join(folder, (base + L"_Farben.dxf").GetString());
  const bool written = HostBridgeInterface::saveDbToDwg(kDoc, saved);
  reset();
  if (!written) return Fail(L"cannot save the coloured drawing: " + HostBridgeInterface::lastError());
  Say(L"Zeichnung nach Nennweite gefärbt gespeichert: " + FileName(saved) + L", Farben_Abwasser.txt");
  return 0;
}

// Each report of the run once on its own line with its element (handle, position), as
// errlog.txt has it: errors and warnings on standard error, notes on standard output.
void ReportLine(int kind, const wchar_t* text) { ShowReportLine(kind, text ? CString(text) : CString()); }

void PrintDrainageReports(ModuleSession& session) {
  using Lines = int (*)(void (*)(int, const wchar_t*));
  if (const auto lines = session.entry<Lines>("AwReportLinesForBatch")) lines(ReportLine);
}

}  // namespace

int RunDrainage(const CString& drawing, const CString& folder, const DrainageOptions& options) {
  if (CString error = CheckInputFile(drawing); !error.IsEmpty()) return Fail(error);
  if (CString error = UseFreshInstallation(folder, kTecFile, L"drainage"); !error.IsEmpty()) return Fail(error);
  Say(L"Installation für die Erfassung: Installation");

  ModuleSession session(kDoc, kLibrary);
  if (CString why = session.open(kModule, drawing, L"drainage"); !why.IsEmpty()) return Fail(why);
  Say(L"Abwassermodul geladen");

  using StartCommand = int (*)(const wchar_t*, const wchar_t*);
  const auto start = session.entry<StartCommand>("startCommand");
  const auto capture = session.entry<CaptureEntry>("AwCaptureForBatch");
  if (!start || !capture) return Fail(L"the drainage module has no command entry");
  AfxSetBatchLogSink(StepLine);
  const int started = start(L"12056HILFE", L"a");
  BatchLogLines::Restore();
  if (started != 1) return Fail(L"the drainage module did not start (12056HILFE answered 0)");
  Say(L"Abwassermodul: 12056HILFE ausgeführt");
  // The drainage layers are known once the module has started.
  CADWrapper& cad = *CadInterface::Get();
  CStringList layers;
  DrainageLayers(cad, layers);
  CStringArray elements;
  if (layers.IsEmpty() || !cad.getModelSpaceObjectsOnLayers(layers, elements) || elements.IsEmpty())
    return Fail(FileName(drawing) + L": no drainage network in the drawing (" +
                (layers.IsEmpty() ? CString(L"no drainage layers: waste-water pipes go on layers like "
                                            L"EG__S__ROHRE_SW, vent pipes and components on the drainage layers")
                                  : L"nothing on the drainage layers " + LayerText(layers)) +
                L")");

  Say(L"Abwassernetz erfassen: " + FileName(drawing));
  int counts[4] = {};
  const int captured = RunCaptureEntry(capture, folder, counts, L"Netzliste_Abwasser.txt");
  if (captured < 0) return Fail(L"the drainage module could not write Netzliste_Abwasser.txt or errlog.txt");

  // The calculation as the desktop drives it: the module object's runCalculation, the results
  // written back into the drawing.
  using SizingEntry = int (*)(const wchar_t*, int*, wchar_t*, int);
  int sized = 0, sizing[4] = {}, material = 0, fixing = 0;
  wchar_t refused[256] = {};
  if (captured == 1) {
    const auto size = session.entry<SizingEntry>("AwSizingForBatch");
    if (!size) return Fail(L"the drainage module has no sizing entry");
    Say(L"Abwassernetz bemessen (Modulobjekt KDNETABWASSER_PTR)");
    AfxSetBatchLogSink(StepLine);
    sized = size(folder.GetString(), sizing, refused, 256);
    BatchLogLines::Restore();
    if (sized < 0)
      return Fail(L"the drainage module could not write Bemessung_Abwasser.txt, results.txt or errlog.txt");
    Say(sized == 1 ? L"Bemessung: Bemessung_Abwasser.txt, Ergebnisse: results.txt"
                   : L"Bemessung unvollständig: Bemessung_Abwasser.txt, Berichte in errlog.txt");
    // The siphonic installations' listing, when the module has one.
    using SiphonicListingEntry = int (*)(const wchar_t*);
    if (const auto listing = session.entry<SiphonicListingEntry>("AwSiphonicListingForBatch");
        listing && listing(folder.GetString()) < 0)
      return Fail(L"the drainage module could not write Druckentwaesserung.txt");
    if (sized == 1) {
      material = RunDrainageMaterial(session, folder, drawing);
      if (material != 0 && material != kNotSized) return material;
      if (options.fixing && (fixing = RunDrainageFixing(session)) != 0 && fixing != kNotSized) return fixing;
      if (CString why = WriteDrainageBill(session, folder); !why.IsEmpty()) return Fail(why);
      if (CString why = WriteModuleObjectBill(L"KDNETABWASSER_PTR", folder, L"Stueckliste_Abwasser.tree");
          !why.IsEmpty())
        return Fail(why);
      if (CString why = PrintDrainageReport(session, folder); !why.IsEmpty()) return Fail(why);
      if (int rc = LabelDrainage(session, folder)) return rc;
    }
  }

  CString saved;
  if (CString why = session.save(folder, drawing, &saved); !why.IsEmpty()) return Fail(why);
  PrintDrainageReports(session);
  if (captured != 1) {
    Warn(FileName(drawing) + L": the drainage network was not captured; its reports are in errlog.txt");
    return kNotSized;
  }
  if (counts[1] > 0) {
    CString line;
    line.Format(L"%s: the capture reported %d %s; see errlog.txt", FileName(drawing).GetString(), counts[1],
                counts[1] == 1 ? L"error" : L"errors");
    Warn(line);
    return kNotSized;
  }
  const int checked = CheckDrainageResults(drawing, folder, saved, sized, sizing, refused);
  if (checked != 0) return checked;
  if (int rc = ColourDrainage(session, drawing, folder)) return rc;
  return material != 0 ? material : fixing;
}

}  // namespace vxbatch
