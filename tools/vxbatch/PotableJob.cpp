// The drinking-water module in the drawing step: the module host loads it by
// its system name before the CAD bridge, the bridge binds it, and the job calls
// its command entry the way the bridge does.

#include "PotableJob.h"

#include <HostBridge/HostBridgeInterface.h>
#include <afx/library.h>
#include <afx/ui/driver.h>
#include <arx/db.h>
#include <deskhost/ModuleHost.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/TecUtils.h>
#include <potablenet/PotableModule.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "BatchLog.h"

namespace vxbatch {
namespace {

constexpr const wchar_t* kModule = L"Rodevuze Trinkwasser\\potablenet_100x32.dll";
// The CAD bridge by the name under which the host loads it.
constexpr const wchar_t* kBridge = L"Rodevuze Arx\\Rodevuze_2k3x32.dbx";
constexpr CADWrapper::enModuletype kTW = CADWrapper::MODULE_TRINKWASSER;
// The house project takes its pipes from the standard-pipe catalogue.
constexpr const wchar_t* kProjectCatalogue = L"NORMROHR";
constexpr const wchar_t* kProjectCatalogueName = L"Normrohre";

// What the settings load of the module defines in a drawing.
const wchar_t* const kDefinedVariables[] = {
    L"LAYER_TW_SYM", L"LAYER_TW_TWK",  L"LAYER_TW_TWW",      L"LAYER_TW_TWM",  L"LAYER_TW_TWR",
    L"LAYER_TW_TWZ", L"LAYER_TW_TEXT", L"TW_ZETA_TO_SYSTEM", L"INLINER_MAXDN", L"TW_RLE_TO_SYSTEM"};

}  // namespace

CString LoadCadBridge() {
  if (CString why = deskhost::LoadCadModule(kBridge); !why.IsEmpty()) return L"cannot load the CAD bridge: " + why;
  return CString();
}

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

bool g_teardownLeft = false;

}  // namespace

void HostSession::leaveToExit() {
  if (kSanitized) return;
  m_left = true;
  g_teardownLeft = true;
}

bool TeardownLeftToExit() { return g_teardownLeft; }

void EndProcess(int rc) {
  std::cout.flush();
  std::wcout.flush();
  std::cerr.flush();
  std::wcerr.flush();
  std::fflush(nullptr);
  std::quick_exit(rc);
}

HostSession::~HostSession() {
  if (m_left) return;
  // The module stays loaded with the runner, which links it: its data go
  // while the host still stands.
  ReleaseModuleData();
  CBlockNameMapper::releaseAll();
  TecUtils::releaseAll();
  HostBridgeInterface::uninitHostBridge();
}

CString LoadPotableModule() {
  if (CString why = deskhost::LoadCadModule(kModule); !why.IsEmpty())
    return L"cannot load the drinking-water module: " + why;
  Say(L"Trinkwassermodul geladen");
  return CString();
}

CString StartPotableModule(CADWrapper& cad) {
  using StartCommand = int (*)(const wchar_t*);
  HMODULE module = ::GetModuleHandle(L"potablenet_100x32.dll");
  auto start = module ? reinterpret_cast<StartCommand>(::GetProcAddress(module, "startCommand")) : nullptr;
  if (!start) return L"the drinking-water module has no command entry";
  CString catalogue;
  if (!cad.getStringVariable(kTW, L"HERSTELLER_KATALOG1988", catalogue, 0)) {
    cad.storeStringVariable(kTW, L"HERSTELLER_KATALOG1988", kProjectCatalogue, 0);
    cad.storeStringVariable(kTW, L"HERSTELLER_DIN1988", kProjectCatalogueName, 0);
  }
  // The module's lines go to the job's log while it starts.
  AfxSetBatchLogSink(StepLine);
  const int answer = start(L"1988HILFE");
  BatchLogLines::Restore();
  if (answer != 1) return L"the drinking-water module did not start (1988HILFE answered 0)";
  Say(L"Trinkwassermodul: 1988HILFE ausgeführt");
  return CString();
}

namespace {

std::vector<CString> SummedReadNotes(const std::vector<CString>& notes) {
  // "<file>, line <n>: <text>": what the reader keeps unchanged is summed per text, in the order
  // of its first note; what it mended or skipped is shown note by note.
  struct Kind {
    CString file, text;
    int count = 0;
  };
  std::vector<Kind> kinds;
  std::vector<CString> lines;
  for (const CString& note : notes) {
    const int at = note.Find(L", line ");
    const int colon = at < 0 ? -1 : note.Find(L": ", at);
    const CString text = colon < 0 ? CString() : note.Mid(colon + 2);
    if (colon < 0 || text.Right(15) != L" kept unchanged") {
      lines.push_back(note);
      continue;
    }
    const CString file = note.Left(at);
    auto same =
        std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.file == file && k.text == text; });
    if (same == kinds.end()) {
      kinds.push_back({file, text, 1});
      lines.push_back(CString());  // its place
    } else {
      ++same->count;
    }
  }
  // The runner opens its own saved copy of a drawing again: what that copy repeats is not said twice.
  static std::set<std::wstring> said;
  size_t next = 0;
  std::vector<CString> shown;
  for (CString& line : lines) {
    if (!line.IsEmpty()) {
      shown.push_back(line);
      continue;
    }
    const Kind& k = kinds[next++];
    CString kind;
    kind.Format(L"%d× %s", k.count, k.text.GetString());
    if (said.insert(kind.GetString()).second) shown.push_back(k.file + L": " + kind);
  }
  return shown;
}

}  // namespace

bool OpenDrawing(const wchar_t* doc, const CString& drawing) {
  if (!HostBridgeInterface::openDwg(doc, drawing)) return false;
  for (const CString& line : SummedReadNotes(HostBridgeInterface::readNotes())) Warn(line);
  return true;
}

CString OpenWithPotableModule(const wchar_t* doc, const CString& drawing, CADWrapper*& cad,
                              std::unique_ptr<AcDbDatabase> read) {
  cad = nullptr;
  if (!HostBridgeInterface::initHostBridge(true, CString())) return L"the CAD host does not start";
  if (CString loaded = LoadPotableModule(); !loaded.IsEmpty()) return loaded;
  if (CString loaded = LoadCadBridge(); !loaded.IsEmpty()) return loaded;
  if (read) {
    if (!HostBridgeInterface::openDb(doc, std::move(read), drawing))
      return L"cannot open the drawing: " + HostBridgeInterface::lastError();
  } else if (!OpenDrawing(doc, drawing)) {
    return L"cannot open the drawing: " + HostBridgeInterface::lastError();
  }
  cad = CadInterface::Get();
  if (!cad) return L"the CAD bridge did not register its wrapper";
  return StartPotableModule(*cad);
}

CString CheckPotableVariables(CADWrapper& cad) {
  for (const wchar_t* name : kDefinedVariables) {
    CString value;
    if (!cad.getStringVariable(kTW, name, value, 2))
      return CString(L"the drawing variable ") + name + L" of the drinking-water settings did not come back";
  }
  return CString();
}

}  // namespace vxbatch
