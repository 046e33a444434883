// Pipe levels and offsets on the hand-worked scheme, the riser jogs and the
// colours of sections as an independent reader sees them in the saved
// drawing, the registry of pipe lines across splits, component pairs, and
// the small rules of connection types, side suffixes and drawing data.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HandScheme.h"
#include "KdUiTestDb.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "afx/exception.h"
#include "arx/arx.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Curves.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Layers.h"

using namespace SG;

namespace {

std::string Reader() { return std::string(VX_KDUI_TEST_DIR) + "/dxf_reader.py"; }

std::vector<std::string> ReadDxf(const std::string& args) {
  std::string out;
  EXPECT_TRUE(
      pagereaders::run(std::string(pagereaders::kPython) + " " + pagereaders::quote(Reader()) + " " + args, out))
      << out;
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The hand-worked scheme prepared and laid out: its storeys' levels are set.
struct LaidOut {
  CWorkingDrawing dwg;
  HandScheme scheme;
  CSgDrawing* drawing;
  LaidOut() {
    InitSchemeDrawing();
    drawing = scheme.filer.GetDrawing();
    EXPECT_TRUE(drawing->Prepare());
    drawing->AssignStrangPipeLayers();
    drawing->LayoutScheme();
  }
  tStrang& Part(int storey, int riser) { return scheme.filer.GetStorey(storey).GetStrang(riser); }
};

}  // namespace

TEST(SgPipeLevelsTest, DistributionLevelsAndOffsetsAreTheHandWorkedOnes) {
  LaidOut run;
  CSgDrawing& d = *run.drawing;
  const int belowFloor[2] = {0, 0}, aboveFloor[2] = {1, 0}, aboveCover[2] = {1, 1}, belowCover[2] = {0, 1};
  const int other[2] = {7, 0};
  // d = 25: floors 1500/4500/7300, build-up tops 1650/4650/7450, ceilings 4300/7100/9850.
  EXPECT_DOUBLE_EQ(d.GetPipeLevel(0, 0, belowFloor, 1), 1625.0);
  EXPECT_DOUBLE_EQ(d.GetPipeLevel(2, 0, aboveFloor, 1), 9850.0 + 350 - 25);
  EXPECT_DOUBLE_EQ(d.GetPipeLevel(1, 0, aboveCover, 1), 7075.0);
  run.Part(2, 0).PipesPos[0] = 0;
  run.Part(2, 0).PipesPos[1] = 1;
  EXPECT_DOUBLE_EQ(d.GetPipeLevel(1, 0, aboveCover, 1), 6875.0);
  EXPECT_DOUBLE_EQ(d.GetPipeLevel(1, 1, aboveCover, 1), 7075.0) << "the other riser's parts stay";
  // Above the floor in storey 1 is below the floor of storey 2.
  EXPECT_DOUBLE_EQ(d.GetPipeLevel(1, 0, aboveFloor, 1), 7450.0 - 25);
  // Below the cover: under the ceiling of the storey below; in the ground storey the floor.
  EXPECT_DOUBLE_EQ(d.GetPipeLevel(1, 0, belowCover, 1), 4300.0 - 25);
  EXPECT_DOUBLE_EQ(d.GetPipeLevel(0, 0, belowCover, 1), 1500.0 - 25);
  // One storey higher, with the storey below having its pipes above the floor: 200 higher.
  run.Part(0, 0).PipesPos[0] = 1;
  EXPECT_DOUBLE_EQ(d.GetPipeLevel(1, 0, belowFloor, 1), 4650.0 - 25 + 200);
  // Sewage always takes the rule of pipes below the floor; an unknown position gives 0.
  EXPECT_DOUBLE_EQ(d.GetPipeLevel(0, 1, aboveCover, 128), 1625.0);
  EXPECT_DOUBLE_EQ(d.GetPipeLevel(0, 0, other, 1), 0.0);
  tSymbolPos pos(0, 1, 1, 0);
  EXPECT_DOUBLE_EQ(d.GetPipeLevelAt(pos, belowFloor, 2), 1625.0);

  // Ceiling distribution: 300 under the ceiling, 350 with a suspended ceiling of 300.
  EXPECT_DOUBLE_EQ(d.GetUnderCeilingLevel(0), 4000.0);
  run.scheme.filer.GetStorey(0).Abhangdecke = 300;
  EXPECT_DOUBLE_EQ(d.GetUnderCeilingLevel(0), 3950.0);

  // Offsets: the first pipe type 0, heating return "HorTraceDist" 40; riser return 100.
  EXPECT_DOUBLE_EQ(d.GetPipeOffset(0, 1), 0.0);
  EXPECT_DOUBLE_EQ(d.GetPipeOffset(0, 2), 40.0);
  EXPECT_DOUBLE_EQ(d.GetRiserPipeOffset(0, 2), 100.0);

  // With the storey 0 build-up at 100: 1500 + 100 - 25.
  run.scheme.filer.GetStorey(0).Bodenaufbau = 100;
  run.Part(0, 0).PipesPos[0] = 0;
  d.LayoutScheme();
  EXPECT_DOUBLE_EQ(d.GetPipeLevel(0, 0, belowFloor, 1), 1575.0);
}

TEST(SgPipeLevelsTest, DrinkingWaterOffsetsFollowThePipeRecordsInUse) {
  CWorkingDrawing dwg;
  CHostedScheme scheme(NetSanitary, 1, 1);
  CSgDrawing* d = scheme.filer.GetDrawing();
  ASSERT_EQ(d->m_pipeTypes, (std::vector<int>{16, 32, 8}));
  // Lines: second and third types 50 and 100 below the first.
  EXPECT_DOUBLE_EQ(d->GetPipeOffset(0, 16), 0.0);
  EXPECT_DOUBLE_EQ(d->GetPipeOffset(0, 32), 50.0);
  EXPECT_DOUBLE_EQ(d->GetPipeOffset(0, 8), 100.0);
  // Risers, D = "TraceDistTW" 120: by the records in use of the types before.
  int* types = scheme.filer.GetStrangData(0).Draw.PipeType;
  const struct {
    int cold, hot, circulation;
    double off32, off8;
  } cases[] = {{8, 16, 32, 120, 240}, {8, 0, 32, 0, 120}, {8, 16, 0, 120, 120}, {8, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    types[0] = c.cold;
    types[1] = c.hot;
    types[2] = c.circulation;
    EXPECT_DOUBLE_EQ(d->GetRiserPipeOffset(0, 16), 0.0);
    EXPECT_DOUBLE_EQ(d->GetRiserPipeOffset(0, 32), c.off32) << c.hot << c.circulation;
    EXPECT_DOUBLE_EQ(d->GetRiserPipeOffset(0, 8), c.off8) << c.hot << c.circulation;
  }
}

TEST(SgPipeLevelsTest, RiserJogsJoinBothSidesAsTheReaderSeesThem) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  for (int mode : {0, 1, 2}) {
    LaidOut run;
    CSgDrawing& d = *run.drawing;
    run.scheme.filer.Settings.StrangConnMode = mode;
    tStrangData& data = run.scheme.filer.GetStrangData(0);
    // The supply riser of riser 0 from 1500 to 9850, both sides meeting it at 2000.
    tLineSeg riser(AcGePoint3d(4412.5, 1500, 0), AcGePoint3d(4412.5, 9850, 0));
    ASSERT_TRUE(riser.Draw(data.Draw.PipeLayer[0]));
    data.Draw.RiserLines[0] = {riser};
    data.Draw.Media[0].AddLevel(1500);
    data.Draw.Media[0].AddLevel(2000);
    data.Draw.Media[0].AddLevel(9850);
    tLineSeg left(AcGePoint3d(4412.5, 2000, 0), AcGePoint3d(3000, 2000, 0));
    tLineSeg right(AcGePoint3d(4412.5, 2000, 0), AcGePoint3d(6000, 2000, 0));
    // The left line ends at the riser: its end y is the joint that goes.
    tLineSeg leftIn(left.end, left.start);
    ASSERT_TRUE(leftIn.Draw(data.Draw.PipeLayer[0]));
    ASSERT_TRUE(right.Draw(data.Draw.PipeLayer[0]));
    run.Part(0, 0).Sides[0].Draw.LineIds[0][0] = leftIn.id;
    run.Part(0, 0).Sides[1].Draw.LineIds[0][0] = right.id;
    d.m_usedStrangs = {0};
    d.DrawStrangJogs();

    const std::string file = run.dwg.Save("jogs.dxf");
    std::map<std::string, std::string> lines;  // handle -> "x1 y1 x2 y2 layer"
    for (const std::string& l : ReadDxf("lines " + pagereaders::quote(file))) {
      std::istringstream in(l);
      std::string handle;
      in >> handle;
      std::string rest;
      std::getline(in, rest);
      lines[handle] = rest.substr(1);
    }
    const std::string layer = CStringA(vxLayerUtil::getLayername(data.Draw.PipeLayer[0])).GetString();
    auto at = [&](const AcDbObjectId& id) { return lines[std::string(CStringA(handleStringFromObjId(id)))]; };
    if (mode == 2) {
      EXPECT_EQ(lines.size(), 3u) << "no jog in mode 2";
      continue;
    }
    // The square jog 70 to the right of the riser and 70 up (pipes below the floor).
    EXPECT_EQ(lines.size(), 5u);
    int jogs = 0;
    for (const auto& [handle, text] : lines) {
      if (text == "4482.5 2000 4482.5 2070 " + layer + " 256") ++jogs;
      if (text == "4482.5 2070 4412.5 2070 " + layer + " 256") ++jogs;
    }
    EXPECT_EQ(jogs, 2);
    EXPECT_EQ(at(right.id), "4482.5 2000 6000 2000 " + layer + " 256");
    if (mode == 0) {
      EXPECT_EQ(at(leftIn.id), "3000 2000 4482.5 2000 " + layer + " 256");
      const CArray<double>& joints = data.Draw.Media[0].Levels;
      EXPECT_EQ(std::vector<double>(joints.begin(), joints.end()), (std::vector<double>{1500, 2070, 9850}));
    } else {
      EXPECT_EQ(at(leftIn.id), "3000 2000 4412.5 2000 " + layer + " 256");
    }
  }
}

TEST(SgPipeLevelsTest, TheRegistryFollowsSplitsAndMatchesTheDrawnPipeLines) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  LaidOut run;
  CSgDrawing& d = *run.drawing;
  run.scheme.filer.Settings.KellerMaterial.MatInd = 7;
  run.scheme.filer.Settings.KellerMaterial.UseDefaultMat = 0;
  AcDbObjectId supply, ret;
  d.GetMediumLayerId(supply, 1, 0, true);
  d.GetMediumLayerId(ret, 2, 0, true);
  ASSERT_FALSE(supply.isNull());
  auto line = [&](double y, const AcDbObjectId& layer) {
    tLineSeg seg(AcGePoint3d(2000, y, 0), AcGePoint3d(5000, y, 0));
    EXPECT_TRUE(seg.Draw(layer));
    return seg.id;
  };
  tSection plain;  // default material, no length
  tSection measured;
  measured.Length = 2.5;
  measured.AddBend90Count = 2;
  tSection sized;
  sized.Dim[0] = 20;
  const AcDbObjectId a = line(1625, supply), b = line(1585, ret), c = line(4625, supply), e = line(4585, ret);
  d.RegisterPipeLine(1, measured, a, 0);  // storey 0: the basement material
  d.RegisterPipeLine(2, measured, b, 1);  // storey 1: as it is
  d.RegisterPipeLine(1, plain, c, 1);     // no data: not registered
  d.RegisterPipeLine(2, sized, e, 1);     // only a size: registered
  ASSERT_EQ(d.m_sections.size(), 3u);
  EXPECT_EQ(d.m_sections[0].MatInd, 7);
  EXPECT_EQ(d.m_sections[0].UseDefaultMat, 0);
  EXPECT_EQ(d.m_sections[1].MatInd, -1);
  EXPECT_EQ(d.m_sections[1].UseDefaultMat, 1);
  EXPECT_EQ(d.FindSectionByLine(c), nullptr);

  // A line run, then a split of its line: the new part is found by its id,
  // with the material but without the length, behind the old line in its run.
  const int group = d.AddPipeRun({a, c});
  const AcDbObjectId a2 = line(1625.0001, supply);
  CSgDrawing::OnLineSplit(a, a2);  // no run: no current drawing, nothing happens
  EXPECT_EQ(d.FindSectionByLine(a2), nullptr);
  {
    const CSgDrawing::CCurrentScope current(&d);
    CSgDrawing::OnLineSplit(a, a2);
    EXPECT_TRUE(CSgDrawing::IsUnmarkedObject(a2));
    d.m_objectIndex3[a2] = 1;
    EXPECT_FALSE(CSgDrawing::IsUnmarkedObject(a2));
  }
  EXPECT_EQ(CSgDrawing::Current(), nullptr);
  const tSection* split = d.FindSectionByLine(a2);
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->Length, 0.0);
  EXPECT_EQ(split->AddBend90Count, 0);
  EXPECT_EQ(split->MatInd, 7);
  EXPECT_EQ(split->PipeType, 1);
  EXPECT_EQ(*d.m_pipeRuns[size_t(group)], (AcDbObjectIdArray{a, a2, c}));
  EXPECT_EQ(d.m_pipeRunIndex.at(a2), group);
  // A line that is neither a main line nor in a run changes nothing.
  const size_t before = d.m_sections.size();
  d.SplitLine(line(9000, supply), line(9001, supply));
  EXPECT_EQ(d.m_sections.size(), before);

  // Eight sections coloured in turn: heating's seven colours, then the first again.
  while (d.m_sections.size() < 8) d.RegisterPipeLine(1, measured, line(5000 + 10.0 * d.m_sections.size(), supply), 1);
  d.ColourSections();
  const std::string file = run.dwg.Save("registry.dxf");
  std::map<std::string, std::string> drawn;  // handle -> colour, pipe layers only
  const std::string supplyLayer = CStringA(vxLayerUtil::getLayername(supply)).GetString();
  const std::string returnLayer = CStringA(vxLayerUtil::getLayername(ret)).GetString();
  for (const std::string& l : ReadDxf("lines " + pagereaders::quote(file))) {
    std::istringstream in(l);
    std::string handle, x1, y1, x2, y2, layer, colour;
    in >> handle >> x1 >> y1 >> x2 >> y2 >> layer >> colour;
    if (layer == supplyLayer || layer == returnLayer) drawn[handle] = colour;
  }
  const int colours[] = {6, 40, 60, 63, 67, 85, 120, 6};
  std::set<std::string> registered;
  for (size_t i = 0; i < d.m_sections.size(); ++i) {
    const std::string handle = std::string(CStringA(handleStringFromObjId(d.m_sections[i].MainLine)));
    registered.insert(handle);
    ASSERT_TRUE(drawn.count(handle)) << handle;
    EXPECT_EQ(drawn[handle], std::to_string(colours[i])) << i;
  }
  // Every drawn pipe line that carries data is registered; c and the two
  // lines of the idle split carry none.
  std::set<std::string> unregistered;
  for (const auto& [handle, colour] : drawn)
    if (!registered.count(handle)) unregistered.insert(handle);
  EXPECT_EQ(unregistered.size(), 3u);
  EXPECT_TRUE(unregistered.count(std::string(CStringA(handleStringFromObjId(c)))));
}

TEST(SgPipeLevelsTest, ComponentPairsPointAtEachOther) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  LaidOut run;
  tLineSeg s1(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), s2(AcGePoint3d(0, 10, 0), AcGePoint3d(10, 10, 0));
  ASSERT_TRUE(s1.Draw());
  ASSERT_TRUE(s2.Draw());
  const unsigned char bytes[3] = {1, 2, 3};
  EXPECT_TRUE(run.drawing->LinkComponentPair(s1.id, s2.id, bytes, 3, FALSE));
  EXPECT_FALSE(run.drawing->LinkComponentPair(s1.id, AcDbObjectId(), nullptr, 0, FALSE));
  const std::string file = run.dwg.Save("pair.dxf");
  const std::string h1 = std::string(CStringA(handleStringFromObjId(s1.id)));
  const std::string h2 = std::string(CStringA(handleStringFromObjId(s2.id)));
  EXPECT_EQ(ReadDxf("pair " + pagereaders::quote(file) + " " + h1),
            (std::vector<std::string>{"{||Standard Bauteile||}|" + h2 + "|010203"}));
  EXPECT_EQ(ReadDxf("pair " + pagereaders::quote(file) + " " + h2),
            (std::vector<std::string>{"{||Standard Bauteile||}|" + h1 + "|010203"}));
}

TEST(SgPipeLevelsTest, SymbolRulesAndDrawingData) {
  const struct {
    const wchar_t* name;
    int kind;
    bool rigid[5];  // for 8, 16, 32, 1, 2
  } kinds[] = {{L"ConnType_Einzel", 0, {0, 0, 0, 0, 0}},  {L"S_PipeRunManifold", 0, {0, 0, 0, 0, 0}},
               {L"ConnType_Reihe", 1, {1, 1, 1, 1, 1}},   {L"ConnType_Ring", 2, {0, 1, 1, 0, 0}},
               {L"ConnType_TStueck", 3, {1, 1, 1, 1, 1}}, {L"ConnType_RingKwWw", 4, {0, 0, 1, 0, 0}},
               {L"ConnType_ringkwww", 0, {0, 0, 0, 0, 0}}};
  for (const auto& k : kinds) {
    EXPECT_EQ(GetConnTypeKind(k.name), k.kind) << CStringA(k.name).GetString();
    tSymbol s;
    s.SetBlockName(k.name);
    const int types[5] = {8, 16, 32, 1, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bool(UsesRigidPiece(&s, types[i])), k.rigid[i]) << types[i];
  }
  EXPECT_FALSE(UsesRigidPiece(nullptr, 16));

  const struct {
    const wchar_t *in, *out;
  } suffixes[] = {{L"EN806_HWZ", L"EN806_HWZ_R"},
                  {L"EN806_HWZ_R", L"EN806_HWZ"},
                  {L"WT_L", L"WT_R"},
                  {L"WT_R", L"WT_L"},
                  {L"S_95", L"S_95"},
                  {L"_L_X", L"_L_X"}};
  for (const auto& c : suffixes) {
    CString name = c.in;
    EXPECT_EQ(bool(SwapSideSuffix(name)), CString(c.in) != c.out);
    EXPECT_EQ(name, CString(c.out));
  }

  // Loop mode: the symbol's own value for 8 and 16, else the scheme's setting.
  tSymbol consumer;
  consumer.LoopMode[0] = 1;
  EXPECT_TRUE(IsLoopedThrough(&consumer, 8, 0));
  EXPECT_FALSE(IsLoopedThrough(&consumer, 16, 0));
  EXPECT_TRUE(IsLoopedThrough(&consumer, 16, 1));
  EXPECT_FALSE(IsLoopedThrough(&consumer, 32, 1));

  // Armature slots: 1 and 8 share slot 0; 1024 + 16 is slot 1.
  SgDraw::tArmature armature;
  EXPECT_EQ(armature.GetMedium(32, FALSE), nullptr);
  EXPECT_TRUE(armature.media.empty());
  SgDraw::tArmature::tMedium* circulation = armature.GetMedium(32, TRUE);
  ASSERT_EQ(armature.media.size(), 3u);
  EXPECT_EQ(armature.media[0], nullptr);
  EXPECT_EQ(armature.media[1], nullptr);
  EXPECT_EQ(armature.media[2].get(), circulation);
  EXPECT_EQ(armature.GetMedium(1, TRUE), armature.GetMedium(8, TRUE));
  SgDraw::tArmature::tMedium* hot = armature.GetMedium(1024 + 16, TRUE);
  EXPECT_EQ(hot, armature.FindMedium(16));
  circulation->mainObjectId = AcDbObjectId(reinterpret_cast<AcDbDatabase*>(&armature), AcDbHandle(5));
  circulation->attrConns.Claim(16);
  circulation->attrConns.AddNew(32);
  circulation->SetSubChain(new tSymbolChain(32), 7);
  circulation->Reset();
  EXPECT_TRUE(circulation->mainObjectId.isNull());
  EXPECT_TRUE(circulation->attrConns.Records.empty());
  EXPECT_TRUE(circulation->attrConns.HasKind(16));
  ASSERT_NE(circulation->pSubChain, nullptr);
  EXPECT_TRUE(circulation->pSubChain->SubChain);
  EXPECT_EQ(circulation->pSubChain->Tag, 7);

  // Heater slots; sewage has none and gets the shared null id, never one of the six.
  SgDraw::tHeaterConn heater;
  const int slots[][2] = {{8, 0}, {16, 1}, {32, 2}, {1, 3}, {2, 4}, {8192, 5}, {128, -1}, {4096, -1}};
  for (const auto& s : slots) EXPECT_EQ(SgDraw::HeaterConnSlot(s[0]), s[1]);
  heater.ConnLineId(128) = AcDbObjectId(reinterpret_cast<AcDbDatabase*>(&heater), AcDbHandle(9));
  EXPECT_TRUE(heater.ConnLineId(128).isNull());
  for (const AcDbObjectId& id : heater.connLineIds) EXPECT_TRUE(id.isNull());
  EXPECT_EQ(&heater.ConnLineId(16), &heater.connLineIds[1]);

  // Typed getters: another class's data gives null.
  tSymbolDrawState state;
  EXPECT_EQ(GetArmature(state, FALSE), nullptr);
  ASSERT_NE(GetHeaterConn(state, TRUE), nullptr);
  EXPECT_TRUE(IsHeaterConnData(state));
  EXPECT_EQ(GetArmature(state, TRUE), nullptr);
}

TEST(SgPipeLevelsTest, DrawnSymbolsAreFoundByTheirObjectsAndEntities) {
  LaidOut run;
  run.drawing->DrawSymbols();
  const tSymbol& symbol = run.scheme.At(0, 0, 0, 1);
  ASSERT_FALSE(symbol.Draw.ObjectId.isNull());
  EXPECT_EQ(run.drawing->FindDrawnSymbol(symbol.Draw.ObjectId), &symbol);
  tSymbol& other = const_cast<tSymbol&>(run.scheme.At(1, 0, 1, 0));
  tLineSeg part(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  ASSERT_TRUE(part.Draw());
  GetDrawData(other.Draw, TRUE)->entityIds.push_back(part.id);
  EXPECT_EQ(run.drawing->FindDrawnSymbol(part.id), &other);
  EXPECT_EQ(CKdUiModule::GetImplPtr()->FindSymbolByObjectId(&run.scheme.filer, part.id), &other);
  tLineSeg stray(AcGePoint3d(5, 0, 0), AcGePoint3d(6, 1, 0));
  ASSERT_TRUE(stray.Draw());
  EXPECT_EQ(run.drawing->FindDrawnSymbol(stray.id), nullptr);
  EXPECT_EQ(run.drawing->FindDrawnSymbol(AcDbObjectId()), nullptr);

  // Usage units list the objects drawn for them.
  tUsageUnit unit;
  unit.Id = 3;
  run.scheme.filer.UsageUnits.Add(unit);
  const_cast<tSymbol&>(run.scheme.At(0, 1, 1, 0)).ConsumUnitId = 3;
  const_cast<tSymbol&>(run.scheme.At(0, 1, 1, 1)).ConsumUnitId = 3;
  CKdUiModule::GetImplPtr()->UpdateUsageUnitObjects(&run.scheme.filer);
  EXPECT_EQ(
      run.scheme.filer.UsageUnits[0].Objects,
      (std::vector<AcDbObjectId>{run.scheme.At(0, 1, 1, 0).Draw.ObjectId, run.scheme.At(0, 1, 1, 1).Draw.ObjectId}));
}

namespace {

// A heating drawing whose pipes mirror the texts, or fail after that.
class CMirroringDrawing : public CSgDrawingPlain {
 public:
  using CSgDrawingPlain::CSgDrawingPlain;
  BOOL DrawPipes() override {
    acdbHostApplicationServices()->workingDatabase()->setMirrtext(false);
    if (fail) AfxThrowInvalidArgException();
    return TRUE;
  }
  bool fail = false;
};

}  // namespace

TEST(SgPipeLevelsTest, TheUsersSettingsAndObjectsStayTheUsers) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  dwg.db()->setMirrtext(true);
  HandScheme scheme;
  for (bool fail : {false, true}) {
    CMirroringDrawing drawing(&scheme.filer);
    drawing.Init();
    drawing.fail = fail;
    EXPECT_EQ(drawing.Draw(tSchemeDrawParams(1)), fail ? 0 : 1);
    EXPECT_TRUE(dwg.db()->mirrtext()) << fail;
    EXPECT_EQ(CSgDrawing::Current(), nullptr);
  }
  const std::string file = dwg.Save("settings.dxf");
  EXPECT_EQ(ReadDxf("header " + pagereaders::quote(file) + " " + pagereaders::quote("$LTSCALE") + " " +
                    pagereaders::quote("$MIRRTEXT")),
            (std::vector<std::string>{"$LTSCALE=20.0", "$MIRRTEXT=1"}));

  // "Hdl2d" takes over only the object drawn for that symbol alone.
  CSgDrawing* d = scheme.filer.GetDrawing();
  ASSERT_EQ(d->Draw(tSchemeDrawParams(1)), 1);
  tSymbol& symbol = const_cast<tSymbol&>(scheme.At(2, 1, 0, 0));
  tSymbol alone;
  alone.SetBlockName(symbol.BlockName);
  ASSERT_TRUE(CSgDrawing::DrawSingleSymbol(alone, symbol.Draw.Pos));
  auto takes = [&](const AcDbObjectId& id) {
    symbol.Hdl2d = id.isNull() ? CString(L"0") : handleStringFromObjId(id);
    return d->FindOwnDrawnObject(symbol);
  };
  EXPECT_EQ(takes(alone.Draw.ObjectId), alone.Draw.ObjectId);
  EXPECT_TRUE(takes(AcDbObjectId()).isNull());
  EXPECT_TRUE(takes(scheme.At(0, 0, 0, 0).Draw.ObjectId).isNull()) << "another symbol's block";
  auto* foreign = new AcDbBlockReference(AcGePoint3d(0, 0, 0), getBlockDefId(symbol.BlockName));
  EXPECT_TRUE(takes(dwg.Add(foreign)).isNull()) << "a block of the user's";
  tLineSeg line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  ASSERT_TRUE(line.Draw());
  EXPECT_TRUE(takes(line.id).isNull());
  symbol.Hdl2d = L"ZZZZ";
  EXPECT_TRUE(d->FindOwnDrawnObject(symbol).isNull());
  symbol.Hdl2d = handleStringFromObjId(alone.Draw.ObjectId);
  symbol.SetBlockName(L"H_VERBRAUCHER");
  EXPECT_TRUE(d->FindOwnDrawnObject(symbol).isNull()) << "drawn for another block";
  symbol.Hdl2d.Empty();

  // The current drawing goes with its object.
  auto* gone = new CSgDrawingHeating(&scheme.filer);
  {
    const CSgDrawing::CCurrentScope current(gone);
    EXPECT_EQ(CSgDrawing::Current(), gone);
    delete gone;
    EXPECT_EQ(CSgDrawing::Current(), nullptr);
  }
}
