// The valve catalogue: shipped files read, written and read again; faulty
// files refused entry by entry; searches by DN, flow and kv; curve losses
// worked by hand; the selection dialog scripted and in a batch run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include <afx/collections.h>
#include <afx/ui/driver.h>
#include <afxwin.h>
#include <corebase/DataTree.h>
#include <corebase/WndUtil.h>

#include "vdiparts/ArmaturContainer.h"
#include "vdiparts/ArmaturDialog.h"

using namespace vxVDIArmaturen;
namespace fs = std::filesystem;

namespace {

const CString kData = CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str());

// A model's whole data tree as text.
CString Text(const vxArmaturenModell& m) { return m.writeToString(L"TwArm"); }

// A container with the shipped catalogue and the named models preselected.
struct Katalog : ::testing::Test {
  void SetUp() override {
    CStringArray messages;
    ASSERT_GT(c.loadKatalog(kData, &messages), 0);
    for (INT_PTR i = 0; i < messages.GetSize(); ++i) ADD_FAILURE() << CStringA(messages[i]).GetString();
  }
  void preselect(std::initializer_list<const wchar_t*> ids) {
    for (const wchar_t* id : ids) {
      auto* stored = new vxArmaturenModell;
      stored->setKatalogId(id);
      c.addGlobal(stored);
    }
  }
  TwArmaturContainer c;
};

TEST_F(Katalog, EveryFileReadWrittenBackAndReadAgainEqual) {
  for (const auto& f : RnArmaturContainer::kKatalogDateien()) {
    SCOPED_TRACE(CStringA(f.name).GetString());
    std::unique_ptr<CNode> root(TreeItems::ReadFromFile(kData + L"/" + f.name, 1));
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->FindLeaf(L"SOURCE"));  // each file names its sources
    int models = 0;
    for (const CNode* n = root->FindChild(L"MODELL"); n; n = root->FindChild(L"MODELL", n), ++models) {
      vxArmaturenModell first;
      ASSERT_TRUE(first.read(n, true)) << CStringA(first.getFehler()).GetString();
      EXPECT_EQ(first.getArmaturenTyp(), f.typ);
      // Written to a tree and read again: the same model, value for value.
      CNode written(L"MODELL");
      ASSERT_TRUE(first.write(&written));
      vxArmaturenModell again;
      ASSERT_TRUE(again.read(&written, true)) << CStringA(again.getFehler()).GetString();
      EXPECT_EQ(Text(first), Text(again));
      // And through the settings' one-line text form.
      vxArmaturenModell third;
      ASSERT_TRUE(third.readFromString(Text(again), L"TwArm"));
      EXPECT_EQ(Text(first), Text(third));
      ASSERT_GT(again.getArmaturCount(), 0);
      const vxArmatur* a = again.getArmaturAt(0);
      EXPECT_EQ(a->getKvs(), first.getArmaturAt(0)->getKvs());
      EXPECT_EQ(a->getKurve().getSize(), first.getArmaturAt(0)->getKurve().getSize());
    }
    EXPECT_GT(models, 0);
  }
  EXPECT_EQ(c.getCountOf(AT_RUECKFLUSSVERHINDERER, true), 2);
  EXPECT_EQ(c.getCountOf(AT_RUECKFLUSSVERHINDERER, false), 0);  // nothing preselected yet
}

// A backflow preventer's loss by flow: the shipped DN 15 valve (points
// 530.2 hPa at 2500 l/h, 147.6 at 1250, 51.9 at 625, opening 20 hPa at 0)
// and the kvs-only valve of the second model (kvs 4.5).
TEST_F(Katalog, LossCurveAtBetweenAndOutsideItsPoints) {
  ARMATUR ref;
  ref.nId = 55590101;
  const auto* s = dynamic_cast<const vxArmaturSicherung*>(c.getArmatur(ref));
  ASSERT_TRUE(s);
  EXPECT_FLOAT_EQ(2500, s->getQmax());
  EXPECT_FLOAT_EQ(20, s->getOefnDp());
  ref.nId = 55590201;
  const auto* kvOnly = dynamic_cast<const vxArmaturSicherung*>(c.getArmatur(ref));
  ASSERT_TRUE(kvOnly);
  struct Case {
    const vxArmaturSicherung* valve;
    double Q, dp;
    const char* why;
  };
  const Case cases[] = {
      {s, 2500, 530.2, "at the first point"},
      {s, 1250, 147.6, "at a middle point"},
      {s, 1875, 338.9, "between: 147.6 + (530.2 - 147.6) * 625 / 1250"},
      {s, 312.5, 35.95, "between the last flow and the opening point: 20 + 31.9 / 2"},
      {s, 5000, 2120.8, "above the largest flow: 530.2 * 2^2"},
      {s, 0, 0, "no flow"},
      {kvOnly, 4500, 1000, "(4.5 / 4.5)^2 bar"},
      {kvOnly, 2250, 250, "(2.25 / 4.5)^2 bar"},
  };
  for (const Case& k : cases) EXPECT_NEAR(k.dp, k.valve->getDp(k.Q), 0.02) << k.why;

  // A curve without an opening point falls with Q² below its smallest flow.
  vxArmaturSicherung v;
  v.m_kurveDpQ.add(curveNode(400, L"", 2000));
  v.m_kurveDpQ.add(curveNode(100, L"", 1000));
  EXPECT_NEAR(25, v.getDp(500), 1e-9);  // 100 * (500 / 1000)^2
  EXPECT_EQ(0, v.getOefnDp());
}

TEST_F(Katalog, SearchesByFlowDnAndFixedDn) {
  preselect({L"RV-EA", L"ST-BA", L"KH-VD", L"GSV", L"STRV", L"TZV", L"gone"});
  EXPECT_TRUE(c.bHasGlobalArmaturenmodell(AT_RUECKFLUSSVERHINDERER));
  EXPECT_FALSE(c.bHasGlobalArmaturenmodell(9999));
  EXPECT_EQ(c.getCountOf(AT_FESTWIDERSTAND, false), 2);  // "gone" is passed over
  struct Case {
    const char* what;
    int dnAsked;
    double Q;
    bool fixed;
    int dn;  // 0: none
  };
  // Backflow preventers EA: largest flows 2500 (DN 15), 4200 (20), 7100 (25),
  // 11300 (32), 17700 (40), 28300 (50) l/h.
  const Case rfv[] = {
      {"the smallest that takes the flow", 0, 2000, false, 15},
      {"at the largest flow of DN 15", 0, 2500, false, 15},
      {"just above it", 0, 2600, false, 20},
      {"DN at least the one asked", 25, 100, false, 25},
      {"fixed DN that takes the flow", 32, 10000, true, 32},
      {"fixed DN too small for the flow", 20, 5000, true, 0},
      {"a DN between the sizes", 21, 100, false, 25},
      {"more than the largest", 0, 40000, false, 0},
  };
  for (const Case& k : rfv) {
    ARMATUR ref;
    ref.nDN = k.dnAsked;
    const bool found = c.findGlobalRFV(k.Q, ref, k.fixed);
    EXPECT_EQ(k.dn != 0, found) << k.what;
    EXPECT_EQ(k.dn ? k.dn : k.dnAsked, ref.nDN) << k.what;
    if (found) {
      EXPECT_EQ(AT_RUECKFLUSSVERHINDERER, ref.nTyp) << k.what;
      EXPECT_EQ(k.dn, c.getArmatur(ref)->getDN()) << k.what;
    } else {
      EXPECT_EQ(0, ref.nId) << k.what;
    }
  }

  // System separators BA (PN 10): largest flows 1300 (DN 15), 2500 (DN 20) l/h.
  ARMATUR st;
  EXPECT_TRUE(c.findGlobalTrenner(2000, 4, st, false));
  EXPECT_EQ(20, st.nDN);                                   // DN 15 reaches 1300 l/h
  EXPECT_FALSE(c.findGlobalTrenner(2000, 12, st, false));  // above its 10 bar

  // Fixed resistances: the smallest size at least the DN asked, of the
  // preselected models; equal DNs go to the earlier model.
  ARMATUR sv;
  sv.nDN = 32;
  EXPECT_TRUE(c.findGlobalFestwiderstand(L"ABSPERRVENTIL", AT_FESTWIDERSTAND, sv));
  EXPECT_EQ(32, sv.nDN);
  EXPECT_EQ(CString(L"KH-VD"), c.getArmaturenModell(sv)->getKatalogId());
  EXPECT_NEAR(129.5, c.getArmatur(sv)->getKvs(), 1e-9);
  std::vector<int> dns;
  ASSERT_TRUE(c.getNennweitenFromArmatur(sv, dns));
  EXPECT_EQ((std::vector<int>{15, 20, 25, 32, 40, 50}), dns);
  EXPECT_EQ(CString(L"KH-VD-32"), c.getArtikelNr(sv));
  sv.nDN = 65;
  EXPECT_FALSE(c.findGlobalFestwiderstand(L"ABSPERRVENTIL", AT_FESTWIDERSTAND, sv));

  // Balancing valves: the smallest whose kv range holds the kv, and its
  // first step that reaches the kv.
  ARMATUR strv;
  EXPECT_TRUE(c.findGlobalVariablenWiderstand(1.2, AT_STRANGVENTIL, strv, false, false));
  EXPECT_EQ(15, strv.nDN);
  EXPECT_EQ(3, strv.nEinstellung);  // step 4, kv 1.4
  EXPECT_EQ(CString(L"4"), c.getEinstellung(strv));
  EXPECT_TRUE(c.findGlobalVariablenWiderstand(3.0, AT_STRANGVENTIL, strv, false, false));
  EXPECT_EQ(20, strv.nDN);
  EXPECT_FALSE(RnArmaturContainer::isInKvRange(c.getArmatur(strv), 0.3));
  EXPECT_EQ(2, RnArmaturContainer::findEinstellung(c.getArmatur(strv), 1.5, true));  // nearest: 1.6

  // Thermostatic valve DN 15 at 52.5 °C: set temperature 55 (50: 0.75,
  // 55: 0.15) gives 0.75 - 0.6 * 2.5 / 5 = 0.45; 57 (52: 0.75, 57: 0.15)
  // gives 0.75 - 0.6 * 0.5 / 5 = 0.69; 60 (50: 1.5, 55: 0.75) gives 1.125.
  double soll = 0, soll2 = 0;
  ARMATUR tz;
  EXPECT_TRUE(c.findGlobalThermoDrossel(0.9, 52.5, soll, soll2, tz, false));
  EXPECT_EQ(15, tz.nDN);
  EXPECT_DOUBLE_EQ(60, soll);
  EXPECT_DOUBLE_EQ(-1, soll2);
  EXPECT_TRUE(c.findGlobalThermoDrossel(0.6, 52.5, soll, soll2, tz, false));
  EXPECT_DOUBLE_EQ(57, soll);
  EXPECT_DOUBLE_EQ(60, soll2);
  const auto* th = dynamic_cast<const vxArmaturThermoDross*>(c.getArmatur(tz));
  ASSERT_TRUE(th);
  EXPECT_NEAR(0.45, vxArmaturThermoDross::getKv(*th->getFunktion(55, false), 52.5), 1e-6);
  EXPECT_NEAR(1.5, th->getKvMaxByTemperatur(30), 1e-6);  // below every curve: its first kv
  EXPECT_TRUE(th->hasDesinfektion());

  // A local search stays in the model of the reference's valve.
  ARMATUR local;
  local.nId = 55590201;  // the kvs-only model
  local.nLokal = 1;
  EXPECT_TRUE(c.findLocalRFV(20000, local, false));
  EXPECT_EQ(CString(L"RV-KV"), c.getArmaturenModell(local)->getKatalogId());
  EXPECT_EQ(15, local.nDN);
  EXPECT_EQ(1, local.nLokal);
}

// Flow dividers of the shipped neutral model SD-VT: QMAX 1118, 2012 and 3130 l/h for DN 15, 20 and
// 25 (the flow at 200 hPa with kv 2.5, 4.5 and 7 m³/h); the local search keeps to the named model.
TEST_F(Katalog, DividersByFlowAndDn) {
  preselect({L"SD-VT"});
  const struct Case {
    const char* what;
    double Q;
    int dn;
    bool fixed;
    int found;  // DN, 0: none
  } cases[] = {
      {"the smallest that takes the flow", 1000, 0, false, 15},
      {"at QMAX of DN 15", 1118, 0, false, 15},
      {"above it", 1500, 0, false, 20},
      {"at least the divider's DN", 500, 25, false, 25},
      {"fixed DN too small", 1500, 15, true, 0},
      {"more than the largest", 5000, 0, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ARMATUR ref;
    ref.nLokal = 1;
    EXPECT_EQ(c.findGlobalVenturi(k.Q, ref, k.dn, k.fixed), k.found != 0);
    EXPECT_EQ(ref.nLokal, 0);
    EXPECT_EQ(ref.nDN, k.found ? k.found : k.dn);
    if (k.found) {
      EXPECT_EQ(ref.nTyp, AT_VENTURI);
      const auto* v = dynamic_cast<const vxArmaturVenturi*>(c.getArmatur(ref));
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(v->getDN(), k.found);
    }
  }
  ARMATUR local;
  local.nId = 55720101;  // DN 15 of the model
  local.nLokal = 1;
  EXPECT_TRUE(c.findLocalVenturi(1500, local, 15, false));
  EXPECT_EQ(local.nDN, 20);
  EXPECT_EQ(local.nLokal, 1);
  ARMATUR none;  // no model named: no local valve
  EXPECT_FALSE(c.findLocalVenturi(500, none, 15, false));
}

// The value nearest to x: points of DN 15 (280 l/h 12.5 hPa, 559 l/h 50 hPa, 839 l/h 112.6 hPa,
// 1118 l/h 200 hPa by dp = (Q / 2.5)² bar); equally near points give the first; no points give 0.
TEST(KatalogKurve, ValueNearestToX) {
  CKurve k;
  for (auto [x, y] : {std::pair{280.0f, 12.5f}, {559.0f, 50.0f}, {839.0f, 112.6f}, {1118.0f, 200.0f}})
    k.add(curveNode(x, CString(), y));
  const std::pair<float, float> cases[] = {{0, 12.5f},    {400, 12.5f},   {420, 50.0f},
                                           {700, 112.6f}, {5000, 200.0f}, {839, 112.6f}};
  for (auto [x, y] : cases) EXPECT_FLOAT_EQ(k.getXNearest(x, 0), y) << x;
  CKurve tie;
  tie.add(curveNode(1, CString(), 10));
  tie.add(curveNode(3, CString(), 30));
  EXPECT_FLOAT_EQ(tie.getXNearest(2, 0), 10.0f);
  EXPECT_FLOAT_EQ(CKurve().getXNearest(2, 0), 0.0f);
}

TEST(KatalogFehler, FaultyFilesAndEntriesAreRefusedTheRestLoaded) {
  const fs::path dir = fs::temp_directory_path() / ("vdiparts_katalog_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto valve = [](int id, int dn, const char* curve) {
    return std::string("ARMATUR { ID = \"") + std::to_string(id) + "\"; DN = \"" + std::to_string(dn) +
           "\"; KVS = \"4\"; DPKURVE { " + curve + " } } ";
  };
  auto model = [](const char* id, const std::string& valves, const char* typ = "5559") {
    return std::string("MODELL { KATALOG = \"") + id + "\"; VENTILTYP = \"" + typ + "\"; " + valves + "} ";
  };
  const std::string good = model("OK", valve(1, 15, "P = \"300:2000\"; P = \"20:0\";"));
  struct Case {
    const char* entry;
    std::string model;
  };
  const Case bad[] = {
      {"\"LEER\": keine Armaturen", model("LEER", "")},
      {"\"NAN\", Armatur 3: Kurve DPKURVE, Punkt 1", model("NAN", valve(3, 15, "P = \"nan:2000\";"))},
      {"\"ORDNUNG\", Armatur 4: Kurve DPKURVE, Punkt 2",
       model("ORDNUNG", valve(4, 15, "P = \"100:500\"; P = \"300:2000\";"))},
      {"\"NEG\", Armatur 5: Kurve DPKURVE, Punkt 1", model("NEG", valve(5, 15, "P = \"-3:2000\";"))},
      {"\"FLOAT\", Armatur 13: Kurve DPKURVE, Punkt 1", model("FLOAT", valve(13, 15, "P = \"300:1e39\";"))},
      {"\"DN\", Armatur 6: DN", model("DN", valve(6, 0, "P = \"3:2000\";"))},
      {"\"OK\": KATALOG fehlt oder ist doppelt", model("OK", valve(7, 20, "P = \"3:2000\";"))},
      {"\"ID\", Armatur 1: ID schon vergeben", model("ID", valve(1, 20, "P = \"3:2000\";"))},
      // Whole numbers outside their range are refused, not cast.
      {"\"TYPHOCH\": VENTILTYP \"1e300\" ist keine Ventilart",
       model("TYPHOCH", valve(11, 15, "P = \"3:2000\";"), "1e300")},
      {"\"TYPTIEF\": VENTILTYP \"-3e9\" ist keine Ventilart",
       model("TYPTIEF", valve(12, 15, "P = \"3:2000\";"), "-3e9")},
      {"\"IDHOCH\", ID \"3e9\" ist keine positive ganze Zahl",
       model("IDHOCH", "ARMATUR { ID = \"3e9\"; DN = \"15\"; KVS = \"4\"; } ")},
  };
  std::ofstream(dir / "Rueckflussverhinderer.txt") << "ARMATUREN { " << good << [&] {
    std::string all;
    for (const Case& k : bad) all += k.model;
    return all;
  }() << "}";
  std::ofstream(dir / "Systemtrenner.txt") << "ARMATUREN { " << model("CUT", valve(9, 15, "P = \"3:2000\";"));
  TwArmaturContainer c;
  CStringArray messages;
  EXPECT_EQ(1, c.loadKatalog(CString(dir.string().c_str()), &messages));
  CString all;
  for (INT_PTR i = 0; i < messages.GetSize(); ++i) all += messages[i] + L"\n";
  const std::string text = CStringA(all).GetString();
  for (const char* file :
       {"Absperrarmaturen.txt", "Strangregulierventile.txt", "Zirkulationsregulierventile.txt", "Systemtrenner.txt",
        "Druckminderer.txt", "Wasserzaehler.txt", "Venturiduesen.txt", "Entnahmearmaturen.txt"})
    EXPECT_NE(std::string::npos, text.find(std::string(file) + "\": nicht lesbar")) << file << "\n" << text;
  for (const Case& k : bad) EXPECT_NE(std::string::npos, text.find(k.entry)) << k.entry << "\n" << text;
  EXPECT_EQ(8 + std::size(bad), static_cast<size_t>(messages.GetSize())) << text;
  ASSERT_EQ(1, c.getKatalogCount());
  EXPECT_EQ(CString(L"OK"), c.getKatalogAt(0)->getKatalogId());

  // A stored id that left the catalogue is dropped at the next load.
  ARMATUR stored;
  stored.nId = 1;
  stored.nLokal = 1;
  EXPECT_FALSE(c.dropUnknown(stored));
  std::ofstream(dir / "Rueckflussverhinderer.txt")
      << "ARMATUREN { " << model("OK", valve(2, 15, "P = \"300:2000\";")) << "}";
  c.loadKatalog(CString(dir.string().c_str()));
  EXPECT_TRUE(c.dropUnknown(stored));
  EXPECT_EQ(0, stored.nId);
  EXPECT_EQ(0, stored.nLokal);
  fs::remove_all(dir);
}

// The selection dialog lists the catalogue models of the type; a pick
// becomes a local valve at the DN asked, a cancel or a batch run leaves the
// reference alone.
TEST_F(Katalog, SelectionDialogPickCancelAndBatch) {
  int saved = 0;
  ARMATUR ref;
  ref.nDN = 25;
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    std::string shown;
    driver.ExpectDialog(CArmaturAuswahlDlg::IDD)
        .Do([&](CWnd& w) { shown = CStringA(AfxSnapshot(&w, CArmaturAuswahlDlg::IDC_MODELLE)).GetString(); }, L"look")
        .Choose(CArmaturAuswahlDlg::IDC_MODELLE, 1)
        .Press(IDOK);
    EXPECT_TRUE(c.selectLocalArmatur(nullptr, AT_RUECKFLUSSVERHINDERER, ref, false, [&] { ++saved; }));
    EXPECT_NE(std::string::npos, shown.find("Neutral Rückflussverhinderer Einsteckpatrone (EA)")) << shown;
    EXPECT_NE(std::string::npos, shown.find("Neutral Rückflussverhinderer Zwischenflansch (EA)")) << shown;
    EXPECT_EQ(std::string::npos, shown.find("Systemtrenner")) << shown;
  }
  EXPECT_EQ(55590203, ref.nId);
  EXPECT_EQ(25, ref.nDN);
  EXPECT_EQ(1, ref.nLokal);
  EXPECT_EQ(1, saved);
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.ExpectDialog(CArmaturAuswahlDlg::IDD).Choose(CArmaturAuswahlDlg::IDC_MODELLE, 0).Press(IDCANCEL);
    EXPECT_FALSE(c.selectLocalArmatur(nullptr, AT_RUECKFLUSSVERHINDERER, ref, false, [&] { ++saved; }));
  }
  {
    CBatchDriver driver;
    CUserInteractionDriverScope scope(driver);
    EXPECT_FALSE(c.selectLocalArmatur(nullptr, AT_RUECKFLUSSVERHINDERER, ref, false, [&] { ++saved; }));
  }
  EXPECT_EQ(55590203, ref.nId);
  EXPECT_EQ(1, saved);
}

}  // namespace

// A safety fitting's fixed opening loss and least inlet pressure go into its node and come back; a
// negative value is refused with the valve and field named.
TEST(KatalogSicherung, FixedOpeningLossAndLeastInletPressureReadAndWritten) {
  vxArmaturSicherung s;
  s.setId(55699901);
  s.setDN(20);
  s.setKvs(4);
  s.setFesterOefnDp(1500);
  s.setMinEingangsdruck(1.5);
  CNode node(L"ARMATUR");
  ASSERT_TRUE(s.write(&node));
  vxArmaturSicherung again;
  ASSERT_TRUE(again.read(&node)) << CStringA(again.getFehler()).GetString();
  EXPECT_TRUE(again.hasFesterOefnDp());
  EXPECT_EQ(1500, again.getFesterOefnDp());
  EXPECT_EQ(1.5, again.getMinEingangsdruck());

  vxArmaturSicherung plain;
  plain.setId(55699902);
  plain.setDN(20);
  plain.setKvs(4);
  CNode plainNode(L"ARMATUR");
  ASSERT_TRUE(plain.write(&plainNode));
  EXPECT_FALSE(plainNode.FindLeaf(L"OEFFNUNGSDP_FEST"));
  ASSERT_TRUE(again.read(&plainNode));
  EXPECT_FALSE(again.hasFesterOefnDp());
  EXPECT_EQ(0, again.getMinEingangsdruck());

  const_cast<CLeaf*>(node.FindLeaf(L"PEMIN"))->SetRawData(L"-1");
  EXPECT_FALSE(again.read(&node));
  EXPECT_NE(again.getFehler().Find(L"PEMIN"), -1);
  EXPECT_NE(again.getFehler().Find(L"55699901"), -1);
}

// Accessories keep quantity, kind and flag through the text form; a thermostatic valve's kv range
// spans all its curves (shipped TZV DN 15: residual 0.15 to full 1.5 m³/h).
TEST(KatalogTest, AccessoryFieldsAndThermostaticKvRange) {
  TwArmaturContainer c;
  ASSERT_GT(c.loadKatalog(kData), 0);
  vxArmaturenModell* model = c.findKatalogModell(L"TZV");
  ASSERT_NE(model, nullptr);
  vxArmatur* valve = model->getArmaturAt(0);
  ASSERT_NE(valve, nullptr);
  EXPECT_NEAR(valve->getKvmin(), 0.15, 1e-6);  // curve points are single precision
  EXPECT_NEAR(valve->getKvmax(), 1.5, 1e-6);
  EXPECT_EQ(valve->getManufacturer(), L"Neutral");
  EXPECT_EQ(valve->getVxCatID(), L"TZV");
  vxArmaturZubehoer z{L"TZV-K", L"Kappe"};
  z.fMenge = 2.5f;
  z.nArt = 1;
  z.nFlag = 4;
  valve->addZubehoer(z);
  valve->addZubehoer(vxArmaturZubehoer{L"TZV-N", L"Nippel"});
  vxArmaturenModell again;
  ASSERT_TRUE(again.readFromString(Text(*model), L"TwArm")) << again.getFehler().ToUtf8();
  const vxArmatur* read = again.getArmaturAt(0);
  ASSERT_EQ(read->getZubehoerCount(), 2);
  EXPECT_EQ(read->getZubehoerAt(0).sArtikelNr, L"TZV-K");
  EXPECT_FLOAT_EQ(read->getZubehoerAt(0).fMenge, 2.5f);
  EXPECT_EQ(read->getZubehoerAt(0).nArt, 1);
  EXPECT_EQ(read->getZubehoerAt(0).nFlag, 4);
  EXPECT_FLOAT_EQ(read->getZubehoerAt(1).fMenge, 1.0f);  // an entry added without them: the defaults
  EXPECT_EQ(read->getZubehoerAt(1).nArt, 0);
  EXPECT_THROW(read->getZubehoerAt(2), std::invalid_argument);
}

namespace {

// Tapping valves: the preselected model of the fixture kind (none for a kind not preselected or a DN
// above the valves'), the shipped values (0.07 l/s = 252 l/h at 1 bar for a wash basin), the local
// valve only when the reference was chosen for the component and names a tapping valve.
TEST_F(Katalog, TappingValvesByFixtureKind) {
  preselect({L"SD-EA-WT", L"SD-EA-DU"});
  struct Case {
    int kind;
    int dn;
    bool found;
    int id;
  };
  for (const Case& k :
       {Case{1, 0, true, 55600201}, Case{3, 15, true, 55600401}, Case{5, 0, false, 0}, Case{1, 20, false, 0}}) {
    ARMATUR ref;
    ref.nDN = k.dn;
    ref.nId = 77;
    EXPECT_EQ(c.findGlobalEntnahmeArmatur(k.kind, ref), k.found) << k.kind << " DN " << k.dn;
    EXPECT_EQ(ref.nId, k.id) << k.kind;
  }
  ARMATUR basin;
  basin.nId = 55600201;
  EXPECT_EQ(c.findLocalEntnahme(basin), nullptr);  // not chosen for the component
  basin.nLokal = 1;
  const vxArmaturEA* valve = c.findLocalEntnahme(basin);
  ASSERT_NE(valve, nullptr);
  EXPECT_EQ(valve->m_nVerbraucherTyp, 1);
  EXPECT_DOUBLE_EQ(valve->m_dQKalt, 252.0);
  EXPECT_DOUBLE_EQ(valve->m_dQWarm, 252.0);
  EXPECT_DOUBLE_EQ(valve->m_dPMinKalt, 1.0);
  EXPECT_FALSE(valve->m_bEigeneSpuelart);
  ARMATUR divider;
  divider.nId = 55720101;
  divider.nLokal = 1;
  EXPECT_EQ(c.findLocalEntnahme(divider), nullptr);

  // A fixture kind outside 0 to 8 is refused with the entry.
  const fs::path dir = fs::temp_directory_path() / ("vdiparts_entnahme_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "e.txt") << "ARMATUREN { MODELL { KATALOG = \"X\"; VENTILTYP = \"5560\"; ARMATUR { ID = "
                                  "\"99000001\"; DN = \"15\"; VERBRAUCHERTYP = \"9\"; } } }";
  TwArmaturContainer own;
  CStringArray messages;
  EXPECT_EQ(0, own.readKatalogDatei(CString((dir / "e.txt").string().c_str()), AT_ENTNAHMEARMATUR, &messages));
  ASSERT_EQ(messages.GetSize(), 1);
  EXPECT_GE(messages[0].Find(L"VERBRAUCHERTYP"), 0) << CStringA(messages[0]).GetString();
  fs::remove_all(dir);
}

}  // namespace

// Set temperatures of the thermostatic valve TZV DN 15 (sets 55, 57, 60 °C): its range, the set
// temperature the kv needs at 52.5 °C (0.45 / 0.69 / 1.125 from the curves, as worked above), the
// nearest when none reaches; the settings list of a balancing valve (STRV DN 15, kv 0.25 0.5 0.9
// 1.4 2 for steps 1..5) from the most open step down, and of the thermostatic valve.
TEST_F(Katalog, SetTemperaturesAndTheSettingsList) {
  preselect({L"TZV", L"STRV"});
  ARMATUR tz;
  double soll = 0, soll2 = 0;
  ASSERT_TRUE(c.findGlobalThermoDrossel(0.6, 52.5, soll, soll2, tz, false));
  const auto* th = dynamic_cast<const vxArmaturThermoDross*>(c.getArmatur(tz));
  ASSERT_TRUE(th);
  EXPECT_DOUBLE_EQ(55, th->getReglerTempMin());
  EXPECT_DOUBLE_EQ(60, th->getReglerTempMax());
  const struct {
    double kv;
    bool nearest, found;
    double soll;
    int index, next;
  } cases[] = {{0.4, false, true, 55, 0, 1},
               {0.6, false, true, 57, 1, 2},
               {1.0, false, true, 60, 2, -1},
               {1.2, false, false, -1, -1, -1},
               {1.2, true, true, 60, 2, -1}};
  for (const auto& k : cases) {
    int index = 7, next = 7;
    EXPECT_EQ(k.found, th->findEinstelltemperatur(k.kv, 52.5, soll, index, next, k.nearest)) << k.kv;
    EXPECT_DOUBLE_EQ(k.soll, soll) << k.kv;
    EXPECT_EQ(k.index, index) << k.kv;
    EXPECT_EQ(k.next, next) << k.kv;
  }
  vxArmaturThermoDross empty;
  EXPECT_DOUBLE_EQ(-1, empty.getReglerTempMin());
  EXPECT_DOUBLE_EQ(-1, empty.getReglerTempMax());

  ARMATUR strv;
  ASSERT_TRUE(c.findGlobalVariablenWiderstand(0.8, AT_STRANGVENTIL, strv, false, false));
  // A dialog holding the list.
  struct Probe : CDialog {
    Probe() : CDialog(1, nullptr) {
      CDialogTemplate t(1, L"", 100, 100);
      t.ComboBox(10, CRect(0, 0, 50, 80)).DefPushButton(IDOK, L"OK", CRect(0, 85, 40, 95));
      SetTemplate(t);
    }
    BOOL OnInitDialog() override {
      CDialog::OnInitDialog();
      combo.SubclassDlgItem(10, this);
      return TRUE;
    }
    CDblComboBox combo;
  } probe;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.ExpectDialog(1)
      .Do([&](CWnd&) {
        CDblComboBox& combo = probe.combo;
        ASSERT_EQ(5, c.fillEinstellungsCombo(&combo, strv, 0.9));
        CString text;
        combo.GetLBText(0, text);
        EXPECT_EQ(L"5", text);
        double value = 0;
        ASSERT_TRUE(combo.GetValue(0, value));
        EXPECT_NEAR(2.0, value, 1e-6);
        EXPECT_EQ(2, combo.GetCurSel());  // step 3, kv 0.9
        ASSERT_EQ(3, c.fillEinstellungsCombo(&combo, tz, 60));
        combo.GetLBText(1, text);
        EXPECT_EQ(L"57.0", text);
        EXPECT_EQ(2, combo.GetCurSel());
        EXPECT_EQ(3, c.fillEinstellungsCombo(&combo, tz, 58));
        EXPECT_EQ(-1, combo.GetCurSel());
        EXPECT_EQ(0, c.fillEinstellungsCombo(&combo, ARMATUR(), 0));
      })
      .Press(IDOK);
  EXPECT_EQ(IDOK, probe.DoModal());
  EXPECT_EQ(0u, driver.Remaining());
}
