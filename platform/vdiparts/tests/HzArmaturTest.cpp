// The heating valve kinds: catalogue files, the kv searches of thermostatic bodies and return
// fittings, flow limiters and single-pipe fittings. Expected values are worked by hand from the
// shipped curves (kv per setting listed in the files).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include <afx/collections.h>
#include <corebase/DataTree.h>

#include "HzKatalogFixture.h"
#include "vdiparts/HzArmaturContainer.h"

using namespace vxVDIArmaturen;

namespace hzarmatur_test {

const CString kData = ShippedValveFolder();

TEST_F(HzKatalog, HeatingFilesReadWrittenBackAndReadAgainEqual) {
  for (const auto& f : HzArmaturContainer::kHzKatalogDateien()) {
    SCOPED_TRACE(CStringA(f.name).GetString());
    std::unique_ptr<CNode> root(TreeItems::ReadFromFile(kData + L"/" + f.name, 1));
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->FindLeaf(L"SOURCE"));
    int models = 0;
    for (const CNode* n = root->FindChild(L"MODELL"); n; n = root->FindChild(L"MODELL", n), ++models) {
      vxArmaturenModell first;
      ASSERT_TRUE(first.read(n, true)) << CStringA(first.getFehler()).GetString();
      EXPECT_EQ(first.getArmaturenTyp(), f.typ);
      vxArmaturenModell again;
      ASSERT_TRUE(again.readFromString(first.writeToString(L"HzArm"), L"HzArm"));
      EXPECT_EQ(first.writeToString(L"HzArm"), again.writeToString(L"HzArm"));
      ASSERT_GT(again.getArmaturCount(), 0);
      EXPECT_EQ(typeid(*first.getArmaturAt(0)), typeid(*again.getArmaturAt(0)));
    }
    EXPECT_GT(models, 0);
  }
}

// Thermostatic body DN 15: kv 0.05 0.09 0.15 0.22 0.34 0.50 at settings 1 to 6.
TEST_F(HzKatalog, ThermostaticBodySettingForKv) {
  preselect({L"THKV-N"});
  struct Case {
    double kv;
    int dn;
    int setting;  // index, -1 none
    double kvIst;
  } cases[] = {
      {0.2069, 15, 3, 0.22},  // first setting that reaches the kv
      {0.22, 15, 3, 0.22},    // exactly a setting
      {0.01, 15, 0, 0.05},    // below the range: the first setting
      {1e10, 15, 5, 0.50},    // most open
      {0.6, 15, 5, 0.75},     // above DN 15's range: DN 20 reaches it (index 5, kv 0.75)
      {0.9, 15, -1, 0},       // no size reaches it
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kv);
    ARMATUR ref;
    ref.nDN = k.dn;
    const bool found = c.findGlobalVariablenWiderstand(k.kv, AT_THKV, ref, false, false);
    EXPECT_EQ(k.setting >= 0, found);
    EXPECT_EQ(k.setting, ref.nEinstellung);
    double kv = -1;
    EXPECT_EQ(found, c.getKvIst(ref, kv));
    EXPECT_NEAR(k.kvIst, kv, 1e-6);
  }
  // Preset for 0.2069: setting 4 whatever the limit; left unpreset the body stays fully open and
  // suits only when its 0.50 keeps within the limit (DN 20's 0.75 neither).
  ARMATUR ref;
  ref.nDN = 15;
  EXPECT_TRUE(c.findGlobalVariablesTHKV(0.2069, 0.259, false, ref));
  EXPECT_EQ(3, ref.nEinstellung);
  EXPECT_EQ(15, ref.nDN);
  EXPECT_EQ(CString(L"4"), c.getEinstellung(ref));
  ref.nDN = 15;
  EXPECT_FALSE(c.findGlobalVariablesTHKV(0.2069, 0.259, true, ref));
  EXPECT_EQ(0, ref.nId);
  ref.nDN = 15;
  EXPECT_TRUE(c.findGlobalVariablesTHKV(0.2069, 0.5, true, ref));
  EXPECT_EQ(5, ref.nEinstellung);
  EXPECT_FALSE(c.bHasGlobalTHKVType(typeid(vxArmaturTHKVDFR)));
  EXPECT_TRUE(c.bHasGlobalTHKVType(typeid(vxArmaturTHKV)));
  EXPECT_NEAR(2.0, dynamic_cast<const vxArmaturTHKV*>(c.getArmatur(ref))->getXp(), 1e-12);
}

TEST_F(HzKatalog, ReturnFittingMostOpenAndLocalSetting) {
  preselect({L"RLV-N"});
  ARMATUR ref;
  ref.nDN = 15;
  ASSERT_TRUE(c.findGlobalVariablenWiderstand(1e10, AT_RUECKLAUFVERSCHRAUBUNG, ref, true, false));
  double kv = 0;
  ASSERT_TRUE(c.getKvIst(ref, kv));
  EXPECT_NEAR(1.5, kv, 1e-6);
  EXPECT_EQ(CString(L"offen"), c.getEinstellung(ref));
  // The user's fitting keeps its model: kv 0.6 takes "1.5 U" (0.7).
  ref.nLokal = 1;
  ASSERT_TRUE(c.findArmaturenEinstellung(0.6, AT_RUECKLAUFVERSCHRAUBUNG, false, ref));
  EXPECT_EQ(2, ref.nEinstellung);
  EXPECT_EQ(1, ref.nLokal);
  ref.nEinstellung = 7;  // no such setting
  EXPECT_FALSE(c.getKvIst(ref, kv));
  EXPECT_EQ(0.0, kv);
  EXPECT_TRUE(c.getEinstellung(ref).IsEmpty());
}

// Limiter flows 0.150 0.120 0.090 0.060 0.040 0.025 m³/h, kv 0.6.
TEST_F(HzKatalog, FlowLimiterSettingForFlow) {
  preselect({L"THKV-DFR-N"});
  EXPECT_TRUE(c.bHasGlobalTHKVType(typeid(vxArmaturTHKVDFR)));
  struct Case {
    double Q;
    int setting;
  } cases[] = {{0.1, 1}, {0.12, 1}, {0.15, 0}, {0.01, 5}, {0.2, -1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Q);
    ARMATUR ref;
    ref.nDN = 15;
    EXPECT_EQ(k.setting >= 0, c.findGlobalTHKVDurchflussregler(k.Q, ref, true));
    EXPECT_EQ(k.setting, ref.nEinstellung);
    double kv = 0;
    EXPECT_EQ(k.setting >= 0, c.getKvMaxDFR(ref, k.Q, 977.8, kv));
    EXPECT_NEAR(k.setting >= 0 ? 0.6 : 0.0, kv, 1e-6);
  }
  ARMATUR ref;
  ref.nDN = 15;
  ASSERT_TRUE(c.findGlobalTHKVDurchflussregler(0.05, ref, true));
  const auto* dfr = dynamic_cast<const vxArmaturTHKVDFR*>(c.getArmatur(ref));
  ASSERT_TRUE(dfr);
  EXPECT_NEAR(0.025, dfr->getFlowRateMin(), 1e-6);
  EXPECT_EQ(CString(L"60 l/h"), c.getEinstellung(ref));  // the smallest limit still reaching 0.05
  // A body with limiter is no kv-set body.
  EXPECT_FALSE(c.findGlobalVariablesTHKV(0.2, 1e10, false, ref));
}

// DN 15 fitting (bypass, passage): (1.2, 0.6) (1.0, 0.8) (0.8, 1.0) (0.6, 1.2) (0.45, 1.4); with
// kS = 0.3 the shares kD / (kD + bypass) are 18.27 %, 21.93 %, 26.43 %, 32.66 %, 39.46 %.
TEST_F(HzKatalog, SinglePipeFittingSettingForShare) {
  preselect({L"EAV-N"});
  struct Case {
    double share;
    int setting;
  } cases[] = {{0.35, 3}, {0.37, 4}, {0.9, 4}, {0.0, 0}, {0.21, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.share);
    ARMATUR ref;
    ref.nDN = 15;
    ASSERT_TRUE(c.findGlobalEinrohrVerschraubung(k.share, 0.3, ref));
    EXPECT_EQ(k.setting, ref.nEinstellung);
  }
  ARMATUR ref;
  ref.nDN = 15;
  ASSERT_TRUE(c.findGlobalEinrohrVerschraubung(0.35, 0.3, ref));
  double bypass = 0, passage = 0;
  ASSERT_TRUE(c.getKvIstEAV(ref, bypass, passage));
  EXPECT_NEAR(0.6, bypass, 1e-6);
  EXPECT_NEAR(1.2, passage, 1e-6);
  double lo = 0, hi = 0;
  ASSERT_TRUE(HzArmaturContainer::getHKMassenstromAnteileEAV(c.getArmatur(ref), 0.3, lo, hi));
  EXPECT_NEAR(0.18274, lo, 1e-4);
  EXPECT_NEAR(0.39462, hi, 1e-4);
  EXPECT_FALSE(HzArmaturContainer::getHKMassenstromAnteileEAV(nullptr, 0.3, lo, hi));
  ARMATUR none;
  EXPECT_FALSE(c.getKvIstEAV(none, bypass, passage));
  EXPECT_EQ(0.0, bypass);
}

TEST(HzArmaturRead, FaultyHeatingValvesRefused) {
  const auto model = [](const char* typ, const std::string& valve) {
    return std::string("HzArm { KATALOG = \"X\"; VENTILTYP = \"") + typ + "\"; ARMATUR { ID = \"1\"; DN = \"15\"; " +
           valve + " } }";
  };
  const std::string cases[] = {
      model("4446", ""),                                                              // no curve
      model("4446", "KVKURVE { P = \"1:0.3\"; P = \"2:0.2\"; }"),                     // kv falling
      model("4446", "XP = \"-1\"; KVKURVE { P = \"1:0.3\"; }"),                       // negative xp
      model("4446", "DFRKURVE { P = \"1:0.6:0:0:0.05\"; P = \"2:0.6:0:0:0.09\"; }"),  // flow rising
      model("4446", "DFRKURVE { P = \"1:0.6:0:0\"; }"),                               // four values
      model("4457", "EAVKURVE { }"),                                                  // no points
      model("4457", "EAVKURVE { P = \"1:nan:1:0:0\"; }"),                             // no number
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    vxArmaturenModell m;
    EXPECT_FALSE(m.readFromString(CString(text.c_str()), L"HzArm"));
    EXPECT_EQ(0, m.getArmaturCount());
  }
}

}  // namespace hzarmatur_test
