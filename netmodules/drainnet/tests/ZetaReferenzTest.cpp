// The reference zeta values: the defaults, a material design table of a user catalogue with
// plain and reduction rows, the manufacturer flag, the entered record's source, and the loss of
// a branch way worked by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <PipeTab/DimTab.h>
#include <matdb/MatManager.h>
#include <matdb/matdb.h>

#include "DrainHostFixture.h"
#include "drainnet/AWFormteil.h"
#include "drainnet/AwFrameworkUtils.h"
#include "drainnet/CZetaReferenz.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace fs = std::filesystem;

namespace {

// A user catalogue in a folder of its own with the material design table "RefMaterial_TEST":
// "TVA45" with the rows (DN 70: 0.9), (DN 100: 0.7), an empty "TVD45", and "RED" with the rows
// (DN 50: 0.2), (DN 70: 0.3 with the cells DN 50: 0.25 and DN 100: 0.35), a row whose first
// cell has no value, and "W45" with one unreadable row only.
class ZetaCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = fs::temp_directory_path() / ("awzeta_" + std::to_string(::getpid()));
    fs::create_directories(m_root / "cat");
    fs::create_directories(m_root / "user");
    ASSERT_EQ(MATDB_OK, matdbSetFolders(CString((m_root / "cat").c_str()), CString((m_root / "user").c_str())));
    ASSERT_GE(matdbOpenFile(L"USER"), 0);
    ASSERT_EQ(MATDB_OK, matdbSelectCatalog(L"USER"));
    MATHANDLE reference = 0;
    ASSERT_EQ(MATDB_OK, matdbCreateNode(0, L"RefMaterial_TEST", 0, 0, reference));
    const auto table = [&](const wchar_t* name) {
      MATHANDLE t = 0;
      EXPECT_EQ(MATDB_OK, matdbCreateNode(reference, name, MATDB_KIND_TABLE, 0, t));
      return t;
    };
    const auto cell = [](MATHANDLE t, const wchar_t* row, int column, int dn, double value) {
      const MATHANDLE r = CMatManager::GetOrCreateHandle(row);
      EXPECT_EQ(MATDB_OK, matdbWriteCellInt(dn, t, r, 0, column));
      if (value >= 0.0) {
        EXPECT_EQ(MATDB_OK, matdbWriteCellDouble(value, t, r, 1, column));
      }
    };
    const MATHANDLE tva = table(L"TVA45");
    cell(tva, L"Z_70", 0, 70, 0.9);
    cell(tva, L"Z_100", 0, 100, 0.7);
    table(L"TVD45");
    const MATHANDLE red = table(L"RED");
    cell(red, L"R_50", 0, 50, 0.2);
    cell(red, L"R_70", 0, 70, 0.3);
    cell(red, L"R_70", 1, 50, 0.25);
    cell(red, L"R_70", 2, 100, 0.35);
    cell(red, L"R_80", 0, 80, -1.0);  // DN without value: skipped
    const MATHANDLE w45 = table(L"W45");
    cell(w45, L"W_1", 0, 100, -1.0);
    settings.config.manufacturerZeta = 1;
    pipeSystem.m_sRefTab1 = L"RefMaterial_TEST";
  }
  void TearDown() override {
    ReleaseZetaReferenz();
    // The catalogues of the installation again, as the other tests find them.
    matdbRelease();
    const fs::path built = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data" / "Matdb";
    matdbSetFolders(CString(built.c_str()), CString(built.c_str()));
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }

  AwConfigScope settings;
  DimTabClass pipeSystem;

 private:
  fs::path m_root;
};

}  // namespace

// The defaults by code; a code in no table gives false with the determined value 0.
TEST(DrainZetaReferenz, Defaults) {
  AwConfigScope settings;
  CZetaReferenz reference;
  struct Case {
    const wchar_t* code;
    int dn;
    bool found;
    double zeta;
  };
  for (const Case& c : {Case{L"W45", 100, true, 0.4}, Case{L"W90", 100, true, 0.8}, Case{L"ABL", 50, true, 1.0},
                        Case{L"TVA45", 70, true, 0.6}, Case{L"TVD45", 70, true, 0.3}, Case{L"W70", 300, true, 0.6},
                        Case{L"TRS", 1, true, 1.5}, Case{L"XYZ", 100, false, 0.0}}) {
    CZetaWert zeta;
    zeta.determined = 9.0;
    EXPECT_EQ(reference.getZeta(CString(), c.code, zeta, c.dn, -1), c.found) << CString(c.code).ToUtf8();
    EXPECT_NEAR(zeta.determined, c.zeta, 1e-6) << CString(c.code).ToUtf8();
    EXPECT_EQ(zeta.source, c.found ? CZetaWert::kReference : CZetaWert::kUnset);
  }
  // An entered record keeps its source and value; its determined value is still updated.
  CZetaWert entered;
  entered.setEingegeben(0.5);
  ASSERT_TRUE(reference.getZeta(CString(), L"W45", entered, 100, -1));
  EXPECT_EQ(entered.source, CZetaWert::kEntered);
  EXPECT_NEAR(entered.determined, 0.4, 1e-6);
  EXPECT_DOUBLE_EQ(entered.getZeta(), 0.5);
}

// The lookup of a list: the first entry of at least DN1, else the last; one level by DN2.
TEST(DrainZetaReferenz, LookupByDnAndSecondDn) {
  ZetaList list;
  list.push_back(std::make_unique<ZETA>(50, 0.2f));
  auto red = std::make_unique<ZETA_RED>(70, 0.3f);
  red->byDn2.push_back(std::make_unique<ZETA>(50, 0.25f));
  red->byDn2.push_back(std::make_unique<ZETA>(100, 0.35f));
  list.push_back(std::move(red));
  struct Case {
    int dn1, dn2;
    double zeta;
  };
  for (const Case& c : {Case{70, 60, 0.35}, Case{70, -1, 0.3}, Case{70, 0, 0.3}, Case{70, 40, 0.25},
                        Case{70, 150, 0.35}, Case{40, 60, 0.2}, Case{200, -1, 0.3}, Case{60, 100, 0.35}}) {
    double value = -1.0;
    EXPECT_TRUE(LookupZeta(list, c.dn1, c.dn2, value));
    EXPECT_NEAR(value, c.zeta, 1e-6) << c.dn1 << "/" << c.dn2;
  }
  double value = -1.0;
  EXPECT_FALSE(LookupZeta(ZetaList(), 70, -1, value));
  EXPECT_EQ(value, 0.0);
}

// Worked by hand with the material table: a branch of DN 70 gets the branch zeta 0.9 (source 1)
// and the passage zeta 0.3 of the defaults (source 0: the empty list falls back); at 2.5 m/s the
// branch way loses 0.9 × 1000 × 2.5² / 2 = 2812.5 Pa. With the flag off both come from the
// defaults: 0.6 and 0.3.
TEST_F(ZetaCatalogue, MaterialTableAndFlag) {
  CZetaReferenz& reference = GetZetaReferenz();
  CZetaWert branch, passage;
  ASSERT_TRUE(reference.getZeta(&pipeSystem, L"TVA45", branch, 70, -1));
  ASSERT_TRUE(reference.getZeta(&pipeSystem, L"TVD45", passage, 70, -1));
  EXPECT_NEAR(branch.determined, 0.9, 1e-6);
  EXPECT_EQ(branch.source, CZetaWert::kMaterial);
  EXPECT_NEAR(passage.determined, 0.3, 1e-6);
  EXPECT_EQ(passage.source, CZetaWert::kReference);
  EXPECT_NEAR(branch.getZeta() * 1000.0 * 2.5 * 2.5 / 2.0, 2812.5, 1e-3);
  // DN 100 and a DN above every row (the last row).
  CZetaWert zeta;
  ASSERT_TRUE(reference.getZeta(&pipeSystem, L"TVA45", zeta, 100, -1));
  EXPECT_NEAR(zeta.determined, 0.7, 1e-6);
  ASSERT_TRUE(reference.getZeta(&pipeSystem, L"TVA45", zeta, 150, -1));
  EXPECT_NEAR(zeta.determined, 0.7, 1e-6);
  // The reduction table: DN1 70 / DN2 60 takes 0.35, without DN2 0.3, DN1 40 the first row, DN1
  // 200 the last readable row; a table with only unreadable rows falls back to the defaults.
  struct Case {
    const wchar_t* code;
    int dn1, dn2;
    double zeta;
    int32_t source;
  };
  for (const Case& c : {Case{L"RED", 70, 60, 0.35, 1}, Case{L"RED", 70, -1, 0.3, 1}, Case{L"RED", 40, -1, 0.2, 1},
                        Case{L"RED", 200, -1, 0.3, 1}, Case{L"W45", 100, -1, 0.4, 0}, Case{L"W90", 100, -1, 0.8, 0}}) {
    CZetaWert z;
    ASSERT_TRUE(reference.getZeta(&pipeSystem, c.code, z, c.dn1, c.dn2)) << CString(c.code).ToUtf8();
    EXPECT_NEAR(z.determined, c.zeta, 1e-6) << CString(c.code).ToUtf8() << " " << c.dn1 << "/" << c.dn2;
    EXPECT_EQ(z.source, c.source) << CString(c.code).ToUtf8();
  }
  // Flag off, or no material reference: the defaults.
  settings.config.manufacturerZeta = 0;
  ASSERT_TRUE(reference.getZeta(&pipeSystem, L"TVA45", branch, 70, -1));
  ASSERT_TRUE(reference.getZeta(&pipeSystem, L"TVD45", passage, 70, -1));
  EXPECT_NEAR(branch.determined, 0.6, 1e-6);
  EXPECT_NEAR(passage.determined, 0.3, 1e-6);
  EXPECT_EQ(branch.source, CZetaWert::kReference);
  settings.config.manufacturerZeta = 1;
  ASSERT_TRUE(reference.getZeta(nullptr, L"TVA45", branch, 70, -1));
  EXPECT_NEAR(branch.determined, 0.6, 1e-6);
  EXPECT_EQ(branch.source, CZetaWert::kReference);
}

// The branch of a siphonic section with DN 70 at connection 1 and the material table of its pipe
// system: branch way 0.9 (material table), passage 0.3 (defaults, "TVD45" has no rows).
TEST_F(ZetaCatalogue, BranchTakesTheMaterialTable) {
  vxNetTeilstrecke own, branchWay, passage;
  for (vxNetTeilstrecke* s : {&own, &branchWay, &passage}) s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
  branchWay.setFixedNennweite(70, false);
  passage.setFixedNennweite(70, false);
  Abzweig branch{CString()};
  for (int i = 0; i < 3; ++i) branch.addAnschluss(new vxNetAnschluss);
  std::unique_ptr<AwBauteilFrame> at[3] = {Part(AW_ROHR, 2), Part(AW_ROHR, 2), Part(AW_ROHR, 2)};
  vxNetTeilstrecke* sections[3] = {&own, &branchWay, &passage};
  for (int i = 0; i < 3; ++i) {
    branch.setConnectedBauteil(i, at[i].get());
    at[i]->setConnectedBauteil(0, &branch);
    at[i]->setTeilstrecke(sections[i]);
  }
  branch.setTeilstrecke(&own);
  branch.setDimTab(&pipeSystem);
  ASSERT_TRUE(branch.inSiphonicSection());
  branch.calculateZeta();
  EXPECT_NEAR(branch.getBranchZeta().getZeta(), 0.9, 1e-6);
  EXPECT_EQ(branch.getBranchZeta().source, CZetaWert::kMaterial);
  EXPECT_NEAR(branch.getPassageZeta().getZeta(), 0.3, 1e-6);
  EXPECT_EQ(branch.getPassageZeta().source, CZetaWert::kReference);
  EXPECT_NEAR(branchWay.getBranchZeta(), 0.9f, 1e-6);
  EXPECT_NEAR(passage.getBranchZeta(), 0.3f, 1e-6);
}

// The tender text of a pipe article: the table's text with LF line breaks; an article whose own
// text is "RVT-NONE" has none even when the table holds one; without the table none.
TEST_F(ZetaCatalogue, PipeTenderTexts) {
  MATHANDLE articles = 0, texts = 0;
  ASSERT_EQ(MATDB_OK, matdbCreateNode(0, L"Artikel", MATDB_KIND_TABLE, 0, articles));
  const MATHANDLE pipe = CMatManager::GetOrCreateHandle(L"ROHR_DN100");
  const MATHANDLE none = CMatManager::GetOrCreateHandle(L"ROHR_OHNE");
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"PP-Rohr DN 100", articles, pipe, 0, 1));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"RVT-NONE", articles, none, 0, 1));
  EXPECT_EQ(GetRohrVortext(pipe), CString());  // no table yet
  ASSERT_EQ(MATDB_OK, matdbCreateNode(0, L"Rohrvortexte", MATDB_KIND_TABLE, 0, texts));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"Abwasserrohr aus PP,\r\nsteckbar.", texts, pipe, 0, 0));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"Text", texts, none, 0, 0));
  EXPECT_EQ(GetRohrVortext(pipe), CString(L"Abwasserrohr aus PP,\nsteckbar."));
  EXPECT_EQ(GetRohrVortext(none), CString());
  EXPECT_EQ(GetRohrVortext(0), CString());
  for (int index : {0, 8, -1}) EXPECT_TRUE(GetCadColorName(index).IsEmpty()) << index;
  for (int index = 1; index <= 7; ++index) EXPECT_FALSE(GetCadColorName(index).IsEmpty()) << index;
}
