// The sub-network outlet's partial flows under each calculation standard, worked out by hand from its
// flows (cold 0.5 l/s, hot 0.3 l/s, continuous cold 0.2 l/s, largest single flow 0.25 l/s, SNiP taps
// 3 cold and 1 hot); the copy of a linked start's flows; its technical data, demand check and link
// report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <afx/path.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "demand/SnipGebaeude.h"
#include "netmodel/TwStrangausgang.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "potablenet/TypeCodes.h"
#include "sizing/CalculationState.h"
#include "sizing/PartialFlux.h"

namespace {

constexpr double kLs = 0.001;  // m³/s per l/s

// A float flow of l/s in m³/s, as the outlet keeps it.
double Flow(double ls) { return static_cast<float>(ls * kLs); }

struct Entry {
  const char* cls;
  int32_t type;
  int32_t flags;
  double flow;
  double flow2;
  double maxFlow;
  int32_t count;
};

void ExpectEntries(const FluxContainer& container, const std::vector<Entry>& expected) {
  ASSERT_EQ(container.getCount(), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const PartialFlux* e = container.getAt(static_cast<int>(i));
    SCOPED_TRACE(i);
    EXPECT_STREQ(e->GetRuntimeClass()->m_lpszClassName, expected[i].cls);
    EXPECT_EQ(e->buildType, expected[i].type);
    EXPECT_EQ(e->flags, expected[i].flags);
    EXPECT_NEAR(e->flow, expected[i].flow, 1e-9);
    EXPECT_NEAR(e->flow2, expected[i].flow2, 1e-9);
    EXPECT_NEAR(e->maxFlow, expected[i].maxFlow, 1e-9);
    EXPECT_EQ(e->count, expected[i].count);
  }
}

// The SNiP tap flow of building 305 (the default building) is 0.3 l/s; others are not known.
struct SnipTaps : SnipBuildingSource {
  bool tapFlow(int32_t building, double& ls) override {
    ls = building == 305 ? 0.3 : 0.0;
    return building == 305;
  }
};

const vxReportUtilReport* FindReport(const vxReportUtil& reports, const wchar_t* title) {
  for (INT_PTR i = 0; i < reports.GetSize(); ++i)
    if (reports[i]->title.Find(title) >= 0) return reports[i];
  return nullptr;
}

int CountReports(const vxReportUtil& reports, const wchar_t* title) {
  int n = 0;
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) n += reports[i]->title.Find(title) >= 0 ? 1 : 0;
  return n;
}

class OutletFlowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
    RenewNetContainer();
    outlet.setSubType(50900);
    outlet.durchflussKalt = static_cast<float>(0.5 * kLs);
    outlet.durchflussWarm = static_cast<float>(0.3 * kLs);
    outlet.dauerdurchflussKalt = static_cast<float>(0.2 * kLs);
    outlet.maxEinzeldurchfluss = static_cast<float>(0.25 * kLs);
    outlet.anzahlKalt = 3;
    outlet.anzahlWarm = 1;
    outlet.fuData.coldUnits = 4.0;
    outlet.fuData.hotUnits = 2.0;
    outlet.fuData.totalUnits = 5.0;
  }
  void TearDown() override {
    DeleteNetContainer();
    ReleaseModuleData();
  }

  void standard(int s) { GetModuleSettings()->calculationStandard = s; }

  TwStrangausgang outlet{L"2A"};
  FluxContainer container;
  SnipTaps taps;
  SnipBuildingSourceScope tapsInPlace{taps};
};

TEST_F(OutletFlowsTest, EachStandardFillsTheContainerItsWay) {
  const double qk = Flow(0.5), qw = Flow(0.3), qkD = Flow(0.2), single = Flow(0.25), snip = 0.3 * kLs;
  // Simultaneous flows: cold 2 / hot 1, simultaneous 8, considered 16; continuous: 4 and 16. Only the
  // European standards give the simultaneous entries the largest single flow behind the outlet.
  const std::vector<Entry> din = {{"PartialFlux", 1, 26, qk, qk, single, 1},
                                  {"PartialFlux", 1, 25, qw, qw, single, 1},
                                  {"PartialFlux", 1, 22, qkD, 0.0, qkD, 1}};
  const struct {
    int standard;
    std::vector<Entry> entries;
  } cases[] = {
      {kStdDin1988_3, din},
      {kStdDin1988_300, din},
      {kStdSvgwW3, din},
      {kStdNfDtu, din},
      {kStdVewin,
       {{"PartialFlux_NL", 1, 26, qk, 0.0, qk, 1},
        {"PartialFlux_NL", 1, 25, qw, 0.0, qw, 1},
        {"PartialFlux_NL", 1, 22, qkD, 0.0, qkD, 1}}},
      // SNiP: the taps at the building's tap flow, counted; the design flows do not count.
      {kStdSnip,
       {{"PartialFlux_GUS", 305, 26, snip, snip, snip, 3},
        {"PartialFlux_GUS", 305, 25, snip, snip, snip, 1},
        {"PartialFlux_GUS", 305, 22, qkD, 0.0, qkD, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    standard(c.standard);
    container.addFlux(7, 1.0, PF_KALT, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);  // emptied first
    outlet.addTeildurchfluesse(container, 1);
    ExpectEntries(container, c.entries);
  }
  // Sums flows carry no tap units of their own.
  standard(kStdVewin);
  outlet.addTeildurchfluesse(container, 1);
  EXPECT_EQ(static_cast<const PartialFlux_NL*>(container.getAt(0))->tapUnits2, 0.0);

  // US codes: the fixture units, cold only on a cold path with hot taps (2), else hot and total (65);
  // with a fixture code one fixture of its series (66).
  outlet.fixtureCode = 4;
  for (int us : {kStdUpc2015, kStdIpc2015, kStdUpc2018, kStdIpc2018}) {
    SCOPED_TRACE(us);
    standard(us);
    outlet.fixtureCodeAktiv = 0;
    outlet.addTeildurchfluesse(container, 1);
    ASSERT_EQ(container.getCount(), 1);
    auto* e = static_cast<const PartialFlux_US*>(container.getAt(0));
    EXPECT_EQ(e->flags, PF_KALT);
    EXPECT_EQ(e->fixtureData.coldUnits, 4.0);
    EXPECT_EQ(e->fixtureType, 50900);
    outlet.addTeildurchfluesse(container, 2);
    ASSERT_EQ(container.getCount(), 1);
    EXPECT_EQ(container.getAt(0)->flags, PF_WARM | PF_US_GESAMT);
    outlet.anzahlWarm = 0;
    outlet.addTeildurchfluesse(container, 1);
    EXPECT_EQ(container.getAt(0)->flags, PF_KALT | PF_US_GESAMT);
    outlet.anzahlWarm = 1;
    outlet.fixtureCodeAktiv = 1;
    outlet.addTeildurchfluesse(container, 1);
    ASSERT_EQ(container.getCount(), 1);
    e = static_cast<const PartialFlux_US*>(container.getAt(0));
    EXPECT_EQ(e->fixtureSeriesId, 4);
    EXPECT_EQ(e->flags, PF_KALT | PF_US_GESAMT);
    EXPECT_EQ(e->count, 1);
  }
}

TEST_F(OutletFlowsTest, SectionBuildingTypePeakFlowSwitchAndEvaluations) {
  standard(kStdDin1988_300);
  // The section's building type (3, hotel) keys the entries.
  vxNetTeilstrecke section;
  section.addBauteil(&outlet);
  outlet.setOwner(&section);
  section.getSectionValues().buildingType = 3;
  outlet.maxEinzeldurchfluss = 0.0f;
  outlet.addTeildurchfluesse(container, 1);
  ASSERT_EQ(container.getCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(container.getAt(i)->buildType, 3);

  // Not counted for the peak flow: simultaneous flows not considered (32), no continuous entry.
  outlet.spitzendurchflussBeruecksichtigen = 0;
  outlet.maxEinzeldurchfluss = static_cast<float>(0.25 * kLs);
  outlet.addTeildurchfluesse(container, 1);
  ExpectEntries(container, {{"PartialFlux", 3, 2 | 8 | 32, Flow(0.5), Flow(0.5), Flow(0.5), 1},
                            {"PartialFlux", 3, 1 | 8 | 32, Flow(0.3), Flow(0.3), Flow(0.3), 1}});
  outlet.setOwner(nullptr);

  // The temperature and ejection-time evaluations take nothing from an outlet.
  for (int mode : {1, 2}) {
    CHydraulicEvaluationModeScope evaluation(mode);
    outlet.addTeildurchfluesse(container, 1);
    EXPECT_EQ(container.getCount(), 0) << mode;
  }
}

// A linked outlet hands on an exact copy of the start section's flows, whatever its own values and the
// standard; the sizing takes the start's sums, fire-fighting water included, and its section's DN.
TEST_F(OutletFlowsTest, LinkedOutletCopiesTheStartSection) {
  standard(kStdVewin);
  TwStrangeingang start(L"3B");
  vxNetTeilstrecke startSection, ownSection;
  startSection.addBauteil(&start);
  start.setOwner(&startSection);
  ownSection.addBauteil(&outlet);
  outlet.setOwner(&ownSection);
  startSection.getDimension().DN = 32;
  FluxContainer& behind = startSection.getPartialFlows();
  behind.appendNlFlux(1, 0.4 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0, false);
  behind.appendNationalFlux(1, 0.1 * kLs, PF_WARM, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
  behind.addLoeschwasserFlow(1.2 * kLs);

  outlet.setTeilnetzstart(&start);
  ASSERT_TRUE(outlet.isVerknuepft());
  outlet.addTeildurchfluesse(container, 1);
  ASSERT_EQ(container.getCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const PartialFlux* a = container.getAt(i);
    const PartialFlux* b = behind.getAt(i);
    EXPECT_STREQ(a->GetRuntimeClass()->m_lpszClassName, b->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(a->flags, b->flags);
    EXPECT_EQ(a->flow, b->flow);
  }
  EXPECT_NEAR(static_cast<const PartialFlux_NL*>(container.getAt(0))->tapUnits2, 23.2254, 1e-4);  // (0.4/0.083)²

  outlet.takeOverLinkedResults();
  EXPECT_NEAR(outlet.durchflussKalt, (0.4 + 1.2) * kLs, 1e-9);  // simultaneous cold + fire-fighting water
  EXPECT_NEAR(outlet.dauerdurchflussWarm, 0.1 * kLs, 1e-9);
  EXPECT_EQ(outlet.durchflussWarm, 0.0f);
  EXPECT_EQ(outlet.getStartNennweite(), 32);
  int dn = 0;
  EXPECT_EQ(outlet.queryValue(34, &dn, 0), 1);
  EXPECT_EQ(dn, 32);

  // Unlinked again, the outlet's own (now taken-over) flows count.
  outlet.setTeilnetzstart(nullptr);
  outlet.addTeildurchfluesse(container, 1);
  EXPECT_EQ(container.getAt(0)->flow, static_cast<double>(outlet.durchflussKalt));
  EXPECT_EQ(container.getAt(0)->buildType, 1);
  outlet.setOwner(nullptr);
  start.setOwner(nullptr);
}

TEST_F(OutletFlowsTest, DemandCheckAndIncompleteLink) {
  vxReportUtil& reports = GetNetContainer()->getReports();
  const wchar_t* missing = L"Fehlende Volumenstromangabe";
  struct Case {
    int standard;
    float qk, qkD;
    int32_t taps;
    unsigned char peak;
    bool warned;
  };
  // SNiP counts taps, not design flows; an outlet outside the peak flow needs no demand.
  const Case cases[] = {
      {kStdDin1988_300, 0.0f, 0.0f, 0, 1, true},  {kStdDin1988_300, 0.0005f, 0.0f, 0, 1, false},
      {kStdDin1988_300, 0.0f, 0.0f, 0, 0, false}, {kStdSnip, 0.0005f, 0.0f, 0, 1, true},
      {kStdSnip, 0.0f, 0.0f, 2, 1, false},        {kStdSnip, 0.0f, 0.0002f, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard * 100 + c.taps * 10 + c.peak);
    standard(c.standard);
    TwStrangausgang end(L"4C");
    end.durchflussKalt = c.qk;
    end.dauerdurchflussKalt = c.qkD;
    end.anzahlKalt = c.taps;
    end.spitzendurchflussBeruecksichtigen = c.peak;
    reports.removeReports(nullptr);
    EXPECT_EQ(end.calculate(), 99);
    EXPECT_EQ(FindReport(reports, missing) != nullptr, c.warned);
  }

  // A link text that names no start of the network: an error while the network is captured; "0"
  // is no link at all.
  const wchar_t* incomplete = L"Unvollständige Teilnetzverknüpfung";
  vxNetTeilstrecke section;
  section.addBauteil(&outlet);
  outlet.setOwner(&section);
  for (const auto& [link, state, reported] :
       {std::tuple{L"1F", 1, true}, std::tuple{L"1F", 0, false}, std::tuple{L"0", 1, false}}) {
    SCOPED_TRACE(CString(link).ToUtf8() + std::to_string(state));
    reports.removeReports(nullptr);
    GetModuleSettings()->networkState = state;
    outlet.setVerknuepfungsId(link);
    outlet.prepareCalculation();
    EXPECT_FALSE(outlet.isVerknuepft());
    EXPECT_EQ(section.getTeilnetzTeilstrecke(), nullptr);
    const vxReportUtilReport* r = FindReport(reports, incomplete);
    ASSERT_EQ(r != nullptr, reported);
    if (r) {
      EXPECT_EQ(r->kind, 0);
      EXPECT_EQ(r->level, 2);
      EXPECT_EQ(r->component, &outlet);
      EXPECT_TRUE(r->text.Find(L"Abhilfe: Teilnetzende neu verbinden.") >= 0);
    }
  }
  outlet.setOwner(nullptr);
  EXPECT_EQ(outlet.getLinkedStartId(), L"");
  outlet.setVerknuepfungsId(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  EXPECT_EQ(outlet.getLinkedStartId().GetLength(), 32);
}

// Technical data of an outlet and of consumers, from a hand-written record file: the demand tags,
// both kinds of flow switching the peak flow off, and one warning per tapping point whose data hold
// a value that is no number.
class OutletTecDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
    RenewNetContainer();
    m_dir = std::filesystem::temp_directory_path() / ("potablenet_outlet_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir / "support");
    std::ofstream(m_dir / "support" / "1988.tec")
        << "#HER Test\n"
           "#NUM 1\n#BEZ Wohnung\n#TYP Ausgang\n#BLK A_*\n#PMN 1500\n#QKW 0.8\n#QWW 0.4\n#MPR 3000\n#END\n"
           "#NUM 2\n#BEZ Gewerbe\n#TYP Ausgang\n#BLK B_*\n#QKW 0.8\n#QKD 0.3\n#END\n"
           "#NUM 3\n#BEZ Kaputt\n#TYP Ausgang\n#BLK C_*\n#QKW viel\n#BER 0\n#END\n"
           "#NUM 4\n#BEZ Defekt\n#TYP Verbraucher\n#BLK K_*\n#QKW abc\n#PMN x\n#END\n"
           "#NUM 5\n#BEZ Negativ\n#TYP Verbraucher\n#BLK N_*\n#QKW -0.13\n#QWW 0\n#END\n"
           "#NUM 6\n#BEZ Riesig\n#TYP Verbraucher\n#BLK R_*\n#QKW 1e300\n#QWW -1e300\n#END\n"
           "#NUM 7\n#BEZ Gut\n#TYP Verbraucher\n#BLK G_*\n#QKW 0.13\n#QWW 0.07\n#END\n";
    // The code's record of outlet 1: its own pressure and flows (unscaled) and two fixture records.
    std::ofstream(m_dir / "support" / "UPC_2015.vol")
        << "#HER Code\n#NUM 1\n#BEZ Wohnung\n#TYP Ausgang\n#PMN 1700\n#QKW 12.5\n"
           "#FUN 1:3:2:4.5\n#FUN 2:6:4:8\n#FUC 1:1.0;2:1.5;5:3.0\n#END\n";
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
  vxNetTecData* record(const wchar_t* number) {
    vxNetTecData* r = GetTecManager()->findTecDataInFile(L"1988", number);
    EXPECT_NE(r, nullptr);
    return r;
  }

  std::filesystem::path m_dir;
};

// Under a US code the code's record of the same number follows the component record; the first fixture
// record gives the fixture units, and under UPC the fixture code is on.
TEST_F(OutletTecDataTest, UsCodeRecord) {
  GetModuleSettings()->calculationStandard = kStdUpc2015;
  TwStrangausgang flat(L"5E");
  flat.setTecData(record(L"1"));
  EXPECT_FLOAT_EQ(flat.mindestfliessdruck, 170000.0f);
  EXPECT_FLOAT_EQ(flat.durchflussKalt, 12.5f);
  EXPECT_FLOAT_EQ(flat.durchflussWarm, 0.0004f);  // the component record's, the code gives none
  ASSERT_EQ(flat.fuListe.size(), 2u);
  EXPECT_EQ(flat.fuData.kind, 1);
  EXPECT_EQ(flat.fuData.totalUnits, 4.5);
  EXPECT_EQ(flat.fixtureCodeAktiv, 1);
  EXPECT_EQ(flat.fixtureCode, 1);  // the first series of the settings
  ASSERT_NE(GetModuleSettings()->findFixtureUnitSeries(1), nullptr);
  // Read again, the list is not doubled.
  flat.setTecData(record(L"1"));
  EXPECT_EQ(flat.fuListe.size(), 2u);
}

TEST_F(OutletTecDataTest, DemandTagsAndNonNumbers) {
  TwStrangausgang flat(L"5A");
  flat.setVerknuepfungsId(L"1F");
  ASSERT_TRUE(flat.setTecData(record(L"1")));
  EXPECT_FLOAT_EQ(flat.mindestfliessdruck, 150000.0f);  // 1500 mbar
  EXPECT_FLOAT_EQ(flat.durchflussKalt, 0.0008f);
  EXPECT_FLOAT_EQ(flat.durchflussWarm, 0.0004f);
  EXPECT_FLOAT_EQ(flat.getTeilnetzMindestdruck(), 300000.0f);
  // Its own maximum static pressure counts only while it is linked and its tapping points draw.
  EXPECT_EQ(flat.getMaxRuhedruck(), -1.0);
  TwStrangeingang start(L"5S");
  flat.setTeilnetzstart(&start);
  EXPECT_EQ(flat.getMaxRuhedruck(), -1.0);
  flat.maxEinzeldurchfluss = 0.0002f;
  EXPECT_EQ(flat.getMaxRuhedruck(), 300000.0);  // "#MPR 3000" mbar
  flat.setTeilnetzstart(nullptr);
  EXPECT_EQ(flat.spitzendurchflussBeruecksichtigen, 1);
  EXPECT_EQ(flat.getLinkedStartId(), L"");  // the record clears any link
  EXPECT_FALSE(flat.hasUngueltigeTecWerte());

  TwStrangausgang shop(L"5B");
  shop.setTecData(record(L"2"));
  EXPECT_EQ(shop.spitzendurchflussBeruecksichtigen, 0);  // design and continuous flow given

  TwStrangausgang broken(L"5C");
  broken.setTecData(record(L"3"));
  EXPECT_EQ(broken.durchflussKalt, 0.0f);
  EXPECT_EQ(broken.spitzendurchflussBeruecksichtigen, 0);
  EXPECT_TRUE(broken.hasUngueltigeTecWerte());

  TwVerbraucher tap(L"5D");
  tap.setTecData(record(L"4"));
  ASSERT_TRUE(tap.hasUngueltigeTecWerte());

  // Two faulty values, two preparations: one warning per tapping point.
  vxReportUtil& reports = GetNetContainer()->getReports();
  for (int pass = 0; pass < 2; ++pass) {
    tap.prepareCalculation();
    broken.prepareCalculation();
    flat.prepareCalculation();
  }
  const wchar_t* title = L"Ungültige technische Daten";
  EXPECT_EQ(CountReports(reports, title), 2);
  for (INT_PTR i = 0; i < reports.GetSize(); ++i)
    if (reports[i]->title.Find(title) >= 0) {
      EXPECT_EQ(reports[i]->kind, 1);
      EXPECT_TRUE(reports[i]->component == &tap || reports[i]->component == &broken);
    }
}

// A design flow that draws no water or no real amount (-0.13, 0, +-1e300 l/s) is not taken: an
// error (the network is sized without the consumer) names the tapping point, the tag and the
// value; good values give none.
TEST_F(OutletTecDataTest, DesignFlowsOutOfRangeAreReported) {
  TwVerbraucher negative(L"6A"), huge(L"6B"), good(L"6C");
  negative.setTecData(record(L"5"));
  huge.setTecData(record(L"6"));
  good.setTecData(record(L"7"));
  EXPECT_NEAR(good.getDurchflussKalt(), 0.00013, 1e-9);
  EXPECT_NEAR(good.getDurchflussWarm(), 0.00007, 1e-9);
  for (TwVerbraucher* t : {&negative, &huge}) {
    EXPECT_EQ(t->getDurchflussKalt(), 0.0);
    EXPECT_EQ(t->getDurchflussWarm(), 0.0);
    t->prepareCalculation();
  }
  good.prepareCalculation();
  vxReportUtil& reports = GetNetContainer()->getReports();
  std::vector<std::wstring> texts;
  for (INT_PTR i = 0; i < reports.GetSize(); ++i)
    if (reports[i]->title.Find(L"Unzulässiger Wert") >= 0) {
      EXPECT_TRUE(reports[i]->component == &negative || reports[i]->component == &huge);
      EXPECT_EQ(reports[i]->kind, 0);
      texts.push_back(reports[i]->text.str().GetString());
    }
  ASSERT_EQ(texts.size(), 4u);
  for (const wchar_t* part : {L"#QKW = -0.13 ", L"#QWW = 0 ", L"#QKW = 1e+300 ", L"#QWW = -1e+300 "}) {
    bool found = false;
    for (const auto& t : texts) found = found || t.find(part) != std::wstring::npos;
    EXPECT_TRUE(found) << CStringA(part).GetString();
  }
}

}  // namespace
