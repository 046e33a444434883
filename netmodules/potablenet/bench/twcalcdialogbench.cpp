// The reference of awcalcdialogbench (run by it): the drinking-water calculation dialog's lists on
// fixturegen's sound building sized for about the asked number of sections, captured and calculated
// in the host, measured as the drainage dialog's lists are.
//
// Usage: twcalcdialogbench <sections>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchHost.h"
#include "afx/ui/driver.h"
#include "dialogs/sizing/CalculationDlg.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/NetCapture.h"

#include "CalcDialogBenchLists.h"

namespace {

// The sound building of so many rows captured and calculated; its number of sections, -1 on failure.
int Capture(int rows) {
  const std::string drawing = bench::TempDrawing("twcalcdialogbench_" + std::to_string(rows) + ".dxf");
  if (!bench::WriteSoundBuilding(drawing, rows)) return -1;
  HostBridgeInterface::deleteDb(bench::kDatabase);
  if (!bench::OpenDrawing(drawing)) return -1;
  if (!CaptureNetwork() || !GetNetContainer()) return -1;
  GetNetContainer()->runCalculation();
  std::remove(drawing.c_str());
  return static_cast<int>(GetNetContainer()->getTeilstrecken().GetSize());
}

}  // namespace

int main(int argc, char** argv) {
  const int wanted = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  const std::string first = bench::TempDrawing("twcalcdialogbench_start.dxf");
  if (!bench::WriteSoundBuilding(first, 2) || !bench::StartHost() || !bench::OpenDrawing(first) ||
      !bench::LoadModule() || !bench::StartModule())
    return 1;
  std::remove(first.c_str());
  CBatchDriver batch;
  CUserInteractionDriverScope batchScope(batch);
  // Sections per row, from a building of two rows.
  const int calibration = Capture(2);
  if (calibration <= 0) return 1;
  const int rows = std::max(2, static_cast<int>(wanted / (calibration / 2.0) + 0.5));
  const int sections = Capture(rows);
  if (sections < 0) return 1;
  vxNetContainer* net = GetNetContainer();
  if (net->getAnlagen().GetSize() > 0) net->setCurrentAnlage(net->getAnlagen()[0]);
  benchlists::Figures f;
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    vxTWZCalculationDlg dlg(nullptr);
    driver.ExpectDialog(vxTWZCalculationDlg::IDD)
        .Do([&](CWnd& w) { benchlists::MeasureScreens(w, f); })
        .Do([&](CWnd&) { f.toggleStart = benchlists::Clock::now(); })
        .Press(vxTWZCalculationDlg::IDC_TS_MAX)
        .Do([&](CWnd& w) { benchlists::MeasureScroll(w, f); })
        .Press(IDCANCEL);
    dlg.DoModal();
  }
  benchlists::Print("drinking water", sections, f);
  bench::CloseHost();
  return 0;
}
