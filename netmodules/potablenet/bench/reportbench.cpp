// Benchmark of the section reports (run by hand): the synthetic building network of the capture
// benchmark, captured and with its peak flows; then timed apart the section report's data tree of
// every installation, its pages laid out and printed to PDF, and the strand balance over 200
// strands (the flow paths' last sections spread over them in turn).
//
// Usage: reportbench [scale [pdf]]   (scale n: fixturegen --building 100·n 20 4; pdf: where the
// section report goes, else a file in the temporary folder)
#include <afx/ui/driver.h>
#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "BenchHost.h"
#include "demand/PartialFlows.h"
#include "demand/PeakFlow.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "potablenet/UmgebungOrte.h"
#include "reports/ReportFrame.h"
#include "reports/SectionReport.h"
#include "reports/StrandBalanceReport.h"

namespace {

double Seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

constexpr int kStrands = 200;

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  const std::string drawing = bench::TempDrawing("reportbench_" + std::to_string(scale) + ".dxf");
  const std::string pdf = argc > 2 ? argv[2] : bench::TempDrawing("reportbench_" + std::to_string(scale) + ".pdf");
  if (!bench::WriteBuilding(drawing, 100 * scale)) return 1;
  if (!bench::StartHost() || !bench::OpenDrawing(drawing) || !bench::LoadModule() || !bench::StartModule()) return 1;
  if (!CaptureNetwork()) {
    std::fprintf(stderr, "reportbench: the capture failed\n");
    return 1;
  }
  vxNetContainer* net = GetNetContainer();
  C1988Config* settings = GetModuleSettings();
  settings->calculationStandard = kStdDin1988_300;
  settings->networkState = 3;
  vxNetAnlageArray& installations = net->getAnlagen();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    AccumulatePartialFlows(installations[i]);
    CalculatePeakFlows(installations[i]);
    installations[i]->calculateSections();
  }
  std::printf("scale %d: %d sections, %d flow paths, %d installations\n", scale,
              static_cast<int>(net->getTeilstrecken().GetSize()), static_cast<int>(net->getFliesswege().GetSize()),
              static_cast<int>(installations.GetSize()));

  double t = Seconds();
  {
    CDataTree tree;
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) BuildSectionReport(installations[i], tree.AddChild(L""), -1);
    std::printf("section report tree:        %8.3f s\n", Seconds() - t);
  }

  t = Seconds();
  CDC dc;
  CPrintInfo info;
  int pages = 0;
  BuildTwReport(TwReport::kTeilstrecken, &dc, &info, pages);
  const double laidOut = Seconds() - t;
  {
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    batch.PresetPrintFile(AfxWindowsPath(pdf));
    auto* view = new CPrintView;
    view->SetPrintEngine(GetTwReportEngine(TwReport::kTeilstrecken));
    CPrintFrame frame;
    frame.SetView(view);
    const int printed = frame.StartPrinting(FALSE);
    std::printf("section report PDF:         %8.3f s (tree and layout %.3f s), %d pages laid out, %d printed: %s\n",
                Seconds() - t, laidOut, pages, printed, pdf.c_str());
  }
  CleanUpTwReport(TwReport::kTeilstrecken);

  UmgebungOrtListe* strands = GetUmgebungOrtListe(kOrtStraenge);
  if (!strands) return 1;
  for (int i = 0; i < kStrands; ++i) AddUmgebungOrtName(*strands, CString(("Strang " + std::to_string(i + 1)).c_str()));
  vxNetFliesswegArray& paths = net->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (vxNetTeilstrecke* last = paths[i]->lastTeilstrecke())
      last->getSectionValues().pipeRunIndex = static_cast<int32_t>(i % kStrands) + 1;
  t = Seconds();
  {
    CDataTree tree;
    BuildStrandBalanceReport(installations[0], &tree, -1);
    std::printf("strand balance, %d strands: %8.3f s\n", kStrands, Seconds() - t);
  }
  bench::CloseHost();
  return 0;
}
