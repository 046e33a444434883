// The heating catalogue's shut-off, check and six-way valves, flow regulators and balancing valves:
// their searches against hand values from the shipped curves, the thermostatic presetting limit,
// and faulty catalogue entries refused with the rest loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <afx/collections.h>
#include <corebase/DataTree.h>

#include "HzKatalogFixture.h"
#include "vdiparts/HzArmaturContainer.h"
#include "vdiparts/vdipartsWrapper.h"

using namespace vxVDIArmaturen;

namespace hzregel_test {

namespace fs = std::filesystem;

using HzRegelKatalog = HzKatalog;

// Durchflussregler.txt, DN 15: flows 0.6 0.5 0.4 0.3 0.25 0.2 0.15 0.1 m³/h at steps 1 to 8;
// DN 20: 1.2 1.0 0.8 0.6 0.5 0.4; WIRKDRUCK 150 hPa.
TEST_F(HzRegelKatalog, FlowRegulatorSettingForFlow) {
  preselect({L"HZ-DFR"});
  struct Case {
    double Q;
    int dn;       // asked
    bool fixed;   // DN fixed
    int foundDn;  // 0: none
    int setting;
  } cases[] = {
      {0.3, 15, false, 15, 3},   // at a point
      {0.27, 15, false, 15, 3},  // between: the smallest flow still reaching it (0.3)
      {0.05, 15, false, 15, 7},  // below the range: the smallest setting
      {0.6, 15, false, 15, 0},   // the largest flow
      {0.7, 15, false, 20, 2},   // above DN 15: DN 20 at 0.8
      {0.7, 15, true, 0, -1},    // above DN 15 with DN 15 fixed
      {0.3, 20, true, 20, 5},    // fixed DN 20: its smallest flow still reaching 0.3 is 0.4
      {9.0, 15, false, 0, -1},   // above every size
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Q);
    ARMATUR ref;
    ref.nDN = k.dn;
    EXPECT_EQ(k.foundDn > 0, c.findGlobalDurchflussregler(k.Q, ref, AT_DURCHFLUSSREGLER, k.fixed));
    EXPECT_EQ(k.setting, ref.nEinstellung);
    if (k.foundDn > 0) {
      EXPECT_EQ(k.foundDn, ref.nDN);
    } else {
      EXPECT_EQ(0, ref.nId);
    }
  }
  // No flow, or not a number: no search.
  for (double Q : {0.0, -0.2, std::numeric_limits<double>::quiet_NaN()}) {
    ARMATUR ref;
    ref.nId = 44520101;
    ref.nDN = 15;
    EXPECT_FALSE(c.findGlobalDurchflussregler(Q, ref, AT_DURCHFLUSSREGLER, false));
    EXPECT_EQ(0, ref.nId);
  }
  // The range, the flow at a setting and the kv at the least pressure difference:
  // 0.3 × sqrt(1e5 / 15000) = 0.7746 m³/h at 1000 kg/m³.
  ARMATUR ref;
  ref.nDN = 15;
  ASSERT_TRUE(c.findGlobalDurchflussregler(0.3, ref, AT_DURCHFLUSSREGLER, false));
  const vxArmaturDFR* dfr = RnArmaturContainer::getDFR(c.getArmatur(ref));
  ASSERT_TRUE(dfr);
  EXPECT_FLOAT_EQ(0.1f, dfr->getFlowRateMin());
  EXPECT_FLOAT_EQ(0.6f, dfr->getFlowRateMax());
  EXPECT_FLOAT_EQ(0.3f, dfr->getFlowRateAt(ref.nEinstellung));
  EXPECT_FLOAT_EQ(0.0f, dfr->getFlowRateAt(8));
  EXPECT_FLOAT_EQ(150.0f, dfr->getWirkdruck());
  EXPECT_EQ(CString(L"4"), c.getEinstellung(ref));
  double kv = 0;
  ASSERT_TRUE(c.getKvMaxDFR(ref, 0.3, 1000.0, kv));
  EXPECT_NEAR(0.7746, kv, 1e-4);
  // The model window behind "Info...": the set flows and the least pressure difference.
  CStringArray lines;
  CArmaturKennlinienDlg::zeilen(*c.getArmatur(ref), 0, 0, lines);
  ASSERT_EQ(9, lines.GetSize());
  EXPECT_EQ(CString(L"1: Q = 0.600 m³/h"), lines[0]);
  EXPECT_EQ(CString(L"Mindestdruckdifferenz 150 hPa"), lines[8]);
  // The user's model keeps its model: its sizes from the DN asked.
  ref.nLokal = 1;
  EXPECT_TRUE(c.findLocalDurchflussregler(0.15, ref, AT_DURCHFLUSSREGLER, false));
  EXPECT_EQ(6, ref.nEinstellung);
  EXPECT_EQ(15, ref.nDN);
  EXPECT_TRUE(c.findLocalDurchflussregler(0.9, ref, AT_DURCHFLUSSREGLER, false));
  EXPECT_EQ(20, ref.nDN);
  EXPECT_FALSE(c.findLocalDurchflussregler(9.0, ref, AT_DURCHFLUSSREGLER, false));
}

// The six-way valve with regulator: kvs 4.0 (DN 20) and a regulator part of 1.0 … 0.2 m³/h.
TEST_F(HzRegelKatalog, SixWayValveWithRegulatorPart) {
  preselect({L"HZ-6WV-DFR", L"HZ-6WV"});
  ARMATUR ref;
  ref.nDN = 20;
  ASSERT_TRUE(c.findGlobalDurchflussregler(0.5, ref, AT_SECHSWEGEVENTIL_DFR, false));
  const vxArmatur* a = c.getArmatur(ref);
  ASSERT_TRUE(dynamic_cast<const vxArmaturSechsWegeRegelarmaturMitDFR*>(a));
  EXPECT_FALSE(dynamic_cast<const vxArmaturDFR*>(a));
  EXPECT_NEAR(4.0, a->getKvs(), 1e-9);
  const vxArmaturDFR* part = RnArmaturContainer::getDFR(a);
  ASSERT_TRUE(part);
  EXPECT_FLOAT_EQ(0.2f, part->getFlowRateMin());
  EXPECT_FLOAT_EQ(1.0f, part->getFlowRateMax());
  EXPECT_EQ(2, ref.nEinstellung);  // 0.6 is the smallest flow still reaching 0.5
  // A plain six-way valve is a fixed resistance without regulator.
  ARMATUR plain;
  plain.nDN = 20;
  ASSERT_TRUE(c.findGlobalFestwiderstand(L"", AT_SECHSWEGEVENTIL, plain));
  EXPECT_FALSE(RnArmaturContainer::getDFR(c.getArmatur(plain)));
  EXPECT_NEAR(4.0, c.getArmatur(plain)->getKvs(), 1e-9);
  // The regulator searches do not cross kinds.
  ARMATUR other;
  EXPECT_FALSE(c.findGlobalDurchflussregler(0.5, other, AT_DURCHFLUSSREGLER, false));
}

// Fixed resistances: kvs = 3600 × π/4 d² × sqrt(2e5 / (ζ 1000)); ball valve ζ 0.1, d 20 mm:
// 3600 × 3.1416e-4 × 44.721 = 50.58 m³/h; check valve ζ 3.0, d 25 mm: 3600 × 4.9087e-4 × 8.165 = 14.43.
TEST_F(HzRegelKatalog, ShutOffAndCheckValvesAsFixedResistances) {
  preselect({L"HZ-KH", L"HZ-RSV", L"HZ-KH-PAAR"});
  struct Case {
    int typ;
    int dn;
    int foundDn;
    double kvs;
  } cases[] = {
      {AT_HZ_ABSPERRARMATUR, 20, 20, 50.58},
      {AT_HZ_ABSPERRARMATUR, 18, 20, 50.58},  // the next size up
      {AT_HZ_RUECKSCHLAGVENTIL, 25, 25, 14.43},
      {AT_HZ_ABSPERRARMATUR_VERKN, 32, 32, 3600 * M_PI / 4 * 0.032 * 0.032 * std::sqrt(2e5 / 150.0)},
      {AT_HZ_ABSPERRARMATUR_VERKN, 40, 0, 0},  // the pairs end at DN 32
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typ * 1000 + k.dn);
    ARMATUR ref;
    ref.nDN = k.dn;
    EXPECT_EQ(k.foundDn > 0, c.findGlobalFestwiderstand(L"", k.typ, ref));
    if (k.foundDn == 0) continue;
    EXPECT_EQ(k.foundDn, ref.nDN);
    EXPECT_NEAR(k.kvs, c.getArmatur(ref)->getKvs(), 0.01);
  }
}

// Drosselarmaturen.txt: eight steps kv = kvs (1/16)^((8 - step) / 7); DN 15 kvs 1.6, DN 20 kvs 3.2:
// DN 20 steps 6 and 7 give 3.2 × 0.45286 = 1.449 and 3.2 × 0.67295 = 2.153.
TEST_F(HzRegelKatalog, BalancingValveSettingForKv) {
  preselect({L"HZ-STRV"});
  struct Case {
    double kv;
    int dn;
    bool fixed;
    int foundDn;
    int setting;
    double kvIst;
  } cases[] = {
      {1.753, 15, false, 20, 6, 2.153},  // DN 15 ends at 1.6
      {1.753, 15, true, 0, -1, 0},       // DN 15 fixed
      {1.449, 20, false, 20, 5, 1.449},  // at a step
      {1e10, 15, false, 15, 7, 1.6},     // most open
      {0.05, 15, false, 15, 0, 0.1},     // below the range: the first step (the checks tell)
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kv);
    ARMATUR ref;
    ref.nDN = k.dn;
    EXPECT_EQ(k.foundDn > 0, c.findGlobalVariablenWiderstand(k.kv, AT_VARIABLER_WIDERSTAND, ref, false, k.fixed));
    EXPECT_EQ(k.setting, ref.nEinstellung);
    double kv = 0;
    EXPECT_EQ(k.foundDn > 0, c.getKvIst(ref, kv));
    EXPECT_NEAR(k.kvIst, kv, 1e-6);
    if (k.foundDn > 0) {
      EXPECT_EQ(k.foundDn, ref.nDN);
    }
  }
  ARMATUR ref;
  ref.nDN = 15;
  ASSERT_TRUE(c.findGlobalVariablenWiderstand(1e10, AT_VARIABLER_WIDERSTAND, ref, false, false));
  EXPECT_FALSE(RnArmaturContainer::isInKvRange(c.getArmatur(ref), 1.753));
  EXPECT_TRUE(RnArmaturContainer::isInKvRange(c.getArmatur(ref), 0.5));
  // The user's model: DN 15 keeps its model and takes the step reaching 0.5 (0.725).
  ref.nLokal = 1;
  ASSERT_TRUE(c.findArmaturenEinstellung(0.5, AT_VARIABLER_WIDERSTAND, false, ref));
  EXPECT_EQ(5, ref.nEinstellung);
  EXPECT_EQ(CString(L"6"), c.getEinstellung(ref));
}

// Writes one catalogue file into a fresh folder.
fs::path WriteCatalogue(const std::string& name, const std::string& file, const std::string& text) {
  const fs::path dir = fs::temp_directory_path() / ("vdiparts-hzregel-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / file) << text;
  return dir;
}

// A preselected body of settings kv 0.15 0.3 0.45 0.6 0.8 1.0 1.3. The radiator of 1000 W at
// 70/50 °C passes 43.01 kg/h, V = 43.01 / 977.76 = 0.04399 m³/h; at least 1000 Pa over the valve
// allows at most kv V / sqrt(1000 / 1e5 × 1000 / 977.76) = 0.4350. Setting 0.45 would throttle
// (0.04399 / 0.45)² × 977.76 × 100 = 934.5 Pa, less than 1000; 0.3 throttles 2102 Pa.
TEST(HzThermostaticPreset, LimitIsTheLargestKvAllowed) {
  std::string valve =
      "MODELL { KATALOG = \"THKV-7\"; TYP = \"Unterteil\"; VENTILTYP = \"4446\"; ARMATUR { ID = "
      "\"1\"; DN = \"15\"; XP = \"2\"; KVKURVE { ";
  const char* kvs[] = {"0.15", "0.3", "0.45", "0.6", "0.8", "1", "1.3"};
  for (int i = 0; i < 7; ++i)
    valve += "P = \"" + std::to_string(i + 1) + ":" + kvs[i] + ":0:" + std::to_string(i + 1) + "\"; ";
  valve += "} } }";
  const fs::path dir = WriteCatalogue("thkv", "Thermostatventile.txt", "ARMATUREN { " + valve + " }");
  HzArmaturContainer c;
  ASSERT_EQ(1, c.readKatalogDatei(CString((dir / "Thermostatventile.txt").c_str()), AT_THKV));
  auto* stored = new vxArmaturenModell;
  stored->setKatalogId(L"THKV-7");
  c.addGlobal(stored);

  const double rho = 977.76, V = 43.01 / rho;
  const double limit = V / std::sqrt(1000.0 / 1e5 * 1000.0 / rho);
  ASSERT_NEAR(0.4350, limit, 5e-5);
  struct Case {
    double target, kvMax;
    bool open;  // left unpreset
    bool found;
    double kv;
  } cases[] = {
      {limit, limit, false, true, 0.3},  // the case above: not 0.45
      {0.2, limit, false, true, 0.3},    // the first step reaching 0.2 is within the limit
      {1e10, limit, false, true, 0.3},   // most open within the limit
      {0.1, 0.1, false, true, 0.15},     // no step within the limit: the most closed one
      {limit, 1e10, false, true, 0.45},  // no limit: the first step reaching the target
      {1e10, limit, true, false, 0},     // left unpreset: its most open 1.3 exceeds the limit
      {1e10, 1.5, true, true, 1.3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.target);
    ARMATUR ref;
    ref.nDN = 15;
    EXPECT_EQ(k.found, c.findGlobalVariablesTHKV(k.target, k.kvMax, k.open, ref));
    double kv = 0;
    c.getKvIst(ref, kv);
    EXPECT_NEAR(k.kv, kv, 1e-6);
  }
  ARMATUR ref;
  ref.nDN = 15;
  ASSERT_TRUE(c.findGlobalVariablesTHKV(limit, limit, false, ref));
  double kv = 0;
  ASSERT_TRUE(c.getKvIst(ref, kv));
  const double loss = (V / kv) * (V / kv) * rho * 100.0;
  EXPECT_NEAR(2102.0, loss, 1.0);
  EXPECT_GE(loss, 1000.0);
  fs::remove_all(dir);
}

// Faulty entries of a heating file are refused with the file and the entry named; the rest loads.
TEST(HzRegelRead, FaultyRegulatorsRefusedRestLoaded) {
  const auto model = [](const std::string& id, const std::string& typ, const std::string& valve) {
    return "MODELL { KATALOG = \"" + id + "\"; VENTILTYP = \"" + typ + "\"; ARMATUR { ID = \"" + id.substr(1) +
           "\"; DN = \"15\"; " + valve + " } } ";
  };
  const std::string good = "WIRKDRUCK = \"150\"; DFRKURVE { P = \"1:0.5\"; P = \"2:0.3\"; }";
  const std::string text =
      "ARMATUREN { " + model("M1", "4452", good) +
      model("M2", "4452", "WIRKDRUCK = \"150\"; DFRKURVE { P = \"1:nan\"; }") +                 // no number
      model("M3", "4452", "WIRKDRUCK = \"150\"; DFRKURVE { P = \"1:-0.5\"; }") +                // negative
      model("M4", "4452", "WIRKDRUCK = \"150\"; DFRKURVE { P = \"1:0.3\"; P = \"2:0.5\"; }") +  // flow rising
      model("M5", "4452", "WIRKDRUCK = \"-1\"; DFRKURVE { P = \"1:0.3\"; }") +                  // negative WIRKDRUCK
      model("M6", "4452", "") +                                                                 // no curve
      "MODELL { KATALOG = \"M7\"; VENTILTYP = \"4452\"; } " +                                   // no valves
      model("M1", "4452", good) +                                                               // catalogue id twice
      "MODELL { KATALOG = \"M8\"; VENTILTYP = \"4452\"; ARMATUR { ID = \"1\"; DN = \"20\"; " + good +
      " } } " +  // valve id taken
      "}";
  const fs::path dir = WriteCatalogue("faulty", "Durchflussregler.txt", text);
  HzArmaturContainer c;
  CStringArray messages;
  EXPECT_EQ(1, c.loadKatalog(CString(dir.c_str()), &messages));
  // The other heating files are missing: each is named once; the faulty entries once each.
  int inFile = 0;
  for (INT_PTR i = 0; i < messages.GetSize(); ++i)
    if (messages[i].Find(L"Durchflussregler.txt") >= 0) ++inFile;
  EXPECT_EQ(8, inFile);
  for (const wchar_t* entry :
       {L"\"M2\"", L"\"M3\"", L"\"M4\"", L"\"M5\"", L"\"M6\"", L"\"M7\"", L"\"M1\"", L"\"M8\""}) {
    bool named = false;
    for (INT_PTR i = 0; i < messages.GetSize(); ++i) named = named || messages[i].Find(entry) >= 0;
    EXPECT_TRUE(named) << CStringA(entry).GetString();
  }
  ARMATUR ref;
  ref.nId = 1;
  EXPECT_TRUE(RnArmaturContainer::getDFR(c.getArmatur(ref)));
  // A six-way valve with regulator needs its regulator part.
  vxArmaturenModell six;
  EXPECT_FALSE(six.readFromString(
      L"HzArm { KATALOG = \"S\"; VENTILTYP = \"4460\"; ARMATUR { ID = \"1\"; DN = \"20\"; KVS = \"4\"; } }", L"HzArm"));
  EXPECT_NE(-1, six.getFehler().Find(L"DFR"));
  fs::remove_all(dir);
}

}  // namespace hzregel_test
