// The pipe section: its component list, reference point, media, texts, lengths and pressures,
// the old section block of a pipe, and in the real host the section values at its components
// (kind-3 records merged, short and old records) and the texts by calculation standard.
#include <gtest/gtest.h>

#include <memory>

#include <limits>

#include <cstring>
#include <string>
#include <vector>

#include "potablenet/UmgebungOrte.h"
#include "NetworkParts.h"
#include "PotableHostFixture.h"

namespace {

// A pipe's old section block as the old program stored it (little-endian, aligned fields).
struct OldBlock {
  float length = 0.0f;
  float bendsZeta = 0.0f;  // an old zeta sum of bends
  uint32_t bendsWord = 0;  // when set, the word in its marker form instead
  float apparatusLoss = 0.0f;
  float maxVelocity = 0.0f;
  uint16_t buildingType = 0;
  float simultaneity = 0.0f;
  float reserved = 0.0f;
  uint8_t noRValue = 0;
  uint16_t run = 0, storey = 0, room = 0;
  int32_t number = 0;

  std::vector<unsigned char> bytes() const {
    std::vector<unsigned char> b(kOldSectionBlockSize, 0);
    auto put = [&](size_t at, const void* value, size_t size) { std::memcpy(b.data() + at, value, size); };
    put(0, &length, 4);
    if (bendsWord)
      put(4, &bendsWord, 4);
    else
      put(4, &bendsZeta, 4);
    put(8, &apparatusLoss, 4);
    put(12, &maxVelocity, 4);
    put(16, &buildingType, 2);
    put(20, &simultaneity, 4);
    put(24, &reserved, 4);
    put(28, &noRValue, 1);
    put(30, &run, 2);
    put(32, &storey, 2);
    put(34, &room, 2);
    put(36, &number, 4);
    b[40] = 0x7F;  // the record's last byte is no value
    return b;
  }
};

std::string Describe(const SectionValues& v) {
  return "bends " + std::to_string(v.bends45) + "/" + std::to_string(v.bends90) + " loss " +
         std::to_string(v.apparatusLoss) + " v " + std::to_string(v.maxVelocity) + " simult " +
         std::to_string(v.simultaneity) + " reserved " + std::to_string(v.reserved) + " type " +
         std::to_string(v.buildingType) + " loc " + std::to_string(v.pipeRunIndex) + "/" +
         std::to_string(v.storeyIndex) + "/" + std::to_string(v.roomIndex) + " noR " +
         std::to_string(v.noRValueSizing) + " nr " + std::to_string(v.sectionNumber);
}

bool Same(const SectionValues& a, const SectionValues& b) { return Describe(a) == Describe(b); }

}  // namespace

// The old block: its fields, the two forms of the bends word, cleaned values; a block shorter
// than its values converts nothing and leaves the values as they were.
TEST(OldSectionBlockTest, FieldsBendWordsAndShortBlocks) {
  OldBlock full;
  full.length = 12.5f;
  full.bendsZeta = 2.1f;  // 3 bends of zeta 0.7
  full.apparatusLoss = 1500.0f;
  full.maxVelocity = 2.0f;
  full.buildingType = 3;
  full.simultaneity = 80.0f;
  full.reserved = 0.5f;
  full.noRValue = 1;
  full.run = 2;
  full.storey = 4;
  full.room = 6;
  full.number = 17;

  SectionValues expected;
  expected.bends90 = 3;
  expected.apparatusLoss = 1500.0f;
  expected.maxVelocity = 2.0f;
  expected.buildingType = 3;
  expected.simultaneity = 80.0f;
  expected.reserved = 0.5f;
  expected.noRValueSizing = true;
  expected.pipeRunIndex = 2;
  expected.storeyIndex = 4;
  expected.roomIndex = 6;
  expected.sectionNumber = 17;

  SectionValues values;
  float length = -1.0f;
  ASSERT_TRUE(vxNetTeilstrecke::convertOldSectionBlock(full.bytes().data(), kOldSectionBlockSize, values, length));
  EXPECT_TRUE(Same(values, expected)) << Describe(values);
  EXPECT_EQ(length, 12.5f);

  struct Case {
    const char* what;
    float zeta;
    uint32_t word;
    int bends45, bends90;
  };
  const Case bends[] = {
      {"half a bend goes up", 0.35f, 0, 0, 1},
      {"just below half", 0.34f, 0, 0, 0},
      {"1.4: two", 1.4f, 0, 0, 2},
      {"tiny zeta", 1e-12f, 0, 0, 0},
      {"a negative sum: no bends", -2.1f, 0, 0, 0},
      {"more bends than the word holds", 9e9f, 0, 0, 255},
      {"marker form", 0.0f, 0x55AA0000u | (5u << 8) | 2u, 2, 5},
      {"marker form, no bends", 0.0f, 0x55AA0000u, 0, 0},
  };
  for (const Case& c : bends) {
    OldBlock block;
    block.bendsZeta = c.zeta;
    block.bendsWord = c.word;
    ASSERT_TRUE(vxNetTeilstrecke::convertOldSectionBlock(block.bytes().data(), kOldSectionBlockSize, values, length));
    EXPECT_EQ(values.bends45, c.bends45) << c.what;
    EXPECT_EQ(values.bends90, c.bends90) << c.what;
  }

  // Cleaned values: tiny magnitudes count as 0, no simultaneity stands for 100, a reserved value
  // beyond 1000 is dropped.
  OldBlock odd;
  odd.length = 1e-11f;
  odd.apparatusLoss = -1e-11f;
  odd.simultaneity = 1e-12f;
  odd.reserved = -1000.5f;
  ASSERT_TRUE(vxNetTeilstrecke::convertOldSectionBlock(odd.bytes().data(), kOldSectionBlockSize, values, length));
  EXPECT_EQ(length, 0.0f);
  EXPECT_EQ(values.apparatusLoss, 0.0f);
  EXPECT_EQ(values.simultaneity, 100.0f);
  EXPECT_EQ(values.reserved, 0.0f);
  odd.reserved = 999.0f;
  ASSERT_TRUE(vxNetTeilstrecke::convertOldSectionBlock(odd.bytes().data(), kOldSectionBlockSize, values, length));
  EXPECT_EQ(values.reserved, 999.0f);

  // The values of the layout take 40 bytes: a shorter block keeps what the values held.
  const std::vector<unsigned char> bytes = full.bytes();
  for (size_t size : {size_t(0), size_t(16), size_t(39)}) {
    SectionValues kept = expected;
    kept.bends45 = 9;
    float keptLength = 7.0f;
    EXPECT_FALSE(vxNetTeilstrecke::convertOldSectionBlock(bytes.data(), size, kept, keptLength)) << size;
    EXPECT_EQ(kept.bends45, 9) << size;
    EXPECT_EQ(keptLength, 7.0f) << size;
  }
  EXPECT_TRUE(vxNetTeilstrecke::convertOldSectionBlock(bytes.data(), 40, values, length));
  EXPECT_FALSE(vxNetTeilstrecke::convertOldSectionBlock(nullptr, 41, values, length));
}

// The reference point of a section's labels, by the order of pipes (P) and other components (F).
TEST(TeilstreckeTest, ReferencePointByComponentOrder) {
  struct Case {
    const char* order;
    int chosen;  // index of the component whose point is taken
  };
  const Case cases[] = {
      {"F", 0},    {"P", 0},     {"PF", 0},    {"FP", 1},     {"FF", 0},     {"FPF", 1},
      {"PFF", 0},  {"FFP", 2},   {"PPPP", 1},  {"FFFP", 3},   {"PFFF", 0},   {"FPFF", 1},
      {"FFPF", 2}, {"FFFFF", 1}, {"FFFFP", 4}, {"PFFFFF", 0}, {"FFPFFP", 2}, {"FFFFPP", 4},
  };
  for (const Case& c : cases) {
    TestNet net;
    vxNetTeilstrecke* section = net.section({});
    for (int i = 0; c.order[i]; ++i)
      section->addBauteil(&net.part(c.order[i] == 'P' ? BT_ROHR : BT_FORMSTUECK)->at(10.0 * i));
    vxBasePoint3d point{-1, -1, -1};
    EXPECT_TRUE(section->getMidPoint(point)) << c.order;
    EXPECT_EQ(point.x, 10.0 * c.chosen + 1.0) << c.order;
  }
  vxNetTeilstrecke empty;
  vxBasePoint3d point{5, 5, 5};
  EXPECT_FALSE(empty.getMidPoint(point));
  EXPECT_EQ(point, (vxBasePoint3d{0, 0, 0}));
}

// Medium flags: the tests of flags and of a selection of media.
TEST(TeilstreckeTest, MediumFlagsAndSelections) {
  struct Case {
    uint32_t medium;
    bool results;  // circulation results present
    bool has0, has1, has2, has3, circulation;
    bool cold, hot, hotCirculation, coldCirculation;  // matches a selection of 1, 2, 8, 64
  };
  const Case cases[] = {
      {0, false, true, false, false, false, false, false, false, false, false},
      {1, false, false, true, false, false, false, true, false, false, false},
      {2, false, false, false, true, false, false, false, true, false, false},
      {3, false, false, true, true, true, false, false, false, false, false},
      {8, false, false, false, false, false, true, false, false, true, false},
      {64, false, false, false, false, false, true, false, false, false, true},
      {33, false, false, true, false, false, false, false, false, false, false},
      {33, true, false, true, false, false, false, true, false, false, false},
      {34, true, false, false, true, false, false, false, true, false, false},
      {34, false, false, false, true, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    vxNetTeilstrecke s;
    s.setMedium(c.medium);
    if (c.results) s.setZirkErgebnis(new CZirkErgebnis);
    EXPECT_EQ(s.hasMedium(0), c.has0) << c.medium;
    EXPECT_EQ(s.hasMedium(1), c.has1) << c.medium;
    EXPECT_EQ(s.hasMedium(2), c.has2) << c.medium;
    EXPECT_EQ(s.hasMedium(3), c.has3) << c.medium;
    EXPECT_EQ(s.isCirculation(), c.circulation) << c.medium;
    EXPECT_EQ(s.matchesMediumFlags({1}), c.cold) << c.medium;
    EXPECT_EQ(s.matchesMediumFlags({2}), c.hot) << c.medium;
    EXPECT_EQ(s.matchesMediumFlags({8}), c.hotCirculation) << c.medium;
    EXPECT_EQ(s.matchesMediumFlags({64}), c.coldCirculation) << c.medium;
    EXPECT_EQ(s.matchesMediumFlags({1, 2, 8, 64}), c.cold || c.hot || c.hotCirculation || c.coldCirculation);
  }
}

// The section's medium is that of its last pipe with a known medium.
TEST(TeilstreckeTest, MediumOfTheLastKnownPipe) {
  TestNet net;
  TestPart* cold = net.part(BT_ROHR);
  cold->setMedium(MEDIUM_KALT);
  TestPart* hot = net.part(BT_ROHR);
  hot->setMedium(MEDIUM_WARM);
  TestPart* unknown = net.part(BT_ROHR);
  unknown->setMedium(MEDIUM_UNBEKANNT);
  TestPart* valve = net.part(BT_ABSPERRVENTIL);
  valve->setMedium(MEDIUM_ZIRK);
  vxNetTeilstrecke* s = net.section({cold, hot, unknown, valve});
  s->determineMedium();
  EXPECT_EQ(s->getMedium(), uint32_t(MEDIUM_WARM));
  vxNetTeilstrecke* noPipe = net.section({valve});
  noPipe->setMedium(MEDIUM_KALT);
  noPipe->determineMedium();
  EXPECT_EQ(noPipe->getMedium(), uint32_t(MEDIUM_UNBEKANNT));
}

// Lookups and the component cursor.
TEST(TeilstreckeTest, ComponentListAndLookups) {
  TestNet net;
  vxNetTeilstrecke* s = net.section({});
  EXPECT_EQ(s->firstBauteil(), nullptr);
  EXPECT_EQ(s->lastBauteil(), nullptr);
  EXPECT_EQ(s->nextBauteil(), nullptr);
  TestPart* start = net.part(BT_HAUSANSCHLUSS, L"1");
  TestPart* pipe = net.part(BT_ROHR, L"2");
  TestPart* consumer = net.part(BT_VERBRAUCHER, L"3");
  consumer->addAnschluss(new vxNetAnschluss);
  pipe->setNumber(5);
  pipe->getDimension().innerDiameter = 0.02;
  pipe->getDimension().outerDiameter = 0.025;
  EXPECT_TRUE(s->addBauteil(start));
  EXPECT_TRUE(s->addBauteil(pipe));
  EXPECT_FALSE(s->addBauteil(pipe));
  EXPECT_FALSE(s->addBauteil(nullptr));
  EXPECT_TRUE(s->addBauteil(consumer));
  EXPECT_EQ(s->firstBauteil(), start);
  EXPECT_EQ(s->nextBauteil(), pipe);
  EXPECT_EQ(s->nextBauteil(), consumer);
  EXPECT_EQ(s->nextBauteil(), nullptr);  // does not move past the last
  EXPECT_EQ(s->lastBauteil(), consumer);
  EXPECT_FALSE(s->containsBauteil(nullptr));
  EXPECT_EQ(s->findBauteilByType(BT_VERBRAUCHER), consumer);
  EXPECT_EQ(s->findBauteilByType(BT_PUMPE), nullptr);
  vxNetBauteil* found = nullptr;
  EXPECT_TRUE(s->findBauteilById(L"2", found));
  EXPECT_EQ(found, pipe);
  EXPECT_TRUE(s->findBauteilByNumber(5, found));
  EXPECT_FALSE(s->findBauteilById(L"9", found));
  EXPECT_EQ(s->findNetStartBauteil(), start);
  EXPECT_EQ(s->findNetEndBauteil(), consumer);
  EXPECT_EQ(s->getPipeInnerDiameter(), 0.02);
  EXPECT_EQ(s->getPipeOuterDiameter(), 0.025);
  EXPECT_FALSE(s->isSingleConsumer());
  EXPECT_TRUE(net.section({consumer})->isSingleConsumer());
  EXPECT_EQ(net.section({})->getPipeInnerDiameter(), 0.0);

  vxNetTeilstrecke* next = net.section({});
  s->addNachfolger(next);
  s->addNachfolger(next);
  s->addNachfolger(nullptr);
  EXPECT_EQ(s->getNachfolger().GetSize(), 2);
  vxNetFliessweg* path = net.path({});
  EXPECT_TRUE(s->addFliessweg(path));
  EXPECT_FALSE(s->addFliessweg(path));
  EXPECT_FALSE(s->addPartnerFliessweg(nullptr));
  EXPECT_TRUE(s->hasFliessweg(path));
  EXPECT_EQ(s->getFliesswegAt(1), nullptr);
  EXPECT_EQ(s->getPartnerFliesswegAt(0), nullptr);

  // The section's own traversal mark leaves the inherited one alone.
  s->setVisited(true);
  EXPECT_TRUE(s->isSectionVisited());
  EXPECT_FALSE(s->isVisited());
}

// A long section (a chain of thousands of short pipes) holds each component
// once, whether asked before, between or after the adds.
TEST(TeilstreckeTest, LongSectionsHoldEachComponentOnce) {
  TestNet net;
  vxNetTeilstrecke* s = net.section({});
  std::vector<TestPart*> parts;
  for (int i = 0; i < 300; ++i) parts.push_back(net.part(BT_ROHR, std::to_wstring(i).c_str()));
  TestPart* outside = net.part(BT_ROHR, L"x");
  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(s->addBauteil(parts[i])) << i;
    EXPECT_FALSE(s->addBauteil(parts[i / 2])) << i;  // any earlier one again
    EXPECT_FALSE(s->containsBauteil(outside)) << i;
    if (i + 1 < 300) {
      EXPECT_FALSE(s->containsBauteil(parts[i + 1])) << i;
    }
  }
  EXPECT_EQ(s->getBauteilCount(), 300);
  for (int i = 0; i < 300; ++i) EXPECT_TRUE(s->containsBauteil(parts[i])) << i;
  EXPECT_EQ(s->getBauteilAt(299), parts[299]);
}

// Long flow-path lists (a main section holds thousands) keep their order and
// take each path once, added again in any order.
TEST(TeilstreckeTest, LongFlowPathListsStayUnique) {
  TestNet net;
  vxNetTeilstrecke* s = net.section({});
  std::vector<vxNetFliessweg*> paths;
  for (int i = 0; i < 40; ++i) paths.push_back(net.path({}));
  vxNetFliessweg* other = net.path({});
  for (vxNetFliessweg* p : paths) {
    EXPECT_TRUE(s->addFliessweg(p));
    EXPECT_TRUE(s->addPartnerFliessweg(p));
  }
  for (auto p = paths.rbegin(); p != paths.rend(); ++p) {
    EXPECT_FALSE(s->addFliessweg(*p));
    EXPECT_FALSE(s->addPartnerFliessweg(*p));
    EXPECT_TRUE(s->hasFliessweg(*p));
  }
  EXPECT_FALSE(s->hasFliessweg(other));
  ASSERT_EQ(s->getFliesswegCount(), 40);
  ASSERT_EQ(s->getPartnerFliesswegCount(), 40);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(s->getFliesswegAt(i), paths[size_t(i)]);
    EXPECT_EQ(s->getPartnerFliesswegAt(i), paths[size_t(i)]);
  }
  EXPECT_TRUE(s->addFliessweg(other));
  EXPECT_TRUE(s->hasFliessweg(other));
}

// Paths appended without the search mix with searched adds: the list's
// lookup set, built for a long list, is not left behind by an append.
TEST(TeilstreckeTest, AppendedFlowPathsAreFoundByLaterAdds) {
  TestNet net;
  vxNetTeilstrecke* s = net.section({});
  std::vector<vxNetFliessweg*> paths;
  for (int i = 0; i < 20; ++i) paths.push_back(net.path({}));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(s->addFliessweg(paths[size_t(i)]));  // the set is built
  for (int i = 10; i < 20; ++i) {
    EXPECT_TRUE(s->appendFliessweg(paths[size_t(i)]));
    EXPECT_FALSE(s->appendFliessweg(paths[size_t(i)]));  // the one listed last
  }
  EXPECT_FALSE(s->appendFliessweg(nullptr));
  for (vxNetFliessweg* p : paths) {
    EXPECT_TRUE(s->hasFliessweg(p));
    EXPECT_FALSE(s->addFliessweg(p));
  }
  ASSERT_EQ(s->getFliesswegCount(), 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(s->getFliesswegAt(i), paths[size_t(i)]);
  vxNetFliessweg* other = net.path({});
  EXPECT_FALSE(s->hasFliessweg(other));
  EXPECT_TRUE(s->addFliessweg(other));
  EXPECT_TRUE(s->hasFliessweg(other));
}

// Flow paths listed by ranges of an order follow those added one by one; the ranges sorted by
// their first flow path's capture number, the latest first. Order: paths q0 .. q3 with capture
// numbers 3, 1, 2, 0; ranges [2, 4) (first q2, number 2) and [0, 1) (q0, number 3): sorted [0, 1)
// then [2, 4), so the list reads the added one, q0, q2, q3.
TEST(TeilstreckeTest, ListedRangesFollowTheAddedFlowPaths) {
  TestNet net;
  vxNetTeilstrecke* s = net.section({});
  auto order = std::make_shared<vxNetFliesswegOrder>();
  for (int i = 0; i < 4; ++i) order->paths.push_back(net.path({}));
  order->ways = {3, 1, 2, 0};
  for (uint32_t i = 0; i < 4; ++i) order->paths[i]->setListedAt(order.get(), i);
  vxNetFliessweg* added = net.path({});
  EXPECT_TRUE(s->addFliessweg(added));
  s->listFliesswege(order, 2, 4);
  s->listFliesswege(order, 0, 1);
  s->listFliesswege(order, 1, 1);  // empty: nothing
  s->sortListedRanges();
  ASSERT_EQ(s->getFliesswegCount(), 4);
  const std::vector<vxNetFliessweg*> expected = {added, order->paths[0], order->paths[2], order->paths[3]};
  for (INT_PTR i = 0; i < 4; ++i) EXPECT_EQ(s->getFliesswegAt(i), expected[size_t(i)]) << i;
  EXPECT_EQ(s->getFliesswegAt(4), nullptr);
  EXPECT_EQ(s->getFliesswegAt(-1), nullptr);
  for (vxNetFliessweg* p : expected) {
    EXPECT_TRUE(s->hasFliessweg(p));
    EXPECT_FALSE(s->addFliessweg(p));  // listed already
  }
  EXPECT_FALSE(s->hasFliessweg(order->paths[1]));
  // A path of another order at the same place is not listed.
  vxNetFliesswegOrder other;
  vxNetFliessweg* stranger = net.path({});
  stranger->setListedAt(&other, 0);
  EXPECT_FALSE(s->hasFliessweg(stranger));
  EXPECT_TRUE(s->addFliessweg(stranger));
  EXPECT_EQ(s->getFliesswegCount(), 5);
  EXPECT_EQ(s->getFliesswegAt(1), stranger);
}

// Lengths spread over the drawn lengths, and the outlet pressures.
TEST(TeilstreckeTest, LengthsAndOutletPressures) {
  TestNet net;
  TestPart* a = net.part(BT_ROHR);
  TestPart* fitting = net.part(BT_FORMSTUECK);
  TestPart* b = net.part(BT_ROHR);
  a->drawnLength = 2.0;
  b->drawnLength = 6.0;
  a->length = 1.5;
  fitting->length = 0.25;
  b->length = 3.0;
  vxNetTeilstrecke* s = net.section({a, fitting, b});
  EXPECT_FLOAT_EQ(s->getLength(), 4.75f);
  EXPECT_FLOAT_EQ(s->getDrawnLength(), 8.0f);
  EXPECT_FALSE(s->hasFixedLength());
  s->setLength(4.0);  // 4 m over 8 drawn: halves
  EXPECT_DOUBLE_EQ(a->fixedLength, 1.0);
  EXPECT_DOUBLE_EQ(b->fixedLength, 3.0);
  EXPECT_EQ(fitting->fixedLength, 0.0);
  EXPECT_TRUE(s->hasFixedLength());
  s->setLength(0.0);
  EXPECT_EQ(a->fixedLength, 0.0);
  EXPECT_EQ(b->fixedLength, 0.0);

  // Outlet pressure: start pressure less losses and geodetic pressure, unless the last component
  // gives one.
  s->setStartPressure(300000.0);
  s->setStaticStartPressure(320000.0);
  s->setGeodaetischerDruck(29430.0);
  CDruckverlust& d = s->getDruckverlust();
  d.apparatusLoss1 = 1000.0f;
  d.apparatusLoss2 = 500.0f;
  d.zetaLoss = 2000.0f;
  d.frictionLoss = 6000.0f;
  d.pumpPressure = 777.0f;  // no part of the total
  EXPECT_DOUBLE_EQ(s->getOutletPressure(), 300000.0 - 9500.0 - 29430.0);
  EXPECT_DOUBLE_EQ(s->getOutletPressureWithoutLosses(), 320000.0 - 29430.0);
  b->outletPressure = 250000.0;
  EXPECT_EQ(s->getOutletPressure(), 250000.0);
  EXPECT_EQ(s->getOutletPressureWithoutLosses(), 250000.0);

  vxNetTeilstrecke empty;
  empty.setStartPressure(1000.0);
  EXPECT_EQ(empty.getLength(), 0.0f);
  EXPECT_EQ(empty.getOutletPressure(), 0.0);
}

class TeilstreckeHostTest : public PotableHostFixture {
 protected:
  void SetUp() override {
    PotableHostFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    cad->registerAppName(L"Vexaro_1988");
  }

  // A new line in model space: an element for a component's records.
  CString element() {
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  }

  // Writes a kind-3 record: version, then the values in the stored order (with two leading
  // values up to version 3); `count` cuts the values.
  void writeRecord(const CString& id, int32_t version, const SectionValues& v, int count = 12) {
    vxResbufList list;
    list.AddString(kXdAppName, L"VX_TW_TS");
    list.AddLong(kXdLong, version);
    if (version <= 3) {
      list.AddLong(kXdLong, 111);
      list.AddLong(kXdLong, 222);
    }
    int n = 0;
    auto add = [&](auto adder) {
      if (n++ < count) adder();
    };
    add([&] { list.AddLong(kXdLong, v.bends45); });
    add([&] { list.AddLong(kXdLong, v.bends90); });
    add([&] { list.AddDouble(kXdReal, v.apparatusLoss); });
    add([&] { list.AddDouble(kXdReal, v.maxVelocity); });
    add([&] { list.AddDouble(kXdReal, v.simultaneity); });
    add([&] { list.AddDouble(kXdReal, v.reserved); });
    add([&] { list.AddLong(kXdLong, v.buildingType); });
    add([&] { list.AddLong(kXdLong, v.pipeRunIndex); });
    add([&] { list.AddLong(kXdLong, v.storeyIndex); });
    add([&] { list.AddLong(kXdLong, v.roomIndex); });
    add([&] { list.AddShort(kXdShort, v.noRValueSizing ? 1 : 0); });
    add([&] { list.AddLong(kXdLong, v.sectionNumber); });
    ASSERT_TRUE(cad->setXData(id, list));
  }

  // Writes an old-program record of the bytes, split in chunks of at most 127 bytes.
  void writeOldRecord(const CString& id, const std::vector<unsigned char>& bytes) {
    vxResbufList list;
    list.AddString(kXdAppName, L"Vexaro_1988");
    for (size_t at = 0; at < bytes.size(); at += 127)
      list.AddBinary(kXdBinary, bytes.data() + at, short(std::min<size_t>(127, bytes.size() - at)));
    ASSERT_TRUE(cad->setXData(id, list));
  }

  // The pipe's old data as its records leave it in memory.
  void giveOldData(vxNetBauteil& pipe, const std::vector<unsigned char>& bytes) {
    pipe.getLegacyData().Empty();
    pipe.getLegacyData().AddString(kXdAppName, L"Vexaro_1988");
    if (!bytes.empty()) pipe.getLegacyData().AddBinary(kXdBinary, bytes.data(), short(bytes.size()));
  }
};

// Values of several components merged: velocities, losses and integers the largest, simultaneity
// the smallest; the dimension of the last component read. A short record, a record of version 3
// and components without any record.
TEST_F(TeilstreckeHostTest, ComponentValuesAreMerged) {
  SectionValues first;
  first.bends45 = 1;
  first.bends90 = 4;
  first.apparatusLoss = 2000.0f;
  first.maxVelocity = 1.5f;
  first.simultaneity = 80.0f;
  first.reserved = 0.5f;
  first.buildingType = 2;
  first.pipeRunIndex = 3;
  first.storeyIndex = 0;
  first.roomIndex = 7;
  first.noRValueSizing = false;
  first.sectionNumber = 12;
  SectionValues second;
  second.bends45 = 3;
  second.bends90 = 2;
  second.apparatusLoss = 500.0f;
  second.maxVelocity = 2.5f;
  second.simultaneity = 60.0f;
  second.reserved = 0.25f;
  second.buildingType = 1;
  second.pipeRunIndex = 1;
  second.storeyIndex = 5;
  second.roomIndex = 2;
  second.noRValueSizing = true;
  second.sectionNumber = 4;
  SectionValues shortOne;  // larger values, but its record ends early
  shortOne.bends45 = 50;
  shortOne.bends90 = 50;
  shortOne.apparatusLoss = 9000.0f;

  TwRohr pipe(element());
  TwAbsperrventil valve(element());
  TwRohr thirdPipe(element());
  TwFormstueck bare(element());  // no record: left out
  writeRecord(pipe.getId(), 7, first);
  writeRecord(valve.getId(), 3, second);  // two leading values, skipped
  writeRecord(thirdPipe.getId(), 7, shortOne, 3);
  pipe.getDimension().DN = 20;
  valve.getDimension().DN = 25;
  thirdPipe.getDimension().DN = 32;
  bare.getDimension().DN = 40;

  vxNetTeilstrecke s;
  for (vxNetBauteil* c : std::initializer_list<vxNetBauteil*>{&pipe, &valve, &thirdPipe, &bare}) s.addBauteil(c);
  s.getSectionValues().bends45 = 99;  // reset by the load
  EXPECT_TRUE(s.loadComponentsXData());

  SectionValues expected;
  expected.bends45 = 3;
  expected.bends90 = 4;
  expected.apparatusLoss = 2000.0f;
  expected.maxVelocity = 2.5f;
  expected.simultaneity = 60.0f;
  expected.reserved = 0.5f;
  expected.buildingType = 2;
  expected.pipeRunIndex = 3;
  expected.storeyIndex = 5;
  expected.roomIndex = 7;
  expected.noRValueSizing = true;
  expected.sectionNumber = 12;
  EXPECT_TRUE(Same(s.getSectionValues(), expected)) << Describe(s.getSectionValues());
  EXPECT_EQ(s.getDimension().DN, 25);           // the last component read
  EXPECT_EQ(pipe.getSectionValues(), nullptr);  // the components point at no scratch record

  // A section of components without records keeps the construction values.
  vxNetTeilstrecke none;
  none.addBauteil(&bare);
  none.getSectionValues().simultaneity = 10.0f;
  none.loadComponentsXData();
  EXPECT_TRUE(Same(none.getSectionValues(), SectionValues())) << Describe(none.getSectionValues());

  // Saved at every component and read back after reopening the drawing.
  s.getSectionValues().bends90 = 6;
  EXPECT_TRUE(s.saveComponentsXData());
  ASSERT_TRUE(saveAndReopen("sections.dxf"));
  vxNetTeilstrecke again;
  TwAbsperrventil valveAgain(valve.getId());
  TwRohr thirdAgain(thirdPipe.getId());
  again.addBauteil(&valveAgain);
  again.addBauteil(&thirdAgain);
  again.loadComponentsXData();
  expected.bends90 = 6;
  EXPECT_TRUE(Same(again.getSectionValues(), expected)) << Describe(again.getSectionValues());
}

// Values as a new section has them are not stored at the components: a record written before
// with those values (the old way) reads as them and is removed at the next save, the element's
// other records stay; values that differ are written at every component and read back after
// reopening, and removed again once they are back to those of a new section.
TEST_F(TeilstreckeHostTest, ValuesOfANewSectionAreNotStoredAtItsComponents) {
  TwRohr pipe(element());
  TwAbsperrventil valve(element());
  writeRecord(pipe.getId(), 7, SectionValues());
  writeRecord(valve.getId(), 7, SectionValues());
  auto holds = [&](const CString& id, const wchar_t* app) {
    vxResbufList list;
    return cad->getXData(id, list, app);
  };
  vxNetTeilstrecke s;
  s.addBauteil(&pipe);
  s.addBauteil(&valve);
  s.getSectionValues().roomIndex = 4;  // reset by the load
  s.loadComponentsXData();
  EXPECT_TRUE(Same(s.getSectionValues(), SectionValues())) << Describe(s.getSectionValues());

  EXPECT_TRUE(s.saveComponentsXData());
  for (const CString& id : {pipe.getId(), valve.getId()}) {
    EXPECT_FALSE(holds(id, L"VX_TW_TS"));
    EXPECT_TRUE(holds(id, L"VX_TW_BT"));
    EXPECT_TRUE(holds(id, L"VX_TW_ANS"));
  }

  SectionValues changed;
  changed.sectionNumber = 5;
  changed.simultaneity = 70.0f;
  s.getSectionValues() = changed;
  EXPECT_TRUE(s.saveComponentsXData());
  ASSERT_TRUE(saveAndReopen("new_sections.dxf"));
  for (const CString& id : {pipe.getId(), valve.getId()}) {
    EXPECT_TRUE(holds(id, L"VX_TW_TS"));
    TwRohr alone(id);
    vxNetTeilstrecke one;
    one.addBauteil(&alone);
    one.loadComponentsXData();
    EXPECT_TRUE(Same(one.getSectionValues(), changed)) << Describe(one.getSectionValues());
  }

  TwRohr pipeAgain(pipe.getId());
  TwAbsperrventil valveAgain(valve.getId());
  vxNetTeilstrecke again;
  again.addBauteil(&pipeAgain);
  again.addBauteil(&valveAgain);
  again.loadComponentsXData();
  again.getSectionValues() = SectionValues();
  EXPECT_TRUE(again.saveComponentsXData());
  ASSERT_TRUE(saveAndReopen("new_sections_again.dxf"));
  EXPECT_FALSE(holds(pipe.getId(), L"VX_TW_TS"));
  EXPECT_FALSE(holds(valve.getId(), L"VX_TW_TS"));
  TwRohr pipeLast(pipe.getId());
  vxNetTeilstrecke last;
  last.addBauteil(&pipeLast);
  last.getSectionValues().bends90 = 3;  // reset by the load
  last.loadComponentsXData();
  EXPECT_TRUE(Same(last.getSectionValues(), SectionValues())) << Describe(last.getSectionValues());
}

// Reals of a record that are not finite (a damaged or foreign drawing) are read over: the merged
// section keeps what the other components give, never a NaN or an infinite loss.
TEST_F(TeilstreckeHostTest, RecordRealsThatAreNotFiniteAreReadOver) {
  SectionValues good;
  good.apparatusLoss = 2000.0f;
  good.maxVelocity = 1.5f;
  good.simultaneity = 80.0f;
  SectionValues bad = good;
  bad.apparatusLoss = std::numeric_limits<float>::quiet_NaN();
  bad.maxVelocity = std::numeric_limits<float>::infinity();
  bad.simultaneity = -std::numeric_limits<float>::infinity();
  TwRohr pipe(element());
  TwRohr damaged(element());
  writeRecord(pipe.getId(), 7, good);
  writeRecord(damaged.getId(), 7, bad);
  for (bool damagedFirst : {false, true}) {
    vxNetTeilstrecke s;
    s.addBauteil(damagedFirst ? &damaged : &pipe);
    s.addBauteil(damagedFirst ? &pipe : &damaged);
    s.loadComponentsXData();
    const SectionValues& v = s.getSectionValues();
    EXPECT_TRUE(std::isfinite(v.apparatusLoss) && std::isfinite(v.maxVelocity) && std::isfinite(v.simultaneity))
        << Describe(v);
    EXPECT_FLOAT_EQ(v.apparatusLoss, 2000.0f) << damagedFirst;
    EXPECT_FLOAT_EQ(v.maxVelocity, 1.5f) << damagedFirst;
  }
}

// A pipe's old block: taken from the stored block by its length, converted, its length spread over
// the section, and the section's records written; a short or missing block is left out.
TEST_F(TeilstreckeHostTest, OldPipeBlocksAreConverted) {
  OldBlock block;
  block.length = 9.0f;
  block.bendsZeta = 1.4f;
  block.apparatusLoss = 300.0f;
  block.simultaneity = 70.0f;
  block.storey = 3;
  block.number = 8;
  const std::vector<unsigned char> record = block.bytes();

  // Where the old program kept the record in its stored block, by the block's length.
  struct Case {
    const char* what;
    size_t storedSize;
    size_t offset;  // of the record; the last byte at offset + 40
    bool converted;
  };
  const Case cases[] = {
      {"65 bytes and more: at 24", 80, 24, true},
      {"57 bytes: at 16", 57, 16, true},
      {"other lengths: at 24", 64, 24, true},
      {"short: 16 bytes of values", 40, 24, false},
      {"empty", 0, 0, false},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> stored(c.storedSize, 0xEE);
    for (size_t i = 0; i < 40 && c.offset + i < stored.size(); ++i) stored[c.offset + i] = record[i];
    if (c.offset + 40 < stored.size()) stored[c.offset + 40] = record[40];

    TestNet net;
    TestPart* pipe = net.part(BT_ROHR, element());
    pipe->drawnLength = 3.0;
    TestPart* other = net.part(BT_ROHR, element());
    other->drawnLength = 6.0;
    SectionValues previous;
    previous.bends45 = 1;
    previous.simultaneity = 90.0f;
    writeRecord(other->getId(), 7, previous);
    giveOldData(*pipe, stored);
    vxNetTeilstrecke* s = net.section({pipe, other});
    s->loadComponentsXData();

    const SectionValues& v = s->getSectionValues();
    vxResbufList list;
    const bool written = cad->getXData(pipe->getId(), list, L"VX_TW_TS");
    if (c.converted) {
      EXPECT_EQ(v.bends90, 2) << c.what;
      EXPECT_EQ(v.bends45, 1) << c.what;
      EXPECT_EQ(v.apparatusLoss, 300.0f) << c.what;
      EXPECT_EQ(v.simultaneity, 70.0f) << c.what;
      EXPECT_EQ(v.storeyIndex, 3) << c.what;
      EXPECT_EQ(v.sectionNumber, 8) << c.what;
      EXPECT_DOUBLE_EQ(pipe->fixedLength, 3.0) << c.what;  // 9 m over 9 drawn
      EXPECT_DOUBLE_EQ(other->fixedLength, 6.0) << c.what;
      EXPECT_TRUE(written) << c.what;
    } else {
      EXPECT_TRUE(Same(v, previous)) << c.what << ": " << Describe(v);
      EXPECT_EQ(pipe->fixedLength, 0.0) << c.what;
      EXPECT_FALSE(written) << c.what;
    }
  }
}

// The whole way of an old drawing: the old record read with the pipe's records, converted by the
// section, written as the section's record and read from it after reopening.
TEST_F(TeilstreckeHostTest, OldDrawingKeepsItsSectionValues) {
  OldBlock block;
  block.bendsWord = 0x55AA0000u | (1u << 8) | 4u;
  block.maxVelocity = 1.75f;
  block.room = 2;
  std::vector<unsigned char> stored(24, 0);
  const std::vector<unsigned char> record = block.bytes();
  stored.insert(stored.end(), record.begin(), record.end());  // 65 bytes
  const CString id = element();
  writeOldRecord(id, stored);
  {
    TwRohr pipe(id);
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    kinds.Add(Vexaro::ftAnschluss);
    kinds.Add(Vexaro::ftMaterial);
    pipe.loadXData(kinds);
    vxNetTeilstrecke s;
    s.addBauteil(&pipe);
    s.loadComponentsXData();
    EXPECT_EQ(s.getSectionValues().bends45, 4);
    EXPECT_EQ(s.getSectionValues().bends90, 1);
  }
  ASSERT_TRUE(saveAndReopen("old_sections.dxf"));
  vxResbufList list;
  EXPECT_FALSE(cad->getXData(id, list, L"Vexaro_1988"));
  TwRohr pipe(id);
  vxNetTeilstrecke s;
  s.addBauteil(&pipe);
  s.loadComponentsXData();
  SectionValues expected;
  expected.bends45 = 4;
  expected.bends90 = 1;
  expected.maxVelocity = 1.75f;
  expected.roomIndex = 2;
  EXPECT_TRUE(Same(s.getSectionValues(), expected)) << Describe(s.getSectionValues());
}

// The medium abbreviation of labels by calculation standard and medium.
TEST_F(TeilstreckeHostTest, MediumShortTextByStandard) {
  enum Kind { kPlain, kRing, kInliner, kConsumerCold, kConsumerHot, kConsumerBoth };
  struct Case {
    int standard;
    uint32_t medium;
    Kind kind;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {kStdDin1988_300, MEDIUM_KALT, kPlain, L"PWC"},
      {kStdDin1988_300, MEDIUM_WARM, kPlain, L"PWH"},
      {kStdDin1988_300, MEDIUM_MISCH, kPlain, L"PWH-M"},
      {kStdDin1988_300, MEDIUM_ZIRK, kPlain, L"PWH-C"},
      {kStdDin1988_300, MEDIUM_KALTZIRK, kPlain, L""},
      {kStdDin1988_300, MEDIUM_UNBEKANNT, kPlain, L""},
      {kStdDin1988_300, MEDIUM_WARM, kInliner, L"PWH(i)"},
      {kStdDin1988_300, 33, kRing, L"PWC-R"},
      {kStdDin1988_300, 34, kRing, L"PWH-R"},
      {kStdDin1988_300, MEDIUM_RING, kRing, L""},  // "-R" only behind a text
      {kStdDin1988_300, MEDIUM_KALT, kConsumerCold, L"PWC"},
      {kStdDin1988_300, MEDIUM_KALT, kConsumerHot, L"PWH"},
      {kStdDin1988_300, MEDIUM_KALT, kConsumerBoth, L"PWC/H"},
      {kStdVewin, MEDIUM_ZIRK, kPlain, L"PWH-C"},
      {kStdSvgwW3, MEDIUM_KALT, kPlain, L"PWC"},
      {kStdUpc2015, MEDIUM_WARM, kPlain, L"PWH"},
      {kStdIpc2018, MEDIUM_MISCH, kPlain, L"PWH-M"},
      {kStdDin1988_3, MEDIUM_KALT, kPlain, L"K"},
      {kStdDin1988_3, MEDIUM_WARM, kPlain, L"W"},
      {kStdDin1988_3, MEDIUM_MISCH, kPlain, L"M"},
      {kStdDin1988_3, MEDIUM_ZIRK, kPlain, L"Z"},
      {kStdDin1988_3, MEDIUM_WARM, kInliner, L"W(i)"},
      {kStdDin1988_3, MEDIUM_KALT, kConsumerBoth, L"K/W"},
      {kStdSnip, 34, kRing, L"W-R"},
      {kStdNfDtu, MEDIUM_KALT, kPlain, L""},
      {kStdNfDtu, MEDIUM_KALT, kConsumerBoth, L""},
  };
  settings().inlinerCirculation = 1;
  for (const Case& c : cases) {
    settings().calculationStandard = c.standard;
    TwVerbraucher consumer(L"");
    TwRohr pipe(L"");
    vxNetTeilstrecke s;
    s.setMedium(c.medium);
    switch (c.kind) {
      case kConsumerCold: consumer.durchflussKalt = 0.1f; break;
      case kConsumerHot: consumer.durchflussWarm = 0.1f; break;
      case kConsumerBoth:
        consumer.durchflussKalt = 0.1f;
        consumer.durchflussWarm = 0.07f;
        break;
      case kRing: s.setRingFlag(1); break;
      case kInliner: s.getDimension().setInliner(CRohrDimension()); break;
      default: break;
    }
    s.addBauteil(c.kind >= kConsumerCold ? static_cast<vxNetBauteil*>(&consumer) : &pipe);
    EXPECT_EQ(s.getMediumShortText(), c.expected) << c.standard << " medium " << c.medium << " kind " << c.kind;
  }
  // Without inliner pipes allowed the inliner record is no inliner.
  settings().inlinerCirculation = 0;
  settings().calculationStandard = kStdDin1988_300;
  vxNetTeilstrecke s;
  s.setMedium(MEDIUM_WARM);
  s.getDimension().setInliner(CRohrDimension());
  EXPECT_EQ(s.getMediumShortText(), L"PWH");
  vxNetTeilstrecke empty;
  empty.setRingFlag(2);
  EXPECT_EQ(empty.getMediumShortText(), L"");
}

// Pipe-type names, short by standard and long, and the location text.
TEST_F(TeilstreckeHostTest, PipeTypeAndLocationTexts) {
  struct Case {
    uint32_t medium;
    const wchar_t* din;  // DIN 1988-3, Vewin, SNiP
    const wchar_t* en;   // the other standards
    const wchar_t* longText;
  };
  const Case cases[] = {
      {1, L"TWK", L"PWC", L"Kaltwasserleitung"},
      {33, L"TWK", L"PWC", L"Kaltwasserleitung"},
      {2, L"TWW", L"PWH", L"Warmwasserleitung"},
      {34, L"TWW", L"PWH", L"Warmwasserleitung"},
      {3, L"TWM", L"PWH", L"Mischwasserleitung"},
      {8, L"TWZ", L"PWH-C", L"Zirkulationsleitung"},
      {32, L"TWR", L"R", L"Ringschluss"},
      {64, L"TWZK", L"PWC-C", L""},
      {16, L"", L"", L""},
      {0, L"", L"", L""},
  };
  for (const Case& c : cases) {
    vxNetTeilstrecke s;
    s.setMedium(c.medium);
    for (int standard : {kStdDin1988_3, kStdVewin, kStdSnip}) {
      settings().calculationStandard = standard;
      EXPECT_EQ(s.getLeitungstypText(true), c.din) << c.medium << " standard " << standard;
    }
    for (int standard : {kStdDin1988_300, kStdSvgwW3, kStdNfDtu, kStdUpc2015, kStdIpc2018}) {
      settings().calculationStandard = standard;
      EXPECT_EQ(s.getLeitungstypText(true), c.en) << c.medium << " standard " << standard;
    }
    EXPECT_EQ(s.getLeitungstypText(false), c.longText) << c.medium;
  }

  ClearUmgebungOrte();
  AddUmgebungOrtName(*GetUmgebungOrtListe(kOrtStraenge), L"Strang 1");
  AddUmgebungOrtName(*GetUmgebungOrtListe(kOrtGeschosse), L"EG");
  AddUmgebungOrtName(*GetUmgebungOrtListe(kOrtGeschosse), L"OG");
  AddUmgebungOrtName(*GetUmgebungOrtListe(kOrtRaeume), L"Bad");
  struct Location {
    int run, storey, room;
    bool newLine;
    const wchar_t* before;
    const wchar_t* after;
  };
  const Location locations[] = {
      {1, 2, 1, false, L"", L"Strang 1, OG, Bad"},
      {1, 2, 1, true, L"", L"Strang 1,\nOG,\nBad"},
      {0, 1, 0, false, L"TS 4", L"TS 4, EG"},
      {2, 3, 0, false, L"", L""},  // beyond the lists
      {0, 0, 1, true, L"", L"Bad"},
  };
  for (const Location& l : locations) {
    vxNetTeilstrecke s;
    s.getSectionValues().pipeRunIndex = l.run;
    s.getSectionValues().storeyIndex = l.storey;
    s.getSectionValues().roomIndex = l.room;
    CString text = l.before;
    EXPECT_EQ(s.appendLocationText(l.newLine, text), !CString(l.after).IsEmpty());
    EXPECT_EQ(text, l.after);
  }
  ClearUmgebungOrte();

  // The building type of the section, else that of the settings.
  settings().buildingType = 3;
  vxNetTeilstrecke s;
  EXPECT_EQ(s.getGebaeudetyp(), 3);
  s.getSectionValues().buildingType = 5;
  EXPECT_EQ(s.getGebaeudetyp(), 5);
}
