// The meter, softening and dosing unit in the real host: technical data and series, the series
// lookups, calculate's size, loss and warnings, the catalogue water meter with its loss parts and
// checks after the sizing, records, labels and the property dialog. Flows in the comments in m³/h.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "NetworkParts.h"
#include "PotableHostFixture.h"
#include "corebase/Units.h"
#include "corebase/vxAttribute.h"
#include "netcommon/UnitSettings.h"
#include "netframework/LabelInfo.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/vxNetTecManager.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/ZaehlerDlg.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/TypeCodes.h"
#include "vdiparts/ArmaturContainer.h"

namespace {

constexpr double kH = 1.0 / 3600.0;  // m³/s per m³/h

std::unique_ptr<TwZaehler> MakeMeter(int type = BT_ZAEHLER, const CString& id = CString()) {
  return std::unique_ptr<TwZaehler>(
      dynamic_cast<TwZaehler*>(CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(type), id)));
}

std::vector<double> InM3h(const std::vector<float>& series) {
  std::vector<double> out;
  for (float q : series) out.push_back(std::round(q / kH * 1000.0) / 1000.0);
  return out;
}

}  // namespace

class ZaehlerTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    const std::filesystem::path support = tempDir() / "support";
    std::filesystem::create_directories(support);
    // Latin-1, as the shipped records.
    std::ofstream tec(support / "1988.tec", std::ios::binary);
    tec << "#HER Test\n"
           "#NUM 1\n#BEZ Hausz\xE4hler\n#TYP Z\xE4hler\n#BLK A_*\n#END\n"
           "#NUM 2\n#BEZ E\n#TYP ENTH\xC4RTUNG\n#BLK B_*\n#QMT 2, x, 0, -3,5\n#END\n"
           "#NUM 3\n#BEZ D\n#TYP dosieranlage\n#BLK C_*\n#QMT x,0,-1\n#END\n"
           "#NUM 4\n#BEZ Z4\n#TYP Z\xC4HLER\n#BLK D_*\n#DPM 630\n#ZQ3 4,abc,-2,10\n#QMT 3\n#ZQN 2.5,0\n#END\n"
           "#NUM 5\n#BEZ Z5\n#TYP Z\xE4hler\n#BLK E_*\n#ZQ3 4\n#DPM 500\n#END\n"
           "#NUM 6\n#BEZ W\n#TYP Wasserz\xE4hler\n#BLK F_*\n#END\n"
           "#NUM 7\n#BEZ Z7\n#TYP Z\xE4hler\n#BLK G_*\n#ZQ3 0,x\n#ZQN -1\n#END\n"
           "#NUM 8\n#BEZ Z8\n#TYP Z\xE4hler\n#BLK H_*\n#QMT 20, 50\n#ABZ Klein, Gross\n#END\n";
    tec.close();
    vxNetTecManager::Setup setup;
    setup.supportFolder = AfxWindowsPath(support.string() + "/");
    setup.dataFolder = AfxWindowsPath((tempDir() / "data").string() + "/");
    setup.netCode = L"TW";
    setup.typeFromName = GetBauteilTypeFromName;
    SetTecManager(std::make_unique<vxNetTecManager>(setup));
    RenewNetContainer();
    TwArmaturContainer::instance().removeAll();
  }
  void TearDown() override {
    // The shipped catalogue again, as the module read it once for the process.
    TwArmaturContainer::instance().removeAll();
    TwArmaturContainer::instance().loadKatalog(CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str()));
    DeleteNetContainer();
    SetTecManager(nullptr);
    EmptyDrawingFixture::TearDown();
  }

  // The shipped meters, with the given models preselected.
  void katalog(std::initializer_list<const wchar_t*> preselected) {
    TwArmaturContainer& c = TwArmaturContainer::instance();
    ASSERT_GT(c.loadKatalog(CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str())), 0);
    for (const wchar_t* id : preselected) {
      auto* stored = new vxVDIArmaturen::vxArmaturenModell;
      stored->setKatalogId(id);
      c.addGlobal(stored);
    }
  }
  // A water meter of the record (default: the plain water meter).
  std::unique_ptr<TwZaehler> meter(const wchar_t* number = L"1", double flowM3h = 0.0) {
    auto m = MakeMeter();
    m->setDefaults();
    EXPECT_TRUE(m->setTecData(GetTecManager()->findTecDataInFile(L"1988", number)));
    m->getDruckverlust().flow = flowM3h * kH;
    m->setMedium(MEDIUM_KALT);
    return m;
  }
  // Reports whose text holds the snippet.
  int reports(const wchar_t* snippet) const {
    int n = 0;
    const vxReportUtil* r = GetCurrentNetReports();
    for (INT_PTR i = 0; r && i < r->GetSize(); ++i)
      if ((*r)[i]->text.Find(snippet) >= 0) ++n;
    return n;
  }
  CString reportText(const wchar_t* snippet) const {
    const vxReportUtil* r = GetCurrentNetReports();
    for (INT_PTR i = 0; r && i < r->GetSize(); ++i)
      if ((*r)[i]->text.Find(snippet) >= 0) return (*r)[i]->text;
    return CString();
  }
  int reportCount() const { return static_cast<int>(GetCurrentNetReports()->GetSize()); }
  void clearReports() { GetCurrentNetReports()->removeReports(nullptr); }

  TestNet net;
};

// ---- technical data

// Subtypes by the first four letters of "#TYP" in any case; the series of "#QMT", "#ZQN" and
// "#ZQ3" (only positive numbers; an empty result gives the default series: Qmax 1.2 ... 500 in 13
// sizes, Q3 1 ... 2500 in 18 sizes for water meters only); "#DPM" in hPa sets the MID losses it
// precedes and overwrites those before it.
TEST_F(ZaehlerTest, TechnicalDataSubtypesAndSeries) {
  const std::vector<double> defaultQmax = {1.2, 2, 3, 5, 7, 12, 20, 30, 50, 80, 120, 300, 500};
  struct Case {
    const wchar_t* number;
    int subType;
    std::vector<double> qmax;  // m³/h
    std::vector<double> q3;    // m³/h
    double dpMax;              // Pa
    double dpMid;              // Pa, of every MID entry
  } cases[] = {
      {L"1",
       50300,
       defaultQmax,
       {1, 1.6, 2.5, 4, 6.3, 10, 16, 25, 40, 63, 100, 160, 250, 400, 630, 1000, 1600, 2500},
       100000,
       100000},
      {L"2", 50302, {2, 5}, {}, 100000, 0},           // "ENTHÄRTUNG"; garbage, 0 and -3 passed over
      {L"3", 50301, defaultQmax, {}, 100000, 0},      // nothing usable: the defaults
      {L"4", 50300, {5}, {4, 10}, 63000, 63000},      // "ZÄHLER"; #ZQN 2.5 replaces #QMT 3: Qmax 5
      {L"5", 50300, defaultQmax, {4}, 50000, 50000},  // #DPM after #ZQ3 overwrites its loss
      {L"6", -1, defaultQmax, {}, 100000, 0},         // "Wasserzähler": the subtype stays unset
      {L"7",
       50300,
       defaultQmax,
       {1, 1.6, 2.5, 4, 6.3, 10, 16, 25, 40, 63, 100, 160, 250, 400, 630, 1000, 1600, 2500},
       100000,
       100000},
  };
  for (const Case& c : cases) {
    auto m = meter(c.number);
    SCOPED_TRACE(CStringA(c.number).GetString());
    EXPECT_EQ(m->getSubType(), c.subType);
    EXPECT_EQ(m->getTypeCode(), BT_ZAEHLER);
    EXPECT_EQ(InM3h(m->qmaxSeries), c.qmax);
    std::vector<double> q3;
    for (const TwZaehler::zaehlerData& d : m->midSeries) {
      q3.push_back(std::round(d.q3 / kH * 1000.0) / 1000.0);
      EXPECT_NEAR(d.q4, 1.25 * d.q3, 1e-15);
      EXPECT_DOUBLE_EQ(d.dp, c.dpMid);
    }
    EXPECT_EQ(q3, c.q3);
    EXPECT_FLOAT_EQ(m->maxPressureLoss, static_cast<float>(c.dpMax));
  }
  EXPECT_EQ(meter(L"1")->getName(), L"Hauszähler");  // #BEZ
  auto named = meter(L"8");
  ASSERT_EQ(named->seriesNames.GetSize(), 2);
  EXPECT_EQ(named->seriesNames[1], L"Gross");
}

// ---- series lookups

// Water meter, default series, 1 bar: Qmax takes the first size with Qn = Qmax/2 >= Q; MID the
// first with Q3 >= Q; beyond the series the last. A softening unit takes Qmax >= Q, but a flow of
// exactly Qmax fails dp > dp·(Q/Qmax)². A loss of 0 yields the last size for any flow.
TEST_F(ZaehlerTest, SeriesLookupsInBothModes) {
  auto wz = meter(L"1");
  auto soft = meter(L"2");  // Qmax 2, 5
  struct Case {
    TwZaehler* m;
    float dp;
    double q;  // m³/h
    int qmaxIndex;
    int midIndex;
  } cases[] = {
      {wz.get(), 1e5f, 0.0, 0, 0},       // no flow: the first size
      {wz.get(), 1e5f, 0.6, 0, 0},       // Qn 0.6 exactly; Q3 1
      {wz.get(), 1e5f, 0.61, 1, 0},      // Qn 1
      {wz.get(), 1e5f, 2.5, 3, 3},       // Qn 2.5 (Qmax 5); 2.5 in float lies just above Q3 2.5
      {wz.get(), 1e5f, 2.49, 3, 2},      // Q3 2.5
      {wz.get(), 1e5f, 2.6, 4, 3},       // Qmax 7; Q3 4
      {wz.get(), 1e5f, 300.0, 12, 13},   // beyond Qn 250: the last; Q3 400
      {wz.get(), 1e5f, 3000.0, 12, 17},  // beyond both series
      {wz.get(), 0.0f, 2.0, 12, 17},     // no loss: the last of each
      {soft.get(), 1e5f, 1.9, 0, -1},    // Qmax 2; no MID series for a softening unit
      {soft.get(), 1e5f, 2.0, 1, -1},    // exactly Qmax 2: the next
      {soft.get(), 1e5f, 9.0, 1, -1},    // beyond: the last
  };
  for (const Case& c : cases) {
    c.m->maxPressureLoss = c.dp;
    const float q = static_cast<float>(c.q * kH);
    EXPECT_EQ(c.m->findQmaxSeriesIndex(q), c.qmaxIndex) << c.q;
    EXPECT_EQ(c.m->findMidSeriesIndex(q), c.midIndex) << c.q;
  }
  wz->qmaxSeries.clear();
  wz->midSeries.clear();
  EXPECT_EQ(wz->findQmaxSeriesIndex(1.0f), -1);
  EXPECT_EQ(wz->findMidSeriesIndex(1.0f), -1);
}

// ---- calculate

// Losses (flow / size)² · dp_max with dp_max 1 bar: 2 in Qmax 5: 0.16 bar; 400 in 500: 0.64 bar;
// 600 in 500: 1.44 bar, above the maximum; 3000 in Q4 3125: 0.9216 bar. Range of the default
// series 1.2 ... 500 (MID: Q4 1.25 ... 3125): above 0.75 · 500 = 375 a larger meter; the series
// 20, 50: below 0.25 · 20 = 5 and above 2.5 a smaller one.
TEST_F(ZaehlerTest, CalculateSizesTheMeterAndWarnsOfRangeAndLoss) {
  struct Case {
    const wchar_t* number;
    int mode;
    double q;         // m³/h
    double fixedMax;  // m³/h, 0: not fixed
    float dpMax;      // Pa
    double size;      // m³/h, the maximum flow after calculate
    double loss;      // Pa
    int larger, smaller, exceeded;
  } cases[] = {
      {L"1", 0, 0.0, 0, 1e5f, 1.2, 0.0, 0, 0, 0},
      {L"1", 0, 2.0, 0, 1e5f, 5.0, 16000.0, 0, 0, 0},
      {L"1", 0, 400.0, 0, 1e5f, 500.0, 64000.0, 1, 0, 0},
      {L"1", 0, 600.0, 0, 1e5f, 500.0, 144000.0, 1, 0, 1},
      {L"1", 1, 3000.0, 0, 1e5f, 3125.0, 92160.0, 1, 0, 0},
      {L"1", 1, 2.0, 0, 1e5f, 3.125, 40960.0, 0, 0, 0},   // Q3 2.5, Q4 3.125: (2/3.125)²
      {L"1", 0, 6.0, 5.0, 1e5f, 5.0, 144000.0, 0, 0, 1},  // fixed Qmax 5 keeps its size
      {L"1", 0, 2.0, 0, 0.0f, 500.0, 0.0, 0, 0, 0},       // no maximum loss: the last size, no loss
      {L"8", 0, 3.0, 0, 1e5f, 20.0, 2250.0, 0, 1, 0},     // (3/20)² bar
      {L"2", 0, 400.0, 0, 1e5f, 5.0, 6.4e8, 0, 0, 1},     // softening: no range check
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.q) + " in mode " + std::to_string(c.mode));
    clearReports();
    auto m = meter(c.number, c.q);
    m->seriesMode = c.mode;
    m->maxPressureLoss = c.dpMax;
    if (c.fixedMax > 0) {
      m->fixed = 1;
      m->maxFlow = static_cast<float>(c.fixedMax * kH);
    }
    EXPECT_EQ(m->calculate(), 99);
    EXPECT_NEAR(m->maxFlow / kH, c.size, 1e-4);
    EXPECT_NEAR(m->getDruckverlust().apparatusLoss1, c.loss, c.loss * 1e-5 + 1e-3);
    EXPECT_FLOAT_EQ(m->getDruckverlust().apparatusLoss2, 0.0f);
    EXPECT_EQ(reports(L"größerer Leistung"), c.larger);
    EXPECT_EQ(reports(L"kleinerer Leistung"), c.smaller);
    EXPECT_EQ(reports(L"Maximaler Druckverlust wird überschritten."), c.exceeded);
    EXPECT_EQ(reportCount(), c.larger + c.smaller + c.exceeded);
  }
}

// The range warning names the flows through the flow unit's setting, not as m³/s with "%.f" (which
// printed 0.17 m³/s as "0").
TEST_F(ZaehlerTest, RangeWarningShowsItsFlowsInTheFlowUnit) {
  auto m = meter(L"1", 600.0);
  m->calculate();
  const CString text = reportText(L"größerer Leistung");
  const auto shown = [](double m3h) {
    return vxUnits::base2TargetString(m3h * kH, usVolumenStrom_m3s()) + L" " +
           vxUnits::getUnitLabel(usVolumenStrom_m3s());
  };
  EXPECT_NE(text.Find(L"(Qs = " + shown(600.0) + L")"), -1) << CStringA(text).GetString();
  EXPECT_NE(text.Find(L"(" + vxUnits::base2TargetString(1.2 * kH, usVolumenStrom_m3s()) + L" ... " + shown(500.0)), -1)
      << CStringA(text).GetString();
  EXPECT_EQ(text.Find(L"Qs = 0 "), -1);
}

// ---- catalogue meters

// Shipped cold meter Q3 4 / Q4 5, 0.63 bar at Q3 (DN 20): Qmax 5; dp_max = (5/4)² · 0.63 bar =
// 98437.5 Pa; at 3: (3/4)² · 0.63 bar = 35437.5 Pa, the second loss part (the model holds five).
// A model of one meter puts it in the first part. A meter without QN, or with a negative loss,
// gives no catalogue loss, one report, and the series size.
TEST_F(ZaehlerTest, CatalogueMeterLossPartsAndFaultyMeters) {
  katalog({L"WZ-K", L"WZ-W"});
  const std::filesystem::path own = tempDir() / "Wasserzaehler_eigen.txt";
  std::ofstream(own) << "ARMATUREN { MODELL { KATALOG = \"EIN\"; VENTILTYP = \"5571\"; ARMATUR { ID = \"99000001\"; "
                        "DN = \"25\"; QN = \"6.3\"; DPN = \"0.4\"; QMAX = \"7.875\"; } } "
                        "MODELL { KATALOG = \"OHNE-QN\"; VENTILTYP = \"5571\"; ARMATUR { ID = \"99000002\"; "
                        "DN = \"25\"; DPN = \"0.4\"; } } }";
  TwArmaturContainer& c = TwArmaturContainer::instance();
  ASSERT_EQ(c.readKatalogDatei(CString(own.string().c_str()), AT_ZAEHLER), 2);

  for (const uint16_t medium : {MEDIUM_KALT, MEDIUM_WARM}) {
    auto m = meter(L"1", 3.0);
    m->setMedium(medium);
    EXPECT_EQ(m->calculate(), 99);
    EXPECT_EQ(m->armatur.nId, medium == MEDIUM_KALT ? 55710102 : 55710202);
    EXPECT_NEAR(m->maxFlow / kH, 5.0, 1e-4);
    EXPECT_NEAR(m->maxPressureLoss, 98437.5, 0.01);
    EXPECT_FLOAT_EQ(m->getDruckverlust().apparatusLoss1, 0.0f);
    EXPECT_NEAR(m->getDruckverlust().apparatusLoss2, 35437.5, 0.01);
    CString text;
    EXPECT_EQ(m->getDimensionText(text), 20);
    EXPECT_EQ(text, L"");
  }
  // One meter in its model: (3/6.3)² · 0.4 bar = 9070.29 Pa in the first part.
  auto single = meter(L"1", 3.0);
  single->armatur.nId = 99000001;
  single->armatur.nLokal = 1;
  single->calculate();
  EXPECT_NEAR(single->getDruckverlust().apparatusLoss1, 3.0 * 3.0 / (6.3 * 6.3) * 40000.0, 0.01);
  EXPECT_FLOAT_EQ(single->getDruckverlust().apparatusLoss2, 0.0f);

  clearReports();
  auto noQn = meter(L"1", 2.0);
  noQn->armatur.nId = 99000002;
  noQn->armatur.nLokal = 1;
  noQn->calculate();
  noQn->calculate();
  EXPECT_EQ(reports(L"keinen Nenndurchfluss oder einen negativen Druckverlust"), 1);
  EXPECT_NEAR(noQn->maxFlow / kH, 5.0, 1e-4);  // the series: Qn 2.5
  EXPECT_NEAR(noQn->getDruckverlust().apparatusLoss1, 16000.0, 0.01);

  clearReports();
  ARMATUR ref;
  ref.nId = 55710101;
  auto* negative = dynamic_cast<vxVDIArmaturen::vxArmaturZaehler*>(c.getArmatur(ref));
  ASSERT_TRUE(negative);
  negative->m_dDpn = -0.1;  // as a faulty model could carry it
  auto fixedDn = meter(L"1", 2.0);
  fixedDn->fixed = 1;
  fixedDn->maxFlow = static_cast<float>(5.0 * kH);
  fixedDn->armatur.nDN = 15;
  fixedDn->calculate();
  EXPECT_EQ(reports(L"keinen Nenndurchfluss oder einen negativen Druckverlust"), 1);
  EXPECT_NEAR(fixedDn->getDruckverlust().apparatusLoss1, 16000.0, 0.01);
  negative->m_dDpn = 0.63;
}

// After the sizing: the catalogue meter's medium against the line's (the user's local model is kept
// whatever its range of use), its range (Q above 0.75 · Qmax), and without a meter one report when
// meters are preselected.
TEST_F(ZaehlerTest, CatalogueMeterChecksAfterTheSizing) {
  katalog({L"WZ-W"});
  struct Case {
    uint16_t medium;
    int localId;  // 0: global preselection
    double q;     // m³/h
    const wchar_t* text;
  } cases[] = {
      {MEDIUM_KALT, 55710202, 3.0, L"Einsatzbereich Kaltwasser zulässig."},  // warm meter, cold line
      {MEDIUM_WARM, 55710102, 3.0, L"Einsatzbereich Warmwasser zulässig."},  // cold meter, hot line
      {MEDIUM_MISCH, 55710102, 3.0, L"Einsatzbereich Warmwasser zulässig."},
      {MEDIUM_ZIRK, 55710202, 3.0, L"für diesen Leitungstyp nicht vorgesehen."},
      {MEDIUM_KALT, 55710102, 3.0, nullptr},
      {MEDIUM_WARM, 0, 3.0, nullptr},                                               // the preselected warm meter
      {MEDIUM_KALT, 0, 3.0, L"Es konnte keine passende Armatur gefunden werden."},  // no cold model
      {MEDIUM_WARM, 0, 20.0, L"Der Einsatzbereich (kalt/warm) des Zählers muss ggf. beachtet werden."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.medium) + " " + std::to_string(k.localId));
    clearReports();
    auto m = meter(L"1", k.q);
    m->setMedium(k.medium);
    m->armatur.nId = k.localId;
    m->armatur.nLokal = k.localId ? 1 : 0;
    m->calculate();
    m->selectArmatur();
    EXPECT_EQ(reportCount(), k.text ? 1 : 0);
    if (k.text) {
      EXPECT_EQ(reports(k.text), 1);
    }
  }
  // 3 m³/h through a fixed DN 15 (Q3 2.5, Q4 3.125): above 0.75 · 3.125, a larger meter; the
  // flows through the m³/h setting.
  clearReports();
  auto small = meter(L"1", 3.0);
  small->armatur.nId = 55710101;
  small->armatur.nLokal = 1;
  small->armatur.nDN = 15;
  small->fixed = 1;
  small->calculate();
  EXPECT_EQ(small->armatur.nDN, 15);
  small->selectArmatur();
  const CString text = reportText(L"größerer Leistung");
  const CString unit = vxUnits::getUnitLabel(usVolumenStrom_m3h2());
  EXPECT_NE(text.Find(L"(Qs = " + vxUnits::base2TargetString(3.0, usVolumenStrom_m3h2()) + L" " + unit + L")"), -1)
      << CStringA(text).GetString();
  EXPECT_NE(text.Find(L" ... " + vxUnits::base2TargetString(3.125, usVolumenStrom_m3h2()) + L" " + unit), -1)
      << CStringA(text).GetString();
  // Softening units take no catalogue checks and no hand-chosen meter.
  auto soft = meter(L"2", 3.0);
  ARMATUR chosen;
  chosen.nId = 55710101;
  chosen.nTyp = AT_ZAEHLER;
  EXPECT_FALSE(soft->takeArmaturSelection(&chosen));
  EXPECT_TRUE(small->takeArmaturSelection(&chosen));
}

// ---- dimension text, labels, records

// x = Qmax in m³/h: "Qn(x/2)" in mode 0, "Q3(0.8·x)" in mode 1, "Qmax(x)" for the other kinds;
// the label QN is Qmax/2 in both modes.
TEST_F(ZaehlerTest, DimensionTextAndLabelValues) {
  struct Case {
    const wchar_t* number;
    int mode;
    double qmax;  // m³/h
    const wchar_t* text;
  } cases[] = {
      {L"1", 0, 5.0, L"Qn(2.5)"},
      {L"1", 1, 5.0, L"Q3(4)"},
      {L"1", 2, 5.0, L""},
      {L"2", 0, 7.0, L"Qmax(7)"},
  };
  for (const Case& c : cases) {
    auto m = meter(c.number);
    m->seriesMode = c.mode;
    m->maxFlow = static_cast<float>(c.qmax * kH);
    CString text;
    m->getDimensionText(text);
    EXPECT_EQ(text, c.text);
    vxAttribute qn;
    qn.key = L"VX_PW_FLOWRATE_DESIGN";
    ASSERT_TRUE(m->fillLabelAttribute(qn));
    EXPECT_NEAR(qn.dblValue, 0.5 * c.qmax * kH, 1e-9);
  }
  const CLabelInfoArmaturList& tables = TwZaehler::getLabelElements();
  ASSERT_EQ(tables.GetSize(), 3);
  // The dosing unit's table has no peak flow: one item fewer.
  EXPECT_EQ(tables.GetAt(1)->items.GetSize() + 1, tables.GetAt(0)->items.GetSize());
  EXPECT_EQ(tables.GetAt(2)->items.GetSize(), tables.GetAt(0)->items.GetSize());
}

TEST_F(ZaehlerTest, RecordsAfterSaveAndReopen) {
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftMaterial);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  ASSERT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
  line->close();
  ms->close();
  const CString element(id.handle().ascii().c_str());
  {
    auto m = MakeMeter(BT_ZAEHLER, element);
    m->setDefaults();
    m->maxPressureLoss = 63000.0f;
    m->maxFlow = static_cast<float>(5.0 * kH);
    m->fixed = 1;
    m->armatur.nDN = 20;
    m->seriesMode = 1;
    m->armatur.nId = 55710102;
    m->armatur.nLokal = 1;
    ASSERT_TRUE(m->saveXData(kinds));
  }
  ASSERT_TRUE(saveAndReopen());
  auto m = MakeMeter(BT_ZAEHLER, element);
  m->setDefaults();
  ASSERT_TRUE(m->loadXData(kinds));
  EXPECT_FLOAT_EQ(m->maxPressureLoss, 63000.0f);
  EXPECT_FLOAT_EQ(m->maxFlow, static_cast<float>(5.0 * kH));
  EXPECT_EQ(m->fixed, 1);
  EXPECT_EQ(m->armatur.nDN, 20);
  EXPECT_EQ(m->seriesMode, 1);
  EXPECT_EQ(m->armatur.nId, 55710102);
  EXPECT_EQ(m->armatur.nLokal, 1);
}

// ---- dialog

// A row chosen fixes the size; "1," in the maximum loss leaves the nominal one until the next
// digit; OK takes Qmax of the row (mode 0) and the loss.
TEST_F(ZaehlerTest, DialogRowFixesTheSizeAndLossEditsDeriveEachOther) {
  auto m = meter(L"1", 2.0);
  m->calculate();  // Qmax 5 (row 3)
  const CString nominalBefore = vxUnits::base2TargetString(25000.0, usFliessDruck_Pa());
  std::string shown;
  CString nominalWhileTyping, nominalAfter;
  driver.ExpectDialog(CZaehlerDlg::IDD)
      .Do([&](CWnd& w) { shown = CStringA(AfxSnapshot(&w)).GetString(); }, L"look")
      .Choose(CZaehlerDlg::IDC_LISTE, 4)
      .Do([](CWnd& w) { EXPECT_EQ(w.IsDlgButtonChecked(CZaehlerDlg::IDC_FEST), BST_CHECKED); })
      .SetText(CZaehlerDlg::IDC_DPMAX, L"1,")
      .Do([&](CWnd& w) { w.GetDlgItemText(CZaehlerDlg::IDC_DPNENN, nominalWhileTyping); }, L"typing")
      .SetText(CZaehlerDlg::IDC_DPMAX, vxUnits::base2TargetString(80000.0, usFliessDruck_Pa()))
      .Do([&](CWnd& w) { w.GetDlgItemText(CZaehlerDlg::IDC_DPNENN, nominalAfter); }, L"typed")
      .Press(IDOK);
  EXPECT_EQ(m->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_NE(shown.find("Es gilt:"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Wasserzähler festsetzen"), std::string::npos) << shown;
  EXPECT_EQ(nominalWhileTyping, nominalBefore);
  EXPECT_EQ(nominalAfter, vxUnits::base2TargetString(20000.0, usFliessDruck_Pa()));  // 0.25 · 80000
  EXPECT_EQ(m->fixed, 1);
  EXPECT_NEAR(m->maxFlow / kH, 7.0, 1e-4);
  EXPECT_NEAR(m->maxPressureLoss, 80000.0, 1e-3);
  EXPECT_EQ(m->seriesMode, 0);
}

// A fixed meter in mode 0 whose Qmax is the Q4 of a MID size only (Q3 6.3: 7.875) opens in mode 1
// with that row; a fixed size in neither series shows the single stored size and the hint.
TEST_F(ZaehlerTest, DialogReopensInTheMidModeAndShowsASizeOutsideTheSeries) {
  auto m = meter(L"1", 2.0);
  m->fixed = 1;
  m->maxFlow = static_cast<float>(7.875 * kH);
  int selected = -1;
  driver.ExpectDialog(CZaehlerDlg::IDD)
      .Do([&](CWnd& w) {
        auto* list = static_cast<CListCtrl*>(w.GetDlgItem(CZaehlerDlg::IDC_LISTE));
        selected = list->GetNextItem(-1, LVNI_SELECTED);
        EXPECT_EQ(list->GetItemCount(), 18);
        EXPECT_EQ(w.IsDlgButtonChecked(CZaehlerDlg::IDC_MODUS_MID), BST_CHECKED);
      })
      .Press(IDOK);
  EXPECT_EQ(m->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(selected, 4);
  EXPECT_EQ(m->seriesMode, 1);
  EXPECT_NEAR(m->maxFlow / kH, 7.875, 1e-4);

  auto odd = meter(L"1", 2.0);
  odd->fixed = 1;
  odd->maxFlow = static_cast<float>(9.0 * kH);
  std::string shown;
  driver.ExpectDialog(CZaehlerDlg::IDD)
      .Do([&](CWnd& w) {
        shown = CStringA(AfxSnapshot(&w)).GetString();
        EXPECT_EQ(static_cast<CListCtrl*>(w.GetDlgItem(CZaehlerDlg::IDC_LISTE))->GetItemCount(), 1);
      })
      .Press(IDCANCEL);
  EXPECT_EQ(odd->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_NE(shown.find("in der Normreihe nicht gefunden"), std::string::npos) << shown;
  EXPECT_NE(shown.find("4.5"), std::string::npos) << shown;
}

// A softening unit: one flow column and no series radio buttons. With a catalogue meter: radio
// buttons and loss edits disabled, "Es gilt:\nQn = Qmax/2"; a row chosen stores its DN in the
// reference and leaves the maximum flow to the next calculation.
TEST_F(ZaehlerTest, DialogOfASofteningUnitAndWithACatalogueMeter) {
  auto soft = meter(L"2", 1.0);
  driver.ExpectDialog(CZaehlerDlg::IDD)
      .Do([](CWnd& w) {
        auto* list = static_cast<CListCtrl*>(w.GetDlgItem(CZaehlerDlg::IDC_LISTE));
        EXPECT_EQ(list->GetColumnCount(), 1);
        EXPECT_EQ(list->GetItemCount(), 2);
        EXPECT_FALSE(w.GetDlgItem(CZaehlerDlg::IDC_MODUS_QMAX)->IsWindowVisible());
        EXPECT_FALSE(w.GetDlgItem(CZaehlerDlg::IDC_MODUS_MID)->IsWindowVisible());
      })
      .Press(IDCANCEL);
  EXPECT_EQ(soft->showPropertiesDialog(nullptr), IDCANCEL);

  katalog({});
  auto m = meter(L"1", 3.0);
  m->armatur.nId = 55710102;
  m->armatur.nLokal = 1;
  m->calculate();
  const float before = m->maxFlow;
  CString formula;
  driver.ExpectDialog(CZaehlerDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(w.GetDlgItem(CZaehlerDlg::IDC_MODUS_QMAX)->IsWindowEnabled());
        EXPECT_FALSE(w.GetDlgItem(CZaehlerDlg::IDC_DPMAX)->IsWindowEnabled());
        EXPECT_FALSE(w.GetDlgItem(CZaehlerDlg::IDC_DPNENN)->IsWindowEnabled());
        EXPECT_EQ(static_cast<CListCtrl*>(w.GetDlgItem(CZaehlerDlg::IDC_LISTE))->GetColumnCount(), 3);
        w.GetDlgItemText(CZaehlerDlg::IDC_FORMEL, formula);
      })
      .Choose(CZaehlerDlg::IDC_LISTE, 2)
      .Press(IDOK);
  EXPECT_EQ(m->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(formula, L"Es gilt:\nQn = Qmax/2");
  EXPECT_EQ(m->armatur.nDN, 25);  // Q3 6.3
  EXPECT_EQ(m->fixed, 1);
  EXPECT_FLOAT_EQ(m->maxFlow, before);
  // The chosen meter's loss at Qmax, as the edit showed it (to 10 Pa).
  EXPECT_NEAR(m->maxPressureLoss, 98437.5, 10.0);
}
