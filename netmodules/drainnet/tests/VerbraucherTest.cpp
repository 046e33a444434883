// The discharge point: presets from list rows, their clean-up and the default preset, entered
// values, records and the old record, partial flows, and the shipped technical data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <afx/ui/driver.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netframework/ArtikelSetStrings.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxNetTecManager.h>

#include "DrainHostFixture.h"
#include "drainnet/AwRohr.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/TypeCodes.h"
#include "drainnet/Verbraucher.h"

namespace {

using Preset = Verbraucher::verbrData;

std::vector<Preset> Presets(const Verbraucher& v) {
  std::vector<Preset> out;
  for (INT_PTR i = 0; i < v.getPresets().GetSize(); ++i) out.push_back(v.getPresets()[i]);
  return out;
}

}  // namespace

TEST(DrainVerbraucher, PresetLists) {
  struct Case {
    const wchar_t* du;
    const wchar_t* dn;
    const wchar_t* spm;
    std::vector<Preset> expected;
  };
  const std::vector<Case> cases = {
      {L"0.5:0.8", L"40:50", L"6:9", {{6.0, 0.5, 0.0, 40}, {9.0, 0.8, 0.0, 50}}},
      {L"1.5:0:2", L"", L"", {{0.0, 1.5, 0.0, 0}}},  // stops at the 0
      {L"abc", L"50", L"", {{0.0, 0.0, 0.0, 50}}},
      {L"-1:2", L"", L"", {}},
      {L"nan:2", L"", L"", {}},
      {L"1e308", L"", L"", {}},  // no float
      {L"2.0", L"100000", L"", {{0.0, 2.0, 0.0, 0}}},
      {L" 0,5", L"", L"", {}},  // the lists take '.'
  };
  for (const Case& c : cases) {
    Verbraucher v(L"");
    v.takePresetList(L"#DUW", c.du);
    v.takePresetList(L"#BDN", c.dn);
    v.takePresetList(L"#SPM", c.spm);
    v.takePresetList(L"#TYP", L"7");  // no list row
    const std::vector<Preset> got = Presets(v);
    ASSERT_EQ(got.size(), c.expected.size()) << CStringA(c.du).GetString();
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == c.expected[i]) << CStringA(c.du).GetString() << i;
  }
  // A list of 10,000 items gives no more presets than the limit.
  CString many;
  for (int i = 0; i < 10000; ++i) many += L"0.5:";
  Verbraucher v(L"");
  v.takePresetList(L"#duw", many);
  EXPECT_EQ(v.getPresets().GetSize(), Verbraucher::kMaxPresets);
}

TEST(DrainVerbraucher, CleanUpAndDefaultPreset) {
  Verbraucher v(L"");
  v.getPresets().Add({0.0, 2.0, 0.1, 100});
  v.getPresets().Add({6.0, 0.0, 0.1, 50});
  v.normalizePresets();
  EXPECT_TRUE(v.getPresets()[0] == Preset({0.0, 2.0, 0.0, 100}));
  EXPECT_TRUE(v.getPresets()[1] == Preset({0.0, 0.0, 0.1, 50}));

  struct Case {
    double spm, du;
    int dn;
    Preset expected;
  };
  Verbraucher wc(L"");
  for (const Preset& p : {Preset{6.0, 2.0, 0.0, 90}, Preset{9.0, 2.5, 0.0, 100}}) wc.getPresets().Add(p);
  for (const Case& c : std::vector<Case>{{9.0, 0.0, 0, {9.0, 2.5, 0.0, 100}},
                                         {4.5, 0.0, 0, {6.0, 2.0, 0.0, 90}},  // none of 4.5 l: the first
                                         {0.0, 2.0, 0, {6.0, 2.0, 0.0, 90}},
                                         {0.0, 0.0, 100, {9.0, 2.5, 0.0, 100}},
                                         {6.0, 0.0, 100, {6.0, 2.0, 0.0, 90}}}) {
    wc.chooseDefaultPreset(c.spm, c.du, c.dn);
    EXPECT_TRUE(wc.getDefaults() == c.expected) << c.spm << " " << c.du << " " << c.dn;
  }
  Verbraucher none(L"");
  none.setDefaultValues({1.0, 1.0, 0.0, 70});
  none.chooseDefaultPreset(9.0, 0.0, 0);
  EXPECT_EQ(none.getDefaults().dn, 70);  // kept without presets
}

TEST(DrainVerbraucher, EnteredValuesWinAndPartialFlows) {
  Verbraucher wc(L"");
  wc.setDefaultValues({9.0, 2.0, 0.0, 100});
  EXPECT_DOUBLE_EQ(wc.getDischargeUnit(), 2.0);
  EXPECT_EQ(wc.getNennweite(), 100);
  wc.setEnteredDN(-3);
  EXPECT_EQ(wc.getNennweite(), 100);
  wc.setEnteredDN(90);
  EXPECT_EQ(wc.getNennweite(), 90);

  FluxContainer flux;
  EXPECT_EQ(wc.addPartialFlux(flux, 1), 1);
  ASSERT_EQ(flux.GetSize(), 1);
  EXPECT_EQ(flux.GetAt(0)->flags, 9u);
  EXPECT_EQ(flux.GetAt(0)->count, 1);
  EXPECT_DOUBLE_EQ(flux.GetAt(0)->maxFlow, 2.0);
  // A second one joins the entry and counts once more.
  EXPECT_EQ(wc.addPartialFlux(flux, 1), 1);
  EXPECT_EQ(flux.GetAt(0)->count, 2);

  // An entered DU of 0 (and -0) is valid: no DU flow; -1 falls back to the default.
  for (float entered : {0.0f, -0.0f}) {
    wc.setEnteredDU(entered);
    EXPECT_DOUBLE_EQ(wc.getDischargeUnit(), 0.0);
    FluxContainer empty;
    EXPECT_EQ(wc.addPartialFlux(empty, 1), 0);
    EXPECT_EQ(empty.GetSize(), 0);
  }
  wc.setEnteredDU(-1.0f);
  EXPECT_DOUBLE_EQ(wc.getDischargeUnit(), 2.0);
  wc.setEnteredDU(std::numeric_limits<float>::quiet_NaN());  // no entry: the default
  EXPECT_DOUBLE_EQ(wc.getDischargeUnit(), 2.0);

  Verbraucher cooler(L"");
  cooler.setEnteredQc(0.1f);
  EXPECT_TRUE(cooler.hasContinuousFlow());
  FluxContainer qc;
  EXPECT_EQ(cooler.addPartialFlux(qc, 2), 1);
  ASSERT_EQ(qc.GetSize(), 1);
  EXPECT_EQ(qc.GetAt(0)->flags, 33u);
  EXPECT_EQ(qc.GetAt(0)->buildType, 2);
  EXPECT_NEAR(qc.GetAt(0)->flow, 0.1, 1e-7);

  cooler.applyWcPreset({6.0, 2.0, 0.0, 100});
  EXPECT_FALSE(cooler.hasContinuousFlow());
  EXPECT_DOUBLE_EQ(cooler.getDischargeUnit(), 2.0);
  EXPECT_DOUBLE_EQ(cooler.getFlushVolume(), 6.0);
  EXPECT_EQ(cooler.getEnteredDN(), 0);
}

TEST(DrainVerbraucher, RecordsRoundTripAndOldRecord) {
  Verbraucher v(L"");
  v.setDefaultValues({9.0, 2.5, 0.0, 100});
  v.setEnteredDU(1.8f);
  v.setEnteredDN(90);
  vxResbufList bt, ans;
  bt.AddString(kXdAppName, L"VX_AW_BT");
  ans.AddString(kXdAppName, L"VX_AW_ANS");
  {
    vxDbXDataFiler w(Vexaro::ftBauteil, &bt);
    ASSERT_TRUE(v.writeBauteilXData(w));
    vxDbXDataFiler a(Vexaro::ftAnschluss, &ans);
    ASSERT_TRUE(v.writeBauteilXData(a));
  }
  Verbraucher back(L"");
  vxDbXDataFiler r(Vexaro::ftBauteil, &bt);
  ASSERT_TRUE(back.readXData(r));
  vxDbXDataFiler ra(Vexaro::ftAnschluss, &ans);
  ASSERT_TRUE(back.readXData(ra));
  EXPECT_FLOAT_EQ(back.getEnteredDU(), 1.8f);
  EXPECT_FLOAT_EQ(back.getEnteredQc(), -1.0f);
  EXPECT_DOUBLE_EQ(back.getFlushVolume(), 9.0);
  EXPECT_EQ(back.getNennweite(), 90);
  EXPECT_EQ(back.getDefaults().dn, 100);

  // The old binary record of 20 or 80 bytes; other sizes are left alone.
  const auto legacy = [](Verbraucher& target, size_t size) {
    std::vector<uint8_t> b(std::max<size_t>(size, 20), 0);
    const float du = 0.8f, spm = 6.0f;
    std::memcpy(b.data(), &du, 4);
    const float qc = -1.0f;
    std::memcpy(b.data() + 4, &qc, 4);
    b[8] = 50;  // entered DN
    b[10] = 1;  // WCs
    b[12] = 2;  // kitchen discharge points
    std::memcpy(b.data() + 16, &spm, 4);
    vxResbufList& list = target.getLegacyList();
    list.Empty();
    list.AddString(kXdAppName, L"Vexaro_12056");
    if (size > 0) list.AddBinary(kXdBinary, b.data(), static_cast<short>(size));
    return target.readLegacyXData();
  };
  for (size_t size : {20u, 80u}) {
    Verbraucher old(L"");
    ASSERT_TRUE(legacy(old, size)) << size;
    EXPECT_FLOAT_EQ(old.getEnteredDU(), 0.8f);
    EXPECT_FLOAT_EQ(old.getEnteredQc(), -1.0f);
    EXPECT_EQ(old.getEnteredDN(), 50);
    EXPECT_EQ(old.getWcCount(), 1);
    EXPECT_EQ(old.getKitchenCount(), 2);
    EXPECT_FLOAT_EQ(old.getEnteredSpuelmenge(), 6.0f);
  }
  for (size_t size : {19u, 24u, 0u}) {
    Verbraucher old(L"");
    EXPECT_FALSE(legacy(old, size)) << size;
    EXPECT_FLOAT_EQ(old.getEnteredDU(), -1.0f);
  }
}

// The shipped records: the appliances' own data, replaced by the records of the calculation
// standard's file of the same designation; the WC defaults of the settings.
class DrainVerbraucherInHost : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitializeModule(false), 1);
    ASSERT_EQ(OnDrawingActivated(nullptr), 1);
  }
  void TearDown() override {
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
};

TEST_F(DrainVerbraucherInHost, ShippedTechnicalData) {
  vxNetTecManager* tec = GetTecManager();
  ASSERT_NE(tec, nullptr);
  ASSERT_TRUE(tec->loadFiles());
  vxNetTecFile* file = tec->findTecFile(L"Sanitaer");
  ASSERT_NE(file, nullptr);
  AwConfigScope scope;
  scope.config.drawingType = 0;
  struct Case {
    const wchar_t* number;
    int norm;  // 0 DIN 1986-100, 1 EN 12056
    double du;
    int dn;
    int wcs, kitchen;
  };
  for (const Case& c : std::vector<Case>{{L"3021", 0, 0.5, 40, 0, 0},
                                         {L"3022", 1, 0.6, 50, 0, 0},
                                         {L"3027", 0, 0.8, 50, 0, 1},
                                         {L"3030", 0, 2.5, 100, 1, 0},  // AW_SPUELMENGE 9 l: DU 2.5
                                         {L"3030", 1, 2.5, 100, 1, 0}}) {
    vxNetTecData* record = file->findNumber(c.number);
    ASSERT_NE(record, nullptr) << CStringA(c.number).GetString();
    EXPECT_EQ(record->getType(), AW_VERBRAUCHER);
    scope.config.verfahren = c.norm;
    Verbraucher v(L"");
    ASSERT_TRUE(v.setTecData(record));
    EXPECT_NEAR(v.getDischargeUnit(), c.du, 1e-6) << CStringA(c.number).GetString();
    EXPECT_EQ(v.getNennweite(), c.dn);
    EXPECT_EQ(v.getWcCount(), c.wcs);
    EXPECT_EQ(v.getKitchenCount(), c.kitchen);
    EXPECT_FLOAT_EQ(v.getEnteredDU(), -1.0f);
  }
  // The WC defaults as entered values: a 6-l flush gives the 6-l preset's DU 2.0.
  scope.config.spuelmenge = 6.0;
  scope.config.vorgWcZuweisung = 1;
  Verbraucher wc(L"");
  ASSERT_TRUE(wc.setTecData(file->findNumber(L"3030")));
  EXPECT_NEAR(wc.getDischargeUnit(), 2.0, 1e-6);
  EXPECT_FLOAT_EQ(wc.getEnteredSpuelmenge(), 6.0f);
  EXPECT_FLOAT_EQ(wc.getEnteredDU(), -1.0f);  // AW_VORGWC_DU 0 sets none
  EXPECT_EQ(wc.getEnteredDN(), 0);
  EXPECT_EQ(wc.getPresets().GetSize(), 3);

  // The standard's file replaces the presets by designation; without a file or a record of that
  // designation the appliance keeps its own.
  Verbraucher own(L"");
  own.getPresets().Add({0.0, 9.9, 0.0, 70});
  scope.config.verfahren = 2;  // no file of its own
  EXPECT_FALSE(own.loadStandardPresets(L"Badewanne"));
  scope.config.verfahren = 0;
  EXPECT_FALSE(own.loadStandardPresets(L"Unbekannter Gegenstand"));
  EXPECT_EQ(own.getPresets().GetSize(), 1);
  EXPECT_TRUE(own.loadStandardPresets(L"badewanne"));
  ASSERT_EQ(own.getPresets().GetSize(), 1);
  EXPECT_TRUE(own.getPresets()[0] == Preset({0.0, 0.8, 0.0, 50}));
}

// A WC of the shipped records in a drawing: its entered DU and DN written, saved as DXF and
// reopened give the same values; ezdxf finds the entered DU among the reals of its BT record.
TEST_F(DrainVerbraucherInHost, EnteredValuesSurviveTheDrawing) {
  vxNetTecManager* tec = GetTecManager();
  ASSERT_NE(tec, nullptr);
  ASSERT_TRUE(tec->loadFiles());
  vxNetTecFile* file = tec->findTecFile(L"Sanitaer");
  ASSERT_NE(file, nullptr);
  AwConfigScope scope;
  scope.config.drawingType = 0;
  const CString element = addLine(0.0);
  {
    Verbraucher wc(element);
    ASSERT_TRUE(wc.setTecData(file->findNumber(L"3030")));
    wc.setEnteredDU(1.75f);
    wc.setEnteredDN(90);
    ASSERT_TRUE(wc.saveXData(ComponentRecordKinds()));
  }
  ASSERT_TRUE(saveAndReopen("verbraucher.dxf"));
  Verbraucher back(element);
  ASSERT_TRUE(back.setTecData(file->findNumber(L"3030")));
  ASSERT_TRUE(back.loadXData(ComponentRecordKinds()));
  EXPECT_FLOAT_EQ(back.getEnteredDU(), 1.75f);
  EXPECT_DOUBLE_EQ(back.getDischargeUnit(), 1.75);
  EXPECT_EQ(back.getNennweite(), 90);
  EXPECT_NEAR(back.getFlushVolume(), 9.0, 1e-6);  // the default preset of AW_SPUELMENGE 9 l
  EXPECT_FLOAT_EQ(back.getEnteredQc(), -1.0f);

  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string reals = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "tags = d.entitydb[sys.argv[2]].get_xdata('VX_AW_BT')\n"
      "print(' '.join('%.2f' % t.value for t in tags if t.code == 1040))\n"
      "\" " +
      tempFile("verbraucher.dxf") + " " + std::string(CStringA(element).GetString()));
  // Default DU, default Qc, default flush volume, entered DU, entered Qc, entered flush volume.
  EXPECT_NE(reals.find("2.50 0.00 9.00 1.75 -1.00 -1.00"), std::string::npos) << reals;
}

// The consumer-set articles of a discharge point, as a person edits them: without a pipe system and
// without a "#STD" row a message and nothing changed; with the record's set "WT" of the catalogue
// the article dialog opens on the set (a trap and two bends), OK keeps it as the component's
// articles, Cancel leaves them. The network state drops to 2 either way.
TEST_F(DrainVerbraucherInHost, ConsumerSetArticlesEditedInTheDialog) {
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"HERSTELLER_KATALOG1986", L"NORMAW", 0), 0);
  ASSERT_EQ(OnDrawingActivated(nullptr), 1);
  const TestTecFile tec("consumerset.tec",
                        "#HER Standard\r\n#VER 1\r\n\r\n"
                        "#NUM 1\r\n#BEZ Waschtisch\r\n#TYP 302\r\n#BLK WT*\r\n#STD WT\r\n#DUW 0.5\r\n#END\r\n"
                        "#NUM 2\r\n#BEZ Ausguss\r\n#TYP 302\r\n#BLK AG*\r\n#DUW 0.5\r\n#END\r\n");
  AwRohr pipe(L"");
  ASSERT_TRUE(pipe.setTecData(nullptr));
  ASSERT_EQ(pipe.setDimension(50), 50);
  ASSERT_NE(pipe.getRohrsystem(), nullptr);
  const auto articles = [](const Verbraucher& v) {
    std::vector<CString> keys;
    CArtikelSet set;
    LoadArtikelSetFromStrings(v.getArticleTexts(), set);
    for (POSITION pos = set.GetHeadPosition(); pos;) {
      CString key;
      matdbGetKeyText(set.GetNext(pos)->m_hArtikel, key);
      keys.push_back(key);
    }
    return keys;
  };
  {
    Verbraucher alone(L"");
    ASSERT_TRUE(alone.setTecData(tec.record(L"1")));
    alone.getArticleTexts().Add(L"NAW-RO100:1:0");
    GetAwConfig()->netState = 3;
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.SetStrict().Answer(IDOK, L"Kein Rohrsystem gefunden !");
    EXPECT_EQ(alone.showConnectionDialog(nullptr), 2);
    EXPECT_EQ(GetAwConfig()->netState, 2);
    EXPECT_EQ(alone.getArticleTexts().GetSize(), 1);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  }
  {
    Verbraucher sink(L"");
    ASSERT_TRUE(sink.setTecData(tec.record(L"2")));
    sink.setRohrSystem(pipe.getRohrsystem());
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.SetStrict().Answer(IDOK, L"Keine Materialdefinition zu diesem Einrichtungsgegenstand gefunden !");
    EXPECT_EQ(sink.showConnectionDialog(nullptr), 2);
    EXPECT_EQ(sink.getArticleTexts().GetSize(), 0);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  }
  Verbraucher basin(L"");
  ASSERT_TRUE(basin.setTecData(tec.record(L"1")));
  basin.setRohrSystem(pipe.getRohrsystem());
  for (const UINT button : {IDCANCEL, IDOK}) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    CString caption;
    driver.ExpectDialog(2112u).Do([&](CWnd& w) { w.GetWindowText(caption); }, L"caption").Press(button);
    EXPECT_EQ(basin.showConnectionDialog(nullptr), button == IDOK ? 1 : 2);
    EXPECT_EQ(caption, L"Materialien am Bauteil editieren");
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    if (button == IDCANCEL) {
      EXPECT_EQ(basin.getArticleTexts().GetSize(), 0);
    }
  }
  EXPECT_EQ(articles(basin), (std::vector<CString>{L"NAW-GV40", L"NAW-AN40"}));
}
