// Benchmark of the drainage capture end to end (run by hand): `vxbatch drainage` on the synthetic
// building of fixturegen --drainage-building (10 storeys, as many stacks as give about n thousand
// components), with `vxbatch heating` on fixturegen --heating-building of about as many
// components (n risers, 10 storeys, 14 radiators a storey) as the reference, in the same run.
// Each run is its own process: the wall time and its peak resident memory (getrusage of the
// child) are printed, and the exit status (the heating run also calculates, and the synthetic
// heating building ends with reports: status 3).
// Arguments: the sizes in thousands of components (10 40 160).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
  bool ok = false;  // exit status 0
  int status = -1;  // the exit status, -1 when the program did not end by itself
  double seconds = 0.0;
  double megabytes = 0.0;
};

// Runs the program with its arguments, its output discarded; the time and the peak memory.
Run Measure(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Run run;
  std::fflush(stdout);  // the child must not write what is buffered here
  const auto start = Clock::now();
  const pid_t child = ::fork();
  if (child < 0) return run;
  if (child == 0) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::_Exit(127);
    ::execv(argv[0], argv.data());
    std::_Exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) return run;
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.megabytes = usage.ru_maxrss / 1024.0;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.ok = run.status == 0;
  return run;
}

bool Generate(const std::vector<std::string>& arguments) { return Measure(arguments).ok; }

// Components of the drainage building: a house connection per group of stacks (at most 74 flats),
// per stack its main pipe, tee or bend, vent pipe and vent outlet, per storey its stack pipe, tee
// and the flat's 22.
int DrainageComponents(int stacks, int storeys) {
  const int perGroup = std::max(1, 74 / storeys);
  return (stacks + perGroup - 1) / perGroup + stacks * (4 + storeys * 24);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10, 40, 160};
  const fs::path work = fs::temp_directory_path() / ("awcapturebench_" + std::to_string(::getpid()));
  fs::create_directories(work);
  std::printf("%6s %10s %8s %8s %6s   %8s %8s %6s\n", "size", "drainage", "s", "MB", "exit", "s", "MB", "exit");
  int failed = 0;
  for (const int thousands : sizes) {
    if (thousands < 1) continue;
    constexpr int kStoreys = 10;
    const int stacks = std::max(1, static_cast<int>(thousands * 1000.0 / (4 + kStoreys * 24) + 0.5));
    const std::string tag = std::to_string(thousands);
    const fs::path drainage = work / ("drainage_" + tag + ".dxf");
    const fs::path heating = work / ("heating_" + tag + ".dxf");
    if (!Generate(
            {FIXTUREGEN, "--drainage-building", std::to_string(stacks), std::to_string(kStoreys), drainage.string()}) ||
        !Generate({FIXTUREGEN, "--heating-building", std::to_string(thousands), "10", "14", heating.string()})) {
      std::fprintf(stderr, "awcapturebench: the drawings of %d000 components were not written\n", thousands);
      return 1;
    }
    const Run aw = Measure({VXBATCH, "drainage", drainage.string(), (work / ("aw_" + tag)).string()});
    const Run hz = Measure({VXBATCH, "heating", heating.string(), (work / ("hz_" + tag)).string()});
    std::printf("%5dk %10d %8.2f %8.1f %6d   %8.2f %8.1f %6d\n", thousands, DrainageComponents(stacks, kStoreys),
                aw.seconds, aw.megabytes, aw.status, hz.seconds, hz.megabytes, hz.status);
    if (!aw.ok || hz.status < 0) ++failed;
  }
  std::error_code ec;
  fs::remove_all(work, ec);
  return failed ? 1 : 0;
}
