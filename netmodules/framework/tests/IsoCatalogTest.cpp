// The insulation catalogue read from the shipped and the test catalogues:
// order, trade filter, the selection path, dimension lookup, pre-texts, the
// activity store through the drawing and the user material file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "IsoHostFixture.h"
#include "matdb/matdb.h"
#include "netframework/IsoCatalog.h"

namespace {

class IsoCatalogTest : public IsoHostFixture {
 protected:
  IsoManager2K& load(int trade = 3) { return SetUpIsoManager(trade); }

  static IsoDimReihe* series(IsoManager2K& root, const wchar_t* h, const wchar_t* g, const wchar_t* p,
                             const wchar_t* s) {
    IsoBaseObject* node = root.findChild(h, false);
    node = node ? node->findChild(g, false) : nullptr;
    node = node ? node->findChild(p, false) : nullptr;
    return node ? static_cast<IsoDimReihe*>(node->findChild(s, false)) : nullptr;
  }
  static double thicknessFor(IsoDimReihe* s, double da) {
    auto* d = s ? static_cast<IsoDim*>(s->findChildForValue(da)) : nullptr;
    return d ? d->m_thickness : -1.0;
  }
};

TEST_F(IsoCatalogTest, ReadsTheCataloguesOfTheKindAndDropsOneWithoutArticles) {
  IsoManager2K& root = load();
  std::vector<CString> keys;
  for (int i = 0; i < root.getChildCount(); ++i) keys.push_back(root.getChild(i)->m_key);
  // ISOEMPTY's only product has no series with an articles table; the user
  // manufacturer comes last, made sure of after the files.
  EXPECT_EQ(keys, (std::vector<CString>{L"NESY", L"KALMIRO", L"ISOFIX", L"USER"}));
  IsoBaseObject* fix = root.findChild(L"ISOFIX", false);
  EXPECT_EQ(fix->m_name, CString(L"Prüfdämmung GmbH"));
  EXPECT_EQ(fix->m_defaultKey, CString(L"G_B"));
  // Groups by order; a product without articles below it is not created.
  EXPECT_EQ(fix->getChild(0)->m_key, CString(L"G_B"));
  IsoBaseObject* groupB = fix->getChild(0);
  ASSERT_EQ(groupB->getChildCount(), 2);
  EXPECT_EQ(groupB->findChildIndex(L"P_NOSER"), -1);
  // Series by order, dimensions by Da_max.
  IsoBaseObject* all = groupB->findChild(L"P_ALL", false);
  EXPECT_EQ(all->getChild(0)->m_key, CString(L"S2"));
  auto* s1 = static_cast<IsoDimReihe*>(all->findChild(L"S1", false));
  ASSERT_EQ(s1->getChildCount(), 3);
  EXPECT_EQ(s1->getDim(0)->m_daMax, 15);
  EXPECT_EQ(s1->getDim(2)->m_daMax, 28);
  EXPECT_EQ(s1->getDim(2)->m_articleNumber, CString(L"PD-28"));
  EXPECT_DOUBLE_EQ(s1->getDim(2)->m_lambda, 0.04);
  EXPECT_EQ(static_cast<IsoProdukt*>(all)->m_tradeMask, -1);
}

TEST_F(IsoCatalogTest, MissingOrDamagedCatalogueFilesAreNamedAndSkipped) {
  std::ofstream(catalogueFile("KAPUTT"), std::ios::binary) << "das ist keine Materialdatenbank";
  reopenMaterialFiles();
  addCatalogueInfo("KAPUTT", "KAPUTT");
  addCatalogueInfo("FEHLT", "FEHLT");
  driver.Answer(IDOK, L"Stelle 963").Answer(IDOK, L"Stelle 963");
  IsoManager2K& root = load();
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(root.findChild(L"KAPUTT", false), nullptr);
  EXPECT_EQ(root.findChild(L"FEHLT", false), nullptr);
  EXPECT_NE(root.findChild(L"ISOFIX", false), nullptr);
}

// The neutral catalogue against the minimum-insulation table of the
// energy-saving ordinance, lambda 0.035: inner diameter up to 22 mm 20 mm,
// up to 35 mm 30 mm, up to 100 mm equal to the inner diameter, above 100 mm.
TEST_F(IsoCatalogTest, NeutralSeriesFollowTheEnergySavingTable) {
  IsoManager2K& root = load();
  struct Case {
    const wchar_t* product;
    const wchar_t* series;
    double outer;  // copper tube EN 1057, mm
    double expected;
  } cases[] = {
      {L"AxSch", L"100", 15, 20},   {L"AxSch", L"100", 22, 20}, {L"AxSch", L"100", 28, 30},
      {L"AxSch", L"100", 35, 30},   {L"AxSch", L"100", 42, 39}, {L"AxSch", L"100", 54, 50},
      {L"AxSch", L"100", 108, 100}, {L"AxSch", L"50", 28, 15},  {L"AxSch", L"50", 42, 19.5},
      {L"AxSch", L"200", 15, 40},   {L"AxPl", L"200", 54, 100}, {L"AxPl", L"100", 159, 100},
  };
  for (const Case& c : cases) {
    IsoDimReihe* s = series(root, L"NESY", L"PG_NESY", c.product, c.series);
    ASSERT_NE(s, nullptr) << c.product << " " << c.series;
    EXPECT_DOUBLE_EQ(thicknessFor(s, c.outer), c.expected) << c.product << " " << c.series << " da " << c.outer;
    EXPECT_DOUBLE_EQ(static_cast<IsoDim*>(s->findChildForValue(c.outer))->m_lambda, 0.035);
  }
  EXPECT_EQ(static_cast<IsoDim*>(series(root, L"NESY", L"PG_NESY", L"AxPl", L"100")->getChild(0))->m_kind, 1);
}

TEST_F(IsoCatalogTest, TradeMasksFilterProducts) {
  struct Case {
    int trade;
    int tradeChildren;            // of group G_B: P_HZ2 (mask 3), P_ALL (mask -1)
    const wchar_t* defaultTrade;  // its default key names P_HZ2
    const wchar_t* filledGroup;   // G_A holds only P_HZ (mask 3)
  } cases[] = {
      {3, 1, L"P_ALL", L"G_B"},  // drinking water, bit 4
      {1, 2, L"P_HZ2", L"G_A"},  // heating, bit 1
      {2, 2, L"P_HZ2", L"G_A"},  // cooling, bit 2
      {5, 1, L"P_ALL", L"G_B"},  // ventilation, bit 16
  };
  for (const Case& c : cases) {
    IsoManager2K& root = load(c.trade);
    IsoBaseObject* fix = root.findChild(L"ISOFIX", false);
    IsoBaseObject* groupB = fix->findChild(L"G_B", false);
    EXPECT_EQ(groupB->countTradeChildren(), c.tradeChildren) << c.trade;
    EXPECT_EQ(groupB->getDefaultTradeChild()->m_key, CString(c.defaultTrade)) << c.trade;
    // A key that is not a trade product falls back to the default trade child.
    EXPECT_EQ(groupB->findChildByKey(L"P_HZ2")->m_key, CString(c.defaultTrade)) << c.trade;
    // The default group is G_B; when it is asked for an unknown group key
    // and the default has products of the trade, the default is taken.
    fix->m_defaultKey = L"G_A";
    EXPECT_EQ(fix->findChildOrFilledDefault(L"NONE", true)->m_key, CString(c.filledGroup)) << c.trade;
    EXPECT_EQ(fix->findChildOrFilledDefault(L"NONE", false), nullptr);
  }
  // A group without a product of the trade has no trade default at all.
  IsoManager2K& root = load(3);
  IsoBaseObject* groupA = root.findChild(L"ISOFIX", false)->findChild(L"G_A", false);
  EXPECT_EQ(groupA->getDefaultTradeChild(), nullptr);
  EXPECT_EQ(groupA->findChildByKey(L"P_HZ"), nullptr);
  // The remembered product counts among the trade products only.
  auto* groupB = static_cast<IsoProduktGruppe*>(root.findChild(L"ISOFIX", false)->findChild(L"G_B", false));
  const struct {
    const wchar_t* remembered;
    int position;
  } remembered[] = {{L"", -1}, {L"P_ALL", 0}, {L"P_HZ2", 0}, {L"GONE", 0}};
  for (const auto& r : remembered) {
    groupB->m_rememberedProduct = r.remembered;
    EXPECT_EQ(groupB->findRememberedChildPosition(), r.position) << CStringA(r.remembered).GetString();
  }
  EXPECT_EQ(groupB->getChild(-1), nullptr);
  EXPECT_EQ(groupB->getChild(groupB->getChildCount()), nullptr);
  groupB->removeChild(groupB->getChildCount());
  EXPECT_EQ(groupB->getChildCount(), 2);
}

TEST_F(IsoCatalogTest, SelectionPathFallsBackLevelByLevel) {
  IsoManager2K& root = load();
  struct Case {
    const wchar_t* keys;      // manufacturer:group:product:series
    const wchar_t* expected;  // series key and its product, or null
  } cases[] = {
      {L"ISOFIX:G_B:P_ALL:S1", L"P_ALL/S1"},
      {L"ISOFIX:G_B:P_ALL:XX", L"P_ALL/S2"},       // default series
      {L"ISOFIX:G_B:P_HZ2:XX", L"P_ALL/S2"},       // not a drinking-water product: the first trade product
      {L"ISOFIX:G_A:P_HZ:S1", nullptr},            // the group exists but has no drinking-water product
      {L"ISOFIX:XX:P_ALL:S1", L"P_ALL/S1"},        // filled default group
      {L"UNKNOWN:PG_NESY:AxSch:50", L"AxSch/50"},  // default manufacturer NESY
      {L"ISOFIX:G_B:P_ALL:", nullptr},
  };
  for (const Case& c : cases) {
    IsoSelection choice;
    ASSERT_TRUE(choice.fromKeyText(c.keys));
    IsoBaseObject* s = root.findBySelection(&choice);
    if (!c.expected) {
      EXPECT_EQ(s, nullptr) << c.keys;
      continue;
    }
    ASSERT_NE(s, nullptr) << c.keys;
    EXPECT_EQ(s->m_parent->m_key + L"/" + s->m_key, CString(c.expected)) << c.keys;
  }
  // The key text reads back the same four keys.
  IsoSelection a, b;
  a.m_hersteller = L"NESY";
  a.m_gruppe = L"PG_NESY";
  a.m_produkt = L"AxSch";
  a.m_reihe = L"100";
  ASSERT_TRUE(b.fromKeyText(a.toKeyText()));
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(b.fromKeyText(L""));
  EXPECT_EQ(a.getDisplayText(&root), CString(L"Neutral (EnEV): Dämmschlauch, λ = 0,035 (EnEV 100 %)"));
  a.m_hersteller = L"ISOFIX";
  a.m_gruppe = L"G_A";
  a.m_produkt = L"P_HZ";
  EXPECT_EQ(a.getDisplayText(&root), CString(L"unbekannt"));
}

TEST_F(IsoCatalogTest, DimensionForValueSkipsInactiveAndTooSmallOnes) {
  IsoManager2K& root = load();
  IsoDimReihe* s = series(root, L"ISOFIX", L"G_B", L"P_ALL", L"S1");  // 15, 22, 28
  s->getDim(1)->m_active = 0;
  const struct {
    double da;
    int expected;  // Da_max found, 0 none
  } cases[] = {{10, 15}, {15, 15}, {15.1, 28}, {22, 28}, {28, 28}, {28.5, 0}};
  for (const auto& c : cases) {
    auto* d = static_cast<IsoDim*>(s->findChildForValue(c.da));
    EXPECT_EQ(d ? d->m_daMax : 0, c.expected) << c.da;
  }
}

TEST_F(IsoCatalogTest, PreTextComesFromTheNearestLevelThatNamesOne) {
  IsoManager2K& root = load();
  IsoDimReihe* s = series(root, L"ISOFIX", L"G_B", L"P_ALL", L"S1");
  EXPECT_EQ(s->getVortext(), CString(L"Zeile 1\nZeile 2"));
  static_cast<IsoProdukt*>(s->m_parent)->m_vortextKey.Empty();
  EXPECT_EQ(s->getVortext(), CString(L"Gruppentext"));
  static_cast<IsoProduktGruppe*>(s->m_parent->m_parent)->m_vortextKey.Empty();
  EXPECT_EQ(s->getVortext(), CString());
}

TEST_F(IsoCatalogTest, ActiveFlagsSurviveSavingAndReopeningTheDrawing) {
  IsoManager2K& root = load();
  series(root, L"NESY", L"PG_NESY", L"AxSch", L"100")->getDim(1)->m_active = 0;
  series(root, L"ISOFIX", L"G_B", L"P_ALL", L"S1")->getDim(0)->m_active = 0;
  root.m_modified = true;
  ASSERT_TRUE(root.save());
  EXPECT_FALSE(root.m_modified);
  ASSERT_TRUE(saveAndReopen());
  IsoManager2K& again = load();
  EXPECT_EQ(series(again, L"NESY", L"PG_NESY", L"AxSch", L"100")->getDim(1)->m_active, 0);
  EXPECT_EQ(series(again, L"NESY", L"PG_NESY", L"AxSch", L"100")->getDim(0)->m_active, 1);
  EXPECT_EQ(series(again, L"ISOFIX", L"G_B", L"P_ALL", L"S1")->getDim(0)->m_active, 0);
  // One variable per series; the first is the first series of the tree.
  EXPECT_EQ(textVar(L"IsoData2018_3_0").Left(20), CString(L"NESY:PG_NESY:AxSch:5"));
}

TEST_F(IsoCatalogTest, StorePairsAreMatchedByDiameterAndUnknownSeriesAreDropped) {
  const auto kTW = CADWrapper::MODULE_TRINKWASSER;
  // Pairs: 22 off; 30 names no dimension; 35 off; a garbage pair; 54 off.
  cad->storeStringVariable(kTW, L"IsoData2018_3_0", L"NESY:PG_NESY:AxSch:100:22:0:30:0:35:0:x4:0:42:zz:54:0:", 0);
  // A series that is gone: not applied to the product's default series.
  cad->storeStringVariable(kTW, L"IsoData2018_3_1", L"NESY:PG_NESY:AxSch:999:22:0:35:0:42:0:", 0);
  cad->storeStringVariable(kTW, L"IsoData2018_3_2", L"NESY:PG_NESY:AxPl:50:22:0:", 0);
  cad->storeStringVariable(kTW, L"IsoData2018_3_3", L"", 0);
  cad->storeStringVariable(kTW, L"IsoData2018_3_4", L"NESY:PG_NESY:AxPl:100:22:0:", 0);
  IsoManager2K& root = load();
  std::vector<int> flags;
  IsoDimReihe* s = series(root, L"NESY", L"PG_NESY", L"AxSch", L"100");  // 22 35 42 54 64 77 89 max
  for (int i = 0; i < s->getChildCount(); ++i) flags.push_back(s->getDim(i)->m_active);
  EXPECT_EQ(flags, (std::vector<int>{0, 0, 1, 0, 1, 1, 1, 1}));
  EXPECT_EQ(series(root, L"NESY", L"PG_NESY", L"AxPl", L"50")->getDim(0)->m_active, 0);
  // Loading stops at the first empty entry.
  EXPECT_EQ(series(root, L"NESY", L"PG_NESY", L"AxPl", L"100")->getDim(0)->m_active, 1);
}

// The user manufacturer with one group, product, series and two articles.
void AddUserSystem(IsoManager2K& root, const wchar_t* groupKey) {
  IsoBaseObject* user = root.findChild(L"USER", false);
  IsoBaseObject* group = user->addChild();
  group->m_key = groupKey;
  group->m_name = L"Meine Gruppe";
  auto* product = static_cast<IsoProdukt*>(group->addChild());
  product->m_key = MakeUserProductKey(group);
  product->m_name = L"Mein Produkt";
  product->m_tradeMask = -1;
  IsoBaseObject* series = product->addChild();
  series->m_key = MakeUserSeriesKey(product);
  series->m_name = L"Meine Reihe";
  for (int da : {28, 15}) {
    auto* d = static_cast<IsoDim*>(series->addChild());
    d->m_key.Format(L"ART_USER_%d", da);
    d->m_daMax = da;
    d->m_thickness = da / 2.0;
    d->m_lambda = 0.038;
  }
  root.m_modified = root.m_userDataChanged = true;
}

TEST_F(IsoCatalogTest, UserSystemsAreWrittenToTheUserFileAndReadBack) {
  IsoManager2K& root = load();
  IsoBaseObject* user = root.findChild(L"USER", false);
  EXPECT_EQ(MakeUserGroupKey(user), CString(L"PG_USER_41"));
  AddUserSystem(root, L"PG_USER_41");
  ASSERT_TRUE(root.save());
  EXPECT_FALSE(root.m_modified);
  EXPECT_TRUE(root.m_userDataChanged);  // only the modified flag is cleared
  reopenMaterialFiles();
  IsoManager2K& again = load();
  IsoBaseObject* group = again.findChild(L"USER", false)->findChild(L"PG_USER_41", false);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(again.findChild(L"USER", false)->m_name, CString(L"Benutzerdefinierte Dämmungen"));
  IsoBaseObject* product = group->getChild(0);
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->m_key, CString(L"PR_USER_21"));
  auto* s = static_cast<IsoDimReihe*>(product->getChild(0));
  EXPECT_EQ(s->m_key, CString(L"DG_USER_211"));
  ASSERT_EQ(s->getChildCount(), 2);
  EXPECT_EQ(s->getDim(0)->m_daMax, 15);
  EXPECT_DOUBLE_EQ(s->getDim(0)->m_thickness, 7.5);
  EXPECT_DOUBLE_EQ(s->getDim(1)->m_lambda, 0.038);
}

TEST_F(IsoCatalogTest, FailingUserWriteLeavesTheFileAsItWasAndKeepsBothFlags) {
  IsoManager2K& root = load();
  AddUserSystem(root, L"PG_USER_41");
  ASSERT_TRUE(root.save());
  reopenMaterialFiles();
  IsoManager2K& again = load();
  // The second group's table cannot be made (a '.' cannot be part of a
  // table name): the first group, already rewritten, must not be lost.
  AddUserSystem(again, L"PG.BAD");
  driver.Answer(IDOK, L"User-MMD konnte nicht aktualisiert werden");
  EXPECT_FALSE(again.save());
  EXPECT_TRUE(again.m_modified);
  EXPECT_TRUE(again.m_userDataChanged);
  EXPECT_EQ(driver.Remaining(), 0u);
  reopenMaterialFiles();
  IsoManager2K& third = load();
  IsoBaseObject* user = third.findChild(L"USER", false);
  ASSERT_NE(user->findChild(L"PG_USER_41", false), nullptr);
  EXPECT_EQ(user->findChild(L"PG_USER_41", false)->getChild(0)->getChild(0)->getChildCount(), 2);
  EXPECT_EQ(user->findChild(L"PG.BAD", false), nullptr);
}

TEST_F(IsoCatalogTest, ReadOnlyUserFileIsNeverWritten) {
  IsoManager2K& root = load();
  reopenMaterialFiles();
  ASSERT_EQ(::chmod(userFile().c_str(), 0444), 0);
  const std::string before = [&] {
    std::ifstream in(userFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  AddUserSystem(root, L"PG_USER_41");
  driver.Answer(IDOK, L"User-MMD konnte nicht aktualisiert werden");
  EXPECT_FALSE(root.save());
  EXPECT_TRUE(root.m_modified);
  std::ifstream in(userFile(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

}  // namespace
