// The system accessories of a heating installation: the text form and its bad inputs, the lookups,
// the summary and the edit step with an article set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>

#include "HeatHostFixture.h"
#include <netframework/AnlagenZubehoer.h>
#include "netmodel/HzRohr.h"
#include "netmodel/vxNetAnlage.h"

namespace fs = std::filesystem;

namespace {

void AddArticle(AnlagenZubehoer& entry, float quantity, const wchar_t* key, int number) {
  entry.articles.push_back(std::make_unique<AnlagenZubehoerArtikel>());
  entry.articles.back()->quantity = quantity;
  entry.articles.back()->articleKey = key;
  entry.articles.back()->number = number;
}

// Two entries with 2 and 5 articles, texts with the separator in them, read back equal.
TEST(HzAccessories, TextFormRoundTripAndSummary) {
  AnlagenZubehoerListe list;
  AnlagenZubehoer& first = list.findOrAdd(L"HZMAKER", L"Hersteller: Eins");
  AddArticle(first, 0.1f, L"ART:1", 3);
  AddArticle(first, 2.0f, L"ART 2", -1);
  AnlagenZubehoer& second = list.findOrAdd(L"ANDERE", L"Zwei");
  for (int i = 0; i < 5; ++i) AddArticle(second, static_cast<float>(i) + 0.5f, L"B", i);
  EXPECT_EQ(&list.findOrAdd(L"HZMAKER", L"anderer Name"), &first);
  EXPECT_EQ(list.summary(), L"2 Artikel (Hersteller: Eins)\n5 Artikel (Zwei)");

  AnlagenZubehoerListe back;
  ASSERT_TRUE(back.fromString(list.toString()));
  ASSERT_EQ(back.GetSize(), 2);
  for (int e = 0; e < 2; ++e) {
    const AnlagenZubehoer* a = list.GetAt(e);
    const AnlagenZubehoer* b = back.GetAt(e);
    EXPECT_EQ(b->displayName, a->displayName);
    EXPECT_EQ(b->catalogueKey, a->catalogueKey);
    ASSERT_EQ(b->articles.size(), a->articles.size());
    for (size_t i = 0; i < a->articles.size(); ++i) {
      EXPECT_EQ(b->articles[i]->quantity, a->articles[i]->quantity);
      EXPECT_EQ(b->articles[i]->articleKey, a->articles[i]->articleKey);
      EXPECT_EQ(b->articles[i]->number, a->articles[i]->number);
    }
  }

  // Entries without articles go, the others keep their order; an empty list writes only the version.
  list.findOrAdd(L"LEER", L"Leer");
  list.removeEmpty();
  EXPECT_EQ(list.summary(), L"2 Artikel (Hersteller: Eins)\n5 Artikel (Zwei)");
  AnlagenZubehoerListe empty;
  const CString text = empty.toString();
  EXPECT_GE(text.Find(L"VERSION"), 0);
  EXPECT_LT(text.Find(L"HERST"), 0);
  ASSERT_TRUE(back.fromString(text));
  EXPECT_EQ(back.GetSize(), 0);
  EXPECT_EQ(back.summary(), L"");
}

// Texts that are no tree or have no version are refused with an empty list; inside a maker's node
// a leaf of the wrong form ends that node, the next node is read again.
TEST(HzAccessories, BadTexts) {
  struct Case {
    CString text;
    bool read;
    const wchar_t* summary;
  } cases[] = {
      {L"", false, L""},
      {L"kein Baum {", false, L""},
      {L"ANLAGENZUBEHOER { HERST { HST = \"A:K:\"; } }", false, L""},
      {L"ANLAGENZUBEHOER { VERSION = \"1:\"; HERST { DAT = \"1:X:2:\"; HST = \"A:K:\"; } }", true, L""},
      {L"ANLAGENZUBEHOER { VERSION = \"1:\"; HERST { HST = \"A:K:\"; DAT = \"1:X:\"; DAT = \"1:Y:2:\"; } "
       L"HERST { HST = \"B:L:\"; DAT = \"2:Z:3:\"; } }",
       true, L"0 Artikel (A)\n1 Artikel (B)"},
      {L"ANLAGENZUBEHOER { VERSION = \"1:\"; HERST { HST = \"A:\"; DAT = \"1:X:2:\"; } }", true, L""},
      {L"ANLAGENZUBEHOER { VERSION = \"1:\"; HERST { HST = \"A:K:\"; FREMD = \"1:\"; DAT = \"1:X:2:\"; } }", true,
       L"0 Artikel (A)"},
      {L"ANLAGENZUBEHOER { VERSION = \"1:\"; COMMENT = \"" + CString(L'x', AnlagenZubehoerListe::kMaxTextLength) +
           L"\"; }",
       false, L""},
  };
  for (const Case& c : cases) {
    AnlagenZubehoerListe list;
    list.findOrAdd(L"ALT", L"vorher");
    EXPECT_EQ(list.fromString(c.text), c.read) << c.text.Left(80).ToUtf8();
    EXPECT_EQ(list.summary(), c.summary) << c.text.Left(80).ToUtf8();
  }
}

// A catalogue with two articles in a folder of the test: the set editor sees the entry's articles
// and its caption; its answer replaces them; a cancelled edit changes nothing, and an entry left
// empty goes.
class HzAccessoryEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(::testing::TempDir()) / ("hzaccessory_" + std::to_string(::getpid()));
    fs::create_directories(root / "cat");
    fs::create_directories(root / "user");
    ASSERT_EQ(matdbSetFolders(CString((root / "cat").c_str()), CString((root / "user").c_str())), MATDB_OK);
    ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
    for (const wchar_t* key : {L"VENTIL-1", L"PUMPE-2"}) {
      MATHANDLE h = 0;
      ASSERT_EQ(matdbCreateKey(key, h), MATDB_OK);
    }
  }
  void TearDown() override {
    matdbRelease();
    const fs::path built = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data" / "Matdb";
    matdbSetFolders(CString(built.c_str()), CString(built.c_str()));
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
};

TEST_F(HzAccessoryEdit, SetEditorReplacesTheArticles) {
  AnlagenZubehoerListe list;
  AddArticle(list.findOrAdd(L"USER", L"Benutzer"), 2.0f, L"VENTIL-1", 7);
  CString caption;
  int seen = -1;
  const bool confirmed = list.edit(L"USER", L"Benutzer", [&](CArtikelSet& set, const CString& title) {
    caption = title;
    seen = static_cast<int>(set.GetCount());
    POSITION pos = set.GetHeadPosition();
    const CArtikelSetItem* item = set.GetNext(pos);
    EXPECT_EQ(item->m_fMenge, 2.0f);
    EXPECT_EQ(item->m_nFlags, 7);
    EXPECT_EQ(item->m_hArtikel, matdbGetKeyHandle(L"VENTIL-1"));
    set.Add(3.0f, matdbGetKeyHandle(L"PUMPE-2"), 1);
    return true;
  });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(caption, L"Anlagenzubehör");
  EXPECT_EQ(seen, 1);
  ASSERT_EQ(list.GetSize(), 1);
  ASSERT_EQ(list.GetAt(0)->articles.size(), 2u);
  EXPECT_EQ(list.GetAt(0)->articles[1]->articleKey, L"PUMPE-2");
  EXPECT_EQ(list.GetAt(0)->articles[1]->quantity, 3.0f);

  // Cancelled on a new catalogue: nothing kept, the empty entry goes.
  EXPECT_FALSE(list.edit(L"NEU", L"Neu", [](CArtikelSet&, const CString&) { return false; }));
  EXPECT_EQ(list.summary(), L"2 Artikel (Benutzer)");
}

}  // namespace

namespace {
class HzAccessoriesInDrawing : public HeatHostFixture {};
}  // namespace

// The list stored with the installation's first heat source is read back equal by another
// installation with that source, also from the saved and reopened drawing; the cooling network
// keeps its own variable, and an installation without heat source neither reads nor stores.
TEST_F(HzAccessoriesInDrawing, StoredWithTheHeatSourceAndReadBack) {
  const CString handle = addLine(0.0);
  HzRohr source(handle);
  vxNetAnlage anlage;
  anlage.getSources().Add(&source);
  AnlagenZubehoer& entry = anlage.getAdditionalMaterial().findOrAdd(L"HZMAKER", L"Hersteller");
  AddArticle(entry, 2.5f, L"HZM-VS25", 4);
  AddArticle(entry, 1.0f, L"HZM-DS25", 0);
  const CString text = anlage.getAdditionalMaterial().toString();
  ASSERT_TRUE(anlage.storeAdditionalMaterial());

  vxNetAnlage other;
  other.getSources().Add(&source);
  other.loadAdditionalMaterial();
  EXPECT_EQ(other.getAdditionalMaterial().toString(), text);
  ASSERT_TRUE(saveAndReopen());
  HzRohr reopened(handle);
  vxNetAnlage third;
  third.getSources().Add(&reopened);
  third.loadAdditionalMaterial();
  EXPECT_EQ(third.getAdditionalMaterial().toString(), text);
  EXPECT_EQ(third.getAdditionalMaterial().summary(), L"2 Artikel (Hersteller)");

  SetHzNetKind(1);
  third.loadAdditionalMaterial();
  EXPECT_EQ(third.getAdditionalMaterial().GetSize(), 0);
  SetHzNetKind(0);
  vxNetAnlage without;
  EXPECT_FALSE(without.storeAdditionalMaterial());
}
