// What the main job leaves in its output folder for the house drawing:
// the network listing with its totals and the saved drawing with its
// variables. The expected totals are worked out by hand from the
// coordinates of the fixture generator (tools/fixturegen).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "afx/encoding.h"
#include "arx/arx.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/SubStr.h"

namespace {

const std::string kOut = VXBATCH_EXAMPLE_OUT;

int Count(const CStringArray& lines, const CString& line) {
  int n = 0;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) n += lines[i] == line;
  return n;
}

}  // namespace

TEST(ExampleOutput, ListingIsUnicodeTextWithTheHandWorkedTotals) {
  const std::string path = kOut + "/Netzliste_Trinkwasser.txt";
  std::ifstream raw(path, std::ios::binary);
  char bom[2] = {};
  ASSERT_TRUE(raw.read(bom, 2)) << path;
  EXPECT_EQ(static_cast<unsigned char>(bom[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bom[1]), 0xFE);

  CStringArray lines;
  ASSERT_TRUE(vxStrUtil::readStringlistFromFile(CString(path.c_str()), lines));
  // Pipe lengths in mm, segment by segment from the generator (the listing
  // gives metres, the drawing's unit being mm):
  //   EG cold  350 + 700 + 550 + (900+1000) + 1950 + 1900 + (950+450) + 900 + riser 3000 = 12650
  //   EG hot   1300 + (1250+50+100) + 2950 + riser 3000                                 =  8650
  //   OG cold  1000 + 1400 + (1400+450) + (1050+150)                                    =  5450
  //   OG hot   1000 + (1200+350+100) + (1150+50)                                        =  3850
  // Components: 7 tees (T1..T7), WCs in both storeys, one of each other
  // block; connections 1 + 2 + 7*3 + 2 + 2 + 2*1 + 2 + 2 = 34.
  const wchar_t* expected[] = {
      L"Zeichnungseinheit: mm; Koordinaten in mm, Längen in m",
      L"Rohrlänge\tEG__S__ROHRE_TWK\t9 Rohre\t12.650",
      L"Rohrlänge\tEG__S__ROHRE_TWW\t4 Rohre\t8.650",
      L"Rohrlänge\tOG__S__ROHRE_TWK\t4 Rohre\t5.450",
      L"Rohrlänge\tOG__S__ROHRE_TWW\t3 Rohre\t3.850",
      L"Rohrlänge\tgesamt\t20 Rohre\t30.600",
      L"Bauteile\tHausanschluss\t1",
      L"Bauteile\tZähler\t1",
      L"Bauteile\tWassererwärmer\t1",
      L"Bauteile\tT-Stück\t7",
      L"Bauteile\tVerbraucher SP\t1",
      L"Bauteile\tVerbraucher WC\t2",
      L"Bauteile\tVerbraucher WT\t1",
      L"Bauteile\tVerbraucher DU\t1",
      L"Bauteile\tgesamt\t15",
      L"Anschlüsse\tgesamt\t34",
  };
  for (const wchar_t* line : expected) EXPECT_EQ(Count(lines, line), 1) << afx::EncodeUtf8(line);
  // Every component has its technical data, and every object of the
  // network layers was taken as a pipe or a component.
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    EXPECT_NE(lines[i].Find(L"Bauteile\tohne technische Daten"), 0);
    EXPECT_NE(lines[i].Find(L"Nicht ausgewertet"), 0);
  }
}

TEST(ExampleOutput, SavedDrawingHoldsTheVariables) {
  // No temporary folder of the run is left beside the output folder.
  const std::filesystem::path out(kOut);
  for (const auto& entry : std::filesystem::directory_iterator(out.parent_path()))
    EXPECT_EQ(entry.path().filename().string().find("." + out.filename().string() + ".vxbatch-"), std::string::npos)
        << entry.path();
  AcDbDatabase db(false);
  const std::wstring file = afx::NarrowToWide(kOut + "/Haus_Trinkwasser.dxf");
  ASSERT_EQ(db.dxfIn(file.c_str()), Acad::eOk);
  VEXAROVARS vars(&db);
  int components = 0;
  double length = 0.0;
  EXPECT_NE(vars.get(L"TW_NETZLISTE_BAUTEILE", components, VST_ANY), 0);
  EXPECT_EQ(components, 15);
  EXPECT_NE(vars.get(L"TW_NETZLISTE_ROHRLAENGE", length, VST_ANY), 0);
  EXPECT_DOUBLE_EQ(length, 30600.0);  // in the drawing's unit
}

// The drinking-water module started on the drawing: its settings load
// defined the layer lists and the second group of drawing settings, with
// their defaults.
TEST(ExampleOutput, SavedDrawingHoldsTheVariablesOfTheDrinkingWaterSettings) {
  AcDbDatabase db(false);
  const std::wstring file = afx::NarrowToWide(kOut + "/Haus_Trinkwasser.dxf");
  ASSERT_EQ(db.dxfIn(file.c_str()), Acad::eOk);
  VEXAROVARS vars(&db);
  for (const wchar_t* name : {L"LAYER_TW_SYM", L"LAYER_TW_TWK", L"LAYER_TW_TWW", L"LAYER_TW_TWM", L"LAYER_TW_TWR",
                              L"LAYER_TW_TWZ", L"LAYER_TW_TEXT", L"TW_ZETA_TO_SYSTEM", L"TW_RLE_TO_SYSTEM"}) {
    CString text = L"<missing>";
    EXPECT_NE(vars.get(name, text, VST_ANY), 0) << afx::EncodeUtf8(name);
    EXPECT_EQ(text, CString()) << afx::EncodeUtf8(name);
  }
  int inlinerMaxDn = 0;
  EXPECT_NE(vars.get(L"INLINER_MAXDN", inlinerMaxDn, VST_ANY), 0);
  EXPECT_EQ(inlinerMaxDn, 32);
}

// The pipe-material file, decoded here from its bytes (UTF-16LE with mark)
// rather than by the data-tree reader: the two entries of the step with
// their pipe systems and insulation series, for the drinking-water trade.
TEST(ExampleOutput, PipeMaterialFileHoldsBothEntries) {
  std::ifstream raw(kOut + "/MaterialEintraege.lme", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), 2u);
  ASSERT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  ASSERT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE);
  std::wstring text;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text +=
        static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
  EXPECT_EQ(text.rfind(L"MATERIALEINTRAEGE {", 0), 0u);
  EXPECT_NE(text.find(L"GWK = \"PW\";"), std::wstring::npos);
  const std::wstring items[] = {
      L"MATERIALITEM = \"Kupfer, Dämmung 100 %::Normrohre#DIN1988#NORM_CU#Cu-Rohr#NORMROHR:::-1:0:NESY:PG_NESY:"
      L"AxSch:100:0:",
      L"MATERIALITEM = \"Mehrschichtverbund, Dämmung 50 %:::Normrohre#DIN1988#NORM_MV#MV-Rohr PE-RT/Al/PE-RT#"
      L"NORMROHR::-1:0:NESY:PG_NESY:AxSch:50:0:",
  };
  for (const std::wstring& item : items) EXPECT_NE(text.find(item), std::wstring::npos) << afx::EncodeUtf8(item);
}

// The drawing saved by the pipe-material step holds one variable per entry,
// in list order, and no more.
TEST(ExampleOutput, MaterialDrawingHoldsTheEntries) {
  AcDbDatabase db(false);
  const std::wstring file = afx::NarrowToWide(kOut + "/Haus_Trinkwasser_Material.dxf");
  ASSERT_EQ(db.dxfIn(file.c_str()), Acad::eOk);
  VEXAROVARS vars(&db);
  CString first, second, third = L"<missing>";
  EXPECT_NE(vars.get(L"LEITUNGSTYPEN_DIN1988_0", first, VST_ANY), 0);
  EXPECT_EQ(first.Find(L"Kupfer, Dämmung 100 %:"), 0);
  EXPECT_NE(vars.get(L"LEITUNGSTYPEN_DIN1988_1", second, VST_ANY), 0);
  EXPECT_EQ(second.Find(L"Mehrschichtverbund, Dämmung 50 %:"), 0);
  EXPECT_EQ(vars.get(L"LEITUNGSTYPEN_DIN1988_2", third, VST_ANY), 0);
}
