// Pipe-material entries: their text, the legacy insulation names, ids, the
// drawing variables and the ".lme" files, in the real host.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>

#include "IsoHostFixture.h"
#include "corebase/DataTree.h"
#include "corebase/SubStr.h"
#include "netframework/MaterialEintrag.h"

namespace {

// Checks the host's list of pipe-material entries through its text form, its ids, the drawing
// variables and files. The tests mostly fill the manager behind list() with entries built by
// entry() and compare names(), which shows content and order at once. Files to import are written
// by separate local managers, so that their ids can clash with those in the host's list. Questions
// to the user are answered in advance through the scripted driver, and its Remaining() count shows
// whether each of them came up.
class MaterialEintragTest : public IsoHostFixture {
 protected:
  MaterialEintragsManager& list() { return GetMaterialEintragsManager(); }

  // Fields not passed keep their defaults, so an entry from here carries no insulation choice of
  // its own until a test sets one.
  static LeitungsMaterialEintrag entry(const wchar_t* name, int id, const wchar_t* rigid = L"") {
    LeitungsMaterialEintrag e;
    e.m_name = name;
    e.m_id = id;
    e.m_rigidKey = rigid;
    return e;
  }
  std::vector<CString> names() {
    std::vector<CString> out;
    for (int i = 0; i < list().GetSize(); ++i) out.push_back(list().GetAt(i)->m_name);
    return out;
  }
};

// The name holds a colon, which separates the fields of the text, as well as a bar, a hash and
// non-ASCII letters. An unescaped colon would shift each later field by one, and the id at the end
// would no longer read as 42.
TEST_F(MaterialEintragTest, TextRoundTripKeepsAwkwardNames) {
  LeitungsMaterialEintrag a;
  a.m_name = L"Kupfer: 15|22 #1 Größe";
  a.m_rigidKey = L"Normrohre#DIN1988#NORM_CU#Cu-Rohr#NORMROHR";
  a.m_flexKey = L"Normrohre#DIN1988#NORM_MV#MV-Rohr PE-RT/Al/PE-RT#NORMROHR";
  a.m_iso.m_hersteller = L"NESY";
  a.m_iso.m_gruppe = L"PG_NESY";
  a.m_iso.m_produkt = L"AxSch";
  a.m_iso.m_reihe = L"100";
  a.m_iso.m_ignoreSeries = 1;
  a.m_iso.m_thickness = 13;
  a.m_iso.m_lambda = 0.0375;
  a.m_id = 42;
  LeitungsMaterialEintrag b;
  ASSERT_TRUE(b.fromString(a.toString()));
  // Comparing the two texts covers each field that toString writes, including those not compared
  // one by one below.
  EXPECT_EQ(b.toString(), a.toString());
  EXPECT_EQ(b.m_name, a.m_name);
  EXPECT_EQ(b.m_flexKey, a.m_flexKey);
  EXPECT_TRUE(b.m_iso == a.m_iso);
  EXPECT_EQ(b.m_id, 42);
}

// Counting from 0, the name is field 0, the thickness field 6, the series key field 10, the
// conductivity field 12 and the id field 14. In "A::::::12::::S:1:0.05:1:7" six colons after A
// lead to 12 in field 6, and four more lead to S in field 10. A text counts as valid once it names
// something, even if it is only the series key.
TEST_F(MaterialEintragTest, ShortLongAndBrokenTextsReadTheDefaults) {
  struct Case {
    const wchar_t* text;
    bool valid;
    const wchar_t* name;
    int id;
    int thickness;
    double lambda;
  } cases[] = {
      {L"", false, L"", -1, 0, 0.04},
      {L":::::::::::::::", false, L"", -1, 0, 0.04},  // names nothing
      {L"Nur Name", true, L"Nur Name", -1, 0, 0.04},
      {L"A::::::12::::S:1:0.05:1:7", true, L"A", 7, 12, 0.05},
      {L"A::::::x12::::S:1:abc:1:seven", true, L"A", -1, 0, 0.04},       // non-numeric values
      {L"A::::::12::::S:1:0.05:1:7:extra:99", true, L"A", 7, 12, 0.05},  // extra values
      {L"::::::::::50", true, L"", -1, 0, 0.04},                         // only a series key
  };
  for (const Case& c : cases) {
    // A fresh entry for each case, so the expected -1, 0 and 0.04 are real defaults and not values
    // left by the case before.
    LeitungsMaterialEintrag e;
    EXPECT_EQ(e.fromString(c.text), c.valid) << CStringA(c.text).GetString();
    EXPECT_EQ(e.m_name, CString(c.name));
    EXPECT_EQ(e.m_id, c.id) << CStringA(c.text).GetString();
    EXPECT_EQ(e.m_iso.m_thickness, c.thickness);
    EXPECT_DOUBLE_EQ(e.m_iso.m_lambda, c.lambda);
  }
}

// The old form has an insulation name in field 4 and a series index in field 5. Index 3 of "AxSch"
// gives series 100's larger neighbour 200, while indices 0 and 2 both give 100 and differ only in
// the ignore flag, which index 0 sets. Index 4 is out of range and converts nothing.
TEST_F(MaterialEintragTest, LegacyInsulationNamesTakeTheNeutralSeries) {
  SetUpIsoManager(3);
  struct Case {
    const wchar_t* name;
    int index;
    const wchar_t* product;  // empty: nothing converted
    const wchar_t* series;
    int ignore;
  } cases[] = {
      {L"RS#Lager#Armaflex Schlauch", 3, L"AxSch", L"200", 0},
      {L"Armaflex Platten (nur für Lüftung)", 1, L"AxPl", L"50", 0},
      {L"AxSch", 0, L"AxSch", L"100", 1},
      {L"AxSch", 2, L"AxSch", L"100", 0},
      {L"AxSch", 4, L"", L"", 0},
      {L"Unbekannte Dämmung mit langem Namen", 2, L"", L"", 0},
      {L"MKDH", 2, L"", L"", 0},  // no such product in the neutral catalogue
  };
  for (const Case& c : cases) {
    CString text;
    text.Format(L"Leitung::::%s:%d", c.name, c.index);
    LeitungsMaterialEintrag e;
    // Reading succeeds even where the insulation can't be converted, because the entry still has
    // the name "Leitung"; only the insulation fields stay empty.
    ASSERT_TRUE(e.fromString(text));
    EXPECT_EQ(e.m_iso.m_produkt, CString(c.product)) << CStringA(c.name).GetString() << " " << c.index;
    EXPECT_EQ(e.m_iso.m_reihe, CString(c.series));
    EXPECT_EQ(e.m_iso.m_ignoreSeries, c.ignore);
    if (*c.product) {
      EXPECT_EQ(e.m_iso.m_hersteller, CString(L"NESY"));
      EXPECT_EQ(e.m_iso.m_gruppe, CString(L"PG_NESY"));
    }
  }
}

// Position -1 appends, so a, b and c keep this order with ids 0, 1 and 2147483646.
TEST_F(MaterialEintragTest, IdsStayUniqueUpToTheLargestInteger) {
  list().insertEntry(entry(L"a", 0), -1);
  list().insertEntry(entry(L"b", 1), -1);
  list().insertEntry(entry(L"c", 2147483646), -1);
  // The next id would be the largest integer: the smallest unused one.
  EXPECT_EQ(list().nextFreeId(), 2);
  list().insertEntry(entry(L"d", 1), 0);  // colliding id: a fresh one, at the front
  EXPECT_EQ(list().GetAt(0)->m_id, 2);
  // An id of -1 stands for none yet, and position 99 lies past the end. The entry is appended and
  // takes 3, as 0, 1 and 2 are in use by now.
  list().insertEntry(entry(L"e", -1), 99);
  EXPECT_EQ(list().GetAt(4)->m_id, 3);
  EXPECT_EQ(names(), (std::vector<CString>{L"d", L"a", L"b", L"c", L"e"}));
}

TEST_F(MaterialEintragTest, LoadingFromTheDrawingStopsAtTheFirstEmptyVariable) {
  for (const wchar_t* n : {L"eins", L"zwei", L"drei"}) list().insertFromString(n, -1);
  list().saveToDrawing();
  // Removed from the back, so that the index of the other entry to go doesn't shift.
  list().removeAt(2);
  list().removeAt(1);
  // The second save has one entry where the first had three. It must empty the variable after the
  // last entry, or loading would bring "zwei" back.
  list().saveToDrawing();
  EXPECT_EQ(textVar(L"LEITUNGSTYPEN_DIN1988_0").Left(5), CString(L"eins:"));
  EXPECT_EQ(textVar(L"LEITUNGSTYPEN_DIN1988_1"), CString());
  // Number 3 lies behind the gap at number 1, so loading never gets as far as "vier".
  cad->storeStringVariable(CADWrapper::MODULE_TRINKWASSER, L"LEITUNGSTYPEN_DIN1988_3", L"vier", 2);
  ASSERT_TRUE(saveAndReopen());
  list().loadFromDrawing();
  EXPECT_EQ(names(), (std::vector<CString>{L"eins"}));
}

TEST_F(MaterialEintragTest, ImportByNameKeepsTheIdAndAsksOnce) {
  list().insertEntry(entry(L"Kupfer", 5, L"alt"), -1);
  list().insertEntry(entry(L"Stahl", 6, L"alt"), -1);
  // Writes a file whose ids differ from the list's for the two known names, while the id 5 of
  // "Neu" is already taken by "Kupfer". This separates matching by name from matching by id.
  auto file = [&](const wchar_t* rigid) {
    MaterialEintragsManager other;
    other.setTradeCode(3);
    other.insertEntry(entry(L"Kupfer", 9, rigid), -1);
    other.insertEntry(entry(L"Stahl", 10, rigid), -1);
    other.insertEntry(entry(L"Neu", 5, rigid), -1);
    const CString path = tempFile("import.lme");
    EXPECT_TRUE(other.writeFile(path));
    return path;
  };
  // No: each duplicate is asked for and skipped; the new one comes with a fresh id.
  driver.Answer(IDNO, L"überschreiben").Answer(IDNO, L"überschreiben");
  ASSERT_TRUE(list().readFile(file(L"neu")));
  EXPECT_EQ(list().findByName(L"Kupfer")->m_rigidKey, CString(L"alt"));
  // Ids 5 and 6 are in use, so the new entry gets 7 instead of the 5 in the file.
  EXPECT_EQ(list().findByName(L"Neu")->m_id, 7);
  // Yes: overwritten with their ids kept, asked only once for the file.
  list().removeAt(2);
  driver.Answer(IDYES, L"überschreiben");
  ASSERT_TRUE(list().readFile(file(L"neu")));
  EXPECT_EQ(list().findByName(L"Kupfer")->m_rigidKey, CString(L"neu"));
  EXPECT_EQ(list().findByName(L"Kupfer")->m_id, 5);
  EXPECT_EQ(list().findByName(L"Stahl")->m_rigidKey, CString(L"neu"));
  EXPECT_EQ(list().findByName(L"Stahl")->m_id, 6);
  // Zero left over means that both refusals and the single consent were asked for.
  EXPECT_EQ(driver.Remaining(), 0u);
}

// A file for another trade is reported to the user and still returns true, while an unreadable or
// missing file returns false. In either case the list stays as it was, with no partial import.
TEST_F(MaterialEintragTest, LmeFileOfAnotherTradeOrBrokenIsRefusedWhole) {
  list().insertEntry(entry(L"Kupfer", 0), -1);
  MaterialEintragsManager other;
  other.setTradeCode(3);
  other.insertEntry(entry(L"Fremd", 0), -1);
  const CString good = tempFile("good.lme");
  ASSERT_TRUE(other.writeFile(good));
  std::unique_ptr<CNode> tree(TreeItems::ReadFromFile(good, 1));
  ASSERT_TRUE(tree);
  // Only the trade changes in an otherwise valid tree, so nothing else can be the reason for the
  // refusal.
  tree->FindLeaf(L"GWK")->SetOnlyValue(L"HT");
  const CString heating = tempFile("heating.lme");
  ASSERT_TRUE(tree->WriteToFile(heating));
  driver.Answer(IDOK, L"für ein anderes Gewerk bestimmt");
  EXPECT_TRUE(list().readFile(heating));
  EXPECT_EQ(driver.Remaining(), 0u);

  // Truncated after the first item, and plain garbage.
  CString text;
  ASSERT_TRUE(tree->WriteToString(text));
  const CString truncated = tempFile("truncated.lme");
  // The word MATERIALITEM takes 12 of the 20 characters, so at most 8 characters of the first item
  // follow before the text breaks off.
  vxStrUtil::writeStringBufferToFile(text.Left(text.Find(L"MATERIALITEM") + 20), truncated);
  const CString garbage = tempFile("garbage.lme");
  vxStrUtil::writeStringBufferToFile(L"MATERIALEINTRAEGE { GWK = \"PW\"; MATERIALDATEN { MATERIALITEM = ", garbage);
  EXPECT_FALSE(list().readFile(truncated));
  EXPECT_FALSE(list().readFile(garbage));
  EXPECT_FALSE(list().readFile(tempFile("missing.lme")));
  EXPECT_EQ(names(), (std::vector<CString>{L"Kupfer"}));

  // An empty list writes an empty "MATERIALDATEN"; reading it adds nothing.
  MaterialEintragsManager empty;
  empty.setTradeCode(3);
  const CString none = tempFile("none.lme");
  ASSERT_TRUE(empty.writeFile(none));
  EXPECT_TRUE(list().readFile(none));
  EXPECT_EQ(list().GetSize(), 1);
}

// Entry a leaves the conductivity at its default of 0.04 and passes with 9 as thickness. Entry b
// sets it to 0.0 and fails. The message counts lines from 1, so b at index 1 is "Zeile 2", the
// same numbering as in the choice list.
TEST_F(MaterialEintragTest, OwnInsulationNeedsThicknessAndConductivity) {
  LeitungsMaterialEintrag a = entry(L"a", 0), b = entry(L"b", 1);
  a.m_iso.m_ignoreSeries = 1;
  a.m_iso.m_thickness = 9;
  b.m_iso.m_ignoreSeries = 1;
  b.m_iso.m_thickness = 9;
  b.m_iso.m_lambda = 0.0;
  list().insertEntry(a, -1);
  EXPECT_EQ(list().checkOwnInsulation(), 1);
  list().insertEntry(b, -1);
  driver.Answer(IDOK, L"Zeile 2:\nDämmstoff ohne Angabe der Dicke ist ungültig!");
  EXPECT_EQ(list().checkOwnInsulation(), 0);
  EXPECT_EQ(list().getChoiceList(), CString(L"|<ohne Zuweisung>|1: a|2: b"));
}

// Of three choices only the one with a real pipe system becomes an entry, with the next free id and
// the choice's second text as its name; an empty text finds nothing, even beside an entry whose
// insulation has an empty first text.
TEST_F(MaterialEintragTest, InsulationChoicesTakenOverAsEntries) {
  list().insertEntry(entry(L"Vorhanden", 4), 0);
  list().appendEintrag();  // default entry, empty insulation texts
  IsoSelectionList choices;
  // The first choice has "*" as its first text and the second has none, so neither stands for a
  // pipe system; the third does.
  for (const wchar_t* text : {L"*:ungedämmt:", L":leer:", L"Stahl:Stahl gedämmt:NESY:PG:AxSch:R100:0:20:0.035:"}) {
    choices.push_back(std::make_unique<IsoSelection>());
    choices.back()->fromString(text, L':');
  }
  EXPECT_TRUE(list().takeOverIsoSelections(choices));
  ASSERT_EQ(list().GetSize(), 3);
  const LeitungsMaterialEintrag* added = list().GetAt(2);
  // One above the 4 of the first entry; the default entry between them hasn't used up the 5.
  EXPECT_EQ(added->m_id, 5);
  EXPECT_EQ(added->m_name, L"Stahl gedämmt");
  EXPECT_EQ(added->m_iso.m_produkt, L"AxSch");
  // The search compares the choice's first text, "Stahl", and not the entry's name "Stahl
  // gedämmt".
  EXPECT_EQ(list().findIdByIsoText(L"Stahl"), 5);
  EXPECT_EQ(list().findIdByIsoText(L""), -1);
  EXPECT_EQ(list().findIdByIsoText(L"Kupfer"), -1);
  EXPECT_EQ(list().addNewEintrag()->m_id, 6);
}

}  // namespace
