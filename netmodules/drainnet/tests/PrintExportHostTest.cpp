// The gravity printouts laid out with the module's own layouts in the host: the text export only
// for the output kind "TXT", a printout built twice holding the second build only, and the export
// of every ticked report into one file inside its folder, never over a good file on failure.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <afx/ui/driver.h>
#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>

#include "AwThemesScope.h"
#include "DrainHostFixture.h"
#include "SizingNetwork.h"
#include "drainnet/AwPrintouts.h"
#include "drainnet/C12056Config.h"

// A namespace of its own: the test sources share unity batches.
namespace aw_print_export_test {

namespace fs = std::filesystem;

// The bytes of a file; empty when there is none.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// UTF-16LE after its byte-order mark as UTF-8 (the characters of one unit).
std::string Utf8(const std::string& bytes) {
  std::string out;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const unsigned c = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

class AwPrintExport : public DrainHostFixture {
 protected:
  void SetUp() override {
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    settings = std::make_unique<AwConfigScope>();
    settings->config.netState = 2;
    net = std::make_unique<SizingNet>();
    vxNetTeilstrecke* ground = net->sized(5, 1, 100, 1.2, 4.0, 0.08);
    ground->getTsDaten().du = 2.5f;
    ground->getTsDaten().qww = 0.791f;
    vxNetTeilstrecke* wc = net->sized(1, 1, 100, 2.0, 1.0, 0.02);
    wc->getTsDaten().du = 2.0f;
    wc->getTsDaten().qww = 0.707f;
    vxNetFliessweg* path = net->path({ground, wc});
    start = std::make_unique<AwBauteilFrame>(CString(), AW_VERBRAUCHER);
    start->setName(L"WC");
    start->setMedium(AW_MED_SCHMUTZ);
    start->getTsDaten().du = 2.0f;
    path->setStartBauteil(start.get());
    path->setNumber(1);
  }
  void TearDown() override {
    net.reset();
    start.reset();
    settings.reset();
    DrainHostFixture::TearDown();
  }
  std::unique_ptr<AwConfigScope> settings;
  std::unique_ptr<SizingNet> net;
  std::unique_ptr<AwBauteilFrame> start;
};

TEST_F(AwPrintExport, TextOnlyForTxtAndEachBuildAnew) {
  const fs::path file = tempFile("Berechnung.txt");
  const CStringArray items;
  int pages = 0;
  for (const wchar_t* kind : {L"XLS", L"txt", L"", L"PDF"}) {
    ExportAwBerechnungText(kind, CString(file.c_str()), items, pages);
    EXPECT_FALSE(fs::exists(file)) << CStringA(kind).GetString();
  }
  EXPECT_EQ(pages, 0);
  ExportAwBerechnungText(L"TXT", CString(file.c_str()), items, pages);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(pages, 1);
  const std::string text = Utf8(Bytes(file));
  EXPECT_EQ(Bytes(file).substr(0, 2), "\xFF\xFE");
  // Ground pipe S1: DU 2.5, Qww 0.5 · √2.5 = 0.8, DN 100, 4.00 m; the WC's pipe S2: 2.0, 0.7, 1.00 m.
  EXPECT_NE(text.find("Dimensionierung des längsten Fließwegs (Schmutzwasser)"), std::string::npos) << text;
  EXPECT_NE(text.find(" DU   Qww "), std::string::npos) << text;
  EXPECT_EQ(text.find("<sub>"), std::string::npos) << text;
  // A second build without cleanup: one installation node, the same pages.
  int first = 0, second = 0;
  BuildAwBerechnungPrint(nullptr, nullptr, items, first);
  BuildAwBerechnungPrint(nullptr, nullptr, items, second);
  EXPECT_EQ(first, second);
  EXPECT_EQ(GetAwPrintData(AwPrint::kBerechnung).GetChildCount(), 1);
  int rows = 0;
  const CDataTree* list = GetAwPrintData(AwPrint::kBerechnung).GetChild(0)->GetChild(1)->GetChild(0);
  for (int i = 0; i < list->GetChildCount(); ++i) rows += list->GetChild(i)->GetName() == L"TS" ? 1 : 0;
  EXPECT_EQ(rows, 2);
  for (int i = 0; i < int(AwPrint::kCount); ++i) GetAwPrintData(AwPrint(i)).cleanUp();
}

// Every ticked report into one file named after the drawing inside the chosen folder; a folder
// that cannot be written leaves the file there as it was and says why.
TEST_F(AwPrintExport, AllReportsIntoOneFile) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  AwThemesScope themes;
  const fs::path folder = tempFile("export");
  fs::create_directories(folder);
  CString why;
  const CString written = ExportAllReportsToText(L"AW", CString(folder.c_str()), &why);
  ASSERT_FALSE(written.IsEmpty()) << CStringA(why).GetString();
  const fs::path file(CStringA(written).GetString());
  EXPECT_EQ(file.parent_path(), folder);
  EXPECT_NE(file.filename().string().find("_AW_"), std::string::npos) << file;
  EXPECT_EQ(file.extension(), ".txt") << file;
  const std::string text = Utf8(Bytes(file));
  for (const char* part : {"Bearbeitungsdaten", "Berechnungsergebnisse", "Entwässerungsgegenstände", "Abwasser: 5.00 m",
                           "Gesamt: 5.00 m", "  1 WC "})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_EQ(text.find("Dimensionierung Lüftung"), std::string::npos) << "no vent flow paths";
  EXPECT_EQ(net->container.getCurrentAnlage(), nullptr);

  // Read-only: refused, the earlier file untouched, no part left beside it.
  const std::string before = Bytes(file);
  net->container.setCurrentAnlage(net->installation);
  ::chmod(folder.c_str(), 0555);
  if (::access(folder.c_str(), W_OK) != 0) {  // root writes anyway
    EXPECT_TRUE(ExportAllReportsToText(L"AW", CString(folder.c_str()), &why).IsEmpty());
    EXPECT_FALSE(why.IsEmpty());
    EXPECT_EQ(Bytes(file), before);
    size_t entries = 0;
    for (const auto& e : fs::directory_iterator(folder)) entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1u);
  }
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(net->container.getCurrentAnlage(), net->installation) << "the current installation restored";
  for (int i = 0; i < int(AwPrint::kCount); ++i) GetAwPrintData(AwPrint(i)).cleanUp();
}

}  // namespace aw_print_export_test
