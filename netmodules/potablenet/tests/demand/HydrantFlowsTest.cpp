// The hydrant's table values from a hand-written record and the standard's record of the same name,
// the values it falls back to (entered, table, tapping valve), and its partial flows under each
// calculation standard and consideration.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include <afx/path.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "netmodel/TwHydrant.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "potablenet/TypeCodes.h"
#include "sizing/CalculationState.h"
#include "sizing/PartialFlux.h"

namespace {

constexpr double kLs = 0.001;  // m³/s per l/s

class HydrantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
    RenewNetContainer();
    m_dir = std::filesystem::temp_directory_path() / ("potablenet_hydrant_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir / "support");
    // Record 1: a wall hydrant of 0.2 l/s at 2000 mbar, DN 25; the standard's record of the same
    // number raises its flow to 0.33 l/s. Record 2 has table values only from the standard's file,
    // record 3 none at all.
    std::ofstream(m_dir / "support" / "1988.tec")
        << "#HER Test\n"
           "#NUM H1\n#BEZ Wandhydrant\n#TYP Hydrant\n#BLK H_*\n#PMN 2000\n#QKD 0.2\n#BDN 25\n#END\n"
           "#NUM H2\n#BEZ Aussenhydrant\n#TYP Hydrant\n#BLK H2_*\n#END\n"
           "#NUM H3\n#BEZ Ohne\n#TYP Hydrant\n#BLK H3_*\n#QKD ?\n#END\n";
    std::ofstream(m_dir / "support" / "DIN_1988_300.vol")
        << "#HER Norm\n"
           "#NUM H1\n#BEZ Wandhydrant\n#TYP Hydrant\n#QKD 0.33\n#QKW 0.5\n#END\n"
           "#NUM H2\n#BEZ Aussenhydrant\n#TYP Hydrant\n#PMN 1500\n#QKD 1.1\n#BDN 50\n#END\n";
    vxNetTecManager::Setup setup;
    setup.supportFolder = AfxWindowsPath((m_dir / "support").string() + "/");
    setup.dataFolder = AfxWindowsPath((m_dir / "data").string() + "/");
    setup.netCode = L"TW";
    setup.typeFromName = GetBauteilTypeFromName;
    SetTecManager(std::make_unique<vxNetTecManager>(setup));
  }
  void TearDown() override {
    SetTecManager(nullptr);
    DeleteNetContainer();
    ReleaseModuleData();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  void standard(int s) { GetModuleSettings()->calculationStandard = s; }
  std::unique_ptr<TwHydrant> hydrant(const wchar_t* number) {
    auto h = std::make_unique<TwHydrant>(L"6A");
    vxNetTecData* record = GetTecManager()->findTecDataInFile(L"1988", number);
    EXPECT_NE(record, nullptr);
    h->setTecData(record);
    return h;
  }

  std::filesystem::path m_dir;
};

TEST_F(HydrantTest, TableValuesAndWhatTheyFallBackTo) {
  standard(kStdDin1988_300);
  auto wall = hydrant(L"H1");
  EXPECT_FLOAT_EQ(wall->getTabellenwerte().mindestdruck, 200000.0f);        // 2000 mbar
  EXPECT_FLOAT_EQ(wall->getTabellenwerte().dauerdurchflussKalt, 0.00033f);  // the standard's 0.33 l/s
  EXPECT_FLOAT_EQ(wall->getTabellenwerte().durchflussKalt, 0.0005f);
  EXPECT_EQ(wall->getTabellenwerte().dn, 25);
  EXPECT_EQ(wall->getAnschlussDN(), 25);
  // The table flow is the continuous cold flow, not the design flow of 0.5 l/s.
  EXPECT_NEAR(wall->getBerechnungsdurchfluss(), 0.33 * kLs, 1e-9);
  EXPECT_NEAR(wall->getMindestdruck(), 200000.0, 1e-3);

  // A tapping valve of 0.4 l/s and 2500 hPa raises both table values; an assigned valve gives the DN.
  wall->armaturDurchfluss = static_cast<float>(0.4 * kLs);
  wall->armaturDruckverlust = 250000.0f;
  wall->armaturId = 7;
  wall->armaturDn = 32;
  EXPECT_NEAR(wall->getTabellenDurchfluss(), 0.4 * kLs, 1e-9);
  EXPECT_NEAR(wall->getTabellenMindestdruck(), 250000.0, 1e-3);
  EXPECT_EQ(wall->getAnschlussDN(), 32);
  int32_t dn = 0;
  EXPECT_EQ(wall->queryValue(34, &dn, 0), 1);
  EXPECT_EQ(dn, 32);

  // Entered values win, 0 included; -1 returns to the table.
  wall->loeschwasserdurchfluss = 0.0f;
  wall->mindestfliessdruck = 150000.0f;
  wall->mindestnennweite = 40;
  EXPECT_EQ(wall->getBerechnungsdurchfluss(), 0.0);
  EXPECT_EQ(wall->getMindestdruck(), 150000.0);
  EXPECT_EQ(wall->queryValue(34, &dn, 0), 1);
  EXPECT_EQ(dn, 40);
  EXPECT_EQ(wall->queryValue(106, nullptr, 0), 1);
  wall->loeschwasserdurchfluss = -1.0f;
  EXPECT_NEAR(wall->getBerechnungsdurchfluss(), 0.4 * kLs, 1e-9);
  EXPECT_EQ(wall->queryValue(106, nullptr, 0), 0);

  // The flow pressure counts unless the hydrant is not considered.
  for (const auto& [consideration, pressure] : {std::pair{0, 150000.0}, std::pair{1, 150000.0}, std::pair{2, 0.0}}) {
    wall->beruecksichtigung = static_cast<unsigned char>(consideration);
    EXPECT_EQ(wall->getFlowPressure(), pressure) << consideration;
    EXPECT_EQ(wall->queryValue(36, nullptr, 0), consideration == 1 ? 1 : 0);
  }

  // Table values from the standard's file alone; none at all is an error of the hydrant.
  auto outside = hydrant(L"H2");
  EXPECT_NEAR(outside->getBerechnungsdurchfluss(), 1.1 * kLs, 1e-9);
  EXPECT_NEAR(outside->getMindestdruck(), 150000.0, 1e-3);
  EXPECT_EQ(outside->getAnschlussDN(), 50);
  const vxReportUtil& reports = GetNetContainer()->getReports();
  EXPECT_EQ(reports.GetSize(), 0);
  auto bare = hydrant(L"H3");
  EXPECT_TRUE(bare->hasUngueltigeTecWerte());
  EXPECT_EQ(bare->getBerechnungsdurchfluss(), 0.0);
  ASSERT_EQ(reports.GetSize(), 1);
  EXPECT_EQ(reports[0]->kind, 0);
  EXPECT_GE(reports[0]->title.Find(L"Fehlende Auslegungswerte"), 0);
  EXPECT_EQ(reports[0]->component, bare.get());
}

TEST_F(HydrantTest, FireFightingWaterUnderEachStandard) {
  standard(kStdDin1988_300);
  auto wall = hydrant(L"H1");  // 0.33 l/s
  const double q = static_cast<float>(0.33 * kLs);
  FluxContainer container;
  // Standards 0 to 5 add the fire-fighting water (type 0, cold 2 + continuous 4 + considered 16)
  // only for a hydrant considered with its flow.
  for (int s : {kStdDin1988_3, kStdVewin, kStdSnip, kStdDin1988_300, kStdSvgwW3, kStdNfDtu}) {
    for (unsigned char consideration : {0, 1, 2}) {
      SCOPED_TRACE(s * 10 + consideration);
      standard(s);
      wall->beruecksichtigung = consideration;
      container.addFlux(3, 1.0, PF_WARM, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);  // emptied first
      wall->addTeildurchfluesse(container);
      ASSERT_EQ(container.getCount(), consideration == 1 ? 1 : 0);
      if (consideration != 1) continue;
      const PartialFlux* e = container.getAt(0);
      EXPECT_STREQ(e->GetRuntimeClass()->m_lpszClassName, "PartialFlux");
      EXPECT_EQ(e->buildType, TWPartialFluxFilter::Loeschwasser);
      EXPECT_EQ(e->flags, 22);
      EXPECT_NEAR(e->flow, q, 1e-12);
      EXPECT_NEAR(container.getLoeschwasserFlow(), q, 1e-12);
    }
  }
  // No fire-fighting water while an evaluation pass runs.
  {
    standard(kStdDin1988_300);
    wall->beruecksichtigung = 1;
    CHydraulicEvaluationModeScope evaluation(2);
    wall->addTeildurchfluesse(container);
    EXPECT_EQ(container.getCount(), 0);
  }

  // US codes: the fixture units (cold and total, 66), or one fixture of its code's series.
  wall->fuData.coldUnits = 2.5;
  wall->fuData.totalUnits = 2.5;
  wall->fixtureCode = 2;
  for (int us : {kStdUpc2015, kStdIpc2015, kStdUpc2018, kStdIpc2018}) {
    SCOPED_TRACE(us);
    standard(us);
    wall->fixtureCodeAktiv = 0;
    wall->addTeildurchfluesse(container);
    ASSERT_EQ(container.getCount(), 1);
    const auto* e = static_cast<const PartialFlux_US*>(container.getAt(0));
    EXPECT_EQ(e->flags, 66);
    EXPECT_EQ(e->fixtureData.totalUnits, 2.5);
    EXPECT_EQ(container.getLoeschwasserFlow(), 0.0);
    wall->fixtureCodeAktiv = 1;
    wall->addTeildurchfluesse(container);
    ASSERT_EQ(container.getCount(), 1);
    EXPECT_EQ(static_cast<const PartialFlux_US*>(container.getAt(0))->fixtureSeriesId, 2);
  }
}

}  // namespace
