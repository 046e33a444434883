// Shared pieces of the plug-in's tests: the edition set for a test, the
// catalogue handlers of the plug-in registered for it, a temporary folder,
// and a run of another program.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "afx/path.h"
#include "catalogue/IwProduct.h"
#include "catalogue/ModulVarianten.h"
#include "coreext/CatalogManager.h"
#include "corebase/InstallRoot.h"
#include "corebase/RegUtil.h"
#include "interface/IfIwand.h"
#include "shell/BathShell.h"

// Sets the registry company (and with it the edition) for the life of the
// object and restores both afterwards.
class EditionScope {
 public:
  explicit EditionScope(bool harnek)
      : m_company(CRegUtil::getRegCompany()), m_application(CRegUtil::getRegApplikation()) {
    CRegUtil::setRegistryKey(harnek ? L"Harnek" : L"Vexaro GmbH", nullptr);
    decideEdition();
  }
  ~EditionScope() {
    CRegUtil::setRegistryKey(m_company, m_application);
    decideEdition();
  }

 private:
  CString m_company, m_application;
};

// A test folder below the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_path = std::filesystem::temp_directory_path() /
             ("bathdbx_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::filesystem::path& path() const { return m_path; }
  // Writes a file (UTF-8) below the folder, making its folders.
  std::filesystem::path write(const std::string& relative, const std::string& text) const {
    const auto file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

 private:
  std::filesystem::path m_path;
};

// The plug-in's catalogue handlers registered, the edition set, the
// catalogues searched below the installation root (ours unless a test
// folder is given); everything undone afterwards.
class CatalogueScope {
 public:
  explicit CatalogueScope(bool harnek, const std::filesystem::path& installRoot = {})
      : m_edition(harnek), m_root(vxInstall::GetInstallRoot()) {
    if (!installRoot.empty()) vxInstall::SetInstallRoot(AfxWindowsPath(installRoot.string() + "/"));
    vxCatalogManager::release();
    bathApp()->registerServices();
    releaseModulVarianten();
    resetModuleVariantsLoaded();
  }
  ~CatalogueScope() {
    releaseModulVarianten();
    resetModuleVariantsLoaded();
    bathApp()->unRegisterServices();
    vxCatalogManager::release();
    vxInstall::SetInstallRoot(m_root);
  }

 private:
  EditionScope m_edition;
  CString m_root;
};

inline bool haveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

inline std::string runProgram(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "cannot run: " + cmd;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  if (pclose(p) != 0) out += "(failed)";
  return out;
}
