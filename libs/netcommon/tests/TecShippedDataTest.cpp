// The technical-data catalogues and block-name lists that the installation
// ships, and the house drawing of the fixtures against them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "TecTestSupport.h"
#include "afx/app.h"
#include "corebase/SubStr.h"

using namespace tectest;

namespace {

// Reads the shipped data of the installation; writes nothing.
class ShippedData : public ::testing::Test {
 protected:
  void SetUp() override {
    AfxWinInit();
    vxInstall::SetInstallRoot(CString((std::string(VX_DATA_DIR) + "/").c_str()));
    TempInstall::Reset();
  }
  void TearDown() override {
    TempInstall::Reset();
    vxInstall::SetInstallRoot(L"");
  }
};

// The block names of the references in the drawing's model space.
std::set<std::string> InsertedBlocks(const std::string& dxfPath) {
  std::ifstream in(dxfPath);
  std::set<std::string> names;
  std::string code, value;
  bool entities = false, insert = false;
  auto trim = [](std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
  };
  while (std::getline(in, code) && std::getline(in, value)) {
    code = trim(code);
    value = trim(value);
    if (code == "2" && value == "ENTITIES") entities = true;
    if (code == "0" && value == "ENDSEC") entities = false;
    if (code == "0") insert = entities && value == "INSERT";
    if (insert && code == "2") names.insert(value);
  }
  return names;
}

}  // namespace

TEST_F(ShippedData, EveryTradeCatalogueReadsIntoGroupedRecords) {
  const struct {
    CADWrapper::enModuletype type;
    int minimum;
  } trades[] = {{CADWrapper::MODULE_TRINKWASSER, 30},
                {CADWrapper::MODULE_HEIZUNG, 18},
                {CADWrapper::MODULE_KUEHLUNG, 18},
                {CADWrapper::MODULE_ABWASSER, 20},
                {CADWrapper::MODULE_GAS, 16}};
  for (const auto& trade : trades) {
    SCOPED_TRACE(static_cast<int>(trade.type));
    const CTecInfoPtrList& list = TecUtils::getInstance(trade.type)->getInfoList();
    EXPECT_GE(list.GetCount(), trade.minimum);
    std::set<std::wstring> keys;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      const TecInfo* r = list.GetNext(pos);
      SCOPED_TRACE(r->num.ToUtf8());
      EXPECT_TRUE(r->valid);
      EXPECT_TRUE(keys.insert((L"#" + r->fileName + L":" + r->num).GetString()).second) << "number twice";
      EXPECT_FALSE(r->blocks.IsEmpty());  // the modules' reader needs block names
      EXPECT_EQ(S(r->hersteller), "Standard");
      // Every record falls into a group of its trade's table, unless it
      // names its own.
      if (r->tags.count(L"GRP") == 0) {
        EXPECT_GT(r->groupNumber, 0) << r->typ.ToUtf8() << ", " << r->stp.ToUtf8();
        EXPECT_NE(r->sgpText, r->grpText);
      }
    }
  }
}

TEST_F(ShippedData, EveryShippedListEntryNamesARecordOfItsTrade) {
  const CADWrapper::enModuletype types[] = {CADWrapper::MODULE_TRINKWASSER, CADWrapper::MODULE_HEIZUNG,
                                            CADWrapper::MODULE_KUEHLUNG, CADWrapper::MODULE_ABWASSER,
                                            CADWrapper::MODULE_GAS};
  for (CADWrapper::enModuletype type : types) {
    DrawingWrapper cad;
    CadScope scope(&cad);
    CBlockNameMapper* mapper = CBlockNameMapper::getMapper(type);
    mapper->loadFiles();
    ASSERT_FALSE(mapper->getShippedMap().empty()) << GetTradeCode(type).ToUtf8();
    for (const auto& [name, value] : mapper->getShippedMap()) {
      const TecInfo* r = TecUtils::getInstance(type)->findByName(value);
      ASSERT_NE(r, nullptr) << name.ToUtf8() << " -> " << value.ToUtf8();
      EXPECT_EQ(r->discipline, static_cast<int>(type)) << name.ToUtf8();
    }
  }
}

TEST_F(ShippedData, TheHouseDrawingsBlocksAreKnownToTheDrinkingWaterList) {
  const std::set<std::string> blocks = InsertedBlocks((std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf"));
  ASSERT_FALSE(blocks.empty());
  // Block name -> kind of component it must become.
  const struct {
    const char* block;
    const wchar_t* typ;
    const wchar_t* stp;
  } expected[] = {
      {"TW_HAUSANSCHLUSS", L"Hausanschluss", L""},
      {"TW_WASSERZAEHLER", L"Zähler", L""},
      {"TW_RUECKFLUSSVERHINDERER", L"vxRueckfluss", L""},
      {"TW_ABSPERRVENTIL", L"vXAbsperrventil", L""},
      {"FIT_T90", L"T-Stück", L""},
      {"TW_SPEICHER", L"Wassererwärmer", L""},
      {"TW_SPUELE", L"Verbraucher", L"SP"},
      {"TW_WC", L"Verbraucher", L"WC"},
      {"TW_WASCHTISCH", L"Verbraucher", L"WT"},
      {"TW_DUSCHE", L"Verbraucher", L"DU"},
  };
  DrawingWrapper cad;
  CadScope scope(&cad);
  int handle = 0x100;
  for (const auto& e : expected) {
    EXPECT_EQ(blocks.count(e.block), 1u) << e.block << " is not in the drawing";
    CString h;
    h.Format(L"%X", handle++);
    cad.Block(h, CString(e.block));
    const CString value = CBlockNameMapper::getInsertNameOrTecId(CADWrapper::MODULE_TRINKWASSER, h);
    EXPECT_EQ(S(value.Left(10)), "#1988.TEC:") << e.block;  // from the shipped list
    const TecInfo* r = TecUtils::getInstance(CADWrapper::MODULE_TRINKWASSER)->findByName(value);
    ASSERT_NE(r, nullptr) << e.block;
    EXPECT_EQ(S(r->typ), S(e.typ)) << e.block;
    EXPECT_EQ(S(r->stp), S(e.stp)) << e.block;
    // The record's own patterns know the name too.
    EXPECT_EQ(TecUtils::getInstance(CADWrapper::MODULE_TRINKWASSER)->findByName(CString(e.block)), r) << e.block;
  }
  // Every component block of the drawing is covered (the connection
  // sub-blocks P1, P2 ... are parts of the components).
  for (const std::string& block : blocks) {
    if (block.size() == 2 && block[0] == 'P') continue;
    EXPECT_TRUE(std::any_of(std::begin(expected), std::end(expected), [&](const auto& e) { return block == e.block; }))
        << block;
  }
}

// The drinking-water technical data is one file in the built installation root: the module's
// sizing reads it from "Support/potablenet/", the batch jobs through the trade's catalogue from
// "Rodevuze Trinkwasser/Support/". A value changed in the one is what the other reads.
TEST(InstallationRoot, DrinkingWaterTechnicalDataIsOneFileForEveryReader) {
  const fs::path built = fs::path(MATDB_BUILT_DIR).parent_path();
  const fs::path trade = "Rodevuze Trinkwasser/Support/1988.tec";
  const fs::path module = "Support/potablenet/1988.tec";
  ASSERT_TRUE(fs::exists(built / trade)) << built;
  EXPECT_TRUE(fs::equivalent(built / trade, built / module));

  // A copy of the two folders as the installation copies them (links kept).
  TempInstall root("shared1988");
  for (const char* folder : {"Rodevuze Trinkwasser", "Support/potablenet"}) {
    fs::create_directories(root.root() / folder);
    fs::copy(built / folder, root.root() / folder, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
  std::string bytes;
  {
    std::ifstream in(root.root() / module, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The house connection 101: 4.0 bar, changed to 3.5 bar through the sizing's path.
  const std::string before =
      "#NUM 101\r\n#BEZ Hausanschluss\r\n#TYP Hausanschluss\r\n#BLK TW_HAUSANSCHLUSS*,HAUSANSCHLUSS*\r\n#PVS 4.0\r\n";
  const size_t at = bytes.find(before);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at + before.size() - 5, 3, "3.5");
  {
    std::ofstream out(root.root() / module, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  TempInstall::Reset();
  const TecInfo* r = TecUtils::getInstance(CADWrapper::MODULE_TRINKWASSER)->findByName(L"#1988.TEC:101");
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->tags.count(L"PVS"), 1u);
  EXPECT_EQ(S(r->tags.at(L"PVS")), "3.5");
}
