// Catalogue lists and component data of the CAD wrapper.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "arx/arx.h"
#include "base3d/objects/vxBauteildaten.h"
#include "base3d/objects/vxDbContourArea.h"
#include "cadcommon/Handles.h"
#include "coreext/CatalogManager.h"
#include "corebase/InstallRoot.h"
#include "netcommon/CADWrapper.h"

// Writes a small catalogue tree into a temporary install folder and checks the lists the wrapper
// builds from it, then the manufacturer, article number and short text it reads from drawing
// objects. The install root, the catalogue manager and the working database are process-wide, so
// SetUp() points them at the test's own data and TearDown() undoes that. The expected lists follow
// from the Kinds and file entries of the four catalogues AQUA, BETA, CETA and HEIZ.
extern "C" CADWrapper* getCADInstance();

namespace fs = std::filesystem;

namespace {

class Catalogues : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folder;
    // leftovers under the same name are removed first.
    m_root = fs::temp_directory_path() / ("vx_rodevuze_cat_" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    fs::create_directories(m_root / "Catalogs");
    vxInstall::SetInstallRoot(CString((m_root.string() + "/").c_str()));
    // Released here so that the manager is set up afresh by init() below, after the root is
    // changed and the catalogue files are written.
    vxCatalogManager::release();
    catalog("a",
            "ID = \"AQUA\"; Order = \"1\"; Kinds = \"TEC_TW:TEC_HZ\"; TecFile_TW = \"Tec\\\\aqua_tw.tec\"; "
            "MMD_TEC_TW = \"AQUAMMD\";");
    catalog("b", "ID = \"BETA\"; Order = \"2\"; DisplayName = \"Beta Armaturen\"; Kinds = \"TEC_TW\";");
    catalog("c", "ID = \"CETA\"; Order = \"3\"; Kinds = \"TEC_TW\";");
    catalog("h", "ID = \"HEIZ\"; Order = \"4\"; Kinds = \"TEC_HZ\"; TecFile_HZ = \"h.tec\";");
    CStringArray none;
    vxCatalogManager::getInstance()->init(L"Desktop.info", L"", none);
    m_previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    cad = getCADInstance();
  }
  void TearDown() override {
    // An object opened and not closed again, by the wrapper or by a test, shows up here. The
    // working database is switched back next, before the member db is destroyed.
    EXPECT_EQ(db.numOpenObjects(), 0);
    acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    vxCatalogManager::release();
    vxInstall::SetInstallRoot(L"");
    fs::remove_all(m_root);
  }
  void catalog(const char* folder, const std::string& body) {
    fs::create_directories(m_root / "Catalogs" / folder);
    std::ofstream(m_root / "Catalogs" / folder / "Catalog.info") << "Catalog {\n" << body << "\n}\n";
  }
  static std::vector<CatalogListEntry> entries(const CatalogList& list) {
    std::vector<CatalogListEntry> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
    return out;
  }
  AcDbObjectId append(AcDbEntity* ent) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
    ent->close();
    ms->close();
    return id;
  }

  fs::path m_root;
  AcDbDatabase db;
  CADWrapper* cad = nullptr;

 private:
  AcDbDatabase* m_previous = nullptr;
};

TEST_F(Catalogues, TechnicalDataCataloguesOfAModule) {
  CatalogList list;
  // Module 2 takes the catalogues whose Kinds hold TEC_TW, so HEIZ is missing. BETA and CETA are
  // listed although they have no TecFile_TW.
  cad->getTecCatalogList(list, 2, false);
  auto e = entries(list);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].id, CString(L"AQUA"));
  // The catalogue file holds the backslash doubled; the value comes back with a single one.
  EXPECT_EQ(e[0].leafValue, CString(L"Tec\\aqua_tw.tec"));
  EXPECT_FALSE(e[0].rootPath.IsEmpty());
  EXPECT_EQ(e[1].displayName, CString(L"Beta Armaturen"));
  for (const auto& x : e) EXPECT_TRUE(x.mmdFile.IsEmpty());
  // Only the first has the leaf: the others get neither folder nor value.
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_TRUE(e[i].rootPath.IsEmpty());
    EXPECT_TRUE(e[i].leafValue.IsEmpty());
  }
  // Cooling lists the heating catalogues; "none" asks with an empty key.
  CatalogList hz;
  cad->getTecCatalogList(hz, 7, true);
  e = entries(hz);
  ASSERT_EQ(e.size(), 2u);
  // AQUA names TEC_HZ among its kinds but has no TecFile_HZ, so it is listed with an empty value.
  EXPECT_EQ(e[0].id, CString(L"AQUA"));
  EXPECT_TRUE(e[0].leafValue.IsEmpty());
  EXPECT_EQ(e[1].id, CString(L"HEIZ"));
  EXPECT_EQ(e[1].leafValue, CString(L"h.tec"));
  CatalogList other;
  cad->getTecCatalogList(other, 6, false);
  EXPECT_EQ(other.GetCount(), 0);
}

TEST_F(Catalogues, CatalogueListsAppend) {
  CatalogList list;
  cad->getCatalogList(list, L"TEC_TW", true, nullptr);
  // The list is not cleared between calls: 3 entries from each make 6, and index 3 is AQUA again.
  cad->getCatalogList(list, L"TEC_TW", true, nullptr);
  auto e = entries(list);
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[3].id, CString(L"AQUA"));
  // This list carries the MMD file that getTecCatalogList() leaves empty, and in turn no folder or
  // leaf value.
  EXPECT_EQ(e[0].mmdFile, CString(L"AQUAMMD"));
  EXPECT_TRUE(e[0].leafValue.IsEmpty());
  EXPECT_TRUE(e[0].rootPath.IsEmpty());
}

TEST_F(Catalogues, ComponentDataOfObjects) {
  auto* area = new vxDbContourArea;
  area->setKontur({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  vxBauteildaten data;
  data.setHersteller(L"Aqua");
  data.setArtikelnummer(L"4711");
  data.setKurzText(L"Eckventil DN 15");
  ASSERT_EQ(data.writeTo(area), Acad::eOk);
  const CString withData = handleStringFromObjId(append(area));
  auto* bare = new vxDbContourArea;
  bare->setKontur({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  const CString without = handleStringFromObjId(append(bare));
  const AcDbObjectId lineId = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const CString line = handleStringFromObjId(lineId);

  EXPECT_EQ(cad->getObjectManufacturer(withData), CString(L"Aqua"));
  EXPECT_EQ(cad->getObjectArticleNumber(withData), CString(L"4711"));
  EXPECT_EQ(cad->getObjectShortText(withData), CString(L"Eckventil DN 15"));
  // An area without data, an object of another class, an empty handle, the null handle and an
  // unused handle all answer an empty string.
  for (const CString& h : {without, line, CString(L""), CString(L"0"), CString(L"FFFFF")}) {
    EXPECT_EQ(cad->getObjectManufacturer(h), CString()) << h.str();
    EXPECT_EQ(cad->getObjectArticleNumber(h), CString()) << h.str();
    EXPECT_EQ(cad->getObjectShortText(h), CString()) << h.str();
  }
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, objIdFromHandleString(withData), AcDb::kForWrite), Acad::eOk);
  obj->erase();
  obj->close();
  // The handle text is unchanged, yet once the object is erased its data is no longer answered.
  EXPECT_EQ(cad->getObjectArticleNumber(withData), CString());
}

}  // namespace
