// Technical-data catalogues: trade codes, the ".tec" reader, lookups by
// number and by block name, and the wildcard patterns.
#include <gtest/gtest.h>

#include "TecTestSupport.h"
#include "corebase/BetaCode.h"
#include "corebase/DllModule.h"
#include "netcommon/NetcommonApp.h"

using namespace tectest;

namespace {

// Checks how technical-data catalogues are located, read and searched. The catalogue tests create
// a TempInstall, write small files into it, fetch the TecUtils object of a module type and then
// compare its record list or its lookups. Files have to be written before the first read that
// finds a record, because the list is kept from then on. The pattern test needs no files and calls
// MatchNamePatterns directly.
const CADWrapper::enModuletype kHeating = CADWrapper::MODULE_HEIZUNG;

// A heating catalogue file with every tag, incomplete records and a
// truncated last line.
const char kSupportFile[] =
    "; comment line\r\n"
    "#HER Hersteller Datei\r\n"
    "#NUM 7\r\n"
    "#BEZ Ventil\r\n"
    "#BEZ zweite Zeile\r\n"
    "#TYP Ventil\r\n"
    "#STP WMZ\r\n"
    "#DIS HT\r\n"
    "#BLK V1*,V2\r\n"
    "#BLK V3\r\n"
    "#BLD VB*\r\n"
    "#DEF VDEF\r\n"
    "#HOE 100\r\n"
    "#R3D v.dwg\r\n"
    "#KOM Kommentar\r\n"
    "#MMD KAT\r\n"
    "#VER 2\r\n"
    "#HER Eigener Hersteller\r\n"
    "#XYZ frei\r\n"
    "#END\r\n"
    "\r\n"
    "#NUM 8\r\n"  // no description: dropped
    "#TYP Pumpe\r\n"
    "#END\r\n"
    "#NUM 9\r\n"
    "#BEZ Pumpe\r\n"
    "#TYP Pumpe\r\n"
    "#GRP Meine Gruppe\r\n"
    "#END\r\n"
    "#NUM 10\r\n"  // no END: dropped, and it lends nothing to 11
    "#BEZ ohne Ende\r\n"
    "#BLK ZEHN*\r\n"
    "#NUM 11\r\n"
    "#BEZ:Elf\r\n"  // any fifth character separates
    "#TYP\tPumpe\r\n"
    "#DIS CO\r\n"
    "#END\r\n"
    "#NUM 12\r\n"
    "#BEZ abgeschnitten\r\n"
    "#EN";  // truncated: the record never ends

// Turns each record into "file:number" in list order, so that one vector comparison covers the
// count, the order and the source file of the records.
std::vector<std::string> Nums(const CTecInfoPtrList& list) {
  std::vector<std::string> nums;
  // For an empty list the head position is null and the loop body never runs. GetNext returns the
  // current record and moves pos on, ending with null after the last one.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const TecInfo* r = list.GetNext(pos);
    nums.push_back(r->fileName.ToUtf8() + ":" + r->num.ToUtf8());
  }
  return nums;
}

}  // namespace

// Covers values 0 to 9, including 0, 6 and 9, which have no trade code. The casts allow values to
// be tested without relying on an enumerator name.
TEST(TecCodes, EveryModuleTypeHasItsCodesAndFolders) {
  TempInstall install("codes");
  struct Case {
    CADWrapper::enModuletype type;
    const wchar_t *trade, *key, *variable, *folder;
  };
  // The columns can't be derived from one another. Type 4 has trade "LU" but key "TEC_KN"; type 8
  // has key "TEC_SPR" but variable "TEC_NUM_SP"; type 7 has trade "KU" but shares key, variable
  // and folder with type 1.
  const Case cases[] = {
      {CADWrapper::enModuletype(1), L"HZ", L"TEC_HZ", L"TEC_NUM_HZ", L"Rodevuze Heating\\"},
      {CADWrapper::enModuletype(2), L"TW", L"TEC_TW", L"TEC_NUM_TW", L"Rodevuze Trinkwasser\\"},
      {CADWrapper::enModuletype(3), L"AW", L"TEC_AW", L"TEC_NUM_AW", L"Rodevuze Abwasser\\"},
      {CADWrapper::enModuletype(4), L"LU", L"TEC_KN", L"TEC_NUM_KN", L"Rodevuze Kanal\\"},
      {CADWrapper::enModuletype(5), L"GS", L"TEC_GAS", L"TEC_NUM_GAS", L"Rodevuze Gas\\"},
      {CADWrapper::enModuletype(6), L"", L"", L"TEC_NUM_", L""},
      {CADWrapper::enModuletype(7), L"KU", L"TEC_HZ", L"TEC_NUM_HZ", L"Rodevuze Heating\\"},
      {CADWrapper::enModuletype(8), L"SP", L"TEC_SPR", L"TEC_NUM_SP", L"Rodevuze Sprinkler\\"},
      {CADWrapper::enModuletype(0), L"", L"", L"TEC_NUM_", L""},
      {CADWrapper::enModuletype(9), L"", L"", L"TEC_NUM_", L""},
  };
  const CString base = CDllModule(netcommon::GetInstanceHandle()).Get(CDllModule::eTradeBase);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TecUtils* tec = TecUtils::getInstance(c.type);
    EXPECT_EQ(tec, TecUtils::getInstance(c.type));
    EXPECT_EQ(tec->getModuleType(), static_cast<int>(c.type));
    EXPECT_EQ(S(GetTradeCode(c.type)), S(CString(c.trade)));
    EXPECT_EQ(S(tec->getTecKey()), S(CString(c.key)));
    EXPECT_EQ(S(CBlockNameMapper::getMapper(c.type)->getTecNumVariable()), S(CString(c.variable)));
    EXPECT_EQ(S(tec->getModuleFolder()), S(CString(c.folder)));
    const CString folder(c.folder);
    // Without a module folder the support folder must be empty too. Plain concatenation would give
    // base + "Support\", a path belonging to no module.
    EXPECT_EQ(S(tec->getSupportFolder()), S(folder.IsEmpty() ? CString() : base + folder + L"Support\\"));
    EXPECT_EQ(S(tec->getUserStandardsFolder()), S(folder.IsEmpty() ? CString() : base + folder + L"User-Standards\\"));
  }
  // Types 1 and 7 in the table show that key and folder can be equal; objects are still kept per
  // module type, not per folder.
  EXPECT_NE(TecUtils::getInstance(CADWrapper::MODULE_HEIZUNG), TecUtils::getInstance(CADWrapper::MODULE_KUEHLUNG));
  EXPECT_TRUE(TecUtils::getInstance(CADWrapper::MODULE_NONE)->getInfoList().IsEmpty());
}

TEST(TecCatalog, ReadsEveryTagAndDropsIncompleteRecords) {
  TempInstall install("tags");
  install.Write("Rodevuze Heating/Support/a.tec", kSupportFile);
  TecUtils* tec = TecUtils::getInstance(kHeating);
  const CTecInfoPtrList& list = tec->getInfoList();
  // Records 8, 10 and 12 are missing, and the file written as "a.tec" is listed in upper case,
  // which matters for the file keys used in lookups.
  ASSERT_EQ(Nums(list), (std::vector<std::string>{"A.TEC:7", "A.TEC:9", "A.TEC:11"}));

  const TecInfo* v = tec->findByName(L"#A.TEC:7");
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->valid);
  // The second "BEZ" line is appended after a CR LF, not taken as a replacement.
  EXPECT_EQ(S(v->bez), S(CString(L"Ventil\r\nzweite Zeile")));
  EXPECT_EQ(v->bezText, v->bez);
  EXPECT_EQ(S(v->typ), S(CString(L"Ventil")));
  EXPECT_EQ(S(v->stp), S(CString(L"WMZ")));
  // "HT" gives 1, which is also the default for this catalogue. Only record 11, where "CO" gives
  // 7, proves that the tag overrides the default.
  EXPECT_EQ(v->discipline, 1);
  // Patterns from both "BLK" lines come first, then the one from "BLD", joined by commas. The
  // "DEF" name is kept apart in defaultBlock.
  EXPECT_EQ(S(v->blocks), S(CString(L"V1*,V2,V3,VB*")));
  EXPECT_EQ(S(v->defaultBlock), S(CString(L"VDEF")));  // "DEF" after "BLK" wins
  // The "HER" line above the first "NUM" applies to the file; the record's own line replaces it.
  EXPECT_EQ(S(v->hersteller), S(CString(L"Eigener Hersteller")));
  // This record has no "GRP" or "SGP" line, so its group number and both texts are derived from
  // its other tags.
  EXPECT_EQ(v->groupNumber, 4);
  EXPECT_EQ(S(v->grpText), S(CString(L"Armatur")));
  EXPECT_EQ(S(v->sgpText), S(CString(L"Wärmemengenzähler")));
  // Every tag but "END"; the first "BEZ" and "BLK" lines only, the last "HER".
  EXPECT_EQ(v->tags.size(), 15u);
  EXPECT_EQ(S(v->tags.at(L"BEZ")), S(CString(L"Ventil")));
  EXPECT_EQ(S(v->tags.at(L"BLK")), S(CString(L"V1*,V2")));
  EXPECT_EQ(S(v->tags.at(L"HER")), S(CString(L"Eigener Hersteller")));
  EXPECT_EQ(S(v->tags.at(L"XYZ")), S(CString(L"frei")));
  // Seven of the fifteen tags appear, in file order. BEZ, BLK, DEF, R3D, KOM, MMD, VER and HER are
  // left out, while the unknown XYZ is shown.
  EXPECT_EQ(S(v->infoText), S(CString(L"NUM:\t7\r\nTYP:\tVentil\r\nSTP:\tWMZ\r\nDIS:\tHT\r\nBLD:\tVB*\r\n"
                                      L"HOE:\t100\r\nXYZ:\tfrei\r\n")));

  const TecInfo* grouped = tec->findByName(L"#A.TEC:9");
  ASSERT_NE(grouped, nullptr);
  EXPECT_EQ(S(grouped->grpText), S(CString(L"Meine Gruppe")));
  EXPECT_EQ(S(grouped->sgpText), S(CString(L"Pumpe")));  // no "SGP": the description
  EXPECT_EQ(grouped->groupNumber, 0);
  EXPECT_EQ(grouped->discipline, 1);  // the catalogue's own module type

  const TecInfo* eleven = tec->findByName(L"#11");
  ASSERT_NE(eleven, nullptr);
  EXPECT_EQ(S(eleven->bez), S(CString(L"Elf")));
  EXPECT_EQ(S(eleven->typ), S(CString(L"Pumpe")));
  EXPECT_EQ(eleven->discipline, 7);
  EXPECT_TRUE(eleven->blocks.IsEmpty());
  // "ZEHN1" would match the pattern "ZEHN*" of the unfinished record 10 if that had leaked into
  // record 11.
  EXPECT_EQ(tec->findByName(L"ZEHN1"), nullptr);
  EXPECT_EQ(tec->findByName(L"#8"), nullptr);
  EXPECT_EQ(tec->findByName(L"#12"), nullptr);
}

TEST(TecCatalog, DeveloperToolsShowEveryTagInTheInfoText) {
  TempInstall install("devtools");
  install.Write("Rodevuze Heating/Support/a.tec", "#NUM 1\n#BEZ Kessel\n#BLK K*\n#KOM Notiz\n#TYP Kessel\n#END\n");
  BetaCode::Add(TecUtils::DeveloperToolsSwitch());
  const TecInfo* k = TecUtils::getInstance(kHeating)->findByName(L"#1");
  // The switch is removed before the assertion, since a failing ASSERT leaves the test at once and
  // would keep it on for later tests. The info text is already stored in the record by then.
  BetaCode::Remove(TecUtils::DeveloperToolsSwitch());
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(S(k->infoText), S(CString(L"NUM:\t1\r\nBEZ:\tKessel\r\nBLK:\tK*\r\nKOM:\tNotiz\r\nTYP:\tKessel\r\n")));
}

TEST(TecCatalog, AManufacturerStaysWithItsRecordAndFile) {
  TempInstall install("hersteller");
  // Support first, then user standards: the first file names a maker in its
  // first record only; the second file names none.
  install.Write("Rodevuze Trinkwasser/Support/a.tec",
                "#NUM 1\n#HER Erster\n#BEZ Eins\n#TYP Pumpe\n#END\n#NUM 2\n#BEZ Zwei\n#TYP Pumpe\n#END\n");
  install.Write("Rodevuze Trinkwasser/User-Standards/b.tec",
                "#HER Dateikopf\n#NUM 3\n#BEZ Drei\n#TYP Pumpe\n#END\n#NUM 4\n#BEZ Vier\n#TYP Pumpe\n#END\n");
  // The two escapes are the UTF-8 bytes of "ü". This file has no "HER" line, so record 5 also
  // shows that the header of b.tec doesn't carry over.
  install.Write("Rodevuze Trinkwasser/User-Standards/c.tec", "#NUM 5\n#BEZ F\xc3\xbcnf\n#TYP Pumpe\n#END\n");
  TecUtils* tec = TecUtils::getInstance(CADWrapper::MODULE_TRINKWASSER);
  const struct {
    const wchar_t* key;
    const wchar_t* maker;
  } cases[] = {{L"#1", L"Erster"}, {L"#2", L""}, {L"#3", L"Dateikopf"}, {L"#4", L"Dateikopf"}, {L"#5", L""}};
  for (const auto& c : cases) {
    const TecInfo* r = tec->findByName(c.key);
    ASSERT_NE(r, nullptr) << CString(c.key).ToUtf8();
    EXPECT_EQ(S(r->hersteller), S(CString(c.maker))) << CString(c.key).ToUtf8();
  }
  // Safe to dereference: the loop has already asserted that "#5" is found.
  EXPECT_EQ(S(tec->findByName(L"#5")->bez), S(CString(L"Fünf")));
}

TEST(TecCatalog, LaterFilesWinForBareNumbersAndFileKeysFindEach) {
  TempInstall install("order");
  install.Write("Rodevuze Heating/Support/a.tec", "#NUM 9\n#BEZ Support\n#TYP Pumpe\n#BLK P1*,V2\n#END\n");
  install.Write("Rodevuze Heating/User-Standards/b.tec", "#NUM 9\n#BEZ Benutzer\n#TYP Pumpe\n#END\n");
  // The doubled escapes put two backslashes into the file, and the path still has to lead to
  // tec/k.tec. "Kinds" names the key of the heating catalogue; the other catalogue names "TEC_TW"
  // and must stay out of the list.
  install.Write("Catalogs/kat/Catalog.info",
                "Catalog { ID = \"KAT\"; Kinds = \"TEC_HZ\"; TecFile_HZ = \"tec\\\\k.tec\"; }\n");
  // The two blanks after 9 survive in the listed number, yet "#9" still finds this record.
  install.Write("Catalogs/kat/tec/k.tec", "#NUM 9  \n#BEZ Katalog\n#TYP Pumpe\n#DEF V2\n#END\n");
  install.Write("Catalogs/other/Catalog.info",
                "Catalog { ID = \"TW\"; Kinds = \"TEC_TW\"; TecFile_TW = \"x.tec\"; }\n");
  install.Write("Catalogs/other/x.tec", "#NUM 1\n#BEZ Fremd\n#TYP Pumpe\n#END\n");

  TecUtils* tec = TecUtils::getInstance(kHeating);
  EXPECT_EQ(Nums(tec->getInfoList()), (std::vector<std::string>{"A.TEC:9", "B.TEC:9", "K.TEC:9  "}));
  // A key with "#" tries the named file first and then the bare number: "#X.TEC:9" names no loaded
  // file, so 9 decides and the last file read wins. "#A.TEC:1" fails both ways, as no loaded
  // record has number 1.
  const struct {
    const wchar_t* key;
    const wchar_t* bez;  // null: none
  } cases[] = {
      {L"9", nullptr},  // not a key: a block name
      {L"#9", L"Katalog"},
      {L"#A.TEC:9", L"Support"},
      {L"#B.TEC:9", L"Benutzer"},
      {L"#K.TEC:9", L"Katalog"},
      {L"#X.TEC:9", L"Katalog"},
      {L"#a.tec:9", L"Katalog"},  // keys are not converted: the bare number decides
      {L"P1X", L"Support"},
      {L"p1x", L"Support"},  // patterns ignore case
      {L"V2", L"Katalog"},   // an equal default block beats an earlier pattern
      {L"", nullptr},
      {L"#A.TEC:1", nullptr},
      {L"UNBEKANNT", nullptr},
  };
  for (const auto& c : cases) {
    const TecInfo* r = tec->findByName(c.key);
    if (!c.bez) {
      EXPECT_EQ(r, nullptr) << CString(c.key).ToUtf8();
    } else {
      ASSERT_NE(r, nullptr) << CString(c.key).ToUtf8();
      EXPECT_EQ(S(r->bez), S(CString(c.bez))) << CString(c.key).ToUtf8();
    }
  }
}

TEST(TecCatalog, AnEmptyCatalogueIsSearchedAgainUntilItFindsRecords) {
  TempInstall install("empty");
  TecUtils* tec = TecUtils::getInstance(CADWrapper::MODULE_GAS);
  // An empty result must not be remembered, or the file written below would never be noticed.
  EXPECT_TRUE(tec->getInfoList().IsEmpty());
  EXPECT_EQ(tec->findByName(L"#1"), nullptr);
  install.Write("Rodevuze Gas/Support/Gas.tec", "#NUM 1\n#BEZ Gaszähler\n#TYP vxGasZaehler\n#END\n");
  ASSERT_EQ(tec->getInfoList().GetCount(), 1);
  install.Write("Rodevuze Gas/Support/more.tec", "#NUM 2\n#BEZ Hahn\n#TYP vxGasHahn\n#END\n");
  EXPECT_EQ(tec->getInfoList().GetCount(), 1);  // loaded once it holds a record
}

TEST(TecPatterns, WildcardsSetsAndMalformedPatterns) {
  // "#" stands for one digit, "?" for one character and "*" for any run, and the whole name must
  // match: "A123" fails "A##" because of the extra digit. The last row makes a matcher that tries
  // every split of the A's very slow, as no "C" ever follows.
  const struct {
    const wchar_t* name;
    const wchar_t* patterns;
    bool match;
  } cases[] = {
      {L"A12", L"A##", true},
      {L"a12", L"A##", true},
      {L"A1", L"A##", false},
      {L"A123", L"A##", false},
      {L"AB2", L"A##", false},
      {L"P1X", L"P#*", true},
      {L"PX1", L"P#*", false},
      {L"WC_3", L"WC_?", true},
      {L"WC_", L"WC_?", false},
      {L"TW_WC", L"X,TW_W*", true},
      {L"TW_WC", L"X,,TW_W*", false},  // an empty field ends the list
      {L"H5", L"H[1-9]", true},
      {L"H0", L"H[1-9]", false},
      {L"HB", L"H[!A]", true},
      {L"HA", L"H[!A]", false},
      {L"H5", L"H[1-9", false},    // unclosed set: nothing, no throw
      {L"H5", L"H[1-9,H#", true},  // the next pattern is still tried
      {L"A.B", L"A.B", true},
      {L"AXB", L"A.B", false},  // a dot is a dot
      {L"WC(1)", L"WC(1)", true},
      {L"WC1", L"WC(1)", false},
      {L"", L"*", false},
      {L"X", L"", false},
      {L"ANYTHING", L"*", true},
      {L"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAB", L"*A*A*A*A*A*A*A*A*A*A*C", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchNamePatterns(c.name, c.patterns), c.match)
        << CString(c.name).ToUtf8() << " ~ " << CString(c.patterns).ToUtf8();
}
