// The symbol file manager on a small symbol tree: folders, collection with
// user settings, list files with catalogue references, lookups, reloads,
// files and symbols of a trade, files in lists.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestEnv.h"
#include "VexaroPlanungUI/App.h"
#include "VexaroPlanungUI/symbols/NodeFilters.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "afx/path.h"
#include "coreext/CatalogManager.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "corebase/InstallRoot.h"
#include "corebase/Localizer.h"
#include "corebase/VexaroVarsMgr.h"

namespace {

namespace fs = std::filesystem;

// Each test works on its own temporary copy of the symbol tree, with the install root and
// SYMBOLE_PATH pointing into it. The manager is one shared instance, so it is reset before and
// after each test. Collection is left to the tests because several of them must change files or
// variables before it runs.
class SymbolFileManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartPlanungLibrary(); }
  void SetUp() override {
    char tmpl[] = "/tmp/symmgrXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    // A copy is needed because tests delete, overwrite and re-date files in the tree.
    fs::copy(fs::path(SYMBOL_TREE_DIR), root, fs::copy_options::recursive);
    vxInstall::SetInstallRoot(Win(root) + L"\\");
    // Released and fetched anew after the install root is set, so that no catalogue manager from
    // an earlier test, tied to that test's folder, is carried over.
    vxCatalogManager::release();
    CStringArray none;
    vxCatalogManager::getInstance()->init(L"Desktop.info", L"", none);
    CVexaroVarsMgr::set(L"SYMBOLE_PATH", Win(root), 0);
    // Kept for TearDown, since a test may switch the version name of the edition for the whole
    // process.
    version = CLocalizer::instance()->GetVersionName();
    mgr = CSymbolFileManager::GetInstance();
    mgr->Reset();
  }
  // Undoes the process-wide changes, including variables that only single tests set. It also runs
  // when an assertion has ended a test early, so tests need no cleanup of their own for these.
  void TearDown() override {
    mgr->Reset();
    CVexaroVarsMgr::remove(L"SYMBOLE_PATH");
    CVexaroVarsMgr::remove(L"VX3D_RIDAZOMODE");
    CLocalizer::instance()->SetEditionData(CLocalizer::instance()->GetEditionName(), version);
    vxCatalogManager::release();
    vxInstall::SetInstallRoot(L"");
    fs::remove_all(root);
  }
  static CString Win(const fs::path& p) { return AfxWindowsPath(p.string()); }
  fs::path Std(const std::string& rel) const { return root / "Support" / "Symbol Toolbars" / rel; }
  fs::path User(const std::string& rel) const { return root / "User-Standards" / "Symbol Toolbars" / rel; }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The file holding the node.
  const CSymbolFile* Owner(const CNode* node) const {
    // Climbs to the root and compares it by pointer with the tree of each registered file. Null
    // comes back for a null node and also for a root that belongs to no registered file.
    if (!node) return nullptr;
    while (node->GetParent()) node = node->GetParent();
    for (auto& [path, file] : mgr->files)
      if (file->tree == node) return file.get();
    return nullptr;
  }
  static CString Leaf(const CNode* node, const wchar_t* name) { return Symbols::GetSymbolValue(node, name); }
  // Moves the time ten seconds past the file's own stamp instead of setting it to now, so the file
  // counts as newer even when the test runs within one clock tick of the copy.
  static void Touch(const fs::path& p) { fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(10)); }
  // Puts a space after each name, the last one included, and keeps the order of the vector. One
  // string comparison therefore checks content, order and duplicates, and an empty vector gives an
  // empty string.
  static std::string Names(const std::vector<CSymbolFile*>& files) {
    std::string out;
    for (const CSymbolFile* f : files) out += CFilePath(f->path).GetFileName().ToUtf8() + " ";
    return out;
  }

  fs::path root;
  CString version;
  CSymbolFileManager* mgr = nullptr;
};

// Runs one collection over the whole tree and then looks names up in the order of the table. The
// expected owner is found through the tree root, so a symbol of the same name from the wrong file
// fails.
TEST_F(SymbolFileManagerTest, CollectionAndLookups) {
  mgr->CollectFiles();
  EXPECT_TRUE(mgr->filesChanged);
  struct Case {
    const wchar_t* name;
    const char* file;  // owning file, null: not found
  } cases[] = {
      {L"HZ_PUMPE", "Pumpen.inf"},
      {L"hz_pumpe", "Pumpen.inf"},
      {L"C:\\Blocks\\hz_pumpe.dwg", "Pumpen.inf"},
      {L"HZ_EIGEN", "Eigene.inf"},
      {L"HZ_RUS", "Pumpen.inf"},      // entered without filters
      {L"HZ_VENTIL", "Eigene.inf"},   // the file entered last wins
      {L"KAT_KESSEL", "Kessel.inf"},  // through the list file
      {L"KAT_SPEICHER", "Speicher.inf"},
      {L"HZ_LEISTE", "Toolbar_Heizung.infx"},
      {L"FREMD_1", nullptr},    // not a trade folder
      {L"VERSTECKT", nullptr},  // folder beginning with '.'
      {L"GEHEIM", nullptr},     // a reference leaving its catalogue
  };
  for (const Case& c : cases) {
    const CSymbolFile* owner = Owner(mgr->LookupSymbol(c.name));
    if (!c.file) {
      EXPECT_EQ(mgr->LookupSymbol(c.name), nullptr) << CString(c.name).ToUtf8();
      continue;
    }
    ASSERT_NE(owner, nullptr) << CString(c.name).ToUtf8();
    EXPECT_EQ(CFilePath(owner->path).GetFileName(), CString(c.file)) << CString(c.name).ToUtf8();
  }
  // The list file is not registered under its own path. It is reachable only through the listFile
  // pointer of its members, which both point to the same object.
  EXPECT_EQ(mgr->files.count(Win(Std("Heizung/Hersteller.inf")).GetString()), 0u);
  const CSymbolFile* kessel = Owner(mgr->LookupSymbol(L"KAT_KESSEL"));
  const CSymbolFile* speicher = Owner(mgr->LookupSymbol(L"KAT_SPEICHER"));
  ASSERT_TRUE(kessel && speicher && kessel->listFile);
  EXPECT_EQ(kessel->listFile, speicher->listFile);
  EXPECT_EQ(kessel->listFile->path, Win(Std("Heizung/Hersteller.inf")));

  std::vector<CNode*> same;
  // Collecting by block name returns both nodes called HZ_VENTIL, while the lookup above gives
  // only the one entered last.
  mgr->CollectSymbolsByBlockName(L"HZ_VENTIL", same);
  EXPECT_EQ(same.size(), 2u);

  // the user's settings reach the symbol; a symbol with only its name left the user file
  EXPECT_EQ(Leaf(mgr->LookupSymbol(L"HZ_PUMPE"), L"Explode"), L"1");
  ASSERT_NE(mgr->GetUserFile(0), nullptr);
  const std::string user = CString(Read(User("UserSettings.inf")).c_str()).ToUtf8();
  EXPECT_EQ(mgr->FindUserSymbol(L"NUR_NAME", 0), nullptr);
  // Read through a separate object, so the checks see what was written to disk and not the
  // manager's copy in memory.
  CSymbolFile reread(Win(User("UserSettings.inf")));
  ASSERT_TRUE(reread.Load());
  const CNode* page = reread.tree->FindChild(L"Pages")->FindChild(L"Page");
  EXPECT_EQ(page->FindChildByAttributeValue(L"Symbol", L"BlockName", L"NUR_NAME"), nullptr);
  EXPECT_NE(page->FindChildByAttributeValue(L"Symbol", L"BlockName", L"HZ_PUMPE"), nullptr);

  // Empties the file map, so the file and node pointers fetched above are not used after this
  // call.
  mgr->Reset();
  EXPECT_TRUE(mgr->files.empty());
  EXPECT_EQ(mgr->LookupSymbol(L"HZ_PUMPE"), nullptr);
  EXPECT_EQ(mgr->GetUserFile(0), nullptr);
}

TEST_F(SymbolFileManagerTest, ReloadKeepsTheWinnerOfAnotherFile) {
  mgr->CollectFiles();
  const CString pumpen = Win(Std("Heizung/Pumpen.inf"));
  // not newer: nothing happens
  mgr->filesChanged = 0;
  // The flag was cleared by hand because the collection had set it. AddFile reports success for an
  // unchanged file and leaves the flag alone.
  EXPECT_TRUE(mgr->AddFile(pumpen, nullptr));
  EXPECT_FALSE(mgr->filesChanged);
  // newer: reloaded and entered again, so it holds the shared name now
  Touch(Std("Heizung/Pumpen.inf"));
  EXPECT_TRUE(mgr->AddFile(pumpen, nullptr));
  EXPECT_TRUE(mgr->filesChanged);
  // After the collection Eigene.inf held this name. Reloading Pumpen.inf enters its symbols last,
  // which moves the name over to the standard file.
  EXPECT_EQ(Leaf(mgr->LookupSymbol(L"HZ_VENTIL"), L"DisplayName"), L"Ventil (Standard)");
  EXPECT_EQ(Owner(mgr->LookupSymbol(L"HZ_PUMPE"))->path, pumpen);
  EXPECT_EQ(Leaf(mgr->LookupSymbol(L"HZ_PUMPE"), L"Explode"), L"1");  // user settings again
  // the user's file reloaded: its new node is the entry
  Touch(User("Heizung/Eigene.inf"));
  EXPECT_TRUE(mgr->AddFile(Win(User("Heizung/Eigene.inf")), nullptr));
  EXPECT_EQ(Leaf(mgr->LookupSymbol(L"HZ_VENTIL"), L"DisplayName"), L"Ventil (eigen)");
  // a registered file gone from disk: its symbols go, the name another file
  // holds stays; the file stays registered
  fs::remove(Std("Heizung/Pumpen.inf"));
  // Eigene.inf holds HZ_VENTIL again at this point. Dropping the symbols of Pumpen.inf must
  // therefore compare the entry with its own node before removing it, or the user's symbol would
  // vanish too.
  EXPECT_FALSE(mgr->AddFile(pumpen, nullptr));
  EXPECT_EQ(mgr->LookupSymbol(L"HZ_PUMPE"), nullptr);
  EXPECT_EQ(Leaf(mgr->LookupSymbol(L"HZ_VENTIL"), L"DisplayName"), L"Ventil (eigen)");
  EXPECT_EQ(mgr->files.count(pumpen.GetString()), 1u);
  EXPECT_FALSE(mgr->AddFile(Win(Std("Heizung/Fehlt.inf")), nullptr));
  // A file name of 300 characters is beyond the usual limits. It must give a plain false, as a
  // missing file does, and not an exception.
  EXPECT_FALSE(mgr->AddFile(Win(root / std::string(300, 'a')), nullptr));
}

TEST_F(SymbolFileManagerTest, MasterModeCollectsAgain) {
  mgr->CollectFiles();
  fs::copy_file(User("Heizung/Eigene.inf"), User("Heizung/Zweite.inf"));
  // Opening the stream empties the copied file first, so it holds only the symbol NEU_2.
  std::ofstream(User("Heizung/Zweite.inf")) << "Root { Pages { Page { Symbol { BlockName = \"NEU_2\"; } } } }";
  mgr->CollectFiles();
  // A second collection does not scan the folders again, so the new file stays unknown until the
  // variable below is set.
  EXPECT_EQ(mgr->LookupSymbol(L"NEU_2"), nullptr);
  CVexaroVarsMgr::set(L"VX3D_RIDAZOMODE", 1, 1);
  mgr->CollectFiles();
  EXPECT_NE(mgr->LookupSymbol(L"NEU_2"), nullptr);
}

TEST_F(SymbolFileManagerTest, UserFileOnlyWhenAsked) {
  fs::remove(User("UserSettings.inf"));
  mgr->CollectFiles();
  EXPECT_EQ(mgr->GetUserFile(0), nullptr);
  // The 1 allows a missing symbol to be added to the user file, but it does not create the file
  // itself. Only GetUserFile(1) does that.
  EXPECT_EQ(mgr->FindUserSymbol(L"HZ_PUMPE", 1), nullptr);
  EXPECT_FALSE(fs::exists(User("UserSettings.inf")));
  CSymbolFile* file = mgr->GetUserFile(1);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(fs::exists(User("UserSettings.inf")));
  CNode* s = mgr->FindUserSymbol(L"HZ_PUMPE", 1);
  ASSERT_NE(s, nullptr);
  // The node added by the call before is found again without permission to create, and it is the
  // same object.
  EXPECT_EQ(mgr->FindUserSymbol(L"HZ_PUMPE", 0), s);
  EXPECT_EQ(mgr->FindUserSymbol(L"hz_pumpe", 0), nullptr);  // the user file compares exactly
}

TEST_F(SymbolFileManagerTest, UnreadableUserFileIsKept) {
  // The braces stay open, so the text cannot be parsed.
  const std::string garbage = "Root { Pages { Page { Symbol { BlockName = \"HZ_PUMPE\"; ";
  std::ofstream(User("UserSettings.inf"), std::ios::trunc) << garbage;
  mgr->CollectFiles();
  EXPECT_TRUE(mgr->userFileUnreadable);
  // Even when asked to create a file, the manager returns null here. Writing a new one would
  // destroy settings the user may still be able to repair.
  EXPECT_EQ(mgr->GetUserFile(1), nullptr);
  EXPECT_EQ(Read(User("UserSettings.inf")), garbage);
  // The symbol itself stays usable and only lacks the user's setting, which is "1" when the file
  // can be read.
  EXPECT_EQ(Leaf(mgr->LookupSymbol(L"HZ_PUMPE"), L"Explode"), L"");
  EXPECT_NE(mgr->LookupSymbol(L"HZ_PUMPE"), nullptr);
  mgr->Reset();
  EXPECT_FALSE(mgr->userFileUnreadable);
}

TEST_F(SymbolFileManagerTest, Folders) {
  CString s, u;
  mgr->GetSymbolToobarsDirs(s, u);
  EXPECT_EQ(s, Win(root) + L"\\Support\\Symbol Toolbars");
  EXPECT_EQ(u, Win(root) + L"\\User-Standards\\Symbol Toolbars");
  // The last argument decides whether a folder name from VX3D_SYMBOLTB_DIRNAME_H counts. With 1
  // and no variable the built-in name Heizung is used, and with 0 the variable is ignored even
  // when set.
  mgr->GetSymbolDirsForTrade(L"H", s, u, 1);
  EXPECT_EQ(s, Win(root) + L"\\Support\\Symbol Toolbars\\Heizung");
  CVexaroVarsMgr::set(L"VX3D_SYMBOLTB_DIRNAME_H", L"HeizungNeu", 0);
  mgr->GetSymbolDirsForTrade(L"H", s, u, 1);
  EXPECT_EQ(u, Win(root) + L"\\User-Standards\\Symbol Toolbars\\HeizungNeu");
  mgr->GetSymbolDirsForTrade(L"H", s, u, 0);
  EXPECT_EQ(u, Win(root) + L"\\User-Standards\\Symbol Toolbars\\Heizung");
  CVexaroVarsMgr::remove(L"VX3D_SYMBOLTB_DIRNAME_H");
  // A trade without a folder name of its own uses its key as the folder name.
  mgr->GetSymbolDirsForTrade(L"X1", s, u, 0);
  EXPECT_EQ(s, Win(root) + L"\\Support\\Symbol Toolbars\\X1");
  mgr->GetSymbolDirsForTrade(L"USER", s, u, 0);
  EXPECT_EQ(s, Win(root) + L"\\Support\\Symbol Toolbars\\User");

  const CDllModule& module = planung::GetApp().m_dllModule;
  // A path that does not exist and an empty one are treated alike: both fall back to the folders
  // of the module.
  for (const CString& value : {CString(Win(root / "fehlt")), CString()}) {
    CVexaroVarsMgr::set(L"SYMBOLE_PATH", value, 0);
    mgr->GetSymbolToobarsDirs(s, u);
    EXPECT_EQ(s, module.Get(6) + L"Symbol Toolbars") << value.ToUtf8();
    EXPECT_EQ(u, module.Get(7) + L"Symbol Toolbars") << value.ToUtf8();
  }
  EXPECT_EQ(CSymbolFileManager::TradeFolderName(L"K"), L"Kaelte");
  EXPECT_EQ(CSymbolFileManager::TradeTitle(L"USER"), planung::Tr("Freie Symbole"));
}

TEST_F(SymbolFileManagerTest, FilesAndSymbolsOfATrade) {
  mgr->CollectFiles();
  std::vector<CSymbolFile*> files;
  mgr->GetFilesForTrade(L"H", files, nullptr, 1);
  // catalogue members sort by their list file's path
  EXPECT_EQ(Names(files), "Kessel.inf Speicher.inf Pumpen.inf Eigene.inf ");
  mgr->GetFilesForTrade(L"H", files, L"Toolbar_", 1);
  // The vector still held four files from the call before, so an empty result shows that each call
  // replaces the content. Toolbar files are returned only under the version name set next.
  EXPECT_EQ(Names(files), "");
  CLocalizer::instance()->SetEditionData(CLocalizer::instance()->GetEditionName(), L"VexaroKD");
  mgr->GetFilesForTrade(L"H", files, L"Toolbar_", 1);
  EXPECT_EQ(Names(files), "Toolbar_Heizung.infx ");
  mgr->GetFilesForTrade(L"S", files, nullptr, 1);
  EXPECT_EQ(Names(files), "");

  CSymbolFileManager::NodeMap map;
  // An entry made beforehand shows that the call adds to the map and does not clear it.
  map[L"VORHER"] = nullptr;
  // The filters keep the version they have read. Without this call they could still judge by the
  // one in force before the switch to VexaroKD, and the second call keeps this version from
  // reaching later tests.
  NodeFilters::ForgetProcessValues();
  mgr->GetSymbolsForTrade(L"H", map);
  NodeFilters::ForgetProcessValues();
  EXPECT_GE(map.bucket_count(), 311u);
  EXPECT_EQ(map.count(L"VORHER"), 1u);
  EXPECT_EQ(map.count(L"HZ_NEU"), 0u);  // another edition's symbol
  // Asserted first because the index operator used below would insert a null node for a missing
  // name.
  ASSERT_EQ(map.count(L"HZ_PUMPE"), 1u);
  EXPECT_EQ(Symbols::GetSymbolValueInt(map[L"HZ_PUMPE"], L"UseSymbolFactor", -1), 2);
  // The default of -1 tells a missing leaf from a stored value, so the 0 here was really written
  // to the symbol.
  EXPECT_EQ(Symbols::GetSymbolValueInt(map[L"HZ_EIGEN"], L"UseSymbolFactor", -1), 0);
  EXPECT_EQ(Leaf(map[L"HZ_VENTIL"], L"DisplayName"), L"Ventil (eigen)");
  EXPECT_EQ(map.count(L"KAT_KESSEL"), 1u);
  EXPECT_EQ(map.count(L"HZ_LEISTE"), 1u);
}

TEST_F(SymbolFileManagerTest, FilesInLists) {
  mgr->CollectFiles();
  std::vector<CSymbolFile*> files;
  // Results follow the order of the entries and are not sorted. Case is ignored; empty entries,
  // missing files and a reference leaving its catalogue are skipped, and Pumpen.inf from the
  // second list is not added twice.
  mgr->GetFilesInLists(L"Heizung\\pumpen.inf;;<SYMCAT>Symbole\\Speicher.inf;Heizung\\Fehlt.inf;<SYMCAT>..\\geheim.inf;",
                       L"Heizung\\Eigene.inf;Heizung\\Pumpen.inf", files);
  EXPECT_EQ(Names(files), "Pumpen.inf Speicher.inf Eigene.inf ");
  // a catalogue file not yet registered is added on the way
  mgr->Reset();
  mgr->GetFilesInLists(L"<SYMCAT>Symbole\\Kessel.inf", L"", files);
  EXPECT_EQ(Names(files), "Kessel.inf ");
  EXPECT_NE(mgr->LookupSymbol(L"KAT_KESSEL"), nullptr);
}

TEST(SymbolNameTest, Normalisation) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {{L"hz_pumpe", L"HZ_PUMPE"},
               {L"C:\\Blocks\\Hz_Pumpe.dwg", L"HZ_PUMPE"},
               {L"x\u00AE\\sub\\Teil.dwg", L"TEIL"},
               {L"a", L"A"},
               {L"", L""},
               {L"AB:C", L"AB:C"}};
  for (const Case& c : cases) EXPECT_EQ(NormalizeSymbolName(c.in), CString(c.out)) << CString(c.in).ToUtf8();
}

}  // namespace
