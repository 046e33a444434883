// Catalogues of an installation listed by kind, in order, with their files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "coreext/CatalogManager.h"
#include "corebase/InstallRoot.h"

namespace fs = std::filesystem;

namespace {

class CatalogManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = fs::temp_directory_path() / ("vx_coreext_" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    fs::create_directories(m_root / "Catalogs");
    vxInstall::SetInstallRoot(CString((m_root.string() + "/").c_str()));
    vxCatalogManager::release();
  }
  void TearDown() override {
    vxCatalogManager::release();
    vxInstall::SetInstallRoot(L"");
    fs::remove_all(m_root);
  }
  void Catalog(const fs::path& folder, const std::string& body) {
    fs::create_directories(folder);
    std::ofstream(folder / "Catalog.info") << "Catalog {\n" << body << "}\n";
  }
  static std::vector<std::string> Ids(const vxCatalogInfoList& list) {
    std::vector<std::string> ids;
    for (POSITION pos = list.GetHeadPosition(); pos;) ids.push_back(list.GetNext(pos)->getStrID().ToUtf8());
    return ids;
  }
  fs::path m_root;
};

}  // namespace

TEST_F(CatalogManagerTest, ListsTheCataloguesOfAKindInOrderWithTheirFiles) {
  Catalog(m_root / "Catalogs" / "zeta", "ID = \"ZETA\"; Kinds = \"TEC_TW:RS_TW\"; TecFile_TW = \"Tec\\\\z.tec\";\n");
  Catalog(m_root / "Catalogs" / "alpha", "ID = \"ALPHA\"; DisplayName = \"Alpha GmbH\"; Kinds = \"TEC_TW\";\n");
  Catalog(m_root / "Catalogs" / "first",
          "ID = \"FIRST\"; Order = \"-1\"; Kinds = \"TEC_HZ\"; MMD_TEC_HZ = \"FMMD\";\n");
  Catalog(m_root / "Catalogs" / "dup", "ID = \"alpha\"; Kinds = \"TEC_TW\";\n");  // same id: kept once
  fs::create_directories(m_root / "Catalogs" / "broken");
  std::ofstream(m_root / "Catalogs" / "broken" / "Catalog.info") << "Catalog { ID = \"X\"";  // truncated
  const fs::path extra = m_root / "extra";
  Catalog(extra / "user", "ID = \"USER\"; Kinds = \"TEC_TW\"; TEC_TW = \"own.tec\";\n");

  CStringArray folders;
  folders.Add(CString((extra.string() + "/").c_str()));
  vxCatalogManager* manager = vxCatalogManager::getInstance();
  manager->init(L"Desktop.info", L"", folders);

  vxCatalogInfoList tw;
  manager->getCatalogList(tw, nullptr, L"TEC_TW");
  EXPECT_EQ(Ids(tw), (std::vector<std::string>{"ALPHA", "USER", "ZETA"}));
  vxCatalogInfo* alpha = tw.GetHead();
  EXPECT_EQ(alpha->getStrDisplayName(), CString(L"Alpha GmbH"));
  EXPECT_TRUE(alpha->getContentFilePathName(L"TEC_TW").IsEmpty());
  vxCatalogInfo* zeta = tw.GetTail();
  EXPECT_EQ(zeta->getStrDisplayName(), CString(L"ZETA"));
  EXPECT_EQ(zeta->getContentFilePathName(L"TEC_TW"), zeta->getStrRootPath() + L"Tec\\z.tec");
  EXPECT_EQ(manager->findCatalogInfo(L"user")->getContentFilePathName(L"TEC_TW").Right(8), CString(L"\\own.tec"));

  // Asking again appends; a filter leaves catalogues out; an empty kind lists nothing.
  CStringArray filter;
  filter.Add(L"zeta");
  manager->getCatalogList(tw, &filter, L"TEC_TW");
  EXPECT_EQ(tw.GetCount(), 5);
  vxCatalogInfoList none;
  manager->getCatalogList(none, nullptr, L"");
  EXPECT_TRUE(none.IsEmpty());

  vxCatalogInfoList hz;
  manager->getFilteredCatalogList(hz, L"TEC_HZ", L"");
  ASSERT_EQ(Ids(hz), (std::vector<std::string>{"FIRST"}));
  EXPECT_EQ(manager->ensureMMDLoaded(hz.GetHead(), L"TEC_HZ"), CString(L"FMMD"));
  EXPECT_TRUE(manager->ensureMMDLoaded(nullptr, L"TEC_HZ").IsEmpty());
  EXPECT_EQ(manager->findCatalogInfo(L"X"), nullptr);
}

TEST_F(CatalogManagerTest, WithoutCataloguesEveryListIsEmpty) {
  fs::remove_all(m_root / "Catalogs");
  vxCatalogInfoList list;
  vxCatalogManager::getInstance()->getCatalogList(list, nullptr, L"TEC_TW");
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(vxCatalogManager::getInstance()->findCatalogInfo(L"ALPHA"), nullptr);
}
