// The example house sized with the circulation simulation switched on.
#include <gtest/gtest.h>

#include <cmath>

#include "SizedDrawingFixture.h"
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

}  // namespace
