// The print-theme registry: output selection, page numbering with and
// without a contents record, the export file name, the export into one file
// that is opened only through the driver, and the framework's themes
// without their layout.
#include <gtest/gtest.h>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/Translation.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "VariableStoreWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/OpenWrittenFile.h"
#include "netframework/PrintThemes.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder with its own registry file.
class Scratch {
 public:
  Scratch() {
    dir = fs::temp_directory_path() / ("vx_print_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
    fs::create_directories(dir);
    const char* old = std::getenv("VX_REGISTRY_FILE");
    if (old) saved = old;
    ::setenv("VX_REGISTRY_FILE", (dir / "reg.vxreg").c_str(), 1);
  }
  ~Scratch() {
    if (saved.empty())
      ::unsetenv("VX_REGISTRY_FILE");
    else
      ::setenv("VX_REGISTRY_FILE", saved.c_str(), 1);
    fs::remove_all(dir);
  }
  CString Path(const char* name) const { return CString((dir / name).c_str()); }
  fs::path dir;

 private:
  std::string saved;
  static inline int count = 0;
};

TEST(PrintThemeRegistryTest, SelectOutputTable) {
  CPrintThemeRegistry registry;
  PRINTINFO_DATA a;
  a.mainThemeKey = L"Trinkwasser";
  a.name = L"Teilstrecken";
  a.outputFormats = L"TXT|Textdatei-Export;";
  PRINTINFO_DATA b = a;
  b.name = L"Stückliste";
  b.outputFormats = L"TXT|Textdatei-Export;XLS|Excel-Export;";
  EXPECT_TRUE(registry.AddSubTheme(a));
  EXPECT_TRUE(registry.AddSubTheme(b));
  EXPECT_FALSE(registry.AddSubTheme(b));  // same main theme and name
  EXPECT_EQ(registry.getOutputFormats(), L"TXT|Textdatei-Export;XLS|Excel-Export;");

  struct Step {
    const wchar_t* name;
    const wchar_t* value;
  } steps[] = {
      {L"Excel-Export", L"XLS"},     {L"Unbekannt", L"XLS"},         // no such pair: unchanged
      {L"Windows-Ausdruck", L""},                                    // always empties, though no pair is named so
      {L"Textdatei-Export", L"TXT"}, {L"textdatei-export", L"TXT"},  // names compare exactly
  };
  for (const Step& s : steps) {
    registry.SelectOutput(s.name);
    EXPECT_EQ(registry.getOutputValue(), s.value) << CStringA(s.name).GetString();
  }
}

// Themes whose functions record what the print asks of them.
struct Call {
  int theme;
  int a;
  int b;
  bool operator==(const Call&) const = default;
};
std::vector<Call> g_begins, g_pages;
int g_pagesOf[5];
const std::vector<CPrintContentsEntry>* g_contentsSeen = nullptr;
size_t g_contentsCountAtBegin = 0;

template <int Id>
void Begin(CDC*, CPrintInfo*, const CStringArray&, int& count) {
  g_begins.push_back({Id, count, 0});
  if (g_contentsSeen) g_contentsCountAtBegin = g_contentsSeen->size();
  count += g_pagesOf[Id];
}
template <int Id>
void Page(CDC*, CPrintInfo*, int pageInTheme, int absolute) {
  g_pages.push_back({Id, pageInTheme, absolute});
}
bool NotNow() { return false; }

PRINTINFO_DATA Theme(const wchar_t* name, int ticked, PrintBeginFunc begin, PrintPageFunc page) {
  PRINTINFO_DATA r;
  r.mainThemeKey = L"Trinkwasser";
  r.mainThemeTitle = L"Trinkwasser";
  r.name = name;
  r.ticked = ticked;
  r.begin = begin;
  r.page = page;
  return r;
}

struct NumberingCase {
  const char* name;
  bool withContents;
  UINT maxPage;
  std::vector<Call> pages;              // theme, page within it, absolute page
  std::vector<int> contentsStartPages;  // of the listed themes
};

TEST(PrintThemeRegistryTest, PageNumberingWithAndWithoutContents) {
  const NumberingCase cases[] = {
      {"without contents", false, 3, {{0, 1, 5}, {0, 2, 6}, {3, 1, 7}}, {}},
      // The contents page is reserved at its place (after theme 0): theme 3
      // starts one page later, the contents theme is laid out last.
      {"with contents", true, 4, {{0, 1, 5}, {0, 2, 6}, {4, 1, 7}, {3, 1, 8}}, {5, 8}},
  };
  for (const NumberingCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPrintThemeRegistry registry;
    registry.m_firstPage = 5;
    g_pagesOf[0] = 2, g_pagesOf[1] = 5, g_pagesOf[2] = 3, g_pagesOf[3] = 1, g_pagesOf[4] = 1;
    registry.AddSubTheme(Theme(L"A", 1, Begin<0>, Page<0>));
    registry.AddSubTheme(Theme(L"not ticked", 0, Begin<1>, Page<1>));
    PRINTINFO_DATA skipped = Theme(L"not applicable", 1, Begin<2>, Page<2>);
    skipped.test = NotNow;
    registry.AddSubTheme(skipped);
    if (c.withContents) {
      PRINTINFO_DATA contents = Theme(L"Inhalt", 1, Begin<4>, Page<4>);
      contents.contentsTheme = 1;
      registry.AddSubTheme(contents);
    }
    registry.AddSubTheme(Theme(L"D", 1, Begin<3>, Page<3>));
    g_begins.clear(), g_pages.clear();
    g_contentsSeen = &registry.Contents();
    CPrintInfo info;
    registry.BeginPrinting(nullptr, &info);
    EXPECT_EQ(info.GetMaxPage(), c.maxPage);
    for (UINT p = 1; p <= info.GetMaxPage(); ++p) {
      info.m_nCurPage = p;
      registry.PrintPage(nullptr, &info);
    }
    EXPECT_EQ(g_pages, c.pages);
    std::vector<int> starts;
    for (const CPrintContentsEntry& e : registry.Contents()) starts.push_back(e.firstPage);
    EXPECT_EQ(starts, c.contentsStartPages);
    if (c.withContents) {
      ASSERT_FALSE(g_begins.empty());
      EXPECT_EQ(g_begins.back().theme, 4);  // it sees every entry
      EXPECT_EQ(g_contentsCountAtBegin, 2u);
    }
    g_contentsSeen = nullptr;
  }
}

int g_asked = 0;
bool CountedYes() {
  ++g_asked;
  return true;
}

// Whether a theme applies is asked once per report, not per page: a theme of 40 pages and its
// neighbour are asked once each at the beginning, and the pages still go to the theme they belong
// to (1 page of A, then the 40 of B).
TEST(PrintThemeRegistryTest, ThemeAskedOncePerReport) {
  CPrintThemeRegistry registry;
  g_pagesOf[0] = 1, g_pagesOf[1] = 40;
  PRINTINFO_DATA a = Theme(L"A", 1, Begin<0>, Page<0>), b = Theme(L"B", 1, Begin<1>, Page<1>);
  a.test = b.test = CountedYes;
  registry.AddSubTheme(a);
  registry.AddSubTheme(b);
  g_begins.clear(), g_pages.clear();
  g_asked = 0;
  CPrintInfo info;
  registry.BeginPrinting(nullptr, &info);
  ASSERT_EQ(info.GetMaxPage(), 41u);
  for (UINT p = 1; p <= info.GetMaxPage(); ++p) {
    info.m_nCurPage = p;
    registry.PrintPage(nullptr, &info);
  }
  registry.EndPrinting(nullptr, &info);
  EXPECT_EQ(g_asked, 2);
  ASSERT_EQ(g_pages.size(), 41u);
  EXPECT_EQ(g_pages.front().theme, 0);
  EXPECT_EQ(g_pages.back().theme, 1);
  EXPECT_EQ(g_pages.back().a, 40);
}

class NamedDrawing : public VariableStoreWrapper {
 public:
  CString folderName;
  CString version = L"21";
  int hostType = 2;
  CString getDrawingName(bool withFolder) override {
    if (withFolder) return folderName;
    const int slash = folderName.ReverseFind(L'/');
    return folderName.Mid(slash + 1);
  }
  CString getProductVersion() override { return version; }
  int getHostType() override { return hostType; }
};

TEST(PrintThemeRegistryTest, BuildExportFileNameTable) {
  NamedDrawing cad;
  CadInterface::Set(&cad);
  CTranslationManager::GetInstance().SetPrintLanguage(L"DE");
  PRINTINFO_DATA r;
  r.mainThemeKey = L"ExportNameTest";
  r.name = L"x";
  r.outputFormats = L"TXT|Textdatei-Export;XLS|Excel-Export;";
  GetPrintThemeRegistry().AddSubTheme(r);
  struct Case {
    const wchar_t* drawing;
    const wchar_t* key;
    const wchar_t* version;
    const wchar_t* output;
    const wchar_t* expected;
  } cases[] = {
      {L"/p/net.dwg", L"PW", L"21", L"Textdatei-Export", L"/p/net_PW_DE_CS_21.txt"},
      {L"/p/net.dwg", L"", L"21", L"Textdatei-Export", L"/p/net_TW_DE_CS_21.txt"},
      {L"/p/net.dwg", L"HT", L"2.1.0", L"Excel-Export", L"/p/net_HT_DE_CS_210.xls"},
      {L"/p.v/net", L"PW", L"21", L"Textdatei-Export", L"/p.v/net_PW_DE_CS_21.txt"},  // a dot in the folder only
  };
  for (const Case& c : cases) {
    cad.folderName = c.drawing;
    cad.version = c.version;
    GetPrintThemeRegistry().SelectOutput(c.output);
    EXPECT_EQ(BuildExportFileName(c.key), c.expected);
  }
  GetPrintThemeRegistry().RemoveSubTheme(L"ExportNameTest", L"x");
  CadInterface::Set(nullptr);
}

void WriteAlpha(const CString&, const CString& path, const CStringArray&, int& counter) {
  std::ofstream(AfxNativePath(path), std::ios::binary) << "\xEF\xBB\xBF"
                                                       << "Alpha " << counter << "\r\n";
  ++counter;
}
void WriteBeta(const CString&, const CString& path, const CStringArray&, int& counter) {
  std::ofstream(AfxNativePath(path), std::ios::binary) << "Beta " << counter << "\r\n";
}

// Two ticked themes of one main theme exported as text, from page 3 on.
void AddAlphaAndBeta(CPrintThemeRegistry& registry) {
  registry.m_firstPage = 3;
  PRINTINFO_DATA a;
  a.mainThemeKey = L"T";
  a.name = L"a";
  a.ticked = 1;
  a.outputFormats = L"TXT|Textdatei-Export;";
  a.exportFn = WriteAlpha;
  PRINTINFO_DATA b = a;
  b.name = L"b";
  b.exportFn = WriteBeta;
  registry.AddSubTheme(a);
  registry.AddSubTheme(b);
  registry.SelectOutput(L"Textdatei-Export");
}

std::wstring ReadUtf16(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::wstring out;
  if (bytes.size() < 2 || bytes.substr(0, 2) != "\xFF\xFE") return L"<no BOM>";
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    out += wchar_t(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
  return out;
}

TEST(PrintThemeRegistryTest, ExportJoinsThemesIntoOneFileOpenedOnlyThroughTheDriver) {
  Scratch scratch;
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  CPrintThemeRegistry registry;
  AddAlphaAndBeta(registry);
  const CString target = scratch.Path("net.txt");
  registry.SetExportPath(target);
  ASSERT_TRUE(registry.RunExport());
  EXPECT_EQ(ReadUtf16(scratch.dir / "net.txt"), L"Alpha 3\r\nBeta 4\r\n");
  ASSERT_EQ(user.OpenedFiles().size(), 1u);
  EXPECT_EQ(user.OpenedFiles()[0].path, target);
  EXPECT_EQ(user.OpenedFiles()[0].program, L"");  // no editor set: the default handler
  for (const auto& entry : fs::directory_iterator(scratch.dir))
    EXPECT_EQ(entry.path().filename().string().find('~'), std::string::npos) << entry.path();

  // The user's editor, and no opening when the user said so.
  ASSERT_TRUE(SetTextEditorSetting(L"/bin/sh"));
  EXPECT_FALSE(SetTextEditorSetting(scratch.Path("net.txt")));  // no executable: refused
  EXPECT_EQ(GetTextEditorSetting(), L"/bin/sh");
  ASSERT_TRUE(registry.RunExport());
  ASSERT_EQ(user.OpenedFiles().size(), 2u);
  EXPECT_EQ(user.OpenedFiles()[1].program, L"/bin/sh");
  SetOpenExportFileSetting(false);
  ASSERT_TRUE(registry.RunExport());
  EXPECT_EQ(user.OpenedFiles().size(), 2u);

  // A write that fails names the path and leaves the old file.
  registry.SetExportPath(scratch.Path("missing/net.txt"));
  CString why;
  EXPECT_FALSE(registry.RunExport(&why));
  EXPECT_NE(why.Find(L"missing/net.txt"), -1);
  EXPECT_FALSE(fs::exists(scratch.dir / "missing"));
}

// A text export joined on a thread of its own: the same file as one joined in turn once it is
// awaited, opened where the export asks for it; a join that fails answers false on the wait with
// the reason RunExport gives in turn, and leaves no part behind.
TEST(PrintThemeRegistryTest, ExportJoinedBesideIsTheFileJoinedInTurnOnceAwaited) {
  Scratch scratch;
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  std::vector<CString> log;
  // The log and the opening setting as they were, however the test ends.
  struct Restore {
    bool opening = GetOpenExportFileSetting();
    ~Restore() {
      AfxSetBatchLogSink({});
      SetOpenExportFileSetting(opening);
    }
  } restore;
  SetOpenExportFileSetting(true);
  AfxSetBatchLogSink([&log](const CString& line) { log.push_back(line); });
  CPrintThemeRegistry registry;
  AddAlphaAndBeta(registry);
  const auto noPartLeft = [&] {
    for (const auto& entry : fs::directory_iterator(scratch.dir))
      if (entry.path().filename().string().find(".part") != std::string::npos) return false;
    return true;
  };
  {
    CTextJoinBesideScope beside;
    registry.SetExportPath(scratch.Path("net.txt"));
    ASSERT_TRUE(registry.RunExport());
    ASSERT_TRUE(AwaitTextJoin());
    EXPECT_EQ(ReadUtf16(scratch.dir / "net.txt"), L"Alpha 3\r\nBeta 4\r\n");
    ASSERT_EQ(user.OpenedFiles().size(), 1u);
    EXPECT_EQ(user.OpenedFiles()[0].path, scratch.Path("net.txt"));
    EXPECT_TRUE(noPartLeft());
    EXPECT_TRUE(AwaitTextJoin());  // nothing left to wait for
  }
  // The joined file cannot take the temporary's name (a folder of that name): in turn, then beside.
  fs::create_directories(scratch.dir / "bad.txt.tmp~");
  registry.SetExportPath(scratch.Path("bad.txt"));
  CString inTurn;
  EXPECT_FALSE(registry.RunExport(&inTurn));
  EXPECT_NE(inTurn.Find(L"bad.txt"), -1);
  const std::vector<CString> inTurnLog = log;
  log.clear();
  {
    CTextJoinBesideScope beside;
    ASSERT_TRUE(registry.RunExport());
    CString why;
    EXPECT_FALSE(AwaitTextJoin(&why));
    EXPECT_EQ(why, inTurn);
  }
  EXPECT_EQ(log, inTurnLog);
  EXPECT_FALSE(fs::exists(scratch.dir / "bad.txt"));
  EXPECT_TRUE(noPartLeft());
  // Without the scope the export is joined in turn again.
  registry.SetExportPath(scratch.Path("net.txt"));
  fs::remove(scratch.dir / "net.txt");
  ASSERT_TRUE(registry.RunExport());
  EXPECT_EQ(ReadUtf16(scratch.dir / "net.txt"), L"Alpha 3\r\nBeta 4\r\n");
}

TEST(FrameworkThemesTest, RegisteredOutsideHostKind1AndWithoutLayoutAddNoPage) {
  NamedDrawing cad;
  CadInterface::Set(&cad);
  std::vector<CString> log;
  AfxSetBatchLogSink([&log](const CString& line) { log.push_back(line); });
  cad.hostType = 1;
  RegisterFrameworkPrintThemes();
  POSITION pos = nullptr;
  EXPECT_EQ(GetPrintThemeRegistry().GetFirstSubTheme(pos, L"Base"), nullptr);
  cad.hostType = 2;
  RegisterFrameworkPrintThemes();
  PRINTINFO_DATA* front = GetPrintThemeRegistry().GetFirstSubTheme(pos, L"Base");
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->name, L"Deckblatt");
  PRINTINFO_DATA* remarks = GetPrintThemeRegistry().GetNextSubTheme(pos);
  ASSERT_NE(remarks, nullptr);
  EXPECT_EQ(remarks->name, L"Vorbemerkungen");
  EXPECT_FALSE(remarks->Applies());  // no remarks in the drawing
  cad.storeStringVariable(CADWrapper::enModuletype(2), L"PR_VORBEM", L"Hinweis", 2);
  EXPECT_TRUE(remarks->Applies());

  // No module folder, so no layout: no page, and the log says why.
  int pages = 0;
  CStringArray handles;
  front->begin(nullptr, nullptr, handles, pages);
  EXPECT_EQ(pages, 0);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().Find(L"Deckblatt"), -1);
  AfxSetBatchLogSink({});
  GetPrintThemeRegistry().RemoveSubTheme(L"Base", L"Deckblatt");
  GetPrintThemeRegistry().RemoveSubTheme(L"Base", L"Vorbemerkungen");
  CadInterface::Set(nullptr);
}

}  // namespace
