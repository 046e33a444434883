// The print engine against expected text, headers, translated layout texts,
// refused layouts, a text output that fails; the localizer's file variants.
#include <sys/resource.h>
#include <unistd.h>

#include "corebase/DataTree.h"
#include <afx/ui/atlimage.h>
#include "corebase/PrintEngine.h"
#include "corebase/Translation.h"

#include <afx/encoding.h>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "EnvScope.h"
#include "PageReaders.h"

namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::wstring dataFile(const char* name) { return afx::NarrowToWide(std::string(VX_TEST_DATA_DIR) + "/print/" + name); }

class PrintEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vx_print_" + std::to_string(::getpid()) + "_" +
                                       std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The report tree as a report builder fills it: one child per installation.
  void buildReport(CPrintEngine& engine) {
    struct Row {
      const wchar_t* dn;
      double l;
      const wchar_t* bt;
    };
    const Row north[] = {{L"DN 20", 12.5, L"Kugelhahn ½\""}, {L"DN 20", 3.0, L""},     {L"DN 25", 101.25, L"T-Stück"},
                         {L"DN 32", 0.75, L"Rohr"},          {L"DN 40", 8.0, L"Rohr"}, {L"DN 40", 1.0, L"Rohr"}};
    const Row south[] = {{L"DN 15", 2.0, L"Zapfstelle"}};
    struct Inst {
      const wchar_t* name;
      const wchar_t* remark;
      const Row* rows;
      int count;
    } insts[] = {{L"Anlage Nord – Größe 1", nullptr, north, 6}, {L"Süd", L"nur Kaltwasser", south, 1}};
    for (const Inst& inst : insts) {
      CDataTree* child = report.AddChild();
      engine.SetDataPtr(child);
      CDataTree* node = child->AddChild(L"ANLAGE");
      node->AddValue(L"PROGRAM", L"Rodevuze Trinkwasser");
      node->AddValue(L"ANLAGE", inst.name);
      if (inst.remark) node->AddValue(L"BEMERKUNG", inst.remark);
      double sum = 0;
      for (int i = 0; i < inst.count; ++i) {
        CDataTree* ts = node->AddChild(L"TS");
        ts->AddValue(L"NR", i + 1);
        ts->AddValue(L"DN", inst.rows[i].dn);
        ts->AddValue(L"L", inst.rows[i].l, L"%.2f");
        ts->AddValue(L"BT", inst.rows[i].bt);
        sum += inst.rows[i].l;
      }
      node->AddChild(L"OTHER")->AddValue(L"NR", L"not a section");
      node->AddValue(L"SUML", sum, L"%.2f");
    }
  }

  fs::path dir;
  CDataTree report;
};

TEST_F(PrintEngineTest, TextLayoutRenderedFromTheDataTreeMatchesTheExpectedFile) {
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath(dataFile("TXT_Teilstrecken.prx").c_str())) << engine->GetLastError().GetString();
  buildReport(*engine);
  EXPECT_EQ(engine->WriteTempFile(-1), 3);
  EXPECT_EQ(engine->GetPageCount(), 3);

  const fs::path out = dir / "report.txt";
  ASSERT_TRUE(engine->OutputToTextFile(out.wstring().c_str(), 1));
  // Expected: the hand-made file, as UTF-16LE with BOM and CR LF line ends.
  std::string expectedUtf8 = readBytes(std::string(VX_TEST_DATA_DIR) + "/print/TXT_Teilstrecken_expected.txt");
  std::wstring expected;
  for (wchar_t c : afx::NarrowToWide(expectedUtf8)) {
    if (c == L'\n') expected += L'\r';
    expected += c;
  }
  const std::string bytes = readBytes(out);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  std::wstring text;
  ASSERT_TRUE(afx::DecodeUtf16LE(std::string_view(bytes).substr(2), text));
  EXPECT_EQ(afx::WideToNarrow(text), afx::WideToNarrow(expected));
  // Laid out again and written as Windows-1252: a byte a character ("–" 0x96, "½" 0xBD), no mark.
  ASSERT_EQ(engine->WriteTempFile(-1), 3);
  const fs::path narrow = dir / "report-1252.txt";
  ASSERT_TRUE(engine->OutputToTextFile(narrow.wstring().c_str(), 0));
  const std::string narrowBytes = readBytes(narrow);
  EXPECT_EQ(narrowBytes, afx::EncodeCp1252(expected));
  EXPECT_NE(narrowBytes.find("Nord \x96 Gr\xF6\xDF"
                             "e 1\r\n"),
            std::string::npos);

  // Rendering a page: current page plus index, page numbers shifted.
  engine->SetCurPage(1);
  EXPECT_TRUE(engine->RenderPage(0, 10));
  EXPECT_STREQ(engine->GetPageLines(1, 10).back().GetString(), L"Seite 12 von 3");
  EXPECT_FALSE(engine->RenderPage(2));
}

TEST_F(PrintEngineTest, ANodeWithoutHeaderAndASingleNodeRun) {
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath(dataFile("TXT_Teilstrecken.prx").c_str()));
  buildReport(*engine);
  report.GetChild(1)->m_bHeader = false;
  EXPECT_EQ(engine->WriteTempFile(1), 1);
  const auto lines = engine->GetPageLines(0);
  ASSERT_FALSE(lines.empty());
  EXPECT_STREQ(lines.front().GetString(), L"Bemerkung: nur Kaltwasser");
}

TEST_F(PrintEngineTest, APageLimitSharedByTheEnginesKeepsThePagesBeforeIt) {
  struct Case {
    int limit;
    int firstPages, secondPages;  // the report has 3 pages, the second engine's node 1
    bool cut;
  } cases[] = {{-1, 3, 1, false}, {4, 3, 1, false}, {3, 3, 0, true}, {2, 2, 0, true}, {0, 0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    std::unique_ptr<CPrintEngine> first(CPrintEngine::newInstance(nullptr)), second(CPrintEngine::newInstance(nullptr));
    ASSERT_TRUE(first->SetMaskFilePath(dataFile("TXT_Teilstrecken.prx").c_str()));
    ASSERT_TRUE(second->SetMaskFilePath(dataFile("TXT_Teilstrecken.prx").c_str()));
    report.cleanUp();
    buildReport(*first);
    second->SetDataPtr(report.GetChild(1));
    CPrintEngine::LimitPages(c.limit);
    EXPECT_EQ(first->WriteTempFile(-1), c.firstPages);
    EXPECT_EQ(second->WriteTempFile(-1), c.secondPages);
    EXPECT_EQ(CPrintEngine::PagesWereCut(), c.cut);
    CPrintEngine::LimitPages(-1);
    // The pages kept are whole: the first ends with its footer.
    if (c.firstPages > 0) {
      EXPECT_EQ(std::wstring(first->GetPageLines(0).back().GetString()),
                L"Seite 1 von " + std::to_wstring(c.firstPages));
    }
  }
  EXPECT_FALSE(CPrintEngine::PagesWereCut());
  EXPECT_EQ(CPrintEngine::PagesLeft(), -1);
}

// Pages laid out apart are taken against the limit as a layout now would lay them out: the report's
// 3 pages fit a limit of 3 or more (3 taken: 5 leaves 2, 3 leaves 0), not one of 2 or 0 (the layout
// would stop there and cut; nothing is taken). Each case compared with the layout itself. The
// scope of the layout apart gives the limit and the job's page count back at its end.
TEST_F(PrintEngineTest, PagesLaidOutApartTakenAgainstTheLimitAsALayoutNow) {
  struct Case {
    int limit;
    bool taken;
    int leftAfter;
  } cases[] = {{-1, true, -1}, {5, true, 2}, {3, true, 0}, {2, false, 2}, {0, false, 0}};
  std::unique_ptr<CPrintEngine> apart(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(apart->SetMaskFilePath(dataFile("TXT_Teilstrecken.prx").c_str()));
  buildReport(*apart);
  int pages = 0;
  CPrintEngine::LimitPages(2);
  CPrintEngine::SetDocumentPageCount(40);
  {
    CPrintEngine::SeparatePagesScope separate;
    EXPECT_EQ(CPrintEngine::PagesLeft(), -1);
    pages = apart->WriteTempFile(-1);
    EXPECT_FALSE(CPrintEngine::PagesWereCut());
    EXPECT_EQ(std::wstring(apart->GetPageLines(0).back().GetString()), L"Seite 1 von 3");  // its own count
  }
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(CPrintEngine::PagesLeft(), 2);
  EXPECT_EQ(std::wstring(apart->GetPageLines(0).back().GetString()), L"Seite 1 von 40");
  CPrintEngine::SetDocumentPageCount(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    CPrintEngine::LimitPages(c.limit);
    EXPECT_EQ(CPrintEngine::TakePages(pages), c.taken);
    EXPECT_EQ(CPrintEngine::PagesLeft(), c.leftAfter);
    EXPECT_FALSE(CPrintEngine::PagesWereCut());
    CPrintEngine::LimitPages(c.limit);
    std::unique_ptr<CPrintEngine> now(CPrintEngine::newInstance(nullptr));
    ASSERT_TRUE(now->SetMaskFilePath(dataFile("TXT_Teilstrecken.prx").c_str()));
    for (int i = 0; i < report.GetChildCount(); ++i) now->SetDataPtr(report.GetChild(i));
    EXPECT_EQ(now->WriteTempFile(-1) == pages && !CPrintEngine::PagesWereCut(), c.taken);
    if (c.taken) {
      EXPECT_EQ(CPrintEngine::PagesLeft(), c.leftAfter);
    }
  }
  // Nothing is taken after a cut: a layout then stops at once.
  CPrintEngine::LimitPages(0);
  std::unique_ptr<CPrintEngine> cutting(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(cutting->SetMaskFilePath(dataFile("TXT_Teilstrecken.prx").c_str()));
  cutting->SetDataPtr(report.GetChild(1));
  EXPECT_EQ(cutting->WriteTempFile(-1), 0);
  ASSERT_TRUE(CPrintEngine::PagesWereCut());
  EXPECT_FALSE(CPrintEngine::TakePages(0));
  CPrintEngine::LimitPages(-1);
  EXPECT_EQ(CPrintEngine::PagesLeft(), -1);
  EXPECT_FALSE(CPrintEngine::PagesWereCut());
}

// A layout on another thread is a job of its own while this thread's job goes on: it neither takes
// from this thread's page limit nor is cut by it, numbers its pages by its own count, and leaves this
// thread's cut, limit and page count as they were; a limit set on that thread cuts there alone.
TEST_F(PrintEngineTest, LayoutOnAnotherThreadIsAJobOfItsOwn) {
  std::unique_ptr<CPrintEngine> there(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(there->SetMaskFilePath(dataFile("TXT_Teilstrecken.prx").c_str()));
  buildReport(*there);  // 3 pages (see above)
  CPrintEngine::LimitPages(2);
  CPrintEngine::SetDocumentPageCount(40);
  struct Seen {
    int pages = 0, left = 0, cutPages = 0;
    bool cut = true, cutThere = false;
    std::wstring footer;
  } seen;
  std::thread([&] {
    seen.left = CPrintEngine::PagesLeft();
    seen.pages = there->WriteTempFile(-1);
    seen.cut = CPrintEngine::PagesWereCut();
    seen.footer = there->GetPageLines(0).back().GetString();
    CPrintEngine::LimitPages(1);
    seen.cutPages = there->WriteTempFile(-1);
    seen.cutThere = CPrintEngine::PagesWereCut();
    CPrintEngine::LimitPages(-1);
  }).join();
  EXPECT_EQ(seen.left, -1);
  EXPECT_EQ(seen.pages, 3);
  EXPECT_FALSE(seen.cut);
  EXPECT_EQ(seen.footer, L"Seite 1 von 3");
  EXPECT_EQ(seen.cutPages, 1);
  EXPECT_TRUE(seen.cutThere);
  // This thread's job as it was: 2 pages left, no cut, 40 pages counted.
  EXPECT_EQ(CPrintEngine::PagesLeft(), 2);
  EXPECT_FALSE(CPrintEngine::PagesWereCut());
  EXPECT_EQ(std::wstring(there->GetPageLines(0).back().GetString()), L"Seite 1 von 40");
  CPrintEngine::SetDocumentPageCount(0);
  CPrintEngine::LimitPages(-1);
}

// Values built for paper laid out as text: a value's subscript marks in brackets, aligned by the
// brackets' columns ("p(x)" four columns, four blanks to eight; "Q(r), ΣQ(r)" eleven, none; as the
// marks stand "Qr, ΣQr" seven, one blank); the layout's own text as it is;
// the next layout read lays the marks out as they stand again.
TEST_F(PrintEngineTest, BracketedSubscriptsOfValuesInATextLayout) {
  const fs::path layout = dir / "TXT_Zeichen.prx";
  std::ofstream(layout) << "#EACH A\n{V,-8}|{T,6}|a<sub>b</sub>\n#END\n";
  CDataTree data;
  struct Row {
    const wchar_t* v;
    const wchar_t* t;
    const wchar_t* bracketed;
    const wchar_t* asItStands;
  } rows[] = {
      {L"p<sub>x</sub>", L"1", L"p(x)    |     1|a<sub>b</sub>", L"p<sub>x</sub>      |     1|a<sub>b</sub>"},
      {L"Q<sub>r</sub>, \u03A3Q<sub>r</sub>", L"\u03B6<sub></sub>", L"Q(r), \u03A3Q(r)|   \u03B6()|a<sub>b</sub>",
       L"Q<sub>r</sub>, \u03A3Q<sub>r</sub> |     \u03B6<sub></sub>|a<sub>b</sub>"},
      {L"q", L"drei", L"q       |  drei|a<sub>b</sub>", L"q       |  drei|a<sub>b</sub>"},
  };
  for (const Row& r : rows) {
    CDataTree* row = data.AddChild(L"A");
    row->AddValue(L"V", r.v);
    row->AddValue(L"T", r.t);
  }
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  for (const bool bracketed : {true, false}) {
    SCOPED_TRACE(bracketed);
    ASSERT_TRUE(engine->SetMaskFilePath(layout.wstring().c_str())) << engine->GetLastError().GetString();
    if (bracketed) engine->SetBracketedSubscripts(true);
    engine->SetDataPtr(&data);
    ASSERT_EQ(engine->WriteTempFile(-1), 1);
    const fs::path out = dir / "zeichen.txt";
    ASSERT_TRUE(engine->OutputToTextFile(out.wstring().c_str(), 1));
    std::wstring text;
    ASSERT_TRUE(afx::DecodeUtf16LE(std::string_view(readBytes(out)).substr(2), text));
    std::wstring expected;
    for (const Row& r : rows) expected += std::wstring(bracketed ? r.bracketed : r.asItStands) + L"\r\n";
    EXPECT_EQ(afx::WideToNarrow(text), afx::WideToNarrow(expected));
  }
}

TEST_F(PrintEngineTest, FixedTextsOfTheLayoutPassThroughTheTranslationModule) {
  std::ofstream(dir / "report.dat.EN.wbk") << "Teilstrecken\tPipe sections\n";
  CTranslationModule* module = CTranslationManager::GetInstance().AddModule(reinterpret_cast<HINSTANCE>(0x9e1));
  module->ScanWordbookFiles((dir.wstring() + L"/report.dat").c_str());
  CTranslationManager::GetInstance().SetLanguage(L"EN");
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(module));
  ASSERT_TRUE(engine->SetMaskFilePath(dataFile("TXT_Teilstrecken.prx").c_str()));
  buildReport(*engine);
  ASSERT_EQ(engine->WriteTempFile(-1), 3);
  CTranslationManager::GetInstance().ResetLanguage();
  EXPECT_STREQ(engine->GetPageLines(0).front().GetString(), L"Rodevuze Trinkwasser - Pipe sections");
}

TEST_F(PrintEngineTest, MissingOrMalformedLayoutsAreRefused) {
  const struct {
    const char* text;
  } bad[] = {{"#EACH TS\n{NR}\n"},  {"#END\n"},
             {"#HEADER\nx\n"},      {"#LINES many\n"},
             {"#IF\nx\n#END\n"},    {"#HEADER\n#EACH\n#ENDHEADER\n"},
             {"#BOGUS\n"},          {"#FONTSIZE 2\n"},
             {"#FONTSIZE zehn\n"},  {"#FONTSIZE 10.5\n"},
             {"#PICTURE GRAFIK\n"}, {"#PICTURE GRAFIK 0 40\n"}};
  for (const auto& b : bad) {
    const fs::path layout = dir / "bad.prx";
    { std::ofstream(layout) << b.text; }
    std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    EXPECT_FALSE(engine->SetMaskFilePath(layout.wstring().c_str())) << b.text;
    EXPECT_FALSE(engine->GetLastError().IsEmpty());
  }
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  EXPECT_FALSE(engine->SetMaskFilePath((dir / "missing.prx").wstring().c_str()));
  buildReport(*engine);
  EXPECT_EQ(engine->WriteTempFile(-1), 0);
  // Without a layout the text output fails and leaves an existing file alone.
  const fs::path out = dir / "old.txt";
  { std::ofstream(out) << "old"; }
  EXPECT_FALSE(engine->OutputToTextFile(out.wstring().c_str(), 1));
  EXPECT_EQ(readBytes(out), "old");
}

// The page form: font size, weight and rules. Rules are as wide as the
// page's widest line in the text; the styles leave the text alone.
TEST_F(PrintEngineTest, FontSizeWeightAndRulesOfTheLayout) {
  const fs::path layout = dir / "styled.prx";
  std::ofstream(layout) << "#HEADER\n#FONTSIZE 14\n#BOLD\n{@Teilstrecken}\n#RULE\n#ENDHEADER\n"
                           "#REGULAR\n#FONTSIZE 9\n#EACH ANLAGE\n{ANLAGE}\n#EACH TS\n{NR,-4}{DN,-8}{L,9}\n#END\n"
                           "#RULE\n#END\n";
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath(layout.wstring().c_str())) << engine->GetLastError().GetString();
  buildReport(*engine);
  ASSERT_EQ(engine->WriteTempFile(0), 1);
  std::vector<CString> want = {L"Teilstrecken",          L"---------------------", L"Anlage Nord – Größe 1",
                               L"1   DN 20       12.50", L"2   DN 20        3.00", L"3   DN 25      101.25",
                               L"4   DN 32        0.75", L"5   DN 40        8.00", L"6   DN 40        1.00",
                               L"---------------------"};
  EXPECT_EQ(engine->GetPageLines(0), want);
}

// A picture: the BMP that the key names, drawn into its rectangle at the
// line's place and kept to its proportions; the text output names the file.
TEST_F(PrintEngineTest, PicturesOfTheLayout) {
  if (!pagereaders::haveTool("pdfimages")) GTEST_SKIP() << "poppler-utils";
  const fs::path bmp = dir / "bild.bmp";
  {
    CImage image;
    ASSERT_TRUE(image.Create(40, 30, 24));
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) image.SetPixel(x, y, RGB(200, 0, 0));
    ASSERT_EQ(image.Save(bmp.wstring().c_str()), S_OK);
  }
  const fs::path layout = dir / "bild.prx";
  std::ofstream(layout) << "#EACH WAND\n{NAME}\n#PICTURE GRAFIK 50 50\nEnde\n#END\n";
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath(layout.wstring().c_str())) << engine->GetLastError().GetString();
  CDataTree data;
  CDataTree* first = data.AddChild(L"WAND");
  first->AddValue(L"NAME", L"Mit Bild");
  first->AddValue(L"GRAFIK", bmp.wstring().c_str());
  CDataTree* second = data.AddChild(L"WAND");
  second->AddValue(L"NAME", L"Ohne Bild");
  second->AddValue(L"GRAFIK", (dir / "fehlt.bmp").wstring().c_str());
  engine->SetDataPtr(&data);
  ASSERT_EQ(engine->WriteTempFile(-1), 1);
  const std::vector<CString> lines = engine->GetPageLines(0);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], CString(L"[") + bmp.wstring().c_str() + L"]");
  const fs::path pdf = dir / "bild.pdf";
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  batch.PresetPrintFile(pdf.wstring().c_str());
  auto* view = new CPrintView;
  view->SetPrintEngine(engine.get());
  CPrintFrame frame;
  frame.SetView(view);
  ASSERT_EQ(frame.StartPrinting(FALSE), 1);
  // One image (the missing file draws nothing): 40 pixels across 50 mm, kept
  // to 4:3 inside the square, is 40 / (50 / 25.4) = 20.3 pixels per inch.
  std::string listing;
  ASSERT_TRUE(pagereaders::run("pdfimages -list " + pagereaders::quote(pdf.string()), listing));
  std::istringstream in(listing);
  std::vector<std::vector<std::string>> images;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> w{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    if (w.size() > 12 && w[0] != "page") images.push_back(w);
  }
  ASSERT_EQ(images.size(), 1u) << listing;
  EXPECT_EQ(images[0][3], "40");
  EXPECT_EQ(images[0][4], "30");
  EXPECT_EQ(images[0][12], "20");  // x-ppi, rounded by pdfimages
}

// Rendered pages: A4 in a monospaced face, so that the columns of {KEY,n}
// stand one below the other in the PDF as pdftotext reads it back; a line
// too wide for the margins of a layout for paper goes on in the next line,
// at the size it has, instead of being cut or shrunk.
TEST_F(PrintEngineTest, PdfPagesKeepTheColumnsAligned) {
  if (!pagereaders::haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils";
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  const fs::path paper = dir / "Teilstrecken.prx";  // the test layout, as one for paper
  fs::copy_file(std::string(VX_TEST_DATA_DIR) + "/print/TXT_Teilstrecken.prx", paper);
  ASSERT_TRUE(engine->SetMaskFilePath(paper.wstring().c_str()));
  buildReport(*engine);
  CDataTree wide;
  wide.AddValue(L"ANLAGE", std::wstring(150, L'W').append(L"|Ende").c_str());
  engine->SetDataPtr(&wide);
  ASSERT_EQ(engine->WriteTempFile(-1), 4);
  const fs::path pdf = dir / "report.pdf";
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  batch.PresetPrintFile(pdf.wstring().c_str());
  auto* view = new CPrintView;
  view->SetPrintEngine(engine.get());
  CPrintFrame frame;
  frame.SetView(view);
  ASSERT_EQ(frame.StartPrinting(FALSE), 4);
  EXPECT_NE(pagereaders::pdfInfo(pdf.string(), "Page size").find("(A4)"), std::string::npos);

  // The words as pdftotext places them (points from the page's top left):
  // on the rows of the table, "DN" starts and the lengths end at one x on
  // every page; the rows start at the left margin (20 mm: 56.69 pt).
  std::string boxes;
  ASSERT_TRUE(pagereaders::run("pdftotext -bbox -f 1 -l 3 " + pagereaders::quote(pdf.string()) + " -", boxes));
  struct Word {
    int page;
    double x0, y0, x1;
    std::string text;
  };
  std::vector<Word> words;
  // The number of an attribute of a <word> line ("xMin" ...).
  auto attr = [](const std::string& line, const char* name) {
    const size_t at = line.find(std::string(name) + "=\"");
    return at == std::string::npos ? 0.0 : std::stod(line.substr(at + std::string(name).size() + 2));
  };
  int page = 0;
  std::istringstream in(boxes);
  for (std::string line; std::getline(in, line);) {
    if (line.find("<page ") != std::string::npos) ++page;
    const size_t open = line.find("<word "), close = line.find("</word>");
    if (open == std::string::npos || close == std::string::npos) continue;
    const size_t text = line.find('>', open) + 1;
    words.push_back(
        {page, attr(line, "xMin"), attr(line, "yMin"), attr(line, "xMax"), line.substr(text, close - text)});
  }
  std::set<long> rowStart, dnStart, lengthEnd;
  for (const Word& dn : words) {
    if (dn.text != "DN") continue;
    dnStart.insert(std::lround(dn.x0 * 100));
    std::vector<const Word*> row;
    for (const Word& w : words)
      if (w.page == dn.page && std::abs(w.y0 - dn.y0) < 0.01) row.push_back(&w);
    ASSERT_GE(row.size(), 4u);  // nr, "DN", size, length
    rowStart.insert(std::lround(row[0]->x0 * 100));
    lengthEnd.insert(std::lround(row[3]->x1 * 100));
  }
  EXPECT_EQ(dnStart.size(), 1u) << boxes;
  EXPECT_EQ(lengthEnd.size(), 1u) << boxes;
  ASSERT_EQ(rowStart.size(), 1u) << boxes;
  EXPECT_NEAR(*rowStart.begin() / 100.0, 56.69, 0.1);
  // Seven rows and the column titles of two installations ("Länge [m]"
  // ends where the lengths end).
  int dnRows = 0;
  for (const Word& w : words) dnRows += w.text == "DN";
  EXPECT_EQ(dnRows, 9);
  EXPECT_NE(pagereaders::pdfText(pdf.string(), 4, 4).find("W|Ende"), std::string::npos);
}

// On paper a row wider than the page goes on at its "{|}" mark, indented alike in every row, and
// prose between words; a heading that would end a page starts the next one with its rows; {PAGES}
// counts the whole print job while one is given. The text variant of the same layout keeps its
// lines whole.
TEST_F(PrintEngineTest, PaperLayoutsWrapWideRowsAndKeepHeadingsWithTheirRows) {
  const std::string layout =
      "#LINES 8\n#HEADER\nKopf\n#ENDHEADER\n#FOOTER\nSeite {PAGE} von {PAGES}\n#ENDFOOTER\n"
      "#EACH T\n#BOLD\n{H}\n#REGULAR\n#EACH R\n{.A,-60}{|} {.B,-30}\n#END\n#END\n";
  std::ofstream(dir / "Zeilen.prx") << layout;
  std::ofstream(dir / "TXT_Zeilen.prx") << layout;
  CDataTree data;
  for (const wchar_t* heading : {L"Tabelle 1", L"Tabelle 2"}) {
    CDataTree* table = data.AddChild(L"T");
    table->AddValue(L"H", heading);
    for (const wchar_t* b : {L"b1", L"b2"}) {
      CDataTree* row = table->AddChild(L"R");
      row->AddValue(L"A", L"a");
      row->AddValue(L"B", b);
    }
  }
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath((dir / "Zeilen.prx").wstring().c_str()));
  engine->SetDataPtr(&data);
  // Six body lines a page: the first table takes five, the second's heading goes over.
  ASSERT_EQ(engine->WriteTempFile(-1), 2);
  CPrintEngine::SetDocumentPageCount(9);
  const std::vector<CString> first = engine->GetPageLines(0), second = engine->GetPageLines(1);
  CPrintEngine::SetDocumentPageCount(0);
  ASSERT_EQ(first.size(), 7u);
  EXPECT_STREQ(first[1].GetString(), L"Tabelle 1");
  EXPECT_STREQ(first[2].GetString(), L"a");
  const std::wstring goesOn = std::wstring(7, L' ') + L"b1";
  EXPECT_EQ(first[3].Left(9).GetString(), goesOn);
  EXPECT_STREQ(first.back().GetString(), L"Seite 1 von 9");
  ASSERT_GE(second.size(), 2u);
  EXPECT_STREQ(second[1].GetString(), L"Tabelle 2");
  EXPECT_STREQ(engine->GetPageLines(1).back().GetString(), L"Seite 2 von 2");

  std::unique_ptr<CPrintEngine> text(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(text->SetMaskFilePath((dir / "TXT_Zeilen.prx").wstring().c_str()));
  text->SetDataPtr(&data);
  ASSERT_EQ(text->WriteTempFile(-1), 1);  // six lines, one page
  const std::wstring whole = std::wstring(L"a") + std::wstring(59, L' ') + L" b1";
  EXPECT_EQ(text->GetPageLines(0)[2].TrimRight().GetString(), whole);
}

// On paper a page ends where the next line would pass the bottom margin (297 mm less 2 x 15 mm:
// 267 mm), each line as high as its font (1.2 x size in points, 10 pt: 4.2333 mm, 20 pt: 8.4667 mm),
// also when the page begins with a heading carried over from the page before.
TEST_F(PrintEngineTest, PaperPagesEndWhereTheirLinesReachTheBottomMargin) {
  std::ofstream(dir / "Hoehen.prx") << "#EACH T\n#BOLD\n#FONTSIZE 20\n{H}\n#REGULAR\n#FONTSIZE 10\n#EACH R\n{.A}\n"
                                       "#END\n#END\n";
  CDataTree data;
  const struct {
    const wchar_t* heading;
    int rows;
  } tables[] = {{L"Tabelle 1", 58}, {L"Tabelle 2", 70}};
  for (const auto& t : tables) {
    CDataTree* table = data.AddChild(L"T");
    table->AddValue(L"H", t.heading);
    for (int i = 1; i <= t.rows; ++i) {
      CString a;
      a.Format(L"%s Zeile %d", t.heading, i);
      table->AddChild(L"R")->AddValue(L"A", a);
    }
  }
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath((dir / "Hoehen.prx").wstring().c_str()));
  engine->SetDataPtr(&data);
  // Page 1: heading 1 and its 58 rows (254.0 mm); heading 2 (262.47 mm) and its first row
  // (266.70 mm) fit, the second row (270.93 mm) does not: heading 2 and its first row go over.
  // Page 2: heading 2 and 61 rows (266.70 mm); page 3 the last 9 rows.
  const struct {
    size_t lines;
    const wchar_t* first;
    const wchar_t* last;
  } pages[] = {{59, L"Tabelle 1", L"Tabelle 1 Zeile 58"},
               {62, L"Tabelle 2", L"Tabelle 2 Zeile 61"},
               {9, L"Tabelle 2 Zeile 62", L"Tabelle 2 Zeile 70"}};
  ASSERT_EQ(engine->WriteTempFile(-1), 3);
  for (int page = 0; page < 3; ++page) {
    const std::vector<CString> lines = engine->GetPageLines(page);
    ASSERT_EQ(lines.size(), pages[page].lines) << "page " << page + 1;
    EXPECT_STREQ(lines.front().GetString(), pages[page].first) << "page " << page + 1;
    EXPECT_STREQ(lines.back().GetString(), pages[page].last) << "page " << page + 1;
  }
}

// On paper (82 columns of 10 pt) a row goes on at the last "{|}" mark that fits, as often as it
// takes, and not at all when only blanks follow the mark; prose goes on between words below the
// start of its column after a gap of two blanks.
TEST_F(PrintEngineTest, PaperRowsWrapAsOftenAsTheyNeedAndProseBelowItsColumn) {
  std::ofstream(dir / "Umbruch.prx") << "#EACH R\n{.A}{|} {.B}{|} {.C}\n#END\n#EACH L\n{.A}{|}{.B,-30}\n#END\n"
                                        "#EACH P\n{.T}\n#END\n";
  CDataTree data;
  CDataTree* row = data.AddChild(L"R");
  row->AddValue(L"A", std::wstring(60, L'a').c_str());
  row->AddValue(L"B", std::wstring(60, L'b').c_str());
  row->AddValue(L"C", std::wstring(30, L'c').c_str());
  CDataTree* blank = data.AddChild(L"L");
  blank->AddValue(L"A", std::wstring(60, L'x').c_str());
  blank->AddValue(L"B", L"");
  std::wstring prose = L"1.  ";
  for (int i = 0; i < 20; ++i) prose += L"wort ";
  data.AddChild(L"P")->AddValue(L"T", prose.c_str());
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath((dir / "Umbruch.prx").wstring().c_str()));
  engine->SetDataPtr(&data);
  ASSERT_EQ(engine->WriteTempFile(-1), 1);
  // The prose: 15 words end at column 78, the 16th would pass 82.
  std::wstring fifteen = L"1.  wort", five = L"    wort";
  for (int i = 1; i < 15; ++i) fifteen += L" wort";
  for (int i = 1; i < 5; ++i) five += L" wort";
  const std::wstring expected[] = {std::wstring(60, L'a'),
                                   std::wstring(7, L' ') + std::wstring(60, L'b'),
                                   std::wstring(7, L' ') + std::wstring(30, L'c'),
                                   std::wstring(60, L'x'),
                                   fifteen,
                                   five};
  const std::vector<CString> lines = engine->GetPageLines(0);
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(CString(lines[i]).TrimRight().GetString(), expected[i]) << "line " << i;
}

// On paper (82 columns of 10 pt) a plain line without blanks or marks is cut where the columns end,
// leading blanks stay its indent, a "{|}" mark is taken up to the 82nd column and not past it.
TEST_F(PrintEngineTest, PaperCutsOfPlainLinesAtTheLastColumnAndAtMarks) {
  std::ofstream(dir / "Schnitt.prx") << "#EACH W\n{.T}\n#END\n#EACH R\n{.A}{|} {.B}\n#END\n";
  const struct {
    const wchar_t* kind;
    std::wstring a;
    std::vector<std::wstring> lines;
  } cases[] = {
      {L"W", std::wstring(100, L'w'), {std::wstring(82, L'w'), std::wstring(18, L'w')}},
      {L"W", L"    " + std::wstring(100, L'w'), {L"    " + std::wstring(78, L'w'), L"    " + std::wstring(22, L'w')}},
      {L"W", std::wstring(82, L'w'), {std::wstring(82, L'w')}},
      // The mark after 82 columns: still taken. After 83: the line cut at 82, the rest whole.
      {L"R", std::wstring(82, L'a'), {std::wstring(82, L'a'), std::wstring(7, L' ') + L"b"}},
      {L"R", std::wstring(83, L'a'), {std::wstring(82, L'a'), L"a b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.size() << " characters in " << CString(c.kind).GetString());
    CDataTree data;
    CDataTree* row = data.AddChild(c.kind);
    row->AddValue(c.kind == std::wstring(L"W") ? L"T" : L"A", c.a.c_str());
    row->AddValue(L"B", L"b");
    std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    ASSERT_TRUE(engine->SetMaskFilePath((dir / "Schnitt.prx").wstring().c_str()));
    engine->SetDataPtr(&data);
    ASSERT_EQ(engine->WriteTempFile(-1), 1);
    const std::vector<CString> lines = engine->GetPageLines(0);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(CString(lines[i]).TrimRight().GetString(), c.lines[i]) << "line " << i;
  }
}

// A value with line breaks prints as several lines; subscript marks take no columns and are drawn,
// not printed; a page whose first line comes from a node that clears its header has none.
TEST_F(PrintEngineTest, LineBreaksSubscriptsAndHeaderOfANode) {
  const fs::path layout = dir / "TXT_Zeilen.prx";
  std::ofstream(layout) << "#LINES 3\n#HEADER\nKopf\n#ENDHEADER\n#EACH A\n{V,-8}|{T}\n#END\n";
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath(layout.wstring().c_str())) << engine->GetLastError().GetString();
  CDataTree data;
  CDataTree* first = data.AddChild(L"A");
  first->AddValue(L"V", L"p<sub>x</sub>");
  first->AddValue(L"T", L"eins\nzwei");
  CDataTree* second = data.AddChild(L"A");
  second->AddValue(L"V", L"q");
  second->AddValue(L"T", L"drei");
  second->m_bHeader = false;
  engine->SetDataPtr(&data);
  ASSERT_EQ(engine->WriteTempFile(-1), 2);
  const std::vector<CString> page1 = engine->GetPageLines(0), page2 = engine->GetPageLines(1);
  ASSERT_EQ(page1.size(), 3u);
  EXPECT_STREQ(page1[0].GetString(), L"Kopf");
  EXPECT_STREQ(page1[1].GetString(), L"p<sub>x</sub>      |eins");  // "px" and six blanks: eight columns
  EXPECT_STREQ(page1[2].GetString(), L"zwei");
  ASSERT_EQ(page2.size(), 1u);
  EXPECT_STREQ(page2[0].GetString(), L"q       |drei");

  if (!pagereaders::haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils";
  const fs::path pdf = dir / "zeilen.pdf";
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  batch.PresetPrintFile(pdf.wstring().c_str());
  auto* view = new CPrintView;
  view->SetPrintEngine(engine.get());
  CPrintFrame frame;
  frame.SetView(view);
  ASSERT_EQ(frame.StartPrinting(FALSE), 2);
  const std::string text = pagereaders::pdfText(pdf.string());
  EXPECT_EQ(text.find("<sub>"), std::string::npos) << text;
  EXPECT_NE(text.find("px"), std::string::npos) << text;
  // The column after the subscript starts where it starts in the row without one.
  std::string boxes;
  ASSERT_TRUE(pagereaders::run("pdftotext -bbox " + pagereaders::quote(pdf.string()) + " -", boxes));
  auto xMinOf = [&boxes](const std::string& word) {
    const size_t at = boxes.find(">" + word + "</word>");
    if (at == std::string::npos) return -1.0;
    const size_t x = boxes.rfind("xMin=\"", at);
    return std::stod(boxes.substr(x + 6));
  };
  ASSERT_GT(xMinOf("|eins"), 0.0) << boxes;
  EXPECT_NEAR(xMinOf("|eins"), xMinOf("|drei"), 0.01) << boxes;
}

// Children of several kinds in one block, each in its own form and in the tree's order; a row's
// own values only where a key it leaves out would otherwise come from elsewhere in the report.
TEST_F(PrintEngineTest, NodesOfSeveralKindsAndOwnValues) {
  const fs::path layout = dir / "TXT_Arten.prx";
  std::ofstream(layout) << "#LINES 0\n#EACH\n#IFNODE KOPF\n== {T}\n#END\n#IFNODE ZEILE\n{.N}|{.B}|{B}\n#END\n#END\n";
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath(layout.wstring().c_str())) << engine->GetLastError().GetString();
  CDataTree data;
  CDataTree* report = data.AddChild(L"R");
  report->AddChild(L"KOPF")->AddValue(L"T", L"eins");
  CDataTree* row = report->AddChild(L"ZEILE");
  row->AddValue(L"N", L"1");
  row->AddValue(L"B", L"Text");
  report->AddChild(L"KOPF")->AddValue(L"T", L"zwei");
  report->AddChild(L"ZEILE")->AddValue(L"N", L"2");  // no "B"
  engine->SetDataPtr(report);
  ASSERT_EQ(engine->WriteTempFile(-1), 1);
  const std::vector<CString> lines = engine->GetPageLines(0);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_STREQ(lines[0].GetString(), L"== eins");
  EXPECT_STREQ(lines[1].GetString(), L"1|Text|Text");
  EXPECT_STREQ(lines[2].GetString(), L"== zwei");
  // {B} falls back to the first row's value, {.B} stays empty.
  EXPECT_STREQ(lines[3].GetString(), L"2||Text");
  // A block test needs its name.
  std::ofstream(layout) << "#IFNODE\n#END\n";
  EXPECT_FALSE(engine->SetMaskFilePath(layout.wstring().c_str()));
}

// The text output goes through the atomic write: a write that fails half way
// (beyond the file size limit) leaves the old file and no temporary file.
TEST_F(PrintEngineTest, TextOutputThatFailsWhileWritingKeepsTheOldFile) {
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath(dataFile("TXT_Teilstrecken.prx").c_str()));
  buildReport(*engine);
  ASSERT_EQ(engine->WriteTempFile(-1), 3);
  const fs::path out = dir / "report.txt";
  { std::ofstream(out) << "old report"; }

  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 256;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const BOOL written = engine->OutputToTextFile(out.wstring().c_str(), 1);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_NE(engine->GetLastError().Find(L"report.txt"), -1) << engine->GetLastError().GetString();
  EXPECT_NE(engine->GetLastError().Find(L"(File too large)"), -1) << engine->GetLastError().GetString();
  EXPECT_EQ(readBytes(out), "old report");
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(Localizer, LanguageRegionAndVersionVariants) {
  const fs::path root = fs::temp_directory_path() / ("vx_localizer_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "PrintLayouts" / "EN");
  for (const char* f : {"PrintLayouts/TW.prx", "PrintLayouts/EN/TW.prx", "PrintLayouts/Logo.png",
                        "PrintLayouts/Logo_CHE.png", "PrintLayouts/Deckblatt.prx", "PrintLayouts/Deckblatt_V21.prx"})
    std::ofstream(root / f) << "x";
  const std::wstring base = root.wstring() + L"\\PrintLayouts\\";
  CLocalizer* loc = CLocalizer::instance();
  const CString oldRegion = loc->GetMyRegionsToken();

  loc->SetLanguage(L"EN");
  loc->changeRegionTo(L"CHE");
  EXPECT_EQ(loc->GetLocalizedFileEx((base + L"TW.prx").c_str(), 1, 0, 1, 0, L"V21"), (base + L"EN\\TW.prx").c_str());
  EXPECT_EQ(loc->GetLocalizedFileEx((base + L"Logo.png").c_str(), 1, 1, 1, 0), (base + L"Logo_CHE.png").c_str());
  EXPECT_EQ(loc->GetLocalizedFileEx((base + L"Logo.png").c_str(), 1, 0, 1, 0), (base + L"Logo.png").c_str());
  EXPECT_EQ(loc->GetLocalizedFileEx((base + L"Deckblatt.prx").c_str(), 1, 0, 1, 0, L"V21"),
            (base + L"Deckblatt_V21.prx").c_str());
  loc->SetLanguage(L"DE");
  EXPECT_EQ(loc->GetLocalizedFileEx((base + L"TW.prx").c_str(), 1, 0, 1, 0, L"V21"), (base + L"TW.prx").c_str());
  // No variant: the given path, or nothing without the fallback flag.
  EXPECT_EQ(loc->GetLocalizedFileEx((base + L"None.prx").c_str(), 1, 1, 1, 0), (base + L"None.prx").c_str());
  EXPECT_TRUE(loc->GetLocalizedFileEx((base + L"None.prx").c_str(), 1, 1, 0, 0).IsEmpty());

  // Without a language of its own the localizer follows the translation manager.
  loc->SetLanguage(L"");
  CTranslationManager::GetInstance().SetLanguage(L"EN");
  EXPECT_EQ(loc->GetLocalizedFile((base + L"TW.prx").c_str()), (base + L"EN\\TW.prx").c_str());
  CTranslationManager::GetInstance().ResetLanguage();
  EXPECT_EQ(loc->GetLocalizedFile((base + L"TW.prx").c_str()), (base + L"TW.prx").c_str());
  loc->changeRegionTo(oldRegion);
  fs::remove_all(root);
}

}  // namespace

// Pages are laid out again, each from where it begins, when they are asked for: a page that begins
// inside nested blocks, after a carried heading, in the middle of a wrapped row or of a value's
// lines, or after a page break, holds what the report would have held there. Every page's body,
// blanks left out, strung together is the report laid out in one piece (the text variant without
// page lengths, whose pages end only at the page breaks), and a page asked for again, in any order,
// is the same.
TEST_F(PrintEngineTest, PagesLaidOutAgainFromWhereTheyBeginHoldTheWholeReportOnce) {
  const char* body =
      "#EACH GRUPPE\n#BOLD\nGruppe {G}\n#REGULAR\n#EACH ZEILE\n{NR,5}{|} {TEXT}\n#END\n"
      "#IF SCHLUSS\n{SCHLUSS}\n#END\n#IF NEU\n#NEWPAGE\n#END\n#END\n";
  const fs::path paper = dir / "Bericht.prx", text = dir / "TXT_Bericht.prx";
  std::ofstream(paper) << "#HEADER\nKopf {TITEL} Seite {PAGE} von {PAGES}\n#ENDHEADER\n#FOOTER\nFuss\n#ENDFOOTER\n"
                       << body;
  std::ofstream(text) << "#LINES 0\n" << body;
  CDataTree data;
  std::vector<CDataTree*> nodes;
  for (int n = 0; n < 2; ++n) {
    CDataTree* node = data.AddChild(L"");
    node->AddValue(L"TITEL", n == 0 ? L"Nord" : L"Süd");
    nodes.push_back(node);
    for (int g = 0; g < 7; ++g) {
      CDataTree* group = node->AddChild(L"GRUPPE");
      group->AddValue(L"G", g + 1);
      if (g % 3 == 1) group->AddValue(L"NEU", L"1");
      if (g % 2 == 0) group->AddValue(L"SCHLUSS", L"Summe der Gruppe\nzweite Zeile\ndritte Zeile");
      for (int r = 0; r < 9 + 23 * g; ++r) {
        CDataTree* row = group->AddChild(L"ZEILE");
        row->AddValue(L"NR", r + 1);
        std::wstring words = L"Zeile " + std::to_wstring(g + 1) + L"." + std::to_wstring(r + 1);
        for (int w = 0; w < (r % 5) * 7; ++w) words += L" Wort" + std::to_wstring(w);
        if (r % 11 == 3) words += L"\nmit einer zweiten Zeile";
        row->AddValue(L"TEXT", words.c_str());
      }
    }
  }
  auto linesOf = [](const CPrintEngine& e, int page) {
    std::vector<std::wstring> out;
    for (const CString& line : e.GetPageLines(page)) out.emplace_back(line.GetString());
    return out;
  };
  auto squeezed = [](const std::vector<std::wstring>& lines, size_t from, size_t to) {
    std::wstring s;
    for (size_t i = from; i < to; ++i)
      for (wchar_t c : lines[i])
        if (c != L' ') s += c;
    return s;
  };
  std::unique_ptr<CPrintEngine> whole(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(whole->SetMaskFilePath(text.wstring().c_str()));
  for (CDataTree* node : nodes) whole->SetDataPtr(node);
  auto strung = [&](CPrintEngine& e, int index) {
    std::wstring s;
    for (int p = 0, n = e.WriteTempFile(index); p < n; ++p) {
      const std::vector<std::wstring> lines = linesOf(e, p);
      s += squeezed(lines, 0, lines.size());
    }
    return s;
  };
  const std::wstring expected = strung(*whole, -1), north = strung(*whole, 0);
  ASSERT_GT(north.size(), 1000u);
  ASSERT_GT(expected.size(), north.size());

  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath(paper.wstring().c_str()));
  for (CDataTree* node : nodes) engine->SetDataPtr(node);
  const int pages = engine->WriteTempFile(-1);
  ASSERT_GT(pages, 20);
  std::vector<std::vector<std::wstring>> inOrder;
  std::wstring got;
  for (int p = 0; p < pages; ++p) {
    inOrder.push_back(linesOf(*engine, p));
    const std::vector<std::wstring>& lines = inOrder.back();
    ASSERT_GE(lines.size(), 3u) << "page " << p + 1;
    const std::wstring& head = lines.front();
    EXPECT_EQ(head.substr(head.find(L"Seite")), L"Seite " + std::to_wstring(p + 1) + L" von " + std::to_wstring(pages));
    EXPECT_EQ(lines.back(), L"Fuss");
    got += squeezed(lines, 1, lines.size() - 1);
  }
  EXPECT_EQ(got, expected);
  for (int p = pages - 1; p >= 0; p -= 3) EXPECT_EQ(linesOf(*engine, p), inOrder[static_cast<size_t>(p)]) << p;
  EXPECT_EQ(linesOf(*engine, 0), inOrder[0]);
  // Each data node on its own lays out its own pages alike (but for their count in the header).
  const int first = engine->WriteTempFile(0);
  std::wstring northOnly;
  for (int p = 0; p < first; ++p) {
    const std::vector<std::wstring> lines = linesOf(*engine, p);
    const std::vector<std::wstring>& before = inOrder[static_cast<size_t>(p)];
    EXPECT_EQ(std::vector<std::wstring>(lines.begin() + 1, lines.end()),
              std::vector<std::wstring>(before.begin() + 1, before.end()))
        << p;
    northOnly += squeezed(lines, 1, lines.size() - 1);
  }
  EXPECT_EQ(northOnly, north);
}

// A layout whose pages have a length keeps them once laid out: its data may go before the pages are
// printed or their lines asked for. Without a temporary folder the pages are laid out again from
// the data, which then stay; so do those of a text layout that only #NEWPAGE ends. By hand: 30 rows,
// 10 lines to a page less header and footer leave 8 rows a page: 4 pages, the second holding rows
// 9 to 16, the last rows 25 to 30 (6 rows, 8 lines).
TEST_F(PrintEngineTest, KeptPagesPrintAndWriteWithoutTheirData) {
  const fs::path layout = dir / "Liste.prx", unpaged = dir / "TXT_Liste.prx";
  const char* body = "#EACH ZEILE\n{NR,4} {TEXT}\n#END\n";
  std::ofstream(layout) << "#LINES 10\n#HEADER\nListe {TITEL} Seite {PAGE} von {PAGES}\n#ENDHEADER\n"
                           "#FOOTER\nEnde {TITEL}\n#ENDFOOTER\n"
                        << body;
  std::ofstream(unpaged) << "#LINES 0\n" << body;
  auto fill = [](CDataTree& data) {
    CDataTree* node = data.AddChild(L"");
    node->AddValue(L"TITEL", L"Nord");
    for (int r = 1; r <= 30; ++r) {
      CDataTree* row = node->AddChild(L"ZEILE");
      row->AddValue(L"NR", r);
      row->AddValue(L"TEXT", (L"Zeile Nr. " + std::to_wstring(r)).c_str());
    }
    return node;
  };
  auto pagesOf = [](const CPrintEngine& e) {
    std::vector<std::vector<CString>> pages;
    for (int p = 0; p < e.GetPageCount(); ++p) pages.push_back(e.GetPageLines(p));
    return pages;
  };
  auto data = std::make_unique<CDataTree>();
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath(layout.wstring().c_str()));
  engine->SetDataPtr(fill(*data));
  ASSERT_EQ(engine->WriteTempFile(-1), 4);
  ASSERT_TRUE(engine->LetGoOfData());
  data.reset();
  const std::vector<std::vector<CString>> kept = pagesOf(*engine);
  ASSERT_EQ(kept.size(), 4u);
  ASSERT_EQ(kept[1].size(), 10u);
  EXPECT_EQ(kept[1][0], CString(L"Liste Nord Seite 2 von 4"));
  EXPECT_EQ(kept[1][1], CString(L"   9 Zeile Nr. 9"));
  EXPECT_EQ(kept[1][8], CString(L"  16 Zeile Nr. 16"));
  EXPECT_EQ(kept[1][9], CString(L"Ende Nord"));
  ASSERT_EQ(kept[3].size(), 8u);
  EXPECT_EQ(kept[3][1], CString(L"  25 Zeile Nr. 25"));
  EXPECT_EQ(kept[3][6], CString(L"  30 Zeile Nr. 30"));
  const fs::path text = dir / "liste.txt";
  ASSERT_TRUE(engine->OutputToTextFile(text.wstring().c_str(), 0));
  EXPECT_NE(readBytes(text).find("Liste Nord Seite 4 von 4\r\n  25 Zeile Nr. 25\r\n"), std::string::npos);
  if (pagereaders::haveTool("pdftotext")) {
    const fs::path pdf = dir / "liste.pdf";
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    batch.PresetPrintFile(pdf.wstring().c_str());
    auto* view = new CPrintView;
    view->SetPrintEngine(engine.get());
    CPrintFrame frame;
    frame.SetView(view);
    ASSERT_EQ(frame.StartPrinting(FALSE), 4);
    const std::string second = pagereaders::pdfText(pdf.string(), 2, 2);
    for (const char* line : {"Liste Nord Seite 2 von 4", "9 Zeile Nr. 9", "16 Zeile Nr. 16", "Ende Nord"})
      EXPECT_NE(second.find(line), std::string::npos) << line << "\n" << second;
    EXPECT_EQ(second.find("Zeile Nr. 17"), std::string::npos) << second;
  }

  // The temporary folder missing (TMPDIR as it was afterwards): the pages are laid out again, alike.
  struct TempFolder {
    std::string before;
    bool had;
    explicit TempFolder(const std::string& folder) : had(std::getenv("TMPDIR") != nullptr) {
      if (had) before = std::getenv("TMPDIR");
      ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TempFolder() { had ? ::setenv("TMPDIR", before.c_str(), 1) : ::unsetenv("TMPDIR"); }
  };
  CDataTree again;
  std::unique_ptr<CPrintEngine> relaid(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(relaid->SetMaskFilePath(layout.wstring().c_str()));
  relaid->SetDataPtr(fill(again));
  {
    TempFolder missing((dir / "fehlt").string());
    EXPECT_EQ(relaid->WriteTempFile(-1), 4);
    EXPECT_FALSE(relaid->LetGoOfData());
  }
  EXPECT_EQ(pagesOf(*relaid), kept);
  ASSERT_TRUE(relaid->SetMaskFilePath(unpaged.wstring().c_str()));
  relaid->SetDataPtr(again.GetChild(0));
  EXPECT_EQ(relaid->WriteTempFile(-1), 1);
  EXPECT_FALSE(relaid->LetGoOfData());
  const std::vector<CString> whole = relaid->GetPageLines(0);
  ASSERT_EQ(whole.size(), 30u);
  EXPECT_EQ(whole[29], CString(L"  30 Zeile Nr. 30"));
}

// Kept pages read back in any order each hold their own lines: a picture, a rule or a text of one
// page does not carry over to the same place of the page read after it.
TEST_F(PrintEngineTest, KeptPagesReadInAnyOrderHoldTheirOwnKindsOfLines) {
  const fs::path layout = dir / "Arten.prx";
  std::ofstream(layout) << "#LINES 3\n#HEADER\nSeite {PAGE} von {PAGES}\n#ENDHEADER\n"
                           "#EACH A\n#IF .BILD\n#PICTURE BILD 10 10\n#END\n{TEXT}\n#IF .STRICH\n#RULE\n#END\n#END\n";
  struct Node {
    const wchar_t* picture;  // null: none
    const wchar_t* text;
    bool rule;
  };
  auto data = std::make_unique<CDataTree>();
  for (const Node& n : {Node{L"bild.bmp", L"Erste Zeile mit langem Text", false}, Node{nullptr, L"b", true},
                        Node{nullptr, L"c", false}}) {
    CDataTree* a = data->AddChild(L"A");
    if (n.picture) a->AddValue(L"BILD", n.picture);
    a->AddValue(L"TEXT", n.text);
    if (n.rule) a->AddValue(L"STRICH", L"1");
  }
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath(layout.wstring().c_str())) << engine->GetLastError().GetString();
  engine->SetDataPtr(data.get());
  // Two body lines a page under the header: each node fills one page.
  ASSERT_EQ(engine->WriteTempFile(-1), 3);
  ASSERT_TRUE(engine->LetGoOfData());
  data.reset();
  // A rule is as wide as the page's widest line ("Seite 2 von 3": 13 characters).
  const std::vector<std::vector<CString>> expected = {{L"Seite 1 von 3", L"[bild.bmp]", L"Erste Zeile mit langem Text"},
                                                      {L"Seite 2 von 3", L"b", L"-------------"},
                                                      {L"Seite 3 von 3", L"c"}};
  for (int page : {0, 1, 2, 1, 0, 2, 0})
    EXPECT_EQ(engine->GetPageLines(page), expected[static_cast<size_t>(page)]) << "page " << page + 1;
}

// A value a row leaves out comes from the first node below its own data node that has it (each data
// node its own), and the kept pages read back every character as it was, combining marks and
// characters beyond 16 bits among them, aligned by their columns.
TEST_F(PrintEngineTest, ValuesFoundBelowEachDataNodeAndTheCharactersOfKeptPages) {
  const fs::path layout = dir / "Teile.prx";
  std::ofstream(layout) << "#LINES 6\n#HEADER\n{TITEL} {EINHEIT,-4}|\n#ENDHEADER\n"
                           "#EACH ZEILE\n{NR,3} {TEXT,-6}|{BT}\n#END\n";
  struct Row {
    int nr;
    const wchar_t* text;
    const wchar_t* bt;  // null: none in the row
  };
  auto data = std::make_unique<CDataTree>();
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath(layout.wstring().c_str()));
  auto add = [&](const wchar_t* title, const wchar_t* unit, std::initializer_list<Row> rows) {
    CDataTree* node = data->AddChild(L"");
    CDataTree* head = node->AddChild(L"KOPF");
    head->AddValue(L"TITEL", title);
    head->AddValue(L"EINHEIT", unit);
    for (const Row& r : rows) {
      CDataTree* row = node->AddChild(L"ZEILE");
      row->AddValue(L"NR", r.nr);
      row->AddValue(L"TEXT", r.text);
      if (r.bt) row->AddValue(L"BT", r.bt);
    }
    engine->SetDataPtr(node);
  };
  add(L"Nord", L"m\u00B3",
      {{1, L"Gr\u00F6\u00DFe", nullptr}, {2, L"q\u0307 \u20AC", L"Ventil"}, {3, L"\U0001D70C", L"Bogen"}});
  add(L"S\u00FCd", L"l/s", {{4, L"T\u00FCr", nullptr}, {5, L"x", L"Pumpe"}});
  ASSERT_EQ(engine->WriteTempFile(-1), 2);
  ASSERT_TRUE(engine->LetGoOfData());
  data.reset();
  // By hand: {TEXT,-6} pads to six columns ("q̇ €" takes three, the dot none; "𝜌" one); row 1 of
  // each node takes BT of that node's row 2 (the first below it with BT).
  const std::vector<std::vector<std::wstring>> expected = {
      {L"Nord m\u00B3  |", L"  1 Gr\u00F6\u00DFe |Ventil", L"  2 q\u0307 \u20AC   |Ventil",
       L"  3 \U0001D70C     |Bogen"},
      {L"S\u00FCd l/s |", L"  4 T\u00FCr   |Pumpe", L"  5 x     |Pumpe"}};
  for (int p = 0; p < 2; ++p) {
    std::vector<std::wstring> lines;
    for (const CString& line : engine->GetPageLines(p)) lines.push_back(line.GetString());
    EXPECT_EQ(lines, expected[static_cast<size_t>(p)]) << "page " << p + 1;
  }
}

// Only U+0300 to U+036F are combining marks (no column), wherever they stand in a value: among its
// first characters or its last ones. By hand: {V,-8} pads to eight columns, so a value of n columns
// gets 8 - n blanks before the "|".
TEST_F(PrintEngineTest, CombiningMarksTakeNoColumnWhereverTheyStand) {
  const fs::path layout = dir / "TXT_Marken.prx";
  std::ofstream(layout) << "#LINES 0\n#EACH Z\n{V,-8}|\n#END\n";
  struct Case {
    const wchar_t* value;
    size_t columns;
  };
  const Case cases[] = {
      {L"a\u0300bc", 3}, {L"a\u036Fbc", 3},   {L"a\u0370bc", 4},
      {L"a\u02FFbc", 4}, {L"abcde\u0300", 5}, {L"abcd\u036F\u0300", 4},
      {L"\u0307", 0},    {L"abcdefg", 7},     {L"a\u0301b\u0302c\u0303", 3},
  };
  CDataTree data;
  for (const Case& c : cases) data.AddChild(L"Z")->AddValue(L"V", c.value);
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath(layout.wstring().c_str()));
  engine->SetDataPtr(&data);
  ASSERT_EQ(engine->WriteTempFile(-1), 1);
  const std::vector<CString> lines = engine->GetPageLines(0);
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].GetString(), std::wstring(cases[i].value) + std::wstring(8 - cases[i].columns, L' ') + L"|")
        << "case " << i;
}

// A row linked into a second table prints as the row itself; a key it leaves out comes from its own
// table. The most lines a page holds, by layout.
TEST_F(PrintEngineTest, LinkedRowsAndTheMostLinesOfAPage) {
  const fs::path layout = dir / "TXT_Wege.prx";
  std::ofstream(layout) << "#LINES 0\n#EACH WEG\n== {T}\n#EACH TS\n{.NR}|{.B}\n#END\n#END\n";
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath(layout.wstring().c_str()));
  CDataTree data;
  CDataTree* report = data.AddChild(L"R");
  CDataTree* first = report->AddChild(L"WEG");
  first->AddValue(L"T", L"eins");
  first->AddValue(L"B", L"aus eins");
  CDataTree* row = first->AddChild(L"TS");
  row->AddValue(L"NR", L"7");
  CDataTree* second = report->AddChild(L"WEG");
  second->AddValue(L"T", L"zwei");
  second->AddValue(L"B", L"aus zwei");
  second->AddLink(row);
  engine->SetDataPtr(report);
  ASSERT_EQ(engine->WriteTempFile(-1), 1);
  const std::vector<CString> lines = engine->GetPageLines(0);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_STREQ(lines[1].GetString(), L"7|aus eins");
  EXPECT_STREQ(lines[3].GetString(), L"7|aus zwei");

  const struct {
    const char* name;
    const char* text;
    int most;
  } cases[] = {{"A.prx", "#LINES 66\nx\n", 66},
               {"B.prx", "x\n", CPrintEngine::kMostLinesOnPaper},
               {"C.prx", "#LINES 400\nx\n", CPrintEngine::kMostLinesOnPaper},
               {"TXT_D.prx", "#LINES 0\nx\n", -1},
               {"TXT_E.prx", "#LINES 30\nx\n", 30}};
  EXPECT_EQ(CPrintEngine::kMostLinesOnPaper, 157);  // 267 mm at 4 pt and 1.2 lines
  for (const auto& c : cases) {
    std::ofstream(dir / c.name) << c.text;
    ASSERT_TRUE(engine->SetMaskFilePath((dir / c.name).wstring().c_str())) << c.name;
    EXPECT_EQ(engine->MostLinesPerPage(), c.most) << c.name;
  }
  std::unique_ptr<CPrintEngine> none(CPrintEngine::newInstance(nullptr));
  EXPECT_EQ(none->MostLinesPerPage(), -1);
}

// A text layout whose pages end only at #NEWPAGE writes its pages as they are laid out: the file
// holds what the pages' lines say, rules as wide as their page's widest line, page numbers filled.
TEST_F(PrintEngineTest, UnpagedTextLayoutWrittenAsItIsLaidOut) {
  const fs::path layout = dir / "TXT_Lang.prx";
  // The header, with the page numbers, is the widest line: the rules are as wide as it is filled in.
  std::ofstream(layout) << "#LINES 0\n#HEADER\nKopf " << std::string(60, '.')
                        << " {PAGE}/{PAGES}\n#ENDHEADER\n#FOOTER\n#RULE\nEnde\n#ENDFOOTER\n"
                           "#EACH GRUPPE\n#RULE\n#EACH ZEILE\n{NR,4} {TEXT}\n#END\n#IF .NEU\n#NEWPAGE\n#END\n#END\n";
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath(layout.wstring().c_str()));
  CDataTree data;
  CDataTree* report = data.AddChild(L"");
  for (int g = 0; g < 3; ++g) {
    CDataTree* group = report->AddChild(L"GRUPPE");
    if (g == 0) group->AddValue(L"NEU", L"1");
    for (int r = 0; r < 40 * (g + 1); ++r) {
      CDataTree* row = group->AddChild(L"ZEILE");
      row->AddValue(L"NR", r);
      // Characters of one to three bytes in the temporary file, in front of some rows' text.
      const std::wstring wide = std::wstring(L"ä€ﬁ").substr(0, static_cast<size_t>(r % 4));
      row->AddValue(L"TEXT", (wide + std::wstring(static_cast<size_t>(r % 13 + g * 20), L'x')).c_str());
    }
  }
  engine->SetDataPtr(report);
  ASSERT_EQ(engine->WriteTempFile(-1), 2);
  std::wstring expected = L"\xFEFF";
  size_t rules = 0;
  for (int p = 0; p < 2; ++p)
    for (const CString& line : engine->GetPageLines(p)) {
      expected += line.GetString();
      expected += L"\r\n";
      rules += line.GetLength() > 0 && line.SpanIncluding(L"-") == line;
    }
  EXPECT_EQ(rules, 5u);  // one a group, one a footer
  EXPECT_NE(expected.find(L". 2/2\r\n" + std::wstring(69, L'-') + L"\r\n"), std::wstring::npos);
  // The same without a temporary file (the pages then laid out again from the data), and from the
  // lines the count kept in one, which needs the data no more: written after they are gone.
  for (const bool temporary : {false, true}) {
    EnvScope env;
    if (!temporary) env.Set("TMPDIR", (dir / "kein Ordner").string());
    ASSERT_EQ(engine->WriteTempFile(-1), 2);
    EXPECT_EQ(engine->WritesTextWithoutData(), temporary);
    if (temporary) report->cleanUp();
    const fs::path out = dir / "lang.txt";
    ASSERT_TRUE(engine->OutputToTextFile(out.wstring().c_str(), 1));
    const std::string bytes = readBytes(out);
    std::wstring text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      text +=
          static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    EXPECT_EQ(text, expected) << temporary;
  }
}

// Values of rows in two trees, one engine: a row's own value first (the first of a key it holds
// twice, whatever the order of its keys), else its table's, else the first below the data node;
// a row linked from the other tree with its own values and its new table's, the rows of each tree
// by that tree's keys; each data node's pages
// framed by its own header and footer. Paper pages (kept in the page store) and one text page a
// data node (kept as written) say the same.
TEST_F(PrintEngineTest, ValuesOfRowsOfTwoTreesFoundAsTheirKeysSay) {
  const char* frame =
      "#HEADER\nS.{PAGE}/{PAGES} {TITEL}-Seite\n#ENDHEADER\n#FOOTER\nEnde {TITEL}\n#ENDFOOTER\n"
      "#EACH GRUPPE\n#EACH ZEILE\n{NR,2}|{DN,-5}|{ORT}\n#END\n#END\n";
  std::ofstream(dir / "Wege.prx") << "#LINES 6\n" << frame;
  std::ofstream(dir / "TXT_Wege.prx") << "#LINES 0\n" << frame;
  CDataTree north, south;
  north.AddValue(L"TITEL", L"Nord");
  CDataTree* cellar = north.AddChild(L"GRUPPE");
  cellar->AddValue(L"ORT", L"Keller");
  CDataTree* first = cellar->AddChild(L"ZEILE");
  first->AddValue(L"NR", 1);
  first->AddValue(L"DN", L"DN20");
  first->AddValue(L"NR", 9);
  CDataTree* row = cellar->AddChild(L"ZEILE");
  row->AddValue(L"DN", L"DN25");
  row->AddValue(L"NR", 2);
  cellar->AddChild(L"ZEILE")->AddValue(L"NR", 3);  // DN: the first below the data node
  CDataTree* roof = north.AddChild(L"GRUPPE");
  roof->AddValue(L"ORT", L"Dach");
  row = roof->AddChild(L"ZEILE");
  row->AddValue(L"NR", 4);
  row->AddValue(L"DN", L"DN32");
  row->AddValue(L"ORT", L"Schacht");
  row = roof->AddChild(L"ZEILE");
  row->AddValue(L"NR", 5);
  row->AddValue(L"DN", L"DN40");
  south.AddValue(L"TITEL", L"S\u00FCd");
  CDataTree* yard = south.AddChild(L"GRUPPE");
  yard->AddValue(L"ORT", L"Hof");
  row = yard->AddChild(L"ZEILE");
  row->AddValue(L"NR", 6);
  row->AddValue(L"DN", L"DN50");
  row->AddValue(L"ORT", L"Tor");
  yard->AddLink(first);

  // By hand: four rows a paper page (six lines less header and footer).
  const std::vector<std::vector<std::wstring>> paper = {
      {L"S.1/3 Nord-Seite", L" 1|DN20 |Keller", L" 2|DN25 |Keller", L" 3|DN20 |Keller", L" 4|DN32 |Schacht",
       L"Ende Nord"},
      {L"S.2/3 Nord-Seite", L" 5|DN40 |Dach", L"Ende Nord"},
      {L"S.3/3 S\u00FCd-Seite", L" 6|DN50 |Tor", L" 1|DN20 |Hof", L"Ende S\u00FCd"}};
  const std::wstring text =
      L"S.1/2 Nord-Seite\r\n 1|DN20 |Keller\r\n 2|DN25 |Keller\r\n 3|DN20 |Keller\r\n 4|DN32 |Schacht\r\n"
      L" 5|DN40 |Dach\r\nEnde Nord\r\nS.2/2 S\u00FCd-Seite\r\n 6|DN50 |Tor\r\n 1|DN20 |Hof\r\nEnde S\u00FCd\r\n";

  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath((dir / "Wege.prx").wstring().c_str()));
  engine->SetDataPtr(&north);
  engine->SetDataPtr(&south);
  ASSERT_EQ(engine->WriteTempFile(-1), 3);
  for (int pass = 0; pass < 2; ++pass) {  // laid out again: the same
    for (int p = 0; p < 3; ++p) {
      std::vector<std::wstring> lines;
      for (const CString& line : engine->GetPageLines(p)) lines.push_back(line.GetString());
      EXPECT_EQ(lines, paper[static_cast<size_t>(p)]) << "page " << p + 1;
    }
    ASSERT_EQ(engine->WriteTempFile(-1), 3);
  }

  ASSERT_TRUE(engine->SetMaskFilePath((dir / "TXT_Wege.prx").wstring().c_str()));
  engine->SetDataPtr(&north);
  engine->SetDataPtr(&south);
  ASSERT_EQ(engine->WriteTempFile(-1), 2);
  ASSERT_TRUE(engine->WritesTextWithoutData());
  const fs::path out = dir / "wege.txt";
  ASSERT_TRUE(engine->OutputToTextFile(out.wstring().c_str(), 1));
  std::string utf16 = "\xFF\xFE";
  for (wchar_t c : text) utf16 += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  EXPECT_EQ(readBytes(out), utf16);
  ASSERT_EQ(engine->WriteTempFile(-1), 2);
  ASSERT_TRUE(engine->OutputToTextFile(out.wstring().c_str(), 0));
  std::string cp1252;
  for (wchar_t c : text) cp1252 += static_cast<char>(c);  // "ü" is 0xFC in Windows-1252 too
  EXPECT_EQ(readBytes(out), cp1252);
}

// A text page that only #NEWPAGE ends, of several megabytes and with a line longer than one, is
// written whole from the lines kept: each character as UTF-16 has it (a pair for one beyond 16
// bits), or as Windows-1252 has it ("?" for one it lacks); a picture in brackets.
TEST_F(PrintEngineTest, AWholeReportOnOneTextPageWrittenFromItsKeptLines) {
  std::ofstream(dir / "TXT_Alles.prx") << "#LINES 0\n#EACH Z\n{T}\n#PICTURE BILD 10 10\n#END\n";
  struct Char {
    wchar_t c;
    const char* utf16;  // little-endian
    char cp1252;
  };
  const Char chars[] = {{L'x', "x\0", 'x'},
                        {L'\u00E4', "\xE4\0", '\xE4'},
                        {L'\u20AC', "\xAC\x20", '\x80'},
                        {L'\uFB01', "\x01\xFB", '?'},
                        {L'\U0001D70C', "\x35\xD8\x0C\xDF", '?'}};
  CDataTree data;
  std::string utf16 = "\xFF\xFE", cp1252;
  auto addBytes = [&](const std::wstring& t) {
    for (wchar_t c : t)
      for (const Char& k : chars)
        if (k.c == c) {
          utf16.append(k.utf16, c > 0xFFFF ? 4 : 2);
          cp1252 += k.cp1252;
        }
  };
  for (int r = 0; r < 3000; ++r) {
    // Rows of 1 to 1,200 characters, the one in the middle of 600,000 (1.2 MB in the file).
    const size_t length = r == 1500 ? 600000 : static_cast<size_t>(1 + r * 7 % 1200);
    std::wstring t;
    for (size_t i = 0; i < length; ++i) t += i % 97 == 5 ? chars[1 + (i / 97 + r) % 4].c : L'x';
    CDataTree* row = data.AddChild(L"Z");
    row->AddValue(L"T", t.c_str());
    row->AddValue(L"BILD", (L"b" + std::to_wstring(r) + L".bmp").c_str());
    addBytes(t);
    const std::wstring picture = L"[b" + std::to_wstring(r) + L".bmp]";
    for (wchar_t c : std::wstring(L"\r\n") + picture + L"\r\n") {
      utf16 += {static_cast<char>(c), '\0'};
      cp1252 += static_cast<char>(c);
    }
  }
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath((dir / "TXT_Alles.prx").wstring().c_str()));
  engine->SetDataPtr(&data);
  const fs::path out = dir / "alles.txt";
  for (const int unicode : {1, 0}) {
    ASSERT_EQ(engine->WriteTempFile(-1), 1);
    ASSERT_TRUE(engine->WritesTextWithoutData());
    ASSERT_TRUE(engine->OutputToTextFile(out.wstring().c_str(), unicode));
    const std::string bytes = readBytes(out);
    EXPECT_EQ(bytes.size(), (unicode ? utf16 : cp1252).size()) << unicode;
    EXPECT_TRUE(bytes == (unicode ? utf16 : cp1252)) << unicode;
  }
}
