// Times the desktop's start-up and its command-line calculation on the house
// and on a synthetic building (fixturegen --building 100 20 4), with the batch
// runner's `network` on the same drawings as the reference. Run by hand.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives wall time, not CPU time, and includes starting the shell. A command that fails is named on
// stderr and its time is still returned, so a printed figure counts only if stderr stays silent.
double Seconds(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The exit code has a meaning only after a normal exit, hence the order of the two tests; a
  // command ended by a signal is reported too.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
  return s;
}

// Quoted for the shell, so that a path with spaces stays one argument.
std::string Q(const fs::path& p) { return "\"" + p.string() + "\""; }

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / "deskbench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path building = dir / "building.dxf";
  if (Seconds(std::string(FIXTUREGEN_EXE) + " --building 100 20 4 " + Q(building) + " --bare") < 0) return 1;
  const fs::path house = fs::path(DESKAPP_EXAMPLES) / "Haus_Trinkwasser.dxf";
  std::printf("start-up alone: %.2f s\n", Seconds(std::string(DESKAPP_EXE) + " --out " + Q(dir / "start")));
  // Numbers the output folders: the house gets desk1 and runner1, the building desk2 and runner2,
  // so no run finds the output of another.
  int n = 0;
  for (const fs::path& drawing : {house, building}) {
    ++n;
    const double desk = Seconds(std::string(DESKAPP_EXE) + " --out " + Q(dir / ("desk" + std::to_string(n))) +
                                " --drawing " + Q(drawing) + " --calculate potable");
    const double runner =
        Seconds(std::string(VXBATCH_EXE) + " network " + Q(drawing) + " " + Q(dir / ("runner" + std::to_string(n))));
    std::printf("%s: deskapp --calculate potable %.2f s, vxbatch network %.2f s\n", drawing.filename().c_str(), desk,
                runner);
  }
  fs::remove_all(dir);
  return 0;
}
