// The radiator tools worked by hand: the stored record's layout and its older
// layouts, block names and front-view geometry, the radiator's extended data
// read back, the project's nodes, the manifold outlet's label texts, the
// station records, and the heating drawing's records and checks.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "KdUiTestDb.h"
#include "MemoryHost.h"
#include "VexaroKDUI/DrawingUtils.h"
#include "VexaroKDUI/HkRadiator.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgDrawingHeating.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/dbents.h"
#include "arx/dbsymtb.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/DataTree.h"
#include "corebase/LogCapture.h"

using namespace SG;

namespace {

// Walks the chain by rbnext, so a null chain counts as 0 and the leading application name counts
// like the data entries after it.
int Count(const resbuf* rb) {
  int n = 0;
  for (; rb; rb = rb->rbnext) ++n;
  return n;
}

// The shared sample radiator. Its 600, 1200, 100 and "HGU" come back as numbers in the expected
// block names, corner points and connection points below, so a change here means working those out
// again. Fields not set here keep what a new tHkRecord holds.
tHkRecord HandRecord() {
  tHkRecord rec;
  SetHkText(rec.roomNumber, L"0.01");
  SetHkText(rec.roomName, L"Wohnen");
  rec.roomTemperature = 20;
  rec.heatOutput = 1800;
  SetHkText(rec.manufacturer, L"Hersteller");
  rec.height = 600;
  rec.length = 1200;
  rec.depth = 100;
  SetHkText(rec.connectionCode, L"HGU");
  return rec;
}

}  // namespace

// Pins byte positions because the record is stored as raw bytes: moving, resizing or inserting a
// field would make stored records read back wrongly. The byte checks further down show two bytes
// per character in the current layout, low byte first.
TEST(HkRecordTest, TheStoredLayoutAndItsOlderLayouts) {
  // Offsets of the stored record (bytes).
  EXPECT_EQ(offsetof(tHkRecord, roomTemperature), 0xA0u);
  EXPECT_EQ(offsetof(tHkRecord, manufacturer), 0xA8u);
  EXPECT_EQ(offsetof(tHkRecord, height), 0x228u);
  EXPECT_EQ(offsetof(tHkRecord, massFlow), 0x238u);
  EXPECT_EQ(offsetof(tHkRecord, connectionCode), 0x248u);
  EXPECT_EQ(offsetof(tHkRecord, apartmentNumber), 0x272u);
  EXPECT_EQ(offsetof(tHkRecord, buildingName), 0x3D2u);
  const tHkRecord rec = HandRecord();
  const unsigned char* b = rec.Bytes();
  EXPECT_EQ(b[0], '0');
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[2], '.');
  // heatOutput lies four bytes after roomTemperature. 1800 is 0x0708, so byte 0xA4 holds 08 and
  // byte 0xA5 holds 07, and the shifted second byte plus the first gives 1800 again.
  EXPECT_EQ(b[0xA4] | b[0xA5] << 8, 1800);

  // The 226-byte layout: ANSI texts, packed.
  unsigned char old[226] = {};
  // The buffer starts zeroed, so the short texts end at a zero byte without one being written. The
  // numbers go in by memcpy because offsets such as 55, 182 and 198 are not aligned for int or
  // double.
  std::memcpy(old, "R1", 2);
  std::memcpy(old + 10, "Bad", 3);
  const int32_t q = 950, bh = 500;
  std::memcpy(old + 55, &q, 4);
  std::memcpy(old + 182, &bh, 4);
  const double ms = 54.5;
  std::memcpy(old + 198, &ms, 8);
  std::memcpy(old + 214, "ABU", 3);
  tHkRecord read;
  // The expected values show the conversion: narrow texts become the wide ones of the current
  // record, and the packed numbers move to their present fields.
  ASSERT_TRUE(read.FromBytes(old, 226));
  EXPECT_EQ(GetHkText(read.roomName), L"Bad");
  EXPECT_EQ(read.heatOutput, 950);
  EXPECT_EQ(read.height, 500);
  EXPECT_EQ(read.massFlow, 54.5);
  EXPECT_EQ(GetHkText(read.connectionCode), L"ABU");
  // Sizes of no layout leave the record as it was.
  for (int size : {1105, 5000, 0, 144}) {
    // A fresh record for each size, so that a partial write made for one size cannot influence the
    // check of the next.
    tHkRecord kept = HandRecord();
    // At least one byte is allocated so that data() points at real storage for size 0. The filler
    // 0x41 makes a wrong copy visible: heatOutput would become 0x41414141 instead of staying 1800.
    std::vector<unsigned char> bytes(size_t(std::max(size, 1)), 0x41);
    EXPECT_FALSE(kept.FromBytes(bytes.data(), size)) << size;
    EXPECT_EQ(kept.heatOutput, 1800) << size;
  }
}

// Round trip through extended data: the record is cut into binary chunks, measured by their summed
// length, joined again and compared. The length decides whether the bytes are taken as a record,
// as the second half shows.
TEST(HkRecordTest, ExtendedDataIsReadBackByItsLength) {
  const tHkRecord rec = HandRecord();
  resbuf* chain = BuildHkXData(rec, L"System#x", AcDbObjectId());
  ASSERT_NE(chain, nullptr);
  // 1106 bytes in chunks of at most 127 bytes.
  int chunks = 0;
  // Group code 1004 marks binary data. The other entries of the chain, such as the application
  // name, are passed over.
  for (const resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == 1004) {
      ++chunks;
      EXPECT_LE(rb->resval.rbinary.clen, 127);
    }
  // Worked out: eight full chunks carry 8 x 127 = 1016 bytes and the ninth carries the remaining
  // 90.
  EXPECT_EQ(chunks, 9);
  EXPECT_EQ(GetBinaryXDataLength(chain, L"VEXARO"), 1106);
  tHkRecord back;
  ASSERT_TRUE(ReadHkRecordFromXData(chain, back));
  // Compares the bytes of the whole record, including the unused ends of the text fields, so those
  // must be carried over unchanged as well.
  EXPECT_EQ(std::memcmp(back.Bytes(), rec.Bytes(), tHkRecord::kSize), 0);
  // The chain belongs to the caller once it is built, and reading a record from it does not
  // release it.
  acutRelRb(chain);

  // Lengths of no layout (1105, 5000) are no record.
  for (int size : {1105, 5000, 450}) {
    // 450 bytes is a length that is accepted, beside two that are not. The content is zeros, so an
    // accepted read would replace the 1800; the check for the kept value is therefore made for the
    // refused lengths.
    std::vector<unsigned char> bytes(size_t(size), 0);
    resbuf* rb = acutBuildList(1001, L"VEXARO", 1000, L"", 0);
    SetBinaryXData(rb, size, bytes.data());
    tHkRecord kept = HandRecord();
    EXPECT_EQ(ReadHkRecordFromXData(rb, kept), size == 450) << size;
    if (size != 450) {
      EXPECT_EQ(kept.heatOutput, 1800) << size;
    }
    acutRelRb(rb);
  }
}

// Reads the text stored under the second application name. The third argument tells whether the
// record before it had an older layout; then a short number is an index into the legacy list,
// otherwise the text is taken as it stands.
TEST(HkRecordTest, AShortConnectionSystemTextIsALegacyIndexOnlyAfterAnOlderRecord) {
  // The list is reached through a reference to shared state, so what is assigned here stays
  // visible to later tests until it is cleared at the end.
  LegacyConnectionSystems() = {L"Erstes", L"Zweites", L"Drittes"};
  // Index cases count from zero: "2" picks the third entry, "-1" leaves the output untouched and
  // "7", past the end of three entries, empties it. These return 2. Text taken literally returns
  // 1, even after an older record when it is no short number.
  struct Case {
    const wchar_t* text;
    bool legacy;
    int result;
    const wchar_t* out;
  } cases[] = {
      {L"2", true, 2, L"Drittes"}, {L"-1", true, 2, L"vorher"}, {L"7", true, 2, L""},
      {L"VL3", false, 1, L"VL3"},  {L"2", false, 1, L"2"},      {L"Anbindung#Satz", true, 1, L"Anbindung#Satz"},
  };
  for (const Case& c : cases) {
    // Two applications follow each other in one chain. The "x" under the first must not be
    // returned, so the reader has to go on to the text under the second.
    resbuf* rb = acutBuildList(1001, L"VEXARO", 1000, L"x", 1001, L"KATALOG", 1000, c.text, 0);
    // A preset value, so that an output left alone ("vorher") can be told from one that was
    // emptied.
    CString out = L"vorher";
    EXPECT_EQ(ReadHkConnectionSystem(rb, out, c.legacy), c.result) << CStringA(c.text).GetString();
    EXPECT_EQ(out, CString(c.out)) << CStringA(c.text).GetString();
    acutRelRb(rb);
  }
  LegacyConnectionSystems().clear();
}

// A hold keeps the settings as they stood at its start for the blocks made while it lives, an
// inner hold those of the outer one; after the last one a block reads the settings again.
TEST(HkBlockTest, HeldSettingsAreThoseAtTheHoldsStart) {
  // The settings live in the drawing's variables, so a working drawing has to exist before they
  // are set.
  CWorkingDrawing dwg;
  VEXAROVARS vars;
  vars.make_set(L"VLTEMP", 70.04, VST_DRAWING);  // rounded to a tenth: 70.0
  vars.make_set(L"HK_FUELLEN", 1, VST_DRAWING);
  {
    // Must be constructed before the variables change, since it freezes the values found at that
    // moment. Its scope ends with the braces, and that end lets the later block see the new
    // settings.
    const CHkSettingsHold outer;
    vars.make_set(L"VLTEMP", 60.06, VST_DRAWING);
    vars.make_set(L"HK_FUELLEN", 0, VST_DRAWING);
    const CHkBlock during;
    EXPECT_DOUBLE_EQ(during.supplyTemperature, 70.0);
    EXPECT_EQ(during.fill, 1);
    {
      // Started after the variables were changed to 60.06 and 0, yet it takes over the outer
      // hold's 70.0 and 1 instead of reading the drawing again.
      const CHkSettingsHold inner;
      const CHkBlock nested;
      EXPECT_DOUBLE_EQ(nested.supplyTemperature, 70.0);
      EXPECT_EQ(nested.fill, 1);
    }
    // The end of the inner hold must not end the outer one: a block made now still gets the frozen
    // temperature.
    const CHkBlock afterInner;
    EXPECT_DOUBLE_EQ(afterInner.supplyTemperature, 70.0);
  }
  const CHkBlock after;
  // The drawing is read again and 60.06 is rounded to a tenth, 60.1.
  EXPECT_DOUBLE_EQ(after.supplyTemperature, 60.1);
  EXPECT_EQ(after.fill, 0);
  // No variable for this coefficient is set in the test, so 2.5 is the value a block has without
  // one.
  EXPECT_DOUBLE_EQ(after.hydraulic.zetaDp1, 2.5);
}

// Checks the name and the geometry without inserting anything. The name encodes what shapes the
// block, so that radiators drawn differently get different definitions.
TEST(HkBlockTest, NameAndGeometryWorkedByHand) {
  CWorkingDrawing dwg;
  // Stored in the user's configuration, not in the drawing, unlike the settings in the test
  // before. The valve suffix expected below is checked with this switch on.
  VEXAROVARS().make_set(L"HK_DRAW_VALVE", 1, VST_USERCONFIG);
  CHkBlock block;
  block.drawingKind = 1;
  block.drawFittings = 1;
  block.record = HandRecord();
  // The parts in order: V_HK for drawingKind 1, height 600 and length 1200 padded to four digits,
  // depth, connection code, then the fitting. Setting pumpReference to 1 swaps the fitting's
  // suffix from V687 to P673.
  EXPECT_EQ(block.GetBlockName(true, true), L"V_HK_0600_1200_100_HGU_V687");
  block.pumpReference = 1;
  EXPECT_EQ(block.GetBlockName(true, true), L"V_HK_0600_1200_100_HGU_P673");
  block.drawingKind = 0;
  block.drawFittings = 0;
  // drawingKind 0 changes the prefix from V to O, and with drawFittings at 0 the name ends at the
  // connection code.
  EXPECT_EQ(block.GetBlockName(true, false), L"O_HK_0600_1200_100_HGU");

  block.drawingKind = 1;
  tHkGeometry g;
  // The radiator is centred on x, so its 1200 run from -600 to 600. The supply leaves 40 below the
  // top (600 - 40 = 560) and the return 40 above the bottom. The ends lie 100 and 70 further out.
  ASSERT_TRUE(block.GetGeometry(L"HGU", g));
  EXPECT_EQ(g.x0, -600);
  EXPECT_EQ(g.supply.x, 600);
  EXPECT_EQ(g.supply.y, 560);
  // 700 although drawFittings is 0: the geometry gives the supply its full 100. The shortening to
  // 30 shows up only in the inserted block, as the next test checks.
  EXPECT_EQ(g.supplyEnd.x, 700);
  EXPECT_EQ(g.supplyEnd.y, 560);
  EXPECT_EQ(g.ret.x, 600);
  EXPECT_EQ(g.ret.y, 40);
  EXPECT_EQ(g.retEnd.x, 670);
  EXPECT_EQ(g.retEnd.y, 40);
  // Same letters are drawn as their pair; letters beyond P and short codes are refused.
  tHkGeometry a, b;
  // "AAU" gives the same return end as "ABU". On the left side the lengths count downwards: -600 -
  // 100 = -700 for the supply.
  ASSERT_TRUE(block.GetGeometry(L"AAU", a));
  ASSERT_TRUE(block.GetGeometry(L"ABU", b));
  EXPECT_EQ(a.retEnd.x, b.retEnd.x);
  EXPECT_EQ(a.supplyEnd.x, -700);  // A with B under "U": the supply gets 100
  // Q is the first letter after P, "A" and "" are too short, and "ZB" breaks the rule at its first
  // letter. In each case the refusal is the return value.
  for (const wchar_t* bad : {L"AQU", L"A", L"", L"ZB"}) {
    EXPECT_FALSE(block.GetGeometry(bad, g)) << CStringA(bad).GetString();
  }
  // A drawingKind of 2 has no such geometry, even with a code that worked for kind 1.
  block.drawingKind = 2;
  EXPECT_FALSE(block.GetGeometry(L"HGU", g));
}

// Inserts the block into a drawing and reads back the attributes, the stored record and the label
// link, so name, geometry and extended data are checked together on a real reference.
TEST(HkBlockTest, TheInsertedRadiatorCarriesItsConnectionPointsAndRecord) {
  CWorkingDrawing dwg;
  // Collects the position of each attribute by its tag. Two attributes with the same tag would end
  // up as one entry.
  auto points = [](const AcDbObjectId& ref) {
    std::map<CString, AcGePoint3d> out;
    AcDbBlockReference* br = nullptr;
    EXPECT_EQ(acdbOpenObject(br, ref, AcDb::kForRead), Acad::eOk);
    if (!br) return out;
    // The iterator is handed over to the caller, hence the delete. Each object opened is closed
    // again, because an object left open would get in the way of later opens.
    AcDbObjectIterator* it = br->attributeIterator();
    for (; !it->done(); it->step()) {
      AcDbAttribute* a = nullptr;
      if (acdbOpenObject(a, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
      out[CString(a->tag())] = a->position();
      a->close();
    }
    delete it;
    br->close();
    return out;
  };
  // Without fittings the supply, 30 longer than the return, is levelled to
  // 30; with the valve (40 long) it keeps its 100 and the valve sits on it.
  struct Case {
    int fittings;
    const wchar_t* name;
    double supplyX;
  } cases[] = {{0, L"V_HK_0600_1200_100_HGU", 1630}, {1, L"V_HK_0600_1200_100_HGU_V687", 1700}};
  for (const Case& c : cases) {
    CHkBlock block;
    block.drawingKind = 1;
    block.drawFittings = c.fittings;
    block.record = HandRecord();
    const AcDbObjectId ref = block.Insert(AcGePoint3d(1000, 2000, 0), 0.0, L"Set#1", AcDbObjectId());
    ASSERT_FALSE(ref.isNull());
    EXPECT_EQ(getBlockname(ref), c.name);
    auto p = points(ref);
    // Must come before the lookups, because operator[] on a map adds a point at the origin for a
    // missing tag and so would change the count.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[L"VL_____K"].isEqualTo(AcGePoint3d(c.supplyX, 2560, 0))) << p[L"VL_____K"].x;
    EXPECT_TRUE(p[L"RL_____K"].isEqualTo(AcGePoint3d(1670, 2040, 0))) << p[L"RL_____K"].x;
    CHkBlock loaded;
    ASSERT_TRUE(loaded.LoadFromBlockReference(ref, false));
    // The record is read from the reference's extended data and has to match byte for byte, as in
    // the round trip without a drawing.
    EXPECT_EQ(std::memcmp(loaded.record.Bytes(), block.record.Bytes(), tHkRecord::kSize), 0);
    EXPECT_TRUE(GetHkLabelId(ref).isNull());
    // Linking a label is refused with false when no heating module is there to take it.
    EXPECT_FALSE(SetHkLabelRef(ref, ref)) << "no heating module";
  }
  // A code with a letter beyond P builds nothing.
  CHkBlock bad;
  bad.drawingKind = 1;
  bad.record = HandRecord();
  SetHkText(bad.record.connectionCode, L"HZU");
  // The refusal shows as a null id, so callers must check the id before they open the reference.
  EXPECT_TRUE(bad.Insert(AcGePoint3d(0, 0, 0), 0.0, L"", AcDbObjectId()).isNull());
}

// A four-pipe radiator (600 x 1200, x0 = -600, inserted at (1000, 2000)) gets its cooling
// connections from a second block beside the heating ones. By hand, without fittings: "ABU" and
// "ABO" both end their supply at A (-600, 560) levelled to 30 left, (-630, 560), and their return
// at B (-600, 40) 70 left, (-670, 40). With the same first letters "AB" the cooling points move
// by (0, -15) and the heating points by (0, +15); "HGU" beside "ABU" keeps both where they are
// (HGU: supply (630, 560), return (670, 40)).
TEST(HkBlockTest, AFourPipeRadiatorCarriesItsCoolingConnectionsBesideTheHeatingOnes) {
  // The VL and RL tags belong to heating, VK and RK to cooling. Each point is the local one plus
  // (1000, 2000): for "ABU" with "ABO", -630 gives 370 and 560 gives 2560, then 2575 for heating
  // and 2545 for cooling after the shift.
  struct Case {
    const wchar_t* heating;
    const wchar_t* cooling;
    int pipes;
    const wchar_t* name;
    std::map<CString, AcGePoint3d> points;
  } cases[] = {
      {L"ABU",
       L"ABO",
       4,
       L"V_HK_0600_1200_100_ABU",
       {{L"VL_____K", {370, 2575, 0}},
        {L"RL_____K", {330, 2055, 0}},
        {L"VK_____K", {370, 2545, 0}},
        {L"RK_____K", {330, 2025, 0}}}},
      {L"HGU",
       L"ABU",
       4,
       L"V_HK_0600_1200_100_HGU_ABU",
       {{L"VL_____K", {1630, 2560, 0}},
        {L"RL_____K", {1670, 2040, 0}},
        {L"VK_____K", {370, 2560, 0}},
        {L"RK_____K", {330, 2040, 0}}}},
      // Two pipes: the cooling code names the block but adds no connections.
      {L"HGU",
       L"ABU",
       2,
       L"V_HK_0600_1200_100_HGU_ABU",
       {{L"VL_____K", {1630, 2560, 0}}, {L"RL_____K", {1670, 2040, 0}}}},
  };
  for (const Case& c : cases) {
    // A new drawing for each case. The last two cases share a block name but not their
    // connections, and a drawing holds one definition per name, so the later case would otherwise
    // meet the earlier definition.
    CWorkingDrawing dwg;
    CHkBlock block;
    block.drawingKind = 1;
    block.record = HandRecord();
    SetHkText(block.record.connectionCode, c.heating);
    block.pipeCount = c.pipes;
    // Copied character by character because wchar_t and char16_t are different types. The
    // terminator is not copied, so the code ends where it should because the rest of the field
    // starts as zeros.
    for (int i = 0; c.cooling[i]; ++i) block.secondConnectionCode[i] = char16_t(c.cooling[i]);
    const AcDbObjectId ref = block.Insert(AcGePoint3d(1000, 2000, 0), 0.0, L"", AcDbObjectId());
    ASSERT_FALSE(ref.isNull()) << CStringA(c.heating).GetString();
    EXPECT_EQ(getBlockname(ref), c.name);
    std::map<CString, AcGePoint3d> found;
    std::map<CString, CString> prompts;
    AcDbBlockReference* br = nullptr;
    ASSERT_EQ(acdbOpenObject(br, ref, AcDb::kForRead), Acad::eOk);
    AcDbObjectIterator* it = br->attributeIterator();
    for (; !it->done(); it->step()) {
      AcDbAttribute* a = nullptr;
      if (acdbOpenObject(a, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
      found[CString(a->tag().c_str())] = a->position();
      // Despite its name the map holds the attributes' text values, not the prompts of their
      // definitions.
      prompts[CString(a->tag().c_str())] = a->textString().c_str();
      a->close();
    }
    delete it;
    br->close();
    // Comparing the counts first means that cooling points appearing on the two-pipe radiator fail
    // here, though the loop below looks only at expected tags.
    ASSERT_EQ(found.size(), c.points.size()) << CStringA(c.name).GetString();
    for (const auto& [tag, at] : c.points)
      EXPECT_TRUE(found[tag].isEqualTo(at)) << CStringA(tag).GetString() << " " << found[tag].x << ", " << found[tag].y;
    if (c.pipes == 4) {
      EXPECT_EQ(prompts[L"VK_____K"], L"Kälte Vorlauf");
      EXPECT_EQ(prompts[L"RK_____K"], L"Kälte Rücklauf");
    }
    // The cooling lines in colours 5 (supply) and 4 (return) beside the heating lines (1 and 5).
    std::map<int, int> colours;
    AcDbBlockTableRecord* def = nullptr;
    ASSERT_EQ(acdbOpenObject(def, getBlockDefId(c.name), AcDb::kForRead), Acad::eOk);
    // The ids are copied out so that the definition can be closed before its entities are opened
    // one by one.
    const AcDbObjectIdArray ids = def->entityIds();
    def->close();
    for (const AcDbObjectId& id : ids) {
      AcDbLine* line = nullptr;
      // Opening as AcDbLine fails for entities of another class, so attribute definitions and
      // other shapes drop out of the count.
      if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk || !line) continue;
      ++colours[line->colorIndex()];
      line->close();
    }
    // Colour 5 is used twice with four pipes: once for the heating return and once for the cooling
    // supply. With two pipes just the heating pair remains.
    const std::map<int, int> expected =
        c.pipes == 4 ? std::map<int, int>{{1, 1}, {5, 2}, {4, 1}} : std::map<int, int>{{1, 1}, {5, 1}};
    EXPECT_EQ(colours, expected) << CStringA(c.name).GetString();
  }
}

TEST(HkRecordTest, TheProjectsRadiatorNode) {
  // Water content by unit: "M" is per metre, 5.0 x 1.2 = 6.0; "S" is per section, 1200 / 60 = 20
  // sections x 0.5 = 10.0. A section width of 0 gives 0 instead of a division by zero, and another
  // unit passes the value through. Short codes are completed to "ABU", while "ABO" stays.
  struct Case {
    const wchar_t* unit;
    int length, width;
    double content, litres;
    const wchar_t* code;
    const wchar_t* repaired;
  } cases[] = {{L"M", 1200, 0, 5.0, 6.0, L"AB", L"ABU"},
               {L"S", 1200, 60, 0.5, 10.0, L"A", L"ABU"},
               {L"S", 1200, 0, 0.5, 0.0, L"", L"ABU"},
               {L"X", 1200, 0, 2.5, 2.5, L"ABO", L"ABO"}};
  for (const Case& c : cases) {
    CNode node(L"HK");
    CString gd;
    // GD 5 height, 6 length, 7 depth, 12 content, 15 section width, 22 unit, 25 code, 33 heat output.
    std::vector<CString> v(33);
    // The leaf's positions count from 1 and the vector from 0, so GD 5 is v[4]. Entries left empty
    // still get their colon when joined, which keeps the later positions right.
    v[4] = L"600";
    v[5].Format(L"%d", c.length);
    v[6] = L"100";
    v[11].Format(L"%g", c.content);
    v[14].Format(L"%d", c.width);
    v[21] = c.unit;
    v[24] = c.code;
    v[32] = L"1800";
    for (size_t i = 0; i < v.size(); ++i) gd += (i ? L":" : L"") + v[i];
    node.AddLeaf(L"GD", gd);
    node.AddLeaf(L"Room", L"0.01:Wohnen:20");
    node.AddLeaf(L"ProEl", L"7:42");
    CHeizkoerper hk;
    hk.ReadFromNode(&node);
    EXPECT_DOUBLE_EQ(hk.waterContent, c.litres) << CStringA(c.unit).GetString();
    EXPECT_EQ(hk.connectionCode, CString(c.repaired));
    EXPECT_EQ(hk.heatOutput, 1800);
    // The element number is the second value of the ProEl leaf, here 42 of "7:42".
    EXPECT_EQ(hk.elementId, 42);
    tHkRecord rec;
    hk.CopyToRecord(rec);
    EXPECT_EQ(GetHkText(rec.roomName), L"Wohnen");
    EXPECT_EQ(rec.length, c.length);
  }
  CWorkingDrawing dwg;
  // A heat output of 0 in the drawing's variables counts as not given: the record gets 1000
  // instead.
  VEXAROVARS().make_set(L"HK_QHK", 0, VST_DRAWING);
  tHkRecord rec;
  CString system;
  ReadHkRecordFromVariables(rec, system);
  EXPECT_EQ(rec.heatOutput, 1000);
}

// A value of the project's radiator record that is no number is named in the log with its leaf and
// position and left as it was; before, "2.5abc" was read as 2.5 and "0,25" as 0 in silence.
TEST(HkRadiatorTest, RefusedRecordValuesAreLogged) {
  // Created before the node is read, so that the messages of the read land in it.
  CLogCapture log;
  CNode node(L"HK");
  std::vector<CString> v(33);
  v[11] = L"2.5abc";  // GD 12, water content
  v[12] = L" 1.5 ";   // GD 13, read
  v[31] = L"0,25";    // GD 32, mass flow
  CString gd;
  for (size_t i = 0; i < v.size(); ++i) gd += (i ? L":" : L"") + v[i];
  node.AddLeaf(L"GD", gd);
  // Two values in one leaf: the first is refused, and the second must still reach zetaDp2, so one
  // bad value does not end the reading of its leaf.
  node.AddLeaf(L"zetaDp", L"nan:3");
  CHeizkoerper hk;
  hk.ReadFromNode(&node);
  // Zero is what the new object held before the read. The 2 at the start of "2.5abc" must not be
  // taken, since the whole text has to be a number.
  EXPECT_EQ(0.0, hk.waterContent);
  // Blanks around a number are accepted.
  EXPECT_EQ(1.5, hk.valueB);
  EXPECT_EQ(0.0, hk.massFlow);
  EXPECT_EQ(3.0, hk.hydraulic.zetaDp2);
  const std::string text = log.Text();
  for (const char* line :
       {"Heizk\u00f6rper-Datensatz: GD (Wert 12) = \"2.5abc\" refused (not a number)",
        "Heizk\u00f6rper-Datensatz: GD (Wert 32) = \"0,25\" refused (a decimal comma (a decimal point is needed))",
        "Heizk\u00f6rper-Datensatz: zetaDp (Wert 1) = \"nan\" refused (not a finite number)"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  // The accepted value at position 13 must leave no message; the log names refusals.
  EXPECT_EQ(text.find("Wert 13"), std::string::npos) << text;
}

// Goes from the project's manifold through the outlet record to the label texts, which are
// collected by tag so that their order does not matter.
TEST(HkManifoldTest, OutletLabelTexts) {
  CFBHVerteiler fbh;
  fbh.name = L"FBH Bad";
  fbh.elementNumber = 3;
  fbh.count = 6;
  fbh.valueE1 = 12.25;
  fbh.valueE2 = 1250.0;
  fbh.valueE4 = 2500.0;
  fbh.valueE8 = 4.5;
  tSubnetOutletData rec;
  FillManifoldOutletData(fbh, rec);
  std::map<CString, CString> texts;
  for (const auto& [tag, text] : ManifoldLabelTexts(rec)) texts[tag] = text;
  EXPECT_EQ(texts[L"DP_MBAR"], L"12");
  EXPECT_EQ(texts[L"DP"], L"1250");
  // The tie goes up. 12.25 is exact in binary, and printf-style formatting with one decimal would
  // normally round it to the even digit, 12.2. The 12.24 further down checks that values below the
  // tie still go down.
  EXPECT_EQ(texts[L"MS"], L"12.3");
  EXPECT_EQ(texts[L"N"], L"12");
  EXPECT_EQ(texts[L"VX_HT_MANIFOLD_CIRCUITS"], L"6");
  EXPECT_EQ(texts[L"VE_NAME"], L"FBH Bad");
  EXPECT_EQ(texts[L"VE_NR"], L"3");
  // Changed in the record itself, and the texts are then built anew, because the list made earlier
  // holds finished strings.
  rec.massFlow = 12.24;
  for (const auto& [tag, text] : ManifoldLabelTexts(rec))
    if (tag == L"MS") {
      EXPECT_EQ(text, CString(L"12.2"));
    }
  // A name longer than the field is cut to 79 bytes; an empty one stays empty.
  rec.SetName(CString(L'x', 120));
  EXPECT_EQ(rec.GetName().GetLength(), 79);
  rec.SetName(L"");
  EXPECT_TRUE(rec.GetName().IsEmpty());
}

// Readers find values in these records by position, so the number of items is checked along with
// one value at its fixed place.
TEST(HkManifoldTest, StationRecordsHaveTheirItemCounts) {
  CNode hz(L"HzEed");
  hz.AddLeaf(L"Q", 4500.0);
  hz.AddLeaf(L"t_VL", 70.0);
  CNode tw(L"TwEed");
  tw.AddLeaf(L"kv-Wert_PWC", 2.5);
  // Type 0 must give 20 items and type 1 must give 30 from the same node, whose leaves cover just
  // a few of them.
  for (auto [type, items] : {std::pair{0, 20}, {1, 30}}) {
    resbuf* rb = BuildStationHeatingRecord(&hz, type);
    EXPECT_EQ(Count(rb), items) << type;
    // Seven steps from the head, so the eighth item holds the node's heat load.
    EXPECT_EQ(rb->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext->resval.rreal, 4500.0);
    acutRelRb(rb);
  }
  resbuf* rb = BuildStationWaterRecord(&tw);
  EXPECT_EQ(Count(rb), 31);
  acutRelRb(rb);

  CWorkingDrawing dwg;
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // A plain line stands in for the station's block, since an entity that can carry object
  // variables is enough here.
  const AcDbObjectId block = dwg.Add(line);
  // A station type other than 0 and 1 changes nothing.
  CNode other(L"Station");
  other.AddLeaf(L"StationType", 2);
  other.AddChild(L"HzEed");
  StoreStationData(&other, block);
  // The child still being there shows that the node was left alone; with an accepted type it is
  // taken out, as below.
  EXPECT_NE(other.FindChild(L"HzEed"), nullptr);
  CNode station(L"Station");
  station.AddChild(L"HzEed")->AddLeaf(L"Q", 4500.0);
  station.AddChild(L"PUMPEN_HZ");
  station.AddLeaf(L"BlockFile2D", L"a.dwg");
  station.AddLeaf(L"Name", L"WS 1");
  // Without a StationType leaf the station is stored all the same. The caller's node is changed by
  // it: HzEed and BlockFile2D are removed, so whatever is needed from them must be read
  // beforehand. What is left, such as the name, goes into the DrawStation variable.
  StoreStationData(&station, block);
  EXPECT_EQ(station.FindChild(L"HzEed"), nullptr);
  EXPECT_EQ(station.FindLeaf(L"BlockFile2D"), nullptr);
  CString text;
  EXPECT_TRUE(VEXAROVARS().get(L"DrawStation", text, VST_OBJECT, block));
  EXPECT_NE(text.Find(L"WS 1"), -1);
  // The PUMPEN_HZ child alone is not enough to write the pump variable.
  EXPECT_FALSE(VEXAROVARS().get(L"PUMPENDATEN_WOST_HZ", text, VST_OBJECT, block)) << "no PUMPEN child";
}

// The bend count travels inside a number: it fills the second-lowest byte of a fixed bit pattern,
// and that pattern is read as a float. For 2 bends 2 << 8 gives 0x0200 at the low end.
TEST(HeatingDrawingTest, BendCodeAndMixingValveRecord) {
  EXPECT_EQ(HeatingBendCodeBits(2), 0x55AA0200u);
  // The tolerance is finer than the count: floats of this size are 2^21, about 2.1 million, apart,
  // and one bend more moves the value by 256 such steps.
  EXPECT_NEAR(HeatingBendCode(2), 2.3365696e13, 1e6);
  // The count has one byte: more than 255 bends are stored as 255.
  EXPECT_EQ(HeatingBendCodeBits(300), 0x55AAFF00u);
  EXPECT_EQ(HeatingBendCodeBits(255), 0x55AAFF00u);
  const std::vector<unsigned char> r = MixingValveRecord(70.0, 55.0);
  // The record is four doubles (32 bytes), one int at offset 32 and four zero bytes up to 40. The
  // temperatures are stored in kelvin: 70 + 273.15 = 343.15.
  ASSERT_EQ(r.size(), 40u);
  double d[4];
  std::memcpy(d, r.data(), 32);
  int32_t i;
  std::memcpy(&i, r.data() + 32, 4);
  EXPECT_DOUBLE_EQ(d[0], 343.15);
  EXPECT_DOUBLE_EQ(d[1], 328.15);
  EXPECT_DOUBLE_EQ(d[2], 0.3);
  EXPECT_DOUBLE_EQ(d[3], 0.0);
  EXPECT_EQ(i, -1);
  EXPECT_EQ(std::vector<unsigned char>(r.begin() + 36, r.end()), std::vector<unsigned char>(4, 0));
  // The manifold's height factor in millimetres.
  EXPECT_NEAR(CSgManifoldHeating::HeightFactor(2000, 2), 2000.0 / 2600.0, 1e-12);
  // The factor shrinks a manifold for low storeys but does not enlarge it: 3000 / 2600 would be
  // above 1 and is held at 1.0.
  EXPECT_EQ(CSgManifoldHeating::HeightFactor(3000, 2), 1.0);
}

namespace {

// Sets just the block name, and the tests below rely on that name being enough for a symbol to be
// recognised as a boiler, tank, manifold or radiator.
tSymbol Sym(const wchar_t* block) {
  tSymbol s;
  s.SetBlockName(block);
  return s;
}

}  // namespace

// Each case places symbols in a one-storey scheme with two risers, draws it and compares the
// message. An empty message means the drawing must succeed.
TEST(HeatingDrawingTest, TheChecksAndTheirMessages) {
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  struct Placed {
    int storey, riser, side;
    const wchar_t* block;
  };
  // position tells whether the error must also point to a place in the drawing. temps gives supply
  // and return temperature by riser. The last two cases differ in the second riser's temperatures
  // alone, 55/45 against 70/55, which decides between refusal and success.
  struct Case {
    std::vector<Placed> symbols;
    const wchar_t* message;
    bool position;
    std::vector<std::pair<double, double>> temps = {};
  } cases[] = {
      {{{0, 0, 0, L"H_701"}}, L"Es fehlt eine Kesselanlage oder eine Gastherme.", false},
      {{{0, 0, 0, L"X_KESSELKomponente_V"}, {0, 1, 0, L"X_KESSELKomponente_V"}},
       L"Es wird nur eine Kesselanlage unterstützt.",
       true},
      {{{0, 0, 0, L"X_KESSELKomponente_V"}, {0, 1, 0, L"X_UWH_V"}},
       L"Es wird entweder eine Kesselanlage oder eine Gastherme unterstützt.",
       true},
      {{{0, 0, 0, L"X_UWH_V"}, {0, 1, 0, L"X_KWH_V"}}, L"Mehrere Gasthermen werden nicht unterstützt.", true},
      {{{0, 0, 0, L"X_KESSELKomponente_V"}, {0, 0, 1, L"X_TE_SIB_V"}},
       L"Warmwasserspeicher erfordert ein Symbol für die Kellerverteilung.",
       true},
      {{{0, 0, 0, L"X_KESSELKomponente_V"}, {0, 1, 1, L"H_PUFFERSPEICHER"}},
       L"Pufferspeicher erfordert ein Symbol für die Kellerverteilung.",
       true},
      {{{0, 0, 0, L"X_KESSELKomponente_V"}, {0, 1, 1, L"H_701"}},
       L"Unterschiedliche Auslegungs-Temperaturen erfordern ein Symbol für die Kellerverteilung.",
       false,
       {{70, 55}, {55, 45}}},
      {{{0, 0, 0, L"X_KESSELKomponente_V"}, {0, 1, 1, L"H_701"}}, L"", false, {{70, 55}, {70, 55}}},
  };
  for (const Case& c : cases) {
    // A new scheme for each case, so that symbols and errors of one case do not reach the next.
    CHostedScheme scheme(NetHeating, 1, 2);
    scheme.filer.GetStorey(0).Height = 2800;
    for (const Placed& p : c.symbols)
      scheme.filer.GetStorey(p.storey).GetStrang(p.riser).Sides[p.side].Symbols.Append(Sym(p.block));
    for (size_t r = 0; r < c.temps.size(); ++r) {
      scheme.filer.GetStrangData(int(r)).VLTemp = c.temps[r].first;
      scheme.filer.GetStrangData(int(r)).RLTemp = c.temps[r].second;
    }
    CSgDrawing* drawing = scheme.filer.GetDrawing();
    const int drawn = drawing->Draw(tSchemeDrawParams(1));
    if (!*c.message) {
      EXPECT_EQ(drawn, 1) << CStringA(drawing->LastError()).GetString();
      continue;
    }
    EXPECT_EQ(drawn, 0);
    // A failed check is told in three ways: Draw returns 0, LastStop is 2, and LastError holds the
    // message.
    EXPECT_EQ(drawing->LastStop(), 2);
    EXPECT_EQ(drawing->LastError(), CString(c.message));
    EXPECT_EQ(drawing->m_errorPos.IsValid(), c.position) << CStringA(c.message).GetString();
  }
  // A connection type with 17 consumers on its side fails with the limit of 16.
  CHostedScheme many(NetHeating, 1, 1);
  tStrangSide& side = many.filer.GetStorey(0).GetStrang(0).Sides[1];
  side.Symbols.Append(Sym(L"X_KESSELKomponente_V"));
  side.Symbols.Append(Sym(L"ConnType_Einzel"));
  for (int i = 0; i < 17; ++i) side.Symbols.Append(Sym(L"Radiator"));
  CSgDrawing* d = many.filer.GetDrawing();
  EXPECT_EQ(d->Draw(tSchemeDrawParams(1)), 0);
  EXPECT_EQ(d->LastError(), L"Es dürfen maximal 16 Einrichtungsgegenstände an einem Verteiler angeschlossen werden.");
  // One radiator fewer leaves exactly 16, the highest number allowed. Drawing the same object
  // again must then succeed, so the earlier error may not stick.
  side.Symbols.Remove(side.Symbols[side.Symbols.GetSize() - 1].Id, false);
  EXPECT_EQ(d->Draw(tSchemeDrawParams(1)), 1) << CStringA(d->LastError()).GetString();
}

// Writes label data to one line in the drawing and reads it back by application name, first for a
// component's value and then for a pipe section.
TEST(HeatingDrawingTest, LabelRecordsOfComponentsAndPipes) {
  CWorkingDrawing dwg;
  CHostedScheme scheme(NetHeating, 1, 1);
  auto* heating = dynamic_cast<CSgDrawingHeating*>(scheme.filer.GetDrawing());
  ASSERT_NE(heating, nullptr);
  const AcDbObjectId line = dwg.Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)));
  auto items = [&](const wchar_t* app) {
    AcDbEntity* e = nullptr;
    EXPECT_EQ(acdbOpenObject(e, line, AcDb::kForRead), Acad::eOk);
    resbuf* rb = e->xData(app);
    e->close();
    // These are shallow copies. After acutRelRb the string and rbnext pointers inside them no
    // longer point to live memory, so just the numbers may be read from the result.
    std::vector<resbuf> out;
    for (const resbuf* p = rb; p; p = p->rbnext) out.push_back(*p);
    if (rb) acutRelRb(rb);
    return out;
  };
  // A value of 0 is answered with false and leaves no record on the entity.
  EXPECT_FALSE(heating->WriteComponentValueData(1, 0.0, line));
  EXPECT_TRUE(items(L"VX_HZ_BT").empty());
  EXPECT_TRUE(heating->WriteComponentValueData(1, 0.11335, line));
  auto bt = items(L"VX_HZ_BT");
  ASSERT_EQ(bt.size(), 12u);
  EXPECT_EQ(bt[7].resval.rreal, 0.11335);
  EXPECT_EQ(bt[11].resval.rint, 0);
  EXPECT_TRUE(heating->WriteComponentValueData(1, 2.5, line));
  // The second write replaces the first one's data. The last item follows the value: 0 for 0.11335
  // and 2 for 2.5.
  EXPECT_EQ(items(L"VX_HZ_BT")[11].resval.rint, 2);

  tSection section;
  section.LineIds = {line};
  section.Dim[0] = 20;
  section.UseDefaultMat = 0;
  // Takes effect because UseDefaultMat is 0: the material record must then end with this index.
  section.MatInd = 3;
  section.AddBend90Count = 2;
  heating->WritePipeLabelData(section);
  EXPECT_EQ(items(L"VX_HZ_ANS").size(), 4u);
  const auto mat = items(L"VX_HZ_MAT");
  ASSERT_EQ(mat.size(), 8u);
  EXPECT_EQ(mat[7].resval.rlong, 3);
  const auto ts = items(L"VX_HZ_TS");
  ASSERT_EQ(ts.size(), 5u);
  // Extended data stores reals as double. Narrowing to float gives the original bits back exactly,
  // because the value was a float before it was widened.
  float f = float(ts[4].resval.rreal);
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  EXPECT_EQ(bits, 0x55AA0200u);
  // A count beyond one byte is stored as 255 and told.
  section.AddBend90Count = 300;
  heating->WritePipeLabelData(section);
  f = float(items(L"VX_HZ_TS")[4].resval.rreal);
  std::memcpy(&bits, &f, 4);
  EXPECT_EQ(bits, 0x55AAFF00u);
  // The larger count is not cut silently: the record gets 255 and the drawing notes a problem.
  ASSERT_FALSE(heating->Problems().empty());
}

// Draws a main manifold and checks its sockets: one for the generator and one for each riser
// group.
TEST(HeatingDrawingTest, TheMainManifoldsPipesWorkedByHand) {
  // A storey of 2000 with two riser groups (70/55 and 55/45): f = 2000 / 2600;
  // the group pipes rise 1625 f and 1725 f, the generator's 1450 f.
  CWorkingDrawing dwg;
  InitSchemeDrawing();
  CHostedScheme scheme(NetHeating, 2, 2);
  scheme.filer.GetStorey(0).Height = 2000;
  scheme.filer.GetStorey(1).Height = 2800;
  // The manifold is appended first, so it is Symbols[0] when it is looked up after drawing. The
  // boiler shares its side in the lowest storey.
  tStrangSide& basement = scheme.filer.GetStorey(0).GetStrang(0).Sides[0];
  basement.Symbols.Append(Sym(L"H_MainManifold"));
  basement.Symbols.Append(Sym(L"X_KESSELKomponente_V"));
  scheme.filer.GetStorey(1).GetStrang(0).Sides[1].Symbols.Append(Sym(L"H_701"));
  scheme.filer.GetStorey(1).GetStrang(1).Sides[1].Symbols.Append(Sym(L"H_701"));
  for (auto [r, vl, rl] : {std::tuple{0, 70.0, 55.0}, {1, 55.0, 45.0}}) {
    scheme.filer.GetStrangData(r).VLTemp = vl;
    scheme.filer.GetStrangData(r).RLTemp = rl;
  }
  CSgDrawing* drawing = scheme.filer.GetDrawing();
  ASSERT_EQ(drawing->Draw(tSchemeDrawParams(1)), 1) << CStringA(drawing->LastError()).GetString();
  const tSymbol& manifold = scheme.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols[0];
  const CSgManifoldHeating* md = CSgDrawingHeating::GetManifoldHeating(&manifold, FALSE);
  ASSERT_NE(md, nullptr);
  ASSERT_EQ(md->m_sockets.size(), 3u);
  ASSERT_EQ(md->m_groups.size(), 2u);
  const double f = 2000.0 / 2600.0;
  // The stub's own length leaves out the pipe offset, so it is added back before comparing with
  // the worked heights.
  const double o = drawing->GetPipeOffset(0, 1);
  // The generator stands left of the manifold: its socket comes first.
  const double expected[3] = {1450 * f, 1625 * f, 1725 * f};
  for (int i = 0; i < 3; ++i) {
    // Index 0 of a socket's pipes is the flow and index 1 the return.
    const auto& stub = md->m_sockets[size_t(i)]->m_pipes[0].stub;
    EXPECT_NEAR(stub.end.y - stub.start.y + o, expected[i], 1e-6) << i;
    // Flow pipes 500 apart; each return 200 to the right, starting 100 higher.
    const auto& ret = md->m_sockets[size_t(i)]->m_pipes[1].stub;
    EXPECT_NEAR(ret.start.x - stub.start.x, 200, 1e-9);
    EXPECT_NEAR(ret.start.y - stub.start.y, 100, 1e-9);
    if (i > 0) {
      // The spacing stays 500 although f is about 0.77 here: the factor scales heights, not
      // horizontal distances.
      EXPECT_NEAR(stub.start.x - md->m_sockets[size_t(i - 1)]->m_pipes[0].stub.start.x, 500, 1e-9);
    }
  }
  // Checks the worked numbers themselves: 1625 x 2000 / 2600 = 1250 and 1725 x 2000 / 2600 =
  // 1326.9.
  EXPECT_NEAR(expected[1], 1250.0, 0.5);
  EXPECT_NEAR(expected[2], 1327.0, 0.5);
  EXPECT_TRUE(md->m_sockets[0]->m_pSymbol && md->m_sockets[0]->m_pSymbol->Is(SymHeatGenerator));
  // The lower bound of a socket's range is the first riser it serves, so the groups follow in
  // riser order after the generator.
  EXPECT_EQ(md->m_sockets[1]->m_range.Low, 0);
  EXPECT_EQ(md->m_sockets[2]->m_range.Low, 1);
}

// Goes through the module's interface instead of the radiator classes: a project node is put into
// a scheme symbol, whose Pin and data block are then checked.
TEST(HkRecordTest, TheModuleObjectTakesRadiatorAndManifoldNodesIntoSymbols) {
  CNode radiator(L"HK");
  radiator.AddLeaf(L"ProEl", L"7:42");
  radiator.AddLeaf(L"Room", L"0.01:Wohnen:20");
  radiator.AddLeaf(L"Exp", L"Hersteller:Flach:22");
  radiator.AddLeaf(L"GD", L":::0:600:1200:100::::::::::::::::::HG::::::::1800");  // GD 5, 6, 7, 25, 33
  tSymbol r = Sym(L"Radiator");
  CKdUiModule::GetImplPtr()->SetRadiatorDataFromNode(r, &radiator);
  EXPECT_EQ(r.Pin, 42);
  const tRadiatorData* d = r.GetData<tRadiatorData>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Int4, 1800);
  EXPECT_EQ(d->Int8, 600);
  EXPECT_EQ(d->Int10, 1200);
  EXPECT_EQ(GetFixedText(d->Text2), L"Wohnen");
  // The leaf gives just "HG"; the missing third letter is filled in on this path as well.
  EXPECT_EQ(GetFixedText(d->Text14), L"HGU");

  CNode manifold(L"FBH");
  manifold.AddLeaf(L"ProEl", L"3:43::FBH Bad");
  manifold.AddLeaf(L"Exp", L"143.3:12.5:6:2500:::::4.5");
  tSymbol m = Sym(L"FHManifold");
  CKdUiModule::GetImplPtr()->SetManifoldDataFromNode(m, &manifold);
  EXPECT_EQ(m.Pin, 43);
  const tFHManifoldData* f = m.GetData<tFHManifoldData>();
  ASSERT_NE(f, nullptr);
  unsigned char bytes[224];
  // Copied out as bytes because the manifold data is checked by offset: the circuit count at 208
  // and the pressure loss at 24.
  std::memcpy(bytes, f, sizeof bytes);
  int32_t circuits = 0;
  std::memcpy(&circuits, bytes + 208, 4);
  EXPECT_EQ(circuits, 6);
  double loss = 0;
  std::memcpy(&loss, bytes + 24, 8);
  EXPECT_DOUBLE_EQ(loss, 1250.0);  // 12.5 x 100
  // The name is the fourth value of ProEl; the empty third one keeps its place between the colons.
  // The field size is passed as the limit for reading the text.
  EXPECT_EQ(GetFixedNarrow(f->Text9, sizeof f->Text9), L"FBH Bad");
}
