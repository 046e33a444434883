// What the main job leaves in its output folder for the house drawing:
// the network listing with its totals and the saved drawing with its
// variables. The expected totals are worked out by hand from the
// coordinates of the fixture generator (tools/fixturegen).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "afx/encoding.h"
#include "arx/arx.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/SubStr.h"
#include "ShellOutput.h"

namespace {

const std::string kOut = VXBATCH_EXAMPLE_OUT;

int Count(const CStringArray& lines, const CString& line) {
  int n = 0;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) n += lines[i] == line;
  return n;
}

// The lines of a text file the runner wrote: UTF-16LE with a byte-order mark.
void ReadUnicodeLines(const std::string& path, CStringArray& lines) {
  std::ifstream raw(path, std::ios::binary);
  char bom[2] = {};
  ASSERT_TRUE(raw.read(bom, 2)) << path;
  EXPECT_EQ(static_cast<unsigned char>(bom[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bom[1]), 0xFE);
  ASSERT_TRUE(vxStrUtil::readStringlistFromFile(CString(path.c_str()), lines));
}

}  // namespace

TEST(ExampleOutput, ListingIsUnicodeTextWithTheHandWorkedTotals) {
  const std::string path = kOut + "/Netzliste_Trinkwasser.txt";
  CStringArray lines;
  ReadUnicodeLines(path, lines);
  if (HasFatalFailure()) return;
  // Pipe lengths in mm, segment by segment from the generator (the listing
  // gives metres, the drawing's unit being mm):
  //   EG cold  350 + 100 + 100 + 100 + 550 + (900+1000) + 1950 + 1900 + (950+450) + 900
  //            + riser 3000                                                              = 12250
  //   EG hot   1300 + (1250+50+100) + 2950 + riser 3000                                 =  8650
  //   OG cold  1000 + 1400 + (1400+450) + (1050+150)                                    =  5450
  //   OG hot   1000 + 800 + (300+350+100) + (1150+50)                                   =  3750
  //   EG circ  riser 3000 + 250 + (1100 + 2800 + 350) + 1800                              =  9300
  //   OG circ  50                                                                         =    50
  // (The example draws mains, risers and the circulation as copper lines: the main T1-T2 and the
  // hot riser are one line each where they were polylines, the circulation four lines on the
  // ground floor instead of a riser and one polyline, taken off T8 to the west; the line back to
  // the heater parted by the balancing valve and the pump, 4650 − 2·200 mm of pipe in three lines.)
  // Components: 8 tees (T1..T8), WCs in both storeys, one of each other
  // block (the backflow preventer and the shut-off valve by their records'
  // types, the circulation's balancing valve and pump); connections
  // 1 + 2 + 8*3 + 3 + 2 + 2*1 + 2 + 2 + 2 + 2 + 2 + 2 = 46.
  const wchar_t* expected[] = {
      L"Zeichnungseinheit: mm; Koordinaten in mm, Längen in m",
      L"Rohrlänge\tEG__S__ROHRE_TWK\t11 Rohre\t12.250",
      L"Rohrlänge\tEG__S__ROHRE_TWW\t4 Rohre\t8.650",
      L"Rohrlänge\tOG__S__ROHRE_TWK\t4 Rohre\t5.450",
      L"Rohrlänge\tOG__S__ROHRE_TWW\t4 Rohre\t3.750",
      L"Rohrlänge\tEG__S__ROHRE_TWZ\t6 Rohre\t9.300",
      L"Rohrlänge\tOG__S__ROHRE_TWZ\t1 Rohre\t0.050",
      L"Rohrlänge\tgesamt\t30 Rohre\t39.450",
      L"Bauteile\tHausanschluss\t1",
      L"Bauteile\tZähler\t1",
      L"Bauteile\tWassererwärmer\t1",
      L"Bauteile\tT-Stück\t8",
      L"Bauteile\tVerbraucher SP\t1",
      L"Bauteile\tVerbraucher WC\t2",
      L"Bauteile\tVerbraucher WT\t1",
      L"Bauteile\tVerbraucher DU\t1",
      L"Bauteile\tvxRueckfluss\t1",
      L"Bauteile\tvXAbsperrventil\t1",
      L"Bauteile\tStrangregulierventil\t1",
      L"Bauteile\tPumpe\t1",
      L"Bauteile\tgesamt\t20",
      L"Anschlüsse\tgesamt\t46",
  };
  for (const wchar_t* line : expected) EXPECT_EQ(Count(lines, line), 1) << afx::EncodeUtf8(line);
  // Every component has its technical data, and every object of the
  // network layers was taken as a pipe or a component.
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    EXPECT_NE(lines[i].Find(L"Bauteile\tohne technische Daten"), 0);
    EXPECT_NE(lines[i].Find(L"Nicht ausgewertet"), 0);
  }
}

TEST(ExampleOutput, ListingShowsTheLinksOfTheConnectionSearch) {
  CStringArray lines;
  ASSERT_TRUE(vxStrUtil::readStringlistFromFile(CString((kOut + "/Netzliste_Trinkwasser.txt").c_str()), lines));
  // The generator draws every pipe end onto a connection point or another
  // pipe end: 30 pipes × 2 ends + 46 connection points = 106 points, all
  // linked in pairs.
  EXPECT_EQ(Count(lines, L"Verbindungen\tgesamt\t53"), 1);
  EXPECT_EQ(Count(lines, L"Anschlüsse\toffen\t0"), 1);
  // One line per pipe and component, each point with its partner's handle;
  // the pipes' partners name them back.
  INT_PTR head = -1;
  for (INT_PTR i = 0; i < lines.GetSize() && head < 0; ++i)
    if (lines[i] == L"Handle\tverbunden mit") head = i;
  ASSERT_GE(head, 0);
  std::map<std::wstring, std::vector<std::wstring>> partners;
  for (INT_PTR i = head + 1; i < lines.GetSize() && lines[i].Find(L"Verbindungen\t") != 0; ++i) {
    std::wstringstream in(lines[i].GetString());
    std::wstring handle, point, partner;
    std::getline(in, handle, L'\t');
    while (in >> point >> partner) partners[handle].push_back(partner);
  }
  EXPECT_EQ(partners.size(), 50u);  // 30 pipes and 20 components
  for (const auto& [handle, list] : partners)
    for (const std::wstring& p : list) {
      ASSERT_TRUE(partners.count(p)) << afx::EncodeUtf8(handle.c_str());
      const auto& back = partners[p];
      EXPECT_NE(std::find(back.begin(), back.end(), handle), back.end()) << afx::EncodeUtf8(handle.c_str());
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
  EXPECT_EQ(components, 20);
  EXPECT_NE(vars.get(L"TW_NETZLISTE_ROHRLAENGE", length, VST_ANY), 0);
  EXPECT_DOUBLE_EQ(length, 39450.0);  // in the drawing's unit; the circulation parted by its valve and pump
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

// The components the drinking-water module's factory makes of the house: per block its type code
// and record of 1988.tec (through ComponentNames_TW.csv), per pipe type 1 with its layer's medium,
// then the class the factory made (its own or still the shared frame), the generic bill-of-material line
// (article number by type code; no DN while the elements are not linked; a pipe without pipe table
// lists itself as user material by its length) and the component's own values (the house
// connection's outlet pressure: 4 bar of record 101, no meter).
TEST(ExampleOutput, ListingNamesTheComponentOfEveryElement) {
  CStringArray lines;
  ASSERT_TRUE(vxStrUtil::readStringlistFromFile(CString((kOut + "/Netzliste_Trinkwasser.txt").c_str()), lines));
  const wchar_t* expected[] = {
      L"Bauteile des Netzmodells: 50 Elemente",  // 30 pipes and 20 blocks
      L"78\tINSERT\t100\t1988:101\tHausanschluss\t16\t1 (650.0, 1000.0, 300.0)\tTwHausanschluss\tZZ03000000 1 "
      L"Stck\tAusgangsdruck 400000 Pa",
      L"81\tINSERT\t105\t1988:601\tT-Stück\t16\t3 (2000.0, 1000.0, 300.0) (2050.0, 1050.0, 300.0) (2100.0, 1000.0, "
      L"300.0)\tTwTStueck\tZZ19000000 1 Stck\t-",
      L"A2\tINSERT\t107\t1988:402\tWC mit Spülkasten\t16\t1 (6500.0, 2000.0, 300.0)\tTwVerbraucher\tZZ01000000 "
      L"1 Stck\t-",
      L"7B\tLINE\t1\t-\tCu-Rohr\t1\t2 (650.0, 1000.0, 300.0) (1000.0, 1000.0, 300.0)\tTwRohr\tUSERCu-Rohr0010 DN 10 "
      L"0 m\t-",
      L"A7\tLINE\t1\t-\tCu-Rohr\t2\t2 (2850.0, 1600.0, 300.0) (4150.0, 1600.0, 300.0)\tTwRohr\tUSERCu-Rohr0010 DN "
      L"10 1 m\t-",
      // The valves drawn last, their classes their own; the valve family lists nothing without a
      // pipe system.
      L"F0\tINSERT\t120\t1988:113\tRückflussverhinderer EA\t16\t2 (1400.0, 1000.0, 300.0) (1600.0, 1000.0, "
      L"300.0)\tTwRueckflussverhinderer\t-\t-",
      L"F5\tINSERT\t121\t1988:114\tAbsperrventil, Schrägsitz\t16\t2 (1700.0, 1000.0, 300.0) (1900.0, 1000.0, "
      L"300.0)\tTwAbsperrventil\t-\t-",
      // The circulation's balancing valve and pump, drawn last (the pump takes its head from the design).
      L"10A\tINSERT\t102\t1988:117\tStrangregulierventil DN 15\t16\t2 (6000.0, 3800.0, 300.0) (5800.0, 3800.0, "
      L"300.0)\tTwStrangventil\tZZ07000 1 Stck\t-",
      L"10F\tINSERT\t103\t1988:130\tZirkulationspumpe, Förderhöhe aus der Berechnung\t16\t2 (3000.0, 3800.0, "
      L"300.0) (2800.0, 3800.0, 300.0)\tTwPumpe\tZZ09000000 1 Stck\t-",
      L"Bauteile des Netzmodells\tgesamt\t50",
  };
  for (const wchar_t* line : expected) EXPECT_EQ(Count(lines, line), 1) << afx::EncodeUtf8(line);
  int tees = 0;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    if (lines[i].Find(L"\tINSERT\t105\t1988:601\t") > 0) ++tees;
  EXPECT_EQ(tees, 8);
}

// The pipes of the house with the standard-pipe catalogue's default systems: lines take the rigid
// copper system, polylines the flexible multilayer system; unsized, each takes its table's first
// standard size (copper 12 x 1: DN 10, d_i 10 mm; multilayer 16 x 2: DN 12, d_i 12 mm) and the
// table's roughness (0.0015 and 0.007 mm). Lengths from the drawing in mm: 7B runs 650 to 1000
// (0.35 m), A7 2850 to 4150 (1.3 m), the main 8C 2100 to 4000 (1.9 m) and the hot riser AF 300 to
// 3300 (3 m) are copper lines in the example (they were multilayer polylines, the runs mixed), the
// sink's floor branch 92 (1050-3000: 1.95 m) a multilayer polyline.
// (Handles count on from the drawing's settings dictionary, which the generator writes first.)
TEST(ExampleOutput, ListingGivesEveryPipeItsSystemDimensionAndLength) {
  CStringArray lines;
  ASSERT_TRUE(vxStrUtil::readStringlistFromFile(CString((kOut + "/Netzliste_Trinkwasser.txt").c_str()), lines));
  const wchar_t* expected[] = {
      L"Rohre des Netzmodells: 30",
      L"Handle\tRohrsystem\tDN\tdi [mm]\tRauigkeit [mm]\tLänge [m]",
      L"7B\tCu-Rohr\t10\t10.0\t0.0015\t0.350",
      L"A7\tCu-Rohr\t10\t10.0\t0.0015\t1.300",
      L"8C\tCu-Rohr\t10\t10.0\t0.0015\t1.900",
      L"AF\tCu-Rohr\t10\t10.0\t0.0015\t3.000",
      L"92\tMV-Rohr PE-RT/Al/PE-RT\t12\t12.0\t0.0070\t1.950",
  };
  for (const wchar_t* line : expected) EXPECT_EQ(Count(lines, line), 1) << afx::EncodeUtf8(line);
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

// Every consumer of the house gets its consumer set of the press system
// (mounting kind 0; cold and hot: kind 4, cold only: kind 0). Worked by hand
// from the sets of the catalogue: wall plates 2 (sink) + 1 + 1 (two WCs) + 2
// (shower) + 2 (wash basin) = 8; angle valves 2 (sink) + 2 (wash basin) = 4.
TEST(ExampleOutput, ConsumerSetsJoinTheListingAndTheBill) {
  CStringArray lines;
  ASSERT_TRUE(vxStrUtil::readStringlistFromFile(CString((kOut + "/Netzliste_Trinkwasser.txt").c_str()), lines));
  INT_PTR start = -1;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    if (lines[i].Left(16) == L"Verbraucher-Sets") start = i;
  ASSERT_GE(start, 0);
  EXPECT_EQ(lines[start + 1], L"Handle\tVerbraucher\tAnschlussart\tMenge\tArtikel\tText");
  // Handles of the house's consumers: the settings dictionary and the heater's
  // circulation connection are written before them (the upper floor's three lower by 3 since the
  // hot riser is a line, no 3D polyline with its vertices).
  EXPECT_EQ(Count(lines, L"A2\tWC\tEinzelzuleitung kalt\t1\tAV-60161\tWandscheibe 16 x Rp 1/2"), 1);
  EXPECT_EQ(Count(lines, L"B6\tWC\tEinzelzuleitung kalt\t1\tAV-6312\tSpülkastenventil R 1/2"), 1);
  EXPECT_EQ(Count(lines, L"C5\tWT\tEinzelzuleitung kalt + warm\t2\tAV-6212\tEckventil R 1/2"), 1);
  EXPECT_EQ(Count(lines, L"93\tSP\tEinzelzuleitung kalt + warm\t2\tAV-60161\tWandscheibe 16 x Rp 1/2"), 1);
  // The mounting rail of the sink is left out (set value not 3), that of
  // the shower is not.
  EXPECT_EQ(Count(lines, L"C0\tDU\tEinzelzuleitung kalt + warm\t1\tAV-6400\tMontageschiene"), 1);
  EXPECT_EQ(Count(lines, L"93\tSP\tEinzelzuleitung kalt + warm\t1\tAV-6400\tMontageschiene"), 0);

  std::ifstream asd(kOut + "/output.asd", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(asd)), {});
  EXPECT_NE(text.find(":8.00::AV-60161::Wandscheibe 16 x Rp 1/2:Stk"), std::string::npos);
  EXPECT_NE(text.find(":4.00::AV-6212::Eckventil R 1/2:Stk"), std::string::npos);
}

// The house's taps and their design flows (1988.tec): kitchen sink 0.07 cold + 0.07 hot, guest WC
// 0.13 cold, upper WC 0.13 cold, wash basin 0.07 + 0.07, shower 0.15 + 0.15 l/s. Each flow reaches
// the house connection once (a cold flow path brings the cold flows, a hot one the hot): the house
// connection carries all taps, 0.14 + 0.13 + 0.13 + 0.14 + 0.30 = 0.84 l/s, peak under DIN 1988-300
// 1.48 · 0.84^0.19 − 0.94 = 0.4918 l/s = 1.7704 m³/h.
// The valves of the sized house. The catalogue holds valves, but the house preselects none, so both
// take their records' size variants (1988.tec, material file "NEUTRAL", kvs values only) at the DN
// the sizing gave them. Both sit in section 1 behind the house connection, which carries all taps:
// 1.7704 m³/h. The loss is (Q / kvs)² bar, for the backflow preventer (record 113) plus its opening
// pressure of 20 hPa; the shut-off valve is record 114. The DN is the sizing's; the kvs must be the
// variant's of that DN.
TEST(ExampleOutput, ValvesListTheSourceOfTheirLoss) {
  CStringArray lines;
  ReadUnicodeLines(kOut + "/Armaturen_Trinkwasser.txt", lines);
  if (HasFatalFailure()) return;
  ASSERT_EQ(lines.GetSize(), 4);
  EXPECT_EQ(lines[1], L"Handle\tBauteil\tTyp\tQuelle\tModell\tDN\tkvs m³/h\tZeta\tDruckverlust Pa");
  struct Valve {
    const wchar_t* start;  // handle, name without DN
    const wchar_t* model;
    std::map<int, double> kvs;  // the record's variants
    double opening;             // Pa
  };
  const Valve valves[] = {
      {L"F0\tRückflussverhinderer EA DN ",
       L"\t120\tGrößenvariante\tRückflussverhinderer EA\t",
       {{15, 3.5}, {20, 6.0}, {25, 10.0}, {32, 16.0}, {40, 25.0}, {50, 40.0}},
       2000.0},
      {L"F5\tAbsperrventil, Schrägsitz DN ",
       L"\t121\tGrößenvariante\tAbsperrventil, Schrägsitz\t",
       {{15, 6.5}, {20, 11.2}, {25, 18.4}, {32, 31.0}, {40, 42.5}, {50, 68.4}},
       0.0},
  };
  const double q = (1.48 * std::pow(0.84, 0.19) - 0.94) * 3.6;  // m³/h
  EXPECT_NEAR(q, 1.7704, 1e-4);
  for (int i = 0; i < 2; ++i) {
    const CString line = lines[i + 2];
    const Valve& v = valves[i];
    ASSERT_EQ(line.Find(v.start), 0) << line.GetString();
    const int dn = static_cast<int>(std::wcstol(line.Mid(CString(v.start).GetLength()).GetString(), nullptr, 10));
    ASSERT_EQ(v.kvs.count(dn), 1u) << line.GetString();
    const double kvs = v.kvs.at(dn);
    CString rest;
    rest.Format(L"%d%s%d\t%.2f\t-\t%.0f", dn, v.model, dn, kvs, (q / kvs) * (q / kvs) * 1e5 + v.opening);
    EXPECT_EQ(line, CString(v.start) + rest);
  }
}

// The peak flow of every section of the house under DIN 1988-300, a residential building without usage
// units: the sum itself below 0.2 l/s, else 1.48 · S^0.19 − 0.94 l/s (no single tap of the house draws
// more). By hand for the first sections (the taps' flows above): the house connection 0.84 l/s, peak
// 0.4918; behind T1 the cold main to the sink, both WCs, the basin and the shower, 0.07 + 0.13 + 0.13
// + 0.07 + 0.15 = 0.55 l/s, peak 1.48 · 0.55^0.19 − 0.94 = 0.3811; the heater's feed (section 8, cold)
// and its hot outlet (section 9) the hot flows only, 0.07 + 0.07 + 0.15 = 0.29 l/s, peak
// 1.48 · 0.29^0.19 − 0.94 = 0.2298.
TEST(ExampleOutput, PeakFlowsOfEverySectionUnderDin1988_300) {
  const std::string path = kOut + "/Spitzendurchfluesse_Trinkwasser.txt";
  CStringArray lines;
  ReadUnicodeLines(path, lines);
  if (HasFatalFailure()) return;
  ASSERT_GT(lines.GetSize(), 2);
  EXPECT_EQ(lines[1], L"Anlage\tTeilstrecke\tMedium\tSumme l/s\tDauer l/s\tSpitzendurchfluss l/s");
  EXPECT_EQ(lines[2], L"1\t1\t1\t0.8400\t0.0000\t0.4918");
  EXPECT_EQ(lines[3], L"1\t2\t1\t0.5500\t0.0000\t0.3811");
  EXPECT_EQ(lines[9], L"1\t8\t1\t0.2900\t0.0000\t0.2298");
  EXPECT_EQ(lines[10], L"1\t9\t2\t0.2900\t0.0000\t0.2298");
  int sections = 0;
  for (INT_PTR i = 2; i < lines.GetSize(); ++i) {
    double sum = 0.0, continuous = 0.0, peak = 0.0;
    int installation = 0, section = 0;
    unsigned medium = 0;
    ASSERT_EQ(std::swscanf(lines[i].GetString(), L"%d\t%d\t%u\t%lf\t%lf\t%lf", &installation, &section, &medium, &sum,
                           &continuous, &peak),
              6)
        << lines[i].GetString();
    const double curve = sum < 0.2 ? sum : 1.48 * std::pow(sum, 0.19) - 0.94;
    EXPECT_NEAR(peak, curve + continuous, 1e-4) << lines[i].GetString();
    ++sections;
  }
  // 20 sections: the example's mains and risers are copper throughout, so no change of pipe system
  // (copper to multilayer and back) cuts a run into more sections, as it cut 22 before.
  EXPECT_EQ(sections, 20);
}

// The house's one water heater, a storage heater of record 201 ("#DPP 100": 100 mbar = 10000 Pa on the
// drinking-water path, the first component of its section, so its calculation's loss is the same);
// storage volume 300 l from its technical data; no circulation loss entered, so its circulation kv and opening pressure are 0; its own hot-water
// temperature is not set, so the module's 60 °C applies.
TEST(ExampleOutput, WaterHeaterLossesKvAndTemperature) {
  CStringArray lines;
  ReadUnicodeLines(kOut + "/Wassererwaermer_Trinkwasser.txt", lines);
  if (HasFatalFailure()) return;
  ASSERT_EQ(lines.GetSize(), 3);
  EXPECT_EQ(lines[1],
            L"Bauteil\tBezeichnung\tArt\tSpeichervolumen l\tDruckverlust PWH Pa\tDruckverlust PWC Pa\t"
            L"Druckverlust Pa\tkv Zirkulation m3/h\tÖffnungsdruck Pa\tWarmwassertemperatur °C");
  std::vector<std::wstring> columns;
  std::wstringstream row(lines[2].GetString());
  for (std::wstring column; std::getline(row, column, L'\t');) columns.push_back(column);
  ASSERT_EQ(columns.size(), 10u) << lines[2].GetString();
  EXPECT_EQ(columns[2], L"Speicher");
  EXPECT_EQ(columns[3], L"300");  // the element gives none: its technical data's "#VOL 300"
  EXPECT_EQ(columns[4], L"10000");
  EXPECT_EQ(columns[5], L"0");
  EXPECT_EQ(columns[6], L"10000");
  EXPECT_EQ(columns[7], L"0.000");
  EXPECT_EQ(columns[8], L"0");
  EXPECT_EQ(columns[9], L"60.0");
}

// The house's one water meter, record 110 ("#QMT 5", "#DPM 630"): a series of one size, Qmax 5 m³/h,
// so whatever the flow its size is that one, "Qn(2.5)" (Qn = Qmax/2), with 630 hPa = 63000 Pa at
// Qmax; its loss at the flow Q is (Q / 5 m³/h)² · 63000 Pa, at most that for Q up to 5 m³/h. It sits
// in section 1, which carries all taps, 1.7704 m³/h (above): (1.7704 / 5)² · 63000 = 7898 Pa.
TEST(ExampleOutput, MeterListsItsSeriesSizeAndMaximumLoss) {
  CStringArray lines;
  ReadUnicodeLines(kOut + "/Zaehler_Trinkwasser.txt", lines);
  if (HasFatalFailure()) return;
  ASSERT_EQ(lines.GetSize(), 3);
  EXPECT_EQ(lines[1], L"Handle\tBauteil\tArt\tBaugröße\tQmax m³/h\tmax. Druckverlust Pa\tDruckverlust Pa");
  const CString& line = lines[2];
  const int name = line.Find(L'\t');
  ASSERT_GT(name, 0);
  const CString rest = line.Mid(name + 1);
  EXPECT_EQ(rest.Left(rest.ReverseFind(L'\t')), L"Wasserzähler Q3 = 4 m³/h\tWasserzähler\tQn(2.5)\t5.000\t63000");
  const double loss = std::wcstod(rest.Mid(rest.ReverseFind(L'\t') + 1).GetString(), nullptr);
  EXPECT_GE(loss, 0.0);
  EXPECT_LE(loss, 63000.0);
  EXPECT_NEAR(loss, 63000.0 * (1.7704 / 5.0) * (1.7704 / 5.0), 1.0);
}

// The labels of the sized house: one per section that has a pipe (the three sections of a mixing
// fixture alone have none), listed per section; in the saved drawing, read by ezdxf, on "TEXTE_TW"
// with the section's number, DN, length and peak flow. The peak flows worked by hand above
// (1.48 · 0.84^0.19 − 0.94 = 0.4918 l/s for section 1, 0.3811 l/s for section 2) show with two
// decimals.
TEST(ExampleOutput, SectionsAreLabelledInTheSavedDrawing) {
  CStringArray lines;
  ReadUnicodeLines(kOut + "/Beschriftung.txt", lines);
  if (HasFatalFailure()) return;
  ASSERT_GT(lines.GetSize(), 21);
  EXPECT_EQ(lines[0], L"Teilstrecke\tMedium\tBeschrifter");
  int labels = 0;
  CStringArray circulationSections;
  for (INT_PTR i = 1; i < lines.GetSize(); ++i) {
    int section = 0, count = -1;
    wchar_t medium[16] = {};
    const int read = std::swscanf(lines[i].GetString(), L"%d\t%15l[^\t]\t%d", &section, medium, &count);
    if (read == 2) std::swscanf(lines[i].GetString(), L"%d\t\t%d", &section, &count);
    const bool mixingFixture = CString(medium) == L"PWC/H";
    EXPECT_EQ(count, mixingFixture ? 0 : 1) << lines[i].GetString();
    labels += count;
    if (CString(medium) == L"PWH-C") circulationSections.Add(lines[i]);
  }
  // The two circulation sections (the pump parts the line) have their records from before the
  // sizing: they show the circulation's medium.
  ASSERT_EQ(circulationSections.GetSize(), 2);
  EXPECT_EQ(circulationSections[0], L"21\tPWH-C\t1");
  EXPECT_EQ(circulationSections[1], L"22\tPWH-C\t1");
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "ins = [e for e in d.modelspace().query('INSERT') if e.dxf.layer == 'TEXTE_TW']\n"
      "print(len(ins))\n"
      "v = {}\n"
      "for e in ins:\n"
      "    a = {t.dxf.tag: t.dxf.text for t in e.attribs}\n"
      "    v[a['VX_PW_LEG_NUMBER']] = a\n"
      "for n in ('TS-Nr. 1', 'TS-Nr. 2'):\n"
      "    u = lambda t: t.replace(' ', '_')\n"
      "    print(u(n), v[n]['VX_PW_LEG_DN'], u(v[n]['VX_PW_FLOWRATE_PEAK_CONTINUOUS']), "
      "v[n]['VX_PW_LEG_LENGTH'].startswith('L '))\n"
      "\" '" +
      kOut + "/Haus_Trinkwasser.dxf' 2>&1");
  std::istringstream in(facts);
  int inserts = -1;
  in >> inserts;
  EXPECT_EQ(inserts, labels) << facts;
  std::string n1, dn1, q1, len1, n2, dn2, q2, len2;
  in >> n1 >> dn1 >> q1 >> len1 >> n2 >> dn2 >> q2 >> len2;
  // Each value behind its prefix ("TS-Nr.", "Qs,d", "L"), the flows with their unit.
  EXPECT_EQ(q1, "Qs,d_0.49_l/s") << facts;
  EXPECT_EQ(q2, "Qs,d_0.38_l/s") << facts;
  EXPECT_EQ(len1, "True");
  EXPECT_FALSE(dn1.empty());
}

// The section labels of the saved drawing, read by ezdxf, at the drawing's scale (the label
// texts 2.5 mm on paper at the plot scale 1:50, the default: 125 mm in this millimetre drawing) and none on another:
// the boxes of their attribute texts (height by width of the text at ezdxf's font metrics) do not
// meet for two labels at the same height. Before, the labels of sections 13 and 15 (and 16 and 18)
// stood at their midpoints 150 mm apart, their three lines of 125 mm text on one another.
TEST(ExampleOutput, SectionLabelsDoNotPileOnOneAnother) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "from ezdxf import bbox\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "ins = [e for e in d.modelspace().query('INSERT') if e.dxf.layer == 'TEXTE_TW']\n"
      "boxes = []\n"
      "for e in ins:\n"
      "    b = bbox.extents(e.attribs)\n"
      "    boxes.append((e.dxf.insert.z, b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y))\n"
      "    print('height', round(min(a.dxf.height for a in e.attribs), 3))\n"
      "n = 0\n"
      "for i in range(len(boxes)):\n"
      "    for j in range(i):\n"
      "        a, c = boxes[i], boxes[j]\n"
      "        if abs(a[0] - c[0]) < 1e-6 and a[1] < c[3] and c[1] < a[3] and a[2] < c[4] and c[2] < a[4]:\n"
      "            n += 1\n"
      "print('labels', len(boxes), 'overlaps', n)\n"
      "\" '" +
      kOut + "/Haus_Trinkwasser.dxf' 2>&1");
  EXPECT_NE(facts.find("labels 19 overlaps 0"), std::string::npos) << facts;
  std::istringstream in(facts);
  for (std::string word; in >> word;)
    if (word == "height") {
      double h = 0.0;
      in >> h;
      EXPECT_DOUBLE_EQ(h, 125.0) << facts;
    }
}

// The house's circulation, designed: the heater's loop runs through the hot sections 9 (A7 1.30 m),
// 10 (AE 2.95, AF 3.00, C9 1.00 m) and 11 (CF 0.80 m) and back through the circulation, which its
// pump parts into section 22 (D7 0.05, D8 3.00, D9 0.25, DA 1.10 m, the balancing valve, 2.80 m) and
// section 21 (0.35 m, DB 1.80 m), all copper 15 x 1 (DN 12, the circulation's smallest DN; di 13 mm)
// with the drawing's default insulation, the neutral hose of λ 0.035 W/(m·K) at 100 % (20 mm up to
// 22 mm outside: D = 55 mm), outer surface 10 W/(m²·K), ambient 10 °C; valve and pump lose no heat:
//   U = 2π / (ln(55/15)/0.035 + 2/(10·0.055)) = 2π / (37.1231 + 3.6364) = 0.154156 W/(m·K).
// Pipe by pipe from the heater at 60 °C, each pipe losing U·L·(T_in − 10) and cooling by that over
// ṁ·cp, with ṁ = Q·1.001/(5 K · 4185.1 J/(kg·K)) (the allowed 5 K at 60 °C, IAPWS cp), worked to its
// fixed point: Q = 10.020 + 52.532 + 5.882 + 51.998 + 15.075 = 135.507 W, ṁ = 0.0064822 kg/s, the
// return at the heater 55.005 °C. v = ṁ/(ρA) ≈ 0.05 m/s keeps DN 12 (limit 0.5 m/s).
// The only flow path is the worst: its valve, the catalogue's DN 15 balancing valve, stays fully
// open at its largest kv, 2.0 m³/h (its setting curve 0.25 0.5 0.9 1.4 2); its loss at
// V̇ = 0.0064822/984.96·3600 = 0.023693 m³/h (ρ at 56.5 °C, IAPWS) is 10⁵·(ρ/1000)·(V̇/kv)² =
// 13.82 Pa, within section 22's loss. The pump's head is the path's loss, h = Δp/(ρ·g).
TEST(ExampleOutput, CirculationIsDesignedByItsHeatLosses) {
  CStringArray lines;
  ReadUnicodeLines(kOut + "/Bemessung_Trinkwasser.txt", lines);
  if (HasFatalFailure()) return;
  INT_PTR start = -1;
  for (INT_PTR i = 0; i < lines.GetSize() && start < 0; ++i)
    if (lines[i] == L"Zirkulation") start = i;
  ASSERT_GE(start, 0);
  ASSERT_GT(lines.GetSize(), start + 8);
  EXPECT_EQ(lines[start + 1],
            L"Zirkulationsanlage\tTeilstrecke\tMedium\tLänge m\tDN\tdi mm\tQ W\tṁ kg/s\tT ein °C\tT aus °C\tΔp Pa");
  const struct {
    int section;
    const wchar_t* medium;
    double length, heat, inlet, outlet;
  } kSections[] = {{9, L"PWH", 1.3, 10.020, 60.0, 59.631},
                   {10, L"PWH", 6.95, 52.532, 59.631, 57.694},
                   {11, L"PWH", 0.8, 5.882, 57.694, 57.477},
                   {21, L"PWH-C", 2.15, 15.075, 55.561, 55.005},
                   {22, L"PWH-C", 7.2, 51.998, 57.477, 55.561}};
  double losses[std::size(kSections)] = {};
  for (size_t k = 0; k < std::size(kSections); ++k) {
    const auto& e = kSections[k];
    const CString& line = lines[start + 2 + static_cast<INT_PTR>(k)];
    int installation = 0, section = 0, dn = 0;
    wchar_t medium[16] = {};
    double length = 0, di = 0, heat = 0, massFlow = 0, inlet = 0, outlet = 0, loss = 0;
    ASSERT_EQ(std::swscanf(line.GetString(), L"%d\t%d\t%15ls\t%lf\t%d\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf", &installation,
                           &section, medium, &length, &dn, &di, &heat, &massFlow, &inlet, &outlet, &loss),
              11)
        << line.GetString();
    SCOPED_TRACE(afx::EncodeUtf8(line.GetString()));
    EXPECT_EQ(section, e.section);
    EXPECT_EQ(CString(medium), CString(e.medium));
    EXPECT_NEAR(length, e.length, 1e-9);
    EXPECT_EQ(dn, 12);
    EXPECT_NEAR(di, 13.0, 1e-9);
    EXPECT_NEAR(heat, e.heat, e.heat * 0.005);
    EXPECT_NEAR(massFlow, 0.0064822, 0.0064822 * 0.005);
    losses[k] = loss;
    // Temperatures to 0.5 % of the 50 K above the ambient.
    EXPECT_NEAR(inlet, e.inlet, 0.25);
    EXPECT_NEAR(outlet, e.outlet, 0.25);
    EXPECT_GT(loss, 0.0);
  }
  EXPECT_EQ(lines[start + 7],
            L"Zirkulationsanlage\tFließweg\tṁ kg/s\tΔp Pa\tkv soll m3/h\tEinstellung\tkv m3/h\tΔp Ventil Pa\tRest "
            L"Pa\tT Ende °C");
  int installation = 0, path = 0;
  double massFlow = 0, loss = 0, kvSoll = 0, step = 0, kv = 0, valveLoss = 0, rest = -1, end = 0;
  ASSERT_EQ(std::swscanf(lines[start + 8].GetString(), L"%d\t%d\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf", &installation,
                         &path, &massFlow, &loss, &kvSoll, &step, &kv, &valveLoss, &rest, &end),
            10)
      << lines[start + 8].GetString();
  EXPECT_NEAR(massFlow, 0.0064822, 0.0064822 * 0.005);
  // Fully open: required and set kv 2.0 at the curve's last step 5; the loss worked above; the
  // only path is the worst, so nothing is left.
  EXPECT_NEAR(kvSoll, 2.0, 1e-9);
  EXPECT_EQ(step, 5.0);
  EXPECT_NEAR(kv, 2.0, 1e-9);
  EXPECT_NEAR(valveLoss, 13.82, 0.1);
  EXPECT_NEAR(rest, 0.0, 1e-9);
  EXPECT_NEAR(end, 55.005, 0.05);
  // The flow path's loss is the sum of its sections'; the valve's is part of section 22's.
  double sum = 0.0;
  for (double l : losses) sum += l;
  EXPECT_NEAR(loss, sum, 0.2);
  EXPECT_GT(losses[4], 13.82);
  // The pump's head, h = Δp / (ρ·g) at ρ = 983.20 kg/m³ (60 °C), within the listing's 0.01 m.
  ASSERT_GT(lines.GetSize(), start + 10);
  EXPECT_EQ(lines[start + 9], L"Zirkulationsanlage\tPumpe\tFörderhöhe m");
  int pumpNumber = 0;
  double head = -1.0;
  ASSERT_EQ(std::swscanf(lines[start + 10].GetString(), L"%d\t%d\t%lf", &installation, &pumpNumber, &head), 3);
  EXPECT_NEAR(head, loss / (983.20 * 9.81), 0.01);
}

// The summary of results.txt gives the designed circulation: 9.35 m of pipe drawn (shown 9.3, the
// sum lying just below 9.35) and π/4 · (13 mm)² · 9.35 m = 1.241 l; the step is no longer reported
// as missing, and the circulation has its pump.
TEST(ExampleOutput, CirculationLengthAndVolumeInTheResults) {
  CStringArray results;
  ReadUnicodeLines(kOut + "/results.txt", results);
  if (HasFatalFailure()) return;
  EXPECT_EQ(Count(results, L"- Zirkulation    9.3 m"), 1);
  EXPECT_EQ(Count(results, L"- Zirkulation    1.2 l"), 1);
  CStringArray log;
  ReadUnicodeLines(kOut + "/errlog.txt", log);
  for (INT_PTR i = 0; i < log.GetSize(); ++i) {
    EXPECT_LT(log[i].Find(L"nicht verfügbar"), 0) << afx::EncodeUtf8(log[i].GetString());
    EXPECT_LT(log[i].Find(L"Fehlende Dämmung"), 0) << afx::EncodeUtf8(log[i].GetString());
    EXPECT_LT(log[i].Find(L"Fehlende Umwälzpumpe"), 0) << afx::EncodeUtf8(log[i].GetString());
    EXPECT_LT(log[i].Find(L"Fehlende Ventilzuweisung"), 0) << afx::EncodeUtf8(log[i].GetString());
  }
}

// The heating house of the main job, in its own folder: sized with the worst flow path found, its
// result summary written, and the drinking-water reports not mixed with the heating ones. It
// preselects no valves: the worst path's 856.4 Pa of sections and its radiator's default body and
// return fitting fully open, kv 0.5 × 1.5 / √2.5 = 0.4743 at 103.20 / 977.76 m³/h:
// (0.10555 / 0.4743)² × 97776 = 4841 Pa, 5698 Pa in all (HeatingJob.CalculatedByTheModuleObject-
// AgainstHandValues).
TEST(ExampleOutput, HeatingHouseCalculatedInItsOwnFolder) {
  const auto text = [](const std::string& path) {
    CStringArray lines;
    CString all;
    if (vxStrUtil::readStringlistFromFile(CString(path.c_str()), lines))
      for (INT_PTR i = 0; i < lines.GetSize(); ++i) all += lines[i] + L"\n";
    return all;
  };
  const CString sizing = text(kOut + "/Heizung/Bemessung_Heizung.txt");
  EXPECT_NE(sizing.Find(L"FW 2: Verlust 5697.8 Pa, ungünstigster Fließweg"), -1) << sizing.ToUtf8();
  EXPECT_NE(text(kOut + "/Heizung/results.txt").Find(L"Maximaler Druckverlust: 5698 Pa"), -1);
  EXPECT_TRUE(std::filesystem::exists(kOut + "/Heizung/Haus_Heizung.dxf"));
  EXPECT_EQ(text(kOut + "/errlog.txt").Find(L"Heizkörper"), -1);
  EXPECT_EQ(text(kOut + "/results.txt").Find(L"Fließweg für den Abgleich"), -1);
}

// The drainage house of the main job, in its own folder: sized (the house section DN 100 at
// 0.5 cm/m, as DrainageJob.DrainageHouseSized works it out by hand; its stack's main vent DN 100 as
// the stack, the house section vented by it, vent kind 1), its summary written, no report in its
// errlog.txt (before, the stack without a vent gave two errors), the drawing saved, and the
// drinking-water outputs not mixed with the drainage ones.
TEST(ExampleOutput, DrainageHouseSizedInItsOwnFolder) {
  const auto text = [](const std::string& path) {
    CStringArray lines;
    CString all;
    if (vxStrUtil::readStringlistFromFile(CString(path.c_str()), lines))
      for (INT_PTR i = 0; i < lines.GetSize(); ++i) all += lines[i] + L"\n";
    return all;
  };
  const CString sizing = text(kOut + "/Abwasser/Bemessung_Abwasser.txt");
  EXPECT_NE(sizing.Find(L"Anlage 1: Freispiegel, bemessen"), -1) << sizing.ToUtf8();
  EXPECT_NE(sizing.Find(L"Teilstrecke 1: Leitungstyp 4, Medium 17, Lüftungsart 1, DN 100, di 104.6 mm"), -1)
      << sizing.ToUtf8();
  EXPECT_NE(sizing.Find(L"Teilstrecke 26: Leitungstyp 1, Medium 4, Lüftungsart 1, DN 100, di 104.6 mm, Länge 1.50 m"),
            -1)
      << sizing.ToUtf8();
  EXPECT_EQ(text(kOut + "/Abwasser/errlog.txt"), L"");
  // 2 · 11 per flat, the house section and the stack's two (its foot and its 3.0 m).
  EXPECT_NE(text(kOut + "/Abwasser/results.txt").Find(L"25 Teilstrecken"), -1);
  EXPECT_TRUE(std::filesystem::exists(kOut + "/Abwasser/Haus_Abwasser.dxf"));
  EXPECT_FALSE(std::filesystem::exists(kOut + "/Bemessung_Abwasser.txt"));
  EXPECT_EQ(text(kOut + "/errlog.txt").Find(L"Lüftung"), -1);
}

// The example house's room book: each located branch pipe's section under its strand, storey and
// room, as the drawing places them (the kitchen's cold and hot branch and the guest WC downstairs on
// strand 1, the bath's five branches upstairs on strand 2).
TEST(ExampleOutput, SizingListingNamesEachSectionsPlace) {
  CStringArray lines;
  ReadUnicodeLines(kOut + "/Bemessung_Trinkwasser.txt", lines);
  if (HasFatalFailure()) return;
  INT_PTR start = -1;
  for (INT_PTR i = 0; i < lines.GetSize() && start < 0; ++i)
    if (lines[i] == L"Orte") start = i;
  ASSERT_GE(start, 0);
  ASSERT_GT(lines.GetSize(), start + 1);
  EXPECT_EQ(lines[start + 1], L"Anlage\tTeilstrecke\tStrang\tGeschoss\tRaum");
  std::map<std::wstring, int> places;
  for (INT_PTR i = start + 2; i < lines.GetSize() && !lines[i].IsEmpty(); ++i) {
    const std::wstring row = lines[i].GetString();
    const size_t second = row.find(L'\t', row.find(L'\t') + 1);
    ASSERT_NE(second, std::wstring::npos) << CString(row.c_str()).ToUtf8();
    ++places[row.substr(second + 1)];
  }
  const std::map<std::wstring, int> expected = {{L"Strang 1\tErdgeschoss\tKüche", 2},
                                                {L"Strang 1\tErdgeschoss\tGäste-WC", 1},
                                                {L"Strang 2\tObergeschoss\tBad", 5}};
  EXPECT_EQ(places, expected);
}

// The room book in the output folder, read as text lines by python3: the ambient file's root and
// every strand, storey and room of the drawing with the kitchen's texts.
TEST(ExampleOutput, RoomBookIsSavedAsAmbientFile) {
  const std::string path = kOut + "/Umgebungen.amb";
  ASSERT_TRUE(std::filesystem::exists(path));
  const std::string script =
      "import sys\n"
      "raw = open(sys.argv[1], 'rb').read()\n"
      "text = raw.decode('utf-16') if raw[:2] in (b'\\xff\\xfe', b'\\xfe\\xff') else raw.decode('utf-8')\n"
      "for name in ['UMGEBUNG', 'Strang 1', 'Strang 2', 'Erdgeschoss', 'Obergeschoss', 'Küche', 'Gäste-WC', "
      "'Bad', 'Perlator halbjährlich reinigen']:\n"
      "    print(name, name in text)\n";
  const std::string out = Output("/usr/bin/python3 -c \"" + script + "\" '" + path + "'");
  for (const char* name : {"UMGEBUNG", "Strang 1", "Strang 2", "Erdgeschoss", "Obergeschoss", "Küche", "Gäste-WC",
                           "Bad", "Perlator halbjährlich reinigen"})
    EXPECT_NE(out.find(std::string(name) + " True"), std::string::npos) << name << "\n" << out;
}

// The main job's second pass simulates the designed circulation of the house (its settings do not
// ask for it; the pass switches it on for the run): the listing gains the steps, the final norm and
// the flow path's simulated mass flow. With one flow path the pump, whose head the design set to the
// path's loss, drives the design flow again: 0.0064822 kg/s within 1 %, balanced below 100 Pa. The flow path's
// temperature chart is a picture that PIL opens: 800 × 500 pixels with the red course in it.
TEST(ExampleOutput, CirculationSimulatedInASecondPass) {
  CStringArray lines;
  ReadUnicodeLines(kOut + "/Bemessung_Trinkwasser.txt", lines);
  if (HasFatalFailure()) return;
  INT_PTR start = -1;
  for (INT_PTR i = 0; i < lines.GetSize() && start < 0; ++i)
    if (lines[i] == L"Zirkulationssimulation") start = i;
  ASSERT_GE(start, 0);
  ASSERT_GT(lines.GetSize(), start + 4);
  EXPECT_EQ(lines[start + 1], L"Zirkulationsanlage\tSchritte\tNorm Pa\tausgeglichen");
  int installation = 0, steps = 0, path = 0;
  double norm = -1.0, massFlow = 0.0;
  wchar_t balanced[8] = {};
  ASSERT_EQ(std::swscanf(lines[start + 2].GetString(), L"%d\t%d\t%lf\t%7ls", &installation, &steps, &norm, balanced), 4)
      << lines[start + 2].GetString();
  EXPECT_GE(steps, 1);
  EXPECT_GE(norm, 0.0);
  EXPECT_LT(norm, 100.0);
  EXPECT_EQ(CString(balanced), CString(L"ja"));
  EXPECT_EQ(lines[start + 3], L"Zirkulationsanlage\tFließweg\tṁ simuliert kg/s");
  ASSERT_EQ(std::swscanf(lines[start + 4].GetString(), L"%d\t%d\t%lf", &installation, &path, &massFlow), 3);
  EXPECT_NEAR(massFlow, 0.0064822, 0.0064822 * 0.01);
  const std::string png =
      kOut + "/Zirkulation_" + std::to_string(installation) + "_Fliessweg_" + std::to_string(path) + ".png";
  ASSERT_TRUE(std::filesystem::exists(png)) << png;
  const std::string script =
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1]).convert('RGB')\n"
      "red = sum(1 for p in im.getdata() if p[0] > 200 and p[1] < 60 and p[2] < 60)\n"
      "print(im.size[0], im.size[1], red > 20)\n";
  const std::string out = Output("/usr/bin/python3 -c \"" + script + "\" '" + png + "' 2>&1");
  EXPECT_EQ(out, "800 500 True\n") << out;
  // The drawing keeps its own setting: no simulation.
  AcDbDatabase db(false);
  const std::wstring file = afx::NarrowToWide(kOut + "/Haus_Trinkwasser.dxf");
  ASSERT_EQ(db.dxfIn(file.c_str()), Acad::eOk);
  VEXAROVARS vars(&db);
  int simulation = -1;
  EXPECT_NE(vars.get(L"TW_ZIRKSIMULATION", simulation, VST_ANY), 0);
  EXPECT_EQ(simulation, 0);
}
