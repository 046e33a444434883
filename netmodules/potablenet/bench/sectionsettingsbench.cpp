// Benchmark of the section settings and the ejection dialog's simulation (run by hand): the
// synthetic building of fixturegen (--building 100 20 4) is captured and sized; the settings
// dialog assigns 90° bends to 10,000 sections picked through one component each; then the longest
// hot flow path's run is stretched to 100 m and simulated step by step as the ejection dialog does,
// with the ejection-time calculation of that tap timed in the same process as reference.
//
// Usage: sectionsettingsbench [sections]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "afx/ui/driver.h"
#include "demand/Ausstosszeit.h"
#include "dialogs/AusstosszeitDlg.h"
#include "dialogs/TsDialogs.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetCapture.h"
#include "sizing/SizingChecks.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

}  // namespace

int main(int argc, char** argv) {
  const int wanted = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  const std::string drawing = bench::TempDrawing("sectionsettingsbench_building.dxf");
  if (!bench::WriteBuilding(drawing, 100)) return 1;
  if (!bench::StartHost() || !bench::OpenDrawing(drawing) || !bench::LoadModule() || !bench::StartModule()) return 1;
  CBatchDriver batch;
  CUserInteractionDriverScope batchScope(batch);
  if (!CaptureNetwork()) {
    std::printf("the network was not captured\n");
    return 1;
  }
  vxNetContainer* net = GetNetContainer();
  auto t = Clock::now();
  net->runCalculation();
  std::printf("sizing: %.3f s\n", Seconds(t));

  // The assignment.
  std::vector<CString> handles;
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize() && static_cast<int>(handles.size()) < wanted; ++i)
    if (vxNetTeilstrecke* s = net->getTeilstrecken()[i]; s && s->getBauteilCount() > 0)
      handles.push_back(s->getBauteilAt(0)->getId());
  net->setCurrentAnlage(net->getAnlagen()[0]);
  Clock::time_point before, after;
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.ExpectDialog(CTsEinstDialog::IDD)
        .In(CTsEinstDialog::IDD)
        .Check(CTsEinstDialog::IDC_USE_BENDS90)
        .SetText(CTsEinstDialog::IDC_BENDS90, L"2")
        .Do([&](CWnd&) { before = Clock::now(); })
        .Press(CTsEinstDialog::IDC_ASSIGN)
        .PickObjects(handles)
        .In(CTsEinstDialog::IDD)
        .Do([&](CWnd&) { after = Clock::now(); })
        .Press(IDOK);
    RunTsEinstDialog(nullptr);
  }
  std::printf("assignment to %zu sections: %.3f s\n", handles.size(),
              std::chrono::duration<double>(after - before).count());

  // The ejection run: the longest hot path, its longest pipe stretched so that the run is 100 m.
  vxNetFliessweg* longest = nullptr;
  vxNetAnlage* installation = nullptr;
  double longestRun = 0.0;
  for (INT_PTR a = 0; a < net->getAnlagen().GetSize(); ++a)
    for (INT_PTR i = 0; i < net->getAnlagen()[a]->getFliesswege().GetSize(); ++i) {
      vxNetFliessweg* p = net->getAnlagen()[a]->getFliesswege()[i];
      if (p->getMedium() != MEDIUM_WARM) continue;
      AusstossSimulation probe;
      if (!probe.load(p, net->getAnlagen()[a]) || probe.getLength(1) <= longestRun) continue;
      longestRun = probe.getLength(1);
      longest = p;
      installation = net->getAnlagen()[a];
    }
  if (!longest) {
    std::printf("no hot flow path with a run\n");
    return 1;
  }
  AusstossSimulation probe;
  probe.load(longest, installation);
  const CPipe* pipe = nullptr;
  for (int i = 0; i < probe.getSegmentCount(1); ++i)
    if (!pipe || probe.getSegment(i, 1).length > pipe->length) pipe = &probe.getSegment(i, 1);
  pipe->pipe->setFixedLength(pipe->length + (100.0 - longestRun));

  t = Clock::now();
  AusstosszeitBerechnung reference;
  reference.calculate(longest, installation, CollectCirculatedSections(installation));
  const double referenceTime = Seconds(t);
  AusstossSimulation simulation;
  t = Clock::now();
  simulation.load(longest, installation);
  simulation.prepare();
  const double prepareTime = Seconds(t);
  const double dt = simulation.getTimeStep(), tMax = 2.0 * simulation.getExchangeTime();
  long steps = 0;
  t = Clock::now();
  for (double time = 0.0; time <= tMax; time += dt) {
    simulation.step();
    ++steps;
    if (simulation.isStationary()) break;
  }
  const double loop = Seconds(t);
  std::printf(
      "ejection run %.2f m, %d nodes, dt %.4f s: load and prepare %.3f s, %ld steps in %.3f s (%.1f us per "
      "step); ejection-time calculation of the tap %.3f s\n",
      simulation.getLength(1), simulation.getNodeCount(1), dt, prepareTime, steps, loop, loop / steps * 1e6,
      referenceTime);
  return 0;
}
