// A drinking-water scheme of the tests over its memory host, drawn into its
// own working drawing: symbols put by block name, the drawing prepared as a
// run prepares it, and small component blocks defined in the drawing.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "KdUiTestDb.h"
#include "MemoryHost.h"
#include "SgDrawingSanitary.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/arx.h"
#include "cadcommon/Entities.h"

struct WaterScheme : CHostedScheme {
  CWorkingDrawing dwg;
  std::unique_ptr<CSgDrawingSanitary> drawing;
  explicit WaterScheme(int storeys = 1, int risers = 1, int maxPipeType = 32)
      : CHostedScheme(SG::NetSanitary, storeys, risers) {
    for (int s = 0; s < storeys; ++s) filer.GetStorey(s).Height = 3000;
    for (int r = 0; r < risers; ++r) filer.GetStrangData(r).MaxPipeType = maxPipeType;
  }
  void Put(int storey, int riser, int side, const wchar_t* block) {
    SG::tSymbol s;
    s.SetBlockName(block);
    filer.GetStorey(storey).GetStrang(riser).Sides[side].Symbols.Append(s);
  }
  SG::tSymbol& At(int storey, int riser, int side, int k) {
    return filer.GetStorey(storey).GetStrang(riser).Sides[side].Symbols[k];
  }
  CSgDrawingSanitary& Drawing() {
    InitSchemeDrawing();
    drawing = std::make_unique<CSgDrawingSanitary>(&filer);
    drawing->Init();
    EXPECT_TRUE(drawing->Prepare());
    drawing->AssignStrangPipeLayers();
    return *drawing;
  }
  // A component of the row: 4 x 3 block units with cold inlet and outlet at its ends.
  void DefineComponent(const wchar_t* name) {
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(dwg.db()->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(name);
    AcDbObjectId id;
    ASSERT_EQ(bt->add(id, block), Acad::eOk);
    bt->close();
    auto* line = new AcDbLine({-2, 0, 0}, {2, 0, 0});
    EXPECT_EQ(block->appendAcDbEntity(line), Acad::eOk);
    line->close();
    for (const auto& [tag, x] : {std::make_pair(L"KW1", -2.0), std::make_pair(L"KW2", 2.0)}) {
      auto* def = new AcDbAttributeDefinition({x, 0, 0}, L"", tag, tag);
      EXPECT_EQ(block->appendAcDbEntity(def), Acad::eOk);
      def->close();
    }
    block->close();
  }
  // The inserted components of the row: name and x, in drawing order.
  std::vector<std::pair<CString, double>> Row() {
    std::vector<std::pair<CString, double>> row;
    for (const AcDbObjectId& id : ModelSpaceIds(dwg.db())) {
      AcDbBlockReference* ref = nullptr;
      if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
      row.emplace_back(CString(getBlockname(id)), ref->position().x);
      ref->close();
    }
    return row;
  }
};
