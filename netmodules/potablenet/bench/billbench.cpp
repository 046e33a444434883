// Benchmark of the bill of materials (run by hand): the synthetic building of fixturegen
// (--building 100 20 4 at scale 1) is captured, its material determined, the bill collected, its
// report tree filled and the bill exported as text, spreadsheet, ASD, GAEB D81 and UGS; prints the
// time of each step (wall clock and processor) and the lines and positions.
//
// Usage: billbench [scale]   (a scale n writes the building with 100 n risers)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "BenchHost.h"
#include "afx/heap.h"
#include "afx/ui/driver.h"
#include "corebase/DataTree.h"
#include "netcommon/GAEBExport.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/InstallationSummary.h"
#include "potablenet/NetCapture.h"
#include "potablenet/Stueckliste.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }
double CpuSeconds(std::clock_t from) { return double(std::clock() - from) / CLOCKS_PER_SEC; }

int Lines(const StuecklisteGroups& g) {
  return static_cast<int>(g.fittings.GetSize() + g.valves.GetSize() + g.other.GetSize() + g.pipes.GetSize() +
                          g.consumers.GetSize() + g.dividers.GetSize() + g.heaters.GetSize());
}

}  // namespace

int main(int argc, char** argv) {
  afx::UseHugePageHeap(argv);
  const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  const std::string drawing = bench::TempDrawing("billbench_building_" + std::to_string(scale) + ".dxf");
  if (!bench::WriteBuilding(drawing, 100 * scale)) return 1;
  std::printf("drawing: %s (%.1f MB)\n", drawing.c_str(), std::filesystem::file_size(drawing) / 1e6);
  if (!bench::StartHost() || !bench::OpenDrawing(drawing) || !bench::LoadModule() || !bench::StartModule()) return 1;
  const auto whole = Clock::now();
  auto t = Clock::now();
  std::clock_t cpu = std::clock();
  if (!CaptureNetwork() || !GetNetContainer()) {
    std::printf("the network was not captured\n");
    return 1;
  }
  std::printf("capture:              %7.3f s (processor %7.3f s)\n", Seconds(t), CpuSeconds(cpu));

  C1988Config* settings = GetModuleSettings();
  if (settings && settings->networkState < 3) settings->networkState = 3;  // as after a calculation
  t = Clock::now();
  cpu = std::clock();
  DetermineMaterials();
  std::printf("material:             %7.3f s (processor %7.3f s)\n", Seconds(t), CpuSeconds(cpu));

  vxNetContainer& net = *GetNetContainer();
  t = Clock::now();
  cpu = std::clock();
  StuecklisteGroups groups;
  CollectStuecklisteEntries(net, nullptr, nullptr, groups);
  std::printf("collection:           %7.3f s (processor %7.3f s), %d lines\n", Seconds(t), CpuSeconds(cpu),
              Lines(groups));

  t = Clock::now();
  cpu = std::clock();
  CDataTree tree;
  BuildStuecklisteReport(&net, nullptr, tree, nullptr);
  std::printf("collection and tree:  %7.3f s (processor %7.3f s)\n", Seconds(t), CpuSeconds(cpu));

  CBatchDriver driver;
  driver.AcceptDialog(CGaebhDlg::IDD);
  CUserInteractionDriverScope scope(driver);
  const std::string folder = std::filesystem::path(drawing).parent_path().string();
  for (const char* output : {"TXT", "XLS", "ASD", "D81", "UGS"}) {
    const std::string file = folder + "/billbench." + output;
    t = Clock::now();
    cpu = std::clock();
    const int count = ExportStueckliste(CString(output), CString(file.c_str()), nullptr, nullptr, true);
    std::printf("export %-4s           %7.3f s (processor %7.3f s), %d %s\n", output, Seconds(t), CpuSeconds(cpu),
                count, output[0] == 'T' ? "pages" : "positions");
  }
  std::printf("whole run:            %7.3f s\n", Seconds(whole));
  return 0;
}
