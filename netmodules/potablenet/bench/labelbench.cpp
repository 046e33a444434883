// Benchmark of the labelling (run by hand): the synthetic building of
// fixturegen (--building 100 20 4 at scale 1) is captured, then every section
// is labelled beside the sections (drawing kind 1, placement on the occupancy
// grid) and at the reference points (drawing kind 0); prints the capture
// time, each labelling time and the memory of the placement grid.
//
// Usage: labelbench [scale]   (a scale n writes the building with 100 n risers)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "BenchHost.h"
#include "afx/heap.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/model/NetLabel.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetCapture.h"
#include "potablenet/TwNetLabel.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }
double CpuSeconds(std::clock_t from) { return double(std::clock() - from) / CLOCKS_PER_SEC; }

int CountLabels(const vxNetTeilstreckeArray& sections) {
  int n = 0;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) n += !sections[i]->getLabelRef(CString()).IsEmpty();
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  afx::UseHugePageHeap(argv);
  const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  const std::string drawing = bench::TempDrawing("labelbench_building_" + std::to_string(scale) + ".dxf");
  if (!bench::WriteBuilding(drawing, 100 * scale)) return 1;
  std::printf("drawing: %s (%.1f MB)\n", drawing.c_str(), std::filesystem::file_size(drawing) / 1e6);
  if (!bench::StartHost() || !bench::OpenDrawing(drawing) || !bench::LoadModule() || !bench::StartModule()) return 1;
  auto t = Clock::now();
  std::clock_t cpu = std::clock();
  if (!CaptureNetwork()) {
    std::printf("the network was not captured\n");
    return 1;
  }
  std::printf("capture: %7.3f s (processor %7.3f s)\n", Seconds(t), CpuSeconds(cpu));
  vxNetTeilstreckeArray sections;
  TwNetLabel::collectNetSections(sections);
  CADWrapper* cad = CadInterface::Get();
  vxNetLabel& label = GetNetLabel();
  label.options.mode = 0;
  label.options.filter = 0;
  label.options.labelLayer = L"TEXTE_TW";
  label.options.leaderLine = 1;
  for (int kind : {1, 0}) {
    cad->storeIntVariable(CADWrapper::MODULE_TRINKWASSER, L"VX3D_ZEICHNUNGSTYP", kind, 0);
    label.lastGridMemory = 0;
    t = Clock::now();
    cpu = std::clock();
    label.runLabelling(sections, vxNetBauteilArray());
    std::printf("labelling, drawing kind %d (%s): %7.3f s (processor %7.3f s), %d of %d sections labelled", kind,
                kind == 1 ? "beside the sections" : "at reference points", Seconds(t), CpuSeconds(cpu),
                CountLabels(sections), static_cast<int>(sections.GetSize()));
    if (kind == 1) std::printf(", grid %.1f MB", label.lastGridMemory / 1e6);
    std::printf("\n");
  }
  return 0;
}
