// Pipe tables in the material database: the shipped standard pipes, user tables written and read
// back, deletion marks, a failed save, new list keys, and a table renamed in the editor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include <matdb/MatManager.h>
#include <matdb/matdb.h>

#include "PipeTab/DimTab.h"
#include "PipeTab/PipeTabDlg.h"
#include "afx/ui/driver.h"

namespace {

namespace fs = std::filesystem;

// Each test works on its own copy of the catalogues in a scratch folder, so nothing it saves
// reaches the built files. The database is reached through free functions and so is shared by the
// whole process: SetUp opens it on the folder, Reopen closes and opens it again so that the next
// load must come from what was stored, and TearDown releases it.
class DimTabStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps test processes running at the same time out of each other's
    // folders.
    root = fs::temp_directory_path() / ("pipetab_store_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run with the same process id has to go first, because copy_file
    // throws when its target exists.
    fs::remove_all(root);
    fs::create_directories(root / "cat");
    fs::create_directories(root / "user");
    for (const char* name : {"NORMROHR.mmd", "AQUAVIA.mmd"})
      fs::copy_file(fs::path(MATDB_BUILT_DIR) / name, root / "cat" / name);
    Open();
  }
  void TearDown() override {
    // Released before the folders are deleted, so that the database is not left open on files that
    // are gone.
    matdbRelease();
    fs::remove_all(root);
  }
  void Open() {
    // A failed ASSERT leaves only this helper. Called from SetUp it still keeps the test body from
    // running; called through Reopen inside a test, the test goes on.
    ASSERT_EQ(MATDB_OK, matdbSetFolders(CString((root / "cat").c_str()), CString((root / "user").c_str())));
  }
  void Reopen() {
    ASSERT_EQ(MATDB_OK, matdbRelease());
    Open();
  }

  // A drinking-water buffer of the catalogue's tables; answers the load's result.
  static bool Load(DimTabBufferClass& buf, const wchar_t* catalogue = L"NORMROHR") {
    // Medium and catalogue have to be set before the load, which depends on both. Tables of the
    // user catalogue are loaded along with those of the named one.
    buf.Set1988();
    buf.SetKatalog(catalogue);
    return buf.LoadTabellen();
  }

  // The layout of the pipe tables in the user catalogue.
  static void PrepareUserCatalogue(bool withSystems = true) {
    // The tables and nodes below are created in whichever catalogue is selected, so this comes
    // first.
    ASSERT_EQ(MATDB_OK, matdbSelectCatalog(L"USER"));
    MATHANDLE st = 0, data = 0, list = 0, medium = 0, systeme = 0;
    const int text[] = {MATDB_COL_TEXT};
    ASSERT_EQ(MATDB_OK, matdbCreateTable(0, L"StringTable", MATDB_KIND_TABLE, text, 1, L"", st));
    // The NAME row is the catalogue's display name: it comes back as m_sKatalogDisplay and is the
    // entry the editor test chooses in the catalogue list.
    ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"Benutzerdefiniert", st, CMatManager::GetOrCreateHandle(L"NAME"), 0, 0));
    const int dataLayout[] = {MATDB_COL_HANDLE, MATDB_COL_INT,  MATDB_COL_REAL, MATDB_COL_REAL,
                              MATDB_COL_INT,    MATDB_COL_INT,  MATDB_COL_TEXT, MATDB_COL_HANDLE,
                              MATDB_COL_HANDLE, MATDB_COL_REAL, MATDB_COL_REAL};
    ASSERT_EQ(MATDB_OK, matdbCreateTable(0, L"Rohrdaten", MATDB_KIND_TABLE, dataLayout, 11, L"", data));
    int listLayout[16];
    // Starts with 16 real columns and then overrides some: 0 and 1 become text, 3, 4, 5 and 15
    // integers, which leaves 2 and 6 to 14 real.
    for (int& c : listLayout) c = MATDB_COL_REAL;
    listLayout[0] = listLayout[1] = MATDB_COL_TEXT;
    listLayout[3] = listLayout[4] = listLayout[5] = listLayout[15] = MATDB_COL_INT;
    ASSERT_EQ(MATDB_OK, matdbCreateTable(0, L"RohrListe", MATDB_KIND_TABLE, listLayout, 16, L"", list));
    ASSERT_EQ(MATDB_OK, matdbCreateNode(0, L"DIN1988", MATDB_KIND_TABLE, 0, medium));
    // Without this node SaveTabellen fails, which the failed-save test relies on.
    if (withSystems) {
      ASSERT_EQ(MATDB_OK, matdbCreateNode(medium, L"Systeme", MATDB_KIND_TABLE, 0, systeme));
    }
    ASSERT_EQ(MATDB_OK, matdbFlush(1));
  }

  // Builds a new, equal table on each call, so a second call can serve as the expected value for a
  // stored one. The caller owns the result until it passes it to a buffer's Add; the tests don't
  // delete it after that.
  static DimTabClass* UserTable() {
    auto* t = new DimTabClass;
    t->m_sName = L"PE-X 16";
    t->m_sSystem = L"Eigenes System";
    t->m_sSystemDisplay = L"Eigenes System";
    t->m_sKatalogKey = L"USER";
    t->m_sKatalog = L"Benutzerdefiniert";
    t->m_sKurzbez = L"PEX";
    t->m_fRauhigkeit = 0.007f;
    t->m_fDicke = 2.2f;
    t->m_fGewicht = 0.5f;
    t->m_fRauhKoeff = 1.25f;
    t->m_nUsage = 0x30;
    t->m_nFarbe = 4711;
    t->m_nId = 9;
    t->m_nRohrtyp = 1;
    t->m_sRefTab1 = L"Bezug A";
    const struct {
      int dn;
      double da, di;
      const wchar_t* name;
      uint32_t flags;
    } sizes[] = {{12, 16, 11.6, L"16 x 2,2", 0x2 | 0x40000000},
                 {15, 20, 14.4, L"20 x 2,8", 0x3},
                 {20, 25, 18.0, L"25 x 3,5", 0x2}};
    for (const auto& s : sizes) {
      auto* d = new SDim;
      d->DN = s.dn;
      d->da = s.da;
      d->di = s.di;
      d->armatur = s.dn;
      d->name = s.name;
      // Strips the deletion mark, so the first size starts with flags 0x2 and all three sizes are
      // written.
      d->flags = s.flags & ~0x40000000u;
      d->fFurther1 = 0.25f;
      t->Add(d);
    }
    return t;
  }

  // Returns the first match or null. The walk uses the position kept inside the buffer, so calling
  // this within another AnfangTab/NextTab loop over the same buffer would disturb that loop.
  static DimTabClass* Find(DimTabBufferClass& buf, const wchar_t* cat, const wchar_t* name) {
    for (DimTabClass* t = buf.AnfangTab(); t; t = buf.NextTab())
      if (t->m_sKatalogKey == cat && t->m_sName == name) return t;
    return nullptr;
  }

  fs::path root;
};

TEST_F(DimTabStorageTest, LoadsTheShippedStandardPipes) {
  DimTabBufferClass buf;
  EXPECT_TRUE(Load(buf));
  ASSERT_EQ(5, buf.GetAnzahl());  // the user catalogue is still empty
  DimTabClass* cu = Find(buf, L"NORMROHR", L"Cu-Rohr");
  ASSERT_NE(nullptr, cu);
  EXPECT_EQ(CString(L"Normrohre"), cu->m_sKatalogDisplay);
  EXPECT_EQ(CString(L"Kupferrohr EN 1057"), cu->m_sSystemDisplay);
  EXPECT_EQ(CString(L"NORM_CU"), cu->m_sSystem);
  EXPECT_EQ(cu, buf.GetDefaultStarr());
  // The parts are catalogue display name, medium node, system key, table name and catalogue key,
  // joined by '#'.
  EXPECT_EQ(CString(L"Normrohre#DIN1988#NORM_CU#Cu-Rohr#NORMROHR"), buf.GetDefaultStarrDlg());
  EXPECT_EQ(Find(buf, L"NORMROHR", L"MV-Rohr PE-RT/Al/PE-RT"), buf.GetDefaultFlexibel());
  EXPECT_EQ(11, cu->GetAnzahl());
  EXPECT_FLOAT_EQ(0.0015f, cu->m_fRauhigkeit);
  // EN 1057: 28 x 1.5 has the inner diameter 25 mm.
  SDim out;
  EXPECT_EQ(25, cu->Dimensioniere(3, &out, 22, 1));
  EXPECT_DOUBLE_EQ(28.0, out.da);
  EXPECT_DOUBLE_EQ(25.0, out.di);
  EXPECT_EQ(CString(L"28 x 1,5"), out.name);
  // EN 10255 medium series: DN 25 is 33.7 x 3.2, inner 27.3 mm.
  DimTabClass* st = Find(buf, L"NORMROHR", L"Gewinderohr M");
  ASSERT_NE(nullptr, st);
  // The result is the DN and not the inner diameter: here it is 25 while di is 27.3. For the
  // copper pipe above both happen to be 25.
  EXPECT_EQ(25, st->Dimensioniere(3, &out, 25, 1));
  EXPECT_DOUBLE_EQ(27.3, out.di);
  // Tables come in the order of their ids.
  int previous = -1;
  // Starting at -1 lets an id of 0 pass, and the strict comparison also rejects two tables with
  // the same id.
  for (DimTabClass* t = buf.AnfangTab(); t; t = buf.NextTab()) {
    EXPECT_LT(previous, t->m_nId);
    previous = t->m_nId;
  }
  // Key texts through the selected catalogue's text table.
  CString text = L"NORM_ST";
  EXPECT_TRUE(buf.TranslateName(text));
  EXPECT_EQ(CString(L"Stahlrohr verzinkt EN 10255"), text);
  // A key without a row still counts as success and stays unchanged; only an empty text answers
  // false.
  text = L"unbekannt";
  EXPECT_TRUE(buf.TranslateName(text));
  EXPECT_EQ(CString(L"unbekannt"), text);
  text.Empty();
  EXPECT_FALSE(buf.TranslateName(text));
  // A catalogue without the medium's node adds nothing.
  DimTabBufferClass gas;
  gas.SetGas();
  gas.SetKatalog(L"NORMROHR");
  // A missing medium node is no error: the load answers true with zero tables.
  EXPECT_TRUE(gas.LoadTabellen());
  EXPECT_EQ(0, gas.GetAnzahl());
  // Heating sees the heating tables of the same catalogue.
  DimTabBufferClass heat;
  heat.SetHeizung();
  heat.SetKatalog(L"NORMROHR");
  heat.LoadTabellen();
  EXPECT_EQ(4, heat.GetAnzahl());
}

TEST_F(DimTabStorageTest, UserTableWrittenReopenedAndReadBackIsIdentical) {
  PrepareUserCatalogue();
  {
    DimTabBufferClass buf;
    Load(buf);
    buf.Add(UserTable());
    // A maker's table changed in memory is never written.
    Find(buf, L"NORMROHR", L"Cu-Rohr")->GetDimNr(0)->name = L"verändert";
    buf.SetModified();
    ASSERT_TRUE(buf.SaveTabellen());
    EXPECT_EQ(0, buf.IsModified());
    // The list key is empty-handed work of the save: UserTable sets none, and the first free one
    // is RL01.
    EXPECT_EQ(CString(L"RL01"), Find(buf, L"USER", L"PE-X 16")->m_sListKey);
  }
  // The first buffer has already gone out of scope here, so no table of it outlives the release of
  // the database.
  Reopen();
  DimTabBufferClass buf;
  Load(buf);
  EXPECT_EQ(6, buf.GetAnzahl());
  EXPECT_EQ(CString(L"12 x 1"), Find(buf, L"NORMROHR", L"Cu-Rohr")->GetDimNr(0)->name);
  DimTabClass* t = Find(buf, L"USER", L"PE-X 16");
  ASSERT_NE(nullptr, t);
  std::unique_ptr<DimTabClass> expected(UserTable());
  EXPECT_EQ(expected->m_sSystem, t->m_sSystem);
  EXPECT_EQ(CString(L"Benutzerdefiniert"), t->m_sKatalogDisplay);
  EXPECT_EQ(expected->m_sKurzbez, t->m_sKurzbez);
  EXPECT_EQ(CString(L"RL01"), t->m_sListKey);
  // These compare exactly, without a float tolerance: storing and reading must not change a value.
  EXPECT_EQ(expected->m_fRauhigkeit, t->m_fRauhigkeit);
  EXPECT_EQ(expected->m_fDicke, t->m_fDicke);
  EXPECT_EQ(expected->m_fGewicht, t->m_fGewicht);
  EXPECT_EQ(expected->m_fRauhKoeff, t->m_fRauhKoeff);
  EXPECT_EQ(expected->m_nUsage, t->m_nUsage);
  EXPECT_EQ(expected->m_nFarbe, t->m_nFarbe);
  EXPECT_EQ(expected->m_nId, t->m_nId);
  EXPECT_EQ(expected->m_nRohrtyp, t->m_nRohrtyp);
  EXPECT_EQ(expected->m_sRefTab1, t->m_sRefTab1);
  EXPECT_EQ(1, t->m_nRefFlag1);  // written as 1 for a new table
  ASSERT_EQ(expected->GetAnzahl(), t->GetAnzahl());
  // Both tables keep their own position, so they can be walked in step. The count check before it
  // ensures that neither list ends early and hides missing sizes.
  for (SDim *e = expected->AnfangDim(), *a = t->AnfangDim(); e && a; e = expected->NextDim(), a = t->NextDim()) {
    SCOPED_TRACE(e->DN);
    EXPECT_EQ(e->name, a->name);
    EXPECT_EQ(e->DN, a->DN);
    EXPECT_EQ(e->da, a->da);
    EXPECT_EQ(e->di, a->di);
    EXPECT_EQ(e->armatur, a->armatur);
    EXPECT_EQ(e->flags, a->flags);
    EXPECT_EQ(e->fFurther1, a->fFurther1);
    CString key;
    matdbGetKeyText(a->hKey, key);
    CString expectedKey;
    // A size's row key is the list key, '!' and the DN, here RL01!12, RL01!15 and RL01!20.
    expectedKey.Format(L"RL01!%d", e->DN);
    EXPECT_EQ(expectedKey, key);
  }

  // A second save writes a new table under the next free list key and
  // removes a size marked for deletion.
  auto* second = UserTable();
  second->m_sName = L"PE-X 20";
  buf.Add(second);
  // Index 1 is DN 15. After the save DN 12 and DN 20 remain, so index 1 is then DN 20.
  t->GetDimNr(1)->flags |= 0x40000000;
  ASSERT_TRUE(buf.SaveTabellen());
  EXPECT_EQ(CString(L"RL02"), second->m_sListKey);
  EXPECT_EQ(2, t->GetAnzahl());
  Reopen();
  DimTabBufferClass again;
  Load(again);
  ASSERT_NE(nullptr, Find(again, L"USER", L"PE-X 20"));
  ASSERT_EQ(2, Find(again, L"USER", L"PE-X 16")->GetAnzahl());
  EXPECT_EQ(20, Find(again, L"USER", L"PE-X 16")->GetDimNr(1)->DN);
}

TEST_F(DimTabStorageTest, TableMarkedForDeletion) {
  PrepareUserCatalogue();
  DimTabBufferClass buf;
  Load(buf);
  DimTabClass* never = UserTable();  // marked before it was ever written
  never->m_nUsage |= 0x40000000;
  buf.Add(never);
  DimTabClass* written = UserTable();
  // Needs a name of its own, since Find tells the two tables apart by catalogue key and name only.
  written->m_sName = L"Weg";
  buf.Add(written);
  ASSERT_TRUE(buf.SaveTabellen());
  EXPECT_EQ(7, buf.GetAnzahl());  // the never-written one stays in the buffer
  EXPECT_EQ(never, Find(buf, L"USER", L"PE-X 16"));
  written->m_nUsage |= 0x40000000;
  ASSERT_TRUE(buf.SaveTabellen());
  EXPECT_EQ(6, buf.GetAnzahl());
  EXPECT_EQ(nullptr, Find(buf, L"USER", L"Weg"));
  Reopen();
  DimTabBufferClass again;
  Load(again);
  // Only the five shipped tables are left: one user table was removed by the second save, the
  // other never reached the catalogue.
  EXPECT_EQ(5, again.GetAnzahl());
}

TEST_F(DimTabStorageTest, FailedSaveKeepsTheModifiedFlag) {
  PrepareUserCatalogue(false);  // no "Systeme" node in the user catalogue
  DimTabBufferClass buf;
  Load(buf);
  buf.Add(UserTable());
  buf.SetModified();
  EXPECT_FALSE(buf.SaveTabellen());
  // The flag is cleared only by a successful save, so the changes still count as unsaved.
  EXPECT_EQ(1, buf.IsModified());
}

TEST_F(DimTabStorageTest, NewListKeySkipsKeysInUse) {
  PrepareUserCatalogue();
  ASSERT_EQ(MATDB_OK, matdbSelectCatalog(L"USER"));
  // Registering the key is enough to make it count as used, even with no table stored under it;
  // the new table therefore gets RL02.
  ASSERT_NE(0u, CMatManager::GetOrCreateHandle(L"RL01"));
  DimTabBufferClass buf;
  Load(buf);
  DimTabClass* t = UserTable();
  buf.Add(t);
  ASSERT_TRUE(buf.SaveTabellen());
  EXPECT_EQ(CString(L"RL02"), t->m_sListKey);
}

// Renaming a stored user table in the editor writes its display text into
// the user catalogue's text table: after saving and reopening the editor
// shows the new name; the table keeps its node name, the maker's texts stay.
TEST_F(DimTabStorageTest, EditorRenameIsKeptInTheCatalogue) {
  PrepareUserCatalogue();
  {
    DimTabBufferClass buf;
    Load(buf);
    buf.Add(UserTable());
    ASSERT_TRUE(buf.SaveTabellen());
  }
  constexpr int kMat = CPipeTabDlg::IDC_MATERIAL;
  // The first round renames a table that still shows its node name, the second one that already
  // has a display text, so replacing a text is covered too.
  for (const wchar_t* shown : {L"PE-X Eigen", L"PE-X Eigen 2"}) {
    SCOPED_TRACE(CString(shown).GetString());
    Reopen();
    DimTabBufferClass buf;
    Load(buf);
    buf.SetDialogMode(0x3 | 0x40 | 0x200);
    ASSERT_EQ(MATDB_OK, matdbSelectCatalog(L"USER"));
    CScriptedDriver user;
    // The scope has to be active before the dialog opens, because the dialog's input comes from
    // this driver.
    CUserInteractionDriverScope scope(user);
    const CString before = CString(shown) == L"PE-X Eigen" ? CString(L"PE-X 16 | PEX") : CString(L"PE-X Eigen | PEX");
    // The steps are only queued here and run inside PipeTabDlg below. Switching to the other
    // catalogue and back makes the editor fill its list anew, so the last check doesn't just see
    // the edited cell.
    user.Choose(CPipeTabDlg::IDC_KATALOG, L"Benutzerdefiniert")
        .Do([&](CWnd& w) { EXPECT_NE(-1, AfxSnapshot(&w, kMat).Find(before)) << AfxSnapshot(&w, kMat).GetString(); },
            L"stored name")
        .EditCell(kMat, 0, 1, shown)
        .Choose(CPipeTabDlg::IDC_KATALOG, L"Normrohre")
        .Do([](CWnd& w) { EXPECT_NE(-1, AfxSnapshot(&w, kMat).Find(L"Cu-Rohr")) << AfxSnapshot(&w, kMat).GetString(); },
            L"maker's names")
        .Choose(CPipeTabDlg::IDC_KATALOG, L"Benutzerdefiniert")
        .Do(
            [&](CWnd& w) {
              EXPECT_NE(-1, AfxSnapshot(&w, kMat).Find(CString(shown) + L" | PEX"))
                  << AfxSnapshot(&w, kMat).GetString();
            },
            L"new name")
        .Press(IDOK);
    ASSERT_EQ(1, buf.PipeTabDlg(nullptr, nullptr, nullptr, nullptr));
    // Steps left over would mean that the dialog closed early and some checks above never ran.
    EXPECT_EQ(0u, user.Remaining());
    EXPECT_EQ(1, buf.IsModified());
    ASSERT_TRUE(buf.SaveTabellen());
    // The table is still found under its old name, as the rename changes only the display text.
    EXPECT_NE(nullptr, Find(buf, L"USER", L"PE-X 16"));
  }
  Reopen();
  DimTabBufferClass buf;
  Load(buf, L"USER");
  // Exactly one table: two renames added no copy, and naming the user catalogue itself doesn't
  // load its table twice.
  ASSERT_EQ(1, buf.GetAnzahl());
  EXPECT_EQ(CString(L"PE-X 16"), buf.AnfangTab()->m_sName);
}

}  // namespace
