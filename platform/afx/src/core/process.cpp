// Programs started by path with posix_spawn and waited for.
#include "afx/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

#include "afx/path.h"
#include "afx/winerror.h"

extern char** environ;

namespace afx {

bool RunProgramAndWait(const CString& path, const std::vector<CString>& arguments, DWORD& exitCode, DWORD& error) {
  exitCode = 0;
  error = 0;
  const std::string program = AfxNativePath(path);
  std::vector<std::string> args;
  args.push_back(program);
  for (const CString& a : arguments) args.push_back(a.ToUtf8());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Every descriptor beyond the standard three is closed in the child.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    error = ErrorFromErrno(rc);
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      error = ErrorFromErrno(errno);
      return true;
    }
  }
  exitCode = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                               : static_cast<DWORD>(128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0));
  return true;
}

}  // namespace afx
