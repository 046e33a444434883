// Stroke fonts and dashes through gldraw's call log: the parser's values,
// the tables' header values and coverage, shape commands, and the dash
// cases of short segments and coincident points.
#include <gtest/gtest.h>

#include "GsDraw.h"
#include "gldraw/gldraw.h"

namespace {
struct LogScope {
  gldraw::deviceInterface* dev = gldraw::deviceInterface::create(nullptr, 0x80000028);
  LogScope() {
    dev->makeCurrent();
    gldraw::clearCallLog();
    gldraw::setCallLogging(true);
  }
  ~LogScope() {
    gldraw::setCallLogging(false);
    gldraw::clearCallLog();
    gldraw::deviceInterface::destroy(dev);
  }
  std::vector<std::string> lines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : gldraw::callLog())
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};
}  // namespace

TEST(GsFont, ParsesValuesHexDecimalAndParentheses) {
  vxShapeChar sc;
  ASSERT_TRUE(vxShapeFont::parsePair("*00021,6,kexc", "1,0EC,(30,34),-34,020AC", sc));
  EXPECT_EQ(sc.code, 0x21);
  EXPECT_EQ(sc.count, 6);
  EXPECT_EQ(sc.name, L"kexc");
  EXPECT_EQ(sc.values, (std::vector<int>{1, 236, 30, 34, -34, 0x20AC}));
  // Reading stops at the value count.
  ASSERT_TRUE(vxShapeFont::parsePair("*00041,2,A", "2,8,(1,2)", sc));
  EXPECT_EQ(sc.values, (std::vector<int>{2, 8}));
  EXPECT_FALSE(vxShapeFont::parsePair("00041,2,A", "2,8", sc));
  EXPECT_FALSE(vxShapeFont::parsePair("*00041 2 A", "2,8", sc));
}

TEST(GsFont, TablesHaveTheirHeaderValuesCoverageAndAreChosenByFileName) {
  const struct {
    const wchar_t* file;
    double above;
    size_t shapes;  // with the header shape 0
    std::string name;
  } cases[] = {
      {L"ROMANS.SHX", 21, 283, "ROMANS"},
      {L"romanc", 21, 283, "ROMANS"},
      {L"txt", 6, 287, "TXT"},
      {L"", 6, 287, "TXT"},
      {L"isocp.shx", 21, 284, "Extended Roman Simplex for UNICODE"},
      {L"simplex8.shx", 21, 284, "Extended Roman Simplex for UNICODE"},
  };
  for (const auto& c : cases) {
    const vxShapeFont& f = vxShapeFont::forFileName(c.file);
    EXPECT_EQ(f.above(), c.above) << c.name;
    EXPECT_EQ(f.size(), c.shapes) << c.name;
    EXPECT_EQ(f.name(), c.name);
  }
  const vxShapeFont& romans = vxShapeFont::forFileName(L"romans");
  for (int code : {0x0A, 0x20, 0x7E, 0x410, 0x44F, 0x20A0, 0x20AC, 0x2302, 0x80})
    EXPECT_TRUE(romans.find(code)) << code;
  const vxShapeChar* euroRef = romans.find(0x80);
  ASSERT_TRUE(euroRef);
  EXPECT_EQ(euroRef->values, (std::vector<int>{7, 0x20AC, 0}));
  const vxShapeFont& simplex = vxShapeFont::forFileName(L"simplex");
  EXPECT_TRUE(simplex.find(0x3C6));
  EXPECT_FALSE(simplex.find(0x20AC));
  EXPECT_FALSE(simplex.find(0x20A0));
}

TEST(GsFont, ShapeCommandsThroughTheCallLog) {
  LogScope log;
  const vxShapeFont& romans = vxShapeFont::forFileName(L"romans");
  // "!": the pen goes down at (5, 21); "0EC" is 14 to the south.
  vxDrawShapeText(romans, L"!", AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 0, 21, 1);
  const auto strips = log.lines("graphicsInterface::lineStrip");
  ASSERT_FALSE(strips.empty());
  EXPECT_EQ(strips[0], "graphicsInterface::lineStrip 2 (5,21,0) (5,7,0)");
  // A line feed moves 34 down (capitals 21 high) and leaves x; a tab draws nothing.
  gldraw::clearCallLog();
  const AcGePoint3d end = vxDrawShapeText(romans, L"\n\t", AcGePoint3d(10, 0, 0), AcGeVector3d::kZAxis, 0, 21, 1);
  EXPECT_NEAR(end.x, 10, 1e-9);
  EXPECT_NEAR(end.y, -34, 1e-9);
  EXPECT_TRUE(log.lines("graphicsInterface::lineStrip").empty());
  // A character without a shape draws the question mark.
  gldraw::clearCallLog();
  vxDrawShapeText(romans, L"\x4E00", AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 0, 21, 1);
  const auto q = log.lines("graphicsInterface::lineStrip");
  gldraw::clearCallLog();
  vxDrawShapeText(romans, L"?", AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 0, 21, 1);
  EXPECT_FALSE(q.empty());
  EXPECT_EQ(q, log.lines("graphicsInterface::lineStrip"));
}

TEST(GsFont, DashesOfShortSegmentsAndCoincidentPoints) {
  AcDbDatabase db(true, true);
  AcDbObjectId ltId;
  {
    AcDbLinetypeTable* t = nullptr;
    db.getLinetypeTable(t, AcDb::kForWrite);
    auto* r = new AcDbLinetypeTableRecord;
    r->setName(L"D");
    r->setDashes({10.0, -5.0});
    t->add(ltId, r);
    r->close();
    t->close();
  }
  LogScope log;
  vxGsDrawState& s = vxGsDrawState::get();
  vxGiSubEntityTraits traits;
  s.traits = &traits;
  vxGiGeometryFA g;
  // Pattern 15, first dash 10: a segment of 4 is one solid line; the next
  // segment of 100 gets its first piece, dashes and its closing piece.
  traits.setLineType(ltId);
  const AcGePoint3d p[3] = {{0, 0, 0}, {4, 0, 0}, {4, 100, 0}};
  g.polyline(3, p, nullptr, -1);
  const auto pieces = log.lines("graphicsInterface::lines");
  ASSERT_GE(pieces.size(), 3u);
  EXPECT_EQ(pieces[0], "graphicsInterface::lines 2 (0,0,0) (4,0,0)");
  // h = (100 mod 15 + 10) / 2 = 10: the first piece and the closing piece.
  EXPECT_EQ(pieces[1], "graphicsInterface::lines 2 (4,0,0) (4,10,0)");
  EXPECT_EQ(pieces.back(), "graphicsInterface::lines 2 (4,90,0) (4,100,0)");
  // Without a linetype two coincident points draw nothing.
  gldraw::clearCallLog();
  traits.setLineType(AcDbObjectId());
  const AcGePoint3d same[2] = {{1, 1, 0}, {1, 1, 0}};
  g.polyline(2, same, nullptr, -1);
  EXPECT_TRUE(log.lines("graphicsInterface::lineStrip").empty());
  s.traits = nullptr;
}
