// PDF pages written by worker threads: the same document as written page by page on the calling
// thread (read back by poppler and PIL), failed writes and given-up documents leave nothing behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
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
  void failedWrites(void (*draw)(Canvas&, int), bool direct = false);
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

// A page of a scheme sheet in points: texts learnt, shaped and turned (90, 30 and -60 degrees) in two
// sizes, between batches of hairlines with slanted segments; one batch holds a segment of no length
// and ends on ties of the 1/256 point grid: 100.0625 and 100.1875 are 100.062 and 100.188 at three
// decimals rounded to the even.
void drawSheetPage(Canvas& c, int page) {
  const Color black{};
  Font small = face("Arial", 5.287), large = face("Arial", 6.607);
  c.Text(large, black, 40, 30, "Blatt " + std::to_string(page));
  std::vector<Point> ends;
  for (int i = 0; i < 60; ++i) {
    const double x = 40 + 8.3 * i, y = 60 + (i % 7) * 3.1;
    ends.push_back({x, y});
    ends.push_back({x + 5.2, i % 3 == 0 ? y + 4.45 : y});  // every third slanted
  }
  ends.insert(ends.end(), {{100.0625, 50}, {100.1875, 60.5}, {200, 70}, {200, 70}, {210, 70}, {215, 71.25}});
  c.Lines(ends, Stroke{});
  for (int row = 0; row < 12; ++row) {
    const double y = 120 + 14.2 * row;
    c.Text(small, black, 40, y, "1.0" + std::to_string(row) + "/Raum 1.0" + std::to_string(row));
    c.Text(small, black, 140, y, std::to_string(600 + 50 * row) + " W  Größe ½");
    c.Text(large, black, 260, y, "Δp " + std::to_string(row) + " → q̇");  // shaped: Greek, arrow, mark
  }
  c.Text(large, black, 420, 300, "Keller", 90);
  c.Text(large, black, 440, 300, "Erdgeschoss 2.60 m", 90);
  c.Text(small, black, 460, 120, "Vorlauf", 30);
  c.Text(small, black, 480, 300, "Rücklauf", -60);
  std::vector<Point> more;
  for (int i = 0; i < 40; ++i) more.insert(more.end(), {{30.0 + i * 13, 400}, {30.0 + i * 13, 380.0 - i % 5}});
  c.Lines(more, Stroke{});
  c.Text(small, black, 40, 440, "Bemerkungen " + std::to_string(page));
}

// The document of `pages` pages written by `workers` threads (or with `direct` pages).
bool writeDocument(const std::string& path, int pages, int workers, std::string& error,
                   void (*draw)(Canvas&, int) = drawPage, bool direct = false) {
  const double units = draw == drawTextPage ? 96 : 72;
  auto c = Canvas::Open(Format::Pdf, path, kPageW * units / 72, kPageH * units / 72, units, &error);
  if (!c) return false;
  c->SetPageWorkers(workers);
  if (direct) c->SetDirectPages();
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

// Pages written by the canvas's own writer (SetDirectPages) are those of cairo's surface: a sound
// file of the pages in their order, the same text where poppler reads it with its columns, the same
// pixels at 50 and 150 dpi, and in each content stream the same operators in the same order and
// batches (but cairo's saved states, its transparency state and the fonts' names); the fonts are the
// own writer's (CID TrueType subsets).
TEST_F(PageWorkersTest, DirectPagesAreThoseOfTheSurface) {
  if (!pagereaders::havePythonModule("PIL") || !pagereaders::haveTool("pdftoppm")) GTEST_SKIP() << "PIL, poppler";
  const auto layoutText = [](const std::string& pdf) {
    std::string text;
    pagereaders::run("pdftotext -layout " + quote(pdf) + " -", text);
    return text;
  };
  for (const int pages : {1, 3}) {
    SCOPED_TRACE(pages);
    std::string err, out;
    const std::string surface = file("surface.pdf"), direct = file("direct.pdf");
    ASSERT_TRUE(writeDocument(surface, pages, 1, err, drawSheetPage)) << err;
    ASSERT_TRUE(writeDocument(direct, pages, 1, err, drawSheetPage, true)) << err;
    EXPECT_EQ(listing().find(".tmp"), std::string::npos) << listing();
    EXPECT_EQ(pagereaders::pdfInfo(direct, "Pages"), std::to_string(pages));
    EXPECT_EQ(pagereaders::pdfInfo(direct, "Page size"), "595.276 x 841.89 pts (A4)");
    EXPECT_NE(pagereaders::pdfInfo(direct, "CreationDate"), "");
    EXPECT_EQ(pdfWarnings(direct), "");
    const std::string text = layoutText(direct);
    EXPECT_EQ(text, layoutText(surface));
    for (int page = 1; page <= pages; ++page)
      EXPECT_NE(pagereaders::pdfText(direct, page, page).find("Blatt " + std::to_string(page)), std::string::npos);
    for (const char* piece : {"1.011/Raum 1.011", "1150 W Größe ½", "Δp 11 → q̇", "Bemerkungen"})
      EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
    ASSERT_TRUE(pagereaders::run("pdffonts " + quote(direct), out));
    std::istringstream fontLines(out);
    int fonts = 0;
    for (std::string line; std::getline(fontLines, line);) {
      if (line.empty() || line[0] == '-' || line.rfind("name ", 0) == 0) continue;
      ++fonts;
      EXPECT_NE(line.find(" CID TrueType "), std::string::npos) << line;  // none of cairo's simple ones
    }
    EXPECT_GE(fonts, 1) << out;
    for (int dpi : {50, 150}) {
      ASSERT_TRUE(pagereaders::run(
          "cd " + quote(dir.string()) + " && rm -f a-*.png b-*.png && pdftoppm -r " + std::to_string(dpi) +
              " -png surface.pdf a && pdftoppm -r " + std::to_string(dpi) + " -png direct.pdf b && " +
              pagereaders::kPython +
              " -c \"import glob\nfrom PIL import Image, ImageChops\n"
              "a = sorted(glob.glob('a-*.png'))\nb = sorted(glob.glob('b-*.png'))\n"
              "def differ(x, y):\n"
              "  r, g, b = ImageChops.difference(Image.open(x).convert('RGB'), Image.open(y).convert('RGB')).split()\n"
              "  return sum(ImageChops.lighter(ImageChops.lighter(r, g), b).histogram()[1:])\n"
              "print(len(a), len(b), [differ(x, y) for x, y in zip(a, b)], "
              "min(Image.open(x).convert('L').getextrema()[0] for x in a))\"",
          out))
          << out;
      EXPECT_EQ(out, std::to_string(pages) + " " + std::to_string(pages) + " [" +
                         (pages == 1 ? std::string("0") : std::string("0, 0, 0")) + "] 0\n")
          << dpi << " dpi";
    }
    if (pages != 1) continue;
    // The content streams (each begins with the page's turn of the y axis): the texts' matrices and
    // moves in their order, the shapes' operators and operands with the texts between them (cairo's
    // colour set again after each stroke and its font subsets' switches left out); hand-worked
    // operands.
    std::ofstream(file("ops.py")) << R"PY(import re, sys, zlib
def parts(path):
    d = open(path, 'rb').read()
    for m in re.finditer(rb'stream\r?\n(.*?)\r?\nendstream', d, re.S):
        try:
            s = zlib.decompress(m.group(1))
        except Exception:
            continue
        if s.startswith(b'1 0 0 -1 0 '):
            break
    s = re.sub(rb'(\((?:\\.|[^\\)])*\)|<[0-9a-fA-F]*>)', b'()', s).decode('latin1')
    s = s.replace('q 1 0 0 1 0 0 cm', ' ').replace('/a0 gs', ' ')
    s = re.sub(r'[-0-9.]+ [-0-9.]+ [-0-9.]+ rg', ' ', s)
    texts = re.findall(r'BT(.*?)ET', s, re.S)
    places = [m.group(0) for t in texts for m in re.finditer(r'([-0-9.]+ )+(Tm|Td)', t)]
    shapes = [t for t in re.sub(r'BT.*?ET', ' BT ', s, flags=re.S).split() if t not in ('q', 'Q')]
    return places, shapes, s
a = parts(sys.argv[1])
b = parts(sys.argv[2])
print(len(a[0]) > 20, a[0] == b[0], len(a[1]) > 500, a[1] == b[1])
print('100.062 50 m 100.188 60.5 l 200 70 m 210 70 m 215 71.25 l' in ' '.join(b[2].split()))
print(re.search(r'\n0 -6.606445 -6.606445 0 [0-9.]+ 300 Tm', b[2]) is not None)
)PY";
    ASSERT_TRUE(pagereaders::run(
        std::string(pagereaders::kPython) + " " + quote(file("ops.py")) + " " + quote(surface) + " " + quote(direct),
        out))
        << out;
    // True: the same places and shapes; the tie of 100.0625 to the even, the line of no length written as its
    // move alone; the text turned by 90 degrees at (x, 300) in a text matrix of its size (6.607 as
    // pango keeps it, 6765/1024) with the y axis up.
    EXPECT_EQ(out, "True True True True\nTrue\nTrue\n");
  }
}

// A page of texts written in one piece and one of over a megabyte handed on in pieces, in one file:
// runs at their advances and off them, runs longer than the writer's buffer of glyphs, and glyphs
// whose bytes stand escaped in a literal string (in the monospace face E, F, y and * are glyphs 40,
// 41, 92 and 13: '(', ')', '\\' and CR). Page 2 holds 3,000 texts of 200 characters.
void drawRunsPage(Canvas& c, int page) {
  const Color black{};
  const Font mono = face("Courier New", 12), small = face("Courier New", 7.3);
  c.Text(mono, black, 40, 30, "Seite " + std::to_string(page) + " EFy* (E) \\F y*");
  c.Text(mono, black, 40, 50, std::string(250, 'E'));
  c.Text(mono, black, 40.37, 70, std::string(120, 'y') + std::string(120, '*'));
  for (int row = 0; row < 30; ++row)
    c.Text(small, black, 40.21 + row % 3 * 0.33, 90 + 9.7 * row, "TS " + std::to_string(row) + "  Eingang Fy*  DN 25");
  if (page != 2) return;
  std::string line;
  for (int i = 0; i < 3000; ++i) {
    line = "Zeile " + std::to_string(i) + " ";
    while (line.size() < 200) line += "EFy* Kupferrohr ";
    line.resize(200);
    c.Text(face("Courier New", 1.1), black, 20 + i % 5 * 140.3, 300 + i / 5 * 0.85, line);
  }
}

// What the own writer cannot write refuses the file of direct pages, on any page: Finish fails naming
// the target, DirectRefused says so, the old file stays and no temporary is left. A document of
// texts and solid lines is not refused.
TEST_F(PageWorkersTest, DirectPagesRefuseWhatTheirWriterCannotWrite) {
  const Color grey{0.8, 0.8, 0.8, 1}, faint{0, 0, 0, 0.5};
  Stroke dashed;
  dashed.dash = Stroke::Dashed;
  const std::uint32_t pixels[4] = {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u};
  struct Case {
    const char* what;
    std::function<void(Canvas&)> draw;  // on page 2
    bool refused;
  } cases[] = {
      {"nothing more", [](Canvas&) {}, false},
      {"a filled box", [&](Canvas& c) { c.Rect(300, 420, 80, 20, nullptr, &grey); }, true},
      {"an ellipse", [&](Canvas& c) { c.Ellipse(300, 420, 80, 20, &dashed, nullptr); }, true},
      {"a picture", [&](Canvas& c) { c.Image(300, 420, 20, 20, pixels, 2, 2, 0, 0, 2, 2); }, true},
      {"a dashed line", [&](Canvas& c) { c.Line(300, 420, 380, 420, dashed); }, true},
      {"an underlined text", [](Canvas& c) { c.Text(face("Arial", 8, false, true), Color{}, 300, 420, "Zeile"); },
       true},
      {"a half-transparent text", [&](Canvas& c) { c.Text(face("Arial", 8), faint, 300, 420, "Zeile", 90); }, true},
  };
  const std::string pdf = file("old.pdf");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::ofstream(pdf) << "old";
    auto c = Canvas::Open(Format::Pdf, pdf, kPageW, kPageH, 72);
    ASSERT_TRUE(c);
    c->SetDirectPages();
    for (int page = 1; page <= 3; ++page) {
      drawSheetPage(*c, page);
      if (page == 2) k.draw(*c);
      if (page < 3) {
        ASSERT_TRUE(c->EndPage());
      }
    }
    EXPECT_EQ(c->Finish(), !k.refused);
    EXPECT_EQ(c->DirectRefused(), k.refused);
    if (k.refused) {
      EXPECT_EQ(c->Error(), "cannot write " + pdf + ": a page holds what the canvas's own writer cannot write");
    }
    c.reset();
    if (k.refused) {
      EXPECT_EQ(listing(), "old.pdf;");
      std::stringstream s;
      s << std::ifstream(pdf).rdbuf();
      EXPECT_EQ(s.str(), "old");
    } else {
      EXPECT_EQ(pagereaders::pdfInfo(pdf, "Pages"), "3");
      EXPECT_EQ(listing(), "old.pdf;");
    }
  }
}

// Direct pages compressed in one piece and, past a megabyte, in pieces (pages 1 and 3 each side of
// page 2) are those of cairo's surface: poppler reads the same text and the same pixels, and zlib
// inflates each content stream whole (page 2's over a megabyte, ending its text object). The streams
// hold runs written both ways (Tj, TJ with moves) and escaped glyph bytes.
TEST_F(PageWorkersTest, DirectPagesInOnePieceAndInPiecesAreThoseOfTheSurface) {
  if (!pagereaders::havePythonModule("PIL") || !pagereaders::haveTool("pdftoppm")) GTEST_SKIP() << "PIL, poppler";
  std::string err, out;
  const std::string surface = file("surface.pdf"), direct = file("direct.pdf");
  ASSERT_TRUE(writeDocument(surface, 3, 1, err, drawRunsPage)) << err;
  ASSERT_TRUE(writeDocument(direct, 3, 1, err, drawRunsPage, true)) << err;
  EXPECT_EQ(pagereaders::pdfInfo(direct, "Pages"), "3");
  EXPECT_EQ(pdfWarnings(direct), "");
  for (int page = 1; page <= 3; ++page)
    EXPECT_EQ(pagereaders::pdfText(direct, page, page), pagereaders::pdfText(surface, page, page)) << page;
  ASSERT_TRUE(pagereaders::run("cd " + quote(dir.string()) +
                                   " && pdftoppm -r 50 -png surface.pdf a && pdftoppm -r 50 -png direct.pdf b && " +
                                   pagereaders::kPython +
                                   " -c \"import glob\nfrom PIL import Image, ImageChops\n"
                                   "a = sorted(glob.glob('a-*.png'))\nb = sorted(glob.glob('b-*.png'))\n"
                                   "print(len(a), len(b), [ImageChops.difference(Image.open(x).convert('RGB'), "
                                   "Image.open(y).convert('RGB')).getbbox() for x, y in zip(a, b)])\"",
                               out))
      << out;
  EXPECT_EQ(out, "3 3 [None, None, None]\n");
  std::ofstream(file("streams.py")) << R"PY(import re, sys, zlib
d = open(sys.argv[1], 'rb').read()
pages = []
for m in re.finditer(rb'/Length (\d+)( 0 R)?\s*/Filter /FlateDecode\s*>>\s*stream\n', d):
    z = zlib.decompressobj()
    s = z.decompress(d[m.end():])
    if s.startswith(b'1 0 0 -1 0 '):
        pages.append((len(s), z.eof, s.endswith(b'ET\n'), b')Tj\n' in s, b')]TJ\n' in s, b'\\(' in s and b'\\)' in s and b'\\\\' in s and b'\\r' in s))
print(len(pages), [p[0] > 1 << 20 for p in pages], all(p[1] and p[2] and p[3] and p[4] and p[5] for p in pages))
)PY";
  ASSERT_TRUE(
      pagereaders::run(std::string(pagereaders::kPython) + " " + quote(file("streams.py")) + " " + quote(direct), out))
      << out;
  EXPECT_EQ(out, "3 [False, True, False] True\n");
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
// `limit` bytes (the process's file size limit; its signal ignored), both restored after. The same
// for the own writer's file of direct pages.
TEST_F(PageWorkersTest, FailedWritesFailFinishAndLeaveNoTemporary) {
  for (auto draw : {drawPage, drawTextPage}) failedWrites(draw);
  failedWrites(drawSheetPage, true);
}

void PageWorkersTest::failedWrites(void (*draw)(Canvas&, int), bool direct) {
  SCOPED_TRACE(draw == drawPage ? "shapes" : draw == drawTextPage ? "texts" : "direct");
  std::string err;
  ASSERT_TRUE(writeDocument(file("whole.pdf"), 12, 4, err, draw, direct)) << err;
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
    const bool written = writeDocument(pdf, 12, 4, err, draw, direct);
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
