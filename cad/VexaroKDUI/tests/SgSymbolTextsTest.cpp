// The installer's data blocks under the consumers and the headers above the
// risers, as an independent reader finds them in the saved drawing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "HandScheme.h"
#include "KdUiTestDb.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/arx.h"

using namespace SG;

namespace {

// Rows of the reader's "labels" mode, split at '|'.
std::vector<std::vector<std::string>> Labels(const std::string& file) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(ReadDxfWithEzdxf("labels " + file));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> row;
    std::istringstream fields(line);
    for (std::string f; std::getline(fields, f, '|');) row.push_back(f);
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

// A box block of the width and height, defined in the drawing.
void DefineBox(AcDbDatabase* db, const wchar_t* name, double w, double h) {
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(name);
  AcDbObjectId id;
  ASSERT_EQ(bt->add(id, block), Acad::eOk);
  bt->close();
  const double box[4][4] = {{0, 0, w, 0}, {w, 0, w, h}, {w, h, 0, h}, {0, h, 0, 0}};
  for (const auto& b : box) {
    auto* line = new AcDbLine({b[0], b[1], 0}, {b[2], b[3], 0});
    EXPECT_EQ(block->appendAcDbEntity(line), Acad::eOk);
    line->close();
  }
  block->close();
}

}  // namespace

// Headers: the label "Heizung_Strang" of the installation (20 wide, at 50)
// centred between a riser's pipes (4412.5/4512.5 and 6812.5/6912.5) less
// 500, 100 above the extents' top (the storey section's border at 10100).
// Without a label drawing, a centred text of the name, 2.5 x 50 high.
TEST(SgSymbolTextsTest, RiserHeadersCarryNumberNameAndTemperaturesOrAreTheName) {
  const struct {
    const wchar_t* label;
    bool block;
    bool problem;
  } cases[] = {{L"Heizung_Strang", true, false}, {L"Kein_Label", false, false}, {L"..\\Heizung_Strang", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.label).GetString());
    CWorkingDrawing dwg;
    InitSchemeDrawing();
    HandScheme scheme;
    scheme.filer.Settings.StrangLabel = c.label;
    scheme.filer.GetStrangData(0).Name = L"Nord";
    scheme.filer.GetStrangData(0).VLTemp = 70.0;
    scheme.filer.GetStrangData(0).RLTemp = 55.5;
    scheme.filer.GetStrangData(1).Name = L"Süd";
    scheme.filer.GetStrangData(1).VLTemp = 72.25;
    scheme.filer.GetStrangData(1).RLTemp = 0.0;
    CSgDrawing* drawing = scheme.filer.GetDrawing();
    ASSERT_EQ(drawing->Draw(tSchemeDrawParams(1)), 1) << drawing->LastError().GetString();
    bool named = false;
    for (const CString& p : drawing->Problems()) named = named || p.Find(L"..\\Heizung_Strang") >= 0;
    EXPECT_EQ(named, c.problem);
    std::vector<std::vector<std::string>> want, got;
    if (c.block) {
      want = {{"INSERT", "Heizung_Strang", "3962.5", "10200", "50", "50", "NR=1 NAME=Nord VLT=70 RLT=55.5"},
              {"INSERT", "Heizung_Strang", "6362.5", "10200", "50", "50", "NR=2 NAME=Süd VLT=72.25 RLT=0"}};
    } else {
      want = {{"TEXT", "Nord", "4462.5", "10200", "125", "H_TEXTE_"},
              {"TEXT", "Süd", "6862.5", "10200", "125", "H_TEXTE_"}};
    }
    for (const auto& r : Labels(dwg.Save("headers.dxf")))
      if (r[1] == "Heizung_Strang" || r[1] == "Nord" || r[1] == "Süd") got.push_back(r);
    EXPECT_EQ(got, want);
  }
}

// Data blocks under the two consumers (300 wide, measured as the layout's
// 500; symbol distance 300): the outlet block centred on the consumer, at
// 1400 above the floor build-up (1650 and 4650), as the consumers stand
// lower (2300 and 5300). The installed block is 4 wide: 500 at 125 fits
// 500 + 300 - 25. A block of the drawing 7 wide (875, needs 900 > 800) is
// squeezed by 800 / 900 in x only: 777.778 wide, x = insertion - 388.889.
TEST(SgSymbolTextsTest, ConsumerDataBlocksStandAboveTheFloorSqueezedInXWhenTooWide) {
  const struct {
    double width;  // 0: the installation's label drawing
    const char *scale, *x1, *x2;
  } cases[] = {{0, "125", "2912.5", "5012.5"}, {7, "111.111", "2773.61", "4873.61"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    CWorkingDrawing dwg;
    InitSchemeDrawing();
    if (c.width > 0) DefineBox(dwg.db(), L"Heizung_Ausgang_Handwerker", c.width, 1.2);
    HandScheme scheme;
    CSgDrawing* drawing = scheme.filer.GetDrawing();
    tSchemeDrawParams params(1);
    params.DrawLabels = 1;
    ASSERT_EQ(drawing->Draw(params), 1) << drawing->LastError().GetString();
    for (const CString& p : drawing->Problems()) ADD_FAILURE() << p.GetString();
    std::vector<std::vector<std::string>> got;
    for (const auto& r : Labels(dwg.Save("data.dxf")))
      if (r[1] == "Heizung_Ausgang_Handwerker") got.push_back({r[2], r[3], r[4], r[5]});
    const std::vector<std::vector<std::string>> want = {{c.x1, "3050", c.scale, "125"}, {c.x2, "6050", c.scale, "125"}};
    EXPECT_EQ(got, want);
  }
  // Without the label flag no data block is drawn.
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  HandScheme scheme;
  ASSERT_EQ(scheme.filer.GetDrawing()->Draw(tSchemeDrawParams(1)), 1);
  for (const auto& r : Labels(dwg.Save("none.dxf"))) EXPECT_NE(r[1], "Heizung_Ausgang_Handwerker");
}
