// Opening a written file: the driver's request and the start of a program
// with an argument vector (posix_spawnp), never through a shell.
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <string>
#include <vector>

#include "afx/encoding.h"
#include "afx/path.h"
#include "afx/ui/driver.h"

extern char** environ;

namespace {

// Children are not waited for: the program runs on after the request.
void ReapChildrenAutomatically() {
  static const bool once = [] {
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    sa.sa_flags = SA_NOCLDWAIT;
    sigemptyset(&sa.sa_mask);
    struct sigaction old = {};
    // Keep a handler the program has installed itself.
    if (sigaction(SIGCHLD, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) sigaction(SIGCHLD, &sa, nullptr);
    return true;
  }();
  (void)once;
}

BOOL Spawn(std::vector<std::string> args) {
  if (args.empty() || args[0].empty()) return FALSE;
  std::vector<char*> raw;
  for (std::string& a : args) raw.push_back(a.data());
  raw.push_back(nullptr);
  ReapChildrenAutomatically();
  pid_t pid = 0;
  return posix_spawnp(&pid, raw[0], nullptr, nullptr, raw.data(), environ) == 0;
}

}  // namespace

BOOL AfxLaunchProgram(const std::vector<CString>& argv) {
  std::vector<std::string> args;
  for (const CString& a : argv) args.push_back(afx::EncodeUtf8(a.GetString()));
  return Spawn(std::move(args));
}

BOOL CUserInteractionDriver::OpenWrittenFile(const CString& path, const CString& program) {
  if (path.IsEmpty()) return FALSE;
  // A program named with a folder is a path of this system; a bare name is
  // looked up on PATH.
  std::string exe = "xdg-open";
  if (!program.IsEmpty())
    exe = program.FindOneOf(L"\\/") >= 0 ? AfxNativePath(program) : afx::EncodeUtf8(program.GetString());
  return Spawn({exe, AfxNativePath(path)});
}

BOOL CScriptedDriver::OpenWrittenFile(const CString& path, const CString& program) {
  m_opened.push_back({path, program});
  return TRUE;
}

BOOL CBatchDriver::OpenWrittenFile(const CString& path, const CString& program) {
  AfxBatchLog(L"Datei geschrieben (nicht geöffnet): " + path +
              (program.IsEmpty() ? CString() : L" [" + program + L"]"));
  return TRUE;
}
