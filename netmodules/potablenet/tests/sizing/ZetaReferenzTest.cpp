// Zeta values of fittings: the built-in reference families read by hand from
// their tables, the materials' own families and the material tables of
// fittings, on small catalogues and on the shipped copper system.
#include <matdb/ArtikelSet.h>
#include <netframework/RodeVuzeSystem.h>

#include "SizedDrawingFixture.h"
#include "SizingCatalogues.h"
#include "netmodel/BauteilRecords.h"
#include "sizing/ZetaReferenz.h"

namespace {

struct ZetaCase {
  const wchar_t* family;
  const wchar_t* key;
  int dn;
  bool found;
  double zeta;  // determined value
  int source;
};

void Check(CZetaReferenz& ref, MATHANDLE material, const ZetaCase& c) {
  CZetaWert zeta;
  zeta.determined = 99.0;
  zeta.source = CZetaWert::kReference;
  EXPECT_EQ(ref.getZeta(material, c.family, c.key, c.dn, zeta), c.found);
  EXPECT_NEAR(zeta.determined, c.zeta, 1e-6);
  EXPECT_EQ(zeta.source, c.source);
}

TEST(ZetaReferenzTest, BuiltInFamiliesAnswerTheRowAtOrAboveTheDn) {
  const ZetaCase cases[] = {
      {L"RefZeta_Metall", L"TA", 18, true, 1.2, 0},                // the DN 20 row
      {L"RefZeta_Metall", L"TA", 20, true, 1.2, 0},                // exact
      {L"RefZeta_Metall", L"W90", 10, true, 1.7, 0},               // below the first row: DN 12
      {L"RefZeta_Metall", L"RED", 125, true, 0.1, 0},              // above the last row (DN 80)
      {L"RefZeta_Kunststoff", L"WS", 20, true, 6.6, 0},            // its last row is DN 15
      {L"RefZeta_Metall", L"TA", 55, true, 1.0, 0},                // DN 60
      {L"RefZeta_Kunststoff_Schweiss", L"TA", 55, true, 1.2, 0},   // no DN 60: DN 65
      {L"RefZeta_Kunststoff_Schweiss", L"TG", 12, true, 0.01, 0},  // DN 12
      {L"RefZeta_Kunststoff", L"TVD", 100, true, 6.0, 0},
      {L"REFZETA_metall", L"K", 40, true, 0.1, 0},  // case of the family name ignored
      {L"RefZeta_Metall", L"XY", 20, false, 0.0, -1},
      {L"RefZeta_Gusseisen", L"TA", 20, false, 0.0, -1},
  };
  CZetaReferenz ref;
  for (const ZetaCase& c : cases) {
    SCOPED_TRACE(CString(c.family).ToUtf8() + " " + CString(c.key).ToUtf8() + " DN " + std::to_string(c.dn));
    Check(ref, 0, c);
  }
  EXPECT_EQ(ref.keys().GetSize(), 14);
  EXPECT_EQ(ref.keys()[0], CString(L"TA"));
  EXPECT_EQ(ref.keys()[13], CString(L"K"));
}

// Family names are resolved once per spelling: every spelling keeps its family, also beyond those
// remembered, and forgetting the families fills them again on the next question.
TEST(ZetaReferenzTest, FamilyNamesKeepTheirFamilyAcrossSpellingsAndClear) {
  CZetaReferenz ref;
  const ZetaCase metall{L"RefZeta_Metall", L"TA", 20, true, 1.2, 0};
  const ZetaCase kunststoff{L"RefZeta_Kunststoff", L"TA", 20, true, 5.6, 0};
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 20; ++i) {  // 20 unknown spellings, more than are remembered
      const CString unknown = CString(L"RefZeta_") + CString(std::to_wstring(i).c_str());
      Check(ref, 0, {unknown.GetString(), L"TA", 20, false, 0.0, -1});
      Check(ref, 0, metall);
      Check(ref, 0, kunststoff);
    }
    Check(ref, 0, {L"refzeta_KUNSTSTOFF", L"TA", 20, true, 5.6, 0});
    Check(ref, 0, {L"RefZeta_Kunststoff_Schweiss", L"TA", 20, true, 1.4, 0});
    ref.clear();
    EXPECT_EQ(ref.builtInFamily(L"RefZeta_Metall")->size(), 14u);  // filled again after clear
  }
}

TEST(ZetaReferenzTest, AnEnteredValueKeepsItsSourceAndStillGetsTheTableValue) {
  CZetaReferenz ref;
  CZetaWert entered;
  entered.setEingegeben(2.5);
  EXPECT_TRUE(ref.getZeta(0, L"RefZeta_Metall", L"TD", 15, entered));
  EXPECT_NEAR(entered.determined, 0.7, 1e-6);
  EXPECT_EQ(entered.source, CZetaWert::kEntered);
  EXPECT_FALSE(ref.getZeta(0, L"Andere", L"TD", 15, entered));
  EXPECT_EQ(entered.determined, 0.0);
  EXPECT_EQ(entered.source, CZetaWert::kEntered);

  // Source 2 with nothing entered (a value of 0 enters nothing) is no entry.
  CZetaWert none;
  none.setEingegeben(0.0);
  EXPECT_FALSE(ref.getZeta(0, L"Andere", L"TD", 15, none));
  EXPECT_EQ(none.source, CZetaWert::kUnset);
  EXPECT_TRUE(ref.getZeta(0, L"RefZeta_Metall", L"TD", 15, none));
  EXPECT_EQ(none.source, CZetaWert::kReference);
}

// A pipe system with its own zeta family and material tables, one without a
// family and one with only the fitting table.
constexpr const char* kRohrz =
    "readonly\t1\n"
    "table\tStringTable\tT\n"
    "row\tStringTable\tNAME\tRohrz\n"
    "table\tDIN1988.Systeme.SYS_Z.Zeta.TA\tI,D\n"
    "row\tDIN1988.Systeme.SYS_Z.Zeta.TA\tDN15\t15\t0.5\n"
    "row\tDIN1988.Systeme.SYS_Z.Zeta.TA\tDN25\t25\t0.8\n"
    "table\tDIN1988.Systeme.SYS_Z.Zeta.W90\tI,D\n"
    "row\tDIN1988.Systeme.SYS_Z.Zeta.W90\tDN20\t20\t0.25\n"
    "row\tDIN1988.Systeme.SYS_Z.Zeta.W90\tDN32\t32\t\n"  // no zeta: no row
    "row\tDIN1988.Systeme.SYS_Z.Zeta.W90\tDN40\t40\t0.45\n"
    "table\tDIN1988.Systeme.SYS_Z.Zeta.RED\tI,D\n"  // empty
    "table\tDIN1988.Systeme.SYS_Z.Zeta.Abzweige\tF\n"
    "table\tDIN1988.Systeme.SYS_Z.Zeta.Formteile\tF\n"
    "cell\tDIN1988.Systeme.SYS_Z.Zeta.Formteile\tART_B90\t0\t0\tF\t0.7\n"
    "cell\tDIN1988.Systeme.SYS_Z.Zeta.Formteile\tART_B90\t0\t1\tF\t0.9\n"
    "cell\tDIN1988.Systeme.SYS_Z.Zeta.Formteile\tART_RED\t0\t0\tF\t0.2\n"
    "cell\tDIN1988.Systeme.SYS_Z.Zeta.Formteile\tART_RED\t0\t1\tF\t0.4\n"
    "key\tART_T\n"
    "table\tDIN1988.Systeme.SYS_OHNE.Rohr\tT\n"
    "table\tDIN1988.Systeme.SYS_HALB.Zeta.Formteile\tF\n"
    "cell\tDIN1988.Systeme.SYS_HALB.Zeta.Formteile\tART_B90\t0\t0\tF\t0.6\n";

class MaterialZetaTest : public SizingCatalogueTest {
 protected:
  void SetUp() override {
    SizingCatalogueTest::SetUp();
    addCatalogue("ROHRZ", kRohrz);
    openCatalogues();
    GetZetaReferenz().clear();
    sysZ = node(L"ROHRZ", L"DIN1988.Systeme.SYS_Z");
    sysOhne = node(L"ROHRZ", L"DIN1988.Systeme.SYS_OHNE");
    sysHalb = node(L"ROHRZ", L"DIN1988.Systeme.SYS_HALB");
    ASSERT_EQ(matdbSelectCatalog(L"ROHRZ"), MATDB_OK);
  }
  void TearDown() override {
    GetZetaReferenz().clear();
    GetMaterialZetaTabellen()->setMode(0);
    GetMaterialZetaTabellen()->forget();
    SizingCatalogueTest::TearDown();
  }
  MATHANDLE sysZ = 0, sysOhne = 0, sysHalb = 0;
};

TEST_F(MaterialZetaTest, TheMaterialsOwnFamilyComesFirstWhenSwitchedOn) {
  EXPECT_EQ(CZetaReferenz::materialFamilyName(sysZ), CString(L"ROHRZ.DIN1988.Systeme.SYS_Z.Zeta"));
  EXPECT_EQ(CZetaReferenz::materialFamilyName(sysOhne), CString());
  settings().manufacturerZeta = 1;
  struct MaterialCase {
    MATHANDLE material;
    ZetaCase c;
  };
  const MaterialCase cases[] = {
      {sysZ, {L"RefZeta_Metall", L"TA", 20, true, 0.8, 1}},    // own DN 25 row
      {sysZ, {L"RefZeta_Metall", L"TA", 40, true, 0.8, 1}},    // own last row
      {sysZ, {L"RefZeta_Metall", L"W90", 32, true, 0.45, 1}},  // the row without zeta is none
      {sysZ, {L"Andere", L"TA", 15, true, 0.5, 1}},            // own values whatever the family
      {sysZ, {L"RefZeta_Metall", L"RED", 20, true, 1.6, 0}},   // own table empty: reference
      {sysZ, {L"RefZeta_Metall", L"K", 20, true, 0.4, 0}},     // own table missing: reference
      {sysZ, {L"Andere", L"K", 20, false, 0.0, -1}},          {sysOhne, {L"RefZeta_Metall", L"TA", 20, true, 1.2, 0}},
      {0, {L"RefZeta_Metall", L"TA", 20, true, 1.2, 0}},
  };
  for (const MaterialCase& m : cases) {
    SCOPED_TRACE(CString(m.c.key).ToUtf8() + " DN " + std::to_string(m.c.dn));
    Check(GetZetaReferenz(), m.material, m.c);
  }
  settings().manufacturerZeta = 0;
  Check(GetZetaReferenz(), sysZ, {L"RefZeta_Metall", L"TA", 20, true, 1.2, 0});
}

TEST_F(MaterialZetaTest, MaterialTablesFollowTheSwitchAndTheMode) {
  CMaterialZetaTabellen* tables = GetMaterialZetaTabellen();
  ASSERT_EQ(tables, GetMaterialZetaTabellen());
  // Enabled only when the edition offers it and the settings switch it on.
  const struct {
    unsigned char profile;
    int setting;
    bool enabled;
  } switches[] = {{0, 1, false}, {1, 0, false}, {1, 1, true}};
  for (const auto& s : switches) {
    GetModuleProfile().manufacturerZeta = s.profile;
    settings().manufacturerZeta = s.setting;
    tables->takeSettings();
    EXPECT_EQ(tables->isEnabled(), s.enabled) << int(s.profile) << " " << s.setting;
  }

  const MATHANDLE b90 = matdbGetKeyHandle(L"ART_B90"), red = matdbGetKeyHandle(L"ART_RED");
  const MATHANDLE tee = matdbGetKeyHandle(L"ART_T");
  ASSERT_TRUE(b90 && red && tee);
  CArtikelSet set;
  set.Add(1.0f, b90, 0);
  set.Add(2.0f, red, 1);
  set.Add(1.0f, tee, 2);
  CArtikelSet teeOnly;
  teeOnly.Add(1.0f, tee, 0);
  double zeta = -1.0, sum = -1.0;

  tables->setMode(0);
  EXPECT_FALSE(tables->loadForMaterial(sysZ));
  EXPECT_FALSE(tables->getFormteilZeta(b90, zeta));

  tables->setMode(1);
  ASSERT_TRUE(tables->loadForMaterial(sysZ));
  EXPECT_NE(tables->getAbzweigTabelle(), 0u);
  EXPECT_TRUE(tables->getFormteilZeta(b90, zeta));
  EXPECT_NEAR(zeta, 0.7, 1e-6);
  EXPECT_FALSE(tables->getFormteilZeta(tee, zeta));
  EXPECT_TRUE(tables->sumArtikelZeta(set, sum));
  EXPECT_NEAR(sum, 0.9, 1e-6);
  EXPECT_FALSE(tables->sumArtikelZeta(teeOnly, sum));
  EXPECT_FALSE(tables->sumArtikelZeta(CArtikelSet(), sum));

  tables->setMode(2);  // the comparison values
  ASSERT_TRUE(tables->loadForMaterial(sysZ));
  EXPECT_TRUE(tables->getFormteilZeta(b90, zeta));
  EXPECT_NEAR(zeta, 0.9, 1e-6);
  EXPECT_TRUE(tables->sumArtikelZeta(set, sum));
  EXPECT_NEAR(sum, 1.3, 1e-6);

  // Without its branch table a material has no tables; none forgets them.
  EXPECT_FALSE(tables->loadForMaterial(sysHalb));
  EXPECT_FALSE(tables->getFormteilZeta(b90, zeta));
  EXPECT_FALSE(tables->sumArtikelZeta(set, sum));
  ASSERT_TRUE(tables->loadForMaterial(sysZ));
  EXPECT_FALSE(tables->loadForMaterial(0));
  EXPECT_EQ(tables->getFormteilTabelle(), 0u);
}

TEST_F(MaterialZetaTest, ShippedCopperSystemCarriesTheGuideValues) {
  matdbRelease();
  openCatalogues(MATDB_BUILT_DIR);
  const MATHANDLE copper = node(L"NORMROHR", L"DIN1988.Systeme.NORM_CU");
  settings().manufacturerZeta = 1;
  // DIN 1988-3 guide values, the same at every DN; other keys from the reference family.
  const ZetaCase cases[] = {
      {L"RefZeta_Metall", L"TA", 20, true, 1.3, 1},   {L"RefZeta_Metall", L"TVA", 100, true, 0.9, 1},
      {L"RefZeta_Metall", L"TVG", 150, true, 3.0, 1}, {L"RefZeta_Metall", L"W90", 15, true, 0.7, 1},
      {L"RefZeta_Metall", L"W45", 65, true, 0.3, 1},  {L"RefZeta_Metall", L"RED", 20, true, 1.6, 0},
  };
  for (const ZetaCase& c : cases) {
    SCOPED_TRACE(CString(c.key).ToUtf8() + " DN " + std::to_string(c.dn));
    Check(GetZetaReferenz(), copper, c);
  }
}

// The press system AQUAVIA_MV carries its fittings' and tees' zeta values (data/Matdb/AQUAVIA.mmd.txt,
// the DIN 1988-300 plastic and composite values at the fitting's DN): a fitting by its article, a
// set as the sum of its articles' values, a tee of three press-20 ends by its six flow cases.
TEST_F(MaterialZetaTest, ShippedPressSystemCarriesItsFittingAndTeeTables) {
  matdbRelease();
  openCatalogues(MATDB_BUILT_DIR);
  const MATHANDLE press = node(L"AQUAVIA", L"DIN1988.Systeme.AQUAVIA_MV");
  ASSERT_NE(press, 0u);
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  CMaterialZetaTabellen* tables = GetMaterialZetaTabellen();
  tables->setMode(1);
  ASSERT_TRUE(tables->loadForMaterial(press));
  struct Case {
    const wchar_t* article;
    bool found;
    double zeta;
  } const cases[] = {
      {L"AQV-W16", true, 17.3},   // elbow press 16: W90 at DN 12
      {L"AQV-W20", true, 7.4},    // W90 at DN 15
      {L"AQV-K32", true, 5.0},    // coupling press 32: K at DN 25
      {L"AQV-U2016", true, 3.1},  // reducer 20 x 16: RED at its smaller DN 12
      {L"AQV-K40", false, 0.0},   // not in the table: the reference family answers
  };
  for (const Case& c : cases) {
    double zeta = -1.0;
    EXPECT_EQ(tables->getFormteilZeta(matdbGetKeyHandle(c.article), zeta), c.found) << CString(c.article).ToUtf8();
    if (c.found) {
      EXPECT_NEAR(zeta, c.zeta, 1e-6) << CString(c.article).ToUtf8();
    }
  }
  CArtikelSet set;
  set.Add(1.0f, matdbGetKeyHandle(L"AQV-W20"), 0);
  set.Add(2.0f, matdbGetKeyHandle(L"AQV-K20"), 1);
  double sum = 0.0;
  EXPECT_TRUE(tables->sumArtikelZeta(set, sum));
  EXPECT_NEAR(sum, 7.4 + 3.5, 1e-6);  // each article once, whatever its quantity

  // The tee 20 x 20 x 20 (DN 15): TA 8.1, TD 3.6, TG 6.8, TVA 10.0, TVD 23.0, TVG 17.0.
  CRodeVuzeSystem* system = GetRodeVuzeSystem(press, L"AQUAVIA");
  ASSERT_NE(system, nullptr);
  const MATHANDLE end20 = matdbGetKeyHandle(L"PRESS20");
  const ZetaAbzweigRecord* tee = system->FindZetaAbzweig(end20, end20, end20, 0);
  ASSERT_NE(tee, nullptr);
  const float expected[6] = {8.1f, 3.6f, 6.8f, 10.0f, 23.0f, 17.0f};
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(tee->zeta[k], expected[k]) << k;
  ReleaseRodeVuzeSystem(system);
}

}  // namespace

// Before any calculation a holder has mode 0 and no tables; the calculation start sets the mode
// from the switch: on only with the edition's flag and the settings' switch both set.
class ZetaModeOfCalculationTest : public SizedDrawingFixture {
 protected:
  void TearDown() override {
    GetMaterialZetaTabellen()->setMode(0);
    GetMaterialZetaTabellen()->forget();
    SizedDrawingFixture::TearDown();
  }
};

TEST_F(ZetaModeOfCalculationTest, CalculationStartSetsTheModeFromTheSwitch) {
  const CMaterialZetaTabellen fresh;
  EXPECT_EQ(fresh.getMode(), 0);
  EXPECT_EQ(fresh.getAbzweigTabelle(), 0u);
  EXPECT_EQ(fresh.getFormteilTabelle(), 0u);
  EXPECT_FALSE(fresh.isEnabled());
  const struct {
    unsigned char profile;
    int setting;
    int mode;
  } cases[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}};
  for (const auto& c : cases) {
    GetModuleProfile().manufacturerZeta = c.profile;
    settings().manufacturerZeta = c.setting;
    recalculate();
    EXPECT_EQ(GetMaterialZetaTabellen()->getMode(), c.mode) << int(c.profile) << " " << c.setting;
  }
}
