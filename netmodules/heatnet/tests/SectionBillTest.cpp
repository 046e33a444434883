// A section's entered elbows in the bill of materials: articles of the pipe system's catalogue
// (with sleeves on the pipe's sleeve option), else one generic line from the technical data; and
// the bill driver over sections, components and installations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <afx/path.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/vxNetTecManager.h>
#include <PipeTab/DimTab.h>

#include "CatalogueFolder.h"
#include "TopologyNet.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzRohr.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

namespace fs = std::filesystem;

// The pipe system "HP" of the test catalogue "HZPIPE" (its elbow table "Bogen 90°" holds HP-B22 for
// the connection P22 of DN 20, the sleeves HP-SW22/HP-SK22), and the technical data of the generic
// elbows "FIT_R90" and "FIT_R135".
class HzSectionElbows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.ok());
    ASSERT_EQ(matdbSelectCatalog(L"HZPIPE"), MATDB_OK);
    ASSERT_EQ(matdbFindNode(0, L"Heizung.Systeme.HP", table.m_hNode), MATDB_OK);
    table.m_sName = L"Stahl HP";
    dir = fs::path(::testing::TempDir()) / ("hzsectionbill_" + std::to_string(::getpid()));
    fs::create_directories(dir / "support");
    std::ofstream(dir / "support" / "Heizung.tec")
        << "#HER Standard\r\n#NUM 531\r\n#BEZ Bogen 90 Grad\r\n#TYP Formstueck\r\n#BLK FIT_R90*\r\n#END\r\n"
           "#NUM 541\r\n#BEZ Bogen 45 Grad\r\n#TYP Formstueck\r\n#BLK FIT_R135*\r\n#END\r\n";
    vxNetTecManager::Setup setup;
    setup.supportFolder = AfxWindowsPath((dir / "support").string() + "/");
    setup.dataFolder = AfxWindowsPath((dir / "data").string() + "/");
    setup.netCode = L"HZ";
    setup.typeFromName = [](const CString& name) { return HzTypeCodeFromName(name); };
    setup.keepOrderWithoutCatalog = true;
    SetTecManager(std::make_unique<vxNetTecManager>(setup));
    config.config.catalogueName = L"Katalog";
  }
  void TearDown() override {
    SetTecManager(nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The lines of a section with one DN 20 pipe (connection P22), with or without the pipe system.
  std::vector<std::string> lines(bool withSystem, bool sleeves, int side, int n45, int n90) {
    table.m_nUsage = sleeves ? PipeTabBits::kSchutzrohr : 0;
    HzRohr pipe{CString(L"R1")};
    if (withSystem) pipe.useRohrsystem(&table);
    pipe.getConnectionDimension(nullptr)->hKey = CatalogueFolder::Key(L"HZPIPE", L"P22");
    pipe.getOwnDruckverlustDaten().DN = 20;
    vxNetTeilstrecke section;
    section.addBauteil(&pipe);
    section.setMediumSide(side);
    section.setElbowCounts(n45, n90);
    section.determineElbowMaterial();
    StListeClass list;
    EXPECT_TRUE(section.addBillOfMaterials(list));
    std::vector<std::string> out;
    for (StLEntry* e = list.Start(); e; e = list.Step())
      out.push_back(CString(e->articleNumber + L" " + e->articleKey + L" x").ToUtf8() +
                    std::to_string(static_cast<int>(e->quantity)));
    return out;
  }
  CatalogueFolder folder{"hzsectionbill", {fs::path(HZ_FIXTURE_CATALOGUES) / "HZPIPE.mmd"}};
  DimTabClass table;
  topotest::ConfigScope config;
  fs::path dir;
};

using Lines = std::vector<std::string>;

// Each line as "key number xN" (the article number is the article's "ArtikelInfo2" text, none here,
// followed by its key). 3 entered 90° elbows: the system's elbow article 3 times, no generic line; with the sleeve option
// on the return side also 6 cold sleeves, on the supply side 6 warm ones. Without pipe system one
// generic line "ZZ53" and the DN in six digits, 3 times; 45° elbows "ZZ54". No elbows, no line.
TEST_F(HzSectionElbows, ArticlesOrGenericLines) {
  const struct {
    const char* what;
    bool system, sleeves;
    int side, n45, n90;
    Lines expected;
  } cases[] = {
      {"system", true, false, 0, 0, 3, {"HP-B22 HP-B22 x3"}},
      {"system, return side, sleeves", true, true, 0, 0, 3, {"HP-B22 HP-B22 x3", "HP-SK22 HP-SK22 x6"}},
      {"system, supply side, sleeves", true, true, 1, 0, 3, {"HP-B22 HP-B22 x3", "HP-SW22 HP-SW22 x6"}},
      {"no system", false, false, 0, 0, 3, {"531 ZZ53000020 x3"}},
      {"no system, 45 and 90", false, false, 0, 2, 1, {"531 ZZ53000020 x1", "541 ZZ54000020 x2"}},
      {"no elbows", false, false, 0, 0, 0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines(c.system, c.sleeves, c.side, c.n45, c.n90), c.expected) << c.what;
}

}  // namespace
