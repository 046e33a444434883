// The catalogue list of an edition with catalogues of its own: the country
// catalogue is the default whatever the order, and the regions "DEU" and
// "OES" add no suffix to the country key.
#include <matdb/matdb.h>

#include <fstream>

#include "PotableHostFixture.h"

namespace {

namespace fs = std::filesystem;

// A drawing that names no project catalogue: the edition's default applies.
class CatalogListTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    m_root = tempDir() / "installation";
    fs::create_directories(m_root / "Matdb");
    for (const char* name : {"USER", "KALDR_BER_CHE", "KALDR_BER_X", "KALDR_BER"})
      fs::copy_file(fs::path(MATDB_BUILT_DIR) / "NORMROHR.mmd", m_root / "Matdb" / (std::string(name) + ".mmd"));
    ASSERT_EQ(matdbSetFolders(CString((m_root / "Matdb").c_str()), CString((m_root / "Matdb").c_str())), MATDB_OK);
    catalog("a", "RN_USER", "USER", 1);
    catalog("b", "KALDR_BER_CHE", "KALDR_BER_CHE", 2);
    catalog("c", "KALDR_BER_X", "KALDR_BER_X", 3);
    catalog("d", "ANDERE", "KALDR_BER", 4);
    // The shipped valve catalogue: the module reads it at its first start in the process, which
    // may be this test's.
    fs::create_directories(m_root / "Support");
    fs::copy(fs::path(VX_DATA_DIR) / "Support" / "Armaturen", m_root / "Support" / "Armaturen",
             fs::copy_options::recursive);
    vxInstall::SetInstallRoot(AfxWindowsPath(m_root.string() + "/"));
    vxCatalogManager::release();
    m_edition = CLocalizer::instance()->GetEditionName();
    m_version = CLocalizer::instance()->GetVersionName();
    m_region = CLocalizer::instance()->GetMyRegionsToken();
    CLocalizer::instance()->SetEditionData(L"KALCAD", L"21.0.0");
  }
  void TearDown() override {
    vxInstall::SetInstallRoot(L"");
    vxCatalogManager::release();
    CLocalizer::instance()->changeRegionTo(m_region);
    CLocalizer::instance()->SetEditionData(m_edition, m_version);
    PotableHostFixture::TearDown();
    matdbSetFolders(CString(MATDB_BUILT_DIR), CString(MATDB_BUILT_DIR));
  }
  void catalog(const char* folder, const char* id, const char* mmd, int order) {
    fs::create_directories(m_root / "Catalogs" / folder);
    std::ofstream(m_root / "Catalogs" / folder / "Catalog.info")
        << "Catalog {\n ID = \"" << id << "\"; Order = \"" << order << "\"; Kinds = \"RS_TW\"; MMD_RS_TW = \"" << mmd
        << "\";\n}\n";
  }
  fs::path m_root;
  CString m_edition, m_version, m_region;  // the process's own, put back after the test
};

TEST_F(CatalogListTest, CountryCatalogueIsTheDefaultOfTheEdition) {
  struct Case {
    const wchar_t* region;
    const wchar_t* defaultId;
  };
  // CHE: country key "KALDR_BER_CHE", listed first and kept as the default;
  // X: "KALDR_BER_X", listed last; DEU and OES: no suffix, the last edition
  // catalogue listed wins.
  const Case cases[] = {
      {L"CHE", L"KALDR_BER_CHE"}, {L"X", L"KALDR_BER_X"}, {L"DEU", L"KALDR_BER_X"}, {L"OES", L"KALDR_BER_X"}};
  for (const Case& c : cases) {
    ResetModuleForTest();
    CLocalizer::instance()->changeRegionTo(c.region);
    initialise();
    const CatalogEntryArray& list = GetCatalogEntries();
    ASSERT_EQ(list.GetSize(), 3) << CString(c.region).GetString();
    EXPECT_EQ(list[0].name, CString(L"Benutzerdefiniert"));
    EXPECT_EQ(list[1].id, CString(L"KALDR_BER_CHE"));
    EXPECT_EQ(list[2].id, CString(L"KALDR_BER_X"));
    EXPECT_EQ(GetDefaultCatalogEntry().id, CString(c.defaultId)) << CString(c.region).GetString();
    EXPECT_EQ(settings().catalogueKey, GetDefaultCatalogEntry().folder);
    EXPECT_EQ(settings().catalogueName, CString(L"Normrohre"));
  }
}

}  // namespace
