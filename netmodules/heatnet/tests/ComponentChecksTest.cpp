// The component checks worked by hand: a valve's VDI 3805 limits in whole units, the element-layer
// check and its message, the radiators' connection sets of the pool (n / 10 + 1 may lack one).
#include <gtest/gtest.h>

#include <afx/ui/driver.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/Armatur.h>

#include <string>
#include <vector>

#include "TopologyNet.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzComponentChecks.h"
#include "heatnet/HzModule.h"
#include "heatnet/HzValveLimits.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzHeizkoerper.h"

namespace {

using topotest::NetworkScope;

// A valve of T_max 110 °C and dp_max 200 hPa. 383.65 K is 110.5 °C, 111 in whole degrees: above;
// 383.4 K is 110.25 °C, 110: not above. 20 049 Pa is 200.49 hPa, 200: not above; 20 051 Pa is
// 200.51 hPa, 201: above, an error. A valve without limits is never reported.
TEST(HzComponentChecks, Vdi3805LimitsInWholeUnits) {
  const struct {
    double tMax, dpMax, kelvin, pascal;
    std::vector<std::string> reports;  // "kind level title"
  } cases[] = {
      {110, 200, 383.65, 0, {"1 16 Überschreitung Temperatur"}},
      {110, 200, 383.4, 0, {}},
      {110, 200, 0, 20049, {}},
      {110, 200, 0, 20051, {"0 17 Überschreitung Differenzdruck"}},
      {110, 200, 383.65, 20051, {"1 16 Überschreitung Temperatur", "0 17 Überschreitung Differenzdruck"}},
      {0, 0, 400, 90000, {}},
  };
  for (const auto& c : cases) {
    NetworkScope net;
    vxVDIArmaturen::vxArmatur valve;
    valve.setMaxTemp(c.tMax);
    valve.setMaxDifferenzdruck(c.dpMax);
    topotest::Part component(HZ_ABSPERRARMATUR, L"A1");
    CheckVdi3805Limits(&component, c.kelvin, c.pascal, &valve);
    std::vector<std::string> got;
    for (const auto* r : net.reports())
      got.push_back(std::to_string(r->kind) + " " + std::to_string(r->level) + " " + r->title.ToUtf8());
    EXPECT_EQ(got, c.reports) << c.kelvin << " K, " << c.pascal << " Pa";
  }
  // The texts: the operating temperature first, the pressure limit first.
  NetworkScope net;
  vxVDIArmaturen::vxArmatur valve;
  valve.setMaxTemp(110);
  valve.setMaxDifferenzdruck(200);
  topotest::Part component(HZ_ABSPERRARMATUR, L"A1");
  CheckVdi3805Limits(&component, 383.65, 20051, &valve);
  ASSERT_EQ(net.list().size(), 2u);
  EXPECT_EQ(net.list()[0], "16:Überschreitung der maximal zulässigen Temperatur aus VDI 3805 von 111 °C (110 °C)");
  EXPECT_EQ(net.list()[1],
            "17:Überschreitung des maximal zulässigen Differenzdrucks aus VDI 3805 von 200 hPa (201 hPa)");
}

TEST(HzComponentChecks, ElementLayer) {
  CStringList layers;
  layers.AddTail(L"EG__H__ROHRE_VL");
  layers.AddTail(L"EG__H__SYMBOLE_VL");
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.Answer(IDOK, L"Element liegt auf keinem zulässigen Layer!\nEG__TW__ROHRE");
  EXPECT_TRUE(CheckHzElementLayer(L"EG__H__SYMBOLE_VL", layers));
  EXPECT_FALSE(CheckHzElementLayer(L"EG__TW__ROHRE", layers));
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(driver.Messages().size(), 1u);
}

// 25 radiators in the pool: 3 without a connection set are allowed (25 / 10 + 1 = 3), each
// reported; 4 are too many. With the edition's check off nothing is asked.
TEST(HzComponentChecks, RadiatorConnectionSets) {
  HzEditionProfile& profile = GetHzEditionProfile();
  const bool before = profile.checkConnectionSystems;
  for (const int lacking : {3, 4, 0}) {
    RenewModuleComponentPool();
    NetworkScope net;
    for (int i = 0; i < 25; ++i) {
      CString id;
      id.Format(L"%X", 0x100 + i);
      auto* radiator = new HzHeizkoerper(id);
      radiator->setName(L"HK " + id);  // named apart: each report its own
      if (i >= lacking) radiator->setConnectionSetKey(L"KAT.X.Y#VHK#R01#C14#Kompakt");
      ModuleComponentPool()->addBauteil(radiator);
    }
    ModuleComponentPool()->addBauteil(new topotest::Part(HZ_ROHR, L"R1"));
    profile.checkConnectionSystems = true;
    EXPECT_EQ(CheckHzRadiatorConnectionSets(), lacking <= 3) << lacking;
    int reported = 0;
    for (const auto* r : net.reports()) reported += r->kind == 0 && r->title.Find(L"Kein Anbindeset gefunden") >= 0;
    EXPECT_EQ(reported, lacking) << lacking;
    profile.checkConnectionSystems = false;
    net.reports().removeReports(nullptr);
    EXPECT_TRUE(CheckHzRadiatorConnectionSets());
  }
  profile.checkConnectionSystems = before;
  RenewModuleComponentPool();
}

}  // namespace
