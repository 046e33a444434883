// Benchmark of the pipeline's growth (run by hand): for each size a drawing is written by
// fixturegen, opened in the host, captured, sized (DIN 1988-300) and saved, in a process of its
// own; prints the wall time of each step, the peak memory after each, and the growth exponent of
// each step between neighbouring sizes (log of the time ratio over log of the size ratio: 1 is
// linear, 2 quadratic).
//
// Usage: scalebench main|chain [--limit SECONDS] [size ...]   (sizes: 1000 10000 100000 1000000)
//   main:  `size` wash basins on tees along one cold-water main (fixturegen --main size)
//   chain: a chain of `size` pipes of 100 mm to one wash basin (fixturegen --chain size)
//   --limit: a size whose run takes longer is stopped (default 900 s)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "afx/encoding.h"
#include "afx/ui/driver.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The process's peak resident memory so far, MB.
double PeakMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0.0;
}

constexpr int kSteps = 5;
constexpr const char* kStepNames[kSteps] = {"write", "open", "capture", "sizing", "save"};

struct Figures {
  double seconds[kSteps] = {};
  double peakMb[kSteps] = {};
  int sections = 0;
  int ok = 0;  // steps that succeeded
};

// The capture's errors on standard error (its progress lines go to standard output).
struct ShowErrors : CaptureReportObserver {
  void stageReports(int, const vxReportUtil& reports) override {
    for (INT_PTR i = 0, shown = 0; i < reports.GetSize() && shown < 5; ++i)
      if (reports.GetAt(i)->kind == 0) {
        std::fprintf(stderr, "  %s\n", afx::EncodeUtf8(reports.GetAt(i)->title.wstr()).c_str());
        ++shown;
      }
  }
};

// One size, in the child process: the figures are written to `fd`.
void RunSize(const std::string& kind, long size, int fd) {
  Figures f;
  const std::string drawing = bench::TempDrawing("scalebench_" + kind + "_" + std::to_string(size) + ".dxf");
  const std::string saved = bench::TempDrawing("scalebench_" + kind + "_" + std::to_string(size) + "_saved.dxf");
  auto report = [&] {
    [[maybe_unused]] const ssize_t n = ::write(fd, &f, sizeof f);
    std::filesystem::remove(drawing);
    std::filesystem::remove(saved);
    std::_Exit(0);
  };
  auto t = Clock::now();
  const std::string command =
      std::string(FIXTUREGEN) +
      (kind == "main" ? " --main " + std::to_string(size) + " " : " --chain " + std::to_string(size) + " ") + drawing +
      " >/dev/null";
  if (std::system(command.c_str()) != 0) report();
  f.seconds[0] = Seconds(t);
  f.ok = 1;
  // As in a batch run: messages answered with their default, dialogs cancelled.
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  AfxSetBatchLogSink([](const CString&) {});
  ShowErrors errors;
  CaptureReportObserverScope shown(errors);
  if (!bench::StartHost()) report();
  t = Clock::now();
  if (!bench::OpenDrawing(drawing)) report();
  f.seconds[1] = Seconds(t);
  f.peakMb[1] = PeakMb();
  if (!bench::LoadModule() || !bench::StartModule()) report();
  f.ok = 2;
  t = Clock::now();
  const bool captured = CaptureNetwork();
  f.seconds[2] = Seconds(t);
  f.peakMb[2] = PeakMb();
  if (!captured) report();
  f.sections = static_cast<int>(GetNetContainer()->getTeilstrecken().GetSize());
  f.ok = 3;
  C1988Config* settings = GetModuleSettings();
  settings->calculationStandard = kStdDin1988_300;
  settings->networkState = 1;
  t = Clock::now();
  const bool sized = CalculateAllAnlagen();
  f.seconds[3] = Seconds(t);
  f.peakMb[3] = PeakMb();
  if (!sized) report();
  f.ok = 4;
  t = Clock::now();
  if (!HostBridgeInterface::saveDbToDwg(bench::kDatabase, AfxWindowsPath(saved))) report();
  f.seconds[4] = Seconds(t);
  f.peakMb[4] = PeakMb();
  f.ok = 5;
  bench::CloseHost();
  report();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (std::strcmp(argv[1], "main") != 0 && std::strcmp(argv[1], "chain") != 0)) {
    std::fprintf(stderr, "usage: scalebench main|chain [--limit SECONDS] [size ...]\n");
    return 2;
  }
  const std::string kind = argv[1];
  int limit = 900;
  int first = 2;
  if (argc > 3 && std::strcmp(argv[2], "--limit") == 0) {
    limit = std::atoi(argv[3]);
    first = 4;
  }
  std::vector<long> sizes;
  for (int i = first; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = {1000, 10000, 100000, 1000000};

  std::printf("%s: wall time in s (peak memory in MB after the step)\n", kind.c_str());
  std::printf("%9s %9s %18s %18s %18s %18s %18s\n", "size", "sections", "write", "open", "capture", "sizing", "save");
  std::vector<Figures> all;
  for (long size : sizes) {
    int fds[2];
    if (::pipe(fds) != 0) return 1;
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      if (std::FILE* quiet = std::freopen("/dev/null", "w", stdout); !quiet) std::_Exit(1);
      ::alarm(static_cast<unsigned>(limit));
      RunSize(kind, size, fds[1]);
    }
    ::close(fds[1]);
    Figures f;
    const bool got = ::read(fds[0], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::printf("%9ld %9d", size, got ? f.sections : 0);
    for (int s = 0; s < kSteps; ++s) {
      if (got && s < f.ok && s == 0)
        std::printf(" %9.3f%9s", f.seconds[s], "");
      else if (got && s < f.ok)
        std::printf(" %9.3f (%6.0f)", f.seconds[s], f.peakMb[s]);
      else
        std::printf(" %18s", "-");
    }
    if (!got)
      std::printf("  (stopped after %d s or failed)", limit);
    else if (f.ok < kSteps)
      std::printf("  (%s failed)", kStepNames[f.ok]);
    std::printf("\n");
    all.push_back(got ? f : Figures{});
  }
  std::printf("growth exponents (log time ratio / log size ratio):\n");
  for (size_t i = 1; i < sizes.size(); ++i) {
    std::printf("%9ld -> %-9ld", sizes[i - 1], sizes[i]);
    for (int s = 0; s < kSteps; ++s) {
      const Figures &a = all[i - 1], &b = all[i];
      if (s < a.ok && s < b.ok && a.seconds[s] > 0.01)
        std::printf(" %18.2f", std::log(b.seconds[s] / a.seconds[s]) / std::log(double(sizes[i]) / sizes[i - 1]));
      else
        std::printf(" %18s", "-");
    }
    std::printf("\n");
  }
  return 0;
}
