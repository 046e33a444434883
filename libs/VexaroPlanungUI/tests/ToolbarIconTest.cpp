// Icon files written by PIL (PNG and BMP pictures, 16 and 32 pixels) read
// into pictures, and a toolbar taking its trade folder's icon.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PageReaders.h"
#include "TestEnv.h"
#include "afx/path.h"
#include "corebase/Icons.h"

namespace {

namespace fs = std::filesystem;

class ToolbarIconTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartPlanungLibrary(); }
  void SetUp() override {
    char tmpl[] = "/tmp/icoXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  // A red 32 x 32 picture whose top-left 8 x 8 corner is transparent, saved
  // as an icon of 16 and 32 pixels.
  std::vector<std::uint8_t> Icon(const std::string& name, const std::string& extra) {
    const fs::path script = dir / "ico.py", out = dir / name;
    std::ofstream(script) << "import sys\nfrom PIL import Image\n"
                             "im = Image.new('RGBA', (32, 32), (255, 0, 0, 255))\n"
                             "for x in range(8):\n"
                             "    for y in range(8):\n"
                             "        im.putpixel((x, y), (0, 0, 0, 0))\n"
                             "im.save(sys.argv[1], sizes=[(16, 16), (32, 32)]"
                          << extra << ")\n";
    std::string log;
    EXPECT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " " + pagereaders::quote(script.string()) + " " +
                                     pagereaders::quote(out.string()) + " 2>&1",
                                 log))
        << log;
    std::ifstream in(out, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  fs::path dir;
};

TEST_F(ToolbarIconTest, PicturesOfIconFiles) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-PIL missing";
  for (const std::string& extra : {std::string(), std::string(", bitmap_format='bmp'")}) {
    const std::vector<std::uint8_t> bytes = Icon("a.ico", extra);
    ASSERT_FALSE(bytes.empty());
    const std::vector<CPictureData> pictures = ReadIconPictures(bytes.data(), bytes.size());
    ASSERT_EQ(pictures.size(), 2u) << extra;
    for (const CPictureData& p : pictures) {
      ASSERT_TRUE(p.width == 16 || p.width == 32) << p.width;
      ASSERT_EQ(p.width, p.height);
      const size_t n = static_cast<size_t>(p.width);
      EXPECT_EQ(p.pixels[n * (n - 1) + n - 1], 0xFFFF0000u) << extra << " " << p.width;  // red, bottom right
      EXPECT_EQ(p.pixels[0] >> 24, 0u) << extra << " " << p.width;                       // transparent corner
    }
    // damaged: cut inside the second picture, a wrong kind, no bytes
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() - 10));
    EXPECT_LE(ReadIconPictures(cut.data(), cut.size()).size(), 1u);
  }
  const std::uint8_t cursor[] = {0, 0, 2, 0, 0, 0};
  EXPECT_TRUE(ReadIconPictures(cursor, sizeof cursor).empty());
  EXPECT_TRUE(ReadIconPictures(nullptr, 0).empty());
  const std::uint8_t lying[] = {0, 0, 1, 0, 200, 0};  // 200 entries in 6 bytes
  EXPECT_TRUE(ReadIconPictures(lying, sizeof lying).empty());
}

TEST_F(ToolbarIconTest, WindowIcons) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-PIL missing";
  Icon("b.ico", "");
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  EXPECT_FALSE(LoadIcons(&wnd, AfxWindowsPath((dir / "fehlt.ico").string())));
  ASSERT_TRUE(LoadIcons(&wnd, AfxWindowsPath((dir / "b.ico").string())));
  EXPECT_NE(wnd.GetIcon(TRUE), nullptr);
  EXPECT_NE(wnd.GetIcon(FALSE), nullptr);
  EXPECT_NE(wnd.GetIcon(TRUE), wnd.GetIcon(FALSE));
  wnd.DestroyWindow();
}

}  // namespace
