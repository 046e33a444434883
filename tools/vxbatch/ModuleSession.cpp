// The host and module of one job of the runner, and its fresh installation root.
#include "ModuleSession.h"

#include <HostBridge/HostBridgeInterface.h>
#include <afx/ui/driver.h>
#include <corebase/InstallRoot.h>
#include <deskhost/ModuleHost.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/TecUtils.h>

#include <filesystem>

#include "BatchLog.h"
#include "DrawingSettings.h"
#include "Files.h"
#include "PotableJob.h"

namespace fs = std::filesystem;

namespace vxbatch {

namespace {
constexpr const wchar_t* kRoot = L"Installation";
}

// Runs after a failed open() too, so the host is shut down whichever step stopped it. The drawing
// goes first, while the host that holds it still stands.
ModuleSession::~ModuleSession() {
  if (m_opened) HostBridgeInterface::deleteDb(m_doc);
  CBlockNameMapper::releaseAll();
  TecUtils::releaseAll();
  HostBridgeInterface::uninitHostBridge();
  // Undoes the redirection made by UseFreshInstallation, so the process no longer points into this
  // job's output folder.
  vxInstall::SetInstallRoot(L"");
}

CString ModuleSession::open(const wchar_t* modulePath, const CString& drawing, const wchar_t* what) {
  if (!HostBridgeInterface::initHostBridge(true, CString())) return L"the CAD host does not start";
  // The module comes before the bridge, which binds it, and both before the drawing, which may
  // hold objects of classes they register.
  if (CString why = deskhost::LoadCadModule(modulePath); !why.IsEmpty())
    return CString(L"cannot load the ") + what + L" module: " + why;
  if (CString why = LoadCadBridge(); !why.IsEmpty()) return why;
  if (!OpenDrawing(m_doc, drawing)) return L"cannot open the drawing: " + HostBridgeInterface::lastError();
  // Set only once the drawing is open, so the destructor deletes it even when a later step here
  // fails.
  m_opened = true;
  if (!CadInterface::Get()) return L"the CAD bridge did not register its wrapper";
  // The settings of "--set" before the module starts and captures.
  return WriteRunSettings(*CadInterface::Get());
}

CString ModuleSession::save(const CString& folder, const CString& drawing, CString* path) {
  CString saved = Join(folder, FileName(drawing));
  // The ending is appended, not exchanged: "Haus.dwg" becomes "Haus.dwg.dxf", while "Haus.DXF"
  // stays as it is.
  if (saved.Right(4).CompareNoCase(L".dxf") != 0) saved += L".dxf";
  // Filled before the save is tried, so it holds the name even when saving fails.
  if (path) *path = saved;
  if (!HostBridgeInterface::saveDbToDwg(m_doc, saved))
    return L"cannot save the drawing: " + HostBridgeInterface::lastError();
  Say(L"Zeichnung mit Markierungen und Berichten gespeichert: " + FileName(saved));
  return CString();
}

int RunCaptureEntry(CaptureEntry capture, const CString& folder, int counts[4], const wchar_t* listing) {
  AfxSetBatchLogSink(StepLine);
  const int captured = capture(folder.GetString(), counts);
  // Restored before the answer is looked at, so a failed capture does not leave the log
  // redirected.
  BatchLogLines::Restore();
  if (captured < 0) return captured;
  CString line;
  line.Format(L"Erfassung: %d %s, davon %d Fehler", counts[0], counts[0] == 1 ? L"Bericht" : L"Berichte", counts[1]);
  Say(line);
  // The last two counts are reported only for a captured network; an answer of 0 still gives the
  // report line and the listing line.
  if (captured == 1) {
    line.Format(L"Netz erfasst: %d Anlagen, %d Teilstrecken", counts[2], counts[3]);
    Say(line);
  }
  Say(CString(L"Netzliste und Berichte: ") + listing + L", errlog.txt");
  return captured;
}

CString UseFreshInstallation(const CString& folder, const wchar_t* tecFile, const wchar_t* what) {
  CString from = vxInstall::GetInstallRoot();
  from.Replace(L'\\', L'/');
  // Checked before anything is copied: a wrong root leaves the output folder and the current root
  // untouched.
  if (!fs::exists(fs::path(Native(from)) / Native(tecFile)))
    return L"the installation root " + from + L" has no " + what + L" technical data (" + tecFile + L")";
  const fs::path target = fs::path(Native(folder)) / Native(kRoot);
  if (CString failed = CopyFolderChecked(fs::path(Native(from)).lexically_normal().string(), target.string());
      !failed.IsEmpty())
    return L"cannot copy the installation root " + from + L": " + failed;
  // Switched only after the whole copy succeeded; until then the old root stays current.
  vxInstall::SetInstallRoot(Join(folder, kRoot) + L"/");
  return CString();
}

}  // namespace vxbatch
