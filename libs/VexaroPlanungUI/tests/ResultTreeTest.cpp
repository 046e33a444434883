// The "DrawStation" tree of a fixture station: its text against a hand-made
// file, the riser editor's form, valve settings, pump lines, product data and
// the diagnostic dump that is opened through the driver.
#include <afxwin.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "StationCatalogFixture.h"
#include "VexaroPlanungUI/stations/DesignCheck.h"
#include "VexaroPlanungUI/stations/ResultTree.h"
#include "corebase/BetaCode.h"
#include "corebase/CheckedNumber.h"
#include "corebase/LogCapture.h"
#include "afx/path.h"
#include "corebase/DataTree.h"
#include "matdb/matdb.h"

namespace {

class ResultTreeTest : public StationCatalogFixture {
 protected:
  void SetUp() override {
    StationCatalogFixture::SetUp();
    BeforeLoad();
    cat = Load(L"WOSTV2");
    ASSERT_TRUE(cat);
    ASSERT_TRUE(WoSt::BuildStation(st, *cat, *Child(cat->root, {0, 0})));
    in.param = &param;
    in.cat = cat;
    in.station = &st;
    in.req.tVL = 60;
    in.req.tW = 50;
    in.hz.tVL = 35;
    in.hz.tRL = 28;
    in.hz.nFBH = 4;
    in.hz.Q = 4200;
    in.hz.DP = 18000;
    in.hz.VOL = 14.5;
    in.heatMeter = WoSt::tMeter{1.5, 150};
    in.waterMeter = WoSt::tMeter{2.5, 100};
    in.mirror = 1;
    st.accessories.Add(1.0f, matdbGetKeyHandle(L"ART_ISOLIERUNG"), 0);
    st.accessories.Add(0.0f, matdbGetKeyHandle(L"ART_KUGELHAHN"), 0);  // no quantity: not listed
    const WoSt::tDesignResult r = WoSt::CheckStation(cat, st, in.req, in.hz, in.heatMeter, in.waterMeter);
    ASSERT_TRUE(r.canDraw) << r.status.ToUtf8();
    in.design = r.design;
    param.AddLeaf(L"ZTyp", 1);
  }
  // Runs on the copied catalogue files before the catalogue is loaded.
  virtual void BeforeLoad() {}
  static std::string Text(const CNode& node) {
    CString text;
    node.WriteToString(text, false, true, true, 0, L':');
    return text.ToUtf8();
  }

  WoSt::tCatalog* cat = nullptr;
  WoSt::tStation st;
  CNode param{L"Param"};
  WoSt::tResultInput in;
};

// The catalogue root in the tree's text (backslashes written doubled) as a placeholder.
std::string WithPlaceholder(std::string text, const CString& catRoot) {
  std::string root;
  for (char c : catRoot.ToUtf8()) root += c == '\\' ? std::string("\\\\") : std::string(1, c);
  for (size_t at; (at = text.find(root)) != std::string::npos;) text.replace(at, root.size(), "@CATROOT@");
  std::string lf;  // the file keeps plain line feeds
  for (char c : text)
    if (c != '\r') lf += c;
  return lf;
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Hand-worked values in the expected file (station A at 60/50 °C, 12 l/min):
// Q = max(983.2 * 460/3.6e6 * 4183 * 30.6 = 16081, 0.0002 * 985.6 * 4181.5 * 45 = 37091.5776) W;
// kv-Wert_HZ_Prim: 1/1.25² + 1/(sqrt(1000/150) * 1.5)² = 0.70667 -> 1.190; kv-Wert_PWC:
// 1/2² + 1/(sqrt(10) * 2.5)² = 0.266 -> 1.939; dpMax 1500 mbar -> 150000 Pa; DPZUL from the
// first parts 250.4 and 179.6 -> 180 and 250; the settings 1;2;0;3 stop at 0; the curve's
// largest flow 20 l/min; PWH at the entry's 55 °C: 328.15 K. STL: the station's entries
// 1 x housing and 2 x the connection group (2 x 2 ball valves, 2 x 1 seal), the accessory
// with a quantity, then for 4 circuits the manifold row counted 4 at value index 2 (2.0)
// and the row for every count (1 x the group of 3 actuators).
TEST_F(ResultTreeTest, DrawStationTextEqualsTheHandMadeFile) {
  std::unique_ptr<CNode> tree(WoSt::BuildDrawStation(in));
  ASSERT_TRUE(tree);
  const std::string expected = ReadFile(std::string(VX_TEST_DATA_DIR) + "/DrawStation_A.txt");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(WithPlaceholder(Text(*tree), cat->info->getStrRootPath()), expected);
}

TEST_F(ResultTreeTest, RiserEditorCallHasNeither3DBlockNorMirror) {
  param.AddLeaf(L"SchemeNetType", 1);
  std::unique_ptr<CNode> tree(WoSt::BuildDrawStation(in));
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->FindLeaf(L"BlockFile3D"), nullptr);
  EXPECT_EQ(tree->FindLeaf(L"Mirror"), nullptr);
  EXPECT_NE(tree->FindLeaf(L"BlockFile2D"), nullptr);
  // Without a valid station there is no tree.
  WoSt::tStation invalid;
  in.station = &invalid;
  EXPECT_EQ(WoSt::BuildDrawStation(in), nullptr);
}

TEST_F(ResultTreeTest, SeriesKvOfDeviceAndMeter) {
  struct Case {
    double device;
    int mode;
    WoSt::tMeter meter;
    double kv;
  } cases[] = {
      {1.25, 0, {1.5, 150}, 1.25},  // no meter of the user's: the device alone
      {1.2345, 0, {}, 1.235},       // rounded half up to 3 decimals
      {1.25, 1, {1.5, 150}, 1.19},  // 1/1.25² + 1/3.873² = 0.70667
      {0, 1, {2.5, 100}, 7.906},    // the meter alone: sqrt(10) * 2.5
      {0, 0, {}, 0},                // nothing
      {2.0, 1, {2.5, 0}, 2.0},      // a meter without pressure loss is none
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(WoSt::SeriesKv(c.device, c.mode, c.meter), c.kv) << c.device;
}

TEST_F(ResultTreeTest, SupplyTemperatureOutsideTheStationsRangeWarnsAndStillBuilds) {
  in.hz.tVL = 55;  // above 50
  CScriptedDriver script;
  script.Answer(IDOK, L"Die VL-Temperatur liegt außerhalb des zulässigen Einstellungsintervalls des Gerätes.");
  CUserInteractionDriverScope use(script);
  std::unique_ptr<CNode> tree(WoSt::BuildDrawStation(in));
  EXPECT_TRUE(tree);
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(ResultTreeTest, ProductDataOnlyWhenThe3DBlockExists) {
  param.DeleteLeaf(param.FindLeaf(L"ZTyp"));
  std::unique_ptr<CNode> none(WoSt::BuildDrawStation(in));
  EXPECT_EQ(none->FindChild(L"ProductData"), nullptr);
  namespace fs = std::filesystem;
  fs::create_directories(root / "Catalogs" / "a_v2" / "3D");
  std::ofstream(root / "Catalogs" / "a_v2" / "3D" / "X_WST_A3D.dwg") << "0\nEOF\n";
  std::unique_ptr<CNode> tree(WoSt::BuildDrawStation(in));
  const CNode* pd = tree->FindChild(L"ProductData");
  ASSERT_NE(pd, nullptr);
  EXPECT_EQ(pd->GetStrLeafValue(nullptr, L"DwgBaseName"), CString(L"X_WST_A3D.dwg"));
  EXPECT_EQ(pd->GetStrLeafValue(nullptr, L"BlockName"), CString(L"X_WST_A3D"));
  EXPECT_EQ(pd->GetStrLeafValue(nullptr, L"RootPath") + L"\\", cat->info->getStrRootPath());
  EXPECT_EQ(pd->GetStrLeafValue(nullptr, L"HstName"), CString(L"Stationen Zwei"));
  EXPECT_EQ(pd->GetStrLeafValue(nullptr, L"TecInsNameHz"), CString(L"HS_TE_WOHNSTATION_HKZL_TYP"));
  EXPECT_EQ(pd->GetStrLeafValue(nullptr, L"Langtext"), CString(L"Kompaktstation mit Plattenwärmeübertrager"));
  // "ZTyp" 1 leaves it out.
  param.AddLeaf(L"ZTyp", 1);
  std::unique_ptr<CNode> z1(WoSt::BuildDrawStation(in));
  EXPECT_EQ(z1->FindChild(L"ProductData"), nullptr);
}

TEST_F(ResultTreeTest, DiagnosticDumpGoesToANewTemporaryFileOpenedThroughTheDriver) {
  namespace fs = std::filesystem;
  const char* savedTmp = std::getenv("TMPDIR");
  const std::string saved = savedTmp ? savedTmp : "";
  fs::create_directories(root / "tmp");
  setenv("TMPDIR", (root / "tmp").c_str(), 1);
  BetaCode::Add(L"QAPN_ZIMRAK");
  CScriptedDriver script;
  std::unique_ptr<CNode> tree;
  {
    CUserInteractionDriverScope use(script);
    tree.reset(WoSt::BuildDrawStation(in));
  }
  BetaCode::Remove(L"QAPN_ZIMRAK");
  if (savedTmp)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
  ASSERT_TRUE(tree);
  ASSERT_EQ(script.OpenedFiles().size(), 1u);
  const std::string dump = AfxNativePath(script.OpenedFiles()[0].path);
  EXPECT_EQ(fs::path(dump).parent_path(), root / "tmp");
  std::unique_ptr<CNode> back(TreeItems::ReadFromFile(script.OpenedFiles()[0].path, 1));
  ASSERT_TRUE(back);
  // The dump holds the tree as built before the requirements were added.
  EXPECT_NE(back->FindChild(L"WOST"), nullptr);
  EXPECT_EQ(back->FindChild(L"ReqTw"), nullptr);
}

// The copied catalogue made writable (its read-only mark cleared by python3's sqlite3), so that a
// test may put its own values into a cell.
class WritableResultTreeTest : public ResultTreeTest {
 protected:
  void BeforeLoad() override {
    const std::string file = (root / "mmd" / "WOSTV2.mmd").string();
    const std::string command =
        "python3 -c \"import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); "
        "c.execute(\\\"UPDATE meta SET value = 0 WHERE name = 'readonly'\\\"); c.commit()\" '" +
        file + "'";
    ASSERT_EQ(0, std::system(command.c_str())) << command;
  }
};

// The pressures of the pump's curves as the permitted range DPZUL takes them (the first part of
// each line): one that is no number at least 0 is named with the pump and its line and that line
// gives none. The heating pump's first line has 250.4; its second line (";179.6" in the catalogue)
// gets the value of the case. Refused: the range is the first line's alone, floor(250.4 + 0.5) =
// 250 at both ends. Before, "abc" was read as 0 and "0.5abc" as 0.5, "-1" taken as -1.
TEST_F(WritableResultTreeTest, PumpCurvePressuresAreReadWhole) {
  MATHANDLE lines = 0;
  ASSERT_EQ(MATDB_OK, matdbFindNode(0, L"Heizung.Wohnungsstationen.Pumpen.Pumpenkennlinie", lines));
  const MATHANDLE pump = matdbGetKeyHandle(L"P_HZ");
  ASSERT_NE(0u, pump);
  const struct {
    const wchar_t* pressure;
    double hi;            // the range's upper end
    const char* refusal;  // null: none
  } cases[] = {
      {L"abc;", 250.0, "Pumpe \"Heizungspumpe\": Kennlinie 2, Druck = \"abc\" refused (not a number)"},
      {L"0.5abc;", 250.0, "Pumpe \"Heizungspumpe\": Kennlinie 2, Druck = \"0.5abc\" refused (not a number)"},
      {L"1,5;", 250.0,
       "Pumpe \"Heizungspumpe\": Kennlinie 2, Druck = \"1,5\" refused (a decimal comma (a decimal point is needed))"},
      {L"nan;", 250.0, "Pumpe \"Heizungspumpe\": Kennlinie 2, Druck = \"nan\" refused (not a finite number)"},
      {L"-1;", 250.0, "Pumpe \"Heizungspumpe\": Kennlinie 2, Druck = \"-1\" refused (must be at least 0)"},
      {L"1e300;", 1e300, nullptr},  // floor(1e300 + 0.5) = 1e300
      {L";300.2", 300.0, nullptr},  // floor(300.2 + 0.5) = 300
  };
  for (const auto& k : cases) {
    ASSERT_EQ(MATDB_OK, matdbWriteCellText(k.pressure, lines, pump, 1, 1));
    CLogCapture log;
    std::unique_ptr<CNode> tree(WoSt::BuildDrawStation(in));
    ASSERT_TRUE(tree);
    const CNode* outer = tree->FindChild(L"PUMPEN_HZ");
    const CNode* pumps = outer ? outer->FindChild(L"PUMPEN") : nullptr;
    const CNode* serie = pumps ? pumps->FindChild(L"SERIE") : nullptr;
    const CNode* p = serie ? serie->FindChild(L"PUMPE") : nullptr;
    const CLeaf* range = p ? p->FindLeaf(L"DPZUL") : nullptr;
    ASSERT_NE(nullptr, range) << k.pressure;
    double lo = 0.0, hi = 0.0;
    EXPECT_TRUE(vxNumber::Parse(range->GetValue(1).GetString(), lo)) << k.pressure;
    EXPECT_TRUE(vxNumber::Parse(range->GetValue(2).GetString(), hi)) << k.pressure;
    EXPECT_EQ(250.0, lo) << k.pressure;
    EXPECT_EQ(k.hi, hi) << k.pressure;
    const std::string text = log.Text();
    if (k.refusal)
      EXPECT_NE(text.find(k.refusal), std::string::npos) << k.refusal << "\n" << text;
    else
      EXPECT_EQ(text.find("Pumpe \""), std::string::npos) << text;
  }
}

// The valve's settings ("1;2;0;3" in the catalogue, names "Stufe 1;Stufe 2;Stufe 0;Stufe 3") end at
// the first 0; one that is no number from 0 is named with the valve and ends them as well. Before,
// "abc" and "nan" were taken as a setting or an end without a word, "-1" ended them silently.
TEST_F(WritableResultTreeTest, ValveSettingsAreReadWhole) {
  MATHANDLE valves = 0;
  ASSERT_EQ(MATDB_OK, matdbFindNode(0, L"Heizung.Wohnungsstationen.Strangregulierventile", valves));
  const MATHANDLE valve = matdbGetKeyHandle(L"STRV_1");
  ASSERT_NE(0u, valve);
  const char* kWhere = "Strangventil \"Strangregulierventil Typ S\": Einstellung = ";
  const struct {
    const wchar_t* settings;
    std::vector<std::string> sets;  // SET leaves as written (%f, then the name)
    const char* refusal;            // after kWhere; null: none
  } cases[] = {
      {L"1;2;0;3", {"1.000000:Stufe 1", "2.000000:Stufe 2"}, nullptr},
      {L"2.5;3", {"2.500000:Stufe 1", "3.000000:Stufe 2"}, nullptr},
      {L"abc;2", {}, "\"abc\" refused (not a number)"},
      {L"1;0.5abc", {"1.000000:Stufe 1"}, "\"0.5abc\" refused (not a number)"},
      {L"1,5", {}, "\"1,5\" refused (a decimal comma (a decimal point is needed))"},
      {L"1;nan", {"1.000000:Stufe 1"}, "\"nan\" refused (not a finite number)"},
      {L"inf", {}, "\"inf\" refused (not a finite number)"},
      {L"-1;2", {}, "\"-1\" refused (must be at least 0)"},
  };
  for (const auto& k : cases) {
    const std::string shown = CString(k.settings).ToUtf8();
    ASSERT_EQ(MATDB_OK, matdbWriteCellText(k.settings, valves, valve, 0, 0)) << shown;
    CLogCapture log;
    std::unique_ptr<CNode> tree(WoSt::BuildDrawStation(in));
    ASSERT_TRUE(tree) << shown;
    const CNode* wost = tree->FindChild(L"WOST");
    const CNode* strv = wost ? wost->FindChild(L"STRV") : nullptr;
    ASSERT_NE(nullptr, strv) << shown;
    std::vector<std::string> sets;
    for (int i = 0; i < strv->NrOfLeaves(); ++i)
      if (strv->GetLeaf(i)->GetName() == L"SET") sets.push_back(strv->GetLeaf(i)->GetRawData().ToUtf8());
    EXPECT_EQ(sets, k.sets) << shown;
    const std::string text = log.Text();
    if (k.refusal)
      EXPECT_NE(text.find(std::string(kWhere) + k.refusal), std::string::npos) << shown << "\n" << text;
    else
      EXPECT_EQ(text.find("Strangventil \""), std::string::npos) << text;
  }
}

}  // namespace
