// Benchmark of the heating capture (run by hand): the synthetic two-pipe building of fixturegen
// --heating-building-one-boiler (10 n risers, 10 storeys, 14 radiators per storey) is opened in the host
// and captured by the heating module stage by stage: fill, virtual components, connection
// search, classification and installations, their graphs and sections, then the rest of the
// build (circuits, pairs, numbering). `capturebench --heating` runs it with the
// drinking-water capture as the reference.
//
// Usage: hzcapturebench [scale ...]   (default: 1 4 16)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "../../framework/bench/BenchScales.h"
#include "HostBridge/HostBridgeInterface.h"
#include "afx/library.h"
#include "afx/path.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzClassification.h"
#include "heatnet/HzKonfiguration.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/CHzRodevuze.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

struct Stage {
  const char* name;
  double seconds = 0.0;
};

// Returns 1 only when preparing the host or the drawing fails. Results of the capture stages
// themselves are printed as numbers and do not stop the run, so the table has to be read together
// with them.
int RunScale(int scale) {
  const std::string drawing =
      (std::filesystem::temp_directory_path() / ("hzcapturebench_" + std::to_string(scale) + ".dxf")).string();
  // The scale multiplies the risers only, 16 giving 160, so the building grows in one direction
  // and times can be compared between scales.
  const std::string command = std::string(FIXTUREGEN) + " --heating-building-one-boiler " + std::to_string(10 * scale) +
                              " 10 14 '" + drawing + "'";
  if (std::system(command.c_str()) != 0) return 1;
  if (!HostBridgeInterface::initHostBridge(true, CString())) return 1;
  if (!HostBridgeInterface::loadCadModule(L"Rodevuze Heizung\\heatnet_100x32.dll") ||
      !HostBridgeInterface::loadCadModule(L"Rodevuze Arx\\Rodevuze_2k3x32.dbx"))
    return 1;
  auto t = Clock::now();
  if (!HostBridgeInterface::openDwg(L"bench", AfxWindowsPath(drawing))) return 1;
  // Kept apart from the stages and printed in the heading line, so it is not part of the capture
  // total.
  const double load = Seconds(t);
  using Start = int (*)(const wchar_t*, const wchar_t*);
  auto start = reinterpret_cast<Start>(::GetProcAddress(::GetModuleHandle(L"heatnet_100x32.dll"), "startCommand"));
  if (!start || start(L"HEIZHILFE", nullptr) != 1) return 1;
  CADWrapper* cad = CadInterface::Get();
  CHzKonfiguration* c = GetHzKonfiguration();
  c->captureAllComponents = 1;

  // The names match the positions assigned below, stages[0] to stages[5]; both have to change
  // together.
  std::vector<Stage> stages{{"fill"},
                            {"virtual components"},
                            {"connection search"},
                            {"classification and installations"},
                            {"graphs and sections"},
                            {"circuits, pairs, numbering"}};
  // Pool and network are replaced before the fill, so nothing captured earlier is counted.
  RenewModuleComponentPool();
  SetHzNetwork(std::make_unique<CHzRodevuze>());
  CStringList layers;
  c->getNetLayers(layers);
  ClassifyHzFlowLayer(CString(), true);
  cad->getModelSpaceObjectsOnLayers(layers, c->selectedElements);
  // Timing starts only here: finding the layers, classifying them and selecting the objects belong
  // to no stage. The capture time of the calculation benchmark does include them.
  t = Clock::now();
  vxNetBauteilPool* pool = ModuleComponentPool();
  const int filled = pool->fillFromDrawing(c->selectedElements);
  stages[0].seconds = Seconds(t);
  // Taken before the virtual components are created, so it reflects the fill alone.
  const INT_PTR components = pool->getCount();
  CHzRodevuze* net = GetHzNetwork();
  t = Clock::now();
  net->setConnectionFrames();
  const bool virtuals = net->createVirtualBauteile();
  stages[1].seconds = Seconds(t);
  t = Clock::now();
  const int connected = pool->connectBauteile();
  stages[2].seconds = Seconds(t);
  t = Clock::now();
  // Called directly, ahead of build, only to obtain a time of its own for this part of the work.
  bool installations = net->collectAnlagen();
  stages[3].seconds = Seconds(t);
  t = Clock::now();
  // When collecting the installations fails, && skips the graphs; the stage then shows practically
  // 0 s and the heading line prints installations 0.
  installations = installations && net->buildAnlagenGraphs();
  stages[4].seconds = Seconds(t);
  // The whole build again: its own classification, installations and graphs, then the rest.
  t = Clock::now();
  const bool built = net->build();
  // Build repeats the two stages timed above, so their times are subtracted: 10 s in total less 3
  // s and 4 s leaves 3 s. This assumes the repetition takes as long as the first pass. If it is
  // quicker, say 6.5 s in total, the difference would be -0.5 s and is cut to 0.
  stages[5].seconds = std::max(0.0, Seconds(t) - stages[3].seconds - stages[4].seconds);
  INT_PTR sections = 0;
  for (vxNetAnlage* a : net->getAnlagen()) sections += a->getTeilstrecken().GetSize();

  std::printf(
      "scale %d: %lld components (load %.2f s), fill %d, virtual %d, connect %d, installations %d, "
      "build %d, %lld sections, %lld reports\n",
      scale, static_cast<long long>(components), load, filled, virtuals, connected, installations, built,
      static_cast<long long>(sections), static_cast<long long>(net->getReports()->GetSize()));
  // Because the repeated part was subtracted, the sum counts classification and graphs once, as a
  // plain capture would run them, although they ran twice here.
  double total = 0.0;
  for (const Stage& s : stages) {
    std::printf("  %-50s %8.3f s\n", s.name, s.seconds);
    total += s.seconds;
  }
  std::printf("  %-50s %8.3f s\n", "capture", total);
  if (net->getReports()->GetSize() > 0)
    std::printf("  first report: %s\n", net->getReports()->GetAt(0)->text.ToUtf8().c_str());
  std::fflush(stdout);
  // Network and pool are cleared while the drawing and host still exist; the host is shut down
  // last, since the next scale initialises it afresh.
  SetHzNetwork(nullptr);
  RenewModuleComponentPool();
  HostBridgeInterface::deleteDb(L"bench");
  HostBridgeInterface::uninitHostBridge();
  std::filesystem::remove(drawing);
  return 0;
}

}  // namespace

// RunScale is handed over as a callback, so its return value of 0 or 1 is what tells the shared
// runner how a scale ended.
int main(int argc, char** argv) { return bench::RunScales(argc, argv, "hzcapturebench", RunScale); }
