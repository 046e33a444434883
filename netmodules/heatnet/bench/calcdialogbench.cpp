// Benchmark of the heating calculation dialog's lists (run by hand): the synthetic two-pipe
// building of fixturegen --heating-building-one-boiler (10 n risers, 10 storeys, 14 radiators per storey)
// opened in the host, captured and calculated; then the dialog is opened by the scripted driver and
// every cell of the three lists is asked for as a redraw asks for it, in view state 3 (all sections
// of the installation) and 4 (all components), and the network tree of the host without drawing is
// built.
//
// Usage: hzcalcdialogbench [--tree-only] [scale ...]   (default: 1 4; --tree-only builds only the
// network tree)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/library.h"
#include "afx/path.h"
#include "afx/ui/driver.h"
#include "gridlib/VxGridCtrl.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzCalculationDlg.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzClassification.h"
#include "heatnet/HzKonfiguration.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netmodel/CHzRodevuze.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzErzeuger.h"
#include "netmodel/vxNetAnlage.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Every cell of a grid asked once; the number of cells answered.
long long AskAllCells(CWnd& w, int id) {
  auto* grid = dynamic_cast<CVxGridCtrl*>(w.GetDlgItem(id));
  if (!grid) return 0;
  long long answered = 0;
  CString text;
  const int rows = grid->GetRowCount(), cols = grid->GetColumnCount();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) answered += grid->GetCellText(r, c, text) ? 1 : 0;
  return answered;
}

void RunLists();

int RunScale(int scale, bool treeOnly) {
  const std::string drawing =
      (std::filesystem::temp_directory_path() / ("hzcalcdialogbench_" + std::to_string(scale) + ".dxf")).string();
  const std::string command = std::string(FIXTUREGEN) + " --heating-building-one-boiler " + std::to_string(10 * scale) +
                              " 10 14 '" + drawing + "'";
  if (std::system(command.c_str()) != 0) return 1;
  if (!HostBridgeInterface::initHostBridge(true, CString())) return 1;
  if (!HostBridgeInterface::loadCadModule(L"Rodevuze Heizung\\heatnet_100x32.dll") ||
      !HostBridgeInterface::loadCadModule(L"Rodevuze Arx\\Rodevuze_2k3x32.dbx"))
    return 1;
  if (!HostBridgeInterface::openDwg(L"bench", AfxWindowsPath(drawing))) return 1;
  using Start = int (*)(const wchar_t*, const wchar_t*);
  auto start = reinterpret_cast<Start>(::GetProcAddress(::GetModuleHandle(L"heatnet_100x32.dll"), "startCommand"));
  if (!start || start(L"HEIZHILFE", nullptr) != 1) return 1;
  CHzKonfiguration* c = GetHzKonfiguration();
  c->captureAllComponents = 1;
  // The capture's stages as the capture benchmark runs them (no questions, no dialogs).
  auto t = Clock::now();
  RenewModuleComponentPool();
  SetHzNetwork(std::make_unique<CHzRodevuze>());
  CStringList layers;
  c->getNetLayers(layers);
  ClassifyHzFlowLayer(CString(), true);
  CadInterface::Get()->getModelSpaceObjectsOnLayers(layers, c->selectedElements);
  ModuleComponentPool()->fillFromDrawing(c->selectedElements);
  CHzRodevuze* net = GetHzNetwork();
  net->setConnectionFrames();
  net->createVirtualBauteile();
  ModuleComponentPool()->connectBauteile();
  if (!net->build()) return 1;
  for (vxNetAnlage* a : net->getAnlagen())
    for (vxNetBauteil* s : a->getSources())
      if (auto* gen = dynamic_cast<HzErzeuger*>(s)) {
        gen->vorlauftemperatur = 343.15;
        gen->ruecklauftemperatur = 328.15;
      }
  CalculateNetwork();
  c->netState = 2;
  const INT_PTR components = ModuleComponentPool() ? ModuleComponentPool()->getCount() : 0;
  std::printf("scale %d: %lld components, capture and calculation %.2f s\n", scale, static_cast<long long>(components),
              Seconds(t));

  if (!treeOnly) RunLists();
  t = Clock::now();
  const CString tree = BuildHzNetTreeText();
  std::printf("  network tree: %d characters in %.3f s\n", tree.GetLength(), Seconds(t));
  std::fflush(stdout);
  SetHzNetwork(nullptr);
  RenewModuleComponentPool();
  HostBridgeInterface::deleteDb(L"bench");
  HostBridgeInterface::uninitHostBridge();
  std::filesystem::remove(drawing);
  return 0;
}

// The dialog opened by the scripted driver; every cell of the section list in view state 3 and of
// the component list in view state 4 asked for.
void RunLists() {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  long long sectionCells = 0, componentCells = 0;
  double sectionSeconds = 0.0, componentSeconds = 0.0;
  driver.ExpectDialog(vxHzCalculationDlg::IDD)
      .Press(vxHzCalculationDlg::IDC_TS_MAX)
      .Do([&](CWnd& w) {
        const auto from = Clock::now();
        sectionCells = AskAllCells(w, vxHzCalculationDlg::IDC_TS_GRID);
        sectionSeconds = Seconds(from);
      })
      .Press(vxHzCalculationDlg::IDC_TS_MAX)
      .Press(vxHzCalculationDlg::IDC_BT_MAX)
      .Do([&](CWnd& w) {
        const auto from = Clock::now();
        componentCells = AskAllCells(w, vxHzCalculationDlg::IDC_BT_GRID);
        componentSeconds = Seconds(from);
      })
      .Press(IDCANCEL);
  vxHzCalculationDlg dialog(nullptr);
  dialog.DoModal();
  std::printf("  view 3: %lld section cells in %.3f s\n", sectionCells, sectionSeconds);
  std::printf("  view 4: %lld component cells in %.3f s\n", componentCells, componentSeconds);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> scales;
  bool treeOnly = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--tree-only")
      treeOnly = true;
    else
      scales.push_back(std::atoi(argv[i]));
  }
  if (scales.empty()) scales = {1, 4};
  for (int scale : scales)
    if (scale < 1 || RunScale(scale, treeOnly) != 0) return 1;
  return 0;
}
