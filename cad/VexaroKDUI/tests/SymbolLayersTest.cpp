// Symbol parts onto the framework layers: the trade of a medium layer, the
// category of a part, layer "0", the block-definition form and the symbol
// components.
#include <gtest/gtest.h>

#include "KdUiTestDb.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SymbolLayers.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Layers.h"

namespace {

// Puts block references and lines on medium layers, lets the layer functions move them, and reads
// the resulting layer names back through LayerOf. Everything happens in one working drawing, and
// the list of media filled by the first assignment is handed on to the block-definition call, so
// the later count depends on the earlier steps. Block supplies empty definitions, which leaves the
// name as their only difference.
AcDbObjectId Block(const wchar_t* name) {
  auto* record = new AcDbBlockTableRecord();
  record->setName(name);
  return BlockDefEinfuegen(record);
}

// The name is copied out before the entity is closed, as the pointer must not be used afterwards.
CString LayerOf(const AcDbObjectId& id) {
  AcDbEntity* e = nullptr;
  EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
  const CString name = vxLayerUtil::getLayername(e->layerId());
  e->close();
  return name;
}

TEST(SymbolLayersTest, PartsGoToTheLayerOfTheirTradeCategoryAndMedium) {
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  // The lookup is case-sensitive: "TWK" belongs to trade S, while "twk" gives an empty trade just
  // like the unknown "X".
  for (const auto& [medium, trade] : {std::pair{L"TWK", L"S"},
                                      {L"TWKR", L"S"},
                                      {L"RL", L"H"},
                                      {L"VLK", L"K"},
                                      {L"GAS", L"G"},
                                      {L"twk", L""},
                                      {L"X", L""}})
    EXPECT_EQ(getTradeOfMedium(medium), trade) << CString(medium).GetString();

  const AcDbObjectId twk = vxLayerUtil::getLayerId(L"TWK"), twke = vxLayerUtil::getLayerId(L"TWKE");
  // The reference to "Dose" is expected with the plain lines under ZEICHNEN, the one to "S_VALVE"
  // under SYMBOLE.
  const AcDbObjectId dose = Block(L"Dose"), valve = Block(L"S_VALVE");
  auto on = [&](AcDbEntity* e, const AcDbObjectId& layer) {
    e->setLayer(layer);
    return dwg.Add(e);
  };
  // Receives the parts found on layer "0", which names no medium to derive a layer from.
  const AcDbObjectId target = vxLayerUtil::getLayerId(L"ZIEL");
  AcDbObjectIdArray ids = {on(new AcDbBlockReference(AcGePoint3d(), dose), twk),
                           on(new AcDbBlockReference(AcGePoint3d(), valve), twk),
                           on(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)), twk),
                           on(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)), twke),
                           on(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)), vxLayerUtil::getLayerId(L"0"))};
  AcDbObjectIdArray media;
  assignFrameworkLayers(ids, &target, media);
  const CString drawing = FrameworkHelpers::GetLayerNameFor(L"S", L"ZEICHNEN", L"TWK", true);
  const CString symbols = FrameworkHelpers::GetLayerNameFor(L"S", L"SYMBOLE", L"TWK", true);
  // If both categories gave the same name, the checks below could not tell them apart.
  EXPECT_NE(drawing, symbols);
  EXPECT_EQ(LayerOf(ids[0]), drawing);
  EXPECT_EQ(LayerOf(ids[1]), symbols);
  EXPECT_EQ(LayerOf(ids[2]), drawing);
  EXPECT_EQ(LayerOf(ids[3]), L"TWKE");  // four characters: not a medium layer here
  EXPECT_EQ(LayerOf(ids[4]), L"ZIEL");
  // Three parts lay on TWK, yet the medium is listed once.
  ASSERT_EQ(media.size(), 1u);
  EXPECT_EQ(media[0], twk);

  // In a block definition "TWKE" moves, layer "0" and "TWK_X" stay.
  const AcDbObjectId def = Block(L"H_TEIL");
  AcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, def, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId a, b, c;
  for (auto [id, layer] : {std::pair{&a, L"TWKE"}, {&b, L"0"}, {&c, L"TWK_X"}}) {
    auto* line = new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0));
    line->setLayer(vxLayerUtil::getLayerId(layer));
    record->appendAcDbEntity(*id, line);
    line->close();
  }
  // The record and its lines must be closed before the next call, since an object open for write
  // cannot be opened a second time.
  record->close();
  assignFrameworkLayersInBlock(L"H_TEIL", media);
  EXPECT_EQ(LayerOf(a), FrameworkHelpers::GetLayerNameFor(L"S", L"ZEICHNEN", L"TWKE", true));
  // By the CAD rule, parts on layer "0" of a definition take the layer of the reference, so moving
  // them would break that.
  EXPECT_EQ(LayerOf(b), L"0");
  EXPECT_EQ(LayerOf(c), L"TWK_X");
  // Moving the TWKE line has added nothing to the list.
  EXPECT_EQ(media.size(), 1u);

  // A symbol component after "SYMBOLE", once.
  EXPECT_TRUE(ensureSymbolComponent(L"SYPumpe", dwg.db()));
  EXPECT_TRUE(ensureSymbolComponent(L"SYPumpe", dwg.db()));
  const AcDbObjectId made = vxKomponentenManager::instance()->getAtDictkuerzel(L"SYPumpe");
  // The eight characters are the blank, both brackets and "Pumpe", the component's name without
  // its "SY".
  EXPECT_EQ(vxKomponentenManager::instance()->getBezeichnung(made).Right(8), L" (Pumpe)");
}

}  // namespace
