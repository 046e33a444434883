// The gas and sewerage schemes: their symbol checks as tables of small
// schemes, levels worked by hand on three storeys of 3000 with 200 ceilings
// (floor of storey 0 at 1500, its ceiling underside at 4300), the meter
// group block names composed by hand, and the label data records as they
// stand on the entities.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KdUiTestDb.h"
#include "MemoryHost.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawingGas.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/arx.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Handles.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/LogCapture.h"

using namespace SG;

namespace {

template <class Drawing>
struct NetScheme : CHostedScheme {
  CWorkingDrawing dwg;
  std::unique_ptr<Drawing> drawing;
  NetScheme(ENetType net, int storeys, int risers) : CHostedScheme(net, storeys, risers) {
    for (int s = 0; s < storeys; ++s) filer.GetStorey(s).Height = 3000;
    for (int r = 0; r < risers; ++r) filer.GetStrangData(r).MaxPipeType = net == NetGas ? 8192 : 128;
  }
  tSymbol& Put(int storey, int riser, int side, const wchar_t* block) {
    tSymbol s;
    s.SetBlockName(block);
    tSymbolList& list = filer.GetStorey(storey).GetStrang(riser).Sides[side].Symbols;
    list.Append(s);
    return list[list.GetSize() - 1];
  }
  Drawing& Draw() {
    InitSchemeDrawing();
    drawing = std::make_unique<Drawing>(&filer);
    drawing->Init();
    EXPECT_TRUE(drawing->Prepare());
    drawing->AssignStrangPipeLayers();
    return *drawing;
  }
};
using GasScheme = NetScheme<CSgDrawingGas>;
using SewerScheme = NetScheme<CSgDrawingSewerage>;

std::string Pos(const tSymbolPos& p) {
  char b[64];
  std::snprintf(b, sizeof b, "(%d %d %d %d)", p.StoreyInd, p.StrangInd, p.Side, p.Id);
  return b;
}

// The items of the record of the application on the entity: "code:value".
std::vector<std::string> Record(const AcDbObjectId& id, const wchar_t* app) {
  std::vector<std::string> out;
  AcDbObject* o = nullptr;
  if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return out;
  resbuf* rb = o->xData(app);
  o->close();
  for (resbuf* r = rb; r; r = r->rbnext) {
    std::string v;
    switch (acdbRbValueKind(r->restype)) {
      case RTSHORT: v = std::to_string(r->resval.rint); break;
      case RTLONG: v = std::to_string(r->resval.rlong); break;
      case RTREAL: {
        char b[32];
        std::snprintf(b, sizeof b, "%g", r->resval.rreal);
        v = b;
        break;
      }
      default: v = r->resval.rstring ? std::string(CStringA(r->resval.rstring).GetString()) : ""; break;
    }
    out.push_back(std::to_string(r->restype) + ":" + v);
  }
  if (rb) acutRelRb(rb);
  return out;
}

const wchar_t* const kOrder = L"Diese Symbolreihenfolge kann nicht gezeichnet werden.";
const wchar_t* const kNoMain = L"Es fehlt eine Hauptabsperreinrichtung (HAE).";

TEST(SgGas, SymbolChecks) {
  struct Case {
    const char* what;
    int risers;
    std::function<void(GasScheme&)> build;
    const wchar_t* message;  // null: passes
    tSymbolPos pos;
  } cases[] = {
      {"no main shut-off device", 1, [](GasScheme& s) { s.Put(1, 0, 1, L"G_AH"); }, kNoMain, tSymbolPos()},
      {"one main shut-off device", 1, [](GasScheme& s) { s.Put(0, 0, 1, L"G_HAE"); }, nullptr, tSymbolPos()},
      {"two main shut-off devices", 2,
       [](GasScheme& s) {
         s.Put(0, 0, 1, L"G_HAE");
         s.Put(0, 1, 1, L"G_HAE");
       },
       L"Es wird nur eine Hauptabsperreinrichtung unterstützt.", tSymbolPos(0, 1, 1, 0)},
      {"two multi gas meters on one riser", 1,
       [](GasScheme& s) {
         s.Put(0, 0, 1, L"G_HAE");
         s.Put(1, 0, 0, L"MultiGasMeter");
         s.Put(2, 0, 0, L"MultiGasMeter");
       },
       L"Doppeltes Symbol an einem Strang.", tSymbolPos(2, 0, 0, 0)},
      {"entry, meter, main device in order", 1,
       [](GasScheme& s) {
         s.Put(0, 0, 0, L"OutsideBuilding");
         s.Put(0, 0, 0, L"GasMeter");
         s.Put(0, 0, 0, L"G_HAE");
       },
       nullptr, tSymbolPos()},
      {"a valve between entry and meter", 1,
       [](GasScheme& s) {
         s.Put(0, 0, 0, L"OutsideBuilding");
         s.Put(0, 0, 0, L"G_AH");
         s.Put(0, 0, 0, L"GasMeter");
         s.Put(0, 0, 0, L"G_HAE");
       },
       kOrder, tSymbolPos(0, 0, 0, 0)},
      {"main device before the meter", 1,
       [](GasScheme& s) {
         s.Put(0, 0, 0, L"OutsideBuilding");
         s.Put(0, 0, 0, L"G_HAE");
         s.Put(0, 0, 0, L"GasMeter");
       },
       kOrder, tSymbolPos(0, 0, 0, 0)},
      {"entry without meter", 1,
       [](GasScheme& s) {
         s.Put(0, 0, 0, L"OutsideBuilding");
         s.Put(0, 0, 0, L"G_HAE");
       },
       L"HAE oder Gaszähler wurde nicht angegeben.", tSymbolPos(0, 0, 0, 0)},
      {"liquid-gas container last after the main device", 1,
       [](GasScheme& s) {
         s.Put(0, 0, 0, L"G_HAE");
         s.Put(0, 0, 0, L"G_FLUEBEH1_TRF");
       },
       nullptr, tSymbolPos()},
      {"liquid-gas container without its device", 2,
       [](GasScheme& s) {
         s.Put(0, 0, 1, L"G_HAE");
         s.Put(0, 1, 1, L"G_FLUEBEH1_TRF");
       },
       kNoMain, tSymbolPos(0, 1, 1, 0)},
      {"liquid-gas container not last", 1,
       [](GasScheme& s) {
         s.Put(0, 0, 0, L"G_HAE");
         s.Put(0, 0, 0, L"G_FLUEBEH1_TRF");
         s.Put(0, 0, 0, L"G_AH");
       },
       kOrder, tSymbolPos(0, 0, 0, 1)},
      {"two liquid-gas containers on one side", 1,
       [](GasScheme& s) {
         s.Put(0, 0, 0, L"G_HAE");
         s.Put(0, 0, 0, L"G_FLUEBEH1_TRF");
         s.Put(0, 0, 0, L"G_FLUEBEH2_TRF");
       },
       kOrder, tSymbolPos(0, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    GasScheme s(NetGas, 3, c.risers);
    c.build(s);
    CSgDrawingGas& d = s.Draw();
    CString message;
    tSymbolPos pos;
    const BOOL ok = d.CheckSymbols(message, pos);
    if (!c.message) {
      EXPECT_TRUE(ok) << c.what << ": " << CStringA(message).GetString();
      continue;
    }
    EXPECT_FALSE(ok) << c.what;
    EXPECT_EQ(message, CString(c.message)) << c.what;
    EXPECT_TRUE(pos == c.pos) << c.what << ": " << Pos(pos);
  }
}

TEST(SgGas, MeterGroupWithoutItsBlockFileStopsTheCheck) {
  GasScheme s(NetGas, 1, 1);
  s.Put(0, 0, 0, L"G_HAE");
  tSymbol& meter = s.Put(0, 0, 1, L"GasMeter");
  tGasMeterData* data = meter.GetData<tGasMeterData>(true);
  ASSERT_TRUE(data);
  // A connection form of its own: its shut-off device "G_" + "_GS" is not shipped.
  const int values[6] = {1, 2, 2, 0, 1, 0};
  for (int i = 0; i < 6; ++i) data->Values[i] = values[i];
  CSgDrawingGas& d = s.Draw();
  CString message;
  tSymbolPos pos;
  EXPECT_FALSE(d.CheckSymbols(message, pos));
  EXPECT_NE(message.Find(L"Der Block der Gaszählergruppe fehlt: "), -1) << CStringA(message).GetString();
  EXPECT_NE(message.Find(L"G__GS.dwg"), -1) << CStringA(message).GetString();
  EXPECT_TRUE(pos == tSymbolPos(0, 0, 1, 0)) << Pos(pos);
}

// Names composed by hand from the rule: pipe form, corner/ceiling (corner
// when vertical), shut-off kind, regulator, second valve, vertical.
TEST(SgGas, MeterGroupBlockNames) {
  struct Case {
    int g[6];
    BOOL vertical;
    const wchar_t* name;
  } cases[] = {
      {{0, 1, 0, 0, 0, 0}, FALSE, L"EINROHR_ECK_TAE.dwg"},
      {{1, 1, 0, 0, 0, 0}, FALSE, L"ZWEIROHR_ECK_TAE.dwg"},
      {{0, 2, 1, 0, 0, 0}, FALSE, L"EINROHR_DG_GS.dwg"},
      {{1, 2, 1, 1, 1, 1}, FALSE, L"ZWEIROHR_DG_GS_DRG_GS_2V.dwg"},
      {{0, 1, 1, 0, 1, 0}, FALSE, L"EINROHR_DG_TAE_DRG.dwg"},
      {{0, 1, 1, 0, 1, 0}, TRUE, L"EINROHR_ECK_TAE_DRG_VERT.dwg"},
      {{1, 0, 0, 1, 0, 1}, TRUE, L"ZWEIROHR_ECK_2V_VERT.dwg"},
      {{0, 0, 2, 0, 0, 0}, FALSE, L"EINROHR.dwg"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CSgDrawingGas::GasMeterBlockFile(c.g, c.vertical), CString(c.name)) << CStringA(c.name).GetString();
  EXPECT_EQ(CSgDrawingGas::ShutOffBlockName(0, 1), L"G_AEH_TAE");
  EXPECT_EQ(CSgDrawingGas::ShutOffBlockName(1, 2), L"G_AH_GS");
  EXPECT_EQ(CSgDrawingGas::ShutOffBlockName(3, 0), L"G_");
}

// The riser's two pipe positions lie 70 apart per storey.
TEST(SgGas, SpreadOfSeventyPerStorey) {
  for (const auto& [storeys, spread] : {std::pair{3, 210.0}, std::pair{1, 70.0}}) {
    GasScheme s(NetGas, storeys, 1);
    s.Put(0, 0, 1, L"G_HAE");
    CSgDrawingGas& d = s.Draw();
    d.LayoutScheme();
    const tStrangData& riser = s.filer.GetStrangData(0);
    EXPECT_DOUBLE_EQ(riser.Draw.PipeX[1] - riser.Draw.PipeX[0], spread) << storeys;
  }
}

// The points of a drawn block reference in world coordinates, by tag.
std::map<std::string, AcGePoint3d> BlockPoints(const AcDbObjectId& id) {
  std::map<std::string, AcGePoint3d> out;
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return out;
  const AcDbObjectIdArray attributes = ref->attributeIds();
  ref->close();
  for (const AcDbObjectId& a : attributes) {
    AcDbAttribute* attribute = nullptr;
    if (acdbOpenObject(attribute, a, AcDb::kForRead) != Acad::eOk) continue;
    out[CStringA(attribute->tag()).GetString()] = attribute->position();
    attribute->close();
  }
  return out;
}
std::string BlockName(const AcDbObjectId& id) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return "";
  const AcDbObjectId def = ref->blockTableRecord();
  ref->close();
  return CStringA(getBlockname(def)).GetString();
}
bool Meets(const std::map<std::string, AcGePoint3d>& a, const std::map<std::string, AcGePoint3d>& b) {
  for (const auto& [ta, pa] : a)
    for (const auto& [tb, pb] : b)
      if (pa.distanceTo(pb) < 1e-6) return true;
  return false;
}

// A meter of a riser side assembled from its parts, each inlet on the
// outlet before; its gas record: the first device's inlet, the group's outlet.
TEST(SgGas, MeterAssembledFromItsParts) {
  struct Case {
    const char* what;
    int side;
    int g[6];
    std::vector<std::string> blocks;
    const char* outlet;  // the point of the last block that is record 1
  } cases[] = {
      // One-pipe, corner, thermal: entered at the meter's P1 on side 1.
      {"one-pipe right", 1, {0, 1, 0, 0, 0, 0}, {"G_AEH_TAE", "G_GZE"}, "P2"},
      // The same on side 0 is entered at P2 and left at P1.
      {"one-pipe left", 0, {0, 1, 0, 0, 0, 0}, {"G_AEH_TAE", "G_GZE"}, "P1"},
      // Two-pipe, straight, flow monitor, regulator with flow monitor, second valve.
      {"two-pipe full", 1, {1, 2, 1, 1, 1, 1}, {"G_AH_GS", "G_DRG_GS", "G_GZZ", "G_AH"}, "G_1"},
      {"regulator without flow monitor", 0, {0, 0, 0, 0, 1, 0}, {"G_AEH", "G_DRG", "G_GZE"}, "P1"},
      {"corner with second valve", 1, {0, 1, 0, 1, 0, 0}, {"G_AEH_TAE", "G_GZE", "G_AEH"}, "G_1"},
  };
  for (const Case& c : cases) {
    GasScheme s(NetGas, 2, 1);
    s.Put(0, 0, 0, L"G_HAE");
    tSymbol& meter = s.Put(1, 0, c.side, L"GasMeter");
    std::copy(std::begin(c.g), std::end(c.g), meter.GetData<tGasMeterData>(true)->Values);
    CSgDrawingGas& d = s.Draw();
    CString message;
    tSymbolPos pos;
    ASSERT_TRUE(d.CheckSymbols(message, pos)) << c.what << CStringA(message).GetString();
    d.LayoutScheme();
    meter.Draw.InsertPoint = AcGePoint3d(5000, 6000, 0);
    CSgGasMeter* group = GetGasMeter(meter.Draw);
    ASSERT_TRUE(group);
    group->SetDrawing(&d, &meter);
    ASSERT_TRUE(group->Draw(&meter, nullptr)) << c.what;
    std::vector<std::string> names;
    for (const AcDbObjectId& id : group->entityIds) names.push_back(BlockName(id));
    EXPECT_EQ(names, c.blocks) << c.what;
    for (size_t i = 1; i < group->entityIds.size(); ++i)
      EXPECT_TRUE(Meets(BlockPoints(group->entityIds[i - 1]), BlockPoints(group->entityIds[i]))) << c.what << " " << i;
    const SgDraw::tArmature::tMedium* m = group->FindMedium(8192);
    ASSERT_TRUE(m && m->attrConns.Records.size() == 2) << c.what;
    // Record 0: the first device's inlet, where the pipe from the riser comes in.
    EXPECT_TRUE(m->attrConns.Records[0]->Pos.isEqualTo(BlockPoints(group->entityIds.front())["G_1"])) << c.what;
    EXPECT_TRUE(m->attrConns.Records[1]->Pos.isEqualTo(BlockPoints(group->entityIds.back())[c.outlet])) << c.what;
    EXPECT_TRUE(meter.Draw.ObjectId == m->mainObjectId && BlockName(m->mainObjectId).rfind("G_GZ", 0) == 0) << c.what;
    // The regulator stands turned by a quarter; a second corner device is mirrored the other way.
    std::vector<double> xScales;
    for (const AcDbObjectId& id : group->entityIds) {
      AcDbBlockReference* ref = nullptr;
      ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
      const double rotation = ref->rotation();
      // (a mirrored reference may stand with its normal turned instead)
      xScales.push_back(ref->scaleFactors().sx * ref->normal().z);
      ref->close();
      if (BlockName(id).rfind("G_DRG", 0) == 0) {
        EXPECT_NEAR(std::remainder(rotation + M_PI / 2, 2 * M_PI), 0.0, 1e-9);
      }
    }
    if (c.g[2] == 0 && c.g[3]) {
      EXPECT_LT(xScales.front() * xScales.back(), 0.0) << c.what;
    }
    EXPECT_FALSE(meter.Draw.BlockExtents.isEmpty()) << c.what;
  }
  // Without its data the symbol draws nothing.
  GasScheme s(NetGas, 2, 1);
  tSymbol& bare = s.Put(1, 0, 1, L"GasMeter");
  CSgDrawingGas& d = s.Draw();
  CSgGasMeter group;
  group.SetDrawing(&d, &bare);
  EXPECT_FALSE(group.Draw(&bare, nullptr));
  EXPECT_TRUE(group.entityIds.empty());
}

// Beside the building entry a meter stands 1000 above its storey's floor, or
// 1200 above the ceiling underside in a storey below ground (negative height).
TEST(SgGas, MeterBesideTheBuildingEntry) {
  for (const int height : {3000, -3000}) {
    GasScheme s(NetGas, 2, 1);
    s.filer.GetStorey(0).Height = height;
    s.Put(0, 0, 1, L"OutsideBuilding");
    s.Put(0, 0, 1, L"GasMeter");
    s.Put(0, 0, 1, L"G_HAE");
    tSymbolList& side = s.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols;
    const tSymbol& entry = side[0];
    tSymbol& meter = side[1];
    meter.GetData<tGasMeterData>(true)->Values[1] = 1;
    CSgDrawingGas& d = s.Draw();
    d.LayoutScheme();
    const tStorey& storey = s.filer.GetStorey(0);
    const double expected = height < 0 ? storey.Draw.Levels[2] + 1200 : storey.Draw.Levels[0] + 1000;
    CSgGasMeter group;
    group.SetDrawing(&d, &meter);
    ASSERT_TRUE(group.Draw(&meter, &entry)) << height;
    EXPECT_DOUBLE_EQ(meter.Draw.InsertPoint.y, expected) << height;
  }
}

// The reals of a symbol's data ("code:value" lines, codes 1040 to 1042) are read whole: one that is
// no number is named with the symbol's block and the code, and the symbol gets no data at all
// (before, "abc" was written as 0, "0.5abc" as 0.5 and "1,5" as 1). A real may be negative.
TEST(SgGas, SymbolDataRealsAreReadWhole) {
  GasScheme s(NetGas, 1, 1);
  CSgDrawingGas& d = s.Draw();
  const struct {
    const wchar_t* real;
    const char* written;  // the real as the record holds it; null: no record
    const char* why;      // the refusal; null: none
  } cases[] = {
      {L"2.5", "1040:2.5", nullptr},
      {L"-1", "1040:-1", nullptr},
      {L"1e300", "1040:1e+300", nullptr},
      {L"abc", nullptr, "not a number"},
      {L"0.5abc", nullptr, "not a number"},
      {L"1,5", nullptr, "a decimal comma (a decimal point is needed)"},
      {L"nan", nullptr, "not a finite number"},
  };
  double y = 0.0;
  for (const auto& k : cases) {
    tSymbol symbol;
    symbol.BlockName = L"G_HAE";
    symbol.xData = CString(L"1001:VX_GAS_BT\r\n1071:3\r\n1040:") + k.real + L"\r\n1000:x\r\n";
    const AcDbObjectId target = s.dwg.Add(new AcDbLine({0, y, 0}, {100, y, 0}));
    y += 10.0;
    CLogCapture log;
    d.WriteSymbolXData(&symbol, target);
    const std::string text = log.Text();
    if (k.written) {
      EXPECT_EQ(Record(target, L"VX_GAS_BT"),
                (std::vector<std::string>{"1001:VX_GAS_BT", "1071:3", k.written, "1000:x"}));
    } else {
      EXPECT_TRUE(Record(target, L"VX_GAS_BT").empty()) << CStringA(k.real).GetString();
    }
    if (k.why) {
      const std::string line = "Schemasymbol \"G_HAE\": xData 1040 = \"" + std::string(CStringA(k.real).GetString()) +
                               "\" refused (" + k.why + ")";
      EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    } else {
      EXPECT_EQ(text.find("Schemasymbol"), std::string::npos) << text;
    }
  }
}

TEST(SgGas, LabelDataRecords) {
  GasScheme s(NetGas, 1, 1);
  CSgDrawingGas& d = s.Draw();
  const AcDbObjectId a = s.dwg.Add(new AcDbLine({0, 0, 0}, {100, 0, 0}));
  const AcDbObjectId b = s.dwg.Add(new AcDbLine({100, 0, 0}, {200, 0, 0}));
  const AcDbObjectId label = s.dwg.Add(new AcDbLine({0, 20, 0}, {1, 20, 0}));
  const std::string h = CStringA(handleStringFromObjId(label)).GetString();
  EXPECT_FALSE(d.WriteComponentValueData(8192, 0.0, a));
  EXPECT_TRUE(Record(a, L"VX_GAS_BT").empty());
  EXPECT_TRUE(d.WriteComponentValueData(8192, 2.5, a));
  EXPECT_EQ(Record(a, L"VX_GAS_BT"), (std::vector<std::string>{"1001:VX_GAS_BT", "1071:3", "1071:0", "1071:-1", "1000:",
                                                               "1000:", "1070:0", "1005:", "1040:2.5", "1000:"}));
  // A label on the value record: the handle in its handle item, the value kept.
  EXPECT_TRUE(d.WriteComponentLabelData(a, label));
  EXPECT_EQ(Record(a, L"VX_GAS_BT"), (std::vector<std::string>{"1001:VX_GAS_BT", "1071:3", "1071:0", "1071:-1", "1000:",
                                                               "1000:", "1070:0", "1005:" + h, "1040:2.5", "1000:"}));
  // A record of another layout is written whole: flag 1, the handle, an empty handle.
  const AcDbObjectId other = s.dwg.Add(new AcDbLine({0, 30, 0}, {1, 30, 0}));
  ASSERT_TRUE(SetEntityRecord(other, acutBuildList(1001, L"VX_GAS_BT", 1071, 7, 1071, 0, 1000, L"x", 0)));
  EXPECT_TRUE(d.WriteComponentLabelData(other, label));
  EXPECT_EQ(Record(other, L"VX_GAS_BT"), (std::vector<std::string>{"1001:VX_GAS_BT", "1071:3", "1071:0", "1071:-1",
                                                                   "1000:", "1000:", "1070:1", "1005:" + h, "1005:"}));
  EXPECT_TRUE(d.WriteComponentLabelData(b, label));
  EXPECT_EQ(Record(b, L"VX_GAS_BT"), (std::vector<std::string>{"1001:VX_GAS_BT", "1071:3", "1071:0", "1071:-1",
                                                               "1000:", "1000:", "1070:0", "1005:" + h, "1000:"}));

  tSection plain;
  plain.PipeType = 8192;
  const AcDbObjectId c = s.dwg.Add(new AcDbLine({0, 40, 0}, {1, 40, 0}));
  plain.LineIds = AcDbObjectIdArray{c};
  d.WritePipeLabelData(plain);
  EXPECT_TRUE(Record(c, L"VX_GAS_TS").empty());
  tSection sized = plain;
  sized.Dim[0] = 25;
  sized.AddBend90Count = 2;
  sized.UseDefaultMat = 0;
  sized.MatInd = 4;
  d.WritePipeLabelData(sized);
  EXPECT_EQ(Record(c, L"VX_GAS_TS"), (std::vector<std::string>{"1001:VX_GAS_TS", "1071:3", "1071:0", "1071:-1",
                                                               "1071:25", "1071:2", "1071:0", "1071:4"}));
}

TEST(SgSewerage, SymbolChecks) {
  struct Case {
    const char* what;
    std::function<void(SewerScheme&)> build;
    const wchar_t* message;  // null: passes; empty: the caller's general message
    tSymbolPos pos;
  } cases[] = {
      {"no sewer connection", [](SewerScheme& s) { s.Put(1, 0, 1, L"S_WC"); }, L"Es fehlt ein Kanalanschluss.",
       tSymbolPos(0, 0, 0, 0)},
      {"left of the first riser", [](SewerScheme& s) { s.Put(0, 0, 0, L"S_98"); }, nullptr, tSymbolPos()},
      {"right of the last riser", [](SewerScheme& s) { s.Put(0, 1, 1, L"S_98"); }, nullptr, tSymbolPos()},
      {"right of the first riser", [](SewerScheme& s) { s.Put(0, 0, 1, L"S_98"); }, L"", tSymbolPos(0, 0, 1, 0)},
      {"in storey 1", [](SewerScheme& s) { s.Put(1, 0, 0, L"S_98"); }, L"", tSymbolPos(1, 0, 0, 0)},
      {"two on one riser",
       [](SewerScheme& s) {
         s.Put(0, 0, 0, L"S_98");
         s.Put(1, 0, 1, L"S_98");
       },
       L"Doppeltes Symbol an einem Strang.", tSymbolPos(1, 0, 1, 0)},
      {"two anywhere",
       [](SewerScheme& s) {
         s.Put(1, 0, 1, L"S_98");
         s.Put(2, 1, 0, L"S_98");
       },
       nullptr, tSymbolPos()},
  };
  for (const Case& c : cases) {
    SewerScheme s(NetSewerage, 3, 2);
    s.Put(2, 0, 1, L"S_WC");
    s.Put(2, 1, 1, L"S_WC");
    c.build(s);
    CSgDrawingSewerage& d = s.Draw();
    CString message;
    tSymbolPos pos;
    const BOOL ok = d.CheckSymbols(message, pos);
    if (!c.message) {
      EXPECT_TRUE(ok) << c.what << ": " << CStringA(message).GetString();
      continue;
    }
    EXPECT_FALSE(ok) << c.what;
    EXPECT_EQ(message, CString(c.message)) << c.what;
    EXPECT_TRUE(pos == c.pos) << c.what << ": " << Pos(pos);
  }
}

// Storey 0: floor 1500, ceiling underside 1500 + 3000 - 200 = 4300.
TEST(SgSewerage, ConnectionAndServiceOpeningLevels) {
  SewerScheme s(NetSewerage, 3, 1);
  s.Put(0, 0, 0, L"S_98");
  CSgDrawingSewerage& d = s.Draw();
  d.LayoutScheme();
  ASSERT_DOUBLE_EQ(s.filer.GetStorey(0).Draw.Levels[0], 1500.0);
  ASSERT_DOUBLE_EQ(s.filer.GetStorey(0).Draw.Levels[2], 4300.0);
  tLineSeg stack(AcGePoint3d(0, 2000, 0), AcGePoint3d(0, 9000, 0), AcDbObjectId());
  struct Case {
    int pos;
    double level, opening;
  } cases[] = {
      // 1500 - 600; 1500 + (4300 - 1500) * 0.3.
      {0, 900.0, 2340.0},
      // Under the ceiling: 4300 - 300 less the largest pipe offset; 2000 + 130.
      {1, 4000.0 - d.GetPipeOffset(0, 128), 2130.0},
      {2, 0.0, 2130.0},
      {5, 0.0, 2130.0},
  };
  for (const Case& c : cases) {
    s.filer.Settings.SewerConnPos = c.pos;
    EXPECT_DOUBLE_EQ(d.GetSewerConnectionLevel(), c.level) << c.pos;
    EXPECT_DOUBLE_EQ(d.GetServiceOpeningLevel(stack), c.opening) << c.pos;
  }
  s.filer.Settings.SewerConnPos = 0;
}

TEST(SgSewerage, LabelDataRecords) {
  SewerScheme s(NetSewerage, 1, 1);
  CSgDrawingSewerage& d = s.Draw();
  const AcDbObjectId a = s.dwg.Add(new AcDbLine({0, 0, 0}, {100, 0, 0}));
  const AcDbObjectId b = s.dwg.Add(new AcDbLine({100, 0, 0}, {200, 0, 0}));
  const AcDbObjectId first = s.dwg.Add(new AcDbLine({0, 20, 0}, {1, 20, 0}));
  const AcDbObjectId second = s.dwg.Add(new AcDbLine({0, 30, 0}, {1, 30, 0}));
  EXPECT_FALSE(d.WriteComponentValueData(128, -1.0, a));
  EXPECT_TRUE(d.WriteComponentValueData(128, 1.5, a));
  EXPECT_EQ(Record(a, L"VX_AW_BT"), (std::vector<std::string>{"1001:VX_AW_BT", "1071:1", "1071:0", "1071:-1",
                                                              "1005:", "1000:", "1040:1.5", "1070:2"}));
  EXPECT_TRUE(d.WriteComponentValueData(128, 0.11335, b));
  EXPECT_EQ(Record(b, L"VX_AW_BT").back(), "1070:0");
  // A second label replaces the handle of the record.
  const std::string h1 = CStringA(handleStringFromObjId(first)).GetString();
  const std::string h2 = CStringA(handleStringFromObjId(second)).GetString();
  const AcDbObjectId c = s.dwg.Add(new AcDbLine({0, 40, 0}, {1, 40, 0}));
  EXPECT_TRUE(d.WriteComponentLabelData(c, first));
  EXPECT_EQ(Record(c, L"VX_AW_BT"),
            (std::vector<std::string>{"1001:VX_AW_BT", "1071:1", "1071:0", "1071:-1", "1005:" + h1}));
  EXPECT_TRUE(d.WriteComponentLabelData(c, second));
  EXPECT_EQ(Record(c, L"VX_AW_BT"),
            (std::vector<std::string>{"1001:VX_AW_BT", "1071:1", "1071:0", "1071:-1", "1005:" + h2}));

  const AcDbObjectId p = s.dwg.Add(new AcDbLine({0, 50, 0}, {1, 50, 0}));
  const AcDbObjectId q = s.dwg.Add(new AcDbLine({1, 50, 0}, {2, 50, 0}));
  tSection section;
  section.PipeType = 128;
  section.LineIds = AcDbObjectIdArray{p, q};
  section.Dim[0] = 100;
  section.UseDefaultMat = 0;
  section.MatInd = 3;
  section.AddBend90Count = 2;
  section.Sewerage[0] = 1;
  section.Sewerage[1] = 7;
  section.Sewerage[2] = 8;
  section.Sewerage[3] = 0x10009;
  d.WritePipeLabelData(section);
  for (const AcDbObjectId& id : {p, q}) {
    EXPECT_EQ(Record(id, L"VX_AW_ANS"), (std::vector<std::string>{"1001:VX_AW_ANS", "1071:1", "1070:100", "1070:1"}));
    EXPECT_EQ(Record(id, L"VX_AW_MAT"), (std::vector<std::string>{"1001:VX_AW_MAT", "1071:1", "1000:", "1000:", "1000:",
                                                                  "1071:0", "1071:-1", "1071:3"}));
  }
  const std::vector<std::string> ts = Record(p, L"VX_AW_TS");
  ASSERT_EQ(ts.size(), 24u);
  EXPECT_EQ(ts[13], "1070:2");  // bends
  EXPECT_EQ(ts[14], "1070:7");
  EXPECT_EQ(ts[21], "1071:8");
  EXPECT_EQ(ts[23], "1070:9");  // low 16 bits
  EXPECT_TRUE(Record(q, L"VX_AW_TS").empty());
  // A vent pipe (4096) has no dimension slot.
  const AcDbObjectId v = s.dwg.Add(new AcDbLine({0, 60, 0}, {1, 60, 0}));
  tSection vent = section;
  vent.PipeType = 4096;
  vent.LineIds = AcDbObjectIdArray{v};
  d.WritePipeLabelData(vent);
  EXPECT_TRUE(Record(v, L"VX_AW_ANS").empty());
}

// The scheme's catalogue and pipe systems as the gas module keeps them: the
// list whole, the defaults by the scheme's indexes; an index outside the list
// leaves the module's default, a scheme without catalogue and list writes nothing.
TEST(SgGas, PipeSystemsInTheDrawingVariables) {
  const tModuleMaterialKeys& k = CSgDrawingGas::kMaterialKeys;
  struct Case {
    const char* what;
    const wchar_t *catalogue, *list;
    int rigid, flexible;
    // Expected: catalogue, list, default rigid, default flexible; null: not written.
    const wchar_t *wantCatalogue, *wantList, *wantRigid, *wantFlexible;
  } cases[] = {
      {"catalogue and list", L"NORMGAS", L"a#Gas#S|b#Gas#K|c#Gas#F", 1, 2, L"NORMGAS", L"a#Gas#S|b#Gas#K|c#Gas#F",
       L"b#Gas#K", L"c#Gas#F"},
      {"index beyond the list", L"NORMGAS", L"a#Gas#S", 3, -1, L"NORMGAS", L"a#Gas#S", nullptr, nullptr},
      {"catalogue only", L"NORMGAS", L"", 0, 0, L"NORMGAS", L"", nullptr, nullptr},
      {"nothing", L"", L"", 0, 0, nullptr, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    CWorkingDrawing dwg;
    tSchemeSettings settings;
    settings.CatId = c.catalogue;
    settings.CatManufacturer = L"Normrohre Gas";
    settings.MaterialList = c.list;
    settings.MatIndStarr = c.rigid;
    settings.MatIndFlex = c.flexible;
    WriteSchemePipeSystems(settings, k);
    VEXAROVARS vars;
    auto read = [&](const wchar_t* name, const wchar_t* want) {
      CString text;
      const bool found = vars.get(name, text, 0) != 0;
      EXPECT_EQ(found, want != nullptr) << c.what << " " << CStringA(name).GetString();
      if (found && want) {
        EXPECT_EQ(text, CString(want)) << c.what << " " << CStringA(name).GetString();
      }
    };
    read(k.catalogue, c.wantCatalogue);
    read(k.systems, c.wantList);
    read(k.rigid, c.wantRigid);
    read(k.flexible, c.wantFlexible);
  }
}

// Lines of a layer lying wholly on another line of that layer go (of two
// equal lines one); a line reaching beyond, or on another layer, stays.
TEST(SgSewerage, CoveredLinesErased) {
  CWorkingDrawing dwg;
  const AcDbObjectId a = FrameworkHelpers::GetLayerId(L"S", L"ZEICHNEN", L"SW", true),
                     b = FrameworkHelpers::GetLayerId(L"S", L"ZEICHNEN", L"SWL", true);
  auto line = [&](double x0, double y0, double x1, double y1, const AcDbObjectId& layer) {
    auto* e = new AcDbLine({x0, y0, 0}, {x1, y1, 0});
    e->setLayer(layer);
    return dwg.Add(e);
  };
  const AcDbObjectId stack = line(0, 1595, 0, 1750, a), stub = line(0, 1750, 0, 1650, a),
                     twin1 = line(100, 0, 200, 0, a), twin2 = line(100, 0, 200, 0, a),
                     beyond = line(0, 1700, 0, 1800, a), other = line(0, 1600, 0, 1700, b);
  EXPECT_EQ(EraseCoveredLines(AcDbObjectIdArray{a}), 2);
  auto alive = [](const AcDbObjectId& id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || !e) return false;
    e->close();
    return true;
  };
  EXPECT_TRUE(alive(stack));
  EXPECT_FALSE(alive(stub));
  EXPECT_NE(alive(twin1), alive(twin2));
  EXPECT_TRUE(alive(beyond));
  EXPECT_TRUE(alive(other));
}

// A line counts as on another when its ends' distances to that line's ends exceed its length by at
// most 1e-6 (1 + length), which reaches across a long line: beside the middle of a 1,000 long line
// a point 0.5 off gives 2 sqrt(500² + 0.25) = 1,000.000500 <= 1,000 + 0.001001, one 0.8 off
// 1,000.001280. So 100 long lines (x 450 to 550) 0.5 off the long line go and 0.8 off stay, also
// beyond the grid cell of the long line's own height (many lines 1 long elsewhere make the cells
// about 1 wide: the long line at y 0.8, the lines 0.5 above at 1.3).
TEST(SgSewerage, CoveredLinesFoundAcrossALongLine) {
  CWorkingDrawing dwg;
  const AcDbObjectId a = FrameworkHelpers::GetLayerId(L"S", L"ZEICHNEN", L"SW", true);
  auto line = [&](double x0, double y0, double x1, double y1) {
    auto* e = new AcDbLine({x0, y0, 0}, {x1, y1, 0});
    e->setLayer(a);
    return dwg.Add(e);
  };
  auto alive = [](const AcDbObjectId& id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || !e) return false;
    e->close();
    return true;
  };
  std::vector<AcDbObjectId> apart;
  for (int i = 0; i < 200; ++i) apart.push_back(line(2000 + 2.0 * i, 10, 2001 + 2.0 * i, 10));
  const AcDbObjectId above = line(450, 1.3, 550, 1.3), farAbove = line(450, 1.6, 550, 1.6);
  const AcDbObjectId main = line(0, 0.8, 1000, 0.8);
  const AcDbObjectId below = line(550, 0.3, 450, 0.3), farBelow = line(550, 0, 450, 0);
  const AcDbObjectId onEnd = line(0, 0.8, 10, 0.8);
  EXPECT_EQ(EraseCoveredLines(AcDbObjectIdArray{a}), 3);
  EXPECT_TRUE(alive(main));
  EXPECT_FALSE(alive(above));
  EXPECT_FALSE(alive(below));
  EXPECT_FALSE(alive(onEnd));
  EXPECT_TRUE(alive(farAbove));
  EXPECT_TRUE(alive(farBelow));
  for (const AcDbObjectId& id : apart) EXPECT_TRUE(alive(id));
}

// The chains of a run: the sewer connection's storey distribution at its
// height (tag 465, 1500 - 600 = 900 with "SewerConnPos" 0), then one chain
// down the stack for each riser side with symbols (tag 490).
TEST(SgSewerage, ChainsFromTheConnectionAndDownEachSide) {
  SewerScheme s(NetSewerage, 3, 2);
  s.Put(0, 0, 0, L"S_98");
  s.Put(1, 0, 1, L"S_AW_WC");
  s.Put(2, 1, 0, L"S_AW_WC");
  s.Put(2, 1, 1, L"S_AW_WC");
  CSgDrawingSewerage& d = s.Draw();
  CString message;
  tSymbolPos pos;
  ASSERT_TRUE(d.CheckSymbols(message, pos)) << CStringA(message).GetString();
  d.LayoutScheme();
  s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols[0].Draw.InsertPoint.y = d.GetSewerConnectionLevel();
  d.StartRiserLines();
  d.BuildChains();
  int distribution = 0, sides = 0;
  for (const auto& list : d.m_chainsByPipeType)
    for (const auto& c : list) {
      if (c->Tag != 465) continue;
      ++distribution;
      EXPECT_TRUE(c->Distribution);
      EXPECT_DOUBLE_EQ(c->FixedHeight, 900.0);
    }
  for (const auto& c : d.m_chains) sides += c->Tag == 490;
  EXPECT_EQ(distribution, 1);
  EXPECT_EQ(sides, 3);
}

}  // namespace
