// Connection records of drawn symbols and symbol chains: searches in both
// directions and by state, the drawing direction, ordered insertion, joins
// and the merging of connection data.
#include <gtest/gtest.h>

#include "VexaroKDUI/SgChains.h"
#include "afx/exception.h"

using namespace SG;

namespace {

// Symbols of one riser side, placed as a drawing run places them.
struct SideOfFour {
  tSymbol symbols[4];
  SideOfFour() {
    const wchar_t* blocks[] = {L"H_701", L"H_PUMPE", L"TPeace3", L"H_701"};
    for (int i = 0; i < 4; ++i) {
      symbols[i].SetBlockName(blocks[i]);
      symbols[i].Id = i;
      symbols[i].Draw.Pos = tSymbolPos(0, 1, SideRight, i);
    }
  }
};

TEST(SgChainsTest, SearchesOverAChain) {
  SideOfFour p;
  tStorey storey;
  storey.Draw.Index = 0;
  tStrangData data;
  data.Draw.Index = 1;
  tStrang riser;
  riser.Draw.Storey = &storey;
  riser.Draw.Data = &data;
  tSymbolChain chain(16);
  EXPECT_EQ(chain.FixedHeight, DBL_MAX);
  EXPECT_EQ(chain.GetDirection(), 0);
  chain.AddSymbol(&p.symbols[1], TRUE);
  chain.AddSymbol(&p.symbols[2], TRUE);
  chain.AddRiser(&riser, FALSE);
  chain.AddSymbol(&p.symbols[3], TRUE);
  // riser, pump, tee, valve
  chain.SetSymbolActive(&p.symbols[2], false);
  EXPECT_EQ(chain.FindEntity(FALSE, tSymbolEntity::KindSymbol, 0, FALSE), 1);
  EXPECT_EQ(chain.FindEntity(TRUE, 0, -1, TRUE), 2);
  EXPECT_EQ(chain.FindSymbolOfType(SymValve, FALSE, 0, -1, FALSE), 3);
  EXPECT_EQ(chain.FindSymbolOfType(SymValve, TRUE, -1, 0, TRUE), 1);  // not a valve, active, from the end
  EXPECT_EQ(chain.FindSymbolOfType(SymTee, FALSE, 0, 0, FALSE), -1);
  EXPECT_EQ(chain.GetSymbolOfType(SymTee, 0), &p.symbols[2]);
  EXPECT_EQ(chain.GetSymbolOfType(SymTee, 1), nullptr);
  const int kinds[] = {SymTee, SymPump, -1};
  EXPECT_EQ(chain.GetFirstSymbolOfTypes(kinds), &p.symbols[1]);
  EXPECT_EQ(chain.FindRiserEntity(1, 0), 0);
  EXPECT_EQ(chain.FindRiserEntity(2, 0), -1);
  EXPECT_TRUE(chain.Entities[0].GetPos() == tStrangPos(0, 1));
  EXPECT_EQ(chain.FirstActiveSymbol(), 1);
  EXPECT_EQ(chain.NextActiveSymbol(1), 3);
  EXPECT_EQ(chain.PrevActiveSymbol(3), 1);
  EXPECT_EQ(chain.NextActiveSymbol(3), -1);
  EXPECT_EQ(chain.GetDirection(), 1);
  bool thrown = false;
  try {
    chain.FindEntity(FALSE, 0, 4, FALSE);
  } catch (CInvalidArgException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);

  // Ordered insertion: on the right side outwards.
  chain.InsertSymbolInOrder(&p.symbols[0]);
  EXPECT_EQ(chain.Entities[1].Symbol, &p.symbols[0]);
  chain.SetRiserActive(false);
  EXPECT_FALSE(chain.Entities[0].IsActive());

  tSymbolChain* first = new tSymbolChain(16);
  first->AddSymbol(&p.symbols[3], TRUE);
  first->AddSymbol(&p.symbols[0], TRUE);
  EXPECT_EQ(first->GetDirection(), -1);
  tSymbolChain* second = new tSymbolChain(16);
  second->AddSymbol(&p.symbols[1], TRUE);
  tSymbolChain* none = nullptr;
  EXPECT_EQ(tSymbolChain::Join(first, none), first);
  tSymbolChain* joined = tSymbolChain::Join(first, second);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(joined->GetCount(), 3);
  delete joined;
}

TEST(SgChainsTest, ConnectionsOfADrawnSymbol) {
  tSymbol symbol;
  tAttrConnList& list = symbol.Draw.GetConnList();
  EXPECT_FALSE(list.HasKind(8));
  list.Claim(8);
  EXPECT_TRUE(list.HasKind(8 | 16));
  EXPECT_FALSE(list.HasKind(16));

  ConnTypes::tAttrData cold{8, AcDbObjectId(), AcGePoint3d(10, 0, 0), L"TWK1"};
  ConnTypes::tAttrData any{1024, AcDbObjectId(), AcGePoint3d(0, 5, 0), L"P1"};
  list.AddNew(8);  // an empty record of the pipe type takes the first point
  tAttrConn* c = list.Add(cold);
  ASSERT_EQ(list.Records.size(), 1u);
  list.Add(any);
  ASSERT_EQ(list.Records.size(), 2u);
  EXPECT_EQ(list.FindByTag(L"TWK1"), c);
  EXPECT_EQ(list.FindByTag(L"twk1"), nullptr);
  EXPECT_EQ(list.FindNearest(8, FALSE, AcGePoint3d(0, 4, 0), -1), c);
  EXPECT_EQ(list.FindNearest(8, TRUE, AcGePoint3d(0, 4, 0), -1)->Tag, L"P1");
  EXPECT_EQ(list.FindNearest(16, FALSE, AcGePoint3d(), -1), nullptr);
  c->Connected = 1;
  EXPECT_EQ(list.FindNearest(8, FALSE, AcGePoint3d(), 1), nullptr);
  EXPECT_EQ(c->GetLine(AcGePoint3d(), 0), c);
  c->Sub[0] = std::make_unique<tAttrConn>();
  c->Sub[0]->Pos = AcGePoint3d(100, 0, 0);
  c->Sub[1] = std::make_unique<tAttrConn>();
  c->Sub[1]->Pos = AcGePoint3d(20, 0, 0);
  EXPECT_EQ(c->GetLine(AcGePoint3d(90, 0, 0), 1), c->Sub[0].get());
  EXPECT_EQ(c->GetLine(AcGePoint3d(90, 0, 0), 0), nullptr);
  const tSymbol copy(symbol);  // a copy takes no drawing state
  EXPECT_FALSE(copy.Draw.Conn);

  // Merging: same id without a line takes the data; else a new record.
  tAttrConnList merged;
  merged.FindById(3, true);
  tAttrConn data;
  data.Id = 3;
  data.Values[0] = 2.5;
  EXPECT_EQ(merged.Merge(data)->Values[0], 2.5);
  EXPECT_EQ(merged.Records.size(), 1u);
  merged.Records[0]->Line.id = AcDbObjectId(nullptr, AcDbHandle(1));  // a null database gives a null id
  data.Id = 4;
  merged.Merge(data);
  EXPECT_EQ(merged.Records.size(), 2u);
  EXPECT_EQ(merged.FindById(9, false), nullptr);
}

}  // namespace
