// The scheme drawing engine on a hand-worked heating scheme: levels, riser
// columns, insertion points, the storey section and the entities drawn; the
// run's erase of earlier runs, its rollback, and the small rules of symbol
// placement and remark texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "KdUiLibrary.h"
#include "KdUiTestDb.h"
#include "HandScheme.h"
#include "MemoryHost.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSchemeExtents.h"
#include "afx/exception.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Layers.h"
#include "cadcommon/VexaroVars.h"

using namespace SG;

namespace {

// What model space holds, entity by entity.
struct Entity {
  std::string kind;
  std::wstring layer, text, block;
  AcGePoint3d p, q;
};

std::vector<Entity> ModelSpace(AcDbDatabase* db) {
  std::vector<Entity> out;
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbEntity* e = nullptr;
    if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
    Entity x;
    x.layer = vxLayerUtil::getLayername(e->layerId()).GetString();
    if (auto* ref = AcDbBlockReference::cast(e)) {
      x.kind = "INSERT";
      x.p = ref->position();
      x.block = getBlockname(ref->blockTableRecord()).GetString();
    } else if (auto* line = AcDbLine::cast(e)) {
      x.kind = "LINE";
      x.p = line->startPoint();
      x.q = line->endPoint();
    } else if (auto* text = AcDbText::cast(e)) {
      x.kind = "TEXT";
      x.p = text->alignmentPoint();
      x.text = text->textString();
    } else if (auto* point = AcDbPoint::cast(e)) {
      x.kind = "POINT";
      x.p = point->position();
    } else {
      x.kind = "OTHER";
    }
    e->close();
    out.push_back(x);
  }
  delete it;
  ms->close();
  return out;
}

std::map<std::string, int> Count(const std::vector<Entity>& all) {
  std::map<std::string, int> n;
  for (const Entity& e : all) ++n[e.kind];
  return n;
}

const wchar_t* const kSymbolLayer = L"H_SYMBOLE_";    // trade letters, component letters, no medium
const wchar_t* const kSectionLayer = L"A_GSCHNITT_";  // architecture's storey-section layer

void ExpectPoint(const AcGePoint3d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

// The 31 entities of the hand-worked scheme.
void ExpectHandDrawing(const std::vector<Entity>& all) {
  const auto n = Count(all);
  EXPECT_EQ(all.size(), 31u);
  EXPECT_EQ(n.at("POINT"), 1);
  EXPECT_EQ(n.at("INSERT"), 6);
  EXPECT_EQ(n.at("LINE"), 18);
  EXPECT_EQ(n.at("TEXT"), 6);
  std::vector<std::wstring> texts;
  for (const Entity& e : all) {
    if (e.kind == "POINT") ExpectPoint(e.p, 2000, 1500);
    if (e.kind == "INSERT") {
      EXPECT_EQ(e.layer, kSymbolLayer);
    }
    if (e.kind == "LINE" || e.kind == "TEXT") {
      EXPECT_EQ(e.layer, kSectionLayer);
    }
    if (e.kind == "TEXT") texts.push_back(e.text);
  }
  for (const wchar_t* t : {L"Erdgeschoss", L"1. Obergeschoss", L"2. Obergeschoss", L"2.80 m", L"2.60 m", L"2.55 m"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << CString(t).GetString();
}

TEST(SgDrawingTest, CreateMakesTheDrawingOfTheNetTypeAndTheDocumentKeepsIt) {
  const struct {
    ENetType net;
    const char* cls;
    std::vector<int> pipes;
  } cases[] = {{NetSanitary, "CSgDrawingSanitary", {16, 32, 8}},
               {NetHeating, "CSgDrawingHeating", {1, 2}},
               {NetGas, "CSgDrawingGas", {8192}},
               {NetSewerage, "CSgDrawingSewerage", {128}}};
  for (const auto& c : cases) {
    CHostedScheme scheme(c.net, 1, 1);
    CSgDrawing* drawing = scheme.filer.GetDrawing();
    ASSERT_NE(drawing, nullptr);
    EXPECT_NE(std::string(typeid(*drawing).name()).find(c.cls), std::string::npos);
    EXPECT_EQ(drawing->m_pipeTypes, c.pipes);
    EXPECT_EQ(scheme.filer.GetDrawing(), drawing);
  }
  CHostedScheme none(NetNone);
  EXPECT_EQ(none.filer.GetDrawing(), nullptr);
  // A new net type gives a new drawing object of its kind.
  CHostedScheme scheme(NetHeating, 1, 1);
  scheme.filer.GetDrawing();
  scheme.filer.SetNetType(NetGas);
  EXPECT_EQ(scheme.filer.GetDrawing()->m_pipeTypes, std::vector<int>{8192});
}

TEST(SgDrawingTest, TheHandWorkedHeatingSchemeIsLaidOutAndPlacedAsCalculated) {
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  HandScheme scheme;
  CSgDrawing* drawing = scheme.filer.GetDrawing();
  ASSERT_TRUE(drawing->Prepare());
  EXPECT_DOUBLE_EQ(drawing->m_symbolDist, 300.0);
  drawing->SyncStoreyRecords();
  drawing->AssignStrangPipeLayers();
  drawing->LayoutScheme();
  drawing->DrawSymbols();
  drawing->DrawStoreyLevels();

  const double levels[3][3] = {{1500, 1650, 4300}, {4500, 4650, 7100}, {7300, 7450, 9850}};
  for (int s = 0; s < 3; ++s)
    for (int l = 0; l < 3; ++l) EXPECT_DOUBLE_EQ(scheme.filer.GetStorey(s).Draw.Levels[l], levels[s][l]) << s << l;
  EXPECT_DOUBLE_EQ(scheme.filer.GetStrangData(0).Draw.PipeX[0], 4412.5);
  EXPECT_DOUBLE_EQ(scheme.filer.GetStrangData(0).Draw.PipeX[1], 4512.5);
  EXPECT_DOUBLE_EQ(scheme.filer.GetStrangData(1).Draw.PipeX[0], 6812.5);
  EXPECT_DOUBLE_EQ(scheme.filer.GetStrangData(1).Draw.PipeX[1], 6912.5);
  ExpectPoint(drawing->m_drawnExtents.minPoint(), 2000, 1500);
  ExpectPoint(drawing->m_drawnExtents.maxPoint(), 9025, 10100);
  ExpectPoint(drawing->m_extents.extents.minPoint(), 2000, 1400);

  // The consumer is widened from 300 to 500 mm.
  EXPECT_DOUBLE_EQ(scheme.At(0, 0, 0, 1).Draw.BlockExtents.minPoint().x, -250.0);
  EXPECT_DOUBLE_EQ(scheme.At(0, 0, 0, 0).Draw.BlockExtents.maxPoint().x, 100.0);
  const struct {
    int storey, riser, side, k;
    double x, y;
  } points[] = {{0, 0, 0, 0, 3812.5, 1800}, {0, 0, 0, 1, 3162.5, 2300}, {1, 0, 1, 0, 5262.5, 5300},
                {2, 1, 0, 0, 6212.5, 7600}, {0, 1, 1, 0, 7512.5, 1800}, {0, 1, 1, 1, 8012.5, 1800}};
  std::map<std::pair<long, long>, int> drawnAt;
  const auto all = ModelSpace(dwg.db());
  for (const Entity& e : all)
    if (e.kind == "INSERT") ++drawnAt[{std::lround(e.p.x * 10), std::lround(e.p.y * 10)}];
  for (const auto& p : points) {
    const tSymbol& symbol = scheme.At(p.storey, p.riser, p.side, p.k);
    ExpectPoint(symbol.Draw.InsertPoint, p.x, p.y);
    EXPECT_FALSE(symbol.Draw.ObjectId.isNull());
    EXPECT_EQ((drawnAt[{std::lround(p.x * 10), std::lround(p.y * 10)}]), 1) << p.x << " " << p.y;
  }
  // The section: t = 125, k = 312.5; its outer border at x 2000 and 9025.
  int borders = 0;
  for (const Entity& e : all)
    if (e.kind == "LINE" && e.p.x == e.q.x && (e.p.x == 2000 || e.p.x == 9025) && e.p.y == 1500 && e.q.y == 10100)
      ++borders;
  EXPECT_EQ(borders, 2);
  for (const Entity& e : all)
    if (e.kind == "TEXT" && e.text == L"2.55 m") ExpectPoint(e.p, 9025 - 312.5 / 3, 7300 + 2550 / 2.0);
  ExpectHandDrawing(all);
}

TEST(SgDrawingTest, ARunErasesOnlyWhatItsNetTypeMarkedAndRollsBackOnFailure) {
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  // The user's own line, in a drawing without a stored scheme: drawn beside it.
  const AcDbObjectId own = dwg.Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 100, 0)));
  HandScheme scheme;
  // The 31 of the layout, the 40 pipe lines (per heating layer 6 symbols x
  // stub and drop, 6 distribution lines, 2 riser lines), their 32 fittings
  // (per layer a bend at each of the 6 stub/drop corners, at the 4 riser
  // ends and at the 4 drops that end a distribution line, a tee at the
  // 2 drops that join two), the header above each of the 2 risers and the
  // user's line (no symbol labels asked for); and the sheet: the title block
  // and the four lines of its frame (the scheme fits one page).
  const size_t drawn = 31 + 40 + 32 + 2 + 1 + 5;
  ASSERT_EQ(CKdUiModule::GetImplPtr()->DrawScheme(&scheme.filer, tSchemeDrawParams()), 1);
  auto all = ModelSpace(dwg.db());
  EXPECT_EQ(all.size(), drawn);
  tSchemeExtents stored;
  EXPECT_TRUE(LoadSchemeExtents(NetHeating, stored));

  // A second run erases its first drawing and draws the same again.
  ASSERT_EQ(scheme.filer.GetDrawing()->Draw(tSchemeDrawParams()), 1);
  all = ModelSpace(dwg.db());
  EXPECT_EQ(all.size(), drawn);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, own, AcDb::kForRead), Acad::eOk);
  e->close();

  // A run that fails halfway leaves the drawing as it was.
  struct Failing : CSgDrawingHeating {
    using CSgDrawingHeating::CSgDrawingHeating;
    BOOL DrawPipes() override { AfxThrowInvalidArgException(); }
  } failing(&scheme.filer);
  failing.Init();
  EXPECT_EQ(failing.Draw(tSchemeDrawParams()), 0);
  EXPECT_FALSE(failing.LastError().IsEmpty());
  const auto after = ModelSpace(dwg.db());
  EXPECT_EQ(after.size(), drawn);
  EXPECT_EQ(Count(after), Count(all));

  // A gas scheme is drawn beside the heating scheme and erases nothing of it.
  CHostedScheme gas(NetGas, 1, 1);
  gas.filer.GetStorey(0).Height = 2800;
  // The gas check asks for the main shut-off device.
  tSymbol device;
  device.SetBlockName(L"G_HAE");
  gas.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols.Append(device);
  ASSERT_EQ(gas.filer.GetDrawing()->Draw(tSchemeDrawParams()), 1);
  ASSERT_EQ(gas.filer.GetDrawing()->Draw(tSchemeDrawParams()), 1);
  const size_t withGas = ModelSpace(dwg.db()).size();
  EXPECT_GT(withGas, drawn);
  EXPECT_EQ(scheme.filer.GetDrawing()->Draw(tSchemeDrawParams()), 1);
  EXPECT_EQ(ModelSpace(dwg.db()).size(), withGas);
  EXPECT_EQ(CKdUiModule::GetImplPtr()->EraseScheme(&gas.filer), 1);

  // Erasing through the module leaves the user's line alone.
  EXPECT_EQ(CKdUiModule::GetImplPtr()->EraseScheme(&scheme.filer), 1);
  all = ModelSpace(dwg.db());
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].kind, "LINE");
}

TEST(SgDrawingTest, SchemesThatCannotBeDrawnTouchNothing) {
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  CHostedScheme empty(NetHeating, 1, 0);
  EXPECT_EQ(empty.filer.GetDrawing()->Draw(tSchemeDrawParams()), 0);
  EXPECT_FALSE(empty.filer.GetDrawing()->LastError().IsEmpty());
  CHostedScheme noStorey(NetHeating, 0, 1);
  EXPECT_EQ(noStorey.filer.GetDrawing()->Draw(tSchemeDrawParams()), 0);

  HandScheme scheme;
  VEXAROVARS().make_set(L"ZEICHNUNGSEINHEIT", 0.0, VST_DRAWING);
  EXPECT_EQ(scheme.filer.GetDrawing()->Draw(tSchemeDrawParams()), 0);
  EXPECT_NE(scheme.filer.GetDrawing()->LastError().Find(L"Zeichnungseinheit"), -1);
  EXPECT_TRUE(ModelSpace(dwg.db()).empty());

  // A block name that would leave the symbol folder is not loaded.
  VEXAROVARS().make_set(L"ZEICHNUNGSEINHEIT", 1.0, VST_DRAWING);
  HandScheme bad;
  bad.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols[0].SetBlockName(L"..\\..\\H_701");
  ASSERT_EQ(bad.filer.GetDrawing()->Draw(tSchemeDrawParams()), 1);
  // The five other symbols, the two riser headers and the title block (the
  // open ends the missing symbol leaves are marked on "Report" besides).
  // Fittings per heating layer: riser 0's consumer in storey 0 keeps its
  // stub and drop (a bend between, the drop open below, no distribution
  // line); riser 0 reaches one height only, so it has no riser line, and its
  // storey-1 consumer gets the bends stub/drop and drop/line (the line open
  // at the riser): 3. Riser 1 as in the whole scheme: ground storey two
  // stub/drop bends, the tee at the second drop, the bend at the last drop
  // and at the riser's foot; storey 2 stub/drop, drop/line, riser head: 8,
  // one of them a tee. 11 a layer: 2 tees and 20 bends.
  int inserts = 0;
  std::map<std::wstring, int> fittings;
  for (const Entity& e : ModelSpace(dwg.db()))
    if (e.kind == "INSERT" && e.block.rfind(L"FIT_", 0) == 0)
      ++fittings[e.block];
    else if (e.kind == "INSERT" && e.layer != L"Report")
      ++inserts;
  EXPECT_EQ(inserts, 8);
  EXPECT_EQ(fittings, (std::map<std::wstring, int>{{L"FIT_R90", 20}, {L"FIT_T", 2}}));
}

TEST(SgDrawingTest, BasementsAndStoreysWithoutHeight) {
  // Heights -3000, 0, 2800: the layout stacks |h|, the section leaves out the
  // storey of height 0 and starts the basement 3000 below the first floor.
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  HandScheme scheme;
  scheme.filer.GetStorey(0).Height = -3000;
  scheme.filer.GetStorey(1).Height = 0;
  CSgDrawing* drawing = scheme.filer.GetDrawing();
  ASSERT_EQ(drawing->Draw(tSchemeDrawParams()), 1);
  const double floors[3] = {1500, 4500, 4500};
  for (int s = 0; s < 3; ++s) EXPECT_DOUBLE_EQ(scheme.filer.GetStorey(s).Draw.Levels[0], floors[s]);
  double bottom = 1e300, top = -1e300;
  int texts = 0;
  for (const Entity& e : ModelSpace(dwg.db())) {
    if (e.layer != kSectionLayer) continue;
    texts += e.kind == "TEXT";
    if (e.kind == "LINE") {
      bottom = std::min({bottom, e.p.y, e.q.y});
      top = std::max({top, e.p.y, e.q.y});
    }
  }
  EXPECT_EQ(texts, 4);
  EXPECT_DOUBLE_EQ(bottom, 4500 - 3000);
  EXPECT_DOUBLE_EQ(top, 4500 - 3000 + 5800);
}

TEST(SgDrawingTest, MissingBrokenAndSelfContainingBlocksAreSkippedAndTold) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("sgblocks" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (const char* name : {"H_701.dxf", "H_VERBRAUCHER.dxf"})
    std::filesystem::copy_file(
        std::filesystem::path(VX_DATA_DIR) / "Support/VexaroKDUI/Symbol Toolbars/Heizung/Symbols" / name,
        folder / name);
  {
    std::ofstream(folder / "H_KAPUTT.dxf") << "kein DXF\n";
    // A drawing whose block holds a reference of itself.
    AcDbDatabase source(true);
    auto* record = new AcDbBlockTableRecord();
    record->setName(L"H_SELBST");
    const AcDbObjectId self = BlockDefEinfuegen(record, &source);
    AcDbBlockTableRecord* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, self, AcDb::kForWrite), Acad::eOk);
    open->appendAcDbEntity(new AcDbLine(AcGePoint3d(-100, 0, 0), AcGePoint3d(100, 0, 0)));
    open->appendAcDbEntity(new AcDbBlockReference(AcGePoint3d(0, 0, 0), self));
    open->close();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, source.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ms->appendAcDbEntity(new AcDbBlockReference(AcGePoint3d(0, 0, 0), self));
    ms->close();
    ASSERT_EQ(source.dxfOut((folder / "H_SELBST.dxf").wstring().c_str()), Acad::eOk);
  }
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  HandScheme scheme;
  auto& side = scheme.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols;
  side[0].SetBlockName(L"H_FEHLT");
  side[1].SetBlockName(L"H_KAPUTT");
  scheme.filer.GetStorey(2).GetStrang(1).Sides[0].Symbols[0].SetBlockName(L"H_SELBST");
  CSgDrawing* drawing = scheme.filer.GetDrawing();
  ASSERT_TRUE(drawing->Prepare());
  drawing->m_symbolFolder = CString((folder.wstring() + L"/").c_str());
  drawing->SyncStoreyRecords();
  drawing->LayoutScheme();
  drawing->DrawSymbols();
  // The blocks that cannot be had or measured are told once each and take no room.
  ASSERT_EQ(drawing->Problems().size(), 3u);
  EXPECT_NE(drawing->Problems()[0].Find(L"H_FEHLT"), -1);
  EXPECT_NE(drawing->Problems()[1].Find(L"H_KAPUTT"), -1);
  EXPECT_NE(drawing->Problems()[2].Find(L"H_SELBST"), -1);
  EXPECT_TRUE(side[0].Draw.ObjectId.isNull());
  EXPECT_TRUE(side[1].Draw.ObjectId.isNull());
  EXPECT_DOUBLE_EQ(scheme.filer.GetStrangData(0).Draw.PipeX[0], 2312.5 + 800);
  EXPECT_TRUE(scheme.At(2, 1, 0, 0).Draw.ObjectId.isNull());
  // The blocks that could be had are drawn all the same.
  EXPECT_FALSE(scheme.At(0, 1, 1, 0).Draw.ObjectId.isNull());
  std::filesystem::remove_all(folder);
}

TEST(SgDrawingTest, CatalogueDrawingsComeOnlyFromTheDataFolders) {
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  HandScheme scheme;
  const CString inside = kdui::App().Get(6) + L"Symbol Toolbars\\Heizung\\Symbols\\H_701.dwg";
  const struct {
    CString file;
    bool drawn;
  } cases[] = {
      {inside, true}, {kdui::App().Get(6) + L"..\\..\\..\\outside\\H_701.dwg", false}, {L"/etc/passwd", false}};
  for (const auto& c : cases) {
    tSymbol& station = scheme.filer.GetStorey(1).GetStrang(0).Sides[1].Symbols[0];
    station.SetBlockName(L"WoSt");
    CString quoted = c.file;  // backslashes are escaped in a data tree's text
    quoted.Replace(L"\\", L"\\\\");
    station.GetData<tTextData>(true)->Text = L"Root { BlockFile2D = \"" + quoted + L"\"; }";
    CSgDrawing* drawing = scheme.filer.GetDrawing();
    ASSERT_TRUE(drawing->Prepare());
    station.Draw.InsertPoint = AcGePoint3d(1000, 1000, 0);
    EXPECT_EQ(drawing->DrawSymbol(&station, 0) == TRUE, c.drawn) << c.file.GetString();
    EXPECT_EQ(drawing->Problems().empty(), c.drawn);
  }
}

TEST(SgDrawingTest, StoreyRecordsFollowTheSchemeAndTheDrawingsOwnStay) {
  CWorkingDrawing dwg;
  vxGeschossManager* storeys = vxGeschossManager::instance();
  for (const wchar_t* key : {L"EG", L"OG1", L"OG2", L"OG3"}) {
    auto* rec = new vxGeschossRecord();
    rec->setBezeichnung(key);
    ASSERT_EQ(storeys->add(key, rec), Acad::eOk);
  }
  CHostedScheme scheme(NetHeating, 2, 1);
  scheme.filer.GetStorey(0).Height = 3100;
  scheme.filer.GetStorey(1).Name = L"";
  scheme.filer.GetDrawing()->Prepare();
  scheme.filer.GetDrawing()->SyncStoreyRecords();
  // The two records the scheme does not name are the drawing's: they stay.
  ASSERT_EQ(storeys->getCount(), 4);
  vxGeschossRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, storeys->getAtNummer(0), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->getHoehe(), 3100);
  rec->close();
  ASSERT_EQ(acdbOpenObject(rec, storeys->getAtNummer(1), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->getBezeichnung(), L"OG1");  // an empty name keeps the record's
  rec->close();

  // New records get keys of their own, also for one-letter or used layer keys.
  CWorkingDrawing fresh;
  CHostedScheme three(NetHeating, 3, 1);
  three.filer.GetStorey(0).LayerKey = L"A";
  three.filer.GetStorey(1).LayerKey = L"A";
  three.filer.GetStorey(2).LayerKey = L"B C";
  three.filer.GetDrawing()->Prepare();
  three.filer.GetDrawing()->SyncStoreyRecords();
  ASSERT_EQ(storeys->getCount(), 3);
  std::set<std::wstring> keys;
  for (int i = 0; i < 3; ++i) keys.insert(storeys->getDictkuerzel(storeys->getAtNummer(i)).GetString());
  EXPECT_EQ(keys.size(), 3u);
  EXPECT_TRUE(keys.count(L"B_C"));
  // A scheme with fewer storeys removes only the records the engine made.
  three.filer.RemoveStorey(2);
  three.filer.GetDrawing()->Prepare();
  three.filer.GetDrawing()->SyncStoreyRecords();
  EXPECT_EQ(storeys->getCount(), 2);
}

TEST(SgDrawingTest, GapsBetweenSymbolsAndRemarkTexts) {
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  // Connection type 10 mm after a valve, 250 mm after a water meter; no gap
  // before a pipe-run manifold. Blocks of the drawing, 200 mm wide.
  const struct {
    const wchar_t* prev;
    const wchar_t* next;
    double gap;
  } cases[] = {
      {L"H_701", L"ConnType_Einzel", 10}, {L"S_4102", L"ConnType_Einzel", 250}, {L"H_701", L"S_PipeRunManifold", 0}};
  for (const auto& c : cases) {
    CHostedScheme scheme(NetHeating, 1, 1);
    scheme.filer.GetStorey(0).Height = 3000;
    scheme.filer.Settings.SymbolDist = 0.3;
    for (const wchar_t* name : {c.prev, c.next}) {
      tSymbol symbol;
      symbol.SetBlockName(name);
      scheme.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols.Append(symbol);
    }
    CSgDrawing* drawing = scheme.filer.GetDrawing();
    ASSERT_TRUE(drawing->Prepare());
    auto& symbols = scheme.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols;
    for (tSymbol& s : symbols) s.Draw.BlockExtents.set(AcGePoint3d(-100, -50, 0), AcGePoint3d(100, 50, 0));
    scheme.filer.GetStrangData(0).Draw.PipeX[1] = 1000;
    drawing->DrawSymbols();
    const double edge = symbols[0].Draw.InsertPoint.x + 100;
    EXPECT_DOUBLE_EQ(symbols[1].Draw.InsertPoint.x - 100 - edge, c.gap) << CString(c.next).GetString();
  }

  // Catalogue drawings: the right side takes the "_R" drawing, unmirrored.
  const struct {
    const wchar_t* file;
    int side;
    const wchar_t* taken;
    int mirror;
  } files[] = {{L"C:\\Kat\\Station_L.dwg", 1, L"C:\\Kat\\Station_R.dwg", -1},
               {L"C:\\Kat\\Station_l.DWG", 0, L"C:\\Kat\\Station_l.DWG", -1},
               {L"C:\\Kat\\Station.dwg", 1, L"C:\\Kat\\Station.dwg", 1}};
  for (const auto& f : files) {
    int mirror = 0;
    EXPECT_EQ(CSgDrawing::CatalogBlockFile(f.file, f.side, mirror), f.taken);
    EXPECT_EQ(mirror, f.mirror);
  }

  CHostedScheme scheme(NetHeating, 1, 1);
  const struct {
    int chars;
    double width, factor;
  } texts[] = {{20, 1849.44, 0.8}, {100, 7000, 0.65672}, {200, 7000, 0.4}};
  for (const auto& t : texts) {
    CStringArray lines;
    double width = 0, factor = 0;
    ASSERT_TRUE(scheme.filer.GetDrawing()->FitRemarkText(CString(L'x', t.chars) + L"\r\nkurz", lines, width, factor));
    EXPECT_EQ(lines.GetSize(), 2);
    EXPECT_NEAR(width, t.width, 1e-6);
    EXPECT_NEAR(factor, t.factor, 5e-6);
  }
  CStringArray lines;
  double width = 0, factor = 0;
  EXPECT_FALSE(scheme.filer.GetDrawing()->FitRemarkText(L"", lines, width, factor));
}

}  // namespace
