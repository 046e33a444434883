// The gas technical-data store: the entry rules of the framework's one reader (file defaults,
// required tags, nested "#NUM", files without entries), the key forms and the cached misses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <afx/path.h>
#include <afx/ui/driver.h>

#include "netframework/vxNetTecManager.h"

namespace {

namespace fs = std::filesystem;

class RecordingDriver : public CBatchDriver {
 public:
  int MessageBox(HWND, const CString& text, const CString&, UINT) override {
    texts.push_back(text);
    return IDOK;
  }
  std::vector<CString> texts;
};

class GasTecStore : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_root = fs::path(::testing::TempDir()) / ("gastec_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(m_root);
    fs::create_directories(m_root / "Data");
    fs::create_directories(m_root / "Bilder");
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
  }
  void TearDown() override {
    m_scope.reset();
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }
  fs::path write(const std::string& relative, const std::string& text) {
    const fs::path path = m_root / relative;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static CString Win(const fs::path& path) { return AfxWindowsPath(path.string()); }
  vxNetTecManager::Setup setup() const {
    vxNetTecManager::Setup s;
    s.dataFolder = Win(m_root / "Data") + L"\\";
    s.imageFolder = Win(m_root / "Bilder") + L"\\";
    s.netCode = L"GAS";
    s.entryRules = true;
    return s;
  }
  // Reads one file by the entry rules.
  static bool read(const fs::path&, vxNetTecFile& file, CStringArray& messages) {
    file.setEntryRules(true);
    return file.readFile(&messages);
  }

  RecordingDriver driver;
  fs::path m_root;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
};

const char kGasFile[] =
    "#HER Gaswerk:Zusatz\r\n"
    "#MMD GASKAT\r\n"
    "#NUM 10\r\n"
    "#TYP vxGasHahn\r\n"
    "#BLK GH_*,HAHN(1+2)\r\n"
    "#BEZ Kugelhahn  \r\n"
    "#DEF GHDEF\r\n"
    "#DMW 1\r\n"
    "#ZETA 1.5   \r\n"
    "#END\r\n"
    "#NUM 20\r\n"
    "#TYP vxGasZaehler\r\n"
    "#BLK GZ_*\r\n"
    "#BEZ Zähler\r\n"
    "#MMT ZAEHLER\r\n"
    "#HER Andere\r\n"
    "#END\r\n"
    "#NUM 30\r\n"
    "#TYP vxGasTAE\r\n"
    "#BEZ ohne Blockname\r\n"
    "#END\r\n"
    "#NUM 40\r\n"
    "#TYP vxGasTAE\r\n"
    "#BLK TAE_[AB\r\n"
    "#BEZ kaputtes Muster\r\n"
    "#END\r\n";

}  // namespace

TEST_F(GasTecStore, EntriesTakeFileDefaultsAndInvalidOnesAreReported) {
  const fs::path path = write("Data/gas.tec", kGasFile);
  vxNetTecFile file(L"gas.tec", Win(path), nullptr);
  CStringArray messages;
  ASSERT_TRUE(read(path, file, messages));
  ASSERT_EQ(file.getTecDataCount(), 2);
  const vxNetTecData* hahn = file.getTecData(0);
  EXPECT_EQ(hahn->getNumber(), L"10");
  EXPECT_EQ(hahn->getTypeText(), L"vxGasHahn");       // kept without a type number
  EXPECT_EQ(hahn->getBezeichnung(), L"Kugelhahn  ");  // "#BEZ" is not trimmed
  EXPECT_EQ(hahn->getMmtKey(), L"Kugelhahn  ");       // "#MMT" from "#BEZ"
  EXPECT_EQ(hahn->findRow(L"#HER")->getRawValue(), L"Gaswerk");
  EXPECT_EQ(hahn->getCatalogKey(), L"GASKAT");
  EXPECT_EQ(hahn->findRow(L"#ZETA")->getRawValue(), L"1.5");
  const vxNetTecData* zaehler = file.getTecData(1);
  EXPECT_EQ(zaehler->getMmtKey(), L"ZAEHLER");
  EXPECT_EQ(zaehler->findRow(L"#HER")->getRawValue(), L"Andere");
  // The entry without "#BLK" and the one whose pattern does not parse are dropped, each named.
  ASSERT_EQ(messages.GetSize(), 2);
  EXPECT_NE(messages[0].Find(L" - Fehler bei Element 30"), -1) << CStringA(messages[0]).GetString();
  EXPECT_NE(messages[1].Find(L" - Fehler bei Element 40"), -1);
  EXPECT_EQ(messages[0].Find(L"TEC-Datei "), 0);
}

TEST_F(GasTecStore, NestedNumberEndsTheFileWithItsLine) {
  const fs::path path = write("Data/nested.tec",
                              "#NUM 1\r\n#TYP vxGasHahn\r\n#BLK A*\r\n#BEZ Eins\r\n#END\r\n"
                              "#NUM 2\r\n#TYP vxGasHahn\r\n#NUM 3\r\n#BLK B*\r\n#BEZ Drei\r\n#END\r\n");
  vxNetTecFile file(L"nested.tec", Win(path), nullptr);
  CStringArray messages;
  EXPECT_FALSE(read(path, file, messages));
  ASSERT_EQ(messages.GetSize(), 1);
  EXPECT_NE(messages[0].Find(L"Fehler in Zeile 8"), -1) << CStringA(messages[0]).GetString();
  // A line of a megabyte is read as one value.
  const std::string longLine =
      "#NUM 1\r\n#TYP vxGasHahn\r\n#BLK A*\r\n#BEZ " + std::string(1 << 20, 'x') + "\r\n#END\r\n";
  const fs::path big = write("Data/big.tec", longLine);
  vxNetTecFile bigFile(L"big.tec", Win(big), nullptr);
  CStringArray none;
  ASSERT_TRUE(read(big, bigFile, none));
  EXPECT_EQ(bigFile.getTecData(0)->getBezeichnung().GetLength(), 1 << 20);
}

TEST_F(GasTecStore, KeysCachedMissesAndListedFiles) {
  write("Data/gas.tec", kGasFile);
  write("Data/second.tec", "#NUM 10\r\n#TYP vxGasSchieber\r\n#BLK GS_*\r\n#BEZ Schieber\r\n#END\r\n");
  write("Bilder/invalid.tec", "#NUM 1\r\n#TYP vxGasHahn\r\n#BEZ ohne Block\r\n#END\r\n");
  vxNetTecManager store(setup());
  ASSERT_TRUE(store.loadFiles());
  // The file of only invalid entries is not listed; its message is shown.
  ASSERT_EQ(store.getFileCount(), 2);
  EXPECT_EQ(store.findTecFile(L"invalid.tec"), nullptr);
  ASSERT_FALSE(driver.texts.empty());
  EXPECT_NE(driver.texts.back().Find(L"Fehler bei Element 1"), -1);

  struct Case {
    const wchar_t* key;
    const wchar_t* bez;  // null: not found
  };
  const Case cases[] = {
      {L"GHDEF", L"Kugelhahn  "},      // "#DEF" compared whole
      {L"ghdef", L"Kugelhahn  "},      // case ignored
      {L"GHDEFX", nullptr},            // not a pattern
      {L"gh_12", L"Kugelhahn  "},      // block pattern, upper-cased
      {L"HAHN(1+2)", L"Kugelhahn  "},  // "+" and "(" literal
      {L"HAHN(11112)", nullptr},
      {L"GS_3", L"Schieber"},
      {L"#SECOND.TEC:10", L"Schieber"},  // the file's name and the number
      {L"#GAS.TEC:20", L"Zähler"},
      {L"#10", nullptr},
      {L"#GAS.TEC:99", nullptr},
  };
  for (const Case& c : cases) {
    vxNetTecData* found = store.findTecData(c.key);
    if (!c.bez) {
      EXPECT_EQ(found, nullptr) << CStringA(c.key).GetString();
      continue;
    }
    ASSERT_NE(found, nullptr) << CStringA(c.key).GetString();
    EXPECT_EQ(found->getBezeichnung(), CString(c.bez)) << CStringA(c.key).GetString();
  }
  // ":number" ending the key: the entry of the first file in search order that has the number.
  EXPECT_EQ(store.findTecData(L"#IRGENDWO:10"), store.getFile(0)->findNumber(L"10"));
  // A miss is kept: a file added later is not searched for that name.
  EXPECT_EQ(store.findTecData(L"NEU_1"), nullptr);
  vxNetTecFile* second = store.findTecFile(L"second.tec");
  ASSERT_NE(second, nullptr);
  write("Data/second.tec", "#NUM 10\r\n#TYP vxGasSchieber\r\n#BLK NEU_*\r\n#BEZ Neu\r\n#END\r\n");
  ASSERT_TRUE(second->readFile());
  EXPECT_EQ(store.findTecData(L"NEU_1"), nullptr);
  store.clear();
  ASSERT_TRUE(store.loadFiles());
  EXPECT_NE(store.findTecData(L"NEU_1"), nullptr);
}

TEST_F(GasTecStore, NoFileAtAll) {
  vxNetTecManager store(setup());
  EXPECT_FALSE(store.loadFiles());
  ASSERT_EQ(driver.texts.size(), 1u);
  EXPECT_EQ(driver.texts[0], L"Es konnten keine TEC-Dateien gefunden werden!");
}
