// The drinking-water module in the drawing step of the main job: loaded
// into the host before the CAD bridge (which binds it), started with its
// help word, and the variables its settings load defines checked in the
// saved drawing.
#pragma once

#include <afx/string.h>

#include <memory>

class AcDbDatabase;
class CADWrapper;

namespace vxbatch {

// Opens a drawing in the host under the name `doc` (HostBridgeInterface::openDwg); what the
// reader skipped or mended goes to standard error as warnings, with the file and the line.
bool OpenDrawing(const wchar_t* doc, const CString& drawing);

// Loads the module by its system name; an empty text when done, else why not.
CString LoadPotableModule();
// Loads the CAD bridge; an error text when it does not load.
CString LoadCadBridge();
// Calls the module's startCommand("1988HILFE") as the bridge does; the
// module's lines (edition, title, standard, pipe systems) go to the job's
// log. An empty text when the module answered 1.
CString StartPotableModule(CADWrapper& cad);
// The variables that the settings load defines, in a drawing read back.
CString CheckPotableVariables(CADWrapper& cad);

// Starts the host, loads the module and the CAD bridge before the drawing (it may hold objects of
// the classes they register), opens the drawing under the name `doc` and starts the module; `cad`
// takes the bridge's wrapper. With `read` the drawing is that database, read before and standing
// for the file `drawing`, which is not read. An empty text when done, else why not.
CString OpenWithPotableModule(const wchar_t* doc, const CString& drawing, CADWrapper*& cad,
                              std::unique_ptr<AcDbDatabase> read = nullptr);

// The host of a step with the bridge loaded: its module data are released and
// the host shut down on every way out.
class HostSession {
 public:
  HostSession() = default;
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;
  ~HostSession();
  // For the process's last step: the module data, the drawings and the modules stay as they are
  // (freeing them writes nothing) and the process ends by EndProcess. Under a sanitizer the full
  // teardown stays, for its leak check.
  void leaveToExit();

 private:
  bool m_left = false;
};

// Whether a session left its teardown to the exit.
bool TeardownLeftToExit();
// The end of the process when a session left its teardown: the standard streams flushed, then the
// exit without the static destructors (the handlers of at_quick_exit run).
[[noreturn]] void EndProcess(int rc);

}  // namespace vxbatch
