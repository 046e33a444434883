// The drainage pipe: slope worked by hand, fixed and drawn lengths and heights with their
// factors, the clamp of prepareCalculation, its records, the old binary record of every known
// size read within that size, and the old section part moved into the full layout.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "DrainHostFixture.h"
#include "arx/arx.h"
#include <afx/ui/driver.h>
#include <filesystem>

#include "drainnet/AwPipeSystem.h"
#include "drainnet/AwRohr.h"
#include "netcommon/StListe.h"
#include "drainnet/CB1Dialog.h"
#include "drainnet/TypeCodes.h"
#include "netframework/vxNetTecManager.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// A pipe with two connections at a and b.
std::unique_ptr<AwRohr> Pipe(const vxBasePoint3d& a, const vxBasePoint3d& b, const CString& id = CString()) {
  auto pipe = std::make_unique<AwRohr>(id);
  pipe->clearAnschluesse();
  for (const vxBasePoint3d& p : {a, b}) {
    auto* connection = new vxNetAnschluss;
    connection->position = p;
    pipe->addAnschluss(connection);
  }
  return pipe;
}

// Little-endian writers into a byte block.
void PutFloat(std::vector<uint8_t>& b, size_t at, float v) { std::memcpy(&b[at], &v, 4); }
void PutI16(std::vector<uint8_t>& b, size_t at, int16_t v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
void PutI32(std::vector<uint8_t>& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}
void PutWide(std::vector<uint8_t>& b, size_t at, const char* text, size_t units) {
  for (size_t i = 0; i < units && text[i]; ++i) PutI16(b, at + 2 * i, static_cast<int16_t>(text[i]));
}

// The old record as the drawing holds it: the application name and the block in two chunks.
void SetLegacy(AwRohr& pipe, const std::vector<uint8_t>& bytes) {
  vxResbufList& list = pipe.getLegacyList();
  list.Empty();
  list.AddString(kXdAppName, L"Vexaro_12056");
  const size_t half = bytes.size() / 2;
  list.AddBinary(kXdBinary, bytes.data(), static_cast<short>(half));
  list.AddBinary(kXdBinary, bytes.data() + half, static_cast<short>(bytes.size() - half));
}

}  // namespace

// Slope = H / sqrt(L^2 - H^2) of a pipe lying more horizontal than vertical, worked by hand:
// L = 2.00 m, H = 0.02 m: 0.02 / sqrt(4 - 0.0004) = 0.02 / 1.99989999749975 = 0.0100005000375
// (1.0 cm/m). A vertical pipe, a level one and one whose height equals its length give 0. The
// fixed values are floats: the slope is checked to 1e-6 of itself.
TEST(DrainPipe, SlopeByHand) {
  AwConfigScope settings;
  settings.config.drawingType = 0;  // plan: the height along Z
  struct Case {
    const char* what;
    vxBasePoint3d b;
    double length, height, slope;
  };
  const Case cases[] = {
      {"2 m falling 2 cm", {2000, 0, -20}, 2.0, 0.02, 0.0100005000375},
      {"3 m falling 0.3 m: 0.3/sqrt(9-0.09)", {3000, 0, -300}, 3.0, 0.3, 0.3 / std::sqrt(8.91)},
      {"vertical", {0, 0, -2000}, 2.0, 0.02, 0.0},
      {"level", {2000, 0, 0}, 2.0, 0.0, 0.0},
      {"height equals length", {2000, 0, -20}, 1.0, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    auto pipe = Pipe({0, 0, 0}, c.b);
    pipe->setFixedLength(c.length);
    pipe->setHeightDifference(c.height);
    pipe->prepareCalculation();
    EXPECT_NEAR(pipe->getRohrGefaelle(), c.slope, c.slope * 1e-6) << c.what;
    if (c.slope == 0.0) {
      EXPECT_EQ(pipe->getRohrGefaelle(), 0.0) << c.what;
    }
  }
  // In the schematic the height runs along Y: a pipe drawn along Z lies neither way.
  settings.config.drawingType = 1;
  for (const auto& [b, slope] :
       {std::pair<vxBasePoint3d, double>{{2000, -20, 0}, 0.0100005000375}, {{0, -2000, 0}, 0.0}, {{0, 0, 2000}, 0.0}}) {
    auto pipe = Pipe({0, 0, 0}, b);
    pipe->setFixedLength(2.0);
    pipe->setHeightDifference(0.02);
    pipe->prepareCalculation();
    EXPECT_NEAR(pipe->getRohrGefaelle(), slope, 1e-8) << b.x << " " << b.y << " " << b.z;
  }
  // Before the calculation values are set the slope is 0.
  EXPECT_EQ(Pipe({0, 0, 0}, {2000, 0, -20})->getRohrGefaelle(), 0.0);
}

// The fixed values and their modes; prepareCalculation keeps the height within the length.
TEST(DrainPipe, FixedLengthAndHeight) {
  auto pipe = Pipe({0, 0, 0}, {1000, 0, 0});
  pipe->setHeightDifference(0.0);
  EXPECT_TRUE(pipe->isHeightDifferenceGiven());  // 0 is a fixed value
  EXPECT_EQ(pipe->getHeightDifference(), 0.0);
  pipe->setHeightDifference(AwRohr::kNoHeight);
  EXPECT_FALSE(pipe->isHeightDifferenceGiven());
  pipe->setHeightDifference(0.5);
  pipe->setHeightDifference(FLT_MAX);
  EXPECT_FALSE(pipe->isHeightDifferenceGiven());
  pipe->setFixedLength(1.25);
  EXPECT_TRUE(pipe->hasFixedLength());
  EXPECT_FLOAT_EQ(pipe->getLength(), 1.25);
  for (double back : {0.0, -1.0}) {
    pipe->setFixedLength(1.25);
    pipe->setFixedLength(back);
    EXPECT_FALSE(pipe->hasFixedLength()) << back;
  }
  struct Clamp {
    double length, height, calcLength, calcHeight;
  };
  // No drawing: a drawn length is 0, so a fixed length of 0 takes the height.
  for (const Clamp& c : {Clamp{1.0, 3.0, 1.0, 1.0}, Clamp{0.0, 3.0, 3.0, 3.0}, Clamp{4.0, 0.5, 4.0, 0.5}}) {
    pipe->setFixedLength(c.length);
    pipe->setHeightDifference(c.height);
    pipe->prepareCalculation();
    EXPECT_FLOAT_EQ(pipe->getCalcLength(), c.calcLength) << c.length << " " << c.height;
    EXPECT_FLOAT_EQ(pipe->getCalcHeightDifference(), c.calcHeight) << c.length << " " << c.height;
  }
}

// BT and MAT written and read back; a short BT record keeps the values it had.
TEST(DrainPipe, RecordsRoundTrip) {
  AwConfigScope settings;
  auto pipe = Pipe({0, 0, 0}, {1000, 0, 0});
  pipe->setFixedLength(3.5);
  pipe->setHeightDifference(0.0);
  pipe->setDaemmungKey(L"ISO;13");
  pipe->setRohrsystemIndex(7);
  vxResbufList bt, mat;
  bt.AddString(kXdAppName, L"VX_AW_BT");
  mat.AddString(kXdAppName, L"VX_AW_MAT");
  {
    vxDbXDataFiler w(Vexaro::ftBauteil, &bt);
    ASSERT_TRUE(pipe->writeBauteilXData(w));
    vxDbXDataFiler m(Vexaro::ftMaterial, &mat);
    ASSERT_TRUE(pipe->writeBauteilXData(m));
  }
  auto back = Pipe({0, 0, 0}, {1000, 0, 0});
  vxDbXDataFiler r(Vexaro::ftBauteil, &bt);
  ASSERT_TRUE(back->readXData(r));
  EXPECT_TRUE(back->hasFixedLength());
  EXPECT_FLOAT_EQ(back->getLength(), 3.5);
  EXPECT_TRUE(back->isHeightDifferenceGiven());
  EXPECT_EQ(back->getHeightDifference(), 0.0);
  EXPECT_EQ(back->getDaemmungKey(), CString(L"ISO;13"));
  // Index 7 names no pipe system of this drawing: the default system is taken (index -1).
  vxDbXDataFiler rm(Vexaro::ftMaterial, &mat);
  ASSERT_TRUE(back->readXData(rm));
  EXPECT_EQ(back->getRohrsystemIndex(), -1);

  // A BT record that ends after the length mode: nothing of the pipe part is taken.
  vxResbufList shortBt;
  shortBt.AddString(kXdAppName, L"VX_AW_BT");
  {
    vxDbXDataFiler w(Vexaro::ftBauteil, &shortBt);
    vxNetBauteil* base = Pipe({0, 0, 0}, {1, 0, 0}).release();
    std::unique_ptr<vxNetBauteil> owner(base);
    ASSERT_TRUE(base->vxNetBauteil::writeBauteilXData(w));
    w.writeDouble(9.0);
    w.writeInt16(2);
  }
  vxDbXDataFiler rs(Vexaro::ftBauteil, &shortBt);
  EXPECT_FALSE(back->readXData(rs));
  EXPECT_FLOAT_EQ(back->getLength(), 3.5);
  EXPECT_EQ(back->getDaemmungKey(), CString(L"ISO;13"));
}

// The old binary record of each known size; the key at byte 16 is read within its 8 bytes even
// when it has no terminating zero; other sizes are ignored.
TEST(DrainPipe, LegacyRecordBySize) {
  AwConfigScope settings;
  struct Case {
    size_t size;
    const char* key;  // written at byte 16 of 24- and 84-byte records
    bool read;
    float length, height;
    int16_t lengthMode, heightMode;
    const wchar_t* expectedKey;
  };
  const Case cases[] = {
      {24, "ABCD", true, 2.5f, 0.25f, 2, 2, L"ABCD"},  // no zero before the field's end
      {24, "IS", true, 2.5f, 0.25f, 2, 0, L"IS"},     {84, "K1", true, 1.5f, 0.125f, 0, 2, L"K1"},
      {76, "", true, 3.0f, 0.5f, 2, 2, L""},          {60, "", true, 4.0f, 0.75f, 2, 2, L""},
      {40, "", false, 0.0f, 0.0f, 0, 0, L"vorher"},   {23, "", false, 0.0f, 0.0f, 0, 0, L"vorher"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b(c.size, 0);
    if (c.size >= 16) {
      PutFloat(b, 0, c.length);
      PutI16(b, 4, c.lengthMode);
      const size_t h = c.size == 60 ? 6 : 8, hm = c.size == 60 ? 10 : 12;
      PutFloat(b, h, c.height);
      PutI16(b, hm, c.heightMode);
    }
    if (c.size == 24 || c.size == 84) PutWide(b, 16, c.key, 4);
    auto pipe = Pipe({0, 0, 0}, {1000, 0, 0});
    pipe->setDaemmungKey(L"vorher");
    SetLegacy(*pipe, b);
    EXPECT_EQ(pipe->readLegacyXData(), c.read) << c.size;
    EXPECT_EQ(pipe->getDaemmungKey(), CString(c.expectedKey)) << c.size;
    if (!c.read) continue;
    EXPECT_EQ(pipe->hasFixedLength(), c.lengthMode == 2) << c.size;
    EXPECT_EQ(pipe->isHeightDifferenceGiven(), c.heightMode == 2) << c.size;
    if (c.lengthMode == 2) {
      EXPECT_FLOAT_EQ(pipe->getLength(), c.length) << c.size;
    }
    if (c.heightMode == 2) {
      EXPECT_FLOAT_EQ(pipe->getHeightDifference(), c.height) << c.size;
    }
  }
  // A data-set name that reads as a number names the pipe system and is emptied.
  auto pipe = Pipe({0, 0, 0}, {1000, 0, 0});
  pipe->setDataSetName(L"3");
  SetLegacy(*pipe, std::vector<uint8_t>(24, 0));
  EXPECT_TRUE(pipe->readLegacyXData());
  EXPECT_TRUE(pipe->vxNetBauteil::getDataSetName().IsEmpty());
  EXPECT_EQ(pipe->getRohrsystemIndex(), -1);  // no list entry 3: the default system
  pipe->setDataSetName(L"3a");
  EXPECT_TRUE(pipe->readLegacyXData());
  EXPECT_EQ(pipe->vxNetBauteil::getDataSetName(), CString(L"3a"));
}

// The section part after the pipe part: the full 60-byte layout from byte 24 (84 bytes) and
// 16 (76 bytes); the short forms from byte 12 moved into it.
TEST(DrainPipe, LegacySectionPart) {
  // Full layout at `at`: floats 1.5, -0.5, 2.0; 32-bit 3; 16-bit 12; float 0.7; eleven 16-bit
  // values 101..111; 32-bit 41, 42, 43.
  const auto full = [](size_t size, size_t at) {
    std::vector<uint8_t> b(size, 0);
    PutFloat(b, at + 0, 1.5f);
    PutFloat(b, at + 4, -0.5f);
    PutFloat(b, at + 8, 2.0f);
    PutI32(b, at + 12, 3);
    PutI16(b, at + 16, 12);
    PutFloat(b, at + 18, 0.7f);
    PutI32(b, at + 22, 0x7F7F7F7F);  // the skipped bytes
    for (int i = 0; i < 11; ++i) PutI16(b, at + 26 + 2 * i, static_cast<int16_t>(101 + i));
    PutI32(b, at + 48, 41);
    PutI32(b, at + 52, 42);
    PutI32(b, at + 56, 43);
    return b;
  };
  for (const auto& [size, at] : {std::pair<size_t, size_t>{84, 24}, {76, 16}, {100, 24}}) {
    auto pipe = Pipe({0, 0, 0}, {1, 0, 0});
    SetLegacy(*pipe, full(size, at));
    AwSectionSettings s;
    ASSERT_TRUE(pipe->readLegacySectionRecord(s)) << size;
    EXPECT_FLOAT_EQ(s.requestedLength, 1.5f);
    EXPECT_FLOAT_EQ(s.requestedHeight, -0.5f);
    EXPECT_FLOAT_EQ(s.slope, 2.0f);
    EXPECT_EQ(s.eccentricReducers, 3);
    EXPECT_EQ(s.buildingType, 12);
    EXPECT_FLOAT_EQ(s.abflusskennzahl, 0.7f);
    EXPECT_EQ(s.bends[0], 101);
    EXPECT_EQ(s.bends[4], 105);
    EXPECT_EQ(s.lage, 106);
    EXPECT_EQ(s.raum, 111);
    EXPECT_EQ(s.numbering, 41);
    EXPECT_EQ(s.leitungstyp, 42);
    EXPECT_EQ(s.spare, 43);
    EXPECT_EQ(s.lueftungsart, 0);
  }
  // Short forms from byte 12: 16-bit @26 is the third bend, @28..@38 the location to the room,
  // 32-bit @40 the numbering, and in the 48-byte form @44 the pipe type.
  for (size_t size : {60u, 56u}) {
    std::vector<uint8_t> b(size, 0);
    PutFloat(b, 12 + 0, 1.5f);
    PutI16(b, 12 + 16, 12);
    PutI16(b, 12 + 26, 45);
    for (int i = 0; i < 6; ++i) PutI16(b, 12 + 28 + 2 * i, static_cast<int16_t>(201 + i));
    PutI32(b, 12 + 40, 77);
    if (size == 60) PutI32(b, 12 + 44, 5);
    auto pipe = Pipe({0, 0, 0}, {1, 0, 0});
    SetLegacy(*pipe, b);
    AwSectionSettings s;
    ASSERT_TRUE(pipe->readLegacySectionRecord(s)) << size;
    EXPECT_FLOAT_EQ(s.requestedLength, 1.5f);
    EXPECT_EQ(s.buildingType, 12);
    EXPECT_EQ(s.bends[0], 0);
    EXPECT_EQ(s.bends[2], 45);
    EXPECT_EQ(s.lage, 201);
    EXPECT_EQ(s.raum, 206);
    EXPECT_EQ(s.numbering, 77);
    EXPECT_EQ(s.leitungstyp, size == 60 ? 5 : 0);
  }
  for (size_t other : {24u, 40u, 0u}) {
    auto pipe = Pipe({0, 0, 0}, {1, 0, 0});
    if (other) SetLegacy(*pipe, std::vector<uint8_t>(other, 1));
    AwSectionSettings s;
    EXPECT_FALSE(pipe->readLegacySectionRecord(s)) << other;
  }
}

// The material tests of the bill of materials: the short pipe between a fitting and an elbow,
// and the stub from the house connection to a drain.
TEST(DrainPipe, ArticleTests) {
  AwConfigScope settings;
  settings.config.faseOhneRohr = 141.0;
  vxNetTeilstrecke section;
  struct Case {
    double length;
    int32_t first, second;
    bool needs;
  };
  for (const Case& c : {Case{0.1, AW_ABZWEIG, AW_BOGEN, false}, Case{0.1, AW_BOGEN, AW_BOGEN, false},
                        Case{0.15, AW_ABZWEIG, AW_BOGEN, true}, Case{0.1, AW_BOGEN, AW_ABZWEIG, true},
                        Case{0.1, AW_ROHR, AW_BOGEN, true}}) {
    auto pipe = Pipe({0, 0, 0}, {1, 0, 0});
    auto a = Part(c.first, 2);
    auto b = Part(c.second, 2);
    pipe->setConnectedBauteil(0, a.get());
    pipe->setConnectedBauteil(1, b.get());
    pipe->setFixedLength(c.length);
    EXPECT_TRUE(pipe->needsRohrArticle());  // outside a section
    pipe->setTeilstrecke(&section);
    EXPECT_EQ(pipe->needsRohrArticle(), c.needs) << c.length << " " << c.first << " " << c.second;
    pipe->setTeilstrecke(nullptr);
  }
  struct Stub {
    double length;
    int32_t first, second;
    bool stub;
  };
  for (const Stub& c :
       {Stub{0.05, AW_HAUSANSCHLUSS, AW_ABLAUF, true}, Stub{0.05, AW_HAUSANSCHLUSS, AW_DRUCKABLAUF, true},
        Stub{0.1, AW_HAUSANSCHLUSS, AW_ABLAUF, false}, Stub{0.05, AW_ABLAUF, AW_HAUSANSCHLUSS, false}}) {
    auto pipe = Pipe({0, 0, 0}, {1, 0, 0});
    auto a = Part(c.first, 2);
    auto b = Part(c.second, 2);
    pipe->setConnectedBauteil(0, a.get());
    pipe->setConnectedBauteil(1, b.get());
    pipe->setFixedLength(c.length);
    EXPECT_EQ(pipe->isHausanschlussStub(), c.stub) << c.length;
  }
}

// A flexible pipe is reported once per call and treated as rigid otherwise.
// The insulation of a pipe by its assignment: a neutral one gives its own thickness and
// conductivity, its texts and one bill line of the pipe length; an unknown key its notice; a
// pre-insulated pipe the entry's values and no text or line.
TEST(DrainPipe, InsulationByAssignment) {
  IsoSelectionList& assignments = GetAwDaemmungen();
  auto neutral = std::make_unique<IsoSelection>();
  neutral->m_text1 = L"N1";
  neutral->m_ignoreSeries = 1;
  neutral->m_thickness = 20;
  neutral->m_lambda = 0.035;
  assignments.push_back(std::move(neutral));
  AwRohr pipe{CString()};
  SDim& dim = *pipe.getConnectionDimension(nullptr);
  dim.DN = 100;
  dim.da = 110.0;
  pipe.setDaemmungKey(L"N1");
  EXPECT_NEAR(pipe.getDaemmdicke(), 0.020, 1e-12);
  EXPECT_NEAR(pipe.getWaermeleitfaehigkeit(), 0.035, 1e-12);
  EXPECT_EQ(pipe.getDaemmdickeText(), CString(L"20 mm"));
  CString text;
  ASSERT_TRUE(pipe.getDaemmungText(text, true));
  EXPECT_EQ(text, CString(L"Neutrale Dämmungszuweisung"));
  ASSERT_TRUE(pipe.getDaemmungText(text, false));
  EXPECT_EQ(text, CString(L"Neutrale Dämmungszuweisung\nD(innen) bis 110 mm, Dicke 20 mm, \u03bb=0.035 W/(mK)"));
  StListeClass list;
  pipe.addDaemmungToStueckliste(&list, 12.5);
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_FLOAT_EQ(list[0]->quantity, 12.5f);
  EXPECT_EQ(list[0]->unit, CString(L"m"));
  EXPECT_EQ(list[0]->shortText, CString(L"Neutrale Dämmungszuweisung\nfür Rohr DN 100"));
  EXPECT_EQ(list[0]->articleKey, CString(L"ZZNeutrale Dämmungszuweisung"));
  pipe.addDaemmungToStueckliste(&list, 2.5);  // the same line grows
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_FLOAT_EQ(list[0]->quantity, 15.0f);

  pipe.setDaemmungKey(L"X9");
  ASSERT_TRUE(pipe.getDaemmungText(text, false));
  EXPECT_EQ(text, CString(L"Unbekannte Dämmungszuweisung"));
  EXPECT_EQ(pipe.getDaemmdicke(), 0.0);
  pipe.addDaemmungToStueckliste(&list, 1.0);  // no assignment: no line
  EXPECT_EQ(list.GetSize(), 1);
  pipe.setDaemmungKey(CString());
  EXPECT_FALSE(pipe.getDaemmungText(text, false));
  EXPECT_TRUE(pipe.getDaemmdickeText().IsEmpty());

  dim.fFurther1 = 9.0f;  // pre-insulated: 9 mm, 0.04
  dim.fFurther2 = 0.04f;
  pipe.setDaemmungKey(L"N1");
  EXPECT_NEAR(pipe.getDaemmdicke(), 0.009, 1e-12);
  EXPECT_NEAR(pipe.getWaermeleitfaehigkeit(), 0.04, 1e-7);
  EXPECT_FALSE(pipe.getDaemmungText(text, false));
  pipe.addDaemmungToStueckliste(&list, 1.0);
  EXPECT_EQ(list.GetSize(), 1);
  assignments.clear();
}

TEST(DrainPipe, FlexiblePipeReported) {
  CurrentReportsScope reports;
  auto pipe = Pipe({0, 0, 0}, {1, 0, 0});
  pipe->setPolyline(true);
  EXPECT_TRUE(pipe->isPolyline());
  EXPECT_FALSE(pipe->isRigid());
  EXPECT_EQ(reports.count(L"Flexibles Rohr wird nicht unterstützt"), 1);
  pipe->setPolyline(false);
  EXPECT_TRUE(pipe->isRigid());
  EXPECT_EQ(reports.count(L"Flexibles Rohr wird nicht unterstützt"), 1);
}

class DrainPipeInHost : public DrainHostFixture {
 protected:
  CString addLineFrom(const AcGePoint3d& a, const AcGePoint3d& b) {
    auto* line = new AcDbLine(a, b);
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  }
};

// Drawn values in the drawing's unit: "AW_LFAKTOR" applies whether "AW_LAENGEN" is on or off,
// "AW_HFAKTOR" only with "AW_HOEHEN" on. A line from (0, 0, 0) to (2000, 0, -20) mm is
// sqrt(2000^2 + 20^2) = 2000.09999750 mm long and falls 20 mm.
TEST_F(DrainPipeInHost, DrawnLengthAndHeightWithFactors) {
  AwConfigScope settings;
  settings.config.drawingType = 0;
  const CString id = addLineFrom(AcGePoint3d(0, 0, 0), AcGePoint3d(2000, 0, -20));
  auto pipe = Pipe({0, 0, 0}, {2000, 0, -20}, id);
  const double unit = cad->getDrawingUnit(false);
  ASSERT_GT(unit, 0.0);
  struct Case {
    int laengen;
    double lFaktor;
    int hoehen;
    double hFaktor, length, height;
  };
  const double drawn = std::sqrt(2000.0 * 2000.0 + 400.0) * 0.001 / unit;
  for (const Case& c : {Case{1, 1.0, 1, 1.0, drawn, 0.02 / unit}, Case{0, 1.5, 1, 2.0, drawn * 1.5, 0.04 / unit},
                        Case{1, 1.5, 0, 2.0, drawn * 1.5, 0.02 / unit}}) {
    settings.config.laengen = c.laengen;
    settings.config.lFaktor = c.lFaktor;
    settings.config.hoehen = c.hoehen;
    settings.config.hFaktor = c.hFaktor;
    EXPECT_NEAR(pipe->getLength(), c.length, 1e-6) << c.lFaktor;
    EXPECT_NEAR(pipe->getHeightDifference(), c.height, 1e-6) << c.hFaktor;
  }
}

namespace {
bool EditIsBold(CWnd& dlg, int id) {
  LOGFONT lf{};
  CFont* font = dlg.GetDlgItem(id) ? dlg.GetDlgItem(id)->GetFont() : nullptr;
  return font && font->GetLogFont(&lf) && lf.lfWeight == FW_BOLD;
}
CString EditText(CWnd& dlg, int id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return s;
}
}  // namespace

// The pipe's dialog on the live pipe: typed values fix length and height (bold), the reset
// buttons return to the drawn values; a height above the length is refused with its message;
// Abbrechen gives back the fixed values of before. A picture of the dialog for review.
TEST(DrainPipeDialog, EditsResetsRefusalAndCancel) {
  AwConfigScope settings;
  settings.config.drawingType = 0;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  auto pipe = Pipe({0, 0, 0}, {2000, 0, -20});
  pipe->setFixedLength(2.0);
  const std::string png = (std::filesystem::temp_directory_path() / "drainnet-cb1dialog.png").string();
  driver.ExpectDialog(CB1Dialog::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(EditText(w, CB1Dialog::IDC_LENGTH), CString(L"2.00"));
        EXPECT_TRUE(EditIsBold(w, CB1Dialog::IDC_LENGTH));
        EXPECT_FALSE(EditIsBold(w, CB1Dialog::IDC_HEIGHT));
        EXPECT_EQ(EditText(w, CB1Dialog::IDC_AXIS), CString(L"Z"));
        EXPECT_FALSE(w.GetDlgItem(CB1Dialog::IDC_RENAME)->IsWindowEnabled());
        CString why;
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
      })
      .SetText(CB1Dialog::IDC_LENGTH, L"3.5")
      .SetText(CB1Dialog::IDC_HEIGHT, L"5")
      .Press(IDOK)
      .Answer(IDOK, L"Die absolute Höhe des Rohres darf die Länge nicht überschreiten.")
      .SetText(CB1Dialog::IDC_HEIGHT, L"0.04")
      .Do([&](CWnd&) {})
      .Press(IDOK);
  EXPECT_EQ(pipe->showPropertiesDialog(nullptr), IDOK);
  EXPECT_FLOAT_EQ(pipe->getLength(), 3.5);
  EXPECT_TRUE(pipe->isHeightDifferenceGiven());
  EXPECT_FLOAT_EQ(pipe->getHeightDifference(), 0.04);
  EXPECT_TRUE(std::filesystem::exists(png));

  // The reset buttons, then Abbrechen: the fixed values of before come back.
  driver.ExpectDialog(CB1Dialog::IDD)
      .Press(CB1Dialog::IDC_LENGTH_RESET)
      .Press(CB1Dialog::IDC_HEIGHT_RESET)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(EditIsBold(w, CB1Dialog::IDC_LENGTH));
        EXPECT_FALSE(EditIsBold(w, CB1Dialog::IDC_HEIGHT));
      })
      .SetText(CB1Dialog::IDC_LENGTH, L"9")
      .Press(IDCANCEL);
  EXPECT_EQ(pipe->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_TRUE(pipe->hasFixedLength());
  EXPECT_FLOAT_EQ(pipe->getLength(), 3.5);
  EXPECT_FLOAT_EQ(pipe->getHeightDifference(), 0.04);
  // A pipe without fixed values gets back its drawn state.
  auto drawn = Pipe({0, 0, 0}, {2000, 0, -20});
  driver.ExpectDialog(CB1Dialog::IDD).SetText(CB1Dialog::IDC_LENGTH, L"4").Press(IDCANCEL);
  EXPECT_EQ(drawn->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_FALSE(drawn->hasFixedLength());
  EXPECT_FALSE(drawn->isHeightDifferenceGiven());
}

// A component's tec value is read whole: an absent one is 0, one that is no finite number is
// named with its tag among the technical-data faults (errlog.txt of a batch capture) and taken as
// 0; before, "0.5abc" was read as 0.5 in silence (and then named as "Wert", not by its tag).
TEST(DrainTecValue, ReadWholeOrNamed) {
  vxNetTecManager::TakeLoadFaults();
  const struct {
    const wchar_t* text;
    double value;
    const wchar_t* fault;  // empty: none
  } cases[] = {
      {L"0.5", 0.5, L""},
      {L" -1.25 ", -1.25, L""},
      {L"", 0.0, L""},
      {L"0.5abc", 0.0, L"#ZTA = \"0.5abc\" refused (not a number)"},
      {L"0,5", 0.0, L"#ZTA = \"0,5\" refused (a decimal comma (a decimal point is needed))"},
      {L"1e999", 0.0, L"#ZTA = \"1e999\" refused (not a finite number)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value, TecReal(c.text, L"#ZTA")) << c.text;
    const CStringArray faults = vxNetTecManager::TakeLoadFaults();
    if (*c.fault) {
      ASSERT_EQ(1, faults.GetSize()) << c.text;
      EXPECT_EQ(CString(c.fault), faults[0]);
    } else {
      EXPECT_EQ(0, faults.GetSize()) << c.text;
    }
  }
}
