// What the report step of the main job leaves in its output folder: the PDF
// read by poppler's tools (pages, texts of the front page, the remarks, the
// listing and the calculation report), the picture of page 1 and the module's
// text export.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ShellOutput.h"
#include "afx/encoding.h"
#include "corebase/SubStr.h"

namespace {

const std::string kOut = VXBATCH_EXAMPLE_OUT;

bool HasTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

TEST(ExampleReport, PdfReadsBackWithFrontPageRemarksAndListing) {
  if (!HasTool("pdfinfo") || !HasTool("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string pdf = kOut + "/Bericht_Trinkwasser.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string info = Output("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("595.32 x 841.92 pts (A4)"), std::string::npos) << info;
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_GE(std::stoi(info.substr(pages + 6)), 4) << info;  // front page, remarks, listing, calculation
  const std::string text = Output("pdftotext -layout '" + pdf + "' -");
  for (const char* expected :
       {"Einfamilienhaus Lindenweg 7", "Familie Muster", "Haus_Trinkwasser.dxf",
        "EN 806",  // the remarks stored by the project data, read back by the module
        "Netzliste Trinkwasser", "Rohrleitungen:", "Bauteile:",
        // the calculation report after the listing
        "Berechnungsgrundlagen", "Berechnungsverfahren: DIN 1988-300/ EN 806", "Gebäudetyp: Wohngebäude",
        "Medium: Trinkwasser", "Temperatur: ", "Legende", "Anlagendaten", "Widerstandsbeiwerte"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  EXPECT_LT(text.find("Netzliste Trinkwasser"), text.find("Berechnungsgrundlagen"));
  // The peak flow and the tapping fittings follow: the house's taps sum to 0.84 l/s (DIN 1988-300).
  for (const char* expected : {"Spitzendurchfluss :", "0.84 l/s", "Entnahmearmaturen zusammengefasst"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST(ExampleReport, FirstPageIsAPicture) {
  std::ifstream png(kOut + "/Bericht_Trinkwasser.png", std::ios::binary);
  char magic[8] = {};
  ASSERT_TRUE(png.read(magic, 8));
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST(ExampleReport, TextExportUnderItsExportName) {
  std::string found;
  for (const auto& entry : std::filesystem::directory_iterator(kOut)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("Haus_Trinkwasser_PW_", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".txt")
      found = entry.path().string();
  }
  ASSERT_FALSE(found.empty()) << "no Haus_Trinkwasser_PW_<language>_CS_<version>.txt in " << kOut;
  EXPECT_NE(found.find("_CS_"), std::string::npos);
  CStringArray lines;
  ASSERT_TRUE(vxStrUtil::readStringlistFromFile(CString(found.c_str()), lines));
  CString all;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) all += lines[i] + L"\n";
  EXPECT_NE(all.Find(L"Lindenweg 7"), -1);
  EXPECT_NE(all.Find(L"Netzliste Trinkwasser"), -1);
  EXPECT_NE(all.Find(L"Berechnung Trinkwasser"), -1);
  EXPECT_NE(all.Find(L"DIN 1988-300/ EN 806"), -1);
}
