// PDF pages written by worker threads: the same document as written page by page on the calling
// thread (read back by poppler and PIL), failed writes and given-up documents leave nothing behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "EnvScope.h"
#include "PageReaders.h"
#include "draw2d/Canvas.h"

namespace fs = std::filesystem;
using namespace draw2d;
using pagereaders::quote;

namespace {

class PageWorkersTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "draw2dpoolXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string file(const std::string& name) const { return (dir / name).string(); }
  // Names in the folder, hidden temporaries included.
  std::string listing() const {
    std::string s;
    for (auto& e : fs::directory_iterator(dir)) s += e.path().filename().string() + ";";
    return s;
  }
  // FailedWritesFailFinishAndLeaveNoTemporary for the document `draw` draws.
  void failedWrites(void (*draw)(Canvas&, int));
  fs::path dir;
};

constexpr double kPageW = 595.2756, kPageH = 841.8898;  // points

Font face(const char* family, double size, bool bold = false, bool underline = false) {
  Font f;
  f.family = family;
  f.size = size;
  f.bold = bold;
  f.underline = underline;
  return f;
}

// One page of a report-like document: texts learnt and shaped, underlined and turned, in colours,
// strokes of every dash, fills, an ellipse and a picture; what differs from page to page is its
// number and where a few shapes stand.
void drawPage(Canvas& c, int page) {
  const Color black{}, blue{0, 0, 0.8, 1}, grey{0.85, 0.85, 0.85, 1};
  c.Text(face("Arial", 14, true), black, 40, 30, "Seite " + std::to_string(page));
  c.Text(face("Arial", 9, false, true), blue, 40, 52, "Rohrnetzberechnung (unterstrichen)");
  c.Rect(36, 70, 520, 14, nullptr, &grey);
  for (int row = 0; row < 40; ++row) {
    const double y = 72 + 17 * row;
    c.Text(face("Courier New", 8), black, 40, y, "TS " + std::to_string(page * 100 + row));
    c.Text(face("Courier New", 8), row % 5 == 0 ? blue : black, 120, y,
           "DN " + std::to_string(15 + row % 6 * 5) + "  v = 1,2" + std::to_string(row % 10) + " m/s");
    c.Text(face("Times", 8), black, 300, y, "Größe ÄÖÜ ½ → q̇ " + std::to_string(row));  // shaped: arrow, mark
  }
  Stroke s;
  s.width = 0.6;
  std::vector<Point> grid;
  for (int row = 0; row <= 40; ++row) {
    grid.push_back({36, 70.0 + 17 * row});
    grid.push_back({556, 70.0 + 17 * row});
  }
  c.Lines(grid, s);
  const Stroke::Dash dashes[] = {Stroke::Solid, Stroke::Dashed, Stroke::Dotted, Stroke::DashDot, Stroke::DashDotDot};
  for (int i = 0; i < 5; ++i) {
    Stroke d;
    d.width = 1 + i;
    d.dash = dashes[i];
    d.color = Color{0.2 * i, 0.5, 0.1, 1};
    c.Line(40, 770 + 8 * i, 300 + 10 * (page % 7), 770 + 8 * i, d);
  }
  const Color fill{1, 0.9, 0.2, 1};
  c.Polygon({{400, 760}, {460.0 + page % 5, 800}, {420, 820}}, &s, &fill);
  c.Ellipse(480, 760, 60, 40, &s, nullptr);
  std::uint32_t pixels[4 * 3];
  for (int i = 0; i < 12; ++i) pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x151515);
  c.Image(500, 20, 40, 30, pixels, 4, 3, 0, 0, 4, 3);
  c.Text(face("Arial", 10), black, 570, 500, "gedreht " + std::to_string(page), 90);
}

// One page of a report's table: texts only, in two faces at three sizes and two colours, a few
// characters shaped (Greek, an arrow), and solid lines; page 3 also has a letter with a combining
// mark and page 5 a grey rule, which the workers draw otherwise than the other pages. Drawn in
// canvas units of 1/96 inch, as a report is.
void drawTextPage(Canvas& c, int page) {
  const Color black{}, blue{0, 0, 0.8, 1};
  c.Text(face("Courier New", 13.3, true), black, 53, 40, "Berechnung Trinkwasser - Seite " + std::to_string(page));
  Stroke rule;
  rule.width = 0.64;
  c.Line(53, 62, 740, 62, rule);
  for (int row = 0; row < 48; ++row) {
    const double y = 70 + 20.1 * row;
    const std::string n = std::to_string(page * 100 + row);
    c.Text(face("Courier New", 12), black, 53, y,
           "TS " + n + "    Kupferrohr DN " + std::to_string(15 + row % 6 * 5) + "      " + std::to_string(row % 7) +
               ".25 m   Verfügbar für Rohrreibung  ");
    c.Text(face("Courier New", 12), row % 9 == 0 ? blue : black, 560, y, "Δp");
    c.Text(face("Courier New", 9.3), black, 574.5, y + 4, "Min,V");
    c.Text(face("Courier New", 12), black, 620, y, "  " + std::to_string(1000 + row) + ".5 hPa →");
  }
  if (page == 3) c.Text(face("Courier New", 12), black, 53, 1060, "Massenstrom q̇ " + std::to_string(page));
  Stroke grey = rule;
  if (page == 5) grey.color = Color{0.5, 0.5, 0.5, 0.5};
  c.Lines({{53, 1050}, {740, 1050}, {53, 1054}, {740, 1054}}, grey);
}

// The document of `pages` pages written by `workers` threads.
bool writeDocument(const std::string& path, int pages, int workers, std::string& error,
                   void (*draw)(Canvas&, int) = drawPage) {
  const double units = draw == drawPage ? 72 : 96;
  auto c = Canvas::Open(Format::Pdf, path, kPageW * units / 72, kPageH * units / 72, units, &error);
  if (!c) return false;
  c->SetPageWorkers(workers);
  for (int page = 1; page <= pages; ++page) {
    draw(*c, page);
    if (page < pages && !c->EndPage()) {
      error = c->Error();
      return false;
    }
  }
  if (!c->Finish()) {
    error = c->Error();
    return false;
  }
  return c->PageCount() == pages || (error = "page count " + std::to_string(c->PageCount()), false);
}

// pdfinfo's report and what it says on its error output (empty for a sound file).
std::string pdfWarnings(const std::string& pdf) {
  std::string out;
  pagereaders::run("pdfinfo " + quote(pdf) + " 2>&1 >/dev/null", out);
  return out;
}

// Pages written on one thread and on four (or more than there are pages) are the same pages: each
// page's text where poppler reads it, the same pixels at 100 dpi, one page size, a sound file.
TEST_F(PageWorkersTest, PagesOfWorkersAreThoseOfOneThread) {
  if (!pagereaders::havePythonModule("PIL") || !pagereaders::haveTool("pdftoppm")) GTEST_SKIP() << "PIL, poppler";
  constexpr int kPages = 6;
  std::string err;
  const std::string one = file("one.pdf");
  ASSERT_TRUE(writeDocument(one, kPages, 1, err)) << err;
  std::string out;
  ASSERT_TRUE(pagereaders::run("cd " + quote(dir.string()) + " && pdftoppm -r 100 -png one.pdf a", out));
  for (int workers : {4, 12}) {
    const std::string many = file("many" + std::to_string(workers) + ".pdf");
    ASSERT_TRUE(writeDocument(many, kPages, workers, err)) << err;
    EXPECT_EQ(listing().find(".tmp"), std::string::npos) << listing();  // the workers' files are gone
    for (const std::string& pdf : {one, many}) {
      EXPECT_EQ(pagereaders::pdfInfo(pdf, "Pages"), std::to_string(kPages)) << pdf;
      EXPECT_EQ(pagereaders::pdfInfo(pdf, "Page size"), "595.276 x 841.89 pts (A4)") << pdf;
      EXPECT_EQ(pdfWarnings(pdf), "") << pdf;
    }
    for (int page = 1; page <= kPages; ++page) {
      const std::string text = pagereaders::pdfText(many, page, page);
      EXPECT_EQ(text, pagereaders::pdfText(one, page, page)) << "page " << page;
      // In its place: "Seite n" and its rows TS n00 to TS n39 on page n only.
      EXPECT_NE(text.find("Seite " + std::to_string(page) + "\n"), std::string::npos) << text;
      EXPECT_NE(text.find("TS " + std::to_string(page * 100 + 39)), std::string::npos) << text;
      EXPECT_NE(text.find("Größe ÄÖÜ ½ → q̇ 39"), std::string::npos) << text;
      EXPECT_EQ(text.find("TS " + std::to_string((page % kPages + 1) * 100)), std::string::npos) << text;
    }
    // Every page at 100 dpi: the pixels that differ, page by page.
    ASSERT_TRUE(pagereaders::run(
        "cd " + quote(dir.string()) + " && pdftoppm -r 100 -png " + quote(fs::path(many).filename().string()) +
            " b && " + pagereaders::kPython +
            " -c \"import glob\nfrom PIL import Image, ImageChops\n"
            "a = sorted(glob.glob('a-*.png'))\nb = sorted(glob.glob('b-*.png'))\n"
            "def differ(x, y):\n"
            "  r, g, b = ImageChops.difference(Image.open(x).convert('RGB'), Image.open(y).convert('RGB')).split()\n"
            "  return sum(ImageChops.lighter(ImageChops.lighter(r, g), b).histogram()[1:])\n"
            "print(len(a), len(b), Image.open(a[0]).size, [differ(x, y) for x, y in zip(a, b)], "
            "Image.open(a[1]).convert('L').getextrema()[0])\"",
        out))
        << out;
    // 827 x 1170 pixels: A4 at 100 dpi (826.8 x 1169.3, rounded up); no pixel differs on any page;
    // there is black on them.
    EXPECT_EQ(out, "6 6 (827, 1170) [0, 0, 0, 0, 0, 0] 0\n") << workers;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("b-", 0) == 0) fs::remove(e.path());
  }
}

// Pages of texts and solid lines, which the workers write without cairo's surface: on two, three
// and seven workers the same as on one thread, page by page: the text where poppler reads it with
// its columns (-layout), the same pixels at 100 dpi, every font embedded as a subset with its
// character map (pdffonts), a sound file; the pages that hold what is drawn otherwise (a combining
// mark, a half-transparent rule) among them.
TEST_F(PageWorkersTest, TextPagesOfWorkersAreThoseOfOneThread) {
  if (!pagereaders::havePythonModule("PIL") || !pagereaders::haveTool("pdftoppm")) GTEST_SKIP() << "PIL, poppler";
  constexpr int kPages = 7;
  std::string err;
  const std::string one = file("one.pdf");
  ASSERT_TRUE(writeDocument(one, kPages, 1, err, drawTextPage)) << err;
  std::string out;
  ASSERT_TRUE(pagereaders::run("cd " + quote(dir.string()) + " && pdftoppm -r 100 -png one.pdf a", out));
  const auto layoutText = [](const std::string& pdf) {
    std::string text;
    pagereaders::run("pdftotext -layout " + quote(pdf) + " -", text);
    return text;
  };
  const std::string oneText = layoutText(one);
  // Row 39 of page 7 as drawn, on one line: DN 15 + 5 x (39 mod 6), (39 mod 7).25 m, 1000 + 39 hPa;
  // the Greek, the subscript and the arrow read back.
  const size_t row = oneText.find("TS 739 ");
  ASSERT_NE(row, std::string::npos) << oneText.substr(0, 2000);
  const std::string line = oneText.substr(row, oneText.find('\n', row) - row);
  size_t at = 0;
  for (const char* piece : {"Kupferrohr DN 30", "4.25 m", "Verfügbar für Rohrreibung", "ΔpMin,V", "1039.5 hPa →"}) {
    at = line.find(piece, at);
    ASSERT_NE(at, std::string::npos) << piece << " in " << line;
  }
  for (int workers : {2, 3, 7}) {
    SCOPED_TRACE(workers);
    const std::string many = file("many" + std::to_string(workers) + ".pdf");
    ASSERT_TRUE(writeDocument(many, kPages, workers, err, drawTextPage)) << err;
    EXPECT_EQ(listing().find(".tmp"), std::string::npos) << listing();
    EXPECT_EQ(pagereaders::pdfInfo(many, "Pages"), std::to_string(kPages));
    EXPECT_EQ(pagereaders::pdfInfo(many, "Page size"), "595.276 x 841.89 pts (A4)");
    EXPECT_EQ(pdfWarnings(many), "");
    EXPECT_EQ(layoutText(many), oneText);
    for (int page = 1; page <= kPages; ++page)
      EXPECT_EQ(pagereaders::pdfText(many, page, page), pagereaders::pdfText(one, page, page)) << "page " << page;
    // pdffonts: a line per font after two of heads; each embedded ("yes" under emb), a subset and
    // with its character map. The workers' own pages name their fonts as CID TrueType.
    ASSERT_TRUE(pagereaders::run("pdffonts " + quote(many), out));
    std::istringstream lines(out);
    std::string line;
    int fonts = 0, cid = 0;
    for (int n = 0; std::getline(lines, line); ++n) {
      if (n < 2 || line.empty()) continue;
      ++fonts;
      cid += line.find("CID TrueType") != std::string::npos;
      EXPECT_NE(line.find(" yes yes yes "), std::string::npos) << line;
    }
    EXPECT_GE(fonts, 2) << out;
    EXPECT_GE(cid, 2) << out;
    ASSERT_TRUE(pagereaders::run(
        "cd " + quote(dir.string()) + " && pdftoppm -r 100 -png " + quote(fs::path(many).filename().string()) +
            " b && " + pagereaders::kPython +
            " -c \"import glob\nfrom PIL import Image, ImageChops\n"
            "a = sorted(glob.glob('a-*.png'))\nb = sorted(glob.glob('b-*.png'))\n"
            "def differ(x, y):\n"
            "  r, g, b = ImageChops.difference(Image.open(x).convert('RGB'), Image.open(y).convert('RGB')).split()\n"
            "  return sum(ImageChops.lighter(ImageChops.lighter(r, g), b).histogram()[1:])\n"
            "print(len(a), len(b), [differ(x, y) for x, y in zip(a, b)], "
            "Image.open(a[1]).convert('L').getextrema()[0])\"",
        out))
        << out;
    EXPECT_EQ(out, "7 7 [0, 0, 0, 0, 0, 0, 0] 0\n");
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("b-", 0) == 0) fs::remove(e.path());
  }
}

// The same document written twice on four workers is the same file but for its dates: each worker
// is given the same pages at every run (not whichever is free first), so it learns the same glyphs
// and subsets the same fonts.
TEST_F(PageWorkersTest, SameDocumentSameBytesOnWorkers) {
  std::string err;
  const auto bytes = [&](const std::string& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string kept;  // the lines that hold a date left out
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);)
      if (line.find("Date (") == std::string::npos) kept += line + "\n";
    return kept;
  };
  for (auto draw : {drawPage, drawTextPage}) {
    ASSERT_TRUE(writeDocument(file("first.pdf"), 12, 4, err, draw)) << err;
    ASSERT_TRUE(writeDocument(file("second.pdf"), 12, 4, err, draw)) << err;
    const std::string first = bytes(file("first.pdf"));
    EXPECT_GT(first.size(), 1000u);
    EXPECT_TRUE(first == bytes(file("second.pdf"))) << (draw == drawPage ? "shapes" : "texts");
  }
}

// A write that fails, in the file of a worker's pages or in the joined file: Finish fails naming the
// target and the system's reason, the old file stays and no temporary is left. A file may grow to
// `limit` bytes (the process's file size limit; its signal ignored), both restored after.
TEST_F(PageWorkersTest, FailedWritesFailFinishAndLeaveNoTemporary) {
  for (auto draw : {drawPage, drawTextPage}) failedWrites(draw);
}

void PageWorkersTest::failedWrites(void (*draw)(Canvas&, int)) {
  SCOPED_TRACE(draw == drawPage ? "shapes" : "texts");
  std::string err;
  ASSERT_TRUE(writeDocument(file("whole.pdf"), 12, 4, err, draw)) << err;
  const auto whole = static_cast<rlim_t>(fs::file_size(file("whole.pdf")));
  fs::remove(file("whole.pdf"));
  struct Case {
    const char* what;
    rlim_t limit;
  } cases[] = {
      {"every file", 4096},                 // no part reaches past its header and first page
      {"the joined file", whole * 9 / 10},  // each part holds a third of the pages or fewer
  };
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &old), 0);
  const std::string pdf = file("old.pdf");
  std::ofstream(pdf) << "old";
  for (const Case& c : cases) {
    rlimit small = saved;
    small.rlim_cur = c.limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = writeDocument(pdf, 12, 4, err, draw);
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written) << c.what;
    EXPECT_NE(err.find("cannot write " + pdf + ": File too large"), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(listing(), "old.pdf;") << c.what;
    std::stringstream s;
    s << std::ifstream(pdf).rdbuf();
    EXPECT_EQ(s.str(), "old") << c.what;
  }
  sigaction(SIGXFSZ, &old, nullptr);
}

// Given up with pages queued for the workers, or destroyed unfinished: nothing is left, the old file
// stays. The same through VX_PDF_WORKERS, which sets the default.
TEST_F(PageWorkersTest, GivenUpWithPagesQueuedLeavesNothing) {
  const std::string pdf = file("old.pdf");
  std::ofstream(pdf) << "old";
  EnvScope env;
  env.Set("VX_PDF_WORKERS", "3");
  for (bool abort : {true, false}) {
    auto c = Canvas::Open(Format::Pdf, pdf, kPageW, kPageH, 72);
    ASSERT_TRUE(c);
    for (int page = 1; page <= 20; ++page) {
      drawPage(*c, page);
      ASSERT_TRUE(c->EndPage());
    }
    drawPage(*c, 21);
    if (abort) {
      c->Abort();
      EXPECT_FALSE(c->Finish());
      EXPECT_EQ(c->Error(), "aborted: " + pdf);
    }
    c.reset();
    EXPECT_EQ(listing(), "old.pdf;") << abort;
    std::stringstream s;
    s << std::ifstream(pdf).rdbuf();
    EXPECT_EQ(s.str(), "old");
  }
}

}  // namespace
