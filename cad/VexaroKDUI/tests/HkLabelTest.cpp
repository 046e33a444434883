// Radiator labels: the texts per tag worked by hand, and a label block
// filled from an inserted radiator, read back by ezdxf.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <sstream>
#include <string>

#include "KdUiTestDb.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/HkLabel.h"
#include "VexaroKDUI/HkRadiator.h"
#include "arx/dbsymtb.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/VexaroVars.h"

namespace {

// The expected texts below rest on these fixed values; callers vary just the room number, the room
// name and the section count. Mass flow 12.25 and water content 5.05 both lie halfway between two
// tenths, so the texts 12.3 and 5.1 show which way a half goes.
tHkRecord LabelRadiator(const wchar_t* roomNumber, const wchar_t* roomName, int sections) {
  tHkRecord r;
  SetHkText(r.roomNumber, roomNumber);
  SetHkText(r.roomName, roomName);
  SetHkText(r.manufacturer, L"Hersteller");
  SetHkText(r.type, L"22");
  SetHkText(r.model, L"Kompakt");
  SetHkText(r.connectionCode, L"HGU");
  r.roomTemperature = 20;
  r.heatOutput = 1800;
  r.height = 600;
  r.length = 1000;
  r.depth = 100;
  r.sections = sections;
  r.massFlow = 12.25;
  r.waterContent = 5.05;
  return r;
}

// Turns the list of tag and text pairs into a map for lookup by tag. The list's order is lost, and
// a tag listed twice would keep its last text, so the order check below calls HkLabelTexts
// directly.
std::map<CString, CString> LabelTexts(const tHkRecord& r, const CString& catalogue, int withManufacturer) {
  std::map<CString, CString> m;
  for (const auto& [tag, text] : HkLabelTexts(r, catalogue, withManufacturer)) m[tag] = text;
  return m;
}

TEST(HkLabel, TextsPerTagWorkedByHand) {
  struct Case {
    const wchar_t *number, *name;
    int sections, withManufacturer;
    const wchar_t *tag, *text;
  } cases[] = {
      {L"1.02", L"", 0, INT_MAX, L"HERSTELLER_1", L"1.02"},
      {L"1.02", L"Bad", 0, INT_MAX, L"HERSTELLER_1", L"1.02/Bad"},
      {L"", L"Bad", 0, INT_MAX, L"HERSTELLER_1", L"Bad"},
      {L"1.02", L"Bad", 0, 0, L"HERSTELLER_2", L"Kompakt 22 "},
      {L"1.02", L"Bad", 0, INT_MAX, L"HERSTELLER_2", L"Hersteller Kompakt 22"},
      {L"1.02", L"Bad", 12, INT_MAX, L"TYPMOD", L"12/600/100"},
      {L"1.02", L"Bad", 0, INT_MAX, L"TYPMOD", L"22-600/1000"},
      // Mass flow and water content rounded half up to a tenth.
      {L"1.02", L"Bad", 0, INT_MAX, L"MS", L"12.3"},
      {L"1.02", L"Bad", 0, INT_MAX, L"MS+", L"12.3 kg/h"},
      {L"1.02", L"Bad", 0, INT_MAX, L"WI", L"5.1"},
      {L"1.02", L"Bad", 0, INT_MAX, L"QHK+", L"1800 W"},
      {L"1.02", L"Bad", 0, INT_MAX, L"TI+", L"20 °C"},
      {L"1.02", L"Bad", 0, INT_MAX, L"ABMESSUNGEN+", L"600/1000/100 mm"},
      {L"1.02", L"Bad", 0, INT_MAX, L"BDHTEXT", L"Kompakt, 22"},
  };
  // A missing tag makes at() throw, which fails the test and ends the loop. The section count
  // picks the form of TYPMOD: 12 sections give sections/height/depth, 12/600/100, while 0 gives
  // type-height/length, 22-600/1000.
  for (const Case& c : cases) {
    const auto texts = LabelTexts(LabelRadiator(c.number, c.name, c.sections), L"", c.withManufacturer);
    EXPECT_EQ(texts.at(c.tag), CString(c.text)) << CStringA(c.tag).GetString();
  }
  // Only the wanted tags, in the table's order (TYPMOD after MS+ there), with their texts.
  const auto wanted = HkLabelTexts(LabelRadiator(L"1.02", L"Bad", 0), L"", INT_MAX, [](const wchar_t* tag) {
    // The tags are compared as CString, by content; comparing the bare pointers would compare
    // addresses.
    return CString(tag) == L"TYPMOD" || CString(tag) == L"MS+";
  });
  // An assertion, because the two lines after it index the list.
  ASSERT_EQ(wanted.size(), 2u);
  EXPECT_EQ(wanted[0], std::make_pair(CString(L"MS+"), CString(L"12.3 kg/h")));
  EXPECT_EQ(wanted[1], std::make_pair(CString(L"TYPMOD"), CString(L"22-600/1000")));
  // The connection-system parts: field 3 of the first '#' field split at
  // '.', and the fifth '#' field; a user-defined set leaves them out.
  const auto set = LabelTexts(LabelRadiator(L"1", L"", 0), L"a.b.Anbindeset X#2#3#4#Ventil V", INT_MAX);
  // Worked through: the first '#' field is "a.b.Anbindeset X", whose third part at the dots is
  // "Anbindeset X"; the fifth '#' field is "Ventil V".
  EXPECT_EQ(set.at(L"HERSTELLER_4"), L"Anbindeset:");
  EXPECT_EQ(set.at(L"HERSTELLER_5"), L"Anbindeset X");
  EXPECT_EQ(set.at(L"HERSTELLER_6"), L"Ventil V");
  // The user-defined word counts in either place, the set's name or the fifth field; an empty
  // catalogue text gives no such tags either. count() is used because at() would throw on the
  // absent tag.
  for (const wchar_t* text : {L"a.b.Benutzerdefiniert#2#3#4#V", L"a.b.c#2#3#4#Benutzerdefiniert", L""})
    EXPECT_EQ(LabelTexts(LabelRadiator(L"1", L"", 0), text, INT_MAX).count(L"HERSTELLER_4"), 0u)
        << CStringA(text).GetString();
  struct Round {
    double v, tenth;
  } rounds[] = {{12.25, 12.3}, {12.24, 12.2}, {0.15, 0.2}, {103.15, 103.2}, {0.0, 0.0}};
  // 0.15 has no exact double and is stored slightly below its decimal value, yet must still round
  // up to 0.2.
  for (const Round& r : rounds) EXPECT_DOUBLE_EQ(HkRoundTenth(r.v), r.tenth) << r.v;
  // Both ends belong to the range, widened by the last argument: 0.5 - 1e-11 is outside by less
  // than 1e-10 and passes, 1.1 is outside by 0.1 and does not.
  EXPECT_TRUE(hklabel::IsBetween(0.5, 1.0, 1.0, 1e-10));
  EXPECT_TRUE(hklabel::IsBetween(0.5, 1.0, 0.5 - 1e-11, 1e-10));
  EXPECT_FALSE(hklabel::IsBetween(0.5, 1.0, 1.1, 1e-10));
}

TEST(HkLabel, ALabelFilledFromItsRadiator) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  CWorkingDrawing dwg;
  CHkBlock radiator;
  radiator.drawingKind = 1;
  radiator.record = LabelRadiator(L"1.02", L"Bad", 0);
  const AcDbObjectId rad = radiator.Insert(AcGePoint3d(0, 0, 0), 0.0, L"a.b.Set A#2#3#4#Ventil", AcDbObjectId());
  ASSERT_FALSE(rad.isNull());
  // A label with four of the tags (and one the table does not know).
  auto* record = new AcDbBlockTableRecord;
  record->setName(L"RAD_LABEL_TEST");
  const AcDbObjectId def = BlockDefEinfuegen(record);
  // The definition is opened again through its id, and the attribute definitions are appended to
  // the record this yields.
  ASSERT_EQ(acdbOpenObject(record, def, AcDb::kForWrite), Acad::eOk);
  double y = 0;
  for (const wchar_t* tag : {L"HERSTELLER_1", L"QHK+", L"MS+", L"HERSTELLER_5", L"EIGENES"}) {
    auto* a = new AcDbAttributeDefinition(AcGePoint3d(0, y, 0), L"", tag, tag);
    a->setHeight(1);
    record->appendAcDbEntity(a);
    // Once appended, the entity belongs to the database, so it is closed here and not deleted.
    a->close();
    y += 1.5;
  }
  // Closed before the insert that uses this definition: an object still open for write cannot be
  // opened for reading.
  record->close();
  const AcDbObjectId label =
      VexaroInsert(def, L"0", AcGePoint3d(0, 2000, 0), 0.0, AcGeScale3d(100), AcGeVector3d::kZAxis);
  ASSERT_FALSE(label.isNull());
  const AcDbObjectId none;
  // The radiator's id comes first, the label's second. A null label id is refused, and so is a
  // label in the radiator's place.
  EXPECT_FALSE(UpdateHkLabel(&rad, &none));
  EXPECT_FALSE(UpdateHkLabel(&label, &label)) << "a label is no radiator";
  ASSERT_TRUE(UpdateHkLabel(&rad, &label));
  const std::string file = dwg.Save("hk_label.dxf");
  std::string out;
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " " +
                                   pagereaders::quote(std::string(VX_KDUI_TEST_DIR) + "/periphery_reader.py") +
                                   " sheet " + pagereaders::quote(file),
                               out))
      << out;
  // The added line break makes each match run to the end of the line. Without it "EIGENES=" would
  // also match a filled attribute; with it the unknown tag is shown to have stayed empty.
  for (const char* line :
       {"ATTRIB HERSTELLER_1=1.02/Bad", "ATTRIB QHK+=1800 W", "ATTRIB MS+=12.3 kg/h", "ATTRIB EIGENES="})
    EXPECT_NE(out.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << out;
}

}  // namespace
