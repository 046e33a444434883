// The data-set model: characteristics and their ids, lookups, bracketing,
// value ranges, copies and the builder's limits.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "afx/exception.h"
#include "tablestore/DataSet.h"

namespace {

using tstest::makeSet;

// An id that is already taken, compared without regard to case, gets underscores until it is free.
// "Zweifach" meets "zweifach" and becomes "Zweifach_"; the third "dreifach" finds "dreifach_"
// taken as well and becomes "dreifach__".
TEST(DataSetModel, IdsStayUniqueWithoutRegardToCase) {
  CDataSetFactory f = CDataSet::create(L"Test", eDouble, 19001);
  for (const wchar_t* id : {L"einfach", L"zweifach", L"Zweifach", L"dreifach", L"dreifach", L"dreifach"})
    f = f.mitMerkmal(id, 1000002, {1, 2});
  f = f.mitMerkmal(L"leer", 1000002, {});  // no values: not added
  std::unique_ptr<CDataSet> s(f.finish(false));
  const wchar_t* expected[] = {L"einfach", L"zweifach", L"Zweifach_", L"dreifach", L"dreifach_", L"dreifach__"};
  ASSERT_EQ(s->getCountOfMerkmale(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s->getMerkmalAt(i)->id, CString(expected[i])) << i;
  // Six characteristics of two values give 2^6 = 64 cells; the one without values must not count,
  // or the product would be 0.
  EXPECT_EQ(s->getCountOfCells(), 64);
  EXPECT_EQ(s->getMerkmal(L"zweifach_"), nullptr);  // lookup is case-sensitive
  EXPECT_EQ(s->getMerkmal(L"leer"), nullptr);
  EXPECT_EQ(s->getMerkmal(L""), nullptr);
}

// Asks for one known characteristic, A, and one unknown, B. Failed lookups report by special
// values and not by exceptions, so callers have to know which value each method uses.
TEST(DataSetModel, LookupsAndTheirDefaults) {
  auto s = makeSet({{L"A", {10, 20, 30}}}, {1, 2, 3});
  EXPECT_EQ(s->getCountOfAuspraegungenOfMerkmal(L"A"), 3);
  EXPECT_EQ(s->getAuspraegungOfMerkmal(L"A", 1), 20);
  // The count itself is already out of range: the three values have indices 0 to 2.
  EXPECT_EQ(s->getAuspraegungOfMerkmal(L"A", 3), kDataSetGap);
  EXPECT_EQ(s->getAuspraegungOfMerkmal(L"A", -1), kDataSetGap);
  EXPECT_EQ(s->getMinimumAuspraegung(L"A"), 10);
  EXPECT_EQ(s->getMaximumAuspraegung(L"A"), 30);
  // For an unknown characteristic the minimum is the negative gap value and the maximum the
  // positive one. This is the reverse of getMinimumValue and getMaximumValue on a set without real
  // values, as RangeCountsEveryRealValue shows.
  EXPECT_EQ(s->getMinimumAuspraegung(L"B"), -kDataSetGap);
  EXPECT_EQ(s->getMaximumAuspraegung(L"B"), kDataSetGap);
  EXPECT_EQ(s->getUnitForMerkmal(L"B"), 0);
  EXPECT_FALSE(s->isMerkmalInterpolatable(L"B"));
  EXPECT_EQ(s->getCountOfAuspraegungenOfMerkmal(L"B"), 0);
  // Filled beforehand, so that the test sees the list being cleared and not just left alone.
  std::vector<double> out = {99};
  s->getAuspraegungenOfMerkmal(L"B", out);
  EXPECT_TRUE(out.empty());
  // Support values match within a tolerance of about 0.001: 10.001 still finds 10, while 10.0011
  // finds nothing. 29.9995 shows that it also holds below the value.
  EXPECT_EQ(s->getIndexOfMerkmalAuspraegungByValue(L"A", 10.001), 0);
  EXPECT_EQ(s->getIndexOfMerkmalAuspraegungByValue(L"A", 10.0011), -1);
  EXPECT_EQ(s->getIndexOfMerkmalAuspraegungByValue(L"A", 29.9995), 2);
  EXPECT_EQ(s->getIndexOfMerkmalAuspraegungByValue(L"B", 20), -1);
}

// With no characteristics the cell count is 0, not the 1 that an empty product would give. Reading
// then yields a default that depends on the set's type: the negative gap value for numbers, an
// empty text for strings.
TEST(DataSetModel, SetWithoutCharacteristicsAddressesNoCell) {
  std::unique_ptr<CDataSet> num(CDataSet::create(L"N", eDouble, 19001).finish(false));
  std::unique_ptr<CDataSet> txt(CDataSet::create(L"T", eString, 1000001).finish(false));
  EXPECT_EQ(num->getCountOfCells(), 0);
  EXPECT_EQ(CDataSubset(num.get()).getValue().getDouble(), -kDataSetGap);
  const DataSetVarType t = CDataSubset(txt.get()).getValue();
  EXPECT_EQ(t.getType(), eString);
  EXPECT_TRUE(t.getString().IsEmpty());
}

TEST(DataSetModel, SettingsGeneratedAndFoundByText) {
  std::unique_ptr<CDataSet> s(
      CDataSet::create(L"K", eDouble, 19001).mitMerkmal(L"Klappe", 24001, {0, 90}).finish(false));
  // No settings were passed to the builder, so the texts come from the support values, with two
  // decimals and the unit's sign.
  CStringArray settings;
  s->getSettingsOfMerkmal(L"Klappe", settings);
  ASSERT_EQ(settings.GetSize(), 2);
  EXPECT_EQ(settings[0], CString(L"0.00 °"));
  EXPECT_EQ(settings[1], CString(L"90.00 °"));
  const struct {
    const wchar_t* text;
    int index;
  } cases[] = {{L"90", 1}, {L"0.0", 0}, {L"Stellung 88", 1}, {L"Stellung 30", 0}};
  // A text need not equal a setting. A number inside it leads to the nearest support value: 88 is
  // 2 away from 90 and so gives index 1, while 30 is nearer to 0 than to 90 and gives index 0.
  for (const auto& c : cases) EXPECT_EQ(s->getIndexOfMerkmalAuspraegungBySetting(L"Klappe", c.text), c.index) << c.text;
  EXPECT_EQ(s->getIndexOfMerkmalAuspraegungBySetting(L"", L"90"), -1);
  EXPECT_EQ(s->getIndexOfMerkmalAuspraegungBySetting(L"X", L"90"), -1);
}

// Low and high refer to positions in the list, not to size: in the falling axis, 15 lies between
// index 1 (20) and index 2 (10). An exact hit or a value beyond an end gives the same index twice,
// so 40 on the rising axis yields 30 for both.
TEST(DataSetModel, BracketingSupportPoints) {
  auto rising = makeSet({{L"A", {10, 20, 30}}}, {});
  auto falling = makeSet({{L"A", {30, 20, 10}}}, {});
  auto single = makeSet({{L"A", {7}}}, {});
  const struct {
    CDataSet* set;
    double x;
    int low, high;
    double lowValue, highValue;
  } cases[] = {
      {rising.get(), 5, 0, 0, 10, 10},   {rising.get(), 20, 1, 1, 20, 20}, {rising.get(), 25, 1, 2, 20, 30},
      {rising.get(), 30, 2, 2, 30, 30},  {rising.get(), 40, 2, 2, 30, 30}, {falling.get(), 35, 0, 0, 30, 30},
      {falling.get(), 15, 1, 2, 20, 10}, {falling.get(), 5, 2, 2, 10, 10}, {single.get(), 100, 0, 0, 7, 7},
  };
  for (const auto& c : cases) {
    // Starting from 9, which no case expects, reveals any output that the call fails to write.
    int lo = 9, hi = 9;
    double lv = 9, hv = 9;
    c.set->getIndizesOfMerkmalAuspraegungenByValue(L"A", c.x, lo, hi, lv, hv);
    EXPECT_EQ(lo, c.low) << c.x;
    EXPECT_EQ(hi, c.high) << c.x;
    EXPECT_EQ(lv, c.lowValue) << c.x;
    EXPECT_EQ(hv, c.highValue) << c.x;
  }
  int lo = 9, hi = 9;
  double lv = 9, hv = 9;
  // Without an id all outputs are still written, as -1.
  rising->getIndizesOfMerkmalAuspraegungenByValue(L"", 20, lo, hi, lv, hv);
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, -1);
  EXPECT_EQ(lv, -1.0);
}

TEST(DataSetModel, CellsByChainedIndices) {
  auto s = makeSet({{L"Klappenstellung", {0, 45}}, {L"Volumenstrom", {100, 200, 300}}}, {1, 2, 3, 4, 5, 6});
  // The last characteristic varies fastest, so the flat index is 1 * 3 + 2 = 5, the cell that
  // holds 6.
  EXPECT_EQ(s->atIndex(L"Klappenstellung", 1).atIndex(L"Volumenstrom", 2).getValue().getDouble(), 6);
  EXPECT_EQ(s->atIndex(L"Klappenstellung", 1).atIndex(L"Volumenstrom", 0).getFlatIndex(), 3);
  // An index at or past the count changes nothing; an open axis addresses no cell.
  EXPECT_EQ(s->atIndex(L"Klappenstellung", 2).atIndex(L"Volumenstrom", 0).getFlatIndex(), -1);
  // Index -1 reopens an axis that was already fixed, so the subset no longer addresses a single
  // cell.
  EXPECT_EQ(s->atIndex(L"Klappenstellung", 1).atIndex(L"Volumenstrom", 1).atIndex(L"Volumenstrom", -1).getFlatIndex(),
            -1);
}

// Zero and negative values belong to the range as every real value does;
// gaps and texts do not.
TEST(DataSetModel, RangeCountsEveryRealValue) {
  // 1e-320 is below the smallest normal double and must still count as a value. With gaps only,
  // the minimum stays above the maximum, which marks the range as empty.
  const struct {
    std::vector<double> data;
    double min, max;
  } cases[] = {
      {{0, 0}, 0, 0},
      {{-5, 3}, -5, 3},
      {{kDataSetGap, 10}, 10, 10},
      {{1e-320, 2}, 1e-320, 2},
      {{kDataSetGap, kDataSetGap}, kDataSetGap, -kDataSetGap},
  };
  for (const auto& c : cases) {
    auto s = makeSet({{L"A", {0, 1}}}, c.data);
    EXPECT_EQ(s->getMinimumValue(), c.min);
    EXPECT_EQ(s->getMaximumValue(), c.max);
  }
}

// finish(true) writes the gap value into numeric cells only. Text cells stay undefined, and
// undefined cells do not count as invalid.
TEST(DataSetModel, GapsFillOnlyNumericSets) {
  std::unique_ptr<CDataSet> num(CDataSet::create(L"N", eDouble, 19001).mitMerkmal(L"A", 1000002, {1, 2}).finish(true));
  std::unique_ptr<CDataSet> txt(
      CDataSet::create(L"T", eString, 1000001).mitMerkmal(L"A", 1000002, {1, 2}).finish(true));
  EXPECT_TRUE(num->containsInvalidValues());
  EXPECT_EQ(num->atIndex(L"A", 1).getValue().getDouble(), kDataSetGap);
  EXPECT_EQ(txt->atIndex(L"A", 1).getValue().getType(), eUndefined);
  EXPECT_FALSE(txt->containsInvalidValues());
  // Once both gaps are overwritten the answer must change, so it follows the present cells and not
  // how the set was built.
  num->atIndex(L"A", 0).setValue(1.0);
  num->atIndex(L"A", 1).setValue(2.0);
  EXPECT_FALSE(num->containsInvalidValues());
}

TEST(DataSetModel, CopyIsIndependent) {
  CStringArray settings;
  settings.Add(L"offen");
  settings.Add(L"zu");
  // The first text is the description and the last the id; the checks on the copy below depend on
  // this order.
  std::unique_ptr<CDataSet> s(CDataSet::create(L"Druck", L"2.0", eDouble, 19001, L"dp")
                                  .mitMerkmal(L"K", L"Klappe", 24001, {0, 90}, &settings, false, true)
                                  .finish(false));
  s->atIndex(L"K", 0).setValue(3.0);
  std::unique_ptr<CDataSet> copy(s->getCopy());
  copy->atIndex(L"K", 0).setValue(7.0);
  EXPECT_EQ(s->atIndex(L"K", 0).getValue().getDouble(), 3.0);
  // Destroys the source before the copy is examined, so nothing in the copy may refer to the
  // source's memory.
  s.reset();
  EXPECT_EQ(copy->getId(), CString(L"dp"));
  EXPECT_EQ(copy->getDescription(), CString(L"Druck"));
  EXPECT_EQ(copy->getVersion(), CString(L"2.0"));
  const Merkmal* m = copy->getMerkmal(L"K");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->description, CString(L"Klappe"));
  EXPECT_FALSE(m->interpolatable);
  EXPECT_TRUE(m->irrelevant);
  ASSERT_EQ(m->settings.size(), 2u);
  EXPECT_EQ(copy->atIndex(L"K", 0).getValue().getDouble(), 7.0);
  // Still 3 although the cell now holds 7: the copy took over the range, and overwriting a value
  // does not narrow it.
  EXPECT_EQ(copy->getMinimumValue(), 3.0);
}

// The number 7 belongs to no kind and gives eUndefined. An empty name means eDouble, while names
// in other case are not recognised.
TEST(DataSetModel, ValueKindsAndTheirTexts) {
  EXPECT_EQ(DataSetVarType::getTypeStringFromEnum(1), CString(L"eDouble"));
  EXPECT_EQ(DataSetVarType::getTypeStringFromEnum(2), CString(L"eString"));
  EXPECT_EQ(DataSetVarType::getTypeStringFromEnum(7), CString(L"eUndefined"));
  EXPECT_EQ(DataSetVarType::getTypeEnumFromString(L""), eDouble);
  EXPECT_EQ(DataSetVarType::getTypeEnumFromString(L"estring"), eUndefined);
  DataSetVarType v(L"abc");
  // Assigning a number changes the kind and the numeric value only.
  v = 2.5;
  EXPECT_EQ(v.getType(), eDouble);
  EXPECT_EQ(CString(v), CString(L"abc"));  // the text stays as it was
  EXPECT_EQ(v.getUnitEnumName(), CString(L"eDouble"));
}

// A grid larger than the builder takes fails instead of exhausting memory.
TEST(DataSetModel, TooManyCellsFail) {
  std::vector<double> many(3000);
  for (size_t i = 0; i < many.size(); ++i) many[i] = double(i);
  // 3000 * 3000 gives 9,000,000 cells. finish reports this by returning null, so its result has to
  // be tested before use.
  EXPECT_EQ(CDataSet::create(L"Big", eDouble, 19001)
                .mitMerkmal(L"A", 1000002, many)
                .mitMerkmal(L"B", 1000002, many)
                .finish(false),
            nullptr);
}

// A grid that no longer matches the data (values changed through the
// record's pointer) raises the bounds error instead of reading past the data.
TEST(DataSetModel, MismatchedGridRaisesTheBoundsError) {
  auto s = makeSet({{L"A", {1, 2}}}, {5, 6});
  // Adds a third support value while the data still have two cells.
  s->getMerkmal(L"A")->values = {1, 2, 3};
  bool thrown = false;
  try {
    // 1.5 lies between the first two support values, whose cells do exist. The error is still
    // expected, because the grid as a whole no longer fits the data.
    s->at(L"A", 1.5).getValue();
  } catch (CInvalidArgException* e) {
    // The exception is thrown as a pointer, in the MFC manner, and whoever catches it has to
    // release it.
    e->Delete();
    thrown = true;
  }
  EXPECT_TRUE(thrown);
}

}  // namespace
