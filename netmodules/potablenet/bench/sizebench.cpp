// Benchmark of the section sizing (run by hand): the synthetic building network of the capture
// benchmark, captured with the standard pipes, then every section sized by R-value with a given
// peak flow, on one core; times the pass and counts the heap allocations made while it runs.
//
// Usage: sizebench [drawing.dxf [target R in Pa/m [reports]]]
//   (default: fixturegen --building 100 20 4, 500 Pa/m; "reports" leaves the pipe tables without
//   their zeta family, as the standard pipes still are)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <new>
#include <string>

#include <PipeTab/DimTab.h>

#include "AllocationCounter.h"
#include "BenchHost.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/GeometryScope.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }
double CpuSeconds(std::clock_t from) { return double(std::clock() - from) / CLOCKS_PER_SEC; }

// The peak flow given to a section (m³/s): 0.1 to 2.0 l/s by its number.
double PeakFlow(const vxNetTeilstrecke& section) { return 1e-4 * (1 + section.getNumber() % 20); }

}  // namespace

int main(int argc, char** argv) {
  std::string drawing;
  if (argc > 1) {
    drawing = argv[1];
  } else {
    drawing = bench::TempDrawing("sizebench_building.dxf");
    if (!bench::WriteBuilding(drawing, 100)) return 1;
  }
  const double target = argc > 2 ? std::atof(argv[2]) : 500.0;
  if (!bench::StartHost() || !bench::OpenDrawing(drawing) || !bench::LoadModule()) return 1;
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !cad->storeStringVariable(CADWrapper::MODULE_TRINKWASSER, L"HERSTELLER_KATALOG1988", L"NORMROHR", 0))
    return 1;
  if (!bench::StartModule()) return 1;
  // The standard pipes name no zeta family yet: without one, every tee asks again and each time
  // merges its report into the list. Named here as the data will name them, unless "reports" is
  // the third argument.
  const bool keepMissingFamilies = argc > 3 && std::string(argv[3]) == "reports";
  if (DimTabBufferClass* tables = GetPipeTableBuffer(); tables && !keepMissingFamilies)
    for (DimTabClass* table = tables->AnfangTab(); table; table = tables->NextTab())
      if (table->m_sRefTab1.IsEmpty())
        table->m_sRefTab1 = table->m_sName.Find(L"Cu") == 0 ? L"RefZeta_Metall" : L"RefZeta_Kunststoff";
  auto t = Clock::now();
  if (!CaptureNetwork()) {
    std::fprintf(stderr, "sizebench: the capture failed\n");
    return 1;
  }
  std::printf("capture: %.3f s\n", Seconds(t));
  vxNetContainer* net = GetNetContainer();
  const vxNetTeilstreckeArray& sections = net->getTeilstrecken();
  long pipes = 0;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetTeilstrecke* section = sections[i];
    const double flow = PeakFlow(*section);
    section->getDruckverlust().flow = flow;
    for (INT_PTR j = 0; j < section->getBauteilCount(); ++j) {
      section->getBauteilAt(j)->getDruckverlust().flow = flow;
      pipes += section->getBauteilAt(j)->isRohr();
    }
    section->calculateComponents();  // the first pass fills what is cached
  }
  std::printf("%d sections, %ld pipes; target R %.0f Pa/m\n", static_cast<int>(sections.GetSize()), pipes, target);

  vxReportUtil& reports = net->getReports();
  const INT_PTR reportsBefore = reports.GetSize();
  for (int pass = 1; pass <= 3; ++pass) {
    long met = 0;
    long dnSum = 0;
    g_allocations = 0;
    g_counting = true;
    t = Clock::now();
    const std::clock_t cpu = std::clock();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      met += sections[i]->sizeByRValue(0, 0, target, false);
      dnSum += sections[i]->getDimension().DN;
    }
    const double wall = Seconds(t), processor = CpuSeconds(cpu);
    g_counting = false;
    std::printf(
        "pass %d: %.3f s (processor %.3f s), %ld sections within the velocity limit, mean DN %.1f, "
        "%ld heap allocations\n",
        pass, wall, processor, met, sections.GetSize() ? double(dnSum) / sections.GetSize() : 0.0,
        g_allocations.load());
  }

  // What the sizing reported (equal reports merged).
  std::map<std::wstring, int> titles;
  for (INT_PTR i = reportsBefore; i < reports.GetSize(); ++i) ++titles[reports.GetAt(i)->text.Left(60).GetString()];
  std::printf("%d reports added while sizing\n", static_cast<int>(reports.GetSize() - reportsBefore));
  for (const auto& [title, n] : titles) std::printf("  %5d  %ls\n", n, title.c_str());

  // calculateComponents alone, once per section.
  g_allocations = 0;
  g_counting = true;
  t = Clock::now();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) sections[i]->calculateComponents();
  const double once = Seconds(t);
  g_counting = false;
  std::printf("calculateComponents of every section: %.4f s, %ld heap allocations\n", once, g_allocations.load());

  // The recalculation of the installations as the calculation repeats it (the drawing's geometry
  // kept): the fastest of ten passes.
  const FixedGeometryScope geometry;
  double fastest = 1e9;
  for (int pass = 0; pass < 10; ++pass) {
    const std::clock_t cpu = std::clock();
    vxNetAnlageArray& installations = net->getAnlagen();
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) installations[i]->calculateSections();
    fastest = std::min(fastest, CpuSeconds(cpu));
  }
  std::printf("calculateSections of every installation: %.4f s (processor, fastest of 10)\n", fastest);

  bench::CloseHost();
  return 0;
}
