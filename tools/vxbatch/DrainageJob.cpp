// The drainage job of the runner: the host loads the drainage module by its system name before
// the CAD bridge, the drawing is opened, the module started with its help word and its network
// captured through the module's C entry for batch runs. The runner links no part of the module.
#include "DrainageJob.h"

#include <afx/ui/driver.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "BatchLog.h"
#include "DrainageReport.h"
#include "Files.h"
#include "ModuleSession.h"
#include "RunOptions.h"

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

}  // namespace

int RunDrainage(const CString& drawing, const CString& folder) {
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

  // The calculation of the captured network, as the module's calculation command runs it.
  using SizingEntry = int (*)(const wchar_t*, int*);
  int sized = 0, sizing[3] = {};
  if (captured == 1) {
    const auto size = session.entry<SizingEntry>("AwSizingForBatch");
    if (!size) return Fail(L"the drainage module has no sizing entry");
    Say(L"Abwassernetz bemessen");
    sized = size(folder.GetString(), sizing);
    if (sized < 0) return Fail(L"the drainage module could not write Bemessung_Abwasser.txt");
    if (sized == 1)
      if (CString why = PrintDrainageReport(session, folder); !why.IsEmpty()) return Fail(why);
  }

  if (CString why = session.save(folder, drawing); !why.IsEmpty()) return Fail(why);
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
  if (sized != 1) {
    CString line;
    line.Format(L"%s: %d drainage %s not sized; see Bemessung_Abwasser.txt", FileName(drawing).GetString(), sizing[0],
                sizing[0] == 1 ? L"installation was" : L"installations were");
    Warn(line);
    return kNotSized;
  }
  return 0;
}

}  // namespace vxbatch
