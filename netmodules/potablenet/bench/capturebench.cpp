// Benchmark of the network capture (run by hand): a synthetic building
// network (risers x storeys x consumers; cold, hot, circulation), written by
// fixturegen as DXF, is opened in the host and captured by the drinking-water
// module; times the load, the module start, the component stage and the
// section stage, then sizes the network (CalculateAllAnlagen under DIN
// 1988-300, circulation left out) and times that apart.
//
// With --heating the heating capture benchmark runs at each scale (default 1 4 16: about
// 10,000, 40,000 and 160,000 components), each followed, as the reference, by this capture of a
// drinking-water building of about as many components (13 risers a scale).
//
// With --gas the gas capture benchmark runs the same way (gscapturebench; the reference of 10
// risers a scale).
//
// Usage: capturebench --heating [scale ...]
//        capturebench --gas [scale ...]
//        capturebench [--sound | --rings | --no-rings] [drawing.dxf | scale]   (default: fixturegen
//        --building 100 20 4; a scale n writes the building with 100 n risers; --sound the sound
//        building, fixturegen --sound-building 20 20 5 4, at scale n with 20 n rows; --rings the
//        building of 50 n risers whose 1,000 n cold storey branches close into four-node rings,
//        fixturegen --ring-building 50 20 4, and --no-rings the same building without the rings)
//        capturebench --section-limit <n> ...   (the flow paths may hold n sections together,
//        FlowPathSectionLimit; then the usage above)
//        capturebench --dividers [scale]   (fixturegen --divider-building 5 n 21 4: 100 n storey
//        rings fed through flow dividers in the risers, then, as the reference in the same run, the
//        same building with plain rings, fixturegen --ring-building 5 n 21 4; each sized in a run
//        of its own, the divider step among the step times)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BenchHost.h"
#include "afx/encoding.h"
#include "afx/heap.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "potablenet/C1988Config.h"
#include "potablenet/CaptureSelection.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationDriver.h"
#include "capture/CaptureSteps.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Processor seconds of the process (all threads) since `from`: on a shared,
// busy machine the wall time also counts the waits for a processor.
double CpuSeconds(std::clock_t from) { return double(std::clock() - from) / CLOCKS_PER_SEC; }

// The process's peak resident memory so far in MB (VmHWM), 0 when unknown.
double PeakMegabytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0.0;
  char line[256];
  double kb = 0.0;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
  std::fclose(status);
  return kb / 1024.0;
}

}  // namespace

// Another module's capture benchmark at each scale, each followed, as the reference, by this
// capture of a drinking-water building of `risers` risers a scale.
[[maybe_unused]] int RunBeside(const char* self, const char* what, const char* bench, int risers,
                               const std::vector<int>& scales) {
  const auto quoted = [](const std::string& text) { return "'" + text + "'"; };
  for (const int scale : scales) {
    if (scale < 1) return 1;
    std::printf("%s capture, scale %d:\n", what, scale);
    std::fflush(stdout);
    if (std::system((quoted(bench) + " " + std::to_string(scale)).c_str()) != 0) return 1;
    const std::string drawing = bench::TempDrawing("capturebench_reference_" + std::to_string(scale) + ".dxf");
    if (!bench::WriteBuilding(drawing, risers * scale)) return 1;
    std::printf("drinking-water capture (reference, %d risers):\n", risers * scale);
    std::fflush(stdout);
    const int status = std::system((quoted(self) + " " + quoted(drawing)).c_str());
    std::filesystem::remove(drawing);
    if (status != 0) return 1;
  }
  return 0;
}

// The scales of the command line after the option (default 1 4 16).
[[maybe_unused]] std::vector<int> Scales(int argc, char** argv) {
  std::vector<int> scales;
  for (int i = 2; i < argc; ++i) scales.push_back(std::atoi(argv[i]));
  if (scales.empty()) scales = {1, 4, 16};
  return scales;
}

int main(int argc, char** argv) {
  afx::UseHugePageHeap(argv);
#ifdef HZCAPTUREBENCH
  if (argc > 1 && std::string(argv[1]) == "--heating")
    return RunBeside(argv[0], "heating", HZCAPTUREBENCH, 13, Scales(argc, argv));
#endif
#ifdef GSCAPTUREBENCH
  // The gas building of scale n holds about 10,000 n components, as does the reference of 10 n risers.
  if (argc > 1 && std::string(argv[1]) == "--gas")
    return RunBeside(argv[0], "gas", GSCAPTUREBENCH, 10, Scales(argc, argv));
#endif
  if (argc > 2 && std::string(argv[1]) == "--section-limit") {
    SetFlowPathSectionLimit(std::strtoull(argv[2], nullptr, 10));
    argc -= 2;
    argv += 2;
  }
  const std::string option = argc > 1 ? argv[1] : "";
  if (option == "--dividers") {
    const int scale = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const std::string dividers = bench::TempDrawing("capturebench_divider_building_" + std::to_string(scale) + ".dxf");
    const std::string plain = bench::TempDrawing("capturebench_divider_reference_" + std::to_string(scale) + ".dxf");
    if (!bench::WriteDividerBuilding(dividers, 5 * scale, 21) || !bench::WriteRingBuilding(plain, 5 * scale, 21))
      return 1;
    for (const std::string* drawing : {&dividers, &plain}) {
      std::printf("==== %s\n", drawing == &dividers ? "rings behind dividers" : "reference: plain rings");
      std::fflush(stdout);
      if (std::system((std::string(argv[0]) + " '" + *drawing + "'").c_str()) != 0) return 1;
    }
    return 0;
  }
  const bool sound = option == "--sound", rings = option == "--rings", noRings = option == "--no-rings";
  if (sound || rings || noRings) {
    --argc;
    ++argv;
  }
  std::string drawing;
  const int scale = argc > 1 ? std::atoi(argv[1]) : 1;
  if (argc > 1 && scale <= 0) {
    drawing = argv[1];
  } else {
    drawing = bench::TempDrawing(std::string(sound     ? "capturebench_sound_building_"
                                             : rings   ? "capturebench_ring_building_"
                                             : noRings ? "capturebench_half_building_"
                                                       : "capturebench_building_") +
                                 std::to_string(scale) + ".dxf");
    const auto made = Clock::now();
    const bool written = sound     ? bench::WriteSoundBuilding(drawing, 20 * scale)
                         : rings   ? bench::WriteRingBuilding(drawing, 50 * scale)
                         : noRings ? bench::WriteBuilding(drawing, 50 * scale)
                                   : bench::WriteBuilding(drawing, 100 * scale);
    if (!written) return 1;
    std::printf("drawing written by fixturegen in %.2f s: %s (%.1f MB)\n", Seconds(made), drawing.c_str(),
                std::filesystem::file_size(drawing) / 1e6);
  }
  if (!bench::StartHost()) return 1;
  auto t = Clock::now();
  if (!bench::OpenDrawing(drawing)) return 1;
  std::printf("load (DXF into the drawing database):  %7.3f s\n", Seconds(t));
  t = Clock::now();
  if (!bench::LoadModule() || !bench::StartModule()) return 1;
  std::printf("module start (settings, catalogues):   %7.3f s\n", Seconds(t));

  // The two stages as CaptureNetwork runs them, timed one by one.
  t = Clock::now();
  std::clock_t cpu = std::clock();
  const bool components = SelectAndCaptureComponents();
  const double stage3 = Seconds(t), cpu3 = CpuSeconds(cpu);
  vxNetBauteilPool* pool = ModuleComponentPool();
  std::printf(
      "component stage (select, create, virtual components, connect): %7.3f s (processor %7.3f s), %s, %d "
      "components\n",
      stage3, cpu3, components ? "ok" : "failed", pool ? static_cast<int>(pool->getCount()) : 0);
  std::printf("  peak memory after the component stage: %.0f MB\n", PeakMegabytes());
  vxNetContainer* container = RenewNetContainer();
  t = Clock::now();
  cpu = std::clock();
  const bool sections = container->captureNetwork();
  const double stage4 = Seconds(t), cpu4 = CpuSeconds(cpu);
  std::printf("section stage (sections, flow paths, circulation, installations): %7.3f s (processor %7.3f s), %s\n",
              stage4, cpu4, sections ? "ok" : "failed");
  long long held = 0;  // the sections the flow paths hold together
  for (INT_PTR i = 0; i < container->getFliesswege().GetSize(); ++i)
    held += container->getFliesswege()[i]->getTeilstreckenCount();
  std::printf("  %lld sections held by the flow paths (limit %llu)\n", held,
              static_cast<unsigned long long>(FlowPathSectionLimit()));
  std::printf("  %d sections, %d flow paths, %d circulation sections, %d installations, %d reports\n",
              static_cast<int>(container->getTeilstrecken().GetSize()),
              static_cast<int>(container->getFliesswege().GetSize()),
              static_cast<int>(container->getZirkTeilstrecken().GetSize()),
              static_cast<int>(container->getAnlagen().GetSize()), static_cast<int>(container->getReports().GetSize()));
  std::printf("capture (both stages): %7.3f s (processor %7.3f s), peak memory %.0f MB\n", stage3 + stage4, cpu3 + cpu4,
              PeakMegabytes());
  for (INT_PTR i = 0; !sections && i < container->getReports().GetSize() && i < 3; ++i)
    std::printf("  report: %s\n", afx::EncodeUtf8(container->getReports().GetAt(i)->title.wstr()).c_str());

  // The whole driver once more, reports and markers included.
  t = Clock::now();
  const bool captured = CaptureNetwork();
  std::printf("CaptureNetwork (driver, second run):  %7.3f s, %s\n", Seconds(t), captured ? "captured" : "failed");

  // The sizing of the captured network, twice: the second run starts from the sizes of the first.
  if (captured) {
    C1988Config* settings = GetModuleSettings();
    settings->calculationStandard = kStdDin1988_300;
    for (int run = 1; run <= 2; ++run) {
      settings->networkState = 1;
      t = Clock::now();
      cpu = std::clock();
      const bool sized = CalculateAllAnlagen();
      const double wall = Seconds(t), processor = CpuSeconds(cpu);
      std::printf("CalculateAllAnlagen (run %d): %7.3f s (processor %7.3f s), %s, %d reports\n", run, wall, processor,
                  sized ? "sized" : "failed", static_cast<int>(GetNetContainer()->getReports().GetSize()));
      for (const auto& [step, seconds] : GetCalculationTimes())
        std::printf("  %-24ls %7.3f s\n", static_cast<const wchar_t*>(step), seconds);
    }
    // What the reports are about: their titles, most frequent first.
    std::map<std::wstring, int> titles;
    const vxReportUtil& reports = GetNetContainer()->getReports();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i) ++titles[reports.GetAt(i)->title.wstr()];
    std::vector<std::pair<int, std::wstring>> byCount;
    for (const auto& [title, count] : titles) byCount.emplace_back(count, title);
    std::stable_sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("reports by title:\n");
    for (const auto& [count, title] : byCount) std::printf("  %7d  %s\n", count, afx::EncodeUtf8(title).c_str());
  }
  bench::CloseHost();
  return 0;
}
