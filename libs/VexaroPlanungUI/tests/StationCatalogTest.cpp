// Station catalogues: the list by kind and filter, the selection tree of both
// logic versions, stations with inherited values, types and completed paths,
// refused file names, the manifold's circuits and the refused version 4.
#include "StationCatalogFixture.h"

#include <afxwin.h>

#include "coreext/CatalogManager.h"
#include "corebase/FilePath.h"

namespace {

using WoSt::tStation;

// Follows station data through its stages: the catalogue list, the loaded catalogue with its
// selection tree, a station built from a tree node, and the articles for its floor-heating
// circuits. Expected values come from the databases and descriptions that the fixture sets up, so
// a change there has to be matched here. Where a call is expected to raise a message, a scripted
// driver answers it, and its count of remaining answers shows whether the message really appeared.
class StationCatalogTest : public StationCatalogFixture {};

// Version 4 still counts among the three: it is listed like the others and refused only when it is
// loaded.
TEST_F(StationCatalogTest, ListsTheCataloguesWithStationsAndHonoursTheFilter) {
  WoSt::CatalogList all;
  // The catalogue without its database and the one of another kind are not listed.
  EXPECT_EQ(WoSt::LoadCatalogList(nullptr, all), 3);
  ASSERT_EQ(all.GetSize(), 3);
  EXPECT_EQ(all[0]->mmdKey, CString(L"WOSTV2"));
  EXPECT_EQ(all[1]->mmdKey, CString(L"WOSTV1"));
  EXPECT_EQ(all[2]->mmdKey, CString(L"WOSTV4"));
  EXPECT_NE(all[0]->stations, 0u);

  struct Case {
    const wchar_t* filter;
    // The lower-case key finds its catalogue too, and an empty filter acts like no filter at all,
    // giving all three.
    int count;
  } cases[] = {{L"wostv1", 1}, {L"WOSTV2", 1}, {L"NOTHING", 0}, {L"", 3}};
  for (const Case& c : cases) {
    CNode input(L"Param");
    input.AddLeaf(L"CatFilter", c.filter);
    WoSt::CatalogList some;
    EXPECT_EQ(WoSt::LoadCatalogList(&input, some), c.count) << CStringA(c.filter).GetString();
  }
}

TEST_F(StationCatalogTest, VersionTwoTreeTakesSubLevelsOfTheFirstRowOnly) {
  WoSt::tCatalog* cat = Load(L"WOSTV2");
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->version, 2);
  EXPECT_EQ(cat->url, CString(L"https://example.org/stationen"));
  EXPECT_EQ(cat->logo, cat->info->getStrRootPath() ^ L"Bmp\\logo.bmp");
  EXPECT_NE(cat->data, 0u);
  EXPECT_NE(cat->exchangers, 0u);
  EXPECT_NE(cat->texts, 0u);
  EXPECT_NE(cat->manifoldSets, 0u);
  // Root: the series (first row of Auswahl1_1, with its two stations; the
  // further row of Auswahl1_1 unused) and the two fresh-water stations.
  ASSERT_EQ(cat->root.children.GetSize(), 3);
  const WoSt::tSelLevel* serie = Child(cat->root, {0});
  EXPECT_EQ(serie->caption, CString(L"Serie W"));
  EXPECT_EQ(serie->level, 1);
  ASSERT_EQ(serie->children.GetSize(), 2);
  EXPECT_EQ(Child(cat->root, {0, 0})->caption, CString(L"Station A"));
  EXPECT_EQ(Child(cat->root, {0, 1})->caption, CString(L"Station B"));
  EXPECT_EQ(Child(cat->root, {0, 1})->level, 2);
  EXPECT_EQ(Child(cat->root, {1})->caption, CString(L"Frischwasser F"));
  EXPECT_EQ(Child(cat->root, {2})->caption, CString(L"Frischwasser E"));
  // The node carries the handle of its data row, not of its own row, so a selection leads straight
  // to the station's data.
  EXPECT_EQ(Child(cat->root, {2})->value, matdbGetKeyHandle(L"DAT_E"));

  std::vector<int> path;
  EXPECT_TRUE(WoSt::FindProductPath(*cat, L"DAT_B", path));  // by the "Daten" key
  // The path has the same form as the one Child takes: {0, 1} is Station B, the second child of
  // the series.
  EXPECT_EQ(path, (std::vector<int>{0, 1}));
  EXPECT_TRUE(WoSt::FindProductPath(*cat, L"FRWS_F", path));  // by the row key
  EXPECT_EQ(path, (std::vector<int>{1}));
  EXPECT_FALSE(WoSt::FindProductPath(*cat, L"UNKNOWN", path));
  // The vector still held {1} from the search before, so this shows that a failed search clears
  // it.
  EXPECT_TRUE(path.empty());
}

TEST_F(StationCatalogTest, StationsInheritAndCompleteTheirFilesAndTakeTheirType) {
  WoSt::tCatalog* cat = Load(L"WOSTV2");
  ASSERT_TRUE(cat);
  const CString r = cat->info->getStrRootPath();
  tStation a;
  ASSERT_TRUE(WoSt::BuildStation(a, *cat, *Child(cat->root, {0, 0})));
  EXPECT_EQ(a.type, 0);
  EXPECT_EQ(a.name, CString(L"Station A (Text)"));  // from "Heizung.Texte"
  EXPECT_EQ(a.techInfo, CString(L"Kompaktstation mit Plattenwärmeübertrager"));
  EXPECT_EQ(a.picture, r ^ L"Bmp\\serie.bmp");  // inherited from the series
  EXPECT_EQ(a.dataSheet, r ^ L"Pdf\\serie.pdf");
  EXPECT_EQ(a.block2D, r ^ L"2D\\WST_A.dwg");
  EXPECT_EQ(a.block3D, r ^ L"3D\\X_WST_A3D.dwg");
  EXPECT_EQ(a.exploded, 1);  // the 3D name begins with "X_"
  EXPECT_EQ(a.link, CString(L"https://example.org/a"));
  EXPECT_EQ(a.dataRow, matdbGetKeyHandle(L"DAT_A"));
  EXPECT_EQ(a.exchangerRef, matdbGetKeyHandle(L"WT_A"));
  EXPECT_EQ(a.accessoryGroup, matdbGetKeyHandle(L"ACC_A"));
  EXPECT_EQ(a.fbhSetRef, matdbGetKeyHandle(L"FBH_A"));
  EXPECT_EQ(a.heatMeter, 1);
  EXPECT_EQ(a.waterMeter, 1);
  // Six is the highest count named in the manifold rows described below.
  EXPECT_EQ(WoSt::MaxCircuits(*cat, a), 6);
  // Manifold rows: ART_V4 counted 2, 3, 4 with quantities 1.0 at index 0 and 2.0 at
  // index 2 (none at 1: 1.0); ART_V6 counted 6; GRP_FBH counted 0, for every count.
  struct FbhCase {
    int circuits;
    std::vector<std::pair<const wchar_t*, float>> articles;
  };
  // The circuit count selects a position in the row's list 2, 3, 4, and that position selects the
  // quantity. Four circuits are at index 2 and give 2.0; three are at index 1, where no quantity
  // is stored, and give 1.0. Five is in neither article's list, so only the group remains.
  for (const FbhCase& c : std::vector<FbhCase>{{0, {{L"GRP_FBH", 1.0f}}},
                                               {2, {{L"ART_V4", 1.0f}, {L"GRP_FBH", 1.0f}}},
                                               {3, {{L"ART_V4", 1.0f}, {L"GRP_FBH", 1.0f}}},
                                               {4, {{L"ART_V4", 2.0f}, {L"GRP_FBH", 1.0f}}},
                                               {5, {{L"GRP_FBH", 1.0f}}},
                                               {6, {{L"ART_V6", 1.0f}, {L"GRP_FBH", 1.0f}}}}) {
    CArtikelSet set;
    set.Add(1.0f, matdbGetKeyHandle(L"ART_KUGELHAHN"), 0);  // already there: counted
    // The result is the size of the whole set, not the number of articles added, hence the one
    // extra for the ball valve put in beforehand.
    EXPECT_EQ(WoSt::FloorHeatingArticles(*cat, a, c.circuits, set), int(c.articles.size()) + 1) << c.circuits;
    POSITION pos = set.GetHeadPosition();
    // Steps over the article added beforehand, so that the loop starts at the first one from the
    // manifold rows.
    set.GetNext(pos);
    for (const auto& [key, quantity] : c.articles) {
      const CArtikelSetItem* item = set.GetNext(pos);
      ASSERT_TRUE(item) << c.circuits;
      EXPECT_EQ(item->m_hArtikel, matdbGetKeyHandle(key)) << c.circuits;
      // Exact comparison is fine here because 1.0 and 2.0 have exact float values.
      EXPECT_EQ(item->m_fMenge, quantity) << c.circuits;
      EXPECT_EQ(item->m_nFlags, 0) << c.circuits;
    }
  }

  tStation b;
  ASSERT_TRUE(WoSt::BuildStation(b, *cat, *Child(cat->root, {0, 1})));
  EXPECT_EQ(b.exploded, 1);  // the 2D name begins with "X_"
  // The refused name leaves the field empty; the serie.pdf that Station A shows is not put in its
  // place.
  EXPECT_TRUE(b.dataSheet.IsEmpty()) << "a data sheet leaving the catalogue folder is refused";
  EXPECT_EQ(b.picture, r ^ L"Bmp\\serie.bmp");
  EXPECT_EQ(WoSt::MaxCircuits(*cat, b), 0);
  CArtikelSet none;
  EXPECT_EQ(WoSt::FloorHeatingArticles(*cat, b, 4, none), 0);  // no manifold sets

  tStation f;
  ASSERT_TRUE(WoSt::BuildStation(f, *cat, *Child(cat->root, {1})));
  EXPECT_EQ(f.type, 1);
  EXPECT_EQ(f.exploded, 0);
  EXPECT_TRUE(f.picture.IsEmpty()) << "a picture with a drive is refused";
  EXPECT_EQ(f.dataSheet, r ^ L"Pdf\\f.pdf");
}

TEST_F(StationCatalogTest, VersionOneTakesCaptionsFromColumnZeroAndTheTypeFromTheBlock) {
  WoSt::tCatalog* cat = Load(L"WOSTV1");
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->version, 1);
  ASSERT_EQ(cat->root.children.GetSize(), 4);
  EXPECT_EQ(Child(cat->root, {0})->caption, CString(L"Kompakt 1"));
  const CString r = cat->info->getStrRootPath();
  struct Case {
    int index;
    bool valid;
    int type;
    int exploded;
  } cases[] = {{0, true, 0, 0}, {1, true, 1, 1}, {3, false, -1, 0}};
  for (const Case& c : cases) {
    tStation st;
    EXPECT_EQ(WoSt::BuildStation(st, *cat, *Child(cat->root, {c.index})), c.valid) << c.index;
    EXPECT_EQ(st.type, c.type) << c.index;
    EXPECT_EQ(st.exploded, c.exploded) << c.index;
    // In this version the data row is the node's own row, while version 2 takes it from a separate
    // key such as DAT_A. It is filled in even for the station at index 3, which is not valid.
    EXPECT_EQ(st.dataRow, Child(cat->root, {c.index})->row) << c.index;
  }
  tStation s1;
  WoSt::BuildStation(s1, *cat, *Child(cat->root, {0}));
  EXPECT_EQ(s1.picture, r ^ L"Bmp\\k1.bmp");
  EXPECT_TRUE(s1.dataSheet.IsEmpty());  // "..\k1.pdf"

  // A station without its heat-exchanger reference says so and is not valid.
  CScriptedDriver script;
  // The answer has to be queued before BuildStation runs. The script is also declared before the
  // scope that uses it, so it is destroyed after that scope.
  script.Answer(IDOK, L"Verweis auf die Tabelle Waermeuebertrager fehlt.");
  CUserInteractionDriverScope use(script);
  tStation s3;
  EXPECT_FALSE(WoSt::BuildStation(s3, *cat, *Child(cat->root, {2})));
  // The field repeats the return value, so code that only holds the station can still see that it
  // is not valid.
  EXPECT_EQ(s3.valid, 0);
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(StationCatalogTest, VersionFourIsRefusedWithItsMessage) {
  CScriptedDriver script;
  // The name in the message is the DisplayName from the catalogue's description, not its key
  // WOSTV4.
  script.Answer(IDOK, L"Der Datensatz Neuere Daten kann in dieser Programmversion nicht verwendet werden.");
  CUserInteractionDriverScope use(script);
  EXPECT_EQ(Load(L"WOSTV4"), nullptr);
  // Load also gives null for a key that is not listed; the used-up answer proves that the refusal
  // was the reason.
  EXPECT_EQ(script.Remaining(), 0u);
}

// Both slash and backslash separate parts of a name, and two dots are refused only as a whole
// part: "..\a.bmp" fails, while "a..b.pdf" is an ordinary file name. A drive letter or a leading
// separator is refused because the name would no longer be relative to the catalogue's folder.
TEST_F(StationCatalogTest, CatalogueFileNamesStayInsideTheirFolder) {
  struct Case {
    const wchar_t* name;
    bool safe;
  } cases[] = {{L"a.bmp", true},      {L"sub\\a.bmp", true}, {L"..\\a.bmp", false},
               {L"a/../../b", false}, {L"C:\\x.pdf", false}, {L"\\\\host\\x", false},
               {L"/etc/x", false},    {L"..", false},        {L"a..b.pdf", true}};
  for (const Case& c : cases) EXPECT_EQ(vxCatalogIsSafeRelativeName(c.name), c.safe) << CStringA(c.name).GetString();
}

}  // namespace
