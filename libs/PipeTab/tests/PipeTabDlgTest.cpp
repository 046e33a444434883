// The pipe-table editor through the scripted user, on a buffer of four
// drinking-water tables (two user tables and a user hose, one maker's
// table): pages, selection mode, deleting, new rows, refused values and the
// checks of OK; page names from the catalogue and the edition; the size
// columns of ventilation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <corebase/Localizer.h>
#include <matdb/MatManager.h>
#include <matdb/matdb.h>

#include "PipeTab/PipeTabDlg.h"
#include "afx/ui/driver.h"

namespace {

constexpr int kMat = CPipeTabDlg::IDC_MATERIAL;
constexpr int kSizes = CPipeTabDlg::IDC_SIZES;

class PipeTabDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable user catalogue: the editor refuses edits while the database is read-only.
    root = std::filesystem::temp_directory_path() / ("pipetab_dlg_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root / "cat");
    std::filesystem::create_directories(root / "user");
    ASSERT_EQ(MATDB_OK, matdbSetFolders(CString((root / "cat").c_str()), CString((root / "user").c_str())));
    ASSERT_EQ(MATDB_OK, matdbSelectCatalog(L"USER"));
    ASSERT_FALSE(matdbIsReadOnly());
    buf.Set1988();
    // Drinking water: rigid 0x20 (default 0x10), flexible 0x80 (default 0x40).
    kupfer = Add(L"USER", L"Eigenes System", L"Kupfer", L"CU", 0x30);
    stahl = Add(L"USER", L"Eigenes System", L"Stahl", L"ST", 0x20);
    pex = Add(L"USER", L"Eigenes System", L"PE-X", L"PEX", 0xC0);
    norm = Add(L"NORM", L"Normrohr", L"DIN 2440", L"GEW", 0x20);
    buf.SetDefaultStarrDlg(Text(kupfer));
    buf.SetDefaultFlexibelDlg(Text(pex));
  }
  DimTabClass* Add(const wchar_t* cat, const wchar_t* system, const wchar_t* name, const wchar_t* kurz,
                   uint32_t usage) {
    auto* t = new DimTabClass;
    t->m_sKatalogKey = cat;
    t->m_sKatalog = CString(cat) == L"USER" ? L"Benutzerdefiniert" : L"Normrohre";
    t->m_sSystem = system;
    t->m_sName = name;
    t->m_sKurzbez = kurz;
    t->m_fRauhigkeit = 0.0015f;
    t->m_fRauhKoeff = 100;
    t->m_nUsage = usage;
    auto* d = new SDim;
    d->name = L"15x1";
    d->DN = 12;
    d->di = 13;
    d->da = 15;
    d->armatur = 15;
    d->flags = 0x2;
    t->Add(d);
    buf.Add(t);
    return t;
  }
  void TearDown() override {
    matdbRelease();
    std::filesystem::remove_all(root);
  }
  CString Text(const DimTabClass* t) const { return t->getPipeSystem(buf.GetMediumKey()).ToString(); }
  static CString Grid(CWnd& w, int id) { return AfxSnapshot(&w, id); }
  std::filesystem::path root;
  DimTabBufferClass buf;
  DimTabClass *kupfer = nullptr, *stahl = nullptr, *pex = nullptr, *norm = nullptr;
  CScriptedDriver user;
};

// Only the flexible page: the single tab is that page, listing the hose.
TEST_F(PipeTabDlgTest, OneTabIsTheFlexiblePage) {
  buf.SetDialogMode(0x2 | 0x80 | 0x200);
  CUserInteractionDriverScope scope(user);
  user.Do(
          [](CWnd& w) {
            const CString tab = AfxSnapshot(&w, CPipeTabDlg::IDC_TAB);
            EXPECT_NE(-1, tab.Find(L"* flexible Leitungen")) << tab.GetString();
            EXPECT_EQ(-1, tab.Find(L"starre")) << tab.GetString();
            const CString grid = Grid(w, kMat);
            EXPECT_NE(-1, grid.Find(L"PE-X | PEX")) << grid.GetString();
            EXPECT_EQ(-1, grid.Find(L"Kupfer")) << grid.GetString();
          },
          L"one tab")
      .Press(IDCANCEL);
  EXPECT_EQ(2, buf.PipeTabDlg(nullptr, nullptr, nullptr, nullptr));
}

// Selection mode: each page starts from its current system even when a
// default exists; OK hands the chosen row back.
TEST_F(PipeTabDlgTest, SelectionModeStartsFromTheCurrentSystem) {
  buf.SetDialogMode(0x3 | 0x800);
  buf.SetInitSelStarrDlg(Text(stahl));
  CUserInteractionDriverScope scope(user);
  user.Do(
          [](CWnd& w) {
            const CString grid = Grid(w, kMat);
            EXPECT_NE(-1, grid.Find(L"* 1: Stahl")) << grid.GetString();
            EXPECT_EQ(-1, grid.Find(L"Aktiv")) << grid.GetString();  // hidden in selection mode
            EXPECT_NE(-1, grid.Find(L"Kupfer<ro> | CU<ro> | 0.0015<ro>")) << grid.GetString();
          },
          L"current")
      .Click(kMat, 0, 1)
      .Press(IDOK);
  ASSERT_EQ(1, buf.PipeTabDlg(nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(Text(kupfer), buf.GetSelStarrDlg());
}

// The page's default table cannot be deleted; another user table can; a
// maker's table cannot.
TEST_F(PipeTabDlgTest, DeletingTables) {
  buf.SetDialogMode(0x3 | 0x40 | 0x200);
  CUserInteractionDriverScope scope(user);
  user.Click(kMat, 0, 1)
      .KeyTo(kMat, VK_F6)
      .Answer(IDOK, L"kann nicht gelöscht werden")
      .Click(kMat, 1, 1)
      .KeyTo(kMat, VK_F6)
      .Do([](CWnd& w) { EXPECT_EQ(-1, Grid(w, kMat).Find(L"Stahl")) << Grid(w, kMat).GetString(); }, L"gone")
      .Choose(CPipeTabDlg::IDC_KATALOG, L"Normrohre")
      .Click(kMat, 0, 1)
      .KeyTo(kMat, VK_F6)
      .Do([](CWnd& w) { EXPECT_NE(-1, Grid(w, kMat).Find(L"DIN 2440")) << Grid(w, kMat).GetString(); }, L"kept")
      .Press(IDOK);
  ASSERT_EQ(1, buf.PipeTabDlg(nullptr, nullptr, nullptr, nullptr));
  EXPECT_TRUE(stahl->m_nUsage & PipeTabBits::kDelete);
  EXPECT_FALSE(kupfer->m_nUsage & PipeTabBits::kDelete);
  EXPECT_FALSE(norm->m_nUsage & PipeTabBits::kDelete);
  EXPECT_EQ(1, buf.IsModified());
}

// A new row left without a name disappears when the cursor leaves it; one
// with name and short designation but no sizes stops OK.
TEST_F(PipeTabDlgTest, NewRowsAndOkWithoutSizes) {
  buf.SetDialogMode(0x3 | 0x40 | 0x200);
  CUserInteractionDriverScope scope(user);
  user.Click(kMat, 2, 1)
      .KeyTo(kMat, VK_F5)
      .Do([](CWnd& w) { EXPECT_NE(-1, Grid(w, kMat).Find(L"* 2: [ ] |  |  | 0.0000")) << Grid(w, kMat).GetString(); },
          L"new")
      .Click(kMat, 0, 1)
      .Do(
          [](CWnd& w) {
            const CString grid = Grid(w, kMat);
            EXPECT_EQ(-1, grid.Find(L"2: [ ]")) << grid.GetString();
            EXPECT_NE(-1, grid.Find(L"+ 2: (new row)")) << grid.GetString();
          },
          L"vanished")
      .Click(kMat, 2, 1)
      .KeyTo(kMat, VK_F5)
      .EditCell(kMat, 2, 1, L"Edel.stahl")
      .EditCell(kMat, 2, 2, L"VA")
      .EditCell(kMat, 2, 3, L"0,0015")
      .Press(IDOK)
      .Answer(IDOK, L"Unvollständige Dimensionsangaben!\nEdel,stahl\nVA")
      .Click(kSizes, 0, 1)
      .KeyTo(kSizes, VK_F5)
      .EditCell(kSizes, 0, 1, L"20")
      .EditCell(kSizes, 0, 2, L"20,4")
      .EditCell(kSizes, 0, 3, L"25")
      .EditCell(kSizes, 0, 4, L"25x2,3")
      .EditCell(kSizes, 0, 5, L"20")
      .Press(IDOK);
  ASSERT_EQ(1, buf.PipeTabDlg(nullptr, nullptr, nullptr, nullptr));
  const DimTabClass* added = buf.GetTab(true, 5);
  ASSERT_TRUE(added);
  EXPECT_EQ(CString(L"Edel,stahl"), added->m_sName);
  EXPECT_FLOAT_EQ(0.0015f, added->m_fRauhigkeit);
  ASSERT_EQ(1, added->GetAnzahl());
  EXPECT_DOUBLE_EQ(20.4, added->GetFirst()->di);
  // The first new row was marked for deletion.
  EXPECT_TRUE(buf.GetTab(true, 4)->m_nUsage & PipeTabBits::kDelete);
}

// Values: roughness 0 and no number are refused; the roughness coefficient
// (drinking water with bit 0x1000) takes 1000 and refuses 1000.5 and 0.
TEST_F(PipeTabDlgTest, RoughnessAndCoefficientLimits) {
  struct Case {
    int col;
    const wchar_t* text;
    const wchar_t* message;  // nullptr: taken
  };
  const Case cases[] = {
      {3, L"0", L"Ungültige Rohrrauhigkeit!"},
      {3, L"abc", L"Ungültige Rohrrauhigkeit!"},
      {3, L"0,007", nullptr},
      {4, L"1000", nullptr},
      {4, L"1000.5", L"Ungültige Wert!"},
      {4, L"0", L"Ungültige Wert!"},
      {2, L"  ", L"Ungültiges Kürzel!"},
      {1, L"", L"Ungültige Bezeichnung!"},
  };
  for (bool coefficient : {false, true}) {
    SCOPED_TRACE(coefficient);
    buf.SetDialogMode(0x3 | 0x40 | 0x200 | (coefficient ? 0x1000 : 0));
    CScriptedDriver u;
    CUserInteractionDriverScope scope(u);
    for (const Case& c : cases) {
      if ((c.col == 3) == coefficient) continue;  // the column shown in this mode
      u.EditCell(kMat, 1, c.col, c.text);
      if (c.message) u.Answer(IDOK, c.message);
    }
    u.Press(IDCANCEL);
    EXPECT_EQ(2, buf.PipeTabDlg(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(0u, u.Remaining());
  }
  EXPECT_FLOAT_EQ(0.007f, stahl->m_fRauhigkeit);
  EXPECT_FLOAT_EQ(1000.0f, stahl->m_fRauhKoeff);
  EXPECT_EQ(CString(L"ST"), stahl->m_sKurzbez);
}

// Page names: the defaults, the rows of the catalogue's "StringTable" when it
// has them, and the names of the "TessaplanSmart" edition.
TEST_F(PipeTabDlgTest, PageNames) {
  struct Case {
    bool labels;
    const wchar_t* edition;
    const wchar_t* rigid;
    const wchar_t* flexible;
  };
  const Case cases[] = {
      {false, L"", L"starre Leitungen", L"flexible Leitungen"},
      {true, L"", L"Trinkwasser starr", L"Trinkwasser flexibel"},
      {true, L"TessaplanSmart", L"Verteilleitungen", L"Stockwerkverteilleitungen"},
  };
  CLocalizer* localizer = CLocalizer::instance();
  const CString edition = localizer->GetEditionName();
  buf.SetKatalog(L"USER");
  buf.SetDialogMode(0x3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rigid);
    if (c.labels) {
      MATHANDLE strings = 0;
      const int text[] = {MATDB_COL_TEXT};
      if (matdbFindNode(0, L"StringTable", strings) != MATDB_OK) {
        ASSERT_EQ(MATDB_OK, matdbCreateTable(0, L"StringTable", MATDB_KIND_TABLE, text, 1, L"", strings));
      }
      ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"Trinkwasser starr", strings,
                                             CMatManager::GetOrCreateHandle(L"LABEL_ROHRSTARR"), 0, 0));
      ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"Trinkwasser flexibel", strings,
                                             CMatManager::GetOrCreateHandle(L"LABEL_ROHRFLEXIBEL"), 0, 0));
    }
    localizer->SetEditionData(c.edition, L"21.0.0");
    CScriptedDriver u;
    CUserInteractionDriverScope scope(u);
    u.Do(
         [&](CWnd& w) {
           const CString tab = AfxSnapshot(&w, CPipeTabDlg::IDC_TAB);
           EXPECT_NE(-1, tab.Find(CString(L"* ") + c.rigid)) << tab.GetString();
           EXPECT_NE(-1, tab.Find(CString(L"- ") + c.flexible)) << tab.GetString();
         },
         L"tabs")
        .Press(IDCANCEL);
    EXPECT_EQ(2, buf.PipeTabDlg(nullptr, nullptr, nullptr, nullptr));
  }
  localizer->SetEditionData(edition, L"21.0.0");
}

// Ventilation: the duct page edits width and height with an active flag
// each; the pipe pages show width and height of oval pipes, and a width in
// the first row makes the table oval. Sizes are whole millimetres.
TEST_F(PipeTabDlgTest, VentilationSizeColumns) {
  DimTabBufferClass vent;
  vent.SetLueftung();
  // Ventilation: rigid 0x2000 (default 0x1000), duct 0x20000 (default 0x10000).
  auto table = [&](const wchar_t* name, uint32_t usage) {
    auto* t = new DimTabClass;
    t->m_sKatalogKey = L"USER";
    t->m_sSystem = L"Lüftung";
    t->m_sName = name;
    t->m_sKurzbez = L"L";
    t->m_fRauhigkeit = 0.15f;
    t->m_nUsage = usage;
    vent.Add(t);
    return t;
  };
  DimTabClass* spiral = table(L"Wickelfalz", 0x3000);
  DimTabClass* duct = table(L"Kanal", 0x30000);
  auto* size = new SDim;
  size->di = 200;
  size->da = 100;
  size->flags = 0x1;
  duct->Add(size);
  vent.SetDialogMode(0x1 | 0x4 | 0x40 | 0x100 | 0x200);
  CUserInteractionDriverScope scope(user);
  user.Choose(CPipeTabDlg::IDC_TAB, L"rechteckige Kanäle")
      .Click(kMat, 0, 1)
      .Do(
          [](CWnd& w) {
            const CString grid = Grid(w, kSizes);
            EXPECT_NE(-1, grid.Find(L"Aktiv | Breite mm | Aktiv | Höhe mm")) << grid.GetString();
            EXPECT_NE(-1, grid.Find(L"0: [x] | 200 | [ ] | 100")) << grid.GetString();
          },
          L"duct columns")
      .CheckCell(kSizes, 0, 2)
      .EditCell(kSizes, 0, 3, L"150")
      .Choose(CPipeTabDlg::IDC_TAB, L"starre Leitungen")
      .Click(kMat, 0, 1)
      .KeyTo(kSizes, VK_F5)
      .Do(
          [](CWnd& w) {
            const CString grid = Grid(w, kSizes);
            EXPECT_NE(-1, grid.Find(L"Aktiv | DN | Breite(Oval) mm | Höhe(Oval) mm | Dimensions- bezeichnung"))
                << grid.GetString();
            EXPECT_EQ(-1, grid.Find(L"Armatur")) << grid.GetString();
          },
          L"pipe columns")
      .EditCell(kSizes, 0, 2, L"300")
      .EditCell(kSizes, 0, 3, L"150,4")
      .Press(IDCANCEL);
  EXPECT_EQ(2, vent.PipeTabDlg(nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(0x3u, size->flags);
  EXPECT_DOUBLE_EQ(150.0, size->da);
  ASSERT_EQ(1, spiral->GetAnzahl());
  EXPECT_DOUBLE_EQ(300.0, spiral->GetFirst()->di);
  EXPECT_DOUBLE_EQ(150.0, spiral->GetFirst()->da);
  EXPECT_EQ(0x8u, spiral->GetFirst()->flags);
  EXPECT_TRUE(spiral->m_nUsage & PipeTabBits::kOval);
  EXPECT_EQ(0u, user.Remaining());
}

}  // namespace
