// The pump catalogue: the shipped file read with its curves worked by hand, control curves, the
// text form written and read back, damaged texts refused whole, the selection dialog scripted;
// and the pressure reducers' settings, curve check and searches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <cfloat>
#include <memory>
#include <string>

#include <afx/collections.h>
#include <afx/ui/driver.h>
#include <afxwin.h>
#include <corebase/DataTree.h>
#include <corebase/Interpolation.h>

#include "vdiparts/ArmaturContainer.h"
#include "vdiparts/PumpenDialog.h"

using namespace vxVDIArmaturen;

namespace {

const CString kPumpen = CString((std::string(VX_DATA_DIR) + "/Support/Pumpen/PMP_TW.txt").c_str());
const CString kArmaturen = CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str());
constexpr double kM3h = 1.0 / 3600.0;  // m³/s per m³/h
constexpr double kM = 10000.0;         // Pa per metre of head

struct PumpenKatalog : ::testing::Test {
  void SetUp() override {
    CStringArray messages;
    ASSERT_EQ(3, m.readKatalogDatei(kPumpen, &messages));
    for (INT_PTR i = 0; i < messages.GetSize(); ++i) ADD_FAILURE() << CStringA(messages[i]).GetString();
  }
  const vxPumpe& pumpe(const wchar_t* name) {
    const vxPumpe* p = m.findKatalogPumpe(L"Neutral", name);
    if (!p) throw std::runtime_error("pump missing");
    return *p;
  }
  vxPumpenManager m;
};

TEST_F(PumpenKatalog, ShippedFileNamesItsSourceAndItsPumps) {
  std::unique_ptr<CNode> root(TreeItems::ReadFromFile(kPumpen, 1));
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->FindLeaf(L"SOURCE"));
  const vxPumpe& s = pumpe(L"ZP-S 25-50");
  EXPECT_EQ(vxPumpe::RG_STUFEN, s.getRegelungsart());
  EXPECT_EQ(3, s.getStufen());
  EXPECT_EQ(L"ZP-S", s.getSerie().getName());
  EXPECT_TRUE(s.getSerie().bIsForEinsatzbereich(1));
  EXPECT_EQ(25, s.getDN());
  EXPECT_DOUBLE_EQ(10.0, s.getPN());
  EXPECT_DOUBLE_EQ(110.0, s.getTkurz());
  EXPECT_TRUE(s.getManufacturerID().IsEmpty());
  const vxPumpe& r = pumpe(L"ZP-R 25-60");
  EXPECT_EQ(vxPumpe::RG_DPC, r.getRegelungsart());
  EXPECT_DOUBLE_EQ(50.0, r.getSollwertMin());
  EXPECT_DOUBLE_EQ(600.0, r.getSollwertMax());
  EXPECT_EQ(vxPumpe::RG_STUFEN, pumpe(L"DEA-2 40-45").getRegelungsart());
}

// Stage curves H = H0·(1 − (Q/Qmax)²), points at quarters of Qmax, linear between them.
TEST_F(PumpenKatalog, StaticCurvesGiveTheHeadBetweenTheirPoints) {
  const vxPumpe& s = pumpe(L"ZP-S 25-50");
  struct Case {
    int stage;
    double q;  // m³/h
    double h;  // m
  } cases[] = {
      {0, 0.0, 2.0},        // H0
      {0, 0.45, 1.6875},    // 1.875 + (0.45 − 0.3)/0.3 · (1.5 − 1.875)
      {1, 0.45, 3.28125},   // on the point Q = Qmax/4: 3.5 · (1 − 1/16)
      {2, 0.45, 4.765625},  // 5 + 0.45/0.6 · (4.6875 − 5)
      {2, 2.4, 0.0},        // Qmax
  };
  CLinearInterpolation f;
  for (const Case& c : cases) {
    ASSERT_TRUE(s.getStatischeKennlinie(c.stage, f));
    EXPECT_NEAR(c.h * kM, vxPumpenKennlinie::getWert(f, c.q * kM3h), 1e-6) << c.stage << " " << c.q;
  }
  // Beyond the curve and for a stage without a curve: undefined.
  EXPECT_EQ(DBL_MAX, vxPumpenKennlinie::getWert(f, 2.5 * kM3h));
  EXPECT_FALSE(s.getStatischeKennlinie(3, f));
  EXPECT_EQ(DBL_MAX, vxPumpenKennlinie::getWert(f, 0.1 * kM3h));
}

TEST(Kennlinie, FewerThanTwoPointsOrAnUndefinedPointGiveNoValue) {
  vxPumpenKennlinie k;
  CLinearInterpolation f;
  k.addPunkt(0.0, 20000.0);
  k.getFunktion(f);
  EXPECT_EQ(DBL_MAX, vxPumpenKennlinie::getWert(f, 0.0));
  k.addPunkt(0.001, DBL_MAX);
  k.addPunkt(0.002, 10000.0);
  k.getFunktion(f);
  EXPECT_DOUBLE_EQ(20000.0, vxPumpenKennlinie::getWert(f, 0.0));
  EXPECT_EQ(DBL_MAX, vxPumpenKennlinie::getWert(f, 0.0005));  // next to the undefined point
  EXPECT_EQ(DBL_MAX, vxPumpenKennlinie::getWert(f, 0.0015));
  EXPECT_EQ(0.002, k.getQmax());
  EXPECT_EQ(DBL_MAX, vxPumpenKennlinie().getQmin());
}

// Highest curve of ZP-R 25-60: H0 = 6 m, Qmax = 3 m³/h, points 6, 5.625, 4.5, 2.625, 0 m at 0,
// 0.75, 1.5, 2.25, 3 m³/h. A setpoint of 3 m meets it at Qs = 1.5 + 0.75 · (4.5 − 3)/(4.5 − 2.625)
// = 2.1 m³/h.
TEST_F(PumpenKatalog, ControlCurveHoldsTheSetpointUpToTheHighestCurve) {
  const vxPumpe& r = pumpe(L"ZP-R 25-60");
  CLinearInterpolation c1, c2;
  ASSERT_TRUE(r.getRegelkennlinie(3.0 * kM, 0, c1, c2, 0));
  EXPECT_TRUE(c2.IsEmpty());
  EXPECT_NEAR(3.0 * kM, vxPumpenKennlinie::getWert(c1, 1.0 * kM3h), 1e-6);
  EXPECT_NEAR(2.1 * kM3h, c1.GetX(1), 1e-12);
  // Beyond Qs along the highest curve: 2.625 · (1 − 0.25/0.75) = 1.75 m at 2.5 m³/h.
  EXPECT_NEAR(1.75 * kM, vxPumpenKennlinie::getWert(c1, 2.5 * kM3h), 1e-6);
  // Kind 3 from half the setpoint: 1.5 m at Q = 0, 1.5 + 1.5 · 1.05/2.1 = 2.25 m at 1.05 m³/h.
  vxPumpe v = r;
  v.setRegelungsart(vxPumpe::RG_DPV);
  ASSERT_TRUE(v.getRegelkennlinie(3.0 * kM, 0, c1, c2, 0));
  EXPECT_NEAR(1.5 * kM, vxPumpenKennlinie::getWert(c1, 0.0), 1e-6);
  EXPECT_NEAR(2.25 * kM, vxPumpenKennlinie::getWert(c1, 1.05 * kM3h), 1e-6);
  // Selector 1 keeps the constant head whatever the kind.
  ASSERT_TRUE(v.getRegelkennlinie(3.0 * kM, 1, c1, c2, 0));
  EXPECT_NEAR(3.0 * kM, vxPumpenKennlinie::getWert(c1, 0.0), 1e-6);
  // Above the highest setpoint (600 hPa = 6 m), at 0 and above the curve's head: none.
  EXPECT_FALSE(r.getRegelkennlinie(6.01 * kM, 0, c1, c2, 0));
  EXPECT_TRUE(c1.IsEmpty());
  EXPECT_FALSE(r.getRegelkennlinie(0.0, 0, c1, c2, 0));
  EXPECT_TRUE(r.getRegelkennlinie(6.0 * kM, 0, c1, c2, 0));
}

TEST_F(PumpenKatalog, TextFormReadBackEqualAndCopiedManagersKeepTheirPump) {
  vxPumpenManager held;
  EXPECT_TRUE(held.write(true).IsEmpty());
  held.assign(pumpe(L"ZP-R 25-60"));
  const CString text = held.write(true);
  EXPECT_EQ(-1, text.Find(L'\n'));  // one line
  vxPumpenManager back;
  ASSERT_TRUE(back.read(text, CString())) << CStringA(back.getFehler()).GetString();
  EXPECT_EQ(text, back.write(true));
  const vxPumpe* p = back.getPumpe();
  ASSERT_TRUE(p);
  EXPECT_EQ(L"Neutral", p->getHersteller());
  EXPECT_EQ(L"ZP-R", p->getSerie().getName());
  EXPECT_EQ(1, p->getStufen());
  EXPECT_EQ(pumpe(L"ZP-R 25-60").getKennlinien()[0].getHAt(2), p->getKennlinien()[0].getHAt(2));
  vxPumpenManager copy(back);
  back.removeAll();
  ASSERT_TRUE(copy.hasPumpe());
  EXPECT_EQ(text, copy.write(true));
}

TEST_F(PumpenKatalog, DamagedTextsLeaveTheManagerEmpty) {
  vxPumpenManager held;
  held.assign(pumpe(L"ZP-S 25-50"));
  const CString good = held.write(true);
  CString huge;
  huge.Preallocate(1 << 20);
  while (huge.GetLength() < (1 << 20)) huge += good;
  const CString cases[] = {
      good.Left(good.GetLength() / 2),                    // truncated
      L"TwArm {VERSION = \"1\";}",                        // foreign
      L"PMP {PUMPE {NAME = \"X\"; REGELUNG = \"7\";}}",   // control kind out of range
      L"PMP {PUMPE {REGELUNG = \"0\";}}",                 // no name
      L"PMP {PUMPE {NAME = \"X\"; EINSATZ = \"-1\";}}",   // range of use below 0
      L"PMP {PUMPE {NAME = \"X\"; EINSATZ = \"5e9\";}}",  // above 2^32
      huge,                                               // 1 MB
      L"",
  };
  for (const CString& text : cases) {
    vxPumpenManager m2;
    m2.assign(pumpe(L"ZP-S 25-50"));
    EXPECT_FALSE(m2.read(text, CString()));
    EXPECT_FALSE(m2.hasPumpe());
    EXPECT_FALSE(m2.getFehler().IsEmpty());
  }
  vxPumpenManager other;
  EXPECT_FALSE(other.read(good, L"PMP_HZ"));  // another catalogue's text
}

// A series whose range of use is no whole number of 0 to 2^32 - 1 is left out with its file and
// name; the other series of the file are read.
TEST(PumpenKatalogDatei, SeriesWithAnOutOfRangeUseIsLeftOut) {
  const std::string dir = ::testing::TempDir() + "pumpen_einsatz_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  const std::string file = dir + "/Pumpen.txt";
  auto serie = [](const char* name, const char* einsatz) {
    return std::string("SERIE { NAME = \"") + name + "\"; EINSATZ = \"" + einsatz + "\"; PUMPE { NAME = \"" + name +
           "-1\"; REGELUNG = \"0\"; KENNLINIE { NAME = \"1\"; P = \"0:5\"; P = \"2:1\"; } } } ";
  };
  std::ofstream(file) << "PUMPEN { HERSTELLER { NAME = \"N\"; " << serie("GUT", "3") << serie("NEG", "-2")
                      << serie("GROSS", "4294967296") << serie("NAN", "1e400") << "} }";
  vxPumpenManager m;
  CStringArray messages;
  EXPECT_EQ(1, m.readKatalogDatei(CString(file.c_str()), &messages));
  CString all;
  for (INT_PTR i = 0; i < messages.GetSize(); ++i) all += messages[i] + L"\n";
  for (const wchar_t* part : {L"Serie \"NEG\": EINSATZ \"-2\"", L"Serie \"GROSS\": EINSATZ \"4294967296\"",
                              L"Serie \"NAN\": EINSATZ \"1e400\""})
    EXPECT_GE(all.Find(CString(L"Pumpen.txt\": ") + part), 0) << CStringA(all).GetString();
  ASSERT_NE(m.findKatalogPumpe(L"N", L"GUT-1"), nullptr);
  EXPECT_EQ(m.findKatalogPumpe(L"N", L"GUT-1")->getSerie().getEinsatzbereich(), 3u);
  std::filesystem::remove_all(dir);
}

TEST_F(PumpenKatalog, ReadAllPumpDataTakesTheCatalogueOfTheKey) {
  vxPumpenManager* shared = vxPumpenManager::instance();
  EXPECT_EQ(shared, vxPumpenManager::instance());
  EXPECT_EQ(3, shared->readAllPumpData(L"PMP_TW"));
  CStringArray messages;
  EXPECT_EQ(0, shared->readAllPumpData(L"PMP_XX", &messages));
  EXPECT_EQ(1, messages.GetSize());
  vxPumpenManager::removeInstance();
}

// At Q = 2.0 m³/h and H = 5 m neither ZP-R (4.5 + 0.5/0.75 · (2.625 − 4.5) = 3.25 m) nor stage 3
// of ZP-S (2.1875 · (1 − 0.2/0.6) = 1.46 m) reaches the point; the booster (45 m at Q = 0) does.
// At 1.5 m³/h and 2 m stage 3 of ZP-S gives 3.75 + 0.3/0.6 · (2.1875 − 3.75) = 2.97 m.
TEST_F(PumpenKatalog, SelectionMarksThePumpsThatReachThePointsAndTakesTheChoice) {
  const std::vector<Netzpunkt> points = {{2.0 * kM3h, 5.0 * kM}};
  EXPECT_FALSE(pumpe(L"ZP-R 25-60").erreicht(points[0]));
  EXPECT_FALSE(pumpe(L"ZP-S 25-50").erreicht(points[0]));
  EXPECT_TRUE(pumpe(L"DEA-2 40-45").erreicht(points[0]));
  EXPECT_TRUE(pumpe(L"ZP-S 25-50").erreicht({1.5 * kM3h, 2.0 * kM}));

  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    std::string shown;
    driver.ExpectDialog(CPumpenAuswahlDlg::IDD)
        .Do([&](CWnd& w) { shown = CStringA(AfxSnapshot(&w, CPumpenAuswahlDlg::IDC_PUMPEN)).GetString(); }, L"look")
        .Press(IDOK);
    const vxPumpe* chosen = m.katalogauswahl(nullptr, points);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(L"DEA-2 40-45", chosen->getName());  // the first that reaches the point
    EXPECT_NE(std::string::npos, shown.find("Neutral DEA-2 DEA-2 40-45 *")) << shown;
    EXPECT_EQ(std::string::npos, shown.find("ZP-R 25-60 *")) << shown;
  }
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.ExpectDialog(CPumpenAuswahlDlg::IDD).Choose(CPumpenAuswahlDlg::IDC_PUMPEN, 0).Press(IDCANCEL);
    EXPECT_EQ(nullptr, m.katalogauswahl(nullptr, points));
  }
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  EXPECT_EQ(nullptr, m.katalogauswahl(nullptr, points));
}

// ---------------------------------------------------------------- pressure reducers

struct Druckminderer : ::testing::Test {
  void SetUp() override {
    CStringArray messages;
    ASSERT_GT(c.loadKatalog(kArmaturen, &messages), 0);
    for (INT_PTR i = 0; i < messages.GetSize(); ++i) ADD_FAILURE() << CStringA(messages[i]).GetString();
    auto* stored = new vxArmaturenModell;
    stored->setKatalogId(L"DM-N");
    c.addGlobal(stored);
  }
  TwArmaturContainer c;
};

// Sizes after the flow at 2 m/s: DN 15 1272 l/h, DN 20 2262, DN 25 3534, DN 32 5791, DN 40 9048,
// DN 50 14137; settings 1.5 to 6.0 bar in steps of 0.5 (index 0 to 9).
TEST_F(Druckminderer, SearchTakesTheSmallestSizeForTheFlowAndTheSettingForThePressure) {
  struct Case {
    double p;  // bar
    double q;  // l/h
    int dn;
    int setting;
    double bar;
  } cases[] = {
      {3.46, 1800, 20, 3, 3.0},  // highest setting not above 3.46: 3.0 bar
      {3.5, 1200, 15, 4, 3.5},   // exactly a setting
      {1.0, 1200, 15, 0, 1.5},   // below the lowest: the lowest, 1.5 bar
      {0.0, 5000, 32, 9, 6.0},   // no preset: the highest, 6.0 bar
      {8.0, 14137, 50, 9, 6.0},  // above the highest: the highest
  };
  for (const Case& k : cases) {
    ARMATUR ref;
    ASSERT_TRUE(c.findGlobalDM(k.p, k.q, ref, false)) << k.p << " " << k.q;
    EXPECT_EQ(k.dn, ref.nDN);
    EXPECT_EQ(k.setting, ref.nEinstellung);
    EXPECT_EQ(AT_DRUCKMINDERER, ref.nTyp);
    const auto* dm = dynamic_cast<const vxArmaturDruckminderer*>(c.getArmatur(ref));
    ASSERT_TRUE(dm);
    EXPECT_DOUBLE_EQ(k.bar, dm->getdP_bar(ref.nEinstellung));
    EXPECT_EQ(0, dm->checkDruckkurve());
  }
  ARMATUR ref;
  EXPECT_FALSE(c.findGlobalDM(3.0, 14138, ref, false));  // beyond DN 50
  EXPECT_EQ(0, ref.nId);
  ref.nDN = 25;
  ASSERT_TRUE(c.findGlobalDM(3.0, 100, ref, true));  // DN fixed
  EXPECT_EQ(25, ref.nDN);
  ref.nLokal = 1;
  ref.nDN = 40;
  ASSERT_TRUE(c.findLocalDM(3.0, 100, ref, false));  // in the model of the referenced valve
  EXPECT_EQ(40, ref.nDN);
  EXPECT_EQ(0.0, dynamic_cast<const vxArmaturDruckminderer*>(c.getArmatur(ref))->getdP_bar(10));
}

TEST(DruckmindererKurve, CheckFindsEveryFault) {
  struct Case {
    std::vector<std::pair<float, float>> points;
    int result;
  } cases[] = {
      {{}, -1},
      {{{1, 2.0f}, {2, 3.0f}}, 0},
      {{{1, 0.0f}, {2, 3.0f}}, -2},
      {{{1, 3.0f}, {2, 3.0f}}, -3},
      {{{1, 3.0f}, {2, 2.0f}}, -3},
      {{{2, 2.0f}, {1, 3.0f}}, -3},
  };
  for (const Case& k : cases) {
    vxArmaturDruckminderer dm;
    for (const auto& [x, y] : k.points) dm.m_kurveDruck.add(curveNode(x, CString(), y));
    EXPECT_EQ(k.result, dm.checkDruckkurve());
  }
}

// ---------------------------------------------------------------- water meters

struct Wasserzaehler : ::testing::Test {
  void SetUp() override {
    CStringArray messages;
    ASSERT_GT(c.loadKatalog(kArmaturen, &messages), 0);
    for (INT_PTR i = 0; i < messages.GetSize(); ++i) ADD_FAILURE() << CStringA(messages[i]).GetString();
    for (const wchar_t* id : {L"WZ-K", L"WZ-W", L"WZ-WO"}) {
      auto* stored = new vxArmaturenModell;
      stored->setKatalogId(id);
      c.addGlobal(stored);
    }
  }
  TwArmaturContainer c;
};

// Shipped meters (Q3 in m³/h, DN): cold and warm multi-jet 2.5/15, 4/20, 6.3/25, 10/32, 16/40;
// cold Woltmann 25/50, 40/65, 63/80, 100/100, 160/125, 250/150. The smallest DN of the range of use
// whose Q3 reaches the flow.
TEST_F(Wasserzaehler, SearchTakesTheSmallestMeterOfTheRangeOfUseWhoseNominalFlowReachesTheFlow) {
  struct Case {
    int range;
    double q;  // m³/h
    int dnAsked;
    bool fixed;
    int id;  // 0: none
    int dn;
  } cases[] = {
      {1, 3.0, 0, false, 55710102, 20},    // 2.5 < 3 <= 4
      {1, 2.5, 0, false, 55710101, 15},    // exactly Q3
      {1, 20.0, 0, false, 55710301, 50},   // above the multi-jet series: Woltmann Q3 25
      {2, 3.0, 0, false, 55710202, 20},    // the warm model
      {2, 20.0, 0, false, 0, 0},           // no warm meter above Q3 16
      {1, 300.0, 0, false, 0, 0},          // beyond Q3 250
      {1, 1.0, 32, true, 55710104, 32},    // DN fixed
      {1, 5.0, 15, true, 55710101, 15},    // DN fixed: taken beyond its Q3
      {1, 12.0, 25, false, 55710105, 40},  // at least DN 25: Q3 16
  };
  for (const Case& k : cases) {
    ARMATUR ref;
    ref.nDN = k.dnAsked;
    EXPECT_EQ(k.id != 0, c.findGlobalZaehler(k.range, k.q, ref, k.fixed)) << k.range << " " << k.q;
    EXPECT_EQ(k.id, ref.nId) << k.q;
    if (!k.id) continue;
    EXPECT_EQ(k.dn, ref.nDN);
    EXPECT_EQ(AT_ZAEHLER, ref.nTyp);
    const auto* z = dynamic_cast<const vxArmaturZaehler*>(c.getArmatur(ref));
    ASSERT_TRUE(z);
    EXPECT_EQ(k.range, z->getEinsatzbereich());
    EXPECT_DOUBLE_EQ(z->getQmax(), 1.25 * z->getQn());
  }
  // The local search stays in the model of the referenced meter: Q 20 beyond the cold multi-jet
  // meters finds none there.
  ARMATUR local;
  local.nId = 55710101;
  local.nLokal = 1;
  EXPECT_FALSE(c.findLocalZaehler(1, 20.0, local, false));
  local.nId = 55710101;
  ASSERT_TRUE(c.findLocalZaehler(1, 5.0, local, false));
  EXPECT_EQ(55710103, local.nId);  // Q3 6.3
  // The user's warm model is kept for a cold flow.
  local.nId = 55710201;
  local.nDN = 0;
  ASSERT_TRUE(c.findLocalZaehler(1, 3.0, local, false));
  EXPECT_EQ(55710202, local.nId);
  // Q3 4, DPN 0.63 bar, Q4 5, Q2 = 1.6 · 4 / 80 = 0.08; at 2 m³/h: (2/4)² · 0.63 = 0.1575 bar.
  local.nId = 55710102;
  const auto* z = dynamic_cast<const vxArmaturZaehler*>(c.getArmatur(local));
  ASSERT_TRUE(z);
  EXPECT_DOUBLE_EQ(0.63, z->getDpn());
  EXPECT_DOUBLE_EQ(5.0, z->getQmax());
  EXPECT_DOUBLE_EQ(0.08, z->getQmin());
  EXPECT_NEAR(0.1575, z->getDp(2.0), 1e-12);
}

// The meter's own fields: missing ones read 0 (a meter without QN gives no loss), negative ones and
// a range of use other than 1 or 2 are refused; a written meter reads back the same.
TEST(WasserzaehlerLesen, FieldsFaultsAndRoundTrip) {
  struct Case {
    const wchar_t* fields;
    bool ok;
    bool kennwerte;
  } cases[] = {
      {L"QN = \"4\"; DPN = \"0.63\"; QMAX = \"5\"; QMIN = \"0.08\"; EINSATZBEREICH = \"2\";", true, true},
      {L"DPN = \"0.63\";", true, false},  // no QN
      {L"QN = \"4\"; DPN = \"-0.1\";", false, false},
      {L"QN = \"x\";", false, false},
      {L"QN = \"4\"; EINSATZBEREICH = \"3\";", false, false},
  };
  for (const Case& k : cases) {
    const CString text = CString(L"A { ID = \"7\"; DN = \"20\"; ") + k.fields + L" }";
    std::unique_ptr<CNode> node(TreeItems::ReadFromString(text, 1));
    ASSERT_TRUE(node);
    vxArmaturZaehler z;
    EXPECT_EQ(k.ok, z.read(node.get())) << CStringA(k.fields).GetString();
    if (!k.ok) continue;
    EXPECT_EQ(k.kennwerte, z.hasKennwerte());
    CNode written(L"A");
    z.write(&written);
    vxArmaturZaehler back;
    ASSERT_TRUE(back.read(&written));
    EXPECT_EQ(z.getQn(), back.getQn());
    EXPECT_EQ(z.getDpn(), back.getDpn());
    EXPECT_EQ(z.getQmax(), back.getQmax());
    EXPECT_EQ(z.getQmin(), back.getQmin());
    EXPECT_EQ(z.getEinsatzbereich(), back.getEinsatzbereich());
  }
}

}  // namespace
