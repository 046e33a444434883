// The sub-network outlet's calculation against values worked out by hand with water from the
// fluid table: the concrete-core module's pipe loss and content, the mass flow completed from a
// heat rate, the fresh-water station's primary flow with the default station data, and a linked
// sub-network end that gives nothing of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include <corebase/vxAttribute.h>
#include <netcommon/CadInterface.h>

#include "HzWater.h"
#include "StubCadWrapper.h"

#include "netmodel/CHzMediumManager.h"
#include "heatnet/HeatModule.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzStrangeingang.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

class OutletCalc : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(LoadHzWater()); }
  void TearDown() override { CHzMediumManager::instance().clear(); }

  // An outlet of the subtype in a section of the design temperatures (°C).
  HzStrangausgang& outletIn(int32_t subtype, double supply, double ret) {
    section.getFlux().designSupplyTemperature = supply + 273.15;
    section.getFlux().designReturnTemperature = ret + 273.15;
    outlet.setSubType(subtype);
    outlet.setTeilstrecke(&section);
    return outlet;
  }

  vxNetTeilstrecke section;
  HzStrangausgang outlet{CString()};
};

CHzBkModulDaten Module() {
  CHzBkModulDaten m;
  m.rohrlaenge = 100.0;
  m.innendurchmesser = 17.0;
  m.rauheit = 0.007;
  return m;
}

// 100 m of d 17 mm, k 0.007 mm at 100 kg/h, 35/30 °C (32.5 °C: 994.8 kg/m³, 0.757e-6 m²/s):
// w = 0.1230 m/s, Re = 2763, Colebrook λ = 0.0450, dp = w² ρ / 2 λ / d L = 1992 Pa; 22.70 l.
TEST_F(OutletCalc, ConcreteCoreModuleLossAndContent) {
  EXPECT_NEAR(CalcBkModulPressureLoss(-1, 100.0, 308.15, 303.15, Module()), 1992.4, 1992.4 * 0.01);
  EXPECT_NEAR(BkModulWaterVolume(Module()), 22.698, 0.001);
  EXPECT_EQ(CalcBkModulPressureLoss(-1, 100.0, 308.15, 303.15, CHzBkModulDaten()), 0.0);

  HzStrangausgang& o = outletIn(HZ_AUSGANG_BK_MODUL, 35.0, 30.0);
  o.bkModul = Module();
  o.setMassFlow(100.0);
  o.prepareCalculation(&section);
  EXPECT_NEAR(o.getDesignPressureLoss(), 1992.4, 1992.4 * 0.01);
  EXPECT_NEAR(o.getOwnDruckverlustDaten().fixedLoss, 1992.4, 1992.4 * 0.01);
  EXPECT_DOUBLE_EQ(o.wasservolumen, 22.7);

  // By area: 3000 W given over 20 m² is 150 W/m²; 50 W/m² given over 20 m² is 1000 W.
  o.bkModul.flaeche = 20.0;
  o.setDesignHeatRate(3000.0);
  o.current().wertModus = CHzAuslegungswerte::kLeistung;
  EXPECT_TRUE(o.applyTemperaturModus(0));
  EXPECT_NEAR(o.current().spezifischeLeistung, 150.0, 1e-9);
  o.current().wertModus = CHzAuslegungswerte::kLeistung | CHzAuslegungswerte::kSpezifisch;
  o.current().spezifischeLeistung = 50.0;
  EXPECT_TRUE(o.applyTemperaturModus(0));
  EXPECT_NEAR(o.getDesignHeatRate(), 1000.0, 1e-9);
  // 1000 W at 35/30 °C: 1000 / (4178 × 5) × 3600 = 172.3 kg/h.
  EXPECT_NEAR(o.getMassFlow(), 172.3, 172.3 * 0.01);
  EXPECT_FALSE(o.applyTemperaturModus(0));  // nothing changes a second time
}

// 5000 W at 70/50 °C in mode 1: 5000 / (4184 × 20) × 3600 = 215.1 kg/h; the demand follows.
TEST_F(OutletCalc, HeatExchangerMassFlowFromItsHeatRate) {
  HzStrangausgang& o = outletIn(HZ_AUSGANG_UEBERTRAGER, 70.0, 50.0);
  o.setDesignHeatRate(5000.0);
  EXPECT_TRUE(o.applyTemperaturModus(1));
  EXPECT_NEAR(o.getMassFlow(), 215.1, 215.1 * 0.01);
  HzFlux::HzPartialFlux part;
  ASSERT_TRUE(o.getPartialFlux(part));
  EXPECT_EQ(part.consumerCount, 1);
  EXPECT_EQ(part.maxHeatFlow, 5000.0);
  EXPECT_NEAR(part.massFlow100, 215.1 / 3600.0, 215.1 / 3600.0 * 0.01);
  // Zeta applies without the pressure-loss bit, the given loss with it.
  o.current().wertModus = CHzAuslegungswerte::kLeistung;
  o.current().zeta = 4.0;
  o.prepareCalculation(&section);
  EXPECT_FLOAT_EQ(o.getOwnDruckverlustDaten().componentZeta, 4.0f);
  EXPECT_EQ(o.getOwnDruckverlustDaten().fixedLoss, 0.0f);
}

// Default station: (50 − 10) K × 15 l/min × 60 × 1.163 = 41,868 W at 60/30 °C:
// 41,868 / (4180 × 30) × 3600 = 1202 kg/h; 5 l of water.
TEST_F(OutletCalc, FreshWaterStationWithTheDefaults) {
  HzStrangausgang& o = outletIn(HZ_AUSGANG_FRISCHWASSERSTATION, 70.0, 50.0);
  EXPECT_NEAR(o.getStationMassFlow(), 1202.0, 1202.0 * 0.01);
  HzFlux::HzPartialFlux part;
  ASSERT_TRUE(o.getPartialFlux(part));
  EXPECT_EQ(part.kind, 1);
  EXPECT_NEAR(part.maxHeatFlow, 41868.0, 0.5);
  double volume = 0.0;
  ASSERT_TRUE(o.getWaterVolume(volume, false));
  EXPECT_DOUBLE_EQ(volume, 0.005);
  // Not in kv mode: the configured 20,000 Pa.
  o.prepareCalculation(&section);
  EXPECT_FLOAT_EQ(o.getOwnDruckverlustDaten().fixedLoss, 20000.0f);
}

// A linked sub-network end: no demand, no water, an empty loss record.
TEST_F(OutletCalc, LinkedSubNetworkEndGivesNothingOfItsOwn) {
  HzStrangausgang& o = outletIn(HZ_AUSGANG_TEILNETZENDE, 70.0, 50.0);
  HzStrangausgang other{CString()};
  o.setDesignHeatRate(5000.0);
  o.setMassFlow(215.0);
  o.setDesignPressureLoss(3000.0);
  o.angebundenerEingang = &other;
  o.istAngebunden = 1;
  HzFlux::HzPartialFlux part;
  EXPECT_FALSE(o.getPartialFlux(part));
  double volume = 1.0;
  EXPECT_FALSE(o.getWaterVolume(volume, false));
  EXPECT_EQ(volume, 0.0);
  o.prepareCalculation(&section);
  EXPECT_EQ(o.getOwnDruckverlustDaten().getPressureLoss(), 0.0);
  o.angebundenerEingang = nullptr;
}

// Inlet labels: 0.1 kg/s is 360 kg/h, 70 °C supply; linked, every number is 0 but the density
// (977.76 kg/m³ of water at 70 °C) and the fluid name stays.
TEST_F(OutletCalc, InletLabelsZeroWhileLinked) {
  HzStrangeingang inlet{CString()};
  HzFlux::HzPartialFlux part;
  part.kind = 0;
  part.massFlowGlz = 0.1;
  part.heatFlowGlz = 8000.0;
  inlet.durchfluss.addPartialFlux(part);
  inlet.durchfluss.waterTemperature = 343.15;
  inlet.vorlauftemperatur = 343.15;
  inlet.zeta = 1.5;
  const auto value = [&](const wchar_t* key) {
    vxAttribute a;
    a.key = MakeNetKindKey(key);
    EXPECT_TRUE(inlet.fillLabelAttribute(a)) << CStringA(a.key).GetString();
    return a.dblValue;
  };
  for (const bool linked : {false, true}) {
    inlet.setLinkedHandle(linked ? L"2A" : L"");
    EXPECT_NEAR(value(L"VX_HT_MASSFLOWRATE"), linked ? 0.0 : 360.0, 1e-9) << linked;
    EXPECT_EQ(value(L"VX_HT_DESIGN_HEATRATE"), linked ? 0.0 : 8000.0) << linked;
    EXPECT_NEAR(value(L"VX_HT_DESIGN_TEMPERATURE_SUPPLY"), linked ? 0.0 : 70.0, 1e-9) << linked;
    EXPECT_EQ(value(L"VX_HT_ZETA"), linked ? 0.0 : 1.5) << linked;
    EXPECT_EQ(value(L"VX_HT_GENERATOR_PERCENTAGE"), linked ? 0.0 : 100.0) << linked;
    EXPECT_NEAR(value(L"VX_HT_DENSITY"), 977.76, 1e-9) << linked;
    EXPECT_EQ(inlet.getLabelElementKey(), MakeNetKindKey(linked ? L"VX_HT_LINKAGE" : L"VX_HT_INLET"));
  }
}

// An element answering the given attribute values.
class ParameterCad : public StubCadWrapper {
 public:
  bool getAttributeDouble(const CString& handle, const CString& key, int, double& value) override {
    if (handle != L"O") return false;
    for (const auto& v : values)
      if (key == v.first) {
        value = v.second;
        return true;
      }
    return false;
  }
  std::vector<std::pair<CString, double>> values;
};

// The value mode's bits decide: the default outlet (heat rate and pressure loss given) takes
// those two and not mass flow or zeta; mass flow alone takes the mass flow (2 decimals) and zeta.
TEST(OutletParameters, TakenByTheBitsOfTheValueMode) {
  CADWrapper* before = CadInterface::Get();
  ParameterCad cad;
  CadInterface::Set(&cad);
  cad.values = {{L"VX_HT_MASSFLOWRATE", 123.456},
                {L"VX_HT_DESIGN_HEATRATE", 4000.0},
                {L"VX_HT_PRESSURE_DIFFERENCE", 9000.0},
                {L"VX_HT_ZETA", 3.0},
                {L"VX_HT_FLUID_VOLUME", 2.5}};
  const struct {
    int32_t mode;
    double massFlow, heat, loss, zeta;
  } cases[] = {{CHzAuslegungswerte::kDruckverlust | CHzAuslegungswerte::kLeistung, 0.0, 4000.0, 9000.0, 0.0},
               {CHzAuslegungswerte::kMassenstrom, 123.46, 0.0, 0.0, 3.0}};
  for (const auto& c : cases) {
    HzStrangausgang o(L"O");
    o.setSubType(HZ_AUSGANG_UEBERTRAGER);
    o.current().wertModus = c.mode;
    EXPECT_TRUE(o.readParameterValues());
    EXPECT_DOUBLE_EQ(o.getMassFlow(), c.massFlow) << c.mode;
    EXPECT_EQ(o.getDesignHeatRate(), c.heat) << c.mode;
    EXPECT_EQ(o.getDesignPressureLoss(), c.loss) << c.mode;
    EXPECT_EQ(o.current().zeta, c.zeta) << c.mode;
    EXPECT_EQ(o.wasservolumen, 2.5) << c.mode;
  }
  CadInterface::Set(before);
}

}  // namespace
