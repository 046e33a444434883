// The vxsymbols command: a slide file and a library slide drawn into PNGs
// read back by PIL, the listing of the fixture symbol folder, bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "PageReaders.h"
#include "SlideBytes.h"

namespace {

namespace fs = std::filesystem;
namespace pr = pagereaders;

class VxsymbolsTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vxsymXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  // Exit code; the output in `out`.
  int Run(const std::string& args, std::string& out) {
    const std::string cmd =
        pr::quote(std::string(VXSYMBOLS_EXE)) + " " + args + " > " + pr::quote((dir / "out.txt").string()) + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(dir / "out.txt");
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string Box(const fs::path& png) {
    const std::string script = (dir / "box.py").string();
    std::ofstream(script) << "import sys\nfrom PIL import Image\n"
                             "im = Image.open(sys.argv[1]).convert('L')\n"
                             "print(im.size, im.point(lambda v: 255 if v < 250 else 0).getbbox())\n";
    std::string out;
    EXPECT_TRUE(pr::run(std::string(pr::kPython) + " " + pr::quote(script) + " " + pr::quote(png.string()), out));
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  fs::path dir;
};

TEST_F(VxsymbolsTest, SlidesIntoPictures) {
  if (!pr::havePythonModule("PIL")) GTEST_SKIP() << "python3-PIL missing";
  // 200 x 100 dots at 100 pixels wide: scale 0.5; a line from (20,50) to
  // (180,50) lies on row 25 from x 10 to 90.
  SlideBytes one;
  one.Header(200, 100).Vector(20, 50, 180, 50).End();
  one.Save((dir / "one.sld").string());
  SlideBytes two;
  two.Header(100, 100).Colour(1).Vector(50, 0, 50, 100).End();
  SaveSlideLibrary((dir / "lib.slb").string(), {{"EINS", one}, {"ZWEI", two}});
  std::string out;
  ASSERT_EQ(
      Run(pr::quote((dir / "one.sld").string()) + " " + pr::quote((dir / "a.png").string()) + " --width 100", out),
      2)
      << out;  // the command word is missing
  ASSERT_EQ(
      Run("slide " + pr::quote((dir / "one.sld").string()) + " " + pr::quote((dir / "a.png").string()) + " --width 100",
          out),
      0)
      << out;
  EXPECT_EQ(Box(dir / "a.png"), "(100, 50) (10, 24, 90, 26)");
  ASSERT_EQ(Run("slide " + pr::quote((dir / "lib.slb").string()) + " zwei " + pr::quote((dir / "b.png").string()) +
                    " --width 40",
                out),
            0)
      << out;
  // the red vertical line at x 20 (scale 0.4), half a pixel on each side
  EXPECT_EQ(Box(dir / "b.png"), "(40, 40) (19, 0, 21, 40)");
  EXPECT_EQ(Run("slide " + pr::quote((dir / "lib.slb").string()) + " DREI " + pr::quote((dir / "c.png").string()), out),
            1);
  EXPECT_NE(out.find("cannot read the slide DREI"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir / "c.png"));
  EXPECT_EQ(Run("slide " + pr::quote((dir / "lib.slb").string()) + " " + pr::quote((dir / "c.png").string()), out), 2);
}

TEST_F(VxsymbolsTest, ListsWhatPassesTheFilters) {
  fs::copy(fs::path(SYMBOL_TREE_DIR), dir / "tree", fs::copy_options::recursive);
  std::string out;
  // catalogue references need the installation's catalogues: without them
  // the list file's members are left out
  ASSERT_EQ(Run("list " + pr::quote((dir / "tree").string()), out), 0) << out;
  for (const char* shown :
       {"page \"Pumpen\"", "HZ_PUMPE \"Pumpe\"", "HZ_VENTIL \"Ventil (eigen)\"", "hz_eigen", "HZ_LEISTE"})
    EXPECT_NE(out.find(shown), std::string::npos) << shown << "\n" << out;
  for (const char* hidden : {"HZ_NEU", "HZ_RUS", "Nur RUS", "FREMD_1", "VERSTECKT", "NUR_NAME"})
    EXPECT_EQ(out.find(hidden), std::string::npos) << hidden << "\n" << out;
  EXPECT_EQ(Run("list " + pr::quote((dir / "fehlt").string()), out), 1);
  fs::create_directories(dir / "leer");
  EXPECT_EQ(Run("list " + pr::quote((dir / "leer").string()), out), 1);
}

}  // namespace
