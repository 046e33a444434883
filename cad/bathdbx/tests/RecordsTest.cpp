// Planning records: text forms, the report list, the tolerant comparisons
// and the blocked-zone record.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "afx/ui/driver.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/VexaroVars.h"
#include "catalogue/IwProduct.h"
#include "interface/IfIwandRecords.h"
#include "model/IwBlocker.h"
#include "model/IwTolerance.h"
#include "parts/IwKonsParts.h"

namespace {

// Neighbouring fields differ and the flags are mixed, so that two fields swapped in reading or
// writing show up.
CIfIwand sampleWall() {
  CIfIwand w;
  w.type = 2;
  w.mounting = 1;
  w.number = 7;
  w.length1 = 1200.5;
  w.length2 = 800;
  w.length3 = 0.125;
  w.depth = 220;
  w.height1 = 1120;
  w.height2 = 2600;
  w.height3 = 1e-3;
  w.height4 = -5;
  w.roomHigh2 = true;
  w.fixedLeft = 1;
  w.fixedRight = -3;
  w.onPartnerAtEnd = true;
  return w;
}

// The doubles are compared exactly, because the text form must give back the same value and not
// just a close one.
void expectSameWall(const CIfIwand& a, const CIfIwand& b) {
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.mounting, b.mounting);
  EXPECT_EQ(a.number, b.number);
  // The first pair names its type, so that the plain braces after it are taken as pairs of that
  // type.
  for (auto [x, y] : {std::pair{a.length1, b.length1},
                      {a.length2, b.length2},
                      {a.length3, b.length3},
                      {a.depth, b.depth},
                      {a.height1, b.height1},
                      {a.height2, b.height2},
                      {a.height3, b.height3},
                      {a.height4, b.height4}})
    EXPECT_EQ(x, y);
  EXPECT_EQ(a.roomHigh1, b.roomHigh1);
  EXPECT_EQ(a.roomHigh2, b.roomHigh2);
  EXPECT_EQ(a.roomHigh3, b.roomHigh3);
  EXPECT_EQ(a.fixedLeft, b.fixedLeft);
  EXPECT_EQ(a.fixedRight, b.fixedRight);
  EXPECT_EQ(a.onPartnerAtStart, b.onPartnerAtStart);
  EXPECT_EQ(a.onPartnerAtEnd, b.onPartnerAtEnd);
}

TEST(Records, WallTextFormRoundTripsWithTheVersionFirst) {
  const CIfIwand w = sampleWall();
  const CString text = w.toText();
  EXPECT_EQ(text.Left(2), L"1:");
  // The whole text is compared because a round trip alone would not notice two fields swapped in
  // both toText() and fromText(). 1e-3 is written as 0.001, without an exponent, and flags as 0 or
  // 1.
  EXPECT_EQ(text, L"1:2:1:7:1200.5:800:0.125:220:1120:2600:0.001:-5:0:1:0:1:-3:0:1:");
  CIfIwand back;
  back.fromText(text);
  expectSameWall(w, back);
}

TEST(Records, ShortOrGarbledTextsLeaveTheRestAlone) {
  // 9 is the value before reading and occurs in none of the texts, so a 9 afterwards means that
  // the field was left alone. The last text has no colon at its end, and its final 4 is read all
  // the same.
  struct Case {
    const wchar_t* text;
    int type, mounting, number;
    double length1, length2;
  } cases[] = {
      {L"", 9, 9, 9, 9, 9},               // nothing to read
      {L"1:", 9, 9, 9, 9, 9},             // the version alone
      {L"5:2:", 2, 9, 9, 9, 9},           // the version is read and not used
      {L"1:3:0:12:", 3, 0, 12, 9, 9},     // fields after the text keep their values
      {L"1:3::12:", 3, 9, 12, 9, 9},      // an empty field too
      {L"1:x:1:2:abc:4", 9, 1, 2, 9, 4},  // what is no number keeps the value (named below)
  };
  for (const Case& c : cases) {
    CIfIwand w;
    w.type = w.mounting = w.number = 9;
    w.length1 = w.length2 = 9;
    w.fromText(c.text);
    EXPECT_EQ(w.type, c.type) << CString(c.text).GetString();
    EXPECT_EQ(w.mounting, c.mounting) << CString(c.text).GetString();
    EXPECT_EQ(w.number, c.number) << CString(c.text).GetString();
    EXPECT_EQ(w.length1, c.length1) << CString(c.text).GetString();
    EXPECT_EQ(w.length2, c.length2) << CString(c.text).GetString();
  }
}

// Values of a stored wall that are no number keep the field's value and come back named, one line
// each, for the wall's report; before, "abc" was read as 0, "0.5abc" as 0.5, "1,5" as 1 and nan kept.
TEST(Records, RefusedValuesAreNamedByField) {
  // A value is taken whole or not at all. Reading goes on behind a refused one, which is why the
  // last text names two fields, joined by a line break with none at the end.
  const struct {
    const wchar_t* text;
    const wchar_t* refused;  // the lines returned
  } cases[] = {
      {L"1:2:1:7:1200.5:", L""},
      {L"1:abc:", L"type = \"abc\" refused (not a number)"},
      {L"1:2:1:7:0.5abc:", L"length1 = \"0.5abc\" refused (not a number)"},
      {L"1:2:1:7:1,5:", L"length1 = \"1,5\" refused (a decimal comma (a decimal point is needed))"},
      {L"1:2:1:7:1:2:3:nan:", L"depth = \"nan\" refused (not a finite number)"},
      {L"1:2:1:7:1:2:3:4:inf:", L"height1 = \"inf\" refused (not a finite number)"},
      {L"1:2:1:7.5:", L"number = \"7.5\" refused (not a whole number)"},
      {L"1:2:1:7:1:2:3:4:5:6:7:8:2:", L"roomHigh1 = \"2\" refused (must be 0 or 1)"},
      {L"1:x:1:2:abc:", L"type = \"x\" refused (not a number)\nlength1 = \"abc\" refused (not a number)"},
  };
  for (const auto& c : cases) {
    CIfIwand w;
    w.type = 9;
    w.length1 = 9;
    w.depth = 9;
    w.height1 = 9;
    w.number = 9;
    // Only one of the texts reaches roomHigh1, and it has a 2 there, which is refused. The others
    // end before it, so true must survive in every case.
    w.roomHigh1 = true;
    EXPECT_EQ(w.fromText(c.text).str(), c.refused) << CString(c.text).ToUtf8();
    // These fields are checked only when the expected lines name them, since other texts rightly
    // overwrite the 9.
    if (std::wstring(c.refused).find(L"length1") != std::wstring::npos) {
      EXPECT_EQ(w.length1, 9);
    }
    if (std::wstring(c.refused).find(L"depth") != std::wstring::npos) {
      EXPECT_EQ(w.depth, 9);
    }
    if (std::wstring(c.refused).find(L"number = ") == 0) {
      EXPECT_EQ(w.number, 9);
    }
    EXPECT_TRUE(w.roomHigh1);
  }
  // The settings alike.
  CIfIwandSettings s;
  s.maxBarLength = 6000;
  // 5000abc is refused as a whole, yet the 18 before it and the 1 behind it are taken over.
  EXPECT_EQ(s.fromText(L"1:18:5000abc:1:").str(), L"maxBarLength = \"5000abc\" refused (not a number)");
  EXPECT_EQ(s.claddingThickness, 18);
  EXPECT_EQ(s.maxBarLength, 6000);
  EXPECT_EQ(s.preAssembly, 1);
}

TEST(Records, SettingsTextForm) {
  CIfIwandSettings s;
  // The pointers stand in the stored order, so the field at index i gets (i + 1) * 10, and one out
  // of place changes the text.
  int32_t* fields[] = {&s.claddingThickness, &s.maxBarLength, &s.preAssembly, &s.maxWallLength, &s.maxWallWidth,
                       &s.maxWallWeight,     &s.boardType,    &s.shortTexts,  &s.railOutput,    &s.connectorOutput,
                       &s.boardOutput,       &s.fillerOutput, &s.roomHeight,  &s.floorBuildUp};
  for (int i = 0; i < 14; ++i) *fields[i] = (i + 1) * 10;
  EXPECT_EQ(s.toText(), L"1:10:20:30:40:50:60:70:80:90:100:110:120:130:140:");
  CIfIwandSettings back;
  back.fromText(s.toText());
  EXPECT_EQ(back.toText(), s.toText());
  // Fewer values than fields: the missing ones keep theirs.
  CIfIwandSettings partly;
  partly.roomHeight = 2500;
  partly.floorBuildUp = 80;
  // The version 42 in place of 1 makes no difference. Three values follow it, so everything from
  // maxWallLength on keeps what it had.
  partly.fromText(L"42:18:5000:1:");
  EXPECT_EQ(partly.claddingThickness, 18);
  EXPECT_EQ(partly.maxBarLength, 5000);
  EXPECT_EQ(partly.preAssembly, 1);
  EXPECT_EQ(partly.maxWallLength, 0);
  EXPECT_EQ(partly.roomHeight, 2500);
  EXPECT_EQ(partly.floorBuildUp, 80);
}

TEST(Records, ReportsGoToTheRunningCallOnly) {
  ASSERT_EQ(currentIwandReports(), nullptr);
  addIwandReport(L"verloren", 2, 1, 0, 0, 0);  // no call runs: dropped
  // The list holds plain pointers. Its owner must delete the reports, as the loop at the end does.
  CIfIwandReportList reports;
  {
    // The scope makes this list the current one for as long as it lives. Its end takes the list
    // away again, so "danach" is dropped just like "verloren", and the count stays at 3.
    CIwandReportScope scope(reports);
    addIwandReport(L"Zeile 1\n\nZeile 2", 1, 3, 1, 2, 3);
    addIwandReport(L"a\n\n\n\nb\nc", 2, 0, 0, 0, 0);
    addIwandReport(L"ohne Umbruch", 2, 0, 0, 0, 0);
  }
  EXPECT_EQ(currentIwandReports(), nullptr);
  addIwandReport(L"danach", 2, 1, 0, 0, 0);
  ASSERT_EQ(reports.GetCount(), 3);
  CIfIwandReport* first = reports.GetHead();
  // A run of line breaks becomes a single one, whatever its length.
  EXPECT_EQ(first->text, L"Zeile 1\nZeile 2");
  EXPECT_EQ(first->kind, 1);
  EXPECT_EQ(first->wallNumber, 3);
  EXPECT_EQ(first->z, 3.0);
  EXPECT_EQ(reports.GetAt(reports.FindIndex(1))->text, L"a\nb\nc");
  EXPECT_EQ(reports.GetTail()->text, L"ohne Umbruch");
  while (!reports.IsEmpty()) delete reports.RemoveHead();
}

TEST(Tolerance, ComparisonsAtTheirEdges) {
  // Values closer together than t count as equal: 5e-11 apart is equal, 2e-10 apart is not. An
  // equal pair is neither less nor greater, but satisfies both of the "or equal" forms, whichever
  // value is the larger.
  const double t = 1e-10;
  struct Case {
    double a, b;
    bool less, lessEq, greater, greaterEq, equal;
  } cases[] = {
      {1.0, 1.0 + 5e-11, false, true, false, true, true},  {1.0 - 5e-11, 1.0, false, true, false, true, true},
      {1.0 + 2e-10, 1.0, false, false, true, true, false}, {1.0, 1.0 + 2e-10, true, true, false, false, false},
      {1.0, 1.0, false, true, false, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isLessTol(c.a, c.b, t), c.less) << c.a << " " << c.b;
    EXPECT_EQ(isLessOrEqualTol(c.a, c.b, t), c.lessEq) << c.a << " " << c.b;
    EXPECT_EQ(isGreaterTol(c.a, c.b, t), c.greater) << c.a << " " << c.b;
    EXPECT_EQ(isGreaterOrEqualTol(c.a, c.b, t), c.greaterEq) << c.a << " " << c.b;
    EXPECT_EQ(isEqualTol(c.a, c.b, t), c.equal) << c.a << " " << c.b;
  }
  // The two limits come first and the value last. It may lie outside a limit by less than the
  // tolerance.
  EXPECT_TRUE(isInRangeTol(0, 10, 10 + 5e-11, t));
  EXPECT_FALSE(isInRangeTol(0, 10, 10.1, t));
  // The sign is ignored, and the limit itself still counts as zero.
  EXPECT_TRUE(isZeroTol(-20, 20));
  EXPECT_FALSE(isZeroTol(20.5, 20));
}

TEST(Tolerance, GeometryHelpers) {
  AcGePoint3d out;
  // The quarter turn takes the offset (10, 0) to (0, 10), which is added to the x and y of the
  // base. The lengths stay as they are here, unlike in the drawing with a unit of 0.1 further
  // down.
  rotateOffset(out, AcGePoint3d(100, 0, 50), M_PI / 2, AcGeVector3d(10, 0, 5), true);
  EXPECT_NEAR(out.x, 100, 1e-9);
  EXPECT_NEAR(out.y, 10, 1e-9);
  EXPECT_NEAR(out.z, 5, 1e-9);  // the base's z is not added
  const AcGeVector3d u(1, 5, 0), v(2, 0, 0);
  // Only x decides, not the length: u is the longer vector but loses with x = 1. The order of the
  // arguments plays no part.
  EXPECT_EQ(maxByX(u, v).x, 2);
  EXPECT_EQ(maxByX(v, u).x, 2);
  EXPECT_NEAR(angleBetweenPoints(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5, 0), AcGePlane()), M_PI / 2, 1e-12);
  // A direction straight down gives 3 pi / 2 and not -pi / 2. The 7 in z has no influence, as the
  // angle is measured in the plane.
  EXPECT_NEAR(angleBetweenPoints(AcGePoint3d(1, 1, 0), AcGePoint3d(1, -2, 7), AcGePlane()), 3 * M_PI / 2, 1e-12);
}

// The helpers in a working drawing of 0.1 drawing units per millimetre.
class DrawingHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept for TearDown, since m_db is destroyed with the fixture and must not remain the working
    // database.
    m_previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    // A result of 0 stops the test here, because the values expected below rest on this unit.
    ASSERT_NE(VEXAROVARS(&m_db).make_set(L"ZEICHNUNGSEINHEIT", 0.1, VST_DRAWING), 0);
  }
  void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }
  AcDbDatabase m_db;

 private:
  AcDbDatabase* m_previous = nullptr;
};

TEST_F(DrawingHelpers, OffsetsScaleByTheDrawingUnit) {
  struct Case {
    double angle;
    bool toDrawing;
    double x, y, z;
  } cases[] = {
      // base (100, 20, 7), v (300, 50, 40): scaled (30, 5, 4) or (3000, 500, 400)
      {M_PI / 2, true, 95, 50, 4},
      {M_PI / 2, false, -400, 3020, 400},
      {M_PI, true, 70, 15, 4},
      {0, false, 3100, 520, 400},
  };
  // First row: (30, 5) turned by 90 degrees is (-5, 30), and with the base (100, 20) that gives
  // (95, 50). The base itself is not scaled, and its z of 7 is left out.
  for (const Case& c : cases) {
    AcGePoint3d out(-1, -1, -1);
    // The function returns the very object passed in, so calls can be nested. The -1 values show
    // that its old content is overwritten and not added to.
    EXPECT_EQ(&rotateOffset(out, AcGePoint3d(100, 20, 7), c.angle, AcGeVector3d(300, 50, 40), c.toDrawing), &out);
    EXPECT_NEAR(out.x, c.x, 1e-9) << c.angle << " " << c.toDrawing;
    EXPECT_NEAR(out.y, c.y, 1e-9) << c.angle << " " << c.toDrawing;
    EXPECT_NEAR(out.z, c.z, 1e-9) << c.angle << " " << c.toDrawing;
  }
}

TEST_F(DrawingHelpers, StoreyLevelsInDrawingUnits) {
  // Height 3000, floor build-up 120, suspended ceiling 300, slab 200.
  auto* rec = new vxGeschossRecord;
  rec->set(L"Erdgeschoss", L"EG", 3000, 120, 300, 200, 1);
  AcDbObjectId eg;
  ASSERT_EQ(vxGeschossManager::instance()->appendRec(L"00", rec, -1, nullptr, &eg), Acad::eOk);
  double z1 = -1, z2 = -1, z3 = -1, z4 = -1;
  // z1 is the zero from which the other levels count. The record holds millimetres, and the
  // results are those times 0.1.
  ASSERT_TRUE(getStoreyLevels(eg, &z1, &z2, &z3, &z4));
  EXPECT_DOUBLE_EQ(z1, 0);
  EXPECT_DOUBLE_EQ(z2, 12);   // 120 mm
  EXPECT_DOUBLE_EQ(z3, 250);  // 3000 - 200 - 300 mm
  EXPECT_DOUBLE_EQ(z4, 280);  // 3000 - 200 mm
  z2 = -1;
  // Outputs that are not wanted may be null. z2 was reset before, so that the old 12 cannot pass
  // for a new result.
  ASSERT_TRUE(getStoreyLevels(eg, nullptr, &z2, nullptr, nullptr));
  EXPECT_DOUBLE_EQ(z2, 12);
  // A null id is answered with false.
  EXPECT_FALSE(getStoreyLevels(AcDbObjectId(), &z1, nullptr, nullptr, nullptr));
}

TEST(Messages, ShownThroughTheDriverAndAnsweredWithTheValuePassed) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  // The answers are used in order, the first one for a message with "zu lang" in it. The user's
  // choice does not come back: showMessage() returns its third argument, so 7 even after IDNO.
  driver.Answer(IDNO, L"zu lang").Answer(IDOK);
  EXPECT_EQ(showMessage(L"Die Wand ist zu lang.", MB_YESNO | MB_ICONWARNING, 7), 7);
  EXPECT_EQ(showMessage(L"Fertig", MB_OK, -2), -2);
  ASSERT_EQ(driver.Messages().size(), 2u);
  EXPECT_EQ(driver.Messages()[0].text, L"Die Wand ist zu lang.");
  EXPECT_EQ(driver.Messages()[0].nType, UINT(MB_YESNO | MB_ICONWARNING));
  EXPECT_EQ(driver.Messages()[1].nType, UINT(MB_OK));
  // No answer left over means that both messages really went through the driver.
  EXPECT_EQ(driver.Remaining(), 0u);
}

// A holding profile that counts its deletions.
struct CountedProfile : CIwKonsProfil {
  // Keeps a reference, so the counter must outlive the profile. The test below declares its
  // counters before the block for that reason.
  explicit CountedProfile(int& n) : deleted(n) {}
  ~CountedProfile() override { ++deleted; }
  int& deleted;
};

TEST(Blocker, NewRecordEdgesAndGripHeight) {
  CIwBlocker b;
  // A new record is open upwards: until a top is set, zTop is the largest double.
  EXPECT_EQ(b.zTop, DBL_MAX);
  EXPECT_EQ(b.active, 1);
  EXPECT_EQ(b.xLeft, 0);
  EXPECT_EQ(b.product, nullptr);
  EXPECT_EQ(b.holdFlags, 0);
  for (auto* p : b.holdingProfiles) EXPECT_EQ(p, nullptr);

  b.xLeft = 100;
  b.xRight = 600;
  b.zBottom = 0;
  b.zTop = 1120;
  b.holdFlags = CIwBlocker::HOLD_LEFT | CIwBlocker::HOLD_RIGHT;
  // A side with a holding profile moves outwards by 40, so 100 - 40 = 60 and 600 + 40 = 640. The
  // bottom has no flag here and stays at 0.
  EXPECT_EQ(b.leftEdge(), 60);
  EXPECT_EQ(b.rightEdge(), 640);
  EXPECT_EQ(b.edge(0), 60);
  EXPECT_EQ(b.edge(1), 640);
  EXPECT_EQ(b.edge(2), 0);
  EXPECT_TRUE(b.needsHoldingProfile(0));
  // The slots run from 0 to 3; an index outside them is answered with false.
  EXPECT_FALSE(b.needsHoldingProfile(5));
  // This overrides the flags without clearing them, and the edges go back to the plain xLeft and
  // xRight.
  b.noHoldingProfiles = 1;
  EXPECT_EQ(b.leftEdge(), 100);
  EXPECT_EQ(b.rightEdge(), 600);
  EXPECT_EQ(b.width(), 500);
  EXPECT_EQ(b.height(), 1120);
  // The argument is passed through as y. The others are the middles, (100 + 600) / 2 = 350 and (0
  // + 1120) / 2 = 560.
  const AcGePoint3d c = b.centre(-30);
  EXPECT_EQ(c.x, 350);
  EXPECT_EQ(c.y, -30);
  EXPECT_EQ(c.z, 560);

  CIwProduct grip;
  grip.m_weight = 3.5;
  b.product = &grip;
  EXPECT_EQ(b.getWeight(), 3.5);
  EXPECT_EQ(b.gripHeight(), 0);  // not a grip module
  b.gripModule = 1;
  // The height is the sum of both values, cut to a whole number, and counts only above 800 and
  // below 1400. 300 + 500 is exactly 800 and gives 0, 800.5 gives 800, 1399.9 gives 1399, and 1400
  // gives 0 again. The limits are applied to the sum before it is cut, or 800.5 would be refused.
  struct Case {
    double top, mounting;
    int height;
  } cases[] = {{300, 500, 0}, {300, 500.5, 800}, {400, 1000, 0}, {399.9, 1000, 1399}, {1120, 0, 1120}};
  for (const Case& k : cases) {
    grip.m_geometry[2] = k.top;
    grip.m_mountingHeight = k.mounting;
    EXPECT_EQ(b.gripHeight(), k.height) << k.top << " + " << k.mounting;
  }
  // grip is declared after b and so destroyed before it; b must not keep a pointer to it.
  b.product = nullptr;
}

TEST(Blocker, OwnsItsHoldingProfilesOnly) {
  int deleted = 0;
  int crossDeleted = 0;
  auto* cross = new CountedProfile(crossDeleted);
  {
    CIwBlocker b;
    for (auto*& p : b.holdingProfiles) p = new CountedProfile(deleted);
    // Cross profiles are only referred to. The copy shares the pointer, no blocker deletes it, and
    // the test does so itself at the end.
    b.crossProfiles[0] = cross;
    // If the copy took over the holding profiles as well, two destructors would delete the same
    // objects.
    CIwBlocker copy(b);  // a copy holds none of them
    for (auto* p : copy.holdingProfiles) EXPECT_EQ(p, nullptr);
    EXPECT_EQ(copy.crossProfiles[0], cross);
    // Moving hands the holding profiles on, and b must be left without them. Three blockers end
    // with this block, yet the four profiles may be deleted only once.
    CIwBlocker moved(std::move(b));
    EXPECT_NE(moved.holdingProfiles[3], nullptr);
  }
  EXPECT_EQ(deleted, 4);
  EXPECT_EQ(crossDeleted, 0);
  delete cross;
}

}  // namespace
