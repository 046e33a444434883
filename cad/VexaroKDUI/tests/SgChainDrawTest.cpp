// The chains of a run drawn: distribution lines from the risers to the
// symbols at their storeys' pipe levels, the riser lines over the heights the
// chains reached, as an independent reader finds them in the saved drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "HandScheme.h"
#include "KdUiTestDb.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/arx.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Curves.h"
#include "cadcommon/Layers.h"
#include "corebase/InstallRoot.h"

using namespace SG;

namespace {

// The hand scheme's two blocks with the heating connection points on their
// lower edges: supply left, return right (block units, scale 1).
void DefineHeatingBlock(AcDbDatabase* db, const wchar_t* name, double w, double h, double tagX,
                        bool withReturn = true) {
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(name);
  AcDbObjectId id;
  ASSERT_EQ(bt->add(id, block), Acad::eOk);
  bt->close();
  const double box[4][4] = {{-w, -h, w, -h}, {w, -h, w, h}, {w, h, -w, h}, {-w, h, -w, -h}};
  for (const auto& b : box) {
    auto* line = new AcDbLine({b[0], b[1], 0}, {b[2], b[3], 0});
    EXPECT_EQ(block->appendAcDbEntity(line), Acad::eOk);
    line->close();
  }
  for (const auto& [tag, x] : {std::make_tuple(L"VL1", -tagX), std::make_tuple(L"RL1", tagX)}) {
    if (!withReturn && tag[0] == L'R') continue;
    auto* def = new AcDbAttributeDefinition({x, -h, 0}, L"", tag, tag);
    EXPECT_EQ(block->appendAcDbEntity(def), Acad::eOk);
    def->close();
  }
  block->close();
}

// The mark: a diagonal of one unit from its insertion point (100 x 100 drawn).
void DefineErrorBlock(AcDbDatabase* db) {
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"Error");
  AcDbObjectId id;
  ASSERT_EQ(bt->add(id, block), Acad::eOk);
  bt->close();
  auto* diagonal = new AcDbLine({0, 0, 0}, {1, 1, 0});
  EXPECT_EQ(block->appendAcDbEntity(diagonal), Acad::eOk);
  diagonal->close();
  block->close();
}

std::vector<std::vector<std::string>> Rows(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string w; words >> w;) row.push_back(w);
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

}  // namespace

TEST(SgChainDrawTest, TheHandSchemesChainsAndRisersAreDrawnAtTheirLevels) {
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  DefineHeatingBlock(dwg.db(), L"H_701", 100, 50, 50);
  DefineHeatingBlock(dwg.db(), L"H_VERBRAUCHER", 150, 100, 100);
  HandScheme scheme;
  CSgDrawing* drawing = scheme.filer.GetDrawing();
  tSchemeDrawParams params;
  params.Mode = 1;
  ASSERT_EQ(drawing->Draw(params), 1) << drawing->LastError().GetString();
  for (const CString& p : drawing->Problems()) ADD_FAILURE() << p.GetString();
  const std::string file = dwg.Save("chains.dxf");
  // handle, start x y, end x y, layer, colour
  std::map<std::string, std::vector<std::vector<double>>> byLayer;
  for (const auto& r : Rows(ReadDxfWithEzdxf("lines " + file)))
    if (r.size() == 7) byLayer[r[5]].push_back({std::stod(r[1]), std::stod(r[2]), std::stod(r[3]), std::stod(r[4])});
  auto has = [&](const char* layer, double x1, double y1, double x2, double y2) {
    for (const auto& l : byLayer[layer])
      if (l == std::vector<double>{x1, y1, x2, y2} || l == std::vector<double>{x2, y2, x1, y1}) return true;
    return false;
  };
  // Levels (part one's storeys, d = 25): below the floor of storey 0 1650 - 25,
  // of storey 1 4650 - 25, of storey 2 7450 - 25; the return 40 lower.
  // Risers: first pipe x 4412.5 and 6812.5, the return 100 to the right,
  // from the lowest to the highest connection of their chains.
  // Fittings of size 20 ("FITSCALE" 20 x unit 1; no line is shorter than
  // 2 x (20 + 1), so none is made smaller) stand at every junction: a bend
  // where a riser meets its storey's line, so each riser is 20 shorter at
  // both ends.
  const double c = 20;
  EXPECT_TRUE(has("H_ZEICHNEN_VL", 4412.5, 1625 + c, 4412.5, 4625 - c));
  EXPECT_TRUE(has("H_ZEICHNEN_RL", 4512.5, 1585 + c, 4512.5, 4585 - c));
  EXPECT_TRUE(has("H_ZEICHNEN_VL", 6812.5, 1625 + c, 6812.5, 7425 - c));
  EXPECT_TRUE(has("H_ZEICHNEN_RL", 6912.5, 1585 + c, 6912.5, 7385 - c));
  // One distribution line per symbol: from the riser, or the symbol before,
  // to the connection (insertion x -/+ half the tag spacing: 100 for the
  // consumer, 50 for the valve) at the storey's level. Each ends at a
  // fitting on both sides (bend at the riser and at the first drop, tee at
  // the drop of the second symbol): 20 shorter at both ends.
  const struct {
    const char* layer;
    double x1, x2, y;
  } runs[] = {{"H_ZEICHNEN_VL", 3062.5, 3762.5, 1625}, {"H_ZEICHNEN_VL", 3762.5, 4412.5, 1625},
              {"H_ZEICHNEN_RL", 3262.5, 3862.5, 1585}, {"H_ZEICHNEN_RL", 3862.5, 4512.5, 1585},
              {"H_ZEICHNEN_VL", 6812.5, 7462.5, 1625}, {"H_ZEICHNEN_VL", 7462.5, 7962.5, 1625},
              {"H_ZEICHNEN_RL", 6912.5, 7562.5, 1585}, {"H_ZEICHNEN_RL", 7562.5, 8062.5, 1585},
              {"H_ZEICHNEN_VL", 4412.5, 5162.5, 4625}, {"H_ZEICHNEN_RL", 4512.5, 5362.5, 4585},
              {"H_ZEICHNEN_VL", 6162.5, 6812.5, 7425}, {"H_ZEICHNEN_RL", 6262.5, 6912.5, 7385}};
  for (const auto& r : runs)
    EXPECT_TRUE(has(r.layer, r.x1 + c, r.y, r.x2 - c, r.y)) << r.layer << " " << r.x1 << " " << r.y;
  // Each connection point drops to its level: a bend at the stub above and
  // at the distribution line below.
  EXPECT_TRUE(has("H_ZEICHNEN_VL", 3062.5, 2200 - c, 3062.5, 1625 + c));
  EXPECT_TRUE(has("H_ZEICHNEN_RL", 5362.5, 5200 - c, 5362.5, 4585 + c));
  EXPECT_TRUE(has("H_ZEICHNEN_RL", 6262.5, 7550 - c, 6262.5, 7385 + c));
  // Per layer: 6 symbols x (stub + drop) = 12, 6 distribution lines, 2 risers;
  // the fittings split none (every junction is at line ends).
  EXPECT_EQ(byLayer["H_ZEICHNEN_VL"].size(), 20u);
  EXPECT_EQ(byLayer["H_ZEICHNEN_RL"].size(), 20u);
  // The riser lines start their line runs; every end is closed: no marks.
  EXPECT_EQ(drawing->m_pipeRuns.size(), 4u);
  EXPECT_TRUE(drawing->m_errorMarkIds.empty());
}

TEST(SgChainDrawTest, AValveWithoutAReturnPointLeavesTheReturnOpenAndMarked) {
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  DefineHeatingBlock(dwg.db(), L"H_701", 100, 50, 50, false);
  DefineHeatingBlock(dwg.db(), L"H_VERBRAUCHER", 150, 100, 100);
  HandScheme scheme;
  CSgDrawing* drawing = scheme.filer.GetDrawing();
  tSchemeDrawParams params;
  params.Mode = 1;
  // Without the error block (an installation without it) the run goes on
  // and says so.
  const std::filesystem::path bare = std::filesystem::temp_directory_path() / ("bare_" + std::to_string(::getpid()));
  std::filesystem::create_directories(bare);
  vxInstall::SetInstallRoot(bare.wstring().c_str());
  const int drawn = drawing->Draw(params);
  vxInstall::SetInstallRoot(nullptr);
  std::filesystem::remove_all(bare);
  ASSERT_EQ(drawn, 1) << drawing->LastError().GetString();
  EXPECT_TRUE(drawing->m_errorMarkIds.empty());
  ASSERT_EQ(drawing->Problems().size(), 1u);
  EXPECT_NE(drawing->Problems()[0].Find(L"Error"), -1) << drawing->Problems()[0].GetString();
  DefineErrorBlock(dwg.db());
  ASSERT_EQ(drawing->Draw(params), 1) << drawing->LastError().GetString();
  EXPECT_TRUE(drawing->Problems().empty());
  // The return chains stop at the valves: storey 0 riser 0 keeps only the
  // consumer's drop (3262.5, 2200 down to 1585), open below; riser 0's
  // return reaches one height (storey 1, 4585) and gets no riser line, so
  // the storey 1 line ends open at the riser's x 4512.5. The valves' chains
  // of riser 1 draw nothing: no return riser there either.
  const std::string file = dwg.Save("open.dxf");
  for (const auto& r : Rows(ReadDxfWithEzdxf("lines " + file))) {
    const bool vertical = r.size() == 7 && r[1] == r[3];
    if (vertical && r[5] == "H_ZEICHNEN_RL") {
      EXPECT_NE(r[1], "4512.5") << "no return riser";
    }
  }
  const auto marks = Rows(ReadDxfWithEzdxf("marks " + file));
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0][1] + " " + marks[0][2], "3262.5 1585");
  EXPECT_EQ(marks[1][1] + " " + marks[1][2], "4512.5 4585");
}

TEST(SgChainDrawTest, OpenEndsGetMarksThatAreFlippedOrHalvedWhereTheyWouldOverlap) {
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  DefineErrorBlock(dwg.db());
  HandScheme scheme;
  CSgDrawing* drawing = scheme.filer.GetDrawing();
  ASSERT_TRUE(drawing->Prepare());
  AcDbObjectId supply, other;
  drawing->GetMediumLayerId(supply, 1, 0, false);
  other = vxLayerUtil::getLayerId(L"A_GSCHNITT_");
  // Three free lines on the supply layer: one end above the other, side by
  // side, diagonal; a T and a corner that close; a line on another layer.
  const double free[3][4] = {{0, 0, 0, 50}, {300, 0, 350, 0}, {600, 0, 650, 50}};
  for (const auto& l : free) tLineSeg({l[0], l[1], 0}, {l[2], l[3], 0}).Draw(supply);
  tLineSeg({1000, 1000, 0}, {1000, 1500, 0}).Draw(supply);
  tLineSeg({1000, 1200, 0}, {1000, 1200, 0}).Draw(other);
  tLineSeg({900, 1000, 0}, {1100, 1000, 0}).Draw(supply);   // T at (1000, 1000), ends at 900 and 1100
  tLineSeg({1000, 1500, 0}, {1200, 1500, 0}).Draw(supply);  // corner at (1000, 1500), end at 1200
  tLineSeg({5000, 0, 0}, {5000, 100, 0}).Draw(other);
  // As in a run: the section preparation rebuilds the line-end index the
  // marks are found by.
  drawing->PrepareSections();
  drawing->DrawErrorMarks();
  const std::string file = dwg.Save("marks.dxf");
  // ezdxf: insertion point and the bounding box of the drawn mark.
  const auto rows = Rows(ReadDxfWithEzdxf("marks " + file));
  const double expected[][6] = {{0, 0, 0, 0, 100, 100},
                                {0, 50, 0, -50, 100, 50},  // above: upside down
                                {300, 0, 300, 0, 400, 100},
                                {350, 0, 250, 0, 350, 100},  // beside: left to right
                                {600, 0, 600, 0, 700, 100},
                                {650, 50, 650, 50, 700, 100},  // diagonal: half
                                {900, 1000, 900, 1000, 1000, 1100},
                                {1100, 1000, 1100, 1000, 1200, 1100},
                                {1200, 1500, 1200, 1500, 1300, 1600}};
  ASSERT_EQ(rows.size(), std::size(expected)) << ReadDxfWithEzdxf("marks " + file);
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 7u);
    EXPECT_EQ(rows[i][0], "Report");
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(std::stod(rows[i][size_t(k) + 1]), expected[i][k], 1e-6) << i << " " << k;
  }
}

// Sections after the fittings: a registered line's section grows through the
// bends into the lines beyond; a section whose main line an earlier one took
// is merged into it and emptied; a marked line inside a section cuts it on
// its main line's side and is used up.
TEST(SgChainDrawTest, SectionsGrowThroughTheFittingsMergeAndAreCutAtMarkedLines) {
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  HandScheme scheme;
  CSgDrawing* drawing = scheme.filer.GetDrawing();
  ASSERT_TRUE(drawing->Prepare());
  AcDbObjectId supply;
  drawing->GetMediumLayerId(supply, 1, 0, false);
  auto line = [&](double x1, double y1, double x2, double y2) {
    tLineSeg s({x1, y1, 0}, {x2, y2, 0});
    EXPECT_TRUE(s.Draw(supply));
    return s.id;
  };
  auto section = [&](const AcDbObjectId& main) {
    tSection s;
    s.PipeType = 1;
    s.MainLine = main;
    s.LineIds = {main};
    s.AddBend90Count = 1;
    drawing->m_sections.push_back(s);
  };
  // A corner: two sections, one pipe.
  const AcDbObjectId a1 = line(0, 0, 500, 0), a2 = line(500, 0, 500, 400);
  // A zigzag of three lines, the middle one marked.
  const AcDbObjectId b1 = line(2000, 0, 2500, 0), b2 = line(2500, 0, 2500, 400), b3 = line(2500, 400, 3000, 400);
  section(a1);
  section(a2);
  section(b1);
  drawing->m_splitLineIds = {b2};
  drawing->InsertFittings();
  drawing->PrepareSections();
  ASSERT_EQ(drawing->m_sections.size(), 3u);
  // Through the bend at (500, 0): both lines; the second section merged in
  // with its bend.
  std::vector<AcDbObjectId> got(drawing->m_sections[0].LineIds.begin(), drawing->m_sections[0].LineIds.end());
  std::sort(got.begin(), got.end());
  std::vector<AcDbObjectId> want{a1, a2};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
  EXPECT_EQ(drawing->m_sections[0].AddBend90Count, 2);
  EXPECT_TRUE(drawing->m_sections[1].LineIds.empty());
  // b1, b2, b3 grown; b2 in the middle cuts the list, b1's side is kept.
  EXPECT_EQ(drawing->m_sections[2].LineIds, (AcDbObjectIdArray{b1}));
  EXPECT_TRUE(drawing->m_splitLineIds.empty());
  (void)b3;
}

// The fitting passes by the riser connection mode: with "StrangConnMode" 2
// a first pass at the registered lines puts a cross tee where four of them
// meet; with 1 the main pass only keeps the crossing free. The smart
// edition draws a marker circle around each tee afterwards.
TEST(SgChainDrawTest, ConnectionModeTwoInsertsCrossTeesAndTheSmartEditionMarksTees) {
  const struct {
    int mode;
    const wchar_t* edition;
    std::vector<std::string> blocks;  // sorted names with their points
    size_t circles;                   // around the tee at (3000, 1000)
  } cases[] = {
      {2, L"", {"FIT_KT 1000 1000", "FIT_T 3000 1000"}, 0},
      {1, L"", {"FIT_T 3000 1000"}, 0},
      {1, L"TessaplanSmart", {"FIT_T 3000 1000"}, 1},
  };
  for (const auto& c : cases) {
    CWorkingDrawing dwg;
    InitSchemeDrawing();
    HandScheme scheme;
    scheme.filer.Settings.StrangConnMode = c.mode;
    scheme.filer.EditionName = c.edition;
    CSgDrawing* drawing = scheme.filer.GetDrawing();
    ASSERT_TRUE(drawing->Prepare());
    AcDbObjectId supply;
    drawing->GetMediumLayerId(supply, 1, 0, false);
    auto line = [&](double x1, double y1, double x2, double y2) {
      tLineSeg s({x1, y1, 0}, {x2, y2, 0});
      EXPECT_TRUE(s.Draw(supply));
      drawing->AddFittingId(s.id);
    };
    // Four lines meeting at (1000, 1000); a T at (3000, 1000).
    line(1000, 1000, 1500, 1000);
    line(1000, 1000, 1000, 1500);
    line(1000, 1000, 500, 1000);
    line(1000, 1000, 1000, 500);
    line(2500, 1000, 3500, 1000);
    line(3000, 1000, 3000, 1500);
    drawing->InsertFittings();
    const std::string file = dwg.Save("fitpasses.dxf");
    std::vector<std::string> blocks;
    for (const auto& r : Rows(ReadDxfWithEzdxf("inserts " + file)))
      if (r.size() >= 4 && r[1].rfind("FIT_", 0) == 0) blocks.push_back(r[1] + " " + r[2] + " " + r[3]);
    std::sort(blocks.begin(), blocks.end());
    EXPECT_EQ(blocks, c.blocks) << c.mode << " " << CStringA(c.edition).GetString();
    size_t circles = 0;
    for (const auto& r : Rows(ReadDxfWithEzdxf("circles " + file)))
      if (r.size() == 5 && r[1] == "3000" && r[2] == "1000") ++circles;
    EXPECT_EQ(circles, c.circles) << c.mode << " " << CStringA(c.edition).GetString();
  }
}
