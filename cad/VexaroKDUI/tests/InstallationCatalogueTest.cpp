// The installation-type catalogue: the types of the drawing's catalogue,
// the drawing's type kept or reset, repeated identifiers, the catalogue the
// drawing remembers, and the menu that switches the catalogue.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "KdUiTestDb.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/InstallationCatalogue.h"
#include "afx/ui/controls.h"
#include "afx/ui/driver.h"
#include "cadcommon/VexaroVars.h"
#include "coreext/CatalogManager.h"
#include "matdb/MatManager.h"
#include "matdb/matdb.h"

namespace fs = std::filesystem;

namespace {

// A material store in a folder of its own with the installation's
// drinking-water catalogue and a writable user catalogue; the catalogue
// manager searched again with an extra catalogue "A & B" that holds no
// database. Everything is put back afterwards.
class InstallationCatalogueTest : public ::testing::Test {
 protected:
  // Order matters here: the files must exist before the store gets its folders, and the catalogue
  // manager and the shared catalogue state are set up after that. The process id in the folder's
  // name keeps test runs in parallel apart.
  void SetUp() override {
    root = fs::temp_directory_path() / ("einbauart_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "cat");
    fs::create_directories(root / "user");
    fs::create_directories(root / "extra" / "AB");
    // Works on a copy, so that the built catalogue itself stays untouched.
    fs::copy_file(fs::path(MATDB_BUILT_DIR) / "NORMROHR.mmd", root / "cat" / "NORMROHR.mmd");
    // The stream is a temporary, so the file is closed and complete at the end of the statement,
    // before the manager searches the folder.
    std::ofstream(root / "extra" / "AB" / "Catalog.info")
        << "Catalog {\n\tID = \"AB\";\n\tDisplayName = \"A & B\";\n\tOrder = \"90\";\n\tKinds = \"RS_TW\";\n}\n";
    ASSERT_EQ(MATDB_OK, matdbSetFolders(CString((root / "cat").c_str()), CString((root / "user").c_str())));
    CStringArray extra;
    extra.Add(CString((root / "extra").c_str()));
    vxCatalogManager::getInstance()->init(L"", L"", extra);
    ResetInstallationCatalogue();
  }
  // Undoes the setup while the working drawing still exists, since the fixture's members are
  // destroyed after TearDown; the variables can therefore still be emptied here. The store is
  // pointed elsewhere and released before its folder is deleted.
  void TearDown() override {
    ResetInstallationCatalogue();
    for (const wchar_t* name :
         {L"EINBAUART_CATALOGID", L"EINBAUART_KZL", L"HERSTELLER_KATALOG1988", L"HERSTELLER_DIN1988"})
      KdUiVars()->set(name, L"", 0);
    vxCatalogManager::release();
    // The store's own folders again: VX_MATDB_DIR, else the built catalogues.
    const char* dir = std::getenv("VX_MATDB_DIR");
    const char* user = std::getenv("VX_MATDB_USER_DIR");
    const CString folder((dir && *dir) ? fs::path(dir).c_str() : fs::path(MATDB_BUILT_DIR).c_str());
    // Without a user folder in the environment, the user catalogue uses the same folder as the
    // built ones.
    matdbSetFolders(folder, (user && *user) ? CString(fs::path(user).c_str()) : folder);
    matdbRelease();
    fs::remove_all(root);
  }
  static void Set(const wchar_t* name, const wchar_t* value) { KdUiVars()->make_set(name, value, 0); }
  // The result of get is not looked at, so a variable that is not found is not told apart from an
  // empty one.
  static CString Get(const wchar_t* name) {
    CString v;
    KdUiVars()->get(name, v, 2);
    return v;
  }
  // The user catalogue's types: AP twice (the second name dropped), then UP.
  static void UserTypes() {
    ASSERT_EQ(MATDB_OK, matdbSelectCatalog(L"USER"));
    MATHANDLE medium = 0, texts = 0;
    const int text[] = {MATDB_COL_TEXT};
    ASSERT_EQ(MATDB_OK, matdbCreateNode(0, L"DIN1988", MATDB_KIND_TABLE, 0, medium));
    ASSERT_EQ(MATDB_OK, matdbCreateTable(medium, L"Texte", MATDB_KIND_TABLE, text, 1, L"", texts));
    const wchar_t* rows[][2] = {{L"Aufputz", L"AP"}, {L"Doppelt", L"AP"}, {L"Unterputz", L"UP"}};
    for (int i = 0; i < 3; ++i) {
      CString key;
      // The key comes from the row's index, so the two rows with "AP" are separate rows and the
      // repetition reaches the loader.
      key.Format(L"Einbauart%d", i);
      const MATHANDLE row = CMatManager::GetOrCreateHandle(key);
      ASSERT_EQ(MATDB_OK, matdbAddRow(texts, row));
      // Column 0 holds the name shown and column 1 the identifier.
      ASSERT_EQ(MATDB_OK, matdbWriteCellText(rows[i][0], texts, row, 0, 0));
      ASSERT_EQ(MATDB_OK, matdbWriteCellText(rows[i][1], texts, row, 1, 0));
    }
    // Written out here, before the test loads the types from the store.
    ASSERT_EQ(MATDB_OK, matdbFlush(1));
  }
  fs::path root;
  CWorkingDrawing dwg;
};

// An identifier that the chosen catalogue does not hold is replaced in the drawing by "_NONE_",
// while the selected identifier is reported as empty.
TEST_F(InstallationCatalogueTest, TheDrawingsTypeIsKeptOrResetToNone) {
  struct Case {
    // The number of entries includes "_NONE_" at index 0: four types give 5, and a missing or
    // unusable catalogue leaves 1.
    const wchar_t *catalogue, *type;
    int entries;
    const wchar_t *kept, *selected;
  } cases[] = {
      {L"NORMROHR", L"UP", 5, L"UP", L"UP"}, {L"NORMROHR", L"XX", 5, L"_NONE_", L""},  // no longer in the catalogue
      {L"NORMROHR", L"", 5, L"_NONE_", L""}, {L"FEHLT", L"UP", 1, L"_NONE_", L""},     // no such catalogue
      {L"AB", L"UP", 1, L"_NONE_", L""},                                               // a catalogue without the table
  };
  for (const Case& c : cases) {
    Set(L"EINBAUART_CATALOGID", c.catalogue);
    Set(L"EINBAUART_KZL", c.type);
    LoadInstallationTypes();
    EXPECT_EQ(InstallationCatalogue().InstallationTypeIds.GetSize(), c.entries) << CStringA(c.catalogue).GetString();
    EXPECT_EQ(InstallationCatalogue().InstallationTypeIds[0], CString(L"_NONE_"));
    EXPECT_EQ(Get(L"EINBAUART_KZL"), CString(c.kept)) << CStringA(c.type).GetString();
    EXPECT_EQ(GetSelectedInstallationTypeId(), CString(c.selected));
  }
  // Loaded again because the last case ended on the catalogue without types.
  Set(L"EINBAUART_CATALOGID", L"NORMROHR");
  LoadInstallationTypes();
  const wchar_t* names[] = {L"Aufputz", L"Unterputz", L"Vorwandinstallation", L"Installationsschacht"};
  const wchar_t* ids[] = {L"AP", L"UP", L"VW", L"SCH"};
  for (int i = 0; i < 4; ++i) {
    // Shifted by one because index 0 is the "_NONE_" entry.
    EXPECT_EQ(InstallationCatalogue().InstallationTypeNames[i + 1], CString(names[i]));
    EXPECT_EQ(InstallationCatalogue().InstallationTypeIds[i + 1], CString(ids[i]));
  }
  // The combo shows them; an unknown identifier answers negative.
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), nullptr, 2046));
  FillInstallationTypeCombo(&combo);
  EXPECT_EQ(combo.GetCount(), 5);
  // The last case left "_NONE_" as the drawing's type, so the first entry is selected.
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(SelectInstallationType(L"VW", &combo), 3);
  EXPECT_EQ(combo.GetCurSel(), 3);
  EXPECT_EQ(GetSelectedInstallationTypeId(), CString(L"VW"));
  // The failed choice also clears the selection: the "VW" chosen before is gone.
  EXPECT_LT(SelectInstallationType(L"ZZ", &combo), 0);
  EXPECT_EQ(GetSelectedInstallationTypeId(), CString());
  combo.SetCurSel(1);
  // SetCurSel changes just the control; this call carries the control's choice over to the shared
  // selection.
  StoreInstallationTypeSelection(&combo);
  EXPECT_EQ(GetSelectedInstallationTypeId(), CString(L"AP"));
}

TEST_F(InstallationCatalogueTest, RepeatedIdentifiersAndTheRememberedDatabase) {
  UserTypes();
  Set(L"EINBAUART_CATALOGID", L"RN_USER");
  LoadInstallationTypes();
  // Three rows give two types, "AP" and "UP", plus "_NONE_". For the repeated identifier the first
  // name wins.
  ASSERT_EQ(InstallationCatalogue().InstallationTypeIds.GetSize(), 3);
  EXPECT_EQ(InstallationCatalogue().InstallationTypeNames[1], CString(L"Aufputz"));
  EXPECT_EQ(InstallationCatalogue().InstallationTypeIds[2], CString(L"UP"));
  // The drawing remembers the user database: its catalogue becomes current.
  Set(L"EINBAUART_CATALOGID", L"NORMROHR");
  // Now two variables disagree: one names the NORMROHR catalogue, the other the USER database. The
  // remembered database wins, and EINBAUART_CATALOGID is rewritten to match it.
  Set(L"HERSTELLER_KATALOG1988", L"USER");
  LoadInstallationTypes();
  EXPECT_EQ(InstallationCatalogue().CurrentInstallationCatalogId, CString(L"RN_USER"));
  EXPECT_EQ(InstallationCatalogue().CurrentInstallationCatalogDb, CString(L"USER"));
  EXPECT_EQ(Get(L"EINBAUART_CATALOGID"), CString(L"RN_USER"));
  EXPECT_EQ(InstallationCatalogue().InstallationTypeIds.GetSize(), 3);
}

TEST_F(InstallationCatalogueTest, TheMenuSwitchesTheCatalogue) {
  // The menu: every drinking-water catalogue, ampersands doubled.
  const CString& text = InstallationCatalogueMenuText();
  EXPECT_EQ(text.Left(5), CString(L"|CMD|"));
  // A single ampersand in a menu text marks the shortcut letter and would not be shown, so "A & B"
  // has to arrive doubled.
  EXPECT_GE(text.Find(L"||A && B>"), 0) << CStringA(text).GetString();
  const int normrohr = [] {
    const CStringArray& ids = InstallationCatalogueMenuIds();
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
      if (ids[i] == L"NORMROHR") return int(i);
    return -1;
  }();
  ASSERT_GE(normrohr, 0);
  // Starts from the catalogue without types, so the combo's growth from 1 to 5 entries proves the
  // switch.
  Set(L"EINBAUART_CATALOGID", L"AB");
  LoadInstallationTypes();
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), nullptr, 2046));
  FillInstallationTypeCombo(&combo);
  EXPECT_EQ(combo.GetCount(), 1);
  CScriptedDriver driver;
  // The scripted driver answers the menu in place of a user. It is a local object, so the previous
  // driver must be put back before the function ends.
  CUserInteractionDriver* previous = AfxSetUserInteractionDriver(&driver);
  // Chosen by the name shown in the menu, while the drawing stores the identifier NORMROHR.
  driver.ChooseMenuItem(L"Normrohre");
  ShowInstallationCatalogueMenu(&combo);
  AfxSetUserInteractionDriver(previous);
  EXPECT_EQ(InstallationCatalogue().CurrentInstallationCatalogId, CString(L"NORMROHR"));
  EXPECT_EQ(Get(L"EINBAUART_CATALOGID"), CString(L"NORMROHR"));
  // Chosen in the menu: the manufacturer and the database are remembered.
  EXPECT_EQ(Get(L"HERSTELLER_DIN1988"), CString(L"Normrohre"));
  EXPECT_EQ(Get(L"HERSTELLER_KATALOG1988"), CString(L"NORMROHR"));
  EXPECT_TRUE(InstallationCatalogue().InstallationCatalogFollowsDrawing);
  EXPECT_EQ(combo.GetCount(), 5);
}

}  // namespace
