// Labels printed and previewed through the scripted print dialog; the PDF
// and the pictures read by poppler's tools and PIL.
#include "LabelTestEnv.h"
#include "vxLabel/LabelDialogs.h"
#include "vxLabel/LabelPrint.h"

namespace {

using lbltest::LabelTest;
using lbltest::win;
namespace fs = std::filesystem;
namespace pr = pagereaders;

class LabelPrintTest : public LabelTest {
 protected:
  // Runs the print dialog on the data with the script's steps before
  // "Beenden".
  void runDialog(const CProNodeBase* data, const std::function<void(CScriptedDriver&)>& steps) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.In(CDlgChooseLabel::IDD);
    steps(driver);
    driver.Press(IDOK);
    CDlgChooseLabel dlg(vxlabel::BuildManufacturerMap({labels()}), labels(), L"Default", data);
    dlg.m_previewFolder = win(dir / "preview");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
    pages = dlg.m_nLastPages;
    pageTexts = dlg.m_lastPageTexts;
    previewFiles = dlg.m_lastPreviewFiles;
  }
  int pages = 0;
  std::vector<CString> pageTexts, previewFiles;
};

// The texts of a PDF in reading order, one word each.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::string w;
  for (char c : text + " ") {
    if (c == ' ' || c == '\n' || c == '\f') {
      if (!w.empty()) out.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  return out;
}

TEST_F(LabelPrintTest, PrintsTheCopiesWithTheirLineBreaksAndFrames) {
  if (!pr::haveTool("pdftotext") || !pr::haveTool("pdftoppm") || !pr::havePythonModule("PIL"))
    GTEST_SKIP() << "poppler-utils or python3-pil missing";
  auto data = twoLabels();
  const std::string pdf = (dir / "labels.pdf").string();
  runDialog(data.get(), [&](CScriptedDriver& d) {
    d.Choose(CDlgChooseLabel::IDC_MAKERS, L"Acme")
        .Choose(CDlgChooseLabel::IDC_LABELS, L"A4-8 100 x 70")
        .Check(CDlgChooseLabel::IDC_FRAMES)
        .Press(CDlgChooseLabel::IDC_PRINT)
        .PickPrintFile(win(pdf));
  });
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(pr::pdfInfo(pdf, "Pages"), "1");

  // Three copies of the first label at the first three positions (100 x 70
  // mm from 5, 5 mm, two in a row), cut out in points (mm * 72 / 25.4);
  // "&n" and CR LF break lines, the empty field ends the highlight; the
  // label of no copies is missing and the fourth position stays empty.
  std::string raw;
  auto cut = [&](double xmm, double ymm) {
    const auto pt = [](double mm) { return std::to_string(int(mm * 72 / 25.4)); };
    std::string out;
    EXPECT_TRUE(pr::run("pdftotext -enc UTF-8 -x " + pt(xmm) + " -y " + pt(ymm) + " -W " + pt(100) + " -H " + pt(70) +
                            " " + pr::quote(pdf) + " - 2>/dev/null",
                        out));
    return out;
  };
  const std::string one = "Ventil Nord\nZeile eins\nZeile zwei\nAbsatz\ndrei\nAchtung\n\n\f";
  EXPECT_EQ(cut(5, 5), one);
  EXPECT_EQ(cut(105, 5), one);
  EXPECT_EQ(cut(5, 75), one);
  EXPECT_EQ(words(cut(105, 75)), std::vector<std::string>{});
  ASSERT_TRUE(pr::run("pdftotext -enc UTF-8 " + pr::quote(pdf) + " - 2>/dev/null", raw));
  EXPECT_EQ(raw.find("Niemals"), std::string::npos);
  EXPECT_EQ(raw.find("verborgen"), std::string::npos);

  // The header's 10 points: its word box is 10 to 13 points high (a fifth
  // larger would be about 14).
  std::string bbox;
  ASSERT_TRUE(pr::run("pdftotext -bbox " + pr::quote(pdf) + " - 2>/dev/null", bbox));
  const size_t at = bbox.find(">Ventil<");
  ASSERT_NE(at, std::string::npos);
  const size_t open = bbox.rfind("<word", at);
  double x0, y0, x1, y1;
  ASSERT_EQ(
      std::sscanf(bbox.c_str() + open, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x0, &y0, &x1, &y1),
      4);
  EXPECT_GE(y1 - y0, 10.0);
  EXPECT_LE(y1 - y0, 13.0);

  // The frames at 100 dpi: labels of 100 x 70 mm from (5, 5) mm, two in a
  // row; edges at 5, 105, 205 mm across and 5, 75, 145 mm down (the first
  // row) give the pixels mm / 25.4 * 100. Each edge is dark within a pixel
  // and the paper is white 3 pixels outside the outer edges.
  ASSERT_TRUE(
      pr::run("pdftoppm -r 100 -png -singlefile " + pr::quote(pdf) + " " + pr::quote((dir / "page").string()), raw));
  const std::string script = R"PY(
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert('L')
px = lambda mm: mm / 25.4 * 100
def dark_col(x, y0, y1):
    return min(im.getpixel((xx, y)) for xx in range(int(x) - 1, int(x) + 2) for y in range(int(y0), int(y1), 7)) < 160
def dark_row(y, x0, x1):
    return min(im.getpixel((x, yy)) for yy in range(int(y) - 1, int(y) + 2) for x in range(int(x0), int(x1), 7)) < 160
def white_col(x, y0, y1):
    return min(im.getpixel((int(x), y)) for y in range(int(y0), int(y1), 7)) > 240
def white_row(y, x0, x1):
    return min(im.getpixel((x, int(y))) for x in range(int(x0), int(x1), 7)) > 240
ok = True
for x in (5, 105, 205):
    ok &= dark_col(px(x), px(10), px(140))
for y in (5, 75, 145):
    ok &= dark_row(px(y), px(10), px(200))
ok &= white_col(px(5) - 3, px(10), px(140)) and white_col(px(205) + 3, px(10), px(140))
ok &= white_row(px(5) - 3, px(10), px(200))
# the third label row holds no label
ok &= white_row(px(215) + 3, px(10), px(200))
print('ok' if ok else 'bad')
)PY";
  std::ofstream(dir / "frames.py") << script;
  ASSERT_TRUE(pr::run(std::string(pr::kPython) + " " + pr::quote((dir / "frames.py").string()) + " " +
                          pr::quote((dir / "page.png").string()),
                      raw));
  EXPECT_EQ(raw, "ok\n");
}

TEST_F(LabelPrintTest, TwentyFiveCopiesOnEightPerPage) {
  if (!pr::haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  CProNodeBase data(L"Etiketten");
  CProNodeBase* a = data.AddChild(L"Label");
  a->AddAttr(L"Properties", L"24");
  a->AddChild(L"Content")->AddAttr(L"Text", L"Erste");
  CProNodeBase* b = data.AddChild(L"Label");
  b->AddAttr(L"Properties", L"1");
  b->AddChild(L"Content")->AddAttr(L"Text", L"Letzte");
  const std::string pdf = (dir / "many.pdf").string();
  runDialog(&data, [&](CScriptedDriver& d) {
    d.Choose(CDlgChooseLabel::IDC_LABELS, L"A4-8 100 x 70")
        .Do(
            [](CWnd& w) {
              CString text;
              w.GetDlgItemText(CDlgChooseLabel::IDC_COUNT, text);
              EXPECT_EQ(text, L"zu drucken: 25 Etiketten auf 4 Seiten");
            },
            L"count text")
        .Press(CDlgChooseLabel::IDC_PRINT)
        .PickPrintFile(win(pdf));
  });
  EXPECT_EQ(pr::pdfInfo(pdf, "Pages"), "4");
  EXPECT_EQ(words(pr::pdfText(pdf, 4, 4)), (std::vector<std::string>{"Letzte"}));
  EXPECT_EQ(words(pr::pdfText(pdf, 3, 3)), std::vector<std::string>(8, "Erste"));
}

TEST_F(LabelPrintTest, PreviewWritesPicturesAndTellsTheFrameThePage) {
  if (!pr::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil missing";
  auto data = twoLabels();
  runDialog(data.get(), [&](CScriptedDriver& d) {
    d.Choose(CDlgChooseLabel::IDC_LABELS, L"A4-8 100 x 70").Press(CDlgChooseLabel::IDC_PREVIEW);
  });
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(pageTexts, (std::vector<CString>{L"Seite 1"}));
  ASSERT_EQ(previewFiles.size(), 1u);
  const fs::path png = AfxNativePath(previewFiles[0].GetString());
  std::string out;
  ASSERT_TRUE(pr::run(std::string(pr::kPython) + " -c \"from PIL import Image; im = Image.open('" + png.string() +
                          "'); print(im.format, im.size[0] > im.size[1] * 0 and im.size[1] > im.size[0])\"",
                      out));
  EXPECT_EQ(out, "PNG True\n");  // a portrait page
}

TEST(LabelPrint, PrinterFontHeightKeepsThePointSize) {
  // Stored in 1/720 inch; on a 600 dpi printer 10 points are 83 pixels.
  struct {
    int stored, dpi, height;
  } cases[] = {{100, 600, -83}, {80, 600, -67}, {100, 720, -100}, {100, 96, -13}, {-100, 600, -83}};
  for (const auto& c : cases) EXPECT_EQ(CLabelView::PrinterFontHeight(c.stored, c.dpi), c.height) << c.stored;
}

TEST(LabelPrint, PreviewPageDescription) {
  CLabelFrame frame;
  COwnPreviewView view;
  view.m_pPreviewFrame = &frame;
  view.OnDisplayPageNumber(3, 1);
  view.OnDisplayPageNumber(3, 2);
  EXPECT_EQ(frame.m_pageTexts, (std::vector<CString>{L"Seite 3", L"Seiten 3-4"}));
}

}  // namespace
