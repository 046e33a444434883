// The hydraulic-circuit picture: pipe colours read back by PIL from 400 x 300
// PNGs at the pipes' midpoints, line widths, the separator's shares and the
// opening control's clicks.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PageReaders.h"
#include "VexaroPlanungUI/hydraulics/HydraulicsPicture.h"
#include "draw2d/Canvas.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kFace = 0xF0F0F0;  // button face (240, 240, 240)

class HydraulicsPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/hydpicXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Draws the picture into a PNG of width x height pixels.
  std::string DrawPng(CHydraulicsPicture& pic, const std::string& name, int width = 400, int height = 300) {
    const std::string path = (dir / (name + ".png")).string();
    std::string error;
    auto canvas = draw2d::Canvas::Open(draw2d::Format::Png, path, width, height, 96, &error);
    EXPECT_TRUE(canvas) << error;
    if (!canvas) return path;
    pic.Draw(*canvas, RECT{0, 0, width, height}, kFace);
    EXPECT_TRUE(canvas->Finish()) << canvas->Error();
    return path;
  }

  // "r g b" of each (png, x, y) probe, one line each, read by PIL.
  std::vector<std::string> Probe(const std::vector<std::string>& probes) {
    const std::string script = (dir / "probe.py").string();
    FILE* f = std::fopen(script.c_str(), "w");
    std::fputs(
        "import sys\n"
        "from PIL import Image\n"
        "for arg in sys.argv[1:]:\n"
        "    path, x, y = arg.rsplit(',', 2)\n"
        "    im = Image.open(path).convert('RGB')\n"
        "    print('%d %d %d' % im.getpixel((int(x), int(y))))\n",
        f);
    std::fclose(f);
    std::string cmd = std::string(pagereaders::kPython) + " " + pagereaders::quote(script);
    for (const std::string& p : probes) cmd += " " + pagereaders::quote(p);
    std::string out;
    EXPECT_TRUE(pagereaders::run(cmd + " 2>&1", out)) << out;
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path dir;
};

// X(p) = 4 p, Y(p) = 300 - 3 p on 400 x 300.
struct ColourCase {
  int kind, opening, konst, rueckfl;
  int x, y;  // a pipe's midpoint, clear of arrows and symbols
  const char* rgb;
  const char* what;
};

TEST_F(HydraulicsPictureTest, PipeColoursAtTheirMidpoints) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-PIL missing";
  const ColourCase cases[] = {
      {0, 50, 1, 1, 160, 120, "128 0 128", "kind 0 consumer supply, mix(0.5)"},
      {0, 50, 1, 1, 160, 270, "255 0 0", "kind 0 source supply flowing"},
      {0, 50, 1, 1, 240, 120, "0 0 255", "kind 0 return"},
      {1, 50, 1, 1, 160, 120, "77 0 178", "kind 1 consumer supply, mix(0.6f * 0.5f)"},
      {1, 50, 1, 1, 160, 202, "128 0 128", "kind 1 mixing section"},
      {2, 100, 1, 1, 190, 150, "0 0 255", "kind 2 at 100: bypass"},
      {2, 100, 1, 1, 240, 225, "0 0 255", "kind 2 at 100: return to the source"},
      {2, 50, 1, 1, 190, 150, "255 0 0", "kind 2 at 50: bypass"},
      {2, 50, 1, 1, 240, 225, "128 0 128", "kind 2 at 50: return to the source, mix(0.5)"},
      {2, -1, 1, 1, 240, 225, "0 0 255", "kind 2 unset: return cold"},
      {3, 50, 1, 1, 160, 150, "128 0 128", "kind 3 secondary supply"},
      {3, 50, 1, 1, 240, 250, "128 0 128", "kind 3 primary return"},
      {3, 0, 1, 1, 160, 168, "0 0 255", "kind 3 at 0: injection"},
      {4, 50, 1, 1, 160, 200, "255 0 0", "kind 4 primary supply"},
      {4, 50, 1, 1, 160, 140, "128 0 128", "kind 4 secondary supply"},
      {5, 50, 1, 1, 160, 190, "255 0 0", "kind 5 primary supply"},
      {5, 0, 1, 1, 160, 190, "0 0 255", "kind 5 at 0: primary supply"},
      {6, 0, 1, 1, 160, 177, "0 0 255", "kind 6 at 0: supply"},
      {6, 50, 1, 1, 160, 177, "255 0 0", "kind 6 at 50: supply"},
      {6, 75, 1, 1, 240, 177, "0 0 255", "kind 6 return"},
      {0, -1, 1, 1, 160, 120, "255 0 0", "kind 0 unset: consumer supply hot"},
  };
  std::vector<std::string> probes;
  int n = 0;
  for (const ColourCase& c : cases) {
    CHydraulicsPicture pic;
    pic.SetMode(c.kind);
    pic.nOpening = c.opening;
    pic.bKonstBeimDross = c.konst;
    pic.bRueckflVerh = c.rueckfl;
    const std::string png = DrawPng(pic, "c" + std::to_string(n++));
    probes.push_back(png + "," + std::to_string(c.x) + "," + std::to_string(c.y));
  }
  const std::vector<std::string> rgb = Probe(probes);
  ASSERT_EQ(rgb.size(), std::size(cases));
  for (size_t i = 0; i < rgb.size(); ++i) EXPECT_EQ(rgb[i], cases[i].rgb) << cases[i].what;
}

TEST_F(HydraulicsPictureTest, PipesAreThreePixelsWideAt400AndOneAt100) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-PIL missing";
  CHydraulicsPicture pic;
  pic.SetMode(6);
  pic.nOpening = 50;
  const std::string wide = DrawPng(pic, "wide");
  const std::string narrow = DrawPng(pic, "narrow", 100, 300);
  // Supply pipe at x = 160 on 400: lw 1.5, pixels 159 to 161. On 100 at x = 40: lw 1, two
  // wide about the pixel centre, so pixel 40 whole and its neighbours half covered.
  const std::vector<std::string> rgb =
      Probe({wide + ",158,177", wide + ",159,177", wide + ",160,177", wide + ",161,177", wide + ",162,177",
             narrow + ",38,177", narrow + ",40,177", narrow + ",42,177"});
  const std::vector<std::string> expected = {"240 240 240", "255 0 0",     "255 0 0", "255 0 0",
                                             "240 240 240", "240 240 240", "255 0 0", "240 240 240"};
  EXPECT_EQ(rgb, expected);
}

TEST_F(HydraulicsPictureTest, SeparatorSharesFollowTheSinglePrecisionFactor) {
  struct Case {
    int opening, primary, cross;
  } cases[] = {{90, 99, 1}, {91, 100, 0}, {92, 101, -1}, {75, 83, 17}, {100, 110, -10}, {0, 0, 100}, {50, 55, 45}};
  for (const Case& c : cases) {
    int p = 0, x = 0;
    CHydraulicsPicture::WeicheShares(c.opening, p, x);
    EXPECT_EQ(p, c.primary) << c.opening;
    EXPECT_EQ(x, c.cross) << c.opening;
  }
}

TEST_F(HydraulicsPictureTest, MixedColourRoundsEachChannel) {
  EXPECT_EQ(HydMixColor(1.0f), 0xFFFF0000u);
  EXPECT_EQ(HydMixColor(0.0f), 0xFF0000FFu);
  EXPECT_EQ(HydMixColor(0.5f), 0xFF800080u);
  // 255 * 0.3f = 76.5000 -> 77; 255 * (1 - 0.3f) = 178.4999 -> 178
  EXPECT_EQ(HydMixColor(0.6f * 0.5f), 0xFF4D00B2u);
}

TEST_F(HydraulicsPictureTest, OpeningControlStepsWithinItsRangeAndFollowsTheValveSide) {
  CHydraulicsPicture pic;
  EXPECT_FALSE(pic.HitTest(120, 225));  // nothing before the first paint
  pic.SetMode(0);
  DrawPng(pic, "ctl");
  // Kind 0, valve in the supply: centre (X(30), Y(25)) = (120, 225), s = 6:
  // up arrow x 111..129, y 207..216; down arrow y 234..243.
  const CHydRectF up{111, 207, 18, 9}, down{111, 234, 18, 9};
  EXPECT_FLOAT_EQ(pic.rcUp.x, up.x);
  EXPECT_FLOAT_EQ(pic.rcUp.y, up.y);
  EXPECT_FLOAT_EQ(pic.rcUp.w, up.w);
  EXPECT_FLOAT_EQ(pic.rcDown.y, down.y);
  EXPECT_TRUE(pic.HitTest(111, 207));
  EXPECT_FALSE(pic.HitTest(129, 210));  // right edge excluded
  EXPECT_FALSE(pic.Click(120, 225));    // between the arrows
  EXPECT_TRUE(pic.Click(120, 238));     // unset -> 0 from either arrow
  EXPECT_EQ(pic.nOpening, 0);
  EXPECT_TRUE(pic.Click(120, 238));
  EXPECT_EQ(pic.nOpening, 0);
  for (int i = 0; i < 105; ++i) pic.Click(120, 210);
  EXPECT_EQ(pic.nOpening, 100);
  pic.Click(120, 238);
  EXPECT_EQ(pic.nOpening, 99);
  // A kind change clears the opening; the valve in the return moves the control to 70 %.
  pic.bVorlauf = 0;
  pic.SetMode(2);
  EXPECT_EQ(pic.nOpening, -1);
  DrawPng(pic, "ctl2");
  EXPECT_FLOAT_EQ(pic.rcUp.x, 280 - 9);
  EXPECT_FLOAT_EQ(pic.rcUp.y, 150 - 18);
  // The separator keeps the control at 30 % whatever the valve side.
  pic.SetMode(4);
  DrawPng(pic, "ctl4");
  EXPECT_FLOAT_EQ(pic.rcUp.x, 120 - 9);
  EXPECT_FLOAT_EQ(pic.rcUp.y, 240 - 18);
}

}  // namespace
