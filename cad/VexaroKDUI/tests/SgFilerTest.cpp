// The scheme document over a host: default storey and riser names, riser
// numbering on insert, remove and swap, copy and mirror of sides with
// project elements and usage units, copies of whole documents, symbol
// search, a document without host, and the names of the net types.
#include <gtest/gtest.h>

#include <vector>

#include "MemoryHost.h"
#include "TestHeatingHost.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgFiler.h"
#include "corebase/Translation.h"

using namespace SG;

namespace {

// Reads the names straight from the host's riser list in index order, so the tests see what the
// document stored and not what one of its getters answers.
std::vector<CString> RiserNames(CMemoryHost& host) {
  std::vector<CString> names;
  for (const tStrangData& d : host.risers) names.push_back(d.Name);
  return names;
}

TEST(SgFilerTest, DefaultStoreyNamesAndKeys) {
  CHostedScheme s(NetHeating, 3, 0);
  const wchar_t* names[] = {L"Erdgeschoss", L"1. Obergeschoss", L"2. Obergeschoss"};
  const wchar_t* keys[] = {L"@Erdgeschoss@EG", L"@Obergeschoss@OG1", L"@Obergeschoss@OG2"};
  // The host is told the name without its number: storeys 1 and 2 are both told as "Obergeschoss",
  // the text between the two @ of their keys, while the stored names carry "1." and "2.".
  const wchar_t* told[] = {L"Erdgeschoss", L"Obergeschoss", L"Obergeschoss"};
  // An assertion, not an expectation, because the loop below indexes this list and would read past
  // its end if a message were missing.
  ASSERT_EQ(s.host.storeyNames.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.host.storeys[i].Name, names[i]);
    EXPECT_EQ(s.host.storeys[i].LayerKey, keys[i]);
    EXPECT_EQ(s.host.storeys[i].Bodenaufbau, 150);
    EXPECT_EQ(s.host.storeyNames[size_t(i)].first, i);
    EXPECT_EQ(s.host.storeyNames[size_t(i)].second, told[i]);
  }

  // With a basement in storey 0 the numbering moves up by one.
  s.host.storeys[0].Name = L"Keller";
  const wchar_t* below[] = {L"Keller", L"Erdgeschoss", L"1. Obergeschoss", L"2. Obergeschoss"};
  const wchar_t* belowKeys[] = {L"@Keller@KG", L"@Erdgeschoss@EG", L"@Obergeschoss@OG1", L"@Obergeschoss@OG2"};
  // Index 3 lies beyond the three existing storeys, so a default can be asked for before the
  // storey is inserted.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.filer.GetDefaultStoreyName(i), below[i]) << i;
    EXPECT_EQ(s.filer.GetDefaultStoreyKey(i), belowKeys[i]) << i;
  }
  // Above, the key of storey 0 was still that of the ground floor and the name alone marked the
  // basement. Here the name is another word and the key is the basement's; index 3 must still give
  // the second upper floor.
  s.host.storeys[0].Name = L"Untergeschoss";
  s.host.storeys[0].LayerKey = L"@Keller@KG";
  EXPECT_EQ(s.filer.GetDefaultStoreyName(3), L"2. Obergeschoss");

  // Russian numbers every storey from the ground floor on.
  CTranslationManager::GetInstance().SetLanguage(L"RU");
  // Storey 0 is still the basement, so index 1 counts as 1 and index 2 as 2; in German the same
  // index would be the first upper floor.
  const CString ru = s.filer.GetDefaultStoreyName(2);
  const CString ruKey = s.filer.GetDefaultStoreyKey(2);
  // The language belongs to a singleton shared by the whole test program, so the answers are kept
  // in locals and the language is put back before anything is compared.
  CTranslationManager::GetInstance().ResetLanguage();
  EXPECT_EQ(ru, L"2. Geschoss");
  EXPECT_EQ(ruKey, L"2g");
}

TEST(SgFilerTest, RiserNamesFollowTheirNumbers) {
  CHostedScheme s(NetSanitary, 1, 2);
  EXPECT_EQ(s.host.risers[0].MaxPipeType, 32);
  // The new riser goes between the two old ones; the former "2. Strang" moves to index 2 and is
  // renamed to "3. Strang".
  ASSERT_TRUE(s.filer.InsertStrang(1));
  EXPECT_EQ(RiserNames(s.host), std::vector<CString>({L"1. Strang", L"2. Strang", L"3. Strang"}));
  // Risers are held twice, as data in the host's list and as one part in each storey. Both counts
  // have to move together.
  EXPECT_EQ(s.host.storeys[0].GetStrangCount(), 3);

  s.host.risers[2].Name = L"Küche";
  // A name given by the user survives the renumbering: "Küche" moves from index 2 to 3 unchanged,
  // while the numbered names ahead of it are made to fit their new places.
  ASSERT_TRUE(s.filer.InsertStrang(0));
  EXPECT_EQ(RiserNames(s.host), std::vector<CString>({L"1. Strang", L"2. Strang", L"3. Strang", L"Küche"}));

  ASSERT_TRUE(s.filer.RemoveStrang(0));
  ASSERT_TRUE(s.filer.RemoveStrang(0));
  EXPECT_EQ(RiserNames(s.host), std::vector<CString>({L"1. Strang", L"Küche"}));
  EXPECT_EQ(s.host.storeys[0].GetStrangCount(), 2);
  // Two risers are left, so index 2 is one past the last and is refused.
  EXPECT_FALSE(s.filer.RemoveStrang(2));

  s.host.storeys[0].Strangs[0].Sides[SideLeft].Symbols.GetById(0).SetBlockName(L"S_461");
  // A swap carries the riser's name and its symbols in the storey along. "Küche" arrives at index
  // 0 as it is, but "1. Strang" arrives at index 1 and becomes "2. Strang"; the block S_461 goes
  // with it.
  ASSERT_TRUE(s.filer.SwapStrangs(0, 1));
  EXPECT_EQ(RiserNames(s.host), std::vector<CString>({L"Küche", L"2. Strang"}));
  EXPECT_EQ(s.host.storeys[0].Strangs[1].Sides[SideLeft].Symbols[0].BlockName, L"S_461");
}

TEST(SgFilerTest, MirrorTurnsEveryConnectionVariant) {
  CHostedScheme s(NetHeating, 1, 1);
  struct Case {
    const wchar_t* block;
    int mode;
    const wchar_t* mirroredBlock;
    int mirroredMode;
  };
  // Modes mirror within groups of three around the middle one: 0 and 2 change places, 3 and 5 too,
  // 1 and 4 stay. Mode 7 has no mirror image and becomes -1. A block name that ends in its mode's
  // digit changes with it, such as Radiator_0 to Radiator_2; H_701 keeps its name.
  const Case cases[] = {
      {L"Radiator_0", 0, L"Radiator_2", 2}, {L"Radiator_2", 2, L"Radiator_0", 0}, {L"TPeace1", 1, L"TPeace1", 1},
      {L"TPeace3", 3, L"TPeace5", 5},       {L"TPeace5", 5, L"TPeace3", 3},       {L"H_701", 4, L"H_701", 4},
      {L"H_701", 7, L"H_701", -1},          {L"Radiator", -1, L"Radiator", -1},
  };
  tSymbolList& left = s.host.storeys[0].Strangs[0].Sides[SideLeft].Symbols;
  for (const Case& c : cases) {
    tSymbol symbol;
    symbol.SetBlockName(c.block);
    symbol.ConnMode = c.mode;
    left.Append(symbol);
  }
  // This symbol stands on the target side beforehand. The size check below shows that mirroring
  // replaces the target's list instead of appending to it.
  s.host.storeys[0].Strangs[0].Sides[SideRight].Symbols.GetById(0).SetBlockName(L"H_PUMPE");
  ASSERT_TRUE(s.filer.MirrorSide(0, 0, SideLeft));
  const tSymbolList& right = s.host.storeys[0].Strangs[0].Sides[SideRight].Symbols;
  ASSERT_EQ(size_t(right.GetSize()), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(right[int(i)].BlockName, cases[i].mirroredBlock) << i;
    EXPECT_EQ(right[int(i)].ConnMode, cases[i].mirroredMode) << i;
  }
  EXPECT_EQ(size_t(left.GetSize()), std::size(cases));  // the source stays
}

TEST(SgFilerTest, CopiedSidesMoveElementsAndMapUsageUnits) {
  CHostedScheme s(NetSanitary, 3, 1);
  const int unit = s.filer.AddUsageUnit(L"Wohnung 1");
  tSymbolList& source = s.host.storeys[0].Strangs[0].Sides[SideLeft].Symbols;
  // The third block name is empty on purpose: such a symbol is not copied, so the later ones move
  // up by one place.
  for (const wchar_t* block : {L"S_461", L"S_77", L"", L"S_479"}) {
    tSymbol symbol;
    symbol.SetBlockName(block);
    source.Append(symbol);
  }
  source[0].ConsumUnitId = unit;
  source[1].ConsumUnitId = unit;
  // A pin other than 0 ties the symbol to a project element, which makes the copy ask the host to
  // move that element.
  source[3].Pin = 12;
  s.host.storeys[2].Strangs[0].Sides[SideRight].Symbols.GetById(0).SetBlockName(L"S_98");

  // A refused move leaves the copy out; one new usage unit per copy.
  s.host.refuseMoves = true;
  // Of four source symbols the empty one is skipped and the refused one left out, which leaves
  // two. The call still succeeds.
  ASSERT_TRUE(s.filer.CopySide(tSidePos(0, 0, SideLeft), tSidePos(1, 0, SideLeft)));
  const tSymbolList& first = s.host.storeys[1].Strangs[0].Sides[SideLeft].Symbols;
  ASSERT_EQ(first.GetSize(), 2);
  // Both symbols shared unit 1 at the source, so their copies share the one new unit 2.
  EXPECT_EQ(first[0].ConsumUnitId, 2);
  EXPECT_EQ(first[1].ConsumUnitId, 2);
  ASSERT_EQ(s.host.moves.size(), 1u);
  EXPECT_TRUE(s.host.moves[0].first == tSymbolPos(0, 0, SideLeft, 3));
  // The target id is the place after closing the gap: source id 3 becomes 2 because the empty
  // symbol at id 2 was skipped.
  EXPECT_TRUE(s.host.moves[0].second == tSymbolPos(1, 0, SideLeft, 2));

  // A second copy makes its own usage unit; the target side is replaced.
  s.host.refuseMoves = false;
  ASSERT_TRUE(s.filer.CopySide(tSidePos(0, 0, SideLeft), tSidePos(2, 0, SideRight)));
  const tSymbolList& second = s.host.storeys[2].Strangs[0].Sides[SideRight].Symbols;
  ASSERT_EQ(second.GetSize(), 3);
  EXPECT_EQ(second[0].BlockName, L"S_461");
  EXPECT_EQ(second[0].ConsumUnitId, 3);
  EXPECT_EQ(second[2].Pin, 12);
  EXPECT_EQ(s.filer.UsageUnits.GetSize(), 3);
  // Source and target are the same side, which is refused.
  EXPECT_FALSE(s.filer.CopySide(tSidePos(0, 0, SideLeft), tSidePos(0, 0, SideLeft)));

  // Deleting a usage unit frees its symbols and drops units nobody uses.
  s.filer.DeleteUsageUnit(2);
  EXPECT_EQ(first[0].ConsumUnitId, 0);
  // Units 1 and 3 stay because symbols in storeys 0 and 2 still use them. Ids are not renumbered,
  // so id 3 now stands at index 1; look units up by id, not by index.
  ASSERT_EQ(s.filer.UsageUnits.GetSize(), 2);
  EXPECT_EQ(s.filer.UsageUnits[0].Id, 1);
  EXPECT_EQ(s.filer.UsageUnits[1].Id, 3);
}

TEST(SgFilerTest, CopyOfADocumentIsWhole) {
  CHostedScheme big(NetHeating, 3, 2);
  big.filer.GetSymbol(tSymbolPos(2, 1, SideLeft, 0)).SetBlockName(L"H_PUMPE");
  big.filer.Settings.HorTraceDist = 55;

  CHostedScheme small(NetHeating, 1, 0);
  // Drops the messages from building the small scheme, so that only those sent by the copy are
  // counted.
  small.host.storeyNames.clear();
  small.filer.Copy(big.filer);
  ASSERT_EQ(small.host.storeys.GetSize(), 3);
  ASSERT_EQ(small.host.risers.GetSize(), 2);
  EXPECT_EQ(small.host.storeys[2].Name, L"2. Obergeschoss");
  EXPECT_EQ(small.host.storeys[2].Strangs[1].Sides[SideLeft].Symbols[0].BlockName, L"H_PUMPE");
  EXPECT_EQ(small.host.risers[1].Name, L"2. Strang");
  EXPECT_EQ(small.filer.Settings.HorTraceDist, 55);
  ASSERT_EQ(small.host.storeyNames.size(), 2u);  // storey 0 kept its name
  // The list counts messages, not storeys, so entry 1 is the second message.
  EXPECT_EQ(small.host.storeyNames[1].second, L"Obergeschoss");
  big.host.storeys[0].Name = L"Halle";
  small.host.storeyNames.clear();
  small.filer.Copy(big.filer);
  // Only storey 0 differs from the copy made before, so the host hears of that one name alone.
  ASSERT_EQ(small.host.storeyNames.size(), 1u);
  EXPECT_EQ(small.host.storeyNames[0].first, 0);
  EXPECT_EQ(small.host.storeyNames[0].second, L"Halle");

  // Back to the smaller one: the surplus goes.
  CHostedScheme one(NetHeating, 1, 0);
  small.filer.Copy(one.filer);
  EXPECT_EQ(small.host.storeys.GetSize(), 1);
  EXPECT_EQ(small.host.risers.GetSize(), 0);
  // Copying a document onto itself is allowed and returns the same document.
  EXPECT_EQ(&small.filer.Copy(small.filer), &small.filer);
}

TEST(SgFilerTest, SymbolSearchOrder) {
  CHostedScheme s(NetSanitary, 2, 2);
  // Empty means without symbols; the two storeys and two risers do not count.
  EXPECT_EQ(s.filer.IsEmpty(), 1);
  // The three symbols are placed in the reverse of the search order. Storey goes before riser, and
  // left before right: (0, 1, left, 4) is found ahead of the right side's id 0 and of storey 1.
  s.filer.GetSymbol(tSymbolPos(1, 0, SideLeft, 0)).SetBlockName(L"WZ");
  s.filer.GetSymbol(tSymbolPos(0, 1, SideRight, 0)).SetBlockName(L"WZ");
  s.filer.GetSymbol(tSymbolPos(0, 1, SideLeft, 4)).SetBlockName(L"WZ");
  tSymbolPos pos;
  ASSERT_EQ(s.filer.FindSymbolOfType(SymWaterMeter, pos), 1);
  EXPECT_TRUE(pos == tSymbolPos(0, 1, SideLeft, 4));
  EXPECT_EQ(s.filer.GetSymbolOfType(SymWaterMeter), s.filer.GetSymbolPtr(pos));
  EXPECT_EQ(s.filer.FindSymbolOfType(SymHouseConnection, pos), 0);
  // A failed search makes the position invalid, so the hit of the previous search cannot be taken
  // for a result.
  EXPECT_FALSE(pos.IsValid());
  // Id 4 is occupied but id 3 below it is not, and the pointer form answers null there.
  EXPECT_EQ(s.filer.GetSymbolPtr(tSymbolPos(0, 1, SideLeft, 3)), nullptr);
  EXPECT_EQ(s.filer.IsEmpty(), 0);

  std::vector<tSymbol*> all;
  s.filer.BuildDrawingLinks(all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_TRUE(all[2]->Draw.Pos == tSymbolPos(1, 0, SideLeft, 0));
  // The links are plain pointers into the host's lists and run both ways, from the storey's part
  // to the riser data and back. They hold only while those lists keep their elements in place.
  EXPECT_EQ(s.host.storeys[1].Strangs[0].Draw.Data, &s.host.risers[0]);
  EXPECT_EQ(s.host.risers[1].Draw.StoreyParts[0], &s.host.storeys[0].Strangs[1]);
  s.filer.ClearDrawingState();
  EXPECT_FALSE(all[2]->Draw.Pos.IsValid());
  EXPECT_EQ(s.host.risers[1].Draw.Index, -1);
}

// The heating project's side: radiators it is told to release.
using CHeatingModule = CTestHeatingHost;

TEST(SgFilerTest, ClearingASideReleasesTheHeatingProjectsRadiators) {
  CHeatingModule module;
  CKdUiModule* ui = CKdUiModule::GetImplPtr();
  ASSERT_EQ(ui->GetHostModule(NetHeating), nullptr);
  ui->SetHostModule(&module, NetHeating);
  CHostedScheme s(NetHeating, 1, 1);
  struct Placed {
    const wchar_t* block;
    int pin;
  };
  // Only the first is to be released: the second has a pin but is no radiator, the third is a
  // radiator with pin 0.
  for (const Placed& p : {Placed{L"Radiator_0", 5}, Placed{L"H_701", 6}, Placed{L"Radiator_2", 0}}) {
    tSymbol symbol;
    symbol.SetBlockName(p.block);
    symbol.Pin = p.pin;
    s.host.storeys[0].Strangs[0].Sides[SideRight].Symbols.Append(symbol);
  }
  const bool cleared = s.filer.ClearSide(0, 0, SideRight);
  // A drinking-water scheme has no heating project to tell.
  CHostedScheme water(NetSanitary, 1, 1);
  water.host.storeys[0].Strangs[0].Sides[SideLeft].Symbols.GetById(0).SetBlockName(L"Radiator_0");
  water.host.storeys[0].Strangs[0].Sides[SideLeft].Symbols[0].Pin = 8;
  // The heating host is still registered here, so it is the net type of the scheme that keeps pin
  // 8 out of the released list.
  water.filer.ClearSide(0, 0, SideLeft);
  // The module is a local of this test and the registry is shared, so the pointer is taken out
  // before the checks and before the module goes out of scope.
  ui->SetHostModule(nullptr, NetHeating);
  EXPECT_TRUE(cleared);
  EXPECT_EQ(s.host.storeys[0].Strangs[0].Sides[SideRight].GetSymbolCount(), 0);
  EXPECT_EQ(module.released, (std::vector<std::pair<int, int>>{{5, 0}}));
  EXPECT_FALSE(s.filer.ClearSide(0, 1, SideRight));
}

// Without a host every operation refuses, none crashes.
TEST(SgFilerTest, DocumentWithoutHostRefuses) {
  CSgFiler filer;
  filer.New(NetGas);
  EXPECT_EQ(filer.GetStoreyCount(), 0);
  EXPECT_FALSE(filer.InsertStorey(0));
  EXPECT_FALSE(filer.InsertStrang(0));
  EXPECT_FALSE(filer.RemoveStorey(0));
  EXPECT_FALSE(filer.RemoveStrang(0));
  EXPECT_FALSE(filer.SwapStrangs(0, 1));
  EXPECT_FALSE(filer.CopyStrang(0, 1));
  EXPECT_FALSE(filer.MirrorSide(0, 0, 0));
  EXPECT_FALSE(filer.ClearStrangEntry(0, 0));
  // The reference can be written to without a host, but nothing is kept: the next call gives an
  // empty name again.
  filer.GetStorey(0).Name = L"nowhere";
  EXPECT_EQ(filer.GetStorey(0).Name, L"");
  filer.GetSymbol(tSymbolPos(0, 0, 0, 0)).SetBlockName(L"G_HAE");
  EXPECT_EQ(filer.GetSymbolPtr(tSymbolPos(0, 0, 0, 0)), nullptr);
  EXPECT_EQ(filer.IsEmpty(), 1);
  filer.UpdateScheme();
  filer.ClearDrawingState();
  // The text names the same net type as the argument, so the refusal comes from the missing host
  // and not from a mismatch.
  EXPECT_EQ(filer.ReadFromString(L"Root { NetType = \"2\"; }", NetGas), 0);
  EXPECT_FALSE(SgFilerLastError().IsEmpty());
  CString text;
  // Writing, unlike reading, succeeds without a host.
  EXPECT_TRUE(filer.WriteToString(text));
}

TEST(SgFilerTest, NamesOfTheNetTypes) {
  struct Case {
    int net;
    const wchar_t *folder, *letter, *generator, *label, *suffix;
    bool radiatorIsConsumer, tapIsConsumer;
  };
  // Sewerage shares folder and letter with sanitary and differs in the suffix, so the keys below
  // are built from the suffix: "SchemeDefinition_S" against "SchemeDefinition_A". The unknown type
  // 7 gets empty names but still the label "Strang".
  const Case cases[] = {
      {0, L"Sanitaer", L"S", L"Generator_Sanitary", L"Strang", L"_S", false, true},
      {1, L"Heizung", L"H", L"Generator_Heating", L"Heizung_Strang", L"_H", true, false},
      {2, L"Gas", L"G", L"Generator_Gas", L"Strang", L"_G", false, false},
      {3, L"Sanitaer", L"S", L"Generator_Sewerage", L"Strang", L"_A", false, true},
      {7, L"", L"", L"", L"Strang", L"", false, false},
  };
  tSymbol radiator, tap;
  radiator.SetBlockName(L"Radiator_0");
  tap.SetBlockName(L"S_Auslaufventil_5LU");
  for (const Case& c : cases) {
    CSgFiler filer;
    filer.New(ENetType(c.net));
    EXPECT_STREQ(filer.GetNetFolderName(), c.folder);
    EXPECT_STREQ(filer.GetNetLetter(), c.letter);
    EXPECT_EQ(filer.GetGeneratorName(), c.generator);
    EXPECT_EQ(filer.GetDefaultStrangLabel(), c.label);
    EXPECT_EQ(filer.Settings.StrangLabel, c.label);
    EXPECT_STREQ(GetNetSuffix(ENetType(c.net)), c.suffix);
    EXPECT_EQ(GetSchemeDefinitionKey(ENetType(c.net)), CString(L"SchemeDefinition") + c.suffix);
    EXPECT_EQ(GetSchemeExtentsKey(ENetType(c.net)), CString(L"SchemeExtents") + c.suffix);
    EXPECT_EQ(bool(filer.IsConsumerSymbol(radiator)), c.radiatorIsConsumer) << c.net;
    EXPECT_EQ(bool(filer.IsConsumerSymbol(tap)), c.tapIsConsumer) << c.net;
  }
  CSgFiler heating;
  heating.New(NetHeating);
  // Only the end of the path is compared, as the folder before it depends on the installation.
  EXPECT_GE(heating.LabelBlockFile().Find(L"Labels\\Heizung_Strang.dwg"), 0);
  heating.Settings.StrangLabel = L"Eigenes_Label";
  EXPECT_GE(heating.LabelBlockFile().Find(L"Labels\\Eigenes_Label.dwg"), 0);
}

}  // namespace
