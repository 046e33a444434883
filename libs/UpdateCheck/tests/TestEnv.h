// Test frame of the update library: a private temporary world (registry
// file, caches, installation root, download folder) and the loopback update
// server started from loopback_server.py.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "UpdateCheck/Download.h"
#include "UpdateCheck/InstGlobalData.h"
#include "UpdateCheck/UpdateCheck.h"
#include "afx/app.h"
#include "afx/path.h"
#include "afx/registry.h"
#include "coreext/CatalogManager.h"
#include "corebase/InstallRoot.h"

extern char** environ;

// GoogleTest finds this by the argument's type, so it stands beside CString in the global
// namespace and not in uctest. Failed comparisons then print readable text.
inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }

namespace uctest {

// The libraries' application objects start as in a program.
class AppStart : public ::testing::Environment {
 public:
  void SetUp() override { AfxWinInit(); }
};
// Being inline, the variable exists once in the program however many test sources include this
// header, so the environment is registered once. GoogleTest takes ownership of the object.
inline ::testing::Environment* const g_appStart = ::testing::AddGlobalTestEnvironment(new AppStart);

namespace fs = std::filesystem;

// Creates missing parent folders and replaces an existing file. Binary mode keeps line ends and
// sizes exactly as given.
inline void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline CString win(const fs::path& p) { return AfxWindowsPath(p.string()); }

// The update server on 127.0.0.1 and a free port, serving a folder.
class LoopbackServer {
 public:
  // Blocks until the child has written one line, its port number, or has closed its output. If a
  // pipe or the start fails, the port stays 0.
  explicit LoopbackServer(const fs::path& root) {
    int out[2], in[2];
    if (pipe(out) != 0 || pipe(in) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addclose(&fa, in[1]);
    std::string py = UC_PYTHON, script = UC_TEST_SERVER, dir = root.string();
    char* argv[] = {py.data(), script.data(), dir.data(), nullptr};
    if (posix_spawn(&m_pid, py.c_str(), &fa, nullptr, argv, environ) != 0) m_pid = 0;
    posix_spawn_file_actions_destroy(&fa);
    // The parent must drop its copy of the write end, or the read loop would never see the end of
    // output if the child died without a line.
    close(out[1]);
    close(in[0]);
    m_stdin = in[1];
    // Keeps processes started later from inheriting this end, which would hold the child's input
    // open after Stop closes it.
    fcntl(m_stdin, F_SETFD, FD_CLOEXEC);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    m_port = std::atoi(line.c_str());
  }
  ~LoopbackServer() { Stop(); }
  // Can be called repeatedly, as tests, TearDown and the destructor do: handle and process id are
  // cleared after use. The id check matters because kill with 0 would signal the test's own
  // process group. Waiting afterwards reaps the child.
  void Stop() {
    if (m_stdin >= 0) close(m_stdin);
    m_stdin = -1;
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      int status;
      waitpid(m_pid, &status, 0);
    }
    m_pid = 0;
  }
  int Port() const { return m_port; }
  // The path is given without a leading slash; with no path the result is the base address ending
  // in one.
  CString Url(const char* path = "") const {
    return CString(("http://127.0.0.1:" + std::to_string(m_port) + "/" + path).c_str());
  }

 private:
  pid_t m_pid = 0;
  int m_stdin = -1;
  int m_port = 0;
};

// A private world per test: environment, registry, installation root and
// the library's process-wide state are put back afterwards.
class UcWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/uctest-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_root = tmpl;
    for (const char* name : {"VX_REGISTRY_FILE", "XDG_CACHE_HOME", "HOME", "TMPDIR"}) {
      const char* v = std::getenv(name);
      // An unset variable is kept apart from an empty one, so TearDown can unset it again. The
      // value is copied because setenv may invalidate the pointer.
      m_savedEnv[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    setenv("VX_REGISTRY_FILE", (m_root / "registry.vxreg").c_str(), 1);
    setenv("XDG_CACHE_HOME", (m_root / "cache").c_str(), 1);
    setenv("HOME", (m_root / "home").c_str(), 1);
    setenv("TMPDIR", (m_root / "tmp").c_str(), 1);
    fs::create_directories(m_root / "tmp");
    AfxRegistryReset();
    m_install = m_root / "install";
    fs::create_directories(m_install / "Catalogs");
    fs::path tmplPage = fs::path(VX_DATA_DIR) / "Support/UpdateCheck/LiveAnnouncement/index.html";
    fs::create_directories(m_install / "Support/UpdateCheck/LiveAnnouncement");
    fs::copy_file(tmplPage, m_install / "Support/UpdateCheck/LiveAnnouncement/index.html");
    vxInstall::SetInstallRoot(win(m_install) + L"\\");
    m_download = m_root / "dl";
    m_serverRoot = m_root / "server";
    fs::create_directories(m_serverRoot);
    ResetLibrary();
  }

  // Workers get up to ten minutes to finish, before the state and the folder they may be using are
  // taken away. The registry is reset only after its variable has been restored.
  void TearDown() override {
    UpdateCheck::WaitForWorkers(600000);
    ResetLibrary();
    vxInstall::SetInstallRoot(L"");
    for (auto& [name, v] : m_savedEnv) {
      if (v)
        setenv(name.c_str(), v->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    AfxRegistryReset();
    std::error_code ec;
    // With the error code a failed removal does not throw out of TearDown.
    fs::remove_all(m_root, ec);
  }

  // Runs at both ends of a test, so it neither inherits state from the one before nor leaves any
  // behind. Settings fall back to their defaults, so UseDownloadFolder must come after it.
  static void ResetLibrary() {
    GetInstGlobalData().Uninit();
    vxCatalogManager::release();
    GetSettings() = tSettings();
    GetServerConn().Reset();
    CDownloadQueue::ResetTransferChoice();
    CDownloadQueue::SetFreeSpaceQuery(nullptr);
    LiveAnnouncement::ResetProgNames();
  }

  // Settings key of the tests' installer and its download folder.
  static constexpr const wchar_t* kKey = L"Software\\Vexaro GmbH\\vxInstaller";
  // Mode 0 stores the folder as the local path, any other mode as the network path. Init comes
  // last, as it has to find the values just written.
  void UseDownloadFolder(const fs::path& folder, int mode = 0) {
    CRegKey k;
    k.Create(HKEY_CURRENT_USER, kKey);
    k.SetStringValue(mode == 0 ? L"DownloadPathLocal" : L"DownloadPathNetwork", win(folder) + L"\\");
    k.SetDWORDValue(L"ProgramMode", DWORD(mode));
    GetSettings().Init(CDirPath(kKey));
  }
  void SetServerAddress(const CString& address) {
    CRegKey k;
    k.Create(HKEY_CURRENT_USER, GetConnectivityRegKey());
    k.SetStringValue(L"ServerAddress", address);
  }
  static void SetMachineValue(const CString& key, const wchar_t* name, const wchar_t* value) {
    CRegKey k;
    k.Create(HKEY_LOCAL_MACHINE, key);
    k.SetStringValue(name, value);
  }
  void InstallCatalogue(const char* id, const char* version) {
    writeText(m_install / "Catalogs" / id / "Catalog.info",
              std::string("Catalog {\n  ID = \"") + id + "\";\n  Version = \"" + version + "\";\n}\n");
  }

  fs::path m_root, m_install, m_download, m_serverRoot;
  std::map<std::string, std::optional<std::string>> m_savedEnv;
};

}  // namespace uctest
