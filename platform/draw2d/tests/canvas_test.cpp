// Canvas and device-context backend: files checked by independent readers,
// text metrics of the DejaVu faces, failed writes.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "PageReaders.h"
#include "draw2d/CairoBackend.h"
#include "draw2d/Canvas.h"

namespace fs = std::filesystem;
using namespace draw2d;
using pagereaders::quote;

namespace {

class CanvasTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "draw2dXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string file(const std::string& name) const { return (dir / name).string(); }
  // Names in the folder, so that no temporary file is left behind unseen.
  std::string listing() const {
    std::string s;
    for (auto& e : fs::directory_iterator(dir)) s += e.path().filename().string() + ";";
    return s;
  }
  fs::path dir;
};

constexpr double kA4W = 595.2756, kA4H = 841.8898;  // points

Font mono(double size, bool bold = false) {
  Font f;
  f.family = "Courier New";
  f.size = size;
  f.bold = bold;
  return f;
}

TEST_F(CanvasTest, PdfPagesAndTextAreReadBack) {
  if (!pagereaders::haveTool("pdfinfo") || !pagereaders::haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils";
  const std::string pdf = file("two pages.pdf");
  std::string err;
  auto c = Canvas::Open(Format::Pdf, pdf, kA4W, kA4H, 72, &err);
  ASSERT_TRUE(c) << err;
  c->Text(mono(12), Color{}, 72, 72, "Seite eins: Größe ÄÖÜ");
  Stroke s;
  s.width = 1;
  c->Line(72, 100, 500, 100, s);
  ASSERT_TRUE(c->EndPage());
  c->Text(mono(12, true), Color{}, 72, 72, "Seite zwei");
  ASSERT_TRUE(c->Finish()) << c->Error();
  EXPECT_EQ(c->PageCount(), 2);
  EXPECT_EQ(listing(), "two pages.pdf;");

  EXPECT_EQ(pagereaders::pdfInfo(pdf, "Pages"), "2");
  EXPECT_NE(pagereaders::pdfInfo(pdf, "Page size").find("595.276 x 841.89"), std::string::npos)
      << pagereaders::pdfInfo(pdf, "Page size");
  std::string p1 = pagereaders::pdfText(pdf, 1, 1), p2 = pagereaders::pdfText(pdf, 2, 2);
  EXPECT_NE(p1.find("Seite eins: Größe ÄÖÜ"), std::string::npos) << p1;
  EXPECT_NE(p2.find("Seite zwei"), std::string::npos) << p2;
  std::string fonts;
  pagereaders::run("pdffonts " + quote(pdf), fonts);
  EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("DejaVuSansMono-Bold"), std::string::npos) << fonts;
}

// Texts whose characters were met before are drawn from the glyphs pango gave them: the same
// pixels and the same PDF as when every text is shaped, for every pair of printable characters
// (a face shaping a pair otherwise would show here), accented characters, and texts that must be
// shaped (a combining mark, characters of three bytes).
TEST_F(CanvasTest, TextsOfKnownCharactersLookAsShaped) {
  if (!pagereaders::havePythonModule("PIL") || !pagereaders::haveTool("pdftotext")) GTEST_SKIP() << "PIL, poppler";
  std::vector<std::string> texts;
  for (char c = 0x20; c < 0x7F; ++c) {
    std::string t(1, c);
    for (char d = 0x20; d < 0x7F; ++d) t += std::string(1, d) + c;
    texts.push_back(t);
  }
  for (int i = 0; i < 2; ++i)
    for (const char* t : {"Größe ÄÖÜ äöüß °C m² ³ µ ± × ½ ¼ é è ñ", "q̇ in l/s", "V̇ = 1,5 m³/h – 20 €", "DN 20", "0,00"})
      texts.push_back(t);
  // As a report page draws them: 600 units to the inch, whole units, font heights of 83 and 58 units
  // (10 and 7 points).
  const double w = 11000, h = 104 * static_cast<double>(texts.size()) + 200;
  auto draw = [&](Format format, const std::string& path, bool known) {
    std::string err;
    auto c = Canvas::Open(format, path, w, h, 600, &err, 72);
    ASSERT_TRUE(c) << err;
    c->SetKnownGlyphs(known);
    for (size_t i = 0; i < texts.size(); ++i)
      c->Text(mono(i % 3 == 2 ? 58 : 83, i % 3 == 1), Color{}, 472 + static_cast<double>(i % 7),
              37 + 104 * static_cast<double>(i), texts[i]);
    ASSERT_TRUE(c->Finish()) << c->Error();
  };
  draw(Format::Png, file("shaped.png"), false);
  draw(Format::Png, file("known.png"), true);
  draw(Format::Pdf, file("shaped.pdf"), false);
  draw(Format::Pdf, file("known.pdf"), true);
  // The PDFs: the same words in the same boxes (the known glyphs are written as one run of each font,
  // where the PDF keeps the gap between texts of a line in thousandths of an em: 0.005 points at 10
  // points, a few of them along a line).
  std::string out;
  ASSERT_TRUE(pagereaders::run(
      std::string(pagereaders::kPython) +
          " -c \"import re, subprocess, sys; from PIL import Image, ImageChops; i = [Image.open(p).convert('L') for p "
          "in sys.argv[1:3]]; b = [re.findall(r'xMin=.([0-9.]+). yMin=.([0-9.]+). xMax=.([0-9.]+). "
          "yMax=.([0-9.]+).>([^<]*)<', "
          "subprocess.run(['pdftotext', '-bbox', f, '-'], capture_output=True, text=True).stdout) for f in "
          "sys.argv[3:]]; print(ImageChops.difference(i[0], i[1]).getbbox(), min(i[0].getdata()), "
          "[w[4] for w in b[0]] == [w[4] for w in b[1]], len(b[0]) > 100, max(abs(float(u) - float(v)) for p, q in "
          "zip(*b) for u, v in zip(p[:4], q[:4])) < 0.05)\" " +
          quote(file("shaped.png")) + " " + quote(file("known.png")) + " " + quote(file("shaped.pdf")) + " " +
          quote(file("known.pdf")),
      out))
      << out;
  EXPECT_EQ(out, "None 0 True True True\n");  // no pixel differs, there is black text; the same words in place
  const std::string known = pagereaders::pdfText(file("known.pdf"));
  EXPECT_NE(known.find("Größe ÄÖÜ äöüß °C m² ³ µ ± × ½ ¼ é è ñ"), std::string::npos) << known;
}

// Texts drawn from known glyphs in rows and columns (each place met many times, at fractions of a
// unit that cairo's fixed point rounds) stand where shaped ones do: written by the canvas's own
// writer in one font and colour, the pages' content streams are the same bytes.
TEST_F(CanvasTest, KnownTextsInRowsAndColumnsStandAsShaped) {
  if (!pagereaders::haveTool("pdftotext")) GTEST_SKIP() << "poppler";
  const double xs[] = {472, 1180.3, 1901.55, 2633.7, 3300.125, 4012.9, 4700.45};
  const double ys[] = {0, 0.33, 0.5, 0.9};
  auto draw = [&](const std::string& path, bool known) {
    std::string err;
    auto c = Canvas::Open(Format::Pdf, path, 4961, 7016, 600, &err);
    ASSERT_TRUE(c) << err;
    c->SetDirectPages();
    c->SetKnownGlyphs(known);
    for (int pass = 0; pass < 2; ++pass)  // the second pass from the glyphs the first learnt
      for (int row = 0; row < 60; ++row)
        for (size_t col = 0; col < std::size(xs); ++col)
          c->Text(mono(58), Color{}, xs[col] + 30 * pass, 40 + 110 * row + ys[row % 4] + 3500 * pass,
                  "DN " + std::to_string(15 + row) + " 1,2" + std::to_string(col));
    ASSERT_TRUE(c->Finish()) << c->Error();
  };
  draw(file("shaped.pdf"), false);
  draw(file("known.pdf"), true);
  EXPECT_EQ(pagereaders::pdfText(file("known.pdf")), pagereaders::pdfText(file("shaped.pdf")));
  std::string out;
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) +
                                   " -c \"import re, sys, zlib\n"
                                   "def page(p):\n"
                                   "  d = open(p, 'rb').read()\n"
                                   "  for m in re.finditer(rb'>>\\s*stream\\n', d):\n"
                                   "    s = zlib.decompressobj().decompress(d[m.end():])\n"
                                   "    if s.startswith(b'1 0 0 -1 0 '): return s\n"
                                   "a, b = page(sys.argv[1]), page(sys.argv[2])\n"
                                   "print(a == b, a.count(b' Td') > 400, b')]TJ' in a)\" " +
                                   quote(file("shaped.pdf")) + " " + quote(file("known.pdf")),
                               out))
      << out;
  EXPECT_EQ(out, "True True True\n");  // the same stream; rows of moves, runs off their advances
}

// Texts of one colour on a PDF are written together, yet nothing changes places on the page: a
// white box drawn over a text hides it, a red text drawn over a black one stays red on top, and a
// text drawn before a page ends stays on that page. 72 units to the inch, rendered at 72 dpi: a unit
// a pixel.
TEST_F(CanvasTest, TextsWrittenTogetherKeepTheirOrder) {
  if (!pagereaders::havePythonModule("PIL") || !pagereaders::haveTool("pdftoppm")) GTEST_SKIP() << "PIL, poppler";
  const std::string pdf = file("order.pdf");
  auto c = Canvas::Open(Format::Pdf, pdf, 400, 300, 72);
  ASSERT_TRUE(c);
  const Color black{}, red{1, 0, 0, 1}, white{1, 1, 1, 1};
  for (int i = 0; i < 2; ++i) {                // the second time from the learnt glyphs
    c->Text(mono(40), black, 10, 10, "MMMM");  // covered by the box: (5, 5)-(200, 65)
    c->Rect(5, 5, 195, 60, nullptr, &white);
    c->Text(mono(40), black, 10, 100, "MMMM");  // under the red one: red on top
    c->Text(mono(40), red, 10, 100, "MMMM");
    c->Text(mono(40), black, 10, 200, "WW");  // black again after the red
    c->Text(mono(20), black, 300, 200, "page" + std::to_string(i + 1));
    ASSERT_TRUE(c->EndPage());
  }
  ASSERT_TRUE(c->Finish()) << c->Error();
  EXPECT_EQ(pagereaders::pdfText(pdf, 1, 1).find("page2"), std::string::npos);
  EXPECT_NE(pagereaders::pdfText(pdf, 2, 2).find("page2"), std::string::npos);
  const std::string png = file("order");
  std::string out;
  ASSERT_TRUE(pagereaders::run("pdftoppm -r 72 -png " + quote(pdf) + " " + quote(png), out)) << out;
  for (const char* page : {"order-1.png", "order-2.png"}) {
    // In each band: the pixels darker than mid-grey, those of them that are red, those that are black.
    ASSERT_TRUE(pagereaders::run(
        std::string(pagereaders::kPython) +
            " -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1])"
            ".convert('RGB'); "
            "band = lambda y0, y1: [im.getpixel((x, y)) for x in range(0, 250) for y in range(y0, y1)]; "
            "count = lambda b: (sum(1 for p in b if sum(p) < 384), sum(1 for p in b if p[0] > 200 and p[1] < 60), "
            "sum(1 for p in b if max(p) < 60)); print(count(band(5, 65)), count(band(95, 160))[2] == 0, "
            "count(band(95, 160))[1] > 200, count(band(195, 260))[2] > 200)\" " +
            quote(file(page)),
        out))
        << out;
    EXPECT_EQ(out, "(0, 0, 0) True True True\n") << page;  // hidden; red only; black
  }
}

TEST_F(CanvasTest, PngIsReadByPil) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil";
  const std::string png = file("pic.png");
  // 2 x 1 inch at 100 units per inch, 50 pixels per inch: 100 x 50 pixels.
  auto c = Canvas::Open(Format::Png, png, 200, 100, 100, nullptr, 50);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->pixelWidth(), 100);
  EXPECT_EQ(c->pixelHeight(), 50);
  const Color red{1, 0, 0, 1};
  c->Rect(0, 0, 100, 100, nullptr, &red);      // the left half
  EXPECT_FALSE(c->EndPage() && c->EndPage());  // one picture only
  ASSERT_TRUE(c->Finish()) << c->Error();
  std::string out;
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " -c \"from PIL import Image; im=Image.open(" +
                                   quote(png) +
                                   ").convert('RGB'); print(im.format if hasattr(im,'format') else '', im.size, "
                                   "im.getpixel((10,25)), im.getpixel((90,25)))\"",
                               out))
      << out;
  EXPECT_NE(out.find("(100, 50) (255, 0, 0) (255, 255, 255)"), std::string::npos) << out;
}

// Lines draws each pair of points as a segment of its own in one stroke: (10, 20)-(90, 20) and
// (50, 40)-(50, 90) in 3 px, nothing from the first segment's end to the second's start (it would
// pass (70, 30)), and a last odd point draws nothing.
TEST_F(CanvasTest, LinesAreSeparateSegments) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil";
  const std::string png = file("lines.png");
  auto c = Canvas::Open(Format::Png, png, 100, 100, 100, nullptr, 100);  // a unit a pixel
  ASSERT_TRUE(c);
  Stroke stroke;
  stroke.width = 3;
  c->Lines({{10, 20}, {90, 20}, {50, 40}, {50, 90}, {5, 95}}, stroke);
  ASSERT_TRUE(c->Finish()) << c->Error();
  std::string out;
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " -c \"from PIL import Image; im=Image.open(" +
                                   quote(png) +
                                   ").convert('L'); print([im.getpixel(p) for p in ((50,20),(50,60),(70,30),(50,30),"
                                   "(5,95),(95,20))])\"",
                               out))
      << out;
  EXPECT_NE(out.find("[0, 0, 255, 255, 255, 255]"), std::string::npos) << out;
}

TEST_F(CanvasTest, SvgIsParsedAsXml) {
  const std::string svg = file("pic.svg");
  auto c = Canvas::Open(Format::Svg, svg, 144, 72, 72);
  ASSERT_TRUE(c);
  Stroke s;
  const Color blue{0, 0, 1, 1};
  c->Ellipse(10, 10, 50, 30, &s, &blue);
  c->Text(mono(10), Color{}, 70, 20, "SVG");
  ASSERT_TRUE(c->Finish()) << c->Error();
  if (!pagereaders::havePythonModule("xml.etree")) GTEST_SKIP() << "python3";
  std::string out;
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) +
                                   " -c \"import xml.etree.ElementTree as E; r=E.parse(" + quote(svg) +
                                   ").getroot(); print(r.tag, r.get('width'), r.get('height'), len(list(r.iter())))\"",
                               out))
      << out;
  EXPECT_EQ(out.rfind("{http://www.w3.org/2000/svg}svg 144pt 72pt ", 0), 0u) << out;
}

// DejaVu Sans Mono advances every glyph by 1233/2048 em; its line is about
// 1.16 em high. Sans is proportional and bold is wider.
TEST_F(CanvasTest, TextMetricsAreThoseOfTheFaces) {
  auto c = Canvas::Open(Format::Pdf, file("m.pdf"), kA4W, kA4H, 72);
  ASSERT_TRUE(c);
  const double em = 20, advance = em * 1233.0 / 2048.0;
  for (const char* text : {"M", "iiii", "MMMM", "a b,", "1234.56", "ÄÖÜß"}) {
    const double n = static_cast<double>(std::string(text) == "ÄÖÜß" ? 4 : std::string(text).size());
    EXPECT_NEAR(c->Measure(mono(em), text).width, n * advance, 0.01) << text;
    EXPECT_NEAR(c->Measure(mono(em, true), text).width, n * advance, 0.01) << text;
  }
  const TextSize line = c->Measure(mono(em), "Xg");
  EXPECT_GT(line.height, 1.1 * em);
  EXPECT_LT(line.height, 1.3 * em);
  EXPECT_GT(line.baseline, 0.7 * em);
  EXPECT_LT(line.baseline, line.height);
  Font sans;
  sans.size = em;
  EXPECT_LT(c->Measure(sans, "iiii").width, c->Measure(sans, "MMMM").width / 2);
  Font bold = sans;
  bold.bold = true;
  EXPECT_GT(c->Measure(bold, "Hello").width, c->Measure(sans, "Hello").width);
  // Sizes scale linearly (unhinted metrics).
  EXPECT_NEAR(c->Measure(sans, "Hello").width * 2,
              c->Measure(
                   [&] {
                     Font f = sans;
                     f.size = 2 * em;
                     return f;
                   }(),
                   "Hello")
                  .width,
              0.05);
  const FontMetrics fm = c->Metrics(mono(em));
  EXPECT_NEAR(fm.averageCharWidth, advance, 0.05);
  EXPECT_NEAR(fm.ascent + fm.descent, line.height, 0.1 * em);
  c->Abort();
}

// A text drawn again is drawn as the first time, also after a turned text, and its underlined
// form is drawn with its line, not as the plain text before it.
TEST_F(CanvasTest, TextDrawnAgainIsTheSame) {
  const int w = 200, h = 160, band = 40;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * h, 0);
  auto c = Canvas::OpenPixels(pixels.data(), w, h);
  ASSERT_TRUE(c);
  Font plain = mono(20);
  Font underlined = plain;
  underlined.underline = true;
  const Color black{0, 0, 0, 1};
  c->Text(plain, black, 10, 0, "Abc12");
  c->Text(plain, black, 150, 150, "Abc12", 90);
  c->Text(underlined, black, 10, band, "Abc12");
  c->Text(plain, black, 10, 2 * band, "Abc12");
  ASSERT_TRUE(c->Error().empty()) << c->Error();
  auto inked = [&](int top, int x0, int x1) {
    int n = 0;
    for (int y = top; y < top + band; ++y)
      for (int x = x0; x < x1; ++x) n += pixels[static_cast<size_t>(y) * w + x] != 0;
    return n;
  };
  int differing = 0;
  for (int y = 0; y < band; ++y)
    for (int x = 0; x < 140; ++x)
      differing += pixels[static_cast<size_t>(y) * w + x] != pixels[static_cast<size_t>(y + 2 * band) * w + x];
  EXPECT_EQ(differing, 0);
  EXPECT_GT(inked(0, 0, 140), 50);
  // The underline runs under the five characters (60 pixels wide).
  EXPECT_GT(inked(band, 0, 140), inked(0, 0, 140) + 40);
  c.reset();
}

// Ascent and descent are the faces' (DejaVu: 1901 and 483 of 2048 units per em) at every
// resolution of the canvas, and the ascent is where a drawn line has its baseline.
TEST_F(CanvasTest, AscentIsTheBaselineAtEveryResolution) {
  const double em = 25;
  for (double unitsPerInch : {72.0, 150.0, 300.0}) {
    auto c = Canvas::Open(Format::Png, file("a.png"), 400, 200, unitsPerInch);
    ASSERT_TRUE(c);
    for (Font f : {mono(em), Font{}}) {
      f.size = em;
      const FontMetrics fm = c->Metrics(f);
      EXPECT_NEAR(fm.ascent, em * 1901.0 / 2048.0, 0.05) << unitsPerInch;
      EXPECT_NEAR(fm.descent, em * 483.0 / 2048.0, 0.05) << unitsPerInch;
      EXPECT_NEAR(fm.ascent, c->Measure(f, "Xg").baseline, 1e-9) << unitsPerInch;
    }
    c->Abort();
  }
}

TEST_F(CanvasTest, FailedWritesNameThePathAndKeepTheOldFile) {
  // A folder that does not exist.
  std::string err;
  const std::string missing = file("no such folder/out.pdf");
  EXPECT_FALSE(Canvas::Open(Format::Pdf, missing, kA4W, kA4H, 72, &err));
  EXPECT_NE(err.find(missing), std::string::npos) << err;

  // An old file stays when the new one is given up.
  const std::string pdf = file("old.pdf");
  std::ofstream(pdf) << "old";
  {
    auto c = Canvas::Open(Format::Pdf, pdf, kA4W, kA4H, 72);
    ASSERT_TRUE(c);
    c->Text(mono(10), Color{}, 10, 10, "new");
    c->Abort();
    EXPECT_FALSE(c->Finish());
  }
  {
    auto c = Canvas::Open(Format::Png, file("old.pdf"), 10, 10, 72);
    ASSERT_TRUE(c);  // destroyed unfinished
  }
  std::stringstream s;
  s << std::ifstream(pdf).rdbuf();
  EXPECT_EQ(s.str(), "old");
  EXPECT_EQ(listing(), "old.pdf;");

  // The target is a folder: the rename fails, nothing is left behind.
  fs::create_directory(dir / "taken.png");
  auto c = Canvas::Open(Format::Png, file("taken.png"), 10, 10, 72);
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->Finish());
  EXPECT_NE(c->Error().find(file("taken.png")), std::string::npos) << c->Error();
  EXPECT_EQ(listing().find(".tmp"), std::string::npos) << listing();
}

// Links planted under the target's name and under the name a write once
// used beside it: each format replaces the one and writes through neither.
TEST_F(CanvasTest, WritesFollowNoPlantedLink) {
  struct Case {
    Format format;
    const char* name;
  } cases[] = {{Format::Pdf, "page.pdf"}, {Format::Png, "page.png"}, {Format::Svg, "page.svg"}};
  for (const Case& c : cases) {
    const std::string own = file(std::string(c.name) + ".own"), other = file(std::string(c.name) + ".other");
    std::ofstream(own) << "the user's own file";
    std::ofstream(other) << "the user's own file";
    fs::create_symlink(own, file(c.name));
    fs::create_symlink(other, file(c.name) + "." + std::to_string(::getpid()) + ".tmp");
    auto canvas = Canvas::Open(c.format, file(c.name), 100, 100, 72);
    ASSERT_TRUE(canvas) << c.name;
    canvas->Text(mono(10), Color{}, 10, 10, "neu");
    EXPECT_TRUE(canvas->Finish()) << canvas->Error();
    for (const std::string& victim : {own, other}) {
      std::stringstream s;
      s << std::ifstream(victim).rdbuf();
      EXPECT_EQ(s.str(), "the user's own file") << victim;
    }
    EXPECT_FALSE(fs::is_symlink(file(c.name))) << c.name;
    EXPECT_GT(fs::file_size(file(c.name)), 20u) << c.name;
  }
}

// A device context with the cairo backend: what afx callers draw lands in
// the PDF, with real metrics and the device's resolution.
TEST_F(CanvasTest, DeviceContextDrawsIntoThePdf) {
  if (!pagereaders::haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils";
  const std::string pdf = file("dc.pdf");
  CDrawTarget t;
  t.kind = CDrawTargetKind::Pdf;
  t.path = CString(std::wstring(pdf.begin(), pdf.end()).c_str());
  t.width = 4961;
  t.height = 7016;
  t.unitsPerInch = 600;
  CDC dc;
  CString error;
  ASSERT_TRUE(dc.CreateTargetDC(t, &error)) << error.ToUtf8();
  ASSERT_NE(GetCanvas(dc.GetDrawBackend()), nullptr);
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
  EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 210);
  EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), 297);

  CFont font;
  font.CreatePointFont(100, L"Courier New", &dc);  // 10 pt at 600 dpi: 83 units
  dc.SelectObject(&font);
  const CSize ten = dc.GetTextExtent(L"0123456789", 10);
  EXPECT_NEAR(ten.cx, 10 * 83 * 1233.0 / 2048.0, 2);
  TEXTMETRIC tm{};
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_NEAR(tm.tmAveCharWidth, 83 * 1233.0 / 2048.0, 1);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);

  EXPECT_EQ(dc.StartDoc(L"test"), 1);
  EXPECT_EQ(dc.StartPage(), 1);
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(600, 600, L"Erste Seite");
  CPen pen(PS_SOLID, 5, RGB(0, 0, 255));
  dc.SelectObject(&pen);
  dc.MoveTo(600, 800);
  dc.LineTo(4000, 800);
  CRect box(600, 900, 2000, 1500);
  dc.DrawText(L"Mitte", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EXPECT_EQ(dc.EndPage(), 1);
  EXPECT_EQ(dc.StartPage(), 1);
  dc.TextOut(600, 600, L"Zweite Seite");
  EXPECT_EQ(dc.EndPage(), 1);
  EXPECT_EQ(dc.EndDoc(), 1);
  EXPECT_EQ(pagereaders::pdfInfo(pdf, "Pages"), "2");
  EXPECT_NE(pagereaders::pdfText(pdf, 1, 1).find("Erste Seite"), std::string::npos);
  EXPECT_NE(pagereaders::pdfText(pdf, 1, 1).find("Mitte"), std::string::npos);
  EXPECT_NE(pagereaders::pdfText(pdf, 2, 2).find("Zweite Seite"), std::string::npos);
}

}  // namespace
