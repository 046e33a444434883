// Conversion of older ventilation sets to the current versions.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "tablestore/DataSetConversions.h"

namespace {

using tstest::cells;

// A set of the given id and version over the named characteristics, each with
// two support values, cells numbered 1, 2, 3 ... in flat order.
std::unique_ptr<CDataSet> oldSet(const CString& id, const CString& version, const std::vector<CString>& names) {
  // The same unit and type serve all cases. These numbers matter less than the grid, since the
  // tests compare the cells by position and never look at the set's own unit.
  CDataSetFactory f = CDataSet::create(id, version, eDouble, 19001);
  // The description differs from the id on purpose: only then does the later check that
  // descriptions equal ids prove that the conversion rewrote them.
  for (const auto& n : names) f = f.mitMerkmal(n, L"Beschreibung " + n, 1000002, {1, 2});
  // finish hands over a raw pointer, which the unique_ptr takes at once, so the caller owns the
  // set.
  std::unique_ptr<CDataSet> s(f.finish(false));
  std::vector<double> data;
  for (int i = 0; i < s->getCountOfCells(); ++i) data.push_back(i + 1);
  // Splits the flat index into one index for each characteristic, from the last to the first,
  // because the last one varies fastest. With three characteristics, i = 5 gives 1, then 0, then
  // 1, so the cell at (1, 0, 1) gets 6.
  for (int i = 0; i < s->getCountOfCells(); ++i) {
    CDataSubset c(s.get());
    int rest = i;
    for (int j = s->getCountOfMerkmale() - 1; j >= 0; --j) {
      // atIndex returns a narrowed subset, so the result must be stored back for the next step to
      // build on it. The divisor 2 is the number of support values given to each characteristic
      // above; the two must change together.
      c = c.atIndex(s->getMerkmalAt(j)->id, rest % 2);
      rest /= 2;
    }
    c.setValue(data[size_t(i)]);
  }
  return s;
}

// Keeps the order of the characteristics, which the comparison needs: the order decides which cell
// a flat index means.
std::vector<CString> ids(const CDataSet& s) {
  std::vector<CString> out;
  for (int i = 0; i < s.getCountOfMerkmale(); ++i) out.push_back(s.getMerkmalAt(i)->id);
  return out;
}

TEST(Conversions, OlderVersionsToCurrent) {
  const struct {
    std::vector<CString> before;
    // Id and version together select the conversion: the same id occurs with 1.0 and with 2.0, and
    // some older sets carry an empty version.
    const wchar_t* id;
    const wchar_t* version;
    const wchar_t* newId;
    std::vector<CString> after;
  } cases[] = {
      {DS::Deprec::Vent::Druckverlust().names(),
       L"Druckverlust",
       L"1.0",
       L"Vent.Druckverlust_V3",
       {L"Umgebungsdruck", L"Klappenstellung", L"Volumenstrom", L"Temperatur"}},
      {DS::Deprec::Vent::Druckverlust_V2().names(),
       L"Druckverlust",
       L"2.0",
       L"Vent.Druckverlust_V3",
       {L"Umgebungsdruck", L"Klappenstellung", L"Volumenstrom", L"Temperatur"}},
      {DS::Deprec::Vent::Schallleistungspegel().names(),
       L"Schallleistungspegel",
       L"1.0",
       L"Vent.Schallleistungspegel_V3",
       {L"Klappenstellung", L"Volumenstrom", L"Frequenz", L"Temperatur", L"Luftdruck"}},
      {DS::Deprec::Vent::SchallleistungspegelA().names(),
       L"Schallleistungspegel(A - bewertet)",
       L"1.0",
       L"Vent.SchallleistungspegelA_V3",
       {L"Klappenstellung", L"Volumenstrom", L"Temperatur", L"Luftdruck"}},
      {DS::Deprec::Vent::SchallleistungspegelA_V2().names(), L"Schallleistungspegel(A - bewertet)", L"",
       L"Vent.SchallleistungspegelA_V3", DS::Vent::SchallleistungspegelA_V3().names()},
      {{L"Frequenz"}, L"Einfuegungsdaempfung", L"1.0", L"Vent.Einfuegungsdaempfung_V2", {L"Frequenz"}},
      {DS::Deprec::Vent::Blatt35::Druckverlust_Min_CDP().names(), L"Druckverlust Min Vdi Blatt35 CDP", L"1.0",
       L"Vent.Blatt35.Druckverlust_Min_CDP_V2", DS::Vent::Blatt35::Druckverlust_Min_CDP_V2().names()},
      {DS::Deprec::Vent::Blatt35::SchallleistungspegelOktav_CLWF().names(),
       L"Oktav-Schallleistungspegel Vdi Blatt35 CLWA", L"1.0", L"Vent.Blatt35.SchallleistungspegelOktav_CLWF_V2",
       DS::Vent::Blatt35::SchallleistungspegelOktav_CLWF_V2().names()},
      {DS::Deprec::Vent::Blatt35::GrenzkurveSchallleistungsspektrum_CLWNC().names(),
       L"Eingehaltene Grenzkurve des Schallleistungsspektrums Vdi Blatt35 CLWA", L"",
       L"Vent.Blatt35.GrenzkurveSchallleistungsspektrum_CLWNC_V2",
       DS::Vent::Blatt35::GrenzkurveSchallleistungsspektrum_CLWNC_V2().names()},
  };
  for (const auto& c : cases) {
    auto s = oldSet(c.id, c.version, c.before);
    // Taken before the call, because the conversion changes the set in place.
    const std::vector<double> before = cells(*s);
    // s keeps ownership and is read again after the call, so the test relies on the conversion
    // altering this very object and not replacing or deleting it.
    CDataSet* pointer = s.get();
    CDataSetConversions::convertDataSet(pointer);
    EXPECT_EQ(s->getId(), CString(c.newId));
    EXPECT_EQ(s->getDescription(), CString(c.newId));
    // The version now shows in the suffix of the new id, so the separate field is cleared.
    EXPECT_TRUE(s->getVersion().IsEmpty());
    EXPECT_EQ(ids(*s), c.after) << tstest::utf8(c.newId);
    // Added characteristics have one support value: the cells keep their values in order.
    EXPECT_EQ(cells(*s), before) << tstest::utf8(c.newId);
    for (int i = 0; i < s->getCountOfMerkmale(); ++i)
      EXPECT_EQ(s->getMerkmalAt(i)->description, s->getMerkmalAt(i)->id);  // descriptions become the ids
  }
}

// Follows the characteristics that a conversion adds: each has a single support value and is
// marked irrelevant, so older data stay usable whatever value a caller asks for on that axis.
TEST(Conversions, AddedCharacteristics) {
  auto s = oldSet(L"Schallleistungspegel", L"1.0", DS::Deprec::Vent::Schallleistungspegel().names());
  CDataSetConversions::convertDataSet(s.get());
  const Merkmal* t = s->getMerkmal(L"Temperatur");
  const Merkmal* p = s->getMerkmal(L"Luftdruck");
  // Stops the test here, because the lines below dereference both pointers.
  ASSERT_TRUE(t && p);
  EXPECT_EQ(t->values, std::vector<double>{20});
  EXPECT_EQ(t->unit, 5002);
  EXPECT_TRUE(t->irrelevant && t->interpolatable);
  EXPECT_EQ(p->values, std::vector<double>{101325});
  EXPECT_EQ(p->unit, 19001);
  // Interpolation ignores the added axes.
  EXPECT_DOUBLE_EQ(s->at(L"Klappenstellung", 1)
                       .at(L"Volumenstrom", 1.5)
                       .at(L"Frequenz", 1)
                       .at(L"Temperatur", 35)
                       .at(L"Luftdruck", 9)
                       .getValue()
                       .getDouble(),
                   2);  // between cells 1 and 3
}

// Id, version and characteristics must all fit before a set is converted. The cases break one of
// these each, by a missing characteristic, a foreign version or an id in other case, or hold a set
// that is already current.
TEST(Conversions, SetsLeftAlone) {
  const struct {
    const wchar_t* id;
    const wchar_t* version;
    std::vector<CString> names;
  } cases[] = {
      {L"Druckverlust", L"", {L"Umgebungsdruck", L"Klappenstellung", L"Volumenstrom"}},  // step 5 lacks Temperatur
      {L"Druckverlust", L"3.0", DS::Deprec::Vent::Druckverlust_V2().names()},
      {L"Vent.Druckverlust_V3", L"", DS::Vent::Druckverlust_V3().names()},
      {L"druckverlust", L"1.0", DS::Deprec::Vent::Druckverlust().names()},
      {L"Schallleistungspegel", L"1.0", {L"Klappenstellung", L"Frequenz"}},
  };
  for (const auto& c : cases) {
    auto s = oldSet(c.id, c.version, c.names);
    // The XML text serves as a snapshot of id, description, version, characteristics and cells in
    // one comparison.
    const CString before = s->getAsXml();
    CDataSetConversions::convertDataSet(s.get());
    EXPECT_EQ(s->getAsXml(), before) << tstest::utf8(c.id);
  }
  // Null must be accepted without effect; reaching the end of the test is the check.
  CDataSetConversions::convertDataSet(nullptr);
}

// A characteristic beyond the type's names leaves the new cells empty.
TEST(Conversions, ExtraCharacteristicGetsNoData) {
  auto s = oldSet(L"Druckverlust", L"2.0",
                  {L"Umgebungsdruck", L"Klappenstellung", L"Volumenstrom", L"Temperatur", L"Extra"});
  CDataSetConversions::convertDataSet(s.get());
  // Unlike the cases in SetsLeftAlone, this set is converted: the extra name does not prevent the
  // new id.
  EXPECT_EQ(s->getId(), CString(L"Vent.Druckverlust_V3"));
  // The type is checked and not the number, since an unset cell reads as 0 and could pass for a
  // real value. Before the conversion this cell held 1.
  EXPECT_EQ(s->atIndex(L"Umgebungsdruck", 0)
                .atIndex(L"Klappenstellung", 0)
                .atIndex(L"Volumenstrom", 0)
                .atIndex(L"Temperatur", 0)
                .atIndex(L"Extra", 0)
                .getValue()
                .getType(),
            eUndefined);
}

}  // namespace
