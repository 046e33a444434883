// Benchmark of the drainage calculation dialog's lists (run by hand): the synthetic building of
// fixturegen --drainage-building, sized for about the asked number of pipe sections, is opened in
// the host with the neutral catalogue NORMAW, captured and calculated; then in the dialog the cell
// requests of one screen of each list are timed, the switch to the list of all sections, and a
// scroll through that whole list (each screen's visible cells asked). The drinking-water dialog's
// lists on fixturegen's sound building of about the same number of sections are measured in the
// same run as reference (twcalcdialogbench, a program of its own: the two modules' model classes
// share their names).
//
// Usage: awcalcdialogbench [sections ...]   (default 10000 100000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/library.h"
#include "afx/path.h"
#include "afx/ui/driver.h"
#include "drainnet/AwCalculationDlg.h"
#include "drainnet/AwCapture.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "gridlib/VxGridCtrl.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/vxNetContainer.h"

#include "CalcDialogBenchLists.h"

namespace {

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

// The building of so many stacks captured and calculated; its number of sections, -1 on failure.
int Capture(int stacks, const std::filesystem::path& work) {
  constexpr int kStoreys = 10;
  const std::string drawing = (work / ("awcalcdialog_" + std::to_string(stacks) + ".dxf")).string();
  if (!Run(std::string(FIXTUREGEN) + " --drainage-building " + std::to_string(stacks) + " " + std::to_string(kStoreys) +
           " " + drawing + " > /dev/null")) {
    std::fprintf(stderr, "fixturegen failed\n");
    return -1;
  }
  HostBridgeInterface::deleteDb(L"bench");
  if (!HostBridgeInterface::openDwg(L"bench", AfxWindowsPath(drawing))) return -1;
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"HERSTELLER_KATALOG1986", L"NORMAW", 0) ||
      OnDrawingActivated(nullptr) != 1)
    return -1;
  C12056Config* config = GetAwConfig();
  if (!config) return -1;
  config->takeAll = 1;
  config->netState = 0;
  config->drawingType = cad->getDrawingType();
  if (!PrepareNetworkForCalculation() || !GetNetContainer()) {
    std::fprintf(stderr, "the network was not calculated\n");
    return -1;
  }
  return static_cast<int>(GetNetContainer()->getTeilstrecken().GetSize());
}

bool Measure(int wanted, const std::filesystem::path& work, double perStack) {
  const int stacks = std::max(1, static_cast<int>(wanted / perStack + 0.5));
  const int sections = Capture(stacks, work);
  if (sections < 0) return false;
  vxNetContainer* net = GetNetContainer();
  if (net->getAnlagenArray().GetSize() > 0) net->setCurrentAnlage(net->getAnlagenArray()[0]);
  benchlists::Figures f;
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    vxAWCalculationDlg dlg(nullptr);
    // The message of the opening comes while the dialog sets itself up.
    if (net->getReports()->hasErrors()) driver.Answer(IDOK, L"Es sind Fehler bei der Berechnung aufgetreten.");
    driver.ExpectDialog(vxAWCalculationDlg::IDD)
        .Do([&](CWnd& w) { benchlists::MeasureScreens(w, f); })
        .Do([&](CWnd&) { f.toggleStart = benchlists::Clock::now(); })
        .Press(vxAWCalculationDlg::IDC_TS_MAX)
        .Do([&](CWnd& w) { benchlists::MeasureScroll(w, f); })
        .Press(IDCANCEL);
    dlg.DoModal();
  }
  benchlists::Print("drainage", sections, f);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i)
    if (const int n = std::atoi(argv[i]); n > 0) sizes.push_back(n);
  if (sizes.empty()) sizes = {10000, 100000};
  const std::filesystem::path work = std::filesystem::temp_directory_path() / "awcalcdialogbench";
  std::filesystem::create_directories(work);
  if (!HostBridgeInterface::initHostBridge(true, CString()) || !HostBridgeInterface::setCurDb(L"bench", true) ||
      !HostBridgeInterface::loadCadModule(L"Rodevuze Abwasser\\drainnet_100x32.dll") ||
      !HostBridgeInterface::loadCadModule(L"Rodevuze Arx\\Rodevuze_2k3x32.dbx")) {
    std::fprintf(stderr, "the host or the drainage module did not start\n");
    return 1;
  }
  auto start = reinterpret_cast<int (*)(const wchar_t*)>(
      ::GetProcAddress(::GetModuleHandle(L"drainnet_100x32.dll"), "startCommand"));
  if (!start || start(L"12056HILFE") != 1) return 1;
  CBatchDriver batch;
  CUserInteractionDriverScope batchScope(batch);
  // Sections per stack, from a building of ten stacks.
  const int calibration = Capture(10, work);
  if (calibration <= 0) return 1;
  const double perStack = calibration / 10.0;
  benchlists::PrintHead();
  for (int n : sizes) {
    if (!Measure(n, work, perStack)) return 1;
    // The reference: the drinking-water dialog on the sound building of about as many sections.
    std::fflush(stdout);
    if (!Run(std::string(TWCALCDIALOGBENCH) + " " + std::to_string(n))) std::fprintf(stderr, "the reference failed\n");
  }
  ShutdownModule();
  HostBridgeInterface::deleteDb(L"bench");
  HostBridgeInterface::uninitHostBridge();
  std::filesystem::remove_all(work);
  return 0;
}
