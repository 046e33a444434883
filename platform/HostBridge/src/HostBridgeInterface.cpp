// The CAD host in this process: drawings kept by name, the loaded modules, and
// the application messages sent to the plug-ins among them.
#include "HostBridge/HostBridgeInterface.h"

#include <memory>
#include <string>

#include "afx/encoding.h"
#include "afx/library.h"
#include "afx/path.h"
#include "arx/db.h"
#include "arx/dxf.h"

namespace {

struct Module {
  CString key;  // this platform's file name, lower case
  HMODULE handle = nullptr;
  AcRxEntryPointFunc entry = nullptr;
};

struct Drawing {
  CString name;
  std::unique_ptr<AcDbDatabase> db;
};

struct Host {
  bool started = false;
  CString folder;
  std::vector<Module> modules;
  std::vector<Drawing> drawings;
  CString lastError;
  std::wstring commandLine;
  std::vector<CString> readNotes;
};

Host& host() {
  static Host h;
  return h;
}

void collectText(const wchar_t* text) {
  if (text) host().commandLine += text;
}

CString moduleKey(const CString& path) {
  CString key = AfxMapLibraryName(path);
  key.MakeLower();
  return key;
}

Module* findModule(const CString& path) {
  CString key = moduleKey(path);
  for (auto& m : host().modules)
    if (m.key == key) return &m;
  return nullptr;
}

Drawing* findDrawing(const CString& name) {
  for (auto& d : host().drawings)
    if (d.name.CompareNoCase(name) == 0) return &d;
  return nullptr;
}

// The operating system's name of a drawing file given the system's way.
std::wstring drawingFile(const CString& file) {
  std::wstring dxf = acdbDrawingFileName(file.str());
  return afx::NarrowToWide(AfxNativePath(dxf.c_str()));
}

// Sends a drawing message to every plug-in with the drawing working for
// the time of the message.
AcRx::AppRetCode sendDrawingMessage(AcRx::AppMsgCode msg, AcDbDatabase* db) {
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  AcDbDatabase* previous = services->workingDatabase();
  services->setWorkingDatabase(db);
  AcRx::AppRetCode result = AcRx::kRetOK;
  std::vector<Module> modules = host().modules;  // a plug-in may load others
  for (const auto& m : modules)
    if (m.entry && m.entry(msg, db) != AcRx::kRetOK) result = AcRx::kRetError;
  services->setWorkingDatabase(previous);
  return result;
}

void forgetDrawing(const CString& name, bool tellModules) {
  auto& list = host().drawings;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->name.CompareNoCase(name) != 0) continue;
    AcDbDatabase* db = it->db.get();
    if (tellModules) sendDrawingMessage(AcRx::kUnloadDwgMsg, db);
    if (acdbHostApplicationServices()->workingDatabase() == db)
      acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    list.erase(it);
    return;
  }
}

// A drawing opened under `name`: an earlier one of that name goes, the plug-ins are told and it
// becomes the working database.
void keepDrawing(const CString& name, std::unique_ptr<AcDbDatabase> db) {
  forgetDrawing(name, true);
  AcDbDatabase* raw = db.get();
  host().drawings.push_back({name, std::move(db)});
  sendDrawingMessage(AcRx::kLoadDwgMsg, raw);
  acdbHostApplicationServices()->setWorkingDatabase(raw);
}

}  // namespace

bool HostBridgeInterface::initHostBridge(bool startHost, const CString& folder) {
  if (!startHost) return false;
  Host& h = host();
  h.folder = folder;
  if (!h.folder.IsEmpty() && h.folder.Right(1) != L"\\" && h.folder.Right(1) != L"/") h.folder += L"\\";
  if (!h.started) {
    h.started = true;
    h.commandLine.clear();
    acutSetTextSink(&collectText);
  }
  return true;
}

void HostBridgeInterface::uninitHostBridge() {
  Host& h = host();
  // Drawings close first, while the modules whose objects they may hold are
  // still loaded; then the modules unload.
  while (!h.drawings.empty()) forgetDrawing(h.drawings.back().name, true);
  while (!h.modules.empty()) {
    CString key = h.modules.back().key;
    unloadCadModule(key);
    if (!h.modules.empty() && h.modules.back().key == key) h.modules.pop_back();
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  if (h.started) acutSetTextSink(nullptr);
  h.started = false;
}

bool HostBridgeInterface::isHostStarted() { return host().started; }

bool HostBridgeInterface::loadCadModule(const CString& path) {
  Host& h = host();
  if (findModule(path)) return true;
  HMODULE handle = nullptr;
  // A relative name is looked for in the host's folder first.
  if (!h.folder.IsEmpty() && PathIsRelative(path)) {
    handle = ::LoadLibrary(h.folder + path);
    if (!handle) handle = ::LoadLibrary(h.folder + afx::PathFileName(path));
  }
  if (!handle) handle = ::LoadLibrary(path);
  if (!handle) {
    h.lastError = L"cannot load " + path + L": " + AfxLastLoadError();
    return false;
  }
  Module m;
  m.key = moduleKey(path);
  m.handle = handle;
  m.entry = reinterpret_cast<AcRxEntryPointFunc>(::GetProcAddress(handle, "acrxEntryPoint"));
  if (m.entry) {
    if (m.entry(AcRx::kInitAppMsg, handle) != AcRx::kRetOK) {
      h.lastError = L"the application " + path + L" did not start";
      ::FreeLibrary(handle);
      return false;
    }
  }
  h.modules.push_back(m);
  // The working drawing is opened for the new plug-in.
  if (m.entry) {
    if (AcDbDatabase* db = curDb()) m.entry(AcRx::kLoadDwgMsg, db);
  }
  return true;
}

bool HostBridgeInterface::unloadCadModule(const CString& path) {
  Host& h = host();
  CString key = moduleKey(path);
  for (auto it = h.modules.begin(); it != h.modules.end(); ++it) {
    if (it->key != key) continue;
    Module m = *it;
    h.modules.erase(it);
    if (m.entry) m.entry(AcRx::kUnloadAppMsg, m.handle);
    ::FreeLibrary(m.handle);
    return true;
  }
  h.lastError = L"not loaded: " + path;
  return false;
}

bool HostBridgeInterface::isCadModuleLoaded(const CString& path) { return findModule(path) != nullptr; }

bool HostBridgeInterface::openDwg(const CString& name, const CString& file) {
  auto db = std::make_unique<AcDbDatabase>(false);
  AcDbDxfReadReport report;
  std::wstring native = drawingFile(file);
  host().readNotes.clear();
  if (db->dxfIn(native.c_str(), &report) != Acad::eOk) {
    host().lastError = CString(L"cannot read ") + CString(native.c_str()) + L": " + CString(report.error.c_str());
    return false;
  }
  for (const AcDbDxfMessage& m : report.warnings) {
    std::wstring note = native + (m.line > 0 ? L", line " + std::to_wstring(m.line) : std::wstring()) + L": " + m.text;
    host().readNotes.push_back(CString(note.c_str()));
    host().commandLine += note + L"\n";
  }
  keepDrawing(name, std::move(db));
  return true;
}

bool HostBridgeInterface::openDb(const CString& name, std::unique_ptr<AcDbDatabase> db, const CString& file) {
  if (!db) {
    host().lastError = L"no drawing to open as " + name;
    return false;
  }
  db->setFileName(drawingFile(file));
  host().readNotes.clear();
  keepDrawing(name, std::move(db));
  return true;
}

AcDbDatabase* HostBridgeInterface::setCurDb(const CString& name, bool create) {
  Drawing* d = findDrawing(name);
  if (!d) {
    if (!create) {
      host().lastError = L"no drawing " + name;
      return nullptr;
    }
    host().drawings.push_back({name, std::make_unique<AcDbDatabase>(true)});
    d = &host().drawings.back();
    sendDrawingMessage(AcRx::kLoadDwgMsg, d->db.get());
  }
  acdbHostApplicationServices()->setWorkingDatabase(d->db.get());
  return d->db.get();
}

AcDbDatabase* HostBridgeInterface::getDb(const CString& name) {
  Drawing* d = findDrawing(name);
  return d ? d->db.get() : nullptr;
}

AcDbDatabase* HostBridgeInterface::curDb() {
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  for (auto& d : host().drawings)
    if (d.db.get() == working) return working;
  return nullptr;
}

namespace {

bool SaveDb(const CString& name, const CString& file, AcDbDxfTextWatch* watch) {
  Drawing* d = findDrawing(name);
  if (!d) {
    host().lastError = L"no drawing " + name;
    return false;
  }
  AcDbDatabase* db = d->db.get();
  sendDrawingMessage(AcRx::kSaveMsg, db);
  std::wstring native = drawingFile(file);
  std::wstring why;
  Acad::ErrorStatus es = watch ? db->dxfOut(native.c_str(), &why, *watch) : db->dxfOut(native.c_str(), &why);
  if (es != Acad::eOk) {
    if (why.empty()) why = Acad::errorStatusText(es);
    host().lastError = CString(L"cannot write ") + CString(native.c_str()) + L": " + CString(why.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool HostBridgeInterface::saveDbToDwg(const CString& name, const CString& file) { return SaveDb(name, file, nullptr); }

bool HostBridgeInterface::saveDbToDwg(const CString& name, const CString& file,
                                      const std::function<void(std::string_view)>& written) {
  if (!written) return SaveDb(name, file, nullptr);
  // Each piece handed on to the function, in the file's order.
  class Called : public AcDbDxfTextWatch {
   public:
    explicit Called(const std::function<void(std::string_view)>& f) : m_f(f) {}
    void take(std::string_view piece) override { m_f(piece); }

   private:
    const std::function<void(std::string_view)>& m_f;
  } called(written);
  return SaveDb(name, file, &called);
}

bool HostBridgeInterface::saveDbToDwg(const CString& name, const CString& file, AcDbDxfTextWatch& watch) {
  return SaveDb(name, file, &watch);
}

bool HostBridgeInterface::deleteDb(const CString& name) {
  if (!findDrawing(name)) return false;
  forgetDrawing(name, true);
  return true;
}

std::unique_ptr<AcDbDatabase> HostBridgeInterface::takeDb(const CString& name) {
  Drawing* d = findDrawing(name);
  if (!d) {
    host().lastError = L"no drawing " + name;
    return nullptr;
  }
  // The plug-ins let go of it as of a drawing closed; the host's entry goes, the database stays.
  sendDrawingMessage(AcRx::kUnloadDwgMsg, d->db.get());
  auto& list = host().drawings;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->name.CompareNoCase(name) != 0) continue;
    std::unique_ptr<AcDbDatabase> db = std::move(it->db);
    if (acdbHostApplicationServices()->workingDatabase() == db.get())
      acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    list.erase(it);
    return db;
  }
  return nullptr;
}

AcRx::AppRetCode HostBridgeInterface::sendAppMessage(AcRx::AppMsgCode msg, void* packet) {
  AcRx::AppRetCode result = AcRx::kRetOK;
  std::vector<Module> modules = host().modules;
  for (const auto& m : modules)
    if (m.entry && m.entry(msg, packet) != AcRx::kRetOK) result = AcRx::kRetError;
  return result;
}

std::vector<CString> HostBridgeInterface::readNotes() { return host().readNotes; }

CString HostBridgeInterface::lastError() { return host().lastError; }

CString HostBridgeInterface::commandLineText() { return CString(host().commandLine.c_str()); }
