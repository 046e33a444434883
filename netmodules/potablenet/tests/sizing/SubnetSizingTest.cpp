// fixturegen's sub-network drawings captured and sized in the real host: an outlet linked to a
// separately drawn start (the outlet's flow and pressure and the joined flow path worked by hand),
// the start of another medium, an erased start, and a wall hydrant on the catalogue's hydrant valve.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../PotableHostFixture.h"
#include "afx/textfile.h"
#include "afx/ui/driver.h"
#include "netframework/CurrentReports.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwHydrant.h"
#include "netmodel/TwStrangausgang.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/FlowBalances.h"
#include "potablenet/InstallationSummary.h"
#include "potablenet/Standards.h"

namespace subnet_sizing_test {

constexpr double kPi = 3.14159265358979323846;

// λ by Colebrook–White for the Reynolds number, roughness k and inner diameter d (m).
double Colebrook(double re, double k, double d) {
  double lambda = 0.02;
  for (int i = 0; i < 100; ++i)
    lambda = std::pow(-2.0 * std::log10(2.51 / (re * std::sqrt(lambda)) + k / (3.71 * d)), -2);
  return lambda;
}

// Pipe friction R·L (Pa) of the flow q (m³/s) through copper (k 0.0015 mm) of inner diameter d at
// 10 °C (IAPWS: ρ 999.70 kg/m³, ν 1.3063e-6 m²/s).
double CopperFriction(double q, double d, double length) {
  constexpr double kRho = 999.70, kNu = 1.3063e-6, kCopper = 0.0015e-3;
  const double v = q / (kPi / 4.0 * d * d);
  return Colebrook(v * d / kNu, kCopper, d) / d * kRho * v * v / 2.0 * length;
}

class SubnetFixture : public FreshRootFixture {
 protected:
  explicit SubnetFixture(std::string drawing) : m_drawing(std::move(drawing)) {}
  std::string fixtureDrawing() const override { return fixtureCopy(m_drawing); }
  void SetUp() override {
    FreshRootFixture::SetUp();
    if (HasFatalFailure()) return;
    settings().calculationStandard = kStdDin1988_300;
    settings().networkState = 0;
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    captured = PrepareCalculationRun();
    net = GetNetContainer();
  }
  template <class T>
  T* find(int32_t type) const {
    for (INT_PTR i = 0; net && i < net->getTeilstrecken().GetSize(); ++i) {
      vxNetTeilstrecke* s = net->getTeilstrecken()[i];
      for (INT_PTR k = 0; k < s->getBauteilCount(); ++k)
        if (s->getBauteilAt(k) && s->getBauteilAt(k)->getTypeCode() == type)
          return dynamic_cast<T*>(s->getBauteilAt(k));
    }
    return nullptr;
  }
  // "kind: title" of the reports of the current network.
  std::vector<std::string> reports() const {
    std::vector<std::string> out;
    vxReportUtil* list = GetCurrentNetReports();
    for (INT_PTR i = 0; list && i < list->GetSize(); ++i)
      out.push_back(std::to_string((*list)[i]->kind) + ": " + (*list)[i]->title.ToUtf8());
    return out;
  }
  bool reported(int kind, const std::string& title) const {
    for (const std::string& r : reports())
      if (r.rfind(std::to_string(kind) + ": ", 0) == 0 && r.find(title) != std::string::npos) return true;
    return false;
  }

  bool captured = false;
  vxNetContainer* net = nullptr;

 private:
  std::string m_drawing;
};

class LinkedSubnetTest : public SubnetFixture {
 protected:
  LinkedSubnetTest() : SubnetFixture("subnet_linked.dxf") {}
};

// House connection (4 bar) → 4 m → outlet, linked to a start → 2 m → outlet valve (0.30 l/s at
// 500 mbar), one height. The sub-network's one tap gives Q = 0.30 l/s, which the outlet takes over
// and the main section carries. The outlet's flow pressure is the pressure at the start: 4 bar less
// the main section's friction, by hand with its copper di (16 mm: v 1.4921 m/s, Re 18275, λ 0.02666,
// R 1854.2 Pa/m): 7416.8 Pa. The flow path runs through the link: available 400000 Pa, end 50000 Pa,
// friction 7416.8 + 35038.0 (di 10 mm: v 3.8197 m/s, Re 29241, λ 0.02402) = 42454.8 Pa.
TEST_F(LinkedSubnetTest, SizedWithItsSubnet) {
  ASSERT_TRUE(captured) << testing::PrintToString(reports());
  EXPECT_FALSE(reported(0, "")) << testing::PrintToString(reports());
  auto* outlet = find<TwStrangausgang>(BT_STRANGAUSGANG);
  ASSERT_NE(outlet, nullptr);
  ASSERT_NE(outlet->getTeilnetzstart(), nullptr);
  EXPECT_EQ(outlet->getTeilnetzstart()->getTypeCode(), BT_STRANGEINGANG);
  EXPECT_EQ(outlet->getVerknuepfungsId(), outlet->getTeilnetzstart()->getId());
  EXPECT_TRUE(outlet->isVerknuepft());
  EXPECT_NEAR(outlet->durchflussKalt, 0.30e-3, 1e-9);
  EXPECT_NEAR(outlet->durchflussWarm, 0.0, 1e-12);
  const vxNetTeilstrecke* main = outlet->getTeilstrecke();
  const vxNetTeilstrecke* sub = outlet->getTeilnetzstart()->getTeilstrecke();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(sub, nullptr);
  ASSERT_NE(main, sub);
  EXPECT_NEAR(main->getDruckverlust().flow, 0.30e-3, 1e-9);
  EXPECT_NEAR(sub->getDruckverlust().flow, 0.30e-3, 1e-9);
  const double di1 = main->getDimension().innerDiameter, di2 = sub->getDimension().innerDiameter;
  ASSERT_NEAR(di1, 0.016, 1e-9);
  ASSERT_NEAR(di2, 0.010, 1e-9);
  const double friction1 = CopperFriction(0.30e-3, di1, 4.0), friction2 = CopperFriction(0.30e-3, di2, 2.0);
  EXPECT_NEAR(friction1, 7416.8, 0.1);
  EXPECT_NEAR(400000.0 - outlet->mindestfliessdruck, friction1, friction1 * 0.005);

  ASSERT_EQ(net->getFliesswege().GetSize(), 1);
  CFliesswegBilanz balance;
  CString apparatus;
  GetFliesswegBilanz(apparatus, net->getFliesswege()[0], balance, -1);
  EXPECT_NEAR(balance.verfuegbarerDruck, 400000.0, 0.5);
  EXPECT_NEAR(balance.endDruck, 50000.0, 0.5);
  EXPECT_NEAR(balance.laenge, 6.0, 1e-6);
  EXPECT_NEAR(balance.rohrbauteile, friction1 + friction2, (friction1 + friction2) * 0.005);
}

class OtherMediumSubnetTest : public SubnetFixture {
 protected:
  OtherMediumSubnetTest() : SubnetFixture("subnet_other_medium.dxf") {}
};

// A cold outlet naming a hot-water start: the capture refuses the link and the network; the error
// stands in the capture's "errlog.txt".
TEST_F(OtherMediumSubnetTest, LinkRefused) {
  EXPECT_FALSE(captured);
  CString text;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tempDir())) {
    if (entry.path().filename() == "errlog.txt") {
      ASSERT_TRUE(afx::ReadTextFile(CString(entry.path().c_str()), text));
    }
  }
  EXPECT_NE(text.Find(L"Teilnetzverknüpfung ungültig (Medien ungleich)"), -1) << text.ToUtf8();
}

class ErasedStartSubnetTest : public SubnetFixture {
 protected:
  ErasedStartSubnetTest() : SubnetFixture("subnet_erased_start.dxf") {}
};

// The outlet names a start the drawing no longer holds: the network is sized without the link, the
// outlet carries no flow and both reports say why.
TEST_F(ErasedStartSubnetTest, SizedWithoutTheLink) {
  ASSERT_TRUE(captured) << testing::PrintToString(reports());
  auto* outlet = find<TwStrangausgang>(BT_STRANGAUSGANG);
  ASSERT_NE(outlet, nullptr);
  EXPECT_EQ(outlet->getTeilnetzstart(), nullptr);
  EXPECT_FALSE(outlet->isVerknuepft());
  EXPECT_FALSE(outlet->getVerknuepfungsId().IsEmpty());
  EXPECT_EQ(outlet->durchflussKalt, 0.0f);
  ASSERT_NE(outlet->getTeilstrecke(), nullptr);
  EXPECT_EQ(outlet->getTeilstrecke()->getDruckverlust().flow, 0.0);
  EXPECT_TRUE(reported(0, "Unvollständige Teilnetzverknüpfung")) << testing::PrintToString(reports());
  EXPECT_TRUE(reported(1, "Fehlende Volumenstromangabe")) << testing::PrintToString(reports());
}

class HydrantSubnetTest : public SubnetFixture {
 protected:
  HydrantSubnetTest() : SubnetFixture("subnet_hydrant.dxf") {}
};

// A wall hydrant type S whose drawing assigns the catalogue's hydrant valve 55600901 (1440 l/h at
// 2 bar, no curve): the valve's flow 1440 / 3 600 000 = 0.0004 m³/s, its loss the 2 bar of its
// minimum pressure, its DN 25; the section carries the 0.4 l/s of fire water.
TEST_F(HydrantSubnetTest, OnTheCatalogueValve) {
  ASSERT_TRUE(captured) << testing::PrintToString(reports());
  auto* hydrant = find<TwHydrant>(BT_HYDRANT);
  ASSERT_NE(hydrant, nullptr);
  EXPECT_EQ(hydrant->armaturId, 55600901);
  EXPECT_EQ(hydrant->armaturZugewiesen, 1);
  EXPECT_NEAR(hydrant->armaturDurchfluss, 0.0004, 1e-9);
  EXPECT_NEAR(hydrant->armaturDruckverlust, 200000.0, 0.5);
  EXPECT_EQ(hydrant->armaturDn, 25);
  ASSERT_NE(hydrant->getTeilstrecke(), nullptr);
  EXPECT_NEAR(hydrant->getTeilstrecke()->getDruckverlust().flow, 0.0004, 1e-9);
  EXPECT_FALSE(reported(0, "")) << testing::PrintToString(reports());
}

}  // namespace subnet_sizing_test
