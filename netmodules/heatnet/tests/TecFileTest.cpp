// The module's technical data read by the framework's reader with the heating hooks: the shipped
// file, the block names of the block-name list against its records, and the flag of three-way
// valves and differential-pressure controllers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "afx/path.h"
#include "afx/textfile.h"
#include "heatnet/TypeCodes.h"
#include "netframework/vxNetTecManager.h"
#include "netmodel/HzStrangausgang.h"

namespace {

namespace fs = std::filesystem;

// The shipped file: every record is kept with a heating type; every block name of the
// block-name list names a record of it whose block patterns take that name.
TEST(HzTecFile, ShippedFileAndBlockNames) {
  const std::string tec = std::string(VX_DATA_DIR) + "/Support/heatnet/Heizung.tec";
  // The module's store reads its support folder's copy of the heating folder's file.
  const auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(bytes(tec), bytes(std::string(VX_DATA_DIR) + "/Rodevuze Heating/Support/Heizung.tec"));
  vxNetTecFile file(L"Heizung", AfxWindowsPath(tec), HzTypeCodeFromName, HzTecTypeFlag);
  CStringArray faults;
  ASSERT_TRUE(file.readFile(&faults));
  EXPECT_EQ(faults.GetSize(), 0);
  // Its 28 records ("#NUM 101" to "#NUM 802", the reducer 703, the heat pump 103 and the
  // fresh-water station 605 among them), all of a known type.
  ASSERT_EQ(file.getTecDataCount(), 28);
  for (int i = 0; i < file.getTecDataCount(); ++i) EXPECT_NE(file.getTecData(i)->getType(), 0) << i;
  // The blocks a drawn riser scheme inserts, each taken by the record of its kind.
  const struct {
    const wchar_t* block;
    const wchar_t* number;
  } drawn[] = {{L"X_KESSELKomponente_V", L"101"},
               {L"V_HK_0600_1200_100_HGU", L"201"},
               {L"FBHVVL06", L"204"},
               {L"H_701", L"302"},
               {L"H_701_Inline", L"302"},
               {L"H_STRV", L"303"},
               {L"H_731", L"305"},
               {L"H_MIXERVALVE_Armatur", L"308"},
               {L"H_PUMP2", L"401"},
               {L"X_WP", L"103"},
               {L"H_PUFFERSPEICHER", L"603"},
               {L"X_FWS", L"605"},
               {L"WOST_FBH", L"604"},
               {L"FIT_T", L"701"},
               {L"FIT_T60", L"701"},
               {L"FIT_R90", L"702"},
               {L"FIT_R15", L"702"},
               {L"HZ_STRANGEINGANG", L"801"},
               {L"HZ_STRANGAUSGANG", L"802"}};
  for (const auto& d : drawn) {
    const vxNetTecData* record = file.findNumber(d.number);
    ASSERT_NE(record, nullptr) << d.number;
    EXPECT_TRUE(MatchesWildcardList(d.block, record->getBlockPatterns())) << d.block;
    for (int i = 0; i < file.getTecDataCount(); ++i)
      if (file.getTecData(i) != record) {
        EXPECT_FALSE(MatchesWildcardList(d.block, file.getTecData(i)->getBlockPatterns())) << d.block << " " << i;
      }
  }

  CString list;
  ASSERT_TRUE(afx::ReadTextFile(
      AfxWindowsPath(std::string(VX_DATA_DIR) + "/Support/netcommon/BlockNameMapper/ComponentNames_HZ.csv"), list));
  int names = 0;
  for (int start = 0; start < list.GetLength();) {
    int end = list.Find(L'\n', start);
    if (end < 0) end = list.GetLength();
    CString line = list.Mid(start, end - start);
    start = end + 1;
    line.Trim();
    const int semicolon = line.Find(L';');
    if (line.IsEmpty() || semicolon < 0) continue;
    const CString block = line.Left(semicolon);
    const CString reference = line.Mid(semicolon + 1);
    ASSERT_EQ(reference.Left(13).MakeUpper(), L"#HEIZUNG.TEC:") << line.GetString();
    const vxNetTecData* record = file.findNumber(reference.Mid(13));
    ASSERT_NE(record, nullptr) << line.GetString();
    EXPECT_TRUE(MatchesWildcardList(block, record->getBlockPatterns())) << line.GetString();
    ++names;
  }
  EXPECT_EQ(names, 17);
}

// A drawn floor-heating manifold ("FBHVVL<circuits>") is the sub-network outlet of kind manifold that
// ends its pipe section (supply in, return out), not a radiator.
TEST(HzTecFile, FloorHeatingManifoldIsASectionEndingOutlet) {
  const std::string tec = std::string(VX_DATA_DIR) + "/Support/heatnet/Heizung.tec";
  vxNetTecFile file(L"Heizung", AfxWindowsPath(tec), HzTypeCodeFromName, HzTecTypeFlag);
  ASSERT_TRUE(file.readFile(nullptr));
  vxNetTecData* record = file.findNumber(L"204");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getType(), HZ_STRANGAUSGANG);
  HzStrangausgang manifold{CString()};
  EXPECT_FALSE(manifold.isLinked());
  ASSERT_TRUE(manifold.setTecData(record));
  EXPECT_EQ(manifold.getSubType(), HZ_AUSGANG_FBH_VERTEILER);
  EXPECT_TRUE(manifold.isLinked());
  // No design values of its own: they come with the manifold's record.
  EXPECT_EQ(manifold.heizwerte.auslegungsleistung, 0.0);
  EXPECT_EQ(manifold.heizwerte.massenstrom, 0.0);
  // A plain sub-network end keeps no section break of its own.
  HzStrangausgang end{CString()};
  ASSERT_TRUE(end.setTecData(file.findNumber(L"802")));
  EXPECT_EQ(end.getSubType(), HZ_AUSGANG_TEILNETZENDE);
  EXPECT_FALSE(end.isLinked());
}

// The manifold's 224-byte record as a drawn scheme puts it on the block: heat rate, mass flow and
// value mode 1 (loss given); without a mass flow the heat rate is taken, so that the module works
// the mass flow out of the circuits' heat rate at the section's temperatures.
TEST(HzTecFile, ManifoldRecordOfTheScheme) {
  const struct {
    double heat, mass;
    int32_t mode;
  } cases[] = {{2500.0, 143.3, CHzAuslegungswerte::kDruckverlust | CHzAuslegungswerte::kMassenstrom},
               {2500.0, 0.0, CHzAuslegungswerte::kDruckverlust | CHzAuslegungswerte::kLeistung}};
  for (const auto& c : cases) {
    unsigned char bytes[224] = {};
    const double loss = 1250.0, volume = 4.5;
    const int32_t mode = 1, circuits = 6, connections = 12;
    std::memcpy(bytes + 0, &c.heat, 8);
    std::memcpy(bytes + 8, &c.mass, 8);
    std::memcpy(bytes + 24, &loss, 8);
    std::memcpy(bytes + 40, &mode, 4);
    std::memcpy(bytes + 97, "FBH Bad", 7);
    std::memcpy(bytes + 200, &volume, 8);
    std::memcpy(bytes + 208, &circuits, 4);
    std::memcpy(bytes + 216, &connections, 4);
    HzStrangausgangLegacyValues v;
    ASSERT_TRUE(ParseHzStrangausgangLegacyRecord(bytes, sizeof bytes, v));
    EXPECT_EQ(v.werte.auslegungsleistung, 2500.0);
    EXPECT_EQ(v.werte.massenstrom, c.mass);
    EXPECT_EQ(v.werte.druckverlust, 1250.0);
    EXPECT_EQ(v.werte.wertModus, c.mode) << c.mass;
    EXPECT_EQ(v.name, L"FBH Bad");
    EXPECT_EQ(v.wasservolumen, 4.5);
    EXPECT_EQ(v.anzahlHeizkreise, 6);
    EXPECT_EQ(v.anzahlAnschluesse, 12);
  }
}

TEST(HzTecFile, ThreeWayValveAndControllerFlags) {
  const fs::path path = fs::path(::testing::TempDir()) / ("hztec_" + std::to_string(::getpid()) + ".tec");
  std::ofstream(path, std::ios::binary)
      << "#NUM 1\r\n#BEZ Mischer\r\n#TYP Mischer abzweig\r\n#BLK M1\r\n#END\r\n"
         "#NUM 2\r\n#BEZ Mischer\r\n#TYP Mischer\r\n#BLK M2\r\n#END\r\n"
         "#NUM 3\r\n#BEZ Regler\r\n#TYP Differenzdruckregler geber\r\n#BLK D1\r\n#END\r\n"
         "#NUM 4\r\n#BEZ Regler\r\n#TYP Differenzdruckregler Geber\r\n#BLK D2\r\n#END\r\n"
         "#NUM 5\r\n#BEZ Pumpe\r\n#TYP Pumpe abzweig\r\n#BLK P1\r\n#END\r\n";
  vxNetTecFile file(L"flags", AfxWindowsPath(path.string()), HzTypeCodeFromName, HzTecTypeFlag);
  ASSERT_TRUE(file.readFile(nullptr));
  fs::remove(path);
  const struct {
    const wchar_t* number;
    int type;
    bool flag;
    bool typeRow;
  } cases[] = {{L"1", 212, true, false},
               {L"2", 212, false, false},
               {L"3", 213, true, false},
               // The search keeps the case: "Geber" is no "geber".
               {L"4", 213, false, false},
               // Other types keep their row and have no flag.
               {L"5", 201, false, true}};
  ASSERT_EQ(file.getTecDataCount(), 5);
  for (const auto& c : cases) {
    const vxNetTecData* record = file.findNumber(c.number);
    ASSERT_NE(record, nullptr) << c.number;
    EXPECT_EQ(record->getType(), c.type) << c.number;
    EXPECT_EQ(record->getTypeFlag(), c.flag) << c.number;
    EXPECT_EQ(record->findRow(L"#TYP") != nullptr, c.typeRow) << c.number;
  }
}

// Broken heating data through the heating hooks: a record still open at the end of the file and
// one without a block are named as faults, a record of a type the module does not know is left
// out without a fault, a 10 MB line is read as any line, an "#END" with no record open is
// passed over.
TEST(HzTecFile, BrokenRecordsNamedUnknownTypesLeftOut) {
  const fs::path path = fs::path(::testing::TempDir()) / ("hztec_broken_" + std::to_string(::getpid()) + ".tec");
  const std::string huge(10 * 1024 * 1024, 'x');
  std::ofstream(path, std::ios::binary) << "#END\r\n"
                                           "#NUM 1\r\n#BEZ Pumpe\r\n#TYP Pumpe\r\n#BLK P1\r\n#END\r\n"
                                           "#NUM 2\r\n#BEZ Gummibaum\r\n#TYP Gummibaum\r\n#BLK G1\r\n#END\r\n"
                                           "#NUM 3\r\n#BEZ Kessel\r\n#TYP Kessel\r\n#END\r\n"
                                           "#NUM 4\r\n#BEZ "
                                        << huge
                                        << "\r\n#TYP Verbraucher\r\n#BLK H1\r\n#END\r\n"
                                           "#NUM 5\r\n#BEZ Ventil\r\n#TYP Ventil\r\n#BLK V1\r\n";
  vxNetTecFile file(L"broken", AfxWindowsPath(path.string()), HzTypeCodeFromName, HzTecTypeFlag);
  CStringArray faults;
  ASSERT_TRUE(file.readFile(&faults));
  fs::remove(path);
  ASSERT_EQ(faults.GetSize(), 3);
  EXPECT_EQ(faults[0], L"#NUM 3");
  EXPECT_EQ(faults[1], L"#NUM 5");
  EXPECT_EQ(faults[2], L"die Datei endet im Datensatz (kein #END)");  // record 5 is open at the end
  ASSERT_EQ(file.getTecDataCount(), 2);
  EXPECT_EQ(file.getTecData(0)->getNumber(), L"1");
  EXPECT_EQ(file.getTecData(0)->getType(), HZ_PUMPE);
  EXPECT_EQ(file.getTecData(1)->getNumber(), L"4");
  EXPECT_EQ(file.getTecData(1)->getType(), HZ_HEIZKOERPER);
  EXPECT_EQ(file.getTecData(1)->getBezeichnung().GetLength(), static_cast<int>(huge.size()));
}

}  // namespace
