// Slides and slide libraries written byte by byte: record kinds, byte
// orders, strokes, library lookup, damaged files, colours and a drawing
// read back by PIL.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <afxwin.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "PageReaders.h"
#include "SlideBytes.h"
#include "TestEnv.h"
#include "VexaroPlanungUI/symbols/Slide.h"
#include "afx/path.h"

namespace {

namespace fs = std::filesystem;

std::string Points(const CSlide& s) {
  std::string out;
  for (const SlidePoint& p : s.points)
    out += std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.color) + " ";
  return out;
}

class SlideTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartPlanungLibrary(); }
  void SetUp() override {
    char tmpl[] = "/tmp/slideXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string P(const std::string& name) const { return (dir / name).string(); }
  static CString W(const std::string& p) { return AfxWindowsPath(p); }

  // Every record kind once, with a colour change.
  static SlideBytes Mixed(bool big) {
    SlideBytes s(big);
    s.Header(100, 50).Colour(3).Vector(10, 20, 30, 40).Offset(20, 20, 30, -10).Common(-5, 5).Colour(1);
    s.Vector(25, 45, 0, 0).Common(-1, 0).End();
    return s;
  }

  fs::path dir;
};

TEST_F(SlideTest, RecordsInBothByteOrders) {
  // (10,20)-(30,40); offsets from (10,20): (30,40)-(40,10); common end from
  // (30,40) to (25,45), a new stroke; colour 1 from (25,45) to (0,0); the
  // last point after a vector is its from-point, so the common end from
  // (25,45) by (-1,0) gives (24,45), a new stroke again.
  const std::string expected = "10,20,0 30,40,3 40,10,3 30,40,0 25,45,3 0,0,1 25,45,0 24,45,1 ";
  for (bool big : {false, true}) {
    Mixed(big).Save(P(big ? "be.sld" : "le.sld"));
    CSlide s;
    ASSERT_EQ(s.Load(nullptr, W(P(big ? "be.sld" : "le.sld"))), 1) << big;
    EXPECT_EQ(s.IsLoaded(), 1);
    EXPECT_EQ(s.highX, 100);
    EXPECT_EQ(s.highY, 50);
    EXPECT_EQ(Points(s), expected) << big;
  }
  // sums wrap at 65536
  SlideBytes wrap;
  wrap.Header(10, 10).Common(-1, -2).End();
  wrap.Save(P("wrap.sld"));
  CSlide s;
  ASSERT_EQ(s.Load(L"", W(P("wrap.sld"))), 1);
  EXPECT_EQ(Points(s), "0,0,0 65535,65534,7 ");
}

TEST_F(SlideTest, StrokesAndFills) {
  struct Case {
    bool fill;
    const char* points;
  } cases[] = {{false, "0,0,0 10,0,7 10,10,7 "}, {true, "0,0,0 10,0,7 10,0,0 10,10,7 "}};
  for (const Case& c : cases) {
    SlideBytes b;
    b.Header(10, 10).Vector(0, 0, 10, 0);
    if (c.fill) b.Fill(3, 3);
    b.Raw(0x8123).Vector(10, 0, 10, 10).End();  // 0x80..0xFA: nothing
    b.Save(P("s.sld"));
    CSlide s;
    ASSERT_EQ(s.Load(nullptr, W(P("s.sld"))), 1);
    EXPECT_EQ(Points(s), c.points) << c.fill;
  }
}

TEST_F(SlideTest, EmptyDamagedAndMissing) {
  SlideBytes empty;
  empty.Header(100, 50).End();
  empty.Save(P("empty.sld"));
  SlideBytes cut;
  cut.Header(100, 50).Vector(0, 0, 5, 5).Vector(5, 5, 9, 9);
  cut.bytes.resize(cut.bytes.size() - 3);  // ends inside the second vector
  cut.Save(P("cut.sld"));
  SlideBytes wrongId(false, "AutoCAD Slyde");
  wrongId.Header(1, 1).End();
  wrongId.Save(P("id.sld"));
  SlideBytes shortHeader;
  shortHeader.Save(P("short.sld"));
  SlideBytes absurd;
  absurd.Header(65535, 65535).Vector(0x7FFF, 0x7FFF, 0x7FFF, 0).End();
  absurd.Save(P("absurd.sld"));
  SlideBytes capital;
  capital.Header(4, 4).Vector(0, 0, 4, 4).End();
  capital.Save(P("cap.Sld.SLD"));  // ".Sld" is neither spelling: ".SLD" is appended
  capital.Save(P("plain.SLD"));

  struct Case {
    const char* name;
    int loads;
    const char* points;
  } cases[] = {
      {"empty.sld", 1, ""},
      {"cut.sld", 1, "0,0,0 5,5,7 "},  // the points read so far
      {"id.sld", 0, ""},
      {"short.sld", 0, ""},
      {"absurd.sld", 1, "32767,32767,0 32767,0,7 "},
      {"cap.Sld", 1, "0,0,0 4,4,7 "},
      {"plain", 1, "0,0,0 4,4,7 "},
      {"fehlt.sld", 0, ""},
  };
  for (const Case& c : cases) {
    CSlide s;
    EXPECT_EQ(s.Load(nullptr, W(P(c.name))), c.loads) << c.name;
    EXPECT_EQ(s.IsLoaded(), c.loads) << c.name;
    EXPECT_EQ(Points(s), c.points) << c.name;
  }
  CSlide s;
  ASSERT_EQ(s.Load(nullptr, W(P("cut.sld"))), 1);
  EXPECT_EQ(s.Load(nullptr, L""), 0);  // every load starts empty
  EXPECT_TRUE(s.points.empty());
  EXPECT_EQ(s.highX, 0);
  EXPECT_EQ(s.Load(nullptr, nullptr), 0);
  EXPECT_EQ(s.Load(nullptr, W(P(std::string(300, 'x')))), 0);
}

TEST_F(SlideTest, LibraryLookup) {
  SlideBytes a, b, c;
  a.Header(10, 10).Vector(1, 1, 2, 2).End();
  b.Header(20, 20).Vector(3, 3, 4, 4).End();
  c.Header(30, 30).Colour(5).Vector(5, 5, 6, 6).End();
  SaveSlideLibrary(P("sym.slb"), {{"PUMPE", a}, {"VENTIL", b}, {"KESSEL", c}});
  SaveSlideLibrary(P("cut.slb"), {{"PUMPE", a}}, 40 + a.bytes.size());  // directory runs past the end
  struct Case {
    const char* lib;
    const wchar_t* name;
    int loads;
    const char* points;
  } cases[] = {
      {"sym.slb", L"ventil", 1, "3,3,0 4,4,7 "},
      {"sym.slb", L"KESSEL", 1, "5,5,0 6,6,5 "},
      {"sym", L"Pumpe", 1, "1,1,0 2,2,7 "},  // ".SLB" appended, found whatever the case
      {"sym.slb", L"FEHLT", 0, ""},
      {"cut.slb", L"VENTIL", 0, ""},
      {"sym.slb", L"", 0, ""},
      {"fehlt.slb", L"PUMPE", 0, ""},
  };
  for (const Case& k : cases) {
    CSlide s;
    EXPECT_EQ(s.Load(W(P(k.lib)), k.name), k.loads) << k.lib;
    EXPECT_EQ(Points(s), k.points) << k.lib;
  }
  // a slide file is no library
  a.Save(P("single.slb"));
  CSlide s;
  EXPECT_EQ(s.Load(W(P("single.slb")), L"PUMPE"), 0);
}

TEST_F(SlideTest, Colours) {
  CSlide s;
  struct Case {
    int index;
    COLORREF colour;
  } cases[] = {{1, RGB(255, 0, 0)},
               {2, RGB(255, 255, 0)},
               {3, RGB(0, 255, 0)},
               {4, RGB(0, 255, 255)},
               {5, RGB(0, 0, 255)},
               {6, RGB(255, 0, 255)},
               {7, RGB(255, 255, 255)},
               {250, RGB(255, 255, 255)},
               {255, RGB(255, 255, 255)},
               {8, 0},
               {0, 0},
               {-3, 0}};
  for (const Case& c : cases) EXPECT_EQ(s.ColorFromIndex(static_cast<std::int16_t>(c.index)), c.colour) << c.index;
  s.SetForegroundColor(0);  // as a symbol button does
  EXPECT_EQ(s.ColorFromIndex(7), 0u);
  EXPECT_EQ(s.ColorFromIndex(250), 0u);
  EXPECT_EQ(s.ColorFromIndex(255), RGB(255, 255, 255));
}

// Draws the slide into a white PNG of w x h and gives the bounding box of
// its dark pixels ("left top right bottom", exclusive) as PIL reads it.
class SlideDrawTest : public SlideTest {
 protected:
  std::string DrawBox(CSlide& s, int w, int h, const RECT& rect, int stretch) {
    const std::string png = P("d.png");
    CDrawTarget t;
    t.kind = CDrawTargetKind::Png;
    t.path = W(png);
    t.width = w;
    t.height = h;
    CDC dc;
    CString error;
    EXPECT_TRUE(dc.CreateTargetDC(t, &error)) << error.ToUtf8();
    dc.StartDoc(L"slide");
    dc.StartPage();
    dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    EXPECT_EQ(s.Draw(&dc, rect, stretch), 1);
    dc.EndPage();
    EXPECT_GT(dc.EndDoc(), 0);
    const std::string script = P("box.py");
    FILE* f = std::fopen(script.c_str(), "w");
    std::fputs(
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1]).convert('L')\n"
        "print(im.size, im.point(lambda v: 255 if v < 160 else 0).getbbox())\n",
        f);
    std::fclose(f);
    std::string out;
    EXPECT_TRUE(pagereaders::run(
        std::string(pagereaders::kPython) + " " + pagereaders::quote(script) + " " + pagereaders::quote(png) + " 2>&1",
        out))
        << out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
};

TEST_F(SlideDrawTest, ProportionalAndStretched) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-PIL missing";
  // A 100 x 50 slide: its top and bottom edges from x 25 to 75, a vertical
  // line at x 50. Unstretched into 40 x 40: scale 0.4, the slide is 40 x 20
  // with 10 free pixels above and below: edges at rows 10 and 30, x 10..30.
  // A 1-pixel line on a whole coordinate darkens half of the pixel row (or
  // column) on each side: the edge at row 10 reaches into row 9, the end at
  // x 30 stops before column 30.
  SlideBytes b;
  b.Header(100, 50).Vector(25, 50, 75, 50).Vector(25, 0, 75, 0).Vector(50, 0, 50, 50).End();
  b.Save(P("frame.sld"));
  CSlide s;
  s.SetForegroundColor(0);
  ASSERT_EQ(s.Load(nullptr, W(P("frame.sld"))), 1);
  EXPECT_EQ(DrawBox(s, 40, 40, RECT{0, 0, 40, 40}, 0), "(40, 40) (10, 9, 30, 31)");
  // stretched into 40 x 40: x scale 0.4, y scale 0.8: rows 0 and 40 (the
  // bottom edge falls outside), x 10..30
  EXPECT_EQ(DrawBox(s, 40, 41, RECT{0, 0, 40, 40}, 1), "(40, 41) (10, 0, 30, 41)");
  // in an offset rectangle
  EXPECT_EQ(DrawBox(s, 80, 60, RECT{20, 10, 60, 50}, 0), "(80, 60) (30, 19, 50, 41)");
  // without extents nothing is drawn
  SlideBytes flat;
  flat.Header(100, 0).Vector(0, 0, 100, 0).End();
  flat.Save(P("flat.sld"));
  ASSERT_EQ(s.Load(nullptr, W(P("flat.sld"))), 1);
  EXPECT_EQ(DrawBox(s, 40, 40, RECT{0, 0, 40, 40}, 0), "(40, 40) None");
}

}  // namespace
