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
#include "cadcommon/Blocks.h"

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

namespace {

// A box block of 200 x 100 around its insertion point, referenced at (1000, 1000).
AcDbObjectId DrawnBox(AcDbDatabase* db) {
  DefineBox(db, L"Kasten", 200, 100);
  auto* ref = new AcDbBlockReference(AcGePoint3d(900, 950, 0), getBlockDefId(L"Kasten"));
  return ObjektEinfuegen(ref);
}

// The block of the name with one attribute definition of the tag at (0, 0).
void DefineTagged(AcDbDatabase* db, const wchar_t* name, double w, double h, const wchar_t* tag) {
  DefineBox(db, name, w, h);
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, getBlockDefId(name), AcDb::kForWrite), Acad::eOk);
  auto* def = new AcDbAttributeDefinition({0.5, 0.5, 0}, L"", tag, tag);
  def->setHeight(0.5);
  EXPECT_EQ(block->appendAcDbEntity(def), Acad::eOk);
  def->close();
  block->close();
}

}  // namespace

// Stations, buffers and gas meters beside a drawn box (900..1100, 950..1050):
// stations and buffers centred 100 above it at 125 x 0.7; a gas meter's block
// (1 high) 50 below it, its height at 125 further down. A station block
// without "NAME" is drawn with its other attributes empty and the gap told.
TEST(SgSymbolTextsTest, StationBufferAndGasBlocksStandAtTheirSymbolsAndAMissingAttributeIsTold) {
  const struct {
    int type;
    const wchar_t* block;
    const wchar_t* tag;
    double x, y, scale;
    const char* attributes;
    bool told;
  } cases[] = {{SymStation, L"WoSt_Handwerker", L"NAME", 1000, 1150, 87.5, "NAME=Wohnungsstation", false},
               {SymFreshWaterStation, L"WoSt_Handwerker", L"NAME", 1000, 1150, 87.5, "NAME=Frischwasserstation", false},
               {SymStation, L"WoSt_Handwerker", L"TITEL", 1000, 1150, 87.5, "TITEL=", true},
               {SymBufferTank, L"Pufferspeicher_Handwerker", L"INHALT", 1000, 1150, 87.5, "INHALT=", false},
               {SymGasMeter, L"vxGasZaehler", L"ZAEHLER", 1000, 950 - 50 - 125, 125, "ZAEHLER=", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    CWorkingDrawing dwg;
    InitSchemeDrawing();
    HandScheme scheme;
    CSgDrawing* drawing = scheme.filer.GetDrawing();
    ASSERT_EQ(drawing->Draw(tSchemeDrawParams(1)), 1) << drawing->LastError().GetString();
    DefineTagged(dwg.db(), c.block, 2, 1, c.tag);
    tSymbol symbol;
    symbol.Type = c.type;
    symbol.Draw.ObjectId = DrawnBox(dwg.db());
    const size_t problems = drawing->Problems().size();
    AcDbObjectId block;
    drawing->InsertSymbolDataBlock(block, &symbol, 0, FALSE);
    ASSERT_FALSE(block.isNull());
    EXPECT_EQ(drawing->Problems().size() > problems, c.told);
    std::vector<std::string> got;
    for (const auto& r : Labels(dwg.Save("blocks.dxf")))
      if (r[0] == "INSERT" && CString(r[1].c_str()) == c.block) got = {r[2], r[3], r[4], r.size() > 6 ? r[6] : ""};
    std::ostringstream x, y, s;
    x << c.x;
    y << c.y;
    s << c.scale;
    EXPECT_EQ(got, (std::vector<std::string>{x.str(), y.str(), s.str(), c.attributes}));
  }
}

// A water heater on the right of its riser: its nested tank block (a box
// 200 x 100 at 900..1100, 950..1050) carries the data block at its middle
// in x and 80 % up (1000, 1030) at 125 x 0.8; three text lines fill TXT1 to
// TXT3 of a block with four; the safety group "s_4715d" referenced at
// (2000, 500) gets the R variant 50 right of it and 120 above (2050, 620).
// A block with TXT1 only takes the first line and stops.
TEST(SgSymbolTextsTest, AWaterHeaterFillsItsTextLinesAndPlacesItsSafetyGroup) {
  const struct {
    int tags;
    const char* attributes;
  } cases[] = {{4, "TXT1=Speicher 300 l TXT2=Pumpe TXT3=Regler TXT4="}, {1, "TXT1=Speicher 300 l"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tags);
    CWorkingDrawing dwg;
    InitSchemeDrawing();
    HandScheme scheme;
    CSgDrawing* drawing = scheme.filer.GetDrawing();
    ASSERT_EQ(drawing->Draw(tSchemeDrawParams(1)), 1) << drawing->LastError().GetString();
    DefineBox(dwg.db(), L"Trinkwasser_Wassererwaermer_Handwerker", 2, 1);
    AcDbBlockTableRecord* def = nullptr;
    ASSERT_EQ(acdbOpenObject(def, getBlockDefId(L"Trinkwasser_Wassererwaermer_Handwerker"), AcDb::kForWrite),
              Acad::eOk);
    for (int i = 1; i <= c.tags; ++i) {
      CString tag;
      tag.Format(L"TXT%i", i);
      auto* a = new AcDbAttributeDefinition({0.1, 1.0 - 0.2 * i, 0}, L"", tag, tag);
      a->setHeight(0.15);
      EXPECT_EQ(def->appendAcDbEntity(a), Acad::eOk);
      a->close();
    }
    def->close();
    DefineBox(dwg.db(), L"Trinkwasser_Sicherheitsarmatur_R", 1, 1);
    DefineBox(dwg.db(), L"X_TE_SIB_V", 200, 100);
    DefineBox(dwg.db(), L"s_4715d", 10, 10);
    tSymbol heater;
    heater.Type = SymWaterHeater;
    heater.Draw.Pos = tSymbolPos(0, 0, 1, 0);
    heater.GetData<tTextData>(true)->Text = L"Speicher 300 l\r\nPumpe\r\nRegler";
    heater.Draw.DrawData = std::make_unique<tSymbolDrawData>();
    heater.Draw.DrawData->entityIds.push_back(
        ObjektEinfuegen(new AcDbBlockReference(AcGePoint3d(2000, 500, 0), getBlockDefId(L"s_4715d"))));
    heater.Draw.DrawData->entityIds.push_back(
        ObjektEinfuegen(new AcDbBlockReference(AcGePoint3d(900, 950, 0), getBlockDefId(L"X_TE_SIB_V"))));
    AcDbObjectId block;
    drawing->InsertSymbolDataBlock(block, &heater, 0, FALSE);
    ASSERT_FALSE(block.isNull());
    std::vector<std::vector<std::string>> got;
    for (const auto& r : Labels(dwg.Save("heater.dxf")))
      if (r[0] == "INSERT" && r[1].rfind("Trinkwasser_", 0) == 0) got.push_back(r);
    const std::vector<std::vector<std::string>> want = {
        {"INSERT", "Trinkwasser_Wassererwaermer_Handwerker", "1000", "1030", "100", "100", c.attributes},
        {"INSERT", "Trinkwasser_Sicherheitsarmatur_R", "2050", "620", "125", "125"}};
    EXPECT_EQ(got, want);
  }
}
