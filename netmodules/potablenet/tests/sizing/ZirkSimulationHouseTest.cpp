// The example house sized with the circulation simulation switched on.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "ForwardingCadWrapper.h"
#include "SizedDrawingFixture.h"
#include "afx/path.h"
#include "netcommon/CadInterface.h"
#include "netframework/NetModule.h"
#include "sizing/CalculationState.h"
#include "demand/ZirkAbgleich.h"
#include "demand/ZirkAuslegung.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/ZirkFliesswegErgebnis.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"

namespace {

class ZirkSimulationHouseTest : public SizedDrawingFixture {
 protected:
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    savedSimulation = settings().circulationSimulation;
    savedHeater = settings().hotWaterTemperatureThermal;
  }
  void TearDown() override {
    if (C1988Config* c = GetModuleSettings()) {
      c->circulationSimulation = savedSimulation;
      c->hotWaterTemperatureThermal = savedHeater;
    }
    SizedDrawingFixture::TearDown();
  }
  std::vector<CString> reportTitles() const {
    std::vector<CString> out;
    const vxReportUtil& reports = net->getReports();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i) out.push_back(reports.GetAt(i)->title);
    return out;
  }
  int savedSimulation = 0;
  double savedHeater = 0.0;
};

// The sum of the loop's losses (friction, single resistances, apparatus, valve) of the normal set.
double ZSimHouseLoopLoss(const vxNetFliessweg& path) {
  double sum = 0.0;
  for (vxNetTeilstrecke* s : ZirkLoopInFlowOrder(path))
    if (const CZirkErgebnis* r = s ? s->getZirkErgebnis() : nullptr)
      sum += r->normal.pipeFriction + r->normal.singleResistances + r->normal.apparatusLoss + r->normal.valveLoss;
  return sum;
}

// The house draws no circulation pump: the simulation reports the flow path without pump pressure
// and lets its flow settle at the floor, where the losses vanish; every loss stays finite (the
// friction of the tiny flows is laminar, not the Colebrook iteration's value out of its range).
TEST_F(ZirkSimulationHouseTest, WithoutPumpTheFlowSettlesAtTheFloor) {
  settings().circulationSimulation = 1;
  recalculate();
  ASSERT_EQ(net->getZirkAnlagen().GetSize(), 1);
  vxZirkAnlage& z = *net->getZirkAnlagen()[0];
  int missing = 0;
  for (const CString& t : reportTitles()) {
    EXPECT_EQ(t.Find(L"nicht verfügbar"), -1) << t.GetString();
    missing += t.Find(L"Fehlende Versorgung mit Pumpendruck") >= 0;
  }
  const CZirkAnlageErgebnis::Set& normal = z.getErgebnis().normal;
  EXPECT_GE(normal.simulationSteps, 1);
  EXPECT_LT(normal.simulationNorm, 20.0);
  int paths = 0;
  ForEachZirkPath(z, [&](vxNetFliessweg& path) {
    ++paths;
    EXPECT_EQ(GetVerfuegbarerPumpendruck(z, 0, false, &path, false), 0.0);
    EXPECT_LT(path.getSummary()->normal.massFlow, 0.01 / 3600.0);
    EXPECT_GE(path.getSummary()->normal.massFlow, 1e-12);
    const double loss = ZSimHouseLoopLoss(path);
    EXPECT_TRUE(std::isfinite(loss));
    EXPECT_LT(loss, 20.0);
  });
  EXPECT_EQ(missing, paths);
  EXPECT_GE(paths, 1);
}

// The host with the beta feature "Logging" and a user who asks to cancel while the simulation of
// normal operation runs (only then, so that nothing else of the calculation is cancelled).
class ZSimCancellingHost : public ForwardingCadWrapper {
 public:
  explicit ZSimCancellingHost(CADWrapper* inner) : ForwardingCadWrapper(inner) {}
  int isBetaFeatureEnabled(const CString& name) override { return name == L"Logging" ? 1 : 0; }
  bool isCancelRequested() override { return cancel && GetCalculationCase() == 1; }
  bool cancel = false;
};
struct ZSimHostSwap {
  explicit ZSimHostSwap(CADWrapper* cad) : old(CadInterface::Get()) { CadInterface::Set(cad); }
  ~ZSimHostSwap() { CadInterface::Set(old); }
  CADWrapper* old;
};

// With logging on, the run writes "ZSim" to the module's data folder, named by the supply
// temperature (60 °C); a cancel asks whether to stop, and the batch's Yes ends the run at once.
TEST_F(ZirkSimulationHouseTest, LogAndCancelQuestion) {
  settings().circulationSimulation = 1;
  ZSimCancellingHost host(CadInterface::Get());
  ZSimHostSwap swap(&host);
  const std::string path = AfxNativePath(GetModuleDataFolder(GetModuleObject()) + L"Zirkulationssimulation_60.log");
  std::remove(path.c_str());
  recalculate();
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "[" << path << "]";
  std::stringstream text;
  text << in.rdbuf();
  const std::string log = text.str();
  // A text file of the host's code page (Latin-1) with CR LF line ends, as every named log.
  for (const char* part : {"///////////////////Anfang Simulation",
                           "\r\nSpeichertemperatur: 60.0 \xB0"
                           "C",
                           "\r\nSchritt 1\r\nGleichungssystem l\xF6"
                           "sen...",
                           "\r\nMaximum Norm: ", "\r\nRelaxationsfaktor: 1.0000000000 ",
                           "\r\nL\xF6"
                           "sung: gefunden",
                           "//////////////////Ende Simulation"})
    EXPECT_NE(log.find(part), std::string::npos) << part << "\n" << log;

  std::vector<CString> lines;
  AfxSetBatchLogSink([&lines](const CString& line) { lines.push_back(line); });
  host.cancel = true;
  recalculate();
  AfxSetBatchLogSink({});
  int questions = 0;
  for (const CString& line : lines) questions += line.Find(L"noch nicht vollständig ausbalanciert") >= 0;
  EXPECT_EQ(questions, 1);
  std::remove(path.c_str());
}

}  // namespace
