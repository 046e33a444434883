// The scheme records and the symbol table: kinds and flags by block name,
// Ids of a side's symbols, connection variants in block names, deep copies,
// runs and the drawing order of positions.
#include <gtest/gtest.h>

#include <vector>

#include "VexaroKDUI/SgSymbolTypes.h"
#include "VexaroKDUI/SgTypes.h"

using namespace SG;

namespace {

// Ids come out in list order and unsorted, so each comparison below checks the order of the
// entries as well as their numbers.
std::vector<int> Ids(const tSymbolList& list) {
  std::vector<int> ids;
  for (const tSymbol& s : list) ids.push_back(s.Id);
  return ids;
}

// GetById adds an entry for an Id the list lacks, which is how lists with holes such as 0, 3 come
// about.
tSymbolList WithIds(std::initializer_list<int> ids) {
  tSymbolList list;
  for (int id : ids) list.GetById(id).SetBlockName(L"S_461");
  return list;
}

TEST(SgSymbolTypesTest, KindsAndFlagsByBlockName) {
  struct Case {
    const wchar_t* name;
    int type;
    int flags;
  };
  // A name in the table has its own type and flags, and these win over the prefix: H_701 gives 3,
  // H_xyz the 32 of "H_". A name with neither gets 112 = 16 + 32 + 64, the empty name 0. Case
  // counts: "houseconnection" is unknown, "HouseConnection" is 13.
  const Case cases[] = {
      {L"Radiator_12", 31, 32},
      {L"TPeace3", 1, 0},
      {L"ConnType_Ring", 14, 1},
      {L"S_xyz", 0, 16},
      {L"EN806_xyz", 0, 16},
      {L"H_xyz", 0, 32},
      {L"G_xyz", 0, 64},
      {L"Foo", 0, 112},
      {L"houseconnection", 0, 112},
      {L"HouseConnection", 13, 8},
      {L"S_461", 0, 16},
      {L"H_701", 38, 3},
      {L"X_WP_V", 30, 72},
      {L"WoSt", 45, 48},
      {L"X_DWH_V", 11, 64},
      {L"S_PotableWaterConsumer", 23, 16},
      {L"PipeRunEnd", 3, 0},
      {L"FHManifold", 36, 32},
      {L"X_GZZ_AEHDRGGS", 51, 1},
      {L"G_LA", 57, 64},
      {L"", 0, 0},
  };
  for (const Case& c : cases) {
    // Twice: the second answer comes from the remembered name.
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(GetSymbolType(c.name), c.type) << CStringA(c.name).GetString();
      EXPECT_EQ(GetSymbolFlags(c.name), c.flags) << CStringA(c.name).GetString();
    }
  }
  tSymbol symbol;
  // SetBlockName also derives Type and the flags, so they need no setting of their own.
  symbol.SetBlockName(L"S_77");
  EXPECT_EQ(symbol.Type, 17);
  EXPECT_TRUE(symbol.HasFlag(FlagSanitary));
  EXPECT_FALSE(symbol.HasFlag(FlagHeating | FlagGas));
  // A list of kinds ends with -1.
  const int kinds[] = {12, 17, -1};
  EXPECT_TRUE(symbol.Is(kinds));
  const int others[] = {12, 13, -1};
  EXPECT_FALSE(symbol.Is(others));
}

TEST(SgSymbolTypesTest, TypesMatchThemselvesAndElevenWithTwentyOne) {
  EXPECT_TRUE(SymbolTypesMatch(38, 38));
  EXPECT_TRUE(SymbolTypesMatch(11, 21));
  EXPECT_TRUE(SymbolTypesMatch(21, 11));
  EXPECT_FALSE(SymbolTypesMatch(10, 21));
  EXPECT_FALSE(SymbolTypesMatch(51, 53));
}

TEST(SgRecordsTest, SymbolIdsOfASide) {
  tSymbolList empty;
  tSymbol s;
  s.SetBlockName(L"H_701");
  EXPECT_EQ(empty.Append(s), 0);
  EXPECT_EQ(Ids(empty), std::vector<int>({0}));

  tSymbolList gap = WithIds({0, 3});
  // Append returns the index, here 2, and not the Id. The new Id is the highest plus one, 3 + 1 =
  // 4; the free Ids 1 and 2 are not filled.
  EXPECT_EQ(gap.Append(s), 2);
  EXPECT_EQ(Ids(gap), std::vector<int>({0, 3, 4}));

  tSymbolList full = WithIds({0, 1, 2});
  // Id 1 is taken, so the old 1 and 2 move up to 2 and 3 before the new symbol gets 1.
  full.InsertAt(1).SetBlockName(L"H_PUMPE");
  EXPECT_EQ(Ids(full), std::vector<int>({0, 1, 2, 3}));
  EXPECT_EQ(full[1].BlockName, L"H_PUMPE");
  EXPECT_EQ(full[2].BlockName, L"S_461");

  tSymbolList holes = WithIds({0, 2, 3});
  holes.InsertAt(1);
  EXPECT_EQ(Ids(holes), std::vector<int>({0, 1, 2, 3}));  // nothing to move at a free Id

  tSymbolList removed = WithIds({0, 1, 2, 5});
  // With true the higher Ids move down by one: 2 becomes 1 and 5 becomes 4, so the hole between
  // them stays.
  removed.Remove(1, true);
  EXPECT_EQ(Ids(removed), std::vector<int>({0, 1, 4}));
  removed.Remove(7, true);  // absent: nothing happens
  // With false the other Ids stay as they are, and the list then starts at 1.
  removed.Remove(0, false);
  EXPECT_EQ(Ids(removed), std::vector<int>({1, 4}));

  tSymbolList swapped = WithIds({0, 1, 2});
  swapped[0].SetBlockName(L"H_701");
  // The entries change places along with their Ids, so the list stays ordered by Id and H_701 is
  // found at index 2.
  swapped.SwapIds(0, 2);
  EXPECT_EQ(Ids(swapped), std::vector<int>({0, 1, 2}));
  EXPECT_EQ(swapped[2].BlockName, L"H_701");
  EXPECT_EQ(swapped.FindByName(L"H_701"), 2);
  EXPECT_EQ(swapped.FindByType(38), 2);
  // The second argument is where the last hit was: entry 0 also has type 0 but is passed over, and
  // the search gives 1.
  EXPECT_EQ(swapped.FindByType(0, 0), 1);
  EXPECT_EQ(swapped.FindIndex(9), -1);
}

TEST(SgRecordsTest, ConnectionVariantInTheBlockName) {
  struct Case {
    const wchar_t* block;
    int oldMode;
    int newMode;
    const wchar_t* expected;
  };
  // The old number at the end of the name is replaced; with mode -1 there is none, so "TPeace"
  // just gets the 3 appended.
  const Case cases[] = {
      {L"Radiator_12", 12, 3, L"Radiator_3"}, {L"Radiator_0", 0, 2, L"Radiator_2"}, {L"TPeace", -1, 3, L"TPeace3"},
      {L"TPeace5", 5, 3, L"TPeace3"},         {L"H_701", 0, 2, L"H_701"},  // a valve keeps its name
  };
  for (const Case& c : cases) {
    tSymbol s;
    s.SetBlockName(c.block);
    s.ConnMode = c.oldMode;
    s.SetConnMode(c.newMode);
    EXPECT_EQ(s.BlockName, c.expected) << CStringA(c.block).GetString();
    // The mode changes even where the name does not, as for H_701.
    EXPECT_EQ(s.ConnMode, c.newMode);
  }
}

TEST(SgRecordsTest, SymbolCopiesAreDeep) {
  tSymbol a;
  a.Id = 4;
  a.SetBlockName(L"FHManifold");
  // Passing true creates the record if the symbol has none yet; GetProps does so without being
  // asked.
  a.GetData<tFHManifoldData>(true)->Int6 = 9;
  a.GetProps().Height = 450;
  tSymbol part;
  part.SetBlockName(L"H_701");
  // Sub-elements are numbered within their own list, so the same part added twice gets Ids 0 and
  // 1.
  a.AddSubElement(part);
  a.AddSubElement(part);
  EXPECT_EQ(Ids(a.SubElements->Symbols), std::vector<int>({0, 1}));

  tSymbol b(a);
  // Each change to the copy would show up in the source if the two shared a record.
  b.GetData<tFHManifoldData>()->Int6 = 1;
  b.GetProps().Height = 100;
  b.SubElements->Symbols[0].SetBlockName(L"H_PUMPE");
  EXPECT_EQ(a.GetData<tFHManifoldData>()->Int6, 9);
  EXPECT_EQ(a.Props->Height, 450);
  EXPECT_EQ(a.SubElements->Symbols[0].BlockName, L"H_701");

  tSymbol plain;
  plain.Id = 7;
  plain.AssignKeepId(a);
  EXPECT_EQ(plain.Id, 7);
  EXPECT_EQ(plain.Type, SymFHManifold);
  tSymbol none;
  plain = none;  // a source without records releases them
  EXPECT_FALSE(plain.Props);
  EXPECT_FALSE(plain.TypeData);
  EXPECT_FALSE(plain.SubElements);
  a.Reset();
  EXPECT_EQ(a.Id, -1);
  EXPECT_FALSE(a.IsValid());
  EXPECT_FALSE(a.TypeData);
}

TEST(SgRecordsTest, SideCopyLeavesGroupsAssignmentTakesThem) {
  tStrangSide side(SideRight, 1);
  side.Symbols.GetById(0).SetBlockName(L"TPeace3");
  side.Groups.Add(tSymbolGroup());
  side.Groups[0].AddRef(0);
  side.Groups[0][0].SubGroup = std::make_unique<tSymbolGroup>();
  side.Groups[0][0].SubGroup->AddRef(1);
  // Copy construction drops the groups and assignment keeps them, so the two are not
  // interchangeable. In C++ "tStrangSide x = side;" is a construction too.
  const tStrangSide copied(side);
  EXPECT_EQ(copied.Groups.GetSize(), 0);
  EXPECT_EQ(copied.Direction, 1);
  tStrangSide assigned;
  assigned = side;
  ASSERT_EQ(assigned.Groups.GetSize(), 1);
  side.Groups[0][0].SubGroup->RemoveAll();
  EXPECT_EQ(assigned.Groups[0][0].SubGroup->GetSize(), 1);  // deep

  tSymbolGroup lower, upper, group;
  for (int i : {0, 3, 1, 4}) group.AddRef(i);
  // References below 3 go to the first group, those from 3 on to the second, each in their old
  // order: 0, 3, 1, 4 becomes 0, 1 and 3, 4.
  group.Split(3, lower, upper);
  ASSERT_EQ(lower.GetSize(), 2);
  EXPECT_EQ(lower[1].SymbolInd, 1);
  ASSERT_EQ(upper.GetSize(), 2);
  EXPECT_EQ(upper[0].SymbolInd, 3);

  const tStrang entry;
  EXPECT_EQ(entry.Sides[SideLeft].Direction, -1);
  EXPECT_EQ(entry.Sides[SideRight].Side, 1);
}

TEST(SgRecordsTest, RunsTellWhetherTheyAreSetAndMerge) {
  tSection plain;
  EXPECT_FALSE(plain.IsSet(0));
  tSection dim;
  dim.Dim[1] = 20;
  // Pipe type 16 reads Dim[1], its medium slot; type 0 asks for any slot.
  EXPECT_TRUE(dim.HasMaterial(16));
  EXPECT_FALSE(dim.HasMaterial(8));
  EXPECT_TRUE(dim.HasMaterial(0));
  EXPECT_TRUE(dim.IsSet(0));
  tSection material;
  material.UseDefaultMat = 0;
  material.MatInd = 2;
  material.AddBend90Count = 3;
  material.Dim[0] = 25;
  material.Length = 1.5;
  material.Sewerage[0] = 1;
  EXPECT_TRUE(material.HasMaterial(8));

  tSection sum = dim;
  sum.Length = 2.0;
  // Lengths and bends add up (2.0 + 1.5), while a dimension missing on one side is taken from the
  // other: Dim[0] = 25 comes in, Dim[1] = 20 stays.
  sum.Add(material);
  EXPECT_DOUBLE_EQ(sum.Length, 3.5);
  EXPECT_EQ(sum.AddBend90Count, 3);
  EXPECT_EQ(sum.MatInd, 2);
  EXPECT_EQ(sum.UseDefaultMat, 0);
  EXPECT_EQ(sum.Dim[0], 25);
  EXPECT_EQ(sum.Dim[1], 20);
  EXPECT_EQ(sum.Sewerage[0], 1);

  EXPECT_EQ(MediumSlot(16), 1);
  EXPECT_EQ(MediumSlot(8192), 0);
  // A type without a medium slot gives -1, so check the result before using it as an index.
  EXPECT_EQ(MediumSlot(1024), -1);
  // Draw records are numbered apart from the medium slots, and combined type bits are accepted
  // here.
  EXPECT_EQ(DrawRecordSlot(1024 | 32), 2);
  EXPECT_EQ(DrawRecordSlot(2), 1);
  EXPECT_EQ(DrawRecordSlot(4096), 0);
}

TEST(SgRecordsTest, DrawingOrderOfPositions) {
  // Left side: farther from the riser first (Ids descending); then the
  // riser; then the right side outwards.
  const tSymbolPos leftFar(0, 1, SideLeft, 3), leftNear(5, 1, SideLeft, 0);
  const tSymbolPos rightNear(0, 1, SideRight, 0), rightFar(0, 1, SideRight, 2);
  const tStrangPos riser(0, 1);
  EXPECT_TRUE(leftFar < leftNear);
  // leftNear is in storey 5 and rightNear in storey 0, so the side decides before the storey does.
  EXPECT_TRUE(leftNear < rightNear);
  EXPECT_TRUE(rightNear < rightFar);
  EXPECT_TRUE(leftNear < riser);
  EXPECT_TRUE(riser < rightNear);
  EXPECT_FALSE(rightNear < riser);
  // The riser index outranks side and Id: everything at riser 1 precedes riser 2.
  EXPECT_TRUE(rightFar < tSymbolPos(0, 2, SideLeft, 9));
  EXPECT_FALSE(tSymbolPos().IsValid());
  // Only 0 and 1 are sides.
  EXPECT_FALSE(tSymbolPos(0, 0, 2, 0).IsValid());

  tRange range;
  EXPECT_FALSE(range.IsValid());
  range.Extend(4);
  // Extend takes values in any order: 4, then 2 gives 2 to 4, which also holds the 3 never passed
  // in.
  range.Extend(2);
  EXPECT_TRUE(range.IsValid());
  EXPECT_TRUE(range.Contains(3));
  EXPECT_FALSE(range.Contains(5));
}

TEST(SgRecordsTest, FixedTextsAreCut) {
  tRadiatorData r;
  // The field holds four characters; the rest is dropped without an error.
  SetFixedText(r.Text14, L"ABCDEFG");
  EXPECT_EQ(GetFixedText(r.Text14), L"ABCD");
  tFHManifoldData f;
  // Whole characters only: "ü" takes two bytes in the narrow text.
  SetFixedNarrow(f.Text8, sizeof f.Text8, L"üüüüüüüüüüüü");
  // Nine of the twelve characters fit, 18 bytes; a cut by bytes alone could leave half a character
  // at the end.
  EXPECT_EQ(GetFixedNarrow(f.Text8, sizeof f.Text8), L"üüüüüüüüü");
}

}  // namespace
