// Shared pieces of the technical-data and block-name mapping tests: an
// installation root of the test process's own, files written into it, and
// a drawing with block references and object-bound variables.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <map>
#include <string>
#include <utility>

#include "VariableStoreWrapper.h"
#include "afx/app.h"
#include "afx/registry.h"
#include "coreext/CatalogManager.h"
#include "corebase/InstallRoot.h"
#include "netcommon/BlockNameMapper.h"
#include "netcommon/CadInterface.h"
#include "netcommon/TecUtils.h"

namespace tectest {

namespace fs = std::filesystem;

// Texts compared as UTF-8, so that failures show them readably.
inline std::string S(const CString& text) { return text.ToUtf8(); }

// A fresh installation root and registry file per test process; the
// catalogues and mappers start empty and are freed again afterwards.
class TempInstall {
 public:
  explicit TempInstall(const char* name) {
    AfxWinInit();  // starts netcommon's application object, as the host does
    const std::string tag = std::string(name) + "_" + std::to_string(::getpid());
    m_root = fs::temp_directory_path() / ("vx_tec_" + tag);
    fs::remove_all(m_root);
    fs::create_directories(m_root);
    m_registry = fs::temp_directory_path() / ("vx_tec_reg_" + tag + ".vxreg");
    setenv("VX_REGISTRY_FILE", m_registry.c_str(), 1);
    AfxRegistryReset();
    vxInstall::SetInstallRoot(CString((m_root.string() + "/").c_str()));
    Reset();
  }
  ~TempInstall() {
    Reset();
    vxInstall::SetInstallRoot(L"");
    unsetenv("VX_REGISTRY_FILE");
    AfxRegistryReset();
    fs::remove_all(m_root);
    fs::remove(m_registry);
  }
  TempInstall(const TempInstall&) = delete;
  TempInstall& operator=(const TempInstall&) = delete;

  // As a new process would see the files: nothing read yet.
  static void Reset() {
    TecUtils::releaseAll();
    CBlockNameMapper::releaseAll();
    vxCatalogManager::release();
  }

  const fs::path& root() const { return m_root; }

  // Writes a file below the root (folders created); lines end with CR LF
  // unless the text says otherwise. Bytes are written as given (UTF-8 in
  // the test sources).
  fs::path Write(const std::string& relative, const std::string& text) const {
    const fs::path path = m_root / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

 private:
  fs::path m_root;
  fs::path m_registry;
};

// A drawing: block names and object-bound text variables by handle, the
// host kind, and what was shown in the view.
class DrawingWrapper : public VariableStoreWrapper {
 public:
  int host = 1;
  std::map<std::wstring, CString> blockNames;
  std::map<std::pair<std::wstring, std::wstring>, CString> objectVars;  // (handle, name)
  CStringArray shown;
  int interactions = 0;

  void Block(const wchar_t* handle, const wchar_t* name) { blockNames[handle] = name; }

  int getHostType() override { return host; }
  CString getBlockName(const CString& handle) override {
    auto it = blockNames.find(handle.GetString());
    return it == blockNames.end() ? CString() : it->second;
  }
  int getObjectStringVariable(enModuletype, CString name, CString& value, int, const CString& owner) override {
    auto it = objectVars.find({owner.GetString(), name.GetString()});
    if (it == objectVars.end()) return 0;
    value = it->second;
    return 1;
  }
  int setObjectStringVariable(enModuletype, CString name, CString value, int, const CString& owner) override {
    auto it = objectVars.find({owner.GetString(), name.GetString()});
    if (it == objectVars.end()) return 0;
    it->second = value;
    return 1;
  }
  int storeObjectStringVariable(enModuletype, CString name, CString value, int, const CString& owner) override {
    objectVars[{owner.GetString(), name.GetString()}] = value;
    return 1;
  }
  void selectObjectsInView(int, const CStringArray& handles) override { shown.Copy(handles); }
  void beginDrawingInteraction(CWnd*, int) override { ++interactions; }
  void endDrawingInteraction(CWnd*, int) override { ++interactions; }

  CString Var(const wchar_t* name) {
    CString value = L"<none>";
    getStringVariable(MODULE_TRINKWASSER, name, value, 0);
    return value;
  }
  CString ObjectVar(const wchar_t* handle, const wchar_t* name) {
    auto it = objectVars.find({handle, name});
    return it == objectVars.end() ? CString(L"<none>") : it->second;
  }
};

// Sets the wrapper for the scope.
class CadScope {
 public:
  explicit CadScope(CADWrapper* cad) { CadInterface::Set(cad); }
  ~CadScope() { CadInterface::Set(nullptr); }
  CadScope(const CadScope&) = delete;
  CadScope& operator=(const CadScope&) = delete;
};

}  // namespace tectest
