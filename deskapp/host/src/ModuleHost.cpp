// The module host: what is loaded, from where, in which order, and how the
// modules are reached.
#include "deskhost/ModuleHost.h"

#include "calcbase/ModuleNavigation.h"

#include <afx/library.h>
#include <afx/path.h>
#include <afx/ui/wnd.h>
#include <afx/winerror.h>
#include <calcbase/calcbase.h>
#include <corebase/FilePath.h>
#include <corebase/LibraryLoader.h>
#include <namedreg/NamedRegistry.h>
#include <netframework/KdRnModuleExports.h>

#include <HostBridge/HostBridgeInterface.h>

#include <exception>

namespace deskhost {
namespace {

// The sink lives in a function-local static, built on the first call, so logging works no matter
// which source file is initialised first. An empty function means that lines are dropped.
std::function<void(const CString&)>& sink() {
  static std::function<void(const CString&)> s;
  return s;
}

// The first test is needed because INVALID_FILE_ATTRIBUTES has all bits set: for a missing path
// the directory bit alone would look present.
bool FolderExists(const CString& folder) {
  const DWORD a = ::GetFileAttributes(folder);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// An empty folder stays empty; adding a backslash to it would turn "no folder" into the root of
// the current drive.
CString WithBackslash(CString folder) {
  if (!folder.IsEmpty() && folder.Right(1) != L"\\") folder += L"\\";
  return folder;
}

// This system's calculation modules and their positions in the list.
constexpr const wchar_t* kOwnModules[] = {L"NetHeizung", L"NetTrinkw", L"NetAbwasser", L"NetGas", L"Ridarud"};
// Carries its extension already and has no module entry to call, so LoadCalculationModules
// compares against this name and treats it apart.
constexpr const wchar_t* kTableStore = L"tablestore_100x32.dll";
// Given without an extension: it is loaded through the module entry like kOwnModules and gets
// ".dll" there.
constexpr const wchar_t* kItemViewer = L"ItemViewer";

}  // namespace

// Replaces the earlier sink; passing null turns the log off again.
void SetLog(std::function<void(const CString&)> s) { sink() = std::move(s); }

void Log(const CString& line) {
  if (sink()) sink()(line);
}

namespace {
std::function<void(const CString&, const CString&)>& splashSink() {
  static std::function<void(const CString&, const CString&)> s;
  return s;
}
// Passes the text on untranslated. The receiver translates it and appends the name, which is why
// the two travel separately.
void Splash(const wchar_t* text, const CString& name) {
  if (splashSink()) splashSink()(text, name);
}
}  // namespace

void SetSplashText(std::function<void(const CString&, const CString&)> s) { splashSink() = std::move(s); }

// The list order is the load order. The entry with null texts marks coreext, which lies in the
// program's "Tools\" folder and not below the CAD base folder, so a caller must test `name` before
// it hands an entry to CadSidePath.
const std::vector<CadSideModule>& CadSideModules() {
  static const std::vector<CadSideModule> list = {
      {L"Enabler\\cadcommon", L"_2k3x32", L".dbx", true},
      {L"Enabler\\base3d", L"_2k3x32", L".dbx", true},
      {L"Basis\\DeskUi", L"_100x32", L".dll", true},
      {nullptr, nullptr, nullptr, false},  // coreext from "Tools\"
      {L"Basis\\netcommon", L"_100x32", L".dll", true},
      {L"Basis\\PipeTab", L"_100x32", L".dll", true},
      {L"Orvane Desktop\\VexaroPlanungUI", L"_100x32", L".dll", false},
      {L"Orvane Desktop\\VexaroKDUI", L"_2k3x32", L".dbx", true},
      {L"Rodevuze Heating\\heatnet", L"_100x32", L".dll", true},
      {L"Rodevuze Trinkwasser\\potablenet", L"_100x32", L".dll", true},
      {L"Rodevuze Abwasser\\drainnet", L"_100x32", L".dll", true},
      {L"Rodevuze Gas\\gaspipe", L"_100x32", L".dll", true},
      {L"Badplanung\\bathdbx", L"_2k3x32", L".dbx", true},
      {L"Rodevuze Arx\\Rodevuze", L"_2k3x32", L".dbx", true},
  };
  return list;
}

// The first two candidates are tested, the last is taken untested: when none of the folders exists
// the "ProgTX" path is returned and the loads from it then report what is missing. For a program
// folder "C:\App\Prog" the first candidate normalises to "C:\App\CAD\".
CString CadSideBaseFolder(const CString& programFolder) {
  const CString program = WithBackslash(programFolder);
  CString base = program + L"..\\CAD\\";
  if (!FolderExists(base)) base = program + L"CAD\\";
  if (!FolderExists(base)) base = program + L"..\\ProgTX\\";
  CFilePath normal(base);
  normal.Normalize();
  return WithBackslash(normal);
}

// The base must end with a backslash, as CadSideBaseFolder delivers it. Its entry "Basis\DeskUi"
// becomes base + "Basis\DeskUi_100x32.dll".
CString CadSidePath(const CString& base, const CadSideModule& module) {
  return base + module.name + module.suffix + module.extension;
}

CString LoadCadModule(const CString& path) {
  const CString name = afx::PathFileName(path);
  if (HostBridgeInterface::loadCadModule(path)) {
    Log(L"Modul geladen: " + name);
    return CString();
  }
  // Fetched right after the failed load, before any other call to the host could replace it.
  const CString reason = HostBridgeInterface::lastError();
  Log(L"Modul fehlt: " + name + L" (" + reason + L")");
  return reason;
}

int LoadCadSideModules(const CString& programFolder) {
  const CString base = CadSideBaseFolder(programFolder);
  const CString tools = WithBackslash(programFolder) + L"Tools\\";
  int loaded = 0;
  for (const CadSideModule& m : CadSideModules()) {
    // The coreext entry: its texts are null, so it must be dealt with before CadSidePath builds a
    // name from them.
    if (!m.name) {
      const CString path = FindLibraryFile(tools, L"coreext_100x32.dll");
      const bool ok = ::LoadLibrary(path) != nullptr;
      Log(CString(ok ? L"Modul geladen: " : L"Modul fehlt: ") + L"coreext_100x32.dll");
      loaded += ok ? 1 : 0;
      continue;
    }
    const CString path = CadSidePath(base, m);
    // A library not meant for the CAD host is loaded into the process directly; the count treats
    // both ways alike.
    if (!m.throughHost) {
      const bool ok = ::LoadLibrary(path) != nullptr;
      Log(CString(ok ? L"Modul geladen: " : L"Modul fehlt: ") + afx::PathFileName(path));
      loaded += ok ? 1 : 0;
      continue;
    }
    if (LoadCadModule(path).IsEmpty()) ++loaded;
  }
  return loaded;
}

// Every way out is logged, and true is returned only after the object has been registered.
// InitModule is not called here; that waits for InitModules, when all modules are known to the
// project.
bool LoadExtensionModule(const CString& path, CProjekt& project) {
  const CString name = afx::PathFileName(path);
  HMODULE library = ::LoadLibrary(path);
  if (!library) {
    CFilePath normal(path);
    normal.Normalize();
    // Separates "there but not loadable", often a missing dependency, from "not installed". Only
    // the first interrupts the user with a message box; an absent module is just logged and the
    // start goes on.
    if (PathFileExists(afx::PathFolder(normal) + AfxMapLibraryName(afx::PathFileName(normal)))) {
      CString text;
      text.Format(
          L"Error Loading File:\n\n\"%s\"\n\nWindows Fehlermeldung: %s\nHint for developers:\nIf module is "
          L"present check this module for missing delayloads\nor other missing dependent modules.",
          normal.GetString(), AfxLastLoadError().GetString());
      ::MessageBox(nullptr, text, L"Error", MB_OK | MB_ICONINFORMATION);
    }
    Log(L"Modul fehlt: " + name);
    return false;
  }
  // The first name is the 32-bit stdcall form, a leading underscore and "@0" for no argument
  // bytes; the second is the plain export. GetProcAddress matches names exactly, so both have to
  // be tried.
  auto entry = reinterpret_cast<ModuleEntry>(::GetProcAddress(library, "_VexaroHTFunc10@0"));
  if (!entry) entry = reinterpret_cast<ModuleEntry>(::GetProcAddress(library, "VexaroHTFunc10"));
  if (!entry) {
    Log(L"Modul ohne Einsprung: " + name);
    return false;
  }
  Log(L"Module werden geladen ... " + name);
  Splash(L"Module werden geladen ...", name);
  CHtExtensionModule* module = nullptr;
  // The entry is the module's own code. An exception from it costs this one module and not the
  // whole program start.
  try {
    module = entry();
  } catch (const std::exception& e) {
    Log(L"Modul fehlgeschlagen: " + name + L" (" + CString(e.what()) + L")");
    return false;
  } catch (...) {
    Log(L"Modul fehlgeschlagen: " + name);
    return false;
  }
  if (!module) {
    Log(L"Modul ohne Modulobjekt: " + name);
    return false;
  }
  project.RegisterModule(module);
  Log(L"Modul geladen: " + name);
  return true;
}

// With ten configured names this system's seven take positions 11 to 17, and the eleventh and
// twelfth configured names follow at 18 and 19. With fewer than ten they move up: three configured
// names put NetHeizung at position 4, and none puts it first.
std::vector<CString> CalculationModuleNames(const std::vector<CString>& configured) {
  // The maker's entries take positions 1-10 and 18-19; this system's 11-17.
  std::vector<CString> names;
  for (size_t i = 0; i < configured.size() && i < 10; ++i) names.push_back(configured[i]);
  for (const wchar_t* own : kOwnModules) names.push_back(own);
  names.push_back(kTableStore);
  names.push_back(kItemViewer);
  for (size_t i = 10; i < configured.size(); ++i) names.push_back(configured[i]);
  return names;
}

// The table store is loaded but not counted, since it registers no module. With the default names
// the result is therefore at most 6: the five own modules and the item viewer.
int LoadCalculationModules(const CString& folder, CProjekt& project) {
  int registered = 0;
  for (const CString& name : CalculationModuleNames()) {
    if (name == kTableStore) {
      // A plain load; its result is not used.
      const bool ok = ::LoadLibrary(FindLibraryFile(WithBackslash(folder) + L"Tools\\", name)) != nullptr;
      Log(CString(ok ? L"Modul geladen: " : L"Modul fehlt: ") + name);
      continue;
    }
    if (LoadExtensionModule(WithBackslash(folder) + name + L".dll", project)) ++registered;
  }
  return registered;
}

// Must run after all modules are registered. The default module is added at the end of the list
// unless it is there already, so a second call does not register it twice.
void InitModules(CProjekt& project) {
  bool known = false;
  for (int i = 0; i < project.GetModuleCount(); ++i)
    known = known || project.GetModule(i) == project.GetDefaultModule();
  if (!known) project.RegisterModule(project.GetDefaultModule());
  // Cleared first because the flag words are ORed together below; bits from an earlier run would
  // otherwise stay set.
  project.m_flags = 0;
  for (int i = 0; i < project.GetModuleCount(); ++i) {
    CHtExtensionModule* m = project.GetModule(i);
    Log(L"Module werden initialisiert ..." + m->GetName());
    Splash(L"Module werden initialisiert ...", m->GetName());
    // A module that throws is logged and the loop goes on with the next one.
    try {
      m->InitModule();
    } catch (...) {
      Log(L"Modul fehlgeschlagen: " + m->GetName());
    }
    // Read after InitModule, so flags a module sets during its initialisation count. A module
    // whose initialisation threw contributes its flags too.
    project.m_flags |= m->GetFlags();
  }
  // The views the modules registered at their start.
  htAdoptRegisteredViews(project);
}

// The module object's class is that of the module's own copy of the framework:
// its run-time type is not this program's, so the calls are not type-checked.
#define VX_FOREIGN_OBJECT __attribute__((no_sanitize("vptr")))

// The registry stores an untyped pointer, so the name alone decides the type: ask only for names
// under which a CKdRnModuleExports is published.
VX_FOREIGN_OBJECT CKdRnModuleExports* GetModuleObject(const wchar_t* name) {
  return static_cast<CKdRnModuleExports*>(namedreg::GetNamedPtr(name));
}

// The order matters: a module that refuses to initialise is left untouched, and the old network is
// reset before the new run. The answer comes from the module's state afterwards, because
// runCalculation's own result is not looked at here.
VX_FOREIGN_OBJECT bool CalculateNetwork(CKdRnModuleExports& module) {
  if (!module.initialize()) return false;
  module.resetNetwork();
  module.runCalculation();
  return module.isNetCaptured();
}

VX_FOREIGN_OBJECT int ReportCount(CKdRnModuleExports& module) { return static_cast<int>(module.reports().GetSize()); }

// Builds a list of its own, so a caller can keep the result while the module's reports change with
// the next calculation.
VX_FOREIGN_OBJECT std::vector<ModuleReport> Reports(CKdRnModuleExports& module) {
  std::vector<ModuleReport> out;
  const auto& reports = module.reports();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) out.push_back({reports[i].kind, reports[i].text});
  return out;
}

}  // namespace deskhost
