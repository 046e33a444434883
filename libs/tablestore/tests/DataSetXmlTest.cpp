// The XML form: what is written (checked with xmllint), what is read back,
// names without regard to case, and hostile texts.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "tablestore/DataSet.h"

namespace {

using tstest::makeSet;
using tstest::xmllintAccepts;
using tstest::xpath;

// The gap in the middle lets the tests see how a missing value is written between two real ones.
std::unique_ptr<CDataSet> frequencySet() {
  return makeSet({{L"Frequenz", {63, 125, 250}}}, {1.5, kDataSetGap, 3}, L"Schall");
}

TEST(DataSetXml, WrittenTextReadByXmllint) {
  auto s = frequencySet();
  // The first two settings contain the list separator and the escape character, which the written
  // list has to keep apart from its own.
  CStringArray settings;
  settings.Add(L"a;b");
  settings.Add(L"c\\d");
  settings.Add(L"offen");
  std::unique_ptr<CDataSet> withSettings(
      CDataSet::create(L"K", eDouble, 19001).mitMerkmal(L"Klappe", 24001, {0, 45, 90}, &settings).finish(true));
  const CString text = s->getAsXml();
  // Stops on malformed text, since the path queries below would then say nothing.
  ASSERT_TRUE(xmllintAccepts(text));
  EXPECT_EQ(xpath(text, "string(/dataSet/@id)"), "Schall");
  EXPECT_EQ(xpath(text, "string(/dataSet/@unit)"), "UNIT_PA");
  EXPECT_EQ(xpath(text, "string(/dataSet/merkmal/values)"), "63;125;250");
  // A gap is written as its plain number, not left empty, so the entries keep their positions.
  EXPECT_EQ(xpath(text, "string(/dataSet/data)"), "1.5;1e+301;3");
  EXPECT_NE(text.Find(L"\r\n"), -1);
  // Find returns the first match, so the comparison says that no lone LF comes before the first CR
  // LF.
  EXPECT_EQ(text.Find(L"\n"), text.Find(L"\r\n") + 1);  // every line ends with CR LF
  const CString t2 = withSettings->getAsXml();
  ASSERT_TRUE(xmllintAccepts(t2));
  // Without the C++ escaping this reads a\sb;c\\d;offen: a semicolon inside a setting becomes \s
  // and a backslash is doubled, which leaves the bare semicolon as separator.
  EXPECT_EQ(xpath(t2, "string(/dataSet/merkmal/settingNames)"), "a\\sb;c\\\\d;offen");
}

TEST(DataSetXml, AttributeOrder) {
  std::unique_ptr<CDataSet> s(CDataSet::create(L"D", L"2.0", eDouble, 19001, L"id1")
                                  .mitMerkmal(L"V", L"Volumenstrom", 15001, {1}, nullptr, false, true)
                                  .finish(false));
  // Searches the raw text, because XML gives attribute order no meaning and a path query could not
  // see it.
  const std::string t = tstest::utf8(s->getAsXml());
  EXPECT_NE(t.find("<dataSet id=\"id1\" description=\"D\" unit=\"UNIT_PA\" dataType=\"eDouble\" version=\"2.0\">"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("<merkmal id=\"V\" description=\"Volumenstrom\" unit=\"UNIT_M3H\" isInterpolatable=\"false\" "
                   "isIrrelevant=\"true\">"),
            std::string::npos)
      << t;
}

// Comparing the two texts covers all that is written; the checks after it look at the values
// themselves, in case writing and reading err in the same way.
TEST(DataSetXml, WriteReadWriteGivesTheSameText) {
  CStringArray settings;
  settings.Add(L"Klappe offen");
  settings.Add(L"Klappe; halb");
  // The characters <, & and > need escaping in an attribute and must come back unchanged.
  std::unique_ptr<CDataSet> s(CDataSet::create(L"Schall <&>", eDouble, 25001)
                                  .mitMerkmal(L"Klappenstellung", 24001, {0, 45}, &settings)
                                  .mitMerkmal(L"Volumenstrom", 15001, {100.25, 1.0 / 3})
                                  .finish(false));
  // 0.1 + 0.2 is not the double nearest to 0.3 and needs 17 digits to come back exactly, so a
  // shorter format would fail here.
  const double values[] = {0.1 + 0.2, -4, 1234567.891, kDataSetGap};
  // i / 2 selects the outer characteristic and i % 2 the inner one: i = 3 puts the gap at (1, 1).
  for (int i = 0; i < 4; ++i) s->atIndex(L"Klappenstellung", i / 2).atIndex(L"Volumenstrom", i % 2).setValue(values[i]);
  const CString first = s->getAsXml();
  std::unique_ptr<CDataSet> back(CDataSet::createViaXml(first));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->getAsXml(), first);
  // Numbers come back exactly; the setting with ";" stays one setting.
  EXPECT_EQ(back->getAuspraegungOfMerkmal(L"Volumenstrom", 1), 1.0 / 3);
  EXPECT_EQ(back->atIndex(L"Klappenstellung", 0).atIndex(L"Volumenstrom", 0).getValue().getDouble(), 0.1 + 0.2);
  EXPECT_EQ(back->atIndex(L"Klappenstellung", 1).atIndex(L"Volumenstrom", 1).getValue().getDouble(), kDataSetGap);
  CStringArray read;
  back->getSettingsOfMerkmal(L"Klappenstellung", read);
  ASSERT_EQ(read.GetSize(), 2);
  EXPECT_EQ(read[1], CString(L"Klappe; halb"));
  EXPECT_EQ(back->getDescription(), CString(L"Schall <&>"));
  // Six digits or fewer are written as before.
  EXPECT_EQ(xpath(first, "string(/dataSet/merkmal[2]/values)"), "100.25;0.3333333333333333");
}

TEST(DataSetXml, StringCellsEscaped) {
  std::unique_ptr<CDataSet> s(
      CDataSet::create(L"T", eString, 1000001).mitMerkmal(L"M", 1000002, {1, 2, 3}).finish(false));
  // Mixes separators, backslashes and a final backslash, so that an escape can be confused with
  // its neighbour or with the end of the entry.
  s->atIndex(L"M", 0).setValue(CString(L"1.000000;\\; \\;\\teSt/\\"));
  // Already looks like an escape before it is written; the backslash is doubled, giving a\\sb.
  s->atIndex(L"M", 1).setValue(CString(L"a\\sb"));
  s->atIndex(L"M", 2).setValue(CString(L""));
  const CString text = s->getAsXml();
  ASSERT_TRUE(xmllintAccepts(text));
  EXPECT_EQ(xpath(text, "string(/dataSet/data)"), "1.000000\\s\\\\\\s \\\\\\s\\\\teSt/\\\\;a\\\\sb");
  std::unique_ptr<CDataSet> back(CDataSet::createViaXml(text));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->atIndex(L"M", 0).getValue().getString(), CString(L"1.000000;\\; \\;\\teSt/\\"));
  // In the written a\\sb the second backslash and the s are taken for a separator escape, which
  // leaves one backslash before the semicolon.
  EXPECT_EQ(back->atIndex(L"M", 1).getValue().getString(), CString(L"a\\;b"));  // the known loss of "\s"
  EXPECT_EQ(back->atIndex(L"M", 2).getValue().getType(), eUndefined);           // the empty last entry was dropped
}

// A set without unit (the pressure-loss type has none) reads back.
TEST(DataSetXml, SetWithoutUnitReadsBack) {
  // BadTextsGiveNull expects null for a dataSet element that names no unit, so a set whose unit is
  // 0 has to be written in a form the reader still accepts.
  std::unique_ptr<CDataSet> s(
      CDataSet::create(L"Vent.Druckverlust_V3", eDouble, 0).mitMerkmal(L"Volumenstrom", 15001, {1, 2}).finish(true));
  std::unique_ptr<CDataSet> back(CDataSet::createViaXml(s->getAsXml()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->getUnit(), 0);
  EXPECT_EQ(back->getAsXml(), s->getAsXml());
}

// Element and attribute names match in any case, and so does the unit's name: "unit_pa" gives
// 19001. Truth values are compared exactly.
TEST(DataSetXml, ReadingIgnoresCaseOfNames) {
  const CString text =
      L"<DATASET ID=\"x\" Description=\"d\" UNIT=\"unit_pa\" DATATYPE=\"eString\">"
      L"<MERKMAL ID=\"m\" DESCRIPTION=\"Merkmal\" UNIT=\"UNIT_M3H\" "
      L"isIrrelevant=\"True\"><VALUES>1;2</VALUES></MERKMAL>"
      L"<Data>a;b</Data></DATASET>";
  std::unique_ptr<CDataSet> s(CDataSet::createViaXml(text));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->getUnit(), 19001);
  EXPECT_EQ(s->getVarType(), eString);
  const Merkmal* m = s->getMerkmal(L"m");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->unit, 15001);
  EXPECT_TRUE(m->interpolatable);  // missing: true
  EXPECT_FALSE(m->irrelevant);     // "True" is not "true"
  EXPECT_EQ(s->atIndex(L"m", 1).getValue().getString(), CString(L"b"));
}

// There is no values element here, so the support values come from the text directly inside the
// merkmal element. The dataType is missing too, and the data are read as numbers.
TEST(DataSetXml, ValuesFromTheCharacteristicsOwnText) {
  std::unique_ptr<CDataSet> s(CDataSet::createViaXml(
      L"<dataSet id=\"x\" description=\"d\" unit=\"UNIT_PA\"><merkmal id=\"m\" description=\"m\" "
      L"unit=\"UNIT_PA\">5;6</merkmal><data>1;2</data></dataSet>"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->getAuspraegungOfMerkmal(L"m", 1), 6);
  EXPECT_EQ(s->getMaximumValue(), 2);
}

// Hostile texts: null, no crash, nothing left over.
TEST(DataSetXml, BadTextsGiveNull) {
  // Valid beginnings that the cases extend, so that each fails for the one thing added or left
  // out.
  const std::wstring head = L"<dataSet id=\"x\" description=\"d\" unit=\"UNIT_PA\">";
  const std::wstring m = L"<merkmal id=\"m\" description=\"m\" unit=\"UNIT_PA\"><values>1;2</values></merkmal>";
  std::wstring deep;
  // These elements are never closed, so the text is malformed as well as deep.
  for (int i = 0; i < 20000; ++i) deep += L"<a>";
  std::wstring bigAxis = L"<merkmal id=\"b\" description=\"b\" unit=\"UNIT_PA\"><values>";
  // Used twice below: 5000 * 5000 gives 25,000,000 cells, more than the builder takes, from a text
  // of modest length.
  for (int i = 0; i < 5000; ++i) bigAxis += std::to_wstring(i) + L";";
  bigAxis += L"</values></merkmal>";
  const std::wstring cases[] = {
      L"",
      L"not xml at all",
      L"<dataSet id=\"x\" description=\"d\"",
      L"<other/>",
      L"<dataSet description=\"d\" unit=\"UNIT_PA\"/>",
      L"<dataSet id=\"x\" unit=\"UNIT_PA\"/>",
      L"<dataSet id=\"x\" description=\"d\"/>",
      head + L"<merkmal id=\"m\" unit=\"UNIT_PA\"><values>1</values></merkmal></dataSet>",
      head + L"<merkmal description=\"m\" unit=\"UNIT_PA\"><values>1</values></merkmal></dataSet>",
      head + m + L"<merkmal id=\"n\" description=\"n\"><values>1</values></merkmal></dataSet>",
      head + bigAxis + bigAxis + L"</dataSet>",
      head + deep,
  };
  for (const auto& c : cases) {
    std::unique_ptr<CDataSet> s(CDataSet::createViaXml(CString(c)));
    // Shows only the first 80 characters on failure; the deep case alone has more than 60,000.
    EXPECT_EQ(s, nullptr) << tstest::utf8(CString(c.substr(0, 80)));
  }
}

// Odd but well-formed data: entries too many or too few, non-numbers and
// exponents out of range.
TEST(DataSetXml, OddDataEntries) {
  const std::wstring head =
      L"<dataSet id=\"x\" description=\"d\" unit=\"UNIT_PA\"><merkmal id=\"m\" description=\"m\" "
      L"unit=\"UNIT_PA\"><values>1;2;3</values></merkmal><data>";
  std::wstring huge;
  for (int i = 0; i < 200000; ++i) huge += L"7;";
  // The kinds separate two meanings of 0: an entry that is no number is stored as a real 0, while
  // a cell without an entry stays eUndefined. Numbers are read as far as they go, so "2x" gives 2.
  // Infinite results become the gap value with their sign, and "nan" becomes 0, so no cell holds
  // an infinity or a NaN.
  const struct {
    std::wstring data;
    std::vector<double> cells;
    std::vector<EDataSetVarType> kinds;
  } cases[] = {
      {L"1;2;3;4;5", {1, 2, 3}, {eDouble, eDouble, eDouble}},
      {L"1", {1, 0, 0}, {eDouble, eUndefined, eUndefined}},
      {L"abc;2x;-", {0, 2, 0}, {eDouble, eDouble, eDouble}},
      {L"1e999;-1e999;1e-999", {kDataSetGap, -kDataSetGap, 0}, {eDouble, eDouble, eDouble}},
      {L"nan;inf;  4", {0, kDataSetGap, 4}, {eDouble, eDouble, eDouble}},
      {huge, {7, 7, 7}, {eDouble, eDouble, eDouble}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CDataSet> s(CDataSet::createViaXml(CString(head + c.data + L"</data></dataSet>")));
    ASSERT_TRUE(s);
    for (int i = 0; i < 3; ++i) {
      const DataSetVarType v = s->atIndex(L"m", i).getValue();
      EXPECT_EQ(v.getDouble(), c.cells[size_t(i)]) << tstest::utf8(CString(c.data.substr(0, 30))) << " " << i;
      EXPECT_EQ(v.getType(), c.kinds[size_t(i)]);
    }
  }
}

// Deep but well-formed nesting beside the characteristics is passed over.
TEST(DataSetXml, DeepNestingIsPassedOver) {
  // Unlike the deep case in BadTextsGiveNull, each element is closed here, so the text is valid
  // and must be read. Code that called itself once for each level could run out of stack at
  // 100,000 levels.
  std::wstring text = L"<dataSet id=\"x\" description=\"d\" unit=\"UNIT_PA\">";
  for (int i = 0; i < 100000; ++i) text += L"<a>";
  for (int i = 0; i < 100000; ++i) text += L"</a>";
  text +=
      L"<merkmal id=\"m\" description=\"m\" unit=\"UNIT_PA\"><values>1;2</values></merkmal><data>3;4</data></dataSet>";
  std::unique_ptr<CDataSet> s(CDataSet::createViaXml(CString(text)));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->atIndex(L"m", 1).getValue().getDouble(), 4);
}

TEST(DataSetXml, SubsetWithoutSetGivesAnEmptyDocument) {
  // A default-made subset belongs to no set, yet writing it must still return a text.
  const CString t = CDataSubset().getAsXml();
  EXPECT_EQ(t.Find(L"dataSet"), -1);
  EXPECT_EQ(CDataSet::createViaXml(t), nullptr);
}

}  // namespace
