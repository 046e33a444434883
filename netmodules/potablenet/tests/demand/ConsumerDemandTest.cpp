// The consumer's demand settings: design values read from a hand-written technical-data record,
// the effective values that unset settings fall back to (entered, table, tapping valve), the
// flow mode per medium, the peak-flow consideration and the flushing volumes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <afx/path.h>
#include <netframework/vxNetTecManager.h>

#include "netmodel/TwVerbraucher.h"
#include "potablenet/TypeCodes.h"

namespace {

class ConsumerDemandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() / ("potablenet_consumer_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir / "support");
    std::ofstream(m_dir / "support" / "1988.tec")
        << "#HER Test\n"
           "#NUM 1\n#BEZ Waschtisch\n#TYP Verbraucher\n#STP WT\n#BLK V_*\n"
           "#BDN 15\n#QKW 0.07\n#QWW 0.07\n#PMN 1000\n#MPR 5000\n#DSP 1\n#SPM 4\n#SPM 9\n#BER 1\n#END\n"
           "#NUM 2\n#BEZ Spülstation\n#TYP Verbraucher\n#STP WC\n#BLK S_*\n#QKD 0.2\n#ASK 3\n#END\n"
           "#NUM 3\n#BEZ Kaputt\n#TYP Verbraucher\n#BLK K_*\n#QKW abc\n#PMN 2,5\n#BDN 20\n#END\n";
    vxNetTecManager::Setup setup;
    setup.supportFolder = AfxWindowsPath((m_dir / "support").string() + "/");
    setup.dataFolder = AfxWindowsPath((m_dir / "data").string() + "/");
    setup.netCode = L"TW";
    setup.typeFromName = GetBauteilTypeFromName;
    SetTecManager(std::make_unique<vxNetTecManager>(setup));
  }
  void TearDown() override {
    SetTecManager(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

  std::unique_ptr<TwVerbraucher> consumer(const wchar_t* number) {
    auto c = std::make_unique<TwVerbraucher>(L"1A");
    vxNetTecData* record = GetTecManager()->findTecDataInFile(L"1988", number);
    EXPECT_NE(record, nullptr) << CString(number).ToUtf8();
    c->setTecData(record);
    return c;
  }

  std::filesystem::path m_dir;
};

TEST_F(ConsumerDemandTest, TechnicalDataGiveTheTableValues) {
  auto basin = consumer(L"1");
  const TwVerbraucher::TecDaten& t = basin->getTecDaten();
  EXPECT_EQ(basin->getSubType(), 50800);
  EXPECT_EQ(t.dn, 15);
  EXPECT_FLOAT_EQ(t.qkw, 0.00007f);   // 0.07 l/s
  EXPECT_FLOAT_EQ(t.pmn, 100000.0f);  // 1000 mbar
  EXPECT_EQ(t.qkd, -1.0f);
  EXPECT_EQ(basin->getMinFlowPressure(), 500000.0);
  EXPECT_EQ(basin->getMaxRuhedruck(), 500000.0);  // "#MPR 5000" mbar
  EXPECT_TRUE(basin->druckspueler);
  EXPECT_EQ(basin->spuelmenge, 4.0f);  // the second "#SPM" does not overwrite it
  EXPECT_EQ(basin->spitzeVorgabe, 1);
  EXPECT_EQ(basin->spitzendurchfluss, 2);
  EXPECT_FALSE(basin->hasUngueltigeTecWerte());

  // A flushing station never takes part in the peak flow.
  auto station = consumer(L"2");
  EXPECT_EQ(station->getSubType(), 50807);
  EXPECT_EQ(station->spuelart, 3);
  EXPECT_EQ(station->spitzendurchfluss, 0);
  EXPECT_EQ(station->getPeakFlowMode(), 0);

  // A value that is no number is not given; a decimal comma reads up to the comma.
  auto broken = consumer(L"3");
  EXPECT_EQ(broken->getTecDaten().qkw, -1.0f);
  EXPECT_EQ(broken->getDurchflussKalt(), 0.0);
  EXPECT_FLOAT_EQ(broken->getTecDaten().pmn, 200.0f);
  EXPECT_EQ(broken->getTecDaten().dn, 20);
  EXPECT_TRUE(broken->hasUngueltigeTecWerte());

  // A new record resets what the last one set.
  basin->setTecData(GetTecManager()->findTecDataInFile(L"1988", L"2"));
  EXPECT_EQ(basin->getTecDaten().qkw, -1.0f);
  EXPECT_FALSE(basin->druckspueler);
  EXPECT_EQ(basin->getMinFlowPressure(), -1.0);
}

// Table of the basin: QKW = QWW = 0.07 l/s, no continuous flow, PMN 1000 mbar, DN 15.
TEST_F(ConsumerDemandTest, EffectiveValuesFallBackToTheTableAndTheValve) {
  struct Case {
    const char* what;
    float enteredCold, enteredContCold, enteredPressure;
    int16_t enteredDn;
    float valveCold, valvePressure;
    int32_t valveId, valveDn;
    double cold, contCold, calcCold, pressure;
    int32_t dn;
  } const cases[] = {
      {"table only", -1, -1, -1, -1, -1, -1, 0, 0, 0.00007, 0.0, 0.00007, 100000.0, 15},
      {"valve above the table", -1, -1, -1, -1, 0.0001f, 150000.0f, 7, 20, 0.0001, 0.0, 0.0001, 150000.0, 20},
      {"valve below the table", -1, -1, -1, -1, 0.00005f, 50000.0f, 7, 20, 0.00007, 0.0, 0.00007, 100000.0, 20},
      {"valve id without DN", -1, -1, -1, -1, -1, -1, 7, 0, 0.00007, 0.0, 0.00007, 100000.0, 15},
      {"entered values", 0.0002f, -1, 80000.0f, 25, 0.0001f, 150000.0f, 7, 20, 0.0002, 0.0, 0.0002, 80000.0, 25},
      {"entered zero", 0.0f, -1, 0.0f, 0, -1, -1, 0, 0, 0.0, 0.0, 0.0, 0.0, 0},
      {"continuous flow", -1, 0.0003f, -1, -1, -1, -1, 0, 0, 0.00007, 0.0003, 0.0003, 100000.0, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto basin = consumer(L"1");
    basin->durchflussKalt = c.enteredCold;
    basin->dauerdurchflussKalt = c.enteredContCold;
    basin->mindestfliessdruck = c.enteredPressure;
    basin->nennweite = c.enteredDn;
    basin->armaturBetriebspunkt.kalt = c.valveCold;
    basin->armaturBetriebspunkt.druckverlust = c.valvePressure;
    basin->armaturId = c.valveId;
    basin->armaturDn = c.valveDn;
    EXPECT_NEAR(basin->getDurchflussKalt(), c.cold, 1e-9);
    EXPECT_NEAR(basin->getDauerdurchflussKalt(), c.contCold, 1e-9);
    EXPECT_NEAR(basin->getBerechnungsdurchflussKalt(), c.calcCold, 1e-9);
    EXPECT_NEAR(basin->getMindestfliessdruck(), c.pressure, 1e-3);
    EXPECT_NEAR(basin->getFlowPressure(), c.pressure, 1e-3);
    EXPECT_EQ(basin->getEffektiveNennweite(), c.dn);
    // The hot side is untouched by the cold settings.
    EXPECT_NEAR(basin->getDurchflussWarm(), 0.00007, 1e-9);
  }
}

TEST_F(ConsumerDemandTest, FlowModePeakFlowAndFlushingVolumes) {
  TwVerbraucher c(L"1A");
  // Continuous-flow mode: a continuous flow entered that no entered design flow overrides.
  const struct {
    float design, continuous;
    bool continuousMode;
  } modes[] = {{-1, -1, false},  {0.1f, -1, false},  {0.1f, 0, false},
               {-1, 0.2f, true}, {0.1f, 0.2f, true}, {-1, 0, true}};
  for (const auto& m : modes) {
    c.durchflussWarm = m.design;
    c.dauerdurchflussWarm = m.continuous;
    EXPECT_EQ(c.isDauerdurchflussModus(true), m.continuousMode) << m.design << " " << m.continuous;
    EXPECT_FALSE(c.isDauerdurchflussModus(false));
  }

  const struct {
    signed char setting;
    int32_t decision, mode;
  } peaks[] = {{0, 1, 0}, {1, 0, 1}, {2, 1, 1}, {2, 0, 0}, {2, -1, -1}, {5, 1, 1}};
  for (const auto& p : peaks) {
    c.spitzendurchfluss = p.setting;
    c.spitzeAutomatikErgebnis = p.decision;
    EXPECT_EQ(c.getPeakFlowMode(), p.mode) << int(p.setting) << " " << p.decision;
    EXPECT_EQ(IsConsumerActive(c), p.mode);
  }

  // Cistern flushing: the next of 3, 4, 5, 6, 7 l, above 7 l 9 l; other kinds the magnitude.
  const struct {
    int32_t kind;
    float volume;
    double litres;
  } flushes[] = {{1, 4.5f, 5.0}, {1, 8.0f, 9.0}, {1, 7.0f, 7.0}, {1, -2.0f, 3.0}, {1, 0.0f, 3.0}, {4, -4.5f, 4.5}};
  for (const auto& f : flushes) {
    c.spuelart = f.kind;
    c.spuelmengeKalt = f.volume;
    c.spuelmengeWarm = f.volume;
    EXPECT_EQ(c.getSpuelmengeKalt(), f.litres) << f.kind << " " << f.volume;
    EXPECT_EQ(c.getSpuelmengeWarm(), f.litres);
  }
}

}  // namespace
