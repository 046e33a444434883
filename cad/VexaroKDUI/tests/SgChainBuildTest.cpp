// Symbol chains of a drawing run built from small drinking-water schemes:
// side and riser chains with their claims, storey distributions, branches,
// secondary risers pairing pipe-run starts with ends, the section sums along
// a chain and the shared symbol checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KdUiTestDb.h"
#include "MemoryHost.h"
#include "SgDrawingSanitary.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "afx/exception.h"
#include "cadcommon/Curves.h"
#include "VexaroKDUI/MediaKeyTable.h"

using namespace SG;

namespace {

// A drinking-water drawing that refuses the circulation (32) for plain
// symbols while it allows hot water (16), as a net type may.
class CPickyDrawing : public CSgDrawingSanitary {
 public:
  using CSgDrawingSanitary::CSgDrawingSanitary;
  BOOL IsPlacementAllowed(const tSymbol* symbol, int pipeType) override {
    return !(refuseCirculation && pipeType == 32 && symbol->Type == SymNone);
  }
  bool refuseCirculation = false;
};

struct Scheme : CHostedScheme {
  CWorkingDrawing dwg;
  std::unique_ptr<CPickyDrawing> drawing;
  Scheme(int storeys, int risers) : CHostedScheme(NetSanitary, storeys, risers) {
    for (int r = 0; r < risers; ++r) filer.GetStrangData(r).MaxPipeType = 32;
  }
  tSymbol& Put(int storey, int riser, int side, const wchar_t* block) {
    tSymbol s;
    s.SetBlockName(block);
    tSymbolList& list = filer.GetStorey(storey).GetStrang(riser).Sides[side].Symbols;
    return list[list.Append(s)];
  }
  tStrangSide& Side(int storey, int riser, int side) { return filer.GetStorey(storey).GetStrang(riser).Sides[side]; }
  // Prepared as a run prepares: positions, links, used risers, pipe records.
  CPickyDrawing& Drawing() {
    InitSchemeDrawing();
    drawing = std::make_unique<CPickyDrawing>(&filer);
    drawing->Init();
    EXPECT_TRUE(drawing->Prepare());
    drawing->AssignStrangPipeLayers();
    return *drawing;
  }
};

// The chain as text: block names (riser "|"), inactive ones in brackets.
std::string Text(const tSymbolChain* chain) {
  if (!chain) return "none";
  std::string out;
  for (const tSymbolEntity& e : chain->Entities) {
    std::string item = e.Kind == tSymbolEntity::KindRiser ? "|" : std::string(CStringA(e.Symbol->BlockName));
    if (e.Kind == tSymbolEntity::KindSymbol && e.Symbol->BlockName.IsEmpty()) item = "?";
    if (e.Inactive) item = "(" + item + ")";
    out += (out.empty() ? "" : " ") + item;
  }
  return out;
}

using Chain = std::unique_ptr<tSymbolChain>;

// The call raises the class library's invalid-argument exception (freed here).
template <class F>
bool ThrowsInvalidArg(F f) {
  try {
    f();
  } catch (CInvalidArgException* e) {
    e->Delete();
    return true;
  }
  return false;
}

}  // namespace

TEST(SgChainBuildTest, SideAndRiserChainsClaimTheirSymbolsPerPipeType) {
  Scheme s(2, 1);
  s.Put(0, 0, 0, L"S_461");
  s.Put(0, 0, 0, L"S_479");
  s.Put(0, 0, 1, L"S_461a");
  s.Put(1, 0, 1, L"");
  s.Put(1, 0, 1, L"");
  CPickyDrawing& d = s.Drawing();

  // L1, L0, the riser (inactive), R0; each active symbol claimed for cold water.
  Chain riser(d.BuildRiserChain(tStrangPos(0, 0), 8, nullptr, nullptr));
  EXPECT_EQ(Text(riser.get()), "S_479 S_461 (|) S_461a");
  EXPECT_EQ(riser->PipeType, 8);
  // Claimed for 8: inactive in every later chain of 8, active again for 16.
  EXPECT_EQ(Text(Chain(d.BuildSideChain(s.Side(0, 0, 0), 8, TRUE, FALSE, TRUE, FALSE, nullptr, nullptr)).get()),
            "| (S_461) (S_479)");
  EXPECT_EQ(d.BuildSideChain(s.Side(0, 0, 0), 8, TRUE, FALSE, FALSE, FALSE, nullptr, nullptr), nullptr);
  EXPECT_EQ(Text(Chain(d.BuildSideChain(s.Side(0, 0, 0), 16, TRUE, TRUE, FALSE, FALSE, nullptr, nullptr)).get()),
            "S_479 S_461 |");

  // An empty side: nothing, or with keepEmpty and addRiser the riser alone.
  EXPECT_EQ(d.BuildSideChain(s.Side(1, 0, 0), 8, TRUE, FALSE, FALSE, FALSE, nullptr, nullptr), nullptr);
  EXPECT_EQ(Text(Chain(d.BuildSideChain(s.Side(1, 0, 0), 8, TRUE, FALSE, TRUE, FALSE, nullptr, nullptr)).get()), "|");
  // Symbols without block names give no chain; pipe type 0 marks without claiming.
  EXPECT_EQ(d.BuildSideChain(s.Side(1, 0, 1), 8, TRUE, FALSE, FALSE, FALSE, nullptr, nullptr), nullptr);
  EXPECT_EQ(Text(Chain(d.BuildSideChain(s.Side(0, 0, 1), 0, FALSE, FALSE, TRUE, FALSE, nullptr, nullptr)).get()),
            "(S_461a)");

  // Circulation refused for plain symbols is still taken when hot water is allowed.
  d.refuseCirculation = true;
  EXPECT_EQ(Text(Chain(d.BuildSideChain(s.Side(0, 0, 1), 32, FALSE, FALSE, FALSE, FALSE, nullptr, nullptr)).get()),
            "S_461a");
  // Filters: a device chain holds devices only; excluded types and symbols
  // outside the include chain stay inactive.
  tSymbol& meter = s.Put(0, 0, 1, L"WZ");
  d.GetAllSymbols(TRUE);
  EXPECT_EQ(Text(Chain(d.BuildSideChain(s.Side(0, 0, 1), 16, FALSE, FALSE, FALSE, TRUE, nullptr, nullptr)).get()),
            "(S_461a) WZ");
  const std::vector<int> noMeters{SymWaterMeter};
  tSymbolChain include(0);
  include.AddSymbol(&meter, TRUE);
  EXPECT_EQ(d.BuildSideChain(s.Side(0, 0, 1), 32, FALSE, FALSE, FALSE, FALSE, &include, &noMeters), nullptr);
}

TEST(SgChainBuildTest, AStoreyDistributionRunsOverTheRiserRangeAndDropsWhatLiesBetween) {
  Scheme s(2, 2);
  s.Put(0, 0, 0, L"S_461");
  tSymbol& heater = s.Put(0, 0, 1, L"S_87");  // a water heater (type 11) in the ground storey
  s.Put(0, 1, 0, L"S_479");
  s.Put(0, 1, 1, L"S_461a");
  CPickyDrawing& d = s.Drawing();
  ASSERT_EQ(d.GetStrangRange(1, 16), (std::pair<int, int>(0, 1)));
  // Not connected to the supply chain: only the heater's own riser can be
  // active; the symbol between the two risers goes, the one outside stays.
  Chain chain(d.BuildStoreyChain(&heater, 16, nullptr));
  EXPECT_EQ(Text(chain.get()), "S_461 (|) S_87 (|) (S_461a)");
  EXPECT_EQ(chain->MainSymbol, &heater);
  EXPECT_EQ(chain->PipeType, 16);
  // A heater already claimed for the pipe type gives none.
  EXPECT_EQ(d.BuildStoreyChain(&heater, 16, nullptr), nullptr);
  // Connected: the whole range takes part.
  s.filer.Settings.ConnectToSupplyChain = 1;
  Chain connected(d.BuildStoreyChain(&heater, 32, nullptr));
  EXPECT_EQ(Text(connected.get()), "S_461 (|) S_87 S_479 (|) S_461a");
  // 64 risers, one symbol each: the range and the chain cover them all.
  Scheme wide(1, 64);
  for (int r = 0; r < 64; ++r) wide.Put(0, r, 1, L"S_461");
  tSymbol& first = wide.Put(0, 0, 0, L"S_87");
  wide.filer.Settings.ConnectToSupplyChain = 1;
  CPickyDrawing& w = wide.Drawing();
  Chain all(w.BuildStoreyChain(&first, 8, nullptr));
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->GetCount(), 1 + 64 * 2);
}

TEST(SgChainBuildTest, ATeeInARunSplitsItsChainIntoBranches) {
  // One chain per connection mode of the tee: 3 a branch onwards along the run, 5 a branch back
  // towards the riser (which, as every run end, stays in the chain), 4 both, any other none (the
  // tee then left to another run).
  struct Case {
    int mode;
    const char* kept;
    const char* first;
    const char* second;
  };
  for (const Case& c : {Case{3, "| S_461 TPeace", "TPeace S_VALVE S_479", "none"},
                        Case{5, "| TPeace S_VALVE S_479", "TPeace S_461", "none"},
                        Case{4, "| TPeace", "TPeace S_VALVE S_479", "TPeace S_461"},
                        Case{0, "| S_461 (TPeace) S_VALVE S_479", "none", "none"}}) {
    Scheme s(1, 1);
    s.Put(0, 0, 1, L"S_461");
    tSymbol& tee = s.Put(0, 0, 1, L"TPeace");
    tee.ConnMode = c.mode;
    s.Put(0, 0, 1, L"S_VALVE");
    s.Put(0, 0, 1, L"S_479");
    CPickyDrawing& d = s.Drawing();
    Chain chain(d.BuildSideChain(s.Side(0, 0, 1), 8, TRUE, FALSE, FALSE, FALSE, nullptr, nullptr));
    ASSERT_EQ(Text(chain.get()), "| S_461 TPeace S_VALVE S_479") << c.mode;
    tSymbol& drawn = s.Side(0, 0, 1).Symbols[1];
    drawn.Draw.GetConnList().Claim(8);
    d.SplitTPeaces(chain.get());
    EXPECT_EQ(Text(chain.get()), c.kept) << c.mode;
    SgDraw::tTPeace* data = GetTPeace(drawn.Draw, FALSE);
    ASSERT_NE(data, nullptr) << c.mode;
    SgDraw::tTPeace::tMedium* medium = data->GetMedium(8, FALSE);
    ASSERT_NE(medium, nullptr) << c.mode;
    EXPECT_EQ(Text(medium->pFirstBranch.get()), c.first) << c.mode;
    EXPECT_EQ(Text(medium->pSecondBranch.get()), c.second) << c.mode;
    // Without a branch the tee gives its claim on the pipe type back.
    EXPECT_EQ(drawn.Draw.GetConnList().HasKind(8), c.mode != 0) << c.mode;
  }
}

TEST(SgChainBuildTest, BranchesAreCutFromAChainAtATee) {
  Scheme s(1, 1);
  s.Put(0, 0, 1, L"S_461");
  s.Put(0, 0, 1, L"TPeace_1");
  s.Put(0, 0, 1, L"S_VALVE");
  s.Put(0, 0, 1, L"S_479");
  s.Put(0, 0, 1, L"TPeace_2");
  CPickyDrawing& d = s.Drawing();
  Chain chain(d.BuildSideChain(s.Side(0, 0, 1), 8, TRUE, FALSE, FALSE, FALSE, nullptr, nullptr));
  chain->Entities[3].SetActive(false);  // the valve
  ASSERT_EQ(Text(chain.get()), "| S_461 TPeace_1 (S_VALVE) S_479 TPeace_2");
  int start = 2;
  EXPECT_EQ(d.CreateBranchChain(*chain, start, 2), nullptr);
  // From the tee to the end: the tee is shared, the rest moves; the inactive
  // valve moved becomes active.
  Chain branch(d.CreateBranchChain(*chain, start, 5));
  EXPECT_EQ(Text(branch.get()), "TPeace_1 S_VALVE S_479 TPeace_2");
  EXPECT_EQ(Text(chain.get()), "| S_461 TPeace_1");
  EXPECT_TRUE(branch->SubChain);
  EXPECT_EQ(branch->Depth, 1);
  // Backwards, over tees only: dropped.
  Chain tees(new tSymbolChain(8));
  tees->AddSymbol(&s.Side(0, 0, 1).Symbols[1], TRUE);
  tees->AddSymbol(&s.Side(0, 0, 1).Symbols[4], TRUE);
  start = 1;
  EXPECT_EQ(d.CreateBranchChain(*tees, start, 0), nullptr);
  EXPECT_EQ(start, 0);
  start = 5;
  EXPECT_TRUE(ThrowsInvalidArg([&] { Chain(d.CreateBranchChain(*tees, start, 0)); }));
  // The run of consumers beside a start ends at the chain's end, a tee or a riser.
  Chain run(d.BuildSideChain(s.Side(0, 0, 1), 16, TRUE, FALSE, FALSE, FALSE, nullptr, nullptr));
  EXPECT_EQ(d.FindRunEnd(*run, 2, 1, 0), 4);
  EXPECT_EQ(d.FindRunEnd(*run, 1, -1, 0), 1);
  EXPECT_EQ(d.FindRunEnd(*run, 5, 1, 0), 5);
}

TEST(SgChainBuildTest, SecondaryRisersPairStartsWithTheNearestFreeEnd) {
  // Storeys 0..4 of one riser, right side: end, start, end, start.
  Scheme s(5, 1);
  const int roles[5] = {0, 3, 2, 3, 2};  // 0 none, 2 start, 3 end
  for (int st = 0; st < 5; ++st) {
    if (roles[st]) s.Put(st, 0, 1, roles[st] == 2 ? L"PipeRunStart" : L"PipeRunEnd");
    s.Put(st, 0, 1, L"S_461");
  }
  CPickyDrawing& d = s.Drawing();
  CString message;
  tSymbolPos at;
  ASSERT_TRUE(d.CheckLastConnMode(message, at));
  ASSERT_EQ(d.m_pipeRunStarts.size(), 2u);
  for (int st = 0; st < 5; ++st) {
    tSymbolChain* c = d.BuildSideChain(s.Side(st, 0, 1), 8, TRUE, FALSE, FALSE, FALSE, nullptr, nullptr);
    d.AddChain(d.m_chains, c, 0, nullptr);
  }
  d.ConnectSecondaryRisers();
  std::vector<std::string> links;
  for (const auto& c : d.m_chains)
    if (c->Name == L"Nebenstrang") {
      ASSERT_EQ(c->GetCount(), 2);
      links.push_back(std::to_string(c->Entities[0].Symbol->Draw.Pos.StoreyInd) + ">" +
                      std::to_string(c->Entities[1].Symbol->Draw.Pos.StoreyInd));
    }
  // The start in storey 2 takes the end below (1), the one in 4 the end in 3.
  EXPECT_EQ(links, (std::vector<std::string>{"2>1", "4>3"}));
  // The end's group stands in for its chain: there the symbols are inactive.
  EXPECT_EQ(Text(d.m_chains[1].get()), "| (PipeRunEnd) (S_461)");

  // Two starts above one end: the second finds none and leaves its chains.
  Scheme t(3, 1);
  t.Put(0, 0, 1, L"PipeRunEnd");
  t.Put(1, 0, 1, L"PipeRunStart");
  t.Put(2, 0, 1, L"PipeRunStart");
  for (int st = 0; st < 3; ++st) t.Put(st, 0, 1, L"S_461");
  CPickyDrawing& e = t.Drawing();
  ASSERT_TRUE(e.CheckLastConnMode(message, at));
  for (int st = 0; st < 3; ++st) {
    tSymbolChain* c = e.BuildSideChain(t.Side(st, 0, 1), 8, TRUE, FALSE, FALSE, FALSE, nullptr, nullptr);
    e.AddChain(e.m_chains, c, 0, nullptr);
  }
  e.ConnectSecondaryRisers();
  int named = 0;
  for (const auto& c : e.m_chains) named += c->Name == L"Nebenstrang";
  EXPECT_EQ(named, 1);
  EXPECT_EQ(Text(e.m_chains[2].get()), "| (PipeRunStart) S_461");

  // Hot water with a water heater on both sides: not linked, both leave their chains.
  Scheme h(2, 1);
  h.Put(0, 0, 1, L"PipeRunEnd");
  h.Put(0, 0, 1, L"S_87");
  h.Put(1, 0, 1, L"PipeRunStart");
  h.Put(1, 0, 1, L"S_87");
  CPickyDrawing& f = h.Drawing();
  ASSERT_TRUE(f.CheckLastConnMode(message, at));
  for (int st = 0; st < 2; ++st) {
    tSymbolChain* c = f.BuildSideChain(h.Side(st, 0, 1), 16, TRUE, FALSE, FALSE, FALSE, nullptr, nullptr);
    f.AddChain(f.m_chains, c, 0, nullptr);
  }
  f.ConnectSecondaryRisers();
  ASSERT_EQ(f.m_chains.size(), 2u);
  EXPECT_EQ(Text(f.m_chains[0].get()), "| (PipeRunEnd) S_87");
  EXPECT_EQ(Text(f.m_chains[1].get()), "| (PipeRunStart) S_87");
}

TEST(SgChainBuildTest, SectionsSumAlongAChain) {
  Scheme s(1, 2);
  s.Put(0, 0, 1, L"S_461");
  s.Put(0, 0, 1, L"S_479");
  s.Put(0, 1, 0, L"S_461");
  s.Put(0, 1, 1, L"S_Auslaufventil_5LU");
  s.Put(0, 1, 1, L"S_Auslaufventil_5LU");
  tSymbol& a = s.Side(0, 0, 1).Symbols[0];
  tSymbol& b = s.Side(0, 0, 1).Symbols[1];
  tSymbol& c = s.Side(0, 1, 0).Symbols[0];
  a.Section0.Length = 2.0;
  a.Section0.AddBend90Count = 1;
  a.Section0.Dim[0] = 15;
  b.Section0.Length = 3.5;
  b.Section0.AddBend90Count = 2;
  b.Section0.MatInd = 4;
  b.Section0.UseDefaultMat = 0;
  b.Section0.Dim[0] = 22;
  c.Section0.Length = 1.0;
  s.Side(0, 1, 1).Symbols[0].Section0.Length = 1.25;
  s.Side(0, 1, 1).Symbols[1].Section0.Length = 0.75;
  CPickyDrawing& d = s.Drawing();
  Chain chain(d.BuildSideChain(s.Side(0, 0, 1), 8, TRUE, FALSE, FALSE, FALSE, nullptr, nullptr));
  ASSERT_EQ(Text(chain.get()), "| S_461 S_479");
  // Riser to the last symbol on the right: each step takes the next symbol's section.
  tSection sum;
  d.SumChainSections(*chain, 0, 2, sum, nullptr);
  EXPECT_DOUBLE_EQ(sum.Length, 5.5);
  EXPECT_EQ(sum.AddBend90Count, 3);
  EXPECT_EQ(sum.MatInd, 4);
  EXPECT_EQ(sum.UseDefaultMat, 0);
  EXPECT_EQ(sum.Dim[0], 22);
  tSection swapped;
  d.SumChainSections(*chain, 2, 0, swapped, nullptr);
  EXPECT_DOUBLE_EQ(swapped.Length, 5.5);
  EXPECT_EQ(swapped.AddBend90Count, 3);
  tSection same;
  same.Length = 9;
  d.SumChainSections(*chain, 1, 1, same, nullptr);
  EXPECT_DOUBLE_EQ(same.Length, 9.0);
  EXPECT_TRUE(ThrowsInvalidArg([&] { d.SumChainSections(*chain, 0, 3, same, nullptr); }));
  // Two elements without own sections, left to right over two risers, in
  // either order: no side or riser rule applies, nothing is added.
  for (bool reversed : {false, true}) {
    tSymbolChain two(8);
    two.AddSymbol(reversed ? &c : &a, TRUE);
    two.AddSymbol(reversed ? &a : &c, TRUE);
    tSection none;
    d.SumChainSections(two, 0, 1, none, nullptr);
    EXPECT_DOUBLE_EQ(none.Length, 0.0) << reversed;
  }
  // A garden-valve manifold sums the positive lengths of its outlets.
  Chain garden(d.BuildSideChain(s.Side(0, 1, 1), 8, TRUE, FALSE, FALSE, FALSE, nullptr, nullptr));
  garden->Name = L"Gartenventilverteiler";
  tSection outlets;
  d.SumChainSections(*garden, 0, 2, outlets, nullptr);
  EXPECT_DOUBLE_EQ(outlets.Length, 2.0);
  // The sum the registry takes from two chain positions adds the symbols' second sections.
  a.Section1.Length = 0.5;
  tLineSeg line(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
  ASSERT_TRUE(line.Draw());
  d.RegisterChainPipeLine(*chain, 1, 2, line.id, TRUE);
  ASSERT_EQ(d.m_sections.size(), 1u);
  EXPECT_DOUBLE_EQ(d.m_sections[0].Length, 3.5 + 0.5);
  EXPECT_EQ(d.m_sections[0].PipeType, 8);
  EXPECT_TRUE(ThrowsInvalidArg([&] { d.RegisterChainPipeLine(*chain, 1, 7, line.id, TRUE); }));
}

TEST(SgChainBuildTest, SharedChecksReportTheSymbolAndTheMessage) {
  const struct {
    std::vector<int> modes;  // per symbol of one side; -1 none
    bool tee, ok;
    int failsAt;
  } cases[] = {
      {{0, 0}, false, false, 0},    {{0, 0}, true, true, -1}, {{0, 2}, false, true, -1},
      {{2, 1, 2}, false, false, 0}, {{0}, false, true, -1},
  };
  for (const auto& c : cases) {
    Scheme s(1, 1);
    for (int m : c.modes) s.Put(0, 0, 0, L"S_461").ConnMode = m;
    if (c.tee) s.Put(0, 0, 0, L"TPeace_1");
    s.Put(0, 0, 1, L"PipeRunStart");
    CPickyDrawing& d = s.Drawing();
    CString message;
    tSymbolPos at;
    EXPECT_EQ(bool(d.CheckLastConnMode(message, at)), c.ok);
    if (c.ok) {
      EXPECT_EQ(d.m_pipeRunStarts.size(), 1u);
      continue;
    }
    EXPECT_EQ(message, CString(L"Für die Option 'Letzter' ist zusätzlich ein Abzweig-Symbol notwendig."));
    // Symbols of side 0 come in the order of their numbers; the first of the mode fails.
    EXPECT_EQ(at.Id, c.failsAt);
    EXPECT_TRUE(d.m_pipeRunStarts.empty());
  }

  Scheme s(2, 2);
  const tSymbol& a = s.Put(0, 0, 0, L"S_461");
  const tSymbol& b = s.Put(1, 0, 1, L"S_461");
  const tSymbol& c = s.Put(1, 1, 1, L"S_461");
  s.Drawing();
  CString message;
  tSymbolPos at;
  EXPECT_TRUE(CheckDuplicateOnStrang({}, &a, message, at));
  EXPECT_TRUE(CheckDuplicateOnStrang({&c}, &a, message, at));
  EXPECT_FALSE(CheckDuplicateOnStrang({&c, &a}, &b, message, at));
  EXPECT_EQ(message, CString(L"Doppeltes Symbol an einem Strang."));
  EXPECT_EQ(at, b.Draw.Pos);
}

namespace {

// A heating drawing whose chain building hits a bad index at riser 1, storey 1.
class CBrokenChains : public CSgDrawingPlain {
 public:
  using CSgDrawingPlain::CSgDrawingPlain;
  BOOL DrawPipes() override {
    Chain chain(BuildRiserChain(tStrangPos(1, 1), 1, nullptr, nullptr));
    int start = chain->GetCount() + 3;
    Chain(CreateBranchChain(*chain, start, 0));
    return TRUE;
  }
};

}  // namespace

TEST(SgChainBuildTest, AFailureWhileBuildingChainsNamesTheRiserAndStoreyAndLeavesNoRoutingBehind) {
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  CHostedScheme scheme(NetHeating, 2, 2);
  scheme.filer.GetStorey(1).Name = L"Obergeschoss";
  scheme.filer.GetStrangData(1).Name = L"Strang Nord";
  tSymbol s;
  s.SetBlockName(L"H_701");
  scheme.filer.GetStorey(1).GetStrang(1).Sides[0].Symbols.Append(s);
  CBrokenChains drawing(&scheme.filer);
  drawing.Init();
  EXPECT_EQ(drawing.Draw(tSchemeDrawParams(1)), 0);
  EXPECT_EQ(drawing.LastStop(), 3);
  EXPECT_NE(drawing.LastError().Find(L"(Strang Strang Nord, Geschoss Obergeschoss)"), -1)
      << CStringA(drawing.LastError()).GetString();

  // A line indexed by an earlier routing is gone once the next run prepares.
  tLineSeg line(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
  ASSERT_TRUE(line.Draw());
  drawing.m_pMediaKeys->RebuildLineIndex();
  AcDbObjectId found;
  ASSERT_TRUE(drawing.m_pMediaKeys->LineAtPoint(AcGePoint3d(100, 0, 0), found));
  ASSERT_TRUE(drawing.Prepare());
  EXPECT_FALSE(drawing.m_pMediaKeys->LineAtPoint(AcGePoint3d(100, 0, 0), found));
}

TEST(SgChainBuildTest, DevicesGetTheRunOfTheirGroupAsSubChain) {
  Scheme s(1, 1);
  s.Put(0, 0, 1, L"S_VALVE");
  s.Put(0, 0, 1, L"S_461");
  s.Put(0, 0, 1, L"S_479");
  CPickyDrawing& d = s.Drawing();
  tSymbol& valve = s.Side(0, 0, 1).Symbols[0];
  // The side's devices, the valve claimed; its group's run hangs on the valve.
  Chain devices(d.BuildDeviceChain(s.Side(0, 0, 1), 8, &valve, 5, nullptr));
  EXPECT_EQ(Text(devices.get()), "| S_VALVE (S_461) (S_479)");
  EXPECT_EQ(devices->MainSymbol, &valve);
  EXPECT_TRUE(devices->DeviceChain);
  const auto* armature = dynamic_cast<const SgDraw::tArmature*>(valve.Draw.DrawData.get());
  ASSERT_NE(armature, nullptr);
  const tSymbolChain* run = armature->FindMedium(8)->pSubChain.get();
  EXPECT_EQ(Text(run), "(|) S_VALVE S_461 S_479");
  EXPECT_TRUE(run->SubChain);
  EXPECT_EQ(run->Tag, 5);

  // Two valves on a side: each gets the run of its own group.
  Scheme t(1, 1);
  for (const wchar_t* name : {L"S_VALVE", L"S_461", L"S_VALVE", L"S_479"}) t.Put(0, 0, 1, name);
  CPickyDrawing& e = t.Drawing();
  tSymbolList& side = t.Side(0, 0, 1).Symbols;
  Chain both(e.BuildDeviceChains(t.Side(0, 0, 1), 8, &side[0], 2));
  EXPECT_EQ(Text(both.get()), "| S_VALVE (S_461) S_VALVE (S_479)");
  auto subOf = [](const tSymbol& v) {
    const auto* a = dynamic_cast<const SgDraw::tArmature*>(v.Draw.DrawData.get());
    return a && a->FindMedium(8) ? a->FindMedium(8)->pSubChain.get() : nullptr;
  };
  // The runs keep the side's other symbols as inactive positions; the
  // consumer between the valves belongs to the first valve's group.
  EXPECT_EQ(Text(subOf(side[0])), "(|) S_VALVE S_461 (S_VALVE) (S_479)");
  EXPECT_EQ(Text(subOf(side[2])), "(|) (S_VALVE) (S_461) S_VALVE S_479");
  // A side without devices gives none.
  Scheme u(1, 1);
  u.Put(0, 0, 1, L"S_461");
  CPickyDrawing& f = u.Drawing();
  EXPECT_EQ(f.BuildDeviceChain(u.Side(0, 0, 1), 8, &u.Side(0, 0, 1).Symbols[0], 0, nullptr), nullptr);
}
