// Benchmark of `vxbatch heating` on a user's drawing (run by hand): the synthetic two-pipe building
// of fixturegen --heating-building-one-boiler (10 n risers, 10 storeys, 14 radiators per storey, the boiler's
// pair and the radiators' heat rates stored) run through the runner as a user calls it; the
// runner's own lines mark the stages (capture, calculation with its write-back, save, read-back
// check), each timed when its line arrives. As the reference, `vxbatch network` runs in the same
// run on the drinking-water sound building of about as many components (fixturegen
// --sound-building 4n 12 5 4).
//
// Usage: hzjobbench [scale ...]   (default: 1 4 16)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

struct Mark {
  const char* name;  // the stage that ends when the line starts with `line`
  const char* line;
  double at = -1.0;
};

// Runs the command and stamps the marks in order: each at the first line after the previous mark
// that starts with its text (a wait line is printed when its step ends); the total in `total`.
int RunMarked(const std::string& command, std::vector<Mark>& marks, double& total) {
  const auto start = Clock::now();
  FILE* out = ::popen((command + " 2>&1").c_str(), "r");
  if (!out) return -1;
  char line[4096];
  size_t next = 0;
  while (std::fgets(line, sizeof line, out))
    if (next < marks.size() && std::string(line).rfind(marks[next].line, 0) == 0) marks[next++].at = Since(start);
  const int status = ::pclose(out);
  total = Since(start);
  return status;
}

void Print(const char* what, const std::vector<Mark>& marks, double total) {
  std::printf("%s: total %.2f s", what, total);
  double last = 0.0;
  for (const Mark& m : marks) {
    if (m.at < 0.0) {
      std::printf(", %s -", m.name);
      continue;
    }
    std::printf(", %s %.2f", m.name, m.at - last);
    last = m.at;
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> scales;
  for (int i = 1; i < argc; ++i) scales.push_back(std::atoi(argv[i]));
  if (scales.empty()) scales = {1, 4, 16};
  const std::filesystem::path tmp = std::filesystem::temp_directory_path();
  for (int scale : scales) {
    if (scale < 1) return 2;
    const std::string heating = (tmp / ("hzjobbench_" + std::to_string(scale) + ".dxf")).string();
    const std::string potable = (tmp / ("hzjobbench_tw_" + std::to_string(scale) + ".dxf")).string();
    const std::string out = (tmp / ("hzjobbench_out_" + std::to_string(scale))).string();
    const std::string outTw = (tmp / ("hzjobbench_tw_out_" + std::to_string(scale))).string();
    if (std::system((std::string(FIXTUREGEN) + " --heating-building-one-boiler " + std::to_string(10 * scale) +
                     " 10 14 '" + heating + "' >/dev/null 2>&1")
                        .c_str()) != 0 ||
        std::system((std::string(FIXTUREGEN) + " --sound-building " + std::to_string(4 * scale) + " 12 5 4 '" +
                     potable + "' >/dev/null 2>&1")
                        .c_str()) != 0)
      return 1;
    std::filesystem::remove_all(out);
    std::filesystem::remove_all(outTw);
    std::vector<Mark> marks{{"load", "Heizungsnetz erfassen:"},
                            {"capture", "Netzliste und Berichte:"},
                            {"design and listings", "Heizungsnetz berechnen"},
                            {"capture again", "  Warten: Geometrie des Netzes"},
                            {"calculation", "  Warten: - Material ermitteln"},
                            {"write-back", "Bemessung"},
                            {"save", "Zeichnung mit Markierungen"},
                            {"read-back check", "Ergebnisse der gespeicherten Zeichnung"}};
    double total = 0.0;
    const int status = RunMarked(std::string(VXBATCH) + " heating '" + heating + "' '" + out + "'", marks, total);
    std::printf("scale %d (exit %d)\n", scale, status);
    Print("  vxbatch heating", marks, total);
    std::vector<Mark> reference;
    const int twStatus =
        RunMarked(std::string(VXBATCH) + " network '" + potable + "' '" + outTw + "'", reference, total);
    std::printf("  (exit %d) ", twStatus);
    Print("vxbatch network (sound building)", reference, total);
    std::fflush(stdout);
    std::filesystem::remove_all(out);
    std::filesystem::remove_all(outTw);
    std::filesystem::remove(heating);
    std::filesystem::remove(potable);
  }
  return 0;
}
