// Groups of a riser side around its tees, worked out by hand from the walks,
// and the symbol property table of a trade's symbol files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "VexaroKDUI/SgSymbolGroups.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "afx/app.h"
#include "afx/path.h"
#include "corebase/VexaroVarsMgr.h"

using namespace SG;

namespace {

// "index" per reference, "index[...]" with its branch; groups joined by " | ".
std::string Describe(const tSymbolGroup& group) {
  // Indices print in the order the group stores them and branches recurse, so the order of a walk
  // is part of what a case compares. A tee 1 with branch 0, followed by 2 and 3, reads "1[0] 2 3".
  std::string out;
  for (const tSymbolRef& ref : group) {
    if (!out.empty()) out += ' ';
    out += std::to_string(ref.SymbolInd);
    if (ref.SubGroup) out += "[" + Describe(*ref.SubGroup) + "]";
  }
  return out;
}

// A side without groups gives an empty string, which is what the lone tee expects.
std::string Describe(const tStrangSide& side) {
  std::string out;
  for (const tSymbolGroup& g : side.Groups) out += (out.empty() ? "" : " | ") + Describe(g);
  return out;
}

struct Member {
  const wchar_t* block;
  int mode;
};

// The side number 0 gets direction -1, any other gets 1. Symbols are appended in list order, so
// the position in a case's list is the index that Describe prints.
tStrangSide Side(int which, std::initializer_list<Member> symbols) {
  tStrangSide side(which, which == 0 ? -1 : 1);
  for (const Member& p : symbols) {
    tSymbol s;
    s.SetBlockName(p.block);
    s.ConnMode = p.mode;
    side.Symbols.Append(s);
  }
  return side;
}

TEST(SgSymbolGroupsTest, GroupsAroundTheTees) {
  struct Case {
    const char* what;
    tStrangSide side;
    const char* groups;
  };
  // Seen from the left the modes are mirrored: 5 stands where the right side has 3, and the run
  // ends at a 0 instead of a 2. In "branch below, right" the H_11 at index 3 ends the run, so
  // index 4 is in no group. In "nested tees" tee 3 takes its branch walking back, hence 2 before
  // 1, and 4 carries on behind it.
  const Case cases[] = {
      {"no tee: one group of all", Side(1, {{L"S_461", -1}, {L"H_701", -1}, {L"", -1}, {L"H_PUMPE", -1}}), "0 1 2 3"},
      {"a lone tee is in no group", Side(1, {{L"TPeace3", 3}}), ""},
      // Tee to the riser's side: its branch below, the run on above up to
      // the symbol that ends it.
      {"branch below, right",
       Side(1, {{L"H_701", -1}, {L"TPeace3", 3}, {L"H_PUMPE", -1}, {L"H_11", 2}, {L"H_MAG2", -1}}), "1[0] 2 3"},
      {"the same seen from the left", Side(0, {{L"H_701", -1}, {L"TPeace5", 5}, {L"H_PUMPE", -1}, {L"H_11", 0}}),
       "1[0] 2 3"},
      {"branch above", Side(1, {{L"H_701", -1}, {L"TPeace5", 5}, {L"H_PUMPE", -1}}), "0 1[2]"},
      {"both ways", Side(1, {{L"H_701", -1}, {L"TPeace4", 4}, {L"H_PUMPE", -1}}), "1[0 2]"},
      // A symbol facing the walk passes it on to the next tee, whose own
      // branch takes the symbols in between.
      {"nested tees", Side(1, {{L"TPeace5", 5}, {L"H_701", 0}, {L"H_PUMPE", -1}, {L"TPeace3", 3}, {L"H_MAG2", -1}}),
       "0[3[2 1] 4]"},
  };
  for (const Case& c : cases) {
    // BuildSymbolGroups writes the groups into the side it is given, so it works on a copy of the
    // constant case.
    tStrangSide side = c.side;
    BuildSymbolGroups(side);
    EXPECT_EQ(Describe(side), c.groups) << c.what;
  }
  // A second build replaces the groups.
  tStrangSide side = cases[2].side;
  // This side yields one group, so a build that appended to the old groups would leave two.
  BuildSymbolGroups(side);
  BuildSymbolGroups(side);
  EXPECT_EQ(side.Groups.GetSize(), 1);
}

TEST(SgSymbolGroupsTest, PipeKindsOfConnectionTags) {
  struct Case {
    const wchar_t* tag;
    int kind;
  };
  // The kinds are single bits, so several tags can be combined into one mask. A trailing number
  // does not change the kind (TWK1, TWZ2) and may be absent (RL), but a known beginning is not
  // enough: SW1 gives 128 while SWP1 gives 0, and P1 gives 1024 while PX gives 0.
  const Case cases[] = {{L"TWK1", 8},    {L"TWW", 16},  {L"TWZ2", 32}, {L"VL1", 1},  {L"RL", 2},
                        {L"GAS1", 8192}, {L"P1", 1024}, {L"PX", 0},    {L"SWP1", 0}, {L"RLV_1", 0},
                        {L"S", 0},       {L"", 0},      {L"SW1", 128}, {L"XY", 0}};
  for (const Case& c : cases) EXPECT_EQ(GetConnTagPipeKind(c.tag), c.kind) << CStringA(c.tag).GetString();
}

// Gives each test its own symbol folder on disk and points the process-wide symbol path and file
// manager at it. AddFile writes a file there and registers it, after which a table can be built
// from it.
class SymbolPropsTableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The local static runs AfxWinInit once per process, even if the suite is set up again; the
    // comma expression discards its result.
    static const bool started = (AfxWinInit(), true);
    (void)started;
  }
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the template has to be a writable array.
    char tmpl[] = "/tmp/sgpropsXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    folder = root / "Support" / "Symbol Toolbars" / "Heizung" / "Generator_Heating";
    std::filesystem::create_directories(folder);
    CVexaroVarsMgr::set(L"SYMBOLE_PATH", AfxWindowsPath(root.string()), 0);
    CSymbolFileManager::GetInstance()->Reset();
  }
  // The manager and the variable outlive the fixture, so both are put back before the folder goes;
  // the next test must not meet paths of this one.
  void TearDown() override {
    CSymbolFileManager::GetInstance()->Reset();
    CVexaroVarsMgr::remove(L"SYMBOLE_PATH");
    std::filesystem::remove_all(root);
  }
  void AddFile(const char* name, const std::string& text) {
    const auto path = folder / name;
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before the manager is given the path.
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_TRUE(CSymbolFileManager::GetInstance()->AddFile(AfxWindowsPath(path.string()), nullptr)) << name;
  }

  std::filesystem::path root, folder;
};

TEST_F(SymbolPropsTableTest, PropertiesByBlockName) {
  AddFile("A.inf",
          "Root { Defaults { UseSymbolFactor = \"1\"; Height = \"300\"; }\n"
          " Pages { Page { DisplayName = \"Armaturen\";\n"
          "  Symbol { BlockName = \"H_701\"; Explode = \"1\"; AttrTags = \"VL1:RL1:P1\"; LayerComponent = "
          "\"ARM:X\"; }\n"
          "  Symbol { BlockName = \"S_95\"; AttrTags = \"TWK:TWW\"; }\n"
          "  Symbol { DisplayName = \"ohne Block\"; }\n"
          "  Symbol { BlockName = \"H_PUMPE\"; Height = \"100\"; } } } }\n");
  AddFile("B.inf",
          "Root { Pages { Page { DisplayName = \"Pumpen\";\n"
          "  Symbol { BlockName = \"H_PUMPE\"; Height = \"250\"; UseMedium = \"1\"; AttrTags = \"TWZ1\"; } } } }\n");
  CSymbolPropsTable table;
  table.Build(L"H", L"Generator_Heating");
  // H_701, S_95 and H_PUMPE count; the symbol without a block name gets no entry, and the second
  // H_PUMPE adds none.
  EXPECT_EQ(table.GetCount(), 3);
  const tSymbolProps& valve = table.Lookup(L"H_701");
  EXPECT_EQ(valve.UseSymbolFactor, 1);  // the file's default
  EXPECT_EQ(valve.Height, 300);
  EXPECT_EQ(valve.Explode, 1);
  // VL1, RL1 and P1 add up to 1027.
  EXPECT_EQ(valve.MediaFlags, 1 | 2 | 1024);
  // Of "ARM:X" only the part before the colon is kept.
  EXPECT_EQ(valve.LayerComponent, L"ARM");
  EXPECT_EQ(table.Lookup(L"S_95").MediaFlags, 8);       // never a hot-water consumer
  const tSymbolProps& pump = table.Lookup(L"H_PUMPE");  // the later file holds
  EXPECT_EQ(pump.Height, 250);
  EXPECT_EQ(pump.UseMedium, 1);
  // The later entry replaces the earlier one whole: B.inf has no defaults, so the factor 1 from
  // A.inf does not survive.
  EXPECT_EQ(pump.UseSymbolFactor, 0);
  EXPECT_EQ(pump.MediaFlags, 32);
  // Equal addresses show that unknown names share one empty record.
  EXPECT_EQ(&table.Lookup(L"FEHLT"), &table.Lookup(L"AUCH_NICHT"));
  EXPECT_EQ(table.Lookup(L"FEHLT").Height, 0);

  CSymbolPropsTable otherTrade;
  otherTrade.Build(L"S", L"Generator_Sanitary");
  EXPECT_EQ(otherTrade.GetCount(), 0);
}

}  // namespace
