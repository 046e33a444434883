// The heating catalogue's differential-pressure controllers (with and without flow limiter), sensors
// and control-valve series: the set-point walk, the searches by kv limit, set point and flow, P
// deviation and setting texts against hand values from the shipped files, and faulty entries.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <afx/collections.h>

#include "HzKatalogFixture.h"
#include "vdiparts/HzArmaturContainer.h"

using namespace vxVDIArmaturen;

namespace hzdiffdruck_test {

namespace fs = std::filesystem;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

const vxArmaturDDR* Controller(const HzArmaturContainer& c, int id) {
  ARMATUR ref;
  ref.nId = id;
  return dynamic_cast<const vxArmaturDDR*>(c.getArmatur(ref));
}

// HZ-DDR-050 lists its set points 50 ... 250 hPa smallest first; they are kept largest first, and
// the walk from the last point takes the smallest set point that reaches the requirement.
TEST_F(HzKatalog, SetPointWalkTakesTheSmallestSufficient) {
  const vxArmaturDDR* d = Controller(c, 44500101);
  ASSERT_TRUE(d);
  ASSERT_EQ(5, d->getSollwertCount());
  EXPECT_EQ(250.0, d->getSollwert(0));
  EXPECT_EQ(50.0, d->getSollwert(4));
  struct Case {
    double required;  // Pa
    double settable;  // Pa
  } cases[] = {
      {12340, 15000},                      // the worked case: 150 hPa
      {15000, 15000},   {15000.4, 15000},  // rounded to whole Pa first
      {15000.6, 20000}, {0, 5000},        {-300, 5000},
      {kNaN, 5000},     {25000, 25000},   {25001, 25000},  // above the range: the first point, the largest
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.required);
    const int i = d->findSollwert(k.required);
    ASSERT_GE(i, 0);
    EXPECT_EQ(k.settable, d->getSollwert(i) * 100.0);
  }
  EXPECT_EQ(-1, vxArmaturDDR().findSollwert(1000));
}

// Kv ranges of the shipped controllers: DN 15 0.25 ... 2.5, DN 20 0.4 ... 4, DN 25 0.63 ... 6.3, up
// to DN 50 2.5 ... 25 m³/h; HZ-DDR-050 sets 50 ... 250 hPa, HZ-DDR-200 200 ... 600 hPa.
TEST_F(HzKatalog, ControllerSearchByKvLimitAndSetPoint) {
  preselect({L"HZ-DDR-050", L"HZ-DDR-200"});
  struct Case {
    double kvLimit;
    double setPoint;  // hPa
    int dn;           // asked
    bool fixed;
    int foundId;      // 0: none
    double settable;  // hPa
  } cases[] = {
      {1e10, 123.4, 15, false, 44500101, 150},    // both models fit: the earlier of the preselection
      {1e10, 300, 15, false, 44500201, 300},      // only the upper range reaches 300 hPa
      {1e10, 250.004, 15, false, 44500101, 250},  // 25000.4 Pa is 25000 Pa
      {1e10, 601, 15, false, 0, 0},               // no range reaches it
      {3.0, 100, 15, false, 44500102, 100},       // DN 15 passes 2.5 at most: DN 20
      {3.0, 100, 15, true, 0, 0},                 // ... not with DN 15 fixed
      {30, 100, 15, false, 0, 0},                 // above every KVMAX
      {0, 100, 15, false, 44500101, 100},         // no limit
      {kNaN, kNaN, 0, false, 44500101, 50},       // no limit, no set point: the smallest set point
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.kvLimit << " " << k.setPoint);
    ARMATUR ref;
    ref.nDN = k.dn;
    EXPECT_EQ(k.foundId > 0, c.findGlobalDiffdruckregler(k.kvLimit, k.setPoint, ref, k.fixed));
    EXPECT_EQ(k.foundId, ref.nId);
    if (k.foundId > 0) {
      EXPECT_EQ(AT_DIFFDRUCKREGLER, ref.nTyp);
      EXPECT_EQ(k.settable, Controller(c, ref.nId)->getSollwert(ref.nEinstellung));
      CString text;
      text.Format(L"%g hPa", k.settable);
      EXPECT_EQ(text, c.getEinstellungDDR(ref, 1.0));
    }
  }
  // A local search stays in the model of the reference.
  ARMATUR local;
  local.nId = 44500201;
  local.nDN = 15;
  EXPECT_TRUE(c.findLocalDiffdruckregler(1e10, 100, local, false));
  EXPECT_EQ(44500201, local.nId);
  EXPECT_EQ(200.0, Controller(c, local.nId)->getSollwert(local.nEinstellung));
  EXPECT_TRUE(c.bHasGlobalArmaturenmodell(AT_DIFFDRUCKREGLER));
  EXPECT_FALSE(c.bHasGlobalArmaturenmodell(AT_DIFFDRUCKREGLER_DFR));
}

// DN 15: P deviation 5 hPa at kv 0.25 up to 20 hPa at 2.5 m³/h, linear between.
TEST_F(HzKatalog, PDeviationAlongTheKvCurve) {
  ARMATUR ref;
  ref.nId = 44500101;
  const double mid = (0.25 + 2.5) / 2;
  const std::pair<double, double> cases[] = {{0.25, 500}, {mid, 1250}, {2.5, 2000}, {0.1, 500}, {9, 2000}, {kNaN, 500}};
  for (const auto& [kv, pa] : cases) EXPECT_NEAR(pa, c.getPAbweichungDDR(ref, kv), 1e-3) << kv;
  EXPECT_EQ(0.0, c.getPAbweichungDDR(ARMATUR(), 1.0));
}

// HZ-DDR-DFR, limiter flows DN 15 0.8 0.6 0.4 0.2, DN 20 1.4 1.0 0.7 0.4 m³/h, WIRKDRUCK 200 hPa.
TEST_F(HzKatalog, ControllerWithFlowLimiter) {
  preselect({L"HZ-DDR-DFR", L"HZ-DDR-050"});
  ARMATUR ref;
  ref.nDN = 15;
  ASSERT_TRUE(c.findGlobalDiffdruckreglerDFR(1e10, 100, 0.5, ref, false));
  EXPECT_EQ(15, ref.nDN);
  EXPECT_EQ(AT_DIFFDRUCKREGLER_DFR, ref.nTyp);
  // 0.5 m³/h: the smallest limit flow still reaching it is 0.6 (Stufe 2).
  EXPECT_EQ(CString(L"100 hPa / Stufe 2"), c.getEinstellungDDR_DFR(ref, 1.0, 0.5));
  EXPECT_EQ(CString(L"100 hPa / Stufe 1"), c.getEinstellungDDR_DFR(ref, 1.0, 5.0));  // above: most open
  EXPECT_EQ(CString(L"100 hPa"), c.getEinstellungDDR_DFR(ref, 1.0, 0.0));
  // The limiter's kv at 0.5 m³/h and 200 hPa: 0.5 × sqrt(1e5 / 20000) = 1.1180 m³/h.
  double kv = 0;
  EXPECT_TRUE(c.getKvMaxDFR(ref, 0.5, 1000, kv));
  EXPECT_NEAR(0.5 * std::sqrt(5.0), kv, 1e-9);
  // 1.0 m³/h is above DN 15's limiter: DN 20; 3 m³/h above DN 25's (2.4): DN 32.
  ref.nDN = 15;
  ASSERT_TRUE(c.findGlobalDiffdruckreglerDFR(1e10, 100, 1.0, ref, false));
  EXPECT_EQ(20, ref.nDN);
  ASSERT_TRUE(c.findGlobalDiffdruckreglerDFR(1e10, 100, 3.0, ref, false));
  EXPECT_EQ(32, ref.nDN);
  ref.nDN = 15;
  EXPECT_FALSE(c.findGlobalDiffdruckreglerDFR(1e10, 100, 9.0, ref, false));
  // Flow 0 asks nothing of the limiter; a plain controller is never one with limiter.
  ref.nDN = 15;
  EXPECT_TRUE(c.findGlobalDiffdruckreglerDFR(1e10, 100, 0.0, ref, false));
  EXPECT_EQ(15, ref.nDN);
  ref.nId = 44500101;
  EXPECT_FALSE(c.findLocalDiffdruckreglerDFR(1e10, 100, 0.5, ref, false));
}

// The control-valve series: several kvs to a DN, sorted by DN and kvs; sensors are fixed resistances.
TEST_F(HzKatalog, ControlValveSeriesAndSensor) {
  preselect({L"HZ-DDG"});
  const vxArmaturenModell* m = c.findKatalogModell(L"HZ-2WV");
  ASSERT_TRUE(m);
  const double kvs[] = {0.4, 0.63, 1.0, 1.6, 2.5, 4.0, 6.3, 10, 16, 25};
  const int dn[] = {15, 15, 15, 15, 15, 15, 20, 25, 32, 40};
  ASSERT_EQ(10, m->getArmaturCount());
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(kvs[i], m->getArmaturAt(i)->getKvs());
    EXPECT_EQ(dn[i], m->getArmaturAt(i)->getDN());
  }
  for (const wchar_t* id : {L"HZ-3WM", L"HZ-3WV"}) {
    const vxArmaturenModell* s = c.findKatalogModell(id);
    ASSERT_TRUE(s);
    for (int i = 1; i < s->getArmaturCount(); ++i)
      EXPECT_LT(s->getArmaturAt(i - 1)->getKvs(), s->getArmaturAt(i)->getKvs());
  }
  ARMATUR ref;
  ref.nDN = 20;
  ASSERT_TRUE(c.findGlobalFestwiderstand(CString(), AT_DIFFDRUCKGEBER, ref));
  EXPECT_EQ(20, ref.nDN);
  EXPECT_EQ(8.0, c.getArmatur(ref)->getKvs());
}

fs::path WriteCatalogue(const std::string& name, const std::string& file, const std::string& text) {
  const fs::path dir = fs::temp_directory_path() / ("vdiparts-hzdiffdruck-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / file) << text;
  return dir;
}

int Named(const CStringArray& messages, const wchar_t* entry) {
  int n = 0;
  for (INT_PTR i = 0; i < messages.GetSize(); ++i) n += messages[i].Find(entry) >= 0 ? 1 : 0;
  return n;
}

// Controllers: an unsorted table is kept largest first; NaN, a KVMIN above KVMAX or a limiter
// without curve are refused; a controller without kv range loads and suits only without a limit.
TEST(HzDiffdruckRead, FaultyControllersRefusedRestLoaded) {
  const auto model = [](const std::string& id, const std::string& typ, const std::string& valve) {
    return "MODELL { KATALOG = \"" + id + "\"; VENTILTYP = \"" + typ + "\"; ARMATUR { ID = \"" + id.substr(1) +
           "\"; DN = \"15\"; " + valve + " } } ";
  };
  const std::string unsorted = "SOLLWERTKURVE { P = \"1:1:150\"; P = \"2:1:50\"; P = \"3:1:250\"; P = \"4:1:100\"; }";
  const std::string text = "ARMATUREN { " + model("M1", "4450", "KVMIN = \"0.2\"; KVMAX = \"2\"; " + unsorted) +
                           model("M2", "4450", "SOLLWERTKURVE { P = \"1:1:nan\"; }") +
                           model("M3", "4450", "KVMIN = \"3\"; KVMAX = \"2\"; " + unsorted) +
                           model("M4", "4450", unsorted) +                // no kv range
                           model("M5", "4450", "KVMAX = \"2\"; ") + "}";  // no set points
  const fs::path dir = WriteCatalogue("ddr", "Differenzdruckregler.txt", text);
  HzArmaturContainer c;
  CStringArray messages;
  EXPECT_EQ(3, c.loadKatalog(CString(dir.c_str()), &messages));
  EXPECT_EQ(1, Named(messages, L"\"M2\""));
  EXPECT_EQ(1, Named(messages, L"\"M3\""));
  const vxArmaturDDR* d = Controller(c, 1);
  ASSERT_TRUE(d);
  const double order[] = {250, 150, 100, 50};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(order[i], d->getSollwert(i));
  EXPECT_EQ(150.0, d->getSollwert(d->findSollwert(12340)));
  const vxArmaturDDR* noRange = Controller(c, 4);
  ASSERT_TRUE(noRange);
  EXPECT_EQ(-1.0, noRange->getKvMax());
  EXPECT_FALSE(RnArmaturContainer::isInKvRange(noRange, 1.0));
  for (const wchar_t* id : {L"M1", L"M4", L"M5"}) {
    auto* stored = new vxArmaturenModell;
    stored->setKatalogId(id);
    c.addGlobal(stored);
  }
  ARMATUR ref;
  EXPECT_TRUE(c.findGlobalDiffdruckregler(1.0, 100, ref, false));
  EXPECT_EQ(1, ref.nId);
  ref = ARMATUR();
  c.removeAll();
  auto* only = new vxArmaturenModell;
  only->setKatalogId(L"M4");
  c.addGlobal(only);
  EXPECT_FALSE(c.findGlobalDiffdruckregler(1.0, 100, ref, false));
  EXPECT_TRUE(c.findGlobalDiffdruckregler(1e10, 100, ref, false));
  EXPECT_EQ(4, ref.nId);
  // Without set points a controller suits no search.
  c.removeAll();
  auto* empty = new vxArmaturenModell;
  empty->setKatalogId(L"M5");
  c.addGlobal(empty);
  EXPECT_FALSE(c.findGlobalDiffdruckregler(1e10, 0, ref, false));
  fs::remove_all(dir);

  // A controller with flow limiter needs its limiter part; written and read back equal.
  vxArmaturenModell m;
  EXPECT_FALSE(m.readFromString(
      L"HzArm { KATALOG = \"D\"; VENTILTYP = \"4454\"; ARMATUR { ID = \"1\"; DN = \"20\"; KVMAX = \"4\"; } }",
      L"HzArm"));
  EXPECT_NE(-1, m.getFehler().Find(L"DFR"));
  ASSERT_TRUE(
      m.readFromString(L"HzArm { KATALOG = \"D\"; VENTILTYP = \"4454\"; ARMATUR { ID = \"1\"; DN = \"20\"; "
                       L"KVMIN = \"0.4\"; KVMAX = \"4\"; SOLLWERTKURVE { P = \"1:4:50:klein\"; P = \"2:4:100\"; "
                       L"} KVXPKURVE { P = \"0.4:5\"; P = \"4:20\"; } DFR { WIRKDRUCK = \"10\"; DFRKURVE { "
                       L"P = \"1:1:0:a\"; P = \"2:0.5:0:b\"; } } } }",
                       L"HzArm"))
      << CStringA(m.getFehler()).GetString();
  vxArmaturenModell again;
  ASSERT_TRUE(again.readFromString(m.writeToString(L"HzArm"), L"HzArm"));
  EXPECT_EQ(m.writeToString(L"HzArm"), again.writeToString(L"HzArm"));
  const auto* back = dynamic_cast<const vxArmaturDDRDFR*>(again.getArmaturAt(0));
  ASSERT_TRUE(back);
  EXPECT_EQ(100.0, back->getSollwert(0));
  EXPECT_EQ(CString(L"klein"), back->m_kurveDp.getAt(1).text);
  EXPECT_EQ(10.0f, back->getWirkdruck());
  EXPECT_EQ(0.4, back->getKvMin());
}

// Control valves: several kvs to one DN load; a kvs of 0 or a pair given twice is refused.
TEST(HzDiffdruckRead, ControlValveSeriesChecks) {
  vxArmaturenModell m;
  auto read = [&](const std::string& valves) {
    return m.readFromString(CString(("HzArm { KATALOG = \"Z\"; VENTILTYP = \"4456\"; " + valves + " }").c_str()),
                            L"HzArm");
  };
  EXPECT_TRUE(
      read("ARMATUR { ID = \"2\"; DN = \"15\"; KVS = \"2.5\"; } ARMATUR { ID = \"1\"; DN = \"15\"; KVS = "
           "\"1.6\"; } ARMATUR { ID = \"3\"; DN = \"20\"; KVS = \"6.3\"; }"));
  ASSERT_EQ(3, m.getArmaturCount());
  EXPECT_EQ(1.6, m.getArmaturAt(0)->getKvs());
  EXPECT_EQ(2.5, m.getArmaturAt(1)->getKvs());
  EXPECT_FALSE(read("ARMATUR { ID = \"1\"; DN = \"15\"; KVS = \"0\"; }"));
  EXPECT_NE(-1, m.getFehler().Find(L"KVS"));
  EXPECT_FALSE(read("ARMATUR { ID = \"1\"; DN = \"15\"; }"));
  EXPECT_FALSE(
      read("ARMATUR { ID = \"1\"; DN = \"15\"; KVS = \"1.6\"; } ARMATUR { ID = \"2\"; DN = \"15\"; KVS = "
           "\"1.6\"; }"));
  EXPECT_FALSE(read("ARMATUR { ID = \"1\"; DN = \"0\"; KVS = \"1.6\"; }"));
}

}  // namespace hzdiffdruck_test
