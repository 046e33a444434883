// The module host of the desktop and of the batch runner: the CAD-side
// libraries loaded into the CAD host, the extension modules bound by their
// entry and registered with the project, and the module objects reached by
// name. No windows.
#pragma once

#include <functional>
#include <vector>

#include <afx/string.h>
#include <afx/wintypes.h>

class CHtExtensionModule;
class CKdRnModuleExports;
class CProjekt;

namespace deskhost {

// Where the host's lines go (the program's log); none by default.
void SetLog(std::function<void(const CString&)> sink);
void Log(const CString& line);
// Where the host's progress lines go (the start-up picture): an untranslated
// text and the name that follows it; none by default.
void SetSplashText(std::function<void(const CString& text, const CString& name)> sink);

// One CAD-side library: its name below the base folder, suffix and extension,
// and whether the CAD host loads it (else a plain library load).
struct CadSideModule {
  const wchar_t* name;
  const wchar_t* suffix;  // "_2k3x32" or "_100x32"
  const wchar_t* extension;
  bool throughHost;
};
const std::vector<CadSideModule>& CadSideModules();

// The base folder of the CAD-side libraries: "..\CAD\" beside the program
// folder, else "CAD\" below it, else "..\ProgTX\"; normalised, with a
// trailing backslash.
CString CadSideBaseFolder(const CString& programFolder);
// The library's full name below the base folder.
CString CadSidePath(const CString& base, const CadSideModule& module);

// Loads one library into the CAD host (HostBridgeInterface::loadCadModule);
// the log names it as loaded or missing. An empty text when loaded, else why
// not.
CString LoadCadModule(const CString& path);
// Walks the CAD-side list; a library that does not load is logged and
// skipped. The number loaded.
int LoadCadSideModules(const CString& programFolder);

// The entries of an extension module.
using ModuleEntry = CHtExtensionModule* (*)();
// Loads an extension-module library and registers the object its entry
// ("_VexaroHTFunc10@0", else "VexaroHTFunc10") answers. A library that
// exists but does not load is reported ("Error Loading File"); a missing one,
// one without the entry, or an entry that answers null or throws is logged.
bool LoadExtensionModule(const CString& path, CProjekt& project);
// The calculation modules of this system, in list order, by their entry
// names; the maker's other entries come from `configured` (empty here).
std::vector<CString> CalculationModuleNames(const std::vector<CString>& configured = {});
// Loads every calculation module from `folder` (each "<entry>.dll"); the
// number registered.
int LoadCalculationModules(const CString& folder, CProjekt& project);
// Runs every registered module's initialisation in list order and ORs its
// flag word into the project's.
void InitModules(CProjekt& project);

// The module object a network module publishes under its name
// ("KDNETTRINKW_PTR"); null when none.
CKdRnModuleExports* GetModuleObject(const wchar_t* name);
// The calculation through a module object: initialize, resetNetwork,
// runCalculation; true when the module then has a calculated network.
bool CalculateNetwork(CKdRnModuleExports& module);
// The number of reports the module object holds.
int ReportCount(CKdRnModuleExports& module);
// The module object's reports in list order: kind (1 error, 2 warning) and text.
struct ModuleReport {
  int kind;
  CString text;
};
std::vector<ModuleReport> Reports(CKdRnModuleExports& module);

}  // namespace deskhost
