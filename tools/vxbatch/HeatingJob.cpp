// The heating job of the runner: the host loads the heating module by its system name before
// the CAD bridge, the drawing is opened, the module started with its help word and its network
// captured through the module's C entry for batch runs, which writes the listing and the
// reports into the output folder. The runner links no part of the heating module.

#include "HeatingJob.h"

#include <HostBridge/HostBridgeInterface.h>
#include <afx/library.h>
#include <afx/ui/driver.h>
#include <corebase/InstallRoot.h>
#include <deskhost/ModuleHost.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/TecUtils.h>

#include <filesystem>

#include "BatchLog.h"
#include "Files.h"
#include "PotableJob.h"
#include "RunOptions.h"

namespace fs = std::filesystem;

namespace vxbatch {
namespace {

constexpr const wchar_t* kDoc = L"Heizung";
constexpr const wchar_t* kModule = L"Rodevuze Heizung\\heatnet_100x32.dll";
constexpr const wchar_t* kLibrary = L"heatnet_100x32.dll";
constexpr const wchar_t* kRoot = L"Installation";
constexpr const wchar_t* kTecFile = L"Rodevuze Heating/Support/Heizung.tec";

// The host with the module and the bridge: the drawing and the host go on every way out.
class HeatingSession {
 public:
  HeatingSession() = default;
  HeatingSession(const HeatingSession&) = delete;
  HeatingSession& operator=(const HeatingSession&) = delete;
  ~HeatingSession() {
    if (m_opened) HostBridgeInterface::deleteDb(kDoc);
    CBlockNameMapper::releaseAll();
    TecUtils::releaseAll();
    HostBridgeInterface::uninitHostBridge();
    vxInstall::SetInstallRoot(L"");
  }
  void opened() { m_opened = true; }

 private:
  bool m_opened = false;
};

template <class F>
F Entry(const char* name) {
  HMODULE module = ::GetModuleHandle(kLibrary);
  return module ? reinterpret_cast<F>(::GetProcAddress(module, name)) : nullptr;
}

// A fresh copy of the installation root in the folder, made the current root.
CString UseFreshInstallation(const CString& folder) {
  CString from = vxInstall::GetInstallRoot();
  from.Replace(L'\\', L'/');
  if (!fs::exists(fs::path(Native(from)) / Native(kTecFile)))
    return L"the installation root " + from + L" has no heating technical data (" + kTecFile + L")";
  const fs::path target = fs::path(Native(folder)) / Native(kRoot);
  std::error_code ec;
  fs::copy(Native(from), target, fs::copy_options::recursive, ec);
  if (ec) return L"cannot copy the installation root " + from + L": " + Reason(ec.value());
  vxInstall::SetInstallRoot(Join(folder, kRoot) + L"/");
  return CString();
}

}  // namespace

int RunHeating(const CString& drawing, const CString& folder) {
  if (CString error = CheckInputFile(drawing); !error.IsEmpty()) return Fail(error);
  if (CString error = UseFreshInstallation(folder); !error.IsEmpty()) return Fail(error);
  Say(L"Installation für die Erfassung: " + CString(kRoot));

  HeatingSession session;
  if (!HostBridgeInterface::initHostBridge(true, CString())) return Fail(L"the CAD host does not start");
  if (CString why = deskhost::LoadCadModule(kModule); !why.IsEmpty())
    return Fail(L"cannot load the heating module: " + why);
  Say(L"Heizungsmodul geladen");
  if (CString why = LoadCadBridge(); !why.IsEmpty()) return Fail(why);
  if (!OpenDrawing(kDoc, drawing)) return Fail(L"cannot open the drawing: " + HostBridgeInterface::lastError());
  session.opened();
  if (!CadInterface::Get()) return Fail(L"the CAD bridge did not register its wrapper");

  using StartCommand = int (*)(const wchar_t*, const wchar_t*);
  using Capture = int (*)(const wchar_t*, int*);
  const auto start = Entry<StartCommand>("startCommand");
  const auto capture = Entry<Capture>("HzCaptureForBatch");
  if (!start || !capture) return Fail(L"the heating module has no command entry");
  AfxSetBatchLogSink(StepLine);
  const int started = start(L"HEIZHILFE", L"h");
  BatchLogLines::Restore();
  if (started != 1) return Fail(L"the heating module did not start (HEIZHILFE answered 0)");
  Say(L"Heizungsmodul: HEIZHILFE ausgeführt");

  Say(L"Heizungsnetz erfassen: " + FileName(drawing));
  int counts[4] = {};
  AfxSetBatchLogSink(StepLine);
  const int captured = capture(folder.GetString(), counts);
  BatchLogLines::Restore();
  if (captured < 0) return Fail(L"the heating module could not write Netzliste_Heizung.txt or errlog.txt");
  CString line;
  line.Format(L"Erfassung: %d %s, davon %d Fehler", counts[0], counts[0] == 1 ? L"Bericht" : L"Berichte", counts[1]);
  Say(line);
  if (captured == 1) {
    line.Format(L"Netz erfasst: %d Anlagen, %d Teilstrecken", counts[2], counts[3]);
    Say(line);
  }
  Say(L"Netzliste und Berichte: Netzliste_Heizung.txt, errlog.txt");
  // The design of flows and temperatures, before the listings that show its results.
  if (captured == 1) {
    using Design = int (*)(const wchar_t*);
    const auto design = Entry<Design>("HzDesignForBatch");
    const int designed = design ? design(folder.GetString()) : -1;
    if (designed < 0) return Fail(L"the heating module could not write Auslegung_Heizung.txt");
    Say(designed == 1 ? L"Auslegung: Auslegung_Heizung.txt"
                      : L"Auslegung nicht ausgeführt (fehlende Auslegungstemperaturen): Auslegung_Heizung.txt");
  }
  // The plant room: generators, couplings, safety valves and expansion vessels.
  using PlantListing = int (*)(const wchar_t*);
  if (const auto plant = Entry<PlantListing>("HzPlantListingForBatch")) {
    if (plant(folder.GetString()) < 0) return Fail(L"the heating module could not write Erzeuger_Heizung.txt");
    Say(L"Erzeuger und Anlagenteile: Erzeuger_Heizung.txt");
  }
  using Radiators = bool (*)(const wchar_t*);
  if (const auto radiators = Entry<Radiators>("HzRadiatorsForBatch")) {
    if (!radiators(folder.GetString())) return Fail(L"the heating module could not write Heizkoerper_Heizung.txt");
    Say(L"Heizkörperliste: Heizkoerper_Heizung.txt");
  }
  if (captured == 1) {
    using PipeListing = int (*)(const wchar_t*);
    const auto pipes = Entry<PipeListing>("HzPipeListingForBatch");
    if (!pipes || pipes(folder.GetString()) != 1) return Fail(L"the heating module could not write Rohre_Heizung.txt");
    Say(L"Rohre und Formteile: Rohre_Heizung.txt");
  }

  CString saved = Join(folder, FileName(drawing));
  if (saved.Right(4).CompareNoCase(L".dxf") != 0) saved += L".dxf";
  if (!HostBridgeInterface::saveDbToDwg(kDoc, saved))
    return Fail(L"cannot save the drawing: " + HostBridgeInterface::lastError());
  Say(L"Zeichnung mit Markierungen und Berichten gespeichert: " + FileName(saved));
  if (captured != 1) {
    Warn(FileName(drawing) + L": the heating network was not captured; its reports are in errlog.txt");
    return kNotSized;
  }
  return 0;
}

}  // namespace vxbatch
