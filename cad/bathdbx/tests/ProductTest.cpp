// Wall products: their data from the catalogue node or the extension file,
// articles with a suffix, file names from catalogue data, and hostile
// catalogues.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BathTestSupport.h"
#include "arx/rxmsg.h"

namespace {

// The text sink is a plain function and cannot carry the state of a test, so the lines are
// collected in this static. The tests share it and must clear it before they use it.
std::vector<std::wstring>& printed() {
  static std::vector<std::wstring> lines;
  return lines;
}
void capture(const wchar_t* text) { printed().push_back(text); }

// Four backslashes here are two in the file, which the reader takes as one. The raw strings below
// show the text as it stands in the file.
const char kInfo[] =
    "Catalog { ID = \"HARNEK_SOLVANE\"; Kinds = \"BADPLANUNG\"; BADPLANUNG = \"Mmd\\\\Produkte.prd\"; }\n";

// Products stand in nested groups as well as directly under the root. One has no article number
// and is found by its block name, and two name a file of their own through DATEI.
const char kProducts[] = R"(Produkte {
  GRUPPE { NAME = "a"; GRUPPE { NAME = "b";
    PRODUKT { ARTNR = "604417"; BLOCKNAME = "GRIFF"; KTEXT = "Griff kurz"; LTEXT = "Griff lang"; BMP = "Bmp\\griff.bmp"; }
    PRODUKT { ARTNR = "604417|3"; BLOCKNAME = "GRIFF_R"; }
  } }
  PRODUKT { BLOCKNAME = "3DBAD_KER\\wch35x55"; KTEXT = "WC"; GEWICHT = "1"; }
  PRODUKT { ARTNR = "100"; BLOCKNAME = "B100"; GEWICHT = "1"; MONTAGE = "850:OKRFB:IRGENDWO"; }
  PRODUKT { ARTNR = "200"; BLOCKNAME = "B200"; DWG = "C\\:\\fremd\\x"; }
  PRODUKT { ARTNR = "300"; BLOCKNAME = "..\\..\\oben"; }
  PRODUKT { ARTNR = "400"; BLOCKNAME = "Module\\M400"; }
  PRODUKT { DATEI = "..\\ausserhalb.prd"; ARTNR = "500"; }
  PRODUKT { DATEI = "Produkte\\p600.prd"; }
})";

// Article 400 appears twice, at different depths and with different weights, to show which entry
// wins. FOO among the flags has no value behind it, to check that the reader finds its place again
// at the next name.
const char kExt[] = R"(ExtData {
  GRUPPE { GRUPPE {
    PRODUKT { BLOCKNAME = "3DBAD_KER\\wch35x55"; MONTAGE = "RH:OKFFB:INWAND"; FIXING = "380:480:Befestigung\\WC_Fix";
              IW_GEOMETRIE = "175:180:400:10:5:550"; GEWICHT = "22.5";
              FLAGS = "ANG_USER:1:FOO:BARRIEREFREI:1:INVISIBLE:0";
              DWGTEXT { Z1 = "Wand-WC"; Z2 = "Art.-Nr.®481370"; } }
    PRODUKT { ARTNR = "400"; GEWICHT = "5"; }
  } }
  PRODUKT { ARTNR = "400"; GEWICHT = "6"; }
  PRODUKT { ARTNR = "604417|3"; IW_GEOMETRIE = "1:2:3:4:5:6:7:8:9:10"; FIXING = "0:0:..\\..\\etc\\passwd"; }
})";

class ProductTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_temp.write("Catalogs/Harnek Solvane/Catalog.info", kInfo);
    m_temp.write("Catalogs/Harnek Solvane/Mmd/Produkte.prd", kProducts);
    m_temp.write("Catalogs/Harnek Solvane/Mmd/ExtData.prd", kExt);
    m_temp.write("Catalogs/Harnek Solvane/Produkte/p600.prd",
                 "PRODUKT { ARTNR = \"600\"; BLOCKNAME = \"B600\"; MONTAGE = \"900:OKRFB:ANWAND\"; }");
    // The files are complete before the scope points to their folder, so it does not matter which
    // step reads them first.
    m_scope = std::make_unique<CatalogueScope>(true, m_temp.path());
    printed().clear();
    acutSetTextSink(capture);
  }
  void TearDown() override {
    // The sink is global and must not stay set for tests that do not use it.
    acutSetTextSink(nullptr);
    m_scope.reset();
  }
  // Ends in a separator, so the expected names below are appended directly.
  CString root() const { return AfxWindowsPath((m_temp.path() / "Catalogs" / "Harnek Solvane").string() + "/"); }
  TempFolder m_temp;
  std::unique_ptr<CatalogueScope> m_scope;
};

TEST_F(ProductTest, ExtensionDataFillsTheWallValues) {
  CIwProduct* wc = findIwProduct(L"HARNEK_SOLVANE", L"3DBAD_KER\\wch35x55");
  ASSERT_NE(wc, nullptr);
  EXPECT_EQ(wc->getArtNr(), L"3DBAD_KER\\wch35x55");  // the block name, having no article
  // RH in MONTAGE means the reference height and is stored as -1. The height then comes from the
  // caller, so mountingHeightAt(400) is 400.
  EXPECT_EQ(wc->m_mountingHeight, -1.0);
  EXPECT_TRUE(wc->mountsAtReferenceHeight());
  EXPECT_EQ(wc->mountingHeightAt(400), 400.0);
  EXPECT_EQ(wc->m_heightNotFromRawFloor, 1);
  EXPECT_EQ(wc->m_mountingPlace, CIwProduct::INWAND);
  EXPECT_EQ(wc->m_fixingMin, 380);
  EXPECT_EQ(wc->m_fixingMax, 480);
  EXPECT_EQ(wc->m_fixingDrawing, root() + L"3D\\Befestigung\\WC_Fix");
  // The values go by position: 175:180:400:10 fill m_geometry, 5 and 550 the two fields after it.
  // A seventh to tenth value would go to m_geometryExtra, which stays 0 here.
  EXPECT_EQ(wc->m_geometry[0], 175);
  EXPECT_EQ(wc->m_geometry[3], 10);
  EXPECT_EQ(wc->m_geometry5, 5);
  EXPECT_EQ(wc->m_geometry6, 550);
  for (double extra : wc->m_geometryExtra) EXPECT_EQ(extra, 0);
  EXPECT_EQ(wc->m_weight, 22.5);  // the extension's, not the node's
  // The unknown FOO is skipped alone, without taking BARRIEREFREI as its value, so the 1 after
  // that still counts. INVISIBLE is known, but its 0 leaves the flag unset.
  EXPECT_EQ(wc->m_flags, CIwProduct::FLAG_ANG_USER | CIwProduct::FLAG_BARRIEREFREI);
  // The ® in Z2 comes out as a colon, and both lines end in a line break.
  EXPECT_EQ(wc->getDwgText(), L"Wand-WC\nArt.-Nr.:481370\n");
  EXPECT_EQ(wc->getDwgBaseName(), root() + L"3D\\3DBAD_KER\\wch35x55");
  // The limits allow for rounding: 5e-11 below 380 passes, while 0.01 is a real difference and
  // does not.
  EXPECT_TRUE(wc->isFixingHeightAllowed(380 - 5e-11));
  EXPECT_FALSE(wc->isFixingHeightAllowed(379.99));
  EXPECT_FALSE(wc->isFixingHeightAllowed(480.01));

  // Without an extension entry the node's own values count.
  CIwProduct* own = findIwProduct(L"HARNEK_SOLVANE", L"100");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->m_weight, 1);
  EXPECT_EQ(own->m_mountingHeight, 850);
  EXPECT_EQ(own->m_heightNotFromRawFloor, 0);
  // IRGENDWO is no known place, which gives AUFBODEN.
  EXPECT_EQ(own->m_mountingPlace, CIwProduct::AUFBODEN);
  EXPECT_TRUE(own->isFixingHeightAllowed(-1e9));  // no limits
}

TEST_F(ProductTest, AnArticleWithASuffixShowsTheTextsOfItsBase) {
  CIwProduct* grip = findIwProduct(L"HARNEK_SOLVANE", L"604417|3");
  ASSERT_NE(grip, nullptr);
  // The node of 604417|3 has no texts of its own. They come from the product 604417, the part
  // before the first bar, while getArtNr() keeps the suffix.
  EXPECT_EQ(grip->getKtext(), L"Griff kurz");
  EXPECT_EQ(grip->getLtext(), L"Griff lang");
  EXPECT_EQ(grip->getBmpPathName(), root() + L"Bmp\\griff.bmp");
  EXPECT_EQ(grip->getArtNr(), L"604417|3");
  EXPECT_EQ(CIwProduct::articleBase(L"604417|3|x"), L"604417");
  EXPECT_EQ(CIwProduct::articleBase(L"481370"), L"481370");
  // The extension entry lists 1 to 10, so the seventh to tenth values are 7, 8, 9 and 10.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(grip->m_geometryExtra[i], 7 + i);
}

TEST_F(ProductTest, FileNamesThatLeaveTheCatalogueAreRefusedWithAWarning) {
  CIwProduct* grip = findIwProduct(L"HARNEK_SOLVANE", L"604417|3");
  ASSERT_NE(grip, nullptr);
  // A refused name empties this one value and leaves the product in place; the same holds for 200
  // and 300 below.
  EXPECT_EQ(grip->m_fixingDrawing, L"");
  EXPECT_EQ(findIwProduct(L"HARNEK_SOLVANE", L"200")->getDwgBaseName(), L"");
  EXPECT_EQ(findIwProduct(L"HARNEK_SOLVANE", L"300")->getDwgBaseName(), L"");
  EXPECT_EQ(findIwProduct(L"HARNEK_SOLVANE", L"400")->getDwgBaseName(), root() + L"3D\\Module\\M400");
  EXPECT_EQ(findIwProduct(L"HARNEK_SOLVANE", L"400")->m_weight, 6);  // the later extension entry
  EXPECT_EQ(findIwProduct(L"HARNEK_SOLVANE", L"500"), nullptr);      // its file lies outside
  CIwProduct* fromFile = findIwProduct(L"HARNEK_SOLVANE", L"600");
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->m_mountingHeight, -1.0);  // a product of a file starts at the reference height
  EXPECT_EQ(fromFile->m_dataFile, root() + L"Produkte\\p600.prd");

  // Joined, so that it does not matter how a message is split over calls to the sink.
  std::wstring all;
  for (const auto& l : printed()) all += l;
  // Article 500 gives no product at all, yet its warning must still name it.
  for (const wchar_t* article : {L"604417|3", L"200", L"300", L"500"})
    EXPECT_NE(all.find(std::wstring(L"Katalogartikel ") + article + L":"), std::wstring::npos) << all.size();
  EXPECT_NE(all.find(L"..\\..\\etc\\passwd"), std::wstring::npos);

  // Two dots count only as a whole path element: a..b is an ordinary name, a\..\b is not. Both
  // kinds of slash separate elements, and a blank before the dots does not hide them.
  struct Case {
    const wchar_t* name;
    bool safe;
  } cases[] = {
      {L"Module\\M400", true}, {L"a..b\\c", true}, {L"..", false},  {L"a\\..\\b", false}, {L"a/../b", false},
      {L"\\abs", false},       {L"/abs", false},   {L"C:x", false}, {L"", false},         {L"a\\ ..\\b", false}};
  for (const Case& c : cases) EXPECT_EQ(vxCatalogIsSafeRelativeName(c.name), c.safe) << CString(c.name).GetString();
  CString withNul(L"ab");
  // SetAt() keeps the length at 2, so the name has a NUL inside. Code that stops at the NUL would
  // see "a", a different name from the one checked.
  withNul.SetAt(1, L'\0');
  EXPECT_FALSE(vxCatalogIsSafeRelativeName(withNul));
}

TEST_F(ProductTest, TheExtensionFileIsReadOncePerCatalogue) {
  // This lookup makes the catalogue read its extension data, so it must come before the file is
  // removed.
  ASSERT_NE(findIwProduct(L"HARNEK_SOLVANE", L"100"), nullptr);
  std::filesystem::remove(m_temp.path() / "Catalogs" / "Harnek Solvane" / "Mmd" / "ExtData.prd");
  // The node has no GEWICHT, so 22.5 can only come from the remembered data, which is matched by
  // block name under the same root.
  std::unique_ptr<CNode> node(TreeItems::ReadFromString(L"PRODUKT { BLOCKNAME = \"3DBAD_KER\\\\wch35x55\"; }"));
  ASSERT_NE(node, nullptr);
  CIwProduct again;
  ASSERT_TRUE(again.setFromNode(node.get(), root()));
  EXPECT_EQ(again.m_weight, 22.5);  // from the data remembered, though the file is gone
}

TEST(ProductCatalogues, HostileCataloguesGiveNoProduct) {
  // This test has no fixture to tidy up after it. The destructor takes the sink away even when the
  // test ends early.
  struct Sink {
    Sink() {
      printed().clear();
      acutSetTextSink(capture);
    }
    ~Sink() { acutSetTextSink(nullptr); }
  } sink;
  TempFolder temp;
  std::string deep;
  // 3000 levels are refused while the 400 below are read, so a limit on the depth has to lie
  // between the two.
  for (int i = 0; i < 3000; ++i) deep += "GRUPPE {";
  deep += "PRODUKT { ARTNR = \"1\"; }";
  for (int i = 0; i < 3000; ++i) deep += "}";
  std::string nested;
  for (int i = 0; i < 400; ++i) nested += "GRUPPE {";
  // Thirteen values where ten have a place: behind a and b the 1 is the third, so 8 is the tenth,
  // and 9 to 11 are passed over.
  nested +=
      "PRODUKT { ARTNR = \"1\"; MONTAGE = \"x:y\"; IW_GEOMETRIE = \"a:b:1:2:3:4:5:6:7:8:9:10:11\"; "
      "GEWICHT = \"12abc\"; }";
  for (int i = 0; i < 400; ++i) nested += "}";
  struct Case {
    const char* folder;
    std::string content;  // empty: no content file
    bool found;
  } cases[] = {
      {"missing", "", false},
      {"truncated", "Produkte { PRODUKT { ARTNR = \"1\"; ", false},
      {"noname", "Produkte { PRODUKT { KTEXT = \"ohne Nummer\"; } }", false},
      {"deep", deep, false},  // refused by the reader as a whole
      {"nested", "P {" + nested + "}", true},
  };
  for (const Case& c : cases) {
    const std::string id = std::string("K_") + c.folder;
    temp.write(std::string("Catalogs/") + c.folder + "/Catalog.info",
               "Catalog { ID = \"" + id + "\"; Kinds = \"BADPLANUNG\"; BADPLANUNG = \"p.prd\"; }");
    if (!c.content.empty()) temp.write(std::string("Catalogs/") + c.folder + "/p.prd", c.content);
  }
  CatalogueScope scope(false, temp.path());
  // The catalogues share one scope, so the broken ones must not keep the readable one, which comes
  // last, from being found.
  for (const Case& c : cases) {
    const CString id(("K_" + std::string(c.folder)).c_str());
    CIwProduct* p = findIwProduct(id, L"1");
    EXPECT_EQ(p != nullptr, c.found) << c.folder;
    if (p) {
      EXPECT_EQ(p->m_mountingHeight, 0);  // "x" is refused and taken as 0
      EXPECT_EQ(p->m_geometry[0], 0);     // "a", refused
      EXPECT_EQ(p->m_geometry[2], 1);
      EXPECT_EQ(p->m_geometryExtra[3], 8);  // values 7 to 10 are "5:6:7:8"
      EXPECT_EQ(p->m_weight, 0);            // before, "12abc" was read as 12
    }
  }
  std::wstring all;
  for (const auto& l : printed()) all += l;
  for (const wchar_t* line : {L"Katalogartikel 1: MONTAGE = \"x\" refused (not a number)",
                              L"Katalogartikel 1: IW_GEOMETRIE = \"b\" refused (not a number)",
                              L"Katalogartikel 1: GEWICHT = \"12abc\" refused (not a number)"})
    EXPECT_NE(all.find(line), std::wstring::npos) << line;
  // An unknown catalogue and an unknown article in a readable one both give null.
  EXPECT_EQ(findIwProduct(L"GIBT_ES_NICHT", L"1"), nullptr);
  EXPECT_EQ(findIwProduct(L"K_nested", L"2"), nullptr);
}

}  // namespace
