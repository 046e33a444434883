// Byte blocks in extended data (worked by hand: 127 bytes an item), text
// splitting, media names, category matching, lineweights and the name list.
#include "VexaroKDUI/DrawingUtils.h"
#include "corebase/StringFormat.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "KdUiTestDb.h"
#include "arx/dbents.h"
#include "cadcommon/Handles.h"

namespace {

// 1001 VEXARO, 1000 "vor", then n binary items of the given sizes, 1000 "nach".
resbuf* ChainWithRun(const std::vector<int>& sizes) {
  resbuf* head = acutBuildList(1001, L"VEXARO", 1000, L"vor", 0);
  // The built list has exactly two nodes, so this is the "vor" node. Were another pair added to
  // the head, the first item linked below would cut it off.
  resbuf* tail = head->rbnext;
  // Each item asks Pattern for a different start value, so the items of a run are not all filled
  // from the same one.
  int start = 100;
  for (int n : sizes) {
    resbuf* item = acutNewRb(1004);
    // clen is a short, so a size has to fit that range. Sizes above 127 are let through unchanged,
    // as the refusal tests need an item of 200.
    item->resval.rbinary.clen = static_cast<short>(n);
    // An empty item still gets one byte, so buf does not depend on what malloc(0) returns. The
    // buffer goes with the chain, which the caller releases with acutRelRb.
    item->resval.rbinary.buf = static_cast<char*>(std::malloc(n > 0 ? n : 1));
    const std::vector<unsigned char> bytes = Pattern(n, start++);
    // Skipped for an empty item: data() of an empty vector may be null, which memcpy must not be
    // given even for zero bytes.
    if (n > 0) std::memcpy(item->resval.rbinary.buf, bytes.data(), n);
    tail->rbnext = item;
    tail = item;
  }
  // With no sizes given, "nach" directly follows "vor" and the chain has no run at all.
  tail->rbnext = acutBuildList(1000, L"nach", 0);
  return head;
}

// Gathers the binary items of the whole chain, whichever application they stand under and whether
// or not they adjoin. It equals the run only because the chains here hold a single one.
std::vector<int> RunSizes(const resbuf* chain) {
  std::vector<int> sizes;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == 1004) sizes.push_back(rb->resval.rbinary.clen);
  return sizes;
}

// The expected cut of a block: Chunks(8, 90) stands for 8 x 127 + 90 = 1106 bytes, Chunks(16, 82)
// for 2114. A last of 0 adds no item, since an exact multiple of 127 ends without an empty one.
std::vector<int> Chunks(int full, int last) {
  std::vector<int> v(static_cast<size_t>(full), 127);
  if (last) v.push_back(last);
  return v;
}

TEST(BinaryXData, BlocksAreCutIntoItemsOf127Bytes) {
  struct Case {
    int count;
    std::vector<int> items;
  } cases[] = {
      {1, {1}}, {127, {127}}, {128, {127, 1}}, {254, {127, 127}}, {1106, Chunks(8, 90)}, {2114, Chunks(16, 82)},
  };
  for (const Case& c : cases) {
    // The chain starts with a run of 5 bytes, so each case replaces an existing run instead of
    // adding a first one.
    resbuf* chain = ChainWithRun({5});
    const std::vector<unsigned char> bytes = Pattern(c.count);
    ASSERT_EQ(SetBinaryXData(chain, c.count, bytes.data()), RTNORM);
    EXPECT_EQ(RunSizes(chain), c.items) << c.count;
    // The lower-case name is deliberate: the application is found regardless of case.
    EXPECT_EQ(GetBinaryXDataLength(chain, L"vexaro"), c.count);
    std::vector<unsigned char> back(static_cast<size_t>(c.count));
    EXPECT_EQ(GetBinaryXData(chain, c.count, back.data(), L"VEXARO", 1), 1);
    EXPECT_EQ(back, bytes) << c.count;
    // The run stands where the old one stood: after "vor", before "nach".
    EXPECT_STREQ(chain->rbnext->resval.rstring, L"vor");
    resbuf* last = chain;
    while (last->rbnext) last = last->rbnext;
    EXPECT_STREQ(last->resval.rstring, L"nach");
    acutRelRb(chain);
  }
}

// Going from 2114 to 1106 bytes takes the run from 17 items to 9. If the 8 surplus items stayed
// behind, the length would read 1106 + 7 x 127 + 82 = 2077.
TEST(BinaryXData, AShorterWriteReplacesTheWholeRun) {
  resbuf* chain = ChainWithRun({});
  const std::vector<unsigned char> big = Pattern(2114), small = Pattern(1106, 7);
  ASSERT_EQ(SetBinaryXData(chain, 2114, big.data()), RTNORM);
  ASSERT_EQ(SetBinaryXData(chain, 1106, small.data()), RTNORM);
  EXPECT_EQ(RunSizes(chain), Chunks(8, 90));
  EXPECT_EQ(GetBinaryXDataLength(chain, L"VEXARO"), 1106);
  std::vector<unsigned char> back(1106);
  EXPECT_EQ(GetBinaryXData(chain, 1106, back.data(), L"VEXARO", 1), 1);
  EXPECT_EQ(back, small);
  // 50 bytes over one full item: one item of 50, read strictly.
  ASSERT_EQ(SetBinaryXData(chain, 50, small.data()), RTNORM);
  EXPECT_EQ(RunSizes(chain), std::vector<int>{50});
  // back is still 1106 bytes long, but only 50 are asked for. The strict read succeeds because the
  // last item holds exactly the rest.
  EXPECT_EQ(GetBinaryXData(chain, 50, back.data(), L"VEXARO", 1), 1);
  acutRelRb(chain);

  // A chain without a run gets it at its end.
  resbuf* plain = acutBuildList(1001, L"VEXARO", 1000, L"vor", 0);
  ASSERT_EQ(SetBinaryXData(plain, 128, big.data()), RTNORM);
  EXPECT_EQ(RunSizes(plain), (std::vector<int>{127, 1}));
  // The third node, after the application name and "vor", must already be the first item of the
  // run.
  EXPECT_EQ(plain->rbnext->rbnext->restype, 1004);
  acutRelRb(plain);
}

TEST(BinaryXData, ShortOrForeignRunsAreRefused) {
  std::vector<unsigned char> out(400);
  struct Case {
    const char* what;
    std::vector<int> items;
    unsigned count;
    // When set, the last item needed must hold no more than what is left to read: 200 bytes leave
    // 73 for the second item, so one of 127 is refused. Without it the surplus is ignored.
    int strict;
    int expected;
  } cases[] = {
      {"truncated: 127 + 20 bytes for 200", {127, 20}, 200, 0, 0},
      {"empty run item", {127, 0}, 200, 0, 0},
      {"an item of 200 bytes counts as 127", {200}, 127, 0, 1},
      {"the last item holds more than asked, strict", {127, 127}, 200, 1, 0},
      {"the same, not strict", {127, 127}, 200, 0, 1},
      {"no bytes asked", {10}, 0, 1, 1},
  };
  for (const Case& c : cases) {
    resbuf* chain = ChainWithRun(c.items);
    EXPECT_EQ(GetBinaryXData(chain, c.count, out.data(), L"VEXARO", c.strict), c.expected) << c.what;
    acutRelRb(chain);
  }
  resbuf* chain = ChainWithRun({200, 5});
  // The item of 200 counts as 127, giving 127 + 5 = 132.
  EXPECT_EQ(GetBinaryXDataLength(chain, L"VEXARO"), 132);
  EXPECT_EQ(GetBinaryXDataLength(chain, L"VX_TW_BT"), 0);
  EXPECT_EQ(GetBinaryXData(chain, 10, out.data(), L"VX_TW_BT"), 0);
  acutRelRb(chain);
  // A null chain reads as length 0, but writing to it is an error, as there is no node to hang the
  // run on.
  EXPECT_EQ(GetBinaryXDataLength(nullptr, L"VEXARO"), 0);
  EXPECT_EQ(SetBinaryXData(nullptr, 10, out.data()), RTERROR);
}

TEST(BinaryXData, TheSavedDrawingHoldsTheChunksAsWritten) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  CWorkingDrawing drawing;
  // The name has to be registered in the drawing before setXData, which rejects data of an unknown
  // application.
  ASSERT_EQ(RegisterApplicationName(L"VEXARO"), RTNORM);
  const AcDbObjectId id = drawing.Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  resbuf* chain = ChainWithRun({});
  const std::vector<unsigned char> big = Pattern(2114), small = Pattern(1106, 3);
  ASSERT_EQ(SetBinaryXData(chain, 2114, big.data()), RTNORM);
  ASSERT_EQ(SetBinaryXData(chain, 1106, small.data()), RTNORM);
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
  // The entity takes a copy, so the chain remains the test's own and is released below.
  EXPECT_EQ(line->setXData(chain), Acad::eOk);
  line->close();
  acutRelRb(chain);
  const std::string file = drawing.Save("binary.dxf");
  std::istringstream seen(ReadDxfWithEzdxf("xdata " + pagereaders::quote(file) + " " +
                                           std::string(CStringA(handleStringFromObjId(id)).GetString()) + " VEXARO"));
  // The script answers in two lines, read in this order: the item sizes, then all bytes as hex.
  std::string sizes, hex;
  std::getline(seen, sizes);
  std::getline(seen, hex);
  EXPECT_EQ(sizes, "127 127 127 127 127 127 127 127 90");
  EXPECT_EQ(hex, Hex(small));
}

// Empty parts count at the start and in the middle, but a separator at the end opens no further
// part: "a;" gives one. An empty separator gives no parts, not the whole text.
TEST(SplitText, PartsBetweenSeparators) {
  struct Case {
    const wchar_t* text;
    const wchar_t* sep;
    std::vector<std::wstring> parts;
  } cases[] = {
      {L"a;;b", L";", {L"a", L"", L"b"}}, {L"a;", L";", {L"a"}}, {L";a", L";", {L"", L"a"}}, {L"", L";", {}},
      {L"a::b", L"::", {L"a", L"b"}},     {L"a;b", L"", {}},
  };
  for (const Case& c : cases) {
    CStringArray parts;
    // A leftover entry shows that SplitText empties the array before filling it, even when it
    // finds no parts.
    parts.Add(L"stale");
    EXPECT_EQ(SplitText(c.text, c.sep, parts), static_cast<int>(c.parts.size())) << c.text;
    std::vector<std::wstring> got;
    for (int i = 0; i < parts.GetSize(); ++i) got.push_back(parts[i].GetString());
    EXPECT_EQ(got, c.parts) << c.text;
  }
}

TEST(DrawingUtils, MediaNamesCategoriesAndLineweights) {
  // Only single known bits have a name. A combination such as 3 (1 and 2 together), an unnamed bit
  // such as 4 and a negative value come back as their decimal number.
  const std::pair<int, const wchar_t*> names[] = {{0, L"None"},
                                                  {1, L"Vorlauf"},
                                                  {2, L"Rücklauf"},
                                                  {8, L"Kaltwasser"},
                                                  {16, L"Warmwasser"},
                                                  {32, L"Zirkulation"},
                                                  {128, L"Schmutzwasser"},
                                                  {4096, L"Lüftung"},
                                                  {8192, L"Gas"},
                                                  {3, L"3"},
                                                  {4, L"4"},
                                                  {-1, L"-1"}};
  for (const auto& [bits, name] : names) EXPECT_EQ(GetMediumDisplayName(bits), name) << bits;

  // One shared bit is enough: 0x18 and 0x10 overlap, 8 and 16 do not. Zero against zero also
  // matches, and 0x400 matches 8 only when port is set.
  struct Match {
    int bits, wanted, port, expected;
  } matches[] = {{0, 0, 0, 1}, {8, 8, 0, 1}, {0x18, 0x10, 0, 1}, {8, 16, 0, 0}, {0x400, 8, 1, 1}, {0x400, 8, 0, 0}};
  for (const Match& m : matches)
    EXPECT_EQ(MatchSymbolCategory(m.bits, m.wanted, m.port), m.expected) << m.bits << " " << m.wanted;

  // Ten times the width, truncated, then the next standard weight up.
  const std::pair<double, int> weights[] = {{0.0, 5},  {-1.0, 5},  {0.05, 5},   {0.35, 5}, {2.5, 25},
                                            {2.6, 30}, {5.25, 53}, {21.1, 211}, {21.2, 0}, {0.9, 9}};
  // For example 5.25 becomes 52 and goes up to 53, while 0.35 becomes 3 and ends at the lowest
  // weight, 5, as do zero and negative widths. 21.2 becomes 212, above the largest weight 211, and
  // gives 0.
  for (const auto& [width, weight] : weights) EXPECT_EQ(NearestLineWeight(width), weight) << width;
}

TEST(DrawingUtils, NamesAreListedOnceByExactText) {
  // The list lives as long as the process: names of their own for each run of the test.
  static int run = 0;
  const CString name = CStringFormat(L"Heizkoerper_Test_%d", ++run);
  CString upper = name;
  upper.MakeUpper();
  // Non-zero means the name was added, 0 that it was already listed. The upper-case spelling
  // counts as a name of its own.
  EXPECT_NE(AddUniqueName(name), 0);
  EXPECT_EQ(AddUniqueName(name), 0);
  EXPECT_NE(AddUniqueName(upper), 0);
  EXPECT_EQ(AddUniqueName(upper), 0);
}

TEST(DrawingUtils, ConnectionPointsAndAttributeTags) {
  const ConnTypes::tAttrData fresh;
  EXPECT_EQ(fresh.type, 0);
  EXPECT_TRUE(fresh.id.isNull());
  EXPECT_EQ(fresh.reserved, 1);
  EXPECT_EQ(fresh.isSocketPoint, 0);
  EXPECT_EQ(fresh.connection, nullptr);
  // A point without an attribute, its id still null, yields an empty tag.
  EXPECT_EQ(GetAttributeTag(fresh), L"");
}

}  // namespace
