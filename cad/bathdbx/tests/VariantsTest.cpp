// Module variants and assembly specials: the records built from the tree,
// the queries on our catalogues, the variant exports of the planning
// interface with the height question, and loading with its failures.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "BathTestSupport.h"
#include "afx/ui/driver.h"

namespace {

// Parses one tree text and owns the records built from it. The tree is freed when the constructor
// returns, so whatever a test reads later has to be held by the records themselves. Code that
// copies the pointers out of `list` must let go of them before this object is destroyed.
struct Built {
  explicit Built(const wchar_t* text) {
    std::unique_ptr<CNode> tree(TreeItems::ReadFromString(text));
    EXPECT_NE(tree, nullptr) << TreeItems::GetLastError().GetString();
    buildModulVarianten(tree.get(), list);
  }
  ~Built() {
    for (auto* v : list) delete v;
  }
  std::vector<CInstWandModulVariante*> list;
};

// Turns the strings into a type that gtest can compare as a whole vector and print when they
// differ.
std::vector<std::wstring> texts(const std::vector<CString>& v) {
  std::vector<std::wstring> out;
  for (const CString& s : v) out.push_back(s.GetString());
  return out;
}

// The raw string hands `\n` to the reader as two characters, and the reader turns it into the line
// break. Expected are three records: "eins", its nested "eins.eins", then "zwei". A GRUPPE is
// searched for variants but gives no record, so its own NAME has no effect, and a VARIANTE below
// ANDERES is not found.
TEST(VariantTree, FiltersInheritAndRecordsComeDepthFirst) {
  Built b(
      LR"(R {
    GRUPPE { ART_VORFILTER = "A:x"; WAND_VORFILTER = "RIDARUD";
      VARIANTE { NAME = "eins"; ART_VORFILTER = "B:y::"; WAND_VORFILTER = "ECKWAND:FOO:TRENNWAND";
        WANDHOEHEN = "1000:2000:3000"; DEFAULT_BEZUGSHOEHE = "400"; BARRIEREFREI = "1";
        DEFAULT_BETAETIGUNG = "vorn";
        VARIANTE { NAME = "eins.eins"; WAND_VORFILTER = "MASSIVWAND:"; }
        MODUL { ART_FILTER = "K:m1:m2"; ARTNR = "CAT:123"; EINBAU = "VAR:10+VERKLEIDUNGSDICKE:XX:5:FIX:-3";
                BEZUG = "UKD:USER:HMODUL_SWP"; MODUL { ARTNR = "CAT:124"; } }
      }
      NAME = "ignored";
    }
    VARIANTE { NAME = "zwei\nZeile"; WANDHOEHEN = "hoch:1500"; WANDTIEFEN = "-1:300"; DEFAULT_WANDABSTAND = "?"; }
    ANDERES { VARIANTE { NAME = "nie"; } }
  })");
  ASSERT_EQ(b.list.size(), 3u);
  const CInstWandModulVariante& one = *b.list[0];
  EXPECT_EQ(one.name, L"eins\r\n");
  // The first part of a filter is a prefix for each part after it, and empty parts are dropped:
  // "B:y::" yields just B\y. The group's entry comes before the variant's own.
  EXPECT_EQ(texts(one.articleFilter), (std::vector<std::wstring>{L"A\\x", L"B\\y"}));
  // RIDARUD is inherited from the group. The unknown FOO is skipped without losing TRENNWAND
  // behind it.
  EXPECT_EQ(one.wallTypes,
            (std::vector<InstWall::EWallType>{InstWall::RIDARUD, InstWall::ECKWAND, InstWall::TRENNWAND}));
  EXPECT_EQ(one.minHeight, 1000);
  EXPECT_EQ(one.maxHeight, 2000);  // an extra value is not read
  // Without WANDTIEFEN the limit is -1, meaning open.
  EXPECT_EQ(one.minDepth, -1);
  EXPECT_EQ(one.defaultBezugshoehe, 400);
  EXPECT_EQ(one.defaultWandabstand, -1);
  EXPECT_EQ(one.barrierefrei, 1);
  EXPECT_EQ(one.defaultBetaetigung, L"vorn");
  // The nested VARIANTE does not count as a module, and the inner MODUL goes to `subModules` of
  // its parent.
  ASSERT_EQ(one.modules.size(), 1u);
  const CInstWandModul& m = *one.modules[0];
  EXPECT_EQ(texts(m.articleFilter), (std::vector<std::wstring>{L"K\\m1", L"K\\m2"}));
  EXPECT_EQ(m.catalog, L"CAT");
  EXPECT_EQ(m.articleNumber, L"123");
  // EINBAU is read as keyword and value pairs for x, y and z. VAR gives 0 and keeps its expression
  // as text, FIX gives 1.
  EXPECT_EQ(m.fixX, 0);
  EXPECT_EQ(m.fixY, 1);  // "XX" leaves the value
  EXPECT_EQ(m.fixZ, 1);
  EXPECT_EQ(m.einbauX, L"10+VERKLEIDUNGSDICKE");
  EXPECT_EQ(m.einbauZ, L"-3");
  // The submodule below has no BEZUG and shows 3 and 2 for the first two fields, so the 4 and 3
  // here must come from the text.
  EXPECT_EQ(m.verticalRef, 4);
  EXPECT_EQ(m.secondRef, 3);
  EXPECT_EQ(m.horizontalRef, 1);
  ASSERT_EQ(m.subModules.size(), 1u);
  EXPECT_EQ(m.subModules[0]->articleNumber, L"124");
  EXPECT_EQ(m.subModules[0]->verticalRef, 3);  // defaults without "BEZUG"
  EXPECT_EQ(m.subModules[0]->secondRef, 2);

  const CInstWandModulVariante& nested = *b.list[1];
  EXPECT_EQ(nested.name, L"eins.eins\r\n");
  EXPECT_EQ(texts(nested.articleFilter), (std::vector<std::wstring>{L"A\\x", L"B\\y"}));
  // Own wall types are appended to the inherited ones, and the trailing colon of "MASSIVWAND:"
  // adds no further entry, so the last element is the variant's own.
  EXPECT_EQ(nested.wallTypes.back(), InstWall::MASSIVWAND);
  EXPECT_EQ(nested.defaultBezugshoehe, -1);  // not inherited

  const CInstWandModulVariante& two = *b.list[2];
  EXPECT_EQ(two.name, L"zwei\r\nZeile\r\n");
  // A bad first part does not spoil the second: "hoch:1500" leaves the minimum at -1 and still
  // sets the maximum to 1500.
  EXPECT_EQ(two.minHeight, -1);  // not a number: open
  EXPECT_EQ(two.maxHeight, 1500);
  EXPECT_EQ(two.maxDepth, 300);
  // This variant stands beside GRUPPE, not in it, so the group's filters do not reach it.
  EXPECT_TRUE(two.articleFilter.empty());
}

// A bare line feed or the run of bars becomes CR LF, and the result gets a closing CR LF unless a
// line end is already there: "a\nb" and "a\nb\n" give the same text. A lone CR inside does not
// prevent the closing one, as "a\rb" shows.
TEST(VariantTree, NameNormalisation) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"", L"\r\n"},
      {L"WC", L"WC\r\n"},
      {L"a\nb", L"a\r\nb\r\n"},
      {L"a\nb\n", L"a\r\nb\r\n"},
      {L"a|||||||b", L"a\r\nb\r\n"},
      {L"a\r\nb\n", L"a\r\nb\n"},  // with a CR the text stays
      {L"a\rb", L"a\rb\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(normaliseVariantText(c.in), c.out) << CString(c.in).GetString();
}

TEST(VariantTree, HeightAndDepthFiltersAndRepeatedMatches) {
  Built b(
      LR"(R {
    VARIANTE { NAME = "a"; ART_VORFILTER = "K:el:EL"; WAND_VORFILTER = "RIDARUD"; WANDHOEHEN = "1000:2000"; }
    VARIANTE { NAME = "b"; ART_VORFILTER = "K:el"; WAND_VORFILTER = "RIDARUD:RIDARUD"; WANDTIEFEN = "-1:200"; }
    VARIANTE { NAME = "c"; ART_VORFILTER = "K:el"; WAND_VORFILTER = "ECKWAND"; }
  })");
  // The query works on the loaded list: put these records there for the test.
  std::vector<CInstWandModulVariante*>& loaded =
      const_cast<std::vector<CInstWandModulVariante*>&>(loadedModulVarianten());
  // The assignment below would overwrite the pointers of a list already loaded, so the test stops
  // here if there is one.
  ASSERT_TRUE(loaded.empty());
  loaded = b.list;
  // Wall 0 is the RIDARUD of "a" and "b", wall 4 the ECKWAND of "c". A height or depth of -1 does
  // not restrict the search. Both limits are inclusive: 1000 and 200 keep "a" and "b", 2000.001
  // drops "a", and 200.5 drops "b". A record without limits passes at any height, as "b" does at
  // 999.9.
  struct Case {
    int wall;
    double height, depth;
    const wchar_t* names;
  } cases[] = {
      {0, -1, -1, L"aabb"},   // a twice (two filters), b twice (two wall types)
      {0, 999.9, -1, L"bb"},  // exact comparisons
      {0, 1000, 200, L"aabb"}, {0, 2000.001, 150, L"bb"}, {0, 1500, 200.5, L"aa"}, {4, -1, -1, L"c"}, {1, -1, -1, L""},
  };
  for (const Case& c : cases) {
    std::vector<CInstWandModulVariante*> found;
    // The key differs in case from the filters "K\el" and "K\EL", yet both match, which is why "a"
    // is found twice.
    const int count = findModulVarianten(found, L"k\\EL", c.wall, c.height, c.depth);
    EXPECT_EQ(count, static_cast<int>(found.size()));
    std::wstring names;
    // One letter is enough here, since the stored names end in CR LF.
    for (auto* v : found) names += v->name.Left(1).GetString();
    EXPECT_EQ(names, c.names) << c.wall << " " << c.height << " " << c.depth;
  }
  // `loaded` shares its pointers with `b`, which deletes them at the end of the test. Without this
  // the global list would keep dangling pointers for the tests that follow.
  loaded.clear();
}

// Runs each check once per catalogue line: true selects HARNEK_SOLVANE, false the line with
// HRNK_QUIL.
class OurCatalogues : public ::testing::TestWithParam<bool> {};

TEST_P(OurCatalogues, VariantsOfTheWcInFileOrder) {
  CatalogueScope scope(GetParam());
  CIfIwandEinbauvarianteList list;
  // A foreign entry put in beforehand shows what the query does with a list that is not empty.
  auto* old = new CIfIwandEinbauvariante;
  list.AddTail(old);
  IfIwand::getPossibleVariantenForSaniElem(list, L"3DBAD_KER\\wch35x55");
  std::vector<std::wstring> names;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CIfIwandEinbauvariante* v = list.GetNext(pos);
    EXPECT_NE(v, old);
    names.push_back(v->variantName.GetString());
    EXPECT_EQ(v->elementKey, L"3DBAD_KER\\wch35x55");
    EXPECT_EQ(v->referenceHeight, 400);
    // The list query leaves this field empty. The lookup of a single variant further down fills
    // it.
    EXPECT_EQ(v->firstModuleArticle, L"");
    EXPECT_EQ(v->defaultActuation, L"Betätigung vorn");
  }
  delete old;  // emptied, not deleted
  EXPECT_EQ(names, (std::vector<std::wstring>{L"WC-Element 1120\r\nBauhöhe 1120 mm\r\n",
                                              L"WC-Element 1300\r\nBauhöhe 1300 mm\r\n",
                                              L"WC-Element 1120 mit Stützgriffen\r\n"}));
  // Copied before the loop deletes the entry that holds it. The entries of the list belong to the
  // caller.
  const CString firstName = list.GetHead()->variantName;
  while (!list.IsEmpty()) delete list.RemoveHead();

  // The name as given back finds the variant; the file's own text does not.
  std::unique_ptr<CIfIwandEinbauvariante> found(IfIwand::getEinbauVariante(L"3dbad_ker\\WCH35X55", firstName));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->firstModuleArticle, GetParam() ? L"481370" : L"712005");
  // The lookup ignores case, but the result repeats the key as the caller spelled it.
  EXPECT_EQ(found->elementKey, L"3dbad_ker\\WCH35X55");
  EXPECT_EQ(found->halfMovementWidth, 400);
  EXPECT_EQ(found->height, 0);
  EXPECT_EQ(IfIwand::getEinbauVariante(L"3DBAD_KER\\wch35x55", L"WC-Element 1120\nBauhöhe 1120 mm"), nullptr);
  EXPECT_EQ(IfIwand::getEinbauVariante(L"3DBAD_KER\\gibtsnicht", firstName), nullptr);

  // Every element key of the pre-wall module has a variant and a frame product.
  for (const wchar_t* key :
       {L"3DBAD_KER\\wch35x55", L"3DBAD_KER\\WCBF", L"3DBAD_KER\\wt35x25", L"3DBAD_KER\\WTBF_60x40",
        L"3DBAD_KER\\ur30x25", L"3DBAD_KER\\bih35x55", L"3DBAD_KER\\ARMATUR_DU", L"3DBAD_KER\\ARMATUR_BW",
        L"3DBAD_KER\\ARMATUR_KUE", L"3DBAD_KER\\ARMATUR_SO", L"3DBAD_KER\\ab45x35", L"3DBAD_ACC\\BEFESTIGUNG",
        L"3DBAD_KER\\standwc"}) {
    std::vector<CInstWandModulVariante*> v;
    EXPECT_GT(findModulVarianten(v, key, InstWall::RIDARUD, -1, -1), 0) << CString(key).GetString();
    CIwProduct* frame = findIwProduct(getWallSystemCatalogue(), key);
    // Has to stop the test, because the next line dereferences `frame`. The other checks in this
    // loop carry on, so one run can report several missing articles.
    ASSERT_NE(frame, nullptr) << CString(key).GetString();
    EXPECT_FALSE(frame->getDwgBaseName().IsEmpty());
    // Checks the direct modules of each variant; submodules are not visited.
    for (auto* variant : v)
      for (auto* m : variant->modules)
        EXPECT_NE(findIwProduct(m->catalog, m->articleNumber), nullptr) << CString(m->articleNumber).GetString();
  }
}

INSTANTIATE_TEST_SUITE_P(BothLines, OurCatalogues, ::testing::Values(true, false));

TEST(OurCatalogueData, SolvaneArticlesOfTheLaterRules) {
  CatalogueScope scope(true);
  for (const wchar_t* article : {L"481370", L"604417|1", L"604417|3", L"593028|1", L"593028|3", L"530118", L"530125",
                                 L"615733", L"627049", L"638152", L"649268"})
    EXPECT_NE(findIwProduct(L"HARNEK_SOLVANE", article), nullptr) << CString(article).GetString();
  EXPECT_EQ(findIwProduct(L"HARNEK_SOLVANE", L"604417|3")->getKtext(), L"Stützgriff-Befestigung");
}

// `findHalteprofile` fills the flags in two steps. The first four are set even when nothing is
// found, as for article 999999, while the last two change only if a profile applies. The row at
// 1120 - 5e-11 must still match although 1000 does not, so values a rounding error below 1120
// count as reaching it.
TEST(OurCatalogueData, HoldingProfilesAndMountingDistances) {
  CatalogueScope scope(true);
  struct Case {
    const wchar_t* key;
    int wall;
    double value;
    bool found;
    std::array<uint8_t, 6> flags;
  } cases[] = {
      {L"HARNEK_SOLVANE\\481370", 0, 1200, true, {1, 1, 0, 0, 1, 0}},
      {L"HARNEK_SOLVANE\\481370", 0, 1120 - 5e-11, true, {1, 1, 0, 0, 1, 0}},
      {L"HARNEK_SOLVANE\\481370", 0, 1000, false, {1, 1, 0, 0, 9, 9}},
      {L"HARNEK_SOLVANE\\481370", 4, 0, true, {0, 0, 1, 1, 1, 0}},  // the second entry
      {L"HARNEK_SOLVANE\\481400", 3, 0, true, {1, 1, 0, 0, 9, 9}},  // no "Halteprofile"
      {L"HARNEK_SOLVANE\\999999", 0, 0, false, {1, 1, 0, 0, 9, 9}},
  };
  for (const Case& c : cases) {
    // 7 and 9 are values the function does not deliver here, so a 9 left in the result proves that
    // the flag was not written.
    std::array<uint8_t, 6> flags{7, 7, 7, 7, 9, 9};
    EXPECT_EQ(findHalteprofile(c.key, c.wall, c.value, flags), c.found) << CString(c.key).GetString() << c.value;
    EXPECT_EQ(flags, c.flags) << CString(c.key).GetString() << " " << c.value;
  }
  double d = -1;
  EXPECT_TRUE(getModulEinbaumass(L"T2", L"481370", L"481400", d));
  EXPECT_EQ(d, 200);
  EXPECT_TRUE(getModulEinbaumass(L"T3", L"481370", L"481400", d));
  EXPECT_EQ(d, 220);
  // Reset so that the last check can show that a failed call leaves the output alone. The order of
  // the two articles matters: T2 gives 200 one way and nothing when they are swapped.
  d = -1;
  EXPECT_FALSE(getModulEinbaumass(L"T2", L"481400", L"481370", d));
  EXPECT_FALSE(getModulEinbaumass(L"T4", L"481370", L"481400", d));
  EXPECT_EQ(d, -1);
}

// The same article pair that gives 200 in the other line has no entry here and answers false,
// while holding profiles exist in both lines.
TEST(OurCatalogueData, QuillonHasNoMountingDistances) {
  CatalogueScope scope(false);
  double d = -1;
  EXPECT_FALSE(getModulEinbaumass(L"T2", L"481370", L"481400", d));
  std::array<uint8_t, 6> flags{};
  EXPECT_TRUE(findHalteprofile(L"HRNK_QUIL\\712005", 0, 1500, flags));
  EXPECT_EQ(flags, (std::array<uint8_t, 6>{1, 1, 0, 0, 0, 0}));
}

// The height check asks only outside the product's fixing range; "RH"
// products are checked at the height given.
TEST(HeightCheck, AsksThroughTheDriverOnlyOutOfRange) {
  CatalogueScope scope(true);
  CScriptedDriver driver;
  // While this scope lives, message boxes go to the scripted driver and are answered from its
  // queue.
  CUserInteractionDriverScope driverScope(driver);
  CIfIwandEinbauvariante wc;
  wc.elementKey = L"3DBAD_KER\\wch35x55";  // RH, fixing 380 to 480
  wc.referenceHeight = 400;
  CIfIwandEinbauvariante basin;
  basin.elementKey = L"3DBAD_KER\\WTBF_60x40";  // 800 mm, fixing 780 to 850
  // Differs on purpose from the product's 800 mm, so the checked height is the given one plus 50:
  // 730 becomes 780, just inside the range, and 801 becomes 851, just outside.
  basin.referenceHeight = 750;
  CIfIwandEinbauvariante unknown;
  // With no product there is no range to check, so even 99999 passes without a question.
  unknown.elementKey = L"3DBAD_KER\\gibtsnicht";
  struct Case {
    const CIfIwandEinbauvariante* variant;
    double height;
    int answer;  // 0: no question
    bool result;
  } cases[] = {
      {&wc, 450, 0, true},     {&wc, 380, 0, true},        {&wc, 480, 0, true},
      {&wc, 500, IDYES, true}, {&wc, 379, IDNO, false},    {&basin, 800, 0, true},  // 800 - (750 - 800) = 850
      {&basin, 730, 0, true},  {&basin, 801, IDNO, false}, {&unknown, 99999, 0, true},
  };
  size_t asked = 0;
  for (const Case& c : cases) {
    // The answer must be queued before the call, which asks its question while it runs.
    if (c.answer) driver.Answer(c.answer, L"Montagehöhe ist außerhalb");
    EXPECT_EQ(IfIwand::checkEinbauHoehe(c.variant, c.height), c.result) << c.height;
    if (c.answer) ++asked;
    // Holds the count steady on rows without an answer, so an unexpected question fails at its own
    // row.
    EXPECT_EQ(driver.Messages().size(), asked) << c.height;
  }
  ASSERT_FALSE(driver.Messages().empty());
  EXPECT_NE(driver.Messages().back().nType & MB_YESNO, 0u);
  // No is the preselected button, so pressing Enter does not accept a height outside the range.
  EXPECT_NE(driver.Messages().back().nType & MB_DEFBUTTON2, 0u);
  EXPECT_EQ(driver.Remaining(), 0u);
}

// The steps build on each other: each one starts from the file and the cache that the previous one
// left.
TEST(Loading, CacheForcedReloadAndFailures) {
  TempFolder temp;
  temp.write("Catalogs/sol/Catalog.info", "Catalog { ID = \"HARNEK_SOLVANE\"; Kinds = \"BADPLANUNG\"; }");
  const auto variants =
      temp.write("Catalogs/sol/Mmd/ModulVarianten.prd",
                 "R { VARIANTE { NAME = \"alt\"; ART_VORFILTER = \"K:e\"; WAND_VORFILTER = \"RIDARUD\"; } }");
  // An article without any profile is enough for `findHalteprofile` to answer true later on. The
  // doubled escaping leaves two backslashes in the file, which the reader takes as one.
  temp.write("Catalogs/sol/Mmd/MontageBesonderheiten.prd", "R { Artikel { Name = \"K\\\\e\"; } }");
  CatalogueScope scope(true, temp.path());
  auto names = [] {
    std::wstring all;
    for (auto* v : loadedModulVarianten()) all += v->name.GetString();
    return all;
  };
  EXPECT_TRUE(loadModulVarianten(false));
  EXPECT_EQ(names(), L"alt\r\n");
  temp.write("Catalogs/sol/Mmd/ModulVarianten.prd",
             "R { VARIANTE { NAME = \"neu\"; ART_VORFILTER = \"K:e\"; WAND_VORFILTER = \"RIDARUD\"; } }");
  EXPECT_TRUE(loadModulVarianten(false));  // cached
  EXPECT_EQ(names(), L"alt\r\n");
  IfIwand::reloadConfigFiles();
  // No load call stands between, so the reload has already replaced the records by the time the
  // list is read.
  EXPECT_EQ(names(), L"neu\r\n");
  std::array<uint8_t, 6> flags{};
  EXPECT_TRUE(findHalteprofile(L"K\\e", 0, 0, flags));

  struct Case {
    const char* what;
    std::string text;  // empty: the file is removed
  } cases[] = {
      {"missing", ""},
      {"truncated", "R { VARIANTE { NAME = \"x\"; "},
      {"deep", std::string(3000, '{')},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(variants);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load below reads it.
    if (!c.text.empty()) std::ofstream(variants) << c.text;
    // Forced, because an unforced call may answer true from the cache, as seen above with "alt".
    EXPECT_FALSE(loadModulVarianten(true)) << c.what;
    EXPECT_TRUE(loadedModulVarianten().empty()) << c.what;  // nothing half-loaded
    CIfIwandEinbauvarianteList list;
    IfIwand::getPossibleVariantenForSaniElem(list, L"K\\e");
    EXPECT_TRUE(list.IsEmpty()) << c.what;
  }
  // A variant without a name still reads; the interface gives it as an
  // empty line.
  std::ofstream(variants, std::ios::trunc)
      << "R { VARIANTE { ART_VORFILTER = \"K:e\"; WAND_VORFILTER = \"RIDARUD\"; } }";
  IfIwand::reloadConfigFiles();
  EXPECT_EQ(loadedModulVarianten().size(), 1u);
  // The record keeps an empty name when NAME is missing. The line end in the interface's answer is
  // added on the way out, as normalisation turns "" into CR LF.
  EXPECT_EQ(names(), L"");
  CIfIwandEinbauvarianteList unnamed;
  IfIwand::getPossibleVariantenForSaniElem(unnamed, L"K\\e");
  ASSERT_EQ(unnamed.GetCount(), 1);
  EXPECT_EQ(unnamed.GetHead()->variantName, L"\r\n");
  delete unnamed.RemoveHead();

  // The catalogue gone: false, and the queries answer nothing.
  std::filesystem::remove_all(temp.path() / "Catalogs" / "sol");
  // The manager has to notice that the folder is gone before the forced loads ask it for the
  // catalogue.
  vxCatalogManager::getInstance()->refresh();
  EXPECT_FALSE(loadModulVarianten(true));
  EXPECT_FALSE(loadMontageBesonderheiten(true));
  // This key was found earlier in the test, so a true here would mean that old assembly specials
  // survived the failed load.
  EXPECT_FALSE(findHalteprofile(L"K\\e", 0, 0, flags));
  double d = 0;
  EXPECT_FALSE(getModulEinbaumass(L"T2", L"1", L"2", d));
  EXPECT_TRUE(loadedModulVarianten().empty());
}

TEST(Interface, CreateAnswersFalseWithOneReport) {
  CatalogueScope scope(true);
  // The call prepares the working drawing: give it one of its own.
  AcDbDatabase db;
  // Kept so that it can be put back at the end: `db` is local, and the host must not go on
  // pointing to it after the test.
  AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  CIfIwandReportList reports;
  CIfIwandStListe a, f, c;
  // A marker value: it must come back unchanged, since a failed call is not to deliver an area.
  double area = -1;
  CIfIwand wall;
  wall.number = 4;
  CIfIwandSettings settings;
  CIfIwandEinbauvarianteList variants;
  EXPECT_FALSE(IfIwand::create(reports, a, f, c, area, &settings, &wall, nullptr, variants, true));
  ASSERT_EQ(reports.GetCount(), 1);
  EXPECT_EQ(reports.GetHead()->kind, 2);
  EXPECT_EQ(reports.GetHead()->wallNumber, 4);
  // The list of reports is a local of the caller, so no pointer to it may stay set once the call
  // has returned.
  EXPECT_EQ(currentIwandReports(), nullptr);
  EXPECT_EQ(area, -1);
  EXPECT_EQ(a.GetSize() + f.GetSize() + c.GetSize(), 0);
  while (!reports.IsEmpty()) delete reports.RemoveHead();
  acdbHostApplicationServices()->setWorkingDatabase(previous);
  releaseBathVars();
}

}  // namespace
