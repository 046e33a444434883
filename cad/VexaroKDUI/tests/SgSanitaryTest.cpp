// The drinking-water scheme: house-connection pressures worked by hand, the
// symbol checks as a table of small schemes, the label data records as they
// stand on the entities, and the outlet and meter geometry of main manifold
// and multiple water meter.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "KdUiTestDb.h"
#include "WaterScheme.h"
#include "SgDrawingSanitary.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/arx.h"
#include "cadcommon/Handles.h"

using namespace SG;

namespace {

// Worked by hand from the record's defaults (Pa): after the meter, booster
// rise, reducer drop.
TEST(SgSanitary, HouseConnectionPressures) {
  struct Case {
    const char* what;
    int mode;
    int booster;
    double boosterSetting, supply;
    double after, rise, drop;
  } cases[] = {
      // 800000 - 20000 - 65000; 400000 - 715000 < 0; 715000 - 400000 + 40000.
      {"defaults, mode 0", 0, 0, 400000, 800000, 715000, 0, 355000},
      // The supply itself; 800000 - 400000 + 40000.
      {"mode 1", 1, 0, 400000, 800000, 800000, 0, 440000},
      // 900000 - 715000; 900000 - 400000 + 40000.
      {"booster 900000", 0, 1, 900000, 800000, 715000, 185000, 540000},
      // A negative supply floors at 0: rise 400000 - 0, drop 0 - 400000 + 40000 < 0.
      {"negative supply", 0, 0, 400000, -100000, 0, 400000, 0},
      {"unknown mode", 5, 0, 400000, 800000, 0, 400000, 0},
  };
  for (const Case& c : cases) {
    tHouseConnectionData d;
    d.Mode = c.mode;
    d.Booster = c.booster;
    d.BoosterSetting = c.boosterSetting;
    d.SupplyPressure = c.supply;
    EXPECT_DOUBLE_EQ(d.GetPressureAfterMeter(), c.after) << c.what;
    EXPECT_DOUBLE_EQ(d.GetBoosterRise(), c.rise) << c.what;
    EXPECT_DOUBLE_EQ(d.GetReducerPressureDrop(), c.drop) << c.what;
  }
}

// Every check message with the symbol it names, one small scheme each.
TEST(SgSanitary, CheckMessages) {
  struct Case {
    const char* what;
    int storeys, risers, maxPipe;
    void (*build)(WaterScheme&);
    const wchar_t* message;  // null: the check passes
    tSymbolPos pos;
  } cases[] = {
      {"no house connection", 1, 1, 8, [](WaterScheme& s) { s.Put(0, 0, 1, L"S_461"); }, L"Es fehlt ein Hausanschluss.",
       tSymbolPos(-1, 0, -1, -1)},
      {"two water heaters on one riser", 1, 1, 32,
       [](WaterScheme& s) {
         s.Put(0, 0, 0, L"HouseConnection");
         s.Put(0, 0, 1, L"WWB_Direkt");
         s.Put(0, 0, 1, L"WWB_Indirekt");
       },
       L"Doppeltes Symbol an einem Strang.", tSymbolPos(0, 0, 1, 1)},
      {"two water heaters on two risers", 1, 2, 32,
       [](WaterScheme& s) {
         s.Put(0, 0, 0, L"HouseConnection");
         s.Put(0, 0, 1, L"WWB_Direkt");
         s.Put(0, 1, 1, L"WWB_Direkt");
       },
       L"Es wird nur ein Warmwasserbereiter unterstützt.", tSymbolPos()},
      {"two house connections", 1, 2, 8,
       [](WaterScheme& s) {
         s.Put(0, 0, 0, L"HouseConnection");
         s.Put(0, 1, 0, L"HouseConnection");
       },
       L"Es wird nur ein Hausanschluss unterstützt.", tSymbolPos()},
      {"garden valve in storey 2", 3, 1, 8,
       [](WaterScheme& s) {
         s.Put(0, 0, 0, L"HouseConnection");
         s.Put(2, 0, 1, L"S_Auslaufventil_5LU");
       },
       L"Ein Gartenventil wird in diesem Geschoss nicht unterstützt.", tSymbolPos(2, 0, 1, 0)},
      {"garden valve in storey 1", 3, 1, 8,
       [](WaterScheme& s) {
         s.Put(0, 0, 0, L"HouseConnection");
         s.Put(1, 0, 1, L"S_Auslaufventil_5LU");
       },
       nullptr, tSymbolPos()},
      {"pipe-run manifold away from the riser", 1, 1, 8,
       [](WaterScheme& s) {
         s.Put(0, 0, 0, L"HouseConnection");
         s.Put(0, 0, 1, L"S_461");
         s.Put(0, 0, 1, L"S_PipeRunManifold");
       },
       L"Platzieren Sie das Symbol 'Verteiler unter Kellerdecke' direkt neben dem Strang im Keller.",
       tSymbolPos(0, 0, 1, 1)},
      {"water heater on a cold-water riser", 1, 1, 8,
       [](WaterScheme& s) {
         s.Put(0, 0, 0, L"HouseConnection");
         s.Put(0, 0, 1, L"WWB_Direkt");
       },
       L"Warmwasserbereiter erfordert Kalt- und warmwasserleitungen.", tSymbolPos(0, 0, 1, 0)},
      {"instantaneous heater beside a water heater", 1, 1, 32,
       [](WaterScheme& s) {
         s.Put(0, 0, 0, L"HouseConnection");
         s.Put(0, 0, 1, L"WWB_Direkt");
         s.Put(0, 0, 1, L"X_DWH_V");
       },
       L"", tSymbolPos(0, 0, 1, 1)},
      {"one instantaneous heater is the source", 1, 1, 32,
       [](WaterScheme& s) {
         s.Put(0, 0, 0, L"HouseConnection");
         s.Put(0, 0, 1, L"X_DWH_V");
       },
       nullptr, tSymbolPos()},
      {"multiple meter with a water heater", 1, 1, 32,
       [](WaterScheme& s) {
         s.Put(0, 0, 0, L"HouseConnection");
         s.Put(0, 0, 0, L"MultiWaterCounter");
         s.Put(0, 0, 1, L"WWB_Direkt");
       },
       L"Ein Mehrfachzähler wird nur in Kombination mit der dezentralen Warmwasserbereitung zugelassen.",
       tSymbolPos(0, 0, 1, 0)},
      {"seventeen outlets at a storey manifold", 2, 1, 8,
       [](WaterScheme& s) {
         s.Put(0, 0, 0, L"HouseConnection");
         s.Put(1, 0, 1, L"S_45_Manifold");
         for (int i = 0; i < 17; ++i) s.Put(1, 0, 1, L"S_461");
       },
       L"Es dürfen maximal 16 Einrichtungsgegenstände an einem Verteiler angeschlossen werden.",
       tSymbolPos(1, 0, 1, 0)},
      {"sixteen outlets at a storey manifold", 2, 1, 8,
       [](WaterScheme& s) {
         s.Put(0, 0, 0, L"HouseConnection");
         s.Put(1, 0, 1, L"S_45_Manifold");
         for (int i = 0; i < 16; ++i) s.Put(1, 0, 1, L"S_461");
       },
       nullptr, tSymbolPos()},
      // The pipe-run manifold takes the consumers of its riser's storeys and
      // sides; those of another riser do not count.
      {"seventeen consumers at a pipe-run manifold", 3, 2, 8,
       [](WaterScheme& s) {
         s.Put(0, 0, 0, L"HouseConnection");
         s.Put(0, 0, 1, L"S_PipeRunManifold");
         for (int i = 0; i < 17; ++i) s.Put(i % 3, 0, i % 3 == 0 ? 0 : i % 2, L"S_461");
         s.Put(1, 1, 0, L"S_461");
       },
       L"Es dürfen maximal 16 Einrichtungsgegenstände an einem Verteiler angeschlossen werden.",
       tSymbolPos(0, 0, 1, 0)},
      {"sixteen consumers at a pipe-run manifold", 3, 2, 8,
       [](WaterScheme& s) {
         s.Put(0, 0, 0, L"HouseConnection");
         s.Put(0, 0, 1, L"S_PipeRunManifold");
         for (int i = 0; i < 16; ++i) s.Put(i % 3, 0, i % 3 == 0 ? 0 : i % 2, L"S_461");
         for (int i = 0; i < 4; ++i) s.Put(1, 1, 0, L"S_461");
       },
       nullptr, tSymbolPos()},
  };
  for (const Case& c : cases) {
    WaterScheme s(c.storeys, c.risers, c.maxPipe);
    c.build(s);
    CSgDrawingSanitary& d = s.Drawing();
    CString message;
    tSymbolPos pos;
    const BOOL ok = d.CheckSymbols(message, pos);
    if (!c.message) {
      EXPECT_TRUE(ok) << c.what << ": " << CStringA(message).GetString();
      continue;
    }
    EXPECT_FALSE(ok) << c.what;
    EXPECT_EQ(message, CString(c.message)) << c.what;
    EXPECT_TRUE(pos == c.pos) << c.what << ": " << pos.StoreyInd << " " << pos.StrangInd << " " << pos.Side << " "
                              << pos.Id;
  }
}

TEST(SgSanitary, InstantaneousHeaterBecomesTheSourceAndPlacementRules) {
  WaterScheme s(1, 1, 32);
  s.Put(0, 0, 0, L"HouseConnection");
  s.Put(0, 0, 1, L"X_DWH_V");
  s.Put(0, 0, 1, L"TPeace_1");
  s.Put(0, 0, 1, L"S_460");
  // The side's array is complete: its elements stay where they are.
  const tSymbolList& side = s.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols;
  const tSymbol &heater = side[0], &tee = side[1], &valve = side[2];
  CSgDrawingSanitary& d = s.Drawing();
  CString message;
  tSymbolPos pos;
  ASSERT_TRUE(d.CheckSymbols(message, pos));
  ASSERT_EQ(d.m_waterHeaters.size(), 1u);
  EXPECT_EQ(d.m_waterHeaters[0], &heater);
  EXPECT_EQ(d.FindDistributionSymbol(0, 16), &heater);
  EXPECT_FALSE(d.IsPlacementAllowed(&tee, 128));
  EXPECT_TRUE(d.IsPlacementAllowed(&tee, 32));
  EXPECT_FALSE(d.IsPlacementAllowed(&valve, 16));
  EXPECT_TRUE(d.IsPlacementAllowed(&valve, 32));
}

TEST(SgSanitary, TopSymbolStorey) {
  WaterScheme s(3, 2, 32);
  s.Put(0, 0, 0, L"HouseConnection");
  s.Put(0, 1, 1, L"S_461");
  s.Put(2, 1, 0, L"S_461");
  CSgDrawingSanitary& d = s.Drawing();
  EXPECT_EQ(d.GetTopSymbolStorey(0), 0);
  EXPECT_EQ(d.GetTopSymbolStorey(1), 2);
}

TEST(SgSanitary, WaterHeaterBlocks) {
  EXPECT_EQ(CSgDrawingSanitary::WaterHeaterBlockName(FALSE, L"WWB_Direkt", TRUE), L"X_TEZKomponenteN_V2");
  EXPECT_EQ(CSgDrawingSanitary::WaterHeaterBlockName(FALSE, L"WWB_Direkt", FALSE), L"X_TEKomponenteN_V2");
  EXPECT_EQ(CSgDrawingSanitary::WaterHeaterBlockName(FALSE, L"EN806_WWB_Indirekt", TRUE), L"EN806_X_TEZKomponenteN_V1");
  EXPECT_EQ(CSgDrawingSanitary::WaterHeaterBlockName(TRUE, L"WWB_Direkt", FALSE), L"SVGW_TEKomponenteN_V1");
  EXPECT_EQ(CSgDrawingSanitary::WaterHeaterBlockName(FALSE, L"S_87", TRUE), L"");
}

// The items of the record of the application on the entity: "code:value".
std::vector<std::string> Items(const AcDbObjectId& id, const wchar_t* app) {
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

TEST(SgSanitary, LabelDataRecords) {
  WaterScheme s(1, 1, 32);
  CSgDrawingSanitary& d = s.Drawing();
  const AcDbObjectId a = s.dwg.Add(new AcDbLine({0, 0, 0}, {100, 0, 0}));
  const AcDbObjectId b = s.dwg.Add(new AcDbLine({100, 0, 0}, {200, 0, 0}));
  const AcDbObjectId c = s.dwg.Add(new AcDbLine({200, 0, 0}, {300, 0, 0}));
  EXPECT_FALSE(d.WriteValueLabelData(0.0, a));
  EXPECT_FALSE(d.WriteValueLabelData(-1.0, a));
  EXPECT_TRUE(Items(a, L"VX_TW_BT").empty());
  EXPECT_TRUE(d.WriteValueLabelData(0.11335, a));
  EXPECT_EQ(Items(a, L"VX_TW_BT"), (std::vector<std::string>{"1001:VX_TW_BT", "1071:1", "1071:0", "1071:-1", "1005:0",
                                                             "1040:0.11335", "1040:-100", "1071:0"}));
  EXPECT_TRUE(d.WriteComponentValueData(16, 0.25, b));
  EXPECT_EQ(Items(b, L"VX_TW_BT").back(), "1071:2");

  tSection section;
  section.PipeType = 16;
  section.Dim[1] = 22;
  section.MatInd = 3;
  section.UseDefaultMat = 0;
  section.AddBend90Count = 2;
  section.LineIds = {a, b, c};
  d.WritePipeLabelData(section);
  for (const AcDbObjectId& id : section.LineIds) {
    EXPECT_EQ(Items(id, L"VX_TW_ANS"),
              (std::vector<std::string>{"1001:VX_TW_ANS", "1071:1", "1071:0", "1071:-1", "1071:22", "1070:1"}));
    EXPECT_EQ(Items(id, L"VX_TW_MAT"),
              (std::vector<std::string>{"1001:VX_TW_MAT", "1071:2", "1071:0", "1071:-1", "1071:-1", "1071:3"}));
  }
  EXPECT_EQ(Items(a, L"VX_TW_TS").size(), 16u);
  EXPECT_EQ(Items(a, L"VX_TW_TS")[5], "1071:2");
  EXPECT_TRUE(Items(b, L"VX_TW_TS").empty());
  EXPECT_TRUE(Items(c, L"VX_TW_TS").empty());

  // The default material writes no material record, whatever its index.
  const AcDbObjectId e = s.dwg.Add(new AcDbLine({0, 10, 0}, {100, 10, 0}));
  section.LineIds = {e};
  section.UseDefaultMat = 1;
  d.WritePipeLabelData(section);
  EXPECT_TRUE(Items(e, L"VX_TW_MAT").empty());
  EXPECT_FALSE(Items(e, L"VX_TW_ANS").empty());

  // A component without value data gets the label link; one with data keeps
  // them when there is no drinking-water module.
  const AcDbObjectId label = s.dwg.Add(new AcDbLine({0, 20, 0}, {1, 20, 0}));
  EXPECT_TRUE(d.WriteComponentLabelData(c, label));
  EXPECT_EQ(Items(c, L"VX_TW_BT").back(), "1005:" + std::string(CStringA(handleStringFromObjId(label)).GetString()));
  const std::vector<std::string> kept = Items(a, L"VX_TW_BT");
  EXPECT_TRUE(d.WriteComponentLabelData(a, label));
  EXPECT_EQ(Items(a, L"VX_TW_BT"), kept);
}

// Outlet groups by outlet number; the third outlet's line 4 x 85 below the
// chain's start.
TEST(SgSanitary, MainManifoldOutlets) {
  struct Case {
    int outlets[3];
    std::vector<std::vector<int>> groups;
  } cases[] = {{{0, 0, 1}, {{0, 1}, {2}}}, {{-1, 0, -1}, {{0, 1}, {2}}}, {{0, 1, 2}, {{0}, {1}, {2}}}};
  for (const Case& c : cases) {
    WaterScheme s(2, 3, 8);
    for (int r = 0; r < 3; ++r) {
      s.filer.GetStrangData(r).OutletNr = c.outlets[r];
      s.Put(1, r, 1, L"S_461");
    }
    s.Put(0, 0, 0, L"S_MainManifold");
    s.Put(0, 0, 0, L"HouseConnection");
    tSymbol& m = s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols[0];
    CSgDrawingSanitary& d = s.Drawing();
    CSgManifoldSanitary* data = CSgDrawingSanitary::GetManifoldSanitary(&m);
    ASSERT_TRUE(data->Build(&d, &m));
    std::vector<std::vector<int>> got;
    for (const auto& g : data->m_groups) {
      got.emplace_back();
      for (const tStrangData* r : g) got.back().push_back(r->Draw.Index);
    }
    EXPECT_EQ(got, c.groups);
    EXPECT_TRUE(data->ServesStrang(2));
    if (c.groups.size() == 3) {
      tSymbolChain chain(8);
      tSymbolEntity e;
      e.Kind = tSymbolEntity::KindRiser;
      e.Riser = &s.filer.GetStorey(0).GetStrang(2);
      ASSERT_TRUE(data->SetChainLevel(&chain, &e, 1000.0));
      EXPECT_DOUBLE_EQ(chain.FixedHeight, 1000.0 - 340.0);
      // A fixed height stays.
      ASSERT_TRUE(data->SetChainLevel(&chain, &e, 5000.0));
      EXPECT_DOUBLE_EQ(chain.FixedHeight, 660.0);
      m.Draw.InsertPoint = AcGePoint3d(100, 0, 0);
      ASSERT_TRUE(data->Layout(&m, 0));
      EXPECT_DOUBLE_EQ(data->m_sockets[2]->stub.start.x, 1100.0);
    }
  }
}

// Three meters: pipes of 70 x 3 + 500 = 710, bars 200 apart; sorted by
// riser, then storey downwards.
TEST(SgSanitary, MultipleWaterMeter) {
  WaterScheme s(3, 2, 8);
  s.Put(0, 0, 0, L"MultiWaterCounter");
  s.Put(0, 0, 0, L"HouseConnection");
  tSymbol& w = s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols[0];
  s.Put(1, 0, 1, L"S_461");
  s.Put(2, 1, 1, L"S_461");
  s.Put(1, 1, 1, L"S_461");
  CSgDrawingSanitary& d = s.Drawing();
  CSgMultiWaterCounter* data = CSgDrawingSanitary::GetMultiWaterCounter(&w);
  ASSERT_TRUE(data->Build(&d, &w, FALSE));
  EXPECT_FALSE(data->IsBuilt());
  EXPECT_TRUE(data->ServesStrang(1));
  data->AddSocketAt(1, 1);
  data->AddSocketAt(1, 0);
  data->AddSocketAt(2, 1);
  w.Draw.InsertPoint = AcGePoint3d(0, 100, 0);
  ASSERT_TRUE(data->Layout(&w, 0));
  ASSERT_EQ(data->m_sockets.size(), 3u);
  const int order[3][2] = {{1, 0}, {2, 1}, {1, 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(data->m_sockets[i]->m_storey, order[i][0]);
    EXPECT_EQ(data->m_sockets[i]->m_riser, order[i][1]);
    EXPECT_DOUBLE_EQ(data->m_sockets[i]->m_line.start.x, 200.0 * i);
    EXPECT_DOUBLE_EQ(data->m_sockets[i]->m_line.end.y - data->m_sockets[i]->m_line.start.y, 710.0);
  }
  EXPECT_EQ(data->entityIds.size(), 2u);
  EXPECT_EQ(data->FindSocket(2, 1), data->m_sockets[1].get());
  EXPECT_EQ(data->FindSocket(0, 0), nullptr);
}

}  // namespace

namespace {

// A box block of the width (block units = mm at the unit scale), 100 high.
void DefineBox(AcDbDatabase* db, const wchar_t* name, double width) {
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(name);
  AcDbObjectId id;
  ASSERT_EQ(bt->add(id, block), Acad::eOk);
  bt->close();
  const double w = width / 2;
  const double box[4][4] = {{-w, 0, w, 0}, {w, 0, w, 100}, {w, 100, -w, 100}, {-w, 100, -w, 0}};
  for (const auto& b : box) {
    auto* line = new AcDbLine({b[0], b[1], 0}, {b[2], b[3], 0});
    EXPECT_EQ(block->appendAcDbEntity(line), Acad::eOk);
    line->close();
  }
  block->close();
}

// One riser with circulation, "TraceDistTW" 120, a valve 300 and a
// circulation control valve 200 wide on its left (no outlets: those reserve
// at least 500), "SymbolDist" 0.3 m: left 300 + 300 + 200 + 300 + 500 + 300 = 1900,
// right 500 + 300 = 800; first pipe 2000 + 312.5 + 1900 = 4212.5, last
// 4212.5 + 2 x 120 = 4452.5; extents to 4452.5 + 800 + 312.5 = 5565.
TEST(SgSanitary, LayoutOfOneRiser) {
  WaterScheme s(1, 1, 32);
  s.filer.Settings.SymbolDist = 0.3;
  s.filer.Settings.TraceDistTW = 120;
  DefineBox(s.dwg.db(), L"S_VALVE", 300);
  DefineBox(s.dwg.db(), L"S_460", 200);
  s.Put(0, 0, 0, L"S_VALVE");
  s.Put(0, 0, 0, L"S_460");
  CSgDrawingSanitary& d = s.Drawing();
  d.SyncStoreyRecords();
  d.LayoutScheme();
  const tStrangData& data = s.filer.GetStrangData(0);
  EXPECT_DOUBLE_EQ(data.Draw.PipeX[0], 4212.5);
  EXPECT_DOUBLE_EQ(data.Draw.PipeX[1], 4452.5);
  EXPECT_DOUBLE_EQ(d.m_drawnExtents.maxPoint().x, 5565.0);
}

}  // namespace

namespace {

// A connection type with an instantaneous heater beyond it on its side: hot
// water and circulation are not taken from the riser there; the connection
// type is claimed for both, and its cold-water device chain is built.
TEST(SgSanitary, ConnectionTypeBeforeADecentralHeater) {
  WaterScheme s(2, 1, 32);
  s.Put(0, 0, 0, L"HouseConnection");
  s.Put(1, 0, 1, L"ConnType_Einzel");
  s.Put(1, 0, 1, L"X_DWH_V");
  s.Put(1, 0, 1, L"S_461");
  CSgDrawingSanitary& d = s.Drawing();
  CString message;
  tSymbolPos pos;
  ASSERT_TRUE(d.CheckSymbols(message, pos)) << CStringA(message).GetString();
  d.BuildBasementChains();
  const tSymbol& ct = s.filer.GetStorey(1).GetStrang(0).Sides[1].Symbols[0];
  ASSERT_TRUE(ct.Draw.Conn);
  EXPECT_TRUE(ct.Draw.Conn->HasKind(16));
  EXPECT_TRUE(ct.Draw.Conn->HasKind(32));
  bool hotAtConnType = false, coldAtConnType = false;
  auto scan = [&](const std::vector<std::unique_ptr<tSymbolChain>>& list) {
    for (const auto& c : list) {
      const int k = c->IndexOfSymbol(&ct);
      if (k < 0 || !c->Entities[k].IsActive()) continue;
      hotAtConnType = hotAtConnType || c->PipeType == 16;
      coldAtConnType = coldAtConnType || c->PipeType == 8;
    }
  };
  scan(d.m_chains);
  for (auto& list : d.m_chainsByPipeType) scan(list);
  EXPECT_FALSE(hotAtConnType);
  EXPECT_TRUE(coldAtConnType);
}

}  // namespace

namespace {

// "TessaplanSmart", two garden valves, no connection type at the house
// connection: a pipe-run end of the run's own in the storey above starts the
// "Gartenventilverteiler", 500 left of the first valve as it sorts first; the
// house connection feeds it by "Gartenventile_Hausanschluss".
TEST(SgSanitary, GardenValvesFromTheHouseConnection) {
  WaterScheme s(2, 1, 8);
  s.filer.EditionName = L"TessaplanSmart";
  s.Put(0, 0, 0, L"HouseConnection");
  s.Put(1, 0, 1, L"S_Auslaufventil_5LU");
  s.Put(1, 0, 1, L"S_Auslaufventil_5LU");
  CSgDrawingSanitary& d = s.Drawing();
  CString message;
  tSymbolPos pos;
  ASSERT_TRUE(d.CheckSymbols(message, pos)) << CStringA(message).GetString();
  tSymbolList& valves = s.filer.GetStorey(1).GetStrang(0).Sides[1].Symbols;
  valves[0].Draw.InsertPoint = AcGePoint3d(3000, 0, 0);
  valves[1].Draw.InsertPoint = AcGePoint3d(3500, 0, 0);
  d.StartRiserLines();
  d.BuildBasementChains();
  const tSymbolChain *spread = nullptr, *feed = nullptr;
  for (const auto& c : d.m_chains) {
    if (c->Name == L"Gartenventilverteiler") spread = c.get();
    if (c->Name == L"Gartenventile_Hausanschluss") feed = c.get();
  }
  ASSERT_TRUE(spread && feed);
  ASSERT_EQ(spread->GetCount(), 3);
  const tSymbol* end = spread->Entities[0].Symbol;
  ASSERT_TRUE(end && end->Is(SymPipeRunEnd));
  EXPECT_EQ(spread->Entities[1].Symbol, &valves[0]);
  EXPECT_EQ(spread->Entities[2].Symbol, &valves[1]);
  EXPECT_TRUE(end->Draw.Pos == tSymbolPos(1, 0, 1, -1));
  EXPECT_DOUBLE_EQ(end->Draw.InsertPoint.x, 2500.0);
  EXPECT_DOUBLE_EQ(end->Draw.InsertPoint.y, spread->FixedHeight);
  ASSERT_EQ(feed->GetCount(), 2);
  EXPECT_TRUE(feed->Entities[0].Symbol->Is(SymHouseConnection));
  EXPECT_EQ(feed->Entities[1].Symbol, end);
}

}  // namespace

namespace {

// Forty storey parts served: forty meters, each pipe 70 x 40 + 500 = 3300
// high, the row 39 x 200 long; nothing is capped.
TEST(SgSanitary, MultipleWaterMeterOfFortyParts) {
  WaterScheme s(40, 1, 8);
  s.Put(0, 0, 0, L"MultiWaterCounter");
  s.Put(0, 0, 0, L"HouseConnection");
  for (int st = 1; st < 40; ++st) s.Put(st, 0, 1, L"S_461");
  tSymbol& w = s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols[0];
  CSgDrawingSanitary& d = s.Drawing();
  CSgMultiWaterCounter* data = CSgDrawingSanitary::GetMultiWaterCounter(&w);
  ASSERT_TRUE(data->Build(&d, &w, TRUE));
  ASSERT_EQ(data->m_sockets.size(), 40u);
  ASSERT_TRUE(data->Layout(&w, 0));
  for (const auto& socket : data->m_sockets) EXPECT_DOUBLE_EQ(socket->m_line.end.y - socket->m_line.start.y, 3300.0);
  EXPECT_DOUBLE_EQ(data->m_sockets.back()->m_line.start.x - data->m_sockets.front()->m_line.start.x, 39 * 200.0);
  // Sorted by riser, then downwards: storey 39 first.
  EXPECT_EQ(data->m_sockets.front()->m_storey, 39);
}

}  // namespace

namespace {

// A pipe-run manifold beside riser 1 in the basement takes every consumer of
// that riser, in every storey and on either side, as its sub-chain per pipe
// type (without itself); the consumers are claimed, so no riser line
// draws them, and the manifold takes part in the chains that reach it. With
// a main manifold it also stands at its place beside its riser in the
// basement distribution ("Kellerverteiler").
TEST(SgSanitary, PipeRunManifoldTakesItsRisersConsumers) {
  for (const bool main : {false, true}) {
    SCOPED_TRACE(main ? "main manifold" : "storey chain of the house connection");
    WaterScheme s(3, 2, 16);
    if (main) s.Put(0, 0, 0, L"S_MainManifold");
    s.Put(0, 0, 0, L"HouseConnection");
    s.Put(0, 1, 0, L"S_PipeRunManifold");
    s.Put(0, 1, 1, L"S_461");
    s.Put(1, 1, 1, L"S_461");
    s.Put(2, 1, 0, L"S_461");
    s.Put(1, 0, 1, L"S_461");
    const tSymbol* P = &s.At(0, 1, 0, 0);
    const std::vector<const tSymbol*> consumers{&s.At(0, 1, 1, 0), &s.At(1, 1, 1, 0), &s.At(2, 1, 0, 0)};
    CSgDrawingSanitary& d = s.Drawing();
    CString message;
    tSymbolPos pos;
    ASSERT_TRUE(d.CheckSymbols(message, pos)) << CStringA(message).GetString();
    if (main) {
      tSymbol& m = s.At(0, 0, 0, 0);
      ASSERT_TRUE(CSgDrawingSanitary::GetManifoldSanitary(&m)->Build(&d, &m));
    }
    d.StartRiserLines();
    d.BuildBasementChains();
    const CSgPipeRunManifold* data = CSgDrawingSanitary::GetPipeRunManifold(P, FALSE);
    ASSERT_TRUE(data);
    const SgDraw::tArmature::tMedium* m = data->FindMedium(8);
    ASSERT_TRUE(m && m->pSubChain);
    std::vector<const tSymbol*> got;
    for (const tSymbolEntity& e : m->pSubChain->Entities)
      if (e.Symbol && e.IsActive()) got.push_back(e.Symbol);
    EXPECT_EQ(got, consumers);
    EXPECT_EQ(m->pSubChain->IndexOfSymbol(P), -1);
    // The outlets here take no hot water (the symbol page gives them cold only).
    const SgDraw::tArmature::tMedium* hot = data->FindMedium(16);
    EXPECT_TRUE(!hot || !hot->pSubChain);
    // No chain of the run draws a consumer of the manifold; the manifold is
    // active where a chain holds it, and a cold chain does.
    bool reached = false;
    const tSymbolChain* cellar = nullptr;
    std::vector<const tSymbolChain*> all;
    for (const auto& c : d.m_chains) all.push_back(c.get());
    for (const auto& list : d.m_chainsByPipeType)
      for (const auto& c : list) all.push_back(c.get());
    for (const tSymbolChain* c : all) {
      for (const tSymbol* x : consumers) {
        const int k = c->IndexOfSymbol(x);
        EXPECT_TRUE(k < 0 || !c->Entities[k].IsActive()) << CStringA(c->Name).GetString();
      }
      const int k = c->IndexOfSymbol(P);
      if (k >= 0 && (c->PipeType == 8 || c->PipeType == 16)) {
        EXPECT_TRUE(c->Entities[k].IsActive()) << CStringA(c->Name).GetString();
        reached = reached || c->PipeType == 8;
      }
      if (c->Name == L"Kellerverteiler") cellar = c;
    }
    EXPECT_TRUE(reached);
    // The other riser's consumer keeps its own riser line.
    EXPECT_TRUE(s.At(1, 0, 1, 0).Draw.Conn && s.At(1, 0, 1, 0).Draw.Conn->HasKind(8));
    if (!main) continue;
    ASSERT_TRUE(cellar);
    const int riser = cellar->FindRiserEntity(1, 0), at = cellar->IndexOfSymbol(P);
    // In position order: on side 0 it comes just before its riser.
    EXPECT_GE(riser, 1);
    EXPECT_EQ(at, riser - 1);
  }
}

}  // namespace
