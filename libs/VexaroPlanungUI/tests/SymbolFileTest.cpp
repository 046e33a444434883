// Node filters and symbol files: filter tables over version, region and
// feature switches, value reads with defaults, the file form by extension.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TestEnv.h"
#include "VexaroPlanungUI/symbols/NodeFilters.h"
#include "VexaroPlanungUI/symbols/SymbolFile.h"
#include "afx/path.h"
#include "corebase/BetaCode.h"
#include "corebase/DataTree.h"
#include "corebase/Localizer.h"

namespace {

namespace fs = std::filesystem;

// Sets edition version and region for one test; the filters read them anew.
class EditionScope {
 public:
  // The initialisers read the old values before the body sets the new ones. Scopes can therefore
  // be nested, the inner one putting back what the outer one had set.
  EditionScope(const wchar_t* version, const wchar_t* region)
      : m_edition(CLocalizer::instance()->GetEditionName()),
        m_version(CLocalizer::instance()->GetVersionName()),
        m_region(CLocalizer::instance()->GetMyRegionsToken()) {
    CLocalizer::instance()->SetEditionData(m_edition, version);
    CLocalizer::instance()->changeRegionTo(region);
    NodeFilters::ForgetProcessValues();
  }
  // Forgets the filter values once more, since those read inside the scope would otherwise outlive
  // it.
  ~EditionScope() {
    CLocalizer::instance()->SetEditionData(m_edition, m_version);
    CLocalizer::instance()->changeRegionTo(m_region);
    NodeFilters::ForgetProcessValues();
  }

 private:
  CString m_edition, m_version, m_region;
};

// Returns null on a syntax error and records a failure that does not end the test, so a caller
// must check the result before using the node.
std::unique_ptr<CNode> Parse(const wchar_t* text) {
  std::unique_ptr<CNode> n(TreeItems::ReadFromString(text, 1));
  EXPECT_TRUE(n) << TreeItems::GetLastError().ToUtf8();
  return n;
}

struct FilterCase {
  const wchar_t* version;  // edition's version name
  const wchar_t* region;   // user's region token
  const wchar_t* node;     // leaves of the node
  // 1 lets the node through, 0 hides it. The two differ only where a region leaf is involved.
  int page, symbol;        // expected chains
};

// The feature switches are one process-wide list, so it is emptied before the table and again
// after it.
TEST(NodeFiltersTest, VersionRegionAndSwitchTable) {
  BetaCode::RemoveAll();
  BetaCode::Add(L"NEUFUNKTION");
  // "+" admits the listed versions and "-" all others. For version B, "+AB" matches because B ends
  // the entry, "+BC" fails because C follows, and "+BC:B" succeeds at the second B. Only the first
  // Version leaf counts, but each Region leaf must pass: with RUS, "+:RUS" passes and "-:RUS" then
  // fails. A user in UKR is judged as RUS, so "+:UKR" fails even there. An unknown sign such as
  // "?" admits the page.
  const FilterCase cases[] = {
      {L"A", L"DEU", L"", 1, 1},
      {L"A", L"DEU", L"Version = \"+A:B\";", 1, 1},
      {L"B", L"DEU", L"Version = \"+A:B\";", 1, 1},
      {L"C", L"DEU", L"Version = \"+A:B\";", 0, 0},
      {L"A", L"DEU", L"Version = \"-A:B\";", 0, 0},
      {L"C", L"DEU", L"Version = \"-A:B\";", 1, 1},
      {L"A", L"DEU", L"Version = \"A\";", 1, 1},
      {L"C", L"DEU", L"Version = \"A\";", 0, 0},
      {L"A", L"DEU", L"Version = \"\";", 0, 0},
      // only the end of an occurrence is checked
      {L"B", L"DEU", L"Version = \"+AB\";", 1, 1},
      {L"B", L"DEU", L"Version = \"+BC\";", 0, 0},
      {L"B", L"DEU", L"Version = \"+BC:B\";", 1, 1},
      // the first leaf counts
      {L"A", L"DEU", L"Version = \"+A\"; Version = \"-A\";", 1, 1},
      // regions count only on pages
      {L"A", L"RUS", L"Region = \"+:RUS\";", 1, 1},
      {L"A", L"DEU", L"Region = \"+:RUS\";", 0, 1},
      {L"A", L"UKR", L"Region = \"+:RUS\";", 1, 1},
      {L"A", L"UKR", L"Region = \"+:UKR\";", 0, 1},
      {L"A", L"RUS", L"Region = \"+:RUS\"; Region = \"-:RUS\";", 0, 1},
      {L"A", L"DEU", L"Region = \"+:RUS\"; Region = \"-:RUS\";", 0, 1},
      {L"A", L"DEU", L"Region = \"-:DEU\";", 0, 1},
      {L"A", L"DEU", L"Region = \"?:DEU\";", 1, 1},
      {L"A", L"DEU", L"BetaCode = \"NEUFUNKTION\";", 1, 1},
      {L"A", L"DEU", L"BetaCode = \"AUS\";", 0, 0},
      {L"A", L"DEU", L"Version = \"+A\"; BetaCode = \"AUS\";", 0, 0},
  };
  for (const FilterCase& c : cases) {
    // Built anew on each pass and before the checks, because the filters would otherwise keep the
    // version and region of the row before.
    EditionScope scope(c.version, c.region);
    const auto node = Parse((std::wstring(L"Page { ") + c.node + L" }").c_str());
    ASSERT_TRUE(node);
    const std::string what =
        CString(c.node).ToUtf8() + " in " + CString(c.version).ToUtf8() + "/" + CString(c.region).ToUtf8();
    EXPECT_EQ(NodeFilters::CheckPageFilters(node.get()), c.page) << what;
    EXPECT_EQ(NodeFilters::CheckSymbolFilters(node.get()), c.symbol) << what;
  }
  BetaCode::RemoveAll();
}

TEST(NodeFiltersTest, ProcessValuesAreReadOnce) {
  // The test changes the version itself further down, and the scope still restores the original at
  // the end.
  EditionScope scope(L"A", L"DEU");
  const auto node = Parse(L"Page { Version = \"+A\"; }");
  EXPECT_EQ(NodeFilters::CheckTqmVersion(node.get()), 1);
  // Kept for the process until asked to read again.
  CLocalizer::instance()->SetEditionData(CLocalizer::instance()->GetEditionName(), L"C");
  // The version is now C, yet "+A" still passes because the A read by the first check is kept.
  EXPECT_EQ(NodeFilters::CheckTqmVersion(node.get()), 1);
  NodeFilters::ForgetProcessValues();
  EXPECT_EQ(NodeFilters::CheckTqmVersion(node.get()), 0);
  // A null node has nothing to filter by and is let through.
  EXPECT_EQ(NodeFilters::CheckTqmVersion(nullptr), 1);
}

class SymbolFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartPlanungLibrary(); }
  void SetUp() override {
    char tmpl[] = "/tmp/symfileXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  CString Win(const fs::path& p) const { return AfxWindowsPath(p.string()); }
  // Creates missing parent folders and replaces an existing file. The stream is a temporary that
  // closes at the end of its statement, so the text is on disk before a test loads it.
  std::string Write(const std::string& name, const std::string& text) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << text;
    return name;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

TEST_F(SymbolFileTest, ValuesWithAndWithoutDefaults) {
  Write("a.inf",
        "Root { Defaults { UseMedium = \"1:2\"; Osnap = \"5\"; }\n"
        "Pages { Page { DisplayName = \"P\";\n"
        "Symbol { BlockName = \"S1\"; Explode = \"3:5\"; Abbreviation = \"abc\"; AskSize = \"\"; Osnap = \"\"; }\n"
        "} } }\n");
  CSymbolFile file(Win(dir / "a.inf"));
  ASSERT_TRUE(file.Load());
  EXPECT_EQ(file.pageCount, 1);
  CNode* s = file.tree->FindChild(L"Pages")->FindChild(L"Page")->FindChild(L"Symbol");
  ASSERT_NE(s, nullptr);
  // defaults: raw text of the default leaf; the symbol's own leaf wins even when empty
  EXPECT_EQ(file.GetSymbolValue(s, L"UseMedium"), L"1:2");
  // The free function knows no file and so no defaults. The method on the file does fall back to
  // them.
  EXPECT_EQ(Symbols::GetSymbolValue(s, L"UseMedium"), L"");
  EXPECT_EQ(file.GetSymbolValue(s, L"Osnap"), L"");
  // Of the symbol's own "3:5" only the first value is returned, whereas a default comes back
  // undivided, as "1:2" did above.
  EXPECT_EQ(file.GetSymbolValue(s, L"Explode"), L"3");
  EXPECT_EQ(file.GetSymbolValue(nullptr, L"Explode"), L"");
  EXPECT_EQ(file.GetDefaultValue(L"Fehlt"), L"");

  struct IntCase {
    const wchar_t* leaf;
    int def, expected;
  } ints[] = {{L"Explode", 9, 3}, {L"Abbreviation", 9, 0}, {L"Fehlt", 9, 9}, {L"AskSize", 4, 4}};
  // The default stands in for a missing or an empty leaf only. Text that is no number, such as
  // "abc", gives 0 and not the default of 9.
  for (const IntCase& c : ints) EXPECT_EQ(Symbols::GetSymbolValueInt(s, c.leaf, c.def), c.expected) << c.leaf;
  EXPECT_EQ(Symbols::GetSymbolValueInt(nullptr, L"Explode", 7), 7);

  // empty value on a missing leaf adds nothing; on an existing one keeps the leaf
  const int leaves = s->NrOfLeaves();
  file.SetSymbolValue(s, L"HelpUrl", L"");
  EXPECT_EQ(s->FindLeaf(L"HelpUrl"), nullptr);
  file.SetSymbolValue(s, L"Abbreviation", L"");
  ASSERT_NE(s->FindLeaf(L"Abbreviation"), nullptr);
  EXPECT_EQ(s->FindLeaf(L"Abbreviation")->GetRawData(), L"");
  // The count proves both cases at once: HelpUrl was not added and Abbreviation was not removed.
  EXPECT_EQ(s->NrOfLeaves(), leaves);
  file.SetSymbolValue(s, L"HelpUrl", L"a:b");
  EXPECT_EQ(file.GetSymbolValue(s, L"HelpUrl"), L"a:b");  // one value holding the separator
  Symbols::SetSymbolValueInt(s, L"Explode", 12);
  // The number replaces the whole former content "3:5", not just its first value.
  EXPECT_EQ(s->FindLeaf(L"Explode")->GetRawData(), L"12");
  Symbols::SetSymbolValueInt(s, L"NewRow", 1);
  EXPECT_EQ(Symbols::GetSymbolValueInt(s, L"NewRow", 0), 1);
  file.RemoveValue(s, L"Explode");
  EXPECT_EQ(s->FindLeaf(L"Explode"), nullptr);
  // Removing from a null node does nothing.
  file.RemoveValue(nullptr, L"Explode");

  // saved and read back
  ASSERT_TRUE(file.Save());
  // A new object on the same path, so the values below come from disk. "a:b" must still be one
  // value after writing and parsing, which holds only if the separator is marked in the file.
  CSymbolFile again(file.path);
  ASSERT_TRUE(again.Load());
  CNode* s2 = again.tree->FindChild(L"Pages")->FindChild(L"Page")->FindChild(L"Symbol");
  EXPECT_EQ(again.GetSymbolValue(s2, L"HelpUrl"), L"a:b");
  EXPECT_EQ(Symbols::GetSymbolValueInt(s2, L"NewRow", 0), 1);
}

// Leaves of the source win and leaves found only in the target stay. BlockName and Explode are
// overwritten, HelpUrl is added and Osnap is kept, which makes four. Explode is copied with both
// of its values.
TEST_F(SymbolFileTest, SyncCopiesAndReplacesLeaves) {
  const auto src = Parse(L"Symbol { BlockName = \"X\"; Explode = \"1:2\"; HelpUrl = \"u\"; }");
  const auto dst = Parse(L"Symbol { BlockName = \"X\"; Explode = \"0\"; Osnap = \"3\"; }");
  Symbols::SyncSymbols(src.get(), dst.get());
  EXPECT_EQ(dst->FindLeaf(L"Explode")->GetRawData(), L"1:2");
  EXPECT_EQ(dst->FindLeaf(L"Osnap")->GetRawData(), L"3");
  EXPECT_EQ(dst->FindLeaf(L"HelpUrl")->GetRawData(), L"u");
  EXPECT_EQ(dst->NrOfLeaves(), 4);
}

TEST_F(SymbolFileTest, SupportFolderAndFileForm) {
  // The folder name Support is compared with case, so "x/support" does not count, while the
  // extension is compared without case, so ".INFX" gives the compact form.
  struct Case {
    std::string rel;
    int inSupport;
    bool compact;
  } cases[] = {
      {"x/Support/a.inf", 1, false}, {"x/support/b.inf", 0, false}, {"x/Support/c.INFX", 1, true},
      {"x/d.infx", 0, true},         {"x/noext", 0, false},
  };
  for (const Case& c : cases) {
    // Create writes the file but does not make its folders, so they must exist beforehand.
    fs::create_directories((dir / c.rel).parent_path());
    CSymbolFile file(Win(dir / c.rel));
    ASSERT_TRUE(file.Create()) << c.rel;
    EXPECT_EQ(file.pageCount, 1);
    // The file just created must load again, which requires that it holds a page that passes the
    // filters.
    ASSERT_TRUE(file.Load()) << c.rel;
    EXPECT_EQ(file.inSupport, c.inSupport) << c.rel;
    EXPECT_NE(file.fileTime, 0);
    // the indented form puts tabs before nested items
    const std::string bytes = Read(dir / c.rel);
    const bool hasTab = bytes.find('\t') != std::string::npos;
    EXPECT_EQ(hasTab, !c.compact) << c.rel;
  }
}

TEST_F(SymbolFileTest, LoadFailures) {
  EditionScope scope(L"21.0.0", L"DEU");
  Write("rus.inf", "Root { Pages { Page { DisplayName = \"R\"; Region = \"+:RUS\"; } } }");
  Write("list.inf", "Root { SymbolFile = \"<K>a.inf\"; }");
  Write("empty.inf", "");
  Write("broken.inf", "Root { Pages { Page { ");
  Write("repeat.inf",
        "Root { Pages { Page { DisplayName = \"a\"; DisplayName = \"b\"; Symbol { BlockName = \"A\"; BlockName = "
        "\"B\"; } } } }");
  Write("other.inf", "Tabelle { Zeile { Wert = \"1\"; } }");
  struct Case {
    // A tree alone is no sign of success. It exists once the text parses, but Load also needs a
    // page that is left after filtering: rus.inf loses its only page to the region, list.inf has
    // only a reference and other.inf has no pages. Repeated leaves do not stop a file from
    // loading.
    const char* name;
    int loads;
    bool tree;
  } cases[] = {{"rus.inf", 0, true},      {"list.inf", 0, true},   {"empty.inf", 0, false}, {"broken.inf", 0, false},
               {"missing.inf", 0, false}, {"repeat.inf", 1, true}, {"other.inf", 0, true}};
  for (const Case& c : cases) {
    CSymbolFile file(Win(dir / c.name));
    EXPECT_EQ(file.Load(), c.loads) << c.name;
    EXPECT_EQ(file.tree != nullptr, c.tree) << c.name;
    // After a failed load the page count is zero and defaults is null, even where the tree was
    // kept.
    if (!c.loads) {
      EXPECT_EQ(file.pageCount, 0) << c.name;
      EXPECT_EQ(file.defaults, nullptr) << c.name;
    }
  }
  {
    // The same file loads here because UKR counts as RUS for "+:RUS". The end of the block brings
    // back the outer region.
    EditionScope rus(L"21.0.0", L"UKR");
    CSymbolFile file(Win(dir / "rus.inf"));
    EXPECT_TRUE(file.Load());
  }
  // a file that cannot be written
  CSymbolFile nowhere(Win(dir / "kein" / "ordner" / "x.inf"));
  // Both calls report a missing folder by returning false.
  EXPECT_FALSE(nowhere.Create());
  EXPECT_FALSE(nowhere.Save());
}

}  // namespace
