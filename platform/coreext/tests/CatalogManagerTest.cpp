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
    // The process id keeps test programs running at the same time out of each other's folders.
    m_root = fs::temp_directory_path() / ("vx_coreext_" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    fs::create_directories(m_root / "Catalogs");
    vxInstall::SetInstallRoot(CString((m_root.string() + "/").c_str()));
    // The manager is shared by the whole process, so it is released here and again in TearDown;
    // catalogues of one test must not show up in the next.
    vxCatalogManager::release();
  }
  void TearDown() override {
    vxCatalogManager::release();
    vxInstall::SetInstallRoot(L"");
    fs::remove_all(m_root);
  }
  void Catalog(const fs::path& folder, const std::string& body) {
    fs::create_directories(folder);
    // The body is written as it stands, so backslashes need escaping twice: "Tec\\\\z.tec" in the
    // source is Tec\\z.tec in the file and is read as Tec\z.tec.
    std::ofstream(folder / "Catalog.info") << "Catalog {\n" << body << "}\n";
  }
  static std::vector<std::string> Ids(const vxCatalogInfoList& list) {
    std::vector<std::string> ids;
    // GetNext returns the current element and moves pos on; pos is null after the last one.
    for (POSITION pos = list.GetHeadPosition(); pos;) ids.push_back(list.GetNext(pos)->getStrID().ToUtf8());
    return ids;
  }
  fs::path m_root;
};

}  // namespace

TEST_F(CatalogManagerTest, ListsTheCataloguesOfAKindInOrderWithTheirFiles) {
  // Created first but expected last below, so the list cannot simply follow the order of creation.
  // The file for the kind TEC_TW is given under TecFile_TW here, while the catalogue USER gives it
  // under TEC_TW.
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
  // ALPHA appears once although two folders carry the id in different case, and USER comes from
  // the extra folder passed to init.
  EXPECT_EQ(Ids(tw), (std::vector<std::string>{"ALPHA", "USER", "ZETA"}));
  vxCatalogInfo* alpha = tw.GetHead();
  EXPECT_EQ(alpha->getStrDisplayName(), CString(L"Alpha GmbH"));
  // ALPHA names no file for the kind, which gives an empty path and not the bare root.
  EXPECT_TRUE(alpha->getContentFilePathName(L"TEC_TW").IsEmpty());
  vxCatalogInfo* zeta = tw.GetTail();
  // Without a DisplayName the id is shown.
  EXPECT_EQ(zeta->getStrDisplayName(), CString(L"ZETA"));
  EXPECT_EQ(zeta->getContentFilePathName(L"TEC_TW"), zeta->getStrRootPath() + L"Tec\\z.tec");
  EXPECT_EQ(manager->findCatalogInfo(L"user")->getContentFilePathName(L"TEC_TW").Right(8), CString(L"\\own.tec"));

  // Asking again appends; a filter leaves catalogues out; an empty kind lists nothing.
  CStringArray filter;
  filter.Add(L"zeta");
  manager->getCatalogList(tw, &filter, L"TEC_TW");
  // The three entries from before stay, and ALPHA and USER are appended: 3 + 2 = 5. The filter
  // "zeta" leaves out ZETA, so case does not matter.
  EXPECT_EQ(tw.GetCount(), 5);
  vxCatalogInfoList none;
  manager->getCatalogList(none, nullptr, L"");
  EXPECT_TRUE(none.IsEmpty());

  vxCatalogInfoList hz;
  manager->getFilteredCatalogList(hz, L"TEC_HZ", L"");
  ASSERT_EQ(Ids(hz), (std::vector<std::string>{"FIRST"}));
  EXPECT_EQ(manager->ensureMMDLoaded(hz.GetHead(), L"TEC_HZ"), CString(L"FMMD"));
  EXPECT_TRUE(manager->ensureMMDLoaded(nullptr, L"TEC_HZ").IsEmpty());
  // The truncated file yields no catalogue, not even one with the id that could still be read.
  EXPECT_EQ(manager->findCatalogInfo(L"X"), nullptr);
}

TEST_F(CatalogManagerTest, WithoutCataloguesEveryListIsEmpty) {
  // SetUp made the folder, so it is removed to test an installation without one. The manager is
  // also used without a call of init.
  fs::remove_all(m_root / "Catalogs");
  vxCatalogInfoList list;
  vxCatalogManager::getInstance()->getCatalogList(list, nullptr, L"TEC_TW");
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(vxCatalogManager::getInstance()->findCatalogInfo(L"ALPHA"), nullptr);
}

namespace {

// A product class of a plug-in, counting the objects alive.
class TestProduct : public vxCatalogProduct {
  // Gives the class the runtime information through which the manager creates objects, knowing
  // only a CRuntimeClass pointer.
  DECLARE_DYNCREATE(TestProduct)
 public:
  TestProduct() { ++alive; }
  ~TestProduct() override { --alive; }
  bool setFromNode(CNode* node, const CString& path) override {
    // Recorded so that the test can check which path the manager hands to an override.
    catalogPath = path;
    return vxCatalogProduct::setFromNode(node, path);
  }
  CString catalogPath;
  static int alive;
};
IMPLEMENT_DYNCREATE(TestProduct, vxCatalogProduct)
int TestProduct::alive = 0;

// Not a product: the manager must not take it for one.
class NotAProduct : public CObject {
  // CreateObject works for this class too, so it is the downcast to vxCatalogProduct that has to
  // turn it away.
  DECLARE_DYNCREATE(NotAProduct)
};
IMPLEMENT_DYNCREATE(NotAProduct, CObject)

}  // namespace

TEST_F(CatalogManagerTest, ProductsOfAKindAreMadeByTheRegisteredClass) {
  Catalog(m_root / "Catalogs" / "w", "ID = \"WAND\"; Kinds = \"BADPLANUNG\"; BADPLANUNG = \"Mmd\\\\p.prd\";\n");
  fs::create_directories(m_root / "Catalogs" / "w" / "Mmd");
  // The first "1" lies two groups deep and is followed by a second "1" outside them, which tests
  // both the nesting and the file order. Two entries have no article number, and one points to a
  // file of its own.
  std::ofstream(m_root / "Catalogs" / "w" / "Mmd" / "p.prd")
      << "P { GRUPPE { GRUPPE { PRODUKT { ARTNR = \"1\"; BLOCKNAME = \"B1\"; KTEXT = \"eins\"; } } }\n"
         "    PRODUKT { ARTNR = \"1\"; KTEXT = \"zweites\"; }\n"
         "    PRODUKT { BLOCKNAME = \"Ordner\\\\B2\"; DWG = \"Andere\\\\D2\"; }\n"
         "    PRODUKT { ARTNR = \"1|9\"; BLOCKNAME = \"B9\"; }\n"
         "    PRODUKT { DATEI = \"eigen.prd\"; }\n"
         "    PRODUKT { KTEXT = \"ohne Nummer\"; } }\n";
  // Lies in the catalogue's root and not beside p.prd in Mmd, since DATEI counts from the root.
  std::ofstream(m_root / "Catalogs" / "w" / "eigen.prd") << "PRODUKT { ARTNR = \"3\"; BLOCKNAME = \"B3\"; }";
  vxCatalogManager* manager = vxCatalogManager::getInstance();
  // This leaves an empty index behind; the registration that follows has to drop it, or the next
  // lookup would still find nothing.
  EXPECT_EQ(manager->findProduct(L"WAND", L"1"), nullptr);  // no class registered

  manager->setHandlerClassForNode(L"BADPLANUNG", L"PRODUKT", RUNTIME_CLASS(TestProduct));
  vxCatalogProduct* one = manager->findProduct(L"WAND", L"1");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->getKtext(), L"eins");  // the first of a number wins
  EXPECT_EQ(one->getBlockname(), L"B1");
  EXPECT_EQ(one->getRootItem(), manager->findCatalogInfo(L"WAND"));
  const CString root = manager->findCatalogInfo(L"WAND")->getStrRootPath();
  EXPECT_EQ(static_cast<TestProduct*>(one)->catalogPath, root);
  EXPECT_EQ(manager->findProduct(L"WAND", L"1|9")->getKtext(), L"");  // the base product keeps its own texts
  EXPECT_EQ(manager->findProduct(L"WAND", L"3"), nullptr);            // files need the "ScanFile" class
  EXPECT_EQ(manager->findProduct(L"wand", L"2"), nullptr);
  // Five of the six entries lead to an object. The second "1" and the two without a number are
  // destroyed again, which leaves 5 - 3 = 2. The DATEI entry has no class yet and creates none.
  EXPECT_EQ(TestProduct::alive, 2);  // kept: "1" and "1|9"

  // From here on the pointer in one is dangling, so the products are asked for anew below.
  manager->setHandlerClassForNode(L"BADPLANUNG", L"ScanFile", RUNTIME_CLASS(TestProduct));
  EXPECT_EQ(TestProduct::alive, 0);  // the products made so far are forgotten
  vxCatalogProduct* own = manager->findProduct(L"WAND", L"3");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->getBlockname(), L"B3");
  // The entry with only a block name was filled successfully but must not be found under an empty
  // number.
  vxCatalogProduct* byBlock = manager->findProduct(L"WAND", L"");
  EXPECT_EQ(byBlock, nullptr);
  // Article "1" has no DWG, so its block name is used.
  EXPECT_EQ(manager->findProduct(L"WAND", L"1")->getDwgBaseName(), root + L"3D\\B1");

  manager->removeHandlerClassForNode(L"BADPLANUNG", L"PRODUKT");
  manager->removeHandlerClassForNode(L"BADPLANUNG", L"ScanFile");
  EXPECT_EQ(TestProduct::alive, 0);
  EXPECT_EQ(manager->findProduct(L"WAND", L"1"), nullptr);

  // Objects are created for the entries but fail the downcast, so the index stays empty.
  manager->setHandlerClassForNode(L"BADPLANUNG", L"PRODUKT", RUNTIME_CLASS(NotAProduct));
  EXPECT_EQ(manager->findProduct(L"WAND", L"1"), nullptr);
  manager->removeHandlerClassForNode(L"BADPLANUNG", L"PRODUKT");
}
