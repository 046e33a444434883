// A fresh installation root with an edition file and a fresh registry file
// for each test; the globals the program sets are put back afterwards.
#pragma once

#include <afx/ui/framebars.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <calcbase/ModuleViews.h>
#include <calcbase/Structure.h>
#include <calcbase/calcbase.h>
#include <corebase/BetaCode.h>
#include <corebase/Edition.h>
#include <corebase/InstallRoot.h>
#include <corebase/Localizer.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "App.h"

// Texts in failure messages.
inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << CStringA(s).GetString() << '"'; }
// GoogleTest finds this by argument-dependent lookup, so it stays in the global namespace beside
// CRect. CRect(5, 5, 120, 15) prints as 5,5-120,15.
inline void PrintTo(const CRect& r, std::ostream* os) {
  *os << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
}

namespace desktest {

namespace fs = std::filesystem;

inline CString Win(const fs::path& p) { return AfxWindowsPath(p.string()); }

// What a python3 script prints (its errors too).
inline std::string Python(const std::string& script) {
  std::string out;
  // The shell gets the script between single quotes, so the script itself must hold none; Python
  // strings in it take double quotes.
  if (FILE* p = ::popen(("/usr/bin/python3 -c '" + script + "' 2>&1").c_str(), "r")) {
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// Where pictures for review are kept: the build folder, wherever the test
// runs from.
inline fs::path ReviewFolder() {
  const fs::path folder = fs::path(DESKAPP_REVIEW);
  fs::create_directories(folder);
  return folder;
}

inline void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DeskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, the counter the tests within
    // one process.
    dir = fs::temp_directory_path() / ("desktest_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(dir / "root");
    WriteEdition("VexaroBU", "VexaroOT", "21");
    const char* old = std::getenv("VX_REGISTRY_FILE");
    oldRegistry = old ? old : "";
    // Kept beside the text because a variable set to nothing and one not set both give an empty
    // oldRegistry; TearDown must unset it only in the second case.
    hadRegistry = old != nullptr;
    ::setenv("VX_REGISTRY_FILE", (dir / "registry.vxreg").c_str(), 1);
    vxInstall::SetInstallRoot(Win(dir / "root") + L"\\");
    oldEdition = CLocalizer::instance()->GetEditionName();
    oldVersion = CLocalizer::instance()->GetVersionName();
    CAutoSavePrj::instance().Reset();
    CAutoSavePrj::instance().SetFolder(Win(dir / "autosave") + L"\\");
    CDeskLog::Clear();
    ResetAutoSaveCounter();
  }
  // Runs after the test body, so a StartedApp local to the body has already left through
  // ExitInstance while the registry file and the folder still existed.
  void TearDown() override {
    CAutoSavePrj::instance().Reset();
    CStListeManager::clearNeedToRecalc();
    CHtUndoHistory::instance().Stop();
    CDeskLog::Clear();
    BetaCode::RemoveAll();
    Edition::Reset();
    CLocalizer::instance()->SetEditionData(oldEdition, oldVersion);
    vxInstall::SetInstallRoot(L"");
    if (hadRegistry)
      ::setenv("VX_REGISTRY_FILE", oldRegistry.c_str(), 1);
    else
      ::unsetenv("VX_REGISTRY_FILE");
    htGlobalData.Reset();
    htClearModuleViews();
    CMFCToolBar::ResetDefaults();
    // With an error code, remove_all reports a failure without throwing, so a leftover file does
    // not fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // The three values go between quotes unescaped, so they must contain no quote themselves.
  void WriteEdition(const char* name, const char* version, const char* number, const char* file = "Edition.ppx") {
    WriteFile(dir / "root" / file, std::string("Edition {\n  Name = \"") + name + "\";\n  Version = \"" + version +
                                       "\";\n  VersionNumber = \"" + number + "\";\n}\n");
  }

  fs::path dir;
  std::string oldRegistry;
  bool hadRegistry = false;
  CString oldEdition, oldVersion;
};

// A started application without modules; ended by the destructor.
class StartedApp {
 public:
  explicit StartedApp(std::vector<CString> arguments = {}) {
    // The switches and arguments are set before InitInstance, which runs within this constructor;
    // a test can change other members of app only after the start.
    app.m_withModules = false;
    app.m_watchAnnouncements = false;
    app.SetArguments(arguments);
    started = app.InitInstance() != FALSE;
  }
  ~StartedApp() { Stop(); }
  // Callable early by a test; the flag keeps the destructor from calling ExitInstance a second
  // time. It also runs when InitInstance failed.
  void Stop() {
    if (!stopped) app.ExitInstance();
    stopped = true;
  }
  CVexaroHTApp app;
  bool started = false;
  bool stopped = false;
};

}  // namespace desktest
