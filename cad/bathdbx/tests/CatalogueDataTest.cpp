// The two wall-system catalogues we ship: every data file reads and says
// that its products are invented, and the block drawings are the
// generator's and open in another reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BathTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Folder names, used below both the data folder and the generator's output, so the two trees must
// match.
const char* const kCatalogues[] = {"Harnek Solvane", "HRNK_QUIL"};

// Reads raw bytes, so a differing line ending counts as a difference. A file that cannot be opened
// yields an empty string.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CatalogueData, EveryDataFileReadsAndSaysItsProductsAreInvented) {
  int files = 0;
  for (const char* name : kCatalogues) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VX_DATA_DIR) / "Catalogs" / name)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".prd" && ext != ".prdx" && ext != ".info") continue;
      ++files;
      std::unique_ptr<CNode> tree(TreeItems::ReadFromFile(AfxWindowsPath(entry.path().string()), 1));
      // Stops the test here because the tree is dereferenced next; a wrong note text below lets
      // the loop go on.
      ASSERT_NE(tree, nullptr) << entry.path() << ": " << TreeItems::GetLastError().GetString();
      const CLeaf* note = tree->FindLeaf(L"HINWEIS");
      ASSERT_NE(note, nullptr) << entry.path();
      // Position 0 means the note must begin with these words, not merely contain them.
      EXPECT_EQ(note->GetOnlyValue(L':').Find(L"Erfundene Produkte"), 0) << entry.path();
    }
  }
  // The exact total of 15 also catches a loop that found nothing; adding or removing a data file
  // means changing it.
  EXPECT_EQ(files, 8 + 7);
}

TEST(CatalogueData, BlockDrawingsAreTheGeneratorsAndOpenInEzdxf) {
  TempFolder temp;
  ASSERT_EQ(std::system((std::string(BATHBLOCKGEN) + " '" + temp.path().string() + "'").c_str()), 0);
  std::vector<fs::path> drawings;
  for (const char* name : kCatalogues)
    for (const auto& entry : fs::recursive_directory_iterator(temp.path() / name)) {
      if (entry.path().extension() != ".dxf") continue;
      // The path relative to the temporary folder starts with the catalogue name, so it can be
      // appended to the shipped Catalogs folder.
      const fs::path committed = fs::path(VX_DATA_DIR) / "Catalogs" / fs::relative(entry.path(), temp.path());
      EXPECT_EQ(readAll(entry.path()), readAll(committed)) << committed << " differs from the generator's";
      drawings.push_back(committed);
    }
  ASSERT_EQ(drawings.size(), 38u);
  // The drawings our catalogues name are there.
  {
    // The block ends this scope, and with it the edition and handlers, before the other reader
    // runs.
    CatalogueScope scope(true);
    CIwProduct* wc = findIwProduct(L"HARNEK_SOLVANE", L"3DBAD_KER\\wch35x55");
    ASSERT_NE(wc, nullptr);
    // The product holds its drawing names without an extension, hence the appended one.
    EXPECT_TRUE(fs::exists(AfxNativePath(wc->getDwgBaseName() + L".dxf")));
    EXPECT_TRUE(fs::exists(AfxNativePath(wc->m_fixingDrawing + L".dxf")));
    EXPECT_TRUE(fs::exists(AfxNativePath(findIwProduct(L"HARNEK_SOLVANE", L"481370")->getDwgBaseName() + L".dxf")));
  }
  // Skipping comes this late so that the byte comparison and the name lookups still count without
  // ezdxf.
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawings are not opened by another reader";
  std::string args;
  for (const auto& d : drawings) args += " '" + d.string() + "'";
  // Prints one line per drawing: ok for exactly six 3D polylines whose rounded heights are two
  // values, 0 and one above it, otherwise bad and the path.
  const std::string out = runProgram(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "for f in sys.argv[1:]:\n"
      "  doc = ezdxf.readfile(f)\n"
      "  ents = list(doc.modelspace())\n"
      "  ok = len(ents) == 6 and all(e.dxftype() == 'POLYLINE' and e.is_3d_polyline for e in ents)\n"
      "  zs = sorted({round(v.dxf.location.z) for e in ents for v in e.vertices})\n"
      "  print('ok' if ok and len(zs) == 2 and zs[0] == 0 and zs[1] > 0 else 'bad ' + f)\"" +
      args);
  // With 38 drawings this is 38 ok lines. A script that breaks off prints fewer, and runProgram
  // adds "(failed)", so the comparison fails too.
  std::string expected;
  for (size_t i = 0; i < drawings.size(); ++i) expected += "ok\n";
  EXPECT_EQ(out, expected);
}

}  // namespace
