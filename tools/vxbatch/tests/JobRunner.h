// The runner as the job tests call it: its exit status, its standard error, its UTF-16 files as
// UTF-8 (iconv) and the report markers of a saved drawing (ezdxf). The tests define VXBATCH_EXE,
// VXBATCH_INSTALL_ROOT and VXBATCH_SCRATCH.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ShellOutput.h"

namespace jobtest {

namespace fs = std::filesystem;

// A fresh scratch folder "<prefix>-<name>" (not made; its parent is).
inline fs::path Scratch(const std::string& prefix, const std::string& name) {
  const fs::path dir = fs::path(VXBATCH_SCRATCH) / (prefix + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir.parent_path());
  return dir;
}

inline std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

inline std::string RunnerCommand(const std::string& args) {
  return "VX_INSTALL_ROOT='" + std::string(VXBATCH_INSTALL_ROOT) + "' '" + std::string(VXBATCH_EXE) + "' " + args;
}

// The exit status of the runner with the arguments (quoted), its output dropped.
inline int Runner(const std::string& args) {
  const int status = std::system((RunnerCommand(args) + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the runner writes to standard error, then "exit <status>".
inline std::string RunnerErrors(const std::string& args) {
  return Output(RunnerCommand(args) + " 2>&1 >/dev/null; echo \"exit $?\"");
}

// A UTF-16 text file of the run as UTF-8 (iconv, as a user's tool reads it).
inline std::string Utf16File(const fs::path& p) { return Output("iconv -f UTF-16 -t UTF-8 " + Quoted(p) + " 2>&1"); }

inline bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") == 0; }

// Runs the Python lines on the drawing `from` (read by ezdxf as `d`) and saves it as `to`; "made"
// when it was saved, else what Python said.
inline std::string EditWithEzdxf(const fs::path& from, const fs::path& to, const std::string& lines) {
  return Output("/usr/bin/python3 -c \"import sys, ezdxf\nd = ezdxf.readfile(sys.argv[1])\n" + lines +
                "d.saveas(sys.argv[2])\nprint('made', end='')\n\" " + Quoted(from) + " " + Quoted(to) + " 2>&1");
}

// The audit's errors and the report markers of the saved drawing, as ezdxf reads them.
inline std::string Markers(const fs::path& drawing) {
  return Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "print('errors', len(d.audit().errors))\n"
      "for e in d.modelspace().query('INSERT[layer==\\\"Report\\\"]'):\n"
      "    p = e.dxf.insert\n"
      "    print(e.dxf.name, round(p.x), round(p.y), round(p.z))\n"
      "\" " +
      Quoted(drawing) + " 2>&1");
}

}  // namespace jobtest
