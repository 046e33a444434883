// gldraw on OSMesa: pixels of drawn primitives, display lists, the camera's
// pixel and world mapping, jittered passes and the call log.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gldraw/gldraw.h"

using namespace gldraw;

namespace {
struct Rig {
  deviceInterface* dev = deviceInterface::create(nullptr, 0x80000028);
  viewInterface* view = viewInterface::create();
  int w, h;
  Rig(int width = 200, int height = 100) : w(width), h(height) {
    EXPECT_NE(dev, nullptr);
    EXPECT_TRUE(dev->makeCurrent());
    view->makeCurrent();
    view->setViewport(0, 0, w, h);
    view->setView({0, 0, 1}, {0, 0, 0}, {0, 1, 0});
    view->setVisualStyle(kVsWireframe);
    view->zoomToExtents(vxBaseExtents({-100, -50, 0}, {100, 50, 0}));
  }
  ~Rig() {
    viewInterface::destroy(view);
    deviceInterface::destroy(dev);
  }
  // Pixel (x, y from the top) as blue-green-red.
  std::vector<std::uint8_t> pixels() {
    const int stride = (w * 3 + 3) & ~3;
    std::vector<std::uint8_t> buf(static_cast<size_t>(stride) * h);
    EXPECT_TRUE(view->getPixels(0, 0, w, h, buf.data()));
    return buf;
  }
  const std::uint8_t* at(const std::vector<std::uint8_t>& buf, int x, int y) const {
    const int stride = (w * 3 + 3) & ~3;
    return &buf[static_cast<size_t>(h - 1 - y) * stride + x * 3];
  }
};

void drawRedLine() {
  graphicsInterface::setColor({1, 0, 0, 1});
  const vxBasePoint3d p[2] = {{-80, 0, 0}, {80, 0, 0}};
  graphicsInterface::lineStrip(2, p);
}
}  // namespace

TEST(GlDraw, LineIsDrawnWhereWorldToPixelSays) {
  Rig r;
  r.view->drawInit();
  r.view->drawModelBegin();
  drawRedLine();
  r.view->drawModelEnd();
  r.dev->finishDrawing();
  const auto buf = r.pixels();
  const vxBasePoint3d px = r.view->getRealWorldToPixel({40, 0, 0});
  const int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
  EXPECT_NEAR(px.x, 100 + 40 / 105.0 * 100, 1e-6);  // the view is 105 high, 210 wide
  EXPECT_NEAR(px.y, 50, 1e-6);
  bool red = false;
  for (int dy = -1; dy <= 1; ++dy) {
    const std::uint8_t* p = r.at(buf, x, y + dy);
    red = red || (p[2] > 200 && p[1] < 60 && p[0] < 60);
  }
  EXPECT_TRUE(red);
  const std::uint8_t* bg = r.at(buf, x, 10);
  EXPECT_EQ(bg[0], 255);
  EXPECT_EQ(bg[2], 255);
  // Pixel to world and back.
  const vxBasePoint3d w = r.view->getRealPixelToWorld(px.x, px.y);
  EXPECT_NEAR(w.x, 40, 1e-6);
  EXPECT_NEAR(w.y, 0, 1e-6);
}

TEST(GlDraw, DisplayListReplaysAndIsGoneAfterDelete) {
  Rig r;
  const unsigned n = displayListInterface::getNewDisplayListNr(1);
  ASSERT_NE(n, 0u);
  ASSERT_TRUE(displayListInterface::newDisplayList(n, true));
  EXPECT_FALSE(displayListInterface::newDisplayList(n + 1, true));  // no nesting
  drawRedLine();
  EXPECT_EQ(displayListInterface::endDisplayList(), n);
  EXPECT_TRUE(displayListInterface::isDisplayList(n));
  r.view->drawInit();
  r.view->drawModelBegin();
  displayListInterface::callDisplayList(n);
  r.view->drawModelEnd();
  const auto buf = r.pixels();
  EXPECT_GT(r.at(buf, 100, 50)[2], 200);
  EXPECT_LT(r.at(buf, 100, 50)[1], 60);
  displayListInterface::deleteDisplayLists(n, 1);
  EXPECT_FALSE(displayListInterface::isDisplayList(n));
}

// What a level of pushed properties changes is undone when it is popped, however it ends: the
// colour and line weight set before the push (red, one pixel: weight 0) hold for a line drawn
// after the pop, whether the level changed them only, drew a face in it (which takes the
// attribute stack), nested another level, replayed a list, or the level was recorded in a list
// replayed in another colour; a colour set as it stands after a list changed it, or recorded
// in a list as the context holds it, is not left out. Each case ends with a line along y = 0, seen in column 100: red
// where the expected colour is red, and no thicker than the two pixel rows a one-pixel line
// can touch (a weight of 80 draws 80/100 mm at 96 dpi, 3.0 pixels).
TEST(GlDraw, PoppedPropertiesAreThoseBeforeThePush) {
  const vxBaseColorF red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  const vxBasePoint3d tri[3] = {{-90, 30, 0}, {-70, 30, 0}, {-80, 45, 0}};
  struct Case {
    const char* what;
    void (*body)(const vxBaseColorF&, const vxBaseColorF&, const vxBasePoint3d*);
    bool red;  // the line after the body: red, else green
  } cases[] = {
      {"colour and weight changed",
       [](const vxBaseColorF& g, const vxBaseColorF&, const vxBasePoint3d*) {
         graphicsInterface::pushProperties(0);
         graphicsInterface::setColor(g);
         graphicsInterface::setLineWeight(80);
         graphicsInterface::setNormal({1, 0, 0});
         graphicsInterface::setMaterial(g, g, g);
         graphicsInterface::popProperties();
       },
       true},
      {"a face drawn in the level",
       [](const vxBaseColorF& g, const vxBaseColorF& b, const vxBasePoint3d* t) {
         graphicsInterface::pushProperties(0);
         graphicsInterface::setColor(g);
         graphicsInterface::setLineWeight(80);
         graphicsInterface::polygon(3, t);
         graphicsInterface::setColor(b);
         graphicsInterface::popProperties();
       },
       true},
      {"nested levels, the outer one left open",
       [](const vxBaseColorF& g, const vxBaseColorF& b, const vxBasePoint3d*) {
         graphicsInterface::pushProperties(0);
         graphicsInterface::setColor(g);
         graphicsInterface::pushProperties(0);
         graphicsInterface::setColor(b);
         graphicsInterface::setLineWeight(80);
         graphicsInterface::popProperties();
       },
       false},
      {"a list replayed in the level",
       [](const vxBaseColorF& g, const vxBaseColorF& b, const vxBasePoint3d*) {
         const unsigned n = displayListInterface::getNewDisplayListNr(1);
         graphicsInterface::pushProperties(0);
         displayListInterface::newDisplayList(n, false);
         graphicsInterface::pushProperties(0);
         graphicsInterface::setColor(b);
         graphicsInterface::popProperties();
         displayListInterface::endDisplayList();
         graphicsInterface::setColor(g);
         displayListInterface::callDisplayList(n);
         graphicsInterface::setLineWeight(80);
         graphicsInterface::popProperties();
         displayListInterface::deleteDisplayLists(n, 1);
       },
       true},
      // A colour the context holds already is not set again; a list's colours are not followed.
      {"the colour before a list set again after it",
       [](const vxBaseColorF&, const vxBaseColorF& b, const vxBasePoint3d*) {
         const unsigned n = displayListInterface::getNewDisplayListNr(1);
         displayListInterface::newDisplayList(n, true);
         graphicsInterface::setColor(b);
         displayListInterface::endDisplayList();
         displayListInterface::callDisplayList(n);
         graphicsInterface::setColor({1, 0, 0, 1});
         displayListInterface::deleteDisplayLists(n, 1);
       },
       true},
      {"the colour the context holds recorded in a list",
       [](const vxBaseColorF& g, const vxBaseColorF&, const vxBasePoint3d*) {
         const unsigned n = displayListInterface::getNewDisplayListNr(1);
         displayListInterface::newDisplayList(n, true);
         graphicsInterface::setColor({1, 0, 0, 1});
         displayListInterface::endDisplayList();
         graphicsInterface::setColor(g);
         displayListInterface::callDisplayList(n);
         displayListInterface::deleteDisplayLists(n, 1);
       },
       true},
      // A popped level's colour is put back when something is drawn: a level pushed before
      // that starts from it, and a list recorded before that does not take it in.
      {"a level pushed while the colour put back waits",
       [](const vxBaseColorF& g, const vxBaseColorF& b, const vxBasePoint3d*) {
         graphicsInterface::pushProperties(0);
         graphicsInterface::setColor(g);
         graphicsInterface::popProperties();
         graphicsInterface::pushProperties(0);
         graphicsInterface::setColor(b);
         graphicsInterface::popProperties();
       },
       true},
      {"a list recorded while the colour put back waits",
       [](const vxBaseColorF& g, const vxBaseColorF& b, const vxBasePoint3d*) {
         const unsigned n = displayListInterface::getNewDisplayListNr(1);
         graphicsInterface::pushProperties(0);
         graphicsInterface::setColor(b);
         graphicsInterface::popProperties();
         displayListInterface::newDisplayList(n, true);
         const vxBasePoint3d line[2] = {{-80, 0, 0}, {80, 0, 0}};
         graphicsInterface::lineStrip(2, line);
         displayListInterface::endDisplayList();
         graphicsInterface::setColor(g);
         displayListInterface::callDisplayList(n);
         displayListInterface::deleteDisplayLists(n, 1);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig r;
    r.view->drawInit();
    r.view->drawModelBegin();
    graphicsInterface::setColor(red);
    graphicsInterface::setLineWeight(0);
    c.body(green, blue, tri);
    const vxBasePoint3d line[2] = {{-80, 0, 0}, {80, 0, 0}};
    graphicsInterface::lineStrip(2, line);
    r.view->drawModelEnd();
    r.dev->finishDrawing();
    const auto buf = r.pixels();
    int rows = 0, redRows = 0, greenRows = 0;
    for (int y = 40; y <= 60; ++y) {
      const std::uint8_t* p = r.at(buf, 100, y);  // blue, green, red
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) continue;
      ++rows;
      if (p[2] > 200 && p[1] < 60 && p[0] < 60) ++redRows;
      if (p[1] > 200 && p[2] < 60 && p[0] < 60) ++greenRows;
    }
    EXPECT_GE(rows, 1);
    EXPECT_LE(rows, c.red ? 2 : 4);
    EXPECT_EQ(c.red ? redRows : greenRows, rows);
  }
  // A level recorded in a list is replayed with the list: the list's own colour (blue) stays
  // inside it, and a line after the replay has the colour set before it (red).
  Rig r;
  const unsigned n = displayListInterface::getNewDisplayListNr(1);
  ASSERT_TRUE(displayListInterface::newDisplayList(n, true));
  graphicsInterface::pushProperties(0);
  graphicsInterface::setColor(blue);
  const vxBasePoint3d upper[2] = {{-80, 20, 0}, {80, 20, 0}};
  graphicsInterface::lineStrip(2, upper);
  graphicsInterface::popProperties();
  displayListInterface::endDisplayList();
  r.view->drawInit();
  r.view->drawModelBegin();
  graphicsInterface::setColor(red);
  displayListInterface::callDisplayList(n);
  const vxBasePoint3d line[2] = {{-80, 0, 0}, {80, 0, 0}};
  graphicsInterface::lineStrip(2, line);
  r.view->drawModelEnd();
  const auto buf = r.pixels();
  const int upperY = static_cast<int>(r.view->getRealWorldToPixel({0, 20, 0}).y);
  bool blueSeen = false, redSeen = false;
  for (int dy = -1; dy <= 1; ++dy) {
    const std::uint8_t* u = r.at(buf, 100, upperY + dy);
    const std::uint8_t* l = r.at(buf, 100, 50 + dy);
    blueSeen = blueSeen || (u[0] > 200 && u[1] < 60 && u[2] < 60);
    redSeen = redSeen || (l[2] > 200 && l[1] < 60 && l[0] < 60);
  }
  EXPECT_TRUE(blueSeen);
  EXPECT_TRUE(redSeen);
  displayListInterface::deleteDisplayLists(n, 1);
}

// A normal the context holds already is not set again: what a list, a popped level or a
// recording did to the context's normal must still be followed.
TEST(GlDraw, NormalSetAgainIsTheContextsNormal) {
  const vxBaseVector3d a{0, 0, 1}, b{1, 0, 0};
  struct Case {
    const char* what;
    void (*body)(const vxBaseVector3d&, const vxBaseVector3d&);
    bool second;  // the context's normal at the end: b, else a
  } cases[] = {
      {"a after a list that set b",
       [](const vxBaseVector3d& a, const vxBaseVector3d& b) {
         const unsigned n = displayListInterface::getNewDisplayListNr(1);
         displayListInterface::newDisplayList(n, true);
         graphicsInterface::setNormal(b);
         displayListInterface::endDisplayList();
         graphicsInterface::setNormal(a);
         displayListInterface::callDisplayList(n);
         graphicsInterface::setNormal(a);
         displayListInterface::deleteDisplayLists(n, 1);
       },
       false},
      {"b again after a level that set b was popped",
       [](const vxBaseVector3d& a, const vxBaseVector3d& b) {
         graphicsInterface::setNormal(a);
         graphicsInterface::pushProperties(0);
         graphicsInterface::setNormal(b);
         graphicsInterface::popProperties();
         graphicsInterface::setNormal(b);
       },
       true},
      {"a recorded while the context held a",
       [](const vxBaseVector3d& a, const vxBaseVector3d& b) {
         const unsigned n = displayListInterface::getNewDisplayListNr(1);
         graphicsInterface::setNormal(a);
         displayListInterface::newDisplayList(n, true);
         graphicsInterface::setNormal(a);
         displayListInterface::endDisplayList();
         graphicsInterface::setNormal(b);
         displayListInterface::callDisplayList(n);
         displayListInterface::deleteDisplayLists(n, 1);
       },
       false},
      {"b set twice",
       [](const vxBaseVector3d& a, const vxBaseVector3d& b) {
         graphicsInterface::setNormal(a);
         graphicsInterface::setNormal(b);
         graphicsInterface::setNormal(b);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig r;
    r.view->drawInit();
    r.view->drawModelBegin();
    c.body(a, b);
    GLfloat n[3] = {-1, -1, -1};
    glGetFloatv(GL_CURRENT_NORMAL, n);
    r.view->drawModelEnd();
    const vxBaseVector3d& want = c.second ? b : a;
    EXPECT_FLOAT_EQ(n[0], want.x);
    EXPECT_FLOAT_EQ(n[1], want.y);
    EXPECT_FLOAT_EQ(n[2], want.z);
  }
}

TEST(GlDraw, JitteredPassesSoftenAnEdge) {
  auto edgeValues = [](bool jitter) {
    Rig r(64, 64);
    r.view->zoomToExtents(vxBaseExtents({-32, -32, 0}, {32, 32, 0}));
    const double offs[4][2] = {
        {-0.208147, 0.35373}, {0.203849, -0.35378}, {-0.292626, -0.149945}, {0.296924, 0.149994}};
    const int passes = jitter ? 4 : 1;
    r.view->setVisualStyle(kVsNone);
    if (jitter) r.view->drawInitAccum();
    for (int k = 0; k < passes; ++k) {
      r.view->setJitter(jitter ? offs[k][0] : 0, jitter ? offs[k][1] : 0);
      r.view->drawInit();
      r.view->drawModelBegin();
      graphicsInterface::setColor({0, 0, 0, 1});
      const vxBasePoint3d tri[3] = {{-20, -20, 0}, {20, -20, 0}, {-20, 20, 0}};
      graphicsInterface::polygon(3, tri);
      r.view->drawModelEnd();
      if (jitter) r.view->drawModelEndAccum(passes);
    }
    if (jitter) r.view->drawAccumEnd();
    const auto buf = r.pixels();
    int grey = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const int v = r.at(buf, x, y)[1];
        if (v > 20 && v < 235) ++grey;
      }
    return grey;
  };
  EXPECT_EQ(edgeValues(false), 0);
  EXPECT_GT(edgeValues(true), 10);
}

TEST(GlDraw, ModelTransformPopsNeverPastPushes) {
  Rig r;
  r.view->drawInit();
  r.view->drawModelBegin();
  graphicsInterface::popModelTransform();  // nothing pushed: ignored
  graphicsInterface::pushModelTransform(vxBaseMatrix4d::translation({0, 20, 0}));
  drawRedLine();
  graphicsInterface::popModelTransform();
  graphicsInterface::popModelTransform();
  r.view->drawModelEnd();
  const auto buf = r.pixels();
  const vxBasePoint3d px = r.view->getRealWorldToPixel({0, 20, 0});
  EXPECT_GT(r.at(buf, static_cast<int>(px.x), static_cast<int>(px.y))[2], 200);
}

TEST(GlDraw, CallLogRecordsPrimitivesAndCanBeSwitchedOff) {
  Rig r;
  setCallLogging(true);
  clearCallLog();
  graphicsInterface::circle({1, 2, 0}, 5, {0, 0, 1}, 45);
  const vxBasePoint3d p[2] = {{0, 0, 0}, {0, -14, 0}};
  graphicsInterface::lineStrip(2, p);
  setCallLogging(false);
  graphicsInterface::lineStrip(2, p);
  ASSERT_EQ(callLog().size(), 2u);
  EXPECT_EQ(callLog()[0], "graphicsInterface::circle (1,2,0), 5, (0,0,1), 45");
  EXPECT_EQ(callLog()[1], "graphicsInterface::lineStrip 2 (0,0,0) (0,-14,0)");
  clearCallLog();
}

TEST(GlDraw, HostileValuesDrawNothingAndDoNotCrash) {
  Rig r;
  r.view->drawInit();
  const double nan = std::nan("");
  const vxBasePoint3d bad[3] = {{nan, 0, 0}, {1e300, 1e300, 0}, {0, 0, 0}};
  graphicsInterface::lineStrip(3, bad);
  graphicsInterface::polygon(3, bad);
  graphicsInterface::circle({0, 0, 0}, nan, {0, 0, 0}, 45);
  const int faces[] = {3, 0, 1, 7, -2, 0};
  graphicsInterface::shell(3, bad, 6, faces, nullptr, nullptr, nullptr);
  r.view->zoomToExtents(vxBaseExtents({nan, 0, 0}, {1, 1, 1}));
  EXPECT_TRUE(std::isfinite(r.view->getZoomFactor()));
  EXPECT_FALSE(graphicsInterface::texturedQuad(L"/nonexistent/x.png", {}, {}, {}, {}));
  graphicsInterface::text(L"Ab", L"Arial", false, false, 0, 0, 2.5, 1, 0, 1, false, false, false, false, false,
                          {0, 0, 0}, {0, 0, 1}, 0);
}
