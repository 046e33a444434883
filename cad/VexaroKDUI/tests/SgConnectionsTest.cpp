// Connection lines of drawn symbols with the valves they need, riser bends
// and reducers, read back from the saved drawing with ezdxf: where each
// block stands and how the lines were cut around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "KdUiTestDb.h"
#include "MemoryHost.h"
#include "SgDrawingSanitary.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/arx.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Curves.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Layers.h"
#include "corebase/Translation.h"

using namespace SG;

namespace {

std::string ConnReaderScript() { return std::string(VX_KDUI_TEST_DIR) + "/dxf_reader.py"; }

std::vector<std::vector<std::string>> ReadDxf(const std::string& mode, const std::string& file) {
  std::string out;
  EXPECT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " " + pagereaders::quote(ConnReaderScript()) + " " +
                                   mode + " " + pagereaders::quote(file),
                               out))
      << out;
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

// A block definition of the drawing with connection attributes (tag, x, y
// in block units) and a small box.
struct BlockLine {
  double x1, y1, x2, y2;
  AcDbObjectId layer;
};

void DefineBlock(AcDbDatabase* db, const wchar_t* name, std::vector<std::tuple<const wchar_t*, double, double>> tags,
                 const std::vector<BlockLine>& lines = {}) {
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(name);
  AcDbObjectId id;
  ASSERT_EQ(bt->add(id, block), Acad::eOk);
  bt->close();
  for (const auto& [tag, x, y] : tags) {
    auto* def = new AcDbAttributeDefinition({x, y, 0}, L"", tag, tag);
    EXPECT_EQ(block->appendAcDbEntity(def), Acad::eOk);
    def->close();
  }
  auto* box = new AcDbLine({-1, -1, 0}, {1, 1, 0});
  EXPECT_EQ(block->appendAcDbEntity(box), Acad::eOk);
  box->close();
  for (const BlockLine& l : lines) {
    auto* line = new AcDbLine({l.x1, l.y1, 0}, {l.x2, l.y2, 0});
    if (!l.layer.isNull()) line->setLayer(l.layer);
    EXPECT_EQ(block->appendAcDbEntity(line), Acad::eOk);
    line->close();
  }
  block->close();
}

AcDbObjectId InsertAt(const wchar_t* name, const AcGePoint3d& p) {
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(GetSpaceRecord(ms), Acad::eOk);
  AcDbObjectId id;
  VexaroInsert(id, getBlockDefId(name), AcDbObjectId(), p, 0.0, AcGeScale3d(1.0), AcGeVector3d::kZAxis, ms);
  ms->close();
  return id;
}

std::string HandleOf(const AcDbObjectId& id) { return std::string(CStringA(handleStringFromObjId(id))); }

struct ConnRun {
  CWorkingDrawing dwg;
  CHostedScheme scheme;
  CSgDrawing* d = nullptr;
  explicit ConnRun(ENetType net, int storeys = 1) : scheme(net, storeys, 1) {
    InitSchemeDrawing();
    scheme.filer.GetStrangData(0).MaxPipeType = 32;
  }
  tSymbol& Put(int storey, const wchar_t* block) {
    tSymbol s;
    s.SetBlockName(block);
    tSymbolList& list = scheme.filer.GetStorey(storey).GetStrang(0).Sides[1].Symbols;
    return list[list.Append(s)];
  }
  void Prepare() {
    d = scheme.filer.GetDrawing();
    ASSERT_TRUE(d->Prepare());
    d->AssignStrangPipeLayers();
  }
  // Inserts the symbol's block at p and reads its connection points.
  void Place(tSymbol& s, const AcGePoint3d& p, int pipeType) {
    s.Draw.InsertPoint = p;
    s.Draw.ObjectId = InsertAt(s.BlockName, p);
    ASSERT_FALSE(s.Draw.ObjectId.isNull());
    d->LoadConnAttrs(s.Draw.ObjectId, pipeType, 0, s.Draw.GetConnList());
  }
  void Chain(int pipeType) {
    d->m_chainPipeType = d->m_symbolPipeType = pipeType;
    d->GetMediumLayerId(d->m_chainLayerId, pipeType, 0, true);
  }
};

}  // namespace

TEST(SgConnectionsTest, ColdWaterConnectionsGetTheirValveAtTheMiddleOrAt178) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  for (double length : {300.0, 400.0}) {
    ConnRun run(NetSanitary);
    run.scheme.filer.EditionName = L"TessaplanSmart";
    DefineBlock(run.dwg.db(), L"S_95", {{L"KW", 0, 0}});
    DefineBlock(run.dwg.db(), L"S_VALVE", {{L"KW_A", -2, 0}, {L"KW_B", 2, 0}});
    run.Put(0, L"S_95");
    run.Prepare();
    tSymbol& s = run.scheme.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols[0];
    run.Place(s, AcGePoint3d(1000, 2000, 0), 8);
    run.Chain(8);
    double x = 0;
    ASSERT_TRUE(run.d->DrawSymbolConnection(&s, AcGePoint3d(3000, 2000 - length, 0), x, FALSE));
    EXPECT_DOUBLE_EQ(x, 1000.0);
    // Valve 100 long (scale 25), upright; the line cut around it.
    const double valveY = length > 356 ? 2000 - 178 : 2000 - length / 2;
    const std::string file = run.dwg.Save("valve.dxf");
    int valves = 0;
    for (const auto& row : ReadDxf("inserts", file))
      if (row[1] == "S_VALVE") {
        ++valves;
        EXPECT_EQ(row[2], "1000");
        EXPECT_DOUBLE_EQ(std::stod(row[3]), valveY) << length;
        EXPECT_EQ(row[4], "90");
      }
    EXPECT_EQ(valves, 1);
    std::vector<std::string> lines;
    for (const auto& row : ReadDxf("lines", file)) lines.push_back(row[1] + " " + row[2] + " " + row[3] + " " + row[4]);
    std::ostringstream a, b;
    a << "1000 2000 1000 " << valveY + 50;
    b << "1000 " << valveY - 50 << " 1000 " << 2000 - length;
    EXPECT_EQ(lines, (std::vector<std::string>{a.str(), b.str()})) << length;
  }
}

TEST(SgConnectionsTest, HeatingValvesPairOnSupplyAndReturn) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  ConnRun run(NetHeating);
  DefineBlock(run.dwg.db(), L"H_1105", {{L"VL", -100, 0}, {L"RL", 100, 100}});
  DefineBlock(run.dwg.db(), L"H_DIFFREG_A", {{L"VL_A", -5, 0}, {L"VL_B", 5, 0}});
  DefineBlock(run.dwg.db(), L"H_DIFFREG_B", {{L"RL_A", -5, 0}, {L"RL_B", 5, 0}});
  run.Put(0, L"H_1105").ValveType = 2;
  run.Prepare();
  tSymbol& s = run.scheme.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols[0];
  run.Place(s, AcGePoint3d(5000, 3000, 0), 0);
  double x = 0;
  run.Chain(1);
  ASSERT_TRUE(run.d->DrawSymbolConnection(&s, AcGePoint3d(4000, 2000, 0), x, FALSE));
  EXPECT_DOUBLE_EQ(x, 4900.0);
  run.Chain(2);
  ASSERT_TRUE(run.d->DrawSymbolConnection(&s, AcGePoint3d(4000, 2000, 0), x, FALSE));
  EXPECT_DOUBLE_EQ(x, 5100.0);
  const SgDraw::tArmature* armature = GetArmature(s.Draw, FALSE);
  ASSERT_NE(armature, nullptr);
  const std::string supply = HandleOf(armature->FindMedium(1)->mainObjectId);
  const std::string ret = HandleOf(armature->FindMedium(2)->mainObjectId);

  const std::string file = run.dwg.Save("heating.dxf");
  std::map<std::string, std::vector<std::string>> inserts;
  for (const auto& row : ReadDxf("inserts", file)) inserts[row[0]] = row;
  // Supply at 270 degrees 250 below its connection; the return at the
  // supply's height, which lies on the return line (3100 down to 2000).
  EXPECT_EQ(inserts[supply][1], "H_DIFFREG_A");
  EXPECT_EQ(inserts[supply][2] + " " + inserts[supply][3] + " " + inserts[supply][4], "4900 2750 270");
  EXPECT_EQ(inserts[ret][1], "H_DIFFREG_B");
  EXPECT_EQ(inserts[ret][2] + " " + inserts[ret][3] + " " + inserts[ret][4], "5100 2750 90");
  // Linked by extended data and by a line on the drawing layer without calculation.
  std::string out;
  for (const auto& [self, other] : {std::pair{supply, ret}, std::pair{ret, supply}}) {
    ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " " + pagereaders::quote(ConnReaderScript()) +
                                     " pair " + pagereaders::quote(file) + " " + self,
                                 out));
    EXPECT_EQ(out, "{||Standard Bauteile||}|" + other + "\n");
  }
  const std::string linkLayer =
      std::string(CStringA(vxLayerUtil::getLayername(FrameworkHelpers::GetLayerId(L"H", L"ZEICHNEN", L"OB", true))));
  int links = 0;
  for (const auto& row : ReadDxf("lines", file))
    if (row[5] == linkLayer) {
      ++links;
      // From the supply valve's first connection to the return valve's first
      // (-50 along each block's x, turned by 270 and 90 degrees).
      EXPECT_EQ(row[1] + " " + row[2] + " " + row[3] + " " + row[4], "4900 2800 5100 2700");
    }
  EXPECT_EQ(links, 1);
}

TEST(SgConnectionsTest, BendsOnlyBelowTheTopStoreyCutTheRiserRun) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  ConnRun run(NetHeating, 3);
  // 175 long at the bend's scale 17.5 (25 x 0.7).
  DefineBlock(run.dwg.db(), L"H_R90", {{L"VL_A", -5, 0}, {L"VL_B", 5, 0}});
  for (int s = 0; s < 3; ++s) {
    run.scheme.filer.GetStorey(s).Height = 3000;
    run.scheme.filer.GetStorey(s).GetStrang(0).DrawR90 = s != 1;  // storeys 0 and 2 (the top)
    run.Put(s, L"H_VERBRAUCHER");
  }
  run.Prepare();
  CSgDrawing& d = *run.d;
  for (int s = 0; s < 3; ++s) run.scheme.filer.GetStorey(s).Draw.Levels[0] = 1500 + 3000 * s;
  tStrangData& data = run.scheme.filer.GetStrangData(0);
  tLineSeg riser(AcGePoint3d(4000, 1500, 0), AcGePoint3d(4000, 10500, 0));
  ASSERT_TRUE(riser.Draw(data.Draw.PipeLayer[0]));
  data.Draw.RiserLines[0] = {riser};
  for (double y : {1500.0, 10500.0}) data.Draw.Media[0].AddLevel(y);
  tSection section;
  section.Length = 9;
  section.MatInd = 3;
  section.UseDefaultMat = 0;
  d.RegisterPipeLine(1, section, riser.id, 1);
  d.AddPipeRun({riser.id});
  d.DrawBends90();
  const std::string file = run.dwg.Save("bends.dxf");
  std::vector<std::string> bends;
  for (const auto& row : ReadDxf("inserts", file))
    if (row[1] == "H_R90") bends.push_back(row[2] + " " + row[3] + " " + row[4]);
  // At the top of storey 0 less half the bend (175 / 2).
  EXPECT_EQ(bends, (std::vector<std::string>{"4000 4412.5 90"}));
  // The riser ends at the bend's lower connection, the new part runs from its upper one.
  std::vector<std::string> lines;
  for (const auto& row : ReadDxf("lines", file)) lines.push_back(row[1] + " " + row[2] + " " + row[3] + " " + row[4]);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "4000 1500 4000 4325");
  EXPECT_EQ(lines[1], "4000 4500 4000 10500");
  ASSERT_EQ(d.m_pipeRuns[0]->size(), 2u);
  const tSection* shared = d.FindSectionByLine((*d.m_pipeRuns[0])[1]);
  ASSERT_NE(shared, nullptr) << "the new part shares the section's material";
  EXPECT_EQ(shared->MatInd, 3);
  EXPECT_EQ(shared->Length, 0.0);
}

TEST(SgConnectionsTest, ReducersMarkAChangeOfMaterialOrSize) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  const struct {
    ENetType net;
    int pipeType;
    int matB, dimB;
    double lengthB;
    bool sectionB;
    const char* block;  // none: no reducer
    double x;
  } cases[] = {
      {NetHeating, 1, 3, 0, 1000, true, "H_426", 2050},  {NetHeating, 1, -1, 0, 1000, true, nullptr, 0},
      {NetGas, 8192, -1, 28, 1000, true, "G_NWW", 2050}, {NetHeating, 1, 3, 0, 80, true, "H_426", 2040},
      {NetSanitary, 32, -1, 0, 120, false, nullptr, 0},  {NetSanitary, 32, -1, 0, 200, false, "H_426", 2050},
  };
  for (const auto& c : cases) {
    ConnRun run(c.net);
    for (const wchar_t* name : {L"H_426", L"G_NWW"}) DefineBlock(run.dwg.db(), name, {{L"P1", -2, 0}, {L"P2", 2, 0}});
    run.Prepare();
    CSgDrawing& d = *run.d;
    run.scheme.filer.Settings.MatIndStarr = 2;
    AcDbObjectId layer;
    d.GetMediumLayerId(layer, c.pipeType, 0, true);
    tLineSeg a(AcGePoint3d(1000, 500, 0), AcGePoint3d(2000, 500, 0));
    tLineSeg b(AcGePoint3d(2000, 500, 0), AcGePoint3d(2000 + c.lengthB, 500, 0));
    ASSERT_TRUE(a.Draw(layer));
    ASSERT_TRUE(b.Draw(layer));
    tSection sa;
    sa.Length = 1;
    sa.Dim[DrawRecordSlot(c.pipeType)] = 22;
    d.AddSection(c.pipeType, sa, a.id, FALSE);
    if (c.sectionB) {
      tSection sb;
      sb.Length = 1;
      sb.MatInd = c.matB;
      sb.UseDefaultMat = c.matB >= 0 ? 0 : 1;
      sb.Dim[DrawRecordSlot(c.pipeType)] = c.dimB ? c.dimB : 22;
      d.AddSection(c.pipeType, sb, b.id, FALSE);
    }
    AcDbObjectId reducer;
    d.InsertReducer(reducer, a.id, b.id);
    EXPECT_EQ(reducer.isNull(), c.block == nullptr) << c.net << " " << c.lengthB;
    if (!c.block) continue;
    const std::string file = run.dwg.Save("reducer.dxf");
    int found = 0;
    for (const auto& row : ReadDxf("inserts", file))
      if (row[1] == c.block) {
        ++found;
        EXPECT_DOUBLE_EQ(std::stod(row[2]), c.x);
        EXPECT_EQ(row[3], "500");
      }
    EXPECT_EQ(found, 1) << c.block;
  }
}

TEST(SgConnectionsTest, FittingsOfConnectionTypesAndManifoldsByMediumAndOutlets) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  ConnRun run(NetSanitary);
  for (const wchar_t* name : {L"VV_R01", L"VV_L01", L"pex_starr", L"VV_R16", L"VV_L16", L"VV_R02"})
    DefineBlock(run.dwg.db(), name, {});
  tSymbol ring;
  ring.SetBlockName(L"ConnType_Ring");
  tSymbolList& left = run.scheme.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols;
  left.Append(ring);
  run.Put(0, L"S_45_Manifold");
  run.Prepare();
  CSgDrawing& d = *run.d;
  tSymbol& connection = left[0];
  connection.Draw.InsertPoint = AcGePoint3d(1000, 2000, 0);
  // Cold water (100 below the first line) gets the single valve; hot water and
  // circulation (0 and 50 below) the rigid piece of the ring.
  d.DrawConnTypeFittings(&connection);
  // A manifold with 20 consumers on its sub-chain: 16 outlets, R for cold and L for hot water.
  tSymbol& manifold = run.scheme.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols[0];
  manifold.Draw.InsertPoint = AcGePoint3d(5000, 2000, 0);
  std::vector<tSymbol> consumers(20);
  for (int t : {8, 16}) {
    auto* sub = new tSymbolChain(t);
    sub->AddSymbol(&manifold, TRUE);
    for (tSymbol& c : consumers) sub->AddSymbol(&c, TRUE);
    GetArmature(manifold.Draw, TRUE)->GetMedium(t, TRUE)->SetSubChain(sub, 0);
    EXPECT_EQ(d.CountManifoldOutlets(&manifold, t), 16);
    AcDbObjectId id;
    EXPECT_FALSE(d.DrawStoreyManifold(id, &manifold, t).isNull());
  }
  // Looped-through consumers count no outlet behind them: 20 looped give one.
  for (tSymbol& c : consumers) c.LoopMode[0] = 1;
  EXPECT_EQ(d.CountManifoldOutlets(&manifold, 8), 1);

  const std::string file = run.dwg.Save("fittings.dxf");
  std::vector<std::string> placed;
  for (const auto& row : ReadDxf("inserts", file)) placed.push_back(row[1] + " " + row[2] + " " + row[3]);
  std::sort(placed.begin(), placed.end());
  EXPECT_EQ(placed, (std::vector<std::string>{"VV_L16 4900 1900", "VV_R01 1100 1900", "VV_R16 5100 1900",
                                              "pex_starr 1000 2000", "pex_starr 1050 1950"}));
}

TEST(SgConnectionsTest, SymbolBlocksAlreadyDefinedKeepTheirLayers) {
  ConnRun run(NetSanitary);
  run.Prepare();
  CSgDrawing& d = *run.d;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_symbols");
  std::filesystem::create_directories(folder);
  {
    // A symbol drawing whose line lies on the short medium layer "TWK".
    AcDbDatabase source(true);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    line->setLayer(vxLayerUtil::getLayerId(L"TWK", 7, &source));
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, source.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ms->appendAcDbEntity(line);
    line->close();
    ms->close();
    ASSERT_EQ(source.dxfOut((folder / "S_NEW.dxf").wstring().c_str()), Acad::eOk);
  }
  // A block of the same kind already in the drawing.
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(run.dwg.db()->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"S_OLD");
  AcDbObjectId oldId;
  ASSERT_EQ(bt->add(oldId, block), Acad::eOk);
  bt->close();
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  line->setLayer(vxLayerUtil::getLayerId(L"TWK"));
  block->appendAcDbEntity(line);
  line->close();
  block->close();
  auto layersOf = [](const AcDbObjectId& def) {
    std::vector<std::wstring> names;
    AcDbBlockTableRecord* b = nullptr;
    EXPECT_EQ(acdbOpenObject(b, def, AcDb::kForRead), Acad::eOk);
    for (const AcDbObjectId& id : b->entityIds()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      names.push_back(vxLayerUtil::getLayername(e->layerId()).GetString());
      e->close();
    }
    b->close();
    return names;
  };
  d.m_symbolFolder = CString(folder.wstring().c_str()) + L"/";
  EXPECT_EQ(d.LoadSymbolBlock(L"S_OLD", TRUE), oldId);
  EXPECT_EQ(layersOf(oldId), (std::vector<std::wstring>{L"TWK"}));
  const AcDbObjectId loaded = d.LoadSymbolBlock(L"S_NEW", TRUE);
  ASSERT_FALSE(loaded.isNull());
  const auto moved = layersOf(loaded);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_NE(moved[0], L"TWK");
  EXPECT_NE(moved[0].find(L"TWK"), std::wstring::npos) << "the framework layer of the medium";
  std::filesystem::remove_all(folder);
}

TEST(SgConnectionsTest, ChainSymbolsGetTheirConnectionsAndStubs) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  ConnRun run(NetSanitary);
  DefineBlock(run.dwg.db(), L"S_461", {{L"KW", 0, 0}, {L"WW", 0, 10}});
  run.Put(0, L"S_461").LoopMode[0] = 1;  // looped through: its stub stands upright
  run.Put(0, L"S_461");
  run.Prepare();
  CSgDrawing& d = *run.d;
  tSymbolList& side = run.scheme.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols;
  run.Place(side[0], AcGePoint3d(1000, 2000, 0), 0);
  run.Place(side[1], AcGePoint3d(2000, 2000, 0), 0);
  side[0].Draw.GetConnList().Records.clear();
  side[1].Draw.GetConnList().Records.clear();
  run.Chain(8);
  std::unique_ptr<tSymbolChain> chain(d.BuildSideChain(run.scheme.filer.GetStorey(0).GetStrang(0).Sides[1], 8, TRUE,
                                                       FALSE, FALSE, FALSE, nullptr, nullptr));
  d.ConnectChainSymbols(*chain, FALSE);
  // Each symbol records its cold-water point only.
  for (tSymbol* s : {&side[0], &side[1]}) {
    ASSERT_EQ(s->Draw.Conn->Records.size(), 1u);
    EXPECT_EQ(s->Draw.Conn->Records[0]->PipeType, 8);
    EXPECT_TRUE(s->Draw.Conn->Records[0]->HasStub);
  }
  EXPECT_TRUE(side[0].Draw.Conn->Records[0]->StubVertical);
  EXPECT_FALSE(side[1].Draw.Conn->Records[0]->StubVertical);
  const std::string file = run.dwg.Save("stubs.dxf");
  std::vector<std::string> lines;
  for (const auto& row : ReadDxf("lines", file)) lines.push_back(row[1] + " " + row[2] + " " + row[3] + " " + row[4]);
  std::sort(lines.begin(), lines.end());
  // The block's own box (a line from -1,-1 to 1,1) is no model-space line.
  EXPECT_EQ(lines, (std::vector<std::string>{"1000 2000 1000 1950", "2000 2000 2050 2000"}));
}

// An apartment station with three flow and three return points, those towards its floor-heating
// manifold first (their texts "HSW_FM" and "HRW_FM"): the chain to the manifold takes them, any
// other chain the station's next points, those from the riser.
TEST(SgConnectionsTest, StationPointsTowardsTheFloorManifoldBelongToItsChain) {
  ConnRun run(NetHeating);
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(run.dwg.db()->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"WoSt_Test");
  AcDbObjectId blockId;
  ASSERT_EQ(bt->add(blockId, block), Acad::eOk);
  bt->close();
  const struct {
    const wchar_t *tag, *text;
    double x, y;
  } points[] = {{L"VL3", L"HSW_FM", 50, 500}, {L"RL3", L"HRW_FM", 100, 500}, {L"VL1", L"", -100, 0},
                {L"RL1", L"", -50, 0},        {L"VL2", L"", -100, 500},      {L"RL2", L"", -50, 500}};
  for (const auto& p : points) {
    auto* def = new AcDbAttributeDefinition({p.x, p.y, 0}, p.text, p.tag, p.tag);
    EXPECT_EQ(block->appendAcDbEntity(def), Acad::eOk);
    def->close();
  }
  block->close();
  tSymbol& station = run.Put(0, L"WoSt");
  run.Prepare();
  station.Draw.InsertPoint = AcGePoint3d(1000, 2000, 0);
  station.Draw.ObjectId = InsertAt(L"WoSt_Test", station.Draw.InsertPoint);
  ASSERT_FALSE(station.Draw.ObjectId.isNull());
  const struct {
    const wchar_t* chain;
    int pipeType;
    AcGePoint3d at;
  } cases[] = {{L"", 1, {900, 2000, 0}},
               {L"", 2, {950, 2000, 0}},
               {L"FHManifoldAtWoSt", 1, {1050, 2500, 0}},
               {L"FHManifoldAtWoSt", 2, {1100, 2500, 0}}};
  for (const auto& c : cases) {
    station.Draw.GetConnList().Records.clear();
    run.Chain(c.pipeType);
    tSymbolChain chain(c.pipeType);
    chain.Name = c.chain;
    chain.AddSymbol(&station, TRUE);
    run.d->ConnectChainSymbols(chain, FALSE);
    const auto& records = station.Draw.GetConnList().Records;
    ASSERT_EQ(records.size(), 1u) << CStringA(c.chain).GetString() << " " << c.pipeType;
    EXPECT_TRUE(records[0]->Pos.isEqualTo(c.at))
        << CStringA(c.chain).GetString() << " " << c.pipeType << ": " << records[0]->Pos.x << " " << records[0]->Pos.y;
  }
}

TEST(SgConnectionsTest, SymbolObjectsSubElementsEndSymbolsAndDistributionRanges) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  ConnRun run(NetSanitary);
  for (const wchar_t* name : {L"S_A", L"S_B_L", L"S_C", L"S_END"}) DefineBlock(run.dwg.db(), name, {{L"KW", 0, 0}});
  tSymbol& owner = run.Put(0, L"S_461");
  run.Prepare();
  CSgDrawing& d = *run.d;
  // Sub-elements take the drawn references: by position, by name, by the other side's name.
  for (const wchar_t* name : {L"S_C", L"S_A", L"S_B_R"}) {
    tSymbol sub;
    sub.SetBlockName(name);
    owner.AddSubElement(sub);
  }
  const AcDbObjectId a = InsertAt(L"S_A", AcGePoint3d(0, 0, 0)), b = InsertAt(L"S_B_L", AcGePoint3d(10, 0, 0));
  const AcDbObjectId c = InsertAt(L"S_C", AcGePoint3d(20, 0, 0));
  tLineSeg part(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0));
  ASSERT_TRUE(part.Draw());
  GetDrawData(owner.Draw, TRUE)->entityIds = {part.id, c, a, b};
  EXPECT_TRUE(BindSubElementObjects(&owner));
  tSymbolList& subs = owner.SubElements->Symbols;
  EXPECT_EQ(subs[0].Draw.ObjectId, c);
  EXPECT_EQ(subs[1].Draw.ObjectId, a);
  EXPECT_EQ(subs[2].Draw.ObjectId, b);
  const AcDbObjectId stray = InsertAt(L"S_END", AcGePoint3d(30, 0, 0));
  owner.Draw.DrawData->entityIds.push_back(stray);
  EXPECT_FALSE(BindSubElementObjects(&owner)) << "no sub-element for S_END";
  EXPECT_EQ(BindNestedBlock(&owner, &subs[0], L"S_X", L"S_END"), stray);
  EXPECT_EQ(subs[0].BlockName, CString(L"S_END"));
  // Erasing the drawn symbol takes its entities along.
  owner.Draw.ObjectId = InsertAt(L"S_A", AcGePoint3d(50, 0, 0));
  owner.Draw.InsertPoint = AcGePoint3d(50, 0, 0);
  EXPECT_EQ(CSgDrawing::EraseDrawnSymbol(owner), 1);
  EXPECT_TRUE(owner.Draw.ObjectId.isNull());
  EXPECT_TRUE(owner.Draw.DrawData->entityIds.empty());
  EXPECT_EQ(owner.Draw.InsertPoint, AcGePoint3d());
  AcDbEntity* gone = nullptr;
  EXPECT_NE(acdbOpenObject(gone, part.id, AcDb::kForRead), Acad::eOk);

  // End symbols: the last of a chain stands at the pipe's height, turned to
  // the chain's direction; any other goes 500 up, turned upright.
  tSymbol first, last;
  first.SetBlockName(L"S_END");
  last.SetBlockName(L"S_END");
  first.Draw.Pos = tSymbolPos(0, 0, 1, 0);
  last.Draw.Pos = tSymbolPos(0, 0, 1, 1);
  first.Draw.InsertPoint = AcGePoint3d(3000, 1000, 0);
  last.Draw.InsertPoint = AcGePoint3d(4000, 1000, 0);
  tSymbolChain chain(8);
  chain.AddSymbol(&first, TRUE);
  chain.AddSymbol(&last, TRUE);
  run.Chain(8);
  EXPECT_TRUE(d.PlaceChainEndSymbol(&last, &chain, 1234));
  EXPECT_TRUE(d.PlaceChainEndSymbol(&first, &chain, 1234));
  EXPECT_TRUE(d.PlaceChainEndSymbol(&first, &chain, 1234)) << "drawn already";
  ASSERT_EQ(last.Draw.Conn->Records.size(), 1u);
  EXPECT_EQ(last.Draw.Conn->Records[0]->Pos, AcGePoint3d(4000, 1234, 0));
  const std::string file = run.dwg.Save("ends.dxf");
  std::vector<std::string> ends;
  for (const auto& row : ReadDxf("inserts", file))
    if (row[1] == "S_END" && row[2] != "30") ends.push_back(row[2] + " " + row[3] + " " + row[4]);
  std::sort(ends.begin(), ends.end());
  EXPECT_EQ(ends, (std::vector<std::string>{"3000 1500 90", "4000 1234 0"}));

  // Riser ranges split at distribution symbols: used risers 0..4, splits at 0 and 3.
  tSymbol s0, s3;
  s0.Draw.Pos = tSymbolPos(0, 0, 0, 0);
  s3.Draw.Pos = tSymbolPos(0, 3, 0, 0);
  d.m_usedStrangs = {0, 1, 2, 3, 4};
  d.m_splitSymbols[0] = {&s0, &s3};
  const std::pair<int, int> ranges[] = {{0, 2}, {0, 2}, {0, 2}, {3, 4}, {3, 4}};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(d.GetStrangRange(r, 16), ranges[r]) << r;
  EXPECT_EQ(d.GetStrangRange(1, 8), (std::pair<int, int>(0, 4))) << "cold water reads the second list";
  EXPECT_EQ(d.FindDistributionSymbol(4, 16), &s3);
  EXPECT_EQ(d.FindDistributionSymbol(1, 32), &s0);
  EXPECT_EQ(d.FindDistributionSymbol(1, 8), nullptr);
  d.m_splitSymbols[0].clear();
}

TEST(SgConnectionsTest, HeaterBlocksGiveTheirConnectionSlots) {
  ConnRun run(NetHeating);
  run.Prepare();
  CSgDrawing& d = *run.d;
  const AcDbObjectId vl = FrameworkHelpers::GetLayerId(L"H", L"ZEICHNEN", L"VL", true);
  const AcDbObjectId rl = FrameworkHelpers::GetLayerId(L"H", L"ZEICHNEN", L"RL", true);
  ASSERT_FALSE(vl.isNull());
  // With attribute definitions on the ends of its lines.
  DefineBlock(run.dwg.db(), L"H_HK", {{L"VL", -100, -200}, {L"RL", 100, -200}},
              {{-100, 0, -100, -200, AcDbObjectId()}, {100, 0, 100, -200, AcDbObjectId()}});
  // Without them: vertical lines on the supply and return drawing layers that
  // reach the block's bottom edge; a line on another layer does not count.
  DefineBlock(run.dwg.db(), L"H_HK2", {},
              {{-100, 0, -100, -200, vl}, {100, 0, 100, -200, rl}, {0, 0, 0, -200, AcDbObjectId()}});
  for (const wchar_t* name : {L"H_HK", L"H_HK2"}) {
    SgDraw::tHeaterConn conn;
    AcDbObjectId connector;
    ASSERT_TRUE(d.CollectSymbolConnections(InsertAt(name, AcGePoint3d(1000, 1000, 0)), &conn, &connector));
    EXPECT_EQ(conn.connPoints[3], AcGePoint3d(900, 800, 0)) << CStringA(name).GetString();
    EXPECT_EQ(conn.connPoints[4], AcGePoint3d(1100, 800, 0));
    EXPECT_FALSE(conn.connLineIds[3].isNull());
    EXPECT_FALSE(conn.connLineIds[4].isNull());
    EXPECT_TRUE(conn.connLineIds[0].isNull());
    for (const AcDbObjectId& id : conn.entityIds) {
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(AcDbAttributeDefinition::cast(e), nullptr) << "definitions are gone";
      e->close();
    }
    std::vector<ConnTypes::tAttrData> points;
    EXPECT_TRUE(AddAttrConnPoint(conn, 1, points));
    EXPECT_FALSE(AddAttrConnPoint(conn, 8, points));
    EXPECT_FALSE(AddAttrConnPoint(conn, 128, points));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].position, AcGePoint3d(900, 800, 0));
  }
  AcDbObjectId nothing;
  EXPECT_FALSE(d.CollectSymbolConnections(AcDbObjectId(), nullptr, &nothing));
}

TEST(SgConnectionsTest, JointLevelsLabelFilesAndSmallServices) {
  ConnRun run(NetHeating);
  run.Prepare();
  CSgDrawing& d = *run.d;
  CArray<double> levels;
  for (double y : {0.0, 1000.0, 2000.0, 3000.0}) levels.Add(y);
  std::pair<int, int> at;
  EXPECT_TRUE(d.FindJointLevels(levels, tLineSeg(AcGePoint3d(0, 500, 0), AcGePoint3d(0, 2500, 0)), at));
  EXPECT_EQ(at, (std::pair<int, int>(0, 3)));
  EXPECT_FALSE(d.FindJointLevels(levels, tLineSeg(AcGePoint3d(0, 2500, 0), AcGePoint3d(0, 500, 0)), at));
  EXPECT_EQ(at, (std::pair<int, int>(2, 1)));
  // A connection point the chain drawing numbered gives its number.
  DefineBlock(run.dwg.db(), L"H_JOINT", {{L"P1", 0, 0}, {L"P2", 0, 100}});
  const AcDbObjectId joint = InsertAt(L"H_JOINT", AcGePoint3d(0, 500, 0));
  std::vector<ConnTypes::tAttrData> ports;
  ASSERT_EQ(d.m_pMediaKeys->GetConnAttrs(joint, ConnTypes::kPort, 1, ports), 2);
  d.m_pMediaKeys->RebuildLineIndex();
  d.SetObjectIndex2Entry(ports[1].id, 2);
  EXPECT_TRUE(d.FindJointLevels(levels, tLineSeg(AcGePoint3d(0, 500, 0), AcGePoint3d(0, 2500, 0)), at));
  EXPECT_EQ(at, (std::pair<int, int>(2, 3))) << "through the joint's other port";
  EXPECT_EQ(d.m_objectIndex2.at(ports[0].id), 2);

  CString file;
  EXPECT_EQ(d.GetLabelFile(file, L"StrangLabel", FALSE), d.m_labelFolder + L"StrangLabel.dwg");
  EXPECT_TRUE(d.GetLabelFile(file, L"..\\..\\secret", FALSE).IsEmpty());
  EXPECT_TRUE(d.GetLabelFile(file, nullptr, TRUE).IsEmpty());
  EXPECT_EQ(d.GetLabelFile(file, L"StrangLabel", TRUE).Right(15), CString(L"StrangLabel.dwg"));

  CStringArray& first = ObjectIdsToHandles({joint});
  ASSERT_EQ(first.GetSize(), 1);
  EXPECT_EQ(first[0], handleStringFromObjId(joint));
  EXPECT_EQ(&ObjectIdsToHandles({}), &first);
  EXPECT_EQ(first.GetSize(), 0);

  CTranslationManager& tm = CTranslationManager::GetInstance();
  const CString before = tm.GetActualLanguage();
  const CString print = tm.GetActualPrintLanguage();
  {
    CPrintLanguageScope scope;
    EXPECT_EQ(tm.GetActualLanguage(), print);
  }
  EXPECT_EQ(tm.GetActualLanguage(), before);
}

TEST(SgConnectionsTest, GasBlocksExplodeIntoTheirArmatures) {
  ConnRun run(NetGas);
  run.Prepare();
  DefineBlock(run.dwg.db(), L"G_HAE", {});
  DefineBlock(run.dwg.db(), L"G_GZE", {});
  // Group blocks: connection points as attribute definitions and the main block nested.
  auto group = [&](const wchar_t* name, const wchar_t* nested,
                   std::vector<std::tuple<const wchar_t*, double, double>> tags) {
    DefineBlock(run.dwg.db(), name, tags);
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, getBlockDefId(name), AcDb::kForWrite), Acad::eOk);
    auto* ref = new AcDbBlockReference(AcGePoint3d(5, 0, 0), getBlockDefId(nested));
    EXPECT_EQ(block->appendAcDbEntity(ref), Acad::eOk);
    ref->close();
    block->close();
  };
  group(L"X_HAE_GS_V", L"G_HAE", {{L"G_IN", 0, 0}, {L"G_OUT", 0, 40}});
  group(L"X_GZE_AEH", L"G_GZE", {{L"P2", 30, 0}, {L"P1", -30, 0}});

  SgDraw::tArmature shutOff;
  AcDbObjectId main;
  ASSERT_TRUE(ExplodeGasShutOffBlock(InsertAt(L"X_HAE_GS_V", AcGePoint3d(100, 200, 0)), &shutOff, &main));
  const SgDraw::tArmature::tMedium* gas = shutOff.FindMedium(8192);
  ASSERT_NE(gas, nullptr);
  ASSERT_EQ(gas->attrConns.Records.size(), 2u);
  // Walked from the last part: the outlet's definition first.
  EXPECT_EQ(gas->attrConns.Records[0]->Pos, AcGePoint3d(100, 240, 0));
  EXPECT_EQ(gas->attrConns.Records[1]->Pos, AcGePoint3d(100, 200, 0));
  EXPECT_FALSE(main.isNull());
  EXPECT_EQ(gas->mainObjectId, main);
  EXPECT_EQ(getBlockname(main), CString(L"G_HAE"));
  EXPECT_EQ(shutOff.entityIds.size(), 2u) << "the box and the nested block; the definitions are gone";

  SgDraw::tArmature meter;
  AcDbObjectId counter;
  ASSERT_TRUE(ExplodeGasMeterBlock(InsertAt(L"X_GZE_AEH", AcGePoint3d(1000, 0, 0)), &meter, &counter));
  const SgDraw::tArmature::tMedium* m = meter.FindMedium(8192);
  ASSERT_EQ(m->attrConns.Records.size(), 2u);
  EXPECT_EQ(m->attrConns.Records[0]->Pos, AcGePoint3d(970, 0, 0)) << "inlet P1";
  EXPECT_EQ(m->attrConns.Records[1]->Pos, AcGePoint3d(1030, 0, 0)) << "outlet";
  EXPECT_EQ(getBlockname(counter), CString(L"G_GZE"));
  EXPECT_FALSE(ExplodeGasMeterBlock(AcDbObjectId(), &meter, &counter));
}

TEST(SgConnectionsTest, ExtentsOfBlocksNestedBlocksAndEntities) {
  ConnRun run(NetSanitary);
  run.Prepare();
  // A block of attribute definitions only: their boxes count unless the tag begins "VX_".
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(run.dwg.db()->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto define = [&](const wchar_t* name, const wchar_t* tag) {
    auto* block = new AcDbBlockTableRecord;
    block->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(bt->add(id, block), Acad::eOk);
    auto* def = new AcDbAttributeDefinition({10, 20, 0}, L"", tag, tag);
    def->setHeight(5);
    block->appendAcDbEntity(def);
    def->close();
    block->close();
    return id;
  };
  const AcDbObjectId tags = define(L"S_TAGS", L"KW"), hidden = define(L"S_HIDDEN", L"VX_DN");
  bt->close();
  AcDbExtents ext;
  EXPECT_TRUE(GetBlockDefExtents(tags, ext));
  EXPECT_LE(ext.minPoint().x, 10.0);
  EXPECT_GE(ext.maxPoint().y, 20.0);
  EXPECT_FALSE(GetBlockDefExtents(hidden, ext));
  EXPECT_FALSE(GetBlockDefExtents(AcDbObjectId(), ext));

  // Nested references: only their extents; nothing stays behind in model space.
  DefineBlock(run.dwg.db(), L"S_INNER", {});
  DefineBlock(run.dwg.db(), L"S_OUTER", {}, {{-500, -500, 500, 500, AcDbObjectId()}});
  AcDbBlockTableRecord* outer = nullptr;
  ASSERT_EQ(acdbOpenObject(outer, getBlockDefId(L"S_OUTER"), AcDb::kForWrite), Acad::eOk);
  auto* inner = new AcDbBlockReference(AcGePoint3d(100, 50, 0), getBlockDefId(L"S_INNER"));
  outer->appendAcDbEntity(inner);
  inner->close();
  outer->close();
  AcDbExtents nested;
  ASSERT_TRUE(run.d->GetNestedBlocksExtents(getBlockDefId(L"S_OUTER"), nested));
  EXPECT_EQ(nested.minPoint(), AcGePoint3d(99, 49, 0));
  EXPECT_EQ(nested.maxPoint(), AcGePoint3d(101, 51, 0));
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, run.dwg.db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  int left = 0;
  for (; !it->done(); it->step()) ++left;
  delete it;
  ms->close();
  EXPECT_EQ(left, 0);

  // Moving a reference, its extents along; finding drawn references by name or type.
  const AcDbObjectId ref = InsertAt(L"S_INNER", AcGePoint3d(0, 0, 0));
  ASSERT_TRUE(MoveBlockRef(ref, AcGeVector3d(30, 40, 0)));
  AcDbExtents moved;
  GetEntitiesExtents({ref}, moved);
  AcDbExtents expected(AcGePoint3d(-1, -1, 0), AcGePoint3d(1, 1, 0));
  TranslateExtents(expected, AcGeVector3d(30, 40, 0));
  EXPECT_EQ(moved.minPoint(), expected.minPoint());
  EXPECT_EQ(moved.maxPoint(), expected.maxPoint());
  EXPECT_FALSE(MoveBlockRef(AcDbObjectId(), AcGeVector3d(1, 0, 0)));
  DefineBlock(run.dwg.db(), L"WZ", {});
  const AcDbObjectId meter = InsertAt(L"WZ", AcGePoint3d(0, 0, 0));
  tSymbolDrawData data;
  data.entityIds = {ref, meter};
  EXPECT_EQ(data.FindBlockRef(0, L"s_inner"), ref);
  EXPECT_EQ(data.FindBlockRef(SymWaterMeter, nullptr), meter);
  EXPECT_TRUE(data.FindBlockRef(SymValve, L"S_NONE").isNull());
}

TEST(SgConnectionsTest, LinesInsideSymbolsAndHeaterConnectionsAreRegistered) {
  ConnRun run(NetSanitary, 2);
  tSymbol& lower = run.Put(0, L"S_461");
  tSymbol& upper = run.Put(1, L"S_461");
  run.Prepare();
  CSgDrawing& d = *run.d;
  run.scheme.filer.Settings.KellerMaterial.MatInd = 9;
  run.scheme.filer.Settings.KellerMaterial.UseDefaultMat = 0;
  AcDbObjectId cold, hot;
  d.GetMediumLayerId(cold, 8, 0, true);
  d.GetMediumLayerId(hot, 16, 0, true);
  // A symbol drawn from lines on the media's layers: each line takes its
  // layer's pipe type and the material (basement in storey 0, else Section0).
  upper.Section0.MatInd = 4;
  upper.Section0.UseDefaultMat = 0;
  for (tSymbol* s : {&lower, &upper}) {
    tLineSeg a(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), b(AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0));
    ASSERT_TRUE(a.Draw(cold));
    ASSERT_TRUE(b.Draw(hot));
    GetDrawData(s->Draw, TRUE)->entityIds = {a.id, b.id};
    d.AddSymbolLineSections(s);
  }
  ASSERT_EQ(d.m_sections.size(), 4u);
  const int types[] = {8, 16, 8, 16}, materials[] = {9, 9, 4, 4};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(d.m_sections[i].PipeType, types[i]) << i;
    EXPECT_EQ(d.m_sections[i].MatInd, materials[i]) << i;
    EXPECT_EQ(d.m_sections[i].Length, 0.0);
  }
  // A heater's connection drawn straight down to the pipe's height, with its second section.
  upper.Draw.GetConnList().AddNew(8)->Pos = AcGePoint3d(500, 3000, 0);
  upper.Section1.Length = 0.8;
  d.m_chainPipeType = 8;
  d.m_chainLayerId = cold;
  double x = 0;
  ASSERT_TRUE(d.DrawHeaterConnLine(&upper, AcGePoint3d(0, 2400, 0), x));
  EXPECT_DOUBLE_EQ(x, 500.0);
  const tAttrConn& record = *upper.Draw.Conn->Records[0];
  EXPECT_TRUE(record.Connected);
  EXPECT_EQ(record.Line.end, AcGePoint3d(500, 2400, 0));
  const tSection* registered = d.FindSectionByLine(record.Line.id);
  ASSERT_NE(registered, nullptr);
  EXPECT_DOUBLE_EQ(registered->Length, 0.8);
  // Drawn already and upright: nothing more.
  ASSERT_TRUE(d.DrawHeaterConnLine(&upper, AcGePoint3d(0, 1000, 0), x));
  EXPECT_EQ(d.m_sections.size(), 5u);
  EXPECT_FALSE(d.DrawHeaterConnLine(&lower, AcGePoint3d(0, 1000, 0), x)) << "no connection list";
}

// Riser runs after the fittings, by the rules worked by hand: three storeys
// of 2800 (floors at 0, 2800, 5600, no slab, so a storey is 2800 high); the
// riser's own pipe data 3.0, 2.0 and 1.0 m per storey. A part is found by
// the storeys of its ends: within one storey it is a storey part, across a
// floor a through part of its lower storey (carrying the riser data of that
// storey). A storey part at least half a storey long runs through; a
// shorter one beside no through part gets nothing; beside a through part
// the two halve the riser data. The pieces on both sides of a riser valve
// are one part when the shorter is under 200.
TEST(SgConnectionsTest, RiserRunsTakeTheirStoreysRiserDataAndValveGaps) {
  const struct {
    const char* name;
    std::vector<std::pair<double, double>> parts;  // lower and upper y, in run order
    bool valve;                                    // a riser valve between parts 0 and 1
    std::vector<double> lengths;                   // per part: registered length, -1 none
  } cases[] = {
      // 2900-4900 and 4950-5100 lie in storey 1; the 150 piece joins the
      // 2000 one (2900-5100, 2200 >= 1400): through, storey 1's 2.0 m.
      {"valve gap of 150 joined", {{2900, 4900}, {4950, 5100}}, true, {2.0, -1}},
      // Kept apart, the later storey part (250) replaces the earlier one
      // and is too short to run through: nothing.
      {"valve gap of 250 apart", {{2900, 4900}, {4950, 5200}}, true, {-1, -1}},
      // Without the valve the 150 piece is not joined either.
      {"no valve, no join", {{2900, 4900}, {4950, 5100}}, false, {-1, -1}},
      {"half a storey runs through", {{3000, 4400}}, false, {2.0}},
      {"just under half stays", {{3000, 4399}}, false, {-1}},
      // A storey part 2850-2950 and a through part 3000-6000 in storey 1:
      // storey 1's 2.0 m halved between them.
      {"storey and through part halve", {{2850, 2950}, {3000, 6000}}, false, {1.0, 1.0}},
      // Two through parts: storey 0's 3.0 and storey 1's 2.0.
      {"one part per storey", {{500, 3000}, {3000, 5800}}, false, {3.0, 2.0}},
      {"top storey only", {{5700, 6000}}, false, {-1}},
      {"storey 0 only", {{100, 2000}}, false, {-1}},
  };
  for (const auto& c : cases) {
    ConnRun run(NetHeating, 3);
    DefineBlock(run.dwg.db(), L"H_701", {{L"P1", 0, 0}, {L"P2", 0, 50}});
    run.Prepare();
    CSgDrawing& d = *run.d;
    const double sections[3] = {3.0, 2.0, 1.0};
    for (int s = 0; s < 3; ++s) {
      tStorey& storey = run.scheme.filer.GetStorey(s);
      storey.Draw.Levels[0] = storey.Draw.Levels[1] = 2800.0 * s;
      storey.Draw.Levels[2] = 2800.0 * (s + 1);
      storey.GetStrang(0).Section.Length = sections[s];
    }
    d.m_usedStrangs = {0};
    tStrangData& data = run.scheme.filer.GetStrangData(0);
    AcDbObjectIdArray ids;
    for (const auto& [lo, hi] : c.parts) {
      tLineSeg s(AcGePoint3d(1000, lo, 0), AcGePoint3d(1000, hi, 0));
      ASSERT_TRUE(s.Draw(data.Draw.PipeLayer[0]));
      ids.push_back(s.id);
    }
    data.Draw.RiserLines[0] = {tLineSeg(AcGePoint3d(), AcGePoint3d(), ids[0])};
    d.AddPipeRun(ids);
    if (c.valve) data.Draw.ValveBlock[0] = InsertAt(L"H_701", AcGePoint3d(1000, c.parts[0].second, 0));
    d.AssignRiserLevels();
    for (size_t i = 0; i < ids.size(); ++i) {
      const tSection* s = d.FindSectionByLine(ids[i]);
      if (c.lengths[i] < 0) {
        EXPECT_EQ(s, nullptr) << c.name << " part " << i;
      } else {
        ASSERT_NE(s, nullptr) << c.name << " part " << i;
        EXPECT_DOUBLE_EQ(s->Length, c.lengths[i]) << c.name << " part " << i;
        EXPECT_EQ(s->PipeType, 1);
      }
    }
  }
}

// Gas riser valves ("CutoffValveType" 1: "G_AH"), worked by hand: the valve
// scale factor starts at 0.75, so the block stands at 25 x 0.75 = 18.75 and
// its connections (at +-2) 37.5 either side; size = 25 x 6.25 x 0.75 =
// 117.1875 and half = 53 + size / 2 = 111.59375. The riser runs at x 1000
// from 0 to 2000.
TEST(SgConnectionsTest, GasRiserValvesOnTheSideLinesOnTheRiserOrInABypass) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  const double half = 53 + 25 * 6.25 * 0.75 / 2;
  const struct {
    const char* name;
    std::vector<double> left, right;  // x1 y1 x2 y2 (empty: none)
    double valveX, valveY, rotation;
    std::vector<std::string> lines;  // "x1 y1 x2 y2" as ezdxf prints them
  } cases[] = {
      // On the right line, half right of the riser; the parts swap ids so
      // that the riser side's line is the new part.
      {"right line",
       {},
       {1000, 1000, 2000, 1000},
       1000 + half,
       1000,
       0,
       {"1000 0 1000 2000", "1000 1000 1074.09 1000", "1149.09 1000 2000 1000"}},
      // On the left line (drawn right to left, turned first), half left of its end.
      {"left line",
       {1000, 1500, 0, 1500},
       {},
       1000 - half,
       1500,
       0,
       {"0 1500 850.906 1500", "925.906 1500 1000 1500", "1000 0 1000 2000"}},
      // Both lines meet the riser in the middle of its run: a bypass 250
      // right and 70 up, the valve in the middle of its horizontal line.
      {"bypass",
       {0, 1000, 1000, 1000},
       {1000, 1000, 2000, 1000},
       1125,
       1070,
       0,
       {"0 1000 1250 1000", "1000 0 1000 2000", "1087.5 1070 1000 1070", "1250 1000 1250 1070", "1250 1000 2000 1000",
        "1250 1070 1162.5 1070"}},
      // Both lines at the riser's top: on the riser, half below its end.
      {"on the riser",
       {0, 2000, 1000, 2000},
       {1000, 2000, 2000, 2000},
       1000,
       2000 - half,
       90,
       {"0 2000 1000 2000", "1000 0 1000 1850.91", "1000 1925.91 1000 2000", "1000 2000 2000 2000"}},
  };
  for (const auto& c : cases) {
    ConnRun run(NetGas);
    DefineBlock(run.dwg.db(), L"G_AH", {{L"P1", -2, 0}, {L"P2", 2, 0}});
    run.Prepare();
    CSgDrawing& d = *run.d;
    tStrangData& data = run.scheme.filer.GetStrangData(0);
    data.CutoffValveType = 1;
    tStrang& riser = run.scheme.filer.GetStorey(0).GetStrang(0);
    riser.Draw.Data = &data;
    tLineSeg R(AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 2000, 0));
    ASSERT_TRUE(R.Draw(data.Draw.PipeLayer[0]));
    data.Draw.RiserLines[0] = {R};
    data.Draw.Media[0].Levels.RemoveAll();
    for (double y : {0.0, 2000.0}) data.Draw.Media[0].Levels.Add(y);
    auto side = [&](const std::vector<double>& v, int s) {
      if (v.empty()) return;
      tLineSeg l(AcGePoint3d(v[0], v[1], 0), AcGePoint3d(v[2], v[3], 0));
      ASSERT_TRUE(l.Draw(data.Draw.PipeLayer[0]));
      riser.Sides[s].Draw.LineIds[0][0] = l.id;
    };
    side(c.left, 0);
    side(c.right, 1);
    std::vector<std::unique_ptr<tSymbolChain>> list;
    list.push_back(std::make_unique<tSymbolChain>(8192));
    list[0]->AddRiser(&riser, TRUE);
    d.DrawRiserValves(list);
    EXPECT_FALSE(data.Draw.ValveBlock[0].isNull()) << c.name;
    const std::string file = run.dwg.Save("riservalve.dxf");
    int valves = 0;
    for (const auto& row : ReadDxf("inserts", file)) {
      if (row[1] != "G_AH") continue;
      ++valves;
      // ezdxf prints six digits.
      EXPECT_NEAR(std::stod(row[2]), c.valveX, 0.01) << c.name;
      EXPECT_NEAR(std::stod(row[3]), c.valveY, 0.01) << c.name;
      EXPECT_NEAR(std::stod(row[4]), c.rotation, 1e-6) << c.name;
    }
    EXPECT_EQ(valves, 1) << c.name;
    std::vector<std::string> lines;
    for (const auto& row : ReadDxf("lines", file)) lines.push_back(row[1] + " " + row[2] + " " + row[3] + " " + row[4]);
    std::vector<std::string> want = c.lines;
    std::sort(lines.begin(), lines.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(lines, want) << c.name;
  }
}

namespace {

// The horizontal runs of the drawn routes: per polyline the heights at which
// two neighbouring vertices lie level, with the route's end x values.
std::vector<double> RunHeights(const std::string& file) {
  std::vector<double> heights;
  for (const auto& row : ReadDxf("polylines", file)) {
    std::vector<double> v;
    for (size_t i = 2; i < row.size(); ++i) v.push_back(std::stod(row[i]));
    for (size_t i = 0; i + 3 < v.size(); i += 2)
      if (v[i + 1] == v[i + 3] && v[i] != v[i + 2]) {
        heights.push_back(v[i + 1]);
        break;
      }
  }
  std::sort(heights.begin(), heights.end());
  return heights;
}

// The side's symbols once all are put (the side's array no longer grows):
// each at its position with its connections for the pipe type.
tSymbol& PlaceOnSide(ConnRun& run, int k, double x, double y, int pipeType) {
  tSymbol& s = run.scheme.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols[k];
  s.Draw.Pos = tSymbolPos(0, 0, 1, s.Id);
  run.Place(s, AcGePoint3d(x, y, 0), pipeType);
  return s;
}

}  // namespace

// A hot-water manifold with water meters and three consumers in a storey
// whose base lies at b = 1000: the outlets' runs at b + 90 + 3 x 33 + the
// line spacing 50 = 1239, then 33 lower each (1206, 1173).
TEST(SgConnectionsTest, WaterMeterManifoldOutletsStep33DownFromTheStoreyBase) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  ConnRun run(NetSanitary);
  DefineBlock(run.dwg.db(), L"S_95", {{L"WW", 0, 0}});
  DefineBlock(run.dwg.db(), L"VV_L03", {{L"WW1", 0, 0}, {L"WW2", 100, 0}, {L"WW3", 200, 0}});
  run.Put(0, L"S_45_Manifold_WZ_W");
  for (int i = 0; i < 3; ++i) run.Put(0, L"S_95");
  run.Prepare();
  CSgDrawing& d = *run.d;
  run.scheme.filer.GetStorey(0).Draw.Levels[0] = 1000;
  tSymbol& M = run.scheme.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols[0];
  M.Draw.Pos = tSymbolPos(0, 0, 1, 0);
  M.Draw.InsertPoint = AcGePoint3d(600, 1500, 0);
  auto* chain = new tSymbolChain(16);
  chain->AddSymbol(&M, TRUE);
  for (int i = 1; i <= 3; ++i) chain->AddSymbol(&PlaceOnSide(run, i, 1500 + 600.0 * (i - 1), 2000, 16), TRUE);
  GetArmature(M.Draw, TRUE)->GetMedium(16, TRUE)->SetSubChain(chain, 0);
  run.Chain(16);
  d.DrawWaterMeterManifold(chain);
  for (const CString& p : d.Problems()) ADD_FAILURE() << CStringA(p).GetString();
  EXPECT_FALSE(GetArmature(M.Draw, TRUE)->GetMedium(16, TRUE)->mainObjectId.isNull());
  const std::string file = run.dwg.Save("wmmanifold.dxf");
  EXPECT_EQ(RunHeights(file), (std::vector<double>{1173, 1206, 1239}));
  int manifolds = 0;
  for (const auto& row : ReadDxf("inserts", file)) manifolds += row[1] == "VV_L03";
  EXPECT_EQ(manifolds, 1);
}

// The consumers of a connection type (on the right of a drinking-water
// riser, storey base 1000, floor build-up 100, so the floor lies at 1100).
// The base height is the floor less the pipe's line offset and 25: hot
// water (first pipe, offset 0) 1075, cold water (third, 2 x 50) 975.
TEST(SgConnectionsTest, ConnectionTypesJoinTheirConsumersSinglyInSeriesOrAsARing) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  const struct {
    const char* name;
    const wchar_t* block;
    int pipeType;
    std::vector<int> order;  // the consumers' side indexes in chain order
    int looped;              // side index of a consumer that loops the pipe through, 0 none
    std::vector<double> heights;
    int ringLines;  // lines on the ring-return layer
  } cases[] = {
      // Single: each from the connection type, 33 lower each.
      {"single", L"ConnType_Einzel", 16, {1, 2, 3}, 0, {1009, 1042, 1075}, 0},
      // The second loops through: the third starts from it at its height.
      {"single, looped", L"ConnType_Einzel", 16, {1, 2, 3}, 2, {1042, 1042, 1075}, 0},
      // A name not in the table is single.
      {"unknown name", L"ConnType_Anders", 16, {1, 2, 3}, 0, {1009, 1042, 1075}, 0},
      // Series: symbol to symbol at 975; to a lower number on its side 33 higher.
      {"series", L"ConnType_Reihe", 8, {1, 3, 2}, 0, {975, 975, 1008}, 0},
      // Ring of cold water: closed from the connection type to the last, 33 below.
      {"ring", L"ConnType_Ring", 8, {1, 2, 3}, 0, {942, 975, 975, 975}, 1},
      // The plain ring does not close hot water, the cold-and-hot ring does.
      {"ring, hot", L"ConnType_Ring", 16, {1, 2, 3}, 0, {1075, 1075, 1075}, 0},
      {"cold-and-hot ring, hot", L"ConnType_RingKwWw", 16, {1, 2, 3}, 0, {1042, 1075, 1075, 1075}, 1},
  };
  for (const auto& c : cases) {
    ConnRun run(NetSanitary);
    const wchar_t* tag = c.pipeType == 8 ? L"KW" : L"WW";
    DefineBlock(run.dwg.db(), L"S_96", {{tag, -20, 0}, {tag, 20, 0}});
    DefineBlock(run.dwg.db(), L"CT_OUTLETS", {{tag, 0, 0}, {tag, 30, 0}, {tag, 60, 0}, {tag, 90, 0}});
    run.Put(0, c.block);
    for (int i = 0; i < 3; ++i) run.Put(0, L"S_96");
    run.Prepare();
    CSgDrawing& d = *run.d;
    tStorey& storey = run.scheme.filer.GetStorey(0);
    storey.Bodenaufbau = 100;
    storey.Draw.Levels[0] = 1000;
    storey.Draw.Levels[1] = 1100;
    storey.Draw.Levels[2] = 3500;
    tSymbol& C = storey.GetStrang(0).Sides[1].Symbols[0];
    C.Draw.Pos = tSymbolPos(0, 0, 1, C.Id);
    C.Draw.InsertPoint = AcGePoint3d(500, 1200, 0);
    SgDraw::tArmature::tMedium* medium = GetArmature(C.Draw, TRUE)->GetMedium(c.pipeType, TRUE);
    medium->mainObjectId = InsertAt(L"CT_OUTLETS", AcGePoint3d(500, 1200, 0));
    d.LoadConnAttrs(medium->mainObjectId, c.pipeType, 0, medium->attrConns);
    tSymbolChain chain(c.pipeType);
    chain.AddSymbol(&C, TRUE);
    for (int k : c.order) {
      tSymbol& s = PlaceOnSide(run, k, 1000 + 500.0 * k, 2000, c.pipeType);
      if (k == c.looped) s.LoopMode[c.pipeType == 8 ? 0 : 1] = 1;
      chain.AddSymbol(&s, TRUE);
    }
    run.Chain(c.pipeType);
    d.DrawConnTypeChain(&chain, -1);
    const std::string file = run.dwg.Save("conntype.dxf");
    EXPECT_EQ(RunHeights(file), c.heights) << c.name;
    AcDbObjectId ring;
    d.GetMediumLayerId(ring, 4, 0, true);
    const std::string ringLayer(CStringA(vxLayerUtil::getLayername(ring)));
    int onRing = 0;
    for (const auto& row : ReadDxf("polylines", file)) onRing += row[1] == ringLayer;
    EXPECT_EQ(onRing, c.ringLines) << c.name;
  }
}

// Loop chains (hot water, base height 1075 as above): the run-end check's
// two-element "LoopLastSymbol" draws one line; with three elements it is a
// series; another name without a connection type draws nothing.
TEST(SgConnectionsTest, LoopChainsAndSecondaryRisers) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  const struct {
    const wchar_t* name;
    int count;
    std::vector<double> heights;
  } loops[] = {
      {L"LoopLastSymbol", 2, {1075}},
      {L"LoopLastSymbol", 3, {1075, 1075}},
      {L"Schleife", 3, {}},
  };
  for (const auto& c : loops) {
    ConnRun run(NetSanitary);
    DefineBlock(run.dwg.db(), L"S_96", {{L"WW", -20, 0}, {L"WW", 20, 0}});
    for (int i = 0; i < c.count; ++i) run.Put(0, L"S_96");
    run.Prepare();
    tStorey& storey = run.scheme.filer.GetStorey(0);
    storey.Bodenaufbau = 100;
    storey.Draw.Levels[0] = 1000;
    storey.Draw.Levels[1] = 1100;
    storey.Draw.Levels[2] = 3500;
    tSymbolChain chain(16);
    chain.Name = c.name;
    chain.LoopMode = 1;
    for (int k = 0; k < c.count; ++k) chain.AddSymbol(&PlaceOnSide(run, k, 1000 + 500.0 * k, 2000, 16), TRUE);
    run.Chain(16);
    run.d->DrawLoopChain(chain);
    EXPECT_EQ(RunHeights(run.dwg.Save("loop.dxf")), c.heights) << CStringA(c.name).GetString() << " " << c.count;
  }
  // A secondary riser from a pipe-run start at (1000, 1000) to its end at
  // 4000: straight up when the two lie at most 40 apart in x, else over a
  // horizontal at two thirds of the rise (3000).
  for (double endX : {1040.0, 1041.0}) {
    ConnRun run(NetSanitary);
    run.Put(0, L"PipeRunStart");
    run.Put(0, L"PipeRunEnd");
    run.Prepare();
    tSymbolChain chain(16);
    chain.Name = L"Nebenstrang";
    const double at[2][2] = {{1000, 1000}, {endX, 4000}};
    for (int k = 0; k < 2; ++k) {
      tSymbol& s = run.scheme.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols[k];
      s.Draw.GetConnList().GetRecord(16, TRUE)->Pos = AcGePoint3d(at[k][0], at[k][1], 0);
      chain.AddSymbol(&s, TRUE);
    }
    run.Chain(16);
    run.d->DrawSymbolChain(chain);
    std::vector<std::string> lines;
    for (const auto& row : ReadDxf("lines", run.dwg.Save("secondary.dxf")))
      lines.push_back(row[1] + " " + row[2] + " " + row[3] + " " + row[4]);
    std::sort(lines.begin(), lines.end());
    if (endX == 1040.0)
      EXPECT_EQ(lines, (std::vector<std::string>{"1000 1000 1040 4000"}));
    else
      EXPECT_EQ(lines, (std::vector<std::string>{"1000 1000 1000 3000", "1000 3000 1041 3000", "1041 3000 1041 4000"}));
  }
}

// A pipe-run manifold in storey 0 (hot water) with two consumers on one side
// of its storey and one two storeys higher. Storeys 3000 apart from 1000,
// floors 100 above, ceilings 2800 above their base. In the manifold's storey
// the lines run under the ceiling, 25 below it and 175 up: 3800 - 25 + 175 =
// 3950, the second 33 lower unless the first loops through; in storey 2 below
// the floor: 7100 - 25 = 7075, carrying the riser data of storey 1 (4 m; not
// storey 0's 10 m).
TEST(SgConnectionsTest, PipeRunManifoldChainsStepDownAndCarryTheRiserDataBetween) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  for (const bool looped : {false, true}) {
    ConnRun run(NetSanitary, 3);
    DefineBlock(run.dwg.db(), L"S_96", {{L"WW", -20, 0}, {L"WW", 20, 0}});
    DefineBlock(run.dwg.db(), L"PRM_OUTLETS", {{L"WW", 0, 0}, {L"WW", 30, 0}, {L"WW", 60, 0}});
    run.Put(0, L"S_PipeRunManifold");
    run.Put(0, L"S_96");
    run.Put(0, L"S_96");
    tSymbol c3;
    c3.SetBlockName(L"S_96");
    run.scheme.filer.GetStorey(2).GetStrang(0).Sides[1].Symbols.Append(c3);
    run.Prepare();
    CSgDrawing& d = *run.d;
    const double riserData[3] = {10, 4, 1};
    for (int s = 0; s < 3; ++s) {
      tStorey& storey = run.scheme.filer.GetStorey(s);
      storey.Draw.Levels[0] = 1000 + 3000.0 * s;
      storey.Draw.Levels[1] = storey.Draw.Levels[0] + 100;
      storey.Draw.Levels[2] = storey.Draw.Levels[0] + 2800;
      storey.GetStrang(0).Section.Length = riserData[s];
    }
    tSymbolList& side0 = run.scheme.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols;
    tSymbol& M = side0[0];
    M.Draw.Pos = tSymbolPos(0, 0, 1, M.Id);
    M.Draw.InsertPoint = AcGePoint3d(500, 3500, 0);
    SgDraw::tArmature::tMedium* medium = GetArmature(M.Draw, TRUE)->GetMedium(16, TRUE);
    medium->mainObjectId = InsertAt(L"PRM_OUTLETS", M.Draw.InsertPoint);
    d.LoadConnAttrs(medium->mainObjectId, 16, 0, medium->attrConns);
    tSymbolChain chain(16);
    chain.AddSymbol(&M, TRUE);
    const double lengths[3][2] = {{1, 0.5}, {2, 0.25}, {3, 0.125}};
    for (int k = 0; k < 3; ++k) {
      tSymbol& s = k < 2 ? side0[k + 1] : run.scheme.filer.GetStorey(2).GetStrang(0).Sides[1].Symbols[0];
      s.Draw.Pos = tSymbolPos(k < 2 ? 0 : 2, 0, 1, s.Id);
      run.Place(s, AcGePoint3d(1500 + 500.0 * k, k < 2 ? 3000 : 7500, 0), 16);
      s.Section0.Length = lengths[k][0];
      s.Section1.Length = lengths[k][1];
      if (k == 0 && looped) s.LoopMode[1] = 1;
      chain.AddSymbol(&s, TRUE);
    }
    run.Chain(16);
    d.DrawPipeRunManifoldChain(&chain, &chain.Entities[0]);
    const std::string file = run.dwg.Save("piperun.dxf");
    EXPECT_EQ(RunHeights(file),
              looped ? (std::vector<double>{3950, 3950, 7075}) : (std::vector<double>{3917, 3950, 7075}))
        << looped;
    ASSERT_EQ(d.m_sections.size(), 3u);
    EXPECT_DOUBLE_EQ(d.m_sections[0].Length, 1.5);
    EXPECT_DOUBLE_EQ(d.m_sections[1].Length, 2.25);
    EXPECT_DOUBLE_EQ(d.m_sections[2].Length, 3.125 + 4);
  }
}

// A T-piece connection type with three consumers (cold water, base height
// 975 as above): one main line from the connection type's outlet to the last
// consumer, and a branch with a tee off it for each consumer between, where
// the branch from the consumer's connection (20 left of its insertion) meets
// the main line's run at 975.
TEST(SgConnectionsTest, TPieceConnectionTypesBranchOffOneMainLine) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  ConnRun run(NetSanitary);
  DefineBlock(run.dwg.db(), L"S_96", {{L"KW", -20, 0}, {L"KW", 20, 0}});
  DefineBlock(run.dwg.db(), L"CT_OUTLETS", {{L"KW", 0, 0}, {L"KW", 30, 0}, {L"KW", 60, 0}, {L"KW", 90, 0}});
  run.Put(0, L"ConnType_TStueck");
  for (int i = 0; i < 3; ++i) run.Put(0, L"S_96");
  run.Prepare();
  CSgDrawing& d = *run.d;
  tStorey& storey = run.scheme.filer.GetStorey(0);
  storey.Bodenaufbau = 100;
  storey.Draw.Levels[0] = 1000;
  storey.Draw.Levels[1] = 1100;
  storey.Draw.Levels[2] = 3500;
  tSymbol& C = storey.GetStrang(0).Sides[1].Symbols[0];
  C.Draw.Pos = tSymbolPos(0, 0, 1, C.Id);
  C.Draw.InsertPoint = AcGePoint3d(500, 1200, 0);
  SgDraw::tArmature::tMedium* medium = GetArmature(C.Draw, TRUE)->GetMedium(8, TRUE);
  medium->mainObjectId = InsertAt(L"CT_OUTLETS", C.Draw.InsertPoint);
  d.LoadConnAttrs(medium->mainObjectId, 8, 0, medium->attrConns);
  tSymbolChain chain(8);
  chain.AddSymbol(&C, TRUE);
  for (int k = 1; k <= 3; ++k) chain.AddSymbol(&PlaceOnSide(run, k, 1000 + 500.0 * k, 2000, 8), TRUE);
  run.Chain(8);
  d.DrawConnTypeChain(&chain, -1);
  const std::string file = run.dwg.Save("tpiece.dxf");
  std::vector<std::string> tees;
  for (const auto& row : ReadDxf("inserts", file))
    if (row[1] == "FIT_TF") tees.push_back(row[2] + " " + row[3]);
  std::sort(tees.begin(), tees.end());
  EXPECT_EQ(tees, (std::vector<std::string>{"1480 975", "1980 975"}));
  // The main line and the two branches, each straight down to the tee's leg
  // (the tee of size 20, "FITSCALE" 20 x unit 1: 20 above the run).
  std::vector<std::string> branches;
  int routes = 0;
  for (const auto& row : ReadDxf("polylines", file)) {
    ++routes;
    if (row.size() == 6) branches.push_back(row[2] + " " + row[3] + " " + row[4] + " " + row[5]);
  }
  EXPECT_EQ(routes, 3);
  std::sort(branches.begin(), branches.end());
  EXPECT_EQ(branches, (std::vector<std::string>{"1480 2000 1480 995", "1980 2000 1980 995"}));
}

// Heating riser valves with "ValveType" 2: "H_DIFFREG_A" turned by pi on the
// supply, "H_DIFFREG_B" on the return, both on their right lines half right
// of the reference riser, the return riser at x 1100 (half = 111.59375 as
// for gas); the two linked by extended data.
TEST(SgConnectionsTest, HeatingRiserRegulatorsStandRightOfTheReturnRiserAsAPair) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  ConnRun run(NetHeating);
  DefineBlock(run.dwg.db(), L"H_DIFFREG_A", {{L"VL_A", -5, 0}, {L"VL_B", 5, 0}});
  DefineBlock(run.dwg.db(), L"H_DIFFREG_B", {{L"RL_A", -5, 0}, {L"RL_B", 5, 0}});
  run.Prepare();
  CSgDrawing& d = *run.d;
  tStrangData& data = run.scheme.filer.GetStrangData(0);
  data.ValveType = 2;
  tStrang& riser = run.scheme.filer.GetStorey(0).GetStrang(0);
  riser.Draw.Data = &data;
  const double half = 53 + 25 * 6.25 * 0.75 / 2;
  for (int slot = 0; slot < 2; ++slot) {
    tLineSeg R(AcGePoint3d(1000 + 100.0 * slot, 0, 0), AcGePoint3d(1000 + 100.0 * slot, 2000, 0));
    ASSERT_TRUE(R.Draw(data.Draw.PipeLayer[slot]));
    data.Draw.RiserLines[slot] = {R};
    tLineSeg right(AcGePoint3d(1000 + 100.0 * slot, 1000 - 40.0 * slot, 0), AcGePoint3d(2000, 1000 - 40.0 * slot, 0));
    ASSERT_TRUE(right.Draw(data.Draw.PipeLayer[slot]));
    riser.Sides[1].Draw.LineIds[slot][0] = right.id;
  }
  for (int t : {1, 2}) {
    std::vector<std::unique_ptr<tSymbolChain>> list;
    list.push_back(std::make_unique<tSymbolChain>(t));
    list[0]->AddRiser(&riser, TRUE);
    d.DrawRiserValves(list);
  }
  const std::string supply = HandleOf(data.Draw.ValveBlock[0]), ret = HandleOf(data.Draw.ValveBlock[1]);
  const std::string file = run.dwg.Save("riserregulators.dxf");
  std::map<std::string, std::vector<std::string>> inserts;
  for (const auto& row : ReadDxf("inserts", file)) inserts[row[0]] = row;
  ASSERT_EQ(inserts[supply].size(), 6u);
  ASSERT_EQ(inserts[ret].size(), 6u);
  EXPECT_EQ(inserts[supply][1], "H_DIFFREG_A");
  EXPECT_NEAR(std::stod(inserts[supply][2]), 1100 + half, 0.01);
  EXPECT_EQ(inserts[supply][3] + " " + inserts[supply][4], "1000 180");
  EXPECT_EQ(inserts[ret][1], "H_DIFFREG_B");
  EXPECT_NEAR(std::stod(inserts[ret][2]), 1100 + half, 0.01);
  EXPECT_EQ(inserts[ret][3] + " " + inserts[ret][4], "960 0");
  std::string out;
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " " + pagereaders::quote(ConnReaderScript()) +
                                   " pair " + pagereaders::quote(file) + " " + supply,
                               out));
  EXPECT_EQ(out, "{||Standard Bauteile||}|" + ret + "\n");
}

// Hot water of a single connection type on a riser whose pipes run
// temperature-optimised ("PipesPos" 2): each consumer's line rises from the
// base run (1075, 1042, 1009) at the corner x to under the ceiling (3500 -
// 150 = 3350, then 33 higher each) and across. The first corner x is the
// middle of the connection type (500) and the first consumer (1500): 1000,
// then 33 less for each consumer on the right. The routing left for the
// circulation belongs to the run: a new run starts without it.
TEST(SgConnectionsTest, TemperatureOptimisedHotWaterRisesUnderTheCeiling) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  ConnRun run(NetSanitary);
  DefineBlock(run.dwg.db(), L"S_96", {{L"WW", -20, 0}, {L"WW", 20, 0}});
  DefineBlock(run.dwg.db(), L"CT_OUTLETS", {{L"WW", 0, 0}, {L"WW", 30, 0}, {L"WW", 60, 0}, {L"WW", 90, 0}});
  run.Put(0, L"ConnType_Einzel");
  for (int i = 0; i < 3; ++i) run.Put(0, L"S_96");
  run.Prepare();
  CSgDrawing& d = *run.d;
  tStorey& storey = run.scheme.filer.GetStorey(0);
  storey.Bodenaufbau = 100;
  storey.Draw.Levels[0] = 1000;
  storey.Draw.Levels[1] = 1100;
  storey.Draw.Levels[2] = 3500;
  storey.GetStrang(0).PipesPos[0] = 2;
  tSymbol& C = storey.GetStrang(0).Sides[1].Symbols[0];
  C.Draw.Pos = tSymbolPos(0, 0, 1, C.Id);
  C.Draw.InsertPoint = AcGePoint3d(500, 1200, 0);
  SgDraw::tArmature::tMedium* medium = GetArmature(C.Draw, TRUE)->GetMedium(16, TRUE);
  medium->mainObjectId = InsertAt(L"CT_OUTLETS", C.Draw.InsertPoint);
  d.LoadConnAttrs(medium->mainObjectId, 16, 0, medium->attrConns);
  tSymbolChain chain(16);
  chain.AddSymbol(&C, TRUE);
  for (int k = 1; k <= 3; ++k) chain.AddSymbol(&PlaceOnSide(run, k, 1000 + 500.0 * k, 2000, 16), TRUE);
  run.Chain(16);
  d.DrawConnTypeChain(&chain, -1);
  // Per route: the heights of its level runs and the x of its rise to the ceiling.
  std::vector<std::string> routes;
  for (const auto& row : ReadDxf("polylines", run.dwg.Save("optimised.dxf"))) {
    std::vector<double> v;
    for (size_t i = 2; i < row.size(); ++i) v.push_back(std::stod(row[i]));
    std::ostringstream text;
    for (size_t i = 0; i + 3 < v.size(); i += 2)
      if (v[i + 1] == v[i + 3] && v[i] != v[i + 2]) text << v[i + 1] << " ";
    for (size_t i = 0; i + 3 < v.size(); i += 2)
      if (v[i] == v[i + 2] && v[i + 3] > 3000) text << "x" << v[i];
    routes.push_back(text.str());
  }
  std::sort(routes.begin(), routes.end());
  EXPECT_EQ(routes, (std::vector<std::string>{"1009 3416 x934", "1042 3383 x967", "1075 3350 x1000"}));
  EXPECT_DOUBLE_EQ(d.m_routing[0].cornerHeight, 3449);
  EXPECT_FALSE(d.m_routing[0].lastHotLine.isNull());
  d.ClearRunData();
  EXPECT_DOUBLE_EQ(d.m_routing[0].cornerHeight, 0);
  EXPECT_TRUE(d.m_routing[0].lastHotLine.isNull());
}

// A pipe-run manifold M (insertion (500, 3500), right side) that a hot-water
// chain reaches from the riser at x 2000 on the line at 3000: its block goes
// 100 above the line and 30 left, at (470, 3100), turned by 180 degrees, so
// its port P1 (block 0, 0) lies at 470 and P2 (block 60, 0) at 410. The port
// nearest the riser is P1; the line leaves it 100 away from P2, at 570: V1
// 470 -> 570 at 3100, V2 down to the line, the line 2000 -> 570. A second step
// draws no second block. A cold chain without sub-chain draws nothing. The
// circulation from x 2500 (right of P1, k = +1) meets the hot line 200 right
// of P1, at 670: T1 up from 2950 to 3000, T2 670 -> 570 on the hot layer, the
// hot line now 2000 -> 670.
TEST(SgConnectionsTest, PipeRunManifoldsDrawTheirBlockOnceAndTakeTheCirculationAtTheHotWater) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  ConnRun run(NetSanitary);
  for (const wchar_t* name : {L"VV_L00", L"VV_L01", L"VV_L02", L"pex_starr"})
    DefineBlock(run.dwg.db(), name, {{L"P1", 0, 0}, {L"P2", 60, 0}});
  run.Put(0, L"S_PipeRunManifold");
  run.Prepare();
  CSgDrawing& d = *run.d;
  tSymbol& M = run.scheme.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols[0];
  M.Draw.Pos = tSymbolPos(0, 0, 1, M.Id);
  M.Draw.InsertPoint = AcGePoint3d(500, 3500, 0);
  CSgPipeRunManifold* data = CSgDrawingSanitary::GetPipeRunManifold(&M, TRUE);
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->Build(&d, &M));
  tSymbolChain cold(8), hot(16), circulation(32);
  for (tSymbolChain* c : {&cold, &hot, &circulation}) c->AddSymbol(&M, TRUE);
  auto* sub = new tSymbolChain(16);
  sub->AddSymbol(&M, TRUE);
  data->GetMedium(16, TRUE)->SetSubChain(sub, 0);

  run.Chain(8);
  tLineSeg toCold(AcGePoint3d(2000, 2900, 0), AcGePoint3d(500, 2900, 0));
  EXPECT_FALSE(data->DrawConnection(&cold, &cold.Entities[0], &toCold, LineUtils::eEnd));
  EXPECT_TRUE(ReadDxf("lines", run.dwg.Save("cold.dxf")).empty());

  run.Chain(16);
  const AcDbObjectId hotLayer = d.m_chainLayerId;
  tLineSeg toHot(AcGePoint3d(2000, 3000, 0), AcGePoint3d(500, 3000, 0));
  ASSERT_TRUE(data->DrawConnection(&hot, &hot.Entities[0], &toHot, LineUtils::eEnd));
  EXPECT_DOUBLE_EQ(toHot.end.x, 570.0);
  tLineSeg again(AcGePoint3d(2000, 3000, 0), AcGePoint3d(500, 3000, 0));
  EXPECT_TRUE(data->DrawConnection(&hot, &hot.Entities[0], &again, LineUtils::eEnd));
  EXPECT_DOUBLE_EQ(again.end.x, 500.0);

  run.Chain(32);
  tLineSeg toCirculation(AcGePoint3d(2500, 2950, 0), AcGePoint3d(500, 2950, 0));
  ASSERT_TRUE(data->DrawConnection(&circulation, &circulation.Entities[0], &toCirculation, LineUtils::eEnd));
  EXPECT_DOUBLE_EQ(toCirculation.end.x, 670.0);

  const std::string file = run.dwg.Save("piperunmanifold.dxf");
  std::vector<std::string> blocks;
  for (const auto& row : ReadDxf("inserts", file))
    blocks.push_back(row[1] + " " + row[2] + " " + row[3] + " " + row[4]);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].substr(blocks[0].find(' ')), " 470 3100 180");
  std::vector<std::string> lines;
  std::map<std::string, std::string> layers;
  for (const auto& row : ReadDxf("lines", file)) {
    lines.push_back(row[1] + " " + row[2] + " " + row[3] + " " + row[4]);
    layers[lines.back()] = row[5];
  }
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"2000 3000 670 3000", "470 3100 570 3100", "570 3100 570 3000",
                                             "670 2950 670 3000", "670 3000 570 3000"}));
  const CString hotName = vxLayerUtil::getLayername(hotLayer);
  EXPECT_EQ(layers["670 3000 570 3000"], std::string(CStringA(hotName)));
  EXPECT_NE(layers["670 2950 670 3000"], std::string(CStringA(hotName)));
}
